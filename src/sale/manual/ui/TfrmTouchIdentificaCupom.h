#pragma once
// "Identificação de Cupom Fiscal": the terminal and COO of the fiscal coupon a zero-value manual
// note is tied to; the printer's serial is found from them.
#include <QString>

class TfrmTouchIdentificaCupom
{
public:
    // True when a coupon was confirmed: the printer's serial and the COO with six digits.
    // False leaves both untouched.
    [[nodiscard]] static bool ExibirForm(QString &VEN_NUMSERIE, QString &VEN_COO);
};
