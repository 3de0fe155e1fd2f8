#pragma once
// A numbered menu button: its hint begins with its code (the menu's digits, "01", as the menu
// writes it), painted as a badge beside the caption.
#include <QPushButton>

class MendroBtnMenu : public QPushButton
{
    Q_OBJECT
public:
    MendroBtnMenu(const QString &hint, const QString &legenda, QWidget *parent = nullptr);

    QString hint() const { return m_hint; }
    void setHint(const QString &h) { m_hint = h; update(); }
    // The number the hint begins with (1 to 98), 0 when none.
    int numero() const;
    // The code typed to reach the button: the digits the hint begins with, as written (at most
    // two: "01", "5"); empty when none. The badge shows it.
    QString codigo() const;

    // Colours set by ConfigAppearanceBtnMenu.
    void setCores(const QColor &normal, const QColor &destaque);
    QColor cor() const { return m_normal; }
    QColor corDestaque() const { return m_destaque; }
    void setTouch(bool touch);
    // Off: the number's badge is not painted (the caption takes the whole button); the hint keeps
    // the number the digits go by.
    void setImagem(bool imagem) { m_imagem = imagem; update(); }

    QSize sizeHint() const override;
    // Narrower than the caption: a long one wraps when the menu is tight.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    QString m_hint;
    QColor m_normal;
    QColor m_destaque;
    bool m_sobre = false;
    bool m_touch = false;
    bool m_imagem = true;
};

namespace Untfuncoes {
// Colours every visible menu button of the form whose hint begins with a number from 1 to 98;
// other buttons keep their look.
void ConfigAppearanceBtnMenu(QWidget *Form, const QColor &Cor, const QColor &CorDestaque);
// The number a hint begins with (its first two characters, trimmed), 0 when none or outside 1..98.
int NumeroHint(const QString &hint);
// The digits a hint begins with, as written (at most two, trimmed): "01 - Mesa" gives "01".
QString CodigoHint(const QString &hint);
}
