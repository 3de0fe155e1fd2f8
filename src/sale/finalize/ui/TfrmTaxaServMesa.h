#pragma once
// "Taxa de Serviço": the keyboard dialog that accepts, refuses or changes the service charge of a
// table or tab-card sale. Question mode: the charge is worked out from the store's percentage and
// a refusal gives 0; change mode (Alteracao): the caller's charge is edited and kept on giving up.
#include "core/Currency.h"

class TfrmTaxaServMesa
{
public:
    static void ExibirForm(int TipoVenda, Currency TotBruto, Currency &VME_VLRTXSERV, bool Alteracao);
};
