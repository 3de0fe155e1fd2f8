#pragma once
// The devices and documents the launch rules reach (sale/model/RegrasLancamento.h): the NFC-e
// product check, the tax code for the fiscal document, the terminal's scale, the automatic combos
// and the customer display, for every sale screen.
#include "sale/model/RegrasLancamento.h"

[[nodiscard]] RecursosLancamento RecursosLancamentoVenda();
