/*
 * Builds the order grid and the two courier panels that delivery screens are assembled from. A
 * grid's columns are fixed when it is constructed; preencher then turns each order into a row
 * through the columns' own functions and fits the widths, and can be called again for a refresh.
 * The lateness of a time cell travels in the item's user data: preencher stores it, and the
 * delegate set on coloured grids reads it back to choose the mark. The courier panels hold either
 * a grid or a combo, and the functions that read the choice test which one exists.
 */
#include "sale/delivery/ui/GradePedidos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QTableWidget>

#include <algorithm>

namespace {

// Single selection of whole rows lets the table's current row stand for the order or courier
// chosen.
QTableWidget *novaTabela(QWidget *pai, const QStringList &titulos, const QString &nome)
{
    auto *t = new QTableWidget(0, int(titulos.size()), pai);
    t->setObjectName(nome);
    t->setHorizontalHeaderLabels(titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The keyboard lists' cells: a time cell keeps its red or green whether or not its row is
// selected, and carries the late or on-time mark at its right edge.
class DelegadoTempo : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The test is whether the cell holds a value at all, not what it is: false means on time
        // and still gets its mark, while a cell without the data is painted as usual.
        const QVariant atrasado = index.data(Qt::UserRole);
        if (!atrasado.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opcao(option);
        // A selected cell would be filled with the highlight colour, so the state is dropped from
        // a copy of the option and the cell's own red or green stays visible.
        opcao.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, opcao, index);
        // Drawn last, since the base class paints the cell's background and would cover it.
        painter->drawImage(GradePedidos::posicaoMarca(option.rect), GradePedidos::marca(atrasado.toBool()));
    }
};

QImage desenharMarca(bool atrasado)
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(atrasado ? QColor(255, 210, 0) : QColor(Qt::white));
    // The half-pixel inset keeps the outline inside the image: a pen 1 wide along 0.5 to 15.5
    // covers 0 to 16.
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    if (atrasado) {
        // An exclamation mark: late.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(7, 3, 2, 7));
        p.drawRect(QRectF(7, 11, 2, 2));
    } else {
        // A tick: on time.
        p.setPen(QPen(QColor(Qt::darkGreen), 2));
        p.setBrush(Qt::NoBrush);
        QPainterPath tique;
        tique.moveTo(4, 8);
        tique.lineTo(7, 11);
        tique.lineTo(12, 5);
        p.drawPath(tique);
    }
    return img;
}

} // namespace

const QImage &GradePedidos::marca(bool atrasado)
{
    // Both marks are drawn once, at the first call, and the references returned stay valid while
    // the program runs.
    static const QImage noPrazo = desenharMarca(false);
    static const QImage atraso = desenharMarca(true);
    return atrasado ? atraso : noPrazo;
}

QPoint GradePedidos::posicaoMarca(const QRect &celula)
{
    // For a cell with left 100 and width 80, x is 159: the 16-pixel mark covers 159 to 174 and
    // leaves 5 pixels free at the right.
    return {celula.left() + celula.width() - 21, celula.top() + 4};
}

GradePedidos::GradePedidos(QWidget *pai, std::vector<Coluna> colunas, bool cores) : m_colunas(std::move(colunas)), m_cores(cores)
{
    QStringList titulos;
    // Read from m_colunas because the parameter has already been moved from.
    for (const Coluna &c : m_colunas)
        titulos << c.titulo;
    m_tabela = novaTabela(pai, titulos, QStringLiteral("grdPedidos"));
    if (m_cores) {
        // The selected row navy with white text; the other cells blue on the pale tooltip yellow.
        QPalette paleta = m_tabela->palette();
        paleta.setColor(QPalette::Highlight, QColor(Qt::darkBlue));
        paleta.setColor(QPalette::HighlightedText, QColor(Qt::white));
        m_tabela->setPalette(paleta);
        // The screens' style sheet has its own selection colour: this grid's wins over it.
        m_tabela->setStyleSheet(QStringLiteral("QTableWidget { selection-background-color: #000080; selection-color: white; }"));
        // A view does not own its delegate, so the table is made its parent and deletes it.
        // Without colours no delegate is set and no marks are drawn.
        m_tabela->setItemDelegate(new DelegadoTempo(m_tabela));
    }
}

namespace {
// Rows whose texts are all measured for the column widths: more than a screen shows.
constexpr int kLinhasMedidas = 50;
// Beyond them, the longest texts of each column measured too.
constexpr size_t kMaisLongos = 3;
} // namespace

void GradePedidos::preencher(const std::vector<PedidosDelivery::Pedido> &pedidos)
{
    // The rows each column's width is measured on beyond the first ones: its longest texts.
    std::vector<std::vector<int>> longos(m_colunas.size());
    // Painting is held back until the rows and widths are set; it has to be enabled again at the
    // end or the grid stays frozen.
    m_tabela->setUpdatesEnabled(false);
    m_tabela->setRowCount(int(pedidos.size()));
    for (int i = 0; i < int(pedidos.size()); ++i) {
        const PedidosDelivery::Pedido &p = pedidos[size_t(i)];
        for (int j = 0; j < int(m_colunas.size()); ++j) {
            const Coluna &c = m_colunas[size_t(j)];
            auto *item = new QTableWidgetItem(c.valor(p));
            // A time cell with no text gets neither the lateness colour nor the user data, so the
            // delegate draws no mark in it.
            if (c.tempo && m_cores && !item->text().isEmpty()) {
                item->setBackground(p.Atrasado ? Qt::red : Qt::darkGreen);
                item->setForeground(Qt::white);
                item->setData(Qt::UserRole, p.Atrasado);
            } else if (m_cores) {
                item->setBackground(QColor(255, 255, 225));
                item->setForeground(Qt::blue);
            }
            // The table takes ownership and deletes the item it held in this cell, so a refresh
            // leaks nothing.
            m_tabela->setItem(i, j, item);
            if (i < kLinhasMedidas)
                continue;
            // Keeps up to three rows for this column. With lengths 5, 9 and 7 kept, a text of 8
            // replaces the 5; another of 7 then changes nothing, because a tie with the shortest
            // does not replace it.
            std::vector<int> &l = longos[size_t(j)];
            const auto tamanho = [&](int linha) { return m_tabela->item(linha, j)->text().size(); };
            // While the list is empty this is its end iterator; it is dereferenced only once three
            // rows are kept.
            const auto menor = std::min_element(l.begin(), l.end(), [&](int a, int b) { return tamanho(a) < tamanho(b); });
            if (l.size() < kMaisLongos)
                l.push_back(i);
            else if (item->text().size() > tamanho(*menor))
                *menor = i;
        }
    }
    // Each column as wide as its header and its widest text, as the view's own fitting makes it,
    // but measured on the first rows and the longest texts only: laying out every cell of a busy
    // evening's list took most of each refresh.
    const int grade = m_tabela->showGrid() ? 1 : 0;
    // With 200 orders, a column is measured on rows 0 to 49 and three more: 53 cells instead of
    // 200.
    for (int j = 0; j < int(m_colunas.size()); ++j) {
        int largura = m_tabela->horizontalHeader()->sectionSizeHint(j);
        const auto medir = [&](int linha) {
            largura = std::max(largura, m_tabela->sizeHintForIndex(m_tabela->model()->index(linha, j)).width() + grade);
        };
        for (int i = 0; i < std::min(kLinhasMedidas, int(pedidos.size())); ++i)
            medir(i);
        for (const int i : longos[size_t(j)])
            medir(i);
        m_tabela->setColumnWidth(j, largura);
    }
    m_tabela->setUpdatesEnabled(true);
}

int GradePedidos::atual() const
{
    return m_tabela->currentRow();
}

void GradePedidos::selecionar(int linha)
{
    // A row outside the table, such as the -1 that atual gives when nothing is current, leaves the
    // selection as it was.
    if (linha >= 0 && linha < m_tabela->rowCount())
        m_tabela->setCurrentCell(linha, 0);
}

void GradePedidos::mover(int passo)
{
    // With 5 rows, a step of 1 from row 4 stays on 4, and with no current row (-1) a step of 1
    // lands on row 0.
    selecionar(std::clamp(atual() + passo, 0, m_tabela->rowCount() - 1));
}

QTableWidget *GradePedidos::gradeEntregadores(QWidget *pai, const std::vector<PedidosDelivery::Entregador> &lista, int atual)
{
    QTableWidget *t = novaTabela(pai, {QStringLiteral("Código"), QStringLiteral("Nome")}, QStringLiteral("grdEntregadores"));
    t->setRowCount(int(lista.size()));
    for (int i = 0; i < int(lista.size()); ++i) {
        t->setItem(i, 0, new QTableWidgetItem(QString::number(lista[size_t(i)].FUN_CODIGO)));
        t->setItem(i, 1, new QTableWidgetItem(lista[size_t(i)].FUN_NOME));
        if (lista[size_t(i)].FUN_CODIGO == atual)
            t->setCurrentCell(i, 0);
    }
    // When no courier has the given code, the first row becomes current, so a list that is not
    // empty starts with a choice made.
    if (t->currentRow() < 0 && !lista.empty())
        t->setCurrentCell(0, 0);
    return t;
}

PaineisEntregador::PaineisEntregador(QWidget *pai, const std::vector<PedidosDelivery::Entregador> &lista, bool touch, const QString &legenda)
    : m_lista(lista)
{
    // The list is kept by reference, not copied: it must outlive the panels and keep its order,
    // since codigo and nome use the grid's row as an index into it.
    pnlEntregador = new QWidget(pai);
    pnlEntregador->setObjectName(QStringLiteral("pnlEntregador"));
    auto *ve = new QVBoxLayout(pnlEntregador);
    ve->addWidget(new QLabel(legenda, pnlEntregador));
    if (touch) {
        grdEntregadores = GradePedidos::gradeEntregadores(pnlEntregador, lista, 0);
        ve->addWidget(grdEntregadores);
    } else {
        lcbEntregador = new QComboBox(pnlEntregador);
        lcbEntregador->setObjectName(QStringLiteral("lcbEntregador"));
        // The blank first entry carries code 0, so the combo starts with no courier chosen,
        // whereas the touch grid starts on a row.
        lcbEntregador->addItem(QString(), 0);
        for (const auto &ent : lista)
            lcbEntregador->addItem(ent.FUN_NOME, ent.FUN_CODIGO);
        ve->addWidget(lcbEntregador);
        ve->addStretch();
    }
    botoesEntregador = new QHBoxLayout;
    ve->addLayout(botoesEntregador);

    pnlPedidos = new QWidget(pai);
    pnlPedidos->setObjectName(QStringLiteral("pnlPedidos"));
    layoutPedidos = new QVBoxLayout(pnlPedidos);
    lblEntregador = new QLabel(pnlPedidos);
    lblEntregador->setObjectName(QStringLiteral("lblEntregador"));
    layoutPedidos->addWidget(lblEntregador);
    // Not yet in layoutPedidos, where it would sit above whatever is added later; until a layout
    // takes it, nothing owns it.
    botoesPedidos = new QHBoxLayout;
}

int PaineisEntregador::codigo() const
{
    if (lcbEntregador)
        return lcbEntregador->currentData().toInt();
    const int i = grdEntregadores->currentRow();
    // No current row (-1) or a row beyond the list gives 0, the code for no courier.
    return i < 0 || i >= int(m_lista.size()) ? 0 : m_lista[size_t(i)].FUN_CODIGO;
}

QString PaineisEntregador::nome() const
{
    if (lcbEntregador)
        return lcbEntregador->currentText();
    const int i = grdEntregadores->currentRow();
    return i < 0 || i >= int(m_lista.size()) ? QString() : m_lista[size_t(i)].FUN_NOME;
}

void PaineisEntregador::focarEntregador()
{
    if (grdEntregadores)
        grdEntregadores->setFocus();
    else
        lcbEntregador->setFocus();
}

void PaineisEntregador::mostrarEntregador(const QString &n)
{
    lblEntregador->setText(QStringLiteral("Entregador: ") + n);
}

QPushButton *PaineisEntregador::botao(QWidget *pai, QHBoxLayout *linha, const QString &texto, const char *nome, std::function<void()> acao)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(50);
    // With pai as the connection's context, the action is no longer called once pai is destroyed,
    // so it may use what lives as long as pai.
    QObject::connect(b, &QPushButton::clicked, pai, std::move(acao));
    linha->addWidget(b);
    return b;
}
