#pragma once
// The supplies ("SUP") or withdrawals ("SAN") of this terminal's current opening, cancelled ones
// included, for the look-up list.
#include "core/Currency.h"

#include <QString>
#include <vector>

struct LancamentoCaixa
{
    Currency VALOR;
    QString HISTORICO;
    QString CANCELADO;
    int CONTROLE = 0;
    QString Canc() const { return CANCELADO == QLatin1String("S") ? QStringLiteral("SIM") : QStringLiteral("NÃO"); }
};

namespace ConsSuprSangria {

// The list, by number; empty for an unknown kind.
std::vector<LancamentoCaixa> Listar(const QString &Tipo);
QString Titulo(const QString &Tipo);

} // namespace ConsSuprSangria
