/*
 * Estimates the taxes contained in a sale's price from the rates registered for each product,
 * either for one stored item or for the whole sale. Both public functions clear their outputs,
 * check their setting and pass a filter and its parameters to one shared query and summing loop.
 * That loop keeps the three spheres apart at four decimal places, and the callers round to cents
 * only at the end. The whole-sale function also builds the consumer's text from the same sums.
 */
#include "fiscal/invoice/nota/TributosAproximados.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"

#include <optional>

namespace TributosAproximados {

namespace {

// Applied to finished sums only: three items of 0.004 add up to 0.012 and give 0.01, where
// rounding each one first would give 0.00.
Currency duasCasas(Currency v)
{
    return v.roundTo(2, Currency::Rounding::HalfUp);
}

// The shared formula over the selected items: each item's gross value (quantity x unit price),
// corrected in proportion by the discount or surcharge (its share DA x gross / (P - DA)), times
// each sphere's rate. Nothing when no item matched.
std::optional<Esferas> somar(TMDCore &md, const QString &filtroItem, const SqlParams &params, const QString &TipoDA,
                             Currency ValorDA, Currency ValorProduto)
{
    DataSetPtr ds;
    // filtroItem lands at the end of the WHERE clause, so it must be empty or begin with AND, with
    // its parameter present in params. The left join keeps items whose product has no registration
    // in the store. A failed query and an empty result both return nullopt, so callers cannot tell
    // them apart.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT I.VIT_QTDE, I.VIT_VLRUNIT, R.PRO_ALIQTRIBUTOSFED, R.PRO_ALIQTRIBUTOEST, "
                                                "R.PRO_ALIQTRIBUTOSMUN FROM VENDAITEM I LEFT JOIN RCADPRODUTO R ON "
                                                "R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                                                "WHERE I.LOJ_CODIGO = :L AND I.CAI_DATA = :D AND I.VEN_CONTROLE = :V "
                                                "AND COALESCE(I.VIT_CANCELADO, 'N') = 'N'")
                                     + filtroItem,
                                 ds, TMDDatabase::ibtPrincipal, params)
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return std::nullopt;
    // ValorProduto is already net, so taking the signed adjustment away restores the gross. With a
    // net of 90 and a discount of 10, da is -10 and bruto 100; an item worth 50 gets the base 50 +
    // 50 * -10 / 100 = 45.
    const Currency da = TipoDA == QLatin1String("D") ? -ValorDA : ValorDA;
    const Currency bruto = ValorProduto - da;
    Esferas e;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const Currency valor = Currency::productRounded({ds->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                                                         ds->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency()},
                                                        1, 4, Currency::Rounding::HalfUp);
        // A zero gross leaves the item uncorrected rather than dividing by it.
        const Currency base = (da.isZero() || bruto.isZero()) ? valor : valor + valor * da / bruto;
        // Rates are percentages, hence the divisor of 100: a base of 45 at 4.20 adds 1.89 to its
        // sphere.
        auto esfera = [&](const char *coluna) {
            return Currency::productRounded({base, ds->FieldByName(QLatin1String(coluna)).asCurrency()}, 100, 4,
                                            Currency::Rounding::HalfUp);
        };
        e.Fed += esfera("PRO_ALIQTRIBUTOSFED");
        e.Est += esfera("PRO_ALIQTRIBUTOEST");
        e.Mun += esfera("PRO_ALIQTRIBUTOSMUN");
    }
    return e;
}

} // namespace

// ValorDA and ValorProduto must belong to this item, not to the sale, because the gross is rebuilt
// from them and the item then bears the whole adjustment.
bool CalcularTributosProduto(TMDCore &md, int VenControle, const QDate &CAI_DATA, int NumLancto, const QString &TipoDA,
                             Currency ValorDA, Currency ValorProduto, Currency &ValorTributo)
{
    ValorTributo = Currency();
    if (ValorProduto.isZero())
        return true;
    if (!MDSettings(md).ConfiguracaoAtiva(QStringLiteral("CFG_EXIBIRTRIBUTOSCF")))
        return false;
    const auto e = somar(md, QStringLiteral(" AND I.VIT_NUMLANCTO = :N"),
                         {{"L", MDIdentity(md).iLOJ_CODIGO}, {"D", CAI_DATA}, {"V", VenControle}, {"N", NumLancto}}, TipoDA,
                         ValorDA, ValorProduto);
    if (!e)
        return false;
    ValorTributo = duasCasas(e->total());
    return true;
}

// A TotalProduto of zero has no shortcut here: with a discount of 10 the gross is 10, each base
// falls to zero, and the result is true with a text of zero amounts.
bool CalcularTributosVendaItem(TMDCore &md, int Loja, const QDate &CAI_DATA, int VenControle, const QString &TipoDA,
                               Currency ValorDA, Currency TotalProduto, Currency &ValorTributo, QString &sMsgTrib)
{
    sMsgTrib.clear();
    ValorTributo = Currency();
    if (!MDSettings(md).bCFG_TRIBUTOSCF)
        return false;
    const auto e = somar(md, QString(), {{"L", Loja}, {"D", CAI_DATA}, {"V", VenControle}}, TipoDA, ValorDA, TotalProduto);
    if (!e)
        return false;
    ValorTributo = duasCasas(e->total());
    const TMDIdentity &id = MDIdentity(md);
    // Each sphere is rounded by itself while ValorTributo rounds their sum, so the printed parts
    // can differ from it by a cent: three amounts of 0.014 print as 0.01 each, but the total is
    // 0.04.
    const Currency fed = duasCasas(e->Fed), est = duasCasas(e->Est), mun = duasCasas(e->Mun);
    if (id.gb_NFCSAT && id.gb_PDVTrabNotaFiscCons) {
        const QString mascara = id.sMOE_SIMBOLO + QStringLiteral(" ###,##0.00");
        sMsgTrib = fed.format(mascara) + QStringLiteral(" Fed.  ") + est.format(mascara) + QStringLiteral(" Est.  ")
                   + mun.format(mascara) + QStringLiteral(" Mun.");
    } else {
        const QString mascara = QStringLiteral("#####0.00");
        sMsgTrib = id.sPrefixTrib + QLatin1Char(' ') + fed.format(mascara) + QStringLiteral(" Fed, ") + est.format(mascara)
                   + QStringLiteral(" Est e ") + mun.format(mascara) + QStringLiteral(" Mun") + QLatin1Char(' ') + id.sSufixTrib;
    }
    return true;
}

} // namespace TributosAproximados
