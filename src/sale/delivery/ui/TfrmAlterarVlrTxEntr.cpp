/*
 * Lets the operator replace a delivery fee in one dialog that serves a keyboard and a touch
 * caller. Both ExibirForm methods pass the fee by reference to exibir, whose touch flag picks the
 * layout, the buttons and the length limit. Typed keys go through the rules in VendaDelivery,
 * which return the field's next text, and confirmar parses and validates that text before it
 * closes the dialog. The caller's fee is overwritten only after an accepted close, so a cancel
 * leaves it as it was.
 */
#include "sale/delivery/ui/TfrmAlterarVlrTxEntr.h"
#include "kit/CampoValor.h"

#include "sale/delivery/VendaDelivery.h"
#include "kit/DialogoVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The dialog of both twins: the current fee, the new value starting as the current one.
bool exibir(Currency &VDE_VLRTXENTR, bool touch)
{
    DialogoVenda d(QStringLiteral("Alterar Taxa de Entrega"));
    d.setObjectName(touch ? QStringLiteral("frmTouchAlterarVlrTxEntr") : QStringLiteral("frmAlterarVlrTxEntr"));
    // the touch twin fills the screen, its clock going by the second; the keyboard one keeps its size,
    // its footer's "Menu Fiscal" shown only where the terminal offers the fiscal menu
    if (touch) {
        d.telaCheiaVenda({.relogioSegundos = 1});
    } else {
        d.rodapeVenda();
        d.rodapeSegueMenuFiscal();
    }
    auto *titulo = new QLabel(QStringLiteral("Alteração do Valor de Taxa Entrega"), d.corpo());
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(13);
    titulo->setFont(f);
    d.layoutCorpo()->addWidget(titulo);
    auto *atual = new QLabel(QStringLiteral("Valor Atual"), d.corpo());
    d.layoutCorpo()->addWidget(atual);
    auto *lbVlrAtual = new QLabel(VDE_VLRTXENTR.format(QStringLiteral("###,##0.00")).trimmed(), d.corpo());
    lbVlrAtual->setObjectName(QStringLiteral("lbVlrAtual"));
    lbVlrAtual->setFont(f);
    d.layoutCorpo()->addWidget(lbVlrAtual);
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Novo Valor"), d.corpo()));
    auto *ccyVlrNovo = new QLineEdit(d.corpo());
    ccyVlrNovo->setObjectName(QStringLiteral("ccyVlrNovo"));
    // Eight characters leave room for 99999,99 at most on the touch screen.
    ccyVlrNovo->setMaxLength(touch ? 8 : 14);
    ccyVlrNovo->setAlignment(Qt::AlignRight);
    // No thousands separator here, unlike the label above, so the text starts in the shape in
    // which it is typed.
    ccyVlrNovo->setText(VDE_VLRTXENTR.format(QStringLiteral("0.00")).trimmed());
    ccyVlrNovo->setFont(f);
    d.layoutCorpo()->addWidget(ccyVlrNovo);

    Currency novo;
    // A refused value keeps the dialog open with the text selected for retyping; novo is declared
    // outside because it is read after the dialog closes.
    auto confirmar = [&] {
        novo = Untfuncoes::LerTextoValor(ccyVlrNovo->text());
        if (!VendaDelivery::ValidarTaxa(novo)) {
            ccyVlrNovo->setFocus();
            ccyVlrNovo->selectAll();
            return;
        }
        d.done(QDialog::Accepted);
    };
    auto teclar = [ccyVlrNovo](QChar c) {
        ccyVlrNovo->setText(VendaDelivery::TeclarTaxa(ccyVlrNovo->text(), ccyVlrNovo->hasSelectedText()
                                                                              && ccyVlrNovo->selectedText() == ccyVlrNovo->text(), c));
        ccyVlrNovo->setFocus();
        ccyVlrNovo->setCursorPosition(ccyVlrNovo->text().size());
    };
    if (touch) {
        // teclaDeEdicao gets the key first; a key it does not take goes on to teclar as a single
        // character.
        d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "\b", "Limpar", "Enter"}, 3, [&](const QString &k) {
            if (!DialogoVenda::teclaDeEdicao(ccyVlrNovo, k, confirmar))
                teclar(k.at(0));
        });
        d.botao(QStringLiteral("Cancelar"), [&] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btnCancelar"));
        d.botao(QStringLiteral("Confirmar"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    } else {
        d.botao(QStringLiteral("&Confirmar [F5]"), confirmar)->setObjectName(QStringLiteral("btConfirmar"));
        d.botao(QStringLiteral("&Cancelar [ESC]"), [&] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btCancelar"));
    }
    d.aoConfirmar = confirmar;
    // Typed keys go in at the caret (a digit before the comma always, after it up to two
    // decimals); the touch keypad's keys are appended.
    d.aoTecla = DialogoVenda::soValor(ccyVlrNovo, [ccyVlrNovo](QChar c) {
        // The caret is set again from cursor after the call because setText moves it to the end.
        // Without a selection inicio is -1 and tamanho 0; with "12,50" wholly selected they are 0
        // and 5.
        int cursor = ccyVlrNovo->cursorPosition();
        const int inicio = ccyVlrNovo->hasSelectedText() ? ccyVlrNovo->selectionStart() : -1;
        const int tamanho = ccyVlrNovo->hasSelectedText() ? int(ccyVlrNovo->selectedText().size()) : 0;
        const QString antes = ccyVlrNovo->text();
        const QString depois = VendaDelivery::DigitarTaxa(antes, cursor, inicio, tamanho, c);
        if (depois == antes && tamanho > 0)
            return; // refused: the selection stays
        ccyVlrNovo->setText(depois);
        ccyVlrNovo->setCursorPosition(cursor);
    });
    if (!touch) {
        // A copy of the value handler is needed: aoTecla is replaced on the next line, and the new
        // handler still passes it the keys other than F5.
        auto valor = d.aoTecla;
        d.aoTecla = [&, valor](int key, const QString &texto) {
            if (key == Qt::Key_F5) {
                confirmar();
                return true;
            }
            return valor(key, texto);
        };
    }
    ccyVlrNovo->setFocus();
    ccyVlrNovo->selectAll();
    if (d.execSobreFundo() != QDialog::Accepted)
        return false;
    VDE_VLRTXENTR = novo;
    return true;
}

} // namespace

bool TfrmAlterarVlrTxEntr::ExibirForm(Currency &VDE_VLRTXENTR)
{
    return exibir(VDE_VLRTXENTR, false);
}

bool TfrmTouchAlterarVlrTxEntr::ExibirForm(Currency &VDE_VLRTXENTR)
{
    return exibir(VDE_VLRTXENTR, true);
}
