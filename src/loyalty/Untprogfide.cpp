/*
 * Turns a programme kind into its text, and keeps the product lines of an exchange, added at the
 * end and read by checked index.
 */
#include "loyalty/Untprogfide.h"

QString TextoProgFide(TTpProgFide Tipo)
{
    return Tipo == TTpProgFide::tpfQuirm ? QStringLiteral("QUIRM") : QStringLiteral("GIVEX");
}

void THPadrao::AddProd(int Prod, const QString &Desc, int Quant, int ValorUnit, double Pontuacao, const QString &Resg)
{
    m_prods.push_back({Prod, Desc, Quant, ValorUnit, Pontuacao, Resg, false});
}

const THProdutos *THPadrao::RetoProd(int Index) const
{
    return Index >= 0 && Index < TotalProd() ? &m_prods[size_t(Index)] : nullptr;
}
