#pragma once
// "Selecionar Cartão": the touch entry of a tab card's number, typed on its keypad or sent by a
// bar-code or magnetic reader as keys. As the card sale's entry it checks the number
// (NumeroCartao), asks the guests and the waiter when the store wants them and opens the card's
// sale screen, then comes back empty for the next card; as a picker it only gives the number back.
#include "core/Gancho.h"

#include <QString>

class TfrmTouchSelecionarCartao
{
public:
    // RetornarCartao: the picker; confirmed, CAR_CODIGO is the number typed, otherwise
    // SelecaoCancelada. Without it: the card entry, shown until closed; pb_VoltMenu: a sale screen
    // asked to go back to the menu.
    static void ExibirForm(bool RetornarCartao, qint64 &CAR_CODIGO, bool &SelecaoCancelada, bool *pb_VoltMenu = nullptr);

    // What the card entry borrows from the table service's screens, filled by the shell.
    struct Telas
    {
        static constexpr const char *Registro = "TfrmTouchSelecionarCartao::Telas";
        // The waiter of the card (touch choice); true when chosen.
        Gancho<bool(int &GAR_CODIGO, QString &GAR_NOME)> SelecionarGarcom{Registro, "SelecionarGarcom"};
        static Telas &instancia();
    };
};
