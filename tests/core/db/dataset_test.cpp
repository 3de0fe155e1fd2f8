#include "core/db/DataSet.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

std::vector<FieldDef> campos(const QStringList &nomes)
{
    std::vector<FieldDef> f;
    for (const QString &n : nomes)
        f.push_back({n, FieldType::Integer});
    return f;
}

// What a name look-up has always meant: the first column whose name equals it in any case.
int primeiraIgual(const QStringList &nomes, const QString &nome)
{
    for (int i = 0; i < nomes.size(); ++i)
        if (nomes[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TEST(DataSetFieldNames, FindsEachNameInAnyCaseAndTheFirstOfTwoEqualNames)
{
    // Two tables' columns of the same name in a join, names with accents, a name that is a prefix
    // of another, and names that fold to ASCII only through Unicode's case folding (the Kelvin
    // sign, the long s).
    const QStringList nomes{QStringLiteral("LOJ_CODIGO"), QStringLiteral("CAI_DATA"), QStringLiteral("VEN_CONTROLE"),
                            QStringLiteral("loj_codigo"), QStringLiteral("PRO_DESCRICAO"), QStringLiteral("PRO_DESCRICAO2"),
                            QStringLiteral("AÇÃO"), QStringLiteral("K"), QStringLiteral("S"), QStringLiteral(""),
                            QStringLiteral("Cai_Data")};
    DataSet ds(campos(nomes), {});
    const QStringList procuras{QStringLiteral("LOJ_CODIGO"), QStringLiteral("loj_codigo"), QStringLiteral("Loj_Codigo"),
                               QStringLiteral("cai_data"), QStringLiteral("VEN_CONTROLE"), QStringLiteral("pro_descricao"),
                               QStringLiteral("PRO_DESCRICAO2"), QStringLiteral("PRO_DESCRICA"), QStringLiteral("ação"),
                               QStringLiteral("AÇãO"), QStringLiteral("ACAO"), QStringLiteral("k"), QString(QChar(0x212A)),
                               QString(QChar(0x017F)), QStringLiteral(""), QStringLiteral("VEN_CONTROLE "),
                               QStringLiteral("NAO_EXISTE")};
    for (const QString &p : procuras)
        EXPECT_EQ(ds.fieldIndex(p), primeiraIgual(nomes, p)) << p.toStdString();
    EXPECT_EQ(ds.fieldIndex(QStringLiteral("loj_codigo")), 0);
    EXPECT_EQ(ds.fieldIndex(QStringLiteral("CAI_DATA")), 1);
    EXPECT_EQ(ds.fieldIndex(QStringLiteral("NAO_EXISTE")), -1);
}

TEST(DataSetFieldNames, ManyColumnsEachFoundAtItsPlace)
{
    // More columns than the look-up's first size, with names that differ in one character.
    QStringList nomes;
    for (int i = 0; i < 300; ++i)
        nomes << QStringLiteral("COL_%1").arg(i);
    DataSet ds(campos(nomes), {});
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(ds.fieldIndex(QStringLiteral("col_%1").arg(i)), i);
        EXPECT_EQ(ds.fieldIndex(QStringLiteral("COL_%1").arg(i)), i);
    }
    EXPECT_EQ(ds.fieldIndex(QStringLiteral("COL_300")), -1);
}

TEST(DataSetFieldNames, ValuesFollowTheCursorAndANewResultHasOnlyItsOwnNames)
{
    DataSet ds(campos({QStringLiteral("ID"), QStringLiteral("NOME")}),
               {{SqlValue(1), SqlValue(QStringLiteral("um"))}, {SqlValue(2), SqlValue(QStringLiteral("dois"))}});
    EXPECT_EQ(ds.FieldByName(QStringLiteral("nome")).asString(), QStringLiteral("um"));
    ds.Next();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("dois"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("id")).asInteger(), 2);
    EXPECT_THROW((void)ds.FieldByName(QStringLiteral("VALOR")), std::runtime_error);

    ds.reset(campos({QStringLiteral("VALOR")}), {});
    EXPECT_EQ(ds.fieldIndex(QStringLiteral("ID")), -1);
    EXPECT_EQ(ds.fieldIndex(QStringLiteral("valor")), 0);
    // No row: a known name reads as null, an unknown one still throws.
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("VALOR")).isNull());
    EXPECT_THROW((void)ds.FieldByName(QStringLiteral("ID")), std::runtime_error);

    ds.Close();
    EXPECT_EQ(ds.fieldIndex(QStringLiteral("VALOR")), 0);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("VALOR")).isNull());

    DataSet vazio;
    EXPECT_EQ(vazio.fieldIndex(QStringLiteral("ID")), -1);
}

} // namespace
