// The detail-memory mirror, the fiscal-memory download and the CAT-52 files as the fiscal menu
// gives them: the name the operator confirms in the legal-files folder, the file the simulated
// Bematech library writes from its stored memory, and the signature.
#include "EcfTeste.h"

#include "fiscal/ecf/DialogoCAT52.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_arquivosfiscais.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/DriverECF.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "core/Untfuncoes_system.h"
#include "sale/model/TMD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Untecf;

namespace {

// An empty result stands both for a file that can't be opened and for one with no bytes, so a
// missing file makes the content checks below fail instead of stopping the run.
QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool assinar(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::Append) && f.write("EADASSINATURA0123\r\n") > 0;
}

} // namespace

// Each test starts with one coupon of 10,00 and its reduction already in the simulated printer,
// the program's folders inside the temporary folder, and the signer and the file-name question
// replaced by hooks. A test that needs another answer swaps the hook in its own body.
class ArquivosFiscaisTeste : public EcfTeste
{
protected:
    void SetUp() override
    {
        EcfTeste::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the setup would go on with a printer or module that may not be ready.
        if (HasFatalFailure())
            return;
        registrarImpressora();
        md->sPathExecApli = pasta.path();
        md->sPathTMPRelatorio = pasta.filePath(QStringLiteral("tmp"));
        // The legal folder is only named here, not created as the temporary one is on the next
        // line.
        md->sPathArqsPAF = pasta.filePath(QStringLiteral("PAF"));
        QDir().mkpath(md->sPathTMPRelatorio);
        // The serial has to be in the module before venda() runs, since that method passes it to
        // FinalizarCupom.
        md->sNumeroSerieECF = serieImpressora();
        DriverAmbiente::instancia().assinaturaDigital = assinar;
        // Plays an operator who accepts the proposed name: nome is left as it came, and legend and
        // name are kept for the tests to check. The lambda holds this fixture's pointer, so it
        // must not outlive the test.
        GanchosArquivosFiscais::instancia().pegarNomeArquivo = [this](const QString &legenda, QString &nome) {
            legendas << legenda + QLatin1Char(':') + nome;
            return true;
        };
        prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
        coo = venda();
    }

    void TearDown() override
    {
        // Puts a default-constructed set of hooks back into the shared instance, otherwise the
        // next caller would run a lambda pointing at a destroyed fixture.
        GanchosArquivosFiscais::instancia() = GanchosArquivosFiscais();
        EcfTeste::TearDown();
    }

    // The Bematech library's answer folder, named by its settings in the program folder (which is
    // the printer's folder too, where the library looks for them).
    QString pastaResposta()
    {
        // The path is only written to the settings, the folder itself is not created here. Tests
        // call this before generating, so that the library finds the setting when it looks for its
        // answer folder.
        const QString resposta = pasta.filePath(QStringLiteral("bematech-resposta"));
        QFile ini(QDir(md->sPathExecApli).filePath(QStringLiteral("BemaFI32.ini")));
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. The file is closed when the function returns, so the settings are on
        // disk before the caller goes on.
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Sistema]\r\nPath=" + resposta.toUtf8() + "\r\n");
        return resposta;
    }

    // A sale of 10,00 and the day's reduction; the sale's COO.
    QString venda()
    {
        // The steps follow the life of a coupon: open, sell, read its numbers, pay and close, then
        // reduce the day. Two units at 5,00 make the 10,00 that the payment and the gross value
        // below must match.
        EXPECT_TRUE(AbrirCupom(2, QString(), QStringLiteral("0"), QString(), QString()));
        EXPECT_TRUE(RegistrarItem({.Modelo = 2, .Codigo = "10", .Descricao = "X-BURGUER", .Aliquota = "18,00",
                                   .TipoQtde = "I", .Qtde = "2", .VlrUnit = "5,00", .Unidade = "UN", .NumItem = 1}));
        // Both numbers are read while the coupon is still open, because FinalizarCupom takes them;
        // the COO is also what the tests search for in the generated files.
        QString c, ccf;
        EXPECT_TRUE(NumeroCupom(2, c));
        EXPECT_TRUE(NumeroCCF(2, ccf));
        tFinalizadores p;
        p.ECF_DESCRICAO = QStringLiteral("Dinheiro");
        p.Valor = Currency(10);
        EXPECT_TRUE(FinalizarCupom({.Modelo = 2, .NumSerie = md->sNumeroSerieECF, .COO = c, .CCF = ccf,
                                    .Finalizadores = {p}, .VlrBruto = Currency(10)}));
        // Closes the day in the printer's memory. The binary fiscal memory test expects the
        // resulting Z record 0001 and the CAT-52 test its E12 line.
        EXPECT_TRUE(DriverPorModelo(2)->ReducaoZ(QString()));
        return c;
    }

    // Kept as NumeroCupom gave it. Tests trim it and pad it to the width of the file they read:
    // six digits in the mirror, nine in the CAT-52 file.
    QString coo;
    // One "legend:proposed name" entry for each time the name was asked, so comparing the whole
    // list also proves that it was asked just once.
    QStringList legendas;
    // Today in the text form that DownloadMFD and the dialog receive their dates in.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
};

TEST_F(ArquivosFiscaisTeste, TheDetailMemoryMirrorByCooIsWrittenInTheLegalFolderAndSigned)
{
    QString arquivo;
    // The "2" selects a range of COOs, where the tests below pass "1" with dates. Going through
    // toInt drops the leading zeros, so 000002 would be passed as 2 and the padding checked
    // further down can't come from the input.
    ASSERT_TRUE(ArquivosFiscais::DownloadMFD(2, "2", QString::number(coo.toInt()), QString::number(coo.toInt()), arquivo));
    EXPECT_EQ(legendas, QStringList{QStringLiteral("Leitura MFD:EspelhoMFD_COO.TXT")});
    EXPECT_EQ(arquivo, QDir(md->sPathArqsPAF).filePath(QStringLiteral("EspelhoMFD_COO.TXT")));
    // Skipping empty parts drops the piece after the final line break, so that last() is the
    // signature line and not an empty string.
    const QStringList linhas = QString::fromLatin1(ler(arquivo)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Fatal, because first() and last() below need a list that isn't empty.
    ASSERT_GE(linhas.size(), 8) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas.first(), QStringLiteral("ESPELHO DA MEMORIA DE FITA-DETALHE"));
    EXPECT_TRUE(linhas.join('\n').contains(QStringLiteral("X-BURGUER")));
    // the range reached the library padded to six digits
    EXPECT_TRUE(linhas.join('\n').contains(QStringLiteral("PERIODO: COO %1 A %1").arg(coo.trimmed().rightJustified(6, '0'))))
        << linhas.join('\n').toStdString();
    // Being the last line shows that the signature was added once the content was complete, with
    // nothing written after it.
    EXPECT_EQ(linhas.last(), QStringLiteral("EADASSINATURA0123"));
}

TEST_F(ArquivosFiscaisTeste, TheBinaryFiscalMemoryKeepsItsBytesAndItsSignatureGoesBeside)
{
    QString arquivo;
    ASSERT_TRUE(ArquivosFiscais::DownloadMFBinario(2, arquivo));
    EXPECT_EQ(QFileInfo(arquivo).fileName(), QStringLiteral("ArqMF.MF"));
    const QByteArray mf = ler(arquivo);
    EXPECT_TRUE(mf.startsWith("MF;")) << mf.constData();
    EXPECT_TRUE(mf.contains("\r\nZ;0001;")) << mf.constData();
    EXPECT_FALSE(mf.contains("EAD"));
    // The text file beside the binary one must hold the signature line and nothing else, while the
    // binary file, checked above, must not contain it.
    EXPECT_EQ(ler(QDir(md->sPathArqsPAF).filePath(QStringLiteral("ArqMF.TXT"))), QByteArray("EADASSINATURA0123\r\n"));
    // No working copy may be left behind under the final name plus "_tmp".
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral("_tmp")));
}

TEST_F(ArquivosFiscaisTeste, AFileThatCannotBeSignedIsToldAndNotReportedAsMade)
{
    // With no signer installed the file can't be signed: the operator must be told and the call
    // must return false.
    DriverAmbiente::instancia().assinaturaDigital = nullptr;
    prompter->esperarMensagemContendo(QStringLiteral("não foi assinado digitalmente"));
    QString arquivo;
    EXPECT_FALSE(ArquivosFiscais::DownloadMFD(2, "1", hoje, hoje, arquivo));
    // Proves that the expected message was really shown, not merely that the call failed.
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(ArquivosFiscaisTeste, ACancelledFileNameWritesNothing)
{
    // Replaces the accepting hook from SetUp with one that answers as an operator who cancels.
    GanchosArquivosFiscais::instancia().pegarNomeArquivo = [](const QString &, QString &) { return false; };
    QString arquivo;
    EXPECT_FALSE(ArquivosFiscais::DownloadMFD(2, "1", hoje, hoje, arquivo));
    // Passes when the legal folder doesn't exist as well as when it exists but is empty.
    EXPECT_FALSE(QDir(md->sPathArqsPAF).exists() && !QDir(md->sPathArqsPAF).isEmpty());
}

// The day's file keeps the name the tax rule gives it (the library wrote it in its answer folder,
// whence it is moved).
TEST_F(ArquivosFiscaisTeste, TheCat52FileOfADayHoldsThePrinterTheReductionAndItsCoupons)
{
    const QString resposta = pastaResposta();
    // This local name hides the fixture's temporary folder, hence the this->. The trailing slash
    // matters, as the file is read further down by joining folder and name directly.
    const QString pasta = this->pasta.filePath(QStringLiteral("CAT52")) + QLatin1Char('/');
    const QDate dia = QDate::currentDate();
    prompter->permitirMensagem(QStringLiteral("Aguarde, gerando arquivo portaria CAT-52..."));
    prompter->permitirMensagem(QStringLiteral("Aguarde, gerando arquivo portaria CAT-52...\r( %1 ) ").arg(hoje));
    prompter->esperarMensagem(QStringLiteral("Arquivo CAT-52 gerado com sucesso."));
    ASSERT_TRUE(GerarRegistrosCAT52(pasta, 2, md->sNumeroSerieECF, dia, dia));
    // NomeArquivoCAT52 gives a pattern with its folder, and for this model a * in place of the
    // model letter. Only the name part is kept, to be matched as a wildcard.
    const QString padrao = QFileInfo(NomeArquivoCAT52(2, md->sNumeroSerieECF, dia)).fileName();
    const QStringList feitos = QDir(pasta).entryList(QDir::Files);
    ASSERT_EQ(feitos.size(), 1) << feitos.join('|').toStdString();
    const QString nome = feitos.first();
    EXPECT_TRUE(QDir::match(padrao, nome)) << nome.toStdString() << " " << padrao.toStdString();
    EXPECT_TRUE(nome.startsWith(QStringLiteral("BE"))) << nome.toStdString();
    EXPECT_TRUE(QDir(resposta).entryList({padrao}, QDir::Files).isEmpty()) << "moved, not copied";
    const QStringList linhas = QString::fromLatin1(ler(pasta + nome)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One line of each kind, E01, E02, E12 and E14, because the day has a single reduction and a
    // single coupon. The count is fatal since the lines are indexed below.
    ASSERT_EQ(linhas.size(), 4) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("E01") + md->sNumeroSerieECF));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("E02")));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("E12")));
    EXPECT_TRUE(linhas[2].contains(dia.toString(QStringLiteral("yyyyMMdd"))));
    // the coupon of 10,00: its COO and total in cents
    EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("E14")));
    EXPECT_TRUE(linhas[3].contains(coo.trimmed().rightJustified(9, '0'))) << linhas[3].toStdString();
    // 10,00 is 1000 cents, filled with zeros to fourteen digits at the end of the line.
    EXPECT_TRUE(linhas[3].endsWith(QStringLiteral("00000000001000"))) << linhas[3].toStdString();
}

// The folder chosen may be the library's own answer folder: the day's file is then already where
// it belongs and stays there whole.
TEST_F(ArquivosFiscaisTeste, ACat52FileAskedForInTheLibrarysOwnFolderStaysThereWhole)
{
    const QString resposta = pastaResposta();
    const QDate dia = QDate::currentDate();
    prompter->permitirMensagem(QStringLiteral("Aguarde, gerando arquivo portaria CAT-52..."));
    prompter->permitirMensagem(QStringLiteral("Aguarde, gerando arquivo portaria CAT-52...\r( %1 ) ").arg(hoje));
    prompter->esperarMensagem(QStringLiteral("Arquivo CAT-52 gerado com sucesso."));
    // the folder as the operator may type it: not in its canonical form
    ASSERT_TRUE(GerarRegistrosCAT52(resposta + QStringLiteral("/./"), 2, md->sNumeroSerieECF, dia, dia));
    const QString padrao = QFileInfo(NomeArquivoCAT52(2, md->sNumeroSerieECF, dia)).fileName();
    const QStringList feitos = QDir(resposta).entryList(QDir::Files);
    // Source and destination are the same folder here, so the file must neither vanish in a move
    // onto itself nor appear twice.
    ASSERT_EQ(QDir(resposta).entryList({padrao}, QDir::Files).size(), 1) << feitos.join('|').toStdString();
    EXPECT_TRUE(feitos.filter(QStringLiteral(".tmp")).isEmpty()) << feitos.join('|').toStdString();
    const QByteArray conteudo = ler(QDir(resposta).filePath(QDir(resposta).entryList({padrao}, QDir::Files).first()));
    // The header at the start and the coupon's COO further on show that the file still has its
    // content and was not emptied on the way.
    EXPECT_TRUE(conteudo.startsWith("E01" + md->sNumeroSerieECF.toLatin1())) << conteudo.constData();
    EXPECT_TRUE(conteudo.contains(coo.trimmed().rightJustified(9, '0').toLatin1())) << conteudo.constData();
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(ArquivosFiscaisTeste, InHomologationModeTheCat52GenerationWritesNothing)
{
    // In this mode the call still returns true, yet not even the destination folder is created, so
    // success alone doesn't mean that a file exists.
    md->gb_SISTHMLG = true;
    const QString pasta = this->pasta.filePath(QStringLiteral("CAT52")) + QLatin1Char('/');
    EXPECT_TRUE(GerarRegistrosCAT52(pasta, 2, md->sNumeroSerieECF, QDate::currentDate(), QDate::currentDate()));
    EXPECT_FALSE(QFileInfo::exists(pasta));
}

// The day's file as the maker's library names it in its answer folder: the prefix, the model
// letter, the serial's last five characters and day, month and year as base-36 digits.
TEST_F(ArquivosFiscaisTeste, TheCat52NameOfADayIsTheMakersPatternInItsAnswerFolder)
{
    // The extension is day, month and year in one digit each: 5 is 5, 11 is B and 15 is F, giving
    // 5BF. In the table below 31/12/2015 gives VCF and 09/01/2009 gives 919.
    const QDate dia(2015, 11, 5);
    // the library's answer folder: the one its settings file in the program folder names
    const QString resposta = pasta.filePath(QStringLiteral("bematech-resposta"));
    {
        // The inner block closes the settings file, so its content is on disk before
        // Bem1_PathRetorno is called.
        QFile ini(QDir(md->sPathExecApli).filePath(QStringLiteral("BemaFI32.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Sistema]\r\nPath=" + resposta.toUtf8() + "\r\n");
    }
    const QString bematech = Untbematech::Bem1_PathRetorno();
    // Fatal on purpose: the test later removes and creates files in this folder, so it must not go
    // on if the path lies outside the temporary folder.
    ASSERT_TRUE(QDir::cleanPath(bematech).startsWith(pasta.path())) << bematech.toStdString();
    struct Caso { int modelo; const char *serie; QDate dia; QString nome; };
    // Where the model letter isn't fixed the expected name carries a *, and the folder is part of
    // the result only for models 2 and 7.
    const std::vector<Caso> casos = {
        {9, "AB12345", dia, QStringLiteral("EP012345.5BF")},
        {2, "AB12345", dia, bematech + QStringLiteral("BE*12345.5BF")},
        {8, "AB12345", dia, QStringLiteral("*12345.5BF")},        // Elgin: no prefix, no folder
        // Sweda: the legal-file folder of the maker's folder, where its CONVERSOR.INI lives too
        {7, "AB12345", dia, QDir(Untfuncoes::SysSystemDir()).filePath(QStringLiteral("SWEDA/RFD/S E F A Z - ArqDigital = [CD] & [Transmitir]/"))
                                + QStringLiteral("SW*12345.5BF")},
        {9, "123", dia, QStringLiteral("EP0123.5BF")},            // a short serial is used whole
        {9, "AB12345", QDate(2015, 12, 31), QStringLiteral("EP012345.VCF")},
        {9, "AB12345", QDate(2009, 1, 9), QStringLiteral("EP012345.919")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(NomeArquivoCAT52(c.modelo, QLatin1String(c.serie), c.dia).toStdString(), c.nome.toStdString());
    // Model 9 has no wildcard in its name, so the name comes back although no such file was
    // written.
    EXPECT_EQ(GerarNomeArquivoCAT52(9, QStringLiteral("AB12345"), dia), QStringLiteral("EP012345.5BF"));

    // the pattern finds the file the library wrote; nothing written, nothing found
    QDir().mkpath(bematech);
    // Clears the three names first, so that the empty result below really is the case of nothing
    // written. Joining folder and name directly relies on the returned folder ending in a
    // separator.
    for (const char *n : {"BEA12345.5BF", "BEB12345.5BF", "BEA12345.6BF"})
        QFile::remove(bematech + QLatin1String(n));
    EXPECT_EQ(GerarNomeArquivoCAT52(2, QStringLiteral("AB12345"), dia), QString());
    for (const char *n : {"BEA12345.5BF", "BEB12345.5BF", "BEA12345.6BF"}) {
        QFile f(bematech + QLatin1String(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // BEA12345.6BF is out because its day is 6. Of the two names that match, BEB is expected,
    // which is the last both by name and by creation.
    EXPECT_EQ(GerarNomeArquivoCAT52(2, QStringLiteral("AB12345"), dia).toStdString(), (bematech + QStringLiteral("BEB12345.5BF")).toStdString());
}

// The CAT-52 dialog: dates and folder checked in order, the question, then the files of every
// day of the period in the folder as typed.
TEST_F(ArquivosFiscaisTeste, TheCat52DialogChecksThePeriodAndTheFolderBeforeAsking)
{
    using DialogoCAT52::Foco;
    const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(DialogoCAT52::DataPadrao(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(DialogoCAT52::PastaPadrao(), QDir(md->sPathExecApli).filePath(QStringLiteral("CAT-52/")));
    struct Caso { QString inicio, termino, pasta; const char *mensagem; Foco foco; };
    // Each row has one bad entry and names the message and the field that must get the focus. The
    // second row's end date is a date mask left blank, and the last row's folder is only spaces.
    const std::vector<Caso> casos = {
        {"32/01/2026", hoje, "x", "Data inicial inválida.", Foco::Inicio},
        {hoje, "  /  /    ", "x", "Data de término inválida.", Foco::Termino},
        {hoje, ontem, "x", "Data inicial menor que a Data de término.", Foco::Inicio},
        {hoje, hoje, "   ", "Informe um Caminho para geração dos arquivos.", Foco::Destino},
    };
    for (const Caso &c : casos) {
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(DialogoCAT52::Confirmar(c.inicio, c.termino, c.pasta), c.foco) << c.mensagem;
    }
    // A period or folder that is refused must stop the dialog before the confirmation question.
    EXPECT_TRUE(prompter->perguntas.isEmpty());

    (void)pastaResposta();
    const QString destino = pasta.filePath(QStringLiteral("Destino CAT"));
    // Answering no gives the same Foco::Nenhum as a successful run, so only the absent folder
    // shows that nothing was generated.
    prompter->responder(false, QStringLiteral("Gerar arquivo Portaria CAT-52?"));
    EXPECT_EQ(DialogoCAT52::Confirmar(hoje, hoje, destino), Foco::Nenhum);
    EXPECT_FALSE(QDir(destino).exists());

    prompter->responder(true, QStringLiteral("Gerar arquivo Portaria CAT-52?"));
    prompter->permitirMensagem(QStringLiteral("Aguarde, gerando arquivo portaria CAT-52..."));
    prompter->permitirMensagem(QStringLiteral("Aguarde, gerando arquivo portaria CAT-52...\r( %1 ) ").arg(hoje));
    prompter->esperarMensagem(QStringLiteral("Arquivo CAT-52 gerado com sucesso."));
    EXPECT_EQ(DialogoCAT52::Confirmar(hoje, hoje, destino), Foco::Nenhum);
    const QString padrao = QFileInfo(NomeArquivoCAT52(2, md->sNumeroSerieECF, QDate::currentDate())).fileName();
    // A period of one day must leave exactly one file matching that day's pattern, here in a
    // folder typed with a space and without a trailing slash.
    EXPECT_EQ(QDir(destino).entryList({padrao}, QDir::Files).size(), 1) << QDir(destino).entryList().join('|').toStdString();
}
