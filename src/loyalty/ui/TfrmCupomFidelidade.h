#pragma once
// The promotional coupon entry screen: the operator types the coupons' codes; each one is checked
// and listed (blue: still to go into the sale). Touch sale screens ("TS") use the keys F3, F4, Esc
// and F5; other modes show an on-screen keyboard.
#include <QList>
#include <QString>

namespace TfrmCupomFidelidade {

// `NaVenda`: the coupons the open sale holds already. The typed coupons stay in
// CuponsDigitados::instancia() for the sale to take; true when some are there.
bool ExibirForm(int VEN_CONTROLE, const QString &Modo, const QList<int> &NaVenda = {});

} // namespace TfrmCupomFidelidade
