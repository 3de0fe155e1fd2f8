/*
 * Shows, for one store and one opening day, which cards were used and which were not, as two paged
 * grids of number tiles, and prints the same lists as text. The consult checks the typed date,
 * loads the day, trims it to the chosen query type and keeps the outcome in `m_dia`, from which
 * the grids, the totals and the print are filled. The print button is enabled by a consult that
 * found cards and disabled by `limpar`, which runs again when the operator returns to the date or
 * the type, so the print follows a consult of the filters shown.
 */
#include "reports/ui/TfrmConsCartoes.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_day.h"
#include "core/Untfuncoes_dialog.h"
#include "core/log/TMDLogs.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "reports/ui/TelaRelatorio.h"
#include "kit/Barras.h"
#include "kit/TInterface.h"
#include "kit/TileVenda.h"
#include "kit/Untfuncoes_mensagens.h"
#include "kit/Untfuncoes_tela.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// One page holds 4 x 6 = 24 tiles, so 30 cards need two pages, the second with 6 tiles.
// `resizeEvent` divides the viewport by these numbers.
constexpr int kColunas = 4, kLinhas = 6;

// A card number on the skin's item gradient; the selected tile is yellow.
class DelegadoCartao : public QStyledItemDelegate
{
public:
    // The grid is the delegate's parent, so it also frees it, and is kept in `m_grade` because the
    // tile size is read from the grid's current cell size whenever it is asked for.
    explicit DelegadoCartao(QListView *grade) : QStyledItemDelegate(grade), m_grade(grade) {}
    // A tile fills its cell of the page.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return m_grade->gridSize(); }
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        // With no spacing between cells, this inset of 2 pixels a side is what separates the
        // tiles: two neighbours stand 4 pixels apart.
        const QRect r = opt.rect.adjusted(2, 2, -2, -2);
        // The view hands the same painter on to the next tile, so the brush, pen, font and
        // antialiasing set here are undone by the `restore` at the end.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (opt.state & QStyle::State_Selected) {
            p->setBrush(QColor(Qt::yellow));
        } else {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, MendroInterface->ColorItemFrom);
            g.setColorAt(1, MendroInterface->ColorItemTo);
            p->setBrush(g);
        }
        p->setPen(MendroInterface->corEscura);
        p->drawRoundedRect(r, 4, 4);
        QFont f = opt.font;
        f.setPointSize(14);
        f.setBold(true);
        p->setFont(f);
        // The text colour follows the background chosen above: black on the yellow of a selected
        // tile, white on the gradient.
        p->setPen(opt.state & QStyle::State_Selected ? QColor(Qt::black) : QColor(Qt::white));
        p->drawText(r, Qt::AlignCenter, i.data().toString());
        p->restore();
    }

private:
    QListView *m_grade;
};

// Four columns by six rows of tiles fill the visible page, whatever the window's size.
class GradeCartoes : public QListView
{
public:
    explicit GradeCartoes(QWidget *pai) : QListView(pai)
    {
        // Icon mode brings free movement by default; `Static` below keeps the operator from
        // dragging tiles out of their order, and `Adjust` lays them out again when the window
        // changes size.
        setViewMode(QListView::IconMode);
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setMovement(QListView::Static);
        setUniformItemSizes(true);
        setSpacing(0);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::SingleSelection);
        // With both scroll bars off, the page buttons beside the grid do the paging, and the bars
        // take no width from the viewport that the cell size is worked out from.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // `setItemDelegate` does not take ownership; the delegate is freed with the grid because
        // the grid is its parent.
        setItemDelegate(new DelegadoCartao(this));
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        // The base class goes first so that the viewport measured next already has its new size.
        QListView::resizeEvent(e);
        const QSize v = viewport()->size();
        // Taking one pixel off the width keeps four cells strictly narrower than the viewport, so
        // the fourth does not wrap: 800 wide gives 799 / 4 = 199, and 4 x 199 = 796. A height of
        // 600 gives rows of 100. The floors of 40 and 24 keep the cell from becoming empty, which
        // would switch the grid layout off; in a viewport narrower than 160 four columns no longer
        // fit.
        setGridSize(QSize(qMax(40, (v.width() - 1) / kColunas), qMax(24, v.height() / kLinhas)));
    }
};

// The grid turned by one page; its current tile becomes the first one shown.
void paginar(QListView *grade, int sentido)
{
    // `sentido` is -1 for the upper button and 1 for the lower one.
    Untfuncoes::PaginarGrade(grade, sentido);
    // The centre of the first cell is probed because its corner lies on the cell's edge. `indexAt`
    // takes viewport coordinates, so after the turn this finds the tile now shown there.
    const QModelIndex primeiro = grade->indexAt(QPoint(grade->gridSize().width() / 2, grade->gridSize().height() / 2));
    // An empty list has no tile at that point, and its current index is then left as it is.
    if (primeiro.isValid())
        grade->setCurrentIndex(primeiro);
}

// The order of the vector is kept, so row n of a grid is element n of the list that is printed.
// Numbers become plain digits: 1042 gives "1042".
QStringList numeros(const std::vector<qint64> &v)
{
    QStringList l;
    l.reserve(qsizetype(v.size()));
    for (qint64 n : v)
        l << QString::number(n);
    return l;
}

// Opens the wait box with true and closes it with false. It does not close by itself at the end of
// a scope, so a path that opened it has to close it before returning.
void espera(bool mostrar)
{
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), true, false, mostrar);
}

} // namespace

TfrmConsCartoes::TfrmConsCartoes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConsCartoes"));
    setWindowTitle(QStringLiteral("Consulta de Cartões"));
    // The window has no system frame; the bar built in `pnlTitulo` stands in for it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, 4, false, false, false);
    v->addWidget(pnlTitulo);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 8, 12, 8);
    v->addLayout(corpo, 1);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Data de Abertura"), this));
    dedData = Relatorios::CampoData(this, QStringLiteral("dedData"));
    filtro->addWidget(dedData);
    filtro->addSpacing(16);
    filtro->addWidget(new QLabel(QStringLiteral("Tipo de Consuta"), this));
    cbxTipoConsulta = new QComboBox(this);
    cbxTipoConsulta->setObjectName(QStringLiteral("cbxTipoConsulta"));
    // The consult compares the index of this combo directly with `Todas`, `NaoUtilizados` and
    // `Utilizados`, so the order of the captions has to stay in step with those values.
    cbxTipoConsulta->addItems({QStringLiteral("Todas"), QStringLiteral("Cartões que não foram utilizados"), QStringLiteral("Cartões que foram utilizados")});
    cbxTipoConsulta->setCurrentIndex(Todas);
    filtro->addWidget(cbxTipoConsulta);
    btnConsultar = new QPushButton(QStringLiteral("Consultar [F2]"), this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConsultar->setFlat(true);
    // The button never takes the focus, so a click on it leaves the field the operator was in, and
    // Enter does not stop on it while moving between fields.
    btnConsultar->setFocusPolicy(Qt::NoFocus);
    btnConsultar->setCursor(Qt::PointingHandCursor);
    filtro->addWidget(btnConsultar);
    filtro->addStretch();
    corpo->addLayout(filtro);

    // The two lists side by side: title, count, tiles and their page buttons.
    auto *listas = new QHBoxLayout;
    // Builds one list column and stores its widgets through the reference parameters, so the same
    // code fills the members of both lists. The object names are passed in because the two columns
    // differ in them.
    const auto lista = [&](const QString &nomeTitulo, const QString &titulo, const QString &nomeQtde, const QString &nomeTotal,
                           const QString &nomeGrade, const QString &nomeSobe, const QString &nomeDesce, QLabel *&lblTitulo, QLabel *&lblQtde,
                           QLabel *&lblTotal, QListView *&grade, QStringListModel *&modelo, QPushButton *&sobe, QPushButton *&desce) {
        auto *col = new QVBoxLayout;
        lblTitulo = new QLabel(titulo, this);
        lblTitulo->setObjectName(nomeTitulo);
        lblTitulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
        col->addWidget(lblTitulo);
        auto *qtde = new QHBoxLayout;
        lblQtde = new QLabel(QStringLiteral("Quantidade:"), this);
        lblQtde->setObjectName(nomeQtde);
        lblTotal = new QLabel(QStringLiteral("0"), this);
        lblTotal->setObjectName(nomeTotal);
        qtde->addWidget(lblQtde);
        qtde->addWidget(lblTotal);
        qtde->addStretch();
        col->addLayout(qtde);
        auto *linha = new QHBoxLayout;
        grade = new GradeCartoes(this);
        grade->setObjectName(nomeGrade);
        // The model belongs to its grid and is freed with it.
        modelo = new QStringListModel(grade);
        grade->setModel(modelo);
        linha->addWidget(grade, 1);
        auto *botoes = new QVBoxLayout;
        sobe = new QPushButton(QStringLiteral("▲"), this);
        sobe->setObjectName(nomeSobe);
        desce = new QPushButton(QStringLiteral("▼"), this);
        desce->setObjectName(nomeDesce);
        // Without the focus these buttons can be clicked while a list keeps it, and without auto
        // default the dialog does not pick them as the button Enter presses.
        for (QPushButton *b : {sobe, desce}) {
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoDefault(false);
            b->setMinimumSize(56, 56);
        }
        botoes->addWidget(sobe);
        botoes->addStretch();
        botoes->addWidget(desce);
        linha->addLayout(botoes);
        col->addLayout(linha, 1);
        listas->addLayout(col, 1);
        // The slots outlive this call, so they capture a copy of the grid pointer instead of the
        // reference parameter.
        QListView *g = grade;
        connect(sobe, &QPushButton::clicked, this, [g] { paginar(g, -1); });
        connect(desce, &QPushButton::clicked, this, [g] { paginar(g, 1); });
    };
    lista(QStringLiteral("lblNaoUtilizados"), QStringLiteral("CARTÕES QUE NÃO FORAM UTILIZADOS"), QStringLiteral("lblQtdeNaoUtilizados"),
          QStringLiteral("lblTotalNaoUtilizado"), QStringLiteral("dbcgNaoUtilizado"), QStringLiteral("btnUpProduto"), QStringLiteral("btnDownProduto"),
          lblNaoUtilizados, lblQtdeNaoUtilizados, lblTotalNaoUtilizado, dbcgNaoUtilizado, m_naoUtilizados, btnUpProduto, btnDownProduto);
    listas->addSpacing(16);
    // By their place in the arguments, `JvTransparentButton1` turns this list a page back and
    // `JvTransparentButton2` a page forward.
    lista(QStringLiteral("lblComVenda"), QStringLiteral("CARTÕES QUE FORAM UTILIZADOS"), QStringLiteral("lblQtdeComVenda"),
          QStringLiteral("lblTotalComVenda"), QStringLiteral("dbcgComVenda"), QStringLiteral("JvTransparentButton1"),
          QStringLiteral("JvTransparentButton2"), lblComVenda, lblQtdeComVenda, lblTotalComVenda, dbcgComVenda, m_comVenda, JvTransparentButton1,
          JvTransparentButton2);
    corpo->addLayout(listas, 1);

    auto *acoes = new QHBoxLayout;
    acoes->addStretch();
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnImprimir, btnFechar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumSize(150, 48);
        acoes->addWidget(b);
    }
    corpo->addLayout(acoes);

    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    v->addWidget(pnlRodape);

    connect(btnConsultar, &QPushButton::clicked, this, &TfrmConsCartoes::btnConsultarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmConsCartoes::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Just the date and the type are watched. The grids are left out on purpose of the design:
    // moving the focus into a list must keep the result that `eventFilter` would drop.
    for (QWidget *w : {static_cast<QWidget *>(dedData), static_cast<QWidget *>(cbxTipoConsulta)})
        w->installEventFilter(this);
    // Enter and Esc move along this chain through `focusNextChild` and `focusPreviousChild`, so
    // changing it changes what those keys do.
    setTabOrder(dedData, cbxTipoConsulta);
    setTabOrder(cbxTipoConsulta, dbcgNaoUtilizado);
    setTabOrder(dbcgNaoUtilizado, dbcgComVenda);

    // The day starts on the store's open cash day, or today; the operator may type another.
    QDate dia;
    if (!Untfuncoes::DiaAberto(MDIdentity(ModuloAtual()).iLOJ_CODIGO, dia))
        dia = QDate::currentDate();
    // The text has the dd/mm/yyyy form that `LerData` reads back in the consult.
    dedData->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
    // This comes last because it writes to the models, total labels and print button created
    // above.
    limpar();
}

// The dialog lives on the stack and `exec` blocks until it is closed. The backdrop is declared
// after it and is therefore destroyed first.
void TfrmConsCartoes::ExibirForm()
{
    TfrmConsCartoes t;
    t.setWindowState(Qt::WindowFullScreen);
    Untfuncoes::TelaAlphaBlend fundo;
    t.dedData->setFocus();
    t.exec();
}

QStringList TfrmConsCartoes::cartoesNaoUtilizados() const { return m_naoUtilizados->stringList(); }
QStringList TfrmConsCartoes::cartoesComVenda() const { return m_comVenda->stringList(); }

// Greys the captions and count of a list that was not asked for; the grids themselves stay
// enabled.
void TfrmConsCartoes::habilitarRotulos(bool naoUtilizados, bool comVenda)
{
    for (QLabel *l : {lblNaoUtilizados, lblQtdeNaoUtilizados, lblTotalNaoUtilizado})
        l->setEnabled(naoUtilizados);
    for (QLabel *l : {lblComVenda, lblQtdeComVenda, lblTotalComVenda})
        l->setEnabled(comVenda);
}

// Returns the screen to its state before a consult, leaving the typed date and the type alone. The
// stored day goes together with the tiles, so no print can use a day that is no longer shown.
void TfrmConsCartoes::limpar()
{
    m_dia = {};
    m_mostraNaoUtilizados = m_mostraComVenda = false;
    m_naoUtilizados->setStringList({});
    m_comVenda->setStringList({});
    lblTotalNaoUtilizado->setText(QStringLiteral("0"));
    lblTotalComVenda->setText(QStringLiteral("0"));
    btnImprimir->setEnabled(false);
    habilitarRotulos(false, false);
}

void TfrmConsCartoes::btnConsultarClick()
{
    // A refused date ends the consult before the query. Its text is selected, so the next key
    // typed replaces it.
    if (!Untfuncoes::ValidarData(dedData->text(), true)) {
        dedData->setFocus();
        dedData->selectAll();
        return;
    }
    // Clearing before the query means that a failed one leaves empty lists and printing disabled,
    // not the previous day's cards.
    limpar();
    const QDate dia = Relatorios::LerData(dedData->text());
    espera(true);
    std::optional<RelatoriosCartao::CartoesDia> d = RelatoriosCartao::Cartoes(MDIdentity(ModuloAtual()).iLOJ_CODIGO, dia);
    // No value means the query failed, which differs from a day without cards: the wait box is
    // closed and no audit row is written.
    if (!d) {
        espera(false);
        return; // the database's refusal was shown
    }
    const int tipo = cbxTipoConsulta->currentIndex();
    // `Todas` differs from both values and so shows both lists. With 12 unused and 3 used cards,
    // `Utilizados` empties the first list and the totals read 0 and 3.
    m_mostraNaoUtilizados = tipo != Utilizados;
    m_mostraComVenda = tipo != NaoUtilizados;
    if (!m_mostraNaoUtilizados)
        d->naoUtilizados.clear();
    if (!m_mostraComVenda)
        d->comVenda.clear();
    // The day is stored after the trimming, so the totals, the check for an empty result and the
    // print see just the lists asked for.
    m_dia = std::move(*d);
    m_naoUtilizados->setStringList(numeros(m_dia.naoUtilizados));
    m_comVenda->setStringList(numeros(m_dia.comVenda));
    lblTotalNaoUtilizado->setText(QString::number(m_dia.naoUtilizados.size()));
    lblTotalComVenda->setText(QString::number(m_dia.comVenda.size()));
    habilitarRotulos(m_mostraNaoUtilizados, m_mostraComVenda);
    // Selects the first tile of a list that has rows; an empty model has no such index.
    for (QListView *g : {dbcgNaoUtilizado, dbcgComVenda})
        if (g->model()->rowCount() > 0)
            g->setCurrentIndex(g->model()->index(0, 0));
    // Because of the trimming, a day whose cards were all used still gives this warning when the
    // unused ones were asked for.
    if (m_dia.naoUtilizados.empty() && m_dia.comVenda.empty()) {
        // The wait box is closed first so that it does not stay up while the warning waits for its
        // answer.
        espera(false);
        Relatorios::Aviso(QStringLiteral("Nenhum cartão encontrado nesta data ."));
        btnImprimir->setEnabled(false);
    } else {
        (tipo == Utilizados ? dbcgComVenda : dbcgNaoUtilizado)->setFocus();
        // The focus has just moved to a grid, which has no event filter, so the result stays.
        // `Utilizados` leads to the second list, the other two types to the first.
        btnImprimir->setEnabled(true);
    }
    espera(false);
    TMDCore &md = ModuloAtual();
    // The audit row is written whether or not cards were found, but not for a refused date or a
    // failed query.
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, 77, 5, QString());
}

void TfrmConsCartoes::btnImprimirClick()
{
    // The button's state is checked here too, so a direct call prints nothing without a result,
    // and the question is not asked then.
    if (!btnImprimir->isEnabled() || !Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?")))
        return;
    tImpressora imp;
    Untfuncoes::DadosImpressora(73, imp);
    // This report is written as text and the query passed to `ImprimirPerfil` is empty, so a
    // profile marked `ImpWindows` gets a message and ends here.
    if (imp.ImpWindows) {
        Untfuncoes::MsgSemRelWindows();
        return;
    }
    RelatoriosCartao::CabecalhoCartoes c;
    c.loja = MDIdentity(ModuloAtual()).iLOJ_CODIGO;
    // These flags date from the last consult, not from the combo's present index, so the heading
    // agrees with the lists in `m_dia`.
    c.naoUtilizados = m_mostraNaoUtilizados;
    c.comVenda = m_mostraComVenda;
    // The question was answered above, hence `confirmar` is false in the call; `exigirSelecionada`
    // is true, so a printer must be selected for the report. The result is ignored because
    // `ImprimirPerfil` itself tells why nothing was printed.
    espera(true);
    (void)Relatorios::ImprimirPerfil(73, {}, {}, [&](ArquivoImpressao &F, const tImpressora &p) { RelatoriosCartao::TextoCartoes(F, p, c, m_dia); },
                                     false, true);
    espera(false);
}

bool TfrmConsCartoes::eventFilter(QObject *o, QEvent *e)
{
    // The day or the query type taken up again: the lists shown go.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        if (auto *w = qobject_cast<QWidget *>(o))
            Untfuncoes::MudaCor(w, e->type() == QEvent::FocusIn ? QLatin1Char('E') : QLatin1Char('S'));
    // (The window taking the focus back after a message is not the operator entering it.)
    if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason)
        limpar();
    // The event is passed on, so the field still handles its own focus change.
    return QDialog::eventFilter(o, e);
}

void TfrmConsCartoes::keyPressEvent(QKeyEvent *e)
{
    // Combinations with Shift, Ctrl or Alt are left to the dialog, so Ctrl+F2, for one, does not
    // consult.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    // The keys below act according to the field that has the focus, which the buttons never take.
    QWidget *foco = focusWidget();
    switch (e->key()) {
    // Esc closes the window from the date alone. From either list it goes straight to the type,
    // skipping the other list, and that focus change clears the result; from the type it goes back
    // to the date. Left to the base class, Esc would close the dialog from anywhere.
    case Qt::Key_Escape:
        if (foco == dedData)
            reject();
        else if (foco == dbcgNaoUtilizado || foco == dbcgComVenda)
            cbxTipoConsulta->setFocus();
        else
            focusPreviousChild();
        return;
    // In a list F2 does nothing, while a click on the button consults wherever the focus is.
    case Qt::Key_F2:
        if (foco == dedData || foco == cbxTipoConsulta)
            btnConsultarClick();
        return;
    case Qt::Key_F6:
        if (btnImprimir->isEnabled())
            btnImprimirClick();
        return;
    case Qt::Key_F7:
        reject();
        return;
    case Qt::Key_F12:
        Untecf::MenuFiscal();
        return;
    // Enter on the date moves to the type, and Enter on the type consults, so two presses run the
    // default query.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (foco == cbxTipoConsulta)
            btnConsultarClick();
        else
            focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
