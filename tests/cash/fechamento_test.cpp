// The reduction, the cash count and the closing of an opening, on the demo store.
#include "CaixaFixture.h"

#include "cash/AberturaCaixa.h"
#include "cash/ContNumerario.h"
#include "printing/PaginaCodigo.h"
#include "cash/FechamentoDia.h"
#include "cash/FechatoCaixa.h"
#include "cash/ReducaoCaixa.h"
#include "cash/Untfuncoes_estoque.h"
#include "cash/MenuOperacional.h"
#include "cash/MicroTerminal.h"
#include "cash/ui/ModeloContagem.h"
#include "cash/ui/RegistroTelasFechamento.h"
#include "cash/ui/TfrmConsSituPDV.h"
#include "cash/ui/TfrmContNumerario.h"
#include "cash/ui/TfrmFechatoCaixa.h"
#include "cash/ui/TfrmTouchFechatoCaixa.h"
#include "cash/ui/PainelPDVTouch.h"
#include "cash/ui/TfrmReducaoCaixa.h"
#include "kit/WidgetPrompter.h"
#include "support/Modal.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "kit/Untfuncoes_travas.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableView>
#include <QThread>

namespace {

// Text of the waiting box, shared by SetUp, which lets it appear without a test having to expect
// it, and by the recorder that catches the moment the box closes. That recorder compares the whole
// text, so it must stay equal to the program's wording.
const QString kAguarde = QStringLiteral("Aguarde, processando...");

// Base of the closing tests. They work mostly on terminal 2, keep one opening per terminal and
// queue in the prompter, before each call, the answers and messages that the call will ask for, in
// the order they come. The day-closing fixture further down derives from it and inherits the
// permissions, the folders and the helpers.
class FechamentoTest : public CaixaFixture
{
protected:
    void SetUp() override
    {
        CaixaFixture::SetUp();
        // GERENTE gets access to the reduction and to the closing before a test calls Entrar() on
        // either; the tests assert that Entrar() succeeds.
        for (const char *form : {"frmReducaoCaixa", "frmFechatoCaixa"})
            executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                                    "VALUES (1, 'GERENTE', :F, '2')"),
                     {{"F", QString::fromLatin1(form)}});
        abrirDia(hoje());
        prompter.permitirMensagem(kAguarde);
        // The two paths follow different conventions: the report folder has no final slash, so a
        // file name is added with "/FECHATOCAIXA.TXT", while the integration folder carries its
        // own. Both lie under the test's database folder, which keeps the files of one run
        // together.
        md.sPathTMPRelatorio = db.dir() + QStringLiteral("/tmp");
        md.sPathIntegracao = db.dir() + QStringLiteral("/integracao/");
        QDir().mkpath(md.sPathIntegracao);
    }

    // A finished sale of terminal 2's first opening paid with these methods (FIN_CODIGO, amount).
    void vendaPaga(int controle, Currency bruto, Currency troco, const std::vector<std::pair<int, Currency>> &pagamentos)
    {
        venda(hoje(), controle, 1, QStringLiteral("F"), 2, 1);
        // Gross amount and change are written exactly as given and are not reconciled with the
        // payments, so the caller chooses figures that make sense together: 70 in cash for a sale
        // of 60 with 10 of change. The sale is found by its number alone, which therefore has to
        // be unique within a test that calls this.
        executar(QStringLiteral("UPDATE VENDA SET VEN_VLRBRUTO = :B, VEN_TROCO = :T WHERE VEN_CONTROLE = :C"),
                 {{"B", bruto}, {"T", troco}, {"C", controle}});
        // Numbers the payments of the sale 1, 2, 3 in list order, so that the same method can
        // appear twice in one sale under different numbers.
        int n = 0;
        for (const auto &[fin, valor] : pagamentos)
            executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, FIN_CODIGO, VFI_NUMFINA, VFI_VALOR) "
                                    "VALUES (1, :D, :C, :F, :N, :V)"),
                     {{"D", hoje()}, {"C", controle}, {"F", fin}, {"N", ++n}, {"V", valor}});
    }

    // Filters by terminal and nothing else. With two openings of one terminal the answer would be
    // whichever row came first, which is why the loops below delete CAIXA before opening the
    // terminal again.
    QString situacao(int pdv = 2)
    {
        return ler(QStringLiteral("SELECT CAI_SITUACAO FROM CAIXA WHERE PDV_CODIGO = :P"), {{"P", pdv}}).asString();
    }
};

TEST_F(FechamentoTest, ReductionStopsTheSellingOfTheOpeningWithoutPrinting)
{
    abrirCaixa(hoje(), 2, 1, QStringLiteral("A"), Currency(100));
    vendaPaga(1, Currency(80), Currency(), {{1, Currency(80)}});
    ReducaoCaixa r;
    ASSERT_TRUE(r.Entrar());
    // The terminal is typed here with a leading zero and further down without it; both forms must
    // find terminal 2.
    r.cedPDV = QStringLiteral("02");
    ASSERT_TRUE(r.CarregarPDV());
    EXPECT_EQ(r.dedData, hoje());
    EXPECT_EQ(r.lblAbertura, 1);
    EXPECT_EQ(r.ccyFundoInicial, Currency(100));
    // The question about printing comes after the confirmation. Answering it with "no" skips the
    // paper only: the opening must still end in "R" with today's date as its reduction date.
    prompter.responder(true, QStringLiteral("Confirma a redução de caixa?"))
        .responder(false, QStringLiteral("Deseja realizar a impressão da redução de caixa?"));
    ASSERT_TRUE(r.Confirmar());
    EXPECT_EQ(situacao(), "R");
    EXPECT_EQ(ler(QStringLiteral("SELECT CAI_DTREDUCAO FROM CAIXA WHERE PDV_CODIGO = 2")).asDate(), hoje());
    EXPECT_FALSE(md.ExisteControleOperacao()) << "nothing left for the recovery";
    // The opening is reduced: it is no more offered.
    ReducaoCaixa outra;
    ASSERT_TRUE(outra.Entrar());
    outra.cedPDV = QStringLiteral("2");
    prompter.esperarMensagem(QStringLiteral("O PDV 2 não está aberto."));
    EXPECT_FALSE(outra.CarregarPDV());
}

// The open sales that the reduction lists, and the orphans it deletes first: the keyboard screen
// deletes tab-card sales without their card row and does not list NF-e; the touch one the reverse.
// The situation panel reduces the terminal it names and no other: the terminal field, its search
// and the panel button are locked, Enter on the focused "Confirmar [F5]" reduces, and the screen
// says so and closes.
TEST_F(FechamentoTest, ThePanelsReductionKeepsItsTerminalAndSaysItWasReduced)
{
    abrirCaixa(hoje(), 2, 1, QStringLiteral("A"), Currency(100));
    // Starts false so that a screen that never opens, or a handler that stops at a failed ASSERT,
    // fails the last check and does not pass without having tested anything.
    bool fechou = false;
    // The handler is registered before ExibirForm because that call blocks in the dialog's own
    // event loop until the screen closes; the checks below run from inside that loop.
    aoAbrirModal(QStringLiteral("frmReducaoCaixa"), [&](QWidget *w) {
        auto *f = static_cast<TfrmReducaoCaixa *>(w);
        ASSERT_TRUE(esperarAte([f] { return f->btConfirmar->isEnabled(); })) << "the given terminal is loaded on show";
        EXPECT_FALSE(f->cedPDV->isEnabled());
        EXPECT_FALSE(f->btnConsultar->isEnabled());
        EXPECT_FALSE(f->btnConsStatPDV->isEnabled());
        tecla(f, Qt::Key_F2); // no search from the panel
        tecla(f, Qt::Key_F6);
        // F2 and F6 are the keys of the search and of the situation panel. Had either still
        // worked, another screen would have come up or the field could have changed; the "2" given
        // by the panel must remain.
        EXPECT_EQ(f->cedPDV->text(), "2");
        prompter.responder(true, QStringLiteral("Confirma a redução de caixa?"))
            .responder(false, QStringLiteral("Deseja realizar a impressão da redução de caixa?"))
            .esperarMensagem(QStringLiteral("PDV reduzido com sucesso."));
        f->btConfirmar->setFocus();
        tecla(f->btConfirmar, Qt::Key_Return);
        // A screen still visible after Enter is rejected by hand, so that ExibirForm returns and
        // the test fails on fechou where it would otherwise wait for good.
        fechou = !f->isVisible();
        if (!fechou)
            f->reject();
    });
    TfrmReducaoCaixa::ExibirForm(QStringLiteral("2"), false);
    verificarModaisPendentes();
    prompter.verificarPendentes();
    EXPECT_TRUE(fechou);
    EXPECT_EQ(situacao(), "R");
}

// The terminal field of the reduction and of the closing, with the program's own boxes: a terminal
// that cannot be loaded is told once (the box taking the keyboard is no leaving of the field); the
// closing's field keeps the terminal typed, selected for the operator to mend (the reduction's
// rules empty it).
TEST_F(FechamentoTest, ATerminalThatCannotBeLoadedIsToldOnceAndStaysTyped)
{
    // Real boxes are needed here: a window that takes the keyboard makes the field lose its focus,
    // and that loss is what might check the terminal again and tell the error twice.
    WidgetPrompter reais;
    PromptService::instalar(&reais);
    for (const char *tela : {"frmReducaoCaixa", "frmFechatoCaixa"}) {
        SCOPED_TRACE(tela);
        int caixas = 0;
        QString depois;
        bool selecionado = false;
        aoAbrirModal(QString::fromLatin1(tela), [&](QWidget *w) {
            auto *pdv = w->findChild<QLineEdit *>(QStringLiteral("cedPDV"));
            ASSERT_NE(pdv, nullptr);
            ASSERT_TRUE(esperarFoco(pdv));
            // Answers one box and counts it. It is registered just before the typing because the
            // box opens while Enter is still being handled and blocks until something closes it.
            const auto responder = [&] {
                aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *m) {
                    ++caixas;
                    tecla(m, Qt::Key_Return);
                });
            };
            responder();
            digitar(w, QStringLiteral("2"));
            tecla(w, Qt::Key_Return);
            // The focus returning to the field marks the first box as completely closed. From here
            // any further box is a repetition, and the standing handler that follows counts it
            // too.
            ASSERT_TRUE(esperarFoco(pdv));
            // a second box would come from what the first one's closing queued: deliver all of
            // it, in rounds, counting any box that opens meanwhile
            aoAbrirModalSempre(QStringLiteral("frmMensagem"), [](QWidget *) { return true; }, [&](QWidget *m) {
                ++caixas;
                tecla(m, Qt::Key_Return);
            });
            esvaziarEventos();
            // The standing handler writes to caixas, a local of this turn of the loop, so it has
            // to be withdrawn before the turn ends; the next screen registers its own.
            dispensarModalSempre(QStringLiteral("frmMensagem"));
            // Text and selection are copied while the screen is still up. The checks run after
            // ExibirForm has returned, when the field can no longer be relied on.
            depois = pdv->text();
            selecionado = pdv->selectedText() == QStringLiteral("2");
            tecla(w, Qt::Key_Escape);
        });
        // Each screen has its own entry point, here opened without a terminal so that the operator
        // types it. No opening was made in this test, so terminal 2 is unknown as an open one to
        // both.
        if (QLatin1String(tela) == QLatin1String("frmReducaoCaixa"))
            TfrmReducaoCaixa::ExibirForm(QString(), false);
        else
            TfrmFechatoCaixa::ExibirForm(0, false, true);
        verificarModaisPendentes();
        EXPECT_EQ(caixas, 1) << "one box for the terminal that is not open";
        if (QLatin1String(tela) == QLatin1String("frmFechatoCaixa")) {
            EXPECT_EQ(depois, QStringLiteral("2"));
            EXPECT_TRUE(selecionado);
        }
    }
    // reais is a local whose address the service holds, so the fixture's prompter goes back in
    // before the test returns.
    PromptService::instalar(&prompter);
}

// On the closing, the terminal typed and Enter pressed load it and hand the keyboard to
// "Prosseguir", not to the situation panel or back to the field.
TEST_F(FechamentoTest, EnterAfterTheClosingsTerminalLandsOnProsseguir)
{
    abrirCaixa(hoje(), 2, 1, QStringLiteral("R"), Currency(100));
    bool noProsseguir = false, habilitado = false;
    QString comFoco;
    aoAbrirModal(QStringLiteral("frmFechatoCaixa"), [&](QWidget *w) {
        auto *f = static_cast<TfrmFechatoCaixa *>(w);
        ASSERT_TRUE(esperarFoco(f->cedPDV));
        digitar(f, QStringLiteral("2"));
        tecla(f, Qt::Key_Return);
        // Moving the keyboard on may be left in the event queue by the handling of Enter. Emptying
        // the queue first makes the focus read below the final one and not a stop on the way.
        esvaziarEventos();
        QWidget *foco = QApplication::focusWidget();
        noProsseguir = foco == f->btProsseguir;
        // Class and object name of the widget holding the keyboard, used only in the failure text.
        // focusWidget() may return null, hence the empty string in that case.
        comFoco = foco ? QString::fromLatin1(foco->metaObject()->className()) + QLatin1Char(' ') + foco->objectName() : QString();
        habilitado = f->btProsseguir->isEnabled();
        tecla(f, Qt::Key_Escape);
    });
    TfrmFechatoCaixa::ExibirForm(0, false, true);
    verificarModaisPendentes();
    EXPECT_TRUE(noProsseguir) << "the keyboard is on " << comFoco.toStdString();
    EXPECT_TRUE(habilitado);
}

// The waiting box covers the redemption of the credit vouchers and closes before the opening is
// marked reduced (the operator is not left looking at it while the reduction is written).
TEST_F(FechamentoTest, TheWaitingBoxClosesBeforeTheOpeningIsMarkedReduced)
{
    abrirCaixa(hoje(), 2, 1, QStringLiteral("A"), Currency(100));
    // Passes each call on to the scripted prompter, so the queued answers keep working, and on the
    // way notes the opening's situation when the waiting box closes. The closing is a message with
    // the waiting text and exibir false; the one that shows the box has exibir true and is passed
    // on without a look at the database.
    struct Anotador : Prompter
    {
        ScriptedPrompter &roteiro;
        TMDCore &m;
        QStringList aoFechar; // the opening's situation, in the reduction's transaction, as the box closes
        Anotador(ScriptedPrompter &r, TMDCore &md) : roteiro(r), m(md) {}
        void mensagem(const PromptMessage &p) override
        {
            if (!p.exibir && p.texto == kAguarde) {
                // The query must run in transaction 1, the one the reduction writes in. From
                // another transaction the row would still read "A" after an uncommitted change to
                // "R", and the check would hold whatever the order. A query that fails or finds no
                // row adds nothing, which also breaks the comparison at the end.
                DataSetPtr ds;
                if (MDDatabase(m).Consultar(QStringLiteral("SELECT CAI_SITUACAO FROM CAIXA WHERE PDV_CODIGO = 2"), ds, 1)
                        == TMDDatabase::rsOk
                    && !ds->IsEmpty())
                    aoFechar << ds->FieldByName(QStringLiteral("CAI_SITUACAO")).asString();
            }
            roteiro.mensagem(p);
        }
        bool confirmar(const PromptQuestion &q) override { return roteiro.confirmar(q); }
        bool credenciais(const QString &t, const QString &c, bool touch, PromptCredentials &out) override
        {
            return roteiro.credenciais(t, c, touch, out);
        }
    } anotador(prompter, md);
    ReducaoCaixa r;
    ASSERT_TRUE(r.Entrar());
    r.cedPDV = QStringLiteral("2");
    ASSERT_TRUE(r.CarregarPDV());
    prompter.responder(true, QStringLiteral("Confirma a redução de caixa?"))
        .responder(false, QStringLiteral("Deseja realizar a impressão da redução de caixa?"));
    PromptService::instalar(&anotador);
    const bool reduzido = r.Confirmar();
    // The scripted prompter is put back before the first ASSERT, since a failed one returns at
    // once and would leave the service holding the address of a destroyed local.
    PromptService::instalar(&prompter);
    ASSERT_TRUE(reduzido);
    EXPECT_EQ(situacao(), "R");
    // Comparing the whole list checks two things: the box closed exactly once, and at that moment
    // the opening was still "A".
    EXPECT_EQ(anotador.aoFechar, QStringList{"A"});
}

TEST_F(FechamentoTest, OpenSalesAreListedInTheQuestionAndOrphansGoFirst)
{
    struct Caso
    {
        bool touch;
        const char *pergunta;
        qint64 vendasRestantes;
    };
    // Five sales are inserted for each screen. The keyboard one deletes the table sale and the
    // card sale, 5 - 2 = 3 left, and its question is silent on the NF-e that stays. The touch one
    // deletes just the table sale, 5 - 1 = 4 left, and names the card and the NF-e among the open
    // ones.
    const Caso casos[] = {
        {false,
         "Foi constatado o seguinte:\r- há comanda de balcão aberta (venda Balcão);\r- há pedido aberto (venda Delivery).\r"
         "Deseja reduzir o caixa mesmo assim?",
         3},
        {true,
         "Foi constatado o seguinte:\r- há comanda de balcão aberta (venda Balcão);\r- há pedido aberto (venda Delivery);\r"
         "- há cartão aberto (venda Cartão);\r- há NF-e em aberto (NF. Eletrônica).\rDeseja reduzir o caixa mesmo assim?",
         4},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.touch ? "touch" : "keyboard");
        // Both screens must start from the same five sales, and the first turn has already deleted
        // some of them, so sales and openings are built anew.
        executar(QStringLiteral("DELETE FROM VENDA"));
        executar(QStringLiteral("DELETE FROM CAIXA"));
        abrirCaixa(hoje(), 2, 1);
        venda(hoje(), 1, 1, QStringLiteral("A"), 2, 1);
        // This delivery is in situation "E" and the NF-e below in "P", not "A" like the others: a
        // sale counts as open in those situations too.
        venda(hoje(), 2, 2, QStringLiteral("E"), 2, 1);
        venda(hoje(), 3, 3, QStringLiteral("A"), 2, 1); // table sale without its table row
        venda(hoje(), 4, 4, QStringLiteral("A"), 2, 1); // tab-card sale without its card row
        venda(hoje(), 5, 6, QStringLiteral("P"), 2, 1);
        ReducaoCaixa r(c.touch);
        ASSERT_TRUE(r.Entrar());
        r.cedPDV = QStringLiteral("2");
        ASSERT_TRUE(r.CarregarPDV());
        // The answer is "no", yet the count of sales below is already reduced: the deletion of the
        // orphans comes before the question and stands even when the operator gives up the
        // reduction.
        prompter.responder(false, QString::fromUtf8(c.pergunta));
        EXPECT_FALSE(r.Confirmar());
        EXPECT_EQ(situacao(), "A");
        EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDA")).asInteger(), c.vendasRestantes);
    }
}

TEST_F(FechamentoTest, ReductionRefusedForAnOpenManualInvoiceAndATerminalInUse)
{
    abrirCaixa(hoje(), 2, 1);
    // A sale of type 5 is the manual invoice. It stops the reduction with a message before the
    // confirmation, so no answer to "Confirma a redução de caixa?" is queued for this first
    // attempt.
    venda(hoje(), 1, 5, QStringLiteral("A"), 2, 1);
    ReducaoCaixa r;
    ASSERT_TRUE(r.Entrar());
    r.cedPDV = QStringLiteral("2");
    ASSERT_TRUE(r.CarregarPDV());
    prompter.esperarMensagem(
        QStringLiteral("Existe Nota Fiscal Manual aberta.\rRealize o fechamento da Nota para poder reduzir o caixa."));
    EXPECT_FALSE(r.Confirmar());

    // The terminal's program holds its marker: nothing is written.
    executar(QStringLiteral("DELETE FROM VENDA"));
    Untfuncoes::ArquivoTrava emUso;
    // Takes the marker of terminal 2 as the program running there would. The same r is confirmed
    // again, its terminal still loaded: this time the question is asked and answered "yes", and
    // only then is the marker found taken. The test keeps hold of it through emUso until after the
    // checks.
    ASSERT_TRUE(Untfuncoes::TravarJanela(2, QStringLiteral("MENDRO"), emUso, md.sPathINI));
    prompter.responder(true, QStringLiteral("Confirma a redução de caixa?"))
        .esperarMensagem(QStringLiteral("PDV em uso.\r\rVá até o PDV 2 e finalize o sistema."));
    EXPECT_FALSE(r.Confirmar());
    EXPECT_EQ(situacao(), "A");
    Untfuncoes::DestravarJanela(2, QStringLiteral("MENDRO"), emUso);
}

TEST_F(FechamentoTest, CountExpectsCashLessChangeAndWithdrawalsPlusSupplies)
{
    abrirCaixa(hoje(), 2, 1, QStringLiteral("R"), Currency(100));
    // Cash is method 1 with 100 and the other 40 go to method 2. The change of 20 is taken from
    // the cash alone, since change leaves the drawer in notes; method 2 is expected in full.
    vendaPaga(1, Currency(140), Currency(20), {{1, Currency(100)}, {2, Currency(40)}});
    executar(QStringLiteral("INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SUP_VALOR) "
                            "VALUES (1, :D, 1, 2, 1, 50)"),
             {{"D", hoje()}});
    executar(QStringLiteral("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL) "
                            "VALUES (1, :D, 1, 2, 1, 30)"),
             {{"D", hoje()}});
    executar(QStringLiteral("INSERT INTO SANGRIAFINAL (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, FIN_CODIGO, SAF_VALOR) VALUES (1, :D, 1, 1, 30)"),
             {{"D", hoje()}});
    // An inactive method with movement is listed; one without is not.
    executar(QStringLiteral("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO) VALUES (1, 8, 'Cheque', 'N')"));
    executar(QStringLiteral("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO) VALUES (1, 9, 'Vale antigo', 'N')"));
    vendaPaga(2, Currency(15), Currency(), {{8, Currency(15)}});

    ContNumerario c;
    // The change is handed in by the caller, 20 here, and is not looked up from the sales by the
    // test; it must agree with the VEN_TROCO written above.
    ASSERT_TRUE(c.Construir(1, 2, hoje(), 1, Currency(20), true));
    std::map<int, Currency> esperado;
    for (const LinhaContagem &l : c.linhas)
        esperado[l.FIN_CODIGO] = l.CTG_VLRSISTEMA;
    // The opening fund of 100 is not in the sum; with it the cash expected would be 200 and not
    // 100.
    EXPECT_EQ(esperado[1], Currency(100)) << "100 - 30 - 20 + 50";
    EXPECT_EQ(esperado[2], Currency(40));
    // count() is asked before [] because operator[] of a std::map inserts a missing key with a
    // zero amount, after which the count would be 1 in any case. Method 9 is therefore checked by
    // count() alone.
    EXPECT_EQ(esperado.count(8), 1u);
    EXPECT_EQ(esperado[8], Currency(15));
    EXPECT_EQ(esperado.count(9), 0u);
    EXPECT_EQ(c.totalSistema, Currency(100 + 40 + 15) + Currency(0)) ;
    // The count screen says the fund stays out: a drawer counted with it shows it as a surplus.
    EXPECT_EQ(c.InstrucaoContagem(), QStringLiteral("Digite o valor contado de cada forma de pagamento. Conte o dinheiro sem o fundo "
                                                    "de troco inicial (R$ 100,00): ele não faz parte da contagem."));

    // A shortfall needs its explanation; then the count is stored and the opening closed.
    ASSERT_TRUE(c.DefinirValor(0, QStringLiteral("99,99")));
    // The remaining methods are counted exactly as the system expects, so the one cent missing in
    // cash, 99,99 - 100,00 = -0,01, is the whole difference. The loop starts at 1 because row 0 is
    // the cash just typed.
    for (int i = 1; i < int(c.linhas.size()); ++i)
        ASSERT_TRUE(c.DefinirValor(i, c.linhas[size_t(i)].CTG_VLRSISTEMA.format(QStringLiteral("0.00"))));
    EXPECT_EQ(c.diferenca, Currency::fromString(QStringLiteral("-0.01")));
    prompter.responder(true, QStringLiteral("Confirma fechamento de caixa?"))
        .esperarMensagem(QStringLiteral("Dê uma explicação para a diferença de caixa."));
    // The refusal comes after the "yes" and leaves the opening in "R". The amounts typed stay in
    // c, so it is enough to fill in Explicacao and confirm again.
    EXPECT_FALSE(c.Confirmar());
    EXPECT_EQ(situacao(), "R");
    c.Explicacao = QStringLiteral("Troco errado");
    prompter.responder(true, QStringLiteral("Confirma fechamento de caixa?"));
    ASSERT_TRUE(c.Confirmar());
    EXPECT_EQ(situacao(), "F");
    EXPECT_EQ(ler(QStringLiteral("SELECT CAI_EXPLICACAO FROM CAIXA WHERE PDV_CODIGO = 2")).asString(), "Troco errado");
    // One row is stored for each method listed, the inactive one with movement included, and
    // CTG_VLRMANUAL keeps the counted 99,99, not the expected 100.
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONTAGEM WHERE PDV_CODIGO = 2")).asInteger(), qint64(c.linhas.size()));
    EXPECT_EQ(ler(QStringLiteral("SELECT CTG_VLRMANUAL FROM CONTAGEM WHERE FIN_CODIGO = 1")).asCurrency(),
              Currency::fromString(QStringLiteral("99.99")));
}

// Both count screens ask before storing; a stock write-off that fails on the way (here every
// position refused, a posting giving up at once) stores nothing at all: neither the count, nor the
// closed opening, nor the sold ingredients it posted before the failure, which a later count would
// post a second time.
TEST_F(FechamentoTest, ACountWhoseStockWriteOffFailsStoresNothing)
{
    abrirCaixa(hoje(), 2, 1, QStringLiteral("R"), Currency(100));
    venda(hoje(), 1, 1, QStringLiteral("F"), 2, 1, 2); // two of a product with its technical sheet
    executar(QStringLiteral("CREATE EXCEPTION E_POSICAO_TRAVADA 'posicao travada'"));
    executar(QStringLiteral("CREATE TRIGGER T_POSICAO_TRAVADA FOR ESTPOSICAO BEFORE INSERT OR UPDATE AS BEGIN "
                            "EXCEPTION E_POSICAO_TRAVADA; END"));
    // These limits belong to the whole program and not to one object. Zero makes a refused posting
    // give up at once and keeps the test short; the old values are kept here and put back in the
    // last lines, as later tests in the same process use them too.
    const int limiteVenda = Untfuncoes::iLimiteLancarEstVenda, limitePosicao = Untfuncoes::iLimiteAtualizarEstPosicao;
    Untfuncoes::iLimiteLancarEstVenda = Untfuncoes::iLimiteAtualizarEstPosicao = 0;
    // Run after the answer "no" and again after the failed write-off, since both must leave the
    // same state: opening in "R", no count and no posted ingredient.
    const auto nadaGravado = [this] {
        EXPECT_EQ(situacao(), "R");
        EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONTAGEM")).asInteger(), 0);
        EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM ESTVENDA")).asInteger(), 0);
    };
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "keyboard");
        ContNumerario c(touch);
        ASSERT_TRUE(c.Construir(1, 2, hoje(), 1, Currency(), true));
        prompter.responder(false, QStringLiteral("Confirma fechamento de caixa?"));
        EXPECT_FALSE(c.Confirmar());
        nadaGravado();
        // The confirmation and two messages are expected in this order: first the database's own
        // words about the refused statement, then the one that says the stock write-off failed.
        // The first is matched by a part of its text, as the database adds more around it.
        prompter.responder(true, QStringLiteral("Confirma fechamento de caixa?"))
            .esperarMensagemContendo(QStringLiteral("posicao travada")) // the refused statement, as the database said it
            .esperarMensagem(ContNumerario::MensagemBaixaEstoqueFalhou());
        EXPECT_FALSE(c.Confirmar());
        prompter.verificarPendentes();
        nadaGravado();
        EXPECT_FALSE(c.gravado);
    }
    // With the trigger gone the same opening can be counted. Two attempts failed before, one on
    // each screen, and a single row in ESTVENDA shows that what they posted was undone.
    executar(QStringLiteral("DROP TRIGGER T_POSICAO_TRAVADA"));
    ContNumerario c(true);
    ASSERT_TRUE(c.Construir(1, 2, hoje(), 1, Currency(), true));
    prompter.responder(true, QStringLiteral("Confirma fechamento de caixa?"));
    EXPECT_TRUE(c.Confirmar());
    EXPECT_EQ(situacao(), "F");
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM ESTVENDA")).asInteger(), 1);
    Untfuncoes::iLimiteLancarEstVenda = limiteVenda;
    Untfuncoes::iLimiteAtualizarEstPosicao = limitePosicao;
}

TEST(ContNumerarioTexto, TypedAmountsAreNormalisedOrRefused)
{
    struct Caso
    {
        // What the operator types, whether it is accepted and, for accepted texts alone, the form
        // it is reduced to. In the refused rows the last column is empty and is not compared.
        const char *texto;
        bool valido;
        const char *normal;
    };
    // Traced: "12345678,9" has eight digits before the comma and loses the first, giving
    // "2345678,9"; "2.500.000" has exactly seven without its dots and keeps them. The first text
    // fills ten characters and is still accepted, while the eleven digits of "12345678901" are
    // refused and not cut. An empty text is valid and stays empty.
    const Caso casos[] = {
        {"12345678,9", true, "2345678,9"}, // the last seven integer digits
        {"1,259", true, "1,25"},            // at most two decimals
        {"1.250", true, "1250"},            // a set text's dots are thousands separators
        {"25,5", true, "25,5"},
        {"", true, ""},
        {"-5", false, ""},
        {"12a", false, ""},
        {"1,2,3", false, ""},
        {"2.500.000", true, "2500000"},
        {"1.250,5", false, ""},             // comma and dots together: not guessed
        {"12345678901", false, ""},         // past the field
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ContNumerario::TextoValido(QString::fromLatin1(c.texto)), c.valido);
        if (c.valido) {
            EXPECT_EQ(ContNumerario::Normalizar(QString::fromLatin1(c.texto)), QString::fromLatin1(c.normal));
        }
    }
}

TEST(ContNumerarioTexto, TouchKeypadFollowsTheAmountRules)
{
    struct Caso
    {
        // The text on the display, whether it is all selected, the key touched and the text that
        // must result. With everything selected the key replaces the text, so "12,5" and 7 give
        // "7" and not "12,57".
        const char *atual;
        bool tudo;
        const char *tecla;
        const char *depois;
    };
    // A key that would break a rule leaves the text as it was: a digit after a lone "0", a third
    // decimal, a comma on an empty text, a second comma and an eleventh character. "<" drops the
    // last character and "Limpar" empties the field.
    const Caso casos[] = {
        {"12", false, "3", "123"},  {"12,5", true, "7", "7"},     {"0", false, "5", "0"},
        {"1,25", false, "9", "1,25"}, {"", false, ",", ""},       {"1,2", false, ",", "1,2"},
        {"12", false, ",", "12,"},  {"1234567890", false, "1", "1234567890"},
        {"12", false, "<", "1"},    {"12", false, "Limpar", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.atual) + " + " + c.tecla);
        EXPECT_EQ(ContNumerario::TeclaValor(QString::fromLatin1(c.atual), c.tudo, QString::fromLatin1(c.tecla)),
                  QString::fromLatin1(c.depois));
    }
}

TEST_F(FechamentoTest, RefusedAmountKeepsTheRowsAmount)
{
    abrirCaixa(hoje(), 2, 1, QStringLiteral("R"));
    ContNumerario c;
    ASSERT_TRUE(c.Construir(1, 2, hoje(), 1, Currency(), true));
    ASSERT_FALSE(c.linhas.empty());
    // A valid 10 goes in first, so that a refused text which cleared the row to zero would be
    // noticed; that would change the difference without the operator having agreed to it.
    ASSERT_TRUE(c.DefinirValor(0, QStringLiteral("10")));
    // The second text ends in the letter O, not in a zero, and the third has eleven digits. Each
    // is refused with the message for an invalid amount and leaves the 10 standing.
    for (const char *t : {"-5", "1O", "99999999999"}) {
        prompter.esperarMensagem(ContNumerario::MensagemValorInvalido());
        EXPECT_FALSE(c.DefinirValor(0, QString::fromLatin1(t)));
        EXPECT_EQ(c.linhas[0].CTG_VLRMANUAL, Currency(10));
    }
}

TEST_F(FechamentoTest, ClosingCountsReportsAndFilesTheOpening)
{
    abrirCaixa(hoje(), 2, 1, QStringLiteral("R"), Currency(50));
    // Paid 70 in cash for a sale of 60, with 10 of change. The count must expect 70 - 10 = 60, and
    // the fund of 50 with which the terminal was opened stays out.
    vendaPaga(1, Currency(60), Currency(10), {{1, Currency(70)}});
    definirConfig(QStringLiteral("CFG_FECCXSALVARAUTOMATICAMENTE"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_FECCXPATHSALVARREL"), db.dir() + QStringLiteral("/salvos"));
    // The store's name is kept to be put back at the end, since md is used beyond this heading.
    // The accented name is what shows whether the report and its saved copy use the encodings
    // expected of them.
    const QString fantasia = md.sLOJ_FANTASIA;
    md.sLOJ_FANTASIA = QStringLiteral("PÃO DE AÇÚCAR"); // the report's heading carries accents
    definirConfig(QStringLiteral("CFG_SALVARFECHAMENTOINTEGRACAO"), QStringLiteral("S"));
    FechatoCaixa f;
    ASSERT_TRUE(f.Entrar());
    f.cedPDV = QStringLiteral("2");
    ASSERT_TRUE(f.CarregarPDV());
    EXPECT_EQ(f.Troco, Currency(10));
    QString visto;
    Currency trocoPassado;
    // Takes the place of the count screen: it gets the terminal's data from Prosseguir(), does the
    // count on the model and returns whether it was stored. Its return value decides between a
    // closed and a cancelled closing, so it hands on the result of Confirmar().
    f.contar = [&](int loja, int pdv, const QDate &data, int abertura, Currency troco, bool cancelar) {
        EXPECT_TRUE(cancelar);
        trocoPassado = troco;
        ContNumerario c;
        if (!c.Construir(loja, pdv, data, abertura, troco, cancelar))
            return false;
        EXPECT_EQ(c.linhas[0].CTG_VLRSISTEMA, Currency(60));
        EXPECT_TRUE(c.DefinirValor(0, QStringLiteral("60")));
        return c.Confirmar();
    };
    // The viewing file has to be read inside this hook, because it is deleted once the viewer is
    // done. Its text is Latin-1, and it is kept in visto to be compared with the saved copy.
    f.visualizar = [&](const QString &arquivo, const QString &titulo, const QString &) {
        QFile rel(arquivo);
        EXPECT_TRUE(rel.open(QIODevice::ReadOnly));
        visto = QString::fromLatin1(rel.readAll());
        EXPECT_EQ(titulo, "Fechamento de Caixa");
    };
    prompter.responder(true, QStringLiteral("Confirma fechamento de caixa?"))
        .responder(false, QStringLiteral("Deseja realizar a impressão do fechamento de caixa?"))
        .esperarMensagem(QStringLiteral("PDV Fechado com sucesso."));
    EXPECT_EQ(f.Prosseguir(), FechatoCaixa::Resultado::Fechado);
    EXPECT_EQ(trocoPassado, Currency(10));
    EXPECT_EQ(situacao(), "F");
    EXPECT_TRUE(visto.contains(QStringLiteral("CONTAGEM DE NUMERARIOS"))) << visto.toStdString();
    EXPECT_FALSE(QFile::exists(md.sPathTMPRelatorio + QStringLiteral("/FECHATOCAIXA.TXT"))) << "the viewing file goes";
    // The saved copy is the report's text for the store's computer: UTF-8, one line feed a line.
    QFile salvo(db.dir() + QStringLiteral("/salvos/") + FechatoCaixa::NomeCopiaSalva(hoje(), 2, 1));
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    // Both files hold the same text in different forms: the viewed one Latin-1 with carriage
    // returns, the saved one UTF-8 without them. Removing the returns from visto must give the
    // copy exactly.
    const QByteArray copia = salvo.readAll();
    EXPECT_FALSE(copia.contains('\r'));
    EXPECT_TRUE(visto.contains(QStringLiteral("PÃO DE AÇÚCAR")));
    EXPECT_EQ(QString::fromUtf8(copia), QString(visto).remove(QLatin1Char('\r')));
    EXPECT_TRUE(QFile::exists(FechatoCaixa::NomeIntegracao(md, hoje(), 2, 1)));
    // The name ending in ".tmp" must not be left beside the finished integration file, so that
    // whoever reads the folder finds the complete one alone.
    EXPECT_FALSE(QFile::exists(FechatoCaixa::NomeIntegracao(md, hoje(), 2, 1) + QStringLiteral(".tmp")));
    EXPECT_FALSE(md.ExisteControleOperacao());
    md.sLOJ_FANTASIA = fantasia;
}

// Closing this terminal's own opening takes it off the terminal (its title bar shows the cash
// register not opened); closing another terminal's leaves this one's as it was.
TEST_F(FechamentoTest, ClosingTheTerminalsOwnOpeningTakesItOffTheTerminal)
{
    for (const int pdv : {1, 2}) {
        SCOPED_TRACE(pdv);
        abrirCaixa(hoje(), pdv, pdv, QStringLiteral("R"), Currency(0));
        // Gives the running terminal an opening of today before each turn. It has to be done
        // inside the loop, as closing the terminal's own opening clears both values and the next
        // turn would start without them.
        md.dCAI_DATA = hoje();
        md.iCAI_ABERTURA = 1;
        FechatoCaixa f;
        ASSERT_TRUE(f.Entrar());
        f.cedPDV = QString::number(pdv);
        ASSERT_TRUE(f.CarregarPDV());
        // Nothing was sold and the fund is zero, so the count is confirmed with no amount typed
        // and no explanation.
        f.contar = [](int loja, int p, const QDate &data, int abertura, Currency troco, bool cancelar) {
            ContNumerario c;
            return c.Construir(loja, p, data, abertura, troco, cancelar) && c.Confirmar();
        };
        f.visualizar = [](const QString &, const QString &, const QString &) {};
        prompter.responder(true, QStringLiteral("Confirma fechamento de caixa?"))
            .responder(false, QStringLiteral("Deseja realizar a impressão do fechamento de caixa?"))
            .esperarMensagem(QStringLiteral("PDV Fechado com sucesso."));
        ASSERT_EQ(f.Prosseguir(), FechatoCaixa::Resultado::Fechado);
        // When pdv is this terminal the date becomes invalid and the number 0; for the other
        // terminal the date stays and the number is still 1.
        EXPECT_EQ(md.dCAI_DATA.isValid(), pdv != md.iPDV_CODIGO);
        EXPECT_EQ(md.iCAI_ABERTURA, pdv == md.iPDV_CODIGO ? 0 : 1);
    }
}

// A count that comes out short prints the voucher the operator signs, on the printer of the
// cash-difference voucher, through the hook the program fills at start.
TEST_F(FechamentoTest, ShortCountPrintsTheVoucherTheOperatorSigns)
{
    // The port given to the printer starts with "file:", which sends the voucher to this file in
    // the test's folder, where it can be read back after the closing.
    const QString porta = db.dir() + QStringLiteral("/vale.txt");
    executar(QStringLiteral("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_TERMICA, IMP_TIPOCOLUNA, IMP_AJUSTBOB) "
                            "VALUES (1, 9, 'S', 1, 1)"));
    executar(QStringLiteral("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, :PDV, 9, :P)"),
             {{"PDV", md.iPDV_CODIGO}, {"P", QStringLiteral("file:") + porta}});
    executar(QStringLiteral("INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 102, 'Vale')"));
    // Completes the chain the printing follows: report 102 on this terminal goes to printer 9, and
    // printer 9 on this terminal has the port above. The rows use the running terminal's number,
    // not 2, the terminal being closed.
    executar(QStringLiteral("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 102, :PDV, 9)"),
             {{"PDV", md.iPDV_CODIGO}});
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("N"));
    definirConfig(QStringLiteral("CFG_FECHIMPRVALEFALTCAIXA"), QStringLiteral("S"));
    // Fills the hook as the program does at start. It sits in a single object that outlives the
    // test, so it is emptied again after the closing.
    FechamentoServicos::instancia().imprValeAutoFechCaixa = [](Currency diferenca, const QDate &data, const QString &operador) {
        (void)Untfuncoes::ImprimirValeFechamentoCaixa(diferenca, data, operador);
    };
    abrirCaixa(hoje(), 2, 1, QStringLiteral("R"), Currency(50));
    vendaPaga(1, Currency(60), Currency(10), {{1, Currency(70)}});
    FechatoCaixa f;
    ASSERT_TRUE(f.Entrar());
    f.cedPDV = QStringLiteral("2");
    ASSERT_TRUE(f.CarregarPDV());
    f.contar = [&](int loja, int pdv, const QDate &data, int abertura, Currency troco, bool cancelar) {
        ContNumerario c;
        if (!c.Construir(loja, pdv, data, abertura, troco, cancelar))
            return false;
        // Being short, this count needs an explanation before Confirmar() stores it, which is why
        // Explicacao is filled right after.
        EXPECT_TRUE(c.DefinirValor(0, QStringLiteral("47,50"))); // 12,50 short of the 60,00 expected
        c.Explicacao = QStringLiteral("Troco errado");
        return c.Confirmar();
    };
    f.visualizar = [](const QString &, const QString &, const QString &) {};
    prompter.responder(true, QStringLiteral("Confirma fechamento de caixa?"))
        .responder(false, QStringLiteral("Deseja realizar a impressão do fechamento de caixa?"))
        .esperarMensagem(QStringLiteral("PDV Fechado com sucesso."));
    EXPECT_EQ(f.Prosseguir(), FechatoCaixa::Resultado::Fechado);
    FechamentoServicos::instancia().imprValeAutoFechCaixa = nullptr;
    QFile vale(porta);
    ASSERT_TRUE(vale.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(vale.readAll());
    // The amount is 60,00 - 47,50 = 12,50, printed in figures and in words. "Autorizo o desconto
    // de (doze reais e" takes 36 characters, and a blank and "cinquenta" would make it 46, past
    // the 40 columns, so the line breaks there.
    EXPECT_TRUE(texto.contains(QStringLiteral("VALE                            R$ 12,50"))) << texto.toStdString();
    // wrapped at a blank on the 40 columns of the printer
    EXPECT_TRUE(texto.contains(QStringLiteral("Autorizo o desconto de (doze reais e\r\ncinquenta centavos)."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Assinatura: ")));
}

TEST_F(FechamentoTest, ClosingOfAnOpenTerminalOffersTheReductionFirst)
{
    abrirCaixa(hoje(), 2, 1);
    FechatoCaixa f;
    ASSERT_TRUE(f.Entrar());
    int reduzido = 0;
    // Takes the place of the reduction screen: it notes which terminal it was given and puts the
    // opening in "R", so that the second CarregarPDV() finds it reduced. If the hook left the
    // opening as "A", the question would come again.
    f.executarReducao = [&](int pdv) {
        reduzido = pdv;
        executar(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'R'"));
    };
    f.cedPDV = QStringLiteral("2");
    prompter
        .responder(true, QStringLiteral("O PDV 2 NÃO ESTÁ REDUZIDO.\rPara poder realizar o fechamento de caixa, é\rnecessário fazer "
                                        "primeiramente o processo de\rRedução de Caixa.\rDeseja realizá-lo neste momento?"))
        .esperarMensagem(QStringLiteral("A redução de caixa foi concluída. Agora, é possível dar andamento ao processo de Fechamento de Caixa."));
    EXPECT_FALSE(f.CarregarPDV()) << "the operator loads the terminal again";
    EXPECT_EQ(reduzido, 2);
    EXPECT_TRUE(f.CarregarPDV());
    // A cancelled count writes nothing.
    f.contar = [](int, int, const QDate &, int, Currency, bool) { return false; };
    // The hook answers false, as a count screen left without confirming does. The opening stays in
    // "R", ready for another try, and no operation marker is left for the recovery to find.
    EXPECT_EQ(f.Prosseguir(), FechatoCaixa::Resultado::Cancelado);
    EXPECT_EQ(situacao(), "R");
    EXPECT_FALSE(md.ExisteControleOperacao());
}

} // namespace

namespace {

// Adds to the closing fixture the permission for the daily update and the long texts that carry
// the date. The day under test is the one opened by the base set-up; aberto() reads whether it is
// still open, "S", or closed, "N".
class EncerramentoDiaTest : public FechamentoTest
{
protected:
    void SetUp() override
    {
        FechamentoTest::SetUp();
        executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                                "VALUES (1, 'GERENTE', 'AtualizacaoDiaria', '2')"));
        prompter.permitirMensagem(QStringLiteral("Aguarde, processando..."));
    }
    // The whole question is compared, with the date in it twice, so it is built from hoje(). A
    // test that closes another day has to compose its own text.
    QString confirmacao() const
    {
        const QString d = hoje().toString(QStringLiteral("dd/MM/yyyy"));
        return QStringLiteral("Se o encerramento do dia for realizado, NÃO será possível abrir outro caixa com a data ") + d
             + QStringLiteral(".\r\rDeseja realmente encerrar o dia ") + d + QStringLiteral("?");
    }
    QString aberto() { return ler(QStringLiteral("SELECT CAI_ABERTO FROM CAIXASITUACAO WHERE CAI_DATA = :D"), {{"D", hoje()}}).asString(); }
    // The last message when nothing is left undone. With jobs pending the text starts the same way
    // but goes on differently, so expecting this one also checks that no job failed.
    QString sucesso() const
    {
        return QStringLiteral("Atualização do dia ") + hoje().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" realizada com sucesso.");
    }
};

TEST_F(EncerramentoDiaTest, RefusedWhileATerminalOfTheDayIsOpenAndDoneAfter)
{
    // One terminal in each situation. The closed one must not be named in the message, the reduced
    // one is named for its closing and the open one for both steps.
    abrirCaixa(hoje(), 1, 1, QStringLiteral("F"));
    abrirCaixa(hoje(), 2, 1, QStringLiteral("R"));
    abrirCaixa(hoje(), 3, 1, QStringLiteral("A"));
    // A pre-sale of the day, to be found again after the refusal or gone after the closing; it is
    // the row that shows that the update went on past the day itself.
    executar(QStringLiteral("INSERT INTO PREVENDA (LOJ_CODIGO, PRV_CONTROLE, CAI_DATA) VALUES (1, 1, :D)"), {{"D", hoje()}});
    prompter.esperarMensagem(QStringLiteral("NÃO SERÁ POSSÍVEL FAZER A ATUALIZAÇÃO DIÁRIA.\rFoi constatado o seguinte:\r"
                                            "- O PDV 2 está reduzido (pendente fechamento de caixa);\r"
                                            "- O PDV 3 está aberto (pendente redução e fechamento de caixa)."));
    Untfuncoes::EncerramentoDia(0);
    EXPECT_EQ(aberto(), "S");

    executar(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'F'"));
    // An open delivery, unlike an open terminal, does not forbid the closing. It only adds a
    // question before the usual confirmation, so two answers are queued and then the success.
    venda(hoje(), 9, 2, QStringLiteral("A"), 1, 1);
    prompter.responder(true, QStringLiteral("Foi constatado o seguinte:\r- há pedido aberto (venda Delivery)\r\r"
                                            "Deseja encerrar o dia mesmo assim?"))
        .responder(true, confirmacao())
        .esperarMensagem(sucesso());
    Untfuncoes::EncerramentoDia(0);
    EXPECT_EQ(aberto(), "N");
    EXPECT_FALSE(ler(QStringLiteral("SELECT CAI_DTFECHAMENTO FROM CAIXASITUACAO WHERE CAI_DATA = :D"), {{"D", hoje()}}).isNull());
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM PREVENDA")).asInteger(), 0);
    // The marker file tells the next closing that an update was interrupted. After a complete one
    // it has to be gone, or the follow-up work would be done again.
    EXPECT_FALSE(QFile::exists(Untfuncoes::ArquivoAtualizacaoPendente()));

    // Again: nothing is left to close and nothing changes.
    prompter.esperarMensagem(QStringLiteral("Não há nenhum dia em aberto."));
    Untfuncoes::EncerramentoDia(0);
    EXPECT_EQ(aberto(), "N");
}

// On a store synchronised with the head office every sale and item of the closed day leaves with a
// head-office sale type (another sale's of the same opening and mode, else the mode); a store left
// in offline contingency starts the next day in normal emission.
TEST_F(EncerramentoDiaTest, ClosedDayLeavesEverySaleWithItsHeadOfficeTypeAndTheEmissionNormal)
{
    md.gb_Sincronismo = true;
    md.gb_NFCSAT = true;
    // Starts with the emission type on "1", the contingency; the last check wants "0" after the
    // closing.
    definirConfig(QStringLiteral("CFG_NFCETIPOEMISSAO"), QStringLiteral("1"));
    abrirCaixa(hoje(), 1, 1, QStringLiteral("F"));
    // Sales 1 and 2 are of mode 1 and sale 3 of mode 2, all of the same opening. With sale 1 alone
    // given the head-office type 7, this yields one sale to copy from, one that can copy and one
    // that has nothing to copy.
    for (const auto &[controle, tipo] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 2}})
        venda(hoje(), controle, tipo, QStringLiteral("F"), 1, 1, 1);
    executar(QStringLiteral("UPDATE VENDA SET VEN_TIPOVENDASITE = 7 WHERE VEN_CONTROLE = 1"));
    // Only the first words of the message are expected: they are common to the success and to the
    // text with pending jobs, and with the synchronism on the rest depends on jobs this test does
    // not examine.
    prompter.responder(true, confirmacao()).esperarMensagemContendo(QStringLiteral("Atualização do dia "));
    Untfuncoes::EncerramentoDia(0);
    ASSERT_EQ(aberto(), "N") << prompter.textos().join('|').toStdString();
    const struct
    {
        // Sale 1 keeps its 7; sale 2 has none and takes the 7 of sale 1, same opening and mode;
        // sale 3 finds no other sale of mode 2 and takes the mode itself, 2. The sale's items must
        // carry the same type.
        int controle, tipoSite;
    } esperados[] = {{1, 7}, {2, 7}, {3, 2}};
    for (const auto &e : esperados) {
        SCOPED_TRACE(e.controle);
        const SqlParams c{{"C", e.controle}};
        EXPECT_EQ(ler(QStringLiteral("SELECT VEN_TIPOVENDASITE FROM VENDA WHERE VEN_CONTROLE = :C"), c).asInteger(), e.tipoSite);
        EXPECT_EQ(ler(QStringLiteral("SELECT VIT_TIPOVENDASITE FROM VENDAITEM WHERE VEN_CONTROLE = :C"), c).asInteger(), e.tipoSite);
    }
    EXPECT_EQ(ler(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_NFCETIPOEMISSAO'")).asString(),
              QStringLiteral("0"));
}

// The update's last message says success only when every follow-up job ran; a job without its
// provider, a failed log purge or a movement file left unsent is named instead, the movement at once
// after the export too, and the purge's failure is in the general log with its answer.
TEST_F(EncerramentoDiaTest, TheLastMessageNamesWhatTheFollowUpJobsLeftUndone)
{
    auto &srv = AtualizacaoDiariaServicos::instancia();
    // The present providers are kept for two reasons: they go back at the end, as the object
    // holding them outlives the test, and the purge kept here is also the real one used by some of
    // the cases.
    const auto limpeza = srv.limpezaLog.funcao();
    const auto movimento = srv.exportarMovimento.funcao();
    const QString dia = hoje().toString(QStringLiteral("dd/MM/yyyy"));
    const QString pendencias = QStringLiteral("Atualização do dia ") + dia + QStringLiteral(" realizada, com pendências:\r- ");
    const QString pendente = QStringLiteral("O arquivo de movimento não foi enviado à matriz e continua pendente: ele segue na próxima abertura "
                                            "do dia ou em \"Comunicação\" > \"Enviar arquivo de movimento pendente\".");
    struct Caso
    {
        const char *nome;
        std::function<bool(int &)> limpeza; // empty: no provider
        bool sincronismo, movimentoEnviado;
        QStringList mensagens;
        const char *logGeral; // in the general log afterwards; empty: nothing asked
        bool antigasSaem;     // the audit rows older than the store's 30 days are gone
    };
    // The purge reports its failure through the int: 4 gives the text about the backup, and
    // another answer, 7 here, the general one. The log gets the text with the answer, the operator
    // the text without it. An unsent movement file gives two messages, one right after the export
    // and one in the closing summary.
    const Caso casos[] = {
        {"everything ran: the store's real purge of the rows older than its period", limpeza, false, true, {sucesso()}, "", true},
        {"the purge's backup failed", [](int &r) { r = 4; return false; }, false, true,
         {pendencias + QStringLiteral("limpeza do banco de log: Erro ao tentar realizar o backup do banco de log.")},
         "Erro ao tentar realizar o backup do banco de log. iResposta = 4", false},
        {"the purge failed otherwise", [](int &r) { r = 7; return false; }, false, true,
         {pendencias + QStringLiteral("limpeza do banco de log: Erro ao executar o processo de limpeza do banco de log.")},
         "Erro ao executar o processo de limpeza do banco de log. iResposta = 7", false},
        {"no purge in this program", {}, false, true, {pendencias + QStringLiteral("limpeza do banco de log: não executada, indisponível")}, "", false},
        {"the movement file waits", limpeza, true, false,
         {pendente, pendencias + QStringLiteral("arquivo de movimento não enviado à matriz (pendente de envio)")}, "", true},
        {"the movement file went", limpeza, true, true, {sucesso()}, "", true},
    };
    definirConfig(QStringLiteral("CFG_LOG"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_LOGDIAS"), QStringLiteral("30"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The previous case has closed the day, so it is opened again; otherwise the next call
        // would find no day to close.
        executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'S' WHERE CAI_DATA = :D"), {{"D", hoje()}});
        {
            // The audit log is a database of its own, so the old row is written through a separate
            // connection. It is committed here because the purge runs on another connection and
            // would not see it before.
            auto att = FbAttachment::attach(db.log());
            auto tr = att->startTransaction();
            // Dated 40 days back, past the 30 days set in CFG_LOGDIAS, so a purge that works has
            // to remove it.
            att->execute(*tr, QStringLiteral("INSERT INTO LOG (LOJ_CODIGO, LOG_DATA, LOG_DESCRICAO) VALUES (1, :D, 'antiga')"), {{"D", hoje().addDays(-40)}});
            tr->commit();
        }
        // The general log is deleted before each case, so that a text found in it afterwards was
        // written by this case and not by an earlier one.
        QFile::remove(MDLogs(md).ArquivoLogGeral());
        srv.limpezaLog = c.limpeza;
        md.gb_Sincronismo = c.sincronismo;
        int envios = 0;
        // Counts the sendings and answers what the case says. Without synchronism it must not be
        // called at all, with it exactly once.
        srv.exportarMovimento = [&](int, bool soComMovimento) {
            ++envios;
            EXPECT_FALSE(soComMovimento) << "the daily update sends whether or not a day is known to wait";
            return c.movimentoEnviado;
        };
        prompter.responder(true, confirmacao());
        for (const QString &m : c.mensagens)
            prompter.esperarMensagem(m);
        Untfuncoes::EncerramentoDia(0);
        md.gb_Sincronismo = false;
        EXPECT_TRUE(prompter.semRespostasPendentes());
        EXPECT_EQ(aberto(), "N");
        EXPECT_EQ(envios, c.sincronismo ? 1 : 0);
        QFile geral(MDLogs(md).ArquivoLogGeral());
        const QString log = geral.open(QIODevice::ReadOnly) ? QString::fromUtf8(geral.readAll()) : QString();
        // The first character is tested: an empty text means that the case makes no demand on the
        // log, and the check is skipped.
        if (*c.logGeral) {
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.logGeral))) << log.toStdString();
        }
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        const qint64 antigas = att->query(*tr, QStringLiteral("SELECT COUNT(*) FROM LOG WHERE LOG_DESCRICAO = 'antiga'"))->Field(0).asInteger();
        // Cases whose purge does not run leave their old row behind, so the rows pile up from one
        // case to the next: hence "greater than 0" and not "equal to 1". The next real purge must
        // remove all of them, so there the count is 0.
        if (c.antigasSaem)
            EXPECT_EQ(antigas, 0) << "the rows older than the period stayed";
        else
            EXPECT_GT(antigas, 0);
    }
    srv.limpezaLog = limpeza;
    srv.exportarMovimento = movimento;
}

// With the setting on, the day closing prints the tab cards still open on the printer of that
// report before it closes the day.
TEST_F(EncerramentoDiaTest, OpenTabCardsReportPrintedWhenTheSettingAsks)
{
    const QString porta = db.dir() + QStringLiteral("/cartoes.txt");
    executar(QStringLiteral("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_TERMICA, IMP_TIPOCOLUNA, IMP_AJUSTBOB) "
                            "VALUES (1, 9, 'S', 1, 1)"));
    executar(QStringLiteral("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, :PDV, 9, :P)"),
             {{"PDV", md.iPDV_CODIGO}, {"P", QStringLiteral("file:") + porta}});
    executar(QStringLiteral("INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 86, 'Cartões abertos')"));
    // Report 86 on this terminal goes to printer 9, whose port is the file above. Without this row
    // the report would have no printer named for it here.
    executar(QStringLiteral("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 86, :PDV, 9)"),
             {{"PDV", md.iPDV_CODIGO}});
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("N"));
    definirConfig(QStringLiteral("CFG_CARIMPRELCARTOESABERTOSAUTO"), QStringLiteral("S"));
    prompter.permitirMensagem(QStringLiteral("Aguarde, emitindo Rel. Cartões Abertos..."));
    prompter.responder(true, confirmacao()).esperarMensagem(sucesso());
    Untfuncoes::EncerramentoDia(0);
    EXPECT_EQ(aberto(), "N");
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Kept as bytes and as Latin-1 text. The heading has no accents and can be searched in the
    // text; the line "Não há cartão aberto" has them in the printer's table, so it must be
    // compared byte by byte after the same conversion.
    const QByteArray bytes = f.readAll();
    const QString texto = QString::fromLatin1(bytes);
    EXPECT_TRUE(texto.contains(QStringLiteral("* * *  CARTOES ABERTOS * * *"))) << texto.toStdString();
    // in the printer's character table (CP850 when the registration names none)
    EXPECT_TRUE(bytes.contains(PaginasCodigo::converter(QStringLiteral("- Não há cartão aberto."), PaginaCodigo::CP850)));
}

// The day's pre-orders go with the closed day in homologation too (only the pre-sales wait for it);
// a synchronised day without sales leaves its promotions to be imported again.
TEST_F(EncerramentoDiaTest, TheClosedDayTakesItsPreOrdersAndFreesThePromotionsOfADayWithoutSales)
{
    AtualizacaoDiariaServicos &srv = AtualizacaoDiariaServicos::instancia();
    // Here the whole provider entry is copied and later put back, where other tests keep just its
    // function. It is replaced because two of the cases have the synchronism on.
    const auto antesExportar = srv.exportarMovimento;
    srv.exportarMovimento = [](int, bool) { return true; }; // nothing to send here
    struct Caso
    {
        bool homologacao, sincronismo, venda;
        qint64 preVendas;         // left after the closing
        bool promocaoLiberada;
    };
    // The first case shows that the pre-sale stays in homologation, the second that a synchronised
    // day without sales has its promotion freed, and the third, which differs from it by one sale,
    // that the promotion then stays as it was.
    const Caso casos[] = {
        {true, false, false, 1, false},
        {false, true, false, 0, true},
        {false, true, true, 0, false},
    };
    const bool homologacao = md.gb_SISTHMLG, sincronismo = md.gb_Sincronismo;
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(n);
        // one day after the other, each the only open day when it closes
        const QDate d = hoje().addDays(n);
        // n is 0 for the day already opened by SetUp and is raised by this test, so later days are
        // opened here. From this line on n runs 1, 2, 3 and numbers the pre-sale and the
        // promotion, 901 to 903, which keeps the cases' rows apart.
        if (n++ > 0)
            abrirDia(d);
        abrirCaixa(d, 1, 1, QStringLiteral("F"));
        if (c.venda)
            venda(d, 1, 1, QStringLiteral("F"), 1, 1, 1);
        executar(QStringLiteral("INSERT INTO PREPEDIDO (LOJ_CODIGO, CAI_DATA, PPD_PREPEDIDO, PPD_SITUACAO) VALUES (1, :D, 'P1', 'F')"), {{"D", d}});
        executar(QStringLiteral("INSERT INTO PREVENDA (LOJ_CODIGO, PRV_CONTROLE, CAI_DATA) VALUES (1, :N, :D)"), {{"N", n}, {"D", d}});
        executar(QStringLiteral("INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_DTULTIMPORTACAO) VALUES (1, :N, 'P', :D)"),
                 {{"N", 900 + n}, {"D", d}});
        md.gb_SISTHMLG = c.homologacao;
        md.gb_Sincronismo = c.sincronismo;
        const QString data = d.toString(QStringLiteral("dd/MM/yyyy"));
        prompter.responder(true, QStringLiteral("Se o encerramento do dia for realizado, NÃO será possível abrir outro caixa com a data ") + data
                                     + QStringLiteral(".\r\rDeseja realmente encerrar o dia ") + data + QStringLiteral("?"));
        prompter.permitirMensagem(QStringLiteral("Atualização do dia ") + data + QStringLiteral(" realizada com sucesso."));
        // Called for a given day, not through EncerramentoDia(), since the days of the later cases
        // lie after today. The success message is merely permitted, so the outcome is judged by
        // the return value and the tables.
        EXPECT_TRUE(Untfuncoes::AtualizacaoDiaria(d, 0));
        // Both switches go back right after the call and before the checks, so that no case leaves
        // them changed for the next one.
        md.gb_SISTHMLG = homologacao;
        md.gb_Sincronismo = sincronismo;
        EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM PREPEDIDO WHERE CAI_DATA = :D"), {{"D", d}}).asInteger(), 0);
        EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM PREVENDA WHERE CAI_DATA = :D"), {{"D", d}}).asInteger(), c.preVendas);
        // A promotion is freed by emptying its last import date. The test therefore compares "is
        // null" with what the case expects, and a date left in place means it will not be imported
        // again.
        EXPECT_EQ(ler(QStringLiteral("SELECT PRM_DTULTIMPORTACAO FROM CADPROMOCAO WHERE PRM_CONTROLE = :N"), {{"N", 900 + n}}).isNull(),
                  c.promocaoLiberada);
    }
    srv.exportarMovimento = antesExportar;
}

// Open pre-orders stop the update before anything of the day is written or asked.
TEST_F(EncerramentoDiaTest, OpenPreOrdersStopTheUpdateBeforeAnyWrite)
{
    AtualizacaoDiariaServicos &srv = AtualizacaoDiariaServicos::instancia();
    const auto antes = srv.prePedidosAbertos;
    int listas = 0;
    // The answer true means that the operator chose to deal with the open pre-orders, and it ends
    // the update with false. The counter shows that the list came up exactly once.
    srv.prePedidosAbertos = [&](const QDate &) { ++listas; return true; }; // the operator goes to import them
    abrirCaixa(hoje(), 1, 1, QStringLiteral("F"));
    // Two baits for work done too early: an orphan table sale, which the update would delete, and
    // an open delivery, which would raise a question. The sale must still exist and the list of
    // questions must be empty at the end.
    venda(hoje(), 7, 3, QStringLiteral("F"), 1, 1); // a table sale without its table row
    venda(hoje(), 8, 2, QStringLiteral("A"), 1, 1); // an open delivery: its question does not come
    executar(QStringLiteral("INSERT INTO PREPEDIDO (LOJ_CODIGO, CAI_DATA, PPD_PREPEDIDO, PPD_SITUACAO) VALUES (1, :D, 'P1', 'A')"), {{"D", hoje()}});
    EXPECT_FALSE(Untfuncoes::AtualizacaoDiaria(hoje(), 0));
    srv.prePedidosAbertos = antes;
    EXPECT_EQ(listas, 1);
    EXPECT_TRUE(prompter.perguntas.isEmpty()) << prompter.perguntas.join(u'|').toStdString();
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VEN_CONTROLE = 7")).asInteger(), 1) << "nothing deleted yet";
    EXPECT_EQ(aberto(), "S");
}

// The day closing asks in its own box: titled "ENCERRAMENTO DE DIA", "Não" first, the close button
// and F12 for the fiscal menu; the box answers what the operator chose.
TEST_F(EncerramentoDiaTest, TheClosingIsConfirmedInItsOwnBox)
{
    struct Anotador : Prompter
    {
        ScriptedPrompter &roteiro;
        QStringList caixas;
        explicit Anotador(ScriptedPrompter &r) : roteiro(r) {}
        void mensagem(const PromptMessage &m) override { roteiro.mensagem(m); }
        bool confirmar(const PromptQuestion &q) override
        {
            // Puts what the question asks of its box into one line: title, first button, fiscal
            // menu key and close button. A box with all of them gives "ENCERRAMENTO DE DIA botao=2
            // F12 fechar", and a missing option simply drops its word.
            caixas << QStringLiteral("%1 botao=%2%3%4").arg(q.titulo).arg(q.botao).arg(q.menuFiscal ? " F12" : "").arg(q.fechar ? " fechar" : "");
            return roteiro.confirmar(q);
        }
        bool credenciais(const QString &t, const QString &m, bool touch, PromptCredentials &out) override
        {
            return roteiro.credenciais(t, m, touch, out);
        }
    } anotador(prompter);
    PromptService::instalar(&anotador);
    // Two boxes come: the one of EncerramentoDia(), answered "no" so that the day stays open, and
    // the one shown directly, answered "yes". The second returns true but closes nothing by
    // itself, so the day is still "S" at the end.
    prompter.responder(false, confirmacao()).responder(true, confirmacao());
    Untfuncoes::EncerramentoDia(0);
    EXPECT_TRUE(TfrmMensagemEncerramentoDia::ExibirForm(hoje()));
    PromptService::instalar(&prompter);
    // QStringList(2, text) is a list with the same text twice: both ways of showing the box must
    // ask for the same title, buttons and key.
    EXPECT_EQ(anotador.caixas, QStringList(2, QStringLiteral("ENCERRAMENTO DE DIA botao=2 F12 fechar")));
    EXPECT_EQ(aberto(), "S");
}

TEST_F(EncerramentoDiaTest, AnswerNoKeepsTheDayOpen)
{
    prompter.responder(false, confirmacao());
    Untfuncoes::EncerramentoDia(0);
    EXPECT_EQ(aberto(), "S");
    // A closing refused by the operator must not leave the marker, or the next closing would take
    // the day for one interrupted halfway and finish it without asking.
    EXPECT_FALSE(QFile::exists(Untfuncoes::ArquivoAtualizacaoPendente()));
}

// The end of a day closing in a store that is not open 24 hours: the store's updater always starts,
// and the day's copy for the integration is written only when the day really closed.
TEST_F(EncerramentoDiaTest, TheUpdaterStartsWhateverTheUpdateDidAndTheIntegrationCopyOnlyAfterIt)
{
    struct Caso
    {
        bool confirma;
        const char *aberto;
        bool integracao;
    };
    for (const Caso &c : {Caso{false, "S", false}, Caso{true, "N", true}}) {
        SCOPED_TRACE(c.confirma);
        const QString pasta = db.dir() + QStringLiteral("/programa");
        ASSERT_TRUE(QDir().mkpath(pasta));
        const QString marca = pasta + QStringLiteral("/atualizador.txt");
        // The file of the turn before is removed; if it stayed, the wait below would end at once
        // and prove nothing about this turn.
        QFile::remove(marca);
        QFile atualizador(pasta + QStringLiteral("/MendroUpdate"));
        ASSERT_TRUE(atualizador.open(QIODevice::WriteOnly));
        // A small shell script under the updater's name, which writes its first argument to the
        // marker file. Reading that file back shows both that the program was started and with
        // which argument. It is closed before use, so that its text is on disk, and given the
        // right to execute.
        atualizador.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\n").arg(marca).toUtf8());
        atualizador.close();
        atualizador.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        md.sPathExecApli = pasta;
        definirConfig(QStringLiteral("CFG_SALVARCAIXADIARIOINTEGRACAO"), QStringLiteral("S"));
        int copias = 0;
        auto &srv = AtualizacaoDiariaServicos::instancia();
        const auto antes = srv.caixaDiarioIntegracao.funcao();
        // Counts the copies asked for. With the setting on in both turns, the difference between 0
        // and 1 comes from whether the day was really closed.
        srv.caixaDiarioIntegracao = [&](const QDate &) { ++copias; };
        prompter.responder(c.confirma, confirmacao());
        if (c.confirma)
            prompter.esperarMensagem(sucesso());
        Untfuncoes::EncerramentoDia(0);
        srv.caixaDiarioIntegracao = antes;
        EXPECT_EQ(aberto(), c.aberto);
        EXPECT_EQ(copias, c.integracao ? 1 : 0);
        QElapsedTimer t;
        t.start();
        // The updater runs as a process of its own and may write after EncerramentoDia() has
        // returned, so the file is polled for up to 5 seconds. The size is tested and not the
        // existence, because the shell creates the file empty before echo fills it; a missing file
        // also has size 0.
        while (QFileInfo(marca).size() == 0 && t.elapsed() < 5000)
            QThread::msleep(20);
        QFile lido(marca);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly)) << "the updater was not started";
        EXPECT_EQ(lido.readAll().trimmed(), "/D");
    }
}

// A crash after the day row was committed: the next closing finishes the update (the rows after
// it go, the success is told once) without asking again and without touching the day row.
TEST_F(EncerramentoDiaTest, AnUpdateInterruptedAfterTheDayClosedIsFinishedAtTheNextClosing)
{
    // Builds the state a crash leaves: the day row already "N", a pre-sale not yet deleted and the
    // marker file with the day in the form yyyy-MM-dd. Without the marker, a closed day would just
    // be answered with "no open day".
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'N' WHERE CAI_DATA = :D"), {{"D", hoje()}});
    executar(QStringLiteral("INSERT INTO PREVENDA (LOJ_CODIGO, PRV_CONTROLE, CAI_DATA) VALUES (1, 1, :D)"), {{"D", hoje()}});
    QFile marca(Untfuncoes::ArquivoAtualizacaoPendente());
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.write(hoje().toString(QStringLiteral("yyyy-MM-dd")).toLatin1());
    marca.close();
    // No answer is queued, only the success message: the operator confirmed the day before the
    // interruption. The second call shows that the recovery is done once, as the marker is gone
    // and no open day is found.
    prompter.esperarMensagem(sucesso());
    Untfuncoes::EncerramentoDia(0);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM PREVENDA")).asInteger(), 0);
    EXPECT_FALSE(QFile::exists(Untfuncoes::ArquivoAtualizacaoPendente()));
    prompter.esperarMensagem(QStringLiteral("Não há nenhum dia em aberto."));
    Untfuncoes::EncerramentoDia(0);
}

} // namespace

// The reduction and the closing of a terminal that issues NFC-e first tell the operator of its
// documents left pending or in contingency (the invoice module's list, for the terminal shown),
// before the reduction's question and before the count; a terminal without NFC-e is not asked.
TEST_F(FechamentoTest, ReductionAndClosingOfAnNFCeTerminalListItsPendingDocumentsFirst)
{
    struct Caso
    {
        const char *nome;
        bool nfce;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"NFC-e terminal", true, {QStringLiteral("nfce 2 antes de 0 perguntas")}},
        {"no NFC-e", false, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both switches are set for the NFC-e case and both cleared for the other, so the two
        // turns differ in nothing else.
        md.gb_NFCSAT = c.nfce;
        md.gb_PDVTrabNotaFiscCons = c.nfce;
        QStringList chamados;
        // Notes the terminal and how many questions had been asked by then. "antes de 0 perguntas"
        // proves that the list came before the confirmation of the reduction; had it come after,
        // the number would be 1.
        AberturaServicos::instancia().listarNFCeContingencia = [&](int pdv) {
            chamados << QStringLiteral("nfce %1 antes de %2 perguntas").arg(pdv).arg(prompter.perguntas.size());
        };
        AberturaServicos::instancia().enviarFidelidade = [] {};
        executar(QStringLiteral("DELETE FROM CAIXA"));
        abrirCaixa(hoje(), 2, 1, QStringLiteral("A"), Currency(100));
        // Empties the prompter's record, since the count of questions noted by the hook has to
        // start at 0 in each turn.
        prompter.limpar();
        ReducaoCaixa r;
        ASSERT_TRUE(r.Entrar());
        r.cedPDV = QStringLiteral("02");
        ASSERT_TRUE(r.CarregarPDV());
        prompter.responder(false, QStringLiteral("Confirma a redução de caixa?"));
        EXPECT_FALSE(r.Confirmar());
        EXPECT_EQ(chamados, c.esperados);

        chamados.clear();
        prompter.limpar();
        // The reduction above was answered "no", so the opening is still "A". It is set to "R" by
        // SQL, because the closing would otherwise offer the reduction first.
        executar(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'R'"));
        FechatoCaixa f;
        ASSERT_TRUE(f.Entrar());
        f.cedPDV = QStringLiteral("2");
        ASSERT_TRUE(f.CarregarPDV());
        bool contou = false;
        // By the time the count is asked for, the list must already have been shown, which is
        // checked from inside this hook. It returns false, so nothing is counted and the closing
        // ends as cancelled with the opening in "R".
        f.contar = [&](int, int, const QDate &, int, Currency, bool) {
            contou = true;
            EXPECT_EQ(chamados, c.esperados) << "listed before the count";
            return false;
        };
        EXPECT_EQ(f.Prosseguir(), FechatoCaixa::Resultado::Cancelado);
        EXPECT_TRUE(contou);
        EXPECT_EQ(situacao(), "R");
    }
    // The hooks set in the loop refer to chamados, a local that no longer exists. A fresh, empty
    // object replaces them all, so no later test can call into it.
    AberturaServicos::instancia() = AberturaServicos();
}

// "Fechar Caixa" on the situation panel closes the chosen terminal on a closing screen made for it:
// the terminal loaded on show, neither its search nor the panel button offered; the keyboard
// screen closes once the closing is done, the touch one takes "Sair" for "Voltar" and closes by it.
TEST_F(FechamentoTest, SituationPanelClosesTheChosenTerminalOnAScreenForIt)
{
    MenuOperacionalServicos &menu = MenuOperacionalServicos::instancia();
    // The copies are taken before RegistrarTelasFechamentoCaixa(), which fills hooks in these
    // shared objects. menu is a reference to the live object and menuAntes a copy by value; taken
    // later, it would already hold the new hooks.
    const MenuOperacionalServicos menuAntes = menu;
    const AberturaServicos aberturaAntes = AberturaServicos::instancia();
    const MicroTerminalServicos microAntes = MicroTerminalServicos::instancia();
    const AtualizacaoDiariaServicos diariaAntes = AtualizacaoDiariaServicos::instancia();
    RegistrarTelasFechamentoCaixa();
    // Runs on each way out of the test, a failed ASSERT included, and puts back the hooks and the
    // touch switch.
    const auto restaurar = qScopeGuard([&] {
        menu = menuAntes;
        AberturaServicos::instancia() = aberturaAntes;
        MicroTerminalServicos::instancia() = microAntes;
        AtualizacaoDiariaServicos::instancia() = diariaAntes;
        md.bPDV_TOUCHOPERACIONAL = false;
    });
    AberturaServicos::instancia().listarNFCeContingencia = [](int) {};
    AberturaServicos::instancia().enviarFidelidade = [] {};
    definirConfig("CFG_FECCXNAOIMPRIMIR", "S");

    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "keyboard");
        executar(QStringLiteral("DELETE FROM CAIXA"));
        abrirCaixa(hoje(), 2, 1, QStringLiteral("R"), Currency(100));
        md.bPDV_TOUCHOPERACIONAL = touch;
        TfrmConsSituPDV painel;
        painel.Carregar(0, QString());
        ASSERT_TRUE(painel.btnFechar->isEnabled());
        // The panel closes the terminal selected in the grid of reduced ones. With one opening in
        // the table, row 0 is terminal 2.
        painel.grdReduzidos->setCurrentIndex(painel.grdReduzidos->model()->index(0, 0));
        bool aberta = false;
        if (!touch) {
            aoAbrirModal(QStringLiteral("frmFechatoCaixa"), [this, &aberta](QWidget *w) {
                auto *f = static_cast<TfrmFechatoCaixa *>(w);
                aberta = true;
                EXPECT_EQ(f->cedPDV->text(), QStringLiteral("2"));
                EXPECT_TRUE(f->btProsseguir->isEnabled());
                EXPECT_FALSE(f->btnConsultar->isEnabled());
                EXPECT_FALSE(f->btnConsStatPDV->isEnabled());
                if (!f->btnConsultar->isEnabled())
                    tecla(f, Qt::Key_F2); // not offered: no search comes up
                // Registered from inside the first handler because the count screen opens on top
                // of the closing screen, when F5 is pressed below, and that key press does not
                // return until the count is over.
                aoAbrirModal(QStringLiteral("frmContNumerario"), [](QWidget *c) {
                    auto *n = static_cast<TfrmContNumerario *>(c);
                    // Nothing was sold, so the system expects 0 and the 100 counted is a surplus.
                    // A surplus closes without the explanation that a shortfall needs, which is
                    // why no message about it is expected.
                    EXPECT_TRUE(n->modelo->setData(n->modelo->index(0, ModeloContagem::ColManual), QStringLiteral("100"), Qt::EditRole));
                    tecla(n, Qt::Key_F5);
                });
                prompter.responder(true, QStringLiteral("Confirma fechamento de caixa?"))
                    .esperarMensagem(QStringLiteral("PDV Fechado com sucesso."));
                tecla(f, Qt::Key_F5);
                EXPECT_FALSE(f->isVisible()) << "the screen closes after the closing";
                if (f->isVisible())
                    f->done(QDialog::Rejected); // a failed check does not leave the test waiting
            });
        } else {
            aoAbrirModal(QStringLiteral("frmTouchFechatoCaixa"), [&aberta](QWidget *w) {
                auto *f = static_cast<TfrmTouchFechatoCaixa *>(w);
                aberta = true;
                EXPECT_EQ(f->pnlPaginas->currentWidget(), f->pnlDados);
                EXPECT_EQ(f->lblPDV->text(), QStringLiteral("2"));
                EXPECT_TRUE(f->btnConfirmar->isEnabled());
                EXPECT_EQ(f->btnVoltar->text(), QStringLiteral("Sair"));
                EXPECT_FALSE(f->pnlPDV->btnConsStatPDV->isEnabled());
                // The touch screen is opened and left without counting. Nothing is closed in this
                // turn, so its opening must still be "R" at the end, while the keyboard turn ends
                // in "F".
                f->btnVoltar->click();
                EXPECT_FALSE(f->isVisible()) << "\"Sair\" closes the screen";
                if (f->isVisible())
                    f->done(QDialog::Rejected);
            });
        }
        // The panel asks once more before opening the closing screen. The answer and the screen's
        // handler both have to be in place before the click, which returns only after that screen
        // has closed.
        prompter.responder(true, QStringLiteral("Deseja realizar o fechamento de caixa do PDV 2 ?"));
        painel.btnFechar->click();
        EXPECT_TRUE(aberta);
        EXPECT_TRUE(prompter.semRespostasPendentes());
        EXPECT_EQ(situacao(), touch ? "R" : "F");
    }
}
