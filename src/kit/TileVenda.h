#pragma once
// The tiles of the touch sale screens: a category's gradient (or the tile's picture), the code at
// the top, the caption and, on products, the price at the bottom right.
#include <QColor>
#include <QPixmap>
#include <QString>

class QAbstractScrollArea;
class QFontMetricsF;
class QRectF;
class QPainter;
class QStyleOptionViewItem;

namespace Untfuncoes {

struct TileVenda
{
    int codigo = 0;
    QString titulo;
    QString valor;      // empty on category tiles
    QColor de, ate, fonte;
    QColor fonteCodigo; // the code label's colour; the text colour when invalid
    QPixmap imagem;     // painted instead of the gradient when set
    QString arquivo;    // or the picture's file, read once and kept in the picture cache
    bool info = false;  // the product-information mark
};

// A colour as the store's registration keeps it: "$00BBGGRR" or a named colour ("clWhite",
// "clHighlight" the system highlight); invalid when empty or unknown.
QColor CorCadastro(const QString &texto);
// The registration's name of a colour ("$00BBGGRR"), read back by CorCadastro; empty when invalid.
QString NomeCorCadastro(const QColor &cor);
// The default tile gradient: the system highlight down to a light blue (16760962).
QColor CorPadraoDe();
QColor CorPadraoAte();

// A caption wrapped to the width of `area` in as many whole lines as its height holds, the last
// one ended with an ellipsis when the caption is longer.
QString LinhasTile(const QString &texto, const QFontMetricsF &fm, const QRectF &area);

// Paints the tile in the option's rectangle (a selected tile gets an accent outline).
void PintarTileVenda(QPainter *p, const QStyleOptionViewItem &opt, const TileVenda &t);

// A tile's picture from the images folder: `nome`, or `semNome` when the name is empty or the
// file is missing, or `falha` when it cannot be loaded; a null picture when none of them loads.
QPixmap ImagemTile(const QString &pasta, const QString &nome, const QString &semNome, const QString &falha);

// Moves the area's vertical scroll by one visible page (`sentido` -1 up, 1 down), less `sobra`
// pixels so the row cut at the edge shows again.
void PaginarGrade(QAbstractScrollArea *area, int sentido, int sobra = 0);

} // namespace Untfuncoes
