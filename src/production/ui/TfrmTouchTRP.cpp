/*
 * Shows the orders in production as a grid of cards and lets the kitchen conclude the selected
 * one. The orders belong to the TelaProducao passed in: the window asks it to refresh or conclude,
 * then redraws all cards from its list. A card's row is the order's index in that list, so the two
 * must stay in step. A timer repeats the refresh, stops at the first failure and resumes after a
 * refresh that works.
 */
#include "production/ui/TfrmTouchTRP.h"

#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/MenuPrincipal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {
// How often the display reads its orders again.
constexpr int kIntervaloTelaProducaoMs = 5000;
} // namespace

// Expects a tela that has been opened already, since the cards are drawn here without a refresh.
// Only a reference is kept, so tela must outlive the window.
TfrmTouchTRP::TfrmTouchTRP(Producao::TelaProducao &tela, QWidget *parent)
    : DialogoMendro(QStringLiteral("Tela de Produção - %1").arg(tela.descricao()), parent), m_tela(tela)
{
    setObjectName(QStringLiteral("frmTouchTRP"));
    lblResumo = new QLabel(corpo());
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    QFont fr = lblResumo->font();
    fr.setPointSize(14);
    fr.setBold(true);
    lblResumo->setFont(fr);
    layoutCorpo()->addWidget(lblResumo);

    lstPedidos = new QListWidget(corpo());
    lstPedidos->setObjectName(QStringLiteral("lstPedidos"));
    lstPedidos->setViewMode(QListView::IconMode);
    lstPedidos->setFlow(QListView::LeftToRight);
    lstPedidos->setWrapping(true);
    lstPedidos->setResizeMode(QListView::Adjust);
    lstPedidos->setMovement(QListView::Static);
    lstPedidos->setSpacing(8);
    lstPedidos->setUniformItemSizes(true);
    lstPedidos->setGridSize(QSize(300, 240));
    lstPedidos->setWordWrap(true);
    QFont fl(QStringLiteral("Monospace"));
    fl.setStyleHint(QFont::TypeWriter);
    fl.setPointSize(11);
    lstPedidos->setFont(fl);
    lstPedidos->setStyleSheet(QStringLiteral(
        "QListWidget { background: #1f2a36; }"
        "QListWidget::item { background: #fff8dc; color: #1f2a36; border: 2px solid #c9b46a; border-radius: 6px; }"
        "QListWidget::item:selected { background: #ffd54f; border: 3px solid #e65100; }"));
    layoutCorpo()->addWidget(lstPedidos, 1);

    auto *barra = new QHBoxLayout;
    btnAtualizar = new QPushButton(QStringLiteral("Atualizar [F5]"), corpo());
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnConcluir = new QPushButton(QStringLiteral("Concluir [Enter]"), corpo());
    btnConcluir->setObjectName(QStringLiteral("btnConcluir"));
    btnSair = new QPushButton(QStringLiteral("Sair [Esc]"), corpo());
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton *b : {btnAtualizar, btnConcluir, btnSair}) {
        b->setMinimumSize(180, 64);
        // Without focus on the buttons, Enter and the arrows keep serving the list instead of
        // pressing or walking the buttons.
        b->setFocusPolicy(Qt::NoFocus);
    }
    estiloBotaoPrincipal(btnConcluir);
    barra->addWidget(btnAtualizar);
    barra->addStretch(1);
    barra->addWidget(btnSair);
    barra->addWidget(btnConcluir);
    layoutCorpo()->addLayout(barra);

    connect(btnAtualizar, &QPushButton::clicked, this, &TfrmTouchTRP::Atualizar);
    connect(btnConcluir, &QPushButton::clicked, this, &TfrmTouchTRP::Concluir);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstPedidos, &QListWidget::itemDoubleClicked, this, [this] { Concluir(); });

    tmrAtualizar = new QTimer(this);
    tmrAtualizar->setObjectName(QStringLiteral("tmrAtualizar"));
    tmrAtualizar->setInterval(kIntervaloTelaProducaoMs);
    connect(tmrAtualizar, &QTimer::timeout, this, &TfrmTouchTRP::Atualizar);
    tmrAtualizar->start();
    preencher();
}

// Rebuilds every card and keeps the selection by position, not by order: when an order leaves the
// list, the one that moves into its place becomes selected.
void TfrmTouchTRP::preencher()
{
    // Read before clear(), which resets the current row to -1.
    const int antes = lstPedidos->currentRow();
    lstPedidos->clear();
    const QList<Producao::PedidoTRP> &pedidos = m_tela.pedidos();
    for (const Producao::PedidoTRP &p : pedidos) {
        QStringList linhas{Producao::TituloPedidoTRP(p), QStringLiteral("%1   PDV %2").arg(p.TRP_HORA.toString(QStringLiteral("HH:mm"))).arg(p.PDV_CODIGO),
                           QString()};
        linhas << Producao::TelaProducao::TextoPedido(p);
        auto *item = new QListWidgetItem(linhas.join(QLatin1Char('\n')), lstPedidos);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        // 12 pixels less than the 300 x 240 grid cell each way, which leaves a gap between cards.
        item->setSizeHint(QSize(288, 228));
    }
    lblResumo->setText(pedidos.isEmpty() ? QStringLiteral("Nenhum pedido em produção.")
                                         : QStringLiteral("%1 pedido(s) em produção.").arg(pedidos.size()));
    // With row 3 selected and 3 orders left, the clamp gives 2; on the first fill -1 becomes 0.
    // The empty list is kept out because the upper bound would be -1, below the lower one, which
    // std::clamp does not allow.
    if (!pedidos.isEmpty())
        lstPedidos->setCurrentRow(std::clamp(antes, 0, int(pedidos.size()) - 1));
    btnConcluir->setEnabled(!pedidos.isEmpty());
}

// Serves both the timer and the operator. On failure the cards already shown stay on the screen.
void TfrmTouchTRP::Atualizar()
{
    const Producao::ResultadoTRP r = m_tela.Atualizar();
    if (!r) {
        tmrAtualizar->stop(); // a failing database is told once, not every few seconds
        Untfuncoes::Mensagem(kAtencao, r.erro);
        return;
    }
    // After a failure, a successful "Atualizar" or F5 starts the automatic refresh again; a
    // running timer is not restarted.
    if (!tmrAtualizar->isActive())
        tmrAtualizar->start();
    preencher();
}

// Concludes by row index and redraws even after an error, so the cards match what tela holds at
// that point.
void TfrmTouchTRP::Concluir()
{
    const Producao::ResultadoTRP r = m_tela.Concluir(lstPedidos->currentRow());
    if (!r)
        Untfuncoes::Mensagem(kAtencao, r.erro);
    preencher();
}

// Enter and F5 do the work of the buttons. Left and Up both go one order back, Right and Down one
// forward, in list order and not by grid line, stopping at either end.
void TfrmTouchTRP::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Concluir(); return;
    case Qt::Key_F5: Atualizar(); return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (lstPedidos->currentRow() > 0)
            lstPedidos->setCurrentRow(lstPedidos->currentRow() - 1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (lstPedidos->currentRow() + 1 < lstPedidos->count())
            lstPedidos->setCurrentRow(lstPedidos->currentRow() + 1);
        return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

// Opens the orders before building the window, so a failure shows only its message. tela is
// declared before frm and is therefore destroyed after it, as the reference in the window needs.
void TfrmTouchTRP::ExibirForm(int TRP_CODIGO)
{
    Producao::TelaProducao tela(ModuloAtual(), TRP_CODIGO);
    const Producao::ResultadoTRP r = tela.Abrir();
    if (!r) {
        Untfuncoes::Mensagem(kAtencao, r.erro);
        return;
    }
    TfrmTouchTRP frm(tela);
    frm.setWindowState(Qt::WindowMaximized);
    frm.exec();
}

// Finds the production screen assigned to this terminal; a code of 0 or less means it has none.
void TfrmTouchTRP::ExibirFormDoPDV()
{
    const int trp = Producao::TerminalProducaoDoPDV(ModuloAtual());
    if (trp <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Este terminal não mostra nenhuma tela de produção."));
        return;
    }
    ExibirForm(trp);
}

void RegistrarMenuProducao()
{
    MenuPrincipal::Botao b;
    b.ordem = 125; // after the cash operations
    b.legenda = QStringLiteral("Tela de Produção");
    // Same condition as in ExibirFormDoPDV, so the entry is hidden on a terminal that would only
    // get the message.
    b.visivel = [] { return ModuloExiste() && Producao::TerminalProducaoDoPDV(ModuloAtual()) > 0; };
    b.abrir = [] { TfrmTouchTRP::ExibirFormDoPDV(); };
    MenuPrincipal::registrar(b);
}
