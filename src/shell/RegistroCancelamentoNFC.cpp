#include "shell/RegistroCancelamentoNFC.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "fiscal/invoice/nota/CancelamentoVendaNFC.h"
#include "loyalty/FidelidadeCentral.h"
#include "printing/Untfuncoes_cupom_cancelamento.h"
#include "production/EnviarTRP.h"
#include "sale/finalize/TMDTicket.h"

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
    g.CancelarValidacaoTicket = [](const QDate &data, int controle) { TMDTicket::CancelarValidacaoTicket(data, controle); };
    g.CancelarItemTRP = [](const QString &Situacao, const QDate &CAI_DATA, int Controle, const QString &Itens, bool PorPreVenda) {
        QList<int> lanctos;
        for (const QString &n : Itens.split(QLatin1Char(','), Qt::SkipEmptyParts))
            lanctos << n.trimmed().toInt();
        const Producao::ResultadoTRP r = Producao::CancelarItemTRP(ModuloAtual(), Situacao, CAI_DATA, Controle, lanctos, PorPreVenda);
        if (!r)
            Untfuncoes::Mensagem(kAtencao, r.erro + QStringLiteral(" Retire o pedido da tela de produção."));
    };
    g.ImprimirCancelamento = [] { Untfuncoes::ImprimirCancelamento(); };
}

} // namespace Shell
