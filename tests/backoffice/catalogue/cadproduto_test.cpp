// Products: a new product with its levels and tax data written in one transaction, loading by
// code or barcode, every refusal with its message and nothing written, deletion allowed and
// refused, the lock against a second terminal, one-level prices, main and reference products,
// the picture and the caption.
#include "CadProdutoTeste.h"

#include "backoffice/catalogue/ImagemCatalogo.h"
#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "backoffice/catalogue/ui/TfrmCadGrupoProduto.h"
#include "backoffice/catalogue/ui/TfrmCadProduto.h"
#include "backoffice/catalogue/ui/TfrmCadProdInfoNutr.h"
#include "backoffice/catalogue/ui/TfrmCadProdRece.h"
#include "backoffice/catalogue/ui/TfrmCadProdutoNivel.h"
#include "core/TMDCore.h"
#include "sale/model/TMD.h"
#include "sale/online/TMDZuntFood.h"
#include "support/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace {

// Runs the product screen as a user would: a test opens the form, types into its fields and sends
// function keys, then compares the database with what was expected. Questions and messages go to
// the scripted prompter, so an answer has to be queued before the key that raises its question,
// and a dialog's handler before the key or click that opens it. Product F3 starts an inclusion, F5
// saves, F6 cancels, F4 deletes and F8 opens the levels. The helpers here fill a valid product and
// read rows back through attachments of their own.
class CadProduto : public CadProdutoTeste
{
protected:
    // Joins the columns of the first row with '/', so a whole row is compared as one text: a rate
    // of 18 and a CFOP of 5102 give "18/5102". A null column reads "null" and an empty result
    // "<nenhum>", which keeps both apart from an empty string.
    QString linha(const QString &sql, const SqlParams &p = {})
    {
        // A separate attachment and transaction see what the screen has committed, not what it
        // still holds open, so a value found here has really been written.
        auto att = db.anexar();
        auto tr = att->startTransaction();
        DataSetPtr ds = att->query(*tr, sql, p);
        if (ds->IsEmpty())
            return QStringLiteral("<nenhum>");
        QStringList v;
        for (int i = 0; i < ds->FieldCount(); ++i)
            v << (ds->Field(i).isNull() ? QStringLiteral("null") : ds->Field(i).asString().trimmed());
        return v.join(QLatin1Char('/'));
    }
    // Counts one product's rows in store 1. SQL takes no parameter for a table name, so the name
    // goes into the text through arg(), while the product code stays a bound parameter.
    int contar(const QString &tabela, int produto)
    {
        return int(ler(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P").arg(tabela), {{"P", produto}})
                       .asInteger());
    }
    // Fills what a valid new product needs (multi-level mode: one level through the dialog).
    void preencherValido(TfrmCadProduto &f, const QString &preco = QStringLiteral("12,50"))
    {
        // The form must already be in inclusion. Group 3 has to exist in the test data, because an
        // unknown group is a refusal of its own.
        f.dbedtCodGrupo->setText("3");
        f.dbeDescricao->setText(QStringLiteral("Torta de frango"));
        f.dbeUnidade->setText("un");
        f.dbeCST->setText("00");
        f.dbePRO_ST->setText("T");
        f.dbeAliquota->setText("18,00");
        f.dbeCFOP->setText("5102");
        f.dbePRO_NCM->setText("19059090");
        // The first entry of these two lists is stored as 'A' for PRO_IAT and 'P' for PRO_IPPT.
        // Left without a choice, PRO_IAT stops the save.
        f.cbxPRO_IAT->setCurrentIndex(0);
        f.cbxPRO_IPPT->setCurrentIndex(0);
        // Registered before F8 is sent, because the dialog is worked while that key press is still
        // being handled. Inside it F3 begins a level, F5 confirms it, and F7 closes the dialog so
        // that F8 can return.
        aoAbrirModal(QStringLiteral("frmCadProdutoNivel"), [this, preco](QWidget *w) {
            auto *d = static_cast<TfrmCadProdutoNivel *>(w);
            tecla(d, Qt::Key_F3);
            d->edtDescNivel->setText("UN");
            d->ccyValor->setText(preco);
            // This answer is used up by the level's F5. The product's own save asks the same
            // question again, so the caller has to queue a second answer.
            prompter->responder(true, "Confirma a inclusão?");
            tecla(d, Qt::Key_F5);
            tecla(d, Qt::Key_F7);
        });
        tecla(&f, Qt::Key_F8);
    }
    // The counter holds the last code given out, so the next product gets one more. Call it before
    // the save: afterwards the counter equals the saved code, and this would return the one after
    // it.
    int proximo() { return md->ExibirControle(1, "PRO_CODIGO") + 1; }
};

} // namespace

TEST_F(CadProduto, NewProductWithLevelsAndTaxDataIsWrittenInOneGo)
{
    auto f = abrirProduto();
    const int codigo = proximo();
    // The screen already offers the next code when it opens, before F3 is pressed.
    ASSERT_EQ(f->edtCodigo()->text(), QString::number(codigo));
    tecla(f.get(), Qt::Key_F3);
    // The state is 'I' while a new product is typed, 'E' while a stored one is edited, and 'B'
    // once the record has been saved or let go.
    ASSERT_EQ(f->cEstadoTabela, 'I');
    preencherValido(*f);
    // Has to stop the test on failure, since the next check reads a cell of row 0 that would not
    // exist in an empty model.
    ASSERT_EQ(f->mdlNiveis->rowCount(), 1);
    EXPECT_EQ(f->mdlNiveis->item(0, 2)->text(), "12,50");
    EXPECT_EQ(contar("CADPRODUTO", codigo), 0) << "levels wait for the product's save";
    prompter->responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    // When the save is refused, the texts the prompter has seen are printed, which shows the
    // message that stopped it.
    ASSERT_EQ(f->cEstadoTabela, 'B') << prompter->textos().join('|').toStdString();
    const SqlParams p{{"P", codigo}};
    // The description and the unit are typed in lower case and stored in capitals. The last three
    // values were not typed: a new product is active and has the other two flags at 'N'.
    EXPECT_EQ(linha("SELECT GRP_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_ATIVO, PRO_PARTICIPATC, PRO_REGISTRAR FROM CADPRODUTO "
                    "WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P", p),
              "3/TORTA DE FRANGO/UN/S/N/N");
    // "18,00" is stored as the number 18, which reads back without decimals. The item type and the
    // scale flag were left alone, and give -1 and 'N'.
    EXPECT_EQ(linha("SELECT PRO_CST, PRO_ST, PRO_ALIQUOTA, PRO_CFOP, PRO_NCM, PRO_IAT, PRO_IPPT, PRO_TIPOITEM, PRO_BALANCA "
                    "FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P", p),
              "00/T/18/5102/19059090/A/P/-1/N");
    // The level confirmed in the dialog gets number 1 and is active. Its "12,50", typed with a
    // decimal comma, comes back as 12.5.
    EXPECT_EQ(linha("SELECT PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P", p),
              "1/UN/12.5/S");
    EXPECT_EQ(md->ExibirControle(1, "PRO_CODIGO"), codigo);
    EXPECT_EQ(md->ExibirControle(1, "VER_VERSAODADOS"), 1);
    const QString t = QString::number(codigo) + " - TORTA DE FRANGO";
    // One inclusion leaves two audit entries, type 2 before type 1, and the list comparison checks
    // that order too. Both carry the code and the description in capitals, as stored.
    EXPECT_EQ(auditoria(5), (QStringList{"2:" + t, "1:" + t}));
}

// One refused save. The test fills a valid product first and then lets estragar damage it, so the
// expected message can be traced to that one change.
struct CasoRecusa
{
    // Goes into the trace, so a failure inside the loop names the case it belongs to.
    const char *nome;
    std::function<void(TfrmCadProduto &)> estragar;
    // The complete message, not a fragment, held as UTF-8 and converted before it is compared.
    const char *mensagem;
    // Switches on both NFC-e flags for the cases whose rule is expected under them. Rows that
    // leave it out run with the flags off.
    bool nfce = false;
};

TEST_F(CadProduto, EachCheckRefusesWithItsMessageKeepsTheTypingAndWritesNothing)
{
    // Missing fields are gathered into one message, separated by \r, and a unit made of spaces
    // counts as missing. The two CFOP cases stop at different checks: 1102 fails on its first
    // digit, while 5999 begins with 5 and so gets as far as the table, where it is not found.
    const std::vector<CasoRecusa> casos{
        {"sem descrição nem unidade", [](TfrmCadProduto &f) { f.dbeDescricao->clear(); f.dbeUnidade->setText("  "); },
         "Preencha o(s) campo(s)\r-DESCRIÇÃO\r-UNIDADE\r"},
        {"grupo inexistente", [](TfrmCadProduto &f) { f.dbedtCodGrupo->setText("77"); }, "Grupo de produto não cadastrado."},
        {"CST fora da tabela", [](TfrmCadProduto &f) { f.dbeCST->setText("XX"); }, "C.S.T do Produto não cadastrado."},
        {"CFOP de entrada", [](TfrmCadProduto &f) { f.dbeCFOP->setText("1102"); },
         "Número de CFOP informado para NFC-e é inválido, Por favor informar CFOP de inicio 5"},
        {"CFOP não cadastrado", [](TfrmCadProduto &f) { f.dbeCFOP->setText("5999"); }, "CFOP inválido."},
        {"IAT em branco", [](TfrmCadProduto &f) { f.cbxPRO_IAT->setCurrentIndex(-1); },
         "Escolha uma opção para o indicador de arendondamento/truncamento."},
        {"balança sem tipo", [](TfrmCadProduto &f) { f.ckbPRO_BALEXPORTAR->setChecked(true); },
         "Selecione o tipo de impressão para o produto."},
        {"NFC-e: CST 10", [](TfrmCadProduto &f) { f.dbeCST->setText("10"); }, "C.S.T do Produto não permitido para NFC-e.", true},
        {"NFC-e: CST 20 sem redução", [](TfrmCadProduto &f) { f.dbeCST->setText("20"); },
         "C.S.T do Produto necessita que seja informado o valor da Redução de Base.", true},
        {"NFC-e: CST 41 sem motivo", [](TfrmCadProduto &f) { f.dbeCST->setText("41"); f.dbePRO_ST->setText("N"); },
         "Motivo da Desoneração do ICMS é de preenchimento obrigatório para o C.S.T. informado.", true},
        {"NFC-e: sem NCM", [](TfrmCadProduto &f) { f.dbePRO_NCM->clear(); }, "Digite o NCM do produto.", true},
    };
    for (const CasoRecusa &c : casos) {
        SCOPED_TRACE(c.nome);
        // Assigned in every round, not just when needed, so the flags of one case do not carry
        // over to the next. They are in place before the form opens.
        md->gb_PDVTrabNotaFiscCons = md->gb_NFCSAT = c.nfce;
        auto f = abrirProduto();
        const int codigo = proximo();
        tecla(f.get(), Qt::Key_F3);
        preencherValido(*f);
        // The NFC-e cases also get a choice in these four lists, so that the refusal is about what
        // estragar changed and not about a list left empty.
        if (c.nfce) {
            f->dbcbxOCS_CODIGO->setCurrentIndex(0);
            f->dbcbxPIS_CST->setCurrentIndex(0);
            f->bdcbxCOF_CST->setCurrentIndex(0);
            f->bdcbxCMI_CODIGO->setCurrentIndex(0);
        }
        c.estragar(*f);
        // Taken after the damage, because the first case clears the description, and what must
        // survive the refusal is what the screen held when F5 was pressed.
        const QString descricao = f->dbeDescricao->text();
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        tecla(f.get(), Qt::Key_F5);
        // A message that was expected but did not appear stays pending. Without this check, a save
        // that stopped silently would pass.
        EXPECT_TRUE(prompter->semRespostasPendentes());
        EXPECT_EQ(f->cEstadoTabela, 'I');
        EXPECT_EQ(f->dbeDescricao->text(), descricao);
        // Counts cannot be negative, so a sum of zero means that none of the three tables received
        // a row.
        EXPECT_EQ(contar("CADPRODUTO", codigo) + contar("RCADPRODUTO", codigo) + contar("CADPRODUTONIVEL", codigo), 0);
        // Cancelling a typed product asks for confirmation. The answer is given without a text to
        // match, and the form leaves inclusion before the round ends and destroys it.
        prompter->responder(true);
        f->btnCancelarClick();
    }
}

TEST_F(CadProduto, FoundByBarcodeAndANewBarcodeTakesTheNextCode)
{
    auto f = abrirProduto();
    // The same field takes a code or a barcode. A known barcode opens its product for editing and
    // is replaced in the field by the product's code, here 2.
    carregar(*f, "7890000000024");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtCodigo()->text(), "2");
    EXPECT_EQ(f->dbeDescricao->text(), QStringLiteral("Café expresso"));
    // The loaded product is being edited, so it has to be let go before another can be loaded.
    prompter->responder(true, "Deseja cancelar a alteração?");
    tecla(f.get(), Qt::Key_F6);

    // The expected code comes from the table and not from the counter: a barcode that no product
    // has starts an inclusion under the highest stored code plus one.
    const int maior = int(ler("SELECT MAX(PRO_CODIGO) FROM CADPRODUTO WHERE LOJ_CODIGO = 1").asInteger());
    // The unknown number moves to the barcode field. It is not taken as the code of the new
    // product.
    carregar(*f, "7899999999993");
    ASSERT_EQ(f->cEstadoTabela, 'I');
    EXPECT_EQ(f->edtCodigo()->text(), QString::number(maior + 1));
    EXPECT_EQ(f->dbeCodBarra->text(), "7899999999993");

    // "Incluir" on an existing code asks before changing it.
    prompter->responder(true, "Deseja cancelar a inclusão?");
    tecla(f.get(), Qt::Key_F6);
    f->edtCodigo()->setText("1");
    // Answering no leaves the screen out of editing, with product 1 not opened.
    prompter->responder(false, "Já existe produto com o código 1. Deseja alterá-lo?");
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    prompter->limpar();
    // Zero is not a usable code. The check is reached by calling the mode analysis directly
    // instead of through a key.
    f->edtCodigo()->setText("0");
    prompter->esperarMensagem("Código inválido.");
    f->AnalisarModoTabela(false);
}

TEST_F(CadProduto, DeleteRemovesEveryRowButASoldProductStays)
{
    auto f = abrirProduto();
    const int codigo = proximo();
    tecla(f.get(), Qt::Key_F3);
    preencherValido(*f);
    prompter->responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    ASSERT_EQ(contar("CADPRODUTO", codigo), 1);

    // After the save the screen is back in 'B', so the product is loaded again to have something
    // to delete.
    carregar(*f, QString::number(codigo));
    ASSERT_EQ(f->cEstadoTabela, 'E');
    prompter->responder(true, "Confirma Exclusão?");
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(contar("CADPRODUTO", codigo) + contar("RCADPRODUTO", codigo) + contar("CADPRODUTONIVEL", codigo), 0);
    // Deleting the newest product brings the counter back to the highest code still stored, so the
    // deleted code can be given out again.
    EXPECT_EQ(md->ExibirControle(1, "PRO_CODIGO"), int(ler("SELECT MAX(PRO_CODIGO) FROM CADPRODUTO WHERE LOJ_CODIGO = 1").asInteger()));

    // The sale goes in before its item, which carries the sale's store, date and number. The item
    // sells level 2 of product 40, and that is what later blocks both the product and that level.
    executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, CURRENT_DATE, 1)");
    executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL) "
             "VALUES (1, CURRENT_DATE, 1, 1, 40, 2)");
    // A refused delete keeps the product, and is audited, the counter set and the data version
    // raised all the same.
    const int versao = md->ExibirControle(1, QStringLiteral("VER_VERSAODADOS"));
    (void)md->GerarControle(1, QStringLiteral("PRO_CODIGO"), 900, true);
    carregar(*f, "40");
    // Kept before F4, since the screen goes back to 'B' and the audit entry is compared with this
    // text afterwards.
    const QString descricao = f->dbeDescricao->text().trimmed();
    // The question comes first and the refusal second: the user has already agreed when the
    // related sale stops the delete.
    prompter->responder(true, "Confirma Exclusão?")
        .esperarMensagem("Não é possível excluir esse registro, pois ele está relacionado com outras tabelas.");
    tecla(f.get(), Qt::Key_F4);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // One product row, one store row and three levels make 5, so not a single row was lost.
    EXPECT_EQ(contar("CADPRODUTO", 40) + contar("RCADPRODUTO", 40) + contar("CADPRODUTONIVEL", 40), 5);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(auditoria(5).last(), QStringLiteral("3:40 - ") + descricao);
    EXPECT_EQ(md->ExibirControle(1, "PRO_CODIGO"), int(ler("SELECT MAX(PRO_CODIGO) FROM CADPRODUTO WHERE LOJ_CODIGO = 1").asInteger()));
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("VER_VERSAODADOS")), versao + 1);

    // Its sold level cannot be removed either.
    carregar(*f, "40");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    aoAbrirModal(QStringLiteral("frmCadProdutoNivel"), [this](QWidget *w) {
        auto *d = static_cast<TfrmCadProdutoNivel *>(w);
        // Model rows count from 0, so row 1 is level 2, the level that was sold.
        d->grdNiveis->setCurrentIndex(d->modelo->index(1, 0));
        // The space at the end belongs to the expected text.
        prompter->esperarMensagem("Não é possível excluir este nível pois existem vendas relacionadas a ele. ");
        tecla(d, Qt::Key_F4);
        EXPECT_EQ(d->modelo->rowCount(), 3);
        // Level 1 has no sale, so it can be removed: the list goes from three rows to two, while
        // the table keeps three until the product itself is saved.
        d->grdNiveis->setCurrentIndex(d->modelo->index(0, 0));
        prompter->responder(true, "Confirma exclusão do nível 1?");
        tecla(d, Qt::Key_F4);
        EXPECT_EQ(d->modelo->rowCount(), 2);
        tecla(d, Qt::Key_F7);
    });
    tecla(f.get(), Qt::Key_F8);
    EXPECT_EQ(contar("CADPRODUTONIVEL", 40), 3) << "the dialog writes nothing by itself";
}

TEST_F(CadProduto, ALevelsDeactivationDateAndItsCaptionFollowTheActiveBox)
{
    auto f = abrirProduto();
    carregar(*f, "1");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    aoAbrirModal(QStringLiteral("frmCadProdutoNivel"), [this](QWidget *w) {
        auto *d = static_cast<TfrmCadProdutoNivel *>(w);
        // A new level starts with the active box ticked, so its deactivation date and the caption
        // beside it start disabled.
        tecla(d, Qt::Key_F3);
        ASSERT_TRUE(d->ckbAtivo->isChecked());
        EXPECT_FALSE(d->dedDtDesat->isEnabled());
        EXPECT_FALSE(d->lblDtDesat->isEnabled());
        // Clearing the box enables both the field and its caption and proposes today's date.
        d->ckbAtivo->setChecked(false);
        EXPECT_TRUE(d->dedDtDesat->isEnabled());
        EXPECT_TRUE(d->lblDtDesat->isEnabled());
        EXPECT_EQ(d->dedDtDesat->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        d->ckbAtivo->setChecked(true);
        EXPECT_FALSE(d->lblDtDesat->isEnabled());
        // An emptied date may still show its separators, so the slashes and spaces are taken out
        // before the field is tested for being empty.
        EXPECT_TRUE(d->dedDtDesat->text().remove(QLatin1Char('/')).trimmed().isEmpty());
        // The level begun above is given up first, and only then is the dialog closed, so nothing
        // of it reaches the product.
        prompter->responder(true, "Deseja cancelar a inclusão?");
        tecla(d, Qt::Key_F6);
        tecla(d, Qt::Key_F7);
    });
    tecla(f.get(), Qt::Key_F8);
}

TEST_F(CadProduto, UnderAlterarTheLevelNumberLeavesTheTabOrderAndIncluirBringsItBack)
{
    auto f = abrirProduto();
    carregar(*f, "40");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    aoAbrirModal(QStringLiteral("frmCadProdutoNivel"), [this](QWidget *w) {
        auto *d = static_cast<TfrmCadProdutoNivel *>(w);
        // Used twice, to show that fixing the number works again after an inclusion has freed it.
        // In this dialog F8 alters the selected level, whereas on the product screen it opens the
        // dialog.
        const auto alterarPrimeiro = [d] {
            d->grdNiveis->setCurrentIndex(d->modelo->index(0, 0));
            tecla(d, Qt::Key_F8);
            // The dialog's own focusWidget() is asked, which gives the child that holds the focus
            // within that window even when the window is not the active one.
            ASSERT_EQ(d->focusWidget(), d->edtDescNivel);
            EXPECT_TRUE(d->edtNivel->isReadOnly());
            // Read-only alone would still let Tab stop on the number. NoFocus takes it out of the
            // keyboard's path.
            EXPECT_EQ(d->edtNivel->focusPolicy(), Qt::NoFocus);
            tecla(d, Qt::Key_Escape); // back from the description: past the fixed number
            EXPECT_NE(d->focusWidget(), d->edtNivel);
        };
        alterarPrimeiro();
        prompter->responder(true, "Deseja cancelar a alteração?");
        tecla(d, Qt::Key_F6);
        // An inclusion needs the number typed, so it must become writable, return to the tab order
        // and receive the focus first.
        tecla(d, Qt::Key_F3);
        EXPECT_FALSE(d->edtNivel->isReadOnly());
        EXPECT_EQ(d->edtNivel->focusPolicy(), Qt::StrongFocus);
        EXPECT_EQ(d->focusWidget(), d->edtNivel);
        prompter->responder(true, "Deseja cancelar a inclusão?");
        tecla(d, Qt::Key_F6);
        alterarPrimeiro(); // and out again under a second Alterar
        prompter->responder(true, "Deseja cancelar a alteração?");
        tecla(d, Qt::Key_F6);
        tecla(d, Qt::Key_F7);
    });
    tecla(f.get(), Qt::Key_F8);
}

// "Descrição Detalhada" is left by the keyboard as every field: Tab moves on to what follows it and
// Shift+Tab back to it, Ctrl+Tab moves on as well; no tab is typed into the description.
TEST_F(CadProduto, TheDetailedDescriptionIsLeftByTabAndCtrlTab)
{
    auto f = abrirProduto();
    carregar(*f, "40");
    // The test reads QApplication::focusWidget(), which is null unless a window of the program is
    // active, so the form has to be shown and activated.
    f->show();
    QApplication::setActiveWindow(f.get());
    const QString antes = f->DBMemo1->toPlainText();
    for (const Qt::KeyboardModifiers mods : {Qt::NoModifier, Qt::ControlModifier}) {
        SCOPED_TRACE(int(mods));
        f->DBMemo1->setFocus();
        ASSERT_TRUE(esperarFoco(f->DBMemo1));
        // The event carries a tab character as its text, so an editor that handled the key as
        // typing would insert it and change the description.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, mods, QStringLiteral("\t"));
        QApplication::sendEvent(f->DBMemo1, &tab);
        QWidget *seguinte = QApplication::focusWidget();
        EXPECT_NE(seguinte, f->DBMemo1);
        EXPECT_EQ(f->DBMemo1->toPlainText(), antes);
        // Going back makes sense only if the focus really moved. The test also keeps a null widget
        // from being sent an event.
        if (seguinte && seguinte != f->DBMemo1) {
            // Qt delivers Shift+Tab as Key_Backtab, not as Key_Tab with the Shift modifier.
            QKeyEvent volta(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
            QApplication::sendEvent(seguinte, &volta);
            EXPECT_EQ(QApplication::focusWidget(), f->DBMemo1);
        }
    }
}

TEST_F(CadProduto, ASecondTerminalCannotEditTheProductBeingEdited)
{
    auto f = abrirProduto();
    // Loading for editing is enough to lock the row. Nothing has to be typed or saved first.
    carregar(*f, "1");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    {
        // A second attachment plays the other terminal. Its update must fail while the screen is
        // editing, and the block ends its transaction before the screen's own edit is cancelled.
        auto outro = db.anexar();
        auto tr = outro->startTransaction();
        EXPECT_THROW(outro->execute(*tr, QStringLiteral("UPDATE CADPRODUTO SET PRO_DESCRICAO = 'X' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1")),
                     FbError);
    }
    prompter->responder(true, "Deseja cancelar a alteração?");
    tecla(f.get(), Qt::Key_F6);

    // The other way round: a terminal holding the row makes this screen refuse it.
    auto outro = db.anexar();
    auto tr = outro->startTransaction();
    // Setting the column to itself changes no data, but the update still holds the row for as long
    // as this transaction stays open.
    outro->execute(*tr, QStringLiteral("UPDATE CADPRODUTO SET PRO_DESCRICAO = PRO_DESCRICAO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2"));
    prompter->esperarMensagem("Registro bloqueado.");
    carregar(*f, "2");
    EXPECT_EQ(f->cEstadoTabela, 'B');
    // Ends the hold only after the screen has refused the product. A rollback before the load
    // would leave nothing to refuse.
    tr->rollback();
}

TEST_F(CadProduto, OneLevelPricesAreChecked)
{
    // Set before the form is opened. With one level the price is typed on the product screen
    // itself, in dbeValor, without the levels dialog.
    definirConfig("CFG_UMNIVEL", "S");
    auto f = abrirProduto();
    EXPECT_TRUE(f->dbeValor->isVisibleTo(f.get()));
    carregar(*f, "2");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->dbeValor->text(), "6,00");
    // A blank rounding indicator is refused too, so both lists get a choice and the price remains
    // the one thing in question.
    f->cbxPRO_IAT->setCurrentIndex(0);
    f->cbxPRO_IPPT->setCurrentIndex(0);
    f->dbeValor->setText("-1");
    prompter->esperarMensagem("Valor inválido.");
    tecla(f.get(), Qt::Key_F5);
    // With this flag on, the limit is tried from both sides: 0,99 is refused and 1,00 is accepted.
    // A refusal leaves the product in editing, so the next price is typed straight over the last.
    md->gb_SISTHMLG = true;
    f->dbeValor->setText("0,99");
    prompter->esperarMensagem("Valor inválido.");
    tecla(f.get(), Qt::Key_F5);
    f->dbeValor->setText("1,00");
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    // Compared as amounts, so the number of decimals in the text does not matter.
    EXPECT_EQ(ler("SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2 AND PNI_NIVEL = 1").asCurrency(),
              Currency::fromString("1"));
}

// With several price levels each sub-product keeps the prices of its levels: saving the main
// product does not flatten them all to one "Valor".
TEST_F(CadProduto, WithSeveralLevelsSavingTheMainProductKeepsTheSubProductsLevelPrices)
{
    definirConfig("CFG_UMNIVEL", "N");
    definirConfig("CFG_TRABPRODUTOPRINCIPAL", "S");
    // Makes product 2 a sub-product of 40 that takes its main product's price, which is the
    // relation that a save of 40 acts on.
    executar("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 40, PRO_CONSIDVLRPRODPRINCIPAL = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    // Replaces the levels of product 2 by two with different prices, 5 and 8, so that one price
    // written to both would show.
    executar("DELETE FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
             "VALUES (1, 2, 1, 'PEQ', 5, 'S')");
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
             "VALUES (1, 2, 2, 'MED', 8, 'S')");
    auto f = abrirProduto();
    carregar(*f, "40");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    f->cbxPRO_IAT->setCurrentIndex(0);
    f->cbxPRO_IPPT->setCurrentIndex(0);
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    ASSERT_EQ(f->cEstadoTabela, 'B') << prompter->textos().join('|').toStdString();
    // The inner query sorts by level, so the joined text has a fixed order. Here the database
    // turns the prices into text itself, with the column's four decimals: 5 reads "5.0000".
    EXPECT_EQ(ler("SELECT LIST(PNI_VALOR, '/') FROM (SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2 "
                  "ORDER BY PNI_NIVEL)")
                  .asString(),
              "5.0000/8.0000");
}

TEST_F(CadProduto, MainProductChainsAndPricePassing)
{
    definirConfig("CFG_UMNIVEL", "S");
    definirConfig("CFG_TRABPRODUTOPRINCIPAL", "S");
    // 1 is the main product of 2; 2 of 3.
    executar("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 1, PRO_CONSIDVLRPRODPRINCIPAL = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    auto f = abrirProduto();
    carregar(*f, "1");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    // Product 1 cannot be its own main product.
    f->dbedtCodProdPrinc->setText("1");
    prompter->esperarMensagem("Produto principal não pode ser igual ao sub-produto. ");
    EXPECT_FALSE(f->ValidarProdPrincipal());
    // Product 2 already depends on 1, so placing 1 under 2 would close a circle: 1 under 2 under
    // 1.
    f->dbedtCodProdPrinc->setText("2");
    prompter->esperarMensagem("Produto principal inválido. Já possui relação de dependência com o produto.");
    EXPECT_FALSE(f->ValidarProdPrincipal());
    // The refused code is taken out again so that the save below is not stopped by it.
    f->dbedtCodProdPrinc->clear();

    // A new price of the main product reaches the sub-product that takes it.
    f->cbxPRO_IAT->setCurrentIndex(0);
    f->cbxPRO_IPPT->setCurrentIndex(0);
    f->dbeValor->setText("7,25");
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    // Product 2 was marked to take the main product's price, so the 7,25 saved for product 1
    // becomes its price as well.
    EXPECT_EQ(ler("SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2").asCurrency(), Currency::fromString("7.25"));

    // Three levels is the most: 3 under 2 under 1 passes, something under 3 does not.
    executar("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 2 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 3");
    carregar(*f, "40");
    // Counted from 40 upwards, 40 under 3 under 2 under 1 makes four levels, one too many. Under 2
    // the chain is 40, 2, 1, which is three and passes.
    f->dbedtCodProdPrinc->setText("3");
    prompter->esperarMensagem("Produto inválido. Excedeu a quantidade máxima de níveis de sub-produto.");
    EXPECT_FALSE(f->ValidarProdPrincipal());
    f->dbedtCodProdPrinc->setText("2");
    EXPECT_TRUE(f->ValidarProdPrincipal());
}

// Leaving the main-product field moves the focus on where the field's rules changed the fields
// around it: a main product takes the group away, an emptied one gives it back.
TEST_F(CadProduto, LeavingTheMainProductMovesTheFocusPastWhatItChanged)
{
    definirConfig("CFG_TRABPRODUTOPRINCIPAL", "S");
    auto f = abrirProduto();
    carregar(*f, "40");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    f->show();
    QApplication::setActiveWindow(f.get());
    // Puts the real focus in the main-product field and then moves it to the given widget as a
    // mouse click would. The field's rules run on leaving it, so without the focus arriving first
    // there would be nothing to leave.
    const auto sair = [&f](QWidget *para) {
        f->dbedtCodProdPrinc->setFocus();
        ASSERT_TRUE(esperarFoco(f->dbedtCodProdPrinc));
        para->setFocus(Qt::MouseFocusReason);
    };
    // Going to the group, which the main product disables: on to the field after the main product.
    f->dbedtCodProdPrinc->setText("1");
    // The target is the very field that the rule disables, so the focus cannot stay where the user
    // sent it.
    sair(f->dbedtCodGrupo);
    EXPECT_FALSE(f->dbedtCodGrupo->isEnabled());
    QWidget *depois = QApplication::focusWidget();
    ASSERT_NE(depois, nullptr);
    EXPECT_NE(depois, f->dbedtCodGrupo);
    EXPECT_NE(depois, f->dbedtCodProdPrinc);
    // The precise check: the focus lands on the box for taking the main product's price. On a
    // failure the name of the widget that got it is printed.
    EXPECT_EQ(depois, f->ckbPRO_CONSIDVLRPRODPRINCIPAL) << depois->objectName().toStdString();

    // Emptied, on the way to the description: the group is back and takes the focus.
    f->dbedtCodProdPrinc->clear();
    // The user aims at the description, but the group has just been enabled again and comes first.
    sair(f->dbeDescricao);
    EXPECT_TRUE(f->dbedtCodGrupo->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->dbedtCodGrupo);

    // An unknown main product: the field is emptied and keeps the focus.
    f->dbedtCodProdPrinc->setText("999");
    prompter->esperarMensagem(QStringLiteral("Produto não cadastrado."));
    // Here the move is undone: the field is emptied and the focus stays in it, although the user
    // was going to the description.
    sair(f->dbeDescricao);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(QApplication::focusWidget(), f->dbedtCodProdPrinc);
    EXPECT_TRUE(f->dbedtCodProdPrinc->text().isEmpty());
}

TEST_F(CadProduto, AReferenceProductLocksThePagesItGivesAndItsChangesAreCopied)
{
    executar("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (2, 'Loja Praia')");
    // Product 900 is created in store 2 while the screen works for store 1, so finding it shows
    // that a reference may come from another store.
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO) VALUES (2, 900, 'SÓ NA PRAIA')");
    auto f = abrirProduto();
    carregar(*f, "2");
    f->dbedtCodiProdRefe->setText("900");
    // The exit handler is called directly, so this test needs neither a shown window nor real
    // focus.
    f->dbedtCodiProdRefeExit();
    EXPECT_EQ(f->edtPRODREFERENCIA_DESCRICAO->text(), QStringLiteral("SÓ NA PRAIA"));
    EXPECT_FALSE(f->tsImpostos1->isEnabled());
    EXPECT_TRUE(f->lblMensProdRefe.front()->isVisibleTo(f.get()));
    // A reference that does not exist must also undo the lock of the earlier one. Otherwise the
    // tax page would stay closed with no product to supply its data.
    f->dbedtCodiProdRefe->setText("123456");
    prompter->esperarMensagem("Código de produto de referência inválido. Verifique!");
    f->dbedtCodiProdRefeExit();
    EXPECT_TRUE(f->tsImpostos1->isEnabled());
    prompter->responder(true, "Deseja cancelar a alteração?");
    tecla(f.get(), Qt::Key_F6);

    // Product 2 follows product 1: saving 1 copies its tax data to 2.
    executar("UPDATE CADPRODUTO SET PRO_CODIGOREFERENCIA = 1 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    carregar(*f, "1");
    f->dbeAliquota->setText("7,00");
    f->dbeCFOP->setText("5405");
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    // The rate and CFOP were typed for product 1 only. Product 2 gets 7 and 5405 in the same save,
    // through its reference.
    EXPECT_EQ(linha("SELECT PRO_ALIQUOTA, PRO_CFOP FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2"), "7/5405");
}

TEST_F(CadProduto, PictureIsNamedAfterTheProductAndTheCaptionIsShared)
{
    const QString origem = criarImagem("foto.png");
    // escolherImagem() gives access to a function shared by all product forms. The test swaps it
    // for one that returns a prepared file, and keeps the old one to put back at the end.
    const auto padrao = TfrmCadProduto::escolherImagem();
    TfrmCadProduto::escolherImagem() = [&](QWidget *) { return origem; };
    auto f = abrirProduto();
    carregar(*f, "1");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    f->btAbrirImagemClick();
    // The stored name comes from the product and not from the chosen foto.png. The file is already
    // in the images folder at this point, before the save.
    EXPECT_EQ(f->sImagem, "PROD_AA1.png");
    EXPECT_TRUE(QFileInfo::exists(ImagemCatalogo::Pasta() + "PROD_AA1.png"));
    EXPECT_EQ(f->imgPanel->height(), 80);
    EXPECT_FALSE(f->imgPanel->pixmap().isNull());
    f->edtLegenda->setText("PIZZA DA CASA"); // the demo's caption 1
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    // One chosen picture fills all four picture columns. The typed caption already exists under
    // code 1, so the product points to that one and no second copy is needed.
    EXPECT_EQ(linha("SELECT PRO_IMAGEM, PRO_IMAGEMMOBILE, PRO_IMAGEMAUTOATEND, PRO_IMAGEMVENDA, LEG_CODIGOPRODPRINC FROM CADPRODUTO "
                    "WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1"),
              "PROD_AA1.png/PROD_AA1.png/PROD_AA1.png/PROD_AA1.png/1");

    carregar(*f, "1");
    EXPECT_EQ(f->sImagem, "PROD_AA1.png");
    EXPECT_EQ(f->edtLegenda->text(), "PIZZA DA CASA");
    // Takes the picture off the product, which the save below writes as null.
    f->SpeedButton2Click();
    f->edtLegenda->setText("NOVA LEGENDA");
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    // A caption text not yet stored gets a row of its own, with code 2, and the product moves to
    // it.
    EXPECT_EQ(linha("SELECT PRO_IMAGEMVENDA, LEG_CODIGOPRODPRINC FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1"), "null/2");
    EXPECT_EQ(linha("SELECT LEG_LEGENDA FROM CADLEGENDA WHERE LEG_CODIGO = 2"), "NOVA LEGENDA");

    // A file that is too big is not taken.
    const QString grande = criarImagem("grande.bmp", "BMP", 1200);
    TfrmCadProduto::escolherImagem() = [&](QWidget *) { return grande; };
    carregar(*f, "1");
    prompter->esperarMensagem("A imagem excede o tamanho máximo de 2 MB.");
    f->btAbrirImagemClick();
    // The previous save removed the picture, and the refused file does not take its place.
    EXPECT_TRUE(f->sImagem.isEmpty());
    TfrmCadProduto::escolherImagem() = padrao;
}

// On the product and the group screens a chosen picture is on show while the user decides whether
// it replaces a file of the same name; declining keeps the record's picture, and the preview shows
// that one again.
TEST_F(CadProduto, TheChosenPictureIsShownBeforeTheOverwriteQuestion)
{
    // Runs a callback at the moment the question is asked and then answers from the script. This
    // lets the test look at the screen in the middle of the click, which cannot be seen before or
    // after it.
    struct Espiao : ScriptedPrompter
    {
        // Left empty when nothing is to be observed, in which case the question goes straight to
        // the script.
        std::function<void()> aoPerguntar;
        bool confirmar(const PromptQuestion &q) override
        {
            if (aoPerguntar)
                aoPerguntar();
            return ScriptedPrompter::confirmar(q);
        }
    } espiao;
    espiao.permitirMensagem(QStringLiteral("Aguarde, processando..."));
    // The screen, its picture dialog, the name the picture takes in the images folder.
    const auto conferir = [&](auto &f, std::function<QString(QWidget *)> &dialogo, const QString &nome) {
        const auto padrao = dialogo;
        // The dialog function reads this variable by reference, so giving it a new value later
        // changes what the next click picks.
        QString escolhida = criarImagem(QStringLiteral("foto.png"), "PNG", 16);
        dialogo = [&](QWidget *) { return escolhida; };
        carregar(f, "1");
        ASSERT_EQ(f.cEstadoTabela, 'E');
        f.btAbrirImagemClick();
        ASSERT_EQ(f.sImagem, nome);
        // The pictures differ in width, 16 and then 24, so the width alone tells which of them is
        // on show or on disk.
        ASSERT_EQ(f.imgPanel->pixmap().width(), 16);

        escolhida = criarImagem(QStringLiteral("foto.png"), "PNG", 24);
        // Starting from zero makes the checks below fail if the question is never asked and the
        // callback never runs.
        int larguraNaPergunta = 0, alturaNaPergunta = 0;
        QString fundoNaPergunta;
        espiao.aoPerguntar = [&] {
            larguraNaPergunta = f.imgPanel->pixmap().width();
            alturaNaPergunta = f.imgPanel->height();
            fundoNaPergunta = f.lblCodigoPreVisualizar->styleSheet();
        };
        const QString pergunta = QStringLiteral("Já existe uma imagem com o nome: %1, deseja sobrescrever o arquivo de imagem?").arg(nome);
        espiao.responder(false, pergunta);
        f.btAbrirImagemClick();
        EXPECT_EQ(larguraNaPergunta, 24);
        EXPECT_EQ(alturaNaPergunta, 80);
        EXPECT_FALSE(fundoNaPergunta.contains(QStringLiteral("transparent"))) << fundoNaPergunta.toStdString();
        EXPECT_EQ(f.sImagem, nome);
        // Declining brings back the 16-wide picture on the screen and leaves it in the folder,
        // although the 24-wide one was in the preview during the question.
        EXPECT_EQ(f.imgPanel->pixmap().width(), 16) << "the record's own picture is shown again";
        EXPECT_EQ(QPixmap(ImagemCatalogo::Pasta() + nome).width(), 16) << "the file is left as it was";

        // The callback is removed before the second try, where the answer is yes and both the
        // preview and the file must change to 24.
        espiao.aoPerguntar = nullptr;
        espiao.responder(true, pergunta);
        f.btAbrirImagemClick();
        EXPECT_EQ(f.imgPanel->pixmap().width(), 24);
        EXPECT_EQ(QPixmap(ImagemCatalogo::Pasta() + nome).width(), 24);
        EXPECT_TRUE(espiao.semRespostasPendentes());
        dialogo = padrao;
    };
    {
        SCOPED_TRACE("product");
        auto f = abrirProduto();
        conferir(*f, TfrmCadProduto::escolherImagem(), QStringLiteral("PROD_AA1.png"));
    }
    {
        SCOPED_TRACE("product group");
        auto f = abrirGrupo();
        // A group keeps the name of the chosen file, whereas a product's picture is renamed after
        // the product.
        conferir(*f, TfrmCadGrupoProduto::escolherImagem(), QStringLiteral("foto.png"));
    }
}

TEST_F(CadProduto, ASynchronisedStoreKeepsTheHeadOfficesDataLocked)
{
    // Set before the form is opened, because it decides which fields the screen leaves open to the
    // store.
    md->gb_Sincronismo = true;
    auto f = abrirProduto();
    // The manager is told why: the head office creates products, no right of the store would.
    prompter->esperarMensagem(QStringLiteral("Esta loja é sincronizada com a retaguarda: a inclusão de produtos é feita na "
                                             "retaguarda e chega à loja pela atualização de tabelas."));
    // No product has code 777, so loading it would normally begin an inclusion. Here it is
    // answered with the explanation and the screen stays in 'B'.
    carregar(*f, "777");
    EXPECT_FALSE(prompter->contem(QStringLiteral("ACESSO NÃO AUTORIZADO")));
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(contar("CADPRODUTO", 777), 0);
    carregar(*f, "1");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    // The casts give the list a single element type, since the fields are of different widget
    // classes.
    for (QWidget *w : {static_cast<QWidget *>(f->dbeDescricao), static_cast<QWidget *>(f->dbedtCodGrupo),
                       static_cast<QWidget *>(f->ckbProdAtivo), static_cast<QWidget *>(f->dbeUnidade)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(f->btnExcluir()->isEnabled());
    EXPECT_TRUE(f->dbeCFOP->isEnabled()) << "the store's own tax settings stay editable";
}

TEST_F(CadProduto, APriceChangeAtAnOnlineOrderingStoreIsQueuedForThePlatform)
{
    definirConfig("CFG_ZUNTFOODAPP", "S");
    definirConfig("CFG_ZFDAPPDELIVERY", "S");
    ASSERT_TRUE(md->LojaUtilAPPZuntFood());
    // The platform's client, as the program wires it, without the platform: the request stays queued.
    auto &enviar = FilaPrecosZuntFood::Ganchos::instancia().EnviRequProdValo;
    int pedidos = 0;
    enviar = [&pedidos](QStringList &resposta) {
        ++pedidos;
        // The request counts as accepted when the returned number is zero or more.
        return TMDZuntFood::instancia().InseRequProdValo(resposta) >= 0;
    };
    executar("UPDATE CADPRODUTO SET PRO_CALLSINCRONIZADO = 'S' WHERE LOJ_CODIGO = 1");
    auto f = abrirProduto();
    // Saving without a price change queues nothing.
    carregar(*f, "2");
    // Product 2 is saved unchanged, to show that a save alone does not create a request.
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM ZUNTFOODREQUISICAO").asInteger(), 0);

    carregar(*f, "40");
    aoAbrirModal(QStringLiteral("frmCadProdutoNivel"), [this](QWidget *w) {
        auto *d = static_cast<TfrmCadProdutoNivel *>(w);
        d->grdNiveis->setCurrentIndex(d->modelo->index(0, 0)); // PEQ, level 1
        tecla(d, Qt::Key_F8);
        d->ccyValor->setText("52,00");
        // The same question is asked twice on the way: here for the level in the dialog and again
        // for the product, which is what writes the new price.
        prompter->responder(true, "Confirma a alteração?");
        tecla(d, Qt::Key_F5);
        tecla(d, Qt::Key_F7);
    });
    tecla(f.get(), Qt::Key_F8);
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    ASSERT_EQ(f->cEstadoTabela, 'B') << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 40 AND PNI_NIVEL = 1").asCurrency(),
              Currency::fromString("52"));
    // Counts over the whole test, so a single call also shows that the first save did not reach
    // the hook.
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM ZUNTFOODREQUISICAO WHERE CCR_TIPOREQ = 2 AND CAC_CODIGO = 4").asInteger(), 1);
    // The table holds this one request, so it is read without a filter. Its JSON text has an
    // "items" array whose first entry describes the changed price.
    const QJsonObject item = QJsonDocument::fromJson(ler("SELECT CCR_PARAMETRO FROM ZUNTFOODREQUISICAO").asString().toUtf8())
                                 .object()
                                 .value(QStringLiteral("items"))
                                 .toArray()
                                 .first()
                                 .toObject();
    EXPECT_EQ(item.value(QStringLiteral("pro_Codigo")).toInt(), 40);
    EXPECT_EQ(item.value(QStringLiteral("pro_Valor")).toDouble(), 52.0);
    // Queuing the price does not clear the product's mark of being synchronised.
    EXPECT_EQ(ler("SELECT PRO_CALLSINCRONIZADO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 40").asString(), "S");
    // The hook outlives the test and the lambda refers to the local counter, so it must be removed
    // before that counter goes out of scope.
    enviar = nullptr;
}

namespace {

TEST_F(CadProduto, TheScaleRecipeIsWrittenByTheProductsSaveAndGoesWithItsDelete)
{
    auto f = abrirProduto();
    const int codigo = proximo();
    tecla(f.get(), Qt::Key_F3);
    preencherValido(*f);
    // Set before the button is clicked, like the portion dialog below. Confirming either dialog
    // hands its data to the product form, which keeps it until the save.
    aoAbrirModal(QStringLiteral("frmCadProdRece"), [](QWidget *w) {
        auto *d = static_cast<TfrmCadProdRece *>(w);
        d->edtDescricao->setText(QStringLiteral("RECEITA DA CASA"));
        d->mmoInfoExtra->setPlainText(QStringLiteral("FARINHA, OVOS E AÇÚCAR"));
        d->btnConfirmarClick();
    });
    f->findChild<QPushButton *>(QStringLiteral("btnProdRece"))->click();
    EXPECT_EQ(contar("CADPRODUTORECEITABALANCA", codigo), 0) << "the dialog writes nothing by itself";
    // The portion of a product that is new: its store row does not exist before the save.
    aoAbrirModal(QStringLiteral("frmCadProdInfoNutr"), [](QWidget *w) {
        auto *d = static_cast<TfrmCadProdInfoNutr *>(w);
        d->edtBalQtdePorcao->setText(QStringLiteral("120"));
        d->cbxUnidadePorcao->setCurrentIndex(1);
        d->edtMedidaInteira->setText(QStringLiteral("2"));
        d->cbxParteDecimal->setCurrentIndex(3);
        d->cbxMedidaCaseira->setCurrentIndex(26);
        d->btnConfirmarClick();
    });
    f->findChild<QPushButton *>(QStringLiteral("btnProdInfoNutr"))->click();
    prompter->responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    ASSERT_EQ(contar("CADPRODUTO", codigo), 1);
    const QString porcao = QStringLiteral("SELECT PRO_BALQTDEPORCAO, PRO_BALUNIDADEPORCAO, PRO_BALMEDIDACASEIRAINTEIRA, "
                                          "PRO_BALMEDIDACASEIRADECIMAL, PRO_BALMEDIDACASEIRATIPO FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 "
                                          "AND PRO_CODIGO = :P");
    // The choices in the three lists are stored as their positions, 1, 3 and 26, beside the typed
    // 120 and 2.
    EXPECT_EQ(linha(porcao, {{"P", codigo}}), "120/1/2/3/26");
    EXPECT_EQ(ler("SELECT REC_DESCRICAO || '|' || REC_INFOEXTRA FROM CADPRODUTORECEITABALANCA WHERE LOJ_CODIGO = 1 AND "
                  "PRO_CODIGO = :P",
                  {{"P", codigo}})
                  .asString(),
              QStringLiteral("RECEITA DA CASA|FARINHA, OVOS E AÇÚCAR"));

    carregar(*f, QString::number(codigo));
    ASSERT_EQ(f->cEstadoTabela, 'E');
    // The recipe is optional. If none was loaded, an empty one is compared and the check fails
    // normally instead of reading a missing value.
    EXPECT_EQ(f->dadosBalanca.receita.value_or(CadProdInfoNutr::Receita{}).REC_DESCRICAO, "RECEITA DA CASA");
    EXPECT_EQ(f->dadosBalanca.porcao.PRO_BALQTDEPORCAO, 120);
    // Changed and cleared on an existing product, with the product's other columns.
    f->dadosBalanca.porcao.PRO_BALQTDEPORCAO = 80;
    f->dadosBalanca.porcao.PRO_BALMEDIDACASEIRATIPO.reset();
    f->dbeDescricao->setText(QStringLiteral("Torta de palmito"));
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    // The reset measure becomes null and the portion 80, while the three values left alone keep
    // what the first save wrote.
    EXPECT_EQ(linha(porcao, {{"P", codigo}}), "80/1/2/3/null");
    EXPECT_EQ(linha("SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P", {{"P", codigo}}), "TORTA DE PALMITO");
    carregar(*f, QString::number(codigo));
    ASSERT_EQ(f->cEstadoTabela, 'E');
    prompter->responder(true, "Confirma Exclusão?");
    tecla(f.get(), Qt::Key_F4);
    // The recipe must leave with its product, so the two counts together are zero.
    EXPECT_EQ(contar("CADPRODUTO", codigo) + contar("CADPRODUTORECEITABALANCA", codigo), 0);
}

// A step of the save that the database refuses ends the save with the product still in editing:
// nothing of the save stays written, what was typed stays on the screen, and saving again after
// the cause is gone writes it all.
TEST_F(CadProduto, ARefusedStepOfTheSaveKeepsTheEditingAndWritesNothing)
{
    definirConfig("CFG_TRABPRODUTOPRINCIPAL", "S");
    // Gives product 1 a sub-product, so that deactivating it has a second step that can fail.
    executar("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 1 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    // Created before the triggers, because both of them raise it by name.
    executar("CREATE EXCEPTION E_RECUSA_TESTE 'recusado pelo teste'");
    // Refuses two updates: deactivating a product whose main product is 1, and storing the
    // description RECUSADO. Deactivating product 1 itself matches neither, so it is the step for
    // its sub-product that fails.
    executar("CREATE TRIGGER T_RECUSA_TESTE FOR CADPRODUTO BEFORE UPDATE AS BEGIN IF ((NEW.PRO_CODIGOPRINCIPAL = 1 AND "
             "NEW.PRO_ATIVO = 'N') OR NEW.PRO_DESCRICAO = 'RECUSADO') THEN EXCEPTION E_RECUSA_TESTE; END");
    const QString origem = criarImagem("foto.png");
    const auto padrao = TfrmCadProduto::escolherImagem();
    TfrmCadProduto::escolherImagem() = [&](QWidget *) { return origem; };
    // The stored state before any attempt. Each refused save is compared with it to show that
    // nothing stayed written.
    const QString antes = linha("SELECT PRO_DESCRICAO, PRO_ATIVO, PRO_IMAGEM FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    auto f = abrirProduto();
    carregar(*f, "1");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    f->cbxPRO_IAT->setCurrentIndex(0);
    f->cbxPRO_IPPT->setCurrentIndex(0);
    f->dbeDescricao->setText(QStringLiteral("Pizza grande"));
    f->btAbrirImagemClick();
    ASSERT_EQ(f->sImagem, "PROD_AA1.png");

    // The sub-products' deactivation is refused.
    f->ckbProdAtivo->setChecked(false);
    // The order is part of the test: the warning about the sub-products, the confirmation, the
    // database's own error and then the message that the process was cancelled.
    prompter->esperarMensagem(QStringLiteral("ATENÇÃO. PRODUTO POSSUI SUB-ITENS E ESTÁ MARCADO COMO INATIVO. OS SUB-ITENS "
                                             "SERÃO TODOS DESATIVADOS."));
    prompter->responder(true, "Confirma a alteração?");
    prompter->esperarMensagemContendo(QStringLiteral("recusado pelo teste"));
    prompter->esperarMensagem(QStringLiteral("Falha na atualização dos sub-itens. Processo cancelado."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(f->cEstadoTabela, 'E');
    // The text still has its typed capitals, since the conversion appears in what is stored and
    // not in the field.
    EXPECT_EQ(f->dbeDescricao->text(), "Pizza grande");
    EXPECT_FALSE(f->ckbProdAtivo->isChecked());
    EXPECT_EQ(f->sImagem, "PROD_AA1.png");
    EXPECT_EQ(linha("SELECT PRO_DESCRICAO, PRO_ATIVO, PRO_IMAGEM FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1"), antes);

    // The product's own rows are refused: neither the picture name nor the new caption is written.
    const QString legenda = QStringLiteral("SELECT COUNT(*) FROM CADLEGENDA WHERE LEG_LEGENDA = :T");
    // Ticked again so that the sub-products are out of the matter and the description alone causes
    // the refusal. "Recusado" is stored in capitals, which is the form the trigger looks for.
    f->ckbProdAtivo->setChecked(true);
    f->dbeDescricao->setText(QStringLiteral("Recusado"));
    f->edtLegenda->setText(QStringLiteral("LEGENDA NOVA"));
    prompter->responder(true, "Confirma a alteração?");
    prompter->esperarMensagemContendo(QStringLiteral("Não foi possível gravar o produto 1."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(linha("SELECT PRO_DESCRICAO, PRO_ATIVO, PRO_IMAGEM FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1"), antes);
    EXPECT_EQ(ler(legenda, {{"T", QStringLiteral("LEGENDA NOVA")}}).asInteger(), 0);

    // The caption is refused after the product was written: the product's writing goes back too.
    executar("CREATE TRIGGER T_RECUSA_LEGENDA FOR CADLEGENDA BEFORE INSERT OR UPDATE AS BEGIN IF (NEW.LEG_LEGENDA = 'RECUSADA') THEN "
             "EXCEPTION E_RECUSA_TESTE; END");
    // An acceptable description lets the product's own update through, so this save gets as far as
    // the caption before it is refused.
    f->dbeDescricao->setText(QStringLiteral("Pizza grande"));
    f->edtLegenda->setText(QStringLiteral("RECUSADA"));
    prompter->responder(true, "Confirma a alteração?");
    prompter->esperarMensagemContendo(QStringLiteral("recusado pelo teste"));
    prompter->esperarMensagem(QStringLiteral("Falha na atualização da legenda. Processo cancelado."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(f->cEstadoTabela, 'E');
    // The product had already been updated when the caption failed, so equal values here mean that
    // both belong to one transaction.
    EXPECT_EQ(linha("SELECT PRO_DESCRICAO, PRO_ATIVO, PRO_IMAGEM FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1"), antes);

    // Same form, with no new load: only the caption is corrected, and the kept typing is enough
    // for a complete save.
    f->edtLegenda->setText(QStringLiteral("LEGENDA NOVA"));
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'B') << prompter->textos().join('|').toStdString();
    // The join returns a row only if the product points to an existing caption, so it checks the
    // link as well as the text. Without it the result would be "<nenhum>".
    EXPECT_EQ(linha("SELECT P.PRO_DESCRICAO, P.PRO_ATIVO, P.PRO_IMAGEM, L.LEG_LEGENDA FROM CADPRODUTO P JOIN CADLEGENDA L ON "
                    "L.LEG_CODIGO = P.LEG_CODIGOPRODPRINC WHERE P.LOJ_CODIGO = 1 AND P.PRO_CODIGO = 1"),
              "PIZZA GRANDE/S/PROD_AA1.png/LEGENDA NOVA");
    TfrmCadProduto::escolherImagem() = padrao;
}

} // namespace
