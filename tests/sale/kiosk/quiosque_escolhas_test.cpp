// The kiosk's choices around a product: the variant of a main product (each at what it adds to the
// cheapest, the next level of variants, the products that cannot be listed, the mandatory choice and
// the idle time-out), the size of a product sold in several, and the input block of a launch that
// never covers a dialog waiting for the customer.
#include "support/Modal.h"
#include "support/TerminalBalcaoTeste.h"

#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "kiosk/EntradaQuiosque.h"
#include "kiosk/KioskOrder.h"
#include "kiosk/SubProdutoQuiosque.h"
#include "kiosk/ui/RegistroQuiosque.h"
#include "kiosk/ui/TfrmAutoAtendimentoNovo.h"
#include "kiosk/ui/TfrmInformacaoItemAA.h"
#include "kiosk/ui/TfrmTouchSubProdutoAA.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "shell/RegistroGanchos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Kiosk::KioskOrder;

// Amounts are written as text with a dot for the decimals and parsed by Currency, so the expected
// values are the exact decimals typed here and not rounded doubles.
Currency reais(const char *v)
{
    return Currency::fromString(QString::fromLatin1(v));
}

// The tests on this fixture that launch a product go through the real path: KioskOrder asks for a
// variant, a dialog opens, and a handler registered beforehand answers it. Others drive
// Kiosk::EscolhaSubProdutoAA directly, without a screen.
class QuiosqueEscolhas : public TerminalBalcaoTeste
{
protected:
    void SetUp() override
    {
        TerminalBalcaoTeste::SetUp();
        // With "V" the order's lines land in the counter sale, which is why the size test can read
        // its line back from VENDAITEM. The pre-sale test of the guided sale sets "P" for the
        // other destination.
        md->sPDV_BALTERMAUTOATENDIMENTO = QStringLiteral("V");
        LigarEscolhasQuiosque(*md); // as the program wires the module at start
    }
    // A product of group 1 at `preco`, under `principal` when above 0.
    void produto(int codigo, const QString &descricao, const char *preco, int principal = 0)
    {
        // A product without a main one stores NULL in PRO_CODIGOPRINCIPAL, not 0. The description
        // goes into both description columns, so a test that needs another text on the kiosk has
        // to update it afterwards.
        executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, GRP_CODIGO, "
                                "PRO_ATIVO, PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO, PRO_CODIGOPRINCIPAL) "
                                "VALUES (1, :P, :D, :D, 'UN', 1, 'S', 'N', 'N', 'N', :PRINC)"),
                 {{"P", codigo}, {"D", descricao}, {"PRINC", principal > 0 ? SqlValue(principal) : SqlValue()}});
        executar(QStringLiteral("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_BALANCA, PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA, "
                                "PRO_COMBINACAO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE, DPI_CODIGO) VALUES (1, :P, 'N', 'N', 'N', 'N', "
                                "'T', 18, 1, 1)"),
                 {{"P", codigo}});
        // The price is kept in the level row and not in the product row. This writes level 1 only,
        // named 'UN'; a test that wants sizes adds levels 2 and 3 itself and renames this one.
        executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
                                "VALUES (1, :P, 1, 'UN', :V, 'S')"),
                 {{"P", codigo}, {"V", reais(preco)}});
    }
    // "Suco" (50) in three sizes: 10.00, 12.50 and 15.00.
    void suco()
    {
        // The main product has a price of its own, yet it does not come up among its variants: the
        // lists expected below start at 51.
        produto(50, QStringLiteral("Suco"), "10");
        produto(51, QStringLiteral("Suco 300 ml"), "10", 50);
        produto(52, QStringLiteral("Suco 500 ml"), "12.5", 50);
        produto(53, QStringLiteral("Suco 700 ml"), "15", 50);
    }
    // The initialisers are designated, so they must follow the order in which the struct declares
    // its members. "AA" is the entry mode that leads to the kiosk's picker; the wiring test
    // replaces it with "TS" to reach the other one.
    PedidoSubProduto pedido(int principal, bool obrigatorio = false)
    {
        return {.TipoVenda = tvBalcao, .LOJ_CODIGO = 1, .PRO_CODIGOPRINCIPAL = principal, .ProdutoPrincipalObrigatorio = obrigatorio,
                .AutoAtendimento = true, .sTipoTelaVenda = QStringLiteral("AA")};
    }
    // The codes come out in list order, so comparing the result with a vector checks the sequence
    // as well as which products are present.
    static std::vector<int> codigos(const std::vector<Kiosk::SubProdutoAA> &l)
    {
        std::vector<int> c;
        for (const auto &s : l)
            c.push_back(s.PRO_CODIGO);
        return c;
    }
};

TEST(QuiosqueSubProduto, PricesShowWhatEachVariantAddsToTheCheapest)
{
    struct Caso
    {
        // The two lists run in parallel: row i of the second is what row i of the first must show,
        // so both need the same length because the check indexes them together.
        std::vector<const char *> precos, mostrados;
    };
    // In the second case the cheapest is 10, although it is not first: 15 shows 5, 10 shows 0 and
    // 12.5 shows 2.5. In the last case the reference is 8: the row at -1 is neither taken as the
    // cheapest nor changed, and 9 shows 1.
    for (const Caso &c : {Caso{{"10", "12.5", "15"}, {"0", "2.5", "5"}},
                          Caso{{"15", "10", "12.5"}, {"5", "0", "2.5"}},
                          Caso{{"0", "12", "15"}, {"0", "12", "15"}}, // a first row at 0 keeps the reference at 0
                          Caso{{"8", "-1", "9"}, {"0", "-1", "1"}}}) {
        std::vector<Kiosk::SubProdutoAA> l;
        for (const char *p : c.precos) {
            Kiosk::SubProdutoAA s;
            // Both fields start at the same price because the call below rewrites only PNI_VALOR.
            // PNI_VALORPO must come through untouched, as it is the full price of the variant.
            s.PNI_VALOR = s.PNI_VALORPO = reais(p);
            l.push_back(s);
        }
        Kiosk::DiferencaPrecos(l);
        for (std::size_t i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].PNI_VALOR, reais(c.mostrados[i])) << c.precos[0] << " row " << i;
            EXPECT_EQ(l[i].PNI_VALORPO, reais(c.precos[i])) << "the full price is kept";
        }
    }
}

TEST_F(QuiosqueEscolhas, TheListLeavesOutWhatCannotBeSoldNowAndSpeaksTheCustomersLanguage)
{
    suco();
    produto(54, QStringLiteral("Suco 1 litro"), "18", 50);
    produto(55, QStringLiteral("Suco da casa"), "11", 50);
    produto(56, QStringLiteral("Suco inativo"), "9", 50);
    executar("UPDATE CADPRODUTO SET PRO_ATIVO = 'N' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 56");
    // 54 is withdrawn from every sale type; 55 may only be sold at an hour long past.
    executar("INSERT INTO CADPRODUTOINATIVOTPV (LOJ_CODIGO, PRO_CODIGO, TPV_CODIGO) VALUES (1, 54, 0)");
    executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 55");
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, PRH_RESTRICAOHORAFINAL) "
             "VALUES (1, 55, 1, '00:00:00', '00:00:01')");
    executar("UPDATE RCADPRODUTO SET PRO_AADESCRICAO = 'Suco médio' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 52");
    // The translation is stored with a space on each side and is expected back without them. It
    // hangs on product 52 and language 2, so it can show up only in the listing below that asks
    // for language 2.
    executar("INSERT INTO CADTRADUCAOTABELA (LOJ_CODIGO, TAB_CODIGO, ITA_CHAVE, IDI_CODIGO, TTA_TRADUCAO) VALUES (1, 1, 52, 2, ' Medium juice ')");

    std::vector<Kiosk::SubProdutoAA> l;
    // First listing, in language 1 with the hours switches not set by the test: 54 is out through
    // its withdrawal and 56 because it is inactive, while 55 is still offered. The same vector
    // serves all three listings, and each call must replace what the one before left in it.
    ASSERT_TRUE(Kiosk::ListarSubProdutosAA(50, 1, tvBalcao, tvNone, 1, l));
    EXPECT_EQ(codigos(l), (std::vector<int>{51, 52, 53, 55})) << "the hours are not checked unless the store asks";
    EXPECT_EQ(l[1].PRO_DESCRICAO, QStringLiteral("Suco médio")) << "the kiosk's description";
    EXPECT_EQ(l[1].PRO_DESCR, QStringLiteral("Suco 500 ml"));

    // Both switches are turned on together before the second listing, which then drops 55. They
    // stay on for the third listing as well.
    definirConfig(QStringLiteral("CFG_TRABRESTHORAPROD"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_AATRABRESTHORAPROD"), QStringLiteral("S"));
    ASSERT_TRUE(Kiosk::ListarSubProdutosAA(50, 1, tvBalcao, tvNone, 2, l));
    EXPECT_EQ(codigos(l), (std::vector<int>{51, 52, 53}));
    EXPECT_EQ(l[1].PRO_DESCRICAO, QStringLiteral("Medium juice")) << "the translation in the customer's language";

    // Passing tvNone as the sale type brings 54 back, since its withdrawal is recorded by sale
    // type. 55 stays out because of its hours and 56 because it is inactive.
    ASSERT_TRUE(Kiosk::ListarSubProdutosAA(50, 1, tvNone, tvNone, 1, l));
    EXPECT_EQ(codigos(l), (std::vector<int>{51, 52, 53, 54})) << "without a sale type nothing is withdrawn";
}

TEST_F(QuiosqueEscolhas, TheCustomerChoosesAVariantAndItsLineGoesIntoTheOrder)
{
    suco();
    // This variable hides the fixture's helper of the same name, so the request helper cannot be
    // called by its plain name further down in this test.
    KioskOrder pedido;
    ASSERT_TRUE(pedido.LancarItemVenda(1, 1)); // 5.50 already in the order
    QStringList tiles;
    QString total;
    // The handler has to be in place before the launch below, because that call does not return
    // until the dialog is answered. Here the handler reads the tiles and the total and then clicks
    // a tile, which closes the dialog.
    aoAbrirModal(QStringLiteral("frmTouchSubProdutoAA"), [&](QWidget *w) {
        auto *f = static_cast<TfrmTouchSubProdutoAA *>(w);
        // A tile's text is its name, a line break and its price, so the section after the first
        // break is the price alone. Hidden tiles are skipped.
        for (QPushButton *b : f->findChildren<QPushButton *>())
            if (b->objectName().startsWith(QLatin1String("tileSubProduto")) && b->isVisible())
                tiles << b->text().section(QLatin1Char('\n'), 1);
        // The total is read before the tile is clicked, so it must still be the 5.50 of the line
        // launched earlier, with nothing for the variant about to be chosen.
        total = f->total();
        f->findChild<QPushButton *>(QStringLiteral("tileSubProduto52"))->click();
    });
    ASSERT_TRUE(pedido.LancarItemVenda(50, 1));
    EXPECT_EQ(tiles, (QStringList{QStringLiteral("R$ 0,00"), QStringLiteral("R$ 2,50"), QStringLiteral("R$ 5,00")}))
        << "each variant at what it adds to the cheapest";
    EXPECT_TRUE(total.endsWith(QStringLiteral("R$ 5,50"))) << total.toStdString();
    const std::vector<Kiosk::LinhaPedido> linhas = pedido.Linhas();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1].PRO_CODIGO, 52);
    EXPECT_EQ(linhas[1].subtotal, reais("12.5")) << "the variant is sold at its full price";
    EXPECT_EQ(pedido.Total(), reais("18"));

    // Cancelling the choice launches nothing.
    aoAbrirModal(QStringLiteral("frmTouchSubProdutoAA"),
                 [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click(); });
    EXPECT_FALSE(pedido.LancarItemVenda(50, 1));
    EXPECT_EQ(pedido.Linhas().size(), 2u);
}

// "INFORMAÇÕES": a touch opens the product's box instead of choosing; "FECHAR" stays on the choice,
// "COMPRAR" chooses the product shown.
// A flavour sold in sizes (price levels): one tile per flavour at its first size's price, then the
// kiosk's own size screen, never the operator's level list; the customer's input is free while
// each screen waits for him, and blocked again once the line is in.
TEST_F(QuiosqueEscolhas, AFlavourSoldInSizesIsShownOnceAndItsSizeChosenOnTheKiosksScreen)
{
    produto(50, QStringLiteral("Pizza"), "15");
    produto(51, QStringLiteral("Pizza calabresa"), "15", 50);
    produto(52, QStringLiteral("Pizza marguerita"), "24", 50);
    for (const auto &[p, nivel, tamanho, preco] : {std::tuple{51, 2, "M", "20"}, std::tuple{51, 3, "G", "25"},
                                                   std::tuple{52, 2, "M", "34"}, std::tuple{52, 3, "G", "44"}})
        executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
                                "VALUES (1, :P, :N, :D, :V, 'S')"),
                 {{"P", p}, {"N", nivel}, {"D", QString::fromLatin1(tamanho)}, {"V", reais(preco)}});
    // The helper named level 1 'UN' for both flavours. Renaming it to 'P' gives each flavour the
    // sizes P, M and G, which the size screen is expected to print after the flavour's name.
    executar("UPDATE CADPRODUTONIVEL SET PNI_DESCRICAO = 'P' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO IN (51, 52) AND PNI_NIVEL = 1");

    std::vector<Kiosk::SubProdutoAA> l;
    ASSERT_TRUE(Kiosk::ListarSubProdutosAA(50, 1, tvBalcao, tvNone, 1, l));
    EXPECT_EQ(codigos(l), (std::vector<int>{51, 52}));

    md->bDebbug = false; // the real input block
    KioskOrder pedido;
    QStringList telas, sabores, tamanhos;
    std::vector<bool> bloqueado;
    auto tiles = [](QWidget *w, const char *prefixo) {
        QStringList r;
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->objectName().startsWith(QLatin1String(prefixo)) && b->isVisible())
                r << b->text().replace(QLatin1Char('\n'), QLatin1String(" | "));
        return r;
    };
    // Registered without a dialog name, the handler takes whichever dialog opens next. Recording
    // the object names is what proves that the kiosk's own size screen follows the flavours and
    // not some other list.
    aoAbrirModal([&](QWidget *w) {
        telas << w->objectName();
        bloqueado.push_back(MDInput->TecladoMouseBloqueado());
        sabores = tiles(w, "tileSubProduto");
        // The size screen opens from within the click on the flavour's tile, so its handler must
        // be registered before that click. Registered afterwards, it would come too late to answer
        // the second dialog.
        aoAbrirModal([&](QWidget *n) {
            telas << n->objectName();
            bloqueado.push_back(MDInput->TecladoMouseBloqueado());
            tamanhos = tiles(n, "tileNivel");
            n->findChild<QPushButton *>(QStringLiteral("tileNivel2"))->click();
        });
        w->findChild<QPushButton *>(QStringLiteral("tileSubProduto51"))->click();
    });
    ASSERT_TRUE(pedido.LancarItemVenda(50, 1));
    EXPECT_EQ(telas, (QStringList{QStringLiteral("frmTouchSubProdutoAA"), QStringLiteral("frmTouchNivelAA")}));
    // The flavours start at 15 and 24, so the tiles show 0 and 24 - 15 = 9. The sizes on the next
    // screen are shown at full price instead: 15, 20 and 25.
    EXPECT_EQ(sabores, (QStringList{QStringLiteral("Pizza calabresa | R$ 0,00"), QStringLiteral("Pizza marguerita | R$ 9,00")}))
        << "once each, its first size beyond the cheapest";
    EXPECT_EQ(tamanhos, (QStringList{QStringLiteral("Pizza calabresa P | R$ 15,00"), QStringLiteral("Pizza calabresa M | R$ 20,00"),
                                     QStringLiteral("Pizza calabresa G | R$ 25,00")}));
    EXPECT_EQ(bloqueado, (std::vector<bool>{false, false})) << "no screen waits for the customer behind the block";
    EXPECT_FALSE(MDInput->TecladoMouseBloqueado());
    ASSERT_EQ(pedido.Linhas().size(), 1u);
    EXPECT_EQ(pedido.Linhas()[0].PRO_CODIGO, 51);
    EXPECT_EQ(pedido.Linhas()[0].subtotal, reais("20"));
    // The level is read back from the stored line, since the order's own lines checked above show
    // just the product and its subtotal of 20.
    EXPECT_EQ(int(ler("SELECT PNI_NIVEL FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", mdBalcao->iVEN_CONTROLE}})
                      .asInteger()),
              2);

    // Giving the size up launches nothing.
    aoAbrirModal(QStringLiteral("frmTouchSubProdutoAA"), [](QWidget *w) {
        aoAbrirModal(QStringLiteral("frmTouchNivelAA"),
                     [](QWidget *n) { n->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click(); });
        w->findChild<QPushButton *>(QStringLiteral("tileSubProduto52"))->click();
    });
    EXPECT_FALSE(pedido.LancarItemVenda(50, 1));
    EXPECT_EQ(pedido.Linhas().size(), 1u);
}

// The launch's input block stands aside for any dialog that waits for the customer (a box the
// launch raises, nested in another), and comes back when the last one closes; inner launches
// change nothing, and the outermost one's end lifts it.
TEST_F(QuiosqueEscolhas, TheLaunchBlockNeverCoversADialogWaitingForTheCustomer)
{
    md->bDebbug = false; // the real input block
    QDialog externa, interna;
    externa.setObjectName(QStringLiteral("externa"));
    interna.setObjectName(QStringLiteral("interna"));
    auto *campo = new QLineEdit(&interna);
    // The readings are taken in a fixed order: inside the outer dialog, inside the inner one, back
    // in the outer one after the inner closed, and after both closed while the launch still runs.
    // Only the last may find the input blocked.
    std::vector<bool> bloqueado;
    {
        Kiosk::BloqueioLancamento lancamento;
        EXPECT_TRUE(MDInput->TecladoMouseBloqueado());
        aoAbrirModal(QStringLiteral("externa"), [&](QWidget *) {
            bloqueado.push_back(MDInput->TecladoMouseBloqueado());
            aoAbrirModal(QStringLiteral("interna"), [&](QWidget *) {
                bloqueado.push_back(MDInput->TecladoMouseBloqueado());
                digitar(campo, QStringLiteral("12")); // reaches the box: nothing eats it
                interna.accept();
            });
            {
                // This second launch starts and ends while the outer dialog is up. Neither its
                // start nor its end may bring the block back, and the reading taken right after
                // its scope checks that.
                Kiosk::BloqueioLancamento aninhado;
                interna.exec();
            }
            bloqueado.push_back(MDInput->TecladoMouseBloqueado()); // the outer box is still up
            externa.accept();
        });
        externa.exec();
        bloqueado.push_back(MDInput->TecladoMouseBloqueado());
        EXPECT_TRUE(Kiosk::LancamentoEmCurso());
    }
    EXPECT_EQ(bloqueado, (std::vector<bool>{false, false, false, true}));
    // The digits were typed while two launches were running. Finding them in the field shows that
    // the keys really reached the inner dialog, beyond what the flag says.
    EXPECT_EQ(campo->text(), QStringLiteral("12"));
    EXPECT_FALSE(MDInput->TecladoMouseBloqueado());
    EXPECT_FALSE(Kiosk::LancamentoEmCurso());
}

TEST_F(QuiosqueEscolhas, TheInformationBoxShowsTheProductAndBuysItWhenAsked)
{
    suco();
    executar("UPDATE CADPRODUTO SET PRO_DESCRICAODETALHADA = 'Laranja espremida na hora.' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 52");
    KioskOrder pedido;
    QString titulo, texto;
    bool comprarVisivel = false, ficou = false;
    aoAbrirModal(QStringLiteral("frmTouchSubProdutoAA"), [&](QWidget *w) {
        auto *f = static_cast<TfrmTouchSubProdutoAA *>(w);
        // Information mode changes what a touch does: tocar(1) then opens the box for the second
        // variant, 52, and leaves the choice pending. Without this call the touch would choose the
        // product at once.
        f->alternarInformacoes();
        aoAbrirModal(QStringLiteral("frmInformacaoItemAA"), [&](QWidget *caixa) {
            titulo = caixa->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text();
            texto = caixa->findChild<QLabel *>(QStringLiteral("lblTexto"))->text();
            comprarVisivel = caixa->findChild<QPushButton *>(QStringLiteral("btnComprar"))->isVisibleTo(caixa);
            caixa->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
        });
        f->tocar(1);
        ficou = f->isVisible() && f->informacoes();
        // The second touch gets a handler of its own, since this time the box is left through
        // btnComprar. That must choose the product shown and end the choice as well, so that the
        // launch returns with 52 in the order.
        aoAbrirModal(QStringLiteral("frmInformacaoItemAA"),
                     [](QWidget *caixa) { caixa->findChild<QPushButton *>(QStringLiteral("btnComprar"))->click(); });
        f->tocar(1);
    });
    ASSERT_TRUE(pedido.LancarItemVenda(50, 1));
    EXPECT_EQ(titulo, QStringLiteral("Suco 500 ml"));
    EXPECT_EQ(texto, QStringLiteral("Laranja espremida na hora."));
    EXPECT_TRUE(comprarVisivel);
    EXPECT_TRUE(ficou) << "closing the box leaves the choice open in information mode";
    ASSERT_EQ(pedido.Linhas().size(), 1u);
    EXPECT_EQ(pedido.Linhas()[0].PRO_CODIGO, 52);
    EXPECT_EQ(TfrmInformacaoItemAA::aberta(), nullptr);
}

TEST_F(QuiosqueEscolhas, AVariantWithVariantsOfItsOwnShowsTheNextLevelAtFullPrices)
{
    suco();
    produto(60, QStringLiteral("Suco 500 ml laranja"), "13", 52);
    produto(61, QStringLiteral("Suco 500 ml uva"), "14", 52);
    // The last argument is the order's total so far. The legend adds the chosen product to it:
    // 5.50 + 14 = 19.50 at the end of the test.
    Kiosk::EscolhaSubProdutoAA e(pedido(50), 1, reais("5.5"));
    ASSERT_TRUE(e.Abrir());
    EXPECT_FALSE(e.ExibirValor()) << "the first level does not hold the products sold";
    EXPECT_EQ(e.Titulo(), QStringLiteral("Escolha o tipo"));
    // Index 1 is product 52, the one variant that is itself the main product of others (60 and
    // 61). Touching it replaces the list and gives no result yet; a second touch on the new list
    // is what chooses.
    ASSERT_EQ(e.Tocar(1), Kiosk::EscolhaSubProdutoAA::Escolha::Desceu);
    EXPECT_TRUE(e.ExibirValor());
    EXPECT_EQ(codigos(e.Lista()), (std::vector<int>{60, 61}));
    EXPECT_EQ(e.Lista()[1].PNI_VALOR, reais("14")) << "full prices on the next level";
    EXPECT_FALSE(e.Resultado());
    ASSERT_EQ(e.Tocar(1), Kiosk::EscolhaSubProdutoAA::Escolha::Escolhida);
    EXPECT_EQ(e.Resultado()->PRO_CODIGO, 61);
    EXPECT_EQ(e.ValorLegenda(), reais("19.5")) << "the shown total grows by the full price";
}

TEST_F(QuiosqueEscolhas, AMandatoryChoiceStaysOpenUnlessTheIdleTimeOutCloses)
{
    suco();
    Kiosk::EscolhaSubProdutoAA e(pedido(50, true), 1, Currency());
    ASSERT_TRUE(e.Abrir());
    // The expected message belongs to the refusal on the next line, where the customer tries to
    // leave. The second call passes true, which stands for the idle time-out, and is let through
    // although the choice is mandatory.
    prompter->esperarMensagem(QStringLiteral("Escolha uma das opções para continuar."));
    EXPECT_FALSE(e.PodeCancelar(false));
    EXPECT_TRUE(e.PodeCancelar(true));
    Kiosk::EscolhaSubProdutoAA livre(pedido(50, false), 1, Currency());
    ASSERT_TRUE(livre.Abrir());
    EXPECT_TRUE(livre.PodeCancelar(false));

    // A main product without active variants tells the customer; the screen still opens.
    produto(70, QStringLiteral("Sem variantes"), "3");
    // Product 70 was created without variants. Opening still succeeds with an empty list, so
    // callers cannot take a successful Abrir as a promise that there is something to touch.
    Kiosk::EscolhaSubProdutoAA vazio(pedido(70, true), 1, Currency());
    prompter->esperarMensagem(QStringLiteral("Não há opções disponíveis para este produto."));
    ASSERT_TRUE(vazio.Abrir());
    EXPECT_TRUE(vazio.Lista().empty());
}

TEST_F(QuiosqueEscolhas, TheProgramWiresTheKiosksPickerForItsEntryModeOnly)
{
    suco();
    // SetUp has already linked the kiosk's picker directly. Running the program's own wiring on
    // top of it shows that the mode of each request decides which screen opens.
    Shell::ligarModulo(*md); // as the program wires the module at start
    for (const auto &[modo, tela] : {std::pair{"AA", "frmTouchSubProdutoAA"}, std::pair{"TS", "frmTouchSubProduto"}}) {
        PedidoSubProduto p = pedido(50);
        p.sTipoTelaVenda = QString::fromLatin1(modo);
        QString aberta;
        aoAbrirModal([&aberta](QWidget *w) {
            aberta = w->objectName();
            // Rejecting the dialog is enough here, as the test is about which screen opens. It is
            // also why the picker is expected to return false in both modes.
            static_cast<QDialog *>(w)->reject();
        });
        EXPECT_FALSE(md->aoEscolherSubProduto(p)) << modo;
        EXPECT_EQ(aberta, QString::fromLatin1(tela)) << modo;
    }
}

TEST_F(QuiosqueEscolhas, TheIdleTimeOutClosesTheChoiceAndTheOrderGoes)
{
    suco();
    TfrmAutoAtendimentoNovo frm;
    frm.show();
    frm.tocarInicio();
    ASSERT_TRUE(frm.pedido().LancarItemVenda(1, 1));
    frm.definirTempoOcioso(0); // the idle clock starts only once the screen is up
    bool abriu = false;
    aoAbrirModal(QStringLiteral("frmTouchSubProdutoAA"), [&](QWidget *) {
            abriu = true;
            frm.definirTempoOcioso(1);
        });
    prompter->responder(true, QStringLiteral("Deseja mais alguma coisa?"));
    EXPECT_FALSE(frm.VenderProdutoAA(50, 1));
    EXPECT_TRUE(abriu);
    EXPECT_EQ(TfrmTouchSubProdutoAA::aberta(), nullptr);
    // The return to the first screen may need the event loop to run after the sale call has come
    // back, so the test waits for it and does not check it at once.
    EXPECT_TRUE(esperarAte([&] { return frm.telaAtual() == TfrmAutoAtendimentoNovo::Inicio; }));
    EXPECT_FALSE(frm.pedido().Aberto());
    // The idle clock is stopped again before the form goes out of scope.
    frm.definirTempoOcioso(0);
}

} // namespace
