/*
 * Maintains the steps of a guided sale, stored per product in CONFIGVENDAORIENTADA, where a step
 * asks for either a touch group or one product. Passos reads them into memory, Salvar checks and
 * writes a single step, and the two Replicar functions replace the steps of other products with
 * those of an origin. Replication goes through copiar inside one transaction, so it takes effect
 * whole or not at all. Each successful change ends with CatalogoVenda::AtualizarVersaoDados,
 * called after the write or the commit. NivelAcesso and PodeAlterar derive what a user may do from
 * the level and one setting.
 */
#include "backoffice/catalogue/ConfigVendaOrientada.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/settings/TMDSettings.h"

namespace ConfigVendaOrientada {

namespace {

void aviso(const QString &texto)
{
    Untfuncoes::Mensagem(kAtencao, texto);
}

// The parameter names are those that parametros supplies; Salvar's UPDATE uses the same set, so a
// column added here must be added in all three places.
const char *const kInserir =
    "INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, PRO_CODIGO_VO, CVO_QTDE, "
    "CVO_OBRIGATORIO, PRO_CODIGOREF) VALUES (:LOJ, :PRO, :SEQ, :GRT, :PVO, :QTDE, :OBRIG, :REF)";

// Exactly one of GRT and PVO gets the code and the other is NULL: a group step with code 7 binds
// GRT 7 and PVO NULL. Passos relies on this, as it takes a step for a group step when GRT_CODIGO
// is not NULL.
SqlParams parametros(int loja, int produto, const Passo &p)
{
    return {{"LOJ", loja},
            {"PRO", produto},
            {"SEQ", p.CVO_SEQUENCIA},
            {"GRT", p.Grupo ? SqlValue(p.Codigo) : SqlValue()},
            {"PVO", p.Grupo ? SqlValue() : SqlValue(p.Codigo)},
            {"QTDE", p.CVO_QTDE},
            {"OBRIG", p.Obrigatorio ? QStringLiteral("S") : QStringLiteral("N")},
            {"REF", p.PRO_CODIGOREF}};
}

// Copies the origin's steps to the destination inside the open transaction component 1.
bool copiar(TransacaoEscopo &tr, int loja, const std::vector<Passo> &passos, int destino)
{
    // The destination's own steps go first, so the result is a replacement and the copied
    // sequences cannot mix with old ones. The commit is left to the caller, which may have more
    // copies to make in the same transaction.
    if (MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM CONFIGVENDAORIENTADA WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                                0, tr.componente(), {{"LOJ", loja}, {"PRO", destino}})
        != TMDDatabase::rsOk)
        return false;
    // Taken by value because the reference product is cleared for the copy, while the origin's
    // list must stay intact for the next destination.
    for (Passo p : passos) {
        p.PRO_CODIGOREF = 0;
        if (MDDatabase->ExecutarSQL(QLatin1String(kInserir), 0, tr.componente(), parametros(loja, destino, p)) != TMDDatabase::rsOk)
            return false;
    }
    return true;
}

} // namespace

std::vector<Passo> Passos(int loja, int produto)
{
    std::vector<Passo> v;
    DataSetPtr ds;
    // The left joins keep a step whose group or product is no longer registered; it is listed by
    // its code with no description. The order by sequence is the order in which callers receive
    // the steps.
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT V.CVO_SEQUENCIA, V.GRT_CODIGO, V.PRO_CODIGO_VO, V.CVO_QTDE, V.CVO_OBRIGATORIO, V.PRO_CODIGOREF, "
                           "G.GRT_MDESCRICAO, P.PRO_DESCRICAO FROM CONFIGVENDAORIENTADA V "
                           "LEFT JOIN CADGRUPOTOUCH G ON G.LOJ_CODIGO = V.LOJ_CODIGO AND G.GRT_CODIGO = V.GRT_CODIGO "
                           "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = V.LOJ_CODIGO AND P.PRO_CODIGO = V.PRO_CODIGO_VO "
                           "WHERE V.LOJ_CODIGO = :LOJ AND V.PRO_CODIGO = :PRO ORDER BY V.CVO_SEQUENCIA"),
            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", produto}})
        != TMDDatabase::rsOk)
        return v;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&ds](const char *c) { return ds->FieldByName(QLatin1String(c)); };
        Passo p;
        p.CVO_SEQUENCIA = int(f("CVO_SEQUENCIA").asInteger());
        p.Grupo = !f("GRT_CODIGO").isNull();
        // Follows the type decided just above, so Codigo means a touch group or a product
        // depending on Grupo, and the description is picked by the same test.
        p.Codigo = int(p.Grupo ? f("GRT_CODIGO").asInteger() : f("PRO_CODIGO_VO").asInteger());
        p.CVO_QTDE = f("CVO_QTDE").asCurrency();
        p.Obrigatorio = f("CVO_OBRIGATORIO").asString() == QLatin1String("S");
        p.PRO_CODIGOREF = int(f("PRO_CODIGOREF").asInteger());
        p.Descricao = (p.Grupo ? f("GRT_MDESCRICAO") : f("PRO_DESCRICAO")).asString().trimmed();
        v.push_back(p);
    }
    return v;
}

// One past the highest number, without filling gaps: steps 1, 2 and 5 give 6. A failed query gives
// 1.
int ProximaSequencia(int loja, int produto)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT MAX(CVO_SEQUENCIA) AS MAIOR FROM CONFIGVENDAORIENTADA "
                                             "WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", produto}})
        != TMDDatabase::rsOk)
        return 1;
    return int(ds->FieldByName(QStringLiteral("MAIOR")).asInteger()) + 1;
}

// Requires the product in both CADPRODUTO and RCADPRODUTO. An empty optional means not found or
// not readable; a product with a blank description still yields a value, so callers test the
// optional and not the text.
std::optional<QString> DescricaoProduto(int loja, int produto)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT P.PRO_DESCRICAO FROM CADPRODUTO P JOIN RCADPRODUTO R ON "
                                             "R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                                             "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", produto}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
}

std::optional<QString> DescricaoGrupo(int loja, int grupo)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT GRT_MDESCRICAO FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = :LOJ AND GRT_CODIGO = :GRT"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"GRT", grupo}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("GRT_MDESCRICAO")).asString().trimmed();
}

bool MantidaPelaMatriz()
{
    // Blanks and case are ignored, so " s " counts as yes; any other text means no.
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_SINCVO")).trimmed().toUpper() == QLatin1String("S");
}

int NivelAcesso(int nivel)
{
    // With the setting on, levels above 1 drop to 1 and levels 0 and 1 stay as they are. The
    // setting is read only for levels above 1.
    return nivel > 1 && MantidaPelaMatriz() ? 1 : nivel;
}

bool PodeAlterar(int nivelAcesso)
{
    // Tests the setting itself as well, so the answer is right whether the level passed has gone
    // through NivelAcesso or not.
    return nivelAcesso >= 2 && !MantidaPelaMatriz();
}

std::optional<QString> DescricaoReferencia(int loja, int produto)
{
    DataSetPtr ds;
    // A code of 0 or less stands for no reference and is answered without a query. Unlike
    // DescricaoProduto, this lookup does not ask for a row in RCADPRODUTO.
    if (produto <= 0
        || MDDatabase->Consultar(QStringLiteral("SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", produto}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
}

// Checks run in a fixed order and the first failure shows its message and stops. The step is
// received by value, so the adjustments made before writing do not reach the caller's copy.
bool Salvar(int loja, int produto, Passo passo, const QString &qtde, bool inserir)
{
    if (passo.CVO_SEQUENCIA <= 0) {
        aviso(QStringLiteral("Informe a Seqüência de lançamento. "));
        return false;
    }
    // Must come before the tests on Grupo, which is a plain bool and cannot say that no type was
    // chosen.
    if (!passo.TipoInformado) {
        aviso(QStringLiteral("Selecione o tipo de item."));
        return false;
    }
    if (passo.Codigo <= 0) {
        aviso(passo.Grupo ? QStringLiteral("Informe o Grupo. ") : QStringLiteral("Informe o Produto. "));
        return false;
    }
    // Looks the code up in the register that fits the type; this query runs only once the code is
    // known to be positive.
    if (passo.Grupo ? !DescricaoGrupo(loja, passo.Codigo) : !DescricaoProduto(loja, passo.Codigo)) {
        aviso(passo.Grupo ? QStringLiteral("Grupo de Produto Touch não cadastrado. ") : QStringLiteral("Produto não cadastrado. "));
        return false;
    }
    if (qtde.trimmed().isEmpty()) {
        aviso(QStringLiteral("Informe a Quantidade de Lançamento. "));
        return false;
    }
    bool ok = false;
    passo.CVO_QTDE = Currency::fromString(qtde.trimmed(), &ok);
    // A group step asks whole units; a product step up to three decimals.
    const bool inteira = passo.CVO_QTDE.raw() % Currency::Scale == 0;
    // Tests that the last stored decimal digit is zero: 0.125 passes and 0.1255 does not.
    const bool decimais = passo.CVO_QTDE.raw() % 10 == 0;
    // The quantity must be above 0 and below 1000, so a group step takes 1 to 999 and a product
    // step 0.001 to 999.999. One and a half is accepted for a product and refused for a group.
    if (!ok || passo.CVO_QTDE <= Currency() || passo.CVO_QTDE >= Currency(1000) || (passo.Grupo ? !inteira : !decimais)) {
        aviso(QStringLiteral("Quantidade Inválida!"));
        return false;
    }
    // A product step is stored as mandatory whatever was passed in.
    if (!passo.Grupo)
        passo.Obrigatorio = true;
    // A reference product survives only on a mandatory group step; an optional group step sent
    // with reference 5 is stored with 0.
    if (!passo.Grupo || !passo.Obrigatorio)
        passo.PRO_CODIGOREF = 0;
    // The UPDATE finds the row by store, product and sequence, so it can change what a step asks
    // but not its number.
    const QString sql = inserir ? QLatin1String(kInserir)
                                : QStringLiteral("UPDATE CONFIGVENDAORIENTADA SET GRT_CODIGO = :GRT, PRO_CODIGO_VO = :PVO, "
                                                 "CVO_QTDE = :QTDE, CVO_OBRIGATORIO = :OBRIG, PRO_CODIGOREF = :REF "
                                                 "WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO AND CVO_SEQUENCIA = :SEQ");
    if (MDDatabase->ExecutarSQL(sql, 3, TMDDatabase::ibtAuxiliar, parametros(loja, produto, passo)) != TMDDatabase::rsOk)
        return false;
    CatalogoVenda::AtualizarVersaoDados();
    return true;
}

// The remaining steps are not renumbered: removing 2 from 1, 2, 3 leaves 1 and 3, and
// ProximaSequencia then gives 4.
bool Excluir(int loja, int produto, int sequencia)
{
    if (MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM CONFIGVENDAORIENTADA WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO "
                                               "AND CVO_SEQUENCIA = :SEQ"),
                                3, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"PRO", produto}, {"SEQ", sequencia}})
        != TMDDatabase::rsOk)
        return false;
    CatalogoVenda::AtualizarVersaoDados();
    return true;
}

bool ReplicarParaProduto(int loja, int origem, int destino)
{
    if (origem <= 0) {
        aviso(QStringLiteral("Informe o produto origem. "));
        return false;
    }
    if (destino <= 0) {
        aviso(QStringLiteral("Informe o produto destino. "));
        return false;
    }
    // Copying a product onto itself would rewrite its steps with their references cleared.
    if (destino == origem) {
        aviso(QStringLiteral("Produto DESTINO deve ser diferente do produto ORIGEM. "));
        return false;
    }
    const std::vector<Passo> passos = Passos(loja, origem);
    // An empty origin is refused before the transaction opens; otherwise the copy would only
    // delete the destination's steps.
    if (passos.empty()) {
        aviso(QStringLiteral("Não há configurações de Venda Orientada para este produto. "));
        return false;
    }
    TransacaoEscopo tr(ModuloAtual(), TMDDatabase::ibtPrincipal);
    if (!copiar(tr, loja, passos, destino)) {
        aviso(QStringLiteral("Ocorreu um erro ao importar as configurações. "));
        return false;
    }
    tr.confirmar();
    CatalogoVenda::AtualizarVersaoDados();
    return true;
}

// copiaFalhou separates a copy that broke off from the other reasons for false: it is reset at the
// start and set only when copiar fails. It may be null.
bool ReplicarParaGrupo(int loja, int origem, int grupo, bool *copiaFalhou)
{
    if (copiaFalhou)
        *copiaFalhou = false;
    if (origem <= 0) {
        aviso(QStringLiteral("Informe o produto origem. "));
        return false;
    }
    if (grupo <= 0) {
        aviso(QStringLiteral("Informe o grupo destino. "));
        return false;
    }
    const std::vector<Passo> passos = Passos(loja, origem);
    if (passos.empty()) {
        aviso(QStringLiteral("Não há configurações de Venda Orientada para este produto. "));
        return false;
    }
    DataSetPtr ds;
    // The origin is left out even if it belongs to the group, so its own steps are not rewritten.
    // If it is the only member, the list is empty and the group is refused below.
    if (MDDatabase->Consultar(QStringLiteral("SELECT G.PRO_CODIGO FROM CADPRODUTOGRUPOTOUCH G "
                                             "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = G.LOJ_CODIGO AND R.PRO_CODIGO = G.PRO_CODIGO "
                                             "JOIN CADPRODUTO P ON P.LOJ_CODIGO = G.LOJ_CODIGO AND P.PRO_CODIGO = G.PRO_CODIGO "
                                             "WHERE G.LOJ_CODIGO = :LOJ AND G.GRT_CODIGO = :GRT AND G.PRO_CODIGO <> :ORIGEM"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"GRT", grupo}, {"ORIGEM", origem}})
        != TMDDatabase::rsOk)
        return false;
    std::vector<int> destinos;
    for (ds->First(); !ds->Eof(); ds->Next())
        destinos.push_back(int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()));
    if (destinos.empty()) {
        aviso(QStringLiteral("Não há produtos para este grupo. "));
        return false;
    }
    // One transaction covers the whole group: if the twentieth product fails, the nineteen already
    // copied are undone too.
    TransacaoEscopo tr(ModuloAtual(), TMDDatabase::ibtPrincipal);
    for (int destino : destinos)
        if (!copiar(tr, loja, passos, destino)) {
            aviso(QStringLiteral("Ocorreu um erro ao importar as configurações. "));
            if (copiaFalhou)
                *copiaFalhou = true;
            return false; // every copy is undone with the scope
        }
    tr.confirmar();
    CatalogoVenda::AtualizarVersaoDados();
    return true;
}

std::vector<std::pair<int, QString>> ProdutosComVendaOrientada(int loja, int grupo)
{
    std::vector<std::pair<int, QString>> v;
    DataSetPtr ds;
    // Group 0 lists every product with steps. Another number keeps the products that have a step
    // asking for that group, not the group's members, and requires the group to contain at least
    // one product. DISTINCT is needed because a product with three steps would otherwise appear
    // three times.
    if (MDDatabase->Consultar(QStringLiteral("SELECT DISTINCT P.PRO_CODIGO, P.PRO_DESCRICAO FROM CADPRODUTO P "
                                             "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                                             "JOIN CONFIGVENDAORIENTADA V ON V.LOJ_CODIGO = P.LOJ_CODIGO AND V.PRO_CODIGO = P.PRO_CODIGO "
                                             "WHERE P.LOJ_CODIGO = :LOJ AND (:GRT = 0 OR (V.GRT_CODIGO = :GRT AND EXISTS "
                                             "(SELECT 1 FROM CADPRODUTOGRUPOTOUCH G WHERE G.LOJ_CODIGO = V.LOJ_CODIGO "
                                             "AND G.GRT_CODIGO = V.GRT_CODIGO))) ORDER BY P.PRO_DESCRICAO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"GRT", grupo}})
        != TMDDatabase::rsOk)
        return v;
    for (ds->First(); !ds->Eof(); ds->Next())
        v.emplace_back(int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                       ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed());
    return v;
}

} // namespace ConfigVendaOrientada
