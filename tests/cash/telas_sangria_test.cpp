// The keyboard withdrawal screen driven as an operator would: the amounts typed in the methods'
// grid, each cell opened by a double-click or reached by Enter, Down or Up, stay in their rows.
#include "AvisosQt.h"
#include "CaixaFixture.h"

#include "cash/TmdSangria.h"
#include "cash/ui/TfrmSangria.h"
#include "core/settings/Untmd.h"
#include "support/Modal.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

namespace {

class TelasSangriaTest : public CaixaFixture
{
protected:
    void SetUp() override
    {
        CaixaFixture::SetUp();
        caixaAbertoHoje(Currency(100));
        md.sMOE_SIMBOLO = QStringLiteral("R$");
        Untmd::gb_SangFisc = false;
    }
};

// A double-click on the amount, as the mouse gives it: press, release, press, double-click,
// release, each press to the widget under the pointer (the first may open an editor there, which
// then takes the rest), each release to the widget that took the press.
void duploClique(QTableView *grade, const QModelIndex &i)
{
    QWidget *vp = grade->viewport();
    // On the amount's last digits (it is right-aligned), where the operator points at it.
    const QRect celula = grade->visualRect(i);
    const QPoint p(celula.right() - 10, celula.center().y());
    QWidget *alvo = vp;
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                                 QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        if (t == QEvent::MouseButtonPress) {
            QApplication::processEvents();
            QWidget *sob = vp->childAt(p);
            alvo = sob ? sob : vp;
        }
        const QPointF local = alvo->mapFrom(vp, p);
        QMouseEvent ev(t, local, alvo->mapToGlobal(local), Qt::LeftButton,
                       t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &ev);
    }
}

TEST_F(TelasSangriaTest, TypedAmountsStayInTheirRowsWhetherTheCellIsOpenedByDoubleClickOrByKeys)
{
    AvisosQt avisos;
    TfrmSangria frm;
    frm.show();
    frm.activateWindow();
    ASSERT_TRUE(esperarAte([&frm] { return frm.isActiveWindow(); }));
    frm.edControle->setFocus(); // the next number is proposed
    ASSERT_TRUE(esperarAte([&frm] { return !frm.edControle->text().isEmpty(); }));
    tecla(&frm, Qt::Key_Return);
    ASSERT_EQ(frm.regras().modo, TmdSangria::I) << prompter.textos().join('|').toStdString();
    digitar(&frm, QStringLiteral("DEPOSITO"));
    QTableView *grade = frm.dbcgFinalizadores;
    const int linhas = grade->model()->rowCount();
    ASSERT_GE(linhas, 3);
    // The editor open on that row's amount, holding the keyboard.
    auto editorNaLinha = [grade](int linha) {
        auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return e && grade->isAncestorOf(e) && e->isVisible() && grade->currentIndex().row() == linha
            && grade->currentIndex().column() == 1;
    };

    // How each cell is reached, what is typed and the key that ends it; the last of each pair of
    // steps types over an amount already stored.
    const struct
    {
        int linha;
        bool duploClique; // else reached by the key of the step before
        const char *texto;
        Qt::Key sai;
    } passos[] = {
        {0, true, "50", Qt::Key_Return},   // Enter goes on to the next row
        {1, false, "15.5", Qt::Key_Down},  // so does Down
        {2, false, "3", Qt::Key_Up},       // Up goes back
        {1, false, "16", Qt::Key_Return},
        {0, true, "7", Qt::Key_Return},    // a stored amount retyped after a double-click
        {1, false, "", Qt::Key_Return},    // passes through untouched
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(std::string("row ") + std::to_string(p.linha) + " " + p.texto);
        if (p.duploClique)
            duploClique(grade, grade->model()->index(p.linha, 1));
        ASSERT_TRUE(esperarAte([&] { return editorNaLinha(p.linha); }));
        if (*p.texto)
            digitar(&frm, QString::fromLatin1(p.texto));
        tecla(&frm, p.sai);
        QApplication::processEvents();
    }
    QApplication::processEvents();
    avisos.parar();

    const std::vector<SangriaFinalizador> &f = frm.regras().finalizadores;
    EXPECT_EQ(f.at(0).SAF_VALOR, Currency(7));
    EXPECT_EQ(f.at(1).SAF_VALOR, Currency(16));
    EXPECT_EQ(f.at(2).SAF_VALOR, Currency(3));
    for (int i = 3; i < linhas; ++i)
        EXPECT_TRUE(f.at(size_t(i)).SAF_VALOR.isZero()) << "row " << i;
    EXPECT_EQ(frm.lbVlrTotal->text(), QStringLiteral("R$ 26,00"));
    EXPECT_FALSE(avisos.editorAlheio()) << avisos.texto().toStdString();
    tecla(&frm, Qt::Key_F6); // "Cancelar" with an amount still open: the entry is dropped
    EXPECT_EQ(frm.regras().modo, TmdSangria::B);
}

} // namespace
