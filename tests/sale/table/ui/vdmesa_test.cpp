// The keyboard table screen offscreen, reached as the map reaches it on a keyboard terminal: items
// typed by code and quantity and stored when the table is left; the waiter and the guest position
// fields with their refusals; the keys that do nothing on a table without value; the conference
// with and without its question; the deletion switched off; F7 through the transfer menu and "/"
// through the partial-closing window, and what the screen does after each.
#include "../MesaTeste.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"

#include "core/Autorizacao.h"
#include "core/db/TMDDatabase.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/ui/EscolhaMesa.h"
#include "sale/table/ui/TfrmVdMesa.h"
#include "kit/MendroBtnMenu.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <memory>

namespace {

// Drives the keyboard table screen through the map's own entry point and judges it by widget text,
// focus, scripted prompts and the rows left in the database. Each visit is a lambda run while the
// screen is open; control returns to the test once the screen has closed, so checks on stored rows
// and open transactions come after the visit. Prompts and modal handlers must be queued before the
// key that triggers them, because that key press does not return until the nested window is done.
// Expected totals follow from product 1 at 5,50 and product 2 at 6,00.
class TelaTecladoMesa : public MesaTeste
{
protected:
    void SetUp() override
    {
        // The base fixture goes first: the day is opened with the date held by md, and the
        // settings are written after it. A test that needs another setting writes it before
        // opening the table.
        MesaTeste::SetUp();
        diaAberto(md->dCAI_DATA);
        definirConfig(QStringLiteral("CFG_MESAQTDECLI"), QStringLiteral("N"));
        definirConfig(QStringLiteral("CFG_TXSERV"), QStringLiteral("N"));
    }
    void TearDown() override
    {
        // The verifier, the finishing screens and the quantity dialog are process-wide hooks. Some
        // tests install lambdas that capture their own locals by reference, so a hook left in
        // place would reach into a finished test from the next one.
        Autorizacao::registrarVerificador({});
        TelasFinaliza::instancia() = TelasFinaliza();
        DialogosTouchVenda::instancia().Quantidade = {};
        MesaTeste::TearDown();
    }
    // Chooses the table on the map with the keyboard screen, which `operar` works on.
    bool escolher(int numero, std::function<void(QWidget *)> operar)
    {
        // Registered before the map call, since the screen runs inside ConfirmarMesa and nothing
        // here executes until it closes. With an empty function no handler is installed.
        if (operar)
            aoAbrirModal(QStringLiteral("frmVdMesa"), std::move(operar));
        // The factory passed last is what selects the keyboard screen; the map code around it is
        // the real one. The result comes back after the visit has ended.
        return EscolhaMesa::ConfirmarMesa(QString::number(numero), QStringLiteral("D"), [] { return TfrmVdMesa::Executar(); });
    }
    void abrir(int numero, std::function<void(QWidget *)> operar)
    {
        // Answers the question asked for a table that has no sale yet. A return visit to a table
        // with stored items goes through escolher directly, because there the question is not
        // asked and the answer would stay queued.
        prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
        EXPECT_TRUE(escolher(numero, std::move(operar)));
    }
    static QLineEdit *edit(QWidget *w, const char *nome) { return w->findChild<QLineEdit *>(QString::fromLatin1(nome)); }
    static QString rotulo(QWidget *w, const char *nome) { return w->findChild<QLabel *>(QString::fromLatin1(nome))->text(); }
    static QPushButton *botao(QWidget *w, const char *nome) { return w->findChild<QPushButton *>(QString::fromLatin1(nome)); }
    // QWidget::focusWidget gives the window's own focus child even when the window is not the
    // active one, which suits an offscreen run. An empty name means that no child has taken the
    // focus.
    static QString focado(QWidget *w) { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }
    // Types the code, Enter, the quantity, Enter.
    static void lancarItem(QWidget *w, const QString &codigo, const QString &qtde = QStringLiteral("1"))
    {
        // Text is sent to the window and lands in the focused field, so starting anywhere but the
        // product field would type the code into something else.
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        digitar(w, codigo);
        tecla(w, Qt::Key_Return);
        // The focus stays off the quantity when the code was refused or when a composition screen
        // took over. Stopping here keeps the quantity from being typed into the product field as
        // if it were another code.
        if (focado(w) != QLatin1String("edQtde"))
            return;
        // The field can arrive already filled, as with the 0 of a product sold by weight, so it is
        // emptied to make the typed quantity the whole value.
        edit(w, "edQtde")->clear();
        digitar(w, qtde);
        tecla(w, Qt::Key_Return);
    }
    int itensMesa(int numero)
    {
        // Counts item rows, not units: product 1 with quantity 2 plus product 2 with quantity 1
        // gives 2. Rows marked as cancelled are counted too. A sale is identified by store, day
        // and control number together, so the join needs all three columns.
        return ler("SELECT COUNT(*) FROM VENDAITEM I JOIN VENDAMESA VM ON VM.LOJ_CODIGO = I.LOJ_CODIGO AND VM.CAI_DATA = I.CAI_DATA "
                   "AND VM.VEN_CONTROLE = I.VEN_CONTROLE WHERE VM.MES_CODIGO = :M",
                   {{"M", numero}})
            .asInteger();
    }
    QString situacao(int numero)
    {
        // Reads the state of the sale tied to the table through VENDAMESA. In these tests it is A
        // after a table is left with items and P after its conference.
        return ler("SELECT V.VEN_SITUACAO FROM VENDA V JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA "
                   "AND VM.VEN_CONTROLE = V.VEN_CONTROLE WHERE VM.MES_CODIGO = :M",
                   {{"M", numero}})
            .asString();
    }
    void naoHaTrabalhoAberto()
    {
        // The ibtTravamento transaction is what holds the table during a visit, so it must be gone
        // once the screen closes. One left open would keep the table from other terminals.
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
    }
};

TEST_F(TelaTecladoMesa, ItemsTypedByCodeAndQuantityAreStoredWhenTheTableIsLeftWithEsc)
{
    abrir(5, [](QWidget *w) {
        EXPECT_EQ(rotulo(w, "lbMesa"), QStringLiteral("5"));
        // Finishing is unavailable while nothing has been launched; the same button is checked
        // again below, once the table has a value.
        EXPECT_FALSE(botao(w, "btFinalizar")->isEnabled());
        lancarItem(w, QStringLiteral("1"), QStringLiteral("2"));
        // 2 x 5,50 = 11,00: the subtotal belongs to the item just launched, while the total below
        // adds the second item, 11,00 + 6,00 = 17,00.
        EXPECT_EQ(rotulo(w, "lbSubtotal"), QStringLiteral("11,00"));
        lancarItem(w, QStringLiteral("2"));
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 17,00"));
        EXPECT_EQ(rotulo(w, "lbSaldo"), QStringLiteral("R$ 17,00"));
        EXPECT_EQ(w->findChild<QPlainTextEdit *>(QStringLiteral("memCupom"))->toPlainText().count(QLatin1Char('\n')) > 0, true);
        EXPECT_TRUE(botao(w, "btFinalizar")->isEnabled());
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        tecla(w, Qt::Key_Escape); // no positions, no waiters: leaves the table
    });
    // Two rows for three units, as the quantity of product 1 is kept in a single row. The next
    // check reads that quantity back.
    EXPECT_EQ(itensMesa(5), 2);
    EXPECT_EQ(ler("SELECT SUM(VIT_QTDE) FROM VENDAITEM WHERE PRO_CODIGO = 1").asCurrency(), Currency(2));
    EXPECT_EQ(situacao(5), QStringLiteral("A"));
    naoHaTrabalhoAberto();

    // Back on the table: the receipt shows its items, Esc in the quantity drops the item in entry.
    EXPECT_TRUE(escolher(5, [](QWidget *w) {
        EXPECT_FALSE(w->findChild<QPlainTextEdit *>(QStringLiteral("memCupom"))->toPlainText().isEmpty());
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 17,00"));
        // The code alone moves on to the quantity without launching anything, which leaves an item
        // half entered for Esc to drop.
        digitar(w, QStringLiteral("1"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edQtde"));
        tecla(w, Qt::Key_Escape);
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        EXPECT_TRUE(edit(w, "edProduto")->text().isEmpty());
        EXPECT_TRUE(rotulo(w, "lbDescricao").isEmpty());
        // With the entry dropped and the product field empty, the same key now leaves the table.
        tecla(w, Qt::Key_Escape);
    }));
    EXPECT_EQ(itensMesa(5), 2);
    naoHaTrabalhoAberto();
}

TEST_F(TelaTecladoMesa, AWeightTypedByHandWaitsForTheSupervisorOncePerSale)
{
    definirConfig(QStringLiteral("CFG_AUTPESOMANUAL"), QStringLiteral("S"));
    // The verifier hands back the typed user name and decides by the password alone, so no
    // registered operator is needed in the database.
    Autorizacao::registrarVerificador([](QString &usuario, const PromptCredentials &c) {
        usuario = c.usuario;
        return c.senha == QLatin1String("4826");
    });
    // The two answers are used in this order: the first digit typed meets the cancelled request,
    // the second one the granted request.
    prompter->cancelarAutorizacao();
    prompter->autorizar(QStringLiteral("ANA"), QStringLiteral("4826"));
    abrir(4, [](QWidget *w) {
        digitar(w, QStringLiteral("3")); // the salad, sold by weight: the quantity waits at 0
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edQtde"));
        EXPECT_EQ(edit(w, "edQtde")->text(), QStringLiteral("0"));
        edit(w, "edQtde")->clear();
        digitar(w, QStringLiteral("1")); // refused: the digit is dropped
        EXPECT_TRUE(edit(w, "edQtde")->text().isEmpty());
        digitar(w, QStringLiteral("1")); // granted
        // No third answer is queued, so the comma and the 5 have to be accepted on the
        // authorization already given.
        digitar(w, QStringLiteral(",5")); // no second question in the same sale
        EXPECT_EQ(edit(w, "edQtde")->text(), QStringLiteral("1,5"));
        tecla(w, Qt::Key_Return);
        tecla(w, Qt::Key_Escape);
    });
    // Typed with a decimal comma, 1,5 must be stored as one and a half; Currency::fromString is
    // given the same value with a point.
    EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE PRO_CODIGO = 3").asCurrency(), Currency::fromString(QStringLiteral("1.5")));
    // Both authorizations were consumed, which shows that the refused digit really asked and did
    // not just fail to appear.
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(TelaTecladoMesa, AProductSoldByWeightIsLaunchedAtOnceWithTheScalesReading)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    QTemporaryDir balanca;
    // Points the scale reading at a temporary folder; it has to be set before the screen opens and
    // the product is typed.
    qputenv("MENDRO_BALANCA_DIR", QFile::encodeName(balanca.path()));
    {
        // The inner block ends the life of the QFile, which flushes and closes it before anything
        // tries to read the weights.
        QFile pesos(balanca.filePath(QStringLiteral("PcScale.txt")));
        ASSERT_TRUE(pesos.open(QIODevice::WriteOnly));
        // The first reading differs from the two that follow. The stored quantity expected below
        // is 0.64, which is 640 divided by 1000, so the 600 must not be the one launched.
        pesos.write("600\n640\n640\n");
    }
    executar("UPDATE CADPDV SET PDV_MARCABALANCA = 0 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");
    abrir(4, [](QWidget *w) {
        digitar(w, QStringLiteral("3")); // the salad, sold by weight
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edProduto")) << "launched without waiting for a typed quantity";
        tecla(w, Qt::Key_Escape);
    });
    // The folder goes away with this test, so the variable is cleared to keep later tests from
    // looking for a scale file there.
    qunsetenv("MENDRO_BALANCA_DIR");
    EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE PRO_CODIGO = 3").asCurrency(), Currency::fromString(QStringLiteral("0.64")));
}

TEST_F(TelaTecladoMesa, ATableOpenedAndLeftWithoutItemsIsGivenBack)
{
    // The table is opened by the confirmed question, so the database has something to undo when
    // Esc leaves it with nothing launched.
    abrir(4, [](QWidget *w) { tecla(w, Qt::Key_Escape); });
    // Giving the table back means that its VENDAMESA row is gone, not merely closed, and that no
    // auxiliary row stays behind for any table.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESA WHERE MES_CODIGO = 4").asInteger(), 0);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESAAUX").asInteger(), 0);
    naoHaTrabalhoAberto();
}

TEST_F(TelaTecladoMesa, RefusedQuantitiesAndUnknownCodesLaunchNothing)
{
    // Sets the limit just under what four units of product 1 cost: 4 x 5,50 = 22,00 against 20,00.
    definirConfig(QStringLiteral("CFG_LIMITESUBTOTAL"), QStringLiteral("20"));
    // The three messages are queued in the order the visit provokes them: quantity 0, the subtotal
    // over the limit, then the unknown code.
    prompter->esperarMensagem(QStringLiteral("Quantidade inválida."));
    prompter->esperarMensagem(QStringLiteral("Não é permitido esse lançamento, pois o subtotal é superior a  R$ 20,00."));
    prompter->esperarMensagemContendo(QStringLiteral("não cadastrado"));
    // A product composed when sold is not launched as a plain item: its composition screen opens
    // (given up here).
    definirConfig(QStringLiteral("CFG_COMPORPRODUTO"), QStringLiteral("S"));
    executar("UPDATE CADPRODUTO SET PRO_COMPAUTOMATICAMENTE = 'S' WHERE PRO_CODIGO = 2");
    // The handler gives the composition up with Esc, so product 2 reaches the end of its entry
    // without being launched.
    aoAbrirModal(QStringLiteral("frmComporProduto"), [](QWidget *c) { tecla(c, Qt::Key_Escape); });
    abrir(3, [this](QWidget *w) {
        lancarItem(w, QStringLiteral("1"), QStringLiteral("0"));
        // A refused quantity keeps the operator in the quantity field with the product still in
        // entry, ready for a new number.
        EXPECT_EQ(focado(w), QStringLiteral("edQtde"));
        edit(w, "edQtde")->clear();
        digitar(w, QStringLiteral("4")); // 4 x 5,50 = 22,00
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edQtde"));
        // Drops product 1, still waiting for an acceptable quantity, so that the next code starts
        // from an empty product field.
        tecla(w, Qt::Key_Escape);
        lancarItem(w, QStringLiteral("999"));
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        // An unknown code is cleared from the field, unlike the code of a composed product while
        // composition is switched off, which stays there in the next test.
        EXPECT_TRUE(edit(w, "edProduto")->text().isEmpty());
        lancarItem(w, QStringLiteral("2"));
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        EXPECT_TRUE(edit(w, "edProduto")->text().isEmpty());
        // After all the refusals the gross total is still zero, so the Esc that follows gives the
        // table back as untouched.
        EXPECT_EQ(mesa->vTotBruto, Currency());
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESA WHERE MES_CODIGO = 3").asInteger(), 0);
}

// With "Compor Produto" switched off, a product composed when sold opens no composition and is
// not launched plain: the product field keeps the code and the focus.
TEST_F(TelaTecladoMesa, AProductComposedWhenSoldLaunchesNothingWhileCompositionIsOff)
{
    definirConfig(QStringLiteral("CFG_COMPORPRODUTO"), QStringLiteral("N"));
    executar("UPDATE CADPRODUTO SET PRO_COMPAUTOMATICAMENTE = 'S' WHERE PRO_CODIGO = 2");
    bool aberta = false;
    // The handler accepts every opening and closes the window again. Should the composition
    // appear, the test then fails on the flag instead of hanging inside a modal window.
    aoAbrirModalSempre(QStringLiteral("frmComporProduto"), [](QWidget *) { return true; }, [&aberta](QWidget *c) {
        aberta = true;
        tecla(c, Qt::Key_Escape);
    });
    abrir(3, [this](QWidget *w) {
        lancarItem(w, QStringLiteral("2"));
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        EXPECT_EQ(edit(w, "edProduto")->text(), QStringLiteral("2"));
        EXPECT_EQ(mesa->vTotBruto, Currency());
        // The refused code is still in the field; emptying it lets Esc act on an empty product
        // entry and leave the table.
        edit(w, "edProduto")->clear();
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(aberta);
    EXPECT_EQ(itensMesa(3), 0);
}

TEST_F(TelaTecladoMesa, TheGuestPositionIsRequiredAboveZeroAndEscStepsBackThroughIt)
{
    definirConfig(QStringLiteral("CFG_MESPOSICAOCLI"), QStringLiteral("S"));
    // The first message answers Enter on the empty field, the second one the typed 0. Both leave
    // the focus on the position.
    prompter->esperarMensagem(QStringLiteral("Informe a posição do cliente na mesa."));
    prompter->esperarMensagem(QStringLiteral("Posição do cliente na mesa deve ser maior que zero."));
    abrir(2, [](QWidget *w) {
        EXPECT_EQ(focado(w), QStringLiteral("edtPosicaoCli"));
        tecla(w, Qt::Key_Return); // empty
        EXPECT_EQ(focado(w), QStringLiteral("edtPosicaoCli"));
        digitar(w, QStringLiteral("0"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edtPosicaoCli"));
        // Removes the refused 0 so that the field holds 12 and not 012.
        edit(w, "edtPosicaoCli")->clear();
        digitar(w, QStringLiteral("12"));
        tecla(w, Qt::Key_Return);
        lancarItem(w, QStringLiteral("2"));
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 6,00"));
        tecla(w, Qt::Key_Escape); // product -> position
        EXPECT_EQ(focado(w), QStringLiteral("edtPosicaoCli"));
        tecla(w, Qt::Key_Escape); // no waiters: leaves the table
    });
    // The position is typed once, before the product, and is written on the item row launched
    // under it.
    EXPECT_EQ(ler("SELECT VIT_POSICAOCLI FROM VENDAITEM WHERE PRO_CODIGO = 2").asInteger(), 12);
    naoHaTrabalhoAberto();
}

TEST_F(TelaTecladoMesa, TheWaiterIsAcceptedOnlyWhenRegisteredAndEscGoesBackToIt)
{
    definirConfig(QStringLiteral("CFG_MESGARCOM"), QStringLiteral("S"));
    prompter->esperarMensagem(QStringLiteral("GARÇOM NÃO CADASTRADO"));
    abrir(1, [this](QWidget *w) {
        EXPECT_EQ(focado(w), QStringLiteral("edGarcom"));
        // The F2 button follows the field in use: it offers waiters while the waiter is being
        // typed and products after one is accepted.
        EXPECT_EQ(botao(w, "btConsProd")->text(), QStringLiteral("Consultar Garçom [F2]"));
        digitar(w, QStringLiteral("99"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edGarcom"));
        // An unregistered code must not start launching. bModoLancto turns true when waiter 11 is
        // accepted, and the waiter field then becomes read-only until Esc returns to it.
        EXPECT_FALSE(mesa->bModoLancto);
        edit(w, "edGarcom")->clear();
        digitar(w, QStringLiteral("11"));
        tecla(w, Qt::Key_Return);
        EXPECT_TRUE(mesa->bModoLancto);
        EXPECT_TRUE(edit(w, "edGarcom")->isReadOnly());
        EXPECT_EQ(botao(w, "btConsProd")->text(), QStringLiteral("Consultar Produto [F2]"));
        lancarItem(w, QStringLiteral("1"));
        tecla(w, Qt::Key_Escape); // product -> waiter
        EXPECT_EQ(focado(w), QStringLiteral("edGarcom"));
        EXPECT_FALSE(edit(w, "edGarcom")->isReadOnly());
        tecla(w, Qt::Key_Escape); // waiter: leaves the table
    });
    // The accepted waiter is stored on the item row itself, so the check reads VENDAITEM and not
    // the sale.
    EXPECT_EQ(ler("SELECT GAR_CODIGO FROM VENDAITEM WHERE PRO_CODIGO = 1").asInteger(), 11);
    naoHaTrabalhoAberto();
}

TEST_F(TelaTecladoMesa, ListDeletionAndTransferKeysDoNothingWhileTheTableHasNoValue)
{
    // A scripted message or an empty hook's notice would fail the test: nothing may come.
    abrir(4, [](QWidget *w) {
        // No menu handler, deletion hook or expected message is set up for this visit, so a key
        // that did act would show up as a message or as a window nobody answers.
        for (int k : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F7})
            tecla(w, k);
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_TRUE(prompter->mensagens.empty()) << prompter->textos().join('|').toStdString();
}

TEST_F(TelaTecladoMesa, ADeletedItemLeavesTheTotalAndIsStoredCancelled)
{
    // The deletion dialog answered by the deletion rules it runs: item 1 goes.
    DialogosTecladoVenda::instancia().ExcItem = [](int, bool, QStringList &linhas, bool fiscal) {
        // Only the dialog is replaced. The exclusion rules are the real ones, which is why the
        // confirmation question still has to be answered by the prompter.
        ExclusaoItem exclusao(fiscal);
        const bool excluiu = exclusao.ExcluirItem(1);
        // Hands the screen the lines describing the deletion, through the reference it passed to
        // the hook.
        linhas = exclusao.ItensExcluidos;
        return excluiu;
    };
    // Both answers are scripted together, in the order they are asked: opening the table first,
    // the deletion after F4.
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    prompter->responder(true); // "Confirma exclusão do item ..."
    EXPECT_TRUE(escolher(2, [](QWidget *w) {
        lancarItem(w, QStringLiteral("1"));
        lancarItem(w, QStringLiteral("2"));
        // 5,50 + 6,00 = 11,50; removing item 1 takes off 5,50 and leaves the 6,00 checked after
        // F4.
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 11,50"));
        tecla(w, Qt::Key_F4);
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 6,00"));
        EXPECT_EQ(rotulo(w, "lbSaldo"), QStringLiteral("R$ 6,00"));
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        tecla(w, Qt::Key_Escape);
    }));
    // The common teardown does not reset this hook, so the test does it here.
    DialogosTecladoVenda::instancia().ExcItem = {};
    // The deleted item keeps its row with the cancelled mark, while the gross value of the sale,
    // read next, counts only the remaining 6,00.
    EXPECT_EQ(ler("SELECT VIT_CANCELADO FROM VENDAITEM WHERE PRO_CODIGO = 1").asString(), QStringLiteral("S"));
    EXPECT_EQ(ler("SELECT V.VEN_VLRBRUTO FROM VENDA V JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA "
                  "AND VM.VEN_CONTROLE = V.VEN_CONTROLE WHERE VM.MES_CODIGO = 2")
                  .asCurrency(),
              Currency(6));
    naoHaTrabalhoAberto();
}

TEST_F(TelaTecladoMesa, DeletionSwitchedOffIsRefused)
{
    definirConfig(QStringLiteral("CFG_MESNAOPERMITIREXCITEM"), QStringLiteral("S"));
    prompter->esperarMensagem(QStringLiteral("Não está habilitada a função de exclusão de ítem."));
    abrir(4, [](QWidget *w) {
        lancarItem(w, QStringLiteral("2"));
        tecla(w, Qt::Key_F4);
        tecla(w, Qt::Key_Escape);
    });
    // The refused F4 has no effect on the visit: the launch is still stored when Esc leaves the
    // table.
    EXPECT_EQ(itensMesa(4), 1);
}

TEST_F(TelaTecladoMesa, TheConferenceAsksOnlyWhenTheStoreSaysExactlyS)
{
    // Each case gives the setting, whether the question is expected, the answer and the final
    // state. The lowercase s closes without asking, and a refused question leaves the sale in A.
    struct Caso
    {
        const char *valor;
        bool pergunta;
        bool resposta;
        const char *situacao;
    } casos[] = {
        {"s", false, false, "P"},
        {"S", true, false, "A"},
        {"S", true, true, "P"},
    };
    // Each case works on a table of its own, 1 to 3, because the sale of the previous case is
    // still on its table.
    int mesaCaso = 1;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor + std::string(c.resposta ? " yes" : " no"));
        definirConfig(QStringLiteral("CFG_CONFIRMAFECHAMENTOPARCIAL"), QString::fromLatin1(c.valor));
        prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
        // Queued only where the question is expected; an answer nobody asks for would remain in
        // the queue for the following case.
        if (c.pergunta)
            prompter->responder(c.resposta, QStringLiteral("Confirma fechamento parcial da mesa?"));
        EXPECT_TRUE(escolher(mesaCaso, [&c](QWidget *w) {
            lancarItem(w, QStringLiteral("2"));
            // F5 leaves the table by itself when the conference goes through, so Esc is needed
            // only in the case answered with no.
            tecla(w, Qt::Key_F5);
            if (!c.resposta && c.pergunta)
                tecla(w, Qt::Key_Escape); // still on the table: leave it
        }));
        EXPECT_EQ(situacao(mesaCaso), QString::fromLatin1(c.situacao));
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
        ++mesaCaso;
    }
}

// A table whose conference was refused by a credit above the amount, with nothing launched on the
// visit, is not left by Esc, Alt+F4 or the title bar's close: the screen stays on it. Once an item
// is launched, Esc stores the visit and leaves.
TEST_F(TelaTecladoMesa, AnUntouchedTableRefusedByItsCreditStaysOnTheScreenUntilSomethingIsLaunched)
{
    // A first visit stores one item, so the second one can enter a table that has value but no
    // change of its own.
    abrir(1, [](QWidget *w) {
        lancarItem(w, QStringLiteral("2"));
        tecla(w, Qt::Key_Escape);
    });
    ASSERT_EQ(itensMesa(1), 1);
    EXPECT_TRUE(escolher(1, [this](QWidget *w) {
        // Set directly on the table object, 100 against the 6,00 of the stored item, so that the
        // conference is refused without launching a payment.
        mesa->vCredito = Currency(100); // a credit the table carries, above what it holds
        // The case depends on an untouched visit: with a change pending, Esc would store it and
        // leave.
        ASSERT_FALSE(mesa->bAlterado);
        prompter->esperarMensagem(QStringLiteral("Não é possível finalizar a venda, pois o crédito lançado é superior ao "
                                                 "total da venda.\r Lance o consumo restante ou estorne o crédito."));
        tecla(w, Qt::Key_F5);
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // The state is already P although the closing was refused; together with the untouched
        // visit this is the situation in which leaving is denied.
        ASSERT_EQ(mesa->sVEN_SITUACAO, QStringLiteral("P"));
        // The three ways out are kept as functions, so each one is tried on the same open screen
        // and followed by the same checks.
        const struct
        {
            const char *nome;
            std::function<void()> sair;
        } saidas[] = {
            {"Esc", [w] { tecla(w, Qt::Key_Escape); }},
            {"Alt+F4", [w] { tecla(w, Qt::Key_F4, Qt::AltModifier); }},
            {"close", [w] { w->close(); }},
        };
        for (const auto &s : saidas) {
            SCOPED_TRACE(s.nome);
            s.sair();
            // Runs whatever the attempt left in the event queue, so that a delayed close would be
            // seen by the checks and not slip past them.
            esvaziarEventos();
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(mesa->bVendaAberta);
            EXPECT_TRUE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the table stays held";
        }
        // The new launch makes the visit a changed one, and the next Esc therefore closes the
        // screen that resisted it before.
        lancarItem(w, QStringLiteral("1"));
        tecla(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }));
    EXPECT_EQ(itensMesa(1), 2) << "the item launched after the refusal is stored";
    naoHaTrabalhoAberto();
}

// ---- F7: the transfer menu.

void escolherNoMenu(QWidget *menu, const char *nome)
{
    // The menu's transfer entries are MendroBtnMenu widgets, while its close button is found as a
    // QPushButton, so the type asked for here matters.
    auto *b = menu->findChild<MendroBtnMenu *>(QString::fromLatin1(nome));
    ASSERT_TRUE(b) << nome;
    b->click();
}

// On the keyboard item transfer: destination, the listed rows chosen with Space, F5 and "Sim".
void transferirItens(QWidget *t, const QString &destino, std::initializer_list<int> linhas)
{
    auto *ed = t->findChild<QLineEdit *>(QStringLiteral("edMesaDestino"));
    ed->setText(destino);
    tecla(t, Qt::Key_Return);
    auto *lista = t->findChild<QListWidget *>(QStringLiteral("dbgItens"));
    // Space marks rows only while the list has the focus, which is still elsewhere after the
    // destination was typed.
    lista->setFocus();
    for (int l : linhas) {
        // Rows count from zero, so {1, 2} marks the second and third items and leaves the first on
        // the table.
        lista->setCurrentRow(l);
        tecla(t, Qt::Key_Space);
    }
    tecla(t, Qt::Key_F5);
}

TEST_F(TelaTecladoMesa, F7MovesItemsLaunchedOnThisVisitAndTheScreenLeavesTheTable)
{
    bool menu = false, fechou = false;
    abrir(1, [&](QWidget *w) {
        // Not stored yet: the transfer stores the visit before it moves anything.
        lancarItem(w, QStringLiteral("1"));
        lancarItem(w, QStringLiteral("2"));
        lancarItem(w, QStringLiteral("2"));
        // Must be queued before F7: the question comes up while the menu and the item transfer are
        // still nested inside that key press.
        prompter->responder(true, QStringLiteral("Confirma Transferência de Itens ?"));
        aoAbrirModal(QStringLiteral("frmMenuTransferencia"), [&](QWidget *m) {
            menu = true;
            EXPECT_EQ(m->findChild<QPushButton *>(QStringLiteral("btnFechar"))->text(), QStringLiteral("Fechar [F7]"));
            // The inner handler is installed before the menu entry is clicked, because the click
            // opens the transfer window and returns only after it closes.
            aoAbrirModal(QStringLiteral("frmTransfItens"), [](QWidget *t) { transferirItens(t, QStringLiteral("2"), {1, 2}); });
            escolherNoMenu(m, "btnItens");
        });
        tecla(w, Qt::Key_F7);
        // Read inside the visit, when F7 has returned. If the screen is still open, Esc ends it so
        // that the test fails on the flag and does not hang.
        fechou = !w->isVisible();
        if (!fechou)
            tecla(w, Qt::Key_Escape);
    });
    EXPECT_TRUE(menu);
    EXPECT_TRUE(fechou) << "after items went to another table the screen leaves the table";
    // One item of 5,50 stays on table 1 and the two of 6,00 go to table 2, which the totals of the
    // return visits confirm as 5,50 and 12,00.
    EXPECT_EQ(itensMesa(1), 1);
    EXPECT_EQ(itensMesa(2), 2);
    naoHaTrabalhoAberto();
    // Both tables can be entered again, each with its own value.
    EXPECT_TRUE(escolher(2, [](QWidget *w) {
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 12,00"));
        tecla(w, Qt::Key_Escape);
    }));
    EXPECT_TRUE(escolher(1, [](QWidget *w) {
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 5,50"));
        tecla(w, Qt::Key_Escape);
    }));
    naoHaTrabalhoAberto();
}

TEST_F(TelaTecladoMesa, F7CancelledKeepsTheTableThenTheWholeTableMovesAndTheScreenCloses)
{
    QString focoAposCancelar;
    bool fechou = false;
    abrir(3, [&](QWidget *w) {
        lancarItem(w, QStringLiteral("2"));
        // Cancelled at the table transfer, then the menu closed: still on the table.
        aoAbrirModal(QStringLiteral("frmMenuTransferencia"), [&](QWidget *m) {
            aoAbrirModal(QStringLiteral("frmTransfMesa"), [](QWidget *t) { tecla(t, Qt::Key_Escape); });
            escolherNoMenu(m, "btnMesa");
            EXPECT_TRUE(m->isVisible()) << "a cancelled table transfer returns to the menu";
            // The cancelled transfer goes back to the menu, which then has to be closed before the
            // F7 key press can return to the table.
            m->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
        });
        tecla(w, Qt::Key_F7);
        ASSERT_TRUE(w->isVisible());
        focoAposCancelar = focado(w);
        // A launch after the cancelled transfer shows that the table is still held and usable;
        // this item must travel with the first one in the move below.
        lancarItem(w, QStringLiteral("1")); // launches on
        // The menu is opened a second time and gets a new handler, this time with a destination
        // typed and confirmed.
        aoAbrirModal(QStringLiteral("frmMenuTransferencia"), [&](QWidget *m) {
            aoAbrirModal(QStringLiteral("frmTransfMesa"), [](QWidget *t) {
                t->findChild<QLineEdit *>(QStringLiteral("edMesaDestino"))->setText(QStringLiteral("4"));
                tecla(t, Qt::Key_Return);
            });
            escolherNoMenu(m, "btnMesa");
        });
        tecla(w, Qt::Key_F7);
        fechou = !w->isVisible();
        if (!fechou)
            tecla(w, Qt::Key_Escape);
    });
    EXPECT_EQ(focoAposCancelar, QStringLiteral("edProduto"));
    EXPECT_TRUE(fechou) << "after the table went to another table the screen closes";
    EXPECT_EQ(itensMesa(3), 0);
    // Both items changed table, the one launched before the cancelled attempt and the one after
    // it, and the sale stays open at its destination.
    EXPECT_EQ(itensMesa(4), 2);
    EXPECT_EQ(situacao(4), QStringLiteral("A"));
    naoHaTrabalhoAberto();
}

// A move refused after the visit was stored (the destination held by another terminal) released
// the table: the screen must not go on launching on a sale it no longer holds.
TEST_F(TelaTecladoMesa, F7RefusedAfterTheVisitWasStoredLeavesTheTable)
{
    // The current TMD is switched to the second terminal before its table object is created and
    // enters table 2, then switched back so that the screen under test runs on the first terminal.
    std::unique_ptr<TMD> md2 = outroTerminal();
    TMDCore::makeCurrent(md2.get());
    TmdMesa outro;
    ASSERT_EQ(outro.EntrarMesa(2, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    TMDCore::makeCurrent(md.get());

    bool fechou = false;
    abrir(1, [&](QWidget *w) {
        lancarItem(w, QStringLiteral("1"));
        lancarItem(w, QStringLiteral("2"));
        prompter->responder(true, QStringLiteral("Confirma Transferência de Itens ?"));
        // The refusal arrives as two messages in this order: the lock that could not be taken,
        // then the notice that the operation ends.
        prompter->esperarMensagem(QStringLiteral("Registro bloqueado."));
        prompter->esperarMensagem(QStringLiteral("Impossível travar a mesa para a operação de transferência. A operação será encerrada."));
        aoAbrirModal(QStringLiteral("frmMenuTransferencia"), [&](QWidget *m) {
            aoAbrirModal(QStringLiteral("frmTransfItens"), [](QWidget *t) {
                transferirItens(t, QStringLiteral("2"), {0});
                ASSERT_TRUE(t->isVisible()) << "a refused move keeps the item transfer open";
                // The refused item transfer stays open, so it is closed here to let the menu, and
                // then F7 on the table screen, finish.
                tecla(t, Qt::Key_F7);
            });
            escolherNoMenu(m, "btnItens");
        });
        tecla(w, Qt::Key_F7);
        fechou = !w->isVisible();
        if (!fechou)
            tecla(w, Qt::Key_Escape);
    });
    EXPECT_TRUE(fechou);
    EXPECT_EQ(itensMesa(1), 2) << "the visit's launches were stored, nothing moved";
    naoHaTrabalhoAberto();
    EXPECT_TRUE(escolher(1, [](QWidget *w) { tecla(w, Qt::Key_Escape); })) << "the table is free again";

    // The table has to be left by the terminal that entered it, so that one is made current again.
    // The first terminal is restored before the second is destroyed, which keeps the current
    // pointer on a living object.
    TMDCore::makeCurrent(md2.get());
    ASSERT_TRUE(outro.SairMesa());
    TMDCore::makeCurrent(md.get());
    md2.reset();
}

// ---- "/": the partial-closing window.

QString linhaFechParc(QWidget *f, const char *botao, const QString &texto)
{
    // Finds the row by the text in its first column, so the tests do not depend on the order of
    // the lines. The buttons carry the row number in their name: the first row with btnMais gives
    // btnMais_0.
    auto *grade = f->findChild<QTableWidget *>(QStringLiteral("dbgItens"));
    for (int i = 0; i < grade->rowCount(); ++i)
        if (grade->item(i, 0)->text().contains(texto, Qt::CaseInsensitive))
            return QStringLiteral("%1_%2").arg(QString::fromLatin1(botao)).arg(i);
    // ADD_FAILURE is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a string.
    ADD_FAILURE() << "no line " << texto.toStdString();
    return {};
}

void clicarFechParc(QWidget *f, const QString &nome)
{
    auto *b = f->findChild<QPushButton *>(nome);
    ASSERT_TRUE(b) << nome.toStdString();
    b->click();
    // Lets the window handle what the click queued before the next button is looked up or pressed.
    QApplication::processEvents();
}

TEST_F(TelaTecladoMesa, SlashPaysAPartThenTheScreenShowsTheRestAndAWholePaymentClosesIt)
{
    std::vector<Currency> pagamentos;
    // Stands in for the payment screen: it records the amount asked for and moves the sale to F,
    // as the counts of open sales further down depend on that state.
    TelasFinaliza::instancia().FinalizaVenda = [&](const EntradaFinalizaVenda &e, QStringList *) {
        pagamentos.push_back(e.VEN_VLRBRUTO);
        MDVenda->AlterarSituacaoVenda(md->dCAI_DATA, e.VEN_CONTROLE, QStringLiteral("F"), 0);
        return ResultadoFinalizaVenda{.Finalizada = true};
    };
    // Replaces the dialog that asks among how many people the line is shared: it answers one, so
    // the whole 6,00 of the café goes into the payment.
    DialogosTouchVenda::instancia().Quantidade = [](int, Currency &q, const QString &, const QString &, bool) {
        q = Currency(1);
        return true;
    };
    bool janela = false;
    QString totalDepois, focoDepois;
    abrir(5, [&](QWidget *w) {
        lancarItem(w, QStringLiteral("1")); // cheese bread 5,50
        lancarItem(w, QStringLiteral("2")); // café 6,00
        prompter->responder(true, QStringLiteral("Confirma fechamento parcial da mesa?"));
        aoAbrirModal(QStringLiteral("frmMesaFechParc"), [&](QWidget *f) {
            janela = true;
            ASSERT_EQ(f->findChild<QTableWidget *>(QStringLiteral("dbgItens"))->rowCount(), 2);
            clicarFechParc(f, linhaFechParc(f, "btnMais", QStringLiteral("Caf"))); // the café shared by one: whole
            clicarFechParc(f, QStringLiteral("btnConfirmar"));
            // Confirming pays the chosen part and keeps the window open for the rest; cancelling
            // then returns to the table without undoing that payment.
            clicarFechParc(f, QStringLiteral("btnCancelar"));
        });
        tecla(w, Qt::Key_Slash);
        ASSERT_TRUE(w->isVisible()) << "part of the table is left";
        // Taken before the next launch changes the screen: 11,50 less the 6,00 paid leaves 5,50.
        totalDepois = rotulo(w, "lbVlrTotal");
        focoDepois = focado(w);
        EXPECT_FALSE(w->findChild<QPlainTextEdit *>(QStringLiteral("memCupom"))->toPlainText().contains(QStringLiteral("Caf")));
        lancarItem(w, QStringLiteral("2")); // launches on after the partial closing
        // The remaining 5,50 plus a new café of 6,00 brings the table back to 11,50, the amount
        // paid as a whole on the second visit.
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 11,50"));
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_TRUE(janela);
    EXPECT_EQ(totalDepois, QStringLiteral("R$ 5,50"));
    EXPECT_EQ(focoDepois, QStringLiteral("edProduto"));
    // A fatal check, since the next line indexes the first payment.
    ASSERT_EQ(pagamentos.size(), 1u) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(pagamentos[0], Currency(6));
    // Paying a part leaves exactly one open table sale, the one that holds the rest.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE VEN_TIPOVENDA = 3 AND VEN_SITUACAO = 'A'").asInteger(), 1);
    naoHaTrabalhoAberto();

    // Everything shared by one person: the table is paid and the screen closes.
    prompter->responder(true, QStringLiteral("Confirma fechamento?"));
    bool fechou = false;
    EXPECT_TRUE(escolher(5, [&](QWidget *w) {
        aoAbrirModal(QStringLiteral("frmMesaFechParc"), [&](QWidget *f) {
            // The proportional division takes in every line, so no line has to be chosen and the
            // payment covers the full 11,50.
            clicarFechParc(f, QStringLiteral("btnDivisaoProporcional"));
            clicarFechParc(f, QStringLiteral("btnConfirmar"));
        });
        tecla(w, Qt::Key_Slash);
        fechou = !w->isVisible();
        if (!fechou)
            tecla(w, Qt::Key_Escape);
    }));
    EXPECT_TRUE(fechou);
    ASSERT_EQ(pagamentos.size(), 2u) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(pagamentos[1], Currency::fromString(QStringLiteral("11.50")));
    // Once all is paid, no table sale may remain open or in conference; the state set by the
    // payment hook is what this count sees.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE VEN_TIPOVENDA = 3 AND VEN_SITUACAO IN ('A', 'P')").asInteger(), 0);
    naoHaTrabalhoAberto();
}

} // namespace

// The launch rules the keyboard table screen runs on a code typed: a product a rule refuses is not
// launched (the quantity is never asked) and the operator is told why.
class RecusaTecladoMesa : public TelaTecladoMesa, public ::testing::WithParamInterface<RecusaLancamento>
{
};

TEST_P(RecusaTecladoMesa, TheKeyboardTableLaunchesNothingARuleRefuses)
{
    // The rule is set up on product 2 before the table opens, so it is already in force when the
    // code is typed.
    prepararRecusa(GetParam(), 2);
    const char *regra = nomeRecusa(GetParam());
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    // Queued after the opening answer, because the refusal comes only once the table is open and
    // the code has been entered.
    esperarRecusa(GetParam(), 2);
    EXPECT_TRUE(escolher(5, [regra](QWidget *w) {
        lancarItem(w, QStringLiteral("2"));
        EXPECT_EQ(focado(w), QStringLiteral("edProduto")) << "keyboard table, " << regra;
        // Empties whatever the refusal left in the field, so that Esc leaves the table whichever
        // rule was at work.
        edit(w, "edProduto")->clear();
        tecla(w, Qt::Key_Escape);
    }));
    EXPECT_TRUE(prompter->semRespostasPendentes()) << "keyboard table, " << nomeRecusa(GetParam()) << ": "
                                                   << prompter->textos().join('|').toStdString();
    EXPECT_EQ(itensMesa(5), 0) << "keyboard table, " << nomeRecusa(GetParam());
}

// Runs the test once for each of the three refusals listed; another rule is covered by adding its
// value here, provided the shared helpers can prepare it.
INSTANTIATE_RECUSAS(RecusaTecladoMesa, RecusaLancamento::RestricaoHora, RecusaLancamento::Acompanhamento,
                    RecusaLancamento::ProdutoNFCe);
