/*
 * Signs and checks the legal files through an outside library, loaded on first use, whose three
 * entry points may each be absent. Signing and checking first make sure that the file exists, then
 * get the loaded library, then read both keys and pass them on with the file name. A missing file,
 * library or entry point ends in a plain false; AssinarArquivoLegal is the one that turns a failed
 * signature into a message. The drivers reach the same signing function through a hook, which
 * RegistrarGanchos has to fill beforehand.
 */
#include "fiscal/paf/Untpafecf.h"

#include "core/BibliotecaPlataforma.h"
#include "core/IniFile.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace {

// The pair used when Mendro.Ini names none.
constexpr const char *kPublicaPadrao =
    "BD1D7F2091F690318125C4461E60A306356B33CA14E1ED42A0475FACB98EB0960E3BF12A5E8B83EADD4610ECD695217F"
    "BD5110AEACFABF5C38077BEA79CD2F2E79F6800BBA6C9106DA8DABE459BE7EF0D43A8FFC324AD7AE80589C94B7B5CFFA"
    "F7AA74C2DB9F274CCADE013ED009EB33B1C0EEC2EB3AB19B9ED47DE444206101";
constexpr const char *kPrivadaPadrao =
    "6581F49F9DD933726EF8BF8E4775E56B4AB6FCF86617128BE58E09EBA339D4CCE65D044892B0DE20ED9E532D5CCC754B"
    "A46963C3EE7334CDA2015A60F3F9CF6D7C9EDDCA67A14058E9DF06EB216E84ECE839B8CB5C0A0C60D480A73697EA067D"
    "AF80BFEA1B227A6050EC56E50717A02721EC54F896F0F21F0056DF9E518823F5";
constexpr int kDigitos = 256;

struct Biblioteca
{
    using FnGerar = int (*)(char16_t *, char16_t *);
    using FnAssinar = int (*)(const char *, const char *, const char *, char *, int);
    using FnValidar = int (*)(const char16_t *, const char16_t *, const char16_t *);
    QMutex trava;
    QLibrary lib;
    bool tentou = false;
    FnGerar gerar = nullptr;
    FnAssinar assinar = nullptr;
    FnValidar validar = nullptr;

    // Loads once; the entries that are missing stay null.
    void carregar()
    {
        if (tentou)
            return;
        // Set before the load is tried, so a library that was not found is not searched for again
        // while the program runs.
        tentou = true;
        if (!CarregarBibliotecaPlataforma(lib, QStringLiteral("MendroAssinatura")))
            return;
        gerar = reinterpret_cast<FnGerar>(lib.resolve("genkkey"));
        assinar = reinterpret_cast<FnAssinar>(lib.resolve("generateEAD"));
        validar = reinterpret_cast<FnValidar>(lib.resolve("validateFile"));
    }
};

Biblioteca &biblioteca()
{
    // Built once for the whole program; the lock makes a second thread wait until the entries are
    // filled before it goes on to read them.
    static Biblioteca b;
    QMutexLocker l(&b.trava);
    b.carregar();
    return b;
}

// The ini is read again at each call, so a changed key counts from the next signature. Each key
// falls back by itself when its value is absent or blank, so both have to be set together to
// remain a pair.
QString chave(const char *nome, const char *padrao)
{
    if (ModuloExiste() && !MDIdentity->sPathDados.isEmpty()) {
        const IniFile ini(QDir(MDIdentity->sPathDados).filePath(QStringLiteral("Mendro.Ini")));
        const QString v = ini.readString(QStringLiteral("PAF"), QLatin1String(nome)).trimmed();
        if (!v.isEmpty())
            return v;
    }
    return QLatin1String(padrao);
}

} // namespace

namespace Untpafecf {

QString ChavePublica() { return chave("ChavePublica", kPublicaPadrao); }
QString ChavePrivada() { return chave("ChavePrivada", kPrivadaPadrao); }

bool GerarChaves(QString &publica, QString &privada)
{
    Biblioteca &b = biblioteca();
    if (!b.gerar)
        return false;
    char16_t pub[kDigitos + 1] = {};
    char16_t pri[kDigitos + 1] = {};
    // Zero from the library means failure; the caller's strings are then left as they were.
    if (b.gerar(pub, pri) == 0)
        return false;
    publica = QString::fromUtf16(pub, kDigitos);
    privada = QString::fromUtf16(pri, kDigitos);
    return true;
}

bool AssinaturaDigital(const QString &arquivo)
{
    if (!QFileInfo(arquivo).isFile())
        return false;
    Biblioteca &b = biblioteca();
    if (!b.assinar)
        return false;
    // Held in locals because the library gets bare pointers into them, which must stay valid
    // during the call.
    const QByteArray nome = QFile::encodeName(arquivo);
    const QByteArray pub = ChavePublica().toLatin1();
    const QByteArray pri = ChavePrivada().toLatin1();
    char saida[kDigitos] = {};
    return b.assinar(nome.constData(), pub.constData(), pri.constData(), saida, 1) != 0;
}

bool AssinarArquivoLegal(const QString &arquivo)
{
    if (AssinaturaDigital(arquivo))
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível assinar o arquivo ") + QDir::toNativeSeparators(arquivo) + QLatin1Char('.'));
    return false;
}

bool VerificaAssinaturaDigital(const QString &arquivo)
{
    if (!QFileInfo(arquivo).isFile())
        return false;
    Biblioteca &b = biblioteca();
    if (!b.validar)
        return false;
    const QString pub = ChavePublica();
    const QString pri = ChavePrivada();
    // Only 1 counts as valid here, whereas signing takes any result but 0 as success.
    return b.validar(reinterpret_cast<const char16_t *>(arquivo.utf16()),
                     reinterpret_cast<const char16_t *>(pub.utf16()),
                     reinterpret_cast<const char16_t *>(pri.utf16())) == 1;
}

void RegistrarGanchos()
{
    DriverAmbiente::instancia().assinaturaDigital = &AssinaturaDigital;
}

} // namespace Untpafecf
