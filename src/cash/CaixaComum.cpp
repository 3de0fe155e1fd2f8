#include "cash/CaixaComum.h"

#include "core/TMDCore.h"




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
    return m.LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S");
}

} // namespace Caixa
