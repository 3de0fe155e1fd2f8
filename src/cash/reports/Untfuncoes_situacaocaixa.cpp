#include "cash/reports/Untfuncoes_situacaocaixa.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace Untfuncoes {

namespace {

bool situacao(int pdv, int abertura, const QString &sit)
{
    TMDCore &m = ModuloAtual();
    DataSetPtr ds;
    const bool ok = MDDatabase(m).Consultar(QStringLiteral("SELECT PDV_CODIGO, CAI_SITUACAO FROM CAIXA WHERE LOJ_CODIGO = :LOJ "
                                               "AND PDV_CODIGO = :PDV AND CAI_ABERTURA = :ABE AND CAI_SITUACAO = :SIT "
                                               "GROUP BY PDV_CODIGO, CAI_SITUACAO"),
                                ds, 3, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", pdv}, {"ABE", abertura}, {"SIT", sit}})
                    == TMDDatabase::rsOk
                && !ds->IsEmpty();
    MDDatabase(m).CancelarTransacao(3);
    return ok;
}

} // namespace

bool PDVReduzido(int PDV_CODIGO)
{
    return situacao(PDV_CODIGO, MDIdentity->iCAI_ABERTURA, QStringLiteral("R"));
}

bool PDVFechado(int PDV_CODIGO, int CAI_ABERTURA)
{
    return situacao(PDV_CODIGO, CAI_ABERTURA, QStringLiteral("F"));
}

} // namespace Untfuncoes
