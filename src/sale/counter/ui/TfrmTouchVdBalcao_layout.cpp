// The touch counter screen's layouts: where the receipt, the categories and the products sit, and
// the alternating layouts' switch between categories and products.
#include "sale/counter/ui/TfrmTouchVdBalcao.h"

#include "core/Untfuncoes_dialog.h"
#include "sale/composition/ui/PecasTouchVenda.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

// The gap between the category and product panels; novoLayout sets the outer margins to 0, so
// nothing is kept free around them.
constexpr int kMargem = 8;
constexpr int kFaixaGrupos = 124;  // the category strip's height
// Also caps the tile width in the column: (186 - 1) / 2 = 92, so a 93 or 160 pixel tile becomes 92
// and two take 184 of the 186; an 80 pixel tile stays at 80.
constexpr int kColunaGrupos = 186; // the category column's width
constexpr int kCabecalho = 25;

using Arranjo = PecasTouchVenda::ArranjoGrupos;

Arranjo arranjo(TLayoutVenda l)
{
    return PecasTouchVenda::arranjoGrupos(l);
}

// Page buttons beside a grid: 60 pixels wide, sharing the height.
void botaoLateral(QPushButton *b)
{
    b->setMinimumSize(60, 0);
    // The same buttons move between side and bottom as the layout changes, so both limits are set
    // again; the open height lifts the 47 pixel cap left by botaoInferior.
    b->setMaximumSize(60, QWIDGETSIZE_MAX);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

// Page buttons under a grid: 47 pixels high, sharing the width.
void botaoInferior(QPushButton *b)
{
    b->setMinimumSize(0, 47);
    b->setMaximumSize(QWIDGETSIZE_MAX, 47);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Undoes the fixed height or width an earlier layout gave a panel. Without it, going from the
// strip to the column would leave the column 124 pixels high.
void livre(QWidget *w)
{
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// A widget holds one layout at a time, so the old one must go before the new one is installed.
// Nested layouts, such as those from pilha and lado, are deleted with it. On the first call there
// may be none, and deleting null does nothing.
template <class L> L *novoLayout(QWidget *w, int espaco)
{
    delete w->layout(); // the widgets stay; only their arrangement goes
    auto *l = new L(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(espaco);
    return l;
}

// The layout is returned without a parent; the caller's addLayout takes ownership. Equal stretch
// gives both widgets the same share of the height.
QVBoxLayout *pilha(QWidget *a, QWidget *b, int espaco)
{
    auto *v = new QVBoxLayout;
    v->setSpacing(espaco);
    v->addWidget(a, 1);
    v->addWidget(b, 1);
    return v;
}

QHBoxLayout *lado(QWidget *a, QWidget *b, int espaco)
{
    auto *h = new QHBoxLayout;
    h->setSpacing(espaco);
    h->addWidget(a, 1);
    h->addWidget(b, 1);
    return h;
}

} // namespace

// Answers for the layout last stored by MontaLayout.
bool TfrmTouchVdBalcao::layoutAlternado() const
{
    return arranjo(m_layout) == Arranjo::Alternado;
}

// Shows one panel and hides the other. In the strip and column layouts it does nothing, so both
// stay visible.
void TfrmTouchVdBalcao::alternarAreas(bool categorias)
{
    if (!layoutAlternado())
        return;
    pnlLayoutGrupo->setVisible(categorias);
    pnlLayoutProduto->setVisible(!categorias);
}

// With page 1 of m_areas in front, the keyboard goes to the product code and the panels are left
// alone. Otherwise the categories are shown before they take the focus, since a hidden widget
// cannot hold it.
void TfrmTouchVdBalcao::focoCategorias()
{
    if (m_areas->currentIndex() == 1) {
        edCodigoProduto->setFocus();
        return;
    }
    alternarAreas(true);
    dbcgGrupo->setFocus();
}

// Can be called again to change layout: whatever one arrangement sets is reset before the next is
// built. The layout is stored first because alternarAreas, at the end, reads it.
void TfrmTouchVdBalcao::MontaLayout(TLayoutVenda Layout, bool VoltaGrupo, bool ImgGrupo, bool ImgProduto)
{
    try {
        m_layout = Layout;
        m_voltaGrupo = VoltaGrupo;
        m_imgGrupo = ImgGrupo;
        m_imgProduto = ImgProduto;

        // The receipt on its side of the areas.
        m_meio->removeWidget(pnlLayoutCupom);
        // Both leave the row because addWidget appends: the order of adding decides the sides.
        // Removal neither hides nor deletes them.
        m_meio->removeWidget(m_areas);
        if (PecasTouchVenda::cupomDireita(Layout)) {
            m_meio->addWidget(m_areas, 1);
            m_meio->addWidget(pnlLayoutCupom);
        } else {
            m_meio->addWidget(pnlLayoutCupom);
            m_meio->addWidget(m_areas, 1);
        }

        // Tile sizes: smaller categories on narrow screens, bigger tiles with pictures.
        const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
        // A width of exactly 1024 is not narrow, and without a screen the wider sizes apply.
        const bool estreita = tela && tela->geometry().width() < 1024;
        const QSize tileGrupo = ImgGrupo ? (estreita ? QSize(120, 100) : QSize(160, 110))
                                         : (estreita ? QSize(80, 40) : QSize(93, 62));
        const QSize tileProduto = ImgProduto ? QSize(116, 110) : QSize(93, 62);
        // Two tiles side by side fill the category column exactly.
        dbcgGrupo->setGridSize(arranjo(Layout) == Arranjo::Coluna
                                   ? QSize(qMin(tileGrupo.width(), (kColunaGrupos - 1) / 2), tileGrupo.height())
                                   : tileGrupo);
        dbcgProduto->setGridSize(tileProduto);

        const Arranjo a = arranjo(Layout);
        // Must come before the switch, which fixes the strip's height or the column's width; later
        // it would wipe them out.
        livre(pnlLayoutGrupo);
        livre(pnlLayoutProduto);
        // An alternating layout leaves one panel hidden, and the final alternarAreas would not
        // bring it back in the other layouts.
        pnlLayoutGrupo->show();
        pnlLayoutProduto->show();
        lblGrupos->setText(QStringLiteral("CATEGORIAS"));
        lblGrupos->setWordWrap(false);
        lblGrupos->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Taken from the products' heading, because the categories' own font may still have the 14
        // points of an alternating layout. It is a copy, so enlarging it below leaves lblProdutos
        // unchanged.
        QFont fonteGrupos = lblProdutos->font();
        lblGrupos->setFont(fonteGrupos);
        lblGrupos->setFixedHeight(kCabecalho);
        // Only the alternating layouts place this button in the product panel; elsewhere it has no
        // place and stays hidden.
        btnVoltarGrupo->setVisible(a == Arranjo::Alternado);

        // The category panel.
        auto *g = novoLayout<QVBoxLayout>(pnlLayoutGrupo, 0);
        auto *p = novoLayout<QVBoxLayout>(pnlLayoutProduto, 0);
        switch (a) {
        case Arranjo::Faixa: {
            pnlLayoutGrupo->setFixedHeight(kFaixaGrupos);
            // The strip has no heading. The label is in no layout here, so left visible it would
            // lie over the grid; the other cases show it again.
            lblGrupos->hide();
            auto *h = new QHBoxLayout;
            h->setSpacing(1); // the grid leaves 61 pixels for its page buttons
            h->addWidget(dbcgGrupo, 1);
            botaoLateral(btUpGrupo);
            botaoLateral(btDownGrupo);
            // With no spacing, the two buttons split the strip's 124 pixels into 62 each.
            h->addLayout(pilha(btUpGrupo, btDownGrupo, 0));
            g->addLayout(h, 1);
            break;
        }
        case Arranjo::Coluna: {
            pnlLayoutGrupo->setFixedWidth(kColunaGrupos);
            lblGrupos->show();
            g->addWidget(lblGrupos);
            g->addWidget(dbcgGrupo, 1);
            botaoInferior(btUpGrupo);
            botaoInferior(btDownGrupo);
            g->addLayout(lado(btUpGrupo, btDownGrupo, 0));
            break;
        }
        case Arranjo::Alternado: {
            lblGrupos->show();
            lblGrupos->setText(QStringLiteral("SELECIONE A CATEGORIA PARA ESCOLHA DO PRODUTO"));
            lblGrupos->setWordWrap(true);
            lblGrupos->setAlignment(Qt::AlignCenter);
            fonteGrupos.setPointSize(14);
            lblGrupos->setFont(fonteGrupos);
            // Replaces the height of kCabecalho, leaving room for the wrapped, larger text.
            lblGrupos->setFixedHeight(100);
            g->addWidget(lblGrupos);
            auto *h = new QHBoxLayout;
            h->setSpacing(1);
            h->addWidget(dbcgGrupo, 1);
            botaoLateral(btUpGrupo);
            botaoLateral(btDownGrupo);
            h->addLayout(pilha(btUpGrupo, btDownGrupo, 0));
            g->addLayout(h, 1);
            break;
        }
        }

        // The product panel.
        p->addWidget(lblProdutos);
        if (a == Arranjo::Coluna) {
            p->addWidget(dbcgProduto, 1);
            botaoInferior(btUpProduto);
            botaoInferior(btDownProduto);
            p->addLayout(lado(btUpProduto, btDownProduto, 0));
        } else {
            auto *h = new QHBoxLayout;
            h->setSpacing(1);
            h->addWidget(dbcgProduto, 1);
            botaoLateral(btUpProduto);
            botaoLateral(btDownProduto);
            h->addLayout(pilha(btUpProduto, btDownProduto, 0));
            p->addLayout(h, 1);
            if (a == Arranjo::Alternado) {
                btnVoltarGrupo->setFixedHeight(80);
                p->addWidget(btnVoltarGrupo);
            }
        }

        // The two areas inside the page.
        if (a == Arranjo::Coluna) {
            auto *h = novoLayout<QHBoxLayout>(m_vendas, kMargem);
            // The column sits at the far edge (DirE, EscD) or next to the receipt (Center).
            const bool grupoPrimeiro = PecasTouchVenda::colunaAntes(Layout);
            if (grupoPrimeiro) {
                h->addWidget(pnlLayoutGrupo);
                h->addWidget(pnlLayoutProduto, 1);
            } else {
                h->addWidget(pnlLayoutProduto, 1);
                h->addWidget(pnlLayoutGrupo);
            }
        } else {
            auto *v = novoLayout<QVBoxLayout>(m_vendas, kMargem);
            // In an alternating layout only one panel is visible and a hidden one takes no space,
            // so each has stretch 1 and fills the page in its turn. The strip has stretch 0: it
            // keeps its 124 pixels and the products take the rest.
            v->addWidget(pnlLayoutGrupo, a == Arranjo::Alternado ? 1 : 0);
            v->addWidget(pnlLayoutProduto, 1);
        }
        // The alternating layouts start on the categories; the products wait for a choice.
        alternarAreas(true);
    } catch (const std::exception &e) {
        // The error is told here and does not reach the caller.
        Untfuncoes::Mensagem(QString(), QString::fromUtf8(e.what()));
    }
}
