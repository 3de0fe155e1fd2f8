#pragma once
// What the withdrawal and the supply share: their journal stages, the values journalled before
// the fiscal printer is driven, and the start-up recovery that finishes or drops an interrupted one.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <utility>
#include <vector>

class TMDCore;

// Journal stages of the cash movements that print a fiscal document.
inline constexpr int EtapaSangria = 30;
inline constexpr int EtapaSuprimento = 31;

// A withdrawal or supply as it is stored; the journal carries it so the recovery can store it.
struct MovimentoCaixa
{
    int LOJ_CODIGO = 0;
    QDate CAI_DATA;
    int CONTROLE = 0;          // SAN_CONTROLE / SUP_CONTROLE
    int CONTROLEGERAL = 0;     // SAN_CONTROLEGERAL (withdrawal only)
    int CAI_ABERTURA = 0;
    int PDV_CODIGO = 0;
    QTime HORA;
    QString HISTORICO;
    Currency VALOR;            // SAN_VLRTOTAL / SUP_VALOR
    bool CF = false;
    QString COO;               // the fiscal document's number, when fiscal
    std::vector<std::pair<int, Currency>> FINALIZADORES; // withdrawal: FIN_CODIGO, SAF_VALOR (above 0)
};

namespace Untfuncoes {

enum class QuedaMovimento {
    Nenhuma,    // no withdrawal or supply in the journal
    Descartada, // nothing was printed: the intent was dropped (or a journal that does not fit kept aside)
    Concluida,  // the document was printed: its rows are stored (or were already)
    Pendente,   // the printer did not answer or the rows could not be stored: the journal stays
};
// Finishes a withdrawal or supply that the journal names. Runs at start and before a new one.
QuedaMovimento TratarQuedaMovimentoCaixa(TMDCore &m, bool ExibirMsg);

} // namespace Untfuncoes

namespace MovimentoCaixaDados {

// The rows of a withdrawal (SANGRIA and its SANGRIAFINAL) on the caller's main transaction.
[[nodiscard]] bool GravarSangria(TMDCore &m, const MovimentoCaixa &s);
// Inserts the supply row in its own transaction on the main component, moving to the next number
// on a duplicate; the number taken, or -1 when the insert failed.
int GravarSuprimento(TMDCore &m, MovimentoCaixa &s);

} // namespace MovimentoCaixaDados
