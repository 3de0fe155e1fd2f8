#pragma once
// Touch payment screen (`TfrmTouchFinalizaVenda`, caption "Finalização da Venda"): every touch sale mode,
// the waiter terminal on tab cards and the self-service kiosk end a sale here.
#include "sale/finalize/EntradaFinalizaVenda.h"

class TfrmTouchFinalizaVenda
{
public:
    // Finalizada when the screen ended with the sale closed; VendaCancelada then says whether the
    // closing cancelled it. Not finalised when the amounts or a mandatory identification were refused,
    // or the operator left.
    [[nodiscard]] static ResultadoFinalizaVenda ExibirForm(const EntradaFinalizaVenda &Entrada);
};
