#pragma once
// What the table updates share inside the sync layer: field reading, the progress and the
// settings rows they write.
#include "sync/AtualizacaoTabelas.h"

#include "core/Currency.h"
#include "core/db/SqlValue.h"

#include <QRegularExpression>

namespace AtualizacaoTabelas::Interno {

void log(TMDCore &md, const QString &texto);
[[nodiscard]] bool inteiro(const QString &campo, qint64 &valor);
qint64 inteiroOuZero(const QString &campo);
// "12.5" (a point, up to 4 decimals) -> 12.5; anything else is refused.
[[nodiscard]] bool decimal(const QString &campo, Currency &valor);
// An integer count of 1/divisor (divisor 100, 1000 or 10000).
Currency dividido(qint64 inteiro, int divisor);
// Characters at 1-based positions.
QString campo(const QString &linha, int inicio, int tamanho);
// yyyymmdd -> the date, or null when it is no valid date.
SqlValue data(const QString &yyyymmdd);
// A statement in the open transaction of the principal component.
[[nodiscard]] bool executar(TMDCore &md, const QString &sql, const SqlParams &p);
[[nodiscard]] bool gravarConfig(TMDCore &md, quint8 componente, int loja, const QString &chave, const QString &valor);
void recarregarConfig(TMDCore &md);
QString agora();
bool apagar(TMDCore &md, const QString &caminho);

class Andamento
{
public:
    Andamento(Progresso *p, const QString &titulo, const QString &cabecalho);
    ~Andamento();
    void status(const QString &t);
    // Line `numero` of `total` (counted from 1).
    void linha(int numero, int total);

private:
    Progresso *m_p;
    int m_ultimo = -1;
};

} // namespace AtualizacaoTabelas::Interno
