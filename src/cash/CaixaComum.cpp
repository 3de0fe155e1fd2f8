/*
 * Formats dates and reads loosely written text for the cash routines: " 12 " gives 12, "12a" gives
 * 0, and a stored " s " counts as yes.
 */
#include "cash/CaixaComum.h"

#include "core/ParteAtual.h"
#include "core/settings/TMDSettings.h"




#include <QDate>
#include <QString>

namespace Caixa {

QString DataTexto(const QDate &Data)
{
    return Data.toString(QStringLiteral("dd/MM/yyyy"));
}

int pdvDigitado(const QString &texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

bool configSim(TMDCore &m, const char *chave)
{
    return MDSettings(m).LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S");
}

} // namespace Caixa
