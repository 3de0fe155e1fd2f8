/*
 * Checks decimal rounding, zero padding, the modulo 11 digit, amounts in words, quantity masks and
 * a number sequence. Amounts are built from text as Currency, so no binary fraction blurs an exact
 * half. The rounding mode and the source of quantity decimals are installed for the whole process;
 * the tests that change them put back mode 0 or an empty source, so that later tests are not
 * affected.
 */
#include "core/Untfuncoes_number.h"
#include "support/ScriptedPrompter.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Untfuncoes;

namespace {
Currency valorDe(const char *t) { return Currency::fromString(QString::fromLatin1(t)); }
} // namespace

TEST(Arredondar, ModesOnATable)
{
    // Each case passes its mode explicitly, so the installed one plays no part. To even looks at
    // the last digit kept: 0.0015 at three decimals goes up to 0.002 because 1 is odd, while
    // 0.0025 stays at 0.002 because 2 is even. Asking for more decimals than the value has changes
    // nothing.
    struct Case { const char *valor; int casas; bool forcar; int modo; const char *esperado; } cases[] = {
        // mode 0 truncates unless forced
        {"1.239", 2, false, 0, "1.23"},
        {"1.235", 2, true, 0, "1.24"},
        {"1.2349", 2, true, 0, "1.23"},
        {"-1.239", 2, false, 0, "-1.23"},
        // mode 1 rounds half up (on the magnitude)
        {"1.235", 2, false, 1, "1.24"},
        {"1.225", 2, false, 1, "1.23"},
        {"1.2349", 2, false, 1, "1.23"},
        {"-1.235", 2, false, 1, "-1.24"},
        // mode 2 sends a final 5 to even
        {"1.225", 2, false, 2, "1.22"},
        {"1.235", 2, false, 2, "1.24"},
        {"1.2251", 2, false, 2, "1.23"},
        {"-1.225", 2, false, 2, "-1.22"},
        {"1.225", 2, true, 2, "1.23"},   // forced: half up whatever the mode
        // negative decimals count as positive
        {"1.235", -2, false, 1, "1.24"},
        {"2.5", -1, false, 2, "2.5"},
        // quantities: 3 and 4 decimals
        {"0.0015", 3, false, 2, "0.002"},
        {"0.0025", 3, false, 2, "0.002"},
        {"0.0025", 3, false, 0, "0.002"},
        {"1.2345", 4, false, 0, "1.2345"},
        {"1.2345", 6, false, 1, "1.2345"},
        {"10", 2, false, 0, "10"},
    };
    ScriptedPrompter p;
    for (const auto &c : cases)
        EXPECT_EQ(Arredondar(valorDe(c.valor), c.casas, c.forcar, c.modo), valorDe(c.esperado))
            << c.valor << " casas " << c.casas << " forcar " << c.forcar << " modo " << c.modo;
    EXPECT_TRUE(p.mensagens.empty());
}

TEST(Arredondar, UsesTheInstalledModeAndRefusesZeroDecimals)
{
    ScriptedPrompter p;
    // Calls without a mode argument use this one: 1.225 ends in an exact half and goes to the even
    // 1.22.
    setRoundingMode(2);
    EXPECT_EQ(Arredondar(valorDe("1.225"), 2), valorDe("1.22"));
    setRoundingMode(0);
    EXPECT_EQ(Arredondar(valorDe("1.229"), 2), valorDe("1.22"));
    // Forcing overrides the truncation of mode 0: the same 1.229 gave 1.22 one line earlier.
    EXPECT_EQ(Arredondar(valorDe("1.229"), 2, true), valorDe("1.23"));
    EXPECT_TRUE(p.mensagens.empty());

    // Zero decimals is refused with one message, and the value comes back unrounded rather than as
    // an error.
    p.esperarMensagem(QStringLiteral("Parâmetro inválido passado para a função Arredondar (QtdeCasasDecimais = 0)"));
    EXPECT_EQ(Arredondar(valorDe("1.229"), 0, true), valorDe("1.229"));
    ASSERT_EQ(p.mensagens.size(), 1u);
    EXPECT_EQ(p.mensagens[0].texto,
              QStringLiteral("Parâmetro inválido passado para a função Arredondar (QtdeCasasDecimais = 0)"));
}

TEST(Arredondar, ProductsRoundOnceByTheInstalledMode)
{
    // 0,204 kg at 12,99 is 2,64996: the printer truncates it to 2,64 or rounds it to 2,65.
    struct Case { int modo; bool forcar; const char *esperado, *percentual; } cases[] = {
        {0, false, "2.64", "0.26"}, // 10%: 0,264996
        {0, true, "2.65", "0.26"},
        {1, false, "2.65", "0.26"},
        {2, false, "2.65", "0.26"},
    };
    ScriptedPrompter p;
    for (const auto &c : cases) {
        setRoundingMode(c.modo);
        // The factors are passed apart so that the product is cut once. Storing 2.64996 first in
        // four decimals would make it 2.6500, and mode 0 would then give 2.65 instead of 2.64.
        EXPECT_EQ(ArredondarProduto({valorDe("0.204"), valorDe("12.99")}, 2, c.forcar), valorDe(c.esperado))
            << "modo " << c.modo << " forcar " << c.forcar;
        // The third factor is a percentage: 2.64996 * 10 / 100 = 0.264996, which is 0.26 in all
        // three modes.
        EXPECT_EQ(ArredondarPercentual({valorDe("0.204"), valorDe("12.99"), valorDe("10")}, 2, c.forcar), valorDe(c.percentual))
            << "modo " << c.modo << " forcar " << c.forcar;
    }
    // An exact half: only the mode of a final 5 to even keeps 0,12.
    setRoundingMode(2);
    // 0.125 lies exactly between 0.12 and 0.13; 2 is even, so it stays unless rounding is forced.
    EXPECT_EQ(ArredondarProduto({valorDe("0.5"), valorDe("0.25")}, 2), valorDe("0.12"));
    EXPECT_EQ(ArredondarProduto({valorDe("0.5"), valorDe("0.25")}, 2, true), valorDe("0.13"));
    setRoundingMode(0);
    EXPECT_TRUE(p.mensagens.empty());

    p.esperarMensagem(QStringLiteral("Parâmetro inválido passado para a função Arredondar (QtdeCasasDecimais = 0)"));
    EXPECT_EQ(ArredondarProduto({valorDe("0.204"), valorDe("12.99")}, 0), valorDe("2.65")); // left at four decimals
    EXPECT_EQ(p.mensagens.size(), 1u);
}

TEST(Numeros, ZeroPadding)
{
    EXPECT_EQ(StrZero("42", 5), "00042");
    EXPECT_EQ(StrZero(" 42 ", 5), "00042");
    EXPECT_EQ(StrZero("123456", 3), "123456");
    // StrZero puts the sign outside the width, so "-5" at 3 takes four characters; FormataNumero
    // counts it inside, so -42 at 5 has just four digits.
    EXPECT_EQ(StrZero("-5", 3), "-005");
    // Text that is not a number becomes 0 and is then padded.
    EXPECT_EQ(StrZero("abc", 4), "0000");
    // The largest signed 64-bit value still passes, and a width smaller than the number never cuts
    // it.
    EXPECT_EQ(StrZero("9223372036854775807", 3), "9223372036854775807");
    EXPECT_EQ(FormataNumero(42, 5), "00042");
    EXPECT_EQ(FormataNumero(-42, 5), "-0042");
    EXPECT_EQ(FormataNumero(123456, 3), "123456");
    EXPECT_EQ(FormataNumero(7, 0), "");
    // Pads the text as it is, without reading it as a number, so the letter survives.
    EXPECT_EQ(FormataNumeroStr("12A", 5), "0012A");
    EXPECT_EQ(FormataNumeroStr("123456", 5), "123456");
    // Punctuation is removed before padding: "12.345-6" becomes 123456, then 00123456.
    EXPECT_EQ(SIAcertaNum("12.345-6", 8), "00123456");
    EXPECT_EQ(SIAcertaNum("", 3), "000");
    // Twenty digits exceed 64 bits, and the result is the same as for an empty text.
    EXPECT_EQ(SIAcertaNum("99999999999999999999", 3), "000");
    EXPECT_EQ(RemoveZeros("000120"), "120");
    // Nothing is left of a text made only of zeros, not even one digit.
    EXPECT_EQ(RemoveZeros("000"), "");
    EXPECT_EQ(ZeroDefault(0, "NULL"), "NULL");
    EXPECT_EQ(ZeroDefault(12, "NULL"), "12");
}

TEST(Numeros, Mod11WeightsRiseWithoutLimit)
{
    // 261533: 3*2+3*3+5*4+1*5+6*6+2*7 = 90; 900 mod 11 = 9
    EXPECT_EQ(DigitoVerificadorMod11(261533), 9);
    // a ninth digit from the right weighs 10: 100000000 -> 1*10 = 10; 100 mod 11 = 1
    EXPECT_EQ(DigitoVerificadorMod11(100000000), 1);
    // remainder 10 gives 0: 7 -> 14; 140 mod 11 = 8. 5 -> 10; 100 mod 11 = 1. 6 -> 12; 120 mod 11 = 10
    EXPECT_EQ(DigitoVerificadorMod11(6), 0);
    // The text overload must agree with the numeric one for the same digits.
    EXPECT_EQ(DigitoVerificadorMod11(QStringLiteral("261533")), 9);
}

TEST(Numeros, ValorExtenso)
{
    // The table fixes the joining rules. "e" comes before the last group when it is below 100 or a
    // round hundred, so 1100 is "mil e cem" but 1234 is "mil duzentos e trinta e quatro". "de"
    // appears when nothing follows the millions or billions, as in 1000000 but not in 1000001. One
    // thousand is plain "mil", and 0.999 is rounded to cents first, which makes "um real".
    struct Case { const char *valor; const char *extenso; } cases[] = {
        {"0", "zero reais"},
        {"0.01", "um centavo"},
        {"0.5", "cinquenta centavos"},
        {"1", "um real"},
        {"1.5", "um real e cinquenta centavos"},
        {"2.01", "dois reais e um centavo"},
        {"13.14", "treze reais e quatorze centavos"},
        {"21", "vinte e um reais"},
        {"100", "cem reais"},
        {"101", "cento e um reais"},
        {"345.67", "trezentos e quarenta e cinco reais e sessenta e sete centavos"},
        {"1000", "mil reais"},
        {"1001", "mil e um reais"},
        {"1100", "mil e cem reais"},
        {"1234", "mil duzentos e trinta e quatro reais"},
        {"2000", "dois mil reais"},
        {"21500", "vinte e um mil e quinhentos reais"},
        {"1000000", "um milhão de reais"},
        {"2000000", "dois milhões de reais"},
        {"1000001", "um milhão e um reais"},
        {"1200000", "um milhão e duzentos mil reais"},
        {"1001000", "um milhão e mil reais"},
        {"2500000.1", "dois milhões e quinhentos mil reais e dez centavos"},
        {"1234567.89", "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e oitenta e nove centavos"},
        {"1000000000", "um bilhão de reais"},
        {"3500000000", "três bilhões e quinhentos milhões de reais"},
        {"0.999", "um real"},
        {"-12.5", "menos doze reais e cinquenta centavos"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RetoValorExtenso(valorDe(c.valor)), QString::fromUtf8(c.extenso)) << c.valor;
}

TEST(Numeros, MascaraQTDE)
{
    EXPECT_EQ(MascaraQTDE(3), "######0.000");
    EXPECT_EQ(MascaraQTDE(1), "######0.0");
    // Zero or a negative count selects up to three optional decimals instead of a fixed number.
    EXPECT_EQ(MascaraQTDE(0), "######0.###");
    EXPECT_EQ(MascaraQTDE(-1), "######0.###");
    // The source is asked when MascaraQTDE gets no argument; without one the mask falls back to
    // three decimals, as the last check shows.
    setQuantityDecimalsSource([] { return 2; });
    EXPECT_EQ(MascaraQTDE(), "######0.00");
    // The mask is written with a point, but the formatted value carries a comma.
    EXPECT_EQ(valorDe("1.5").format(MascaraQTDE()), "1,50");
    setQuantityDecimalsSource({});
    EXPECT_EQ(MascaraQTDE(), "######0.000");
}

TEST(Randomico, WalksEveryNumberFrom1To999Once)
{
    // For 1 and above the values fit n * 307 modulo 999: 4 * 307 = 1228, less 999 is 229, and 1000
    // starts the cycle again at 307. Zero gives the same as 1.
    const std::pair<int, int> casos[] = {{0, 307}, {1, 307}, {2, 614}, {3, 921}, {4, 229}, {1000, 307}};
    for (auto [n, esperado] : casos)
        EXPECT_EQ(Untfuncoes::Randomico(n), esperado) << n;
    QSet<int> vistos;
    // 307 shares no factor with 999 (27 * 37), so 999 numbers in a row give 999 different results.
    // Another multiplier would have to keep that property, or the set would come out smaller.
    for (int n = 1; n <= 999; ++n)
        vistos.insert(Untfuncoes::Randomico(n));
    EXPECT_EQ(vistos.size(), 999);
}
