#pragma once
// Two account statements of the agreements' customers (credit: payments not cancelled into open
// accounts; debit: finished sales on open accounts; balance: credit minus debit), for one agreement
// or all of them, of the installation's store:
// - detailed: one line per open account, grouped by agreement, with the overall total;
// - per agreement: one line per agreement with running totals and the overall balance.
// The same lines serve the screen (48 columns) and the report printer (40 or 48).
#include "core/Currency.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace ExtratoConvenioDetalhado {

struct Linha
{
    int CNV_CODIGO = 0, CLI_CODIGO = 0, VCL_CONTROLE = 0;
    QString CLI_NOME;
    Currency DEBITO, CREDITO;
};

// The open accounts (of one agreement; every one at 0), by agreement, customer and account;
// nullopt when they could not be read.
[[nodiscard]] std::optional<std::vector<Linha>> Consultar(int CNV_CODIGO);

// What the head takes from the printer profile (nothing on the screen).
struct Cabecalho
{
    QString DExpandido;
    int AjusteBobina = 0;
};
QStringList Relatorio(const std::vector<Linha> &linhas, int largura, const QDateTime &agora, const std::function<QString(int)> &nomes,
                      const Cabecalho &c = {});

} // namespace ExtratoConvenioDetalhado

namespace ExtratoConvenioPorCliente {

struct Linha
{
    int CNV_CODIGO = 0;
    QString CNV_NOME;
    Currency DEBITO, CREDITO;
};

// Every agreement of the store (or the one given), with the totals of its customers' open
// accounts (zero for an agreement without any); nullopt when they could not be read.
[[nodiscard]] std::optional<std::vector<Linha>> Consultar(int CNV_CODIGO);
QStringList Relatorio(const std::vector<Linha> &linhas, int largura, const QDateTime &agora);

} // namespace ExtratoConvenioPorCliente
