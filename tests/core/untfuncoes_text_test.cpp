#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Untfuncoes;

TEST(Texto, Empty)
{
    EXPECT_TRUE(Empty(QString()));
    EXPECT_TRUE(Empty(QStringLiteral(" \t\r\n ")));
    EXPECT_FALSE(Empty(QStringLiteral("  a ")));
}

TEST(Texto, AcertaTextoAndPadding)
{
    struct Case { const char *texto; char alin; int tam; const char *esperado; } cases[] = {
        {"abc", 'E', 6, "abc   "},
        {"abc", 'd', 6, "   abc"},
        {"abc", 'C', 6, " abc  "},
        {"abc", 'c', 8, "  abc   "},
        {"abcdef", 'E', 6, "abcdef"},
        {"abcdefgh", 'D', 5, "abcde"},
        {"abc", 'X', 6, "abc"},
        {"abc", 'E', 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AcertaTexto(QString::fromLatin1(c.texto), QLatin1Char(c.alin), c.tam),
                  QString::fromLatin1(c.esperado)) << c.texto << c.alin << c.tam;

    EXPECT_EQ(PadC("abc", 8), "  abc");
    EXPECT_EQ(PadC("abcdef", 3), "abc");
    EXPECT_EQ(RPad("42", '0', 5), "00042");
    EXPECT_EQ(RPad("123456", '0', 5), "123456");
    EXPECT_EQ(Replicate("-=", 3), "-=-=-=");
    EXPECT_EQ(Replicate("x", -1), "");
    EXPECT_EQ(Right("abcdef", 2), "ef");
    EXPECT_EQ(Right("ab", 5), "ab");
}

TEST(Texto, ReplacingAndExtracting)
{
    EXPECT_EQ(ApenasNumerosStr("12.345.678/0001-90 x"), "12345678000190");
    EXPECT_EQ(BuscaTroca("1.234.567,89", ".", ""), "1234567,89");
    EXPECT_EQ(BuscaTroca("aaa", "a", "aa"), "aaaaaa");      // inserted text is not rescanned
    EXPECT_EQ(BuscaTroca("abab", "ab", "b"), "bb");
    EXPECT_EQ(BuscaTroca("abc", "", "x"), "abc");
    EXPECT_EQ(ParteTexto("chave=valor=x", "="), "chave");
    EXPECT_EQ(ParteTexto("semseparador", "="), "semseparador");
    EXPECT_EQ(TruncaTexto("  a|b|c  ", 2), "ab");
    EXPECT_EQ(TruncaTexto(QString(300, 'x'), 0).size(), 255);
    EXPECT_EQ(TiraMascCPFCNPJ("11.222.333/0001-81"), "11222333000181");
}

TEST(Texto, AccentsKeepCaseAndLength)
{
    EXPECT_EQ(TiraAcento(QStringLiteral("ÀÁÂÃÄ àáâãä Ç ç ÈÉÊË èéêë ÌÍÎÏ ìíîï Ñ ñ ÒÓÔÕÖ òóôõö ÙÚÛÜ ùúûü")),
              QStringLiteral("AAAAA aaaaa C c EEEE eeee IIII iiii N n OOOOO ooooo UUUU uuuu"));
    EXPECT_EQ(TiraAcento(QStringLiteral("Å Æ × Ø ß ÿ")), QStringLiteral("Å Æ × Ø ß ÿ"));
    const QString in = QStringLiteral("Pão \"&'*+/;<>\\`| ’§ª®²³´¹º× Açaí");
    const QString out = TiraAcentoAnsi(in);
    EXPECT_EQ(out.size(), in.size());
    EXPECT_EQ(out, QStringLiteral("Pao") + QString(25, QLatin1Char(' ')) + QStringLiteral("Acai"));
}

TEST(Texto, Lists)
{
    QString lista;
    IncrValoList(lista, "1", ",");
    IncrValoList(lista, "2", ",");
    EXPECT_EQ(lista, "1,2");
    int i = 99;
    EXPECT_TRUE(BuscTextStringList({"a", "b"}, "b", i));
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(BuscTextStringList({"a", "b"}, "B", i));
    EXPECT_EQ(i, -1);
    EXPECT_TRUE(ExisValoNoConj(3, {1, 2, 3}));
    EXPECT_FALSE(ExisValoNoConj(4, {1, 2, 3}));
    EXPECT_TRUE(ExisValoNoConj(QStringLiteral("S"), QStringList{"N", "S"}));
    EXPECT_FALSE(ExisValoNoConj(QStringLiteral("s"), QStringList{"N", "S"}));
}

TEST(Validacao, CnpjCpf)
{
    struct Case { const char *doc; bool valido; } cases[] = {
        {"529.982.247-25", true},
        {"52998224725", true},
        {"123.456.789-09", true},
        {"000.000.001-91", true},
        {"529.982.247-24", false},
        {"529.982.247-52", false},
        {"111.111.111-11", false},  // repeated digit passes the check digits but is no CPF
        {"000.000.000-00", false},
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"00.000.000/0001-91", true},
        {"11.222.333/0001-82", false},
        {"11.222.333/0001-18", false},
        {"00.000.000/0000-00", false},
        {"1234567890", false},
        {"123456789012", false},
        {"", false},
        {"abc", false},
        // letters inside a number are refused, not dropped
        {"52998224725a", false},
        {"529a982b247c25", false},
        {"529.982.247-2S", false},
        {"11.222.333/0001-8I", false},
        // the alphanumeric CNPJ: letters in the first twelve places, each worth its code less 48
        {"12.ABC.345/01DE-35", true},
        {"12ABC34501DE35", true},
        {"12abc34501de35", true}, // typed in lower case
        {"12.ABC.345/01DE-36", false},
        {"12.ABD.345/01DE-35", false},
        {"12.ABC.345/01DE-3A", false}, // the check digits stay digits
        {"12.ÁBC.345/01DE-35", false},
        {"12.ABC.345/01DE_35", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValidarCnpjCpf(QString::fromUtf8(c.doc)), c.valido) << c.doc;
    // one kind at a time; the number without its mask, letters in upper case
    EXPECT_TRUE(ValidarCpf(QStringLiteral("529.982.247-25")));
    EXPECT_FALSE(ValidarCpf(QStringLiteral("11.222.333/0001-81")));
    EXPECT_TRUE(ValidarCnpj(QStringLiteral("12.ABC.345/01DE-35")));
    EXPECT_FALSE(ValidarCnpj(QStringLiteral("529.982.247-25")));
    EXPECT_EQ(DocumentoSemMascara(QStringLiteral(" 12.abc.345/01de-35 ")), QStringLiteral("12ABC34501DE35"));
}
