#pragma once
// "Consulta de Cartão" on the touch screen: the store's open, cancelled or inactive cards as pages
// of tiles. As the entry of the card sale (open cards, ModoConsulta "A") a tile opens the card's
// sale screen, the lookup staying underneath and refreshed when it closes; otherwise a tile, or
// Enter, picks the card. The rules are ConsultaCartao's.
#include "core/Gancho.h"

#include <QChar>

class TfrmTouchConsCartao
{
public:
    // Tipo "A", "C", "I" or "S" (this terminal's sales still open on the cash server; CAR_CODIGO
    // above 0 limits it to that card's sale there, and "Cancelar Venda" picks it); ModoConsulta
    // "A" enters the sale, "C" picks. True when a card was picked, its number in CAR_CODIGO;
    // VEN_CONTROLE is the picked sale in "S", else 0. pb_VoltMenu, when given, tells whether a
    // card's sale entered from here left the card screens altogether (the lookup closed with it).
    static bool ExibirForm(QChar Tipo, qint64 &CAR_CODIGO, QChar ModoConsulta, bool EntrarVenda, int &VEN_CONTROLE,
                           bool *pb_VoltMenu = nullptr);
    // Re-reads the open cards of the lookup being shown (none shown: nothing); an empty list closes it.
    static void AtualizarConsulta();

    // What the lookup borrows from the counter, filled by the shell.
    struct Telas
    {
        static constexpr const char *Registro = "TfrmTouchConsCartao::Telas";
        // The items of a sale ('C' cancelled ones, 'F' the others).
        Gancho<void(char cModo, int VEN_CONTROLE)> ConsLancto{Registro, "ConsLancto"};
        static Telas &instancia();
    };
};
