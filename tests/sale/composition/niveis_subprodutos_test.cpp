// Price levels, sub-products and the day's promotion price, on the demo store's pizzas: the
// promotion procedure's rules, the level taken by the look-up (at once or on the level list), the
// sub-product list and its choice rules, and the launch of a counter item chosen through both.
#include "support/TerminalBalcaoTeste.h"

#include "core/db/ClientDataSet.h"
#include "sale/composition/Combinacao.h"
#include "sale/composition/SelecaoSubProduto.h"
#include "sale/composition/ui/EscolhaProdutoTelas.h"
#include "sale/composition/ui/GradeTiles.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmTouchVdBalcao.h"
#include "sale/model/TMD.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTableView>

namespace {

using Apoio::c;

// Runs the level, promotion and sub-product look-ups against the demo store. The tests change rows
// with executar and then ask the program again, so what they check includes the queries. Screens
// that block are driven by handlers armed with aoAbrirModal before the call that opens them.
class NiveisSubProdutos : public TerminalBalcaoTeste
{
protected:
    NiveisSubProdutos() : TerminalBalcaoTeste("1350_niveis_subprodutos.sql") {}

    void SetUp() override
    {
        TerminalBalcaoTeste::SetUp();
        if (HasFatalFailure())
            return;
        EscolhaProdutoTelas::Ligar(*md); // as the program wires the module at start
    }

    // The promotion of the product on the day, as every list reads it: price, promotion, item.
    std::optional<std::tuple<Currency, int, int>> promocao(int produto, const QDate &dia, int diaSemana)
    {
        DataSetPtr ds;
        EXPECT_EQ(md->Consultar(QStringLiteral("SELECT PPI_VALOR, PRP_CODIGO, PPI_SEQ FROM PROC_PROMOCAOPRODUTOITEM(1, :PRO, :DIA, :SEM)"),
                                ds, TMDDatabase::ibtAuxiliar, {{"PRO", produto}, {"DIA", dia}, {"SEM", diaSemana}}),
                  TMDDatabase::rsOk);
        // No row is the procedure's way of saying that no promotion applies.
        if (ds->IsEmpty())
            return std::nullopt;
        return std::tuple{ds->FieldByName("PPI_VALOR").asCurrency(), int(ds->FieldByName("PRP_CODIGO").asInteger()),
                          int(ds->FieldByName("PPI_SEQ").asInteger())};
    }

    // Asks for the pizza's sub-products on the keyboard counter by default; the touch test changes
    // the screen type and colours on the returned value.
    static PedidoSubProduto pedido(bool obrigatorio = false, TTipoVenda tipo = tvBalcao)
    {
        return {.TipoVenda = tipo, .LOJ_CODIGO = 1, .PRO_CODIGOPRINCIPAL = kPizza, .PRO_DESCRICAO = QStringLiteral("Pizza"),
                .ProdutoPrincipalObrigatorio = obrigatorio, .sTipoTelaVenda = QStringLiteral("D")};
    }

    // Keeps the order of the list, so comparing the codes checks the sorting as well as the
    // content.
    static std::vector<int> codigos(const std::vector<SubProdutoListado> &l)
    {
        std::vector<int> r;
        for (const SubProdutoListado &s : l)
            r.push_back(s.PRO_CODIGO);
        return r;
    }

    // The pizza is the main product and the other three are its sub-products, linked by
    // PRO_CODIGOPRINCIPAL.
    static constexpr int kPizza = 1350, kCalabresa = 1351, kMarguerita = 1352, kDoce = 1353;
};

// 2026-12-15 is a Tuesday (weekday 3).
const QDate kTerca(2026, 12, 15);

// Each case starts from the demo promotion put back to a known state and applies at most one
// change, so the expected result depends on that change alone.
TEST_F(NiveisSubProdutos, PromocaoDoDiaPelasSuasRegras)
{
    struct Caso
    {
        const char *nome;
        const char *ajuste; // run before the look-up; empty for the demo's promotion as it is
        int diaSemana;
        std::optional<std::tuple<Currency, int, int>> esperado;
    };
    // Price 32, promotion 1, item 1: what the procedure returns when nothing rules the promotion
    // out.
    const std::tuple<Currency, int, int> demo{c("32"), 1, 1};
    // The start date is inclusive: a promotion starting on the 15th applies on the 15th, while one
    // ending on the 14th no longer does. When two items of the promotion fit the same product, the
    // lower price wins, so 30 beats 32 and sequence 2 is returned.
    const Caso casos[] = {
        {"demo promotion, every day", "", 3, demo},
        {"weekday taken from the date when not given", "", 0, demo},
        {"item inactive", "UPDATE PROMOCAOPRODUTOITEM SET PPI_ATIVO = 'N'", 3, std::nullopt},
        {"promotion inactive", "UPDATE PROMOCAOPRODUTO SET PRP_ATIVO = 'N'", 3, std::nullopt},
        {"group inactive", "UPDATE PROMOCAOPRODUTOGRUPO SET GPR_ATIVO = 'N'", 3, std::nullopt},
        {"not on Tuesdays", "UPDATE PROMOCAOPRODUTOITEM SET PPI_TER = NULL", 3, std::nullopt},
        {"ended the day before", "UPDATE PROMOCAOPRODUTOITEM SET PPI_DTFIM = '2026-12-14'", 3, std::nullopt},
        {"starts that day", "UPDATE PROMOCAOPRODUTOITEM SET PPI_DTINICIO = '2026-12-15'", 3, demo},
        {"a cheaper second item wins",
         "INSERT INTO PROMOCAOPRODUTOITEM (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ, PRO_CODIGO, PPI_VALOR, PPI_ATIVO, PPI_TER) "
         "VALUES (1, 1, 2, 1353, 30, 'S', 'S')",
         3, std::tuple{c("30"), 1, 2}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Undoes what an earlier case may have changed. Tuesday's is the one weekday flag touched
        // by the cases, so it is the one restored.
        executar("UPDATE PROMOCAOPRODUTOITEM SET PPI_ATIVO = 'S', PPI_TER = 'S', PPI_DTINICIO = NULL, PPI_DTFIM = NULL");
        // Removes the cheaper item of the last case; left in place it would win over the demo item
        // in a case run after it.
        executar("DELETE FROM PROMOCAOPRODUTOITEM WHERE PPI_SEQ > 1");
        executar("UPDATE PROMOCAOPRODUTO SET PRP_ATIVO = 'S'");
        executar("UPDATE PROMOCAOPRODUTOGRUPO SET GPR_ATIVO = 'S'");
        if (*caso.ajuste)
            executar(QString::fromLatin1(caso.ajuste));
        EXPECT_EQ(promocao(kDoce, kTerca, caso.diaSemana), caso.esperado);
    }
    EXPECT_EQ(promocao(kCalabresa, kTerca, 3), std::nullopt); // no promotion: no row
}

TEST_F(NiveisSubProdutos, NivelTomadoSemLista)
{
    // Fixes the day on which promotions are judged, so the prices expected below do not depend on
    // when the test runs.
    md->dCAI_DATA = kTerca;
    // The calabresa's small size goes out: two active levels remain, so asking is needed.
    executar("UPDATE CADPRODUTONIVEL SET PNI_ATIVO = 'N' WHERE PRO_CODIGO = 1351 AND PNI_NIVEL IN (1, 3)");
    struct Caso
    {
        const char *nome;
        int produto, nivel;
        // Empty when the look-up must answer with no level.
        std::optional<int> nivelTomado;
        Currency valor;
        int PRP_CODIGO;
    };
    // A nivel of 0 means that no level was asked for. The calabresa has levels 1 and 3 switched
    // off, so level 2 at 20.00 is taken without showing the list. Asking for its level 1 by number
    // gives nothing: the look-up does not fall back to the level that is still active.
    const Caso casos[] = {
        {"the only active level", kCalabresa, 0, 2, c("20"), 0},
        {"a level asked that is active", kMarguerita, 3, 3, c("44"), 0},
        {"a level asked that is inactive", kCalabresa, 1, std::nullopt, {}, 0},
        {"a level asked that is missing", kMarguerita, 7, std::nullopt, {}, 0},
        {"the promotion prices the level", kDoce, 0, 1, c("32"), 1},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::optional<NivelEscolhido> n = md->BuscarNivel(1, caso.produto, caso.nivel);
        // Fatal, because the checks below read both optionals.
        ASSERT_EQ(n.has_value(), caso.nivelTomado.has_value());
        if (!n)
            continue;
        EXPECT_EQ(n->PNI_NIVEL, *caso.nivelTomado);
        EXPECT_EQ(n->PNI_VALOR, caso.valor);
        // Under a promotion this field carries the promotional price too: 32 for the doce, the
        // same as PNI_VALOR.
        EXPECT_EQ(n->PNI_VALORPO, caso.valor);
        EXPECT_EQ(n->PRP_CODIGO, caso.PRP_CODIGO);
        // The demo promotion is number 1 with item 1, and both keys are 0 without a promotion, so
        // one expected value serves for the two. A case with a different item number would need
        // its own field.
        EXPECT_EQ(n->PPI_SEQ, caso.PRP_CODIGO);
    }
    EXPECT_TRUE(prompter->textos().isEmpty()) << prompter->textos().join('|').toStdString();

    // No level at all, none asked: the operator is told.
    executar("UPDATE CADPRODUTONIVEL SET PNI_ATIVO = 'N' WHERE PRO_CODIGO = 1351");
    // Has to be registered before the look-up, which shows the message while it runs.
    prompter->esperarMensagem(QStringLiteral("Não há nenhum nível de produto cadastrado."));
    EXPECT_FALSE(md->BuscarNivel(1, kCalabresa, 0));

    // A variant that takes its main product's promotion: the calabresa at the pizza's price.
    executar("UPDATE CADPRODUTONIVEL SET PNI_ATIVO = 'S' WHERE PRO_CODIGO = 1351 AND PNI_NIVEL = 2");
    // Moves the promotion from the doce to the pizza, the calabresa's main product. The calabresa
    // has no promotion of its own, so a price of 32 instead of its level's 20 can only come
    // through the main product.
    executar("UPDATE PROMOCAOPRODUTOITEM SET PRO_CODIGO = 1350");
    executar("UPDATE CADPRODUTO SET PRO_CONSIDVLRPRODPRINCIPAL = 'S' WHERE PRO_CODIGO = 1351");
    const std::optional<NivelEscolhido> variante = md->BuscarNivel(1, kCalabresa, 0);
    ASSERT_TRUE(variante);
    EXPECT_EQ(variante->PNI_VALOR, c("32"));
    EXPECT_EQ(variante->PRP_CODIGO, 1);
}

// The marguerita has three active levels and none is asked for, so the look-up must open the list.
// Return gives the highlighted level; Escape gives no level.
TEST_F(NiveisSubProdutos, ListaDeNiveisEscolhidaOuCancelada)
{
    for (const bool escolher : {true, false}) {
        SCOPED_TRACE(escolher ? "chosen" : "cancelled");
        QString codigo, descricao;
        int linhas = 0;
        // Armed before BuscarNivel, which does not return until the dialog closes. The handler
        // copies what the dialog shows into locals, as the widgets may be gone by the time of the
        // checks.
        aoAbrirModal(QStringLiteral("frmBuscarNivel"), [&](QWidget *w) {
            codigo = Apoio::rotulo(w, "lbCodigo");
            descricao = Apoio::rotulo(w, "lbDescricao");
            auto *grade = w->findChild<QTableView *>(QStringLiteral("grdNivel"));
            linhas = grade->model()->rowCount();
            if (escolher) {
                // Two steps down from the first row reach the third, level 3 at 44.00.
                tecla(grade, Qt::Key_Down);
                tecla(grade, Qt::Key_Down);
                tecla(w, Qt::Key_Return);
            } else {
                tecla(w, Qt::Key_Escape);
            }
        });
        const std::optional<NivelEscolhido> n = md->BuscarNivel(1, kMarguerita, 0);
        EXPECT_EQ(codigo, QStringLiteral("1352"));
        EXPECT_EQ(descricao.trimmed(), QStringLiteral("Pizza marguerita"));
        EXPECT_EQ(linhas, 3);
        // Cancelling must be told apart from a choice by an empty optional, not by a level of 0.
        ASSERT_EQ(n.has_value(), escolher);
        if (escolher) {
            EXPECT_EQ(n->PNI_NIVEL, 3);
            EXPECT_EQ(n->PNI_DESCRICAO, QStringLiteral("G"));
            EXPECT_EQ(n->PNI_VALOR, c("44"));
        }
    }
}

TEST_F(NiveisSubProdutos, ListaDeSubProdutosPorTipoDeVendaOrdemEPreco)
{
    // The doce's price comes from a promotion, so the day has to be fixed before listing.
    md->dCAI_DATA = kTerca;
    std::vector<SubProdutoListado> l;
    ASSERT_TRUE(ListarSubProdutos(kPizza, 1, tvBalcao, tvNone, false, l));
    // Also fixes the order without the touch flag: 1351, 1352, 1353.
    EXPECT_EQ(codigos(l), (std::vector<int>{kCalabresa, kMarguerita, kDoce}));
    EXPECT_EQ(l[0].PNI_VALOR, c("15")); // the first level's price
    EXPECT_EQ(l[2].PNI_VALOR, c("32")); // the promotion's

    // Shown price: the mix price, else the combo price, else the promotional, else the level's.
    executar("UPDATE CADPRODUTONIVEL SET PNI_VALORCOMBO = 20 WHERE PRO_CODIGO IN (1351, 1353)");
    executar("UPDATE PROMOCAOPRODUTOITEM SET PPI_VALORMIX = 28");
    // The flag is now true, the setting under which the display price and the touch order are
    // checked.
    ASSERT_TRUE(ListarSubProdutos(kPizza, 1, tvBalcao, tvNone, true, l));
    std::map<int, Currency> exibido;
    for (const SubProdutoListado &s : l)
        exibido[s.PRO_CODIGO] = s.VALOR_EXIBICAO;
    // The combo price of 20 replaces the calabresa's own 15. The marguerita has neither a mix nor
    // a combo price and shows its level's 24. The doce has all of them, and its mix price of 28
    // goes before the combo's 20 and the promotion's 32.
    EXPECT_EQ(exibido[kCalabresa], c("20"));
    EXPECT_EQ(exibido[kMarguerita], c("24"));
    EXPECT_EQ(exibido[kDoce], c("28"));

    // Touch order by priority: 1, 2, then the one without (0).
    definirConfig("CFG_TOUCH_ORDEMPRODUTO", "P");
    // A priority of 0 means none and goes last, so sorting by the plain number would wrongly put
    // the calabresa first.
    executar("UPDATE RCADPRODUTO SET PRO_PRIORIDADE = CASE PRO_CODIGO WHEN 1351 THEN 0 WHEN 1352 THEN 2 ELSE 1 END "
             "WHERE PRO_CODIGO IN (1351, 1352, 1353)");
    ASSERT_TRUE(ListarSubProdutos(kPizza, 1, tvBalcao, tvNone, true, l));
    EXPECT_EQ(codigos(l), (std::vector<int>{kDoce, kMarguerita, kCalabresa}));

    // Unavailable for the counter's head-office type (or for every type): left out, except when
    // listing for no sale type.
    const int tpv = md->ObterTipoVendaSite(tvBalcao, tvNone);
    // A row with type 0 blocks the product for every sale type, so both rounds must leave out the
    // same product.
    for (const int tipo : {tpv, 0}) {
        SCOPED_TRACE(tipo);
        // Keeps one blocking row in force per round; otherwise the first round's row would hide
        // the product in the second as well.
        executar("DELETE FROM CADPRODUTOINATIVOTPV");
        executar("INSERT INTO CADPRODUTOINATIVOTPV (LOJ_CODIGO, PRO_CODIGO, TPV_CODIGO) VALUES (1, 1352, :T)", {{"T", tipo}});
        ASSERT_TRUE(ListarSubProdutos(kPizza, 1, tvBalcao, tvNone, false, l));
        // The priority order configured above does not show here, because the flag is false again:
        // the calabresa is back in front.
        EXPECT_EQ(codigos(l), (std::vector<int>{kCalabresa, kDoce}));
        ASSERT_TRUE(ListarSubProdutos(kPizza, 1, tvNone, tvNone, false, l));
        EXPECT_EQ(codigos(l), (std::vector<int>{kCalabresa, kMarguerita, kDoce}));
    }
}

// Choosing a sub-product that has sub-products of its own goes one level down instead of
// finishing. The exception is a product that composes by itself on the touch screen, which is
// taken at once.
TEST_F(NiveisSubProdutos, EscolhaDesceNosSubProdutosDoSubProduto)
{
    // The calabresa has a sub-product of its own, a stuffed-crust one.
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_ATIVO, PRO_CODIGOPRINCIPAL, "
             "PRO_COMPAUTOMATICAMENTE) VALUES (1, 1354, 'Calabresa borda recheada', 'UN', 'S', 1351, 'N')");
    executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO) VALUES (1, 1354)");
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) VALUES (1, 1354, 1, 50, 'S')");
    struct Caso
    {
        const char *nome;
        bool touch;
        // Written to the calabresa's PRO_COMPAUTOMATICAMENTE before the selection is opened.
        const char *compoe;
        bool desce;
    };
    const Caso casos[] = {
        {"keyboard", false, "N", true},
        {"keyboard, composing by itself", false, "S", true},
        {"touch", true, "N", true},
        {"touch, composing by itself: taken as it is", true, "S", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        executar("UPDATE CADPRODUTO SET PRO_COMPAUTOMATICAMENTE = :C WHERE PRO_CODIGO = 1351", {{"C", caso.compoe}});
        // A new selection for each case, since going down replaces the list it holds. The touch
        // behaviour comes from the second argument here; the request keeps the keyboard screen
        // type.
        SelecaoSubProduto s(pedido(), caso.touch);
        ASSERT_TRUE(s.Abrir());
        // Makes sure that index 0, chosen below, is the product that has a sub-product.
        ASSERT_EQ(s.Lista().front().PRO_CODIGO, kCalabresa);
        if (caso.desce) {
            // After Desceu the selection's list already holds the next level's products, so the
            // same index 0 now means product 1354.
            ASSERT_EQ(s.Escolher(0), SelecaoSubProduto::Escolha::Desceu);
            EXPECT_EQ(codigos(s.Lista()), std::vector<int>{1354});
            // The touch screen shows the product gone into at the top; the keyboard keeps the main one.
            EXPECT_EQ(s.CodigoTopo(), caso.touch ? kCalabresa : kPizza);
            // Product 1354 has nothing below it, so choosing it ends the selection and fills
            // Resultado.
            ASSERT_EQ(s.Escolher(0), SelecaoSubProduto::Escolha::Escolhida);
            EXPECT_EQ(s.Resultado()->PRO_CODIGO, 1354);
        } else {
            ASSERT_EQ(s.Escolher(0), SelecaoSubProduto::Escolha::Escolhida);
            EXPECT_EQ(s.Resultado()->PRO_CODIGO, kCalabresa);
        }
    }
}

// Whether a mandatory choice may be cancelled depends on there being something to sell: with
// products listed it is refused with a message, with an empty list it is allowed, or the operator
// could never leave the screen.
TEST_F(NiveisSubProdutos, CancelarEscolhaObrigatoria)
{
    // Mandatory with sub-products to sell: refused, with the reason.
    prompter->esperarMensagem(QStringLiteral("É necessário realizar o lançamento do produto."));
    // This part works on the selection alone, without a screen; the last part goes through the
    // real dialog.
    SelecaoSubProduto obrigatoria(pedido(true), false);
    ASSERT_TRUE(obrigatoria.Abrir());
    EXPECT_FALSE(obrigatoria.PodeCancelar());
    // Not mandatory: it closes.
    SelecaoSubProduto livre(pedido(false), false);
    ASSERT_TRUE(livre.Abrir());
    EXPECT_TRUE(livre.PodeCancelar());
    // Mandatory but nothing can be sold (every sub-product unavailable at the counter): the
    // warning of the empty list, and the screen closes; the picker answers none.
    executar("INSERT INTO CADPRODUTOINATIVOTPV (LOJ_CODIGO, PRO_CODIGO, TPV_CODIGO) SELECT 1, PRO_CODIGO, 0 FROM CADPRODUTO "
             "WHERE PRO_CODIGOPRINCIPAL = 1350");
    // Expected before the dialog is opened, since the warning comes up along the way.
    prompter->esperarMensagem(QStringLiteral("Não há nenhum sub-produto de produto cadastrado."));
    aoAbrirModal(QStringLiteral("frmSubProduto"), [](QWidget *w) {
        // Return on an empty list must neither choose nor close; Escape then closes the dialog
        // although the choice is mandatory.
        tecla(w, Qt::Key_Return); // nothing to take
        tecla(w, Qt::Key_Escape);
    });
    // Goes through the module's own hook, so the wiring made in SetUp is covered together with the
    // dialog.
    EXPECT_FALSE(md->aoEscolherSubProduto(pedido(true)));
    EXPECT_TRUE(prompter->contem(QStringLiteral("Não há nenhum sub-produto de produto cadastrado.")));
}

// The keyboard counter sells a pizza through both pickers: the sub-product list, then the level
// list; and the promoted one (a single level) straight after its sub-product, with its promotion
// kept on the sale item.
TEST_F(NiveisSubProdutos, BalcaoLancaSubProdutoNoNivelEscolhidoEPromocao)
{
    md->dCAI_DATA = kTerca;
    // The demo order is calabresa, marguerita, doce, so one step down from the first row selects
    // the marguerita.
    aoAbrirModal(QStringLiteral("frmSubProduto"), [&](QWidget *w) {
        EXPECT_EQ(Apoio::rotulo(w, "lbCodigo"), QStringLiteral("1350"));
        tecla(w->findChild<QTableView *>(QStringLiteral("grdSubProduto")), Qt::Key_Down);
        // The level list's handler is armed from inside this one, before Return, because
        // confirming the sub-product is what leads on to that second dialog.
        aoAbrirModal(QStringLiteral("frmBuscarNivel"), [](QWidget *n) {
            // From the first level to the second, the M at 34.00.
            tecla(n->findChild<QTableView *>(QStringLiteral("grdNivel")), Qt::Key_Down);
            tecla(n, Qt::Key_Return);
        });
        tecla(w, Qt::Key_Return);
    });
    Currency q(1);
    ASSERT_TRUE(bal->CarregarProduto(QStringLiteral("1350"), QStringLiteral("D"), q)) << prompter->textos().join('|').toStdString();
    // CarregarProduto leaves the outcome of both pickers in the counter's fields: typing 1350 ends
    // with the marguerita as current product. LanctoItem is then given that code and not the
    // pizza's.
    EXPECT_EQ(bal->iPRO_CODIGO, kMarguerita);
    EXPECT_EQ(bal->iPNI_NIVEL, 2);
    EXPECT_EQ(bal->vPNI_VALOR, c("34"));
    EXPECT_EQ(bal->iPRP_CODIGO, 0);
    ASSERT_TRUE(bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("D"), q));

    // Two steps down select the doce. It has a single level, so no handler for the level list is
    // armed.
    aoAbrirModal(QStringLiteral("frmSubProduto"), [&](QWidget *w) {
        auto *grade = w->findChild<QTableView *>(QStringLiteral("grdSubProduto"));
        tecla(grade, Qt::Key_Down);
        tecla(grade, Qt::Key_Down);
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(bal->CarregarProduto(QStringLiteral("1350"), QStringLiteral("D"), q));
    EXPECT_EQ(bal->iPRO_CODIGO, kDoce);
    EXPECT_EQ(bal->vPNI_VALOR, c("32"));
    ASSERT_TRUE(bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("D"), q));

    DataSetPtr ds;
    // Sorted by launch number so that the marguerita, sold first, is the first row.
    ASSERT_EQ(md->Consultar(QStringLiteral("SELECT PRO_CODIGO, PNI_NIVEL, VIT_VLRUNIT, PRP_CODIGO, PPI_SEQ FROM VENDAITEM "
                                           "WHERE VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO"),
                            ds, TMDDatabase::ibtAuxiliar, {{"V", bal->iVEN_CONTROLE}}),
              TMDDatabase::rsOk);
    ASSERT_EQ(ds->RecordCount(), 2);
    ds->First();
    EXPECT_EQ(ds->FieldByName("PRO_CODIGO").asInteger(), kMarguerita);
    EXPECT_EQ(ds->FieldByName("PNI_NIVEL").asInteger(), 2);
    // Without a promotion the counter holds 0, but the sale item stores null.
    EXPECT_TRUE(ds->FieldByName("PRP_CODIGO").isNull());
    ds->Next();
    EXPECT_EQ(ds->FieldByName("PRO_CODIGO").asInteger(), kDoce);
    EXPECT_EQ(ds->FieldByName("VIT_VLRUNIT").asCurrency(), c("32"));
    EXPECT_EQ(ds->FieldByName("PRP_CODIGO").asInteger(), 1);
    EXPECT_EQ(ds->FieldByName("PPI_SEQ").asInteger(), 1);
    // The receipt line: the product and its level.
    ClientDataSet &itens = MD->cdsVendaItem;
    // Moves to the first line, the marguerita; its level M is appended to the product name after a
    // slash.
    itens.First();
    EXPECT_EQ(itens.FieldByName(QStringLiteral("ProdutoNivel")).asString(), QStringLiteral("Pizza marguerita/M"));
}

// The touch picker: plain white panels without a font colour turn blue with white texts; a tile
// touched is the choice; cancelling gives none.
TEST_F(NiveisSubProdutos, TouchEscolheOuCancela)
{
    for (const bool escolher : {true, false}) {
        SCOPED_TRACE(escolher ? "chosen" : "cancelled");
        PedidoSubProduto p = pedido();
        // With this screen type the hook opens the touch dialog instead of the keyboard one.
        p.sTipoTelaVenda = QStringLiteral("TS");
        p.sCorFundoDe = p.sCorFundoPara = QStringLiteral("clWhite");
        QColor fundo, fonte;
        aoAbrirModal(QStringLiteral("frmTouchSubProduto"), [&](QWidget *w) {
            auto *grade = w->findChild<QListView *>(QStringLiteral("dbcgProduto"));
            ASSERT_EQ(grade->model()->rowCount(), 3);
            // The cast relies on the grid using the tile model. The tile's colours are copied out
            // here because they are compared only after the dialog has closed.
            const Untfuncoes::TileVenda &t = static_cast<GradeTiles::ModeloTiles *>(grade->model())->tile(0);
            fundo = t.ate;
            fonte = t.fonte;
            // The list is sorted by description here, so index 2 is the marguerita; in the
            // keyboard list the same position is the doce.
            if (escolher) // by description: calabresa, doce, marguerita
                emit grade->clicked(grade->model()->index(2, 0));
            else
                w->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        });
        const std::optional<SubProdutoEscolhido> r = md->aoEscolherSubProduto(p);
        // The colour text is read as blue, green, red: cc in the first of the three pairs is a
        // strong blue.
        EXPECT_EQ(fundo, Untfuncoes::CorCadastro(QStringLiteral("$00cc0000")));
        EXPECT_EQ(fonte, QColor(Qt::white));
        ASSERT_EQ(r.has_value(), escolher);
        if (escolher) {
            EXPECT_EQ(r->PRO_CODIGO, kMarguerita);
            EXPECT_EQ(r->DESC_PRODUTO, QStringLiteral("Pizza marguerita"));
        }
    }
}

// On the touch counter the flavours are painted in the colours of the category the pizza was
// touched in, as the counter paints its own tiles.
TEST_F(NiveisSubProdutos, TouchCounterPaintsTheFlavoursInTheCategoryColours)
{
    definirConfig("CFG_GRUPOTOUCH", "S");
    TfrmTouchVdBalcao frm;
    frm.show();
    // Touches the tile with the given text, as an operator would, and returns false when the grid
    // or the text is not found, so a missing tile fails the test at the ASSERT that called it.
    const auto tocarTexto = [&frm](const char *grade, const QString &texto) {
        auto *v = frm.findChild<QListView *>(QString::fromLatin1(grade));
        for (int i = 0; v && i < v->model()->rowCount(); ++i)
            if (v->model()->index(i, 0).data().toString() == texto) {
                emit v->clicked(v->model()->index(i, 0));
                return true;
            }
        return false;
    };
    QColor de, ate, fonte;
    // Armed before the tiles are touched: the touch on the pizza opens the dialog and waits there
    // until the handler cancels it.
    aoAbrirModal(QStringLiteral("frmTouchSubProduto"), [&](QWidget *w) {
        auto *grade = w->findChild<QListView *>(QStringLiteral("dbcgProduto"));
        ASSERT_GT(grade->model()->rowCount(), 0);
        const Untfuncoes::TileVenda &t = static_cast<GradeTiles::ModeloTiles *>(grade->model())->tile(0);
        de = t.de;
        ate = t.ate;
        fonte = t.fonte;
        w->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    });
    // The category must be touched first: the product grid then offers its pizzas, and its colours
    // are the ones expected in the dialog.
    ASSERT_TRUE(tocarTexto("dbcgGrupo", QStringLiteral("Pizzas")));
    ASSERT_TRUE(tocarTexto("dbcgProduto", QStringLiteral("Pizza")));
    // Both ends of the tile's gradient are compared, each with a different colour, so exchanging
    // them would be noticed.
    EXPECT_EQ(de, Untfuncoes::CorCadastro(QStringLiteral("$00204080")));
    EXPECT_EQ(ate, Untfuncoes::CorCadastro(QStringLiteral("$0080A0E0")));
    EXPECT_EQ(fonte, QColor(Qt::white));
    // Writing a colour as text and reading it back must give the same colour. The three channels
    // differ, so swapping red and blue in just one direction would show.
    EXPECT_EQ(Untfuncoes::CorCadastro(Untfuncoes::NomeCorCadastro(QColor(0x12, 0x34, 0x56))), QColor(0x12, 0x34, 0x56));
}

// A combination rule row priced by its product's promotion carries the promotion's keys.
TEST_F(NiveisSubProdutos, RegraDeCombinacaoComPromocao)
{
    md->dCAI_DATA = kTerca;
    // This rule applies to every combination (RGC_TODAS 'S'), while the next one is tied to
    // combination number 2. Asking for number 2 must therefore return both.
    executar("INSERT INTO CONFIGREGRACOMB (LOJ_CODIGO, RGC_CODIGO, RGC_TODAS, RGC_NUMCOMBINACAO, PRO_CODIGO, PNI_NIVEL, RGC_QTDE) "
             "VALUES (1, 1, 'S', 0, 1353, 1, 1)");
    executar("INSERT INTO CONFIGREGRACOMB (LOJ_CODIGO, RGC_CODIGO, RGC_TODAS, RGC_NUMCOMBINACAO, PRO_CODIGO, PNI_NIVEL, RGC_QTDE) "
             "VALUES (1, 2, 'N', 2, 1351, 3, 1)");
    const std::vector<Combinacao::RegraCombinacao> regras = Combinacao::RegrasAplicaveis(2);
    ASSERT_EQ(regras.size(), 2u);
    for (const Combinacao::RegraCombinacao &r : regras) {
        SCOPED_TRACE(r.PRO_CODIGO);
        const bool promovida = r.PRO_CODIGO == kDoce;
        // The doce takes the promotion's 32; the calabresa's level 3 has no promotion and keeps
        // its own 25, with both promotion keys at 0.
        EXPECT_EQ(r.PNI_VALOR, promovida ? c("32") : c("25"));
        EXPECT_EQ(r.PRP_CODIGO, promovida ? 1 : 0);
        EXPECT_EQ(r.PPI_SEQ, promovida ? 1 : 0);
    }
}

} // namespace
