// The loyalty back office on a real store database: the Dotz day files (byte for byte, their
// archive copy and their sending by FTP), the pending-dates resend, the cash opening's promotion
// check, the point redemption rules, the registered discounts and the discount rules screen's
// saves and refusals.
#include "FidelidadeTeste.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "backoffice/catalogue/ConfigPromocaoItem.h"
#include "backoffice/config/geral/ConfigDotz.h"
#include "backoffice/catalogue/ui/TfrmConfigPromocaoItem.h"
#include "core/ParteAtual.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "loyalty/CadDesconto.h"
#include "loyalty/ComunicacaoFidelidade.h"
#include "loyalty/ResgateProgFide.h"
#include "loyalty/Untdotz.h"
#include "loyalty/Untmensprodprominva.h"
#include "loyalty/Untregrasdesconto.h"
#include "loyalty/ui/TfrmCupomFidelidade.h"
#include "loyalty/ui/TfrmRegrasDesconto.h"
#include "loyalty/ui/TfrmResgProgFide.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "support/Modal.h"
#include "support/ServidorFTPTeste.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QApplication>
#include <QAbstractItemModel>
#include <QDateEdit>
#include <QDir>
#include <QTableView>
#include <QTabBar>
#include <stdexcept>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QFile>
#include <QImage>
#include <QPixmap>

namespace {

// A file that cannot be opened yields the marker text instead of an empty array. A comparison with
// expected bytes then fails with "<ausente>" on the actual side, which tells a missing file from
// one that was written empty.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Builds exact money and quantity values from literals, so that what a test compares is a Currency
// on both sides. Some tests below declare a local of the same name, which hides this helper inside
// their scope.
Currency c(double v) { return Currency::fromDouble(v); }

} // namespace

// Fixture for the back office tests: it points the loyalty folders into the test's own directory
// and offers builders for the rows that the routines read. The builders write to store 1, and
// those that write sales or items use the cash date Dia, 14/05/2026 in the expected files. A test
// that needs another store or another day writes its own SQL or passes the date.
class RetaguardaFidelidadeTeste : public FidelidadeTeste
{
protected:
    // The base set-up runs first, because the paths are built on its folder and assigned to its
    // md. Both paths end in a slash, which the tests rely on when they append a file name
    // directly. Neither folder is created here: one test checks that a refused generation leaves
    // the Temp folder absent.
    void SetUp() override
    {
        FidelidadeTeste::SetUp();
        md.sPathFidelidade = pasta.filePath(QStringLiteral("Fidelidade")) + QLatin1Char('/');
        md.sPathFidelidadeTemp = md.sPathFidelidade + QStringLiteral("Temp/");
    }
    // Registers one product as three rows: the product itself, its barcode and one price level.
    // The single level matters to the discount rules tests, where rows are counted per level: two
    // active products with one level each, over four sale types, make the 8 stored rules expected
    // there. An inactive product still gets an active level, so what leaves it out of a list is
    // PRO_ATIVO.
    void produto(int codigo, const QString &descricao, const QString &barra = {}, const QString &ativo = QStringLiteral("S"),
                 double preco = 10)
    {
        executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) "
                                "VALUES (1, :P, :D, 'UN', 1, :A)"),
                 {{"P", codigo}, {"D", descricao}, {"A", ativo}});
        // An omitted barcode is stored as NULL and not as an empty text. The Dotz item lines of
        // such a product carry an empty field between two bars, as in "11||1".
        executar(QStringLiteral("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CODBARRA) VALUES (1, :P, :B)"),
                 {{"P", codigo}, {"B", barra.isEmpty() ? SqlValue() : SqlValue(barra)}});
        // The price goes to level 1. Tests that give no price rely on the default of 10, for
        // instance the prize panel that shows "R$ 10,00".
        executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
                                "VALUES (1, :P, 1, 'UN', :V, 'S')"),
                 {{"P", codigo}, {"V", c(preco)}});
    }
    // A cash day that is already closed (CAI_ABERTO 'N') and by default not yet exported, which is
    // the state that the generation of pending days looks for. The tests read CAI_DOTZEXPORTADO
    // back to see the day turn to 'S'.
    void diaFechado(const QDate &dia, const QString &exportado = QStringLiteral("N"))
    {
        executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO, CAI_DOTZEXPORTADO) VALUES (1, :D, 'N', :E)"),
                 {{"D", dia}, {"E", exportado}});
    }
    // The three settings that the Dotz generation needs. The codes show up in two forms: 123 and
    // 45 as they are in the lines of a file, and padded to nine digits in its name, 000000123 and
    // 000000045. The refusal test sets them one by one to meet each check separately.
    void ligarDotz()
    {
        definirConfig(QStringLiteral("CFG_FIDELIDADETIPO"), QStringLiteral("1"));
        definirConfig(QStringLiteral("CFG_DOTZPARCEIRO"), QStringLiteral("123"));
        definirConfig(QStringLiteral("CFG_DOTZLOJA"), QStringLiteral("45"));
    }
    // A finished sale of the day with the Dotz card given (enciphered as the sale keeps it).
    void vendaDotz(int controle, const QString &coo, double total, const SqlValue &cartao)
    {
        // The card is passed as an SqlValue so that a caller can store NULL, which stands for a
        // sale without a card. The caller enciphers the number itself, because this builder writes
        // it as received.
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_VLRTOTAL, VEN_COO, PDV_CODIGO, "
                                "CAI_ABERTURA, VEN_DOTZID) VALUES (1, :D, :V, 'F', :T, :COO, 1, 1, :CARTAO)"),
                 {{"D", Dia}, {"V", controle}, {"T", c(total)}, {"COO", coo}, {"CARTAO", cartao}});
    }
    // Adds one item to a sale of Dia. The time is 12:30:15 plus the item number in seconds, so
    // item 1 is at 12:30:16, the time expected in the sale lines of the day file. The manual
    // discount is fixed at 0 and only the automatic one can be given, so a total lower than
    // quantity times price comes from descAuto.
    void item(int controle, int n, int produto, double qtde, double unit, double descAuto = 0, const QString &cancelado = QStringLiteral("N"))
    {
        executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, "
                                "VIT_VLRDESCTO, VIT_VLRDESCTOAUTO, VIT_CANCELADO, VIT_HORA) VALUES (1, :D, :V, :N, :P, :Q, :U, 0, :A, :C, :H)"),
                 {{"D", Dia}, {"V", controle}, {"N", n}, {"P", produto}, {"Q", c(qtde)}, {"U", c(unit)}, {"A", c(descAuto)},
                  {"C", cancelado}, {"H", QTime(12, 30, 15).addSecs(n)}});
    }
    // Enciphers a text with the program's basic key. The tests use it for the card of a sale and
    // for the transfer settings stored as plain rows, which the routines under test must decipher
    // with the same key.
    static QString cifrado(const QString &t) { return Untfuncoes::Criptografar(t, U_cipher::chaveBasica()); }
};

TEST(Dotz, PointsFollowTheRuleOfTheCashDate)
{
    // The date is the cash date of the sale and not today's date, so the older rule stays testable
    // whatever day the test runs on.
    struct Caso { double valor; QDate data; const char *regra; qint64 pontos; };
    const Caso casos[] = {
        {25.00, {2015, 10, 1}, "26", 50}, {24.99, {2015, 10, 1}, "25", 24},
        {20.00, {2015, 9, 30}, "4", 40},  {19.99, {2015, 9, 30}, "2", 19},
    };
    for (const Caso &k : casos) {
        const Untdotz::PontosDotz p = Untdotz::CalcularDotz(c(k.valor), k.data);
        EXPECT_EQ(p.regra, QString::fromLatin1(k.regra)) << k.valor;
        EXPECT_EQ(p.pontos, k.pontos) << k.valor;
    }
    // Only a number of exactly 16 digits is grouped in fours. With 15 digits the text comes back
    // untouched, which is why a short card such as 98765 appears without hyphens in the day file.
    EXPECT_EQ(Untdotz::FormatarCartao(QStringLiteral("1234567890123456")), QStringLiteral("1234-5678-9012-3456"));
    EXPECT_EQ(Untdotz::FormatarCartao(QStringLiteral("123456789012345")), QStringLiteral("123456789012345"));
    // The name is the date as year, month and day, the partner and the store in nine digits each,
    // the record type and a fixed ending. Type 500 names the file of sales and 510 the file of
    // items.
    EXPECT_EQ(Untdotz::GerarNomeArquivoDotz({2026, 5, 14}, 123, 45, QStringLiteral("510")),
              QStringLiteral("20260514_000000123_000000045_510_1.TXT"));
}

// Follows one closed day from the sales tables to both files. Three sales are stored, of which
// only 5 and 7 carry a card and reach the files. The rows hold blanks, punctuation, a discount, a
// fraction and a cancelled item on purpose, so that each conversion shows in the expected bytes.
TEST_F(RetaguardaFidelidadeTeste, DotzDayFilesAreWrittenByteForByteWithTheirEncipheredArchiveCopy)
{
    ligarDotz();
    diaFechado(Dia);
    // The CPF is stored with punctuation and expected as 12345678909 near the end of each sale
    // line. The FTP test registers no such employee, and there the same field holds 7.
    executar(QStringLiteral("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_CPF) VALUES (1, 7, 'OPERADOR', '123.456.789-09')"));
    // The blanks around the barcode are part of the test: the item line must carry the code
    // without them.
    produto(10, QStringLiteral("PAO DE QUEIJO"), QStringLiteral(" 7891234567895 "));
    produto(11, QStringLiteral("SUCO"));
    // The document number is stored with blanks around it too, and the 16-digit card must come out
    // grouped. With 30.50 the sale passes the limit of 25, so its points are doubled: 61 under
    // rule 26.
    vendaDotz(5, QStringLiteral(" 0012345 "), 30.50, cifrado(QStringLiteral("1234567890123456")));
    item(5, 1, 10, 2, 10.00, 0.50);
    // A fractional quantity: the line shows it as 1, but the total stays 0.5 x 21.00 = 10.50.
    item(5, 2, 11, 0.5, 21.00);
    item(5, 3, 10, 1, 10.00, 0, QStringLiteral("S")); // cancelled: not written
    vendaDotz(6, QStringLiteral("0012346"), 12.00, SqlValue()); // no card: not a participant
    // This card is kept with blanks inside the enciphered text, so they can be removed only after
    // deciphering. It has five digits and is therefore written as 98765 without grouping.
    vendaDotz(7, QStringLiteral("0012347"), 22.00, cifrado(QStringLiteral("  98765  ")));
    item(7, 1, 11, 1, 22.00);

    // The answer is queued before the call, because the message is raised while GerarArquivoDotz
    // runs.
    prompter.esperarMensagem(QStringLiteral("Arquivo gerado com sucesso."));
    ASSERT_EQ(Untdotz::GerarArquivoDotz(md, 1, {Dia}, true), Untdotz::Geracao::Gravado);

    const QString vendas = QStringLiteral("20260514_000000123_000000045_500_1.TXT");
    const QString itens = QStringLiteral("20260514_000000123_000000045_510_1.TXT");
    // One line per sale with a card, in the order of the control numbers, each ended by CR and LF.
    // Sale 7, of 22.00, stays below 25: rule 25 and 22 points, against rule 26 and 61 points for
    // sale 5. The dates use hyphens and the amounts a decimal point, whatever the locale of the
    // screens.
    const QByteArray esperadoVendas = "500|123|45|26|COO:0012345CI:5|1234-5678-9012-3456||30.50|2026-05-14|12:30:16|1|12345678909|61\r\n"
                                      "500|123|45|25|COO:0012347CI:7|98765||22.00|2026-05-14|12:30:16|1|12345678909|22\r\n";
    // The total of the first item is 2 x 10.00 less the automatic discount of 0.50, so 19.50
    // beside a unit price of 10.00. The item lines carry six characters of the document number
    // where the sale lines carry seven: both sales read 001234 here, and the number after CI tells
    // them apart.
    const QByteArray esperadoItens = "510|123|45|COO:001234CI:5|10|7891234567895|2|10.00|19.50|0|0\r\n"
                                     "510|123|45|COO:001234CI:5|11||1|21.00|10.50|0|0\r\n"
                                     "510|123|45|COO:001234CI:7|11||1|22.00|22.00|0|0\r\n";
    // The Temp folder holds the readable files that wait for the sending, and the folder above it
    // holds the enciphered archive under the same names.
    EXPECT_EQ(lerArquivo(md.sPathFidelidadeTemp + vendas), esperadoVendas);
    EXPECT_EQ(lerArquivo(md.sPathFidelidadeTemp + itens), esperadoItens);

    // The archive: each line enciphered, then the MD5 of the enciphered lines.
    const QStringList arquivo = QString::fromLatin1(lerArquivo(md.sPathFidelidade + vendas)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Two enciphered sale lines and the hash line. The split drops the empty part after the last
    // line break, so a trailing CR and LF does not count.
    ASSERT_EQ(arquivo.size(), 3);
    // Each line is enciphered on its own, without its line break. The breaks are therefore added
    // back here before the comparison with the readable file.
    EXPECT_EQ(Untfuncoes::Descriptografar(arquivo[0], U_cipher::chaveBasica()) + QStringLiteral("\r\n")
                  + Untfuncoes::Descriptografar(arquivo[1], U_cipher::chaveBasica()) + QStringLiteral("\r\n"),
              QString::fromLatin1(esperadoVendas));
    // The hash covers the enciphered lines joined by CR and LF, with no break after the last one.
    // Hashing the readable text or adding a final break would give another value.
    EXPECT_EQ(arquivo[2], U_cipher::MD5Hash(arquivo.mid(0, 2).join(QStringLiteral("\r\n"))));
}

// Two different outcomes without files: missing codes are an error told to the user, while a day
// without cards is a normal result that still changes the day's mark.
TEST_F(RetaguardaFidelidadeTeste, DotzRefusesWithoutPartnerCodesAndADayWithoutCardsHasNothingToSend)
{
    // Only the loyalty type is set, so the first check to fail is the partner code. Once that code
    // is stored, the same call gets as far as the store code, which shows the order of the checks.
    definirConfig(QStringLiteral("CFG_FIDELIDADETIPO"), QStringLiteral("1"));
    prompter.esperarMensagem(QStringLiteral("Código do parceiro Dotz não definido. A geração de arquivo não será realizada."));
    EXPECT_EQ(Untdotz::GerarArquivoDotz(md, 1, {Dia}, true), Untdotz::Geracao::Erro);
    definirConfig(QStringLiteral("CFG_DOTZPARCEIRO"), QStringLiteral("123"));
    prompter.esperarMensagem(QStringLiteral("Código da loja Dotz não definido. A geração de arquivo não será realizada."));
    EXPECT_EQ(Untdotz::GerarArquivoDotz(md, 1, {Dia}, true), Untdotz::Geracao::Erro);
    // The refusals come before any output: not even the folder is created.
    EXPECT_FALSE(QDir(md.sPathFidelidadeTemp).exists());

    // The day close: a day whose sales carry no card is marked sent and writes nothing.
    ligarDotz();
    // From here all codes are set and the day is closed and pending, with one sale that has no
    // card.
    diaFechado(Dia);
    vendaDotz(6, QStringLiteral("0012346"), 12.00, SqlValue());
    // The result is false because nothing was sent, not because something failed. The day must
    // still end with 'S', or it would stay pending although it has nothing to export.
    EXPECT_FALSE(Untdotz::GerarArqFidelidadeDataNaoExportada(md, 1, true));
    EXPECT_EQ(ler(QStringLiteral("SELECT CAI_DOTZEXPORTADO FROM CAIXASITUACAO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D"), {{"D", Dia}}).asString(),
              QStringLiteral("S"));
}

// Runs the whole path against a local FTP server: the pending day is found, both files are
// generated, sent and archived, and the day is marked. The steps shown in the sending window are
// checked for their order as well as their text.
TEST_F(RetaguardaFidelidadeTeste, DotzFilesAreSentByFtpAndTheDayMarkedSent)
{
    ServidorFTPTeste ftp;
    ASSERT_TRUE(ftp.pronto);
    // The files are looked for under "Entrada" on the server, so the folder is made ready before
    // the transfer starts.
    ASSERT_TRUE(QDir(ftp.pasta.path()).mkpath(QStringLiteral("Entrada")));
    ligarDotz();
    diaFechado(Dia);
    // Address, user, password and even the passive flag are stored enciphered, while the port is a
    // plain number. The port comes from the running test server and is not fixed.
    executar(QStringLiteral("INSERT INTO CONFIGDOTZ (DTZ_FTPENDERECO, DTZ_FTPPORTA, DTZ_FTPUSUARIO, DTZ_FTPSENHA, DTZ_FTPPASSIVO) "
                            "VALUES (:H, :P, :U, :S, :PA)"),
             {{"H", cifrado(QStringLiteral("127.0.0.1"))}, {"P", int(ftp.porta)}, {"U", cifrado(QString::fromLatin1(ServidorFTPTeste::Usuario))},
              {"S", cifrado(QString::fromLatin1(ServidorFTPTeste::Senha))}, {"PA", cifrado(QStringLiteral("S"))}});
    produto(11, QStringLiteral("SUCO"));
    vendaDotz(7, QStringLiteral("0012347"), 22.00, cifrado(QStringLiteral("98765")));
    item(7, 1, 11, 1, 22.00);

    // The pending day is generated with its message; the sending's window tells each step.
    prompter.esperarMensagem(QStringLiteral("Arquivo gerado com sucesso."));
    // The step messages are only permitted here, because the exact list and order are compared
    // further down. The carriage return inside the text breaks the line in the window, so it is
    // part of the comparison.
    for (const char *t : {"Conectando com o servidor de destino dos dados...", "Enviando o arquivo\r20260514_000000123_000000045_500_1.txt",
                          "Enviando o arquivo\r20260514_000000123_000000045_510_1.txt", "Processo finalizado.", "Desconectando..."})
        prompter.permitirMensagem(QString::fromUtf8(t));
    prompter.esperarMensagem(QStringLiteral("Arquivo DOTZ enviado com sucesso."));
    EXPECT_TRUE(Untdotz::GerarArqFidelidadeDataNaoExportada(md, 1, true));
    // Keeps only the messages titled as the sending window. The two success messages are expected
    // separately and would otherwise mix into the list of steps.
    QStringList janela;
    for (const auto &msg : prompter.mensagens)
        if (msg.titulo == QLatin1String("DOTZ - Envio de Dados"))
            janela << msg.texto;
    EXPECT_EQ(janela, (QStringList{QStringLiteral("Conectando com o servidor de destino dos dados..."),
                                   QStringLiteral("Enviando o arquivo\r20260514_000000123_000000045_500_1.txt"),
                                   QStringLiteral("Enviando o arquivo\r20260514_000000123_000000045_510_1.txt"),
                                   QStringLiteral("Processo finalizado."), QStringLiteral("Desconectando...")}));
    const QString base = QStringLiteral("Entrada/20260514_000000123_000000045_");
    // The partner's names on its server, in lower case; the copies kept here as written.
    EXPECT_EQ(lerArquivo(ftp.arquivo(base + QStringLiteral("500_1.txt"))),
              QByteArray("500|123|45|25|COO:0012347CI:7|98765||22.00|2026-05-14|12:30:16|1|7|22\r\n"));
    EXPECT_TRUE(QFile::exists(ftp.arquivo(base + QStringLiteral("510_1.txt"))));
    // This check needs a file system that tells upper from lower case. On one that does not, both
    // names would find the same file and the expectation would fail.
    EXPECT_FALSE(QFile::exists(ftp.arquivo(base + QStringLiteral("510_1.TXT"))));
    EXPECT_EQ(ler(QStringLiteral("SELECT CAI_DOTZEXPORTADO FROM CAIXASITUACAO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D"), {{"D", Dia}}).asString(),
              QStringLiteral("S"));
    // The items' plain copy leaves the waiting folder; the archive keeps both.
    EXPECT_FALSE(QFile::exists(md.sPathFidelidadeTemp + QStringLiteral("20260514_000000123_000000045_510_1.TXT")));
    EXPECT_TRUE(QFile::exists(md.sPathFidelidade + QStringLiteral("20260514_000000123_000000045_510_1.TXT")));
}

// The sender reads the settings the back office's transfer dialog saves (under the secrets' key),
// and a row kept in the program's text cipher before reads the same in the dialog.
TEST_F(RetaguardaFidelidadeTeste, TheTransferSettingsSavedByTheDialogReachTheSender)
{
    ServidorFTPTeste ftp;
    ASSERT_TRUE(ftp.pronto);
    ASSERT_TRUE(QDir(ftp.pasta.path()).mkpath(QStringLiteral("Entrada")));
    ligarDotz();
    diaFechado(Dia);
    // Hides the money helper of the same name for the rest of this test, so no amount can be built
    // with it below; the builders that use it are not affected.
    ConfigGeral::ConfigDotz c;
    c.endereco = QStringLiteral("127.0.0.1");
    c.porta = QString::number(ftp.porta);
    c.usuario = QString::fromLatin1(ServidorFTPTeste::Usuario);
    c.senha = QString::fromLatin1(ServidorFTPTeste::Senha);
    c.passivo = true;
    // Saving goes through the dialog's own routine and not through SQL, so the sender below has to
    // read the row exactly as the dialog writes it.
    ASSERT_TRUE(ConfigGeral::GravarConfigDotz(c));
    EXPECT_NE(ler(QStringLiteral("SELECT DTZ_FTPSENHA FROM CONFIGDOTZ")).asString(), c.senha); // never in clear
    produto(11, QStringLiteral("SUCO"));
    vendaDotz(7, QStringLiteral("0012347"), 22.00, cifrado(QStringLiteral("98765")));
    item(7, 1, 11, 1, 22.00);
    // the pending day generated with its message, the sending's window with its steps
    prompter.esperarMensagem(QStringLiteral("Arquivo gerado com sucesso."));
    for (const char *t : {"Conectando com o servidor de destino dos dados...", "Enviando o arquivo\r20260514_000000123_000000045_500_1.txt",
                          "Enviando o arquivo\r20260514_000000123_000000045_510_1.txt", "Processo finalizado.", "Desconectando..."})
        prompter.permitirMensagem(QString::fromUtf8(t));
    prompter.esperarMensagem(QStringLiteral("Arquivo DOTZ enviado com sucesso."));
    // A true result needs every setting to be read back correctly: a wrong address, port, user or
    // password would stop the transfer before the file reached the server.
    EXPECT_TRUE(Untdotz::GerarArqFidelidadeDataNaoExportada(md, 1, true));
    EXPECT_TRUE(QFile::exists(ftp.arquivo(QStringLiteral("Entrada/20260514_000000123_000000045_500_1.txt"))));

    // A row in the text cipher shows deciphered in the dialog.
    executar(QStringLiteral("UPDATE CONFIGDOTZ SET DTZ_FTPENDERECO = :H, DTZ_FTPUSUARIO = :U, DTZ_FTPSENHA = :S, DTZ_FTPPASSIVO = :PA"),
             {{"H", cifrado(QStringLiteral("ftp.dotz.local"))}, {"U", cifrado(QStringLiteral("loja"))},
              {"S", cifrado(QStringLiteral("s3nha"))}, {"PA", cifrado(QStringLiteral("N"))}});
    // The update above has no WHERE clause and changes the one row saved earlier, so the load must
    // find the new values. The port was not touched, and the passive flag turns from true to
    // false, which shows that it is read from the row.
    ConfigGeral::ConfigDotz lido;
    ASSERT_TRUE(ConfigGeral::CarregarConfigDotz(lido));
    EXPECT_EQ(lido.endereco, QStringLiteral("ftp.dotz.local"));
    EXPECT_EQ(lido.usuario, QStringLiteral("loja"));
    EXPECT_EQ(lido.senha, QStringLiteral("s3nha"));
    EXPECT_FALSE(lido.passivo);
}

// Covers the resend in its three steps: which dates are offered, how a list line is written and
// read back, and what happens when the user declines or accepts the sending.
TEST_F(RetaguardaFidelidadeTeste, APendingDateIsResentAndOnlyDatesOfFinishedSalesAreListed)
{
    ligarQuirm();
    const QDate ontem = Dia.addDays(-1);
    // Both sales hold items that match their totals, 2 x 12.75 = 25.50 and 1 x 10. The next
    // statement puts the second one back to 'A', so its pending request belongs to a sale that is
    // not finished.
    venda(5, 25.5, Documento, {{10, 2, 12.75}}, ontem);
    venda(6, 10, Documento, {{10, 1, 10}}, Dia);
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'A' WHERE VEN_CONTROLE = 6"));
    for (const auto &[data, controle] : {std::pair{ontem, 5}, std::pair{Dia, 6}})
        executar(QStringLiteral("INSERT INTO FIDELIDADEREQUISICAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, FID_CODIGO, FID_TIPO, FID_RETORNO) "
                                "VALUES (1, :D, :V, 1, 'QUIRM', 'Está sem conexão.')"),
                 {{"D", data}, {"V", controle}});
    QList<QDate> datas;
    ASSERT_TRUE(ComunicacaoFidelidade::DatasPendentes(md, 1, ontem.addDays(-3), Dia, datas));
    EXPECT_EQ(datas, QList<QDate>{ontem}); // the open sale's date is not offered
    // The three blanks follow the date even when there is no mark, so that a mark can be appended
    // at a fixed place and DataDaLinha can read the date from either form.
    EXPECT_EQ(ComunicacaoFidelidade::LinhaData(ontem), QStringLiteral("13/05/2026   "));
    // The Dotz day list: the exported mark right after the date's three blanks.
    EXPECT_EQ(ComunicacaoFidelidade::LinhaData(ontem, QStringLiteral("SIM")), QStringLiteral("13/05/2026   SIM"));
    EXPECT_EQ(ComunicacaoFidelidade::DataDaLinha(QStringLiteral("13/05/2026   NÃO")), ontem);
    EXPECT_EQ(ComunicacaoFidelidade::DataDaLinha(QStringLiteral("13/05/2026   ")), ontem);

    // Refusals before anything is sent.
    struct Caso { int linhas; int marcadas; const char *mensagem; };
    // The checks run in this order: an empty list, nothing ticked, too many ticked. The text for
    // the empty list comes from the caller, since more than one screen uses the check. With 32
    // dates the limit of 31 is passed by one.
    const Caso casos[] = {{0, 0, "Lista de data vazia."}, {3, 0, "Selecione pelo menos uma data."},
                          {40, 32, "É possível exportar no máximo 31 datas por vez."}};
    for (const Caso &k : casos) {
        prompter.esperarMensagem(QString::fromUtf8(k.mensagem));
        EXPECT_FALSE(ComunicacaoFidelidade::ValidarSelecao(k.linhas, k.marcadas, QStringLiteral("Lista de data vazia.")));
    }
    // 31 ticked dates are still accepted, so the limit is inclusive.
    EXPECT_TRUE(ComunicacaoFidelidade::ValidarSelecao(31, 31, QStringLiteral("Lista de data vazia.")));

    // Declining returns false and leaves the request stored, so the same dates can be sent again
    // later. The second call, now accepted, uses the same list and removes the request.
    prompter.responder(false, QStringLiteral("Confirma o envio dos dados para o programa de fidelidade Zunt?"));
    EXPECT_FALSE(ComunicacaoFidelidade::EnviarPendentes(md, datas));
    EXPECT_EQ(pendentes(5, ontem), 1);
    prompter.responder(true, QStringLiteral("Confirma o envio dos dados para o programa de fidelidade Zunt?"));
    EXPECT_TRUE(ComunicacaoFidelidade::EnviarPendentes(md, datas));
    EXPECT_EQ(pendentes(5, ontem), 0);
    EXPECT_EQ(pendentes(6, Dia), 1); // not a date asked
    // One accumulation in total: the declined attempt sent nothing, and the open sale was not sent
    // along with the date asked for.
    EXPECT_EQ(servico.acumulos().size(), 1);
}

// Four options cover the cases: a product unknown to the store, an inactive product, an active
// product and an option of a promotion that is switched off. Only the first two belong in the
// list, and only while the promotion is near or running.
TEST_F(RetaguardaFidelidadeTeste, CashOpeningListsTheOptionsOfCurrentPromotionsWhoseProductTheStoreLacks)
{
    produto(20, QStringLiteral("ATIVO"));
    produto(21, QStringLiteral("INATIVO"), {}, QStringLiteral("N"));
    executar(QStringLiteral("INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_ATIVO, PRM_DTINI, PRM_DTVAL) VALUES "
                            "(1, 1, 'PROMOCAO DE INVERNO DO CLUBE', 'S', '2026-06-10', '2026-06-20')"));
    executar(QStringLiteral("INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_ATIVO, PRM_DTINI, PRM_DTVAL) VALUES "
                            "(1, 2, 'DESLIGADA', 'N', '2026-06-10', '2026-06-20')"));
    // An option names its product either by a registered code or, when the store lacks it, by the
    // code in POP_CODPRODUTONCAD. The callers leave one of the two NULL, which decides between the
    // texts "não cadastrado" and "inativo".
    const auto opcao = [&](int controle, int promocao, const QString &descricao, const SqlValue &produto, const SqlValue &naoCadastrado) {
        executar(QStringLiteral("INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, POP_DESCRICAO, PRO_CODIGO, "
                                "POP_CODPRODUTONCAD) VALUES (1, :C, :P, :D, :PRO, :N)"),
                 {{"C", controle}, {"P", promocao}, {"D", descricao}, {"PRO", produto}, {"N", naoCadastrado}});
    };
    opcao(1, 1, QStringLiteral("COMBO QUEIJO E PRESUNTO"), SqlValue(), 999);
    opcao(2, 1, QStringLiteral("SUCO"), 21, SqlValue());
    opcao(3, 1, QStringLiteral("CAFE"), 20, SqlValue());
    opcao(4, 2, QStringLiteral("DESLIGADA"), SqlValue(), 998);

    struct Caso { QDate data; int linhas; };
    // The promotion runs from 10 to 20 June. The list starts four days before, on the 6th, and
    // ends with the last day, the 20th, still included. A date with findings gives four lines, the
    // heading, the rule of dashes and two options; a date without findings gives none, not even
    // the heading.
    const Caso casos[] = {{{2026, 6, 5}, 0}, {{2026, 6, 6}, 4}, {{2026, 6, 20}, 4}, {{2026, 6, 21}, 0}};
    for (const Caso &k : casos) {
        QStringList linhas;
        ASSERT_TRUE(PromocaoOpcao::VeriProdOpcaProm(md, k.data, linhas));
        EXPECT_EQ(linhas.size(), k.linhas) << k.data.toString().toStdString();
    }
    QStringList linhas;
    ASSERT_TRUE(PromocaoOpcao::VeriProdOpcaProm(md, {2026, 6, 12}, linhas));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], QStringLiteral(" Produto Situação                Opção de Promoção  Promoção            Início     Término"));
    EXPECT_EQ(linhas[1], QString(93, QLatin1Char('-')));
    // Fixed columns, 93 characters in all: the code is right-aligned in 8, the option is cut to 17
    // characters and the promotion to 18. "COMBO QUEIJO E PRESUNTO" therefore ends at "PR", and
    // "PROMOCAO DE INVERNO DO CLUBE" at "INVERN".
    EXPECT_EQ(linhas[2], QStringLiteral("     999 Produto não cadastrado  COMBO QUEIJO E PR  PROMOCAO DE INVERN  10/06/2026 20/06/2026"));
    EXPECT_EQ(linhas[3], QStringLiteral("      21 Produto inativo         SUCO               PROMOCAO DE INVERN  10/06/2026 20/06/2026"));
    // The data line has the same width as the dashes, which holds only if the long names were cut
    // and the short ones padded.
    EXPECT_EQ(linhas[2].size(), 93);
}

// Walks through one redemption with a balance of 150 points and a minimum of 100. The prizes cost
// 100 and 25 points, so one of each, or one and two, reach the limits exactly and the refusals can
// be met one after the other.
TEST_F(RetaguardaFidelidadeTeste, RedemptionKeepsThePointsWithinTheBalanceAndTheMinimum)
{
    executar(QStringLiteral("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO) VALUES (1, 1, 'S')"));
    for (int p : {1, 2}) {
        produto(p, p == 1 ? QStringLiteral("CAFE EXPRESSO") : QStringLiteral("PAO DE QUEIJO"));
        executar(QStringLiteral("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE) VALUES (1, 1, :P, 1)"),
                 {{"P", p}});
    }
    produto(3, QStringLiteral("FORA DO TOUCH")); // offered by the service but in no touch group
    // The answer of the loyalty service, built by hand: balance, minimum and prizes with their
    // points. Product 3 costs a single point and would be affordable, so only the missing touch
    // group can keep it out.
    THRetoConsCli consulta;
    consulta.ub_CliFideProg = true;
    consulta.ur_PontAtual = 150;
    consulta.ur_PontMini = 100;
    consulta.us_Cli = QStringLiteral("Cliente Demo");
    consulta.AddProd(1, QStringLiteral("Cafe expresso"), 0, 0, 100, QStringLiteral("0"));
    consulta.AddProd(2, QStringLiteral("Pao de queijo"), 0, 0, 25, QStringLiteral("0"));
    consulta.AddProd(3, QStringLiteral("Fora"), 0, 0, 1, QStringLiteral("0"));
    ResgateProgFide r(consulta);
    ASSERT_TRUE(r.CarregarPremios(md));
    ASSERT_EQ(r.premios().size(), 2u);
    // The description is the one of the store's registry in capitals, not the text "Cafe expresso"
    // sent by the service. The points do come from the service.
    EXPECT_EQ(r.premios()[0].Descricao, QStringLiteral("CAFE EXPRESSO"));
    EXPECT_EQ(r.premios()[0].PONTUACAO, 100);

    // Below the minimum the confirmation is refused.
    ASSERT_TRUE(r.Escolher(1));
    THPadrao sele;
    prompter.esperarMensagem(QStringLiteral("Para conseguir realizar o resgate de algum produto, deve atingir ao menos o mínimo de "
                                            "pontuação.\r\n Favor verificar."));
    EXPECT_FALSE(r.Confirmar(sele));
    // The quantity for the next pick does not go below 1, so the minus button has no effect here.
    // Mais then raises it to 2 for the refused pick.
    r.Menos();
    EXPECT_EQ(r.iQtde, 1);
    // 25 + 2 x 100 would pass the 150 available: refused, nothing changes.
    r.Mais();
    prompter.esperarMensagem(QStringLiteral("A pontuação total selecionada para o resgate é de 225 pontos, não podendo ser maior que o "
                                            "total disponível que é de 150 pontos. Favor verificar."));
    // The refusal counts the points already picked, 25 + 2 x 100 = 225, and the message shows that
    // sum. The points used stay at 25 afterwards, so a refused pick leaves no trace in the list.
    EXPECT_FALSE(r.Escolher(0));
    EXPECT_EQ(r.consumidos(), 25);
    // Back to single units, so that the next two picks cost 100 and 25. Together with the first 25
    // they make 150: the balance may be used up completely.
    r.iQtde = 1;
    ASSERT_TRUE(r.Escolher(0));
    ASSERT_TRUE(r.Escolher(1)); // exactly the balance
    EXPECT_EQ(r.restantes(), 0);
    // The second pick, since the list counts from zero. Its line holds the quantity, the unit, the
    // points, the code in six digits and the description.
    EXPECT_EQ(r.escolhidos()[1].Linha1, QStringLiteral("1  UN 100 000001 CAFE EXPRESSO"));
    ASSERT_TRUE(r.Confirmar(sele));
    // Three entries for three picks: the bread picked twice is not merged into one entry of
    // quantity 2. RetoProd counts from zero in the order of the picks, so entry 1 is the coffee.
    ASSERT_EQ(sele.TotalProd(), 3);
    EXPECT_EQ(sele.RetoProd(1)->ui_Prod, 1);
    // The quantity is handed over in thousandths: 1 unit is 1000.
    EXPECT_EQ(sele.RetoProd(1)->ui_Quant, 1000);
    r.ExcluirItens();
    EXPECT_EQ(r.consumidos(), 0);
}

// With the sale screens' picture layout each prize panel shows its product's picture (the
// folder's "NoImageP.jpg" for a picture that is missing, which the log names), its points and its
// price; the arrows walk the prizes.
TEST_F(RetaguardaFidelidadeTeste, ThePrizePanelsShowThePicturesAndTheArrowsWalkThem)
{
    executar(QStringLiteral("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO) VALUES (1, 1, 'S')"));
    for (int p : {1, 2}) {
        produto(p, p == 1 ? QStringLiteral("CAFE EXPRESSO") : QStringLiteral("PAO DE QUEIJO"));
        executar(QStringLiteral("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE) VALUES (1, 1, :P, 1)"),
                 {{"P", p}});
    }
    // The product names a picture that is not put into the folder, so the panel has to fall back
    // on the replacement picture saved below.
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_IMAGEMVENDA = 'CAFE.jpg' WHERE PRO_CODIGO = 1"));
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_LayoutVendaImgProd', 'S') "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    // The setting was written straight into the table, so the configuration has to be read again
    // before the screen can follow the picture layout.
    ASSERT_TRUE(md.CarregarConfigGeral());
    md.sPathImagem = pasta.filePath(QStringLiteral("Imagens")) + QLatin1Char('/');
    md.sMOE_SIMBOLO = QStringLiteral("R$");
    ASSERT_TRUE(QDir().mkpath(md.sPathImagem));
    QImage vazia(20, 20, QImage::Format_RGB32);
    vazia.fill(Qt::red);
    // The format given to save decides what is written, so the file holds PNG data whatever its
    // extension says. The test only needs a picture that loads.
    ASSERT_TRUE(vazia.save(md.sPathImagem + QStringLiteral("NoImageP.jpg"), "PNG"));
    THRetoConsCli consulta;
    consulta.ub_CliFideProg = true;
    consulta.ur_PontAtual = 150;
    consulta.ur_PontMini = 100;
    consulta.AddProd(1, QStringLiteral("Cafe expresso"), 0, 0, 100, QStringLiteral("0"));
    consulta.AddProd(2, QStringLiteral("Pao de queijo"), 0, 0, 25, QStringLiteral("0"));
    ResgateProgFide r(consulta);
    ASSERT_TRUE(r.CarregarPremios(md));
    QString texto, focoDepois;
    bool foto = false, telaCheia = false;
    // The callback runs when the window of that name opens, while ExibirForm below is still
    // waiting for it to close. It has to be registered first and has to end the window itself;
    // what it sees is kept in the captured variables and checked after the call returns.
    aoAbrirModal(QStringLiteral("frmResgProgFide"), [&](QWidget *w) {
        telaCheia = w->isFullScreen();
        auto *painel = w->findChild<QPushButton *>(QStringLiteral("pnlPremio0"));
        ASSERT_TRUE(painel);
        const QLabel *img = painel->findChild<QLabel *>(QStringLiteral("imgPremio"));
        foto = img && !img->pixmap().isNull();
        if (const QLabel *l = painel->findChild<QLabel *>(QStringLiteral("lblPremio")))
            texto = l->text();
        // The focus is read after two presses of the arrow and must then be on the second prize,
        // pnlPremio1.
        tecla(w, Qt::Key_Down);
        tecla(w, Qt::Key_Down);
        focoDepois = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        w->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    });
    THPadrao sele;
    EXPECT_FALSE(TfrmResgProgFide::ExibirForm(r, sele, 1, QStringLiteral("TS")));
    EXPECT_TRUE(telaCheia);
    EXPECT_TRUE(foto);
    // The name and the unit come from the registry, the points from the service, and the price
    // from level 1 of the product, shown with the currency symbol set above.
    EXPECT_EQ(texto, QStringLiteral("CAFE EXPRESSO / UN\n100 pontos  R$ 10,00"));
    EXPECT_EQ(focoDepois, QStringLiteral("pnlPremio1"));
}

// A pick runs with keyboard and mouse blocked; an error in it is told in the error box, and the
// grid and the keyboard come back.
TEST_F(RetaguardaFidelidadeTeste, APickBlocksTheInputAndAnErrorInItIsToldAndUndoesTheBlock)
{
    executar(QStringLiteral("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO) VALUES (1, 1, 'S')"));
    produto(1, QStringLiteral("CAFE EXPRESSO"));
    executar(QStringLiteral("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE) VALUES (1, 1, 1, 1)"));
    THRetoConsCli consulta;
    consulta.ub_CliFideProg = true;
    consulta.ur_PontAtual = 150;
    consulta.ur_PontMini = 100;
    consulta.AddProd(1, QStringLiteral("Cafe expresso"), 0, 0, 100, QStringLiteral("0"));
    ResgateProgFide r(consulta);
    ASSERT_TRUE(r.CarregarPremios(md));
    bool bloqueadoNaEscolha = false;
    // Stands in for the sale's own check of a pick. It notes whether the input is blocked at that
    // moment and then throws, so one click tests the block and the way out of it.
    r.ValidarLancamento = [&](int) -> bool {
        bloqueadoNaEscolha = MDInput->TecladoMouseBloqueado();
        throw std::runtime_error("falha de teste");
    };
    // The error box puts its own heading and two carriage returns before the text of the
    // exception, so the text thrown above must appear unchanged.
    prompter.esperarMensagem(QStringLiteral("Ocorreu o seguinte erro:\r\rfalha de teste"));
    // Both variables start with the value that would fail. If the callback did not run or did not
    // reach the click, the test could not pass by accident.
    bool habilitado = false, bloqueadoDepois = true;
    aoAbrirModal(QStringLiteral("frmResgProgFide"), [&](QWidget *w) {
        // A missing panel is recorded with ADD_FAILURE instead of an ASSERT, which would leave the
        // callback at once. This way the cancel button below is still pressed and the modal window
        // ends.
        if (auto *painel = w->findChild<QPushButton *>(QStringLiteral("pnlPremio0"))) {
            painel->click();
            habilitado = painel->parentWidget()->isEnabled() && painel->isEnabled();
            bloqueadoDepois = MDInput->TecladoMouseBloqueado();
        } else {
            ADD_FAILURE() << "no prize panel";
        }
        w->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    });
    THPadrao sele;
    EXPECT_FALSE(TfrmResgProgFide::ExibirForm(r, sele, 1, QStringLiteral("TS")));
    EXPECT_TRUE(bloqueadoNaEscolha);
    EXPECT_TRUE(habilitado);
    EXPECT_FALSE(bloqueadoDepois);
}

// Without pictures the prize panels take the colours of the touch group of the redemption's
// guided-sale setting (product 21); "QTDE" types the next pick's quantity on the sale screens'
// touch quantity pad.
TEST_F(RetaguardaFidelidadeTeste, TextPanelsTakeTheRedemptionGroupsColoursAndQtdeUsesTheTouchPad)
{
    executar(QStringLiteral("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO) VALUES (1, 1, 'S')"));
    // The colours are stored as blue, green, red with the red in the lowest byte. $000000FF is
    // therefore #ff0000 and $0000FF00 is #00ff00 in the style sheet, in the order of the gradient,
    // and the white of the text reads the same in both notations.
    executar(QStringLiteral("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MCORFUNDO, GRT_MCORFUNDO2, GRT_MCORFONTEDESCRICAO) "
                            "VALUES (1, 5, 'S', '$000000FF', '$0000FF00', '$00FFFFFF')"));
    // Links group 5 to product 21, where the redemption looks for its colours. The prize itself
    // sits in group 1, which has no colours, so the expected ones cannot come from the prize's own
    // group.
    executar(QStringLiteral("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, CVO_QTDE) VALUES (1, 21, 1, 5, 1)"));
    produto(1, QStringLiteral("CAFE EXPRESSO"));
    executar(QStringLiteral("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE) VALUES (1, 1, 1, 1)"));
    THRetoConsCli consulta;
    consulta.ub_CliFideProg = true;
    consulta.ur_PontAtual = 500;
    consulta.AddProd(1, QStringLiteral("Cafe expresso"), 0, 0, 100, QStringLiteral("0"));
    ResgateProgFide r(consulta);
    ASSERT_TRUE(r.CarregarPremios(md));
    QString estilo, qtde;
    aoAbrirModal(QStringLiteral("frmResgProgFide"), [&](QWidget *w) {
        estilo = w->findChild<QPushButton *>(QStringLiteral("pnlPremio0"))->styleSheet();
        // The quantity pad is a second modal window opened by the click below, so its callback is
        // registered inside the first one and before that click. It has no name filter and takes
        // the next modal window. The click returns only after Enter has closed the pad, and the
        // label can then be read.
        aoAbrirModal([](QWidget *pad) {
            auto *ed = pad->findChild<QLineEdit *>(QStringLiteral("edtNumero"));
            ASSERT_TRUE(ed);
            ed->setText(QStringLiteral("3"));
            tecla(ed, Qt::Key_Return);
        });
        w->findChild<QPushButton *>(QStringLiteral("btnQtde"))->click();
        qtde = w->findChild<QLabel *>(QStringLiteral("lblQtde"))->text();
        w->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    });
    THPadrao sele;
    EXPECT_FALSE(TfrmResgProgFide::ExibirForm(r, sele, 1, QStringLiteral("TS")));
    EXPECT_TRUE(estilo.contains(QStringLiteral("stop:0 #ff0000, stop:1 #00ff00"))) << estilo.toStdString();
    EXPECT_TRUE(estilo.contains(QStringLiteral("color: #ffffff"))) << estilo.toStdString();
    EXPECT_EQ(qtde, QStringLiteral("3"));
}

// On the kiosk ("AA") the redemption's buttons are larger for a customer's finger; the prizes and
// the picks have their paging buttons beside them in every mode.
TEST_F(RetaguardaFidelidadeTeste, TheKioskRedemptionHasLargerButtonsAndEveryModeItsPagingButtons)
{
    // The service offers no prizes here. Loading them still succeeds and the screen opens, so the
    // buttons can be measured without any registry rows.
    THRetoConsCli consulta;
    consulta.ub_CliFideProg = true;
    consulta.ur_PontAtual = 10;
    // A new redemption is built for each mode, and the window is opened and cancelled once per
    // turn. The mode reaches the screen as the last argument of ExibirForm.
    for (const char *modo : {"AA", "TS"}) {
        ResgateProgFide r(consulta);
        ASSERT_TRUE(r.CarregarPremios(md));
        int altura = 0, fonte = 0, paginas = 0;
        aoAbrirModal(QStringLiteral("frmResgProgFide"), [&](QWidget *w) {
            auto *cancelar = w->findChild<QPushButton *>(QStringLiteral("btnCancelar"));
            altura = cancelar->minimumHeight();
            fonte = cancelar->font().pointSize();
            // Counts the four paging buttons by name, two for the prizes and two for the picks. A
            // missing one lowers the sum, which must be 4 in both modes.
            for (const char *b : {"btnSobePremios", "btnDescePremios", "btnSobeLista", "btnDesceLista"})
                paginas += w->findChild<QPushButton *>(QString::fromLatin1(b)) ? 1 : 0;
            cancelar->click();
        });
        THPadrao sele;
        EXPECT_FALSE(TfrmResgProgFide::ExibirForm(r, sele, 1, QString::fromLatin1(modo)));
        const bool kiosk = QByteArray(modo) == "AA";
        // Comparing two truth values checks both directions: the kiosk must reach a height of 80
        // and a font of 22 points, and the other mode must stay below that height and use another
        // size.
        EXPECT_EQ(altura >= 80, kiosk) << modo << " " << altura;
        EXPECT_EQ(fonte == 22, kiosk) << modo;
        EXPECT_EQ(paginas, 4) << modo;
    }
}

// While guided sales nest, a prize picked pushes its guided-sale steps as long as the single
// prizes stay within the redemption's guided quantity (CVO_QTDE of product 21); a prize with
// steps ends the choice as confirmed, with the picks handed to the sale.
TEST_F(RetaguardaFidelidadeTeste, APrizeWithGuidedStepsEndsTheChoice)
{
    executar(QStringLiteral("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO) VALUES (1, 1, 'S')"));
    for (int p : {1, 2}) {
        produto(p, p == 1 ? QStringLiteral("CAFE EXPRESSO") : QStringLiteral("COMBO"));
        executar(QStringLiteral("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE) VALUES (1, 1, :P, 1)"),
                 {{"P", p}});
    }
    THRetoConsCli consulta;
    consulta.ub_CliFideProg = true;
    consulta.ur_PontAtual = 100;
    consulta.AddProd(1, QStringLiteral("Cafe expresso"), 0, 0, 10, QStringLiteral("0"));
    consulta.AddProd(2, QStringLiteral("Combo"), 0, 0, 10, QStringLiteral("0"));
    // One row is a complete run: the settings, the picks made and what must have been pushed. The
    // pushes are compared in order, so a prize pushed twice or too late would show.
    struct Caso
    {
        const char *nome;
        const char *multiNivel;
        int qtdeGuiada; // CVO_QTDE of product 21; 0: no row
        std::vector<int> escolhas; // indices into the prizes (café, combo), each with quantity 1
        std::vector<int> empilhados; // the products whose steps were pushed
        bool concluido;
    };
    // In "within the guided quantity" the coffee is prize 1 of 2 and the combo prize 2 of 2, so
    // both are pushed, and the combo's steps end the choice. In "beyond the guided quantity" the
    // limit is 1: the coffee is pushed, the combo would be the second prize and is not, so the
    // choice stays open although the combo has steps.
    const std::vector<Caso> casos{
        {"guided sales do not nest", "N", 2, {1}, {}, false},
        {"a prize with steps", "S", 2, {1}, {2}, true},
        {"a prize without steps", "S", 2, {0}, {1}, false},
        {"within the guided quantity", "S", 2, {0, 1}, {1, 2}, true},
        {"beyond the guided quantity", "S", 1, {0, 1}, {1}, false},
        {"no guided quantity", "S", 0, {1}, {}, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // The table is shared by all cases of the loop, so the setting is written again and the
        // guided-sale rows are deleted each time. For a quantity of 0 no row is inserted, which is
        // the case of a store without a guided redemption.
        definirConfig(QStringLiteral("CFG_GRUPOTOUCHMULTINIVEL"), QString::fromLatin1(k.multiNivel));
        executar(QStringLiteral("DELETE FROM CONFIGVENDAORIENTADA"));
        if (k.qtdeGuiada > 0)
            executar(QStringLiteral("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, CVO_QTDE, "
                                    "CVO_OBRIGATORIO) VALUES (1, 21, 1, 1, :Q, 'S')"),
                     {{"Q", k.qtdeGuiada}});
        ResgateProgFide r(consulta);
        ASSERT_TRUE(r.CarregarPremios(md));
        ASSERT_EQ(r.premios().size(), 2u);
        ASSERT_EQ(r.premios()[1].PRO_CODIGO, 2);
        std::vector<int> empilhados;
        // Takes the place of the sale's stack of guided steps: it records the product and answers
        // whether that product has steps. The answer, not the push itself, is what sets Concluido.
        r.EmpilharVendaGuiada = [&empilhados](int produto) {
            empilhados.push_back(produto);
            return produto == 2; // only the combo has steps
        };
        for (int i : k.escolhas)
            ASSERT_TRUE(r.Escolher(i));
        EXPECT_EQ(empilhados, k.empilhados);
        EXPECT_EQ(r.Concluido, k.concluido);
        THPadrao sele;
        // Transferir hands over the picks without the check of the minimum that Confirmar makes,
        // which fits a choice that was ended by the guided steps and not by the confirm button.
        r.Transferir(sele);
        EXPECT_EQ(sele.TotalProd(), int(k.escolhas.size())) << "the picks go to the sale whatever the minimum";
    }
}

// Two parts: the checks made before saving, which also name the field at fault, and the life of
// one stored discount with the counter that proposes the next code.
TEST_F(RetaguardaFidelidadeTeste, RegisteredDiscountSavesAndRefusals)
{
    using namespace CadDesconto;
    struct Caso { const char *descricao; const char *tipo; double valor; const char *recusa; Campo campo; };
    // A percentage must stay below 100, so 99.99 passes and 100 is refused, with the type as the
    // field to return to. A discount in money has no such limit: 150 is accepted. An accepted
    // discount gives an empty text and Campo::Nenhum.
    const Caso casos[] = {
        {"", "V", 5, "Preencha o campo DESCRIÇÃO.", Campo::Descricao},
        {"CORTESIA", "V", 0, "Preencha o campo VALOR.", Campo::Valor},
        {"METADE", "P", 100, "O percentual do desconto deve ser menor que 100%.", Campo::Tipo},
        {"QUASE TUDO", "P", 99.99, "", Campo::Nenhum},
        {"FUNCIONARIO", "V", 150, "", Campo::Nenhum},
    };
    for (const Caso &k : casos) {
        Desconto d;
        d.DSC_DESCRICAO = QString::fromLatin1(k.descricao);
        d.DSC_TIPO = QString::fromLatin1(k.tipo);
        d.DSC_VALOR = c(k.valor);
        Campo campo = Campo::Nenhum;
        EXPECT_EQ(Validar(d, campo), QString::fromUtf8(k.recusa)) << k.descricao;
        EXPECT_EQ(campo, k.campo) << k.descricao;
    }

    // Code 5 taken by another terminal meanwhile: the insert stores 6 and raises the counter.
    executar(QStringLiteral("INSERT INTO CADDESCONTO (LOJ_CODIGO, DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, DSC_AUTGER, DSC_ATIVO) "
                            "VALUES (1, 5, 'OUTRO', 'V', 1, 'N', 'S')"));
    // The code 5 is what the screen would have proposed before the other terminal used it. The
    // description has blanks and small letters, which the save must normalise.
    Desconto d;
    d.DSC_CODIGO = 5;
    d.DSC_DESCRICAO = QStringLiteral("  aniversario ");
    d.DSC_TIPO = QStringLiteral("P");
    d.DSC_VALOR = c(10);
    ASSERT_TRUE(Incluir(md, 1, d));
    // The code really used is written back into the object, so the update and the deletion below
    // work on 6 and not on the 5 that belongs to the other terminal.
    EXPECT_EQ(d.DSC_CODIGO, 6);
    // The four columns joined: the description trimmed and in capitals, the type P, then two times
    // S. Neither flag is set in this test, so both are what a new discount is stored with.
    EXPECT_EQ(ler(QStringLiteral("SELECT DSC_DESCRICAO || DSC_TIPO || DSC_AUTGER || DSC_ATIVO FROM CADDESCONTO WHERE DSC_CODIGO = 6")).asString(),
              QStringLiteral("ANIVERSARIOPSS"));
    EXPECT_EQ(ler(QStringLiteral("SELECT DSC_CODIGO FROM CONTROLE WHERE LOJ_CODIGO = 1")).asInteger(), 6);
    d.DSC_ATIVO = false;
    ASSERT_TRUE(Alterar(md, 1, d));
    Desconto lido;
    bool encontrado = false;
    // The result says that the query ran, and the separate flag says whether the code exists; both
    // are needed to tell a failed read from a missing discount.
    ASSERT_TRUE(Carregar(md, 1, 6, lido, encontrado));
    EXPECT_TRUE(encontrado);
    EXPECT_FALSE(lido.DSC_ATIVO);
    // Deleting the highest code proposes it again.
    ASSERT_TRUE(Excluir(md, 1, d));
    // With 6 gone the counter falls back to 5, the highest code left, so the next proposal is 6
    // again.
    EXPECT_EQ(ler(QStringLiteral("SELECT DSC_CODIGO FROM CONTROLE WHERE LOJ_CODIGO = 1")).asInteger(), 5);
}

class RegrasDescontoTeste : public RetaguardaFidelidadeTeste
{
protected:
    // The product rows need the database of the base set-up, so that runs first. The inactive
    // product 125 is there to show that the lists leave it out.
    void SetUp() override
    {
        RetaguardaFidelidadeTeste::SetUp();
        produto(123, QStringLiteral("HAMBURGUER"));
        produto(124, QStringLiteral("BATATA"));
        produto(125, QStringLiteral("VELHO"), {}, QStringLiteral("N"));
        prompter.permitirMensagem(kAguarde); // the lists read and written
        // The hook sits in a shared instance and its function captures this test object. TearDown
        // must therefore remove it.
        Untregrasdesconto::Ganchos::instancia().EnviRequProdDesc = [this](const QStringList &l, QStringList &) {
            enviadas << l;
            return true;
        };
    }
    void TearDown() override
    {
        // Cleared before the base is taken down: the function stored in SetUp points to this
        // object and must not stay reachable in the next test.
        Untregrasdesconto::Ganchos::instancia().EnviRequProdDesc = {};
        RetaguardaFidelidadeTeste::TearDown();
    }
    // Finds the row of a product in the list of one sale type, since the order of the list is not
    // that of the codes. With one level per product the first match is the only one. A product
    // that is not listed gives -1, which is no valid index for the setters that the tests call
    // with the result.
    int indice(Untregrasdesconto::TelaRegras &t, int tipo, int produto)
    {
        const auto &l = t.lista(tipo);
        for (int i = 0; i < int(l.size()); ++i)
            if (l[size_t(i)].PRO_CODIGO == produto)
                return i;
        return -1;
    }
    // The screen open for a user of full access.
    void gerente()
    {
        // Access type '2' is full access, while the look-only test below uses '1'. The rows are
        // written with UPDATE OR INSERT, so the call also works if they exist already.
        md.sUSU_NOME = QStringLiteral("GERENTE");
        executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0) MATCHING (USU_NOME)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                                "VALUES (1, 'GERENTE', 'frmRegrasDesconto', '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"));
    }
    // How many wait boxes were shown, and whether each was closed again.
    int aguardes() const
    {
        // Counts only the boxes shown without being modal, which are the ones the program closes
        // itself. Whether they were closed is seen by comparing the count with
        // prompter.fechamentos.
        return int(std::count_if(prompter.mensagens.cbegin(), prompter.mensagens.cend(),
                                 [](const PromptMessage &m) { return m.texto == kAguarde && !m.modal; }));
    }
    static inline const QString kAguarde = QStringLiteral("Aguarde, processando...");
    QStringList enviadas;
};

// Covers a first save and a clearing save. The edits are chosen so that product 123 has to be told
// to the platform, product 124 has to be kept back, and a counter rule shows that leaving "Sempre"
// drops its type and value.
TEST_F(RegrasDescontoTeste, SavingWritesEveryLevelOfEverySaleTypeAndTellsThePlatformTheChangedDeliveryRules)
{
    using namespace Untregrasdesconto;
    TelaRegras t(md, 1);
    ASSERT_TRUE(t.Carregar());
    ASSERT_EQ(t.lista(Untregrasdesconto::tvBalcao).size(), 2u); // active products only
    // The grid's rules: a type or value needs the moment "Sempre"; leaving it clears them.
    const int h = indice(t, Untregrasdesconto::tvDelivery, 123);
    // Refused because the moment is still empty. The same call succeeds three lines further on,
    // once the moment is "S" and the type is set.
    EXPECT_FALSE(t.DefinirValor(Untregrasdesconto::tvDelivery, h, c(10)));
    t.DefinirMomento(Untregrasdesconto::tvDelivery, h, QStringLiteral("S"));
    ASSERT_TRUE(t.DefinirTipo(Untregrasdesconto::tvDelivery, h, QStringLiteral("%")));
    ASSERT_TRUE(t.DefinirValor(Untregrasdesconto::tvDelivery, h, c(10)));
    // The small letter is given on purpose: the line sent to the platform must show a capital S.
    t.DefinirAtivo(Untregrasdesconto::tvDelivery, h, QStringLiteral("s"));
    t.DefinirQtdeMin(Untregrasdesconto::tvDelivery, h, c(1));
    const int b = indice(t, Untregrasdesconto::tvDelivery, 124);
    t.DefinirMomento(Untregrasdesconto::tvDelivery, b, QStringLiteral("C"));
    t.DefinirClienteLista(Untregrasdesconto::tvDelivery, b, QStringLiteral("S")); // list only: never told to the platform
    t.DefinirAtivo(Untregrasdesconto::tvDelivery, b, QStringLiteral("S"));
    const int balcao = indice(t, Untregrasdesconto::tvBalcao, 124);
    // First a complete rule of 1.25 in money, then the moment changes to "C". The type and the
    // value must be empty afterwards, so that no amount stays hidden in a rule that cannot use it.
    t.DefinirMomento(Untregrasdesconto::tvBalcao, balcao, QStringLiteral("S"));
    ASSERT_TRUE(t.DefinirTipo(Untregrasdesconto::tvBalcao, balcao, QStringLiteral("$")));
    ASSERT_TRUE(t.DefinirValor(Untregrasdesconto::tvBalcao, balcao, c(1.25)));
    t.DefinirMomento(Untregrasdesconto::tvBalcao, balcao, QStringLiteral("C"));
    EXPECT_EQ(t.lista(Untregrasdesconto::tvBalcao)[size_t(balcao)].PDE_TIPO, QString());
    EXPECT_EQ(t.lista(Untregrasdesconto::tvBalcao)[size_t(balcao)].PDE_VALOR, Currency());

    // The first argument asks for the product rules to be saved. With the delivery type passed the
    // result is GravadoFechar, while the tests below that pass the counter get Gravado and go on
    // with the same object.
    EXPECT_EQ(t.Gravar(true, Untregrasdesconto::tvDelivery), TelaRegras::Gravacao::GravadoFechar);
    // The fields are the product, the action, active, the moment, the type, the value with two
    // decimals and the minimum quantity with three. The percent sign is sent as P. Product 124 is
    // missing because its rule holds only for listed customers.
    EXPECT_EQ(enviadas, QStringList{QStringLiteral("123|1|S|S|P|10.00|1.000")});
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTODESCTO WHERE LOJ_CODIGO = 1")).asInteger(), 8);
    // Of the 8 rules two differ from the default, the delivery rules of 123 and 124, which are
    // both active. The counter rule of 124 got only a moment, so it is among the 6.
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTODESCTO WHERE PDE_ATIVO = 'N' AND PDE_CLIENTELISTA = 'N'")).asInteger(), 6);
    EXPECT_EQ(ler(QStringLiteral("SELECT PDE_VALOR FROM CADPRODUTODESCTO WHERE PRO_CODIGO = 123 AND PDE_TIPOVENDA = 2")).asCurrency(), c(10));

    // Cleared and saved again: the delivery rules go with action "0".
    enviadas.clear();
    // A new object reads the stored rules again, so the clearing below is compared with what the
    // first save wrote.
    TelaRegras de_novo(md, 1);
    ASSERT_TRUE(de_novo.Carregar());
    // Filtrar without a group, product or description returns the indices of all rows, and Limpar
    // empties exactly the rows whose indices it gets.
    de_novo.Limpar(Untregrasdesconto::tvDelivery, de_novo.Filtrar(Untregrasdesconto::tvDelivery, 0, 0, {}, true));
    EXPECT_EQ(de_novo.Gravar(true, Untregrasdesconto::tvDelivery), TelaRegras::Gravacao::GravadoFechar);
    // Product 124 is told this time, because clearing also removed the mark that limited it to
    // listed customers. An empty type is sent as V. The count below stays at 8: a cleared rule
    // keeps its row.
    EXPECT_EQ(enviadas, (QStringList{QStringLiteral("123|0|N||V|0.00|0.000"), QStringLiteral("124|0|N||V|0.00|0.000")}));
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTODESCTO WHERE LOJ_CODIGO = 1")).asInteger(), 8);
}

// The delivery snapshot is compared as it was loaded: a level that had no stored rule is told to
// the platform on its first save, as it is stored now; saved again untouched it is not told.
TEST_F(RegrasDescontoTeste, ADeliveryLevelWithoutAStoredRuleIsToldOnItsFirstSaveOnly)
{
    using namespace Untregrasdesconto;
    {
        // The first screen lives in its own block, so the second one starts from the database and
        // not from what the first still held in memory.
        TelaRegras t(md, 1);
        ASSERT_TRUE(t.Carregar());
        t.DefinirMomento(Untregrasdesconto::tvDelivery, indice(t, Untregrasdesconto::tvDelivery, 124), QStringLiteral("C")); // a change, so the save runs
        EXPECT_NE(t.Gravar(true, Untregrasdesconto::tvDelivery), TelaRegras::Gravacao::Falha);
    }
    // In the list's order: BATATA (124) before HAMBURGUER (123).
    EXPECT_EQ(enviadas, (QStringList{QStringLiteral("124|1|N|C|V|0.00|0.000"), QStringLiteral("123|1|N||V|0.00|0.000")}));
    enviadas.clear();
    // Now every level has a stored rule, so the snapshot taken by the load equals the rows.
    // Setting the moment to the "C" that is already stored creates no difference, and the platform
    // must hear nothing.
    TelaRegras u(md, 1);
    ASSERT_TRUE(u.Carregar());
    u.DefinirMomento(Untregrasdesconto::tvDelivery, indice(u, Untregrasdesconto::tvDelivery, 124), QStringLiteral("C")); // as stored
    // Only a failure is excluded: whether the save finds something to write is not the point here,
    // but what is sent to the platform is.
    EXPECT_NE(u.Gravar(true, Untregrasdesconto::tvDelivery), TelaRegras::Gravacao::Falha);
    EXPECT_EQ(enviadas, QStringList());
}

// F9 on "Produtos" presses nothing, even with the delivery rules and their synchronisation shown:
// the synchronisation is the mouse's alone.
TEST_F(RegrasDescontoTeste, F9OnTheProductsDoesNotSynchroniseThePlatform)
{
    gerente();
    // A stored delivery rule, so that a synchronisation would have something to send. Without it
    // an empty list of sent lines would prove nothing.
    executar(QStringLiteral("INSERT INTO CADPRODUTODESCTO (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PDE_TIPOVENDA, PDE_MOMENTO, PDE_TIPO, PDE_VALOR, "
                            "PDE_QTDEMIN, PDE_ATIVO, PDE_CLIENTELISTA) VALUES (1, 123, 1, 2, 'S', '%', 10, 1, 'S', 'N')"));
    // Notes that the button was shown and enabled when F9 was pressed. Otherwise the test would
    // also pass because the button could not be used at all.
    bool visivel = false;
    aoAbrirModal(QStringLiteral("frmRegrasDesconto"), [&](QWidget *w) {
        w->findChild<QRadioButton *>(QStringLiteral("rbTipoVenda2"))->click();
        auto *forcar = w->findChild<QPushButton *>(QStringLiteral("btnForcarSinc"));
        visivel = forcar->isVisible() && forcar->isEnabled();
        tecla(w, Qt::Key_F9);
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    TfrmRegrasDesconto::ExibirForm();
    EXPECT_TRUE(visivel);
    EXPECT_EQ(enviadas, QStringList());
}

// Entering the sale type closes the code to typing until a sale type is chosen; Enter there
// applies the one in focus and opens the code. Enter on the tabs moves on to the next control.
// "Cancelar [F8]" is offered while rows are shown, and after it the typing starts over: at the
// code on "Produtos", at the day on "Clientes". "Limpar [F10]" and a save that leaves the screen
// open apply the sale type again, the code open and in focus.
TEST_F(RegrasDescontoTeste, EnterOnTheSaleTypeAndTheTabsAndCancelStartTheTypingWhereTheyShould)
{
    gerente();
    // The flags start with the opposite of what is expected, so a step that is skipped makes the
    // test fail. They are filled while the window is open and checked after it has closed.
    bool codigoAoEntrar = true, consultarAoEntrar = true, deliveryAplicado = false, codigoAposEnter = false, forcarVisivel = false;
    bool saiuDasAbas = false, cancelarSemLinhas = true, cancelarComLinhas = false, codigoAposCancelar = false, diaAposCancelar = false;
    bool codigoFechadoAntes[2] = {false, false}, codigoAposLimpar = false, codigoAposSalvar = false;
    aoAbrirModal(QStringLiteral("frmRegrasDesconto"), [&](QWidget *w) {
        auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("edtCodigo"));
        auto *delivery = w->findChild<QRadioButton *>(QStringLiteral("rbTipoVenda2"));
        auto *abas = w->findChild<QTabWidget *>(QStringLiteral("pgcRegras"));
        auto *cancelar = w->findChild<QPushButton *>(QStringLiteral("btnCancelar"));
        auto *grade = w->findChild<QTableView *>(QStringLiteral("dbgProdutos"));
        // Moving the focus to the sale type is enough to close the code and the query button; the
        // type is not chosen yet. Enter then checks it, and both products must appear in the grid.
        delivery->setFocus(); // from the code
        codigoAoEntrar = codigo->isEnabled();
        consultarAoEntrar = w->findChild<QPushButton *>(QStringLiteral("btnConsultar"))->isEnabled();
        tecla(w, Qt::Key_Return);
        deliveryAplicado = delivery->isChecked() && grade->model()->rowCount() == 2;
        codigoAposEnter = codigo->isEnabled() && codigo->hasFocus();
        forcarVisivel = w->findChild<QPushButton *>(QStringLiteral("btnForcarSinc"))->isVisible();

        // The test does not fix which control comes next, only that the focus has left the tab bar
        // and is still inside this window.
        abas->tabBar()->setFocus();
        tecla(w, Qt::Key_Return);
        saiuDasAbas = QApplication::focusWidget() && QApplication::focusWidget() != abas->tabBar()
                      && w->isAncestorOf(QApplication::focusWidget());

        // The description matches no product, so the grid is empty and there is nothing to cancel.
        // Clearing it and pressing Enter brings the rows back, and with them the button.
        auto *descricao = w->findChild<QLineEdit *>(QStringLiteral("edtDescricao"));
        descricao->setFocus();
        descricao->setText(QStringLiteral("NENHUM"));
        tecla(w, Qt::Key_Return);
        cancelarSemLinhas = cancelar->isEnabled();
        descricao->clear();
        tecla(w, Qt::Key_Return);
        cancelarComLinhas = cancelar->isEnabled();

        // F8 asks before it drops anything, so the answer is queued before the key. The focus
        // starts in the grid, which makes the move back to the code visible.
        grade->setFocus();
        prompter.responder(true, QStringLiteral("Deseja realmente cancelar TODAS as alterações realizadas e não salvas?"));
        tecla(w, Qt::Key_F8);
        codigoAposCancelar = codigo->isEnabled() && codigo->hasFocus();

        // "Limpar [F10]" and a save that leaves the screen open apply the sale type again, each
        // from the code closed by entering the sale type and the focus in the grid.
        w->findChild<QRadioButton *>(QStringLiteral("rbTipoVenda1"))->click(); // "Balcão": the save tells the platform nothing
        // Restores the starting point that both checks need: the focus passes over the sale type,
        // which closes the code, and ends in the grid. The result says whether that worked, so
        // that a code found open later was really opened by F10 or F5 and had not been open
        // before.
        const auto fecharCodigo = [&] {
            delivery->setFocus();
            grade->setFocus();
            return !codigo->isEnabled() && grade->hasFocus();
        };
        codigoFechadoAntes[0] = fecharCodigo();
        prompter.responder(true, QStringLiteral("Deseja realmente limpar os registros deste tipo de venda?"));
        tecla(w, Qt::Key_F10);
        codigoAposLimpar = codigo->isEnabled() && codigo->hasFocus();
        codigoFechadoAntes[1] = fecharCodigo();
        tecla(w, Qt::Key_F5);
        // After F5 the window must still be there on its first tab, with the code open and in
        // focus, as after choosing a sale type.
        codigoAposSalvar = w->isVisible() && abas->currentIndex() == 0 && codigo->isEnabled() && codigo->hasFocus();
        // The second half of the rule for "Cancelar": on the customers' tab the typing starts
        // again at the day and not at a code.
        abas->setCurrentIndex(1);
        abas->tabBar()->setFocus();
        prompter.responder(true, QStringLiteral("Deseja realmente cancelar TODAS as alterações realizadas e não salvas?"));
        tecla(w, Qt::Key_F8);
        diaAposCancelar = w->findChild<QWidget *>(QStringLiteral("dedData"))->hasFocus();
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    TfrmRegrasDesconto::ExibirForm();
    prompter.verificarPendentes();
    EXPECT_FALSE(codigoAoEntrar);
    EXPECT_FALSE(consultarAoEntrar);
    EXPECT_TRUE(deliveryAplicado);
    EXPECT_TRUE(codigoAposEnter);
    EXPECT_TRUE(forcarVisivel);
    EXPECT_TRUE(saiuDasAbas);
    EXPECT_FALSE(cancelarSemLinhas);
    EXPECT_TRUE(cancelarComLinhas);
    EXPECT_TRUE(codigoAposCancelar);
    EXPECT_TRUE(codigoFechadoAntes[0]);
    EXPECT_TRUE(codigoAposLimpar);
    EXPECT_TRUE(codigoFechadoAntes[1]);
    EXPECT_TRUE(codigoAposSalvar);
    // The clearing by F10 was done for the counter, sale type 1, and the F5 after it wrote both
    // products as inactive rules.
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTODESCTO WHERE PDE_TIPOVENDA = 1 AND PDE_ATIVO = 'N'")).asInteger(), 2)
        << "the cleared counter rules were saved";
    EXPECT_TRUE(diaAposCancelar);
}

// The forced synchronisation sends the stored delivery rules after the lines a refused save left
// waiting, and drops them all whatever the answer; the delivery list goes back to its first row.
TEST_F(RegrasDescontoTeste, TheForcedSynchronisationSendsWhatWaitsWithTheStoredRulesAndDropsIt)
{
    // The only stored delivery rule. Product 124 has none, so a line for it can come only from the
    // waiting list.
    executar(QStringLiteral("INSERT INTO CADPRODUTODESCTO (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PDE_TIPOVENDA, PDE_MOMENTO, PDE_TIPO, PDE_VALOR, "
                            "PDE_QTDEMIN, PDE_ATIVO, PDE_CLIENTELISTA) VALUES (1, 123, 1, 2, 'S', '%', 10, 1, 'S', 'N')"));
    {
        Untregrasdesconto::TelaRegras t(md, 1);
        ASSERT_TRUE(t.Carregar());
        // The waiting list is filled by hand, as if an earlier save had been refused by the
        // platform.
        t.slZuntFood << QStringLiteral("124|1|N|C|V|0.00|0.000"); // left by a save the platform refused
        // The hook now keeps the lines but answers false, so the failure message and the emptying
        // of the list can be seen in the same call.
        Untregrasdesconto::Ganchos::instancia().EnviRequProdDesc = [this](const QStringList &l, QStringList &) {
            enviadas << l;
            return false;
        };
        prompter.esperarMensagem(QStringLiteral("Falha ao enviar requisição para o WebService."));
        EXPECT_FALSE(t.ForcarSincronizacao());
        // The waiting line goes first and the stored rule follows, in one sending.
        EXPECT_EQ(enviadas, (QStringList{QStringLiteral("124|1|N|C|V|0.00|0.000"), QStringLiteral("123|1|S|S|P|10.00|1.000")}));
        EXPECT_TRUE(t.slZuntFood.isEmpty());
    }
    // Accepting again for the part with the screen, which must not meet the failure message.
    Untregrasdesconto::Ganchos::instancia().EnviRequProdDesc = [this](const QStringList &l, QStringList &) {
        enviadas << l;
        return true;
    };
    enviadas.clear();
    gerente();
    int linhaAntes = -1, linhaDepois = -1;
    aoAbrirModal(QStringLiteral("frmRegrasDesconto"), [&](QWidget *w) {
        w->findChild<QRadioButton *>(QStringLiteral("rbTipoVenda2"))->click();
        auto *grade = w->findChild<QTableView *>(QStringLiteral("dbgProdutos"));
        // The second row is made current first, so that the return to row 0 after the
        // synchronisation is a real change.
        grade->setCurrentIndex(grade->model()->index(1, 3));
        linhaAntes = grade->currentIndex().row();
        w->findChild<QPushButton *>(QStringLiteral("btnForcarSinc"))->click();
        linhaDepois = grade->currentIndex().row();
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    TfrmRegrasDesconto::ExibirForm();
    EXPECT_EQ(linhaAntes, 1);
    EXPECT_EQ(linhaDepois, 0);
    // Only the stored rule is sent: the screen has its own rules object, and the line that waited
    // in the first one was dropped there.
    EXPECT_EQ(enviadas, QStringList{QStringLiteral("123|1|S|S|P|10.00|1.000")});
}

// With the setting that marks the rules as synchronised with the head office they can still be
// loaded, but Gravar returns Nada and leaves the table empty, even for the levels that have no
// stored rule yet.
TEST_F(RegrasDescontoTeste, HeadOfficeRulesAreShownAndNeverSaved)
{
    using namespace Untregrasdesconto;
    definirConfig(QStringLiteral("CFG_SINCALTREGRADESCTO"), QStringLiteral("S"));
    TelaRegras t(md, 1);
    ASSERT_TRUE(t.Carregar());
    EXPECT_TRUE(t.SincronizadoMatriz());
    EXPECT_EQ(t.Gravar(true, Untregrasdesconto::tvBalcao), TelaRegras::Gravacao::Nada);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTODESCTO")).asInteger(), 0);
}

// Checks the panel's three effects on a chosen set of rows: setting the options, dropping a type
// that does not fit the moment, and copying from another sale type. The messages for incomplete
// options follow at the end.
TEST_F(RegrasDescontoTeste, PanelChangesTheRowsShownAndCopiesAnotherSaleType)
{
    using namespace Untregrasdesconto;
    TelaRegras t(md, 1);
    ASSERT_TRUE(t.Carregar());
    const auto mesa = t.Filtrar(Untregrasdesconto::tvMesa, 0, 0, {}, true);
    // Only the rows whose indices are passed are changed, here both rows of the table service
    // list. A percentage needs the moment "S", so both are given together.
    OpcoesAvancado o;
    o.Ativo = QStringLiteral("S");
    o.Momento = QStringLiteral("S");
    o.Tipo = QStringLiteral("%");
    o.Valor = c(15);
    t.AplicarAvancado(Untregrasdesconto::tvMesa, mesa, o);
    for (int i : mesa)
        EXPECT_EQ(t.lista(Untregrasdesconto::tvMesa)[size_t(i)].DESC_TIPO(), QStringLiteral("Perc."));
    // A type without the moment "Sempre" is not kept, even when both come from the panel: the
    // first row ends with an empty type. The second row is left as it was, with 15 percent.
    OpcoesAvancado sob;
    sob.Momento = QStringLiteral("C");
    sob.Tipo = QStringLiteral("$");
    t.AplicarAvancado(Untregrasdesconto::tvMesa, {mesa[0]}, sob);
    EXPECT_EQ(t.lista(Untregrasdesconto::tvMesa)[size_t(mesa[0])].PDE_TIPO, QString());
    // A source showing fewer rows leaves the extra rows empty.
    const auto cartao = t.Filtrar(Untregrasdesconto::tvCartao, 0, 0, {}, true);
    // One source row for two target rows. The target takes the rows by position: the first gets
    // the value 15, and the second, which has no counterpart, is emptied.
    t.CopiarTipoVenda(Untregrasdesconto::tvCartao, cartao, Untregrasdesconto::tvMesa, {mesa[1]});
    EXPECT_EQ(t.lista(Untregrasdesconto::tvCartao)[size_t(cartao[0])].PDE_VALOR, c(15));
    EXPECT_EQ(t.lista(Untregrasdesconto::tvCartao)[size_t(cartao[1])].PDE_MOMENTO, QString());

    // The first flag says that some option is checked at all, and each of the others that its
    // option is checked without a choice. The last case has a checked option and nothing missing,
    // so it gives no message.
    struct Caso { bool alguma, ativo, momento, tipo, lista, origem; const char *msg; };
    const Caso casos[] = {{false, false, false, false, false, false, "Nenhuma opção marcada para configuração."},
                          {true, true, false, false, false, false, "Especifique um valor para Ativo."},
                          {true, false, true, false, false, false, "Digite um valor para Momento."},
                          {true, false, false, true, false, false, "Digite um valor para Tipo."},
                          {true, false, false, false, true, false, "Digite um valor para Apenas Clientes da Lista."},
                          {true, false, false, false, false, true, "Digite um Tipo de Venda para Importar."},
                          {true, false, false, false, false, false, ""}};
    for (const Caso &k : casos)
        EXPECT_EQ(TelaRegras::ValidarAvancado(k.alguma, k.ativo, k.momento, k.tipo, k.lista, k.origem), QString::fromUtf8(k.msg));
}

// The stored entries are one of 10 days from 1 March and one without an end, validity 0. The cases
// try new days against them, and then one customer is added, removed and added again to see what
// is written.
TEST_F(RegrasDescontoTeste, CustomerListRefusesOverlappingEntriesAndWritesOnlyWhatChanged)
{
    using namespace Untregrasdesconto;
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 1, 'ANA')"));
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 2, 'BRUNO')"));
    executar(QStringLiteral("INSERT INTO CADCLIENTEDESCTO (LOJ_CODIGO, CLI_CODIGO, CDE_DATA, CDE_VALIDADE) VALUES (1, 1, '2026-03-01', 10)"));
    executar(QStringLiteral("INSERT INTO CADCLIENTEDESCTO (LOJ_CODIGO, CLI_CODIGO, CDE_DATA, CDE_VALIDADE) VALUES (1, 2, '2026-01-01', 0)"));
    struct Caso { int cliente; QDate dia; const char *recusa; };
    // The 10 days from 1 March end with the 10th, so the 5th is refused and the 11th is free. 28
    // February lies before the entry and is accepted. The entry without an end refuses any later
    // day, and customer 9 is not registered.
    const Caso casos[] = {
        {1, {2026, 3, 5}, "Esse cliente já possui uma regra lançada para a data 01/03/2026 com validade para 10 dias."},
        {1, {2026, 3, 11}, ""},
        {1, {2026, 2, 28}, ""},
        {2, {2026, 7, 1}, "Esse cliente possui uma regra com validade para SEMPRE lançada para a data 01/01/2026."},
        {9, {2026, 7, 1}, "Cliente não encontrado."},
    };
    for (const Caso &k : casos) {
        // A new object for each case, so that a customer accepted in one case is not still on the
        // list in the next. Nothing is saved inside this loop.
        TelaRegras t(md, 1);
        ASSERT_TRUE(t.CarregarClientes(k.dia));
        const QString recusa = QString::fromUtf8(k.recusa);
        if (!recusa.isEmpty())
            prompter.esperarMensagem(recusa);
        EXPECT_EQ(t.IncluirCliente(k.cliente, 3), recusa.isEmpty()) << k.cliente;
    }

    TelaRegras t(md, 1);
    const QDate dia(2026, 3, 11);
    ASSERT_TRUE(t.CarregarClientes(dia));
    ASSERT_TRUE(t.IncluirCliente(1, 3));
    t.ExcluirCliente(1);
    // The customer comes back with the entry made first: the validity stays 3, as the stored row
    // shows, and the 5 given here is not taken.
    ASSERT_TRUE(t.IncluirCliente(1, 5)); // back, never twice
    EXPECT_EQ(t.ClientesMostrados().size(), 1u);
    EXPECT_EQ(t.Gravar(false, Untregrasdesconto::tvBalcao), TelaRegras::Gravacao::Gravado);
    EXPECT_EQ(ler(QStringLiteral("SELECT CDE_VALIDADE FROM CADCLIENTEDESCTO WHERE CLI_CODIGO = 1 AND CDE_DATA = :D"), {{"D", dia}}).asInteger(), 3);
    // A stored entry removed and saved is deleted; one added and removed writes nothing.
    TelaRegras u(md, 1);
    ASSERT_TRUE(u.CarregarClientes(dia));
    // The day's row is deleted by the save. The count looks at this day only, since the entry of 1
    // March belongs to another list.
    u.ExcluirCliente(1);
    EXPECT_EQ(u.Gravar(false, Untregrasdesconto::tvBalcao), TelaRegras::Gravacao::Gravado);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADCLIENTEDESCTO WHERE CDE_DATA = :D"), {{"D", dia}}).asInteger(), 0);
}

// A save leaves the screen open on what it stored: saving the same lists again updates the rows
// written the first time instead of inserting them twice (the key would refuse the second insert
// and take the whole save back with it). Each reading and writing shows the wait box and closes it.
TEST_F(RegrasDescontoTeste, SavingAgainAfterASaveWritesEachRowOnce)
{
    using namespace Untregrasdesconto;
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 1, 'ANA')"));
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 2, 'BRUNO')"));
    const QDate dia(2026, 3, 11);
    TelaRegras t(md, 1);
    ASSERT_TRUE(t.Carregar());
    ASSERT_TRUE(t.CarregarClientes(dia));
    ASSERT_TRUE(t.IncluirCliente(1, 3));
    ASSERT_TRUE(t.IncluirCliente(2, 0));
    // With false as the first argument only the customers are written, so the rules have their
    // first save two steps later.
    EXPECT_EQ(t.Gravar(false, Untregrasdesconto::tvBalcao), TelaRegras::Gravacao::Gravado); // the customers alone
    // The validity changed and one customer removed after the first save, then everything saved.
    t.clientes()[0].CDE_VALIDADE = 5;
    // Bruno was stored by the first save and has to be deleted by the second, while Ana's row is
    // updated to 5 days. Together that gives the single entry "1:5" read back below.
    t.ExcluirCliente(2);
    t.DefinirAtivo(Untregrasdesconto::tvMesa, indice(t, Untregrasdesconto::tvMesa, 123), QStringLiteral("S"));
    EXPECT_EQ(t.Gravar(true, Untregrasdesconto::tvBalcao), TelaRegras::Gravacao::Gravado);
    // Another change to the rules after they were inserted. The 8 rows must remain 8, and both
    // products must be active for sale type 3.
    t.DefinirAtivo(Untregrasdesconto::tvMesa, indice(t, Untregrasdesconto::tvMesa, 124), QStringLiteral("S"));
    EXPECT_EQ(t.Gravar(true, Untregrasdesconto::tvBalcao), TelaRegras::Gravacao::Gravado);
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(CLI_CODIGO || ':' || CDE_VALIDADE) FROM CADCLIENTEDESCTO WHERE CDE_DATA = :D"), {{"D", dia}})
                  .asString(),
              QStringLiteral("1:5"));
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTODESCTO")).asInteger(), 8);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTODESCTO WHERE PDE_TIPOVENDA = 3 AND PDE_ATIVO = 'S'")).asInteger(), 2);
    EXPECT_EQ(t.ClientesMostrados().size(), 1u);
    EXPECT_EQ(aguardes(), 4); // one reading, three saves
    // As many boxes closed as opened: a reading or a save that left its box on the screen would
    // show here.
    EXPECT_EQ(prompter.fechamentos.size(), 4u);
}

// Checks the selection by period and by weekday, and then a percentage change that must respect
// the mark on each item saying whether the store may change its price.
TEST_F(RetaguardaFidelidadeTeste, PromotionItemsOfAPeriodTakeTheStoresPricesWhereTheyMayChange)
{
    using namespace ConfigPromocaoItem;
    produto(30, QStringLiteral("COMBO"));
    executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTOGRUPO (LOJ_CODIGO, GPR_CODIGO, GPR_NOME, GPR_ATIVO) VALUES (1, 1, 'GRUPO', 'S')"));
    executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_NOME, GPR_CODIGO, PRP_ATIVO) VALUES (1, 1, 'MAIO', 1, 'S')"));
    // The three items differ in their dates, in the mark for changing the price and in the two
    // weekdays. Each costs 20 with a mix price of 7.
    const auto itemPromo = [&](int seq, const char *ini, const char *fim, const char *altera, const char *seg, const char *sab) {
        executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTOITEM (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ, PRO_CODIGO, PPI_VALOR, PPI_VALORMIX, "
                                "PPI_DTINICIO, PPI_DTFIM, PPI_ATIVO, PPI_ALTVALORPDV, PPI_SEG, PPI_SAB) VALUES (1, 1, :S, 30, 20, 7, :I, :F, 'S', :A, :SEG, :SAB)"),
                 {{"S", seq}, {"I", QString::fromLatin1(ini)}, {"F", QString::fromLatin1(fim)}, {"A", QString::fromLatin1(altera)},
                  {"SEG", QString::fromLatin1(seg)}, {"SAB", QString::fromLatin1(sab)}});
    };
    itemPromo(1, "2026-04-20", "2026-05-05", "S", "S", "S");
    itemPromo(2, "2026-05-30", "2026-06-10", "N", "S", "N");
    itemPromo(3, "2026-04-01", "2026-04-30", "S", "S", "S");
    // An item belongs to the period as soon as the two overlap. Item 1 ends on 5 May and item 2
    // starts on 30 May, so both are in May; item 3 ends on 30 April, one day too early.
    Filtro f;
    f.inicio = {2026, 5, 1};
    f.fim = {2026, 5, 31};
    std::vector<ConfigPromocaoItem::Item> itens;
    ASSERT_TRUE(Carregar(md, 1, f, itens));
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].PPI_SEQ, 1);
    EXPECT_EQ(itens[1].PPI_SEQ, 2);
    // The positions follow the weekday, 1 for Monday and 6 for Saturday. An item must be valid on
    // each day ticked: item 2 runs on Mondays but not on Saturdays and drops out.
    f.dias[1] = f.dias[6] = true; // Monday and Saturday
    std::vector<ConfigPromocaoItem::Item> dias;
    ASSERT_TRUE(Carregar(md, 1, f, dias));
    ASSERT_EQ(dias.size(), 1u);
    EXPECT_EQ(dias[0].PPI_SEQ, 1);

    // Takes 10 percent off: 20 becomes 18. The mix price stays at 7, so only the normal price is
    // changed by this call.
    AlterarPercentual(itens, c(10), false);
    EXPECT_EQ(itens[0].PPI_VALOR, c(18));
    EXPECT_EQ(itens[0].PPI_VALORMIX, c(7));
    EXPECT_EQ(itens[1].PPI_VALOR, c(20)); // "Não": the head office's price stays
    // Both items are handed to the save, and the second must keep its 20 in the database as well
    // as in memory.
    ASSERT_TRUE(Gravar(md, 1, itens));
    EXPECT_EQ(ler(QStringLiteral("SELECT PPI_VALOR FROM PROMOCAOPRODUTOITEM WHERE PPI_SEQ = 1")).asCurrency(), c(18));
    EXPECT_EQ(ler(QStringLiteral("SELECT PPI_VALOR FROM PROMOCAOPRODUTOITEM WHERE PPI_SEQ = 2")).asCurrency(), c(20));
    EXPECT_EQ(ValidarPeriodo({2026, 5, 2}, {2026, 5, 1}), QStringLiteral("Data final deve ser maior ou igual a data inicial."));
}

// The promotion screen's code fields: each code is looked up in the store's own registry and
// refused, with its own words, when missing or inactive.
TEST_F(RetaguardaFidelidadeTeste, PromotionFilterCodesAreCheckedInTheStoresRegistries)
{
    using namespace ConfigPromocaoItem;
    produto(30, QStringLiteral("COMBO"));
    produto(31, QStringLiteral("VELHO"), {}, QStringLiteral("N"));
    executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTOGRUPO (LOJ_CODIGO, GPR_CODIGO, GPR_NOME, GPR_ATIVO) VALUES (1, 1, 'GRUPO', 'S')"));
    executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTOGRUPO (LOJ_CODIGO, GPR_CODIGO, GPR_NOME, GPR_ATIVO) VALUES (1, 2, 'ANTIGO', 'N')"));
    // Group 3 exists and is active, but in store 2. It must be answered like a missing code, or
    // the filter would accept groups of another store.
    executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTOGRUPO (LOJ_CODIGO, GPR_CODIGO, GPR_NOME, GPR_ATIVO) VALUES (2, 3, 'OUTRA LOJA', 'S')"));
    executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_NOME, GPR_CODIGO, PRP_ATIVO) VALUES (1, 1, 'MAIO', 1, 'S')"));
    executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_NOME, GPR_CODIGO, PRP_ATIVO) VALUES (1, 2, 'ABRIL', 1, 'N')"));
    const struct
    {
        TipoCodigo tipo;
        int codigo;
        const char *nome, *recusa;
    } casos[] = {
        {TipoCodigo::Grupo, 1, "GRUPO", ""},
        {TipoCodigo::Grupo, 2, "", "Grupo de promoção está inativo."},
        {TipoCodigo::Grupo, 3, "", "Grupo de promoção não encontrado."}, // another store's
        {TipoCodigo::Promocao, 1, "MAIO", ""},
        {TipoCodigo::Promocao, 2, "", "Promoção está inativa."},
        {TipoCodigo::Promocao, 9, "", "Promoção não encontrada."},
        {TipoCodigo::Produto, 30, "COMBO", ""},
        {TipoCodigo::Produto, 31, "", "Produto está inativo."},
        {TipoCodigo::Produto, 99, "", "Produto não encontrado."},
    };
    for (const auto &k : casos) {
        // The answer has three parts that must agree: a found code gives a name and no refusal, a
        // refused one gives a text and an empty name, even when the inactive row has a name.
        const CodigoVerificado r = VerificarCodigo(md, 1, k.tipo, k.codigo);
        // Tests the first character of the expected text: an empty refusal means that the code
        // must be accepted.
        EXPECT_EQ(r.ok, *k.recusa == 0) << k.codigo;
        EXPECT_EQ(r.nome, QString::fromUtf8(k.nome)) << k.codigo;
        EXPECT_EQ(r.recusa, QString::fromUtf8(k.recusa)) << k.codigo;
    }
}

// The screen works on the store chosen with the user's price access level there; its menu narrows
// the list to the items without a price; on the way out it offers to save only where the store may
// change prices (not synchronised with the head office, or price changes synchronised).
TEST_F(RetaguardaFidelidadeTeste, PromotionScreenOffersTheSaveOnlyWhereTheStoreMayChangePrices)
{
    md.sUSU_NOME = QStringLiteral("CAIXA");
    executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'LOJA DEMO') MATCHING (LOJ_CODIGO)"));
    executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('CAIXA', 0) MATCHING (USU_NOME)"));
    // Two rights are needed: one for the screen itself and one for the product prices, which gives
    // the access level read from the form below.
    for (const char *form : {"FRMCONFIGPROMOCAOITEM", "frmConfigProdutoValor"})
        executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                                "VALUES (1, 'CAIXA', :F, '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"),
                 {{"F", QString::fromLatin1(form)}});
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCONFIGPROMOCAOITEM', 'Promoções') "
                            "MATCHING (PRG_FORM)"));
    produto(30, QStringLiteral("COMBO"));
    executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTOGRUPO (LOJ_CODIGO, GPR_CODIGO, GPR_NOME, GPR_ATIVO) VALUES (1, 1, 'GRUPO', 'S')"));
    executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_NOME, GPR_CODIGO, PRP_ATIVO) VALUES (1, 1, 'MAIO', 1, 'S')"));
    // Two items of the same product, one with price 0 and one with 12.50, so the filter for items
    // without a price must leave exactly one row.
    for (const auto &[seq, valor] : {std::pair{1, 0.0}, std::pair{2, 12.5}})
        executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTOITEM (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ, PRO_CODIGO, PPI_VALOR, PPI_VALORMIX, PPI_DTINICIO, "
                                "PPI_DTFIM, PPI_ATIVO, PPI_ALTVALORPDV) VALUES (1, 1, :S, 30, :V, 0, '2026-05-01', '2026-05-31', 'S', 'S')"),
                 {{"S", seq}, {"V", c(valor)}});
    // The form is returned through the parameter because ASSERT macros need a function without a
    // result. They leave only this lambda, so the callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well. A second call replaces the form by a new one.
    const auto abrir = [&](std::unique_ptr<TfrmConfigPromocaoItem> &f) {
        f = std::make_unique<TfrmConfigPromocaoItem>();
        ASSERT_TRUE(f->PrepararLojas());
        f->show();
        f->Cancelar();
        f->findChild<QDateEdit *>(QStringLiteral("dedDataInicial"))->setDate({2026, 5, 1});
        f->findChild<QDateEdit *>(QStringLiteral("dedDataFinal"))->setDate({2026, 5, 31});
        ASSERT_TRUE(f->Carregar());
    };
    std::unique_ptr<TfrmConfigPromocaoItem> f;
    ASSERT_NO_FATAL_FAILURE(abrir(f));
    EXPECT_EQ(md.iLOJ_CODIGO, 1);
    EXPECT_EQ(f->nivelAcesso(), 2);
    auto *grade = f->findChild<QTableView *>(QStringLiteral("dbcgDados"));
    ASSERT_EQ(grade->model()->rowCount(), 2);
    QAction *semValor = f->findChild<QAction *>(QStringLiteral("mnuSemValor"));
    // The same menu entry switches the filter on and off: 2 rows, then 1, then 2 again. Its text
    // changes while the filter is active.
    semValor->trigger();
    EXPECT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(semValor->text(), QStringLiteral("Remover Filtro"));
    semValor->trigger();
    EXPECT_EQ(grade->model()->rowCount(), 2);

    // Synchronised with the head office, prices not: nothing to offer, the screen just closes.
    MDConfigFiscal(md).gb_Sincronismo = true;
    MDSettings(md).bCFG_SINCALTPRECO = false;
    // Closing succeeds without any question, because an offer to save would make no sense where
    // the prices belong to the head office.
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(prompter.perguntas.isEmpty());

    // Price changes synchronised: the save is offered (declined here).
    MDSettings(md).bCFG_SINCALTPRECO = true;
    ASSERT_NO_FATAL_FAILURE(abrir(f));
    prompter.responder(false, QStringLiteral("Deseja salvar alterações?"));
    EXPECT_TRUE(f->close());
    MDConfigFiscal(md).gb_Sincronismo = false;
}

// The screen's "Clientes" tab: the day picked among the days that hold a list, the customer picked
// by name, and "Importar [F9]" (F9) saving the day's list.
// The code beside "Grupo" is a registered active group, checked and described; "[F2]" (or F2 in
// the code) searches groups or products, as "Tipo" says, and consults on the one chosen.
TEST_F(RegrasDescontoTeste, TheGroupCodeIsCheckedAndTheSearchesSitBesideIt)
{
    md.sUSU_NOME = QStringLiteral("GERENTE");
    executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0) MATCHING (USU_NOME)"));
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'GERENTE', 'frmRegrasDesconto', '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"));
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO) VALUES (1, 7, 'LANCHES', 'S')"));
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO) VALUES (1, 8, 'ANTIGO', 'N')"));
    // Puts one of the two active products into group 7, so filtering by the group must reduce the
    // grid to a single row.
    executar(QStringLiteral("UPDATE CADPRODUTO SET GRP_CODIGO = 7 WHERE PRO_CODIGO = 123"));
    QStringList descricoes, codigos;
    int linhasGrupo = -1;
    QString rotuloProduto;
    aoAbrirModal(QStringLiteral("frmRegrasDesconto"), [&](QWidget *w) {
        auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("edtCodigo"));
        auto *descricao = w->findChild<QLabel *>(QStringLiteral("lblDescCodigo"));
        auto *grade = w->findChild<QTableView *>(QStringLiteral("dbgProdutos"));
        ASSERT_TRUE(w->findChild<QPushButton *>(QStringLiteral("btnConsCodigo")));
        // Code 99 does not exist and code 8 is inactive. Both get the same message, and the field
        // is emptied, so the two texts collected here must be blank.
        for (const char *c : {"99", "8"}) {
            codigo->setFocus();
            codigo->setText(QString::fromLatin1(c));
            prompter.esperarMensagem(QStringLiteral("Grupo de produto não encontrado."));
            tecla(w, Qt::Key_Return);
            codigos << codigo->text();
        }
        codigo->setText(QStringLiteral("7"));
        tecla(w, Qt::Key_Return);
        descricoes << descricao->text();
        linhasGrupo = grade->model()->rowCount();
        codigo->clear();
        codigo->setFocus();
        // The search opens as its own modal window, so its callback is registered before F2. The
        // inactive group is not offered, and Enter takes the only entry, group 7.
        aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *p) { tecla(p, Qt::Key_Return); }); // the only active group
        tecla(w, Qt::Key_F2);
        codigos << codigo->text();
        descricoes << descricao->text();
        // The same field now takes product codes: the label changes, and 124 is described from the
        // products instead of the groups.
        w->findChild<QRadioButton *>(QStringLiteral("rbProduto"))->click();
        rotuloProduto = w->findChild<QLabel *>(QStringLiteral("lblCodigo"))->text();
        codigo->setFocus();
        codigo->setText(QStringLiteral("124"));
        tecla(w, Qt::Key_Return);
        descricoes << descricao->text();
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    TfrmRegrasDesconto::ExibirForm();
    EXPECT_EQ(codigos, (QStringList{QString(), QString(), QStringLiteral("7")}));
    EXPECT_EQ(descricoes, (QStringList{QStringLiteral("LANCHES"), QStringLiteral("LANCHES"), QStringLiteral("BATATA")}));
    EXPECT_EQ(linhasGrupo, 1); // HAMBURGUER's one level
    EXPECT_EQ(rotuloProduto, QStringLiteral("Produto"));
}

// Below full access the day's list is only looked at: typing a validity is refused.
TEST_F(RegrasDescontoTeste, ALookOnlyUserCannotTypeAValidity)
{
    md.sUSU_NOME = QStringLiteral("OLHA");
    executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('OLHA', 0) MATCHING (USU_NOME)"));
    // Access type '1' opens the screen but allows no change.
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'OLHA', 'frmRegrasDesconto', '1') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"));
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE) VALUES (1, 1, 'ANA', '1130001111')"));
    executar(QStringLiteral("INSERT INTO CADCLIENTEDESCTO (LOJ_CODIGO, CLI_CODIGO, CDE_DATA, CDE_VALIDADE) VALUES (1, 1, '2026-03-11', 3)"));
    // The outcome is collected from the model after the refused edit; aceito starts as true, so a
    // callback that stops early fails the test.
    QVariant depois;
    bool aceito = true;
    aoAbrirModal(QStringLiteral("frmRegrasDesconto"), [&](QWidget *w) {
        w->findChild<QTabWidget *>()->setCurrentIndex(1);
        aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *p) { tecla(p, Qt::Key_Return); }); // the only day
        w->findChild<QPushButton *>(QStringLiteral("btnConsData"))->click();
        QAbstractItemModel *m = w->findChild<QTableView *>(QStringLiteral("dbgClientes"))->model();
        ASSERT_GT(m->rowCount(), 0);
        prompter.esperarMensagem(Untfuncoes::TextoPermissaoNaoConcedida());
        // Column 2 is the validity. Writing through the model is what the grid does after typing,
        // so the refusal is tested without opening an editor. The value shown afterwards must
        // still be the stored 3.
        aceito = m->setData(m->index(0, 2), 9, Qt::EditRole);
        depois = m->data(m->index(0, 2), Qt::DisplayRole);
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    TfrmRegrasDesconto::ExibirForm();
    EXPECT_FALSE(aceito);
    EXPECT_EQ(depois.toInt(), 3);
}

// Goes through the customers' tab as a user does: the stored day is chosen in a search, a second
// customer is found by name and added, and F9 writes the list. The row of the first customer must
// survive that save.
TEST_F(RegrasDescontoTeste, CustomerTabPicksTheDayAndTheCustomerAndSavesWithF9)
{
    md.sUSU_NOME = QStringLiteral("GERENTE");
    executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0) MATCHING (USU_NOME)"));
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'GERENTE', 'frmRegrasDesconto', '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"));
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE) VALUES (1, 1, 'ANA', '1130001111')"));
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE) VALUES (1, 2, 'BRUNO', '1130002222')"));
    executar(QStringLiteral("INSERT INTO CADCLIENTEDESCTO (LOJ_CODIGO, CLI_CODIGO, CDE_DATA, CDE_VALIDADE) VALUES (1, 1, '2026-03-11', 3)"));
    aoAbrirModal(QStringLiteral("frmRegrasDesconto"), [](QWidget *w) {
        w->findChild<QTabWidget *>()->setCurrentIndex(1);
        // Waits for the focus instead of reading it at once, because the window system may deliver
        // it later.
        EXPECT_TRUE(esperarFoco(w->findChild<QDateEdit *>(QStringLiteral("dedData")))) << "on the customers the day is typed first";
        aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *p) { tecla(p, Qt::Key_Return); }); // the only day
        w->findChild<QPushButton *>(QStringLiteral("btnConsData"))->click();
        // Two letters are typed before Enter, so the search has to narrow the list to Bruno.
        // Without them Enter could take the first customer.
        aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *p) {
            digitar(p, QStringLiteral("BR"));
            tecla(p, Qt::Key_Return);
        });
        w->findChild<QPushButton *>(QStringLiteral("btnCodCliente"))->click();
        EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("edtNomeCliente"))->text(), QStringLiteral("BRUNO"));
        w->findChild<QPushButton *>(QStringLiteral("btnIncluir"))->click();
        EXPECT_TRUE(w->findChild<QPushButton *>(QStringLiteral("btnImportar"))->isEnabled());
        // The screen active again after the searches, as a window manager leaves it.
        ASSERT_TRUE(esperarFoco(w->findChild<QLineEdit *>(QStringLiteral("edtCodCliente"))));
        // The save by key. No answer is queued for the closing that follows, since the list has no
        // unsaved change left by then.
        tecla(w, Qt::Key_F9);
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    TfrmRegrasDesconto::ExibirForm();
    // The inner query sorts the codes before LIST joins them, because Firebird does not promise an
    // order for LIST by itself.
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(CLI_CODIGO, ',') FROM (SELECT CLI_CODIGO FROM CADCLIENTEDESCTO WHERE CDE_DATA = '2026-03-11' "
                                 "ORDER BY CLI_CODIGO)"))
                  .asString(),
              QStringLiteral("1,2"));
}

// The panel on "Clientes": a validity left empty is refused, not applied as 0 ("Sempre") to every
// customer shown.
TEST_F(RegrasDescontoTeste, ThePanelRefusesAnEmptyValidity)
{
    gerente();
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE) VALUES (1, 1, 'ANA', '1130001111')"));
    executar(QStringLiteral("INSERT INTO CADCLIENTEDESCTO (LOJ_CODIGO, CLI_CODIGO, CDE_DATA, CDE_VALIDADE) VALUES (1, 1, '2026-03-11', 3)"));
    bool aberto = false, ficou = false;
    aoAbrirModal(QStringLiteral("frmRegrasDesconto"), [&](QWidget *w) {
        w->findChild<QTabWidget *>()->setCurrentIndex(1);
        ASSERT_TRUE(esperarFoco(w->findChild<QDateEdit *>(QStringLiteral("dedData"))));
        aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *p) { tecla(p, Qt::Key_Return); }); // the only day
        w->findChild<QPushButton *>(QStringLiteral("btnConsData"))->click();
        // Registered early, but it runs only when F6 further down opens the panel. The option is
        // checked and its field emptied, which is the state that must be refused.
        aoAbrirModal(QStringLiteral("pnlAvancado"), [&](QWidget *p) {
            aberto = true;
            p->findChild<QCheckBox *>(QStringLiteral("ckbValidade"))->setChecked(true);
            auto *v = p->findChild<QLineEdit *>(QStringLiteral("edtValidade"));
            v->clear();
            prompter.esperarMensagem(QStringLiteral("Digite um valor para Validade."));
            p->findChild<QPushButton *>(QStringLiteral("btnExecutar"))->click();
            // The panel must still be visible after the message, so that the user can type the
            // value. The cancel button then closes it, or the window below would stay blocked.
            ficou = p->isVisible();
            p->findChild<QPushButton *>(QStringLiteral("btnCancelarAvancado"))->click();
        });
        auto *grade = w->findChild<QTableView *>(QStringLiteral("dbgClientes"));
        // F6 is sent with the focus in the customers' grid, and the wait makes sure that the focus
        // has arrived before the key is pressed.
        grade->setFocus();
        ASSERT_TRUE(esperarFoco(grade));
        tecla(w, Qt::Key_F6);
        prompter.responder(false, QStringLiteral("Deseja salvar as alterações?"));
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    TfrmRegrasDesconto::ExibirForm();
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(ficou);
    EXPECT_EQ(ler(QStringLiteral("SELECT CDE_VALIDADE FROM CADCLIENTEDESCTO WHERE CLI_CODIGO = 1")).asInteger(), 3);
}

// Going back to "Produtos" with customers added to the day's list offers to save them, and closes
// the list: a later F5 saves the rules typed meanwhile (kept, not read over) and writes no
// customer twice.
TEST_F(RegrasDescontoTeste, LeavingTheCustomersSavedThenSavingTheRulesWritesNoCustomerTwice)
{
    gerente();
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE) VALUES (1, 1, 'ANA', '1130001111')"));
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE) VALUES (1, 2, 'BRUNO', '1130002222')"));
    executar(QStringLiteral("INSERT INTO CADCLIENTEDESCTO (LOJ_CODIGO, CLI_CODIGO, CDE_DATA, CDE_VALIDADE) VALUES (1, 1, '2026-03-11', 3)"));
    int linhasDepois = -1;
    bool codigoHabilitado = true;
    aoAbrirModal(QStringLiteral("frmRegrasDesconto"), [&](QWidget *w) {
        // A rule typed on "Produtos" and not saved yet.
        QAbstractItemModel *regras = w->findChild<QTableView *>(QStringLiteral("dbgProdutos"))->model();
        // Column 3 is the active mark. The change exists only in memory while the test works on
        // the customers, and it must still be there when the rules are saved at the end.
        ASSERT_TRUE(regras->setData(regras->index(0, 3), QStringLiteral("S"), Qt::EditRole));
        auto *abas = w->findChild<QTabWidget *>();
        abas->setCurrentIndex(1);
        aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *p) { tecla(p, Qt::Key_Return); }); // the only day
        w->findChild<QPushButton *>(QStringLiteral("btnConsData"))->click();
        auto *cliente = w->findChild<QLineEdit *>(QStringLiteral("edtCodCliente"));
        cliente->setText(QStringLiteral("2"));
        // Setting the text by code does not emit this signal as typing and leaving the field does,
        // so it is emitted by hand to have the customer looked up.
        emit cliente->editingFinished();
        w->findChild<QPushButton *>(QStringLiteral("btnIncluir"))->click();
        // Changing the tab triggers the question, so the answer has to be queued first. With yes
        // the list is written and closed: no rows are left in its grid and the customer field is
        // disabled.
        prompter.responder(true, QStringLiteral("Deseja salvar as alterações para esta data?"));
        abas->setCurrentIndex(0);
        linhasDepois = w->findChild<QTableView *>(QStringLiteral("dbgClientes"))->model()->rowCount();
        codigoHabilitado = cliente->isEnabled();
        // The second save. The customers were already stored when the tab was left, and inserting
        // them again would break the key and take the rules back with them.
        w->findChild<QPushButton *>(QStringLiteral("btnSalvar"))->click();
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    TfrmRegrasDesconto::ExibirForm();
    EXPECT_EQ(linhasDepois, 0); // the day's list closed
    EXPECT_FALSE(codigoHabilitado);
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(CLI_CODIGO, ',') FROM (SELECT CLI_CODIGO FROM CADCLIENTEDESCTO WHERE CDE_DATA = '2026-03-11' "
                                 "ORDER BY CLI_CODIGO)"))
                  .asString(),
              QStringLiteral("1,2"));
    // One active rule for the counter, sale type 1: the mark typed at the beginning was neither
    // lost when the tabs changed nor read over.
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTODESCTO WHERE PDE_TIPOVENDA = 1 AND PDE_ATIVO = 'S'")).asInteger(), 1);
    EXPECT_FALSE(prompter.contem(QStringLiteral("Erro ao gravar configuração.")));
}

// Esc never closes the screen: in the grid it only cancels an edit that is open, elsewhere it steps
// back a control. The title bar's button closes it as "Fechar [F7]" does, offering the save.
TEST_F(RegrasDescontoTeste, EscKeepsTheScreenAndItsEditsAndTheTitleButtonOffersTheSave)
{
    gerente();
    bool abertaAposEsc = false;
    QVariant ativo;
    aoAbrirModal(QStringLiteral("frmRegrasDesconto"), [&](QWidget *w) {
        auto *grade = w->findChild<QTableView *>(QStringLiteral("dbgProdutos"));
        ASSERT_TRUE(grade->model()->setData(grade->model()->index(0, 3), QStringLiteral("S"), Qt::EditRole));
        grade->setFocus();
        // Another column than the one changed before is put into edit, so cancelling the edit must
        // not touch the mark already set in column 3.
        grade->setCurrentIndex(grade->model()->index(0, 8));
        grade->edit(grade->currentIndex()); // an edit open in the grid: Esc cancels it
        // Three presses: the first can cancel the open edit, and the others meet a grid without
        // one. The window must stay open through all of them.
        for (int i = 0; i < 3; ++i)
            tecla(w, Qt::Key_Escape);
        QApplication::processEvents();
        abertaAposEsc = w->isVisible();
        ativo = grade->model()->data(grade->model()->index(0, 3), Qt::DisplayRole);
        prompter.responder(true, QStringLiteral("Deseja salvar as alterações?"));
        // Uses the button in the title bar and not "Fechar": it has to lead to the same question,
        // and with yes the changed rule is stored.
        w->findChild<QToolButton *>(QStringLiteral("btnFecharTitulo"))->click();
    });
    TfrmRegrasDesconto::ExibirForm();
    EXPECT_TRUE(abertaAposEsc);
    EXPECT_EQ(ativo.toString(), QStringLiteral("S"));
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTODESCTO WHERE PDE_TIPOVENDA = 1 AND PDE_ATIVO = 'S'")).asInteger(), 1);
}

// The coupon screen takes the sale screens' frame: the whole screen, the title bar whose hh:mm
// clock is refreshed every 30 seconds, and the footer with the fiscal menu's button.
TEST_F(RetaguardaFidelidadeTeste, TheCouponScreenFillsTheScreenWithTheSaleFrame)
{
    bool cheia = false, rodape = false;
    int relogio = 0;
    aoAbrirModal(QStringLiteral("frmCupomFidelidade"), [&](QWidget *w) {
        cheia = w->isFullScreen();
        const QWidget *barra = w->findChild<QWidget *>(QStringLiteral("pnlRodape"));
        rodape = barra && barra->findChild<QPushButton *>(QStringLiteral("btnMenuFiscal"));
        // The timer is looked for inside the title bar. If either is missing, relogio stays 0 and
        // the comparison with 30000 milliseconds fails.
        if (const QWidget *titulo = w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda")))
            if (const auto *t = titulo->findChild<QTimer *>(QStringLiteral("tmrHora")))
                relogio = t->interval();
        w->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    });
    EXPECT_FALSE(TfrmCupomFidelidade::ExibirForm(0, QStringLiteral("TS"), {}));
    EXPECT_TRUE(cheia);
    EXPECT_TRUE(rodape);
    EXPECT_EQ(relogio, 30000);
}

// The panel "Avançado" on "Produtos": an option checked with no choice stops with its message and
// puts the focus on that option's field.
TEST_F(RegrasDescontoTeste, ThePanelFocusesTheFieldOfAnOptionCheckedWithoutAChoice)
{
    gerente();
    // Each case pairs a check box with the field that must get the focus and the message shown
    // before. The three are run in one opening of the panel.
    const struct
    {
        const char *opcao, *campo, *mensagem;
    } casos[] = {
        {"ckbAtivo", "cbxAtivo", "Especifique um valor para Ativo."},
        {"ckbMomento", "cbxMomento", "Digite um valor para Momento."},
        {"ckbTipoVendaOrigem", "cbxTipoVendaOrigem", "Digite um Tipo de Venda para Importar."},
    };
    QStringList focos;
    bool ficou = false;
    aoAbrirModal(QStringLiteral("frmRegrasDesconto"), [&](QWidget *w) {
        aoAbrirModal(QStringLiteral("pnlAvancado"), [&](QWidget *p) {
            for (const auto &c : casos) {
                // Leaves exactly one option checked, so the message and the focus belong to that
                // option and not to one left over from the turn before.
                for (QCheckBox *k : p->findChildren<QCheckBox *>())
                    k->setChecked(k->objectName() == QLatin1String(c.opcao));
                // Moves the focus away first. Otherwise the field from the previous turn could
                // still hold it, and a refusal that sets no focus would go unnoticed.
                p->findChild<QPushButton *>(QStringLiteral("btnCancelarAvancado"))->setFocus();
                prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
                // The click returns with the panel still open, because each refusal keeps it; the
                // next turn depends on that.
                p->findChild<QPushButton *>(QStringLiteral("btnExecutar"))->click();
                focos << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            }
            ficou = p->isVisible();
            p->findChild<QPushButton *>(QStringLiteral("btnCancelarAvancado"))->click();
        });
        auto *grade = w->findChild<QTableView *>(QStringLiteral("dbgProdutos"));
        grade->setFocus();
        ASSERT_TRUE(esperarFoco(grade));
        tecla(w, Qt::Key_F6);
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    TfrmRegrasDesconto::ExibirForm();
    EXPECT_TRUE(ficou);
    EXPECT_EQ(focos, (QStringList{QStringLiteral("cbxAtivo"), QStringLiteral("cbxMomento"), QStringLiteral("cbxTipoVendaOrigem")}));
}

// The panel "Avançado" (F6): the copy from another sale type sits in its own group and keeps its
// check between uses of the panel; the value takes the format of the type chosen.
TEST_F(RegrasDescontoTeste, ThePanelKeepsItsSourceOptionAndFormatsTheValueByItsType)
{
    gerente();
    md.sMOE_SIMBOLO = QStringLiteral("R$");
    QString grupo, formatoPerc, formatoValor;
    QList<bool> origem;
    aoAbrirModal(QStringLiteral("frmRegrasDesconto"), [&](QWidget *w) {
        for (int vez = 0; vez < 2; ++vez) {
            // The callback is registered again for each opening, as the panel is opened twice by
            // F6. The number of the turn is captured by value, so each callback keeps its own.
            aoAbrirModal(QStringLiteral("pnlAvancado"), [&, vez](QWidget *p) {
                auto *k = p->findChild<QCheckBox *>(QStringLiteral("ckbTipoVendaOrigem"));
                origem << k->isChecked();
                if (vez == 0) {
                    grupo = p->findChild<QGroupBox *>(QStringLiteral("grbImportar"))->title();
                    auto *tipo = p->findChild<QComboBox *>(QStringLiteral("cbxTipo"));
                    auto *valor = p->findChild<QDoubleSpinBox *>(QStringLiteral("edtValor"));
                    // Position 0 is the percentage and position 1 the amount in money. The prefix
                    // and the number of decimals are joined into one text: "% " with 3 decimals
                    // gives "% 3", and the currency symbol with 2 gives "R$ 2".
                    tipo->setCurrentIndex(0);
                    formatoPerc = valor->prefix() + QString::number(valor->decimals());
                    tipo->setCurrentIndex(1);
                    formatoValor = valor->prefix() + QString::number(valor->decimals());
                    // Checked in the first opening, which is then left by the cancel button. The
                    // second opening must find it checked, so the list of states is false, then
                    // true.
                    k->setChecked(true);
                }
                p->findChild<QPushButton *>(QStringLiteral("btnCancelarAvancado"))->click();
            });
            // the screen active again after the panel, as a window manager leaves it
            auto *grade = w->findChild<QTableView *>(QStringLiteral("dbgProdutos"));
            grade->setFocus();
            ASSERT_TRUE(esperarFoco(grade));
            tecla(w, Qt::Key_F6);
        }
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    TfrmRegrasDesconto::ExibirForm();
    EXPECT_EQ(grupo, QStringLiteral("Importar do Tipo de Venda"));
    EXPECT_EQ(formatoPerc, QStringLiteral("% 3"));
    EXPECT_EQ(formatoValor, QStringLiteral("R$ 2"));
    EXPECT_EQ(origem, (QList<bool>{false, true}));
}
