#pragma once
// "Leitura Magnética Dotz": the Dotz card swiped through the card management program (operation
// "DOT" on the standard network) and its data turned into the card number; a swipe the card
// library does not take is read again, until the operation is cancelled.
#include <QString>

namespace TfrmLeituraMagDotz {

// True with the card number in `sCartaoDotz`; false (and empty) when cancelled or not possible
// (told).
[[nodiscard]] bool ExibirForm(int iVEN_CONT, QString &sCartaoDotz);

} // namespace TfrmLeituraMagDotz
