#pragma once
// The fixed-width fields of the legal registers files and the record of rows changed outside the
// program (DBPAF), shared by their writers.
#include "core/Currency.h"
#include "core/db/DataSet.h"
#include "core/db/SqlValue.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace Untpafecf::Campos {

// What stops a register: a query that failed (the database layer told and logged it) or an amount
// that does not fit its field.
struct Erro
{
    QString mensagem;
};

// Runs the query on the auxiliary component; throws Erro when it fails.
DataSetPtr consultar(const QString &Sql, const SqlParams &Params);

// Cut to the width or padded with blanks on the right.
QString esq(const QString &Texto, int Largura);
// Padded with "0" on the left; longer values are not cut.
QString zeros(const QString &Texto, int Largura);
// The digits of the text read as a number (0 when there are none), zero-padded.
QString digitos(const QString &Texto, int Largura);
// The amount with two decimals, digits only (no sign), zero-padded. Limite32: the value must fit a
// 32-bit integer of cents, else Erro.
QString centavos(Currency Valor, int Largura, bool Limite32 = true);
// The quantity with three decimals, digits only, zero-padded.
QString milesimos(Currency Valor, int Largura);
QString data8(const QDate &Data);
QString hora6(const QTime &Hora);
// The field's blanks become "?" (a row changed outside the program).
QString marcado(const QString &Campo, bool Marcar);

// The key of a row as DBPAF records it: its parts joined by "|", dates as yyyy-mm-dd.
QString chave(std::initializer_list<QString> Partes);
QString parte(const QDate &Data);
inline QString parte(qint64 Numero) { return QString::number(Numero); }

// The operation of the first DBPAF row of one of the tables and operations whose new value is one
// of the keys (any row of them when Chaves is empty); empty when there is none.
QString operacaoDBPAF(const QStringList &Tabelas, const QStringList &Operacoes, const QStringList &Chaves);

} // namespace Untpafecf::Campos
