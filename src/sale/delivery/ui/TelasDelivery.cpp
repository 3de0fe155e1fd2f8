/*
 * Holds the one shared table of screen openers and the message shown for a screen that is
 * unavailable.
 */
#include "sale/delivery/ui/TelasDelivery.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"

TelasDelivery &TelasDelivery::instancia()
{
    static TelasDelivery t;
    return t;
}

void TelasDelivery::indisponivel(const QString &tela)
{
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(tela));
}
