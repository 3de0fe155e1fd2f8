// The daily cash report of a closed day: its text for the viewer, the figures per terminal and
// day against the closing reports of the openings, the integration file and the management
// report on the simulated fiscal printer.
#include "DiarioFixture.h"
#include "FiscalFixture.h"

#include "cash/reports/CaixaDiario.h"
#include "cash/reports/FechatoFiscal.h"
#include "cash/reports/Untfuncoes_relcaixa.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

// Compares generated cash reports with whole expected texts and with figures picked out of their
// lines. Each test changes the fixture's day through settings or SQL, runs a report to a file, a
// printer port, the simulated printer or a list of lines, and then reads the result back as lines.
// Two small helpers turn a labelled line into an amount, so that different reports can be added up
// and compared. The setup of a test has to come before the report call, because the report reads
// the database, the settings and the shared md object while it runs.
const char *kDiario = R"(

                          CAIXA DIARIO (Sequência: 4)
--------------------------------------------------------------------------------
CNPJ: 11.222.333/0001-44 / IE: 123456789
RESTAURANTE TESTE
--------------------------------------------------------------------------------
Data Abertura....: 10/03/2026 08:00:00
Data Fechamento..: 10/03/2026 23:10:00
--------------------------------------------------------------------------------
                           *** ABERTURA DE CAIXA ***
PDV ABER F. INIC. FAT BRUTO OPERADOR
  1   1   100,00    190,00 JOÃO OPERADOR                                        
  2   1    50,00     40,00 MARIA GERENTE                                        
        -------- ---------
          150,00    230,00
================================================================================
                         *** RESULTADO OPERACIONAL ***
Venda Balcao.....:      90,00
Venda Delivery...:      30,00
Venda Mesa.......:      80,00
Venda Cliente....:      30,00
                   ----------
Faturamento Bruto:     230,00
(+) Tx. Entrega..:       5,00
(+) Tx. Serv Mesa:       8,00
(+) Couvert Mesa :       6,00
(+) Gorjeta......:       2,00
(+) Emissao CVale:       4,00
(+) Suprimento...:      50,00
(+) Pagto Cliente:      40,00
(-) Venda Cliente:      30,00
(-) Sangria......:      60,00
(-) Desconto.....:       5,00
(-) TICKET REFEIC:      50,00
                   ----------
RES. OPERACIONAL.:     200,00
================================================================================
                         *** CONTAGEM DE NUMERARIOS ***
Tipo Pagto            Sistema   %      Manual   %
DINHEIRO               165,00  82,50   160,00  80,00
CARTAO CREDITO          35,00  17,50    35,00  17,50
                     --------        -------- ------ 
TOTAL                  200,00          195,00  97,50
DIFERENCA               -5,00
--------------------------------------------------------------------------------
Troco.......................:      10,00
Numero de Entrega...........:          1
TC-Total Cupom............:          6
TM-Ticket Medio.............:      38,33
TM-Ticket Medio por Cliente.:      28,75
--------------------------------------------------------------------------------
                          INFORMATIVO DE VENDA CLIENTE                          
--------------------------------------------------------------------------------
Venda Balcao
   Fat. Bruto....:      30,00
   Desconto......:       0,00
--------------------------------------------------------------------------------

Resumo por Tipo de Venda
01 - Salao.......:     240,00
02 - Viagem......:      30,00
                   ----------
Total Bruto......:     270,00
--------------------------------------------------------------------------------
                              SUPRIMENTO DE CAIXA
--------------------------------------------------------------------------------
CONTROLE     VALOR HISTORICO
       1     50,00 TROCO DO BANCO
         ---------
TOTAL        50,00
--------------------------------------------------------------------------------
                                SANGRIA DE CAIXA
--------------------------------------------------------------------------------
CONTROLE HISTORICO
         VLR.TOTAL DESCRIÇÃO

       1 RETIRADA GERENCIA
             60,00 DINHEIRO
         ---------
             60,00
Data/Hora: 10/03/2026 16:00:00
Operador: 2 - JOÃO OPERADOR

--------------------------------------------------------------------------------
TOTAL SANGRIA:     60,00
--------------------------------------------------------------------------------
                              BAIXA DO CARRO FORTE
--------------------------------------------------------------------------------
DATA/HORA               VALOR
10/03/2026 17:00:00    150,00
MALOTE 1

                    ---------
TOTAL RETIRADA:        150,00
--------------------------------------------------------------------------------
               CANCELAMENTO VENDA BALCAO (ANTES ENVIAR PRODUCAO)
--------------------------------------------------------------------------------
Ctrl.   Cod. Produto      Qtde   Subt Operador    Hora
   101    10  X-BURGUER  1,000  20,00 JOAO       12:05
--------------------------------------------------------------------------------
TOTAL:      20,00
--------------------------------------------------------------------------------
                            MOVIMENTACAO DE PRODUTO
 Cód. Produto                                                Qtde  Subtot  %/Tot
--------------------------------------------------------------------------------
LANCHES
--------------------------------------------------------------------------------
   10 X-BURGUER                                             9,000  180,00  78,26
--------------------------------------------------------------------------------
TOTAL                                                       9,000  180,00  78,26
--------------------------------------------------------------------------------
BEBIDAS
--------------------------------------------------------------------------------
   20 REFRIGERANTE/LATA                                     2,000   20,00   8,70
   20 REFRIGERANTE/2L                                       3,000   30,00  13,04
--------------------------------------------------------------------------------
TOTAL                                                       5,000   50,00  21,74
--------------------------------------------------------------------------------
Periodo         Vendas    TC       TM
07:00 - 07:59     0,00     0     0,00
08:00 - 08:59     0,00     0     0,00
09:00 - 09:59     0,00     0     0,00
10:00 - 10:59     0,00     0     0,00
11:00 - 11:59     0,00     0     0,00
12:00 - 12:59   230,00     5    46,00
13:00 - 13:59     0,00     0     0,00
14:00 - 14:59     0,00     0     0,00
15:00 - 15:59     0,00     0     0,00
16:00 - 16:59     0,00     0     0,00
17:00 - 17:59     0,00     0     0,00
18:00 - 18:59     0,00     0     0,00
19:00 - 19:59     0,00     0     0,00
20:00 - 20:59     0,00     0     0,00
21:00 - 21:59     0,00     0     0,00
22:00 - 22:59     0,00     0     0,00
23:00 - 23:59     0,00     0     0,00
00:00 - 00:59     0,00     0     0,00
01:00 - 01:59     0,00     0     0,00
02:00 - 02:59     0,00     0     0,00
03:00 - 03:59     0,00     0     0,00
04:00 - 04:59     0,00     0     0,00
05:00 - 05:59     0,00     0     0,00
06:00 - 06:59     0,00     0     0,00)";

// The fiscal report's head, at 48 columns, down to the cash count.
const char *kDiarioFiscalInicio = R"(
                  CAIXA DIARIO
------------------------------------------------
Data Abertura....: 10/03/2026
------------------------------------------------
           *** ABERTURA DE CAIXA ***
PDV ABER F. INIC. FAT BRUTO OPERADOR
  1   1   100,00    190,00 JOÃO OPERADOR        
  2   1    50,00     40,00 MARIA GERENTE        
        -------- ---------
          150,00    230,00
================================================
         *** RESULTADO OPERACIONAL ***
Venda Balcao.....:      90,00
Venda Delivery...:      30,00
Venda Mesa.......:      80,00
Venda Cliente....:      30,00
                   ----------
Faturamento Bruto:     230,00
(+) Tx. Entrega..:       5,00
(+) Tx. Serv Mesa:       8,00
(+) Couvert Mesa :       6,00
(+) Gorjeta......:       2,00
(+) Emissao CVale:       4,00
(+) Suprimento...:      50,00
(+) Pagto Cliente:      40,00
(-) Venda Cliente:      30,00
(-) Sangria......:      60,00
(-) Desconto.....:       5,00
(-) TICKET REFEIC:      50,00
                   ----------
RES. OPERACIONAL.:     200,00
================================================
         *** CONTAGEM DE NUMERARIOS ***
Tipo Pagto Sistema   %     Manual   %
DINHEIRO    165,00  82,50  160,00  80,00
CARTAO CRE   35,00  17,50   35,00  17,50
           -------        ------- ------ 
TOT.        200,00         195,00  97,50
DIFERENCA    -5,00
------------------------------------------------)";

// The amount of the first line that starts with the label, as written.
QString valorDe(const QStringList &linhas, const QString &rotulo)
{
    // The first match wins, so a label has to be long enough to meet the wanted line before any
    // other. The rest of the line comes back whole: on the cash count's total it holds both
    // amounts and the percentage, not one number.
    for (const QString &l : linhas)
        if (l.startsWith(rotulo))
            return l.mid(rotulo.size()).trimmed();
    // A text that no report prints makes a missing line fail the comparison with a readable value,
    // where an empty string could pass for a blank amount.
    return QStringLiteral("<sem linha>");
}

// Turns an amount as the reports print it into a Currency that can be added. "1.234,56" first
// loses its thousands point, giving "1234,56", and then gets a decimal point, giving "1234.56".
Currency dinheiro(const QString &texto)
{
    // A copy is edited, as the argument is const and both calls below change the string in place.
    QString t = texto;
    // The points must go before the comma is changed. In the other order "230,00" would become
    // "230.00" and then "23000", a hundred times the amount.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::fromString(t);
}

} // namespace

// Adds to the fixture the two ways the tests obtain a report as lines, plus a reader for the log.
// The daily and the closing report go to files of different names in the same folder, so running
// one leaves the other's file alone. A second run of the same report uses the same path again,
// which is why both helpers return the lines and not the path.
class DiarioTeste : public DiarioFixture
{
protected:
    // Every line of the terminal's logs.
    QString logTerminal()
    {
        // The files are joined in the order the iterator finds them, with nothing between them,
        // and a file that can't be opened is skipped. Tests should therefore look for text within
        // one log line and not rely on the order of entries across files.
        QString log;
        QDirIterator it(md.sPathLogPDV, {QStringLiteral("*.txt"), QStringLiteral("*.TXT"), QStringLiteral("*.log"), QStringLiteral("*.LOG")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                log += QString::fromUtf8(f.readAll()); // our own logs are UTF-8
        }
        return log;
    }
    QStringList texto(const QDate &data, int pdv, bool zerados = false)
    {
        // The path is passed in as Arquivo and must come back unchanged in the result, so the
        // viewer's text goes where the caller asked.
        const QString arq = pasta.filePath(QStringLiteral("CAIXADIARIO.TXT"));
        const auto r = Untfuncoes::ImprimirCaixaDiario(
            {.LOJ_CODIGO = 1, .CAI_DATA = data, .TipoSaida = QStringLiteral("v"), .ExibirValoresZerados = zerados,
             .PDV_CODIGO = pdv, .Arquivo = arq});
        // EXPECT is used here because the ASSERT macros return without a value and don't compile
        // in a function that returns a list. After a failure the helper still goes on to read the
        // file.
        EXPECT_TRUE(r.escrito);
        EXPECT_EQ(r.arquivo, arq);
        return linhas(arq);
    }
    // The closing report of one opening, as the viewer gets it.
    QStringList fechamento(const QDate &data, int pdv, int abertura)
    {
        const QString arq = pasta.filePath(QStringLiteral("FECHATOCAIXA.TXT"));
        // Store, terminal, day and opening together pick the report. The opening number alone is
        // not enough: on the fixture's first day terminals 1 and 2 both have an opening 1.
        Untfuncoes::ParamFechato p{.LOJ_CODIGO = 1, .PDV_CODIGO = pdv, .CAI_DATA = data, .CAI_ABERTURA = abertura,
                                   .TipoSaida = QStringLiteral("V"), .Arquivo = arq, .ExibirValoresZerados = false,
                                   .FlashEstoque = false};
        EXPECT_TRUE(Untfuncoes::ImprimirFechato(p).escrito);
        return linhas(arq);
    }
};

// The still open opening's sale of 12:20 is in no figure, not even in the receipts of the 12:00
// period (5, not 6), whose average ticket divides the sales of the closed openings only.
TEST_F(DiarioTeste, TheDayOfEveryTerminalListsItsClosedOpeningsAndLeavesTheOpenOneOutOfTheMoney)
{
    // Set before the report runs, as the expected text includes the section of counter sales
    // cancelled before going to production, with its Hora column.
    definirConfig(QStringLiteral("CFG_FECCXCANCBAL"), QStringLiteral("3"));
    // Terminal 0 asks for all terminals. The leading :: reaches the free function that splits an
    // expected text into lines; inside the test the member texto hides it.
    compararLinhas(texto(dia(), 0), ::texto(kDiario));
}

TEST_F(DiarioTeste, TerminalsAndDaysAddUpToTheClosingReportsOfTheirOpenings)
{
    // One report to check: its day and terminal, the three amounts it must print, and the openings
    // whose closing reports must add up to the first two of them.
    struct Caso
    {
        QDate data;
        int pdv;
        const char *bruto, *resultado, *contado;
        // Each pair is a terminal and an opening number, in that order, as the loop below unpacks
        // them.
        QList<std::pair<int, int>> aberturas; // the closed openings the day covers
    };
    // The first case is the sum of the next two: gross 190,00 + 40,00 = 230,00, result 160,00 +
    // 40,00 = 200,00 and counted 155,00 + 40,00 = 195,00. The second day has a single opening, and
    // its counted amount differs from its result.
    const QList<Caso> casos{
        {dia(), 0, "230,00", "200,00", "195,00", {{1, 1}, {2, 1}}},
        {dia(), 1, "190,00", "160,00", "155,00", {{1, 1}}},
        {dia(), 2, "40,00", "40,00", "40,00", {{2, 1}}},
        {dia2(), 0, "25,00", "25,00", "105,00", {{1, 1}}},
    };
    for (const Caso &c : casos) {
        // Names the day and the terminal in a failure message, since the same checks run for all
        // the cases.
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString() + " PDV " + std::to_string(c.pdv));
        const QStringList t = texto(c.data, c.pdv);
        EXPECT_EQ(valorDe(t, QStringLiteral("Faturamento Bruto: ")), QLatin1String(c.bruto));
        EXPECT_EQ(valorDe(t, QStringLiteral("RES. OPERACIONAL.: ")), QLatin1String(c.resultado));
        // The blanks in the label keep it to the padded total lines, and the cash count's is the
        // first of them. What follows holds the system amount, the counted amount and the
        // percentage, as in "200,00 195,00 97,50" for the whole day, so the counted amount is
        // searched for within it.
        EXPECT_TRUE(valorDe(t, QStringLiteral("TOTAL   ")).contains(QLatin1String(c.contado)));
        // Contains on a string list compares whole lines, so the terminal must stand on a line of
        // its own. The comparison with pdv > 0 checks both ways: the line is there for a chosen
        // terminal and absent for terminal 0.
        EXPECT_EQ(t.contains(QStringLiteral(" PDV: ") + QString::number(c.pdv)), c.pdv > 0);
        Currency bruto, resultado;
        // The same two labels are read from each closing report and added up. This ties the two
        // reports to each other and not only to the constants: a change that shifts one of them
        // alone shows up here.
        for (const auto &[pdv, abertura] : c.aberturas) {
            const QStringList f = fechamento(c.data, pdv, abertura);
            bruto += dinheiro(valorDe(f, QStringLiteral("Faturamento Bruto: ")));
            resultado += dinheiro(valorDe(f, QStringLiteral("RES. OPERACIONAL.: ")));
        }
        EXPECT_EQ(bruto, dinheiro(QLatin1String(c.bruto)));
        EXPECT_EQ(resultado, dinheiro(QLatin1String(c.resultado)));
    }
}

// A withdrawal paid in two methods: the daily report heads each method's line with the control and
// the history cut to the width less the control column; the closing report heads it once, at
// full width.
TEST_F(DiarioTeste, AWithdrawalInTwoMethodsHeadsEachMethodOnTheDailyReport)
{
    // The text is 88 characters long, 18 of words and 70 of filler, so it exceeds both the 71 and
    // the 80 characters at which the two reports cut it.
    const QString historico = QStringLiteral("RETIRADA GERENCIA ") + QString(70, QLatin1Char('X'));
    executar(QStringLiteral("UPDATE SANGRIA SET SAN_HISTORICO = :H WHERE SAN_CONTROLE = 1"), {{"H", historico}});
    // The withdrawal of 60,00 becomes 40,00 in cash, and the next statement adds 20,00 on method
    // 2. The total stays at 60,00, so only the way the lines are laid out changes.
    executar(QStringLiteral("UPDATE SANGRIAFINAL SET SAF_VALOR = 40 WHERE SAN_CONTROLE = 1 AND CAI_DATA = :D"), {{"D", dia()}});
    executar(QStringLiteral("INSERT INTO SANGRIAFINAL (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, FIN_CODIGO, SAF_VALOR) VALUES (1, :D, 1, 2, 20)"),
             {{"D", dia()}});
    // The control column takes 9 characters with its trailing blank. This leaves 80 - 9 = 71 for
    // the history on the daily report, while the closing report prints 80 characters after the
    // column.
    const QString cabeca = QStringLiteral("       1 ");
    // This local string hides the helper function of the same name for the rest of the test.
    const QString dinheiro = QStringLiteral("             40,00 DINHEIRO");
    const QString cartao = QStringLiteral("             20,00 CARTAO CREDITO");
    const QString inicio = QStringLiteral("VLR.TOTAL DESCRIÇÃO");
    const QString fim = QStringLiteral("         ---------");
    // The excerpt starts with the line that holds the first mark and stops before the line of the
    // second, so the expected list has the heading but not the rule of dashes. The empty string is
    // the blank line under the heading.
    EXPECT_EQ(trecho(texto(dia(), 0), inicio, fim),
              (QStringList{QStringLiteral("         VLR.TOTAL DESCRIÇÃO"), QString(), cabeca + historico.left(71), dinheiro,
                           cabeca + historico.left(71), cartao}));
    EXPECT_EQ(trecho(fechamento(dia(), 1, 1), inicio, fim),
              (QStringList{QStringLiteral("         VLR.TOTAL DESCRIÇÃO"), QString(), cabeca + historico.left(80), dinheiro, cartao}));
}

// A withdrawal whose opening's operator is no longer registered keeps its lines under the total
// that counts it, signed with the operator's code.
TEST_F(DiarioTeste, AWithdrawalOfAnOperatorNoLongerRegisteredIsStillListed)
{
    // Operator 2 is the one who signs the fixture's withdrawal, so its opening now points to an
    // employee row that is gone. A query that requires that row would drop the withdrawal's lines
    // while the total still said 60,00.
    executar(QStringLiteral("DELETE FROM CADFUNCIONARIO WHERE FUN_CODIGO = 2"));
    const QStringList t = texto(dia(), 0);
    // The end mark contains the total, so the excerpt proves both that the lines are listed and
    // that the sum still counts them. The operator line keeps the blank after the dash, where the
    // name would have been.
    EXPECT_EQ(trecho(t, QStringLiteral("VLR.TOTAL DESCRIÇÃO"), QStringLiteral("TOTAL SANGRIA:     60,00")),
              (QStringList{QStringLiteral("         VLR.TOTAL DESCRIÇÃO"), QString(), QStringLiteral("       1 RETIRADA GERENCIA"),
                           QStringLiteral("             60,00 DINHEIRO"), QStringLiteral("         ---------"),
                           QStringLiteral("             60,00"), QStringLiteral("Data/Hora: 10/03/2026 16:00:00"),
                           QStringLiteral("Operador: 2 - "), QString(), QString(80, QLatin1Char('-'))}))
        << t.join(QLatin1Char('\n')).toStdString();
}

// A credit taken in a debit method counts in the text daily report only on a sale not issued as
// an NF-e; the daily report on the fiscal printer and the closing report take it on every
// finished sale.
TEST_F(DiarioTeste, DebitMethodCreditsOfAnInvoicedSaleStayOutOfTheTextDailyReportOnly)
{
    // The same caption is looked up in all three reports, which lets one loop compare them.
    const QString ticket = QStringLiteral("(-) TICKET REFEIC: ");
    struct Caso {
        const char *relatorio;
        // Kept as a function and not as a list, because each report is produced twice, once before
        // the credits are inserted and once after.
        std::function<QStringList()> linhas;
        int acrescimo; // the credits of the two sales the report adds
    };
    // Sale 1 gets a credit of 7 and the invoiced sale 60 one of 9. The text daily report adds only
    // the 7 and ends at 57,00; the other two add 7 + 9 = 16 and end at 66,00.
    const std::vector<Caso> casos{
        {"text daily report", [&] { return texto(dia(), 0); }, 7},
        {"daily report on the fiscal printer", [&] { return Untfuncoes::LinhasCaixaDiarioFiscal(1, dia(), false, 0, false); }, 16},
        {"closing report", [&] { return fechamento(dia(), 1, 1); }, 16},
    };
    // The amounts before the change must be taken ahead of the inserts below. They are stored in
    // the order of the cases, and the last loop pairs them by index.
    std::vector<Currency> antes;
    for (const Caso &caso : casos) {
        antes.push_back(dinheiro(valorDe(caso.linhas(), ticket)));
        EXPECT_EQ(antes.back(), Currency(50)) << caso.relatorio;
    }
    // The new sale is made for this test, and its row in VENDANFE with type E marks it as issued
    // on an NF-e. Sale 1 gets no such row here, so the two sales differ in just the point under
    // test.
    venda(60, 1, 0);
    executar(QStringLiteral("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TIPONF) VALUES (1, :D, 60, 'E')"), {{"D", dia()}});
    // One named value fills both amount columns, VCR_VALOR and VCR_VLRFIN, so the expected
    // increase doesn't depend on which of them a report adds.
    for (auto [controle, valor] : {std::pair{1, 7}, std::pair{60, 9}})
        executar(QStringLiteral("INSERT INTO VENDACREDITO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, FIN_CODIGO, PDV_CODIGO, "
                                "VCR_CONTROLE, VCR_VALOR, VCR_VLRFIN) VALUES (1, :D, :C, 1, 3, 1, 1, :V, :V)"),
                 {{"D", dia()}, {"C", controle}, {"V", Currency(valor)}});
    for (size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(dinheiro(valorDe(casos[i].linhas(), ticket)), antes[i] + Currency(casos[i].acrescimo)) << casos[i].relatorio;
}

// A product of no group, as the service charge is, or whose group has no row, keeps its name in the
// product movement of the daily and the closing reports and of the fiscal printer's daily report
// (a line of a code and an amount would say nothing); the group it opens is empty, or the
// printer's filler on the fiscal daily report.
TEST_F(DiarioTeste, AProductOfNoGroupIsNamedInTheProductMovement)
{
    // NULL is a product without a group, and 77 a group code that has no row. Both must lead to
    // the same lines.
    for (const char *grupo : {"NULL", "77"}) {
        SCOPED_TRACE(grupo);
        // The second pass inserts product 9002 again, so the rows of the first pass have to go. A
        // sale item left behind would also be added to the movement and change the 1,24 expected
        // below.
        executar(QStringLiteral("DELETE FROM VENDAITEM WHERE PRO_CODIGO = 9002"));
        executar(QStringLiteral("DELETE FROM CADPRODUTONIVEL WHERE PRO_CODIGO = 9002"));
        executar(QStringLiteral("DELETE FROM CADPRODUTO WHERE PRO_CODIGO = 9002"));
        // The group is put into the statement as text and not bound, because it has to arrive as
        // the SQL keyword NULL in the first pass and as a number in the second.
        executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, GRP_CODIGO) VALUES (1, 9002, 'TAXA DE SERVICO', %1)")
                     .arg(QString::fromLatin1(grupo)));
        executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) VALUES (1, 9002, 1, 1.24, 'S')"));
        // The item must exist before any of the reports is run, since the movement lists what was
        // sold.
        item(1, 9, 9002, 1, 1, Currency::fromString(QStringLiteral("1.24")));
        // The last argument asks for the product movement, which the fiscal daily report leaves
        // out when it is false.
        const QStringList fiscal = Untfuncoes::LinhasCaixaDiarioFiscal(1, dia(), false, 0, true);
        for (const QStringList &t : {texto(dia(), 0), fechamento(dia(), 1, 1), fiscal}) {
            // The code is right-aligned in five characters, so 9002 has one blank before it.
            // Anchoring the pattern at the line start keeps it from matching the number elsewhere
            // in a report.
            const QStringList achadas = t.filter(QRegularExpression(QStringLiteral("^ 9002 ")));
            // Exactly one line is required, which also catches a product listed twice. It has to
            // be an ASSERT, as first() below needs a list that isn't empty.
            ASSERT_EQ(achadas.size(), 1) << t.join(QLatin1Char('\n')).toStdString();
            // Only the start of the name is compared, which leaves room for a column that cuts it
            // short.
            EXPECT_TRUE(achadas.first().startsWith(QStringLiteral(" 9002 TAXA DE SERV"))) << achadas.first().toStdString();
            EXPECT_TRUE(achadas.first().contains(QStringLiteral("1,24"))) << achadas.first().toStdString();
        }
        // The loop has already made sure that the fiscal list has one such line, so value(0) is
        // that line and not the empty default.
        const qsizetype linha = fiscal.indexOf(fiscal.filter(QRegularExpression(QStringLiteral("^ 9002 "))).value(0));
        // Two lines are read upwards from here, and at() needs a valid index.
        ASSERT_GE(linha, 2);
        // A group opens with its name, then a rule, then its first product, so the group's name
        // stands two lines above the product.
        EXPECT_EQ(fiscal.at(linha - 2), QStringLiteral("\u00FE"));
    }
}

TEST_F(DiarioTeste, ADayWithoutAClosingTimeSaysSoAndTheOtherDaysFiguresStayOut)
{
    // The second day has one opening and no closing time, while the withdrawal belongs to the
    // first day. Its section appearing here would mean that the day filter failed.
    const QStringList t = texto(dia2(), 0);
    // The whole line must match, including the blank after the text.
    EXPECT_TRUE(t.contains(QStringLiteral("Data Fechamento..: Não Disponível ")));
    // Also a whole line, so the title must stand alone here, without the sequence number that the
    // closed day prints after it.
    EXPECT_TRUE(t.contains(QStringLiteral("                                  CAIXA DIARIO")));
    EXPECT_TRUE(t.contains(QStringLiteral("  1   1    80,00     25,00 JOÃO OPERADOR                                        ")));
    // The lines are joined so that the title is found anywhere within a line. A search for a whole
    // line would miss an indented title, and this negative check would then pass without proving
    // anything.
    EXPECT_FALSE(t.join(QLatin1Char('\n')).contains(QStringLiteral("SANGRIA DE CAIXA")));
    EXPECT_EQ(valorDe(t, QStringLiteral("TC-Total Cupom............: ")), QStringLiteral("1"));
}

TEST_F(DiarioTeste, PendingContingencyReceiptsAreListedForTheChosenTerminalOnly)
{
    // Both flags are set before any report is run, as the section on contingency receipts is
    // expected from here on.
    md.gb_NFCSAT = true;
    md.gb_PDVTrabNotaFiscCons = true;
    // Pending since the day before on terminal 1, one of them in another state than open; one
    // already sent does not count.
    for (int controle : {50, 51})
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, "
                                "VEN_SITUACAO, VEN_VLRBRUTO, VEN_VLRTOTAL) VALUES (1, :D, :C, 1, 1, 1, 'F', 12.5, 12.5)"),
                 {{"D", dia().addDays(-1)}, {"C", controle}});
    // Sales 50 and 51 have no sending date and so are pending, in status O and P. Sale 2, of the
    // report's own day, has a sending date. Number 322 must therefore be missing, while 321 and
    // 323 appear although they are a day older than the report.
    for (auto [controle, numero, enviado, status] :
         {std::tuple{50, 321, false, "O"}, std::tuple{51, 323, false, "P"}, std::tuple{2, 322, true, "O"}})
        executar(QStringLiteral("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TIPONF, VNE_TIPOEMISSAO, VNE_NUMERO, "
                                "VNE_SERIE, VNE_STATUS, VNE_DATAENVIO) VALUES (1, :D, :C, 'V', 9, :N, '1', :S, :E)"),
                 {{"D", controle == 2 ? dia() : dia().addDays(-1)}, {"C", controle}, {"N", numero},
                  {"S", QString::fromLatin1(status)}, {"E", enviado ? SqlValue(dia()) : SqlValue()}});
    const QStringList um = texto(dia(), 1);
    // The index is -1 when the title is missing, and the ASSERT stops the test before the index is
    // used to cut the list.
    const int titulo = int(um.indexOf(QStringLiteral("NFC-E CONTINGENCIA NAO TRANSMITIDA")));
    ASSERT_GT(titulo, 0);
    // The excerpt starts two lines above the title and has no length, so it runs to the end of the
    // report and proves that nothing follows the section. Numbers are padded with zeros: 321
    // prints as 000321, and terminal, opening and series 1 as 001.
    EXPECT_EQ(um.mid(titulo - 2), (QStringList{QString(80, QLatin1Char('-')), QString(), QStringLiteral("NFC-E CONTINGENCIA NAO TRANSMITIDA"),
                                               QString(), QStringLiteral("Data       PDV Abe. Numero Serie   Total"),
                                               QStringLiteral("09/03/2026 001 001  000321   001   12,50"),
                                               QStringLiteral("09/03/2026 001 001  000323   001   12,50"),
                                               QString(80, QLatin1Char('-'))}));
    // The closing report of the terminal's opening lists the open receipt only.
    const QString closing = fechamento(dia(), 1, 1).join(QLatin1Char('\n'));
    EXPECT_TRUE(closing.contains(QStringLiteral("000321"))) << closing.toStdString();
    EXPECT_FALSE(closing.contains(QStringLiteral("000323")));
    // Every terminal: nothing is listed, only the closing rule.
    const QStringList todos = texto(dia(), 0);
    // The rule directly follows the last hourly period, which proves that no title or column
    // heading was printed for an empty list.
    EXPECT_EQ(todos.last(), QString(80, QLatin1Char('-')));
    EXPECT_EQ(todos.at(todos.size() - 2), QStringLiteral("06:00 - 06:59     0,00     0     0,00"));
}

TEST_F(DiarioTeste, OnA40ColumnPrinterTheOperatorIsCutAndTheProductMovementIsAsked)
{
    // The profile is set up first. The call returns where that printer's output ends up, and this
    // is read below in place of a report file.
    const QString porta = perfil(23, 1);
    // The answer has to be waiting before the report runs, because the question comes up during
    // the call.
    prompter->responder(false, QStringLiteral("Deseja imprimir movimentação de produto?"));
    ASSERT_TRUE(Untfuncoes::ImprimirCaixaDiario({.LOJ_CODIGO = 1, .CAI_DATA = dia(), .TipoSaida = QStringLiteral("I"),
                                                 .ExibirValoresZerados = false, .PDV_CODIGO = 0, .Arquivo = {}})
                    .escrito);
    const QStringList t = linhas(porta);
    // The columns before the name take 27 characters and the name 13, which fills the 40 exactly.
    // On 80 columns the same line is padded with blanks after the name.
    EXPECT_TRUE(t.contains(QStringLiteral("  1   1   100,00    190,00 JOÃO OPERADOR"))) << t.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(t.contains(QString(40, QLatin1Char('='))));
    // Searched within the joined text, so the title would be found whatever its indentation. It
    // must be absent because the question was answered with no.
    EXPECT_FALSE(t.join(QLatin1Char('\n')).contains(QStringLiteral("MOVIMENTACAO DE PRODUTO")));
}

TEST_F(DiarioTeste, TheIntegrationFileIsTheViewersTextUnderItsOwnNameAndTheLogSaysSo)
{
    // The folder has to end in a slash, since the file name is simply appended to it.
    md.sPathIntegracao = pasta.filePath(QStringLiteral("integracao")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(md.sPathIntegracao));
    md.sLOJ_CODFRSITE = QStringLiteral("12");
    md.sLOJ_CODLJSITE = QStringLiteral("7");
    md.sLOJ_FANTASIA = QStringLiteral("Pão & Cia/Centro");
    // The codes are padded to four digits, 12 to 0012 and 7 to 0007, and the date is written as
    // day, month and year. In the store's name the accent is dropped and both & and / become a
    // blank, so "Pão & Cia" gives "Pao", three blanks and "Cia".
    const QString nome = md.sPathIntegracao + QStringLiteral("CxDiario_FRQ0012_LJ0007_10032026_Pao   Cia Centro.txt");
    EXPECT_EQ(Untfuncoes::NomeArquivoCaixaDiario(md, dia()), nome);
    {
        // A file of the same name is already there, so the run must replace its content: text left
        // over from it would fail the comparison below. The inner block closes the file before the
        // report writes to it.
        QFile velho(nome);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("antigo");
    }
    const auto r = Untfuncoes::ImprimirCaixaDiario(
        {.LOJ_CODIGO = 1, .CAI_DATA = dia(), .TipoSaida = QStringLiteral("G"), .ExibirValoresZerados = false, .PDV_CODIGO = 0,
         .Arquivo = {}});
    ASSERT_TRUE(r.escrito);
    // No path was given, so the report chose the name by itself and returns it.
    EXPECT_EQ(r.arquivo, nome);
    QStringList integracao = linhas(nome);
    // The same text as the viewer's, without the product movement.
    QStringList esperado = texto(dia(), 0);
    // Here the heading must match as a whole line, with its indentation for 80 columns.
    const int mov = int(esperado.indexOf(QStringLiteral("                            MOVIMENTACAO DE PRODUTO")));
    ASSERT_GT(mov, 0);
    // Removes the movement from its title up to, but not including, the hourly table's heading.
    // The rule above the title stays and the one that ends the movement goes, so a single rule is
    // left between the sections.
    esperado.erase(esperado.begin() + mov, esperado.begin() + esperado.indexOf(QStringLiteral("Periodo         Vendas    TC       TM")));
    compararLinhas(integracao, esperado);
    // The folder must hold this one file, so neither a temporary file nor a second copy is left
    // behind.
    EXPECT_EQ(QDir(md.sPathIntegracao).entryList(QDir::Files), QStringList{QFileInfo(nome).fileName()});
    const QString log = logTerminal();
    // The log repeats the parameters of the run, with ExibirValoresZerados = false written as Não.
    EXPECT_TRUE(log.contains(QStringLiteral("Gerando Arquivo de Caixa Diário | DATA = 10/03/2026 | EXIBE_VALOR_ZERADO = Não")));
    EXPECT_TRUE(log.contains(QStringLiteral("Gerado com sucesso | ") + nome));
}

TEST_F(DiarioTeste, AnUnwritableIntegrationFolderIsLoggedAndNothingIsShown)
{
    // A folder under a plain file can be neither made nor written.
    QFile arquivo(pasta.filePath(QStringLiteral("arquivo")));
    // Opening the file for writing creates it. Its name then serves as a folder in the path below,
    // which no file system call can satisfy.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    md.sPathIntegracao = pasta.filePath(QStringLiteral("arquivo/integracao/"));
    const auto r = Untfuncoes::ImprimirCaixaDiario(
        {.LOJ_CODIGO = 1, .CAI_DATA = dia(), .TipoSaida = QStringLiteral("G"), .ExibirValoresZerados = false, .PDV_CODIGO = 0,
         .Arquivo = {}});
    // The failure comes back in the result and is not thrown, and the log entry checked below
    // records it.
    EXPECT_FALSE(r.escrito);
    const QString log = logTerminal();
    EXPECT_TRUE(log.contains(QStringLiteral("Erro na geração | ")));
}

// Runs the tests that need the simulated fiscal printer, on a day whose cash has been counted. The
// override calls the base's SetUp itself, as nothing else would, and only then adds the counted
// movement on top of what the base has prepared.
class DiarioFiscalTeste : public ReducaoFiscalTeste
{
protected:
    void SetUp() override
    {
        ReducaoFiscalTeste::SetUp();
        movimentoContado();
    }
};

TEST_F(DiarioFiscalTeste, TheRollHoldsTheListLineByLineAndNoOneDeclinedTheProductMovement)
{
    // With more than one line a call, the lines of the roll could not be compared one to one with
    // the list.
    md.dDadosECF.ECF_MFD = false; // one line a call
    prompter->responder(false, QStringLiteral("Deseja imprimir movimentação de produto?"));
    ASSERT_TRUE(Untfuncoes::ImprimirCaixaDiarioFiscal(1, dia(), false, 1));
    // The list is asked for with the same day and terminal, and with the movement off to match the
    // answer given to the question.
    const QStringList lista = Untfuncoes::LinhasCaixaDiarioFiscal(1, dia(), false, 1, false);
    const QStringList r = rolo();
    // The title is searched for without its indentation, because the printer drops leading blanks.
    // It is the report's first line, so the slice below starts where the list does.
    const int inicio = int(r.indexOf(QStringLiteral("CAIXA DIARIO")));
    ASSERT_GE(inicio, 0) << r.join(QLatin1Char('\n')).toStdString();
    QStringList impresso = r.mid(inicio, lista.size());
    for (QString &l : impresso)
        l = l.trimmed();
    // Both sides are trimmed, since the indentation is lost on the roll. The text and the number
    // of lines must still agree.
    QStringList esperado = lista;
    for (QString &l : esperado)
        l = l.trimmed();
    compararLinhas(impresso, esperado);
    EXPECT_FALSE(lista.contains(QStringLiteral("            MOVIMENTACAO DE PRODUTO")));
    // On this report the terminal shares the line of the opening date, while the text report gives
    // it a line of its own.
    EXPECT_TRUE(lista.contains(QStringLiteral("Data Abertura....: 10/03/2026 PDV: 1")));
    EXPECT_EQ(lista.last(), QStringLiteral("06:00 - 06:59     0,00     0     0,00"));
}

TEST_F(DiarioTeste, TheFiscalReportHeadHasNoStoreHeaderAndItsOwnCountColumns)
{
    definirConfig(QStringLiteral("CFG_FECCXCANCBAL"), QStringLiteral("1"));
    QStringList lista = Untfuncoes::LinhasCaixaDiarioFiscal(1, dia(), false, 0, true);
    const QStringList inicio = ::texto(kDiarioFiscalInicio);
    // Only the head is compared as text; the lines after it are checked for their width and for
    // two samples.
    compararLinhas(lista.mid(0, inicio.size()), inicio);
    // The width is checked on the whole list, so a new section or a longer caption that doesn't
    // fit the 48 columns fails here.
    for (const QString &l : lista)
        EXPECT_LE(l.size(), 48) << l.toStdString();
    // The caption is shortened to fit: with VENDA written out it would take 49 characters, and
    // with VD. it takes 47.
    EXPECT_TRUE(lista.contains(QStringLiteral("CANCELAMENTO VD. BALCAO (ANTES ENVIAR PRODUCAO)")));
    // The quantity covers both terminals, 9 at 180,00, where the closing report of terminal 1
    // alone has 7 at 140,00. The line has no percentage column and ends in a blank.
    EXPECT_TRUE(lista.contains(QStringLiteral(" TOT.                       9,000   180,00 ")));
}

// The closing report on the fiscal printer down to the hourly table's heading. From the terminal
// line to the supplies it reads as the 48-column closing report under the printer's own head, with
// the reduction's time only, names without codes and the shorter coupon count caption; the rest
// is its own.
static QStringList fechamentoFiscal()
{
    // Continues from the total of the supplies, which is worded differently here. The amounts are
    // those of terminal 1's opening: 140,00 of LANCHES and 50,00 of BEBIDAS give its gross of
    // 190,00.
    const char *fim = R"(
TOT.         50,00
------------------------------------------------
                SANGRIA DE CAIXA
------------------------------------------------
CONTROLE VLR.TOT.  HISTORICO
       1 RETIRADA GERENCIA
             60,00 DINHEIRO
         ---------
             60,00
------------------------------------------------
TOT.  SANGRIA:     60,00
------------------------------------------------
CANCELAMENTO VD. BALCAO (ANTES ENVIAR PRODUCAO)
------------------------------------------------
Ctrl.   Cod. Produto      Qtde   Subt Operador
   101    10  X-BURGUER  1,000  20,00 JOAO      
------------------------------------------------
TOT.:      20,00
------------------------------------------------
            MOVIMENTACAO DE PRODUTO
 Cod. Produto                Qtde  Subtot.
------------------------------------------------
LANCHES
------------------------------------------------
   10 X-BURGUER                   7,000   140,00
------------------------------------------------
 TOT.                             7,000   140,00
------------------------------------------------
BEBIDAS
------------------------------------------------
   20 REFRIGERANTE/LATA           2,000    20,00
   20 REFRIGERANTE/2L             3,000    30,00
------------------------------------------------
 TOT.                             5,000    50,00
------------------------------------------------
Periodo         Vendas    TC       TM)";
    // The excerpt stops before the line with the supplies' total, and the text above begins with
    // the printer's version of that line, so it is neither lost nor doubled. The replacements are
    // given as whole lines, so a change of wording or spacing in the 48-column text must be
    // repeated in them.
    return QStringList{QStringLiteral("              FECHAMENTO DE CAIXA"), QString(48, QLatin1Char('-'))}
           + trocarLinhas(trecho(texto(kFechamento48), QStringLiteral("PDV: 001 CAIXA PRINCIPAL"), QStringLiteral("TOTAL        50,00")),
                          {{"No. Abertura.....: 01  Reducao: 10/03/2026 18:30", "No. Abertura.....: 01             Reducao: 18:30"},
                           {"Gerente..........: 001 MARIA GERENTE", "Gerente..........: MARIA GERENTE"},
                           {"Operador.........: 002 JOÃO OPERADOR", "Operador.........: JOÃO OPERADOR"},
                           {"TC-Total Cupom.......................:          4", "TC-Tot.  Cupom.......................:          4"}})
           + texto(fim);
}

TEST_F(DiarioFiscalTeste, TheClosingReportOnThePrinterHasItsOwnHeadCountAndMovementLayout)
{
    definirConfig(QStringLiteral("CFG_FECCXCANCBAL"), QStringLiteral("1"));
    md.dDadosECF.ECF_MFD = false; // one line a call
    // The printed run asks about the movement, while the list further down gets the same choice as
    // its last argument. The two must agree, or the roll would not match the list.
    prompter->responder(true, QStringLiteral("Deseja imprimir movimentação de produto?"));
    ASSERT_TRUE(Untfuncoes::ImprimirFechatoFiscal(1, 1, dia(), 1, false, true));
    const QStringList lista = Untfuncoes::LinhasFechatoFiscal(1, 1, dia(), 1, false, true, true);
    const QStringList esperado = fechamentoFiscal();
    compararLinhas(lista.mid(0, esperado.size()), esperado);
    // What remains after the table's heading is one line for each hour from 07:00 to 06:00, 24 in
    // all, and nothing after them.
    EXPECT_EQ(lista.size(), esperado.size() + 24);
    // The roll holds the same text; the printer drops leading blanks and wraps the indicator
    // lines, one character wider than its paper.
    const QStringList r = rolo();
    const int inicio = int(r.indexOf(QStringLiteral("FECHAMENTO DE CAIXA")));
    ASSERT_GE(inicio, 0);
    // Joining the lines and removing the blanks makes the comparison independent of dropped
    // indentation and of where the printer wraps. The characters and their order must still match.
    auto compacto = [](const QStringList &l) { return l.join(QString()).remove(QLatin1Char(' ')); };
    // Compared as a beginning only, because the roll may hold more after the report.
    EXPECT_TRUE(compacto(r.mid(inicio)).startsWith(compacto(lista))) << r.mid(inicio).join(QLatin1Char('\n')).toStdString();
}

// The wait box stays up while the printer takes the closing report and is closed when the run
// ends: it is never left over a screen that has stopped working, waiting for some later message
// to replace it.
TEST_F(DiarioFiscalTeste, TheWaitBoxOfTheClosingOnThePrinterClosesWhenTheRunEnds)
{
    const QString espera = QStringLiteral("Aguarde, processando...");
    // Clears what the setup has shown, so that the messages found below come from this run.
    prompter->limpar();
    ASSERT_TRUE(Untfuncoes::ImprimirFechatoFiscal(1, 1, dia(), 1, false, true, false));
    const std::vector<PromptMessage> &m = prompter->mensagens;
    // The wait box is recognised as a message that isn't modal and has the expected text.
    const auto aberta = std::find_if(m.begin(), m.end(), [&](const PromptMessage &x) { return !x.modal && x.texto == espera; });
    ASSERT_NE(aberta, m.end()) << prompter->textos().join(QLatin1Char('|')).toStdString();
    // The last thing the run does is close it: nothing is shown after.
    ASSERT_FALSE(prompter->fechamentos.empty());
    // Each closing is compared with a count of messages. When the last one equals the total, no
    // message came after it: with three messages shown, it has to be 3.
    EXPECT_EQ(prompter->fechamentos.back(), m.size()) << prompter->textos().join(QLatin1Char('|')).toStdString();
    // The closing must also come after the box was opened. For a box at index 0 the count has to
    // be at least 1.
    EXPECT_GT(prompter->fechamentos.back(), size_t(aberta - m.begin()));
    // Shows that the report really reached the printer, so the box was not closed merely because
    // the run stopped early.
    EXPECT_TRUE(rolo().contains(QStringLiteral("FECHAMENTO DE CAIXA")));
}

TEST_F(DiarioFiscalTeste, OnlyAClosingPrintsTheStockFlash)
{
    // The stock rows and the setting are both in place for the two calls, so the only thing that
    // differs between them is the sixth argument.
    estoque();
    definirConfig(QStringLiteral("CFG_FECCXIMPRFLASHESTOQUE"), QStringLiteral("s"));
    // Centred on 48 columns: 16 characters of text leave 32 blanks, half of them in front. The
    // list is searched for the whole line, so the indentation counts.
    const QString flash = QStringLiteral("                FLASH DE ESTOQUE");
    EXPECT_TRUE(Untfuncoes::LinhasFechatoFiscal(1, 1, dia(), 1, false, true, false).contains(flash));
    EXPECT_FALSE(Untfuncoes::LinhasFechatoFiscal(1, 1, dia(), 1, false, false, false).contains(flash));
}
