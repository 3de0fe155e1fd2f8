/*
 * Runs the touch window in which a composed product is put together: the main product is chosen
 * first, then components are added to it or removed from it under its operations. ExibirForm is
 * the way in; it checks that a composition can start, builds the window, shows it or confirms
 * without showing it, and launches the result. The rules and the item list live in m_comp, while
 * the window keeps row-aligned lists of codes, tiles and texts for its grids. Choosing a product
 * reloads its operations, an operation reloads the categories, and a category reloads the
 * components, so each step must run before the one it feeds.
 */
#include "sale/composition/ui/TfrmTouchComporProduto.h"
#include "kit/DialogoVenda.h"

#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/ClientDataSet.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/composition/ui/PecasTelaComposicao.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/TInterface.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

using PecasTelaComposicao::valorTela;

using PecasTelaComposicao::kGap;

// The button sizes: by the display's width (below 1024 pixels or not) and the picture settings.
bool telaEstreita()
{
    // Without a primary screen this answers false, so the sizes for wide displays apply. A display
    // exactly 1024 pixels wide also counts as wide.
    const QScreen *tela = QGuiApplication::primaryScreen();
    return tela && tela->geometry().width() < 1024;
}
// With pictures on, an 800 pixel display gives 120x100 and a 1280 pixel one gives 160x90. montar
// derives the fixed height of both category grids from this size, so a change here moves the rest
// of the layout.
QSize tamanhoGrupo(bool imgGrupo)
{
    if (imgGrupo)
        return telaEstreita() ? QSize(120, 100) : QSize(160, 90);
    return telaEstreita() ? QSize(80, 40) : QSize(93, 49);
}
// Product tiles depend on the picture setting alone, not on the display's width. The main products
// and the components share this size.
QSize tamanhoProduto(bool imgProduto)
{
    return imgProduto ? QSize(116, 100) : QSize(93, 62);
}
QSize tamanhoNivel(bool imgGrupo)
{
    return imgGrupo ? QSize(112, 100) : QSize(150, 50);
}

// A button's picture from the images folder, or the stand-in when it is missing or unreadable.
QPixmap imagemBotao(const QString &nome, const QString &substituta)
{
    return Untfuncoes::ImagemTile(MDIdentity->sPathImagem, nome.trimmed(), substituta, substituta);
}

// Paints a grid's rows with the sale screens' tile painter, from the form's list of tiles; a row
// without its tile shows its text on the default gradient.
class DelegadoTile : public QStyledItemDelegate
{
public:
    // The tile list is borrowed, not copied: it points at a member of the form, which clears and
    // refills that same vector whenever the grid changes. The delegate therefore never has to be
    // given the new tiles, but the vector must stay the same object.
    DelegadoTile(const std::vector<Untfuncoes::TileVenda> *tiles, QSize tamanho, QObject *parent)
        : QStyledItemDelegate(parent), m_tiles(tiles), m_tamanho(tamanho)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return m_tamanho; }
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        // The tiles and the model's texts are refilled in separate steps, so the row is compared
        // with the list's present size before it is used as an index.
        if (i.row() < int(m_tiles->size())) {
            Untfuncoes::PintarTileVenda(p, opt, (*m_tiles)[size_t(i.row())]);
            return;
        }
        Untfuncoes::TileVenda t;
        t.titulo = i.data().toString();
        t.de = Untfuncoes::CorPadraoDe();
        t.ate = Untfuncoes::CorPadraoAte();
        t.fonte = Qt::white;
        Untfuncoes::PintarTileVenda(p, opt, t);
    }

private:
    const std::vector<Untfuncoes::TileVenda> *m_tiles;
    QSize m_tamanho;
};

// Builds one tile grid and hands its model back through `modelo`. The view is the parent of both
// the model and the delegate, so they go when it goes. Row n of the model must describe the same
// thing as tile n of `tiles`, because the delegate matches them by row number.
QListView *novaGrade(QWidget *pai, const char *nome, QStringListModel *&modelo,
                     const std::vector<Untfuncoes::TileVenda> *tiles, QSize tamanho)
{
    auto *v = new QListView(pai);
    v->setObjectName(QLatin1String(nome));
    v->setViewMode(QListView::IconMode);
    v->setFlow(QListView::LeftToRight);
    v->setWrapping(true);
    v->setResizeMode(QListView::Adjust);
    v->setMovement(QListView::Static);
    v->setUniformItemSizes(true);
    // The gap between tiles is part of the cell size, which is why the view's own spacing is set
    // to zero two lines... below; adding spacing as well would count the gap twice.
    v->setGridSize(tamanho + QSize(kGap, kGap));
    v->setSpacing(0);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With both scroll bars off, a grid is moved by the page buttons that comPaginas puts beside
    // it.
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setFrameShape(QFrame::NoFrame);
    v->setFocusPolicy(Qt::NoFocus);
    v->setAutoScroll(false); // the current tile does not move the page
    v->setStyleSheet(QStringLiteral("QListView { background: #F4F7FB; }"));
    v->setItemDelegate(new DelegadoTile(tiles, tamanho, v));
    modelo = new QStringListModel(v);
    v->setModel(modelo);
    return v;
}

// The button takes no focus, so tapping it leaves the keyboard in the code field. Auto default is
// off because a QDialog otherwise lets Enter press an auto default button, and Enter in a code
// field is meant for that field's own button.
QPushButton *novoBotao(QWidget *pai, const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setMinimumHeight(46);
    return b;
}

using PecasTelaComposicao::botaoPagina;
using PecasTelaComposicao::rotuloTitulo;

// A grid with its ▲/▼ page buttons at its right (below it when `abaixo`).
QWidget *comPaginas(QWidget *pai, QListView *v, bool abaixo = false)
{
    // Adding the grid to this panel's layout makes the panel its parent, whatever parent it was
    // created with. abrirCodigo relies on that: it disables a grid's parentWidget() and so blocks
    // the grid and its page buttons together, leaving the rest of the step alone.
    auto *pnl = new QWidget(pai);
    QBoxLayout *linha = abaixo ? static_cast<QBoxLayout *>(new QVBoxLayout(pnl)) : new QHBoxLayout(pnl);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(2);
    linha->addWidget(v, 1);
    QBoxLayout *botoes = abaixo ? static_cast<QBoxLayout *>(new QHBoxLayout) : new QVBoxLayout;
    botoes->setSpacing(2);
    QPushButton *up = botaoPagina(pnl, abaixo ? QStringLiteral("◀") : QStringLiteral("▲"));
    QPushButton *down = botaoPagina(pnl, abaixo ? QStringLiteral("▶") : QStringLiteral("▼"));
    for (QPushButton *b : {up, down}) {
        b->setSizePolicy(abaixo ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                         abaixo ? QSizePolicy::Fixed : QSizePolicy::Expanding);
        botoes->addWidget(b);
    }
    linha->addLayout(botoes);
    // The grid is the context object of both connections, so they end with it and the captured
    // pointer is not used after the grid is destroyed.
    QObject::connect(up, &QPushButton::clicked, v, [v] { Untfuncoes::PaginarGrade(v, -1); });
    QObject::connect(down, &QPushButton::clicked, v, [v] { Untfuncoes::PaginarGrade(v, 1); });
    return pnl;
}

// The code keypad under a code field: the digits, "Limpar", back, the field's own "Enter" and a
// "Cancelar" that the screen connects to close the code entry. `prefixo` keeps the keys of each
// step's pad apart by name.
QGridLayout *tecladoCodigo(QWidget *pai, QLineEdit *ed, QPushButton *enter, QPushButton *cancelar, const QString &prefixo)
{
    // The twelve keys fill four rows of three by k / 3 and k % 3; "0", at position 10, lands in
    // row 3, column 1. The fifth row holds Enter across two columns and the cancel button in the
    // third. Enter and cancel come in ready made and are connected by montar.
    auto *grade = new QGridLayout;
    grade->setSpacing(4);
    const QStringList teclas{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("3"), QStringLiteral("Limpar"), QStringLiteral("0"), QStringLiteral("←")};
    for (int k = 0; k < teclas.size(); ++k) {
        const QString t = teclas[k];
        // With the prefix "btn" the keys are named btn7, btnLimpar and btnBack; with "btnComp"
        // they become btnComp7, btnCompLimpar and btnCompBack.
        const QString nome = prefixo
                             + (t == QLatin1String("Limpar") ? QStringLiteral("Limpar")
                                : t == QStringLiteral("←")   ? QStringLiteral("Back")
                                                             : t);
        QPushButton *b = novoBotao(pai, t, nome.toLatin1().constData());
        grade->addWidget(b, k / 3, k % 3);
        QObject::connect(b, &QPushButton::clicked, ed, [ed, t] {
            // A digit is appended while the text is shorter than the field's maximum length, so a
            // tap on a full field changes nothing.
            if (t == QLatin1String("Limpar"))
                ed->clear();
            else if (t == QStringLiteral("←"))
                DialogoVenda::apagarUltimo(ed);
            else if (ed->text().size() < ed->maxLength())
                ed->setText(ed->text() + t);
            // Focus goes back to the field after every key, so tapping and typing on a keyboard
            // can be mixed.
            ed->setFocus();
        });
    }
    grade->addWidget(enter, 4, 0, 1, 2);
    grade->addWidget(cancelar, 4, 2);
    return grade;
}

// A tile of the group's colours, or the default gradient in white when they are not set.
Untfuncoes::TileVenda tileCores(const QString &de, const QString &ate, const QString &fonte)
{
    Untfuncoes::TileVenda t;
    t.de = Untfuncoes::CorCadastro(de.trimmed());
    t.ate = Untfuncoes::CorCadastro(ate.trimmed());
    // The two gradient colours stand or fall together: if one is invalid both are replaced, so a
    // registered colour is never blended with a default one. The font colour is judged by itself
    // and may be kept over the default gradient.
    if (!t.de.isValid() || !t.ate.isValid()) {
        t.de = Untfuncoes::CorPadraoDe();
        t.ate = Untfuncoes::CorPadraoAte();
    }
    const QColor f = Untfuncoes::CorCadastro(fonte.trimmed());
    t.fonte = f.isValid() ? f : QColor(Qt::white);
    return t;
}

QString precoTile(Currency v)
{
    return MDIdentity->sMOE_SIMBOLO + QLatin1Char(' ') + v.format(QStringLiteral("###,##0.00")).trimmed();
}

} // namespace

// Returns true when the composition was confirmed and Lancar accepted it. The early exits come
// before the sale-hour flag is touched, so they have nothing to put back.
bool TfrmTouchComporProduto::ExibirForm(ParametrosComposicao &p)
{
    if (!Composicao::ValidarInicio(p.CAI_DATA))
        return false;
    if (!Composicao::ExisteProdutoComposicao(p.TipoVenda))
        return false;
    TfrmTouchComporProduto frm(p);
    // The whole screen, as the sale screens.
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        frm.setGeometry(tela->availableGeometry());
    // A product given by the caller is taken at once, which moves the window past the main-product
    // step. This comes before the code entry is opened below, because changing step closes any
    // open entry. When the product is refused, the window is not shown at all.
    if (p.iPRO_COMPAUTOMATICAMENTE > 0 && !frm.ChamaItemComposicao(p.iPRO_COMPAUTOMATICAMENTE))
        return false;
    // A swap shows the parts already launched; only those added now are launched.
    if (p.pb_TrocProdVO) {
        if (!frm.m_comp.CarregarLancadas(p))
            return false;
        // The labels and the list were last filled before the launched parts were loaded, so they
        // are worked out again here.
        frm.CalcularVlrProdutoComposto();
    }
    // With the function keys the code entry of the step shown opens at once.
    if (p.ExibirTeclasAtalho)
        frm.abrirCodigo(true);
    // The sale-hour restrictions are judged against one reference time per sale.
    const bool fixou = !MDIdentity->gb_GerouHoraAberVend;
    // `fixou` remembers that the flag was still unset when this window opened. If the window is
    // then cancelled, the flag goes back to false so that a later opening sets the time again; a
    // time fixed earlier in the sale is left alone.
    if (fixou)
        (void)MDVenda->InicVariRestProd();
    // A swap for a counterpart launches the product given as it stands, without the screen (its
    // confirmation checks still apply and tell what they refuse).
    const bool semTela = p.gb_CombOrDescComb && p.iPRO_COMPAUTOMATICAMENTE > 0;
    // confirmar is called directly in place of the event loop. It sets m_confirmado itself when
    // the checks pass, so the test below works the same with and without the screen.
    if (semTela)
        frm.confirmar();
    else
        (void)frm.exec();
    // The decision rests on m_confirmado and not on the result of exec(), which the path without a
    // screen does not have.
    if (!frm.m_confirmado) {
        if (fixou)
            MDIdentity->gb_GerouHoraAberVend = false;
        // definirEscolhido may have written a product code into the parameters while the window
        // was open, so a cancelled composition clears it.
        p.iCodProduto = 0;
        return false;
    }
    return frm.m_comp.Lancar(p, false);
}

// The order matters. The picture settings come first because montar sizes the grids by them;
// montar comes next because the loading methods fill models and layouts that it creates.
// m_grupoComposto is read early because it filters and colours the level products of a product
// given by the caller.
TfrmTouchComporProduto::TfrmTouchComporProduto(ParametrosComposicao &p, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_p(p), m_comp(p.TipoVenda, p.SistemaFiscal)
{
    m_comp.TaxaAdicionalDelivery = p.TaxaAdicionalDelivery;
    setObjectName(QStringLiteral("frmTouchComporProduto"));
    setWindowTitle(QStringLiteral("Composição de Produto"));
    setStyleSheet(MendroInterface->folhaEstilo()
                  + QStringLiteral("#frmTouchComporProduto { background: #F4F7FB; }"
                                   "#pnlOperacoes QPushButton { font-weight: bold; color: #102A4C; background: "
                                   "qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #FFFFFF, stop:1 #DDE6F2); border: 1px solid "
                                   "#9FB3CE; border-radius: 6px; padding: 4px 10px; }"
                                   "#pnlOperacoes QPushButton:checked { color: white; background: "
                                   "qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #2F6DB5, stop:1 #1F4E8C); "
                                   "border: 2px solid #FFC107; }"));
    // A quantity of zero, meaning none was given, becomes 1, and a fraction is cut: 2.7 starts the
    // window at 2. From there the "+ 1" and "- 1" buttons move it by whole units.
    m_comp.Qtde = Currency(p.QtdeProduto == Currency() ? 1 : p.QtdeProduto.truncated());
    m_imgGrupo = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_LayoutVendaImgGrp"));
    m_imgProduto = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_LayoutVendaImgProd"));
    if (p.iPRO_COMPAUTOMATICAMENTE > 0)
        m_grupoComposto = Composicao::GrupoProdutoComposto(p.iPRO_COMPAUTOMATICAMENTE, p.TipoVenda);
    montar();
    m_comp.CarregarOperacao({p.iPRO_COMPAUTOMATICAMENTE});
    montarOperacoes();
    carregarGruposPrincipais();
    TelaProdutoPrincipal(true);
    CalcularVlrProdutoComposto();
}

// Creates the widgets once and connects them; nothing is read into the grids here. Other methods
// find the step shown by its position in m_etapas: 0 for the main product, 1 for the composition.
// The two addWidget calls on that stack must keep this order.
void TfrmTouchComporProduto::montar()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(6);
    // The sale screens' title bar (sale type, operator, clock) across the top.
    pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTituloCompor"));
    // Sale types 1 to 5 are passed on as they are; any other value is sent to the title bar as 0.
    Untfuncoes::CriarBarraTitulo(pnlTitulo, m_p.TipoVenda >= 1 && m_p.TipoVenda <= 5 ? m_p.TipoVenda : 0, false, false,
                                 false);
    raiz->addWidget(pnlTitulo);
    lblTitulo = rotuloTitulo(this, QString(), "lblTitulo");
    lblTitulo->setFixedHeight(30);
    lblTitulo->setStyleSheet(QStringLiteral("background: #1F4E8C; color: white; padding-left: 12px; font-size: 13pt;"));
    auto *margemTitulo = new QHBoxLayout;
    margemTitulo->setContentsMargins(8, 0, 8, 0);
    margemTitulo->addWidget(lblTitulo);
    raiz->addLayout(margemTitulo);
    m_etapas = new QStackedWidget(this);
    auto *margem = new QHBoxLayout;
    margem->setContentsMargins(8, 0, 8, 0);
    margem->addWidget(m_etapas, 1);
    raiz->addLayout(margem, 1);

    // Main-product step: categories, their products, and the code entry.
    auto *principal = new QWidget(m_etapas);
    principal->setObjectName(QStringLiteral("pnlProdutoPrincipal"));
    auto *lp = new QVBoxLayout(principal);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(2);
    lp->addWidget(rotuloTitulo(principal, QStringLiteral("CATEGORIAS")));
    const QSize tGrupo = tamanhoGrupo(m_imgGrupo), tProduto = tamanhoProduto(m_imgProduto), tNivel = tamanhoNivel(m_imgGrupo);
    dbcgGrupoPrincipal = novaGrade(principal, "dbcgGrupoPrincipal", m_mGrupoPrincipal, &m_tGrupoPrincipal, tGrupo);
    // With 49 pixel tiles this is 98 pixels plus three gaps, so exactly two rows fit whatever the
    // number of categories, and the products keep the remaining height.
    dbcgGrupoPrincipal->setFixedHeight(2 * (tGrupo.height() + kGap) + kGap); // two rows, the rest by page
    lp->addWidget(comPaginas(principal, dbcgGrupoPrincipal));
    lp->addSpacing(6);
    lp->addWidget(rotuloTitulo(principal, QStringLiteral("PRODUTOS")));
    dbcgProdutoPrincipal = novaGrade(principal, "dbcgProdutoPrincipal", m_mProdutoPrincipal, &m_tProdutoPrincipal, tProduto);
    lp->addWidget(comPaginas(principal, dbcgProdutoPrincipal), 1);
    // The main product's code entry (the code and its keypad), opened by "Lançamento por Código".
    pnlCodigoPrincipal = new QWidget(principal);
    pnlCodigoPrincipal->setObjectName(QStringLiteral("pnlCodigoPrincipal"));
    auto *lcp = new QVBoxLayout(pnlCodigoPrincipal);
    lcp->setContentsMargins(0, 0, 0, 0);
    auto *linhaCodigo = new QHBoxLayout;
    linhaCodigo->setContentsMargins(0, 6, 0, 0);
    edCodigo = new QLineEdit(pnlCodigoPrincipal);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    // Up to 14 digits are let through, which leaves room for bar codes as well as for the short
    // product codes.
    edCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}")), edCodigo));
    edCodigo->setMaxLength(14);
    edCodigo->setMinimumHeight(40);
    QFont fe = edCodigo->font();
    fe.setPointSize(16);
    edCodigo->setFont(fe);
    btnEnter = novoBotao(pnlCodigoPrincipal, QStringLiteral("Enter"), "btnEnter");
    // F9 opens and closes the code entry through the same toggle, so the cancel button names that
    // key when the function keys are in use.
    const QString textoCancelarCodigo = m_p.ExibirTeclasAtalho ? QStringLiteral("Cancelar (F9)") : QStringLiteral("Cancelar");
    btnCancelarCodigo = novoBotao(pnlCodigoPrincipal, textoCancelarCodigo, "btnCancelarCodigo");
    auto *lblCodigo = new QLabel(QStringLiteral("Código:"), pnlCodigoPrincipal);
    lblCodigo->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: #1F4E8C;"));
    linhaCodigo->addWidget(lblCodigo);
    linhaCodigo->addWidget(edCodigo, 1);
    lcp->addLayout(linhaCodigo);
    lcp->addLayout(tecladoCodigo(pnlCodigoPrincipal, edCodigo, btnEnter, btnCancelarCodigo, QStringLiteral("btn")));
    pnlCodigoPrincipal->hide();
    lp->addWidget(pnlCodigoPrincipal);
    m_etapas->addWidget(principal);

    // Composition step: the list on the left, operations, categories and components on the right.
    auto *comp = new QWidget(m_etapas);
    comp->setObjectName(QStringLiteral("pnlComposicao"));
    auto *lc = new QHBoxLayout(comp);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(8);
    auto *esquerda = new QVBoxLayout;
    esquerda->setSpacing(2);
    lblProduto = new QLabel(comp);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    lblProduto->setWordWrap(true);
    lblProduto->setStyleSheet(QStringLiteral("background: white; color: #102A4C; font-weight: bold; font-size: 11pt; "
                                             "padding: 6px; border: 1px solid #C8D4E4;"));
    esquerda->addWidget(lblProduto);
    dbgComposicao = new QListView(comp);
    dbgComposicao->setObjectName(QStringLiteral("dbgComposicao"));
    dbgComposicao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgComposicao->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbgComposicao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbgComposicao->setFocusPolicy(Qt::NoFocus);
    dbgComposicao->setStyleSheet(QStringLiteral(
        "QListView { background: white; border: 1px solid #C8D4E4; font-family: 'DejaVu Sans Mono'; font-size: 10pt; "
        "font-weight: bold; } QListView::item { padding: 6px; border-bottom: 1px solid #E1E8F0; } "
        "QListView::item:selected { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #FFE082, stop:1 #FFC107); }"));
    m_mComposicao = new QStandardItemModel(dbgComposicao);
    dbgComposicao->setModel(m_mComposicao);
    esquerda->addWidget(comPaginas(comp, dbgComposicao), 1);
    auto *pnlValores = new QWidget(comp);
    pnlValores->setObjectName(QStringLiteral("pnlValores"));
    pnlValores->setStyleSheet(QStringLiteral("#pnlValores { background: #DDE6F2; border: 1px solid #B8C6DA; border-radius: 6px; } "
                                             "QLabel { font-size: 12pt; color: #102A4C; }"));
    auto *valores = new QGridLayout(pnlValores);
    lblQtde = new QLabel(comp);
    lblQtde->setObjectName(QStringLiteral("lblQtde"));
    lblVlrUnitario = new QLabel(comp);
    lblVlrUnitario->setObjectName(QStringLiteral("lblVlrUnitario"));
    lblSubtotal = new QLabel(comp);
    lblSubtotal->setObjectName(QStringLiteral("lblSubtotal"));
    for (QLabel *l : {lblQtde, lblVlrUnitario, lblSubtotal}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    }
    btnMenos = novoBotao(comp, QStringLiteral("- 1"), "btnMenos");
    btnMais = novoBotao(comp, QStringLiteral("+ 1"), "btnMais");
    for (QPushButton *b : {btnMenos, btnMais})
        b->setFixedWidth(64);
    valores->addWidget(new QLabel(QStringLiteral("Quantidade"), comp), 0, 0);
    valores->addWidget(btnMenos, 0, 1);
    valores->addWidget(lblQtde, 0, 2);
    valores->addWidget(btnMais, 0, 3);
    valores->addWidget(new QLabel(QStringLiteral("Valor Unitário"), comp), 1, 0);
    valores->addWidget(lblVlrUnitario, 1, 1, 1, 3);
    valores->addWidget(new QLabel(QStringLiteral("Subtotal"), comp), 2, 0);
    valores->addWidget(lblSubtotal, 2, 1, 1, 3);
    valores->setColumnStretch(2, 1);
    esquerda->addWidget(pnlValores);
    // The left column was built as a bare layout. Installing it on this widget makes the widget
    // the parent of its contents, which allows the whole column to be held at a fixed 340 pixels
    // while the right side takes the rest.
    auto *colunaEsquerda = new QWidget(comp);
    colunaEsquerda->setObjectName(QStringLiteral("pnlLista"));
    colunaEsquerda->setLayout(esquerda);
    esquerda->setContentsMargins(0, 0, 0, 0);
    colunaEsquerda->setFixedWidth(340);
    lc->addWidget(colunaEsquerda);
    auto *direita = new QVBoxLayout;
    direita->setSpacing(2);
    pnlOperacoes = new QWidget(comp);
    pnlOperacoes->setObjectName(QStringLiteral("pnlOperacoes"));
    m_layoutOperacoes = new QGridLayout(pnlOperacoes);
    m_layoutOperacoes->setContentsMargins(0, 0, 0, 4);
    m_layoutOperacoes->setSpacing(4);
    direita->addWidget(pnlOperacoes);
    dbcgNivel1 = novaGrade(comp, "dbcgNivel1", m_mNivel1, &m_tNivel1, tNivel);
    dbcgNivel2 = novaGrade(comp, "dbcgNivel2", m_mNivel2, &m_tNivel2, tNivel);
    // The level strips are single unwrapped rows with no page buttons. They start hidden and are
    // shown by ChamaItemComposicao and aplicarNivel when the product taken has level products.
    for (QListView *v : {dbcgNivel1, dbcgNivel2}) {
        v->setWrapping(false);
        v->setFixedHeight(tNivel.height() + 2 * kGap);
        v->hide();
        direita->addWidget(v);
    }
    auto *lblCategorias = rotuloTitulo(comp, QStringLiteral("CATEGORIAS"), "lblCategorias");
    direita->addWidget(lblCategorias);
    dbcgGrupo = novaGrade(comp, "dbcgGrupo", m_mGrupo, &m_tGrupo, tGrupo);
    dbcgGrupo->setFixedHeight(2 * (tGrupo.height() + kGap) + kGap);
    QWidget *paginasGrupo = comPaginas(comp, dbcgGrupo);
    direita->addWidget(paginasGrupo);
    // The categories are still loaded when their grid is hidden, and aplicarOperacao then shows
    // the components of the first one.
    if (!Composicao::ExisteOperacaoCategorizada()) {
        // No operation chooses by category: the operations take the categories' place.
        lblCategorias->setText(QStringLiteral("Personalização"));
        dbcgGrupo->hide();
        paginasGrupo->hide();
        direita->removeWidget(pnlOperacoes);
        // The position is looked up after the removal, because the removal shifts it: the label
        // stands fourth, at index 3, and drops to 2 once the operations leave the top, so they go
        // back in at 3, right below the label.
        direita->insertWidget(direita->indexOf(lblCategorias) + 1, pnlOperacoes);
    }
    direita->addSpacing(6);
    dbcgComponente = novaGrade(comp, "dbcgComponente", m_mComponente, &m_tComponente, tProduto);
    direita->addWidget(comPaginas(comp, dbcgComponente), 1);
    pnlCodigo = new QWidget(comp);
    pnlCodigo->setObjectName(QStringLiteral("pnlCodigo"));
    auto *lcod = new QVBoxLayout(pnlCodigo);
    lcod->setContentsMargins(0, 4, 0, 0);
    edCompCodigo = new QLineEdit(pnlCodigo);
    edCompCodigo->setObjectName(QStringLiteral("edCompCodigo"));
    edCompCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}")), edCompCodigo));
    edCompCodigo->setMaxLength(14);
    edCompCodigo->setMinimumHeight(40);
    edCompCodigo->setFont(fe);
    btnCompEnter = novoBotao(pnlCodigo, QStringLiteral("Enter"), "btnCompEnter");
    btnCompCancelar = novoBotao(pnlCodigo, textoCancelarCodigo, "btnCompCancelar");
    lcod->addWidget(edCompCodigo);
    lcod->addLayout(tecladoCodigo(pnlCodigo, edCompCodigo, btnCompEnter, btnCompCancelar, QStringLiteral("btnComp")));
    pnlCodigo->hide();
    direita->addWidget(pnlCodigo);
    lc->addLayout(direita, 1);
    m_etapas->addWidget(comp);

    auto *rodape = new QHBoxLayout;
    rodape->setContentsMargins(8, 0, 8, 0);
    const bool teclas = m_p.ExibirTeclasAtalho;
    btnCancelar = novoBotao(this, teclas ? QStringLiteral("Cancelar (F6)") : QStringLiteral("Cancelar"), "btnCancelar");
    btnObservacao = novoBotao(this, teclas ? QStringLiteral("Observação (*)") : QStringLiteral("Observação"), "btnObservacao");
    btnExcluir = novoBotao(this, teclas ? QStringLiteral("Excluir Item Selecionado (F4)") : QStringLiteral("Excluir Item Selecionado"),
                           "btnExcluir");
    btnLanctoCodigo = novoBotao(this, teclas ? QStringLiteral("Lançamento por Código (F9)") : QStringLiteral("Lançamento por Código"),
                                "btnLanctoCodigo");
    btnConfirmar = novoBotao(this, teclas ? QStringLiteral("Confirmar (F5)") : QStringLiteral("Confirmar"), "btnConfirmar");
    for (QPushButton *b : {btnCancelar, btnObservacao, btnExcluir, btnLanctoCodigo, btnConfirmar}) {
        b->setMinimumHeight(50);
        rodape->addWidget(b);
    }
    DialogoMendro::estiloBotaoPrincipal(btnConfirmar);
    raiz->addLayout(rodape);
    pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    raiz->addWidget(pnlRodape);

    connect(dbcgGrupoPrincipal, &QListView::clicked, this, [this](const QModelIndex &i) { carregarProdutosPrincipais(i.row()); });
    connect(dbcgProdutoPrincipal, &QListView::clicked, this, [this](const QModelIndex &i) { tocarProdutoPrincipal(i.row()); });
    // Two routes lead from a typed code to a product. A number of at most six digits that has
    // level products goes straight to ChamaItemComposicao, which picks a level. Anything else goes
    // first to DefinirProdutoPrincipal as typed, and the product it resolved, read back with
    // Produto(), is then taken. A 13 digit bar code does not fit an int, so `numero` is false and
    // it follows the second route.
    connect(btnEnter, &QPushButton::clicked, this, [this] {
        const QString codigo = edCodigo->text().trimmed();
        if (codigo.isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o código do Produto."));
            return;
        }
        // A product with level products starts on its levels; a bar code is read as it is.
        // A code typed needs its tax code only while the current operation adds with its value:
        // then a missing one is told and the product is not taken.
        bool numero = false;
        const int produto = codigo.toInt(&numero);
        const OperacaoComposicao *op = m_comp.OperacaoAtual();
        const bool aliquota = m_comp.ExigeAliquota() && op && op->COP_TIPO == QLatin1String("A")
                              && op->COP_CONSIDERARVALOR.toUpper() == QLatin1String("S");
        const bool tomado = numero && codigo.size() <= 6 && !niveis(produto).empty()
                                ? ChamaItemComposicao(produto)
                                : m_comp.DefinirProdutoPrincipal(codigo, 0, aliquota, QStringLiteral("Código do produto inválido."))
                                      && ChamaItemComposicao(m_comp.Produto(), aliquota);
        // A refused code stays in the field but selected, so the next digit typed on a keyboard
        // replaces it.
        if (!tomado)
            edCodigo->selectAll();
    });
    connect(edCodigo, &QLineEdit::returnPressed, btnEnter, &QPushButton::click);
    connect(dbcgNivel1, &QListView::clicked, this, [this](const QModelIndex &i) {
        // A touch on the row already chosen is ignored. Without this test it would ask to throw
        // away the composition for the very same product.
        if (i.row() != m_linha1)
            (void)aplicarNivel(1, i.row(), true);
    });
    connect(dbcgNivel2, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (i.row() != m_linha2)
            (void)aplicarNivel(2, i.row(), true);
    });
    connect(dbcgGrupo, &QListView::clicked, this, [this](const QModelIndex &i) { carregarComponentes(i.row()); });
    connect(dbcgComponente, &QListView::clicked, this, [this](const QModelIndex &i) { tocarComponente(i.row()); });
    // Touching a line of the composition removes it; there is no separate selecting step. The view
    // has already made the touched row current when this signal arrives, and that is the row
    // excluirSelecionado reads.
    connect(dbgComposicao, &QListView::clicked, this, [this](const QModelIndex &) { excluirSelecionado(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { excluirSelecionado(); });
    connect(btnLanctoCodigo, &QPushButton::clicked, this, [this] { alternarCodigo(); });
    connect(btnCancelarCodigo, &QPushButton::clicked, this, [this] { abrirCodigo(false); });
    connect(btnCompCancelar, &QPushButton::clicked, this, [this] { abrirCodigo(false); });
    connect(btnCompEnter, &QPushButton::clicked, this, [this] { lancarCodigo(); });
    connect(edCompCodigo, &QLineEdit::returnPressed, btnCompEnter, &QPushButton::click);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    connect(btnMais, &QPushButton::clicked, this, [this] {
        m_comp.Qtde = m_comp.Qtde + Currency(1);
        CalcularVlrProdutoComposto();
    });
    // The quantity stops at 1. The figures are worked out again even when nothing changed, which
    // is harmless.
    connect(btnMenos, &QPushButton::clicked, this, [this] {
        if (m_comp.Qtde > Currency(1))
            m_comp.Qtde = m_comp.Qtde - Currency(1);
        CalcularVlrProdutoComposto();
    });
    connect(btnObservacao, &QPushButton::clicked, this, [this] {
        // The touch observation editor, for the main product and its description.
        QString obs = m_comp.Observacao;
        // The editor works on a copy of the text. A refusal, or an empty answer turned into false
        // by value_or, leaves the old observation in place; an accepted text is cut to its first
        // 40 characters.
        if (chamarOuAvisar(DialogosTouchVenda::instancia().ObservacaoDigitada, {true, QStringLiteral("A observação")},
                           m_comp.Produto(), m_comp.DescricaoProduto(), obs)
                .value_or(false))
            m_comp.Observacao = obs.left(40);
    });
}

// Keys that match are consumed here and do not reach QDialog. The handlers go through click(),
// which does nothing on a disabled button, so a shortcut cannot do what its button would refuse.
void TfrmTouchComporProduto::keyPressEvent(QKeyEvent *e)
{
    // The function keys only when the caller asked for them, and never with a modifier held.
    if (m_p.ExibirTeclasAtalho && e->modifiers() == Qt::NoModifier) {
        if (e->key() == Qt::Key_F5) {
            btnConfirmar->click();
            return;
        }
        if (e->key() == Qt::Key_F9) {
            btnLanctoCodigo->click();
            return;
        }
        // F4 deletes, F6 cancels, "*" of the numeric keypad opens the observation, each when enabled.
        QPushButton *b = e->key() == Qt::Key_F4 ? btnExcluir : e->key() == Qt::Key_F6 ? btnCancelar : nullptr;
        if (!b && e->key() == Qt::Key_Asterisk && (e->modifiers() & Qt::KeypadModifier))
            b = btnObservacao;
        if (b) {
            if (b->isEnabled())
                b->click();
            return;
        }
    }
    // The asterisk of the numeric keypad arrives with KeypadModifier set, so it needs a test of
    // its own apart from the keys that must come without a modifier. Comparing for equality rules
    // out the same key held with Ctrl, Alt or Shift.
    if (m_p.ExibirTeclasAtalho && e->key() == Qt::Key_Asterisk && e->modifiers() == Qt::KeypadModifier) {
        if (btnObservacao->isEnabled())
            btnObservacao->click();
        return;
    }
    // Escape is always consumed, because QDialog would answer it by closing the window. It cancels
    // when the function keys are in use and no modifier is held; otherwise it has no effect.
    if (e->key() == Qt::Key_Escape) {
        if (m_p.ExibirTeclasAtalho && e->modifiers() == Qt::NoModifier)
            cancelar();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmTouchComporProduto::carregarGruposPrincipais()
{
    // The sale screen's categories in composition mode.
    m_gruposPrincipais.clear();
    // m_gruposPrincipais, m_tGrupoPrincipal and the model's texts are filled side by side, one
    // entry each per record, because a touched row number is used as an index into all of them.
    m_tGrupoPrincipal.clear();
    QStringList textos;
    ClientDataSet grupos;
    if (MDVenda->AbrirGrupos(grupos, m_p.TipoVenda, true, false, false, 1)) {
        // A column that the data set does not carry reads as empty text here, so a missing colour
        // or picture column does not stop the loading.
        const auto campo = [&grupos](const char *nome) {
            const QString n = QString::fromLatin1(nome);
            return grupos.hasField(n) ? grupos.FieldByName(n).asString() : QString();
        };
        for (grupos.First(); !grupos.Eof(); grupos.Next()) {
            m_gruposPrincipais.emplace_back(int(grupos.FieldByName(QStringLiteral("GRP_CODIGO")).asInteger()),
                                            grupos.FieldByName(QStringLiteral("GRP_DESCRICAO")).asString().trimmed());
            textos << m_gruposPrincipais.back().second;
            Untfuncoes::TileVenda t = tileCores(campo("GRP_CORFUNDO"), campo("GRP_CORFUNDO2"), campo("GRP_CORFONTEDESCRICAO"));
            if (m_imgGrupo)
                t.imagem = imagemBotao(campo("GRP_IMAGEM"), QStringLiteral("NoImageG.jpg"));
            t.codigo = m_gruposPrincipais.back().first;
            t.titulo = m_gruposPrincipais.back().second;
            m_tGrupoPrincipal.push_back(t);
        }
    }
    m_mGrupoPrincipal->setStringList(textos);
    // Making a row current does not emit clicked, so the first category's products are loaded by
    // an explicit call.
    if (!m_gruposPrincipais.empty())
        dbcgGrupoPrincipal->setCurrentIndex(m_mGrupoPrincipal->index(0, 0));
    if (!m_gruposPrincipais.empty())
        carregarProdutosPrincipais(0);
}

// Shows the products of one category row. A row out of range, or a query that fails, leaves the
// grid empty instead of keeping the products of the category before.
void TfrmTouchComporProduto::carregarProdutosPrincipais(int linha)
{
    // Any active product of the category that is not a level product.
    m_produtosPrincipais.clear();
    m_tProdutoPrincipal.clear();
    QStringList textos;
    if (linha >= 0 && linha < int(m_gruposPrincipais.size())) {
        // With this setting at "S" the category codes are looked up in the touch groups, and the
        // products follow the priority given there and then their description. Otherwise the
        // product's own group is used, ordered by description alone.
        const bool touch = MDVenda->Configuracao(QStringLiteral("CFG_GRUPOTOUCH")) == QLatin1String("S");
        const QString sql = touch ? QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_IMAGEMVENDA FROM CADPRODUTOGRUPOTOUCH PG JOIN CADPRODUTO P "
                                                   "ON P.LOJ_CODIGO = PG.LOJ_CODIGO AND P.PRO_CODIGO = PG.PRO_CODIGO WHERE "
                                                   "PG.LOJ_CODIGO = :LOJ AND PG.GRT_CODIGO = :GRP AND P.PRO_ATIVO = 'S' AND "
                                                   "P.PRO_CODIGOPRINCIPAL IS NULL ORDER BY PG.PRO_PRIORIDADE, P.PRO_DESCRICAO")
                                  : QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_IMAGEMVENDA FROM CADPRODUTO P WHERE P.LOJ_CODIGO = :LOJ "
                                                   "AND P.GRP_CODIGO = :GRP AND P.PRO_ATIVO = 'S' AND P.PRO_CODIGOPRINCIPAL IS NULL "
                                                   "ORDER BY P.PRO_DESCRICAO");
        DataSetPtr ds;
        if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"GRP", m_gruposPrincipais[size_t(linha)].first}})
            == TMDDatabase::rsOk)
            for (ds->First(); !ds->Eof(); ds->Next()) {
                m_produtosPrincipais.push_back(int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()));
                textos << ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
                // The products wear their category's colours.
                Untfuncoes::TileVenda t = m_tGrupoPrincipal[size_t(linha)];
                t.codigo = m_produtosPrincipais.back();
                t.titulo = textos.back();
                if (m_imgProduto) {
                    t.imagem = imagemBotao(ds->FieldByName(QStringLiteral("PRO_IMAGEMVENDA")).asString(), QStringLiteral("NoImageP.jpg"));
                    // The text over a picture is always white, since the category's font colour
                    // was chosen for its gradient.
                    t.fonte = t.fonteCodigo = QColor(Qt::white);
                }
                m_tProdutoPrincipal.push_back(t);
            }
    }
    m_mProdutoPrincipal->setStringList(textos);
    dbcgProdutoPrincipal->scrollToTop();
}

void TfrmTouchComporProduto::tocarProdutoPrincipal(int linha)
{
    if (linha < 0 || linha >= int(m_produtosPrincipais.size()))
        return;
    (void)ChamaItemComposicao(m_produtosPrincipais[size_t(linha)]);
}

// Filters by m_grupoComposto, so that group must already belong to the product being asked about.
// An empty result means that the product has no level products below it.
std::vector<NivelProduto> TfrmTouchComporProduto::niveis(int produto) const
{
    return Composicao::Niveis(produto, MDVenda->ObterTipoVendaSite(m_p.TipoVenda, m_p.TipoVendaManual), m_grupoComposto.GRP_CODIGO);
}

// The tiles come back in the order of `lista`, which keeps them aligned with the texts that the
// callers build from the same list.
std::vector<Untfuncoes::TileVenda> TfrmTouchComporProduto::tilesNivel(const std::vector<NivelProduto> &lista) const
{
    // The composed product's level colours (the default gradient when they are empty), or the
    // products' pictures.
    std::vector<Untfuncoes::TileVenda> tiles;
    for (const NivelProduto &n : lista) {
        Untfuncoes::TileVenda t =
            tileCores(m_grupoComposto.GRP_CORFUNDO, m_grupoComposto.GRP_CORFUNDO2, m_grupoComposto.GRP_CORFONTEDESCRICAO);
        if (m_imgProduto) {
            t.imagem = imagemBotao(n.PRO_IMAGEMVENDA, QStringLiteral("NoImageP.jpg"));
            t.fonte = t.fonteCodigo = QColor(Qt::white);
        }
        t.codigo = n.PRO_CODIGO;
        t.titulo = n.PRO_DESCRICAO.trimmed();
        t.valor = precoTile(n.VALOR_EXIBICAO);
        tiles.push_back(t);
    }
    return tiles;
}

// Takes a product as the one to be composed and returns false when it is refused. If it has level
// products, the first of them is chosen through aplicarNivel, where the tax code is always
// demanded and AliquotaObrigatoria plays no part. Otherwise the product itself is set, and a
// missing AliquotaObrigatoria falls back to ExigeAliquota().
bool TfrmTouchComporProduto::ChamaItemComposicao(int produto, std::optional<bool> AliquotaObrigatoria)
{
    // The category of the product taken: it filters and colours its level products.
    m_grupoComposto = Composicao::GrupoProdutoComposto(produto, m_p.TipoVenda);
    // Needs the group read just above. The two row numbers are then set to -1, meaning no level
    // chosen, so that nothing of the product taken before is used as an index into the new lists.
    m_niveis1 = niveis(produto);
    m_niveis2.clear();
    m_linha1 = m_linha2 = -1;
    m_nivelInutilizavel = false;
    QStringList textos;
    for (const NivelProduto &n : m_niveis1)
        textos << n.PRO_DESCRICAO + QLatin1Char('\n') + precoTile(n.VALOR_EXIBICAO);
    m_tNivel1 = tilesNivel(m_niveis1);
    m_tNivel2.clear();
    m_mNivel1->setStringList(textos);
    m_mNivel2->setStringList({});
    dbcgNivel1->setVisible(!m_niveis1.empty());
    dbcgNivel2->setVisible(false);
    m_comp.ProdutoDado = m_p.iPRO_COMPAUTOMATICAMENTE > 0;
    if (!m_niveis1.empty())
        return aplicarNivel(1, 0, false);
    if (!m_comp.DefinirProdutoPrincipal(QString::number(produto), 0, AliquotaObrigatoria.value_or(m_comp.ExigeAliquota())))
        return false;
    return definirEscolhido(produto);
}

// Makes one level product the main product. `perguntar` is true for a touch by the user and false
// when ChamaItemComposicao makes the first choice. A new first-level row also reloads the second
// strip, and a second-level row leaves the first as it is.
bool TfrmTouchComporProduto::aplicarNivel(int nivel, int linha, bool perguntar)
{
    std::vector<NivelProduto> &lista = nivel == 1 ? m_niveis1 : m_niveis2;
    if (linha < 0 || linha >= int(lista.size()))
        return false;
    // The view has already moved its current tile to the touched row by now. Both refusals
    // therefore put it back on the row held in m_linha1 or m_linha2, which have not changed yet;
    // otherwise the strip would show a product that is not the one being composed.
    if (perguntar && !m_comp.Itens().empty()) {
        if (m_p.pb_TrocProdVO) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A operação que está sendo realizada é troca de composição, portanto, "
                                                          "não será possível alterar o Produto."));
            (nivel == 1 ? dbcgNivel1 : dbcgNivel2)->setCurrentIndex(
                (nivel == 1 ? m_mNivel1 : m_mNivel2)->index(nivel == 1 ? m_linha1 : m_linha2, 0));
            return false;
        }
        if (!Untfuncoes::Confirmar(QStringLiteral("Deseja realmente alterar o produto? A composição será excluida."), false, 2)) {
            (nivel == 1 ? dbcgNivel1 : dbcgNivel2)->setCurrentIndex(
                (nivel == 1 ? m_mNivel1 : m_mNivel2)->index(nivel == 1 ? m_linha1 : m_linha2, 0));
            return false;
        }
        m_comp.LimparComposicao();
    }
    // The code finally used is the deepest one. If the first-level product 500 has 501 and 502
    // below it, touching 500 selects 501; with nothing below it, 500 itself is used and m_linha2
    // becomes -1.
    int escolhido = lista[size_t(linha)].PRO_CODIGO;
    if (nivel == 1) {
        m_linha1 = linha;
        dbcgNivel1->setCurrentIndex(m_mNivel1->index(linha, 0));
        m_niveis2 = niveis(escolhido);
        QStringList textos;
        for (const NivelProduto &n : m_niveis2)
            textos << n.PRO_DESCRICAO + QLatin1Char('\n') + precoTile(n.VALOR_EXIBICAO);
        m_tNivel2 = tilesNivel(m_niveis2);
        m_mNivel2->setStringList(textos);
        // Without products below the first-level one the second strip stays grey.
        dbcgNivel2->setVisible(true);
        dbcgNivel2->setEnabled(!m_niveis2.empty());
        dbcgNivel2->setStyleSheet(m_niveis2.empty() ? QStringLiteral("background: rgb(83, 83, 83);") : QString());
        m_linha2 = m_niveis2.empty() ? -1 : 0;
        if (!m_niveis2.empty()) {
            dbcgNivel2->setCurrentIndex(m_mNivel2->index(0, 0));
            escolhido = m_niveis2[0].PRO_CODIGO;
        }
    } else {
        m_linha2 = linha;
        dbcgNivel2->setCurrentIndex(m_mNivel2->index(linha, 0));
    }
    // A level product without a readable tax code cannot take components.
    m_nivelInutilizavel = !m_comp.DefinirProdutoPrincipal(QString::number(escolhido), 0, true);
    // The strips keep showing the refused product, and tocarComponente takes no component while
    // the flag stays set.
    if (m_nivelInutilizavel)
        return false;
    return definirEscolhido(escolhido);
}

// Finishes the choice once m_comp has accepted a product. The operations are loaded before their
// buttons are made, the buttons exist before aplicarOperacao marks one of them, and the figures
// come last.
bool TfrmTouchComporProduto::definirEscolhido(int produto)
{
    if (m_comp.Produto() != produto)
        m_p.iCodProduto = m_comp.Produto();
    // The codes whose operations are asked for, starting with the main product; the first-level
    // product and the composed product are added when they differ from it. With 502 as main
    // product, 500 as its first level and 400 as the composed product the list is 502, 500, 400; a
    // product without levels normally gives just its own code.
    std::vector<int> cadeia{m_comp.Produto()};
    if (m_linha1 >= 0 && m_niveis1[size_t(m_linha1)].PRO_CODIGO != m_comp.Produto())
        cadeia.push_back(m_niveis1[size_t(m_linha1)].PRO_CODIGO);
    if (m_comp.ProdutoComposto() != m_comp.Produto())
        cadeia.push_back(m_comp.ProdutoComposto());
    m_comp.CarregarOperacao(cadeia);
    montarOperacoes();
    TelaProdutoPrincipal(false);
    aplicarOperacao(0);
    CalcularVlrProdutoComposto();
    return true;
}

// The step is switched before abrirCodigo is called, because abrirCodigo reads the current step to
// decide which entry and which grids it acts on. A caller that wants the entry open must ask for
// it after this call.
void TfrmTouchComporProduto::TelaProdutoPrincipal(bool principal)
{
    m_etapas->setCurrentIndex(principal ? 0 : 1);
    lblTitulo->setText(principal ? QStringLiteral("Composição de Produto - Produto Principal")
                                 : QStringLiteral("Composição de Produto"));
    // Each step has its own code entry; a step shown starts with it closed.
    abrirCodigo(false);
    atualizarLista();
}

void TfrmTouchComporProduto::montarOperacoes()
{
    // The old buttons are deleted at once, which also takes them out of the layout. This method is
    // reached when a product is chosen, not from an operation button; calling it from such a
    // button's click would destroy the button while its signal is still being delivered.
    for (QPushButton *b : m_botoesOperacao)
        delete b;
    m_botoesOperacao.clear();
    const auto &ops = m_comp.Operacoes();
    for (int i = 0; i < int(ops.size()); ++i) {
        auto *b = novoBotao(pnlOperacoes, ops[size_t(i)].TextoLista(), "btnOperacao");
        b->setObjectName(QStringLiteral("btnOperacao%1").arg(i));
        b->setCheckable(true);
        connect(b, &QPushButton::clicked, this, [this, i] { aplicarOperacao(i); });
        // Operation 5 goes to row 1, column 1.
        m_layoutOperacoes->addWidget(b, i / 4, i % 4); // four operations a row
        m_botoesOperacao.push_back(b);
    }
}

// Makes an operation current and refills what depends on it: first the categories, then the
// components of the first category.
void TfrmTouchComporProduto::aplicarOperacao(int indice)
{
    m_comp.SelecionarOperacao(indice);
    // The marks follow IndiceOperacao() and not `indice`, so the buttons show what m_comp really
    // holds. The loop also undoes the toggling of a checkable button: touching the one already
    // marked would otherwise leave none marked.
    for (int i = 0; i < int(m_botoesOperacao.size()); ++i)
        m_botoesOperacao[size_t(i)]->setChecked(i == m_comp.IndiceOperacao());
    m_categorias = m_comp.Categorias();
    QStringList textos;
    m_tGrupo.clear();
    for (const CategoriaComposicao &c : m_categorias) {
        textos << c.GRP_DESCRICAO;
        Untfuncoes::TileVenda t = tileCores(c.GRP_CORFUNDO, c.GRP_CORFUNDO2, c.GRP_CORFONTEDESCRICAO);
        if (m_imgGrupo)
            t.imagem = imagemBotao(c.GRP_IMAGEM, QStringLiteral("NoImageG.jpg"));
        t.codigo = c.GRP_CODIGO;
        t.titulo = c.GRP_DESCRICAO.trimmed();
        m_tGrupo.push_back(t);
    }
    m_mGrupo->setStringList(textos);
    if (!m_categorias.empty())
        dbcgGrupo->setCurrentIndex(m_mGrupo->index(0, 0));
    // Without categories the row is -1, which empties the component grid instead of leaving the
    // previous operation's components there to be touched.
    carregarComponentes(m_categorias.empty() ? -1 : 0);
}

void TfrmTouchComporProduto::carregarComponentes(int linha)
{
    m_componentes = linha >= 0 && linha < int(m_categorias.size()) ? m_comp.Componentes(m_categorias[size_t(linha)].GRP_CODIGO)
                                                                   : std::vector<ComponenteDisponivel>{};
    const OperacaoComposicao *op = m_comp.OperacaoAtual();
    // Prices are shown for any setting other than "N", but not when there is no current operation.
    const bool mostrarValor = op && op->COP_CONSIDERARVALOR != QLatin1String("N");
    QStringList textos;
    m_tComponente.clear();
    // The components wear their category's colours.
    const Untfuncoes::TileVenda cores = linha >= 0 && linha < int(m_tGrupo.size()) ? m_tGrupo[size_t(linha)]
                                                                                : tileCores({}, {}, {});
    for (const ComponenteDisponivel &c : m_componentes) {
        // The model text joins the code, the description and the level after a slash, as in "12
        // Queijo/Grande". The tile holds the same parts separately, since the painter is given
        // code, title and value as fields of their own.
        QString t = QString::number(c.PRO_CODIGO) + QLatin1Char(' ') + c.PRO_DESCRICAO;
        if (!c.PNI_DESCRICAO.isEmpty())
            t += QLatin1Char('/') + c.PNI_DESCRICAO;
        Untfuncoes::TileVenda tile = cores;
        // The tile started as a copy of the category's, which may carry the category's picture; it
        // is removed so that a component does not appear under it.
        tile.imagem = QPixmap();
        if (m_imgProduto) {
            tile.imagem = imagemBotao(c.PRO_IMAGEMVENDA, QStringLiteral("NoImageP.jpg"));
            tile.fonte = tile.fonteCodigo = QColor(Qt::white);
        }
        tile.codigo = c.PRO_CODIGO;
        tile.titulo = c.PNI_DESCRICAO.isEmpty() ? c.PRO_DESCRICAO.trimmed()
                                                : c.PRO_DESCRICAO.trimmed() + QLatin1Char('/') + c.PNI_DESCRICAO.trimmed();
        if (mostrarValor)
            tile.valor = precoTile(c.ValorItem());
        m_tComponente.push_back(tile);
        if (mostrarValor)
            t += QLatin1Char('\n') + MDIdentity->sMOE_SIMBOLO + QLatin1Char(' ') + c.ValorItem().format(QStringLiteral("###,##0.00")).trimmed();
        textos << t;
    }
    m_mComponente->setStringList(textos);
    dbcgComponente->scrollToTop();
}

void TfrmTouchComporProduto::tocarComponente(int linha)
{
    if (linha < 0 || linha >= int(m_componentes.size()) || m_nivelInutilizavel)
        return;
    // The grid and the input are blocked while the component is added, so a second quick touch
    // does not add it twice. Both are released whatever the outcome, and in the reverse order.
    dbcgComponente->setEnabled(false);
    MDInput->BloquearTecladoMouse();
    // The level product chosen is read again first (its data and tax code may have changed since
    // it was chosen); one that fails is unusable and takes no component.
    const bool ok = reaplicarNivel() && m_comp.AdicionarComponente(m_componentes[size_t(linha)]);
    MDInput->DesbloquearTecladoMouse();
    dbcgComponente->setEnabled(true);
    if (ok)
        CalcularVlrProdutoComposto();
}

// Sets the chosen level product again and says whether it can still take components. The second
// level wins over the first, and a product without levels gives 0, which counts as usable with
// nothing to read again.
bool TfrmTouchComporProduto::reaplicarNivel()
{
    const int escolhido = m_linha2 >= 0 && m_linha2 < int(m_niveis2.size())   ? m_niveis2[size_t(m_linha2)].PRO_CODIGO
                          : m_linha1 >= 0 && m_linha1 < int(m_niveis1.size()) ? m_niveis1[size_t(m_linha1)].PRO_CODIGO
                                                                              : 0;
    if (escolhido <= 0)
        return true;
    // At the price level it was taken at, so that no level is asked again.
    m_nivelInutilizavel = !m_comp.DefinirProdutoPrincipal(QString::number(escolhido), m_comp.PrecoNivel(), true);
    // A failure stays in force for later touches, because tocarComponente tests the flag before it
    // gets here. It is decided again when a level or another product is chosen.
    return !m_nivelInutilizavel;
}

void TfrmTouchComporProduto::excluirSelecionado()
{
    // Without a current line the last one is taken: with three items that is row 2, and with none
    // it is -1, which ends the method. atualizarLista empties the model at every change, so the
    // delete button normally finds no current line and removes the newest item.
    const int linha = dbgComposicao->currentIndex().isValid() ? dbgComposicao->currentIndex().row() : int(m_comp.Itens().size()) - 1;
    if (linha < 0 || linha >= int(m_comp.Itens().size()))
        return;
    // The model has one row per item in the order of Itens(), so the row leads to the item; the
    // removal itself goes by the item's COM_NULA. The second argument carries the setting that
    // governs the confirmation of a removal.
    if (m_comp.ExcluirComponente(m_comp.Itens()[size_t(linha)].COM_NULA,
                                 MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_EXIBCONFIREXCLUCOMPOSICAO"))))
        CalcularVlrProdutoComposto();
}

// Toggles the entry of the step being shown, judged by whether its panel is visible now, so the
// button and F9 both open and close it.
void TfrmTouchComporProduto::alternarCodigo()
{
    const bool principal = m_etapas->currentIndex() == 0;
    abrirCodigo(!(principal ? pnlCodigoPrincipal : pnlCodigo)->isVisible());
}

void TfrmTouchComporProduto::abrirCodigo(bool abrir)
{
    // The code entry lies over the current step: its grids and their page buttons wait meanwhile;
    // the other step's entry is closed.
    const bool principal = m_etapas->currentIndex() == 0;
    pnlCodigoPrincipal->setVisible(abrir && principal);
    pnlCodigo->setVisible(abrir && !principal);
    // The panel made by comPaginas is disabled, which stops the grid and its page buttons
    // together. Both steps are handled at every call, so grids disabled in one step are enabled
    // again when the other is shown.
    for (QListView *grade : {dbcgGrupoPrincipal, dbcgProdutoPrincipal})
        grade->parentWidget()->setEnabled(!(abrir && principal));
    for (QListView *grade : {dbcgGrupo, dbcgComponente})
        grade->parentWidget()->setEnabled(!(abrir && !principal));
    if (abrir)
        (principal ? edCodigo : edCompCodigo)->setFocus();
}

// The field is emptied once the code was accepted; a refused one stays there to be corrected.
// Focus returns to the field in both cases, so codes can be entered one after another.
void TfrmTouchComporProduto::lancarCodigo()
{
    if (m_comp.AdicionarComponenteCodigo(edCompCodigo->text())) {
        edCompCodigo->clear();
        CalcularVlrProdutoComposto();
    }
    edCompCodigo->setFocus();
}

void TfrmTouchComporProduto::confirmar()
{
    // A failure concerning the product brings the main-product step back so that one can be
    // chosen. Any other failure leaves the window as it is, with the quantity not written back and
    // m_confirmado untouched.
    const Composicao::Falha f = m_comp.ValidarConfirmacao(false);
    if (f == Composicao::Falha::Produto)
        TelaProdutoPrincipal(true);
    if (f != Composicao::Falha::Nenhuma)
        return;
    m_p.QtdeProduto = m_comp.Qtde;
    m_confirmado = true;
    accept();
}

void TfrmTouchComporProduto::cancelar()
{
    m_confirmado = false;
    reject();
}

// Must be called after any change to the product, the items or the quantity, since the labels do
// not follow m_comp by themselves. The subtotal is the unit value times the quantity at two
// decimals: 12.50 with a quantity of 3 shows 37.50. The list is refreshed as well.
void TfrmTouchComporProduto::CalcularVlrProdutoComposto()
{
    const ValorComposto v = m_comp.Valor();
    lblQtde->setText(QString::number(m_comp.Qtde.truncated()));
    lblVlrUnitario->setText(valorTela(v.Unitario));
    lblSubtotal->setText(valorTela(Untfuncoes::ArredondarProduto({v.Unitario, m_comp.Qtde}, 2)));
    atualizarLista();
}

void TfrmTouchComporProduto::atualizarLista()
{
    lblProduto->setText(m_comp.DescricaoProduto());
    // The model is rebuilt from nothing, which also drops the current row. One row is added per
    // item, in the order of Itens(), and excluirSelecionado depends on that.
    m_mComposicao->clear();
    // Additions in red, removals in blue.
    for (const ItemComposicao &i : m_comp.Itens()) {
        auto *linha = new QStandardItem(i.TipoDescricao + QLatin1Char(' ') + i.ProdutoNivel() + QLatin1Char(' ') + i.PRO_UNIDADE.trimmed());
        linha->setForeground(i.Tipo == QLatin1String("A") ? QColor(Qt::red) : QColor(Qt::blue));
        m_mComposicao->appendRow(linha);
    }
    // With an empty composition there is nothing to remove or to annotate. The shortcuts respect
    // this too, since keyPressEvent checks that these buttons are enabled.
    const bool temLinhas = !m_comp.Itens().empty();
    btnExcluir->setEnabled(temLinhas);
    btnObservacao->setEnabled(temLinhas);
}
