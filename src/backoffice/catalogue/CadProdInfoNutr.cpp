/*
 * Loads and stores the scale-label data of one product, and supplies the fixed lists and the key
 * rule used when editing it. Carregar gathers recipe, nutrient lines and portion into one
 * DadosBalanca through three separate queries. Saving is split: Gravar writes the recipe and the
 * nutrient lines inside the caller's transaction, while PorcaoNaLinha only sets the portion fields
 * on a record-set row that is saved elsewhere. Optional values carry the difference between
 * "nothing there" and zero through the whole round trip.
 */
#include "backoffice/catalogue/CadProdInfoNutr.h"

#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/db/ClientDataSet.h"
#include "core/db/FbClient.h"

#include <QStringList>

namespace CadProdInfoNutr {

namespace {
constexpr int MaxLinhas = 15;
constexpr int MaxColunas = 56;

// Keeps NULL apart from 0, which is a real choice in the coded columns: a PRO_BALUNIDADEPORCAO of
// 0 is "Gramas(G)", while NULL means no unit was chosen.
std::optional<int> inteiro(const SqlValue &v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(int(v.asInteger()));
}
// The way back from inteiro: an empty optional becomes a default SqlValue instead of 0, so an
// unset unit is not turned into grams.
SqlValue valor(const std::optional<int> &v)
{
    return v ? SqlValue(*v) : SqlValue();
}
} // namespace

DadosBalanca Carregar(int loja, int produto, const QString &descricao)
{
    DadosBalanca d;
    // The key and description come from the arguments, not from a query, so the result can be
    // handed to Gravar even when the product has no label data yet.
    d.LOJ_CODIGO = loja;
    d.PRO_CODIGO = produto;
    d.PRO_DESCRICAO = descricao;
    TMDCore &md = ModuloAtual();
    const SqlParams p{{"LOJ", loja}, {"PRO", produto}};
    DataSetPtr ds;
    // Each of the three reads fills its own part of d and does not stop the others; a part without
    // rows keeps its default. Here that leaves receita empty, which Gravar takes as "no recipe
    // row".
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT R.REC_DESCRICAO, R.REC_INFOEXTRA FROM CADPRODUTORECEITABALANCA R INNER JOIN CADPRODUTO P "
                                    "ON P.LOJ_CODIGO = R.LOJ_CODIGO AND P.PRO_CODIGO = R.PRO_CODIGO WHERE R.LOJ_CODIGO = :LOJ AND "
                                    "R.PRO_CODIGO = :PRO"),
                     ds, TMDDatabase::ibtAuxiliar, p)
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        d.receita = Receita{ds->FieldByName(QStringLiteral("REC_DESCRICAO")).asString(),
                            ds->FieldByName(QStringLiteral("REC_INFOEXTRA")).asString()};
    // ORDER BY gives the lines a stable order by nutrient code. No IsEmpty test is needed, as the
    // loop simply runs zero times on an empty result.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT N.NUT_CODIGO, N.PNU_QTDEPORCAO, N.PNU_PORCDIARIA, T.NUT_DESCRICAO FROM "
                                    "CADPRODUTOTIPONUTRICIONAL N INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = N.LOJ_CODIGO AND "
                                    "P.PRO_CODIGO = N.PRO_CODIGO INNER JOIN CADTIPONUTRICIONAL T ON T.LOJ_CODIGO = N.LOJ_CODIGO AND "
                                    "T.NUT_CODIGO = N.NUT_CODIGO WHERE N.LOJ_CODIGO = :LOJ AND N.PRO_CODIGO = :PRO ORDER BY "
                                    "N.NUT_CODIGO"),
                     ds, TMDDatabase::ibtAuxiliar, p)
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next())
            d.nutrientes << LinhaNutricional{int(ds->FieldByName(QStringLiteral("NUT_CODIGO")).asInteger()),
                                             int(ds->FieldByName(QStringLiteral("PNU_QTDEPORCAO")).asInteger()),
                                             int(ds->FieldByName(QStringLiteral("PNU_PORCDIARIA")).asInteger()),
                                             ds->FieldByName(QStringLiteral("NUT_DESCRICAO")).asString().trimmed()};
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT PRO_BALQTDEPORCAO, PRO_BALUNIDADEPORCAO, PRO_BALMEDIDACASEIRAINTEIRA, "
                                    "PRO_BALMEDIDACASEIRADECIMAL, PRO_BALMEDIDACASEIRATIPO FROM RCADPRODUTO WHERE LOJ_CODIGO = :LOJ "
                                    "AND PRO_CODIGO = :PRO"),
                     ds, TMDDatabase::ibtAuxiliar, p)
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        // These go through inteiro rather than a plain asInteger so that columns never filled in
        // stay empty in the Porcao.
        d.porcao.PRO_BALQTDEPORCAO = inteiro(ds->FieldByName(QStringLiteral("PRO_BALQTDEPORCAO")));
        d.porcao.PRO_BALUNIDADEPORCAO = inteiro(ds->FieldByName(QStringLiteral("PRO_BALUNIDADEPORCAO")));
        d.porcao.PRO_BALMEDIDACASEIRAINTEIRA = inteiro(ds->FieldByName(QStringLiteral("PRO_BALMEDIDACASEIRAINTEIRA")));
        d.porcao.PRO_BALMEDIDACASEIRADECIMAL = inteiro(ds->FieldByName(QStringLiteral("PRO_BALMEDIDACASEIRADECIMAL")));
        d.porcao.PRO_BALMEDIDACASEIRATIPO = inteiro(ds->FieldByName(QStringLiteral("PRO_BALMEDIDACASEIRATIPO")));
    }
    return d;
}

// Neither commits nor rolls back: the caller owns the transaction, so these changes stand or fall
// with the rest of the product's save.
void Gravar(FbAttachment &att, FbTransaction &tr, const DadosBalanca &d)
{
    const SqlParams chave{{"LOJ", d.LOJ_CODIGO}, {"PRO", d.PRO_CODIGO}};
    // UPDATE OR INSERT with MATCHING on store and product keeps one recipe row per product whether
    // or not it existed before. The description is stored in upper case, so "Bolo de milho" reads
    // back as "BOLO DE MILHO"; the extra information is stored as typed.
    if (d.receita)
        att.execute(tr, QStringLiteral("UPDATE OR INSERT INTO CADPRODUTORECEITABALANCA (LOJ_CODIGO, PRO_CODIGO, REC_DESCRICAO, "
                                       "REC_INFOEXTRA) VALUES (:LOJ, :PRO, :DESCR, :INFO) MATCHING (LOJ_CODIGO, PRO_CODIGO)"),
                    {{"LOJ", d.LOJ_CODIGO}, {"PRO", d.PRO_CODIGO}, {"DESCR", d.receita->REC_DESCRICAO.toUpper()},
                     {"INFO", d.receita->REC_INFOEXTRA}});
    else
        att.execute(tr, QStringLiteral("DELETE FROM CADPRODUTORECEITABALANCA WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"), chave);
    // All lines are removed before the held ones are inserted, so no comparison with the stored
    // set is needed. With 1, 2 and 3 stored and 1 and 4 held, the table ends with 1 and 4. The
    // delete must come first, or it would also remove the new lines.
    att.execute(tr, QStringLiteral("DELETE FROM CADPRODUTOTIPONUTRICIONAL WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"), chave);
    // NUT_DESCRICAO is not written: it belongs to CADTIPONUTRICIONAL and is joined in again by
    // Carregar.
    for (const LinhaNutricional &l : d.nutrientes)
        att.execute(tr, QStringLiteral("INSERT INTO CADPRODUTOTIPONUTRICIONAL (LOJ_CODIGO, PRO_CODIGO, NUT_CODIGO, PNU_QTDEPORCAO, "
                                       "PNU_PORCDIARIA) VALUES (:LOJ, :PRO, :NUT, :QTDE, :PORC)"),
                    {{"LOJ", d.LOJ_CODIGO}, {"PRO", d.PRO_CODIGO}, {"NUT", l.NUT_CODIGO}, {"QTDE", l.PNU_QTDEPORCAO},
                     {"PORC", l.PNU_PORCDIARIA}});
}

// Sets all five fields, the empty ones too, so a value cleared in memory also replaces the one the
// row held before.
void PorcaoNaLinha(ClientDataSet &r, const Porcao &p)
{
    r.setValue(QStringLiteral("PRO_BALQTDEPORCAO"), valor(p.PRO_BALQTDEPORCAO));
    r.setValue(QStringLiteral("PRO_BALUNIDADEPORCAO"), valor(p.PRO_BALUNIDADEPORCAO));
    r.setValue(QStringLiteral("PRO_BALMEDIDACASEIRAINTEIRA"), valor(p.PRO_BALMEDIDACASEIRAINTEIRA));
    r.setValue(QStringLiteral("PRO_BALMEDIDACASEIRADECIMAL"), valor(p.PRO_BALMEDIDACASEIRADECIMAL));
    r.setValue(QStringLiteral("PRO_BALMEDIDACASEIRATIPO"), valor(p.PRO_BALMEDIDACASEIRATIPO));
}

// An empty result stands for a failed query, an unknown code or a blank description alike.
QString DescricaoTipo(int loja, int codigo)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT LOJ_CODIGO, NUT_CODIGO, NUT_DESCRICAO FROM CADTIPONUTRICIONAL WHERE "
                                                  "LOJ_CODIGO = :LOJ AND NUT_CODIGO = :NUT"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"NUT", codigo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return QString();
    return ds->FieldByName(QStringLiteral("NUT_DESCRICAO")).asString().trimmed();
}

TeclaMemo AnalisarTeclaMemo(const QString &linhaDoCursor, int linhas, bool teclaControle, bool enter)
{
    const int l = int(linhaDoCursor.trimmed().size());
    if (l >= MaxColunas && linhas < MaxLinhas && !teclaControle)
        return TeclaMemo::NovaLinha;
    // Tested apart from the length, because Enter would add a sixteenth line even when the current
    // one is short.
    if (enter && linhas >= MaxLinhas)
        return TeclaMemo::Descartar;
    if (l >= MaxColunas && !teclaControle)
        return TeclaMemo::Descartar;
    return TeclaMemo::Aceitar;
}

QStringList UnidadesPorcao()
{
    // The position in the list is the stored value, so reordering or inserting entries would
    // change the meaning of rows already saved. The same holds for the two lists below.
    return {QStringLiteral("Gramas(G)"), QStringLiteral("Mililitros(ML)"), QStringLiteral("Unidades(UN)")};
}

QStringList PartesDecimais()
{
    // The index is not the fraction itself: a stored 3 stands for "1/2" and 5 for "3/4".
    return {QStringLiteral("0"), QStringLiteral("1/4"), QStringLiteral("1/3"), QStringLiteral("1/2"), QStringLiteral("2/3"),
            QStringLiteral("3/4")};
}

QStringList MedidasCaseiras()
{
    // Positions run from 0, "Colher(es) de Sopa", to 26, "Lata(s)"; a new measure can only go at
    // the end without shifting the stored ones.
    return {QStringLiteral("Colher(es) de Sopa"), QStringLiteral("Colher(es) de Café"), QStringLiteral("Colher(es) de Chá"),
            QStringLiteral("Xícara(s)"), QStringLiteral("De Xícara(s)"), QStringLiteral("Unidade(s)"), QStringLiteral("Pacote(s)"),
            QStringLiteral("Fatia(s)"), QStringLiteral("Fatia(s) Fina(s)"), QStringLiteral("Pedaço(s)"), QStringLiteral("Folha(s)"),
            QStringLiteral("Pão(es)"), QStringLiteral("Biscoito(s)"), QStringLiteral("Bisnaguinha(s)"), QStringLiteral("Disco(s)"),
            QStringLiteral("Copo(s)"), QStringLiteral("Porção(ões)"), QStringLiteral("Tablete(s)"), QStringLiteral("Sachê(s)"),
            QStringLiteral("Almôdega(s)"), QStringLiteral("Bife(s)"), QStringLiteral("Filé(s)"), QStringLiteral("Concha(s)"),
            QStringLiteral("Bala(s)"), QStringLiteral("Prato(s) Fundo(s)"), QStringLiteral("Pitada(s)"), QStringLiteral("Lata(s)")};
}

} // namespace CadProdInfoNutr
