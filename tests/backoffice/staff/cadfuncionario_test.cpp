// Job titles and employees: codes from the store's counter (the next free one when another
// terminal took it), the CPF checked by its digits and unique across stores, the demission
// data, a title still held refused, and the staff menus reached from the configuration menu.
#include "TelasPessoasFixture.h"

#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/config/ui/TfrmMenuConfiguracao.h"
#include "backoffice/staff/RegrasUsuarios.h"
#include "backoffice/staff/ui/RegistroTelasPessoas.h"
#include "backoffice/staff/ui/TfrmCadCargo.h"
#include "backoffice/staff/ui/TfrmCadFuncionario.h"
#include "backoffice/staff/ui/TfrmMenuFuncionario.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/MendroBtnMenu.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Drives the job title and employee screens the way a user does: fields are set, button handlers
// are called, and then the database, the counter and the audit rows are read to see what was kept.
// A dialog is queued on prompter before the click that raises it, so those two steps cannot be
// swapped. cEstadoTabela tells where a screen stands: 'I' while a new record is being entered, 'E'
// while a stored one is edited, 'B' when neither is under way. A save that is refused leaves the
// state as it was, which lets a test correct one field and save again.
class CadFuncionario : public TelasPessoasFixture
{
protected:
    // T is built without arguments, so the counter column and the form name have to be set on
    // Untcadpadrao before make_unique runs. Both are set again on each call. The caller owns the
    // screen.
    template <class T> std::unique_ptr<T> abrir(const char *form, const char *controle)
    {
        Untcadpadrao::SetCodControle(QString::fromLatin1(controle));
        Untcadpadrao::SetFrmName(QString::fromLatin1(form));
        auto f = std::make_unique<T>();
        f->show();
        return f;
    }
    // Looks a field up by its column name. The cast gives null for a widget that is not a
    // QLineEdit, and callers use the result unchecked, so col must name a text column; FUN_ATIVO,
    // a check box, is fetched separately.
    QLineEdit *edit(TfrmCadFuncionario &f, const char *col) { return qobject_cast<QLineEdit *>(f.campo(col)); }
    // The employee code must already be in edtCodigo, since btnIncluirClick starts the insert for
    // that code. The helper returns void because ASSERT_EQ needs it; a failed assertion leaves
    // only this helper, not the test that called it.
    void novoFuncionario(TfrmCadFuncionario &f, const QString &nome, const QString &cpf)
    {
        f.btnIncluirClick();
        ASSERT_EQ(f.cEstadoTabela, 'I');
        edit(f, "FUN_NOME")->setText(nome);
        edit(f, "FUN_CPF")->setText(cpf);
        f.cbxCargo()->setCurrentIndex(0);
    }
};

// Follows the title counter through a whole cycle: empty at first, 3 after an insert that had to
// skip a taken code, then 2 once title 3 is deleted, so that 3 is proposed again.
TEST_F(CadFuncionario, JobTitlesTakeTheNextFreeCodeAndOneStillHeldStays)
{
    auto f = abrir<TfrmCadCargo>("frmCadCargo", "CGO_CODIGO");
    EXPECT_EQ(f->edtCodigo()->text(), "1"); // the counter is empty: 1 is proposed although it exists
    // "Incluir" on an existing code asks first; No proposes again.
    prompter.responder(false, "Já existe cargo com o código 1. Deseja alterá-lo?");
    f->btnIncluirClick();
    EXPECT_EQ(f->cEstadoTabela, 'B');

    // Another terminal takes code 2 meanwhile: the insert moves on to 3.
    f->edtCodigo()->setText("2");
    f->btnIncluirClick();
    ASSERT_EQ(f->cEstadoTabela, 'I');
    // Written straight to the table after the screen has entered 'I' with code 2, so the clash can
    // only come to light when the record is saved.
    sql("INSERT INTO CADCARGO (LOJ_CODIGO, CGO_CODIGO, CGO_DESCRICAO) VALUES (1, 2, 'CAIXA')");
    f->edtDescricao()->setText("GARÇOM");
    prompter.responder(true, "Confirma a inclusão?");
    f->btnSalvarClick();
    // Code 2 was typed but CAIXA holds it, so GARÇOM is stored under 3 and the counter follows the
    // code really used, not the one typed.
    EXPECT_EQ(ler("SELECT CGO_DESCRICAO FROM CADCARGO WHERE LOJ_CODIGO = 1 AND CGO_CODIGO = 3").asString(), "GARÇOM");
    EXPECT_EQ(md.ExibirControle(1, "CGO_CODIGO"), 3);
    EXPECT_EQ(linhasLog(RegrasUsuarios::ModCargosPerfis, 1), 1);

    // Title 1 is held by ANA's employee: the database refuses, the screen stays editing.
    f->edtCodigo()->setText("1");
    // Loads the record for the typed code, as leaving the code field would; an existing code puts
    // the screen in 'E', which the deletion below starts from.
    f->AnalisarModoTabela(false);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    prompter.responder(true, "Confirma Exclusão?")
        .esperarMensagem("Não é possível excluir esse registro, pois ele está relacionado com outras tabelas.");
    f->btnExcluirClick();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADCARGO WHERE LOJ_CODIGO = 1 AND CGO_CODIGO = 1").asInteger(), 1);

    // Deleting the highest brings the counter back to the highest left.
    f->edtCodigo()->setText("3");
    f->AnalisarModoTabela(false);
    prompter.responder(true, "Confirma Exclusão?");
    f->btnExcluirClick();
    EXPECT_EQ(md.ExibirControle(1, "CGO_CODIGO"), 2);
    // The proposal is the counter plus one: CAIXA at 2 is the highest title left, so 2 + 1 gives
    // 3.
    EXPECT_EQ(f->edtCodigo()->text(), "3");
}

TEST_F(CadFuncionario, ViewOnlyLevelRefusesChanges)
{
    // The level is lowered before the screen opens, so iPermissao is already 1 when it is first
    // read.
    sql("UPDATE CADPERFILPERMISSAO SET PER_TIPOACESSO = '1' WHERE PRG_FORM = 'frmCadCargo'");
    auto f = abrir<TfrmCadCargo>("frmCadCargo", "CGO_CODIGO");
    EXPECT_EQ(f->iPermissao, 1);
    // Title 1 exists and would normally bring up the question about changing it. Only the refusal
    // is queued here, because the permission is judged before the code.
    prompter.esperarMensagem(Untfuncoes::TextoPermissaoNaoConcedida());
    f->btnIncluirClick();
    EXPECT_EQ(f->cEstadoTabela, 'B');
}

TEST_F(CadFuncionario, CpfIsCheckedByItsDigitsAndUniqueOnEveryStore)
{
    // The CPF holder belongs to store 2 while the screen works on store 1, so a search limited to
    // the current store would miss the duplicate.
    sql("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, CGO_CODIGO, FUN_CPF) "
        "VALUES (2, 7, 'DORA', 1, '111.444.777-35')");
    auto f = abrir<TfrmCadFuncionario>("frmCadFuncionario", "FUN_CODIGO");
    f->edtCodigo()->setText("3");
    // For 123456789 the check digits are 09: the first weighted sum is 210, remainder 1 by 11,
    // giving 0; the second is 255, remainder 2, giving 9. The typed 00 therefore fails on its last
    // digit.
    novoFuncionario(*f, "EDU", "123.456.789-00");
    prompter.esperarMensagem("Número do CPF inválido.");
    f->btnSalvarClick();
    EXPECT_EQ(f->cEstadoTabela, 'I');

    // A valid CPF held by an employee of the other store.
    edit(*f, "FUN_CPF")->setText("111.444.777-35");
    prompter.esperarMensagem("CPF já cadastrado para outro funcionário.\rCódigo: 7\rNome: DORA");
    f->btnSalvarClick();
    EXPECT_EQ(f->cEstadoTabela, 'I');

    // Passes both checks: 935411347 gives sums 234 and 287, remainders 3 and 1, hence the digits 8
    // and 0, and no other employee has it.
    edit(*f, "FUN_CPF")->setText("935.411.347-80");
    prompter.responder(true, "Confirma a inclusão?");
    f->btnSalvarClick();
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(ler("SELECT FUN_CPF FROM CADFUNCIONARIO WHERE LOJ_CODIGO = 1 AND FUN_CODIGO = 3").asString(), "935.411.347-80");
    // The test never touches the active box, so 'S' is what a new employee gets by default.
    EXPECT_EQ(ler("SELECT FUN_ATIVO FROM CADFUNCIONARIO WHERE LOJ_CODIGO = 1 AND FUN_CODIGO = 3").asString(), "S");
    // Code 3 was typed by hand, yet the counter still moves up to it.
    EXPECT_EQ(md.ExibirControle(1, "FUN_CODIGO"), 3);

    // Without digits the CPF is optional: stored as the mask's blank text.
    f->edtCodigo()->setText("4");
    novoFuncionario(*f, "FABIO", "");
    prompter.responder(true, "Confirma a inclusão?");
    f->btnSalvarClick();
    // Punctuation is kept and each missing digit is a blank, 14 characters in all. A query for
    // employees saved without a CPF has to look for this text, not for NULL or an empty string.
    EXPECT_EQ(ler("SELECT FUN_CPF FROM CADFUNCIONARIO WHERE LOJ_CODIGO = 1 AND FUN_CODIGO = 4").asString(), "   .   .   -  ");
}

// The save reports one missing field at a time, the date before the reason, and the screen stays
// in editing between attempts. Ticking the box again later must wipe both values from the row.
TEST_F(CadFuncionario, DemissionNeedsDateAndReasonAndIsClearedWhenActiveAgain)
{
    auto f = abrir<TfrmCadFuncionario>("frmCadFuncionario", "FUN_CODIGO");
    f->edtCodigo()->setText("2");
    f->AnalisarModoTabela(false);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(edit(*f, "FUN_NOME")->text(), "BETO");
    EXPECT_EQ(f->edtUsuario()->text(), "BETO");
    // The check box belongs to the screen, so this pointer stays good across the reload further
    // down, as long as f lives.
    auto *ativo = qobject_cast<QCheckBox *>(f->campo("FUN_ATIVO"));
    ativo->setChecked(false);
    // setChecked does not emit clicked, so the click handler is called by hand after each change
    // of the box.
    f->ckbAtivoClick();
    prompter.esperarMensagem("Preencha o campo Data de DEMISSÃO.");
    f->btnSalvarClick();
    edit(*f, "FUN_DTINATIVO")->setText("10/12/2026");
    prompter.esperarMensagem("Preencha o campo MOTIVO.");
    f->btnSalvarClick();
    edit(*f, "FUN_MOTIVOINAT")->setText("PEDIU DEMISSÃO");
    prompter.responder(true, "Confirma a alteração?");
    f->btnSalvarClick();
    // Typed as 10/12/2026 and read day first: 10 December. Both numbers could be a month, so a
    // swapped reading would show up here.
    EXPECT_EQ(ler("SELECT FUN_DTINATIVO FROM CADFUNCIONARIO WHERE LOJ_CODIGO = 1 AND FUN_CODIGO = 2").asDate(), QDate(2026, 12, 10));

    // The save ended the editing, so the code is entered and loaded again before the next change.
    f->edtCodigo()->setText("2");
    f->AnalisarModoTabela(false);
    ativo->setChecked(true);
    f->ckbAtivoClick();
    prompter.responder(true, "Confirma a alteração?");
    f->btnSalvarClick();
    EXPECT_TRUE(ler("SELECT FUN_DTINATIVO FROM CADFUNCIONARIO WHERE LOJ_CODIGO = 1 AND FUN_CODIGO = 2").isNull());
    EXPECT_EQ(ler("SELECT FUN_MOTIVOINAT FROM CADFUNCIONARIO WHERE LOJ_CODIGO = 1 AND FUN_CODIGO = 2").asString(), "");

    // An employee behind a user cannot go.
    f->edtCodigo()->setText("2");
    f->AnalisarModoTabela(false);
    prompter.responder(true, "Confirma Exclusão?")
        .esperarMensagem("Não é possível excluir esse registro, pois ele está relacionado com outras tabelas.");
    f->btnExcluirClick();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADFUNCIONARIO WHERE LOJ_CODIGO = 1 AND FUN_CODIGO = 2").asInteger(), 1);
}

// Opens the two staff entries from the configuration menu with real clicks. The menu's entries are
// shared static state, so they are cleared before registering, to start from a known list, and
// again at the end so they do not leak into later tests.
TEST_F(CadFuncionario, ConfigurationMenuLeadsToStaffAndUsers)
{
    MenuConfiguracao::limpar();
    // Has to run before the menu is constructed: the buttons are looked up right after
    // construction.
    RegistrarTelasPessoas();
    TfrmMenuConfiguracao menu;
    auto *usuarios = menu.findChild<MendroBtnMenu *>("btnCadUsuario");
    auto *funcionarios = menu.findChild<MendroBtnMenu *>("btnCadFuncionario");
    ASSERT_TRUE(usuarios && funcionarios);
    EXPECT_EQ(usuarios->hint(), QStringLiteral("21 - Usuários"));
    EXPECT_EQ(funcionarios->hint(), QStringLiteral("20 - Funcionários"));
    QStringList vistos;
    // The handler is set before the click because a modal window holds up click() until it closes;
    // F7, sent from inside the handler, closes it. vistos is captured by reference and must
    // outlive the click.
    aoAbrirModal("frmMenuFuncionario", [&](QWidget *w) {
        for (const MendroBtnMenu *b : static_cast<TfrmMenuFuncionario *>(w)->botoes())
            vistos << b->text();
        tecla(w, Qt::Key_F7);
    });
    funcionarios->click();
    EXPECT_EQ(vistos, (QStringList{"Funcionário", "Cargo", "Fornecedor", "Natureza da Operação"}));
    // Set only inside the handler, so the test fails if the click opens nothing.
    bool acessos = false;
    aoAbrirModal("frmMenuAcessos", [&](QWidget *w) {
        acessos = true;
        tecla(w, Qt::Key_F7);
    });
    usuarios->click();
    EXPECT_TRUE(acessos);
    MenuConfiguracao::limpar();
}

} // namespace
