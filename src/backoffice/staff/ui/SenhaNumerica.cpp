/*
 * Prepares a line edit for a password: masked echo, a length limit, upper case as the user types
 * and, on request, an event filter that swallows unwanted keys.
 */
#include "backoffice/staff/ui/SenhaNumerica.h"

#include "core/Untfuncoes_dialog.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

class FiltroDigitos : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            const QString t = k->text();
            // Keys without text or with a control character, such as arrows, Backspace or Enter,
            // pass; a letter or a space is refused.
            if (!t.isEmpty() && t.at(0).isPrint() && !(t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9'))) {
                Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("A senha deve conter apenas dígitos numéricos."));
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

namespace SenhaNumerica {

void configurar(QLineEdit *edt, int tamanho, bool apenasDigitos)
{
    edt->setEchoMode(QLineEdit::Password);
    edt->setMaxLength(tamanho);
    // setText does not emit textEdited, so the correction does not call this handler again.
    QObject::connect(edt, &QLineEdit::textEdited, edt, [edt](const QString &t) {
        if (t != t.toUpper())
            edt->setText(t.toUpper());
    });
    // The field is the filter's parent and deletes it.
    if (apenasDigitos)
        edt->installEventFilter(new FiltroDigitos(edt));
}

} // namespace SenhaNumerica
