// The product search: one row per price level, ordered and located as the user types, filtered
// by group, and the level of the chosen row returned.
#include "CadProdutoTeste.h"

#include "backoffice/catalogue/ui/TfrmCadProduto.h"
#include "backoffice/catalogue/ui/TfrmPesqProduto.h"
#include "core/settings/TMDConfigFiscal.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {
// Drives the search dialog in two ways: built directly, with its slots called and its model read,
// and through the static Pesquisar, which opens it modally and hands the chosen code and level
// back through the caller's two ints. For the modal path the handler given to aoAbrirModal is
// registered before the call, and does the typing while Pesquisar is still running. The caller's
// ints start at values no product has, or at 7 and 8, so that a changed or an untouched result can
// be told apart.
class PesqProduto : public CadProdutoTeste
{
};
} // namespace

TEST(ModeloPesqProdutoTexto, DescriptionWithTheLevelName)
{
    EXPECT_EQ(ModeloPesqProduto::ProdutoNivel("PIZZA", "GRD"), "PIZZA/GRD");
    // A level name of blanks adds no slash, and the description keeps its own trailing spaces.
    EXPECT_EQ(ModeloPesqProduto::ProdutoNivel("PIZZA   ", "  "), "PIZZA   ");
    // 44 letters, the slash and MED would make 48 characters; the result is held to 45.
    EXPECT_EQ(ModeloPesqProduto::ProdutoNivel(QString(44, 'A'), "MED").size(), 45);
}

TEST_F(PesqProduto, EveryLevelIsARowAndTheChosenLevelComesBack)
{
    // Level 3 is the GDE row, which the search below has to find although it is inactive.
    executar("UPDATE CADPRODUTONIVEL SET PNI_ATIVO = 'N' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 40 AND PNI_NIVEL = 3");
    int codigo = -1, nivel = -1;
    aoAbrirModal(QStringLiteral("frmPesqProduto"), [](QWidget *w) {
        auto *d = static_cast<TfrmPesqProduto *>(w);
        EXPECT_TRUE(d->edCampoPesquisa->hasFocus());
        // The text stops inside the level name, so the row is located by the beginning of the
        // joined description and level.
        digitar(d->edCampoPesquisa, "PIZZA MARGUERITA/G");
        const int i = d->linhaAtual();
        ASSERT_GE(i, 0);
        EXPECT_EQ(d->modelo->linha(i).ProdutoNivel, "PIZZA MARGUERITA/GDE") << "an inactive level is listed too";
        // Down moves the chosen row while the focus stays in the text field, so Enter there
        // accepts MED, which is level 2.
        tecla(d->edCampoPesquisa, Qt::Key_Down);
        EXPECT_EQ(d->modelo->linha(d->linhaAtual()).ProdutoNivel, "PIZZA MARGUERITA/MED");
        tecla(d->edCampoPesquisa, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmPesqProduto::Pesquisar(codigo, nivel));
    EXPECT_EQ(codigo, 40);
    EXPECT_EQ(nivel, 2);
}

TEST_F(PesqProduto, ByCodeAndByGroupAndLeavingKeepsTheCallersValues)
{
    TfrmPesqProduto d;
    d.show();
    // With no group typed the products of the whole store are listed; the count also gives the
    // index of the last row further down.
    d.btConsultarClick();
    const int todos = d.modelo->quantidade();
    EXPECT_GE(todos, 6);
    d.rbCodigo->setChecked(true);
    // The text changes twice, as in typing, and the row must follow the last change.
    d.edCampoPesquisa->setText("4");
    d.edCampoPesquisa->setText("40");
    EXPECT_EQ(d.modelo->linha(d.linhaAtual()).PRO_CODIGO, 40);
    EXPECT_EQ(d.modelo->linha(d.linhaAtual()).ProdutoNivel, "PIZZA MARGUERITA/GDE") << "ordered by code, then description";
    // The last row stays the last.
    d.gridConsProduto->setCurrentIndex(d.modelo->index(todos - 1, 0));
    tecla(d.edCampoPesquisa, Qt::Key_Down);
    EXPECT_EQ(d.linhaAtual(), todos - 1);

    d.cedCodigo->setText("2");
    // grupoSaiu looks up the typed code: it returns true and fills the description for a known
    // group, or shows the message and returns false.
    ASSERT_TRUE(d.grupoSaiu());
    EXPECT_EQ(d.edtdescricao->text(), "Bebidas");
    d.btConsultarClick();
    EXPECT_EQ(d.modelo->quantidade(), 1);
    d.cedCodigo->setText("77");
    prompter->esperarMensagem("Grupo de produto não cadastrado.");
    EXPECT_FALSE(d.grupoSaiu());
    // The query still runs with the refused group; it gives an empty list, and with no row to
    // choose btnSalvar is disabled.
    d.btConsultarClick();
    EXPECT_EQ(d.modelo->quantidade(), 0);
    EXPECT_FALSE(d.btnSalvar->isEnabled());

    int codigo = 7, nivel = 8;
    aoAbrirModal(QStringLiteral("frmPesqProduto"), [](QWidget *w) { static_cast<TfrmPesqProduto *>(w)->btnSair->click(); });
    EXPECT_FALSE(TfrmPesqProduto::Pesquisar(codigo, nivel));
    EXPECT_EQ(codigo, 7);
    EXPECT_EQ(nivel, 8);
}

TEST_F(PesqProduto, LeavingTheGroupFieldLooksTheGroupUp)
{
    int codigo = 7, nivel = 8;
    aoAbrirModal(QStringLiteral("frmPesqProduto"), [this](QWidget *w) {
        auto *d = static_cast<TfrmPesqProduto *>(w);
        d->cedCodigo->setFocus();
        ASSERT_TRUE(esperarFoco(d->cedCodigo));
        EXPECT_FALSE(d->edCampoPesquisa->isEnabled()) << "the list closes while the group is typed";
        digitar(d->cedCodigo, "77");
        // Registered before the Tab, because losing the focus is what starts the lookup.
        prompter->esperarMensagem("Grupo de produto não cadastrado.");
        tecla(d->cedCodigo, Qt::Key_Tab);
        EXPECT_TRUE(d->cedCodigo->hasFocus()) << "an unknown group keeps the focus";
        EXPECT_TRUE(d->edtdescricao->text().isEmpty());

        d->cedCodigo->clear();
        digitar(d->cedCodigo, "2");
        tecla(d->cedCodigo, Qt::Key_Tab);
        EXPECT_EQ(d->edtdescricao->text(), "Bebidas");

        // Leaving the dialog from the group field looks nothing up.
        d->cedCodigo->setFocus();
        ASSERT_TRUE(esperarFoco(d->cedCodigo));
        d->cedCodigo->setText("77");
        // No message is expected for this second 77, unlike the first one: Escape has to close the
        // dialog without the lookup.
        tecla(d->cedCodigo, Qt::Key_Escape);
    });
    EXPECT_FALSE(TfrmPesqProduto::Pesquisar(codigo, nivel));
    EXPECT_EQ(codigo, 7);
}

TEST_F(PesqProduto, TheProductScreensSearchLoadsTheChosenProduct)
{
    auto f = abrirProduto();
    aoAbrirModal(QStringLiteral("frmPesqProduto"), [](QWidget *w) {
        auto *d = static_cast<TfrmPesqProduto *>(w);
        d->rbCodigo->setChecked(true);
        digitar(d->edCampoPesquisa, "40");
        tecla(d->edCampoPesquisa, Qt::Key_Return);
    });
    tecla(f.get(), Qt::Key_F2);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtCodigo()->text(), "40");
    EXPECT_EQ(f->dbeDescricao->text(), "PIZZA MARGUERITA");
}

TEST_F(PesqProduto, TheStatusBarHelpsWithTheSearchOptionAndAClickOpensTheFiscalMenu)
{
    auto &g = Untecf::GanchosECF::instancia();
    // The hooks and the flag are shared by the whole program, so they are kept here and put back
    // at the end. Checks in the body use EXPECT, since a failed ASSERT would return before the
    // restoring lines.
    const auto anteriores = std::pair{g.menuFiscal56, g.menuFiscalAnterior};
    const bool exibiaAntes = MDConfigFiscal->gb_ExibMenuFisc;
    int aberturas = 0;
    // Both hooks feed one counter, so the result does not depend on which of them the screen
    // calls.
    g.menuFiscal56 = g.menuFiscalAnterior = [&](quint32, quint32) { ++aberturas; };
    const auto clicarStatus = [](TfrmPesqProduto *d) {
        QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(4, 4), d->sbStatus->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(d->sbStatus, &clique);
    };
    for (const bool exibe : {true, false}) {
        SCOPED_TRACE(exibe ? "fiscal menu shown" : "fiscal menu hidden");
        MDConfigFiscal->gb_ExibMenuFisc = exibe;
        aberturas = 0;
        int codigo = -1, nivel = -1;
        aoAbrirModal(QStringLiteral("frmPesqProduto"), [&](QWidget *w) {
            auto *d = static_cast<TfrmPesqProduto *>(w);
            d->rbCodigo->setFocus();
            // Lets the focus change be handled before the status bar's hint is read.
            QCoreApplication::processEvents();
            EXPECT_EQ(d->sbStatus->currentMessage(), QStringLiteral("Selecione uma opção para pesquisa"));
            clicarStatus(d);
            tecla(d, Qt::Key_F12);
            d->done(QDialog::Rejected);
        });
        EXPECT_FALSE(TfrmPesqProduto::Pesquisar(codigo, nivel));
        // One opening from the click and one from F12 make 2; with the menu hidden neither counts.
        EXPECT_EQ(aberturas, exibe ? 2 : 0);
    }
    g.menuFiscal56 = anteriores.first;
    g.menuFiscalAnterior = anteriores.second;
    MDConfigFiscal->gb_ExibMenuFisc = exibiaAntes;
}
