/*
 * Builds a combined product on a touch screen and launches it into the sale once the window has
 * closed. ExibirForm makes the checks, runs the window and calls Lancar with the items left in
 * m_lista. Inside the window, a change of current group reloads the product tiles, and a tapped
 * tile or a typed code adds an item to m_lista and a matching row to the receipt. The receipt row
 * carries the item's COM_NULA, which is how a deletion finds the item again, so list and receipt
 * must always change together.
 */
#include "sale/composition/ui/TfrmTouchCombProduto.h"
#include "kit/DialogoVenda.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/composition/ui/GradeTiles.h"
#include "sale/composition/ui/PecasTelaComposicao.h"
#include "sale/composition/ui/PecasTouchVenda.h"
#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "kit/Barras.h"
#include "kit/PainelTeclado.h"
#include "kit/TInterface.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

using namespace Combinacao;

namespace {
// Role under which a receipt row keeps its item's COM_NULA; the next role, Qt::UserRole + 2, keeps
// the product text used in the deletion question.
constexpr int kComNula = Qt::UserRole + 1;
using PecasTelaComposicao::kGap;
constexpr int kLarguraColunaGrupos = 186;
// A horizontal drag this long (and mostly horizontal) over the tiles is a swipe.
constexpr int kSwipeMinimo = 60;
// Colour name that travels in m_cores with the launched item when the group's own colours are not
// used.
const QString kBranco = QStringLiteral("clWhite");
} // namespace

namespace TouchCombProduto {

using GradeTiles::DelegadoTile;
using GradeTiles::ModeloTiles;

// A receipt entry: the product over its price and unit, on the skin's item gradient.
class DelegadoCupom : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {280, 44}; }
    // Expects the two-line text built by acrescentarCupom: product first, price and unit second.
    // value() yields an empty string for a missing line, and trimmed() removes the padding in
    // front of the price so that the right alignment decides its place.
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        p->save();
        const QRect r = opt.rect;
        const bool atual = opt.state & QStyle::State_Selected;
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, atual ? QColor(0xFF, 0xE0, 0x82) : QColor(Qt::white));
        g.setColorAt(1, atual ? QColor(0xFF, 0xC1, 0x07) : MendroInterface->corClara);
        p->fillRect(r, g);
        p->setPen(QColor(0xC8, 0xD4, 0xE4));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        const QStringList linhas = i.data().toString().split(QLatin1Char('\n'));
        const QRect texto = r.adjusted(6, 2, -6, -2);
        QFont f = opt.font;
        f.setFamily(QStringLiteral("DejaVu Sans Mono"));
        f.setPointSize(9);
        f.setBold(true);
        p->setFont(f);
        p->setPen(QColor(0x10, 0x2A, 0x4C));
        p->drawText(texto, Qt::AlignLeft | Qt::AlignTop, linhas.value(0));
        f.setBold(false);
        p->setFont(f);
        p->setPen(QColor(0x33, 0x33, 0x33));
        p->drawText(texto, Qt::AlignRight | Qt::AlignBottom, linhas.value(1).trimmed());
        p->restore();
    }
};

} // namespace TouchCombProduto

using namespace TouchCombProduto;

namespace {

using GradeTiles::grade;
using PecasTelaComposicao::botaoPagina;
using PecasTelaComposicao::rotuloTitulo;

// A grid with its paging buttons: at its right, or below it in a narrow column.
QWidget *painelGrade(QWidget *pai, const char *nome, QLabel *rotulo, QListView *v, QPushButton *up, QPushButton *down,
                     bool botoesAbaixo)
{
    auto *pnl = new QWidget(pai);
    pnl->setObjectName(QString::fromLatin1(nome));
    auto *vl = new QVBoxLayout(pnl);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->setSpacing(2);
    if (rotulo)
        vl->addWidget(rotulo);
    // The cast gives both branches of the conditional one type, since a QVBoxLayout pointer and a
    // QHBoxLayout pointer do not convert to each other. The grid's direction and the buttons'
    // direction are opposite: buttons below the grid sit side by side, buttons at its right are
    // stacked.
    QBoxLayout *linha = botoesAbaixo ? static_cast<QBoxLayout *>(new QVBoxLayout) : new QHBoxLayout;
    linha->setSpacing(2);
    linha->addWidget(v, 1);
    QBoxLayout *botoes = botoesAbaixo ? static_cast<QBoxLayout *>(new QHBoxLayout) : new QVBoxLayout;
    botoes->setSpacing(2);
    for (QPushButton *b : {up, down}) {
        // The buttons stretch along the edge of the grid they share and keep their natural size
        // across it.
        b->setSizePolicy(botoesAbaixo ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                         botoesAbaixo ? QSizePolicy::Fixed : QSizePolicy::Expanding);
        botoes->addWidget(b);
    }
    linha->addLayout(botoes);
    vl->addLayout(linha, 1);
    return pnl;
}

QString valorComMoeda(Currency v)
{
    return MDIdentity->sMOE_SIMBOLO + v.format(QStringLiteral(" ###,##0.00"));
}

// A setting counts as on only when it reads S, ignoring case and surrounding spaces: " s " is on,
// while an empty value is off.
bool ativo(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S");
}

} // namespace

TfrmTouchCombProduto::TfrmTouchCombProduto(const ParametrosCombinacao &par, QWidget *parent)
    : DialogoVenda(QStringLiteral("Produto Combinado"), parent), m_par(par)
{
    setObjectName(QStringLiteral("TfrmTouchCombProduto"));
    m_imgGrupo = ativo("CFG_LayoutVendaImgGrp");
    m_imgProduto = ativo("CFG_LayoutVendaImgProd");
    // Tiles grow when they carry a picture; the delegate and the grid must get the same size, so
    // it is worked out once here.
    const QSize tileGrupo = m_imgGrupo ? QSize(160, 110) : QSize(93, 62);
    const QSize tileProduto = m_imgProduto ? QSize(116, 110) : QSize(93, 62);
    const TLayoutVenda layout = MDVenda->GetLayoutVenda();
    // In these two layouts a tap on a group brings up its products, so the heading asks for a
    // category and the button back to the categories is shown.
    m_grupoEProduto = layout == lvGrpProdE || layout == lvGrpProdD;
    // The sale screens' arrangement: the column layouts (groups beside the products, at the far
    // edge or next to the receipt) give the groups a column of their own.
    const bool colunaGrupos = PecasTouchVenda::arranjoGrupos(layout) == PecasTouchVenda::ArranjoGrupos::Coluna;

    // The window's own title and footer bars take the place of the dialog strip.
    if (auto *faixa = findChild<QWidget *>(QStringLiteral("pnlTitulo"), Qt::FindDirectChildrenOnly))
        faixa->hide();
    layoutCorpo()->setContentsMargins(0, 0, 0, 0);
    layoutCorpo()->setSpacing(6);
    pnlTitulo = new QWidget(corpo());
    pnlTitulo->setObjectName(QStringLiteral("pnlTituloComb"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, 0, false, false, false);
    layoutCorpo()->addWidget(pnlTitulo);

    m_mdGrupos = new ModeloTiles(this);
    m_mdProdutos = new ModeloTiles(this);
    m_mdCupom = new QStandardItemModel(this);

    lblGrupos = rotuloTitulo(corpo(), m_grupoEProduto ? QStringLiteral("SELECIONE A CATEGORIA PARA ESCOLHA DO PRODUTO")
                                                : QStringLiteral("CATEGORIAS"),
                       "lblGrupos");
    dbcgGrupo = grade(corpo(), "dbcgGrupo", m_mdGrupos, new DelegadoTile(m_mdGrupos, tileGrupo, this), tileGrupo);
    btUpGrupo = botaoPagina(corpo(), QStringLiteral("▲"), "btUpGrupo");
    btDownGrupo = botaoPagina(corpo(), QStringLiteral("▼"), "btDownGrupo");
    pnlGrupo = painelGrade(corpo(), "pnlGrupo", lblGrupos, dbcgGrupo, btUpGrupo, btDownGrupo, colunaGrupos);
    if (colunaGrupos)
        pnlGrupo->setFixedWidth(kLarguraColunaGrupos);
    if (layout == lvGrpTopE || layout == lvGrpTopD) {
        lblGrupos->hide();
        // The strip across the top is held to two rows of tiles: without pictures that is 2 * (62
        // + kGap) pixels, with them 2 * (110 + kGap).
        dbcgGrupo->setFixedHeight(2 * (tileGrupo.height() + kGap));
    }

    lblProdutos = rotuloTitulo(corpo(), QStringLiteral("Produtos"), "lblProdutos");
    dbcgProduto = grade(corpo(), "dbcgProduto", m_mdProdutos, new DelegadoTile(m_mdProdutos, tileProduto, this),
                        tileProduto);
    btUpProduto = botaoPagina(corpo(), QStringLiteral("▲"), "btUpProduto");
    btDownProduto = botaoPagina(corpo(), QStringLiteral("▼"), "btDownProduto");
    dbcgProduto->setFocusPolicy(Qt::StrongFocus); // the window's focus rests on the product tiles
    pnlProduto = painelGrade(corpo(), "pnlProduto", lblProdutos, dbcgProduto, btUpProduto, btDownProduto, false);
    btnVoltarGrupo = new QPushButton(QStringLiteral("Volta para Categorias"), pnlProduto);
    btnVoltarGrupo->setObjectName(QStringLiteral("btnVoltarGrupo"));
    btnVoltarGrupo->setMinimumHeight(44);
    btnVoltarGrupo->setFocusPolicy(Qt::NoFocus);
    btnVoltarGrupo->setVisible(m_grupoEProduto);
    pnlProduto->layout()->addWidget(btnVoltarGrupo);

    // The receipt column with its paging buttons and, under it, the code-entry panel.
    auto *coluna = new QWidget(corpo());
    coluna->setObjectName(QStringLiteral("pnlCupom"));
    coluna->setFixedWidth(330);
    auto *vc = new QVBoxLayout(coluna);
    vc->setContentsMargins(0, 0, 0, 0);
    vc->setSpacing(4);
    dbcgCupom = grade(coluna, "dbcgCupom", m_mdCupom, new DelegadoCupom(this), QSize());
    auto *SpeedButton9 = botaoPagina(coluna, QStringLiteral("▲"), "SpeedButton9");
    auto *SpeedButton10 = botaoPagina(coluna, QStringLiteral("▼"), "SpeedButton10");
    vc->addWidget(painelGrade(coluna, "pnlCupomGrade", rotuloTitulo(coluna, QStringLiteral("Combinação"), "lblCupom"),
                              dbcgCupom, SpeedButton9, SpeedButton10, false),
                  1);

    pnlLanctoCodigo = new QWidget(coluna);
    pnlLanctoCodigo->setObjectName(QStringLiteral("pnlLanctoCodigo"));
    auto *lc = new QVBoxLayout(pnlLanctoCodigo);
    lc->setContentsMargins(0, 0, 0, 0);
    edProduto = new QLineEdit(pnlLanctoCodigo);
    edProduto->setObjectName(QStringLiteral("edProduto"));
    edProduto->setMaxLength(14);
    DialogoVenda::aceitarSoDigitos(edProduto); // a paste with letters is refused as the keys are
    edProduto->setMinimumHeight(40);
    QFont fe = edProduto->font();
    fe.setPointSize(16);
    edProduto->setFont(fe);
    lc->addWidget(edProduto);
    // The on-screen keys arrive as text. Enter, erase and clear are recognised first, the comma is
    // dropped because codes have no decimals, and what remains is added to the code.
    QWidget *teclado = PainelTeclado::criarTecladoComEnter(pnlLanctoCodigo, QStringLiteral("pnlTeclado"), [this](const QString &t) {
        if (t == PainelTeclado::teclaEnter())
            lancarCodigo();
        else if (t == PainelTeclado::teclaApagar())
            DialogoVenda::apagarUltimo(edProduto);
        else if (t == PainelTeclado::teclaLimpar())
            edProduto->clear();
        else if (t != QLatin1String(",")) {
            // A fully selected code is replaced, as it would be when typing: with 123 selected, a
            // tap on 7 leaves 7; with nothing selected it leaves 1237.
            if (!edProduto->text().isEmpty() && edProduto->selectedText() == edProduto->text())
                edProduto->clear();
            // The same limit as the field's maximum length; at 14 characters a further tap changes
            // nothing.
            if (edProduto->text().size() < 14)
                edProduto->setText(edProduto->text() + t);
            edProduto->end(false);
        }
    });
    lc->addWidget(teclado);
    for (QPushButton *b : teclado->findChildren<QPushButton *>())
        if (b->text() == QLatin1String(","))
            b->setEnabled(false);
    btFechaLanctoCodigo = new QPushButton(pnlLanctoCodigo);
    btFechaLanctoCodigo->setObjectName(QStringLiteral("btFechaLanctoCodigo"));
    btFechaLanctoCodigo->setMinimumHeight(40);
    lc->addWidget(btFechaLanctoCodigo);
    pnlLanctoCodigo->hide();
    // Hidden and disabled go together here and in alternarCodigo; lancarCodigo and the Enter
    // handler rely on the panel's visibility to know whether code entry is open.
    pnlLanctoCodigo->setEnabled(false);
    vc->addWidget(pnlLanctoCodigo);

    auto *areaTiles = new QWidget(corpo());
    // Has to come after the title bar and before the footer, because the body's layout takes its
    // parts in the order they are added.
    montarLayout(areaTiles, coluna, pnlGrupo, pnlProduto);

    QHBoxLayout *linha = linhaBotoes();
    linha->setContentsMargins(8, 0, 8, 0);
    const auto novo = [&](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumHeight(50);
        // Without focus of their own, these buttons leave it on the product tiles or in the code
        // field when tapped, so F2 and the digit check, which ask whether the code field has
        // focus, keep working.
        b->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(b);
        return b;
    };
    // Gives the key hint for a caption, so atalho(6) adds " (F6)", or nothing when shortcuts are
    // off and tecla ignores the function keys.
    const auto atalho = [&par](int f) { return par.Atalhos ? QStringLiteral(" (F%1)").arg(f) : QString(); };
    btCancelar = novo("btCancelar", QStringLiteral("Cancelar") + atalho(6));
    btExcluir = novo("btExcluir", QStringLiteral("Excluir Item Selecionado") + atalho(4));
    btLanctoCodigo = novo("btLanctoCodigo", QStringLiteral("Lançto por Código") + atalho(9));
    btConfirmar = novo("btConfirmar", QStringLiteral("Confirmar") + atalho(5));
    estiloBotaoPrincipal(btConfirmar);
    btFechaLanctoCodigo->setText(QStringLiteral("Fechar o Lançto por Código") + (par.Atalhos ? QStringLiteral("(F9)") : QString()));

    pnlRodape = new QWidget(corpo());
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layoutCorpo()->addWidget(pnlRodape);

    connect(btCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { excluirSelecionado(); });
    connect(btLanctoCodigo, &QPushButton::clicked, this, [this] { alternarCodigo(); });
    connect(btFechaLanctoCodigo, &QPushButton::clicked, this, [this] { alternarCodigo(); });
    connect(btConfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
    connect(btnVoltarGrupo, &QPushButton::clicked, this, [this] { mostrarProdutos(false); });
    connect(btUpGrupo, &QPushButton::clicked, this, [this] { paginar(dbcgGrupo, -1); });
    connect(btDownGrupo, &QPushButton::clicked, this, [this] { paginar(dbcgGrupo, 1); });
    connect(btUpProduto, &QPushButton::clicked, this, [this] { paginar(dbcgProduto, -1); });
    connect(btDownProduto, &QPushButton::clicked, this, [this] { paginar(dbcgProduto, 1); });
    connect(SpeedButton9, &QPushButton::clicked, this, [this] { Untfuncoes::PaginarGrade(dbcgCupom, -1); });
    connect(SpeedButton10, &QPushButton::clicked, this, [this] { Untfuncoes::PaginarGrade(dbcgCupom, 1); });
    // The products are loaded by the change of current group, not by this tap, which only turns
    // the page. It is still needed for a tap on the group that is already current, where no change
    // is signalled.
    connect(dbcgGrupo, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid() && m_grupoEProduto)
            mostrarProdutos(true);
    });
    connect(dbcgProduto, &QListView::clicked, this, [this](const QModelIndex &i) { tocarProduto(i.row()); });
    // Tapping a receipt row asks to delete it. The press has already made that row current, which
    // is the row excluirSelecionado works on.
    connect(dbcgCupom, &QListView::clicked, this, [this](const QModelIndex &) { excluirSelecionado(); });
    // Mouse events of an item view are delivered to its viewport, so the swipe filter is installed
    // there and not on the view itself.
    for (QListView *v : {dbcgGrupo, dbcgProduto})
        v->viewport()->installEventFilter(this);

    // Must stay after the widgets and models are built: loading the groups selects the first one,
    // which at once fills the product tiles and sets the product heading.
    carregarGrupos();
    dbcgProduto->setFocus();

    // Enter reaches the code field's own launch; Esc cancels at once.
    aoConfirmar = [this] {
        if (pnlLanctoCodigo->isVisible())
            lancarCodigo();
    };
    aoTecla = [this](int key, const QString &texto) {
        // Shortcuts come before the digit check. Further down, isPrint lets control characters
        // such as Backspace through to the code field, while a letter or a punctuation mark is
        // swallowed.
        if (tecla(key))
            return true;
        // Only digits go into the code field.
        if (edProduto->hasFocus() && !texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit())
            return true;
        return false;
    };
    // The whole screen, as the sale screens.
    const QRect tela = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1024, 768);
    // Fills the available screen area but never goes below 1024 by 700: an area of 1280 by 690
    // gives a window of 1280 by 700.
    resize(qMax(1024, tela.width()), qMax(700, tela.height()));
}

// Places the receipt, groups and products according to the sale layout. The layout is read again
// here and must agree with the one the constructor used to size the group panel.
void TfrmTouchCombProduto::montarLayout(QWidget *areaTiles, QWidget *coluna, QWidget *grupos, QWidget *produtos)
{
    const TLayoutVenda layout = MDVenda->GetLayoutVenda();
    const bool cupomDireita = PecasTouchVenda::cupomDireita(layout);
    auto *area = new QHBoxLayout(areaTiles);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(8);
    switch (PecasTouchVenda::arranjoGrupos(layout)) {
    case PecasTouchVenda::ArranjoGrupos::Coluna: {
        // A column of groups beside the products: at the far edge (lvGrpDirE, lvGrpEscD) or next to
        // the receipt column (lvGrpCenterE, lvGrpCenterD).
        auto *h = new QHBoxLayout;
        h->setSpacing(8);
        const bool antes = PecasTouchVenda::colunaAntes(layout);
        if (antes)
            h->addWidget(grupos);
        h->addWidget(produtos, 1);
        if (!antes)
            h->addWidget(grupos);
        area->addLayout(h, 1);
        break;
    }
    case PecasTouchVenda::ArranjoGrupos::Alternado: {
        // Groups and products take turns in one area.
        auto *pilha = new QStackedWidget(areaTiles);
        // mostrarProdutos finds the stack by this name, so the two must match. The groups are
        // added first and are therefore the page shown when the window opens.
        pilha->setObjectName(QStringLiteral("pnlGrupoProduto"));
        pilha->addWidget(grupos);
        pilha->addWidget(produtos);
        area->addWidget(pilha, 1);
        break;
    }
    case PecasTouchVenda::ArranjoGrupos::Faixa: {
        // The groups across the top, the products below.
        auto *v = new QVBoxLayout;
        v->setSpacing(6);
        v->addWidget(grupos);
        v->addWidget(produtos, 1);
        area->addLayout(v, 1);
        break;
    }
    }
    // The group and product area is already in the row at this point, so appending puts the
    // receipt after it and inserting at 0 puts it before.
    if (cupomDireita)
        area->addWidget(coluna);
    else
        area->insertWidget(0, coluna);
    auto *margem = new QHBoxLayout;
    margem->setContentsMargins(8, 0, 8, 0);
    margem->addWidget(areaTiles, 1);
    layoutCorpo()->addLayout(margem, 1);
}

void TfrmTouchCombProduto::mostrarProdutos(bool produtos)
{
    // Only the alternating arrangement creates this stack; in the others groups and products are
    // visible together and the call does nothing.
    if (auto *pilha = findChild<QStackedWidget *>(QStringLiteral("pnlGrupoProduto")))
        pilha->setCurrentWidget(produtos ? pnlProduto : pnlGrupo);
}

// Returns true when the key is used up. With shortcuts off, or with Shift, Ctrl or Alt held, no
// key is taken and normal handling goes on.
bool TfrmTouchCombProduto::tecla(int key)
{
    if (!m_par.Atalhos || (QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const auto clicar = [](QPushButton *b) {
        // A disabled button is not clicked, yet the key still counts as used and goes no further.
        if (b->isEnabled())
            b->click();
        return true;
    };
    switch (key) {
    case Qt::Key_F2:
        // The search opens only from the code field, and its answer is used only when both product
        // and level are above zero; the code found is then launched just as if it had been typed.
        if (edProduto->hasFocus() && m_par.ConsultarProduto) {
            int produto = 0, nivel = 0;
            if (m_par.ConsultarProduto(produto, nivel) && produto > 0 && nivel > 0) {
                edProduto->setText(QString::number(produto));
                lancarCodigo();
            }
        }
        return true;
    case Qt::Key_F4: return clicar(btExcluir);
    case Qt::Key_F5: return clicar(btConfirmar);
    case Qt::Key_F6: return clicar(btCancelar);
    case Qt::Key_F9: return clicar(btLanctoCodigo);
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int atual = dbcgCupom->currentIndex().row();
        const int novo = key == Qt::Key_Up ? atual - 1 : atual + 1;
        // The arrows move through the receipt and stop at its ends: with three rows and row 2
        // current, Down gives 3 and is ignored. With no current row (-1), Down goes to row 0 and
        // Up does nothing.
        if (novo >= 0 && novo < m_mdCupom->rowCount())
            dbcgCupom->setCurrentIndex(m_mdCupom->index(novo, 0));
        return true;
    }
    default: return false;
    }
}

// Tells a swipe from a tap by comparing the press and release points. Everything not swallowed
// here goes on to the base class, including the press, so an ordinary tap still reaches the view.
bool TfrmTouchCombProduto::eventFilter(QObject *o, QEvent *e)
{
    // A sideways swipe over the tiles pages them: to the left down, to the right up.
    if (dbcgGrupo && dbcgProduto && (o == dbcgGrupo->viewport() || o == dbcgProduto->viewport())) {
        QListView *v = o == dbcgGrupo->viewport() ? dbcgGrupo : dbcgProduto;
        if (e->type() == QEvent::MouseButtonPress) {
            m_inicioToque = static_cast<QMouseEvent *>(e)->position().toPoint();
            m_arrastando = true;
        } else if (e->type() == QEvent::MouseButtonRelease && m_arrastando) {
            m_arrastando = false;
            const QPoint d = static_cast<QMouseEvent *>(e)->position().toPoint() - m_inicioToque;
            // The move must be at least 60 pixels sideways and more than twice its vertical part:
            // 80 across and 30 down pages (80 > 60), while 80 across and 45 down does not (80 <
            // 90) and is left to the view.
            if (qAbs(d.x()) >= kSwipeMinimo && qAbs(d.x()) > 2 * qAbs(d.y())) {
                paginar(v, d.x() < 0 ? 1 : -1);
                return true; // a swipe touches no tile
            }
        } else if (e->type() == QEvent::MouseMove && m_arrastando) {
            return true; // dragging does not select other tiles
        }
    }
    return DialogoVenda::eventFilter(o, e);
}

void TfrmTouchCombProduto::paginar(QListView *v, int sentido)
{
    // Whole rows of tiles, as many as the grid shows, so a page never starts with a cut tile.
    const int linha = qMax(1, v->gridSize().height());
    QScrollBar *s = v->verticalScrollBar();
    // Example: with rows of 70 pixels and a viewport of 230, three whole rows fit and the page
    // moves 210 pixels. At least one row is moved even in a very low grid, and the scroll bar
    // itself stops at its ends.
    s->setValue(s->value() + sentido * qMax(1, v->viewport()->height() / linha) * linha);
    // Probes a point just inside the first visible tile and makes that tile current. In the group
    // grid this also reloads the products, since they follow the current group.
    const QModelIndex primeiro = v->indexAt(QPoint(kGap + 2, kGap + 2));
    if (primeiro.isValid() && primeiro != v->currentIndex())
        v->setCurrentIndex(primeiro);
}

// Fills the group tiles in the order of m_grupos, so a tile's row is also its index there;
// carregarProdutos depends on that. It makes a signal connection too, so a second call would load
// the products twice for each change.
void TfrmTouchCombProduto::carregarGrupos()
{
    m_grupos = GruposCombinacao(m_par.TipoVenda);
    std::vector<Untfuncoes::TileVenda> tiles;
    tiles.reserve(m_grupos.size());
    for (const GrupoCombinacao &g : m_grupos) {
        Untfuncoes::TileVenda t;
        t.codigo = g.GRP_CODIGO;
        t.titulo = g.GRP_DESCRICAO;
        t.de = Untfuncoes::CorCadastro(g.GRP_CORFUNDO);
        t.ate = Untfuncoes::CorCadastro(g.GRP_CORFUNDO2);
        // One invalid colour is enough to replace both, so a gradient never mixes a group colour
        // with a default one.
        if (!t.de.isValid() || !t.ate.isValid()) {
            t.de = Untfuncoes::CorPadraoDe();
            t.ate = Untfuncoes::CorPadraoAte();
        }
        const QColor fonte = Untfuncoes::CorCadastro(g.GRP_CORFONTEDESCRICAO);
        t.fonte = fonte.isValid() ? fonte : QColor(Qt::white);
        if (m_imgGrupo)
            t.imagem = Untfuncoes::ImagemTile(MDIdentity->sPathImagem, g.GRP_IMAGEM, QStringLiteral("NoImageG.jpg"),
                                              QStringLiteral("NoImageP.jpg"));
        tiles.push_back(t);
    }
    m_mdGrupos->definir(std::move(tiles));
    // Connected after the tiles are in place and before the first group is selected, so that this
    // selection is what loads the first products.
    connect(dbcgGrupo->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &) { carregarProdutos(); });
    if (!m_grupos.empty())
        dbcgGrupo->setCurrentIndex(m_mdGrupos->index(0, 0));
}

void TfrmTouchCombProduto::carregarProdutos()
{
    // Cleared before the group is checked, so that without a valid group the product data and the
    // tiles are both empty.
    m_produtos.clear();
    const int g = dbcgGrupo->currentIndex().row();
    if (g < 0 || g >= int(m_grupos.size())) {
        m_mdProdutos->definir({});
        return;
    }
    const GrupoCombinacao &grupo = m_grupos[size_t(g)];
    const Untfuncoes::TileVenda &tg = m_mdGrupos->tile(g);
    // The group's own gradient when both of its colours are set, else the default one in white.
    const bool coresGrupo = !grupo.GRP_CORFUNDO.trimmed().isEmpty() && !grupo.GRP_CORFUNDO2.trimmed().isEmpty();
    // m_cores is passed along with each item added, by tile or by code. It is all white when
    // product tiles show pictures or the group lacks one of its two background colours; a missing
    // font colour alone becomes white.
    if (m_imgProduto || !coresGrupo)
        m_cores = {kBranco, kBranco, kBranco};
    else
        m_cores = {grupo.GRP_CORFUNDO.trimmed(), grupo.GRP_CORFUNDO2.trimmed(),
                   grupo.GRP_CORFONTEDESCRICAO.trimmed().isEmpty() ? kBranco : grupo.GRP_CORFONTEDESCRICAO.trimmed()};
    // The group's name joins the heading when its colours are set or group pictures are on: a
    // group called Bebidas gives "Produtos - Bebidas".
    lblProdutos->setText(coresGrupo || m_imgGrupo ? QStringLiteral("Produtos - ") + grupo.GRP_DESCRICAO.trimmed()
                                                  : QStringLiteral("Produtos"));
    m_produtos = ProdutosGrupo(grupo.GRP_CODIGO);
    std::vector<Untfuncoes::TileVenda> tiles;
    tiles.reserve(m_produtos.size());
    for (const Combinacao::ProdutoTile &p : m_produtos) {
        Untfuncoes::TileVenda t;
        t.codigo = p.PRO_CODIGO;
        t.titulo = p.ProdutoNivel();
        t.valor = valorComMoeda(p.PNI_VALOR);
        t.de = tg.de;
        t.ate = tg.ate;
        // The gradient comes from the group's tile, which already holds the defaults where needed;
        // the group's font colour is used only together with its own background colours.
        t.fonte = coresGrupo ? tg.fonte : QColor(Qt::white);
        if (m_imgProduto) {
            t.imagem = Untfuncoes::ImagemTile(MDIdentity->sPathImagem, p.PRO_IMAGEMVENDA, QStringLiteral("NoImageP.jpg"),
                                              QStringLiteral("NoImageP.jpg"));
            t.fonte = Qt::white;
        }
        tiles.push_back(t);
    }
    m_mdProdutos->definir(std::move(tiles));
    dbcgProduto->scrollToTop();
}

// Adds the receipt row for an item just put in m_lista and makes it current, so the delete button
// and key act on the newest item. The price is padded to 29 characters before the unit: a price of
// 5 characters gets 24 spaces in front.
void TfrmTouchCombProduto::acrescentarCupom(const ItemCombinacao &it)
{
    auto *item = new QStandardItem(it.ProdutoNivel() + QLatin1Char('\n')
                                   + it.PNI_VLRUNIT.format(QStringLiteral("###,###,##0.00")).trimmed().rightJustified(29)
                                   + QLatin1Char(' ') + it.PRO_UNIDADE);
    item->setData(it.COM_NULA, kComNula);
    item->setData(it.ProdutoNivel(), Qt::UserRole + 2);
    m_mdCupom->appendRow(item);
    dbcgCupom->setCurrentIndex(item->index());
    dbcgCupom->scrollTo(item->index());
}

void TfrmTouchCombProduto::tocarProduto(int linha)
{
    if (m_produtos.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existem produtos habilitados para trabalhar nesse grupo de composição."));
        return;
    }
    if (linha < 0 || linha >= int(m_produtos.size()))
        return;
    // Tiles and input stay blocked while the item is added, so a second tap cannot start another
    // addition. Both are released whether or not the item was accepted, so any new way out of this
    // part must release them too.
    dbcgProduto->setEnabled(false);
    MDInput->BloquearTecladoMouse();
    const Combinacao::ProdutoTile &p = m_produtos[size_t(linha)];
    // Success means the item is in the list, so its last entry is the one to show; after a refusal
    // the receipt stays untouched.
    if (AdicionarTile(m_lista, m_par, p.PRO_CODIGO, p.PNI_NIVEL, m_cores))
        acrescentarCupom(m_lista.itens().back());
    MDInput->DesbloquearTecladoMouse();
    dbcgProduto->setEnabled(true);
}

void TfrmTouchCombProduto::lancarCodigo()
{
    if (!pnlLanctoCodigo->isVisible())
        return;
    MDInput->BloquearTecladoMouse();
    // The field is cleared only after a successful addition; a refused code stays there to be
    // corrected, and in both cases the focus returns to the field.
    if (AdicionarCodigoTouch(m_lista, m_par, edProduto->text(), m_cores)) {
        acrescentarCupom(m_lista.itens().back());
        edProduto->clear();
    }
    MDInput->DesbloquearTecladoMouse();
    edProduto->setFocus();
}

void TfrmTouchCombProduto::excluirSelecionado()
{
    if (m_mdCupom->rowCount() == 0)
        return;
    const QModelIndex i = dbcgCupom->currentIndex();
    if (!i.isValid()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Item não encontrado."));
        return;
    }
    // The item is identified by the number kept in its row and not by the row's position.
    const int numero = i.data(kComNula).toInt();
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão do item de combinação ")
                               + i.data(Qt::UserRole + 2).toString().trimmed() + QLatin1Char('?'), false, 2))
        return;
    // The list is changed first and the receipt row goes only if that worked, which keeps the two
    // in step.
    if (m_lista.Excluir(numero))
        m_mdCupom->removeRow(i.row());
    else
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Item não encontrado."));
}

void TfrmTouchCombProduto::confirmar()
{
    // Accepting only closes the window; the launch itself is done by ExibirForm afterwards. When
    // the list does not allow confirming, the window stays open.
    if (m_lista.PodeConfirmar())
        accept();
}

void TfrmTouchCombProduto::alternarCodigo()
{
    // Before the window is shown isVisible() is false, so the call ExibirForm makes ahead of
    // execution opens the panel.
    const bool abrir = !pnlLanctoCodigo->isVisible();
    pnlLanctoCodigo->setVisible(abrir);
    pnlLanctoCodigo->setEnabled(abrir);
    // Tiles and paging are disabled while code entry is open, leaving the receipt and the bottom
    // buttons usable.
    for (QWidget *w : std::initializer_list<QWidget *>{dbcgGrupo, dbcgProduto, btUpGrupo, btDownGrupo, btUpProduto,
                                                       btDownProduto})
        w->setEnabled(!abrir);
    if (abrir) {
        pnlLanctoCodigo->raise();
        edProduto->clear();
        edProduto->setFocus();
    } else {
        dbcgProduto->setFocus();
    }
}

ResultadoCombinacao TfrmTouchCombProduto::ExibirForm(const ParametrosCombinacao &par)
{
    // The result starts with the caller's own values, so a refused or cancelled screen returns
    // them unchanged.
    ResultadoCombinacao res{.VEN_CONTROLE = par.VEN_CONTROLE, .VIT_NUMLANCTO = par.VIT_NUMLANCTO,
                            .VIT_NUMLANCTOF = par.VIT_NUMLANCTOF, .vTotBruto = par.vTotBruto,
                            .VIT_HRPRODUCAOINI = par.VIT_HRPRODUCAOINI};
    if (!PodeAbrir(par))
        return res;
    if (!ExisteProdutoCombinacao(par.TipoVenda)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há produto cadastrado ou não configurado para combinação."));
        ImprimirDeptoAposJanela(par);
        return res;
    }
    // The answer is kept for the cancel path: only when it was true is gb_GerouHoraAberVend set
    // back to false, so an hour already taken before this screen is left alone.
    const bool tomouHora = MDVenda->InicVariRestProd();
    bool confirmado = false;
    std::vector<ItemCombinacao> itens;
    {
        TfrmTouchCombProduto f(par);
        // Without touch the screen opens straight in code entry.
        if (!par.Touch)
            f.alternarCodigo();
        // Input is released before the window runs, as a block still in force would keep the
        // operator from using it.
        MDInput->DesbloquearTecladoMouse();
        confirmado = f.execSobreFundo() == QDialog::Accepted;
        // The items are copied out because the window is destroyed at the end of this block,
        // before anything is launched.
        itens = f.m_lista.itens();
    }
    if (confirmado)
        res = Lancar(par, itens, {}, true);
    else if (tomouHora)
        MDIdentity->gb_GerouHoraAberVend = false;
    // Runs after confirming and after cancelling alike, once the window is gone; only the refusal
    // by PodeAbrir returns without it.
    ImprimirDeptoAposJanela(par);
    return res;
}
