#pragma once
// The Pelmont daily sales file: for each closed cash day of a period, one ";"-separated file
// "<site store>_<site franchise>_<yyyymmdd>_<trade name>.csv" with the day's finished sales, eight
// items to a line, up to three payment groups on a sale's first line and the share of the sale
// discount on each line, then a closing line with the day's total. Read only.
#include "core/Currency.h"
#include "exports/diarios/ArquivoDiario.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ExportacaoPelmont {

// The first line: the 65 column names.
QString Cabecalho();

QString NomeArquivo(const QString &CodLoja, const QString &CodFranquia, const QDate &Dia, const QString &Fantasia);

// The sale discount over the totals of its lines: a line whose total covers what is left takes it
// all; a smaller line takes its total less 0,01 and the rest goes on to the next.
std::vector<Currency> DescontoLinhas(Currency Desconto, const std::vector<Currency> &Totais);

// A payment of the sale, in order of payment method.
struct Pagamento
{
    int finalizador = 0; // 1: cash
    QString nome;
    Currency valor;
};
struct Grupo
{
    QString nome; // empty: the group is not written
    Currency valor;
};
// The three payment groups of a sale: cash (less the change) gathered as "DINHEIRO", the other
// methods in order, the change taken from the first that comes.
std::vector<Grupo> GruposPagamento(const std::vector<Pagamento> &Pagamentos, Currency Troco);

// The lines of one day of the store (header, sale lines, closing line). Nullopt when the
// database refused a query (already told).
[[nodiscard]] std::optional<QStringList> LinhasDia(int Loja, const QDate &Dia);

// Writes the file of every day of the period that has a day-control row into the folder (created,
// one level, when missing). True when the store was found and the folder exists; false, after
// telling why, on every failure.
[[nodiscard]] bool GerarArquivoPelmont(int Loja, const QDate &Inicial, const QDate &Final, const QString &Pasta);

// The screen's confirmation: the date, the folder, the open-day check, "Confirma geração?" and the
// export of that day for the default store, whose outcome is told.
using ArquivoDiario::Foco;
Foco Confirmar(const QString &Data, const QString &Pasta);

} // namespace ExportacaoPelmont
