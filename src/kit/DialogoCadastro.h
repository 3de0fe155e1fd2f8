#pragma once
// A dialog in the look of the registration screens: the skin's registration pictures paint its
// background, its title strip and its footer (MendroInterface's ImageMainCad, ImageTitleCad and
// ImageFooterCad). The footer holds the dialog's buttons and its status line, whose
// " F12 - Menu Fiscal" (a click) and the F12 key open the fiscal menu.
#include "kit/DialogoMendro.h"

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
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *m_rodape;
    void novaLinhaBotoes();
    QVBoxLayout *m_linhasBotoes;
    QHBoxLayout *m_botoes; // the row being filled
    int m_larguraLinha = 0;
    QLabel *m_status;
};
