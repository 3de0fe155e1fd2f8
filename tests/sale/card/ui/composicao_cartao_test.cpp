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

#include "core/db/Schema.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>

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

// With touch groups in use, the composed product's guided-sale steps follow the composition on
// the card: a fixed-product step's item is tied to the composition's main item and stored with
// the card's gross at once.
TEST_F(ComposicaoNoCartao, TheGuidedStepsOfAComposedProductFollowItsMainItem)
{
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
    executar("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, PRO_CODIGO_VO, PRO_CODIGOREF, "
             "CVO_QTDE, CVO_OBRIGATORIO) VALUES (1, 1312, 1, NULL, 1311, 0, 1, 'S')");
    comporComQueijo();
    QStringList linhas;
    Currency q(1);
    ASSERT_TRUE(ComposicaoCartao::Compor(*cartao, {.memCupom = &linhas}, QStringLiteral("D"), q, 1312))
        << prompter->textos().join('|').toStdString();
    const int venda = vendaDoCartao(41);
    EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO, ' ') FROM (SELECT PRO_CODIGO FROM VENDAITEM WHERE VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO)",
                  {{"V", venda}})
                  .asString(),
              QStringLiteral("1312 1314 1311"))
        << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT VIT_NUMLANCTOPRINCIPAL FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 1311", {{"V", venda}}).asInteger(),
              ler("SELECT VIT_NUMLANCTO FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 1312", {{"V", venda}}).asInteger());
    EXPECT_EQ(cartao->iVIT_NUMLANCTO, 4);
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(17 + 18));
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

// A card whose sales go to the fiscal printer keeps its coupon open from its first item: every
// composed or combined item goes on that coupon as it is launched, journalled first and stored
// before the next one, so the coupon and the card's rows name the same items under the same
// numbers, also when the printer refuses one mid-way and after the next plain launch. A card
// closed at once registers nothing while it is being launched.
class ComposicaoNoCartaoFiscal : public ComposicaoNoCartao
{
protected:
    void dadosExtras() override
    {
        QFile demo(QStringLiteral(MENDRO_DEMO_DIR "/1330_combinacao.sql"));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(demo.readAll())))
            executar(cmd);
    }
    void SetUp() override
    {
        ComposicaoNoCartao::SetUp();
        ASSERT_NO_FATAL_FAILURE(fiscal(true));
        cartao->bSistemaECF = true;
        prompter->permitirMensagem(QStringLiteral("Aguarde, verificando a impressora..."));
    }
    // The item lines of the coupon being printed, as "<item number> <code>".
    QStringList itensNoCupom()
    {
        const QString papel = bobina();
        const qsizetype inicio = papel.lastIndexOf(QStringLiteral("CUPOM FISCAL"));
        if (inicio < 0)
            return {};
        QStringList r;
        static const QRegularExpression linha(QStringLiteral("^(\\d{3}) (\\S+) "), QRegularExpression::MultilineOption);
        for (auto it = linha.globalMatch(papel.mid(inicio)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            r << QString::number(m.captured(1).toInt()) + QLatin1Char(' ') + m.captured(2);
        }
        return r;
    }
    // The card's stored items on the coupon, the same way, and those kept off it.
    QStringList itensGravados(bool noCupom)
    {
        DataSetPtr ds;
        EXPECT_EQ(md->Consultar(QStringLiteral("SELECT VIT_NUMLANCTOF, PRO_CODIGO FROM VENDAITEM WHERE VEN_CONTROLE = :V "
                                               "AND VIT_CF = :CF ORDER BY VIT_NUMLANCTO"),
                                ds, TMDDatabase::ibtAuxiliar,
                                {{"V", cartao->iVEN_CONTROLE}, {"CF", noCupom ? QStringLiteral("S") : QStringLiteral("N")}}),
                  TMDDatabase::rsOk);
        QStringList r;
        for (ds->First(); !ds->Eof(); ds->Next())
            r << QString::number(ds->FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger()) + QLatin1Char(' ')
                     + QString::number(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        return r;
    }
    // The two pizzas on the keyboard combination screen.
    static void combinarPizzas()
    {
        aoAbrirModal(QStringLiteral("TfrmCombProduto"), [](QWidget *w) {
            auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edCodigo"));
            ASSERT_TRUE(ed);
            ed->setFocus();
            for (const char *codigo : {"1331", "1333"}) {
                digitar(ed, QString::fromLatin1(codigo));
                tecla(w, Qt::Key_Return);
            }
            tecla(w, Qt::Key_F5);
        });
    }
};

TEST_F(ComposicaoNoCartaoFiscal, EachComposedOrCombinedItemGoesOnTheCardsOpenCouponAndTheRowsAgreeWithIt)
{
    struct Caso
    {
        const char *descricao;
        bool combinar;
        bool imediato;               // the card is closed at once: nothing on a coupon while launching
        const char *recusado;        // a product whose tax rate the printer lacks, refused there
        QStringList cupom;           // the coupon's items after the launch and one plain item
        QStringList foraDoCupom;     // items kept off the coupon (their fiscal numbers still advance)
    };
    const Caso casos[] = {
        {"composition", false, false, nullptr, {"1 1312", "2 1314", "3 1311"}, {}},
        {"combination", true, false, nullptr, {"1 1331", "2 1333", "3 1311"}, {}},
        {"composition, its component refused", false, false, "1314", {"1 1312", "2 1311"}, {}},
        {"combination, its second pizza refused", true, false, "1333", {"1 1331", "2 1311"}, {}},
        {"composition on a card closed at once", false, true, nullptr, {}, {"1 1312", "2 1314", "3 1311"}},
    };
    int numero = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        executar("UPDATE RCADPRODUTO SET PRO_ALIQUOTA = 18");
        if (c.recusado)
            executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_ALIQUOTA = 25 WHERE PRO_CODIGO = :P"), {{"P", QString::fromLatin1(c.recusado)}});
        definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), c.imediato ? QStringLiteral("S") : QStringLiteral("N"));
        ++numero;
        ASSERT_TRUE(carregar(*cartao, numero)) << prompter->textos().join('|').toStdString();
        cartao->bModoLancto = true;
        if (c.recusado) {
            prompter->esperarMensagemContendo(QStringLiteral("Alíquota não programada no ECF"));
            prompter->responder(false, QStringLiteral("Deseja tentar registrar o item novamente?"));
        }
        QStringList linhas;
        if (c.combinar) {
            combinarPizzas();
            ASSERT_TRUE(ComposicaoCartao::Combinar(*cartao, {.memCupom = &linhas}, QStringLiteral("D")))
                << prompter->textos().join('|').toStdString();
        } else {
            comporComQueijo();
            Currency q(1);
            ASSERT_TRUE(ComposicaoCartao::Compor(*cartao, {.memCupom = &linhas}, QStringLiteral("D"), q, 1312))
                << prompter->textos().join('|').toStdString();
        }
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // A plain item after it takes the coupon's next number.
        ASSERT_TRUE(lancar(*cartao, numero, QStringLiteral("1311"))) << prompter->textos().join('|').toStdString();
        const QStringList cupom = c.imediato ? QStringList() : itensNoCupom();
        const auto texto = [](const QStringList &l) { return l.join(QLatin1Char('|')).toStdString(); };
        EXPECT_EQ(texto(cupom), texto(c.cupom)) << bobina().right(1500).toStdString();
        EXPECT_EQ(texto(itensGravados(true)), texto(cupom)) << "the rows on the coupon are the coupon's items";
        EXPECT_EQ(texto(itensGravados(false)), texto(c.foraDoCupom));
        EXPECT_FALSE(md->ExisteControleOperacao()) << "every item on the coupon is stored: nothing to recover";
        EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", cartao->iVEN_CONTROLE}}).asCurrency(),
                  cartao->vTotBruto)
            << "the stored gross follows the items";
        prompter->verificarPendentes();
        if (!c.imediato) {
            prompter->responder(true);
            ASSERT_TRUE(cartao->CancelarCartao(QStringLiteral("D"))) << prompter->textos().join('|').toStdString();
        } else {
            cartao->SairCartao();
        }
    }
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

