// The sales sectors: include (and the next free code when the proposed one was taken), edit,
// look up, delete, the checks that keep what was typed, and homologation mode without the
// head-office sale type.
#include "TelasCatalogoIITeste.h"

#include "backoffice/catalogue/ui/TfrmCadSetorVenda.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QLineEdit>

namespace {

// Fixture for the sales sector screen. Tests open it with abrir, bring up an existing sector with
// carregar and compare the stored row through gravado, while the next free code is followed in the
// control row.
class CadSetorVenda : public TelasCatalogoIITeste
{
protected:
    std::unique_ptr<TfrmCadSetorVenda> abrir()
    {
        // Both values are held outside the form, so they are set before it is constructed.
        Untcadpadrao::SetCodControle(QStringLiteral("SET_CODIGO"));
        Untcadpadrao::SetFrmName(QStringLiteral("FrmCadSetorVenda"));
        auto f = std::make_unique<TfrmCadSetorVenda>();
        EXPECT_TRUE(CadastroCatalogoVenda::PrepararLojas(*f, QStringLiteral("FrmCadSetorVenda")));
        f->show();
        return f;
    }
    // Returns name and sale type as one text, such as "TERRAÇO/12", or "SALÃO/null" when the type
    // is null. The count comes first so that a missing row reads "<nenhum>" and is not confused
    // with a row holding null.
    QString gravado(int codigo)
    {
        if (contar(QStringLiteral("SELECT COUNT(*) FROM CADSETORVENDA WHERE LOJ_CODIGO = 1 AND SET_CODIGO = :C"), {{"C", codigo}}) == 0)
            return QStringLiteral("<nenhum>");
        const SqlValue tvs = ler(QStringLiteral("SELECT SET_TVS FROM CADSETORVENDA WHERE LOJ_CODIGO = 1 AND SET_CODIGO = :C"), {{"C", codigo}});
        return ler(QStringLiteral("SELECT SET_NOME FROM CADSETORVENDA WHERE LOJ_CODIGO = 1 AND SET_CODIGO = :C"), {{"C", codigo}}).asString()
            + QLatin1Char('/') + (tvs.isNull() ? QStringLiteral("null") : QString::number(tvs.asInteger()));
    }
    void carregar(TfrmCadSetorVenda &f, int codigo)
    {
        f.edtCodigo()->setText(QString::number(codigo));
        // Return acts on the field that has the focus, so without this the code would not be
        // looked up.
        f.edtCodigo()->setFocus();
        tecla(&f, Qt::Key_Return);
    }
};

TEST_F(CadSetorVenda, IncludeStoresUnderTheNextFreeCodeAndEnterInTheSaleTypeSaves)
{
    auto f = abrir();
    ASSERT_EQ(f->iPermissao, 2);
    EXPECT_EQ(f->edtCodigo()->text(), "1");
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    // Code 1 is taken behind the screen's back while the inclusion is open, as another workstation
    // could do. The save then has to move on to 2 instead of failing or overwriting.
    executar("INSERT INTO CADSETORVENDA (LOJ_CODIGO, SET_CODIGO, SET_NOME, SET_TVS) VALUES (1, 1, 'OUTRO', 1)");
    // Typed in lower case on purpose: the sector is stored in capitals.
    f->edtNome->setText(QStringLiteral("terraço"));
    f->edtTVS->setText(QStringLiteral("12"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    f->edtTVS->setFocus();
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(gravado(2), QStringLiteral("TERRAÇO/12"));
    EXPECT_EQ(gravado(1), QStringLiteral("OUTRO/1"));
    // The counter follows the code really used, 2, not the 1 that was proposed.
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("SET_CODIGO")), 2);
    // The third number of an audit line is the action: 1 for including, 2 for changing and 3 for
    // deleting. The sector's code and name follow it.
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/38/1/2 - TERRAÇO")});
}

TEST_F(CadSetorVenda, MissingFieldsAndInvalidCodesAreRefusedKeepingWhatWasTyped)
{
    auto f = abrir();
    tecla(f.get(), Qt::Key_F3);
    f->edtNome->setText(QStringLiteral("BAR"));
    // Only the sale type is listed, as the name was filled in.
    prompter->esperarMensagem(QStringLiteral("Existem campo(s) obrigatorio(s) não preenchidos.\rTipo venda site"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'I');
    EXPECT_EQ(f->edtNome->text(), "BAR");
    EXPECT_EQ(gravado(1), "<nenhum>");
    // The refused save left the inclusion open; it is cancelled so that the codes below are typed
    // while browsing.
    prompter->responder(true, QStringLiteral("Deseja cancelar a inclusão?"));
    tecla(f.get(), Qt::Key_F6);

    // Zero lies just below the first usable code, and 32768 is one more than a signed 16-bit
    // integer can hold.
    for (const char *codigo : {"0", "32768"}) {
        f->edtCodigo()->setText(QString::fromLatin1(codigo));
        prompter->esperarMensagem(QStringLiteral("Código inválido."));
        tecla(f.get(), Qt::Key_Return);
        EXPECT_EQ(f->cEstadoTabela, 'B') << codigo;
    }
}

TEST_F(CadSetorVenda, EditLookUpAndDeleteWhichFreesTheCode)
{
    executar("INSERT INTO CADSETORVENDA (LOJ_CODIGO, SET_CODIGO, SET_NOME, SET_TVS) VALUES (1, 1, 'SALÃO', 3)");
    executar("INSERT INTO CADSETORVENDA (LOJ_CODIGO, SET_CODIGO, SET_NOME, SET_TVS) VALUES (1, 2, 'VARANDA', 4)");
    // The rows were inserted directly, so the counter has to be brought up to 2 by hand; otherwise
    // the delete below would have no last code to free.
    executar("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, SET_CODIGO) VALUES (1, 2) MATCHING (LOJ_CODIGO)");
    auto f = abrir();
    // "VAR" matches VARANDA but not SALÃO, so Return in the search picks sector 2.
    aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) {
        digitar(w, QStringLiteral("VAR"));
        tecla(w, Qt::Key_Return);
    });
    tecla(f.get(), Qt::Key_F2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtNome->text(), "VARANDA");
    EXPECT_EQ(f->edtTVS->text(), "4");
    f->edtTVS->setText(QStringLiteral("5"));
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(gravado(2), "VARANDA/5");

    carregar(*f, 2);
    prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(gravado(2), "<nenhum>");
    // Deleting the highest code takes the counter back from 2 to 1, so the screen proposes 2
    // again.
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("SET_CODIGO")), 1);
    EXPECT_EQ(f->edtCodigo()->text(), "2");
    // The lines pile up over the test: first the change, then the deletion. The two direct inserts
    // left none, since auditing is done by the screen.
    EXPECT_EQ(auditoria(), (QStringList{QStringLiteral("1/38/2/2 - VARANDA"), QStringLiteral("1/38/3/2 - VARANDA")}));

    f->edtCodigo()->setText(QStringLiteral("1"));
    // Including under a code that exists does not fail: once the question is accepted, the sector
    // is opened for editing.
    prompter->responder(true, QStringLiteral("Já existe Setor de Venda com o código 1. Deseja alterá-lo?"));
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->cEstadoTabela, 'E');
}

// A change the database refuses leaves the sector as it was, and the attempt is still audited.
TEST_F(CadSetorVenda, ARefusedChangeIsAuditedAndChangesNothing)
{
    executar("INSERT INTO CADSETORVENDA (LOJ_CODIGO, SET_CODIGO, SET_NOME, SET_TVS) VALUES (1, 1, 'SALÃO', 3)");
    executar("CREATE EXCEPTION E_RECUSA_TESTE 'recusado pelo teste'");
    // The trigger refuses only this one name and only on update, so the row inserted above is not
    // affected and the failure arises inside the screen's own save.
    executar("CREATE TRIGGER T_RECUSA_TESTE FOR CADSETORVENDA BEFORE UPDATE AS BEGIN IF (NEW.SET_NOME = 'RECUSADO') THEN "
             "EXCEPTION E_RECUSA_TESTE; END");
    auto f = abrir();
    carregar(*f, 1);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    f->edtNome->setText(QStringLiteral("RECUSADO"));
    // Two things are queued in order: the answer to the question, then the database's error
    // message.
    prompter->responder(true, QStringLiteral("Confirma a alteração?")).esperarMensagemContendo(QStringLiteral("recusado pelo teste"));
    tecla(f.get(), Qt::Key_F5);
    // Proves that the error message really came up; an unused expectation would still be pending.
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(gravado(1), "SALÃO/3");
    // The audit line carries the refused name while the row keeps the old one, so the line
    // survives the failed change.
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/38/2/1 - RECUSADO")});
}

TEST_F(CadSetorVenda, InHomologationModeTheSectorIsSavedWithoutSaleType)
{
    // Set before the screen opens, because the sale type field is already hidden when it is shown.
    md->gb_SISTHMLG = true;
    auto f = abrir();
    EXPECT_FALSE(f->edtTVS->isVisible());
    tecla(f.get(), Qt::Key_F3);
    f->edtNome->setText(QStringLiteral("SALÃO"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    // The empty sale type, refused as a missing field in normal mode, is accepted here and stored
    // as null rather than zero.
    EXPECT_EQ(gravado(1), QStringLiteral("SALÃO/null"));
}

TEST_F(CadSetorVenda, ViewAccessCannotIncludeOrSave)
{
    // The user is switched before opening, so that the screen comes up with permission 1, view
    // only, instead of the 2 seen in the include test.
    md->sUSU_NOME = QStringLiteral("BETO");
    executar("INSERT INTO CADSETORVENDA (LOJ_CODIGO, SET_CODIGO, SET_NOME, SET_TVS) VALUES (1, 1, 'SALÃO', 3)");
    auto f = abrir();
    EXPECT_EQ(f->iPermissao, 1);
    prompter->esperarMensagem(semAcesso());
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    carregar(*f, 1);
    // View access still loads the sector and reaches the editing state; it is the save that is
    // refused, so the row has to be checked as well.
    ASSERT_EQ(f->cEstadoTabela, 'E');
    f->edtNome->setText(QStringLiteral("OUTRO"));
    prompter->esperarMensagem(semAcesso());
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(gravado(1), QStringLiteral("SALÃO/3"));
}

} // namespace
