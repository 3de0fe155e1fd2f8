/*
 * Runs the stock functions on the fixture's database: the write-off of an opening's sold
 * ingredients, the average cost, the moves of a position and the month's initial count. Each test
 * starts with the day open and terminal 1's opening in situation "R", as SetUp leaves them, seeds
 * its own rows by SQL, calls the function and reads the tables back. The write-off works in
 * transaction 1, which baixar() commits before the results are read. Recipes and registered values
 * belong to the fixture's items, so the expected amounts depend on them.
 */
#include "CaixaFixture.h"

#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_estoque.h"

namespace {

class EstoqueTest : public CaixaFixture
{
protected:
    void SetUp() override
    {
        CaixaFixture::SetUp();
        abrirDia(hoje());
        abrirCaixa(hoje(), 1, 1, "R");
    }
    Currency posicao(int item)
    {
        return ler("SELECT POS_QTDE FROM ESTPOSICAO WHERE LOJ_CODIGO = 1 AND DPE_CODIGO = 1 AND ITE_CODIGO = :I", {{"I", item}})
            .asCurrency();
    }
    bool baixar()
    {
        // Transaction 1 is committed whatever the write-off answers, so a refused one is judged by
        // what it left in the tables, as NoDepartmentWritesNothing does.
        md.IniciarTransacao(1);
        const bool ok = Untfuncoes::BaixarEstoqueVenda(1, 1, hoje(), 1, QStringLiteral("Conferido"));
        md.ConfirmarTransacao(1);
        return ok;
    }
};

TEST_F(EstoqueTest, WriteOffOfAnOpeningWithItsAverageCost)
{
    // Two sales of the opening with 2 and 1 "pão de queijo" (0.05 kg of dough each), a cancelled
    // item, a sale of another opening and an open sale that must not count.
    venda(hoje(), 1, 1, "F", 1, 1, 2);
    venda(hoje(), 2, 1, "F", 1, 1, 2);
    executar("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE VEN_CONTROLE = 2 AND VIT_NUMLANCTO = 2");
    venda(hoje(), 3, 1, "F", 1, 2, 1);
    venda(hoje(), 4, 1, "A", 1, 1, 1);
    // Receipts of the month: 10 kg at 20 and 30 kg at 24 give 23; last month's does not count.
    const QDate inicio(hoje().year(), hoje().month(), 1);
    // The average is weighted by quantity: (10 x 20 + 30 x 24) / 40 = 920 / 40 = 23, where a plain
    // mean of the two prices would be 22. This receipt is dated the first of the month, so that
    // day belongs to the period.
    executar("INSERT INTO ESTRECEBIMENTOITEM (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, REC_CONTROLE, REC_DATA, RCI_QTDE, RCI_VALOR) VALUES (1, 1, 1, 1, :D, 10, 20)", {{"D", inicio}});
    executar("INSERT INTO ESTRECEBIMENTOITEM (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, REC_CONTROLE, REC_DATA, RCI_QTDE, RCI_VALOR) VALUES (1, 1, 1, 2, :D, 30, 24)", {{"D", hoje()}});
    executar("INSERT INTO ESTRECEBIMENTOITEM (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, REC_CONTROLE, REC_DATA, RCI_QTDE, RCI_VALOR) VALUES (1, 1, 1, 3, :D, 100, 1)", {{"D", inicio.addDays(-1)}});
    executar("INSERT INTO ESTPOSICAO (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, POS_QTDE) VALUES (1, 1, 1, 5)");

    ASSERT_TRUE(baixar());
    // The sales end in one row for the ingredient: 3 valid items x 0.05 = 0.15, and 5 - 0.15
    // leaves the position at 4.85.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM ESTVENDA").asInteger(), 1);
    EXPECT_EQ(ler("SELECT EVD_QTDE FROM ESTVENDA WHERE ITE_CODIGO = 1").asCurrency(), Currency::fromString("0.15"));
    EXPECT_EQ(ler("SELECT EVD_CUSTOMEDIO FROM ESTVENDA WHERE ITE_CODIGO = 1").asCurrency(), Currency(23));
    EXPECT_EQ(ler("SELECT EVD_VLRUNIT FROM ESTVENDA WHERE ITE_CODIGO = 1").asCurrency(), Currency(18));
    EXPECT_EQ(posicao(1), Currency::fromString("4.85"));
    EXPECT_EQ(ler("SELECT CAI_SITUACAO FROM CAIXA WHERE CAI_ABERTURA = 1").asString(), "F");
    EXPECT_EQ(ler("SELECT CAI_EXPLICACAO FROM CAIXA WHERE CAI_ABERTURA = 1").asString(), "Conferido");
}

TEST_F(EstoqueTest, InvoicesLeaveOrEnterStock)
{
    // An outgoing invoice lowers its stock item directly; an incoming one raises the ingredients.
    venda(hoje(), 1, 1, "F", 1, 1, 1);
    executar("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TIPONF) VALUES (1, :D, 1, 'S')", {{"D", hoje()}});
    executar("INSERT INTO VENDAITEMNFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, ITE_CODIGO) VALUES (1, :D, 1, 1, 3)",
             {{"D", hoje()}});
    venda(hoje(), 2, 1, "F", 1, 1, 2);
    executar("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TIPONF) VALUES (1, :D, 2, 'E')", {{"D", hoje()}});
    ASSERT_TRUE(baixar());
    // No position is seeded for item 3, so one unit out gives -1: a position may go negative. The
    // incoming sale has 2 items x 0.05 = 0.1 of ingredient 1, and neither sale leaves a row in
    // ESTVENDA.
    EXPECT_EQ(posicao(3), Currency(-1));
    EXPECT_EQ(posicao(1), Currency::fromString("0.1"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM ESTVENDA").asInteger(), 0);
}

TEST_F(EstoqueTest, NoDepartmentWritesNothing)
{
    definirConfig("CFG_ESTVENDADEPTOPADRAO", "0");
    venda(hoje(), 1, 1, "F", 1, 1, 1);
    prompter.esperarMensagem("Não está definido o código do DEPARTAMENTO DE ESTOQUE\rpara dar baixa no estoque.");
    EXPECT_FALSE(baixar());
    EXPECT_TRUE(prompter.contem("Não está definido o código do DEPARTAMENTO DE ESTOQUE\rpara dar baixa no estoque."));
    EXPECT_EQ(ler("SELECT CAI_SITUACAO FROM CAIXA").asString(), "R");
    EXPECT_EQ(ler("SELECT COUNT(*) FROM ESTVENDA").asInteger(), 0);
}

TEST_F(EstoqueTest, AverageCostFallsBackToInitialCountThenRegisteredValue)
{
    const QDate inicio(hoje().year(), hoje().month(), 1);
    EXPECT_EQ(Untfuncoes::CalcCustoMedio(1, 1, 2, hoje()), Currency(60));
    // The two departments get different counts, so the 50 expected below can only be department
    // 1's.
    executar("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_VALOR) VALUES (1, 1, :R, 2, 50)",
             {{"R", inicio}});
    executar("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_VALOR) VALUES (1, 2, :R, 2, 70)",
             {{"R", inicio}});
    EXPECT_EQ(Untfuncoes::CalcCustoMedio(1, 1, 2, hoje()), Currency(50));
    EXPECT_EQ(Untfuncoes::CalcCustoMedio(1, 0, 2, hoje()), Currency(60)); // department 0: every department
}

TEST_F(EstoqueTest, PositionMoves)
{
    EXPECT_TRUE(Untfuncoes::AtualizarEstPosicao(1, 1, 2, "s", Currency(2), false, "", 3));
    EXPECT_EQ(posicao(2), Currency(-2));
    EXPECT_TRUE(Untfuncoes::AtualizarEstPosicao(1, 1, 2, "E", Currency(5), false, "", 3));
    EXPECT_EQ(posicao(2), Currency(3));
    // With the flag true the move starts from zero and not from the stored 3: 0 - 7 = -7, where 3
    // - 7 would be -4. The date goes in as dd/MM/yyyy text and ends in POS_DATA.
    EXPECT_TRUE(Untfuncoes::AtualizarEstPosicao(1, 1, 2, "S", Currency(7), true, hoje().toString("dd/MM/yyyy"), 3));
    EXPECT_EQ(posicao(2), Currency(-7));
    EXPECT_EQ(ler("SELECT POS_DATA FROM ESTPOSICAO WHERE ITE_CODIGO = 2").asDate(), hoje());
}

TEST_F(EstoqueTest, MonthInitialCountOnlyAtTheMonthsFirstOpening)
{
    // SetUp has already opened terminal 1, and the transfer acts only while the month has no
    // opening, so the openings are deleted first. The department goes too, to see the transfer
    // register it again.
    executar("DELETE FROM CAIXA");
    executar("DELETE FROM CADDEPTOESTOQUE");
    executar("INSERT INTO ESTPOSICAODIAANT VALUES (1, 1, 12)");
    TMDCaixa &cx = TMDCaixa::instancia();
    cx.TransfEstoqueInicioMes(hoje(), false);
    const QDate ref(hoje().year(), hoje().month(), 1);
    EXPECT_EQ(ler("SELECT CTI_QTDE FROM ESTCONTAGEMINICIAL WHERE CTI_REFERENCIA = :R AND ITE_CODIGO = 1", {{"R", ref}}).asCurrency(),
              Currency(12));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM EXPESTCONTAGEMINICIAL").asInteger(), 1);
    EXPECT_EQ(ler("SELECT DPE_DESCRICAO FROM CADDEPTOESTOQUE WHERE DPE_CODIGO = 1").asString(), "ESTOQUE DA LOJA");
    abrirCaixa(hoje(), 1, 1);
    cx.TransfEstoqueInicioMes(hoje(), false);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM EXPESTCONTAGEMINICIAL").asInteger(), 1);
}

} // namespace
