#include "CaixaFixture.h"

#include "cash/TMDCaixa.h"

namespace {

class GavetaTest : public CaixaFixture
{
protected:
    void SetUp() override
    {
        CaixaFixture::SetUp();
        abrirDia(hoje());
        abrirCaixa(hoje(), 1, 1, "A", Currency(100));
        md.dCAI_DATA = hoje();
        md.iCAI_ABERTURA = 1;
        // A finished sale of 50 in cash with 5 change and a 1 donation, a card sale, a supply of
        // 30, a withdrawal of 20 and a cancelled one of 999.
        venda(hoje(), 1, 1, "F");
        executar("UPDATE VENDA SET VEN_TROCO = 5, VEN_VLRDOACAO = 1 WHERE VEN_CONTROLE = 1");
        executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (1, :D, 1, 1, 1, 50)",
                 {{"D", hoje()}});
        venda(hoje(), 2, 1, "F");
        executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (1, :D, 2, 1, 2, 80)",
                 {{"D", hoje()}});
        executar("INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SUP_VALOR, SUP_CANCELADO) "
                 "VALUES (1, :D, 1, 1, 1, 30, 'N')", {{"D", hoje()}});
        for (auto [n, v, c] : {std::tuple{1, 20, "N"}, std::tuple{2, 999, "S"}}) {
            executar("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, SAN_CANCELADA) "
                     "VALUES (1, :D, :N, 1, 1, :V, :C)", {{"D", hoje()}, {"N", n}, {"V", v}, {"C", c}});
            executar("INSERT INTO SANGRIAFINAL VALUES (1, :D, :N, 1, :V)", {{"D", hoje()}, {"N", n}, {"V", v}});
        }
    }
};

TEST_F(GavetaTest, CashHeldByTheOpening)
{
    TMDCaixa &cx = TMDCaixa::instancia();
    // 50 - 5 - 1 (donation) + 30 - 20 ; the card sale still loses nothing.
    EXPECT_EQ(cx.RetoValoCaix(hoje(), 1, 1, false), Currency(54));
    EXPECT_EQ(cx.RetoValoCaix(hoje(), 1, 1, true), Currency(154));
    EXPECT_EQ(cx.RetoValoCaix(hoje(), 1, 2, true), Currency());
    // Per payment method: cash 50 - 20 + float 100 + supply 30 - change 5.
    EXPECT_EQ(cx.CalcVlrFinalizadorEmCaixa(1), Currency(155));
    EXPECT_EQ(cx.CalcVlrFinalizadorEmCaixa(2), Currency(80));
    executar("UPDATE CADFINALIZADOR SET FIN_DEBITO = 'S' WHERE FIN_CODIGO = 2");
    EXPECT_EQ(cx.CalcVlrFinalizadorEmCaixa(2), Currency());
}

TEST_F(GavetaTest, BlockingAskedAndRefusedUntilAWithdrawalBringsItBelow)
{
    definirConfig("CFG_SANGRIABLOQUEIO", "S");
    definirConfig("CFG_SANGRIABLOQUEIOVALOR", "54");
    definirConfig("CFG_SANGRIAAVISO", "S");
    definirConfig("CFG_SANGRIAAVISOVALOR", "10");
    TMDCaixa &cx = TMDCaixa::instancia();
    int telas = 0;
    TMDCaixa::aoAbrirTelaSangria() = [&] {
        ++telas;
        if (telas == 2)
            executar("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, SAN_CANCELADA) "
                     "VALUES (1, :D, 3, 1, 1, 1, 'N')", {{"D", hoje()}}),
                executar("INSERT INTO SANGRIAFINAL VALUES (1, :D, 3, 1, 1)", {{"D", hoje()}});
    };
    prompter.responder(false);
    EXPECT_FALSE(cx.VeriSangObriCaix(hoje(), 1, 1)); // exactly at the limit blocks
    prompter.responder(true);
    EXPECT_FALSE(cx.VeriSangObriCaix(hoje(), 1, 1)); // the screen closed without a withdrawal
    prompter.responder(true);
    EXPECT_TRUE(cx.VeriSangObriCaix(hoje(), 1, 1));  // 53 now
    EXPECT_EQ(telas, 2);
    // Between the two amounts only the warning comes, and selling goes on.
    prompter.responder(false);
    EXPECT_TRUE(cx.VeriSangObriCaix(hoje(), 1, 1));
    EXPECT_EQ(prompter.perguntas.last(), "O valor em caixa (dinheiro) ultrapassou o valor de R$ 10,00. Deseja realizar a sangria?");
    TMDCaixa::aoAbrirTelaSangria() = {};
}

TEST_F(GavetaTest, FloatCountsWhenAsked)
{
    definirConfig("CFG_SANGRIABLOQUEIO", "S");
    definirConfig("CFG_SANGRIABLOQUEIOVALOR", "100");
    TMDCaixa &cx = TMDCaixa::instancia();
    EXPECT_TRUE(cx.VeriSangObriCaix(hoje(), 1, 1));
    definirConfig("CFG_SOMARFUNDOCAIXABLOQSANGRIA", "S");
    prompter.responder(false);
    EXPECT_FALSE(cx.VeriSangObriCaix(hoje(), 1, 1));
}

} // namespace
