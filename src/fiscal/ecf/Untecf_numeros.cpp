/*
 * Reads printer texts as amounts and prepares item quantities; text that does not parse gives zero
 * or comes back unchanged, with no error reported.
 */
#include "fiscal/ecf/Untecf_numeros.h"

namespace Untecf {

Currency numeroTexto(const QString &Texto)
{
    bool ok = false;
    const Currency c = Currency::fromString(Texto, &ok);
    return ok ? c : Currency();
}

QString quantidadeFiscal(QString &TipoQtde, const QString &Qtde)
{
    const int virgula = Qtde.indexOf(QLatin1Char(','));
    if (TipoQtde != QLatin1String("I") || virgula < 0)
        return Qtde;
    const QString decimais = Qtde.mid(virgula + 1);
    bool ok = false;
    const qint64 v = decimais.toLongLong(&ok);
    // "2,000" has no decimals above zero, so it stays kind "I".
    if (!ok || v <= 0)
        return Qtde;
    TipoQtde = QStringLiteral("F");
    return decimais.size() >= 3 ? Qtde : Qtde.left(virgula + 1) + decimais.leftJustified(3, QLatin1Char('0'));
}

} // namespace Untecf
