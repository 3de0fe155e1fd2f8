#pragma once
// What any field where a CNPJ is typed holds after each way one is typed.
class QLineEdit;

// Types, into the field, a numeric CNPJ, an alphanumeric one, the same in lower case and one with a
// letter where a check digit goes, each from an empty field, and checks what the field then
// holds, its mask's blanks left out ("12abc34501de35" holds "12.ABC.345/01DE-35"; a letter in a
// check digit's place is refused).
void ConferirCampoCnpj(QLineEdit *Campo);
