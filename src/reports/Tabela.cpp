/*
 * Runs a report query on the current module's database and holds the result by column name.
 * Percorrer opens a reading cursor and pushes each row to a callback; Ler builds on it and copies
 * the rows into a Tabela, which the lookup and summing methods then read.
 */
#include "reports/Tabela.h"

#include "core/ParteAtual.h"
#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"

#include <algorithm>

namespace Relatorios {

int Tabela::indice(const QString &campo) const
{
    // One lower-case or title-case letter is enough to take the slower upper-casing path.
    const bool maiusculas = std::none_of(campo.begin(), campo.end(), [](QChar c) { return c.isLower() || c.isTitleCase(); });
    return campos.indexOf(maiusculas ? campo : campo.toUpper());
}

SqlValue Tabela::valor(int linha, const QString &campo) const
{
    const int c = indice(campo);
    if (c < 0 || linha < 0 || linha >= registros())
        return {};
    const auto &l = linhas[size_t(linha)];
    return c < int(l.size()) ? l[size_t(c)] : SqlValue();
}

Currency Tabela::soma(const QString &campo) const
{
    Currency s;
    for (int i = 0; i < registros(); ++i)
        s += dinheiro(i, campo);
    return s;
}

bool Percorrer(const Consulta &c, const std::function<void(const FbLinha &)> &linha, QStringList *campos)
{
    TMDDatabase &db = MDDatabase(ModuloAtual());
    std::unique_ptr<FbCursor> cursor = db.AbrirLeitura(c.sql, c.parametros);
    if (!cursor)
        return false;
    if (campos)
        for (const FieldDef &f : cursor->campos())
            *campos << f.name.toUpper();
    try {
        while (cursor->ler(500, linha)) {
        }
    } catch (const FbError &e) {
        (void)db.TratarErro(e, QStringLiteral("Consultar"), c.sql);
        // Rows fetched before the error have already reached the callback; Ler drops its partly
        // filled table for this reason.
        return false;
    }
    return true;
}

std::optional<Tabela> Ler(const Consulta &c)
{
    Tabela t;
    const bool lido = Percorrer(c, [&](const FbLinha &l) {
        std::vector<SqlValue> linha;
        linha.reserve(size_t(l.campos()));
        for (int i = 0; i < l.campos(); ++i)
            linha.push_back(l.valor(i));
        t.linhas.push_back(std::move(linha));
    }, &t.campos);
    if (!lido)
        return std::nullopt;
    return t;
}

Currency TicketMedio(Currency total, qint64 tickets)
{
    if (tickets == 0)
        return {};
    // Half a cent goes up: 0.25 over 2 tickets is 0.125 and gives 0.13.
    return Currency::productRounded({total}, tickets, 2, Currency::Rounding::HalfUp);
}

} // namespace Relatorios
