#include "backoffice/catalogue/ui/RegistroTelasConfigTRPPDV.h"

#include "backoffice/catalogue/ui/TfrmConfigTRPPDV.h"
#include "backoffice/config/MenuConfiguracao.h"

void RegistrarTelasConfigTRPPDV()
{
    MenuConfiguracao::registrar({22, QStringLiteral("btnConfigImpressoraTRP"), QStringLiteral("Configuração Impressoras relatórios TRP"),
                                 [] { TfrmConfigTRPPDV::ExibirForm(false, 0); }, {}});
}
