// The touch counter screen's layouts offscreen: the receipt's side, where the categories sit, the
// tile sizes, and how the alternating layouts swap categories and products as the cashier works.
#include "../BalcaoTeste.h"

#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmTouchVdBalcao.h"
#include "sale/model/TMD.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>

namespace {

// Finds the screen's widgets by object name, so the strings passed in must match the names the
// screen gives its widgets. A name that isn't there yields null, which the tests dereference
// without checking.
class LayoutTouchBalcao : public BalcaoTeste
{
protected:
    QWidget *painel(QWidget &w, const char *nome) { return w.findChild<QWidget *>(QString::fromLatin1(nome)); }
    QListView *grade(QWidget &w, const char *nome) { return w.findChild<QListView *>(QString::fromLatin1(nome)); }
    QPushButton *botao(QWidget &w, const char *nome) { return w.findChild<QPushButton *>(QString::fromLatin1(nome)); }
    // A panel's rectangle in the screen's coordinates.
    QRect area(QWidget &frm, const char *nome)
    {
        // The panels may be nested at different depths, so their own positions can't be compared.
        // Mapping each origin to the form puts them all in one coordinate system, and this needs
        // the panel to be a descendant of frm.
        QWidget *p = painel(frm, nome);
        return QRect(p->mapTo(&frm, QPoint(0, 0)), p->size());
    }
    void mostrar(TfrmTouchVdBalcao &frm)
    {
        // Widget visibility and final geometry hold only once the form is shown and its pending
        // layout events have run, hence the event pass after show(). Tests that check positions or
        // isVisible() call this first.
        frm.resize(1366, 768);
        frm.show();
        QApplication::processEvents();
    }
    // Updates or inserts the same employee 77, so a test can call it repeatedly with another
    // receipt side. Call it before constructing the screen, which picks its layout from these
    // values as it is built.
    void funcionario(int layoutCupom)
    {
        executar("UPDATE OR INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_LAYOUTVDCUPOM) "
                 "VALUES (1, 77, 'OPERADOR', :L) MATCHING (LOJ_CODIGO, FUN_CODIGO)",
                 {{"L", layoutCupom}});
        md->iFUN_CODIGO = 77;
    }
};

// Where the categories are expected: a strip above the products, a column at the far edge, a
// column between receipt and products, or the same area as the products, in turns.
enum class Onde { Faixa, ColunaNaBorda, ColunaJuntoAoCupom, Alternado };

struct CasoLayout
{
    TLayoutVenda layout;
    bool cupomDireita;
    Onde grupos;
};

TEST_F(LayoutTouchBalcao, PlacesReceiptCategoriesAndProductsForEveryLayout)
{
    const CasoLayout casos[] = {
        {lvGrpTopE, false, Onde::Faixa},           {lvGrpTopD, true, Onde::Faixa},
        {lvGrpDirE, false, Onde::ColunaNaBorda},   {lvGrpEscD, true, Onde::ColunaNaBorda},
        {lvGrpCenterE, false, Onde::ColunaJuntoAoCupom}, {lvGrpCenterD, true, Onde::ColunaJuntoAoCupom},
        {lvGrpProdE, false, Onde::Alternado},      {lvGrpProdD, true, Onde::Alternado},
        {lvCupomE, false, Onde::Faixa},            {lvCupomD, true, Onde::Faixa},
    };
    TfrmTouchVdBalcao frm;
    mostrar(frm);
    // One form goes through all the layouts in turn, so each MontaLayout must also undo what the
    // previous one set, such as the strip's height or the hidden products panel.
    for (const CasoLayout &c : casos) {
        SCOPED_TRACE(int(c.layout));
        frm.MontaLayout(c.layout, false, false, false);
        QApplication::processEvents();
        const QRect cupom = area(frm, "pnlLayoutCupom");
        const QRect grupos = area(frm, "pnlLayoutGrupo");
        const QRect produtos = area(frm, "pnlLayoutProduto");
        const QRect vendas = area(frm, "pnlVendas");
        if (c.cupomDireita)
            EXPECT_GT(cupom.left(), vendas.right());
        else
            EXPECT_LT(cupom.right(), vendas.left());
        EXPECT_EQ(cupom.width(), 330); // the receipt keeps its width everywhere

        const bool alternado = c.grupos == Onde::Alternado;
        // isHidden() reads the button's own flag. In the alternating layouts the products panel
        // starts hidden, so isVisible() would be false there even for a button that is meant to
        // appear.
        EXPECT_EQ(!botao(frm, "btnVoltarGrupo")->isHidden(), alternado); // under the products, shown with them
        EXPECT_EQ(painel(frm, "lblGrupos")->isVisible(), c.grupos != Onde::Faixa);
        switch (c.grupos) {
        case Onde::Faixa:
            EXPECT_EQ(grupos.height(), 124);
            EXPECT_EQ(grupos.width(), vendas.width());
            // QRect::bottom() is top + height - 1. A strip at top 0 with height 124 has bottom
            // 123, so the products may start at 131 at the earliest, which leaves seven free
            // pixels between them.
            EXPECT_GE(produtos.top(), grupos.bottom() + 8);
            EXPECT_TRUE(painel(frm, "pnlLayoutProduto")->isVisible());
            break;
        case Onde::ColunaNaBorda:
        case Onde::ColunaJuntoAoCupom: {
            EXPECT_EQ(grupos.width(), 186);
            EXPECT_EQ(grupos.height(), vendas.height());
            // The column touches the receipt's side only in the centred layouts.
            const bool colunaAEsquerda = grupos.left() < produtos.left();
            // The column adjoins the receipt when both are on the same side of the products. With
            // lvGrpCenterE the receipt is on the left and so is the column: true != false gives
            // true. With lvGrpDirE the column is on the right: false != false gives false.
            const bool junto = colunaAEsquerda != c.cupomDireita;
            EXPECT_EQ(junto, c.grupos == Onde::ColunaJuntoAoCupom);
            EXPECT_EQ(qobject_cast<QLabel *>(painel(frm, "lblGrupos"))->text(), QStringLiteral("CATEGORIAS"));
            break;
        }
        case Onde::Alternado:
            // Categories first, over the whole area; the products wait for a choice.
            EXPECT_TRUE(painel(frm, "pnlLayoutGrupo")->isVisible());
            EXPECT_FALSE(painel(frm, "pnlLayoutProduto")->isVisible());
            EXPECT_EQ(grupos.width(), vendas.width());
            EXPECT_EQ(grupos.height(), vendas.height());
            EXPECT_EQ(qobject_cast<QLabel *>(painel(frm, "lblGrupos"))->text(),
                      QStringLiteral("SELECIONE A CATEGORIA PARA ESCOLHA DO PRODUTO"));
            EXPECT_EQ(painel(frm, "lblGrupos")->height(), 100);
            break;
        }
    }
}

struct CasoConfiguracao
{
    const char *layoutVenda; // CFG_LAYOUTVENDA
    int layoutCupom;         // FUN_LAYOUTVDCUPOM; -1: the operator is no employee
    TLayoutVenda esperado;
};

TEST_F(LayoutTouchBalcao, TakesTheLayoutFromTheStoreAndTheOperator)
{
    // The store's value picks the arrangement and the operator's picks the receipt's side. An
    // unknown store value ("7") or an operator who is no employee gives lvGrpTopE, whatever the
    // other setting says.
    const CasoConfiguracao casos[] = {
        {"0", 0, lvGrpTopE},  {"0", 1, lvGrpTopD}, {"1", 0, lvGrpDirE},  {"1", 1, lvGrpEscD},
        {"2", 0, lvGrpProdE}, {"2", 1, lvGrpProdD}, {"7", 1, lvGrpTopE}, {"2", -1, lvGrpTopE},
    };
    for (const CasoConfiguracao &c : casos) {
        SCOPED_TRACE(std::string(c.layoutVenda) + "/" + std::to_string(c.layoutCupom));
        definirConfig("CFG_LAYOUTVENDA", QString::fromLatin1(c.layoutVenda));
        // The employee's row and md outlive each pass, so both branches set the operator code.
        // With -1 it is the code 0 that leaves the operator without an employee, as the row from
        // earlier cases is still in the table.
        if (c.layoutCupom >= 0)
            funcionario(c.layoutCupom);
        else
            md->iFUN_CODIGO = 0;
        TfrmTouchVdBalcao frm;
        EXPECT_EQ(frm.LayoutVenda(), c.esperado);
    }
}

TEST_F(LayoutTouchBalcao, TileSizesFollowThePictureSettingsAndTheScreenWidth)
{
    // The expected category tiles depend on the primary screen, not on the form's size, so a run
    // checks only the branch that fits the machine's screen. The product tiles have the same size
    // on both.
    const bool estreita = QGuiApplication::primaryScreen()->geometry().width() < 1024;
    struct Caso
    {
        bool imgGrupo, imgProduto;
        QSize grupo, produto;
    } const casos[] = {
        {false, false, estreita ? QSize(80, 40) : QSize(93, 62), QSize(93, 62)},
        {true, false, estreita ? QSize(120, 100) : QSize(160, 110), QSize(93, 62)},
        {false, true, estreita ? QSize(80, 40) : QSize(93, 62), QSize(116, 110)},
    };
    TfrmTouchVdBalcao frm;
    for (const Caso &c : casos) {
        frm.MontaLayout(lvGrpTopE, false, c.imgGrupo, c.imgProduto);
        EXPECT_EQ(grade(frm, "dbcgGrupo")->gridSize(), c.grupo);
        EXPECT_EQ(grade(frm, "dbcgProduto")->gridSize(), c.produto);
    }
}

TEST_F(LayoutTouchBalcao, AlternatingLayoutSwapsCategoriesAndProductsAsTheCashierWorks)
{
    funcionario(0);
    definirConfig("CFG_LAYOUTVENDA", "2");
    TfrmTouchVdBalcao frm;
    mostrar(frm);
    ASSERT_EQ(frm.LayoutVenda(), lvGrpProdE);
    QWidget *grupos = painel(frm, "pnlLayoutGrupo");
    QWidget *produtos = painel(frm, "pnlLayoutProduto");
    QListView *dbcgGrupo = grade(frm, "dbcgGrupo");
    QListView *dbcgProduto = grade(frm, "dbcgProduto");
    // Checks both panels, so a state with both shown or both hidden fails too. It needs the form
    // to be shown, since isVisible() is false for any child of a hidden window.
    const auto naFrente = [&](bool categorias) {
        EXPECT_EQ(grupos->isVisible(), categorias);
        EXPECT_EQ(produtos->isVisible(), !categorias);
    };
    naFrente(true);

    // Emitting the signal stands in for a tap on the tile. The panels are checked right after it
    // with no event pass, so the swap has to happen within the signal's handler.
    emit dbcgGrupo->clicked(dbcgGrupo->model()->index(1, 0)); // a category brings its products
    naFrente(false);
    botao(frm, "btnVoltarGrupo")->click();
    naFrente(true);

    // Without "back to categories" the products stay after a launch.
    emit dbcgGrupo->clicked(dbcgGrupo->model()->index(0, 0));
    ASSERT_GT(dbcgProduto->model()->rowCount(), 0);
    emit dbcgProduto->clicked(dbcgProduto->model()->index(0, 0));
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    naFrente(false);

    // Closing the code pad shows the products; cancelling the coupon goes back to the categories.
    botao(frm, "btLanctoCodigo")->click();
    botao(frm, "btnFechar")->click();
    naFrente(false);
    // The answer has to be set before the click: click() runs the handler at once, and the
    // confirmation is asked inside it.
    prompter->responder(true); // cancel the open sale
    botao(frm, "btCancCupom")->click();
    EXPECT_FALSE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    naFrente(true);

    // With it, every launch from a tile brings the categories back.
    frm.MontaLayout(lvGrpProdE, true, false, false);
    // The coupon was cancelled above, so the launch below has to open a new sale, and the
    // assertion on bVendaAberta tests this launch rather than the earlier one.
    emit dbcgGrupo->clicked(dbcgGrupo->model()->index(0, 0));
    naFrente(false);
    emit dbcgProduto->clicked(dbcgProduto->model()->index(0, 0));
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    naFrente(true);
}

TEST_F(LayoutTouchBalcao, ProductHeadingNamesOnlyCategoriesWithTheirOwnColours)
{
    // Colours every category first and then blanks one field of category 1, so the order of the
    // updates matters. Category 1 keeps GRP_MCORFUNDO2, which shows that this field alone doesn't
    // bring the name into the heading.
    executar("UPDATE CADGRUPOPRODUTO SET GRP_CORFUNDO = '$008C4E1F', GRP_MCORFUNDO2 = '$00E0B080' WHERE LOJ_CODIGO = 1");
    executar("UPDATE CADGRUPOPRODUTO SET GRP_CORFUNDO = '' WHERE LOJ_CODIGO = 1 AND GRP_CODIGO = 1");
    TfrmTouchVdBalcao frm;
    QListView *dbcgGrupo = grade(frm, "dbcgGrupo");
    auto *lblProdutos = frm.findChild<QLabel *>(QStringLiteral("lblProdutos"));
    ASSERT_GE(dbcgGrupo->model()->rowCount(), 2);
    emit dbcgGrupo->clicked(dbcgGrupo->model()->index(0, 0));
    EXPECT_EQ(lblProdutos->text(), QStringLiteral("Produtos"));
    emit dbcgGrupo->clicked(dbcgGrupo->model()->index(1, 0));
    EXPECT_EQ(lblProdutos->text(), QStringLiteral("Produtos - ") + dbcgGrupo->model()->index(1, 0).data().toString());
}

} // namespace

namespace {

TEST_F(LayoutTouchBalcao, TilePicturesFallBackToTheStandInPicture)
{
    QTemporaryDir imagens;
    ASSERT_TRUE(imagens.isValid());
    QImage figura(8, 8, QImage::Format_RGB32);
    figura.fill(Qt::red);
    ASSERT_TRUE(figura.save(imagens.filePath(QStringLiteral("salgados.png"))));
    // This file exists but can't be decoded as an image, so case 3 fails if the screen merely
    // checks that the file is there. Closing it flushes the text to disk before the screen looks.
    QFile quebrada(imagens.filePath(QStringLiteral("quebrada.jpg")));
    ASSERT_TRUE(quebrada.open(QIODevice::WriteOnly));
    quebrada.write("not a picture");
    quebrada.close();
    md->sPathImagem = imagens.path() + QLatin1Char('/');
    const struct
    {
        int grupo;
        const char *imagem;
        const char *mostrada;
    } casos[] = {
        {1, "salgados.png", "salgados.png"},
        {2, "nao-existe.jpg", "NoImageG.jpg"},
        {3, "quebrada.jpg", "NoImageG.jpg"},
    };
    for (const auto &c : casos)
        executar("UPDATE CADGRUPOPRODUTO SET GRP_IMAGEM = :I WHERE LOJ_CODIGO = 1 AND GRP_CODIGO = :G",
                 {{"I", QString::fromLatin1(c.imagem)}, {"G", c.grupo}});
    // Clears the picture of every product, so the check on row 0 holds whichever product comes
    // first.
    executar("UPDATE CADPRODUTO SET PRO_IMAGEMVENDA = NULL WHERE LOJ_CODIGO = 1");

    definirConfig("CFG_LayoutVendaImgGrp", "S");
    definirConfig("CFG_LayoutVendaImgProd", "S");
    {
        TfrmTouchVdBalcao frm;
        QAbstractItemModel *grupos = grade(frm, "dbcgGrupo")->model();
        // The loop pairs row i with casos[i], so there must be exactly three categories, listed in
        // the order of their codes.
        ASSERT_EQ(grupos->rowCount(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(grupos->index(i, 0).data(Qt::UserRole).toString(), md->sPathImagem + QString::fromLatin1(casos[i].mostrada));
        // A product without a picture name shows the products' stand-in.
        QAbstractItemModel *produtos = grade(frm, "dbcgProduto")->model();
        ASSERT_GT(produtos->rowCount(), 0);
        EXPECT_EQ(produtos->index(0, 0).data(Qt::UserRole).toString(), md->sPathImagem + QStringLiteral("NoImageP.jpg"));
    }
    // Without the settings the tiles are painted with their colours only.
    definirConfig("CFG_LayoutVendaImgGrp", "N");
    definirConfig("CFG_LayoutVendaImgProd", "N");
    // A new screen is built to take up the changed settings. The category's picture name and file
    // are still in place, so the empty path comes from the settings alone.
    TfrmTouchVdBalcao frm;
    EXPECT_TRUE(grade(frm, "dbcgGrupo")->model()->index(0, 0).data(Qt::UserRole).toString().isEmpty());
    EXPECT_TRUE(grade(frm, "dbcgProduto")->model()->index(0, 0).data(Qt::UserRole).toString().isEmpty());
}

} // namespace
