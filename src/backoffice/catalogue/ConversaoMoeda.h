#pragma once
// The day's rates of the foreign currencies of a store (CONVERSAOMOEDA), free of widgets: which
// currencies a date lists, whether its rates may still be saved, and the save itself.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace ConversaoMoeda {

struct Linha
{
    int Codigo = 0;
    QString Nome;
    QString FM;    // as typed ("1,000"); empty is stored as 0
    QString Valor; // as typed; empty is stored as 0
    bool Novo = false; // a currency appended to a date that already has rates: inserted
};

// The state of the screen: browsing, inserting (no rate stored for the date), editing.
enum class Estado { Navegacao, Inclusao, Alteracao };

struct Consulta
{
    bool ok = false;          // false: the date cannot be listed (the message was shown)
    Estado estado = Estado::Navegacao;
    bool fatorSomenteLeitura = false;
    QVector<Linha> linhas;
};

// The day rates are entered against: the store's open cash day, else today.
QDate DataReferencia(int loja);
// Lists a date: the stored rates (editing), or every active currency (inserting). A date before
// the reference day can be looked at but not saved.
Consulta Consultar(int loja, const QDate &data);
// Writes every line, each statement in a transaction of its own with its audit row. True when
// the last statement succeeded.
bool Gravar(int loja, const QDate &data, Estado estado, const QVector<Linha> &linhas);

} // namespace ConversaoMoeda
