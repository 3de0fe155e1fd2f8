// The kiosk's guided sale and composition: the steps of a combo (a mandatory group that refuses to
// go on until enough is chosen, an optional group, a fixed product), going back and giving up, the
// order lines they write and their removal with everything that hangs on them; a sandwich composed
// on the kiosk and the prices of its lines.
#include "support/Modal.h"
#include "support/TerminalBalcaoTeste.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "kiosk/ComposicaoQuiosque.h"
#include "kiosk/KioskOrder.h"
#include "kiosk/VendaGuiadaQuiosque.h"
#include "kiosk/ui/TfrmAutoAtendimentoNovo.h"
#include "kiosk/ui/TfrmTouchProdutoVOGrupoObrigatorioAA.h"
#include "core/Untfuncoes_number.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"

#include <QPushButton>

#include <map>

namespace {

using Kiosk::KioskOrder;

// Same idea as the helper of the variant tests: amounts are typed as decimal text, so sums such as
// 24.5 compare exactly.
Currency R(const char *v)
{
    return Currency::fromString(QString::fromLatin1(v));
}

// The tests on this fixture mostly answer the steps through the order's callbacks, aoVendaGuiada
// and aoCompor, which run inside LancarItemVenda in place of the screens. The composition tests
// inherit the same catalogue helpers and line readers.
class QuiosqueGuiada : public TerminalBalcaoTeste
{
protected:
    void SetUp() override
    {
        TerminalBalcaoTeste::SetUp();
        md->sPDV_BALTERMAUTOATENDIMENTO = QStringLiteral("V");
    }
    // Passing "S" in the last argument makes the product compose itself, so launching it goes to
    // the composition first. The sandwich is created that way, and one test switches the house
    // sauce to it later.
    void produto(int codigo, const char *descricao, const char *preco, const char *compoe = "N")
    {
        executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, GRP_CODIGO, "
                                "PRO_ATIVO, PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO) "
                                "VALUES (1, :P, :D, :D, 'UN', 1, 'S', 'N', :C, 'N')"),
                 {{"P", codigo}, {"D", QString::fromUtf8(descricao)}, {"C", QString::fromLatin1(compoe)}});
        executar(QStringLiteral("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_BALANCA, PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA, "
                                "PRO_COMBINACAO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE, DPI_CODIGO) VALUES (1, :P, 'N', 'N', 'N', 'N', "
                                "'T', 18, 1, 1)"),
                 {{"P", codigo}});
        executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
                                "VALUES (1, :P, 1, 'UN', :V, 'S')"),
                 {{"P", codigo}, {"V", R(preco)}});
    }
    // The second value of each pair goes to PGT_REPETIR, the permission to choose the product
    // again within one guided sale. It belongs to the product's entry in this group, so the same
    // product may be repeatable in one group and not in another.
    void grupo(int codigo, std::initializer_list<std::pair<int, const char *>> produtos)
    {
        executar(QStringLiteral("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_VDBALCAO, "
                                "GRT_COMPVDAUTOATEND) VALUES (1, :G, 'S', :D, 'N', 'S')"),
                 {{"G", codigo}, {"D", QStringLiteral("Grupo %1").arg(codigo)}});
        for (const auto &[p, repetir] : produtos)
            executar(QStringLiteral("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, PGT_REPETIR) "
                                    "VALUES (1, :G, :P, 1, :R)"),
                     {{"G", codigo}, {"P", p}, {"R", QString::fromLatin1(repetir)}});
    }
    // A step offers either a group or one fixed product: callers pass 0 for the one that does not
    // apply, and it is stored as NULL. The reference product starts at 0, meaning none, and the
    // test about price differences sets it afterwards.
    void passo(int produto, int seq, int grupo, int fixo, int qtde, const char *obrig)
    {
        executar(QStringLiteral("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, PRO_CODIGO_VO, "
                                "PRO_CODIGOREF, CVO_QTDE, CVO_OBRIGATORIO) VALUES (1, :P, :S, :G, :F, 0, :Q, :O)"),
                 {{"P", produto}, {"S", seq}, {"G", grupo > 0 ? SqlValue(grupo) : SqlValue()}, {"F", fixo > 0 ? SqlValue(fixo) : SqlValue()},
                  {"Q", qtde}, {"O", QString::fromLatin1(obrig)}});
    }
    // "Combo" (80, 20.00): two drinks (mandatory), a dessert (optional), then the house sauce.
    void combo()
    {
        // Prices matter to the totals below: the cheapest drink is the water at 4, so a juice adds
        // 1 and a tea 2. The sauce adds its 1 without being asked, so the combo with the cheapest
        // drinks and no dessert costs 21.
        definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
        produto(80, "Combo", "20");
        produto(91, "Suco", "5");
        produto(92, "Cha", "6");
        produto(93, "Agua", "4");
        produto(96, "Pudim", "7");
        produto(97, "Molho da casa", "1");
        grupo(90, {{91, "S"}, {92, "S"}, {93, "N"}});
        grupo(95, {{96, "S"}});
        passo(80, 1, 90, 0, 2, "S");
        passo(80, 2, 95, 0, 1, "N");
        passo(80, 3, 0, 97, 1, "S");
    }
    // The combo with a single drink, where a product chosen or launched brings its own steps.
    void comboAninhado()
    {
        combo();
        // This switch is turned on for the tests in which a chosen or fixed product brings steps
        // of its own. With the first step down to one unit, a touch on a drink buys it at once and
        // no quantity has to be confirmed.
        definirConfig(QStringLiteral("CFG_GRUPOTOUCHMULTINIVEL"), QStringLiteral("S"));
        executar("UPDATE CONFIGVENDAORIENTADA SET CVO_QTDE = 1 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 80 AND CVO_SEQUENCIA = 1");
    }
    // The line a nested line hangs on.
    int auxDaLinha(int numero)
    {
        // A nested line has two links. VIT_NUMLANCTOPRINCIPAL points to the line of the combo, and
        // VIT_NUMLANCTOAUX, read here from the stored row, points to the line of the product whose
        // steps brought it.
        return int(ler(QStringLiteral("SELECT VIT_NUMLANCTOAUX FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V AND VIT_NUMLANCTO = :N"),
                       {{"V", mdBalcao->iVEN_CONTROLE}, {"N", numero}})
                       .asInteger());
    }
    // principal is 0 on a line that hangs on nothing. composto is the number shared by the lines
    // of one composed product, and cop tells which composition operation wrote the line.
    struct Linha
    {
        int numero, produto, principal;
        QString obrigatoria;
        Currency qtde, valor;
        int composto, cop;
    };
    std::vector<Linha> linhasVenda()
    {
        std::vector<Linha> l;
        // This reads the order's data set in memory, where lines taken out or cancelled no longer
        // appear; compare it with gravados(), which counts stored rows. The loop leaves the data
        // set's cursor at the end and does not put it back.
        ClientDataSet &it = md->cdsVendaItem;
        for (it.First(); !it.Eof(); it.Next())
            l.push_back({int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()), int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                         int(it.FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger()),
                         it.FieldByName(QStringLiteral("VIT_VOOBRIGATORIA")).asString().trimmed(),
                         it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(), it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency(),
                         int(it.FieldByName(QStringLiteral("VIT_COMPOSTO")).asInteger()), int(it.FieldByName(QStringLiteral("COP_CODIGO")).asInteger())});
        return l;
    }
    std::vector<int> produtosVenda()
    {
        std::vector<int> p;
        for (const Linha &l : linhasVenda())
            p.push_back(l.produto);
        return p;
    }
    // The sale's stored lines cancelled before the closing (moment "A").
    int cancelados()
    {
        // A cancelled launch leaves two traces, the mark on the stored line and a row in
        // CANCVENDAITEM. The join counts a line only when both are there, with the keys of sale,
        // cash date and line number matching.
        return int(ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM I JOIN CANCVENDAITEM C ON C.LOJ_CODIGO = I.LOJ_CODIGO AND "
                                      "C.CAI_DATA = I.CAI_DATA AND C.VEN_CONTROLE = I.VEN_CONTROLE AND C.VIT_NUMLANCTO = I.VIT_NUMLANCTO "
                                      "WHERE I.LOJ_CODIGO = 1 AND I.VEN_CONTROLE = :V AND I.VIT_CANCELADO = 'S' AND C.CCI_MOMENTO = 'A'"),
                       {{"V", mdBalcao->iVEN_CONTROLE}})
                       .asInteger());
    }
    int gravados()
    {
        // The count takes in cancelled rows as well, so a given-up launch still raises it, while
        // lines taken back by a step or removed from the order do not. Subtracting cancelados()
        // gives the live lines.
        return int(ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V"), {{"V", mdBalcao->iVEN_CONTROLE}})
                       .asInteger());
    }
    static std::size_t indice(const Kiosk::VendaGuiadaAA &v, int produto)
    {
        // The tiles come in the store's display order, so tests look a product up by its code and
        // not by a fixed position. A missing tile is recorded as a failure and 0 returned, because
        // the fatal assertions of GoogleTest cannot be used in a function that returns a value.
        for (std::size_t i = 0; i < v.Tiles().size(); ++i)
            if (v.Tiles()[i].PRO_CODIGO == produto)
                return i;
        ADD_FAILURE() << "no tile of " << produto;
        return 0;
    }
};

TEST_F(QuiosqueGuiada, AMandatoryGroupRefusesToGoOnUntilItsUnitsAreChosen)
{
    combo();
    KioskOrder pedido;
    std::vector<Currency> precos;
    // The callback runs in the middle of LancarItemVenda, when the combo's own line is already in.
    // What it returns decides the launch, so it ends with v.Resultado() and not with a fixed
    // value.
    pedido.aoVendaGuiada = [&](Kiosk::VendaGuiadaAA &v) {
        EXPECT_TRUE(v.Proximo());
        EXPECT_TRUE(v.Obrigatorio());
        EXPECT_TRUE(v.ComQuantidade());
        for (const auto &t : v.Tiles())
            precos.push_back(t.PNI_VALOR);
        prompter->esperarMensagem(QStringLiteral("Escolha um produto para continuar."));
        // Buying is refused twice for different reasons: here nothing is chosen, and below one
        // unit of the two is. Each expected message is queued just before the call that must raise
        // it.
        EXPECT_FALSE(v.Comprar());
        v.Mais(indice(v, 91));
        prompter->esperarMensagem(QStringLiteral("Escolha a quantidade completa de produtos para continuar."));
        EXPECT_FALSE(v.Comprar());
        v.Mais(indice(v, 91));
        prompter->esperarMensagem(QStringLiteral("Quantidade maior que o permitido."));
        // The step is already full with two juices, so the tea is refused and its quantity has to
        // stay 0. A refused unit must leave the choice as it was, or the purchase below would go
        // in with a third drink.
        v.Mais(indice(v, 92));
        EXPECT_EQ(v.Tiles()[indice(v, 92)].QTDE, 0);
        EXPECT_EQ(v.Tiles()[indice(v, 91)].PNI_VALOR, R("2")) << "two units of a drink 1.00 above the cheapest";
        EXPECT_TRUE(v.Comprar());
        // The dessert may be skipped; the sauce then goes in by itself.
        EXPECT_TRUE(v.Proximo());
        EXPECT_FALSE(v.Obrigatorio());
        EXPECT_TRUE(v.NaoObrigado());
        // False means that nothing is left to ask. The sauce step has no choice in it, so this
        // call launches the sauce and finds the walk complete.
        EXPECT_FALSE(v.Proximo());
        return v.Resultado();
    };
    ASSERT_TRUE(pedido.LancarItemVenda(80, 1));
    // Ordered by description: Agua, Cha, Suco; shown as what each adds to the cheapest.
    EXPECT_EQ(precos, (std::vector<Currency>{R("0"), R("2"), R("1")}));
    const std::vector<Linha> l = linhasVenda();
    ASSERT_EQ(l.size(), 3u) << "the combo, two juices in one line and the sauce";
    EXPECT_EQ(l[0].produto, 80);
    EXPECT_EQ(l[0].principal, 0);
    EXPECT_EQ(l[1].produto, 91);
    // Two units of the same drink make one line with quantity 2, which is why there are three
    // lines in all and not four.
    EXPECT_EQ(l[1].qtde, Currency(2));
    EXPECT_EQ(l[1].principal, l[0].numero);
    EXPECT_EQ(l[1].obrigatoria, QStringLiteral("S"));
    EXPECT_EQ(l[2].produto, 97);
    EXPECT_EQ(l[2].principal, l[0].numero);
    EXPECT_EQ(gravados(), 3) << "every line is stored as it goes in";
    EXPECT_EQ(pedido.Total(), R("23")) << "20 + 2 x 1,00 (the juice beyond the water) + 1";
    EXPECT_EQ(pedido.Linhas().size(), 3u);
    EXPECT_EQ(md->VO.Quantidade(), 0) << "no step left on the stack";
}

// A product comes again in one guided sale only when its group entry says so; an entry that says
// nothing does not allow it.
TEST_F(QuiosqueGuiada, AProductIsChosenTwiceOnlyWhenItsGroupEntryAllowsIt)
{
    combo();
    // The juice now sits in the dessert group as well, with PGT_REPETIR left out and so NULL. That
    // makes it possible to choose it first as a drink and then meet it again in the next step.
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE) VALUES (1, 95, 91, 1)");
    for (const char *repetir : {"", "S"}) {
        // NULLIF turns the empty text of the first round into NULL, so the loop covers an entry
        // that says nothing and then one that allows the repetition with "S".
        executar(QStringLiteral("UPDATE CADPRODUTOGRUPOTOUCH SET PGT_REPETIR = NULLIF(:R, '') WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 95 "
                                "AND PRO_CODIGO = 91"),
                 {{"R", QString::fromLatin1(repetir)}});
        KioskOrder pedido;
        bool segundo = false;
        pedido.aoVendaGuiada = [&](Kiosk::VendaGuiadaAA &v) {
            EXPECT_TRUE(v.Proximo());
            v.Mais(indice(v, 91));
            v.Mais(indice(v, 91));
            EXPECT_TRUE(v.Comprar());
            EXPECT_TRUE(v.Proximo());
            if (!*repetir)
                prompter->esperarMensagem(QStringLiteral("Este produto já foi escolhido e não pode ser repetido."));
            // Two units of juice were bought in the step before, so this is the second choice of
            // the same product. When it is refused the step is still waiting, and it has to be
            // skipped before the walk can go on to the sauce.
            segundo = v.Tocar(indice(v, 91));
            if (!segundo) {
                EXPECT_TRUE(v.NaoObrigado());
            }
            EXPECT_FALSE(v.Proximo()) << "the sauce goes in by itself";
            return v.Resultado();
        };
        ASSERT_TRUE(pedido.LancarItemVenda(80, 1)) << repetir;
        EXPECT_EQ(segundo, *repetir != 0) << repetir;
        (void)pedido.Cancelar(true);
    }
}

// A mandatory step's tiles show what each choice costs beyond the step's reference product, or
// the cheapest when it has none (the bare currency sign for nothing more); an optional step shows
// its full prices the same way; the running total and the order count each unit at what its tile shows.
TEST_F(QuiosqueGuiada, AMandatoryStepShowsTheDifferenceToItsCheapestOrReferenceProduct)
{
    combo();
    // The ice at 0 is there to show that a product without a price does not become the reference.
    // If it did, the juice would show its whole 5.00 in the first case and not 1.00.
    produto(94, "Gelo", "0");
    produto(98, "Refrigerante", "3");
    produto(99, "Biscoito", "0");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, PGT_REPETIR) VALUES (1, 90, 94, 1, 'S')");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, PGT_REPETIR) VALUES (1, 95, 99, 1, 'S')");
    // The prefix "tileProduto" has 11 letters, so what follows it in the object name is the
    // product code. The map therefore compares prices by product, whatever the order of the tiles.
    auto precos = [](QWidget *f) {
        std::map<int, QString> r;
        for (QPushButton *b : f->findChildren<QPushButton *>())
            if (b->objectName().startsWith(QLatin1String("tileProduto")))
                r[b->objectName().mid(11).toInt()] = b->text().section(QLatin1Char('\n'), 1);
        return r;
    };
    struct Caso
    {
        int referencia;
        std::map<int, QString> mostrados;
        std::vector<Currency> acrescimos; // a juice, then a water
        const char *total;
    };
    // Without a reference the drinks are measured from the water at 4: juice 1, water 0, and 20 +
    // 1 + 0 + 1 = 22. Measured from product 98 at 3 they add 2 and 1, and the total is 24. The ice
    // lies below that reference and shows the bare sign, not a negative amount.
    const Caso casos[] = {
        {0, {{91, " + R$ 1,00"}, {92, " + R$ 2,00"}, {93, "R$"}, {94, "R$"}}, {R("1"), R("0")}, "22"},
        {98, {{91, " + R$ 2,00"}, {92, " + R$ 3,00"}, {93, " + R$ 1,00"}, {94, "R$"}}, {R("2"), R("1")}, "24"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.referencia);
        executar("UPDATE CONFIGVENDAORIENTADA SET PRO_CODIGOREF = :R WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 80 AND CVO_SEQUENCIA = 1",
                 {{"R", c.referencia}});
        KioskOrder pedido;
        std::map<int, QString> obrigatorio, opcional;
        std::vector<Currency> acrescimos;
        pedido.aoVendaGuiada = [&](Kiosk::VendaGuiadaAA &v) {
            EXPECT_TRUE(v.Proximo());
            {
                // The screen lives in a scope of its own over the running sale: the units added
                // through it stay in v after it is gone, and the purchase is then made on v
                // directly.
                TfrmTouchProdutoVOGrupoObrigatorioAA f(v);
                obrigatorio = precos(&f);
                for (int produto : {91, 93}) {
                    const Currency antes = v.TotalTela();
                    f.mais(indice(v, produto));
                    // Each rise is taken from the screen's total before and after one unit, so it
                    // can be compared with the price on the tile of the same product.
                    acrescimos.push_back(v.TotalTela() - antes);
                }
            }
            EXPECT_TRUE(v.Comprar());
            EXPECT_TRUE(v.Proximo());
            {
                TfrmTouchProdutoVOGrupoObrigatorioAA f(v);
                // The pudding shows its whole 7.00 although the biscuit in the same step costs
                // nothing, since an optional choice is an extra and is not measured against
                // another product.
                opcional = precos(&f);
            }
            EXPECT_TRUE(v.NaoObrigado());
            EXPECT_FALSE(v.Proximo());
            return v.Resultado();
        };
        ASSERT_TRUE(pedido.LancarItemVenda(80, 1));
        EXPECT_EQ(obrigatorio, c.mostrados);
        EXPECT_EQ(opcional, (std::map<int, QString>{{96, " + R$ 7,00"}, {99, "R$"}})) << "an optional step shows what a choice adds too";
        EXPECT_EQ(acrescimos, c.acrescimos) << "the total rises by what each tile shows";
        EXPECT_EQ(pedido.Total(), R(c.total)) << "20, the two drinks at their tiles' prices and the sauce";
        (void)pedido.Cancelar(true);
    }
}

TEST_F(QuiosqueGuiada, GoingBackTakesTheAnswerOutAndGivingUpLeavesTheLaunchCancelled)
{
    combo();
    executar("UPDATE CONFIGVENDAORIENTADA SET CVO_QTDE = 1 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 80 AND CVO_SEQUENCIA = 1");
    KioskOrder pedido;
    ASSERT_TRUE(pedido.LancarItemVenda(1, 1)); // an earlier line stays through it all
    pedido.aoVendaGuiada = [&](Kiosk::VendaGuiadaAA &v) {
        EXPECT_TRUE(v.Proximo());
        EXPECT_FALSE(v.ComQuantidade()) << "one unit: a touch buys";
        // The water's entry carries "N", so it may be chosen once in a walk. The test picks it now
        // and again after going back, which works only if taking the answer back also forgets that
        // it was chosen.
        EXPECT_TRUE(v.Tocar(indice(v, 93)));
        EXPECT_TRUE(v.Proximo());
        EXPECT_EQ(produtosVenda(), (std::vector<int>{1, 80, 93}));
        // Back to the drinks: the water goes; it cannot be chosen twice in one walk, but it was taken back.
        EXPECT_TRUE(v.Voltar());
        EXPECT_EQ(produtosVenda(), (std::vector<int>{1, 80}));
        EXPECT_TRUE(v.Proximo());
        EXPECT_TRUE(v.Obrigatorio());
        EXPECT_TRUE(v.Tocar(indice(v, 93)));
        EXPECT_TRUE(v.Proximo());
        EXPECT_TRUE(v.Tocar(0)); // the dessert
        EXPECT_FALSE(v.Proximo()); // the sauce went in
        EXPECT_EQ(produtosVenda(), (std::vector<int>{1, 80, 93, 96, 97}));
        // The sauce would go in again at once: going back returns to the dessert.
        EXPECT_TRUE(v.Voltar());
        EXPECT_EQ(produtosVenda(), (std::vector<int>{1, 80, 93}));
        EXPECT_TRUE(v.Proximo());
        EXPECT_FALSE(v.Obrigatorio());
        // The first answer declines the cancellation, and the guided sale has to go on as it was.
        // Only after the second answer does the walk end, with Proximo returning false.
        prompter->responder(false, QStringLiteral("Deseja cancelar este produto?"));
        EXPECT_FALSE(v.Cancelar(true));
        EXPECT_TRUE(!prompter->questoes.empty() && prompter->questoes.back().botao == 2) << "the cancel question focuses \"Não\"";
        prompter->responder(true);
        EXPECT_TRUE(v.Cancelar(true));
        EXPECT_FALSE(v.Proximo());
        return v.Resultado();
    };
    EXPECT_FALSE(pedido.LancarItemVenda(80, 1));
    EXPECT_EQ(produtosVenda(), (std::vector<int>{1})) << "the combo and its choices are out of the order";
    // The three stored rows are the earlier product, the combo and the water. The first water, the
    // dessert and the sauce were taken back during the walk and left no row, whereas giving up
    // marks what was still in as cancelled.
    EXPECT_EQ(gravados(), 3) << "they stay in the sale as cancelled lines";
    EXPECT_EQ(cancelados(), 2);
    EXPECT_EQ(pedido.Total(), R("5.5"));
    // The counter's gross total is checked next to the order's own, because the lines given up
    // have to leave both.
    EXPECT_EQ(mdBalcao->vTotBruto, R("5.5"));
}

TEST_F(QuiosqueGuiada, RemovingALineTakesWhatHangsOnItAndAMandatoryOneTheWholeLaunch)
{
    combo();
    executar("UPDATE CONFIGVENDAORIENTADA SET CVO_QTDE = 1 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 80 AND CVO_SEQUENCIA = 1");
    KioskOrder pedido;
    pedido.aoVendaGuiada = [&](Kiosk::VendaGuiadaAA &v) {
        // The && matters: a tile is touched only if a step is really waiting. The same callback
        // answers both combos launched below, each time with a juice and the first dessert.
        EXPECT_TRUE(v.Proximo() && v.Tocar(indice(v, 91)));
        EXPECT_TRUE(v.Proximo() && v.Tocar(0));
        EXPECT_FALSE(v.Proximo());
        return v.Resultado();
    };
    ASSERT_TRUE(pedido.LancarItemVenda(80, 1));
    ASSERT_TRUE(pedido.LancarItemVenda(80, 1));
    ASSERT_TRUE(pedido.LancarItemVenda(2, 1));
    ASSERT_EQ(produtosVenda(), (std::vector<int>{80, 91, 96, 97, 80, 91, 96, 97, 2}));
    // The line numbers are kept from this moment and used for every removal below, so removing a
    // line must not renumber the others. Positions 0 to 3 are the first combo, 4 to 7 the second,
    // and 8 the loose product.
    const std::vector<Linha> l = linhasVenda();

    // The dessert is optional: it goes alone.
    ASSERT_TRUE(pedido.RemoverLinha(l[2].numero, false));
    EXPECT_EQ(produtosVenda(), (std::vector<int>{80, 91, 97, 80, 91, 96, 97, 2}));
    // The drink is mandatory: the store's own question, and the whole first combo goes.
    definirConfig(QStringLiteral("CFG_AUTOATMENSAGEMMENOS"), QStringLiteral("Retirar a bebida retira o combo inteiro. Confirma?"));
    prompter->responder(true, QStringLiteral("Retirar a bebida retira o combo inteiro. Confirma?"));
    ASSERT_TRUE(pedido.RemoverLinha(l[1].numero));
    EXPECT_EQ(produtosVenda(), (std::vector<int>{80, 91, 96, 97, 2}));
    // The main line of the second combo takes its choices with it.
    prompter->responder(true, QStringLiteral("Deseja retirar este item do pedido?"));
    ASSERT_TRUE(pedido.RemoverLinha(l[4].numero));
    EXPECT_EQ(produtosVenda(), (std::vector<int>{2}));
    // A line removed from the order leaves no stored row behind, unlike a launch that was given
    // up. Only product 2 remains, at the 6 checked below.
    EXPECT_EQ(gravados(), 1);
    EXPECT_EQ(pedido.Total(), R("6"));
}

TEST_F(QuiosqueGuiada, AProductChosenInAStepBringsItsOwnStepsHangingOnItsLine)
{
    comboAninhado();
    // The juice asks its ice (a fixed product) and its size of straw (a group).
    produto(98, "Gelo", "0.5");
    produto(99, "Canudo", "0.1");
    grupo(94, {{99, "S"}});
    // The steps are attached to the juice, 91, and not to the combo. They come up only when the
    // juice is chosen, which the two launches below tell apart.
    passo(91, 1, 94, 0, 1, "S");
    passo(91, 2, 0, 98, 1, "S");
    KioskOrder pedido;
    std::vector<QString> grupos;
    pedido.aoVendaGuiada = [&](Kiosk::VendaGuiadaAA &v) {
        // The loop takes the first tile of each step. Among the drinks that is the water, as the
        // tiles come by description, and the water brings no steps of its own.
        while (v.Proximo()) {
            grupos.push_back(v.Grupo());
            EXPECT_TRUE(v.Tocar(0));
        }
        return v.Resultado();
    };
    ASSERT_TRUE(pedido.LancarItemVenda(80, 1));
    EXPECT_EQ(grupos, (std::vector<QString>{QStringLiteral("Grupo 90"), QStringLiteral("Grupo 95")})) << "the water has no steps";
    // With the juice chosen, its straw and ice come right after it and hang on its line.
    executar("DELETE FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 90 AND PRO_CODIGO <> 91");
    grupos.clear();
    ASSERT_TRUE(pedido.LancarItemVenda(80, 1));
    EXPECT_EQ(grupos, (std::vector<QString>{QStringLiteral("Grupo 90"), QStringLiteral("Grupo 94"), QStringLiteral("Grupo 95")}));
    const std::vector<Linha> l = linhasVenda();
    // The first four lines are the earlier combo. In the second, the straw (99) and the ice (98)
    // stand right after the juice (91) and before the dessert, so nested steps finish before the
    // combo's next one.
    ASSERT_EQ(produtosVenda(), (std::vector<int>{80, 93, 96, 97, 80, 91, 99, 98, 96, 97}));
    for (std::size_t i : {6u, 7u}) {
        EXPECT_EQ(l[i].principal, l[4].numero) << l[i].produto;
        EXPECT_EQ(auxDaLinha(l[i].numero), l[5].numero) << l[i].produto;
    }
    // The straw is a mandatory step: the whole second combo goes with it.
    ASSERT_TRUE(pedido.RemoverLinha(l[6].numero, false));
    EXPECT_EQ(produtosVenda(), (std::vector<int>{80, 93, 96, 97}));
}

TEST_F(QuiosqueGuiada, GoingBackFromAChosenProductsOwnStepsReturnsToTheStepThatChoseIt)
{
    comboAninhado();
    // The juice asks its straw, then its ice.
    produto(98, "Gelo", "0.5");
    produto(99, "Canudo", "0.1");
    grupo(94, {{99, "S"}});
    // Here the ice comes from a group and not as a fixed product, so the customer is asked for it
    // and there is a second nested step to go back from.
    grupo(89, {{98, "S"}});
    passo(91, 1, 94, 0, 1, "S");
    passo(91, 2, 89, 0, 1, "S");
    KioskOrder pedido;
    pedido.aoVendaGuiada = [&](Kiosk::VendaGuiadaAA &v) {
        EXPECT_TRUE(v.Proximo() && v.Tocar(indice(v, 91)));
        EXPECT_TRUE(v.Proximo());
        EXPECT_EQ(v.Grupo(), QStringLiteral("Grupo 94"));
        EXPECT_TRUE(v.Tocar(0));
        EXPECT_TRUE(v.Proximo());
        EXPECT_EQ(v.Grupo(), QStringLiteral("Grupo 89"));
        EXPECT_EQ(produtosVenda(), (std::vector<int>{80, 91, 99}));
        // Back from the ice: the juice and its straw go, and the drinks are asked again.
        EXPECT_TRUE(v.Voltar());
        EXPECT_EQ(produtosVenda(), (std::vector<int>{80}));
        EXPECT_TRUE(v.Proximo());
        EXPECT_EQ(v.Grupo(), QStringLiteral("Grupo 90"));
        EXPECT_TRUE(v.Tocar(indice(v, 93)));
        EXPECT_TRUE(v.Proximo());
        EXPECT_EQ(v.Grupo(), QStringLiteral("Grupo 95")) << "the juice's steps left with it";
        EXPECT_TRUE(v.NaoObrigado());
        EXPECT_FALSE(v.Proximo());
        return v.Resultado();
    };
    ASSERT_TRUE(pedido.LancarItemVenda(80, 1));
    EXPECT_EQ(produtosVenda(), (std::vector<int>{80, 93, 97}));
    // The juice and the straw left no stored rows when they were taken back, so the count equals
    // the three lines of the final order.
    EXPECT_EQ(gravados(), 3);
    EXPECT_EQ(pedido.Total(), R("21")) << "20, the water (the cheapest drink, nothing more) and the sauce";
}

TEST_F(QuiosqueGuiada, AFixedProductBringsItsOwnStepsAndOneThatComposesItselfGoesThroughTheComposition)
{
    comboAninhado();
    // The house sauce offers a straw of its own.
    produto(99, "Canudo", "0.1");
    grupo(94, {{99, "S"}});
    passo(97, 1, 94, 0, 1, "N");
    KioskOrder pedido;
    std::vector<int> compostos;
    // The same callback serves two launches. While this is false the sauce is an ordinary product
    // with a step of its own; once it composes itself, the branch below the if is the one that
    // runs.
    bool molhoComposto = false;
    pedido.aoVendaGuiada = [&](Kiosk::VendaGuiadaAA &v) {
        // The guided sale has its own composition callback, separate from the order's. Returning 0
        // means that the customer left, so the sauce is not launched, and the code recorded shows
        // which product asked for it.
        v.aoCompor = [&](int produto, int, bool) {
            compostos.push_back(produto);
            return 0; // the customer leaves the composition
        };
        EXPECT_TRUE(v.Proximo() && v.Tocar(indice(v, 93)));
        EXPECT_TRUE(v.Proximo() && v.Tocar(0)); // the dessert
        if (!molhoComposto) {
            EXPECT_TRUE(v.Proximo());
            EXPECT_EQ(v.Grupo(), QStringLiteral("Grupo 94")) << "the sauce's own step comes after it";
            EXPECT_EQ(produtosVenda(), (std::vector<int>{80, 93, 96, 97}));
            EXPECT_TRUE(v.Tocar(0));
            EXPECT_FALSE(v.Proximo());
            return v.Resultado();
        }
        // Leaving the sauce's composition goes back to the dessert, whose answer is taken back.
        EXPECT_TRUE(v.Proximo());
        EXPECT_EQ(v.Grupo(), QStringLiteral("Grupo 95"));
        EXPECT_EQ(compostos, (std::vector<int>{97}));
        // The first five lines belong to the combo launched before and must not change. Of the
        // second, the combo and the water remain; the dessert went with its answer and the sauce
        // never got in.
        EXPECT_EQ(produtosVenda(), (std::vector<int>{80, 93, 96, 97, 99, 80, 93}));
        EXPECT_TRUE(v.Cancelar(false));
        EXPECT_FALSE(v.Proximo());
        return v.Resultado();
    };
    ASSERT_TRUE(pedido.LancarItemVenda(80, 1));
    const std::vector<Linha> l = linhasVenda();
    ASSERT_EQ(produtosVenda(), (std::vector<int>{80, 93, 96, 97, 99}));
    EXPECT_EQ(l[3].obrigatoria, QStringLiteral("S")) << "a fixed product belongs to its main product";
    EXPECT_EQ(l[4].principal, l[0].numero);
    // The straw hangs on the sauce's line here, although its main line is the combo's. The sauce
    // was not chosen by the customer, so a fixed product can carry nested lines just as a chosen
    // one does.
    EXPECT_EQ(auxDaLinha(l[4].numero), l[3].numero);
    // The sauce is switched to composing itself only after the first launch, so that one order
    // sees both ways of adding it.
    executar("UPDATE CADPRODUTO SET PRO_COMPAUTOMATICAMENTE = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 97");
    molhoComposto = true;
    EXPECT_FALSE(pedido.LancarItemVenda(80, 1));
    EXPECT_EQ(produtosVenda(), (std::vector<int>{80, 93, 96, 97, 99}));
}

TEST_F(QuiosqueGuiada, AMultiUnitStepTakenBackShowsTheUnitsChosenBefore)
{
    combo();
    KioskOrder pedido;
    pedido.aoVendaGuiada = [&](Kiosk::VendaGuiadaAA &v) {
        EXPECT_TRUE(v.Proximo());
        v.Mais(indice(v, 91));
        v.Mais(indice(v, 92));
        EXPECT_EQ(v.TotalTela(), R("23")) << "the combo, a juice and a tea at what they add (1,00 and 2,00)";
        EXPECT_TRUE(v.Comprar());
        EXPECT_TRUE(v.Proximo()); // the dessert
        EXPECT_TRUE(v.Voltar());
        EXPECT_EQ(produtosVenda(), (std::vector<int>{80})) << "the drinks' lines were taken back";
        EXPECT_TRUE(v.Proximo());
        EXPECT_TRUE(v.ComQuantidade());
        // Going back removed the drinks' lines but kept the quantities for the screen: one juice,
        // one tea and no water. The customer corrects the earlier choice and does not start again
        // from nothing.
        EXPECT_EQ(v.Tiles()[indice(v, 91)].QTDE, 1);
        EXPECT_EQ(v.Tiles()[indice(v, 92)].QTDE, 1);
        EXPECT_EQ(v.Tiles()[indice(v, 93)].QTDE, 0);
        EXPECT_EQ(v.Tiles()[indice(v, 92)].PNI_VALOR, R("2")) << "one tea, 2.00 above the water";
        EXPECT_EQ(v.TotalTela(), R("23"));
        // The full step refuses a third unit; the tea is changed for a water.
        prompter->esperarMensagem(QStringLiteral("Quantidade maior que o permitido."));
        // The step holds its two units, so the water is refused until the tea is taken down by
        // one. The same call two lines below is then accepted.
        v.Mais(indice(v, 93));
        v.Menos(indice(v, 92));
        v.Mais(indice(v, 93));
        EXPECT_TRUE(v.Comprar());
        EXPECT_TRUE(v.Proximo());
        EXPECT_TRUE(v.NaoObrigado());
        EXPECT_FALSE(v.Proximo());
        return v.Resultado();
    };
    ASSERT_TRUE(pedido.LancarItemVenda(80, 1));
    // The water stands before the juice although the juice was chosen first: the lines follow the
    // order of the tiles, not that of the touches.
    EXPECT_EQ(produtosVenda(), (std::vector<int>{80, 93, 91, 97}));
    EXPECT_EQ(pedido.Total(), R("22")) << "20 + 0 (the water) + 1 (the juice) + 1";
    EXPECT_EQ(gravados(), 4);
}

TEST(QuiosqueComposicao, TheLinesChargeThePriceWithTheAdditionsLessTheRemovals)
{
    // tipo is "R" for something taken out and "A" for something added, and considera says with "S"
    // or "N" whether the value counts. qtde is the number of units, and most cases leave it at 0.
    struct Mudanca
    {
        const char *tipo, *valor, *considera;
        int qtde;
    };
    struct Caso
    {
        const char *nome;
        std::vector<Mudanca> mudancas;
        const char *produto;
        std::vector<const char *> linhas;
    };
    // In the first case the removal of 3 has no addition to pay for, so the product falls from 20
    // to 17. In the second the additions come to 4: the product stays at 20, the credit of 3
    // covers the first 2 and half of the second, and 1 is charged.
    const std::vector<Caso> casos{
        {"a removal worth more than the additions lowers the product", {{"R", "3", "S", 0}}, "17", {"0"}},
        {"the removal credit pays the first additions", {{"R", "3", "S", 0}, {"A", "2", "S", 0}, {"A", "2", "S", 0}}, "20", {"0", "0", "1"}},
        {"an operation without value costs nothing", {{"A", "5", "N", 0}, {"R", "4", "N", 0}}, "20", {"0", "0"}},
        {"an add-on of 6 units is priced by its unit, the credit spent once", {{"R", "3", "S", 0}, {"A", "2", "S", 6}}, "20", {"0", "0"}},
        {"without removals the additions charge whole", {{"A", "2.5", "S", 0}}, "20", {"2.5"}},
    };
    for (const Caso &c : casos) {
        std::vector<Kiosk::EscolhaAA> e;
        for (const Mudanca &m : c.mudancas) {
            Kiosk::EscolhaAA x;
            x.Tipo = QString::fromLatin1(m.tipo);
            x.PNI_VALOR = R(m.valor);
            x.CONSIDERARVALOR = QString::fromLatin1(m.considera);
            x.QTDELANCTO = m.qtde;
            e.push_back(x);
        }
        const Kiosk::PrecosComposicaoAA p = Kiosk::PrecificarComposicao(R("20"), e);
        EXPECT_EQ(p.produto, R(c.produto)) << c.nome;
        // The sizes are asserted before the loop, since it indexes the priced lines with the
        // expected ones. Every change has a line, including those that cost nothing.
        ASSERT_EQ(p.linhas.size(), c.linhas.size()) << c.nome;
        for (std::size_t i = 0; i < c.linhas.size(); ++i)
            EXPECT_EQ(p.linhas[i], R(c.linhas[i])) << c.nome << " line " << i;
    }
}

class QuiosqueComposicaoBanco : public QuiosqueGuiada
{
protected:
    // "X-Salada" (70, 20.00) composes itself: onion and tomato may go (removal worth its price),
    // bacon may be reinforced, cheese is an add-on.
    void lanche()
    {
        definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
        // The final "S" makes the sandwich compose itself, so launching it calls the order's
        // aoCompor first. Onion and tomato together give a removal credit of 2.50, the figure
        // behind the totals of the tests below.
        produto(70, "X-Salada", "20", "S");
        produto(71, "Cebola", "1");
        produto(72, "Tomate", "1.5");
        produto(73, "Bacon", "4");
        produto(74, "Queijo", "3");
        grupo(75, {{71, "S"}, {72, "S"}, {73, "S"}, {74, "S"}});
        // Operations 1 and 3 are both of type "A" but end up on different pages: 1 offers the
        // add-ons, while 3 reinforces an ingredient already in the sandwich. The operation's code
        // also serves as its priority.
        for (auto [cop, tipo, texto] : {std::tuple{1, "A", "Adicionar"}, std::tuple{2, "R", "Sem"}, std::tuple{3, "A", "Capricho"}})
            executar(QStringLiteral("INSERT INTO CADCOMPOSICAOOPERACAO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAOTELA, COP_TIPO, COP_ATIVO, "
                                    "COP_TRABOPERACAO, COP_PRIORIDADE, COP_CONSIDERARVALOR, COP_NUMLANCTOMAX, COP_NUMLANCTOMIN) "
                                    "VALUES (1, :C, :D, :T, 'S', 'S', :C, 'S', 0, 0)"),
                     {{"C", cop}, {"D", QString::fromLatin1(texto)}, {"T", QString::fromLatin1(tipo)}});
        for (auto [comp, cop] : {std::pair{71, 2}, std::pair{72, 2}, std::pair{73, 3}, std::pair{74, 1}})
            executar(QStringLiteral("INSERT INTO CONFIGPRODUTOCOMPOSICAO (LOJ_CODIGO, COP_CODIGO, CPC_CODPRODUTO, PRO_CODIGO, CPC_PRIORIDADE, "
                                    "CPC_QTDELANCTO, CPC_REPETIR) VALUES (1, :C, :P, 70, 1, 1, 'S')"),
                     {{"C", cop}, {"P", comp}});
    }
    // This overload hides the base's helper of the same name, so a test here that needs a tile of
    // the guided sale must write QuiosqueGuiada::indice.
    static std::size_t indice(const Kiosk::ComposicaoAA &c, int produto)
    {
        for (std::size_t i = 0; i < c.Lista().size(); ++i)
            if (c.Lista()[i].PRO_CODIGO == produto)
                return i;
        ADD_FAILURE() << "no tile of " << produto;
        return 0;
    }
};

// The ingredients offered keep to their hours when the store asks (the time the order was
// opened), and come in the store's product order after their own priority.
TEST_F(QuiosqueComposicaoBanco, TheIngredientsKeepToTheirHoursAndTheStoresOrder)
{
    lanche();
    // The priorities are set against both the alphabet and the codes: tomato 1, bacon and cheese
    // 2, onion 3. Each of the three orders tested therefore gives a different sequence.
    executar("UPDATE CADPRODUTOGRUPOTOUCH SET PRO_PRIORIDADE = CASE PRO_CODIGO WHEN 71 THEN 3 WHEN 72 THEN 1 ELSE 2 END "
             "WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 75");
    executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 72");
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, PRH_RESTRICAOHORAFINAL) "
             "VALUES (1, 72, 1, '11:00:00', '13:00:00')");
    // The flag makes the opening time set in each case the one the hours are checked against, so
    // the result does not depend on when the test runs. It is put back at the end.
    md->gb_GerouHoraAberVend = true;
    struct Caso
    {
        const char *ordem, *aberto, *horas;
        std::vector<int> lista;
    };
    // The tomato may be sold from 11:00 to 13:00. With the check on, an order opened at 14:00
    // loses it and one opened at 12:00 keeps it. By "P" the order is tomato, bacon, onion; by "C"
    // it follows the codes. The cheese belongs to the add-ons page and is in none of the lists.
    const Caso casos[] = {
        {"D", "14:00:00", "N", {73, 71, 72}}, // Bacon, Cebola, Tomate: the hours are not looked at
        {"D", "14:00:00", "S", {73, 71}},
        {"D", "12:00:00", "S", {73, 71, 72}},
        {"C", "12:00:00", "S", {71, 72, 73}},
        {"P", "12:00:00", "S", {72, 73, 71}},
        {"P", "14:00:00", "S", {73, 71}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.ordem) + " " + c.aberto + " " + c.horas);
        definirConfig(QStringLiteral("CFG_TOUCH_ORDEMPRODUTO"), QString::fromLatin1(c.ordem));
        definirConfig(QStringLiteral("CFG_TRABRESTHORAPROD"), QString::fromLatin1(c.horas));
        definirConfig(QStringLiteral("CFG_AATRABRESTHORAPROD"), QStringLiteral("S"));
        md->gt_HoraAberVend = QDateTime(md->dCAI_DATA, QTime::fromString(QLatin1String(c.aberto), QStringLiteral("hh:mm:ss")));
        Kiosk::ComposicaoAA comp(70, 70, 1, false);
        ASSERT_TRUE(comp.Abrir(Currency()));
        ASSERT_EQ(comp.pagina(), Kiosk::ComposicaoAA::Ingredientes);
        std::vector<int> lista;
        for (const Kiosk::ComponenteAA &x : comp.Lista())
            lista.push_back(x.PRO_CODIGO);
        EXPECT_EQ(lista, c.lista);
    }
    md->gb_GerouHoraAberVend = false;
}

TEST_F(QuiosqueComposicaoBanco, AComposedSandwichGoesInAsOneOrderLineWithItsChanges)
{
    lanche();
    // Every product asks its guided-sale items apart on the tickets: the sandwich's line says so,
    // its changes never do.
    executar("UPDATE CADPRODUTO SET PRO_IMPRDEPTODESMEMBRARVO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO BETWEEN 70 AND 74");
    KioskOrder pedido;
    pedido.aoCompor = [&](Kiosk::ComposicaoAA &c, int principal, bool obrigatoria) {
        EXPECT_TRUE(c.Abrir(pedido.Total()));
        EXPECT_EQ(c.pagina(), Kiosk::ComposicaoAA::Ingredientes);
        EXPECT_EQ(c.Lista().size(), 3u) << "onion, tomato and bacon; the cheese is an add-on";
        EXPECT_EQ(c.Lista()[indice(c, 73)].SEM, QStringLiteral(" ")) << "bacon is only reinforced";
        EXPECT_TRUE(c.Marcar(indice(c, 71), Kiosk::opSem));
        // A mark is accepted only when the ingredient has that operation. The tomato can just be
        // taken out, so asking for more of it returns false, and the next line marks it as
        // removed.
        EXPECT_TRUE(c.Marcar(indice(c, 72), Kiosk::opExtra) == false) << "tomato cannot be reinforced";
        EXPECT_TRUE(c.Marcar(indice(c, 72), Kiosk::opSem));
        EXPECT_TRUE(c.Marcar(indice(c, 73), Kiosk::opExtra));
        EXPECT_EQ(c.Confirmar(), Kiosk::ComposicaoAA::Adiante);
        // Back and forth chooses each change once.
        EXPECT_EQ(c.Voltar(), Kiosk::ComposicaoAA::Fica);
        EXPECT_EQ(c.Lista()[indice(c, 71)].SEM, QStringLiteral("S")) << "the marks come back";
        EXPECT_EQ(c.Confirmar(), Kiosk::ComposicaoAA::Adiante);
        EXPECT_EQ(c.Lista().size(), 1u);
        c.Mais(0);
        c.Mais(0);
        c.Menos(0);
        // The screen's total counts the sandwich and the cheese, 20 + 3. The bacon and the removal
        // credit are settled when the lines are priced, which is why the launched total differs
        // from this one.
        EXPECT_EQ(c.TotalTela(), R("23")) << "the sandwich and one cheese";
        EXPECT_EQ(c.Confirmar(), Kiosk::ComposicaoAA::Confirmado);
        return c.Lancar(principal, obrigatoria);
    };
    ASSERT_TRUE(pedido.LancarItemVenda(70, 1));
    const std::vector<Linha> l = linhasVenda();
    ASSERT_EQ(l.size(), 5u);
    // R = 2.50 is less than A = 7.00: the product keeps its price, the credit pays the bacon in part.
    EXPECT_EQ(l[0].produto, 70);
    // The credit is 1 + 1.50 = 2.50 and the additions are 4 + 3 = 7. As the credit is the smaller,
    // the sandwich keeps its 20, the bacon is charged 4 - 2.50 = 1.50 and the cheese its full 3.
    EXPECT_EQ(l[0].valor, R("20"));
    EXPECT_LE(l[0].cop, 0) << "the product's own line carries no operation";
    EXPECT_GT(l[0].composto, 0);
    // Each row gives product, quantity, unit price and operation. What is taken out goes in with
    // quantity -1 and price 0, so the line records the change while its value has already been
    // used as credit.
    const std::vector<std::tuple<int, const char *, const char *, int>> esperado{
        {71, "-1", "0", 2}, {72, "-1", "0", 2}, {73, "1", "1.5", 3}, {74, "1", "3", 1}};
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        const auto &[p, q, v, cop] = esperado[i];
        EXPECT_EQ(l[i + 1].produto, p);
        EXPECT_EQ(l[i + 1].qtde, R(q)) << p;
        EXPECT_EQ(l[i + 1].valor, R(v)) << p;
        EXPECT_EQ(l[i + 1].cop, cop) << p;
        EXPECT_EQ(l[i + 1].composto, l[0].composto);
    }
    EXPECT_EQ(pedido.Total(), R("24.5")) << "20 + 4 + 3 - 2.50";
    // The inner query puts the flags in line order before they are joined into one text, and a
    // NULL is shown as a dash. The expected text therefore reads as one mark for the sandwich and
    // four lines without any.
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(M, ' ') FROM (SELECT COALESCE(PRO_IMPRDEPTODESMEMBRARVO, '-') AS M FROM VENDAITEM "
                                 "WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO)"),
                  {{"V", mdBalcao->iVEN_CONTROLE}})
                  .asString(),
              QStringLiteral("S - - - -"));
    // The order review: the sandwich with what was taken out and reinforced (their prices on its
    // line), the cheese added on a line of its own; the lines add up to the total.
    const std::vector<Kiosk::LinhaPedido> linhas = pedido.Linhas();
    ASSERT_EQ(linhas.size(), 2u) << "the sandwich and its add-on";
    EXPECT_EQ(linhas[0].PRO_CODIGO, 70);
    // The review folds the marked ingredients into the sandwich's line: 20 + 0 + 0 + 1.50 = 21.50.
    // With the cheese at 3 on its own line, the two add up to the 24.50 of the order.
    EXPECT_EQ(linhas[0].subtotal, R("21.5"));
    EXPECT_EQ(linhas[0].composicao, QStringLiteral("SEM: Cebola, Tomate    NO CAPRICHO: Bacon    "));
    EXPECT_EQ(linhas[1].PRO_CODIGO, 74);
    EXPECT_EQ(linhas[1].subtotal, R("3"));
    EXPECT_TRUE(linhas[1].composicao.isEmpty());

    // A second sandwich takes the next composition number; removing the first takes all its lines.
    pedido.aoCompor = [&](Kiosk::ComposicaoAA &c, int principal, bool obrigatoria) {
        EXPECT_TRUE(c.Abrir(pedido.Total()));
        // Nothing is marked this time, and the add-ons page is then left without choosing. The
        // second sandwich is one plain line at 20.
        EXPECT_EQ(c.Confirmar(), Kiosk::ComposicaoAA::Adiante);
        EXPECT_EQ(c.NaoObrigado(), Kiosk::ComposicaoAA::Confirmado);
        return c.Lancar(principal, obrigatoria);
    };
    ASSERT_TRUE(pedido.LancarItemVenda(70, 1));
    EXPECT_EQ(linhasVenda().back().composto, l[0].composto + 1);
    // Position 3 is the bacon's line. The composition number ties the lines together, so removing
    // a component of the first sandwich must leave the second, which has the next number, in
    // place.
    ASSERT_TRUE(pedido.RemoverLinha(l[3].numero, false)) << "a component line takes its whole sandwich";
    EXPECT_EQ(produtosVenda(), (std::vector<int>{70}));
    EXPECT_EQ(gravados(), 1);
    EXPECT_EQ(pedido.Total(), R("20"));
}

// A sandwich with a mandatory drink: giving the drink up opens the sandwich's composition again
// on the add-ons chosen before; composed again, the drink is asked again; leaving the composition
// then launches nothing.
TEST_F(QuiosqueComposicaoBanco, AGivenUpGuidedSaleOfASandwichOpensItsCompositionAgain)
{
    combo();
    lanche();
    // The sandwich borrows the combo's group of drinks, which is why both catalogues are loaded.
    // Its composition comes first, and the mandatory drink is asked once the sandwich's lines are
    // in.
    passo(70, 1, 90, 0, 1, "S");
    KioskOrder pedido;
    int composicoes = 0, guiadas = 0;
    bool sairNaSegunda = false;
    pedido.aoCompor = [&](Kiosk::ComposicaoAA &c, int principal, bool obrigatoria) {
        ++composicoes;
        EXPECT_TRUE(c.Abrir(pedido.Total()));
        // Each launch composes twice, so odd calls are a fresh composition and even ones the
        // reopening after the drink was given up. The guided callback counts in the same way: it
        // cancels on odd calls and buys on even ones.
        if (composicoes % 2 == 1) {
            EXPECT_EQ(c.pagina(), Kiosk::ComposicaoAA::Ingredientes);
            EXPECT_TRUE(c.Marcar(indice(c, 71), Kiosk::opSem));
            EXPECT_EQ(c.Confirmar(), Kiosk::ComposicaoAA::Adiante);
            c.Mais(0);
            c.Mais(0);
            EXPECT_EQ(c.Confirmar(), Kiosk::ComposicaoAA::Confirmado);
            return c.Lancar(principal, obrigatoria);
        }
        // Opened again: the add-ons first, with the two cheeses; the onion still taken away.
        EXPECT_EQ(c.pagina(), Kiosk::ComposicaoAA::Adicionais);
        EXPECT_EQ(c.Lista()[0].QTDE, 2);
        // The composition has not been launched again, so its two cheeses are counted on top of
        // what the order holds: 20 + 3 + 3 = 26.
        EXPECT_EQ(c.TotalTela(), pedido.Total() + R("26"));
        EXPECT_EQ(c.Voltar(), Kiosk::ComposicaoAA::Fica);
        EXPECT_EQ(c.Lista()[indice(c, 71)].SEM, QStringLiteral("S"));
        // The first page has already been reached, so one more step back leaves the composition
        // and gives 0, which launches nothing. Any other outcome returns -1, so it is not mistaken
        // for a normal way out.
        if (sairNaSegunda)
            return c.Voltar() == Kiosk::ComposicaoAA::Cancelado ? 0 : -1;
        EXPECT_EQ(c.Confirmar(), Kiosk::ComposicaoAA::Adiante);
        // After the way back and forth a single unit is added, and the order ends with one cheese:
        // the total of 23 has room for 3.00 and no more. The two cheeses of the first composition
        // are not carried into it.
        c.Mais(0);
        EXPECT_EQ(c.Confirmar(), Kiosk::ComposicaoAA::Confirmado);
        return c.Lancar(principal, obrigatoria);
    };
    pedido.aoVendaGuiada = [&](Kiosk::VendaGuiadaAA &v) {
        ++guiadas;
        EXPECT_TRUE(v.Proximo());
        if (guiadas % 2 == 1) {
            EXPECT_EQ(produtosVenda().front(), 70) << "the sandwich is in while its drink is asked";
            EXPECT_TRUE(v.Cancelar(false));
        } else {
            // The qualified name is needed because the composition fixture declares an indice of
            // its own, which hides the one that searches the guided sale's tiles.
            EXPECT_TRUE(v.Tocar(QuiosqueGuiada::indice(v, 91)));
            EXPECT_FALSE(v.Proximo());
        }
        return v.Resultado();
    };
    ASSERT_TRUE(pedido.LancarItemVenda(70, 1));
    EXPECT_EQ(composicoes, 2);
    EXPECT_EQ(guiadas, 2);
    EXPECT_EQ(produtosVenda(), (std::vector<int>{70, 71, 74, 91})) << "one sandwich, one cheese, one drink";
    EXPECT_EQ(gravados() - cancelados(), 4);
    // The three cancelled rows are the sandwich, its onion and its cheese. Two units of cheese
    // make one row, so the number of units does not show in this count.
    EXPECT_EQ(cancelados(), 3) << "the sandwich given up stays cancelled, with its changes";
    // the drink of the mandatory step is charged what its tile shows: 1.00 above the cheapest
    EXPECT_EQ(pedido.Total(), R("23")) << "20 - 1 + 3 + 1";

    // From here the reopened composition is left and not confirmed. The third composition launches
    // the sandwich, the third guided sale gives it up, and the fourth composition cancels, so
    // there is no fourth guided sale.
    sairNaSegunda = true;
    EXPECT_FALSE(pedido.LancarItemVenda(70, 1));
    EXPECT_EQ(composicoes, 4);
    EXPECT_EQ(guiadas, 3);
    EXPECT_EQ(produtosVenda(), (std::vector<int>{70, 71, 74, 91})) << "nothing of the second sandwich stays in the order";
    EXPECT_EQ(gravados() - cancelados(), 4);
    EXPECT_EQ(pedido.Total(), R("23"));
}

TEST_F(QuiosqueComposicaoBanco, OnAPreSaleTerminalTheCompositionGoesIntoThePreSale)
{
    lanche();
    // SetUp chose the sale, so the terminal has to be switched before the order is created and
    // used. The lines then go to the pre-sale's data set, which this test reads in place of the
    // sale's.
    md->sPDV_BALTERMAUTOATENDIMENTO = QStringLiteral("P");
    KioskOrder pedido;
    pedido.aoCompor = [&](Kiosk::ComposicaoAA &c, int principal, bool obrigatoria) {
        EXPECT_TRUE(c.Abrir(pedido.Total()));
        EXPECT_TRUE(c.Marcar(indice(c, 72), Kiosk::opSem));
        EXPECT_EQ(c.Confirmar(), Kiosk::ComposicaoAA::Adiante);
        c.Mais(0);
        EXPECT_EQ(c.Confirmar(), Kiosk::ComposicaoAA::Confirmado);
        return c.Lancar(principal, obrigatoria);
    };
    ASSERT_TRUE(pedido.LancarItemVenda(70, 1));
    ClientDataSet &itens = TMDPreVenda::instancia().cdsPreVendaItem;
    int compostos = 0;
    Currency total;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        // The first composed product of the pre-sale has number 1, and each of its three lines
        // must carry it: the sandwich, its removal and its add-on.
        compostos += itens.FieldByName(QStringLiteral("PVI_COMPOSTO")).asInteger() == 1 ? 1 : 0;
        // Each line is multiplied and rounded to two decimals on its own before being added. The
        // removal credit of 1.50 lowers the cheese from 3 to 1.50, which gives 20 + 1.50 = 21.50.
        total += Untfuncoes::ArredondarProduto(
            {itens.FieldByName(QStringLiteral("PVI_QTDE")).asCurrency(), itens.FieldByName(QStringLiteral("PVI_VALOR")).asCurrency()}, 2);
    }
    EXPECT_EQ(compostos, 3) << "the sandwich, the tomato taken out and the cheese";
    EXPECT_EQ(total, R("21.5")) << "20 + 3 - 1.50";
    const std::vector<Kiosk::LinhaPedido> linhas = pedido.Linhas();
    // In the sale the cheese had a review line of its own. Here one line stands for the whole
    // sandwich at 21.50, and removing that line has to empty the order.
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].subtotal, R("21.5"));
    ASSERT_TRUE(pedido.RemoverLinha(linhas[0].numero, false));
    EXPECT_TRUE(pedido.Linhas().empty());
}

TEST_F(QuiosqueComposicaoBanco, TheIdleTimeOutLeavesTheGuidedSaleAndTheCompositionWithNothingLaunched)
{
    combo();
    lanche();
    // The two products stop on different screens: the combo on its first step and the sandwich on
    // its composition. Each round uses a form of its own, so the first time-out cannot affect the
    // second.
    for (const auto &[produto, tela] : {std::pair{80, "frmTouchProdutoVOGrupoObrigatorioAA"}, std::pair{70, "frmTouchComporProdutoAA"}}) {
        SCOPED_TRACE(tela);
        TfrmAutoAtendimentoNovo frm;
        frm.show();
        frm.tocarInicio();
        frm.definirTempoOcioso(0); // the idle clock starts only once the screen is up
        bool abriu = false;
        // The handler only starts the clock and leaves the dialog alone. The sale call can
        // therefore return only because the time-out closes the screen.
        aoAbrirModal(QString::fromLatin1(tela), [&](QWidget *) {
            abriu = true;
            frm.definirTempoOcioso(1);
        });
        EXPECT_FALSE(frm.VenderProdutoAA(produto, 1));
        EXPECT_TRUE(abriu);
        EXPECT_TRUE(esperarAte([&frm] { return frm.telaAtual() == TfrmAutoAtendimentoNovo::Inicio && !frm.pedido().Aberto(); }));
        frm.definirTempoOcioso(0);
        // The count covers every sale of the store and includes cancelled rows, so 0 means that
        // the product was not stored at all, not merely that it was cancelled.
        EXPECT_EQ(int(ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P"), {{"P", produto}}).asInteger()),
                  0);
        EXPECT_TRUE(prompter->perguntas.isEmpty()) << "the time-out asks nothing";
    }
}

TEST_F(QuiosqueComposicaoBanco, LimitsMinimumsAndLeavingTheCompositionLaunchNothing)
{
    lanche();
    // The three updates prepare one refusal each: at most one removal, at least one add-on, and a
    // cheese without a price, which cannot be added.
    executar("UPDATE CADCOMPOSICAOOPERACAO SET COP_NUMLANCTOMAX = 1 WHERE LOJ_CODIGO = 1 AND COP_CODIGO = 2");
    executar("UPDATE CADCOMPOSICAOOPERACAO SET COP_NUMLANCTOMIN = 1 WHERE LOJ_CODIGO = 1 AND COP_CODIGO = 1");
    executar("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 0 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 74");
    KioskOrder pedido;
    pedido.aoCompor = [&](Kiosk::ComposicaoAA &c, int, bool) {
        EXPECT_TRUE(c.Abrir(Currency()));
        EXPECT_TRUE(c.Marcar(indice(c, 71), Kiosk::opSem));
        prompter->esperarMensagemContendo(QStringLiteral("Você já marcou o máximo permitido (SEM)."));
        EXPECT_FALSE(c.Marcar(indice(c, 72), Kiosk::opSem));
        // Operation 0 puts the ingredient back to normal and gives its place in the limit of one
        // back. The tomato refused a moment ago is then accepted.
        EXPECT_TRUE(c.Marcar(indice(c, 71), 0)) << "NORMAL frees the mark";
        EXPECT_TRUE(c.Marcar(indice(c, 72), Kiosk::opSem));
        EXPECT_EQ(c.Confirmar(), Kiosk::ComposicaoAA::Adiante);
        prompter->esperarMensagem(QStringLiteral("Produto [74 - Queijo] com valor inválido. O valor deve ser maior que zero."));
        c.Mais(0);
        // The cheese was refused for its price of 0, so its quantity stays at 0. The minimum of
        // one add-on is therefore still unmet, and confirming keeps the customer on the page.
        EXPECT_EQ(c.Lista()[0].QTDE, 0);
        prompter->esperarMensagem(QStringLiteral("Escolha pelo menos 1 adicional(is)."));
        EXPECT_EQ(c.Confirmar(), Kiosk::ComposicaoAA::Fica);
        // Leaving takes two steps: the first goes from the add-ons to the ingredients, and the
        // second, from the first page, cancels the composition. The callback then returns 0, and
        // the launch fails without opening a sale.
        EXPECT_EQ(c.Voltar(), Kiosk::ComposicaoAA::Fica);
        EXPECT_EQ(c.Voltar(), Kiosk::ComposicaoAA::Cancelado);
        return 0;
    };
    EXPECT_FALSE(pedido.LancarItemVenda(70, 1));
    EXPECT_FALSE(pedido.Aberto()) << "no sale is opened for a composition left unconfirmed";
    EXPECT_TRUE(pedido.Linhas().empty());
}

} // namespace

#include "kiosk/SubProdutoQuiosque.h"
#include "kiosk/ui/TfrmTouchComporProdutoAA.h"
#include "kiosk/ui/TfrmTouchProdutoVOGrupoObrigatorioAA.h"
#include "kiosk/ui/TfrmTouchSubProdutoAA.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Pictures of the kiosk's choice screens for the user guide: run with MENDRO_CAPTURAS=<folder>.
class QuiosqueEscolhasCapturas : public QuiosqueComposicaoBanco
{
protected:
    void figuras(std::initializer_list<std::pair<int, const char *>> produtos)
    {
        QDir().mkpath(md->sPathImagem);
        for (const auto &[codigo, nome] : produtos) {
            QImage img(300, 243, QImage::Format_ARGB32);
            // Each product gets a hue of its own from its code, so the same product has the same
            // colour in every run. For 51 it is 51 x 47 = 2397, and 2397 mod 360 = 237.
            const QColor base = QColor::fromHsv((codigo * 47) % 360, 170, 230);
            QPainter p(&img);
            QLinearGradient g(0, 0, 0, img.height());
            g.setColorAt(0, base.lighter(125));
            g.setColorAt(1, base.darker(135));
            p.fillRect(img.rect(), g);
            QFont f = p.font();
            f.setPixelSize(28);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(img.rect().adjusted(12, 150, -12, -8), Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(nome));
            // The painter is ended before the image is saved, so that it is no longer active on
            // the image being written out.
            p.end();
            const QString arquivo = QStringLiteral("quiosque-produto%1.png").arg(codigo);
            img.save(QDir(md->sPathImagem).filePath(arquivo), "PNG");
            // Only the file name is stored with the product. The folder is the one in
            // md->sPathImagem, where the picture was saved just above.
            executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_IMAGEMVENDA = :I WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P"),
                     {{"I", arquivo}, {"P", codigo}});
        }
    }
    void salvar(QWidget *w, const char *nome)
    {
        w->resize(1366, 768);
        w->show();
        // The pending events are handled before the picture is taken, so that the new size and
        // layout have reached the widgets that are grabbed.
        QApplication::processEvents();
        w->grab().save(QDir(qEnvironmentVariable("MENDRO_CAPTURAS")).filePath(QString::fromLatin1(nome)));
    }
};

TEST_F(QuiosqueEscolhasCapturas, KioskChoiceScreens)
{
    // The captures run only when a folder is given, as salvar() takes its destination from the
    // same variable. The check comes first, so a normal run prepares no catalogue and writes no
    // files.
    if (qEnvironmentVariable("MENDRO_CAPTURAS").isEmpty())
        GTEST_SKIP() << "MENDRO_CAPTURAS not set";
    combo();
    lanche();
    produto(50, "Pizza", "30");
    for (auto [codigo, nome, preco] : {std::tuple{51, "Pizza calabresa", "30"}, std::tuple{52, "Pizza marguerita", "34"},
                                       std::tuple{53, "Pizza portuguesa", "38"}}) {
        produto(codigo, nome, preco);
        // This fixture's helper has no argument for the main product, so the link to 50 is written
        // afterwards. Without it the three flavours would not be found as variants.
        executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 50 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P"), {{"P", codigo}});
    }
    figuras({{51, "Calabresa"}, {52, "Marguerita"}, {53, "Portuguesa"}, {91, "Suco"}, {92, "Cha"}, {93, "Agua"}, {71, "Cebola"},
             {72, "Tomate"}, {73, "Bacon"}, {74, "Queijo"}});
    KioskOrder pedido;
    ASSERT_TRUE(pedido.LancarItemVenda(1, 1));

    Kiosk::EscolhaSubProdutoAA sub({.TipoVenda = tvBalcao, .LOJ_CODIGO = 1, .PRO_CODIGOPRINCIPAL = 50, .AutoAtendimento = true,
                                    .sTipoTelaVenda = QStringLiteral("AA")},
                                   1, pedido.Total());
    ASSERT_TRUE(sub.Abrir());
    {
        TfrmTouchSubProdutoAA f(sub);
        salvar(&f, "quiosque-subproduto.png");
    }

    pedido.aoVendaGuiada = [&](Kiosk::VendaGuiadaAA &v) {
        EXPECT_TRUE(v.Proximo());
        {
            TfrmTouchProdutoVOGrupoObrigatorioAA f(v);
            f.mais(1);
            salvar(&f, "quiosque-venda-orientada.png");
        }
        // The launch is given up once the picture is taken, so the order keeps just its first line
        // for the composition pictures. This is why LancarItemVenda is expected to return false.
        EXPECT_TRUE(v.Cancelar(false));
        return v.Resultado();
    };
    EXPECT_FALSE(pedido.LancarItemVenda(80, 1));

    pedido.aoCompor = [&](Kiosk::ComposicaoAA &c, int, bool) {
        EXPECT_TRUE(c.Abrir(pedido.Total()));
        TfrmTouchComporProdutoAA f(c);
        f.marcar(indice(c, 71), Kiosk::opSem);
        f.marcar(indice(c, 73), Kiosk::opExtra);
        salvar(&f, "quiosque-composicao.png");
        // Confirming the ingredients moves the same screen to its add-ons page, so one form gives
        // both pictures. Returning 0 afterwards launches nothing.
        f.confirmar();
        f.mais(0);
        salvar(&f, "quiosque-composicao-adicionais.png");
        return 0;
    };
    EXPECT_FALSE(pedido.LancarItemVenda(70, 1));
}

// The demo store's guided products on the kiosk: the product's own tile shows what touching it adds
// (its price with the companions its steps add by themselves, the combo's house sauce), on every
// step, for every choice, the tile's price is exactly what the total then rises by, and the order
// lists the line at that price.
class QuiosqueGuiadaDemo : public TerminalBalcaoTeste
{
protected:
    // The base loads the demo store's script, so the prices and steps come from that data. The
    // test compares what is shown with what is charged and states no amounts of its own.
    QuiosqueGuiadaDemo() : TerminalBalcaoTeste("1300_venda_orientada.sql") {}
    void SetUp() override
    {
        TerminalBalcaoTeste::SetUp();
        md->sPDV_BALTERMAUTOATENDIMENTO = QStringLiteral("V");
    }
};

TEST_F(QuiosqueGuiadaDemo, EveryTileShowsWhatTheTotalRisesBy)
{
    std::vector<int> guiados;
    {
        DataSetPtr ds;
        // The guided products are taken from their configured steps, so one added to the demo data
        // is covered without changing the test. The inner scope lets go of the data set before the
        // sales begin.
        ASSERT_EQ(MDDatabase->Consultar(QStringLiteral("SELECT DISTINCT PRO_CODIGO FROM CONFIGVENDAORIENTADA WHERE LOJ_CODIGO = 1"), ds,
                                        TMDDatabase::ibtAuxiliar),
                  TMDDatabase::rsOk);
        for (ds->First(); !ds->Eof(); ds->Next())
            guiados.push_back(int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()));
    }
    ASSERT_FALSE(guiados.empty());
    // The money of a tile's price line: the bare currency sign is nothing more.
    auto valor = [](const QString &texto) {
        QString v = texto;
        // The thousands dots are removed before the comma becomes the decimal dot; the other way
        // round the decimals would be lost. " + R$ 1.234,50" ends as 1234.50, and a bare currency
        // sign leaves an empty text, which counts as zero.
        v.remove(QStringLiteral("+")).remove(MDIdentity->sMOE_SIMBOLO).remove(QLatin1Char('.'));
        v = v.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        return v.isEmpty() ? Currency() : Currency::fromString(v);
    };
    int vistos = 0;
    for (int produto : guiados)
        for (std::size_t escolha = 0; escolha < 4; ++escolha) {
            SCOPED_TRACE(QStringLiteral("produto %1, escolha %2").arg(produto).arg(escolha).toStdString());
            KioskOrder pedido;
            // The product's own tile on its category: what touching it adds before any step.
            Currency precoTile;
            bool tileAchado = false;
            ASSERT_TRUE(pedido.AbrirGrupos());
            // A product may appear in more than one category, so the first tile found is kept and
            // later ones are ignored.
            for (const Kiosk::Grupo &g : pedido.Grupos())
                for (const ProdutoTile &t : pedido.Produtos(g.GRP_CODIGO))
                    if (t.PRO_CODIGO == produto && !tileAchado) {
                        precoTile = t.VALOR_EXIBICAO;
                        tileAchado = true;
                    }
            ASSERT_TRUE(tileAchado) << "the guided product has a tile on the kiosk";
            // A fresh KioskOrder reads the same running sale as pedido, so its total can be taken
            // at any moment, even inside the callback while the launch is still going on.
            const Currency totalAntes = KioskOrder().Total();
            bool alemDasEscolhas = false;
            std::vector<std::pair<QString, Currency>> passos; // tile text, what the total rose by
            std::vector<int> escolhidos;
            pedido.aoVendaGuiada = [&](Kiosk::VendaGuiadaAA &v) {
                while (v.Proximo()) {
                    // This step has fewer tiles than the position being tried. The walk is
                    // cancelled, the next Proximo ends the loop, and the flag makes the code after
                    // the launch skip the price checks for this combination.
                    if (escolha >= v.Tiles().size()) {
                        alemDasEscolhas = true;
                        EXPECT_TRUE(v.Cancelar(false));
                        continue;
                    }
                    QString texto;
                    {
                        // The screen is built only to read the text the customer would see for
                        // this tile. It is gone before the choice is made on v, so the total is
                        // compared with what was shown beforehand.
                        TfrmTouchProdutoVOGrupoObrigatorioAA f(v);
                        for (QPushButton *b : f.findChildren<QPushButton *>())
                            if (b->objectName() == QStringLiteral("tileProduto%1").arg(v.Tiles()[escolha].PRO_CODIGO))
                                texto = b->text().section(QLatin1Char('\n'), 1);
                    }
                    const Currency antes = KioskOrder().Total();
                    escolhidos.push_back(v.Tiles()[escolha].PRO_CODIGO);
                    if (v.ComQuantidade()) {
                        // A step with quantities has to be filled before it can be bought, so all
                        // its units go to the same tile.
                        for (int u = 0; u < v.QtdeEscolher(); ++u)
                            v.Mais(escolha);
                        EXPECT_TRUE(v.Comprar());
                    } else
                        EXPECT_TRUE(v.Tocar(escolha));
                    passos.emplace_back(texto, KioskOrder().Total() - antes);
                }
                return v.Resultado();
            };
            const bool lancado = pedido.LancarItemVenda(produto, 1);
            if (alemDasEscolhas) {
                (void)pedido.Cancelar(true);
                continue;
            }
            ASSERT_TRUE(lancado);
            ASSERT_FALSE(passos.empty());
            Currency escolhas;
            for (const auto &[texto, subiu] : passos) {
                EXPECT_EQ(valor(texto), subiu) << texto.toStdString();
                escolhas += subiu;
                ++vistos;
            }
            // Side by side, the tiles and the order: the product's tile (its fixed companions in
            // it) and what each choice's tile said make the order's total, nothing added unseen.
            EXPECT_EQ(KioskOrder().Total() - totalAntes, precoTile + escolhas)
                << "product tile " << precoTile.toString(2).toStdString() << ", choices " << escolhas.toString(2).toStdString();
            // The order's lines of the choices charge what their tiles said.
            for (std::size_t i = 0; i < escolhidos.size(); ++i)
                for (const Kiosk::LinhaPedido &l : pedido.Linhas())
                    if (l.PRO_CODIGO == escolhidos[i]) {
                        // The lines are matched by product code, so the check covers the choices
                        // made in the steps; the product's own line and its fixed companions are
                        // covered by the total above.
                        EXPECT_EQ(l.subtotal, passos[i].second) << l.descricao.toStdString();
                    }
            (void)pedido.Cancelar(true);
        }
    EXPECT_GE(vistos, 2) << "both drinks of the meal combo were looked at";
}

} // namespace

// A sandwich the kiosk refuses (sold only as an accompaniment, without a tax code, its quantity
// declined) never opens its composition: nothing of it reaches the order.
TEST_F(QuiosqueComposicaoBanco, ARefusedSandwichOpensNoComposition)
{
    lanche();
    // The tax case depends on this setting being on, so it is set once for all the cases.
    md->bCFG_TRIBUTOSCF = true;
    struct Caso
    {
        const char *nome, *sql, *confqtde;
        bool mensagem; // told (else a question declined)
        const char *texto;
    };
    // The first two cases are refused with a message after their update. The third changes nothing
    // in the product: the quantity question is switched on and answered with no, so it has neither
    // SQL nor text.
    const Caso casos[] = {
        {"an accompaniment", "UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 70", "", true,
         "Este produto não pode ser vendido sozinho."},
        {"no tax code", "UPDATE RCADPRODUTO SET PRO_ALIQUOTA = 0 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 70", "", true,
         "Este produto está sem alíquota cadastrada e não pode ser vendido."},
        {"the quantity declined", nullptr, "1", false, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each round first undoes what the previous case changed. Otherwise the sandwich would
        // still be an accompaniment in the second case and could be refused for the wrong reason.
        executar("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'N' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 70");
        executar("UPDATE RCADPRODUTO SET PRO_ALIQUOTA = 18 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 70");
        if (c.sql)
            executar(c.sql);
        definirConfig(QStringLiteral("CFG_CONFQTDE"), QString::fromLatin1(c.confqtde));
        KioskOrder pedido;
        int composicoes = 0;
        pedido.aoCompor = [&](Kiosk::ComposicaoAA &, int, bool) {
            ++composicoes;
            return 0;
        };
        if (c.mensagem)
            prompter->esperarMensagemContendo(QString::fromUtf8(c.texto));
        else
            prompter->responder(false, Kiosk::Texto(1, 19));
        EXPECT_FALSE(pedido.LancarItemVenda(70, 1));
        // The launch returning false would not tell why. Requiring that the queued answer was used
        // up proves that the refusal came from the message or question meant by the case.
        EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(composicoes, 0);
        EXPECT_TRUE(pedido.Linhas().empty());
        EXPECT_FALSE(pedido.Aberto());
    }
}
