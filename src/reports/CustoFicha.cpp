#include "reports/CustoFicha.h"

namespace CustoFicha {

Relatorios::Consulta CustosItens(int loja, const QDate &inicial, const QDate &final)
{
    return {QStringLiteral(
                "SELECT I.ITE_CODIGO, "
                "CAST(COALESCE((SELECT SUM(RI.RCI_QTDE * RI.RCI_VALOR) / NULLIF(SUM(RI.RCI_QTDE), 0) FROM ESTRECEBIMENTOITEM RI "
                "  WHERE RI.LOJ_CODIGO = I.LOJ_CODIGO AND RI.ITE_CODIGO = I.ITE_CODIGO AND RI.REC_DATA BETWEEN :INICIAL AND :FINAL), 0) "
                "  AS NUMERIC(15,4)) AS MEDIA, "
                "CAST(COALESCE((SELECT SUM(C.CTI_QTDE * C.CTI_VALOR) FROM ESTCONTAGEMINICIAL C WHERE C.LOJ_CODIGO = I.LOJ_CODIGO "
                "  AND C.ITE_CODIGO = I.ITE_CODIGO AND EXTRACT(MONTH FROM C.CTI_REFERENCIA) BETWEEN :MESI AND :MESF AND EXTRACT(YEAR FROM C.CTI_REFERENCIA) BETWEEN :ANOI AND :ANOF), 0) "
                "  AS NUMERIC(15,4)) AS CIVALOR, "
                "CAST(COALESCE((SELECT SUM(C.CTI_QTDE) FROM ESTCONTAGEMINICIAL C WHERE C.LOJ_CODIGO = I.LOJ_CODIGO "
                "  AND C.ITE_CODIGO = I.ITE_CODIGO AND EXTRACT(MONTH FROM C.CTI_REFERENCIA) BETWEEN :MESI AND :MESF AND EXTRACT(YEAR FROM C.CTI_REFERENCIA) BETWEEN :ANOI AND :ANOF), 0) "
                "  AS NUMERIC(15,4)) AS CIQTDES, "
                "COALESCE(R.ITE_VALOR, 0) AS VALORATUAL "
                "FROM CADITEMESTOQUE I LEFT JOIN RCADITEMESTOQUE R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.ITE_CODIGO = I.ITE_CODIGO "
                "WHERE I.LOJ_CODIGO = :LOJA AND I.ITE_COMPOE = 'S' ORDER BY I.ITE_CODIGO"),
            {{QStringLiteral("LOJA"), loja},
             {QStringLiteral("INICIAL"), inicial},
             {QStringLiteral("FINAL"), final},
             {QStringLiteral("MESI"), std::min(inicial.month(), final.month())},
             {QStringLiteral("MESF"), std::max(inicial.month(), final.month())},
             {QStringLiteral("ANOI"), inicial.year()},
             {QStringLiteral("ANOF"), final.year()}}};
}

Custos::Custos(const Relatorios::Tabela &t)
{
    for (int i = 0; i < t.registros(); ++i) {
        const double media = t.valor(i, QStringLiteral("MEDIA")).asFloat();
        const double valor = t.valor(i, QStringLiteral("CIVALOR")).asFloat();
        const double qtde = t.valor(i, QStringLiteral("CIQTDES")).asFloat();
        double unitario = t.valor(i, QStringLiteral("VALORATUAL")).asFloat();
        if (media > 0)
            unitario = media;
        else if (valor > 0 && qtde > 0)
            unitario = valor / qtde;
        m_custo.emplace(int(t.inteiro(i, QStringLiteral("ITE_CODIGO"))), unitario);
    }
}

double Custos::unitario(int item) const
{
    const auto it = m_custo.find(item);
    return it == m_custo.end() ? 0.0 : it->second;
}

std::optional<double> CustoMedioProduto(int loja, int produto, int nivel, const Custos &custos)
{
    const std::optional<Relatorios::Tabela> ficha =
        Relatorios::Ler({QStringLiteral("SELECT ITE_CODIGO, FCT_QTDE FROM FICHATECNICA WHERE LOJ_CODIGO = :LOJA AND PRO_CODIGO = :PRODUTO "
                                        "AND PNI_NIVEL = :NIVEL"),
                         {{QStringLiteral("LOJA"), loja}, {QStringLiteral("PRODUTO"), produto}, {QStringLiteral("NIVEL"), nivel}}});
    if (!ficha)
        return std::nullopt;
    double soma = 0;
    for (int i = 0; i < ficha->registros(); ++i)
        soma += ficha->valor(i, QStringLiteral("FCT_QTDE")).asFloat() * custos.unitario(int(ficha->inteiro(i, QStringLiteral("ITE_CODIGO"))));
    return soma;
}

} // namespace CustoFicha
