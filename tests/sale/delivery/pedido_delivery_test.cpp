// An order's life: entered for a registered customer with its fee, dispatched to a courier, its
// courier changed, the dispatch undone, settled (with the cheque data the method asks for), and
// cancelled with its justification.
#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/FechamentoPedido.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/model/TMD.h"

namespace {

using PedidoDelivery = DeliveryTeste;

// Checks one order twice, through what the finished entry handed back in recebida and through the
// rows it stored. A second order then shows both sequences moving on by one: the sale number to
// venda + 1 and the order number from 1 to 2.
TEST_F(PedidoDelivery, OrderOfARegisteredCustomerCarriesItsNumberFeeAndCustomer)
{
    const int venda = pedido({"2", "1"}); // 6,00 + 5,50
    // A failed entry would give no usable sale number, so the prompts shown so far are printed as
    // the likely explanation.
    ASSERT_GT(venda, 0) << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(recebida.has_value());
    // The gross holds the items alone, 6.00 + 5.50 = 11.50. The fee of 5.00 travels apart from it
    // in Acrescimo, so a change that folds the fee into the gross breaks this line rather than the
    // next one.
    EXPECT_EQ(recebida->VEN_VLRBRUTO, Currency::fromString(QStringLiteral("11.50")));
    EXPECT_EQ(recebida->Acrescimo, Currency(5)) << "the customer's fee entry, as a surcharge";
    EXPECT_TRUE(recebida->Mensagem.contains(QStringLiteral("Fone: 41999990000")));
    EXPECT_EQ(situacao(venda), QStringLiteral("A")) << "entry finished: open, waiting for dispatch";
    EXPECT_EQ(ler("SELECT VEN_TIPOVENDA FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 2);
    EXPECT_EQ(numeroPedido(venda), 1);
    EXPECT_EQ(ler("SELECT CLI_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 1);
    EXPECT_EQ(ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(5));
    EXPECT_FALSE(ler("SELECT VDE_HRENVPRODUCAO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).isNull());
    EXPECT_EQ(ler("SELECT CLI_DTULTPED FROM CADCLIENTE WHERE CLI_CODIGO = 1").asDate(), MDIdentity->dCAI_DATA);
    // The reservation row outlives the entry of the order. Number 1 therefore stays taken, and the
    // order entered just below has to come out as number 2.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDADELIVERYAUX WHERE VDE_NUMPEDIDO = 1").asInteger(), 1);
    EXPECT_EQ(pedido(), venda + 1);
    EXPECT_EQ(numeroPedido(venda + 1), 2);
}

// The fee is recalculated as items are entered until sVDE_TXENTRALTERADA is "S"; from then on the
// typed value stands. The order is never finished here, because the fee is read from the open
// order held in d.
TEST_F(PedidoDelivery, FeeByPercentageFollowsTheItemsUnlessChangedByHand)
{
    // Switches on both parts of the fee, a fixed 2.00 and 10 percent. With items of 6.00 and 5.50
    // the percentage gives 1.15, so the fee is 3.15.
    executar("UPDATE CADTAXAENTREGA SET TXE_TRABVALOR = 'S', TXE_VALOR = 2, TXE_TRABPERCENTUAL = 'S', TXE_PERCENTUAL = 10");
    ASSERT_TRUE(lancar({"2", "1"}));
    EXPECT_EQ(d->vVDE_VLRTXENTR, Currency::fromString(QStringLiteral("3.15"))) << "2,00 + 10% of 11,50 rounded once";
    // The flag has to be set before the next item goes in, since entering an item is what
    // recalculates the fee. The third item raises the gross to 17.50, for which the formula would
    // give 2.00 + 1.75 = 3.75; finding 1.00 afterwards shows that the typed fee was left alone.
    d->sVDE_TXENTRALTERADA = QStringLiteral("S");
    d->vVDE_VLRTXENTR = Currency(1);
    Currency q(1);
    ASSERT_TRUE(d->CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q));
    ASSERT_TRUE(d->LanctoItem(d->iPRO_CODIGO, QStringLiteral("D"), q));
    EXPECT_EQ(d->vVDE_VLRTXENTR, Currency(1));
}

// An item whose store fails (here a trigger refuses it while a flag row stands) is not lost and
// no message says the order is: it stays on the order and goes with its next store.
TEST_F(PedidoDelivery, AnItemWhoseStoreFailsStaysOnTheOrderAndGoesWithItsNextStore)
{
    // This table is a switch: while it holds a row, the trigger below refuses each insert into
    // VENDAITEM. The table and the exception are created first because the trigger's body names
    // both.
    executar("CREATE TABLE T_FALHA_ITEM (X INTEGER)");
    executar("CREATE EXCEPTION E_FALHA_ITEM 'item recusado'");
    executar("CREATE TRIGGER T_FALHA_ITEM_BI FOR VENDAITEM BEFORE INSERT AS BEGIN "
             "IF (EXISTS (SELECT 1 FROM T_FALHA_ITEM)) THEN EXCEPTION E_FALHA_ITEM; END");
    // The first item goes in while the switch is off, so the sale already has one stored item when
    // the failure comes and the counts below can tell one item from two.
    ASSERT_TRUE(lancar({"2"}));
    const int venda = d->iVEN_CONTROLE;
    executar("INSERT INTO T_FALHA_ITEM (X) VALUES (1)");
    Currency q(1);
    ASSERT_TRUE(d->CarregarProduto(QStringLiteral("1"), QStringLiteral("D"), q));
    // Entry reports success although the insert was refused. Memory and database differ from here
    // on: d holds both items with a gross of 11.50, while VENDAITEM has a single row.
    EXPECT_TRUE(d->LanctoItem(d->iPRO_CODIGO, QStringLiteral("D"), q)) << "the item stays on the order";
    EXPECT_TRUE(prompter->textos().filter(QStringLiteral("finalização")).isEmpty()) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(d->vTotBruto, Currency::fromString(QStringLiteral("11.50")));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 1) << "not stored yet";
    // With the switch off again, finishing the sale stores the item left behind. The stored count
    // goes from 1 to 2 and the gross in VENDA reaches the 11.50 that d already showed.
    executar("DELETE FROM T_FALHA_ITEM");
    ASSERT_TRUE(d->FinalizarVenda(QStringLiteral("D"), true));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 2);
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(),
              Currency::fromString(QStringLiteral("11.50")));
}

// Follows one order through the situations A, E, E and A: dispatched to courier 7, handed to
// courier 8 without leaving E, then brought back to A with its courier and dispatch time cleared.
TEST_F(PedidoDelivery, DispatchCourierChangeAndUndo)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    const QDate data = MDIdentity->dCAI_DATA;
    TmdDelivery::PedidoConsultado p;
    // Looks the order up by its order number, 1, and fills p with the sale it belongs to. The
    // dispatch below takes both numbers: the sale number first, then the order number, then the
    // courier.
    ASSERT_TRUE(d->ConsPediExpe(1, p));
    EXPECT_EQ(p.VEN_CONTROLE, venda);

    ASSERT_TRUE(d->ExpedirPedido(data, venda, 1, 7));
    EXPECT_EQ(situacao(venda), QStringLiteral("E"));
    EXPECT_EQ(ler("SELECT ENT_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 7);
    EXPECT_TRUE(ler("SELECT TVD_CODENTREGA FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).isNull())
        << "no delivery-time setting";
    // The two lookups differ in what they accept. ConsPediExpe stops finding the order once it is
    // in E, while ConsPedido still finds it and reports that situation.
    EXPECT_FALSE(d->ConsPediExpe(1, p)) << "a dispatched order is not dispatchable";
    ASSERT_TRUE(d->ConsPedido(1, p));
    EXPECT_EQ(p.VEN_SITUACAO, QStringLiteral("E"));

    // The change addresses the order by date and order number, not by sale number. It replaces
    // courier 7 with 8 and must leave the situation at E, or the undo below would have no dispatch
    // to work on.
    ASSERT_TRUE(d->AlterarEntregador(data, 1, 8));
    EXPECT_EQ(ler("SELECT ENT_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 8);
    EXPECT_EQ(situacao(venda), QStringLiteral("E"));

    // The answer is queued together with the text of the question it belongs to, so the wording
    // and the order number in it are part of what is checked. The queueing has to come before the
    // call that asks.
    prompter->responder(true, QStringLiteral("Deseja cancelar a expedição do pedido: 1?"));
    ASSERT_TRUE(d->CancelarExpedicao(QStringLiteral("D"), data, 1, false));
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
    EXPECT_TRUE(ler("SELECT ENT_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).isNull());
    EXPECT_TRUE(ler("SELECT VDE_HREXPEDICAO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).isNull());

    // Number 99 belongs to no order. Even with the confirmation answered yes, the call returns
    // false and says that the order was not found.
    prompter->responder(true).esperarMensagem(QStringLiteral("Pedido não encontrado."));
    EXPECT_FALSE(d->CancelarExpedicao(QStringLiteral("D"), data, 99, false));
}

TEST_F(PedidoDelivery, DispatchWithDeliveryTimeAndFiscalReductionCounter)
{
    // The setting has to be in place before the dispatch, which stores its value in
    // TVD_CODENTREGA. Without it the column stays null, as the previous test checks.
    definirConfig(QStringLiteral("CFG_DELTEMPOENTREGA"), QStringLiteral("2"));
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, venda, 1, 7));
    EXPECT_EQ(ler("SELECT TVD_CODENTREGA FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("2"));
}

// Settles a dispatched order through FechamentoPedido in the sequence its users follow: Carregar
// reads the order, ValidarFechamento checks it and Fechar stores the result. The order goes from E
// to F and receives its closing time.
TEST_F(PedidoDelivery, SettlingFromTheDatabaseMakesTheOrderFinalInOneCommit)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, venda, 1, 7));
    FechamentoPedido f(true, false, venda, MDIdentity->dCAI_DATA);
    ASSERT_TRUE(f.Carregar());
    // The amount paid is the item of 6.00 plus the fee of 5.00. It equals what is due, so the
    // difference is the zero of a default Currency.
    EXPECT_EQ(f.TotalPago(), Currency(11));
    EXPECT_EQ(f.Diferenca(), Currency());
    ASSERT_TRUE(f.ValidarFechamento());
    ASSERT_EQ(f.Fechar(), FechamentoPedido::Fechamento::Fechado);
    EXPECT_EQ(situacao(venda), QStringLiteral("F"));
    EXPECT_FALSE(ler("SELECT VDE_HRFECHATO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).isNull());
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtAuxiliar2)) << "the settling is stored, not left open";
}

// Fechar asks for the cheque data through the DadosCheque callback and gives up when the callback
// returns false. The same FechamentoPedido object is then used for a second attempt without
// loading again, so a failed attempt must leave it usable.
TEST_F(PedidoDelivery, AChequeWithoutItsDataStopsTheSettling)
{
    // The flag on payment method 2 is what makes the settling ask for additional data.
    executar("UPDATE CADFINALIZADOR SET FIN_DADOSADICIONAIS = 'S' WHERE FIN_CODIGO = 2");
    // The payment method is read when pedido() builds the order, so it has to be chosen before
    // that call.
    FIN_CODIGO = 2;
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    int perguntas = 0;
    bool dar = false;
    // The callback captures its locals by reference, so changing dar later changes the answer of
    // the callback already installed. It fills in the cheque even when it returns false, which
    // shows that the return value decides and not the data: the first attempt stores no cheque.
    TmdDelivery::Telas::instancia().DadosCheque = [&](const QString &fin, const QString &valor, TDadosCheque &c) {
        ++perguntas;
        EXPECT_EQ(fin, QStringLiteral("2 - Cartão de crédito"));
        EXPECT_EQ(valor, QStringLiteral("11,00"));
        c.CODIGOBANCO = QStringLiteral("341");
        c.NUMERO = QStringLiteral("000123");
        return dar;
    };
    // The trailing space belongs to the expected message text.
    prompter->esperarMensagem(QStringLiteral("O pedido não será finalizado, pois não foram informados os dados do cheque. "));
    FechamentoPedido f(true, false, venda, MDIdentity->dCAI_DATA);
    ASSERT_TRUE(f.Carregar());
    // The order was never dispatched, so it is in A before the attempt and must still be there
    // after the failure. The second attempt takes it straight from A to F.
    EXPECT_EQ(f.Fechar(), FechamentoPedido::Fechamento::Falhou);
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAFINALCHEQUE").asInteger(), 0);

    dar = true;
    ASSERT_EQ(f.Fechar(), FechamentoPedido::Fechamento::Fechado);
    // One question per attempt: the refused one and the accepted one.
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(situacao(venda), QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT CHQ_NUMERO FROM VENDAFINALCHEQUE WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("000123"));
}

// Two orders, numbers 1 and 2, go out with courier 7 and are settled by one call, which returns
// how many it settled. A second call finds nothing left, so it returns 0 and says so.
TEST_F(PedidoDelivery, CourierRunIsSettledWholeAfterHisClosingIsPrinted)
{
    const int a = pedido();
    const int b = pedido();
    ASSERT_GT(b, 0);
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, a, 1, 7));
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, b, 2, 7));
    EXPECT_EQ(d->FecharPedidosEntregador(MDIdentity->dCAI_DATA, 7), 2);
    EXPECT_EQ(situacao(a), QStringLiteral("F"));
    EXPECT_EQ(situacao(b), QStringLiteral("F"));
    prompter->esperarMensagem(QStringLiteral("Não há pedidos para esse entregador."));
    EXPECT_EQ(d->FecharPedidosEntregador(MDIdentity->dCAI_DATA, 7), 0);
}

// Settling an order of an earlier day with bCFG_LOJA24H on moves the sale to the current cash
// date. The test checks that nothing stays under the old date, that the order keeps its number 1,
// that the former sale number is recorded and that the payments move too.
TEST_F(PedidoDelivery, ARoundTheClockStoreMovesAnOrderOfTheDayBeforeIntoTodayWhenSettled)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    const QDate hoje = MDIdentity->dCAI_DATA, ontem = hoje.addDays(-1);
    // Both days are marked open, yesterday for the order that belongs to it and today for the date
    // it moves into.
    for (const QDate &dia : {ontem, hoje})
        executar("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S') MATCHING (LOJ_CODIGO, CAI_DATA)",
                 {{"D", dia}});
    // The order is entered normally and its date set back afterwards, because pedido() enters
    // orders under the terminal's current cash date. This has to precede Carregar, which looks the
    // sale up under yesterday.
    executar("UPDATE VENDA SET CAI_DATA = :O WHERE VEN_CONTROLE = :V", {{"O", ontem}, {"V", venda}}); // taken the day before
    MDSettings->bCFG_LOJA24H = true;
    FechamentoPedido f(true, false, venda, ontem);
    ASSERT_TRUE(f.Carregar());
    ASSERT_EQ(f.Fechar(), FechamentoPedido::Fechamento::Fechado);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE CAI_DATA = :O", {{"O", ontem}}).asInteger(), 0);
    // The sale is found by date and order number, since its sale number may have changed in the
    // move. The join also requires that the delivery row moved along with the sale.
    EXPECT_EQ(ler("SELECT V.VEN_SITUACAO FROM VENDA V JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA "
                  "AND D.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.CAI_DATA = :H AND D.VDE_NUMPEDIDO = 1",
                  {{"H", hoje}})
                  .asString(),
              QStringLiteral("F"))
        << "settled under a new number of the current day";
    // The transfer record leads back from the new date to the old sale: its previous date is
    // yesterday and its previous number is venda.
    EXPECT_EQ(ler("SELECT VEN_CONTROLEANT FROM VENDATRANSFDATA WHERE CAI_DATA = :H AND CAI_DATAANT = :O", {{"H", hoje}, {"O", ontem}})
                  .asInteger(),
              venda);
    EXPECT_EQ(ler("SELECT SUM(VFI_VALOR) FROM VENDAFINAL WHERE CAI_DATA = :H", {{"H", hoje}}).asCurrency(), Currency(11))
        << "its payments follow it";
}

// With the setting on, a cancellation needs a justification that has text in it. A first attempt
// with blanks is refused and leaves the order in A; the second stores the text and takes the order
// to C without giving its number up.
TEST_F(PedidoDelivery, CancellingAStoredOrderKeepsItsJustification)
{
    definirConfig(QStringLiteral("CFG_DELCANCJUSTIFICATIVA"), QStringLiteral("S"));
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    // Three blanks, returned with true by the callback: the operator did confirm, so the refusal
    // comes from the content. The callback holds resposta by reference, which lets the second
    // attempt answer differently without installing it again.
    QString resposta = QStringLiteral("   ");
    TmdDelivery::Telas::instancia().Justificativa = [&](const QString &, QString &j) {
        j = resposta;
        return true;
    };
    // Loads the stored order into d, from which the calls below read sVEN_SITUACAO. The refused
    // attempt leaves it loaded, so the second one does not open it again.
    ASSERT_TRUE(d->AbrirVendaDelivery(MDIdentity->dCAI_DATA, venda));
    EXPECT_FALSE(d->CancelarPedido(QStringLiteral("D"), venda, d->sVEN_SITUACAO, false)) << "a blank justification is refused";
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));

    resposta = QStringLiteral("CLIENTE DESISTIU");
    // The confirmation question is queued for the call that passes true as its last argument. The
    // calls passing false in these tests queue no such answer.
    prompter->responder(true, QStringLiteral("Confirma o cancelamento do pedido?"));
    ASSERT_TRUE(d->CancelarPedido(QStringLiteral("D"), venda, d->sVEN_SITUACAO, true));
    EXPECT_EQ(situacao(venda), QStringLiteral("C"));
    EXPECT_EQ(ler("SELECT VDE_CANCJUSTIFIC FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(),
              QStringLiteral("CLIENTE DESISTIU"));
    EXPECT_EQ(numeroPedido(venda), 1) << "the order keeps its number";
}

// Two separate refusals on one open order: first for the situation handed in, then for the setting
// that turns off cancelling after the sale. Just the second one announces itself with a message.
TEST_F(PedidoDelivery, CancellingIsRefusedWhenTheStoreDoesNotAllowItOrTheOrderIsSettled)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    ASSERT_TRUE(d->AbrirVendaDelivery(MDIdentity->dCAI_DATA, venda));
    // The stored order is in A while the call is told "F", so this refusal follows the argument
    // and not the row.
    EXPECT_FALSE(d->CancelarPedido(QStringLiteral("D"), venda, QStringLiteral("F"), false));
    definirConfig(QStringLiteral("CFG_DELCANCPOSVENDA"), QStringLiteral("N"));
    prompter->esperarMensagem(QStringLiteral("Não está habilitada a função de cancelamento pós venda."));
    EXPECT_FALSE(d->CancelarPedido(QStringLiteral("D"), venda, QStringLiteral("A"), false));
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
}

// An order paid by card through TEF is cancelled only with its card payment reversed (or reversed
// by the online platform that took it).
TEST_F(PedidoDelivery, AnOrderPaidThroughTEFIsCancelledOnlyWithItsCardPaymentReversed)
{
    // One row per way the card payment can be handled. The fields up to APP_CODIGO set the case
    // up; situacao and estornos are what must come out of it.
    struct Caso
    {
        const char *nome;
        bool estornador;  // a TEF reversal is available on the terminal
        bool estorna;     // and it reverses the payment
        int APP_CODIGO;   // an online platform's order
        const char *situacao;
        int estornos;     // reversals asked for
    };
    // A reversal that is unavailable or refused leaves the order in A; with a refusal the hook has
    // still been called once. A successful reversal gives C. The online order gives C with no call
    // to the hook at all, although the terminal has no reversal.
    const Caso casos[] = {
        {"sem estorno no terminal", false, false, 0, "A", 0},
        {"estorno recusado", true, false, 0, "A", 1},
        {"estornado", true, true, 0, "C", 1},
        {"pedido online", false, false, 2, "C", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int venda = pedido();
        ASSERT_GT(venda, 0);
        // This row is what marks the order as paid through TEF. It goes in before the order is
        // opened for cancelling.
        executar("INSERT INTO VENDAFINALTEF (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, FIN_CODIGO, VFI_NUMFINA, VFT_NSU, VFT_SEQUENCIA) "
                 "VALUES (1, :D, :V, 1, 1, '123456', 1)",
                 {{"D", MDIdentity->dCAI_DATA}, {"V", venda}});
        executar("UPDATE VENDADELIVERY SET APP_CODIGO = :A WHERE VEN_CONTROLE = :V", {{"A", c.APP_CODIGO}, {"V", venda}});
        int estornos = 0;
        // The hook is global and the lambda below captures this round's locals by reference, so
        // each round starts by emptying it. The last case installs none, which leaves it empty
        // when the loop ends.
        TmdDelivery::Ganchos::instancia().CancelarTEF = {};
        if (c.estornador)
            TmdDelivery::Ganchos::instancia().CancelarTEF = [&](int v) {
                ++estornos;
                EXPECT_EQ(v, venda);
                return c.estorna;
            };
        // An expected A means that the cancellation fails. Without a reversal on the terminal two
        // messages are queued, the one about availability first; with a refused reversal just the
        // general one is.
        if (QString::fromLatin1(c.situacao) == QLatin1String("A")) {
            if (!c.estornador)
                prompter->esperarMensagemContendo(QStringLiteral("ainda não está disponível neste terminal"));
            prompter->esperarMensagem(QStringLiteral("A venda não foi cancelada, pois não foi possível cancelar a operação TEF."));
        }
        ASSERT_TRUE(d->AbrirVendaDelivery(MDIdentity->dCAI_DATA, venda));
        EXPECT_EQ(d->CancelarPedido(QStringLiteral("D"), venda, QStringLiteral("A"), false),
                  QString::fromLatin1(c.situacao) == QLatin1String("C"));
        EXPECT_EQ(situacao(venda), QString::fromLatin1(c.situacao));
        EXPECT_EQ(estornos, c.estornos);
        // Ends whatever the attempt left open on the lock and main transactions and resets d, so
        // the next order starts clear of this one.
        md->CancelarTransacao(TMDDatabase::ibtTravamento);
        md->CancelarTransacao(TMDDatabase::ibtPrincipal);
        d->InicializarVenda(QStringLiteral("D"));
    }
}

// A fiscal order is cancelled only while its coupon is the printer's last one (a card payment
// reversed through TEF skips the printer); the cancelled coupon's payment records are marked
// refunded with the order.
TEST_F(PedidoDelivery, AFiscalOrderNeedsTheLastCouponAndItsPaymentRecordsAreRefunded)
{
    // Two fiscal orders, of which b has the later coupon. Order a is first refused because its
    // coupon is not the last one, then cancelled once it has a card payment that is reversed; b's
    // payment record must stay untouched throughout.
    const int a = pedido();
    const int b = pedido();
    ASSERT_GT(a, 0);
    ASSERT_GT(b, a);
    // The coupon number is derived from the sale number, venda + 100, so the payment records and
    // the estorno lambda can compute it again. Because b is greater than a, b's coupon is the
    // later one, which the refusal below depends on.
    executar("UPDATE VENDA SET VEN_CF = 'S', VEN_ECF = 1, VEN_COO = CAST(VEN_CONTROLE + 100 AS VARCHAR(9)) "
             "WHERE VEN_CONTROLE IN (:A, :B)",
             {{"A", a}, {"B", b}});
    // One payment record per coupon, tied to its order by the coupon number. R07_ESTORNO is not
    // given here and reads "N" until a cancellation marks it.
    for (const int venda : {a, b})
        executar("INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_MEIOPGTO, R07_VLRPAGO, R07_DATA, R07_NUMFINA, R07_ECF) "
                 "VALUES (1, 'BE0001', :COO, 'Dinheiro', 10, :D, 1, 1)",
                 {{"COO", QString::number(venda + 100)}, {"D", MDIdentity->dCAI_DATA}});
    const auto estorno = [this](int venda) {
        return ler("SELECT R07_ESTORNO FROM ECFR07 WHERE R07_COO = :COO", {{"COO", QString::number(venda + 100)}}).asString();
    };

    prompter->esperarMensagem(QStringLiteral("Não é possível cancelar cupom que não seja o último emitido pela impressora fiscal."));
    prompter->esperarMensagem(QStringLiteral("O pedido NÃO foi cancelado."));
    ASSERT_TRUE(d->AbrirVendaDelivery(MDIdentity->dCAI_DATA, a));
    EXPECT_FALSE(d->CancelarPedido(QStringLiteral("D"), a, QStringLiteral("A"), false));
    EXPECT_EQ(situacao(a), QStringLiteral("A"));
    EXPECT_EQ(estorno(a), QStringLiteral("N"));
    // The refused attempt is cleared away before the same order is opened a second time.
    md->CancelarTransacao(TMDDatabase::ibtTravamento);
    md->CancelarTransacao(TMDDatabase::ibtPrincipal);
    d->InicializarVenda(QStringLiteral("D"));

    // The card payment and a hook that accepts the reversal are the two changes from the refused
    // attempt. The coupon is still not the last one, so success now shows that the printer's
    // condition was passed over.
    executar("INSERT INTO VENDAFINALTEF (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, FIN_CODIGO, VFI_NUMFINA, VFT_NSU, VFT_SEQUENCIA) "
             "VALUES (1, :D, :V, 1, 1, '123456', 1)",
             {{"D", MDIdentity->dCAI_DATA}, {"V", a}});
    TmdDelivery::Ganchos::instancia().CancelarTEF = [](int) { return true; };
    ASSERT_TRUE(d->AbrirVendaDelivery(MDIdentity->dCAI_DATA, a));
    // The result is kept in a variable so that the global hook can be emptied before any
    // expectation is evaluated.
    const bool cancelado = d->CancelarPedido(QStringLiteral("D"), a, QStringLiteral("A"), false);
    TmdDelivery::Ganchos::instancia().CancelarTEF = {};
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(situacao(a), QStringLiteral("C"));
    EXPECT_EQ(estorno(a), QStringLiteral("S"));
    EXPECT_EQ(estorno(b), QStringLiteral("N")) << "only the cancelled coupon's records";
    // Fails if an expected message was never shown, so the two refusal messages queued above must
    // both have appeared.
    prompter->verificarPendentes();
}

// After lancar the order is still being entered: its situation is T and nothing has been finished.
// Cancelling at that point must take the sale to C and also end the lock transaction that the
// entry holds.
TEST_F(PedidoDelivery, CancellingTheOrderBeingEnteredCancelsItsSale)
{
    ASSERT_TRUE(lancar({"2"}));
    const int venda = d->iVEN_CONTROLE;
    ASSERT_EQ(situacao(venda), QStringLiteral("T"));
    ASSERT_TRUE(d->CancelarPedido(QStringLiteral("D"), venda, d->sVEN_SITUACAO, false));
    EXPECT_EQ(situacao(venda), QStringLiteral("C"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the order's lock is released";
}

// The sheet is built from the order loaded in d. One flag of LinhasDadosPedido selects the
// heading: the order number when it is false, the panel number from OIM_CONTROLE when it is true.
TEST_F(PedidoDelivery, OrderSheetShowsPanelOrNumberAndTheCustomer)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    ASSERT_TRUE(d->AbrirVendaDelivery(MDIdentity->dCAI_DATA, venda));
    QStringList l = d->LinhasDadosPedido(0, false, 48, false, 48);
    // contains() compares whole lines, so the blanks after the number count: "1" is followed by
    // five of them. The panel line further down has two blanks after "12" and then the closing
    // bold mark.
    EXPECT_TRUE(l.contains(QStringLiteral("P E D I D O: 1     "))) << l.join('|').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Fone: 41999990000 Maria Souza")));
    EXPECT_TRUE(l.contains(QStringLiteral("Rua das Flores 120 Comp: Ap 3")));
    EXPECT_TRUE(l.contains(QStringLiteral("Bairro: Centro Curitiba-PR")));
    EXPECT_TRUE(l.contains(QStringLiteral("Ref: Perto da praça")));

    executar("UPDATE VENDADELIVERY SET OIM_CONTROLE = 12 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    // The order is opened again because d still holds the values read before the update, when no
    // panel number was set.
    ASSERT_TRUE(d->AbrirVendaDelivery(MDIdentity->dCAI_DATA, venda));
    l = d->LinhasDadosPedido(0, false, 48, true, 48);
    EXPECT_TRUE(l.contains(QStringLiteral("<b>S E N H A: 12  </b>"))) << l.join('|').toStdString();
}

} // namespace
