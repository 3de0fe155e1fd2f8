/*
 * Reads and writes the products placed in touch-screen groups, together with the captions and
 * priority held in the store's product row. Two tables carry a PRO_PRIORIDADE: Gravar and
 * CopiarPrioridades write the one in CADPRODUTOGRUPOTOUCH, GravarProdutoTouch the one in
 * RCADPRODUTO. Produtos serves the editing of a single touch group, while Grupos and ProdutosTouch
 * feed a list that spans groups of either kind, chosen by tipo. Gravar and Excluir raise the data
 * version themselves; the other writers here do not.
 */
#include "backoffice/catalogue/TMDProdutoGrupoTouch.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/VendaInterno.h"

namespace TMDProdutoGrupoTouch {

namespace {

TMDCore &md()
{
    return ModuloAtual();
}

using VendaInterno::textoOuNulo;

// Turns typed text into a number for the database, reading at most four characters after trimming:
// " 7 " gives 7 and "12345" gives 1234. Empty text, or text such as "12a" that is not a whole
// number, gives an empty SqlValue instead of 0, so an unset priority stays distinct from priority
// zero.
SqlValue numeroOuNulo(const QString &t)
{
    bool ok = false;
    const int v = t.trimmed().left(4).toInt(&ok);
    return ok ? SqlValue(v) : SqlValue();
}

QString sn(bool v)
{
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

bool BuscarGrupo(int loja, int grupo, QString &mDescricao, QString &pDescricao)
{
    DataSetPtr ds;
    // No such group and a failed query both return false, with the two output texts left
    // unchanged.
    if (MDDatabase(md()).Consultar(QStringLiteral("SELECT LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_PDESCRICAO FROM CADGRUPOTOUCH WHERE "
                                      "LOJ_CODIGO = :LOJ AND GRT_CODIGO = :GRT"),
                       ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"GRT", grupo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    mDescricao = ds->FieldByName(QStringLiteral("GRT_MDESCRICAO")).asString().trimmed();
    pDescricao = ds->FieldByName(QStringLiteral("GRT_PDESCRICAO")).asString().trimmed();
    return true;
}

std::vector<ProdutoGrupo> Produtos(int loja, int grupo, bool porDescricao)
{
    std::vector<ProdutoGrupo> l;
    DataSetPtr ds;
    // The sort column is put into the text because a column name cannot be bound as a parameter;
    // it is one of two fixed names, while the store and group are bound. The inner joins leave out
    // an entry whose product lacks its row in RCADPRODUTO or CADPRODUTO.
    const QString sql = QStringLiteral(
        "SELECT G.PRO_CODIGO, P.PRO_DESCRICAO, G.PRO_PRIORIDADE, G.PGT_REPETIR, R.PRO_MDESCRICAO, R.PRO_PDESCRICAO, "
        "R.PRO_AADESCRICAO, G.PGT_EXIBIRTELAVENDA FROM CADPRODUTOGRUPOTOUCH G INNER JOIN RCADPRODUTO R ON (R.LOJ_CODIGO = "
        "G.LOJ_CODIGO AND R.PRO_CODIGO = G.PRO_CODIGO) INNER JOIN CADPRODUTO P ON (P.LOJ_CODIGO = G.LOJ_CODIGO AND "
        "P.PRO_CODIGO = G.PRO_CODIGO) WHERE G.LOJ_CODIGO = :LOJ AND G.GRT_CODIGO = :GRT ORDER BY %1")
                            .arg(porDescricao ? QStringLiteral("P.PRO_DESCRICAO") : QStringLiteral("P.PRO_CODIGO"));
    if (MDDatabase(md()).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"GRT", grupo}}) != TMDDatabase::rsOk)
        return l;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&ds](const char *c) { return ds->FieldByName(QLatin1String(c)).asString().trimmed(); };
        // The values fill ProdutoGrupo by position, so their order must follow its fields:
        // priority, the two flags, then the captions. Apart from the code they are all QString, so
        // a swapped pair would still compile. ProdutoTouch below has a different order.
        l.push_back({int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()), f("PRO_DESCRICAO"), f("PRO_PRIORIDADE"),
                     f("PGT_REPETIR"), f("PGT_EXIBIRTELAVENDA"), f("PRO_MDESCRICAO"), f("PRO_PDESCRICAO"), f("PRO_AADESCRICAO")});
    }
    return l;
}

bool BuscarProduto(int loja, int produto, QString &descricao, QString &prioridade)
{
    DataSetPtr ds;
    // The LEFT JOIN keeps a product that stands in no touch group. One that stands in several
    // comes back once per group; only the first row is read, and the query sets no order, so which
    // group supplies the priority is not fixed.
    if (MDDatabase(md()).Consultar(QStringLiteral("SELECT P.PRO_CODIGO, G.PRO_PRIORIDADE, P.PRO_DESCRICAO FROM CADPRODUTO P LEFT JOIN "
                                      "CADPRODUTOGRUPOTOUCH G ON (G.LOJ_CODIGO = P.LOJ_CODIGO AND G.PRO_CODIGO = P.PRO_CODIGO) "
                                      "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO"),
                       ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", produto}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    descricao = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
    prioridade = ds->FieldByName(QStringLiteral("PRO_PRIORIDADE")).asString().trimmed();
    return true;
}

bool Gravar(const Entrada &e, bool inserir)
{
    TMDCore &m = md();
    // One parameter list serves both statements, which is possible because they use the same six
    // names, though in a different order.
    const SqlParams p{{"LOJ", e.LOJ_CODIGO},
                      {"GRT", e.GRT_CODIGO},
                      {"PRO", e.PRO_CODIGO},
                      {"PRIORIDADE", numeroOuNulo(e.PRO_PRIORIDADE)},
                      {"REPETIR", sn(e.PGT_REPETIR)},
                      {"EXIBIR", sn(e.PGT_EXIBIRTELAVENDA)}};
    const QString sql =
        inserir ? QStringLiteral("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, PGT_REPETIR, "
                                 "PGT_EXIBIRTELAVENDA) VALUES (:LOJ, :GRT, :PRO, :PRIORIDADE, :REPETIR, :EXIBIR)")
                : QStringLiteral("UPDATE CADPRODUTOGRUPOTOUCH SET PRO_PRIORIDADE = :PRIORIDADE, PGT_REPETIR = :REPETIR, "
                                 "PGT_EXIBIRTELAVENDA = :EXIBIR WHERE LOJ_CODIGO = :LOJ AND GRT_CODIGO = :GRT AND PRO_CODIGO = :PRO");
    const bool ok = MDDatabase(m).ExecutarSQL(sql, 3, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk;
    // The captions belong to the product's row in the store, not to the group entry, so changing
    // them here changes them for every touch group that shows the product. This update waits for
    // the entry to succeed, and its own result does not alter the return value, which speaks for
    // the entry alone.
    if (ok)
        (void)MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE RCADPRODUTO SET PRO_PDESCRICAO = :PD, PRO_MDESCRICAO = :MD, PRO_AADESCRICAO = :AD "
                                           "WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                            3, TMDDatabase::ibtPrincipal,
                            {{"LOJ", e.LOJ_CODIGO},
                             {"PRO", e.PRO_CODIGO},
                             {"PD", textoOuNulo(e.PRO_PDESCRICAO)},
                             {"MD", textoOuNulo(e.PRO_MDESCRICAO)},
                             {"AD", textoOuNulo(e.PRO_AADESCRICAO)}});
    CatalogoVenda::AtualizarVersaoDados();
    return ok;
}

bool Excluir(int loja, int grupo, int produto)
{
    // Removes the product from this one group; its entries in other groups and its captions in
    // RCADPRODUTO stay.
    const bool ok = MDDatabase(md()).ExecutarSQL(QStringLiteral("DELETE FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = :LOJ AND GRT_CODIGO = :GRT "
                                                    "AND PRO_CODIGO = :PRO"),
                                     3, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"GRT", grupo}, {"PRO", produto}})
                    == TMDDatabase::rsOk;
    CatalogoVenda::AtualizarVersaoDados();
    return ok;
}

void CopiarPrioridades(int loja, const std::vector<std::pair<int, QString>> &prioridades)
{
    // Each product is updated by its own statement, and a refused one does not stop the rest. The
    // WHERE clause names no group, which is how one value reaches all the product's entries. Text
    // that numeroOuNulo cannot read clears the priority, and if a product is listed twice the
    // later value stays.
    for (const auto &[produto, prioridade] : prioridades)
        (void)MDDatabase(md()).ExecutarSQL(QStringLiteral("UPDATE CADPRODUTOGRUPOTOUCH G SET G.PRO_PRIORIDADE = :PRIORIDADE WHERE "
                                              "G.LOJ_CODIGO = :LOJ AND G.PRO_CODIGO = :PRO"),
                               3, TMDDatabase::ibtAuxiliar,
                               {{"LOJ", loja}, {"PRO", produto}, {"PRIORIDADE", numeroOuNulo(prioridade)}});
}

std::vector<Grupo> Grupos(int tipo, int loja)
{
    std::vector<Grupo> l;
    DataSetPtr ds;
    // Both queries name their columns CODIGO and DESCRICAO, so one loop reads either. Callers
    // should pass 0 or 1: any other tipo lists touch groups here but is treated as product groups
    // by ProdutosTouch.
    const QString sql = tipo == 0
        ? QStringLiteral("SELECT GRP_CODIGO AS CODIGO, GRP_DESCRICAO AS DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :LOJ "
                         "ORDER BY GRP_CODIGO")
        : QStringLiteral("SELECT GRT_CODIGO AS CODIGO, GRT_MDESCRICAO AS DESCRICAO FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = :LOJ "
                         "ORDER BY GRT_CODIGO");
    if (MDDatabase(md()).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}}) != TMDDatabase::rsOk)
        return l;
    for (ds->First(); !ds->Eof(); ds->Next())
        l.push_back({int(ds->FieldByName(QStringLiteral("CODIGO")).asInteger()),
                     ds->FieldByName(QStringLiteral("DESCRICAO")).asString().trimmed()});
    return l;
}

std::vector<ProdutoTouch> ProdutosTouch(int tipo, int loja, int grupo, bool porDescricao)
{
    std::vector<ProdutoTouch> l;
    // DISTINCT matters when grupo is 0 and a product stands in several touch groups. If product 5
    // has the flags S/S in two groups and N/S in a third, the first two merge and it is listed
    // twice. The priority comes from R, so differing priorities in the group entries do not add
    // rows.
    QString sql = QStringLiteral("SELECT DISTINCT R.LOJ_CODIGO, R.PRO_CODIGO, P.PRO_DESCRICAO, R.PRO_MDESCRICAO, R.PRO_PDESCRICAO, "
                                 "R.PRO_PRIORIDADE, R.PRO_AADESCRICAO, ");
    // Both branches must yield the same column names, since the reading loop asks for the two
    // flags in either case; product groups have none, so empty text stands in. The alias G means
    // CADPRODUTOGRUPOTOUCH in the first branch and CADGRUPOPRODUTO in the second.
    if (tipo == 1)
        sql += QStringLiteral("G.PGT_REPETIR, G.PGT_EXIBIRTELAVENDA FROM RCADPRODUTO R INNER JOIN CADPRODUTOGRUPOTOUCH G ON "
                              "(G.LOJ_CODIGO = R.LOJ_CODIGO AND G.PRO_CODIGO = R.PRO_CODIGO) INNER JOIN CADPRODUTO P ON "
                              "(P.LOJ_CODIGO = R.LOJ_CODIGO AND P.PRO_CODIGO = R.PRO_CODIGO) WHERE G.LOJ_CODIGO = :LOJ");
    else
        sql += QStringLiteral("CAST('' AS VARCHAR(1)) PGT_REPETIR, CAST('' AS VARCHAR(1)) PGT_EXIBIRTELAVENDA FROM RCADPRODUTO R "
                              "INNER JOIN CADPRODUTO P ON (P.LOJ_CODIGO = R.LOJ_CODIGO AND P.PRO_CODIGO = R.PRO_CODIGO) INNER "
                              "JOIN CADGRUPOPRODUTO G ON (R.LOJ_CODIGO = G.LOJ_CODIGO AND P.GRP_CODIGO = G.GRP_CODIGO) WHERE "
                              "G.LOJ_CODIGO = :LOJ");
    SqlParams p{{"LOJ", loja}};
    if (grupo > 0) {
        // The alias G refers to a different table in each branch above, so the group column has to
        // follow tipo as well.
        sql += tipo == 1 ? QStringLiteral(" AND G.GRT_CODIGO = :GRP") : QStringLiteral(" AND G.GRP_CODIGO = :GRP");
        p.emplace_back(QStringLiteral("GRP"), grupo);
    }
    // Either sort column is also in the SELECT DISTINCT list, and a new one would have to be added
    // there too.
    sql += porDescricao ? QStringLiteral(" ORDER BY P.PRO_DESCRICAO") : QStringLiteral(" ORDER BY R.PRO_CODIGO");
    DataSetPtr ds;
    if (MDDatabase(md()).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return l;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&ds](const char *c) { return ds->FieldByName(QLatin1String(c)).asString().trimmed(); };
        // Filled by position in the field order of ProdutoTouch: captions, priority, then the
        // flags.
        l.push_back({int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()), f("PRO_DESCRICAO"), f("PRO_MDESCRICAO"),
                     f("PRO_PDESCRICAO"), f("PRO_AADESCRICAO"), f("PRO_PRIORIDADE"), f("PGT_REPETIR"), f("PGT_EXIBIRTELAVENDA")});
    }
    return l;
}

bool GravarProdutoTouch(int loja, const ProdutoTouch &p)
{
    // Of the fields in p, the description and the two flags are not written here; GravarFlags
    // stores the flags. The priority goes to the product's own row and leaves the group entries
    // alone, which CopiarPrioridades can bring into line.
    return MDDatabase(md()).ExecutarSQL(QStringLiteral("UPDATE RCADPRODUTO SET PRO_MDESCRICAO = :MD, PRO_PDESCRICAO = :PD, PRO_AADESCRICAO = :AD, "
                                           "PRO_PRIORIDADE = :PRIORIDADE WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                            0, TMDDatabase::ibtPrincipal,
                            {{"LOJ", loja},
                             {"PRO", p.PRO_CODIGO},
                             {"MD", textoOuNulo(p.PRO_MDESCRICAO)},
                             {"PD", textoOuNulo(p.PRO_PDESCRICAO)},
                             {"AD", textoOuNulo(p.PRO_AADESCRICAO)},
                             {"PRIORIDADE", numeroOuNulo(p.PRO_PRIORIDADE)}})
        == TMDDatabase::rsOk;
}

bool GravarFlags(int loja, int produto, const QString &repetir, const QString &exibir)
{
    // Accepts exactly "S" or "N"; a lower-case "s" or empty text, such as ProdutosTouch gives for
    // product groups, counts as no value.
    const auto valido = [](const QString &v) { return v == QLatin1String("S") || v == QLatin1String("N"); };
    // With no usable flag there is nothing to write, and that counts as success without touching
    // the database.
    if (!valido(repetir) && !valido(exibir))
        return true;
    // An unusable flag is sent as an empty value, and COALESCE then keeps the column as it is:
    // repetir "N" with exibir "" changes PGT_REPETIR alone. The CAST gives the parameter a
    // definite type inside COALESCE.
    return MDDatabase(md()).ExecutarSQL(QStringLiteral("UPDATE CADPRODUTOGRUPOTOUCH SET PGT_REPETIR = COALESCE(CAST(:REPETIR AS VARCHAR(1)), PGT_REPETIR), "
                                           "PGT_EXIBIRTELAVENDA = COALESCE(CAST(:EXIBIR AS VARCHAR(1)), PGT_EXIBIRTELAVENDA) WHERE LOJ_CODIGO = :LOJ AND "
                                           "PRO_CODIGO = :PRO"),
                            3, TMDDatabase::ibtPrincipal,
                            {{"LOJ", loja},
                             {"PRO", produto},
                             {"REPETIR", valido(repetir) ? SqlValue(repetir) : SqlValue()},
                             {"EXIBIR", valido(exibir) ? SqlValue(exibir) : SqlValue()}})
        == TMDDatabase::rsOk;
}

} // namespace TMDProdutoGrupoTouch
