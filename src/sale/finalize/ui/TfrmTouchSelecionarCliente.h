#pragma once
// "Selecionar Cliente": the unpaid part of the sale charged to a registered customer's account.
#include "core/Currency.h"

#include <QString>

class TfrmTouchSelecionarCliente
{
public:
    // True when a customer was accepted (CLI_CODIGO, CLI_NOME and bFecharCtaCliente set); false
    // when cancelled, refused, or stopped before opening (the in-out arguments unchanged).
    [[nodiscard]] static bool ExibirForm(Currency VlrTransferencia, int &CLI_CODIGO, QString &CLI_NOME, const QString &NRO_CARTAO,
                           int TipoVenda, bool &bFecharCtaCliente);
};
