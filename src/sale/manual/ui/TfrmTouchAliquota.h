#pragma once
// "Alíquota": the tax rate of the item being launched in a manual sale, confirmed or typed on a
// keypad as the paper note says ("00,00", or FF, II, NN).
#include <QString>

class TfrmTouchAliquota
{
public:
    // True when confirmed, with the normalised rate in Aliquota; false leaves it untouched.
    [[nodiscard]] static bool ExibirForm(QString &Aliquota, const QString &sPRODUTO, const QString &sUN);
};
