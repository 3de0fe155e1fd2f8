/*
 * Prices one unit of a product level from its technical sheet. The result of the CustosItens query
 * fills Custos once, and CustoMedioProduto then reads one sheet per call and looks its items up in
 * that map.
 */
#include "reports/CustoFicha.h"

#include "reports/Controle.h"

namespace CustoFicha {

Relatorios::Consulta CustosItens(int loja, const QDate &inicial, const QDate &final)
{
    return Controle::CustoItens(loja, inicial, final, Controle::JanelaContagem::Meses);
}

Custos::Custos(const Relatorios::Tabela &t)
{
    for (int i = 0; i < t.registros(); ++i) {
        const double media = t.valor(i, QStringLiteral("MEDIA")).asFloat();
        const double valor = t.valor(i, QStringLiteral("CIVALOR")).asFloat();
        const double qtde = t.valor(i, QStringLiteral("CIQTDES")).asFloat();
        double unitario = t.valor(i, QStringLiteral("VALORATUAL")).asFloat();
        // With MEDIA 0, CIVALOR 30 and CIQTDES 12 the unit cost is 2.5; with CIQTDES 0 the
        // division is skipped and VALORATUAL stands.
        if (media > 0)
            unitario = media;
        else if (valor > 0 && qtde > 0)
            unitario = valor / qtde;
        // emplace keeps the first row should an item code repeat.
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
    // A failed read leaves here, so it can't be mistaken for an empty sheet, whose loop leaves
    // soma at 0.
    if (!ficha)
        return std::nullopt;
    double soma = 0;
    for (int i = 0; i < ficha->registros(); ++i)
        soma += ficha->valor(i, QStringLiteral("FCT_QTDE")).asFloat() * custos.unitario(int(ficha->inteiro(i, QStringLiteral("ITE_CODIGO"))));
    return soma;
}

} // namespace CustoFicha
