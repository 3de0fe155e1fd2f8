#pragma once
// "Taxa de Serviço de Mesa": the service charge of a table or tab-card sale (touch).
#include "core/Currency.h"

class TfrmTouchTaxaServMesa
{
public:
    static void ExibirForm(int TipoVenda, Currency TotBruto, Currency &VME_VLRTXSERV, bool Alteracao);
};
