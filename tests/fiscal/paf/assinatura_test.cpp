// The EAD signature of the legal files: appended once the file is written, checked by the public
// key, broken by any change to the signed bytes; the key pair from Mendro.Ini when it names one.
#include "core/TMDCore.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/DriverComum.h"
#include "fiscal/paf/Untpafecf.h"
#include "support/Arquivos.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Works without terminal, printer or database: small files are written to a temporary folder,
// signed, and read back as raw bytes, so that line ends and sizes can be compared exactly.
class Assinatura : public ::testing::Test
{
protected:
    QTemporaryDir pasta;
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString a = pasta.filePath(nome);
        writeAll(a, conteudo);
        return a;
    }
    // Cuts from the last EAD to the end, without the line end; an unsigned file gives an empty
    // array.
    static QByteArray linhaEAD(const QByteArray &c)
    {
        const int i = c.lastIndexOf("EAD");
        return i < 0 ? QByteArray() : c.mid(i).trimmed();
    }
};

TEST_F(Assinatura, SignsTheWrittenFileWithALastEadLineThatTheKeyConfirms)
{
    const QByteArray texto = "R01ECF0001 BEMATECH   MP-4000 TH FI\r\nR02000123\r\n";
    // The blank and the accented letters in the name check that such a path can be opened for
    // signing.
    const QString a = arquivo(QStringLiteral("Movimento ção.txt"), texto);
    ASSERT_TRUE(Untpafecf::AssinaturaDigital(a));
    const QByteArray assinado = readAll(a);
    EXPECT_TRUE(assinado.startsWith(texto)) << "the signed content is left as it was";
    EXPECT_TRUE(assinado.endsWith("\r\n"));
    const QByteArray ead = linhaEAD(assinado);
    // The letters EAD are followed by 256 hex digits, the 128 bytes of a 1024-bit RSA signature.
    // The next size check adds 2 for the closing CR LF, so nothing else may have been written.
    EXPECT_EQ(ead.size(), 3 + 256) << ead.constData();
    EXPECT_EQ(assinado.size(), texto.size() + ead.size() + 2);
    EXPECT_TRUE(Untpafecf::VerificaAssinaturaDigital(a));
}

TEST_F(Assinatura, AnyChangeToTheSignedBytesOrToTheLineBreaksTheSignature)
{
    const QByteArray texto = "E01ABC\r\nE02 1;2;3\r\n";
    struct Caso { const char *nome; std::function<QByteArray(QByteArray)> mudar; };
    const std::vector<Caso> casos = {
        {"one letter of the content", [](QByteArray c) { c[1] = 'X'; return c; }},
        {"a line added before the EAD", [&](QByteArray c) { return c.insert(texto.size(), "E03\r\n"); }},
        {"one digit of the signature", [](QByteArray c) {
             const int i = c.lastIndexOf("EAD") + 3;
             // Whatever the digit was, it changes: a '0' becomes '1' and any other becomes '0', so
             // the line stays valid hex of the same length.
             c[i] = c[i] == '0' ? '1' : '0';
             return c;
         }},
        {"the EAD line removed", [&](QByteArray c) { return c.left(texto.size()); }},
    };
    for (const Caso &caso : casos) {
        // Each case starts again from the unsigned text, so the changes do not add up.
        const QString a = arquivo(QStringLiteral("e.txt"), texto);
        ASSERT_TRUE(Untpafecf::AssinaturaDigital(a));
        writeAll(a, caso.mudar(readAll(a)));
        EXPECT_FALSE(Untpafecf::VerificaAssinaturaDigital(a)) << caso.nome;
    }
}

TEST_F(Assinatura, ALastLineWithoutItsEndGetsOneBeforeTheEad)
{
    const QString a = arquivo(QStringLiteral("sem-fim.txt"), "N1 ultima linha");
    ASSERT_TRUE(Untpafecf::AssinaturaDigital(a));
    const QByteArray c = readAll(a);
    // The added line end comes before the EAD and is part of the signed bytes, which the
    // verification then confirms.
    EXPECT_TRUE(c.startsWith("N1 ultima linha\r\nEAD")) << c.left(40).constData();
    EXPECT_TRUE(Untpafecf::VerificaAssinaturaDigital(a));
}

TEST_F(Assinatura, AMissingFileIsNeitherSignedNorCreated)
{
    const QString a = pasta.filePath(QStringLiteral("nao-existe.txt"));
    EXPECT_FALSE(Untpafecf::AssinaturaDigital(a));
    // Opening a file for writing would create it, so the signer has to find out that it is missing
    // first.
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_FALSE(Untpafecf::VerificaAssinaturaDigital(a));
}

TEST_F(Assinatura, TheKeyPairOfMendroIniSignsInsteadOfTheProgramsOwn)
{
    QString publica, privada;
    ASSERT_TRUE(Untpafecf::GerarChaves(publica, privada));
    ASSERT_EQ(publica.size(), 256);
    ASSERT_EQ(privada.size(), 256);
    // Were the new pair equal to the program's own, the checks below could not tell which one had
    // signed.
    EXPECT_NE(publica, Untpafecf::ChavePublica());

    const QString a = arquivo(QStringLiteral("chave.txt"), "Z1\r\n");
    {
        // The block limits the module's life: while it exists its data folder leads to Mendro.Ini,
        // and at the closing brace that key pair stops applying.
        TMDCore md;
        md.sPathDados = pasta.path();
        writeAll(pasta.filePath(QStringLiteral("Mendro.Ini")),
                 QStringLiteral("[Configuracoes]\r\nServidor=x\r\n[PAF]\r\nChavePublica=%1\r\nChavePrivada=%2\r\n")
                     .arg(publica, privada).toUtf8());
        EXPECT_EQ(Untpafecf::ChavePublica(), publica);
        ASSERT_TRUE(Untpafecf::AssinaturaDigital(a));
        EXPECT_TRUE(Untpafecf::VerificaAssinaturaDigital(a));
    }
    // Without the data module the program's own pair is back: it does not confirm the file.
    EXPECT_FALSE(Untpafecf::VerificaAssinaturaDigital(a));
}

TEST_F(Assinatura, TheDriversSignTheirLegalFilesThroughTheRegisteredHook)
{
    TMDCore md;  // the drivers log under the data module's folders
    md.sPathLOG = pasta.filePath(QStringLiteral("log/"));
    md.sPathLogPDV = md.sPathLOG;
    QDir().mkpath(md.sPathLOG);
    // Drops hooks left by earlier tests; with a signer still registered the first AssinarArquivo
    // would succeed.
    DriverAmbiente::instancia().restaurar();
    const QString a = arquivo(QStringLiteral("MFD.TXT"), "MFD;linha\r\n");
    EXPECT_FALSE(DriverComum::AssinarArquivo(QStringLiteral("Teste"), QStringLiteral("Assinatura"), a))
        << "no signer registered: not signed";
    Untpafecf::RegistrarGanchos();
    EXPECT_TRUE(DriverComum::AssinarArquivo(QStringLiteral("Teste"), QStringLiteral("Assinatura"), a));
    EXPECT_TRUE(Untpafecf::VerificaAssinaturaDigital(a));
    // The driver environment is shared by the whole process, so the signer registered here is
    // removed again for the tests that follow.
    DriverAmbiente::instancia().restaurar();
}

} // namespace
