/*
 * Checks the text logs by writing through TMDLogs and reading the files back from the terminal's
 * temporary folder. Some tests change the terminal's identity or folders between calls, and the
 * next line or file name must follow the change. Column layouts are compared against whole-line
 * patterns, since date and time vary while the widths must not. A failure to write is reported in
 * the general log, so that file also tells whether something went wrong.
 */
#include "logs_support.h"
#include "support/ScriptedPrompter.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString hoje(const char *formato) { return QDate::currentDate().toString(QString::fromLatin1(formato)); }

// The pattern must cover the whole line, so one padding space too many or too few fails the match.
bool casa(const QString &linha, const QString &padrao)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(padrao)).match(linha).hasMatch();
}

const QString DataHora = QStringLiteral(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");
const QString HoraMs = QStringLiteral(R"(\d\d:\d\d:\d\d\.\d{3})");

TEST(TextLogs, TerminalLogHasItsFileNameAndFixedColumns)
{
    TerminalDeTeste t;
    t.logs.GravarLogPDVTXT("TEF", "Transação aprovada");
    t.id.sIP = "10.200.300.400.500.6";           // longer than its column: cut
    // The name column holds 20 characters: the cut falls after "JOSÉ DA SILVA SAURO" and its
    // space, so two spaces stand before the message. The width counts characters, not UTF-8 bytes,
    // or the É would shift it.
    t.id.sUSU_NOME = "JOSÉ DA SILVA SAURO JÚNIOR"; // longer than its column: cut
    t.logs.GravarLogPDVTXT("TEF", "segunda");
    // The terminal number is part of the file name, so the next line goes to a PDV_12 file and the
    // TEF file of terminal 03 keeps two lines.
    t.id.iPDV_CODIGO = 12;
    t.logs.GravarLogPDVTXT("GERAÇÃO_NOTA", "x");

    const QString arquivo = t.id.sPathLogPDV + "Mendro_" + hoje("yyyy-MM-dd") + "_TEF_PDV_03.LOG";
    const QStringList l = TerminalDeTeste::linhas(arquivo);
    ASSERT_EQ(l.size(), 2) << arquivo.toStdString();
    EXPECT_TRUE(casa(l[0], DataHora + R"( 192\.168\.0\.10    03 MARIA                Transação aprovada)")) << l[0].toStdString();
    EXPECT_TRUE(casa(l[1], DataHora + R"( 10\.200\.300\.400\. 03 JOSÉ DA SILVA SAURO  segunda)")) << l[1].toStdString();
    EXPECT_TRUE(l[0].startsWith(hoje("dd/MM/yyyy") + " "));
    EXPECT_EQ(TerminalDeTeste::linhas(t.id.sPathLogPDV + "Mendro_" + hoje("yyyy-MM-dd") + "_GERAÇÃO_NOTA_PDV_12.LOG").size(), 1);
}

TEST(TextLogs, PrinterAndMiddlewareLogsHaveMillisecondsAndAPaddedFunctionName)
{
    TerminalDeTeste t;
    // The spaces around the printer name must not reach the file name: this line and the next one
    // are read back from the same file.
    t.logs.GravarLogECFTXT(" BEMATECH ", "Bematech_FI_AbreCupom", "Retorno: 1");
    // Five characters past the 40 of the function column. Shorter names are filled up to 40: the
    // 21 of Bematech_FI_AbreCupom take 19 spaces and the 10 of EnviarNFCe take 30, then one more
    // space separates the message.
    const QString longo(45, QChar('F'));
    t.logs.GravarLogECFTXT("BEMATECH", longo, "inteiro");
    t.logs.GravarLogQFXTXT("EnviarNFCe", "ok");

    const QStringList ecf = TerminalDeTeste::linhas(t.id.sPathLogPDV + "Mendro_" + hoje("yyyy-MM-dd") + "_ECF_BEMATECH_PDV_03.LOG");
    ASSERT_EQ(ecf.size(), 2);
    EXPECT_TRUE(casa(ecf[0], HoraMs + " Bematech_FI_AbreCupom" + QString(19, ' ') + " Retorno: 1")) << ecf[0].toStdString();
    EXPECT_TRUE(casa(ecf[1], HoraMs + " " + longo + " inteiro")) << "a longer name is written whole";

    const QStringList qfx = TerminalDeTeste::linhas(t.id.sPathLogPDV + "Mendro_" + hoje("yyyy-MM-dd") + "_QFX_PDV_03.LOG");
    ASSERT_EQ(qfx.size(), 1);
    EXPECT_TRUE(casa(qfx[0], HoraMs + " EnviarNFCe" + QString(30, ' ') + " ok")) << qfx[0].toStdString();
}

TEST(TextLogs, GeneralLogAndNamedLogs)
{
    TerminalDeTeste t;
    t.logs.GravarLogTXT("Falha ao mover o arquivo retorno.txt para o destino.");
    // An empty file name sends the line to the general log, yet in GravarLog's own layout, with a
    // dash after the date and "PDV:" in place of the address.
    t.logs.GravarLog("", "sem nome");
    // GravarLog's name column holds 15 characters, against 20 in GravarLogTXT, so this name ends
    // as "ADMINISTRADOR D".
    t.id.sUSU_NOME = "ADMINISTRADOR DO SISTEMA";
    t.logs.GravarLog(t.id.sPathLOG + "20260514_ECF.log", "Erro Balança: Balança Desligada");
    t.logs.GravarLog("ErroPulaNumeroNota.LOG", "Numero da NFE botão confirmar: 15");
    // The folder saida does not exist yet, so the first call has to create it; the lines are
    // written bare, without date or terminal.
    t.logs.GravarTXT(t.id.sPathDados + "saida/arquivo.txt", "linha 1");
    t.logs.GravarTXT(t.id.sPathDados + "saida/arquivo.txt", "linha 2");

    const QStringList g = t.geral();
    ASSERT_EQ(g.size(), 2);
    EXPECT_TRUE(casa(g[0], DataHora + R"( 192\.168\.0\.10    03 MARIA                Falha ao mover o arquivo retorno\.txt para o destino\.)"))
        << g[0].toStdString();
    EXPECT_TRUE(casa(g[1], R"(\d\d/\d\d/\d{4} - \d\d:\d\d:\d\d PDV: 03 MARIA           sem nome)")) << g[1].toStdString();

    const QStringList ecf = TerminalDeTeste::linhas(t.id.sPathLOG + "20260514_ECF.log");
    ASSERT_EQ(ecf.size(), 1);
    EXPECT_TRUE(casa(ecf[0], R"(\d\d/\d\d/\d{4} - \d\d:\d\d:\d\d PDV: 03 ADMINISTRADOR D Erro Balança: Balança Desligada)"))
        << ecf[0].toStdString();
    EXPECT_EQ(TerminalDeTeste::linhas(t.id.sPathLOG + "ErroPulaNumeroNota.LOG").size(), 1) << "a bare name goes to the log folder";
    EXPECT_EQ(TerminalDeTeste::linhas(t.id.sPathDados + "saida/arquivo.txt"), QStringList({"linha 1", "linha 2"}));
}

TEST(TextLogs, AFailureToWriteGoesToTheGeneralLogAndNeverToTheCaller)
{
    TerminalDeTeste t;
    ScriptedPrompter prompter;
    // A plain file where the terminal log folder should be: nothing can be created under it.
    QFile bloqueio(t.id.sPathDados + "bloqueio");
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // Only the terminal log folder is spoiled; sPathLOG still works, so the general log can take
    // the five error lines.
    t.id.sPathLogPDV = t.id.sPathDados + "bloqueio/LogPDV/";

    t.logs.GravarLogPDVTXT("TEF", "a");
    t.logs.GravarLogECFTXT("DARUMA", "f", "b");
    t.logs.GravarLogQFXTXT("f", "c");
    t.logs.GravarLog(t.id.sPathLogPDV + "x.log", "d");
    t.logs.GravarTXT(t.id.sPathLogPDV + "y.txt", "e");

    const QStringList g = t.geral();
    ASSERT_EQ(g.size(), 5);
    // Keep the order of the five calls above, since line i of the general log is matched with name
    // i.
    const char *funcoes[] = {"GravarLogPDVTXT", "GravarLogECFTXT", "GravarLogQFXTXT", "GravarLog", "GravarTXT"};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(g[i].contains(QString("Erro na função %1 do PDV. Mensagem original: ").arg(funcoes[i])))
            << g[i].toStdString();
    // A message shown to the operator would have been recorded here.
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST(TextLogs, FoldersDefaultUnderTheDataFolder)
{
    TerminalDeTeste t;
    // With both paths empty, the files must still land in Log/ and LogPDV/ under sPathDados.
    t.id.sPathLOG.clear();
    t.id.sPathLogPDV.clear();
    t.logs.GravarLogTXT("x");
    t.logs.GravarLogPDVTXT("CARTAO", "y");
    EXPECT_EQ(t.geral().size(), 1);
    EXPECT_TRUE(QFile::exists(t.id.sPathDados + "LogPDV/Mendro_" + hoje("yyyy-MM-dd") + "_CARTAO_PDV_03.LOG"));
}

// The printer log stays open between lines; a file moved away or removed meanwhile (the day's log
// archived, a folder cleared) must not swallow the next lines: they go to a new file under the name.
TEST(TextLogs, ALogMovedOrRemovedBetweenLinesIsStartedAgainUnderItsName)
{
    TerminalDeTeste t;
    const QString arquivo = t.id.sPathLogPDV + "Mendro_" + hoje("yyyy-MM-dd") + "_ECF_BEMATECH_PDV_03.LOG";
    t.logs.GravarLogECFTXT("BEMATECH", "f", "primeira");
    t.logs.GravarLogECFTXT("BEMATECH", "f", "segunda");
    // On POSIX systems an open handle follows the file through a rename, so a writer that did not
    // look at the name again would add the third line to the archived file.
    ASSERT_TRUE(QFile::rename(arquivo, arquivo + ".arquivado"));
    t.logs.GravarLogECFTXT("BEMATECH", "f", "terceira");
    const QStringList guardado = TerminalDeTeste::linhas(arquivo + ".arquivado");
    const QStringList novo = TerminalDeTeste::linhas(arquivo);
    ASSERT_EQ(guardado.size(), 2);
    EXPECT_TRUE(guardado[1].endsWith(" segunda"));
    ASSERT_EQ(novo.size(), 1);
    EXPECT_TRUE(novo[0].endsWith(" terceira")) << novo[0].toStdString();

    // Removes the folder as well as the file, so the next call has to create both.
    ASSERT_TRUE(QDir(t.id.sPathLogPDV).removeRecursively());
    t.logs.GravarLogECFTXT("BEMATECH", "f", "quarta");
    const QStringList recriado = TerminalDeTeste::linhas(arquivo);
    ASSERT_EQ(recriado.size(), 1);
    EXPECT_TRUE(recriado[0].endsWith(" quarta"));
    EXPECT_TRUE(t.geral().isEmpty()) << "nothing failed";
}

} // namespace
