/*
 * Maintains the products of one touch group of a store: a group is opened, its products are
 * listed, and one product at a time is looked up, edited and saved or removed. The state
 * cEstadoTabela drives everything: 'B' while a group is being chosen, 'E' with a group open or a
 * listed product loaded, 'I' for a product not yet in the list. Control runs from cbxLojaClick to
 * AbrirGrupo, BuscarProduto and btnSalvarClick, and each save returns to an empty product field.
 * EstadoBotao turns state and focus into enabled widgets, so it has to follow a change of either.
 * Closing with a list open also copies priorities to other groups.
 */
#include "backoffice/catalogue/ui/TfrmConfigProdutoGrupoTouch.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ConfigVendaOrientada.h"
#include "backoffice/catalogue/TMDProdutoGrupoTouch.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/CampoValor.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace TMDProdutoGrupoTouch;

namespace {

// Access key of the screen, used both for filling the store list and for reading the user's
// permission, so the two have to stay the same.
const QString FormProdutoGrupoTouch = QStringLiteral("frmConfigProdutoGrupoTouch");
// Column numbers of the grid. The headings in the constructor and the row built in carregarLista
// follow this order: cRepetir is 6, the seventh heading and the seventh value.
enum Coluna { cCodigo, cDescricao, cMDescricao, cPDescricao, cAADescricao, cPrioridade, cRepetir, cTelaVenda };

using EscolhaCatalogoVenda::Botao;

// Creates a named line edit. The length also cuts texts set by code, since QLineEdit applies
// maxLength to setText(). A read-only field takes no focus either, so Tab and Enter pass over it.
QLineEdit *campo(QWidget *pai, const char *nome, int tamanho, bool leitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    e->setReadOnly(leitura);
    if (leitura)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

void TfrmConfigProdutoGrupoTouch::ExibirForm()
{
    EscolhaCatalogoVenda::ExibirNaRetaguarda<TfrmConfigProdutoGrupoTouch>();
}

// QComboBox::activated is sent only for a choice made by the user, so a store that is already
// current has to be taken over here by calling cbxLojaClick directly.
bool TfrmConfigProdutoGrupoTouch::PrepararLojas()
{
    TMDCore &md = ModuloAtual();
    if (!EscolhaCatalogoVenda::PreencherLojas(cbxLoja, FormProdutoGrupoTouch))
        return false;
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        cbxLojaClick();
    return true;
}

// Builds the widgets first and connects them afterwards. The event filters and EstadoBotao come
// last because both reach into the fields and buttons, which have to exist by then.
TfrmConfigProdutoGrupoTouch::TfrmConfigProdutoGrupoTouch(QWidget *parent)
    : DialogoMendro(QStringLiteral("Configuração de Produto por Grupo Venda Orientada"), parent, true)
{
    setObjectName(QStringLiteral("frmConfigProdutoGrupoTouch"));
    auto *raiz = layoutCorpo();
    auto *topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Loja")), 0, 0);
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    topo->addWidget(cbxLoja, 0, 1, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Grupo Touch")), 1, 0);
    edtCodigo = campo(corpo(), "edtCodigo", 5);
    EscolhaCatalogoVenda::SoDigitos(edtCodigo, 5);
    topo->addWidget(edtCodigo, 1, 1);
    btnCodigo = Botao(corpo(), "btnCodigo", QStringLiteral("[F2]"));
    topo->addWidget(btnCodigo, 1, 2);
    rbCodigo = new QRadioButton(QStringLiteral("Código"), corpo());
    rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    rbCodigo->setChecked(true);
    rbDescricao = new QRadioButton(QStringLiteral("Descrição"), corpo());
    rbDescricao->setObjectName(QStringLiteral("rbDescricao"));
    auto *ord = new QHBoxLayout;
    ord->addWidget(new QLabel(QStringLiteral("Ordenação")));
    ord->addWidget(rbCodigo);
    ord->addWidget(rbDescricao);
    topo->addLayout(ord, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Desc. Monitor Touch")), 2, 0);
    edtMDescricaoGrupo = campo(corpo(), "edtMDescricaoGrupo", 60, true);
    topo->addWidget(edtMDescricaoGrupo, 2, 1, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Descrição PDA")), 3, 0);
    edtPDescricaoGrupo = campo(corpo(), "edtPDescricaoGrupo", 60, true);
    topo->addWidget(edtPDescricaoGrupo, 3, 1, 1, 3);
    raiz->addLayout(topo);

    auto *prod = new QGridLayout;
    prod->addWidget(new QLabel(QStringLiteral("Produto")), 0, 0);
    edtProduto = campo(corpo(), "edtProduto", 9);
    EscolhaCatalogoVenda::SoDigitos(edtProduto);
    prod->addWidget(edtProduto, 0, 1);
    btnProduto = Botao(corpo(), "btnProduto", QStringLiteral("[F2]"));
    prod->addWidget(btnProduto, 0, 2);
    prod->addWidget(new QLabel(QStringLiteral("Descrição Produto")), 0, 3);
    edtDescricao = campo(corpo(), "edtDescricao", 40, true);
    prod->addWidget(edtDescricao, 0, 4, 1, 3);
    prod->addWidget(new QLabel(QStringLiteral("Prioridade")), 1, 0);
    edtPrioridade = campo(corpo(), "edtPrioridade", 4);
    EscolhaCatalogoVenda::SoDigitos(edtPrioridade, 4);
    prod->addWidget(edtPrioridade, 1, 1);
    ckbRepetir = new QCheckBox(QStringLiteral("Pode repetir na venda"), corpo());
    ckbRepetir->setObjectName(QStringLiteral("ckbRepetir"));
    ckCupomFidelidade = new QCheckBox(QStringLiteral("Fidelidade"), corpo());
    ckCupomFidelidade->setObjectName(QStringLiteral("ckCupomFidelidade"));
    ckbPGT_EXIBIRTELAVENDA = new QCheckBox(QStringLiteral("Exibir na tela de venda"), corpo());
    ckbPGT_EXIBIRTELAVENDA->setObjectName(QStringLiteral("ckbPGT_EXIBIRTELAVENDA"));
    prod->addWidget(ckbRepetir, 1, 3);
    prod->addWidget(ckCupomFidelidade, 1, 4);
    prod->addWidget(ckbPGT_EXIBIRTELAVENDA, 1, 5);
    prod->addWidget(new QLabel(QStringLiteral("Desc. Monitor Touch")), 2, 0);
    edtMDescricao = campo(corpo(), "edtMDescricao", 40);
    prod->addWidget(edtMDescricao, 2, 1, 1, 3);
    prod->addWidget(new QLabel(QStringLiteral("Descrição PDA")), 2, 4);
    edtPDescricao = campo(corpo(), "edtPDescricao", 40);
    prod->addWidget(edtPDescricao, 2, 5, 1, 2);
    prod->addWidget(new QLabel(QStringLiteral("Desc. Auto-Atendimento")), 3, 0);
    edtAADescricao = campo(corpo(), "edtAADescricao", 40);
    prod->addWidget(edtAADescricao, 3, 1, 1, 3);
    auto *bts = new QHBoxLayout;
    btnIncluir = Botao(corpo(), "btnIncluir", QStringLiteral("[F3]"));
    btnExcluir = Botao(corpo(), "btnExcluir", QStringLiteral("[F4]"));
    btnSalvar = Botao(corpo(), "btnSalvar", QStringLiteral("[F5]"));
    btnCancelar = Botao(corpo(), "btnCancelar", QStringLiteral("[F6]"));
    for (QPushButton *b : {btnIncluir, btnExcluir, btnSalvar, btnCancelar})
        bts->addWidget(b);
    prod->addLayout(bts, 3, 4, 1, 3);
    raiz->addLayout(prod);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Consulta Rápida - Descrição")));
    edtFiltroDescr = campo(corpo(), "edtFiltroDescr", 40);
    EscolhaCatalogoVenda::Maiusculas(edtFiltroDescr);
    filtro->addWidget(edtFiltroDescr, 1);
    raiz->addLayout(filtro);

    m_modelo = new ModeloGradeCatalogo({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                        QStringLiteral("Descrição Monitor Touch"), QStringLiteral("Descrição PDA"),
                                        QStringLiteral("Descrição Auto-Atendimento"), QStringLiteral("Prioridade"),
                                        QStringLiteral("Repetir"), QStringLiteral("Tela de Venda")},
                                       this);
    dbgCadProdutoVenda = new QTableView(corpo());
    dbgCadProdutoVenda->setObjectName(QStringLiteral("dbgCadProdutoVenda"));
    dbgCadProdutoVenda->setModel(m_modelo);
    dbgCadProdutoVenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgCadProdutoVenda->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgCadProdutoVenda->verticalHeader()->hide();
    raiz->addWidget(dbgCadProdutoVenda, 1);

    auto *rodape = new QHBoxLayout;
    btnVoltar = Botao(corpo(), "btnVoltar", QStringLiteral("Concluir [Esc]"));
    btnSair = Botao(corpo(), "btnSair", QStringLiteral("Fechar [F7]"));
    rodape->addStretch();
    rodape->addWidget(btnVoltar);
    rodape->addWidget(btnSair);
    raiz->addLayout(rodape);

    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    // Each field's Enter is its own: it moves the focus itself, the dialog's Enter does not again.
    Untfuncoes::EnterDoCampo(edtCodigo, [this] {
        // The focus moves only after the group is open: in state 'B' the product field is
        // disabled, and Qt ignores setFocus() on a disabled widget.
        if (AbrirGrupo())
            edtProduto->setFocus();
    });
    // An empty product (with the group open) moves on; a code is looked up, which places the focus.
    Untfuncoes::EnterDoCampo(edtProduto, [this] {
        if (edtProduto->text().trimmed().isEmpty())
            focusNextChild();
        else
            BuscarProduto();
    });
    connect(btnCodigo, &QPushButton::clicked, this, [this] {
        QString g;
        if (EscolhaCatalogoVenda::escolherGrupoTouch(loja(), g)) {
            edtCodigo->setText(g);
            if (AbrirGrupo())
                edtProduto->setFocus();
        } else
            edtCodigo->setFocus();
    });
    // The code is written into the field after the picker has returned, because a focus-in on
    // edtProduto empties the field through edtProdutoEnter.
    connect(btnProduto, &QPushButton::clicked, this, [this] {
        QString p;
        if (EscolhaCatalogoVenda::escolherProduto(loja(), p, true)) {
            edtProduto->setText(p);
            BuscarProduto();
        } else
            edtProduto->setFocus();
    });
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmConfigProdutoGrupoTouch::btnIncluirClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmConfigProdutoGrupoTouch::btnSalvarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmConfigProdutoGrupoTouch::btnExcluirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmConfigProdutoGrupoTouch::btnCancelarClick);
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltarClick(true); });
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    // Filters on the description column while the user types; carregarLista applies the same text
    // again after each reload.
    connect(edtFiltroDescr, &QLineEdit::textChanged, this, [this](const QString &t) { m_modelo->filtrar(cDescricao, t); });
    // A click gives the focus to the grid and not to the product field, so the code set here is
    // not wiped. BuscarProduto then finds it in the list and loads it in state 'E'.
    connect(dbgCadProdutoVenda, &QTableView::clicked, this, [this](const QModelIndex &i) {
        edtProduto->setText(m_modelo->valor(i.row(), cCodigo));
        BuscarProduto();
    });
    // Last field of the entry: Enter here saves instead of moving on, and does nothing while
    // saving is disabled.
    Untfuncoes::EnterDoCampo(edtAADescricao, [this] {
        if (btnSalvar->isEnabled())
            btnSalvarClick();
    });
    // The order is read when carregarLista runs, so a click does not sort the rows already shown;
    // it counts from the next load.
    for (QRadioButton *r : {rbCodigo, rbDescricao})
        connect(r, &QRadioButton::clicked, this, [this] { edtCodigo->setFocus(); });
    edtCodigo->installEventFilter(this);
    edtProduto->installEventFilter(this);
    // F12 and a click on the status line open the fiscal menu; without one the line is not shown
    (void)Untfuncoes::LigarMenuFiscalComStatus(this, Untfuncoes::PainelMenuFiscal::SeOferecido);
    resize(900, 640);
    EstadoBotao();
}

// The store comes from the session identity and not from the combo box, and is read anew at each
// call.
int TfrmConfigProdutoGrupoTouch::loja() const
{
    return MDIdentity->iLOJ_CODIGO;
}

// An empty field gives 0, as toInt() does for any text that is not a number; AbrirGrupo therefore
// tests the text before it uses this.
int TfrmConfigProdutoGrupoTouch::grupo() const
{
    return edtCodigo->text().toInt();
}

// Takes over the chosen store. The permission belongs to the user in that store, so it is read
// again at each change, and the open list is dropped because it belonged to the previous store.
// Without a valid store nothing is cleared and the focus returns to the combo box.
void TfrmConfigProdutoGrupoTouch::cbxLojaClick()
{
    const int l = EscolhaCatalogoVenda::EscolherLoja(cbxLoja);
    if (l <= 0) {
        cbxLoja->setFocus();
        return;
    }
    TMDCore &md = ModuloAtual();
    // The guided-sale data kept at the head office are only looked at here.
    iPermissao = ConfigVendaOrientada::NivelAcesso(Untfuncoes::FiltrarUsuario(l, MDIdentity(md).sUSU_NOME, FormProdutoGrupoTouch, true));
    m_modelo->limpar();
    m_listaAberta = false;
    edtCodigo->setFocus();
    // Called explicitly because the focus set by code does not trigger the clearing in
    // eventFilter.
    edtCodigoEnter();
}

// Returns the screen to state 'B' with no group. Dropping m_listaAberta matters beyond the
// display: closeEvent copies priorities only while it is true.
void TfrmConfigProdutoGrupoTouch::edtCodigoEnter()
{
    m_modelo->limpar();
    m_listaAberta = false;
    edtMDescricaoGrupo->clear();
    edtPDescricaoGrupo->clear();
    edtCodigo->clear();
    ckbRepetir->setChecked(true);
    cEstadoTabela = QLatin1Char('B');
    EstadoBotao();
}

// Opens the typed group and returns true only when it was found. An empty code returns false
// without a message, so tabbing through the empty field stays quiet. The state changes to 'E'
// after the list is loaded, and EstadoBotao then locks the group field and unlocks the product
// fields.
bool TfrmConfigProdutoGrupoTouch::AbrirGrupo()
{
    if (edtCodigo->text().trimmed().isEmpty())
        return false;
    QString m, p;
    if (!BuscarGrupo(loja(), grupo(), m, p)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Grupo de Produto Touch não encontrado. "));
        edtCodigo->setFocus();
        return false;
    }
    edtMDescricaoGrupo->setText(m);
    edtPDescricaoGrupo->setText(p);
    carregarLista();
    cEstadoTabela = QLatin1Char('E');
    EstadoBotao();
    return true;
}

// Reads the group's products again and replaces the rows. The filter is applied after the new rows
// are in, so a reload keeps the quick search. With posicionar above 0 that product's row is
// selected: after saving product 25 the call is carregarLista(25). Zero or a product that is not
// found leaves the selection alone.
void TfrmConfigProdutoGrupoTouch::carregarLista(int posicionar)
{
    QVector<QStringList> linhas;
    for (const ProdutoGrupo &p : Produtos(loja(), grupo(), rbDescricao->isChecked()))
        linhas << QStringList{QString::number(p.PRO_CODIGO), p.PRO_DESCRICAO,   p.PRO_MDESCRICAO, p.PRO_PDESCRICAO,
                              p.PRO_AADESCRICAO,             p.PRO_PRIORIDADE, p.PGT_REPETIR,    p.PGT_EXIBIRTELAVENDA};
    m_modelo->definirLinhas(linhas);
    m_modelo->filtrar(cDescricao, edtFiltroDescr->text());
    m_listaAberta = true;
    const int i = posicionar > 0 ? m_modelo->localizar(cCodigo, QString::number(posicionar)) : -1;
    if (i >= 0)
        dbgCadProdutoVenda->selectRow(i);
}

void TfrmConfigProdutoGrupoTouch::limparProduto()
{
    for (QLineEdit *e : {edtProduto, edtDescricao, edtMDescricao, edtPDescricao, edtAADescricao, edtPrioridade})
        e->clear();
    ckbRepetir->setChecked(false);
}

// Starts a new entry in the open group. It runs at each focus-in on the product field, so going
// back there discards what was typed but not saved and turns an 'I' into 'E'.
void TfrmConfigProdutoGrupoTouch::edtProdutoEnter()
{
    if (edtCodigo->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o Grupo de Produto Touch."));
        edtCodigo->setFocus();
        return;
    }
    cEstadoTabela = QLatin1Char('E');
    limparProduto();
    EstadoBotao();
}

// Loads the typed product into the edit fields without writing anything. A product of the list
// comes from the grid and gives 'E'; another is looked up in the store and gives 'I', which later
// makes btnSalvarClick pass the insert flag. A product that is not found keeps the state and the
// typed code, selected for retyping.
void TfrmConfigProdutoGrupoTouch::BuscarProduto()
{
    if (edtProduto->text().trimmed().isEmpty() || cEstadoTabela == QLatin1Char('B'))
        return;
    const int i = m_modelo->localizar(cCodigo, edtProduto->text());
    if (i >= 0) {
        edtDescricao->setText(m_modelo->valor(i, cDescricao));
        edtPrioridade->setText(m_modelo->valor(i, cPrioridade));
        edtAADescricao->setText(m_modelo->valor(i, cAADescricao));
        const QString m = m_modelo->valor(i, cMDescricao), p = m_modelo->valor(i, cPDescricao);
        // A listed product without a monitor or PDA text is offered its general description, which
        // is stored if the user saves. The self-service text is shown as it is, even when empty.
        edtMDescricao->setText(m.isEmpty() ? edtDescricao->text() : m);
        edtPDescricao->setText(p.isEmpty() ? edtDescricao->text() : p);
        // Only "S" in either case ticks the box; an empty value or any other text leaves it clear.
        ckbRepetir->setChecked(m_modelo->valor(i, cRepetir).toUpper() == QLatin1String("S"));
        ckbPGT_EXIBIRTELAVENDA->setChecked(m_modelo->valor(i, cTelaVenda).toUpper() == QLatin1String("S"));
        cEstadoTabela = QLatin1Char('E');
    } else {
        QString descricao, prioridade;
        if (!TMDProdutoGrupoTouch::BuscarProduto(loja(), edtProduto->text().toInt(), descricao, prioridade)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto não encontrado."));
            edtProduto->selectAll();
            edtProduto->setFocus();
            return;
        }
        // A product new to the group starts with its general description in all the text fields
        // and with both options ticked.
        for (QLineEdit *e : {edtDescricao, edtMDescricao, edtPDescricao, edtAADescricao})
            e->setText(descricao);
        edtPrioridade->setText(prioridade);
        ckbRepetir->setChecked(true);
        ckbPGT_EXIBIRTELAVENDA->setChecked(true);
        cEstadoTabela = QLatin1Char('I');
    }
    // The focus moves before EstadoBotao because Cancelar is enabled only when the product field
    // does not have it.
    edtPrioridade->setFocus();
    EstadoBotao();
}

// Returns true when the user may not write, so the caller has to stop. It also resets the entry:
// the state drops to 'B', and with a group code present edtProdutoEnter brings it back to 'E' with
// empty fields, leaving the list open.
bool TfrmConfigProdutoGrupoTouch::recusarSemPermissao()
{
    if (iPermissao >= 2)
        return false;
    Untfuncoes::MensagemPermissaoNaoConcedida();
    cEstadoTabela = QLatin1Char('B');
    edtProduto->setFocus();
    if (!edtCodigo->text().isEmpty())
        edtProdutoEnter();
    return true;
}

void TfrmConfigProdutoGrupoTouch::btnSalvarClick()
{
    // The order of the tests counts: a disabled button ends the call first, so F5 pressed at the
    // wrong moment shows no permission message.
    if (!btnSalvar->isEnabled() || recusarSemPermissao() || edtProduto->text().trimmed().isEmpty())
        return;
    const int produto = edtProduto->text().toInt();
    Entrada e;
    e.LOJ_CODIGO = loja();
    e.GRT_CODIGO = grupo();
    e.PRO_CODIGO = produto;
    e.PRO_PRIORIDADE = edtPrioridade->text();
    e.PGT_REPETIR = ckbRepetir->isChecked();
    e.PGT_EXIBIRTELAVENDA = ckbPGT_EXIBIRTELAVENDA->isChecked();
    e.PRO_MDESCRICAO = edtMDescricao->text();
    e.PRO_PDESCRICAO = edtPDescricao->text();
    e.PRO_AADESCRICAO = edtAADescricao->text();
    (void)Gravar(e, cEstadoTabela == QLatin1Char('I'));
    // The list is read again after the write, so the grid shows what is stored, with the saved
    // product selected.
    carregarLista(produto);
    edtProduto->setFocus();
    // If the field already has the focus, setFocus() sends no focus-in event, so the reset is
    // called directly. Running it twice does no harm.
    edtProdutoEnter();
}

// Removes the loaded product from the group after a question. A code that is not in the list ends
// the call without a message, and answering no still empties the entry.
void TfrmConfigProdutoGrupoTouch::btnExcluirClick()
{
    if (!btnExcluir->isEnabled() || recusarSemPermissao())
        return;
    // The number is taken before the question, since a focus-in on the product field would empty
    // it.
    const int produto = edtProduto->text().toInt();
    if (m_modelo->localizar(cCodigo, edtProduto->text()) < 0)
        return;
    if (Untfuncoes::Confirmar(QStringLiteral("Deseja eliminar o produto do grupo?"))) {
        (void)Excluir(loja(), grupo(), produto);
        carregarLista();
    }
    edtProduto->setFocus();
    edtProdutoEnter();
}

// Adds nothing by itself: it only runs the lookup, which leaves a product new to the group in
// state 'I' until it is saved.
void TfrmConfigProdutoGrupoTouch::btnIncluirClick()
{
    if (!btnIncluir->isEnabled() || recusarSemPermissao())
        return;
    if (edtProduto->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o Produto."));
        return;
    }
    BuscarProduto();
}

// Discards the current entry and the quick search; the group stays open. There is nothing to undo
// in the database, because an entry is written only by btnSalvarClick.
void TfrmConfigProdutoGrupoTouch::btnCancelarClick()
{
    if (!btnCancelar->isEnabled())
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar?"), false, 2))
        return;
    edtFiltroDescr->clear();
    edtProduto->setFocus();
    edtProdutoEnter();
}

// Leaves the group and returns to choosing one. The button passes true, which asks first and
// clears the quick search; Escape in the product field passes false, so there is no question and
// the filter text carries over to the next group opened.
void TfrmConfigProdutoGrupoTouch::btnVoltarClick(bool perguntar)
{
    if (perguntar && (!btnVoltar->isEnabled() || !Untfuncoes::Confirmar(QStringLiteral("Concluir configurações?"))))
        return;
    cEstadoTabela = QLatin1Char('B');
    edtProduto->clear();
    if (perguntar)
        edtFiltroDescr->clear();
    edtCodigo->setFocus();
    edtCodigoEnter();
}

// Derives the enabled widgets from state, focus and product text. With a group just opened and the
// focus in the empty product field, the state is 'E': Excluir and Salvar are off, so Voltar and
// Incluir are on. Once product 25 is loaded and the focus is in the priority field, Excluir,
// Salvar and Cancelar are on and the other two off. Typing a code does not call this, so Incluir
// stays available until the lookup runs.
void TfrmConfigProdutoGrupoTouch::EstadoBotao()
{
    const bool b = cEstadoTabela == QLatin1Char('B'), e = cEstadoTabela == QLatin1Char('E'),
               i = cEstadoTabela == QLatin1Char('I');
    const bool livre = !cbxLoja->hasFocus();
    const bool produto = !edtProduto->text().trimmed().isEmpty();
    btnExcluir->setEnabled(e && livre && produto);
    btnSalvar->setEnabled((e || i) && livre && produto);
    btnCancelar->setEnabled((e || i) && livre && produto && !edtProduto->hasFocus());
    // Depends on the two buttons set just above, so it has to come after them.
    const bool concluir = !btnExcluir->isEnabled() && !btnSalvar->isEnabled() && !edtCodigo->hasFocus() && edtProduto->hasFocus();
    btnVoltar->setEnabled(concluir);
    btnIncluir->setEnabled(concluir);
    // The store can change only while no group is open, and only in an installation with several
    // stores.
    cbxLoja->setEnabled(b && MDIdentity->bMultiLoja);
    for (QWidget *w : {static_cast<QWidget *>(edtCodigo), static_cast<QWidget *>(btnCodigo)})
        w->setEnabled(b);
    for (QWidget *w : {static_cast<QWidget *>(edtProduto), static_cast<QWidget *>(btnProduto),
                       static_cast<QWidget *>(edtPrioridade), static_cast<QWidget *>(ckbRepetir),
                       static_cast<QWidget *>(ckCupomFidelidade), static_cast<QWidget *>(ckbPGT_EXIBIRTELAVENDA),
                       static_cast<QWidget *>(edtMDescricao), static_cast<QWidget *>(edtPDescricao),
                       static_cast<QWidget *>(edtAADescricao), static_cast<QWidget *>(dbgCadProdutoVenda),
                       static_cast<QWidget *>(edtFiltroDescr)})
        w->setEnabled(!b);
}

bool TfrmConfigProdutoGrupoTouch::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        // setFocus() without an argument carries Qt::OtherFocusReason, so focus placed by code
        // keeps the typed group, while arriving by Tab or a click clears it for a new one.
        if (o == edtCodigo && cEstadoTabela == QLatin1Char('B') && !edtCodigo->text().isEmpty()
            && static_cast<QFocusEvent *>(e)->reason() != Qt::OtherFocusReason)
            edtCodigoEnter();
        else if (o == edtProduto)
            edtProdutoEnter();
        // Runs for a focus-in on either watched field, after the resets above, because several
        // buttons depend on where the focus is.
        EstadoBotao();
    } else if (e->type() == QEvent::FocusOut && o == edtCodigo && cEstadoTabela == QLatin1Char('B')
               && static_cast<QFocusEvent *>(e)->reason() == Qt::TabFocusReason) {
        (void)AbrirGrupo();
    }
    return DialogoMendro::eventFilter(o, e);
}

// Keys of the dialog. With Shift, Ctrl or Alt held they go to the base class; the keypad modifier
// is not tested, so the keypad Enter works like Return.
void TfrmConfigProdutoGrupoTouch::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoMendro::keyPressEvent(e);
    QWidget *foco = focusWidget();
    switch (e->key()) {
    case Qt::Key_F2:
        // F2 opens the picker of the focused field; click() does nothing on a disabled button.
        if (foco == edtCodigo)
            btnCodigo->click();
        else if (foco == edtProduto)
            btnProduto->click();
        return;
    // The keys call the handlers directly, past the disabled state of the buttons, which is why
    // each handler from F3 to F6 tests isEnabled() itself.
    case Qt::Key_F3: btnIncluirClick(); return;
    case Qt::Key_F4: btnExcluirClick(); return;
    case Qt::Key_F5: btnSalvarClick(); return;
    case Qt::Key_F6: btnCancelarClick(); return;
    case Qt::Key_F7: close(); return;
    case Qt::Key_Escape:
        // Escape goes one step back: from the product to the group, from the group to an empty
        // code, and from other fields to the previous one.
        if (foco == edtProduto)
            btnVoltarClick(false);
        else if (foco == edtCodigo)
            edtCodigo->clear();
        else
            focusPreviousChild();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (foco == dbgCadProdutoVenda && btnSalvar->isEnabled())
            btnSalvarClick();
        else
            focusNextChild();
        return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

// The copy runs only if a group is still open at closing, since going back to the group field
// resets m_listaAberta. It comes before the base class call, while the rows are still in the
// model.
void TfrmConfigProdutoGrupoTouch::closeEvent(QCloseEvent *e)
{
    // Each listed product takes its priority in every touch group of the store. The copy changes
    // the other groups, so a user who may only view the screen writes nothing by closing it.
    if (m_listaAberta && iPermissao >= 2) {
        std::vector<std::pair<int, QString>> prioridades;
        for (int i = 0; i < m_modelo->rowCount(); ++i)
            prioridades.emplace_back(m_modelo->valor(i, cCodigo).toInt(), m_modelo->valor(i, cPrioridade));
        CopiarPrioridades(loja(), prioridades);
    }
    DialogoMendro::closeEvent(e);
}
