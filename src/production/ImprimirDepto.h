#pragma once
// The department tickets of a stored sale: every unsent item reaches its print department (and
// the control departments above it) once. A run lays the tickets out, then in one transaction
// keeps them (TICKETDEPTO, waiting) and marks the items sent (VIT_IMPR); only then are they
// handed to the printers, each marked taken when its printer has it. A fall anywhere leaves
// either a sale whose items are unsent (the run is done again at start) or tickets waiting
// (sent again at start), never an item on two tickets of one department.
//
// Printer ports: a port that ends with "/" is a folder, and each ticket is a file of its own
// there, written through the atomic writer under the ticket's name, so that sending it again
// replaces the same file; any other port is the printing service's (a device, a network printer,
// a file roll), where a ticket cut off while being sent is only sent again when the operator says so.
//
// The fiscal printer: departments routed to it (RID_FISCAL) in a sale printed on this terminal's
// fiscal printer (it has a coupon; not a manual invoice) make one ticket of the run, printed after
// the others in one management report. It is marked being printed, with the printer's COO, before
// the report opens; at start the COO tells whether it was printed (never twice, never lost); a
// report a fall left open is closed and the operator says whether to print it again.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TMDCore;

namespace Producao {

struct ItemProducao;

struct ResultadoProducao
{
    bool ok = true;
    QString erro;        // what failed, for the log and the operator
    int tickets = 0;     // tickets handed to printers
    int pendentes = 0;   // tickets left waiting (a printer that did not answer)
    explicit operator bool() const { return ok; }
};

// The tickets of the sale's unsent items (the sale as stored: VENDA and VENDAITEM). With
// `EnviarTRP`, the rows of the production displays for those items too, written in the same
// transaction as the tickets and the marking of the items.
[[nodiscard]] ResultadoProducao ImprimirDeptoVenda(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, bool EnviarTRP = false);

// What the sale's closing asks of production: the department tickets of the sale and, with
// `EnviarTRP` (the sale type sends at the end, not per launch), the production display rows.
void ProducaoVenda(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, bool EnviarTRP);

// The tickets of a stored pre-sale's unsent items (PREVENDA and PREVENDAITEM), laid out, kept and
// marked (PVI_IMPR) as a sale's are. A pre-sale gets the plain ticket of each department on the
// department's own printer (never labels nor the fiscal printer, equal items not grouped); its
// unsent items reach the production displays first, in the same transaction (EnviarTRPPreVenda).
[[nodiscard]] ResultadoProducao ImprimirDeptoPreVenda(TMDCore &m, int PRV_CONTROLE);

// True when the store sends a pre-sale to the kitchen as it is stored (CFG_BALPREVENDAIMPTRP "P")
// rather than with the sale that imports it.
bool ProducaoNaPreVenda(TMDCore &m);

// What storing a pre-sale asks of production: its department tickets, when the store sends
// pre-sales to the kitchen as they are stored. A failure is logged; what did not print waits.
void ProducaoPreVenda(TMDCore &m, int PRV_CONTROLE);

// Tickets of this terminal still waiting: handed to their printers.
[[nodiscard]] ResultadoProducao EnviarPendentes(TMDCore &m);

// At start: tickets cut off while being sent to a device (the operator says whether to print them
// again), the finished sales (and stored pre-sales) of this terminal whose run never happened, and
// the tickets waiting.
[[nodiscard]] ResultadoProducao TratarQuedaProducao(TMDCore &m);

// The sale's items not yet on a kitchen ticket (held ones too), in launch order, with their
// product and level descriptions; false when they could not be read (told by the database layer).
[[nodiscard]] bool LerItensNaoImpressos(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, QList<ItemProducao> &itens);

// The wait after a ticket handed to a printer that asks for a pause after each job
// (IMP_PAUSAIMPRESSAO): 3000 ms by default; tests put their own in its place.
std::function<void(int ms)> &PausaTicket();

// The name of a ticket's file in a folder port.
QString NomeArquivoTicket(int LOJ, const QDate &CAI_DATA, int VEN_CONTROLE, int SEQ, int DPI, bool PreVenda = false);

} // namespace Producao
