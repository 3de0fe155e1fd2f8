#include "reports/FlashVendas.h"

#include "sale/model/ValorItemSql.h"

#include <map>

namespace FlashVendas {

namespace {

const QString kValor = QStringLiteral("SUM(%1)").arg(ValorItemSql::Liquido(QStringLiteral("VI")));

// The joins and filters both queries share; `produto`: CADPRODUTO joined (inner) for the group.
QString deOnde(const Filtro &f, SqlParams &p, bool produtoSempre)
{
    QString s = QStringLiteral(" FROM VENDAITEM VI JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA "
                               "AND V.VEN_CONTROLE = VI.VEN_CONTROLE LEFT JOIN VENDANFE VN ON VN.LOJ_CODIGO = VI.LOJ_CODIGO "
                               "AND VN.CAI_DATA = VI.CAI_DATA AND VN.VEN_CONTROLE = VI.VEN_CONTROLE");
    if (produtoSempre)
        s += QStringLiteral(" LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO");
    else if (f.grupo > 0)
        s += QStringLiteral(" JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO");
    s += QStringLiteral(" WHERE VI.CAI_DATA = :DIA AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' AND VI.LOJ_CODIGO = :LOJA "
                        "AND COALESCE(VN.VNE_TIPONF, 'V') = 'V'");
    p = {{QStringLiteral("DIA"), f.dia}, {QStringLiteral("LOJA"), f.loja}};
    if (f.pdv > 0) {
        s += QStringLiteral(" AND V.PDV_CODIGO = :PDV");
        p.emplace_back(QStringLiteral("PDV"), f.pdv);
        if (f.abertura > 0) {
            s += QStringLiteral(" AND V.CAI_ABERTURA = :ABERTURA");
            p.emplace_back(QStringLiteral("ABERTURA"), f.abertura);
        }
    }
    if (f.grupo > 0) {
        s += QStringLiteral(" AND P.GRP_CODIGO = :GRUPO");
        p.emplace_back(QStringLiteral("GRUPO"), f.grupo);
    }
    if (f.produto > 0) {
        s += QStringLiteral(" AND VI.PRO_CODIGO = :PRODUTO");
        p.emplace_back(QStringLiteral("PRODUTO"), f.produto);
    }
    return s;
}

} // namespace

Relatorios::Consulta Totais(const Filtro &f)
{
    SqlParams p;
    const QString de = deOnde(f, p, false);
    return {QStringLiteral("SELECT V.VEN_TIPOVENDA, CAST(") + kValor + QStringLiteral(" AS NUMERIC(15,4)) AS VALOR, "
                                                                         "COUNT(DISTINCT V.VEN_CONTROLE) AS TC") +
                de + QStringLiteral(" GROUP BY V.VEN_TIPOVENDA"),
            p};
}

Relatorios::Consulta Lista(const Filtro &f)
{
    SqlParams p;
    const QString valor = QStringLiteral("CAST(COALESCE(") + kValor + QStringLiteral(", 0) AS NUMERIC(12,2)) AS VALOR");
    if (f.agrupado) {
        const QString de = deOnde(f, p, true);
        return {QStringLiteral("SELECT P.GRP_CODIGO AS PRO_CODIGO, 0 AS PNI_NIVEL, CAST(0 AS NUMERIC(15,2)) AS VIT_VLRUNIT, "
                               "SUM(VI.VIT_QTDE) AS QTDES, ") +
                    valor + de + QStringLiteral(" GROUP BY P.GRP_CODIGO ORDER BY P.GRP_CODIGO"),
                p};
    }
    const QString de = deOnde(f, p, false);
    return {QStringLiteral("SELECT VI.PRO_CODIGO, VI.PNI_NIVEL, VI.VIT_VLRUNIT, SUM(VI.VIT_QTDE) AS QTDES, ") + valor + de +
                QStringLiteral(" GROUP BY VI.PRO_CODIGO, VI.PNI_NIVEL, VI.VIT_VLRUNIT ORDER BY VI.PRO_CODIGO, VI.PNI_NIVEL"),
            p};
}

std::optional<Relatorios::Tabela> Listar(const Filtro &f)
{
    std::optional<Relatorios::Tabela> t = Relatorios::Ler(Lista(f));
    if (!t)
        return t;
    // The descriptions of the store's groups or product levels, read once.
    const std::optional<Relatorios::Tabela> nomes =
        f.agrupado ? Relatorios::Ler({QStringLiteral("SELECT GRP_CODIGO AS CODIGO, 0 AS NIVEL, GRP_DESCRICAO AS NOME FROM CADGRUPOPRODUTO "
                                                     "WHERE LOJ_CODIGO = :LOJA"),
                                      {{QStringLiteral("LOJA"), f.loja}}})
                   : Relatorios::Ler({QStringLiteral("SELECT N.PRO_CODIGO AS CODIGO, N.PNI_NIVEL AS NIVEL, TRIM(P.PRO_DESCRICAO) || "
                                                     "COALESCE(N.PNI_DESCRICAO, '') AS NOME FROM CADPRODUTONIVEL N JOIN CADPRODUTO P "
                                                     "ON P.LOJ_CODIGO = N.LOJ_CODIGO AND P.PRO_CODIGO = N.PRO_CODIGO WHERE N.LOJ_CODIGO = :LOJA"),
                                      {{QStringLiteral("LOJA"), f.loja}}});
    if (!nomes)
        return std::nullopt;
    std::map<std::pair<qint64, qint64>, QString> porCodigo;
    for (int i = 0; i < nomes->registros(); ++i)
        porCodigo[{nomes->inteiro(i, QStringLiteral("CODIGO")), nomes->inteiro(i, QStringLiteral("NIVEL"))}] = nomes->texto(i, QStringLiteral("NOME"));
    Relatorios::Tabela &r = *t;
    r.acrescentar(QStringLiteral("DESCRICAO"), [&](int i) {
        if (r.valor(i, QStringLiteral("PRO_CODIGO")).isNull())
            return SqlValue(QString());
        const auto it = porCodigo.find({r.inteiro(i, QStringLiteral("PRO_CODIGO")), r.inteiro(i, QStringLiteral("PNI_NIVEL"))});
        return SqlValue(it == porCodigo.end() ? QString() : it->second);
    });
    return t;
}

Resumo Resumir(const Relatorios::Tabela &totais)
{
    Resumo r;
    for (int i = 0; i < totais.registros(); ++i) {
        const qint64 tipo = totais.inteiro(i, QStringLiteral("VEN_TIPOVENDA"));
        const Currency v = totais.dinheiro(i, QStringLiteral("VALOR"));
        if (tipo >= 1 && tipo <= 6)
            r.tipo[tipo] += v;
        r.total += v;
        r.vendas += totais.inteiro(i, QStringLiteral("TC"));
    }
    if (r.vendas > 0)
        r.ticket = Currency::productRounded({r.total}, r.vendas, 4, Currency::Rounding::HalfUp);
    return r;
}

} // namespace FlashVendas
