#include "backoffice/catalogue/Untfuncoes_catalogo.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"

#include <QDateTime>

namespace Untfuncoes {

void AtualizarVersaoDados()
{
    TMDCore &md = ModuloAtual();
    (void)MDCounters(md).GerarControle(MDIdentity(md).iLOJ_CODIGO, QStringLiteral("VER_VERSAODADOS"));
}

quint8 ConfigurarProdutoSincronizado(const QString &Flag)
{
    TMDCore &md = ModuloAtual();
    return MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = :V WHERE CFG_HABILITACAO = "
                                         "'CFG_SCXPRODUTOSINCRONIZADO' AND LOJ_CODIGO = :L"),
                          3, TMDDatabase::ibtAuxiliar, {{"V", Flag}, {"L", MDIdentity(md).iLOJ_CODIGO}});
}

} // namespace Untfuncoes

namespace FilaPrecosZuntFood {

bool EnviRequProdValo(QStringList &Resposta)
{
    TMDCore &md = ModuloAtual();
    const int loja = MDIdentity(md).iLojaPadrao > 0 ? MDIdentity(md).iLojaPadrao : MDIdentity(md).iLOJ_CODIGO;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT P.PRO_CODIGO, N.PNI_NIVEL, N.PNI_VALOR, N.PNI_VALORCOMBO FROM CADPRODUTO P "
                                    "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                                    "WHERE P.LOJ_CODIGO = :L AND P.PRO_CALLSINCRONIZADO = 'N' ORDER BY P.PRO_CODIGO, N.PNI_NIVEL"),
                     ds, TMDDatabase::ibtAuxiliar, {{"L", loja}}) != TMDDatabase::rsOk) {
        Resposta << QStringLiteral("Falha ao ler os preços a enviar.");
        return false;
    }
    if (ds->IsEmpty())
        return true;
    QStringList itens;
    for (ds->First(); !ds->Eof(); ds->Next())
        itens << QStringLiteral("{\"pro_Codigo\":%1,\"pni_Nivel\":%2,\"pni_Valor\":%3,\"pni_ValorCombo\":%4}")
                     .arg(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger())
                     .arg(ds->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger())
                     .arg(TMDDatabase::FloatToStrSGBD(ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency()),
                          TMDDatabase::FloatToStrSGBD(ds->FieldByName(QStringLiteral("PNI_VALORCOMBO")).asCurrency()));
    const QString corpo = QStringLiteral("{\"items\":[") + itens.join(QLatin1Char(',')) + QStringLiteral("]}");
    const int ccr = MDCounters(md).GerarControle(loja, QStringLiteral("CCR_CODIGO"));
    if (ccr <= 0) {
        Resposta << QStringLiteral("Falha ao gerar o número da requisição.");
        return false;
    }
    TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar2);
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO ZUNTFOODREQUISICAO (LOJ_CODIGO, CAC_CODIGO, CCR_CODIGO, CCR_TIPOREQ, "
                                      "CCR_PARAMETRO) VALUES (:L, 4, :C, 2, :P)"),
                       0, tr.componente(), {{"L", loja}, {"C", ccr}, {"P", corpo}}) != TMDDatabase::rsOk
        || MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADPRODUTO SET PRO_CALLSINCRONIZADO = 'S' WHERE LOJ_CODIGO = :L AND "
                                         "PRO_CALLSINCRONIZADO = 'N'"),
                          0, tr.componente(), {{"L", loja}}) != TMDDatabase::rsOk) {
        Resposta << QStringLiteral("Falha ao gravar a requisição de preços.");
        return false;
    }
    tr.confirmar();
    Resposta << QStringLiteral("Requisição de preços %1 na fila.").arg(ccr);
    return true;
}

} // namespace FilaPrecosZuntFood
