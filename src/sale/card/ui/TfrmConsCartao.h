#pragma once
// "Consulta de Cartão": the keyboard card lookup of the keyboard card screen and the keyboard card
// activation screen, open ("A") or inactive ("I") cards, optionally with each card's customer and
// a search by the customer's second field, name or card.
#include <QChar>

class TfrmConsCartao
{
public:
    // True when a card was picked: CAR_CODIGO is its number and, with the customer page, the card
    // module's customer becomes the row's. False when the operator left, or at once after the
    // kind's empty-list message.
    static bool ExibirForm(QChar Tipo, qint64 &CAR_CODIGO, bool ConsCartaoCliente);
};
