/*
 * Shows a store's products by group in a grid where captions, priority and two S/N flags can be
 * edited, cell by cell or for all listed rows at once. PrepararLojas fills the store box, finds
 * the access level and opens a first list; later lists come from choosing a group kind, then a
 * group. Captions and priority are written and committed as they are edited, while the flags wait
 * in the grid until the list is closed. That later write depends on m_listaAberta,
 * m_flagsAlteradas and iPermissao, so the flags must be written before the rows are cleared.
 */
#include "backoffice/catalogue/ui/TfrmConfigProdutoTouch.h"

#include "backoffice/catalogue/ConfigVendaOrientada.h"
#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace TMDProdutoGrupoTouch;

namespace {

// The store list and the access level are both looked up under this one key, so the two must keep
// using the same text.
const QString FormProdutoTouch = QStringLiteral("frmConfigProdutoTouch");

using EscolhaCatalogoVenda::Botao;

// The parent passed in owns the box, so callers never delete it.
QCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

} // namespace

void TfrmConfigProdutoTouch::ExibirForm()
{
    EscolhaCatalogoVenda::ExibirNaRetaguarda<TfrmConfigProdutoTouch>();
}

// Must run after the constructor, since it works on the widgets built there. It returns false only
// when the store box cannot be filled; an empty product list still returns true and just leaves
// btnAvancado disabled.
bool TfrmConfigProdutoTouch::PrepararLojas()
{
    TMDCore &md = ModuloAtual();
    if (!EscolhaCatalogoVenda::PreencherLojas(cbxLoja, FormProdutoTouch))
        return false;
    cbxLoja->setEnabled(MDIdentity(md).bMultiLoja);
    // A store set by code does not emit activated, so the handler is called by hand. Without this
    // call iPermissao would not be worked out for the store that is already current.
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        cbxLojaClick();
    // At start: every product in a touch group of the store.
    if (CarregarProdutos(1, 0))
        btnAvancado->setEnabled(true);
    return true;
}

// Widgets are children of the dialog's body or of a group box, so Qt deletes them with the dialog.
// Starting values such as the kind index and the checked radio are set before the signals are
// connected, so building the screen loads and sorts nothing.
TfrmConfigProdutoTouch::TfrmConfigProdutoTouch(QWidget *parent)
    : DialogoMendro(QStringLiteral("Configuração de Produto Venda Orientada"), parent, true)
{
    setObjectName(QStringLiteral("frmConfigProdutoTouch"));
    auto *raiz = layoutCorpo();
    auto *topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Loja")), 0, 0);
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    topo->addWidget(cbxLoja, 0, 1);
    auto *tipo = new QGroupBox(QStringLiteral("Tipo Grupo"), corpo());
    tipo->setObjectName(QStringLiteral("gbxTipoGrupo"));
    auto *gt = new QGridLayout(tipo);
    cbxTipoGrupo = new QComboBox(tipo);
    cbxTipoGrupo->setObjectName(QStringLiteral("cbxTipoGrupo"));
    // The order of these items is a rule: the index is passed on as the kind, 0 for sale groups
    // and 1 for touch groups, to both CarregarGrupo and CarregarProdutos.
    cbxTipoGrupo->addItems({QStringLiteral("GRUPO PRODUTO DE VENDA"), QStringLiteral("GRUPO TOUCH SCREEN / PDA")});
    cbxTipoGrupo->setCurrentIndex(1);
    gt->addWidget(new QLabel(QStringLiteral("Tipo de Grupo")), 0, 0);
    gt->addWidget(cbxTipoGrupo, 0, 1);
    cbxGrupo = new QComboBox(tipo);
    cbxGrupo->setObjectName(QStringLiteral("cbxGrupo"));
    // There is nothing to choose from until escolherTipoGrupo has filled this box, which is also
    // where it is enabled.
    cbxGrupo->setEnabled(false);
    gt->addWidget(new QLabel(QStringLiteral("Grupo Touch Screen / PDA")), 1, 0);
    gt->addWidget(cbxGrupo, 1, 1);
    rbCodigo = new QRadioButton(QStringLiteral("Código"), tipo);
    rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    rbCodigo->setChecked(true);
    rbDescricao = new QRadioButton(QStringLiteral("Descrição"), tipo);
    rbDescricao->setObjectName(QStringLiteral("rbDescricao"));
    auto *ord = new QHBoxLayout;
    ord->addWidget(new QLabel(QStringLiteral("Ordenação")));
    ord->addWidget(rbCodigo);
    ord->addWidget(rbDescricao);
    gt->addLayout(ord, 2, 0, 1, 2);
    topo->addWidget(tipo, 1, 0, 1, 2);
    raiz->addLayout(topo);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Consulta Rápida - Descrição")));
    edtFiltroDescr = new QLineEdit(corpo());
    edtFiltroDescr->setObjectName(QStringLiteral("edtFiltroDescr"));
    filtro->addWidget(edtFiltroDescr, 1);
    raiz->addLayout(filtro);

    // The headings must stand in the same order as the cells CarregarProdutos puts in each row; a
    // column added here has to be added there too.
    m_modelo = new ModeloGradeCatalogo({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                        QStringLiteral("Descrição Monitor Touch"), QStringLiteral("Descrição PDA"),
                                        QStringLiteral("Descrição Auto-Atendimento"), QStringLiteral("Prioridade"),
                                        QStringLiteral("Repetir"), QStringLiteral("Tela de Venda")},
                                       this);
    // The code and the product's own description stay read-only: gravarLinha takes the code as the
    // key of the write, and the bulk change copies the description into the captions.
    m_modelo->setEditaveis({cMDescricao, cPDescricao, cAADescricao, cPrioridade, cRepetir, cTelaVenda});
    // An edit is refused below full access; the flags take only "S" and "N"; the priority at most
    // four digits. Each accepted edit writes the product's row at once.
    m_modelo->aoEditar = [this](int, int coluna, QString &v) {
        if (iPermissao < 2) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            return false;
        }
        if (coluna == cRepetir || coluna == cTelaVenda) {
            v = v.trimmed().toUpper();
            // An empty flag is accepted as well, and lower case is raised first, so "s" passes as
            // "S" while "X" is refused.
            if (!v.isEmpty() && v != QLatin1String("S") && v != QLatin1String("N"))
                return false;
            // The dataChanged handler skips the two flag columns, so this mark is what makes
            // gravarFlagsDaLista write them later.
            m_flagsAlteradas = true;
        } else if (coluna == cPrioridade) {
            // The text is cut before it is checked: "12345" becomes "1234" and is accepted, "12a"
            // is refused, and an empty priority is let through.
            v = v.trimmed().left(4);
            bool ok = true;
            if (!v.isEmpty())
                (void)v.toInt(&ok);
            if (!ok)
                return false;
        }
        return true;
    };
    // Flag columns are left out because they are written when the list closes. The emLote property
    // silences the handler while btnExecutarClick changes many cells, as that method writes each
    // row itself and commits once.
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &i) {
        if (i.column() != cRepetir && i.column() != cTelaVenda && !property("emLote").toBool()) {
            // gravarLinha does not commit, so the commit follows here, and the data version is
            // raised only after a row was really written.
            if (gravarLinha(i.row())) {
                MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
                CatalogoVenda::AtualizarVersaoDados();
            }
        }
    });
    dbgCadProdutoTouch = new QTableView(corpo());
    dbgCadProdutoTouch->setObjectName(QStringLiteral("dbgCadProdutoTouch"));
    dbgCadProdutoTouch->setModel(m_modelo);
    dbgCadProdutoTouch->verticalHeader()->hide();
    // The codes, priority and flags as wide as they need; the descriptions share the rest.
    dbgCadProdutoTouch->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int c : {int(cDescricao), int(cMDescricao), int(cPDescricao), int(cAADescricao)})
        dbgCadProdutoTouch->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    // The grid is watched for Enter and for losing focus, the two selectors for gaining it; all
    // three are handled in eventFilter.
    dbgCadProdutoTouch->installEventFilter(this);
    cbxTipoGrupo->installEventFilter(this);
    cbxGrupo->installEventFilter(this);
    raiz->addWidget(dbgCadProdutoTouch, 1);

    pnlAvancado = new QGroupBox(QStringLiteral("Avançado"), corpo());
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *ga = new QGridLayout(pnlAvancado);
    ga->addWidget(new QLabel(QStringLiteral("Alterar Todos")), 0, 0, 1, 3);
    ckbMonitor = caixa(pnlAvancado, "ckbMonitor", QStringLiteral("Utilizar a mesma descrição para Touch"));
    ckbPDA = caixa(pnlAvancado, "ckbPDA", QStringLiteral("Utilizar a mesma descrição para PDA"));
    ckbAutoAtendimento = caixa(pnlAvancado, "ckbAutoAtendimento", QStringLiteral("Utilizar a mesma descrição para Auto-Atendimento"));
    ga->addWidget(ckbMonitor, 1, 0, 1, 3);
    ga->addWidget(ckbPDA, 2, 0, 1, 3);
    ga->addWidget(ckbAutoAtendimento, 3, 0, 1, 3);
    ckbPRO_PRIORIDADE = caixa(pnlAvancado, "ckbPRO_PRIORIDADE", QStringLiteral("Prioridade"));
    edtPRO_PRIORIDADE = new QLineEdit(pnlAvancado);
    edtPRO_PRIORIDADE->setObjectName(QStringLiteral("edtPRO_PRIORIDADE"));
    // Four digits, the same limit the grid applies to a typed priority.
    EscolhaCatalogoVenda::SoDigitos(edtPRO_PRIORIDADE, 4);
    edtPRO_PRIORIDADE->setEnabled(false);
    ga->addWidget(ckbPRO_PRIORIDADE, 4, 0);
    ga->addWidget(edtPRO_PRIORIDADE, 4, 1);
    ckbPGT_REPETIR = caixa(pnlAvancado, "ckbPGT_REPETIR", QStringLiteral("Repetir"));
    cbxPGT_REPETIR = new QComboBox(pnlAvancado);
    cbxPGT_REPETIR->setObjectName(QStringLiteral("cbxPGT_REPETIR"));
    ckbPGT_EXIBIRTELAVENDA = caixa(pnlAvancado, "ckbPGT_EXIBIRTELAVENDA", QStringLiteral("Tela de Venda"));
    cbxPGT_EXIBIRTELAVENDA = new QComboBox(pnlAvancado);
    cbxPGT_EXIBIRTELAVENDA->setObjectName(QStringLiteral("cbxPGT_EXIBIRTELAVENDA"));
    for (QComboBox *c : {cbxPGT_REPETIR, cbxPGT_EXIBIRTELAVENDA}) {
        c->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
        // Index -1 means nothing chosen yet; btnExecutarClick refuses to run while a ticked flag
        // still has it. SIM must stay first, because index 0 is turned into "S".
        c->setCurrentIndex(-1);
        c->setEnabled(false);
    }
    ga->addWidget(ckbPGT_REPETIR, 5, 0);
    ga->addWidget(cbxPGT_REPETIR, 5, 1);
    ga->addWidget(ckbPGT_EXIBIRTELAVENDA, 6, 0);
    ga->addWidget(cbxPGT_EXIBIRTELAVENDA, 6, 1);
    btnExecutar = Botao(pnlAvancado, "btnExecutar", QStringLiteral("Executar [F5]"));
    btCancelar = Botao(pnlAvancado, "btCancelar", QStringLiteral("Cancelar [F6]"));
    ga->addWidget(btnExecutar, 7, 1);
    ga->addWidget(btCancelar, 7, 2);
    connect(ckbPRO_PRIORIDADE, &QCheckBox::toggled, edtPRO_PRIORIDADE, &QWidget::setEnabled);
    connect(ckbPGT_REPETIR, &QCheckBox::toggled, cbxPGT_REPETIR, &QWidget::setEnabled);
    connect(ckbPGT_EXIBIRTELAVENDA, &QCheckBox::toggled, cbxPGT_EXIBIRTELAVENDA, &QWidget::setEnabled);
    pnlAvancado->hide();
    // Hiding is not enough: the enabled state of this panel is what keyPressEvent, closeEvent and
    // btnExecutarClick read to know whether the advanced panel is open.
    pnlAvancado->setEnabled(false);
    raiz->addWidget(pnlAvancado);

    auto *rodape = new QHBoxLayout;
    btnAvancado = Botao(corpo(), "btnAvancado", QStringLiteral("Avançado [F6]"));
    btnSair = Botao(corpo(), "btnSair", QStringLiteral("Fechar [F7]"));
    rodape->addWidget(btnAvancado);
    rodape->addStretch();
    rodape->addWidget(btnSair);
    raiz->addLayout(rodape);
    // Stays off until a list with at least one product is loaded.
    btnAvancado->setEnabled(false);

    // activated is emitted only for a choice by the user, so filling a box or setting its index by
    // code does not start a load.
    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    // A choice in either selector loads, as Enter on it does.
    connect(cbxTipoGrupo, &QComboBox::activated, this, [this] { escolherTipoGrupo(); });
    connect(cbxGrupo, &QComboBox::activated, this, [this] { escolherGrupo(); });
    // The open list is sorted again in place: the flags typed into it are written only at closing.
    for (QRadioButton *r : {rbCodigo, rbDescricao})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // Switching from one radio to the other toggles both; testing "on" keeps it to one
            // sort, made by the button that became checked.
            if (on && m_listaAberta)
                m_modelo->ordenar(rbDescricao->isChecked() ? cDescricao : cCodigo, rbCodigo->isChecked());
        });
    connect(edtFiltroDescr, &QLineEdit::textChanged, this, [this](const QString &t) { m_modelo->filtrar(cDescricao, t); });
    connect(btnAvancado, &QPushButton::clicked, this, &TfrmConfigProdutoTouch::btnAvancadoClick);
    connect(btCancelar, &QPushButton::clicked, this, &TfrmConfigProdutoTouch::btCancelarClick);
    connect(btnExecutar, &QPushButton::clicked, this, &TfrmConfigProdutoTouch::btnExecutarClick);
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    // F12 and a click on the status line open the fiscal menu; without one the line is not shown
    (void)Untfuncoes::LigarMenuFiscalComStatus(this, Untfuncoes::PainelMenuFiscal::SeOferecido);
    resize(1000, 680);
}

// Also called directly by Enter on the kind selector, so it closes the list itself and does not
// rely on a focus event having done so. The group box is enabled and focused only when groups were
// found.
void TfrmConfigProdutoTouch::escolherTipoGrupo()
{
    fecharLista();
    if (CarregarGrupo(cbxTipoGrupo->currentIndex())) {
        cbxGrupo->setEnabled(true);
        cbxGrupo->setFocus();
    }
}

void TfrmConfigProdutoTouch::escolherGrupo()
{
    // Turned off first, so a load that finds no product leaves the bulk change unavailable.
    btnAvancado->setEnabled(false);
    if (CarregarProdutos(cbxTipoGrupo->currentIndex(), cbxGrupo->currentIndex())) {
        // With the focus in the grid, going back to a selector is a new entry, and eventFilter
        // then closes this list and writes its flags.
        dbgCadProdutoTouch->setFocus();
        btnAvancado->setEnabled(true);
    }
}

// The store comes from the shared identity, not from the text or index of cbxLoja.
int TfrmConfigProdutoTouch::loja() const
{
    return MDIdentity->iLOJ_CODIGO;
}

void TfrmConfigProdutoTouch::cbxLojaClick()
{
    const int l = EscolhaCatalogoVenda::EscolherLoja(cbxLoja);
    // Zero or less means no store was taken: the focus returns to the box and iPermissao keeps its
    // earlier value.
    if (l <= 0) {
        cbxLoja->setFocus();
        return;
    }
    TMDCore &md = ModuloAtual();
    // The level belongs to the user in this store, so it is worked out again at each choice.
    // Editing and writing need 2 or more.
    iPermissao = ConfigVendaOrientada::NivelAcesso(Untfuncoes::FiltrarUsuario(l, MDIdentity(md).sUSU_NOME, FormProdutoTouch, true));
}

bool TfrmConfigProdutoTouch::CarregarGrupo(int tipo)
{
    cbxGrupo->clear();
    // The codes run parallel to the items of cbxGrupo, so both are emptied together; a leftover
    // code would shift the lookup in CarregarProdutos.
    m_codigosGrupo.clear();
    const std::vector<Grupo> grupos = Grupos(tipo, loja());
    if (grupos.empty()) {
        Untfuncoes::Mensagem(kAtencao, tipo == 0 ? QStringLiteral("Não há Grupo de Produto cadastrado. ")
                                                : QStringLiteral("Não há Grupo de Produto Touch cadastrado. "));
        return false;
    }
    // This entry has no code in m_codigosGrupo, so a group's position in the box is always one
    // more than its position in the code list.
    cbxGrupo->addItem(QStringLiteral("TODOS"));
    for (const Grupo &g : grupos) {
        cbxGrupo->addItem(g.descricao);
        m_codigosGrupo << g.codigo;
    }
    cbxGrupo->setCurrentIndex(0);
    return true;
}

bool TfrmConfigProdutoTouch::CarregarProdutos(int tipo, int indiceGrupo)
{
    const int grupo = indiceGrupo > 0 ? m_codigosGrupo.value(indiceGrupo - 1) : 0;
    QVector<QStringList> linhas;
    for (const ProdutoTouch &p : ProdutosTouch(tipo, loja(), grupo, rbDescricao->isChecked()))
        linhas << QStringList{QString::number(p.PRO_CODIGO), p.PRO_DESCRICAO,   p.PRO_MDESCRICAO, p.PRO_PDESCRICAO,
                              p.PRO_AADESCRICAO,             p.PRO_PRIORIDADE, p.PGT_REPETIR,    p.PGT_EXIBIRTELAVENDA};
    m_modelo->definirLinhas(linhas);
    // New rows arrive unfiltered, so the text still standing in the quick search is applied again
    // after each load.
    m_modelo->filtrar(cDescricao, edtFiltroDescr->text());
    // Set before the empty check, so a load without products also counts as an open list and is
    // closed in the usual way.
    m_listaAberta = true;
    if (linhas.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, tipo == 1 ? QStringLiteral("Não há produto cadastrado para este Grupo Touch Screen / PDA. ")
                                                : QStringLiteral("Não há produto cadastrado para este Grupo de Venda. "));
        return false;
    }
    return true;
}

// Writes the three captions and the priority of one row, and leaves the flags out. It does not
// commit: each caller does, which lets btnExecutarClick put many rows into one transaction. Below
// level 2 it returns false without touching the database.
bool TfrmConfigProdutoTouch::gravarLinha(int linha)
{
    if (iPermissao < 2)
        return false;
    ProdutoTouch p;
    p.PRO_CODIGO = m_modelo->valor(linha, cCodigo).toInt();
    p.PRO_MDESCRICAO = m_modelo->valor(linha, cMDescricao);
    p.PRO_PDESCRICAO = m_modelo->valor(linha, cPDescricao);
    p.PRO_AADESCRICAO = m_modelo->valor(linha, cAADescricao);
    p.PRO_PRIORIDADE = m_modelo->valor(linha, cPrioridade);
    return GravarProdutoTouch(loja(), p);
}

void TfrmConfigProdutoTouch::btnAvancadoClick()
{
    // F6 and the click both lead here, and the button's enabled state stands for "a list with
    // products is open and the panel is closed".
    if (!btnAvancado->isEnabled())
        return;
    dbgCadProdutoTouch->setEnabled(false);
    btnAvancado->setEnabled(false);
    btnSair->setEnabled(false);
    // The parent is the "Tipo Grupo" box, so the kind, the group and the sort buttons are locked
    // in one step. The list cannot be replaced or sorted while a bulk change is being set up.
    cbxTipoGrupo->parentWidget()->setEnabled(false);
    pnlAvancado->show();
    pnlAvancado->setEnabled(true);
    ckbMonitor->setFocus();
}

void TfrmConfigProdutoTouch::btCancelarClick()
{
    pnlAvancado->hide();
    pnlAvancado->setEnabled(false);
    dbgCadProdutoTouch->setEnabled(true);
    btnSair->setEnabled(true);
    cbxTipoGrupo->parentWidget()->setEnabled(true);
    btnAvancado->setEnabled(true);
    // Comes after the grid is enabled again, because a disabled widget cannot take the focus.
    dbgCadProdutoTouch->setFocus();
}

// Applies the ticked options to the listed rows: the caption options copy the product's
// description, the others put one value in every row. Each missing choice ends the method with a
// message and the focus on the field concerned, before any cell is changed.
void TfrmConfigProdutoTouch::btnExecutarClick()
{
    // F5 reaches this method even while the panel is closed, so the panel's state is checked here.
    if (!pnlAvancado->isEnabled())
        return;
    if (iPermissao <= 1) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    const auto recusar = [](const QString &texto, QWidget *w) {
        Untfuncoes::Mensagem(kAtencao, texto);
        w->setFocus();
    };
    if (!ckbMonitor->isChecked() && !ckbPDA->isChecked() && !ckbAutoAtendimento->isChecked() && !ckbPRO_PRIORIDADE->isChecked()
        && !ckbPGT_REPETIR->isChecked() && !ckbPGT_EXIBIRTELAVENDA->isChecked())
        return recusar(QStringLiteral("Selecione uma opção."), ckbMonitor);
    if (ckbPRO_PRIORIDADE->isChecked() && edtPRO_PRIORIDADE->text().trimmed().isEmpty())
        return recusar(QStringLiteral("Digite um valor para prioridade."), edtPRO_PRIORIDADE);
    if (ckbPGT_REPETIR->isChecked() && cbxPGT_REPETIR->currentIndex() < 0)
        return recusar(QStringLiteral("Selecione a configuração para Repetir."), cbxPGT_REPETIR);
    if (ckbPGT_EXIBIRTELAVENDA->isChecked() && cbxPGT_EXIBIRTELAVENDA->currentIndex() < 0)
        return recusar(QStringLiteral("Selecione a configuração para Tela de Venda."), cbxPGT_EXIBIRTELAVENDA);
    const auto sn = [](const QComboBox *c) { return c->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N"); };
    // gravarLinha does not write the flags, so here they change only in the grid. The mark has
    // them written with the list when it is closed.
    if (ckbPGT_REPETIR->isChecked() || ckbPGT_EXIBIRTELAVENDA->isChecked())
        m_flagsAlteradas = true;
    // Every listed row (after the filter), committed once at the end.
    setProperty("emLote", true);
    TMDCore &md = ModuloAtual();
    bool ok = true;
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        const QString descricao = m_modelo->valor(i, cDescricao);
        if (ckbMonitor->isChecked())
            m_modelo->definirValor(i, cMDescricao, descricao);
        if (ckbPDA->isChecked())
            m_modelo->definirValor(i, cPDescricao, descricao);
        if (ckbAutoAtendimento->isChecked())
            m_modelo->definirValor(i, cAADescricao, descricao);
        if (ckbPRO_PRIORIDADE->isChecked())
            m_modelo->definirValor(i, cPrioridade, edtPRO_PRIORIDADE->text().trimmed());
        if (ckbPGT_REPETIR->isChecked())
            m_modelo->definirValor(i, cRepetir, sn(cbxPGT_REPETIR));
        if (ckbPGT_EXIBIRTELAVENDA->isChecked())
            m_modelo->definirValor(i, cTelaVenda, sn(cbxPGT_EXIBIRTELAVENDA));
        // Once a row fails, "ok &&" stops further writes though the loop goes on. If the third of
        // ten rows fails, rows four to ten are not sent, and the cancel below undoes the first
        // two.
        ok = ok && gravarLinha(i);
    }
    // From here on, a single edit in the grid is written and committed by the dataChanged handler
    // again.
    setProperty("emLote", false);
    if (ok)
        MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    else
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
    CatalogoVenda::AtualizarVersaoDados();
    // The cancel handler only closes the panel and unlocks the rest of the screen, so it serves
    // after a run as well.
    btCancelarClick();
}

bool TfrmConfigProdutoTouch::eventFilter(QObject *o, QEvent *e)
{
    // (a selector's own drop-down giving the focus back is no entering, nor is the window's
    // activation: on a single-store terminal it gives the kind selector the first focus as the
    // screen comes up, which must not close the list it opened with)
    const auto entrando = [e] {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        return motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason;
    };
    // Entering a selector ends the current list: fecharLista writes the pending flags before the
    // rows are cleared.
    if (e->type() == QEvent::FocusIn && (o == cbxTipoGrupo || o == cbxGrupo) && entrando()) {
        if (m_listaAberta)
            fecharLista();
        btnAvancado->setEnabled(false);
        if (o == cbxTipoGrupo) {
            // Another kind brings other groups, so the old ones are removed and the group box
            // stays locked until escolherTipoGrupo fills it again.
            cbxGrupo->clear();
            m_codigosGrupo.clear();
            cbxGrupo->setEnabled(false);
        }
    }
    if (o == dbgCadProdutoTouch && e->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(e);
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && ke->modifiers() == Qt::NoModifier) {
            // Enter walks the captions: monitor, PDA, then the next row's monitor caption.
            const QModelIndex atual = dbgCadProdutoTouch->currentIndex();
            // Without a current cell the row is -1 and becomes 0, so Enter starts at the first
            // monitor caption. From row 3, monitor, it goes to row 3, PDA, then to row 4, monitor.
            // On the last row it returns from PDA to that row's monitor caption, and from the code
            // or description it moves to the monitor caption beside it.
            int linha = qMax(0, atual.row()), coluna = cMDescricao;
            if (atual.column() == cMDescricao)
                coluna = cPDescricao;
            else if (atual.column() > cMDescricao && linha + 1 < m_modelo->rowCount())
                ++linha;
            dbgCadProdutoTouch->setCurrentIndex(m_modelo->index(linha, coluna));
            // The key ends here, so neither the grid nor keyPressEvent acts on the same Enter.
            return true;
        }
    } else if (o == dbgCadProdutoTouch && e->type() == QEvent::FocusOut && m_modelo->rowCount() > 0 && iPermissao >= 2) {
        // Leaving the list writes its current row, as typed.
        const int linha = dbgCadProdutoTouch->currentIndex().row();
        // The row is -1 when no cell is current, and then there is nothing to write.
        if (linha >= 0 && gravarLinha(linha)) {
            MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            CatalogoVenda::AtualizarVersaoDados();
        }
    }
    // Focus events are passed on after being handled, so the selectors and the grid still react to
    // them as usual.
    return DialogoMendro::eventFilter(o, e);
}

void TfrmConfigProdutoTouch::keyPressEvent(QKeyEvent *e)
{
    // Only plain keys are shortcuts here; combinations with Shift, Ctrl or Alt go to the base
    // dialog.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoMendro::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F6:
        // F6 opens and closes the panel. Opening it disables btnAvancado and enables the panel, so
        // the next press takes the second branch; with neither enabled the key does nothing.
        if (btnAvancado->isEnabled())
            btnAvancadoClick();
        else if (pnlAvancado->isEnabled())
            btCancelarClick();
        return;
    case Qt::Key_F5: btnExecutarClick(); return;
    case Qt::Key_F7:
        // With the panel open F7 does nothing, just as btnSair is disabled then.
        if (!pnlAvancado->isEnabled())
            close();
        return;
    // Escape steps back to the previous field and does not close the dialog.
    case Qt::Key_Escape: focusPreviousChild(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter loads from the two selectors and moves on from other fields. In the grid a plain
        // Enter has already been taken by eventFilter.
        if (cbxTipoGrupo->hasFocus())
            escolherTipoGrupo();
        else if (cbxGrupo->hasFocus())
            escolherGrupo();
        else if (!dbgCadProdutoTouch->hasFocus())
            focusNextChild();
        else
            DialogoMendro::keyPressEvent(e);
        return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

void TfrmConfigProdutoTouch::closeEvent(QCloseEvent *e)
{
    // Closing by any route, including the window's own button, is refused until the bulk change
    // has been run or cancelled.
    if (pnlAvancado->isEnabled()) {
        e->ignore();
        return;
    }
    // The flags go to every touch group of each listed product; only "S" and "N" are written.
    gravarFlagsDaLista();
    DialogoMendro::closeEvent(e);
}

void TfrmConfigProdutoTouch::gravarFlagsDaLista()
{
    // Nothing is written when no list is open, when no flag was changed by typing or by the bulk
    // change, or when the user lacks full access.
    if (!m_listaAberta || !m_flagsAlteradas || iPermissao < 2)
        return;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, true);
    // Goes through the rows the model currently shows. The result of each write is ignored, so one
    // product that fails does not stop the rest.
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        (void)GravarFlags(loja(), m_modelo->valor(i, cCodigo).toInt(), m_modelo->valor(i, cRepetir),
                          m_modelo->valor(i, cTelaVenda));
    // Pairs with the waiting message above: the same call with an empty text and the last argument
    // false ends it.
    Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
}

void TfrmConfigProdutoTouch::fecharLista()
{
    // The flags typed into the list are written before it goes: closing the list to choose
    // another group must not drop what was typed (they are otherwise written only at closing).
    gravarFlagsDaLista();
    // The flags exist only in these rows until they are written, so the rows may be cleared only
    // after the call above.
    m_modelo->limpar();
    m_listaAberta = false;
    btnAvancado->setEnabled(false);
}
