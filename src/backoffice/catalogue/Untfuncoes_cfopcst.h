#pragma once
// The two checks of Brazilian fiscal codes that products and invoice items go through. Each shows
// its own message ("ATENÇÃO") and answers whether the code is accepted.
#include "core/Untfuncoes_cfop.h" // ValidarCFOP

#include <QString>

namespace Untfuncoes {

// The ICMS CST against the product's tax situation (a rate, or "I", "N", "F"), when the store's
// setting CFG_VALICSTALIQICMS is "S" and its regime is not the simplified one.
bool ValiCST(const QString &CST, const QString &Situacao, bool ExibirMensagem);

} // namespace Untfuncoes
