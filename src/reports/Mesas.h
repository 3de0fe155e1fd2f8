#pragma once
// The table reports: the turnover of each table by cash day (how often it was opened, the
// customers it served, what it sold and how long it stayed occupied), and the table and tab-card
// sales of a period printed one line each ("Mesas / Cartões").
#include "reports/Tabela.h"

#include <QDate>

namespace Mesas {

// ---- Table turnover ----

enum class OrdemGiro { Data, Mesa, Pessoas };

struct FiltroGiro
{
    int loja = 0;
    QDate inicial, final;
    int mesa = 0; // 0: every table
    OrdemGiro ordem = OrdemGiro::Data;
};

// One row per cash day and table: QTDEABER (openings that are not partial closings), QTDECLI,
// TEMPMEDIO (the average seconds between opening and closing), VLRTOTAL and TMPESSOA (value per
// customer). Only sales with customers and with a closing time not before their opening count, so
// a table still open or closed after midnight is left out.
Relatorios::Consulta GiroMesa(const FiltroGiro &f);
// Runs it and adds TEMPO, the average as "hh:mm:ss"; nullopt when the query failed.
[[nodiscard]] std::optional<Relatorios::Tabela> ListarGiro(const FiltroGiro &f);
// Seconds as "hh:mm:ss" (5025 -> "01:23:45").
QString Duracao(qint64 segundos);

struct TotaisGiro
{
    qint64 aberturas = 0, clientes = 0;
    Currency tmPessoa, valor; // tmPessoa: the rows' values per customer added up
};
TotaisGiro SomarGiro(const Relatorios::Tabela &t);

// ---- Tables and tab cards of a period ----

enum class Situacao { Todos, Aberta, Fechada };
enum class TipoMesaCartao { Todos, Mesa, Cartao };

struct FiltroMesasCartoes
{
    int loja = 0;
    QDate inicial, final;
    Situacao situacao = Situacao::Todos;
    TipoMesaCartao tipo = TipoMesaCartao::Todos;
};

// One row per table or card sale: VEN_TIPOVENDA, NUMERO (table or card number), VME_HRABERTURA,
// VME_DTABERTURA (the opening date, else the cash date), CONTROLE, TOTAL (the gross value of a
// sale still open or under conference, the total of a closed one) and VEN_SITUACAO; by sale type,
// then number. A table under conference counts as open.
Relatorios::Consulta MesasCartoes(const FiltroMesasCartoes &f);

// The lines of the report, W columns wide (the fiscal printer's width: 56 on the Epson, else 48);
// `fiscal` starts with an empty line. Captions as the screen shows them ("Todos", "Mesa", ...).
QStringList LinhasMesasCartoes(const Relatorios::Tabela &t, const FiltroMesasCartoes &f, const QString &tipo, const QString &situacao,
                               int largura, bool fiscal);

} // namespace Mesas
