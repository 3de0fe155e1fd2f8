#include "shell/Package.h"

#include "core/Untfuncoes_dialog.h"

#include <QApplication>

namespace Shell {

int executar(QApplication &app)
{
    Q_UNUSED(app);
    Untfuncoes::MensagemSistema(QStringLiteral("Mendro"), QStringLiteral("Mendro iniciado."));
    return 0;
}

int comunicador()
{
    Untfuncoes::MensagemSistema(QStringLiteral("AVISO"),
                                QStringLiteral("A sincronização com a retaguarda não está disponível nesta versão."));
    return 1;
}

} // namespace Shell
