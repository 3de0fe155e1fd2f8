#include "core/Untfuncoes_validation.h"

#include "core/Untfuncoes_text.h"

namespace Untfuncoes {

namespace {

int digit(const QString &d, int i) { return d[i].unicode() - '0'; }

// Check digit over the first n digits with the given weights (mod 11, below 2 gives 0).
int checkDigit(const QString &d, int n, const int *weights)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += digit(d, i) * weights[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool allSame(const QString &d)
{
    for (QChar c : d)
        if (c != d[0])
            return false;
    return true;
}

bool validCpf(const QString &d)
{
    static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(d, 9, p1) == digit(d, 9) && checkDigit(d, 10, p2) == digit(d, 10);
}

bool validCnpj(const QString &d)
{
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(d, 12, p1) == digit(d, 12) && checkDigit(d, 13, p2) == digit(d, 13);
}

} // namespace

bool ValidarCnpjCpf(const QString &Texto)
{
    const QString d = ApenasNumerosStr(Texto);
    if (d.isEmpty() || allSame(d))
        return false;
    if (d.size() == 11)
        return validCpf(d);
    if (d.size() == 14)
        return validCnpj(d);
    return false;
}

} // namespace Untfuncoes
