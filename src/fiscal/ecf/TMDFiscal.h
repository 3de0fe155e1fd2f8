#pragma once
// The fiscal questions every sale mode asks the central data module while a sale is built and
// closed: the tax code of a product, the sale's ICMS, the CEST/NCM prefix, which sale types go to
// the fiscal printer, the printer's name of the cash payment, and a bold line for the printer.
#include "core/Currency.h"

#include <QDateTime>
#include <QString>

class ClientDataSet;

class TMDFiscal
{
public:
    // Tax code ("18,00", "0", "FF", "II", "NN") of a product; false with the reason in sMsg.
    [[nodiscard]] static bool BuscaAliquota(int PRO_CODIGO, QString &ALI_FISCAL, QString &sMsg, bool bCallCenter);
    // ICMS of the sale's items (VIT_ALIQUOTA, VIT_QTDE, VIT_VLRUNIT) after its discount or surcharge.
    static Currency CalcularICMSVendaItem(ClientDataSet &cdsVendaItem, const QString &TipoDA, Currency ValorDA,
                                          Currency TotalProduto);
    static QString CestNCMDescProd(int pi_ProCodigo);
    static bool TipoVendaFiscalPDV(int TipoVenda);
    static QString FormaDinheiroNoEcf();
    [[nodiscard]] static bool ValidarConfigFinalizadorECF();
    static QString FormMensNegr(const QString &ps_Texto);

    // Puts the sale loaded in the sale record set on the fiscal printer as an open coupon: the
    // printer validated (when asked), the coupon opened, every item registered with its tax code
    // and the coupon's identity stored on the sale, committed with the main transaction kept
    // open. The caller takes the payments and closes the coupon. A restaurant printer, which has
    // the items already, only opens the coupon.
    [[nodiscard]] static bool ImprimirCupomFiscal(int TipoVenda, bool AutoAtendimento, bool bValidarECF, bool bCallCenter);
    // Marks the loaded sale VEN_CONTROLE (of the default store and the cash date) as printed;
    // posted, not yet applied. A sale not loaded is left alone.
    static void AlterarDadosCF(int VEN_CONTROLE, const QString &VEN_CF, const QDateTime &VEN_HORACF);
};
