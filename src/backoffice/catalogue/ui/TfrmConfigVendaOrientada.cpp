/*
 * Edits the ordered steps of a product's guided sale for one store, and copies them to another
 * product or to a group. Picking a store sets the access level, a product loads its steps into
 * m_passos and the grid, and a sequence number opens one step for editing. ConfigVendaOrientada
 * does the reading and writing; this screen keeps the current step's state in cEstadoTabela ("B"
 * none open, "I" new, "E" existing). That state, the focused field and the visibility of the copy
 * panel decide together what is enabled, so a change to one of them has to be followed by
 * atualizarBotoes.
 */
#include "backoffice/catalogue/ui/TfrmConfigVendaOrientada.h"

#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/TfrmConsProdutosVendaOrientada.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/composition/VendaOrientada.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QApplication>
#include <QCheckBox>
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
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace {

// Key under which both the store list and the user's permission are looked up, so the two follow
// the same form's rights.
const QString kFormConfigVO = QStringLiteral("frmConfigVendaOrientada");

using EscolhaCatalogoVenda::Botao;

// With digitos at 0 the field gets no digit filter; the quantity relies on this, because it has to
// accept a decimal comma.
QLineEdit *campoVO(QWidget *pai, const char *nome, int digitos)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (digitos > 0)
        EscolhaCatalogoVenda::SoDigitos(e, digitos);
    return e;
}

} // namespace

void TfrmConfigVendaOrientada::ExibirForm()
{
    EscolhaCatalogoVenda::ExibirNaRetaguarda<TfrmConfigVendaOrientada>();
}

// Goes before any use of the screen, since the constructor leaves the store combo empty. False
// means the list could not be filled, and then neither the store nor the access level has been
// set.
bool TfrmConfigVendaOrientada::PrepararLojas()
{
    TMDCore &md = ModuloAtual();
    if (!EscolhaCatalogoVenda::PreencherLojas(cbxLoja, kFormConfigVO))
        return false;
    cbxLoja->setEnabled(MDIdentity(md).bMultiLoja);
    escolherLoja();
    return true;
}

// The access level belongs to the user in one store, so it is worked out again at each change of
// store, and the product on screen is dropped because its steps were read for the previous one.
// With no store chosen the level is 0.
void TfrmConfigVendaOrientada::escolherLoja()
{
    TMDCore &md = ModuloAtual();
    const int l = EscolhaCatalogoVenda::EscolherLoja(cbxLoja);
    // Steps kept by the head office are only looked at here.
    iPermissao = l > 0 ? ConfigVendaOrientada::NivelAcesso(Untfuncoes::FiltrarUsuario(l, MDIdentity(md).sUSU_NOME, kFormConfigVO, true)) : 0;
    recomecar();
}

// Brings the screen back to waiting for a product, without asking and without writing anything. A
// step still being edited is lost, so callers that need a confirmation ask for it first, as
// concluir does.
void TfrmConfigVendaOrientada::recomecar()
{
    if (m_recomecando)
        return;
    // Turns away a nested call while the fields are being emptied. It is lowered on the last line,
    // so an early return added in between would leave the screen unable to start over again.
    m_recomecando = true;
    edProduto->clear();
    lblProduto->clear();
    edSequencia->clear();
    m_passos.clear();
    m_modelo->removeRows(0, m_modelo->rowCount());
    limparPasso();
    // When this moves the focus, eventFilter queues one more pass through here. That pass finds
    // the fields empty and the focus already in place, so no further focus event follows and it
    // ends there.
    edProduto->setFocus();
    atualizarBotoes();
    m_recomecando = false;
}

// Every visit to the product field starts over: the product, its steps and the step being
// edited are put away. Coming back from a message or a search window is no visit, nor is the
// focus passing through the field while the screen disables the one that had it: the field is
// looked at again once the event has been handled, and starts over only if it kept the focus.
bool TfrmConfigVendaOrientada::eventFilter(QObject *o, QEvent *e)
{
    if (o == edProduto && e->type() == QEvent::FocusIn) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        // The timer is tied to this dialog, so a call still waiting when the dialog is destroyed
        // is dropped instead of reaching dead widgets.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && motivo != Qt::MenuBarFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (edProduto->hasFocus())
                    recomecar();
            });
    }
    return DialogoMendro::eventFilter(o, e);
}

// Opens the search that fits the field, then does what typing the code would have done. edCodigo
// follows the type: with "Grupo" chosen it searches groups, with "Produto" touch products. The
// product, reference, origin and destination product fields share the plain product search.
void TfrmConfigVendaOrientada::pesquisar(QLineEdit *campo)
{
    QString codigo;
    const bool grupo = campo == edGrupoDestino || (campo == edCodigo && cbxTipo->currentIndex() == 0);
    const bool escolheu = grupo                ? EscolhaCatalogoVenda::escolherGrupoTouch(loja(), codigo)
                          : campo == edCodigo ? EscolhaCatalogoVenda::escolherProdutoTouch(loja(), codigo)
                                              : EscolhaCatalogoVenda::escolherProduto(loja(), codigo);
    // Given back before the result is looked at, so a cancelled search also leaves the user in the
    // field it was called from, with its old text.
    campo->setFocus();
    if (!escolheu)
        return;
    // setText does not raise editingFinished, so the check or lookup that normally follows typing
    // is started by hand below. The copy panel's fields need none: their codes are only read by
    // replicar.
    campo->setText(codigo);
    if (campo == edProduto) {
        (void)escolherProduto(); // a refusal was told
    } else if (campo == edCodigo) {
        // Runs the handler connected in the constructor, which fills lblDescricao for the code
        // just chosen.
        emit edCodigo->editingFinished();
    } else if (campo == edReferencia) {
        (void)conferirReferencia(); // a refusal was told
    }
}

void TfrmConfigVendaOrientada::concluir()
{
    if (Untfuncoes::Confirmar(QStringLiteral("Concluir configurações?")))
        recomecar();
}

TfrmConfigVendaOrientada::TfrmConfigVendaOrientada(QWidget *parent)
    : DialogoMendro(QStringLiteral("Configuração de Venda Orientada"), parent, true)
{
    setObjectName(QStringLiteral("frmConfigVendaOrientada"));
    auto *raiz = layoutCorpo();
    auto *topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Loja")), 0, 0);
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    topo->addWidget(cbxLoja, 0, 1, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Produto")), 1, 0);
    edProduto = campoVO(corpo(), "edProduto", 9);
    topo->addWidget(edProduto, 1, 1);
    lblProduto = new QLabel(corpo());
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    topo->addWidget(lblProduto, 1, 2, 1, 2);
    raiz->addLayout(topo);

    dbgPassos = new QTableView(corpo());
    dbgPassos->setObjectName(QStringLiteral("dbgPassos"));
    // The column order is shared with carregarPassos, and column 0 has to stay the sequence: a
    // click on a row reads the step's number from there.
    m_modelo = new QStandardItemModel(0, 6, dbgPassos);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Seq."), QStringLiteral("Grupo"), QStringLiteral("Produto"),
                                         QStringLiteral("Descrição Monitor Touch Screen"), QStringLiteral("Qtde. Prod."),
                                         QStringLiteral("Obrigatório")});
    dbgPassos->setModel(m_modelo);
    dbgPassos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPassos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPassos->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    dbgPassos->verticalHeader()->hide();
    raiz->addWidget(dbgPassos, 1);

    auto *passo = new QGridLayout;
    passo->addWidget(new QLabel(QStringLiteral("Seqüência")), 0, 0);
    edSequencia = campoVO(corpo(), "edSequencia", 4);
    passo->addWidget(edSequencia, 0, 1);
    passo->addWidget(new QLabel(QStringLiteral("Tipo")), 0, 2);
    cbxTipo = new QComboBox(corpo());
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    cbxTipo->addItems({QStringLiteral("Grupo"), QStringLiteral("Produto")});
    passo->addWidget(cbxTipo, 0, 3);
    passo->addWidget(new QLabel(QStringLiteral("Código")), 1, 0);
    edCodigo = campoVO(corpo(), "edCodigo", 9);
    passo->addWidget(edCodigo, 1, 1);
    lblDescricao = new QLabel(corpo());
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    passo->addWidget(lblDescricao, 1, 2, 1, 2);
    passo->addWidget(new QLabel(QStringLiteral("Quantidade")), 2, 0);
    edQtde = campoVO(corpo(), "edQtde", 0);
    passo->addWidget(edQtde, 2, 1);
    ckbObrigatorio = new QCheckBox(QStringLiteral("Obrigatório"), corpo());
    ckbObrigatorio->setObjectName(QStringLiteral("ckbObrigatorio"));
    passo->addWidget(ckbObrigatorio, 2, 2);
    passo->addWidget(new QLabel(QStringLiteral("Produto referência")), 3, 0);
    edReferencia = campoVO(corpo(), "edReferencia", 9);
    passo->addWidget(edReferencia, 3, 1);
    btnPesqReferencia = Botao(corpo(), "btnPesqReferencia", QStringLiteral("[F2]"));
    passo->addWidget(btnPesqReferencia, 3, 2);
    lblReferencia = new QLabel(corpo());
    lblReferencia->setObjectName(QStringLiteral("lblReferencia"));
    passo->addWidget(lblReferencia, 3, 3);
    raiz->addLayout(passo);

    pnlReplicar = new QGroupBox(QStringLiteral("Replicar configuração"), corpo());
    pnlReplicar->setObjectName(QStringLiteral("pnlReplicar"));
    auto *rep = new QGridLayout(pnlReplicar);
    rep->addWidget(new QLabel(QStringLiteral("Produto Origem")), 0, 0);
    edOrigem = campoVO(pnlReplicar, "edOrigem", 9);
    rep->addWidget(edOrigem, 0, 1);
    rbProduto = new QRadioButton(QStringLiteral("Para um Produto"), pnlReplicar);
    rbProduto->setObjectName(QStringLiteral("rbProduto"));
    rbGrupo = new QRadioButton(QStringLiteral("Para um Grupo"), pnlReplicar);
    rbGrupo->setObjectName(QStringLiteral("rbGrupo"));
    rep->addWidget(rbProduto, 1, 0);
    edDestino = campoVO(pnlReplicar, "edDestino", 9);
    rep->addWidget(edDestino, 1, 1);
    rep->addWidget(rbGrupo, 2, 0);
    edGrupoDestino = campoVO(pnlReplicar, "edGrupoDestino", 4);
    rep->addWidget(edGrupoDestino, 2, 1);
    btnExecutar = Botao(pnlReplicar, "btnExecutar", QStringLiteral("Executar [F5]"));
    btnCancelarReplicar = Botao(pnlReplicar, "btnCancelarReplicar", QStringLiteral("Cancelar [F6]"));
    rep->addWidget(btnExecutar, 3, 0);
    rep->addWidget(btnCancelarReplicar, 3, 1);
    // Hidden explicitly, because atualizarBotoes takes a panel that was not hidden as a copy in
    // progress and would lock the rest of the screen.
    pnlReplicar->hide();
    raiz->addWidget(pnlReplicar);

    auto *botoes = new QHBoxLayout;
    btnConsultar = Botao(corpo(), "btnConsultar", QStringLiteral("Cons. Produto com Venda Orientada [F3]"));
    btnNovo = Botao(corpo(), "btnNovo", QStringLiteral("[F3]"));
    btnExcluir = Botao(corpo(), "btnExcluir", QStringLiteral("[F4]"));
    btnSalvar = Botao(corpo(), "btnSalvar", QStringLiteral("[F5]"));
    btnCancelar = Botao(corpo(), "btnCancelar", QStringLiteral("[F6]"));
    btnAvancado = Botao(corpo(), "btnAvancado", QStringLiteral("Avançado [F6]"));
    btnFechar = Botao(corpo(), "btnFechar", QStringLiteral("Fechar [F7]"));
    btnConcluir = Botao(corpo(), "btnConcluir", QStringLiteral("Concluir [ESC]"));
    for (QPushButton *b : {btnConsultar, btnNovo, btnExcluir, btnSalvar, btnCancelar, btnAvancado, btnConcluir, btnFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // activated comes only from the user's own choice. Code that sets the index, such as
    // limparPasso and escolherSequencia, therefore has to call aplicarTipo itself.
    connect(cbxTipo, &QComboBox::activated, this, [this] { aplicarTipo(); });
    // toggled also fires when code changes the box. Clearing the mark drops the reference product,
    // since a group step has one only while mandatory.
    connect(ckbObrigatorio, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!marcado) {
            edReferencia->clear();
            lblReferencia->clear();
        }
        atualizarBotoes();
    });
    connect(edReferencia, &QLineEdit::editingFinished, this, [this] { (void)conferirReferencia(); }); // a refusal was told
    // An unknown code is not refused here: the description just goes blank. A code of 0 or an
    // empty field is not looked up at all.
    connect(edCodigo, &QLineEdit::editingFinished, this, [this] {
        const int c = edCodigo->text().toInt();
        const std::optional<QString> d = c <= 0 ? std::nullopt
                                         : cbxTipo->currentIndex() == 0 ? ConfigVendaOrientada::DescricaoGrupo(loja(), c)
                                                                        : ConfigVendaOrientada::DescricaoProduto(loja(), c);
        lblDescricao->setText(d.value_or(QString()));
    });
    // A click behaves like typing the row's sequence and pressing Enter, so a step already open is
    // replaced by the clicked one without a question.
    connect(dbgPassos, &QTableView::clicked, this, [this](const QModelIndex &i) {
        edSequencia->setText(m_modelo->item(i.row(), 0)->text());
        escolherSequencia();
    });
    connect(btnNovo, &QPushButton::clicked, this, [this] {
        if (!ConfigVendaOrientada::PodeAlterar(iPermissao)) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            return;
        }
        // A number that none of the loaded steps carries makes escolherSequencia open an empty
        // step in state "I".
        edSequencia->setText(QString::number(ConfigVendaOrientada::ProximaSequencia(loja(), produto())));
        escolherSequencia();
    });
    connect(btnConsultar, &QPushButton::clicked, this, [this] {
        int codigo = 0;
        if (!TfrmConsProdutosVendaOrientada::ExibirForm(codigo))
            return;
        edProduto->setText(QString::number(codigo));
        (void)escolherProduto(); // a refusal was told
    });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    // Puts away only the open step; the product and its listed steps stay, and nothing is written.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        if (Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar?"), false, 2)) {
            limparPasso();
            edSequencia->setFocus();
            atualizarBotoes();
        }
    });
    // Starts a copy between products, so the product on screen is taken off first. m_passos keeps
    // the old steps until the product field is visited again and recomecar empties it; with no
    // product, escolherSequencia refuses before reading them.
    connect(btnAvancado, &QPushButton::clicked, this, [this] {
        edProduto->clear();
        lblProduto->clear();
        m_modelo->removeRows(0, m_modelo->rowCount());
        for (QLineEdit *e : {edOrigem, edDestino, edGrupoDestino})
            e->clear();
        pnlReplicar->show();
        // The focus goes into the panel before atualizarBotoes disables the fields behind it;
        // disabling the focused field would make Qt pick another one by itself.
        edOrigem->setFocus();
        atualizarBotoes();
    });
    connect(btnExecutar, &QPushButton::clicked, this, [this] { replicar(); });
    connect(btnCancelarReplicar, &QPushButton::clicked, this, [this] {
        pnlReplicar->hide();
        // Called on both sides of setFocus: the first call enables the product field again, as a
        // disabled widget cannot take the focus, and the second sets the buttons that depend on
        // the focus being there.
        atualizarBotoes();
        edProduto->setFocus();
        atualizarBotoes();
    });
    // Each choice disables and empties the other one's target, so a code typed for a group cannot
    // linger after switching to a product, and the reverse. Until one is chosen, both targets
    // accept typing.
    connect(rbProduto, &QRadioButton::toggled, this, [this](bool m) {
        edGrupoDestino->setEnabled(!m);
        if (m)
            edGrupoDestino->clear();
    });
    connect(rbGrupo, &QRadioButton::toggled, this, [this](bool m) {
        edDestino->setEnabled(!m);
        if (m)
            edDestino->clear();
    });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(btnConcluir, &QPushButton::clicked, this, [this] { concluir(); });
    connect(btnPesqReferencia, &QPushButton::clicked, this, [this] { pesquisar(edReferencia); });
    connect(cbxLoja, &QComboBox::activated, this, [this] { escolherLoja(); });
    // textEdited comes from typing and not from setText. The description thus disappears as soon
    // as the code is altered, and a filled lblReferencia means the code beside it was found; the
    // Enter key relies on that.
    connect(edReferencia, &QLineEdit::textEdited, lblReferencia, &QLabel::clear);
    // textChanged covers typing, clearing and setText alike, because "Novo" and the sequence field
    // depend on whether there is a product code.
    connect(edProduto, &QLineEdit::textChanged, this, [this] { atualizarBotoes(); });
    edProduto->installEventFilter(this);
    // Several buttons depend on which field has the focus, so they are set again at each move
    // inside this dialog. Focus going to a message or search window, or to none, is ignored, and
    // the buttons stay as they were.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        if (agora && isAncestorOf(agora))
            atualizarBotoes();
    });
    // Has to stay after the last widget is created: through aplicarTipo and atualizarBotoes it
    // touches the step's fields, the buttons and the copy panel.
    limparPasso();
}

// An empty reference is accepted, as it is optional. An unknown one is told and keeps the focus
// with its text selected, so that the next typing replaces it; callers stop on false.
bool TfrmConfigVendaOrientada::conferirReferencia()
{
    const QString texto = edReferencia->text().trimmed();
    if (texto.isEmpty()) {
        lblReferencia->clear();
        return true;
    }
    const std::optional<QString> d = ConfigVendaOrientada::DescricaoReferencia(loja(), texto.toInt());
    if (!d) {
        lblReferencia->clear();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto não cadastrado. "));
        edReferencia->setFocus();
        edReferencia->selectAll();
        return false;
    }
    lblReferencia->setText(*d);
    return true;
}

// The code is read from the first three characters of the combo's text: a text starting with "007"
// gives 7. When they make no positive number, the store of the current session is used.
int TfrmConfigVendaOrientada::loja() const
{
    const int l = cbxLoja->currentText().left(3).toInt();
    return l > 0 ? l : MDIdentity->iLOJ_CODIGO;
}

// An empty field gives 0, which the screen treats as no product.
int TfrmConfigVendaOrientada::produto() const
{
    return edProduto->text().toInt();
}

// Loads the typed product and leaves the user on the sequence field. The open step is put away
// first, even if the product is then refused.
bool TfrmConfigVendaOrientada::escolherProduto()
{
    limparPasso();
    const std::optional<QString> d = ConfigVendaOrientada::DescricaoProduto(loja(), produto());
    if (!d) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto não cadastrado. "));
        edProduto->setFocus();
        return false;
    }
    lblProduto->setText(*d);
    carregarPassos();
    // Proposes the next free step, selected so that typing an existing number replaces it. Enter
    // opens whichever number is left there.
    edSequencia->setText(QString::number(ConfigVendaOrientada::ProximaSequencia(loja(), produto())));
    edSequencia->setFocus();
    edSequencia->selectAll();
    atualizarBotoes();
    return true;
}

// Reads the steps again into m_passos and rebuilds the grid from them, so both always show the
// same reading. A step's code goes in only one of two columns: group 12 shows 12 under "Grupo" and
// leaves "Produto" blank.
void TfrmConfigVendaOrientada::carregarPassos()
{
    m_passos = ConfigVendaOrientada::Passos(loja(), produto());
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const ConfigVendaOrientada::Passo &p : m_passos) {
        QList<QStandardItem *> linha{new QStandardItem(QString::number(p.CVO_SEQUENCIA)),
                                     new QStandardItem(p.Grupo ? QString::number(p.Codigo) : QString()),
                                     new QStandardItem(p.Grupo ? QString() : QString::number(p.Codigo)),
                                     new QStandardItem(p.Descricao),
                                     new QStandardItem(p.CVO_QTDE.format(QStringLiteral(",##0.000"))),
                                     new QStandardItem(p.Obrigatorio ? QStringLiteral("S") : QStringLiteral("N"))};
        m_modelo->appendRow(linha);
    }
}

// Closes the step and returns to state "B". The sequence field is left alone on purpose of its
// callers: salvar puts the next number there, excluir keeps the one just removed.
void TfrmConfigVendaOrientada::limparPasso()
{
    // Set before the fields are emptied, because the signals and calls below reach
    // atualizarBotoes, which reads it.
    cEstadoTabela = QStringLiteral("B");
    for (QLineEdit *e : {edCodigo, edQtde, edReferencia})
        e->clear();
    lblDescricao->clear();
    lblReferencia->clear();
    // No type until a step is opened (a new step starts as a group step).
    cbxTipo->setCurrentIndex(-1);
    // The type is already unset here, so aplicarTipo does not mark the box again as it would for a
    // product step.
    ckbObrigatorio->setChecked(false);
    aplicarTipo();
    atualizarBotoes();
}

// Fits the fields to the chosen type: a group takes a code of up to 4 digits and a whole quantity
// of up to 3 characters, a product up to 9 digits and a quantity with three decimals.
void TfrmConfigVendaOrientada::aplicarTipo()
{
    // Without a type the fields keep the group's formats; only a product step locks "Obrigatório".
    const bool grupo = cbxTipo->currentIndex() != 1;
    EscolhaCatalogoVenda::SoDigitos(edCodigo, grupo ? 4 : 9);
    edQtde->setMaxLength(grupo ? 3 : 7);
    const Currency q = Currency::fromString(edQtde->text());
    // An empty quantity stays empty instead of turning into 0. Going to a group cuts the decimals
    // without rounding, so 2.5 becomes 2; going to a product, 12 is shown with three decimals.
    if (!edQtde->text().isEmpty())
        edQtde->setText(grupo ? QString::number(q.truncated()) : q.format(QStringLiteral("##0.000")));
    if (!grupo)
        ckbObrigatorio->setChecked(true);
    if (!grupo) {
        edReferencia->clear();
        lblReferencia->clear();
    }
    atualizarBotoes();
}

// Opens the step whose number is in edSequencia: an existing one if m_passos has it, otherwise a
// new one. The lookup uses the list in memory, so carregarPassos must have run for this product.
void TfrmConfigVendaOrientada::escolherSequencia()
{
    if (produto() <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o produto."));
        edProduto->setFocus();
        return;
    }
    const int seq = edSequencia->text().toInt();
    limparPasso();
    // Writes back the number as it was understood: "0007" becomes 7.
    edSequencia->setText(QString::number(seq));
    // The step is opened away from the product field, whose focus would keep the step's fields waiting.
    if (focusWidget() == edProduto)
        edSequencia->setFocus();
    // A new group step is assumed until the loop finds the number; only then does the state become
    // "E", which later tells salvar to change a step instead of adding one.
    cEstadoTabela = QStringLiteral("I");
    cbxTipo->setCurrentIndex(0);
    for (const ConfigVendaOrientada::Passo &p : m_passos) {
        if (p.CVO_SEQUENCIA != seq)
            continue;
        cEstadoTabela = QStringLiteral("E");
        cbxTipo->setCurrentIndex(p.Grupo ? 0 : 1);
        edCodigo->setText(QString::number(p.Codigo));
        lblDescricao->setText(p.Descricao);
        edQtde->setText(p.Grupo ? p.CVO_QTDE.format(QStringLiteral("##0")) : p.CVO_QTDE.format(QStringLiteral("##0.000")));
        ckbObrigatorio->setChecked(p.Obrigatorio);
        edReferencia->setText(p.PRO_CODIGOREF > 0 ? QString::number(p.PRO_CODIGOREF) : QString());
        if (p.PRO_CODIGOREF > 0)
            lblReferencia->setText(ConfigVendaOrientada::DescricaoProduto(loja(), p.PRO_CODIGOREF).value_or(QString()));
    }
    aplicarTipo();
    // Possible only now: aplicarTipo has just enabled the type combo, which was disabled while no
    // step was open.
    cbxTipo->setFocus();
    atualizarBotoes();
}

// Reached from the button and straight from Enter on "Obrigatório", which does not look at the
// button, so the state and the permission are tested here too. Without permission the typed step
// is discarded.
void TfrmConfigVendaOrientada::salvar()
{
    if (cEstadoTabela == QLatin1String("B"))
        return;
    if (!ConfigVendaOrientada::PodeAlterar(iPermissao)) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        limparPasso();
        return;
    }
    ConfigVendaOrientada::Passo p;
    p.CVO_SEQUENCIA = edSequencia->text().toInt();
    p.Grupo = cbxTipo->currentIndex() == 0;
    // Tells a missing type from a product: with nothing chosen the index is -1, and Grupo alone
    // would be false in both cases.
    p.TipoInformado = cbxTipo->currentIndex() >= 0;
    p.Codigo = edCodigo->text().toInt();
    p.Obrigatorio = ckbObrigatorio->isChecked();
    // A reference typed and not left (the key pressed in its field) is checked here as well.
    if (!conferirReferencia())
        return;
    p.PRO_CODIGOREF = edReferencia->text().toInt();
    // The quantity is typed with a comma for the decimals.
    if (!ConfigVendaOrientada::Salvar(loja(), produto(), p, edQtde->text(), cEstadoTabela == QLatin1String("I")))
        return;
    // Only after a successful save; a refusal above leaves the step open with what was typed. The
    // list is then read again before the next number is proposed.
    limparPasso();
    carregarPassos();
    edSequencia->setText(QString::number(ConfigVendaOrientada::ProximaSequencia(loja(), produto())));
    edSequencia->setFocus();
    atualizarBotoes();
}

// Works only on a step opened from the list; a new one has nothing stored to remove, and
// "Cancelar" puts it away.
void TfrmConfigVendaOrientada::excluir()
{
    if (cEstadoTabela != QLatin1String("E"))
        return;
    if (!ConfigVendaOrientada::PodeAlterar(iPermissao)) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma Exclusão?"), false, 2))
        return;
    if (!ConfigVendaOrientada::Excluir(loja(), produto(), edSequencia->text().toInt()))
        return;
    limparPasso();
    carregarPassos();
    edSequencia->setFocus();
    atualizarBotoes();
}

// Copies the origin product's steps to one product or to a group, as the radio buttons say. The
// fields are read as typed, an empty one counting as 0.
void TfrmConfigVendaOrientada::replicar()
{
    if (!ConfigVendaOrientada::PodeAlterar(iPermissao)) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    const int origem = edOrigem->text().toInt();
    bool ok = true;
    bool copiaFalhou = false;
    if (origem <= 0 && !rbProduto->isChecked() && !rbGrupo->isChecked()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o produto origem. "));
        return;
    }
    // Only the group copy reports through copiaFalhou. When a copy to one product returns false,
    // the panel therefore stays open for another try.
    if (rbProduto->isChecked())
        ok = ConfigVendaOrientada::ReplicarParaProduto(loja(), origem, edDestino->text().toInt());
    else if (rbGrupo->isChecked())
        ok = ConfigVendaOrientada::ReplicarParaGrupo(loja(), origem, edGrupoDestino->text().toInt(), &copiaFalhou);
    // A refusal (told) keeps the panel; a group copy that failed halfway was undone and told, and
    // the panel closes as after a copy.
    if (!ok && !copiaFalhou)
        return;
    pnlReplicar->hide();
    atualizarBotoes();
    edProduto->setFocus();
    atualizarBotoes();
}

// The one place that decides what is enabled, from the step's state, the focused field and the
// copy panel. For example, with state "E", the focus on edCodigo and the panel hidden, "Excluir",
// "Salvar" and "Cancelar" are on, while "Novo", "Concluir" and "Fechar" are off.
void TfrmConfigVendaOrientada::atualizarBotoes()
{
    const bool navegando = cEstadoTabela == QLatin1String("B");
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while the
    // dialog is not yet on screen, as when the constructor comes through here.
    const bool replicando = !pnlReplicar->isHidden();
    // The window's own focus field, also while another window is active.
    const bool noProduto = focusWidget() == edProduto;
    const bool passoAberto = !navegando && !noProduto && !replicando;
    btnConsultar->setEnabled(navegando && noProduto && !replicando);
    btnAvancado->setEnabled(navegando && noProduto && !replicando);
    btnNovo->setEnabled(navegando && !noProduto && !replicando && produto() > 0);
    btnConcluir->setEnabled(navegando && !noProduto && !replicando);
    btnExcluir->setEnabled(cEstadoTabela == QLatin1String("E") && !replicando);
    btnSalvar->setEnabled(passoAberto);
    btnCancelar->setEnabled(passoAberto);
    btnFechar->setEnabled(navegando && !replicando);
    // The step's fields, by the type's rules: a product step is always mandatory and has no
    // reference; a group step has one only while mandatory.
    const bool grupo = cbxTipo->currentIndex() == 0;
    for (QWidget *w : std::initializer_list<QWidget *>{cbxTipo, edCodigo, edQtde})
        w->setEnabled(passoAberto);
    ckbObrigatorio->setEnabled(passoAberto && grupo);
    edReferencia->setEnabled(passoAberto && grupo && ckbObrigatorio->isChecked());
    btnPesqReferencia->setEnabled(edReferencia->isEnabled());
    // Replicating, the rest of the screen waits.
    for (QWidget *w : std::initializer_list<QWidget *>{cbxLoja, edProduto, edSequencia, dbgPassos})
        w->setEnabled(!replicando);
    // The loop above enabled the store combo with the others; with a single store it has to be
    // locked again.
    if (!replicando)
        cbxLoja->setEnabled(MDIdentity->bMultiLoja);
    // Without a product there are no steps to number, so the field can take the focus but no
    // typing.
    edSequencia->setReadOnly(produto() <= 0);
}

// Esc goes back one field instead of closing. On the product field it starts over, and inside the
// copy panel the radio buttons lead back to the origin in a fixed order.
void TfrmConfigVendaOrientada::voltarCampo()
{
    if (edProduto->hasFocus()) {
        recomecar();
    } else if (edSequencia->hasFocus()) {
        // Moving on to the product field also discards the product and its steps, because
        // eventFilter takes it as a new visit.
        edSequencia->clear();
        edProduto->setFocus();
        atualizarBotoes();
    } else if (rbGrupo->hasFocus()) {
        rbProduto->setFocus();
    } else if (rbProduto->hasFocus()) {
        edOrigem->setFocus();
    } else {
        focusPreviousChild();
    }
}

// Turns the function keys into clicks on the buttons. Some keys serve two or three buttons: F6
// cancels the copy while the panel is open, opens it from the product field, and elsewhere cancels
// the step.
void TfrmConfigVendaOrientada::keyPressEvent(QKeyEvent *e)
{
    // Keys from the numeric keypad carry a modifier of their own, so it is let through; otherwise
    // the keypad's Enter would not work here.
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier) {
        DialogoMendro::keyPressEvent(e);
        return;
    }
    const bool replicando = pnlReplicar->isVisible();
    QPushButton *b = nullptr;
    switch (e->key()) {
    case Qt::Key_F3: b = edProduto->hasFocus() && !replicando ? btnConsultar : btnNovo; break;
    case Qt::Key_F4: b = replicando ? nullptr : btnExcluir; break;
    case Qt::Key_F5: b = replicando ? btnExecutar : btnSalvar; break;
    case Qt::Key_F6: b = replicando ? btnCancelarReplicar : (edProduto->hasFocus() ? btnAvancado : btnCancelar); break;
    case Qt::Key_F7: b = replicando ? nullptr : btnFechar; break;
    case Qt::Key_F9: b = replicando || edProduto->hasFocus() ? nullptr : btnConcluir; break;
    case Qt::Key_Escape: voltarCampo(); return; // Esc steps back; the screen closes with F7
    case Qt::Key_F2: {
        // The reference product is searched from its button only.
        const std::vector<QLineEdit *> campos = replicando ? std::vector<QLineEdit *>{edOrigem, edDestino, edGrupoDestino}
                                                           : std::vector<QLineEdit *>{edProduto, edCodigo};
        // One key press opens at most one search: afterwards the focus is in the same field or,
        // once a product is accepted, in the sequence field, which is not in the list.
        for (QLineEdit *c : campos)
            if (c->hasFocus() && c->isEnabled())
                pesquisar(c);
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The field's own action moves the focus where it belongs (a line edit leaves the key to
        // the window, so it is acted on here, once).
        if (focusWidget() == edProduto) {
            (void)escolherProduto(); // a refusal was told
        } else if (focusWidget() == edSequencia) {
            escolherSequencia();
        } else if (focusWidget() == edReferencia) {
            // Checked as the key left the line edit: a refused code keeps the field, a right one
            // (or none) goes back to "Obrigatório", whose Enter saves.
            if (edReferencia->text().trimmed().isEmpty() || !lblReferencia->text().isEmpty())
                ckbObrigatorio->setFocus();
        } else if (focusWidget() == ckbObrigatorio) {
            salvar();
        } else {
            focusNextChild();
        }
        // Enter ends here without reaching the base class, where a dialog would otherwise use it
        // to press its default button.
        return;
    default:
        DialogoMendro::keyPressEvent(e);
        return;
    }
    // A key obeys the same conditions as its button, as set by atualizarBotoes; a null button
    // means the key does nothing in this situation.
    if (b && b->isEnabled())
        b->click();
}

void TfrmConfigVendaOrientada::closeEvent(QCloseEvent *e)
{
    // Whether the store uses guided sale at all follows what was kept here.
    VendaOrientada::AtualizarVO();
    DialogoMendro::closeEvent(e);
}
