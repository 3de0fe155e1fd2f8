/*
 * Loads the shared library BemaFI32.so for a test and calls its entry points by name. SetUp
 * creates a temporary folder, publishes it in MENDRO_ECF_SIM_DIR before loading, and fixes the
 * clock so that results repeat; TearDown unloads the library before unsetting the variable. The
 * calls go through funcao, which records a test failure for a missing name, and the integer
 * helpers then return -999. The printed paper is read back from a file in the same folder.
 */
#include "BemaSim.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace {
using F0 = int (*)();
using F1 = int (*)(const char *);
using F2 = int (*)(const char *, const char *);
using F3 = int (*)(const char *, const char *, const char *);
using F4 = int (*)(const char *, const char *, const char *, const char *);
using F9 = int (*)(const char *, const char *, const char *, const char *, const char *, const char *,
                   const char *, const char *, const char *);
using FBuf = int (*)(char *);
using FStatus = int (*)(int *, int *, int *);
} // namespace

void BemaSim::SetUp()
{
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    qputenv("MENDRO_ECF_SIM_DIR", dir_->path().toLocal8Bit());
    ASSERT_TRUE(carregar());
    ASSERT_EQ(controle("relogio_parado", "2026-03-10 10:00:00"), 1);
}

void BemaSim::TearDown()
{
    descarregar();
    qunsetenv("MENDRO_ECF_SIM_DIR");
}

bool BemaSim::carregar()
{
    const QByteArray pastaLib = qgetenv("MENDRO_PLATFORM_DIR");
    const QByteArray caminho = QDir(QString::fromLocal8Bit(pastaLib)).filePath(QStringLiteral("BemaFI32.so")).toLocal8Bit();
    // RTLD_NOW makes an unresolved function fail here instead of in the middle of a test, and
    // RTLD_LOCAL keeps the library's names out of later lookups by others.
    lib_ = dlopen(caminho.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib_)
        ADD_FAILURE() << "cannot load " << caminho.constData() << ": " << dlerror();
    return lib_ != nullptr;
}

void BemaSim::descarregar()
{
    if (lib_)
        dlclose(lib_);
    // Clearing the handle makes a second unload harmless and lets funcao report a missing entry
    // instead of searching a closed library.
    lib_ = nullptr;
}

void *BemaSim::funcao(const char *nome)
{
    void *f = lib_ ? dlsym(lib_, nome) : nullptr;
    if (!f)
        ADD_FAILURE() << "entry point missing: " << nome;
    return f;
}

int BemaSim::chamar(const char *nome)
{
    // dlsym returns an untyped address, so nothing checks the cast: the overload chosen must have
    // as many arguments as the entry point.
    auto f = reinterpret_cast<F0>(funcao(nome));
    return f ? f() : -999;
}

int BemaSim::chamar(const char *nome, const char *a)
{
    auto f = reinterpret_cast<F1>(funcao(nome));
    return f ? f(a) : -999;
}

int BemaSim::chamar(const char *nome, const char *a, const char *b)
{
    auto f = reinterpret_cast<F2>(funcao(nome));
    return f ? f(a, b) : -999;
}

int BemaSim::chamar(const char *nome, const char *a, const char *b, const char *c)
{
    auto f = reinterpret_cast<F3>(funcao(nome));
    return f ? f(a, b, c) : -999;
}

int BemaSim::chamar(const char *nome, const char *a, const char *b, const char *c, const char *d)
{
    auto f = reinterpret_cast<F4>(funcao(nome));
    return f ? f(a, b, c, d) : -999;
}

int BemaSim::vender(const char *codigo, const char *descricao, const char *aliquota, const char *preco,
                    const char *quantidade, const char *desconto)
{
    auto f = reinterpret_cast<F9>(funcao("Bematech_FI_VendeItemDepartamento"));
    return f ? f(codigo, descricao, aliquota, preco, quantidade, "0,00", desconto, "01", "UN") : -999;
}

int BemaSim::controle(const char *chave, const char *valor)
{
    return chamar("SimECF_Controle", chave, valor);
}

std::string BemaSim::ler(const char *nome, int largura, int *codigo)
{
    // The library writes into this buffer, so largura must cover all it writes; untouched
    // positions stay as spaces.
    std::string buffer(size_t(largura), ' ');
    auto f = reinterpret_cast<FBuf>(funcao(nome));
    const int r = f ? f(buffer.data()) : -999;
    // A caller that passes codigo judges the result itself; otherwise anything but 1 fails the
    // test.
    if (codigo)
        *codigo = r;
    else
        EXPECT_EQ(r, 1) << nome;
    return buffer;
}

void BemaSim::status(int &ack, int &st1, int &st2)
{
    ack = st1 = st2 = -1;
    auto f = reinterpret_cast<FStatus>(funcao("Bematech_FI_RetornoImpressora"));
    ASSERT_TRUE(f);
    ASSERT_EQ(f(&ack, &st1, &st2), 1);
}

QString BemaSim::bobina() const
{
    QFile f(QDir(dir_->path()).filePath(QStringLiteral("bematech-bobina.txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void BemaSim::cupomSimples()
{
    // The steps must keep this order. One unit at 10,000 makes 10,00, which the cash payment
    // covers exactly.
    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    ASSERT_EQ(vender("1", "ITEM", "01", "10,000", "1,000"), 1);
    ASSERT_EQ(chamar("Bematech_FI_IniciaFechamentoCupom", "D", "$", "0,00"), 1);
    ASSERT_EQ(chamar("Bematech_FI_EfetuaFormaPagamento", "Dinheiro", "10,00"), 1);
    ASSERT_EQ(chamar("Bematech_FI_TerminaFechamentoCupom", "Obrigado"), 1);
}
