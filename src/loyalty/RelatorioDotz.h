#pragma once
// The Dotz points issued per day: the finished sales of a store carrying a card in a period, their
// points (by the rule of each cash date) summed per day. No widgets: messages go through the
// prompt interface.
#include <QDate>
#include <QList>

class TMDCore;

namespace RelatorioDotz {

struct PontosDia
{
    QDate data;
    qint64 pontos = 0;
};

// The most days between the two dates of one report.
constexpr qint64 kMaximoDias = 31;

// Both dates valid, the end not before the start and at most 31 days after it; false after the
// message.
[[nodiscard]] bool ValidarPeriodo(const QDate &Inicio, const QDate &Fim);
// The days of the period with points, in date order; false when the query failed (told).
[[nodiscard]] bool Consultar(TMDCore &m, int Loja, const QDate &Inicio, const QDate &Fim, QList<PontosDia> &Dias);

} // namespace RelatorioDotz
