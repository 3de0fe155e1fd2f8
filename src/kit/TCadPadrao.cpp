/*
 * Runs a record screen as a small state machine kept in cEstadoTabela: 'B' while a code is being
 * chosen, 'I' while a record is included, 'E' while one is changed. Choosing a store sets the
 * session's store and the user's permission and leads to a proposed code; AnalisarModoTabela()
 * then loads that code and moves to 'I' or 'E'. Saving, excluding and cancelling return to 'B'
 * through voltarParaCodigo(). Loading and storing are left to CarregarRegistro(), GravarRegistro()
 * and ExcluirRegistro(), and EstadoBotao() has to run after each change of state to bring buttons
 * and panels in line.
 */
#include "kit/TCadPadrao.h"

#include "kit/Atalho.h"

#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/DuasLinhas.h"
#include "kit/Untfuncoes_mensagens.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/Barras.h"
#include "kit/TInterface.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace Untcadpadrao {
namespace {
// A hand-over to the next screen built: both names must be set before its constructor runs, which
// copies them into the screen.
QString g_codControle, g_frmName;
}
void SetCodControle(const QString &Campo) { g_codControle = Campo; }
void SetFrmName(const QString &Nome) { g_frmName = Nome; }
} // namespace Untcadpadrao

namespace {
constexpr int CodigoMaximo = 999999;

// Without focus of its own, a clicked button leaves the cursor in the field being edited; without
// auto-default, Enter does not press it.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    Untfuncoes::LarguraMinimaBotao(b, 110);
    return b;
}
} // namespace

// The panel must have no layout yet, since one is installed here. The panel owns the returned
// list.
QComboBox *TCadPadrao::MontarLinhaLoja(QWidget *painel, const QString &rotulo, int largura)
{
    auto *hl = new QHBoxLayout(painel);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new QLabel(rotulo, painel));
    auto *cbx = new QComboBox(painel);
    cbx->setObjectName(QStringLiteral("cbxLoja"));
    cbx->setMinimumWidth(largura);
    hl->addWidget(cbx);
    hl->addStretch();
    return cbx;
}

TCadPadrao::TCadPadrao(const QString &titulo, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_campoControle(Untcadpadrao::g_codControle), m_frmName(Untcadpadrao::g_frmName)
{
    // Cleared once copied, so a later screen created without names of its own does not inherit
    // these.
    Untcadpadrao::g_codControle.clear();
    Untcadpadrao::g_frmName.clear();
    setWindowTitle(titulo);
    setStyleSheet(MendroInterface->folhaEstilo() + QStringLiteral("TCadPadrao { background: #f3f6fa; border: 1px solid #173a5e; }"));
    QFont f(TInterface::familiaFonte());
    f.setPointSize(10);
    setFont(f);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(1, 1, 1, 1);
    raiz->setSpacing(0);
    auto *titulo_ = new QWidget(this);
    titulo_->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTituloSimples(titulo_, true, titulo, false);
    raiz->addWidget(titulo_);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(18, 14, 18, 10);
    corpo->setSpacing(10);
    m_pnlLoja = new QWidget(this);
    m_pnlLoja->setObjectName(QStringLiteral("pnlLoja"));
    m_cbxLoja = MontarLinhaLoja(m_pnlLoja, QStringLiteral("Loja:"), 300);
    corpo->addWidget(m_pnlLoja);

    m_pnlCodigo = new QWidget(this);
    m_pnlCodigo->setObjectName(QStringLiteral("pnlCodigo"));
    auto *hc = new QHBoxLayout(m_pnlCodigo);
    hc->setContentsMargins(0, 0, 0, 0);
    hc->addWidget(new QLabel(QStringLiteral("Código:"), m_pnlCodigo));
    m_edtCodigo = new QLineEdit(m_pnlCodigo);
    m_edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    // Kept beside the validator because proporCodigo() caps its proposal with it;
    // definirCodigoMaximo() changes the two together.
    m_codigoMaximo = CodigoMaximo;
    m_edtCodigo->setValidator(new QIntValidator(0, CodigoMaximo, m_edtCodigo));
    m_edtCodigo->setMaximumWidth(120);
    m_edtCodigo->setToolTip(QStringLiteral("Código do registro: Enter consulta ou inclui"));
    hc->addWidget(m_edtCodigo);
    m_btnLocalizar = botao(m_pnlCodigo, "btnLocalizar", QStringLiteral("[F2]"));
    m_btnLocalizar->setMinimumWidth(60);
    m_btnLocalizar->setToolTip(QStringLiteral("Localizar"));
    hc->addWidget(m_btnLocalizar);
    hc->addStretch();
    corpo->addWidget(m_pnlCodigo);

    // A screen with many fields scrolls inside the window instead of growing past the screen.
    auto *rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("sbxCadastro"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    // Its width is the fields' own (set when the screen shows); only past the screen's width does it
    // scroll sideways, so a field or button is never cut.
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pnlCadastro = new QWidget(rolagem);
    m_pnlCadastro->setObjectName(QStringLiteral("pnlCadastro"));
    m_form = new QFormLayout(m_pnlCadastro);
    m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_form->setContentsMargins(0, 6, 12, 0);
    rolagem->setWidget(m_pnlCadastro);
    // The fields sit on the window's own background.
    rolagem->viewport()->setAutoFillBackground(false);
    m_pnlCadastro->setAutoFillBackground(false);
    corpo->addWidget(rolagem, 1);

    auto *botoes = new QHBoxLayout;
    m_btnIncluir = botao(this, "btnIncluir", QStringLiteral("Incluir [F3]"));
    m_btnExcluir = botao(this, "btnExcluir", QStringLiteral("Excluir [F4]"));
    m_btnSalvar = botao(this, "btnSalvar", QStringLiteral("Salvar [F5]"));
    m_btnCancelar = botao(this, "btnCancelar", QStringLiteral("Cancelar [F6]"));
    m_btnSair = botao(this, "btnSair", QStringLiteral("Fechar [F7]"));
    for (QPushButton *b : {m_btnIncluir, m_btnExcluir, m_btnSalvar, m_btnCancelar})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(m_btnSair);
    corpo->addLayout(botoes);
    raiz->addLayout(corpo, 1);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("statusBar"));
    m_status->setSizeGripEnabled(false);
    m_lblModo = new QLabel(m_status);
    m_lblModo->setObjectName(QStringLiteral("lblModo"));
    m_lblModo->setMinimumWidth(110);
    m_lblModo->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(MendroInterface->corEscura.name()));
    m_status->addPermanentWidget(m_lblModo);
    raiz->addWidget(m_status);

    // activated() comes from the user's choice and not from setCurrentIndex(), which is why
    // showEvent() calls cbxLojaClick() itself.
    connect(m_cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    connect(m_btnLocalizar, &QPushButton::clicked, this, &TCadPadrao::btnLocalizarClick);
    connect(m_btnIncluir, &QPushButton::clicked, this, &TCadPadrao::btnIncluirClick);
    connect(m_btnExcluir, &QPushButton::clicked, this, &TCadPadrao::btnExcluirClick);
    connect(m_btnSalvar, &QPushButton::clicked, this, &TCadPadrao::btnSalvarClick);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TCadPadrao::btnCancelarClick);
    connect(m_btnSair, &QPushButton::clicked, this, &TCadPadrao::btnSairClick);
    m_edtCodigo->installEventFilter(this);
    m_cbxLoja->installEventFilter(this);
    // The signal covers the whole application, so controls outside this screen are filtered out.
    // The focused control's tip becomes the status text.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        if (agora && isAncestorOf(agora))
            m_status->showMessage(agora->toolTip());
    });
    EstadoBotao();
    resize(640, 420);
}

void TCadPadrao::definirTabela(const QString &tabela, const QString &campoCodigo, const QString &campoLoja)
{
    m_tabela = tabela;
    m_campoCodigo = campoCodigo;
    m_campoLoja = campoLoja;
}

// The order of the calls matters: it gives the order of the rows and of the checks in
// CamposObrigatorios(), and the first control added receives the focus when a record opens. The
// form's panel becomes the control's owner.
void TCadPadrao::adicionarCampo(const QString &coluna, const QString &rotulo, QWidget *controle, bool obrigatorio,
                                const QString &dica)
{
    controle->setParent(m_pnlCadastro);
    controle->setProperty("obrigatorio", obrigatorio);
    // The tip also ends the message about an unfilled field, so without a `dica` the label has to
    // name the field there.
    controle->setToolTip(dica.isEmpty() ? rotulo : dica);
    // A check box carries its own caption: its row has no label text.
    auto *lbl = new QLabel(rotulo.isEmpty() ? QString() : rotulo + QLatin1Char(':'), m_pnlCadastro);
    if (obrigatorio)
        lbl->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    m_form->addRow(lbl, controle);
    m_campos.push_back({coluna, controle, obrigatorio});
    controle->installEventFilter(this);
}

// A heading across both columns. It does not enter m_campos, so it is neither cleared nor checked.
QLabel *TCadPadrao::adicionarSecao(const QString &titulo)
{
    auto *lbl = new QLabel(titulo, m_pnlCadastro);
    lbl->setStyleSheet(QStringLiteral("font-weight: bold; color: %1; border-bottom: 1px solid %1; padding-top: 8px;")
                           .arg(MendroInterface->corEscura.name()));
    m_form->addRow(lbl);
    return lbl;
}

QLineEdit *TCadPadrao::adicionarTexto(const QString &coluna, const QString &rotulo, int tamanho, bool obrigatorio)
{
    auto *e = new QLineEdit;
    e->setObjectName(QStringLiteral("edt") + coluna);
    // Zero means no limit and the default width. Otherwise the width grows with the length up to
    // 420: 20 characters give 40 + 160 = 200 pixels, and from 48 on (40 + 384 = 424) the cap
    // holds.
    if (tamanho > 0) {
        e->setMaxLength(tamanho);
        e->setMinimumWidth(qMin(420, 40 + tamanho * 8));
    }
    adicionarCampo(coluna, rotulo, e, obrigatorio);
    return e;
}

// The flag in m_campos is the one CamposObrigatorios() reads; the property and the label's colour
// follow it. For a control that was never added just these last two steps run.
void TCadPadrao::definirObrigatorio(QWidget *controle, bool obrigatorio)
{
    for (Campo &c : m_campos)
        if (c.controle == controle)
            c.obrigatorio = obrigatorio;
    controle->setProperty("obrigatorio", obrigatorio);
    marcarRotulo(controle, obrigatorio);
}

void TCadPadrao::marcarRotulo(QWidget *controle, bool marcado)
{
    if (auto *lbl = qobject_cast<QLabel *>(m_form->labelForField(controle)))
        lbl->setStyleSheet(marcado ? QStringLiteral("color: #800000; font-weight: bold;") : QString());
}

void TCadPadrao::definirCodigoMaximo(int maximo)
{
    m_codigoMaximo = maximo;
    // The edit does not delete a validator it is given a replacement for. The old one goes after
    // the new one is in place, so the edit never points at a deleted object.
    const QValidator *antes = m_edtCodigo->validator();
    m_edtCodigo->setValidator(new QIntValidator(0, maximo, m_edtCodigo));
    delete antes;
}

// An empty or unreadable text gives 0, which the callers refuse along with everything else below
// 1.
int TCadPadrao::codigo() const
{
    return m_edtCodigo->text().trimmed().toInt();
}

// The store comes from the session, not from the list on the screen: the two agree once
// cbxLojaClick() has accepted the choice.
int TCadPadrao::loja() const
{
    return MDIdentity->iLOJ_CODIGO;
}

void TCadPadrao::showEvent(QShowEvent *e)
{
    if (auto *rolagem = findChild<QScrollArea *>(QStringLiteral("sbxCadastro"))) {
        const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
        // Leaves 40 pixels of the screen's width free: 1366 available gives 1326. The scroll bar's
        // thickness is added to the fields' width below, so that it does not cover their right
        // edge when it appears.
        const int cabe = tela ? tela->availableGeometry().width() - 40 : 1000;
        const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rolagem->verticalScrollBar());
        rolagem->setMinimumWidth(qMin(m_pnlCadastro->minimumSizeHint().width() + barra, cabe));
    }
    QDialog::showEvent(e);
    // Filled on the first show; later shows keep the list and its choice.
    if (m_cbxLoja->count() == 0) {
        TMDCore &md = ModuloAtual();
        QStringList lojas;
        MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, m_frmName);
        m_cbxLoja->addItems(lojas);
        const int i = TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas);
        m_cbxLoja->setCurrentIndex(i);
    }
    EstadoBotao();
    Untfuncoes::Resolucao(this);
    // As big as the fields need, within the screen; the fields scroll when they need more.
    if (auto *rolagem = findChild<QScrollArea *>(QStringLiteral("sbxCadastro")); rolagem && screen()) {
        const QRect livre = screen()->availableGeometry();
        // What the fields want beyond the room they have now; a negative side counts as zero, so
        // the window never shrinks here. For example, fields of 900 x 700 in a 600 x 250 viewport
        // lack 300 x 450: a 640 x 420 window asks for 940 x 870, and on an available area of 1024
        // x 768 gets 940 x 728.
        const QSize falta = m_pnlCadastro->sizeHint() - rolagem->viewport()->size();
        const int largura = qMin(width() + qMax(0, falta.width()), livre.width());
        const int altura = qMin(height() + qMax(0, falta.height()), livre.height() - 40);
        if (largura > width() || altura > height()) {
            resize(qMax(largura, width()), qMax(altura, height()));
            move(livre.center() - rect().center());
        }
    }
    // With a store already in the session the screen takes the same path as a choice in the list,
    // so the permission and the first code are ready. Otherwise the user has to choose one first.
    if (loja() > 0)
        cbxLojaClick();
    else
        m_cbxLoja->setFocus();
}

void TCadPadrao::cbxLojaClick()
{
    // The first three characters of an item carry the store's code.
    const int l = TMDLojas::ExibirCodigoLoja(m_cbxLoja->currentText().left(3));
    if (l <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        m_cbxLoja->setFocus();
        return;
    }
    // Must come before edtCodigoEnter(), which reads the store back through loja() to propose a
    // code.
    MDIdentity->iLOJ_CODIGO = l;
    iPermissao = Untfuncoes::FiltrarUsuario(l, MDIdentity->sUSU_NOME, m_frmName, true);
    // setFocus() carries OtherFocusReason, which eventFilter() leaves out, so edtCodigoEnter() has
    // to be called explicitly and runs once.
    m_edtCodigo->setFocus();
    edtCodigoEnter();
}

// The control named by m_campoControle goes before the table's own maximum; with neither, the
// proposal is 1. Nothing is reserved here: the counter moves in btnSalvarClick(), after the record
// is stored. The proposal stops at the limit, so with 999999 as both the last code and the maximum
// it stays 999999.
void TCadPadrao::proporCodigo()
{
    TMDCore &m = ModuloAtual();
    int atual = 0;
    if (!m_campoControle.isEmpty())
        atual = MDCounters(m).ExibirControle(loja(), m_campoControle);
    else if (!m_tabela.isEmpty())
        atual = MDDatabase(m).MaxCodigo(loja(), m_campoCodigo, m_tabela);
    m_edtCodigo->setText(QString::number(qMin(atual + 1, m_codigoMaximo)));
    m_edtCodigo->selectAll();
}

// Starts a new round of browsing: proposes a code or leaves it blank, empties the fields and sets
// the buttons. It discards whatever the fields held, so a caller must be done with the record by
// then.
void TCadPadrao::edtCodigoEnter()
{
    if (loja() <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        m_cbxLoja->setFocus();
        return;
    }
    cEstadoTabela = QLatin1Char('B');
    if (m_proporCodigo) {
        proporCodigo();
    } else {
        m_edtCodigo->clear();
        m_edtCodigo->selectAll();
    }
    LimparDados();
    EstadoBotao();
}

void TCadPadrao::voltarParaCodigo()
{
    // The state changes and EstadoBotao() runs before the focus moves, because the code's panel is
    // disabled while a record is open and a disabled edit cannot take the focus.
    cEstadoTabela = QLatin1Char('B');
    EstadoBotao();
    m_edtCodigo->setFocus(); // proposes the next code
    edtCodigoEnter();
}

// Levels from 2 up may write. Below that the user is told and the screen is already back at the
// code when this returns true, so the caller has nothing to do but leave.
bool TCadPadrao::recusarSemPermissao()
{
    if (iPermissao >= 2)
        return false;
    Untfuncoes::MensagemPermissaoNaoConcedida();
    voltarParaCodigo();
    return true;
}

// An empty text leaves edits blank, check boxes unchecked and lists without a choice, as
// preencher() defines.
void TCadPadrao::LimparDados()
{
    for (const Campo &c : m_campos)
        preencher(c.controle, QString());
}

// Opens the typed code. `Incluir` is true from the including button and false from Enter or the
// search; either way the result of the load decides the state: a code found opens for changing,
// one not found starts an inclusion.
void TCadPadrao::AnalisarModoTabela(bool Incluir)
{
    bOk = false;
    if (Incluir && recusarSemPermissao())
        return;
    if (m_edtCodigo->text().trimmed().isEmpty())
        return;
    if (codigo() < 1) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código inválido."));
        m_edtCodigo->setFocus();
        return;
    }
    bOk = true;
    bool encontrado = false;
    // A failed load leaves the state as it was, so the screen stays at the code.
    if (!CarregarRegistro(codigo(), encontrado))
        return;
    // Enter on an unknown code would start an inclusion, hence the permission is asked for here
    // too. A record that was found still opens without it, to be looked at; saving and excluding
    // check again.
    if (!encontrado && recusarSemPermissao())
        return;
    if (encontrado && Incluir) {
        // An empty question means that the existing record opens without asking.
        const QString pergunta = PerguntaCodigoExistente(codigo());
        if (!pergunta.isEmpty() && !Untfuncoes::Confirmar(pergunta)) {
            bOk = false;
            voltarParaCodigo();
            return;
        }
    }
    cEstadoTabela = encontrado ? QLatin1Char('E') : QLatin1Char('I');
    if (!encontrado)
        LimparDados();
    // Has to come before the focus moves: the fields' panel is disabled in 'B', and its first
    // control could not take the focus.
    EstadoBotao();
    if (!m_campos.isEmpty())
        m_campos.front().controle->setFocus();
}

void TCadPadrao::btnLocalizarClick()
{
    if (!m_btnLocalizar->isEnabled())
        return;
    // The code is read from the edit afterwards, so Localizar() must have placed it there when it
    // returns true.
    if (Localizar())
        AnalisarModoTabela(false);
}

void TCadPadrao::btnIncluirClick()
{
    AnalisarModoTabela(true);
}

// Stops at the first field that fails, with the focus on it, so the user meets one message at a
// time.
bool TCadPadrao::CamposObrigatorios()
{
    for (const Campo &c : m_campos) {
        // A field the user cannot reach, hidden or disabled, is not demanded. Check boxes are
        // skipped as well, since an unchecked one is also an answer.
        if (!c.obrigatorio || !c.controle->isVisible() || !c.controle->isEnabled())
            continue;
        if (qobject_cast<QCheckBox *>(c.controle))
            continue;
        if (valor(c.controle).trimmed().isEmpty()) {
            Untfuncoes::Mensagem(QStringLiteral("INFORMAÇÃO"),
                                 QStringLiteral("Existem campo(s) obrigatorio(s) não preenchidos.\r") + c.controle->toolTip());
            c.controle->setFocus();
            return false;
        }
    }
    return true;
}

// The screen's own warnings come first, then the permission, then the state and the mandatory
// fields; nothing is written until all of them pass.
void TCadPadrao::btnSalvarClick()
{
    bOk = false;
    if (!AvisosAntesDaGravacao())
        return;
    if (recusarSemPermissao())
        return;
    if (codigo() < 1 || (cEstadoTabela != QLatin1Char('I') && cEstadoTabela != QLatin1Char('E')) || !CamposObrigatorios())
        return;
    bOk = true;
    // Noted now because voltarParaCodigo() puts the state back to 'B'.
    const bool inclusao = cEstadoTabela == QLatin1Char('I');
    // On failure the state and the typed values stay, so the user can correct them and save again.
    if (!GravarRegistro())
        return;
    // A changed record leaves the counter alone; an inclusion passes its code on. This must
    // precede voltarParaCodigo(), which overwrites the edit with the next proposal.
    if (inclusao && !m_campoControle.isEmpty())
        MDCounters->GerarControle(loja(), m_campoControle, codigo());
    voltarParaCodigo();
}

void TCadPadrao::btnExcluirClick()
{
    bOk = false;
    if (recusarSemPermissao())
        return;
    if (codigo() < 1 || cEstadoTabela != QLatin1Char('E') || !Untfuncoes::Confirmar(QStringLiteral("Confirma Exclusão?"), false, 2))
        return;
    bOk = true;
    const int excluido = codigo();
    if (!ExcluirRegistro())
        return;
    // The counter is rewritten after an exclusion, so that the next proposal starts from what
    // ControleAposExclusao() returns.
    if (!m_campoControle.isEmpty() && !m_tabela.isEmpty())
        MDCounters->GerarControle(loja(), m_campoControle, ControleAposExclusao(excluido), true);
    voltarParaCodigo();
}

// The default ignores the excluded code and takes the table's maximum after the exclusion: if
// codes 1 to 10 existed and 10 was excluded, 9 is returned, from which proporCodigo() would reach
// 10 again.
int TCadPadrao::ControleAposExclusao(int /*excluido*/)
{
    return MDDatabase->MaxCodigo(loja(), m_campoCodigo, m_tabela);
}

void TCadPadrao::btnCancelarClick()
{
    if (cEstadoTabela != QLatin1Char('I') && cEstadoTabela != QLatin1Char('E'))
        return;
    if (Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a %1?").arg(Untfuncoes::DescEstadoTabela(cEstadoTabela)), false, 2))
        voltarParaCodigo();
}

void TCadPadrao::btnSairClick()
{
    if (cEstadoTabela != QLatin1Char('B'))
        return;
    m_fechando = true;
    // The base class is named on purpose: this class's reject() calls btnSairClick(), so a plain
    // reject() would come back here without end.
    QDialog::reject();
}

void TCadPadrao::reject()
{
    btnSairClick(); // Esc and the title bar's close button close only in browse mode
}

void TCadPadrao::EstadoBotao()
{
    const bool b = cEstadoTabela == QLatin1Char('B'), i = cEstadoTabela == QLatin1Char('I'),
               e = cEstadoTabela == QLatin1Char('E');
    // While the store list has the focus the store is not settled, so the record buttons stay off.
    // eventFilter() calls this method again when the list gains or loses the focus.
    const bool lojaComFoco = m_cbxLoja->hasFocus();
    m_btnLocalizar->setEnabled(b && !lojaComFoco);
    m_btnIncluir->setEnabled(b && !lojaComFoco);
    m_btnExcluir->setEnabled(e && !lojaComFoco);
    m_btnSalvar->setEnabled((i || e) && !lojaComFoco);
    m_btnCancelar->setEnabled((i || e) && !lojaComFoco);
    m_pnlCadastro->setEnabled(i || e);
    m_btnSair->setEnabled(b);
    // Looked up by name, as the button belongs to the title bar; the bar may have none.
    if (auto *x = findChild<QWidget *>(QStringLiteral("btnFecharTitulo")))
        x->setEnabled(b);
    // With a record open the code is locked, so codigo() at saving or excluding is still the code
    // that was loaded.
    m_pnlCodigo->setEnabled(b);
    m_pnlLoja->setVisible(MDIdentity->bMultiLoja);
    m_pnlLoja->setEnabled(b);
    m_lblModo->setText(i ? QStringLiteral("INCLUSÃO") : (e ? QStringLiteral("ALTERAÇÃO") : QString()));
}

void TCadPadrao::keyPressEvent(QKeyEvent *e)
{
    // The screen's keys act held alone: Shift+F5 saves nothing.
    if (Untfuncoes::ModificadoresAtalho(e) != Qt::NoModifier) {
        QDialog::keyPressEvent(e);
        return;
    }
    // A key obeys the state of its button: when EstadoBotao() has disabled it, the key does
    // nothing.
    auto clicar = [](QPushButton *b) {
        if (b->isVisible() && b->isEnabled())
            b->click();
    };
    switch (e->key()) {
    case Qt::Key_F2: clicar(m_btnLocalizar); return;
    case Qt::Key_F3: clicar(m_btnIncluir); return;
    case Qt::Key_F4: clicar(m_btnExcluir); return;
    case Qt::Key_F5: clicar(m_btnSalvar); return;
    case Qt::Key_F6: clicar(m_btnCancelar); return;
    case Qt::Key_F7: clicar(m_btnSair); return;
    case Qt::Key_Escape:
        // From the code the way back is the store list, when the store can be chosen. A record
        // being included or changed is never dropped by Esc: it moves back a field (the record is
        // cancelled by "Cancelar [F6]", which asks); browsing, Esc closes the screen.
        if (focusWidget() == m_edtCodigo && m_pnlLoja->isVisible() && m_pnlLoja->isEnabled())
            m_cbxLoja->setFocus();
        else if (cEstadoTabela == QLatin1Char('I') || cEstadoTabela == QLatin1Char('E'))
            focusPreviousChild();
        else
            reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the code opens the record. Elsewhere it goes to TeclaEnter(), except in a
        // multi-line text. Returning here keeps it from QDialog, which would press a default
        // button.
        if (focusWidget() == m_edtCodigo)
            AnalisarModoTabela(false);
        else if (!qobject_cast<QPlainTextEdit *>(focusWidget()))
            Untfuncoes::TeclaEnter(this, e);
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

bool TCadPadrao::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        auto *w = qobject_cast<QWidget *>(o);
        // These letters tell a gained focus from a lost one; this 'E' has nothing to do with the
        // changing state of cEstadoTabela.
        Untfuncoes::MudaCor(w, e->type() == QEvent::FocusIn ? QLatin1Char('E') : QLatin1Char('S'));
        if (o == m_cbxLoja)
            EstadoBotao();
        // Coming back to the code by Tab or mouse while browsing proposes a code afresh. Focus set
        // by the program is left out because cbxLojaClick() and voltarParaCodigo() call
        // edtCodigoEnter() themselves and it would run twice. The store test keeps its warning
        // from opening in the middle of a focus change.
        if (o == m_edtCodigo && e->type() == QEvent::FocusIn && cEstadoTabela == QLatin1Char('B')
            && static_cast<QFocusEvent *>(e)->reason() != Qt::OtherFocusReason && loja() > 0)
            edtCodigoEnter();
    }
    return QDialog::eventFilter(o, e);
}

// A check box is checked by exactly "S". A list looks for the whole text and ends without a choice
// when it is empty or not among the items. Other kinds of control are left untouched.
void TCadPadrao::preencher(QWidget *controle, const QString &v)
{
    if (auto *e = qobject_cast<QLineEdit *>(controle))
        e->setText(v);
    else if (auto *c = qobject_cast<QCheckBox *>(controle))
        c->setChecked(v == QLatin1String("S"));
    else if (auto *cb = qobject_cast<QComboBox *>(controle))
        cb->setCurrentIndex(v.isEmpty() ? -1 : cb->findText(v));
    else if (auto *t = qobject_cast<QPlainTextEdit *>(controle))
        t->setPlainText(v);
}

// The reverse of preencher(). A kind of control not handled here gives an empty text, so as a
// mandatory field it would never pass CamposObrigatorios().
QString TCadPadrao::valor(QWidget *controle) const
{
    if (auto *e = qobject_cast<QLineEdit *>(controle))
        return e->text();
    if (auto *c = qobject_cast<QCheckBox *>(controle))
        return Untfuncoes::ValorCheck(c);
    if (auto *cb = qobject_cast<QComboBox *>(controle))
        return cb->currentIndex() < 0 ? QString() : cb->currentText();
    if (auto *t = qobject_cast<QPlainTextEdit *>(controle))
        return t->toPlainText();
    return QString();
}
