/*
 * Runs one filtered query over CADPRODUTOINATIVOTPV and turns each record into a Linha. That same
 * Linha is what Excluir needs: its key picks the row to delete and its sale-type codes decide
 * which notices go out. Excluir deletes in a transaction of its own, and only after the commit
 * does it write the log and call HabiProdZuntFood, which sends its request lines through
 * CatalogoVenda.
 */
#include "backoffice/catalogue/ConsProdutoInativoTPV.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/FbClient.h"
#include "kit/Untfuncoes_mensagens.h"

namespace ConsProdutoInativoTPV {

namespace {
constexpr int ModuloIndisponivel = 28;
// Firebird's error codes for a foreign key violation and for an exception raised by the database's
// own rules; Excluir answers both with the same message.
constexpr qint64 ViolacaoChaveEstrangeira = 335544466;
constexpr qint64 ExcecaoRegra = 335544517;
} // namespace

QVector<Linha> Consultar(int loja, const Filtro &f)
{
    QString sql = QStringLiteral(
        "SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, T.TPV_CODIGO, V.TPV_CODIGOFC, (CASE T.TPV_CODIGO WHEN 0 THEN 'TODOS' ELSE "
        "V.TPV_NOME END) AS TPV_NOME FROM CADPRODUTOINATIVOTPV T INNER JOIN CADPRODUTO P ON (P.LOJ_CODIGO = T.LOJ_CODIGO) AND "
        "(P.PRO_CODIGO = T.PRO_CODIGO) LEFT JOIN CADTIPOVENDA V ON (V.LOJ_CODIGO = T.LOJ_CODIGO) AND (V.TPV_CODIGO = "
        "T.TPV_CODIGO) WHERE P.LOJ_CODIGO = :LOJ");
    SqlParams p{{"LOJ", loja}};
    if (f.produto > 0) {
        sql += QStringLiteral(" AND P.PRO_CODIGO = :PRO");
        p.push_back({QStringLiteral("PRO"), f.produto});
    }
    if (f.grupo > 0) {
        sql += QStringLiteral(" AND P.GRP_CODIGO = :GRP");
        p.push_back({QStringLiteral("GRP"), f.grupo});
    }
    if (f.tipoVenda > 0) {
        sql += QStringLiteral(" AND T.TPV_CODIGO = :TPV");
        p.push_back({QStringLiteral("TPV"), f.tipoVenda});
    }
    // Blank text adds no condition; otherwise "suco" becomes "%SUCO%", found anywhere in the
    // description. Only the search text is upper-cased, not the column.
    if (!f.descricao.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND P.PRO_DESCRICAO LIKE :DESCR");
        p.push_back({QStringLiteral("DESCR"), QStringLiteral("%") + f.descricao.toUpper() + QStringLiteral("%")});
    }
    sql += f.porDescricao ? QStringLiteral(" ORDER BY P.PRO_DESCRICAO, T.TPV_CODIGO")
                          : QStringLiteral(" ORDER BY P.PRO_CODIGO, T.TPV_CODIGO");
    QVector<Linha> r;
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return r;
    for (ds->First(); !ds->Eof(); ds->Next())
        r << Linha{int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                   ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed(),
                   int(ds->FieldByName(QStringLiteral("TPV_CODIGO")).asInteger()),
                   int(ds->FieldByName(QStringLiteral("TPV_CODIGOFC")).asInteger()),
                   ds->FieldByName(QStringLiteral("TPV_NOME")).asString().trimmed()};
    return r;
}

// Each request line is "0|product|kind", with kind 2 for delivery and 1 for take-out: code "0" for
// product 150 sends "0|150|2" and "0|150|1". Any other code sends nothing. The result is dropped,
// so a failed request does not reach the caller.
void HabiProdZuntFood(const QString &codigo, int produto)
{
    const QString entrega = QStringLiteral("0|%1|2").arg(produto), retirada = QStringLiteral("0|%1|1").arg(produto);
    QStringList linhas;
    if (codigo == QLatin1String("0"))
        linhas << entrega << retirada;
    else if (codigo == QLatin1String("8"))
        linhas << entrega;
    else if (codigo == QLatin1String("9"))
        linhas << retirada;
    if (!linhas.isEmpty())
        (void)CatalogoVenda::EnviRequProdIndi(linhas);
}

bool Excluir(int loja, const Linha &l)
{
    TMDCore &md = ModuloAtual();
    // The call centre hears at once that the product is back for delivery.
    if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CALLTIPOLAYOUT")).trimmed() == QLatin1String("2")
        && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CALLCENTER")).trimmed().toUpper() == QLatin1String("S")
        && (l.TPV_CODIGO == 0 || l.TPV_CODIGOFC == 2))
        (void)CatalogoVenda::GerarArqCallCenterControleProduto(0, l.PRO_CODIGO);
    const QString sql = QStringLiteral("DELETE FROM CADPRODUTOINATIVOTPV WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO AND TPV_CODIGO = :TPV");
    try {
        auto tr = MDDatabase(md).ibdConexao()->startTransaction();
        MDDatabase(md).ibdConexao()->execute(*tr, sql, {{"LOJ", loja}, {"PRO", l.PRO_CODIGO}, {"TPV", l.TPV_CODIGO}});
        tr->commit();
    } catch (const FbError &e) {
        // A refusal by the database's rules gets the fixed message; other errors go to TratarErro
        // with the statement. Returning here skips the log and the platform notice, so neither
        // reports a row that is still there.
        if (e.has(ViolacaoChaveEstrangeira) || e.has(ExcecaoRegra))
            Untfuncoes::MensagemFK();
        else
            (void)MDDatabase(md).TratarErro(e, QStringLiteral("ConsProdutoInativoTPV::Excluir"), sql);
        return false;
    }
    MDLogs(md).GravarLogBD(loja, ModuloIndisponivel, 3, QStringLiteral("%1 - %2 - %3").arg(l.PRO_CODIGO).arg(l.PRO_DESCRICAO, l.TPV_NOME));
    // These codes come from TPV_CODIGOFC, while the "every sale type" test below reads TPV_CODIGO;
    // the two columns are not interchangeable.
    if (l.TPV_CODIGOFC == 8 || l.TPV_CODIGOFC == 9)
        HabiProdZuntFood(QString::number(l.TPV_CODIGOFC), l.PRO_CODIGO);
    if (l.TPV_CODIGO == 0)
        HabiProdZuntFood(QStringLiteral("0"), l.PRO_CODIGO);
    return true;
}

} // namespace ConsProdutoInativoTPV
