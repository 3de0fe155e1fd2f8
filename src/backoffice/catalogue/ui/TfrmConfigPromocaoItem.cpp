/*
 * Lists the promotion items of a store and lets the user change their Valor and Valor Mix, cell by
 * cell or by one percentage for the list. The screen has two states, switched by travar: filters
 * open, or list open with the filters locked. Carregar fills m_itens from the filters, refiltrar
 * hands the table model the indexes to show, and edits go straight into m_itens. Nothing is
 * written before Salvar passes the whole vector to Gravar; a successful save ends in Cancelar,
 * which empties the list and reopens the filters. The store comes from the shared identity, so
 * cbxLojaClick has to run before the first load.
 */
#include "backoffice/catalogue/ui/TfrmConfigPromocaoItem.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/TeclasLote.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/store/TMDLojas.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include "kit/CampoData.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>

using namespace ConfigPromocaoItem;

namespace {

// Used to ask which stores the user may open the screen in; the level that allows editing is
// looked up under kFormAcesso instead.
const QString kForm = QStringLiteral("FRMCONFIGPROMOCAOITEM");
// The access level of the item prices is the product price configuration's.
const QString kFormAcesso = QStringLiteral("frmConfigProdutoValor");
const QString kFiltroValor = QStringLiteral("Filtrar produto com valor zerado");
const QString kFiltroValorMix = QStringLiteral("Filtrar produto com valor do mix zerado");
// Doubles as a marker: Filtrar compares a menu action's text with it to tell whether that action
// was the active filter.
const QString kRemoverFiltro = QStringLiteral("Remover Filtro");

// The order matches the header texts and the switch in data(). cDomingo has to stay last, because
// the seven weekdays are addressed as offsets from it: 10 named columns before it plus 7 days give
// the 17 of columnCount.
enum Coluna { cPromocao, cNomePromocao, cItem, cProduto, cNomeProduto, cAlteracao, cValor, cValorMix, cInicio, cFim, cDomingo };

} // namespace

// The items shown (those of the menu's filter), Valor and Valor Mix typed in place when the access
// level is 2 and the item allows it.
class ModeloPromocaoItem : public QAbstractTableModel
{
public:
    ModeloPromocaoItem(std::vector<Item> &itens, const int &nivel, QObject *pai) : QAbstractTableModel(pai), m_itens(itens), m_nivel(nivel) {}
    // Swaps the whole list of shown rows. The reset makes the view drop its selection and current
    // cell, so a caller that wants a cell selected sets it afterwards, as Carregar does.
    void definirVisiveis(std::vector<int> v)
    {
        beginResetModel();
        m_visiveis = std::move(v);
        endResetModel();
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_visiveis.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 17; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const char *t[] = {"Cód Prom.", "Promoção", "Item", "Cód. Prod.", "Produto", "Alteração", "Valor", "Valor Mix", "Data Início",
                                  "Data Término", "Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};
        return o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 17 ? QVariant(QString::fromUtf8(t[s])) : QVariant();
    }
    // Translates a grid row into an item through m_visiveis. With visible indexes {1, 3}, grid row
    // 1 is m_itens[3]. The row must be below rowCount(), as neither lookup is range-checked.
    const Item &item(int linha) const { return m_itens[size_t(m_visiveis[size_t(linha)])]; }
    // Valor needs PPI_ALTVALORPDV alone; Valor Mix needs that and ALTVALORMIX, so an item that
    // refuses changes to Valor refuses them to the mix too. Any other column gives false.
    static bool alteravel(const Item &it, int coluna)
    {
        return coluna == cValor ? it.PPI_ALTVALORPDV : coluna == cValorMix && it.PPI_ALTVALORPDV && it.ALTVALORMIX;
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        // Taken before the role is looked at, so the index has to be a valid row of this model
        // even for roles that return nothing.
        const Item &it = item(i.row());
        // Grey marks a price the item itself does not let change. The user's level plays no part
        // here, so with a level other than 2 a black price can still be read-only.
        if (role == Qt::ForegroundRole)
            return (i.column() == cValor || i.column() == cValorMix) && !alteravel(it, i.column()) ? QVariant(QColor(Qt::gray))
                                                                                                  : QVariant(QColor(Qt::black));
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        switch (i.column()) {
        case cPromocao: return it.PRP_CODIGO;
        case cNomePromocao: return it.PRP_NOME;
        case cItem: return it.PPI_SEQ;
        case cProduto: return it.PRO_CODIGO;
        case cNomeProduto: return it.PRO_DESCRICAO;
        case cAlteracao: return it.PPI_ALTVALORPDV ? QStringLiteral("Sim") : QStringLiteral("Não");
        case cValor: return it.PPI_VALOR.format(QStringLiteral("0.00"));
        case cValorMix: return it.PPI_VALORMIX.format(QStringLiteral("0.00"));
        case cInicio: return it.PPI_DTINICIO.toString(QStringLiteral("dd/MM/yyyy"));
        case cFim: return it.PPI_DTFIM.toString(QStringLiteral("dd/MM/yyyy"));
        // Columns 10 to 16 are the weekdays, Sunday first: column 12 reads dias[2], the one headed
        // "Ter".
        default: return it.dias[size_t(i.column() - cDomingo)] ? QStringLiteral("X") : QString();
        }
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // The level is read at each call, so a store change that alters it takes effect without
        // rebuilding the model.
        if (m_nivel == 2 && alteravel(item(i.row()), i.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }
    // Takes a typed price into the item in memory. Returning false leaves the old value in place;
    // that happens for a cell that is not editable, for text that is no number and for a negative
    // one, while zero is accepted.
    bool setData(const QModelIndex &i, const QVariant &v, int role) override
    {
        if (role != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
            return false;
        bool ok = false;
        // A decimal comma is turned into a point before parsing, and the result is kept with two
        // decimals: "12,345" is read as 12.345 and stored as 12.35.
        const Currency c = Currency::fromString(v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (!ok || c.isNegative())
            return false;
        // Writes through the visible index into the screen's own vector, so the change survives a
        // change of filter. The filter is not applied again here: a row listed for its zero price
        // stays in view after getting one, until the next refiltrar.
        Item &it = m_itens[size_t(m_visiveis[size_t(i.row())])];
        (i.column() == cValor ? it.PPI_VALOR : it.PPI_VALORMIX) = c.roundTo(2, Currency::Rounding::HalfUp);
        emit dataChanged(i, i);
        return true;
    }

private:
    // The screen's vector, by reference and not a copy. Whoever changes its size must call
    // refiltrar before the grid is painted again, or m_visiveis would point past the end.
    std::vector<Item> &m_itens;
    // The screen's m_nivel, by reference, since cbxLojaClick sets it after the model has been
    // built.
    const int &m_nivel;
    // Indexes into m_itens, in ascending order as refiltrar builds them; the position in this
    // vector is the grid row.
    std::vector<int> m_visiveis;
};

// Runs the screen from start to end. When PrepararLojas finds no store for the user, it returns
// without showing anything.
void TfrmConfigPromocaoItem::ExibirForm()
{
    // Declared before the screen so that it is destroyed after it: the scope still holds while the
    // screen closes and is torn down.
    CatalogoVenda::RetaguardaEscopo retaguarda;
    TfrmConfigPromocaoItem frm;
    if (!frm.PrepararLojas())
        return;
    frm.setWindowState(Qt::WindowMaximized); // the whole display, the list as wide as it can be
    frm.execSobreFundo();
}

TfrmConfigPromocaoItem::TfrmConfigPromocaoItem(QWidget *parent)
    : CatalogueBatchScreen(QStringLiteral("Configuração de valor de item de promoção por produto"), parent)
{
    setObjectName(QStringLiteral("frmConfigPromocaoItem"));
    auto *raiz = layoutCorpo();
    auto *linhaLoja = new QHBoxLayout;
    linhaLoja->addWidget(new QLabel(QStringLiteral("Loja"), corpo()));
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    linhaLoja->addWidget(cbxLoja, 1);
    raiz->addLayout(linhaLoja);

    auto *filtros = new QHBoxLayout;
    auto *validade = new QGroupBox(QStringLiteral("  Validade da promoção  "), corpo());
    auto *gv = new QHBoxLayout(validade);
    const QDate hoje = QDate::currentDate();
    const auto data = [&](const char *nome, const QDate &d) {
        auto *e = new CampoData(d, validade);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        return e;
    };
    // The period starts as the current month, from day 1 to its last day; daysInMonth gives the
    // 28, 29, 30 or 31.
    dedInicial = data("dedDataInicial", QDate(hoje.year(), hoje.month(), 1));
    dedFinal = data("dedDataFinal", QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    gv->addWidget(new QLabel(QStringLiteral("Período"), validade));
    gv->addWidget(dedInicial);
    gv->addWidget(new QLabel(QStringLiteral("à"), validade));
    gv->addWidget(dedFinal);
    filtros->addWidget(validade);
    auto *codigos = new QGridLayout;
    // The order of these rows is relied on elsewhere: Carregar reads m_codigos[0] as the group,
    // [1] as the promotion and [2] as the product.
    const struct
    {
        TipoCodigo tipo;
        const char *rotulo, *campo, *botao, *nome;
    } campos[] = {{TipoCodigo::Grupo, "Grupo", "edtCodGrupo", "btnGrupo", "lblGrupo"},
                  {TipoCodigo::Promocao, "Promoção", "edtCodPromocao", "btnPromocao", "lblPromocao"},
                  {TipoCodigo::Produto, "Produto", "edtCodProduto", "btnProduto", "lblProduto"}};
    for (int i = 0; i < 3; ++i) {
        CampoCodigo &c = m_codigos[size_t(i)];
        c.tipo = campos[i].tipo;
        c.codigo = new QLineEdit(corpo());
        c.codigo->setObjectName(QString::fromLatin1(campos[i].campo));
        EscolhaCatalogoVenda::SoDigitos(c.codigo);
        // Entering and leaving the field are handled in this screen's eventFilter, which clears
        // the code on entry and checks it on exit.
        c.codigo->installEventFilter(this);
        c.pesquisa = EscolhaCatalogoVenda::Botao(corpo(), campos[i].botao, QStringLiteral("[F2]"));
        c.nome = new QLabel(corpo());
        c.nome->setObjectName(QString::fromLatin1(campos[i].nome));
        c.nome->setTextFormat(Qt::PlainText);
        codigos->addWidget(new QLabel(QString::fromUtf8(campos[i].rotulo), corpo()), i, 0);
        codigos->addWidget(c.codigo, i, 1);
        codigos->addWidget(c.pesquisa, i, 2);
        codigos->addWidget(c.nome, i, 3);
        // As soon as the user types, the name of the previous code goes away. textEdited is not
        // emitted by setText, so a code put in by pesquisar does not trigger this.
        QObject::connect(c.codigo, &QLineEdit::textEdited, c.nome, &QLabel::clear);
        QObject::connect(c.pesquisa, &QPushButton::clicked, this, [this, i] { pesquisar(m_codigos[size_t(i)]); });
    }
    codigos->setColumnStretch(3, 1);
    filtros->addLayout(codigos, 1);
    raiz->addLayout(filtros);

    auto *linhaDias = new QHBoxLayout;
    linhaDias->addWidget(new QLabel(QStringLiteral("Alteração valor"), corpo()));
    cbxAlteracao = new QComboBox(corpo());
    cbxAlteracao->setObjectName(QStringLiteral("cbxAlteracao"));
    cbxAlteracao->addItems({QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
    linhaDias->addWidget(cbxAlteracao);
    auto *dias = new QGroupBox(QStringLiteral("  Dias da Semana  "), corpo());
    // two rows of days, so the row fits a 1024-pixel display
    auto *gd = new QGridLayout(dias);
    const char *nomesDias[] = {"Domingo", "Segunda - feira", "Terça - feira", "Quarta - feira", "Quinta - feira", "Sexta - feira", "Sábado"};
    for (int i = 0; i < 7; ++i) {
        m_dias[size_t(i)] = new QCheckBox(QString::fromUtf8(nomesDias[i]), dias);
        m_dias[size_t(i)]->setObjectName(QStringLiteral("ckbDia%1").arg(i));
        // Four days in the first row and three in the second: Friday, i = 5, lands in row 1,
        // column 1.
        gd->addWidget(m_dias[size_t(i)], i / 4, i % 4);
    }
    linhaDias->addWidget(dias, 1);
    btnConsultar = EscolhaCatalogoVenda::Botao(corpo(), "btnConsultar", QStringLiteral("Consultar"));
    linhaDias->addWidget(btnConsultar);
    raiz->addLayout(linhaDias);

    m_modelo = new ModeloPromocaoItem(m_itens, m_nivel, this);
    dbcgDados = new QTableView(corpo());
    dbcgDados->setObjectName(QStringLiteral("dbcgDados"));
    dbcgDados->setModel(m_modelo);
    dbcgDados->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    dbcgDados->setSelectionMode(QAbstractItemView::SingleSelection);
    dbcgDados->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dbcgDados->horizontalHeader()->setSectionResizeMode(cNomeProduto, QHeaderView::Stretch);
    dbcgDados->verticalHeader()->hide();
    dbcgDados->setMinimumSize(QSize(900, 180));
    raiz->addWidget(dbcgDados, 1);

    auto *linhaFiltro = new QHBoxLayout;
    btnFiltrar = EscolhaCatalogoVenda::Botao(corpo(), "btnFiltrar", QStringLiteral("Filtrar Produtos"));
    auto *menu = new QMenu(btnFiltrar);
    mnuValor = menu->addAction(kFiltroValor);
    mnuValor->setObjectName(QStringLiteral("mnuSemValor"));
    mnuValorMix = menu->addAction(kFiltroValorMix);
    mnuValorMix->setObjectName(QStringLiteral("mnuSemValorMix"));
    btnFiltrar->setMenu(menu);
    // Each menu action is a switch: choosing the one already active removes the filter, choosing
    // the other replaces it, so at most one filter applies at a time.
    QObject::connect(mnuValor, &QAction::triggered, this,
                     [this] { Filtrar(m_filtro == FiltroValor::ValorZerado ? FiltroValor::Nenhum : FiltroValor::ValorZerado); });
    QObject::connect(mnuValorMix, &QAction::triggered, this,
                     [this] { Filtrar(m_filtro == FiltroValor::MixZerado ? FiltroValor::Nenhum : FiltroValor::MixZerado); });
    linhaFiltro->addWidget(btnFiltrar);
    linhaFiltro->addStretch();
    raiz->addLayout(linhaFiltro);

    pnlAvancado = new QGroupBox(QStringLiteral("Alterar Todos"), corpo());
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *ga = new QGridLayout(pnlAvancado);
    ckbIncrementar = new QCheckBox(QStringLiteral("Incrementar Valor"), pnlAvancado);
    ckbIncrementar->setObjectName(QStringLiteral("ckbIncrementar"));
    ckbDecrementar = new QCheckBox(QStringLiteral("Decrementar Valor"), pnlAvancado);
    ckbDecrementar->setObjectName(QStringLiteral("ckbDecrementar"));
    edtPercentual = new QLineEdit(pnlAvancado);
    edtPercentual->setObjectName(QStringLiteral("edtPercentual"));
    edtPercentual->setMaxLength(8);
    // Lets in digits with at most one comma, so no sign can be typed; the direction comes from the
    // two check boxes. An empty text or a lone comma still passes and is caught in Executar.
    edtPercentual->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), edtPercentual));
    edtPercentual->setEnabled(false);
    edtPercentual->setMaximumWidth(120);
    ga->addWidget(ckbIncrementar, 0, 0);
    ga->addWidget(ckbDecrementar, 1, 0);
    ga->addWidget(new QLabel(QStringLiteral("Percentual"), pnlAvancado), 0, 1, 2, 1);
    ga->addWidget(edtPercentual, 0, 2, 2, 1);
    ga->addWidget(new QLabel(QStringLiteral("%"), pnlAvancado), 0, 3, 2, 1);
    // Keeps the two boxes exclusive while allowing both to be off, and opens the percentage only
    // while one is on. Unchecking the other box fires its own toggled signal and runs this again
    // with on = false, which unchecks nothing, so it ends there.
    const auto marcar = [this](QCheckBox *este, QCheckBox *outro, bool on) {
        if (on)
            outro->setChecked(false);
        edtPercentual->setEnabled(este->isChecked() || outro->isChecked());
    };
    QObject::connect(ckbIncrementar, &QCheckBox::toggled, this, [this, marcar](bool on) { marcar(ckbIncrementar, ckbDecrementar, on); });
    QObject::connect(ckbDecrementar, &QCheckBox::toggled, this, [this, marcar](bool on) { marcar(ckbDecrementar, ckbIncrementar, on); });
    btnExecutar = EscolhaCatalogoVenda::Botao(pnlAvancado, "btnExecutar", QStringLiteral("Executar [F5]"));
    btnCancelarAvancado = EscolhaCatalogoVenda::Botao(pnlAvancado, "btnCancelarAvancado", QStringLiteral("Cancelar [F6]"));
    ga->addWidget(btnExecutar, 2, 0);
    ga->addWidget(btnCancelarAvancado, 2, 2);
    ga->setColumnStretch(4, 1);
    pnlAvancado->hide();
    raiz->addWidget(pnlAvancado);

    const BotoesLote rodape = RodapeLote(corpo(), raiz);
    btnAvancado = rodape.avancado;
    btnSalvar = rodape.salvar;
    btnCancelar = rodape.cancelar;
    btnFechar = rodape.fechar;

    QObject::connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    QObject::connect(btnConsultar, &QPushButton::clicked, this, [this] { (void)Carregar(); });
    QObject::connect(btnAvancado, &QPushButton::clicked, this, [this] { AbrirAvancado(); });
    QObject::connect(btnExecutar, &QPushButton::clicked, this, [this] { Executar(); });
    QObject::connect(btnCancelarAvancado, &QPushButton::clicked, this, [this] { FecharAvancado(); });
    QObject::connect(btnSalvar, &QPushButton::clicked, this, [this] { (void)Salvar(); });
    QObject::connect(btnCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    QObject::connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // Has to come after every field and button has been created, since it walks through nearly all
    // of them.
    travar(false);
    redimensionarNaTela(QSize(1100, 700));
}

TfrmConfigPromocaoItem::~TfrmConfigPromocaoItem() = default;

// The store is not kept in the screen but read from the shared identity at each call, which is
// where cbxLojaClick puts the chosen one.
int TfrmConfigPromocaoItem::loja() const
{
    return MDIdentity->iLOJ_CODIGO;
}

// Fills the store list and selects the identity's current store. False, when the lookup fails or
// gives no store, means the screen must not be shown.
bool TfrmConfigPromocaoItem::PrepararLojas()
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, kForm) || lojas.isEmpty())
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    cbxLoja->setEnabled(MDIdentity(md).bMultiLoja);
    return true;
}

// Makes the chosen store the current one in the shared identity and reads the user's access level
// for it. Both belong together: a store change without the second step would leave the previous
// store's level deciding what can be edited.
void TfrmConfigPromocaoItem::cbxLojaClick()
{
    // The store code is taken from the first three characters of the entry, so the texts in the
    // list must begin with it.
    const int l = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    if (l <= 0) {
        Avisos::aviso(QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return;
    }
    TMDCore &md = ModuloAtual();
    MDIdentity(md).iLOJ_CODIGO = l;
    m_nivel = Untfuncoes::FiltrarUsuario(l, MDIdentity(md).sUSU_NOME, kFormAcesso, true);
}

void TfrmConfigPromocaoItem::showEvent(QShowEvent *e)
{
    CatalogueBatchScreen::showEvent(e);
    // Show events can come again during the life of the window; only the first one sets the store
    // and runs the initial query.
    if (m_mostrado)
        return;
    m_mostrado = true;
    // Comes before the load because Carregar queries the store this call sets.
    cbxLojaClick();
    (void)Carregar();
}

// Checks one code against the current store and shows its name. An empty field is accepted as no
// code. A refused one is emptied and gets the focus back, and the false result stops Carregar.
bool TfrmConfigPromocaoItem::verificarCodigo(CampoCodigo &c)
{
    const QString texto = c.codigo->text().trimmed();
    if (texto.isEmpty()) {
        c.nome->clear();
        return true;
    }
    const CodigoVerificado r = VerificarCodigo(ModuloAtual(), loja(), c.tipo, texto.toInt());
    if (r.ok) {
        c.nome->setText(r.nome);
        return true;
    }
    // Showing the warning and returning the focus raise focus events on this same field; with the
    // flag set, eventFilter ignores them instead of starting another check.
    m_verificando = true;
    if (!r.recusa.isEmpty())
        Avisos::aviso(r.recusa);
    c.codigo->clear();
    c.nome->clear();
    c.codigo->setFocus();
    m_verificando = false;
    return false;
}

void TfrmConfigPromocaoItem::pesquisar(CampoCodigo &c)
{
    // F2 gets here through keyPressEvent without passing by the button, so the lock of an open
    // list is tested on the field itself.
    if (!c.codigo->isEnabled())
        return;
    const CadastroCodigo &cad = Cadastro(c.tipo);
    // The search returns the picked record's key values in this vector. The code column is last,
    // which is why back() is read below.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {cad.chave, {}}};
    if (TfrmPesquisar::Pesquisar(cad.tituloPesquisa, {{QStringLiteral("Descrição"), cad.nome}},
                                 {{cad.nome, QStringLiteral("Descrição"), {}, false}, {cad.chave, QStringLiteral("Código"), {}, false}}, chave,
                                 cad.tabela, QStringLiteral("LOJ_CODIGO = :LOJ AND %1 = 'S'").arg(cad.ativo), {{QStringLiteral("LOJ"), loja()}})) {
        c.codigo->setText(chave.back().Valor);
        (void)verificarCodigo(c);
    } else {
        // Giving the focus back makes eventFilter clear the field when the focus was elsewhere,
        // such as on the search button, so a cancelled search can leave the code empty.
        c.codigo->setFocus();
    }
}

bool TfrmConfigPromocaoItem::eventFilter(QObject *o, QEvent *e)
{
    for (CampoCodigo &c : m_codigos) {
        if (o != c.codigo || m_verificando)
            continue;
        // The event is cast only when it is a focus event; other types get a neutral reason and
        // fall through to the base class.
        const auto razao = e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut ? static_cast<QFocusEvent *>(e)->reason()
                                                                                          : Qt::OtherFocusReason;
        // A dialog opening over the screen, or the screen getting the activation back, is no
        // entering or leaving of the field.
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            break;
        // Entering a code field always starts it afresh, so a code is typed again rather than
        // corrected after coming back to it.
        if (e->type() == QEvent::FocusIn) {
            c.codigo->clear();
            c.nome->clear();
        } else if (e->type() == QEvent::FocusOut) {
            (void)verificarCodigo(c);
        }
        break;
    }
    return CatalogueBatchScreen::eventFilter(o, e);
}

// Switches between the two states: true for an open list, false for open filters. btnFechar is
// left alone and the grid too, so FecharAvancado has to bring those two back itself.
void TfrmConfigPromocaoItem::travar(bool lista)
{
    m_aberta = lista;
    for (QWidget *w : std::initializer_list<QWidget *>{dedInicial, dedFinal, cbxAlteracao, btnConsultar})
        w->setEnabled(!lista);
    for (CampoCodigo &c : m_codigos) {
        c.codigo->setEnabled(!lista);
        c.pesquisa->setEnabled(!lista);
    }
    for (QCheckBox *c : m_dias)
        c->setEnabled(!lista);
    // The store stays fixed while a list is open, because Gravar writes to whatever loja() returns
    // at that moment and it must be the store the items were loaded from.
    cbxLoja->setEnabled(!lista && MDIdentity->bMultiLoja);
    for (QPushButton *b : {btnCancelar, btnSalvar, btnAvancado, btnFiltrar})
        b->setEnabled(lista);
}

// Rebuilds the shown rows from m_itens and m_filtro. It must follow each load or clearing of the
// vector, even when the filter stays the same.
void TfrmConfigPromocaoItem::refiltrar()
{
    std::vector<int> visiveis;
    for (int i = 0; i < int(m_itens.size()); ++i)
        if (Visivel(m_itens[size_t(i)], m_filtro))
            visiveis.push_back(i);
    m_modelo->definirVisiveis(std::move(visiveis));
}

// Sets the filter, adjusts the menu texts to it and refreshes the grid. Passing Nenhum is also how
// Salvar, Executar and Cancelar bring every item and both texts back.
void TfrmConfigPromocaoItem::Filtrar(FiltroValor f)
{
    m_filtro = f;
    if (f == FiltroValor::Nenhum) {
        mnuValor->setText(QStringLiteral("Filtrar produto sem valor"));
        mnuValorMix->setText(QStringLiteral("Filtrar produto sem valor do mix"));
    } else {
        QAction *escolhida = f == FiltroValor::ValorZerado ? mnuValor : mnuValorMix;
        QAction *outra = escolhida == mnuValor ? mnuValorMix : mnuValor;
        escolhida->setText(kRemoverFiltro);
        if (outra->text() == kRemoverFiltro)
            outra->setText(outra == mnuValor ? QStringLiteral("Filtrar produto sem valor") : QStringLiteral("Filtrar produto sem valor do mix"));
    }
    refiltrar();
}

// Runs the query and opens the list; true means that a list is open. With one already open it
// returns at once, so changes not yet saved are not overwritten.
bool TfrmConfigPromocaoItem::Carregar()
{
    if (m_aberta)
        return true;
    const QString recusa = ValidarPeriodo(dedInicial->date(), dedFinal->date());
    if (!recusa.isEmpty()) {
        // The field to focus is chosen by looking for "inicial" in the refusal text, so the
        // wording of ValidarPeriodo's messages matters here.
        Avisos::aviso(recusa);
        (recusa.contains(QStringLiteral("inicial")) ? dedInicial : dedFinal)->setFocus();
        return false;
    }
    // The codes are checked again even though leaving a field does so, since the query can also
    // start without a focus change. The first refused code ends the load.
    for (CampoCodigo &c : m_codigos)
        if (!verificarCodigo(c))
            return false;
    Filtro f;
    f.inicio = dedInicial->date();
    f.fim = dedFinal->date();
    // An empty field gives 0 here.
    f.grupo = m_codigos[0].codigo->text().toInt();
    f.promocao = m_codigos[1].codigo->text().toInt();
    f.produto = m_codigos[2].codigo->text().toInt();
    f.alteracao = cbxAlteracao->currentIndex();
    for (int i = 0; i < 7; ++i)
        f.dias[size_t(i)] = m_dias[size_t(i)]->isChecked();
    // Loaded into a local vector first, so a failed query leaves m_itens and the grid as they
    // were.
    std::vector<Item> itens;
    if (!ConfigPromocaoItem::Carregar(ModuloAtual(), loja(), f, itens))
        return false; // told by the database layer
    m_itens = std::move(itens);
    m_filtro = FiltroValor::Nenhum;
    refiltrar();
    // A period without items leaves the filters open for another try.
    travar(!m_itens.empty());
    // travar has just set m_aberta according to whether items came. The cursor goes to Valor in
    // the first row, ready for typing.
    if (m_aberta) {
        dbcgDados->setFocus();
        dbcgDados->setCurrentIndex(m_modelo->index(0, cValor));
    }
    return m_aberta;
}

// Drops the list with its unsaved changes, without asking, and returns to the filters. Salvar also
// uses it to close the list after a successful write.
void TfrmConfigPromocaoItem::Cancelar()
{
    if (!btnCancelar->isEnabled())
        return;
    Filtrar(FiltroValor::Nenhum);
    m_itens.clear();
    refiltrar();
    travar(false);
    dedInicial->setFocus();
}

// Writes the items and returns true only when Gravar succeeded. A closed list, an open percentage
// panel, a declined question or a level of 1 or less all give false with nothing written.
// salvarAoFechar passes false for perguntar, which skips the question.
bool TfrmConfigPromocaoItem::Salvar(bool perguntar)
{
    if (!btnSalvar->isEnabled() || (pnlAvancado && pnlAvancado->isVisible()))
        return false;
    if (perguntar && !Untfuncoes::Confirmar(QStringLiteral("Deseja salvar as alterações?")))
        return false;
    Filtrar(FiltroValor::Nenhum);
    if (m_itens.empty() || m_nivel <= 1)
        return false;
    // A value still being typed in a cell is taken first (its editor commits it as it loses the
    // focus).
    if (QWidget *w = focusWidget(); w && dbcgDados->isAncestorOf(w))
        w->clearFocus();
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
    // Receives the whole of m_itens, not just the rows a filter showed or the ones that were
    // changed.
    const bool ok = Gravar(ModuloAtual(), loja(), m_itens);
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
    if (ok)
        Cancelar();
    return ok; // a failure was told; the list keeps its changes
}

// Opens the percentage panel over a loaded list and passes the grid and the footer buttons along
// to be held back meanwhile. The access level is not tested until Executar.
void TfrmConfigPromocaoItem::AbrirAvancado()
{
    if (!btnAvancado->isEnabled() || !m_aberta)
        return;
    mostrarAvancado(true, {dbcgDados, btnAvancado, btnSalvar, btnCancelar, btnFechar, btnFiltrar});
    ckbIncrementar->setFocus();
}

void TfrmConfigPromocaoItem::FecharAvancado()
{
    mostrarAvancado(false, {dbcgDados, btnFechar});
    // Gives the four buttons that depend on the list their state back; the grid and btnFechar are
    // passed above because travar does not touch them.
    travar(m_aberta);
    dbcgDados->setFocus();
}

// Applies the percentage to the items in memory and closes the panel. After a refusal the panel
// stays open with what was typed; the database is untouched until Salvar.
void TfrmConfigPromocaoItem::Executar()
{
    if (!pnlAvancado->isVisible())
        return;
    if (m_nivel < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    if (!ckbIncrementar->isChecked() && !ckbDecrementar->isChecked()) {
        Avisos::aviso(QStringLiteral("Marque algum campo (Incrementar ou Decrementar)."));
        return;
    }
    const bool incrementar = ckbIncrementar->isChecked();
    // "12,5" becomes "12.5", and a trailing separator is cut, so "5," counts as 5. A lone comma
    // ends up empty and gets the same message as a blank field.
    QString texto = edtPercentual->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    if (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    bool ok = false;
    const Currency p = Currency::fromString(texto, &ok);
    if (texto.isEmpty() || !ok) {
        Avisos::aviso(incrementar ? QStringLiteral("Digite o percentual para incremento.") : QStringLiteral("Digite o percentual para decremento."));
        edtPercentual->setFocus();
        return;
    }
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
    // The percentage is applied to the whole of m_itens, so the filter is removed first and the
    // user sees all the items it was applied to.
    Filtrar(FiltroValor::Nenhum);
    AlterarPercentual(m_itens, p, incrementar);
    refiltrar();
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
    FecharAvancado();
}

// True for an open list at level 2, whether or not a price was changed. With gb_Sincronismo on,
// bCFG_SINCALTPRECO must be on as well; with it off, that setting does not matter.
bool TfrmConfigPromocaoItem::perguntarAoFechar() const
{
    const TMDCore &md = ModuloAtual();
    return m_aberta && m_nivel == 2 && (!MDConfigFiscal(md).gb_Sincronismo || MDSettings(md).bCFG_SINCALTPRECO);
}

bool TfrmConfigPromocaoItem::salvarAoFechar()
{
    return Salvar(false);
}

// Keys are offered first to the batch commands, then to the field handling, and only what both
// leave goes to the base class.
void TfrmConfigPromocaoItem::keyPressEvent(QKeyEvent *e)
{
    // The entries are matched by position, and several have the same type, so two of them swapped
    // would still compile and run the wrong command.
    if (TratarTeclaLote(e, {pnlAvancado, [this] { Executar(); }, [this] { (void)Salvar(); }, [this] { FecharAvancado(); },
                            [this] { AbrirAvancado(); }, {}, [this] { close(); }, btnCancelar, [this] { Cancelar(); }}))
        return;
    TeclasCampos t;
    // Capturing c by reference holds beyond the loop because it refers to an element of the member
    // m_codigos.
    for (CampoCodigo &c : m_codigos)
        t.f2.push_back({c.codigo, [this, &c] { pesquisar(c); }});
    t.enter.push_back({cbxLoja, [this] {
                           cbxLojaClick();
                           focusNextChild();
                       }});
    // m_dias[6] is Saturday, the last of the day boxes; Enter there runs the query instead of
    // moving on.
    t.enter.push_back({m_dias[6], [this] { (void)Carregar(); }});
    // Enter in the list moves to the next row, in the same column.
    t.enter.push_back({dbcgDados, [this] {
                           // On the last row, or with no current cell, Enter leaves the cursor
                           // where it is.
                           const QModelIndex i = dbcgDados->currentIndex();
                           if (i.isValid() && i.row() + 1 < m_modelo->rowCount())
                               dbcgDados->setCurrentIndex(m_modelo->index(i.row() + 1, i.column()));
                       }});
    t.mover = [this](bool proximo) { proximo ? focusNextChild() : focusPreviousChild(); };
    t.fechar = [this] { close(); };
    if (TratarTeclaCampos(e, t))
        return;
    CatalogueBatchScreen::keyPressEvent(e);
}
