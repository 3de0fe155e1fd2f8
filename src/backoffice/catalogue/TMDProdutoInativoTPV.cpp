/*
 * Keeps the list of sale types a product is withdrawn from and carries a change of it to the
 * database, the online platform, the call centre and the audit log. Code 0 in a list means every
 * sale type, so the rules, the online state and the delivery test treat it apart. Gravar compares
 * two moments: the online state handed in must be taken with Estado from the list as loaded,
 * before it is edited, and the former delivery state is read from the table before the rows are
 * replaced. Reads use the auxiliary component, while the replacement runs in a transaction of the
 * main one.
 */
#include "backoffice/catalogue/TMDProdutoInativoTPV.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"

namespace TMDProdutoInativoTPV {

namespace {

// The audit module of the products unavailable per sale type.
constexpr int ModuloIndisponivel = 28;
// Values of TPV_CODIGOFC. The two online modes are also the values kept in EstadoOnline, and the
// delivery mode is repeated as a literal 2 in the SQL of RetiradoDelivery, so both places must
// change together.
constexpr int ModoDelivery = 2, ModoOnlineDelivery = 8, ModoOnlineRetirada = 9;

TMDCore &md()
{
    return ModuloAtual();
}

bool temTodos(const Lista &l)
{
    for (const TipoVendaProd &t : l)
        if (t.TPV_CODIGO == 0)
            return true;
    return false;
}

} // namespace

// Rows of other modes leave the state alone, and nothing resets an element once set, so the order
// of the list does not matter. Modes 2 and 9 give {9, 0}; a single row of code 0 gives {9, 8},
// whatever its own mode.
EstadoOnline Estado(const Lista &lista)
{
    EstadoOnline e{0, 0};
    for (const TipoVendaProd &t : lista) {
        if (t.TPV_CODIGO == 0) {
            e = {ModoOnlineRetirada, ModoOnlineDelivery};
        } else if (t.TPV_CODIGOFC == ModoOnlineRetirada) {
            e[0] = ModoOnlineRetirada;
        } else if (t.TPV_CODIGOFC == ModoOnlineDelivery) {
            e[1] = ModoOnlineDelivery;
        }
    }
    return e;
}

Lista Carregar(int loja, int produto)
{
    Lista l;
    DataSetPtr ds;
    // The left join keeps the code-0 row even when CADTIPOVENDA has no such type, and the CASE
    // then supplies its name. A failed query returns the same empty list as a product without
    // rows.
    if (MDDatabase(md()).Consultar(QStringLiteral("SELECT I.TPV_CODIGO, T.TPV_CODIGOFC, (CASE I.TPV_CODIGO WHEN 0 THEN 'TODOS' ELSE "
                                      "T.TPV_NOME END) AS TPV_NOME FROM CADPRODUTOINATIVOTPV I LEFT JOIN CADTIPOVENDA T ON "
                                      "(T.LOJ_CODIGO = I.LOJ_CODIGO) AND (T.TPV_CODIGO = I.TPV_CODIGO) WHERE I.LOJ_CODIGO = :LOJ "
                                      "AND I.PRO_CODIGO = :PRO ORDER BY I.TPV_CODIGO"),
                       ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", produto}})
        != TMDDatabase::rsOk)
        return l;
    for (ds->First(); !ds->Eof(); ds->Next())
        l.push_back({int(ds->FieldByName(QStringLiteral("TPV_CODIGO")).asInteger()),
                     ds->FieldByName(QStringLiteral("TPV_NOME")).asString().trimmed(),
                     int(ds->FieldByName(QStringLiteral("TPV_CODIGOFC")).asInteger())});
    return l;
}

// A failed query and an unknown code both give 0, which Estado counts as neither online mode.
int ModoTipoVenda(int codigo)
{
    DataSetPtr ds;
    if (MDDatabase(md()).Consultar(QStringLiteral("SELECT FIRST 1 TPV_CODIGOFC FROM CADTIPOVENDA WHERE TPV_CODIGO = :COD"), ds,
                       TMDDatabase::ibtAuxiliar, {{"COD", codigo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return 0;
    return int(ds->FieldByName(QStringLiteral("TPV_CODIGOFC")).asInteger());
}

QString RecusaInclusao(const Lista &lista, int codigo)
{
    if (codigo < 0)
        return QStringLiteral("Escolha um Tipo de Venda.");
    if (codigo == 0 && !lista.empty())
        return QStringLiteral("Exclua os tipos de venda já inseridos para poder utilizar o tipo de venda \"Todos\".");
    if (codigo != 0 && temTodos(lista))
        return QStringLiteral("Exclua o tipo de venda \"Todos\" para poder lançar os outros tipos de venda.");
    for (const TipoVendaProd &t : lista)
        if (t.TPV_CODIGO == codigo)
            return QStringLiteral("Já foi inserido esse tipo de venda.");
    return QString();
}

// Only elements that differ produce a line. For product 15, going from {9, 0} to {0, 8} gives
// "0|15|1" and then "1|15|2"; equal states give an empty list.
QStringList LinhasOnline(int produto, const EstadoOnline &inicial, const EstadoOnline &final)
{
    QStringList linhas;
    for (int i = 0; i < 2; ++i) {
        if (inicial[i] == final[i])
            continue;
        const QString tipo = i == 0 ? QStringLiteral("1") : QStringLiteral("2");
        linhas << QStringLiteral("%1|%2|%3").arg(final[i] != 0 ? QStringLiteral("1") : QStringLiteral("0")).arg(produto).arg(tipo);
    }
    return linhas;
}

// Looks at the stored rows, not at a list in memory, so its answer changes once Gravar has
// replaced them. A failed query counts as not withdrawn.
bool RetiradoDelivery(int loja, int produto)
{
    DataSetPtr ds;
    return MDDatabase(md()).Consultar(QStringLiteral("SELECT FIRST 1 T.TPV_CODIGO FROM CADPRODUTOINATIVOTPV T WHERE T.LOJ_CODIGO = :LOJ AND "
                                         "(T.TPV_CODIGO IN (SELECT TPV_CODIGO FROM CADTIPOVENDA WHERE LOJ_CODIGO = T.LOJ_CODIGO "
                                         "AND TPV_CODIGOFC = 2) OR T.TPV_CODIGO = 0) AND T.PRO_CODIGO = :PRO"),
                          ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", produto}})
               == TMDDatabase::rsOk
           && !ds->IsEmpty();
}

// The counterpart of RetiradoDelivery for a list in memory. It runs one query per sale type and
// stops at the first delivery one; a failed query counts as no match.
bool ListaRetiraDelivery(int loja, const Lista &lista)
{
    if (temTodos(lista))
        return true;
    for (const TipoVendaProd &t : lista) {
        DataSetPtr ds;
        if (MDDatabase(md()).Consultar(QStringLiteral("SELECT COUNT(1) AS CONTADOR FROM CADTIPOVENDA WHERE LOJ_CODIGO = :LOJ AND "
                                          "TPV_CODIGOFC = :MODO AND TPV_CODIGO = :COD"),
                           ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"MODO", ModoDelivery}, {"COD", t.TPV_CODIGO}})
                == TMDDatabase::rsOk
            && ds->FieldByName(QStringLiteral("CONTADOR")).asInteger() > 0)
            return true;
    }
    return false;
}

Gravacao Gravar(int loja, int produto, const QString &descricao, const Lista &lista, const EstadoOnline &inicial)
{
    Gravacao g;
    TMDCore &m = md();
    // Must be read before the DELETE below, which removes the rows it depends on.
    const bool antesDelivery = RetiradoDelivery(loja, produto);
    // The list replaces the product's rows as a whole: a failure leaves the rows as they were.
    MDDatabase(m).IniciarTransacao(TMDDatabase::ibtPrincipal);
    bool ok = MDDatabase(m).ExecutarSQL(QStringLiteral("DELETE FROM CADPRODUTOINATIVOTPV WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"), 0,
                            TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"PRO", produto}})
              == TMDDatabase::rsOk;
    // An empty list inserts nothing, so the DELETE alone makes the product available again in
    // every sale type.
    for (const TipoVendaProd &t : lista) {
        if (!ok)
            break;
        ok = MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO CADPRODUTOINATIVOTPV (LOJ_CODIGO, TPV_CODIGO, PRO_CODIGO) VALUES (:LOJ, "
                                          ":TPV, :PRO)"),
                           0, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"TPV", t.TPV_CODIGO}, {"PRO", produto}})
             == TMDDatabase::rsOk;
    }
    // The caller gets the defaults: not stored, no lines and -1 for the call centre. The data
    // version is raised on this path too.
    if (!ok) {
        MDDatabase(m).CancelarTransacao(TMDDatabase::ibtPrincipal);
        CatalogoVenda::AtualizarVersaoDados();
        return g;
    }
    MDDatabase(m).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    g.gravado = true;

    // Runs after the commit, so the platform is told only about rows already confirmed. The result
    // of the request is dropped: gravado speaks of the database alone.
    g.linhasOnline = LinhasOnline(produto, inicial, Estado(lista));
    if (!g.linhasOnline.isEmpty())
        (void)CatalogoVenda::EnviRequProdIndi(g.linhasOnline);

    if (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_CALLTIPOLAYOUT")).trimmed() == QLatin1String("2")
        && MDSettings(m).LerConfiguracao(QStringLiteral("CFG_CALLCENTER")).trimmed().toUpper() == QLatin1String("S")) {
        // Only a change of the delivery state writes the file. A list that gains its first mode-2
        // type gives 1, one that loses its last gives 0, and swapping one mode-2 type for another
        // leaves -1.
        const bool agoraDelivery = ListaRetiraDelivery(loja, lista);
        if (!antesDelivery && agoraDelivery)
            g.acaoCallCenter = 1;
        else if (antesDelivery && !agoraDelivery)
            g.acaoCallCenter = 0;
        if (g.acaoCallCenter >= 0)
            (void)CatalogoVenda::GerarArqCallCenterControleProduto(g.acaoCallCenter, produto);
    }
    // The test also protects back(), which is undefined on an empty vector; clearing the list
    // therefore writes no audit row. Description and name go in through one arg call, so a "%3"
    // inside the description stays plain text.
    if (!lista.empty())
        MDLogs(m).GravarLogBD(loja, ModuloIndisponivel, 1,
                      QStringLiteral("%1 - %2 - %3").arg(produto).arg(descricao, lista.back().TPV_NOME));
    CatalogoVenda::AtualizarVersaoDados();
    return g;
}

} // namespace TMDProdutoInativoTPV
