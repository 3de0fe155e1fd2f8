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

namespace {

// The columns a product takes from its reference product.
const char *const ColunasProduto[] = {"OCS_CODIGO", "CSO_CODIGO", "PIS_CST", "COF_CST", "CMI_CODIGO", "CMS_CODIGO",
                                      "PRO_REDBC", "PRO_REDBCST", "MDI_CODIGO", "PRO_CEST", "PRO_MIXPRODUTO",
                                      "PRO_ACOMPANHAMENTO", "PRO_COMPAUTOMATICAMENTE", "PRO_CONSIDVLRPRODPRINCIPAL"};
const char *const ColunasLoja[] = {"PRO_CST", "PRO_CGP", "PRO_CFOP", "PRO_ALIQUOTA", "PRO_ST", "PRO_NCM", "PRO_IAT",
                                   "PRO_IPPT", "PRO_TIPOITEM", "DPI_CODIGO", "TRP_CODIGO", "PRO_PRIORIDADE",
                                   "PRO_QTDEFRACIONADA", "PRO_OBSOBRIGATORIA", "PRO_BALANCA", "PRO_BALEXPORTAR",
                                   "PRO_BALTIPOIMPRESSAO", "PRO_BALCODDEPTO", "PRO_BALIMPVALIDADE",
                                   "PRO_BALVALIDADE", "PRO_BALIMPDATAEMBALAGEM", "PRO_MICROTERMINAL"};

QString copiaColunas(const QString &tabela, const char *const *colunas, size_t n)
{
    QStringList sets;
    for (size_t i = 0; i < n; ++i) {
        const QString c = QString::fromLatin1(colunas[i]);
        sets << QStringLiteral("%1 = (SELECT R.%1 FROM %2 R WHERE R.LOJ_CODIGO = D.LOJ_CODIGO AND R.PRO_CODIGO = :REF)")
                    .arg(c, tabela);
    }
    return QStringLiteral("UPDATE %1 D SET %2 WHERE D.PRO_CODIGO IN (SELECT P.PRO_CODIGO FROM CADPRODUTO P WHERE "
                          "P.LOJ_CODIGO = D.LOJ_CODIGO AND P.PRO_CODIGOREFERENCIA = :REF) AND EXISTS (SELECT 1 FROM %1 R "
                          "WHERE R.LOJ_CODIGO = D.LOJ_CODIGO AND R.PRO_CODIGO = :REF)")
        .arg(tabela, sets.join(QStringLiteral(", ")));
}

} // namespace

bool ReplDadoProdRefe(const QString &Codigos)
{
    TMDCore &md = ModuloAtual();
    QList<int> refs;
    for (const QString &c : Codigos.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = c.trimmed().toInt(&ok);
        if (ok && n > 0)
            refs << n;
    }
    DataSetPtr ds;
    if (refs.isEmpty()) {
        if (!Codigos.trimmed().isEmpty())
            return true; // a code 0 (an edit dropped): nothing names it
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT DISTINCT PRO_CODIGOREFERENCIA FROM CADPRODUTO WHERE PRO_CODIGOREFERENCIA > 0"),
                         ds, TMDDatabase::ibtAuxiliar) != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next())
            refs << int(ds->Field(0).asInteger());
    }
    if (refs.isEmpty())
        return true;
    const QString sqlProduto = copiaColunas(QStringLiteral("CADPRODUTO"), ColunasProduto, std::size(ColunasProduto));
    const QString sqlLoja = copiaColunas(QStringLiteral("RCADPRODUTO"), ColunasLoja, std::size(ColunasLoja));
    // The observations offered with the reference product are offered with the others too.
    const QString sqlObs = QStringLiteral(
        "MERGE INTO CONFIGOBSPRODUTO D USING (SELECT P.LOJ_CODIGO, P.PRO_CODIGO, O.OBS_CODIGO FROM CADPRODUTO P JOIN "
        "CONFIGOBSPRODUTO O ON O.LOJ_CODIGO = P.LOJ_CODIGO AND O.PRO_CODIGO = :REF WHERE P.PRO_CODIGOREFERENCIA = :REF) S "
        "ON D.LOJ_CODIGO = S.LOJ_CODIGO AND D.PRO_CODIGO = S.PRO_CODIGO AND D.OBS_CODIGO = S.OBS_CODIGO "
        "WHEN NOT MATCHED THEN INSERT (LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO) VALUES (S.LOJ_CODIGO, S.PRO_CODIGO, S.OBS_CODIGO)");
    TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar2);
    for (int ref : refs) {
        const SqlParams p{{"REF", ref}};
        if (MDDatabase(md).ExecutarSQL(sqlProduto, 0, tr.componente(), p) != TMDDatabase::rsOk
            || MDDatabase(md).ExecutarSQL(sqlLoja, 0, tr.componente(), p) != TMDDatabase::rsOk
            || MDDatabase(md).ExecutarSQL(sqlObs, 0, tr.componente(), p) != TMDDatabase::rsOk)
            return false;
    }
    tr.confirmar();
    return true;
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
