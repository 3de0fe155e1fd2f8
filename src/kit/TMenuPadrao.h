#pragma once
// The base of the menu screens: a borderless window with a title bar (from lblTitulo), a grid of
// numbered buttons, and a footer with "Menu Fiscal" and "Fechar [F7]". Each button carries its
// code in two digits ("01"), shown on it; digits typed one by one move the focus to the button of
// that code (FocoMenu), and Enter presses the focused button only when it answers what was typed
// (EnterMenu); Esc and F7 close; F12 opens the fiscal menu.
//
// The buttons fit the screen: the menu shows the columns it asks for when they fit the width it
// has (the screen's, or the width the menu is given), narrowing the buttons down to their least
// width first and dropping columns after; rows that do not fit the height scroll, and the focused
// button is always scrolled into view. Buttons may be gathered in groups with a caption: a group
// never splits across columns, and the groups fill the columns in order, as evenly as they can.
#include <QColor>
#include <QDialog>
#include <functional>

class MendroBtnMenu;
class QGridLayout;
class QLabel;
class QPushButton;

class TMenuPadrao : public QDialog
{
    Q_OBJECT
public:
    explicit TMenuPadrao(const QString &titulo, QWidget *parent = nullptr, bool touch = false);

    // Adds button `numero` with the caption; the action runs on click. Its hint, and so its code,
    // is the number in two digits ("01"); a menu whose buttons carry more in their hints sets them.
    MendroBtnMenu *adicionarBotao(int numero, const QString &legenda, std::function<void()> acao);
    QList<MendroBtnMenu *> botoes() const;
    // Removes every menu button and group.
    void limparBotoes();
    // Starts a group with this caption: the buttons added next belong to it (a group caption is a
    // label named "lblGrupo<n>", n from 1). Buttons added before any group belong to none.
    QLabel *adicionarGrupo(const QString &legenda);
    QList<QLabel *> grupos() const;
    // The buttons added next start a new column (the first of them the menu shows, when it hides
    // some), whatever room the column before has left. A group never splits: a break is asked
    // before a group or a button of no group, one asked inside a group is dropped. Breaks that
    // would need more columns than the screen shows are dropped.
    void quebrarColuna();
    // The columns asked for, and those shown at the width the menu has.
    int colunas() const { return m_colunas; }
    int colunasMostradas() const { return m_colunasMostradas; }
    void setColunas(int c);
    // The menu's window is this wide (not the screen's width), and its columns fit that width.
    void setLarguraJanela(int largura);
    // The least width of a button before the menu shows one column fewer.
    void setLarguraMinimaBotao(int largura);
    // The buttons take their places in the grid in this order (every button, none in a group),
    // not in the order they were added; that order still decides the digits and the tab order.
    void setOrdemNaGrade(const QList<MendroBtnMenu *> &ordem);
    // Each column holds this many rows (the last one what is left) while the columns that takes
    // fit; 0: the rows are as few as the columns allow.
    void setLinhasPorColuna(int linhas);
    // The colours ConfigAppearanceBtnMenu gives the buttons when the menu shows (by default the
    // interface's): a menu opened from a button takes that button's.
    void setCoresBotoes(const QColor &cor, const QColor &destaque);
    // The button that has the focus when the menu shows (the first of a tab order of its own);
    // by default the first button added that can take it.
    void setPrimeiroFoco(MendroBtnMenu *b);

    // The title bar's label as it is now: a screen that rebuilds the bar (a sale type's bar) replaces it.
    QLabel *lblTitulo() const;
    QPushButton *btnMenuFiscal() const { return m_btnMenuFiscal; }
    QPushButton *btnFechar() const { return m_btnFechar; }
    QWidget *pnlTitulo() const { return m_pnlTitulo; }
    QWidget *pnlMenu() const { return m_pnlMenu; }
    QWidget *pnlRodape() const { return m_pnlRodape; }
    // The row holding the button grid; descendants may add panels beside it.
    class QHBoxLayout *layoutCentro() const { return m_centro; }
    bool touch() const { return m_touch; }
    // Off: typed digits and Backspace move nothing (a menu whose numbers are not its hints).
    void setNavegacaoPorDigitos(bool ligada) { m_navegacaoPorDigitos = ligada; }

    // Digit navigation by key code (Qt::Key_0..Qt::Key_9, Qt::Key_Backspace): digits build a code
    // of up to two digits (a third starts over), Backspace removes the last one; the first
    // visible, enabled menu button of the form (in the order they were made) whose code begins
    // with the typed digits takes the focus; when none does, nothing moves. Other keys are
    // ignored. The code is kept per form and starts over when a button is opened, when the focus
    // moves by other keys or the mouse, or when the menu is shown again. Any form whose buttons
    // are MendroBtnMenu takes it (the card menus).
    static void FocoMenu(QWidget *frm, int tecla);
    // A key of a menu form: digits and Backspace go to FocoMenu (true), other keys are not its.
    static bool TeclaMenu(QWidget *frm, int tecla);
    // Enter on a menu form: presses the focused menu button, unless digits were typed that its
    // code does not begin with (a code no button has): then nothing is pressed and the code starts
    // over. True when the focus is on a menu button of the form (the key is taken either way).
    static bool EnterMenu(QWidget *frm);
    // The code typed so far on the form.
    static QString codigoMenu(const QWidget *frm);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    // Asked before closing (Esc, F7, the close button); true lets the menu close.
    virtual bool podeFechar() { return true; }
    // The picture behind the buttons.
    virtual QPixmap imagemFundo(const QSize &s) const;
    void reject() override;

private:
    QWidget *m_pnlTitulo;
    QWidget *m_pnlMenu;
    class QScrollArea *m_rolagem;
    QGridLayout *m_grade;
    class QHBoxLayout *m_centro;
    QWidget *m_pnlRodape;
    QPushButton *m_btnMenuFiscal;
    QPushButton *m_btnFechar;
    QList<MendroBtnMenu *> m_botoes;
    struct Grupo
    {
        QLabel *legenda;
        int primeiro; // index in m_botoes of its first button
    };
    QList<Grupo> m_grupos;
    QList<int> m_quebras; // index in m_botoes of the first button of a new column
    QList<MendroBtnMenu *> m_ordemGrade;
    int m_linhasPorColuna = 0;
    MendroBtnMenu *m_primeiroFoco = nullptr;
    QColor m_cor, m_corDestaque; // invalid: the interface's
    int m_colunas = 2;
    int m_colunasMostradas = 2;
    int m_larguraJanela = 0;
    int m_larguraMinimaBotao = 0;
    bool m_touch;
    bool m_navegacaoPorDigitos = true;
    void reorganizar();
    int larguraDisponivel() const;
    int larguraBotao(int colunas) const;
    bool eventFilter(QObject *o, QEvent *e) override;
};
