#pragma once
// The rows of the production displays (table TRP): one row per item, per observation of an item
// and per production terminal that shows it. The sale terminals write them; a production display
// shows the open rows of its own terminal and marks an order done (situation "F", its finish time
// and the taken-down mark). A cancelled item's rows turn "C" and lose those two marks.
//
// Rows are grouped by TRP_SEQ (a group number reserved for the whole store in TRPAUX, so two
// terminals never hand out the same one) and ordered inside a group by TRP_SEQAUX. A single row
// is addressed by store, cash date, production terminal, group and position; the rows of an item
// by store, cash date, sale and launch number.
#include "core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class TMDCore;

namespace Producao {

struct ResultadoTRP
{
    bool ok = true;
    QString erro;     // what failed, for the log and the operator
    int linhas = 0;   // rows written or changed
    explicit operator bool() const { return ok; }
};

// One row of a production display, as stored.
struct LinhaTRP
{
    int LOJ_CODIGO = 0;
    int TRP_CODIGO = 0;          // production terminal that shows the row
    int TRP_SEQ = 0;             // group number
    int TRP_SEQAUX = 0;          // position inside the group, from 1
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;        // 0 for a pre-sale
    int TRP_TIPOVENDA = 0;       // 1 counter, 2 delivery, 3 table, 4 tab card, 5 manual invoice
    int TRP_CTRLVENDA = 0;       // the order number the kitchen calls
    int TRP_CODPRODUTO = 0;      // 0 on observation rows
    QString TRP_DESCRICAO;       // at most 40 characters; observation rows: "* " + observation
    Currency TRP_QTDE{};         // 0 on observation rows
    QString TRP_UNIDADE;
    QString TRP_SITUACAO = QStringLiteral("A"); // "A" open, "C" cancelled, "F" finished
    QTime TRP_HORA;              // set by the database server on insert
    bool TRP_COMBINADO = false;  // item of a combination group
    int TRP_SENHA = 0;           // the customer's order number (counter and delivery)
    QString TRP_INFADICIONAL;
    int PDV_CODIGO = 0;          // sending terminal
    QString TRP_VIAGEM;          // take-away flag; empty: NULL
    int VIT_NUMLANCTO = 0;
    bool TRP_OBSDIGITADA = false; // row of an observation typed for the item
    QTime TRP_HRPRODUCAOINI;
    int TRP_CTRLVENDA2 = 0;      // table or card number; 0: NULL
    int VIT_TIPOVENDASITE = 0;
    bool TRP_COMPOSTO = false;   // item of a composition group
    QString APP_CODIGO;          // delivery only; empty: NULL
    QString VDE_TIPOENTREGA;
    QString TRP_OBSGERAL;
    QString TRP_PREPEDIDO;
    QTime TRP_HRPRODUCAOFIM;     // written by the display
    QString TRP_PEDIDOBAIXADO;   // written by the display
};

// Inserts the row in the current transaction of `componente` (TRP_HORA from the server).
[[nodiscard]] bool InserirLinhaTRP(TMDCore &m, const LinhaTRP &l, quint8 componente);

// The rows a production display shows: those of the store (iLojaPadrao) and terminal in situation
// "A", ordered by cash date, group and position.
[[nodiscard]] ResultadoTRP LerLinhasTRP(TMDCore &m, int TRP_CODIGO, QList<LinhaTRP> &linhas);

// The rows of one sale (every terminal and situation), ordered by terminal, group and position.
[[nodiscard]] ResultadoTRP LerLinhasVendaTRP(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, QList<LinhaTRP> &linhas);

// An order shown on a display: the rows of one sale on one production terminal.
struct PedidoTRP
{
    int TRP_CODIGO = 0;
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;
    int TRP_TIPOVENDA = 0;
    int TRP_CTRLVENDA = 0;
    int TRP_CTRLVENDA2 = 0;
    int TRP_SENHA = 0;
    int PDV_CODIGO = 0;
    QString TRP_VIAGEM;
    QTime TRP_HORA;              // the first row's
    QList<LinhaTRP> linhas;
};

// The open rows of a display gathered per order, in the order they arrived. A pre-sale's rows
// (VEN_CONTROLE 0) are one order per pre-sale number.
QList<PedidoTRP> AgruparPedidosTRP(const QList<LinhaTRP> &linhas);

// The display finished an order: its open rows on that terminal become "F", with the finish time
// and the taken-down mark, in one transaction. A pre-sale is named by its number (`porCtrlVenda`).
[[nodiscard]] ResultadoTRP ConcluirPedidoTRP(TMDCore &m, int TRP_CODIGO, const PedidoTRP &pedido, const QTime &hora);

// The caption of an order on the display: "BALCÃO 4711", "MESA 12", ... with the customer's
// order number when there is one.
QString TituloPedidoTRP(const PedidoTRP &p);

} // namespace Producao
