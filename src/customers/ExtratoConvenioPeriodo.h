#pragma once
// "Convênio - Por período por data e cliente": per day and customer account of the agreements'
// open accounts, the credit (payments not cancelled) and debit (finished sales) of a period, in
// agreement and day blocks with their totals. The same lines serve the screen (48 columns) and the
// printer (40 or 48).
#include "core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

namespace ExtratoConvenioPeriodo {

struct Linha
{
    QDate CAI_DATA;
    int CNV_CODIGO = 0, CLI_CODIGO = 0, VCL_CONTROLE = 0;
    QString CLI_NOME;
    Currency DEBITO, CREDITO;
    bool pagamento = false; // built from payments alone
};

// The rows of the installation's store in store, day, agreement, customer and account order
// (every agreement at 0); nullopt when they could not be read.
[[nodiscard]] std::optional<std::vector<Linha>> Consultar(int CNV_CODIGO, const QDate &de, const QDate &ate);
// The report (40 or 48 columns); `nomes` gives each agreement's name.
QStringList Relatorio(const std::vector<Linha> &linhas, const QDate &de, const QDate &ate, int largura, const QDateTime &agora,
                      const std::function<QString(int)> &nomes);

} // namespace ExtratoConvenioPeriodo
