#pragma once
// The tile grids of the touch composition screens: a list of sale tiles painted by the kit, and
// the list view that shows them as a wrapping grid (or as a plain list when no tile size is given).
#include "sale/composition/ui/PecasTelaComposicao.h"
#include "kit/TileVenda.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QListView>
#include <QStyledItemDelegate>
#include <vector>

namespace GradeTiles {

using PecasTelaComposicao::kGap;

// The tiles of a grid; `T` is the sale tile or a screen's own tile built on it.
template <class T>
class ModeloTilesDe : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_tiles.size()); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || i.row() >= int(m_tiles.size()))
            return {};
        const T &t = m_tiles[size_t(i.row())];
        if (role == Qt::DisplayRole)
            return t.titulo;
        if (role == Qt::AccessibleTextRole)
            return QString::number(t.codigo) + QLatin1Char(' ') + t.titulo;
        if (role == Qt::UserRole) // the picture painted on the tile, when the tiles show pictures
            return t.arquivo;
        return {};
    }
    void definir(std::vector<T> tiles)
    {
        beginResetModel();
        m_tiles = std::move(tiles);
        endResetModel();
    }
    const T &tile(int linha) const { return m_tiles[size_t(linha)]; }

protected:
    std::vector<T> m_tiles;
};

class ModeloTiles : public ModeloTilesDe<Untfuncoes::TileVenda>
{
public:
    using ModeloTilesDe::ModeloTilesDe;
};

class DelegadoTile : public QStyledItemDelegate
{
public:
    DelegadoTile(const ModeloTiles *m, QSize tamanho, QObject *parent)
        : QStyledItemDelegate(parent), m_modelo(m), m_tamanho(tamanho)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return m_tamanho; }
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        Untfuncoes::PintarTileVenda(p, opt, m_modelo->tile(i.row()));
    }

private:
    const ModeloTiles *m_modelo;
    QSize m_tamanho;
};

// What is typed while a grid has the keyboard belongs to its screen: a code or a bar code starts
// with a digit. The list view would take every printable key for a search among its rows and
// swallow it; the arrows and the rest still reach the grid.
class TeclasDaTela : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            if (!k->text().isEmpty() && k->text().at(0).isPrint()
                && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
                e->ignore(); // on to the grid's parents, up to the screen
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

// A grid (tile size valid) or a list of the model's rows, paged by the ▲/▼ buttons.
inline QListView *grade(QWidget *pai, const char *nome, QAbstractItemModel *modelo, QAbstractItemDelegate *delegado,
                 QSize tile)
{
    auto *v = new QListView(pai);
    v->setObjectName(QString::fromLatin1(nome));
    v->setModel(modelo);
    v->setItemDelegate(delegado);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setFrameShape(QFrame::NoFrame);
    v->setFocusPolicy(Qt::NoFocus);
    v->installEventFilter(new TeclasDaTela(v));
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setUniformItemSizes(true);
    if (tile.isValid()) {
        v->setViewMode(QListView::IconMode);
        v->setFlow(QListView::LeftToRight);
        v->setWrapping(true);
        v->setResizeMode(QListView::Adjust);
        v->setMovement(QListView::Static);
        v->setGridSize(tile + QSize(kGap, kGap));
        v->setSpacing(0);
        v->setAutoScroll(false); // the current tile does not move the page
    }
    v->setStyleSheet(QStringLiteral("QListView { background: #F4F7FB; }"));
    return v;
}

} // namespace GradeTiles
