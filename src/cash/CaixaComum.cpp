#include "cash/CaixaComum.h"

#include "core/TMDCore.h"

#include <QDate>
#include <QString>
#include <stdexcept>

namespace Caixa {

TMDCore &Modulo()
{
    return TMDCore::atual();
}

QString DataTexto(const QDate &Data)
{
    return Data.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace Caixa
