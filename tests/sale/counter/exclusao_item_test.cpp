// Cancelling items of the open counter sale from the keyboard deletion dialog's rules: the chosen
// item goes with its combo, the supervisor is asked for printed items only, and the store may
// switch deletion off.
#include "BalcaoTeste.h"

#include "core/Autorizacao.h"
#include "core/db/ClientDataSet.h"
#include "kit/access/TfrmAutorizar.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"

namespace {

class Exclusao : public BalcaoTeste
{
protected:
    // Sets a column of the open sale's item, as the launch of a combo or a printed item does.
    void marcar(int numero, const char *campo, const SqlValue &valor)
    {
        ClientDataSet &it = md->cdsVendaItem;
        ASSERT_TRUE(it.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}));
        it.Edit();
        it.setValue(QString::fromLatin1(campo), valor);
        it.Post();
        ASSERT_EQ(md->AplicarVenda(), 0);
    }
    QString cancelado(int numero)
    {
        return ler("SELECT VIT_CANCELADO FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = :N",
                   {{"V", bal->iVEN_CONTROLE}, {"N", numero}})
            .asString();
    }
};

TEST_F(Exclusao, ChosenItemGoesWithTheRestOfItsCombo)
{
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    ASSERT_TRUE(lancar("1"));
    marcar(1, "VIT_COMBINADO", 1);
    marcar(2, "VIT_COMBINADO", 1);
    ExclusaoItem exclusao(false);
    prompter->responder(true, QStringLiteral("Confirma exclusão do item \rNº 2 - Café expresso/UN?"));
    ASSERT_TRUE(exclusao.ExcluirItem(2)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(cancelado(1), "S");
    EXPECT_EQ(cancelado(2), "S");
    EXPECT_EQ(cancelado(3), "N");
    ASSERT_EQ(exclusao.ItensExcluidos.size(), 2);
    EXPECT_TRUE(exclusao.ItensExcluidos[0].startsWith(QStringLiteral("*** ITEM   2 EXCLUÍDO  ")))
        << exclusao.ItensExcluidos[0].toStdString();
    EXPECT_TRUE(exclusao.ItensExcluidos[0].endsWith(QStringLiteral("6,00-"))) << exclusao.ItensExcluidos[0].toStdString();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V AND CCI_MOMENTO = 'A'",
                  {{"V", bal->iVEN_CONTROLE}})
                  .asInteger(),
              2);
    const std::vector<ItemExclusao> resto = ExclusaoItem::Itens();
    ASSERT_EQ(resto.size(), 1u);
    EXPECT_EQ(resto[0].VIT_NUMLANCTO, 3);

    // Answered no: nothing changes.
    prompter->responder(false);
    EXPECT_FALSE(exclusao.ExcluirItem(3));
    EXPECT_EQ(cancelado(3), "N");
}

TEST_F(Exclusao, SupervisorIsAskedOnlyForPrintedItems)
{
    criarUsuarios();
    RegistrarVerificadorSupervisor();
    definirConfig("CFG_BALAUTCANCCUP", "S");
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    marcar(2, "VIT_IMPR", QStringLiteral("S"));
    ExclusaoItem exclusao(false);
    prompter->responder(true);
    ASSERT_TRUE(exclusao.ExcluirItem(1));
    prompter->responder(true).autorizar("ANA", "4826");
    ASSERT_TRUE(exclusao.ExcluirItem(2));
    EXPECT_EQ(ler("SELECT CCI_USUGERENTE || '/' || CCI_MOMENTO FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V AND "
                  "VIT_NUMLANCTO = 2",
                  {{"V", bal->iVEN_CONTROLE}})
                  .asString(),
              "ANA/D");
    EXPECT_EQ(ler("SELECT COALESCE(CCI_USUGERENTE, '') || '/' || CCI_MOMENTO FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V "
                  "AND VIT_NUMLANCTO = 1",
                  {{"V", bal->iVEN_CONTROLE}})
                  .asString(),
              "/A");
    EXPECT_TRUE(ExclusaoItem::Itens().empty());
    Autorizacao::registrarVerificador({});
}

TEST_F(Exclusao, AllItemsOrNoneWhenTheStoreSwitchedDeletionOff)
{
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    definirConfig("CFG_BALNAOPERMITIREXCITEM", "S");
    ExclusaoItem exclusao(false);
    prompter->esperarMensagem(QStringLiteral("Não está habilitada a função de exclusão de ítem."));
    EXPECT_FALSE(exclusao.ExcluirItem(1));
    prompter->esperarMensagem(QStringLiteral("Não está habilitada a função de exclusão de item."));
    EXPECT_FALSE(exclusao.ExcluirTodos());
    EXPECT_EQ(ExclusaoItem::Itens().size(), 2u);

    definirConfig("CFG_BALNAOPERMITIREXCITEM", "N");
    prompter->responder(true, QStringLiteral("Confirma exclusão de todos itens?"));
    ASSERT_TRUE(exclusao.ExcluirTodos());
    EXPECT_TRUE(ExclusaoItem::Itens().empty());
    EXPECT_EQ(exclusao.ItensExcluidos.size(), 2);
    EXPECT_EQ(md->TotalItem(bal->iVEN_CONTROLE), Currency());
}

// An item a tab card brought from the terminal that launched it is cancelled only there: alone it
// is refused, and so is the whole sale while it holds one; the others go.
TEST_F(Exclusao, ItemsLaunchedAtAnotherTerminalAreCancelledOnlyThere)
{
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    executar("INSERT INTO MAPEAMENTOVENDAITEM (LOJ_CODIGO, MPV_CONTROLE, MPI_ITEM, CAI_DATAcaixa, VEN_CONTROLEcaixa, VIT_NUMLANCTOcaixa) "
             "VALUES (1, 1, 1, :D, :V, 2)",
             {{"D", md->dCAI_DATA}, {"V", bal->iVEN_CONTROLE}});
    ExclusaoItem exclusao(false);
    prompter->esperarMensagem(QStringLiteral("Este item não pode ser cancelado no caixa. É possível cancelá-lo apenas no terminal onde "
                                             "foi lançado."));
    EXPECT_FALSE(exclusao.ExcluirItem(2));
    prompter->esperarMensagem(QStringLiteral("Existem itens que não foram lançados a partir do caixa. É possível cancelá-los apenas nos "
                                             "terminais onde foram lançados. Nenhum item foi cancelado no caixa."));
    EXPECT_FALSE(exclusao.ExcluirTodos());
    EXPECT_EQ(ExclusaoItem::Itens().size(), 2u);
    prompter->responder(true, QStringLiteral("Confirma exclusão do item \rNº 1 - Pão de queijo/UN?"));
    EXPECT_TRUE(exclusao.ExcluirItem(1)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(cancelado(1), "S");
    EXPECT_EQ(cancelado(2), "N");
}

// The deletion dialogs mark an item that has observations, coded or typed; the mark of the item
// set is computed for the list only, and the flag that turns it on is left as it was.
TEST_F(Exclusao, TheObservationMarkCountsCodedAndTypedObservations)
{
    for (const char *codigo : {"1", "2", "1"})
        ASSERT_TRUE(lancar(QString::fromLatin1(codigo)));
    ClientDataSet &it = md->cdsVendaItem;
    ASSERT_TRUE(it.Locate(QStringLiteral("VIT_NUMLANCTO"), {2}));
    ASSERT_TRUE(md->IncluirObservacao(7, QStringLiteral("SEM AÇÚCAR"), false));
    marcar(3, "VIT_OBSERVACAO", QStringLiteral("bem passado"));
    md->bBuscaQtdeItem = false;
    struct Caso
    {
        int VIT_NUMLANCTO;
        bool observacao;
    } const casos[] = {{1, false}, {2, true}, {3, true}};
    const std::vector<ItemExclusao> itens = ExclusaoItem::Itens();
    ASSERT_EQ(itens.size(), std::size(casos));
    for (size_t i = 0; i < itens.size(); ++i) {
        SCOPED_TRACE(casos[i].VIT_NUMLANCTO);
        EXPECT_EQ(itens[i].VIT_NUMLANCTO, casos[i].VIT_NUMLANCTO);
        EXPECT_EQ(itens[i].Observacao, casos[i].observacao);
    }
    EXPECT_FALSE(md->bBuscaQtdeItem);
}

} // namespace
