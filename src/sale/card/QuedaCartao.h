#pragma once
#include <QList>
// Crash recovery of the tab-card conference printed on the fiscal printer, and the card module's
// start-up wiring.
#include "core/Currency.h"

#include <QMap>
#include <QString>

class OperacaoJournal;
class TMDCore;

// The journal's stage of a card conference whose check goes to the fiscal printer.
inline constexpr int EtapaConferenciaCartao = 51;

// What a card conference stores, carried by its journal.
struct ValoresConferenciaCartao
{
    int VEN_CONTROLE = 0;
    qint64 CAR_CODIGO = 0;
    Currency Bruto{}, Total{}, Desconto{};
    Currency Consumacao{}, ConsumacaoReal{};
    int QtdMesa = 0;
    Currency TotMesa{};
    int Portaria = 0;
    Currency VlrPortaria{}, Servico{};
    int QtdCouvert = 0;
    Currency TotCouvert{};
    int QtdVeic = 0;
    Currency TotEstaciona{};

    void gravar(OperacaoJournal &j) const;
    static ValoresConferenciaCartao ler(const QMap<QString, QString> &operacao);
};

namespace Untfuncoes {

enum class QuedaConferenciaCartao {
    Nenhuma,    // no card conference in the journal
    Descartada, // nothing printed (the intent dropped), or counters that do not fit (journal kept aside)
    Concluida,  // the check was printed: the conference stored where missing
    Pendente,   // the printer or the database did not answer: the journal stays
};
// Finishes a card conference the journal names: the printer's counters say whether its check was
// printed; a printed check gets its conference stored (the card pre-closed) and its legal record,
// an unprinted one leaves the card open as it was stored before the intent.
QuedaConferenciaCartao TratarQuedaConferenciaCartao(TMDCore &m, bool ExibirMsg);

// A card terminal that hands its cards to the cash server keeps one sale per order in progress.
// A fall between storing that sale and storing its first item leaves it open with nothing in it;
// it is no customer's tab (the tab lives at the cash server) but it holds the card open here, so
// the start cancels it and tells the operator, who launches the item again. A card terminal that
// keeps the tabs itself leaves an empty open card as it is: the entrance opens cards that way.
// The cards whose empty sale was cancelled; false when the database did not answer.
[[nodiscard]] bool TratarQuedaVendaVaziaCartao(TMDCore &m, QList<qint64> &Cancelados);

} // namespace Untfuncoes

// The card module's start-up wiring: its recovery joins the crash recovery at start, the
// turnstile database answers the module's turnstile hook, and the item deletion reaches the card's
// joined cards' charges.
void RegistrarCartao();
