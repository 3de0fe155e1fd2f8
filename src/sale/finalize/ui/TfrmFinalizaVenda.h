#pragma once
// Keyboard payment screen (`TfrmFinalizaVenda`, caption "Finalização da Venda"), for the sale-entry mode "D".
#include "sale/finalize/EntradaFinalizaVenda.h"

class TfrmFinalizaVenda
{
public:
    // As the touch screen's; ObjMemCupom is the text image of the receipt kept by the sale screen.
    [[nodiscard]] static ResultadoFinalizaVenda ExibirForm(const EntradaFinalizaVenda &Entrada, QStringList *ObjMemCupom);
};
