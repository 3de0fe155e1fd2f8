#pragma once
// The message screen of the cash opening's promotion check: the store's notice and the list of
// the options at fault in a fixed-width font.
#include <QStringList>

namespace TfrmMensProdPromInva {

// Shows the lines modally; OK, Esc or Enter close it.
void Exibir(const QStringList &Linhas);

} // namespace TfrmMensProdPromInva
