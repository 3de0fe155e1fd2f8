/*
 * Fixes the arithmetic, rounding, parsing and formatting of Currency, a decimal number stored as a
 * 64-bit count of ten-thousandths. Values are written as text and turned into Currency by a small
 * helper, so no expected figure passes through a double, except where conversion from double is
 * itself tested. Products rounded a single time are also compared with a separate integer
 * calculation over thousands of quantities. Results out of range must raise an exception and not
 * wrap round.
 */
#include "core/Currency.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Turns a literal into a Currency and reports text that does not parse, so that a mistyped figure
// cannot pass as some other value.
Currency C(const char *text)
{
    bool ok = false;
    const Currency c = Currency::fromString(QString::fromLatin1(text), &ok);
    EXPECT_TRUE(ok) << text;
    return c;
}

} // namespace

TEST(Currency, AdditionIsExactWhereDoubleIsNot)
{
    // In doubles, ten additions of 0.1 give 0.9999999999999999, not 1.
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += C("0.1");
    EXPECT_EQ(sum, Currency(1));
    EXPECT_EQ(C("0.1") + C("0.2"), C("0.3"));
    // One raw unit is 0.0001, the smallest difference the type can hold.
    EXPECT_EQ(C("10") - C("10.0001"), Currency::fromRaw(-1));
    EXPECT_EQ(-C("2.5"), C("-2.5"));
    EXPECT_EQ(C("-2.5").abs(), C("2.5"));
}

TEST(Currency, ProductsAndQuotientsRoundHalfToEven)
{
    // Products are brought to four decimals, and an exact half goes to the even last digit, on
    // either side of zero. 0.0001 times 0.6 is 0.00006, which is past the half and so goes up.
    struct Case { const char *a, *b, *product; } cases[] = {
        {"1.5", "2", "3"},
        {"0.0001", "0.5", "0"},        // 0.00005 -> even 0
        {"0.0003", "0.5", "0.0002"},   // 0.00015 -> even 0.0002
        {"0.0001", "0.6", "0.0001"},
        {"-0.0003", "0.5", "-0.0002"},
        {"12.99", "3.333", "43.2957"}, // 43.29567 -> up
        {"-12.99", "3.333", "-43.2957"},
        {"-1", "-1", "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(C(c.a) * C(c.b), C(c.product)) << c.a << " * " << c.b;

    EXPECT_EQ(C("10") / C("3"), C("3.3333"));
    EXPECT_EQ(C("20") / C("3"), C("6.6667"));
    EXPECT_EQ(C("-20") / C("3"), C("-6.6667"));
    EXPECT_EQ(C("0.0001") / 2, C("0"));      // 0.00005 -> even
    EXPECT_EQ(C("0.0003") / 2, C("0.0002")); // 0.00015 -> even
    EXPECT_EQ(C("1.25") * 4, C("5"));
    EXPECT_EQ(3 * C("-1.25"), C("-3.75"));
}

TEST(Currency, RangeErrorsAreRaisedNotWrapped)
{
    // Division has one form for a Currency divisor and one for an integer; both must refuse zero.
    EXPECT_THROW(C("1") / Currency(), std::domain_error);
    EXPECT_THROW(C("1") / 0, std::domain_error);
    // The product would be 90,000,000,000,000,000, about a hundred times the largest value, which
    // is checked below as 922337203685477.5807.
    EXPECT_THROW(C("900000000000000") * C("100"), std::overflow_error);
    EXPECT_THROW(Currency::fromDouble(1e300), std::overflow_error);
    EXPECT_EQ(C("922337203685477.5807").raw(), std::numeric_limits<qint64>::max());
}

TEST(Currency, RoundToEachMode)
{
    using R = Currency::Rounding;
    // The modes part on exact halves: 1.225 gives 1.23 with HalfUp but 1.22 with HalfEven, since 2
    // is even, while 1.2251 is past the half and goes up in both. Truncate cuts towards zero, and
    // HalfUp moves away from it, so -1.225 becomes -1.23.
    struct Case { const char *v; int dec; const char *trunc, *halfUp, *halfEven; } cases[] = {
        {"1.235", 2, "1.23", "1.24", "1.24"},
        {"1.225", 2, "1.22", "1.23", "1.22"},
        {"1.2251", 2, "1.22", "1.23", "1.23"},
        {"1.2249", 2, "1.22", "1.22", "1.22"},
        {"-1.235", 2, "-1.23", "-1.24", "-1.24"},
        {"-1.225", 2, "-1.22", "-1.23", "-1.22"},
        {"2.5", 0, "2", "3", "2"},
        {"3.5", 0, "3", "4", "4"},
        {"0.9999", 3, "0.999", "1", "1"},
        {"7.1234", 4, "7.1234", "7.1234", "7.1234"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(C(c.v).roundTo(c.dec, R::Truncate), C(c.trunc)) << c.v;
        EXPECT_EQ(C(c.v).roundTo(c.dec, R::HalfUp), C(c.halfUp)) << c.v;
        EXPECT_EQ(C(c.v).roundTo(c.dec, R::HalfEven), C(c.halfEven)) << c.v;
    }
    // rounded() also takes halves to even, so 2.5 gives 2 and -3.5 gives -4; truncated() drops the
    // fraction, sign or no sign.
    EXPECT_EQ(C("2.5").rounded(), 2);
    EXPECT_EQ(C("-3.5").rounded(), -4);
    EXPECT_EQ(C("-3.99").truncated(), -3);
}

TEST(Currency, ConversionsFromDoubleAndText)
{
    // Most decimal fractions have no exact double, so the conversion has to round to the nearest
    // ten-thousandth; cutting could lose one unit. A fifth decimal is rounded as well: 1.23456
    // gives 1.2346.
    EXPECT_EQ(Currency::fromDouble(0.1), C("0.1"));
    EXPECT_EQ(Currency::fromDouble(-19.99), C("-19.99"));
    EXPECT_EQ(Currency::fromDouble(2.345), C("2.345"));
    EXPECT_EQ(Currency::fromDouble(1.23456), C("1.2346"));
    // With both signs present, the point groups thousands and the comma marks the decimals; on its
    // own, either may be the decimal sign.
    EXPECT_EQ(C("1.234,56"), C("1234.56"));
    EXPECT_EQ(C("-0,0001").raw(), -1);
    EXPECT_EQ(C("+7"), Currency(7));
    // Starts as true, so the first bad text must actively set it to false.
    bool ok = true;
    // Text is stricter than a double: a fifth decimal is refused, not rounded.
    // "922337203685477.5808" is one raw unit above the largest value.
    for (const char *bad : {"", "abc", "1.2.3", "1,23456", "--1", "1e5", "12 3", "999999999999999",
                            "922337203685477.5808", "1234567890123456"}) {
        Currency::fromString(QString::fromLatin1(bad), &ok);
        EXPECT_FALSE(ok) << bad;
    }
}

TEST(Currency, PlainTexts)
{
    // Without a count, trailing zeros are dropped. With one, halves go away from zero: 0.005 gives
    // 0.01, where rounding to even would give 0.00. A negative that rounds to zero loses its sign.
    EXPECT_EQ(C("12.5").toString(), "12.5");
    EXPECT_EQ(C("-3").toString(), "-3");
    EXPECT_EQ(C("-0.0001").toString(), "-0.0001");
    EXPECT_EQ(C("12.5").toString(2), "12.50");
    EXPECT_EQ(C("0.005").toString(2), "0.01");
    EXPECT_EQ(C("-0.005").toString(2), "-0.01");
    EXPECT_EQ(C("-0.004").toString(2), "0.00");
    EXPECT_EQ(C("1234.5678").toString(0), "1235");
    EXPECT_EQ(C("1234.5678").toString(4), "1234.5678");
}

TEST(Currency, FormatMasks)
{
    // In a mask the comma asks for grouping and the point places the decimals; the output uses the
    // Brazilian signs by default. Rounding comes before grouping, so 999.995 becomes 1.000,00. "0"
    // forces a digit and "#" does not, which is why 0.25 with "#.##" has no leading zero. After
    // semicolons come the forms for negatives and for zero, and quoted text is copied as it
    // stands.
    struct Case { const char *v, *mask, *expected; } cases[] = {
        {"1234567.891", "###,##0.00", "1.234.567,89"},
        {"0.5", "###,##0.00", "0,50"},
        {"-1234.5", "###,##0.00", "-1.234,50"},
        {"-0.001", "###,##0.00", "0,00"},
        {"999.995", "#,##0.00", "1.000,00"},
        {"1.5", "######0.###", "1,5"},
        {"2", "######0.###", "2"},
        {"2.1236", "0.000", "2,124"},
        {"7", "000", "007"},
        {"0.25", "#.##", ",25"},
        {"19.9", "R$ #,##0.00", "R$ 19,90"},
        {"-19.9", "R$ #,##0.00", "-R$ 19,90"},
        {"-5", "#,##0.00;(#,##0.00)", "(5,00)"},
        {"0", "#,##0.00;(#,##0.00);'zero'", "zero"},
        {"12.34", "0.00 'kg'", "12,34 kg"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(C(c.v).format(QString::fromLatin1(c.mask)), QString::fromUtf8(c.expected)) << c.v << " " << c.mask;
    // The extra arguments are the decimal sign and then the grouping sign. An empty mask gives the
    // plain number, still with the decimal comma.
    EXPECT_EQ(C("1234.5").format("#,##0.00", '.', ','), "1,234.50");
    EXPECT_EQ(C("-1.5").format(QString()), "-1,5");
}

namespace {

// Exact decimal reference for products, in plain integers: each decimal text is an integer count
// of its last place, the product's places are the sum of the factors', and bringing it to a number
// of decimals is one integer division with the remainder judged by the mode.
struct Decimal
{
    // Signed count of units of the last place: "12.99" is 1299 with 2 places, and "10.00" is 1000
    // with 2.
    __int128 digits = 0;
    int places = 0;
};

// Expects plain text with digits, one optional minus and one optional point. Nothing is checked:
// another character would be taken for a digit and spoil the reference.
Decimal decimalOf(const char *text)
{
    Decimal d;
    bool negative = false, afterPoint = false;
    for (const char *c = text; *c; ++c) {
        if (*c == '-')
            negative = true;
        else if (*c == '.')
            afterPoint = true;
        else {
            d.digits = d.digits * 10 + (*c - '0');
            d.places += afterPoint ? 1 : 0;
        }
    }
    if (negative)
        d.digits = -d.digits;
    return d;
}

// The product of the texts over `divisor`, in units of 10^-decimals.
qint64 referenceProduct(std::initializer_list<const char *> factors, int divisor, int decimals, Currency::Rounding mode)
{
    // Multiplies the digits and adds the places, so nothing is rounded on the way: 0.204 x 12.99
    // is 204 x 1299 = 264996 with 5 places.
    __int128 digits = 1;
    int places = 0;
    for (const char *f : factors) {
        const Decimal d = decimalOf(f);
        digits *= d.digits;
        places += d.places;
    }
    // The places beyond those wanted join the divisor, so there is a single division and a single
    // rounding. For two decimals, 264996 / 1000 leaves 264 and a remainder of 996: truncated that
    // is 2.64, rounded half up 2.65.
    __int128 denominator = divisor;
    for (int i = decimals; i < places; ++i)
        denominator *= 10;
    // Runs only when the product has fewer places than asked for, and then the loop above does
    // not.
    for (int i = places; i < decimals; ++i)
        digits *= 10;
    // Rounds the magnitude and puts the sign back at the end, so that negative results mirror
    // positive ones.
    const bool negative = digits < 0;
    const __int128 magnitude = negative ? -digits : digits;
    __int128 q = magnitude / denominator;
    const __int128 r = magnitude % denominator;
    if (mode == Currency::Rounding::HalfUp && 2 * r >= denominator)
        ++q;
    // Twice the remainder is compared with the divisor to avoid halving an odd number. On an exact
    // half only an odd quotient moves up.
    if (mode == Currency::Rounding::HalfEven && (2 * r > denominator || (2 * r == denominator && q % 2 == 1)))
        ++q;
    return qint64(negative ? -q : q);
}

// A cent is 100 raw units, so this suits only reference results taken at two decimals.
Currency cents(qint64 n) { return Currency::fromRaw(n * 100); }

const char *nomeModo(Currency::Rounding m)
{
    return m == Currency::Rounding::Truncate ? "truncate" : m == Currency::Rounding::HalfUp ? "half up" : "half even";
}

} // namespace

TEST(Currency, ProductRoundedOnceMatchesExactDecimals)
{
    using R = Currency::Rounding;
    // Weighed items and percentages whose product, rounded to four decimals first, lands on the
    // other side of a cent.
    struct Case { const char *qtde, *preco, *percentual; R mode; const char *esperado; } cases[] = {
        {"0.204", "12.99", nullptr, R::Truncate, "2.64"},   // 2.64996, never 2.65
        {"0.301", "12.99", nullptr, R::Truncate, "3.90"},   // 3.90999
        {"0.005", "12.99", nullptr, R::HalfUp, "0.06"},     // 0.06495
        {"0.403", "12.99", nullptr, R::HalfUp, "5.23"},     // 5.23497
        {"0.403", "12.99", nullptr, R::HalfEven, "5.23"},
        {"0.5", "0.25", nullptr, R::HalfEven, "0.12"},      // an exact half goes to even
        {"0.5", "0.25", nullptr, R::HalfUp, "0.13"},
        {"0.117", "12.99", "12.5", R::Truncate, "0.18"},    // 0.18995625
        {"0.05", "12.99", "10", R::HalfUp, "0.06"},         // 0.064950
        {"2", "10.00", "18", R::Truncate, "3.60"},
        {"-0.204", "12.99", nullptr, R::Truncate, "-2.64"}, // on the magnitude, as the text is cut
        {"-0.005", "12.99", nullptr, R::HalfUp, "-0.06"},
    };
    // A row without a percentage multiplies two factors over 1; with one, three factors over 100.
    // Rounding in between would show: 0.05 x 12.99 x 10% is 0.06495, which becomes 0.0650 at four
    // decimals and then 0.07, not 0.06.
    for (const auto &c : cases) {
        const Currency got = c.percentual ? Currency::productRounded({C(c.qtde), C(c.preco), C(c.percentual)}, 100, 2, c.mode)
                                          : Currency::productRounded({C(c.qtde), C(c.preco)}, 1, 2, c.mode);
        EXPECT_EQ(got, C(c.esperado)) << c.qtde << " x " << c.preco << " x " << (c.percentual ? c.percentual : "-")
                                      << "% " << nomeModo(c.mode);
    }
}

TEST(Currency, ProductRoundedAgreesWithTheReferenceOverWeighedQuantities)
{
    using R = Currency::Rounding;
    const char *const precos[] = {"12.99", "7.49", "3.33", "19.90", "0.01", "1234.56"};
    const char *const percentuais[] = {"10", "12.5", "7.25"};
    const R modos[] = {R::Truncate, R::HalfUp, R::HalfEven};
    int falhas = 0;
    // Covers 0.001 to 3.000 in steps of a thousandth. The limit on failures is tested once per
    // quantity, so the one in progress is still finished.
    for (int mil = 1; mil <= 3000 && falhas < 5; ++mil) {
        // The same quantity in two forms, which must stay in step: 1005 is "1.005" for the
        // reference and 10050 raw units for Currency. The padding keeps the zeros; without it 1005
        // would read "1.5".
        const QByteArray qtde = QByteArray::number(mil / 1000) + '.' + QByteArray::number(mil % 1000).rightJustified(3, '0');
        const Currency q = Currency::fromRaw(qint64(mil) * 10);
        for (const char *preco : precos)
            for (const R modo : modos) {
                const Currency item = Currency::productRounded({q, C(preco)}, 1, 2, modo);
                const qint64 esperado = referenceProduct({qtde.constData(), preco}, 1, 2, modo);
                // The counter moves only on a mismatch, because && stops at the first false part,
                // and only the first five are reported.
                if (item != cents(esperado) && ++falhas <= 5)
                    ADD_FAILURE() << qtde.constData() << " x " << preco << " " << nomeModo(modo) << ": " << item.toString().toStdString()
                                  << " instead of " << cents(esperado).toString().toStdString();
                for (const char *pct : percentuais) {
                    const Currency desconto = Currency::productRounded({q, C(preco), C(pct)}, 100, 2, modo);
                    const qint64 esperadoDesconto = referenceProduct({qtde.constData(), preco, pct}, 100, 2, modo);
                    if (desconto != cents(esperadoDesconto) && ++falhas <= 5)
                        ADD_FAILURE() << qtde.constData() << " x " << preco << " x " << pct << "% " << nomeModo(modo) << ": "
                                      << desconto.toString().toStdString() << " instead of "
                                      << cents(esperadoDesconto).toString().toStdString();
                }
            }
    }
    // Quantities to three decimals (a weight rounded by the printer's rule).
    EXPECT_EQ(Currency::productRounded({C("1.2345"), C("1")}, 1, 3, R::HalfEven), C("1.234"));
    // 1.2345 lies exactly between 1.234 and 1.235, so these two modes must differ.
    EXPECT_EQ(Currency::productRounded({C("1.2345"), C("1")}, 1, 3, R::HalfUp), C("1.235"));
    EXPECT_EQ(Currency::productRounded({C("0.3333"), C("3")}, 1, 4, R::Truncate), C("0.9999"));
}

TEST(Currency, ProductRoundedRangeErrors)
{
    using R = Currency::Rounding;
    EXPECT_THROW((void)Currency::productRounded({C("1"), C("2")}, 0, 2, R::HalfUp), std::domain_error);
    EXPECT_THROW((void)Currency::productRounded({C("900000000000000"), C("100")}, 1, 2, R::HalfUp), std::overflow_error);
    // In raw units each factor is 9 x 10^18, and three of them multiplied exceed even 128 bits.
    // The overflow has to be noticed during the multiplication, not only in the final result.
    EXPECT_THROW((void)Currency::productRounded({C("900000000000000"), C("900000000000000"), C("900000000000000")}, 1, 2,
                                                R::Truncate),
                 std::overflow_error);
    // An empty list has no product, and is refused as a bad argument instead of giving 1 or 0.
    EXPECT_THROW((void)Currency::productRounded({}, 1, 2, R::HalfUp), std::invalid_argument);
    // The largest value survives a product by one.
    EXPECT_EQ(Currency::productRounded({C("922337203685477.5807"), C("1")}, 1, 4, R::HalfUp).raw(),
              std::numeric_limits<qint64>::max());
}
