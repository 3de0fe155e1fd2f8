#pragma once
// Types shared by every sale mode.
#include "core/Currency.h"

#include <QString>

// Sale type; the stored VEN_TIPOVENDA follows this order (1 counter ... 6 NF-e).
enum TTipoVenda { tvNone, tvBalcao, tvDelivery, tvMesa, tvCartao, tvManual, tvNfe, tvNfce, tvPreVenda };

// Layout of the sale screens: receipt on the left (E) or right (D) of the categories and products.
// Categories in a strip on top (Top), in a column at the far edge (DirE/EscD) or beside the receipt
// (Center), or alternating with the products in one area (Prod); lvCupomE/D place only the receipt.
enum TLayoutVenda {
    lvGrpTopE = 0,
    lvGrpTopD = 1,
    lvGrpDirE = 2,
    lvGrpEscD = 3,
    lvGrpCenterE = 4,
    lvGrpCenterD = 5,
    lvGrpProdE = 6,
    lvGrpProdD = 7,
    lvCupomE = 8,
    lvCupomD = 9
};

// The cheque data of one payment row.
struct TDadosCheque
{
    QString CODIGOBANCO;
    QString AGENCIA;
    QString AGENCIADV;
    QString CONTA;
    QString CONTADV;
    QString NUMERO;
    QString CORRENTISTA;
    QString CPFCNPJ;
};
