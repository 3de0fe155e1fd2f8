#pragma once
// The fiscal movement of the store's electronic documents (NFC-e and SAT) by tax rate: the
// document numbers, gross sale, cancellations, discounts, net sale and surcharges, the ICMS base
// and tax per rate and the non-taxed totals, by the documents' fiscal date (issue date, else send
// date, else cash date). Rejected and contingency documents are left out and counted in a warning.
#include "reports/Tabela.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace Controle {

struct FiltroMovFiscal
{
    int loja = 0;
    QDate inicial, final;
    bool resumido = true; // one block for the period; otherwise one per fiscal date
    int crt = 0;          // the store's tax regime: 3 normal, anything else simplified
};

// The non-taxed kind of an item's tax situation ("II", "NN", "FF"), empty when it is taxed.
QString TipoNaoTributado(const QString &situacao, bool regimeNormal);

// The report's lines after the printed header, each `largura` wide (40 or 48); nullopt when a
// query failed (already told by the data module).
[[nodiscard]] std::optional<QStringList> LinhasMovimentacaoFiscal(const FiltroMovFiscal &f, int largura);

} // namespace Controle

namespace Untfuncoes {

enum class ResultadoMovFiscal
{
    Impresso,
    PeriodoLongo,   // more than 31 days: told
    SemImpressora,  // no printer for the report on this terminal
    SemPorta,       // told
    FalhaImpressao, // the job could not be opened (the retry question was declined)
    FalhaConsulta,  // told by the data module
};

// Prints the fiscal movement of the current store on the printer of report 92.
[[nodiscard]] ResultadoMovFiscal RelatorioTotalizacaoAliquota(bool Resumido, const QDate &Inicial, const QDate &Final);

} // namespace Untfuncoes
