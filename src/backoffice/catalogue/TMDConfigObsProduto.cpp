/*
 * Maintains the links between products and observations in CONFIGOBSPRODUTO, one at a time or by
 * copying a whole set from one product to others. Look-ups return false or an empty list both when
 * nothing is found and when the query fails. Changes go through ibtPrincipal; Incluir and Excluir
 * also write an audit row. The two copy functions first check that the origin has something to
 * copy, then delete and insert inside one transaction. A successful change raises the catalogue's
 * data version, except when Excluir is told not to.
 */
#include "backoffice/catalogue/TMDConfigObsProduto.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"

namespace TMDConfigObsProduto {

namespace {

// The audit module of the observations per product.
constexpr int ModuloObsProduto = 7;

TMDCore &md()
{
    return ModuloAtual();
}

// The trimmed text of column `campo` in the first row of a look-up; false when it finds none.
bool lerDescricao(const QString &sql, const SqlParams &p, const QString &campo, QString &descricao)
{
    // The output text is assigned only after a row has been found, so on false the caller still
    // has its previous value.
    DataSetPtr ds;
    if (MDDatabase(md()).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk || ds->IsEmpty())
        return false;
    descricao = ds->FieldByName(campo).asString().trimmed();
    return true;
}

// Product 12 with observation 3 gives "PROD: 12 - OBS: 3 - " followed by the description. The
// description is filled in last, so a "%1" inside it is not taken for a placeholder.
QString textoAuditoria(int produto, int obs, const QString &descricao)
{
    return QStringLiteral("PROD: %1 - OBS: %2 - %3").arg(produto).arg(obs).arg(descricao);
}

// Copies rows inside the database: store and observation come from the origin's rows, and :DESTINO
// takes the place of the product code. An origin 10 with observations 1 and 4 and a destination 20
// yields (20, 1) and (20, 4). It does not clear the destination, so the callers run their DELETE
// first.
const QString InserirDoOrigem = QStringLiteral(
    "INSERT INTO CONFIGOBSPRODUTO (LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO) SELECT LOJ_CODIGO, :DESTINO, OBS_CODIGO FROM "
    "CONFIGOBSPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :ORIGEM");

// Counts a link only when both its product and its observation still exist in the store. It reads
// through ibtPrincipal, unlike the other look-ups here, and a failed query also gives false, which
// the copy functions report as SemObservacoes.
bool origemTemObservacoes(int loja, int origem)
{
    DataSetPtr ds;
    return MDDatabase(md()).Consultar(QStringLiteral("SELECT FIRST 1 C.OBS_CODIGO FROM CONFIGOBSPRODUTO C INNER JOIN CADPRODUTO P ON "
                                         "(P.LOJ_CODIGO = C.LOJ_CODIGO AND P.PRO_CODIGO = C.PRO_CODIGO) INNER JOIN CADOBSERVACAO O "
                                         "ON (O.LOJ_CODIGO = C.LOJ_CODIGO AND O.OBS_CODIGO = C.OBS_CODIGO) WHERE C.LOJ_CODIGO = :LOJ "
                                         "AND C.PRO_CODIGO = :PRO"),
                          ds, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"PRO", origem}})
               == TMDDatabase::rsOk
           && !ds->IsEmpty();
}

// Common exit for a failed copy statement. The transaction is cancelled before the message
// appears, so the partial changes are already gone when the user reads it.
void erroCopia()
{
    MDDatabase(md()).CancelarTransacao(TMDDatabase::ibtPrincipal);
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Ocorreu um erro ao importar as configurações. "));
}

} // namespace

bool ProdutoRegistrado(int loja, int produto, QString &descricao)
{
    // The conditions on R in the WHERE clause drop rows where the LEFT JOIN found no match, so a
    // product that stands in CADPRODUTO but not in RCADPRODUTO is not found.
    return lerDescricao(QStringLiteral("SELECT R.PRO_CODIGO, P.PRO_DESCRICAO FROM CADPRODUTO P LEFT JOIN RCADPRODUTO R ON "
                                       "(R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO) WHERE R.LOJ_CODIGO = :LOJ "
                                       "AND R.PRO_CODIGO = :PRO"),
                        {{"LOJ", loja}, {"PRO", produto}}, QStringLiteral("PRO_DESCRICAO"), descricao);
}

bool TemSubProdutos(int loja, int produto)
{
    DataSetPtr ds;
    // One row is enough to answer, hence FIRST 1. A failed query reads as having no sub-products.
    return MDDatabase(md()).Consultar(QStringLiteral("SELECT FIRST 1 P.PRO_CODIGOPRINCIPAL FROM CADPRODUTO P WHERE P.LOJ_CODIGO = :LOJ AND "
                                         "P.PRO_CODIGOPRINCIPAL = :PRO"),
                          ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", produto}})
               == TMDDatabase::rsOk
           && !ds->IsEmpty();
}

bool BuscarObservacao(int loja, int obs, QString &descricao)
{
    return lerDescricao(QStringLiteral("SELECT OBS_DESCRICAO FROM CADOBSERVACAO WHERE LOJ_CODIGO = :LOJ AND OBS_CODIGO = :OBS"),
                        {{"LOJ", loja}, {"OBS", obs}}, QStringLiteral("OBS_DESCRICAO"), descricao);
}

std::vector<Observacao> Observacoes(int loja, int produto)
{
    std::vector<Observacao> lista;
    DataSetPtr ds;
    // The inner join hides links whose observation no longer exists in CADOBSERVACAO. An empty
    // list can also mean that the query failed.
    if (MDDatabase(md()).Consultar(QStringLiteral("SELECT C.OBS_CODIGO, O.OBS_DESCRICAO FROM CONFIGOBSPRODUTO C INNER JOIN CADOBSERVACAO O "
                                      "ON (C.LOJ_CODIGO = O.LOJ_CODIGO AND C.OBS_CODIGO = O.OBS_CODIGO) WHERE C.LOJ_CODIGO = :LOJ "
                                      "AND C.PRO_CODIGO = :PRO ORDER BY C.OBS_CODIGO"),
                       ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", produto}})
        != TMDDatabase::rsOk)
        return lista;
    for (ds->First(); !ds->Eof(); ds->Next())
        lista.push_back({int(ds->FieldByName(QStringLiteral("OBS_CODIGO")).asInteger()),
                         ds->FieldByName(QStringLiteral("OBS_DESCRICAO")).asString().trimmed()});
    return lista;
}

bool Incluir(int loja, int produto, int obs, const QString &descricao)
{
    // The table stores only the three codes; descricao is used for the audit text alone. When the
    // insert is refused, neither the audit row nor the new data version is written.
    if (MDDatabase(md()).ExecutarSQL(QStringLiteral("INSERT INTO CONFIGOBSPRODUTO (LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO) VALUES (:LOJ, :PRO, :OBS)"),
                         3, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"PRO", produto}, {"OBS", obs}})
        != TMDDatabase::rsOk)
        return false;
    MDLogs(md()).GravarLogBD(MDIdentity(md()).iLojaPadrao, ModuloObsProduto, 1, textoAuditoria(produto, obs, descricao));
    CatalogoVenda::AtualizarVersaoDados();
    return true;
}

bool Excluir(int loja, int produto, int obs, const QString &descricao, bool atualizarVersao)
{
    if (MDDatabase(md()).ExecutarSQL(QStringLiteral("DELETE FROM CONFIGOBSPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO AND "
                                        "OBS_CODIGO = :OBS"),
                         3, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"PRO", produto}, {"OBS", obs}})
        != TMDDatabase::rsOk)
        return false;
    MDLogs(md()).GravarLogBD(MDIdentity(md()).iLojaPadrao, ModuloObsProduto, 3, textoAuditoria(produto, obs, descricao));
    // A caller removing several observations in a row can pass false until the last one, so the
    // data version rises once instead of once per removal.
    if (atualizarVersao)
        CatalogoVenda::AtualizarVersaoDados();
    return true;
}

Copia CopiarParaProduto(int loja, int origem, int destino)
{
    TMDCore &m = md();
    if (!origemTemObservacoes(loja, origem)) {
        // The check read through ibtPrincipal, so its transaction is cancelled before leaving
        // without a copy.
        MDDatabase(m).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return Copia::SemObservacoes;
    }
    MDDatabase(m).IniciarTransacao(TMDDatabase::ibtPrincipal);
    // The DELETE comes first because the copy replaces the destination's set: otherwise its old
    // observations would stay beside the new ones. The || keeps the INSERT from running when the
    // DELETE failed, and either failure undoes both.
    if (MDDatabase(m).ExecutarSQL(QStringLiteral("DELETE FROM CONFIGOBSPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"), 0,
                      TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"PRO", destino}})
            != TMDDatabase::rsOk
        || MDDatabase(m).ExecutarSQL(InserirDoOrigem, 0, TMDDatabase::ibtPrincipal,
                         {{"LOJ", loja}, {"ORIGEM", origem}, {"DESTINO", destino}})
               != TMDDatabase::rsOk) {
        erroCopia();
        return Copia::Erro;
    }
    MDDatabase(m).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    // Raised after the commit, so the new version number is not announced ahead of the rows it
    // stands for.
    CatalogoVenda::AtualizarVersaoDados();
    return Copia::Copiada;
}

Copia CopiarParaGrupo(int loja, int origem, int grupo)
{
    TMDCore &m = md();
    if (!origemTemObservacoes(loja, origem)) {
        MDDatabase(m).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return Copia::SemObservacoes;
    }
    DataSetPtr ds;
    // Takes every product of the group, active or not, since there is no test on PRO_ATIVO.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT P.PRO_CODIGO FROM CADGRUPOPRODUTO G INNER JOIN CADPRODUTO P ON (G.LOJ_CODIGO = "
                                   "P.LOJ_CODIGO AND G.GRP_CODIGO = P.GRP_CODIGO) WHERE G.LOJ_CODIGO = :LOJ AND G.GRP_CODIGO = :GRP"),
                    ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"GRP", grupo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        MDDatabase(m).CancelarTransacao(TMDDatabase::ibtPrincipal);
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há produtos para este grupo. "));
        return Copia::SemProdutos;
    }
    // The codes are gathered before the transaction starts, so the writes do not depend on an open
    // dataset. Leaving out the origin is essential: the deletes below would otherwise empty the
    // very rows InserirDoOrigem reads. If the origin is the group's sole product, the list is
    // empty, both loops do nothing and the result is still Copiada.
    std::vector<int> produtos;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int p = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        if (p != origem) // the origin keeps its own rows
            produtos.push_back(p);
    }
    MDDatabase(m).IniciarTransacao(TMDDatabase::ibtPrincipal);
    // For a group of 10, 11 and 12 with origin 10, this clears 11 and 12, and the next loop fills
    // them. A failure at any product, in either loop, cancels the work already done for the
    // others.
    for (int p : produtos)
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("DELETE FROM CONFIGOBSPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"), 0,
                          TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"PRO", p}})
            != TMDDatabase::rsOk) {
            erroCopia();
            return Copia::Erro;
        }
    for (int p : produtos)
        if (MDDatabase(m).ExecutarSQL(InserirDoOrigem, 0, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"ORIGEM", origem}, {"DESTINO", p}})
            != TMDDatabase::rsOk) {
            erroCopia();
            return Copia::Erro;
        }
    MDDatabase(m).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    CatalogoVenda::AtualizarVersaoDados();
    return Copia::Copiada;
}

bool GrupoRegistrado(int loja, int grupo, QString &descricao)
{
    // There is no test on GRP_ATIVO, so an inactive group is found too, unlike in
    // PriorizarProduto::ValidarGrupo.
    return lerDescricao(QStringLiteral("SELECT GRP_CODIGO, GRP_DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :LOJ AND "
                                       "GRP_CODIGO = :GRP"),
                        {{"LOJ", loja}, {"GRP", grupo}}, QStringLiteral("GRP_DESCRICAO"), descricao);
}

} // namespace TMDConfigObsProduto
