#include "fiscal/paf/ui/DialogoLegal.h"

#include "shell/kit/Barras.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

namespace DialogoLegal {

QVBoxLayout *Montar(QDialog *Dialogo, const QString &Nome, const QString &Titulo)
{
    Dialogo->setObjectName(Nome);
    Dialogo->setWindowTitle(Titulo);
    Dialogo->setWindowFlags(Dialogo->windowFlags() | Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(Dialogo);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(Dialogo);
    Untfuncoes::CriarBarraTituloSimples(barra, true, Titulo, false);
    layout->addWidget(barra);
    return layout;
}

QLineEdit *CampoData(QWidget *Pai, const QString &Nome)
{
    auto *e = new QLineEdit(Pai);
    e->setObjectName(Nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    return e;
}

} // namespace DialogoLegal
