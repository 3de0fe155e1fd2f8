#include "shell/RegistroCancelamentoNFC.h"

#include "fiscal/ecf/CancelamentoCupomQueda.h"
#include "fiscal/invoice/nota/CancelamentoVendaNFC.h"
#include "sale/counter/CancelamentoCupomBalcao.h"

namespace Shell {

void LigarCancelamentoNFC()
{
    auto &g = CancelamentoVendaNFC::Ganchos::instancia();
    // The production rows, the meal tickets and the slip go as the counter's cancelled coupon
    // sends them (those providers are registered with the sale and production tables, earlier);
    // the loyalty programme's are registered with the loyalty part.
    const auto &balcao = CancelamentoCupomBalcao::Ganchos::instancia();
    g.CancelarItemTRP = balcao.CancelarItemTRP;
    g.CancelarValidacaoTicket = balcao.CancelarValidacaoTicket;
    g.ImprimirCancelamento = balcao.ImprimirCancelamento;
    // A counter cancellation the start's recovery completes gives back the same.
    auto &queda = Untecf::GanchosCancelamentoQueda::instancia();
    queda.CancelarItemTRP = balcao.CancelarItemTRP;
    queda.CancelarValidacaoTicket = balcao.CancelarValidacaoTicket;
}

} // namespace Shell
