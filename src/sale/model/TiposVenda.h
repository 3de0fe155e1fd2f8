#pragma once
// Types shared by every sale mode.
#include "core/Currency.h"

#include <QString>

// Sale type; the stored VEN_TIPOVENDA follows this order (1 counter ... 6 NF-e).
enum TTipoVenda { tvNone, tvBalcao, tvDelivery, tvMesa, tvCartao, tvManual, tvNfe, tvNfce, tvPreVenda };

// Layout of the sale screens: receipt on the left (E) or right (D) of the groups.
enum TLayoutVenda { lvGrpTopE, lvGrpTopD, lvGrpDirE, lvGrpEscD, lvCupomE, lvCupomD, lvGrpProdE, lvGrpProdD };

// The cheque data of one payment row.
struct TDadosCheque
{
    QString BCO_CODIGO;
    QString CHQ_AGENCIA;
    QString CHQ_AGENCIADV;
    QString CHQ_CONTA;
    QString CHQ_CONTADV;
    QString CHQ_NUMERO;
    QString CHQ_CORRENTISTA;
    QString CHQ_CPFCNPJ;
};
