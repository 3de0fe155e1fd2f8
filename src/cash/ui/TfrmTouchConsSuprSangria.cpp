/*
 * Runs a full-screen touch list from which one cash entry is picked by row. ExibirForm hands
 * TelaCaixa a callback that builds the dialog, fills its grid, runs it modally and returns the
 * picked row or -1. Row touches, the Confirmar button and Enter meet in escolher, which stores the
 * row and accepts, while the arrow buttons and page keys go through pagina and merely move the
 * current row.
 */
#include "cash/ui/TfrmTouchConsSuprSangria.h"

#include "cash/ConsSuprSangria.h"
#include "cash/ui/TelaCaixa.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmTouchConsSuprSangria::TfrmTouchConsSuprSangria(const QString &titulo, QWidget *parent) : QDialog(parent)
{
    auto *layout = TelaCaixa::IniciarTelaTouch(this, QStringLiteral("frmTouchConsSuprSangria"), QStringLiteral("Consulta de Suprimento e Sangria"), titulo);

    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(10, 10, 10, 10);
    grdCons = new QTableWidget(0, 4, this);
    grdCons->setObjectName(QStringLiteral("grdCons"));
    QFont f = grdCons->font();
    f.setPointSize(15);
    grdCons->setFont(f);
    grdCons->verticalHeader()->setVisible(false);
    grdCons->verticalHeader()->setDefaultSectionSize(52);
    grdCons->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // An empty list gives the grid its starting state; ExibirForm fills it again with the real
    // entries before exec.
    TelaCaixa::PreencherLancamentos(grdCons, {});
    meio->addWidget(grdCons, 1);
    auto *lateral = new QVBoxLayout;
    btnSobe = new QPushButton(QStringLiteral("▲"), this);
    btnSobe->setObjectName(QStringLiteral("btnSobe"));
    btnDesce = new QPushButton(QStringLiteral("▼"), this);
    btnDesce->setObjectName(QStringLiteral("btnDesce"));
    lateral->addWidget(btnSobe);
    lateral->addStretch(1);
    lateral->addWidget(btnDesce);
    meio->addLayout(lateral);
    layout->addLayout(meio, 1);

    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(10, 0, 10, 10);
    botoes->addStretch(1);
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    // The buttons take no focus, so touching an arrow leaves the keyboard where it was, and Enter
    // is not claimed by an auto-default button.
    for (QPushButton *b : {btnSobe, btnDesce, btnConfirmar, btnCancelar}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(b == btnSobe || b == btnDesce ? 80 : 170, 64);
    }
    DialogoMendro::estiloBotaoPrincipal(btnConfirmar);

    auto *rodape = new QWidget(this);
    Untfuncoes::CriarBarraRodape(rodape, true, false);
    layout->addWidget(rodape);

    connect(btnSobe, &QPushButton::clicked, this, [this] { pagina(-1); });
    connect(btnDesce, &QPushButton::clicked, this, [this] { pagina(1); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { escolher(grdCons->currentRow()); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // One touch on a row both chooses it and closes the dialog; no separate confirmation follows.
    connect(grdCons, &QTableWidget::cellClicked, this, [this](int linha, int) { escolher(linha); });
}

// Closes with a choice. An empty grid keeps the dialog open, and a row out of range becomes the
// first: with no current row, currentRow() is -1, so Confirmar picks row 0. m_linha must be set
// before accept(), since ExibirForm reads it once exec returns.
void TfrmTouchConsSuprSangria::escolher(int linha)
{
    if (grdCons->rowCount() == 0)
        return;
    m_linha = linha >= 0 && linha < grdCons->rowCount() ? linha : 0;
    accept();
}

// Moves the current row by one screenful of rows.
void TfrmTouchConsSuprSangria::pagina(int sentido)
{
    const int total = grdCons->rowCount();
    if (total == 0)
        return;
    const int altura = qMax(1, grdCons->verticalHeader()->defaultSectionSize());
    // Whole rows that fit, at least one, so a very low viewport still moves. With 52-pixel rows, a
    // 520-pixel viewport and 25 entries, going down from row 3 selects 13, then 23, then stops at
    // 24.
    const int porPagina = qMax(1, grdCons->viewport()->height() / altura);
    const int atual = qMax(0, grdCons->currentRow());
    const int linha = qBound(0, atual + sentido * porPagina, total - 1);
    grdCons->selectRow(linha);
    grdCons->scrollToItem(grdCons->item(linha, 0),
                          sentido > 0 ? QAbstractItemView::PositionAtBottom : QAbstractItemView::PositionAtTop);
}

void TfrmTouchConsSuprSangria::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: escolher(grdCons->currentRow()); return;
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_PageUp: pagina(-1); return;
    case Qt::Key_PageDown: pagina(1); return;
    default: QDialog::keyPressEvent(e);
    }
}

bool TfrmTouchConsSuprSangria::ExibirForm(const QString &tipo, int &numero)
{
    return TelaCaixa::ConsultarLancamentos(tipo, numero, [&tipo](const std::vector<LancamentoCaixa> &lista) {
        TfrmTouchConsSuprSangria frm(ConsSuprSangria::Titulo(tipo));
        TelaCaixa::PreencherLancamentos(frm.grdCons, lista);
        frm.setWindowState(Qt::WindowFullScreen);
        return frm.exec() == QDialog::Accepted ? frm.linhaEscolhida() : -1;
    });
}
