#include "kit/CamposMesAno.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>

namespace Untfuncoes {

QComboBox *CriarComboMeses(QWidget *Pai, int Mes)
{
    auto *c = new QComboBox(Pai);
    c->setObjectName(QStringLiteral("cbxMes"));
    c->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"), QStringLiteral("Abril"),
                 QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"), QStringLiteral("Agosto"),
                 QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")});
    c->setCurrentIndex(Mes - 1);
    return c;
}

QLineEdit *CriarCampoAno(QWidget *Pai, int Ano)
{
    auto *e = new QLineEdit(QString::number(Ano), Pai);
    e->setObjectName(QStringLiteral("edtAno"));
    e->setMaxLength(4);
    e->setValidator(new QIntValidator(0, 9999, e)); // digits only
    return e;
}

} // namespace Untfuncoes
