// The combination reached from the counter screens: the touch screen's "Produto Combinado" and the
// keyboard screen's "Produto Comb.", which opens by itself before a sale's first item when the
// store asks it; the launched shares come back into the screens' receipt and total.
#include "combinacao_fixture.h"

#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmTouchVdBalcao.h"
#include "sale/counter/ui/TfrmVdBalcao.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class BalcaoCombinacao : public CombinacaoTeste
{
protected:
    static QPushButton *botao(QWidget &w, const char *nome) { return w.findChild<QPushButton *>(QString::fromLatin1(nome)); }
    static QString rotulo(QWidget &w, const char *nome) { return w.findChild<QLabel *>(QString::fromLatin1(nome))->text(); }
};

// Touches, in the window, the tiles of the products whose descriptions start with these texts.
void tocarPizzas(QWidget *w, const QStringList &pizzas)
{
    auto *grupos = w->findChild<QListView *>(QStringLiteral("dbcgGrupo"));
    auto *produtos = w->findChild<QListView *>(QStringLiteral("dbcgProduto"));
    for (int g = 0; g < grupos->model()->rowCount(); ++g)
        if (grupos->model()->index(g, 0).data().toString() == QLatin1String("Pratos"))
            grupos->setCurrentIndex(grupos->model()->index(g, 0));
    for (const QString &pizza : pizzas)
        for (int p = 0; p < produtos->model()->rowCount(); ++p)
            if (produtos->model()->index(p, 0).data().toString().startsWith(pizza))
                emit produtos->clicked(produtos->model()->index(p, 0));
}

TEST_F(BalcaoCombinacao, TouchBotaoProdutoCombinadoLancaNaVenda)
{
    TfrmTouchVdBalcao frm;
    frm.show();
    ASSERT_TRUE(botao(frm, "btCombinar")->isEnabled()); // the demo allows three products
    aoAbrirModal(QStringLiteral("TfrmTouchCombProduto"), [](QWidget *w) {
        tocarPizzas(w, {QStringLiteral("Pizza calabresa"), QStringLiteral("Pizza marguerita")});
        w->findChild<QPushButton *>(QStringLiteral("btConfirmar"))->click();
    });
    botao(frm, "btCombinar")->click();
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(frm.findChild<QListView *>(QStringLiteral("dbcgCupom"))->model()->rowCount(), 2);
    EXPECT_EQ(rotulo(frm, "lbVlrTotal"), QStringLiteral("R$ 50,00"));
    EXPECT_EQ(bal->iVIT_NUMLANCTO, 3);
    // An item launched after the combination continues the numbering.
    ASSERT_TRUE(botao(frm, "btFinalizar")->isEnabled());
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    botao(frm, "btCancCupom")->click();
    EXPECT_FALSE(bal->bVendaAberta);
}

TEST_F(BalcaoCombinacao, TecladoAbreSozinhaAntesDoPrimeiroItem)
{
    definirConfig("CFG_COMBVDBALCAO", "P");
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    auto *memo = frm.findChild<QPlainTextEdit *>(QStringLiteral("memCupom"));
    // A sale with an item: the next item does not open the combination ("P": first item only).
    digitar(produto, QStringLiteral("2"));
    tecla(produto, Qt::Key_Return);
    tecla(qtde, Qt::Key_Return);
    ASSERT_EQ(bal->vTotBruto, Currency(6)) << prompter->textos().join('|').toStdString();

    // Cancelled, the next sale starts with the combination window.
    bool abriu = false;
    aoAbrirModal(QStringLiteral("TfrmCombProduto"), [&](QWidget *w) {
        abriu = true;
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edCodigo"));
        for (const char *codigo : {"1331", "1332"}) {
            digitar(ed, QString::fromLatin1(codigo));
            tecla(w, Qt::Key_Return);
        }
        tecla(w, Qt::Key_F5);
    });
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    produto->setFocus();
    botao(frm, "btCancCupom")->click();
    ASSERT_TRUE(esperarAte([&] { return abriu && bal->bVendaAberta; })) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("Pizza marguerita"))) << memo->toPlainText().toStdString();
    EXPECT_EQ(rotulo(frm, "lbVlrTotal"), QStringLiteral("R$ 50,00"));
    EXPECT_EQ(bal->vTotBruto, Currency(50));
    EXPECT_EQ(bal->iVIT_NUMLANCTO, 3);

    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    // Cancelling again opens the window for the next sale: this time it is left empty.
    bool fechou = false;
    aoAbrirModal(QStringLiteral("TfrmCombProduto"), [&](QWidget *w) {
        tecla(w, Qt::Key_Escape); // an empty list closes without a question
        fechou = !w->isVisible();
    });
    produto->setFocus();
    botao(frm, "btCancCupom")->click();
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_TRUE(esperarAte([&] { return fechou; }));
}

// "T": the combination opens before every item, after a deletion too (the product field's entry
// runs again), and once only when the deletion leaves the field as a finished action does.
TEST_F(BalcaoCombinacao, TecladoAbreSozinhaDeNovoAposExcluirUmItem)
{
    definirConfig("CFG_COMBVDBALCAO", "T");
    int aberturas = 0;
    aoAbrirModalSempre(QStringLiteral("TfrmCombProduto"), [](QWidget *) { return true; }, [&aberturas](QWidget *w) {
        ++aberturas;
        tecla(w, Qt::Key_Escape); // left empty
    });
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    for (const char *codigo : {"1", "2"}) {
        const int antes = aberturas;
        digitar(produto, QString::fromLatin1(codigo));
        tecla(produto, Qt::Key_Return);
        tecla(qtde, Qt::Key_Return);
        ASSERT_TRUE(esperarAte([&] { return aberturas == antes + 1; })) << codigo; // after each item
    }
    ASSERT_EQ(bal->iVIT_NUMLANCTO, 3) << prompter->textos().join('|').toStdString();
    aoAbrirModal(QStringLiteral("frmExcItem"), [](QWidget *w) {
        auto *grade = w->findChild<QAbstractItemView *>(QStringLiteral("dbgExclusao"));
        grade->setCurrentIndex(grade->model()->index(1, 0));
        tecla(w, Qt::Key_Return);
        tecla(w, Qt::Key_Escape);
    });
    prompter->responder(true);
    botao(frm, "btExcluir")->click();
    EXPECT_TRUE(esperarAte([&] { return aberturas == 3; })) << aberturas;
    // Cancelling starts the next sale and gives the field the focus: one opening for both.
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    botao(frm, "btCancCupom")->click();
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_TRUE(esperarAte([&] { return aberturas == 4; })) << aberturas;
    QApplication::processEvents();
    EXPECT_EQ(aberturas, 4);
    dispensarModalSempre(QStringLiteral("TfrmCombProduto"));
}

} // namespace
