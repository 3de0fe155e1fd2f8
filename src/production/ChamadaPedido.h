#pragma once
// Calling a finished order: the alert to the customer's pager over the store's transmitter line,
// and the order's number on the order-number panel of the terminal where it was sold.
//
// The pager transmitter receives one text line per call on the port of CFG_PAGERPORTA (a serial
// device, opened as a file with the port's own line settings): the protocol's command-line
// template with <P> the pager number, <C> the alert's command and <I> its intensity, ended by
// CR LF. The panel program reads SENHA; each number called takes the next position of its panel.
#include <QByteArray>
#include <QDate>
#include <QString>

class TMDCore;

namespace ChamadaPedido {

// The store's active protocol (CADPAGERPROTOCOLO), commands decoded into the bytes they stand for.
struct ProtocoloPager
{
    QByteArray comando[3];
    QString intensidade[3];
    QString linhaComando;
};

// Reads the protocol `PPR_CODIGO` of the store when it is active; false when there is none (or
// the database failed: told by the database layer).
[[nodiscard]] bool ConsultarProtocoloPager(TMDCore &m, int loja, int PPR_CODIGO, ProtocoloPager &p);

// The line of one call: the template with every <P>, then <C>, then <I> replaced, and CR LF.
QByteArray LinhaComandoPager(const QString &modelo, int pager, const QByteArray &comando, const QString &intensidade);

// Writes the line on the port; false when the port is missing, busy or the write fails.
[[nodiscard]] bool EnviarComandoPager(const QString &porta, const QByteArray &linha);

// Appends the sale's number to the queue of its terminal's panel: the counter sale's order number
// when above 0, else its control number when above 0, else the sale control; the sale's
// additional information upper-cased without the CFG_BALINFLEGENDA legend. A position another
// terminal took meanwhile is taken again as the greatest plus one. The position used, or 0 when
// the sale was not found or the database failed (told by the database layer).
[[nodiscard]] int ChamarPainelSenha(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE);
// The same inside the transaction the caller opened on the main component (committed with the
// caller's other rows).
[[nodiscard]] int ChamarPainelSenhaNaTransacao(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE);

} // namespace ChamadaPedido
