/*
 * Shows the store's tables as a full-screen map of coloured panels and lets the operator choose
 * one, close it or transfer it. MapaMesa::Carregar supplies the rows, ModeloMapa holds them,
 * DelegadoMesa paints them, and mostrarLinha copies the current row into the side panel. A typed
 * number, a keypad key and a clicked panel all meet in edMesa, whose text ConfirmarMesa and
 * OperMesa hand to EscolhaMesa; a false answer from there closes the map. A one-second timer
 * reloads the rows, so a row number holds only until the next AtualizarTabela. ExibirForm sets the
 * sale mode, loads the rows and starts the timer before running the dialog.
 */
#include "sale/table/ui/TfrmMapaMesa.h"
#include "kit/DialogoVenda.h"
#include "sale/table/ResultadosGarcom.h"

#include "cash/TMDCaixa.h"
#include "core/ParteAtual.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "cash/ui/VerificacaoCaixa.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/finalize/ValidacaoECFTela.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "sale/model/MDAtual.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/ui/EscolhaMesa.h"
#include "sale/table/ui/TfrmConsMesaArea.h"
#include "kit/Atalho.h"
#include "kit/Barras.h"
#include "kit/MenuPrincipal.h"
#include "kit/TileVenda.h"
#include "sale/model/TiposVenda.h"

#include <QAbstractListModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

using MapaMesa::Filtro;
using MapaMesa::Linha;
using MapaMesa::Situacao;

namespace MapaMesaTela {

// The colour of each state's picture.
QColor corSituacao(Situacao s)
{
    switch (s) {
    case Situacao::Ociosa: return QColor(0xF2, 0xA9, 0x00);
    case Situacao::Ocupada: return QColor(0xC6, 0x28, 0x28);
    case Situacao::AguardandoFechamento: return QColor(0x1F, 0x5F, 0xBF);
    case Situacao::Disponivel: return QColor(0x2E, 0x8B, 0x3E);
    }
    // Reached only by a value outside the four states above, so such a table is still drawn.
    return Qt::gray;
}

// The picture of a state: a round table seen from above in the state's colour. Drawn once for
// each state and size and kept: the map paints it on every panel of every refresh.
QPixmap imagemSituacao(Situacao s, int lado)
{
    // QPixmapCache is shared by the whole application, hence the long prefix. The side is part of
    // the key because the same state is drawn at several sizes, such as 24 on the filter buttons
    // and 64 in the side panel.
    const QString chave = QStringLiteral("mendro-mapa-mesa-%1-%2").arg(int(s)).arg(lado);
    QPixmap p;
    // The cache may drop entries when it fills, so a miss can come at any time and simply draws
    // the picture again.
    if (QPixmapCache::find(chave, &p))
        return p;
    p = QPixmap(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor c = corSituacao(s);
    g.setPen(Qt::NoPen);
    g.setBrush(c.lighter(160));
    // With a side of 64 a chair is 12 across: the centres fall at (32, 7), (32, 57), (7, 32) and
    // (57, 32), each with a radius of 6. The extra pixel keeps the smoothed edge inside the
    // pixmap.
    const int cadeira = lado / 5;
    for (const QPoint &pt : {QPoint(lado / 2, cadeira / 2 + 1), QPoint(lado / 2, lado - cadeira / 2 - 1),
                             QPoint(cadeira / 2 + 1, lado / 2), QPoint(lado - cadeira / 2 - 1, lado / 2)})
        g.drawEllipse(pt, cadeira / 2, cadeira / 2);
    // The table is painted after the chairs so that it covers their inner edge: at 64 the top
    // chair reaches down to 13 and the table starts at 12.
    g.setBrush(c);
    g.drawEllipse(QRect(cadeira, cadeira, lado - 2 * cadeira, lado - 2 * cadeira));
    // Painting has to end before the pixmap is handed to the cache and returned, since both share
    // its data.
    g.end();
    QPixmapCache::insert(chave, p);
    return p;
}

// A panel's frame: white, rounded, its border orange when the panel is the current one. Drawn once
// for each size and state and kept, as the pictures are: a refresh paints every panel.
QPixmap molduraPainel(const QSize &tamanho, bool atual)
{
    const QString chave = QStringLiteral("mendro-mapa-painel-%1-%2-%3").arg(tamanho.width()).arg(tamanho.height()).arg(int(atual));
    QPixmap p;
    if (QPixmapCache::find(chave, &p))
        return p;
    p = QPixmap(tamanho);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(atual ? QColor(0xFF, 0x8F, 0x00) : QColor(0xB8, 0xC6, 0xDA), atual ? 3 : 1));
    g.setBrush(Qt::white);
    // The frame's rectangle as the panel's own (the pen straddles its edges): the pixmap keeps a
    // margin of 2 pixels around it for the pen.
    g.drawRoundedRect(QRect(QPoint(2, 2), tamanho - QSize(4, 4)), 8, 8);
    g.end();
    QPixmapCache::insert(chave, p);
    return p;
}

// The rows of the map, replaced as a whole at each load. The delegate and the form read the full
// Linha through linha() instead of through roles, so a view row and an index into m_linhas must
// stay the same thing: a sorting proxy between them would break that.
class ModeloMapa : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;
    // The list is flat: a valid parent is a table, which has no children.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_linhas.size()); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || i.row() >= int(m_linhas.size()))
            return {};
        const Linha &l = m_linhas[size_t(i.row())];
        // The number is served as text for accessibility and for the view's own keyboard search;
        // the visible panel is painted from linha().
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return QString::number(l.MES_CODIGO);
        return {};
    }
    // The reset makes the view drop its current index and selection, so the caller has to choose a
    // row again, as AtualizarTabela does through mostrarLinha.
    void definir(std::vector<Linha> linhas)
    {
        beginResetModel();
        m_linhas = std::move(linhas);
        endResetModel();
    }
    // No range check: the index must lie between 0 and rowCount() - 1. The reference dies with the
    // next definir().
    const Linha &linha(int i) const { return m_linhas[size_t(i)]; }
    // Finds the row by table number, or -1 when the table is not among the loaded rows, which also
    // happens when the current filter leaves it out.
    int localizar(int mesa) const
    {
        for (size_t i = 0; i < m_linhas.size(); ++i)
            if (m_linhas[i].MES_CODIGO == mesa)
                return int(i);
        return -1;
    }
    // Set by the form's constructor from the settings and read by the delegate at paint time.
    bool mostrarArea = false;

private:
    std::vector<Linha> m_linhas;
};

// A table's panel: its picture, its number and, when the store uses areas, its area.
class DelegadoMesa : public QStyledItemDelegate
{
public:
    // The model is borrowed, not owned; the form is the parent that keeps it alive while the view
    // paints.
    DelegadoMesa(const ModeloMapa *m, QObject *parent) : QStyledItemDelegate(parent), m_modelo(m) {}
    QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &) const override
    {
        // The item is 4 pixels smaller than its grid cell, which leaves the gap between panels: a
        // cell of 102 gives 98, the same as the fallback below.
        if (const auto *v = qobject_cast<const QListView *>(opt.widget))
            return v->gridSize() - QSize(4, 4);
        return {98, 98};
    }
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        const Linha &l = m_modelo->linha(i.row());
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The inset and the margin inside molduraPainel cancel out: a 98 by 98 item gives a 94 by
        // 94 panel, a 98 by 98 pixmap drawn 2 pixels up and left, and a frame that lands exactly
        // on r.
        const QRect r = opt.rect.adjusted(2, 2, -2, -2);
        const bool atual = opt.state & QStyle::State_Selected;
        p->drawPixmap(r.topLeft() - QPoint(2, 2), molduraPainel(r.size() + QSize(4, 4), atual));
        // The picture takes 55% of the shorter side. The multiplication must come first, as 11 /
        // 20 alone is 0 in integers. A 94-pixel panel gives 94 * 11 / 20 = 51, and the text below
        // keeps 94 - 51 - 8 = 35 pixels of height.
        const int lado = qMin(r.width(), r.height()) * 11 / 20;
        p->drawPixmap(r.center().x() - lado / 2, r.top() + 6, imagemSituacao(l.situacao, lado));
        QFont f = opt.font;
        f.setPointSize(14);
        f.setBold(true);
        p->setFont(f);
        p->setPen(QColor(0x10, 0x2A, 0x4C));
        const QRect numero(r.left(), r.top() + 8 + lado, r.width(), r.height() - lado - 8);
        p->drawText(numero, Qt::AlignHCenter | Qt::AlignTop, QString::number(l.MES_CODIGO));
        // The area shares the number's rectangle: the number hangs from its top and the area, in a
        // smaller font, sits at its bottom.
        if (m_modelo->mostrarArea && !l.VME_AREA.isEmpty()) {
            f.setPointSize(8);
            f.setBold(false);
            p->setFont(f);
            p->drawText(numero.adjusted(2, 0, -2, -3), Qt::AlignHCenter | Qt::AlignBottom, l.VME_AREA);
        }
        p->restore();
    }

private:
    const ModeloMapa *m_modelo;
};

} // namespace MapaMesaTela

using MapaMesaTela::ModeloMapa;

namespace {

// %1 is the number of seconds left, from 20 down to 1.
const QString kContagem = QStringLiteral("Mapa de mesa será atualizado em %1 segundo(s). Caso deseje atualizar agora, clique aqui.");

// Without focus a clicked button leaves the cursor in edMesa. Without autoDefault the dialog does
// not press one of these buttons when Enter is typed, so Enter stays with edMesa and the list.
QPushButton *botaoMapa(QWidget *pai, const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setMinimumHeight(40);
    return b;
}

QLabel *rotuloMapa(QWidget *pai, const QString &texto, const char *nome = nullptr, bool negrito = false)
{
    auto *l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QString hhmm(const QTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

// The time since a table was opened, "hh:mm" or with the seconds.
QString tempoAberta(const QTime &abertura, bool segundos)
{
    // Only the time of day is known, so a negative difference means that midnight has passed.
    // Opened at 23:30 and seen at 00:15, secsTo gives -83700; adding 86400 gives 2700 seconds,
    // shown as 00:45.
    if (!abertura.isValid())
        return {};
    int s = abertura.secsTo(QTime::currentTime());
    if (s < 0)
        s += 24 * 3600;
    const QTime t = QTime(0, 0).addSecs(s);
    return t.toString(segundos ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

} // namespace

// The hook that opens the sale screen for a chosen table. It is returned by reference so that it
// can be assigned from outside, and kept inside the function so that it exists on first use, even
// during static initialisation. While it is empty, ConfirmarMesa takes the answer as true.
std::function<bool(const QString &)> &TfrmMapaMesa::telaVenda()
{
    static std::function<bool(const QString &)> tela;
    return tela;
}

// Builds the widgets and their connections but loads no table and does not start the timer;
// ExibirForm does both once sModoVenda is set.
TfrmMapaMesa::TfrmMapaMesa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMapaMesa"));
    setWindowTitle(QStringLiteral("Mapa de Mesas"));
    setStyleSheet(QStringLiteral("QDialog#frmMapaMesa { background: #EEF2F7; }"));
    // Read before any panel is built, because the model and the montar methods decide from it
    // which fields and buttons are visible.
    m_config = MapaMesa::Config::ler();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, tvMesa, true, false, false);
    layout->addWidget(pnlTitulo);
    // On a waiter terminal the figures are not created, so code that uses m_figuras has to test it
    // first.
    if (!MDIdentity->bPDV_TERMINALGARCOM)
        m_figuras = new FigurasDiaTitulo(pnlTitulo, this);

    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(8, 8, 8, 8);
    meio->setSpacing(8);
    auto *esquerda = new QVBoxLayout;
    m_modelo = new ModeloMapa(this);
    m_modelo->mostrarArea = m_config.area;
    dbcgMesas = new QListView(this);
    dbcgMesas->setObjectName(QStringLiteral("dbcgMesas"));
    dbcgMesas->setModel(m_modelo);
    dbcgMesas->setItemDelegate(new MapaMesaTela::DelegadoMesa(m_modelo, dbcgMesas));
    dbcgMesas->setViewMode(QListView::IconMode);
    dbcgMesas->setFlow(QListView::LeftToRight);
    dbcgMesas->setWrapping(true);
    dbcgMesas->setResizeMode(QListView::Adjust);
    dbcgMesas->setMovement(QListView::Static);
    dbcgMesas->setUniformItemSizes(true);
    dbcgMesas->setGridSize(QSize(102, 102));
    dbcgMesas->setSelectionMode(QAbstractItemView::SingleSelection);
    dbcgMesas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbcgMesas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbcgMesas->setStyleSheet(QStringLiteral("QListView { background: #F4F7FB; border: 1px solid #C8D4E4; }"));
    // Lets eventFilter take Enter on the list before the view handles it.
    dbcgMesas->installEventFilter(this);
    esquerda->addWidget(dbcgMesas, 1);
    pnlcdsVazio = rotuloMapa(this, QStringLiteral("Nenhuma mesa para exibir."), "pnlcdsVazio", true);
    pnlcdsVazio->setAlignment(Qt::AlignCenter);
    esquerda->addWidget(pnlcdsVazio);
    auto *paginas = new QHBoxLayout;
    auto *sbUP = botaoMapa(this, QStringLiteral("▲"), "sbUP");
    auto *sbDown = botaoMapa(this, QStringLiteral("▼"), "sbDown");
    paginas->addWidget(sbUP);
    paginas->addWidget(sbDown);
    esquerda->addLayout(paginas);
    btnAtuaMapaMesa = botaoMapa(this, kContagem.arg(20), "btnAtuaMapaMesa");
    esquerda->addWidget(btnAtuaMapaMesa);
    meio->addLayout(esquerda, 1);

    auto *direita = new QVBoxLayout;
    direita->addWidget(montarDados());
    direita->addWidget(montarFiltros());
    direita->addWidget(montarTeclado());
    auto *operacoes = new QHBoxLayout;
    btnFechMesa = botaoMapa(this, QStringLiteral("Fechar Mesa [F5]"), "btnFechMesa");
    btnTransf = botaoMapa(this, QStringLiteral("Transferência [F7]"), "btnTransf");
    operacoes->addWidget(btnFechMesa);
    operacoes->addWidget(btnTransf);
    direita->addLayout(operacoes);
    auto *saida = new QHBoxLayout;
    btnConsArea = botaoMapa(this, QStringLiteral("Consultar Área [F2]"), "btnConsArea");
    btnFechar2 = botaoMapa(this, QStringLiteral("&Sair [ESC]"), "btnFechar2");
    saida->addWidget(btnConsArea);
    saida->addWidget(btnFechar2);
    direita->addLayout(saida);
    // This visibility also rules the F2 key, which keyPressEvent ignores while the button is
    // hidden.
    btnConsArea->setVisible(m_config.areaExpandida);
    direita->addStretch(1);
    auto *lateral = new QWidget(this);
    lateral->setFixedWidth(360);
    lateral->setLayout(direita);
    meio->addWidget(lateral);
    layout->addLayout(meio, 1);
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    // A waiter terminal's footer links the waiter goals page when the store asks it.
    Untfuncoes::CriarBarraRodape(pnlRodape, true, ResultadosGarcom::ExibirLink());
    layout->addWidget(pnlRodape);

    connect(sbUP, &QPushButton::clicked, this, [this] { Untfuncoes::PaginarGrade(dbcgMesas, -1); });
    connect(sbDown, &QPushButton::clicked, this, [this] { Untfuncoes::PaginarGrade(dbcgMesas, 1); });
    connect(btnAtuaMapaMesa, &QPushButton::clicked, this, [this] {
        // Starting the count again puts the next automatic refresh a full 20 seconds after this
        // one.
        gi_ContAtuaMapa = 0;
        AtualizarTabela();
    });
    connect(btnFechMesa, &QPushButton::clicked, this, [this] {
        // F5 clicks this same button, so the block holds for the keyboard as well.
        if (MDIdentity->bPDV_MESNAOPERMITIRFECHATO) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Este PDV não está habilitado para fazer o fechamento da mesa."));
            return;
        }
        OperMesa(QLatin1Char('F'));
    });
    connect(btnTransf, &QPushButton::clicked, this, [this] { OperMesa(QLatin1Char('T')); });
    connect(btnConsArea, &QPushButton::clicked, this, [this] {
        // A waiter terminal takes the touch lookup only on a touch screen.
        const bool touch = sModoVenda == QLatin1String("TS")
                           || (sModoVenda == QLatin1String("T") && MDIdentity->bPDV_TERMINALGARCOMTOUCH);
        const int mesa = TfrmConsMesaArea::ExibirForm(touch);
        // The lookup returns 0 when nothing was chosen, and localizar gives -1 for a table that
        // the current filter hides; in both cases the current panel stays as it is.
        const int linha = mesa > 0 ? m_modelo->localizar(mesa) : -1;
        if (linha >= 0)
            mostrarLinha(linha);
        edMesa->setFocus();
    });
    connect(btnFechar2, &QPushButton::clicked, this, &QDialog::reject);
    connect(dbcgMesas, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            escolherPainel(i.row());
    });
    tmrMapaMesa = new QTimer(this);
    tmrMapaMesa->setObjectName(QStringLiteral("tmrMapaMesa"));
    // One tick a second drives the countdown; tmrMapaMesaTimer counts 20 of them for a reload.
    tmrMapaMesa->setInterval(1000);
    connect(tmrMapaMesa, &QTimer::timeout, this, [this] { tmrMapaMesaTimer(); });
    // Needs the buttons made by montarFiltros, so it comes last.
    pintarFiltros();
}

TfrmMapaMesa::~TfrmMapaMesa() = default;

QWidget *TfrmMapaMesa::montarDados()
{
    auto *pnl = new QWidget(this);
    pnl->setObjectName(QStringLiteral("pnlDados"));
    pnl->setStyleSheet(QStringLiteral("QWidget#pnlDados { background: white; border: 1px solid #C8D4E4; border-radius: 6px; }"));
    auto *g = new QGridLayout(pnl);
    // Tight lines: with the expanded area's line too, the side column still fits a 768-pixel screen.
    g->setVerticalSpacing(2);
    g->addWidget(rotuloMapa(pnl, QStringLiteral("Dados da mesa"), nullptr, true), 0, 0, 1, 3);
    imgDados = rotuloMapa(pnl, QString(), "imgDados");
    imgDados->setFixedSize(64, 64);
    // The picture spans rows 1 to 4 beside the first fields, whose captions go in column 1 and
    // values in column 2.
    g->addWidget(imgDados, 1, 0, 4, 1);
    int linha = 1;
    // Adds a caption and its value on the next grid row and returns the value label. The row is
    // used up even when the field is hidden afterwards. rotuloSaida hands back the caption where
    // it must be hidden or disabled along with the value.
    auto campo = [&](const QString &rotulo, const char *nome, QLabel **rotuloSaida = nullptr) {
        QLabel *r = rotuloMapa(pnl, rotulo);
        if (rotuloSaida)
            *rotuloSaida = r;
        QLabel *v = rotuloMapa(pnl, QString(), nome, true);
        g->addWidget(r, linha, 1);
        g->addWidget(v, linha, 2);
        ++linha;
        return v;
    };
    dbeMesa2 = campo(QStringLiteral("Mesa:"), "dbeMesa2");
    QLabel *rotuloArea = nullptr;
    dbeArea2 = campo(QStringLiteral("Área: "), "dbeArea2", &rotuloArea);
    // Must run before the expanded area's field is added, because that call reuses rotuloArea for
    // its own caption.
    rotuloArea->setVisible(m_config.area);
    dbeArea2->setVisible(m_config.area);
    // Expanded areas add their own line under the area's.
    dbAreaExp = campo(QStringLiteral("Área Expandida: "), "dbAreaExp", &rotuloArea);
    rotuloArea->setVisible(m_config.areaExpandida);
    dbAreaExp->setVisible(m_config.areaExpandida);
    DBText1 = campo(QStringLiteral("Garçom Conferência"), "DBText1", &lblGarcomConf);
    lblGarcomConf->setVisible(m_config.garcomConferencia);
    DBText1->setVisible(m_config.garcomConferencia);
    DBText2 = campo(QStringLiteral("Valor Total:"), "DBText2");
    DBText3 = campo(QStringLiteral("Hr. Abertura:"), "DBText3");
    dbtHrConfere = campo(QStringLiteral("Hr. Fechato:"), "dbtHrConfere");
    lblDifeMesaAber = campo(QStringLiteral("Tempo Mesa Aberta:"), "lblDifeMesaAber");
    lblDifeMesaAber->setText(QStringLiteral("00:00"));
    pnlSituacao = rotuloMapa(pnl, QString(), "pnlSituacao", true);
    // Stays hidden until mostrarLinha has a table whose state it can name.
    pnlSituacao->hide();
    g->addWidget(pnlSituacao, linha, 0, 1, 3);
    return pnl;
}

QWidget *TfrmMapaMesa::montarFiltros()
{
    // The container is kept in m_filtros so that clicFiltro can disable the whole group at once.
    auto *pnl = m_filtros = new QWidget(this);
    auto *g = new QGridLayout(pnl);
    g->setContentsMargins(0, 4, 0, 4);
    g->setSpacing(4);
    g->addWidget(rotuloMapa(pnl, QStringLiteral("Selecione o filtro do Mapa de Mesa:"), nullptr, true), 0, 0, 1, 2);
    int n = 0;
    auto filtro = [&](const QString &texto, const char *nome, Filtro f, Situacao figura) {
        auto *b = botaoMapa(pnl, texto, nome);
        b->setMinimumHeight(34);
        b->setIcon(QIcon(MapaMesaTela::imagemSituacao(figura, 24)));
        b->setIconSize(QSize(24, 24));
        connect(b, &QPushButton::clicked, this, [this, f] { clicFiltro(f); });
        // Fills two columns from row 1: the buttons numbered 0 to 3 go to (1,0), (1,1), (2,0) and
        // (2,1), which leaves row 3 for the button that shows all tables.
        g->addWidget(b, 1 + n / 2, n % 2);
        ++n;
        return b;
    };
    btnMesaOcio = filtro(QStringLiteral("Mesa Ociosa"), "btnMesaOcio", Filtro::Ociosa, Situacao::Ociosa);
    btnMesaDisp = filtro(QStringLiteral("Mesa Disponível"), "btnMesaDisp", Filtro::Disponivel, Situacao::Disponivel);
    btnMesaOcup = filtro(QStringLiteral("Mesa Ocupada"), "btnMesaOcup", Filtro::Ocupada, Situacao::Ocupada);
    btnMesaAguaFech = filtro(QStringLiteral("Aguardando Fechamento"), "btnMesaAguaFech", Filtro::AguardandoFechamento,
                             Situacao::AguardandoFechamento);
    btnMesaToda = botaoMapa(pnl, QStringLiteral("Exibir todas Mesas"), "btnMesaToda");
    btnMesaToda->setMinimumHeight(34);
    connect(btnMesaToda, &QPushButton::clicked, this, [this] { clicFiltro(Filtro::Todas); });
    g->addWidget(btnMesaToda, 3, 0, 1, 2);
    // A hidden button still has its filter and its place in the grid, so pintarFiltros can treat
    // the five alike.
    btnMesaOcio->setVisible(m_config.exibOciosa);
    btnMesaDisp->setVisible(m_config.exibDisponivel);
    return pnl;
}

QWidget *TfrmMapaMesa::montarTeclado()
{
    auto *pnl = new QWidget(this);
    auto *g = new QGridLayout(pnl);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(rotuloMapa(pnl, QStringLiteral("Mesa"), nullptr, true), 0, 0);
    edMesa = new QLineEdit(pnl);
    edMesa->setObjectName(QStringLiteral("edMesa"));
    edMesa->setMaxLength(4);
    // Typing is limited to four digits, so the number stays between 0 and 9999. The validator does
    // not hold back setText, which the keypad and escolherPainel use.
    edMesa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edMesa));
    QFont f = edMesa->font();
    f.setPointSize(18);
    edMesa->setFont(f);
    edMesa->installEventFilter(this);
    g->addWidget(edMesa, 0, 1, 1, 3);
    // Four keys a row: the digits, the back key, "Limpar", the comma and "Enter".
    const QStringList teclas{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("←"),
                             QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QString(),
                             QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral(","),
                             QStringLiteral("0")};
    for (int k = 0; k < teclas.size(); ++k) {
        const QString t = teclas[k];
        // The empty entry, index 7, keeps the cell at row 2, column 3 free for "Limpar". The list
        // ends with "0" at index 12, row 4, column 0, and "Enter" takes the three cells after it.
        if (t.isEmpty())
            continue;
        // The comma and the arrow get names of their own; a digit gives its own, such as btn7.
        const QByteArray nome = t == QLatin1String(",")    ? QByteArray("btnDecimal")
                                : t == QStringLiteral("←") ? QByteArray("btnBack")
                                                           : QByteArray("btn") + t.toLatin1();
        auto *b = botaoMapa(pnl, t, nome.constData());
        b->setMinimumHeight(36);
        // The comma key is there for the layout but stays disabled: its click would put a comma in
        // the edit through setText, past the validator.
        b->setEnabled(t != QLatin1String(","));
        g->addWidget(b, 1 + k / 4, k % 4);
        connect(b, &QPushButton::clicked, this, [this, t] {
            if (t == QStringLiteral("←"))
                DialogoVenda::apagarUltimo(edMesa);
            else if (edMesa->text().size() < 4)
                edMesa->setText(edMesa->text() + t);
            edMesa->setFocus();
            edMesa->end(false);
        });
    }
    auto *limpar = botaoMapa(pnl, QStringLiteral("Limpar"), "btnLimpar");
    btnEnter = botaoMapa(pnl, QStringLiteral("Enter"), "btnEnter");
    btnEnter->setMinimumHeight(36); // as high as the keys beside it: the side column fits a 768-pixel screen
    btnEnter->setStyleSheet(QStringLiteral("QPushButton { background: #1F4E8C; color: white; font-weight: bold; }"));
    g->addWidget(limpar, 2, 3);
    g->addWidget(btnEnter, 4, 1, 1, 3);
    connect(limpar, &QPushButton::clicked, this, [this] {
        edMesa->clear();
        edMesa->setFocus();
    });
    connect(btnEnter, &QPushButton::clicked, this, [this] { ConfirmarMesa(); });
    // textChanged also fires for setText, so typed digits, keypad keys and clicked panels all move
    // the map to the matching table.
    connect(edMesa, &QLineEdit::textChanged, this, [this](const QString &t) { localizar(t); });
    connect(edMesa, &QLineEdit::returnPressed, this, [this] {
        // Return on an empty edit does nothing, whereas the "Enter" button passes the empty text
        // on to ConfirmarMesa.
        if (!edMesa->text().trimmed().isEmpty())
            ConfirmarMesa();
    });
    return pnl;
}

// Draws the buttons from the state held in filtros, so it has to be called after each change
// there; the buttons keep no state of their own.
void TfrmMapaMesa::pintarFiltros()
{
    const std::pair<QPushButton *, Filtro> botoes[] = {{btnMesaOcio, Filtro::Ociosa},
                                                      {btnMesaDisp, Filtro::Disponivel},
                                                      {btnMesaOcup, Filtro::Ocupada},
                                                      {btnMesaAguaFech, Filtro::AguardandoFechamento},
                                                      {btnMesaToda, Filtro::Todas}};
    for (const auto &[b, f] : botoes) {
        const bool ligado = filtros.ligado(f);
        b->setProperty("ligado", ligado);
        // On: #3399FF with white text; off: white with navy text.
        b->setStyleSheet(ligado ? QStringLiteral("QPushButton { background: #3399FF; color: white; font-weight: bold; }")
                                : QStringLiteral("QPushButton { background: white; color: navy; }"));
    }
}

// The filter state changes first, since both the painting and the loading read it. The group is
// disabled and the timer stopped while the rows load, so that neither another click nor a tick
// starts a second load in the middle of this one.
void TfrmMapaMesa::clicFiltro(Filtro f)
{
    gi_ContAtuaMapa = 0;
    filtros.ClicBotoFilt(f);
    pintarFiltros();
    m_filtros->setEnabled(false);
    tmrMapaMesa->stop();
    AtualizarTabela();
    m_filtros->setEnabled(true);
    tmrMapaMesa->start();
}

// Loads the rows that pass the current filters and goes back to the first table, whichever panel
// was current before. The text in edMesa is left alone; callers that want it empty clear it
// themselves.
void TfrmMapaMesa::AtualizarTabela()
{
    lblDifeMesaAber->setVisible(lblDifeMesaAber->text() != QLatin1String("00:00"));
    // Painting is held back until the new rows are in place, which avoids flicker during the
    // reset.
    dbcgMesas->setUpdatesEnabled(false);
    m_modelo->definir(MapaMesa::Carregar(filtros, m_config));
    gi_MesaEscolhida = 0;
    dbcgMesas->setUpdatesEnabled(true);
    mostrarLinha(m_modelo->rowCount() > 0 ? 0 : -1);
    if (m_modelo->rowCount() > 0) {
        lblDifeMesaAber->setText(tempoAberta(m_modelo->linha(0).VME_HRABERTURA, false));
        dbcgMesas->scrollToTop();
    }
}

// Makes a row current and copies it into the side panel. A negative row means that there is
// nothing to show and empties the fields; any other value must be a valid row.
void TfrmMapaMesa::mostrarLinha(int linha)
{
    pnlcdsVazio->setVisible(m_modelo->rowCount() == 0);
    if (linha < 0) {
        imgDados->clear();
        for (QLabel *l : {dbeMesa2, dbeArea2, dbAreaExp, DBText1, DBText2, DBText3, dbtHrConfere})
            l->clear();
        return;
    }
    // With single selection this also selects the panel, and the selection is what gives it the
    // orange frame.
    dbcgMesas->setCurrentIndex(m_modelo->index(linha));
    const Linha &l = m_modelo->linha(linha);
    imgDados->setPixmap(MapaMesaTela::imagemSituacao(l.situacao, 64));
    pnlSituacao->setText(MapaMesa::textoSituacao(l.situacao));
    pnlSituacao->show();
    dbeMesa2->setText(QString::number(l.MES_CODIGO));
    dbeArea2->setText(l.VME_AREA);
    dbAreaExp->setText(l.VME_AREA);
    DBText1->setText(l.GarcomConferencia);
    lblGarcomConf->setEnabled(l.situacao != Situacao::Ocupada);
    // A table without a sale status shows no total at all instead of a zero.
    DBText2->setText(l.VEN_SITUACAO.isEmpty() ? QString() : l.VEN_VLRTOTAL.format(QStringLiteral("###,###,##0.00")).trimmed());
    DBText3->setText(hhmm(l.VME_HRABERTURA));
    // An occupied table shows dashes; in the other states the time appears, or nothing when none
    // is recorded.
    dbtHrConfere->setText(l.situacao == Situacao::Ocupada ? QStringLiteral("--") : hhmm(l.VME_HRCONFERE));
}

// Runs at each change of the text, so typing 12 goes to table 1 first, if it is on the map, and
// then to table 12. Leading zeros do not matter: "012" finds 12. Without a match the current panel
// stays.
void TfrmMapaMesa::localizar(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return;
    const int linha = m_modelo->localizar(texto.trimmed().toInt());
    if (linha >= 0)
        mostrarLinha(linha);
}

// The first tick after a reload shows 19 seconds, the nineteenth shows 1, and the twentieth
// reloads the rows and shows 20 again.
void TfrmMapaMesa::tmrMapaMesaTimer()
{
    ++gi_ContAtuaMapa;
    if (gi_ContAtuaMapa >= 20) {
        gi_ContAtuaMapa = 0;
        AtualizarTabela();
        btnAtuaMapaMesa->setText(kContagem.arg(20));
        return;
    }
    btnAtuaMapaMesa->setText(kContagem.arg(20 - gi_ContAtuaMapa));
}

// Disabling edMesa also takes the focus away from it, so whoever enables the group again has to
// set the focus, as ConfirmarMesa does.
void TfrmMapaMesa::HabilitaTeclado(bool habilitar)
{
    for (QWidget *w : {static_cast<QWidget *>(edMesa), static_cast<QWidget *>(btnEnter), static_cast<QWidget *>(dbcgMesas),
                       static_cast<QWidget *>(btnFechar2)})
        w->setEnabled(habilitar);
}

// Puts the panel's number in edMesa and confirms it, so a click follows the same path as a typed
// number.
void TfrmMapaMesa::escolherPainel(int linha)
{
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    edMesa->setText(QString::number(m_modelo->linha(linha).MES_CODIGO));
    ConfirmarMesa();
    // ConfirmarMesa may have reloaded the rows, so the row received may now be another table or
    // none; the current index is read again instead.
    const QModelIndex atual = dbcgMesas->currentIndex();
    lblDifeMesaAber->setText(atual.isValid() ? tempoAberta(m_modelo->linha(atual.row()).VME_HRABERTURA, true) : QString());
}

// Runs the choice of the table in edMesa. Input and timer are off meanwhile, so the rows are not
// reloaded and no second table is chosen while the sale screen is open. When the map stays,
// everything is switched back on with an empty edit and fresh rows; when it closes, they stay off.
void TfrmMapaMesa::ConfirmarMesa()
{
    HabilitaTeclado(false);
    tmrMapaMesa->stop();
    const QString modo = sModoVenda;
    // The callback opens the sale screen through the telaVenda hook; modo is captured by value.
    // The result tells whether the map stays open.
    const bool ficar = EscolhaMesa::ConfirmarMesa(edMesa->text(), modo, [modo] {
        const std::function<bool(const QString &)> &tela = telaVenda();
        return tela ? tela(modo) : true;
    });
    // Taken before the edit is cleared. It lasts only when the map closes, because AtualizarTabela
    // below sets it back to 0.
    gi_MesaEscolhida = edMesa->text().toInt();
    if (m_figuras)
        m_figuras->Atualizar();
    if (!ficar) {
        reject();
        return;
    }
    HabilitaTeclado(true);
    edMesa->clear();
    AtualizarTabela();
    edMesa->setFocus();
    gi_ContAtuaMapa = 0;
    tmrMapaMesa->start();
}

// 'F' closes a table and any other letter is treated as the transfer. The table is the number in
// edMesa, not the highlighted panel.
void TfrmMapaMesa::OperMesa(QChar operacao)
{
    QPushButton *b = operacao == QLatin1Char('F') ? btnFechMesa : btnTransf;
    if (!b->isEnabled())
        return;
    // While the operation runs the disabled button ignores both the mouse and its shortcut key, so
    // it cannot be started twice.
    b->setEnabled(false);
    const bool ficar = EscolhaMesa::OperMesa(edMesa->text(), operacao, sModoVenda);
    b->setEnabled(true);
    if (!ficar) {
        reject();
        return;
    }
    edMesa->clear();
    edMesa->setFocus();
    AtualizarTabela();
}

bool TfrmMapaMesa::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (o == edMesa && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            const int atual = dbcgMesas->currentIndex().isValid() ? dbcgMesas->currentIndex().row() : 0;
            const int nova = qBound(0, atual + (k->key() == Qt::Key_Up ? -1 : 1), m_modelo->rowCount() - 1);
            if (m_modelo->rowCount() > 0)
                mostrarLinha(nova);
            // The key is consumed here, so the arrows move the highlighted panel while the focus
            // and the typed text stay in edMesa.
            return true;
        }
        if (o == dbcgMesas && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_modelo->rowCount() > 0) {
            // With no current panel, Enter takes the first one.
            escolherPainel(dbcgMesas->currentIndex().isValid() ? dbcgMesas->currentIndex().row() : 0);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmMapaMesa::keyPressEvent(QKeyEvent *e)
{
    // Alt+G is tested before the next check, which passes combinations with Shift, Ctrl or Alt on
    // to the dialog; in the other order it would never open the drawer.
    if (Untfuncoes::Atalho(e, Qt::Key_G, Qt::AltModifier)) {
        Untfuncoes::AbrirGaveta(sModoVenda, false);
        return;
    }
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F2:
        // click() already does nothing on a disabled button but still works on a hidden one, so
        // the visibility has to be tested here.
        if (btnConsArea->isVisible() && btnConsArea->isEnabled())
            btnConsArea->click();
        return;
    case Qt::Key_F5:
        // Going through the button keeps its handler's checks and has no effect while OperMesa
        // holds it disabled.
        btnFechMesa->click();
        return;
    case Qt::Key_F7:
        btnTransf->click();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

bool TfrmMapaMesa::ExibirForm(const QString &ModoVenda)
{
    Q_UNUSED(ModoVenda); // the terminal decides the mode
    TmdMesa &m = TmdMesa::criar();
    const QString modo = EscolhaMesa::ModoVenda();
    // The fiscal printer is checked when table sales go to it, except on a waiter terminal.
    bool ok = true;
    if (TMDFiscal::TipoVendaFiscalPDV(int(tvMesa)) && !MDIdentity->bPDV_TERMINALGARCOM)
        ok = ValidarECFTelaVenda(m.sVEN_NUMSERIE);
    else
        m.sVEN_NUMSERIE.clear();
    if (!ok)
        return false;
    TfrmMapaMesa frm;
    // The mode must be set before exec(), as the buttons and keys read it.
    frm.sModoVenda = modo;
    frm.setWindowState(Qt::WindowFullScreen);
    frm.AtualizarTabela();
    frm.tmrMapaMesa->start();
    frm.edMesa->setFocus();
    frm.exec();
    return false;
}

void RegistrarMenuMesa()
{
    MenuPrincipal::Botao b;
    b.ordem = 55; // beside the counter sale
    b.legenda = QStringLiteral("Venda Mesa");
    // MD is tested first, so MDIdentity is not read when it does not exist.
    b.visivel = [] { return MD.exists() && MDIdentity->bPDV_VDMESA; };
    // The checks run in order and the first that fails stops the opening: an open cash register,
    // then the pending withdrawal, then the document settings.
    b.verificar = [] {
        if (!TMDCaixa::instancia().CaixaAberto()) {
            Untfuncoes::MensCaixFech(); // a sale terminal is offered the opening
            return false;
        }
        // A drawer holding more than the blocking amount opens no sale until a withdrawal.
        if (!TMDCaixa::instancia().VeriSangObriCaix(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO, MDIdentity->iCAI_ABERTURA))
            return false;
        // A terminal of electronic documents opens the sale only with its payment methods and
        // its middleware configured.
        return RegrasNFCe::ConfiguracaoVendaNFCe(ModuloAtual());
    };
    b.abrir = [] { (void)TfrmMapaMesa::ExibirForm(); };
    MenuPrincipal::registrar(b);
}
