// The delivery registrations: the fee options refused, a code taken meanwhile moved to the next,
// and the times in service switched for the next orders.
#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/CadastrosDelivery.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/CadastrosDeliveryTelas.h"
#include "support/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace CadastrosDelivery;

namespace {

// One row of the table below: which options are on, the two amounts as typed with a decimal comma,
// and the expected message.
struct CasoTaxa
{
    bool valor, percentual;
    const char *vlr, *perc;
    const char *recusa; // empty: accepted
};

class OpcoesTaxa : public ::testing::TestWithParam<CasoTaxa>
{};

// ValidarTaxa answers with the message to show, and an empty string means the fee is accepted, so
// one comparison covers both outcomes.
TEST_P(OpcoesTaxa, RefusedOrAccepted)
{
    const CasoTaxa &c = GetParam();
    Taxa t;
    t.TXE_TRABVALOR = c.valor;
    t.TXE_TRABPERCENTUAL = c.percentual;
    t.TXE_VALOR = Currency::fromString(QString::fromLatin1(c.vlr));
    t.TXE_PERCENTUAL = Currency::fromString(QString::fromLatin1(c.perc));
    // The amounts are added to the failure text because the row's index alone would not tell which
    // case broke.
    EXPECT_EQ(ValidarTaxa(t), QString::fromUtf8(c.recusa)) << c.vlr << " " << c.perc;
}

// The rows sit on the edges of each rule. A percentage of 99 passes while 99,01 and 100 are
// refused, and zero is refused only when the percentage option is on. A value of 0 is allowed but
// -1 is not. With both options off the fee is refused even though it carries a value of 5.
INSTANTIATE_TEST_SUITE_P(
    Casos, OpcoesTaxa,
    ::testing::Values(CasoTaxa{true, true, "5", "10", ""}, CasoTaxa{false, true, "0", "99", ""},
                      CasoTaxa{false, true, "0", "99,01", "Digite um Percentual menor que 100%."},
                      CasoTaxa{false, true, "0", "100", "Digite um Percentual menor que 100%."},
                      CasoTaxa{false, true, "0", "0", "Digite um Percentual maior que zero."},
                      CasoTaxa{true, false, "0", "0", ""}, CasoTaxa{true, false, "-1", "0", "Digite um valor maior ou igual a zero."},
                      CasoTaxa{false, false, "5", "0",
                               "Selecione uma opção de trabalho. \nIndique se irá trabalhar com valor e/ou percentual."}));

using CadastrosNaLoja = DeliveryTeste;

TEST_F(CadastrosNaLoja, AFeeCodeTakenMeanwhileMovesToTheNextAndBothOptionsAreStored)
{
    Taxa t;
    t.TXE_REFERENCIA = QStringLiteral("Zona Norte");
    t.TXE_TRABVALOR = t.TXE_TRABPERCENTUAL = true;
    t.TXE_VALOR = Currency(5);
    t.TXE_PERCENTUAL = Currency(10);
    // GravarTaxa takes the code by reference and writes back the one it really used, so this
    // starts at 1 and ends at 2.
    int codigo = 1; // taken by the fixture's fee
    ASSERT_TRUE(GravarTaxa(1, codigo, true, t));
    EXPECT_EQ(codigo, 2);
    Taxa lida;
    bool encontrado = false;
    // Reads under code 2, which shows the record was stored there and not over the fixture's fee
    // 1.
    ASSERT_TRUE(LerTaxa(1, 2, lida, encontrado));
    ASSERT_TRUE(encontrado);
    EXPECT_TRUE(lida.TXE_TRABVALOR && lida.TXE_TRABPERCENTUAL);
    EXPECT_EQ(lida.TXE_VALOR, Currency(5));
    EXPECT_EQ(lida.TXE_PERCENTUAL, Currency(10));

    // The region refers to fee 2, the one just stored, so the link read back below cannot be
    // mistaken for the fixture's fee 1.
    const Regiao r{QStringLiteral("Norte"), 2};
    int reg = 1;
    ASSERT_TRUE(GravarRegiao(1, reg, true, r));
    Regiao rl;
    ASSERT_TRUE(LerRegiao(1, 1, rl, encontrado));
    EXPECT_TRUE(encontrado);
    EXPECT_EQ(rl.TXE_CODIGO, 2);
}

// Incluir [F3] on a code that exists asks before editing it: "Não" goes back to the code field
// with nothing loaded, "Sim" edits the record.
template <class Tela>
void incluirExistente(ScriptedPrompter &prompter, const QString &pergunta, QLineEdit *(*primeiro)(Tela &))
{
    Tela f;
    f.iPermissao = 2;
    // 'B' is the state before a record is opened; the checks below expect it to stay after "Não"
    // and to become 'E' after "Sim".
    f.cEstadoTabela = QLatin1Char('B');
    f.edtCodigo()->setText(QStringLiteral("1"));
    // The answer is queued before the click, because the question is asked while btnIncluirClick
    // runs.
    prompter.responder(false, pergunta);
    f.btnIncluirClick();
    EXPECT_EQ(f.cEstadoTabela, QLatin1Char('B'));
    EXPECT_FALSE(f.bOk);
    EXPECT_TRUE(primeiro(f)->text().isEmpty()) << "nothing of the record stays";
    // The code is typed again so that the second attempt does not depend on what the refusal left
    // in the field.
    f.edtCodigo()->setText(QStringLiteral("1"));
    prompter.responder(true, pergunta);
    f.btnIncluirClick();
    EXPECT_EQ(f.cEstadoTabela, QLatin1Char('E'));
    EXPECT_FALSE(primeiro(f)->text().isEmpty());
    prompter.verificarPendentes();
}

TEST_F(CadastrosNaLoja, IncluirOnACodeThatExistsAsksBeforeEditingIt)
{
    // UPDATE OR INSERT with MATCHING overwrites a row with the same key or creates it, so the test
    // works whether or not code 1 was already registered.
    executar("UPDATE OR INSERT INTO CADREGIAO (LOJ_CODIGO, REG_CODIGO, REG_NOME, TXE_CODIGO) VALUES (1, 1, 'Centro', 1) "
             "MATCHING (LOJ_CODIGO, REG_CODIGO)");
    executar("UPDATE OR INSERT INTO CADTEMPODELIVERY (LOJ_CODIGO, TVD_CODIGO, TVD_DESCRICAO, TVD_TEMPO) VALUES (1, 1, 'Produção', 20) "
             "MATCHING (LOJ_CODIGO, TVD_CODIGO)");
    {
        SCOPED_TRACE("taxa");
        // The screen type is given explicitly, which lets the lambda convert to the function
        // pointer parameter. The lambda picks the field that shows whether a record was loaded.
        incluirExistente<TfrmCadTaxaEntrega>(*prompter, QStringLiteral("Já existe taxa de entrega com o código 1. Deseja alterá-la?"),
                                             [](TfrmCadTaxaEntrega &f) { return f.edtReferencia; });
    }
    {
        SCOPED_TRACE("região");
        incluirExistente<TfrmCadRegiao>(*prompter, QStringLiteral("Já existe Região com o código 1. Deseja alterá-lo?"),
                                        [](TfrmCadRegiao &f) { return f.edtDescricao; });
    }
    {
        SCOPED_TRACE("tempo");
        incluirExistente<TfrmCadTempoDelivery>(*prompter, QStringLiteral("Já existe Tempo de Venda Delivery com o código 1. Deseja alterá-lo?"),
                                               [](TfrmCadTempoDelivery &f) { return f.edtDescricao; });
    }
}

// The time's row reads "Tempo:", the edit, then its unit "min.".
TEST_F(CadastrosNaLoja, TheTimeRowShowsItsUnitAfterTheEdit)
{
    TfrmCadTempoDelivery f;
    // The edit's parent holds the form layout, so the row is found through the edit and not by a
    // fixed row number.
    auto *form = qobject_cast<QFormLayout *>(f.edtTempo->parentWidget()->layout());
    ASSERT_NE(form, nullptr);
    bool achado = false;
    for (int linha = 0; linha < form->rowCount(); ++linha) {
        QLayoutItem *campo = form->itemAt(linha, QFormLayout::FieldRole);
        // A field cell can be empty or hold a plain widget; only a nested layout can contain the
        // edit and its unit together.
        QLayout *caixa = campo ? campo->layout() : nullptr;
        // indexOf gives -1 when the edit is not in this layout, so rows of other fields are
        // skipped.
        if (!caixa || caixa->indexOf(f.edtTempo) < 0)
            continue;
        achado = true;
        auto *rotulo = qobject_cast<QLabel *>(form->itemAt(linha, QFormLayout::LabelRole)->widget());
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->text(), QStringLiteral("Tempo:"));
        ASSERT_EQ(caixa->indexOf(f.edtTempo), 0);
        auto *unidade = qobject_cast<QLabel *>(caixa->itemAt(1)->widget());
        ASSERT_NE(unidade, nullptr);
        EXPECT_EQ(unidade->text(), QStringLiteral("min."));
    }
    // Without this the test would pass when no row matched, since the checks inside the loop would
    // never run.
    EXPECT_TRUE(achado);
}

TEST_F(CadastrosNaLoja, TimesInServiceGoIntoTheNextOrderWithoutARestart)
{
    // Both codes go in by reference and could be moved if taken; the literals "1" and "2" expected
    // further down hold only while they stay free.
    int producao = 1, entrega = 2;
    ASSERT_TRUE(GravarTempo(1, producao, true, {QStringLiteral("Cozinha"), 25}));
    ASSERT_TRUE(GravarTempo(1, entrega, true, {QStringLiteral("Moto"), 30}));
    // Another store keeps its own times: the codes are this store's entries.
    executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (2, 'CFG_DELTEMPOPRODUCAO', '7') "
             "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // Removing the row makes the change below create it, while the production time covers the case
    // of store 2 having a row with the same key name.
    executar("DELETE FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_DELTEMPOENTREGA'");
    ASSERT_TRUE(AlterarTemposEmServico(producao, entrega));
    // Read through the settings object and not by SQL, to show that the running terminal already
    // sees the new code.
    EXPECT_EQ(MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTEMPOPRODUCAO")), QStringLiteral("1"));
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 2 AND CFG_HABILITACAO = 'CFG_DELTEMPOPRODUCAO'").asString(),
              QStringLiteral("7"));
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_DELTEMPOENTREGA'").asString(),
              QStringLiteral("2"))
        << "a store without the row gets it";
    // The order stores the code of the time entry (1), not its 25 minutes.
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    EXPECT_EQ(ler("SELECT TVD_CODPRODUCAO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("1"));
    // The delivery time is checked only after the order is dispatched with courier 7, whereas the
    // production time was checked as soon as the order was made.
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, venda, numeroPedido(venda), 7));
    EXPECT_EQ(ler("SELECT TVD_CODENTREGA FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("2"));
}

// The change dialog of the times in service: its title bar and caption, and Enter moving from a
// code field on to the next control but from anywhere else back to the previous one.
TEST_F(CadastrosNaLoja, TheTimesInServiceDialogTitleAndItsEnterKey)
{
    QString barra, legenda;
    QStringList focos;
    // Registered before ExibirForm, since the handler has to act while the dialog is open and also
    // closes it at the end. Results go into locals and are checked after the dialog has returned.
    aoAbrirModal(QStringLiteral("frmAlterarTempoDelivery"), [&](QWidget *w) {
        barra = w->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text();
        legenda = w->windowTitle();
        const auto enter = [&] {
            // With no focused widget in the application, for example when the window is not
            // active, the key goes to the dialog itself.
            QWidget *f = QApplication::focusWidget() ? QApplication::focusWidget() : w;
            QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            // sendEvent delivers the key at once, so the focus can be read on the next line
            // without waiting.
            QApplication::sendEvent(f, &k);
            QWidget *agora = w->focusWidget();
            focos << (agora ? agora->objectName() : QString());
        };
        enter(); // from the production code
        w->findChild<QPushButton *>(QStringLiteral("btnPesquisar"))->setFocus();
        enter(); // from a button: back
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    // Leaving through btnFechar returns false, as nothing was changed.
    EXPECT_FALSE(TfrmAlterarTempoDelivery::ExibirForm());
    EXPECT_EQ(barra, QStringLiteral("TEMPO DA VENDA DELIVERY"));
    EXPECT_EQ(legenda, QStringLiteral("Alteração do tempo do pedido"));
    ASSERT_EQ(focos.size(), 2);
    EXPECT_EQ(focos[0], QStringLiteral("edtEntrega")) << "on from the production code";
    EXPECT_EQ(focos[1], QStringLiteral("edtEntrega")) << "back from the search button to the last field that takes the focus";
}

// The change dialog's search works for the row whose code field was entered: a chosen entry goes
// into that field, is looked up, and the focus moves on.
TEST_F(CadastrosNaLoja, TheTimesInServiceSearchWorksForTheCodeFieldEntered)
{
    // Code 7 is registered here so that the search has a known entry to choose.
    executar("UPDATE OR INSERT INTO CADTEMPODELIVERY (LOJ_CODIGO, TVD_CODIGO, TVD_DESCRICAO, TVD_TEMPO) VALUES (1, 7, 'Moto', 35) "
             "MATCHING (LOJ_CODIGO, TVD_CODIGO)");
    bool habilitado = false;
    QString codigo, foco;
    aoAbrirModal(QStringLiteral("frmAlterarTempoDelivery"), [&](QWidget *w) {
        auto *entrega = w->findChild<QLineEdit *>(QStringLiteral("edtEntrega"));
        entrega->setFocus();
        // The search button is read only after the focus has really arrived, because its state is
        // tied to the field entered.
        esperarFoco(entrega);
        habilitado = w->findChild<QPushButton *>(QStringLiteral("btnPesquisar"))->isEnabled();
        // A second handler, nested in the first: it must be in place before F2 opens the search on
        // top of this dialog. It types 7 and confirms with Enter.
        aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *p) {
            digitar(p, QStringLiteral("7"));
            tecla(p, Qt::Key_Return);
        });
        // By the time this returns the search has closed, so the code and the new focus can be
        // read directly.
        tecla(entrega, Qt::Key_F2);
        codigo = entrega->text();
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    EXPECT_FALSE(TfrmAlterarTempoDelivery::ExibirForm());
    EXPECT_TRUE(habilitado);
    EXPECT_EQ(codigo, QStringLiteral("7"));
    EXPECT_NE(foco, QStringLiteral("edtEntrega")) << "the focus moved on after the choice";
}

// Esc in the code field of the fee and delivery-time registrations goes to the store list when
// the store can be chosen; from the store list Esc closes the screen.
template <class Tela>
void escParaLoja()
{
    Tela f;
    // The list is filled by hand to give the screen a store to show.
    f.cbxLoja()->addItems({QStringLiteral("001 - LOJA")});
    f.cEstadoTabela = QLatin1Char('B');
    // Applies the state set just above to the controls before the screen is shown.
    f.EstadoBotao();
    f.show();
    f.activateWindow();
    f.edtCodigo()->setFocus();
    // A failed ASSERT leaves only this helper, so the calling test goes on and still restores the
    // identity it changed.
    ASSERT_TRUE(esperarFoco(f.edtCodigo()));
    tecla(f.edtCodigo(), Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()) << "not closed from the code field";
    EXPECT_TRUE(f.cbxLoja()->hasFocus());
    tecla(f.cbxLoja(), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible()) << "closed from the store list";
}

TEST_F(CadastrosNaLoja, EscInTheCodeFieldGoesToTheStoreList)
{
    // The flag belongs to the shared identity, so its old value is kept and put back at the end.
    // It is set before the screens are built.
    const bool multiAntes = MDIdentity->bMultiLoja;
    MDIdentity->bMultiLoja = true;
    {
        SCOPED_TRACE("taxa");
        escParaLoja<TfrmCadTaxaEntrega>();
    }
    {
        SCOPED_TRACE("tempo");
        escParaLoja<TfrmCadTempoDelivery>();
    }
    MDIdentity->bMultiLoja = multiAntes;
}

// The region's fee field: F2 there searches the fees and shows the chosen fee's reference.
TEST_F(CadastrosNaLoja, F2InTheRegionsFeeFieldSearchesTheFees)
{
    TfrmCadRegiao f;
    f.cbxLoja()->addItems({QStringLiteral("001 - LOJA")});
    f.cEstadoTabela = QLatin1Char('B');
    f.EstadoBotao();
    f.show();
    f.activateWindow();
    f.edtCodigo()->setFocus();
    ASSERT_TRUE(esperarFoco(f.edtCodigo()));
    f.iPermissao = 2; // the store's level was read as the screen showed
    // Code 55 is not registered, so Incluir asks nothing and opens a new record, state 'I'.
    f.edtCodigo()->setText(QStringLiteral("55"));
    f.btnIncluirClick();
    ASSERT_EQ(f.cEstadoTabela, QLatin1Char('I'));
    f.edtTxEntrega->setFocus();
    ASSERT_TRUE(esperarFoco(f.edtTxEntrega));
    // Enter alone accepts the row the search offers, which is the fixture's fee 1.
    aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *p) { tecla(p, Qt::Key_Return); });
    tecla(f.edtTxEntrega, Qt::Key_F2);
    EXPECT_EQ(f.edtTxEntrega->text(), QStringLiteral("1"));
    // The reference is filled from the fee's record, so it proves that the chosen code was also
    // looked up.
    EXPECT_FALSE(f.edReferencia->text().isEmpty());
    EXPECT_EQ(f.cEstadoTabela, QLatin1Char('I')) << "the region's code search was not asked";
}

// The fee's value field: digits and the comma only, and a negative value becomes 0 when left.
TEST_F(CadastrosNaLoja, TheFeeValueTakesDigitsAndCommaAndANegativeBecomesZero)
{
    TfrmCadTaxaEntrega f;
    f.cbxLoja()->addItems({QStringLiteral("001 - LOJA")});
    f.cEstadoTabela = QLatin1Char('B');
    f.EstadoBotao();
    f.show();
    f.activateWindow();
    f.edtCodigo()->setFocus();
    ASSERT_TRUE(esperarFoco(f.edtCodigo()));
    f.iPermissao = 2; // the store's level was read as the screen showed
    f.edtCodigo()->setText(QStringLiteral("55"));
    f.btnIncluirClick();
    ASSERT_EQ(f.cEstadoTabela, QLatin1Char('I'));
    // The value option is switched on before its field is used.
    f.ckbValor->setChecked(true);
    f.ccyValor->clear();
    f.ccyValor->setFocus();
    ASSERT_TRUE(esperarFoco(f.ccyValor));
    // Sent as key presses so that the field's filter sees each character: "1a2.-,5" loses the
    // letter, the point and the minus sign and leaves "12,5".
    digitar(f.ccyValor, QStringLiteral("1a2.-,5"));
    EXPECT_EQ(f.ccyValor->text(), QStringLiteral("12,5"));
    // setText does not go through the keyboard filter, which is the way to get a negative amount
    // into the field here.
    f.ccyValor->setText(QStringLiteral("-3,00"));
    // Moving the focus away triggers the correction, so the result is read only once the other
    // field has it.
    f.edtReferencia->setFocus();
    ASSERT_TRUE(esperarFoco(f.edtReferencia));
    EXPECT_EQ(f.ccyValor->text(), QStringLiteral("0,00"));
}

} // namespace
