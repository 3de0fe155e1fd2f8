#pragma once
// The account sales of the cash reports: the finished sales put on a customer account, summed
// per sale type (counter, delivery, table, tab card) for the block "INFORMATIVO DE VENDA CLIENTE".
#include "core/Currency.h"

#include <QDate>

namespace Untfuncoes {

struct TotaisContaCliente
{
    Currency BalcaoFaturamento, BalcaoDesconto;
    Currency DeliveryFaturamento, DeliveryDesconto, DeliveryTxEntrega;
    Currency MesaFaturamento, MesaDesconto, MesaTxServico, MesaCouvert, MesaEstacionamento;
    Currency CartaoFaturamento, CartaoDesconto, CartaoPortaria, CartaoTotMesa, CartaoConsumacaoReal, CartaoVlrTxServ,
        CartaoTotCouvert, CartaoTotEstaciona;

    bool balcao() const;
    bool delivery() const;
    bool mesa() const;
    bool cartao() const;
    bool algum() const { return balcao() || delivery() || mesa() || cartao(); }
};

// Which sales the totals cover, beside the store: a terminal (0 for all), the cash dates from
// DataInicial to DataFinal and an opening (0 for all). Values travel as bound parameters.
struct RestricaoContaCliente
{
    int PDV_CODIGO = 0;
    QDate DataInicial;
    QDate DataFinal;
    int CAI_ABERTURA = 0;
};

// A sum the database refuses throws RelatorioCaixa::FalhaLeitura (the operator already told).
TotaisContaCliente DadosTransContaCliente(int LOJ_CODIGO, const RestricaoContaCliente &Restricao);

} // namespace Untfuncoes
