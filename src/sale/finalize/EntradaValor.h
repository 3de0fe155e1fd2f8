#pragma once
// Reading amounts and percentages as the payment dialogs take them: the decimal comma ("12,50"),
// points dropped as thousands separators, an empty field read as zero. Anything else, exponents
// and values beyond any sale (a billion or more) included, is not a number.
#include "core/Currency.h"

#include <QString>

namespace EntradaValor {

struct Leitura
{
    bool ok = false;
    Currency valor;
};

[[nodiscard]] Leitura Ler(const QString &texto);

// The touch numeric keypad of the payment dialogs: the text after pressing `tecla` (a digit or
// ","), with `tudoSelecionado` when the whole text was selected, within `tamanhoMaximo`.
QString TeclaNumerica(const QString &texto, QChar tecla, bool tudoSelecionado, int tamanhoMaximo);

// The default currency's symbol and the amount in the given mask ("R$ 1.234,50").
QString Moeda(Currency valor, const QString &mascara = QStringLiteral("###,###,##0.00"));

} // namespace EntradaValor
