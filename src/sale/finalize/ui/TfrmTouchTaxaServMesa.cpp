/*
 * Settles the service charge of a sale in a dialog with two stacked pages: a yes/no question about
 * the proposed charge, and a form for typing another amount. RegrasTaxaServico supplies the
 * proposed charge, decides whether it may be refused and validates a new amount. Both pages share
 * `confirmado` and `resultado`, from which the caller's value is set once the dialog closes.
 */
#include "sale/finalize/ui/TfrmTouchTaxaServMesa.h"

#include "sale/finalize/EntradaValor.h"
#include "sale/finalize/RegrasTaxaServico.h"
#include "sale/model/TiposVenda.h"
#include "kit/DialogoVenda.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// VME_VLRTXSERV is both input and output, and it is written on every exit: the agreed amount when
// confirmed, otherwise whatever ResultadoCancelado gives.
void TfrmTouchTaxaServMesa::ExibirForm(int TipoVenda, Currency TotBruto, Currency &VME_VLRTXSERV, bool Alteracao)
{
    RegrasTaxaServico regras(TipoVenda, TotBruto, VME_VLRTXSERV, Alteracao);
    const QString mascara = QStringLiteral("###,###,##0.00");
    DialogoVenda d(QStringLiteral("Taxa de Serviço de Mesa"));
    d.setObjectName(QStringLiteral("frmTouchTaxaServMesa"));
    // the title bar of the table or tab-card sale, whose close button refuses as "Cancelar" does
    d.telaCheiaVenda({.tipoVenda = TipoVenda == tvMesa || TipoVenda == tvCartao ? TipoVenda : 0, .fechar = true});
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Total de Produto: ") + TotBruto.format(mascara), d.corpo()));
    // A stacked widget shows the first page added, so the question opens unless Alteracao switches
    // pages below.
    auto *pilha = new QStackedWidget(d.corpo());
    d.layoutCorpo()->addWidget(pilha);

    // Question state.
    auto *pergunta = new QWidget(pilha);
    auto *lp = new QVBoxLayout(pergunta);
    lp->addWidget(new QLabel(QStringLiteral("Confirma Taxa de Serviço?"), pergunta));
    lp->addWidget(new QLabel(QStringLiteral("Taxa de Serviço: ") + regras.taxa().format(mascara), pergunta));
    auto *bp = new QHBoxLayout;
    lp->addLayout(bp);
    pilha->addWidget(pergunta);

    // Change state.
    auto *alteracao = new QWidget(pilha);
    auto *la = new QVBoxLayout(alteracao);
    la->addWidget(new QLabel(QStringLiteral("Alteração de Taxa de Serviço"), alteracao));
    la->addWidget(new QLabel(QStringLiteral("Valor Anterior: ") + regras.taxa().format(mascara), alteracao));
    la->addWidget(new QLabel(QStringLiteral("Novo Valor"), alteracao));
    auto *ed = new QLineEdit(regras.taxa().format(QStringLiteral("0.00")), alteracao);
    ed->setObjectName(QStringLiteral("edNovoValor"));
    ed->setMaxLength(8);
    la->addWidget(ed);
    pilha->addWidget(alteracao);

    bool confirmado = false;
    // Starts as the proposed charge, so "Sim" has only to set the flag.
    Currency resultado = regras.taxa();
    auto botao = [&](QBoxLayout *l, QWidget *pai, const QString &t, const char *nome, std::function<void()> f) {
        auto *b = new QPushButton(t, pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QPushButton::clicked, b, f);
        l->addWidget(b);
    };
    auto irAlteracao = [&] {
        pilha->setCurrentWidget(alteracao);
        ed->setFocus();
        // With everything selected, the first key replaces the old amount.
        ed->selectAll();
    };
    botao(bp, pergunta, QStringLiteral("Sim"), "btnSim", [&] { confirmado = true; d.accept(); });
    // When the rules do not allow a refusal, the click leaves the dialog open.
    botao(bp, pergunta, QStringLiteral("Não"), "btnNao", [&] { if (regras.Recusar()) d.reject(); });
    botao(bp, pergunta, QStringLiteral("Alterar Valor"), "btnAlterar", irAlteracao);
    auto confirmar = [&] {
        if (regras.ConfirmarNovoValor(ed->text(), resultado)) {
            confirmado = true;
            d.accept();
            return;
        }
        ed->setFocus();
        ed->selectAll();
    };
    d.aoConfirmar = [&] {
        // On the question page the Enter key does nothing; the answer has to come from a button.
        if (pilha->currentWidget() == alteracao)
            confirmar();
    };
    d.aoTecla = DialogoVenda::soValor(ed, [ed](QChar c) {
        // The third argument tells whether the key replaces the whole text. The empty check is
        // needed because an empty selection equals an empty text, which would otherwise count as
        // selected.
        ed->setText(EntradaValor::TeclaNumerica(ed->text(), c, ed->selectedText() == ed->text() && !ed->text().isEmpty(), 8));
    });
    auto *teclado = d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "\b", "Limpar", "Enter"}, 3,
                              [&](const QString &k) {
        if (k == QLatin1String("Limpar")) {
            ed->setText(QStringLiteral("0,00"));
            ed->selectAll();
        } else if (k == QLatin1String("\b")) {
            DialogoVenda::apagarUltimo(ed);
        } else if (k == QLatin1String("Enter")) {
            confirmar();
            // Leaves without the focus call below, since `confirmar` has either closed the dialog
            // or already set the focus.
            return;
        } else {
            ed->setText(EntradaValor::TeclaNumerica(ed->text(), k.at(0), ed->selectedText() == ed->text() && !ed->text().isEmpty(), 8));
        }
        ed->setFocus();
    });
    // Joining this layout makes the keypad part of the change page, so it is hidden with the
    // question.
    la->addWidget(teclado);
    auto *ba = new QHBoxLayout;
    la->addLayout(ba);
    botao(ba, alteracao, QStringLiteral("Confirmar"), "btnConfirmar", confirmar);
    botao(ba, alteracao, QStringLiteral("Cancelar"), "btnCancelar", [&] {
        // A direct change has no question to return to, so cancelling closes it. Otherwise the
        // question comes back, and the typed text stays in the field without touching `resultado`.
        if (Alteracao)
            d.reject();
        else
            pilha->setCurrentWidget(pergunta);
    });
    if (Alteracao)
        irAlteracao();
    d.exec();
    // The flag decides, not the return of `exec()`, so any close without confirmation takes the
    // cancelled result.
    VME_VLRTXSERV = confirmado ? resultado : regras.ResultadoCancelado();
}
