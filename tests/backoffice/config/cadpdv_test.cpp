// The terminal registration: a new terminal stored with the defaults of a new code, under the next
// free code when another PC took it, with the tax rates of the lowest terminal; the save's
// refusals in their order; the option rules; the delete that lowers the code counter; and the
// running program reading what was saved.
#include "TerminaisTeste.h"

#include "backoffice/config/pdv/RegrasPDV.h"
#include "backoffice/config/ui/TfrmCadPDV.h"
#include "backoffice/config/ui/TfrmPDVTipoVenda.h"
#include "core/settings/TMDConfigFiscal.h"
#include "kit/ShellHooks.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// Drives the terminal registration form and its sale-type dialog with key presses and widget
// changes against a test database, then checks the form's state, the stored row or the settings
// the program reads back. A test opens the form with abrir, loads a terminal with carregar or
// starts one with incluir, changes fields and stores with salvar. cEstadoTabela tells where the
// form stands: 'B' browsing, 'I' including, 'E' editing. Answers and expected messages are given
// to the prompter before the key that raises them. A combo or check box set from code does not act
// like a user's choice, so tests then call the form's rule methods or emit the signal themselves.
class CadPDV : public TerminaisTeste
{
protected:
    // The counter and form names are set before the constructor runs, and the stores are prepared
    // before the form is shown. The check is EXPECT and not ASSERT because a GoogleTest ASSERT can
    // only return from a void function. The caller owns the form, so it is destroyed at the end of
    // the caller's scope.
    std::unique_ptr<TfrmCadPDV> abrir()
    {
        Untcadpadrao::SetCodControle(QStringLiteral("PDV_CODIGO"));
        Untcadpadrao::SetFrmName(QStringLiteral("frmCadPdv"));
        auto f = std::make_unique<TfrmCadPDV>();
        EXPECT_TRUE(CadastroCatalogoVenda::PrepararLojas(*f, QStringLiteral("frmCadPdv")));
        f->show();
        return f;
    }
    // Loads a terminal as a user would: the code typed, the focus in the code field, then Enter.
    // Nothing is checked here, so a test that depends on the load asserts the 'E' state itself.
    void carregar(TfrmCadPDV &f, int codigo)
    {
        f.edtCodigo()->setText(QString::number(codigo));
        f.edtCodigo()->setFocus();
        tecla(&f, Qt::Key_Return);
    }
    // F3 starts an inclusion under the typed code. That code is only provisional: if it is taken
    // before the save, the row is stored under another one.
    void incluir(TfrmCadPDV &f, int codigo)
    {
        f.edtCodigo()->setText(QString::number(codigo));
        tecla(&f, Qt::Key_F3);
    }
    // For saves that pass every check and reach the question, which is "Confirma a inclusão?" for
    // a new terminal and "Confirma a alteração?" for an existing one. Refused saves press F5
    // directly after announcing the message. It does not check the result; the test reads the
    // state or the row.
    void salvar(TfrmCadPDV &f, const QString &pergunta)
    {
        prompter->responder(true, pergunta);
        tecla(&f, Qt::Key_F5);
    }
    // The row's columns joined with '/', NULL as "-".
    QString linha(const QString &colunas, int codigo)
    {
        QStringList partes;
        // Each column is cast and coalesced on its own, because in SQL a single NULL would turn
        // the whole concatenation into NULL. With 2 and 9 stored, "PDV_ECF, ECF_MODELO" gives
        // "2/9"; the trim allows the space after the comma. A value must fit in 20 characters.
        for (const QString &c : colunas.split(QLatin1Char(',')))
            partes << QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(20)), '-')").arg(c.trimmed());
        // Column names cannot be bound as parameters, so they are pasted into the statement, while
        // the terminal code is bound. The store is fixed at 1, as in the rows the tests insert.
        return texto(QStringLiteral("SELECT %1 FROM CADPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = :C").arg(partes.join(QStringLiteral(" || '/' || "))),
                     {{"C", codigo}});
    }
};

TEST_F(CadPDV, NewTerminalTakesTheNextFreeCodeTheDefaultsAndTheLowestTerminalsRates)
{
    // The setting is written in lower case here, where other settings in these tests use capitals,
    // and the rates must still be copied.
    definirConfig(QStringLiteral("CFG_SINCALIQUOTA"), QStringLiteral("s"));
    // Product 10 has a different rate on terminals 2 and 5, so the result shows which one was the
    // source: T18 comes from terminal 2, T07 would come from terminal 5.
    executar("INSERT INTO CADALIQUOTA (LOJ_CODIGO, PRO_CODIGO, PDV_CODIGO, ALI_FISCAL) VALUES (1, 10, 2, 'T18')");
    executar("INSERT INTO CADALIQUOTA (LOJ_CODIGO, PRO_CODIGO, PDV_CODIGO, ALI_FISCAL) VALUES (1, 11, 2, 'FF')");
    executar("INSERT INTO CADALIQUOTA (LOJ_CODIGO, PRO_CODIGO, PDV_CODIGO, ALI_FISCAL) VALUES (1, 10, 5, 'T07')");
    auto f = abrir();
    ASSERT_EQ(f->iPermissao, 2);
    incluir(*f, 3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    // What a new code starts with.
    EXPECT_TRUE(f->ckbAtivo->isChecked());
    // All six sale types start ticked, so the 'N' stored later for PDV_VDMESA can only come from
    // the tick this test removes.
    for (QCheckBox *c : {f->ckbVdBalcao, f->ckbVdDelivery, f->ckbVdMesa, f->ckbVdCartao, f->ckbVdManual, f->ckbVdCliente})
        EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
    EXPECT_EQ(f->edtDisPorta->text(), QStringLiteral("1"));
    EXPECT_EQ(f->cbxDisVelocidade->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(f->cbxDisParidade->currentText(), QStringLiteral("Nenhum"));
    EXPECT_EQ(f->edtColGrupo->text(), QStringLiteral("5"));

    // Another PC stores terminal 3 meanwhile.
    executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, 'OUTRO PC')");
    // Typed in lower case with an accent and expected back as "CAIXA TRÊS", so the capitals must
    // cover accented letters too.
    f->edtDescricao->setText(QStringLiteral("caixa três"));
    // Index 2 opens the drawer through another printer and is stored as 'R'. It needs a printer
    // chosen as well, here the first in the list, stored as IMP_CODIGO 1.
    f->cbxAberGaveta->setCurrentIndex(2);
    f->cbxImpressoraGaveta->setCurrentIndex(0);
    f->ckbTouchVdMesa->setChecked(true);
    f->ckbVdMesa->setChecked(false); // a touch option without its sale type is not kept
    // The form still holds code 3, which now belongs to the other PC's row. The save must move on
    // to 4 instead of failing or overwriting that row.
    salvar(*f, QStringLiteral("Confirma a inclusão?"));
    EXPECT_EQ(f->cEstadoTabela, 'B');
    // Reading the expected text: active 'S'; counter, table and customer sales "SNS"; drawer 'R'
    // on printer 1; touch table sale 'N'; display port 1; 5 group columns; panel 0. The -1 stands
    // for a NULL app delivery code, told apart by the COALESCE from a stored 0, while the counter
    // sale code is a real 0.
    EXPECT_EQ(texto("SELECT PDV_DESCRICAO || '/' || PDV_ATIVO || '/' || PDV_VDBALCAO || PDV_VDMESA || PDV_VDCLIENTE || '/' || PDV_ABERGAVETA || '/' "
                    "|| IMP_CODIGO || '/' || PDV_TOUCHVDMESA || '/' || PDV_DISPORTA || '/' || PDV_BALQTDCOLGRUPO || '/' || "
                    "COALESCE(PNL_CODIGO, 0) || '/' || COALESCE(PDV_TVSAPPDELIVERY, -1) || '/' || PDV_TVSBALCAO "
                    "FROM CADPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 4"),
              QStringLiteral("CAIXA TRÊS/S/SNS/R/1/N/1/5/0/-1/0"));
    // The counter follows the code actually stored, 4, and not the 3 that was typed.
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("PDV_CODIGO")), 4);
    // The whole list is compared, so the inclusion leaves exactly one audit entry, and it carries
    // the final code and the description in capitals.
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/3/1/4 - CAIXA TRÊS")});
    // The rates of terminal 2, the lowest with any, and only those.
    EXPECT_EQ(texto("SELECT LIST(PRO_CODIGO || '=' || ALI_FISCAL, ',') FROM (SELECT PRO_CODIGO, ALI_FISCAL FROM CADALIQUOTA "
                    "WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 4 ORDER BY PRO_CODIGO)"),
              QStringLiteral("10=T18,11=FF"));
}

// The cases run on one form and build on each other: a step usually mends the previous fault and
// makes the next one. They cannot be reordered or run alone. The state must stay 'I' after each
// refusal, or the following steps would work on a form that is no longer including.
TEST_F(CadPDV, SaveRefusesInOrderAndWritesNothing)
{
    // Inserted before the form opens, so that a display protocol exists and the display cases get
    // as far as the port and the stop bits.
    executar("INSERT INTO CADDISPLAY (LOJ_CODIGO, DIS_CODIGO, DIS_PROTOCOLO) VALUES (1, 1, 'PADRAO')");
    auto f = abrir();
    incluir(*f, 7);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    struct Caso
    {
        std::function<void(TfrmCadPDV &)> preparar;
        const char *mensagem;
    };
    // Some faults are left in place to show when a check applies. The missing drawer printer no
    // longer matters once the drawer is set to index 1, and the missing stop bits are ignored once
    // the display is unticked. The payment method is still empty when the product columns are set
    // to 0, and the columns message comes first, so that check runs before the payment method's.
    const Caso casos[] = {
        {[](TfrmCadPDV &t) { t.edtDescricao->clear(); }, "Preencha o campo DESCRIÇÃO."},
        {[](TfrmCadPDV &t) { t.edtDescricao->setText(QStringLiteral("CAIXA 7")); t.cbxAberGaveta->setCurrentIndex(-1); },
         "Selecione abertura de gaveta."},
        {[](TfrmCadPDV &t) { t.cbxAberGaveta->setCurrentIndex(2); t.cbxImpressoraGaveta->setCurrentIndex(-1); },
         "Selecione Impressora para Abrir Gaveta."},
        {[](TfrmCadPDV &t) { t.cbxAberGaveta->setCurrentIndex(1); t.ckbDisplay->setChecked(true); t.edtDisPorta->clear(); },
         "Preencha o campo PORTA (COM) do display."},
        {[](TfrmCadPDV &t) { t.edtDisPorta->setText(QStringLiteral("0")); }, "PORTA (COM) do display inválida."},
        {[](TfrmCadPDV &t) { t.edtDisPorta->setText(QStringLiteral("3")); t.cbxDisBitsParada->setCurrentIndex(-1); },
         "Selecione BITS DE PARADA do display."},
        {[](TfrmCadPDV &t) { t.ckbDisplay->setChecked(false); t.ckbTEF->setChecked(true); }, "Selecione qual o TEF que o PDV irá utilizar."},
        {[](TfrmCadPDV &t) { t.ckbTEF->setChecked(false); t.cbxBalAutoAtend->setCurrentIndex(2); t.edtFinalizador->clear(); },
         "Digite o código do finalizador que será utilizado no terminal de auto-atendimento."},
        {[](TfrmCadPDV &t) { t.edtColProduto->setText(QStringLiteral("0")); }, "Quantidade de colunas inválida."},
        {[](TfrmCadPDV &t) { t.cbxBalAutoAtend->setCurrentIndex(0); t.ckbConfEspecifica->setChecked(true); t.edtQfxEndereco->clear(); },
         "Favor informar o Endereço do Client QFX-e da NFC-e/S@T."},
        {[](TfrmCadPDV &t) { t.edtQfxEndereco->setText(QStringLiteral("10.0.0.5")); t.edtQfxPorta->clear(); },
         "Favor informar a Porta do Client QFX-e da NFC-e/S@T."},
    };
    for (const Caso &c : casos) {
        c.preparar(*f);
        // The message is announced before F5 because the key raises it while it is being handled.
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        tecla(f.get(), Qt::Key_F5);
        EXPECT_EQ(f->cEstadoTabela, 'I') << c.mensagem;
    }
    // One count after the loop covers all the refusals, since a row written by any of them would
    // still be there.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADPDV WHERE PDV_CODIGO = 7"), 0);

    // "No" to the question writes nothing and returns to browsing.
    f->edtQfxPorta->setText(QStringLiteral("8080"));
    // The port filled in just above was the last open fault, so this F5 is the first to get as far
    // as the question.
    prompter->responder(false, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADPDV WHERE PDV_CODIGO = 7"), 0);
}

// Takes terminal 2 from kiosk to waiter terminal, tries to save it while terminal 1 is a waiter
// terminal of both kinds, and ends with the refusal of the launch kiosk on terminal 1. The same
// form stays open while rows and settings change beneath it, so the rules must see the current
// values and not those read when it opened.
TEST_F(CadPDV, WaiterTerminalsAndKiosksNeedAnotherTerminalAndExcludeEachOther)
{
    definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("S"));
    // Terminal 1 is already a waiter terminal of both kinds: terminal 2 may not become one too.
    executar("UPDATE CADPDV SET PDV_TERMINALGARCOM = 'S', PDV_TLGCARTAO = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1");
    auto f = abrir();
    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    // Index 1 is a drawer choice that needs no printer. Many tests set it after loading terminal 2
    // so that the drawer check does not stop their save.
    f->cbxAberGaveta->setCurrentIndex(1);
    f->cbxAutoAtendimento->setCurrentIndex(2);
    // Qt sends a combo's activated signal only for a user's choice. After setCurrentIndex the
    // rules are therefore called by hand.
    f->RegrasGarcomAutoAtendimento();
    // A kiosk sells on tab cards and is no waiter terminal.
    EXPECT_TRUE(f->ckbVdCartao->isChecked());
    EXPECT_FALSE(f->ckbTerminalGarcom->isEnabled());
    EXPECT_FALSE(f->ckbVdBalcao->isEnabled());
    // Back to no kiosk, a waiter terminal: the kiosk choice and the sale types are closed.
    f->cbxAutoAtendimento->setCurrentIndex(0);
    f->RegrasGarcomAutoAtendimento();
    // An ASSERT, because click() on a disabled check box does nothing and the checks after it
    // would then fail for the wrong reason.
    ASSERT_TRUE(f->ckbTerminalGarcom->isEnabled());
    f->ckbTerminalGarcom->click();
    EXPECT_EQ(f->cbxAutoAtendimento->currentIndex(), 0);
    EXPECT_FALSE(f->cbxAutoAtendimento->isEnabled());
    EXPECT_FALSE(f->ckbVdBalcao->isEnabled());
    // With terminal 2 as a waiter terminal and terminal 1 carrying both marks, no ordinary
    // terminal would be left, so the save is refused and the form stays in editing.
    prompter->esperarMensagem(QStringLiteral("Não será possível Salvar, pois não há nenhum PDV cadastrado que não seja Terminal de Garçom."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'E');

    // Once terminal 1 is an ordinary terminal again, it saves.
    executar("UPDATE CADPDV SET PDV_TLGCARTAO = 'N' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1");
    // Only PDV_TLGCARTAO was set back; terminal 1 still has PDV_TERMINALGARCOM 'S'. One mark alone
    // therefore leaves it counting as an ordinary terminal: only both together rule it out. The
    // row changed while the form was open, so the check must query the database at each save.
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    // "SN" is the waiter mark 'S' followed by 'N', the stored form of kiosk index 0.
    EXPECT_EQ(texto("SELECT PDV_TERMINALGARCOM || PDV_AUTOATENDIMENTO FROM CADPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2"), QStringLiteral("SN"));

    // Without the store's scale setting the launch kiosk is refused at once.
    definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("N"));
    carregar(*f, 1);
    // Terminal 1 loads as a waiter terminal, which closes the kiosk choice. The tick is removed
    // and the combo opened by hand, so that only the scale setting can refuse the kiosk.
    f->ckbTerminalGarcom->setChecked(false);
    f->cbxAutoAtendimento->setEnabled(true);
    f->cbxAutoAtendimento->setCurrentIndex(1);
    prompter->esperarMensagemContendo(QStringLiteral("Utilização de Balança neste PDV desmarcada."));
    f->RegrasGarcomAutoAtendimento();
    // The refusal does not wait for the save: the rule puts the combo back to no kiosk and leaves
    // the scale unticked.
    EXPECT_EQ(f->cbxAutoAtendimento->currentIndex(), 0);
    EXPECT_FALSE(f->ckbBalanca->isChecked());
}

// The homologated version hides the options it does not offer, and no rule brings them back.
TEST_F(CadPDV, HomologatedVersionHidesTheOptionsItDoesNotOfferWhateverTheRules)
{
    // Set before the form is built and put back to false at the end of the test.
    md->gb_SISTHMLG = true;
    auto f = abrir();
    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    // These choices give the ordinary rules a reason to turn hidden fields on: the voucher tick
    // opens its type, drawer index 2 opens its printer, and no kiosk frees the waiter option. Both
    // rule methods then run, and the fields must still stay closed.
    f->ckbCValeFiscal->setChecked(true);
    f->cbxAberGaveta->setCurrentIndex(2);
    f->cbxAutoAtendimento->setCurrentIndex(0);
    f->RegrasGarcomAutoAtendimento();
    f->RegrasOpcoes();
    // The name travels with each widget so that a failure says which option came back.
    const std::pair<QWidget *, const char *> ocultos[] = {
        {f->ckbTerminalGarcom, "ckbTerminalGarcom"}, {f->ckbTLGCartao, "ckbTLGCartao"},     {f->ckbVdCliente, "ckbVdCliente"},
        {f->ckbCValeFiscal, "ckbCValeFiscal"},       {f->cbxCValeTipo, "cbxCValeTipo"},     {f->cbxAberGaveta, "cbxAberGaveta"},
        {f->cbxImpressoraGaveta, "cbxImpressoraGaveta"}, {f->ckbPausaImpressao, "ckbPausaImpressao"}, {f->ckbCallCenter, "ckbCallCenter"}};
    for (const auto &[w, nome] : ocultos) {
        // isVisibleTo asks whether the widget would show if the form did, so the answer does not
        // hang on the window itself. Visible and enabled are separate states in Qt and a rule may
        // change one without the other, so both are checked.
        EXPECT_FALSE(w->isVisibleTo(f.get())) << nome;
        EXPECT_FALSE(w->isEnabled()) << nome;
    }
    // their captions go with them
    int rotulos = 0;
    for (QLabel *l : f->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("Tipo do Contra-Vale:") || l->text() == QStringLiteral("Abertura de Gaveta:")
            || l->text() == QStringLiteral("Impressora Abrir Gaveta:")) {
            ++rotulos;
            EXPECT_FALSE(l->isVisibleTo(f.get())) << l->text().toStdString();
        }
    // The captions are found by their text. Without this count, a changed caption would match
    // nothing and the loop would pass without checking anything.
    EXPECT_EQ(rotulos, 3);
    // An option that is still offered must stay visible, which shows that the fields above are
    // hidden one by one and not along with the whole form.
    EXPECT_TRUE(f->ckbVdBalcao->isVisibleTo(f.get()));
    md->gb_SISTHMLG = false;
}

// The pager and the password panel exclude each other, and the last one chosen wins. The panel
// setting, the panels and the dedicated TEF flag are all in place before the form opens, because
// the panel list is filled from them and counted right after.
TEST_F(CadPDV, PagerAndPanelNeverBothAndDedicatedTefKnowsOneNetwork)
{
    definirConfig(QStringLiteral("CFG_TRABPAINELSENHA"), QStringLiteral("S"));
    executar("INSERT INTO CADPAINELSENHA (LOJ_CODIGO, PNL_CODIGO, PNL_DESCRICAO, PNL_ATIVO) VALUES (1, 4, 'SALÃO', 'S')");
    executar("INSERT INTO CADPAINELSENHA (LOJ_CODIGO, PNL_CODIGO, PNL_DESCRICAO, PNL_ATIVO) VALUES (1, 5, 'VELHO', 'N')");
    md->bTEF_DEDICADO = true;
    auto f = abrir();
    EXPECT_EQ(f->cbxPainel->count(), 2); // "0 - Nenhum" and the active panel
    carregar(*f, 2);
    // click() is used where the form's reaction is wanted, since it sends the clicked signal as a
    // user would; setChecked does not.
    f->ckbPager->click();
    ASSERT_TRUE(f->ckbPager->isChecked());
    f->cbxPainel->setCurrentIndex(1);
    // setCurrentIndex alone does not send activated, so the user's choice is completed by hand.
    // Choosing the panel must then untick the pager.
    emit f->cbxPainel->activated(1);
    EXPECT_FALSE(f->ckbPager->isChecked());
    f->ckbPager->click();
    // The same rule the other way round: ticking the pager puts the panel back to none.
    EXPECT_EQ(f->cbxPainel->currentText(), QStringLiteral("0 - Nenhum"));
    f->cbxPainel->setCurrentIndex(1);
    emit f->cbxPainel->activated(1);
    // Changing the emission type applies the same rule: with a panel chosen, no pager; without
    // one the pager stays.
    for (const auto &[painel, pager] : {std::pair{0, true}, std::pair{1, false}}) {
        f->cbxPainel->setCurrentIndex(painel);
        // setChecked and not click, because a click would put the panel back to none and the two
        // would never be set together when the emission type changes.
        f->ckbPager->setChecked(true);
        f->cbxTipoEmissao->setCurrentIndex(1);
        emit f->cbxTipoEmissao->activated(1);
        EXPECT_EQ(f->ckbPager->isChecked(), pager) << painel;
    }

    // With dedicated TEF, ticking TEF also ticks the default network and closes the Tecban option.
    f->ckbTEF->click();
    EXPECT_TRUE(f->ckbTEFPadrao->isChecked());
    EXPECT_FALSE(f->ckbTEFTecban->isEnabled());
    f->cbxAberGaveta->setCurrentIndex(1);
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    // The loop above ended with the panel at index 1 and the pager off, which gives 'N' and panel
    // 4, the active one. "SSN" is TEF on, default network on, Tecban off.
    EXPECT_EQ(texto("SELECT PDV_PAGER || '/' || PNL_CODIGO || '/' || PDV_TEF || PDV_TEFPADRAO || PDV_TEFTECBAN FROM CADPDV "
                    "WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2"),
              QStringLiteral("N/4/SSN"));
}

// A form row's caption goes with its field, whatever rule turns the field on or off; the model of
// a production-release microterminal is fixed, not off, so its caption stays on.
TEST_F(CadPDV, EachCaptionIsEnabledWithItsField)
{
    definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("S"));
    auto f = abrir();
    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    // Finds the caption of a form row. labelForField only knows a field placed directly in the
    // row; when the field shares its row with others, the row holds a nested layout, so each row's
    // layout is searched for it. It returns null when neither way finds one, which the ASSERT in
    // the loop catches.
    auto rotulo = [&f](QWidget *campo) -> QWidget * {
        for (QFormLayout *l : f->findChildren<QFormLayout *>()) {
            if (QWidget *r = l->labelForField(campo))
                return r;
            for (int i = 0; i < l->rowCount(); ++i)
                if (QLayoutItem *c = l->itemAt(i, QFormLayout::FieldRole); c && c->layout() && c->layout()->indexOf(campo) >= 0)
                    return l->itemAt(i, QFormLayout::LabelRole)->widget();
        }
        return nullptr;
    };
    // Makes a combo choice as a user would: the index first, then the activated signal, so the
    // form's slot already sees the new value.
    auto escolher = [](QComboBox *c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    // Each case runs on the form the previous one left. "voucher off" unticks what the case before
    // ticked, "display on" clicks again after "display off", and the "Wilbor" case relies on the
    // microterminal mode already being chosen.
    struct Caso
    {
        const char *nome;
        std::function<void()> fazer;
        std::vector<std::pair<QWidget *, bool>> campos; // field, whether it (and its caption) is on
    };
    const Caso casos[] = {
        {"drawer on the fiscal printer", [&] { escolher(f->cbxAberGaveta, 1); }, {{f->cbxImpressoraGaveta, false}}},
        {"drawer on another printer", [&] { escolher(f->cbxAberGaveta, 2); }, {{f->cbxImpressoraGaveta, true}}},
        {"voucher on the fiscal printer", [&] { f->ckbCValeFiscal->setChecked(false); f->ckbCValeFiscal->click(); }, {{f->cbxCValeTipo, true}}},
        {"voucher off", [&] { f->ckbCValeFiscal->click(); }, {{f->cbxCValeTipo, false}}},
        {"display off", [&] { f->ckbDisplay->setChecked(true); f->ckbDisplay->click(); },
         {{f->cbxDisProtocolo, false}, {f->edtDisPorta, false}, {f->cbxDisVelocidade, false}, {f->cbxDisParidade, false},
          {f->cbxDisBitsDados, false}, {f->cbxDisBitsParada, false}}},
        {"display on", [&] { f->ckbDisplay->click(); },
         {{f->cbxDisProtocolo, true}, {f->edtDisPorta, true}, {f->cbxDisVelocidade, true}, {f->cbxDisParidade, true},
          {f->cbxDisBitsDados, true}, {f->cbxDisBitsParada, true}}},
        {"no microterminal", [&] { f->rdbMTNao->click(); }, {{f->cbxMTTipo, false}, {f->edtMTPorta, false}, {f->cbxMTColunas, false}}},
        {"TA-1000 microterminal", [&] { f->cbxMTTipo->setCurrentIndex(0); f->rdbMTCartao->click(); },
         {{f->cbxMTTipo, true}, {f->edtMTPorta, true}, {f->cbxMTColunas, false}}},
        {"Wilbor microterminal", [&] { escolher(f->cbxMTTipo, 1); }, {{f->cbxMTTipo, true}, {f->edtMTPorta, false}, {f->cbxMTColunas, true}}},
        {"no counter kiosk", [&] { escolher(f->cbxBalAutoAtend, 0); }, {{f->edtColGrupo, false}, {f->edtColProduto, false}, {f->edtFinalizador, false}}},
        {"counter pre-sale kiosk", [&] { escolher(f->cbxBalAutoAtend, 1); }, {{f->edtColGrupo, true}, {f->edtColProduto, true}, {f->edtFinalizador, false}}},
        {"counter sale kiosk", [&] { escolher(f->cbxBalAutoAtend, 2); }, {{f->edtColGrupo, true}, {f->edtColProduto, true}, {f->edtFinalizador, true}}},
        {"launch kiosk", [&] { escolher(f->cbxAutoAtendimento, 1); }, {{f->edtProdutoAuto, true}}},
        {"no tab-card kiosk", [&] { escolher(f->cbxAutoAtendimento, 0); }, {{f->edtProdutoAuto, false}}},
    };
    for (const Caso &c : casos) {
        c.fazer();
        for (const auto &[campo, ligado] : c.campos) {
            QWidget *r = rotulo(campo);
            // ASSERT, because the caption is used right after and a null pointer would crash the
            // test instead of naming the field.
            ASSERT_NE(r, nullptr) << c.nome << " " << campo->objectName().toStdString();
            EXPECT_EQ(campo->isEnabled(), ligado) << c.nome << " " << campo->objectName().toStdString();
            EXPECT_EQ(r->isEnabled(), ligado) << c.nome << " " << campo->objectName().toStdString();
        }
    }
    // Production release: the model is "Wilbor" and cannot be changed, its caption stays on; the
    // port is off with its caption.
    f->rdbMTBaixaProducao->click();
    EXPECT_FALSE(f->cbxMTTipo->isEnabled());
    EXPECT_TRUE(rotulo(f->cbxMTTipo)->isEnabled());
    EXPECT_FALSE(rotulo(f->edtMTPorta)->isEnabled());
    // Leaving production release for no microterminal turns the model's caption off again, so the
    // lit caption over a closed field belongs to that mode alone.
    f->rdbMTNao->click();
    EXPECT_FALSE(rotulo(f->cbxMTTipo)->isEnabled());
}

// The limit of 99 applies to new codes, not to rows that already exist: 101 is refused and leaves
// the form browsing, while 100 opens for editing.
TEST_F(CadPDV, CodesAbove99OnlyForExistingTerminalsAndDeleteLowersTheCounter)
{
    // Inserted straight into the table, because the form would refuse to create it.
    executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 100, 'ANTIGO')");
    auto f = abrir();
    f->edtCodigo()->setText(QStringLiteral("101"));
    prompter->esperarMensagem(QStringLiteral("Não é permitido cadastrar PDV com código acima de 99."));
    f->edtCodigo()->setFocus();
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    carregar(*f, 100);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtDescricao->text(), QStringLiteral("ANTIGO"));

    (void)md->GerarControle(1, QStringLiteral("PDV_CODIGO"), 100, true);
    prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADPDV WHERE PDV_CODIGO = 100"), 0);
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("PDV_CODIGO")), 2);
    // Only the last entry is compared, with the deleted code and description. Its third part is 3,
    // where the inclusion in the first test gives 1.
    EXPECT_EQ(auditoria().last(), QStringLiteral("1/3/3/100 - ANTIGO"));
}

// The flags in md are read from the database and are not changed by the form. Delivery is checked
// as off first, so the true values at the end can only come from the saved row.
TEST_F(CadPDV, TheRunningProgramReadsTheSavedTerminal)
{
    auto f = abrir();
    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_FALSE(md->bPDV_VDDELIVERY);
    f->ckbVdDelivery->setChecked(true);
    // The rules run between the sale type and its touch option, because a touch option is kept
    // only with its sale type.
    f->RegrasOpcoes();
    f->ckbTouchVdDelivery->setChecked(true);
    f->cbxAberGaveta->setCurrentIndex(1);
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    // The settings are loaded again after the save; without this, md would still hold the values
    // it read before.
    ASSERT_TRUE(md->CarregarConfigSistema());
    EXPECT_TRUE(md->bPDV_VDDELIVERY);
    EXPECT_TRUE(md->bPDV_TOUCHVDDELIVERY);
}

// The fiscal printer's brand and model and the NFC-e issuer mark are shown, not edited, and a save
// keeps them as they were; the emission type is chosen only on a terminal that issues NFC-e.
TEST_F(CadPDV, TheFiscalPrinterAndTheNFCeMarkAreShownAndKept)
{
    // The statement works whether or not the test database already has this model, so the
    // description checked below is certain.
    executar(QStringLiteral("UPDATE OR INSERT INTO CADECFMODELO (ECF_CODIGO, ECF_MODELO, ECF_DESCRICAOMODELO) VALUES (2, 9, 'MP-4000 TH FI') "
                            "MATCHING (ECF_CODIGO)"));
    struct Caso { const char *nfce; const char *mostra; bool escolhe; };
    for (const Caso &c : {Caso{"S", "Sim", true}, Caso{"N", "Não", false}}) {
        SCOPED_TRACE(c.nfce);
        // The drawer is stored as 'N' here, so this save passes the drawer check without a choice
        // on the screen.
        executar(QStringLiteral("UPDATE CADPDV SET PDV_ECF = 2, ECF_MODELO = 9, PDV_NOTAFISCALCONSUMIDOR = :N, PDV_ABERGAVETA = 'N' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2"),
                 {{"N", QString::fromLatin1(c.nfce)}});
        auto f = abrir();
        carregar(*f, 2);
        ASSERT_EQ(f->cEstadoTabela, 'E');
        // These are QLineEdits although their names start with "lbl"; searching for a QLabel would
        // return null.
        EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("lblMarcaEcf"))->text(), QStringLiteral("Bematech"));
        EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("lblModeloEcf"))->text(), QStringLiteral("MP-4000 TH FI"));
        EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("lblNFCe"))->text(), QString::fromUtf8(c.mostra));
        EXPECT_EQ(f->cbxTipoEmissao->isEnabled(), c.escolhe);
        salvar(*f, QStringLiteral("Confirma a alteração?"));
        // The printer and the NFC-e mark are compared after a save in which nothing was edited, so
        // the form must write them back unchanged: "2/9/S" in the first round, "2/9/N" in the
        // second.
        EXPECT_EQ(linha(QStringLiteral("PDV_ECF, ECF_MODELO, PDV_NOTAFISCALCONSUMIDOR"), 2), QStringLiteral("2/9/") + QString::fromLatin1(c.nfce));
    }
}

TEST_F(CadPDV, SaleTypeCodesAreCheckedByKindAndStateAndReachTheRowOnSave)
{
    // Each code is ten times its kind, so 30 is kind 3, and 51 is an inactive code of kind 5.
    // Fields 0 to 3 take kinds 1 to 4 and fields 4 to 7 take kind 5, which makes the expected
    // values easy to follow.
    for (auto [codigo, tipo, ativo] : {std::tuple{10, 1, "S"}, std::tuple{20, 2, "S"}, std::tuple{30, 3, "S"}, std::tuple{40, 4, "S"},
                                       std::tuple{50, 5, "S"}, std::tuple{51, 5, "N"}})
        executar("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_CODIGOFC, TPV_DESCRICAOPRODUCAO, TPV_NOME, TPV_ATIVO) "
                 "VALUES (1, :C, :T, :N, :N, :A)",
                 {{"C", codigo}, {"T", tipo}, {"N", QStringLiteral("TIPO %1").arg(codigo)}, {"A", QString::fromLatin1(ativo)}});
    // Started without codes, so every field begins empty and whatever is read later was entered in
    // this test.
    TfrmPDVTipoVenda d({});
    d.show();
    // Enter on a code of another kind keeps the focus on its field, but for the top "Venda
    // Delivery", which moves on after the message.
    for (auto [campo, codigo, fica] : {std::tuple{0, "20", true}, std::tuple{1, "10", false}}) {
        d.edtCodigo[campo]->setText(QString::fromLatin1(codigo));
        d.edtCodigo[campo]->setFocus();
        prompter->esperarMensagem(QStringLiteral("Tipo de venda não cadastrado ou inativo."));
        tecla(&d, Qt::Key_Return);
        EXPECT_TRUE(d.edtCodigo[campo]->text().isEmpty()) << campo;
        // Compared with the dialog's own focus widget, which holds even when the window is not the
        // active one.
        EXPECT_EQ(d.focusWidget() == d.edtCodigo[campo], fica) << campo;
    }
    // A code of another kind, and an inactive one, are cleared when their field is left.
    struct Caso { int campo; const char *codigo; bool valido; };
    // Field 0 takes kind 1, so 20 is refused and 10 accepted. In field 4, 51 has the right kind
    // but is inactive, while 50 passes. The last case shows that the 20 refused in field 0 is
    // valid in field 1.
    const Caso casos[] = {{0, "20", false}, {0, "10", true}, {4, "51", false}, {4, "50", true}, {1, "20", true}};
    for (const Caso &c : casos) {
        d.edtCodigo[c.campo]->setText(QString::fromLatin1(c.codigo));
        d.edtCodigo[c.campo]->setFocus();
        if (!c.valido)
            prompter->esperarMensagem(QStringLiteral("Tipo de venda não cadastrado ou inativo."));
        tecla(&d, Qt::Key_Return);
        EXPECT_EQ(d.edtCodigo[c.campo]->text().isEmpty(), !c.valido) << c.codigo;
        EXPECT_EQ(d.edtNome[c.campo]->text(), c.valido ? QStringLiteral("TIPO %1").arg(QString::fromLatin1(c.codigo)) : QString()) << c.codigo;
    }
    // A valid code typed over with an inactive one loses its name at once, and is refused and
    // cleared whether the field is left with Tab or the dialog confirmed from it with F5.
    for (const int sair : {int(Qt::Key_Tab), int(Qt::Key_F5)}) {
        d.edtCodigo[4]->setFocus();
        // The text is typed through the focused widget, so the test waits until the field really
        // has the focus.
        ASSERT_TRUE(esperarFoco(d.edtCodigo[4]));
        // Selected so that typing replaces the 50; otherwise the digits would be added to it.
        d.edtCodigo[4]->selectAll();
        digitar(&d, QStringLiteral("51"));
        // The name goes while the code is being typed, before it is checked, so an old name never
        // stands beside a new code.
        EXPECT_TRUE(d.edtNome[4]->text().isEmpty()) << sair;
        prompter->esperarMensagem(QStringLiteral("Tipo de venda não cadastrado ou inativo."));
        tecla(&d, sair);
        EXPECT_TRUE(d.edtCodigo[4]->text().isEmpty()) << sair;
        EXPECT_EQ(d.focusWidget(), d.edtCodigo[4]) << sair;
        EXPECT_NE(d.result(), QDialog::Accepted) << sair;
        // Puts the valid code back, so the second round starts like the first and the confirmation
        // at the end finds field 4 filled.
        d.edtCodigo[4]->setText(QStringLiteral("50"));
        tecla(&d, Qt::Key_Return);
        EXPECT_EQ(d.edtNome[4]->text(), QStringLiteral("TIPO 50")) << sair;
    }
    // With these, fields 0 to 4 are filled and the first gap is field 5, the one the message
    // names.
    d.edtCodigo[2]->setText(QStringLiteral("30"));
    d.edtCodigo[3]->setText(QStringLiteral("40"));
    prompter->esperarMensagem(QStringLiteral("Preencha o campo NF. Manual - Venda Delivery."));
    tecla(&d, Qt::Key_F5);
    // Only fields 5 to 7 are filled. Fields 8 and 9 stay empty, the dialog still accepts, and
    // codigos() gives 0 for them, so those two are optional.
    for (int i = 5; i < 8; ++i)
        d.edtCodigo[i]->setText(QStringLiteral("50"));
    prompter->esperarMensagem(QStringLiteral("Para que os códigos dos tipos de venda sejam gravados é preciso, em seguida, clicar no botão SALVAR."));
    tecla(&d, Qt::Key_F5);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const std::array<int, 10> esperado{10, 20, 30, 40, 50, 50, 50, 50, 0, 0};
    EXPECT_EQ(d.codigos(), esperado);

    // The terminal stores them; the online-ordering codes left at 0 are stored null.
    auto f = abrir();
    carregar(*f, 2);
    // The codes are written into the form's fields directly, without opening the dialog, so this
    // part tests only how the form stores them.
    for (int i = 0; i < 10; ++i)
        f->edtTVS[i]->setText(QString::number(esperado[i]));
    f->cbxAberGaveta->setCurrentIndex(1);
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    // Counter sale 10 and manual tab-card sale 50 are stored as given. The -1 is the COALESCE of a
    // NULL, so a 0 in the app delivery field must not be stored as 0.
    EXPECT_EQ(texto("SELECT PDV_TVSBALCAO || '/' || PDV_TVSMANCARTAO || '/' || COALESCE(PDV_TVSAPPDELIVERY, -1) FROM CADPDV "
                    "WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2"),
              QStringLiteral("10/50/-1"));
}

// Enter in a name field confirms, and so does a row chosen in the search; the status line shows
// the hint of the field at work and opens the fiscal menu.
TEST_F(CadPDV, SaleTypeCodesConfirmFromANameFieldOrASearchAndShowTheirHints)
{
    for (auto [codigo, tipo] : {std::pair{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}})
        executar("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_CODIGOFC, TPV_DESCRICAOPRODUCAO, TPV_NOME, TPV_ATIVO) "
                 "VALUES (1, :C, :T, :N, :N, 'S')",
                 {{"C", codigo}, {"T", tipo}, {"N", QStringLiteral("TIPO %1").arg(codigo)}});
    int menus = 0;
    // The registered function outlives the dialogs and holds a reference to the local counter, so
    // it has to be taken out again before this test returns.
    Untfuncoes::RegistrarMenuFiscal([&menus] { ++menus; }, [] { return true; });
    const std::array<int, 10> todos{10, 20, 30, 40, 50, 50, 50, 50, 0, 0};
    {
        // The codes are passed to the constructor, so the dialog opens complete and can be
        // confirmed without typing. Each dialog has its own block and is gone before the next one
        // opens.
        TfrmPDVTipoVenda d(todos);
        d.show();
        auto *menu = d.findChild<QLabel *>(QStringLiteral("lblMenuFiscal"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->text(), QStringLiteral("F12 - Menu Fiscal"));
        tecla(&d, Qt::Key_F12);
        EXPECT_EQ(menus, 1);
        d.edtCodigo[1]->setFocus();
        // Lets pending focus events run, so the hint and the field colour are up to date before
        // they are read.
        QApplication::processEvents();
        EXPECT_EQ(d.lblAjuda->text(), d.edtCodigo[1]->toolTip());
        EXPECT_TRUE(d.lblAjuda->text().contains(QStringLiteral("Venda Delivery"))) << d.lblAjuda->text().toStdString();
        EXPECT_FALSE(d.edtCodigo[1]->styleSheet().isEmpty()) << "the entry colour";
        d.edtNome[1]->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(d.lblAjuda->text(), d.edtNome[1]->toolTip());
        EXPECT_TRUE(d.edtCodigo[1]->styleSheet().isEmpty()) << "left, its own colour again";
        prompter->esperarMensagem(QStringLiteral("Para que os códigos dos tipos de venda sejam gravados é preciso, em seguida, clicar no botão SALVAR."));
        // Enter in a name field confirms the whole dialog, which works here only because all the
        // required codes are present.
        tecla(&d, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    {
        std::array<int, 10> semMesa = todos;
        // The table sale code is taken out, so the search has a field to fill and its result can
        // be seen.
        semMesa[2] = 0;
        TfrmPDVTipoVenda d(semMesa);
        d.show();
        // Registered before Pesquisar is called, because the search window is modal and the call
        // does not return until it is closed. The handler types the name and picks the row with
        // Enter.
        aoAbrirModal("frmPesquisar", [](QWidget *w) {
            digitar(w, "TIPO 30");
            tecla(w, Qt::Key_Return);
        });
        prompter->esperarMensagem(QStringLiteral("Para que os códigos dos tipos de venda sejam gravados é preciso, em seguida, clicar no botão SALVAR."));
        // The chosen row fills the last gap, so the dialog accepts at once, without F5.
        d.Pesquisar(2);
        EXPECT_EQ(d.edtCodigo[2]->text(), QStringLiteral("30"));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // Removes the menu function, which refers to the local counter that is about to go out of
    // scope.
    Untfuncoes::RegistrarMenuFiscal({});
}

// Each case sets the model and the ticks and then clicks the mode, and the enabled state of nine
// fields is compared as one string.
TEST_F(CadPDV, MicroterminalOptionsFollowTheModeAndTheModel)
{
    definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("S"));
    auto f = abrir();
    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    struct Caso
    {
        QRadioButton *modo;
        int modelo;
        bool display, balanca;
        const char *esperado; // model, port, ID, columns, display box, display port, scale box, scale port/protocol
    };
    // Example: "101110100" is a "Wilbor" without ticks. The model is on, the port off, ID and
    // columns on; the display box is on with its port off; the scale box is on with its port and
    // protocol off. Ticking both boxes opens their fields and gives "101111111". Model 0 works
    // through the port only, hence "110000000".
    const Caso casos[] = {
        {f->rdbMTNao, 0, false, false, "000000000"},
        {f->rdbMTCartao, 0, false, false, "110000000"},
        {f->rdbMTCartao, 1, false, false, "101110100"},
        {f->rdbMTCartao, 1, true, true, "101111111"},
        // Production release: always a "Wilbor", never a display or scale of its own.
        {f->rdbMTBaixaProducao, 0, true, true, "001100000"},
    };
    for (const Caso &c : casos) {
        f->cbxMTTipo->setCurrentIndex(c.modelo);
        f->ckbMTDisplay->setChecked(c.display);
        f->ckbMTBalanca->setChecked(c.balanca);
        // The click comes last because it runs the rules, which read the model and the ticks set
        // before it.
        c.modo->click();
        QString estado;
        // The order of this list must match the digits of the expected string; a field moved here
        // moves the meaning of every case.
        for (QWidget *w : std::initializer_list<QWidget *>{f->cbxMTTipo, f->edtMTPorta, f->edtMTID, f->cbxMTColunas, f->ckbMTDisplay,
                                                            f->edtMTDisplayPorta, f->ckbMTBalanca, f->edtMTBalancaPorta, f->cbxMTBalancaTipo})
            estado += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(estado, QString::fromLatin1(c.esperado)) << c.modo->text().toStdString() << " " << c.modelo;
    }
    // The last case started with model index 0, so production release must have changed the model
    // itself.
    EXPECT_EQ(f->cbxMTTipo->currentText(), QStringLiteral("Wilbor"));

    // Without the store's scale setting a "Wilbor" offers no scale.
    definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("N"));
    // Clicking the mode runs the rules again, which must now see the changed setting while the
    // form is open. The ID stays enabled, so only the scale is withdrawn.
    f->rdbMTCartao->click();
    EXPECT_TRUE(f->edtMTID->isEnabled());
    EXPECT_FALSE(f->ckbMTBalanca->isEnabled());
}

// The refusals come first and build on each other; then the same form is saved, loaded again and
// cleared. The ID 7 and the column choice entered for two of the refusals stay on the form and end
// up in the stored row.
TEST_F(CadPDV, MicroterminalSaveChecksAndWhatTheRowKeeps)
{
    auto f = abrir();
    carregar(*f, 2);
    f->cbxAberGaveta->setCurrentIndex(1);
    struct Caso
    {
        std::function<void(TfrmCadPDV &)> preparar;
        const char *mensagem;
    };
    // The display and column checks are met one at a time on a "Wilbor". The last two cases change
    // to production release, which adds the pager's IP and system ID to what is required.
    const Caso casos[] = {
        {[](TfrmCadPDV &t) { t.rdbMTCartao->setChecked(true); t.cbxMTTipo->setCurrentIndex(0); }, "Suporte ao TA1000 descontinuado."},
        {[](TfrmCadPDV &t) { t.cbxMTTipo->setCurrentIndex(-1); }, "Selecione o tipo de Microterminal."},
        {[](TfrmCadPDV &t) { t.cbxMTTipo->setCurrentIndex(1); t.edtMTID->clear(); }, "Preencha o número de identificação para o Microterminal."},
        {[](TfrmCadPDV &t) { t.edtMTID->setText(QStringLiteral("7")); t.cbxMTColunas->setCurrentIndex(-1); },
         "Informe a quantidade de coluna para o Microterminal."},
        {[](TfrmCadPDV &t) { t.cbxMTColunas->setCurrentIndex(1); t.ckbMTDisplay->setChecked(true); t.edtMTDisplayPorta->clear(); },
         "Preencha o campo PORTA DO DISPLAY (COM) do Microterminal."},
        {[](TfrmCadPDV &t) { t.ckbMTDisplay->setChecked(false); t.rdbMTBaixaProducao->setChecked(true); t.edtPagerIP->clear(); },
         "Preencha o número do IP do Pager para uso do Microterminal."},
        {[](TfrmCadPDV &t) { t.edtPagerIP->setText(QStringLiteral("10.0.0.9")); t.edtPagerSystemID->clear(); },
         "Preencha a ID do sistema para chamada do Pager pelo Microterminal."},
    };
    for (const Caso &c : casos) {
        c.preparar(*f);
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        tecla(f.get(), Qt::Key_F5);
        EXPECT_EQ(f->cEstadoTabela, 'E') << c.mensagem;
    }
    // Both marks are still 'N', so none of the refused saves reached the row.
    EXPECT_EQ(linha(QStringLiteral("PDV_MICROTERMINAL, PDV_MICROTERMINALBAIXAPRODUCAO"), 2), QStringLiteral("N/N"));

    // Production release: a "Wilbor" at port 1 with its ID and columns.
    f->edtPagerSystemID->setText(QStringLiteral("3"));
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    // In order: microterminal 'N', production release 'S', port 1, model 1, ID 7, column choice 1,
    // no display and no scale. The test never enters the port, so the save supplies the 1. The two
    // modes have separate marks, and only one of them is 'S'.
    EXPECT_EQ(linha(QStringLiteral("PDV_MICROTERMINAL, PDV_MICROTERMINALBAIXAPRODUCAO, PDV_MTPORTA, PDV_MTTIPO, PDV_MTID, PDV_MTTIPOQTDECOLUNA, "
                                   "PDV_MTDISPLAY, PDV_MTBALANCA"),
                    2),
              QStringLiteral("N/S/1/1/7/1/N/N"));
    // Shown again as saved; back to no microterminal, the model's settings are cleared.
    carregar(*f, 2);
    EXPECT_TRUE(f->rdbMTBaixaProducao->isChecked());
    EXPECT_EQ(f->edtMTID->text(), QStringLiteral("7"));
    f->rdbMTNao->click();
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    // Clearing stores NULL, shown as '-', for the model, the ID and the columns, and not 0 or an
    // empty value; the mark itself goes back to 'N'.
    EXPECT_EQ(linha(QStringLiteral("PDV_MICROTERMINALBAIXAPRODUCAO, PDV_MTTIPO, PDV_MTID, PDV_MTTIPOQTDECOLUNA"), 2), QStringLiteral("N/-/-/-"));
}

TEST_F(CadPDV, ExteriorTabOpensTheInvoiceRangeOnlyThroughEditar)
{
    // Not offered where the store does not print the Paraguayan invoice.
    {
        auto f = abrir();
        // The tab is found through the page that holds the field, so the check depends neither on
        // the tab's position nor on its caption.
        EXPECT_FALSE(f->pgcAbas->isTabVisible(f->pgcAbas->indexOf(f->edtParNumFatIni->parentWidget())));
    }
    // Set before the second form is built, since the form decides then whether to offer the tab.
    md->gs_VendBalcTipoCupo = QStringLiteral("P");
    auto f = abrir();
    ASSERT_TRUE(f->pgcAbas->isTabVisible(f->pgcAbas->indexOf(f->edtParNumFatIni->parentWidget())));
    carregar(*f, 2);
    f->cbxAberGaveta->setCurrentIndex(1);
    EXPECT_FALSE(f->edtParNumFatIni->isEnabled());
    // The range is locked until this button is pressed, and the button then closes itself.
    // Pressing it also decides whether the save checks the range at all.
    f->btnEditarFatura->click();
    EXPECT_TRUE(f->edtParNumFatIni->isEnabled());
    EXPECT_FALSE(f->btnEditarFatura->isEnabled());
    struct Caso
    {
        // "final" has a special meaning in C++ only in certain places, so it is a valid member
        // name here.
        const char *inicial, *final, *atual, *mensagem;
    };
    const Caso casos[] = {
        {"", "200", "150", "Digite o número inicial de fatura válido para este caixa."},
        {"100", "", "150", "Digite o número final de fatura válido para este caixa."},
        {"300", "200", "250", "O número final de fatura válido deve ser maior ou igual ao número inicial."},
    };
    for (const Caso &c : casos) {
        f->edtParNumFatIni->setText(QString::fromLatin1(c.inicial));
        f->edtParNumFatFim->setText(QString::fromLatin1(c.final));
        f->edtParNumFatAtual->setText(QString::fromLatin1(c.atual));
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        tecla(f.get(), Qt::Key_F5);
        EXPECT_EQ(f->cEstadoTabela, 'E') << c.mensagem;
    }
    // The text has to match to the letter, including the carriage returns and the first number,
    // 100, which the question takes from the screen.
    const QString pergunta = QStringLiteral("O número atual de fatura deve estar no intervalo \rentre os números inicial e final. Deseja utilizar\r"
                                            "o número inicial 100?");
    // The current number outside the range: "No" keeps the screen, "Yes" takes the first number.
    f->edtParNumFatIni->setText(QStringLiteral("100"));
    f->edtParNumFatFim->setText(QStringLiteral("200"));
    f->edtParNumFatAtual->setText(QStringLiteral("201"));
    prompter->responder(false, pergunta);
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    // Two questions follow in this order: the range question first, then the save confirmation
    // that salvar announces.
    prompter->responder(true, pergunta);
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    // The current number 201 lies one past the end of 100 to 200, so it was replaced by the first
    // number, 100.
    EXPECT_EQ(linha(QStringLiteral("PDV_PARNUMFATINI, PDV_PARNUMFATFIM, PDV_PARNUMFATATUAL"), 2), QStringLiteral("100/200/100"));
    // Shown closed again; untouched, the range is not checked and stays as stored.
    carregar(*f, 2);
    // Loading closes the range again, so the next save passes without any question about it.
    EXPECT_FALSE(f->edtParNumFatAtual->isEnabled());
    EXPECT_TRUE(f->btnEditarFatura->isEnabled());
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    EXPECT_EQ(linha(QStringLiteral("PDV_PARNUMFATATUAL"), 2), QStringLiteral("100"));
}

// The lookups are first called directly on the database and then tried through the form: the
// payment method on the counter kiosk, the product on the launch kiosk, and at last the save.
TEST_F(CadPDV, KioskPaymentMethodAndProductLookups)
{
    definirConfig(QStringLiteral("CFG_TIPOVENDAPDV"), QStringLiteral("S"));
    // The sale type used for tab cards. A product barred from type 40 is therefore not accepted by
    // the launch kiosk.
    md->gi_CodiVendSiteCart = 40;
    executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF) VALUES (1, 31, 'CARTÃO TEF', 'S', 'CRT')");
    executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF) VALUES (1, 32, 'VELHO TEF', 'N', 'CRT')");
    executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF) VALUES (1, 33, 'DINHEIRO', 'S', 'N')");
    // 9100 has an active sub-product, 9101, and an inactive one, 9102. 9200 stands alone, 9300 is
    // inactive, and 9400 and 9500 are active but barred from sale types below. A main product of 0
    // is inserted as NULL.
    for (auto [codigo, principal, ativo] : {std::tuple{9100, 0, "S"}, std::tuple{9101, 9100, "S"}, std::tuple{9102, 9100, "N"},
                                            std::tuple{9200, 0, "S"}, std::tuple{9300, 0, "N"}, std::tuple{9400, 0, "S"}, std::tuple{9500, 0, "S"}})
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_ATIVO, PRO_CODIGOPRINCIPAL) VALUES (1, :C, :D, :A, :P)",
                 {{"C", codigo}, {"D", QStringLiteral("PRODUTO %1").arg(codigo)}, {"A", QString::fromLatin1(ativo)},
                  {"P", principal ? SqlValue(principal) : SqlValue()}});
    // Taken off the tab-card sale type, and off every sale type.
    executar("INSERT INTO CADPRODUTOINATIVOTPV (LOJ_CODIGO, PRO_CODIGO, TPV_CODIGO) VALUES (1, 9400, 40)");
    executar("INSERT INTO CADPRODUTOINATIVOTPV (LOJ_CODIGO, PRO_CODIGO, TPV_CODIGO) VALUES (1, 9500, 0)");

    // The rules on the database.
    EXPECT_EQ(RegrasPDV::NomeFinalizadorEletronico(*md, 1, 31).value_or(QStringLiteral("?")), QStringLiteral("CARTÃO TEF"));
    // Three ways to fail: 32 is inactive, 33 is active but has FIN_TEF 'N', and 34 does not exist.
    for (int c : {32, 33, 34})
        EXPECT_FALSE(RegrasPDV::NomeFinalizadorEletronico(*md, 1, c)) << c;
    struct CasoProduto
    {
        int codigo;
        std::optional<int> tipo;
        int filho; // -1: no product
    };
    // 9100 gives its active sub-product 9101, and 9200 gives 0 because it has none. 9400 is barred
    // from type 40 and 9500 from type 0, which covers every type, so neither is found for 40.
    // Without a sale type the bars are not applied and both are found.
    const CasoProduto produtos[] = {{9100, 40, 9101}, {9200, 40, 0}, {9300, 40, -1}, {9400, 40, -1}, {9500, 40, -1},
                                    {9400, std::nullopt, 0}, {9500, std::nullopt, 0}, {9999, 40, -1}};
    for (const CasoProduto &c : produtos) {
        const auto p = RegrasPDV::BuscarProdutoAutoAtendimento(*md, 1, c.codigo, c.tipo);
        EXPECT_EQ(p ? p->filho : -1, c.filho) << c.codigo;
    }

    // On the screen: the counter kiosk's payment method.
    definirConfig(QStringLiteral("CFG_UMNIVEL"), QStringLiteral("N"));
    auto f = abrir();
    carregar(*f, 2);
    f->cbxAberGaveta->setCurrentIndex(1);
    // The field's tab is brought to the front first, because a widget on a hidden page cannot take
    // the focus.
    f->pgcAbas->setCurrentIndex(f->pgcAbas->indexOf(f->edtFinalizador->parentWidget()));
    f->cbxBalAutoAtend->setCurrentIndex(2);
    f->RegrasOpcoes();
    ASSERT_TRUE(f->edtFinalizador->isEnabled());
    f->edtFinalizador->setFocus();
    f->edtFinalizador->setText(QStringLiteral("32"));
    prompter->esperarMensagem(QStringLiteral("Finalizador não cadastrado ou inativo."));
    tecla(f->edtFinalizador, Qt::Key_Return);
    EXPECT_TRUE(f->edtFinalizadorNome->text().isEmpty());
    f->edtFinalizador->setText(QStringLiteral("31"));
    tecla(f->edtFinalizador, Qt::Key_Return);
    EXPECT_EQ(f->edtFinalizadorNome->text(), QStringLiteral("CARTÃO TEF"));

    // The launch kiosk's product: refused codes, then one with sub-products through the chooser
    // and a level chosen.
    definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("S"));
    md->gi_CodiVendSiteCart = 40;
    // The counter kiosk is switched off before the tab-card kiosk is chosen, so its payment method
    // and columns play no part in the later saves.
    f->cbxBalAutoAtend->setCurrentIndex(0);
    f->cbxAutoAtendimento->setCurrentIndex(1);
    f->RegrasGarcomAutoAtendimento();
    ASSERT_TRUE(f->edtProdutoAuto->isEnabled());
    f->pgcAbas->setCurrentIndex(f->pgcAbas->indexOf(f->edtProdutoAuto->parentWidget()));
    int subProdutos = 0;
    // Stands in for the sub-product window: it counts the calls, checks that the main product and
    // the tab-card sale type are passed on, and always chooses 9101.
    f->escolherSubProduto = [&subProdutos](const PedidoSubProduto &p) {
        ++subProdutos;
        EXPECT_EQ(p.PRO_CODIGOPRINCIPAL, 9100);
        EXPECT_EQ(p.TipoVenda, tvCartao);
        return std::optional<SubProdutoEscolhido>(SubProdutoEscolhido{9101, QStringLiteral("PRODUTO 9101"), {}});
    };
    // Empty means the level chooser was cancelled. The function below holds a reference to it, so
    // filling it later changes the answer without replacing the function.
    std::optional<NivelEscolhido> nivel;
    f->escolherNivel = [&nivel](int, int produto) {
        EXPECT_EQ(produto, 9101);
        return nivel;
    };
    struct Caso
    {
        const char *codigo, *mensagem;
    };
    // The codes fail for different reasons: 0 is no code, 9300 is inactive, 9400 is barred from
    // type 40, and 9100 finds its sub-product but gets no level.
    const Caso recusados[] = {{"0", "Código inválido."}, {"9300", "Produto não cadastrado."}, {"9400", "Produto não cadastrado."},
                              {"9100", "Código inválido."}}; // the last: the level chooser cancelled
    for (const Caso &c : recusados) {
        f->edtProdutoAuto->setFocus();
        ASSERT_TRUE(esperarFoco(f->edtProdutoAuto));
        f->edtProdutoAuto->setText(QString::fromLatin1(c.codigo));
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(f->ValidarProdutoAutoAtendimento()) << c.codigo;
        // A refusal must leave the product's tab in front, where the user has to correct the code.
        EXPECT_EQ(f->pgcAbas->tabText(f->pgcAbas->currentIndex()), QStringLiteral("Venda Cartão"));
    }
    nivel = NivelEscolhido{2, QStringLiteral("GRANDE")};
    f->edtProdutoAuto->setFocus();
    ASSERT_TRUE(esperarFoco(f->edtProdutoAuto));
    f->edtProdutoAuto->setText(QStringLiteral("9100"));
    ASSERT_TRUE(f->ValidarProdutoAutoAtendimento());
    // Only 9100 has sub-products, so the chooser was called once for the cancelled try and once
    // for this one.
    EXPECT_EQ(subProdutos, 2);
    // The field now holds the sub-product instead of the typed main product, and the name joins
    // the product with the chosen level.
    EXPECT_EQ(f->edtProdutoAuto->text(), QStringLiteral("9101"));
    EXPECT_EQ(f->edtProdutoAutoNome->text(), QStringLiteral("PRODUTO 9101/GRANDE"));

    // The Urano brand gives no weight field to choose, so the kiosk is not saved with it.
    f->cbxMarcaBalanca->setCurrentIndex(1);
    // The focus leaves the product field so that the save does not open the choosers again, which
    // happens only while that field has the focus.
    f->setFocus();
    prompter->esperarMensagem(QStringLiteral("Selecione o campo para obtenção do peso."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    // Another terminal is no kiosk, so it saves; a scale brand and weight are needed.
    f->cbxMarcaBalanca->setCurrentIndex(0);
    f->cbxPesoBalanca->setCurrentIndex(1);
    f->setFocus();
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    // The stored row keeps the sub-product 9101 and the level 2, the values chosen in the two
    // windows, with 'L' for the launch kiosk.
    EXPECT_EQ(linha(QStringLiteral("PDV_AUTOATENDIMENTO, PRO_CODIGOAUTOATENDIMENTO, PNI_NIVELAUTOATENDIMENTO, PDV_BALANCA"), 2),
              QStringLiteral("L/9101/2/S"));
}

// Leaving the launch kiosk's product with Tab validates it as Enter does (the sub-product and the
// level asked, the name shown) and then saves the terminal.
TEST_F(CadPDV, LeavingTheKioskProductValidatesItAndSaves)
{
    definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_UMNIVEL"), QStringLiteral("N"));
    for (auto [codigo, principal] : {std::pair{9100, 0}, std::pair{9101, 9100}})
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_ATIVO, PRO_CODIGOPRINCIPAL) VALUES (1, :C, :D, 'S', :P)",
                 {{"C", codigo}, {"D", QStringLiteral("PRODUTO %1").arg(codigo)}, {"P", principal ? SqlValue(principal) : SqlValue()}});
    auto f = abrir();
    carregar(*f, 2);
    f->cbxAberGaveta->setCurrentIndex(1);
    f->cbxAutoAtendimento->setCurrentIndex(1);
    f->RegrasGarcomAutoAtendimento();
    f->cbxMarcaBalanca->setCurrentIndex(0);
    f->cbxPesoBalanca->setCurrentIndex(1);
    f->pgcAbas->setCurrentIndex(f->pgcAbas->indexOf(f->edtProdutoAuto->parentWidget()));
    // Both choosers are counted, because the product is validated on leaving the field and again
    // by the save, and the user must be asked only once.
    int subProdutos = 0, niveis = 0;
    f->escolherSubProduto = [&subProdutos](const PedidoSubProduto &) {
        ++subProdutos;
        return std::optional<SubProdutoEscolhido>(SubProdutoEscolhido{9101, QStringLiteral("PRODUTO 9101"), {}});
    };
    f->escolherNivel = [&niveis](int, int) {
        ++niveis;
        return std::optional<NivelEscolhido>(NivelEscolhido{2, QStringLiteral("GRANDE")});
    };
    f->edtProdutoAuto->setFocus();
    ASSERT_TRUE(esperarFoco(f->edtProdutoAuto));
    digitar(f.get(), QStringLiteral("9100"));
    // Given before the Tab key, since leaving the field goes straight on to the save and its
    // question.
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_Tab);
    // Lets pending events run before the counts and the row are read.
    QApplication::processEvents();
    EXPECT_EQ(subProdutos, 1);
    EXPECT_EQ(niveis, 1);
    // the level chosen on leaving is the one stored (the save validates the product again)
    EXPECT_EQ(linha(QStringLiteral("PDV_AUTOATENDIMENTO, PRO_CODIGOAUTOATENDIMENTO, PNI_NIVELAUTOATENDIMENTO"), 2), QStringLiteral("L/9101/2"));
}

// The search shows whether each terminal is active; a terminal whose active flag was never written
// is shown active, and saving it for another change keeps it active.
TEST_F(CadPDV, SearchShowsTheActiveFlagAndAnUnwrittenOneReadsActiveAndStaysSo)
{
    executar("UPDATE CADPDV SET PDV_ATIVO = NULL WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2");
    auto f = abrir();
    // The search lists the description, the code and whether the terminal is active.
    QStringList colunas;
    // The window is modal, so its handler is registered before F2 opens it. It only collects the
    // column headings and then cancels; without closing it the key press would not return.
    aoAbrirModal("frmPesquisar", [&colunas](QWidget *w) {
        auto *grade = w->findChild<QTableView *>(QStringLiteral("grdDados"));
        if (grade && grade->model())
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                colunas << grade->model()->headerData(c, Qt::Horizontal).toString();
        static_cast<QDialog *>(w)->reject();
    });
    f->edtCodigo()->setFocus();
    tecla(f.get(), Qt::Key_F2);
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("Descrição"), QStringLiteral("Código"), QStringLiteral("Ativo")}));
    carregar(*f, 2);
    EXPECT_TRUE(f->ckbAtivo->isChecked());
    f->cbxAberGaveta->setCurrentIndex(1);
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    // The row held NULL before the save and now holds 'S': the value shown on the screen is what
    // gets written.
    EXPECT_EQ(linha(QStringLiteral("PDV_ATIVO"), 2), QStringLiteral("S"));
}

// A launch kiosk shown keeps the price level stored with its product: saved unchanged, the level
// stays as it was (no chooser is asked while the product field does not have the focus).
TEST_F(CadPDV, ShowingAndSavingAKioskUnchangedKeepsItsPriceLevel)
{
    definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_UMNIVEL"), QStringLiteral("N"));
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_ATIVO) VALUES (1, 9200, 'PRATO', 'S')");
    // The stored level is 3 while the chooser below would answer 1, so asking by mistake would
    // show both in the count and in the row. The other columns make the kiosk complete, so the
    // save has nothing to refuse.
    executar("UPDATE CADPDV SET PDV_AUTOATENDIMENTO = 'L', PRO_CODIGOAUTOATENDIMENTO = 9200, PNI_NIVELAUTOATENDIMENTO = 3, PDV_BALANCA = 'S', "
             "PDV_MARCABALANCA = 0, PDV_PESOBALANCA = 1, PDV_ABERGAVETA = 'F', PDV_VDCARTAO = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2");
    auto f = abrir();
    int escolhas = 0;
    f->escolherNivel = [&escolhas](int, int) {
        ++escolhas;
        return std::optional<NivelEscolhido>(NivelEscolhido{1, QStringLiteral("PEQUENO")});
    };
    f->escolherSubProduto = [&escolhas](const PedidoSubProduto &) {
        ++escolhas;
        return std::optional<SubProdutoEscolhido>();
    };
    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtProdutoAutoNome->text(), QStringLiteral("PRATO"));
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    EXPECT_EQ(f->cEstadoTabela, 'B');
    // Neither loading nor saving may ask for a sub-product or a level, since the user never
    // entered the product field.
    EXPECT_EQ(escolhas, 0);
    EXPECT_EQ(linha(QStringLiteral("PDV_AUTOATENDIMENTO, PRO_CODIGOAUTOATENDIMENTO, PNI_NIVELAUTOATENDIMENTO"), 2), QStringLiteral("L/9200/3"));
}

TEST_F(CadPDV, LaunchKioskWithoutProductIsRefused)
{
    definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("S"));
    auto f = abrir();
    carregar(*f, 2);
    f->cbxAberGaveta->setCurrentIndex(1);
    f->cbxAutoAtendimento->setCurrentIndex(1);
    f->RegrasGarcomAutoAtendimento();
    // The kiosk is chosen but its product left empty; the save names the product and keeps the
    // form in editing.
    prompter->esperarMensagem(QStringLiteral("Informe o Produto para o Terminal de Auto-Atendimento de lançamento de produto."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(linha(QStringLiteral("PDV_AUTOATENDIMENTO"), 2), QStringLiteral("-")); // as the demo row left it
}

TEST_F(CadPDV, MarkAllFollowsTheWaiterTerminal)
{
    auto f = abrir();
    carregar(*f, 2);
    // The waiter touch option is left out of this list because it follows the waiter terminal,
    // while these nine are marked in both rounds.
    QCheckBox *const toque[] = {f->ckbTouchLogin, f->ckbTouchVdBalcao, f->ckbTouchVdDelivery, f->ckbTouchVdMesa, f->ckbTouchVdCartao,
                                f->ckbTouchVdManual, f->ckbTouchSangria, f->ckbTouchSuprimento, f->ckbTouchOperacional};
    for (bool garcom : {false, true}) {
        f->ckbTerminalGarcom->setChecked(garcom);
        f->btnMarcarTodos->click();
        for (QCheckBox *c : toque)
            EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
        // "Mark all" ticks the waiter touch option only on a waiter terminal; "unmark all" clears
        // it in both rounds.
        EXPECT_EQ(f->ckbGarcomTouch->isChecked(), garcom);
        f->btnDesmarcarTodos->click();
        for (QCheckBox *c : toque)
            EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_FALSE(f->ckbGarcomTouch->isChecked());
    }
}

TEST_F(CadPDV, EnterWalksThroughTheTabs)
{
    auto f = abrir();
    carregar(*f, 2);
    // Index 2 opens the printer combo, where the path starts.
    f->cbxAberGaveta->setCurrentIndex(2);
    f->RegrasOpcoes();
    auto aba = [&f] { return f->pgcAbas->tabText(f->pgcAbas->currentIndex()); };
    struct Passo
    {
        QWidget *de;
        std::function<void()> preparar;
        QWidget *para;
        const char *aba;
    };
    // The steps build on each other and show where the path branches. With the display off, Enter
    // skips to the microterminal; with it on, it goes on to the protocol. The fifth step chooses
    // model 0 because only that model opens the port, the field Enter is pressed in.
    const Passo passos[] = {
        {f->cbxImpressoraGaveta, [] {}, f->ckbDisplay, "Display"},
        {f->ckbDisplay, [&f] { f->ckbDisplay->setChecked(false); f->RegrasOpcoes(); }, f->rdbMTCartao, "Microterminal"},
        {f->ckbDisplay, [&f] { f->ckbDisplay->setChecked(true); f->RegrasOpcoes(); }, f->cbxDisProtocolo, "Display"},
        {f->cbxDisBitsParada, [] {}, f->rdbMTCartao, "Microterminal"},
        // A terminal that is no waiter terminal goes to the counter sale on the touch tab.
        {f->edtMTPorta,
         [&f] {
             f->cbxMTTipo->setCurrentIndex(0);
             f->rdbMTCartao->click();
             f->ckbVdBalcao->setChecked(true);
             f->RegrasOpcoes();
         },
         f->ckbTouchVdBalcao, "TouchScreen"},
        {f->edtTVS[9], [] {}, f->cbxBalAutoAtend, "Venda Balcão"},
        {f->cbxBalAutoAtend, [&f] { f->cbxBalAutoAtend->setCurrentIndex(0); f->RegrasOpcoes(); }, f->ckbMesNaoFechParcial, "Venda Mesa"},
        {f->ckbMesNaoFechar, [] {}, f->ckbCarNaoFechar, "Venda Cartão"},
    };
    for (const Passo &p : passos) {
        p.preparar();
        // The key goes straight to the starting widget, so a step can begin on another tab than
        // the one the previous step ended on. The focus may arrive later, so it is waited for.
        tecla(p.de, Qt::Key_Return);
        EXPECT_TRUE(esperarFoco(p.para)) << p.de->objectName().toStdString() << " -> " << p.para->objectName().toStdString();
        EXPECT_EQ(aba(), QString::fromUtf8(p.aba)) << p.de->objectName().toStdString();
    }
    // The tab-card kiosk combo without a launch kiosk ends the path with the save.
    f->rdbMTNao->click();
    // The earlier steps left the display and the drawer printer in use. Both are switched off, so
    // that no check stands between Enter and the question.
    f->ckbDisplay->setChecked(false);
    f->cbxAberGaveta->setCurrentIndex(1);
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f->cbxAutoAtendimento, Qt::Key_Return);
    EXPECT_EQ(f->cEstadoTabela, 'B');
}

} // namespace

