#include "core/Titulos.h"
#include "sale/counter/ui/TfrmTouchVdBalcao.h"

#include "sale/composition/ui/GradeTiles.h"
#include "sale/counter/ui/ComposicaoBalcao.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "sale/counter/ui/TfrmImportarPreVenda.h"
#include "sale/counter/ui/TfrmVdBalcao.h"
#include "sale/counter/ui/VendaOrientadaBalcao.h"
#include "sale/composition/CombosVenda.h"

#include "cash/TMDCaixa.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/counter/ProdutosTouch.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmBalInformacao.h"
#include "sale/counter/ui/TfrmCancCupBalcao.h"
#include "sale/counter/ui/TfrmConsLancto.h"
#include "sale/counter/ui/TfrmConsProduto.h"
#include "sale/composition/ui/TfrmTouchCombProduto.h"
#include "sale/counter/ui/TfrmObsItem.h"
#include "sale/counter/ui/TfrmQuantidade.h"
#include "sale/finalize/ui/TfrmTouchDotz.h"
#include "sale/finalize/ui/TfrmIdentificarCliente.h"
#include "sale/finalize/ui/TfrmTouchIdentificarCliente.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "shell/kit/Barras.h"
#include "shell/kit/DialogoMendro.h"
#include "shell/kit/MenuPrincipal.h"
#include "shell/kit/TInterface.h"
#include "shell/kit/TileVenda.h"

#include <QAbstractListModel>
#include <algorithm>
#include <map>
#include <tuple>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QImageReader>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kModoTouch = QStringLiteral("TS");
constexpr int kGap = 6;

// Tile colours and painting are the kit's, shared with the other touch sale screens.
QColor corCadastro(const QString &texto) { return Untfuncoes::CorCadastro(texto); }
QColor corPadraoDe() { return Untfuncoes::CorPadraoDe(); }
QColor corPadraoAte() { return Untfuncoes::CorPadraoAte(); }

// A tile's picture in the store's picture folder; the folder's stand-in picture when the name is
// blank or its file is missing or unreadable.
QString imagemTile(const QString &nome, const QString &substituta)
{
    const QString pasta = MDIdentity->sPathImagem;
    const QString arquivo = pasta + nome.trimmed();
    if (!nome.trimmed().isEmpty() && QFileInfo(arquivo).isFile() && QImageReader(arquivo).canRead())
        return arquivo;
    return pasta + substituta;
}

struct Blocker
{
    Blocker() { MDInput->BloquearTecladoMouse(); }
    ~Blocker() { liberar(); }
    void liberar()
    {
        if (ativo)
            MDInput->DesbloquearTecladoMouse();
        ativo = false;
    }
    bool ativo = true;
};

} // namespace

namespace TouchVdBalcao {

struct Tile : Untfuncoes::TileVenda
{
    bool coresProprias = false;    // the category has its own valid gradient
    bool funcaoEspecifica = false; // a category that launches nothing by itself
};

class ModeloTiles : public GradeTiles::ModeloTilesDe<Tile>
{
public:
    using ModeloTilesDe::ModeloTilesDe;
    void marcarInfo(bool info)
    {
        for (Tile &t : m_tiles)
            t.info = info;
        if (!m_tiles.empty())
            emit dataChanged(index(0), index(int(m_tiles.size()) - 1));
    }
};

// A tile: its category's gradient or its picture, the code at the top, the caption and, on
// products, the price. Its size is the grid's cell, which the layout sets.
class DelegadoTile : public QStyledItemDelegate
{
public:
    DelegadoTile(const ModeloTiles *m, QObject *parent) : QStyledItemDelegate(parent), m_modelo(m) {}
    QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &) const override
    {
        if (const auto *v = qobject_cast<const QListView *>(opt.widget))
            return v->gridSize();
        return {93, 62};
    }
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        Untfuncoes::PintarTileVenda(p, opt, m_modelo->tile(i.row()));
    }

private:
    const ModeloTiles *m_modelo;
};

// The receipt list: the rows the counter data module keeps in cdsCupom, read again at each change.
class ModeloCupom : public QAbstractListModel
{
public:
    struct Linha
    {
        int numero = 0;
        QString linha1, linha2;
        bool excluir = false;
        bool obs = false;
        bool sugestao = false;    // a main item with steps left open, asked again from its icon
        bool contraparte = false; // swapped for its combo or its loose product from its icon
    };
    // The icons of a row, at its bottom left: the suggestion first, then the swap.
    enum class Icone
    {
        Nenhum,
        Sugestao,
        Contraparte,
    };
    static QRect retanguloIcone(const QRect &linha, int posicao)
    {
        return {linha.left() + 6 + posicao * 32, linha.bottom() - 20, 28, 18};
    }
    Icone iconeEm(int row, const QRect &linha, const QPoint &ponto) const
    {
        if (modoExclusao || row < 0 || row >= int(m_linhas.size()))
            return Icone::Nenhum;
        const Linha &l = m_linhas[size_t(row)];
        int posicao = 0;
        for (const auto &[tem, icone] : {std::pair{l.sugestao, Icone::Sugestao}, std::pair{l.contraparte, Icone::Contraparte}}) {
            if (!tem)
                continue;
            if (retanguloIcone(linha, posicao).adjusted(-3, -3, 3, 3).contains(ponto))
                return icone;
            ++posicao;
        }
        return Icone::Nenhum;
    }
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_linhas.size()); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || i.row() >= int(m_linhas.size()))
            return {};
        const Linha &l = m_linhas[size_t(i.row())];
        if (role == Qt::DisplayRole)
            return l.linha1 + QLatin1Char('\n') + l.linha2;
        return {};
    }
    void recarregar(ClientDataSet &cds, int venda)
    {
        std::vector<Linha> novas;
        if (cds.Active()) {
            const int atual = cds.RecNo();
            novas.reserve(size_t(cds.RecordCount()));
            if (venda != m_venda) { // the launch numbers start again with a new sale
                m_contrapartes.clear();
                m_venda = venda;
            }
            for (cds.First(); !cds.Eof(); cds.Next()) {
                const int numero = int(cds.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
                const bool principal = cds.FieldByName(QStringLiteral("NUMLANCTOPRINCIPAL")).asInteger() <= 0;
                novas.push_back({numero, cds.FieldByName(QStringLiteral("Linha1")).asString(),
                                 cds.FieldByName(QStringLiteral("Linha2")).asString(),
                                 cds.FieldByName(QStringLiteral("ExcluirItem")).asString() == QLatin1String("S"),
                                 cds.FieldByName(QStringLiteral("Linha2")).asString().contains(QLatin1String("(Obs)")),
                                 principal && VendaOrientadaBalcao::TemSugestoes(numero), false});
            }
            for (Linha &l : novas) {
                auto par = m_contrapartes.find(l.numero);
                if (par == m_contrapartes.end())
                    par = m_contrapartes.emplace(l.numero, VendaOrientadaBalcao::Contraparte(l.numero) > 0).first;
                l.contraparte = par->second;
            }
            if (atual > 0)
                cds.setRecNo(atual);
        }
        // A launch only adds rows at the end: the list is told of those, not laid out again whole.
        const auto igual = [](const Linha &a, const Linha &b) {
            return a.numero == b.numero && a.excluir == b.excluir && a.obs == b.obs && a.linha1 == b.linha1
                   && a.linha2 == b.linha2 && a.sugestao == b.sugestao && a.contraparte == b.contraparte;
        };
        const size_t n = m_linhas.size();
        if (modoExclusao == m_exclusaoMostrada && novas.size() >= n
            && std::equal(m_linhas.begin(), m_linhas.end(), novas.begin(), igual)) {
            if (novas.size() > n) {
                beginInsertRows({}, int(n), int(novas.size()) - 1);
                m_linhas = std::move(novas);
                endInsertRows();
            }
            return;
        }
        beginResetModel();
        m_linhas = std::move(novas);
        m_exclusaoMostrada = modoExclusao;
        endResetModel();
    }
    const Linha &linha(int i) const { return m_linhas[size_t(i)]; }
    bool modoExclusao = false;

private:
    std::vector<Linha> m_linhas;
    bool m_exclusaoMostrada = false;
    int m_venda = -1;
    std::map<int, bool> m_contrapartes; // by launch number, for the sale shown
};

class DelegadoCupom : public QStyledItemDelegate
{
public:
    DelegadoCupom(const ModeloCupom *m, QObject *parent) : QStyledItemDelegate(parent), m_modelo(m) {}
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {300, 44}; }
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        const ModeloCupom::Linha &l = m_modelo->linha(i.row());
        p->save();
        const QRect r = opt.rect;
        QColor fundo = i.row() % 2 ? QColor(0xE8, 0xF0, 0xFA) : Qt::white;
        if (l.excluir)
            fundo = QColor(0xFF, 0xD6, 0xD6);
        p->fillRect(r, fundo);
        p->setPen(QColor(0xC8, 0xD4, 0xE4));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        int esquerda = r.left() + 6;
        if (m_modelo->modoExclusao) {
            const QRect caixa(esquerda, r.top() + (r.height() - 20) / 2, 20, 20);
            p->setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
            p->setBrush(l.excluir ? QColor(0xC6, 0x28, 0x28) : Qt::white);
            p->drawRoundedRect(caixa, 3, 3);
            if (l.excluir) {
                p->setPen(QPen(Qt::white, 2));
                p->drawLine(caixa.topLeft() + QPoint(5, 10), caixa.topLeft() + QPoint(9, 14));
                p->drawLine(caixa.topLeft() + QPoint(9, 14), caixa.topLeft() + QPoint(15, 6));
            }
            esquerda += 28;
        }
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
        p->drawText(texto, Qt::AlignRight | Qt::AlignBottom, l.linha2.trimmed());
        int posicao = 0;
        for (const auto &[tem, simbolo, cor] : {std::tuple{l.sugestao && !m_modelo->modoExclusao, QStringLiteral("+"), QColor(0xE0, 0x8A, 0x00)},
                                                std::tuple{l.contraparte && !m_modelo->modoExclusao, QStringLiteral("⇄"), QColor(0x1F, 0x4E, 0x8C)}}) {
            if (!tem)
                continue;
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
        p->restore();
    }

private:
    const ModeloCupom *m_modelo;
};

// A touch on the receipt list outside the deletion mode: the row's icons.
class ToqueCupom : public QObject
{
public:
    ToqueCupom(QObject *parent, std::function<bool(const QPoint &)> tocar) : QObject(parent), m_tocar(std::move(tocar)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && m_tocar(static_cast<QMouseEvent *>(e)->position().toPoint()))
            return true;
        return QObject::eventFilter(o, e);
    }

private:
    std::function<bool(const QPoint &)> m_tocar;
};

} // namespace TouchVdBalcao

using namespace TouchVdBalcao;

namespace {

QListView *novaGrade(QWidget *pai, const char *nome, QAbstractItemModel *m, QAbstractItemDelegate *d, QSize tile)
{
    auto *v = new QListView(pai);
    v->setObjectName(QLatin1String(nome));
    v->setModel(m);
    v->setItemDelegate(d);
    v->setViewMode(QListView::IconMode);
    v->setFlow(QListView::LeftToRight);
    v->setWrapping(true);
    v->setResizeMode(QListView::Adjust);
    v->setMovement(QListView::Static);
    v->setUniformItemSizes(true);
    v->setGridSize(tile + QSize(kGap, kGap));
    v->setSpacing(0);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setFrameShape(QFrame::NoFrame);
    v->setFocusPolicy(Qt::NoFocus);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setStyleSheet(QStringLiteral("QListView { background: #F4F7FB; }"));
    return v;
}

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

} // namespace

TfrmTouchVdBalcao::TfrmTouchVdBalcao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTouchVdBalcao"));
    setWindowTitle(QStringLiteral("Movimentação de Balcão"));
    setStyleSheet(QStringLiteral("QDialog#frmTouchVdBalcao { background: #EEF2F7; }"));
    setFocusPolicy(Qt::StrongFocus); // the screen itself takes the keys: a bar code starts with a digit
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, tvBalcao, true, false, false);
    layout->addWidget(pnlTitulo);

    m_meio = new QHBoxLayout;
    m_meio->setContentsMargins(8, 8, 8, 8);
    m_meio->setSpacing(8);
    m_meio->addWidget(montarCupom());
    m_meio->addWidget(montarAreas(), 1);
    layout->addLayout(m_meio, 1);
    layout->addWidget(montarBotoes());
    pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);

    TmdBalcao &bal = *mdBalcao;
    bal.aoAtualizarTela = [this](const QString &) { atualizarCupom(); };
    bal.InicializarVenda(kModoTouch, false);
    m_apoio = new ApoioTelaBalcao(this, pnlTitulo, kModoTouch);
    MontaLayout(MDVenda->GetLayoutVenda(), MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_LayoutVendaVoltaGrupo")),
                MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_LayoutVendaImgGrp")),
                MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_LayoutVendaImgProd")));
    carregarGrupos();
    atualizarCupom();
}

TfrmTouchVdBalcao::~TfrmTouchVdBalcao()
{
    if (mdBalcao)
        mdBalcao->aoAtualizarTela = nullptr;
}

QWidget *TfrmTouchVdBalcao::montarCupom()
{
    auto *pnl = pnlLayoutCupom = new QWidget(this);
    pnl->setObjectName(QStringLiteral("pnlLayoutCupom"));
    pnl->setFixedWidth(330);
    pnl->setStyleSheet(QStringLiteral("QWidget#pnlLayoutCupom { background: white; border: 1px solid #C8D4E4; border-radius: 6px; }"));
    auto *v = new QVBoxLayout(pnl);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(4);

    auto *topo = new QGridLayout;
    topo->addWidget(rotulo(pnl, QStringLiteral("Controle"), nullptr, 9, false), 0, 0);
    topo->addWidget(rotulo(pnl, QStringLiteral("Total"), nullptr, 9, false), 0, 1, Qt::AlignRight);
    lbControle = rotulo(pnl, QString(), "lbControle", 18, true);
    lbVlrTotal = rotulo(pnl, QString(), "lbVlrTotal", 18, true);
    lbVlrTotal->setStyleSheet(QStringLiteral("color: #0B5D1E;"));
    topo->addWidget(lbControle, 1, 0);
    topo->addWidget(lbVlrTotal, 1, 1, Qt::AlignRight);
    v->addLayout(topo);
    lblVEN_CPFCNPJ = rotulo(pnl, QString(), "lblVEN_CPFCNPJ", 9, false);
    v->addWidget(lblVEN_CPFCNPJ);

    auto *qtde = new QHBoxLayout;
    auto *menos = new QPushButton(QStringLiteral("- 1"), pnl);
    menos->setObjectName(QStringLiteral("SpeedButton7"));
    auto *mais = new QPushButton(QStringLiteral("+ 1"), pnl);
    mais->setObjectName(QStringLiteral("SpeedButton8"));
    auto *btnQtde = new QPushButton(QStringLiteral("QTDE"), pnl);
    btnQtde->setObjectName(QStringLiteral("btnQtde"));
    lblQtde = rotulo(pnl, QStringLiteral("1"), "lblQtde", 16, true);
    lblQtde->setAlignment(Qt::AlignCenter);
    lblQtde->setMinimumWidth(70);
    for (QPushButton *b : {menos, mais, btnQtde}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumHeight(40);
    }
    qtde->addWidget(menos);
    qtde->addWidget(lblQtde);
    qtde->addWidget(mais);
    qtde->addWidget(btnQtde);
    v->addLayout(qtde);

    auto *cab = new QWidget(pnl);
    cab->setStyleSheet(QStringLiteral("background: #1F4E8C; color: white; border-radius: 3px;"));
    auto *hc = new QHBoxLayout(cab);
    hc->setContentsMargins(6, 3, 6, 3);
    // In the order of the receipt lines: launch number, code, product.
    hc->addWidget(rotulo(cab, QStringLiteral("Lançto"), nullptr, 9, true));
    hc->addWidget(rotulo(cab, QStringLiteral("Código"), nullptr, 9, true));
    hc->addWidget(rotulo(cab, QStringLiteral("Produto"), nullptr, 9, true), 1);
    v->addWidget(cab);

    m_cupom = new ModeloCupom(this);
    dbcgCupom = new QListView(pnl);
    dbcgCupom->setObjectName(QStringLiteral("dbcgCupom"));
    dbcgCupom->setModel(m_cupom);
    dbcgCupom->setItemDelegate(new DelegadoCupom(m_cupom, dbcgCupom));
    dbcgCupom->setUniformItemSizes(true); // every row is as tall as the delegate says
    dbcgCupom->setFocusPolicy(Qt::NoFocus);
    dbcgCupom->setFrameShape(QFrame::NoFrame);
    dbcgCupom->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbcgCupom->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbcgCupom->setSelectionMode(QAbstractItemView::NoSelection);
    v->addWidget(dbcgCupom, 1);

    auto *pag = new QHBoxLayout;
    auto *sobe = botaoPagina(pnl, QStringLiteral("▲"), "btUpCupom");
    auto *desce = botaoPagina(pnl, QStringLiteral("▼"), "btDownCupom");
    for (QPushButton *b : {sobe, desce}) {
        b->setFixedWidth(QWIDGETSIZE_MAX);
        b->setMinimumWidth(0);
        b->setFixedHeight(34);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    pag->addWidget(sobe);
    pag->addWidget(desce);
    v->addLayout(pag);

    connect(menos, &QPushButton::clicked, this, [this] {
        if (rQtde != Currency(1)) {
            rQtde = rQtde - Currency(1);
            mostrarQtde();
        }
    });
    connect(mais, &QPushButton::clicked, this, [this] {
        rQtde = rQtde + Currency(1);
        mostrarQtde();
    });
    connect(btnQtde, &QPushButton::clicked, this, [this] {
        Currency q = rQtde;
        if (TfrmTouchQTDE::ExibirForm(tvBalcao, q, {}, {}, true)) {
            rQtde = q;
            mostrarQtde();
        }
    });
    connect(sobe, &QPushButton::clicked, this, [this] { paginar(dbcgCupom, -1); });
    connect(desce, &QPushButton::clicked, this, [this] { paginar(dbcgCupom, 1); });
    dbcgCupom->viewport()->installEventFilter(new ToqueCupom(dbcgCupom, [this](const QPoint &ponto) {
        const QModelIndex i = dbcgCupom->indexAt(ponto);
        if (!i.isValid())
            return false;
        const int numero = m_cupom->linha(i.row()).numero;
        switch (m_cupom->iconeEm(i.row(), dbcgCupom->visualRect(i), ponto)) {
        case ModeloCupom::Icone::Sugestao:
            VendaOrientadaBalcao::PedirSugestoes(numero);
            atualizarCupom();
            return true;
        case ModeloCupom::Icone::Contraparte:
            trocarContraparte(numero);
            return true;
        case ModeloCupom::Icone::Nenhum:
            break;
        }
        return false;
    }));
    connect(dbcgCupom, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (!m_modoExclusao || !i.isValid())
            return;
        ClientDataSet &c = mdBalcao->cdsCupom;
        if (c.Locate(QStringLiteral("VIT_NUMLANCTO"), {m_cupom->linha(i.row()).numero})) {
            c.Edit();
            c.setValue(QStringLiteral("ExcluirItem"),
                       c.FieldByName(QStringLiteral("ExcluirItem")).asString() == QLatin1String("S") ? QStringLiteral("N")
                                                                                                  : QStringLiteral("S"));
            c.Post();
        }
        atualizarCupom();
    });
    return pnl;
}

QWidget *TfrmTouchVdBalcao::montarAreas()
{
    m_areas = new QStackedWidget(this);

    // Page 0: the categories and the products, placed by the layout (MontaLayout).
    auto *vendas = m_vendas = new QWidget(m_areas);
    vendas->setObjectName(QStringLiteral("pnlVendas"));
    auto *pnlGrupo = pnlLayoutGrupo = new QWidget(vendas);
    pnlGrupo->setObjectName(QStringLiteral("pnlLayoutGrupo"));
    lblGrupos = rotulo(pnlGrupo, QStringLiteral("CATEGORIAS"), "lblGrupos", 11, true);
    lblGrupos->setStyleSheet(QStringLiteral("background: #1F4E8C; color: white; padding-left: 8px; "
                                            "border-top-left-radius: 6px; border-top-right-radius: 6px;"));
    m_grupos = new ModeloTiles(this);
    dbcgGrupo = novaGrade(pnlGrupo, "dbcgGrupo", m_grupos, new DelegadoTile(m_grupos, this), QSize(93, 62));
    auto *upG = btUpGrupo = botaoPagina(pnlGrupo, QStringLiteral("▲"), "btUpGrupo");
    auto *downG = btDownGrupo = botaoPagina(pnlGrupo, QStringLiteral("▼"), "btDownGrupo");

    auto *pnlProduto = pnlLayoutProduto = new QWidget(vendas);
    pnlProduto->setObjectName(QStringLiteral("pnlLayoutProduto"));
    lblProdutos = rotulo(pnlProduto, QStringLiteral("PRODUTOS"), "lblProdutos", 11, true);
    lblProdutos->setFixedHeight(25);
    lblProdutos->setStyleSheet(QStringLiteral("background: #1F4E8C; color: white; padding-left: 8px; "
                                              "border-top-left-radius: 6px; border-top-right-radius: 6px;"));
    m_produtos = new ModeloTiles(this);
    dbcgProduto = novaGrade(pnlProduto, "dbcgProduto", m_produtos, new DelegadoTile(m_produtos, this), QSize(93, 62));
    auto *upP = btUpProduto = botaoPagina(pnlProduto, QStringLiteral("▲"), "btUpProduto");
    auto *downP = btDownProduto = botaoPagina(pnlProduto, QStringLiteral("▼"), "btDownProduto");
    btnVoltarGrupo = new QPushButton(QStringLiteral("Volta para Categorias"), pnlProduto);
    btnVoltarGrupo->setObjectName(QStringLiteral("btnVoltarGrupo"));
    btnVoltarGrupo->setFocusPolicy(Qt::NoFocus);
    btnVoltarGrupo->setAutoDefault(false);
    btnVoltarGrupo->setStyleSheet(QStringLiteral("QPushButton { font-size: 14pt; font-weight: bold; color: white; "
                                                 "background: #1F4E8C; border-radius: 6px; } "
                                                 "QPushButton:pressed { background: #163A69; }"));
    btnVoltarGrupo->hide();
    connect(btnVoltarGrupo, &QPushButton::clicked, this, [this] { alternarAreas(true); });
    m_areas->addWidget(vendas);
    m_areas->addWidget(montarCodigo());
    m_areas->addWidget(montarExclusao());

    connect(upG, &QPushButton::clicked, this, [this] { paginar(dbcgGrupo, -1); });
    connect(downG, &QPushButton::clicked, this, [this] { paginar(dbcgGrupo, 1); });
    connect(upP, &QPushButton::clicked, this, [this] { paginar(dbcgProduto, -1); });
    connect(downP, &QPushButton::clicked, this, [this] { paginar(dbcgProduto, 1); });
    connect(dbcgGrupo, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (!i.isValid())
            return;
        escolherGrupo(i.row());
        alternarAreas(false); // the chosen category's products come to the front
    });
    connect(dbcgProduto, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            tocarProduto(i.row());
    });
    return m_areas;
}

QWidget *TfrmTouchVdBalcao::montarCodigo()
{
    auto *pnl = new QWidget(m_areas);
    pnl->setObjectName(QStringLiteral("pnlLanctoCodigo"));
    pnl->setStyleSheet(QStringLiteral("QWidget#pnlLanctoCodigo { background: white; border: 1px solid #C8D4E4; border-radius: 6px; }"));
    auto *v = new QVBoxLayout(pnl);
    v->setContentsMargins(40, 16, 40, 16);
    v->addWidget(rotulo(pnl, QStringLiteral("Código do produto"), nullptr, 12, true));
    edCodigoProduto = new QLineEdit(pnl);
    edCodigoProduto->setObjectName(QStringLiteral("edCodigoProduto"));
    edCodigoProduto->setMaxLength(14);
    QFont f = edCodigoProduto->font();
    f.setPointSize(20);
    edCodigoProduto->setFont(f);
    edCodigoProduto->setMinimumHeight(50);
    v->addWidget(edCodigoProduto);
    auto *grade = new QGridLayout;
    grade->setSpacing(6);
    const QStringList teclas{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("3"), QStringLiteral(","), QStringLiteral("0"), QStringLiteral("←")};
    for (int k = 0; k < teclas.size(); ++k) {
        const QString t = teclas[k];
        auto *b = new QPushButton(t, pnl);
        b->setObjectName(t == QLatin1String(",") ? QStringLiteral("btnDecimal")
                         : t == QStringLiteral("←") ? QStringLiteral("btnBack")
                                                     : QStringLiteral("btn") + t);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumHeight(52);
        QFont bf = b->font();
        bf.setPointSize(16);
        b->setFont(bf);
        if (t == QLatin1String(","))
            b->setEnabled(false);
        grade->addWidget(b, k / 3, k % 3);
        connect(b, &QPushButton::clicked, this, [this, t] {
            if (t == QStringLiteral("←"))
                edCodigoProduto->backspace();
            else if (edCodigoProduto->text().size() < 14)
                edCodigoProduto->setText(edCodigoProduto->text() + t);
            edCodigoProduto->setFocus();
            edCodigoProduto->end(false);
        });
    }
    auto *limpar = new QPushButton(QStringLiteral("Limpar"), pnl);
    limpar->setObjectName(QStringLiteral("btnLimpar"));
    btnEnter = new QPushButton(QStringLiteral("Enter"), pnl);
    btnEnter->setObjectName(QStringLiteral("btnEnter"));
    auto *fechar = new QPushButton(QStringLiteral("Fechar o Lançamento por Código"), pnl);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {limpar, btnEnter, fechar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumHeight(52);
    }
    DialogoMendro::estiloBotaoPrincipal(btnEnter);
    grade->addWidget(limpar, 4, 0);
    grade->addWidget(btnEnter, 4, 1, 1, 2);
    v->addLayout(grade);
    v->addWidget(fechar);
    v->addStretch(1);
    connect(limpar, &QPushButton::clicked, edCodigoProduto, &QLineEdit::clear);
    connect(btnEnter, &QPushButton::clicked, this, [this] { lancarCodigo(); });
    connect(fechar, &QPushButton::clicked, this, [this] { alternarCodigo(); });
    return pnl;
}

QWidget *TfrmTouchVdBalcao::montarExclusao()
{
    auto *pnl = new QWidget(m_areas);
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
    v->addWidget(ajuda);
    v->addStretch(1);
    auto *confirmar = new QPushButton(QStringLiteral("Confirmar Exclusão"), pnl);
    confirmar->setObjectName(QStringLiteral("btnConfirmarExclusao"));
    auto *todos = new QPushButton(QStringLiteral("Selecionar Todos"), pnl);
    todos->setObjectName(QStringLiteral("brnSelecionarTodos"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), pnl);
    cancelar->setObjectName(QStringLiteral("brnCancelarExclusao"));
    for (QPushButton *b : {confirmar, todos, cancelar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumHeight(60);
        v->addWidget(b);
    }
    DialogoMendro::estiloBotaoPrincipal(confirmar);
    v->addStretch(1);
    connect(confirmar, &QPushButton::clicked, this, [this] { confirmarExclusao(); });
    connect(cancelar, &QPushButton::clicked, this, [this] {
        mdBalcao->MarcarItensExclusao(false);
        ativarModoExclusao(false);
    });
    connect(todos, &QPushButton::clicked, this, [this] {
        mdBalcao->MarcarItensExclusao(!bSelectAll);
        bSelectAll = !bSelectAll;
        atualizarCupom();
    });
    return pnl;
}

QPushButton *TfrmTouchVdBalcao::novoBotao(const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(QLatin1String(nome));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setMinimumHeight(46);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

QWidget *TfrmTouchVdBalcao::montarBotoes()
{
    auto *pnl = new QWidget(this);
    pnl->setObjectName(QStringLiteral("pnlBgBotoes"));
    pnl->setStyleSheet(QStringLiteral(
        "QWidget#pnlBgBotoes { background: #DCE4EF; }"
        "QWidget#pnlBgBotoes QPushButton { font-size: 11pt; font-weight: bold; color: #102A4C; background: "
        "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #D3DEEC); border: 1px solid #9FB3CE; "
        "border-radius: 6px; }"
        "QWidget#pnlBgBotoes QPushButton:pressed { background: #B8C6DA; }"
        "QWidget#pnlBgBotoes QPushButton:disabled { color: #9AA7B8; background: #E7ECF3; border-color: #C8D2DF; }"
        "QWidget#pnlBgBotoes QPushButton#btFinalizar { color: white; background: qlineargradient(x1:0, y1:0, x2:0, "
        "y2:1, stop:0 #2E8B3E, stop:1 #1E6B2C); border-color: #1E6B2C; }"
        "QWidget#pnlBgBotoes QPushButton#btFinalizar:disabled { color: #D7E8DA; background: #8DB795; }"));
    auto *g = new QGridLayout(pnl);
    g->setContentsMargins(8, 6, 8, 6);
    g->setSpacing(6);
    btConsLancto = novoBotao(QStringLiteral("Consultar Lançamento"), "btConsLancto");
    btExcluir = novoBotao(QStringLiteral("Excluir Item"), "btExcluir");
    btCombinar = novoBotao(QStringLiteral("Produto Combinado"), "btCombinar");
    btCompor = novoBotao(QStringLiteral("Compor Produto"), "btCompor");
    btFinalizar = novoBotao(QStringLiteral("Finalizar Venda"), "btFinalizar");
    btLanctoCodigo = novoBotao(QStringLiteral("Lançamento por Código"), "btLanctoCodigo");
    btCancCupom = novoBotao(QStringLiteral("Cancelar Cupom"), "btCancCupom");
    btnInformacoes = novoBotao(QStringLiteral("Informações"), "btnInformacoes");
    btObservacao = novoBotao(QStringLiteral("Observação"), "btObservacao");
    btImportar = novoBotao(QStringLiteral("Importar Pré-Venda"), "btImportar");
    btFechar = novoBotao(QStringLiteral("Sair"), "btFechar");
    const QList<QPushButton *> linha1{btConsLancto, btExcluir, btCombinar, btCompor, btFinalizar};
    const QList<QPushButton *> linha2{btLanctoCodigo, btCancCupom, btnInformacoes, btObservacao, btImportar};
    for (int i = 0; i < 5; ++i) {
        g->addWidget(linha1[i], 0, i);
        g->addWidget(linha2[i], 1, i);
    }
    btFinalizar->setMinimumHeight(46);
    g->addWidget(btFechar, 2, 4);
    btFechar->setMinimumHeight(40);
    if (MDConfigFiscal->gb_SISTHMLG)
        btImportar->hide();

    connect(btConsLancto, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        TfrmTouchConsLancto::ExibirForm('V', mdBalcao->iVEN_CONTROLE);
        focoCategorias();
    });
    connect(btExcluir, &QPushButton::clicked, this, [this] { ativarModoExclusao(true); });
    connect(btCombinar, &QPushButton::clicked, this, [this] {
        if (permApenPreVenda())
            return;
        MDVenda->VO.Limpar();
        if (MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) <= 1)
            return;
        TmdBalcao &bal = *mdBalcao;
        if (m_apoio)
            m_apoio->ReiniciaTimer(true);
        const Combinacao::ResultadoCombinacao r = TfrmTouchCombProduto::ExibirForm(
            {.TipoVenda = tvBalcao, .SistemaFiscal = bal.bSistemaECF, .CAI_DATA = MDIdentity->dCAI_DATA,
             .VEN_CONTROLE = bal.iVEN_CONTROLE, .VIT_NUMLANCTO = bal.iVIT_NUMLANCTO,
             .VIT_NUMLANCTOF = bal.iVIT_NUMLANCTOF, .vTotBruto = bal.vTotBruto, .cdsCupom = &bal.cdsCupom,
             .VIT_HRPRODUCAOINI = bal.dtVIT_HRPRODUCAOINI, .VendaAberta = bal.bVendaAberta,
             .NovaVenda = [&bal] { return bal.NovaVenda(QStringLiteral("TS")) ? bal.iVEN_CONTROLE : 0; },
             .ValidarAbertura = [] {
                 TMDCaixa &caixa = TMDCaixa::instancia();
                 return caixa.ValidarDataPDV(MDIdentity->dCAI_DATA, QDate::currentDate()) && caixa.ValidarDataAberturaCaixa(MDIdentity->dCAI_DATA);
             },
             .EnviarTRPporLancto = TmdBalcao::ganchos().EnviarTRPporLancto.funcao(),
             .ImprimirDepto = TmdBalcao::ganchos().ImprimirDepto.funcao(),
             .ConsultarProduto = [](int &produto, int &nivel) { return TfrmConsProduto::ExibirForm(produto, nivel); }});
        bal.dtVIT_HRPRODUCAOINI = r.VIT_HRPRODUCAOINI;
        if (r.combinou) {
            bal.iVIT_NUMLANCTO = r.VIT_NUMLANCTO;
            bal.iVIT_NUMLANCTOF = r.VIT_NUMLANCTOF;
            bal.vTotBruto = r.vTotBruto;
            VerificarCombosAutomaticos(true);
        }
        atualizarCupom();
        if (m_apoio)
            m_apoio->ReiniciaTimer(false);
        focoCategorias();
    });
    connect(btCompor, &QPushButton::clicked, this, [this] {
        if (permApenPreVenda())
            return;
        MDVenda->VO.Limpar();
        if (ComposicaoBalcao::ComporProduto(kModoTouch)) // a refusal was told
            VerificarCombosAutomaticos(true);
        atualizarCupom();
        focoCategorias();
    });
    connect(btFinalizar, &QPushButton::clicked, this, [this] { finalizar(); });
    connect(btLanctoCodigo, &QPushButton::clicked, this, [this] { alternarCodigo(); });
    connect(btCancCupom, &QPushButton::clicked, this, [this] { cancelarCupom(); });
    connect(btnInformacoes, &QPushButton::clicked, this, [this] {
        bProdInfo = !bProdInfo;
        m_produtos->marcarInfo(bProdInfo);
        btnInformacoes->setStyleSheet(bProdInfo ? QStringLiteral("background: #FFE082;") : QString());
    });
    connect(btObservacao, &QPushButton::clicked, this, [this] {
        if (mdBalcao->cdsCupom.IsEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há item lançado."));
            return;
        }
        TfrmTouchMenuObservacao::ExibirForm(&mdBalcao->cdsCupom, false);
        atualizarCupom();
    });
    connect(btImportar, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        if (TfrmTouchImportarPreVenda::ExibirForm(1))
            atualizarCupom();
        focoCategorias();
    });
    connect(btFechar, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        if (podeFechar())
            done(QDialog::Accepted);
    });
    return pnl;
}

void TfrmTouchVdBalcao::carregarGrupos()
{
    ClientDataSet cdsGrupo;
    std::vector<Tile> tiles;
    if (MDVenda->AbrirGrupos(cdsGrupo, tvBalcao, false, false, false, 1)) {
        for (cdsGrupo.First(); !cdsGrupo.Eof(); cdsGrupo.Next()) {
            const auto f = [&cdsGrupo](const char *c) { return cdsGrupo.FieldByName(QLatin1String(c)).asString(); };
            if (f("GRP_DESCRICAO").trimmed().isEmpty())
                continue;
            Tile t;
            t.codigo = int(cdsGrupo.FieldByName(QStringLiteral("GRP_CODIGO")).asInteger());
            t.titulo = f("GRP_DESCRICAO").trimmed();
            t.de = corCadastro(f("GRP_CORFUNDO"));
            t.ate = corCadastro(f("GRP_CORFUNDO2"));
            t.coresProprias = t.de.isValid() && t.ate.isValid();
            if (!t.coresProprias) {
                t.de = corPadraoDe();
                t.ate = corPadraoAte();
            }
            // Without a text colour every text is white; the code takes its own colour when valid.
            const QColor fonte = corCadastro(f("GRP_CORFONTEDESCRICAO"));
            const QColor fonteCodigo = corCadastro(f("GRP_CORFONTECODIGO"));
            t.fonte = fonte.isValid() ? fonte : QColor(Qt::white);
            t.fonteCodigo = !fonte.isValid() ? QColor(Qt::white) : fonteCodigo.isValid() ? fonteCodigo : fonte;
            if (m_imgGrupo)
                t.arquivo = imagemTile(f("GRP_IMAGEM"), QStringLiteral("NoImageG.jpg"));
            t.funcaoEspecifica = f("GRP_FUNCAOESPECIFICA") == QLatin1String("S");
            tiles.push_back(t);
        }
    }
    m_grupos->definir(std::move(tiles));
    if (m_grupos->rowCount() > 0)
        escolherGrupo(0);
}

void TfrmTouchVdBalcao::escolherGrupo(int linha)
{
    if (linha < 0 || linha >= m_grupos->rowCount())
        return;
    m_grupoAtual = linha;
    dbcgGrupo->setCurrentIndex(m_grupos->index(linha));
    const Tile &g = m_grupos->tile(linha);
    m_listaProdutos = ProdutosTouch::Carregar(g.codigo, g.funcaoEspecifica);
    std::vector<Tile> tiles;
    tiles.reserve(m_listaProdutos.size());
    for (const ProdutoTile &p : m_listaProdutos) {
        Tile t;
        t.codigo = p.PRO_CODIGO;
        t.titulo = p.ProdutoNivel();
        t.valor = MDIdentity->sMOE_SIMBOLO + p.VALOR_EXIBICAO.format(QStringLiteral(" ###,##0.00"));
        t.de = g.de;
        t.ate = g.ate;
        t.fonte = g.fonte;
        t.fonteCodigo = g.fonteCodigo;
        if (m_imgProduto) { // white texts over the product's picture
            t.arquivo = imagemTile(p.PRO_IMAGEMVENDA, QStringLiteral("NoImageP.jpg"));
            t.fonte = t.fonteCodigo = QColor(Qt::white);
        }
        t.info = bProdInfo;
        tiles.push_back(t);
    }
    m_produtos->definir(std::move(tiles));
    dbcgProduto->scrollToTop();
    lblProdutos->setText(g.coresProprias ? QStringLiteral("Produtos - ") + g.titulo : QStringLiteral("Produtos"));
}

bool TfrmTouchVdBalcao::permApenPreVenda()
{
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_BALPERMITIRSOMENTEIMPPREVENDA")).toUpper() != QLatin1String("S"))
        return false;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("O sistema está configurado para não permitir lançamento de produto na "
                                                  "venda balcão. É permitida somente a importação de Pré-venda"));
    return true;
}

void TfrmTouchVdBalcao::tocarProduto(int linha)
{
    if (linha < 0 || linha >= int(m_listaProdutos.size()) || permApenPreVenda())
        return;
    const ProdutoTile p = m_listaProdutos[size_t(linha)];
    if (bProdInfo
        && !TfrmInformacaoItem::ExibirForm(p.PRO_DESCRICAO, p.PRO_DESCRICAODETALHADA,
                                           MDIdentity->sMOE_SIMBOLO + p.PNI_VALOR.format(QStringLiteral("###,##0.00")).trimmed(),
                                           QString::number(p.PRO_CODIGO), nullptr, false))
        return;
    dbcgProduto->setEnabled(false);
    (void)lancarProduto(QString::number(p.PRO_CODIGO), p.PNI_NIVEL, kModoTouch); // a refusal was told
    dbcgProduto->setEnabled(true);
    // The alternating layouts keep the products in front, or bring the categories back when the
    // store asks so after each launch.
    if (layoutAlternado() && m_voltaGrupo)
        alternarAreas(true);
}

// Looks the product up, asks the weight or the quantity a product needs and launches it.
bool TfrmTouchVdBalcao::lancarProduto(const QString &codigo, int nivel, const QString &modoConsulta)
{
    TmdBalcao &bal = *mdBalcao;
    Blocker bloqueio;
    // The online-order prompt waits longer while an item is being launched.
    struct ModoLancamento
    {
        ApoioTelaBalcao *a;
        explicit ModoLancamento(ApoioTelaBalcao *x) : a(x) { if (a) a->ReiniciaTimer(true); }
        ~ModoLancamento() { if (a) a->ReiniciaTimer(false); }
    } modoLancamento(m_apoio);
    bal.gi_NumLancPrinAux = bal.gi_SequVOAux = bal.gi_CodiProdVOAux = 0;
    bal.gb_GrupObrig = false;
    Currency q = rQtde;
    bal.iPNI_NIVEL = nivel;
    bloqueio.liberar(); // the look-up may ask for a level or a sub-product
    // A sub-product picker paints its tiles in the colours of the category touched.
    const Tile *g = m_grupoAtual >= 0 && m_grupoAtual < m_grupos->rowCount() ? &m_grupos->tile(m_grupoAtual) : nullptr;
    const auto nome = [](const QColor &c) { return Untfuncoes::NomeCorCadastro(c); };
    if (!bal.CarregarProduto(codigo, modoConsulta, q, nivel, g ? nome(g->de) : QString(), g ? nome(g->ate) : QString(),
                             g ? nome(g->fonte) : QString()))
        return false;
    const bool etiqueta = q != rQtde; // a scale label carries the weight
    if (etiqueta)
        rQtde = q;
    if ((bal.bPRO_BALANCA || bal.bPRO_QTDEFRACIONADA) && !etiqueta) {
        if (bal.bPRO_BALANCA && !TfrmTouchQTDE::AutorizarPesoManual(tvBalcao))
            return false;
        Currency peso = rQtde;
        if (!TfrmTouchQTDE::ExibirForm(tvBalcao, peso, bal.sPRO_DESCRICAO, bal.sPRO_UNIDADE, false)
            || peso <= Currency())
            return false;
        rQtde = peso;
        if (!MDVenda->ValidarQtdeMinimaLancto(rQtde, Currency()) || !MDVenda->ValidarQtdeConfirmarLancto(rQtde)
            || !MDVenda->ValidarSubTotalProdLancto(Untfuncoes::ArredondarProduto({rQtde, bal.vPNI_VALOR}, 2)))
            return false;
    }
    mostrarQtde();
    const bool lancou = bal.LanctoItem(bal.iPRO_CODIGO, kModoTouch, rQtde, g ? g->de.name() : QString(),
                                       g ? g->ate.name() : QString(), g ? g->fonte.name() : QString());
    if (lancou) {
        rQtde = Currency(1);
        mostrarQtde();
        VerificarCombosAutomaticos(true);
    }
    atualizarCupom();
    return lancou;
}

void TfrmTouchVdBalcao::trocarContraparte(int VIT_NUMLANCTO)
{
    if (permApenPreVenda())
        return;
    // The counterpart is launched as a touched tile of the first of its touch groups (the last
    // first) that the counter shows; one the counter shows in no category is launched by code.
    const auto lancar = [this](int produto) {
        for (int posicao = VendaOrientada::RetoTotalGrupoTouchProd(produto); posicao >= 1; --posicao) {
            const int grupo = VendaOrientada::RetoGrupoTouchProd(produto, posicao);
            for (int g = 0; g < m_grupos->rowCount(); ++g) {
                if (m_grupos->tile(g).codigo != grupo)
                    continue;
                escolherGrupo(g);
                for (const ProdutoTile &p : m_listaProdutos)
                    if (p.PRO_CODIGO == produto)
                        return lancarProduto(QString::number(p.PRO_CODIGO), p.PNI_NIVEL, kModoTouch);
            }
        }
        return lancarProduto(QString::number(produto), 0, kModoTouch);
    };
    if (VendaOrientadaBalcao::TrocarPorContraparte(VIT_NUMLANCTO, lancar))
        VerificarCombosAutomaticos(true);
    atualizarCupom();
}

void TfrmTouchVdBalcao::alternarCodigo()
{
    if (permApenPreVenda())
        return;
    const bool abrir = m_areas->currentIndex() != 1;
    m_areas->setCurrentIndex(abrir ? 1 : 0);
    btLanctoCodigo->setDown(abrir);
    if (abrir) {
        edCodigoProduto->clear();
        edCodigoProduto->setFocus();
    } else {
        alternarAreas(false);
        setFocus();
    }
}

void TfrmTouchVdBalcao::lancarCodigo()
{
    if (!btnEnter->isEnabled())
        return;
    btnEnter->setEnabled(false);
    const QString codigo = edCodigoProduto->text().trimmed();
    if (codigo.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o código do Produto."));
    } else if (lancarProduto(codigo, 0, QStringLiteral("T"))) {
        edCodigoProduto->clear();
    } else {
        edCodigoProduto->selectAll();
    }
    btnEnter->setEnabled(true);
    edCodigoProduto->setFocus();
}

void TfrmTouchVdBalcao::mostrarQtde()
{
    lblQtde->setText(rQtde.format(QStringLiteral("#########0.###")).trimmed());
}

void TfrmTouchVdBalcao::atualizarCupom()
{
    TmdBalcao &bal = *mdBalcao;
    m_cupom->modoExclusao = m_modoExclusao;
    m_cupom->recarregar(bal.cdsCupom, bal.iVEN_CONTROLE);
    if (m_cupom->rowCount() > 0 && !m_modoExclusao)
        dbcgCupom->scrollToBottom();
    lbControle->setText(bal.lbControle.isEmpty() ? QStringLiteral("—") : bal.lbControle);
    lbVlrTotal->setText(TmdBalcao::ValorTela(bal.vTotBruto).trimmed());
    lblVEN_CPFCNPJ->setText(bal.sDOC_DOCUMENTO);
    ConfigurarBotoes();
}

void TfrmTouchVdBalcao::ConfigurarBotoes()
{
    if (m_modoExclusao)
        return;
    const TmdBalcao &bal = *mdBalcao;
    const bool comItens = bal.bVendaAberta && !bal.cdsCupom.IsEmpty();
    for (QPushButton *b : {btConsLancto, btExcluir, btObservacao, btFinalizar})
        b->setEnabled(comItens);
    btCancCupom->setEnabled(true);
    btCombinar->setEnabled(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) > 1);
    btImportar->setEnabled(MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALPREVENDA")));
    btCompor->setEnabled(MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_COMPORPRODUTO")));
}

void TfrmTouchVdBalcao::paginar(QListView *v, int sentido)
{
    QScrollBar *s = v->verticalScrollBar();
    s->setValue(s->value() + sentido * qMax(1, v->viewport()->height() - kGap));
}

void TfrmTouchVdBalcao::finalizar()
{
    TmdBalcao &bal = *mdBalcao;
    MDVenda->VO.Limpar();
    if (bal.vTotBruto == Currency()) {
        focoCategorias();
        return;
    }
    if (bal.FinalizarVenda(kModoTouch, Untmd::trNone, 1)) {
        bal.InicializarVenda(kModoTouch, false);
        rQtde = Currency(1);
        mostrarQtde();
        if (!TMDCaixa::instancia().VeriSangObriCaix(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO, MDIdentity->iCAI_ABERTURA)) {
            done(QDialog::Accepted);
            return;
        }
        if (m_apoio)
            m_apoio->ReiniciaTimer(false);
        telasIniciais();
        if (m_grupos->rowCount() > 0)
            escolherGrupo(0);
    }
    if (m_apoio)
        m_apoio->AtualizarFigurasDia();
    atualizarCupom();
    focoCategorias();
}

void TfrmTouchVdBalcao::cancelarCupom()
{
    MDVenda->VO.Limpar();
    TmdBalcao &bal = *mdBalcao;
    if (bal.bVendaAberta) {
        if (bal.CancelarVendaAberta(kModoTouch, false)) {
            rQtde = Currency(1);
            mostrarQtde();
            MDIdentity->gb_GerouHoraAberVend = false;
            telasIniciais();
        }
    } else if (MDSettings->LerConfiguracao(QStringLiteral("CFG_BALCANCPOSVENDA")).toUpper() != QLatin1String("S")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de cancelamento."));
    } else {
        (void)TfrmTouchCancCupBalcao::ExibirForm(); // a refusal was shown; the screen refreshes either way
    }
    if (m_apoio)
        m_apoio->AtualizarFigurasDia();
    atualizarCupom();
    focoCategorias();
}

void TfrmTouchVdBalcao::ativarModoExclusao(bool ativo)
{
    m_modoExclusao = ativo;
    bSelectAll = false;
    m_areas->setCurrentIndex(ativo ? 2 : 0);
    for (QPushButton *b : {btConsLancto, btExcluir, btCombinar, btCompor, btFinalizar, btLanctoCodigo, btCancCupom,
                           btnInformacoes, btObservacao, btImportar, btFechar})
        b->setEnabled(!ativo);
    atualizarCupom();
}

void TfrmTouchVdBalcao::confirmarExclusao()
{
    // A refusal was told and the marks removed; the steps of guided items that went are offered again.
    if (VendaOrientadaBalcao::ExcluirItensMarcados())
        VerificarCombosAutomaticos(true);
    ativarModoExclusao(false);
}

bool TfrmTouchVdBalcao::podeFechar()
{
    if (!mdBalcao->bVendaAberta)
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda."));
    return false;
}

void TfrmTouchVdBalcao::reject()
{
    if (podeFechar())
        QDialog::reject();
}

void TfrmTouchVdBalcao::closeEvent(QCloseEvent *e)
{
    if (podeFechar())
        e->accept();
    else
        e->ignore();
}

void TfrmTouchVdBalcao::keyPressEvent(QKeyEvent *e)
{
    const bool semModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (m_areas->currentIndex() == 1 && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        lancarCodigo();
        return;
    }
    if ((e->modifiers() & Qt::AltModifier) && e->key() == Qt::Key_G) {
        Untfuncoes::AbrirGaveta(kModoTouch, false);
        return;
    }
    if (semModificador && m_areas->currentIndex() == 0 && !m_modoExclusao && e->key() >= Qt::Key_0
        && e->key() <= Qt::Key_9) {
        if (permApenPreVenda())
            return;
        QString codigo = e->text();
        if (!TfrmTouchCodigoBarras::PegarCodigoBarras(codigo) || codigo.trimmed().isEmpty())
            return;
        (void)lancarProduto(codigo.trimmed(), 0, kModoTouch);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool ValidarECFTelaBalcao(TmdBalcao &bal)
{
    bal.bSistemaECF = Untmd::gb_VendBalcFisc;
    if (!bal.bSistemaECF) {
        bal.sVEN_NUMSERIE.clear();
        return true;
    }
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Validando ECF, aguarde..."), false, false);
    const int ecf = MDIdentity->iECF;
    bool ok = Untecf::ValidarAbrirDiaECF(ecf);
    QString data;
    if (ok)
        ok = Untecf::ValidarECF(ecf, bal.sVEN_NUMSERIE, data, true, true, true, false);
    bool diaAberto = false;
    if (ok && Untecf::ValidarDiaOperante(ecf, true, diaAberto, true))
        ok = diaAberto;
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false);
    return ok;
}

ApoioTelaBalcao::ApoioTelaBalcao(QWidget *tela, QWidget *pnlTitulo, const QString &ModoVenda)
    : QObject(tela), m_tela(tela), m_modo(ModoVenda)
{
    TMDCore &md = ModuloAtual();
    // The day's figures sit in the title bar, before the operator's name.
    m_figuras = new FigurasDiaTitulo(pnlTitulo, this);
    // The online-order prompt, only while no sale is open and after a while without input.
    const bool pedidos = MDSettings(md).LojaUtilAPPZuntFood()
                         && MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_ZFDPDVIMPOBALCAO"), -1) == MDIdentity(md).iPDV_CODIGO
                         && (ModoVenda != QLatin1String("D")
                             || (MDSettings(md).ConfiguracaoAtiva(QStringLiteral("CFG_CALLEFETIVARIMPOPEDIDOAUTO"))
                                 && MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT"), 0) == 0));
    if (pedidos) {
        m_tmrPedidos = new QTimer(this);
        m_tmrPedidos->setObjectName(QStringLiteral("tmrImpoZuntFood"));
        connect(m_tmrPedidos, &QTimer::timeout, this, [this] { verificarPedidos(); });
        qApp->installEventFilter(this);
        ReiniciaTimer(false);
        QTimer::singleShot(0, this, [this] { verificarPedidos(); });
    }
}

ApoioTelaBalcao::~ApoioTelaBalcao()
{
    if (m_tmrPedidos)
        qApp->removeEventFilter(this);
}

bool ApoioTelaBalcao::AbrirTelasIniciais()
{
    TmdBalcao &bal = *mdBalcao;
    if (bal.bVendaAberta)
        return false;
    if (m_modo == QLatin1String("D"))
        return telasIniciaisTeclado();
    bool identificado = false;
    if (bal.IdentificarConsumidorInicio()) {
        if (const std::optional<TfrmTouchIdentificarCliente::Cliente> c = TfrmTouchIdentificarCliente::ExibirForm(
                {.TipoVenda = tvBalcao, .TipoDoc = bal.iDOI_CODIGO, .sDoc = bal.sDOC_DOCUMENTO,
                 .Nome = bal.sVEN_NOMECLI, .Endereco = bal.sVEN_ENDERECOCLI})) {
            bal.DefinirConsumidor(c->TipoDoc, c->sDoc, c->Nome, c->Endereco);
            identificado = !bal.sDOC_DOCUMENTO.isEmpty() || !bal.sVEN_NOMECLI.isEmpty();
        }
    }
    // The Dotz card, asked at the start when the store opens it automatically.
    if (MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"), 0) == 1
        && MDSettings->LerConfiguracao(QStringLiteral("CFG_DOTZABRIRAUTO")).trimmed().toUpper() == QLatin1String("S")) {
        QString numero;
        bal.sVEN_DOTZID = TfrmTouchDotz::ExibirForm(tvBalcao, numero, bal.iVEN_CONTROLE) ? numero.trimmed() : QString();
    }
    if (m_tela) {
        m_tela->activateWindow(); // the screen regains the front
        m_tela->raise();
    }
    return identificado;
}

// The keyboard screen asks the consumer and the Dotz number in one dialog: for the document when
// the store identifies at the start, for the Dotz number when the store opens it automatically.
bool ApoioTelaBalcao::telasIniciaisTeclado()
{
    TmdBalcao &bal = *mdBalcao;
    TMDCore &md = ModuloAtual();
    const bool identificar = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_BALIDENTCLIAUTO")).trimmed().toUpper() == QLatin1String("S");
    const bool dotz = MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"), 0) == 1
                      && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_DOTZABRIRAUTO")).trimmed().toUpper() == QLatin1String("S");
    const bool naAbertura = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MOMESOLIDOCUFISCCLI")).trimmed().toUpper() == QLatin1String("A")
                            || MDIdentity(md).iECF == 2;
    if (!(identificar || dotz) || !naAbertura)
        return false;
    TfrmIdentificarCliente::Dados d{.TipoDoc = bal.iDOI_CODIGO, .sDoc = bal.sDOC_DOCUMENTO, .Nome = bal.sVEN_NOMECLI,
                                    .Endereco = bal.sVEN_ENDERECOCLI, .Dotz = bal.sVEN_DOTZID};
    bool identificado = false;
    if (TfrmIdentificarCliente::ExibirForm(tvBalcao, d, bal.iVEN_CONTROLE, identificar, false, false)) {
        bal.DefinirConsumidor(d.TipoDoc, d.sDoc, d.Nome, d.Endereco);
        identificado = !bal.sDOC_DOCUMENTO.isEmpty() || !bal.sVEN_NOMECLI.isEmpty() || !bal.sVEN_ENDERECOCLI.isEmpty();
    }
    bal.sVEN_DOTZID = d.Dotz.trimmed();
    if (m_tela) {
        m_tela->activateWindow(); // the screen regains the front
        m_tela->raise();
    }
    return identificado;
}

void ApoioTelaBalcao::AtualizarFigurasDia()
{
    m_figuras->Atualizar();
}

void ApoioTelaBalcao::ReiniciaTimer(bool lancamento)
{
    if (!m_tmrPedidos)
        return;
    m_lancamento = lancamento;
    m_tmrPedidos->stop();
    m_tmrPedidos->start(lancamento ? 30000 : 7000);
}

bool ApoioTelaBalcao::TimerPedidosAtivo() const
{
    return m_tmrPedidos && m_tmrPedidos->isActive();
}

void ApoioTelaBalcao::verificarPedidos()
{
    if (!m_tmrPedidos || !mdBalcao || mdBalcao->bVendaAberta)
        return;
    m_tmrPedidos->stop();
    mdBalcao->RedirecionarZuntFood();
    if (m_tmrPedidos)
        ReiniciaTimer(m_lancamento);
}

bool ApoioTelaBalcao::eventFilter(QObject *o, QEvent *e)
{
    // Any key or left click while the timer runs puts its wait back to the start.
    if (m_tmrPedidos && m_tmrPedidos->isActive()
        && (e->type() == QEvent::KeyPress
            || (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)))
        m_tmrPedidos->start();
    return QObject::eventFilter(o, e);
}

void TfrmTouchVdBalcao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (bCarregarTelasIniciais)
        QTimer::singleShot(0, this, [this] { telasIniciais(); });
}

// The start-of-sale screens: at the first showing and after each closed or cancelled sale.
void TfrmTouchVdBalcao::telasIniciais()
{
    bCarregarTelasIniciais = false;
    if (m_apoio && m_apoio->AbrirTelasIniciais())
        lblVEN_CPFCNPJ->setText(mdBalcao->sDOC_DOCUMENTO);
}

void ExibirTelaBalcao(const std::function<void()> &mostrar)
{
    const bool criado = !mdBalcao;
    TmdBalcao &bal = TmdBalcao::criar();
    struct Liberar
    {
        bool criado;
        ~Liberar()
        {
            if (criado)
                TmdBalcao::liberar();
        }
    } liberar{criado};
    if (ValidarECFTelaBalcao(bal))
        mostrar();
}

void TfrmTouchVdBalcao::ExibirForm()
{
    ExibirTelaBalcao([] {
        TfrmTouchVdBalcao frm;
        frm.setWindowState(Qt::WindowFullScreen);
        frm.bCarregarTelasIniciais = true;
        frm.exec();
    });
}

void RegistrarMenuBalcao()
{
    MenuPrincipal::Botao b;
    b.ordem = 50; // the cashier's first button
    b.legenda = QStringLiteral("Venda Balcão");
    b.visivel = [] { return MD.exists() && MDIdentity->bPDV_VDBALCAO; };
    b.verificar = [] {
        if (TMDCaixa::instancia().CaixaAberto())
            return true;
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("O caixa não está aberto."));
        return false;
    };
    b.abrir = [] {
        if (MDIdentity->bPDV_TOUCHVDBALCAO)
            TfrmTouchVdBalcao::ExibirForm();
        else
            TfrmVdBalcao::ExibirForm();
    };
    MenuPrincipal::registrar(b);
}
