#include "cash/CaixaComum.h"

#include <QDate>
#include <QString>

namespace Caixa {

QString DataTexto(const QDate &Data)
{
    return Data.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace Caixa
