#pragma once
// The items of a table on a restaurant fiscal printer, which keeps them in its table memory as
// they are launched. Each registration and each cancellation of one item follows the journal
// rule: its intent goes first to the table item journal (ControleOperacaoMesa.TXT beside the
// operation journal; one item at a time, since each item's row is stored right after the printer
// took it), then the printer is driven, the row stored and the intent cleared. At the next start
// the recovery compares the table's items on the printer with the stored ones: a registration the
// printer took is stored, one it did not take is dropped; a cancellation the printer made is
// stored, one it did not make leaves the item as it was. Nothing is sent to the printer twice.
#include "core/journal/Untmd_journal.h"
#include "fiscal/ecf/Untecf.h"

class TMDCore;
struct DadosControleOperacaoItem;

inline constexpr int EtapaRegistroItemMesa = 51;
inline constexpr int EtapaCancelamentoItemMesa = 52;
inline constexpr int EtapaTransferenciaMesa = 53;

namespace ItemMesaRestaurante {

// True when a table sale's items go to the terminal's printer as they are launched: the table
// sale is fiscal and the printer is a restaurant printer.
bool Ativo(bool SistemaECF);

// The intent of one item of the table sale: the sale's keys and the item as it will be stored
// (VendaItem); for a cancellation only its launch number, with the supervisor.
struct Intencao
{
    int LOJ_CODIGO = 0;
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;
    int MES_CODIGO = 0;
    Untmd::tVendaItemControleOperacao VendaItem{};
    QString Supervisor{};
};

// Journals the intent and registers the item on the table; true when the printer took it (the
// intent stays until Concluir, once the row is stored). A refusal was told by the printer's
// facade and leaves nothing journalled. A previous item whose intent is still there is settled
// first; when it cannot be, nothing is sent and the operator is told.
[[nodiscard]] bool Registrar(const Intencao &Item, Untecf::DadosRegistrarItem Impressora);
// An item that a launch routine of the table registers (a composition's part, a combination's
// line), described as the operation journal describes an item; on table MES_CODIGO, as Registrar.
[[nodiscard]] bool RegistrarLancamento(int MES_CODIGO, const DadosControleOperacaoItem &Item,
                                       Untecf::DadosRegistrarItem Impressora);
// The item the printer took, just inserted into the loaded sale, stored at once and its intent
// cleared. A failed store leaves the intent (logged): the table's next entry settles it.
void Guardar(int MES_CODIGO, int VIT_NUMLANCTO);
// The same for cancelling an item of the table on the printer.
[[nodiscard]] bool Cancelar(const Intencao &Item, Untecf::DadosCancelarItem Impressora);
// A whole table moved to another on the printer (joined into the destination's open sale when
// Juncao), journalled the same way; the origin's sale keys in Item. False when refused (told by
// the facade) or not journalled.
[[nodiscard]] bool TransferirMesa(const Intencao &Item, int MesaDestino, bool Juncao);
// The item's row (or the moved table) is stored: its intent goes.
void Concluir();
// True while an intent waits in the table item journal.
bool Pendente();

enum class Queda {
    Nenhuma,   // no table item in the journal
    Concluida, // settled with the printer: stored, or dropped as the printer never took it
    Pendente,  // the printer or the database did not answer: the intent stays
};
// The start-up recovery of the table item journal (see above). A table moved on the printer and
// not in the database goes back to its table on the printer; a join cannot be split there again,
// and the operator is told to check the two tables.
Queda TratarQueda(TMDCore &m, bool ExibirMsg);

} // namespace ItemMesaRestaurante
