// The self-service kiosk on a counter terminal's database: its catalogue and pages, the order's
// lines and totals, the closing as a pre-sale, as a card sale and as a cash order for the cashier,
// the cancellation and the idle time-out, and the messages a customer sees.
#include "support/Modal.h"
#include "support/TerminalBalcaoTeste.h"

#include "core/TMDIdentity.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_traducao.h"
#include "kiosk/KioskOrder.h"
#include "kiosk/ui/TfrmAutoAtendimentoNovo.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/finalize/ui/RegistroTelasFinaliza.h"
#include "sale/model/TMD.h"
#include "kit/TfrmMensagem.h"
#include "kit/TfrmTouchViagem.h"
#include "kit/Untfuncoes_tela.h"
#include "core/store/TMDStore.h"
#include "kiosk/GanchosSaidaQuiosque.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

using Kiosk::KioskOrder;

// Runs the event loop until the condition holds or the time is over.
bool esperarQue(const std::function<bool()> &condicao, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    // The condition is tested before the clock, so one that already holds returns true without a
    // single event being processed. Each later round handles pending events for at most 20 ms and
    // tests again, so timers and animations go on while the test waits. A false return means that
    // more than `ms` milliseconds passed with the condition still unmet.
    while (!condicao()) {
        if (t.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The fixture puts a counter terminal into kiosk mode and offers the tests a row counter, extra
// products and a card client that approves. A test either drives `KioskOrder` directly or the form
// that owns one. The counter's own state (`mdBalcao`, `md`) and the rows in the database then show
// what the order really did.
class Quiosque : public TerminalBalcaoTeste
{
protected:
    void SetUp() override
    {
        TerminalBalcaoTeste::SetUp();
        // With "V" the open order is kept as a sale, its lines going to VENDAITEM as they are
        // launched. The pre-sale test sets "P" instead before it makes its `KioskOrder`.
        md->sPDV_BALTERMAUTOATENDIMENTO = QStringLiteral("V");
        RegistrarTelasFinaliza(); // the payment step's screens, the kiosk's card path among them
    }
    void TearDown() override
    {
        // The hooks sit on a singleton that outlives the test, and those set by `cartaoAprova`
        // capture the fixture's `this`. Left in place, a card payment in a later test would call
        // into a fixture that no longer exists.
        GanchosFechamento::instancia().TransacaoCartao = nullptr;
        GanchosFechamento::instancia().ImprimirConfirmarCartao = nullptr;
        GanchosFechamento::instancia().DesfazerCartao = nullptr;
        TelasFinaliza::instancia().FinalizaVenda = nullptr;
        TelasFinaliza::instancia().TouchFinalizaVenda = nullptr;
        TerminalBalcaoTeste::TearDown();
    }
    int contar(const char *tabela, const QString &onde = {})
    {
        // The condition is joined with AND to the filter on store 1: "VEN_CONTROLE = 7" on
        // VENDAITEM gives "... FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = 7". Table
        // name and condition go in as plain text, so a condition with OR needs its own brackets.
        // Without a condition the store's whole table is counted.
        return int(ler(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LOJ_CODIGO = 1%2")
                           .arg(QLatin1String(tabela), onde.isEmpty() ? QString() : QStringLiteral(" AND ") + onde))
                       .asInteger());
    }
    // `n` more products in group 1 (codes from 1001), 4.50 each.
    void maisProdutos(int n)
    {
        // One block inserts three rows for each product: the product, its store data with an ICMS
        // rate of 18, and the level that carries its price. The loop runs while I < 1001 + n, so n
        // = 3 makes 1001, 1002 and 1003. It starts at 1001 on each call, and a second call in the
        // same test would insert the same codes again.
        executar(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1001; BEGIN WHILE (I < 1001 + %1) DO BEGIN "
            "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
            "PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO) VALUES (1, :I, 'Produto ' || :I, 'Produto', 'UN', 1, "
            "'S', 'N', 'N', 'N'); INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_BALANCA, PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA, "
            "PRO_COMBINACAO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE, DPI_CODIGO) VALUES (1, :I, 'N', 'N', 'N', 'N', 'T', 18, 1, 1); "
            "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) VALUES "
            "(1, :I, 1, 'UN', 4.5, 'S'); I = I + 1; END END")
                     .arg(n));
    }
    // A card payment the card client approves, recorded.
    void cartaoAprova()
    {
        // Payment method 2 is turned into one handled by the card client. It has to be the same
        // code as the terminal's kiosk method set below, because the closing books the card amount
        // under that code and the tests look for it in VENDAFINAL.
        executar("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_REDETEF = 'P' WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 2");
        definirConfig(QStringLiteral("CFG_TEF"), QStringLiteral("S"));
        md->bPDV_BALFINALIZACAODIRETA = true;
        md->iPDV_BALCODFINAAUTOATEND = 2;
        md->bPDV_TEF = true;
        GanchosFechamento::instancia().DesfazerCartao = [this] { ++desfeitas; };
        // The request is kept before the answer is filled in, so a test can check afterwards what
        // the kiosk asked for. Returning true is the approval; the refusal test swaps in a hook
        // that returns false and leaves the answer empty.
        GanchosFechamento::instancia().TransacaoCartao = [this](const PedidoCartao &p, RespostaCartao &r) {
            pedidosCartao.push_back(p);
            r.NSU = QStringLiteral("123456");
            r.Autorizacao = QStringLiteral("A1B2C3");
            r.DataVenda = QDate::currentDate();
            r.Rede = QStringLiteral("REDE");
            return true;
        };
        // The hook receives the recording of the sale as a callback. This one prints nothing, runs
        // the recording and hands its result back, so a failed recording still reaches the caller
        // as a failure.
        GanchosFechamento::instancia().ImprimirConfirmarCartao = [](bool, const std::function<bool()> &gravar) { return gravar(); };
    }
    // One entry for each card transaction asked for, in order. Its size shows whether a customer
    // would be charged twice, and its entries hold the amount, the card type and the language of
    // the request.
    std::vector<PedidoCartao> pedidosCartao;
    int desfeitas = 0;
};

TEST(QuiosqueGrade, ProductGridByTheNumberOfTilesAndItsPages)
{
    struct Caso
    {
        int tiles, colunas, linhas, paginas;
    };
    // The columns grow with the tiles up to four, then a second row opens, and past eight tiles
    // the rest goes to further pages. Five tiles give 4 x 2 on one page, nine give a second page,
    // and seventeen make 8 + 8 + 1, which is three pages.
    for (const Caso &c : {Caso{1, 1, 1, 1}, Caso{2, 2, 1, 1}, Caso{4, 4, 1, 1}, Caso{5, 4, 2, 1}, Caso{8, 4, 2, 1},
                          Caso{9, 4, 2, 2}, Caso{17, 4, 2, 3}}) {
        const Kiosk::Grade g = Kiosk::GradeProdutos(c.tiles);
        EXPECT_EQ(g.colunas, c.colunas) << c.tiles;
        EXPECT_EQ(g.linhas, c.linhas) << c.tiles;
        EXPECT_EQ(Kiosk::Paginas(c.tiles, g), c.paginas) << c.tiles;
    }
    // No tiles still count as one page, so page 0 exists even on an empty screen. The group grid
    // has a size of its own: seven groups already need a second page, where seven products would
    // fit on one.
    EXPECT_EQ(Kiosk::Paginas(0, Kiosk::GradeGrupos()), 1);
    EXPECT_EQ(Kiosk::Paginas(7, Kiosk::GradeGrupos()), 2);
}

TEST_F(Quiosque, TheCatalogueListsTheGroupsAndPagesThroughAGroupsProducts)
{
    maisProdutos(9); // group 1: "Pão de queijo" and nine more
    TfrmAutoAtendimentoNovo frm;
    // An ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(frm.pedido().Grupos().size(), 3u);
    EXPECT_EQ(frm.pedido().Grupos()[0].GRP_DESCRICAO, QStringLiteral("Salgados"));
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Inicio);

    frm.tocarInicio();
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Grupos);
    frm.tocarGrupo(1);
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Produtos);
    EXPECT_EQ(frm.paginas(), 2) << "ten products, eight to a page";
    // Tiles are found by the start of their object name among the form's children, so the count
    // takes in whatever is still attached to the form. Tiles left over from the previous page
    // would be counted too, which is why 2 on the second page also shows that the first eight are
    // gone.
    const auto tiles = [&frm] { return frm.findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^tileProduto"))).size(); };
    EXPECT_EQ(tiles(), 8);
    frm.paginar(1);
    EXPECT_EQ(frm.paginaAtual(), 1);
    EXPECT_EQ(tiles(), 2);
    // `paginar` takes a step, not a page number. A step past the last page changes nothing: with
    // two pages the index stays at 1.
    frm.paginar(1);
    EXPECT_EQ(frm.paginaAtual(), 1) << "no page past the last";
    frm.paginar(-1);
    EXPECT_EQ(frm.paginaAtual(), 0);
}

TEST_F(Quiosque, ATouchGroupListsItsProductsInTheCustomersLanguageWithinTheirHours)
{
    maisProdutos(3);
    // The switch is in lower case here and "S" in the next test; both have to turn the touch
    // groups on.
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("s"));
    definirConfig(QStringLiteral("CFG_TRABRESTHORAPROD"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_AATRABRESTHORAPROD"), QStringLiteral("S"));
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO) VALUES (1, 77, 'S', 'Lanches')");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) SELECT 1, 77, PRO_CODIGO FROM CADPRODUTO "
             "WHERE LOJ_CODIGO = 1 AND PRO_CODIGO BETWEEN 1001 AND 1003");
    // Product 1002 now points to 1001 as its main product. It stays in the touch group's rows but
    // must not get a tile of its own.
    executar("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 1001 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1002"); // a variant
    executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1001");
    // The time window counts only because the product is marked with PRO_RESTRICAOHORARIO and both
    // settings above are on.
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, PRH_RESTRICAOHORAFINAL) "
             "VALUES (1, 1001, 1, '11:00:00', '13:00:00')");
    // The translation is tied to the product by ITA_CHAVE, the product's code, and holds for
    // language 2 alone. Product 1001 gets none, so it has to fall back to its own name.
    executar("INSERT INTO CADTRADUCAOTABELA (LOJ_CODIGO, TAB_CODIGO, ITA_CHAVE, IDI_CODIGO, TTA_TRADUCAO) VALUES (1, 1, 1003, 2, 'Product 1003')");
    // With this flag on, the products' hours are compared with the opening time set in the loop,
    // which makes the result independent of the time of day at which the test runs.
    md->gb_GerouHoraAberVend = true;
    struct Caso
    {
        const char *aberto;
        int idioma;
        std::vector<QString> descricoes;
    };
    // At 12:00 product 1001 is inside its hours of 11:00 to 13:00 and shows its own name, while
    // 1003 shows its translation. At 14:00 product 1001 drops out, and its variant 1002 does not
    // step in for it, so 1003 is left alone, now under its own name because language 1 is chosen.
    for (const Caso &c : {Caso{"12:00:00", 2, {QStringLiteral("Produto 1001"), QStringLiteral("Product 1003")}},
                          Caso{"14:00:00", 1, {QStringLiteral("Produto 1003")}}}) {
        md->gt_HoraAberVend = QDateTime(md->dCAI_DATA, QTime::fromString(QLatin1String(c.aberto), QStringLiteral("hh:mm:ss")));
        // A new order for each case reads the products afresh under the opening time just set.
        KioskOrder pedido;
        pedido.idioma = c.idioma;
        std::vector<QString> descricoes;
        for (const ProdutoTile &t : pedido.Produtos(77))
            descricoes.push_back(t.PRO_DESCRICAO);
        EXPECT_EQ(descricoes, c.descricoes) << c.aberto << " (the variant comes through its main product)";
    }
    // The loop uses EXPECT, which does not leave the function on a failure, so this reset is
    // reached even when a case fails.
    md->gb_GerouHoraAberVend = false;
}

// A touch group's tile shows its name only when the group says so ("S"); an empty flag hides it.
// A group that stands for a special function is not offered while special functions are in use
// (the kiosk cannot run one); with them off it is an ordinary group.
TEST_F(Quiosque, ATouchGroupShowsItsNameOnlyWhenItsFlagSaysSo)
{
    maisProdutos(1);
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
    // The loop holds an ASSERT, which returns from the test at once when it fails. The destructor
    // switches special functions off again on that path too, where a plain line at the end would
    // be skipped.
    struct Repor
    {
        TMD &m;
        ~Repor() { m.bCFG_GRUPOVOFUNCESPECIFICA = false; }
    } repor{*md};
    struct Caso
    {
        const char *flag; // nullptr: NULL
        bool mostra;
        bool funcaoEspecifica = false; // the group marked for a special function
        bool funcoesEmUso = false;     // special functions in use on the store
        bool listado = true;
    };
    int codigo = 80;
    // The first three cases vary the flag alone: NULL and "N" hide the name, "S" shows it. The
    // last two mark the group for a special function. With special functions in use the group must
    // be missing from the list, so its `mostra` is not looked at; with them off it is listed and
    // its flag decides as usual.
    for (const Caso &c : {Caso{nullptr, false}, Caso{"N", false}, Caso{"S", true}, Caso{"S", true, true, true, false},
                          Caso{"S", true, true, false, true}}) {
        SCOPED_TRACE(std::string(c.flag ? c.flag : "NULL") + (c.funcaoEspecifica ? " special" : "") + (c.funcoesEmUso ? " in use" : ""));
        // Each case inserts a group of its own, 81 to 85, and the earlier ones stay in the table.
        // That is why the list is searched for this code instead of being compared as a whole.
        ++codigo;
        md->bCFG_GRUPOVOFUNCESPECIFICA = c.funcoesEmUso;
        executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_VDBALCAO, GRT_VDAUTOATEND, GRT_EXIBIRDESCR, "
                 "GRT_FUNCAOESPECIFICA) VALUES (1, :G, 'S', 'Grupo', 'S', 'S', :F, :E)",
                 {{"G", codigo}, {"F", c.flag ? SqlValue(QString::fromLatin1(c.flag)) : SqlValue()},
                  {"E", c.funcaoEspecifica ? QStringLiteral("S") : QStringLiteral("N")}});
        // The same product goes into each of the groups; a product may belong to several touch
        // groups at once.
        executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, :G, 1001)", {{"G", codigo}});
        KioskOrder pedido;
        // The groups are read by this call, after the insert and the switch of this case, and into
        // a new order, so nothing from the case before can be seen.
        ASSERT_TRUE(pedido.AbrirGrupos());
        bool achou = false;
        for (const Kiosk::Grupo &g : pedido.Grupos())
            if (g.GRP_CODIGO == codigo) {
                achou = true;
                EXPECT_EQ(g.exibirDescricao, c.mostra);
            }
        EXPECT_EQ(achou, c.listado);
    }
}

TEST_F(Quiosque, OrderLinesTheirTotalAndTheirRemoval)
{
    KioskOrder pedido;
    // The first launch opens the order, with no separate call for it. The same product launched
    // twice gives two lines and not one line with quantity 2, so each can be taken off by itself.
    ASSERT_TRUE(pedido.LancarItemVenda(1, 1));
    ASSERT_TRUE(pedido.LancarItemVenda(1, 1));
    ASSERT_TRUE(pedido.LancarItemVenda(2, 1));
    ASSERT_TRUE(pedido.Aberto());
    std::vector<Kiosk::LinhaPedido> linhas = pedido.Linhas();
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(pedido.Total(), Currency(17)); // 5.50 + 5.50 + 6.00
    EXPECT_EQ(linhas[2].subtotal, Currency(6));
    // The sale's number is taken while the order is open; it is the key under which the stored
    // rows are counted after each step.
    const int venda = mdBalcao->iVEN_CONTROLE;
    EXPECT_EQ(contar("VENDAITEM", QStringLiteral("VEN_CONTROLE = %1").arg(venda)), 3) << "each line is stored as it is launched";

    // The answer has to be queued before the call that asks, since `RemoverLinha` waits for it
    // inside the call. "Não" gives false and leaves the lines as they were.
    prompter->responder(false, QStringLiteral("Deseja retirar este item do pedido?"));
    EXPECT_FALSE(pedido.RemoverLinha(linhas[0].numero));
    EXPECT_EQ(pedido.Linhas().size(), 3u);

    prompter->responder(true);
    // A line is removed by its own number, not by its place in the list. The number read before
    // the refused removal still holds because that removal changed nothing. Of the 17.00 one line
    // of 5.50 goes, which leaves 11.50.
    ASSERT_TRUE(pedido.RemoverLinha(linhas[0].numero));
    EXPECT_EQ(pedido.Linhas().size(), 2u);
    EXPECT_EQ(pedido.Total(), Currency::fromString(QStringLiteral("11.50")));
    // The counter keeps a gross total of its own, which is what the payment works from. A removal
    // has to bring it down together with the kiosk's total and delete the stored row, or the
    // customer would pay for an item that is no longer listed.
    EXPECT_EQ(mdBalcao->vTotBruto, pedido.Total());
    EXPECT_EQ(contar("VENDAITEM", QStringLiteral("VEN_CONTROLE = %1").arg(venda)), 2);

    // A false second argument removes the line without asking. The list is read again for each
    // call, because the first line after a removal is a different one.
    ASSERT_TRUE(pedido.RemoverLinha(pedido.Linhas()[0].numero, false));
    ASSERT_TRUE(pedido.RemoverLinha(pedido.Linhas()[0].numero, false));
    EXPECT_TRUE(pedido.Linhas().empty());
    EXPECT_EQ(pedido.Total(), Currency());
    EXPECT_FALSE(pedido.RemoverLinha(1, false)) << "nothing to remove in an empty order";
}

// Each item keeps its kiosk description in the customer's language (the order list shows it):
// the product's translation, else its name; in the first language its name.
TEST_F(Quiosque, TheItemsKeepTheirDescriptionInTheCustomersLanguage)
{
    // The blanks around the text must not reach the order list: the expected description is the
    // trimmed one.
    executar("INSERT INTO CADTRADUCAOTABELA (LOJ_CODIGO, TAB_CODIGO, ITA_CHAVE, IDI_CODIGO, TTA_TRADUCAO) VALUES (1, 1, 1, 2, ' Cheese bread ')");
    const QString nome1 = ler("SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1").asString().trimmed();
    const QString nome2 = ler("SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2").asString().trimmed();
    // The three cases are a product with a translation, one without in the same language, and the
    // translated product in the first language, where its own name is used.
    const struct
    {
        int idioma, produto;
        QString esperada;
    } casos[] = {{2, 1, QStringLiteral("Cheese bread")}, {2, 2, nome2}, {1, 1, nome1}};
    KioskOrder pedido;
    for (const auto &c : casos) {
        // The trace number joins language and product: 21 is language 2, product 1.
        SCOPED_TRACE(c.idioma * 10 + c.produto);
        // The language is changed within one open order and counts from the next launch on. The
        // line to check is the last one, the one just launched.
        pedido.idioma = c.idioma;
        ASSERT_TRUE(pedido.LancarItemVenda(c.produto, 1)) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(pedido.Linhas().back().descricao, c.esperada) << "the order list shows it";
    }
}

// The kiosk checks the automatic combos after each launch and each removal and shows the order
// less their discounts; its gross total stays whole, since the payment takes them off itself.
TEST_F(Quiosque, TheCombosOfTheOrderAreCheckedAndTheirDiscountShown)
{
    // Bread and coffee: 1,00 and 0,50 off.
    executar("INSERT INTO COMBOAUTOMATICO (LOJ_CODIGO, CBA_CODIGO, CBA_NOME, CBA_ATIVO) VALUES (1, 10, 'Combo', 'S')");
    // The combo has one row for each product it needs, with that product's own discount and,
    // repeated in both rows, the combo's total: 1.00 for product 1 and 0.50 for product 2 make
    // 1.50.
    executar("INSERT INTO COMBOAUTOMATICOAUX (LOJ_CODIGO, CBA_CODIGO, PRO_CODIGO, CBA_SEQUENCIA, CBA_QTDE, CBA_VLRDESCTO, "
             "CBA_VLRDESCTOTOTAL) VALUES (1, 10, 1, 1, 1, 1, 1.5)");
    executar("INSERT INTO COMBOAUTOMATICOAUX (LOJ_CODIGO, CBA_CODIGO, PRO_CODIGO, CBA_SEQUENCIA, CBA_QTDE, CBA_VLRDESCTO, "
             "CBA_VLRDESCTOTOTAL) VALUES (1, 10, 2, 1, 1, 0.5, 1.5)");
    KioskOrder pedido;
    ASSERT_TRUE(pedido.LancarItemVenda(1, 1));
    ASSERT_TRUE(pedido.LancarItemVenda(2, 1));
    const int venda = mdBalcao->iVEN_CONTROLE;
    // The second launch completes the combo, and one row is stored for each of the two lines that
    // take part.
    EXPECT_EQ(contar("VENDAITEMCOMBO", QStringLiteral("VEN_CONTROLE = %1").arg(venda)), 2) << "stored with the lines";
    EXPECT_EQ(pedido.Total(), Currency::fromString(QStringLiteral("11.50")));
    // 5.50 + 6.00 = 11.50 before the combo and 11.50 - 1.50 = 10.00 after it. The counter's gross
    // total has to stay at 11.50; lowered here as well, the discount would be taken off twice at
    // the payment.
    EXPECT_EQ(pedido.TotalComCombos(), Currency(10));
    EXPECT_EQ(mdBalcao->vTotBruto, pedido.Total());

    // The second line is the coffee. Without it the combo is no longer complete, so the discount
    // on the bread has to go too: both combo rows disappear and the order is back at the full
    // 5.50.
    ASSERT_TRUE(pedido.RemoverLinha(pedido.Linhas()[1].numero, false));
    EXPECT_EQ(contar("VENDAITEMCOMBO", QStringLiteral("VEN_CONTROLE = %1").arg(venda)), 0);
    EXPECT_EQ(pedido.TotalComCombos(), Currency::fromString(QStringLiteral("5.50")));
}

TEST_F(Quiosque, CancellingTheOrderAsksAndLeavesNoSaleBehind)
{
    KioskOrder pedido;
    ASSERT_TRUE(pedido.LancarItemVenda(2, 1));
    const int venda = mdBalcao->iVEN_CONTROLE;
    // The carriage return at the start belongs to the question's text and has to be in the
    // expected text as well.
    prompter->responder(false, QStringLiteral("\rDeseja cancelar o seu pedido?"));
    // The argument of `Cancelar` says whether to skip the question: false asks the customer, true
    // cancels at once, as the time-out and the clean-up in other tests need it. A "Não" keeps the
    // order open.
    EXPECT_FALSE(pedido.Cancelar(false));
    EXPECT_TRUE(pedido.Aberto());

    prompter->responder(true);
    ASSERT_TRUE(pedido.Cancelar(false));
    EXPECT_FALSE(pedido.Aberto());
    // A cancelled order is deleted, not kept with a cancelled status. Only when the deletion fails
    // does the sale stay behind, as a later test shows.
    EXPECT_EQ(contar("VENDA", QStringLiteral("VEN_CONTROLE = %1").arg(venda)), 0);
    EXPECT_EQ(contar("VENDAITEM", QStringLiteral("VEN_CONTROLE = %1").arg(venda)), 0);
    EXPECT_EQ(pedido.Total(), Currency());
}

TEST_F(Quiosque, APreSaleTerminalStoresTheOrderAsAPreSale)
{
    // The mode is set before the order is made, and `PreVenda()` reports it before any item has
    // been launched.
    md->sPDV_BALTERMAUTOATENDIMENTO = QStringLiteral("P");
    KioskOrder pedido;
    ASSERT_TRUE(pedido.PreVenda());
    ASSERT_TRUE(pedido.LancarItemVenda(1, 1));
    ASSERT_TRUE(pedido.LancarItemVenda(2, 1));
    EXPECT_EQ(pedido.Total(), Currency::fromString(QStringLiteral("11.50")));
    // Both numbers are read while the order is open: the control number finds the stored rows, and
    // the order number is the one the closing has to give back to the customer unchanged.
    const int prv = mdBalcao->iPRV_CONTROLE;
    const int numero = pedido.NumeroPedido();
    EXPECT_GT(numero, 0);

    // No payment is taken here, so the closing is called with `trNone`.
    const KioskOrder::Fechamento f = pedido.Finalizar(Untmd::trNone);

    ASSERT_TRUE(f.ok) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(f.numero, numero);
    // A pre-sale ends with the same final text as a card sale, 76. The cash order, which the
    // customer still has to pay at the cashier, ends with 80.
    EXPECT_EQ(f.textoFinal, 76);
    EXPECT_EQ(ler(QStringLiteral("SELECT PRV_SITUACAO FROM PREVENDA WHERE LOJ_CODIGO = 1 AND PRV_CONTROLE = :P"), {{"P", prv}}).asString(),
              QStringLiteral("A"));
    EXPECT_EQ(contar("PREVENDAITEM", QStringLiteral("PRV_CONTROLE = %1").arg(prv)), 2);
    // Counted without a condition, so a sale under any number in this store would show, not just
    // one tied to this order.
    EXPECT_EQ(contar("VENDA"), 0) << "a pre-sale terminal writes no sale";
    EXPECT_FALSE(pedido.Aberto());
}

TEST_F(Quiosque, ACardPaymentClosesTheSaleAtTheKiosk)
{
    cartaoAprova();
    KioskOrder pedido;
    // The language is set on the order and has to travel with the card request, where it is
    // checked below.
    pedido.idioma = 2; // an English-speaking customer
    ASSERT_TRUE(pedido.LancarItemVenda(1, 1));
    ASSERT_TRUE(pedido.LancarItemVenda(2, 1));
    const int venda = mdBalcao->iVEN_CONTROLE;
    // The choice is made on the open order, before the closing, and must end up as "S" in the
    // stored VENDABALCAO row.
    pedido.DefinirViagem(true);

    const KioskOrder::Fechamento f = pedido.Finalizar(Untmd::trCartaoCredito);

    ASSERT_TRUE(f.ok) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(f.textoFinal, 76);
    // The size is asserted before the entries are read. The amount below is the whole order, 5.50
    // + 6.00.
    ASSERT_EQ(pedidosCartao.size(), 1u) << "one card transaction, never two";
    EXPECT_EQ(pedidosCartao[0].Valor, Currency::fromString(QStringLiteral("11.50")));
    EXPECT_EQ(pedidosCartao[0].Tipo, Untmd::trCartaoCredito);
    EXPECT_TRUE(pedidosCartao[0].AutoAtendimento);
    EXPECT_EQ(pedidosCartao[0].Idioma, 2) << "the card client's dialog in the customer's language";
    // The request has to be marked as coming from the kiosk, since that mark is what selects the
    // card client's touch dialog.
    EXPECT_EQ(ModoTelaCartao(pedidosCartao[0]), QStringLiteral("TS"));
    const SqlParams v{{"V", venda}};
    // The status goes from "A" for an open sale to "F" once it is closed; after a refused card it
    // is still "A".
    EXPECT_EQ(ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V"), v).asString(),
              QStringLiteral("F"));
    // The sum covers payment method 2 only, so money booked under another method would make it
    // fall short of 11.50.
    EXPECT_EQ(ler(QStringLiteral("SELECT SUM(VFI_VALOR) FROM VENDAFINAL WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V AND FIN_CODIGO = 2"), v)
                  .asCurrency(),
              Currency::fromString(QStringLiteral("11.50")));
    EXPECT_EQ(ler(QStringLiteral("SELECT VBA_VIAGEM FROM VENDABALCAO WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V"), v).asString(),
              QStringLiteral("S"));
    EXPECT_FALSE(pedido.Aberto()) << "the kiosk is ready for the next customer";
}

// The kiosk shows no payment screen: the store's default method and the automatic rounding
// donation, which belong to that screen coming up, are not there; the card pays the whole order.
TEST_F(Quiosque, TheKioskTakesNeitherTheDefaultMethodNorTheAutomaticRounding)
{
    cartaoAprova();
    // The store's default method is 1 while the kiosk's card method is 2. If the closing took the
    // default, a payment under method 1 would appear in VENDAFINAL.
    definirConfig(QStringLiteral("CFG_FINAPADRAO"), QStringLiteral("1"));
    definirConfig(QStringLiteral("CFG_PROGDOACAO"), QStringLiteral("1"));
    definirConfig(QStringLiteral("CFG_PROGDOACAOAUTOMATICO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_PROGDOACAOMSGCONFIRM"), QStringLiteral("Arredondar <vlr_total> para <vlr_total_com_doacao>?"));
    KioskOrder pedido;
    ASSERT_TRUE(pedido.LancarItemVenda(1, 1));
    ASSERT_TRUE(pedido.LancarItemVenda(2, 1));
    const int venda = mdBalcao->iVEN_CONTROLE;

    const KioskOrder::Fechamento f = pedido.Finalizar(Untmd::trCartaoCredito);

    ASSERT_TRUE(f.ok) << prompter->textos().join('|').toStdString();
    // With the rounding donation active its question would have been put to the customer and
    // recorded here, so the list has to be empty.
    EXPECT_TRUE(prompter->perguntas.empty()) << prompter->perguntas.join('|').toStdString();
    ASSERT_EQ(pedidosCartao.size(), 1u);
    EXPECT_EQ(pedidosCartao[0].Valor, Currency::fromString(QStringLiteral("11.50"))) << "no rounding donation on top";
    const SqlParams v{{"V", venda}};
    // LIST joins the sale's payment rows into one text. "2:11.50" therefore shows the method, the
    // amount and that there is a single row; a second payment would add another pair.
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(FIN_CODIGO || ':' || CAST(VFI_VALOR AS NUMERIC(9,2))) FROM VENDAFINAL "
                                 "WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V"),
                  v)
                  .asString(),
              QStringLiteral("2:11.50"));
    // COALESCE turns NULL into 0, so a donation that was not stored and one stored as zero both
    // pass.
    EXPECT_EQ(ler(QStringLiteral("SELECT COALESCE(VEN_VLRDOACAO, 0) FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V"), v).asCurrency(),
              Currency());
}

TEST_F(Quiosque, ARefusedCardLeavesTheOrderOpenForAnotherTry)
{
    cartaoAprova();
    // This replaces the approving hook only after `cartaoAprova` has run, so the rest of the card
    // set-up stays and the refusal is the one difference from a successful payment.
    GanchosFechamento::instancia().TransacaoCartao = [this](const PedidoCartao &p, RespostaCartao &) {
        pedidosCartao.push_back(p);
        return false;
    };
    KioskOrder pedido;
    ASSERT_TRUE(pedido.LancarItemVenda(2, 1));
    prompter->permitirMensagem(QStringLiteral("Transação não efetuada."));
    const KioskOrder::Fechamento f = pedido.Finalizar(Untmd::trCartaoDebito);
    EXPECT_FALSE(f.ok);
    // A refusal must leave the whole state as it was before the closing: the order open, its line
    // in place and the stored sale still at "A", so the customer can pay again without ordering
    // anew.
    EXPECT_TRUE(pedido.Aberto());
    EXPECT_EQ(pedido.Linhas().size(), 1u);
    EXPECT_EQ(ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V"), {{"V", mdBalcao->iVEN_CONTROLE}})
                  .asString(),
              QStringLiteral("A"));
}

TEST_F(Quiosque, ACashOrderBecomesAPreSaleForTheCashierAndTheKiosksSaleGoes)
{
    KioskOrder pedido;
    ASSERT_TRUE(pedido.LancarItemVenda(1, 1));
    ASSERT_TRUE(pedido.LancarItemVenda(2, 1));
    const int venda = mdBalcao->iVEN_CONTROLE;

    // The setting that allows cash has not been given yet. The closing must refuse before it
    // changes anything, because the same order is closed for real further down.
    prompter->esperarMensagem(QStringLiteral("Essa loja não trabalha com pagamento em dinheiro no Auto Atendimento, apenas cartão."));
    EXPECT_FALSE(pedido.Finalizar(Untmd::trDinheiro).ok);
    EXPECT_TRUE(pedido.Aberto());

    definirConfig(QStringLiteral("CFG_AUTOATENPERMPAGADINH"), QStringLiteral("S"));
    // The order's promotional coupon goes with the pre-sale.
    executar(QStringLiteral("INSERT INTO CADPROMOCAOCUPOM (LOJ_CODIGO, CUP_CONTROLE, PRM_CONTROLE, CUP_CODIGO) VALUES (1, 71, 1, 'CUPOM71')"));
    // The coupon is stored under the kiosk's sale, which the closing deletes. The coupon and the
    // name of the supervisor must have been copied to the pre-sale by then.
    ASSERT_EQ(MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO VENDACUPOMPROMOCIONAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CUP_CONTROLE, "
                                                     "VCP_USUGERENTE) VALUES (1, :D, :V, 71, 'SUPERVISORA')"),
                                      0, TMDDatabase::ibtPrincipal, {{"D", md->dCAI_DATA}, {"V", venda}}),
              TMDDatabase::rsOk);
    // The kitchen gets a cash order at the kiosk (unless pre-sales go to it as they are stored).
    int tickets = 0;
    QList<int> preVendasProducao;
    TmdBalcao::Ganchos &g = TmdBalcao::ganchos();
    // The hooks are shared by the program, so the previous ones are put back when the test ends,
    // also when an ASSERT leaves it early. This object is declared after `tickets` and
    // `preVendasProducao` and so is destroyed before them: the new hooks, which refer to those
    // locals, are gone before the locals are.
    struct Restaurar
    {
        // The decayed type makes the member a copy of the old function. A reference could follow
        // the hook to its replacement, and there would be nothing left to restore.
        std::decay_t<decltype(g.ImprimirDepto.funcao())> depto;
        std::decay_t<decltype(g.ProducaoPreVenda.funcao())> preVenda;
        ~Restaurar()
        {
            TmdBalcao::ganchos().ImprimirDepto = depto;
            TmdBalcao::ganchos().ProducaoPreVenda = preVenda;
        }
    } restaurar{g.ImprimirDepto.funcao(), g.ProducaoPreVenda.funcao()};
    g.ImprimirDepto = [&tickets] { ++tickets; };
    g.ProducaoPreVenda = [&preVendasProducao](int PRV_CONTROLE) { preVendasProducao << PRV_CONTROLE; };
    const KioskOrder::Fechamento f = pedido.Finalizar(Untmd::trDinheiro);
    ASSERT_TRUE(f.ok) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(f.textoFinal, 80);
    // The two hooks are two ways to the kitchen. Without the pre-sale setting the cash order
    // prints one ticket through the first, and the second must stay silent, or the kitchen would
    // prepare the order twice.
    EXPECT_EQ(tickets, 1);
    EXPECT_TRUE(preVendasProducao.isEmpty());
    // The order now lives in the pre-sale alone. Had the kiosk's sale stayed, the same goods would
    // be in the system twice.
    EXPECT_EQ(contar("VENDA", QStringLiteral("VEN_CONTROLE = %1").arg(venda)), 0);
    // The pre-sale got its number during the closing, so the highest number in the store is taken
    // as the one just written.
    const int prv = int(ler(QStringLiteral("SELECT MAX(PRV_CONTROLE) FROM PREVENDA WHERE LOJ_CODIGO = 1")).asInteger());
    EXPECT_EQ(contar("PREVENDAAUX", QStringLiteral("PRV_CONTROLE = %1").arg(prv)), 1);
    EXPECT_EQ(contar("PREVENDAITEM", QStringLiteral("PRV_CONTROLE = %1").arg(prv)), 2);
    // The sum of quantity times price, 1 x 5.50 + 1 x 6.00, shows that the prices went over with
    // the items.
    EXPECT_EQ(ler(QStringLiteral("SELECT SUM(PVI_QTDE * PVI_VALOR) FROM PREVENDAITEM WHERE LOJ_CODIGO = 1 AND PRV_CONTROLE = :P"), {{"P", prv}})
                  .asCurrency(),
              Currency::fromString(QStringLiteral("11.50")));

    EXPECT_EQ(ler(QStringLiteral("SELECT CUP_CODIGO FROM PREVENDAPROMOCAOCUPOM WHERE LOJ_CODIGO = 1 AND PRV_CONTROLE = :P"), {{"P", prv}})
                  .asString()
                  .trimmed(),
              QStringLiteral("CUPOM71"));
    // With the supervisor who let it into the order.
    EXPECT_EQ(ler(QStringLiteral("SELECT VCP_USUGERENTE FROM PREVENDAPROMOCAOCUPOM WHERE LOJ_CODIGO = 1 AND PRV_CONTROLE = :P"), {{"P", prv}})
                  .asString()
                  .trimmed(),
              QStringLiteral("SUPERVISORA"));

    // The next cash order claims the next number; this store sends pre-sales to the kitchen as
    // they are stored.
    definirConfig(QStringLiteral("CFG_BALPREVENDAIMPTRP"), QStringLiteral("P"));
    // The same `KioskOrder` is used again: after a closing the next launch has to open a new
    // order.
    ASSERT_TRUE(pedido.LancarItemVenda(2, 1));
    ASSERT_TRUE(pedido.Finalizar(Untmd::trDinheiro).ok);
    EXPECT_EQ(int(ler(QStringLiteral("SELECT MAX(PRV_CONTROLE) FROM PREVENDA WHERE LOJ_CODIGO = 1")).asInteger()), prv + 1);
    // The ticket count stays at 1 because this order went to the kitchen through the other hook,
    // with its own pre-sale number. An order takes one of the two ways, not both.
    EXPECT_EQ(tickets, 1);
    EXPECT_EQ(preVendasProducao, QList<int>{prv + 1});
}

TEST_F(Quiosque, TheCustomerIsToldWhyNothingWasLaunchedOrClosed)
{
    KioskOrder pedido;
    // An accompaniment is not sold by itself.
    executar("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    prompter->esperarMensagem(QStringLiteral("Este produto não pode ser vendido sozinho."));
    // The refusal comes before an order is opened, so a first item that fails leaves no empty sale
    // behind.
    EXPECT_FALSE(pedido.LancarItemVenda(2, 1));
    EXPECT_FALSE(pedido.Aberto());
    // A product that is not there.
    prompter->esperarMensagemContendo(QStringLiteral("Produto"));
    EXPECT_FALSE(pedido.LancarItemVenda(999, 1));
    // A quantity from the store's confirmation limit up is confirmed; "Não" launches nothing.
    definirConfig(QStringLiteral("CFG_CONFQTDE"), QStringLiteral("1"));
    // The limit itself is included: with a limit of 1, a quantity of 1 is already asked about. The
    // expected question comes from the same `Kiosk::Texto` that supplies the kiosk's texts.
    prompter->responder(false, Kiosk::Texto(1, 19));
    EXPECT_FALSE(pedido.LancarItemVenda(1, 1));
    EXPECT_FALSE(pedido.Aberto());
    prompter->responder(true, Kiosk::Texto(1, 19));
    EXPECT_TRUE(pedido.LancarItemVenda(1, 1));
    EXPECT_EQ(pedido.Linhas().size(), 1u);
    definirConfig(QStringLiteral("CFG_CONFQTDE"), QStringLiteral("5"));
    EXPECT_TRUE(pedido.LancarItemVenda(1, 1)) << "below the limit nothing is asked";
    // The limit unset or 0 turns the question off, as the back office says of the setting.
    for (const char *limite : {"", "0"}) {
        // Read as a plain limit, 0 would put the question to the customer at each launch, because
        // any quantity reaches it. No answer is queued here, as none may be needed.
        definirConfig(QStringLiteral("CFG_CONFQTDE"), QString::fromLatin1(limite));
        EXPECT_TRUE(pedido.LancarItemVenda(1, 1)) << limite;
    }
    // An answer still waiting in the queue would mean that a question expected above was not
    // asked.
    EXPECT_TRUE(prompter->semRespostasPendentes());
    ASSERT_TRUE(pedido.Cancelar(true));
    // An empty order has nothing to close.
    EXPECT_FALSE(pedido.Finalizar(Untmd::trCartaoCredito).ok);
    // The empty order review.
    TfrmAutoAtendimentoNovo frm;
    frm.tocarInicio();
    prompter->esperarMensagem(QStringLiteral("Seu pedido está vazio."));
    // With nothing ordered the review does not open: the customer is told so and stays on the
    // groups.
    frm.confirmarPedido();
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Grupos);
    EXPECT_EQ(prompter->mensagens.back().titulo, QStringLiteral("AUTO ATENDIMENTO"));
}

// A product the fiscal module refuses: the kiosk's text, then the check that failed.
TEST_F(Quiosque, ARefusedProductSaysWhichTaxCheckFailed)
{
    md->bCFG_TRIBUTOSCF = true; // the coupon shows the approximate taxes
    struct Caso
    {
        const char *nome, *sql, *motivo;
    };
    // The first case takes away the approximate tax rates and keeps the ICMS rate; the second
    // keeps the tax rates and sets ICMS to 0. So each case fails one check alone, and the message
    // has to name that one.
    const Caso casos[] = {
        {"no approximate tax rates",
         "UPDATE RCADPRODUTO SET PRO_ALIQTRIBUTOSFED = NULL, PRO_ALIQTRIBUTOEST = NULL, PRO_ALIQTRIBUTOSMUN = NULL "
         "WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2",
         "Alíquota de Tributos do produto não cadastrada. (Lei 12.741/2012). Produto [2]"},
        {"no ICMS rate", "UPDATE RCADPRODUTO SET PRO_ALIQUOTA = 0 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2",
         "Alíquota de ICMS do produto [2] não está cadastrada."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // All four rates are made good before each case spoils its own. Otherwise the second case
        // would still carry the NULLs of the first and stop at the earlier reason.
        executar("UPDATE RCADPRODUTO SET PRO_ALIQUOTA = 18, PRO_ALIQTRIBUTOSFED = 4.2, PRO_ALIQTRIBUTOEST = 18, "
                 "PRO_ALIQTRIBUTOSMUN = 0 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
        executar(c.sql);
        KioskOrder pedido;
        // The message has two parts, the kiosk's fixed sentence and, after a line break, the
        // reason given by the check, with the product's code in it.
        prompter->esperarMensagem(QStringLiteral("Este produto está sem alíquota cadastrada e não pode ser vendido.\n")
                                  + QString::fromUtf8(c.motivo));
        EXPECT_FALSE(pedido.LancarItemVenda(2, 1));
        EXPECT_TRUE(pedido.Linhas().empty());
    }
}

TEST_F(Quiosque, TextsComeFromTheStoresTranslationsInTheChosenLanguage)
{
    executar("INSERT INTO CADTRADUCAOREFERENCIA (TRR_CODIGO, TRR_DESCRICAO, TRR_ATIVO) VALUES (24, 'Mais alguma coisa', 'S')");
    executar("INSERT INTO CADTRADUCAO (LOJ_CODIGO, IDI_CODIGO, TRR_CODIGO, TRA_TRADUCAO) VALUES (1, 2, 24, ' Anything else? ')");
    // A translation needs an active reference and a row for the language. It comes back trimmed;
    // language 3 has no row, so `TraduzirSistema` returns an empty text and `Kiosk::Texto` puts
    // its own in the place.
    EXPECT_EQ(Untfuncoes::TraduzirSistema(2, 24), QStringLiteral("Anything else?"));
    EXPECT_EQ(Untfuncoes::TraduzirSistema(3, 24), QString());
    EXPECT_EQ(Kiosk::Texto(2, 24), QStringLiteral("Anything else?"));
    EXPECT_EQ(Kiosk::Texto(3, 24), QStringLiteral("Deseja mais alguma coisa?")) << "the kiosk's own text when none";
    executar("UPDATE CADTRADUCAOREFERENCIA SET TRR_ATIVO = 'N' WHERE TRR_CODIGO = 24");
    EXPECT_EQ(Untfuncoes::TraduzirSistema(2, 24), QString()) << "an inactive reference is not used";
}

TEST_F(Quiosque, TheIdleTimeOutOnTheEatInScreenCancelsTheOrder)
{
    definirConfig(QStringLiteral("CFG_AUTOATVIAGEM"), QStringLiteral("S"));
    TfrmAutoAtendimentoNovo frm;
    frm.show();
    frm.tocarInicio();
    ASSERT_TRUE(frm.pedido().LancarItemVenda(1, 1));
    const int venda = mdBalcao->iVEN_CONTROLE;
    // With the eat-in setting on, going to the payment stops at this screen first. It has to keep
    // the time-out running like the other screens, or an abandoned order would block the kiosk
    // here.
    frm.irParaPagamento();
    ASSERT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Viagem) << "the eat-here or take-away screen of the kiosk";
    frm.definirTempoOcioso(200);
    // The time-out is set to 200 ms and the wait gives up after 5 seconds, which leaves ample room
    // on a slow machine.
    ASSERT_TRUE(esperarQue([&] { return frm.telaAtual() == TfrmAutoAtendimentoNovo::Inicio; }))
        << "the time-out takes the kiosk back to its start";
    EXPECT_FALSE(frm.pedido().Aberto());
    // The time-out does the full cancellation: the stored sale goes as well, and the language
    // returns to 1 for the next customer.
    EXPECT_EQ(contar("VENDA", QStringLiteral("VEN_CONTROLE = %1").arg(venda)), 0);
    EXPECT_EQ(frm.idioma(), 1);
    EXPECT_TRUE(prompter->perguntas.isEmpty()) << "the time-out asks nothing";
    frm.definirTempoOcioso(0);
}

// Eat here or take away is the kiosk's own screen, in the customer's language: "LOCAL" and "VIAGEM"
// go into the sale and on to the payment; "CANCELAR" is the payment screen's.
TEST_F(Quiosque, TheEatInScreenSpeaksTheCustomersLanguageAndGoesOnToThePayment)
{
    for (const char *sql : {"INSERT INTO CADTRADUCAOREFERENCIA (TRR_CODIGO, TRR_DESCRICAO, TRR_ATIVO) VALUES (48, 'Local', 'S')",
                            "INSERT INTO CADTRADUCAOREFERENCIA (TRR_CODIGO, TRR_DESCRICAO, TRR_ATIVO) VALUES (49, 'Viagem', 'S')",
                            "INSERT INTO CADTRADUCAO (LOJ_CODIGO, IDI_CODIGO, TRR_CODIGO, TRA_TRADUCAO) VALUES (1, 2, 48, 'EAT HERE')",
                            "INSERT INTO CADTRADUCAO (LOJ_CODIGO, IDI_CODIGO, TRR_CODIGO, TRA_TRADUCAO) VALUES (1, 2, 49, 'TAKE AWAY')"})
        executar(QString::fromLatin1(sql));
    definirConfig(QStringLiteral("CFG_AUTOATVIAGEM"), QStringLiteral("S"));
    TfrmAutoAtendimentoNovo frm;
    // The argument is the language the customer picked on the start screen; the button texts
    // checked below must follow it.
    frm.tocarInicio(2);
    ASSERT_TRUE(frm.pedido().LancarItemVenda(1, 1));
    frm.irParaPagamento();
    ASSERT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Viagem);
    auto *local = frm.findChild<QPushButton *>(QStringLiteral("btnLocal"));
    auto *levar = frm.findChild<QPushButton *>(QStringLiteral("btnViagem"));
    auto *cancelar = frm.findChild<QPushButton *>(QStringLiteral("btnCancelarViagem"));
    // The buttons are looked up by object name and may come back null, so this stops the test
    // before they are used.
    ASSERT_TRUE(local && levar && cancelar);
    EXPECT_EQ(local->text(), QStringLiteral("EAT HERE"));
    EXPECT_EQ(levar->text(), QStringLiteral("TAKE AWAY"));
    prompter->responder(false);
    cancelar->click();
    // Cancelling asks first. "Não" stays on the screen, while "Sim" leaves it for the review and
    // keeps the order, which the loop below takes to the payment again.
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Viagem) << "\"Não\" stays";
    prompter->responder(true);
    cancelar->click();
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Pedido) << "back to the order review, as the payment's CANCELAR";
    // Both buttons go through the same path and differ in the stored value only: "S" for taking
    // away, "N" for eating here. The second round also shows that the earlier choice is
    // overwritten.
    for (const auto &[botao, gravado] : {std::pair{levar, "S"}, std::pair{local, "N"}}) {
        frm.irParaPagamento();
        ASSERT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Viagem);
        botao->click();
        EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Pagamento);
        EXPECT_EQ(mdBalcao->sVBA_VIAGEM, QString::fromLatin1(gravado));
        // The choice has to be in the counter's field and in the dataset of the sale as well; the
        // dataset is what is written to the database.
        EXPECT_EQ(md->cdsVendaBalcao.FieldByName(QStringLiteral("VBA_VIAGEM")).asString(), QString::fromLatin1(gravado));
        // This returns from the payment to the review, where the next round starts. The eat-in
        // screen then has to come up again although a choice was already made.
        frm.confirmarPedido();
    }
    prompter->verificarPendentes();
}

// The identification shows the sale's document, which the first digit replaces. With the
// promotional coupons running and no coupon in the sale it shows its two options: the document on
// the fiscal document, and as the fan-club identification (VEN_FIDID).
TEST_F(Quiosque, TheIdentificationShowsTheSalesDocumentAndItsTwoOptions)
{
    // With this setting on, going to the payment stops at the identification screen first.
    definirConfig(QStringLiteral("CFG_AUTOATIDENTCLIENTEAUTO"), QStringLiteral("S"));
    TfrmAutoAtendimentoNovo frm;
    frm.tocarInicio();
    ASSERT_TRUE(frm.pedido().LancarItemVenda(1, 1));
    const tDadosDocIdentificacao cpf{1, 1, QStringLiteral("CPF"), QStringLiteral("###.###.###-##;1;_")};
    ASSERT_TRUE(frm.pedido().ConfirmarDocumento(cpf, QStringLiteral("123.456.789-09")));
    frm.irParaPagamento();
    ASSERT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Cliente);
    EXPECT_EQ(frm.documentoTela(), QStringLiteral("123.456.789-09")) << "the sale's document is shown";
    EXPECT_FALSE(frm.opcoesVisiveis()) << "no coupon programme: no options";
    // The document already there counts as a suggestion: one digit clears it, and the places not
    // typed yet are shown with the mask's "_".
    frm.digitoDocumento(QLatin1Char('5'));
    EXPECT_EQ(frm.documentoTela(), QStringLiteral("5__.___.___-__")) << "the first digit replaces it";

    executar("UPDATE OR INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES (1, 1, 'Cupons', 'S') "
             "MATCHING (LOJ_CODIGO, FID_CODIGO)");
    // The programme is held in memory by the store module, so the new row has no effect until it
    // is loaded again.
    ASSERT_TRUE(MDStore->CarregarProgramaFidelidade());
    struct Caso
    {
        const char *nome;
        bool fiscal, fidelidade;
        const char *documento, *fidid; // what the sale keeps
    };
    // The eleven typed digits are the same in each case; the two options decide where they go. The
    // fiscal document is stored with its mask, the fan-club identification as bare digits, and an
    // unchecked option leaves its field empty.
    const Caso casos[] = {
        {"both", true, true, "123.456.789-09", "12345678909"},
        {"fan club only", false, true, "", "12345678909"},
        {"fiscal document only", true, false, "123.456.789-09", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both values are cleared so that a field filled in the case before cannot pass for a
        // result of this one.
        frm.pedido().DefinirDocumento(0, {});
        frm.pedido().DefinirFidelidade({});
        // Going back to the review and into the payment again opens the screen anew. The options
        // unchecked in the case before must then both be checked again.
        frm.confirmarPedido();
        frm.irParaPagamento();
        ASSERT_TRUE(frm.opcoesVisiveis());
        EXPECT_TRUE(frm.opcaoDocumentoFiscal()->isChecked() && frm.opcaoFidelidade()->isChecked()) << "both start checked";
        frm.opcaoDocumentoFiscal()->setChecked(c.fiscal);
        frm.opcaoFidelidade()->setChecked(c.fidelidade);
        for (QChar d : QStringLiteral("12345678909"))
            frm.digitoDocumento(d);
        frm.confirmarDocumento(false);
        EXPECT_EQ(md->cdsVenda.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString().trimmed(), QString::fromLatin1(c.documento));
        EXPECT_EQ(md->cdsVenda.FieldByName(QStringLiteral("VEN_FIDID")).asString().trimmed(), QString::fromLatin1(c.fidid));
    }
}

// Leaving the kiosk: an open order keeps it (the homologation set-up's own text), and in that
// set-up no user signs in to leave it.
TEST_F(Quiosque, LeavingTheKioskInTheHomologationSetUpRefusesAnOpenOrderAndAsksNoLogin)
{
    // Texts 13 and 14 are both given, with different wording, so the message shows which of the
    // two the kiosk took: in this set-up it must be 13, the one with "(H)".
    for (const char *sql : {"INSERT INTO CADTRADUCAOREFERENCIA (TRR_CODIGO, TRR_DESCRICAO, TRR_ATIVO) VALUES (13, 'Sair', 'S')",
                            "INSERT INTO CADTRADUCAOREFERENCIA (TRR_CODIGO, TRR_DESCRICAO, TRR_ATIVO) VALUES (14, 'Sair', 'S')",
                            "INSERT INTO CADTRADUCAO (LOJ_CODIGO, IDI_CODIGO, TRR_CODIGO, TRA_TRADUCAO) VALUES (1, 1, 13, 'Pedido aberto (H)')",
                            "INSERT INTO CADTRADUCAO (LOJ_CODIGO, IDI_CODIGO, TRR_CODIGO, TRA_TRADUCAO) VALUES (1, 1, 14, 'Pedido aberto')"})
        executar(QString::fromLatin1(sql));
    TfrmAutoAtendimentoNovo frm;
    ASSERT_TRUE(frm.pedido().LancarItemVenda(1, 1));
    MDConfigFiscal->gb_SISTHMLG = true;
    prompter->esperarMensagem(QStringLiteral("Pedido aberto (H)"));
    // `close()` returns false when the form refuses to be closed, so its result tells whether the
    // customer's order kept the kiosk open.
    EXPECT_FALSE(frm.close());
    ASSERT_TRUE(frm.pedido().Cancelar(true));
    EXPECT_TRUE(frm.close()) << "left without a login";
    MDConfigFiscal->gb_SISTHMLG = false;
}

// Outside the homologation set-up a user logs in on the touch login to leave the kiosk (any user
// of the store, not only a manager); a refused login keeps it.
TEST_F(Quiosque, LeavingTheKioskTakesTheTouchLoginAndARefusedLoginKeepsIt)
{
    auto &saida = GanchosSaidaQuiosque::instancia();
    // The hook belongs to the whole program. The previous function is kept and put back at the
    // end, because the one set here refers to locals of this test.
    const auto anterior = saida.TouchLogin.funcao();
    bool aceito = false;
    int logins = 0;
    saida.TouchLogin = [&] {
        ++logins;
        return aceito;
    };
    MDConfigFiscal->gb_SISTHMLG = false;
    {
        // The block destroys the form while the test's login hook is still in place, before the
        // old one is restored.
        TfrmAutoAtendimentoNovo frm;
        EXPECT_FALSE(frm.close()) << "the login refused";
        // One login is asked for each attempt to close. After the refusal the kiosk must still be
        // usable, and the second attempt asks again instead of remembering the first answer.
        EXPECT_EQ(logins, 1);
        aceito = true;
        EXPECT_TRUE(frm.close());
        EXPECT_EQ(logins, 2);
    }
    EXPECT_TRUE(prompter->perguntas.isEmpty()) << "no supervisor is asked";
    saida.TouchLogin = anterior;
}

TEST_F(Quiosque, OnTheStartScreenNothingTimesOut)
{
    TfrmAutoAtendimentoNovo frm;
    frm.show();
    frm.definirTempoOcioso(50);
    QElapsedTimer t;
    t.start();
    // Waiting 300 ms gives a time-out of 50 ms room to come up several times.
    while (t.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Inicio);
    frm.definirTempoOcioso(0);
}

// The kiosk stays above every other window, and a box it opens (with the backdrop that dims the
// kiosk under it) is told to stay above as well: a window manager would otherwise keep it under
// the kiosk, out of the customer's sight.
TEST_F(Quiosque, TheKioskStaysOnTopAndTheBoxesItOpensStayAboveIt)
{
    Untfuncoes::FixarPosicaoJanelas(); // the dialog rules the program installs at start
    TfrmAutoAtendimentoNovo frm;
    EXPECT_TRUE(frm.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    frm.show();
    frm.activateWindow();
    QStringList abaixo;
    bool vista = false;
    // `ExibirForm` does not return until its box is closed, so the checks cannot simply follow the
    // call. The timer of 0 ms fires inside the box's own event loop, where the box can be
    // inspected, and the click on its button then ends it.
    QTimer::singleShot(0, [&] {
        TfrmTouchViagem *caixa = TfrmTouchViagem::aberta();
        ASSERT_NE(caixa, nullptr);
        vista = true;
        // Each visible top-level window except the kiosk is checked, which takes in the backdrop
        // along with the box. The flag must be set on the widget and on its native window: the
        // window manager sees the second one, and a widget without a native window counts as a
        // failure too.
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &frm
                && !(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w->windowHandle()
                     && w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint)))
                abaixo << w->objectName();
        caixa->btnLocal()->click();
    });
    (void)TfrmTouchViagem::ExibirForm();
    // An empty list of offenders says nothing if the timer's code did not get that far, so this
    // flag confirms that the box was found.
    EXPECT_TRUE(vista);
    EXPECT_TRUE(abaixo.isEmpty()) << abaixo.join(QStringLiteral(", ")).toStdString();
    frm.hide();
    // Without the kiosk on the screen a box opens as any other.
    bool acima = true;
    QTimer::singleShot(0, [&acima] {
        TfrmTouchViagem *caixa = TfrmTouchViagem::aberta();
        ASSERT_NE(caixa, nullptr);
        // The variable starts as true and the test expects false, so the result must come from the
        // box and not from the starting value.
        acima = caixa->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        caixa->btnLocal()->click();
    });
    (void)TfrmTouchViagem::ExibirForm();
    EXPECT_FALSE(acima);
}

// While the kiosk runs the counter screens' second-panel switch is on; when it ends the terminal's
// own value is back, whichever it was and whether the kiosk opened or found nothing to sell.
TEST_F(Quiosque, TheSecondPanelSwitchIsOnWhileTheKioskRunsAndBackAfter)
{
    auto &saida = GanchosSaidaQuiosque::instancia();
    const auto anterior = saida.TouchLogin.funcao();
    // The login is accepted so that the `close()` below succeeds; a refused one would keep the
    // kiosk open and `ExibirForm` from returning.
    saida.TouchLogin = [] { return true; };
    // Both starting values are tried. With true alone a switch that is left on would go unnoticed,
    // and with false alone so would one that is simply turned off at the end.
    for (const bool proprio : {false, true}) {
        SCOPED_TRACE(proprio);
        md->bPDV_BALEXIBIRPRODTELASEC = proprio;
        bool durante = false;
        // The callback runs once the kiosk is open, which is the only moment to read the switch in
        // its running state, and then closes the form so that `ExibirForm` can return.
        aoAbrirModal(QStringLiteral("frmAutoAtendimentoNovo"), [&durante](QWidget *w) {
            durante = MDIdentity->bPDV_BALEXIBIRPRODTELASEC;
            w->close();
        });
        TfrmAutoAtendimentoNovo::ExibirForm();
        EXPECT_TRUE(durante);
        EXPECT_EQ(md->bPDV_BALEXIBIRPRODTELASEC, proprio);
        EXPECT_EQ(TfrmAutoAtendimentoNovo::aberto(), nullptr);
    }
    saida.TouchLogin = anterior;
    // No group to sell: the kiosk does not open, and the switch is the terminal's again.
    executar("UPDATE CADPRODUTO SET PRO_ATIVO = 'N' WHERE LOJ_CODIGO = 1");
    md->bPDV_BALEXIBIRPRODTELASEC = false;
    prompter->esperarMensagem(
        QStringLiteral("Não existem grupos configurados ou grupos com produtos para trabalhar no Auto Atendimento."));
    TfrmAutoAtendimentoNovo::ExibirForm();
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // When nothing can be sold the form does not open, so the switch cannot depend on its closing
    // to be put back.
    EXPECT_FALSE(md->bPDV_BALEXIBIRPRODTELASEC);
}

TEST_F(Quiosque, TheKioskDialogsAnswerAsTheirButtons)
{
    // It starts as true, the opposite of what "Local" must return, so the false below can only
    // come from the dialog.
    bool viagem = true;
    QTimer::singleShot(0, [] {
        ASSERT_NE(TfrmTouchViagem::aberta(), nullptr);
        TfrmTouchViagem::aberta()->btnLocal()->click();
    });
    viagem = TfrmTouchViagem::ExibirForm();
    EXPECT_FALSE(viagem) << "\"Local\" is eating here";
    EXPECT_EQ(TfrmTouchViagem::aberta(), nullptr);
    QTimer::singleShot(0, [] { TfrmTouchViagem::aberta()->btnViagem()->click(); });
    EXPECT_TRUE(TfrmTouchViagem::ExibirForm());
}

} // namespace

namespace {

// The card clients open their touch dialog for the touch payment screen and the kiosk, the plain one
// for the keyboard screen.
TEST(QuiosqueCartao, TheCardClientsDialogFollowsThePayingScreen)
{
    struct Caso
    {
        bool touch, autoAtendimento;
        const char *modo;
    };
    // Either mark is enough for the touch dialog, "TS"; "N" remains for the one case where neither
    // is set.
    for (const Caso &c : {Caso{false, false, "N"}, Caso{true, false, "TS"}, Caso{false, true, "TS"}, Caso{true, true, "TS"}}) {
        PedidoCartao p;
        p.Touch = c.touch;
        p.AutoAtendimento = c.autoAtendimento;
        EXPECT_EQ(ModoTelaCartao(p), QString::fromLatin1(c.modo)) << c.touch << c.autoAtendimento;
    }
}

TEST(QuiosqueDocumento, TheDocumentShowsInItsKindsMask)
{
    struct Caso
    {
        const char *mascara, *digitos, *tela;
    };
    // The digits fill the mask from the left and the free places show "_": "1234" gives
    // "123.4__.___-__", and no digits give the empty mask. The parts after the semicolons are not
    // shown. Without a mask the digits come back as they are.
    for (const Caso &c : {Caso{"###.###.###-##;1;_", "12345678909", "123.456.789-09"},
                          Caso{"###.###.###-##;1;_", "1234", "123.4__.___-__"},
                          Caso{"##.###.###/####-##;1;_", "", "__.___.___/____-__"}, Caso{"", "987", "987"}})
        EXPECT_EQ(Kiosk::DocumentoNaMascara(QString::fromLatin1(c.mascara), QString::fromLatin1(c.digitos)),
                  QString::fromLatin1(c.tela))
            << c.mascara << " " << c.digitos;
}

TEST_F(Quiosque, TheConsumersDocumentIsCheckedAndGoesIntoTheSale)
{
    KioskOrder pedido;
    ASSERT_TRUE(pedido.LancarItemVenda(1, 1));
    const tDadosDocIdentificacao cpf{1, 1, QStringLiteral("CPF"), QStringLiteral("###.###.###-##;1;_")};
    prompter->esperarMensagem(QStringLiteral("O documento informado não é um CPF válido."));
    EXPECT_FALSE(pedido.ConfirmarDocumento(cpf, QStringLiteral("123.456.789-0_"))) << "ten digits";
    prompter->esperarMensagem(QStringLiteral("O documento informado não é um CPF válido."));
    EXPECT_FALSE(pedido.ConfirmarDocumento(cpf, QStringLiteral("123.456.789-00"))) << "wrong check digits";
    // A refused document must leave the sale untouched, so nothing half entered can reach the
    // fiscal document.
    EXPECT_TRUE(mdBalcao->sDOC_DOCUMENTO.isEmpty());

    // The last two digits of a CPF are computed from the others. For 123456789 the weights 10 to 2
    // give 210, remainder 1 by 11, so the first is 0. With it added, the weights 11 to 2 give 255,
    // remainder 2, so the second is 11 - 2 = 9. Hence "09" passes and "00" does not.
    ASSERT_TRUE(pedido.ConfirmarDocumento(cpf, QStringLiteral("123.456.789-09")));
    EXPECT_EQ(mdBalcao->sDOC_DOCUMENTO, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(md->cdsVenda.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString(), QStringLiteral("123.456.789-09"));
    EXPECT_GT(md->cdsVenda.FieldByName(QStringLiteral("DOC_CODIGO")).asInteger(), 0) << "the document is registered";

    // A kind without validation takes any number that fills its mask.
    const tDadosDocIdentificacao livre{9, 0, QStringLiteral("RG"), QStringLiteral("#####;1;_")};
    ASSERT_TRUE(pedido.ConfirmarDocumento(livre, QStringLiteral("12345")));
    EXPECT_EQ(mdBalcao->sDOC_DOCUMENTO, QStringLiteral("12345"));

    // An empty text is accepted and takes the document out of the sale again. The field goes back
    // to NULL, not to an empty text.
    ASSERT_TRUE(pedido.ConfirmarDocumento(cpf, QString())) << "no digits: no document";
    EXPECT_TRUE(mdBalcao->sDOC_DOCUMENTO.isEmpty());
    EXPECT_TRUE(md->cdsVenda.FieldByName(QStringLiteral("DOC_DOCUMENTO")).isNull());
}

} // namespace

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Pictures of the kiosk's screens for the user guide: run with MENDRO_CAPTURAS=<folder>.
class QuiosqueCapturas : public Quiosque
{
protected:
    void figura(const QString &arquivo, const QString &nome, int semente)
    {
        QImage img(300, 243, QImage::Format_ARGB32);
        // The seed sets the hue in steps of 47 degrees, so neighbouring codes get clearly
        // different colours: seed 1 gives 47, and seed 1001 gives 47047 modulo 360, which is 247.
        const QColor base = QColor::fromHsv((semente * 47) % 360, 170, 230);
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
        // The rectangle leaves out the top 150 of the 243 pixels, so the name sits in the lower
        // part of the picture and wraps inside a margin of 12 pixels on each side.
        p.drawText(img.rect().adjusted(12, 150, -12, -8), Qt::AlignCenter | Qt::TextWordWrap, nome);
        // The painter must let go of the image before it is saved.
        p.end();
        QDir().mkpath(md->sPathImagem);
        img.save(QDir(md->sPathImagem).filePath(arquivo), "PNG");
    }
    void salvar(QWidget *w, const char *nome)
    {
        // Pending layout and paint events are handled first, so that the picture shows the screen
        // just opened and not the one before it.
        QApplication::processEvents();
        w->grab().save(QDir(qEnvironmentVariable("MENDRO_CAPTURAS")).filePath(QString::fromLatin1(nome)));
    }
};

TEST_F(QuiosqueCapturas, KioskScreens)
{
    // Without a target folder there is nowhere to write the pictures, so the test is skipped and
    // not failed.
    if (qEnvironmentVariable("MENDRO_CAPTURAS").isEmpty())
        GTEST_SKIP() << "MENDRO_CAPTURAS not set";
    maisProdutos(6);
    // The file names are built from the codes in the database. They must match, letter for letter,
    // the names under which `figura` saves the pictures below, or the tiles would find no picture.
    // The form is created only after the files exist.
    executar("UPDATE CADPRODUTO SET PRO_IMAGEMVENDA = 'quiosque-produto' || PRO_CODIGO || '.png' WHERE LOJ_CODIGO = 1");
    executar("UPDATE CADGRUPOPRODUTO SET GRP_IMAGEM = 'quiosque-grupo' || GRP_CODIGO || '.png' WHERE LOJ_CODIGO = 1");
    for (auto [codigo, nome] : {std::pair{1, "Salgados"}, std::pair{2, "Bebidas"}, std::pair{3, "Pratos"}})
        figura(QStringLiteral("quiosque-grupo%1.png").arg(codigo), QString::fromUtf8(nome), codigo);
    figura(QStringLiteral("quiosque-produto1.png"), QStringLiteral("Pão de queijo"), 6);
    figura(QStringLiteral("quiosque-produto2.png"), QStringLiteral("Café expresso"), 7);
    for (int i = 1001; i < 1007; ++i)
        figura(QStringLiteral("quiosque-produto%1.png").arg(i), QStringLiteral("Produto %1").arg(i), i);
    definirConfig(QStringLiteral("CFG_AUTOATIDENTCLIENTEAUTO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_AUTOATENPERMPAGADINH"), QStringLiteral("S"));
    TfrmAutoAtendimentoNovo frm;
    frm.resize(1366, 768);
    frm.show();
    salvar(&frm, "quiosque-inicio.png");
    frm.tocarInicio();
    salvar(&frm, "quiosque-grupos.png");
    frm.tocarGrupo(1);
    salvar(&frm, "quiosque-produtos.png");
    ASSERT_TRUE(frm.pedido().LancarItemVenda(1, 1));
    ASSERT_TRUE(frm.pedido().LancarItemVenda(1, 1));
    ASSERT_TRUE(frm.pedido().LancarItemVenda(2, 1));
    frm.confirmarPedido();
    salvar(&frm, "quiosque-pedido.png");
    frm.irParaPagamento();
    // Looping over a string literal also takes in its closing zero character, which the test below
    // keeps from being typed as a digit.
    for (const char c : "12345678909")
        if (c)
            frm.digitoDocumento(QLatin1Char(c));
    salvar(&frm, "quiosque-cliente.png");
    frm.confirmarDocumento(false);
    salvar(&frm, "quiosque-pagamento.png");
    // The final screen returns to the start by itself after this time, so it is set long, and
    // before the closing, for the picture to be taken.
    frm.definirTempoFinal(60000);
    frm.Finalizar(Untmd::trDinheiro);
    salvar(&frm, "quiosque-numero.png");
}

} // namespace

namespace {

// The kiosk's order total as its title bar draws it: the caption, the currency with the whole
// part, the cents apart; every label shows its whole text inside the window, however the order grows.
TEST_F(Quiosque, TheTotalShowsItsWholePartAndCentsApartNeverCut)
{
    TfrmAutoAtendimentoNovo frm;
    frm.resize(1024, 768);
    frm.show();
    frm.tocarInicio();
    ASSERT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Grupos);
    struct Caso { int produto; const char *inteiro; const char *centavos; };
    // The cases build on one another in a single order: 0, then 5.50, then 5.50 + 6.00 = 11.50,
    // then another 5.50 for 17.00. The last one covers cents that come back to ",00", and product
    // 0 means that nothing is launched.
    const Caso casos[] = {{0, "R$ 0", ",00"}, {1, "R$ 5", ",50"}, {2, "R$ 11", ",50"}, {1, "R$ 17", ",00"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.inteiro);
        if (c.produto) {
            // After a sale the kiosk asks whether the customer wants anything else. "Sim" keeps
            // the group and product screens, where the total is shown.
            prompter->responder(true, QStringLiteral("Deseja mais alguma coisa?"));
            ASSERT_TRUE(frm.VenderProdutoAA(c.produto, 1));
        }
        // The labels get their new sizes when events are processed; measured before that they
        // would still have the width of the old text.
        QApplication::processEvents();
        auto *legenda = frm.findChild<QLabel *>(QStringLiteral("lblLegendaTotal"));
        auto *inteiro = frm.findChild<QLabel *>(QStringLiteral("lbVlrTotal"));
        auto *centavos = frm.findChild<QLabel *>(QStringLiteral("lblCentavos"));
        ASSERT_TRUE(legenda && inteiro && centavos);
        EXPECT_EQ(inteiro->text(), QString::fromUtf8(c.inteiro));
        EXPECT_EQ(centavos->text(), QString::fromUtf8(c.centavos));
        EXPECT_FALSE(legenda->text().isEmpty());
        for (QLabel *l : {legenda, inteiro, centavos}) {
            // The text's width in the label's own font must fit the label's width, as a label
            // would otherwise cut it off. The next check maps the label into the form, so that one
            // pushed past the window's edge fails as well.
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->objectName().toStdString();
            EXPECT_TRUE(frm.rect().contains(QRect(l->mapTo(&frm, QPoint(0, 0)), l->size()))) << l->objectName().toStdString();
        }
        EXPECT_LT(inteiro->mapTo(&frm, QPoint(0, 0)).x(), centavos->mapTo(&frm, QPoint(0, 0)).x());
    }
}

// Touching the total, its whole part, its cents or its caption is the "CONFIRMAR" of the group and
// product screens: an empty order says so and stays, an order goes to its review; on the review
// itself the total is only shown.
TEST_F(Quiosque, TouchingTheTotalConfirmsOnTheGroupAndProductScreens)
{
    TfrmAutoAtendimentoNovo frm;
    frm.resize(1024, 768);
    frm.show();
    const auto tocar = [&frm](const char *nome) {
        auto *l = frm.findChild<QLabel *>(QLatin1String(nome));
        ASSERT_TRUE(l) << nome;
        const QPointF meio = QRectF(l->rect()).center();
        // A touch is sent as press and release at the label's centre. As in a real click, the
        // release names the left button as its cause but no longer lists it as held down.
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent toque(t, meio, l->mapToGlobal(meio), Qt::LeftButton,
                              t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // `sendEvent` delivers the event before it returns, so the screen can be checked right
            // after the touch without running the event loop.
            QApplication::sendEvent(l, &toque);
        }
    };
    frm.tocarInicio();
    prompter->esperarMensagem(QStringLiteral("Seu pedido está vazio."));
    tocar("lbVlrTotal");
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Grupos);
    EXPECT_TRUE(prompter->semRespostasPendentes()) << "the empty order was told";

    prompter->responder(true, QStringLiteral("Deseja mais alguma coisa?"));
    ASSERT_TRUE(frm.VenderProdutoAA(1, 1));
    struct Caso { const char *rotulo; bool produtos; };
    // The three labels are tried in turn, the second from a product screen and the others from the
    // group screen. The first round starts where the sale above left the kiosk; the later ones
    // begin on the review and return through `comprarMais`.
    for (const Caso &c : {Caso{"lblLegendaTotal", false}, Caso{"lbVlrTotal", true}, Caso{"lblCentavos", false}}) {
        SCOPED_TRACE(c.rotulo);
        if (frm.telaAtual() == TfrmAutoAtendimentoNovo::Pedido)
            frm.comprarMais();
        if (c.produtos)
            frm.tocarGrupo(1);
        ASSERT_EQ(frm.telaAtual(), c.produtos ? TfrmAutoAtendimentoNovo::Produtos : TfrmAutoAtendimentoNovo::Grupos);
        tocar(c.rotulo);
        EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Pedido);
        tocar(c.rotulo);
        EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Pedido) << "the review does not confirm again";
    }
}

} // namespace

// The counter's own quantity and subtotal-limit texts are not the kiosk's: a product the customer
// touches goes in with none of them.
TEST_F(Quiosque, TheCountersSubtotalLimitIsNotToldToTheKioskCustomer)
{
    // The limit of 1.00 is below the price of the product, 5.50, so the very first launch goes
    // over it.
    definirConfig(QStringLiteral("CFG_LIMITESUBTOTAL"), QStringLiteral("1"));
    KioskOrder pedido;
    // Messages are cleared so that the searches below see what this launch says and nothing older.
    prompter->mensagens.clear();
    EXPECT_TRUE(pedido.LancarItemVenda(1, 1)) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(prompter->contem(QStringLiteral("subtotal"))) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(prompter->contem(QStringLiteral("Quantidade inválida."))) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(pedido.Linhas().size(), 1u);
    ASSERT_TRUE(pedido.Cancelar(true));
}

// An abandoned order's rows that cannot be deleted: the customer is told the step and the
// database's own words; the sale stays behind as cancelled.
TEST_F(Quiosque, AnOrderThatCannotBeDeletedSaysTheStepAndTheDatabasesWords)
{
    executar(QStringLiteral("CREATE EXCEPTION E_VENDA_PRESA 'venda presa pela auditoria'"));
    // The trigger makes each deletion from VENDA fail with a known text, which stands for a
    // database that holds on to the row. The text is looked for in the message to the customer.
    executar(QStringLiteral("CREATE TRIGGER T_VENDA_PRESA FOR VENDA BEFORE DELETE AS BEGIN EXCEPTION E_VENDA_PRESA; END"));
    KioskOrder pedido;
    ASSERT_TRUE(pedido.LancarItemVenda(1, 1));
    const int controle = mdBalcao->iVEN_CONTROLE;
    // The step number tells which deletion failed: the sale's own row is step 10, the counter-sale
    // row in the next test step 8. Rows of other tables have been deleted by then.
    prompter->esperarMensagemContendo(QStringLiteral("Erro ao excluir venda (Etapa = 10): "));
    // The cancellation still counts as done although the rows stay. The customer has left, and the
    // kiosk must be free for the next one.
    ASSERT_TRUE(pedido.Cancelar(true));
    ASSERT_FALSE(prompter->mensagens.empty());
    EXPECT_TRUE(prompter->mensagens.back().texto.contains(QStringLiteral("venda presa pela auditoria"))) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(prompter->mensagens.back().titulo, QStringLiteral("ATENÇÃO"));
    // The status "C" marks what could not be deleted, so the leftover sale does not pass for an
    // open one.
    EXPECT_EQ(ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V"), {{"V", controle}}).asString(),
              QStringLiteral("C"));
    // The item's row was deleted before step 10 failed. Finding it again shows that the earlier
    // steps were rolled back, so no sale is left without its items.
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V"), {{"V", controle}}).asInteger(), 1)
        << "the deletion is undone as a whole";
}

// A cash order whose kiosk sale cannot be deleted: the customer is told the step and the
// database's own words, and the whole closing is undone: no pre-sale is left and the order stays
// on the kiosk with its sale.
TEST_F(Quiosque, ACashOrderWhoseSaleCannotBeDeletedSaysTheStepAndKeepsTheOrder)
{
    definirConfig(QStringLiteral("CFG_AUTOATENPERMPAGADINH"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_BALPREVENDAIMPTRP"), QStringLiteral("P")); // the kitchen gets stored pre-sales only
    executar(QStringLiteral("CREATE EXCEPTION E_VENDA_PRESA 'venda presa pela auditoria'"));
    executar(QStringLiteral("CREATE TRIGGER T_VENDA_PRESA FOR VENDABALCAO BEFORE DELETE AS BEGIN EXCEPTION E_VENDA_PRESA; END"));
    // The pre-sales are counted beforehand and compared with the count after the failure, so the
    // check does not depend on what the test database already holds.
    const int preVendas = int(ler(QStringLiteral("SELECT COUNT(*) FROM PREVENDA")).asInteger());
    KioskOrder pedido;
    ASSERT_TRUE(pedido.LancarItemVenda(1, 1));
    const int venda = mdBalcao->iVEN_CONTROLE;
    prompter->mensagens.clear();
    // the counter-sale row is the seventh table: step 8
    prompter->esperarMensagemContendo(QStringLiteral("Erro ao excluir venda (Etapa = 8): "));
    // Unlike a cancellation, the closing fails as a whole here. A pre-sale next to a kiosk sale
    // that could not be deleted would hold the same order twice.
    EXPECT_FALSE(pedido.Finalizar(Untmd::trDinheiro).ok);
    ASSERT_FALSE(prompter->mensagens.empty());
    EXPECT_TRUE(prompter->mensagens.back().texto.contains(QStringLiteral("venda presa pela auditoria")))
        << prompter->textos().join('|').toStdString();
    EXPECT_EQ(prompter->mensagens.back().titulo, QStringLiteral("ATENÇÃO"));
    // The specific message has to be the one the customer gets, without the general closing error
    // as well.
    EXPECT_FALSE(prompter->contem(QStringLiteral("Problema na finalização da venda"))) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(int(ler(QStringLiteral("SELECT COUNT(*) FROM PREVENDA")).asInteger()), preVendas) << "no pre-sale is left";
    EXPECT_EQ(contar("VENDAITEM", QStringLiteral("VEN_CONTROLE = %1").arg(venda)), 1) << "the kiosk's sale stays whole";
    EXPECT_EQ(contar("VENDABALCAO", QStringLiteral("VEN_CONTROLE = %1").arg(venda)), 1);
    EXPECT_TRUE(pedido.Aberto());
}

// The start screen slides out upwards when the customer touches it and back in from the top when
// the order is given up, each over 400 ms, the screen behind current at once; the pictures that
// slide let a touch through.
TEST_F(Quiosque, TheStartScreenSlidesOutUpwardsAndBackInFromTheTop)
{
    TfrmAutoAtendimentoNovo frm;
    frm.resize(1024, 768);
    frm.show();
    ASSERT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Inicio);
    EXPECT_EQ(frm.findChild<QPropertyAnimation *>(QStringLiteral("efeitoInicio")), nullptr) << "nothing slides when the kiosk opens";
    struct Caso
    {
        std::function<void()> toque;
        TfrmAutoAtendimentoNovo::Tela tela;
        QPoint de, ate;
        bool fundo; // the screen it covers, behind it
    };
    // One full window height above the form, (0, -768) here: the picture is just out of sight
    // there, whichever way it slides.
    const QPoint acima(0, -frm.height());
    // Leaving the start, its picture goes from (0, 0) up to (0, -768) over a live group screen, so
    // no second picture is needed. Coming back it goes from (0, -768) to (0, 0). The start is
    // already the current screen by then, so a picture of the screen being covered has to stand
    // behind the moving one.
    const Caso casos[] = {
        {[&] { frm.tocarInicio(); }, TfrmAutoAtendimentoNovo::Grupos, QPoint(0, 0), acima, false},
        {[&] { frm.cancelarPedido(); }, TfrmAutoAtendimentoNovo::Inicio, acima, QPoint(0, 0), true},
    };
    for (const Caso &c : casos) {
        c.toque();
        EXPECT_EQ(frm.telaAtual(), c.tela);
        // No events are processed between the two cases, so the second slide begins while the
        // first has not run its course. The object found under this name must then be the new
        // animation, which the start and end points below confirm.
        auto *efeito = frm.findChild<QPropertyAnimation *>(QStringLiteral("efeitoInicio"));
        ASSERT_NE(efeito, nullptr);
        EXPECT_EQ(efeito->state(), QAbstractAnimation::Running);
        EXPECT_EQ(efeito->duration(), 400);
        EXPECT_EQ(efeito->startValue().toPoint(), c.de);
        EXPECT_EQ(efeito->endValue().toPoint(), c.ate);
        auto *frente = frm.findChild<QLabel *>(QStringLiteral("imgEfeitoInicio"));
        ASSERT_NE(frente, nullptr);
        EXPECT_TRUE(frente->isVisible());
        // With this attribute a touch passes through the picture to the screen under it, so a
        // quick customer does not lose a touch during the 400 ms.
        EXPECT_TRUE(frente->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_EQ(frm.findChild<QLabel *>(QStringLiteral("imgEfeitoFundo"))->isVisible(), c.fundo);
    }
}
