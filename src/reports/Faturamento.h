#pragma once
// The revenue of a store over a period: by cash day, by time slot, by terminal (and by each of its
// cash openings) and by cash operator (and by each opening). Only finished sales count, and of them
// only the items kept (cancelled items and cancelled sales never count). The sale modes are the
// columns BALCAO (type 1), DELIVERY (2), MESA (3), CARTAO (4), VDMANUAL (5) and VDNFE (6); TOTAL is
// their sum, TC the ticket count and TM the average ticket, both added after the query.
#include "reports/Tabela.h"

#include <QDate>

namespace Faturamento {

struct Filtro
{
    int loja = 0;
    QDate inicial, final;
    int pdv = 0;       // 0: every terminal
    int abertura = 0;  // 0: every opening
    int operador = 0;  // 0: every operator
};

// One row per cash day of the store (CAIXASITUACAO) in the period, days without sales in zeros:
// DATA, TOTALPRODUTO, BALCAO..VDMANUAL (the items' subtotals), VDNFE (the header value), DESCTO
// (sale and item discounts), TC (finished sales with an item kept).
Relatorios::Consulta PorData(const Filtro &f);

// The day of the report runs from 07:00 to 06:59: 24 whole-hour slots (07:00-07:59 first) or 48
// half-hour slots.
struct Faixa
{
    int indice;
    QTime inicio, fim; // fim is the slot's last second
    QString periodo() const; // "07:00 as 07:59"
};
std::vector<Faixa> Faixas(bool porHora);
// The sales of the slots, one row per finished sale with a timed item kept (sales whose invoice is
// not a sale invoice left out): CAI_DATA, VEN_CONTROLE, PRIMEIRO (its first kept item), MN and MX
// (the lowest and highest slot of its timed items: the hour, or in half hours the hour times two
// plus one for the second half), FB (their quantity x price less the automatic discount, in
// hundred-millionths), QTDE and TC (1 when its first kept item has a time: a ticket of that slot).
Relatorios::Consulta PorFaixas(const Filtro &f, bool porHora);
// Every slot in order, with INDICE, PERIODO and PERC (the slot's share of the period's revenue,
// null for a slot without revenue); nullopt when a query failed.
[[nodiscard]] std::optional<Relatorios::Tabela> PorHora(const Filtro &f, bool porHora);

// One row per terminal of the store (CADPDV), with its description; the sale modes from the
// sales' header values.
Relatorios::Consulta PorPdv(const Filtro &f);
// One row per cash opening of the terminal f.pdv in the period, with its operator and manager
// names and its opening and reduction times.
Relatorios::Consulta PorPdvData(const Filtro &f);
// One row per cash operator over the period (FUN_CODIGO, FUN_NOME).
Relatorios::Consulta PorOperador(const Filtro &f);
// One row per cash opening of the period (of f.operador when given).
Relatorios::Consulta PorOperadorData(const Filtro &f);

// Runs a revenue query and adds TOTAL (the six sale modes) and TM; nullopt when it failed.
[[nodiscard]] std::optional<Relatorios::Tabela> Executar(const Relatorios::Consulta &c);

// The totals of a result: each sale mode, TOTAL, DESCTO, TC and the overall TM.
struct Totais
{
    Currency balcao, delivery, mesa, cartao, manual, nfe, total, descto, tm;
    double produtos = 0;
    qint64 tc = 0;
};
Totais Somar(const Relatorios::Tabela &t);

} // namespace Faturamento
