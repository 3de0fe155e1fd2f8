// The composition screens driven offscreen from the counter screens: "Compor Produto" on the
// touch and keyboard counters, the automatic composition of a product sold, and a cancelled
// composition that leaves the sale as it was.
#include "composicao_teste.h"
#include "support/Modal.h"

#include "core/db/ClientDataSet.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/composition/ui/PecasTecladoVenda.h"
#include "sale/composition/ui/TfrmComporProduto.h"
#include "sale/composition/ui/TfrmTouchComporProduto.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmTouchVdBalcao.h"
#include "sale/counter/ui/TfrmVdBalcao.h"
#include "sale/counter/ui/VendaOrientadaBalcao.h"
#include "sale/model/TMD.h"

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QScreen>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Adds widget look-ups and an item count to the ComposicaoTeste fixture. The tests reach controls
// by object name and drive them as an operator would, then compare what the screen shows, what the
// counter object bal holds and what the VENDAITEM table stores.
class TelasComposicao : public ComposicaoTeste
{
protected:
    // findChild searches the whole widget tree and gives null when no list view has that name.
    // Most callers use the result at once, so the object names written in the tests must match
    // those of the screens exactly.
    static QListView *grade(QWidget *w, const char *nome) { return w->findChild<QListView *>(QString::fromLatin1(nome)); }
    static QPushButton *botao(QWidget *w, const char *nome) { return w->findChild<QPushButton *>(QString::fromLatin1(nome)); }
    // Touches the row of the grid that shows the text.
    static void tocar(QWidget *w, const char *nome, const QString &texto)
    {
        QListView *v = grade(w, nome);
        // ASSERT_NE and FAIL return from this helper alone, not from the test that called it.
        // After a failed touch the steps that follow still run, so the first failure reported is
        // the one to read.
        ASSERT_NE(v, nullptr) << nome;
        // The first row containing the text wins, so the text passed must tell the wanted row from
        // the rows above it: "Pizza grande" is also part of "Pizza grande borda", and works
        // because the tests look for it on a strip that holds just one of the two.
        for (int i = 0; i < v->model()->rowCount(); ++i)
            if (v->model()->index(i, 0).data().toString().contains(texto)) {
                // The row is made current and then the clicked signal is emitted by hand, because
                // no mouse event is sent here and setting the current index does not raise
                // clicked. The signal goes out before the helper returns, so slots connected
                // directly have already run when the next step begins.
                v->setCurrentIndex(v->model()->index(i, 0));
                emit v->clicked(v->model()->index(i, 0));
                return;
            }
        FAIL() << "no row with " << texto.toStdString() << " in " << nome;
    }
    static QString rotulo(QWidget *w, const char *nome) { return w->findChild<QLabel *>(QString::fromLatin1(nome))->text(); }
    // Counts the rows of VENDAITEM with no filter, so rows marked as cancelled and those of any
    // sale are included. Tests that care about cancelled rows write their own query on
    // VIT_CANCELADO.
    int itensVenda() { return int(ler("SELECT COUNT(*) FROM VENDAITEM").asInteger()); }
};

// Goes through the composition twice on one counter screen: first given up, then confirmed with
// quantity 2. Running the cancelled one first shows that it leaves nothing that changes the entry
// numbers, receipt or total of the second.
TEST_F(TelasComposicao, TouchCounterComposesAChosenProductAndCancelsWithoutTouchingTheSale)
{
    TfrmTouchVdBalcao frm;
    frm.show();
    // A composition given up leaves no sale behind.
    aoAbrirModal(QStringLiteral("frmTouchComporProduto"), [&](QWidget *w) {
        tocar(w, "dbcgGrupoPrincipal", QStringLiteral("Lanches"));
        tocar(w, "dbcgProdutoPrincipal", QStringLiteral("X-Salada"));
        tocar(w, "dbcgComponente", QStringLiteral("Bacon"));
        // X-Salada costs 18,00 and the added Bacon 4,00, which makes 22,00. Reading the value
        // before cancelling proves that the composition really had a line to throw away.
        EXPECT_EQ(rotulo(w, "lblVlrUnitario"), QStringLiteral("22,00"));
        botao(w, "btnCancelar")->click();
    });
    // The click returns only once the composition screen has closed, which is why its handler is
    // set beforehand and why the sale can be checked on the very next line.
    botao(&frm, "btCompor")->click();
    // Cancelling must not merely leave the sale empty: no sale may have been opened at all. The
    // flag, the table and the receipt grid are checked separately because each could be left out
    // of step with the others.
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_EQ(itensVenda(), 0);
    EXPECT_EQ(grade(&frm, "dbcgCupom")->model()->rowCount(), 0);

    aoAbrirModal(QStringLiteral("frmTouchComporProduto"), [&](QWidget *w) {
        tocar(w, "dbcgGrupoPrincipal", QStringLiteral("Lanches"));
        tocar(w, "dbcgProdutoPrincipal", QStringLiteral("X-Salada"));
        tocar(w, "dbcgComponente", QStringLiteral("Queijo"));
        // The operation is chosen before the component, so this click has to stand between the two
        // touches. Moved after Tomate, it would no longer affect how Tomate enters the
        // composition.
        botao(w, "btnOperacao1")->click();
        tocar(w, "dbcgComponente", QStringLiteral("Tomate"));
        botao(w, "btnMais")->click();
        EXPECT_EQ(rotulo(w, "lblQtde"), QStringLiteral("2"));
        // The subtotal covers both units: one composed sandwich comes to 19,50, and 2 x 19,50
        // gives 39,00. The same 39 is expected as the gross total of the sale after confirming.
        EXPECT_EQ(rotulo(w, "lblSubtotal"), QStringLiteral("39,00"));
        botao(w, "btnConfirmar")->click();
    });
    botao(&frm, "btCompor")->click();
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    // Quantity 2 is launched as two whole compositions, not as one with doubled quantities. Each
    // has its main item and two parts, so 2 x 3 = 6 rows, the next entry number is 7, and
    // VIT_COMPOSTO holds two distinct values, one for each unit.
    EXPECT_EQ(itensVenda(), 6);
    EXPECT_EQ(grade(&frm, "dbcgCupom")->model()->rowCount(), 6);
    EXPECT_EQ(bal->vTotBruto, Currency(39));
    EXPECT_EQ(bal->iVIT_NUMLANCTO, 7);
    EXPECT_EQ(ler("SELECT COUNT(DISTINCT VIT_COMPOSTO) FROM VENDAITEM").asInteger(), 2);
}

// Here no button opens the screen: launching product 1312 in mode "TS" does. The test also fixes
// what the launch answers in that case, since a caller could take the false result for a failure.
TEST_F(TelasComposicao, AProductThatComposesByItselfOpensTheTouchScreenOnItsLaunch)
{
    TfrmTouchVdBalcao frm;
    frm.show();
    // The natural sandwich is given: the screen starts on its composition, and removing a line
    // asks first when the store says so.
    aoAbrirModal(QStringLiteral("frmTouchComporProduto"), [&](QWidget *w) {
        ASSERT_TRUE(grade(w, "dbgComposicao")->isVisible());
        tocar(w, "dbcgComponente", QStringLiteral("Ovo"));
        tocar(w, "dbcgComponente", QStringLiteral("Alface"));
        // The answer is queued before the button is clicked, because the question is asked and
        // answered during the click. The text given includes the code and name, so removing the
        // wrong row would show up as another question.
        prompter->responder(true, QStringLiteral("Exclui o produto: 1318 Alface?"));
        // Rows stand in the order the components were touched: row 0 is Ovo and row 1 is Alface.
        // The grid needs a current row before "btnExcluir" is clicked, as that row says which line
        // goes.
        grade(w, "dbgComposicao")->setCurrentIndex(grade(w, "dbgComposicao")->model()->index(1, 0));
        botao(w, "btnExcluir")->click();
        botao(w, "btnConfirmar")->click();
    });
    Currency q(1);
    // CarregarProduto has to come first, as the code handed to LanctoItem is read back from
    // bal->iPRO_CODIGO.
    ASSERT_TRUE(bal->CarregarProduto(QStringLiteral("1312"), QStringLiteral("TS"), q));
    EXPECT_FALSE(bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("TS"), q)) << "the composition launched the items";
    // Two rows remain, the sandwich and the egg, since the lettuce was removed before confirming.
    // The total agrees: 14,00 for the sandwich plus 2,50 for the egg makes 16,50.
    EXPECT_EQ(itensVenda(), 2) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(bal->vTotBruto, Currency::fromString("16.50"));
    EXPECT_EQ(ler("SELECT VIT_COMPOSTOPRINCIPAL FROM VENDAITEM WHERE PRO_CODIGO = 1312").asString(), QStringLiteral("S"));
}

// The swap icon on a part of a composition at the touch counter opens the composition again on the
// parts already launched: the part added is launched without a second main item, the part taken
// off leaves the sale and the receipt, and the total follows.
TEST_F(TelasComposicao, ACompositionPartSwappedOnTheTouchCounterKeepsItsMainItem)
{
    definirConfig(QStringLiteral("CFG_BALTROCARPRODUTOVO"), QStringLiteral("S"));
    TfrmTouchVdBalcao frm;
    frm.show();
    aoAbrirModal(QStringLiteral("frmTouchComporProduto"), [&](QWidget *w) {
        tocar(w, "dbcgComponente", QStringLiteral("Ovo"));
        botao(w, "btnConfirmar")->click();
    });
    Currency q(1);
    ASSERT_TRUE(bal->CarregarProduto(QStringLiteral("1312"), QStringLiteral("TS"), q));
    EXPECT_FALSE(bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("TS"), q));
    ASSERT_EQ(itensVenda(), 2) << prompter->textos().join('|').toStdString();
    const Currency antes = bal->vTotBruto;
    // Both lines of the composition must offer the swap, the main item (entry 1) and its part
    // (entry 2). Locate moves the receipt's data set to the line first, because the check takes
    // the data set and not an entry number.
    for (int numero : {1, 2}) {
        ASSERT_TRUE(bal->cdsCupom.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}));
        EXPECT_TRUE(VendaOrientadaBalcao::PodeTrocarItemVO(bal->cdsCupom)) << numero;
    }

    QStringList mostradas;
    aoAbrirModal(QStringLiteral("frmTouchComporProduto"), [&](QWidget *w) {
        QAbstractItemModel *lista = grade(w, "dbgComposicao")->model();
        // The rows are copied before anything is touched, so the list holds what the screen was
        // opened with. It is checked after the swap, as an ASSERT inside the handler would leave
        // the handler alone and not the test.
        for (int i = 0; i < lista->rowCount(); ++i)
            mostradas << lista->index(i, 0).data().toString();
        tocar(w, "dbcgComponente", QStringLiteral("Tomate"));
        prompter->responder(true, QStringLiteral("Exclui o produto: 1315 Ovo?"));
        // Row 0 is the egg, the part already launched; Tomate was touched just before and stands
        // after it. Adding before removing means the composition has a part at every moment of the
        // swap.
        grade(w, "dbgComposicao")->setCurrentIndex(grade(w, "dbgComposicao")->model()->index(0, 0));
        botao(w, "btnExcluir")->click();
        botao(w, "btnConfirmar")->click();
    });
    // Entry 2 is the egg, a part and not the main item. The swap still opens the whole
    // composition, and its result covers the part added as well as the part removed.
    ASSERT_TRUE(VendaOrientadaBalcao::TrocarItemVO(2)) << prompter->textos().join('|').toStdString();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_TRUE(mostradas[0].contains(QStringLiteral("Ovo")));
    // Exactly one row of 1312 shows that confirming again did not launch a second sandwich. The
    // next query ties Tomate to composition number 1, so the new part joined the existing
    // composition and did not start another.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 1312").asInteger(), 1);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 1317 AND VIT_COMPOSTO = 1").asInteger(), 1);
    // The condition on VIT_CANCELADO lets the check hold whether the removed part's row is deleted
    // or kept and marked as cancelled.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 1315 AND VIT_CANCELADO = 'N'").asInteger(), 0);
    std::vector<int> cupom;
    // Walks the receipt from first to last, which moves its current row. The expected numbers are
    // 1 and 3: the new part takes the next number, and the 2 of the removed egg is left as a gap
    // and not used again.
    for (bal->cdsCupom.First(); !bal->cdsCupom.Eof(); bal->cdsCupom.Next())
        cupom.push_back(int(bal->cdsCupom.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()));
    EXPECT_EQ(cupom, (std::vector<int>{1, 3}));
    // The total kept in memory is compared with the one worked out for the stored sale, so the two
    // cannot drift apart. The check that it differs from the former total relies on the egg and
    // the tomato changing the price by different amounts.
    EXPECT_EQ(bal->vTotBruto, MDVenda->TotalItem(bal->iVEN_CONTROLE));
    EXPECT_NE(bal->vTotBruto, antes);
}

// On the touch counter's code pad a typed number that composes by itself opens its composition
// before the look-up's checks: an accompaniment that composes is composed, not refused.
TEST_F(TelasComposicao, TouchCodePadComposesATypedProductThatComposesByItselfBeforeItsChecks)
{
    // Marks the sandwich as an accompaniment, the condition under which the look-up's checks would
    // refuse it. Without this line the test would pass whichever came first, the composition or
    // the checks.
    executar("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'S' WHERE PRO_CODIGO = 1312");
    TfrmTouchVdBalcao frm;
    frm.show();
    // Records that the handler ran. The expectations inside a handler count for nothing if the
    // screen does not open, so the flag is checked after the clicks.
    bool composta = false;
    aoAbrirModal(QStringLiteral("frmTouchComporProduto"), [&](QWidget *w) {
        composta = true;
        ASSERT_TRUE(grade(w, "dbgComposicao")->isVisible());
        tocar(w, "dbcgComponente", QStringLiteral("Ovo"));
        botao(w, "btnConfirmar")->click();
    });
    botao(&frm, "btLanctoCodigo")->click();
    // The pad's buttons spell 1312 and "btnEnter" sends it. The screen opens during that last
    // click, so the whole composition is over when the loop ends.
    for (const char *b : {"btn1", "btn3", "btn1", "btn2", "btnEnter"})
        botao(&frm, b)->click();
    EXPECT_TRUE(composta);
    EXPECT_FALSE(prompter->textos().join('|').contains(QStringLiteral("acompanhamento")));
    EXPECT_GE(itensVenda(), 2) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT VIT_COMPOSTOPRINCIPAL FROM VENDAITEM WHERE PRO_CODIGO = 1312").asString(), QStringLiteral("S"));
}

// A code typed on the first step must be refused with its message and leave the screen on that
// step, and a good code must then still be accepted on the same screen.
TEST_F(TelasComposicao, TouchMainProductTypedByCodeIsCheckedBeforeTheComposition)
{
    ParametrosComposicao p = parametros(true);
    aoAbrirModal(QStringLiteral("frmTouchComporProduto"), [&](QWidget *w) {
        auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("edCodigo"));
        ASSERT_NE(codigo, nullptr);
        // An empty field and an unknown code have different messages. The codes are plain digits,
        // read as Latin-1, while the messages hold accented letters and are read as UTF-8 below;
        // reading them as Latin-1 would break the comparison.
        const std::vector<std::pair<const char *, const char *>> casos{{"", "Informe o código do Produto."},
                                                                       {"999", "Código do produto inválido."}};
        for (const auto &[texto, mensagem] : casos) {
            SCOPED_TRACE(texto);
            codigo->setText(QString::fromLatin1(texto));
            prompter->esperarMensagem(QString::fromUtf8(mensagem));
            botao(w, "btnEnter")->click();
            // Pending messages are checked inside the loop, so a message missing in one case is
            // reported under that case's trace and cannot be made up for by the next. The hidden
            // composition grid shows that the screen has not moved to its second step.
            prompter->verificarPendentes();
            EXPECT_FALSE(grade(w, "dbgComposicao")->isVisible());
        }
        codigo->setText(QStringLiteral("1311"));
        botao(w, "btnEnter")->click();
        EXPECT_TRUE(grade(w, "dbgComposicao")->isVisible()) << prompter->textos().join('|').toStdString();
        botao(w, "btnCancelar")->click();
    });
    // The screen ends with "btnCancelar", so ExibirForm answers false even though a valid main
    // product had been found: finding a product is not the same as launching a composition.
    EXPECT_FALSE(TfrmTouchComporProduto::ExibirForm(p));
}

// Swapping a loose item for a counterpart that composes by itself launches the counterpart at once,
// as it stands: no composition screen waits for the operator in the middle of the swap.
TEST_F(TelasComposicao, ASwapForACounterpartThatComposesByItselfLaunchesItWithoutTheScreen)
{
    definirConfig("CFG_BALTROCARPRODUTOVO", "S");
    // Links loose product 2 to counterpart 1312, the sandwich that composes by itself. The swap
    // finds its counterpart through this table.
    executar("INSERT INTO RELPRODUTOAVULSOCOMBO (PRO_CODIGOAVULSO, PRO_CODIGOCOMBO) VALUES (2, 1312)");
    // The launcher given to the swap is the same one used for the first sale, and it succeeds only
    // when the product both loads and launches. It makes a new quantity of 1 on each call, so
    // nothing is carried from one launch to the next.
    const auto lancarTS = [this](int produto) {
        Currency q(1);
        return bal->CarregarProduto(QString::number(produto), QStringLiteral("TS"), q)
               && bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("TS"), q);
    };
    ASSERT_TRUE(lancarTS(2));
    bool tela = false;
    // This handler is a guard. If the composition screen did open, it would be noted and
    // cancelled, so the test would fail on the flag and not stand waiting for an operator.
    aoAbrirModalSempre(QStringLiteral("frmTouchComporProduto"), [](QWidget *) { return true; }, [&](QWidget *w) {
        tela = true;
        botao(w, "btnCancelar")->click();
    });
    // The 1 is the entry number of the loose item, the first one launched in this sale.
    ASSERT_TRUE(VendaOrientadaBalcao::TrocarPorContraparte(1, lancarTS)) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(tela);
    // COALESCE counts a row whose VIT_CANCELADO is null as still valid, where a plain comparison
    // with 'S' would drop it. One valid row means the loose item went out and the counterpart came
    // in; the next query shows it is a main item although it has no parts.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE COALESCE(VIT_CANCELADO, 'N') <> 'S'").asInteger(), 1);
    EXPECT_EQ(ler("SELECT VIT_COMPOSTOPRINCIPAL FROM VENDAITEM WHERE PRO_CODIGO = 1312 AND COALESCE(VIT_CANCELADO, 'N') <> 'S'")
                  .asString(),
              QStringLiteral("S"));
}

// A touch-only terminal types codes on the screen's own keypads: the main product's on the first
// step, a component's on the composition; each keypad's "Cancelar" closes its entry. The
// observation is typed on the touch editor, for the main product.
TEST_F(TelasComposicao, TouchScreenTypesCodesOnItsKeypadsAndTheObservationOnTheTouchEditor)
{
    // The editor hook belongs to a shared instance, so a change made here outlives this test. The
    // reference allows it to be replaced and later given back its former function.
    auto &editor = DialogosTouchVenda::instancia().ObservacaoDigitada;
    const auto antes = editor.funcao();
    QString editado;
    // Stands in for the touch editor: it notes the product it was opened for, writes the text
    // through the reference and returns true, as when an operator accepts. It captures a local
    // variable, so it must not stay installed after the test ends.
    editor = [&editado](int produto, const QString &descricao, QString &obs) {
        editado = QString::number(produto) + QLatin1Char(' ') + descricao;
        obs = QStringLiteral("SEM SAL");
        return true;
    };
    ParametrosComposicao p = parametros(true);
    aoAbrirModal(QStringLiteral("frmTouchComporProduto"), [&](QWidget *w) {
        QWidget *painel = w->findChild<QWidget *>(QStringLiteral("pnlCodigoPrincipal"));
        ASSERT_NE(painel, nullptr);
        EXPECT_FALSE(painel->isVisible());
        botao(w, "btnLanctoCodigo")->click();
        EXPECT_TRUE(painel->isVisible());
        EXPECT_FALSE(grade(w, "dbcgProdutoPrincipal")->isEnabled()) << "the step waits while a code is typed";
        // The keys follow one entry through its corrections: 1319 is typed, "btnBack" leaves 131,
        // "btnLimpar" empties the field, and 1311 is then typed and sent. Any digit left over
        // would give another code, and the product label checked below would not read X-Salada.
        for (const char *b : {"btn1", "btn3", "btn1", "btn9", "btnBack", "btnLimpar", "btn1", "btn3", "btn1", "btn1", "btnEnter"})
            botao(w, b)->click();
        ASSERT_TRUE(grade(w, "dbgComposicao")->isVisible()) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(rotulo(w, "lblProduto"), QStringLiteral("X-Salada"));
        // The composition step has a keypad of its own, with "btnComp" in front of its button
        // names. The separate names matter because both panels live in one screen and the buttons
        // are found by name.
        QWidget *pnlComp = w->findChild<QWidget *>(QStringLiteral("pnlCodigo"));
        EXPECT_FALSE(pnlComp->isVisible());
        botao(w, "btnLanctoCodigo")->click();
        EXPECT_TRUE(pnlComp->isVisible());
        EXPECT_FALSE(grade(w, "dbcgComponente")->isEnabled());
        // Types 1315, the egg. One row in the composition shows that the code went to the
        // component list and did not replace the main product.
        for (const char *b : {"btnComp1", "btnComp3", "btnComp1", "btnComp5", "btnCompEnter"})
            botao(w, b)->click();
        EXPECT_EQ(grade(w, "dbgComposicao")->model()->rowCount(), 1) << prompter->textos().join('|').toStdString();
        botao(w, "btnCompCancelar")->click();
        EXPECT_FALSE(pnlComp->isVisible());
        EXPECT_TRUE(grade(w, "dbcgComponente")->isEnabled());
        botao(w, "btnObservacao")->click();
        // The editor is opened for the main product, 1311, yet the last check of the test finds
        // the text on the row of 1315. The screen asks about the sandwich, and the sale keeps the
        // answer on the composition's last item.
        EXPECT_EQ(editado, QStringLiteral("1311 X-Salada"));
        botao(w, "btnConfirmar")->click();
    });
    const bool lancou = TfrmTouchComporProduto::ExibirForm(p);
    // The hook is restored before ASSERT_TRUE, which leaves the test at once when it fails.
    // Restored later, a failure would leave the shared instance with a function that refers to a
    // variable already gone.
    editor = antes;
    ASSERT_TRUE(lancou) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT VIT_OBSERVACAO FROM VENDAITEM WHERE PRO_CODIGO = 1315").asString(), QStringLiteral("SEM SAL"));
}

// Builds a composition from the keyboard alone, the way Return carries the operator along: main
// code, quantity, entry number, operation, component. It adds two components and removes one, to
// show that the price follows in both directions.
TEST_F(TelasComposicao, KeyboardCounterComposesByCodes)
{
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    produto->setFocus();
    aoAbrirModal(QStringLiteral("frmComporProduto"), [&](QWidget *w) {
        auto campo = [w](const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        digitar(campo("edCodigo"), QStringLiteral("1311"));
        tecla(campo("edCodigo"), Qt::Key_Return);
        EXPECT_EQ(rotulo(w, "lblDescricao"), QStringLiteral("X-Salada"));
        // Return on the quantity, with nothing typed by the test, moves on to the entry number,
        // which then proposes 1 for the first line.
        tecla(campo("edQtde"), Qt::Key_Return);
        EXPECT_EQ(campo("edNumLancto")->text(), QStringLiteral("1"));
        tecla(campo("edNumLancto"), Qt::Key_Return);
        tecla(w, Qt::Key_Return); // the operation combo: "Adicionar"
        digitar(campo("edProduto"), QStringLiteral("1313"));
        tecla(campo("edProduto"), Qt::Key_Return);
        EXPECT_EQ(rotulo(w, "lblVlrUnitario"), QStringLiteral("22,00"));
        // A second line, then removed again by its entry number.
        tecla(campo("edNumLancto"), Qt::Key_Return);
        tecla(w, Qt::Key_Return);
        digitar(campo("edProduto"), QStringLiteral("1315"));
        tecla(campo("edProduto"), Qt::Key_Return);
        // The running price is 18,00 + 4,00 for Bacon + 2,50 for Ovo = 24,50. Removing the egg
        // must bring back exactly 22,00.
        EXPECT_EQ(rotulo(w, "lblVlrUnitario"), QStringLiteral("24,50"));
        prompter->responder(true, QStringLiteral("Exclui o produto: 1315 Ovo?"));
        // An entry number already in use turns the same Return into a removal: 2 is the egg's
        // line, so the question comes up where a new number would have led on to the operation.
        campo("edNumLancto")->setText(QStringLiteral("2"));
        tecla(campo("edNumLancto"), Qt::Key_Return);
        EXPECT_EQ(rotulo(w, "lblVlrUnitario"), QStringLiteral("22,00"));
        tecla(w, Qt::Key_F5);
    });
    frm.findChild<QPushButton *>(QStringLiteral("btCompor"))->click();
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(itensVenda(), 2);
    EXPECT_EQ(bal->vTotBruto, Currency(22));
    const QString memo = frm.findChild<QPlainTextEdit *>(QStringLiteral("memCupom"))->toPlainText();
    // The receipt names the operation together with the component, so the line for Bacon tells
    // that it was added to the sandwich and not sold on its own.
    EXPECT_TRUE(memo.contains(QStringLiteral("ADICIONAR Bacon"))) << memo.toStdString();
}

// A guided-sale step's product that composes by itself opens the keyboard counter's composition
// even while the store's "Compor Produto" is off: that setting gates the products typed on the
// screen, not a step. The keyboard screen has no child step, so the composed item's parts follow
// the guided sale's main item, as the composed item does.
TEST_F(TelasComposicao, KeyboardCounterComposesAStepsProductWhileComposeProductIsOff)
{
    definirConfig("CFG_COMPORPRODUTO", "N");
    definirConfig("CFG_GRUPOTOUCH", "S");
    // Gives product 1311 one guided step, obligatory, whose product is 1312. Launching 1311
    // therefore leads to 1312, which composes by itself and opens the screen without being typed.
    executar("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, PRO_CODIGO_VO, PRO_CODIGOREF, "
             "CVO_QTDE, CVO_OBRIGATORIO) VALUES (1, 1311, 1, NULL, 1312, 0, 1, 'S')");
    VendaOrientadaBalcao::Registrar();
    bool abriu = false;
    aoAbrirModal(QStringLiteral("frmComporProduto"), [&](QWidget *w) {
        abriu = true;
        auto campo = [w](const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        // The screen opens with the step's product already in its code field, so the handler goes
        // straight to the entry number and types just the component.
        EXPECT_EQ(campo("edCodigo")->text(), QStringLiteral("1312"));
        campo("edNumLancto")->setFocus();
        tecla(campo("edNumLancto"), Qt::Key_Return);
        tecla(w, Qt::Key_Return); // the operation: "Adicionar"
        digitar(campo("edProduto"), QStringLiteral("1314"));
        tecla(campo("edProduto"), Qt::Key_Return);
        tecla(w, Qt::Key_F5);
    });
    Currency q(1);
    ASSERT_TRUE(bal->CarregarProduto(QStringLiteral("1311"), QStringLiteral("D"), q));
    EXPECT_TRUE(bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("D"), q)) << prompter->textos().join('|').toStdString();
    // Joining the codes in entry order checks three things in one comparison: which products were
    // launched, how many, and in what order. The main item comes first, then the step's product,
    // then its part.
    ASSERT_EQ(ler("SELECT LIST(PRO_CODIGO, ' ') FROM (SELECT PRO_CODIGO FROM VENDAITEM ORDER BY VIT_NUMLANCTO)").asString(),
              QStringLiteral("1311 1312 1314"))
        << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(abriu);
    // The main item's entry number is read from the table and not taken to be 1, so the two checks
    // below compare the links themselves and do not depend on how entries are numbered.
    const qint64 principal = ler("SELECT VIT_NUMLANCTO FROM VENDAITEM WHERE PRO_CODIGO = 1311").asInteger();
    EXPECT_EQ(ler("SELECT VIT_NUMLANCTOPRINCIPAL FROM VENDAITEM WHERE PRO_CODIGO = 1312").asInteger(), principal);
    EXPECT_EQ(ler("SELECT VIT_NUMLANCTOPRINCIPAL FROM VENDAITEM WHERE PRO_CODIGO = 1314").asInteger(), principal)
        << "the part follows the guided sale's main item, not the composed item";
}

// The keyboard screen's "Observação [*]" opens the keyboard sale screens' observation editor; the
// text goes with the composition's last item.
TEST_F(TelasComposicao, KeyboardObservationIsTypedOnTheSaleScreensEditor)
{
    auto &editor = DialogosTecladoVenda::instancia().Observacao;
    const auto antes = editor.funcao();
    // Counts the openings, so the test can tell that one click opens the editor once and that
    // neither the key steps nor confirming opens it again.
    int aberto = 0;
    editor = [&aberto](QString &obs) {
        ++aberto;
        obs = QStringLiteral("BEM PASSADO");
        return true;
    };
    ParametrosComposicao p = parametros(false);
    aoAbrirModal(QStringLiteral("frmComporProduto"), [&](QWidget *w) {
        auto campo = [w](const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        // The handler starts at the entry number because the main product is given:
        // iPRO_COMPAUTOMATICAMENTE is set to X-Salada below, before ExibirForm opens the screen.
        tecla(campo("edNumLancto"), Qt::Key_Return);
        tecla(w, Qt::Key_Return);
        digitar(campo("edProduto"), QStringLiteral("1313"));
        tecla(campo("edProduto"), Qt::Key_Return);
        botao(w, "btnObservacao")->click();
        tecla(w, Qt::Key_F5);
    });
    p.iPRO_COMPAUTOMATICAMENTE = kXSalada;
    const bool lancou = TfrmComporProduto::ExibirForm(p);
    // Put back before the ASSERT for the same reason as on the touch editor: the replacement
    // refers to a local counter, and a failed ASSERT would skip any later line.
    editor = antes;
    ASSERT_TRUE(lancou) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(aberto, 1);
    EXPECT_EQ(ler("SELECT VIT_OBSERVACAO FROM VENDAITEM WHERE PRO_CODIGO = 1313").asString(), QStringLiteral("BEM PASSADO"));
}

// Escape with a line in the composition asks first. Both answers are tried on one open screen, so
// the test also shows that a refused cancel leaves it able to ask again.
TEST_F(TelasComposicao, KeyboardCancelAsksWhenTheCompositionHasLines)
{
    ParametrosComposicao p = parametros(false);
    const int antes = p.VIT_NUMLANCTO;
    aoAbrirModal(QStringLiteral("frmComporProduto"), [&](QWidget *w) {
        auto campo = [w](const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        tecla(campo("edNumLancto"), Qt::Key_Return);
        tecla(w, Qt::Key_Return);
        digitar(campo("edProduto"), QStringLiteral("1314"));
        tecla(campo("edProduto"), Qt::Key_Return);
        prompter->responder(false, QStringLiteral("Deseja realmente cancelar a Composição de Produto?"));
        tecla(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible()) << "no keeps the screen open";
        prompter->responder(true, QStringLiteral("Deseja realmente cancelar a Composição de Produto?"));
        tecla(w, Qt::Key_Escape);
    });
    p.iPRO_COMPAUTOMATICAMENTE = kXSalada;
    EXPECT_FALSE(TfrmComporProduto::ExibirForm(p));
    // The entry number is compared with the one held before the screen opened, so a cancelled
    // composition uses up no numbers and the next item sold takes the one this composition would
    // have had.
    EXPECT_EQ(p.VIT_NUMLANCTO, antes);
    EXPECT_EQ(itensVenda(), 0);
    EXPECT_EQ(p.iCodProduto, 0);
}

} // namespace

namespace {

// Calls the hook directly, without a counter screen, to fix the meaning of its number. A caller
// has to tell -1 from 0: the first means carry on with the normal launch, the second that the
// product was dealt with and nothing was sold.
TEST_F(TelasComposicao, TheLaunchHookLeavesPlainProductsAloneAndRefusesWhenCompositionIsOff)
{
    const TmdBalcao::Ganchos &g = TmdBalcao::ganchos();
    ASSERT_TRUE(bool(g.ComposicaoAutomatica));
    struct Caso
    {
        int produto;
        const char *modo;
        const char *comporProduto;
        int resultado;
    };
    // -1: not a composing product, launched as any other; 0: nothing launched (no screen here).
    const std::vector<Caso> casos{
        {kXSalada, "TS", "S", -1}, {kBacon, "D", "S", -1}, {kNatural, "AA", "S", 0}, {kNatural, "D", "N", 0}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::to_string(k.produto) + k.modo + k.comporProduto);
        // The setting is written anew for each case. The last case leaves it at "N", and the
        // launch after the loop depends on that, so changing the order of the cases would change
        // what that launch tests.
        definirConfig("CFG_COMPORPRODUTO", QString::fromLatin1(k.comporProduto));
        EXPECT_EQ(g.ComposicaoAutomatica(k.produto, QString::fromLatin1(k.modo)), k.resultado);
    }
    // The keyboard counter then sells nothing for the composing product.
    Currency q(1);
    ASSERT_TRUE(bal->CarregarProduto(QStringLiteral("1312"), QStringLiteral("D"), q));
    EXPECT_FALSE(bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("D"), q));
    EXPECT_EQ(itensVenda(), 0);
}

} // namespace

namespace {

TEST_F(TelasComposicao, LevelProductsAreChosenOnTheirStripsAndAChangeDropsTheComposition)
{
    // Each row holds code, description, parent code and price. They form a tree: 1321 and 1322 lie
    // under 1320, and 1323 lies under 1322, so the medium pizza ends at the first strip and the
    // large one leads to a second.
    const char *produtos[][4] = {{"1320", "Pizza", "", "0"},
                                 {"1321", "Pizza média", "1320", "30"},
                                 {"1322", "Pizza grande", "1320", "40"},
                                 {"1323", "Pizza grande borda", "1322", "45"}};
    for (const auto &p : produtos) {
        // An empty parent text is turned into a null value, not a zero, so 1320 is stored as a
        // product with no parent and becomes the root of the tree.
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
                 "PRO_CODIGOPRINCIPAL) VALUES (1, :P, :D, 'UN', 131, 'S', :PR)",
                 {{"P", QString::fromLatin1(p[0]).toInt()}, {"D", QString::fromUtf8(p[1])},
                  {"PR", *p[2] ? SqlValue(QString::fromLatin1(p[2]).toInt()) : SqlValue()}});
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE) VALUES (1, :P, 'T', 18, :P)",
                 {{"P", QString::fromLatin1(p[0]).toInt()}});
        executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) VALUES (1, :P, 1, :V, 'S')",
                 {{"P", QString::fromLatin1(p[0]).toInt()}, {"V", QString::fromLatin1(p[3]).toInt()}});
    }
    // The restriction sits on the composed product and holds for its levels.
    executar("INSERT INTO CONFIGPRODUTOCOMPOSICAO (LOJ_CODIGO, COP_CODIGO, CPC_CODPRODUTO, PRO_CODIGO, CPC_QTDELANCTO) "
             "VALUES (1, 1, 1313, 1320, 1)");
    ParametrosComposicao p = parametros(true);
    p.iPRO_COMPAUTOMATICAMENTE = 1320;
    aoAbrirModal(QStringLiteral("frmTouchComporProduto"), [&](QWidget *w) {
        ASSERT_TRUE(grade(w, "dbcgNivel1")->isVisible());
        EXPECT_EQ(grade(w, "dbcgNivel1")->model()->rowCount(), 2);
        EXPECT_FALSE(grade(w, "dbcgNivel2")->isEnabled()) << "the medium pizza has nothing below it";
        // Opening on 1320 moves at once to its first level product, so the label shows the medium
        // pizza and the price starts from 30. With Bacon at 4,00 the screen then shows 34,00.
        EXPECT_EQ(rotulo(w, "lblProduto"), QStringLiteral("Pizza média"));
        tocar(w, "dbcgComponente", QStringLiteral("Bacon"));
        EXPECT_EQ(rotulo(w, "lblVlrUnitario"), QStringLiteral("34,00"));
        // The question comes up because the composition already has a line. Answering no must undo
        // the touch: tocar has already made the new row current, yet the product shown stays the
        // medium pizza.
        prompter->responder(false, QStringLiteral("Deseja realmente alterar o produto? A composição será excluida."));
        tocar(w, "dbcgNivel1", QStringLiteral("Pizza grande"));
        EXPECT_EQ(rotulo(w, "lblProduto"), QStringLiteral("Pizza média")) << "no keeps the former level";
        prompter->responder(true, QStringLiteral("Deseja realmente alterar o produto? A composição será excluida."));
        tocar(w, "dbcgNivel1", QStringLiteral("Pizza grande"));
        EXPECT_TRUE(grade(w, "dbcgNivel2")->isEnabled());
        // Choosing the large pizza goes on down to its first level product, 1323, so the product
        // shown is not the one touched. The composition is empty because its lines were made for
        // the former product, and Bacon has to be added again.
        EXPECT_EQ(rotulo(w, "lblProduto"), QStringLiteral("Pizza grande borda"));
        EXPECT_EQ(grade(w, "dbgComposicao")->model()->rowCount(), 0);
        tocar(w, "dbcgComponente", QStringLiteral("Bacon"));
        botao(w, "btnConfirmar")->click();
    });
    ASSERT_TRUE(TfrmTouchComporProduto::ExibirForm(p)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(p.iProdPrincipal, 1323);
    EXPECT_EQ(p.iCodProduto, 0) << "the product launched is the one chosen";
    EXPECT_EQ(ler("SELECT PRO_CODIGO FROM VENDAITEM WHERE VIT_COMPOSTOPRINCIPAL = 'S'").asInteger(), 1323);
    // 45 for the large pizza with its border plus 4 for Bacon gives 49. A price taken from the
    // level above would give 44, and the former medium pizza would give 34.
    EXPECT_EQ(p.vTotBruto, Currency(49));
}

} // namespace

namespace {

TEST_F(TelasComposicao, WithoutCategorisingOperationsTheOperationsTakeTheCategoriesPlace)
{
    for (const char *categoriza : {"S", "N"}) {
        SCOPED_TRACE(categoriza);
        // The update has no WHERE, so it applies to every operation. With "N" there is no
        // operation left that sorts components by category, which is the case where the categories
        // are replaced.
        executar("UPDATE CADCOMPOSICAOOPERACAO SET COP_CATEGORIZARINGREDIENTE = :C", {{"C", QString::fromLatin1(categoriza)}});
        ParametrosComposicao p = parametros(true);
        // A new screen is built on each round, after the update, so each one starts from the
        // setting under test. It is shown directly and not through ExibirForm, so nothing waits
        // for it to close and no handler is needed.
        TfrmTouchComporProduto frm(p);
        ASSERT_TRUE(frm.ChamaItemComposicao(kXSalada));
        frm.show();
        const bool personalizacao = *categoriza == 'N';
        EXPECT_EQ(rotulo(&frm, "lblCategorias"), personalizacao ? QStringLiteral("Personalização") : QStringLiteral("CATEGORIAS"));
        EXPECT_EQ(grade(&frm, "dbcgGrupo")->isVisible(), !personalizacao);
        EXPECT_TRUE(botao(&frm, "btnOperacao1")->isVisible());
    }
}

} // namespace

namespace {

// Both screens are given code 999. No handler is set for either, as the message must come and the
// call return false without a screen to close.
TEST_F(TelasComposicao, AGivenProductThatCannotBeFoundShowsNoScreen)
{
    ParametrosComposicao p = parametros(false);
    p.iPRO_COMPAUTOMATICAMENTE = 999;
    prompter->esperarMensagem("Produto não cadastrado.");
    EXPECT_FALSE(TfrmComporProduto::ExibirForm(p));
    ParametrosComposicao t = parametros(true);
    t.iPRO_COMPAUTOMATICAMENTE = 999;
    prompter->esperarMensagem("Produto não cadastrado.");
    EXPECT_FALSE(TfrmTouchComporProduto::ExibirForm(t));
    EXPECT_EQ(itensVenda(), 0);
}

} // namespace

namespace {

// The typed number composes at once, before the look-up and its checks: even a product marked as
// an accompaniment reaches its composition, and no quantity is asked.
TEST_F(TelasComposicao, KeyboardCounterComposesATypedProductThatComposesByItselfOnItsLaunch)
{
    executar("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'S' WHERE PRO_CODIGO = 1312");
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    // The quantity field is watched as well as the product field: both must be empty at the end,
    // showing that the counter is ready for the next product and is not asking for the quantity of
    // this one.
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    aoAbrirModal(QStringLiteral("frmComporProduto"), [&](QWidget *w) {
        auto campo = [w](const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        EXPECT_EQ(campo("edCodigo")->text(), QStringLiteral("1312"));
        EXPECT_EQ(rotulo(w, "lblDescricao"), QStringLiteral("Sanduíche natural"));
        campo("edNumLancto")->setFocus();
        tecla(campo("edNumLancto"), Qt::Key_Return);
        tecla(w, Qt::Key_Return);
        digitar(campo("edProduto"), QStringLiteral("1314"));
        tecla(campo("edProduto"), Qt::Key_Return);
        tecla(w, Qt::Key_F5);
    });
    digitar(produto, QStringLiteral("1312"));
    tecla(produto, Qt::Key_Return);
    // The Return on the product field runs the whole composition, so both items are already stored
    // here. The total is 14,00 for the sandwich plus 3,00 for the extra cheese, that is 17.
    EXPECT_EQ(itensVenda(), 2) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(produto->text().isEmpty());
    EXPECT_TRUE(qtde->text().isEmpty());
    EXPECT_FALSE(prompter->textos().join('|').contains(QStringLiteral("acompanhamento")));
    EXPECT_EQ(bal->vTotBruto, Currency(17));
    const QString memo = frm.findChild<QPlainTextEdit *>(QStringLiteral("memCupom"))->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("ADICIONAR Queijo extra"))) << memo.toStdString();
}

} // namespace

namespace {

TEST_F(TelasComposicao, OnAFiscalCounterTheCompositionOpensTheCouponAndRegistersItsItems)
{
    // The fiscal mode is set before the counter screen is built, so the screen works on a fiscal
    // counter from its start.
    fiscal(true);
    TfrmTouchVdBalcao frm;
    frm.show();
    aoAbrirModal(QStringLiteral("frmTouchComporProduto"), [&](QWidget *w) {
        tocar(w, "dbcgGrupoPrincipal", QStringLiteral("Lanches"));
        tocar(w, "dbcgProdutoPrincipal", QStringLiteral("X-Salada"));
        tocar(w, "dbcgComponente", QStringLiteral("Ovo"));
        botao(w, "btnConfirmar")->click();
    });
    botao(&frm, "btCompor")->click();
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    const QString papel = bobina();
    // The whole printed text is searched, but a failure shows just its last 1500 characters, which
    // keeps the message readable while including the newest lines.
    EXPECT_TRUE(papel.contains(QStringLiteral("X-Salada"))) << papel.right(1500).toStdString();
    EXPECT_TRUE(papel.contains(QStringLiteral("ADICIONAR Ovo"))) << papel.right(1500).toStdString();
    // Both rows must carry the fiscal mark, the main item and its part, and the fiscal entry
    // counter must stand one past them: two items registered, so 3 comes next.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_CF = 'S'").asInteger(), 2);
    EXPECT_EQ(bal->iVIT_NUMLANCTOF, 3);
}

} // namespace

// The keyboard screens' quantity takes as many decimals as the store's quantity setting says.
TEST_F(TelasComposicao, TheKeyboardQuantityTakesTheStoresQuantityDecimals)
{
    struct Caso
    {
        const char *casas;
        const char *aceito;
        const char *recusado;
    };
    // With the setting empty, three decimals are allowed: 1,125 passes and 1,1255 does not. With 2
    // the limit falls between 1,25 and 1,255, and with 0 just whole quantities pass, so 12 is
    // taken and 1,5 refused.
    for (const Caso &c : {Caso{"", "1,125", "1,1255"}, Caso{"2", "1,25", "1,255"}, Caso{"0", "12", "1,5"}}) {
        SCOPED_TRACE(c.casas);
        definirConfig(QStringLiteral("CFG_QTDECASASDEC"), QString::fromLatin1(c.casas));
        // A new parent is made for each case, after the setting is written, so the fields are
        // built for that setting. The parent owns them, and they go with it at the end of the
        // round.
        QWidget pai;
        auto *ent = new QVBoxLayout(&pai);
        const PecasTecladoVenda::CamposItem item = PecasTecladoVenda::camposItem(&pai, ent);
        const auto valida = [&item](const char *texto) {
            // validate takes its text and position by reference and may change them, so it needs
            // variables of its own and not a temporary.
            QString t = QString::fromLatin1(texto);
            int pos = 0;
            // Acceptable is the one state that counts as taken. An Intermediate answer, which Qt
            // uses for text that further typing could complete, is treated here as refused.
            return item.edQtde->validator()->validate(t, pos) == QValidator::Acceptable;
        };
        EXPECT_TRUE(valida(c.aceito));
        EXPECT_FALSE(valida(c.recusado));
    }
}

namespace {

// The store's restriction rule 1 limits the touch screen's operations, never the keyboard
// screen's: with it the keyboard combo still offers every operation and a composition confirms.
// A double click on a row adds its product again as a new row.
TEST_F(TelasComposicao, KeyboardScreenKeepsEveryOperationUnderRuleOneAndReAddsADoubleClickedRow)
{
    definirConfig("CFG_REGRARESTRICAOCOMP", "1");
    ParametrosComposicao p = parametros(false);
    // Both start at -1, a count that cannot occur, so a handler that did not run is not mistaken
    // for an empty combo or an empty list.
    int operacoes = -1, linhas = -1;
    aoAbrirModal(QStringLiteral("frmComporProduto"), [&](QWidget *w) {
        auto campo = [w](const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        operacoes = w->findChild<QComboBox *>(QStringLiteral("cbxTipo"))->count();
        tecla(campo("edNumLancto"), Qt::Key_Return);
        tecla(w, Qt::Key_Return);
        digitar(campo("edProduto"), QStringLiteral("1313"));
        tecla(campo("edProduto"), Qt::Key_Return);
        QListView *lista = grade(w, "dbgComposicao");
        const QModelIndex linha = lista->model()->index(0, 0);
        const QRect area = lista->visualRect(linha);
        // A double click as the mouse gives it: press, release, double click, release.
        for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                        QEvent::MouseButtonRelease}) {
            // An item view receives mouse events on its viewport, so the event is sent there with
            // the position in viewport coordinates. A release reports no button still held, as a
            // real mouse does, while the press and the double click report the left one.
            QMouseEvent e(tipo, QPointF(area.center()), lista->viewport()->mapToGlobal(QPointF(area.center())), Qt::LeftButton,
                          tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(lista->viewport(), &e);
        }
        // The row count is taken while the screen is open and after the double click has been
        // handled, as sendEvent returns once the event is done. Two rows of Bacon make the price
        // 18,00 + 4,00 + 4,00 = 26,00.
        linhas = lista->model()->rowCount();
        EXPECT_EQ(rotulo(w, "lblVlrUnitario"), QStringLiteral("26,00"));
        tecla(w, Qt::Key_F5);
    });
    p.iPRO_COMPAUTOMATICAMENTE = kXSalada;
    ASSERT_TRUE(TfrmComporProduto::ExibirForm(p)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(operacoes, 2);
    EXPECT_EQ(linhas, 2);
    // Bacon appears twice, so the repeated component is launched as two items of its own and not
    // as one with a larger quantity.
    EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO, ' ') FROM (SELECT PRO_CODIGO FROM VENDAITEM ORDER BY VIT_NUMLANCTO)").asString(),
              QStringLiteral("1311 1313 1313"));
}

// Entering the main-product field clears the main product; leaving it with its code looks the
// product up again. Entering the entry number proposes the next one; the product search's button
// serves the two product fields only.
TEST_F(TelasComposicao, KeyboardMainProductIsClearedOnEntryAndLookedUpAgainWhenLeft)
{
    ParametrosComposicao p = parametros(false);
    aoAbrirModal(QStringLiteral("frmComporProduto"), [&](QWidget *w) {
        auto campo = [w](const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        EXPECT_EQ(rotulo(w, "lblDescricao"), QStringLiteral("X-Salada"));
        // The 7 is put in on purpose: if entering the field left its text alone, 7 would remain.
        // The 1 that replaces it is the first number of a composition with no lines yet.
        campo("edNumLancto")->setText(QStringLiteral("7"));
        campo("edNumLancto")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(campo("edNumLancto")->text(), QStringLiteral("1")) << "entering the entry number proposes the next one";
        EXPECT_FALSE(botao(w, "btnConsultar")->isEnabled()) << "the search serves the product fields only";
        campo("edCodigo")->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(botao(w, "btnConsultar")->isEnabled());
        EXPECT_TRUE(rotulo(w, "lblDescricao").isEmpty());
        EXPECT_EQ(rotulo(w, "lblVlrUnitario"), QStringLiteral("0,00"));
        // With the main product cleared, F5 must be refused with this message and leave the screen
        // open. The later F5, after the product is back, goes through, so the refusal leaves no
        // trace.
        prompter->esperarMensagem("Informe o produto principal.");
        tecla(w, Qt::Key_F5);
        EXPECT_TRUE(w->isVisible());
        campo("edNumLancto")->setFocus(Qt::TabFocusReason);
        // Lets events posted by the focus change run before the labels are read, so the test does
        // not depend on whether the look-up happens at once or through the event loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(rotulo(w, "lblDescricao"), QStringLiteral("X-Salada"));
        EXPECT_EQ(rotulo(w, "lblVlrUnitario"), QStringLiteral("18,00"));
        tecla(campo("edNumLancto"), Qt::Key_Return);
        tecla(w, Qt::Key_Return);
        digitar(campo("edProduto"), QStringLiteral("1314"));
        tecla(campo("edProduto"), Qt::Key_Return);
        tecla(w, Qt::Key_F5);
    });
    p.iPRO_COMPAUTOMATICAMENTE = kXSalada;
    ASSERT_TRUE(TfrmComporProduto::ExibirForm(p)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO, ' ') FROM (SELECT PRO_CODIGO FROM VENDAITEM ORDER BY VIT_NUMLANCTO)").asString(),
              QStringLiteral("1311 1314"));
}

} // namespace

namespace {

// The level products of a composed product: at the price of the day, their buttons showing the
// mix or combo price when there is one, those inactive for the sale's channel left out, and with
// touch groups only the members of the composed product's touch group, in its order; that group's
// colours are the level buttons'. With touch groups, composition needs some product of a touch
// group offered in composition for the sale type.
TEST_F(TelasComposicao, LevelProductsFollowThePriceOfTheDayTheChannelAndTheTouchGroup)
{
    // Three level products under 1320, each for one rule: 1321 gets a combo price, 1322 a
    // promotion, and 1324 is inactive on one channel. None has a level of its own, so a single
    // call for 1320 lists them together.
    const char *produtos[][4] = {{"1320", "Pizza", "", "0"},
                                 {"1321", "Pizza média", "1320", "30"},
                                 {"1322", "Pizza grande", "1320", "40"},
                                 {"1324", "Pizza família", "1320", "50"}};
    for (const auto &p : produtos) {
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
                 "PRO_CODIGOPRINCIPAL) VALUES (1, :P, :D, 'UN', 131, 'S', :PR)",
                 {{"P", QString::fromLatin1(p[0]).toInt()}, {"D", QString::fromUtf8(p[1])},
                  {"PR", *p[2] ? SqlValue(QString::fromLatin1(p[2]).toInt()) : SqlValue()}});
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE) VALUES (1, :P, 'T', 18, 1)",
                 {{"P", QString::fromLatin1(p[0]).toInt()}});
        executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) VALUES (1, :P, 1, :V, 'S')",
                 {{"P", QString::fromLatin1(p[0]).toInt()}, {"V", QString::fromLatin1(p[3]).toInt()}});
    }
    executar("UPDATE CADPRODUTONIVEL SET PNI_VALORCOMBO = 25 WHERE PRO_CODIGO = 1321");
    executar("INSERT INTO PROMOCAOPRODUTOGRUPO (LOJ_CODIGO, GPR_CODIGO, GPR_NOME, GPR_ATIVO) VALUES (1, 91, 'Pizzas', 'S')");
    executar("INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_NOME, GPR_CODIGO, PRP_ATIVO) VALUES (1, 91, 'Grande', 91, 'S')");
    // The promotion holds on all seven days of the week, so the result does not depend on the day
    // the test is run. It gives 1322 the price 35 and the mix price 33 in place of its own 40.
    executar("INSERT INTO PROMOCAOPRODUTOITEM (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ, PRO_CODIGO, PPI_VALOR, PPI_VALORMIX, PPI_ATIVO, PPI_DOM, "
             "PPI_SEG, PPI_TER, PPI_QUA, PPI_QUI, PPI_SEX, PPI_SAB) VALUES (1, 91, 1, 1322, 35.0, 33.0, 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S')");
    // The family pizza is off one channel (7), not off every channel (0).
    const int canal = 7;
    executar("INSERT INTO CADPRODUTOINATIVOTPV (LOJ_CODIGO, PRO_CODIGO, TPV_CODIGO) VALUES (1, 1324, :T)", {{"T", canal}});
    // Writes each product as code=price/shown price, so one string checks the products, their
    // order and both values. 1321 reads 30,00/25,00: it is sold at 30 and its button shows the
    // combo price.
    const auto resumo = [](const std::vector<NivelProduto> &n) {
        QStringList r;
        for (const NivelProduto &i : n)
            r << QStringLiteral("%1=%2/%3").arg(i.PRO_CODIGO).arg(i.PNI_VALOR.format(QStringLiteral("0.00")), i.VALOR_EXIBICAO.format(QStringLiteral("0.00")));
        return r.join(QLatin1Char(' '));
    };
    EXPECT_EQ(resumo(Composicao::Niveis(1320, canal, 0)).toStdString(), "1321=30,00/25,00 1322=35,00/33,00");
    // On the next channel the family pizza comes back. It has neither combo nor promotion, so its
    // price and the value on its button are both 50,00.
    EXPECT_EQ(resumo(Composicao::Niveis(1320, canal + 1, 0)).toStdString(), "1321=30,00/25,00 1322=35,00/33,00 1324=50,00/50,00");
    EXPECT_EQ(Composicao::GrupoProdutoComposto(1320, 1).GRP_CODIGO, 0) << "without touch groups there is no touch category";

    // With touch groups: the composed product's group, its members only, in the group's order.
    definirConfig("CFG_GRUPOTOUCH", "S");
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_COMPVDBALCAO, GRT_MCORFUNDO, "
             "GRT_MCORFUNDO2, GRT_MCORFONTEDESCRICAO) VALUES (1, 140, 'S', 'Pizzas', 'S', '$000000FF', '$0000FFFF', 'clBlack')");
    // The priorities put 1322 before 1321, the reverse of their codes, so an order taken from the
    // codes would fail the checks. 1324 is left out of the group on purpose: its absence there
    // comes from the group, as the channel used does not exclude it.
    for (const auto &[produto, prioridade] : {std::pair{1320, 1}, {1322, 2}, {1321, 3}})
        executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, PGT_REPETIR) VALUES (1, 140, :P, :R, 'S')",
                 {{"P", produto}, {"R", prioridade}});
    const CategoriaComposicao g = Composicao::GrupoProdutoComposto(1320, 1);
    EXPECT_EQ(g.GRP_CODIGO, 140);
    EXPECT_EQ(g.GRP_CORFUNDO, QStringLiteral("$000000FF"));
    EXPECT_EQ(g.GRP_CORFONTEDESCRICAO, QStringLiteral("clBlack"));
    EXPECT_EQ(Composicao::GrupoProdutoComposto(1320, 2).GRP_CODIGO, 0) << "not offered in composition for delivery";
    EXPECT_EQ(resumo(Composicao::Niveis(1320, canal + 1, 140)).toStdString(), "1322=35,00/33,00 1321=30,00/25,00");

    // The touch screen shows them on its first strip.
    ParametrosComposicao p = parametros(true);
    TfrmTouchComporProduto frm(p);
    ASSERT_TRUE(frm.ChamaItemComposicao(1320)) << prompter->textos().join('|').toStdString();
    QAbstractItemModel *nivel = grade(&frm, "dbcgNivel1")->model();
    ASSERT_EQ(nivel->rowCount(), 2);
    EXPECT_TRUE(nivel->index(0, 0).data().toString().startsWith(QStringLiteral("Pizza grande")));

    // Composition needs some product of a touch group offered in composition for the sale type.
    EXPECT_TRUE(Composicao::ExisteProdutoComposicao(1));
    // Switches the counter offer off for every touch group. The check for sale type 1 then fails
    // with its message, while sale type 2 still passes, so the answer depends on the sale type
    // asked about.
    executar("UPDATE CADGRUPOTOUCH SET GRT_COMPVDBALCAO = 'N'");
    prompter->esperarMensagem("Não há produto cadastrado ou não configurado para composição.");
    EXPECT_FALSE(Composicao::ExisteProdutoComposicao(1));
    EXPECT_TRUE(Composicao::ExisteProdutoComposicao(2));
}

} // namespace

namespace {

// A component touched after a level product was chosen reads that level product again first: the
// composed value follows its price as it stands now.
TEST_F(TelasComposicao, ATouchedComponentReadsTheChosenLevelProductAgainFirst)
{
    // One parent at price 0 and one level product at 30. Opening the parent chooses 1321 straight
    // away, and that is the product whose price is changed while the screen is open.
    for (const auto &[produto, descricao, principal, valor] :
         {std::tuple{1320, "Pizza", 0, 0}, std::tuple{1321, "Pizza média", 1320, 30}}) {
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
                 "PRO_CODIGOPRINCIPAL) VALUES (1, :P, :D, 'UN', 131, 'S', :PR)",
                 {{"P", produto}, {"D", QString::fromUtf8(descricao)}, {"PR", principal > 0 ? SqlValue(principal) : SqlValue()}});
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE) VALUES (1, :P, 'T', 18, 1)",
                 {{"P", produto}});
        executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) VALUES (1, :P, 1, :V, 'S')",
                 {{"P", produto}, {"V", valor}});
    }
    executar("INSERT INTO CONFIGPRODUTOCOMPOSICAO (LOJ_CODIGO, COP_CODIGO, CPC_CODPRODUTO, PRO_CODIGO, CPC_QTDELANCTO) "
             "VALUES (1, 1, 1313, 1320, 1)");
    ParametrosComposicao p = parametros(true);
    TfrmTouchComporProduto frm(p);
    ASSERT_TRUE(frm.ChamaItemComposicao(1320)) << prompter->textos().join('|').toStdString();
    frm.show();
    EXPECT_EQ(rotulo(&frm, "lblVlrUnitario"), QStringLiteral("30,00"));
    // Changes the price in the database behind the open screen. Touching Bacon must then give 32 +
    // 4 = 36,00; a price kept from the opening would give 34,00.
    executar("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 32 WHERE PRO_CODIGO = 1321");
    tocar(&frm, "dbcgComponente", QStringLiteral("Bacon"));
    EXPECT_EQ(rotulo(&frm, "lblVlrUnitario"), QStringLiteral("36,00")) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(grade(&frm, "dbgComposicao")->model()->rowCount(), 1);
}

} // namespace

namespace {

// The touch composition's buttons take the sizes the picture settings and the display ask for.
TEST_F(TelasComposicao, TouchCompositionButtonsFollowThePictureSettingsAndTheScreenWidth)
{
    // The group buttons have two sets of sizes, split at a display width of 1024. The test asks
    // the display it runs on, so it expects the right set whether that display is narrow or wide.
    const bool estreita = QGuiApplication::primaryScreen()->geometry().width() < 1024;
    // The product size follows the product picture setting, and the level size follows the
    // group's: turning group pictures on takes the level buttons from 150 x 50 to 112 x 100, while
    // product pictures leave them as they were. The display width changes the group size alone.
    struct Caso
    {
        const char *imgGrupo, *imgProduto;
        QSize grupo, produto, nivel;
    } const casos[] = {
        {"N", "N", estreita ? QSize(80, 40) : QSize(93, 49), QSize(93, 62), QSize(150, 50)},
        {"S", "N", estreita ? QSize(120, 100) : QSize(160, 90), QSize(93, 62), QSize(112, 100)},
        {"N", "S", estreita ? QSize(80, 40) : QSize(93, 49), QSize(116, 100), QSize(150, 50)},
    };
    const QSize folga(4, 4); // the grids' gap between buttons
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.imgGrupo) + c.imgProduto);
        definirConfig("CFG_LayoutVendaImgGrp", QString::fromLatin1(c.imgGrupo));
        definirConfig("CFG_LayoutVendaImgProd", QString::fromLatin1(c.imgProduto));
        ParametrosComposicao p = parametros(true);
        TfrmTouchComporProduto frm(p);
        // The grid cell is the button plus the gap on both sides of the size: on a wide display a
        // 93 x 49 group button gives a 97 x 53 cell. The screen is not shown, so the sizes must be
        // set by the time it is built.
        for (const char *g : {"dbcgGrupoPrincipal", "dbcgGrupo"})
            EXPECT_EQ(grade(&frm, g)->gridSize(), c.grupo + folga) << g;
        for (const char *g : {"dbcgProdutoPrincipal", "dbcgComponente"})
            EXPECT_EQ(grade(&frm, g)->gridSize(), c.produto + folga) << g;
        for (const char *g : {"dbcgNivel1", "dbcgNivel2"})
            EXPECT_EQ(grade(&frm, g)->gridSize(), c.nivel + folga) << g;
    }
}

} // namespace
