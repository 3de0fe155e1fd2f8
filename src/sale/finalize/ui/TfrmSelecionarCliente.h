#pragma once
// The keyboard twin of "Selecionar Cliente" (heading "Selecione o cliente:"): the payment screen's
// unpaid part charged to a registered customer's account, under the store's account rules (the
// rules the touch dialog follows, RegrasContaCliente).
#include "core/Currency.h"

#include <QString>

class TfrmSelecionarCliente
{
public:
    // True when a customer was accepted (CLI_CODIGO, CLI_NOME and bFecharCtaCliente set); false
    // when cancelled, refused, or stopped before opening (the in-out arguments unchanged).
    [[nodiscard]] static bool ExibirForm(Currency VlrTransferencia, int &CLI_CODIGO, QString &CLI_NOME, const QString &NRO_CARTAO,
                                         int TipoVenda, bool &bFecharCtaCliente);
};
