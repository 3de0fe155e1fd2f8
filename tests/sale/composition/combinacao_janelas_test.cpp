// Both combination windows offscreen, driven as an operator does: the touch window by its tiles
// and receipt column, the keyboard window by codes and keys, each to a launch into the counter
// sale, and cancelled leaving the sale as it was.
#include "combinacao_fixture.h"

#include "core/db/ClientDataSet.h"
#include "sale/composition/ui/TfrmCombProduto.h"
#include "sale/composition/ui/TfrmTouchCombProduto.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "kit/ShellHooks.h"
#include "kit/TileVenda.h"
#include "kit/Untfuncoes_tela.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

using namespace Combinacao;

namespace {

using Apoio::c;

// Touches the tile whose text starts with the description.
void tocar(QWidget *w, const QString &descricao)
{
    // Selecting a group is what fills the product list, so the tiles are counted again for each
    // group. The group that holds the tile stays selected afterwards, and later steps of a test
    // may rely on that.
    auto *grupos = w->findChild<QListView *>(QStringLiteral("dbcgGrupo"));
    auto *produtos = w->findChild<QListView *>(QStringLiteral("dbcgProduto"));
    ASSERT_TRUE(grupos && produtos);
    for (int g = 0; g < grupos->model()->rowCount(); ++g) {
        grupos->setCurrentIndex(grupos->model()->index(g, 0));
        for (int p = 0; p < produtos->model()->rowCount(); ++p) {
            const QModelIndex i = produtos->model()->index(p, 0);
            if (i.data().toString().startsWith(descricao)) {
                // Emitting the signal runs the window's handler without mouse events, so the tile
                // need not be scrolled into view.
                emit produtos->clicked(i);
                return;
            }
        }
    }
    // FAIL marks the test as failed but leaves only this helper; the caller goes on with its next
    // step.
    FAIL() << "no tile " << descricao.toStdString();
}

// QPushButton::click does nothing on a disabled button, so a step that has no effect may mean the
// button was disabled rather than missing.
void clicar(QWidget *w, const char *nome)
{
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(nome));
    ASSERT_TRUE(b) << nome;
    b->click();
}

// The cast is unchecked: w must be the touch window. The numbers come in list order, which shows
// both what is left and how it was numbered.
std::vector<int> numerosEntrada(QWidget *w)
{
    std::vector<int> r;
    for (const ItemCombinacao &it : static_cast<TfrmTouchCombProduto *>(w)->lista().itens())
        r.push_back(it.COM_NULA);
    return r;
}

class JanelasCombinacao : public CombinacaoTeste
{
};

// The handler given to aoAbrirModal is registered before ExibirForm, which returns its result only
// once the window has closed. What the handler sees is therefore kept in locals and checked
// afterwards.
TEST_F(JanelasCombinacao, TouchPorTilesExclusaoLimiteELancamento)
{
    fiscal(true);
    // Both messages are queued before the window opens: the first answers a confirmation with one
    // product, the second a fourth tile when three are in the list.
    prompter->esperarMensagem(QStringLiteral("É necessário, no mínimo, dois produtos."))
        .esperarMensagem(QStringLiteral("Quantidade excedida de combinação. (Máximo 3 produtos)"));
    prompter->responder(true, QStringLiteral("Confirma exclusão do item de combinação Pizza marguerita?"));
    std::vector<int> numeros;
    bool ficouAberta = false;
    aoAbrirModal(QStringLiteral("TfrmTouchCombProduto"), [&](QWidget *w) {
        tocar(w, QStringLiteral("Pizza calabresa"));
        clicar(w, "btConfirmar"); // one product is not a combination
        ficouAberta = w->isVisible();
        tocar(w, QStringLiteral("Pizza marguerita"));
        tocar(w, QStringLiteral("Pizza quatro queijos"));
        tocar(w, QStringLiteral("Pizza calabresa")); // a fourth is refused
        // Deleting the second entry, then adding another: the numbers are never reused.
        auto *cupom = w->findChild<QListView *>(QStringLiteral("dbcgCupom"));
        // Row 1 is the marguerita, the second tile accepted, which is why the confirmation queued
        // above names it.
        cupom->setCurrentIndex(cupom->model()->index(1, 0));
        clicar(w, "btExcluir");
        tocar(w, QStringLiteral("Pizza marguerita"));
        numeros = numerosEntrada(w);
        clicar(w, "btConfirmar");
    });
    const ResultadoCombinacao r = TfrmTouchCombProduto::ExibirForm(parametros(true));
    aplicar(r);
    EXPECT_TRUE(ficouAberta);
    // Entries 1, 2 and 3 lose the 2, and the marguerita touched again enters as 4.
    EXPECT_EQ(numeros, (std::vector<int>{1, 3, 4}));
    ASSERT_TRUE(r.combinou);
    EXPECT_EQ(r.linhasLancadas, 3);
    // The highest price, 50, is split as 16.67 + 16.67 + 16.66, so the three lines add up to
    // exactly 50.
    EXPECT_EQ(r.vTotBruto, c("50")); // the demo charges the highest price, in thirds
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :C AND VIT_COMBINADO = 1",
                  {{"C", bal->iVEN_CONTROLE}})
                  .asInteger(),
              3);
    // The receipt list marks where the combination begins and ends.
    ClientDataSet &cupom = bal->cdsCupom;
    ASSERT_EQ(cupom.RecordCount(), 3);
    // The start mark is read on the first record and the end mark on the last, so the cursor has
    // to be moved before each check.
    cupom.First();
    EXPECT_EQ(cupom.FieldByName(QStringLiteral("SeparadorInicio")).asString(), QStringLiteral("S"));
    EXPECT_TRUE(cupom.FieldByName(QStringLiteral("Linha2")).asString().contains(QStringLiteral("1/3")));
    cupom.Last();
    EXPECT_EQ(cupom.FieldByName(QStringLiteral("SeparadorFim")).asString(), QStringLiteral("S"));
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains(QStringLiteral("1/3 Pizza calabresa"))) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains(QStringLiteral("16,66"))) << rolo.toStdString(); // the last share takes what is left
}

TEST_F(JanelasCombinacao, TouchCodigoNaoHabilitadoECancelar)
{
    prompter->esperarMensagem(QStringLiteral("Produto não encontrado para combinação."));
    // Starting at -1 tells a handler that never ran from a list that is really empty.
    int itens = -1;
    aoAbrirModal(QStringLiteral("TfrmTouchCombProduto"), [&](QWidget *w) {
        clicar(w, "btLanctoCodigo");
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edProduto"));
        ASSERT_TRUE(ed && ed->isVisible());
        ed->setText(QStringLiteral("1")); // cheese bread: not for combinations
        clicar(w, "btnEnter");
        // The refused code leaves the entry field usable: the next code is typed over it and
        // accepted, so the list ends with one item and not two.
        ed->setText(QStringLiteral("1331"));
        clicar(w, "btnEnter");
        itens = static_cast<TfrmTouchCombProduto *>(w)->lista().quantidade();
        clicar(w, "btCancelar"); // closes at once, whatever the list holds
    });
    const ResultadoCombinacao r = TfrmTouchCombProduto::ExibirForm(parametros(true));
    EXPECT_EQ(itens, 1);
    EXPECT_FALSE(r.combinou);
    // The window opens a sale only through the NovaVenda callback when it launches, so a cancelled
    // combination must leave none open.
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_FALSE(md->gb_GerouHoraAberVend); // the window's opening time was given back
}

TEST_F(JanelasCombinacao, TouchSemProdutoCombinavelNaoAbre)
{
    // With no product marked for combination the window gives its message and returns without
    // showing, so no modal handler is registered here.
    executar("UPDATE RCADPRODUTO SET PRO_COMBINACAO = 'N'");
    prompter->esperarMensagem(QStringLiteral("Não há produto cadastrado ou não configurado para combinação."));
    EXPECT_FALSE(TfrmTouchCombProduto::ExibirForm(parametros(true)).combinou);
}

TEST_F(JanelasCombinacao, TecladoPorCodigoComObservacao)
{
    // The ordinary item takes launch number 1, so the two shares become 2 and 3. The sale is
    // already open, and parametros has to be called after this to pick up its control number and
    // total.
    abrirVendaComItem();
    const int itensAntes = MD->cdsVendaItem.RecordCount();
    auto par = parametros(false);
    // Answers the request for a note with a fixed text; returning true accepts it.
    par.EditarObservacao = [](QString &obs) {
        obs = QStringLiteral("BEM ASSADA");
        return true;
    };
    aoAbrirModal(QStringLiteral("TfrmCombProduto"), [](QWidget *w) {
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edCodigo"));
        ASSERT_TRUE(ed);
        ed->setFocus();
        digitar(ed, QStringLiteral("13a31")); // letters do not reach the field
        EXPECT_EQ(ed->text(), QStringLiteral("1331"));
        // Return goes to the window and not to the field, since the window itself handles its
        // keys.
        tecla(w, Qt::Key_Return);
        digitar(ed, QStringLiteral("1333"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(w->findChild<QAbstractItemView *>(QStringLiteral("DBGrid1"))->model()->rowCount(), 2);
        // The keypad asterisk edits the note of the current entry. Code 1333 was entered last, so
        // the note is expected on launch 3 and not on launch 2.
        tecla(w, Qt::Key_Asterisk, Qt::KeypadModifier);
        tecla(w, Qt::Key_F5);
    });
    const ResultadoCombinacao r = TfrmCombProduto::ExibirForm(par);
    aplicar(r);
    ASSERT_TRUE(r.combinou);
    EXPECT_EQ(MD->cdsVendaItem.RecordCount(), itensAntes + 2);
    // The total carries on from the open sale: 5.50 + 46 = 51.50.
    EXPECT_EQ(r.vTotBruto, c("5.50") + c("46")); // the highest of 40 and 46, in halves
    EXPECT_EQ(ler("SELECT VIT_OBSERVACAO FROM VENDAITEM WHERE VEN_CONTROLE = :C AND VIT_NUMLANCTO = 3",
                  {{"C", bal->iVEN_CONTROLE}})
                  .asString(),
              QStringLiteral("BEM ASSADA"));
}

TEST_F(JanelasCombinacao, TecladoEscPerguntaAntesDeCancelar)
{
    abrirVendaComItem();
    const int itensAntes = MD->cdsVendaItem.RecordCount();
    const Currency bruto = bal->vTotBruto;
    // The same question is queued twice with opposite answers, used in order: the first Escape
    // gets no, the second gets yes.
    prompter->responder(false, QStringLiteral("Deseja realmente cancelar a Combinação de Produto?"))
        .responder(true, QStringLiteral("Deseja realmente cancelar a Combinação de Produto?"));
    bool continuouAberta = false;
    aoAbrirModal(QStringLiteral("TfrmCombProduto"), [&](QWidget *w) {
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edCodigo"));
        digitar(ed, QStringLiteral("1332"));
        tecla(w, Qt::Key_Return);
        tecla(w, Qt::Key_Escape); // answered no: the window and its list stay
        continuouAberta = w->isVisible();
        tecla(w, Qt::Key_Escape); // answered yes
    });
    const ResultadoCombinacao r = TfrmCombProduto::ExibirForm(parametros(false));
    EXPECT_TRUE(continuouAberta);
    EXPECT_FALSE(r.combinou);
    EXPECT_EQ(MD->cdsVendaItem.RecordCount(), itensAntes);
    // A cancelled result still carries the total it was given, so it must equal the one read
    // before the window opened.
    EXPECT_EQ(r.vTotBruto, bruto);
}

// The pass without shortcuts comes first and ends in a cancel, so no sale is open when the second
// pass launches its combination with F5.
TEST_F(JanelasCombinacao, TouchTeclasDeFuncaoSoComAtalhos)
{
    for (const bool atalhos : {false, true}) {
        SCOPED_TRACE(atalhos ? "com atalhos" : "sem atalhos");
        // The parameters are taken again in each pass because they describe the sale as it is at
        // that moment.
        ParametrosCombinacao par = parametros(true);
        par.Atalhos = atalhos;
        QString legenda;
        bool abertaAposF5 = false;
        aoAbrirModal(QStringLiteral("TfrmTouchCombProduto"), [&](QWidget *w) {
            legenda = w->findChild<QPushButton *>(QStringLiteral("btConfirmar"))->text();
            tocar(w, QStringLiteral("Pizza calabresa"));
            tocar(w, QStringLiteral("Pizza marguerita"));
            tecla(w, Qt::Key_F5);
            abertaAposF5 = w->isVisible();
            // When F5 is ignored the window is still open, and the handler must close it itself
            // for ExibirForm to return.
            if (abertaAposF5)
                clicar(w, "btCancelar");
        });
        const ResultadoCombinacao r = TfrmTouchCombProduto::ExibirForm(par);
        aplicar(r);
        EXPECT_EQ(legenda, atalhos ? QStringLiteral("Confirmar (F5)") : QStringLiteral("Confirmar"));
        EXPECT_EQ(abertaAposF5, !atalhos);
        EXPECT_EQ(r.combinou, atalhos);
    }
}

// A horizontal drag over the viewport, as a finger swipes.
void arrastar(QWidget *viewport, QPoint de, QPoint ate)
{
    // sendEvent delivers the event before it returns, so the effect of a swipe can be checked
    // straight after, and the event may live on the stack. botoes is the set of buttons still held
    // once the event has happened, hence none on release.
    const auto enviar = [viewport](QEvent::Type tipo, QPoint p, Qt::MouseButtons botoes) {
        QMouseEvent e(tipo, QPointF(p), viewport->mapToGlobal(QPointF(p)), Qt::LeftButton, botoes, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    enviar(QEvent::MouseButtonPress, de, Qt::LeftButton);
    // A move halfway lets the viewport see a drag and not a plain click: from (300, 40) to (60,
    // 44) it passes through (180, 42).
    enviar(QEvent::MouseMove, (de + ate) / 2, Qt::LeftButton);
    enviar(QEvent::MouseButtonRelease, ate, Qt::NoButton);
}

// The position is checked after each gesture, so the steps form one walk through the pages: 0, 1,
// 2, 1, 0.
TEST_F(JanelasCombinacao, TouchPaginaOsTilesPorBotaoESwipe)
{
    // Enough pizzas in the group for several pages of tiles.
    for (int i = 0; i < 200; ++i) {
        // Codes 1400 to 1599 stay clear of the demo's pizzas. Each product needs three rows: the
        // product in group 3, its combination flag and its price at level 1.
        const SqlParams p{{"P", 1400 + i}};
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) "
                 "VALUES (1, :P, :D, 'UN', 3, 'S')",
                 {{"P", 1400 + i}, {"D", QStringLiteral("Pizza extra %1").arg(i, 3, 10, QLatin1Char('0'))}});
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_COMBINACAO, PRO_ST, PRO_ALIQUOTA, DPI_CODIGO) "
                 "VALUES (1, :P, 'S', 'T', 18, 1)", p);
        executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) "
                 "VALUES (1, :P, 1, 30, 'S')", p);
    }
    // paginaEsperada is the page reached after the gesture, counted from the top of the grid and
    // not from the step before, so changing the order of the steps changes the expected values.
    struct Passo
    {
        const char *nome;
        std::function<void(QWidget *, QListView *)> gesto;
        int paginaEsperada;
    };
    const std::vector<Passo> passos{
        {"botão para baixo", [](QWidget *w, QListView *) { clicar(w, "btDownProduto"); }, 1},
        {"swipe para a esquerda", [](QWidget *, QListView *v) { arrastar(v->viewport(), {300, 40}, {60, 44}); }, 2},
        {"swipe para a direita", [](QWidget *, QListView *v) { arrastar(v->viewport(), {60, 40}, {300, 44}); }, 1},
        {"botão para cima", [](QWidget *w, QListView *) { clicar(w, "btUpProduto"); }, 0},
    };
    int itens = -1;
    // The walk is a lambda of its own because a failed ASSERT returns only from the function it is
    // in: the handler below still reaches its cancel and the window closes.
    const auto percorrer = [&](QWidget *w) {
        auto *v = w->findChild<QListView *>(QStringLiteral("dbcgProduto"));
        auto *grupos = w->findChild<QListView *>(QStringLiteral("dbcgGrupo"));
        ASSERT_TRUE(v && grupos);
        // match stops at its first hit by default, so a size of 1 means the group was found.
        const QModelIndexList pratos = grupos->model()->match(grupos->model()->index(0, 0), Qt::DisplayRole,
                                                              QStringLiteral("Pratos"));
        ASSERT_EQ(pratos.size(), 1);
        grupos->setCurrentIndex(pratos.front());
        // The 200 products added here join the three pizzas of the demo.
        ASSERT_EQ(v->model()->rowCount(), 203);
        // The grid shows no scroll bar: its pages move only by the buttons and swipes.
        EXPECT_EQ(v->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        esperarAte([v] { return v->verticalScrollBar()->maximum() > 0; }); // the tiles are laid out after showing
        // A page is as many whole rows of tiles as the grid shows.
        const int linha = v->gridSize().height();
        // The integer division drops a row that is only partly visible: a viewport of 500 with
        // rows of 120 gives 4 rows, a page of 480.
        const int pagina = v->viewport()->height() / linha * linha;
        ASSERT_GT(pagina, linha);
        // The walk goes as far as page 2. With a shorter range the scroll bar would clamp its
        // value and the expected positions would not be reached.
        ASSERT_GT(v->verticalScrollBar()->maximum(), 2 * pagina) << "the grid must hold several pages";
        for (const Passo &p : passos) {
            SCOPED_TRACE(p.nome);
            p.gesto(w, v);
            EXPECT_EQ(v->verticalScrollBar()->value(), p.paginaEsperada * pagina);
            // The first tile of the page becomes the current one.
            const QRect atual = v->visualRect(v->currentIndex());
            // visualRect is in viewport coordinates, so the tile that covers (6, 6) is the one in
            // the top left corner of the page.
            EXPECT_TRUE(atual.contains(QPoint(6, 6))) << atual.x() << "," << atual.y();
        }
    };
    aoAbrirModal(QStringLiteral("TfrmTouchCombProduto"), [&](QWidget *w) {
        percorrer(w);
        itens = static_cast<TfrmTouchCombProduto *>(w)->lista().quantidade();
        clicar(w, "btCancelar");
    });
    EXPECT_FALSE(TfrmTouchCombProduto::ExibirForm(parametros(true)).combinou);
    EXPECT_EQ(itens, 0); // a swipe over a tile does not add it
}

// Touching a tile leaves the group's colours in md->CoresConsulta. The cases cover a group with
// all its colours, one without a font colour, one with none, and tiles with images.
TEST_F(JanelasCombinacao, TouchCoresDosTilesChegamAConsultaDoProduto)
{
    const QString branco = QStringLiteral("clWhite");
    // The first texts are written to the group and to the setting; the QString fields are what
    // must come out. An invalid topoTile skips the pixel check, as for tiles with images.
    struct Caso
    {
        const char *nome;
        const char *fundo, *fundo2, *fonte, *imagens;
        QString de, ate, corFonte, titulo;
        QColor topoTile;
    };
    // Colour texts are in blue, green, red order, so $000000FF is the pure red of QColor(0xFF, 0,
    // 0). A missing font colour falls back to white, and with images on all three colours are
    // white even though the group has its own.
    const std::vector<Caso> casos{
        {"cores do grupo", "$000000FF", "clYellow", "clNavy", "N", QStringLiteral("$000000FF"),
         QStringLiteral("clYellow"), QStringLiteral("clNavy"), QStringLiteral("Produtos - Pratos"), QColor(0xFF, 0, 0)},
        {"fonte do grupo vazia", "$000000FF", "clYellow", "", "N", QStringLiteral("$000000FF"),
         QStringLiteral("clYellow"), branco, QStringLiteral("Produtos - Pratos"), QColor(0xFF, 0, 0)},
        // A group without colours reads the default ones: the highlight down to light blue.
        {"grupo sem cores", "", "", "", "N", QStringLiteral("clHighlight"), QStringLiteral("$00FFC082"), branco,
         QStringLiteral("Produtos - Pratos"), Untfuncoes::CorPadraoDe()},
        {"tiles com imagens", "$000000FF", "clYellow", "clNavy", "S", branco, branco, branco,
         QStringLiteral("Produtos - Pratos"), QColor()},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // NULLIF turns an empty text into NULL, so the cases without a colour store none at all.
        executar("UPDATE CADGRUPOPRODUTO SET GRP_CORFUNDO = NULLIF(:A, ''), GRP_MCORFUNDO2 = NULLIF(:B, ''), "
                 "GRP_CORFONTEDESCRICAO = NULLIF(:C, '') WHERE GRP_CODIGO = 3",
                 {{"A", QString::fromLatin1(k.fundo)}, {"B", QString::fromLatin1(k.fundo2)}, {"C", QString::fromLatin1(k.fonte)}});
        definirConfig(QStringLiteral("CFG_LayoutVendaImgProd"), QString::fromLatin1(k.imagens));
        // Cleared in each round, so that colours left by the previous case cannot satisfy the
        // checks.
        md->CoresConsulta = {};
        QString titulo;
        QColor topo;
        aoAbrirModal(QStringLiteral("TfrmTouchCombProduto"), [&](QWidget *w) {
            // Besides filling the colours, the touch leaves the group Pratos selected; the title
            // and the tile in row 0 read below belong to it.
            tocar(w, QStringLiteral("Pizza calabresa"));
            titulo = w->findChild<QLabel *>(QStringLiteral("lblProdutos"))->text();
            auto *v = w->findChild<QListView *>(QStringLiteral("dbcgProduto"));
            const QRect r = v->visualRect(v->model()->index(0, 0));
            // The pixel is taken at the middle of the tile's width, five below its top edge, where
            // the gradient has barely left its first colour.
            topo = v->viewport()->grab().toImage().pixelColor(r.center().x(), r.top() + 5);
            clicar(w, "btCancelar");
        });
        (void)TfrmTouchCombProduto::ExibirForm(parametros(true));
        EXPECT_EQ(md->CoresConsulta.de, k.de);
        EXPECT_EQ(md->CoresConsulta.ate, k.ate);
        EXPECT_EQ(md->CoresConsulta.fonte, k.corFonte);
        EXPECT_EQ(titulo, k.titulo);
        if (k.topoTile.isValid()) { // the tile starts from the group's first colour
            // The tolerance allows for the gradient's first steps: for a red of 255 any value from
            // 215 up passes, and green and blue may reach 40.
            EXPECT_NEAR(topo.red(), k.topoTile.red(), 40);
            EXPECT_NEAR(topo.green(), k.topoTile.green(), 40);
            EXPECT_NEAR(topo.blue(), k.topoTile.blue(), 40);
        }
    }
}

// Each window must run the registered fiscal menu once on F12 and stay open. The touch window
// shows no sale type and its clock ticks every second, against every 30 seconds on the keyboard
// one.
TEST_F(JanelasCombinacao, BarrasDeTituloERodapeEMenuFiscalNaF12)
{
    struct Caso
    {
        const char *janela;
        bool touch;
        const char *cancelar;
        QString tipoVenda;
        int intervaloRelogio;
    };
    const std::vector<Caso> casos{
        {"TfrmCombProduto", false, "btnCancelar", QStringLiteral("Balcão"), 30000},
        {"TfrmTouchCombProduto", true, "btCancelar", QString(), 1000},
    };
    int menus = 0;
    // The registration outlives the test while the lambda refers to the local menus, so it has to
    // be replaced before the test returns.
    Untfuncoes::RegistrarMenuFiscal([&menus] { ++menus; }, [] { return true; });
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.janela);
        menus = 0;
        bool aberta = false, botaoMenuFiscal = false;
        QString tipo;
        int intervalo = 0;
        aoAbrirModal(QString::fromLatin1(k.janela), [&](QWidget *w) {
            tecla(w, Qt::Key_F12);
            aberta = w->isVisible();
            tipo = w->findChild<QLabel *>(QStringLiteral("lblTipoVenda"))->text();
            intervalo = w->findChild<QTimer *>(QStringLiteral("tmrHora"))->interval();
            auto *b = w->findChild<QPushButton *>(QStringLiteral("btnMenuFiscal"));
            // The null check turns a missing button into a failed expectation instead of a crash
            // inside the open window.
            botaoMenuFiscal = b && b->isEnabled();
            clicar(w, k.cancelar);
        });
        const ResultadoCombinacao r = k.touch ? TfrmTouchCombProduto::ExibirForm(parametros(true))
                                              : TfrmCombProduto::ExibirForm(parametros(false));
        EXPECT_FALSE(r.combinou);
        EXPECT_EQ(menus, 1);
        EXPECT_TRUE(aberta);
        EXPECT_TRUE(botaoMenuFiscal);
        EXPECT_EQ(tipo, k.tipoVenda);
        EXPECT_EQ(intervalo, k.intervaloRelogio);
    }
    // The checks above are EXPECTs, which do not leave the test when they fail, so this line is
    // reached and the lambda that refers to menus is dropped.
    Untecf::InstalarServicosECF(); // the fiscal menu of the printer again
}

// md->gb_GerouHoraAberVend tells whether the opening time has been taken. The Cancel button gives
// back a time the window took, but not one the sale already had; Escape on an empty list leaves it
// taken.
TEST_F(JanelasCombinacao, TecladoCancelarDevolveAHoraDeAberturaDaVenda)
{
    struct Caso
    {
        const char *nome;
        bool horaJaTomada; // the sale took its opening time before the window
        bool pelaTeclaEsc;
        bool horaEsperada;
    };
    const std::vector<Caso> casos{
        {"Cancelar com a lista vazia", false, false, false},
        {"Esc com a lista vazia fecha sem devolver", false, true, true},
        {"Cancelar quando a hora era da venda", true, false, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Set in each round because a case can leave the flag true: the Escape case does, and its
        // value must not reach the next one.
        md->gb_GerouHoraAberVend = k.horaJaTomada;
        aoAbrirModal(QStringLiteral("TfrmCombProduto"), [&](QWidget *w) {
            if (k.pelaTeclaEsc)
                tecla(w, Qt::Key_Escape);
            else
                clicar(w, "btnCancelar");
        });
        EXPECT_FALSE(TfrmCombProduto::ExibirForm(parametros(false)).combinou);
        EXPECT_EQ(md->gb_GerouHoraAberVend, k.horaEsperada);
    }
}

} // namespace

namespace {

// The keyboard counter opens the half-and-half window from its code field: when the window goes
// (Esc), the keyboard is back on that field with its
// window active, and the next digit typed lands there instead of being lost.
TEST_F(JanelasCombinacao, TheKeyboardWindowGivesTheKeyboardBackToTheCountersCodeField)
{
    Untfuncoes::FixarPosicaoJanelas(); // the dialog rules the program installs at start
    QWidget balcao;
    balcao.setObjectName(QStringLiteral("frmVdBalcao"));
    auto *l = new QVBoxLayout(&balcao);
    auto *codigo = new QLineEdit(&balcao);
    codigo->setObjectName(QStringLiteral("edtCodigo"));
    // With a second field in the window, the focus merely returning to the window is not enough to
    // pass; it has to be on codigo.
    l->addWidget(new QLineEdit(&balcao));
    l->addWidget(codigo);
    balcao.resize(600, 300);
    balcao.show();
    balcao.activateWindow();
    // Activation arrives through the event loop, and hasFocus is true only in the active window,
    // so each step is waited for before the next one.
    ASSERT_TRUE(esperarAte([&] { return QApplication::activeWindow() == &balcao; }));
    codigo->setFocus();
    ASSERT_TRUE(esperarAte([&] { return codigo->hasFocus(); }));
    bool aberta = false;
    aoAbrirModal(QStringLiteral("TfrmCombProduto"), [&](QWidget *w) {
        aberta = true;
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(TfrmCombProduto::ExibirForm(parametros(false)).combinou);
    EXPECT_TRUE(aberta);
    ASSERT_TRUE(esperarAte([&] { return codigo->hasFocus() && QApplication::activeWindow() == &balcao; }));
    // The digit goes to whichever widget holds the focus and not to codigo directly; otherwise the
    // text would arrive even with the keyboard elsewhere. The wait above ensures that focusWidget
    // is not null.
    QKeyEvent digito(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QApplication::sendEvent(QApplication::focusWidget(), &digito);
    EXPECT_EQ(codigo->text(), QStringLiteral("7"));
}

} // namespace
