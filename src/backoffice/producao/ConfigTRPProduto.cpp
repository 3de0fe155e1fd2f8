/*
 * Loads the products of a store with their three production terminals, checks an edited line and
 * writes the lines back. Carregar fills a vector of Linha in which trp holds the editable codes
 * and original the codes as loaded; Salvar asks alterada() which products changed, writes the
 * lines and then makes original equal to trp. Writes run inside a TransacaoEscopo and are kept
 * only when confirmar() is reached. ValidarLinha works on memory alone, with the displays given by
 * the caller.
 */
#include "backoffice/producao/ConfigTRPProduto.h"

#include "backoffice/catalogue/ConfigAliquotaGeral.h"
#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"

#include <QHash>

namespace ConfigTRPProduto {

namespace {
// Limits the size of one UPDATE. A full block carries 300 WHEN branches and 701 parameters: two
// per branch, one per product for the IN list, and the store.
constexpr int ProdutosPorComando = 100;
} // namespace

// The list is cleared first, so a false return leaves it empty and not with the lines of an
// earlier call.
bool Carregar(int loja, int grupo, std::vector<Linha> &linhas)
{
    linhas.clear();
    TMDCore &md = ModuloAtual();
    if (ConfigTRPPDV::Displays(loja).empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe TRP cadastrado para configurar."));
        return false;
    }
    {
        // A row another writer inserted meanwhile only makes this insert fail: the rows exist.
        TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar2);
        // The three inserts stand or fall together: the first failure ends the loop and skips
        // confirmar(). Loading goes on regardless, but the query below starts from RELTRPPRODUTO,
        // so products still without rows are not listed. NOT EXISTS makes a repeated load insert
        // nothing new.
        bool inseridas = true;
        for (int seq = 1; seq <= 3 && inseridas; ++seq)
            inseridas = MDDatabase(md).ExecutarSQL(
                            QStringLiteral("INSERT INTO RELTRPPRODUTO (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA, TRP_CODIGO) "
                                           "SELECT P.LOJ_CODIGO, P.PRO_CODIGO, CAST(:SEQ AS SMALLINT), 0 FROM CADPRODUTO P WHERE P.LOJ_CODIGO = :LOJ "
                                           "AND NOT EXISTS (SELECT 1 FROM RELTRPPRODUTO R WHERE R.LOJ_CODIGO = P.LOJ_CODIGO "
                                           "AND R.PRO_CODIGO = P.PRO_CODIGO AND R.TPP_SEQUENCIA = :SEQ2)"),
                            0, tr.componente(), {{QStringLiteral("SEQ"), seq}, {QStringLiteral("LOJ"), loja}, {QStringLiteral("SEQ2"), seq}})
                        == TMDDatabase::rsOk;
        if (inseridas)
            tr.confirmar();
    }
    // DISTINCT folds the sequence rows of a product into a single line. The LEFT JOIN keeps
    // products that have no reference product.
    QString sql = QStringLiteral("SELECT DISTINCT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_CODIGOREFERENCIA, P2.PRO_DESCRICAO AS PRO_REFERENCIADESCRICAO "
                                 "FROM RELTRPPRODUTO R INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = R.LOJ_CODIGO AND P.PRO_CODIGO = R.PRO_CODIGO "
                                 "LEFT JOIN CADPRODUTO P2 ON P2.LOJ_CODIGO = P.LOJ_CODIGO AND P2.PRO_CODIGO = P.PRO_CODIGOREFERENCIA "
                                 "WHERE R.LOJ_CODIGO = :LOJ");
    SqlParams params{{QStringLiteral("LOJ"), loja}};
    if (grupo > 0) {
        sql += QStringLiteral(" AND P.GRP_CODIGO = :GRP");
        params.push_back({QStringLiteral("GRP"), grupo});
    }
    sql += QStringLiteral(" ORDER BY P.PRO_DESCRICAO, P.PRO_CODIGO");
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk) {
        ConfigAliquotaGeral::EncerrarLeitura(md);
        return false;
    }
    // Maps a product code to its index in linhas, so the terminals read next find their line
    // without a search. An index stays valid while the vector grows; a pointer would not.
    QHash<int, size_t> pos;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        l.PRO_DESCRICAO = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
        l.PRO_CODIGOREFERENCIA = int(ds->FieldByName(QStringLiteral("PRO_CODIGOREFERENCIA")).asInteger());
        l.PRO_REFERENCIADESCRICAO = ds->FieldByName(QStringLiteral("PRO_REFERENCIADESCRICAO")).asString();
        pos.insert(l.PRO_CODIGO, linhas.size());
        linhas.push_back(l);
    }
    // The terminals: an unknown terminal (0 included) stays empty.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT R.PRO_CODIGO, R.TPP_SEQUENCIA, T.TRP_CODIGO, T.TRP_DESCRICAO FROM RELTRPPRODUTO R "
                                                "INNER JOIN CADTRP T ON T.LOJ_CODIGO = R.LOJ_CODIGO AND T.TRP_CODIGO = R.TRP_CODIGO "
                                                "WHERE R.LOJ_CODIGO = :LOJ ORDER BY R.PRO_CODIGO"),
                                 ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}})
        == TMDDatabase::rsOk) {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const auto it = pos.find(int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()));
            const int seq = int(ds->FieldByName(QStringLiteral("TPP_SEQUENCIA")).asInteger());
            // This query covers the whole store, even when a group was asked for, so products
            // outside the list are expected and skipped. The range test protects the three-element
            // arrays.
            if (it == pos.end() || seq < 1 || seq > 3)
                continue;
            Linha &l = linhas[it.value()];
            // Both get the same value, so a freshly loaded line starts with no difference between
            // its current and its original codes.
            l.trp[seq - 1] = l.original[seq - 1] = int(ds->FieldByName(QStringLiteral("TRP_CODIGO")).asInteger());
            l.descricao[seq - 1] = ds->FieldByName(QStringLiteral("TRP_DESCRICAO")).asString();
        }
    }
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return true;
}

// Writes all the lines passed, not just the changed ones. An empty list succeeds at once and
// leaves comandos untouched.
bool Salvar(int loja, std::vector<Linha> &linhas, int *comandos)
{
    if (linhas.empty())
        return true;
    TMDCore &md = ModuloAtual();
    int enviados = 0;
    QStringList alterados;
    // Collected before the write, because original is overwritten after it and the changes could
    // no longer be told.
    for (const Linha &l : linhas)
        if (l.alterada())
            alterados << QString::number(l.PRO_CODIGO);
    bool ok = true;
    {
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        // 250 lines give three statements, of 100, 100 and 50 products. The first failure ends the
        // loop.
        for (size_t inicio = 0; inicio < linhas.size() && ok; inicio += ProdutosPorComando) {
            const size_t fim = std::min(linhas.size(), inicio + ProdutosPorComando);
            QString sql = QStringLiteral("UPDATE RELTRPPRODUTO SET TRP_CODIGO = (CASE");
            SqlParams params;
            QStringList produtos;
            for (size_t i = inicio; i < fim; ++i) {
                const Linha &l = linhas[i];
                for (int s = 0; s < 3; ++s) {
                    // Numbers the parameters within the statement, three per product, so names do
                    // not collide: the third product of a block (offset 2) with sequence 2 (s = 1)
                    // gives n = 7, hence :P7 and :T7.
                    const int n = int(i - inicio) * 3 + s;
                    sql += QStringLiteral(" WHEN (TPP_SEQUENCIA = %1 AND PRO_CODIGO = :P%2) THEN CAST(:T%2 AS SMALLINT)").arg(s + 1).arg(n);
                    params.push_back({QStringLiteral("P%1").arg(n), l.PRO_CODIGO});
                    params.push_back({QStringLiteral("T%1").arg(n), l.trp[s]});
                }
                produtos << QStringLiteral(":I%1").arg(i - inicio);
                params.push_back({QStringLiteral("I%1").arg(i - inicio), l.PRO_CODIGO});
            }
            // The ELSE keeps the current code of any row the branches do not match. Without it the
            // CASE would give NULL for such a row.
            sql += QStringLiteral(" ELSE TRP_CODIGO END) WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO IN (%1)").arg(produtos.join(QStringLiteral(", ")));
            params.push_back({QStringLiteral("LOJ"), loja});
            // Counted before it runs, so a failing statement is included in comandos.
            ++enviados;
            ok = MDDatabase(md).ExecutarSQL(sql, 0, tr.componente(), params) == TMDDatabase::rsOk;
        }
        if (ok)
            tr.confirmar();
    }
    if (!ok)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao gravar configuração."));
    if (comandos)
        *comandos = enviados;
    if (!ok)
        return false;
    // Done only after the commit: the lines now match the table, and a second save without edits
    // copies nothing to other products.
    for (Linha &l : linhas)
        for (int s = 0; s < 3; ++s)
            l.original[s] = l.trp[s];
    // The products that take their settings from a changed product take its terminals too.
    if (!alterados.isEmpty()) {
        // A second transaction, separate from the one already committed, so a failure while
        // copying cannot undo the saved lines. That is why the method still returns true then and
        // only shows a warning.
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        bool copiado = true;
        // Once one copy fails, the && skips the remaining statements. The EXISTS limits the update
        // to sequences the source product has; without it the subquery would write NULL.
        for (const QString &p : alterados)
            copiado = copiado
                      && MDDatabase(md).ExecutarSQL(
                             QStringLiteral("UPDATE RELTRPPRODUTO R SET R.TRP_CODIGO = (SELECT S.TRP_CODIGO FROM RELTRPPRODUTO S WHERE "
                                            "S.LOJ_CODIGO = R.LOJ_CODIGO AND S.PRO_CODIGO = :P AND S.TPP_SEQUENCIA = R.TPP_SEQUENCIA) "
                                            "WHERE R.LOJ_CODIGO = :LOJ AND R.PRO_CODIGO IN (SELECT C.PRO_CODIGO FROM CADPRODUTO C "
                                            "WHERE C.LOJ_CODIGO = :LOJ AND C.PRO_CODIGOREFERENCIA = :P2) AND EXISTS (SELECT 1 FROM RELTRPPRODUTO S "
                                            "WHERE S.LOJ_CODIGO = R.LOJ_CODIGO AND S.PRO_CODIGO = :P3 AND S.TPP_SEQUENCIA = R.TPP_SEQUENCIA)"),
                             0, tr.componente(),
                             {{QStringLiteral("P"), p.toInt()}, {QStringLiteral("LOJ"), loja}, {QStringLiteral("P2"), p.toInt()},
                              {QStringLiteral("P3"), p.toInt()}})
                             == TMDDatabase::rsOk;
        if (copiado)
            tr.confirmar();
        // ReplDadoProdRefeAguarde receives the changed codes as one comma-separated list, and is
        // called only if all the copies succeeded.
        if (!copiado || !Untfuncoes::ReplDadoProdRefeAguarde(alterados.join(QLatin1Char(','))))
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A configuração foi gravada, mas não foi copiada aos produtos que a usam como referência."));
    }
    return true;
}

} // namespace ConfigTRPProduto

namespace ConfigTRPProduto {

// Say antes is 2, 3, 4, the line now holds 2, 9, 5, and 9 is not registered. Sequence 1 passes,
// sequence 2 goes back to 3 with its name, sequence 3 keeps 5 but loses its name, and the result
// is 2.
int ValidarLinha(const std::vector<Display> &displays, Linha &linha, const int antes[3])
{
    for (int s = 0; s < 3; ++s) {
        if (ConfigTRPPDV::Definir(displays, linha, s + 1, linha.trp[s]))
            continue;
        linha.trp[s] = antes[s];
        // Cleared before the search, so a previous code that is not among the displays, such as 0,
        // ends with an empty name and not the one of the refused entry.
        linha.descricao[s].clear();
        for (const Display &d : displays)
            if (d.TRP_CODIGO == antes[s])
                linha.descricao[s] = d.TRP_DESCRICAO;
        for (int t = s + 1; t < 3; ++t) // typed but not checked: no name yet
            if (linha.trp[t] != antes[t])
                linha.descricao[t].clear();
        return s + 1;
    }
    return 0;
}

} // namespace ConfigTRPProduto
