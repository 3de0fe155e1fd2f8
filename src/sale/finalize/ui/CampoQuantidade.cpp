#include "sale/finalize/ui/CampoQuantidade.h"

#include "kit/DialogoVenda.h"

#include <QApplication>
#include <QLineEdit>

QLineEdit *CampoQuantidade(DialogoVenda &d, int tamanho, std::function<void()> aoEntrar,
                           std::function<void(const QString &)> aoSair)
{
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edQtde"));
    ed->setMaxLength(tamanho);
    d.aoTecla = DialogoVenda::campoDigitos(ed);
    QObject::connect(qApp, &QApplication::focusChanged, ed, [ed, aoEntrar, aoSair](QWidget *antes, QWidget *agora) {
        if (agora == ed)
            aoEntrar();
        else if (antes == ed && !ed->text().isEmpty())
            aoSair(ed->text());
    });
    return ed;
}
