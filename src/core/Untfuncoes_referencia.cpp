/*
 * Copies the tax, scale, route and note settings of reference products to the products that point
 * to them through PRO_CODIGOREFERENCIA. ReplicarProdutosReferencia parses the codes, finds the
 * references, reads each one into a Referencia and writes it over each derived product of the
 * current store, all within one transaction scope. A failed read ends the run, whereas a failed
 * write is only counted. ReplDadoProdRefe reduces the outcome to a bool, and
 * ReplDadoProdRefeAguarde adds a quick look-up and a waiting message around it.
 */
#include "core/Untfuncoes_referencia.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"

#include <array>

namespace Untfuncoes {

namespace {

// What a derived product takes from its reference: the product's own columns and the store's.
constexpr std::array ColunasProduto = {"OCS_CODIGO", "CSO_CODIGO", "PIS_CST", "COF_CST", "CMI_CODIGO", "CMS_CODIGO", "PRO_REDBC",
                                       "PRO_REDBCST", "PRO_ESTOQUE", "PRO_OBSOBRIGATORIA", "PRO_PRIORIZAR", "MDI_CODIGO", "PRO_CEST"};
// The SELECT list, the upsert columns and the copied values all follow the order of this array, so
// a column added here is carried through all three. The names must exist in RCADPRODUTO.
constexpr std::array ColunasLoja = {"PRO_CST", "PRO_GERARBARRA", "PRO_BALANCA", "DPI_CODIGO", "TRP_CODIGO", "PRO_MICROTERMINAL",
                                    "PRO_COMBINACAO", "PRO_COMPOSICAO", "PRO_ALIQUOTA", "PRO_QTDEFRACIONADA", "PRO_OBSOBRIGATORIA",
                                    "PRO_CFOP", "PRO_CGP", "PRO_IAT", "PRO_IPPT", "PRO_ST", "PRO_TIPOITEM", "PRO_NCM",
                                    "PRO_BALEXPORTAR", "PRO_BALTIPOIMPRESSAO", "PRO_BALCODDEPTO", "PRO_BALIMPVALIDADE",
                                    "PRO_BALVALIDADE", "PRO_BALIMPDATAEMBALAGEM", "PRO_ALIQTRIBUTOEST", "PRO_ALIQTRIBUTOSMUN",
                                    "PRO_ALIQTRIBUTOSFED"};
// Scale flags: an empty flag of the reference is written as "N", any other empty value as null.
bool flagBalanca(const QString &c)
{
    return c == QLatin1String("PRO_BALEXPORTAR") || c == QLatin1String("PRO_BALIMPVALIDADE") || c == QLatin1String("PRO_BALIMPDATAEMBALAGEM");
}

// Null and text of blanks both count as empty: blanks in PRO_BALEXPORTAR become "N" and blanks in
// PRO_NCM become null. A numeric 0 is a value and is copied as it is.
SqlValue valorCopiado(const QString &coluna, const SqlValue &v)
{
    const bool vazio = v.isNull() || (std::holds_alternative<QString>(v.storage()) && v.asString().trimmed().isEmpty());
    if (!vazio)
        return v;
    return flagBalanca(coluna) ? SqlValue(QStringLiteral("N")) : SqlValue();
}

template <size_t N> QString listaColunas(const std::array<const char *, N> &c)
{
    QStringList l;
    for (const char *n : c)
        l << QLatin1String(n);
    return l.join(QStringLiteral(", "));
}

// UPDATE OR INSERT of one row: the key columns and the copied ones, every value bound.
QString upsert(const QString &tabela, const QStringList &colunas, const QString &chave)
{
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral(":V%1").arg(i);
    return QStringLiteral("UPDATE OR INSERT INTO %1 (%2) VALUES (%3) MATCHING (%4)")
        .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")), chave);
}

// Names the values V0, V1 and so on by position, to fit the placeholders of upsert; the vector
// must therefore be in the same order as the column list given there.
SqlParams valores(const std::vector<SqlValue> &v)
{
    SqlParams p;
    for (size_t i = 0; i < v.size(); ++i)
        p.emplace_back(QStringLiteral("V%1").arg(i), v[i]);
    return p;
}

// Everything read for one reference before any of its derived products is written. The product and
// store vectors hold a single row, while the route and note lists can hold rows of several stores,
// with the current store's last.
struct Referencia
{
    std::vector<SqlValue> produto;  // ColunasProduto, empty when R has no row
    std::vector<SqlValue> loja;     // ColunasLoja, empty when R has no row
    std::vector<std::array<SqlValue, 2>> rotas;         // TPP_SEQUENCIA, TRP_CODIGO
    std::vector<std::array<SqlValue, 3>> rotasPdv;      // PDV_CODIGO, TRP_CODIGO, TPD_SEQUENCIA
    std::vector<SqlValue> observacoes;                  // OBS_CODIGO
    std::vector<qint64> derivados;
};

} // namespace

// Cuts the comma-separated codes into batches of at most 1490, so 3000 codes give lists of 1490,
// 1490 and 20. Empty entries are skipped, but one entry that is not an integer, blanks included,
// fails the whole call, and listas may then already hold full batches. An empty text gives no
// lists and true.
bool ListasCodigosReferencia(const QString &Codigos, QList<QList<qint64>> &listas)
{
    listas.clear();
    QList<qint64> atual;
    for (const QString &c : Codigos.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 n = c.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        atual << n;
        if (atual.size() == 1490) {
            listas << atual;
            atual.clear();
        }
    }
    if (!atual.isEmpty())
        listas << atual;
    return true;
}

// Returns before r.lido is set when the codes are invalid or a read fails, so a caller can tell
// such a run from one that completed with some failed writes.
ResultadoReplicacao ReplicarProdutosReferencia(TMDCore &md, const QString &Codigos)
{
    ResultadoReplicacao r;
    TMDDatabase &db = MDDatabase(md);
    const int loja = MDIdentity(md).iLOJ_CODIGO;
    auto registrar = [&md](const QString &t) { MDLogs(md).GravarLogPDVTXT(QStringLiteral("PRODUTOREFERENCIA"), t); };

    QList<QList<qint64>> listas;
    if (!ListasCodigosReferencia(Codigos, listas)) {
        registrar(QStringLiteral("lista de produtos de referência inválida: ") + Codigos.left(200));
        return r;
    }
    QString sql = QStringLiteral("SELECT DISTINCT PRO_CODIGOREFERENCIA FROM CADPRODUTO WHERE ");
    SqlParams par;
    // An empty Codigos means every reference in use. This must stay apart from a text such as ","
    // that holds no code, which ends below as a finished run with nothing to do instead of
    // touching every reference.
    if (Codigos.trimmed().isEmpty()) {
        sql += QStringLiteral("PRO_CODIGOREFERENCIA IS NOT NULL");
    } else {
        if (listas.isEmpty()) {
            r.lido = true;
            return r;
        }
        QStringList ou;
        for (const QList<qint64> &l : listas) {
            QStringList marcas;
            for (qint64 c : l) {
                // The placeholder takes its number before the parameter is added, so both lines
                // see the same size. Counting on par keeps the names unique across batches: the
                // second batch starts at :C1490.
                marcas << QStringLiteral(":C%1").arg(par.size());
                par.emplace_back(QStringLiteral("C%1").arg(par.size()), c);
            }
            ou << QStringLiteral("PRO_CODIGOREFERENCIA IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        sql += QLatin1Char('(') + ou.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }

    // The reads and writes below all use this scope's component, so they belong to the same
    // transaction.
    TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar2);
    const quint8 c = tr.componente();
    QList<qint64> refs;
    // The codes are gathered in a list first, because the loop further down runs its own queries
    // and writes on the same component.
    if (db.ConsultarLinhas(sql, c, par, [](const std::vector<FieldDef> &) {}, [&refs](const FbLinha &l) { refs << l.valor(0).asInteger(); })
        != TMDDatabase::rsOk)
        return r;

    // Each reference: its rows read (the current store's first), then written over each derived product.
    const QString ordem = QStringLiteral(" ORDER BY CASE WHEN LOJ_CODIGO = :L THEN 0 ELSE 1 END");
    // The reverse of the order above, since these queries return all rows and they are written in
    // turn, so the last one wins. If another store has route 5 and the current store route 7 for
    // the same TPP_SEQUENCIA, 5 is written first and 7 replaces it.
    const QString ordemDetalhe = QStringLiteral(" ORDER BY CASE WHEN LOJ_CODIGO = :L THEN 1 ELSE 0 END");
    // The two key columns come first, and the value vectors built in the loop start with loja and
    // d to match.
    QStringList colsProduto{QStringLiteral("LOJ_CODIGO"), QStringLiteral("PRO_CODIGO")};
    for (const char *n : ColunasProduto)
        colsProduto << QLatin1String(n);
    QStringList colsLoja{QStringLiteral("LOJ_CODIGO"), QStringLiteral("PRO_CODIGO")};
    for (const char *n : ColunasLoja)
        colsLoja << QLatin1String(n);
    const QString sqlProduto = upsert(QStringLiteral("CADPRODUTO"), colsProduto, QStringLiteral("LOJ_CODIGO, PRO_CODIGO"));
    const QString sqlLoja = upsert(QStringLiteral("RCADPRODUTO"), colsLoja, QStringLiteral("LOJ_CODIGO, PRO_CODIGO"));
    const QString sqlRota = upsert(QStringLiteral("RELTRPPRODUTO"),
                                   {QStringLiteral("LOJ_CODIGO"), QStringLiteral("PRO_CODIGO"), QStringLiteral("TPP_SEQUENCIA"), QStringLiteral("TRP_CODIGO")},
                                   QStringLiteral("LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA"));
    const QString sqlRotaPdv = upsert(QStringLiteral("RELTRPPDV"),
                                      {QStringLiteral("LOJ_CODIGO"), QStringLiteral("PRO_CODIGO"), QStringLiteral("PDV_CODIGO"), QStringLiteral("TRP_CODIGO"),
                                       QStringLiteral("TPD_SEQUENCIA")},
                                      QStringLiteral("LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA"));
    // All three columns are part of the key, so repeating a note changes nothing and notes the
    // derived product already has stay in place.
    const QString sqlObs = upsert(QStringLiteral("CONFIGOBSPRODUTO"),
                                  {QStringLiteral("LOJ_CODIGO"), QStringLiteral("PRO_CODIGO"), QStringLiteral("OBS_CODIGO")},
                                  QStringLiteral("LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO"));

    // A failed statement is counted and the copy goes on with the next one.
    auto executar = [&](const QString &s, const std::vector<SqlValue> &v) {
        if (db.ExecutarSQL(s, 0, c, valores(v)) != TMDDatabase::rsOk)
            ++r.falhas;
    };
    // Reads one row, preferring the current store's and falling back to another store's. Names in
    // nomes must be in the same order as cols, because the name at each position decides how an
    // empty value is replaced. Without any row the result is still true and saida stays empty.
    auto primeira = [&](const QString &tabela, const QString &cols, qint64 ref, std::vector<SqlValue> &saida, const auto &nomes) -> bool {
        return db.ConsultarLinhas(QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE PRO_CODIGO = :R").arg(cols, tabela) + ordem, c,
                                  {{"R", ref}, {"L", loja}}, [](const std::vector<FieldDef> &) {},
                                  [&](const FbLinha &l) {
                                      saida.clear();
                                      for (int i = 0; i < l.campos(); ++i)
                                          saida.push_back(valorCopiado(QLatin1String(nomes[size_t(i)]), l.valor(i)));
                                  })
            == TMDDatabase::rsOk;
    };

    for (qint64 ref : refs) {
        Referencia R;
        const SqlParams pr{{"R", ref}, {"L", loja}};
        // The chain stops at the first query that fails, so nothing is written from a partly read
        // reference.
        const bool lidos =
            primeira(QStringLiteral("CADPRODUTO"), listaColunas(ColunasProduto), ref, R.produto, ColunasProduto)
            && primeira(QStringLiteral("RCADPRODUTO"), listaColunas(ColunasLoja), ref, R.loja, ColunasLoja)
            && db.ConsultarLinhas(QStringLiteral("SELECT TPP_SEQUENCIA, TRP_CODIGO FROM RELTRPPRODUTO WHERE PRO_CODIGO = :R") + ordemDetalhe, c, pr,
                                  [](const std::vector<FieldDef> &) {}, [&R](const FbLinha &l) { R.rotas.push_back({l.valor(0), l.valor(1)}); })
                   == TMDDatabase::rsOk
            && db.ConsultarLinhas(QStringLiteral("SELECT PDV_CODIGO, TRP_CODIGO, TPD_SEQUENCIA FROM RELTRPPDV WHERE PRO_CODIGO = :R") + ordemDetalhe, c, pr,
                                  [](const std::vector<FieldDef> &) {},
                                  [&R](const FbLinha &l) { R.rotasPdv.push_back({l.valor(0), l.valor(1), l.valor(2)}); })
                   == TMDDatabase::rsOk
            && db.ConsultarLinhas(QStringLiteral("SELECT OBS_CODIGO FROM CONFIGOBSPRODUTO WHERE PRO_CODIGO = :R") + ordemDetalhe, c, pr,
                                  [](const std::vector<FieldDef> &) {}, [&R](const FbLinha &l) { R.observacoes.push_back(l.valor(0)); })
                   == TMDDatabase::rsOk
            // Derived products of this store only: another store's product is not given a row here.
            && db.ConsultarLinhas(QStringLiteral("SELECT PRO_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = :L AND PRO_CODIGOREFERENCIA = :R "
                                                 "AND PRO_CODIGO <> :R ORDER BY PRO_CODIGO"),
                                  c, pr, [](const std::vector<FieldDef> &) {}, [&R](const FbLinha &l) { R.derivados.push_back(l.valor(0).asInteger()); })
                   == TMDDatabase::rsOk;
        // Leaves without reaching confirmar(), even when earlier references have already been
        // written in this run.
        if (!lidos)
            return r;
        // Counts each reference that was read, including one that has no derived product in this
        // store.
        ++r.referencias;
        for (qint64 d : R.derivados) {
            ++r.derivados;
            // Without a row in the reference there is nothing to copy, and writing anyway would
            // leave the statement with fewer values than placeholders.
            if (!R.produto.empty()) {
                std::vector<SqlValue> v{loja, d};
                v.insert(v.end(), R.produto.begin(), R.produto.end());
                executar(sqlProduto, v);
            }
            if (!R.loja.empty()) {
                std::vector<SqlValue> v{loja, d};
                v.insert(v.end(), R.loja.begin(), R.loja.end());
                executar(sqlLoja, v);
            }
            // Routes and notes are only added or updated; those the derived product has beyond the
            // reference's are not deleted.
            for (const auto &x : R.rotas)
                executar(sqlRota, {loja, d, x[0], x[1]});
            for (const auto &x : R.rotasPdv)
                executar(sqlRotaPdv, {loja, d, x[0], x[1], x[2]});
            for (const SqlValue &o : R.observacoes)
                executar(sqlObs, {loja, d, o});
        }
    }
    // Confirms even when r.falhas is above 0, so one rejected row does not undo the others; the
    // log entry below records how many failed.
    tr.confirmar();
    r.lido = true;
    if (r.falhas > 0)
        registrar(QStringLiteral("%1 instrução(ões) da cópia dos produtos de referência falharam; as demais foram gravadas.").arg(r.falhas));
    return r;
}

bool ReplDadoProdRefe(TMDCore &md, const QString &Codigos) { return ReplicarProdutosReferencia(md, Codigos).ok(); }

bool ReplDadoProdRefe(const QString &Codigos) { return ReplDadoProdRefe(ModuloAtual(), Codigos); }

// Looks for any product with a reference before showing the waiting message, so a store that does
// not use references sees no message and gets true at once. This look-up ignores Codigos. A failed
// look-up gives false.
bool ReplDadoProdRefeAguarde(TMDCore &md, const QString &Codigos)
{
    DataSetPtr ds;
    TMDDatabase &db = MDDatabase(md);
    if (db.Consultar(QStringLiteral("SELECT FIRST 1 PRO_CODIGO FROM CADPRODUTO WHERE PRO_CODIGOREFERENCIA IS NOT NULL"), ds,
                     TMDDatabase::ibtAuxiliar2)
        != TMDDatabase::rsOk)
        return false;
    const bool ha = !ds->IsEmpty();
    // The data set is released before the transaction it was read in is cancelled.
    ds.reset();
    // Cancels only when no work is open on this component, so that a caller's own pending changes
    // there are not lost.
    if (!db.TrabalhoAberto(TMDDatabase::ibtAuxiliar2))
        db.CancelarTransacao(TMDDatabase::ibtAuxiliar2); // the look-up leaves no transaction behind
    if (!ha)
        return true;
    Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, true);
    const bool ok = ReplDadoProdRefe(md, Codigos);
    // Ends the waiting message begun above, whether the copy succeeded or not, which is why the
    // result is kept in ok first.
    Mensagem(kAtencao, QString(), false, false, false);
    return ok;
}

bool ReplDadoProdRefeAguarde(const QString &Codigos) { return ReplDadoProdRefeAguarde(ModuloAtual(), Codigos); }

} // namespace Untfuncoes
