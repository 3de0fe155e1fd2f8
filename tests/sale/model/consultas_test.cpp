/*
 * Checks the module's queries and sale operations against figures worked out by hand from the demo
 * catalogue, where bread costs 5.50, coffee 6.00 and salad 59.90. Tests build their sales through
 * the fixture, then compare what md returns, or what the tables hold, with the expected values.
 * Rows added with executar travel over another connection, so a sale they refer to is first stored
 * with EfetivarVenda. Prompts are scripted before the call that raises them.
 */
#include "VendaFixture.h"

#include "core/db/ClientDataSet.h"
#include "sale/model/FidelidadeVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "support/Apoio.h"

namespace {

using Apoio::c;

class ConsultasTest : public VendaFixture
{
protected:
    // Sells one product and closes the sale, with gross, total and paid amounts all equal to the
    // item total, so nothing is discounted or left owing. The checks are EXPECT because
    // googletest's ASSERT macros need a function returning void, and this one returns the sale
    // number, which callers use after the sale is closed.
    int venderEFechar(const QString &codigo, Currency qtde)
    {
        const int ven = abrirVendaBalcao();
        EXPECT_TRUE(lancar(codigo, qtde));
        // Has to follow the launch, since it sums the items already in the sale.
        const Currency total = md.TotalItem(ven);
        md.AlterarVenda({.CAI_DATA = Dia, .VEN_CONTROLE = ven, .VEN_VLRBRUTO = total, .VEN_VLRTOTAL = total,
                         .VEN_VLRPAGO = total, .VEN_CF = "N", .VEN_HORACF = QTime(12, 0)});
        EXPECT_TRUE(md.EfetivarVenda("D"));
        md.FecharVenda();
        return ven;
    }
    // Adds one discount rule to store 1. For tipo "%" the valor is a percentage, for "$" an amount
    // per unit. A nivel of 0 is stored as NULL, which is how a rule without a level is made.
    void regra(int seq, int pro, const char *momento, const char *tipo, const char *valor, const char *qtdeMin,
               const char *lista = "N", int nivel = 1)
    {
        executar("INSERT INTO CADPRODUTODESCTO (LOJ_CODIGO, PDE_SEQUENCIA, PRO_CODIGO, PDE_TIPOVENDA, PDE_MOMENTO, PDE_TIPO, "
                 "PDE_VALOR, PDE_QTDEMIN, PDE_ATIVO, PDE_CLIENTELISTA, PNI_NIVEL) VALUES (1, :S, :P, 1, :M, :T, :V, :Q, 'S', :L, :N)",
                 {{"S", seq}, {"P", pro}, {"M", momento}, {"T", tipo}, {"V", c(valor)}, {"Q", c(qtdeMin)}, {"L", lista},
                  {"N", nivel > 0 ? SqlValue(nivel) : SqlValue()}});
    }
};

TEST_F(ConsultasTest, RegrasDeDesconto)
{
    regra(1, 1, "S", "%", "10", "1");          // 10% of the bread from 1 unit
    regra(2, 1, "S", "$", "0.5", "3");         // 0,50 a unit from 3 units
    regra(3, 2, "S", "$", "1", "1", "S");      // coffee only for the customer list
    regra(4, 2, "C", "%", "5", "1");           // on request
    regra(5, 3, "S", "$", "2", "0", "N", 2);   // salad, level 2 only
    regra(6, 4, "S", "$", "1", "0", "N", 0);   // juice, a rule without a level
    regra(7, 5, "S", "$", "1", "5", "S");      // water: from 5 units for the list...
    regra(8, 5, "S", "$", "0.2", "1");         // ...and from 1 unit for everybody
    executar("INSERT INTO CADCLIENTEDESCTO (LOJ_CODIGO, CLI_CODIGO, CDE_DATA, CDE_VALIDADE) VALUES (1, 7, :D, 0)", {{"D", Dia}});
    // The start date counts as the first day of the validity: ten days from 4 May end on 13 May,
    // one day short of the cash date, while ten days from 5 May end on 14 May, the cash date
    // itself.
    executar("INSERT INTO CADCLIENTEDESCTO (LOJ_CODIGO, CLI_CODIGO, CDE_DATA, CDE_VALIDADE) VALUES (1, 8, :D, 10)", {{"D", Dia.addDays(-10)}});
    executar("INSERT INTO CADCLIENTEDESCTO (LOJ_CODIGO, CLI_CODIGO, CDE_DATA, CDE_VALIDADE) VALUES (1, 9, :D, 10)", {{"D", Dia.addDays(-9)}});

    // A cliente of 0 means a sale without a customer, which no list rule can serve.
    struct Caso { int cliente; int produto; const char *qtde; const char *unit; const char *desconto; };
    const Caso casos[] = {
        {0, 1, "2", "5.5", "1.10"},   // 10% of 11,00
        {0, 1, "3", "5.5", "1.50"},   // the higher minimum wins: 3 x 0,50
        {0, 1, "0.5", "5.5", "0"},    // below every minimum
        {0, 2, "1", "6", "0"},        // list rule, no customer
        {7, 2, "2", "6", "2.00"},     // listed without validity
        {8, 2, "1", "6", "0"},        // validity over the day before
        {9, 2, "1", "6", "1.00"},     // last valid day is the cash date
        {0, 3, "1", "59.9", "0"},     // only a rule of another level
        {0, 4, "1", "8", "0"},        // a rule without a level serves no level
        {0, 5, "5", "2", "0"},        // the list rule of 5 units refused: the rule of 1 does not stand in
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::to_string(k.cliente) + "/" + std::to_string(k.produto) + "/" + k.qtde);
        EXPECT_EQ(md.CalculaDescontoSempreProduto(k.cliente, 1, k.produto, 1, c(k.qtde), c(k.unit)), c(k.desconto));
    }

    const int ven = abrirVendaBalcao();
    ASSERT_TRUE(lancar("1", Currency(2)));
    ASSERT_TRUE(lancar("2", Currency(2)));
    // For customer 7 the two breads give 10% of 11.00, that is 1.10, and the two coffees 1.00
    // each, together 3.10. The same figure must come back below, once the sale is stored and the
    // third argument is false.
    EXPECT_EQ(md.CalculaDescontoSempre(7, true, true, Dia, ven), c("3.10"));
    // Rule 4 is the only one on request, so the bread is left out. The result is the value the
    // rule applies to, 2 x 6.00, and not the 5% of it, 0.60.
    EXPECT_EQ(md.CalculaDescontoConformeSolicitacao(7), c("12.00"));  // the coffee items' value
    ASSERT_TRUE(md.EfetivarVenda("D"));
    EXPECT_EQ(md.CalculaDescontoSempre(7, true, false, Dia, ven), c("3.10"));
    // Here 0.50 is the amount of rule 2, not the 0.55 that 10% of 5.50 would give, and the 2 below
    // is the amount of rule 5. A product without rules yields zero.
    EXPECT_EQ(md.RetornarValorDescontoItemAA(1, 1), c("0.5"));
    EXPECT_EQ(md.RetornarValorDescontoItemAA(3, 1), c("2"));
    EXPECT_EQ(md.RetornarValorDescontoItemAA(99, 1), Currency());
}

TEST_F(ConsultasTest, NfceRejeitadasImpedemNovaVenda)
{
    for (int i = 0; i < 6; ++i) {
        const int ven = venderEFechar("1", Currency(1));
        executar("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_STATUS) VALUES (1, :D, :V, 'R')", {{"D", Dia}, {"V", ven}});
        // At this point five sales are rejected, which is still accepted; the sixth takes the
        // count over the limit of 5.
        if (i == 4) {
            EXPECT_TRUE(md.ConsultarSituacaoUltimaVendaPDV(Dia, 1));
        }
    }
    // The six rejections belong to terminal 1, so terminal 2 may go on selling.
    EXPECT_TRUE(md.ConsultarSituacaoUltimaVendaPDV(Dia, 2));
    prompter.esperarMensagem("Não é possível iniciar uma nova venda porque existem mais que 5 NFC-e rejeitadas.");
    EXPECT_FALSE(md.ConsultarSituacaoUltimaVendaPDV(Dia, 1));
    EXPECT_TRUE(prompter.contem("Não é possível iniciar uma nova venda porque existem mais que 5 NFC-e rejeitadas."));
}

TEST_F(ConsultasTest, VendaMudaDeDiaComItensERegistroDaMudanca)
{
    const int ven = venderEFechar("1", Currency(2));
    const QDate nova = Dia.addDays(1);
    EXPECT_FALSE(md.ExisteVendaTransfData(1, Dia, ven));
    int outra = 0;
    // The callback must report the new date and the same number that the call returns, which is
    // compared after the move.
    md.aoMudarControleVenda = [&](int, const QDate &d, int n) { outra = n; EXPECT_EQ(d, nova); };
    const int novo = md.MudarControleVendaSQL(1, Dia, ven, 0, nova, false, true, TMDDatabase::ibtPrincipal);
    ASSERT_GT(novo, 0);
    // Commit first: the counts below are read through another attachment and would not see the
    // move before that.
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    EXPECT_EQ(outra, novo);
    EXPECT_EQ(contar("VENDA", ven), 0);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", {{"D", nova}, {"V", novo}}).asInteger(), 1);
    EXPECT_TRUE(md.ExisteVendaTransfData(1, nova, novo));
    // The transfer record is stored under the new date and number and keeps the old number, so the
    // sale can be traced back.
    EXPECT_EQ(ler("SELECT VEN_CONTROLEANT FROM VENDATRANSFDATA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", {{"D", nova}, {"V", novo}}).asInteger(), ven);
}

TEST_F(ConsultasTest, FaturamentoEClientesDoDia)
{
    venderEFechar("1", Currency(2));   // 11,00
    venderEFechar("2", Currency(1));   // 6,00
    Currency fat;
    int tc = 0;
    double tm = 0;
    // 11.00 + 6.00 = 17.00 over two sales, an average of 8.50.
    md.ValoresTCTM(fat, tc, tm);
    EXPECT_EQ(fat, Currency(17));
    EXPECT_EQ(tc, 2);
    EXPECT_DOUBLE_EQ(tm, 8.5);
    md.iCAI_ABERTURA = 2;  // another opening of this terminal sees nothing
    md.ValoresTCTM(fat, tc, tm);
    EXPECT_EQ(tc, 0);
    // With no sales the average must be a plain 0, not the result of dividing by zero.
    EXPECT_EQ(tm, 0.0);
    // The opening is still 2, yet both sales count again: with this value the figures are no
    // longer limited to the terminal's current opening.
    definirConfig("CFG_EXIBIRTCTMTIPO", "2");
    md.ValoresTCTM(fat, tc, tm);
    EXPECT_EQ(tc, 2);
}

TEST_F(ConsultasTest, ListaDeItensEGrupos)
{
    const int ven = abrirVendaBalcao();
    ASSERT_TRUE(lancar("1", Currency(2)));
    ASSERT_TRUE(lancar("2"));
    // The cancellation acts on the current record, so the cursor is moved to the bread first.
    md.cdsVendaItem.First();
    md.CancVendaItem({}, QDateTime(Dia, QTime(12, 0)), "A", true);
    ClientDataSet lista;
    int num = 0, numF = 0;
    md.TouchMostrarLanctos(ven, lista, num, numF);
    // Both next numbers are 3 although one item is left: the cancelled launch keeps number 1, and
    // numbers are not reused.
    EXPECT_EQ(num, 3);
    EXPECT_EQ(numF, 3);
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.FieldByName("Linha1").asString(), "0002 7890000000024 Café expresso/UN");
    QStringList memo;
    md.MostrarLanctos(ven, memo, num, numF, false);
    // The first three lines of the memo are skipped. The item line here shows the product code, 2,
    // where the touch list shows the bar code.
    EXPECT_EQ(memo.mid(3), (QStringList{"0002 2 Café expresso/UN", "1 UN x 6,00 = R$ 6,00"}));

    ClientDataSet grupos;
    ASSERT_TRUE(md.AbrirGrupos(grupos, 1, false, false, false, 1));
    ASSERT_EQ(grupos.RecordCount(), 3);
    EXPECT_EQ(grupos.FieldByName("GRP_DESCRICAO").asString(), "Salgados");
    EXPECT_EQ(grupos.FieldByName("GRP_CORFUNDO").asString(), "clHighlight");
    DataSetPtr cores;
    ASSERT_TRUE(md.RetornarCoresGrupo(2, cores));
    EXPECT_EQ(cores->FieldByName("GRP_CORFUNDO2").asString(), "$00FFC082");
    EXPECT_EQ(md.GetLayoutVenda(), lvGrpTopE);
}

// The colours a loyalty product is launched with, for each sale type: with touch groups, those of
// its first active touch group offered for the sale type (the kiosk's own offer for a kiosk sale);
// without, its product group's; the neutral pair when no group offers it.
TEST_F(ConsultasTest, ALoyaltyProductTakesTheColoursOfItsGroupForTheSaleType)
{
    // These colours serve the last case, where touch groups are switched off and the coffee's
    // product group decides.
    executar("UPDATE CADGRUPOPRODUTO SET GRP_CORFUNDO = '$00778899', GRP_MCORFUNDO2 = '$00AABBCC' WHERE LOJ_CODIGO = 1 AND GRP_CODIGO = "
             "(SELECT GRP_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2)");
    // Group 70 on tables and the kiosk, group 71 (first by priority) on the counter and tab cards.
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_ATIVO, GRT_MPRIORIDADE, GRT_VDBALCAO, GRT_VDDELIVERY, "
             "GRT_VDMESA, GRT_VDCARTAO, GRT_VDAUTOATEND, GRT_MCORFUNDO, GRT_MCORFUNDO2) VALUES "
             "(1, 70, 'Mesa', 'S', 2, 'N', 'N', 'S', 'S', 'S', '$00000070', '$00000170')");
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_ATIVO, GRT_MPRIORIDADE, GRT_VDBALCAO, GRT_VDDELIVERY, "
             "GRT_VDMESA, GRT_VDCARTAO, GRT_VDAUTOATEND, GRT_MCORFUNDO, GRT_MCORFUNDO2) VALUES "
             "(1, 71, 'Balcão', 'S', 1, 'S', 'N', 'N', 'S', 'N', '$00000071', '$00000171')");
    for (int g : {70, 71})
        executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, :G, 2)", {{"G", g}});
    struct Caso
    {
        const char *grupoTouch;
        int tipoVenda;
        bool quiosque;
        const char *de, *ate;
    };
    // Sale type 4 is offered by both groups and takes 71, whose priority 1 comes before 2. The
    // kiosk sale has type 1 but takes 70, the only group with GRT_VDAUTOATEND set. Neither group
    // has GRT_VDDELIVERY, so type 2 falls to the neutral pair.
    const Caso casos[] = {
        {"S", 1, false, "$00000071", "$00000171"}, {"S", 1, true, "$00000070", "$00000170"},
        {"S", 2, false, "$00DADADA", "$FFFFFFFF"}, {"S", 3, false, "$00000070", "$00000170"},
        {"S", 4, false, "$00000071", "$00000171"}, {"N", 2, false, "$00778899", "$00AABBCC"},
    };
    for (const Caso &c : casos) {
        definirConfig("CFG_GRUPOTOUCH", c.grupoTouch);
        const FidelidadeVenda::CoresProduto cores = FidelidadeVenda::CoresDoProduto(2, c.tipoVenda, c.quiosque);
        EXPECT_EQ(cores.CorFundo, QString::fromLatin1(c.de)) << c.grupoTouch << c.tipoVenda << c.quiosque;
        EXPECT_EQ(cores.CorFundo2, QString::fromLatin1(c.ate)) << c.grupoTouch << c.tipoVenda << c.quiosque;
    }
}

} // namespace

namespace {

TEST_F(ConsultasTest, ItensAgrupadosParaOCupom)
{
    const int ven = abrirVendaBalcao();
    ASSERT_TRUE(lancar("1", Currency(2)));
    ASSERT_TRUE(lancar("2"));
    ASSERT_TRUE(lancar("1", Currency(1)));
    ASSERT_TRUE(lancar("3", c("0.5")));  // fractional: a line of its own
    // Four launches become three lines: the breads, launched first and third, merge into 2 + 1 = 3
    // units worth 16.50, while the coffee and the half salad stay apart.
    ASSERT_TRUE(md.AgruparVendaItem(false));
    ClientDataSet &a = md.cdsItemAgrupado;
    ASSERT_EQ(a.RecordCount(), 3);
    a.First();
    EXPECT_EQ(a.FieldByName("Codigo").asInteger(), 1);
    EXPECT_EQ(a.FieldByName("Qtde").asCurrency(), Currency(3));
    EXPECT_EQ(a.FieldByName("Subtotal").asCurrency(), c("16.5"));
    EXPECT_EQ(a.FieldByName("Combinado").asString(), "N");
    a.Last();
    EXPECT_EQ(a.FieldByName("Codigo").asInteger(), 3);
    // Ordem holds the launch number, 4, not the line's position, 3.
    EXPECT_EQ(a.FieldByName("Ordem").asInteger(), 4);
    EXPECT_EQ(a.FieldByName("Combinado").asString(), "S");
    // 16.50 + 6.00 + 29.95; the grouping leaves the sale's own total as it was.
    EXPECT_EQ(md.TotalItem(ven), c("52.45"));
}

TEST_F(ConsultasTest, NotaDeTransferenciaNaoAlteraOItemGravado)
{
    const int ven = abrirVendaBalcao();
    ASSERT_TRUE(lancar("1", Currency(1)));
    ASSERT_TRUE(md.EfetivarVenda("D"));
    // Launch 1 is the sale's only item. The sale is stored before this row is added and reopened
    // afterwards, so that the message is built from stored data.
    executar("INSERT INTO VENDAITEMTRANSFMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, MES_CODIGOORIGEM) VALUES (1, :D, :V, 1, 12)",
             {{"D", Dia}, {"V", ven}});
    md.AbrirVenda(Dia, ven);
    md.PopularMsgTransferencia();
    EXPECT_EQ(md.cdsVendaItem.FieldByName("MsgTransfMesa").asString(), "Transf. da Mesa 12");
    // Applying the sale with the message filled in must still return 0: the text is for display
    // and must not disturb the stored item.
    EXPECT_EQ(md.AplicarVenda(), 0);
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
}

} // namespace
