// The sale types' registration: include, edit, look up and delete (allowed and refused), the next
// free code when the proposed one was taken, and the read-only access under head-office
// synchronisation.
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/catalogue/ui/TfrmCadTipoVenda.h"
#include "sale/model/TMD.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

using Apoio::MensagemFK;

// The tests work on a demo store with sale types up to code 5 and drive the form by keys: F2
// searches, F3 includes, F4 deletes, F5 saves and F6 cancels. A code confirmed with Enter loads
// its row and moves cEstadoTabela from 'B' to 'E', while F3 on a free code moves it to 'I'.
// Questions and messages are queued on prompter before the key that raises them. Outcomes are
// checked in the stored row, in the code counter that proposes the next code and in the audit
// entries.
class CadTipoVenda : public TelasCatalogoVendaTeste
{
protected:
    std::unique_ptr<TfrmCadTipoVenda> abrir()
    {
        // Both names are set through Untcadpadrao and not on the form, so they are put in place
        // before the form is built and prepared.
        Untcadpadrao::SetCodControle(QStringLiteral("TPV_CODIGO"));
        Untcadpadrao::SetFrmName(QStringLiteral("FRMCADTIPOVENDA"));
        auto f = std::make_unique<TfrmCadTipoVenda>();
        EXPECT_TRUE(CadastroCatalogoVenda::PrepararLojas(*f, QStringLiteral("FRMCADTIPOVENDA")));
        f->show();
        return f;
    }
    QString gravado(int codigo)
    {
        QStringList l;
        // The order of the columns fixes the text the tests compare, name, production text, active
        // flag and mode, as in "MESA/SALAO/S/3".
        for (const char *coluna : {"TPV_NOME", "TPV_DESCRICAOPRODUCAO", "TPV_ATIVO", "TPV_CODIGOFC"}) {
            const SqlValue v = ler(QStringLiteral("SELECT %1 FROM CADTIPOVENDA WHERE LOJ_CODIGO = 1 AND TPV_CODIGO = :C")
                                       .arg(QLatin1String(coluna)),
                                   {{"C", codigo}});
            l << v.asString();
        }
        // The count tells a missing row from one with empty columns. Code 6 stored without a
        // production text reads "OUTRO//S/1", while an absent code reads "<nenhum>".
        return contar(QStringLiteral("SELECT COUNT(*) FROM CADTIPOVENDA WHERE LOJ_CODIGO = 1 AND TPV_CODIGO = :C"), {{"C", codigo}}) == 0
            ? QStringLiteral("<nenhum>")
            : l.join(QLatin1Char('/'));
    }
    void carregar(TfrmCadTipoVenda &f, int codigo)
    {
        f.edtCodigo()->setText(QString::number(codigo));
        f.edtCodigo()->setFocus();
        tecla(&f, Qt::Key_Return);
    }
};

TEST_F(CadTipoVenda, IncludeTakesTheNextFreeCodeWhenTheProposedOneWasTaken)
{
    auto f = abrir();
    // Permission 2 allows writing. The synchronisation test below expects 1, which leaves the
    // screen for viewing.
    ASSERT_EQ(f->iPermissao, 2);
    EXPECT_EQ(f->edtCodigo()->text(), "6"); // the demo's counter is 5
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    EXPECT_TRUE(f->ckbAtivo->isChecked());
    // Another terminal stores code 6 meanwhile.
    executar("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_NOME, TPV_ATIVO, TPV_CODIGOFC) VALUES (1, 6, 'OUTRO', 'S', 1)");
    // Typed in small letters on purpose: both texts are stored in capitals, the accented letter
    // included.
    f->edtNome->setText(QStringLiteral("balcão expresso"));
    f->edtDescProducao->setText(QStringLiteral("expresso"));
    // The list position is not the stored mode. Position 5 is stored as 6 here, and position 1 as
    // 2 in the test on the online ordering mode.
    f->cbxTPV_CODIGOFC->setCurrentIndex(5); // "NF-e"
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(gravado(7), QStringLiteral("BALCÃO EXPRESSO/EXPRESSO/S/6"));
    EXPECT_EQ(gravado(6), "OUTRO//S/1");
    // The counter follows the code really used, 7, and not the 6 first proposed, so the screen
    // goes on to propose 8.
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("TPV_CODIGO")), 7);
    EXPECT_EQ(f->edtCodigo()->text(), "8");
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/43/1/7-BALCÃO EXPRESSO")});
}

TEST_F(CadTipoVenda, DecliningTheSaveQuestionWritesNothing)
{
    auto f = abrir();
    tecla(f.get(), Qt::Key_F3);
    f->edtNome->setText(QStringLiteral("VIAGEM"));
    f->edtDescProducao->setText(QStringLiteral("VIAGEM"));
    f->cbxTPV_CODIGOFC->setCurrentIndex(0);
    prompter->responder(false, QStringLiteral("Confirma a inclusão?"));
    f->ckbAtivo->setFocus();
    tecla(f.get(), Qt::Key_Return); // Enter on "Ativo" saves
    // A "No" also leaves the inclusion: the form returns to 'B' and code 6 stays free.
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(gravado(6), "<nenhum>");
}

TEST_F(CadTipoVenda, AnOnlineOrderingModeOpensWithoutModeAndMustBeChosenBeforeSaving)
{
    auto f = abrir();
    carregar(*f, 4); // "APLICATIVO ENTREGA", mode 8
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtNome->text(), "APLICATIVO ENTREGA");
    // Mode 8 has no entry in the list, so nothing is selected, and the stored 8 stays in the row
    // until a mode is chosen and saved.
    EXPECT_EQ(f->cbxTPV_CODIGOFC->currentIndex(), -1);
    // The refusal names the empty field after the carriage return, and the form stays in 'E' so
    // that the field can be completed.
    prompter->esperarMensagem(QStringLiteral("Existem campo(s) obrigatorio(s) não preenchidos.\rModalidade"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(gravado(4), "APLICATIVO ENTREGA/APP ENTREGA/S/8");

    f->cbxTPV_CODIGOFC->setCurrentIndex(1); // "Delivery"
    f->ckbAtivo->setChecked(false);
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(gravado(4), "APLICATIVO ENTREGA/APP ENTREGA/N/2");
}

TEST_F(CadTipoVenda, IncludeOnAnExistingCodeAsksBeforeEditing)
{
    auto f = abrir();
    f->edtCodigo()->setText(QStringLiteral("3"));
    prompter->responder(false, QStringLiteral("Já existe tipo de venda com o código 3. Deseja alterá-lo?"));
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    // The code is typed again so that the second attempt does not depend on what the field shows
    // after the "No".
    f->edtCodigo()->setText(QStringLiteral("3"));
    prompter->responder(true, QStringLiteral("Já existe tipo de venda com o código 3. Deseja alterá-lo?"));
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtNome->text(), "MESA");
}

TEST_F(CadTipoVenda, DeleteIsRefusedWhileAProductIsWithdrawnFromTheTypeAndLowersTheCounterOtherwise)
{
    // This row points at type 3, so the database's foreign key stops its deletion.
    executar("INSERT INTO CADPRODUTOINATIVOTPV (LOJ_CODIGO, PRO_CODIGO, TPV_CODIGO) VALUES (1, 101, 3)");
    auto f = abrir();
    carregar(*f, 3);
    // The two reactions are queued in the order they occur: the question is answered first, then
    // the refusal is shown.
    prompter->responder(true, QStringLiteral("Confirma Exclusão?")).esperarMensagem(MensagemFK);
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(gravado(3), "MESA/SALAO/S/3");
    EXPECT_EQ(f->cEstadoTabela, 'E');
    // The refused deletion leaves type 3 open for editing, so the edit is cancelled before another
    // code is loaded.
    prompter->responder(true, QStringLiteral("Deseja cancelar a alteração?"));
    tecla(f.get(), Qt::Key_F6);

    carregar(*f, 5);
    prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(gravado(5), "<nenhum>");
    // Code 5 was the counter's current value, so its deletion takes the counter down to 4.
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("TPV_CODIGO")), 4);
    EXPECT_EQ(f->edtCodigo()->text(), "5"); // the freed code is proposed again
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/43/3/5-APP RETIRADA")}); // the deletion names the production text
}

TEST_F(CadTipoVenda, SearchLoadsTheChosenType)
{
    auto f = abrir();
    // The handler is registered before F2 because the search is modal: the key call does not
    // return until the search window has closed.
    aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) {
        digitar(w, QStringLiteral("DEL"));
        tecla(w, Qt::Key_Return);
    });
    tecla(f.get(), Qt::Key_F2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtCodigo()->text(), "2");
    EXPECT_EQ(f->edtNome->text(), "DELIVERY");
    EXPECT_EQ(f->cbxTPV_CODIGOFC->currentText(), "Delivery");
}

TEST_F(CadTipoVenda, UnderHeadOfficeSynchronisationTypesCanOnlyBeLookedAt)
{
    // Set before opening, since the permission is already fixed once the form is open. The same
    // user has permission 2 without synchronisation.
    md->gb_Sincronismo = true;
    auto f = abrir();
    EXPECT_EQ(f->iPermissao, 1);
    prompter->esperarMensagem(semAcesso());
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    carregar(*f, 1);
    // Viewing uses the same state 'E' as editing, so the state alone does not tell that a save is
    // allowed. The refusal comes at F5 and the row keeps its name.
    ASSERT_EQ(f->cEstadoTabela, 'E');
    f->edtNome->setText(QStringLiteral("OUTRO NOME"));
    prompter->esperarMensagem(semAcesso());
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(gravado(1), QStringLiteral("BALCÃO/BALCAO/S/1"));
}

TEST_F(CadTipoVenda, AUserWithoutAccessNeverSeesTheScreen)
{
    // With the permission row removed this user has no access at all, not even viewing, and is
    // turned away before a window opens.
    executar("DELETE FROM CADPERMISSAO WHERE USU_NOME = 'BETO' AND PRG_FORM = 'FRMCADTIPOVENDA'");
    md->sUSU_NOME = QStringLiteral("BETO");
    prompter->esperarMensagemContendo(QStringLiteral("ACESSO NÃO AUTORIZADO!"));
    TfrmCadTipoVenda::ExibirForm(QStringLiteral("FRMCADTIPOVENDA"), QStringLiteral("TPV_CODIGO")); // returns at once
}

} // namespace
