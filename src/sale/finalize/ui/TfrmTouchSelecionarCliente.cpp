/*
 * Opens a full-screen dialog in which the operator picks the customer whose account takes
 * VlrTransferencia. RegrasContaCliente makes the decisions, while the lambdas here only move the
 * widgets between two states: entry (keypad shown, code editable) and confirmation (keypad hidden,
 * code locked). Typed, looked-up and newly registered codes all pass through `enter`, which calls
 * Confirmar and picks the state from its answer. "Sim" then asks the rules for the final
 * acceptance, and "Não" returns to entry. The caller's arguments are written from the rules object
 * after an accepted close.
 */
#include "sale/finalize/ui/TfrmTouchSelecionarCliente.h"

#include "core/Untfuncoes_dialog.h"
#include "sale/finalize/ContaCliente.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "kit/DialogoVenda.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <functional>

namespace {

// Formats just the transferred amount; the other figures arrive from the rules already as text.
const QString kMascaraSaldo = QStringLiteral("####,##0.00");

// Runs a callback each time the watched field takes the focus.
class AoFocar : public QObject
{
public:
    // The watched widget becomes the parent, so Qt deletes the filter with it and the caller can
    // drop the pointer from `new`.
    AoFocar(QObject *alvo, std::function<void()> f) : QObject(alvo), m_f(std::move(f)) { alvo->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_f();
        // The base filter returns false, so the widget still receives its focus event after the
        // callback has run.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_f;
};

} // namespace

bool TfrmTouchSelecionarCliente::ExibirForm(Currency VlrTransferencia, int &CLI_CODIGO, QString &CLI_NOME,
                                            const QString &NRO_CARTAO, int TipoVenda, bool &bFecharCtaCliente)
{
    // Every lambda below captures this object and the widgets by reference. That holds because
    // `exec()` runs inside this function, so the locals outlive each click.
    RegrasContaCliente regras(VlrTransferencia, CLI_CODIGO, CLI_NOME, NRO_CARTAO);
    if (!regras.Abrir())
        return false;

    DialogoVenda d(QStringLiteral("Selecionar Cliente"));
    d.setObjectName(QStringLiteral("frmTouchSelecionarCliente"));
    // no sale type; the close button leaves as "Cancelar" does (Esc only steps back a control)
    d.telaCheiaVenda({.fechar = true, .relogioSegundos = 30, .aoFechar = [&d] { d.reject(); }});
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Selecione o cliente:"), d.corpo()));
    auto *grade = new QGridLayout;
    d.layoutCorpo()->addLayout(grade);
    auto *edCodigo = new QLineEdit(d.corpo());
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    // Nine digits at most, so the largest code, 999999999, still fits a 32-bit int.
    edCodigo->setMaxLength(9);
    auto *edNome = new QLineEdit(d.corpo());
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setReadOnly(true);
    edNome->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(new QLabel(QStringLiteral("Código"), d.corpo()), 0, 0);
    grade->addWidget(edCodigo, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Confirma a transferência para a conta cliente?"), d.corpo()), 0, 2);
    grade->addWidget(new QLabel(QStringLiteral("Nome"), d.corpo()), 1, 0);
    grade->addWidget(edNome, 1, 1, 1, 2);
    // Returns caption and value separately because the captions are greyed while no customer's
    // figures are shown, whereas the values are emptied.
    auto figura = [&](int linha, const QString &legenda, const char *nome) {
        auto *l = new QLabel(legenda, d.corpo());
        auto *v = new QLabel(d.corpo());
        v->setObjectName(QString::fromLatin1(nome));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(l, linha, 0);
        grade->addWidget(v, linha, 1);
        return std::pair{l, v};
    };
    auto [capLimite, lbLimite] = figura(2, QStringLiteral("Limite de Débito"), "lbLimite");
    auto [capSaldo, lbSaldo] = figura(3, QStringLiteral("Saldo Atual"), "lbSaldo");
    auto [capTransf, lbTransf] = figura(4, QStringLiteral("(-) Transferência"), "lbTransferencia");
    auto [capIgual, lbIgual] = figura(5, QStringLiteral("="), "lbIgual");
    auto [capApos, lbApos] = figura(6, QStringLiteral("Saldo após Transf."), "lbSaldoApos");
    auto [capPagto, lbPagto] = figura(7, QStringLiteral("Último Pagamento"), "lbUltimoPagto");
    lbTransf->setText(VlrTransferencia.format(kMascaraSaldo));
    // The transfer caption is left out because its amount is known from the start; the
    // last-payment caption is never greyed either.
    for (QLabel *c : {capLimite, capSaldo, capApos, capIgual})
        c->setEnabled(false);
    (void)lbIgual;

    // The key callback is empty on purpose: each key's action is connected further down, by the
    // button's object name.
    auto *teclado = d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", "\b", "0", "Limpar", "Enter"}, 3, [](const QString &) {});
    // The keypad hides in the confirmation state: the space it leaves goes above the buttons.
    d.layoutCorpo()->addStretch(1);
    auto *botoes = d.linhaBotoes();
    auto botao = [&](const QString &t, const char *nome) {
        auto *b = new QPushButton(t, d.corpo());
        b->setObjectName(QString::fromLatin1(nome));
        // Without a focus policy a click leaves the focus in the code field, and the Esc walk
        // below skips these buttons.
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
        return b;
    };
    QPushButton *btnSim = botao(QStringLiteral("Sim"), "btnSim");
    QPushButton *btnNao = botao(QStringLiteral("Não"), "btnNao");
    QPushButton *btnConsultar = botao(QStringLiteral("Consultar"), "btnConsultar");
    QPushButton *btnIncluir = botao(QStringLiteral("Incluir"), "btnIncluir");
    QPushButton *btnCancelar = botao(QStringLiteral("Cancelar"), "btnCancelar");

    auto limparFiguras = [&] {
        for (QLabel *l : {lbLimite, lbSaldo, lbApos, lbPagto})
            l->clear();
        for (QLabel *c : {capLimite, capSaldo, capApos, capIgual})
            c->setEnabled(false);
    };
    auto mostrarFiguras = [&] {
        // No texts means there are no figures to show, so the labels are emptied rather than left
        // with the previous customer's values.
        const std::optional<RegrasContaCliente::TextosConta> t = regras.textos();
        if (!t) {
            limparFiguras();
            return;
        }
        for (QLabel *c : {capLimite, capSaldo, capApos, capIgual})
            c->setEnabled(true);
        lbLimite->setText(t->limite);
        edNome->setText(t->nome);
        lbSaldo->setText(t->saldo);
        lbApos->setText(t->aposTransferencia);
        lbPagto->setText(t->ultimoPagto);
    };
    auto estadoEntrada = [&] {
        teclado->show();
        edCodigo->setEnabled(true);
        edCodigo->setReadOnly(false);
        edNome->setEnabled(true);
        // A fixed customer turns off both ways of bringing in another one, lookup and
        // registration.
        btnConsultar->setEnabled(!regras.clienteFixo());
        btnIncluir->setEnabled(regras.incluirNaAbertura() && !regras.clienteFixo());
        btnNao->setEnabled(true);
        btnSim->setEnabled(true);
    };
    // "Não" is offered only for a customer just looked up: the current customer confirmed again
    // (the tab card's own customer among them) cannot be swapped for another code.
    auto estadoConfirmacao = [&](bool naoHabilitado) {
        teclado->hide();
        // Disabling the field also takes its focus away, so the Enter key, which `aoConfirmar`
        // accepts only with the focus here, cannot run `enter` again during confirmation.
        edCodigo->setEnabled(false);
        edNome->setEnabled(false);
        btnIncluir->setEnabled(false);
        btnConsultar->setEnabled(false);
        btnSim->setEnabled(true);
        btnNao->setEnabled(naoHabilitado);
    };
    bool mudandoCodigo = false;
    auto enter = [&] {
        edCodigo->setReadOnly(false);
        // Taken before Confirmar runs, so the comparison is with the customer held before this
        // Enter. With customer 25 and figures present, "25" gives true and "Não" ends up disabled;
        // "31" gives false and "Não" is offered. The comparison is textual, so "025" also counts
        // as another code.
        const bool mesmo = edCodigo->text().trimmed() == QString::number(regras.clienteAtual()) && regras.figuras();
        switch (regras.Confirmar(edCodigo->text())) {
        case RegrasContaCliente::Enter::Recusado:
            limparFiguras();
            edNome->clear();
            edCodigo->setFocus();
            edCodigo->selectAll();
            return;
        // The dialog stays in the entry state here: the figures are shown, lookup is offered
        // unless the customer is fixed, and the selected code is replaced by the next digit.
        case RegrasContaCliente::Enter::ConsultarHabilitado:
            mostrarFiguras();
            btnConsultar->setEnabled(!regras.clienteFixo());
            edCodigo->setFocus();
            edCodigo->selectAll();
            return;
        case RegrasContaCliente::Enter::Confirmacao:
            mostrarFiguras();
            if (mesmo)
                edCodigo->setReadOnly(true);
            estadoConfirmacao(!mesmo);
            return;
        }
    };
    // Entering the code field: the current customer's code keeps "Não" off; any other code empties
    // the figures of the customer shown before.
    new AoFocar(edCodigo, [&] {
        if (regras.clienteAtual() > 0 && edCodigo->text().trimmed() == QString::number(regras.clienteAtual()))
            btnNao->setEnabled(false);
        else
            limparFiguras();
    });
    // textEdited is not emitted by setText, so a code filled in by "Consultar" or "Incluir" does
    // not erase the name through this handler.
    QObject::connect(edCodigo, &QLineEdit::textEdited, edCodigo, [&] {
        if (!mudandoCodigo)
            edNome->clear();
    });
    for (QPushButton *b : teclado->findChildren<QPushButton *>()) {
        // Drops the six-character prefix of the key's object name; what remains is the digit or a
        // word such as "Enter", "Limpar" or "apagar".
        const QString k = b->objectName().mid(6);
        QObject::connect(b, &QPushButton::clicked, b, [&, k] {
            if (k == QLatin1String("Enter")) {
                enter();
                return;
            }
            if (k == QLatin1String("Limpar")) {
                edCodigo->clear();
                edNome->clear();
                limparFiguras();
            } else if (k == QLatin1String("apagar")) {
                DialogoVenda::apagarUltimo(edCodigo);
                edNome->clear();
            } else {
                // A fully selected code is replaced, not extended: after a refusal leaves "125"
                // selected, pressing 4 gives "4".
                if (edCodigo->selectedText() == edCodigo->text())
                    edCodigo->clear();
                if (edCodigo->text().size() < 9)
                    edCodigo->insert(k);
                edNome->clear();
            }
            edCodigo->setFocus();
        });
    }
    bool aceito = false;
    QObject::connect(btnSim, &QPushButton::clicked, btnSim, [&] {
        // A blank code never reaches the rules; the operator is sent back to the field.
        if (edCodigo->text().trimmed().isEmpty()) {
            edCodigo->setFocus();
            return;
        }
        // A refusal by the rules keeps the dialog open with the figures refreshed.
        if (regras.Sim(edCodigo->text())) {
            aceito = true;
            d.accept();
            return;
        }
        mostrarFiguras();
        edCodigo->setFocus();
    });
    QObject::connect(btnNao, &QPushButton::clicked, btnNao, [&] {
        // The entry state comes first because a disabled field cannot take the focus requested at
        // the end.
        estadoEntrada();
        edCodigo->clear();
        edNome->clear();
        limparFiguras();
        edCodigo->setFocus();
    });
    QObject::connect(btnConsultar, &QPushButton::clicked, btnConsultar, [&] {
        const int c = regras.ConsultarCliente();
        // Zero or less means nothing was chosen, and the code already typed is kept. A chosen
        // customer goes through the same check as a typed one.
        if (c > 0) {
            edCodigo->setText(QString::number(c));
            enter();
        } else {
            edCodigo->setFocus();
        }
    });
    QObject::connect(btnIncluir, &QPushButton::clicked, btnIncluir, [&] {
        // Off while the registration runs. It comes back on here only if no customer was
        // registered; after a success, "Não" restores it through the entry state when the rules
        // allow.
        btnIncluir->setEnabled(false);
        int codigo = 0;
        QString nome;
        if (regras.IncluirCliente(TipoVenda, codigo, nome)) {
            edCodigo->setText(QString::number(codigo));
            edNome->setText(nome);
            enter();
            return;
        }
        btnIncluir->setEnabled(true);
        edCodigo->setFocus();
    });
    QObject::connect(btnCancelar, &QPushButton::clicked, btnCancelar, [&] { d.reject(); });
    d.aoConfirmar = [&] {
        if (edCodigo->hasFocus() && !edCodigo->text().trimmed().isEmpty())
            enter();
    };
    // Esc moves the focus back to the previous control.
    d.aoCancelar = [&] {
        QWidget *atual = d.focusWidget();
        // The focus chain is circular, so the walk ends on returning to its starting point. If no
        // other visible, enabled control of this dialog accepts Tab, the focus stays where it is.
        for (QWidget *w = atual ? atual->previousInFocusChain() : nullptr; w && w != atual; w = w->previousInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && w->window() == &d) {
                w->setFocus(Qt::BacktabFocusReason);
                return;
            }
    };
    d.aoTecla = DialogoVenda::campoDigitos(edCodigo);

    estadoEntrada();
    if (CLI_CODIGO > 0 && !CLI_NOME.isEmpty()) {
        edCodigo->setText(QString::number(CLI_CODIGO));
        edNome->setText(CLI_NOME);
    }
    edCodigo->setFocus();
    // Queued so that `enter` runs from the event loop started by `exec()`, once the dialog is
    // open, and not during its setup.
    if (regras.enterAoAbrir())
        QMetaObject::invokeMethod(&d, enter, Qt::QueuedConnection);
    if (d.exec() != QDialog::Accepted || !aceito)
        return false;
    // Read from the rules and not from the fields, so the caller gets the customer that "Sim"
    // accepted.
    CLI_CODIGO = regras.CLI_CODIGO();
    CLI_NOME = regras.CLI_NOME();
    bFecharCtaCliente = regras.bFecharCtaCliente();
    return true;
}
