#pragma once
// Crash recovery from the operation journal, and moving the open sales to another cash day.
#include "core/Gancho.h"
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>

class ECFCaixa;
class TMDCore;
namespace RecuperacaoJournal {
struct Situacao;
}
namespace Untmd {
struct tDadosControleOperacao;
}

namespace Untfuncoes {

// The journal's stage of a counter sale whose coupon is about to be opened on the printer: a
// coupon opened and cut off before its sale was stored belongs to no sale.
inline constexpr int EtapaAberturaCupom = 12;

// Replays the journal by stage so the database and the fiscal printer agree again, then voids the
// half-made sales of the date (of the terminal, or of every terminal for 0). False when the
// printer was needed and did not answer: nothing is written and the journal stays. On a terminal
// with a fiscal printer, a coupon still open there afterwards belongs to no sale (the sales it
// could belong to were just voided) and is cancelled, whether or not a journal named it.
[[nodiscard]] bool TratarQuedaSistema(const QDate &DataCaixa, int PDV, bool ExibirMsg);
// The same for this terminal's open cash register, telling the operator: the main menu's counter,
// delivery, tab-card and pre-sale buttons run it before their screen opens, which stays closed on
// false. The caller has checked that the cash register is open (its date is the opening's).
[[nodiscard]] bool TratarQuedaAntesDaVenda();

// What the recovery of an interrupted cash opening did.
enum class QuedaAbertura {
    Nenhuma,    // no opening in the journal
    Descartada, // the printer printed nothing: the intent was dropped (or an altered journal kept aside)
    Concluida,  // the printer's documents completed where missing and the opening stored
    Pendente,   // the printer did not answer or its counters do not fit: the journal stays
};
// Finishes a cash opening that the journal names: reads the printer's COO through the facade,
// prints only the journalled documents still missing, stores the opening when its rows are not
// there and releases its lock file. Runs at start (whether the cash register is open or not) and
// before a new opening.
QuedaAbertura TratarQuedaAbertura(TMDCore &m, bool ExibirMsg);
// Writes the legal record (ECFR06) of each journalled document the printer printed before the
// recovery, where the journal names one and it is not there yet; false when one could not be
// written (logged; the journal stays and the next recovery tries again).
[[nodiscard]] bool RegistrarDocumentosImpressos(TMDCore &m, ECFCaixa &ecf, const Untmd::tDadosControleOperacao &d,
                                  const RecuperacaoJournal::Situacao &s, const QString &GNF);
// Moves every open sale (not counter, not "C", "F" or "T") to the new date with new numbers, on
// the caller's main transaction; false at the first failed statement (the caller rolls back).
[[nodiscard]] bool MudarDataVenda(const QDate &NovaData, bool SomenteUmDia, const QDate &DataAntiga);

// What the recovery asks of the card-payment clients, the receipts and the production routing;
// each registered by its subsystem, skipped while unset.
struct QuedaServicos
{
    static constexpr const char *Registro = "Untfuncoes::QuedaServicos";
    Gancho<void(const QString &COO, const QDateTime &)> carregarCupomSiTef{Registro, "carregarCupomSiTef"};
    Gancho<void()> confirmarDTef{Registro, "confirmarDTef"};
    Gancho<void()> mensagemVendaEfetivada{Registro, "mensagemVendaEfetivada"};
    Gancho<void()> confirmarSiTef{Registro, "confirmarSiTef"};
    Gancho<void()> mensagemQuedaSiTef{Registro, "mensagemQuedaSiTef"};
    Gancho<void(bool, bool, bool, bool)> imprimirDadosClienteDelivery{Registro, "imprimirDadosClienteDelivery"};
    Gancho<void(bool, const QTime &)> enviarTRP{Registro, "enviarTRP"};
    Gancho<void(bool, bool, bool)> imprimirDepto{Registro, "imprimirDepto"};
    // An item the printer took before its row was stored, stored now from the journal: its rows on
    // the production displays when its sale type sends them at each launch (otherwise they go with
    // the sale's tickets, as its other launches' do). Called once the recovery has committed.
    Gancho<void(TMDCore &, const QDate &CAI_DATA, int VEN_CONTROLE, int VIT_NUMLANCTO)> enviarTRPItemRecuperado{
        Registro, "enviarTRPItemRecuperado"};
    // The sale modes above the cash day finish their own journalled steps at start (a table
    // conference printed on the fiscal printer).
    Gancho<void(TMDCore &)> tratarQuedaModos{Registro, "tratarQuedaModos"};
    // The same for the tab cards (a card conference printed on the fiscal printer).
    Gancho<void(TMDCore &)> tratarQuedaCartao{Registro, "tratarQuedaCartao"};
    // The delivery order's fiscal coupon printed at dispatch, before the sale steps' journal is
    // replayed (its item entries name the order, which must not be voided nor replayed).
    Gancho<void(TMDCore &)> tratarQuedaDelivery{Registro, "tratarQuedaDelivery"};
    // Production at start: the department tickets of sales stored before their tickets were, and
    // the tickets a printer had not yet taken.
    Gancho<void(TMDCore &)> tratarQuedaProducao{Registro, "tratarQuedaProducao"};
    // The card transactions a fall left approved or half confirmed, once the sales are settled.
    Gancho<void(TMDCore &)> tratarQuedaTEF{Registro, "tratarQuedaTEF"};
    // The electronic invoices at start: documents whose transmission was cut off, settled by asking
    // the fiscal middleware about them (never by sending them again).
    Gancho<void(TMDCore &)> tratarQuedaNFCe{Registro, "tratarQuedaNFCe"};
    static QuedaServicos &instancia();
};

} // namespace Untfuncoes
