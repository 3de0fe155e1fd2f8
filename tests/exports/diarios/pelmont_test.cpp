/*
 * Checks the Pelmont file, one per closed day, with finished sales laid out in lines of up to
 * eight items and a closing line with the day's sum. Whole files are compared first; LinhasDia
 * then gives the lines of a day without a file, and DescontoLinhas and GruposPagamento are tried
 * alone on small amounts. The last tests go through Confirmar and the screen, which take a single
 * date. Tests that need another sale add it on 11/03, beside the 7,25 already there.
 */
#include "DiariosFixture.h"

#include "exports/diarios/ExportacaoPelmont.h"
#include "exports/diarios/ui/TfrmExportarArquivoPelmont.h"
#include "support/Arquivos.h"
#include "support/Modal.h"

#include <QDir>
#include <QLineEdit>

using ArquivoDiario::Foco;

namespace {

// n empty item groups.
QString gruposVazios(int n)
{
    // A group has five fields, each closed by its semicolon. A line has room for eight groups, so
    // a sale with two items is followed by six empty ones.
    return QString(QStringLiteral(";;;;;")).repeated(n);
}

Currency cur(const char *v)
{
    return Currency::fromString(QString::fromLatin1(v));
}

} // namespace

using PelmontTest = DiariosFixture;

TEST_F(PelmontTest, TwoClosedDaysGiveOneFileEachAsTheHandMadeFiles)
{
    // Both days are closed, and each gets its own file named after store code, franchise code,
    // date and store name. On 10/03 only sales 1 and 2 count: 25,50 + 40,00 gives the 65,5000 of
    // the closing line. In sale 2 the card comes before the cash although the cash was paid first.
    const QString saida = pasta.filePath(QStringLiteral("pelmont"));
    ASSERT_TRUE(ExportacaoPelmont::GerarArquivoPelmont(1, d1(), d2(), saida));
    const QString cab = ExportacaoPelmont::Cabecalho();
    // The header has 64 semicolons for 65 columns. A sale line closes its last field too, so it
    // has 65 and splits into 66 pieces, the last one empty.
    EXPECT_EQ(cab.count(QLatin1Char(';')), 64);
    EXPECT_TRUE(cab.contains(QStringLiteral(";TOTAL _ITENS;")));
    EXPECT_EQ(linhasArquivo(QDir(saida).filePath(QStringLiteral("0105_77_20260310_Loja Centro.csv"))),
              QStringList({cab,
                           QStringLiteral("ATIVA - 1;2;0105;001 - 1;10/03/2026;12:01:00;1;1;ANA;0;25,50;10;X-BURGUER #1;2;10,00;0,00;11;SUCO;1;10,00;"
                                          "0,00;") + gruposVazios(6) + QStringLiteral(";DINHEIRO;1;25,50;;;;;;;0,00;123.456.789-09;;4,50;"),
                           QStringLiteral("ATIVA - 1;1;0105;002 - 1;10/03/2026;12:02:00;1;1;ANA;0;40,00;10;X-BURGUER #1;1;40,00;0,00;")
                               + gruposVazios(7)
                               + QStringLiteral(";CARTAO CREDITO;1;34,00;DINHEIRO;2;10,00;;;;4,00;11.222.333/0001-81;;0,00;"),
                           QStringLiteral("Franquia N: 0105 - Loja Centro;;;;;;;;;;65,5000;")}));
    EXPECT_EQ(linhasArquivo(QDir(saida).filePath(QStringLiteral("0105_77_20260311_Loja Centro.csv"))),
              QStringList({cab,
                           QStringLiteral("ATIVA - 1;1;0105;001 - 1;11/03/2026;12:01:00;2;2;BRUNO;0;7,25;11;SUCO;1;7,25;0,00;") + gruposVazios(7)
                               + QStringLiteral(";CARTAO CREDITO;1;7,25;;;;;;;0,00;;;0,00;"),
                           QStringLiteral("Franquia N: 0105 - Loja Centro;;;;;;;;;;7,2500;")}));
}

TEST_F(PelmontTest, NineItemsTakeTwoLinesAndCancelledItemsAreLeftOut)
{
    // Eight items of 10,00 fill the first line with 80,00; the ninth, 2.6 x 10, opens a second
    // line with 26,00. The discount of 30,00 is then spread over these two sums.
    venda(1, d2(), 2, "F", 2, "100", "30", "70");
    for (int k = 1; k <= 9; ++k)
        item(1, d2(), 2, k, 10, k == 9 ? "2.6" : "1", "10");
    // The cancelled item is neither counted nor added, and its observation, SEM CEBOLA 10, must
    // not appear either.
    item(1, d2(), 2, 10, 11, "2.4", "5", "18,00", "S");
    // This has to run after the items are inserted, since it gives each of them a text ending in
    // its own number. That number shows which row an observation came from.
    executar(QStringLiteral("UPDATE VENDAITEM SET VIT_OBSERVACAO = 'SEM CEBOLA ' || VIT_NUMLANCTO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D "
                            "AND VEN_CONTROLE = 2"), {{"D", d2()}});
    pagamento(1, d2(), 2, 1, 1, "70");
    const auto linhas = ExportacaoPelmont::LinhasDia(1, d2());
    ASSERT_TRUE(linhas);
    // Header, the sale of 7,25, two lines for the new sale and the closing line. The new sale is
    // therefore at positions 2 and 3.
    ASSERT_EQ(linhas->size(), 5);
    // Positions in a line: 1 is the number of items on it, 10 the total, 11 to 50 the eight item
    // groups, 51 the observation, 52 to 60 the three payment groups, 61 the tip and 64 the
    // discount.
    const QStringList l1 = linhas->at(2).split(QLatin1Char(';')), l2 = linhas->at(3).split(QLatin1Char(';'));
    EXPECT_EQ(l1.size(), 66);
    EXPECT_EQ(l1.mid(0, 4), QStringList({QStringLiteral("ATIVA - 1"), QStringLiteral("8"), QStringLiteral("0105"), QStringLiteral("002 - 1")}));
    EXPECT_EQ(l2.mid(0, 4), QStringList({QStringLiteral("ATIVA - 2"), QStringLiteral("1"), QStringLiteral("0105"), QStringLiteral("002 - 2")}));
    // Totals 80,00 and 26,00: the first line takes 30,00 of discount, nothing is left for the second.
    EXPECT_EQ(l1[10], QStringLiteral("50,00"));
    EXPECT_EQ(l1[64], QStringLiteral("30,00"));
    EXPECT_EQ(l2[10], QStringLiteral("26,00"));
    EXPECT_EQ(l2[64], QStringLiteral("0,00"));
    EXPECT_EQ(l2[13], QStringLiteral("3")); // 2,6 rounded
    EXPECT_EQ(l2[16], QString());           // no second item
    // The observation of the row the reading stands on: the next line's first, then the last.
    EXPECT_EQ(l1[51], QStringLiteral("SEM CEBOLA 9"));
    EXPECT_EQ(l2[51], QStringLiteral("SEM CEBOLA 9"));
    EXPECT_EQ(l1.mid(52, 3), QStringList({QStringLiteral("DINHEIRO"), QStringLiteral("1"), QStringLiteral("70,00")}));
    // The payments are written on the sale's first line only, so the 70,00 is not repeated on the
    // second.
    EXPECT_EQ(l2.mid(52, 9), QStringList(9, QString()));
    // 7,25 + 50,00 + 26,00: the closing line adds up the totals written on the lines, not the
    // sale's own 70,00.
    EXPECT_EQ(linhas->last(), QStringLiteral("Franquia N: 0105 - Loja Centro;;;;;;;;;;83,2500;"));
    // A sale whose items are all cancelled writes no line.
    executar(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 2"), {{"D", d2()}});
    // Header, the sale of 7,25 and the closing line remain.
    EXPECT_EQ(ExportacaoPelmont::LinhasDia(1, d2())->size(), 3);
}

// SOBRA_DE_CAIXA is the sale's tip on every line, also on a sale without payment rows written
// before the first sale that has them.
TEST_F(PelmontTest, TheTipIsWrittenAlsoOnASaleWithoutPaymentRows)
{
    venda(1, d2(), 2, "F", 2, "10", "0", "10", "0", "1.5");
    item(1, d2(), 2, 1, 10, "1", "10");
    // The sales are written in order of VEN_COO. With 000001 the new sale moves ahead of the one
    // with 000050, which does have a payment; the order has to change before LinhasDia reads.
    executar(QStringLiteral("UPDATE VENDA SET VEN_COO = '000001' WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 2"), {{"D", d2()}});
    const auto linhas = ExportacaoPelmont::LinhasDia(1, d2());
    ASSERT_TRUE(linhas);
    ASSERT_EQ(linhas->size(), 4);
    const QStringList l = linhas->at(1).split(QLatin1Char(';'));
    ASSERT_EQ(l.size(), 66);
    EXPECT_EQ(l[3], QStringLiteral("002 - 1")) << "the sale without payment rows comes first";
    EXPECT_EQ(l.mid(52, 9), QStringList(9, QString())) << "no payment group";
    EXPECT_EQ(l[61], QStringLiteral("1,50"));
}

TEST_F(PelmontTest, TheDiscountLeavesACentOnALineItDoesNotCover)
{
    using V = std::vector<Currency>;
    // The first line is larger than the discount and takes all of it.
    EXPECT_EQ(ExportacaoPelmont::DescontoLinhas(cur("5"), V{cur("50"), cur("20")}), (V{cur("5"), cur("0")}));
    // A line of 20,00 cannot take 30,00: it gives up 19,99, keeps one cent, and passes 10,01 on to
    // the next line. The parts still add up to 30,00.
    EXPECT_EQ(ExportacaoPelmont::DescontoLinhas(cur("30"), V{cur("20"), cur("40")}), (V{cur("19.99"), cur("10.01")}));
    EXPECT_EQ(ExportacaoPelmont::DescontoLinhas(cur("0"), V{cur("7.25")}), (V{cur("0")}));
}

TEST_F(PelmontTest, PaymentGroupsGatherCashAndTakeTheChangeOnce)
{
    using P = ExportacaoPelmont::Pagamento;
    // A payment is given as method code, name and amount. The code matters: method 1 is the one
    // treated as cash.
    struct Caso
    {
        const char *nome;
        std::vector<P> pagamentos;
        const char *troco;
        QStringList esperado; // name=amount of the three groups
    };
    // A group without a name becomes an empty string, so its place still counts in the comparison.
    // Three entries are expected even when nothing was paid.
    auto texto = [](const std::vector<ExportacaoPelmont::Grupo> &g) {
        QStringList s;
        for (const auto &x : g)
            s << (x.nome.isEmpty() ? QString() : x.nome + QLatin1Char('=') + x.valor.toString(2));
        return s;
    };
    const QString din = QStringLiteral("DINHEIRO");
    // Cards take the groups first and cash the next free one, less the change: 50 - 7 = 43.
    // Without cash the change comes off the first card, 20 - 2 = 18. With a fourth card the first
    // group becomes cash and gathers 5 + 1 + 4 = 10. If no cash was paid, the third group gathers
    // 3 + 4 = 7 under the name DINHEIRO.
    for (const Caso &k : std::vector<Caso>{
             {"cash with change and a card", {{1, din, cur("50")}, {3, QStringLiteral("CARTAO"), cur("20")}}, "7",
              {QStringLiteral("CARTAO=20.00"), QStringLiteral("DINHEIRO=43.00"), QString()}},
             {"cash alone", {{1, din, cur("30")}}, "4.5", {QStringLiteral("DINHEIRO=25.50"), QString(), QString()}},
             {"change taken from the first card", {{3, QStringLiteral("CARTAO"), cur("20")}}, "2",
              {QStringLiteral("CARTAO=18.00"), QString(), QString()}},
             {"three cards leave no room for cash",
              {{1, din, cur("5")}, {2, QStringLiteral("A"), cur("1")}, {3, QStringLiteral("B"), cur("2")}, {4, QStringLiteral("C"), cur("3")}},
              "0",
              {QStringLiteral("A=1.00"), QStringLiteral("B=2.00"), QStringLiteral("C=3.00")}},
             {"a fourth card goes into cash in the first group",
              {{1, din, cur("5")},
               {2, QStringLiteral("A"), cur("1")},
               {3, QStringLiteral("B"), cur("2")},
               {4, QStringLiteral("C"), cur("3")},
               {5, QStringLiteral("D"), cur("4")}},
              "0",
              {QStringLiteral("DINHEIRO=10.00"), QStringLiteral("B=2.00"), QStringLiteral("C=3.00")}},
             {"a fourth card without cash goes into the third group",
              {{2, QStringLiteral("A"), cur("1")}, {3, QStringLiteral("B"), cur("2")}, {4, QStringLiteral("C"), cur("3")}, {5, QStringLiteral("D"), cur("4")}},
              "0",
              {QStringLiteral("A=1.00"), QStringLiteral("B=2.00"), QStringLiteral("DINHEIRO=7.00")}},
             {"nothing paid", {}, "0", {QString(), QString(), QString()}}}) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(texto(ExportacaoPelmont::GruposPagamento(k.pagamentos, cur(k.troco))), k.esperado);
    }
}

TEST_F(PelmontTest, ConfirmRefusesAnOpenDayAndADayWithoutControlRowStillSucceeds)
{
    struct Caso
    {
        const char *data, *pasta, *mensagem;
        Foco foco;
    };
    // No reply is queued in this loop, as all three cases are refused before the question. 12/03
    // is the day that SetUp leaves open.
    for (const Caso &k : {Caso{"31/02/2026", "C:\\", "Data inválida.", Foco::Inicial},
                          Caso{"10/03/2026", " ", "Informe o diretório para exportação do arquivo.", Foco::Arquivo},
                          Caso{"12/03/2026", "C:\\", "O Dia selecionado está aberto.", Foco::Inicial}}) {
        SCOPED_TRACE(k.mensagem);
        prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        EXPECT_EQ(ExportacaoPelmont::Confirmar(QString::fromLatin1(k.data), QString::fromLatin1(k.pasta)), k.foco);
        prompter->verificarPendentes();
    }
    // 20/03 has no row in CAIXASITUACAO. Such a day is not taken for an open one: the question
    // comes, success is reported, and no file is written.
    prompter->responder(true, QStringLiteral("Confirma geração?"));
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso."));
    EXPECT_EQ(ExportacaoPelmont::Confirmar(QStringLiteral("20/03/2026"), QStringLiteral("C:\\vazio")), Foco::Nenhum);
    EXPECT_TRUE(prompter->mensagens.back().caixaSistema) << "the system's information dialog";
    EXPECT_EQ(prompter->mensagens.back().titulo, QStringLiteral("Informação"));
    // entryList also returns nothing for a folder that does not exist, so this says only that no
    // file is there, not that the folder was made.
    EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("vazio"))).entryList(QDir::Files).isEmpty());
    // A closed day without finished sales: the header and a closing line of 0,0000.
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'N' WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D"), {{"D", d3()}});
    prompter->responder(true);
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso."));
    EXPECT_EQ(ExportacaoPelmont::Confirmar(QStringLiteral("12/03/2026"), QStringLiteral("C:\\")), Foco::Nenhum);
    EXPECT_EQ(linhasArquivo(pasta.filePath(QStringLiteral("0105_77_20260312_Loja Centro.csv"))),
              QStringList({ExportacaoPelmont::Cabecalho(), QStringLiteral("Franquia N: 0105 - Loja Centro;;;;;;;;;;0,0000;")}));
}

TEST_F(PelmontTest, TheScreenTakesOneDateAndF5Confirms)
{
    TfrmExportarArquivoPelmont tela;
    ASSERT_TRUE(tela.PopularLojas());
    tela.show();
    // The screen has a second date field, shared in form with a period export, but it stays hidden
    // because Confirmar takes one date.
    EXPECT_FALSE(tela.dedFinal->isVisible());
    EXPECT_EQ(tela.edtArquivo->text(), QStringLiteral("C:\\")) << "the root of drive C:, the data folder here";
    tela.dedInicial->setText(QStringLiteral("10/03/2026"));
    prompter->responder(true);
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso."));
    tecla(&tela, Qt::Key_F5);
    prompter->verificarPendentes();
    // Four lines: the header, the finished sales 1 and 2, and the closing line.
    EXPECT_EQ(linhasArquivo(pasta.filePath(QStringLiteral("0105_77_20260310_Loja Centro.csv"))).size(), 4);
}
