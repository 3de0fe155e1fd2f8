// The touch table screen offscreen, reached as the map reaches it: a table opened, fed by tile and
// by code and left stored; a table left without items given back; the conference and the choices
// on a table awaiting payment.
#include "../MesaTeste.h"
#include "support/Modal.h"

#include "core/db/TMDDatabase.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/ui/EscolhaMesa.h"
#include "sale/table/ui/RegistroTelasMesa.h"
#include "sale/table/ui/TfrmTouchVdMesa.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <string>

namespace {

// Drives the touch table screen offscreen through the map's own entry point and checks both what
// it shows and what it stores. A test prepares the database, settings and prompter answers first,
// then hands `escolher` a lambda that runs while the modal screen is open; the lambda finds
// widgets by object name, taps them and leaves with `btFecha`. After `escolher` returns, the test
// reads the tables back, since the sale is judged by its stored rows as well as by the labels.
// Preparation has to come before `escolher`, because the screen's questions and modals are
// answered from what was registered beforehand. `md`, `prompter` and the dialog hooks are shared
// with the code being run, so a value set on them is in force for the whole visit.
class TelaTouchMesa : public MesaTeste
{
protected:
    // The script name goes straight to `MesaTeste`. It is null for the tests on the usual data and
    // given by the composition fixture, which needs products of its own.
    explicit TelaTouchMesa(const char *demo = nullptr) : MesaTeste(demo) {}
    void SetUp() override
    {
        MesaTeste::SetUp();
        // The cash day in `md->dCAI_DATA` is opened before any table is, and the sales stored
        // later are found again by that same CAI_DATA.
        diaAberto(md->dCAI_DATA);
        definirConfig(QStringLiteral("CFG_MESAQTDECLI"), QStringLiteral("N"));
        // With this at N the totals in the tests are plain sums of the items: 5,50 for the cheese
        // bread and 6,00 for the coffee give 11,50.
        definirConfig(QStringLiteral("CFG_TXSERV"), QStringLiteral("N"));
        prompter->permitirMensagem(QStringLiteral("Aguarde, processando...")); // leaving the screen
    }
    // Chooses the table on the map with the touch screen, which `operar` works on.
    bool escolher(int numero, std::function<void(QWidget *)> operar)
    {
        if (operar)
            aoAbrirModal(QStringLiteral("frmTouchVdMesa"), std::move(operar));
        return EscolhaMesa::ConfirmarMesa(QString::number(numero), QStringLiteral("TS"), [] { return TfrmTouchVdMesa::Executar(); });
    }
    // Gives null when no button has that name. Most callers use the result at once, so a renamed
    // button in the form stops the test there; `estados` further down is the one place that tests
    // for null.
    static QPushButton *botao(QWidget *w, const char *nome) { return w->findChild<QPushButton *>(QString::fromLatin1(nome)); }
    static QString rotulo(QWidget *w, const char *nome) { return w->findChild<QLabel *>(QString::fromLatin1(nome))->text(); }
    // Finds the first row whose display text contains `texto` and emits the view's `clicked` for
    // it, so the screen's slot runs without mouse events or layout. It returns right after the
    // signal because the slot may change the model being walked. A part of the name is enough, as
    // "Caf" for the coffee, and a text found nowhere is recorded as a failure without stopping the
    // test.
    static void tocar(QWidget *w, const char *grade, const QString &texto)
    {
        auto *v = w->findChild<QListView *>(QString::fromLatin1(grade));
        for (int i = 0; i < v->model()->rowCount(); ++i)
            if (v->model()->index(i, 0).data().toString().contains(texto)) {
                emit v->clicked(v->model()->index(i, 0));
                return;
            }
        ADD_FAILURE() << "no tile " << texto.toStdString();
    }
    // Counts the rows of the receipt list on the screen, which leaves out cancelled items: after
    // one of two is deleted it gives 1 although both rows remain in VENDAITEM.
    static int itensLista(QWidget *w) { return w->findChild<QListView *>(QStringLiteral("dbcgCupom"))->model()->rowCount(); }
    // Opens table 5 with a cheese bread by tile and a coffee by code, and leaves it.
    void abrirComDoisItens()
    {
        prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
        EXPECT_TRUE(escolher(5, [this](QWidget *w) {
            EXPECT_EQ(rotulo(w, "lbMesa"), QStringLiteral("5"));
            EXPECT_FALSE(botao(w, "btFinalizar")->isEnabled() && itensLista(w) > 0);
            tocar(w, "dbcgProduto", QStringLiteral("Pão de queijo"));
            // The code pad has to be brought up before its digit and Enter buttons are used;
            // `btn2` then types the coffee's code.
            botao(w, "btLanctoCodigo")->click();
            botao(w, "btn2")->click();
            botao(w, "btnEnter")->click();
            EXPECT_EQ(itensLista(w), 2) << prompter->textos().join('|').toStdString();
            EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 11,50"));
            EXPECT_EQ(rotulo(w, "lbSaldo"), QStringLiteral("R$ 11,50"));
            EXPECT_TRUE(botao(w, "btFinalizar")->isEnabled());
            botao(w, "btFecha")->click();
        }));
    }
};

TEST_F(TelaTouchMesa, AnOpenedTableFedByTileAndByCodeIsStoredAndReleasedWhenLeft)
{
    abrirComDoisItens();
    // Joined through VENDAMESA on store, cash day and sale number, so the count covers the items
    // of the sale tied to table 5 and shows the link between table and sale was stored too.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM I JOIN VENDAMESA VM ON VM.LOJ_CODIGO = I.LOJ_CODIGO AND VM.CAI_DATA = I.CAI_DATA "
                  "AND VM.VEN_CONTROLE = I.VEN_CONTROLE WHERE VM.MES_CODIGO = 5")
                  .asInteger(),
              2);
    EXPECT_EQ(ler("SELECT V.VEN_SITUACAO FROM VENDA V JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA "
                  "AND VM.VEN_CONTROLE = V.VEN_CONTROLE WHERE VM.MES_CODIGO = 5")
                  .asString(),
              QStringLiteral("A"));
    // Once the screen is left, no work may stay open on either connection; the one on
    // `ibtTravamento` would go on holding the table.
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));

    // Back on the table: its items are listed, the next one follows them.
    EXPECT_TRUE(escolher(5, [](QWidget *w) {
        EXPECT_EQ(itensLista(w), 2);
        tocar(w, "dbcgProduto", QStringLiteral("Pão de queijo"));
        EXPECT_EQ(itensLista(w), 3);
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 17,00"));
        botao(w, "btFecha")->click();
    }));
    // The third item takes launch number 3. If numbering restarted when the table is reopened, the
    // highest number would stay at 2.
    EXPECT_EQ(ler("SELECT MAX(VIT_NUMLANCTO) FROM VENDAITEM WHERE PRO_CODIGO IN (1, 2)").asInteger(), 3);
}

TEST_F(TelaTouchMesa, ATableOpenedAndLeftWithoutItemsIsGivenBack)
{
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    EXPECT_TRUE(escolher(4, [](QWidget *w) { botao(w, "btFecha")->click(); }));
    // Leaving shows the wait box while the table is released, and closes it.
    const auto espera = std::find_if(prompter->mensagens.begin(), prompter->mensagens.end(), [](const PromptMessage &m) {
        return m.texto == QLatin1String("Aguarde, processando...") && !m.modal;
    });
    ASSERT_NE(espera, prompter->mensagens.end());
    // One closing for the one box: with none the wait box would stay on the screen after the table
    // is left.
    EXPECT_EQ(prompter->fechamentos.size(), 1u);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESA WHERE MES_CODIGO = 4").asInteger(), 0);
    // The auxiliary rows are counted over the whole table, without a filter by number, so a row
    // left behind under any table number fails here.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESAAUX").asInteger(), 0);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

TEST_F(TelaTouchMesa, WithoutAWaiterTheScreenNeverShowsAndTheNewTableIsGivenBack)
{
    definirConfig(QStringLiteral("CFG_MESGARCOM"), QStringLiteral("S"));
    // With CFG_MESGARCOM on, the waiter is asked for before the sale screen. Escape closes that
    // picker with nobody chosen.
    aoAbrirModal(QStringLiteral("frmTouchSelecionarGarcom"), [](QWidget *w) { tecla(w, Qt::Key_Escape); });
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    // The null handler is part of the check, since nothing is prepared to operate `frmTouchVdMesa`
    // should it open. The table was already opened by then, so its rows have to be undone, as the
    // two counts below confirm.
    EXPECT_TRUE(escolher(4, nullptr));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESA WHERE MES_CODIGO = 4").asInteger(), 0);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESAAUX").asInteger(), 0);
}

TEST_F(TelaTouchMesa, TheConferenceAwaitsPaymentAndTheClosingChoicesLeaveReopenOrPay)
{
    // The order of the cases carries the test, as one table goes through all three. Giving up (3)
    // leaves it in P, so the second case skips the bill; reopening (2) puts it back in A, so the
    // third presses "Finalizar Venda" again; paying (1) ends in F and therefore comes last.
    struct Caso
    {
        const char *nome;
        int escolha;
        const char *situacao;
        bool pagamento;
    } casos[] = {
        {"give up", 3, "P", false},
        {"reopen", 2, "A", false},
        {"close and pay", 1, "F", true},
    };
    abrirComDoisItens();
    // Reads the situation afresh at each call, as it changes several times within one pass of the
    // loop: A while selling, P awaiting payment, F when paid.
    const auto situacao = [this] {
        return ler("SELECT V.VEN_SITUACAO FROM VENDA V JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO "
                   "AND VM.VEN_CONTROLE = V.VEN_CONTROLE AND VM.CAI_DATA = V.CAI_DATA WHERE VM.MES_CODIGO = 5")
            .asString();
    };
    for (const Caso &c : casos) {
        // The bill from the screen's "Finalizar Venda" on an open table.
        if (situacao() == QLatin1String("A")) {
            EXPECT_TRUE(escolher(5, [](QWidget *w) { botao(w, "btFinalizar")->click(); })) << c.nome;
        }
        ASSERT_EQ(situacao(), QStringLiteral("P")) << c.nome << prompter->textos().join('|').toStdString();
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << c.nome;
        // Answers the closing question in place of its dialog. It is installed anew for each case,
        // since the answer comes from the current `c`.
        TmdMesa::Telas::instancia().ConfFechMesa = [&c](const QString &texto, bool, int) {
            EXPECT_EQ(texto, QStringLiteral("Confirma fechamento?"));
            return c.escolha;
        };
        bool pago = false;
        // Takes the place of the payment screen. It must move the sale to F itself, as the result
        // it returns does not change the stored situation that the test reads afterwards. `pago`
        // tells a payment that was asked for from a sale closed some other way.
        TelasFinaliza::instancia().TouchFinalizaVenda = [&](const EntradaFinalizaVenda &e) {
            pago = true;
            EXPECT_EQ(e.VEN_VLRBRUTO, Currency::fromString(QStringLiteral("11.50")));
            MDVenda->AlterarSituacaoVenda(md->dCAI_DATA, e.VEN_CONTROLE, QStringLiteral("F"), 0);
            return ResultadoFinalizaVenda{.Finalizada = true};
        };
        // A table in P meets the closing choices and not the sale screen, hence no handler here.
        EXPECT_TRUE(escolher(5, nullptr)) << c.nome;
        EXPECT_EQ(pago, c.pagamento) << c.nome;
        EXPECT_EQ(situacao(), QString::fromLatin1(c.situacao)) << c.nome;
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << c.nome;
    }
}

TEST_F(TelaTouchMesa, TheDeletionModeMarksRowsAndConfirmingCancelsThemOnTheStoredTable)
{
    abrirComDoisItens();
    supervisor();
    definirConfig(QStringLiteral("CFG_MESAUTCANCITEM"), QStringLiteral("S"));
    prompter->responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
    // CFG_MESAUTCANCITEM makes the cancelling ask for an authorisation. The name given here is the
    // one that must turn up in the cancellation record at the end.
    prompter->autorizar(QStringLiteral("ANA"), QStringLiteral("4826"));
    EXPECT_TRUE(escolher(5, [](QWidget *w) {
        auto *painel = w->findChild<QWidget *>(QStringLiteral("pnlModoExclusao"));
        botao(w, "btExcluir")->click();
        EXPECT_TRUE(painel->isVisible());
        EXPECT_FALSE(botao(w, "btFecha")->isEnabled()) << "the bar is off while deleting";
        // "Cancelar" leaves the mode and nothing goes.
        tocar(w, "dbcgCupom", QStringLiteral("Caf"));
        botao(w, "brnCancelarExclusao")->click();
        EXPECT_FALSE(painel->isVisible());
        EXPECT_EQ(itensLista(w), 2);
        botao(w, "btExcluir")->click();
        tocar(w, "dbcgCupom", QStringLiteral("Caf"));
        // A picture for the guide, when asked (MENDRO_CAPTURAS=<folder>).
        if (const QString pasta = qEnvironmentVariable("MENDRO_CAPTURAS"); !pasta.isEmpty()) {
            QApplication::processEvents(); // the list lays its rows out first
            w->grab().save(QDir(pasta).filePath(QStringLiteral("mesa-exclusao-touch.png")));
        }
        botao(w, "btnConfirmarExclusao")->click();
        EXPECT_FALSE(painel->isVisible());
        // The coffee leaves the list and the total drops by its price: 11,50 less 6,00 is 5,50.
        EXPECT_EQ(itensLista(w), 1);
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 5,50"));
        EXPECT_TRUE(botao(w, "btFecha")->isEnabled());
        botao(w, "btFecha")->click();
    }));
    // The cancelled item stays in VENDAITEM, flagged S, and a row in CANCVENDAITEM holds who
    // authorised it. The two are concatenated so that one comparison covers both: without the
    // cancellation row the subquery is null, which makes the whole text null and fails the check.
    EXPECT_EQ(ler("SELECT VIT_CANCELADO || '/' || (SELECT CCI_USUGERENTE FROM CANCVENDAITEM C WHERE C.VEN_CONTROLE = I.VEN_CONTROLE "
                  "AND C.VIT_NUMLANCTO = I.VIT_NUMLANCTO) FROM VENDAITEM I WHERE PRO_CODIGO = 2")
                  .asString(),
              QStringLiteral("S/ANA"));
    // The sale's stored gross has to follow the cancelled item as well, or the bill would differ
    // from what the screen showed.
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_TIPOVENDA = 3").asCurrency(), Currency::fromString(QStringLiteral("5.5")));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

// Deleting turns off the sale's buttons and gives them back; the production and hold buttons and
// a guided step still pending are left as they were.
TEST_F(TelaTouchMesa, TheDeletionModeTurnsOffOnlyTheSaleButtonsAndKeepsTheGuidedStep)
{
    abrirComDoisItens();
    definirConfig(QStringLiteral("CFG_ENVIITEMESPEPROD"), QStringLiteral("S"));
    EXPECT_TRUE(escolher(5, [this](QWidget *w) {
        const char *desligados[] = {"btConsLancto", "btTransferencia", "btExcluir", "btQtdeCliente", "btCombinar",
                                    "btnArea",      "btCancelar",      "btCompor",  "btCredito",     "btFinalizar",
                                    "btObservacao", "btLanctoCodigo",  "btnInformacoes", "btFecha"};
        const char *mantidos[] = {"btnProducaoMarcha", "btnLiberarProdutosEspera", "btnFechParc", "btnProdEspera"};
        // Takes a picture of a group of buttons as text, with + for enabled, - for disabled and ?
        // for a name not found, as in "btFecha+ btCredito- ". Comparing two such texts checks the
        // whole group at once, and a failure shows which button changed.
        auto estados = [w](const auto &nomes) {
            std::string e;
            for (const char *n : nomes) {
                QPushButton *b = botao(w, n);
                e += std::string(n) + (b == nullptr ? "?" : b->isEnabled() ? "+" : "-") + ' ';
            }
            return e;
        };
        // Taken before the mode starts, because the rule is to restore and not to enable: a button
        // that was already off must come back off.
        const std::string antesDesligados = estados(desligados), antesMantidos = estados(mantidos);
        ASSERT_TRUE(botao(w, "btnProducaoMarcha")->isEnabled()) << "the fixture holds production back on request";
        // Puts one guided step on the stack by hand, so that both ways through the mode can be
        // checked for leaving the count at 1.
        md->VO.Empilhar({.Produto = 1, .Sequencia = 1, .Tipo = "G", .Grupo = 4, .pi_NumeLctoPrin = 1});

        botao(w, "btExcluir")->click();
        for (const char *n : desligados)
            EXPECT_FALSE(botao(w, n)->isEnabled()) << n;
        EXPECT_EQ(estados(mantidos), antesMantidos);
        EXPECT_EQ(md->VO.Quantidade(), 1) << "entering the mode keeps the pending step";

        botao(w, "brnCancelarExclusao")->click();
        EXPECT_EQ(estados(desligados), antesDesligados);
        EXPECT_EQ(estados(mantidos), antesMantidos);
        EXPECT_EQ(md->VO.Quantidade(), 1) << "leaving without deleting keeps it too";
        // The step was put there by the test, so it is taken away before the table is left.
        md->VO.Limpar();
        botao(w, "btFecha")->click();
    }));
}

TEST_F(TelaTouchMesa, AnAccompanimentOrAProductOutsideItsHoursIsNotLaunched)
{
    // The hours are built from the server's time, two to three hours ahead, so the present moment
    // is outside them whenever the test runs. QTime wraps at midnight: at 22:30 the range is 00:30
    // to 01:30, which still leaves now out.
    const QTime agora = MDDatabase->HoraServidor();
    executar("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'S' WHERE PRO_CODIGO = 1");
    executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE PRO_CODIGO = 2");
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, PRH_RESTRICAOHORAFINAL) "
             "VALUES (1, 2, 1, :I, :F)",
             {{"I", agora.addSecs(2 * 3600)}, {"F", agora.addSecs(3 * 3600)}});
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S")); // accompaniments are told apart
    // The table screen follows the counter's switch for the hours.
    definirConfig(QStringLiteral("CFG_TRABRESTHORAPROD"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_BALTRABRESTHORAPROD"), QStringLiteral("S"));
    // The table's own switch stays off, so the question about product 2 cannot be put down to it.
    definirConfig(QStringLiteral("CFG_MESTRABRESTHORAPROD"), QStringLiteral("N"));
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    prompter->esperarMensagem(QStringLiteral("Lançamento não permitido, pois o produto é acompanhamento."));
    // Answering no is what keeps the product out, as this rule asks where the accompaniment rule
    // just refuses.
    prompter->responder(false, QStringLiteral("Este produto(2) está restrito para este horário. Gostaria de vender mesmo assim?"));
    EXPECT_TRUE(escolher(5, [](QWidget *w) {
        botao(w, "btLanctoCodigo")->click();
        auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("edProduto"));
        // The code is put into the field directly and confirmed with the pad's Enter. Product 1
        // meets the accompaniment refusal and product 2 the question about hours.
        for (const char *c : {"1", "2"}) {
            codigo->setText(QString::fromLatin1(c));
            botao(w, "btnEnter")->click();
        }
        EXPECT_EQ(itensLista(w), 0);
        botao(w, "btFecha")->click();
    }));
    // An empty list alone would not tell why nothing was launched. With no prepared answer left
    // over, both the message and the question are known to have been shown.
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESA WHERE MES_CODIGO = 5").asInteger(), 0) << "the table left without items is given back";
}

// The table screen's code pad takes digits only: a letter typed or pasted (Ctrl+V, Shift+Insert)
// stays out, pasted digits go in.
TEST_F(TelaTouchMesa, TheCodePadTakesDigitsOnlyTypedOrPasted)
{
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    QString depoisLetras, depoisDigitos;
    EXPECT_TRUE(escolher(5, [&](QWidget *w) {
        botao(w, "btLanctoCodigo")->click();
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edProduto"));
        ed->setFocus();
        // The field goes from empty to "1", as the k is dropped. Both pastes of "2b" are then
        // refused whole, without keeping the 2, and the paste of "23" lands after the 1 and gives
        // "123".
        digitar(ed, QStringLiteral("1k"));
        QApplication::clipboard()->setText(QStringLiteral("2b"));
        tecla(ed, Qt::Key_V, Qt::ControlModifier);
        tecla(ed, Qt::Key_Insert, Qt::ShiftModifier);
        depoisLetras = ed->text();
        QApplication::clipboard()->setText(QStringLiteral("23"));
        tecla(ed, Qt::Key_V, Qt::ControlModifier);
        depoisDigitos = ed->text();
        // Emptied so that no half-typed code is pending when the screen is left.
        ed->clear();
        botao(w, "btFecha")->click();
    }));
    EXPECT_EQ(depoisLetras, QStringLiteral("1"));
    EXPECT_EQ(depoisDigitos, QStringLiteral("123"));
}

TEST_F(TelaTouchMesa, AnItemHeldBackFromProductionIsMarkedOnItsRow)
{
    abrirComDoisItens();
    // Changed in the database while the table is closed, so the mark can come only from the screen
    // reading the item back when it opens.
    executar("UPDATE VENDAITEM SET VIT_ESPERAPROD = 'S' WHERE PRO_CODIGO = 2");
    EXPECT_TRUE(escolher(5, [](QWidget *w) {
        const QAbstractItemModel *m = w->findChild<QListView *>(QStringLiteral("dbcgCupom"))->model();
        // Reads the tooltips from the model at each call, since the same rows answer differently
        // in each mode.
        auto dicas = [m] {
            QStringList d;
            for (int i = 0; i < m->rowCount(); ++i)
                d << m->index(i, 0).data(Qt::ToolTipRole).toString();
            return d;
        };
        EXPECT_EQ(dicas(), QStringList({QString(), QStringLiteral("Produto em espera na produção")}));
        botao(w, "btExcluir")->click();
        // The deletion hint replaces the production one on both rows, so the held item is not told
        // apart while deleting.
        EXPECT_EQ(dicas(), QStringList({QStringLiteral("Clique aqui para excluir o item"),
                                        QStringLiteral("Clique aqui para excluir o item")}));
        botao(w, "brnCancelarExclusao")->click();
        botao(w, "btFecha")->click();
    }));
}

TEST_F(TelaTouchMesa, ACancelledTableCarriesTheJustificationChosenAndAClosedPickerCancelsNothing)
{
    abrirComDoisItens();
    executar("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO) VALUES (1, 7, 'CLIENTE DESISTIU', 'V')");
    definirConfig(QStringLiteral("CFG_MESAINFOJUSTCANC"), QStringLiteral("S"));
    RegistrarTelasMesa(); // the justification picker, as the program wires it
    // Gives situation and justification as one text, such as "A/0" or "C/7". COALESCE is needed
    // because a null code would turn the whole concatenation into null.
    const auto situacao = [this] { return ler("SELECT VEN_SITUACAO || '/' || COALESCE(JUS_CODIGOCANC, 0) FROM VENDA").asString(); };
    // Closed without choosing: the table stays.
    prompter->responder(true, QStringLiteral("Deseja cancelar a mesa 5?"));
    prompter->esperarMensagem(QStringLiteral("Selecione uma justificativa."));
    // The cancelling was already confirmed by the answer above, so closing the picker is the last
    // point at which it can still be stopped.
    aoAbrirModal(QStringLiteral("frmJustificativaNFCE"), [](QWidget *j) { tecla(j, Qt::Key_Escape); });
    EXPECT_TRUE(escolher(5, [](QWidget *w) {
        botao(w, "btCancelar")->click();
        // The sale screen must survive the abandoned cancelling, as the operator goes on with the
        // table or leaves it normally.
        EXPECT_TRUE(w->isVisible());
        botao(w, "btFecha")->click();
    }));
    EXPECT_EQ(situacao(), QStringLiteral("A/0"));
    // Chosen: the table is cancelled with it.
    prompter->responder(true, QStringLiteral("Deseja cancelar a mesa 5?"));
    prompter->responder(true, QStringLiteral("Confirma Justificativa?"));
    aoAbrirModal(QStringLiteral("frmJustificativaNFCE"), [](QWidget *j) {
        EXPECT_EQ(j->findChild<QListWidget *>(QStringLiteral("lstJustificativas"))->count(), 1);
        botao(j, "btnConfirmar")->click();
    });
    // There is no tap on `btFecha` here: once the table is cancelled the screen closes by itself.
    EXPECT_TRUE(escolher(5, [](QWidget *w) { botao(w, "btCancelar")->click(); }));
    EXPECT_EQ(situacao(), QStringLiteral("C/7"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

TEST_F(TelaTouchMesa, DeletionSwitchedOffIsRefusedAndTheModeNeverStarts)
{
    abrirComDoisItens();
    // The lower-case s is deliberate: the switch counts as on in either case.
    definirConfig(QStringLiteral("CFG_MESNAOPERMITIREXCITEM"), QStringLiteral("s"));
    prompter->esperarMensagem(QStringLiteral("Não está habilitada a função de exclusão de ítem."));
    EXPECT_TRUE(escolher(5, [](QWidget *w) {
        botao(w, "btExcluir")->click();
        EXPECT_FALSE(w->findChild<QWidget *>(QStringLiteral("pnlModoExclusao"))->isVisible());
        botao(w, "btFecha")->click();
    }));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_CANCELADO = 'S'").asInteger(), 0);
}

// The screen follows the operator's touch layout: the receipt on his side, the categories in a
// strip, in a column, or taking turns with the products ("Volta para Categorias").
TEST_F(TelaTouchMesa, TheReceiptAndTheCategoriesFollowTheOperatorsLayout)
{
    md->iFUN_CODIGO = 11; // an employee of the store, whose side of the receipt counts
    // Each row pairs one category layout with a side for the receipt. Layout 0 puts the strip
    // above the products, 1 the column beside them and 2 makes the two take turns. The second row
    // alone has the receipt on the left, so both sides are covered.
    const struct
    {
        const char *layout; // CFG_LAYOUTVENDA
        int lado;           // FUN_LAYOUTVDCUPOM: 1 the receipt on the right
        bool coluna, alternado;
    } casos[] = {{"0", 1, false, false}, {"1", 0, true, false}, {"2", 1, false, true}};
    int numero = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.layout);
        definirConfig(QStringLiteral("CFG_LAYOUTVENDA"), QString::fromLatin1(c.layout));
        executar("UPDATE CADFUNCIONARIO SET FUN_LAYOUTVDCUPOM = :L WHERE FUN_CODIGO = 11", {{"L", c.lado}});
        prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
        // A new number for each case gives tables 1, 2 and 3, each going through its own opening.
        // Both settings are written before this call so that the screen is built with them.
        EXPECT_TRUE(escolher(++numero, [&c](QWidget *w) {
            QWidget *cupom = w->findChild<QWidget *>(QStringLiteral("pnlLayoutCupom"));
            QWidget *grupo = w->findChild<QWidget *>(QStringLiteral("pnlLayoutGrupo"));
            QWidget *produto = w->findChild<QWidget *>(QStringLiteral("pnlLayoutProduto"));
            ASSERT_TRUE(cupom && grupo && produto);
            QPushButton *voltar = botao(w, "btnVoltarGrupo");
            // Positions are mapped to the screen itself, because the panels' own coordinates count
            // from their parents and could not be compared when these differ.
            const auto x = [w](QWidget *p) { return p->mapTo(w, QPoint(0, 0)).x(); };
            const auto y = [w](QWidget *p) { return p->mapTo(w, QPoint(0, 0)).y(); };
            if (c.alternado) {
                // The receipt is measured against the categories here and not the products, which
                // are hidden at this point and have no position worth comparing.
                EXPECT_GT(x(cupom), x(grupo)) << "the receipt on the right";
                EXPECT_TRUE(grupo->isVisible());
                EXPECT_FALSE(produto->isVisible()) << "the categories first";
                auto *grade = w->findChild<QListView *>(QStringLiteral("dbcgGrupo"));
                ASSERT_GT(grade->model()->rowCount(), 0);
                emit grade->clicked(grade->model()->index(0, 0));
                EXPECT_FALSE(grupo->isVisible());
                EXPECT_TRUE(produto->isVisible() && voltar->isVisible()) << "the category's products in their place";
                voltar->click();
                EXPECT_TRUE(grupo->isVisible());
            } else {
                // One comparison serves both sides: with `lado` 1 the receipt must lie to the
                // right of the products, with 0 it must not.
                EXPECT_EQ(x(cupom) > x(produto), c.lado == 1);
                EXPECT_FALSE(voltar->isVisible());
                if (c.coluna)
                    EXPECT_EQ(y(grupo), y(produto)) << "a column beside the products";
                else
                    EXPECT_LT(y(grupo), y(produto)) << "a strip above the products";
            }
            botao(w, "btFecha")->click();
        }));
    }
}

} // namespace

// The tiles grow when they show pictures: the categories by their flag, the products by theirs.
// In information mode the product's box shows the picture its tile is painted with.
TEST_F(TelaTouchMesa, TheInformationBoxShowsTheTilesPicture)
{
    QTemporaryDir imagens;
    QPixmap figura(12, 8);
    // A QPixmap made from a size starts with undefined contents, so it is filled before being
    // saved. The odd 12 by 8 size is what identifies it later.
    figura.fill(Qt::red);
    ASSERT_TRUE(figura.save(imagens.filePath(QStringLiteral("pao.png"))));
    // The separator is added because `path()` comes without one at the end.
    md->sPathImagem = imagens.path() + QLatin1Char('/');
    executar("UPDATE CADPRODUTO SET PRO_IMAGEMVENDA = 'pao.png' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    definirConfig(QStringLiteral("CFG_LayoutVendaImgProd"), QStringLiteral("S"));
    auto &caixa = DialogosTouchVenda::instancia().InformacaoItem;
    // The hook belongs to a shared instance and the replacement holds a reference to the local
    // `mostrada`. The former function is therefore kept here and put back before the test ends.
    const auto anterior = caixa.funcao();
    QSize mostrada;
    caixa = [&mostrada](const QString &, const QString &, const QString &, const QString &, const QPixmap *f) {
        // No picture gives an invalid QSize, the same as if the box had never been called, so
        // either case fails the final comparison with 12 by 8.
        mostrada = f ? f->size() : QSize();
        return false; // closed without selling
    };
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    EXPECT_TRUE(escolher(4, [](QWidget *w) {
        botao(w, "btnInformacoes")->click();
        tocar(w, "dbcgProduto", QStringLiteral("Pão de queijo"));
        EXPECT_EQ(itensLista(w), 0);
        botao(w, "btFecha")->click();
    }));
    caixa = anterior;
    EXPECT_EQ(mostrada, QSize(12, 8));
}

TEST_F(TelaTouchMesa, TheTilesAreSizedByThePictureFlags)
{
    // The flags act separately: pictures turn a category tile from 93 by 62 into 160 by 110 and a
    // product tile into 116 by 110, while the other grid keeps the small size.
    const struct
    {
        const char *imgGrupo, *imgProduto;
        QSize grupo, produto;
    } casos[] = {{"N", "N", {93, 62}, {93, 62}}, {"S", "N", {160, 110}, {93, 62}}, {"N", "S", {93, 62}, {116, 110}}};
    int numero = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.imgGrupo) + c.imgProduto);
        // Both flags are written in every case, so that an S from the case before does not linger.
        definirConfig(QStringLiteral("CFG_LayoutVendaImgGrp"), QString::fromLatin1(c.imgGrupo));
        definirConfig(QStringLiteral("CFG_LayoutVendaImgProd"), QString::fromLatin1(c.imgProduto));
        prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
        EXPECT_TRUE(escolher(++numero, [&c](QWidget *w) {
            auto *grupos = w->findChild<QListView *>(QStringLiteral("dbcgGrupo"));
            auto *produtos = w->findChild<QListView *>(QStringLiteral("dbcgProduto"));
            ASSERT_TRUE(grupos && produtos);
            // Both grids keep the same gap around their tiles.
            EXPECT_EQ(grupos->gridSize() - c.grupo, produtos->gridSize() - c.produto);
            EXPECT_EQ(grupos->gridSize().width() - c.grupo.width(), grupos->gridSize().height() - c.grupo.height());
            botao(w, "btFecha")->click();
        }));
    }
}

TEST_F(TelaTouchMesa, AProductSoldByWeightTakesTheWeightOfTheTerminalsScale)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    QTemporaryDir balanca;
    qputenv("MENDRO_BALANCA_DIR", QFile::encodeName(balanca.path()));
    {
        QFile pesos(balanca.filePath(QStringLiteral("PcScale.txt")));
        ASSERT_TRUE(pesos.open(QIODevice::WriteOnly));
        // The readings are in grams and the first differs from the two that follow. The quantity
        // stored must be 0.64, so taking the first line alone would give 0.6 and fail.
        pesos.write("600\n640\n640\n");
    }
    executar("UPDATE CADPDV SET PDV_MARCABALANCA = 0 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    EXPECT_TRUE(escolher(5, [](QWidget *w) {
        // The category is opened first so that its products are the ones on the tiles.
        tocar(w, "dbcgGrupo", QStringLiteral("Pratos"));
        tocar(w, "dbcgProduto", QStringLiteral("Salada por quilo"));
        EXPECT_EQ(itensLista(w), 1);
        botao(w, "btFecha")->click();
    }));
    // The environment belongs to the whole process, and the folder it names is deleted with
    // `balanca`, so the variable is not left for the tests that follow.
    qunsetenv("MENDRO_BALANCA_DIR");
    EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE PRO_CODIGO = 3").asCurrency(), Currency::fromString(QStringLiteral("0.64")));
}

// A weighed product takes its weight from its scale label, whatever the quantity pending, or else
// from the terminal's scale: a label of 1,000 kg with 1 pending is not a product without a label.
// A bar code typed on the code pad that names a product composed when sold goes to its
// composition instead of launching the product, as the product's own code does (the demo's coffee
// has no composition set up, which the composition tells); nothing is launched and the pad's field
// is emptied.
TEST_F(TelaTouchMesa, ABarCodeOfAProductThatComposesItselfGoesToItsCompositionAndEmptiesTheField)
{
    executar("UPDATE CADPRODUTO SET PRO_COMPAUTOMATICAMENTE = 'S' WHERE PRO_CODIGO = 2");
    // The same product by bar code and by its own code. Table 4 serves both passes because it is
    // left without items and given back, so the opening question comes up again in the second.
    for (const char *codigo : {"7890000000024", "2"}) {
        SCOPED_TRACE(codigo);
        prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
        prompter->esperarMensagem(QStringLiteral("Não há produto cadastrado ou não configurado para composição."));
        EXPECT_TRUE(escolher(4, [codigo](QWidget *w) {
            botao(w, "btLanctoCodigo")->click();
            for (const char digito : std::string(codigo))
                botao(w, ("btn" + std::string(1, digito)).c_str())->click();
            botao(w, "btnEnter")->click();
            EXPECT_EQ(itensLista(w), 0);
            EXPECT_TRUE(w->findChild<QLineEdit *>(QStringLiteral("edProduto"))->text().isEmpty());
            botao(w, "btFecha")->click();
        }));
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM").asInteger(), 0);
}

TEST_F(TelaTouchMesa, AScaleLabelKeepsItsWeightEvenWhenItEqualsThePendingQuantity)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    definirConfig(QStringLiteral("CFG_ETIQUETACODBARRAS"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_MODELOETIQUETA"), QStringLiteral("Q"));
    // Positions count from 1. In 2000030010000, the five digits from position 2 are 00003, product
    // 3, and the five from position 8 are 01000, which with three decimals is 1.000. In
    // 2000030003501 the latter are 00350, or 0.35.
    definirConfig(QStringLiteral("CFG_POSINICIALCODIGO"), QStringLiteral("2"));
    definirConfig(QStringLiteral("CFG_QTDEDIGITOSCODIGO"), QStringLiteral("5"));
    definirConfig(QStringLiteral("CFG_POSINICIALQTDETOTAL"), QStringLiteral("8"));
    definirConfig(QStringLiteral("CFG_QTDEDIGITOSQTDETOTAL"), QStringLiteral("5"));
    definirConfig(QStringLiteral("CFG_QTDECASASDECQTDETOTAL"), QStringLiteral("3"));
    QTemporaryDir balanca;
    qputenv("MENDRO_BALANCA_DIR", QFile::encodeName(balanca.path()));
    {
        QFile pesos(balanca.filePath(QStringLiteral("PcScale.txt")));
        ASSERT_TRUE(pesos.open(QIODevice::WriteOnly));
        // The scale would give 0.64 for any of the cases, so a label whose weight was passed over
        // in its favour shows up at once as a wrong quantity.
        pesos.write("640\n640\n640\n640\n640\n640\n");
    }
    executar("UPDATE CADPDV SET PDV_MARCABALANCA = 0 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");
    struct Caso
    {
        int mesa;
        const char *codigo;
        const char *peso;
    };
    const Caso casos[] = {
        {3, "2000030010000", "1"},    // a label of exactly the pending quantity
        {4, "2000030003501", "0.35"}, // a label of another weight
        {5, "3", "0.64"},             // no label: the scale's reading
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // The quantity is read back by product and not by table, so the items of the earlier cases
        // are removed to leave one row to be found.
        executar("DELETE FROM VENDAITEM");
        prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
        EXPECT_TRUE(escolher(c.mesa, [&c](QWidget *w) {
            botao(w, "btLanctoCodigo")->click();
            for (const char digito : std::string(c.codigo))
                botao(w, ("btn" + std::string(1, digito)).c_str())->click();
            botao(w, "btnEnter")->click();
            EXPECT_EQ(itensLista(w), 1);
            botao(w, "btFecha")->click();
        }));
        EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE PRO_CODIGO = 3").asCurrency(), Currency::fromString(QString::fromLatin1(c.peso)));
    }
    qunsetenv("MENDRO_BALANCA_DIR");
}

// The launch rules the touch table screen runs on a code typed on its pad: a product a rule
// refuses is not launched and the operator is told why.
class RecusaTouchMesa : public TelaTouchMesa, public ::testing::WithParamInterface<RecusaLancamento>
{
};

TEST_P(RecusaTouchMesa, TheTouchTableLaunchesNothingARuleRefuses)
{
    // The rule is set up on product 2 before the table opens, and that is the code typed on the
    // pad. The refusal is then registered after the opening question, the order in which the
    // screen reaches them.
    prepararRecusa(GetParam(), 2);
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    esperarRecusa(GetParam(), 2);
    EXPECT_TRUE(escolher(5, [](QWidget *w) {
        botao(w, "btLanctoCodigo")->click();
        botao(w, "btn2")->click();
        botao(w, "btnEnter")->click();
        EXPECT_EQ(itensLista(w), 0);
        botao(w, "btFecha")->click();
    }));
    // Tells a product refused with the right words from one that failed to launch for some other
    // cause. The rule's name goes into the message because one body runs for several rules.
    EXPECT_TRUE(prompter->semRespostasPendentes()) << "touch table, " << nomeRecusa(GetParam()) << ": "
                                                   << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM").asInteger(), 0) << "touch table, " << nomeRecusa(GetParam());
}

// The body above runs for the rules listed here; a further one needs its preparation and expected
// message in the shared helpers as well.
INSTANTIATE_RECUSAS(RecusaTouchMesa, RecusaLancamento::RestricaoHora, RecusaLancamento::Acompanhamento,
                    RecusaLancamento::ProdutoNFCe);

// A bar code that names a product composing by itself opens its composition; confirmed, the
// composition has launched the product as its main item, and the product is not launched again on
// its own beside it (it would be charged twice).
class TelaTouchMesaComposicao : public TelaTouchMesa
{
protected:
    TelaTouchMesaComposicao() : TelaTouchMesa("1310_composicao.sql") {}
};

TEST_F(TelaTouchMesaComposicao, AConfirmedCompositionOfABarCodeIsNotLaunchedAgainAsAPlainItem)
{
    // The product gets a bar code of its own so that the pad's bar code path is taken and not the
    // one by product code.
    executar("UPDATE RCADPRODUTO SET PRO_CODBARRA = '7891312000007' WHERE PRO_CODIGO = 1312");
    bool composta = false;
    // Stands in for the operator on the composition screen: it picks the component with "Ovo" in
    // its name and confirms. `composta` records that the screen did open, since a product launched
    // plainly would also leave a single row.
    aoAbrirModal(QStringLiteral("frmTouchComporProduto"), [&composta](QWidget *c) {
        composta = true;
        auto *v = c->findChild<QListView *>(QStringLiteral("dbcgComponente"));
        for (int i = 0; i < v->model()->rowCount(); ++i)
            if (v->model()->index(i, 0).data().toString().contains(QStringLiteral("Ovo")))
                emit v->clicked(v->model()->index(i, 0));
        botao(c, "btnConfirmar")->click();
    });
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    EXPECT_TRUE(escolher(4, [](QWidget *w) {
        botao(w, "btLanctoCodigo")->click();
        for (const char digito : std::string("7891312000007"))
            botao(w, ("btn" + std::string(1, digito)).c_str())->click();
        botao(w, "btnEnter")->click();
        botao(w, "btFecha")->click();
    }));
    EXPECT_TRUE(composta);
    // A count of 2 would mean the product was charged both as the composition's main item and by
    // itself. The flag below shows that the remaining row is the composition's.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 1312").asInteger(), 1) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT VIT_COMPOSTOPRINCIPAL FROM VENDAITEM WHERE PRO_CODIGO = 1312").asString(), QStringLiteral("S"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 1315").asInteger(), 1) << "the component chosen";
}
