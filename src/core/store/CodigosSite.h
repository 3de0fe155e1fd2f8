#pragma once
// The head office's franchise and store codes of a CADLOJA row, in the forms the program uses.
#include "core/TMDIdentity.h"

// Texts zero-padded to 3 digits when shorter (and to 9 for the POS forms), and the integers.
inline void DefinirCodigosSite(TMDIdentity &id, const QString &franquia, const QString &loja)
{
    auto zeros = [](const QString &t, int n) { return t.rightJustified(n, QLatin1Char('0')); };
    id.sLOJ_CODFRSITE = zeros(franquia, 3);
    id.sLOJ_CODLJSITE = zeros(loja, 3);
    id.sLOJ_CODFRSITEPOS = zeros(franquia, 9);
    id.sLOJ_CODLJSITEPOS = zeros(loja, 9);
    id.gi_CodiFran = franquia.toInt();
    id.gi_CodiLoja = loja.toInt();
}
