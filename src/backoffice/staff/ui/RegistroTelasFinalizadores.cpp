/*
 * Hands two payment method screens to their callers as callbacks: one behind a configuration menu
 * button, one in the ECF hooks. Nothing opens here.
 */
#include "backoffice/staff/ui/RegistroTelasFinalizadores.h"

#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/staff/ui/TfrmConfigFinalizador.h"
#include "backoffice/staff/ui/TfrmMenuFinalizadores.h"
#include "fiscal/ecf/Untecf_ganchos.h"

void RegistrarTelasFinalizadores()
{
    MenuConfiguracao::registrar({11, QStringLiteral("btnCadFinalizadores"), QStringLiteral("Finalizadores"),
                                 [] { TfrmMenuFinalizadores::ExibirForm(); }, {}});
    // The hook holds a single callback, so a later assignment replaces this one.
    Untecf::GanchosECF::instancia().configurarFinalizadores = [] { TfrmConfigFinalizador::ExibirForm(); };
}
