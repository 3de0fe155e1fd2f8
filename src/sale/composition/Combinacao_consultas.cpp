// Look-ups of the combination windows: what can be combined, the groups and their products.
#include "sale/composition/Combinacao.h"

#include "core/db/ClientDataSet.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/EscolhaProduto.h"
#include "sale/model/TMDVenda.h"

namespace Combinacao {

namespace {
// Tells where the products of a group come from: "S" takes the touch groups, any other value the
// catalogue's own groups. ExisteProdutoCombinacao and ProdutosGrupo both ask it, so the check made
// for a sale type and the tiles shown read the same kind of group.
bool grupoTouch()
{
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("N")) == QLatin1String("S");
}

// The touch-group flag that allows combination in the sale type.
QString flagGrupo(int TipoVenda)
{
    // The name returned goes into the SQL text as a column, so it must stay one of these literals.
    // The default serves the counter and every type without a flag of its own, such as the manual
    // sale.
    switch (TipoVenda) {
    case tvDelivery: return QStringLiteral("GRT_COMBVDDELIVERY");
    case tvMesa: return QStringLiteral("GRT_COMBVDMESA");
    case tvCartao: return QStringLiteral("GRT_COMBVDCARTAO");
    default: return QStringLiteral("GRT_COMBVDBALCAO");
    }
}

// The callers read `ds` only after a true result. A failed query gives false and ends like an
// empty one: no product, no tile.
bool consultar(const QString &sql, DataSetPtr &ds, const SqlParams &params)
{
    return MDDatabase->Consultar(sql, ds, 1, params) == TMDDatabase::rsOk;
}
} // namespace

bool ExisteProdutoCombinacao(int TipoVenda)
{
    TMDCore &m = ModuloAtual();
    DataSetPtr ds;
    // A column name cannot be a bound parameter, hence the %1 for the sale type's flag. The
    // catalogue variant has no such flag and gives the same answer for every sale type. In both, a
    // product counts only with an active level and a RCADPRODUTO row marked 'S'; a null mark reads
    // as 'N'.
    const QString sql = grupoTouch()
        ? QStringLiteral("SELECT FIRST 1 P.PRO_CODIGO FROM CADPRODUTOGRUPOTOUCH G "
                         "JOIN CADGRUPOTOUCH T ON T.LOJ_CODIGO = G.LOJ_CODIGO AND T.GRT_CODIGO = G.GRT_CODIGO "
                         "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = G.LOJ_CODIGO AND R.PRO_CODIGO = G.PRO_CODIGO "
                         "JOIN CADPRODUTO P ON P.LOJ_CODIGO = G.LOJ_CODIGO AND P.PRO_CODIGO = G.PRO_CODIGO "
                         "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = G.LOJ_CODIGO AND N.PRO_CODIGO = G.PRO_CODIGO "
                         "WHERE G.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' "
                         "AND COALESCE(R.PRO_COMBINACAO, 'N') = 'S' AND T.%1 = 'S'")
              .arg(flagGrupo(TipoVenda))
        : QStringLiteral("SELECT FIRST 1 P.PRO_CODIGO FROM CADPRODUTO P "
                         "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                         "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                         "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' "
                         "AND COALESCE(R.PRO_COMBINACAO, 'N') = 'S'");
    return consultar(sql, ds, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}}) && !ds->IsEmpty();
}

std::vector<GrupoCombinacao> GruposCombinacao(int TipoVenda)
{
    std::vector<GrupoCombinacao> grupos;
    ClientDataSet cds;
    // When the groups cannot be opened the list is empty, as it is when there are none.
    if (!MDVenda->AbrirGrupos(cds, TipoVenda, false, true, false, 1))
        return grupos;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        GrupoCombinacao g;
        g.GRP_CODIGO = int(cds.FieldByName(QStringLiteral("GRP_CODIGO")).asInteger());
        g.GRP_DESCRICAO = cds.FieldByName(QStringLiteral("GRP_DESCRICAO")).asString().trimmed();
        g.GRP_CORFUNDO = cds.FieldByName(QStringLiteral("GRP_CORFUNDO")).asString();
        g.GRP_CORFUNDO2 = cds.FieldByName(QStringLiteral("GRP_CORFUNDO2")).asString();
        g.GRP_CORFONTEDESCRICAO = cds.FieldByName(QStringLiteral("GRP_CORFONTEDESCRICAO")).asString();
        g.GRP_IMAGEM = cds.FieldByName(QStringLiteral("GRP_IMAGEM")).asString().trimmed();
        grupos.push_back(g);
    }
    return grupos;
}

// Gives one tile per active level: a product with three active levels yields three tiles, each
// with its own PNI_NIVEL and price. GRP_CODIGO is matched with GRT_CODIGO when touch groups are in
// use and with the catalogue's GRP_CODIGO otherwise.
std::vector<ProdutoTile> ProdutosGrupo(int GRP_CODIGO)
{
    std::vector<ProdutoTile> produtos;
    TMDCore &m = ModuloAtual();
    const QString ordem = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_TOUCH_ORDEMPRODUTO"));
    const bool touch = grupoTouch();
    // The promotion join has to stand between the other joins and the WHERE, as the PI columns
    // selected here come from it. With touch groups a filled PRO_MDESCRICAO replaces the
    // description; NULLIF turns a blank one into null so that COALESCE falls back to
    // PRO_DESCRICAO. Products with a PRO_CODIGOPRINCIPAL get no tile.
    QString sql = touch
        ? QStringLiteral("SELECT P.PRO_CODIGO, COALESCE(NULLIF(TRIM(R.PRO_MDESCRICAO), ''), P.PRO_DESCRICAO) AS PRO_DESCRICAO, "
                         "P.PRO_UNIDADE, P.PRO_IMAGEMVENDA, N.PNI_NIVEL, N.PNI_DESCRICAO, COALESCE(PI.PPI_VALOR, N.PNI_VALOR) AS PNI_VALOR "
                         "FROM CADPRODUTOGRUPOTOUCH G "
                         "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = G.LOJ_CODIGO AND R.PRO_CODIGO = G.PRO_CODIGO "
                         "JOIN CADPRODUTO P ON P.LOJ_CODIGO = G.LOJ_CODIGO AND P.PRO_CODIGO = G.PRO_CODIGO "
                         "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = G.LOJ_CODIGO AND N.PRO_CODIGO = G.PRO_CODIGO ")
              + PrecoPromocao::Juncao() + QStringLiteral("WHERE G.LOJ_CODIGO = :LOJ AND G.GRT_CODIGO = :GRP AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' "
                         "AND COALESCE(R.PRO_COMBINACAO, 'N') = 'S' AND P.PRO_CODIGOPRINCIPAL IS NULL")
        : QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, P.PRO_IMAGEMVENDA, N.PNI_NIVEL, N.PNI_DESCRICAO, "
                         "COALESCE(PI.PPI_VALOR, N.PNI_VALOR) AS PNI_VALOR FROM CADPRODUTO P "
                         "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                         "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO ")
              + PrecoPromocao::Juncao() + QStringLiteral("WHERE P.LOJ_CODIGO = :LOJ AND P.GRP_CODIGO = :GRP AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' "
                         "AND COALESCE(R.PRO_COMBINACAO, 'N') = 'S' AND P.PRO_CODIGOPRINCIPAL IS NULL");
    // "C" sorts by code, "P" by priority, any other value by description. The priority is the one
    // of the product inside the group with touch groups, and the product's own in the catalogue.
    if (ordem == QLatin1String("C"))
        sql += QStringLiteral(" ORDER BY P.PRO_CODIGO, N.PNI_DESCRICAO");
    else if (ordem == QLatin1String("P"))
        sql += touch ? QStringLiteral(" ORDER BY G.PRO_PRIORIDADE, P.PRO_DESCRICAO, N.PNI_DESCRICAO")
                     : QStringLiteral(" ORDER BY R.PRO_PRIORIDADE, P.PRO_DESCRICAO, N.PNI_DESCRICAO");
    else
        sql += QStringLiteral(" ORDER BY P.PRO_DESCRICAO, N.PNI_DESCRICAO");
    DataSetPtr ds;
    // The tile shows the price of the day: the promotion's when there is one, else the level's.
    SqlParams params = PrecoPromocao::Parametros(m);
    // Appended, not assigned: the promotion join has parameters of its own that must stay in the
    // list.
    params.insert(params.end(), {{QStringLiteral("LOJ"), MDIdentity(m).iLOJ_CODIGO}, {QStringLiteral("GRP"), GRP_CODIGO}});
    if (!consultar(sql, ds, params))
        return produtos;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ProdutoTile p;
        p.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        p.PRO_DESCRICAO = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
        p.PRO_UNIDADE = ds->FieldByName(QStringLiteral("PRO_UNIDADE")).asString();
        p.PNI_NIVEL = int(ds->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger());
        p.PNI_DESCRICAO = ds->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString();
        p.PNI_VALOR = ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency();
        p.PRO_IMAGEMVENDA = ds->FieldByName(QStringLiteral("PRO_IMAGEMVENDA")).asString().trimmed();
        produtos.push_back(p);
    }
    return produtos;
}

// The same text is tried as a product code and as a bar code. The LEFT JOIN lets in products
// without a RCADPRODUTO row, but their PRO_COMBINACAO then reads as 'N' and they are refused all
// the same.
bool ProdutoHabilitado(const QString &codigo)
{
    TMDCore &m = ModuloAtual();
    const QString texto = codigo.trimmed();
    bool numero = false;
    const qlonglong valor = texto.toLongLong(&numero);
    DataSetPtr ds;
    const QString sql = QStringLiteral(
        "SELECT FIRST 1 P.PRO_CODIGO FROM CADPRODUTO P "
        "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
        "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
        "WHERE P.LOJ_CODIGO = :LOJ AND (P.PRO_CODIGO = :COD OR R.PRO_CODBARRA = :BARRA) AND P.PRO_ATIVO = 'S' "
        "AND N.PNI_ATIVO = 'S' AND COALESCE(R.PRO_COMBINACAO, 'N') = 'S'");
    // Only a number that fits an int can be a product code. "12" is searched as code 12 and as bar
    // code "12"; "7891234567890" exceeds 2147483647, so the code becomes -1 and only the bar code
    // can match. Without the limit the cast to int could turn a long bar code into another
    // product's code.
    const qlonglong codigoProduto = numero && valor > 0 && valor <= 2147483647 ? valor : -1;
    return consultar(sql, ds, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"COD", int(codigoProduto)}, {"BARRA", texto}}) && !ds->IsEmpty();
}

} // namespace Combinacao
