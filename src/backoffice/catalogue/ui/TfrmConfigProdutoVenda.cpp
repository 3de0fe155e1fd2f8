/*
 * Loads the products of a store, optionally of one group, into memory, lets the operator edit them
 * cell by cell or in bulk, and writes them back on request. The loaded rows stay in m_linhas, and
 * m_visiveis maps each grid row to its place there, so filtering and editing work without another
 * load. Two grids show one model: a narrow one with status, code and description, and a wide one
 * with the fields. The order is Preparar, then the first showEvent, which picks the store, reads
 * the permission and the lookup lists and calls Consultar. Cell edits go through editar and bulk
 * edits through btnExecutarClick; both change memory only, until SalvarDados hands the rows to the
 * save.
 */
#include "backoffice/catalogue/ui/TfrmConfigProdutoVenda.h"
#include "backoffice/catalogue/ui/PesquisaGrupoProduto.h"
#include "core/Titulos.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ConfigAliquotaGeral.h"
#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "backoffice/catalogue/Untfuncoes_cfopcst.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/ProgressoLote.h"
#include "backoffice/catalogue/ui/TeclasLote.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/Untfuncoes_db.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/ShellHooks.h"
#include "kit/TfrmPesquisar.h"

#include <QApplication>
#include <QScrollBar>
#include <QSet>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <algorithm>

using namespace ConfigProdutoVenda;
using Col = TfrmConfigProdutoVenda::Coluna;

namespace {

// This form name is used to fetch the stores the user may pick, while FormNivel below is used to
// read the permission level, so the two are not interchangeable.
const QString FormProdutoVenda = QStringLiteral("frmConfigProdutoVenda");
// The level of the bulk product screens is the one of the group screen.
const QString FormNivel = QStringLiteral("frmConfigGrupoProdutoVenda");
const QString Aguarde = QStringLiteral("Aguarde, processando...");
using EscolhaCatalogoVenda::AvisoReferencia;
// The audit module of the product sale settings.
constexpr int ModuloConfigProduto = 9;

using EscolhaCatalogoVenda::CorReferencia;
// Painted only on columns in m_editaveis, and not on rows with a reference product, whose own
// colour is tested first.
const QColor CorEditavel(196, 237, 255);   // light blue
const QColor CorErroCST(255, 191, 191);    // light red

// The S/N columns are named here once for the cell editor, for editar and for the key handling of
// the grid. A new flag column has to be added here, or it would be treated as free text in all
// three.
bool colunaSN(int c)
{
    return c == Col::cCombinar || c == Col::cCompor || c == Col::cQtdeFrac || c == Col::cObsObrig || c == Col::cRegistrar;
}

// Digits only, at most this many; 0 for a column that is not a digit column.
int digitosColuna(int c)
{
    // The number returned is both the limit and the test: callers write "if (const int n =
    // digitosColuna(c))", so 0 sends the column on to the next branch. NCM is left out on purpose
    // of that test and is limited by length alone, in the editor and again in editar.
    switch (c) {
    case Col::cCGP: return 2;
    case Col::cCST: return 3;
    case Col::cCFOP: return 4;
    case Col::cCEST: return 7;
    case Col::cDpi:
    case Col::cTrp: return 4;
    default: return 0;
    }
}

// An empty text gives true, because the loop finds nothing to refuse. That is what lets editar
// accept a cleared digit column.
bool soDigitos(const QString &t)
{
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

// The main grid's colours: the editable columns light blue; products with a reference product
// red on light yellow.
class ModeloProdutoVenda : public ModeloGradeCatalogo
{
public:
    using ModeloGradeCatalogo::ModeloGradeCatalogo;
    // Both hooks are set by the form after construction, and data tests them before the call
    // because calling an empty std::function throws. The row passed is the one on screen, not an
    // index into m_linhas.
    std::function<bool(int linhaVisivel)> referencia;
    std::function<bool(int coluna)> editavel;

    // Only the two colour roles are decided here; the text and the other roles come from the base
    // model. An empty QVariant for a colour means the view uses its normal one.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.isValid() && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
            const bool ref = referencia && referencia(index.row());
            if (role == Qt::ForegroundRole)
                return ref ? QVariant(QColor(Qt::red)) : QVariant();
            // The reference test comes before the editable test, so a light blue column turns
            // yellow on a row that cannot be changed.
            if (ref)
                return CorReferencia;
            return editavel && editavel(index.column()) ? QVariant(CorEditavel) : QVariant();
        }
        return ModeloGradeCatalogo::data(index, role);
    }
};

// The fixed grid: the alert picture in the status column and black on light red for a row
// whose CST does not fit its rate.
class ModeloFixo : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // The proxy keeps the rows of its source, so a row number means the same product in both grids
    // and the same hooks serve both.
    std::function<bool(int linhaVisivel)> erroCST;
    std::function<bool(int linhaVisivel)> referencia;

    // A reference row wins over a CST error in the colours, but the alert icon depends on the
    // error alone, so a row can be yellow and still carry the icon. The status column gets no
    // colour of its own.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const bool ref = referencia && referencia(index.row());
        const bool erro = erroCST && erroCST(index.row());
        if (role == Qt::DecorationRole && index.column() == Col::cStatus && erro)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        if (role == Qt::BackgroundRole && index.column() != Col::cStatus) {
            if (ref)
                return CorReferencia;
            if (erro)
                return CorErroCST;
        }
        if (role == Qt::ForegroundRole && index.column() != Col::cStatus) {
            if (ref)
                return QColor(Qt::red);
            if (erro)
                return QColor(Qt::black);
        }
        // Colour requests that got no answer above stop here. Passed on, they would reach
        // ModeloProdutoVenda and bring its colours, such as the red text of a reference row, into
        // the status column.
        if (role == Qt::BackgroundRole || role == Qt::ForegroundRole)
            return {};
        return QIdentityProxyModel::data(index, role);
    }
};

// The cell editors take only what each column accepts.
class DelegadoProdutoVenda : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class creates the editor and this method only narrows what can be typed. These
    // limits are a convenience for the keyboard; editar checks the value again before it is
    // stored.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        // An editor that is not a line edit is returned as it came, since the limits below apply
        // only to typed text.
        auto *e = qobject_cast<QLineEdit *>(w);
        if (!e)
            return w;
        const int c = index.column();
        if (colunaSN(c)) {
            e->setMaxLength(1);
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[SsNn]?")), e));
        } else if (const int n = digitosColuna(c)) {
            // The digit limit is put into the pattern: for CEST, digitosColuna gives 7 and the
            // pattern becomes \d{0,7}. The minimum of zero lets the cell be emptied. The editor
            // owns the validator, which is deleted with it.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(n)), e));
        } else if (c == Col::cPrioridade) {
            // The pattern is wider than the stored range on purpose of editar's limits: "-5" can
            // be typed and becomes 0, "12345" can be typed and becomes 999.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,5}")), e));
        } else if (c == Col::cNCM) {
            e->setMaxLength(8);
        }
        return e;
    }
};

// The user moved the focus there (a click or Tab), not the screen.
bool entradaDoUsuario(const QEvent *e)
{
    // The cast is valid only for focus events, so callers must test the event type first. A plain
    // setFocus() carries QtOther's reason, Qt::OtherFocusReason, and is not counted, which lets
    // the screen put the focus on the group code without closing the list.
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(e)->reason();
    return r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason;
}

// The order of the two items matters: escolha reads index 0 as "S" and index 1 as "N". The box
// starts disabled and is enabled by the tick box paired with it in the constructor.
QComboBox *simNao(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    c->setEnabled(false);
    return c;
}

QLineEdit *digitos(QWidget *pai, const char *nome, int n)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    EscolhaCatalogoVenda::SoDigitos(e, n);
    e->setEnabled(false);
    return e;
}

// No selection gives nullopt, which is kept apart from "N" so that a field without a choice is not
// taken for a refusal.
std::optional<QString> escolha(const QComboBox *c)
{
    if (c->currentIndex() < 0)
        return std::nullopt;
    return c->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

// The scope object is declared before the form so that it is destroyed after it, and the form
// lives entirely inside that scope. When Preparar fails, the screen is not shown at all.
void TfrmConfigProdutoVenda::ExibirForm(bool Automatico)
{
    CatalogoVenda::RetaguardaEscopo retaguarda;
    TfrmConfigProdutoVenda frm;
    if (!frm.Preparar(Automatico))
        return;
    frm.exibir(Automatico, [&frm] { return frm.textoAjuda(); });
}

// Builds the widgets and connects them, and leaves the buttons that need a list disabled. The
// store list, the editable columns and the store's data come later, from Preparar and the first
// showEvent, so a newly built form is not yet ready to use.
TfrmConfigProdutoVenda::TfrmConfigProdutoVenda(QWidget *parent)
    : CatalogueBatchScreen(QStringLiteral("Configuração de Produto"), parent)
{
    setObjectName(QStringLiteral("frmConfigProdutoVenda"));
    auto *raiz = layoutCorpo();

    m_pnlLoja = new QWidget(corpo());
    auto *hl = new QHBoxLayout(m_pnlLoja);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new QLabel(QStringLiteral("Loja"), m_pnlLoja));
    cbxLoja = new QComboBox(m_pnlLoja);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setMinimumWidth(300);
    hl->addWidget(cbxLoja);
    hl->addStretch();
    raiz->addWidget(m_pnlLoja);

    m_pnlGrupo = new QWidget(corpo());
    auto *hg = new QHBoxLayout(m_pnlGrupo);
    hg->setContentsMargins(0, 0, 0, 0);
    hg->addWidget(new QLabel(QStringLiteral("Grupo"), m_pnlGrupo));
    criarCamposGrupo(QStringLiteral("edtCodigo"), "btnPesquisar", QStringLiteral("edtDescricao"), edtCodigo, btnPesquisar, edtDescricao);
    edtCodigo->setMaximumWidth(80);
    // The filter tells eventFilter when the operator enters the code, which closes the list, and
    // when he leaves it, which checks the group.
    edtCodigo->installEventFilter(this);
    hg->addWidget(edtCodigo);
    hg->addWidget(btnPesquisar);
    hg->addWidget(edtDescricao, 1);
    btnConsultar = EscolhaCatalogoVenda::Botao(m_pnlGrupo, "btnConsultar", QStringLiteral("Consultar"));
    hg->addWidget(btnConsultar);
    raiz->addWidget(m_pnlGrupo);

    auto *filtro = criarFiltroDescricao(QStringLiteral("Produto"), edtFiltroDescr, false);
    filtro->addWidget(new QLabel(QStringLiteral("Ordenação")));
    criarOrdenacao(filtro, rbCodigo, rbDescricao);
    ckbErroCST = new QCheckBox(QStringLiteral("Exibir apenas produtos com erro de alíquota"), corpo());
    ckbErroCST->setObjectName(QStringLiteral("ckbErroCST"));
    filtro->addWidget(ckbErroCST);
    btnFiltrar = EscolhaCatalogoVenda::Botao(corpo(), "btnFiltrar", QStringLiteral("Filtrar últimos produtos"));
    filtro->addWidget(btnFiltrar);
    raiz->addLayout(filtro);

    // The titles are matched to the cells by position alone, so they must stay in the order in
    // which refiltrar fills a row. A column added here needs its cell there as well.
    auto *modelo = new ModeloProdutoVenda(
        {QString(), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Descrição Resumida"),
         QStringLiteral("Combinar"), QStringLiteral("Compor"), QStringLiteral("Depto. Imp."), QStringLiteral("Descrição"),
         QStringLiteral("TRP"), QStringLiteral("Descrição"), QStringLiteral("Qtde. Frac."), QStringLiteral("Prior."),
         QStringLiteral("Obs. Obrig."), QStringLiteral("C.G.P."), QStringLiteral("C.S.T."), QStringLiteral("ALIQUOTA"),
         QStringLiteral("C.F.O.P."), QStringLiteral("Valor Prod.  Princ."), QStringLiteral("Prod. Referência"),
         QStringLiteral("Descrição Prod. Referência"), QStringLiteral("NCM"), QStringLiteral("CEST"), QStringLiteral("Registrar")},
        this);
    // A grid row reaches its product in two steps. If a filter leaves products 2 and 5 of
    // m_linhas, m_visiveis is {2, 5} and grid row 1 is m_linhas[5]. The bounds test is needed
    // because refiltrar clears m_visiveis before the model gets its new rows, and a repaint must
    // not index past the end.
    modelo->referencia = [this](int r) { return r >= 0 && r < int(m_visiveis.size()) && m_linhas[size_t(m_visiveis[size_t(r)])].referencia(); };
    // The set is read at each call rather than copied, so Preparar can fill it after the model has
    // been built.
    modelo->editavel = [this](int c) { return m_editaveis.contains(c); };
    // The value goes by reference, so editar can refuse it through its result or hand back a
    // corrected one, such as a clamped priority.
    modelo->aoEditar = [this](int linha, int coluna, QString &v) { return editar(linha, coluna, v); };
    m_modelo = modelo;

    auto *grades = new QHBoxLayout;
    auto *fixo = new ModeloFixo(this);
    fixo->setSourceModel(m_modelo);
    fixo->referencia = modelo->referencia;
    fixo->erroCST = [this](int r) {
        return r >= 0 && r < int(m_visiveis.size()) && m_linhas[size_t(m_visiveis[size_t(r)])].ERROCST == QLatin1String("S");
    };
    dbgCadProdutoVendaFixa = new QTableView(corpo());
    dbgCadProdutoVendaFixa->setObjectName(QStringLiteral("dbgCadProdutoVendaFixa"));
    dbgCadProdutoVendaFixa->setModel(fixo);
    dbgCadProdutoVendaFixa->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgCadProdutoVendaFixa->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgCadProdutoVendaFixa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCadProdutoVendaFixa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbgCadProdutoVendaFixa->verticalHeader()->hide();
    // Everything from the short description on is hidden here, which leaves status, code and
    // description. The three widths below add up to 318 of the 340 pixels fixed for this grid.
    for (int c = Col::cDescResumida; c < Col::QuantidadeColunas; ++c)
        dbgCadProdutoVendaFixa->hideColumn(c);
    dbgCadProdutoVendaFixa->setColumnWidth(Col::cStatus, 18);
    dbgCadProdutoVendaFixa->setColumnWidth(Col::cCodigo, 60);
    dbgCadProdutoVendaFixa->setColumnWidth(Col::cDescricao, 240);
    dbgCadProdutoVendaFixa->setFixedWidth(340);
    dbgCadProdutoVendaFixa->installEventFilter(this);
    grades->addWidget(dbgCadProdutoVendaFixa);

    dbgCadProdutoVenda = new QTableView(corpo());
    dbgCadProdutoVenda->setObjectName(QStringLiteral("dbgCadProdutoVenda"));
    dbgCadProdutoVenda->setModel(m_modelo);
    dbgCadProdutoVenda->setItemDelegate(new DelegadoProdutoVenda(dbgCadProdutoVenda));
    dbgCadProdutoVenda->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgCadProdutoVenda->verticalHeader()->hide();
    dbgCadProdutoVenda->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The first three columns are already in the fixed grid. The two reference columns start
    // hidden, and Consultar shows them when a loaded product has a reference.
    for (int c : {Col::cStatus, Col::cCodigo, Col::cDescricao, Col::cDescResumida, Col::cReferencia, Col::cReferenciaDescricao})
        dbgCadProdutoVenda->hideColumn(c);
    dbgCadProdutoVenda->installEventFilter(this);
    grades->addWidget(dbgCadProdutoVenda, 1);
    raiz->addLayout(grades, 1);
    // One row, one scroll: the two grids move together.
    connect(dbgCadProdutoVenda->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        // Each grid moves the other, so the row is compared first. Without the test, a move in one
        // would be sent back by the other.
        if (i.isValid() && dbgCadProdutoVendaFixa->currentIndex().row() != i.row())
            dbgCadProdutoVendaFixa->setCurrentIndex(dbgCadProdutoVendaFixa->model()->index(i.row(), Col::cCodigo));
    });
    // The selection model is taken after setModel, because setModel gives the view a new one and a
    // connection to the earlier one would be lost.
    connect(dbgCadProdutoVendaFixa->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        // The wide grid keeps its current column, but not one before cCombinar: those are hidden
        // there, and a current cell in a hidden column could not be seen.
        if (i.isValid() && dbgCadProdutoVenda->currentIndex().row() != i.row())
            dbgCadProdutoVenda->setCurrentIndex(
                m_modelo->index(i.row(), qMax(int(Col::cCombinar), dbgCadProdutoVenda->currentIndex().column())));
    });
    // The two connections do not run in a circle, because a scroll bar does not emit valueChanged
    // when it is set to the value it already has.
    connect(dbgCadProdutoVenda->verticalScrollBar(), &QAbstractSlider::valueChanged, dbgCadProdutoVendaFixa->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(dbgCadProdutoVendaFixa->verticalScrollBar(), &QAbstractSlider::valueChanged, dbgCadProdutoVenda->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(dbgCadProdutoVendaFixa, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // Only a click on the alert column runs the check; a click on the code or the description
        // just selects the row.
        if (i.column() == Col::cStatus)
            (void)VerificarCST(i.row());
    });

    lblAvisoReferencia = new QLabel(
        QStringLiteral("Dados de produtos em amarelo não podem ser alterados, pois utilizam como base o Produto de Referência."), corpo());
    lblAvisoReferencia->setObjectName(QStringLiteral("lblAvisoReferencia"));
    lblAvisoReferencia->setStyleSheet(QStringLiteral("background: #ffffb0;"));
    // Whether this label is hidden is also used as data: SalvarDados reads it to decide whether to
    // collect the codes of changed products. Hiding or showing it for looks alone would change
    // what happens after a save.
    lblAvisoReferencia->hide();
    raiz->addWidget(lblAvisoReferencia);

    pnlAvancado = new QGroupBox(QStringLiteral("Alterar Todos"), corpo());
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *ga = new QGridLayout(pnlAvancado);
    const auto caixa = [this](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, pnlAvancado);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    ckbDeptoImpressao = caixa("ckbDeptoImpressao", QStringLiteral("Depto. de impressão"));
    ckbTRP = caixa("ckbTRP", QStringLiteral("TRP"));
    ckbPrioridade = caixa("ckbPrioridade", QStringLiteral("Prioridade"));
    ckbCombinacao = caixa("ckbCombinacao", QStringLiteral("Combinação"));
    ckbComposicao = caixa("ckbComposicao", QStringLiteral("Composição"));
    ckbQtdeFrac = caixa("ckbQtdeFrac", QStringLiteral("Quant. Fracionada"));
    ckbObsObrig = caixa("ckbObsObrig", QStringLiteral("Obs. Obrigatória"));
    ckbCGP = caixa("ckbCGP", QStringLiteral("C.G.P."));
    ckbCST = caixa("ckbCST", QStringLiteral("C.S.T."));
    ckbCFOP = caixa("ckbCFOP", QStringLiteral("C.F.O.P."));
    ckbProdPrincipal = caixa("ckbProdPrincipal", QStringLiteral("Considerar o valor do produto principal"));
    ckbNCM = caixa("ckbNCM", QStringLiteral("NCM"));
    ckbCEST = caixa("ckbCEST", QStringLiteral("CEST"));
    ckbRegistrar = caixa("ckbRegistrar", QStringLiteral("Registrar"));
    ckbDesmVOProd = caixa("ckbDesmVOProd", QStringLiteral("Desmembrar VO"));
    dblDeptoimpressao = new QComboBox(pnlAvancado);
    dblDeptoimpressao->setObjectName(QStringLiteral("dblDeptoimpressao"));
    dblDeptoimpressao->setEnabled(false);
    dblTRP = new QComboBox(pnlAvancado);
    dblTRP->setObjectName(QStringLiteral("dblTRP"));
    dblTRP->setEnabled(false);
    edtPrioridade = new QLineEdit(pnlAvancado);
    edtPrioridade->setObjectName(QStringLiteral("edtPrioridade"));
    // Four characters fit, but btnExecutarClick limits the number to 0 to 999, so "1500" is
    // applied as 999.
    edtPrioridade->setMaxLength(4);
    edtPrioridade->setEnabled(false);
    cbxCombinacao = simNao(pnlAvancado, "cbxCombinacao");
    cbxComposicao = simNao(pnlAvancado, "cbxComposicao");
    cbxQtdeFrac = simNao(pnlAvancado, "cbxQtdeFrac");
    cbxObsObrig = simNao(pnlAvancado, "cbxObsObrig");
    edtCGP = digitos(pnlAvancado, "edtCGP", 2);
    edtCST = digitos(pnlAvancado, "edtCST", 3);
    edtCFOP = digitos(pnlAvancado, "edtCFOP", 4);
    cbxProdPrincipal = simNao(pnlAvancado, "cbxProdPrincipal");
    edtNCM = digitos(pnlAvancado, "edtNCM", 8);
    edtCEST = digitos(pnlAvancado, "edtCEST", 7);
    cbxRegistrar = simNao(pnlAvancado, "cbxRegistrar");
    cbxDesmVOProd = simNao(pnlAvancado, "cbxDesmVOProd");
    // Each tick box is paired with the widget that holds its value. The order here is also the
    // order on the panel.
    const std::pair<QCheckBox *, QWidget *> opcoes[] = {
        {ckbDeptoImpressao, dblDeptoimpressao}, {ckbTRP, dblTRP},         {ckbPrioridade, edtPrioridade},
        {ckbCombinacao, cbxCombinacao},         {ckbComposicao, cbxComposicao}, {ckbQtdeFrac, cbxQtdeFrac},
        {ckbObsObrig, cbxObsObrig},             {ckbCGP, edtCGP},         {ckbCST, edtCST},
        {ckbCFOP, edtCFOP},                     {ckbProdPrincipal, cbxProdPrincipal}, {ckbNCM, edtNCM},
        {ckbCEST, edtCEST},                     {ckbRegistrar, cbxRegistrar}, {ckbDesmVOProd, cbxDesmVOProd}};
    int n = 0;
    for (const auto &[ck, valor] : opcoes) {
        // Three pairs go on a row, each taking two grid columns. The fifth pair has n = 4, which
        // gives row 1 and columns 2 and 3.
        ga->addWidget(ck, n / 3, (n % 3) * 2);
        ga->addWidget(valor, n / 3, (n % 3) * 2 + 1);
        QWidget *v = valor;
        // A value can be changed only while its box is ticked. Unticking the boxes in
        // btnAvancadoClick therefore also disables the values.
        connect(ck, &QCheckBox::toggled, v, &QWidget::setEnabled);
        ck->installEventFilter(this);
        v->installEventFilter(this);
        ++n;
    }
    btnExecutar = EscolhaCatalogoVenda::Botao(pnlAvancado, "btnExecutar", QStringLiteral("Executar [F5]"));
    btnCancelarAvancado = EscolhaCatalogoVenda::Botao(pnlAvancado, "btnCancelarAvancado", QStringLiteral("Cancelar [F6]"));
    // Rounds up to the first free row: with 15 pairs, rows 0 to 4 are taken and (15 + 2) / 3 puts
    // the buttons on row 5.
    ga->addWidget(btnExecutar, (n + 2) / 3, 0);
    ga->addWidget(btnCancelarAvancado, (n + 2) / 3, 1);
    pnlAvancado->hide();
    raiz->addWidget(pnlAvancado);

    const BotoesLote rodape = RodapeLote(corpo(), raiz);
    btnAvancado = rodape.avancado;
    btnSalvar = rodape.salvar;
    btnCancelar = rodape.cancelar;
    btnFechar = rodape.fechar;
    stbRodape = new QStatusBar(corpo());
    stbRodape->setObjectName(QStringLiteral("stbRodape"));
    stbRodape->setSizeGripEnabled(false);
    stbRodape->installEventFilter(this);
    raiz->addWidget(stbRodape);
    // These four need loaded rows. Consultar enables them when it finds some, and fecharLista
    // disables them again.
    for (QPushButton *b : {btnSalvar, btnCancelar, btnAvancado, btnFiltrar})
        b->setEnabled(false);

    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // Preparar can preselect the store without starting a load. That is why showEvent calls
    // cbxLojaClick itself.
    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    connect(btnConsultar, &QPushButton::clicked, this, [this] { (void)Consultar(); });
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmConfigProdutoVenda::PesquisarGrupo);
    // m_filtro holds one local filter at a time, so typing here replaces the one in use. This
    // narrows the rows already in memory; Enter in the same field runs Consultar, which passes the
    // text to the load.
    connect(edtFiltroDescr, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_filtro = t.isEmpty() ? FiltroLocal::Nenhum : FiltroLocal::Descricao;
        refiltrar();
    });
    connect(ckbErroCST, &QCheckBox::toggled, this, [this](bool on) {
        m_filtro = on ? FiltroLocal::ErroCST : FiltroLocal::Nenhum;
        refiltrar();
    });
    connect(btnFiltrar, &QPushButton::clicked, this, &TfrmConfigProdutoVenda::btnFiltrarClick);
    connect(btnAvancado, &QPushButton::clicked, this, &TfrmConfigProdutoVenda::btnAvancadoClick);
    connect(btnExecutar, &QPushButton::clicked, this, &TfrmConfigProdutoVenda::btnExecutarClick);
    connect(btnCancelarAvancado, &QPushButton::clicked, this, &TfrmConfigProdutoVenda::FecharAvancado);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { (void)SalvarDados(); });
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmConfigProdutoVenda::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    resize(1100, 700);
}

// The store comes from the session's identity and not from the combo box, so a new choice counts
// only once it has reached MDIdentity.
int TfrmConfigProdutoVenda::loja() const
{
    return MDIdentity->iLOJ_CODIGO;
}

// Must run before the form is shown, since showEvent relies on the store, the editable columns and
// bAutomatico set here. A false result means the store list could not be filled, and nothing has
// been logged at that point.
bool TfrmConfigProdutoVenda::Preparar(bool Automatico)
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, FormProdutoVenda))
        return false;
    cbxLoja->addItems(lojas);
    m_pnlLoja->setEnabled(MDIdentity(md).bMultiLoja);
    // Without a store in the session the combo is not preselected here, and showEvent then loads
    // nothing until the operator chooses one.
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    stbRodape->setVisible(MDConfigFiscal(md).gb_ExibMenuFisc);
    if (MDConfigFiscal(md).gb_ExibMenuFisc)
        stbRodape->showMessage(QStringLiteral("Menu Fiscal"));
    dbgCadProdutoVenda->hideColumn(Col::cDescResumida);
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, ModuloConfigProduto, 4, QString());
    // A terminal that issues NFC-e keeps the CST and the CFOP of its fiscal data.
    m_nfce = MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons;
    for (QWidget *w : {static_cast<QWidget *>(ckbCST), static_cast<QWidget *>(ckbCFOP)})
        w->setEnabled(!m_nfce);
    // The rate, the descriptions and the "principal product" flag are not in the set. That flag is
    // changed only through the panel.
    QSet<int> editaveis{Col::cCombinar, Col::cCompor, Col::cDpi, Col::cTrp, Col::cQtdeFrac, Col::cPrioridade, Col::cObsObrig,
                        Col::cCGP, Col::cNCM, Col::cCEST, Col::cRegistrar};
    if (!m_nfce)
        editaveis << Col::cCST << Col::cCFOP;
    // The same set is kept twice: m_editaveis decides the light blue colour, and the model gets
    // its own copy. They must be changed together, or the colour would no longer tell which cells
    // can be edited.
    m_editaveis = editaveis;
    m_modelo->setEditaveis(editaveis);
    ckbErroCST->setVisible(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_VALICSTALIQICMS")).trimmed().toUpper() == QLatin1String("S"));
    bAutomatico = Automatico;
    return true;
}

void TfrmConfigProdutoVenda::showEvent(QShowEvent *e)
{
    DialogoMendro::showEvent(e);
    // Only the first show loads data. Showing the window again would otherwise run Consultar and
    // drop edits that have not been saved.
    if (m_exibido)
        return;
    m_exibido = true;
    if (loja() > 0)
        cbxLojaClick();
    // In automatic mode the screen opens already filtered to the latest import. Consultar may have
    // failed, so the list must be open first.
    if (bAutomatico && m_listaAberta)
        btnFiltrarClick();
}

QString TfrmConfigProdutoVenda::textoAjuda() const
{
    const bool porPDV = MDSettings->LerConfiguracao(QStringLiteral("CFG_TRPPDV")).trimmed().toUpper() == QLatin1String("S");
    return porPDV ? QStringLiteral("No campo “TRP” informe o código do TRP que já deve estar cadastrado. No campo “Depto. "
                                   "Imp.” informe o código do departamento de impressão que já deve estar cadastrado.")
                  : QStringLiteral("No campo “Depto. Imp.”\nInforme o código do departamento de impressão que já deve "
                                   "estar cadastrado.");
}

// Runs on a choice in the combo, on Enter there and on the first show. The permission and the
// lookup lists belong to the store, so both are read before Consultar, which passes m_listas to
// the load.
void TfrmConfigProdutoVenda::cbxLojaClick()
{
    const int l = EscolhaCatalogoVenda::EscolherLoja(cbxLoja);
    // Without a valid store the method stops before it touches the permission, the lists or the
    // rows on screen.
    if (l <= 0) {
        cbxLoja->setFocus();
        return;
    }
    TMDCore &md = ModuloAtual();
    // Levels of 1 or less are view only: editar and btnExecutarClick refuse the change.
    iPermissao = Untfuncoes::FiltrarUsuario(l, MDIdentity(md).sUSU_NOME, FormNivel, true);
    m_listas = ConfigProdutoVenda::CarregarListas(l);
    (void)Consultar();
}

void TfrmConfigProdutoVenda::PesquisarGrupo()
{
    // F2 reaches this method without the button. While a list is locked the group panel is
    // disabled, and so is this field inside it, which stops the search from replacing the rows.
    if (!edtCodigo->isEnabled())
        return;
    const std::optional<QString> grupo = PesquisarGrupoProduto(loja(), true);
    // No value means that no group was picked; the code and the list stay as they are.
    if (!grupo) {
        edtCodigo->setFocus();
        return;
    }
    edtCodigo->setText(*grupo);
    (void)Consultar();
}

// Closes the current list before anything can fail, so a false result leaves an empty grid with
// its buttons off and not the rows of an earlier query. Unsaved edits are dropped with it.
bool TfrmConfigProdutoVenda::Consultar()
{
    fecharLista();
    if (!ConfigProdutoVenda::CriarDisplaysProdutos())
        return false;
    Filtro f;
    const QString grupo = edtCodigo->text().trimmed();
    // An empty code leaves f.grupo unset and the load is not limited to a group.
    if (grupo.isEmpty()) {
        edtDescricao->clear();
    } else {
        QString descricao;
        // A code that is not valid for this store is cleared and focused for another try, and
        // nothing is loaded.
        if (!ConfigProdutoVenda::ValidarGrupo(loja(), grupo.toInt(), &descricao)) {
            edtCodigo->clear();
            edtDescricao->clear();
            edtCodigo->setFocus();
            return false;
        }
        edtDescricao->setText(descricao);
        f.grupo = grupo.toInt();
    }
    // The description typed so far goes into the load itself, which is why m_filtro can go back to
    // Nenhum below.
    f.descricao = edtFiltroDescr->text();
    f.porDescricao = rbDescricao->isChecked();
    m_linhas = ConfigProdutoVenda::Carregar(loja(), f, m_listas);
    m_listaAberta = true;
    m_filtro = FiltroLocal::Nenhum;
    {
        // The blocker keeps the untick from emitting toggled, which would set the filter and
        // rebuild the grid one extra time in the middle of the load.
        const QSignalBlocker b(ckbErroCST);
        ckbErroCST->setChecked(false);
    }
    btnFiltrar->setText(QStringLiteral("Filtrar últimos produtos"));
    bool referencia = false;
    // One product with a reference among the loaded rows is enough to show both reference columns.
    for (const Linha &l : m_linhas)
        referencia = referencia || l.referencia();
    dbgCadProdutoVenda->setColumnHidden(Col::cReferencia, !referencia);
    dbgCadProdutoVenda->setColumnHidden(Col::cReferenciaDescricao, !referencia);
    refiltrar();
    const bool linhas = !m_linhas.empty();
    for (QPushButton *b : {btnSalvar, btnCancelar, btnAvancado, btnFiltrar})
        b->setEnabled(linhas);
    TMDCore &md = ModuloAtual();
    // The question is put to the whole product table and not to the loaded rows, so the notice can
    // appear with no yellow row in the list.
    lblAvisoReferencia->setVisible(
        Untfuncoes::VeriExisRegiBD(MDDatabase(md), QStringLiteral("CADPRODUTO"), QStringLiteral("PRO_CODIGOREFERENCIA IS NOT NULL"),
                                   TMDDatabase::ibtAuxiliar));
    ConfigAliquotaGeral::EncerrarLeitura(md);
    // The store and the group are locked only when there are rows to work on. An empty result
    // leaves both free, so the operator can try another group at once.
    if (linhas) {
        travarSelecao(true);
        dbgCadProdutoVenda->setCurrentIndex(m_modelo->index(0, Col::cCombinar));
        dbgCadProdutoVenda->setFocus();
    }
    return true;
}

// Rebuilds m_visiveis and the grid's rows together from m_linhas; the two must always match in
// number and order. The products themselves are not touched, so an edit on a row that a filter
// hides is kept. With the list closed, both end up empty.
void TfrmConfigProdutoVenda::refiltrar()
{
    m_visiveis.clear();
    QVector<QStringList> linhas;
    if (m_listaAberta) {
        const QString texto = edtFiltroDescr->text().toUpper();
        linhas.reserve(int(m_linhas.size()));
        for (int i = 0; i < int(m_linhas.size()); ++i) {
            const Linha &l = m_linhas[size_t(i)];
            switch (m_filtro) {
            case FiltroLocal::Nenhum: break;
            case FiltroLocal::Descricao:
                // Both sides are in upper case, so the search ignores case and finds the text
                // anywhere in the description: "cola" finds "COCA COLA".
                if (!l.PRO_DESCRICAO.toUpper().contains(texto))
                    continue;
                break;
            case FiltroLocal::ErroCST:
                if (l.ERROCST != QLatin1String("S"))
                    continue;
                break;
            case FiltroLocal::Importacao:
                // Without a valid import date no row passes, so the grid is empty rather than
                // unfiltered.
                if (!m_dataImportacao.isValid() || l.PRO_DATAIMPORTACAO != m_dataImportacao)
                    continue;
                break;
            }
            // The index is stored in the same pass that adds the row's cells, which keeps grid row
            // and product in step.
            m_visiveis.push_back(i);
            linhas << QStringList{QString(),
                                  QString::number(l.PRO_CODIGO),
                                  l.PRO_DESCRICAO,
                                  l.PRO_DESCRESUMIDA,
                                  l.PRO_COMBINACAO,
                                  l.PRO_COMPOSICAO,
                                  l.DPI_CODIGO,
                                  l.DPI_DESCRICAO,
                                  l.TRP_CODIGO,
                                  l.TRP_DESCRICAO,
                                  l.PRO_QTDEFRACIONADA,
                                  l.PRO_PRIORIDADE,
                                  l.PRO_OBSOBRIGATORIA,
                                  l.PRO_CGP,
                                  l.PRO_CST,
                                  l.ALIQUOTA,
                                  l.PRO_CFOP,
                                  l.PRO_CONSIDVLRPRODPRINCIPAL,
                                  l.referencia() ? QString::number(l.PRO_CODIGOREFERENCIA) : QString(),
                                  l.PRO_REFERENCIADESCRICAO,
                                  l.PRO_NCM,
                                  l.PRO_CEST,
                                  l.PRO_REGISTRAR};
        }
    }
    m_modelo->definirLinhas(linhas);
    if (!linhas.isEmpty())
        dbgCadProdutoVenda->setCurrentIndex(m_modelo->index(0, Col::cCombinar));
}

// Copies one product back to its grid row after an edit, writing only the cells that differ. It
// covers more than the edited cell, because posting can also change a description or restore a
// code. The row must be valid; editar has already checked it.
void TfrmConfigProdutoVenda::atualizarLinha(int r)
{
    const Linha &l = m_linhas[size_t(m_visiveis[size_t(r)])];
    const std::pair<int, const QString *> campos[] = {
        {Col::cCombinar, &l.PRO_COMBINACAO}, {Col::cCompor, &l.PRO_COMPOSICAO},       {Col::cDpi, &l.DPI_CODIGO},
        {Col::cDpiDescricao, &l.DPI_DESCRICAO}, {Col::cTrp, &l.TRP_CODIGO},         {Col::cTrpDescricao, &l.TRP_DESCRICAO},
        {Col::cQtdeFrac, &l.PRO_QTDEFRACIONADA}, {Col::cPrioridade, &l.PRO_PRIORIDADE}, {Col::cObsObrig, &l.PRO_OBSOBRIGATORIA},
        {Col::cCGP, &l.PRO_CGP},             {Col::cCST, &l.PRO_CST},                 {Col::cCFOP, &l.PRO_CFOP},
        {Col::cNCM, &l.PRO_NCM},             {Col::cCEST, &l.PRO_CEST},               {Col::cRegistrar, &l.PRO_REGISTRAR}};
    for (const auto &[c, v] : campos)
        if (m_modelo->valor(r, c) != *v)
            m_modelo->definirValor(r, c, *v);
}

// Takes one edited cell from the model, checks it and stores it in the product in memory. False
// refuses the edit. On success v carries the value really stored, which may differ from what was
// typed.
bool TfrmConfigProdutoVenda::editar(int r, int coluna, QString &v)
{
    if (r < 0 || r >= int(m_visiveis.size()))
        return false;
    Linha &l = m_linhas[size_t(m_visiveis[size_t(r)])];
    if (l.referencia()) {
        Untfuncoes::Mensagem(kAtencao, AvisoReferencia);
        return false;
    }
    if (iPermissao <= 1) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    v = v.trimmed();
    // The two codes are saved before the change, because Postar needs them to undo a department or
    // display it does not know.
    const QString dpiAntes = l.DPI_CODIGO, trpAntes = l.TRP_CODIGO;
    if (colunaSN(coluna)) {
        v = v.toUpper();
        // A flag cannot be emptied: an empty text is neither S nor N and is refused.
        if (v != QLatin1String("S") && v != QLatin1String("N"))
            return false;
    } else if (const int n = digitosColuna(coluna)) {
        // The limits of the cell editor are checked again here. An empty text passes, so a digit
        // column can be cleared.
        if (v.size() > n || !soDigitos(v))
            return false;
    }
    switch (coluna) {
    case Col::cCombinar: l.PRO_COMBINACAO = v; break;
    case Col::cCompor: l.PRO_COMPOSICAO = v; break;
    case Col::cQtdeFrac: l.PRO_QTDEFRACIONADA = v; break;
    case Col::cObsObrig: l.PRO_OBSOBRIGATORIA = v; break;
    case Col::cRegistrar: l.PRO_REGISTRAR = v; break;
    case Col::cDpi: l.DPI_CODIGO = v; break;
    case Col::cTrp: l.TRP_CODIGO = v; break;
    case Col::cCGP: l.PRO_CGP = v; break;
    case Col::cCST:
        l.PRO_CST = v;
        // The error mark depends on the CST, so it is worked out again at once and the row's
        // colour and icon follow. Under the error filter, a corrected row stays listed until the
        // next refiltrar.
        l.ERROCST = ConfigAliquotaGeral::ErroCST(l.PRO_ST, l.PRO_CST);
        break;
    case Col::cCFOP: l.PRO_CFOP = v; break;
    case Col::cNCM: l.PRO_NCM = v.left(8); break;
    case Col::cCEST: l.PRO_CEST = v; break;
    case Col::cPrioridade: {
        // An empty priority is kept empty and does not become 0. A number is brought into range:
        // "-5" is stored as "0" and "1200" as "999".
        if (!v.isEmpty()) {
            bool ok = false;
            const int p = v.toInt(&ok);
            if (!ok)
                return false;
            v = QString::number(qBound(0, p, 999));
        }
        l.PRO_PRIORIDADE = v;
        break;
    }
    default: return false;
    }
    // The row is posted: unknown department or display codes go back to what they were.
    (void)ConfigProdutoVenda::Postar(m_listas, l, dpiAntes, trpAntes);
    atualizarLinha(r);
    // Read back after the post: if an unknown department was typed over "12", Postar puts "12"
    // back, and that is what the cell must show.
    v = m_modelo->valor(r, coluna);
    return true;
}

bool TfrmConfigProdutoVenda::VerificarCST(int r)
{
    // A row that is not on the grid has nothing to check and counts as correct.
    if (r < 0 || r >= int(m_visiveis.size()))
        return true;
    const Linha &l = m_linhas[size_t(m_visiveis[size_t(r)])];
    return Untfuncoes::ValiCST(l.PRO_CST, l.ALIQUOTA, true);
}

// Works as a switch: the first call keeps only the products of the latest import and the next one
// removes that filter. The button text follows the state.
void TfrmConfigProdutoVenda::btnFiltrarClick()
{
    if (!m_listaAberta)
        return;
    if (m_filtro == FiltroLocal::Importacao) {
        m_filtro = FiltroLocal::Nenhum;
        btnFiltrar->setText(QStringLiteral("Filtrar últimos produtos"));
    } else {
        // The date is read each time the filter is turned on, so an import made while the screen
        // is open is taken into account.
        m_dataImportacao = ConfigProdutoVenda::UltimaImportacao(loja());
        m_filtro = FiltroLocal::Importacao;
        btnFiltrar->setText(QStringLiteral("Remover Filtro"));
    }
    refiltrar();
}

// The flag goes down before refiltrar, which then empties the grid and m_visiveis along with it.
// The store and group panels are not released here; that is done by travarSelecao.
void TfrmConfigProdutoVenda::fecharLista()
{
    m_listaAberta = false;
    m_linhas.clear();
    refiltrar();
    for (QPushButton *b : {btnSalvar, btnCancelar, btnAvancado, btnFiltrar})
        b->setEnabled(false);
}

void TfrmConfigProdutoVenda::travarSelecao(bool travar)
{
    // Releasing the lock gives the store combo back only to a multi-store user; for others it
    // stays disabled, as Preparar left it.
    m_pnlLoja->setEnabled(!travar && MDIdentity->bMultiLoja);
    m_pnlGrupo->setEnabled(!travar);
}

void TfrmConfigProdutoVenda::btnAvancadoClick()
{
    // The shortcut key reaches this method too, so it repeats the conditions of the button. With
    // the panel already open, going on would wipe what has been filled in.
    if (!m_listaAberta || !btnAvancado->isEnabled() || pnlAvancado->isVisible())
        return;
    dblDeptoimpressao->clear();
    for (const Codigo &d : m_listas.departamentos)
        dblDeptoimpressao->addItem(d.descricao, d.codigo);
    // Adding the first item to an empty combo box selects it. Going back to -1 forces a real
    // choice, which btnExecutarClick checks.
    dblDeptoimpressao->setCurrentIndex(-1);
    dblTRP->clear();
    for (const Codigo &t : m_listas.displays)
        dblTRP->addItem(t.descricao, t.codigo);
    dblTRP->setCurrentIndex(-1);
    for (QCheckBox *c : pnlAvancado->findChildren<QCheckBox *>())
        c->setChecked(false);
    for (QComboBox *c : {cbxCombinacao, cbxComposicao, cbxProdPrincipal, cbxRegistrar})
        c->setCurrentIndex(-1);
    // These three start at SIM and so always hold a value, while the four above start empty and
    // must be chosen before the change can run.
    for (QComboBox *c : {cbxQtdeFrac, cbxObsObrig, cbxDesmVOProd})
        c->setCurrentIndex(0);
    for (QLineEdit *e : {edtPrioridade, edtCGP, edtCST, edtCFOP, edtNCM, edtCEST})
        e->clear();
    // FecharAvancado passes the same widgets, so a control added to this list belongs in that one
    // too.
    mostrarAvancado(true, {dbgCadProdutoVenda, dbgCadProdutoVendaFixa, btnAvancado, btnSalvar, btnCancelar, btnFechar, btnFiltrar});
    ckbDeptoImpressao->setFocus();
}

void TfrmConfigProdutoVenda::FecharAvancado()
{
    mostrarAvancado(false, {dbgCadProdutoVenda, dbgCadProdutoVendaFixa, btnAvancado, btnSalvar, btnCancelar, btnFechar, btnFiltrar});
    dbgCadProdutoVenda->setFocus();
}

// Checks the panel in full, collects the ticked fields and applies them to the products on the
// grid. The first problem found gets a message and the focus, and nothing has changed by then. The
// result stays in memory until SalvarDados.
void TfrmConfigProdutoVenda::btnExecutarClick()
{
    if (!pnlAvancado->isVisible())
        return;
    const auto aviso = [](const QString &t, QWidget *foco) {
        Untfuncoes::Mensagem(kAtencao, t);
        foco->setFocus();
    };
    const QCheckBox *marcadas[] = {ckbDeptoImpressao, ckbTRP,  ckbPrioridade, ckbCombinacao,    ckbComposicao, ckbQtdeFrac,
                                   ckbObsObrig,       ckbCGP,  ckbCST,        ckbCFOP,          ckbProdPrincipal, ckbNCM,
                                   ckbCEST,           ckbRegistrar};
    if (std::none_of(std::begin(marcadas), std::end(marcadas), [](const QCheckBox *c) { return c->isChecked(); }))
        return aviso(QStringLiteral("Marque algum campo (Depto de Impressão e/ou TRP e/ou Prioridade e/ou Combinação e/ou Composição "
                                    "e/ou Quantidade Fracionada e/ou Observação Obrigatória e/ou CGP e/ou CST e/ou CFOP e/ou Produto "
                                    "Principal e/ou CEST e/ou NCM e/ou Registrar)."),
                     ckbDeptoImpressao);
    const auto vazio = [](const QLineEdit *e) { return e->text().trimmed().isEmpty(); };
    if (ckbDeptoImpressao->isChecked() && dblDeptoimpressao->currentIndex() < 0)
        return aviso(QStringLiteral("Selecione o Depto. de impressão."), dblDeptoimpressao);
    if (ckbTRP->isChecked() && dblTRP->currentIndex() < 0)
        return aviso(QStringLiteral("Selecione o TRP."), dblTRP);
    if (ckbCombinacao->isChecked() && cbxCombinacao->currentIndex() < 0)
        return aviso(QStringLiteral("Selecione a configuração para Combinação."), cbxCombinacao);
    if (ckbComposicao->isChecked() && cbxComposicao->currentIndex() < 0)
        return aviso(QStringLiteral("Selecione a configuração para Composição."), cbxComposicao);
    if (ckbPrioridade->isChecked() && vazio(edtPrioridade))
        return aviso(QStringLiteral("Digite um valor para prioridade."), edtPrioridade);
    if (ckbCGP->isChecked() && vazio(edtCGP))
        return aviso(QStringLiteral("Digite um valor para CGP."), edtCGP);
    if (ckbCST->isChecked() && vazio(edtCST))
        return aviso(QStringLiteral("Digite um valor para CST."), edtCST);
    if (ckbCFOP->isChecked() && vazio(edtCFOP))
        return aviso(QStringLiteral("Digite um valor para CFOP."), edtCFOP);
    if (ckbNCM->isChecked() && vazio(edtNCM))
        return aviso(QStringLiteral("Digite um valor para NCM."), edtNCM);
    if (ckbCEST->isChecked() && vazio(edtCEST))
        return aviso(QStringLiteral("Digite um valor para CEST."), edtCEST);
    if (ckbRegistrar->isChecked() && cbxRegistrar->currentIndex() < 0)
        return aviso(QStringLiteral("Selecione uma opção para o campo Registrar."), cbxRegistrar);
    if (ckbProdPrincipal->isChecked() && cbxProdPrincipal->currentIndex() < 0)
        return aviso(QStringLiteral("Selecione a configuração para o produto principal."), cbxProdPrincipal);
    // The priority is a whole number the grid's limits apply to.
    bool prioridadeOk = true;
    // The conversion runs even when the box is not ticked, and an empty field fails it, so its
    // result is tested only together with the tick.
    const int prioridade = edtPrioridade->text().trimmed().toInt(&prioridadeOk);
    if (ckbPrioridade->isChecked() && !prioridadeOk)
        return aviso(QStringLiteral("Digite um valor para prioridade."), edtPrioridade);
    // A view-only level changes nothing.
    if (iPermissao <= 1) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        FecharAvancado();
        return;
    }
    // Each field starts without a value, and only the ticked ones are filled in, so the others are
    // told apart from fields set to an empty text or to "N".
    Alteracao a;
    if (ckbDeptoImpressao->isChecked())
        a.departamento = Codigo{dblDeptoimpressao->currentData().toInt(), dblDeptoimpressao->currentText()};
    if (ckbTRP->isChecked())
        a.display = Codigo{dblTRP->currentData().toInt(), dblTRP->currentText()};
    if (ckbPrioridade->isChecked())
        a.PRO_PRIORIDADE = QString::number(qBound(0, prioridade, 999));
    const std::tuple<QCheckBox *, QComboBox *, std::optional<QString> *> escolhas[] = {
        {ckbCombinacao, cbxCombinacao, &a.PRO_COMBINACAO},
        {ckbComposicao, cbxComposicao, &a.PRO_COMPOSICAO},
        {ckbQtdeFrac, cbxQtdeFrac, &a.PRO_QTDEFRACIONADA},
        {ckbObsObrig, cbxObsObrig, &a.PRO_OBSOBRIGATORIA},
        {ckbProdPrincipal, cbxProdPrincipal, &a.PRO_CONSIDVLRPRODPRINCIPAL},
        {ckbRegistrar, cbxRegistrar, &a.PRO_REGISTRAR},
        {ckbDesmVOProd, cbxDesmVOProd, &a.PRO_IMPRDEPTODESMEMBRARVO}};
    for (const auto &[ck, cbx, campo] : escolhas)
        if (ck->isChecked())
            *campo = escolha(cbx);
    const std::tuple<QCheckBox *, QLineEdit *, std::optional<QString> *> textos[] = {
        {ckbCGP, edtCGP, &a.PRO_CGP}, {ckbCST, edtCST, &a.PRO_CST},   {ckbCFOP, edtCFOP, &a.PRO_CFOP},
        {ckbNCM, edtNCM, &a.PRO_NCM}, {ckbCEST, edtCEST, &a.PRO_CEST}};
    // The isEnabled test keeps CST and CFOP out of the change on a terminal where Preparar
    // disabled their boxes.
    for (const auto &[ck, edt, campo] : textos)
        if (ck->isChecked() && ck->isEnabled())
            *campo = edt->text().trimmed();
    Untfuncoes::Mensagem(kAtencao, Aguarde, false, false);
    (void)ConfigProdutoVenda::AplicarEmLote(m_listas, m_linhas, m_visiveis, a);
    Untfuncoes::Mensagem(kAtencao, Aguarde, false, false, false);
    // The grid holds copies of the texts, so it is rebuilt from the changed products. This also
    // applies the current filter again: with the error filter on, rows whose CST now fits leave
    // the list.
    refiltrar();
    FecharAvancado();
}

// Saves, unlocks the store and the group, and passes the changes on to products that use a saved
// one as reference. With no list or the button off there is nothing to do, and that counts as
// Gravado.
ConfigProdutoVenda::ResultadoGravacao TfrmConfigProdutoVenda::SalvarDados()
{
    if (!m_listaAberta || m_linhas.empty() || !btnSalvar->isEnabled())
        return ResultadoGravacao::Gravado;
    QStringList alterados;
    ResultadoGravacao r;
    {
        // The inner block ends the life of the progress object before the next message is shown.
        ProgressoLote progresso(this);
        // The changed codes are collected only when the notice is on, that is, when some product
        // has a reference; otherwise nullptr is passed. isHidden is used because it tells what was
        // set on the label itself, while isVisible would also depend on the window being shown.
        r = ConfigProdutoVenda::Salvar(loja(), m_linhas, m_visiveis, !lblAvisoReferencia->isHidden() ? &alterados : nullptr,
                                       progresso.callback());
    }
    if (!m_visiveis.empty())
        dbgCadProdutoVenda->setCurrentIndex(m_modelo->index(0, Col::cCombinar));
    // Runs whatever the save answered, so the operator gets the store and the group back after a
    // failure too, with the rows still on screen.
    btnCancelarClick();
    // The products others name as their reference pass what was saved on to them.
    if (r == ResultadoGravacao::Gravado && !alterados.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, Aguarde, false, false);
        (void)Untfuncoes::ReplDadoProdRefe(alterados.join(QLatin1Char(',')));
        Untfuncoes::Mensagem(kAtencao, Aguarde, false, false, false);
    }
    return r;
}

void TfrmConfigProdutoVenda::btnCancelarClick()
{
    // Only the lock is released; the rows, their edits and the buttons stay. The setFocus below
    // does not count as an entry by the user, so eventFilter keeps the list until the operator
    // clicks or tabs into the code.
    travarSelecao(false);
    edtCodigo->setFocus();
}

// Keys are offered first to the batch shortcuts, then to the field actions, then to F12 and at
// last to the base dialog. The first one that takes the key ends the search.
void TfrmConfigProdutoVenda::keyPressEvent(QKeyEvent *e)
{
    if (TratarTeclaLote(e, {pnlAvancado, [this] { btnExecutarClick(); },
                            [this] {
                                if (btnSalvar->isEnabled())
                                    (void)SalvarDados();
                            },
                            [this] { FecharAvancado(); }, [this] { btnAvancadoClick(); }, {}, [this] { close(); }, btnCancelar,
                            [this] { btnCancelarClick(); }}))
        return;
    // The field actions below are for plain keys, so combinations with Shift, Ctrl or Alt go
    // straight to the base class.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoMendro::keyPressEvent(e);
    const auto mover = [this](bool proximo) { proximo ? focusNextChild() : focusPreviousChild(); };
    TeclasCampos campos;
    campos.f2 = {{edtCodigo, [this] { PesquisarGrupo(); }}};
    // Enter depends on the field: in the code and the description filter it loads, in the store
    // combo it loads or moves on when the combo is empty, and in cbxComposicao it runs the change
    // while the panel is open.
    campos.enter = {{edtCodigo, [this] { (void)Consultar(); }},
                    {edtFiltroDescr, [this] { (void)Consultar(); }},
                    {cbxLoja, [this, mover] { cbxLoja->currentText().isEmpty() ? mover(true) : cbxLojaClick(); }},
                    {cbxComposicao, [this, mover] { pnlAvancado->isVisible() ? btnExecutarClick() : mover(true); }}};
    campos.grade = dbgCadProdutoVenda;
    campos.mover = mover;
    if (TratarTeclaCampos(e, campos))
        return;
    if (e->key() == Qt::Key_F12) {
        if (MDConfigFiscal->gb_ExibMenuFisc)
            (void)Untfuncoes::MenuFiscal();
        // F12 ends here even when the fiscal menu is off, so it does not reach the base class.
        return;
    }
    DialogoMendro::keyPressEvent(e);
}

// Handles the focus of the group code, the click on the status bar, and the keys of both grids and
// the panel. Returning true consumes the event; branches that fall through end in the base class's
// filter.
bool TfrmConfigProdutoVenda::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtCodigo && e->type() == QEvent::FocusIn && edtCodigo->isEnabled() && entradaDoUsuario(e)) {
        // The user goes to another group: the code is typed again and the list closed (a list
        // handed back by "Cancelar" or a save stays until then).
        edtCodigo->clear();
        edtDescricao->clear();
        fecharLista();
    } else if (o == edtCodigo && e->type() == QEvent::FocusOut && edtCodigo->isEnabled()) {
        edtDescricao->clear();
        const QString codigo = edtCodigo->text().trimmed();
        // The group is checked on leaving only while no list is open. A valid code gets its name
        // shown, an unknown one is cleared.
        if (!codigo.isEmpty() && !m_listaAberta) {
            QString descricao;
            if (ConfigProdutoVenda::ValidarGrupo(loja(), codigo.toInt(), &descricao))
                edtDescricao->setText(descricao);
            else
                edtCodigo->clear();
        }
    } else if (o == stbRodape && e->type() == QEvent::MouseButtonRelease && MDConfigFiscal->gb_ExibMenuFisc) {
        (void)Untfuncoes::MenuFiscal();
        // The status bar has no click signal, so the mouse release is caught here and the bar
        // serves as a button for the fiscal menu.
        return true;
    } else if (o == dbgCadProdutoVendaFixa && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Right leaves the fixed grid for the wide one, and Left on cCombinar, the wide grid's
        // first visible column, comes back, so the two feel like one table.
        if (k->key() == Qt::Key_Right && k->modifiers() == Qt::NoModifier) {
            dbgCadProdutoVenda->setFocus();
            return true;
        }
    } else if (o == dbgCadProdutoVenda && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const QModelIndex i = dbgCadProdutoVenda->currentIndex();
        const bool semModificador = !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        // Ctrl+Delete is consumed before the view sees it and does nothing.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
        // The screen's function keys go straight to keyPressEvent, so they work the same while the
        // focus is in the grid.
        if (semModificador && (k->key() == Qt::Key_F5 || k->key() == Qt::Key_F6 || k->key() == Qt::Key_F7 || k->key() == Qt::Key_F8
                               || k->key() == Qt::Key_F12)) {
            keyPressEvent(k);
            return true;
        }
        if (!i.isValid())
            return false;
        if (k->key() == Qt::Key_Left && i.column() == Col::cCombinar && semModificador) {
            dbgCadProdutoVendaFixa->setFocus();
            return true;
        }
        // Arrows and similar keys may carry no text, so the emptiness test must come before at(0).
        const bool caractere = !k->text().isEmpty() && k->text().at(0).isPrint();
        const bool apaga = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete;
        // Refuses the key before an editor opens, so the operator does not type a value only to
        // lose it. The check in editar is still needed for edits that do not begin with a key.
        if ((caractere || apaga) && i.row() < int(m_visiveis.size()) && m_linhas[size_t(m_visiveis[size_t(i.row())])].referencia()) {
            Untfuncoes::Mensagem(kAtencao, AvisoReferencia);
            return true;
        }
        // The flags take S or N at once; any other character is dropped.
        if (colunaSN(i.column()) && caractere) {
            const QString t = k->text().toUpper();
            // One key is enough to set the flag, with no editor: "s" becomes "S" and is written
            // through the model.
            if (t == QLatin1String("S") || t == QLatin1String("N"))
                m_modelo->setData(i, t);
            return true;
        }
        // In the digit columns a letter is dropped here and opens no editor. The department and
        // display columns are exempt, and their keys go on.
        if (digitosColuna(i.column()) > 0 && i.column() != Col::cDpi && i.column() != Col::cTrp && caractere && !k->text().at(0).isDigit())
            return true;
    } else if (e->type() == QEvent::KeyPress && pnlAvancado->isVisible() && o != cbxComposicao) {
        // Enter in the panel's options moves on.
        auto *k = static_cast<QKeyEvent *>(e);
        // The cast is valid because this form installs the filter only on widgets. The ancestor
        // test limits the rule to the controls of the panel.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && pnlAvancado->isAncestorOf(static_cast<QWidget *>(o))) {
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::KeyPress && o == cbxComposicao) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // In this combo Enter runs the change rather than moving on, which is why the branch
            // above leaves it out.
            btnExecutarClick();
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

// Closing offers the save only while a row differs from what is stored: right after a save there
// is nothing to save, and asking would have the operator save it all again.
bool TfrmConfigProdutoVenda::perguntarAoFechar() const
{
    // Without rows there is nothing that could be lost, and the screen closes without asking.
    if (!m_listaAberta || m_linhas.empty())
        return false;
    // All loaded products are compared, including those a filter hides, so an edit made before
    // filtering still brings up the question.
    return std::any_of(m_linhas.begin(), m_linhas.end(), [](const ConfigProdutoVenda::Linha &l) { return l.valores() != l.gravado; });
}

// The way out closes whatever the save answered.
bool TfrmConfigProdutoVenda::salvarAoFechar()
{
    (void)SalvarDados();
    return true;
}
