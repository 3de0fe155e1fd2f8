#pragma once
// The movement purge: removes a store's old movement (sales with everything hanging on them,
// account payments, the cash day's rows, the stock documents of the day) up to a date. Only days
// that are closed and already sent to the head office go; a day still open, not exported, holding
// customer-account sales or payments still in use, and the newest cash day of the database stay.
//
// Each day goes in one transaction of its own, its CAIXASITUACAO row last: a day is either whole
// or gone, whatever stops the run (a crash, a lock held by a terminal). Running it again finishes
// what a stopped run left. Widget-free: the screen asks and tells.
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
    QString erro;                  // the database's message when a day could not be removed
    QList<DiaExcluido> excluidos;  // the days removed, oldest first
    QList<QDate> mantidos;         // the days up to the date that stay (open, not exported, accounts in use)
    int contasExcluidas = 0;       // finished customer accounts left without sales or payments
    qint64 linhasSemCaixa = 0;     // stock and staff rows of days the store had no cash day
    qint64 totalLinhas() const;
};

// The days that qualify for store `loja` up to `ate`, oldest first (what a run would remove).
QList<QDate> DiasQualificados(TMDCore &md, int loja, const QDate &ate, QList<QDate> *mantidos = nullptr);

// Removes them, one transaction per day, then the finished accounts that lost every sale and
// payment. Writes the audit row (module 45, action 2, the date as dd/mm/yyyy) when all went.
Resultado Excluir(TMDCore &md, int loja, const QDate &ate);

// The report shown after a run: the days removed and kept.
QString Relatorio(const Resultado &r);

} // namespace ExclusaoMovimento
