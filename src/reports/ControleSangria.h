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
