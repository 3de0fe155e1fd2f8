// Production displays per terminal: the rows created on the first load, which products are
// listed, the display check, the batched save, the whole-list setting and the copy from another
// terminal.
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/catalogue/ConfigTRPPDV.h"
#include "sale/model/TMD.h"

using namespace ConfigTRPPDV;

namespace {

class ConfigTRPPDVTeste : public TelasCatalogoVendaTeste
{
protected:
    void SetUp() override
    {
        TelasCatalogoVendaTeste::SetUp();
        executar(QStringLiteral("DELETE FROM RELTRPPDV"));
        executar(QStringLiteral("DELETE FROM CADTRP"));
        for (int pdv : {1, 2})
            executar(QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, :P, 'CAIXA') "
                                    "MATCHING (LOJ_CODIGO, PDV_CODIGO)"),
                     {{"P", pdv}});
    }
    void produto(int codigo, const QString &descricao)
    {
        executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, "
                                "PRO_ATIVO, PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO) "
                                "VALUES (1, :P, :D, :D, 'UN', 'S', 'N', 'N', 'N')"),
                 {{"P", codigo}, {"D", descricao}});
    }
    void display(int codigo, const QString &descricao)
    {
        executar(QStringLiteral("INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_DESCRICAO) VALUES (1, :C, :D)"),
                 {{"C", codigo}, {"D", descricao}});
    }
    qint64 trp(int pdv, int produto, int seq)
    {
        return ler(QStringLiteral("SELECT TRP_CODIGO FROM RELTRPPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = :V AND PRO_CODIGO = :P "
                                  "AND TPD_SEQUENCIA = :S"),
                   {{"V", pdv}, {"P", produto}, {"S", seq}})
            .asInteger();
    }
};

TEST_F(ConfigTRPPDVTeste, StoreWithoutDisplayLoadsNothing)
{
    produto(9001, QStringLiteral("PASTEL"));
    std::vector<Linha> linhas;
    prompter->esperarMensagem(QStringLiteral("Não existe TRP cadastrado para configurar."));
    EXPECT_FALSE(Carregar(1, 1, 0, linhas));
    EXPECT_TRUE(linhas.empty());
    EXPECT_EQ(0, contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPDV")));
}

TEST_F(ConfigTRPPDVTeste, FirstLoadCreatesEmptyRowsAndListsOnlyAssignedProducts)
{
    produto(9001, QStringLiteral("PASTEL"));
    produto(9002, QStringLiteral("CAFÉ"));
    display(1, QStringLiteral("CHAPA"));
    std::vector<Linha> linhas;
    ASSERT_TRUE(Carregar(1, 1, 0, linhas));
    const int produtos = contar(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO WHERE LOJ_CODIGO = 1"));
    EXPECT_EQ(3 * produtos, contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1")));
    EXPECT_TRUE(linhas.empty());
    // A second load creates nothing more.
    executar(QStringLiteral("UPDATE RELTRPPDV SET TRP_CODIGO = 1 WHERE PDV_CODIGO = 1 AND PRO_CODIGO = 9002 AND TPD_SEQUENCIA = 2"));
    ASSERT_TRUE(Carregar(1, 1, 0, linhas));
    EXPECT_EQ(3 * produtos, contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1")));
    ASSERT_EQ(1u, linhas.size());
    EXPECT_EQ(9002, linhas[0].PRO_CODIGO);
    EXPECT_EQ(1, linhas[0].trp[1]);
    EXPECT_EQ(QStringLiteral("CHAPA"), linhas[0].descricao[1]);
    EXPECT_EQ(0, linhas[0].trp[0]);
}

TEST_F(ConfigTRPPDVTeste, UnregisteredDisplayIsRefusedAndKeepsTheCode)
{
    std::vector<Display> displays{{1, QStringLiteral("CHAPA")}, {2, QStringLiteral("BAR")}};
    Linha l;
    l.trp[0] = 1;
    prompter->esperarMensagem(QStringLiteral("TRP não cadastrado."));
    EXPECT_FALSE(Definir(displays, l, 1, 5));
    EXPECT_EQ(1, l.trp[0]);
    EXPECT_TRUE(Definir(displays, l, 3, 2));
    EXPECT_EQ(2, l.trp[2]);
    EXPECT_EQ(QStringLiteral("BAR"), l.descricao[2]);
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(ConfigTRPPDVTeste, SaveWritesLongListsInBatchesOfTwoHundred)
{
    display(1, QStringLiteral("CHAPA"));
    display(2, QStringLiteral("BAR"));
    for (int i = 0; i < 201; ++i)
        produto(10000 + i, QStringLiteral("ITEM %1").arg(i, 3, 10, QLatin1Char('0')));
    std::vector<Linha> linhas;
    ASSERT_TRUE(Carregar(1, 1, 0, linhas));
    executar(QStringLiteral("UPDATE RELTRPPDV SET TRP_CODIGO = 1 WHERE PDV_CODIGO = 1 AND TPD_SEQUENCIA = 1 AND PRO_CODIGO >= 10000"));
    ASSERT_TRUE(Carregar(1, 1, 0, linhas));
    ASSERT_GE(linhas.size(), 201u);
    const int codigo[3] = {0, 2, 0};
    AplicarTodos({{1, QStringLiteral("CHAPA")}, {2, QStringLiteral("BAR")}}, linhas, codigo);
    int comandos = 0;
    ASSERT_TRUE(Salvar(1, 1, linhas, &comandos));
    EXPECT_EQ(int((linhas.size() + 199) / 200), comandos);
    EXPECT_EQ(1, trp(1, 10200, 1));
    EXPECT_EQ(2, trp(1, 10200, 2));
    EXPECT_EQ(2, trp(1, 10000, 2));
    EXPECT_EQ(0, trp(1, 10000, 3));
    EXPECT_FALSE(linhas.front().alterada());
}

TEST_F(ConfigTRPPDVTeste, ImportCopiesTheOtherTerminalByProductCode)
{
    display(1, QStringLiteral("CHAPA"));
    display(2, QStringLiteral("BAR"));
    produto(9001, QStringLiteral("PASTEL"));
    produto(9002, QStringLiteral("CAFÉ"));
    std::vector<Linha> linhas;
    ASSERT_TRUE(Carregar(1, 1, 0, linhas));
    executar(QStringLiteral("UPDATE RELTRPPDV SET TRP_CODIGO = 1 WHERE PDV_CODIGO = 1 AND TPD_SEQUENCIA = 1 AND PRO_CODIGO IN (9001, 9002)"));
    ASSERT_TRUE(Carregar(1, 1, 0, linhas));
    ASSERT_EQ(2u, linhas.size());

    prompter->esperarMensagem(QStringLiteral("Não há configuração de TRP para o PDV informado."));
    EXPECT_FALSE(Importar(1, 2, linhas));

    executar(QStringLiteral("INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 2, 9001, 1, 2)"));
    executar(QStringLiteral("INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 2, 9001, 3, 1)"));
    executar(QStringLiteral("INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 2, 7777, 1, 2)"));
    ASSERT_TRUE(Importar(1, 2, linhas));
    ASSERT_TRUE(Salvar(1, 1, linhas));
    EXPECT_EQ(2, trp(1, 9001, 1));
    EXPECT_EQ(1, trp(1, 9001, 3));
    EXPECT_EQ(1, trp(1, 9002, 1));
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

} // namespace

#include "backoffice/catalogue/ui/TfrmConfigTRPPDV.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

TEST_F(ConfigTRPPDVTeste, ScreenRefusesUnknownDisplayAndSavesTheGrid)
{
    display(1, QStringLiteral("CHAPA"));
    display(2, QStringLiteral("BAR"));
    produto(9001, QStringLiteral("PASTEL"));
    executar(QStringLiteral("INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 1, 9001, 1, 1)"));
    TfrmConfigTRPPDV f;
    ASSERT_TRUE(f.Preparar());
    f.show();
    f.edtPDV->setText(QStringLiteral("1"));
    ASSERT_TRUE(f.Consultar());
    ASSERT_EQ(1, f.dbgCadProdutoVenda->rowCount());
    EXPECT_FALSE(f.edtPDV->isEnabled());
    EXPECT_TRUE(f.btnSalvar->isEnabled());
    prompter->esperarMensagem(QStringLiteral("TRP não cadastrado."));
    f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cTRP2)->setText(QStringLiteral("9"));
    EXPECT_EQ(QStringLiteral("0"), f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cTRP2)->text());
    f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cTRP2)->setText(QStringLiteral("2"));
    EXPECT_EQ(QStringLiteral("BAR"), f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cDesc2)->text());
    f.btnSalvar->click();
    EXPECT_EQ(2, trp(1, 9001, 2));
    EXPECT_TRUE(f.edtPDV->isEnabled());
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

} // namespace
