#pragma once
// The fiscal questions every sale mode asks the central data module while a sale is built and
// closed: the tax code of a product, the sale's ICMS, the CEST/NCM prefix, which sale types go to
// the fiscal printer, the printer's name of the cash payment, and a bold line for the printer.
#include "core/Currency.h"

#include <QString>

class ClientDataSet;

class TMDFiscal
{
public:
    // Tax code ("18,00", "0", "FF", "II", "NN") of a product; false with the reason in sMsg.
    static bool BuscaAliquota(int PRO_CODIGO, QString &ALI_FISCAL, QString &sMsg, bool bCallCenter);
    // ICMS of the sale's items (VIT_ALIQUOTA, VIT_QTDE, VIT_VLRUNIT) after its discount or surcharge.
    static Currency CalcularICMSVendaItem(ClientDataSet &cdsVendaItem, const QString &TipoDA, Currency ValorDA,
                                          Currency TotalProduto);
    static QString CestNCMDescProd(int pi_ProCodigo);
    static bool TipoVendaFiscalPDV(int TipoVenda);
    static QString FormaDinheiroNoEcf();
    static bool ValidarConfigFinalizadorECF();
    static QString FormMensNegr(const QString &ps_Texto);
};
