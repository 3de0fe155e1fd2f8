#pragma once
// The base of the menu screens: a borderless window with a title bar (from lblTitulo), a grid of
// numbered buttons, and a footer with "Menu Fiscal" and "Fechar [F7]". Digits move the focus to
// the button of that number (FocoMenu); Esc and F7 close; F12 opens the fiscal menu.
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

    // Adds button `numero` (its hint) with the caption; the action runs on click.
    MendroBtnMenu *adicionarBotao(int numero, const QString &legenda, std::function<void()> acao);
    QList<MendroBtnMenu *> botoes() const;
    // Removes every menu button.
    void limparBotoes();
    int colunas() const { return m_colunas; }
    void setColunas(int c);

    QLabel *lblTitulo() const { return m_lblTitulo; }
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
    // visible, enabled menu button whose hint begins with the code takes the focus. Other keys are
    // ignored. The code is kept per form and starts over when a button is opened or the menu is
    // shown again.
    static void FocoMenu(QWidget *frm, int tecla);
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
    QLabel *m_lblTitulo;
    QWidget *m_pnlMenu;
    QGridLayout *m_grade;
    class QHBoxLayout *m_centro;
    QWidget *m_pnlRodape;
    QPushButton *m_btnMenuFiscal;
    QPushButton *m_btnFechar;
    QList<MendroBtnMenu *> m_botoes;
    int m_colunas = 2;
    bool m_touch;
    bool m_navegacaoPorDigitos = true;
    void reorganizar();
};
