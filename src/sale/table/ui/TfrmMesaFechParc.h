#pragma once
// "Fechamento parcial de mesa": the lines of the table the operator can pay now, each by quantity
// or shared among people, the proportional division, and the confirmation that pays the chosen
// part (or the whole table). The window shows FechamentoParcialMesa and passes the operator's acts
// to it; it stays open after each partial payment and closes when the whole table was paid.
#include <QDate>

class TfrmMesaFechParc
{
public:
    // pb_BaixaTotal: the whole table was closed through the window (the table screens then close);
    // otherwise the table stays open, loaded again in the table module.
    static void ExibirForm(bool pb_TelaTouch, const QDate &pd_CaiData, int pi_VenCtrl, int pi_Mesa, bool &pb_BaixaTotal);
    // The same over the table sale loaded in the table module, as its screens open it; true when
    // the whole table was paid.
    [[nodiscard]] static bool ExibirMesaCarregada(bool pb_TelaTouch);
};
