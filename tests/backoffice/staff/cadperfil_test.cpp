// Profiles: a new profile starts with every screen at level 0, copies another profile's levels,
// is kept while users hold it, and hands out nothing its author does not hold.
#include "TelasPessoasFixture.h"

#include "backoffice/staff/ModeloPermissoes.h"
#include "backoffice/staff/RegrasUsuarios.h"
#include "backoffice/staff/ui/TfrmCadPerfil.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Drives the profile screen and compares what its grid holds with what the tables hold. Levels are
// changed in modelo() by hand, by import or by the bulk panel, and reach the database only when
// the profile is saved. A save passes several gates in turn: store, name, the user's level, the
// confirmation, the limit on what may be granted, and last the database itself. The tests stop it
// at different gates, queueing the expected dialogs first and checking afterwards that the stored
// rows did not move.
class CadPerfil : public TelasPessoasFixture
{
protected:
    // The screen's constructor takes no arguments, so the counter column and the form name are set
    // beforehand. The returned pointer owns the screen.
    std::unique_ptr<TfrmCadPerfil> abrir()
    {
        Untcadpadrao::SetCodControle("PER_CODIGO");
        Untcadpadrao::SetFrmName("frmCadPerfil");
        auto f = std::make_unique<TfrmCadPerfil>();
        f->show();
        return f;
    }
    // Reads the stored levels of a store 1 profile as one line, such as
    // "frmCadCargo=2,frmCadFornecedor=1". The result is empty when the profile has no rows, which
    // is how a test shows that nothing was written yet.
    QString niveis(int perfil)
    {
        QStringList out;
        for (const RegrasUsuarios::Nivel &n : RegrasUsuarios::NiveisPerfil(md, 1, perfil))
            out << n.form + "=" + QString::number(n.nivel);
        return out.join(",");
    }
};

// Import, bulk change and single change are applied in that order, each over the result of the one
// before, and one save writes the final levels.
TEST_F(CadPerfil, NewProfileImportsAnotherAndIsSavedWithItsLevels)
{
    auto f = abrir();
    f->edtCodigo()->setText("3");
    f->btnIncluirClick();
    ASSERT_EQ(f->cEstadoTabela, 'I');
    EXPECT_TRUE(f->chkAtivo()->isChecked());
    // Asserted, not merely expected, because the loop below reads six rows.
    ASSERT_EQ(f->modelo()->rowCount(), 6);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(f->modelo()->nivel(r), 0);

    // Copy profile 1 (its six rows), nothing written yet.
    f->btnImportarClick();
    f->edtCodOrig()->setText("3"); // not stored yet: no such origin
    prompter.esperarMensagem("Selecione um perfil de origem.");
    f->btnConfirmarImportClick();
    f->edtCodOrig()->setText("1");
    prompter.responder(true, "Confirma importação de perfil?");
    f->btnConfirmarImportClick();
    EXPECT_FALSE(f->pnlImportar()->isVisible());
    // It was 0 a moment ago, so the 2 can only have come from profile 1.
    EXPECT_EQ(f->modelo()->nivel(f->modelo()->linhaDoForm("frmCadUsuario")), 2);
    // The import changed the grid alone; profile 3 still has no stored level.
    EXPECT_EQ(niveis(3), "");

    // Lower everything through "Avançado", then one level back up by hand.
    f->btnAvancadoClick();
    // Choosing the level changes nothing by itself; btnAlterarClick applies it once the question
    // is answered.
    f->rbNivel(1)->setChecked(true);
    prompter.responder(true, "Confirma a alteração de todos acessos para:\r\r1 - Consulta");
    f->btnAlterarClick();
    // Must follow the bulk change, which would otherwise set this row to 1 as well.
    f->modelo()->definirNivel(f->modelo()->linhaDoForm("frmCadCargo"), 2);

    // Enter in the name saves.
    f->edtDescricao()->setText("SUPERVISÃO");
    // Enter saves from the name field, so the focus has to be there before the key is sent.
    f->edtDescricao()->setFocus();
    prompter.responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(ler("SELECT PER_NOME FROM CADPERFIL WHERE LOJ_CODIGO = 1 AND PER_CODIGO = 3").asString(), "SUPERVISÃO");
    // Five screens carry the bulk level 1 and frmCadCargo the 2 set by hand. Suppliers at 1 just
    // fits the limit, since the author holds 1 there.
    EXPECT_EQ(niveis(3), "frmCadCargo=2,frmCadFornecedor=1,frmCadFuncionario=1,frmCadPerfil=1,frmCadTaxaEntrega=1,frmCadUsuario=1");
    EXPECT_EQ(md.ExibirControle(1, "PER_CODIGO"), 3);
    EXPECT_EQ(linhasLog(RegrasUsuarios::ModCargosPerfis, 1), 1);
}

// The author holds level 1 on suppliers and tries to give 2. The limit is checked after the
// question is answered, and one level too high stops the whole profile from being stored.
TEST_F(CadPerfil, ProfileCannotGrantMoreThanItsAuthorHolds)
{
    auto f = abrir();
    f->edtCodigo()->setText("2");
    f->btnIncluirClick();
    f->edtDescricao()->setText("COMPRAS");
    f->modelo()->definirNivel(f->modelo()->linhaDoForm("frmCadFornecedor"), 2);
    prompter.responder(true, "Confirma a inclusão?")
        .esperarMensagem("Não é permitido conceder em \"Fornecedores\" um acesso maior que o do seu próprio usuário (2 - Total).");
    f->btnSalvarClick();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADPERFIL WHERE PER_CODIGO = 2").asInteger(), 0);
}

TEST_F(CadPerfil, ProfileHeldByAUserStaysAndAFreedHighestCodeIsProposedAgain)
{
    sql("INSERT INTO CADPERFIL (LOJ_CODIGO, PER_CODIGO, PER_NOME, PER_ATIVO) VALUES (1, 2, 'CAIXAS', 'S')");
    sql("INSERT INTO CADPERFILPERMISSAO (LOJ_CODIGO, PER_CODIGO, PRG_FORM, PER_TIPOACESSO) VALUES (1, 2, 'frmCadCargo', '1')");
    // Rows inserted by SQL do not move the counter, so it is set to 2 by hand. The statement
    // creates the store's row when there is none and updates it otherwise.
    sql("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, PER_CODIGO) VALUES (1, 2) MATCHING (LOJ_CODIGO)");
    auto f = abrir();
    f->edtCodigo()->setText("1");
    f->AnalisarModoTabela(false);
    prompter.responder(true, "Confirma Exclusão?")
        .esperarMensagem("Exclusão não permitida, Existe(m) usuário(s) associado(s) a este perfil.");
    // ANA's user holds profile 1, so even a confirmed deletion is turned down and the row stays.
    f->btnExcluirClick();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADPERFIL WHERE PER_CODIGO = 1").asInteger(), 1);

    f->edtCodigo()->setText("2");
    f->AnalisarModoTabela(false);
    prompter.responder(true, "Confirma Exclusão?");
    f->btnExcluirClick();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADPERFILPERMISSAO WHERE PER_CODIGO = 2").asInteger(), 0);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADPERFIL WHERE PER_CODIGO = 2").asInteger(), 0);
    EXPECT_EQ(linhasLog(RegrasUsuarios::ModCargosPerfis, 3), 2) << "one row for the levels, one for the profile";
    // Profile 2 was the highest; with it gone the counter falls back to 1 and the next code
    // offered is 2 again.
    EXPECT_EQ(md.ExibirControle(1, "PER_CODIGO"), 1);
    EXPECT_EQ(f->edtCodigo()->text(), "2");
}

// Saving asks for the store and the name before anything else, even of a user who may not save;
// "Avançado" and "Importar" ask for the store; a change the database refuses is audited.
TEST_F(CadPerfil, TheStoreAndTheNameComeFirstAndARefusedChangeIsAudited)
{
    auto f = abrir();
    md.bMultiLoja = true; // a terminal of several stores
    f->edtCodigo()->setText("1");
    f->AnalisarModoTabela(false);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    ASSERT_TRUE(f->pnlLoja()->isVisible());
    // Remembered so that the same store can be put back once the refusals have been checked.
    const int loja = f->cbxLoja()->currentIndex();
    // Index -1 leaves a combo box with nothing selected.
    f->cbxLoja()->setCurrentIndex(-1);
    prompter.esperarMensagem("Selecione uma LOJA.");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    // Runs both handlers through pointers to members. They share one message, whose wording
    // differs from that of the save in its lower-case "loja".
    for (auto botao : {&TfrmCadPerfil::btnAvancadoClick, &TfrmCadPerfil::btnImportarClick}) {
        f->edtDescricao()->setFocus();
        prompter.esperarMensagem("Selecione uma loja.");
        (f.get()->*botao)();
        EXPECT_FALSE(f->pnlAvancado()->isVisible() || f->pnlImportar()->isVisible());
    }
    // Proves that each queued message really appeared; without it a handler that stayed silent
    // would pass unnoticed.
    EXPECT_TRUE(prompter.semRespostasPendentes());
    f->cbxLoja()->setCurrentIndex(loja);

    // A user who may only look is told of the missing name first, then refused.
    f->iPermissao = 1;
    f->edtDescricao()->clear();
    prompter.esperarMensagem("Preencha o campo Nome.");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->focusWidget(), f->edtDescricao());
    EXPECT_EQ(f->cEstadoTabela, 'E');
    // Checked between the two attempts, so that the missing name and the missing right are seen to
    // be reported one per save.
    EXPECT_TRUE(prompter.semRespostasPendentes());
    f->edtDescricao()->setText("GERÊNCIA GERAL");
    prompter.esperarMensagemContendo("ACESSO NÃO AUTORIZADO");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_TRUE(prompter.semRespostasPendentes());
    EXPECT_EQ(ler("SELECT PER_NOME FROM CADPERFIL WHERE LOJ_CODIGO = 1 AND PER_CODIGO = 1").asString(), "GERÊNCIA");

    // The exception has to exist before the trigger that raises it. The trigger rejects the name
    // RECUSADO alone, so other profile updates still go through.
    sql("CREATE EXCEPTION E_RECUSA_TESTE 'recusado pelo teste'");
    sql("CREATE TRIGGER T_RECUSA_TESTE FOR CADPERFIL BEFORE UPDATE AS BEGIN IF (NEW.PER_NOME = 'RECUSADO') THEN "
        "EXCEPTION E_RECUSA_TESTE; END");
    // With level 1 the save would be refused before it reached the trigger.
    f->iPermissao = 2;
    // Loading the profile again drops the unsaved "GERÊNCIA GERAL".
    f->edtCodigo()->setText("1");
    f->AnalisarModoTabela(false);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    // Counted just before the attempt, so the check at the end depends only on what this save
    // adds.
    const int alteracoes = linhasLog(RegrasUsuarios::ModCargosPerfis, 2);
    f->edtDescricao()->setText("RECUSADO");
    prompter.responder(true, "Confirma a alteração?").esperarMensagemContendo("recusado pelo teste");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_TRUE(prompter.semRespostasPendentes());
    EXPECT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(ler("SELECT PER_NOME FROM CADPERFIL WHERE LOJ_CODIGO = 1 AND PER_CODIGO = 1").asString(), "GERÊNCIA");
    // The profile is unchanged but one more audit row is there, so the audit entry must not be
    // undone together with the failed update.
    EXPECT_EQ(linhasLog(RegrasUsuarios::ModCargosPerfis, 2), alteracoes + 1);
}

} // namespace
