#pragma once
// "Junção de Cartão" on the keyboard: the cards typed into the list, each with what it adds to the
// main card's bill, then joined onto the main card (JuncaoCartao). In the fiscal software's
// homologation mode the same screen reads "Transferência de Cartão".
#include <QString>
#include <QStringList>

class TfrmJuntarCartao
{
public:
    // memCupomVenda: the sale screen's receipt lines, which get the moved items. Cartao: the main
    // card's number as the screen shows it. True only when a join was confirmed and stored;
    // *liberado is set when the main card was let go (a listed card could not be held).
    static bool ExibirForm(QStringList &memCupomVenda, const QString &Cartao, bool *liberado = nullptr);
};

// Its touch twin ("Junção de cartão", the touch screens' entrance-fee and service-charge dialogs);
// the touch card screen's receipt is read again from the sale afterwards.
class TfrmTouchJuntarCartao
{
public:
    static bool ExibirForm(const QString &Cartao, bool *liberado = nullptr);
};
