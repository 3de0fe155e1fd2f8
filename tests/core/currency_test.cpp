#include "core/Currency.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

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
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += C("0.1");
    EXPECT_EQ(sum, Currency(1));
    EXPECT_EQ(C("0.1") + C("0.2"), C("0.3"));
    EXPECT_EQ(C("10") - C("10.0001"), Currency::fromRaw(-1));
    EXPECT_EQ(-C("2.5"), C("-2.5"));
    EXPECT_EQ(C("-2.5").abs(), C("2.5"));
}

TEST(Currency, ProductsAndQuotientsRoundHalfToEven)
{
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
    EXPECT_THROW(C("1") / Currency(), std::domain_error);
    EXPECT_THROW(C("1") / 0, std::domain_error);
    EXPECT_THROW(C("900000000000000") * C("100"), std::overflow_error);
    EXPECT_THROW(Currency::fromDouble(1e300), std::overflow_error);
    EXPECT_EQ(C("922337203685477.5807").raw(), std::numeric_limits<qint64>::max());
}

TEST(Currency, RoundToEachMode)
{
    using R = Currency::Rounding;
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
    EXPECT_EQ(C("2.5").rounded(), 2);
    EXPECT_EQ(C("-3.5").rounded(), -4);
    EXPECT_EQ(C("-3.99").truncated(), -3);
}

TEST(Currency, ConversionsFromDoubleAndText)
{
    EXPECT_EQ(Currency::fromDouble(0.1), C("0.1"));
    EXPECT_EQ(Currency::fromDouble(-19.99), C("-19.99"));
    EXPECT_EQ(Currency::fromDouble(2.345), C("2.345"));
    EXPECT_EQ(Currency::fromDouble(1.23456), C("1.2346"));
    EXPECT_EQ(C("1.234,56"), C("1234.56"));
    EXPECT_EQ(C("-0,0001").raw(), -1);
    EXPECT_EQ(C("+7"), Currency(7));
    bool ok = true;
    for (const char *bad : {"", "abc", "1.2.3", "1,23456", "--1", "1e5", "12 3", "999999999999999",
                            "922337203685477.5808", "1234567890123456"}) {
        Currency::fromString(QString::fromLatin1(bad), &ok);
        EXPECT_FALSE(ok) << bad;
    }
}

TEST(Currency, PlainTexts)
{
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
    EXPECT_EQ(C("1234.5").format("#,##0.00", '.', ','), "1,234.50");
    EXPECT_EQ(C("-1.5").format(QString()), "-1,5");
}
