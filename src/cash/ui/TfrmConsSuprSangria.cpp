/*
 * Shows a full-screen list of cash entries and hands the operator's pick back to the caller.
 * ExibirForm passes a callback to TelaCaixa::ConsultarLancamentos, which supplies the entries; the
 * callback builds the dialog, fills the grid and answers with a row index, or -1 for no choice.
 * Enter or a double click accepts, and the button rejects.
 */
#include "cash/ui/TfrmConsSuprSangria.h"

#include "cash/ConsSuprSangria.h"
#include "cash/ui/TelaCaixa.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/ShellHooks.h"
#include "kit/Barras.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmConsSuprSangria::TfrmConsSuprSangria(const QString &Titulo, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Consulta de Suprimento e Sangria"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QWidget(this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    TelaCaixa::CriarBarraTituloRelogio(titulo, Titulo);
    layout->addWidget(titulo);
    grdCons = new QTableWidget(0, 4, this);
    grdCons->setObjectName(QStringLiteral("grdCons"));
    TelaCaixa::PreencherLancamentos(grdCons, {});
    layout->addWidget(grdCons);
    auto *btSair = new QPushButton(QStringLiteral("&Sair [ESC]"), this);
    layout->addWidget(btSair);
    auto *rodape = new QWidget(this);
    Untfuncoes::CriarBarraRodape(rodape, true, false);
    layout->addWidget(rodape);
    connect(btSair, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(grdCons, &QTableWidget::cellDoubleClicked, this, [this] { done(QDialog::Accepted); });
}

void TfrmConsSuprSangria::keyPressEvent(QKeyEvent *e)
{
    // With no rows there is nothing to pick, so Enter falls through to QDialog instead of
    // accepting an empty choice.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && grdCons->rowCount() > 0) {
        done(QDialog::Accepted);
        return;
    }
    // Ctrl+Delete is swallowed here and goes no further.
    if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))
        return;
    if (e->key() == Qt::Key_F12) {
        Untfuncoes::MenuFiscal();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TfrmConsSuprSangria::ExibirForm(const QString &Tipo, int &Numero)
{
    return TelaCaixa::ConsultarLancamentos(Tipo, Numero, [&Tipo](const std::vector<LancamentoCaixa> &lista) {
        TfrmConsSuprSangria frm(ConsSuprSangria::Titulo(Tipo));
        TelaCaixa::PreencherLancamentos(frm.grdCons, lista);
        frm.setWindowState(Qt::WindowFullScreen);
        if (frm.exec() != QDialog::Accepted)
            return -1;
        // currentRow() is -1 when no cell is current, which the caller would read as a cancel. An
        // accepted dialog therefore answers at least 0: -1 becomes 0, the first row, while 3 stays
        // 3.
        return qMax(0, frm.grdCons->currentRow());
    });
}
