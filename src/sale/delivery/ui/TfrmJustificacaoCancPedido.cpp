/*
 * Asks for the cancellation reason in a modal dialog and hands it back trimmed. The button and the
 * dialog's confirm hook share one check, and the caller's string is written only after acceptance,
 * so giving up leaves it untouched.
 */
#include "sale/delivery/ui/TfrmJustificacaoCancPedido.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/DialogoVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool TfrmJustificacaoCancPedido::ExibirForm(QString &Justificativa)
{
    DialogoVenda d(QStringLiteral("Cancelamento do pedido"));
    d.setObjectName(QStringLiteral("frmJustificacaoCancPedido"));
    d.rodapeVenda();
    d.setWindowTitle(QStringLiteral("Jusitivicativa para cancelamento do pedido"));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Justificativa"), d.corpo()));
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edtObservacao"));
    ed->setMaxLength(255);
    ed->setMinimumWidth(480);
    d.layoutCorpo()->addWidget(ed);
    // textEdited fires for typing but not for setText, so this cannot call itself. setText moves
    // the cursor to the end, hence the restore: typing x after the A of "ABC" gives "AXBC" with
    // the cursor still at 2.
    QObject::connect(ed, &QLineEdit::textEdited, ed, [ed](const QString &t) {
        const int pos = ed->cursorPosition();
        ed->setText(t.toUpper());
        ed->setCursorPosition(pos);
    });
    auto confirmar = [&] {
        if (ed->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite uma justificação para o cancelamento do pedido."));
            ed->setFocus();
            return;
        }
        d.accept();
    };
    d.aoConfirmar = confirmar;
    d.botao(QStringLiteral("&Confirmar [ENTER]"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    d.botao(QStringLiteral("Cancela&r [ESC]"), [&] { d.reject(); })->setObjectName(QStringLiteral("btnCancelar"));
    ed->setFocus();
    if (d.execSobreFundo() != QDialog::Accepted)
        return false;
    Justificativa = ed->text().trimmed();
    return true;
}
