// What the touch composition screen offers: the categories and components under the store's
// restrictions, the level products of a composed product, and the checks before it opens.
#include "sale/composition/Composicao.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/ParteAtual.h"
#include "sale/model/EscolhaProduto.h"
#include "sale/model/TMDVenda.h"

namespace {

// The order of components by CFG_TOUCH_ORDEMPRODUTO, each followed by the level's description.
QString ordemProdutos(bool touch)
{
    // The value is compared exactly, so an empty or unknown setting falls through to the last
    // return and sorts by description.
    const QString ordem = MDVenda->Configuracao(QStringLiteral("CFG_TOUCH_ORDEMPRODUTO"));
    if (ordem == QLatin1String("C"))
        return QStringLiteral("P.PRO_CODIGO, N.PNI_DESCRICAO");
    // Both variants lean on aliases of the calling query: PG must be joined in its outer FROM when
    // touch is true, R when it is false. Passing true to a query that mentions PG only inside a
    // subquery would break the SQL.
    if (ordem == QLatin1String("P"))
        return touch ? QStringLiteral("PG.PRO_PRIORIDADE, N.PNI_DESCRICAO") : QStringLiteral("R.PRO_PRIORIDADE, N.PNI_DESCRICAO");
    return QStringLiteral("P.PRO_DESCRICAO, N.PNI_DESCRICAO");
}

// The order of categories by CFG_TOUCH_ORDEMGRUPO (the columns come out as GRP_ names).
QString ordemGrupos(bool touch)
{
    const QString ordem = MDVenda->Configuracao(QStringLiteral("CFG_TOUCH_ORDEMGRUPO"));
    // The digits are positions in the SELECT list, 1 being GRP_CODIGO and 2 GRP_DESCRICAO. They
    // hold because kCamposGrupoTouch and kCamposGrupoProduto list those two columns first;
    // reordering either list changes the sort without an error.
    if (ordem == QLatin1String("C"))
        return QStringLiteral("1");
    if (ordem == QLatin1String("P"))
        return touch ? QStringLiteral("G.GRT_MPRIORIDADE") : QStringLiteral("G.GRP_PRIORIDADE");
    return QStringLiteral("2");
}

// Runs the query and copies its rows in the order the database returns them. The SQL must yield
// each column read below under that exact name. A failed query gives the same empty list as a
// query with no rows, so callers cannot tell the two apart.
std::vector<ComponenteDisponivel> lerComponentes(const QString &sql, const SqlParams &params, bool comRestricao)
{
    std::vector<ComponenteDisponivel> r;
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk)
        return r;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ComponenteDisponivel c;
        c.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        c.PNI_NIVEL = int(ds->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger());
        c.PRO_DESCRICAO = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
        c.PNI_DESCRICAO = ds->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString().trimmed();
        c.PNI_VALOR = ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency();
        c.PRO_IMAGEMVENDA = ds->FieldByName(QStringLiteral("PRO_IMAGEMVENDA")).asString().trimmed();
        // The CPC_ columns exist only in the query that joins CONFIGPRODUTOCOMPOSICAO. Without the
        // restriction those fields keep the initial state of the struct, and reading them here
        // would ask for columns that were not selected.
        if (comRestricao) {
            c.CPC_QTDELANCTO = int(ds->FieldByName(QStringLiteral("CPC_QTDELANCTO")).asInteger());
            c.CPC_REPETIR = ds->FieldByName(QStringLiteral("CPC_REPETIR")).asString().trimmed();
        }
        r.push_back(c);
    }
    return r;
}
} // namespace

namespace {
// The touch group's flag that offers it in composition for the sale type (none for a manual sale
// where the flag does not apply).
QString flagComposicao(int tipoVenda)
{
    // Sale types count from 1 and the array from 0: type 3 reads index 2, GRT_COMPVDMESA. The
    // order of the names is therefore part of the rule, and a type outside 1 to 4 gives an empty
    // string instead of an index out of bounds.
    static const char *flags[] = {"GRT_COMPVDBALCAO", "GRT_COMPVDDELIVERY", "GRT_COMPVDMESA", "GRT_COMPVDCARTAO"};
    return tipoVenda >= 1 && tipoVenda <= 4 ? QString::fromLatin1(flags[tipoVenda - 1]) : QString();
}

// "AND G.<flag> = 'S'" for the sale type; a manual sale uses the counter's flag unless told not to.
QString filtroComposicao(int tipoVenda, bool manualSemFlag)
{
    // For type 2 the result is " AND G.GRT_COMPVDDELIVERY = 'S'". For type 0 it is the
    // GRT_COMPVDBALCAO condition when manualSemFlag is false, and an empty string when it is true.
    QString flag = flagComposicao(tipoVenda);
    if (flag.isEmpty() && !manualSemFlag)
        flag = flagComposicao(1);
    // A column name cannot be a bound parameter, so it is put into the text, taken from the fixed
    // array above. The query that receives the fragment must have an open WHERE and CADGRUPOTOUCH
    // under the alias G.
    return flag.isEmpty() ? QString() : QStringLiteral(" AND G.%1 = 'S'").arg(flag);
}

// The text ends inside an open WHERE so that callers can append further AND conditions. The GRT_
// columns are renamed to GRP_ names so that one reading loop serves both kinds of category, and
// COALESCE supplies the colours of a group that has none.
const QString kCamposGrupoTouch = QStringLiteral(
    "SELECT G.GRT_CODIGO AS GRP_CODIGO, G.GRT_MDESCRICAO AS GRP_DESCRICAO, COALESCE(G.GRT_MCORFUNDO, 'clHighlight') AS "
    "GRP_CORFUNDO, COALESCE(G.GRT_MCORFUNDO2, '$00FFC082') AS GRP_CORFUNDO2, COALESCE(G.GRT_MCORFONTEDESCRICAO, 'clWhite') "
    "AS GRP_CORFONTEDESCRICAO, G.GRT_MIMAGEM AS GRP_IMAGEM FROM CADGRUPOTOUCH G WHERE G.LOJ_CODIGO = :LOJ AND G.GRT_ATIVO = 'S'");
// Must keep the same column names and the same order as the touch version, since the reading loop
// goes by name and the ORDER BY by position.
const QString kCamposGrupoProduto = QStringLiteral(
    "SELECT G.GRP_CODIGO, G.GRP_DESCRICAO, COALESCE(G.GRP_CORFUNDO, 'clHighlight') AS GRP_CORFUNDO, "
    "COALESCE(G.GRP_MCORFUNDO2, '$00FFC082') AS GRP_CORFUNDO2, COALESCE(G.GRP_CORFONTEDESCRICAO, 'clWhite') "
    "AS GRP_CORFONTEDESCRICAO, G.GRP_IMAGEM FROM CADGRUPOPRODUTO G WHERE G.LOJ_CODIGO = :LOJ AND G.GRP_ATIVO = 'S'");
// A product that may be a component (P: CADPRODUTO, R: RCADPRODUTO).
const QString kQualifica = QStringLiteral(
    "(EXISTS (SELECT 1 FROM CONFIGPRODUTOCOMPOSICAO C WHERE C.LOJ_CODIGO = P.LOJ_CODIGO AND C.CPC_CODPRODUTO = P.PRO_CODIGO) "
    "OR (:REGRA = 0 AND R.PRO_COMPOSICAO = 'S'))");

// Reads the setting on each call. Methods that use the answer more than once keep it in a local,
// so that the joins, the order and the parameters of one query agree with each other.
bool grupoTouch()
{
    return MDVenda->Configuracao(QStringLiteral("CFG_GRUPOTOUCH")) == QLatin1String("S");
}

// Bound to :REGRA in kQualifica. With 0, also the default, a product qualifies by its
// PRO_COMPOSICAO flag or by being named in CONFIGPRODUTOCOMPOSICAO; with another value only the
// products named there qualify.
int regraRestricao()
{
    return int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_REGRARESTRICAOCOMP"), 0));
}
} // namespace

// Answers whether the store has at least one active product for composition, and tells the user
// itself when it has none, so a caller need not show a second message. The count accepts the
// PRO_COMPOSICAO flag whatever CFG_REGRARESTRICAOCOMP says.
bool Composicao::ExisteProdutoComposicao(int TipoVenda)
{
    DataSetPtr ds;
    const int loja = MDIdentity->iLojaPadrao;
    // With touch groups only the products of the touch groups offered in composition for the
    // sale type count (a manual sale uses the counter's flag).
    const QString grupos = grupoTouch()
                               ? QStringLiteral(" AND EXISTS (SELECT 1 FROM CADPRODUTOGRUPOTOUCH PG JOIN CADGRUPOTOUCH G ON "
                                                "G.LOJ_CODIGO = PG.LOJ_CODIGO AND G.GRT_CODIGO = PG.GRT_CODIGO WHERE "
                                                "PG.LOJ_CODIGO = P.LOJ_CODIGO AND PG.PRO_CODIGO = P.PRO_CODIGO AND G.GRT_ATIVO = 'S'")
                                     + filtroComposicao(TipoVenda, false) + QLatin1Char(')')
                               : QString();
    // COUNT(*) returns one row even when nothing matches, so no empty test is needed. The && keeps
    // the field from being read after a failed query, which then counts as having no product and
    // leads to the same message.
    const bool ok = MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CADPRODUTO P JOIN RCADPRODUTO R ON "
                                                 "R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                                                 "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND (R.PRO_COMPOSICAO = 'S' "
                                                 "OR EXISTS (SELECT 1 FROM CONFIGPRODUTOCOMPOSICAO C WHERE C.LOJ_CODIGO = P.LOJ_CODIGO "
                                                 "AND C.CPC_CODPRODUTO = P.PRO_CODIGO))")
                                              + grupos,
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
                        == TMDDatabase::rsOk
                    && ds->FieldByName(QStringLiteral("QTDE")).asInteger() > 0;
    if (!ok)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há produto cadastrado ou não configurado para composição."));
    return ok;
}

// Unlike the check above it shows no message, and a failed query reads as false. The store is
// taken from iLOJ_CODIGO, while the other queries here bind iLojaPadrao.
bool Composicao::ExisteOperacaoCategorizada()
{
    DataSetPtr ds;
    return MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CADCOMPOSICAOOPERACAO WHERE LOJ_CODIGO = :LOJ AND "
                                        "COP_ATIVO = 'S' AND COP_TRABOPERACAO = 'S' AND COP_CATEGORIZARINGREDIENTE = 'S'"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}})
               == TMDDatabase::rsOk
           && ds->FieldByName(QStringLiteral("QTDE")).asInteger() > 0;
}

CategoriaComposicao Composicao::GrupoProdutoComposto(int produto, int TipoVenda)
{
    CategoriaComposicao r;
    DataSetPtr ds;
    // The tests run left to right: without a product or without touch groups no query is sent, and
    // the data set is examined only after a successful one. Each of these cases returns the
    // category as initially constructed. A product in several groups gets the one with the lowest
    // GRT_CODIGO, because FIRST 1 applies after the ORDER BY.
    if (produto <= 0 || !grupoTouch()
        || MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 G.GRT_CODIGO, G.GRT_MDESCRICAO, G.GRT_MCORFUNDO, G.GRT_MCORFUNDO2, "
                                                "G.GRT_MCORFONTEDESCRICAO FROM CADGRUPOTOUCH G JOIN CADPRODUTOGRUPOTOUCH PG ON "
                                                "PG.LOJ_CODIGO = G.LOJ_CODIGO AND PG.GRT_CODIGO = G.GRT_CODIGO WHERE G.LOJ_CODIGO = :LOJ "
                                                "AND PG.PRO_CODIGO = :PRO AND G.GRT_ATIVO = 'S'")
                                     + filtroComposicao(TipoVenda, false) + QStringLiteral(" ORDER BY G.GRT_CODIGO"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", produto}})
               != TMDDatabase::rsOk
        || ds->IsEmpty())
        return r;
    // The touch group's code travels in GRP_CODIGO, as it does in the rows of Categorias. The
    // colours come without the COALESCE defaults used there, and the image is not filled in.
    r.GRP_CODIGO = int(ds->FieldByName(QStringLiteral("GRT_CODIGO")).asInteger());
    r.GRP_DESCRICAO = ds->FieldByName(QStringLiteral("GRT_MDESCRICAO")).asString().trimmed();
    r.GRP_CORFUNDO = ds->FieldByName(QStringLiteral("GRT_MCORFUNDO")).asString().trimmed();
    r.GRP_CORFUNDO2 = ds->FieldByName(QStringLiteral("GRT_MCORFUNDO2")).asString().trimmed();
    r.GRP_CORFONTEDESCRICAO = ds->FieldByName(QStringLiteral("GRT_MCORFONTEDESCRICAO")).asString().trimmed();
    return r;
}

// Lists the active products whose PRO_CODIGOPRINCIPAL is the given product, leaving out the
// product itself and those switched off for the sale type. A row of CADPRODUTOINATIVOTPV with type
// 0 hides the product for whichever TPV_CODIGO is passed.
std::vector<NivelProduto> Composicao::Niveis(int produto, int TPV_CODIGO, int GRT_CODIGO)
{
    std::vector<NivelProduto> r;
    if (produto <= 0)
        return r;
    // With touch groups only the members of the composed product's touch group, in its order.
    const bool porGrupo = grupoTouch() && GRT_CODIGO > 0;
    // N is the lowest active level: with level 1 inactive and 2 and 3 active, it is level 2. The
    // LEFT JOIN keeps a product that has no active level. The displayed value prefers a positive
    // PPI_VALORMIX, then a positive PNI_VALORCOMBO, then the current price: a promotion price of
    // 20 with no mix value and a combo value of 18 gives PNI_VALOR 20 and VALOR_EXIBICAO 18.
    const QString sql =
        QStringLiteral("SELECT P.PRO_CODIGO, COALESCE(R.PRO_MDESCRICAO, P.PRO_DESCRICAO) AS PRO_DESCRICAO, R.PRO_CODBARRA, "
                       "P.PRO_IMAGEMVENDA, COALESCE(PI.PPI_VALOR, N.PNI_VALOR) AS PNI_VALOR, "
                       "CASE WHEN COALESCE(PI.PPI_VALORMIX, 0) > 0 THEN PI.PPI_VALORMIX "
                       "WHEN COALESCE(N.PNI_VALORCOMBO, 0) > 0 THEN N.PNI_VALORCOMBO "
                       "ELSE COALESCE(PI.PPI_VALOR, N.PNI_VALOR) END AS VALOR_EXIBICAO "
                       "FROM CADPRODUTO P LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                       "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO AND "
                       "N.PNI_NIVEL = (SELECT MIN(M.PNI_NIVEL) FROM CADPRODUTONIVEL M WHERE M.LOJ_CODIGO = P.LOJ_CODIGO AND "
                       "M.PRO_CODIGO = P.PRO_CODIGO AND M.PNI_ATIVO = 'S') ")
        + (porGrupo ? QStringLiteral("JOIN CADPRODUTOGRUPOTOUCH PG ON PG.LOJ_CODIGO = P.LOJ_CODIGO AND PG.PRO_CODIGO = "
                                     "P.PRO_CODIGO AND PG.GRT_CODIGO = :GRT ")
                    : QString())
        + PrecoPromocao::Juncao()
        + QStringLiteral("WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGOPRINCIPAL = :PRO AND P.PRO_CODIGO <> :PRO AND P.PRO_ATIVO = 'S' "
                         "AND NOT EXISTS (SELECT 1 FROM CADPRODUTOINATIVOTPV T WHERE T.LOJ_CODIGO = P.LOJ_CODIGO AND "
                         "T.PRO_CODIGO = P.PRO_CODIGO AND (T.TPV_CODIGO = :TPV OR T.TPV_CODIGO = 0)) ORDER BY ")
        + (porGrupo ? QStringLiteral("PG.PRO_PRIORIDADE, P.PRO_CODIGO") : QStringLiteral("P.PRO_CODIGO"));
    // The promotion join brings its own parameters, so they start the list and the query's own
    // follow. Juncao and Parametros must be used together.
    SqlParams params = PrecoPromocao::Parametros(ModuloAtual());
    params.insert(params.end(), {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", produto}, {"TPV", TPV_CODIGO}});
    // :GRT appears in the SQL only with the group join, so it is bound under the same condition.
    if (porGrupo)
        params.push_back({"GRT", GRT_CODIGO});
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk)
        return r;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        NivelProduto n;
        n.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        n.PRO_DESCRICAO = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
        n.PNI_VALOR = ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency();
        n.VALOR_EXIBICAO = ds->FieldByName(QStringLiteral("VALOR_EXIBICAO")).asCurrency();
        n.PRO_CODBARRA = ds->FieldByName(QStringLiteral("PRO_CODBARRA")).asString().trimmed();
        n.PRO_IMAGEMVENDA = ds->FieldByName(QStringLiteral("PRO_IMAGEMVENDA")).asString().trimmed();
        r.push_back(n);
    }
    return r;
}

// Builds the list by one of three routes: a single fixed category, the categories holding
// components named for a restricted operation, or those holding a product that qualifies in
// general. Having no current operation leads to the last route.
std::vector<CategoriaComposicao> Composicao::Categorias() const
{
    std::vector<CategoriaComposicao> r;
    const OperacaoComposicao *op = OperacaoAtual();
    const bool touch = grupoTouch();
    DataSetPtr ds;
    QString sql;
    SqlParams params{{"LOJ", MDIdentity->iLojaPadrao}};
    if (op && Restrito(op->COP_CODIGO)) {
        // Code 0 matches no real group and needs none: with touch groups, Componentes does not
        // look at GRP_CODIGO for a restricted operation. No query is run on this route.
        if (touch && !op->COP_CATEGORIZARINGREDIENTE) {
            // One category named after the operation.
            r.push_back({0, op->COP_DESCRICAOTELA, QStringLiteral("$00FF9933"), QStringLiteral("$00FFAE5E"),
                         QStringLiteral("clWhite"),
                         op->COP_TIPO == QLatin1String("R") ? QStringLiteral("Retirada.jpg") : QStringLiteral("Adicionar.jpg")});
            return r;
        }
        // %1 takes an extra join and %2 an extra condition, because a touch group reaches its
        // products through a link table and a product group through P.GRP_CODIGO. The subquery
        // refers to G of the outer query, so it must be appended to one of the two group SELECTs.
        const QString nomeados = QStringLiteral(
            " AND EXISTS (SELECT 1 FROM CONFIGPRODUTOCOMPOSICAO C JOIN CADPRODUTO P ON P.LOJ_CODIGO = C.LOJ_CODIGO AND "
            "P.PRO_CODIGO = C.CPC_CODPRODUTO %1 WHERE C.LOJ_CODIGO = G.LOJ_CODIGO AND C.COP_CODIGO = :COP AND P.PRO_ATIVO = 'S' %2)");
        // Passing true means that a manual sale is not filtered by a composition flag here.
        // Without touch groups the category must instead be marked GRP_ATALHO and hold a named
        // product with an active level.
        if (touch)
            sql = kCamposGrupoTouch + filtroComposicao(m_tipoVenda, true)
                  + nomeados.arg(QStringLiteral("JOIN CADPRODUTOGRUPOTOUCH PG ON PG.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                                "PG.PRO_CODIGO = P.PRO_CODIGO AND PG.GRT_CODIGO = G.GRT_CODIGO"),
                                 QString());
        else
            sql = kCamposGrupoProduto + QStringLiteral(" AND G.GRP_ATALHO = 'S'")
                  + nomeados.arg(QStringLiteral("JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = "
                                                "P.PRO_CODIGO AND N.PNI_ATIVO = 'S'"),
                                 QStringLiteral("AND P.GRP_CODIGO = G.GRP_CODIGO"));
        // Each route binds only the parameter its own SQL contains: :COP here, :REGRA in the
        // other.
        params.push_back({"COP", op->COP_CODIGO});
    } else {
        // The categories offered in composition that hold some product that may be a component.
        const QString qualificados = QStringLiteral(
            " AND EXISTS (SELECT 1 FROM CADPRODUTO P JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = "
            "P.PRO_CODIGO %1 WHERE P.LOJ_CODIGO = G.LOJ_CODIGO %2 AND P.PRO_ATIVO = 'S' AND P.PRO_CODIGOPRINCIPAL IS NULL AND ")
            + kQualifica + QLatin1Char(')');
        // Here a manual sale does follow the counter's flag. The arg call runs over text that
        // already includes kQualifica, so a percent sign followed by a digit in that constant
        // would be taken for a placeholder.
        if (touch)
            sql = kCamposGrupoTouch + filtroComposicao(m_tipoVenda, false)
                  + qualificados.arg(QStringLiteral("JOIN CADPRODUTOGRUPOTOUCH PG ON PG.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                                    "PG.PRO_CODIGO = P.PRO_CODIGO AND PG.GRT_CODIGO = G.GRT_CODIGO"),
                                     QString());
        else
            sql = kCamposGrupoProduto + qualificados.arg(QString(), QStringLiteral("AND P.GRP_CODIGO = G.GRP_CODIGO"));
        params.push_back({"REGRA", regraRestricao()});
    }
    sql += QStringLiteral(" ORDER BY ") + ordemGrupos(touch);
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk)
        return r;
    // The values fill the struct by position. Five of the six are strings, so a change in the
    // order of its string fields would still compile and mix up colours, description and image.
    for (ds->First(); !ds->Eof(); ds->Next())
        r.push_back({int(ds->FieldByName(QStringLiteral("GRP_CODIGO")).asInteger()),
                     ds->FieldByName(QStringLiteral("GRP_DESCRICAO")).asString().trimmed(),
                     ds->FieldByName(QStringLiteral("GRP_CORFUNDO")).asString(),
                     ds->FieldByName(QStringLiteral("GRP_CORFUNDO2")).asString(),
                     ds->FieldByName(QStringLiteral("GRP_CORFONTEDESCRICAO")).asString(),
                     ds->FieldByName(QStringLiteral("GRP_IMAGEM")).asString().trimmed()});
    return r;
}

// Follows the same split as Categorias: named components when a restriction applies to the current
// operation, otherwise the qualifying products of the chosen category. With touch groups
// GRP_CODIGO carries a GRT_CODIGO, since the category query renames that column.
std::vector<ComponenteDisponivel> Composicao::Componentes(int GRP_CODIGO) const
{
    const OperacaoComposicao *op = OperacaoAtual();
    if (!op)
        return {};
    const bool touch = grupoTouch();
    // The current price: the promotion of the day when there is one, else the level's price.
    const QString campos = QStringLiteral("SELECT P.PRO_CODIGO, N.PNI_NIVEL, COALESCE(R.PRO_MDESCRICAO, P.PRO_DESCRICAO) "
                                          "AS PRO_DESCRICAO, N.PNI_DESCRICAO, COALESCE(PI.PPI_VALOR, N.PNI_VALOR) AS PNI_VALOR, "
                                          "P.PRO_IMAGEMVENDA");
    // The level is an inner join, so a product yields one row per active level: three active
    // levels give three entries, and none leaves the product out. Niveis differs in taking just
    // the lowest level.
    const QString juncao = QStringLiteral(" FROM CADPRODUTO P JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                          "R.PRO_CODIGO = P.PRO_CODIGO JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO "
                                          "AND N.PRO_CODIGO = P.PRO_CODIGO AND N.PNI_ATIVO = 'S' ")
                           + PrecoPromocao::Juncao();
    // The value is the product code under which the restriction rows are stored, as its use for
    // :RES shows; it can be the composed product or another one. Zero or less means no restriction
    // for this operation.
    const int restricao = restritivo(op->COP_CODIGO);
    if (restricao > 0) {
        // The components that the restriction names for the operation.
        QString sql = campos + QStringLiteral(", C.CPC_QTDELANCTO, C.CPC_REPETIR, C.CPC_PRIORIDADE") + juncao
                      + QStringLiteral(" JOIN CONFIGPRODUTOCOMPOSICAO C ON C.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                       "C.CPC_CODPRODUTO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :LOJ AND C.PRO_CODIGO = :RES "
                                       "AND C.COP_CODIGO = :COP AND P.PRO_ATIVO = 'S' AND P.PRO_CODIGOPRINCIPAL IS NULL");
        SqlParams params = PrecoPromocao::Parametros(ModuloAtual());
        params.insert(params.end(), {{"LOJ", MDIdentity->iLojaPadrao}, {"RES", restricao}, {"COP", op->COP_CODIGO}});
        // False even with touch groups, because in this query PG lives only inside the EXISTS
        // below and cannot be used for sorting.
        QString ordem = ordemProdutos(false);
        // EXISTS instead of a join keeps a component that belongs to several touch groups from
        // appearing once per group.
        if (touch) {
            // In some touch group offered in composition (any touch group for a manual sale).
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM CADPRODUTOGRUPOTOUCH PG JOIN CADGRUPOTOUCH G ON G.LOJ_CODIGO = "
                                  "PG.LOJ_CODIGO AND G.GRT_CODIGO = PG.GRT_CODIGO WHERE PG.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                  "PG.PRO_CODIGO = P.PRO_CODIGO")
                   + filtroComposicao(m_tipoVenda, true) + QLatin1Char(')');
            // Without categorized ingredients Categorias offers a single category, so the
            // components follow the priority set in the restriction instead of the general product
            // order.
            if (!op->COP_CATEGORIZARINGREDIENTE)
                ordem = QStringLiteral("C.CPC_PRIORIDADE, N.PNI_DESCRICAO");
        } else if (restricao == ProdutoComposto()) {
            // The composed product's own rows follow the category.
            sql += QStringLiteral(" AND P.GRP_CODIGO = :GRP");
            // Bound only together with its condition. When the restriction belongs to another
            // product, GRP_CODIGO is ignored and the same components come back for each category.
            params.push_back({"GRP", GRP_CODIGO});
        }
        return lerComponentes(sql + QStringLiteral(" ORDER BY ") + ordem, params, true);
    }
    // Restricted for another operation of the list: nothing is offered under this one.
    for (const OperacaoComposicao &o : m_operacoes)
        if (o.COP_CODIGO != op->COP_CODIGO && Restrito(o.COP_CODIGO))
            return {};
    // Reached only when neither the current operation nor another one in m_operacoes is
    // restricted. Both variants end in an open WHERE, and the touch one joins PG in the outer
    // query, which the order by priority needs.
    QString sql;
    if (touch)
        sql = campos + juncao
              + QStringLiteral(" JOIN CADPRODUTOGRUPOTOUCH PG ON PG.LOJ_CODIGO = P.LOJ_CODIGO AND PG.PRO_CODIGO = P.PRO_CODIGO "
                               "JOIN CADGRUPOTOUCH G ON G.LOJ_CODIGO = PG.LOJ_CODIGO AND G.GRT_CODIGO = PG.GRT_CODIGO "
                               "WHERE P.LOJ_CODIGO = :LOJ AND PG.GRT_CODIGO = :GRP")
              + filtroComposicao(m_tipoVenda, true);
    else
        sql = campos + juncao + QStringLiteral(" WHERE P.LOJ_CODIGO = :LOJ AND P.GRP_CODIGO = :GRP");
    // Products that have a main product are left out, so the level products listed by Niveis do
    // not appear as components themselves.
    sql += QStringLiteral(" AND P.PRO_ATIVO = 'S' AND P.PRO_CODIGOPRINCIPAL IS NULL AND ") + kQualifica
           + QStringLiteral(" ORDER BY ") + ordemProdutos(touch);
    SqlParams params = PrecoPromocao::Parametros(ModuloAtual());
    params.insert(params.end(), {{"LOJ", MDIdentity->iLojaPadrao}, {"GRP", GRP_CODIGO}, {"REGRA", regraRestricao()}});
    // False because this query selects no CPC_ columns.
    return lerComponentes(sql, params, false);
}
