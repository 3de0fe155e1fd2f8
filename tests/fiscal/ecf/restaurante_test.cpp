// The restaurant side of the facade: the table calls only the restaurant printer takes, the
// open-tables report the program prints itself, and the menu upload no printer takes.
#include "VendaFiscalTeste.h"

#include "fiscal/ecf/Untfuncoes_cardapio.h"

using namespace Untecf;

class RestauranteTeste : public VendaFiscalTeste
{
};

TEST_F(RestauranteTeste, TheOpenTablesReportListsTheTablesOfTheOpenDay)
{
    executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')", {{"D", md->dCAI_DATA}});
    // no open table: nothing printed, and said only when asked
    QString coo0;
    ASSERT_TRUE(NumeroCupom(2, coo0));
    EXPECT_TRUE(ImpMesasAbertas(2, false));
    prompter->esperarMensagem(QStringLiteral("Não há mesa aberta."));
    EXPECT_TRUE(ImpMesasAbertas(2, true));
    QString coo1;
    ASSERT_TRUE(NumeroCupom(2, coo1));
    EXPECT_EQ(coo1, coo0);

    const int aberta = venda(3, {{10, "1", "5.00"}});
    const int fechada = venda(3, {{10, "1", "5.00"}});
    executar("UPDATE VENDAMESA SET MES_CODIGO = 3 WHERE VEN_CONTROLE = :V", {{"V", aberta}});
    executar("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = :V", {{"V", fechada}});
    executar("UPDATE VENDAMESA SET MES_CODIGO = 44 WHERE VEN_CONTROLE = :V", {{"V", fechada}});
    ASSERT_TRUE(ImpMesasAbertas(2, true)) << prompter->textos().join('|').toStdString();
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains(QStringLiteral("RELATORIO DE MESA ABERTA"))) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains(QStringLiteral("Mesa\n3\n"))) << rolo.toStdString();
    EXPECT_FALSE(rolo.contains(QStringLiteral("\n44\n"))) << rolo.toStdString();
}

TEST_F(RestauranteTeste, WithoutAnOpenDayTheOpenTablesReportIsRefused)
{
    prompter->esperarMensagem(QStringLiteral("O dia não está aberto no sistema."));
    EXPECT_FALSE(ImpMesasAbertas(2, true));
}

TEST_F(RestauranteTeste, TheMenuUploadStopsAtItsFirstProductSinceNoPrinterTakesIt)
{
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_ATIVO, PNI_VALOR) VALUES (1, 10, 1, 'S', 12)");
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_ATIVO, PNI_VALOR) VALUES (1, 20, 1, 'S', 5)");
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    EXPECT_FALSE(Untfuncoes::EnviarCardapioParaECF(1, 4, 3));

    // a product without tax rate is named, and nothing is sent
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_ATIVO, PNI_VALOR) VALUES (1, 30, 1, 'S', 2)");
    prompter->esperarMensagem(QStringLiteral("Os seguintes produtos estão sem alíquota programada: 30"));
    EXPECT_FALSE(Untfuncoes::EnviarCardapioParaECF(1, 4, 3));
}

// The restaurant calls go to the printer on model 4 only; the open-tables report is the program's
// own on model 1.
TEST_F(RestauranteTeste, OnlyTheRestaurantModelTakesTableChecksTransfersAndItsMenu)
{
    for (int modelo : {0, 1, 2, 3, 5, 6, 7, 8, 9, 12}) {
        EXPECT_FALSE(ImprimirConferenciaMesaFiscal(modelo, "7", "1,00")) << modelo;
        EXPECT_FALSE(TransferenciaMesaFiscal(modelo, "7", "8")) << modelo;
        EXPECT_FALSE(ImprimirCardapio(modelo)) << modelo;
        EXPECT_FALSE(AdicionarProdutoCardapio(modelo, "10", "1,00", "18,00", "X")) << modelo;
        EXPECT_FALSE(ZerarCardapio(modelo)) << modelo;
        if (modelo != 1) {
            EXPECT_FALSE(ImprimirRelMesasAbertas(modelo, 1)) << modelo;
        }
    }
    EXPECT_FALSE(AdicionarProdutoCardapio(4, "10", "1,00", "18,00", "X"));
    // model 1 prints the program's report on the terminal's printer
    executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')", {{"D", md->dCAI_DATA}});
    venda(3, {{10, "1", "5.00"}});
    ASSERT_TRUE(ImprimirRelMesasAbertas(1, 1)) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(bobina().contains(QStringLiteral("RELATORIO DE MESA ABERTA")));
}
