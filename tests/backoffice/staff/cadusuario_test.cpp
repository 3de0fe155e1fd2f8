// Users, their profiles, passwords and own permissions, through the user list and its screens:
// a right refused and then granted takes effect at the next screen opened, a password changes
// only with the current one, and nobody removes the last user who can still manage users.
#include "TelasPessoasFixture.h"

#include "backoffice/staff/ModeloPermissoes.h"
#include "backoffice/staff/RegrasUsuarios.h"
#include "backoffice/staff/ui/TfrmCadAlterarSenha.h"
#include "backoffice/staff/ui/TfrmCadCargo.h"
#include "backoffice/staff/ui/TfrmCadInclusaoUsuario.h"
#include "backoffice/staff/ui/TfrmCadPerfil.h"
#include "backoffice/staff/ui/TfrmCadPermissoes.h"
#include "backoffice/staff/ui/TfrmCadUsuario.h"
#include "core/security/PasswordHash.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TCadPadrao.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// Exercises the user screens from creation to deletion and checks who may do what at each point.
// The tests switch the logged-in user with entrarComo, act on a screen through its handlers, and
// then ask the tables or Untfuncoes::FiltrarUsuario what really holds. Rights come from a profile
// or from a user's own rows, and both routes are tried against the limit on granting and against
// the rule that somebody must keep full access to the user screen. That rule's refusal is raised
// from three different screens, so its text is kept here once.
const QString UltimoGestor = QStringLiteral("Operação não permitida: nenhum outro usuário ficaria com acesso total ao "
                                            "cadastro de usuários.");

// The helpers read back what was stored and carry out the longer steps. Expected dialogs must be
// queued by the test beforehand, because the helpers queue none.
class CadUsuario : public TelasPessoasFixture
{
protected:
    // Gives the stored text, a hash. Tests compare it through PasswordHash::verificar, since a
    // salted hash cannot be matched against a fixed string.
    QString senhaGravada(const QString &u)
    {
        return ler("SELECT USU_SENHA FROM CADUSUARIO WHERE USU_NOME = :U", {{"U", u}}).asString();
    }
    int perfilDe(const QString &u)
    {
        return int(ler("SELECT PER_CODIGO FROM CADUSUARIO WHERE USU_NOME = :U", {{"U", u}}).asInteger());
    }
    // Creates a user on the new-user screen: general (loja 0) or of that store's employee.
    void criarUsuario(TfrmCadInclusaoUsuario &f, const QString &nome, const QString &senha, int perfil, int loja = 0,
                      int funcionario = -1)
    {
        // On this screen index 0 is a general user and index 1 a store user. The change handlers
        // are called explicitly, in the order a user would meet the fields.
        f.cbxTipoUsuario()->setCurrentIndex(loja == 0 ? 0 : 1);
        f.cbxTipoUsuarioChange();
        if (loja > 0) {
            // Stores sit in the box in code order from 1, so store 1 is index 0.
            f.cbxLoja()->setCurrentIndex(loja - 1);
            // The employee list depends on the store, so it is filled after the store is chosen
            // and before an employee is picked.
            f.preencherFuncionarios();
            // funcionario is a position in the list, not an employee code: position 2 may be
            // employee 3. The default -1 selects nobody.
            f.cbxFuncionario()->setCurrentIndex(funcionario);
            f.cbxFuncionarioChange();
        }
        f.edtUsuario()->setText(nome);
        f.edtSenha()->setText(senha);
        f.edtCodigo()->setText(QString::number(perfil));
        // Stands for leaving the code field, which has to happen before the save, as it would for
        // a user typing the code.
        f.edtCodigoExit();
        f.btnSalvarClick();
    }
    // The notice after a user is stored: the name to type at the login.
    static QString criado(const QString &login)
    {
        // arg() replaces both places marked %1, so the login appears twice in the notice.
        return QStringLiteral("Usuário %1 cadastrado com sucesso.\rPara entrar no sistema, informe o usuário %1.").arg(login);
    }
    // Opens the profile screen with a stored profile already loaded. The form is named before it
    // is built, as in the profile tests, and an existing code leaves it in 'E', ready to change.
    std::unique_ptr<TfrmCadPerfil> abrirPerfil(int codigo)
    {
        Untcadpadrao::SetCodControle("PER_CODIGO");
        Untcadpadrao::SetFrmName("frmCadPerfil");
        auto p = std::make_unique<TfrmCadPerfil>();
        p->show();
        p->edtCodigo()->setText(QString::number(codigo));
        p->AnalisarModoTabela(false);
        return p;
    }
};

// The same user tries the same screen twice, before and after the profile is changed by ANA, who
// must be logged in for the change in between.
TEST_F(CadUsuario, NewUserIsRefusedAScreenUntilItsProfileGrantsIt)
{
    sql("INSERT INTO CADPERFIL (LOJ_CODIGO, PER_CODIGO, PER_NOME, PER_ATIVO) VALUES (1, 2, 'CAIXAS', 'S')");
    // The profile has this single row, at level 0, which is why its grid shows one line later and
    // not six.
    sql("INSERT INTO CADPERFILPERMISSAO (LOJ_CODIGO, PER_CODIGO, PRG_FORM, PER_TIPOACESSO) VALUES (1, 2, 'frmCadCargo', '0')");
    {
        TfrmCadInclusaoUsuario f;
        f.show();
        // The name typed is JOAO; a general user's login gets the prefix "G.", so the notice and
        // the row carry G.JOAO.
        prompter.responder(true, "Confirma gravação?").esperarMensagem(criado("G.JOAO"));
        criarUsuario(f, "JOAO", "J0A0X9", 2);
        EXPECT_EQ(f.cbxTipoUsuario()->currentIndex(), -1); // cleared for the next user
        EXPECT_EQ(f.edtCodigo()->text(), "2");             // the profile stays
    }
    // Stored as a salted hash, never as typed.
    const QString senha = senhaGravada("G.JOAO");
    EXPECT_TRUE(senha.startsWith("pbkdf2-sha256$")) << senha.toStdString();
    EXPECT_FALSE(senha.contains("J0A0X9"));
    EXPECT_TRUE(PasswordHash::verificar("J0A0X9", senha));
    EXPECT_EQ(perfilDe("G.JOAO"), 2);
    EXPECT_EQ(linhasLog(RegrasUsuarios::ModUsuarios, 1), 1);

    entrarComo("G.JOAO");
    // No modal handler is set for this attempt: the screen is expected not to open, so there is
    // nothing to close.
    prompter.esperarMensagem(Untfuncoes::TextoPermissaoNaoConcedida());
    TfrmCadCargo::ExibirForm("frmCadCargo", "CGO_CODIGO"); // refused: not shown

    entrarComo("ANA");
    {
        auto p = abrirPerfil(2);
        ASSERT_EQ(p->cEstadoTabela, 'E');
        ASSERT_EQ(p->modelo()->rowCount(), 1);
        // Changes the level through the model's editing interface, column 1, the way the grid's
        // editor would. setData returns false for a value it does not take, hence the assertion.
        ASSERT_TRUE(p->modelo()->setData(p->modelo()->index(p->modelo()->linhaDoForm("frmCadCargo"), 1), 2, Qt::EditRole));
        prompter.responder(true, "Confirma a alteração?");
        p->btnSalvarClick();
        EXPECT_EQ(p->cEstadoTabela, 'B');
    }
    entrarComo("G.JOAO");
    // Turned on only by the handler, so a screen that is still refused makes the test fail.
    bool aberto = false;
    aoAbrirModal("frmCadCargo", [&](QWidget *w) {
        aberto = true;
        tecla(w, Qt::Key_F7);
    });
    TfrmCadCargo::ExibirForm("frmCadCargo", "CGO_CODIGO");
    EXPECT_TRUE(aberto);
}

// One base name gives two users because the prefix differs: 001.SUPERVISOR for store 1 and
// G.SUPERVISOR for the general one.
TEST_F(CadUsuario, StoreUserIsTiedToOneEmployeeAndNamedAfterTheStore)
{
    sql("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, CGO_CODIGO) VALUES (1, 3, 'CARLA', 1)");
    TfrmCadInclusaoUsuario f;
    f.show();
    // Both questions and both notices are queued up front, the notices in the order of the two
    // calls below.
    prompter.responder(true, "Confirma gravação?").responder(true, "Confirma gravação?");
    prompter.esperarMensagem(criado("001.SUPERVISOR")).esperarMensagem(criado("G.SUPERVISOR"));
    // Position 2 in the list is CARLA, whose employee code is 3; the link row checked below must
    // hold the code and not the position.
    criarUsuario(f, "SUPERVISOR", "Q7W8E1", 1, 1, 2); // employees in code order: ANA, BETO, CARLA
    criarUsuario(f, "SUPERVISOR", "Q7W8E1", 1);
    EXPECT_EQ(ler("SELECT FUN_CODIGO FROM CADUSUARIOFUNC WHERE USU_NOME = '001.SUPERVISOR'").asInteger(), 3);
    EXPECT_EQ(perfilDe("G.SUPERVISOR"), 1);

    // CARLA has her user now: a second one is refused and the data stay locked.
    prompter.esperarMensagem("Já existe usuário cadastrado para este funcionário.");
    f.cbxTipoUsuario()->setCurrentIndex(1);
    f.cbxTipoUsuarioChange();
    f.cbxLoja()->setCurrentIndex(0);
    f.preencherFuncionarios();
    f.cbxFuncionario()->setCurrentIndex(2);
    // Picking the employee is enough to bring the refusal; no save is attempted.
    f.cbxFuncionarioChange();
    EXPECT_FALSE(f.pnlDados()->isEnabled());
}

// The name a user logs in with carries the store's prefix ("001.JOAO"): the screen shows it while
// the name is typed and says it again, as information, once the user is stored.
TEST_F(CadUsuario, TheLoginNameIsShownWhileTypingAndAfterSaving)
{
    struct Caso { int loja; const char *digitado; const char *login; };
    // Names are typed in lower case and expected in capitals, because the field converts them as
    // they are typed.
    const Caso casos[] = {
        {1, "", ""},  // no name yet: nothing to show
        {0, "joao", "G.JOAO"},
        {1, "joao", "001.JOAO"},
    };
    // The other employees already have users. CARLA serves two of the cases, which works because
    // the first ends before saving and so leaves her free for the last.
    sql("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, CGO_CODIGO) VALUES (1, 3, 'CARLA', 1)");
    for (const Caso &c : casos) {
        TfrmCadInclusaoUsuario f;
        f.show();
        f.cbxTipoUsuario()->setCurrentIndex(c.loja == 0 ? 0 : 1);
        f.cbxTipoUsuarioChange();
        if (c.loja > 0) {
            f.cbxLoja()->setCurrentIndex(c.loja - 1);
            f.preencherFuncionarios();
            f.cbxFuncionario()->setCurrentIndex(2); // CARLA, the one without a user
            f.cbxFuncionarioChange();
        }
        f.edtUsuario()->setFocus();
        // Sent as keystrokes to the focused field, since the label has to follow the typing
        // itself.
        digitar(&f, QString::fromUtf8(c.digitado));
        const QString login = QString::fromUtf8(c.login);
        EXPECT_EQ(f.lblLogin()->text(), login.isEmpty() ? QString() : QStringLiteral("Login no sistema: ") + login) << c.digitado;
        if (login.isEmpty())
            continue;
        // The same name is the one stored and the one the notice gives.
        f.edtSenha()->setText("K5M2P8");
        f.edtCodigo()->setText("1");
        f.edtCodigoExit();
        prompter.responder(true, "Confirma gravação?").esperarMensagem(criado(login));
        f.btnSalvarClick();
        // Checked in each pass, so a notice that never came is reported for its own case.
        prompter.verificarPendentes();
        // back() on an empty list is undefined, so the list is checked first.
        ASSERT_FALSE(prompter.mensagens.empty());
        EXPECT_EQ(prompter.mensagens.back().titulo, QStringLiteral("INFORMAÇÃO")) << c.login;
        EXPECT_EQ(perfilDe(login), 1) << c.login;
        EXPECT_TRUE(f.lblLogin()->text().isEmpty()); // cleared with the screen
    }
}

// Two rules are tried: at least six characters once outer blanks are dropped, and no run of four
// that rises, falls or repeats by one step. XY1234 has 1234 and Z9DCBA has DCBA, so letters count
// as well; Q12321 climbs 1-2-3 and falls 3-2-1, three characters each way, and passes.
TEST_F(CadUsuario, NewPasswordRules)
{
    struct Caso { const char *senha; const char *mensagem; };
    const Caso casos[] = {
        {"AA123Z", nullptr},                                                  // no run reaches four
        {"Q12321", nullptr},                                                  // rising then falling
        {"X9 ", "O campo SENHA deve possuir no mínimo 6 dígitos."},            // judged without the blank
        {"12345", "O campo SENHA deve possuir no mínimo 6 dígitos."},
        {"XY1234", "O campo SENHA não deve possuir 4 dígitos em sequência."},
        {"AAAAB9", "O campo SENHA não deve possuir 4 dígitos em sequência."},
        {"Z9DCBA", "O campo SENHA não deve possuir 4 dígitos em sequência."},
        {"7111122", "O campo SENHA não deve possuir 4 dígitos em sequência."}, // a repeated digit is a run too
        {"711122", nullptr},                                                   // three of them are not
    };
    for (const Caso &c : casos) {
        // A message is queued only for the passwords that must fail.
        if (c.mensagem)
            prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
        // The second argument is the field name that appears in the message.
        const auto r = RegrasUsuarios::ValidarNovaSenha(QString::fromUtf8(c.senha), "SENHA");
        EXPECT_EQ(r == RegrasUsuarios::ResultadoSenha::Ok, c.mensagem == nullptr) << c.senha;
        // Checked inside the loop so that a message left over from one password cannot be taken
        // for the next one's.
        prompter.verificarPendentes();
    }
}

// Three attempts on one open screen: wrong current password, wrong confirmation, then a good one.
// Only the last may change the stored hash.
TEST_F(CadUsuario, PasswordChangeNeedsTheCurrentPassword)
{
    TfrmCadAlterarSenha f("BETO");
    f.show();
    // Wrong current password: nothing stored, every field emptied.
    prompter.esperarMensagem("Senha atual não confere.");
    f.edtSenhaAntiga()->setText("000000");
    f.edtNovaSenha()->setText("K5M2P8");
    f.edtConfirmaSenha()->setText("K5M2P8");
    f.btnSalvarClick();
    EXPECT_TRUE(f.edtNovaSenha()->text().isEmpty());
    // The old password still verifies, so the refused attempt stored nothing.
    EXPECT_TRUE(PasswordHash::verificar("739155", senhaGravada("BETO")));

    // Confirmation that differs.
    prompter.esperarMensagem("Erro na confirmação da senha.");
    // The refusal emptied the fields, so all three are filled again.
    f.edtSenhaAntiga()->setText("739155");
    f.edtNovaSenha()->setText("K5M2P8");
    f.edtConfirmaSenha()->setText("K5M2P9");
    f.btnSalvarClick();

    // The right one, the confirmation with an extra blank: stored as the new field was typed.
    prompter.responder(true, "Confirma alteração da senha?");
    f.edtSenhaAntiga()->setText("739155");
    f.edtNovaSenha()->setText("K5M2P8");
    // The trailing blank is ignored when the two are compared. The hash checked below matches the
    // password without it.
    f.edtConfirmaSenha()->setText("K5M2P8 ");
    f.btnSalvarClick();
    // A dialog's result starts as Rejected, so Accepted shows that the save itself closed the
    // screen.
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(PasswordHash::verificar("K5M2P8", senhaGravada("BETO")));
    EXPECT_FALSE(PasswordHash::verificar("739155", senhaGravada("BETO")));
    // One row for three attempts: the refused ones are not audited as changes.
    EXPECT_EQ(linhasLog(RegrasUsuarios::ModUsuarios, 2), 1);
}

// Own permissions are edited in the grid and stored together on confirmation. A grant may equal
// the grantor's level but not pass it: suppliers at 2 is refused to ANA, who holds 1, and goes
// through at 1.
TEST_F(CadUsuario, OwnPermissionsCannotExceedTheGrantorsAndTakeEffectAtOnce)
{
    TfrmCadPermissoes f("BETO");
    f.show();
    ASSERT_EQ(f.loja(), 1);
    ModeloPermissoes *m = f.modelo();
    ASSERT_EQ(m->rowCount(), 6); // every screen, at level 0
    // ANA only views suppliers: she cannot give more.
    m->definirNivel(m->linhaDoForm("frmCadFornecedor"), 2);
    m->definirNivel(m->linhaDoForm("frmCadCargo"), 2);
    prompter.responder(true, "Confirma permissões?")
        .esperarMensagem("Não é permitido conceder em \"Fornecedores\" um acesso maior que o do seu próprio usuário (2 - Total).");
    f.btnConfirmarClick();
    // The title level was not the one complained of, yet it is not stored either: one excess
    // refuses the whole set.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADPERMISSAO WHERE USU_NOME = 'BETO'").asInteger(), 0);

    m->definirNivel(m->linhaDoForm("frmCadFornecedor"), 1);
    // A level chosen in the grid from the level list.
    const QModelIndex perfil = m->index(m->linhaDoForm("frmCadPerfil"), 1);
    // The level list exists only while a cell is being edited, so the cell is made current and
    // opened before the list is searched for.
    f.dbgPermissoes()->setCurrentIndex(perfil);
    f.dbgPermissoes()->edit(perfil);
    auto *lista = f.dbgPermissoes()->findChild<QComboBox *>("cbxTipoAcesso");
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->itemText(2), "2 - Total");
    lista->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit lista->activated(1);
    EXPECT_EQ(perfil.data().toString(), "1 - Consulta");
    prompter.responder(true, "Confirma permissões?");
    f.btnConfirmarClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Screens left at 0 are stored too, so all six have a row.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADPERMISSAO WHERE USU_NOME = 'BETO' AND LOJ_CODIGO = 1").asInteger(), 6);
    // The form name is matched without regard to case: capitals here still find frmCadCargo.
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "BETO", "FRMCADCARGO"), 2);
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "BETO", "frmCadFornecedor"), 1);
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "BETO", "frmCadUsuario"), 0);
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "BETO", "frmCadPerfil"), 1);
}

// Tries to remove the last full access by three routes: giving the user another profile,
// deactivating the profile, and lowering the user's own rows. In between a second manager is
// added, which makes deleting ANA possible.
TEST_F(CadUsuario, TheLastUserWhoManagesUsersIsProtected)
{
    // Changing ANA's own profile, or taking the right from her profile, would leave nobody.
    sql("INSERT INTO CADPERFIL (LOJ_CODIGO, PER_CODIGO, PER_NOME, PER_ATIVO) VALUES (1, 2, 'CAIXAS', 'S')");
    {
        TfrmCadUsuario f;
        f.show();
        f.btnConsultarClick();
        EXPECT_EQ(f.usuariosListados(), (QStringList{"ANA", "BETO"}));
        ASSERT_TRUE(f.selecionar("ANA"));
        f.btnEditClick();
        // Profile 2 has no permission rows, so moving ANA to it would take away her access to the
        // user screen.
        f.edtCodOrig()->setText("2");
        // The question comes first and the refusal after it, so the rule is checked once the
        // change is confirmed.
        prompter.responder(true, "Confirma alteração do perfil?").esperarMensagem(UltimoGestor);
        f.btnConfirmarImportClick();
        EXPECT_EQ(perfilDe("ANA"), 1);
        // Nor can she delete herself.
        f.btnCancelImportClick();
        ASSERT_TRUE(f.selecionar("ANA"));
        prompter.esperarMensagem("Não é possível excluir este usuário, pois o sistema foi carregado com ele.");
        f.btnExcluirClick();
    }
    {
        auto p = abrirPerfil(1);
        // Nobody's level is touched here; an inactive profile simply stops granting, and the rule
        // has to count that as well.
        p->chkAtivo()->setChecked(false);
        prompter.responder(true, "Confirma a alteração?").esperarMensagem(UltimoGestor);
        p->btnSalvarClick();
        EXPECT_EQ(ler("SELECT PER_ATIVO FROM CADPERFIL WHERE LOJ_CODIGO = 1 AND PER_CODIGO = 1").asString(), "S");
    }
    // A general user with own full rights manages users too: then ANA may go, and he may not.
    sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'G.SUP', 'frmCadUsuario', '2')");
    // Profile 0 gives him nothing, so his access rests only on the row inserted above.
    inserirUsuario("G.SUP", "Z8X1C5", 0);
    // ANA cannot be deleted while she is the logged-in user, so the session passes to G.SUP.
    entrarComo("G.SUP");
    {
        TfrmCadUsuario f;
        f.show();
        f.btnConsultarClick();
        ASSERT_TRUE(f.selecionar("ANA"));
        prompter.responder(true, "Confirma exclusão?");
        f.btnExcluirClick();
        EXPECT_EQ(ler("SELECT COUNT(*) FROM CADUSUARIO WHERE USU_NOME = 'ANA'").asInteger(), 0);
        // The link to her employee goes with the user, which leaves that employee without one.
        EXPECT_EQ(ler("SELECT COUNT(*) FROM CADUSUARIOFUNC WHERE USU_NOME = 'ANA'").asInteger(), 0);
    }
    {
        TfrmCadPermissoes f("G.SUP");
        f.show();
        f.cbxLoja()->setCurrentIndex(0);
        f.cbxLojaChange();
        // With ANA gone he is the only manager left, so going from 2 to 1 is refused although he
        // is lowering himself.
        f.modelo()->definirNivel(f.modelo()->linhaDoForm("frmCadUsuario"), 1);
        prompter.responder(true, "Confirma permissões?").esperarMensagem(UltimoGestor);
        f.btnConfirmarClick();
        // Read from the stored rights, not from the grid, which still holds the refused 1.
        EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "G.SUP", "frmCadUsuario"), 2);
    }
}

// BETO holds level 0 on this screen. He can list users, but each of the three actions is turned
// down before any question is asked.
TEST_F(CadUsuario, UserListActionsNeedFullAccess)
{
    entrarComo("BETO");
    TfrmCadUsuario f;
    f.show();
    EXPECT_EQ(f.nivel(), 0);
    f.btnConsultarClick(); // listing needs no level
    ASSERT_TRUE(f.selecionar("ANA"));
    // One refusal for each of the three calls below; if one of them did not refuse, a message
    // would be left over.
    prompter.esperarMensagem(Untfuncoes::TextoPermissaoNaoConcedida())
        .esperarMensagem(Untfuncoes::TextoPermissaoNaoConcedida())
        .esperarMensagem(Untfuncoes::TextoPermissaoNaoConcedida());
    f.btnIncluirClick();
    f.btnExcluirClick();
    f.btnAlterarClick();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADUSUARIO").asInteger(), 2);
}

} // namespace

namespace {

TEST_F(CadUsuario, SupportUserIsKeptFromEveryoneButItself)
{
    // Has no row in CADUSUARIOFUNC, so he counts as a general user and shows under that filter.
    inserirUsuario("G.ZUNT", "S8U2P7", 0);
    TfrmCadUsuario f;
    f.show();
    // The filter's positions differ from those of the new-user screen: here 1 is general and 2 is
    // store, there 0 is general and 1 is store.
    f.cbxTipoUsuario()->setCurrentIndex(1); // "Geral"
    f.cbxTipoUsuarioChange();
    f.btnConsultarClick();
    EXPECT_EQ(f.usuariosListados(), QStringList{"G.ZUNT"});
    ASSERT_TRUE(f.selecionar("G.ZUNT"));
    // Refused before any question.
    prompter.esperarMensagem("Não é permitido alterar este usuário.")
        .esperarMensagem("Não é permitido alterar este usuário.")
        .esperarMensagem("Não é permitido excluir este usuário.");
    // The calls follow the order of the queued messages; the first two share the wording for
    // changing and the last has the one for deleting.
    f.btnAlterarClick();
    f.btnPermissoesClick();
    f.btnExcluirClick();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADUSUARIO WHERE USU_NOME = 'G.ZUNT'").asInteger(), 1);
}

} // namespace

namespace {

// The bulk panel changes the grid at once but not the table, so leaving the screen with F6 has to
// discard the new levels.
TEST_F(CadUsuario, AllLevelsAtOnceAreKeptOnlyWhenConfirmed)
{
    TfrmCadPermissoes f("BETO");
    f.show();
    f.btnAvancadoClick();
    EXPECT_TRUE(f.pnlAvancado()->isVisible());
    // The panel starts at level 0; the test picks 1 so that the change can be told apart from the
    // default.
    EXPECT_TRUE(f.rbNivel(0)->isChecked());
    f.rbNivel(1)->setChecked(true);
    prompter.permitirMensagem("Aguarde, processando...");
    prompter.responder(true, "Confirma a alteração de todos acessos para:\r\r1 - Consulta");
    f.btnAlterarClick();
    EXPECT_FALSE(f.pnlAvancado()->isVisible());
    for (int r = 0; r < f.modelo()->rowCount(); ++r)
        EXPECT_EQ(f.modelo()->nivel(r), 1);
    // Left with "Cancelar": nothing of it stays.
    tecla(&f, Qt::Key_F6);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADPERMISSAO WHERE USU_NOME = 'BETO'").asInteger(), 0);
}

TEST_F(CadUsuario, TouchLoginTerminalsTakeDigitsOnlyInNewPasswords)
{
    // Set before the screen is created, so that it is in force from the start.
    md.bPDV_TOUCHLOGIN = true;
    TfrmCadAlterarSenha f("BETO");
    f.show();
    prompter.esperarMensagem("A senha deve conter apenas dígitos numéricos.");
    // Typed key by key: 4 is taken, "a" is dropped with the message, 7 is taken, leaving 47.
    digitar(f.edtNovaSenha(), "4a7");
    EXPECT_EQ(f.edtNovaSenha()->text(), "47");
    digitar(f.edtSenhaAntiga(), "x1");
    // A current password may contain letters, so this field must go on accepting them, turned into
    // capitals; otherwise such a password could not be replaced on these terminals.
    EXPECT_EQ(f.edtSenhaAntiga()->text(), "X1"); // the current one takes any key
}

} // namespace

namespace {

// A user's store comes from the link row in CADUSUARIOFUNC: 002.CIDA has one for store 2, while
// G.MATRIZ has none and is general. The list is asked for again after each change of filter.
TEST_F(CadUsuario, StoreUsersAreListedPerStore)
{
    sql("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, CGO_CODIGO) VALUES (2, 1, 'CIDA', 1)");
    inserirUsuario("002.CIDA", "C1D4X7", 0);
    sql("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('002.CIDA', 2, 1)");
    inserirUsuario("G.MATRIZ", "M4T7Z1", 0);
    TfrmCadUsuario f;
    f.show();
    f.btnConsultarClick();
    // Ordered by name, with digits before letters, so 002.CIDA comes ahead of ANA.
    EXPECT_EQ(f.usuariosListados(), (QStringList{"002.CIDA", "ANA", "BETO", "G.MATRIZ"}));
    f.cbxTipoUsuario()->setCurrentIndex(2); // "Loja", no store chosen: every store's users
    f.cbxTipoUsuarioChange();
    EXPECT_TRUE(f.cbxLoja()->isEnabled());
    f.btnConsultarClick();
    EXPECT_EQ(f.usuariosListados(), (QStringList{"002.CIDA", "ANA", "BETO"}));
    // Index 1 is store 2, since the stores start at index 0.
    f.cbxLoja()->setCurrentIndex(1);
    f.cbxLojaChange();
    f.btnConsultarClick();
    EXPECT_EQ(f.usuariosListados(), QStringList{"002.CIDA"});
    f.cbxTipoUsuario()->setCurrentIndex(1); // "Geral"
    f.cbxTipoUsuarioChange();
    // General users belong to no store, so the store box is disabled and the store picked earlier
    // does not hide G.MATRIZ.
    EXPECT_FALSE(f.cbxLoja()->isEnabled());
    f.btnConsultarClick();
    EXPECT_EQ(f.usuariosListados(), QStringList{"G.MATRIZ"});
}

} // namespace
