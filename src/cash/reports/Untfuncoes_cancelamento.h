#pragma once
// The cancelled items of one sale type and one moment ("A" before the item went to production,
// "D" after) in a cash report: the query, the text form and the fiscal-printer form.
#include "core/db/SqlValue.h"
#include "printing/tImpressora.h"

#include <QDate>
#include <QStringList>

namespace RelatorioCaixa {
class Destino;
}

namespace Untfuncoes {

struct ConsultaCancelados
{
    QString sql;
    SqlParams params;
};

// Terminal 0 covers every terminal and opening 0 every opening; with both 0 only closed openings.
ConsultaCancelados SQLItensCancelados(int TipoVenda, const QString &Momento, int LOJ_CODIGO, int PDV_CODIGO,
                                      const QDate &CAI_DATA, int CAI_ABERTURA);

// Writes the text form at the next lines of the report; nothing at all when no item matches.
void ImprCancelamento(int TipoVenda, const QString &Momento, int LOJ_CODIGO, int PDV_CODIGO, const QDate &CAI_DATA,
                      int CAI_ABERTURA, int Largura, const tImpressora &Impressora, RelatorioCaixa::Destino &Saida);

// Appends the fiscal form to the line list; always true.
[[nodiscard]] bool ImprCancelamentoFiscal(int TipoVenda, const QString &Momento, int LOJ_CODIGO, int PDV_CODIGO,
                            const QDate &CAI_DATA, int CAI_ABERTURA, int Largura, QStringList &Linhas);

} // namespace Untfuncoes
