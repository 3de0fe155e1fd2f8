#pragma once
// A dialog in the look of the registration screens: the skin's registration pictures paint its
// background, its title strip and its footer (MendroInterface's ImageMainCad, ImageTitleCad and
// ImageFooterCad). The footer holds the dialog's buttons and its status line, whose
// " F12 - Menu Fiscal" (a click) and the F12 key open the fiscal menu.
//
// Its keys, held alone: Enter moves to the next field (a focused button is pressed, a field with
// an Enter of its own keeps it); Esc moves back to the previous field, and closes the screen only
// in the fields where the screen says so (escFecha). A screen with unsaved data names what it
// would lose (perguntaAoFechar): Esc then asks before closing, "Não" proposed.
#include "kit/DialogoMendro.h"

#include <QPointer>

#include <initializer_list>

class QHBoxLayout;
class QVBoxLayout;
class QLabel;

class DialogoCadastro : public DialogoMendro
{
    Q_OBJECT
public:
    explicit DialogoCadastro(const QString &titulo, QWidget *parent = nullptr, bool botaoFechar = false);

    // The footer panel ("pnlRodape") and its status line ("sbStatus").
    QWidget *rodape() const { return m_rodape; }
    QLabel *barraStatus() const { return m_status; }
    // The buttons, right-aligned on the footer, in this order; on more rows when one row would be
    // wider than the screen.
    void adicionarBotoesRodape(std::initializer_list<QPushButton *> botoes);

protected:
    // Esc in this field closes the screen (by default in none: Esc moves back a field).
    virtual bool escFecha(const QWidget *campo) const;
    // The question asked before Esc closes the screen while it holds unsaved data; empty when it
    // holds none.
    virtual QString perguntaAoFechar() const;
    // Esc: in a field that closes the screen, closes it (asking first when data would be lost);
    // elsewhere the focus goes back a field.
    void teclaEsc();
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The field an Enter was typed in, and whether a dialog showed while the field took it (its own
    // check told something): the screen's Enter then leaves the focus where the field put it.
    QPointer<QWidget> m_enterEm;
    bool m_dialogoNoEnter = false;
    class VigiaEnter : public QObject
    {
    public:
        explicit VigiaEnter(DialogoCadastro *d) : QObject(d), m_dialogo(d) {}
        bool eventFilter(QObject *o, QEvent *e) override;

    private:
        DialogoCadastro *m_dialogo;
    };
    QWidget *m_rodape;
    void novaLinhaBotoes();
    QVBoxLayout *m_linhasBotoes;
    QHBoxLayout *m_botoes; // the row being filled
    int m_larguraLinha = 0;
    QLabel *m_status;
};
