/*
 * Creates logins from a dialog that is cleared after a save, ready for the next user. The type
 * decides the path: a general user gets the prefix G and can be typed at once, while a store user
 * needs a store, then an employee without a login, before name and password open. Prefix and name
 * are joined by nomeLogin, which feeds both the caption and the stored row. The employee combo and
 * m_codFuncionarios match by position, so they are filled and emptied together. Saving checks the
 * fields, then the database, and writes user and employee link in one transaction.
 */
#include "backoffice/staff/ui/TfrmCadInclusaoUsuario.h"

#include "kit/AtalhoMenuFiscal.h"
#include "backoffice/staff/RegrasUsuarios.h"
#include "backoffice/staff/ui/SenhaNumerica.h"
#include "backoffice/staff/ui/PesquisaPerfil.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/store/TMDLojas.h"
#include "kit/ShellHooks.h"
#include "core/TMDRetaguarda.h"
#include "core/Untfuncoes_dialog.h"
#include "core/security/PasswordHash.h"
#include "core/store/TMDLojas.h"
#include "kit/TfrmPesquisar.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

// Builds the panels from top to bottom, connects the combos once they are filled, and ends with
// the type as the one input panel open.
TfrmCadInclusaoUsuario::TfrmCadInclusaoUsuario(QWidget *parent)
    : DialogoMendro(QStringLiteral("Inclusão de Usuário"), parent, true)
{
    setObjectName(QStringLiteral("frmCadInclusaoUsuario"));
    TMDCore &md = ModuloAtual();
    auto *form = new QFormLayout;
    m_tipo = new QComboBox(corpo());
    m_tipo->setObjectName(QStringLiteral("cbxTipoUsuario"));
    m_tipo->addItems({QStringLiteral("Geral"), QStringLiteral("Loja")});
    // No type is preselected, so the panels below stay closed until the user picks one, and
    // btnSalvarClick can tell a missing choice by the index -1.
    m_tipo->setCurrentIndex(-1);
    m_tipo->setToolTip(QStringLiteral("Selecione o tipo de usuário"));
    form->addRow(QStringLiteral("Tipo de usuário:"), m_tipo);

    m_pnlLoja = new QWidget(corpo());
    auto *fl = new QFormLayout(m_pnlLoja);
    fl->setContentsMargins(0, 0, 0, 0);
    m_loja = new QComboBox(m_pnlLoja);
    m_loja->setObjectName(QStringLiteral("cbxLoja"));
    QStringList lojas;
    (void)TMDRetaguarda(MDDatabase(md)).ExibirLojas(lojas);
    m_loja->addItems(lojas);
    m_loja->setCurrentIndex(-1);
    m_funcionario = new QComboBox(m_pnlLoja);
    m_funcionario->setObjectName(QStringLiteral("cbxFuncionario"));
    m_funcionario->setToolTip(QStringLiteral("Selecione o registro de funcionário"));
    // The employees are not loaded here: eventFilter reads them when this combo gets the focus,
    // once a store is known.
    m_funcionario->installEventFilter(this);
    fl->addRow(QStringLiteral("Loja:"), m_loja);
    fl->addRow(QStringLiteral("Funcionário:"), m_funcionario);
    form->addRow(m_pnlLoja);

    m_pnlDados = new QWidget(corpo());
    auto *fd = new QFormLayout(m_pnlDados);
    fd->setContentsMargins(0, 0, 0, 0);
    auto *linha = new QHBoxLayout;
    m_prefixo = new QLineEdit(m_pnlDados);
    m_prefixo->setObjectName(QStringLiteral("edtCod"));
    m_prefixo->setReadOnly(true);
    m_prefixo->setMaxLength(3);
    m_prefixo->setMaximumWidth(50);
    m_prefixo->setAlignment(Qt::AlignRight);
    m_usuario = new QLineEdit(m_pnlDados);
    m_usuario->setObjectName(QStringLiteral("edtUsuario"));
    m_usuario->setMaxLength(16);
    // textEdited fires for the user's typing but not for setText, so the handler does not call
    // itself. The comparison skips text already in capitals, because setText moves the cursor to
    // the end: "JOAo" is rewritten as "JOAO", "JOAO" is left alone.
    connect(m_usuario, &QLineEdit::textEdited, m_usuario, [this](const QString &t) {
        if (t != t.toUpper())
            m_usuario->setText(t.toUpper());
    });
    linha->addWidget(m_prefixo);
    linha->addWidget(m_usuario, 1);
    fd->addRow(QStringLiteral("Usuário:"), linha);
    // A store user logs in with the store's prefix: say so while the name is typed.
    m_login = new QLabel(m_pnlDados);
    m_login->setObjectName(QStringLiteral("lblLogin"));
    fd->addRow(QString(), m_login);
    connect(m_usuario, &QLineEdit::textChanged, this, &TfrmCadInclusaoUsuario::mostrarLogin);
    connect(m_prefixo, &QLineEdit::textChanged, this, &TfrmCadInclusaoUsuario::mostrarLogin);
    m_senha = new QLineEdit(m_pnlDados);
    m_senha->setObjectName(QStringLiteral("edtSenha"));
    SenhaNumerica::configurar(m_senha, 10, MDIdentity(md).bPDV_TOUCHLOGIN);
    fd->addRow(QStringLiteral("Senha:"), m_senha);
    form->addRow(m_pnlDados);

    m_pnlPerfil = new QWidget(corpo());
    auto *lp = new QHBoxLayout(m_pnlPerfil);
    lp->setContentsMargins(0, 0, 0, 0);
    m_perfil = new QLineEdit(m_pnlPerfil);
    m_perfil->setObjectName(QStringLiteral("edtCodigo"));
    m_perfil->setValidator(new QIntValidator(0, 32767, m_perfil));
    m_perfil->setMaximumWidth(80);
    auto *localizar = new QPushButton(QStringLiteral("[F2]"), m_pnlPerfil);
    localizar->setObjectName(QStringLiteral("btnLocalizar"));
    // With autoDefault off, Enter on the focused button is not a click: it reaches keyPressEvent,
    // which moves to the next field. The same goes for Salvar and Cancelar below.
    localizar->setAutoDefault(false);
    m_nomePerfil = new QLineEdit(m_pnlPerfil);
    m_nomePerfil->setObjectName(QStringLiteral("edtDescricao"));
    m_nomePerfil->setReadOnly(true);
    lp->addWidget(m_perfil);
    lp->addWidget(localizar);
    lp->addWidget(m_nomePerfil, 1);
    form->addRow(QStringLiteral("Perfil:"), m_pnlPerfil);
    layoutCorpo()->addLayout(form);

    auto *bl = new QHBoxLayout;
    auto *salvar = new QPushButton(QStringLiteral("Salvar [F5]"), corpo());
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    salvar->setAutoDefault(false);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar [F6]"), corpo());
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    cancelar->setAutoDefault(false);
    bl->addStretch();
    bl->addWidget(salvar);
    bl->addWidget(cancelar);
    layoutCorpo()->addLayout(bl);
    // F12 and a click on the status bar open the fiscal menu, where the terminal has one.
    auto *status = new QStatusBar(corpo());
    status->setObjectName(QStringLiteral("sbStatus"));
    status->setSizeGripEnabled(false);
    layoutCorpo()->addWidget(status);
    Untfuncoes::LigarMenuFiscal(this, status, Untfuncoes::PainelMenuFiscal::SeOferecido);

    // The store list is connected only now because addItems on an empty combo selects the first
    // entry and emits currentIndexChanged, which would run cbxLojaChange during the build. Type
    // and employee use activated, which only a choice by the user emits, so setCurrentIndex in the
    // code does not run their handlers.
    connect(m_tipo, &QComboBox::activated, this, &TfrmCadInclusaoUsuario::cbxTipoUsuarioChange);
    connect(m_loja, &QComboBox::currentIndexChanged, this, &TfrmCadInclusaoUsuario::cbxLojaChange);
    connect(m_funcionario, &QComboBox::activated, this, &TfrmCadInclusaoUsuario::cbxFuncionarioChange);
    connect(m_perfil, &QLineEdit::editingFinished, this, &TfrmCadInclusaoUsuario::edtCodigoExit);
    connect(localizar, &QPushButton::clicked, this, &TfrmCadInclusaoUsuario::btnLocalizarClick);
    connect(salvar, &QPushButton::clicked, this, &TfrmCadInclusaoUsuario::btnSalvarClick);
    connect(cancelar, &QPushButton::clicked, this, [this] {
        limparTela();
        reject();
    });
    m_pnlLoja->setEnabled(false);
    // Disabled on its own as well as through its panel: when cbxTipoUsuarioChange opens the panel,
    // this combo stays closed until a store is chosen.
    m_funcionario->setEnabled(false);
    m_pnlDados->setEnabled(false);
    m_pnlPerfil->setEnabled(false);
    m_tipo->setFocus();
}

// Reads the store's code from the first three characters of the combo entry, so the entries have
// to begin with it. Gives 0 when no store is selected; callers treat 0 or less as no store.
int TfrmCadInclusaoUsuario::lojaEscolhida() const
{
    return m_loja->currentIndex() < 0 ? 0 : TMDLojas::ExibirCodigoLoja(m_loja->currentText().left(3));
}

// Turns the combo position into an employee code through m_codFuncionarios, so the answer is right
// only while that list holds the same rows as the combo.
int TfrmCadInclusaoUsuario::funcionarioEscolhido() const
{
    return TMDRetaguarda::RetornarCodigoCombo(m_codFuncionarios, m_funcionario->currentIndex());
}

// The single place where the full name is put together: the caption, the duplicate check and the
// inserts all use it, so what is shown while typing is what gets stored.
QString TfrmCadInclusaoUsuario::nomeLogin() const
{
    return RegrasUsuarios::NomeLogin(m_prefixo->text(), m_usuario->text());
}

void TfrmCadInclusaoUsuario::mostrarLogin()
{
    const QString login = nomeLogin();
    m_login->setText(login.isEmpty() ? QString() : QStringLiteral("Login no sistema: ") + login);
}

// Opens the panels that the chosen type needs. Index 0 is "Geral" and 1 is "Loja", the order in
// which the constructor adds them.
void TfrmCadInclusaoUsuario::cbxTipoUsuarioChange()
{
    if (m_tipo->currentIndex() == 0) {
        m_pnlDados->setEnabled(true);
        m_pnlPerfil->setEnabled(true);
        m_prefixo->setText(QStringLiteral("G"));
        m_pnlLoja->setEnabled(false);
        // If a store was selected this runs cbxLojaChange, which stops early without a store and
        // so leaves the "G" prefix in place. If none was selected no signal comes, hence the
        // explicit clearing of the employees below.
        m_loja->setCurrentIndex(-1);
        m_funcionario->clear();
        m_codFuncionarios.clear();
    } else if (m_tipo->currentIndex() == 1) {
        m_pnlLoja->setEnabled(true);
        m_funcionario->setEnabled(m_loja->currentIndex() >= 0);
        m_prefixo->clear();
        // Name and password wait for cbxFuncionarioChange, which opens them once the employee is
        // known to have no user.
        m_pnlDados->setEnabled(false);
        m_pnlPerfil->setEnabled(true);
    }
}

// Drops the employees of the previous store before anything else. The emptied combo is also what
// makes eventFilter load the new store's list at the next focus.
void TfrmCadInclusaoUsuario::cbxLojaChange()
{
    m_funcionario->clear();
    m_codFuncionarios.clear();
    if (lojaEscolhida() <= 0)
        return;
    m_funcionario->setEnabled(true);
    // Pads the code with zeros to three digits: store 7 gives "007", store 12 gives "012".
    m_prefixo->setText(QStringLiteral("%1").arg(lojaEscolhida(), 3, 10, QLatin1Char('0')));
}

// Loads names and codes of the chosen store's employees in one query, so that position n of the
// combo belongs to position n of m_codFuncionarios.
void TfrmCadInclusaoUsuario::preencherFuncionarios()
{
    QStringList nomes;
    m_codFuncionarios.clear();
    MDDatabase->PreencherCombo(nomes, m_codFuncionarios, QStringLiteral("FUN_NOME"), QStringLiteral("CADFUNCIONARIO"),
                                    QStringLiteral("LOJ_CODIGO = :LOJ"), QStringLiteral("FUN_CODIGO"),
                                    QStringLiteral("FUN_CODIGO"), false, {{"LOJ", lojaEscolhida()}});
    m_funcionario->clear();
    m_funcionario->addItems(nomes);
    // addItems has selected the first employee without emitting activated. Left like that, an
    // employee nobody picked and cbxFuncionarioChange never checked would pass the selection test
    // in btnSalvarClick.
    m_funcionario->setCurrentIndex(-1);
}

// Allows one user per employee: name and password open only if CADUSUARIOFUNC has no row for this
// store and employee. When the query fails the panels stay as they were.
void TfrmCadInclusaoUsuario::cbxFuncionarioChange()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT USU_NOME FROM CADUSUARIOFUNC WHERE LOJ_CODIGO = :LOJ AND FUN_CODIGO = :FUN"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", lojaEscolhida()}, {"FUN", funcionarioEscolhido()}})
        != TMDDatabase::rsOk)
        return;
    if (ds->IsEmpty()) {
        m_pnlDados->setEnabled(true);
        // Set again although cbxLojaChange did it, because choosing the type "Loja" once more
        // clears the prefix while the store stays selected.
        m_prefixo->setText(QStringLiteral("%1").arg(lojaEscolhida(), 3, 10, QLatin1Char('0')));
        return;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Já existe usuário cadastrado para este funcionário."));
    m_funcionario->setFocus();
    m_pnlDados->setEnabled(false);
}

// Shows the name of the profile typed by code. A blank code just blanks the name, without a
// lookup.
void TfrmCadInclusaoUsuario::edtCodigoExit()
{
    if (m_perfil->text().trimmed().isEmpty()) {
        m_nomePerfil->clear();
        return;
    }
    PesquisaPerfil::MostrarNome(m_perfil, m_nomePerfil);
}

void TfrmCadInclusaoUsuario::btnLocalizarClick()
{
PesquisaPerfil::Pesquisar(m_perfil, m_nomePerfil);
}

// Runs the checks in the order of their cost: fields first, then the password rules and the
// confirmation, and only then the queries. Each failed check returns before anything is written.
void TfrmCadInclusaoUsuario::btnSalvarClick()
{
    auto aviso = [](const QString &t) { Untfuncoes::Mensagem(kAtencao, t); };
    // A disabled widget cannot take the focus, so the warning moves the cursor only when the
    // field's panel is open.
    auto foco = [](QWidget *painel, QWidget *w) {
        if (painel->isEnabled())
            w->setFocus();
    };
    if (m_tipo->currentIndex() < 0) {
        aviso(QStringLiteral("É necessário selecionar um tipo de usuário."));
        m_tipo->setCurrentIndex(0);
        return;
    }
    const bool deLoja = m_tipo->currentIndex() == 1;
    if (deLoja && lojaEscolhida() <= 0) {
        aviso(QStringLiteral("Selecione uma LOJA."));
        m_loja->setFocus();
        return;
    }
    if (deLoja && m_funcionario->currentIndex() < 0) {
        aviso(QStringLiteral("Selecione um FUNCIONÁRIO."));
        m_funcionario->setFocus();
        return;
    }
    if (m_perfil->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione um PERFIL."));
        foco(m_pnlPerfil, m_perfil);
        return;
    }
    if (m_usuario->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Preencha o campo USUÁRIO."));
        foco(m_pnlDados, m_usuario);
        return;
    }
    // Unlike name and profile, the password is not trimmed: spaces count as characters here and go
    // on to ValidarNovaSenha.
    if (m_senha->text().isEmpty()) {
        aviso(QStringLiteral("Preencha o campo SENHA."));
        foco(m_pnlDados, m_senha);
        return;
    }
    // Only the Sequencia result empties the field; after any other refusal the typed password
    // stays there to be corrected.
    const auto r = RegrasUsuarios::ValidarNovaSenha(m_senha->text(), QStringLiteral("SENHA"));
    if (r != RegrasUsuarios::ResultadoSenha::Ok) {
        if (r == RegrasUsuarios::ResultadoSenha::Sequencia)
            m_senha->clear();
        m_senha->setFocus();
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma gravação?")))
        return;
    TMDCore &md = ModuloAtual();
    // The level check below answers with a text: an empty one lets the save go on, anything else
    // ends it with the fields kept.
    const int perfil = m_perfil->text().trimmed().toInt();
    // The profile given may not grant more than the one giving it holds.
    if (!RegrasUsuarios::NivelAcimaDoProprio(MDDatabase(md), MDIdentity(md).iLOJ_CODIGO, MDIdentity(md).sUSU_NOME,
                                             RegrasUsuarios::NiveisPerfil(MDDatabase(md), MDIdentity(md).iLOJ_CODIGO, perfil))
             .isEmpty())
        return;
    // Uniqueness is tested on the full name, so 001.JOAO and 002.JOAO can exist side by side while
    // a second 001.JOAO is refused.
    const QString nome = nomeLogin();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT USU_NOME FROM CADUSUARIO WHERE USU_NOME = :USU"), ds, TMDDatabase::ibtAuxiliar,
                     {{"USU", nome}}) != TMDDatabase::rsOk)
        return;
    if (!ds->IsEmpty()) {
        aviso(QStringLiteral("Usuário já cadastrado."));
        // Only name and password are emptied; type, store, employee and profile stay chosen for
        // another try.
        m_usuario->clear();
        m_senha->clear();
        m_usuario->setFocus();
        return;
    }
    // The user and its employee link are stored together: a user never stays half made.
    MDDatabase(md).IniciarTransacao(TMDDatabase::ibtPrincipal);
    // The column USU_SENHA receives the result of PasswordHash::gerar, not the typed text.
    bool ok = MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO) VALUES (:USU, :SENHA, :PER)"),
                             0, TMDDatabase::ibtPrincipal,
                             {{"USU", nome}, {"SENHA", PasswordHash::gerar(m_senha->text())}, {"PER", perfil}})
        == TMDDatabase::rsOk;
    // A general user has no employee row. If the first insert failed, ok is false and the second
    // one is not tried.
    if (ok && deLoja) {
        const quint8 rf = MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) "
                                                        "VALUES (:USU, :LOJ, :FUN)"),
                                         0, TMDDatabase::ibtPrincipal,
                                         {{"USU", nome}, {"LOJ", lojaEscolhida()}, {"FUN", funcionarioEscolhido()}});
        ok = rf == TMDDatabase::rsOk;
    }
    // The rollback undoes the user row when only the link failed. The fields keep their content,
    // so the user can save again without retyping.
    if (!ok) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return;
    }
    MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    // Logged after the commit, so a user that was rolled back leaves no entry here.
    MDLogs(md).GravarLogBD(MDIdentity(md).iLOJ_CODIGO, RegrasUsuarios::ModUsuarios, 1, nome);
    // The notice below can still show the name after the fields are emptied, because nome was
    // taken from them earlier.
    limparTela();
    // The prefix is easy to miss: the notice gives the whole name to type at the login.
    Untfuncoes::Mensagem(QStringLiteral("INFORMAÇÃO"),
                         QStringLiteral("Usuário %1 cadastrado com sucesso.\rPara entrar no sistema, informe o usuário %1.").arg(nome));
}

// Used after a save and on cancelling. The profile is not touched, so it carries over to the next
// user. Resetting the type does not emit activated, so the store and data panels are closed here
// by hand.
void TfrmCadInclusaoUsuario::limparTela()
{
    m_tipo->setCurrentIndex(-1);
    m_loja->setCurrentIndex(-1);
    m_funcionario->clear();
    m_codFuncionarios.clear();
    m_prefixo->clear();
    m_usuario->clear();
    m_senha->clear();
    m_pnlLoja->setEnabled(false);
    m_pnlDados->setEnabled(false);
    m_tipo->setFocus();
}

// Loads the employees on the first focus after a store change. Once the combo has rows further
// focus events cost no query; a store without employees is asked again each time. The event is
// passed on, as the combo still needs it.
bool TfrmCadInclusaoUsuario::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_funcionario && e->type() == QEvent::FocusIn && m_funcionario->count() == 0 && lojaEscolhida() > 0)
        preencherFuncionarios();
    return DialogoMendro::eventFilter(o, e);
}

// Enter and Escape walk forward and back through the fields. Neither reaches the base class from
// here, so Enter does not save and Escape does not close the dialog; F5 and F6 do that.
void TfrmCadInclusaoUsuario::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F5: btnSalvarClick(); return;
    case Qt::Key_F6:
        limparTela();
        reject();
        return;
    case Qt::Key_F2: btnLocalizarClick(); return;
    case Qt::Key_Escape: focusPreviousChild(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

// The dialog is a local object, so it lives for this call only and each opening starts with empty
// fields.
void TfrmCadInclusaoUsuario::ExibirForm()
{
    // Over the users' screen that opens it: centred on it, and kept above it by the window manager.
    TfrmCadInclusaoUsuario f(QApplication::activeModalWidget());
    f.execSobreFundo();
}
