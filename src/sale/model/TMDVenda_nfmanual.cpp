// A paper invoice written by hand for a sale of another type: its number, series and sub-series
// stored beside the sale.
#include "sale/model/TMDVenda.h"

// Gives one side of the difference, never a negative amount: "D", in either case, asks for the
// discount and other values for the surcharge. With gross 100 and total 110, "A" gives 10 and "D"
// gives 0.
Currency TMDVenda::GerarDescontoAcrescimo(Currency Bruto, Currency Total, const QString &Tipo)
{
    // A zero on either side counts as no difference, so gross 50 with total 0 is not a discount of
    // 50.
    if (Bruto.isZero() || Total.isZero())
        return Currency();
    if (Tipo.toUpper() == QLatin1String("D"))
        return Bruto > Total ? Bruto - Total : Currency();
    return Total > Bruto ? Total - Bruto : Currency();
}

// Adds a new row on each call and leaves applying it to the caller.
void TMDVenda::DuplicarVendaParaNFManual(int VMA_NUMERO, const QString &VMA_SERIE, const QString &VMA_SUBSERIE)
{
    if (!cdsVenda.Active() || cdsVenda.IsEmpty())
        return;
    ClientDataSet &m = cdsVendaManual;
    m.Append();
    // The sale's key ties the invoice row to it.
    for (const char *c : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE"})
        m.setValue(QString::fromLatin1(c), cdsVenda.FieldByName(QString::fromLatin1(c)));
    m.setValue(QStringLiteral("VMA_ACRESCIMO"),
               GerarDescontoAcrescimo(cdsVenda.FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency(),
                                      cdsVenda.FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency(), QStringLiteral("A")));
    m.setValue(QStringLiteral("VMA_NUMERO"), VMA_NUMERO);
    m.setValue(QStringLiteral("VMA_SERIE"), VMA_SERIE);
    m.setValue(QStringLiteral("VMA_SUBSERIE"), VMA_SUBSERIE);
    m.setValue(QStringLiteral("VMA_DTEMISSAO"), cdsVenda.FieldByName(QStringLiteral("CAI_DATA")));
    m.setValue(QStringLiteral("VMA_TIPOVENDA"), cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDA")));
    m.Post();
}
