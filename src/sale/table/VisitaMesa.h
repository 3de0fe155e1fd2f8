#pragma once
// The rules of a visit to a table that the keyboard and the touch table screens share, without
// widgets: the checks and the launch of an item, the conference and the cancellation that end
// the visit, the production hold, releasing the held items and leaving the table. Each works on
// the table loaded in the table module; messages and questions go through the shell's interfaces.
#include "core/Currency.h"
#include "sale/composition/RegrasGarcom.h"

#include <QString>
#include <QStringList>

class ClientDataSet;
class TmdMesa;

namespace VisitaMesa {

// The quantity of the loaded product before its launch: above 0 ("Quantidade inválida."), the
// confirmation of a large quantity and the store's limit on one item's subtotal. False after the
// message (or a "Não").
[[nodiscard]] bool ValidarQtde(const TmdMesa &m, CaminhoLancamento Caminho, Currency Qtde);

// Launches the loaded product on the table (held back from production when EspeProd is "S"),
// then what the screen's rules run after a launch (the automatic combos, kept pending with the
// table). The price level is given back to the look-up either way. False when the module launched
// nothing (told by it). ModoObservacao: the screen kind of the product's mandatory observation
// dialog when it is not ModoVenda's.
[[nodiscard]] bool Lancar(TmdMesa &m, const RegrasLancamento &Regras, const QString &ModoVenda, Currency Qtde,
                          const QString &EspeProd, const QString &ModoObservacao = {});

// The conference of the table, after "Confirma fechamento parcial da mesa?" when the store asks
// it (exactly "S"). True when the visit ended (the bill printed, or the table closed with nothing
// to pay). Cupom: the keyboard screen's receipt, which takes the conference's block.
[[nodiscard]] bool Conferir(TmdMesa &m, const QString &ModoVenda, QStringList *Cupom = nullptr);

// Cancels the whole table (the module asks and authorises). True when cancelled: the visit ended
// and the next sale takes its opening time again.
[[nodiscard]] bool Cancelar(TmdMesa &m, const QString &ModoVenda, QStringList *Cupom = nullptr);

// "Confirmar Exclusão" on a touch table screen or the waiter's window: the items marked on the
// screen's list (cdsCupom) are cancelled with their combo and composition companions, by the
// table's deletion rules (TerminalGarcom: the waiter terminal's, where only the items launched
// before this visit, below PrimeiroItemVisita, may ask for a supervisor); the slip and the
// production displays follow. The marks are cleared and the running total read again from the
// sale either way. True when items were cancelled (the table is then marked changed).
[[nodiscard]] bool ExcluirMarcados(TmdMesa &m, ClientDataSet &cdsCupom, bool TerminalGarcom, int PrimeiroItemVisita = 0);

// Whether the combination dialog opens by itself as the product field takes the focus in launch
// mode: with combinations allowed (CFG_COMBPRODQTDMAX above 1), CFG_COMBVDMESA "T" every time,
// "P" only before the table's first product (no item in the sale, or the module's first-product
// flag still set).
[[nodiscard]] bool CombinarAoEntrarProduto(const TmdMesa &m);

// Every held item of the loaded sale goes to production when the table is left.
void LiberarProdutosEspera(TmdMesa &m);

// The production hold of new items (the rules every table and card screen shares).
using Producao = RegrasGarcom::Producao;
// The state a screen starts in, from the store's settings.
inline Producao ProducaoInicial() { return RegrasGarcom::ProducaoInicial(); }
// The state after the button was pressed on the given caption.
inline Producao AlternarProducao(const QString &legendaAtual) { return RegrasGarcom::AlternarProducao(legendaAtual); }

// The table's label on the table screens: its number, followed by the first two letters of its
// area when the store uses areas that are not expanded (the expanded area has a label of its own).
QString TextoMesa(const TmdMesa &m);

// A value on the table screens: the store's currency symbol and " ###,###,##0.00".
QString ValorTela(Currency v);

// Leaving the table: the items launched on this visit go to production (display rows unless they
// went at launch, department tickets), the sale is stored and the lock released; a table opened
// on this visit without items is given back. The module is reset afterwards either way.
void Sair(TmdMesa &m, const QString &ModoVenda);

// After the transfer menu (its answer, TransferenciaMesa::Resposta): true when the screen must
// leave the table. The table went to another table; or items did, and the destination's new items
// go to production here; or a refused move had already stored the visit and released the table,
// so launching on would work on a sale this terminal no longer holds.
[[nodiscard]] bool AposTransferencia(TmdMesa &m, const QString &ModoVenda, int Resposta);

// After the partial-closing window: true when the screen must leave the table, because the whole
// table was paid there or the table is no longer loaded (a failed closing dropped the visit).
[[nodiscard]] bool AposFechamentoParcial(const TmdMesa &m, bool BaixaTotal);

} // namespace VisitaMesa
