#pragma once
// The Tabrano daily sales file: for each cash day of a period that has a day-control row, one
// text file "ExpMov_<CNPJ digits>_<yyyymmdd>.txt" with the day's cash openings, the fiscal coupons
// of each opening with their items and payments, its withdrawals and supplies: "#"-separated
// records H, L, N, C, I, P, S and T, numbers as zero-padded digits with implied decimals. Read only.
#include "exports/diarios/ArquivoDiario.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace ExportacaoTabrano {

// The digits of the text padded with zeros in front to the width (0 when none is left).
QString AcertaNum(const QString &Texto, int Largura);

// The file name of a day for the store's CNPJ.
QString NomeArquivo(const QString &Cnpj, const QDate &Dia);

// The records of one day of the store, stamped with the moment of generation. Nullopt when the
// database refused a query (already told).
[[nodiscard]] std::optional<QStringList> LinhasDia(int Loja, const QDate &Dia, const QDateTime &Momento);

// Writes the file of every day of the period into the folder (created, one level, when missing).
// True when the store was found and the folder exists, whether or not a file was written; false,
// after telling why, on every failure (the files of the days already written stay).
[[nodiscard]] bool GerarArquivoTabrano(int Loja, const QDate &Inicial, const QDate &Final, const QString &Pasta,
                                       const QDateTime &Momento = QDateTime::currentDateTime());

// The screen's confirmation: the checks, "Confirma geração?" and the export for the default
// store, whose outcome is told. The field that must take the focus afterwards.
using ArquivoDiario::Foco;
Foco Confirmar(const QString &Inicial, const QString &Final, const QString &Pasta);

} // namespace ExportacaoTabrano
