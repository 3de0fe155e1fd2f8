#pragma once
// The table and tab-card sales left open from an earlier day, closed before the Z reduction in one
// unattended run: each printed as a fiscal coupon paid in cash, its service charge as a surcharge,
// and finalised.
#include "core/Currency.h"

#include <QString>
#include <QStringList>

namespace Caixa {

// What the footer of one closed account tells: the table's or the card's identity and the check
// printed on the fiscal printer, when there was one.
struct ContaFinalizada
{
    int TipoVenda = 0; // 3 table, 4 tab card
    QString MES_CODIGO{}, VME_CONTROLE{}, VME_ECFCONFERENCIA{}, VME_CERCONFERENCIA{}, VME_COOCONFERENCIA{};
    QString CAR_CODIGO{}, VCA_CONTROLE{}, VCA_CONTROLEPAF{}, VCA_ECFCONFERENCIA{}, VCA_CERCONFERENCIA{}, VCA_COOCONFERENCIA{};
    QString MD5{};                    // the program-files digest; empty: no line
    QString Mensagem1{}, Mensagem2{}; // the store's two footer lines of fiscal coupons
};

// The footer lines of the coupon: the digest, the account's line split at 48 characters (beyond
// 96 it is dropped), then the store's lines cut at 48.
QStringList RodapeContaFinalizada(const ContaFinalizada &c);

// The service charge of an account closed this way: an open table the store's table rate when
// tables charge it, an open card ten percent when cards charge it, a checked table the charge
// computed at its check, a checked card none; nothing on a gross value of zero.
Currency TaxaServicoContaFinalizada(int TipoVenda, const QString &VEN_SITUACAO, Currency VEN_VLRBRUTO,
                                    Currency VME_VLRTXSERV);

// Closes every table and tab-card sale of the store whose account was opened before the store's
// latest cash date. A printing failure or a refused printer check stops the run (the rest are
// taken up by the next one); a sale that fails otherwise is reported and skipped. The result is
// the closing of the last sale processed (false when none was).
bool PAF_FinalizarMesaCartao();

} // namespace Caixa
