#include "cash/TecladoValor.h"

namespace TecladoValor {

bool Digitar(QString &Texto, bool Selecionado, QChar Tecla, int Maximo)
{
    if (Tecla == QLatin1Char('.'))
        Tecla = QLatin1Char(','); // a point typed is the decimal comma, as in every value field
    const QString atual = Selecionado ? QString() : Texto;
    const qsizetype virgula = atual.indexOf(QLatin1Char(','));
    if (atual.size() >= Maximo)
        return false;
    if (Tecla == QLatin1Char(',')) {
        if (atual.isEmpty() || virgula >= 0)
            return false;
    } else if (!Tecla.isDigit() || atual == QLatin1String("0") || (virgula >= 0 && atual.size() - virgula > 2)) {
        return false;
    }
    Texto = atual + Tecla;
    return true;
}

} // namespace TecladoValor
