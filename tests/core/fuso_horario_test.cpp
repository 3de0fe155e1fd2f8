// The process's time zone named at start: the same local times convert to the same instants as
// with TZ unset, and a TZ already given is kept.
#include "core/startup/FusoHorario.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// TZ as it was before the test, put back after it (the other tests of the program share it).
class FusoHorarioTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char *tz = std::getenv("TZ"))
            m_antes = std::string(tz);
    }
    void TearDown() override
    {
        if (m_antes)
            ::setenv("TZ", m_antes->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    static std::vector<qint64> instantes()
    {
        std::vector<qint64> v;
        for (const QDate &d : {QDate(2018, 2, 17), QDate(2018, 11, 4), QDate(2026, 5, 14), QDate(2026, 12, 31)})
            for (const QTime &t : {QTime(0, 0), QTime(0, 30), QTime(12, 0), QTime(23, 59, 59)})
                v.push_back(QDateTime(d, t).toMSecsSinceEpoch());
        return v;
    }

private:
    std::optional<std::string> m_antes;
};

} // namespace

TEST_F(FusoHorarioTeste, TheSystemZoneIsNamedOnceAndConvertsAsBefore)
{
    ::unsetenv("TZ");
    ::tzset();
    const std::vector<qint64> semTz = instantes();
    const QByteArray zona = QTimeZone::systemTimeZoneId();
    FusoHorario::fixar();
    ASSERT_NE(std::getenv("TZ"), nullptr);
    EXPECT_STREQ(std::getenv("TZ"), ":/etc/localtime");
    EXPECT_EQ(instantes(), semTz);
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), zona);
}

TEST_F(FusoHorarioTeste, AZoneAlreadyGivenIsKept)
{
    for (const char *dado : {"America/Sao_Paulo", "UTC", ":America/Manaus"}) {
        ::setenv("TZ", dado, 1);
        ::tzset();
        const std::vector<qint64> antes = instantes();
        FusoHorario::fixar();
        EXPECT_STREQ(std::getenv("TZ"), dado);
        EXPECT_EQ(instantes(), antes) << dado;
    }
}
