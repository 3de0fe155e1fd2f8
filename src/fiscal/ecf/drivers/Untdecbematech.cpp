#include "fiscal/ecf/drivers/Untdecbematech.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <stdexcept>

recBematechDLL BematechDll;

namespace Untdecbematech {

QString CaminhoBiblioteca(const QString &nome, const QString &pastaPrograma)
{
    if (nome.contains(QLatin1Char('/')))
        return nome;
    const QString arquivo = nome.endsWith(QLatin1String(".so")) ? nome : nome + QLatin1String(".so");
    if (!pastaPrograma.isEmpty()) {
        const QString local = QDir(pastaPrograma).filePath(arquivo);
        if (QFileInfo::exists(local))
            return QFileInfo(local).absoluteFilePath();
    }
    return arquivo;
}

} // namespace Untdecbematech

namespace {

QString erroDl()
{
    const char *e = dlerror();
    return e ? QString::fromLocal8Bit(e) : QString();
}

} // namespace

bool recBematechDLL::CarregarDLL(const QString &sDllPrincipal, const QString &sDllMFD)
{
    try {
        m_entradas.clear();
        m_erroCarga.clear();
        m_caminho = sDllPrincipal;
        FHwdDll = dlopen(QFile::encodeName(sDllPrincipal).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!FHwdDll) {
            m_erroCarga = erroDl();
            return false;
        }
        FHwdDllMFD = dlopen(QFile::encodeName(sDllMFD).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!FHwdDllMFD)
            erroDl();
        CarregarFuncoes();
        return true;
    } catch (const std::exception &e) {
        m_erroCarga = QString::fromLocal8Bit(e.what());
        return false;
    }
}

void recBematechDLL::CarregarFuncoes()
{
    using namespace Untdecbematech;
    for (int i = 0; i < QuantidadeEntradas; ++i) {
        const QString nome = QString::fromLatin1(NomesEntradas[i]);
        void *modulo = nome == QLatin1String("BemaGeraRegistrosTipoE") ? FHwdDllMFD : FHwdDll;
        void *p = nullptr;
        LocalizarFuncao(modulo, nome, p, true);
        m_entradas.insert(nome, p);
    }
}

bool recBematechDLL::LocalizarFuncao(void *hModulo, const QString &sNome, void *&pEntrada, bool bObrigatoria)
{
    pEntrada = nullptr;
    if (!hModulo)
        return true;
    const QByteArray nome = sNome.toLatin1();
    dlerror();
    pEntrada = dlsym(hModulo, nome.constData());
    if (!pEntrada) {
        const QString e = erroDl();
        // dlsym reports a missing export as an error too: that is the ordinary null entry; only
        // a failure of the lookup itself (no symbol table) stops the binding.
        if (bObrigatoria && !e.isEmpty() && !e.contains(QLatin1String("undefined symbol")))
            throw std::runtime_error(QStringLiteral("Erro ao carregar a Bemafi32.dll [%1:%2]. ")
                                         .arg(sNome, e).toStdString());
    }
    return true;
}

bool recBematechDLL::DescarregarDLL()
{
    bool ok = true;
    if (FHwdDllMFD && dlclose(FHwdDllMFD) != 0)
        ok = false;
    if (FHwdDll && dlclose(FHwdDll) != 0)
        ok = false;
    FHwdDll = FHwdDllMFD = nullptr;
    m_entradas.clear();
    return ok;
}

void *recBematechDLL::Entrada(const char *nome) const
{
    return m_entradas.value(QString::fromLatin1(nome), nullptr);
}

void *recBematechDLL::SubstituirEntrada(const char *nome, void *entrada)
{
    const QString chave = QString::fromLatin1(nome);
    void *antes = m_entradas.value(chave, nullptr);
    m_entradas.insert(chave, entrada);
    return antes;
}

QString recBematechDLL::MotivoAusencia(const char *nome) const
{
    if (!FHwdDll)
        return m_erroCarga.isEmpty() ? QStringLiteral("biblioteca não carregada") : m_erroCarga;
    if (QLatin1String(nome) == QLatin1String("BemaGeraRegistrosTipoE") && !FHwdDllMFD)
        return QStringLiteral("biblioteca %1.so não carregada").arg(QLatin1String(Untdecbematech::BibliotecaMFD));
    return QStringLiteral("função não encontrada em %1").arg(m_caminho);
}

QString recBematechDLL::PastaBiblioteca() const
{
    if (!FHwdDll)
        return {};
    Dl_info info{};
    const void *p = nullptr;
    for (auto it = m_entradas.cbegin(); it != m_entradas.cend() && !p; ++it)
        if (it.value() && it.key() != QLatin1String("BemaGeraRegistrosTipoE"))
            p = it.value();
    if (p && dladdr(p, &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QFileInfo(m_caminho).absolutePath();
}
