#pragma once
// The day's revenue, customer count and average ticket of the terminal in a sale screen's title
// bar ("Fat.: ", "TC: ", "TM: "), before the operator's name, refreshed every minute. Shown only
// when the store sets CFG_EXIBIRTCTMVENDAS to "S".
#include <QObject>
#include <QPointer>

class QLabel;
class QTimer;
class QWidget;

class FigurasDiaTitulo : public QObject
{
    Q_OBJECT
public:
    // Adds the labels to the title bar `pnlTitulo` (owned by `dono`) when the setting asks for them.
    FigurasDiaTitulo(QWidget *pnlTitulo, QObject *dono);
    // Reads the figures again and restarts the minute.
    void Atualizar();
    bool ativo() const { return !m_fat.isNull(); }

private:
    // Guarded: a screen that frees its title bar before it closes takes the labels with it, and the
    // minute's refresh then stops instead of writing into them.
    QPointer<QLabel> m_fat, m_tc, m_tm;
    QTimer *m_tmrTCTM = nullptr;
};
