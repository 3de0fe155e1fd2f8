#include "sale/finalize/EntradaValor.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"

#include <QRegularExpression>

namespace EntradaValor {

Leitura Ler(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.')); // the program's grouped amounts ("1.234,50"); typed text holds no point
    if (t.isEmpty())
        return {true, Currency()};
    // Digits with an optional sign and at most one decimal comma; at most four decimals.
    static const QRegularExpression forma(QStringLiteral("^-?\\d{1,9}(,\\d{0,4})?$"));
    if (!forma.match(t).hasMatch())
        return {};
    bool ok = false;
    const Currency v = Currency::fromString(t, &ok);
    if (!ok)
        return {};
    return {true, v};
}

QString TeclaNumerica(const QString &texto, QChar tecla, bool tudoSelecionado, int tamanhoMaximo)
{
    if (tecla == QLatin1Char('.'))
        tecla = QLatin1Char(','); // a point typed is the decimal comma, as in every value field
    QString t = tudoSelecionado ? QString() : texto;
    if (t.size() >= tamanhoMaximo)
        return t;
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    if (tecla == QLatin1Char(',')) {
        if (t.isEmpty() || virgula >= 0)
            return t;
        return t + tecla;
    }
    if (!tecla.isDigit() || t == QLatin1String("0"))
        return t;
    if (virgula >= 0 && t.size() - virgula - 1 >= 2)
        return t;
    return t + tecla;
}

QString Moeda(Currency valor, const QString &mascara)
{
    const QString simbolo = ModuloExiste() ? MDIdentity->sMOE_SIMBOLO : QString();
    return simbolo + QLatin1Char(' ') + valor.format(mascara);
}

} // namespace EntradaValor
