/*
 * Counts, for one store, the active products that still lack some piece of configuration, and
 * turns those counts into a numbered run of pending steps. CalcularEtapas takes the counts from
 * the database through contar, then lets a step into the run only if the caller offers it, the
 * settings call for it and its count is above zero. The other two functions read and set one
 * CONFIGGERAL flag per store, which is the only thing written here. No state is kept between
 * calls, so every answer reflects the database at that moment.
 */
#include "backoffice/catalogue/ConfigProdutoGeral.h"

#include "backoffice/catalogue/ConfigAliquotaGeral.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"

namespace ConfigProdutoGeral {

namespace {

// Expects a statement that names its count QTDE. A failed query gives 0, just like an empty
// result, so a step whose count could not be read ends up as not pending rather than stopping the
// assistant.
int contar(TMDCore &md, const QString &sql, const SqlParams &params)
{
    DataSetPtr ds;
    int n = 0;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) == TMDDatabase::rsOk && !ds->IsEmpty())
        n = int(ds->FieldByName(QStringLiteral("QTDE")).asInteger());
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return n;
}

// Meant to be appended to a WHERE that calls CADPRODUTO P, hence the leading AND. It drops a
// product as soon as one active product of the same store names it as principal; inactive ones do
// not count.
const QString NaoPrincipal = QStringLiteral(
    " AND NOT EXISTS (SELECT 1 FROM CADPRODUTO S WHERE S.LOJ_CODIGO = P.LOJ_CODIGO AND S.PRO_ATIVO = 'S' "
    "AND S.PRO_CODIGOPRINCIPAL = P.PRO_CODIGO)");

} // namespace

Etapas CalcularEtapas(int loja, const bool disponivel[QuantidadeEtapas])
{
    TMDCore &md = ModuloAtual();
    const SqlParams l{{QStringLiteral("LOJ"), loja}};
    Etapas e;
    e.quantidade[eValor] = contar(md, QStringLiteral(
        "SELECT COUNT(*) AS QTDE FROM CADPRODUTO P INNER JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
        "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' AND COALESCE(N.PNI_VALOR, 0) = 0 "
        "AND NOT (P.PRO_CONSIDVLRPRODPRINCIPAL <> 'N' AND NOT P.PRO_CODIGOPRINCIPAL IS NULL)"), l);
    const QString base = QStringLiteral(
        "SELECT COUNT(*) AS QTDE FROM CADPRODUTO P INNER JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
        "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S'");
    // A product with neither a rate nor a tax letter has no taxation at all and is exactly what the
    // step is for: compared bare, its null letter would be neither in nor out of the list and the
    // step would call itself not needed while such products wait. So a missing letter counts.
    e.quantidade[eAliquota] = contar(md, base + QStringLiteral(" AND COALESCE(R.PRO_ALIQUOTA, 0) = 0 AND COALESCE(R.PRO_ST, '') "
                                                               "NOT IN ('F', 'N', 'I')") + NaoPrincipal, l);
    // A product counts only when the three rates are all zero or null; a single filled rate is
    // enough to leave it out.
    e.quantidade[eTributos] = contar(md, base + QStringLiteral(" AND COALESCE(R.PRO_ALIQTRIBUTOEST, 0) = 0 AND "
                                                               "COALESCE(R.PRO_ALIQTRIBUTOSFED, 0) = 0 AND COALESCE(R.PRO_ALIQTRIBUTOSMUN, 0) = 0")
                                                + NaoPrincipal, l);
    e.quantidade[eNFC] = contar(md, base + QStringLiteral(
        " AND (P.OCS_CODIGO IS NULL OR P.CSO_CODIGO IS NULL OR P.PIS_CST IS NULL OR P.COF_CST IS NULL OR P.CMI_CODIGO IS NULL "
        "OR P.CMS_CODIGO IS NULL OR R.PRO_CST IS NULL OR R.PRO_CFOP IS NULL OR R.PRO_NCM IS NULL)"), l);
    // The inner query finds the second latest distinct date in CAIXA. With dates 10, 11 and 12 it
    // yields 11, so products imported on the 11th or later count. With a single date it yields
    // null, the comparison matches nothing and the count is 0.
    e.quantidade[eProducao] = contar(md, QStringLiteral(
        "SELECT COUNT(*) AS QTDE FROM CADPRODUTO P WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND P.PRO_DATAIMPORTACAO >= "
        "(SELECT FIRST 1 CAI_DATA FROM CAIXA WHERE CAI_DATA < (SELECT MAX(CAI_DATA) FROM CAIXA) ORDER BY CAI_DATA DESC)"), l);
    // Without a register that has PDV_ENVIARTRP at 'S' the second count is not run and the
    // quantity keeps its initial 0.
    if (contar(md, QStringLiteral("SELECT COUNT(*) AS QTDE FROM CADPDV WHERE PDV_ENVIARTRP = 'S'"), {}) > 0)
        e.quantidade[eTRP] = contar(md, QStringLiteral(
            "SELECT COUNT(*) AS QTDE FROM CADPRODUTO P WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND "
            "P.PRO_DATAIMPORTACAO = (SELECT MAX(PRO_DATAIMPORTACAO) FROM CADPRODUTO)"), l);

    const bool paf5 = MDConfigFiscal(md).gr_VersSistPAF > 5.0;
    // Indexed by Etapa, so the entries must stay in the order of the enum; a new step needs its
    // condition at the same position.
    const bool condicao[QuantidadeEtapas] = {
        MDSettings(md).bCFG_SINCALTPRECO,
        paf5 && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_SINCALIQUOTA")).trimmed().toUpper() != QLatin1String("S"),
        paf5 && MDSettings(md).bCFG_TRIBUTOSCF,
        paf5 && MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons,
        true,
        MDSettings(md).LerConfiguracao(QStringLiteral("CFG_TRPPDV")).trimmed().toUpper() == QLatin1String("S"),
    };
    // Numbers are handed out in enum order without gaps. If only eValor and eNFC qualify, ordem
    // becomes 1, 0, 0, 2, 0, 0 and iEtapas ends at 2.
    for (int i = 0; i < QuantidadeEtapas; ++i)
        if (disponivel[i] && condicao[i] && e.quantidade[i] > 0)
            e.ordem[i] = ++e.iEtapas;
    return e;
}

// A store without the row, or a query that fails, gives false: only an explicit "N" makes new
// products wait.
bool NovosProdutosAguardando(int loja)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    bool aguardando = false;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT CFG_VALOR AS CFG_ASSISTCFGPRODUTONOVO FROM CONFIGGERAL WHERE "
                                    "CFG_HABILITACAO = 'CFG_ASSISTCFGPRODUTONOVO' AND LOJ_CODIGO = :LOJ"),
                     ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        aguardando = ds->FieldByName(QStringLiteral("CFG_ASSISTCFGPRODUTONOVO")).asString().trimmed().toUpper() == QLatin1String("N");
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return aguardando;
}

bool MarcarConfigurados(int loja)
{
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = 'S' WHERE "
                                                       "CFG_HABILITACAO = 'CFG_ASSISTCFGPRODUTONOVO' AND LOJ_CODIGO = :LOJ"),
                                        3, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}})
        == TMDDatabase::rsOk;
}

} // namespace ConfigProdutoGeral
