/*
 * Links observations to the products of a store and copies one product's set to another product or
 * to a whole product group. The screen is driven by cEstadoTabela: 'B' while no product is loaded,
 * 'E' once a product's observations are listed, 'I' while a checked observation is being inserted.
 * Typing a product and pressing Enter leads from 'B' to 'E', and going back to the product field
 * leads to 'B' again. EstadoBotao derives the enabled buttons from that state, the focus and the
 * typed text, so it has to run after each change of them. The "Avançado" panel takes over the
 * screen while it is enabled.
 */
#include "backoffice/catalogue/ui/TfrmConfigObsProduto.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/TMDConfigObsProduto.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "sale/composition/ui/TfrmSubProduto.h"
#include "sale/composition/VendaOrientada.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/TCadPadrao.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

const QString FormObsProduto = QStringLiteral("frmConfigObsProduto");

using EscolhaCatalogoVenda::Botao;

// Builds a named edit. A read-only one takes no focus, so Tab passes over the description fields,
// and a size of 0 keeps Qt's default maximum length.
QLineEdit *campoObs(QWidget *pai, const char *nome, bool leitura = false, int tamanho = 0)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    if (leitura)
        e->setFocusPolicy(Qt::NoFocus);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

using Avisos::aviso;

} // namespace

void TfrmConfigObsProduto::ExibirForm()
{
    EscolhaCatalogoVenda::ExibirNaRetaguarda<TfrmConfigObsProduto>();
    // Whether the store uses guided sale is read again when the screen is left.
    VendaOrientada::AtualizarVO();
}

// Fills the store list before the screen is used and returns false when that fails.
bool TfrmConfigObsProduto::PrepararLojas()
{
    TMDCore &md = ModuloAtual();
    if (!EscolhaCatalogoVenda::PreencherLojas(cbxLoja, FormObsProduto))
        return false;
    // The whole store line is switched through the combo's parent, so its label is greyed together
    // with the list.
    cbxLoja->parentWidget()->setEnabled(MDIdentity(md).bMultiLoja);
    // With a store already in use the screen goes straight to the product field; otherwise it
    // waits for the user to pick one. The call is made by hand because QComboBox::activated fires
    // on user action alone.
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        cbxLojaClick();
    return true;
}

// Builds the panels from top to bottom, then connects them. Handlers are connected after every
// control exists, because they reach across panels, and EstadoBotao closes the setup so that the
// buttons match the starting state.
TfrmConfigObsProduto::TfrmConfigObsProduto(QWidget *parent)
    : DialogoMendro(QStringLiteral("Configuração de Observações por Produto"), parent, true)
{
    setObjectName(QStringLiteral("frmConfigObsProduto"));
    auto *raiz = layoutCorpo();

    auto *pnlLoja = new QWidget(corpo());
    cbxLoja = TCadPadrao::MontarLinhaLoja(pnlLoja, QStringLiteral("Loja"), 280);
    raiz->addWidget(pnlLoja);

    m_pnlProduto = new QWidget(corpo());
    auto *hp = new QHBoxLayout(m_pnlProduto);
    hp->setContentsMargins(0, 0, 0, 0);
    hp->addWidget(new QLabel(QStringLiteral("Produto"), m_pnlProduto));
    edtProduto = campoObs(m_pnlProduto, "edtProduto");
    EscolhaCatalogoVenda::SoDigitos(edtProduto);
    edtProduto->setMaximumWidth(110);
    hp->addWidget(edtProduto);
    btnProduto = Botao(m_pnlProduto, "btnProduto", QStringLiteral("[F2]"));
    hp->addWidget(btnProduto);
    edtDescricao = campoObs(m_pnlProduto, "edtDescricao", true);
    hp->addWidget(edtDescricao, 1);
    raiz->addWidget(m_pnlProduto);

    m_modelo = new ModeloGradeCatalogo({QStringLiteral("Código"), QStringLiteral("Descrição")}, this);
    dbgCadProdutoVenda = new QTableView(corpo());
    dbgCadProdutoVenda->setObjectName(QStringLiteral("dbgCadProdutoVenda"));
    dbgCadProdutoVenda->setModel(m_modelo);
    dbgCadProdutoVenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgCadProdutoVenda->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid never takes the focus: its selection is moved with Up and Down from edtCodigoOBS,
    // in eventFilter. This keeps the focus tests in EstadoBotao limited to the edits and buttons.
    dbgCadProdutoVenda->setFocusPolicy(Qt::NoFocus);
    dbgCadProdutoVenda->horizontalHeader()->setStretchLastSection(true);
    dbgCadProdutoVenda->verticalHeader()->hide();
    raiz->addWidget(dbgCadProdutoVenda, 1);

    m_pnlObs = new QWidget(corpo());
    auto *ho = new QHBoxLayout(m_pnlObs);
    ho->setContentsMargins(0, 0, 0, 0);
    ho->addWidget(new QLabel(QStringLiteral("Observação"), m_pnlObs));
    edtCodigoOBS = campoObs(m_pnlObs, "edtCodigoOBS");
    EscolhaCatalogoVenda::SoDigitos(edtCodigoOBS, 5);
    edtCodigoOBS->setMaximumWidth(90);
    ho->addWidget(edtCodigoOBS);
    btnCodigoOBS = Botao(m_pnlObs, "btnCodigoOBS", QStringLiteral("[F2]"));
    ho->addWidget(btnCodigoOBS);
    ho->addWidget(new QLabel(QStringLiteral("Descrição"), m_pnlObs));
    edtDescricaoOBS = campoObs(m_pnlObs, "edtDescricaoOBS", true);
    ho->addWidget(edtDescricaoOBS, 1);
    btnExcluir = Botao(m_pnlObs, "btnExcluir", QStringLiteral("[F4]"));
    btnSalvar = Botao(m_pnlObs, "btnSalvar", QStringLiteral("[F5]"));
    btnCancelar = Botao(m_pnlObs, "btnCancelar", QStringLiteral("[F6]"));
    ho->addWidget(btnExcluir);
    ho->addWidget(btnSalvar);
    ho->addWidget(btnCancelar);
    raiz->addWidget(m_pnlObs);

    pnlAvancado = new QGroupBox(QStringLiteral("Avançado"), corpo());
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *ga = new QGridLayout(pnlAvancado);
    auto *grp = new QLabel(QStringLiteral("Replicar configuração"), pnlAvancado);
    ga->addWidget(grp, 0, 0, 1, 4);
    ga->addWidget(new QLabel(QStringLiteral("Produto Origem"), pnlAvancado), 1, 0);
    edtProdutoOrigem = campoObs(pnlAvancado, "edtProdutoOrigem");
    EscolhaCatalogoVenda::SoDigitos(edtProdutoOrigem);
    ga->addWidget(edtProdutoOrigem, 1, 1);
    edtDescricaoOrigem = campoObs(pnlAvancado, "edtDescricaoOrigem", true);
    ga->addWidget(edtDescricaoOrigem, 1, 2, 1, 2);
    rbProduto = new QRadioButton(QStringLiteral("Para um Produto"), pnlAvancado);
    rbProduto->setObjectName(QStringLiteral("rbProduto"));
    // Automatic exclusion is off on both radios because Qt refuses to uncheck the checked button
    // of an exclusive set, and btnAvancadoClick has to clear both. The toggled handlers below keep
    // the two from being checked together.
    rbProduto->setAutoExclusive(false);
    ga->addWidget(rbProduto, 2, 0);
    edtProdutoDestino = campoObs(pnlAvancado, "edtProdutoDestino");
    EscolhaCatalogoVenda::SoDigitos(edtProdutoDestino);
    ga->addWidget(edtProdutoDestino, 2, 1);
    edtDescricaoDestino = campoObs(pnlAvancado, "edtDescricaoDestino", true);
    ga->addWidget(edtDescricaoDestino, 2, 2, 1, 2);
    rbGrupo = new QRadioButton(QStringLiteral("Para um Grupo"), pnlAvancado);
    rbGrupo->setObjectName(QStringLiteral("rbGrupo"));
    rbGrupo->setAutoExclusive(false);
    ga->addWidget(rbGrupo, 3, 0);
    edtGrupoDestino = campoObs(pnlAvancado, "edtGrupoDestino");
    EscolhaCatalogoVenda::SoDigitos(edtGrupoDestino, 5);
    ga->addWidget(edtGrupoDestino, 3, 1);
    edtDescricaoGrupo = campoObs(pnlAvancado, "edtDescricaoGrupo", true);
    ga->addWidget(edtDescricaoGrupo, 3, 2, 1, 2);
    btnExecutar = Botao(pnlAvancado, "btnExecutar", QStringLiteral("Executar [F5]"));
    btCancelar = Botao(pnlAvancado, "btCancelar", QStringLiteral("Cancelar [F6]"));
    ga->addWidget(btnExecutar, 4, 2);
    ga->addWidget(btCancelar, 4, 3);
    pnlAvancado->hide();
    // The enabled state of this panel doubles as the "panel is open" flag tested by the keys, the
    // event filter, EstadoBotao and closeEvent, so it must change together with the visibility.
    pnlAvancado->setEnabled(false);
    raiz->addWidget(pnlAvancado);

    m_rodape = new QWidget(corpo());
    auto *hr = new QHBoxLayout(m_rodape);
    hr->setContentsMargins(0, 0, 0, 0);
    btnAvancado = Botao(m_rodape, "btnAvancado", QStringLiteral("Avançado [F6]"));
    btnConcluir = Botao(m_rodape, "btnConcluir", QStringLiteral("Volta [ESC]"));
    btnSair = Botao(m_rodape, "btnSair", QStringLiteral("Fechar [F7]"));
    hr->addWidget(btnAvancado);
    hr->addStretch();
    hr->addWidget(btnConcluir);
    hr->addWidget(btnSair);
    raiz->addWidget(m_rodape);

    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    connect(edtProduto, &QLineEdit::returnPressed, this, [this] { ProdutoEnter(); });
    // Emptying the code also drops the description, so no name is left beside an empty product
    // field.
    connect(edtProduto, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            edtDescricao->clear();
    });
    connect(edtCodigoOBS, &QLineEdit::returnPressed, this, [this] { CodigoOBSEnter(); });
    connect(edtCodigoOBS, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            edtDescricaoOBS->clear();
        // Salvar and Cancelar depend on whether a code is typed, so the buttons are worked out
        // again at each change of the text.
        EstadoBotao();
    });
    connect(edtProdutoOrigem, &QLineEdit::returnPressed, this, [this] { OrigemEnter(); });
    connect(edtProdutoDestino, &QLineEdit::returnPressed, this, [this] { DestinoEnter(); });
    connect(edtGrupoDestino, &QLineEdit::returnPressed, this, [this] { (void)GrupoEnter(); });
    connect(btnProduto, &QPushButton::clicked, this, [this] { pesquisarProduto(edtProduto); });
    connect(btnCodigoOBS, &QPushButton::clicked, this, [this] {
        edtCodigoOBS->setFocus();
        // The search returns the chosen record in this key vector. The order matters: chave[1] is
        // read below as the observation code, while the store comes first.
        QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("OBS_CODIGO"), {}}};
        if (TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Observações"),
                                     {{QStringLiteral("Descrição"), QStringLiteral("OBS_DESCRICAO")},
                                      {QStringLiteral("Código"), QStringLiteral("OBS_CODIGO")}},
                                     {{QStringLiteral("OBS_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                      {QStringLiteral("OBS_CODIGO"), QStringLiteral("Código"), {}, false}},
                                     chave, QStringLiteral("CADOBSERVACAO"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                     {{"LOJ", loja()}})) {
            edtCodigoOBS->setText(chave[1].Valor);
            // Setting the text does not emit returnPressed, so the Enter handling is called here;
            // a chosen observation is thus checked and saved just like a typed one.
            CodigoOBSEnter();
        }
    });
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmConfigObsProduto::btnExcluirClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmConfigObsProduto::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmConfigObsProduto::btnCancelarClick);
    // The button asks for confirmation before leaving the product; Escape calls the same method
    // with false and does not ask.
    connect(btnConcluir, &QPushButton::clicked, this, [this] { btnConcluirClick(true); });
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    connect(btnAvancado, &QPushButton::clicked, this, &TfrmConfigObsProduto::btnAvancadoClick);
    connect(btCancelar, &QPushButton::clicked, this, &TfrmConfigObsProduto::btCancelarClick);
    connect(btnExecutar, &QPushButton::clicked, this, &TfrmConfigObsProduto::btnExecutarClick);
    connect(rbProduto, &QRadioButton::toggled, this, [this](bool on) {
        // Unchecking the other radio below fires its own handler with false. Returning here keeps
        // that handler from clearing and disabling the fields of the option just chosen.
        if (!on)
            return;
        rbGrupo->setChecked(false);
        edtGrupoDestino->clear();
        edtDescricaoGrupo->clear();
        edtGrupoDestino->setEnabled(false);
        edtProdutoDestino->setEnabled(true);
    });
    connect(rbGrupo, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        rbProduto->setChecked(false);
        edtProdutoDestino->clear();
        edtDescricaoDestino->clear();
        edtProdutoDestino->setEnabled(false);
        edtGrupoDestino->setEnabled(true);
    });
    // These fields need more than their own signals: edtProduto, edtCodigoOBS and edtProdutoOrigem
    // react to gaining the focus, edtGrupoDestino to losing it, and edtCodigoOBS also to the arrow
    // keys.
    for (QWidget *w : {static_cast<QWidget *>(edtProduto), static_cast<QWidget *>(edtCodigoOBS),
                       static_cast<QWidget *>(edtProdutoOrigem), static_cast<QWidget *>(edtGrupoDestino)})
        w->installEventFilter(this);
    m_pnlObs->setEnabled(false);
    // F12 and a click on the status line open the fiscal menu; without one the line is not shown
    (void)Untfuncoes::LigarMenuFiscalComStatus(this, Untfuncoes::PainelMenuFiscal::SeOferecido);
    resize(760, 560);
    EstadoBotao();
}

// The store is read from the identity on each call and not kept in the screen, so every query uses
// the store current at that moment.
int TfrmConfigObsProduto::loja() const
{
    return MDIdentity->iLOJ_CODIGO;
}

void TfrmConfigObsProduto::cbxLojaClick()
{
    // A result of zero or less means no store was chosen, and the screen stays as it was.
    if (EscolhaCatalogoVenda::EscolherLoja(cbxLoja) <= 0)
        return;
    edtProduto->setFocus();
    // Called explicitly because setFocus raises no FocusIn when the field already has the focus,
    // and the event filter does nothing in state 'B'. The grid of the former store has to be
    // cleared in either case.
    edtProdutoEnter();
}

void TfrmConfigObsProduto::limparObs()
{
    edtCodigoOBS->clear();
    edtDescricaoOBS->clear();
}

// Goes back to "no product loaded" while leaving the typed product code in place. The state is set
// before the fields are cleared, because clearing edtCodigoOBS can run EstadoBotao through
// textChanged; the last call comes after the grid is emptied, since the row count decides
// btnExcluir.
void TfrmConfigObsProduto::edtProdutoEnter()
{
    m_pnlObs->setEnabled(false);
    cEstadoTabela = QLatin1Char('B');
    limparObs();
    m_modelo->limpar();
    EstadoBotao();
}

// Shared check for the main, origin and destination product fields. On success the code field may
// hold another product than the one typed, so callers must read it again afterwards. For example,
// if 100 is a main product and sub-product 105 is picked, the field ends with 105 and the
// observations handled are those of 105.
bool TfrmConfigObsProduto::validarProduto(QLineEdit *codigo, QLineEdit *descricao)
{
    const int cod = codigo->text().toInt();
    QString desc;
    if (!TMDConfigObsProduto::ProdutoRegistrado(loja(), cod, desc)) {
        aviso(QStringLiteral("Produto não cadastrado. "));
        codigo->clear();
        codigo->setFocus();
        return false;
    }
    if (TMDConfigObsProduto::TemSubProdutos(loja(), cod)) {
        // A main product is configured through the sub-product chosen.
        // The sale's own sub-product picker, over the sub-products of every sale type.
        PedidoSubProduto pedido;
        pedido.TipoVenda = tvNone;
        pedido.LOJ_CODIGO = loja();
        pedido.PRO_CODIGOPRINCIPAL = cod;
        pedido.PRO_DESCRICAO = desc;
        pedido.sTipoTelaVenda = QStringLiteral("N");
        const std::optional<SubProdutoEscolhido> sub = TfrmSubProduto::BuscarSubProduto(pedido);
        // Leaving the picker without a choice counts as a refusal, with no message: the typed code
        // stays, selected, ready to be replaced.
        if (!sub) {
            codigo->selectAll();
            codigo->setFocus();
            return false;
        }
        codigo->setText(QString::number(sub->PRO_CODIGO));
        desc = sub->DESC_PRODUTO;
    }
    descricao->setText(desc);
    return true;
}

void TfrmConfigObsProduto::ProdutoEnter()
{
    // A product typed starts over from no product, as entering its field does.
    if (cEstadoTabela != QLatin1Char('B'))
        edtProdutoEnter();
    // An empty field ends here, with the screen already back in state 'B'.
    if (edtProduto->text().trimmed().isEmpty())
        return;
    if (!validarProduto(edtProduto, edtDescricao))
        return;
    // Loaded before EstadoBotao runs, because btnExcluir is enabled by the number of rows. The
    // code is read from the field, where validarProduto may have put a sub-product.
    carregarGrade();
    // The panel is enabled and the state set to 'E' before the focus moves. A disabled panel could
    // not receive the focus, and the FocusIn filter runs EstadoBotao, which would disable the
    // panel again if the state were still 'B'.
    m_pnlObs->setEnabled(true);
    cEstadoTabela = QLatin1Char('E');
    edtCodigoOBS->setFocus();
    EstadoBotao();
}

// Reads the observations again after every insert or delete instead of editing the rows in place.
// Column 0 is the code and column 1 the description, an order that CodigoOBSEnter and
// btnExcluirClick rely on.
void TfrmConfigObsProduto::carregarGrade()
{
    QVector<QStringList> linhas;
    for (const auto &o : TMDConfigObsProduto::Observacoes(loja(), edtProduto->text().toInt()))
        linhas << QStringList{QString::number(o.OBS_CODIGO), o.OBS_DESCRICAO};
    m_modelo->definirLinhas(linhas);
    // A row is selected from the start so that btnExcluir and the arrow keys have a current row.
    if (!linhas.isEmpty())
        dbgCadProdutoVenda->selectRow(0);
}

// Enter on an observation code works as a switch. With 3 and 7 already linked to the product,
// entering 7 offers to remove it, while entering a registered 9 passes through state 'I' and is
// saved at once. An unregistered code is refused and cleared.
void TfrmConfigObsProduto::CodigoOBSEnter()
{
    if (cEstadoTabela == QLatin1Char('B'))
        return;
    if (edtCodigoOBS->text().trimmed().isEmpty())
        return;
    const int obs = edtCodigoOBS->text().toInt();
    QString desc;
    if (!TMDConfigObsProduto::BuscarObservacao(loja(), obs, desc)) {
        aviso(QStringLiteral("Observação não cadastrada. "));
        limparObs();
        return;
    }
    edtDescricaoOBS->setText(desc);
    // The search uses the number turned back into text, the form carregarGrade stores, so a code
    // typed as 007 still matches the row "7".
    if (m_modelo->localizar(0, QString::number(obs)) >= 0) {
        if (Untfuncoes::Confirmar(QStringLiteral("Observação já cadastrada para o produto, deseja excluí-la?"), false, 2)
            && TMDConfigObsProduto::Excluir(loja(), edtProduto->text().toInt(), obs, desc, false))
            carregarGrade();
        // Runs whether or not the removal was confirmed or succeeded: the code is cleared and the
        // screen is ready for another one.
        limparObs();
        cEstadoTabela = QLatin1Char('E');
        edtCodigoOBS->setFocus();
        EstadoBotao();
        return;
    }
    // The state must be 'I' before btnSalvarClick, which inserts in that state alone. If the
    // insert fails, the state and the typed code remain, so F5 can repeat it and F6 can drop it.
    cEstadoTabela = QLatin1Char('I');
    EstadoBotao();
    btnSalvarClick();
}

// Does the insert prepared by CodigoOBSEnter. In state 'E' it goes no further than the check for
// an empty code, because a code gets its description and its 'I' state only after being found
// there.
void TfrmConfigObsProduto::btnSalvarClick()
{
    if (cEstadoTabela != QLatin1Char('E') && cEstadoTabela != QLatin1Char('I'))
        return;
    if (edtCodigoOBS->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Informe a observação. "));
        edtCodigoOBS->setFocus();
        return;
    }
    if (cEstadoTabela != QLatin1Char('I'))
        return;
    // On failure nothing is cleared, so the typed observation is still there for another attempt.
    if (!TMDConfigObsProduto::Incluir(loja(), edtProduto->text().toInt(), edtCodigoOBS->text().toInt(),
                                      edtDescricaoOBS->text()))
        return;
    limparObs();
    carregarGrade();
    cEstadoTabela = QLatin1Char('E');
    edtCodigoOBS->setFocus();
    EstadoBotao();
}

void TfrmConfigObsProduto::btnExcluirClick()
{
    // The button's enabled state is the rule itself: a product loaded, the focus away from its
    // field and at least one row in the grid.
    if (!btnExcluir->isEnabled())
        return;
    const QModelIndexList sel = dbgCadProdutoVenda->selectionModel()->selectedRows();
    // Without a selection the first row is used. A row that yields no code ends the method before
    // any question is asked.
    const int linha = sel.isEmpty() ? 0 : sel.first().row();
    const QString cod = m_modelo->valor(linha, 0), desc = m_modelo->valor(linha, 1);
    if (cod.isEmpty())
        return;
    // The conditions run in order: nothing is deleted without a yes, and the grid is reloaded only
    // when the deletion succeeded.
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma a Exclusão da Observação: %1-%2?").arg(cod, desc), false, 2)
        && TMDConfigObsProduto::Excluir(loja(), edtProduto->text().toInt(), cod.toInt(), desc, true))
        carregarGrade();
    limparObs();
    cEstadoTabela = QLatin1Char('E');
    edtCodigoOBS->setFocus();
    EstadoBotao();
}

// Drops the typed observation but keeps the product and its grid. It also leaves state 'I' after
// an insert that failed.
void TfrmConfigObsProduto::btnCancelarClick()
{
    if (!btnCancelar->isEnabled())
        return;
    limparObs();
    cEstadoTabela = QLatin1Char('E');
    edtCodigoOBS->setFocus();
    EstadoBotao();
}

// Leaves the product and goes back to its field; the observations were written one by one, so
// nothing remains to be saved here.
void TfrmConfigObsProduto::btnConcluirClick(bool perguntar)
{
    if (!btnConcluir->isEnabled())
        return;
    if (perguntar && !Untfuncoes::Confirmar(QStringLiteral("Concluir configurações?")))
        return;
    limparObs();
    // Set before the focus moves, so that the FocusIn filter finds 'B' and does not reset the
    // screen a first time; the call below does it once.
    cEstadoTabela = QLatin1Char('B');
    edtProduto->setFocus();
    edtProdutoEnter();
}

// Opens the product search for one of the three product fields and then runs that field's Enter
// handling, since setText does not emit returnPressed. For edtProdutoDestino this means that a
// valid choice goes on to execute the copy.
void TfrmConfigObsProduto::pesquisarProduto(QLineEdit *campo_)
{
    campo_->setFocus();
    QString codigo;
    if (!EscolhaCatalogoVenda::escolherProduto(loja(), codigo))
        return;
    campo_->setText(codigo);
    if (campo_ == edtProduto)
        ProdutoEnter();
    else if (campo_ == edtProdutoOrigem)
        OrigemEnter();
    else if (campo_ == edtProdutoDestino)
        DestinoEnter();
}

// Opens the copy panel with empty fields and blocks the rest of the screen until it is closed.
void TfrmConfigObsProduto::btnAvancadoClick()
{
    if (!btnAvancado->isEnabled())
        return;
    // Kept before the field is cleared; fecharAvancado puts it back.
    sProduto = edtProduto->text();
    edtProduto->clear();
    edtDescricao->clear();
    for (QLineEdit *e : {edtProdutoOrigem, edtDescricaoOrigem, edtProdutoDestino, edtDescricaoDestino, edtGrupoDestino,
                         edtDescricaoGrupo})
        e->clear();
    rbProduto->setChecked(false);
    rbGrupo->setChecked(false);
    // Unchecking the radios does not touch the fields, because their handlers ignore false. Both
    // destinations are therefore disabled here until an option is checked.
    edtProdutoDestino->setEnabled(false);
    edtGrupoDestino->setEnabled(false);
    m_pnlProduto->setEnabled(false);
    m_pnlObs->setEnabled(false);
    m_rodape->setEnabled(false);
    // Enabled and shown before the focus is requested, since a disabled field cannot take it.
    pnlAvancado->setEnabled(true);
    pnlAvancado->show();
    edtProdutoOrigem->setFocus();
}

// Shared exit for cancelling and for a finished copy. The former product code returns, selected,
// but the screen stays in state 'B' with an empty grid: Enter has to be pressed on it to list its
// observations, including any just copied to it.
void TfrmConfigObsProduto::fecharAvancado()
{
    pnlAvancado->hide();
    pnlAvancado->setEnabled(false);
    // The product panel is enabled again before its field receives the focus.
    m_pnlProduto->setEnabled(true);
    m_rodape->setEnabled(true);
    edtProduto->setText(sProduto);
    edtProduto->setFocus();
    edtProduto->selectAll();
    edtProdutoEnter();
}

void TfrmConfigObsProduto::btCancelarClick()
{
    fecharAvancado();
}

void TfrmConfigObsProduto::OrigemEnter()
{
    if (edtProdutoOrigem->text().trimmed().isEmpty())
        return;
    if (!validarProduto(edtProdutoOrigem, edtDescricaoOrigem))
        return;
    rbProduto->setFocus();
}

// A valid destination product starts the copy straight away, without a further press of the
// button.
void TfrmConfigObsProduto::DestinoEnter()
{
    if (edtProdutoDestino->text().trimmed().isEmpty())
        return;
    if (!validarProduto(edtProdutoDestino, edtDescricaoDestino))
        return;
    btnExecutarClick();
}

// Looks up the destination group and returns whether it was found, so that btnExecutarClick can
// stop. The description filled here is also the mark, for that method and for the FocusOut filter,
// that a lookup has been done.
bool TfrmConfigObsProduto::GrupoEnter()
{
    if (edtGrupoDestino->text().trimmed().isEmpty())
        return false;
    QString desc;
    if (!TMDConfigObsProduto::GrupoRegistrado(loja(), edtGrupoDestino->text().toInt(), desc)) {
        aviso(QStringLiteral("Grupo não cadastrado. "));
        edtGrupoDestino->selectAll();
        edtGrupoDestino->setFocus();
        return false;
    }
    edtDescricaoGrupo->setText(desc);
    return true;
}

void TfrmConfigObsProduto::btnExecutarClick()
{
    // F5 and DestinoEnter call this method directly, without going through the button, so the open
    // panel is tested here.
    if (!pnlAvancado->isEnabled())
        return;
    const auto recusar = [](const QString &texto, QLineEdit *campo_) {
        aviso(texto);
        campo_->setFocus();
        campo_->selectAll();
    };
    if (edtProdutoOrigem->text().trimmed().isEmpty())
        return recusar(QStringLiteral("Informe o produto origem. "), edtProdutoOrigem);
    if (rbProduto->isChecked() && edtProdutoDestino->text().trimmed().isEmpty())
        return recusar(QStringLiteral("Informe o produto destino. "), edtProdutoDestino);
    if (rbGrupo->isChecked() && edtGrupoDestino->text().trimmed().isEmpty())
        return recusar(QStringLiteral("Informe o grupo destino. "), edtGrupoDestino);
    // Compared as numbers, so 012 and 12 count as the same product.
    if (rbProduto->isChecked() && edtProdutoDestino->text().toInt() == edtProdutoOrigem->text().toInt())
        return recusar(QStringLiteral("Produto DESTINO deve ser diferente do produto ORIGEM. "), edtProdutoDestino);
    // A group code typed but not yet looked up is checked now; GrupoEnter shows its own message
    // and places the focus.
    if (rbGrupo->isChecked() && edtDescricaoGrupo->text().isEmpty() && !GrupoEnter())
        return;
    const int origem = edtProdutoOrigem->text().toInt();
    using TMDConfigObsProduto::Copia;
    // This starting value holds when no destination is checked and the origin has observations. An
    // origin without any is refused even then.
    Copia r = Copia::Copiada;
    if (rbProduto->isChecked())
        r = TMDConfigObsProduto::CopiarParaProduto(loja(), origem, edtProdutoDestino->text().toInt());
    else if (rbGrupo->isChecked())
        r = TMDConfigObsProduto::CopiarParaGrupo(loja(), origem, edtGrupoDestino->text().toInt());
    else if (TMDConfigObsProduto::Observacoes(loja(), origem).empty())
        r = Copia::SemObservacoes;
    else
        CatalogoVenda::AtualizarVersaoDados(); // nothing chosen: the panel closes as after a copy
    switch (r) {
    case Copia::SemObservacoes:
        return recusar(QStringLiteral("Não há observações para este produto."), edtProdutoOrigem);
    // The panel stays open on the group field so that another group can be given.
    case Copia::SemProdutos:
        edtGrupoDestino->setFocus();
        return;
    case Copia::Erro:
        // A failed copy to a single product keeps the panel open on the destination, with the
        // typed values in place.
        if (rbProduto->isChecked()) {
            edtProdutoDestino->setFocus();
            return;
        }
        break; // a failed group copy was rolled back; the panel closes
    case Copia::Copiada:
        break;
    }
    fecharAvancado();
}

// The one place that sets the state-dependent buttons, from the state, the focus and the typed
// code. It changes no data, so it can be called as often as needed.
void TfrmConfigObsProduto::EstadoBotao()
{
    const bool b = cEstadoTabela == QLatin1Char('B'), e = cEstadoTabela == QLatin1Char('E'),
               i = cEstadoTabela == QLatin1Char('I');
    // In state 'B' with the panel closed the product field counts as active even without the
    // focus. Otherwise clicking btnAvancado, which moves the focus to the button, would disable
    // it.
    const bool focoProduto = edtProduto->hasFocus() || (b && !pnlAvancado->isEnabled());
    const bool obsDigitada = !edtCodigoOBS->text().trimmed().isEmpty();
    btnAvancado->setEnabled(b && focoProduto);
    m_pnlObs->setEnabled(e || i);
    btnConcluir->setEnabled(e && !edtProduto->hasFocus());
    btnExcluir->setEnabled(e && !edtProduto->hasFocus() && m_modelo->rowCount() > 0);
    btnSalvar->setEnabled((e || i) && !edtProduto->hasFocus() && obsDigitada);
    btnCancelar->setEnabled((e || i) && !edtProduto->hasFocus() && obsDigitada);
    // The screen is closed from 'B'; a loaded product has to be left first, through btnConcluir or
    // by going back to its field.
    btnSair->setEnabled(b);
}

bool TfrmConfigObsProduto::eventFilter(QObject *o, QEvent *ev)
{
    if (ev->type() == QEvent::FocusIn) {
        // Coming back to the product field from 'E' or 'I' unloads the product. In 'B' nothing is
        // loaded and the reset is skipped.
        if (o == edtProduto && cEstadoTabela != QLatin1Char('B'))
            edtProdutoEnter();
        else if (o == edtCodigoOBS && edtProduto->text().trimmed().isEmpty() && !pnlAvancado->isEnabled()) {
            aviso(QStringLiteral("Informe o Produto."));
            limparObs();
            cEstadoTabela = QLatin1Char('B');
            edtProduto->setFocus();
        } else if (o == edtProdutoOrigem) {
            // Entering the origin again discards the destination product, so it has to be typed
            // and checked anew.
            edtProdutoDestino->clear();
            edtDescricaoDestino->clear();
        }
        // Focus is one of the inputs of EstadoBotao, so each focus gain on a watched field
        // refreshes the buttons.
        EstadoBotao();
    } else if (ev->type() == QEvent::FocusOut && o == edtGrupoDestino && pnlAvancado->isEnabled() && rbGrupo->isChecked()
               && !edtGrupoDestino->text().isEmpty() && edtDescricaoGrupo->text().isEmpty()) {
        (void)GrupoEnter();
    } else if (ev->type() == QEvent::KeyPress && o == edtCodigoOBS) {
        const int k = static_cast<QKeyEvent *>(ev)->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down) {
            const QModelIndexList sel = dbgCadProdutoVenda->selectionModel()->selectedRows();
            const int atual = sel.isEmpty() ? 0 : sel.first().row();
            // Keeps the row inside the grid: with 3 rows, Down on row 2 gives 3 and is held at 2,
            // and Up on row 0 stays at 0. With no rows the upper limit is raised to 0, and
            // selecting that row has no effect.
            const int nova = qBound(0, atual + (k == Qt::Key_Down ? 1 : -1), qMax(0, m_modelo->rowCount() - 1));
            dbgCadProdutoVenda->selectRow(nova);
            // The key is consumed here, so the edit does not handle it as well.
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, ev);
}

void TfrmConfigObsProduto::keyPressEvent(QKeyEvent *e)
{
    // Gives a key the same conditions as a mouse click: a button that is hidden or disabled does
    // not react.
    const auto clicar = [](QPushButton *b) {
        if (b->isVisible() && b->isEnabled())
            b->click();
    };
    QWidget *foco = focusWidget();
    switch (e->key()) {
    // F2 opens the search that fits the focused field: observation, product or group. On other
    // controls it does nothing.
    case Qt::Key_F2:
        if (foco == edtCodigoOBS)
            btnCodigoOBS->click();
        else if (foco == edtProdutoOrigem || foco == edtProdutoDestino)
            pesquisarProduto(static_cast<QLineEdit *>(foco));
        else if (foco == edtGrupoDestino) {
            QString g;
            if (EscolhaCatalogoVenda::escolherGrupoProduto(loja(), g)) {
                edtGrupoDestino->setText(g);
                (void)GrupoEnter();
            } else
                edtGrupoDestino->setFocus();
        } else if (foco == edtProduto)
            pesquisarProduto(edtProduto);
        return;
    case Qt::Key_F4:
        if (!pnlAvancado->isEnabled())
            clicar(btnExcluir);
        return;
    case Qt::Key_F5:
        // F5 belongs to the copy panel while it is open and to saving the observation otherwise.
        if (pnlAvancado->isEnabled())
            btnExecutarClick();
        else
            clicar(btnSalvar);
        return;
    case Qt::Key_F6:
        // F6 has three meanings, tried in order: cancel the open panel, open it from the product
        // field in state 'B', or cancel the typed observation.
        if (pnlAvancado->isEnabled())
            btCancelarClick();
        else if (btnAvancado->isEnabled() && foco == edtProduto)
            btnAvancadoClick();
        else
            clicar(btnCancelar);
        return;
    case Qt::Key_F7:
        if (!pnlAvancado->isEnabled())
            clicar(btnSair);
        return;
    case Qt::Key_Escape:
        // With a product loaded Escape leaves it without asking. Elsewhere it steps back: it
        // clears the product field, goes from the group option to the product option and from
        // there to the origin, or moves to the previous control. It is not passed on to the base
        // class.
        if (btnConcluir->isEnabled() && !pnlAvancado->isEnabled())
            btnConcluirClick(false);
        else if (foco == edtProduto)
            edtProduto->clear();
        else if (foco == rbGrupo)
            rbProduto->setFocus();
        else if (foco == rbProduto)
            edtProdutoOrigem->setFocus();
        else
            focusPreviousChild();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on a radio moves to its destination field only when that option is checked,
        // because the field is disabled until then. The edits answer Enter through returnPressed.
        if (foco == rbProduto && rbProduto->isChecked())
            edtProdutoDestino->setFocus();
        else if (foco == rbGrupo && rbGrupo->isChecked())
            edtGrupoDestino->setFocus();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}

void TfrmConfigObsProduto::closeEvent(QCloseEvent *e)
{
    // The copy panel must be executed or cancelled first; while it is open every request to close
    // the window is ignored.
    if (pnlAvancado->isEnabled()) {
        e->ignore();
        return;
    }
    DialogoMendro::closeEvent(e);
}
