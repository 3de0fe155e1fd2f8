/*
 * Sale tiles are painted here from a TileVenda, with helpers that convert registered colours, wrap
 * captions, find pictures and scroll a grid by pages. PintarTileVenda first settles the
 * background, picture or gradient, and that choice also fixes where caption and price go.
 * LinhasTile then fits the caption to the space left, using the metrics of the very font it will
 * be drawn with.
 */
#include "kit/TileVenda.h"

#include "kit/TInterface.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QFontMetricsF>
#include <QStringList>
#include <QScrollBar>
#include <QStyleOptionViewItem>

namespace Untfuncoes {

QColor CorPadraoDe() { return MendroInterface->corEscura; }
QColor CorPadraoAte() { return QColor(0x82, 0xC0, 0xFF); }

// The bytes are written blue, green, red: QColor(0xFF, 0x80, 0) becomes "$000080FF". Alpha is
// dropped, and an invalid colour gives an empty string.
QString NomeCorCadastro(const QColor &cor)
{
    if (!cor.isValid())
        return {};
    const auto hex = [](int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); };
    return QStringLiteral("$00") + hex(cor.blue()) + hex(cor.green()) + hex(cor.red());
}

// Reads back what NomeCorCadastro writes, and also colour names in any case. Text that is neither
// gives an invalid QColor, which callers can test with isValid().
QColor CorCadastro(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.startsWith(QLatin1Char('$')) && t.size() >= 7) {
        bool ok = false;
        const uint v = t.mid(1).toUInt(&ok, 16);
        // The lowest byte is red: "$000080FF" gives red 0xFF, green 0x80, blue 0. Anything above
        // the low three bytes is ignored.
        if (ok)
            return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
        return {};
    }
    // Kept out of the table below because it follows the interface's colour, read at each call,
    // while the table is built once.
    if (t.compare(QLatin1String("clHighlight"), Qt::CaseInsensitive) == 0)
        return CorPadraoDe();
    // The sixteen standard colours of the registrations.
    static const QHash<QString, QColor> nomes = {
        {QStringLiteral("clblack"), QColor(0, 0, 0)},          {QStringLiteral("clmaroon"), QColor(0x80, 0, 0)},
        {QStringLiteral("clgreen"), QColor(0, 0x80, 0)},       {QStringLiteral("clolive"), QColor(0x80, 0x80, 0)},
        {QStringLiteral("clnavy"), QColor(0, 0, 0x80)},        {QStringLiteral("clpurple"), QColor(0x80, 0, 0x80)},
        {QStringLiteral("clteal"), QColor(0, 0x80, 0x80)},     {QStringLiteral("clgray"), QColor(0x80, 0x80, 0x80)},
        {QStringLiteral("clsilver"), QColor(0xC0, 0xC0, 0xC0)}, {QStringLiteral("clred"), QColor(0xFF, 0, 0)},
        {QStringLiteral("cllime"), QColor(0, 0xFF, 0)},        {QStringLiteral("clyellow"), QColor(0xFF, 0xFF, 0)},
        {QStringLiteral("clblue"), QColor(0, 0, 0xFF)},        {QStringLiteral("clfuchsia"), QColor(0xFF, 0, 0xFF)},
        {QStringLiteral("claqua"), QColor(0, 0xFF, 0xFF)},     {QStringLiteral("clwhite"), QColor(0xFF, 0xFF, 0xFF)},
    };
    return nomes.value(t.toLower());
}

// Greedy wrapping: words join the current line while they fit the width. The result holds at most
// as many lines as the height allows, separated by newlines.
QString LinhasTile(const QString &texto, const QFontMetricsF &fm, const QRectF &area)
{
    // A height of 30 with a line spacing of 14 gives 2 lines; an area lower than one line still
    // gets one.
    const int maximo = qMax(1, int(area.height() / fm.lineSpacing()));
    QStringList linhas;
    QString atual;
    const QStringList palavras = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int i = 0;
    for (; i < palavras.size(); ++i) {
        const QString tentativa = atual.isEmpty() ? palavras[i] : atual + QLatin1Char(' ') + palavras[i];
        // The first word of a line is taken even when too wide, otherwise it could never be
        // placed; the final loop shortens it.
        if (atual.isEmpty() || fm.horizontalAdvance(tentativa) <= area.width()) {
            atual = tentativa;
            continue;
        }
        linhas << atual;
        atual = palavras[i];
        // Stopping here leaves i on the first word not placed, which is how the check further down
        // knows that text was left over. With one word per line and two lines, "A B C" stops at i
        // = 2 and ends as "A", "B …".
        if (linhas.size() == maximo)
            break;
    }
    if (linhas.size() < maximo && !atual.isEmpty()) {
        linhas << atual;
        atual.clear();
        ++i;
    }
    if (i < palavras.size() && !linhas.isEmpty()) // more than fits: the last line says so
        linhas.last() = fm.elidedText(linhas.last() + QStringLiteral(" …"), Qt::ElideRight, area.width());
    for (QString &l : linhas)
        l = fm.elidedText(l, Qt::ElideRight, area.width());
    return linhas.join(QLatin1Char('\n'));
}

namespace {
// An image already in memory wins over the file. A loaded file is cached under its path, so
// repaints need not read the disk; a failed load is not cached and is tried again at the next
// paint.
QPixmap figuraTile(const TileVenda &t)
{
    if (!t.imagem.isNull() || t.arquivo.isEmpty())
        return t.imagem;
    QPixmap px;
    if (!QPixmapCache::find(t.arquivo, &px) && px.load(t.arquivo))
        QPixmapCache::insert(t.arquivo, px);
    return px;
}
} // namespace

void PintarTileVenda(QPainter *p, const QStyleOptionViewItem &opt, const TileVenda &t)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    // The margin of 2 leaves room for the selection outline, whose pen of 3 reaches 1.5 beyond the
    // path.
    const QRectF r = QRectF(opt.rect).adjusted(2, 2, -2, -2);
    QPainterPath caminho;
    caminho.addRoundedRect(r, 6, 6);
    const QPixmap figura = figuraTile(t);
    // A tile that names a file keeps the picture layout even if the file cannot be loaded, showing
    // the dark fill instead of the gradient.
    const bool comFigura = !figura.isNull() || !t.arquivo.isEmpty();
    if (comFigura) {
        p->fillPath(caminho, QColor(0x20, 0x20, 0x20));
        p->setClipPath(caminho);
        // The picture covers the whole tile and the excess is clipped: 300 x 200 on a 96 x 96 area
        // scales to 144 x 96, losing 24 at each side.
        const QPixmap img = figura.isNull() ? QPixmap() : figura.scaled(r.size().toSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        if (!img.isNull())
            p->drawPixmap(QPointF(r.center().x() - img.width() / 2.0, r.center().y() - img.height() / 2.0), img);
        // A dark band under the texts keeps them legible over any picture.
        QLinearGradient sombra(r.topLeft(), r.bottomLeft());
        sombra.setColorAt(0, QColor(0, 0, 0, 40));
        sombra.setColorAt(0.55, QColor(0, 0, 0, 20));
        sombra.setColorAt(1, QColor(0, 0, 0, 170));
        p->fillRect(r, sombra);
        // Clipping has to end before the outline is drawn, or its outer half would be cut off.
        p->setClipping(false);
    } else {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, t.de);
        g.setColorAt(1, t.ate);
        p->fillPath(caminho, g);
    }
    if (opt.state & QStyle::State_Selected) {
        p->setPen(QPen(QColor(0xFF, 0xC1, 0x07), 3));
        p->drawPath(caminho);
    }
    const QRectF dentro = r.adjusted(6, 3, -6, -3);
    QFont f = opt.font;
    f.setPointSize(8);
    p->setFont(f);
    p->setPen(t.fonteCodigo.isValid() ? t.fonteCodigo : t.fonte);
    p->drawText(dentro, Qt::AlignLeft | Qt::AlignTop, QString::number(t.codigo));
    p->setPen(t.fonte);
    if (t.info)
        p->drawText(dentro, Qt::AlignRight | Qt::AlignTop, QStringLiteral("ⓘ"));
    // Small tiles (the 93 x 62 grids) take smaller captions so that two lines fit over the price.
    const bool pequeno = r.height() < 80;
    f.setPointSize(pequeno ? 8 : 10);
    f.setBold(true);
    p->setFont(f);
    const QFontMetricsF fm(f);
    if (comFigura) {
        // Over a picture the caption sits at the bottom, the price above it at the right.
        const QRectF texto = dentro.adjusted(0, 12, 0, 0);
        const QString linhas = LinhasTile(t.titulo, fm, texto);
        p->drawText(texto, Qt::AlignHCenter | Qt::AlignBottom, linhas);
        if (!t.valor.isEmpty()) {
            // The price is lifted by the lines the caption really took: one newline means two
            // lines, so a spacing of 14 raises it by 28 plus a gap of 2.
            const qreal alturaTitulo = fm.lineSpacing() * (linhas.count(QLatin1Char('\n')) + 1);
            p->drawText(dentro.adjusted(0, 12, 0, -alturaTitulo - 2), Qt::AlignRight | Qt::AlignBottom, t.valor);
        }
    } else {
        // Room is reserved for the code above and the price below. A 62-high tile leaves 52 inside
        // the margins, and with a price 29 for the caption.
        const QRectF texto = dentro.adjusted(0, pequeno ? 10 : 12, 0, t.valor.isEmpty() ? 0 : (pequeno ? -13 : -16));
        p->drawText(texto, Qt::AlignCenter, LinhasTile(t.titulo, fm, texto));
        if (!t.valor.isEmpty())
            p->drawText(dentro, Qt::AlignRight | Qt::AlignBottom, t.valor);
    }
    p->restore();
}

// pasta is joined to the name as it is, so it must end with a separator. semNome stands in for a
// blank or missing name; a file that exists but does not load goes straight to falha. If that
// fails too, the pixmap is null.
QPixmap ImagemTile(const QString &pasta, const QString &nome, const QString &semNome, const QString &falha)
{
    QString arquivo = nome.trimmed();
    if (arquivo.isEmpty() || !QFile::exists(pasta + arquivo))
        arquivo = semNome;
    QPixmap img;
    if (!arquivo.isEmpty() && QFile::exists(pasta + arquivo) && img.load(pasta + arquivo))
        return img;
    if (!falha.isEmpty() && QFile::exists(pasta + falha) && img.load(pasta + falha))
        return img;
    return {};
}

// sentido gives the direction, and sobra is how much of the old page stays visible: a 400-high
// viewport with sobra 50 moves 350. The step is at least 1, and the scroll bar limits the value to
// its range.
void PaginarGrade(QAbstractScrollArea *area, int sentido, int sobra)
{
    QScrollBar *s = area->verticalScrollBar();
    s->setValue(s->value() + sentido * qMax(1, area->viewport()->height() - sobra));
}

} // namespace Untfuncoes
