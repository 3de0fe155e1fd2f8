/*
 * Reads, reprices and stores the promotion items of one store. Carregar fills a plain vector of
 * Item, AlterarPercentual changes prices in that vector alone, and Gravar sends them to the
 * database. PPI_ALTVALORPDV, read with each item, decides in both later steps which items take
 * part. VerificarCodigo and ValidarPeriodo are checks on the filter that Carregar does not repeat,
 * so a caller makes them first. Visivel answers what to show and has no effect on what is repriced
 * or saved.
 */
#include "backoffice/catalogue/ConfigPromocaoItem.h"

#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"

#include <QStringList>

namespace ConfigPromocaoItem {

namespace {

// Indexed like Filtro::dias, 0 for Sunday to 6 for Saturday. Carregar selects the same columns in
// the same order, so both must change together or a ticked day would filter on one column and be
// read from another.
const char *const kDias[7] = {"PPI_DOM", "PPI_SEG", "PPI_TER", "PPI_QUA", "PPI_QUI", "PPI_SEX", "PPI_SAB"};

} // namespace

// The three records are built once, on first use, and live until the program ends, so the returned
// reference may be kept. Produto is answered after the switch, which gives every path a result.
const CadastroCodigo &Cadastro(TipoCodigo tipo)
{
    static const CadastroCodigo grupo{QStringLiteral("PROMOCAOPRODUTOGRUPO"), QStringLiteral("GPR_CODIGO"), QStringLiteral("GPR_NOME"),
                                      QStringLiteral("GPR_ATIVO"), QStringLiteral("Grupo de promoção"), false,
                                      QStringLiteral("Consulta de Grupo de Promoções")};
    static const CadastroCodigo promocao{QStringLiteral("PROMOCAOPRODUTO"), QStringLiteral("PRP_CODIGO"), QStringLiteral("PRP_NOME"),
                                         QStringLiteral("PRP_ATIVO"), QStringLiteral("Promoção"), true, QStringLiteral("Consulta de Promoções")};
    static const CadastroCodigo produto{QStringLiteral("CADPRODUTO"), QStringLiteral("PRO_CODIGO"), QStringLiteral("PRO_DESCRICAO"),
                                        QStringLiteral("PRO_ATIVO"), QStringLiteral("Produto"), false, QStringLiteral("Consulta de Produtos")};
    switch (tipo) {
    case TipoCodigo::Grupo: return grupo;
    case TipoCodigo::Promocao: return promocao;
    case TipoCodigo::Produto: break;
    }
    return produto;
}

// A failed query returns ok false with recusa empty, so a caller must test ok and not take an
// empty recusa for success.
CodigoVerificado VerificarCodigo(TMDCore &m, int Loja, TipoCodigo tipo, int Codigo)
{
    const CadastroCodigo &c = Cadastro(tipo);
    CodigoVerificado r;
    DataSetPtr ds;
    // The table and column names are fixed ones of Cadastro; the values are bound.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT %1, %2 FROM %3 WHERE LOJ_CODIGO = :LOJ AND %4 = :COD").arg(c.nome, c.ativo, c.tabela, c.chave),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", Loja}, {"COD", Codigo}})
        != TMDDatabase::rsOk)
        return r; // told by the database layer
    // Emptiness is tested first because the fields below need a row to be read from.
    if (ds->IsEmpty())
        r.recusa = c.rotulo + (c.feminino ? QStringLiteral(" não encontrada.") : QStringLiteral(" não encontrado."));
    else if (ds->Field(1).asString() != QLatin1String("S"))
        r.recusa = c.rotulo + (c.feminino ? QStringLiteral(" está inativa.") : QStringLiteral(" está inativo."));
    else {
        r.ok = true;
        r.nome = ds->Field(0).asString();
    }
    return r;
}

bool Visivel(const Item &i, FiltroValor f)
{
    switch (f) {
    case FiltroValor::ValorZerado: return i.PPI_VALOR.isZero();
    case FiltroValor::MixZerado: return i.PPI_VALORMIX.isZero();
    case FiltroValor::Nenhum: break;
    }
    return true;
}

QString ValidarPeriodo(const QDate &inicio, const QDate &fim)
{
    if (!inicio.isValid())
        return QStringLiteral("Data inicial inválida.");
    if (!fim.isValid())
        return QStringLiteral("Data final inválida.");
    // Equal dates pass: 10 to 10 March is a period of one day.
    if (fim < inicio)
        return QStringLiteral("Data final deve ser maior ou igual a data inicial.");
    return {};
}

bool Carregar(TMDCore &m, int Loja, const Filtro &f, std::vector<Item> &Itens)
{
    // Cleared before the query, so a failed read leaves an empty list and not the items of the
    // previous filter.
    Itens.clear();
    // An item meets the period when either end of the filter falls within the item's dates, or the
    // reverse. With a filter of 10 to 20 March, an item of 1 to 31 March enters by the first test
    // and one of 12 to 15 March by the third. The fields are read by position below, so a column
    // added in the middle shifts the indexes.
    QString sql = QStringLiteral(
        "SELECT G.GPR_CODIGO, G.GPR_NOME, PP.PRP_CODIGO, PP.PRP_NOME, P.PRO_CODIGO, P.PRO_DESCRICAO, PI.PPI_SEQ, PI.PPI_VALOR, "
        "PI.PPI_VALORMIX, PI.PPI_DTINICIO, PI.PPI_DTFIM, COALESCE(PI.PPI_ALTVALORPDV, 'N'), COALESCE(PI.PPI_DOM, 'N'), "
        "COALESCE(PI.PPI_SEG, 'N'), COALESCE(PI.PPI_TER, 'N'), COALESCE(PI.PPI_QUA, 'N'), COALESCE(PI.PPI_QUI, 'N'), "
        "COALESCE(PI.PPI_SEX, 'N'), COALESCE(PI.PPI_SAB, 'N'), COALESCE(P.PRO_MIXPRODUTO, 'N') "
        "FROM CADPRODUTO P "
        "JOIN PROMOCAOPRODUTOITEM PI ON PI.LOJ_CODIGO = P.LOJ_CODIGO AND PI.PRO_CODIGO = P.PRO_CODIGO AND PI.PPI_ATIVO = 'S' "
        "JOIN PROMOCAOPRODUTO PP ON PP.LOJ_CODIGO = PI.LOJ_CODIGO AND PP.PRP_CODIGO = PI.PRP_CODIGO AND PP.PRP_ATIVO = 'S' "
        "JOIN PROMOCAOPRODUTOGRUPO G ON G.LOJ_CODIGO = PP.LOJ_CODIGO AND G.GPR_CODIGO = PP.GPR_CODIGO AND G.GPR_ATIVO = 'S' "
        "WHERE P.LOJ_CODIGO = :LOJ AND ((CAST(:INI AS DATE) BETWEEN PI.PPI_DTINICIO AND PI.PPI_DTFIM) "
        "OR (CAST(:FIM AS DATE) BETWEEN PI.PPI_DTINICIO AND PI.PPI_DTFIM) "
        "OR (PI.PPI_DTINICIO BETWEEN :INI AND :FIM) OR (PI.PPI_DTFIM BETWEEN :INI AND :FIM)) ");
    SqlParams p{{"LOJ", Loja}, {"INI", f.inicio}, {"FIM", f.fim}};
    if (f.produto > 0) {
        sql += QStringLiteral("AND P.PRO_CODIGO = :PRO ");
        p.emplace_back(QStringLiteral("PRO"), f.produto);
    }
    if (f.grupo > 0) {
        sql += QStringLiteral("AND G.GPR_CODIGO = :GRP ");
        p.emplace_back(QStringLiteral("GRP"), f.grupo);
    }
    if (f.promocao > 0) {
        sql += QStringLiteral("AND PP.PRP_CODIGO = :PRP ");
        p.emplace_back(QStringLiteral("PRP"), f.promocao);
    }
    if (f.alteracao == 1 || f.alteracao == 2) {
        sql += QStringLiteral("AND COALESCE(PI.PPI_ALTVALORPDV, 'N') = :ALT ");
        p.emplace_back(QStringLiteral("ALT"), f.alteracao == 1 ? QStringLiteral("S") : QStringLiteral("N"));
    }
    // Ticked days add up as conditions: Saturday and Sunday together leave only the items that run
    // on both, and no tick leaves the days out of the query.
    for (int d = 0; d < 7; ++d)
        if (f.dias[size_t(d)])
            sql += QStringLiteral("AND COALESCE(PI.%1, 'N') = 'S' ").arg(QString::fromLatin1(kDias[d])); // a fixed column name
    sql += QStringLiteral("ORDER BY G.GPR_CODIGO, PP.PRP_CODIGO, PI.PPI_SEQ");
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Item i;
        i.GPR_CODIGO = int(ds->Field(0).asInteger());
        i.GPR_NOME = ds->Field(1).asString();
        i.PRP_CODIGO = int(ds->Field(2).asInteger());
        i.PRP_NOME = ds->Field(3).asString();
        i.PRO_CODIGO = int(ds->Field(4).asInteger());
        i.PRO_DESCRICAO = ds->Field(5).asString();
        i.PPI_SEQ = int(ds->Field(6).asInteger());
        i.PPI_VALOR = ds->Field(7).asCurrency();
        i.PPI_VALORMIX = ds->Field(8).asCurrency();
        i.PPI_DTINICIO = ds->Field(9).asDate();
        i.PPI_DTFIM = ds->Field(10).asDate();
        i.PPI_ALTVALORPDV = ds->Field(11).asString() == QLatin1String("S");
        // Columns 12 to 18 are the days, so d = 0 reads PPI_DOM and d = 6 reads PPI_SAB; the mix
        // flag follows in column 19.
        for (int d = 0; d < 7; ++d)
            i.dias[size_t(d)] = ds->Field(12 + d).asString() == QLatin1String("S");
        i.ALTVALORMIX = ds->Field(19).asString() == QLatin1String("S");
        Itens.push_back(i);
    }
    return true;
}

void AlterarPercentual(std::vector<Item> &Itens, Currency Percentual, bool Incrementar)
{
    // The factor is a percentage of the current price: 15 up gives 115 and turns 10.00 into 11.50;
    // 10 down gives 90 and turns 9.99 into 8.991, rounded to 8.99. Calls compound: 10 up and then
    // 10 down takes 10.00 to 11.00 and then to 9.90.
    const Currency fator = Incrementar ? Currency(100) + Percentual : Currency(100) - Percentual;
    for (Item &i : Itens)
        if (i.PPI_ALTVALORPDV)
            i.PPI_VALOR = Currency::productRounded({i.PPI_VALOR, fator}, 100, 2, Currency::Rounding::HalfUp);
}

bool Gravar(TMDCore &m, int Loja, const std::vector<Item> &Itens)
{
    TMDDatabase &db = MDDatabase(m);
    TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
    // Items that do not allow a change are skipped; if that leaves none, an empty transaction is
    // confirmed and the result is true.
    for (const Item &i : Itens) {
        if (!i.PPI_ALTVALORPDV)
            continue;
        if (db.ExecutarSQL(QStringLiteral("UPDATE PROMOCAOPRODUTOITEM SET PPI_VALOR = :V, PPI_VALORMIX = :M WHERE LOJ_CODIGO = :LOJ "
                                          "AND PPI_SEQ = :SEQ AND PRP_CODIGO = :PRP"),
                           0, TMDDatabase::ibtPrincipal,
                           {{"V", i.PPI_VALOR.roundTo(2, Currency::Rounding::HalfUp)}, {"M", i.PPI_VALORMIX.roundTo(2, Currency::Rounding::HalfUp)},
                            {"LOJ", Loja}, {"SEQ", i.PPI_SEQ}, {"PRP", i.PRP_CODIGO}})
            != TMDDatabase::rsOk)
            return false; // rolled back by the scope; the error was shown, the screen keeps the changes
    }
    tr.confirmar();
    return true;
}

} // namespace ConfigPromocaoItem
