/*
 * Announces catalogue changes by three separate routes: a counter of the current store, one of its
 * settings, and a hook for the online price request.
 */
#include "backoffice/catalogue/Untfuncoes_catalogo.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"

#include <QDateTime>

namespace Untfuncoes {

// The counter's result is dropped, so a caller does not learn of a failure.
void AtualizarVersaoDados()
{
    TMDCore &md = ModuloAtual();
    (void)MDCounters(md).GerarControle(MDIdentity(md).iLOJ_CODIGO, QStringLiteral("VER_VERSAODADOS"));
}

quint8 ConfigurarProdutoSincronizado(const QString &Flag)
{
    TMDCore &md = ModuloAtual();
    // Only an existing setting row is changed: for a store without one, the UPDATE touches
    // nothing.
    return MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = :V WHERE CFG_HABILITACAO = "
                                         "'CFG_SCXPRODUTOSINCRONIZADO' AND LOJ_CODIGO = :L"),
                          3, TMDDatabase::ibtAuxiliar, {{"V", Flag}, {"L", MDIdentity(md).iLOJ_CODIGO}});
}

} // namespace Untfuncoes

namespace FilaPrecosZuntFood {

MENDRO_REGISTRO_GANCHOS(Ganchos)

bool EnviRequProdValo(QStringList &Resposta)
{
    // When the call yields no value, the answer is false, so prices are not taken as sent.
    return chamarOuAvisar(Ganchos::instancia().EnviRequProdValo,
                          {MDSettings->LojaUtilAPPZuntFood(), QStringLiteral("O envio dos preços ao pedido online")}, Resposta)
        .value_or(false);
}

} // namespace FilaPrecosZuntFood
