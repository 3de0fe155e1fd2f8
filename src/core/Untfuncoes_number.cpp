/*
 * Rounds money values, pads numbers with zeros, computes check digits and builds quantity masks.
 * The rounding functions without a Modo parameter share one process-wide mode, so setRoundingMode
 * must run before results can follow the printer. MascaraQTDE() gets its decimals through a hook
 * that setQuantityDecimalsSource fills.
 */
#include "core/Untfuncoes_number.h"

#include "core/GanchoRecurso.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"

namespace Untfuncoes {

namespace {

int g_roundingMode = 0;

// Where the quantity mask reads its decimals; the shell fills it at start with the settings'
// CFG_QTDECASASDEC.
struct FonteCasasDecimais
{
    static constexpr const char *Registro = "Untfuncoes::FonteCasasDecimais";
    Gancho<int()> casasDecimais{Registro, "casasDecimais"};
    static FonteCasasDecimais &instancia();
};

// The single access point to the hook, used both to install the source and to call it.
Gancho<int()> &decimalsSource()
{
    return FonteCasasDecimais::instancia().casasDecimais;
}

bool readInt64(const QString &text, qint64 &out)
{
    bool ok = false;
    out = text.trimmed().toLongLong(&ok);
    if (!ok)
        out = 0;
    return ok;
}

// The magnitude is taken in unsigned arithmetic because the lowest qint64 has no positive
// counterpart in qint64. The sign is lost here, so callers put "-" in front themselves.
QString padDigits(qint64 n, int width)
{
    const quint64 mag = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    return QString::number(mag).rightJustified(width, QLatin1Char('0'));
}

} // namespace

// FonteCasasDecimais is local to this source file, so the body of its instancia() has to come from
// this macro.
MENDRO_REGISTRO_GANCHOS(FonteCasasDecimais)

void setRoundingMode(int mode) { g_roundingMode = mode; }
int roundingMode() { return g_roundingMode; }

Currency Arredondar(Currency Valor, int Casas, bool Forcar)
{
    return Arredondar(Valor, Casas, Forcar, g_roundingMode);
}

namespace {

const QString kCasasInvalidas =
    QStringLiteral("Parâmetro inválido passado para a função Arredondar (QtdeCasasDecimais = 0)");

// How Arredondar brings a value to fewer decimals under the printer's mode.
Currency::Rounding modoArredondar(bool Forcar, int Modo)
{
    // At 2 decimals 1.245 gives 1.24 in mode 0, 1.25 in mode 1 and 1.24 in mode 2, where the 4 is
    // already even. Any other mode rounds half up, as Forcar does.
    if (!Forcar && Modo == 0)
        return Currency::Rounding::Truncate;
    if (!Forcar && Modo == 2)
        return Currency::Rounding::HalfEven;
    return Currency::Rounding::HalfUp;
}

// The product of the factors over the divisor, rounded once; 0 decimals is refused as Arredondar
// refuses it, and the product comes back at four decimals.
Currency produtoArredondado(std::initializer_list<Currency> Fatores, qint64 Divisor, int Casas, bool Forcar)
{
    if (Casas == 0) {
        Mensagem(QStringLiteral("ATENÇÃO"), kCasasInvalidas);
        return Currency::productRounded(Fatores, Divisor, 4, Currency::Rounding::HalfEven);
    }
    // A negative Casas counts by its magnitude, so -2 and 2 both mean two decimals.
    return Currency::productRounded(Fatores, Divisor, Casas < 0 ? -Casas : Casas, modoArredondar(Forcar, g_roundingMode));
}

} // namespace

Currency Arredondar(Currency Valor, int Casas, bool Forcar, int Modo)
{
    if (Casas == 0) {
        Mensagem(QStringLiteral("ATENÇÃO"), kCasasInvalidas);
        return Valor;
    }
    return Valor.roundTo(Casas < 0 ? -Casas : Casas, modoArredondar(Forcar, Modo));
}

Currency ArredondarProduto(std::initializer_list<Currency> Fatores, int Casas, bool Forcar)
{
    return produtoArredondado(Fatores, 1, Casas, Forcar);
}

Currency ArredondarPercentual(std::initializer_list<Currency> Fatores, int Casas, bool Forcar)
{
    // The divisor of 100 goes into the same single rounding: 12.45 at 10 percent is rounded from
    // 1.245, not from an already rounded product.
    return produtoArredondado(Fatores, 100, Casas, Forcar);
}

// The sign comes on top of the width here, so "-7" with 3 digits gives "-007", while
// FormataNumero(-7, 3) gives "-07".
QString StrZero(const QString &Texto, int Digitos)
{
    qint64 n = 0;
    readInt64(Texto, n);
    return (n < 0 ? QStringLiteral("-") : QString()) + padDigits(n, Digitos);
}

QString FormataNumero(qint64 Numero, int Tamanho)
{
    if (Tamanho <= 0)
        return QString();
    if (Numero < 0)
        return QLatin1Char('-') + padDigits(Numero, Tamanho - 1);
    return padDigits(Numero, Tamanho);
}

QString FormataNumeroStr(const QString &Texto, int Tamanho)
{
    return Texto.rightJustified(Tamanho, QLatin1Char('0'));
}

QString SIAcertaNum(const QString &Texto, int Tamanho)
{
    return StrZero(ApenasNumerosStr(Texto), Tamanho);
}

// Text made only of zeros becomes empty, and the scan stops at the first other character: "007"
// gives "7" and "0.5" gives ".5".
QString RemoveZeros(const QString &Texto)
{
    qsizetype i = 0;
    while (i < Texto.size() && Texto[i] == QLatin1Char('0'))
        ++i;
    return Texto.mid(i);
}

QString ZeroDefault(qint64 Numero, const QString &Padrao)
{
    return Numero == 0 ? Padrao : QString::number(Numero);
}

// For "123" the sum is 3*2 + 2*3 + 1*4 = 16, and 160 mod 11 gives 6. For "6" the sum is 12, and
// 120 mod 11 is 10, which becomes 0. Text without digits also gives 0.
int DigitoVerificadorMod11(const QString &Digitos)
{
    const QString d = ApenasNumerosStr(Digitos);
    qint64 soma = 0;
    int peso = 2;
    for (qsizetype i = d.size() - 1; i >= 0; --i, ++peso)
        soma += qint64(d[i].unicode() - '0') * peso;
    const int resto = int((soma * 10) % 11);
    return resto == 10 ? 0 : resto;
}

int DigitoVerificadorMod11(qint64 Numero)
{
    return DigitoVerificadorMod11(QString::number(Numero < 0 ? -Numero : Numero));
}

QString MascaraQTDE(int CasasDecimais)
{
    if (CasasDecimais < 1)
        return QStringLiteral("######0.###");
    return QStringLiteral("######0.") + QString(CasasDecimais, QLatin1Char('0'));
}

void setQuantityDecimalsSource(std::function<int()> source)
{
    decimalsSource() = std::move(source);
}

int quantityDecimals()
{
    // Before the settings are read, three places.
    return chamarOuAvisar(decimalsSource(), {false, QStringLiteral("As casas decimais da quantidade")}).value_or(3);
}

QString MascaraQTDE()
{
    return MascaraQTDE(quantityDecimals());
}

// The first values are 307, 614, 921 and then 1228 - 999 = 229. Since 307 and 999 share no factor,
// the numbers repeat only after 999 steps; n of 1 or less gives 307.
int Randomico(int n)
{
    int r = 307;
    for (int i = 1; i < n; ++i) {
        r += 307;
        if (r > 999)
            r -= 999;
    }
    return r;
}

} // namespace Untfuncoes
