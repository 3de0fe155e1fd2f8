#include "kit/CampoData.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

CampoData::CampoData(QWidget *parent) : QDateEdit(QDate::currentDate(), parent) { preparar(); }

CampoData::CampoData(const QDate &data, QWidget *parent) : QDateEdit(data, parent) { preparar(); }

QLocale CampoData::Localidade() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

void CampoData::preparar()
{
    setLocale(Localidade());
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // The calendar is the field's own child, made here so that it takes the locale and its
    // showing is seen.
    QCalendarWidget *c = calendarWidget();
    c->setLocale(Localidade());
    c->setFirstDayOfWeek(Qt::Sunday);
    c->installEventFilter(this);
    // Left with only the day typed over a short month: the month set aside comes back.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (m_mesGuardado == 0)
            return;
        const QDate d(date().year(), m_mesGuardado, date().day());
        m_mesGuardado = 0;
        if (d.isValid())
            setDate(d);
    });
}

bool CampoData::inicioDoDia() const
{
    return currentSection() == QDateTimeEdit::DaySection && lineEdit()->hasSelectedText()
           && lineEdit()->selectedText() == sectionText(QDateTimeEdit::DaySection);
}

void CampoData::PermitirVazio(bool permitir)
{
    m_vazioPermitido = permitir;
    setSpecialValueText(permitir ? QStringLiteral(" ") : QString());
    if (permitir && minimumDate() < QDate(2000, 1, 1))
        setMinimumDate(QDate(2000, 1, 1));
}

bool CampoData::Vazio() const { return m_vazioPermitido && date() == minimumDate(); }

void CampoData::Limpar()
{
    if (m_vazioPermitido)
        setDate(minimumDate());
}

QDate CampoData::Data() const { return Vazio() ? QDate() : date(); }

void CampoData::keyPressEvent(QKeyEvent *e)
{
    // A blank field shows no sections to type into: the first digit starts a date of this year
    // with the day selected, and goes into it as typed.
    const bool digito = e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9
                        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (digito && Vazio()) {
        setDate(QDate(QDate::currentDate().year(), 1, 1));
        setSelectedSection(QDateTimeEdit::DaySection);
    } else if (digito && inicioDoDia()) {
        // A day from 30 on may not fit the month shown: typed over January, it always does.
        const QChar d = e->text().isEmpty() ? QChar() : e->text().at(0);
        const bool longo = d == QLatin1Char('3') || (d == QLatin1Char('2') && date().month() == 2);
        if (longo && date().daysInMonth() < 31) {
            m_mesGuardado = date().month();
            setDate(QDate(date().year(), 1, 1));
            setSelectedSection(QDateTimeEdit::DaySection);
        }
    } else if (digito && m_mesGuardado != 0 && currentSection() == QDateTimeEdit::MonthSection) {
        m_mesGuardado = 0; // the month is typed: January was only a stand-in
    }
    QDateEdit::keyPressEvent(e);
}

void CampoData::focusInEvent(QFocusEvent *e)
{
    QDateEdit::focusInEvent(e);
    // Entered by the keyboard, a date is typed again from its day.
    if (!Vazio() && (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason || e->reason() == Qt::OtherFocusReason))
        setSelectedSection(QDateTimeEdit::DaySection);
}

bool CampoData::eventFilter(QObject *o, QEvent *e)
{
    // The calendar of a blank field opens on today's month instead of the blank's lowest date.
    if (o == calendarWidget() && e->type() == QEvent::Show && Vazio()) {
        const QDate hoje = QDate::currentDate();
        calendarWidget()->setCurrentPage(hoje.year(), hoje.month());
    }
    return QDateEdit::eventFilter(o, e);
}
