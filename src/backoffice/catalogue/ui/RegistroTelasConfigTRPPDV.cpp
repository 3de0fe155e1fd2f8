/*
 * Registers one button on the devices menu; its lambda opens TfrmConfigTRPPDV only when the menu
 * runs it.
 */
#include "backoffice/catalogue/ui/RegistroTelasConfigTRPPDV.h"

#include "backoffice/catalogue/ui/TfrmConfigTRPPDV.h"
#include "backoffice/devices/MenuDispositivos.h"

void RegistrarTelasConfigTRPPDV()
{
    MenuDispositivos::registrar({9, QStringLiteral("btnConfigTRPPDV"), QStringLiteral("Configuração de TRP por PDV"),
                                 [] { TfrmConfigTRPPDV::ExibirForm(false, 0); }});
}
