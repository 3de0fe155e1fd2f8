#include "shell/RegistroCancelamentoNFC.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "fiscal/invoice/nota/CancelamentoVendaNFC.h"
#include "loyalty/FidelidadeCentral.h"
#include "sale/counter/CancelamentoCupomBalcao.h"

namespace Shell {

void LigarCancelamentoNFC()
{
    auto &g = CancelamentoVendaNFC::Ganchos::instancia();
    g.VeriVendQurmTran = [](int controle, const QDate &data) { return Fidelidade::VeriVendQurmTran(ModuloAtual(), controle, data); };
    g.CancelarVendaCupomFidelidade = [](const QDate &data, int controle) {
        TMDCore &m = ModuloAtual();
        if (!Fidelidade::CancelarVendaCupomFidelidade(m, {MDIdentity(m).iLojaPadrao, data, controle}))
            Avisos::aviso(QStringLiteral("Os cupons promocionais da venda cancelada não puderam ser liberados."));
    };
    // The production rows, the meal tickets and the slip go as the counter's cancelled coupon
    // sends them (those providers are registered with the sale and production tables, earlier).
    const auto &balcao = CancelamentoCupomBalcao::Ganchos::instancia();
    g.CancelarItemTRP = balcao.CancelarItemTRP;
    g.CancelarValidacaoTicket = balcao.CancelarValidacaoTicket;
    g.ImprimirCancelamento = balcao.ImprimirCancelamento;
}

} // namespace Shell
