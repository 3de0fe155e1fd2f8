#include "cash/CaixaComum.h"

#include "core/TMDCore.h"

#include <QDate>
#include <QString>
#include <stdexcept>

namespace Caixa {

TMDCore &Modulo()
{
    TMDCore *m = TMDCore::instancia();
    if (!m)
        throw std::logic_error("central data module not created");
    return *m;
}

QString DataTexto(const QDate &Data)
{
    return Data.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace Caixa
