#pragma once
// The movement purge: removes a store's old movement (sales with everything hanging on them,
// account payments, the cash day's rows, the stock documents of the day) up to a date. Only days
// that are closed and already sent to the head office go; a day still open, not exported, holding
// customer-account sales or payments still in use, and the newest cash day of the database stay.
//
// The whole run is one transaction: either everything qualifying goes or, whatever stops the run
// (a crash, a lock held by a terminal), nothing does. Widget-free: the screen asks and tells.
#include <QDate>
#include <QList>
#include <QString>

class TMDCore;

namespace ExclusaoMovimento {

struct DiaExcluido
{
    QDate data;
    qint64 linhas = 0; // rows removed for that day, every table together
};

struct [[nodiscard]] Resultado
{
    bool ok = false;
    QString erro;                  // the database's message when the run failed (nothing removed)
    QList<DiaExcluido> excluidos;  // the days removed, oldest first (empty when the run failed)
    QList<QDate> mantidos;         // the days up to the date that stay (open, not exported, accounts in use)
    int contasExcluidas = 0;       // finished customer accounts left without sales or payments
    qint64 linhasSemCaixa = 0;     // stock and staff rows of days the store had no cash day, and the stock counts
    qint64 totalLinhas() const;
};

// The days that qualify for store `loja` up to `ate`, oldest first (what a run would remove).
QList<QDate> DiasQualificados(TMDCore &md, int loja, const QDate &ate, QList<QDate> *mantidos = nullptr);

// Removes them, with the stock documents of days without a cash day, the initial stock counts up
// to the date, every partial stock count of the store and the finished accounts that lost every
// sale and payment, in one transaction. Writes the audit row (module 45, action 2, the date as
// dd/mm/yyyy) when it committed.
Resultado Excluir(TMDCore &md, int loja, const QDate &ate);

// The report of a run, for the general log: the days removed and kept.
QString Relatorio(const Resultado &r);

} // namespace ExclusaoMovimento
