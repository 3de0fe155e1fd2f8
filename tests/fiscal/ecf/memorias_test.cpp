// The memory readings and legal files through the facade on each maker's simulated printer: the
// same day (a sale and its Z reduction) read back as printed readings, reading files, detail- and
// fiscal-memory downloads, the signed legal file, the CAT-52 records and the type-60 data; then
// each maker's refusals reach the operator as its driver says them.
#include "EcfTeste.h"
#include "ModelosSimulados.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_arquivosfiscais.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/DriverECF.h"
#include "fiscal/ecf/drivers/Untdarumaframework.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "fiscal/ecf/drivers/Untsweda.h"
#include "core/Untfuncoes_system.h"
#include "sale/model/TMD.h"
#include "support/SimuladorECF.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <QFileInfo>

using namespace Untecf;

namespace {

// Plays a short fiscal day on simulated printers and checks what the facade gives back from it:
// paper, files, messages to the operator and the text of the library calls in the log. Most tests
// follow one path: novaImpressora installs the printer, diaComReducao makes a sale of 10,00 and
// its Z reduction, then the readings are asked for and their output compared. The model code in
// each Modelo is what the facade receives. The fixture directs the libraries' answer folders, the
// work folder and the signer to places the test controls, and the tables further down hold the
// refusals and the argument forms.
const Modelo Bematech{2, "bematech", "BemaFI32.so"};
const Modelo Daruma{1, "daruma", "DarumaFrameWork.so"};
const Modelo Sweda{7, "sweda", "CONVECF.so"};
// The makers that go through the longest round. Elgin and Epson have a shorter one of their own,
// without DownloadMFBinario and RelTipo60Analitico, because they need ELGIN.INI and the system
// folder set first.
const Modelo ModelosMemorias[] = {Bematech, Daruma, Sweda};
const Modelo Elgin{8, "elgin", "Elgin.so"};
const Modelo Epson{9, "epson", "InterfaceEpson.so"};

// A file that cannot be opened reads as an empty text, so a missing output fails the contains and
// startsWith checks. Latin-1 gives one character for each byte, which lets the size of the text
// serve as an offset into a growing log.
QString lerTexto(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// Creates the folder when needed and replaces what the file held. The byte count is compared so
// that a short write counts as a failure, and without text mode the line ends reach the disk as
// they are given.
bool gravar(const QString &arquivo, const QString &texto)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto.toLatin1()) == texto.toLatin1().size();
}

// The signer of the legal files as the legal-file functions install it: appends the signature line.
bool assinarMemoria(const QString &arquivo)
{
    // Append keeps the driver's content in front, so a signed file can be recognised by its
    // ending.
    QFile f(arquivo);
    return f.open(QIODevice::Append) && f.write("EADASSINATURA\r\n") > 0;
}

} // namespace

// Adds to the printers' fixture the folders, settings files and signer that the memory functions
// look for, all under the test's own folder, plus a ready-made day with a sale and its reduction.
class MemoriasTeste : public ImpressorasTeste
{
protected:
    void SetUp() override
    {
        ImpressorasTeste::SetUp();
        // The base SetUp may have stopped at a fatal assertion; going on would write settings for
        // an environment that is not there.
        if (HasFatalFailure())
            return;
        // the libraries' settings in the program folder: answer files into "retorno/"
        md->sPathExecApli = pasta.path();
        // The work folder is kept apart from "saida", so a test can tell a driver's intermediate
        // files from the results that were asked for.
        md->sPathTMPRelatorio = pasta.filePath(QStringLiteral("tmp"));
        QDir().mkpath(md->sPathTMPRelatorio);
        QDir().mkpath(pasta.filePath(QStringLiteral("saida")));
        // The same text serves BemaFI32.ini and CONVERSOR.INI: both send the answer files to
        // "retorno", where the drivers have to pick them up.
        const QString ini = QStringLiteral("[Sistema]\nPath=%1\n").arg(pasta.filePath(QStringLiteral("retorno")));
        ASSERT_TRUE(gravar(pasta.filePath(QStringLiteral("BemaFI32.ini")), ini));
        // the Sweda library's settings in the system folder (this folder), CONVERSOR.INI in its
        // maker's folder; the library's own copy of the detail memory, as SWMFD.ini names it
        qputenv("MENDRO_SYSTEM_DIR", QFile::encodeName(pasta.path()));
        ASSERT_TRUE(QDir().mkpath(pasta.filePath(QStringLiteral("SWEDA"))));
        ASSERT_TRUE(gravar(pasta.filePath(QStringLiteral("SWEDA/CONVERSOR.INI")), ini));
        // The three values together name the copy written next: DIRETORIO is the test's folder,
        // FAB gives the subfolder SW01 and MFD the file name COPIA, hence SW01/COPIA.MFD.
        ASSERT_TRUE(gravar(pasta.filePath(QStringLiteral("SWMFD.ini")),
                           QStringLiteral("[SWEDA]\nDIRETORIO = \"%1\"\n[ECF]\nFAB=SW01\nMFD=COPIA\n").arg(pasta.path())));
        ASSERT_TRUE(gravar(pasta.filePath(QStringLiteral("SW01/COPIA.MFD")), QStringLiteral("MFD;copia\r\n")));
        // DriverAmbiente is reached through a shared instance, so the signer is set again for each
        // test; one test replaces it with null and the following ones must not inherit that.
        DriverAmbiente::instancia().assinaturaDigital = assinarMemoria;
    }
    void TearDown() override
    {
        // An environment variable belongs to the process and would otherwise still point at this
        // test's folder when the next fixture starts.
        qunsetenv("MENDRO_SYSTEM_DIR");
        ImpressorasTeste::TearDown();
    }

    // A sale of 10,00 and the day's Z reduction; answers the sale's COO.
    QString diaComReducao(const Modelo &m)
    {
        // This function returns a value, and the fatal ASSERT macros need a void function, so its
        // checks are EXPECT: a failed step is recorded and the remaining ones still run.
        const int c = m.codigo;
        EXPECT_TRUE(AbrirCupom(c, QString(), QStringLiteral("0"), QString(), QString())) << logDe(m).toStdString();
        // 2 units at 5,00 give the 10,00 that the payment, VlrBruto and the later type-60 checks
        // rely on; changing one means changing the others.
        EXPECT_TRUE(RegistrarItem({.Modelo = c, .Codigo = "10", .Descricao = "X-BURGUER", .Aliquota = "18,00",
                                   .TipoQtde = "I", .Qtde = "2", .VlrUnit = "5,00", .Unidade = "UN", .NumItem = 1}));
        QString serie, coo, ccf;
        // These numbers are read while the coupon is open, because FinalizarCupom takes them as
        // arguments. The COO is also the answer of the function: callers ask for the mirror of
        // exactly this coupon.
        EXPECT_TRUE(NumeroSerie(c, serie, false));
        EXPECT_TRUE(NumeroCupom(c, coo));
        EXPECT_TRUE(NumeroCCF(c, ccf));
        EXPECT_TRUE(FinalizarCupom({.Modelo = c, .NumSerie = serie.trimmed(), .COO = coo, .CCF = ccf,
                                    .Finalizadores = {dinheiro(10)}, .VlrBruto = Currency(10)}))
            << logDe(m).toStdString();
        // The reduction goes straight to the driver and not through the facade; it must come after
        // the closing, and it is the one the readings find as CRZ 0001.
        EXPECT_TRUE(DriverPorModelo(c)->ReducaoZ(QString())) << logDe(m).toStdString();
        return coo;
    }

    // Only builds the path. The folder itself is made in SetUp, so a file found there was written
    // by the function under test.
    QString saida(const QString &nome) { return pasta.filePath(QStringLiteral("saida/") + nome); }

    // Initialised when the fixture is constructed, before SetUp runs, from the clock the base
    // fixture holds; the tests use this one date for their ranges and expected names.
    const QDate hoje = relogio.date();
};

// Output names begin with the model code, such as 2-reducao.txt for Bematech and 1-reducao.txt for
// Daruma, so a file left by one printer cannot satisfy the checks of the next.
TEST_F(MemoriasTeste, EachMakersPrinterGivesItsReadingsAndLegalFilesThroughTheFacade)
{
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    QDir().mkpath(pasta.filePath(QStringLiteral("saida")));
    const QString dia = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    for (const Modelo &m : ModelosMemorias) {
        SCOPED_TRACE(m.fabricante);
        novaImpressora(m);
        // novaImpressora reports its own fatal failures, which end that function and not this one;
        // without the check the day would be played on a printer that was not installed.
        if (HasFatalFailure())
            return;
        const int c = m.codigo;
        const QString coo = diaComReducao(m);
        const std::string log = "log:\n";

        // printed readings: complete by dates, simplified by reduction counters
        EXPECT_TRUE(LeituraMFData(c, dia, dia, true)) << logDe(m).toStdString();
        // The two printed readings differ in range and in form, so each text looked for on the
        // paper has its own source: COMPLETA from the reading by dates, the CRZ range from the one
        // by counters.
        EXPECT_TRUE(LeituraMFReducao(c, "1", "1", false)) << logDe(m).toStdString();
        const QString rolo = bobina(m);
        EXPECT_TRUE(rolo.contains(QStringLiteral("COMPLETA"))) << rolo.right(2000).toStdString();
        EXPECT_TRUE(rolo.contains(QStringLiteral("CRZ 0001 A 0001"))) << rolo.right(2000).toStdString();

        // readings into files, taken from the library's answer file
        const QString porReducao = saida(QStringLiteral("%1-reducao.txt").arg(c));
        // The forms are swapped against the printed readings: complete by counters here,
        // simplified by dates below. Between them the four calls cover both forms for both kinds
        // of range.
        EXPECT_TRUE(LeituraMFReducaoSerial(c, "1", "1", porReducao, true)) << logDe(m).toStdString();
        EXPECT_TRUE(lerTexto(porReducao).contains(QStringLiteral("CRZ 0001 A 0001"))) << lerTexto(porReducao).toStdString();
        const QString porData = saida(QStringLiteral("%1-data.txt").arg(c));
        EXPECT_TRUE(LeituraMFDataSerial(c, dia, dia, porData, false)) << logDe(m).toStdString();
        EXPECT_TRUE(lerTexto(porData).contains(QStringLiteral("SIMPLIFICADA"))) << lerTexto(porData).toStdString();

        // the detail memory's text mirror of the sale's COO
        const QString espelho = saida(QStringLiteral("%1-espelho.TXT").arg(c));
        // The "2" selects a range of COOs, where "1" in the calls below selects dates. With the
        // sale's COO at both ends the mirror must hold that coupon, recognised by its item.
        EXPECT_TRUE(DownloadMFD(c, "2", coo, coo, espelho)) << logDe(m).toStdString();
        EXPECT_TRUE(lerTexto(espelho).contains(QStringLiteral("X-BURGUER"))) << lerTexto(espelho).toStdString();
        // A text mirror must not leave the binary memory beside it under the same base name.
        EXPECT_FALSE(QFileInfo::exists(saida(QStringLiteral("%1-espelho.MFD").arg(c))));

        // binary downloads with their empty companion
        const QString mf = saida(QStringLiteral("%1-mf.bin").arg(c));
        // The requested extension is not kept: asking for 2-mf.bin gives the content in 2-mf.MF
        // and an empty 2-mf.TXT in the same folder.
        EXPECT_TRUE(DownloadMFBinario(c, mf)) << logDe(m).toStdString();
        EXPECT_TRUE(lerTexto(QFileInfo(mf).path() + QStringLiteral("/%1-mf.MF").arg(c)).startsWith(QStringLiteral("MF;")));
        // Existence is checked on its own because QFileInfo answers size 0 for a missing file as
        // well, so the next check alone could not tell an empty companion from none.
        EXPECT_TRUE(QFileInfo::exists(saida(QStringLiteral("%1-mf.TXT").arg(c))));
        EXPECT_EQ(QFileInfo(saida(QStringLiteral("%1-mf.TXT").arg(c))).size(), 0);
        const QString mfd = saida(QStringLiteral("%1-mfd.bin").arg(c));
        EXPECT_TRUE(DownloadMFDBinario(c, "1", dia, dia, mfd)) << logDe(m).toStdString();
        EXPECT_TRUE(lerTexto(saida(QStringLiteral("%1-mfd.MFD").arg(c))).startsWith(QStringLiteral("MFD;")));
        EXPECT_EQ(QFileInfo(saida(QStringLiteral("%1-mfd.TXT").arg(c))).size(), 0);

        // the legal file of the detail memory, signed
        const QString legal = saida(QStringLiteral("%1-legal.txt").arg(c));
        EXPECT_TRUE(ArquivoMFD(c, "1", dia, dia, legal, false)) << logDe(m).toStdString();
        EXPECT_TRUE(lerTexto(legal).endsWith(QStringLiteral("EADASSINATURA\r\n"))) << lerTexto(legal).toStdString();
        // The signature brings one line end of its own; more than one proves that the driver had
        // written content before the signer was called.
        EXPECT_GT(lerTexto(legal).count(QLatin1Char('\n')), 1) << lerTexto(legal).toStdString();

        // This form takes the full name of the output file and a single day; the CAT-52 test
        // further down uses the other one, with a folder, a serial number and a range of dates.
        EXPECT_TRUE(GerarRegistrosCAT52(c, saida(QStringLiteral("%1-cat52.txt").arg(c)), hoje)) << logDe(m).toStdString();
        EXPECT_TRUE(RelTipo60Analitico(c)) << logDe(m).toStdString();
        EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
    }
}

// The Elgin and Epson printers give the same readings and files through their own libraries: the
// Elgin library's answer folder is that of ELGIN.INI in the system folder, the Epson library's
// the root of its drive.
TEST_F(MemoriasTeste, TheElginAndEpsonPrintersGiveTheirReadingsAndLegalFiles)
{
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    // The system folder is set through a free function and outlives the test, so it is put back to
    // empty after the loop.
    Untfuncoes::setSystemFolder(pasta.path());
    ASSERT_TRUE(gravar(pasta.filePath(QStringLiteral("ELGIN.INI")),
                       QStringLiteral("[Sistema]\nPath=%1\n").arg(pasta.filePath(QStringLiteral("retorno")))));
    const QString dia = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    for (const Modelo &m : {Elgin, Epson}) {
        SCOPED_TRACE(m.fabricante);
        novaImpressora(m);
        // Leaves the loop instead of the test, so that the system folder is still put back below.
        if (HasFatalFailure())
            break;
        const int c = m.codigo;
        const QString coo = diaComReducao(m);
        EXPECT_TRUE(LeituraMFData(c, dia, dia, true)) << logDe(m).toStdString();
        EXPECT_TRUE(LeituraMFReducao(c, "1", "1", false)) << logDe(m).toStdString();
        EXPECT_TRUE(bobina(m).contains(QStringLiteral("CRZ 0001 A 0001"))) << bobina(m).right(2000).toStdString();
        const QString porReducao = saida(QStringLiteral("%1-reducao.txt").arg(c));
        EXPECT_TRUE(LeituraMFReducaoSerial(c, "1", "1", porReducao, true)) << logDe(m).toStdString();
        EXPECT_TRUE(lerTexto(porReducao).contains(QStringLiteral("CRZ 0001 A 0001"))) << lerTexto(porReducao).toStdString();
        const QString espelho = saida(QStringLiteral("%1-espelho.TXT").arg(c));
        EXPECT_TRUE(DownloadMFD(c, "2", coo, coo, espelho)) << logDe(m).toStdString();
        EXPECT_TRUE(lerTexto(espelho).contains(QStringLiteral("X-BURGUER"))) << lerTexto(espelho).toStdString();
        const QString mfd = saida(QStringLiteral("%1-mfd.bin").arg(c));
        EXPECT_TRUE(DownloadMFDBinario(c, "1", dia, dia, mfd)) << logDe(m).toStdString();
        // Asked for as .bin, the detail memory arrives as .MFD with its empty .TXT, as with the
        // other makers.
        EXPECT_TRUE(QFileInfo::exists(saida(QStringLiteral("%1-mfd.MFD").arg(c))));
        EXPECT_EQ(QFileInfo(saida(QStringLiteral("%1-mfd.TXT").arg(c))).size(), 0);
        const QString legal = saida(QStringLiteral("%1-legal.txt").arg(c));
        EXPECT_TRUE(ArquivoMFD(c, "1", dia, dia, legal, false)) << logDe(m).toStdString();
        // Content and ending are checked separately: the item shows that the sale of the day is in
        // the file, the last line that the signer ran after the driver had finished writing.
        EXPECT_TRUE(lerTexto(legal).contains(QStringLiteral("X-BURGUER"))) << lerTexto(legal).toStdString();
        EXPECT_TRUE(lerTexto(legal).endsWith(QStringLiteral("EADASSINATURA\r\n"))) << lerTexto(legal).toStdString();
        EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
    }
    Untfuncoes::setSystemFolder(QString());
}

// The CAT-52 files of the fiscal menu and of the Z reduction, on every maker's printer: a day with
// a sale and its reduction leaves its file in the chosen folder and is told as made; a Daruma day
// without movement is listed as such, never passed off as a file.
TEST_F(MemoriasTeste, EachMakersCat52FileOfADayWithMovementReachesTheChosenFolder)
{
    Untfuncoes::setSystemFolder(pasta.path());
    ASSERT_TRUE(gravar(pasta.filePath(QStringLiteral("ELGIN.INI")),
                       QStringLiteral("[Sistema]\nPath=%1\n").arg(pasta.filePath(QStringLiteral("retorno")))));
    prompter->permitirMensagem(QStringLiteral("Aguarde, gerando arquivo portaria CAT-52..."));
    prompter->permitirMensagem(QStringLiteral("Aguarde, gerando arquivo portaria CAT-52...\r( %1 ) ").arg(hoje.toString(QStringLiteral("dd/MM/yyyy"))));
    // Bematech comes first and Daruma second, but the order carries no meaning: each printer has a
    // folder, a serial number and expected messages of its own.
    for (const Modelo &m : {Bematech, Daruma, Sweda, Elgin, Epson}) {
        SCOPED_TRACE(m.fabricante);
        novaImpressora(m);
        if (HasFatalFailure())
            break;
        const int c = m.codigo;
        diaComReducao(m);
        QString serie;
        ASSERT_TRUE(NumeroSerie(c, serie, false));
        // Renewed for each printer, so that the serial number of the previous one does not stay in
        // the shared data module.
        md->sNumeroSerieECF = serie.trimmed();
        // One folder for each model keeps the count of files below meaningful. The closing slash
        // is needed because the file name is joined directly to this text.
        const QString destino = pasta.filePath(QStringLiteral("CAT52-%1")).arg(c) + QLatin1Char('/');
        prompter->esperarMensagem(QStringLiteral("Arquivo CAT-52 gerado com sucesso."));
        EXPECT_TRUE(GerarRegistrosCAT52(destino, c, serie.trimmed(), hoje, hoje)) << logDe(m).toStdString();
        // the day's file under the name the tax rule gives it, as the maker's library wrote it
        const QStringList nomes = QDir(destino).entryList(QDir::Files);
        // NomeArquivoCAT52 answers a whole path, and just its last part is used, as a name filter.
        // QDir compares such filters without regard to case unless told otherwise, so the name
        // found on disk, not the expected one, is used from here on.
        const QString padrao = QFileInfo(NomeArquivoCAT52(c, serie.trimmed(), hoje)).fileName();
        const QStringList doPadrao = QDir(destino).entryList({padrao}, QDir::Files);
        // Has to be fatal: first() on an empty list is not allowed, and the message lists what the
        // folder did contain.
        ASSERT_EQ(doPadrao.size(), 1) << padrao.toStdString() << ": " << nomes.join(QLatin1Char('|')).toStdString();
        const QString doDia = doPadrao.first();
        // The last branch takes whatever is not one of the first four. A maker added to the loop
        // needs its own branch here, or it would be expected to use Epson's prefix.
        const char *prefixo = c == Bematech.codigo ? "BE" : c == Daruma.codigo ? "DR" : c == Sweda.codigo ? "SW" : c == Elgin.codigo ? "EL" : "EP";
        EXPECT_TRUE(doDia.startsWith(QLatin1String(prefixo))) << doDia.toStdString();
        // (the Elgin library's memory dump and its signature stay beside it)
        EXPECT_EQ(nomes.size(), c == Elgin.codigo ? 3 : 1) << nomes.join(QLatin1Char('|')).toStdString();
        EXPECT_GT(QFileInfo(destino + doDia).size(), 0) << nomes.join(QLatin1Char('|')).toStdString() << logDe(m).toStdString();
        // A file still bearing .tmp would mean that the work copy was left in the folder the
        // operator chose.
        EXPECT_TRUE(nomes.filter(QStringLiteral(".tmp")).isEmpty()) << nomes.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
        // The same success text is expected for the next printer, so what was shown for this one
        // is dropped first.
        prompter->limpar();
        if (c == Daruma.codigo) {
            // yesterday had no movement: listed after the success, today's file made again
            const QString periodo = pasta.filePath(QStringLiteral("CAT52-periodo/"));
            // One message reports both outcomes: the success for today and, after a carriage
            // return, the day that had nothing.
            prompter->esperarMensagem(QStringLiteral("Arquivo CAT-52 gerado com sucesso.\rData(s) sem movimento: ")
                                      + hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
            const QString registro = md->ArquivoLogECF(QStringLiteral("DARUMA"), QDate::currentDate());
            // The log already holds the call made for the single day above. Remembering its length
            // lets the count below look at the new part alone; otherwise two calls would be found.
            const qsizetype antes = lerTexto(registro).size();
            EXPECT_TRUE(GerarRegistrosCAT52(periodo, c, serie.trimmed(), hoje.addDays(-1), hoje)) << logDe(m).toStdString();
            // The name has to equal the one made for the single day, and the next check rules out
            // a file for the day without movement.
            EXPECT_EQ(QDir(periodo).entryList({padrao}, QDir::Files), QStringList{doDia});
            EXPECT_EQ(QDir(periodo).entryList(QDir::Files).size(), 1);
            // the library is asked once, for the whole period
            const QString chamadas = lerTexto(registro).mid(antes);
            EXPECT_EQ(chamadas.count(QStringLiteral("rGerarRelatorio_ECF_Daruma(")), 1) << chamadas.toStdString();
            // Both dates must stand side by side in one call: for a today of 15/03/2026 the text
            // sought is 14032026', '15032026.
            EXPECT_TRUE(chamadas.contains(hoje.addDays(-1).toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("', '")
                                          + hoje.toString(QStringLiteral("ddMMyyyy"))))
                << chamadas.toStdString();
            EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
            prompter->limpar();
        }
    }
    Untfuncoes::setSystemFolder(QString());
}

// Everything up to the signature works as in the other tests: the day is made and the file
// requested by dates. What is left to fail is the signing, which must turn the answer to false and
// leave its reason in the log.
TEST_F(MemoriasTeste, ALegalFileThatCannotBeSignedIsNotReportedAsMade)
{
    // Undoes the signer that SetUp installed; the next test's SetUp installs it again.
    DriverAmbiente::instancia().assinaturaDigital = nullptr;
    Untfuncoes::setSystemFolder(pasta.path());
    const QString dia = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    for (const Modelo &m : {Bematech, Daruma, Sweda, Elgin, Epson}) {
        SCOPED_TRACE(m.fabricante);
        novaImpressora(m);
        if (HasFatalFailure())
            return;
        diaComReducao(m);
        const QString legal = saida(QStringLiteral("%1-legal.txt").arg(m.codigo));
        EXPECT_FALSE(ArquivoMFD(m.codigo, "1", dia, dia, legal, false));
        EXPECT_TRUE(logDe(m).contains(QStringLiteral("não foi assinado"))) << logDe(m).toStdString();
    }
    Untfuncoes::setSystemFolder(QString());
}

// A COO range has to be turned into dates on the way: the mirror of the coupon is read first, and
// the dates found in it go to the library that writes the type-E records.
TEST_F(MemoriasTeste, TheBematechLegalFileByCooGoesByTheDatesOfTheMirror)
{
    novaImpressora(Bematech);
    ASSERT_FALSE(HasFatalFailure());
    const QString coo = diaComReducao(Bematech);
    const QString legal = saida(QStringLiteral("legal-coo.txt"));
    ASSERT_TRUE(ArquivoMFD(2, "2", coo, coo, legal, false)) << logDe(Bematech).toStdString();
    // the type-E heading carries the date range read from the mirror, not the COO numbers
    const QString ymd = hoje.toString(QStringLiteral("yyyyMMdd"));
    EXPECT_TRUE(lerTexto(legal).startsWith(QStringLiteral("E01"))) << lerTexto(legal).toStdString();
    // Start and end follow each other without a separator, and are equal because the range is one
    // coupon: on 15/03/2026 the first line must contain 2026031520260315.
    EXPECT_TRUE(lerTexto(legal).section(QLatin1Char('\n'), 0, 0).contains(ymd + ymd)) << lerTexto(legal).toStdString();
    // The line end in front makes sure that E14 begins a record and is not a piece of some other
    // field.
    EXPECT_TRUE(lerTexto(legal).contains(QStringLiteral("\nE14"))) << lerTexto(legal).toStdString();
    // the work files are gone
    for (const char *n : {"Download.mfd", "Espelho.txt", "EspelhoTMP.TXT"})
        EXPECT_FALSE(QFileInfo::exists(QDir(md->sPathTMPRelatorio).filePath(QLatin1String(n)))) << n;
    // The log proves that the file came from the library's type-E function and was not put
    // together some other way.
    EXPECT_TRUE(logDe(Bematech).contains(QStringLiteral("BemaGeraRegistrosTipoE( "))) << logDe(Bematech).toStdString();
}

// The master needs two saved reductions, the day's and an earlier one, because the first COO of
// the day is worked out from where the earlier one stopped. The earlier file is written by hand so
// that its last COO is known.
TEST_F(MemoriasTeste, TheDarumaTypeSixtyMasterStartsTheDayAfterThePreviousReduction)
{
    novaImpressora(Daruma);
    ASSERT_FALSE(HasFatalFailure());
    diaComReducao(Daruma);
    // the previous reduction, saved on an earlier day: its last COO was 41
    const QString pastaZ = Untdarumaframework::DarF_PathRetorno() + QStringLiteral("RZ_") + hoje.toString(QStringLiteral("ddMMyyyy"));
    // Builds 31 lines, positions 0 to 30. Position 0 holds the date and position 30 the last COO;
    // the rest stay at 0, since the checks below do not draw on them.
    QStringList anterior(31, QStringLiteral("0"));
    anterior[0] = hoje.addDays(-1).toString(QStringLiteral("ddMMyyyy"));
    anterior[30] = QStringLiteral("000041");
    ASSERT_TRUE(gravar(pastaZ + QStringLiteral("/RedZ_") + anterior[0], anterior.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));

    // the day's own reduction is saved by the master itself (only one file was there)
    ASSERT_TRUE(RelTipo60Mestre(1)) << logDe(Daruma).toStdString();
    const QStringList l = lerTexto(Untdarumaframework::DarF_PathRetorno() + QStringLiteral("retorno.txt"))
                              .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Must come before the indexed checks. Empty parts are skipped in the split, so an empty field
    // would shift the later ones, and the exact size of 8 reveals it.
    ASSERT_EQ(l.size(), 8) << l.join('|').toStdString();
    QString coo, at, opnf, crz, cro, data;
    // Reads the same reduction by another way, so that the file's COO and counter are compared
    // with the printer's own answer and not with fixed numbers.
    ASSERT_TRUE(DadosUltimaReducaoZ(1, coo, at, opnf, crz, cro, data));
    EXPECT_EQ(l[0], hoje.toString(QStringLiteral("ddMMyyyy")));
    // 000041 is read as the number 41, and 41 + 1 gives 42, without leading zeros.
    EXPECT_EQ(l[2], QStringLiteral("42"));          // the previous reduction's last COO + 1
    // Compared as numbers because the two sources may pad them differently.
    EXPECT_EQ(l[3].toInt(), coo.toInt());           // the day's last COO
    EXPECT_EQ(l[4].toInt(), crz.toInt());
    EXPECT_EQ(l[6], QStringLiteral("10,00"));       // the day's gross sale
    EXPECT_EQ(data, hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(at, QStringLiteral("10,00"));
}

// Here no earlier reduction is planted, so the first COO of the day cannot be worked out. The
// answer has to be false, and no retorno.txt may be there for a caller to take as a result.
TEST_F(MemoriasTeste, TheDarumaTypeSixtyMasterWithoutAnEarlierReductionAnswersFalse)
{
    novaImpressora(Daruma);
    ASSERT_FALSE(HasFatalFailure());
    diaComReducao(Daruma);
    EXPECT_FALSE(RelTipo60Mestre(1));
    EXPECT_FALSE(QFileInfo::exists(Untdarumaframework::DarF_PathRetorno() + QStringLiteral("retorno.txt")));
}

// Follows the items through the printer's table memory: sold to a table, one cancelled, the check
// printed, the rest moved to another table and finally taken by a coupon. The order matters, as
// each list compared depends on the steps before it.
TEST_F(MemoriasTeste, TheBematechRestaurantPrinterSellsATableAndPrintsItsCheckAndReports)
{
    // Uses the same maker and library as the Bematech above; the code 4 is what leads the facade
    // to the restaurant functions.
    Modelo restaurante{4, "bematech", "BemaFI32.so"};
    novaImpressora(restaurante);
    ASSERT_FALSE(HasFatalFailure());
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    // Turns a table's items into a short text in the printer's order, code x quantity: two units
    // of item 10 read as 10x2, and an empty table as an empty text.
    auto itens = [](const char *mesa) {
        QList<ItemMesaFiscal> l;
        EXPECT_TRUE(ItensMesaFiscal(4, QString::fromLatin1(mesa), l));
        QStringList t;
        for (const ItemMesaFiscal &i : l)
            t << i.Codigo + QLatin1Char('x') + i.Qtde.toString();
        return t.join(QLatin1Char(' '));
    };
    // items wait on their tables in the printer's memory, outside any coupon
    ASSERT_TRUE(RegistrarItem({.Modelo = 4, .Codigo = "10", .Descricao = "X-BURGUER", .Aliquota = "18,00",
                               .TipoQtde = "I", .Qtde = "2", .VlrUnit = "5,00", .Mesa = "7", .Unidade = "UN",
                               .NumItem = 1}));
    ASSERT_TRUE(RegistrarItem({.Modelo = 4, .Codigo = "20", .Descricao = "SUCO", .Aliquota = "12,00", .TipoQtde = "I",
                               .Qtde = "1", .VlrUnit = "4,00", .Mesa = "7", .Unidade = "UN", .NumItem = 2}));
    ASSERT_TRUE(RegistrarItem({.Modelo = 4, .Codigo = "30", .Descricao = "AGUA", .Aliquota = "12,00", .TipoQtde = "I",
                               .Qtde = "1", .VlrUnit = "3,00", .Mesa = "9", .Unidade = "UN", .NumItem = 1}));
    // Selling to a table must not open a coupon; the items are kept until AbrirCupom names their
    // table.
    EXPECT_FALSE(CupomFiscalAberto(4));
    // the log shows the quantity with three decimals
    EXPECT_TRUE(logDe(restaurante).contains(QStringLiteral("'2,000'"))) << logDe(restaurante).toStdString();
    // Cancels the juice while it is still on table 7, so the check and the transfer below deal
    // with item 10 alone.
    ASSERT_TRUE(CancelarItem({.Modelo = 4, .NumItem = "2", .Codigo = "20", .Descricao = "SUCO", .Aliquota = "12,00",
                              .Qtde = "1", .VlrUnit = "4,00", .Mesa = "7", .Valor = "0,00"})) << logDe(restaurante).toStdString();
    EXPECT_EQ(itens("7"), QStringLiteral("10x2"));
    ASSERT_TRUE(ImprimirConferenciaMesaFiscal(4, "7", "12,50")) << logDe(restaurante).toStdString();
    // The moved item goes behind what table 9 already had, which is why 30x1 comes before 10x2
    // there.
    ASSERT_TRUE(TransferenciaMesaFiscal(4, "7", "9"));
    EXPECT_EQ(itens("7"), QString());
    EXPECT_EQ(itens("9"), QStringLiteral("30x1 10x2"));
    ASSERT_TRUE(ImprimirCardapio(4));
    ASSERT_TRUE(ImprimirRelMesasAbertas(4, 1));
    // the table's coupon takes its items, which leave the table
    ASSERT_TRUE(AbrirCupom(4, QString(), QStringLiteral("9"), QString(), QString())) << logDe(restaurante).toStdString();
    // Opening the coupon for table 9 must empty it; items left behind could be charged a second
    // time.
    EXPECT_EQ(itens("9"), QString());
    Currency subtotal;
    ASSERT_TRUE(SubTotalCupomFiscal(4, subtotal));
    // 2 x 5,00 moved from table 7 plus 1 x 3,00 of table 9 gives 13,00. Had the cancelled juice of
    // 4,00 stayed, it would be 17,00.
    EXPECT_EQ(subtotal, Currency(13));
    // the table's coupon closes as any coupon, and the next one opens
    QString serie, coo, ccf;
    ASSERT_TRUE(NumeroSerie(4, serie, false));
    ASSERT_TRUE(NumeroCupom(4, coo));
    ASSERT_TRUE(NumeroCCF(4, ccf));
    ASSERT_TRUE(FinalizarCupom({.Modelo = 4, .NumSerie = serie.trimmed(), .COO = coo, .CCF = ccf,
                                .Finalizadores = {dinheiro(13)}, .VlrBruto = Currency(13)}))
        << logDe(restaurante).toStdString();
    // Opening another coupon is the proof that the previous one was really closed, since the
    // printer holds one at a time.
    EXPECT_TRUE(AbrirCupom(4, QString(), QStringLiteral("8"), QString(), QString())) << logDe(restaurante).toStdString();
    const QString rolo = bobina(restaurante);
    for (const char *t : {"CONFERENCIA DE MESA - MESA 7", "10 2,000 X 5,000 X-BURGUER", "DE: MESA 7", "PARA: MESA 9", "CARDAPIO",
                          "RELATORIO DE MESAS ABERTAS", "AGUA"})
        EXPECT_TRUE(rolo.contains(QLatin1String(t))) << t << "\n" << rolo.toStdString();
    // Looks at the whole paper, including the check of table 7 that was printed after the
    // cancellation.
    EXPECT_FALSE(rolo.contains(QLatin1String("SUCO"))) << "the item cancelled on its table never reaches a coupon";
    // the log shows the table with four digits
    const QString log = logDe(restaurante);
    EXPECT_TRUE(log.contains(QStringLiteral("Bematech_FIR_AbreCupomRestaurante( '0009', '' )"))) << log.toStdString();
}

// The opening and the closing of a check are separate library calls. When the first is refused,
// the driver must stop there: the operator sees the printer's answer, the facade returns false and
// the log has no closing call.
TEST_F(MemoriasTeste, ATableCheckThatCouldNotOpenIsNotClosed)
{
    Modelo restaurante{4, "bematech", "BemaFI32.so"};
    novaImpressora(restaurante);
    ASSERT_FALSE(HasFatalFailure());
    // a coupon is open: the printer refuses the check
    ASSERT_TRUE(AbrirCupom(4, QString(), QStringLiteral("7"), QString(), QString()));
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    prompter->esperarMensagemContendo(QStringLiteral("RETORNO DA IMPRESSORA FISCAL"));
    EXPECT_FALSE(ImprimirConferenciaMesaFiscal(4, "7", "12,50"));
    EXPECT_FALSE(logDe(restaurante).contains(QStringLiteral("Bematech_FIR_FechaConferenciaMesa"))) << logDe(restaurante).toStdString();
}

namespace {

// One row of the refusal table: the printer, the condition that makes it refuse, how long until
// that condition is lifted, the messages and the operation to try. With a null chave the operation
// itself is what the printer refuses.
struct CasoErroMemorias
{
    const char *nome;
    Modelo modelo;
    const char *chave, *valor; // the condition switched on (none when null)
    int esperaQueResolve;      // the driver's wait (ms) after which the condition is undone
    // The order is part of the expectation, so a warning shown after the waiting text would fail.
    QStringList mensagens;     // what the operator sees, in order
    std::function<bool(int, const QString &)> operacao; // model, output folder
};

const auto leituraImpressa = [](int c, const QString &) {
    // The lambda lives outside the fixture and has no access to hoje; it takes the date when it is
    // called, not when the table is built.
    const QString d = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    return LeituraMFData(c, d, d, true);
};
// No sale is made in the test that uses this, so COOs 900 to 999 lie beyond what the new printer
// has issued. The name vazio.txt is the one checked for absence afterwards.
const auto espelhoSemMovimento = [](int c, const QString &p) { return DownloadMFD(c, "2", "900", "999", p + "/vazio.txt"); };
const auto downloadMF = [](int c, const QString &p) { return DownloadMFBinario(c, p + "/mf.bin"); };

// The wait differs by condition and not by maker: 15000 ms for paper, 8000 ms for a printer that
// is off. The rows without movement have no condition and no wait, and differ in text: Daruma
// gives a sentence, Bematech two status values and Sweda a third one.
const CasoErroMemorias CasosErroMemorias[] = {
    {"Bematech paper out on a printed reading", Bematech, "papel", "fim", 15000, {kSemPapel, kAguarde}, leituraImpressa},
    {"Daruma paper out on a printed reading", Daruma, "papel", "fim", 15000, {kSemPapel, kAguarde}, leituraImpressa},
    {"Sweda paper out on a printed reading", Sweda, "papel", "fim", 15000, {kSemPapel, kAguarde}, leituraImpressa},
    {"Bematech off-line on a download", Bematech, "ligada", "0", 8000, {kDesligada, kAguarde}, downloadMF},
    {"Daruma off-line on a download", Daruma, "ligada", "0", 8000, {kDesligada, kAguarde}, downloadMF},
    {"Sweda off-line on a download", Sweda, "ligada", "0", 8000, {kDesligada, kAguarde}, downloadMF},
    {"Daruma mirror of a range without movement", Daruma, nullptr, nullptr, 0,
     {QStringLiteral("Não possui movimento no periodo solicitado.")}, espelhoSemMovimento},
    {"Bematech mirror of a range without movement", Bematech, nullptr, nullptr, 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rACK = 6 ST1 = 0 ST2 = 1\rRetorno em Status 2:\rComando não executado.\r")},
     espelhoSemMovimento},
    {"Sweda mirror of a range without movement", Sweda, nullptr, nullptr, 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rACK = 6 ST1 = 0 ST2 = 1 ST3 = 8\rRetorno em Status 2:\r"
                     "Comando não executado.\r\rRetorno em Status 3:\rCUPOM FISCAL FECHADO")},
     espelhoSemMovimento},
};

} // namespace

TEST_F(MemoriasTeste, EachMakersRefusalOfAReadingReachesTheOperatorAsItsDriverSaysIt)
{
    const QString p = pasta.filePath(QStringLiteral("saida"));
    QDir().mkpath(p);
    for (const CasoErroMemorias &c : CasosErroMemorias) {
        SCOPED_TRACE(c.nome);
        // A new printer for each row, so that a condition or a message of one case does not carry
        // over into the next.
        novaImpressora(c.modelo);
        if (HasFatalFailure())
            return;
        // False is required for the paper and off-line rows too, although their condition is
        // undone during the wait: the operation that met the refusal is reported as failed.
        EXPECT_FALSE(comCondicao(*prompter, controle, c.chave, c.valor, c.esperaQueResolve, c.mensagens,
                                 [&] { return c.operacao(c.modelo.codigo, p); }))
            << logDe(c.modelo).toStdString();
        // A range without movement must leave no file that could be taken for a mirror.
        EXPECT_FALSE(QFileInfo::exists(p + "/vazio.txt"));
    }
}

namespace {

// One row of the argument table: an operation called with the operator's plain values and the
// piece of log that shows how the driver wrote them for its library.
struct CasoArgumentos
{
    const char *nome;
    Modelo modelo;
    std::function<bool(int, const QString &)> operacao; // model, output folder
    // Searched as a part of the log, so a row can leave out what varies, such as the path of the
    // work file in the Sweda rows.
    QString chamada; // what the log shows the library was asked
};

// The same plain values take a different shape with each library. Counter 25 becomes '0025'; the
// date 01/12/2026 stays whole, loses its slashes as '01122026' or shrinks to '011226'; COO 1
// becomes '000001' for Daruma, '001' for the Sweda mirror and '0000001' for the Sweda legal file.
const CasoArgumentos CasosArgumentos[] = {
    {"Bematech reduction range as four digits", Bematech,
     [](int c, const QString &p) { return LeituraMFReducaoSerial(c, "1", "25", p + "/z.txt", true); },
     QStringLiteral("Bematech_FI_LeituraMemoriaFiscalSerialReducao( '0001', '0025' )")},
    {"Bematech simplified printed reading without slashes", Bematech,
     [](int c, const QString &) { return LeituraMFData(c, "01/12/2026", "31/12/2026", false); },
     QStringLiteral("Bematech_FI_LeituraMemoriaFiscalDataMFD( '01122026', '31122026', 's' )")},
    {"Bematech complete printed reading with the dates unchanged", Bematech,
     [](int c, const QString &) { return LeituraMFData(c, "01/12/2026", "31/12/2026", true); },
     QStringLiteral("Bematech_FI_LeituraMemoriaFiscalData( '01/12/2026', '31/12/2026' )")},
    {"Daruma reduction range as four digits", Daruma,
     [](int c, const QString &) { return LeituraMFReducao(c, "1", "25", true); },
     QStringLiteral("iMFLer_ECF_Daruma( '0001', '0025' )")},
    {"Daruma dates as ddmmyy", Daruma,
     [](int c, const QString &p) { return LeituraMFDataSerial(c, "01/12/2026", "31/12/2026", p + "/d.txt", false); },
     QStringLiteral("iMFLerSerial_ECF_Daruma( '011226', '311226' )")},
    {"Daruma mirror by COO as six digits", Daruma,
     [](int c, const QString &p) { return DownloadMFD(c, "2", "1", "345", p + "/e.txt"); },
     QStringLiteral("rGerarEspelhoMFD_ECF_Daruma( '2', '000001', '000345' )")},
    {"Sweda reduction range as four digits", Sweda,
     [](int c, const QString &) { return LeituraMFReducao(c, "1", "25", false); },
     QStringLiteral("ECF_LeituraMemoriaFiscalReducaoMFD( '0001', '0025', 'S' )")},
    {"Sweda mirror by COO as at least three digits", Sweda,
     [](int c, const QString &p) { return DownloadMFD(c, "2", "1", "345", p + "/e.txt"); },
     QStringLiteral("', '2', '001', '345', '' )")},
    {"Sweda legal file by COO without the fiscal memory", Sweda,
     [](int c, const QString &p) { return ArquivoMFD(c, "2", "1", "345", p + "/l.txt", false); },
     QStringLiteral("ECF_ReproduzirMemoriaFiscalMFD( '2', '0000001', '0000345', '")},
};

} // namespace

TEST_F(MemoriasTeste, EachDriverSendsTheRangesInItsLibrarysForm)
{
    const QString p = pasta.filePath(QStringLiteral("saida"));
    for (const CasoArgumentos &c : CasosArgumentos) {
        SCOPED_TRACE(c.nome);
        novaImpressora(c.modelo);
        if (HasFatalFailure())
            return;
        // The day gives the memory some content, yet the ranges asked for go further, up to
        // counter 25 after one reduction; what is compared is the wording of the call.
        diaComReducao(c.modelo);
        EXPECT_TRUE(c.operacao(c.modelo.codigo, p)) << logDe(c.modelo).toStdString();
        EXPECT_TRUE(logDe(c.modelo).contains(c.chamada)) << logDe(c.modelo).toStdString();
    }
    // the Sweda legal file without the fiscal memory still downloads it first, and names none
    EXPECT_TRUE(logDe(Sweda).contains(QStringLiteral("ECF_DownloadMF( '") + md->sPathTMPRelatorio + QStringLiteral("/MFISCAL.MF' )")))
        << logDe(Sweda).toStdString();
    // The last argument, after the output name, is where the fiscal memory would be named; it must
    // be empty even though the download took place.
    EXPECT_TRUE(logDe(Sweda).contains(QStringLiteral("/l.txt', '' )"))) << logDe(Sweda).toStdString();
}

// A Daruma without detail memory keeps the reduction counter in a register of its own (its last
// reduction's data give none): the rebuild of the registration file looks the stored Z data up
// by that counter, and finds nothing by another.
TEST_F(MemoriasTeste, TheDarumaRebuildLooksTheZDataUpByItsOwnCounterRegister)
{
    novaImpressora(Daruma);
    ASSERT_FALSE(HasFatalFailure());
    diaComReducao(Daruma);
    QString serie;
    ASSERT_TRUE(NumeroSerie(Daruma.codigo, serie, false));
    // Switched off after the day was made, so the sale and the reduction run as usual and just the
    // steps from here on see a printer without detail memory.
    md->dDadosECF.ECF_MFD = false;
    QString coo, at, opnf, crz, cro, data;
    ASSERT_TRUE(DadosUltimaReducaoZ(Daruma.codigo, coo, at, opnf, crz, cro, data));
    QString venda;
    // Rounded to one decimal before the comparison because 5.3 has no exact binary form: 5.2999999
    // x 10 rounds to 53, and 53 / 10 compares equal to 5.3.
    const bool regras53 = std::round(md->gr_VersSistPAF * 10) / 10 >= 5.3;
    // The gross sale is read by the function that suits the rules in force, so that the stored row
    // below carries the amount this printer reports under them.
    ASSERT_TRUE(regras53 ? VendaBrutaDiariaUltimaRZ(Daruma.codigo, venda) : VendaBruta(Daruma.codigo, venda, false));
    // The stored counter is 7, a number the test gives to the register itself. The amount loses
    // its separators and becomes hundredths, then is multiplied by 100 for four decimals: 10,00
    // gives 1000 and a raw value of 100000.
    executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_NUMSERIE, ARM_CRZ, ARM_CRO, ARM_VENDABRUTA, ARM_MANUAL) "
             "VALUES (1, 1, :S, 7, :CRO, :VB, 'N')",
             {{"S", serie.trimmed()}, {"CRO", cro.trimmed().toInt()},
              {"VB", Currency::fromRaw(venda.trimmed().remove(',').remove('.').toLongLong() * 100)}});
    struct Caso { const char *registro; bool recomposto; };
    // The register answers the stored 7 in the first case and nothing in the second. Printer, row
    // and amounts are the same in both, so the register alone decides the outcome.
    const Caso casos[] = {{"7", true}, {"", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.registro);
        ASSERT_EQ(controle("crz_registro", c.registro), 1);
        // The first case leaves a rebuilt file behind; without the removal the second one would
        // find it and the check for its absence would fail.
        QFile::remove(ArquivoECFIni());
        EXPECT_EQ(RecomporArquivoECF(Daruma.codigo, serie.trimmed(), false), c.recomposto) << logDe(Daruma).toStdString();
        // The answer and the disk must agree: a rebuild that found no Z data may not leave a
        // registration file.
        EXPECT_EQ(QFileInfo::exists(ArquivoECFIni()), c.recomposto);
    }
}
