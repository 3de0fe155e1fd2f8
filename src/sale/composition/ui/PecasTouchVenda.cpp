/*
 * Builds the shared parts of the touch sale screens: category and product tiles, the receipt list,
 * and the panels for typing a code, deleting items and asking a quantity. Datasets and product
 * lists are turned into plain rows and tiles held by two list models, and private delegates paint
 * straight from those models. Painting and touch on the receipt rely on the same icon geometry, so
 * a touch finds the icon that was drawn. The builders return widgets with little wired, and the
 * screen connects the rest. Changing the layout rebuilds the arrangement around panels that
 * already exist, so it can be repeated while the screen is open.
 */
#include "sale/composition/ui/PecasTouchVenda.h"
#include "kit/DialogoVenda.h"

#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "core/db/ClientDataSet.h"

#include "kit/DialogoMendro.h"
#include "kit/DuasLinhas.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QImageReader>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

namespace PecasTouchVenda {

namespace {

using GradeTiles::kGap;

// A tile's picture in the store's picture folder; the folder's stand-in picture when the name is
// blank or its file is missing or unreadable.
QString imagemTile(const QString &nome, const QString &substituta)
{
    // The name is appended straight to the folder, so the folder's text must end in its own
    // separator.
    const QString pasta = MDIdentity->sPathImagem;
    const QString arquivo = pasta + nome.trimmed();
    if (!nome.trimmed().isEmpty() && QFileInfo(arquivo).isFile() && QImageReader(arquivo).canRead())
        return arquivo;
    return pasta + substituta;
}

// A tile: its category's gradient or its picture, the code at the top, the caption and, on
// products, the price. Its size is the grid's cell, which the screen's layout sets.
class DelegadoTile : public QStyledItemDelegate
{
public:
    DelegadoTile(const ModeloTiles *m, QObject *parent) : QStyledItemDelegate(parent), m_modelo(m) {}
    QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &) const override
    {
        // The view's own grid size wins, so a screen that resizes the cells needs no change here.
        // The fixed size below serves a view that is not a QListView and equals the tile without
        // picture.
        if (const auto *v = qobject_cast<const QListView *>(opt.widget))
            return v->gridSize();
        return {93, 62};
    }
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        Untfuncoes::PintarTileVenda(p, opt, m_modelo->tile(i.row()));
    }

private:
    // Not owned, and it must outlive the delegate. Painting looks tiles up by the view's row
    // number, so the view has to show this model directly, without a sorting or filtering proxy
    // between them.
    const ModeloTiles *m_modelo;
};

// Paints a receipt row: two text lines and, depending on the mode, either a deletion checkbox or
// the hold mark and the touchable icons. It draws from ModeloCupom::linha, not from data(), so a
// new field in Linha shows up only when it is painted here.
class DelegadoCupom : public QStyledItemDelegate
{
public:
    DelegadoCupom(const ModeloCupom *m, QObject *parent) : QStyledItemDelegate(parent), m_modelo(m) {}
    // The 44 pixel height matters to ModeloCupom::retanguloIcone, which places the icons upwards
    // from the row's bottom edge. The list also assumes uniform heights, so this must not start to
    // vary by row.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {300, 44}; }
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        const ModeloCupom::Linha &l = m_modelo->linha(i.row());
        p->save();
        const QRect r = opt.rect;
        // Odd rows are tinted to form stripes; the deletion mark then replaces either colour. That
        // test looks at the mark alone and not at the mode.
        QColor fundo = i.row() % 2 ? QColor(0xE8, 0xF0, 0xFA) : Qt::white;
        if (l.excluir)
            fundo = QColor(0xFF, 0xD6, 0xD6);
        p->fillRect(r, fundo);
        p->setPen(QColor(0xC8, 0xD4, 0xE4));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        int esquerda = r.left() + 6;
        if (m_modelo->modoExclusao) {
            // Centred vertically: in a 44 pixel row the 20 pixel box starts (44 - 20) / 2 = 12
            // pixels below the top.
            const QRect caixa(esquerda, r.top() + (r.height() - 20) / 2, 20, 20);
            p->setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
            p->setBrush(l.excluir ? QColor(0xC6, 0x28, 0x28) : Qt::white);
            p->drawRoundedRect(caixa, 3, 3);
            if (l.excluir) {
                p->setPen(QPen(Qt::white, 2));
                p->drawLine(caixa.topLeft() + QPoint(5, 10), caixa.topLeft() + QPoint(9, 14));
                p->drawLine(caixa.topLeft() + QPoint(9, 14), caixa.topLeft() + QPoint(15, 6));
            }
            // 20 pixels of box plus 8 of space, so the text starts clear of the checkbox.
            esquerda += 28;
        }
        // Both lines share this rectangle, the first held to its top left and the second to its
        // bottom right. For a row 300 wide starting at 0 it is 299 - 6 - 4 = 289 wide, and 261 in
        // deletion mode, where the text starts at 34.
        const QRect texto(esquerda, r.top() + 2, r.right() - esquerda - 4, r.height() - 4);
        QFont f = opt.font;
        f.setFamily(QStringLiteral("DejaVu Sans Mono"));
        f.setPointSize(9);
        f.setBold(true);
        p->setFont(f);
        p->setPen(QColor(0x10, 0x2A, 0x4C));
        p->drawText(texto, Qt::AlignLeft | Qt::AlignTop, l.linha1);
        f.setBold(false);
        p->setFont(f);
        p->setPen(QColor(0x33, 0x33, 0x33));
        // The padding is trimmed first, so the right alignment works on the visible characters.
        p->drawText(texto, Qt::AlignRight | Qt::AlignBottom, l.linha2.trimmed());
        if (!m_modelo->modoExclusao && l.espera) {
            // The hold mark, at the row's top right.
            const QRect marca(r.right() - 26, r.top() + 4, 20, 16);
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0xE0, 0x8A, 0x00));
            p->drawRoundedRect(marca, 4, 4);
            // The text above uses a monospaced family; the mark switches the shared font object,
            // which is why family and weight are set again before each use.
            f.setFamily(QStringLiteral("DejaVu Sans"));
            f.setBold(true);
            p->setFont(f);
            p->setPen(Qt::white);
            p->drawText(marca, Qt::AlignCenter, QStringLiteral("E"));
        }
        if (!m_modelo->modoExclusao) {
            int posicao = 0;
            // The order of these three must stay the same as in ModeloCupom::iconeEm, otherwise a
            // touch would report a different icon from the one drawn.
            for (const auto &[tem, simbolo, cor] : {std::tuple{l.sugestao, QStringLiteral("+"), QColor(0xE0, 0x8A, 0x00)},
                                                    std::tuple{l.contraparte, QStringLiteral("⇄"), QColor(0x1F, 0x4E, 0x8C)},
                                                    std::tuple{l.troca, QStringLiteral("↻"), QColor(0x2E, 0x7D, 0x32)}}) {
                if (!tem)
                    continue;
                // posicao advances for icons that are present, so they close up to the left. A row
                // with only the second and third icons draws them in places 0 and 1, at 6 and 38
                // pixels from the row's left edge.
                const QRect icone = ModeloCupom::retanguloIcone(r, posicao++);
                p->setPen(Qt::NoPen);
                p->setBrush(cor);
                p->drawRoundedRect(icone, 4, 4);
                f.setFamily(QStringLiteral("DejaVu Sans"));
                f.setBold(true);
                p->setFont(f);
                p->setPen(Qt::white);
                p->drawText(icone, Qt::AlignCenter, simbolo);
            }
        }
        p->restore();
    }

private:
    const ModeloCupom *m_modelo;
};

// A touch on the receipt list: the row's icons.
class ToqueCupom : public QObject
{
public:
    // Being a child of the list, the filter is destroyed together with it. The model is only
    // pointed to and has to live as long.
    ToqueCupom(QListView *lista, const ModeloCupom *modelo, std::function<void(int, ModeloCupom::Icone)> tocar)
        : QObject(lista), m_lista(lista), m_modelo(modelo), m_tocar(std::move(tocar))
    {
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            // The position is in the viewport's coordinates, the same that indexAt and visualRect
            // use. This holds because the filter is installed on the viewport; on the list itself
            // the frame or margins could shift the point.
            const QPoint ponto = static_cast<QMouseEvent *>(e)->position().toPoint();
            const QModelIndex i = m_lista->indexAt(ponto);
            const ModeloCupom::Icone icone =
                i.isValid() ? m_modelo->iconeEm(i.row(), m_lista->visualRect(i), ponto) : ModeloCupom::Icone::Nenhum;
            if (icone != ModeloCupom::Icone::Nenhum) {
                // The callback gets the item's launch number, not its row, since a reload may
                // change which row an item is in. Returning true then keeps the release from the
                // view; a release away from the icons goes on as usual.
                m_tocar(m_modelo->linha(i.row()).numero, icone);
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QListView *m_lista;
    const ModeloCupom *m_modelo;
    std::function<void(int, ModeloCupom::Icone)> m_tocar;
};

// A button of a panel that never takes the focus from the screen.
QPushButton *botaoPainel(QWidget *pai, const QString &texto, const char *nome, int altura)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setFocusPolicy(Qt::NoFocus);
    // Inside a dialog an auto-default button can be pressed by the Enter key, which here belongs
    // to the screen's own field.
    b->setAutoDefault(false);
    b->setMinimumHeight(altura);
    return b;
}

} // namespace

// Places the category and product panels for a layout code and returns the arrangement used. It
// may be called repeatedly: the old layouts and size limits are cleared first, then the category
// panel is filled, and last both panels are placed in the sale area.
ArranjoGrupos ArranjarCategorias(const PaineisCategorias &P, int Layout)
{
    const ArranjoGrupos arranjo = arranjoGrupos(Layout);
    const bool alternado = arranjo == ArranjoGrupos::Alternado;
    const bool coluna = arranjo == ArranjoGrupos::Coluna;
    // A widget holds one layout at a time, and a new one is refused while the old is still set. On
    // the first call there may be none, and deleting null does nothing.
    delete P.vendas->layout(); // the panels stay; only their arrangement goes
    delete P.pnlGrupo->layout();
    // Undoes the fixed sizes an earlier arrangement left behind: the column fixes the panel's
    // width and the strip fixes the grid's height. Without this, going from column to strip would
    // keep the panel 186 pixels wide.
    P.pnlGrupo->setMinimumSize(0, 0);
    P.pnlGrupo->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    P.gradeGrupo->setMinimumHeight(0);
    P.gradeGrupo->setMaximumHeight(QWIDGETSIZE_MAX);
    // Both panels are shown whatever their state before, for the alternating arrangement too, so
    // hiding one of them has to come after this call.
    P.pnlGrupo->show();
    P.pnlProduto->show();
    auto *g = new QVBoxLayout(P.pnlGrupo);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    P.lblGrupos->setVisible(arranjo != ArranjoGrupos::Faixa);
    P.lblGrupos->setWordWrap(alternado);
    P.lblGrupos->setAlignment(alternado ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    P.lblGrupos->setText(alternado ? QStringLiteral("SELECIONE A CATEGORIA PARA ESCOLHA DO PRODUTO") : QStringLiteral("CATEGORIAS"));
    P.lblGrupos->setFixedHeight(alternado ? 100 : 25);
    g->addWidget(P.lblGrupos);
    // The page buttons beside the grid, or under it in the column.
    QBoxLayout *grade = coluna ? static_cast<QBoxLayout *>(new QVBoxLayout) : new QHBoxLayout;
    // Stacked beside the grid, or side by side under it in the column. The cast gives the two
    // branches of the conditional a common type.
    QBoxLayout *paginas = coluna ? static_cast<QBoxLayout *>(new QHBoxLayout) : new QVBoxLayout;
    grade->setSpacing(1);
    grade->addWidget(P.gradeGrupo, 1);
    paginas->addWidget(P.acima);
    paginas->addWidget(P.abaixo);
    grade->addLayout(paginas);
    g->addLayout(grade, 1);
    P.voltar->setVisible(alternado);
    QBoxLayout *area = coluna ? static_cast<QBoxLayout *>(new QHBoxLayout(P.vendas)) : new QVBoxLayout(P.vendas);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(8);
    switch (arranjo) {
    case ArranjoGrupos::Faixa:
        // Room for two rows of the 62 pixel tiles: 2 * 68 + 4 = 140 pixels. The products take the
        // remaining height through their stretch of 1.
        P.gradeGrupo->setFixedHeight(2 * (62 + 6) + 4);
        area->addWidget(P.pnlGrupo);
        area->addWidget(P.pnlProduto, 1);
        break;
    case ArranjoGrupos::Coluna:
        P.pnlGrupo->setFixedWidth(186);
        // The order of insertion is the order from left to right, so this alone decides the side
        // of the column.
        if (colunaAntes(Layout)) {
            area->addWidget(P.pnlGrupo);
            area->addWidget(P.pnlProduto, 1);
        } else {
            area->addWidget(P.pnlProduto, 1);
            area->addWidget(P.pnlGrupo);
        }
        break;
    case ArranjoGrupos::Alternado:
        // Equal stretch for both, so whichever panel is visible alone fills the area.
        area->addWidget(P.pnlGrupo, 1);
        area->addWidget(P.pnlProduto, 1);
        break;
    }
    return arranjo;
}

// A code not listed, unknown values included, gives the strip. lvGrpTopD and lvCupomD arrive there
// through the default as well.
ArranjoGrupos arranjoGrupos(int Layout)
{
    switch (Layout) {
    case lvGrpDirE:
    case lvGrpEscD:
    case lvGrpCenterE:
    case lvGrpCenterD: return ArranjoGrupos::Coluna;
    case lvGrpProdE:
    case lvGrpProdD: return ArranjoGrupos::Alternado;
    default: return ArranjoGrupos::Faixa;
    }
}

// The side of the receipt is independent of the arrangement of the categories: among these codes
// lvGrpTopD is a strip, lvGrpEscD a column and lvGrpProdD alternating. Any other code means the
// left side.
bool cupomDireita(int Layout)
{
    return Layout == lvGrpTopD || Layout == lvGrpEscD || Layout == lvGrpCenterD || Layout == lvGrpProdD || Layout == lvCupomD;
}

// Has meaning for the column arrangement alone. The other two column codes, lvGrpDirE and
// lvGrpCenterD, give false and put the column after the products.
bool colunaAntes(int Layout)
{
    // At the far edge on the left (EscD), or next to a receipt on the left (CenterE).
    return Layout == lvGrpEscD || Layout == lvGrpCenterE;
}

void ModeloTiles::marcarInfo(bool info)
{
    for (Tile &t : m_tiles)
        t.info = info;
    // One signal covers the whole range of rows. With no tiles the last row would be -1, an
    // invalid index, so nothing is sent.
    if (!m_tiles.empty())
        emit dataChanged(index(0), index(int(m_tiles.size()) - 1));
}

// A picture already in memory wins over the file. A picture read from the file is not stored in
// the tile, so each call for such a tile reads it again. A row out of range gives an empty pixmap.
QPixmap ModeloTiles::figura(int linha) const
{
    QPixmap f;
    if (linha < 0 || linha >= rowCount())
        return f;
    const Tile &t = tile(linha);
    f = t.imagem;
    if (f.isNull() && !t.arquivo.isEmpty())
        (void)f.load(t.arquivo); // an unreadable file leaves the box without a picture
    return f;
}

// Gives the row as plain text and its tooltip; the delegate does not use it for painting. In
// deletion mode the deletion hint replaces the one about production, just as the hold mark is not
// painted then.
QVariant ModeloCupom::data(const QModelIndex &i, int role) const
{
    if (!i.isValid() || i.row() >= int(m_linhas.size()))
        return {};
    const Linha &l = m_linhas[size_t(i.row())];
    if (role == Qt::DisplayRole)
        return l.linha1 + QLatin1Char('\n') + l.linha2;
    if (role == Qt::ToolTipRole) {
        if (modoExclusao)
            return QStringLiteral("Clique aqui para excluir o item");
        if (l.espera)
            return QStringLiteral("Produto em espera na produção");
    }
    return {};
}

namespace {

// The launch numbers of the sale's items held back from production; the items' current row is
// kept.
std::set<int> itensEmEspera()
{
    std::set<int> numeros;
    ClientDataSet &it = MDVenda->cdsVendaItem;
    // A dataset that is closed or in the middle of an edit is not walked. The set is then empty
    // and no row shows the hold mark until a later reload.
    if (!it.Active() || it.State() != ClientDataSet::Estado::Browse)
        return numeros;
    const qint64 atual = it.Bookmark();
    for (it.First(); !it.Eof(); it.Next())
        if (it.FieldByName(QStringLiteral("VIT_ESPERAPROD")).asString().trimmed() == QLatin1String("S"))
            numeros.insert(int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()));
    // A negative bookmark is taken as no current row, so there is nothing to go back to.
    if (atual >= 0)
        (void)it.GotoBookmark(atual);
    return numeros;
}

} // namespace

// Rebuilds the rows from the dataset, compares them with those shown and sends the view the
// smallest change: nothing, an insertion at the end, or a full reset. A closed dataset gives an
// empty list. Call it again after changing modoExclusao, as the comparison also covers the mode.
void ModeloCupom::recarregar(ClientDataSet &cds)
{
    std::vector<Linha> novas;
    // Collected once before the loop, so each row costs a lookup in the set instead of a walk
    // through the sale's items. That walk puts its own dataset back before the position of cds is
    // read below.
    const std::set<int> espera = mostrarEspera ? itensEmEspera() : std::set<int>();
    if (cds.Active()) {
        const int atual = cds.RecNo();
        novas.reserve(size_t(cds.RecordCount()));
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int numero = int(cds.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
            // The callback is given the dataset standing on the current row and must leave it
            // there, or the loop would skip or repeat rows. Without a callback the row has no
            // icons.
            const Icones marcas = icones ? icones(cds, numero) : Icones{};
            // The values are matched to Linha by position, and most of them are flags, so two
            // swapped ones would compile without complaint. The obs flag comes from the text
            // "(Obs)" inside the second line.
            novas.push_back({numero, cds.FieldByName(QStringLiteral("Linha1")).asString(),
                             cds.FieldByName(QStringLiteral("Linha2")).asString(),
                             cds.FieldByName(QStringLiteral("ExcluirItem")).asString() == QLatin1String("S"),
                             cds.FieldByName(QStringLiteral("Linha2")).asString().contains(QLatin1String("(Obs)")),
                             marcas.sugestao, marcas.contraparte, espera.count(numero) > 0, marcas.troca});
        }
        // Returns to the row that was current before the walk; a number of 0 or less means there
        // was none.
        if (atual > 0)
            cds.setRecNo(atual);
    }
    // A launch only adds rows at the end: the list is told of those, not laid out again whole.
    const auto igual = [](const Linha &a, const Linha &b) {
        return a.numero == b.numero && a.excluir == b.excluir && a.obs == b.obs && a.linha1 == b.linha1
               && a.linha2 == b.linha2 && a.sugestao == b.sugestao && a.contraparte == b.contraparte && a.espera == b.espera
               && a.troca == b.troca;
    };
    // The size test must come before std::equal, which reads as many new rows as there are old
    // ones. The mode is compared too, because switching it changes how rows look even when their
    // contents are equal.
    const size_t n = m_linhas.size();
    if (modoExclusao == m_exclusaoMostrada && novas.size() >= n
        && std::equal(m_linhas.begin(), m_linhas.end(), novas.begin(), igual)) {
        if (novas.size() > n) {
            // The last row is inclusive: with 3 rows shown and 4 read, this announces rows 3 to 3.
            // When the counts are equal no signal is sent, and the view stays as it is.
            beginInsertRows({}, int(n), int(novas.size()) - 1);
            m_linhas = std::move(novas);
            endInsertRows();
        }
        return;
    }
    // Reached when a row changed or went away, or when the mode was switched.
    beginResetModel();
    m_linhas = std::move(novas);
    // Remembers the mode this list was laid out in, for the comparison on the next reload.
    m_exclusaoMostrada = modoExclusao;
    endResetModel();
}

// Shared by painting and hit testing. For a 44 pixel row starting at 0 the bottom is 43, so the
// icons lie from 23 to 40; places 0, 1 and 2 start at x 6, 38 and 70, which leaves 4 pixels
// between icons 28 wide.
QRect ModeloCupom::retanguloIcone(const QRect &linha, int posicao)
{
    return {linha.left() + 6 + posicao * 32, linha.bottom() - 20, 28, 18};
}

// Walks the icons in painting order and counts only those present, so the places agree with what
// was drawn. Deletion mode shows no icons and therefore gives Nenhum, as does a row out of range.
ModeloCupom::Icone ModeloCupom::iconeEm(int row, const QRect &linha, const QPoint &ponto) const
{
    if (modoExclusao || row < 0 || row >= int(m_linhas.size()))
        return Icone::Nenhum;
    const Linha &l = m_linhas[size_t(row)];
    int posicao = 0;
    for (const auto &[tem, icone] : {std::pair{l.sugestao, Icone::Sugestao}, std::pair{l.contraparte, Icone::Contraparte},
                                     std::pair{l.troca, Icone::Troca}}) {
        if (!tem)
            continue;
        // The touch area is 3 pixels larger on all sides. Place 0 then covers x 3 to 36 and place
        // 1 covers 35 to 68; in the 2 pixels they share, the left icon wins because it is tested
        // first.
        if (retanguloIcone(linha, posicao).adjusted(-3, -3, 3, 3).contains(ponto))
            return icone;
        ++posicao;
    }
    return Icone::Nenhum;
}

void tocarIcones(QListView *lista, const ModeloCupom *modelo, std::function<void(int numero, ModeloCupom::Icone)> tocar)
{
    // Mouse events of a scroll area arrive at its viewport, hence the filter goes there. Each call
    // adds another filter, and the one installed last sees the release first.
    lista->viewport()->installEventFilter(new ToqueCupom(lista, modelo, std::move(tocar)));
}

// Without pictures the size equals that of a product tile, so both grids use the same cells.
QSize tileGrupo(bool imagem)
{
    return imagem ? QSize(160, 110) : QSize(93, 62);
}

QSize tileProduto(bool imagem)
{
    return imagem ? QSize(116, 110) : QSize(93, 62);
}

QListView *gradeTiles(QWidget *pai, const char *nome, ModeloTiles *modelo, QSize tile)
{
    // The delegate is created before the grid exists, so pai owns it, and the model must remain
    // valid as long as it paints.
    return GradeTiles::grade(pai, nome, modelo, new DelegadoTile(modelo, pai), tile);
}

// The list shows the model without owning it. Selection and focus are off: touches on icons come
// through tocarIcones, and deletion marks are part of the model's rows.
QListView *listaCupom(QWidget *pai, ModeloCupom *modelo)
{
    auto *v = new QListView(pai);
    v->setObjectName(QStringLiteral("dbcgCupom"));
    v->setModel(modelo);
    v->setItemDelegate(new DelegadoCupom(modelo, v));
    v->setUniformItemSizes(true); // every row is as tall as the delegate says
    v->setFocusPolicy(Qt::NoFocus);
    v->setFrameShape(QFrame::NoFrame);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    return v;
}

// Shaped for the side of a grid: fixed width, and a height that stretches with it. listaItens
// reshapes the same button to lie under a list.
QPushButton *botaoPagina(QWidget *pai, const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setFixedWidth(60);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    b->setStyleSheet(QStringLiteral("QPushButton { font-size: 18pt; background: #DDE6F2; border: 1px solid #B8C6DA; "
                                    "border-radius: 6px; } QPushButton:pressed { background: #B8C6DA; }"));
    return b;
}

// sentido is -1 for up and 1 for down. The scroll bar limits the value to its range, so going past
// either end simply stops there, and qMax keeps the step positive for a viewport still without
// height.
void paginar(QListView *v, int sentido)
{
    QScrollBar *s = v->verticalScrollBar();
    s->setValue(s->value() + sentido * qMax(1, v->viewport()->height() - kGap));
}

// Hands its layout back through v, for the caller to fill from top to bottom. Of the 330 pixels,
// the two margins of 8 leave 314 for the contents.
QWidget *painelCupom(QWidget *pai, QVBoxLayout *&v)
{
    auto *pnl = new QWidget(pai);
    pnl->setObjectName(QStringLiteral("pnlLayoutCupom"));
    pnl->setFixedWidth(330);
    pnl->setStyleSheet(QStringLiteral("QWidget#pnlLayoutCupom { background: white; border: 1px solid #C8D4E4; border-radius: 6px; }"));
    v = new QVBoxLayout(pnl);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(4);
    return pnl;
}

// Decides the quantity of a launch, trying in order the label, the scale, the pending value and
// the dialog. It returns false just when the quantity was asked for and not obtained, and the
// launch should then not go on.
bool QtdeLancto(Currency &rQtde, Currency lida, bool etiqueta, bool balanca, bool fracionada, int TipoVenda, const QString &descricao,
                const QString &unidade, const std::function<bool(Currency &)> &pesar, bool recusarZero)
{
    // A scale label carries the weight the store's scale weighed and printed: that is the
    // quantity sold. The terminal's scale is not read over it (a second reading would charge
    // whatever lies on the scale now instead of the labelled amount), and as a quantity that came
    // from a scale it opens no fraction dialog either.
    if (etiqueta) {
        rQtde = lida;
        return true;
    }
    // pesar writes the weight into rQtde itself and says whether it got one. An empty function
    // counts as having no scale.
    if (balanca && pesar && pesar(rQtde))
        return true;
    // A weighed product the scale gave nothing for keeps the pending quantity, as any product not
    // sold in fractions does; only a product sold in fractions has its quantity asked.
    if (!fracionada)
        return true;
    // The dialog works on a copy, so a cancelled or refused entry leaves the caller's pending
    // quantity as it was.
    Currency q = rQtde;
    // An empty result from the call is treated like a cancel. With recusarZero, a confirmed
    // quantity of zero or less is refused as well.
    if (!chamarOuAvisar(DialogosTouchVenda::instancia().Quantidade, {true, QStringLiteral("A quantidade")}, TipoVenda, q, descricao,
                        unidade, false)
             .value_or(false)
        || (recusarZero && q <= Currency()))
        return false;
    rQtde = q;
    return true;
}

// Adds the quantity row, the header, the list and the arrows to v, in that order. The arrows are
// connected here; the three quantity buttons come back unconnected, and the label stays at 1 until
// the caller changes it.
ListaItens listaItens(QWidget *pnl, QVBoxLayout *v, ModeloCupom *modelo, const char *nomeMenos, const char *nomeMais)
{
    ListaItens l;
    auto *qtde = new QHBoxLayout;
    l.menos = botaoPainel(pnl, QStringLiteral("- 1"), nomeMenos, 40);
    l.mais = botaoPainel(pnl, QStringLiteral("+ 1"), nomeMais, 40);
    l.qtde = botaoPainel(pnl, QStringLiteral("QTDE"), "btnQtde", 40);
    l.lblQtde = rotulo(pnl, QStringLiteral("1"), "lblQtde", 16, true);
    l.lblQtde->setAlignment(Qt::AlignCenter);
    l.lblQtde->setMinimumWidth(70);
    qtde->addWidget(l.menos);
    qtde->addWidget(l.lblQtde);
    qtde->addWidget(l.mais);
    qtde->addWidget(l.qtde);
    v->addLayout(qtde);

    auto *cab = new QWidget(pnl);
    cab->setStyleSheet(QStringLiteral("background: #1F4E8C; color: white; border-radius: 3px;"));
    auto *hc = new QHBoxLayout(cab);
    hc->setContentsMargins(6, 3, 6, 3);
    // In the order of the item lines: launch number, code, product.
    hc->addWidget(rotulo(cab, QStringLiteral("Lançto"), nullptr, 9, true));
    hc->addWidget(rotulo(cab, QStringLiteral("Código"), nullptr, 9, true));
    hc->addWidget(rotulo(cab, QStringLiteral("Produto"), nullptr, 9, true), 1);
    v->addWidget(cab);

    l.lista = listaCupom(pnl, modelo);
    v->addWidget(l.lista, 1);

    auto *pag = new QHBoxLayout;
    l.sobe = botaoPagina(pnl, QStringLiteral("▲"), "btUpCupom");
    l.desce = botaoPagina(pnl, QStringLiteral("▼"), "btDownCupom");
    for (QPushButton *b : {l.sobe, l.desce}) {
        // Lifts the 60 pixel limit set by botaoPagina. setFixedWidth raises both minimum and
        // maximum, so the minimum must be lowered again afterwards; the other order would force
        // the buttons to the largest possible width.
        b->setFixedWidth(QWIDGETSIZE_MAX);
        b->setMinimumWidth(0);
        b->setFixedHeight(34);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        pag->addWidget(b);
    }
    v->addLayout(pag);
    // The lambdas copy this pointer because l is a local that is returned by value. With the list
    // as context, the connections end when it is destroyed.
    QListView *lista = l.lista;
    QObject::connect(l.sobe, &QPushButton::clicked, lista, [lista] { paginar(lista, -1); });
    QObject::connect(l.desce, &QPushButton::clicked, lista, [lista] { paginar(lista, 1); });
    return l;
}

QLabel *rotulo(QWidget *pai, const QString &texto, const char *nome, int tamanho, bool negrito)
{
    auto *l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    QFont f = l->font();
    f.setPointSize(tamanho);
    f.setBold(negrito);
    l->setFont(f);
    return l;
}

QWidget *barraBotoes(QWidget *pai, QGridLayout *&g)
{
    auto *pnl = new QWidget(pai);
    // The style rules below select by this name and by btFinalizar, so renaming the panel or that
    // button would lose their look.
    pnl->setObjectName(QStringLiteral("pnlBgBotoes"));
    pnl->setStyleSheet(QStringLiteral(
        "QWidget#pnlBgBotoes { background: #DCE4EF; }"
        "QWidget#pnlBgBotoes QPushButton { font-size: 11pt; font-weight: bold; color: #102A4C; background: "
        "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #D3DEEC); border: 1px solid #9FB3CE; "
        "border-radius: 6px; padding: 2px 6px; }"
        "QWidget#pnlBgBotoes QPushButton:pressed { background: #B8C6DA; }"
        "QWidget#pnlBgBotoes QPushButton:disabled { color: #9AA7B8; background: #E7ECF3; border-color: #C8D2DF; }"
        "QWidget#pnlBgBotoes QPushButton#btFinalizar { color: white; background: qlineargradient(x1:0, y1:0, x2:0, "
        "y2:1, stop:0 #2E8B3E, stop:1 #1E6B2C); border-color: #1E6B2C; }"
        "QWidget#pnlBgBotoes QPushButton#btFinalizar:disabled { color: #D7E8DA; background: #8DB795; }"));
    // Returned through g; the caller places the buttons in it, normally those made by botaoBarra.
    g = new QGridLayout(pnl);
    g->setContentsMargins(8, 6, 8, 6);
    g->setSpacing(6);
    return pnl;
}

QPushButton *botaoBarra(QWidget *pai, const QString &texto, const char *nome, int altura)
{
    // A caption the row's cell cannot hold on one line takes two, so the row fits the display.
    auto *b = new BotaoDuasLinhas(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setMinimumHeight(altura);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

// Builds the field and its keypad. The digits, the backspace and Limpar work on their own, while
// Enter and Fechar are returned for the screen to connect.
PainelCodigo painelCodigo(QWidget *pai, const char *nomeCampo)
{
    PainelCodigo c;
    auto *pnl = c.painel = new QWidget(pai);
    pnl->setObjectName(QStringLiteral("pnlLanctoCodigo"));
    pnl->setStyleSheet(QStringLiteral("QWidget#pnlLanctoCodigo { background: white; border: 1px solid #C8D4E4; border-radius: 6px; }"));
    auto *v = new QVBoxLayout(pnl);
    v->setContentsMargins(40, 16, 40, 16);
    v->addWidget(rotulo(pnl, QStringLiteral("Código do produto"), nullptr, 12, true));
    QLineEdit *ed = c.edCodigo = new QLineEdit(pnl);
    ed->setObjectName(QLatin1String(nomeCampo));
    ed->setMaxLength(14);
    DialogoVenda::aceitarSoDigitos(ed); // a product code: a letter typed or pasted is refused, on every screen
    QFont f = ed->font();
    f.setPointSize(20);
    ed->setFont(f);
    ed->setMinimumHeight(50);
    v->addWidget(ed);
    auto *grade = new QGridLayout;
    grade->setSpacing(6);
    const QStringList teclas{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("3"), QStringLiteral(","), QStringLiteral("0"), QStringLiteral("←")};
    for (int k = 0; k < teclas.size(); ++k) {
        const QString t = teclas[k];
        // The arrow has no Latin-1 form and the comma makes a poor object name, so both get names
        // of their own; a digit such as 7 becomes btn7.
        const QByteArray nome = t == QLatin1String(",")    ? QByteArray("btnDecimal")
                                : t == QStringLiteral("←") ? QByteArray("btnBack")
                                                           : QByteArray("btn") + t.toLatin1();
        auto *b = botaoPainel(pnl, t, nome.constData(), 52);
        QFont bf = b->font();
        bf.setPointSize(16);
        b->setFont(bf);
        if (t == QLatin1String(","))
            b->setEnabled(false);
        // Three keys to a row: "0" is key 10 and lands in row 3, column 1. The twelve keys fill
        // rows 0 to 3, which is why Limpar and Enter go to row 4.
        grade->addWidget(b, k / 3, k % 3);
        QObject::connect(b, &QPushButton::clicked, ed, [ed, t] {
            if (t == QStringLiteral("←"))
                DialogoVenda::apagarUltimo(ed);
            else if (ed->text().size() < 14)
                ed->setText(ed->text() + t);
            // Puts the cursor back in the field, after the last digit and without selecting, so
            // that typing on a keyboard continues where the touch left off.
            ed->setFocus();
            ed->end(false);
        });
    }
    auto *limpar = botaoPainel(pnl, QStringLiteral("Limpar"), "btnLimpar", 52);
    c.btnEnter = botaoPainel(pnl, QStringLiteral("Enter"), "btnEnter", 52);
    c.btnFechar = botaoPainel(pnl, QStringLiteral("Fechar o Lançamento por Código"), "btnFechar", 52);
    DialogoMendro::estiloBotaoPrincipal(c.btnEnter);
    grade->addWidget(limpar, 4, 0);
    grade->addWidget(c.btnEnter, 4, 1, 1, 2);
    v->addLayout(grade);
    v->addWidget(c.btnFechar);
    v->addStretch(1);
    QObject::connect(limpar, &QPushButton::clicked, ed, &QLineEdit::clear);
    return c;
}

// Builds the panel shown in place of normal launching; its buttons do nothing until
// ligarPainelExclusao connects them.
PainelExclusao painelExclusao(QWidget *pai)
{
    PainelExclusao e;
    auto *pnl = e.painel = new QWidget(pai);
    pnl->setObjectName(QStringLiteral("pnlModoExclusao"));
    pnl->setStyleSheet(QStringLiteral("QWidget#pnlModoExclusao { background: #FFF4F4; border: 2px solid #C62828; border-radius: 6px; }"));
    auto *v = new QVBoxLayout(pnl);
    v->setContentsMargins(40, 30, 40, 30);
    auto *titulo = rotulo(pnl, QStringLiteral("MODO EXCLUSÃO"), nullptr, 20, true);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("color: #C62828;"));
    v->addWidget(titulo);
    auto *ajuda = rotulo(pnl, QStringLiteral("Toque nos itens do cupom que serão excluídos."), nullptr, 12, false);
    ajuda->setAlignment(Qt::AlignCenter);
    ajuda->setWordWrap(true); // a narrow panel breaks the line instead of cutting its ends
    v->addWidget(ajuda);
    v->addStretch(1);
    e.confirmar = botaoPainel(pnl, QStringLiteral("Confirmar Exclusão"), "btnConfirmarExclusao", 60);
    e.todos = botaoPainel(pnl, QStringLiteral("Selecionar Todos"), "brnSelecionarTodos", 60);
    e.cancelar = botaoPainel(pnl, QStringLiteral("Cancelar"), "brnCancelarExclusao", 60);
    for (QPushButton *b : {e.confirmar, e.todos, e.cancelar})
        v->addWidget(b);
    DialogoMendro::estiloBotaoPrincipal(e.confirmar);
    v->addStretch(1);
    return e;
}

void ligarPainelExclusao(const PainelExclusao &e, QObject *contexto, bool &todosMarcados, AcoesExclusao acoes)
{
    QObject::connect(e.confirmar, &QPushButton::clicked, contexto, acoes.confirmar);
    QObject::connect(e.cancelar, &QPushButton::clicked, contexto, [acoes] {
        // The marks are cleared as well as the mode, since a marked row is painted red whatever
        // the mode is.
        acoes.marcarTodos(false);
        acoes.ativarModo(false);
    });
    QObject::connect(e.todos, &QPushButton::clicked, contexto, [acoes, &todosMarcados] {
        // The flag holds what the last press did, not what the individual rows show. Starting from
        // false, the first press marks all items and the second unmarks them.
        acoes.marcarTodos(!todosMarcados);
        todosMarcados = !todosMarcados;
        acoes.redesenhar();
    });
}

// Walks the whole dataset and leaves it at its end, so a caller that needs the current row must
// restore it. Categories with a blank description are skipped, so a tile's position is not a
// record number; identify it by codigo.
std::vector<Tile> tilesGrupos(ClientDataSet &cdsGrupo, bool imagens)
{
    std::vector<Tile> tiles;
    for (cdsGrupo.First(); !cdsGrupo.Eof(); cdsGrupo.Next()) {
        const auto f = [&cdsGrupo](const char *c) { return cdsGrupo.FieldByName(QLatin1String(c)).asString(); };
        if (f("GRP_DESCRICAO").trimmed().isEmpty())
            continue;
        Tile t;
        t.codigo = int(cdsGrupo.FieldByName(QStringLiteral("GRP_CODIGO")).asInteger());
        t.titulo = f("GRP_DESCRICAO").trimmed();
        t.de = Untfuncoes::CorCadastro(f("GRP_CORFUNDO"));
        t.ate = Untfuncoes::CorCadastro(f("GRP_CORFUNDO2"));
        // The gradient needs both colours. If only one is valid, it is dropped too and the default
        // pair is used, so a custom colour is not blended with a default one.
        t.coresProprias = t.de.isValid() && t.ate.isValid();
        if (!t.coresProprias) {
            t.de = Untfuncoes::CorPadraoDe();
            t.ate = Untfuncoes::CorPadraoAte();
        }
        // Without a text colour every text is white; the code takes its own colour when valid.
        const QColor fonte = Untfuncoes::CorCadastro(f("GRP_CORFONTEDESCRICAO"));
        const QColor fonteCodigo = Untfuncoes::CorCadastro(f("GRP_CORFONTECODIGO"));
        t.fonte = fonte.isValid() ? fonte : QColor(Qt::white);
        // With no valid text colour the code is white even if it has a colour of its own. With a
        // text colour of black and no code colour, the code is black as well.
        t.fonteCodigo = !fonte.isValid() ? QColor(Qt::white) : fonteCodigo.isValid() ? fonteCodigo : fonte;
        if (imagens)
            t.arquivo = imagemTile(f("GRP_IMAGEM"), QStringLiteral("NoImageG.jpg"));
        t.funcaoEspecifica = f("GRP_FUNCAOESPECIFICA") == QLatin1String("S");
        t.funcao = int(cdsGrupo.FieldByName(QStringLiteral("FES_CODIGO")).asInteger());
        tiles.push_back(t);
    }
    return tiles;
}

// Makes one tile per product in the order given, so positions in the two lists agree. Colours come
// from the category's tile, which therefore has to be built first.
std::vector<Tile> tilesProdutos(const std::vector<ProdutoTile> &produtos, const Tile &grupo, bool imagens, bool info)
{
    std::vector<Tile> tiles;
    tiles.reserve(produtos.size());
    for (const ProdutoTile &p : produtos) {
        Tile t;
        t.codigo = p.PRO_CODIGO;
        t.titulo = p.ProdutoNivel();
        // The format starts with a space, which separates the currency symbol from the amount.
        t.valor = MDIdentity->sMOE_SIMBOLO + p.VALOR_EXIBICAO.format(QStringLiteral(" ###,##0.00"));
        t.de = grupo.de;
        t.ate = grupo.ate;
        t.fonte = grupo.fonte;
        t.fonteCodigo = grupo.fonteCodigo;
        if (imagens) { // white texts over the product's picture
            t.arquivo = imagemTile(p.PRO_IMAGEMVENDA, QStringLiteral("NoImageP.jpg"));
            t.fonte = t.fonteCodigo = QColor(Qt::white);
        }
        t.info = info;
        tiles.push_back(t);
    }
    return tiles;
}

} // namespace PecasTouchVenda
