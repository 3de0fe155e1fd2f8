/*
 * Works out the next text of a date field from one key press, keeping no state between calls.
 */
#include "cash/ui/TecladoData.h"

namespace TecladoData {

namespace {

bool posicaoBarra(int tamanho)
{
    return tamanho == 2 || tamanho == 5;
}

} // namespace

QString Digitar(const QString &Texto, bool TudoSelecionado, QChar Digito)
{
    if (!Digito.isDigit())
        return Texto;
    QString t = TudoSelecionado ? QString() : Texto;
    if (t.size() >= TamanhoMaximo)
        return t;
    t += Digito;
    if (posicaoBarra(int(t.size())))
        t += QLatin1Char('/');
    return t;
}

QString Apagar(const QString &Texto, bool TudoSelecionado)
{
    if (TudoSelecionado)
        return {};
    QString t = Texto;
    t.chop(1);
    // "13/" loses its slash, leaving 2 characters, so the 3 goes as well and "1" remains.
    if (posicaoBarra(int(t.size())))
        t.chop(1);
    return t;
}

} // namespace TecladoData
