#pragma once
// The agreement statements: the balance summary per agreement (credit, debit and balance of the
// agreement's open accounts, over all dates or a period) and the balances per customer account of
// one agreement or all of them over a period, grouped by agreement, with their fixed-width export
// file for the agreement's company. The same lines serve the screen (48 columns) and the printer
// (40 or 48).
#include "core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ExtratoConvenio {

struct Periodo
{
    QDate inicio, fim;
};

// One agreement of the summary.
struct LinhaResumo
{
    int CNV_CODIGO = 0;
    QString CNV_NOME;
    Currency credito, debito;
};
// The store's agreements (or the one given, above 0) with the sums of their open accounts, over the
// period when one is given; nullopt when it could not be read.
[[nodiscard]] std::optional<std::vector<LinhaResumo>> Resumo(int CNV_CODIGO, const std::optional<Periodo> &periodo);
// Something to show: rows whose credits and debits do not net to zero all together.
bool TemPendencia(const std::vector<LinhaResumo> &linhas);
QStringList LinhasResumo(const std::vector<LinhaResumo> &linhas, const std::optional<Periodo> &periodo, int largura,
                         const QDateTime &agora);

// One open customer account of the balances per customer.
struct LinhaCliente
{
    int CNV_CODIGO = 0, CLI_CODIGO = 0, VCL_CONTROLE = 0;
    QString CLI_NOME;
    Currency credito, debito;
    bool soPagamento = false; // paid in the period and never bought on the account
};
// The open accounts of the agreement's customers (every agreement at 0) that moved in the period,
// in agreement, customer and account order; nullopt when it could not be read.
[[nodiscard]] std::optional<std::vector<LinhaCliente>> PorCliente(int CNV_CODIGO, const Periodo &periodo);
// The statement's lines; the agreements' names are read as the groups open.
[[nodiscard]] std::optional<QStringList> LinhasPorCliente(const std::vector<LinhaCliente> &linhas, const Periodo &periodo, int largura,
                                                          const QDateTime &agora);

// The export file's records (header, one detail per row, trailer), the customer's card and
// registration numbers read per row; nullopt when they could not be read.
[[nodiscard]] std::optional<QStringList> RegistrosExportacao(const std::vector<LinhaCliente> &linhas, const QString &codigoDigitado,
                                                             const Periodo &periodo, const QDateTime &agora);
// The records written to the file (replacing it) through the atomic writer, lines ended by CR LF in
// the ANSI code page; false with the system's error.
[[nodiscard]] bool GravarArquivo(const QString &arquivo, const QStringList &registros, QString &erro);

} // namespace ExtratoConvenio
