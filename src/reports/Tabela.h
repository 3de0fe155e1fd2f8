#pragma once
// The result of a report query: its columns by name and its rows, read in full on a read-only
// transaction of its own with bound values. The report screens show it, sum it and print it.
#include "core/Currency.h"
#include "core/db/SqlValue.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class FbLinha;

namespace Relatorios {

struct Tabela
{
    QStringList campos; // upper case, as the database names them
    std::vector<std::vector<SqlValue>> linhas;

    // A name already in upper case (as the callers write them) is looked up as it is, without a
    // copy made for each field of each row.
    int indice(const QString &campo) const;
    bool vazia() const { return linhas.empty(); }
    int registros() const { return int(linhas.size()); }
    // A missing column or a null reads as zero, empty or an invalid date.
    SqlValue valor(int linha, const QString &campo) const;
    Currency dinheiro(int linha, const QString &campo) const { return valor(linha, campo).asCurrency(); }
    qint64 inteiro(int linha, const QString &campo) const { return valor(linha, campo).asInteger(); }
    QString texto(int linha, const QString &campo) const { return valor(linha, campo).asString(); }
    // The column summed over every row, in the money type (no float drift).
    Currency soma(const QString &campo) const;
    // Adds a column computed from each row.
    template <class F> void acrescentar(const QString &campo, F calculo)
    {
        campos << campo.toUpper();
        for (int i = 0; i < registros(); ++i)
            linhas[size_t(i)].push_back(calculo(i));
    }
};

// A query with its parameters, kept to hand the same text to a report template.
struct Consulta
{
    QString sql;
    SqlParams parametros;
};

// Runs the query; nullopt when the database refused it (already shown and logged by the data
// module).
[[nodiscard]] std::optional<Tabela> Ler(const Consulta &c);
// Runs the query and hands each row to `linha` as it is fetched, keeping none: for a report that
// sums a large result itself; `campos`, when given, gets the column names (upper case). False when
// the database refused it (shown and logged as by Ler).
[[nodiscard]] bool Percorrer(const Consulta &c, const std::function<void(const FbLinha &)> &linha, QStringList *campos = nullptr);

// The average ticket: total / tickets rounded to the cent, 0 without tickets.
Currency TicketMedio(Currency total, qint64 tickets);

} // namespace Relatorios
