#pragma once
// Captions that are never cut. A button given a least width keeps its caption's width when that
// is more (LarguraMinimaBotao). Captions that take a second line rather than be cut when their
// place is narrower than they are on one line: the buttons of the sale screens' rows and the texts of the title bar. Each asks its
// layout for its one-line width and takes down to the width of its longer line once broken in
// two, and is as tall as the lines it shows; its text stays whole (text() is the caption as
// given), only the painting breaks it.
#include <QLabel>
#include <QPushButton>

class QFontMetrics;

namespace Untfuncoes {

// The caption broken at the space that makes its longer line the shortest ("Liberar Produtos
// Espera" gives "Liberar Produtos\nEspera"), never before a separating dash; a caption without a
// space, or with a line break of its own, stays as it is. Widths as painted (a mnemonic's "&" takes
// no room).
QString QuebrarEmDuasLinhas(const QString &texto, const QFontMetrics &fm);

// The button is at least `largura` wide and never narrower than its caption in the look it takes
// in its window (a least width set by hand is what a layout squeezes it to: "Cancelar [F6]" in
// 110 pixels showed as "ancelar [F6").
void LarguraMinimaBotao(QPushButton *b, int largura);

} // namespace Untfuncoes

class BotaoDuasLinhas : public QPushButton
{
    Q_OBJECT
public:
    explicit BotaoDuasLinhas(const QString &texto, QWidget *parent = nullptr);

    // The one-line width; the height of the lines the caption takes at the width it has.
    QSize sizeHint() const override;
    // The width of the caption on two lines.
    QSize minimumSizeHint() const override;
    // Whether the caption shows on two lines at the button's width.
    bool emDuasLinhas() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QSize tamanhoPara(const QString &legenda) const;
};

class RotuloDuasLinhas : public QLabel
{
    Q_OBJECT
public:
    explicit RotuloDuasLinhas(const QString &texto, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool emDuasLinhas() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
};
