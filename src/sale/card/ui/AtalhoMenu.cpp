/*
 * Keeps the typed digits in the caller's string between keys; focus alone links them to Enter.
 */
#include "sale/card/ui/AtalhoMenu.h"

#include "kit/DialogoVenda.h"

bool AtalhoMenu::Tecla(QString &opcao, int key, const QString &texto, const std::vector<QPushButton *> &botoes)
{
    if (key == Qt::Key_Backspace) {
        opcao.chop(1);
        return true;
    }
    if (texto.size() != 1 || !texto.at(0).isDigit())
        return false;
    // With "1" held, typing 3 gives "13"; with "12" held, it restarts at "3".
    opcao = opcao.size() >= 2 ? texto : opcao + texto;
    for (QPushButton *b : botoes)
        if (b->toolTip().left(2).startsWith(opcao)) {
            // A hidden or disabled first match still ends the search, leaving focus unmoved.
            if (b->isVisible() && b->isEnabled())
                b->setFocus();
            break;
        }
    return true;
}

void AtalhoMenu::LigarEnter(DialogoVenda &d)
{
    // Focus is read at confirmation; a focused non-button does nothing.
    d.aoConfirmar = [&d] {
        if (auto *b = qobject_cast<QPushButton *>(d.focusWidget()))
            b->click();
    };
}
