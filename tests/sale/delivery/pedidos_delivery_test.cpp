// The order side: the lateness of the lists, the lists themselves, the dispatch of open orders and
// the courier closing, through the rule class the keyboard and touch screens share.
#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/delivery/PedidosDelivery.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TfrmConsPedido.h"
#include "sale/delivery/ui/TfrmExpedirPedido.h"
#include "sale/delivery/ui/TfrmTouchCancelarPedido.h"
#include "sale/model/TiposVenda.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace PedidosDelivery;

namespace {

QTime h(int hh, int mm)
{
    return QTime(hh, mm);
}

// ---- Lateness

struct CasoTempo
{
    const char *nome;
    // Selects which of the three time columns is compared: 'A' production, 'E' delivery and, for
    // the other value used, 'G', the overall time.
    QChar modo;
    const char *situacao;
    // Moments in the order's life. An empty QTime stands for a step the order has not reached,
    // such as the dispatch of an order still open.
    QTime abertura, producao, expedicao, fechamento;
    // Allowed minutes for production and for delivery. Zero is used for an order without a time
    // row, for which one full minute is already late.
    int tempoProducao, tempoEntrega;
    QTime agora;
    // The number is right-aligned to four places and followed by " min", so 25 gives two leading
    // blanks and 1439 gives none. A cancelled order has an empty text.
    const char *tempo; // the mode's time column
    bool atrasado;
};

// Derives from the plain parameterised test class and not from DeliveryTeste: CalcularTempos works
// on the values it is given, so these cases need no database.
class TemposPedido : public ::testing::TestWithParam<CasoTempo>
{};

// Fills a Pedido from the case, lets CalcularTempos set the times and the late flag, and compares
// the column that belongs to the mode.
TEST_P(TemposPedido, MinutesAndLatenessFollowTheMode)
{
    const CasoTempo &c = GetParam();
    const QDate hoje(2026, 3, 10);
    Pedido p;
    p.VEN_SITUACAO = QString::fromLatin1(c.situacao);
    p.VDE_HRABERTURA = c.abertura;
    p.VDE_HRENVPRODUCAO = c.producao;
    p.VDE_HREXPEDICAO = c.expedicao;
    p.VDE_HRFECHATO = c.fechamento;
    p.TEMPOPRODUCAO = c.tempoProducao;
    p.TEMPOENTREGA = c.tempoEntrega;
    p.CAI_DATA = hoje.addDays(-1); // an earlier open day is timed on today's cash date
    // The current moment is passed in as an argument, which keeps the results independent of the
    // clock of the machine running the test.
    CalcularTempos(p, c.modo, hoje, QDateTime(hoje, c.agora));
    const QString tempo = c.modo == QLatin1Char('A') ? p.TempoTotalProducao : c.modo == QLatin1Char('E') ? p.TempoTotalEntrega : p.TempoGeral;
    EXPECT_EQ(tempo, QString::fromLatin1(c.tempo)) << c.nome;
    EXPECT_EQ(p.Atrasado, c.atrasado) << c.nome;
}

// An order is late when its minutes exceed the limit, not when they reach it. Dispatched at 19:10
// and looked at 19:45, it has taken 35 minutes against 20 and is late. With a limit of 0, one
// minute is late and zero minutes is not. In overall mode an open order is judged by its
// production time: 9:00 to 9:20 is 20 minutes against 10, so it is late.
INSTANTIATE_TEST_SUITE_P(
    Casos, TemposPedido,
    ::testing::Values(
        CasoTempo{"open within its production time", 'A', "A", h(19, 0), h(19, 0), {}, {}, 30, 20, h(19, 25), "  25 min", false},
        CasoTempo{"open past its production time", 'A', "A", h(19, 0), h(19, 0), {}, {}, 30, 20, h(19, 31), "  31 min", true},
        CasoTempo{"no time row: late after one minute", 'A', "A", h(19, 0), h(19, 0), {}, {}, 0, 0, h(19, 1), "   1 min", true},
        CasoTempo{"no time row: not late in the same minute", 'E', "E", h(19, 0), h(19, 0), h(19, 10), {}, 0, 0, h(19, 10), "   0 min", false},
        CasoTempo{"dispatched past its delivery time", 'E', "E", h(19, 0), h(19, 0), h(19, 10), {}, 30, 20, h(19, 45), "  35 min", true},
        CasoTempo{"settled after midnight counts across it", 'G', "F", h(23, 0), h(23, 20), h(23, 50), h(0, 10), 30, 30, h(1, 0),
                  "  40 min", false},
        CasoTempo{"settled earlier in the morning is not moved", 'G', "F", h(9, 0), h(9, 0), h(10, 0), h(9, 0), 0, 59, h(11, 0), "  60 min",
                  true},
        CasoTempo{"cancelled: no overall time, never late", 'G', "C", h(9, 0), h(9, 0), {}, {}, 0, 0, h(23, 0), "", false},
        CasoTempo{"a long wait keeps the number whole", 'A', "A", h(0, 0), h(0, 0), {}, {}, 30, 0, h(23, 59), "1439 min", true},
        CasoTempo{"overall of an open order is its production", 'G', "A", h(9, 0), h(9, 0), {}, {}, 10, 0, h(9, 20), "  20 min", true}));

// ---- Lists, dispatch and courier closing on a delivery terminal

using PedidosNaLoja = DeliveryTeste;

// Three orders are left open, dispatched and cancelled, and each list is checked for the ones it
// takes. The customer mode returns all three, adds the situation in words and uses the overall
// time.
TEST_F(PedidosNaLoja, ListsTakeTheSituationAndTheCustomerModeTakesEveryOrder)
{
    const int a = pedido();
    const int b = pedido();
    const int c = pedido();
    // A single zero among the sale numbers makes the product zero, so one assertion covers the
    // three entries.
    ASSERT_GT(a * b * c, 0);
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, b, numeroPedido(b), 7));
    // The situation is written directly, which yields a cancelled row without the cancellation's
    // questions and conditions.
    executar("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE VEN_CONTROLE = :V", {{"V", c}});

    // The lower-case letter is deliberate input: it must select the open orders just as 'A' does
    // in the other tests.
    ConsultaPedidos abertos(QLatin1Char('a'), false, 0, false);
    ASSERT_TRUE(abertos.Carregar());
    ASSERT_EQ(abertos.Pedidos.size(), 1u);
    EXPECT_EQ(abertos.Pedidos[0].VEN_CONTROLE, a);
    EXPECT_EQ(abertos.Titulo(), QStringLiteral("Consulta de Pedido Aberto"));
    EXPECT_FALSE(abertos.PodeCancelar(0)) << "an open order has no dispatch to undo";

    ConsultaPedidos expedidos(QLatin1Char('E'), false, 0, true);
    ASSERT_TRUE(expedidos.Carregar());
    ASSERT_EQ(expedidos.Pedidos.size(), 1u);
    // The courier's and the customer's names are already in the list row, so a screen can show
    // them without further reads.
    EXPECT_EQ(expedidos.Pedidos[0].FUN_NOME, QStringLiteral("João Moto"));
    EXPECT_EQ(expedidos.Pedidos[0].CLI_NOME, QStringLiteral("Maria Souza"));
    EXPECT_TRUE(expedidos.PodeCancelar(0));

    // The customer flag and customer 1 replace the filter by situation, which is why the mode
    // letter can be blank.
    ConsultaPedidos cliente(QLatin1Char(' '), true, 1, false);
    ASSERT_TRUE(cliente.Carregar());
    EXPECT_EQ(cliente.Pedidos.size(), 3u) << "the customer mode lists cancelled orders too";
    EXPECT_EQ(cliente.ModoTempo(), QLatin1Char('G'));
    EXPECT_EQ(cliente.Titulo(), QStringLiteral("Consulta de Pedido de Cliente"));
    // Each row's word is matched through its sale number, so the check does not depend on the
    // order in which the list returns the rows.
    for (const Pedido &p : cliente.Pedidos)
        EXPECT_EQ(p.Situacao, p.VEN_CONTROLE == a ? QStringLiteral("ABERTO") : p.VEN_CONTROLE == b ? QStringLiteral("EXPEDIDO") : QStringLiteral("CANCELADO"));
    EXPECT_TRUE(abertos.Pedidos[0].Situacao.isEmpty()) << "the situation is a column of the customer mode alone";
    EXPECT_EQ(TextoSituacao(QStringLiteral("F")), QStringLiteral("FECHADO"));
    EXPECT_TRUE(TextoSituacao(QStringLiteral("D")).isEmpty()) << "an order still being typed has no situation word";
    // Asks about every row: undoing a dispatch is offered for situation E and refused for the open
    // and the cancelled order.
    for (size_t i = 0; i < cliente.Pedidos.size(); ++i)
        EXPECT_EQ(cliente.PodeCancelar(int(i)), cliente.Pedidos[i].VEN_SITUACAO == QLatin1String("E"))
            << "undoing the dispatch of a cancelled order would reopen it";

    // A customer without orders is not a failure: Carregar still returns true and the list is
    // empty. The text to show then depends on the mode, and MensagemVazia gives it even for a list
    // that was never loaded, as the last check does.
    ConsultaPedidos semPedido(QLatin1Char(' '), true, 99, true);
    ASSERT_TRUE(semPedido.Carregar());
    EXPECT_TRUE(semPedido.Pedidos.empty());
    EXPECT_EQ(semPedido.MensagemVazia(), QStringLiteral("Não há pedido do cliente selecionado."));
    EXPECT_EQ(ConsultaPedidos(QLatin1Char('E'), false, 0, true).MensagemVazia(), QStringLiteral("Não há pedido expedido."));
}

// Undoes a dispatch by row index from the loaded list. The order returns to A and, being the sole
// row of the list, leaves it empty.
TEST_F(PedidosNaLoja, UndoingADispatchFromTheListReopensTheOrder)
{
    const int a = pedido();
    ASSERT_GT(a, 0);
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, a, numeroPedido(a), 7));
    ConsultaPedidos expedidos(QLatin1Char('E'), false, 0, false);
    ASSERT_TRUE(expedidos.Carregar());
    // The question carries the order number, so a wrong row passed on from the list would be
    // noticed here.
    prompter->responder(true, QStringLiteral("Deseja cancelar a expedição do pedido: %1?").arg(numeroPedido(a)));
    ASSERT_TRUE(expedidos.Cancelar(0, QStringLiteral("D")));
    EXPECT_EQ(situacao(a), QStringLiteral("A"));
    // Reads the list again with row 0 as the position to keep. As no row is left, -1 comes back in
    // place of a position.
    EXPECT_EQ(expedidos.Atualizar(0), -1) << "the emptied list closes";
}

// The list leaves the choice of courier to a callback. A false result must write nothing; a true
// result stores whatever courier the callback left in its parameter.
TEST_F(PedidosNaLoja, CourierChangeAsksTheDialogAndKeepsTheOldOneOnNo)
{
    executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_DELPERMALTENTREGADOR', 'S')");
    // The setting was inserted straight into the table, so the configuration is loaded again
    // before PodeAlterarEntregador is asked.
    md->CarregarConfigGeral();
    const int a = pedido();
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, a, numeroPedido(a), 7));
    ConsultaPedidos expedidos(QLatin1Char('E'), false, 0, false);
    ASSERT_TRUE(expedidos.Carregar());
    ASSERT_TRUE(expedidos.PodeAlterarEntregador(0));
    EXPECT_FALSE(expedidos.AlterarEntregador(0, [](int &) { return false; }));
    EXPECT_EQ(ler("SELECT ENT_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", a}}).asInteger(), 7);
    int oferecido = 0;
    // The parameter works both ways: it arrives holding the order's present courier, 7, and leaves
    // holding the chosen one, 8.
    EXPECT_TRUE(expedidos.AlterarEntregador(0, [&](int &ent) {
        oferecido = ent;
        ent = 8;
        return true;
    }));
    EXPECT_EQ(oferecido, 7) << "the dialog opens on the order's courier";
    EXPECT_EQ(ler("SELECT ENT_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", a}}).asInteger(), 8);
}

// Notes, at each question, whether the keyboard courier dialog's "&Confirmar [ENTER]" and its
// button panel could be pressed.
class OperadorEntregador : public ScriptedPrompter
{
public:
    // One entry per question, in the form "button/panel", each part "on" or "off".
    QStringList botoes;
    // Steps in at the moment the question is up, the one point at which the dialog's temporary
    // disabled state can be observed from a test.
    bool confirmar(const PromptQuestion &q) override
    {
        // The prompter is handed the question and no pointer to the dialog, so it searches the
        // application's top-level widgets for it by object name.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmSelecionarEntregador") && w->isVisible())
                botoes << ligado(w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))) + QLatin1Char('/')
                              + ligado(w->findChild<QWidget *>(QStringLiteral("pnlBotoes")));
        // The scripted answer is fetched after the state has been noted, because returning it ends
        // the question.
        return ScriptedPrompter::confirmar(q);
    }
    // isEnabled() also reports false for a widget whose parent is disabled, so it tells whether
    // the widget could really be pressed.
    static QString ligado(const QWidget *w) { return w->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"); }
};

// The keyboard courier dialog opens its lookup combo on the order's courier; Enter asks for the
// combo's courier with the button and its panel off while the question is up; "Não" leaves the
// dialog open as it was, Down and Enter with "Sim" choose the next courier; Esc gives up.
TEST_F(PedidosNaLoja, TheKeyboardCourierDialogAsksForTheCombosCourierWithItsButtonsOff)
{
    // This prompter receives the questions of the test in place of the fixture's; its own count of
    // two is checked at the end.
    OperadorEntregador operador;
    operador.responder(false, QStringLiteral("Confirma o entregador João Moto?"));
    operador.responder(true, QStringLiteral("Confirma o entregador Pedro Bike?"));
    QString aoAbrir, aposNao;
    bool focoNoCombo = false, abertoAposNao = false;
    // The handler is registered before ExibirForm, which does not return until the dialog closes.
    // What it sees is copied into locals and compared afterwards, when the widgets need no longer
    // exist.
    aoAbrirModal(QStringLiteral("frmSelecionarEntregador"), [&](QWidget *w) {
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("lcbEntregador"));
        aoAbrir = combo->currentText();
        focoNoCombo = combo->hasFocus();
        // The first Enter is answered with "Não". The dialog must stay visible with the same
        // courier and its button enabled again, which the next two statements record.
        tecla(w, Qt::Key_Return); // "Não"
        abertoAposNao = w->isVisible();
        aposNao = combo->currentText() + QLatin1Char(' ')
                  + OperadorEntregador::ligado(w->findChild<QPushButton *>(QStringLiteral("btnConfirmar")));
        // Down moves the combo from courier 7 to courier 8, so the second question has to name the
        // other courier.
        tecla(w, Qt::Key_Down);
        tecla(w, Qt::Key_Return); // "Sim"
    });
    // Passed by reference: 7 selects the courier on which the combo opens, and the confirmed
    // courier, 8, is returned in the same variable.
    int ent = 7;
    EXPECT_TRUE(TfrmSelecionarEntregador::ExibirForm(ent, false));
    operador.verificarPendentes();
    EXPECT_EQ(aoAbrir, QStringLiteral("João Moto"));
    EXPECT_TRUE(focoNoCombo);
    EXPECT_TRUE(abertoAposNao);
    EXPECT_EQ(aposNao, QStringLiteral("João Moto on"));
    EXPECT_EQ(operador.botoes, (QStringList{QStringLiteral("off/off"), QStringLiteral("off/off")}));
    EXPECT_EQ(ent, 8);

    // Escape returns false and leaves ent at 8. The number of questions stays at two, so nothing
    // was asked on the way out.
    aoAbrirModal(QStringLiteral("frmSelecionarEntregador"), [&](QWidget *w) { tecla(w, Qt::Key_Escape); });
    EXPECT_FALSE(TfrmSelecionarEntregador::ExibirForm(ent, false));
    EXPECT_EQ(ent, 8) << "given up: the courier stays";
    EXPECT_EQ(operador.perguntas.size(), 2) << "Esc asks nothing";
}

// Goes through three outcomes on the same row: no courier given, the question answered no, and the
// question answered yes. The first two must leave order a in A and the list as it is; the last one
// dispatches it and removes its row.
TEST_F(PedidosNaLoja, DispatchAsksThenHandsTheOrderToTheCourierAndDropsItFromTheList)
{
    const int a = pedido();
    const int b = pedido();
    ASSERT_GT(a * b, 0);
    ExpedicaoPedidos e(false);
    ASSERT_TRUE(e.CarregarEntregadores());
    // The fixture has two couriers and the list sorts them by name, which puts courier 7 first.
    // The screen tests below rely on that order when they pick a courier by row.
    ASSERT_EQ(e.Entregadores.size(), 2u);
    EXPECT_EQ(e.Entregadores[0].FUN_NOME, QStringLiteral("João Moto")) << "by name";
    ASSERT_TRUE(e.CarregarPedidos());
    ASSERT_EQ(e.Pedidos.size(), 2u);
    EXPECT_EQ(e.Pedidos[0].CLI_ENDERECO, QStringLiteral("Rua das Flores")) << "no registered street: the address as typed";

    // Courier 0 means that none was chosen. It is turned away with a message before any
    // confirmation is asked, and reported with the same result as a "Não".
    prompter->esperarMensagem(QStringLiteral("Informe o entregador."));
    EXPECT_EQ(e.Expedir(0, 0, QString()), ExpedicaoPedidos::Resultado::NaoConfirmado);

    // Built once and queued twice, since the same row is offered again after the refusal.
    const QString pergunta = QStringLiteral("Confirma expedição do pedido número %1? Entregador: João Moto").arg(numeroPedido(a));
    prompter->responder(false, pergunta);
    EXPECT_EQ(e.Expedir(0, 7, QStringLiteral("João Moto")), ExpedicaoPedidos::Resultado::NaoConfirmado);
    EXPECT_EQ(situacao(a), QStringLiteral("A"));

    prompter->responder(true, pergunta);
    EXPECT_EQ(e.Expedir(0, 7, QStringLiteral("João Moto")), ExpedicaoPedidos::Resultado::Expedido);
    EXPECT_EQ(situacao(a), QStringLiteral("E"));
    EXPECT_EQ(ler("SELECT ENT_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", a}}).asInteger(), 7);
    EXPECT_FALSE(ler("SELECT VDE_HREXPEDICAO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", a}}).isNull());
    // The row has gone from the loaded list without another CarregarPedidos. Index 0 now means
    // order b, so a caller must not keep an old index across a successful dispatch.
    ASSERT_EQ(e.Pedidos.size(), 1u);
    EXPECT_EQ(e.Pedidos[0].VEN_CONTROLE, b);
}

// The list is a snapshot and may be out of date when the operator confirms. Expedir has to notice
// that order a has left situation A, refuse it and bring the list up to date.
TEST_F(PedidosNaLoja, AnOrderCancelledMeanwhileIsRefusedAndTheListReadAgain)
{
    const int a = pedido();
    const int b = pedido();
    ExpedicaoPedidos e(true);
    ASSERT_TRUE(e.CarregarPedidos());
    ASSERT_EQ(e.Pedidos.size(), 2u);
    executar("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE VEN_CONTROLE = :V", {{"V", a}}); // another terminal
    // The question still appears, because the row in memory looks open; the refusal comes after
    // the yes.
    prompter->responder(true, QStringLiteral("Confirma expedição do pedido número %1?").arg(numeroPedido(a)));
    prompter->esperarMensagem(QStringLiteral("O Pedido não está disponível para Expedição."));
    // Recusado is kept apart from NaoConfirmado: the operator agreed, but the order could not go.
    // Here the list has been read again and holds order b alone.
    EXPECT_EQ(e.Expedir(0, 7, QStringLiteral("João Moto")), ExpedicaoPedidos::Resultado::Recusado);
    EXPECT_EQ(situacao(a), QStringLiteral("C")) << "a cancelled order is never dispatched";
    ASSERT_EQ(e.Pedidos.size(), 1u);
    EXPECT_EQ(e.Pedidos[0].VEN_CONTROLE, b);
}

// Needs two orders whose order by number and by name differ: customer 1 has the lower number,
// while the customer added here comes first alphabetically.
TEST_F(PedidosNaLoja, SortingByCustomerAndBackByNumber)
{
    (void)pedido();
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, TXE_CODIGO) VALUES (1, 2, 'Ana Lima', '4133330000', 1)");
    // This order is entered step by step because it is for customer 2. The sequence matters: start
    // the sale, load the customer, set the number, load the product, enter it and finish.
    d->InicializarVenda(QStringLiteral("D"));
    ASSERT_TRUE(d->CarregarCliente(2));
    // Passing false proposes the next free number without advancing the day's counter.
    d->iVDE_NUMPEDIDO = d->ObterProximoNumPedido(MDIdentity->dCAI_DATA, false);
    Currency q(1);
    ASSERT_TRUE(d->CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q) && d->LanctoItem(d->iPRO_CODIGO, QStringLiteral("D"), q));
    ASSERT_TRUE(d->FinalizarVenda(QStringLiteral("D"), true));
    ExpedicaoPedidos e(true);
    ASSERT_TRUE(e.CarregarPedidos());
    ASSERT_EQ(e.Pedidos.size(), 2u);
    EXPECT_EQ(e.Pedidos[0].CLI_NOME, QStringLiteral("Maria Souza"));
    // The sort key is given as a column name. The later sort by VDE_NUMPEDIDO must restore the
    // sequence in which the list was first loaded.
    e.Ordenar(QStringLiteral("CLI_NOME"));
    EXPECT_EQ(e.Pedidos[0].CLI_NOME, QStringLiteral("Ana Lima"));
    e.Ordenar(QStringLiteral("VDE_NUMPEDIDO"));
    EXPECT_EQ(e.Pedidos[0].CLI_NOME, QStringLiteral("Maria Souza"));
}

// Checks the courier's account before settling and the stored state after it. Orders a and b
// belong to courier 7; the third goes to courier 8 and must be neither counted nor settled.
TEST_F(PedidosNaLoja, CourierClosingShowsWhatHeOwesAndSettlesTheRunWhole)
{
    const int a = pedido();
    const int b = pedido();
    const int outro = pedido();
    for (int v : {a, b})
        ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, v, numeroPedido(v), 7));
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, outro, numeroPedido(outro), 8));
    // Change of 2.00 and a tip of 3.00 are put on order a alone, so the totals below show which of
    // them count.
    executar("UPDATE VENDA SET VEN_TROCO = 2, VEN_GORJETA = 3 WHERE VEN_CONTROLE = :V", {{"V", a}});

    FechamentoEntregador f;
    ASSERT_TRUE(f.CarregarPedidos(7, QStringLiteral("João Moto")));
    ASSERT_EQ(f.Pedidos.size(), 2u);
    ASSERT_TRUE(f.CarregarResumo());
    ASSERT_EQ(f.Pagamentos.size(), 1u);
    // Each order is 6.00 plus a fee of 5.00, so two make 22.00 and their fees 10.00. Adding the
    // change of 2.00 gives the overall 24.00, with the tip of 3.00 left out, and taking the fees
    // off leaves 14.00.
    EXPECT_EQ(f.Pagamentos[0].Valor, Currency(22));
    EXPECT_EQ(f.TOTPEDIDO, Currency(22));
    EXPECT_EQ(f.TOTTXENTR, Currency(10));
    EXPECT_EQ(f.TOTGORJETA, Currency(3));
    EXPECT_EQ(f.TotalGeral(), Currency(24)) << "orders and change; the tip is shown only";
    EXPECT_EQ(f.TotalLiquido(), Currency(14)) << "the fees stay with the courier";

    // An order whose fee was sold as the fee product keeps it as its item: the courier keeps it
    // all the same, and a cancelled fee item is no fee.
    definirConfig(QStringLiteral("CFG_DELPROCODTXENTREGA"), QStringLiteral("9001"));
    // Order b loses its fee field and gets the fee as an item of product 9001 instead. The fees
    // must still come to 10.00: 5.00 from a's field and 5.00 from b's item.
    executar("UPDATE VENDADELIVERY SET VDE_VLRTXENTR = 0 WHERE VEN_CONTROLE = :V", {{"V", b}});
    // Two fee items of 5.00 each, the second one cancelled. If the cancelled one were counted, the
    // fees would come to 15.00.
    for (const auto &[lancto, cancelado] : {std::pair{90, "N"}, std::pair{91, "S"}})
        executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, "
                 "VIT_SUBTOTAL, VIT_CANCITEM, VIT_CANCELADO) VALUES (1, :D, :V, :N, 9001, 1, 1, 5, 5, :C, :C)",
                 {{"D", MDIdentity->dCAI_DATA}, {"V", b}, {"N", lancto}, {"C", QString::fromLatin1(cancelado)}});
    // The summary is read from the database again for the orders already loaded, so the changes
    // above show up without another CarregarPedidos.
    ASSERT_TRUE(f.CarregarResumo());
    EXPECT_EQ(f.TOTTXENTR, Currency(10));
    EXPECT_EQ(f.TotalLiquido(), Currency(14));

    prompter->esperarMensagem(QStringLiteral("PROCESSANDO, AGUARDE..."));
    // Returns the number of orders settled. The notice queued above appears while the run is being
    // processed.
    EXPECT_EQ(f.Fechar(QStringLiteral("D")), 2);
    EXPECT_EQ(situacao(a), QStringLiteral("F"));
    EXPECT_EQ(situacao(b), QStringLiteral("F"));
    EXPECT_EQ(situacao(outro), QStringLiteral("E")) << "another courier's order stays out";
    // A single distinct value over two rows means that both orders carry the same moment, as one
    // run should, and not the time at which each was reached.
    EXPECT_EQ(ler("SELECT COUNT(DISTINCT VDE_HRFECHATO) FROM VENDADELIVERY WHERE VEN_CONTROLE IN (:A, :B)", {{"A", a}, {"B", b}}).asInteger(), 1)
        << "one closing time for the run";
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal)) << "the run is stored";

    // Loading again succeeds with an empty list, because settled orders no longer belong to the
    // courier's open run.
    ASSERT_TRUE(f.CarregarPedidos(7, QStringLiteral("João Moto")));
    EXPECT_TRUE(f.Pedidos.empty());
}

// The run is all or nothing. Order a could be settled on its own, but b needs cheque data that is
// refused, so a must be put back as well.
TEST_F(PedidosNaLoja, ACourierRunWithAChequeNotGivenIsRolledBackWhole)
{
    executar("UPDATE CADFINALIZADOR SET FIN_DADOSADICIONAIS = 'S' WHERE FIN_CODIGO = 2");
    const int a = pedido();
    // Set between the two entries so that a keeps the fixture's usual payment method and b uses
    // method 2, the one that asks for a cheque.
    FIN_CODIGO = 2;
    const int b = pedido();
    for (int v : {a, b})
        ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, v, numeroPedido(v), 7));
    TmdDelivery::Telas::instancia().DadosCheque = [](const QString &, const QString &, TDadosCheque &) { return false; };
    FechamentoEntregador f;
    ASSERT_TRUE(f.CarregarPedidos(7, QStringLiteral("João Moto")));
    prompter->esperarMensagem(QStringLiteral("PROCESSANDO, AGUARDE..."))
        .esperarMensagem(QStringLiteral("O pedido não será finalizado, pois não foi informado os dado do cheque. "));
    // The negative result tells a run that failed from a run with nothing to settle. Both orders
    // stay in E, no work remains open on the main transaction and the loaded list is kept.
    EXPECT_EQ(f.Fechar(QStringLiteral("D")), -1);
    EXPECT_EQ(situacao(a), QStringLiteral("E")) << "the first order of the run is not left settled";
    EXPECT_EQ(situacao(b), QStringLiteral("E"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
    EXPECT_EQ(f.Pedidos.size(), 2u) << "the list stays for another try";
}

// The courier closing settles on its caller's transaction component: from the delivery menu
// on the main one; from a call-centre console on the console's own (6), as call-centre orders, so
// work pending on the main one is neither committed nor dropped by the run.
TEST_F(PedidosNaLoja, CourierClosingSettlesOnItsCallersTransaction)
{
    // Each case names the transaction the run uses and whether unrelated work on the main
    // transaction should still be there afterwards.
    struct Caso
    {
        int componente;
        bool callCenter;
        bool principalPendente; // the work on the main component is still pending after the run
    };
    for (const Caso c : {Caso{1, false, false}, Caso{6, true, true}}) {
        SCOPED_TRACE(c.componente);
        const int venda = pedido();
        ASSERT_GT(venda, 0);
        ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, venda, numeroPedido(venda), 7));
        // From a console: work the operator has pending on the main component, on a row the run
        // does not touch (the menu's run takes the main component itself).
        if (c.principalPendente) {
            // Setting a column to itself changes no data but does open work on the main
            // transaction. It uses the row of courier 8 because the run is for courier 7, so the
            // two do not compete for a row.
            ASSERT_EQ(MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CADFUNCIONARIO SET FUN_NOME = FUN_NOME WHERE FUN_CODIGO = 8"), 0,
                                              TMDDatabase::ibtPrincipal, {}),
                      TMDDatabase::rsOk);
            ASSERT_TRUE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
        }
        FechamentoEntregador f;
        // Both fields are set before the orders are loaded, so that reading and settling use the
        // same transaction and kind of order.
        f.Componente = quint8(c.componente);
        f.CallCenter = c.callCenter;
        ASSERT_TRUE(f.CarregarPedidos(7, QStringLiteral("João Moto")));
        prompter->esperarMensagem(QStringLiteral("PROCESSANDO, AGUARDE..."));
        EXPECT_EQ(f.Fechar(QStringLiteral("TS")), 1);
        EXPECT_EQ(situacao(venda), QStringLiteral("F"));
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtAuxiliar2)) << "the run is committed";
        // After the console's run the main transaction must still be open, neither committed nor
        // rolled back. After the menu's run it must be closed, since that run used it.
        EXPECT_EQ(md->TrabalhoAberto(TMDDatabase::ibtPrincipal), c.principalPendente);
        // The pending work has served its purpose and is dropped here, so it does not reach the
        // next round or the end of the test.
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        prompter->verificarPendentes();
    }
}

// The touch dispatch screen: the courier touched, then the order row touched and confirmed.
TEST_F(PedidosNaLoja, TouchDispatchScreenDispatchesTheTouchedOrderAndClosesWhenEmpty)
{
    // One order is enough: once it has been dispatched the screen has nothing to show and must
    // close by itself. The handler never closes it, so ExibirForm returning is part of the check.
    const int a = pedido();
    ASSERT_GT(a, 0);
    prompter->responder(true, QStringLiteral("Confirma expedição do pedido número %1?").arg(numeroPedido(a)));
    QString entregador;
    aoAbrirModal(QStringLiteral("frmTouchExpedirPedido"), [&](QWidget *w) {
        auto *ent = w->findChild<QTableWidget *>(QStringLiteral("grdEntregadores"));
        // Couriers are listed by name, so row 1 is courier 8. The default row would be courier 7,
        // and the stored 8 shows that the selection was really used.
        ent->setCurrentCell(1, 0); // Pedro Bike
        w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
        entregador = w->findChild<QWidget *>(QStringLiteral("lblEntregador"))->property("text").toString();
        auto *pedidos = w->findChild<QTableWidget *>(QStringLiteral("grdPedidos"));
        // Emits the signal a touch on the first order would cause. The handler behind it asks the
        // queued question and then dispatches.
        emit pedidos->cellClicked(0, 1);
    });
    TfrmTouchExpedirPedido::ExibirForm();
    EXPECT_EQ(entregador, QStringLiteral("Entregador: Pedro Bike"));
    EXPECT_EQ(situacao(a), QStringLiteral("E"));
    EXPECT_EQ(ler("SELECT ENT_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", a}}).asInteger(), 8);
}

// The keyboard dispatch screen: the courier chosen, then a click on the order's row dispatches it.
TEST_F(PedidosNaLoja, KeyboardDispatchScreenDispatchesTheClickedOrder)
{
    // Covers the mouse path of the keyboard screen. Unlike the question on the touch screen, the
    // one queued here also names the courier.
    const int a = pedido();
    ASSERT_GT(a, 0);
    prompter->responder(true, QStringLiteral("Confirma expedição do pedido número %1? Entregador: Pedro Bike").arg(numeroPedido(a)));
    aoAbrirModal(QStringLiteral("frmExpedirPedido"), [&](QWidget *w) {
        auto *ent = w->findChild<QComboBox *>(QStringLiteral("lcbEntregador"));
        // The courier is found by the text of the combo, so the test does not depend on whether
        // the list begins with an empty entry.
        ent->setCurrentIndex(ent->findText(QStringLiteral("Pedro Bike")));
        // Switches from choosing the courier to the list of orders, which has to happen before an
        // order's row is clicked.
        w->findChild<QPushButton *>(QStringLiteral("btnModoExpedicao"))->click();
        auto *pedidos = w->findChild<QTableWidget *>(QStringLiteral("grdPedidos"));
        emit pedidos->cellClicked(0, 1);
    });
    TfrmExpedirPedido::ExibirForm();
    EXPECT_EQ(situacao(a), QStringLiteral("E")) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT ENT_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", a}}).asInteger(), 8);
}

// The keyboard dispatch screen by keys alone: the courier combo has the focus and the orders are
// out of sight; Enter without a courier says so, Down picks one and Enter shows his orders; Esc
// goes back to the combo, Enter dispatches the current order to the combo's courier, and Esc in
// the combo closes the screen.
TEST_F(PedidosNaLoja, KeyboardDispatchScreenChoosesTheCourierAndDispatchesByKeysAlone)
{
    const int a = pedido();
    const int b = pedido();
    ASSERT_GT(a * b, 0);
    struct Estado
    {
        // A snapshot of the screen: whether the combo has the focus, whether the grid is both
        // visible and focused, and whether the mode, dispatch and route buttons are enabled.
        bool combo, grade, modo, expedir, rota;
    };
    std::vector<Estado> estados;
    prompter->esperarMensagem(QStringLiteral("Selecione o entregador."));
    prompter->responder(true, QStringLiteral("Confirma expedição do pedido número %1? Entregador: Pedro Bike").arg(numeroPedido(a)));
    bool fechou = false;
    aoAbrirModal(QStringLiteral("frmExpedirPedido"), [&](QWidget *w) {
        auto *ent = w->findChild<QComboBox *>(QStringLiteral("lcbEntregador"));
        auto *grade = w->findChild<QTableWidget *>(QStringLiteral("grdPedidos"));
        // Appends a snapshot each time it is called, so its position in the vector corresponds to
        // the numbered steps below.
        const auto estado = [&] {
            estados.push_back({ent->hasFocus(), grade->isVisible() && grade->hasFocus(),
                               w->findChild<QPushButton *>(QStringLiteral("btnModoExpedicao"))->isEnabled(),
                               w->findChild<QPushButton *>(QStringLiteral("btnExpedir"))->isEnabled(),
                               w->findChild<QPushButton *>(QStringLiteral("btnRota"))->isEnabled()});
        };
        estado();                   // 0: as it opens
        tecla(w, Qt::Key_Return);   // no courier yet
        estado();                   // 1: still on the combo
        // Nothing is selected at first, so the first Down reaches courier 7 and the second courier
        // 8.
        tecla(w, Qt::Key_Down);
        tecla(w, Qt::Key_Down);     // João Moto, Pedro Bike
        tecla(w, Qt::Key_Return);
        estado();                   // 2: the orders
        tecla(w, Qt::Key_Escape);
        estado();                   // 3: back on the combo
        // The first Enter leads from the combo back to the orders, still with courier 8; the
        // second one dispatches the current order and brings up the question.
        tecla(w, Qt::Key_Return);
        tecla(w, Qt::Key_Return);   // the first order, to Pedro Bike
        estado();                   // 4: the order left, the grid still there
        // Two presses are needed: one returns from the grid to the combo and the other closes the
        // screen from there.
        tecla(w, Qt::Key_Escape);
        tecla(w, Qt::Key_Escape);   // out of the combo: the screen closes
        fechou = !w->isVisible();
    });
    TfrmExpedirPedido::ExibirForm();
    prompter->verificarPendentes();
    ASSERT_EQ(estados.size(), 5u);
    // Just two states alternate. On the combo the mode button is enabled and the other two are
    // off; on the grid it is the reverse. Steps 2 and 4 are the grid, and step 4 shows that it
    // stays up after a dispatch while another order remains.
    const Estado esperado[] = {{true, false, true, false, false},
                               {true, false, true, false, false},
                               {false, true, false, true, true},
                               {true, false, true, false, false},
                               {false, true, false, true, true}};
    for (size_t i = 0; i < estados.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(estados[i].combo, esperado[i].combo);
        EXPECT_EQ(estados[i].grade, esperado[i].grade);
        EXPECT_EQ(estados[i].modo, esperado[i].modo);
        EXPECT_EQ(estados[i].expedir, esperado[i].expedir);
        EXPECT_EQ(estados[i].rota, esperado[i].rota);
    }
    EXPECT_TRUE(fechou);
    EXPECT_EQ(situacao(a), QStringLiteral("E"));
    EXPECT_EQ(ler("SELECT ENT_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", a}}).asInteger(), 8);
    EXPECT_EQ(situacao(b), QStringLiteral("A")) << "only the current order goes";
}

// A store whose call centre answers by file sees the call centre's number of each order beside
// the order's own on the dispatch screen; the screen of a non-fiscal terminal opens without the
// printer's checks.
TEST_F(PedidosNaLoja, TheDispatchScreenShowsTheCallCentresNumberWhenItAnswersByFile)
{
    // Opens the same screen under three configurations and reads its headings and first row. The
    // screen is closed each time without touching an order, so the order must still be in A at the
    // end.
    const int a = pedido();
    ASSERT_GT(a, 0);
    executar("UPDATE VENDADELIVERY SET VDE_PREPEDIDO = '4455' WHERE VEN_CONTROLE = :V", {{"V", a}});
    struct Caso
    {
        // Values for CFG_CALLCENTER and CFG_CALLTIPOLAYOUT. The extra column is expected for "S"
        // with "2"; the other two cases change one setting each and must lose it.
        const char *callcenter, *layout;
        bool coluna;
    };
    for (const Caso &c : {Caso{"S", "2", true}, Caso{"N", "2", false}, Caso{"S", "0", false}}) {
        SCOPED_TRACE(std::string(c.callcenter) + c.layout);
        definirConfig(QStringLiteral("CFG_CALLCENTER"), QString::fromLatin1(c.callcenter));
        definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QString::fromLatin1(c.layout));
        QStringList titulos, linha;
        // The texts are copied while the screen is open. The courier has to be confirmed first,
        // because the orders are shown after that step.
        aoAbrirModal(QStringLiteral("frmTouchExpedirPedido"), [&](QWidget *w) {
            w->findChild<QTableWidget *>(QStringLiteral("grdEntregadores"))->setCurrentCell(0, 0);
            w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click(); // the courier's orders show
            auto *pedidos = w->findChild<QTableWidget *>(QStringLiteral("grdPedidos"));
            for (int i = 0; i < pedidos->columnCount(); ++i) {
                titulos << pedidos->horizontalHeaderItem(i)->text();
                // A grid cell may have no item at all, so the pointer is tested and an empty text
                // keeps the positions in line with the headings.
                linha << (pedidos->item(0, i) ? pedidos->item(0, i)->text() : QString());
            }
            qobject_cast<QDialog *>(w)->reject();
        });
        TfrmTouchExpedirPedido::ExibirForm();
        // An empty list would mean that the handler never ran, in which case the comparisons below
        // would say nothing about the screen.
        ASSERT_FALSE(titulos.isEmpty());
        EXPECT_EQ(titulos.value(0), QStringLiteral("Pedido"));
        // The column is inserted directly after the order number and pushes the customer to the
        // third place; without it the customer comes second.
        EXPECT_EQ(titulos.value(1), c.coluna ? QStringLiteral("Call-Center") : QStringLiteral("Cliente"));
        if (c.coluna) {
            EXPECT_EQ(linha.value(1), QStringLiteral("4455"));
        }
    }
    EXPECT_EQ(situacao(a), QStringLiteral("A"));
}

// The touch dispatch screen as the call-centre consoles and the online-order monitor open it: each
// order's courier shows, the orders the call centre holds scheduled are left out, and the
// call-centre number shows for either call-centre layout. The menu's screen keeps its own list.
TEST_F(PedidosNaLoja, TheConsolesDispatchScreenShowsTheCourierAndLeavesOutScheduledOrders)
{
    // Three open orders that differ in one respect each: one already has courier 8, one has call
    // status 'A' and is the scheduled one, and one has call status 'I' and must be listed on both
    // screens.
    const int comEntregador = pedido();
    const int agendado = pedido();
    const int importado = pedido();
    ASSERT_GT(comEntregador * agendado * importado, 0);
    executar("UPDATE VENDADELIVERY SET ENT_CODIGO = 8 WHERE VEN_CONTROLE = :V", {{"V", comEntregador}});
    executar("UPDATE VENDADELIVERY SET VDE_CALLSTATUS = 'A', VDE_PREPEDIDO = '7001' WHERE VEN_CONTROLE = :V", {{"V", agendado}});
    executar("UPDATE VENDADELIVERY SET VDE_CALLSTATUS = 'I', VDE_PREPEDIDO = '7002' WHERE VEN_CONTROLE = :V", {{"V", importado}});
    definirConfig(QStringLiteral("CFG_CALLCENTER"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QStringLiteral("3"));
    struct Caso
    {
        const char *nome;
        // The two entry points share a signature, so each case holds a plain function pointer and
        // the rest of the loop is common to both.
        void (*abrir)();
        bool monitor;
    };
    for (const Caso &c : {Caso{"menu", &TfrmTouchExpedirPedido::ExibirForm, false},
                          Caso{"console", &TfrmTouchExpedirPedido::CreateForm, true}}) {
        SCOPED_TRACE(c.nome);
        QStringList titulos, pedidos;
        QString entregadorDaLinha;
        aoAbrirModal(QStringLiteral("frmTouchExpedirPedido"), [&](QWidget *w) {
            // Row 0 is courier 7. The order that already has courier 8 must still show courier 8
            // in its row, so the column reflects the order and not the courier picked on the
            // screen.
            w->findChild<QTableWidget *>(QStringLiteral("grdEntregadores"))->setCurrentCell(0, 0);
            w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
            auto *grade = w->findChild<QTableWidget *>(QStringLiteral("grdPedidos"));
            for (int i = 0; i < grade->columnCount(); ++i)
                titulos << grade->horizontalHeaderItem(i)->text();
            // Located by its heading, because its position depends on which columns are shown. On
            // the menu's screen the result is -1, and the test on the row below skips the lookup.
            const int colEntregador = int(titulos.indexOf(QStringLiteral("Entregador")));
            for (int r = 0; r < grade->rowCount(); ++r) {
                pedidos << grade->item(r, 0)->text();
                if (colEntregador >= 0 && grade->item(r, 0)->text() == QString::number(numeroPedido(comEntregador)))
                    entregadorDaLinha = grade->item(r, colEntregador)->text();
            }
            qobject_cast<QDialog *>(w)->reject();
        });
        c.abrir();
        ASSERT_FALSE(titulos.isEmpty());
        EXPECT_EQ(titulos.contains(QStringLiteral("Entregador")), c.monitor);
        EXPECT_EQ(titulos.contains(QStringLiteral("Call-Center")), c.monitor) << "layout 3 shows it from the consoles only";
        // The scheduled order separates the two lists: the menu shows it and the console leaves it
        // out. The following two checks make sure that the other orders appear in both.
        EXPECT_EQ(pedidos.contains(QString::number(numeroPedido(agendado))), !c.monitor);
        EXPECT_TRUE(pedidos.contains(QString::number(numeroPedido(importado))));
        EXPECT_TRUE(pedidos.contains(QString::number(numeroPedido(comEntregador))));
        if (c.monitor) {
            EXPECT_EQ(entregadorDaLinha, QStringLiteral("Pedro Bike"));
        }
    }
    // Opening, choosing a courier and leaving must not have dispatched anything.
    for (const int v : {comEntregador, agendado, importado})
        EXPECT_EQ(situacao(v), QStringLiteral("A"));
}

// From a console, a store without open orders is told so and the screen still opens (empty), for
// the console to close; the menu's screen does not open then.
TEST_F(PedidosNaLoja, TheConsolesDispatchScreenOpensEmptyWithoutOpenOrders)
{
    // Both entry points give the same message when there are no open orders. They differ in
    // whether a screen follows, which aberta records.
    for (const bool monitor : {false, true}) {
        SCOPED_TRACE(monitor);
        bool aberta = false;
        prompter->esperarMensagem(QStringLiteral("Não há pedido em aberto."));
        if (monitor) {
            // A handler is registered for the console alone. For the menu no screen is expected,
            // so there is nothing to drive and aberta stays false.
            aoAbrirModal(QStringLiteral("frmTouchExpedirPedido"), [&](QWidget *w) {
                aberta = true;
                // A courier touched leaves the screen on its courier panel: there is nothing to dispatch.
                w->findChild<QTableWidget *>(QStringLiteral("grdEntregadores"))->setCurrentCell(0, 0);
                w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
                EXPECT_TRUE(w->findChild<QWidget *>(QStringLiteral("pnlEntregador"))->isVisible());
                // The empty screen does not close by itself, so the handler has to do it for
                // CreateForm to return.
                qobject_cast<QDialog *>(w)->reject();
            });
            TfrmTouchExpedirPedido::CreateForm();
        } else {
            TfrmTouchExpedirPedido::ExibirForm();
        }
        EXPECT_EQ(aberta, monitor);
        prompter->verificarPendentes();
    }
}

// "Cancelar Pedido" of the touch menu: the open order picked on the list (its lock taken) is asked
// about and cancelled; "Não" rolls the lock back so another terminal may take the order.
TEST_F(PedidosNaLoja, MenuCancellingTakesTheLockAsksAndCancelsOrRollsBack)
{
    // Cancelling from the menu takes two steps: TravarParaCancelar locks the chosen row's order,
    // then CancelarPedidoEscolhido asks and either cancels or lets the lock go. The test runs the
    // pair twice, first answering no and then yes.
    const int a = pedido();
    ASSERT_GT(a, 0);
    // Gives a justification in case the cancellation asks for one, so that the confirmation is the
    // single thing deciding the result.
    TmdDelivery::Telas::instancia().Justificativa = [](const QString &, QString &j) {
        j = QStringLiteral("CLIENTE DESISTIU");
        return true;
    };
    ConsultaPedidos abertos(QLatin1Char('A'), false, 0, true);
    ASSERT_TRUE(abertos.Carregar());
    ASSERT_TRUE(abertos.TravarParaCancelar(0));
    prompter->responder(false, QStringLiteral("Confirma o cancelamento do pedido?"));
    EXPECT_FALSE(CancelarPedidoEscolhido(MDIdentity->dCAI_DATA, numeroPedido(a)));
    EXPECT_EQ(situacao(a), QStringLiteral("A"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the lock is let go";

    // The "Não" released the lock, so it has to be taken again before the second attempt. The list
    // itself is still valid, as the order never left A.
    ASSERT_TRUE(abertos.TravarParaCancelar(0));
    prompter->responder(true, QStringLiteral("Confirma o cancelamento do pedido?"));
    EXPECT_TRUE(CancelarPedidoEscolhido(MDIdentity->dCAI_DATA, numeroPedido(a)));
    EXPECT_EQ(situacao(a), QStringLiteral("C"));
}

// The touch menu's confirmation shows the order (number, customer, phone, total) and its "Não"
// leaves the order and the lock as they were; "Sim" cancels without asking again.
TEST_F(PedidosNaLoja, MenuCancellingShowsTheOrderOnItsConfirmationScreen)
{
    // Passes a confirmation screen to CancelarPedidoEscolhido, which then takes that screen's
    // answer. No reply is queued with the prompter, since no second question should follow.
    const int a = pedido();
    ASSERT_GT(a, 0);
    TmdDelivery::Telas::instancia().Justificativa = [](const QString &, QString &j) {
        j = QStringLiteral("CLIENTE DESISTIU");
        return true;
    };
    // Adapts the order's data to the touch screen's arguments and returns its yes or no.
    const auto tela = [](const PedidoCancelar &p) {
        return TfrmTouchCancelarPedido::ExibirForm(p.VDE_NUMPEDIDO, p.CLI_NOME, p.CLI_FONE, p.VEN_VLRBRUTO);
    };
    ConsultaPedidos abertos(QLatin1Char('A'), false, 0, true);
    ASSERT_TRUE(abertos.Carregar());
    // "Não" has to come first, because the order can no longer be picked for cancelling once "Sim"
    // has gone through. Each round takes the lock again, as both answers release it.
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim ? "Sim" : "Não");
        ASSERT_TRUE(abertos.TravarParaCancelar(0));
        QStringList mostrado;
        aoAbrirModal(QStringLiteral("frmTouchCancelarPedido"), [&](QWidget *w) {
            // The labels are read before the button is clicked, since the click closes the screen.
            // Their order here fixes the indexes used in the checks below.
            for (const char *nome : {"lblPedido", "lblCliente", "lblTelefone", "lblValorTotal"})
                mostrado << w->findChild<QLabel *>(QString::fromLatin1(nome))->text();
            w->findChild<QPushButton *>(sim ? QStringLiteral("btnSim") : QStringLiteral("btnNao"))->click();
        });
        EXPECT_EQ(CancelarPedidoEscolhido(MDIdentity->dCAI_DATA, numeroPedido(a), tela), sim);
        ASSERT_EQ(mostrado.size(), 4);
        EXPECT_EQ(mostrado[0], QString::number(numeroPedido(a)));
        EXPECT_EQ(mostrado[1], QStringLiteral("Maria Souza"));
        EXPECT_EQ(mostrado[2], QStringLiteral("41999990000"));
        // Compares just the end of the text, so whatever precedes the amount does not matter. The
        // total shown is the gross of the items, 6.00, without the delivery fee.
        EXPECT_TRUE(mostrado[3].endsWith(QStringLiteral(" 6,00"))) << mostrado[3].toStdString();
        EXPECT_EQ(situacao(a), sim ? QStringLiteral("C") : QStringLiteral("A"));
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the lock is let go";
    }
}

// The keyboard list paints the mode's time red for a late order and green for one on time.
// The touch list of one customer's orders shows "Cancelar Expedição" and the courier for a
// dispatched row only, row by row as the operator moves.
TEST_F(PedidosNaLoja, TheTouchCustomerListShowsTheDispatchControlsForADispatchedRowOnly)
{
    // Two orders of the same customer, of which b alone is dispatched. Moving between their rows
    // must switch the button and the courier column on and off each time.
    const int a = pedido();
    const int b = pedido();
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, b, numeroPedido(b), 7));
    struct Visto
    {
        // Holds the order number, which is what the first grid column shows, and not the sale
        // number. The checks after the loop therefore compare it with numeroPedido(b).
        int venda;
        bool cancelar, entregador;
    };
    std::vector<Visto> vistos;
    aoAbrirModal(QStringLiteral("frmTouchConsPedido"), [&](QWidget *w) {
        auto *t = w->findChild<QTableWidget *>(QStringLiteral("grdPedidos"));
        auto *cancelar = w->findChild<QPushButton *>(QStringLiteral("btnCancelarExpedicao"));
        int entregador = -1;
        // Finds the courier column by its heading. The headings exist even while the column is
        // hidden.
        for (int k = 0; k < t->columnCount(); ++k)
            if (t->horizontalHeaderItem(k)->text() == QStringLiteral("Entregador"))
                entregador = k;
        ASSERT_GE(entregador, 0);
        // Going to row 1, then 0, then 1 again shows the controls appearing as well as
        // disappearing, whichever of the two rows holds the dispatched order.
        for (int i : {1, 0, 1}) {
            t->setCurrentCell(i, 0);
            // isHidden() and isColumnHidden() report what was set on the button and the column
            // themselves, independently of whether a parent panel is on show.
            vistos.push_back({t->item(i, 0)->text().toInt(), !cancelar->isHidden(), !t->isColumnHidden(entregador)});
            EXPECT_FALSE(cancelar->isEnabled()) << "shown, not usable, on the customer's list";
        }
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    QDate data;
    int numero = 0;
    // The list is closed without choosing an order, so the call returns false.
    EXPECT_FALSE(TfrmTouchConsPedido::ExibirForm(QLatin1Char('T'), data, numero, true, 1, false, true));
    ASSERT_EQ(vistos.size(), 3u);
    for (const Visto &v : vistos) {
        const bool expedido = v.venda == numeroPedido(b);
        EXPECT_EQ(v.cancelar, expedido) << v.venda;
        EXPECT_EQ(v.entregador, expedido) << v.venda;
    }
    // Distinct numbers are a condition for the loop above: with equal ones both rows would pass
    // for the dispatched order.
    EXPECT_NE(numeroPedido(a), numeroPedido(b));
}

TEST_F(PedidosNaLoja, KeyboardListMarksTheLateDispatchedOrder)
{
    // Both orders have 30 minutes for delivery. Order a left 45 minutes ago and is late; b left
    // just now and is not. The list must mark them true and false in that sequence.
    const int a = pedido();
    const int b = pedido();
    for (int v : {a, b})
        ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, v, numeroPedido(v), 7));
    // Time row 9 provides the 30-minute limit. The updates below link both orders to it, since no
    // delivery-time setting was in force when they were dispatched.
    executar("INSERT INTO CADTEMPODELIVERY (LOJ_CODIGO, TVD_CODIGO, TVD_DESCRICAO, TVD_TEMPO) VALUES (1, 9, 'Entrega', 30)");
    executar("UPDATE VENDADELIVERY SET TVD_CODENTREGA = '9', VDE_HREXPEDICAO = :H WHERE VEN_CONTROLE = :V",
             {{"H", QDateTime(MDIdentity->dCAI_DATA, QTime::currentTime().addSecs(-45 * 60))}, {"V", a}});
    executar("UPDATE VENDADELIVERY SET TVD_CODENTREGA = '9', VDE_HREXPEDICAO = :H WHERE VEN_CONTROLE = :V",
             {{"H", QDateTime(MDIdentity->dCAI_DATA, QTime::currentTime())}, {"V", b}});
    // QTime wraps at midnight: at 0:20, 45 minutes earlier gives 23:35, which on today's date lies
    // in the future. The test is skipped up to 0:50, which leaves five minutes to spare over the
    // 45.
    if (QTime::currentTime() < QTime(0, 50))
        GTEST_SKIP() << "too close to midnight for a dispatch 45 minutes ago on today's date";
    std::vector<bool> atrasados;
    aoAbrirModal(QStringLiteral("frmConsPedido"), [&](QWidget *w) {
        auto *t = w->findChild<QTableWidget *>(QStringLiteral("grdPedidos"));
        // The late flag is read from the item's user data in the time column, so the test does not
        // depend on the colours used for painting.
        for (int i = 0; i < t->rowCount(); ++i)
            atrasados.push_back(t->item(i, 5)->data(Qt::UserRole).toBool());
        // Leaves the list without a choice, which makes ExibirForm return false.
        tecla(w, Qt::Key_Escape);
    });
    QDate data;
    int numero = 0;
    EXPECT_FALSE(TfrmConsPedido::ExibirForm(QLatin1Char('E'), data, numero, false, 0));
    EXPECT_EQ(atrasados, (std::vector<bool>{true, false}));
}

} // namespace
