#pragma once
// Fields typed through an input mask (a date "99/99/9999", an hour "99:99:99").
class QLineEdit;

namespace Untfuncoes {

// What is typed goes from the first blank of the mask on: a click past the part already typed
// (anywhere in an empty "  /  /    ") puts the cursor back on that first blank, so the digits fill
// the mask from the left instead of from where the click fell ("/17/1220" for "17/12/2026").
void DigitarDoInicio(QLineEdit *Campo);

} // namespace Untfuncoes
