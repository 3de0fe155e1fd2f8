// The program's date field, pressed as an operator does: digits typed into a blank or a filled
// field become the date, and its calendar speaks Portuguese and opens on the field's month, or on
// today's when the field is blank.
#include "kit/CampoData.h"
#include "support/Modal.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

struct Caso
{
    bool vazio;         // the field starts blank
    QDate inicial;      // otherwise its date
    const char *digitos;
    QDate esperada;
};

} // namespace

TEST(CampoData, TypedDigitsBecomeTheDateFromTheDayOn)
{
    const int ano = QDate::currentDate().year();
    const Caso casos[] = {
        {true, {}, "31122026", QDate(2026, 12, 31)},
        {true, {}, "01012030", QDate(2030, 1, 1)},
        {true, {}, "1503", QDate(ano, 3, 15)},           // the year stays the current one
        {false, QDate(2026, 2, 10), "31122026", QDate(2026, 12, 31)},
        {false, QDate(2025, 6, 30), "05082024", QDate(2024, 8, 5)},
        {false, QDate(2026, 11, 10), "30", QDate(2026, 11, 30)},  // only the day: the month stays
        {false, QDate(2026, 2, 10), "15", QDate(2026, 2, 15)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.digitos) + (c.vazio ? " blank" : " filled"));
        CampoData campo;
        campo.PermitirVazio();
        if (c.vazio)
            campo.Limpar();
        else
            campo.setDate(c.inicial);
        campo.show();
        campo.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(campo.Vazio(), c.vazio);
        digitar(&campo, QString::fromLatin1(c.digitos));
        tecla(&campo, Qt::Key_Return);
        EXPECT_EQ(campo.Data(), c.esperada) << campo.text().toStdString();
    }
}

TEST(CampoData, TheCalendarSpeaksPortugueseAndABlankFieldsOpensOnToday)
{
    for (const bool vazio : {true, false}) {
        SCOPED_TRACE(vazio ? "blank" : "filled");
        CampoData campo(QDate(2024, 5, 20));
        campo.PermitirVazio();
        if (vazio)
            campo.Limpar();
        campo.show();
        campo.setFocus();
        QApplication::processEvents();
        // A click on the field's arrow opens its calendar.
        const QPoint seta(campo.width() - 6, campo.height() / 2);
        QMouseEvent clique(QEvent::MouseButtonPress, QPointF(seta), campo.mapToGlobal(QPointF(seta)), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(&campo, &clique);
        QCalendarWidget *c = campo.calendarWidget();
        ASSERT_TRUE(c->isVisible());
        EXPECT_EQ(c->locale().language(), QLocale::Portuguese);
        EXPECT_EQ(c->locale().monthName(1), QStringLiteral("janeiro"));
        const QDate mes = vazio ? QDate::currentDate() : QDate(2024, 5, 20);
        EXPECT_EQ(c->yearShown(), mes.year());
        EXPECT_EQ(c->monthShown(), mes.month());
        c->window()->hide();
    }
}
