/*
 * Checks CPF and CNPJ documents and prepares them for files. The public checks first take the mask
 * off; the private ones then test length and characters before any arithmetic, because they index
 * the text directly. Eleven characters are taken for a CPF, and any other length goes to the CNPJ
 * check, which accepts only 14.
 */
#include "core/Untfuncoes_validation.h"

#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"

#include <algorithm>

namespace Untfuncoes {

namespace {

// QChar::isDigit would also accept digits of other scripts, whose code less 48 is not their value.
bool digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A character's value in the check: its code less 48 (0 to 9 for digits, 17 to 42 for A to Z).
int valor(const QString &d, int i)
{
    return d[i].unicode() - '0';
}

// Check digit over the first n characters with the given weights (mod 11, below 2 gives 0).
int checkDigit(const QString &d, int n, const int *weights)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += valor(d, i) * weights[i];
    // For 111444777 with the first CPF weights the sum is 162, the rest 8 and the digit 3.
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool allSame(const QString &d)
{
    // Needed besides the arithmetic, since eleven ones pass both CPF checks.
    for (QChar c : d)
        if (c != d[0])
            return false;
    return true;
}

bool soDigitos(const QString &d, int de, int ate)
{
    for (int i = de; i < ate; ++i)
        if (!digito(d[i]))
            return false;
    return true;
}

bool validCpf(const QString &d)
{
    static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    if (d.size() != 11 || !soDigitos(d, 0, 11) || allSame(d))
        return false;
    // The second digit also covers the first: 1114447773 sums to 204, rest 6, digit 5.
    return checkDigit(d, 9, p1) == valor(d, 9) && checkDigit(d, 10, p2) == valor(d, 10);
}

bool validCnpj(const QString &d)
{
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    if (d.size() != 14 || !soDigitos(d, 12, 14) || allSame(d))
        return false;
    for (int i = 0; i < 12; ++i)
        if (!digito(d[i]) && !(d[i] >= QLatin1Char('A') && d[i] <= QLatin1Char('Z')))
            return false;
    return checkDigit(d, 12, p1) == valor(d, 12) && checkDigit(d, 13, p2) == valor(d, 13);
}

} // namespace

QString DocumentoSemMascara(const QString &Texto)
{
    QString d;
    d.reserve(Texto.size());
    for (const QChar c : Texto) {
        if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-') || c.isSpace())
            continue;
        d += c.isLetter() ? c.toUpper() : c;
    }
    return d;
}

QString MascaraCnpj(QChar Branco)
{
    return QStringLiteral(">NN.NNN.NNN/NNNN-99;") + Branco;
}

bool ValidarCpf(const QString &Texto)
{
    return validCpf(DocumentoSemMascara(Texto));
}

bool ValidarCnpj(const QString &Texto)
{
    return validCnpj(DocumentoSemMascara(Texto));
}

QString DocumentoArquivo(const QString &Texto, int Largura)
{
    const QString d = DocumentoSemMascara(Texto);
    const bool letras = std::any_of(d.begin(), d.end(), [](QChar c) { return c.isLetter(); });
    if (letras) {
        // Picking the digits out of an alphanumeric CNPJ would write another, numeric-looking one.
        if (!validCnpj(d))
            return Largura > 0 ? QString(Largura, QLatin1Char('0')) : QString();
        // rightJustified pads but does not cut, so a Largura below 14 still gives all 14
        // characters.
        return Largura > 0 ? d.rightJustified(Largura, QLatin1Char('0')) : d;
    }
    // Check digits are not tested for a numeric document here; DocumentoValidado tests them.
    return Largura > 0 ? SIAcertaNum(Texto, Largura) : ApenasNumerosStr(Texto);
}

std::optional<QString> DocumentoValidado(const QString &Texto)
{
    // An empty text is an answer, while nullopt is a refusal, so callers must test the optional
    // itself. A text of mask characters alone is not blank and is refused further down.
    if (Texto.trimmed().isEmpty())
        return QString();
    const QString d = DocumentoSemMascara(Texto);
    if (!(d.size() == 11 ? validCpf(d) : validCnpj(d)))
        return std::nullopt;
    return d;
}

bool ValidarCnpjCpf(const QString &Texto)
{
    const QString d = DocumentoSemMascara(Texto);
    return d.size() == 11 ? validCpf(d) : validCnpj(d);
}

} // namespace Untfuncoes
