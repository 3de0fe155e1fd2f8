// The table and tab-card registries: a table stored under the next free number, the bulk creation
// (all or none) from "Avançado [F8]" with its own buttons, the delete that lowers the counter, and
// the card whose inactivation stays as it is and which keeps its mode when its save is refused.
#include "TerminaisTeste.h"

#include "backoffice/config/ui/TfrmCadMesa.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the two registry forms by key presses and button clicks against a database, then checks
// the rows, the counters and the form's mode. abrir builds a ready and visible form; a test seeds
// the counter or rows, types a code, and opens it for insertion with F3 or for editing with
// Return. Answers and expected messages are handed to prompter before the key that triggers them.
// cEstadoTabela tells the mode: 'B' is browsing, 'I' inserting and 'E' editing.
class CadMesa : public TerminaisTeste
{
protected:
    // Serves both registries, since Tela is the form class and the two strings name its form and
    // its counter. Those names are static state of Untcadpadrao, so each call overwrites the
    // previous ones and must do so before the form is constructed.
    template <class Tela> std::unique_ptr<Tela> abrir(const QString &form, const QString &controle)
    {
        Untcadpadrao::SetCodControle(controle);
        Untcadpadrao::SetFrmName(form);
        auto f = std::make_unique<Tela>();
        // EXPECT and not ASSERT, because ASSERT_TRUE can only be used in a function that returns
        // void.
        EXPECT_TRUE(CadastroCatalogoVenda::PrepararLojas(*f, form));
        // Without show() the isVisible() checks in the tests would fail, since a child widget is
        // not visible while its window is hidden.
        f->show();
        return f;
    }
    // Lists the tables as code:location in code order, for example "21:-,22:Varanda". COALESCE is
    // needed because joining a NULL location would make the whole item NULL, and LIST would then
    // drop that table. The inner SELECT does the ordering.
    QString mesas() { return texto("SELECT LIST(MES_CODIGO || ':' || COALESCE(MES_LOCALIZACAO, '-'), ',') FROM (SELECT * FROM CADMESA ORDER BY MES_CODIGO)"); }
};

TEST_F(CadMesa, TableTakesTheNextFreeNumberAndBulkCreationIsAllOrNone)
{
    auto f = abrir<TfrmCadMesa>(QStringLiteral("frmCadMesa"), QStringLiteral("MES_CODIGO"));
    (void)md->GerarControle(1, QStringLiteral("MES_CODIGO"), 20, true);
    // With the counter at 20, the number typed is the next free one.
    f->edtCodigo()->setText(QStringLiteral("21"));
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    // Number 21 is taken after the form has entered insertion but before its save, so the save
    // itself has to find the clash and move on to 22.
    executar("INSERT INTO CADMESA (LOJ_CODIGO, MES_CODIGO) VALUES (1, 21)"); // another PC
    f->edtLocalizacao->setText(QStringLiteral("Varanda"));
    // The answer is queued first because the question comes up while F5 is still being handled.
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    // The row without a location is the one inserted by the other PC; it must come through
    // untouched.
    EXPECT_EQ(mesas(), QStringLiteral("21:-,22:Varanda"));
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("MES_CODIGO")), 22);
    // The audit entry must carry 22, the number really stored, and not the 21 that was typed.
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/20/1/22 - Varanda")});

    // Three more from the counter: 23 to 25.
    tecla(f.get(), Qt::Key_F8);
    ASSERT_TRUE(f->pnlAvancado->isVisible());
    prompter->esperarMensagem(QStringLiteral("Digite uma quantidade válida para incremento."));
    // While the panel is open F5 saves the batch and not a record. With no quantity it only gives
    // the message, and the panel stays open for the next lines to use.
    tecla(f.get(), Qt::Key_F5);
    f->edtQuantidade->setText(QStringLiteral("3"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(mesas(), QStringLiteral("21:-,22:Varanda,23:-,24:-,25:-"));
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("MES_CODIGO")), 25);

    // A number in the way: none of the batch is stored.
    executar("INSERT INTO CADMESA (LOJ_CODIGO, MES_CODIGO) VALUES (1, 27)");
    tecla(f.get(), Qt::Key_F8);
    f->edtQuantidade->setText(QStringLiteral("3"));
    prompter->esperarMensagem(QStringLiteral("Erro ao gravar configuração."));
    tecla(f.get(), Qt::Key_F5);
    // Row 27 is left out of the count because the test itself inserted it.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADMESA WHERE MES_CODIGO IN (26, 28)"), 0);
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("MES_CODIGO")), 25);

    // Deleting the highest table lowers the counter to the next highest.
    f->edtCodigo()->setText(QStringLiteral("27"));
    // Return loads the typed code from the code field, so the focus goes there first; the
    // insertions with F3 are made without this step.
    f->edtCodigo()->setFocus();
    tecla(f.get(), Qt::Key_Return);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
    tecla(f.get(), Qt::Key_F4);
    // With 27 gone, the tables left are 21 to 25.
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("MES_CODIGO")), 25);
}

TEST_F(CadMesa, AdvancedButtonOpensTheBulkPanelWithItsOwnButtons)
{
    auto f = abrir<TfrmCadMesa>(QStringLiteral("frmCadMesa"), QStringLiteral("MES_CODIGO"));
    (void)md->GerarControle(1, QStringLiteral("MES_CODIGO"), 20, true);
    EXPECT_EQ(f->btnAvancado->text(), QStringLiteral("Avançado [F8]"));
    ASSERT_TRUE(f->btnAvancado->isVisible());
    ASSERT_TRUE(f->btnAvancado->isEnabled()) << "browse mode";
    f->btnAvancado->click();
    ASSERT_TRUE(f->pnlAvancado->isVisible());
    EXPECT_TRUE(f->btnSalvarAvancado->isVisible());
    EXPECT_EQ(f->btnSalvarAvancado->text(), QStringLiteral("Salvar [F5]"));
    EXPECT_EQ(f->btnCancelarAvancado->text(), QStringLiteral("Cancelar [F6]"));
    // While the panel is open, whatever could start another operation is locked. The casts give
    // the braced list one element type, without which the loop would not compile.
    for (QWidget *w : {static_cast<QWidget *>(f->btnAvancado), static_cast<QWidget *>(f->btnIncluir()),
                       static_cast<QWidget *>(f->btnSair()), f->pnlCodigo(), f->pnlLoja()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Its "Cancelar" closes it without a table; its "Salvar" creates them.
    f->btnCancelarAvancado->click();
    EXPECT_FALSE(f->pnlAvancado->isVisible());
    EXPECT_TRUE(f->btnAvancado->isEnabled());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADMESA"), 0);
    f->btnAvancado->click();
    // The counter is still at 20, so two tables become 21 and 22. Had the cancelled panel used up
    // numbers, the list checked below would start higher.
    f->edtQuantidade->setText(QStringLiteral("2"));
    f->btnSalvarAvancado->click();
    EXPECT_FALSE(f->pnlAvancado->isVisible());
    EXPECT_EQ(mesas(), QStringLiteral("21:-,22:-"));
    // Outside browse mode the button waits.
    f->edtCodigo()->setText(QStringLiteral("23"));
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    EXPECT_FALSE(f->btnAvancado->isEnabled());
    // "Não" to the save question: the table registry goes back to browsing.
    f->edtLocalizacao->setText(QStringLiteral("Salão"));
    prompter->responder(false, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    // A refused insertion leaves the mode here, unlike the refused card alteration in the next
    // test, which stays in 'E'.
    EXPECT_EQ(f->cEstadoTabela, 'B');
}

TEST_F(CadMesa, CardStaysInItsModeWhenItsSaveIsRefused)
{
    executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, 5, 'N')");
    auto f = abrir<TfrmCadCartao>(QStringLiteral("FRMCADCARTAO"), QStringLiteral("CAR_CODIGO"));
    f->edtCodigo()->setText(QStringLiteral("5"));
    f->edtCodigo()->setFocus();
    tecla(f.get(), Qt::Key_Return);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    f->edtChip->setText(QStringLiteral("Z9"));
    prompter->responder(false, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtChip->text(), QStringLiteral("Z9")) << "what was typed stays";
    // The second F5 comes without reloading or retyping, which works only if the refusal kept both
    // the mode and the chip.
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(texto("SELECT CAR_CHIP FROM CADCARTAO WHERE CAR_CODIGO = 5"), QStringLiteral("Z9"));
}

// A card keeps the number printed on it: when another terminal took that number meanwhile it is
// not stored under another one, the operator is told and the registry returns to browsing with
// the focus on the code; stored, it raises the counter to itself.
TEST_F(CadMesa, CardKeepsItsTypedNumberWhenAnotherTerminalTookIt)
{
    auto f = abrir<TfrmCadCartao>(QStringLiteral("FRMCADCARTAO"), QStringLiteral("CAR_CODIGO"));
    (void)md->GerarControle(1, QStringLiteral("CAR_CODIGO"), 7, true);
    f->edtCodigo()->setText(QStringLiteral("8"));
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    // Inserted after F3, so that the clash shows only when the card is saved.
    executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_CHIP, CAR_SITUACAO) VALUES (1, 8, 'OUTRO', 'N')"); // another PC
    f->edtChip->setText(QStringLiteral("X1"));
    // One F5 leads to both: the question is accepted first, and then the failed save gives its
    // message.
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    prompter->esperarMensagem(QStringLiteral("Não foi possível gravar o código 8."));
    tecla(f.get(), Qt::Key_F5);
    // The filter starts at 8 so that a card wrongly moved to 9, as a table would be, shows up in
    // the list.
    EXPECT_EQ(texto("SELECT LIST(CAR_CODIGO || ':' || CAR_CHIP) FROM CADCARTAO WHERE CAR_CODIGO >= 8"), QStringLiteral("8:OUTRO"));
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("CAR_CODIGO")), 7);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(f->focusWidget(), f->edtCodigo());

    // The first form is destroyed before abrir sets the shared static names again.
    f.reset();
    auto g = abrir<TfrmCadCartao>(QStringLiteral("FRMCADCARTAO"), QStringLiteral("CAR_CODIGO"));
    g->edtCodigo()->setText(QStringLiteral("9"));
    tecla(g.get(), Qt::Key_F3);
    ASSERT_EQ(g->cEstadoTabela, 'I');
    g->edtChip->setText(QStringLiteral("X1"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(g.get(), Qt::Key_F5);
    EXPECT_EQ(texto("SELECT CAR_CHIP FROM CADCARTAO WHERE CAR_CODIGO = 9"), QStringLiteral("X1"));
    // The counter goes from 7 straight to 9, taking the typed number and not the next step, which
    // would be 8.
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("CAR_CODIGO")), 9);
}

TEST_F(CadMesa, CardKeepsItsInactivationWhenItsChipChanges)
{
    // This 'I' is the card's situation, shown as "Inativo"; it has nothing to do with the 'I' of
    // cEstadoTabela.
    executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO, CAR_MOTIVOINATIVACAO, CAR_DTINATIVACAO) "
             "VALUES (1, 5, 'I', 'PERDIDO', '2026-03-01')");
    auto f = abrir<TfrmCadCartao>(QStringLiteral("FRMCADCARTAO"), QStringLiteral("CAR_CODIGO"));
    f->edtCodigo()->setText(QStringLiteral("5"));
    f->edtCodigo()->setFocus();
    tecla(f.get(), Qt::Key_Return);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtSituacao->text(), QStringLiteral("Inativo"));
    // Stored year first and shown day first; day and month differ, so swapping them would be
    // noticed.
    EXPECT_EQ(f->edtDataInativacao->text(), QStringLiteral("01/03/2026"));
    f->edtChip->setText(QStringLiteral("A1B2"));
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    // Only the chip may differ from the inserted row. A NULL in any column makes the joined text
    // NULL, so a lost reason or date fails the check as well.
    EXPECT_EQ(texto("SELECT CAR_CHIP || '/' || CAR_SITUACAO || '/' || CAR_MOTIVOINATIVACAO || '/' || CAR_DTINATIVACAO FROM CADCARTAO "
                    "WHERE CAR_CODIGO = 5"),
              QStringLiteral("A1B2/I/PERDIDO/2026-03-01"));
    // A new card is "Normal".
    f->edtCodigo()->setText(QStringLiteral("6"));
    tecla(f.get(), Qt::Key_F3);
    f->edtChip->setText(QStringLiteral("C3"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    // The form goes on from an inactive card to a new one, so this also shows that the situation
    // of card 5 is not carried over.
    EXPECT_EQ(texto("SELECT CAR_CHIP || '/' || CAR_SITUACAO FROM CADCARTAO WHERE CAR_CODIGO = 6"), QStringLiteral("C3/N"));
}

} // namespace
