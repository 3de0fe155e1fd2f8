#pragma once
// The start-up recovery's completion of a sale's cancellation whose fiscal coupon the printer
// cancelled before the program died: the journal's cancellation record names the sale, and the
// database is brought to what the cancellation would have stored.
#include "core/Currency.h"
#include "core/Gancho.h"
#include "core/journal/Untmd_journal.h"

#include <QDate>
#include <QList>
#include <QString>

class TMDCore;

namespace Untecf {

// What a counter sale's cancellation gives back once it is stored, as the counter's cancellation
// does after its commit; filled by the shell with the counter's own providers, skipped while unset
// (the operator told when the settings ask for it).
struct GanchosCancelamentoQueda
{
    static constexpr const char *Registro = "Untecf::GanchosCancelamentoQueda";
    Gancho<void(const QDate &CAI_DATA, int VEN_CONTROLE)> CancelarVendaCupomFidelidade{Registro, "CancelarVendaCupomFidelidade"};
    Gancho<void(const QDate &CAI_DATA, int VEN_CONTROLE)> CancelarValidacaoTicket{Registro, "CancelarValidacaoTicket"};
    // The production rows of the sale, or of a pre-sale it brought in.
    Gancho<void(const QString &Situacao, const QDate &CAI_DATA, int Controle, const QString &Itens, bool PorPreVenda)>
        CancelarItemTRP{Registro, "CancelarItemTRP"};
    static GanchosCancelamentoQueda &instancia();
};

// Records the cancellation of the sale the journal names (store, cash date, sale number, sale
// type, the authorising user) on transaction component `Componente`, without committing: the sale
// cancelled by the sale model with the journal's user, its coupon's payment records refunded, the
// pre-sales a counter sale brought in and the cards joined to a tab card cancelled. A sale already
// cancelled is left as it is (true). False, logged, when the record is unreadable, the sale is
// missing or a write failed; the caller rolls back and keeps the journal.
[[nodiscard]] bool ConcluirCancelamentoJournalizado(TMDCore &m, const Untmd::tDadosControleOperacao &Dados, int Componente);

// What the completion leaves for after the recovery's commit: the counter sale it cancelled (none
// when it cancelled nothing or the sale was not a counter one).
struct PosCancelamento
{
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;
    Currency VEN_VLRBRUTO;
    QList<int> PreVendas;  // the pre-sales the sale brought in
    bool Producao = false; // items of the sale went to the production display
};

// The same, telling the caller what is left for after its commit.
[[nodiscard]] bool ConcluirCancelamentoJournalizado(TMDCore &m, const Untmd::tDadosControleOperacao &Dados, int Componente,
                                                    PosCancelamento &Pos);

// Once the recovery committed the completion: minus the sale's gross value into the day's audit
// total, its loyalty coupons given back, its meal tickets released and its production rows
// cancelled (per pre-sale when the store routes imported pre-sales that way), as the counter's
// cancellation does after its own commit. Nothing when `Pos` names no sale.
void ExecutarPosCancelamento(TMDCore &m, const PosCancelamento &Pos);

// What the journal's completion on this module left for after the commit, run once (nothing when
// it left nothing); the recovery calls it once its transaction is committed.
void ExecutarPosCancelamentoPendente(TMDCore &m);

// Makes it the module's completion of an interrupted cancellation (the journal's hook).
void LigarCancelamentoJournalizado(TMDCore &m);

} // namespace Untecf
