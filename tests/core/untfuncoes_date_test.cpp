/*
 * Checks the reading of typed dates and hours, calendar arithmetic and the text of SQL literals.
 * Only the validators speak to the user; their messages go to a ScriptedPrompter, which is told
 * what to expect before the call and keeps what was shown in mensagens. The other functions are
 * checked by their results alone.
 */
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_sql.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace Untfuncoes;

TEST(Datas, ValidarDataAndHora)
{
    ScriptedPrompter p;
    EXPECT_TRUE(ValidarData("29/02/2024"));
    EXPECT_TRUE(ValidarData("1/2/24"));
    // Day comes first, and a two-digit year picks its century: 24 becomes 2024, 99 becomes 1999.
    EXPECT_EQ(TextoParaData("1/2/24"), QDate(2024, 2, 1));
    EXPECT_EQ(TextoParaData("1/2/99"), QDate(1999, 2, 1));
    EXPECT_TRUE(p.mensagens.empty());
    // A false second argument gives the same verdict without a message.
    EXPECT_FALSE(ValidarData("29/02/2023", false));
    EXPECT_TRUE(p.mensagens.empty());
    // One expected message per text in the list below; a new bad text needs this bound and the
    // count of 6 raised too.
    for (int i = 0; i < 6; ++i)
        p.esperarMensagem(QStringLiteral("Data Inválida."));
    for (const char *bad : {"29/02/2023", "32/01/2024", "", "  /  /    ", "2024-01-01", "1/1/123"})
        EXPECT_FALSE(ValidarData(QString::fromLatin1(bad))) << bad;
    ASSERT_EQ(p.mensagens.size(), 6u);
    EXPECT_EQ(p.mensagens[0].titulo, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(p.mensagens[0].texto, QStringLiteral("Data Inválida."));

    // Empties the record so that the counts and indexes for the hour messages start again from
    // zero.
    p.limpar();
    p.esperarMensagem(QStringLiteral("Hora Inválida.")).esperarMensagem(QStringLiteral("Hora Inválida."));
    EXPECT_TRUE(ValidarHora("23:59:59"));
    EXPECT_TRUE(ValidarHora("08:30"));
    EXPECT_FALSE(ValidarHora("24:00:00"));
    EXPECT_FALSE(ValidarHora("12:60"));
    ASSERT_EQ(p.mensagens.size(), 2u);
    EXPECT_EQ(p.mensagens[1].texto, QStringLiteral("Hora Inválida."));
}

TEST(Datas, DifHoraCountsThroughMidnight)
{
    EXPECT_EQ(DifHora("10:00:00", "10:00:30"), 30);
    EXPECT_EQ(DifHora("08:15:00", "17:45:10"), 9 * 3600 + 30 * 60 + 10);
    EXPECT_EQ(DifHora("12:00:00", "12:00:00"), 0);
    // Across midnight: 23:59:59 -> 00:00:01 is two seconds, not one.
    EXPECT_EQ(DifHora("23:59:59", "00:00:01"), 2);
    // An end earlier than the start is taken as the next day: 2 hours to midnight plus 2 after it.
    EXPECT_EQ(DifHora("22:00:00", "02:00:00"), 4 * 3600);
    // Failure is -1 because 0 is the valid answer for equal hours.
    EXPECT_EQ(DifHora("xx", "02:00:00"), -1);
}

TEST(Datas, CalendarHelpers)
{
    EXPECT_EQ(DiaSemana(QDate(2024, 3, 3)), QStringLiteral("Domingo"));
    EXPECT_EQ(DiaSemana(QDate(2024, 3, 5)), QStringLiteral("Terça-feira"));
    EXPECT_EQ(DiaSemana(QDate(2024, 3, 9)), QStringLiteral("Sábado"));
    // Counts from Sunday = 1 to Saturday = 7, unlike QDate::dayOfWeek, where Monday is 1.
    EXPECT_EQ(intDiaSemana(QDate(2024, 3, 3)), 1);
    EXPECT_EQ(intDiaSemana(QDate(2024, 3, 9)), 7);
    // "E" reads day, month, year and "D" year, month, day; month 13 or a missing digit gives an
    // invalid date.
    EXPECT_EQ(GerarData("31122024", "E"), QDate(2024, 12, 31));
    EXPECT_EQ(GerarData("20241231", "D"), QDate(2024, 12, 31));
    EXPECT_FALSE(GerarData("31132024", "E").isValid());
    EXPECT_FALSE(GerarData("2024123", "D").isValid());
    // A day the target month lacks falls back to its last day: 31 January plus one month is 29
    // February in a leap year.
    EXPECT_EQ(IncrementaMes(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
    EXPECT_EQ(IncrementaMes(QDate(2023, 3, 31), -1), QDate(2023, 2, 28));
    EXPECT_EQ(UltDiaDoMes_DataCompleta(QDate(2024, 2, 10)), QDate(2024, 2, 29));
    // One day and 1.5 seconds is 86401.5, rounded up to 86402. The clock reading is counted as if
    // it were UTC, with no shift for the machine's zone.
    EXPECT_EQ(DateTimeToUnix(QDateTime(QDate(1970, 1, 2), QTime(0, 0, 1, 500))), 86402);
    EXPECT_EQ(DateTimeToUnix(QDateTime(QDate(2024, 1, 1), QTime(0, 0))), 1704067200);
}

TEST(LiteraisSql, QuoteAndFormat)
{
    EXPECT_EQ(QuotedStr("D'Ávila"), QStringLiteral("'D''Ávila'"));
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_EQ(GeraDataBanc(QDate(2024, 3, 5)), "'2024/03/05'");
    // NULL comes without quotes so that it can stand in a statement as a null and not as text.
    EXPECT_EQ(GeraDataBanc(QDate()), "NULL");
    EXPECT_EQ(GeraHoraBanc(QTime(7, 5, 9)), "'07:05:09'");
    EXPECT_EQ(GeraDataHoraBanc(QDateTime(QDate(2024, 3, 5), QTime(23, 1, 2))), "'2024/03/05 23:01:02'");
    EXPECT_EQ(FormataDataIB(QDate(999, 1, 2)), "0999/01/02");
    EXPECT_EQ(GeraValorBanc(2, Currency::fromString("1234.565")), "1234.57");
    EXPECT_EQ(GeraValorBanc(2, Currency::fromString("-0.5")), "-0.50");
    EXPECT_EQ(GeraValorBanc(4, Currency::fromString("3")), "3.0000");
    // Halves go up in magnitude here, not to even: 2.5 gives 3.
    EXPECT_EQ(GeraValorBanc(0, Currency::fromString("2.5")), "3");
}
