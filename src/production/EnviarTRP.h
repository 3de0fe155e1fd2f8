#pragma once
// Sending sold items to the production displays. At the end of a sale the unsent items (not held,
// with a main production terminal) become rows of every terminal that shows them: the item's main
// terminal first, then the chain of control terminals or the product's other routed terminals.
// The rows are written in the transaction that marks the items sent with their department
// tickets, so that an item reaches the displays once: a fall before that transaction leaves the
// items unsent and the start-up recovery sends them; after it, nothing is sent again.
//
// Group numbers come from the store's counter and are reserved in TRPAUX, each in a short
// transaction of its own, so that two terminals sending at once never share one.
#include "production/LinhaTRP.h"

#include "core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

class TMDCore;
class ClientDataSet;

namespace Producao {

// A sale item as the production displays see it.
struct ItemTRP
{
    int numLancto = 0;
    int trp = 0;                  // main production terminal (VIT_TRP); 0: none
    int proCodigo = 0;
    int numLanctoPrincipal = 0;
    int combinado = 0;            // combination group (0: none)
    int composto = 0;             // composition group (0: none)
    bool compostoPrincipal = false;
    QString compostoTipo;         // "C", "S", "E", "M" or, with an operation, "A"/"R"
    int COP_CODIGO = 0;           // composition operation; below 1: none
    QString operacao;             // the operation's production text
    Currency qtde{};
    QString unidade;
    QString descricao;            // already the production description when the settings ask
    QString nivelDescricao;       // price level description
    QString observacao;           // typed observation
    QStringList observacoes;      // chosen observations
    int tipoVendaSite = 0;
};

// The values a sale gives every row of it, by sale type.
struct VendaTRP
{
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;
    int TRP_TIPOVENDA = 0;
    int TRP_CTRLVENDA = 0;
    int TRP_SENHA = 0;
    int TRP_CTRLVENDA2 = 0;
    QString TRP_INFADICIONAL{};
    QString TRP_VIAGEM{};
    QString APP_CODIGO{}, VDE_TIPOENTREGA{}, TRP_OBSGERAL{}, TRP_PREPEDIDO{};
};

// The text of an item row: a composition component without an operation is prefixed by its kind
// ("COM ", "SEM ", "EXTRA ", "MENOS "); with an operation it reads "<operation> <quantity above 1>
// <description>". `comNivel`: the price level joins the description ("X-BÚRGUER/DUPLO").
QString TextoLinhaTRP(const ItemTRP &item, bool comNivel);

// The rows of each sale type left-joined to the sale `VENDA V` (B counter, D delivery, M table,
// C card, N manual invoice) and the condition on the sale's key (:LOJ, :DATA, :VEN).
QString VendaPorTipo();

// The rows of the items at the end of a sale, in the order given (by main terminal, then launch).
// `lista` gives the terminals of (main terminal, product), the main one first; `novoGrupo` a
// reserved group number, or -1 when none could be reserved (the run stops: empty result).
using ListaTRP = std::function<QList<int>(int principal, int PRO_CODIGO)>;
using NovoGrupo = std::function<int()>;
[[nodiscard]] bool MontarLinhasFimVenda(const QList<ItemTRP> &itens, const VendaTRP &venda, int PDV_CODIGO, int LOJ_CODIGO,
                                        const QTime &inicio, const ListaTRP &lista, const NovoGrupo &novoGrupo,
                                        QList<LinhaTRP> &linhas);

// The rows of one launch, sent as it is launched: the item with launch number `lancto` and the
// items after it that belong to it (its composition or combination parts, the items of its
// guided-sale steps). `itens` in launch order; items without a main terminal send nothing.
// Typed observations stay in their item's group; chosen ones get groups of their own.
[[nodiscard]] bool MontarLinhasPorLancto(const QList<ItemTRP> &itens, int lancto, const VendaTRP &venda, int PDV_CODIGO, int LOJ_CODIGO,
                                         const QTime &inicio, const ListaTRP &lista, const NovoGrupo &novoGrupo,
                                         QList<LinhaTRP> &linhas);

// The terminals that show a product: the main one, then the chain of control terminals (setting
// CFG_TRPCTRLSIMPLIFICADO "N"; a chain that loops stops) or the other terminals of its routing
// (per selling terminal with CFG_TRPPDV "S", else per product).
QList<int> MontarListaTRP(TMDCore &m, int principal, int PRO_CODIGO);

// Reserves the next free group number (TRPAUX), -1 when the database did not answer.
[[nodiscard]] int ObterProximoControleTRP(TMDCore &m);
// True when no row of an open cash day and no reservation holds the group number.
[[nodiscard]] bool ControleDisponivelTRP(TMDCore &m, int TRP_SEQ);

// True when the sale type sends each item when it is launched (CFG_BALTRPPORLANCTO and the like).
bool TipoVendaTRPporLancto(TMDCore &m, int TRP_TIPOVENDA);

// A production terminal whose display is not running is replaced by its contingency terminal, and
// that one by its own, never going back to one already tried. The terminal itself when its
// display runs or it has no contingency. A display runs when its marker ("ATIVO_TRPMENDRO." and
// the code in three digits) is in the program folder, where an outside display program keeps it,
// or when its marker in the data folder cannot be taken here. The program folder is only read:
// a marker there that a stopped display left behind counts as running until it is removed.
int TerminalAtivoTRP(TMDCore &m, int TRP_CODIGO);
// The marker file a display screen of this program holds in the data folder (the folder the
// terminals may write; the probe takes and frees it there).
QString ArquivoMarcadorTRP(TMDCore &m, int TRP_CODIGO);

// The end of a sale: rows for its unsent items, in the caller's transaction on `componente`
// (the one that marks the items sent). Does nothing when this terminal may not send
// (CADPDV.PDV_ENVIARTRP). Stamps the production start on the items that have none.
[[nodiscard]] ResultadoTRP EnviarTRPVenda(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, const QTime &inicio,
                                          quint8 componente);
// The same at the end of a stored pre-sale (PREVENDA/PREVENDAITEM): its rows carry control 0,
// sale type 1 and the pre-sale's number and order number; its items keep the terminal that took
// them and their production start.
[[nodiscard]] ResultadoTRP EnviarTRPPreVenda(TMDCore &m, int PRV_CONTROLE, const QTime &inicio, quint8 componente);

// Per launch, from the open sale (the sale record set in memory): the rows of the launch and its
// items, written together in a transaction of their own, so that they stay on the displays
// whatever becomes of the sale. A launch whose rows are already there is not sent again, so a
// second call (a retry, the recovery) never doubles them. Does nothing when this terminal may not
// send (CADPDV.PDV_ENVIARTRP) or the launch has no item with a production terminal. The items sent
// get their production start (VIT_HRPRODUCAOINI) in the sale.
[[nodiscard]] ResultadoTRP EnviarTRPporLancto(TMDCore &m, int VIT_NUMLANCTOInicial, const QDateTime &HoraInicio);
// The same for the sale a sale mode names: `venda` carries its values by type (a table's control
// and number, a card's control and number, which the table and card modules keep themselves);
// the items are those of the sale record set, which must hold that very sale (else nothing is
// sent and the result says so).
[[nodiscard]] ResultadoTRP EnviarTRPporLancto(TMDCore &m, const VendaTRP &venda, int VIT_NUMLANCTOInicial,
                                              const QDateTime &HoraInicio);
// The values the open sale of the sale record set gives its rows (the counter's, a delivery's).
VendaTRP VendaTRPEmMemoria(TMDCore &m);
// The same for the open pre-sale of a pre-sale terminal, from its records in memory (the pre-sale,
// its items with the "PVI_" names, their chosen observations): its rows carry control 0, sale
// type 0, the pre-sale's number and order number. The items sent get PVI_HRPRODUCAOINI. Its end
// (EnviarTRPPreVenda) does not send them again. Nothing when no pre-sale is open.
[[nodiscard]] ResultadoTRP EnviarTRPporLanctoPreVenda(TMDCore &m, ClientDataSet &PreVenda, ClientDataSet &Itens, ClientDataSet &Obs,
                                                      int PVI_NUMLANCTOInicial, const QDateTime &HoraInicio);

// Later changes of rows already sent (each in a short transaction of its own).
// The rows of a sale (by its control number, or a pre-sale by its number) turn `situacao` and lose
// the finish time and taken-down mark; `lanctos` ("3,5") restricts them to those launches.
[[nodiscard]] ResultadoTRP CancelarItemTRP(TMDCore &m, const QString &situacao, const QDate &CAI_DATA, int numero,
                                           const QList<int> &lanctos, bool porCtrlVenda);
// The customer's order number into the rows of a sale sent before it was paid.
[[nodiscard]] ResultadoTRP AtualizaSenhaTRP(TMDCore &m, int VEN_CONTROLE, int senha, const QDate &CAI_DATA);
// The latest finish time the displays wrote for each item of the sale, copied into its item
// (VIT_HRPRODUCAOFIM); items no display finished keep theirs.
[[nodiscard]] ResultadoTRP VerificarAtualizarHoraFinalProducaoItem(TMDCore &m, int VEN_CONTROLE, const QDate &CAI_DATA);

// Observations of an item already on the displays (the current item of the open sale, its rows
// found by sale and launch; an item not sent yet takes its observations when it is sent). Each
// runs in a short transaction of its own.
// A typed observation: the item's typed-observation rows take the new text; without any, a row
// "* <text>" at the end of the item's group on each terminal that shows the item.
[[nodiscard]] ResultadoTRP EnviarTRPporLanctoOBSDigitada(TMDCore &m, const QString &Observacao, const QDateTime &HoraInicio);
// A chosen observation (the current item's observation OBS_CODIGO): a row "* <description>" on
// each terminal that shows the item; the first row's key is kept on the observation, for its
// removal.
[[nodiscard]] ResultadoTRP EnviarTRPporLanctoOBSpersonalizada(TMDCore &m, int OBS_CODIGO, const QDateTime &HoraInicio);
// The removal of a chosen observation by the key of its row: every row of the item with that text
// goes, on every terminal.
[[nodiscard]] ResultadoTRP ExcluirTRPporLanctoOBSpersonalizada(TMDCore &m, const QDate &CAI_DATA, int TRP_CODIGO, int TRP_SEQ,
                                                               int TRP_SEQAUX);

} // namespace Producao
