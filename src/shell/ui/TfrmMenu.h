#pragma once
// The main menu: the program's main loop. Its buttons come from the main-menu registry (each
// connects, checks, opens its screen and disconnects); closing asks for confirmation.
#include "kit/TMenuPadrao.h"

#include <QStringList>

class TMDCore;
class QLabel;
class QTimer;

class TfrmMenu : public TMenuPadrao
{
    Q_OBJECT
public:
    TfrmMenu(TMDCore &md, bool touch, QWidget *parent = nullptr);
    ~TfrmMenu() override;

    // Shows the main menu modally until the operator leaves the program.
    static void ExibirForm(TMDCore &md, bool touch);
    // Rebuilds the buttons from the registry when the ones to show changed (after the terminal's
    // switches were reloaded, after any screen of the menu closes).
    void ExibirConfigBotoesVendas();
    // Refreshes the user and the cash status shown (after a screen closes, after a change of user).
    void atualizarUsuario();
    // Closes without asking (the change of user was abandoned).
    void encerrar();
    // Shows why the program waits (empty: the wait is over), with the busy cursor.
    void avisarEspera(const QString &motivo);

protected:
    bool podeFechar() override;
    QPixmap imagemFundo(const QSize &s) const override;

private:
    TMDCore &m_md;
    QLabel *m_lblBemVindo;
    QLabel *m_lblAguarde; // why the program waits while a button connects or its screen disconnects
    QTimer *m_tmrEnviInfoCardWeb = nullptr;
    bool m_encerrando = false;
    QStringList m_legendas; // the captions of the buttons shown
    bool m_cursorEspera = false;
};
