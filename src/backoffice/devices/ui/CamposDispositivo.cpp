/*
 * Limits what can be typed in device fields by length and permitted characters; each validator is
 * a child of its field, so Qt deletes them together.
 */
#include "backoffice/devices/ui/CamposDispositivo.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace CamposDispositivo {

void Comando(QLineEdit *e, int tamanho)
{
    e->setMaxLength(tamanho);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
}

void Endereco(QLineEdit *e, int tamanho)
{
    e->setMaxLength(tamanho);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), e));
}

} // namespace CamposDispositivo
