#include "fiscal/ecf/ui/Untfuncoes_ecf_rodape.h"

#include "fiscal/ecf/Untfuncoes_ecf.h"

#include <QWidget>

namespace Untfuncoes {

void ExibirMenuFiscal(QWidget *Painel)
{
    if (!Painel || Untecf::ExibeMenuFiscal())
        return;
    for (QObject *o : Painel->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w->objectName() == QLatin1String("btnMenuFiscal"))
            w->setVisible(false);
}

} // namespace Untfuncoes
