#pragma once
// The cancelled table sales of a period with the justification recorded for each cancellation
// and the items cancelled in it, who cancelled and who authorised each one
// ("Justificativa de Cancelamentos da Venda Mesa").
#include "reports/Tabela.h"

#include <QDate>
#include <QDateTime>

class ArquivoImpressao;

namespace Controle {

struct FiltroJustificativa
{
    int loja = 1;
    int pdv = -1;      // -1: every terminal
    int abertura = -1; // -1: every cash opening
    QDate inicial, final;
};

// One row per item cancelled after production in a cancelled table sale, with CONTROLEVENDA,
// CONTROLE (the table sale's control), CODIGO (the table), CAI_DATA, PRO_CODIGO, PRO_DESCRICAO,
// PNI_DESCRICAO, VIT_QTDE, VIT_VLRUNIT, SUBTOTAL (net of the automatic discount), CCI_USUOPERADOR,
// CCI_USUGERENTE (each standing in for the other when blank) and JUS_DESCRICAO; by date and sale.
Relatorios::Consulta ItensCanceladosMesa(const FiltroJustificativa &f);

struct CabecalhoJustificativa
{
    QString loja; // the header's store line
    QDate inicial, final;
    QDateTime momento = QDateTime::currentDateTime();
};

// The 80-column report: per sale its heading, justification and items; a page holds up to 60
// lines and a sale is never split across two pages; the total of the items after the last sale;
// a form feed at the end (the only content when there are no rows).
void TextoJustificativa(ArquivoImpressao &F, const CabecalhoJustificativa &c, const Relatorios::Tabela &t);

} // namespace Controle
