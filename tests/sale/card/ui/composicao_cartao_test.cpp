// Composition and the loyalty coupons on a tab card: the composed items go into the card's sale
// and are stored at once with the card's gross, as every card launch is; a card without its sale
// gets it from the composition's first item and none when the composition is given up; the
// coupons' products are launched on the card; the items put on hold are applied at once.
#include "../CartaoTeste.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/ComposicaoCartao.h"
#include "sale/card/ui/PecasCartao.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"

#include <QLineEdit>

namespace {

class ComposicaoNoCartao : public CartaoTeste
{
protected:
    ComposicaoNoCartao() : CartaoTeste("1310_composicao.sql") {}
    void SetUp() override
    {
        CartaoTeste::SetUp();
        // Card 41 held on the keyboard screen's mode, with no sale yet.
        ASSERT_TRUE(carregar(*cartao, 41));
        cartao->bModoLancto = true;
    }
    int vendaDoCartao(int numero)
    {
        return int(ler("SELECT COALESCE(MAX(VEN_CONTROLE), 0) FROM VENDACARTAO WHERE CAR_CODIGO = :C", {{"C", numero}}).asInteger());
    }
    // The natural sandwich with extra cheese on the keyboard composition screen.
    static void comporComQueijo()
    {
        aoAbrirModal(QStringLiteral("frmComporProduto"), [](QWidget *w) {
            auto campo = [w](const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); };
            campo("edNumLancto")->setFocus();
            tecla(campo("edNumLancto"), Qt::Key_Return);
            tecla(w, Qt::Key_Return); // the operation: "Adicionar"
            digitar(campo("edProduto"), QStringLiteral("1314"));
            tecla(campo("edProduto"), Qt::Key_Return);
            tecla(w, Qt::Key_F5);
        });
    }
};

TEST_F(ComposicaoNoCartao, TheFirstComposedItemOpensTheCardsSaleAndIsStoredAtOnceAndSentToProduction)
{
    definirConfig(QStringLiteral("CFG_CARTRPPORLANCTO"), QStringLiteral("S"));
    int enviadoDe = 0;
    TmdCartao::Ganchos::instancia().EnviarTRPporLancto = [&](int primeiro, bool, const QDateTime &hora) {
        enviadoDe = primeiro;
        EXPECT_TRUE(hora.isValid());
        return true;
    };
    comporComQueijo();
    QStringList linhas;
    Currency q(1);
    ASSERT_TRUE(ComposicaoCartao::Compor(*cartao, {.memCupom = &linhas}, QStringLiteral("D"), q, 1312))
        << prompter->textos().join('|').toStdString();
    const int venda = vendaDoCartao(41);
    ASSERT_GT(venda, 0) << "the composition opened the card's sale";
    EXPECT_TRUE(cartao->bVendaAberta);
    EXPECT_EQ(cartao->iVIT_NUMLANCTO, 3);
    EXPECT_EQ(cartao->vTotBruto, Currency(17));
    EXPECT_EQ(enviadoDe, 1);
    // Stored before the card is left: another terminal's lookup sees the items and the gross.
    EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO, ' ') FROM (SELECT PRO_CODIGO FROM VENDAITEM WHERE VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO)",
                  {{"V", venda}})
                  .asString(),
              QStringLiteral("1312 1314"));
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(17));

    // A second composition follows the first one's numbers on the same sale.
    comporComQueijo();
    ASSERT_TRUE(ComposicaoCartao::Compor(*cartao, {.memCupom = &linhas}, QStringLiteral("D"), q, 1312));
    EXPECT_EQ(vendaDoCartao(41), venda);
    EXPECT_EQ(enviadoDe, 3);
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(34));
}

TEST_F(ComposicaoNoCartao, AGivenUpCompositionOpensNoSaleForTheCard)
{
    aoAbrirModal(QStringLiteral("frmComporProduto"), [](QWidget *w) { tecla(w, Qt::Key_Escape); });
    QStringList linhas;
    Currency q(1);
    EXPECT_FALSE(ComposicaoCartao::Compor(*cartao, {.memCupom = &linhas}, QStringLiteral("D"), q, 1312));
    EXPECT_FALSE(cartao->bVendaAberta);
    EXPECT_EQ(vendaDoCartao(41), 0);
}

TEST_F(ComposicaoNoCartao, RefusalsOpenNoScreen)
{
    struct Caso
    {
        const char *descricao;
        std::function<void(TmdCartao &)> preparar;
        int produto;
        QString mensagem; // empty: refused silently
    };
    const Caso casos[] = {
        {"outside the launch", [](TmdCartao &c) { c.bModoLancto = false; }, 1312, {}},
        {"a fiscal printer card", [](TmdCartao &c) { c.bSistemaECF = true; }, 1312,
         QStringLiteral("A composição no cartão da impressora fiscal ainda não está disponível neste terminal.")},
        {"composing switched off", [this](TmdCartao &) { definirConfig(QStringLiteral("CFG_COMPORPRODUTO"), QStringLiteral("N")); }, 0,
         QStringLiteral("A composição de produtos não está habilitada.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        cartao->bModoLancto = true;
        cartao->bSistemaECF = false;
        definirConfig(QStringLiteral("CFG_COMPORPRODUTO"), QStringLiteral("S"));
        c.preparar(*cartao);
        if (!c.mensagem.isEmpty())
            prompter->esperarMensagem(c.mensagem);
        QStringList linhas;
        Currency q(1);
        EXPECT_FALSE(ComposicaoCartao::Compor(*cartao, {.memCupom = &linhas}, QStringLiteral("D"), q, c.produto));
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    cartao->bSistemaECF = false;
    EXPECT_EQ(vendaDoCartao(41), 0);
}

// The coupons typed for a card: their products launched on it (the first opening the card's sale),
// a refused one handed back, the coupons moved into the card's sale; the list of items on hold
// applied to the card at once.
class FidelidadeNoCartao : public CartaoTeste
{
protected:
    void SetUp() override
    {
        CartaoTeste::SetUp();
        GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
        g = GanchosFidelidadeVenda();
        g.ProdutosCupons = [this] { return cupons; };
        g.TransferirCupons = [this](bool aberta, int venda, const QList<int> &recusados) {
            ++vezes;
            vendaAberta = aberta;
            vendaRecebida = venda;
            this->recusados = recusados;
            cupons.clear();
        };
        ASSERT_TRUE(carregar(*cartao, 47));
        cartao->bModoLancto = true;
    }
    void TearDown() override
    {
        GanchosFidelidadeVenda::instancia() = GanchosFidelidadeVenda();
        DialogosTecladoVenda::instancia().ProdutosEspera = {};
        CartaoTeste::TearDown();
    }
    QList<int> cupons;
    int vezes = 0, vendaRecebida = 0;
    bool vendaAberta = false;
    QList<int> recusados;
};

TEST_F(FidelidadeNoCartao, TheCouponsProductsOpenTheCardsSaleAndARefusedOneIsHandedBack)
{
    cupons = {2, 987654, 0};
    prompter->esperarMensagem(QStringLiteral("Produto não cadastrado.")); // the unknown product, told by its launch
    EXPECT_TRUE(cartao->LanctoItemProgFidelidade(QStringLiteral("TS")));
    EXPECT_TRUE(cartao->bVendaAberta) << "the first coupon's product opened the card's sale";
    EXPECT_EQ(vezes, 1);
    EXPECT_TRUE(vendaAberta);
    EXPECT_EQ(vendaRecebida, cartao->iVEN_CONTROLE);
    EXPECT_EQ(recusados, QList<int>{1}) << "the unknown product's coupon is dropped, the one without a product kept";
    EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", cartao->iVEN_CONTROLE}}).asString(),
              QStringLiteral("2"));

    // No coupons: nothing handed over.
    EXPECT_FALSE(cartao->LanctoItemProgFidelidade(QStringLiteral("TS")));
    EXPECT_EQ(vezes, 1);
}

TEST_F(FidelidadeNoCartao, TheItemsPutOnHoldAreAppliedToTheCardAtOnce)
{
    ASSERT_TRUE(lancar(*cartao, 47, QStringLiteral("2")));
    cartao->bAlterado = false;
    DialogosTecladoVenda::instancia().ProdutosEspera = [](const QString &tipo) {
        EXPECT_EQ(tipo, QStringLiteral("N"));
        ClientDataSet &itens = MDVenda->cdsVendaItem;
        itens.First();
        itens.Edit();
        itens.setValue(QStringLiteral("VIT_ESPERAPROD"), QStringLiteral("S"));
        itens.Post();
    };
    PecasCartao::ExibirProdutosEspera(*cartao, QStringLiteral("N"));
    EXPECT_TRUE(cartao->bAlterado);
    md->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    EXPECT_EQ(ler("SELECT MAX(VIT_ESPERAPROD) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", cartao->iVEN_CONTROLE}}).asString(),
              QStringLiteral("S"));
}

} // namespace

