#pragma once
// The cash withdrawals of a store in a period ("Consulta de Sangria").
#include "reports/Tabela.h"

#include <QDate>

namespace Controle {

struct FiltroSangria
{
    int loja = 0;
    QDate inicial, final;
    int pdv = -1, abertura = -1; // -1: every terminal, every opening
    QChar cancelada;             // 'S', 'N' or null for every withdrawal
};
// Ordered by the withdrawal's control number alone, across dates and terminals.
Relatorios::Consulta Sangrias(const FiltroSangria &f);

} // namespace Controle

namespace Controle {

// The promotional coupons validated against the sale payments of a store in a period, by cash
// date and validation type; a coupon without its type or payment row is still listed.
struct FiltroCupom
{
    int loja = 0;
    QDate inicial, final;
    int tipo = -1;   // the validation type's code; -1 every type
    int status = 0;  // 1..5; 0 every status
};
Relatorios::Consulta CuponsPromocionais(const FiltroCupom &f);
// The active validation types, in code order.
Relatorios::Consulta TiposValidacaoCupom();

} // namespace Controle
