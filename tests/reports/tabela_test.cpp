// A report table's columns by name: the name as the database gives it or in any case, a column it
// lacks read as nothing.
#include "reports/Tabela.h"

#include <gtest/gtest.h>

TEST(Tabela, ColumnsFoundByNameInAnyCase)
{
    Relatorios::Tabela t;
    t.campos = {QStringLiteral("VEN_CONTROLE"), QStringLiteral("VIT_QTDE"), QStringLiteral("PRO_DESCRICAO")};
    t.linhas.push_back({SqlValue(qint64(7)), SqlValue(QStringLiteral("2.5")), SqlValue(QStringLiteral("Café"))});
    t.acrescentar(QStringLiteral("Extra_Calculada"), [](int) { return SqlValue(qint64(42)); });
    struct Caso
    {
        const char *nome;
        int indice;
    };
    const Caso casos[] = {{"VEN_CONTROLE", 0}, {"ven_controle", 0}, {"Vit_Qtde", 1}, {"PRO_DESCRICAO", 2},
                          {"EXTRA_CALCULADA", 3}, {"extra_calculada", 3}, {"VEN_CONTROL", -1}, {"", -1}, {"PRO_DESCRICAO ", -1}};
    for (const Caso &c : casos)
        EXPECT_EQ(t.indice(QLatin1String(c.nome)), c.indice) << c.nome;
    EXPECT_EQ(t.inteiro(0, QStringLiteral("ven_controle")), 7);
    EXPECT_EQ(t.texto(0, QStringLiteral("PRO_DESCRICAO")), QStringLiteral("Café"));
    EXPECT_EQ(t.inteiro(0, QStringLiteral("EXTRA_CALCULADA")), 42);
    EXPECT_TRUE(t.valor(0, QStringLiteral("NAO_HA")).isNull());
}
