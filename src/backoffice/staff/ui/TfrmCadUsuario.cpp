/*
 * Dialog that lists the system's users and starts the actions on them: include, change password,
 * change profile, delete and permissions. Three filter boxes (type, store, employee) shape the
 * query, whose rows fill the m_dados model behind the grid; the actions take their user from the
 * grid's current row. Focusing a filter box throws the result away, and m_temResultado records
 * whether there is one. The access level is read once on opening and checked before an action
 * proceeds. Profile changes and deletions run in a transaction that is committed only if
 * RegrasUsuarios::RestaGestor agrees.
 */
#include "backoffice/staff/ui/TfrmCadUsuario.h"
#include "kit/AtalhoMenuFiscal.h"

#include "backoffice/staff/RegrasUsuarios.h"
#include "backoffice/staff/ui/TfrmCadAlterarSenha.h"
#include "backoffice/staff/ui/TfrmCadInclusaoUsuario.h"
#include "backoffice/staff/ui/TfrmCadPermissoes.h"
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
#include "core/store/TMDLojas.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>

namespace {
const QString Suporte = QString::fromLatin1(RegrasUsuarios::UsuarioSuporte);

// The object name matters as much as the caption, because botao() finds the buttons by it later.
// Auto-default is off since a QDialog would otherwise let Enter press a button, while here Enter
// moves the focus.
QPushButton *novoBotao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}
} // namespace

// The buttons must exist before the connections and before EstadoBotao(), since both reach them
// through botao() and use the pointer unchecked.
TfrmCadUsuario::TfrmCadUsuario(QWidget *parent)
    : DialogoMendro(QStringLiteral("Inclusão de Usuário"), parent, true), m_dados(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("frmCadUsuario"));
    TMDCore &md = ModuloAtual();
    m_pnlTipo = new QWidget(corpo());
    auto *ft = new QFormLayout(m_pnlTipo);
    m_tipo = new QComboBox(m_pnlTipo);
    m_tipo->setObjectName(QStringLiteral("cbxTipoUsuario"));
    m_tipo->addItems({QStringLiteral("Todos"), QStringLiteral("Geral"), QStringLiteral("Loja")});
    m_loja = new QComboBox(m_pnlTipo);
    m_loja->setObjectName(QStringLiteral("cbxLoja"));
    QStringList lojas;
    (void)TMDRetaguarda(MDDatabase(md)).ExibirLojas(lojas);
    m_loja->addItems(lojas);
    // Filling an empty combo selects its first entry; -1 returns it to "no store", which
    // lojaEscolhida() reports as 0.
    m_loja->setCurrentIndex(-1);
    m_loja->setEnabled(false);
    m_funcionario = new QComboBox(m_pnlTipo);
    m_funcionario->setObjectName(QStringLiteral("cbxFuncionario"));
    m_funcionario->setEnabled(false);
    ft->addRow(QStringLiteral("Tipo de usuário:"), m_tipo);
    ft->addRow(QStringLiteral("Loja:"), m_loja);
    ft->addRow(QStringLiteral("Funcionário:"), m_funcionario);
    layoutCorpo()->addWidget(m_pnlTipo);

    m_grade = new QTableView(corpo());
    m_grade->setObjectName(QStringLiteral("dbgUsuario"));
    m_grade->setModel(m_dados);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->setMinimumSize(480, 260);
    layoutCorpo()->addWidget(m_grade, 1);

    m_pnlAlterar = new QGroupBox(QStringLiteral("Alterar Perfil"), corpo());
    m_pnlAlterar->setObjectName(QStringLiteral("pnlAlterar"));
    auto *la = new QHBoxLayout(m_pnlAlterar);
    m_codOrig = new QLineEdit(m_pnlAlterar);
    m_codOrig->setObjectName(QStringLiteral("edtCodOrig"));
    m_codOrig->setMaxLength(30);
    // The validator lets 0 through, so btnConfirmarImportClick still has to refuse it.
    m_codOrig->setValidator(new QIntValidator(0, 32767, m_codOrig));
    auto *btnPerfil = novoBotao(m_pnlAlterar, "btnConsultarPerfil", QStringLiteral("[F2]"));
    btnPerfil->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
    m_nomeOrig = new QLineEdit(m_pnlAlterar);
    m_nomeOrig->setObjectName(QStringLiteral("edtNomeOrig"));
    m_nomeOrig->setReadOnly(true);
    m_nomeOrig->setMaxLength(40);
    auto *confirmar = novoBotao(m_pnlAlterar, "btnConfirmarImport", QStringLiteral("Confirmar"));
    auto *cancelar = novoBotao(m_pnlAlterar, "btnCancelImport", QStringLiteral("Cancelar"));
    la->addWidget(m_codOrig);
    la->addWidget(btnPerfil);
    la->addWidget(m_nomeOrig, 1);
    la->addWidget(confirmar);
    la->addWidget(cancelar);
    layoutCorpo()->addWidget(m_pnlAlterar);
    m_pnlAlterar->hide();

    auto *bl = new QHBoxLayout;
    // The first text of each pair is the key used by botao() throughout the class; renaming one
    // here means renaming it in every call.
    const std::pair<const char *, QString> botoes[] = {
        {"btnConsultar", QStringLiteral("Consultar [F2]")}, {"btnIncluir", QStringLiteral("Incluir [F3]")},
        {"btnEdit", QStringLiteral("Alterar Perfil [F8]")}, {"btnAlterar", QStringLiteral("Alterar Senha [F5]")},
        {"btnExcluir", QStringLiteral("Excluir [F4]")},     {"btnPermissoes", QStringLiteral("Permissões [F6]")},
        {"btnSair", QStringLiteral("Fechar [F7]")}};
    for (const auto &[nome, texto] : botoes)
        bl->addWidget(novoBotao(corpo(), nome, texto));
    layoutCorpo()->addLayout(bl);
    botao("btnPermissoes")->hide(); // reached by its key alone
    // A click on the status bar's "F12 - Menu Fiscal" (and F12) opens the fiscal menu; where the
    // terminal does not show the fiscal menu the panel and its click are not there.
    auto *status = new QStatusBar(corpo());
    status->setObjectName(QStringLiteral("sbStatus"));
    status->setSizeGripEnabled(false);
    layoutCorpo()->addWidget(status);
    Untfuncoes::LigarMenuFiscal(this, status, Untfuncoes::PainelMenuFiscal::SeOferecido);

    connect(botao("btnConsultar"), &QPushButton::clicked, this, &TfrmCadUsuario::btnConsultarClick);
    connect(botao("btnIncluir"), &QPushButton::clicked, this, &TfrmCadUsuario::btnIncluirClick);
    connect(botao("btnEdit"), &QPushButton::clicked, this, &TfrmCadUsuario::btnEditClick);
    connect(botao("btnAlterar"), &QPushButton::clicked, this, &TfrmCadUsuario::btnAlterarClick);
    connect(botao("btnExcluir"), &QPushButton::clicked, this, &TfrmCadUsuario::btnExcluirClick);
    connect(botao("btnPermissoes"), &QPushButton::clicked, this, &TfrmCadUsuario::btnPermissoesClick);
    connect(botao("btnSair"), &QPushButton::clicked, this, &QDialog::reject);
    connect(confirmar, &QPushButton::clicked, this, &TfrmCadUsuario::btnConfirmarImportClick);
    connect(cancelar, &QPushButton::clicked, this, &TfrmCadUsuario::btnCancelImportClick);
    connect(m_codOrig, &QLineEdit::editingFinished, this, &TfrmCadUsuario::edtCodOrigExit);
    connect(btnPerfil, &QPushButton::clicked, this, [this] {
        PesquisaPerfil::Pesquisar(m_codOrig, m_nomeOrig);
    });
    // The activated signal fires only when the user picks an entry, not when code calls
    // setCurrentIndex. Code that resets these boxes must therefore also reset what depends on
    // them, as btnIncluirClick does.
    connect(m_tipo, &QComboBox::activated, this, &TfrmCadUsuario::cbxTipoUsuarioChange);
    connect(m_loja, &QComboBox::activated, this, &TfrmCadUsuario::cbxLojaChange);
    for (QWidget *w : std::initializer_list<QWidget *>{m_tipo, m_loja, m_funcionario})
        w->installEventFilter(this);

    // Read once: every action checks it.
    m_nivel = Untfuncoes::FiltrarUsuario(MDIdentity(md).iLOJ_CODIGO, MDIdentity(md).sUSU_NOME, QString::fromLatin1(RegrasUsuarios::FormUsuarios), false);
    // The model is still empty, so this starts the grid and the Excluir, Alterar Senha and
    // Permissões buttons disabled.
    EstadoBotao();
    resize(760, 560);
}

// Searches all descendants of the dialog and gives a null pointer for an unknown name, so callers
// must pass a name set in the constructor exactly as written there.
QPushButton *TfrmCadUsuario::botao(const char *nome) const
{
    return findChild<QPushButton *>(QString::fromLatin1(nome));
}

// Only the first three characters of the entry are passed on: an entry beginning with "012" is
// looked up as "012". The result 0 stands for no store chosen, and callers test for a value above
// 0.
int TfrmCadUsuario::lojaEscolhida() const
{
    return m_loja->currentIndex() < 0 ? 0 : TMDLojas::ExibirCodigoLoja(m_loja->currentText().left(3));
}

// Brings the grid and the buttons that need a row into line with the result. Call it after
// m_temResultado or the number of rows changes; it does not touch Alterar Perfil, which checks for
// a result when clicked.
void TfrmCadUsuario::EstadoBotao()
{
    const bool linhas = m_temResultado && m_dados->rowCount() > 0;
    m_grade->setEnabled(linhas);
    for (const char *n : {"btnExcluir", "btnAlterar", "btnPermissoes"})
        botao(n)->setEnabled(linhas);
}

void TfrmCadUsuario::descartarResultado()
{
    // Clearing the model removes its column headers along with the rows, which is why
    // btnConsultarClick sets the labels again after calling this.
    m_dados->clear();
    m_temResultado = false;
}

void TfrmCadUsuario::cbxTipoUsuarioChange()
{
    if (m_tipo->currentIndex() == 1) {
        m_loja->setEnabled(false);
        m_funcionario->setEnabled(false);
        m_loja->setCurrentIndex(-1);
        m_funcionario->clear();
    } else if (m_tipo->currentIndex() == 2) {
        m_loja->setEnabled(true);
        m_loja->setFocus();
    }
}

void TfrmCadUsuario::cbxLojaChange()
{
    // The employees listed belong to the previous store, so they are dropped at once; the new list
    // is loaded by eventFilter when the employee box receives the focus.
    m_funcionario->clear();
    m_funcionario->setEnabled(lojaEscolhida() > 0);
    if (lojaEscolhida() > 0)
        m_funcionario->setFocus();
}

// Watches the three filter boxes. Focus on one of them means the filter may change, so the listed
// users are dropped before they can stop matching it. The event still goes on to the base class,
// so the box takes the focus as usual.
bool TfrmCadUsuario::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && (o == m_tipo || o == m_loja || o == m_funcionario)) {
        descartarResultado();
        if (o == m_tipo)
            EstadoBotao();
        if (o == m_funcionario && lojaEscolhida() > 0) {
            QStringList nomes;
            // The codes and names are parallel lists: the position chosen in the combo is later
            // turned into an employee code through m_codFuncionarios. Both must be refilled
            // together.
            m_codFuncionarios.clear();
            MDDatabase->PreencherCombo(nomes, m_codFuncionarios, QStringLiteral("FUN_NOME"), QStringLiteral("CADFUNCIONARIO"),
                                            QStringLiteral("LOJ_CODIGO = :LOJ"), QStringLiteral("FUN_CODIGO"),
                                            QStringLiteral("FUN_CODIGO"), false, {{"LOJ", lojaEscolhida()}});
            m_funcionario->clear();
            m_funcionario->addItems(nomes);
            // Adding the names selected the first one; without this reset the query would be
            // narrowed to that employee though nobody picked one.
            m_funcionario->setCurrentIndex(-1);
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

// Builds one of two queries and fills the grid from it. Type Loja reads CADUSUARIOFUNC and yields
// names only; the other types read CADUSUARIO and add the profile. A failed query returns before
// anything is cleared, so an earlier list stays on screen, whereas an empty one clears the grid
// and says so.
void TfrmCadUsuario::btnConsultarClick()
{
    TMDCore &md = ModuloAtual();
    QString sql;
    SqlParams p{{"LOJ", MDIdentity(md).iLOJ_CODIGO}};
    if (m_tipo->currentIndex() == 2) {
        // The condition 1 = 1 lets each optional filter be appended with AND. With a store and no
        // employee chosen, the text ends in "WHERE 1 = 1 AND LOJ_CODIGO = :LOJ ORDER BY USU_NOME"
        // and carries one parameter.
        sql = QStringLiteral("SELECT USU_NOME AS USUARIO FROM CADUSUARIOFUNC WHERE 1 = 1");
        // The store of the session was put in beforehand for the profile query. Here :LOJ appears
        // only if a store is chosen, and then with that store's code.
        p.clear();
        if (lojaEscolhida() > 0) {
            sql += QStringLiteral(" AND LOJ_CODIGO = :LOJ");
            p.emplace_back(QStringLiteral("LOJ"), lojaEscolhida());
        }
        if (m_funcionario->currentIndex() >= 0) {
            sql += QStringLiteral(" AND FUN_CODIGO = :FUN");
            p.emplace_back(QStringLiteral("FUN"), TMDRetaguarda::RetornarCodigoCombo(m_codFuncionarios, m_funcionario->currentIndex()));
        }
        sql += QStringLiteral(" ORDER BY USU_NOME");
    } else {
        // The profile shown is the one the user's code names on the store being worked on, the
        // same one the access rules read: one line per user.
        sql = QStringLiteral("SELECT U.USU_NOME AS USUARIO, P.PER_NOME AS PERFIL FROM CADUSUARIO U "
                             "LEFT JOIN CADPERFIL P ON P.PER_CODIGO = U.PER_CODIGO AND P.LOJ_CODIGO = :LOJ");
        // Geral users are recognised by their name alone: it must begin with "G.".
        if (m_tipo->currentIndex() == 1)
            sql += QStringLiteral(" WHERE U.USU_NOME LIKE 'G.%'");
        sql += QStringLiteral(" ORDER BY U.USU_NOME");
    }
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return;
    descartarResultado();
    if (ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há usuários cadastrados."));
        EstadoBotao();
        return;
    }
    const bool perfil = m_tipo->currentIndex() != 2;
    m_dados->setHorizontalHeaderLabels(perfil ? QStringList{QStringLiteral("Usuario"), QStringLiteral("Perfil")}
                                              : QStringList{QStringLiteral("Usuario")});
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QList<QStandardItem *> linha{new QStandardItem(ds->FieldByName(QStringLiteral("USUARIO")).asString().trimmed())};
        if (perfil)
            linha << new QStandardItem(ds->FieldByName(QStringLiteral("PERFIL")).asString().trimmed());
        m_dados->appendRow(linha);
    }
    m_temResultado = true;
    // This has to come before the focus call below, because a disabled grid cannot take the focus.
    EstadoBotao();
    m_grade->setCurrentIndex(m_dados->index(0, 0));
    m_grade->setFocus();
    // Set only once a query has returned rows; from then on reconsultar() may repeat it after an
    // action.
    m_consultou = true;
}

// Column 0 holds the user name in both layouts of the grid. With no current row the result is an
// empty string.
QString TfrmCadUsuario::usuarioSelecionado() const
{
    const QModelIndex i = m_grade->currentIndex();
    return i.isValid() ? m_dados->index(i.row(), 0).data().toString() : QString();
}

// Makes the first row whose name matches exactly, including case, the current one. If there is
// none, it returns false and the selection stays as it was.
bool TfrmCadUsuario::selecionar(const QString &usuario)
{
    for (int r = 0; r < m_dados->rowCount(); ++r)
        if (m_dados->index(r, 0).data().toString() == usuario) {
            m_grade->setCurrentIndex(m_dados->index(r, 0));
            return true;
        }
    return false;
}

QStringList TfrmCadUsuario::usuariosListados() const
{
    QStringList out;
    for (int r = 0; r < m_dados->rowCount(); ++r)
        out << m_dados->index(r, 0).data().toString();
    return out;
}

// Returns true when the action must stop, after showing the message itself, so callers simply
// return. Level 2 is the lowest that passes; the level comes from the constructor, so a change of
// rights counts only when the dialog is opened again.
bool TfrmCadUsuario::recusarSemNivel()
{
    if (m_nivel >= 2)
        return false;
    Untfuncoes::MensagemPermissaoNaoConcedida();
    return true;
}

// Refreshes the list after an action, using the filter boxes as they stand now. Before the first
// successful query it does nothing, so an action does not bring up a list nobody asked for. A
// refresh makes the first row current again.
void TfrmCadUsuario::reconsultar()
{
    if (m_consultou)
        btnConsultarClick();
}

void TfrmCadUsuario::btnIncluirClick()
{
    if (recusarSemNivel())
        return;
    // The store box is reset by code, which does not trigger cbxLojaChange, so the employee box is
    // emptied and locked by hand.
    m_loja->setCurrentIndex(-1);
    m_funcionario->clear();
    m_funcionario->setEnabled(false);
    TfrmCadInclusaoUsuario::ExibirForm();
    reconsultar();
}

void TfrmCadUsuario::btnAlterarClick()
{
    // F5 calls this slot directly and would get past a disabled button, hence the test of the
    // button's state.
    if (!botao("btnAlterar")->isEnabled() || recusarSemNivel())
        return;
    const QString u = usuarioSelecionado();
    if (u.compare(Suporte, Qt::CaseInsensitive) == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é permitido alterar este usuário."));
        return;
    }
    TfrmCadAlterarSenha::ExibirForm(u);
    reconsultar();
}

void TfrmCadUsuario::btnPermissoesClick()
{
    if (!botao("btnPermissoes")->isEnabled() || recusarSemNivel())
        return;
    // The support user's permissions open only for the support user's own session; names are
    // compared without regard to case. The test on the button works although it is hidden, since
    // being enabled does not depend on being visible.
    const QString u = usuarioSelecionado();
    if (u.compare(Suporte, Qt::CaseInsensitive) == 0
        && MDIdentity->sUSU_NOME.compare(Suporte, Qt::CaseInsensitive) != 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é permitido alterar este usuário."));
        return;
    }
    TfrmCadPermissoes::ExibirForm(u);
    reconsultar();
}

// Opens the profile panel and locks the filters and the main buttons, so that the list is not
// replaced while a profile is being chosen. fecharPainel() is the counterpart and undoes the
// locking.
void TfrmCadUsuario::btnEditClick()
{
    if (!m_temResultado) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe usuário selecionado."));
        return;
    }
    if (recusarSemNivel())
        return;
    m_pnlTipo->setEnabled(false);
    for (const char *n : {"btnConsultar", "btnIncluir", "btnEdit", "btnSair", "btnExcluir", "btnAlterar"})
        botao(n)->setEnabled(false);
    m_codOrig->clear();
    m_nomeOrig->clear();
    m_pnlAlterar->show();
    m_pnlAlterar->raise();
    m_codOrig->setFocus();
}

void TfrmCadUsuario::edtCodOrigExit()
{
    if (m_codOrig->text().trimmed().isEmpty()) {
        m_codOrig->clear();
        m_nomeOrig->clear();
        return;
    }
    PesquisaPerfil::MostrarNome(m_codOrig, m_nomeOrig);
}

void TfrmCadUsuario::fecharPainel()
{
    m_pnlTipo->setEnabled(true);
    // Excluir and Alterar Senha were locked too but are left out here: they depend on there being
    // rows, so EstadoBotao() below decides about them.
    for (const char *n : {"btnConsultar", "btnIncluir", "btnEdit", "btnSair"})
        botao(n)->setEnabled(true);
    m_pnlAlterar->hide();
    EstadoBotao();
}

void TfrmCadUsuario::btnCancelImportClick()
{
    fecharPainel();
}

// Gives the selected user the profile typed in the panel. Each check that fails before the
// transaction leaves the panel open for another try, and so does a rolled-back update; only
// success closes it.
void TfrmCadUsuario::btnConfirmarImportClick()
{
    // Text that is not a number converts to 0, so a single test covers an empty box, a typed 0 and
    // anything unreadable; "007" becomes 7.
    const int perfil = m_codOrig->text().trimmed().toInt();
    if (perfil <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione um perfil."));
        m_codOrig->setFocus();
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma alteração do perfil?")))
        return;
    TMDCore &md = ModuloAtual();
    const QString u = usuarioSelecionado();
    // Compares the levels of the chosen profile with those of the logged-in user on this store.
    // Anything but an empty answer ends the change before a transaction is opened.
    if (!RegrasUsuarios::NivelAcimaDoProprio(MDDatabase(md), MDIdentity(md).iLOJ_CODIGO, MDIdentity(md).sUSU_NOME,
                                             RegrasUsuarios::NiveisPerfil(MDDatabase(md), MDIdentity(md).iLOJ_CODIGO, perfil))
             .isEmpty())
        return;
    MDDatabase(md).IniciarTransacao(TMDDatabase::ibtPrincipal);
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADUSUARIO SET PER_CODIGO = :PER WHERE USU_NOME = :USU"), 0,
                       TMDDatabase::ibtPrincipal, {{"PER", perfil}, {"USU", u}}) != TMDDatabase::rsOk) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return;
    }
    // Asked after the update but before the commit, so the answer can still undo the change. The
    // rollback comes before the message, which keeps the transaction from staying open while the
    // user reads it.
    if (!RegrasUsuarios::RestaGestor(MDDatabase(md), MDIdentity(md).iLOJ_CODIGO)) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        RegrasUsuarios::MensagemUltimoGestor();
        return;
    }
    MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    // Logged only after the commit, so a change that was rolled back leaves no entry from here.
    MDLogs(md).GravarLogBD(MDIdentity(md).iLOJ_CODIGO, RegrasUsuarios::ModUsuarios, 1, u);
    reconsultar();
    fecharPainel();
}

// Deletes the selected user after ruling out the logged-in user and the support user. F4 calls it
// directly, so it checks for rows itself instead of relying on the button.
void TfrmCadUsuario::btnExcluirClick()
{
    if (recusarSemNivel() || !m_temResultado || m_dados->rowCount() == 0)
        return;
    TMDCore &md = ModuloAtual();
    const QString u = usuarioSelecionado();
    if (u.compare(MDIdentity(md).sUSU_NOME, Qt::CaseInsensitive) == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível excluir este usuário, pois o sistema foi carregado com ele."));
        return;
    }
    if (u.compare(Suporte, Qt::CaseInsensitive) == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é permitido excluir este usuário."));
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão?"), false, 2))
        return;
    // The user's rows go together, and only while someone else can still manage users.
    MDDatabase(md).IniciarTransacao(TMDDatabase::ibtPrincipal);
    bool ok = true;
    // The user's rows in the two dependent tables go before the CADUSUARIO row. Once one statement
    // fails, the && skips the remaining ones and the whole deletion is rolled back below.
    for (const char *tabela : {"CADPERMISSAO", "CADUSUARIOFUNC", "CADUSUARIO"})
        ok = ok
            && MDDatabase(md).ExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE USU_NOME = :USU").arg(QLatin1String(tabela)), 0,
                              TMDDatabase::ibtPrincipal, {{"USU", u}})
                   == TMDDatabase::rsOk;
    if (ok && !RegrasUsuarios::RestaGestor(MDDatabase(md), MDIdentity(md).iLOJ_CODIGO)) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        RegrasUsuarios::MensagemUltimoGestor();
        return;
    }
    if (!ok) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return;
    }
    MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    MDLogs(md).GravarLogBD(MDIdentity(md).iLOJ_CODIGO, RegrasUsuarios::ModUsuarios, 3, u);
    // The row is taken out of the model without a new query, so the rest of the list stays in
    // place. EstadoBotao() then locks the grid and its buttons if that was the last row.
    m_dados->removeRow(m_grade->currentIndex().row());
    EstadoBotao();
    m_grade->setFocus();
}

// Keyboard control of the whole dialog. The function keys call the same slots as the buttons, so
// the slots must do their own checks.
void TfrmCadUsuario::keyPressEvent(QKeyEvent *e)
{
    // Combinations with Shift, Ctrl or Alt never reach the shortcuts below, so Shift+F4 deletes
    // nobody. The keypad modifier is not in the mask, which lets the keypad's Enter through.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        if (e->key() == Qt::Key_Delete)
            return; // never from the grid itself
        DialogoMendro::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); return;
    // Escape steps back one field; passed to the base of a QDialog it would normally close the
    // window. Closing is on F7.
    case Qt::Key_Escape: focusPreviousChild(); return;
    case Qt::Key_F2:
        // F2 has two meanings: it runs the user query, or, while the profile panel is showing,
        // opens the profile search.
        if (!m_pnlAlterar->isVisible())
            btnConsultarClick();
        else
            botao("btnConsultarPerfil")->click();
        return;
    case Qt::Key_F3: btnIncluirClick(); return;
    case Qt::Key_F4: btnExcluirClick(); return;
    case Qt::Key_F5: btnAlterarClick(); return;
    case Qt::Key_F6: btnPermissoesClick(); return;
    case Qt::Key_F7: reject(); return;
    case Qt::Key_F8: btnEditClick(); return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

void TfrmCadUsuario::ExibirForm()
{
    // The form is a local object, so the list, the filters and the access level end with this call
    // and the next opening starts afresh.
    TfrmCadUsuario f;
    f.execSobreFundo();
}
