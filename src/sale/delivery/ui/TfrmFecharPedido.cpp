/*
 * Builds one full-screen dialog with two stacked pages, a summary to confirm and a panel to edit
 * the change and the tip, both over a single FechamentoPedido record. The two public entries
 * differ only in whether Sim also settles the order. Edits go from the fields into the record and
 * are read back from it, so the record and not the widgets holds the values. A confirmed run may
 * send a status reply once the dialog has closed; a run that ends any other way goes through
 * Desistir.
 */
#include "sale/delivery/ui/TfrmFecharPedido.h"
#include "kit/CampoValor.h"

#include "core/Currency.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "sale/delivery/FechamentoPedido.h"
#include "sale/delivery/ui/TfrmTouchStatusPedido.h"
#include "kit/DialogoVenda.h"
#include "sale/model/TiposVenda.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// For labels and grid cells only: the thousands mark of this mask has no place in the edits, which
// are filled through valorEdicao.
QString valor(Currency v)
{
    return v.format(QStringLiteral("###,###,##0.00"));
}

// The amount as typed in the change and tip edits: no thousands mark, two decimals after the comma.
QString valorEdicao(Currency v)
{
    return v.format(QStringLiteral("0.00"));
}

// Only digits and one decimal comma (a point typed is the comma) with at most two decimals reach
// the change and tip edits.
void somenteValor(QLineEdit *ed)
{
    Untfuncoes::CampoValor(ed, Untfuncoes::FormatoValor{2, 10, false, false});
}

Currency lerValor(const QLineEdit *ed)
{
    return Untfuncoes::LerCampoValor(ed);
}

// Returns true only when the operator confirmed. With autoFechar the settling happens inside Sim,
// so true then also means it did not fail; without it nothing is settled here. The record belongs
// to the caller and outlives the dialog, so the lambdas below can hold references to it and the
// code after the dialog can still read it.
bool exibir(FechamentoPedido &r, bool autoFechar)
{
    // Must come first: the pages below are built straight from the record, the grid taking its row
    // count from Pagamentos and the labels their texts.
    if (!r.Carregar()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido não encontrado."));
        return false;
    }
    DialogoVenda d(QStringLiteral("Fechar Pedido"));
    d.setObjectName(QStringLiteral("frmFecharPedido"));
    d.telaCheiaVenda({.tipoVenda = tvDelivery, .relogioSegundos = 30});
    auto *paginas = new QStackedWidget(d.corpo());
    d.layoutCorpo()->addWidget(paginas);

    // The confirmation panel: the order's summary.
    auto *resumo = new QWidget(paginas);
    auto *g = new QGridLayout(resumo);
    // par captures this by reference and advances it after placing both cells, so rows follow the
    // order of the calls and skipped lines leave no gap: Total Pago lands on row 4 with the two
    // optional lines and on row 2 without them.
    int linha = 0;
    auto par = [&](const QString &legenda, const QString &nome, Currency v) {
        g->addWidget(new QLabel(legenda, resumo), linha, 0);
        auto *l = new QLabel(valor(v), resumo);
        l->setObjectName(nome);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(l, linha++, 1);
        return l;
    };
    par(QStringLiteral("Total a Pagar"), QStringLiteral("lblTotalPagar"), r.VEN_VLRTOTAL);
    par(QStringLiteral("(+) Troco"), QStringLiteral("lblTroco"), r.VEN_TROCO);
    if (!MDConfigFiscal->gb_SISTHMLG) {
        par(QStringLiteral("(+) Contra-Vales"), QStringLiteral("lblContraVales"), r.VEN_VLRCVALE);
        par(QStringLiteral("(+) Gorjeta"), QStringLiteral("lblGorjeta"), r.VEN_GORJETA);
    }
    // The pointer is kept, as is the one for the net total, because Confirmar rewrites both texts
    // after the new values are stored.
    QLabel *pago = par(QStringLiteral("Total Pago"), QStringLiteral("lblTotalPago"), r.TotalPagoResumo());
    par(QStringLiteral("(-) Tx. Entrega"), QStringLiteral("lblTaxaEntrega"), r.VDE_VLRTXENTR);
    QLabel *liquido = par(QStringLiteral("Total Líquido"), QStringLiteral("lblTotalLiquido"), r.TotalLiquido());
    par(QStringLiteral("(+) Transferência p/ conta cliente"), QStringLiteral("lblContaCliente"), r.VEN_VLRTRANSFCTACL);
    auto *pergunta = new QLabel(QStringLiteral("Confirma o fechamento do pedido?"), resumo);
    pergunta->setObjectName(QStringLiteral("lblPergunta"));
    g->addWidget(pergunta, linha++, 0, 1, 2);
    paginas->addWidget(resumo);

    // The values panel: the payments (read-only), change and tip.
    auto *valores = new QWidget(paginas);
    auto *v = new QVBoxLayout(valores);
    v->addWidget(new QLabel(QStringLiteral("Alteração valores do fechamento do pedido"), valores));
    auto *grade = new QTableWidget(int(r.Pagamentos.size()), 2, valores);
    grade->setObjectName(QStringLiteral("grdFinalizadores"));
    grade->setHorizontalHeaderLabels({QStringLiteral("Finalizador"), QStringLiteral("Valor")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < int(r.Pagamentos.size()); ++i) {
        grade->setItem(i, 0, new QTableWidgetItem(r.Pagamentos[size_t(i)].FIN_NOME));
        grade->setItem(i, 1, new QTableWidgetItem(valor(r.Pagamentos[size_t(i)].VFI_VALOR)));
    }
    v->addWidget(grade);
    auto *gv = new QGridLayout;
    v->addLayout(gv);
    // Troco and Gorjeta are the working pair that the edits show and change; VEN_TROCO and
    // VEN_GORJETA are the pair that Cancelar copies back over them.
    auto *edTroco = new QLineEdit(valorEdicao(r.Troco), valores);
    edTroco->setObjectName(QStringLiteral("edtTroco"));
    somenteValor(edTroco);
    auto *edGorjeta = new QLineEdit(valorEdicao(r.Gorjeta), valores);
    edGorjeta->setObjectName(QStringLiteral("edtGorjeta"));
    somenteValor(edGorjeta);
    gv->addWidget(new QLabel(QStringLiteral("Troco"), valores), 0, 0);
    gv->addWidget(edTroco, 0, 1);
    gv->addWidget(new QLabel(QStringLiteral("Gorjeta"), valores), 1, 0);
    gv->addWidget(edGorjeta, 1, 1);
    gv->addWidget(new QLabel(QStringLiteral("Total a Pagar"), valores), 2, 0);
    gv->addWidget(new QLabel(valor(r.VEN_VLRTOTAL), valores), 2, 1);
    gv->addWidget(new QLabel(QStringLiteral("Total Pago"), valores), 3, 0);
    auto *lblPagoValores = new QLabel(valor(r.TotalPago()), valores);
    lblPagoValores->setObjectName(QStringLiteral("lblTotalPagoValores"));
    gv->addWidget(lblPagoValores, 3, 1);
    paginas->addWidget(valores);

    // Both edits are rewritten after either setter, since the record may have altered what was
    // typed. setText does not emit editingFinished, so this refresh cannot start the handlers
    // again.
    auto mostrarEdicao = [&] {
        edTroco->setText(valorEdicao(r.Troco));
        edGorjeta->setText(valorEdicao(r.Gorjeta));
    };
    // A change or tip above the surplus was told and zeroed: the operator types it again there.
    // (Zeroed without a message while the payments fall short, the focus goes on.)
    QObject::connect(edTroco, &QLineEdit::editingFinished, &d, [&] {
        const bool aceito = r.DefinirTroco(lerValor(edTroco));
        mostrarEdicao();
        if (!aceito && r.Diferenca() > Currency()) {
            paginas->setCurrentWidget(valores);
            // Taking the focus back makes the tip edit lose it, which could emit its
            // editingFinished and run the tip handler in the middle of this one. The blocker lasts
            // until the end of this block, just past setFocus.
            const QSignalBlocker passagem(edGorjeta); // the tip only lends the focus back here
            edTroco->setFocus();
        }
    });
    QObject::connect(edGorjeta, &QLineEdit::editingFinished, &d, [&] {
        const bool aceito = r.DefinirGorjeta(lerValor(edGorjeta));
        mostrarEdicao();
        if (!aceito && r.Diferenca() > Currency()) {
            paginas->setCurrentWidget(valores);
            // The same guard the other way round: without it the change edit, on losing the focus,
            // could run DefinirTroco and rewrite both fields.
            const QSignalBlocker passagem(edTroco);
            edGorjeta->setFocus();
        }
    });

    bool enviarStatus = false; // the status reply follows the settling, once this screen is closed
    // Shared by the Sim button, Enter on the summary and Confirmar. A failed validation shows the
    // payments and leaves the dialog open; accept is reached only after validation and, with
    // autoFechar, after a settling that did not fail.
    auto sim = [&] {
        if (!r.ValidarFechamento()) {
            paginas->setCurrentWidget(valores);
            grade->setFocus();
            return;
        }
        if (autoFechar) {
            switch (r.Fechar()) {
            case FechamentoPedido::Fechamento::Falhou:
                return; // told by the settling; the screen stays for another try
            // Status and Fechado both leave the switch and go on to accept; Status also books the
            // reply, which is sent after the dialog returns.
            case FechamentoPedido::Fechamento::Status:
                enviarStatus = true;
                break;
            case FechamentoPedido::Fechamento::Fechado:
                break;
            }
        }
        d.accept();
    };
    QPushButton *btSim = d.botao(QStringLiteral("&Sim"), sim);
    btSim->setObjectName(QStringLiteral("btSim"));
    QPushButton *btNao = d.botao(QStringLiteral("&Não"), [&] { d.reject(); });
    btNao->setObjectName(QStringLiteral("btNao"));
    QPushButton *btAlterar = d.botao(QStringLiteral("&Alterar Valores"), [&] {
        // Asked at each click, apart from PodeAlterarValores, which sets the enabled state once
        // while the screen is built. A refusal leaves the summary showing.
        if (!r.PermitirAlterarValores())
            return;
        paginas->setCurrentWidget(valores);
        grade->setFocus();
    });
    btAlterar->setObjectName(QStringLiteral("btAlterarValores"));
    btAlterar->setEnabled(r.PodeAlterarValores());
    btAlterar->setVisible(FechamentoPedido::ValoresVisiveis(MDConfigFiscal->gr_VersSistPAF));
    // Order matters: the values are stored first, the two totals are refreshed from the record
    // after that, and sim then validates and closes just as on the summary. A failed write stops
    // before sim, with the panel still open.
    QPushButton *btConfirmar = d.botao(QStringLiteral("&Confirmar"), [&] {
        (void)r.DefinirTroco(lerValor(edTroco));
        if (!r.GravarValores())
            return; // told by the database layer
        pago->setText(valor(r.TotalPagoResumo()));
        liquido->setText(valor(r.TotalLiquido()));
        sim();
    });
    btConfirmar->setObjectName(QStringLiteral("btConfirmarValores"));
    // Goes back to the summary without leaving the dialog or writing anything. The working pair is
    // reset first, so the next visit to the panel starts from the order's values; the page switch
    // then makes Sim visible through ajustarBotoes before it takes the focus.
    QPushButton *btCancelar = d.botao(QStringLiteral("Ca&ncelar"), [&] {
        r.Troco = r.VEN_TROCO;
        r.Gorjeta = r.VEN_GORJETA;
        mostrarEdicao();
        paginas->setCurrentWidget(resumo);
        btSim->setFocus();
    });
    btCancelar->setObjectName(QStringLiteral("btCancelarValores"));
    // Both pages share one button bar, so the buttons of the page not showing must be hidden.
    // Alterar Valores also depends on ValoresVisiveis, which has to be asked again here or a
    // return to the summary would show it regardless.
    auto ajustarBotoes = [&] {
        const bool noResumo = paginas->currentWidget() == resumo;
        btSim->setVisible(noResumo);
        btNao->setVisible(noResumo);
        btAlterar->setVisible(noResumo && FechamentoPedido::ValoresVisiveis(MDConfigFiscal->gr_VersSistPAF));
        btConfirmar->setVisible(!noResumo);
        btCancelar->setVisible(!noResumo);
    };
    // The signal covers later page switches; the direct call after it sets the first state,
    // because the summary is already the current page and no change will be announced for it.
    QObject::connect(paginas, &QStackedWidget::currentChanged, &d, ajustarBotoes);
    ajustarBotoes();
    // The values panel is worked from the keyboard: its two buttons take the focus (Tab, or Enter
    // after the tip) and Enter presses the focused one.
    btConfirmar->setFocusPolicy(Qt::StrongFocus);
    btCancelar->setFocusPolicy(Qt::StrongFocus);
    // In the payment grid Down (and Enter) go to the next payment, from the last one to the
    // change; Up to the previous payment.
    auto linhaSeguinte = [&] {
        // With no current row this is -1, so the first step goes to row 0. With 3 payments, row 2
        // gives 3 < 3, which is false, and the focus moves to the change; an empty grid goes there
        // at once.
        const int linhaAtual = grade->currentRow();
        if (linhaAtual + 1 < grade->rowCount())
            grade->setCurrentCell(linhaAtual + 1, grade->currentColumn() < 0 ? 0 : grade->currentColumn());
        else
            edTroco->setFocus(Qt::TabFocusReason);
    };
    // On the summary Enter runs sim whichever button has the focus. On the values page it walks
    // from the payments to the change, the tip and Confirmar, and only a further Enter presses
    // that button.
    d.aoConfirmar = [&] {
        if (paginas->currentWidget() == resumo) {
            sim();
            return;
        }
        QWidget *f = d.focusWidget();
        if (f == grade)
            linhaSeguinte();
        else if (f == edTroco)
            edGorjeta->setFocus(Qt::TabFocusReason); // leaving the change splits the surplus
        else if (f == edGorjeta)
            btConfirmar->setFocus(Qt::TabFocusReason);
        else if (auto *b = qobject_cast<QPushButton *>(f); b && b->isVisible())
            b->click();
    };
    d.aoTecla = [&](int key, const QString &) {
        if (d.focusWidget() != grade || paginas->currentWidget() != valores)
            return false;
        if (key == Qt::Key_Down) {
            linhaSeguinte();
            return true;
        }
        // On the first row, or with no row chosen, Up moves nothing but still returns true, as the
        // moving case does.
        if (key == Qt::Key_Up) {
            if (grade->currentRow() > 0)
                grade->setCurrentCell(grade->currentRow() - 1, grade->currentColumn() < 0 ? 0 : grade->currentColumn());
            return true;
        }
        return false;
    };
    // Esc never leaves the screen ("&Não" does): from the change it goes back to the payments,
    // elsewhere to the previous control.
    d.aoCancelar = [&] {
        QWidget *f = d.focusWidget();
        if (f == edTroco) {
            grade->setFocus();
            return;
        }
        if (!f)
            return;
        // The focus chain is a ring, so the walk ends at f when nothing else qualifies. A stop
        // must accept Tab, be enabled, belong to this dialog and be visible in it, which passes
        // over the controls of the hidden page and the hidden buttons.
        QWidget *w = f;
        do
            w = w->previousInFocusChain();
        while (w != f && !((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&d) && w->isEnabled() && d.isAncestorOf(w)));
        w->setFocus(Qt::BacktabFocusReason);
    };
    btSim->setFocus();
    if (d.execSobreFundo() == QDialog::Accepted) {
        // Set only on the autoFechar path. The order is already settled by now, so the outcome of
        // the reply does not change the result.
        if (enviarStatus)
            (void)TfrmTouchStatusPedido::Enviar(r.VenControle(), r.VDE_PREPEDIDO, r.DataVenda(), false, true); // refusals were told
        return true;
    }
    // Reached however the dialog ended without accept, and run before the caller gets its false.
    r.Desistir();
    return false;
}

} // namespace

bool TfrmFecharPedido::Fechar(bool PermitirAlteracaoFinalizadores, bool UsaCds, int VenControle, const QDate &DataVenda)
{
    FechamentoPedido r(PermitirAlteracaoFinalizadores, UsaCds, VenControle, DataVenda);
    return exibir(r, false);
}

// A failed settling keeps the screen open, so false means that the order was not found or that the
// operator left without settling.
bool TfrmFecharPedido::CreateForm(bool PermitirAlteracaoFinalizadores, bool UsaCds, int VenControle, const QDate &DataVenda)
{
    FechamentoPedido r(PermitirAlteracaoFinalizadores, UsaCds, VenControle, DataVenda);
    return exibir(r, true);
}
