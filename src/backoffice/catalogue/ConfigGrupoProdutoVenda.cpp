/*
 * Reads a store's product groups and writes their sale settings, either the changed columns of one
 * group or the chosen columns of many. Both writers build the SET list and its named parameters
 * side by side, so a new column needs an entry in each. They return true without touching the
 * database when the list is empty, and raise the data version only after a successful write.
 */
#include "backoffice/catalogue/ConfigGrupoProdutoVenda.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/db/FbClient.h"

namespace ConfigGrupoProdutoVenda {

namespace {
// Text that is not a whole number becomes null, so clearing the cell unsets the priority; " 7 "
// gives 7.
SqlValue prioridade(const QString &t)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? SqlValue(v) : SqlValue();
}
// A flag never set stays null.
SqlValue texto(const QString &t)
{
    return t.isEmpty() ? SqlValue() : SqlValue(t.toUpper());
}
} // namespace

QVector<Grupo> Carregar(int loja)
{
    QVector<Grupo> r;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_RESUMOMOV, GRP_PRIORIDADE, "
                                                  "GRP_ATALHO, GRP_ATALHOPDA FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :LOJ ORDER BY "
                                                  "GRP_CODIGO"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        != TMDDatabase::rsOk)
        return r;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // A null priority becomes empty text, distinct from "0", so that never set and zero stay
        // apart when Gravar compares.
        const SqlValue pri = ds->FieldByName(QStringLiteral("GRP_PRIORIDADE"));
        r << Grupo{int(ds->FieldByName(QStringLiteral("GRP_CODIGO")).asInteger()),
                   ds->FieldByName(QStringLiteral("GRP_DESCRICAO")).asString().trimmed(),
                   ds->FieldByName(QStringLiteral("GRP_RESUMOMOV")).asString().trimmed(),
                   ds->FieldByName(QStringLiteral("GRP_ATALHO")).asString().trimmed(),
                   ds->FieldByName(QStringLiteral("GRP_ATALHOPDA")).asString().trimmed(),
                   pri.isNull() ? QString() : QString::number(pri.asInteger())};
    }
    return r;
}

// With GRP_ATALHO going from "N" to "s" and GRP_PRIORIDADE from "" to "5", the statement sets
// GRP_ATALHO = :ATA, GRP_PRIORIDADE = :PRI with "S" and 5. A column equal to `antes` is left out,
// so `antes` must be the row as Carregar read it.
bool Gravar(int loja, const Grupo &g, const Grupo &antes)
{
    TMDCore &md = ModuloAtual();
    QStringList sets;
    SqlParams p{{"LOJ", loja}, {"GRP", g.GRP_CODIGO}};
    const auto coluna = [&](const QString &nome, const char *param, const QString &novo, const QString &velho, SqlValue valor) {
        if (novo == velho)
            return;
        sets << QStringLiteral("%1 = :%2").arg(nome, QLatin1String(param));
        p.push_back({QString::fromLatin1(param), std::move(valor)});
    };
    coluna(QStringLiteral("GRP_RESUMOMOV"), "RES", g.GRP_RESUMOMOV, antes.GRP_RESUMOMOV, texto(g.GRP_RESUMOMOV));
    coluna(QStringLiteral("GRP_ATALHO"), "ATA", g.GRP_ATALHO, antes.GRP_ATALHO, texto(g.GRP_ATALHO));
    coluna(QStringLiteral("GRP_ATALHOPDA"), "PDA", g.GRP_ATALHOPDA, antes.GRP_ATALHOPDA, texto(g.GRP_ATALHOPDA));
    coluna(QStringLiteral("GRP_PRIORIDADE"), "PRI", g.GRP_PRIORIDADE, antes.GRP_PRIORIDADE, prioridade(g.GRP_PRIORIDADE));
    // Going on would send an UPDATE with an empty SET list.
    if (sets.isEmpty())
        return true;
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADGRUPOPRODUTO SET %1 WHERE LOJ_CODIGO = :LOJ AND GRP_CODIGO = :GRP")
                                       .arg(sets.join(QStringLiteral(", "))),
                                   3, TMDDatabase::ibtPrincipal, p)
        != TMDDatabase::rsOk) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }
    CatalogoVenda::AtualizarVersaoDados();
    return true;
}

// An unset value means leave alone, so a bulk change can give a priority but cannot clear one;
// Gravar can, through an empty text.
bool AplicarEmLote(int loja, const QVector<int> &grupos, const Alteracao &a)
{
    QStringList sets;
    SqlParams p{{"LOJ", loja}};
    if (a.GRP_RESUMOMOV) {
        sets << QStringLiteral("GRP_RESUMOMOV = :RES");
        p.push_back({QStringLiteral("RES"), *a.GRP_RESUMOMOV});
    }
    if (a.GRP_ATALHO) {
        sets << QStringLiteral("GRP_ATALHO = :ATA");
        p.push_back({QStringLiteral("ATA"), a.GRP_ATALHO->toUpper()});
    }
    if (a.GRP_ATALHOPDA) {
        sets << QStringLiteral("GRP_ATALHOPDA = :PDA");
        p.push_back({QStringLiteral("PDA"), a.GRP_ATALHOPDA->toUpper()});
    }
    if (a.GRP_PRIORIDADE) {
        sets << QStringLiteral("GRP_PRIORIDADE = :PRI");
        p.push_back({QStringLiteral("PRI"), *a.GRP_PRIORIDADE});
    }
    if (sets.isEmpty() || grupos.isEmpty())
        return true;
    const QString sql = QStringLiteral("UPDATE CADGRUPOPRODUTO SET %1 WHERE LOJ_CODIGO = :LOJ AND GRP_CODIGO = :GRP").arg(sets.join(QStringLiteral(", ")));
    TMDCore &md = ModuloAtual();
    // The transaction is started directly on the connection, and a failure on one group throws
    // FbError past commit(), so the groups updated before it do not keep the change.
    try {
        auto tr = MDDatabase(md).ibdConexao()->startTransaction();
        for (int g : grupos) {
            // A fresh copy for each group keeps a single GRP parameter; pushing onto p itself
            // would add one more with every group.
            SqlParams pg = p;
            pg.push_back({QStringLiteral("GRP"), g});
            MDDatabase(md).ibdConexao()->execute(*tr, sql, pg);
        }
        tr->commit();
    } catch (const FbError &e) {
        (void)MDDatabase(md).TratarErro(e, QStringLiteral("ConfigGrupoProdutoVenda::AplicarEmLote"), sql);
        return false;
    }
    CatalogoVenda::AtualizarVersaoDados();
    return true;
}

// Changes an existing setting row only; a store without one does not get it here. A failure is
// cancelled, and the caller is not told, as there is no result.
void ConfigurarProdutoSincronizado(int loja, const QString &flag)
{
    TMDCore &md = ModuloAtual();
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = :V WHERE CFG_HABILITACAO = 'CFG_SCXPRODUTOSINCRONIZADO' "
                                      "AND LOJ_CODIGO = :LOJ"),
                       3, TMDDatabase::ibtAuxiliar, {{"V", flag}, {"LOJ", loja}})
        != TMDDatabase::rsOk)
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtAuxiliar);
}

} // namespace ConfigGrupoProdutoVenda
