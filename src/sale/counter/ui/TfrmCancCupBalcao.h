#pragma once
// Cancellation of the last counter coupon, keyboard and touch.
#include <QStringList>

class TfrmCancCupBalcao
{
public:
    // On a confirmed cancellation the receipt preview gets the cancelled coupon.
    [[nodiscard]] static bool ExibirForm(QStringList &memCupom);
};

class TfrmTouchCancCupBalcao
{
public:
    [[nodiscard]] static bool ExibirForm();
};
