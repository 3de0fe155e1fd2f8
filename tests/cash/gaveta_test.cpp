#include "CaixaFixture.h"

#include "cash/RegistroCaixa.h"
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

TEST_F(GavetaTest, AccountPaymentsAndCreditsLeftAtTables)
{
    // Account payment 1: 40 cash with 4 change; payment 2, cancelled: 25 cash.
    for (auto [n, troco, canc, valor] : {std::tuple{1, 4, "N", 40}, std::tuple{2, 0, "S", 25}}) {
        executar("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, CAI_DATA, PDV_CODIGO, CAI_ABERTURA, "
                 "VCP_TROCO, VCP_CANCELADO) VALUES (1, 7, :N, :D, 1, 1, :T, :C)",
                 {{"N", n}, {"D", hoje()}, {"T", troco}, {"C", canc}});
        executar("INSERT INTO VENDACLIENTEPAGTOFINAL (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, FIN_CODIGO, VCF_VALOR) "
                 "VALUES (1, 7, :N, 1, :V)", {{"N", n}, {"V", valor}});
    }
    // A credit of 12 in cash (15 handed over) left at a table of an open sale of this opening.
    venda(hoje(), 3, 2, "A");
    executar("INSERT INTO VENDACREDITO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, FIN_CODIGO, PDV_CODIGO, VCR_CONTROLE, "
             "VCR_VALOR, VCR_VLRFIN) VALUES (1, :D, 3, 1, 1, 1, 1, 12, 15)", {{"D", hoje()}});
    TMDCaixa &cx = TMDCaixa::instancia();
    // 54 + (40 - 4) + 25 (the cancelled payment still counts here) + 12.
    EXPECT_EQ(cx.RetoValoCaix(hoje(), 1, 1, false), Currency(127));
    // 155 + 40 - 4 + 15 handed over - 3 given back; the cancelled payment does not count.
    EXPECT_EQ(cx.CalcVlrFinalizadorEmCaixa(1), Currency(203));
}

TEST_F(GavetaTest, ChecksOffOrBelowTheAmountsLetSellingGoOn)
{
    TMDCaixa &cx = TMDCaixa::instancia();
    EXPECT_TRUE(cx.VeriSangObriCaix(hoje(), 1, 1)); // both off: no question
    definirConfig("CFG_SANGRIAAVISO", "S");
    definirConfig("CFG_SANGRIAAVISOVALOR", "54");
    prompter.responder(false, "O valor em caixa (dinheiro) ultrapassou o valor de R$ 54,00. Deseja realizar a sangria?");
    EXPECT_TRUE(cx.VeriSangObriCaix(hoje(), 1, 1)); // exactly at the warning amount warns
    definirConfig("CFG_SANGRIAAVISOVALOR", "54,01");
    EXPECT_TRUE(cx.VeriSangObriCaix(hoje(), 1, 1)); // below it: no question
    EXPECT_EQ(prompter.perguntas.size(), 1);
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
    TMDCaixa::aoAbrirTelaSangria() = [] {};
    TMDCaixa &cx = TMDCaixa::instancia();
    EXPECT_TRUE(cx.VeriSangObriCaix(hoje(), 1, 1));
    definirConfig("CFG_SOMARFUNDOCAIXABLOQSANGRIA", "S");
    prompter.responder(false);
    EXPECT_FALSE(cx.VeriSangObriCaix(hoje(), 1, 1));
    TMDCaixa::aoAbrirTelaSangria() = {};
}

// The block is only switched on when a withdrawal screen can lift it; without one the operator is
// warned and selling goes on.
TEST_F(GavetaTest, BlockingNeedsAWithdrawalScreen)
{
    definirConfig("CFG_SANGRIABLOQUEIO", "S");
    definirConfig("CFG_SANGRIABLOQUEIOVALOR", "54");
    const QString pergunta = "O valor em caixa (dinheiro) ultrapassou o limite permitido. Para fazer outras vendas será necessário "
                             "realizar uma Sangria. Deseja realizar a sangria?";
    TMDCaixa &cx = TMDCaixa::instancia();
    for (const bool comTela : {false, true}) {
        SCOPED_TRACE(comTela ? "with the withdrawal screen" : "without it");
        prompter.limpar();
        int telas = 0;
        TMDCaixa::aoAbrirTelaSangria() = nullptr;
        // Without the screen no question may come (none is scripted), only the notice.
        if (!comTela)
            prompter.esperarMensagem("O valor em caixa (dinheiro) ultrapassou o limite permitido.\rA tela de sangria ainda não "
                                     "está disponível: as vendas não serão bloqueadas.");
        if (comTela) {
            TMDCaixa::aoAbrirTelaSangria() = [&] { ++telas; };
            prompter.responder(true, pergunta);
        }
        EXPECT_EQ(cx.VeriSangObriCaix(hoje(), 1, 1), !comTela);
        EXPECT_EQ(telas, comTela ? 1 : 0);
        EXPECT_EQ(prompter.perguntas.size(), comTela ? 1 : 0);
        EXPECT_EQ(prompter.contem("A tela de sangria ainda não está disponível: as vendas não serão bloqueadas."), !comTela)
            << prompter.textos().join('|').toStdString();
    }
    TMDCaixa::aoAbrirTelaSangria() = {};
}

// The sale's change check asks the drawer through the hook the program fills at start.
TEST_F(GavetaTest, ChangeAboveTheCashInTheDrawerIsRefused)
{
    LigarVendaCaixa(md);
    definirConfig("CFG_TROCOMAX", "0");
    md.sMOE_SIMBOLO = QStringLiteral("R$");
    // The drawer holds 155 in cash (see CashHeldByTheOpening).
    prompter.esperarMensagem(QStringLiteral("Não há valor em caixa para dar troco de R$ 155,01."));
    EXPECT_FALSE(md.PermitirTroco(Currency::fromString(QStringLiteral("155.01")), QStringLiteral("D")));
    EXPECT_TRUE(prompter.contem(QStringLiteral("Não há valor em caixa para dar troco de R$ 155,01.")))
        << prompter.textos().join('|').toStdString();
    prompter.limpar();
    EXPECT_TRUE(md.PermitirTroco(Currency(155), QStringLiteral("D")));
    EXPECT_TRUE(prompter.mensagens.empty());
}

} // namespace
