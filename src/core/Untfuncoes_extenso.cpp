// Amounts in Portuguese words.
#include "core/Untfuncoes_number.h"

#include <QStringList>

namespace Untfuncoes {

namespace {

const char *const Unidades[20] = {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito",
                                  "nove", "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis",
                                  "dezessete", "dezoito", "dezenove"};
const char *const Dezenas[10] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                                 "oitenta", "noventa"};
const char *const Centenas[10] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos",
                                  "seiscentos", "setecentos", "oitocentos", "novecentos"};
// Singular and plural of each group of three digits above the units.
const char *const Escalas[5][2] = {{"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"},
                                   {"trilhão", "trilhões"}};

QString u8(const char *s) { return QString::fromUtf8(s); }

// 1..999
QString grupo(int n)
{
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << u8(Centenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << u8(Dezenas[resto / 10]);
        if (resto % 10)
            partes << u8(Unidades[resto % 10]);
    } else if (resto > 0) {
        partes << u8(Unidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// Whole number in words (0 gives "zero").
QString inteiro(quint64 n)
{
    if (n == 0)
        return QStringLiteral("zero");
    int grupos[5] = {};
    for (int i = 0; i < 5 && n > 0; ++i, n /= 1000)
        grupos[i] = int(n % 1000);
    QString out;
    for (int i = 4; i >= 0; --i) {
        const int g = grupos[i];
        if (g == 0)
            continue;
        QString palavra = (i == 1 && g == 1) ? QStringLiteral("mil") : grupo(g);
        if (i > 0 && !(i == 1 && g == 1))
            palavra += QLatin1Char(' ') + u8(Escalas[i][g == 1 ? 0 : 1]);
        if (!out.isEmpty()) {
            // "e" before the last group when it is below a hundred or a round hundred.
            bool ultimo = true;
            for (int j = i - 1; j >= 0; --j)
                if (grupos[j] != 0)
                    ultimo = false;
            out += (ultimo && (g < 100 || g % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(" ");
        }
        out += palavra;
    }
    return out;
}

} // namespace

QString RetoValorExtenso(Currency Valor)
{
    const Currency v = Valor.roundTo(2, Currency::Rounding::HalfUp);
    const qint64 raw = v.raw() < 0 ? -v.raw() : v.raw();
    const quint64 reais = quint64(raw / Currency::Scale);
    const int centavos = int((raw % Currency::Scale) / 100);

    QString out;
    if (reais > 0) {
        out = inteiro(reais);
        if (reais == 1)
            out += QStringLiteral(" real");
        else if (reais >= 1000000 && reais % 1000000 == 0)
            out += QStringLiteral(" de reais");
        else
            out += QStringLiteral(" reais");
    }
    if (centavos > 0) {
        if (!out.isEmpty())
            out += QStringLiteral(" e ");
        out += inteiro(quint64(centavos)) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    if (out.isEmpty())
        return QStringLiteral("zero reais");
    return v.raw() < 0 ? QStringLiteral("menos ") + out : out;
}

} // namespace Untfuncoes
