#pragma once
// The area of a table: a short code of up to 2 characters, or a text of up to 20 when the store
// uses expanded areas. Keyboard and touch screens share it (the touch one with its keyboard).
#include <QString>

class TfrmMesaArea
{
public:
    // The current area is proposed; true with the trimmed area when confirmed, the area untouched
    // otherwise.
    [[nodiscard]] static bool ExibirForm(QString &sMesaArea, bool Touch);
};
