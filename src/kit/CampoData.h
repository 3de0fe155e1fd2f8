#pragma once
// The program's date field, which every screen's date with a calendar is: "dd/MM/yyyy", typed
// digit by digit from the day on (the separators come by themselves) or picked on its calendar,
// which speaks the store's Portuguese and opens on the field's date or, on a blank field, on today.
//
// A field that may stay blank (`PermitirVazio`) shows nothing while it holds its lowest date
// (`minimumDate()`, 01/01/2000 unless changed): `Vazio()` tells so, `Limpar()` makes it blank, and
// the first digit typed there starts a date of the current year, so "31122026" gives 31/12/2026.
// A day typed over a month too short for it (31 over November, 30 over February) goes in: the
// month waits in January while the rest is typed, and comes back when only the day was.
#include <QDateEdit>

class CampoData : public QDateEdit
{
public:
    explicit CampoData(QWidget *parent = nullptr);
    CampoData(const QDate &data, QWidget *parent = nullptr);

    // The store's locale of every date field and calendar (month and day names in Portuguese).
    static QLocale Localidade();

    void PermitirVazio(bool permitir = true);
    bool Vazio() const;
    void Limpar();
    // The date, or an invalid date when the field is blank.
    QDate Data() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void preparar();
    bool inicioDoDia() const;
    bool m_vazioPermitido = false;
    int m_mesGuardado = 0; // the month set aside while a day past its end is typed

};
