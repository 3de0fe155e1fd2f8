// The tab-card data module on a real store database: card numbers, control numbers, holding a
// card, its one open sale across terminals, launching, and reloading.
#include "CartaoTeste.h"

#include "core/db/TMDDatabase.h"
#include "core/db/FbClient.h"
#include "sale/card/TmdCartao.h"
#include "sale/composition/VendaOrientada.h"
#include "sale/model/TMD.h"

#include <memory>

namespace {

// One typed number, the settings it needs and the outcome expected. Settings left out of config
// are N for that case, and identidade is compared only when mensagem is null.
struct CasoNumero
{
    const char *nome;
    const char *digitado;
    std::vector<std::pair<const char *, const char *>> config;
    const char *mensagem; // nullptr: accepted
    qint64 identidade;    // the card's number once accepted
};

// All cases run on one store, prepared with a day interval of 100 to 200, card 150 inactive and
// card 160 already used by a closed sale today. The same number can then be accepted or refused by
// the settings alone, as 201 and 160 are.
TEST_F(CartaoTeste, ATypedCardNumberIsCheckedByItsDigitTheDayIntervalAndItsSituation)
{
    const QDate hoje = md->dCAI_DATA;
    executar("INSERT INTO CADINTERVALOCARTAO (LOJ_CODIGO, INT_DATA, INT_NUMINTERVALO, INT_INFERIOR, INT_SUPERIOR) "
             "VALUES (1, :D, 1, 100, 200)",
             {{"D", hoje}});
    executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, 150, 'I')");
    // Card 160 was closed earlier today.
    executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, :D, 900, 4, 'F')",
             {{"D", hoje}});
    executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCA_CONTROLE, CAR_CODIGO, VCA_CARPRINCIPAL) "
             "VALUES (1, :D, 900, 90, 160, 'S')",
             {{"D", hoje}});
    // 1236 is accepted with the interval switched on although it lies outside 100 to 200: the
    // interval applies to 123, the number without its check digit, while the card's identity keeps
    // all four digits.
    const CasoNumero casos[] = {
        {"check digit of 123 is 6", "1236", {{"CFG_CARDIGITOVERIFICADOR", "S"}, {"CFG_CARINTERVALO", "S"}}, nullptr, 1236},
        {"wrong check digit", "1235", {{"CFG_CARDIGITOVERIFICADOR", "S"}},
         "Cartão 1235 inválido, pois não confere o dígito verificador.", 0},
        {"one digit with check digits", "7", {{"CFG_CARDIGITOVERIFICADOR", "S"}},
         "Cartão 7 inválido, pois não confere o dígito verificador.", 0},
        {"not a whole number", "12.5", {}, "Número de cartão 12.5 inválido.", 0},
        {"zero", "0", {}, "Número de cartão 0 inválido.", 0},
        {"outside the day's interval", "201", {{"CFG_CARINTERVALO", "S"}}, "Número de cartão 201 fora da faixa permitida.", 0},
        {"interval not asked", "201", {}, nullptr, 201},
        {"inactive", "150", {}, "Cartão 150 inativo.", 0},
        {"closed today, one opening a day", "160", {{"CFG_CARABERTURAUNICA", "S"}}, "Cartão 160 já finalizado neste dia. ", 0},
        {"closed today, reopening allowed", "160", {}, nullptr, 160},
    };
    for (const CasoNumero &c : casos) {
        SCOPED_TRACE(c.nome);
        // The settings stay in the store from one case to the next, so each case starts with all
        // three at N. Otherwise the interval switched on for the first 201 would also refuse the
        // second one.
        for (const char *chave : {"CFG_CARDIGITOVERIFICADOR", "CFG_CARINTERVALO", "CFG_CARABERTURAUNICA"})
            definirConfig(QString::fromLatin1(chave), QStringLiteral("N"));
        for (const auto &[chave, valor] : c.config)
            definirConfig(QString::fromLatin1(chave), QString::fromLatin1(valor));
        if (c.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(cartao->ValidarCartao(QString::fromLatin1(c.digitado), false, false), c.mensagem == nullptr);
        if (!c.mensagem) {
            EXPECT_EQ(cartao->rCAR_CODIGO, c.identidade);
        }
        // A queued message that was not shown stays pending, so this catches a refusal that came
        // without its text.
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
}

TEST_F(CartaoTeste, TheNextControlNumberFillsTheLowestGapAndTheCounterIsRaisedToIt)
{
    const QDate hoje = md->dCAI_DATA;
    int venda = 800;
    // Leaves controls 1, 2, 3 and 10 in use today, on closed sales 801 to 804. The sale number
    // also serves as the card number, so each row has a card of its own.
    for (int controle : {1, 2, 3, 10}) {
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, :D, :V, 4, 'F')",
                 {{"D", hoje}, {"V", ++venda}});
        executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCA_CONTROLE, CAR_CODIGO, VCA_CARPRINCIPAL) "
                 "VALUES (1, :D, :V, :C, :V, 'S')",
                 {{"D", hoje}, {"V", venda}, {"C", controle}});
    }
    executar("UPDATE OR INSERT INTO CONTROLEDATA (LOJ_CODIGO, CAI_DATA, VCA_CONTROLE) VALUES (1, :D, 5) MATCHING (LOJ_CODIGO, CAI_DATA)",
             {{"D", hoje}});
    // The lowest free number after 1, 2 and 3 is 4, whatever the counter says. With true the
    // counter of 5 counts too: 4 is passed over, 6 is the first free number above it, and the
    // counter is stored as 6.
    EXPECT_EQ(cartao->ObterProximoControle(hoje, false), 4);
    EXPECT_EQ(cartao->ObterProximoControle(hoje, true), 6) << "4 is behind the counter";
    EXPECT_EQ(ler("SELECT VCA_CONTROLE FROM CONTROLEDATA WHERE CAI_DATA = :D", {{"D", hoje}}).asInteger(), 6);
    // A number reserved by another terminal is skipped.
    executar("INSERT INTO VENDACARTAOAUX (LOJ_CODIGO, VCA_CONTROLE) VALUES (1, 7)");
    // The counter stands at 6 and 7 has a reservation row, so 8 is next. The reservation leaves a
    // row of its own in VENDACARTAOAUX, which is what makes other terminals skip the number.
    EXPECT_EQ(cartao->ReservarControle(), 8);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACARTAOAUX WHERE VCA_CONTROLE = 8").asInteger(), 1);
}

// Follows one card from free to held, opened, stored and loaded again. Holding and opening are
// separate steps: loading a free card only takes the lock, and the sale comes into being with the
// first item.
TEST_F(CartaoTeste, AFreeCardIsHeldByItsNewRowOpenedAtItsFirstItemAndLoadedAgain)
{
    ASSERT_TRUE(carregar(*cartao, 41));
    EXPECT_FALSE(cartao->bVendaAberta);
    EXPECT_TRUE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the card's new row holds it";
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADCARTAO").asInteger(), 0) << "the held card's row is not committed";
    cartao->LiberarCartao();
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
    ASSERT_TRUE(lancar(*cartao, 41, QStringLiteral("1")));
    ASSERT_TRUE(lancar(*cartao, 41, QStringLiteral("2"), QStringLiteral("2")));
    EXPECT_TRUE(cartao->bVendaAberta);
    // Product 1 costs 5.50 and product 2 costs 6.00, so one of the first and two of the second
    // make 5.50 + 12.00 = 17.50. The quantity of 2 is one item row, hence two rows for the sale.
    EXPECT_EQ(cartao->vTotBruto, Currency::fromString(QStringLiteral("17.5")));
    const int venda = cartao->iVEN_CONTROLE;
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 2)
        << "each item is stored as it is launched";
    EXPECT_EQ(ler("SELECT VCA_CONTROLE FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 1);
    EXPECT_EQ(ler("SELECT VCA_PREFECHATO FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("N"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CARTAOABERTO WHERE CAR_CODIGO = 41").asInteger(), 1);
    cartao->SairCartao();
    EXPECT_EQ(ler("SELECT CAR_SITUACAO FROM CADCARTAO WHERE CAR_CODIGO = 41").asString(), QStringLiteral("N"))
        << "the card's row is stored with its sale";

    // The sequential proposal follows the day's highest card.
    definirConfig(QStringLiteral("CFG_CARNUMSEQUENCIAL"), QStringLiteral("S"));
    cartao->InicializarVenda(QStringLiteral("D"));
    EXPECT_EQ(cartao->CartaoProposto(), QStringLiteral("42"));

    // A second module object starts with nothing in memory, so the totals it shows must come from
    // the store. Two items are stored, so its next launch number is 3.
    TmdCartao outro;
    ASSERT_TRUE(carregar(outro, 41));
    EXPECT_EQ(outro.iVEN_CONTROLE, venda);
    EXPECT_EQ(outro.vTotBruto, Currency::fromString(QStringLiteral("17.5")));
    EXPECT_EQ(outro.iVIT_NUMLANCTO, 3);
    ASSERT_TRUE(lancar(outro, 41, QStringLiteral("1")));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 3);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA").asInteger(), 1) << "the open card takes no second sale";
    outro.LiberarCartao();
}

TEST_F(CartaoTeste, ACardHeldByOneTerminalIsRefusedToAnother)
{
    // The first time the card's row is being inserted; then it is stored and updated.
    for (const char *mensagem : {"Registro Bloqueado.", "Registro bloqueado."}) {
        SCOPED_TRACE(mensagem);
        // The first pass opens the sale and the second loads it and adds another item. Leaving the
        // card at the end of each pass is what stores its row and gives the second pass the other
        // lock message.
        ASSERT_TRUE(lancar(*cartao, 12, QStringLiteral("1")));
        auto md2 = outroTerminal();
        {
            // The inner block destroys this module while md2, the terminal it works on, still
            // exists and is current.
            TmdCartao outro;
            prompter->esperarMensagem(QString::fromLatin1(mensagem));
            EXPECT_FALSE(carregar(outro, 12));
            EXPECT_TRUE(prompter->semRespostasPendentes());
            EXPECT_FALSE(md2->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "a refused card leaves nothing held";
        }
        // The first terminal becomes current again before its own card is left and before md2 goes
        // out of scope at the end of the pass.
        TMDCore::makeCurrent(md.get());
        cartao->SairCartao();
    }
    auto md2 = outroTerminal();
    {
        TmdCartao outro;
        ASSERT_TRUE(carregar(outro, 12));
        // Both passes launched product 1 on the same sale: 2 x 5.50 = 11. It also shows that the
        // card can be taken by another terminal once the first has left it.
        EXPECT_EQ(outro.vTotBruto, Currency(11));
        outro.LiberarCartao();
    }
    TMDCore::makeCurrent(md.get());
    md2.reset();
}

// Two attachments each write an open sale of card 9 without holding the card: the database keeps
// one, whichever commits first, and refuses the other at once (no wait).
TEST_F(CartaoTeste, TheDatabaseKeepsOneOpenSalePerCardAcrossAttachments)
{
    const QDate hoje = md->dCAI_DATA;
    // Writes the rows directly, without the module and its lock. The sale number doubles as the
    // control number, so two calls differ in everything but the card, and a refusal can only come
    // from card 9 being open already.
    auto abrir = [&](FbAttachment &att, FbTransaction &tr, int venda) {
        att.execute(tr, QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) "
                                       "VALUES (1, :D, :V, 4, 'A')"),
                    {{QStringLiteral("D"), hoje}, {QStringLiteral("V"), venda}});
        att.execute(tr, QStringLiteral("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCA_CONTROLE, CAR_CODIGO, "
                                       "VCA_CARPRINCIPAL) VALUES (1, :D, :V, :V, 9, 'S')"),
                    {{QStringLiteral("D"), hoje}, {QStringLiteral("V"), venda}});
    };
    auto a = FbAttachment::attach(db.loja());
    auto b = FbAttachment::attach(db.loja());
    auto ta = a->startTransaction();
    auto tb = b->startTransaction();
    abrir(*a, *ta, 701);
    EXPECT_THROW(abrir(*b, *tb, 702), FbError) << "the second open sale of the card is refused while the first is pending";
    // The refused attempt is rolled back whole, so whatever it wrote before the error is gone and
    // the count of sales below stays at 1.
    tb->rollback();
    ta->commit();
    // A new transaction begins after the commit, so this attempt meets a stored open sale, not a
    // pending one.
    auto tc = b->startTransaction();
    EXPECT_THROW(abrir(*b, *tc, 703), FbError) << "and after the first is stored";
    tc->rollback();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA").asInteger(), 1);

    // Closed, the card is free for the next sale; put back open, it is taken again.
    executar("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = 701");
    // Only VENDA was updated, yet the card's row is gone from CARTAOABERTO: the database keeps
    // that table in step with the sale's situation by itself.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CARTAOABERTO").asInteger(), 0);
    auto td = b->startTransaction();
    abrir(*b, *td, 704);
    td->commit();
    // Card 9 now belongs to open sale 704, so reopening 701 would give it two open sales. The rule
    // holds for updates as well as for inserts.
    EXPECT_THROW(executar("UPDATE VENDA SET VEN_SITUACAO = 'A' WHERE VEN_CONTROLE = 701"), FbError);
}

// The module's opening meets the same key: a terminal that did not hold the card cannot open a
// second sale of a card another terminal opened.
TEST_F(CartaoTeste, OpeningACardAnotherTerminalOpenedIsRefusedAndLeavesNothing)
{
    ASSERT_TRUE(lancar(*cartao, 30, QStringLiteral("1")));
    // The lock is given up on purpose while the sale stays open, so the refusal that follows comes
    // from the open sale and not from a held card.
    cartao->LiberarCartao();
    auto md2 = outroTerminal();
    {
        TmdCartao outro;
        outro.InicializarVenda(QStringLiteral("D"));
        outro.rCAR_CODIGO = 30; // as if it had raced past the lock
        prompter->esperarMensagemContendo(QStringLiteral("já está aberto em outro terminal"));
        EXPECT_FALSE(outro.NovaVenda(QStringLiteral("D")));
        EXPECT_FALSE(outro.bVendaAberta);
        // The failed opening must not leave its main transaction running, or rows of the refused
        // sale could still be committed later. The counts at the end check the same from the first
        // terminal.
        EXPECT_FALSE(md2->TrabalhoAberto(TMDDatabase::ibtPrincipal));
    }
    TMDCore::makeCurrent(md.get());
    md2.reset();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA").asInteger(), 1);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACARTAO").asInteger(), 1);
}

// Two cards get a sale each, then card 6 is joined to card 5 directly in the table. Validation
// must refuse both, while the look-up of card 6 must lead to the sale of card 5.
TEST_F(CartaoTeste, AJoinedCardLeadsToItsMainCardAndHoldsBoth)
{
    ASSERT_TRUE(lancar(*cartao, 5, QStringLiteral("1")));
    // The join refers to the main card by its control number, not its card number, so the control
    // is kept before the module moves on to card 6.
    const int principal = cartao->iVCA_CONTROLE;
    const int vendaPrincipal = cartao->iVEN_CONTROLE;
    cartao->LiberarCartao();
    ASSERT_TRUE(lancar(*cartao, 6, QStringLiteral("2")));
    cartao->LiberarCartao();
    executar("UPDATE VENDACARTAO SET VCA_CARPRINCIPAL = 'N', VCA_CONTROLE_PRINCIPAL = :P WHERE CAR_CODIGO = 6", {{"P", principal}});

    prompter->esperarMensagem(QStringLiteral("Operação não permitida. Cartão 6 já envolvido em outra junção."));
    EXPECT_FALSE(cartao->ValidarCartao(QStringLiteral("6"), false, false));
    prompter->esperarMensagem(QStringLiteral("Operação não permitida. Cartão 5 já envolvido em outra junção."));
    EXPECT_FALSE(cartao->ValidarCartao(QStringLiteral("5"), false, false));

    TmdCartao::VendaCartaoConsultada v;
    // Looking up card 6 with locking also takes card 5, because the sale that will be changed
    // belongs to the main card. Holding just one would let another terminal work on the same sale
    // through the other.
    ASSERT_TRUE(cartao->ConsVendaCartao(v, 6, {}, true, true));
    EXPECT_EQ(v.CAR_CODIGO, 5);
    EXPECT_EQ(v.VEN_CONTROLE, vendaPrincipal);
    // Both cards are held: another terminal gets neither.
    auto md2 = outroTerminal();
    for (qint64 numero : {5, 6}) {
        // A new module for each number, so that the attempt on card 6 carries nothing over from
        // the one on card 5.
        TmdCartao outro;
        EXPECT_FALSE(outro.ConsTravaCartao(numero, false, true)) << numero;
    }
    TMDCore::makeCurrent(md.get());
    md2.reset();
    cartao->LiberarCartao();
}

// Card 77 goes through its situations in order: inactivated without ever having a row, inactivated
// again, then activated. Each step depends on the row the step before it left.
TEST_F(CartaoTeste, ActivationWritesTheCardRowAndAnInactiveCardCannotBeHeld)
{
    const QDate hoje = md->dCAI_DATA;
    ASSERT_TRUE(cartao->AtivarInativarCartao(QStringLiteral("D"), QStringLiteral("77"), QLatin1Char('I'), QStringLiteral("PERDIDO"), hoje));
    EXPECT_EQ(ler("SELECT CAR_SITUACAO FROM CADCARTAO WHERE CAR_CODIGO = 77").asString(), QStringLiteral("I"));
    EXPECT_TRUE(ler("SELECT CAR_DTINATIVACAO FROM CADCARTAO WHERE CAR_CODIGO = 77").isNull())
        << "a card inactivated before its first use takes no date";
    prompter->esperarMensagem(QStringLiteral("Cartão Inativo."));
    EXPECT_FALSE(cartao->ConsTravaCartao(77, true, true));
    // The row exists by now, so this second inactivation does store the day, unlike the first.
    ASSERT_TRUE(cartao->AtivarInativarCartao(QStringLiteral("D"), QStringLiteral("77"), QLatin1Char('I'), QStringLiteral("QUEBRADO"), hoje));
    EXPECT_EQ(ler("SELECT CAR_DTINATIVACAO FROM CADCARTAO WHERE CAR_CODIGO = 77").asDate(), hoje);
    // The letter passed and the letter stored differ: activating with A leaves N in CAR_SITUACAO,
    // the situation an ordinary card in use also has.
    ASSERT_TRUE(cartao->AtivarInativarCartao(QStringLiteral("D"), QStringLiteral("77"), QLatin1Char('A'), QString(), hoje));
    EXPECT_EQ(ler("SELECT CAR_SITUACAO FROM CADCARTAO WHERE CAR_CODIGO = 77").asString(), QStringLiteral("N"));
    EXPECT_TRUE(cartao->ConsTravaCartao(77, true, true));
    cartao->LiberarCartao();
}

} // namespace

namespace {

TEST_F(CartaoTeste, ANewCardRowTakesTheRunningNumberTheEntranceAndTheCustomerCount)
{
    // Puts the running number at nine nines, the last value before it wraps, so card 90 must get 1
    // and card 91, opened next, must get 2.
    executar("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, VCA_CONTROLEPAF) VALUES (1, 999999999) MATCHING (LOJ_CODIGO)");
    cartao->iPOR_CODIGO = 0;
    cartao->vVCA_VLRPORTARIA = Currency(30);
    ASSERT_TRUE(lancar(*cartao, 90, QStringLiteral("1")));
    EXPECT_EQ(ler("SELECT VCA_CONTROLEPAF FROM VENDACARTAO WHERE CAR_CODIGO = 90").asInteger(), 1) << "the running number wraps";
    EXPECT_TRUE(ler("SELECT POR_CODIGO FROM VENDACARTAO WHERE CAR_CODIGO = 90").isNull()) << "fee code 0 stores no fee";
    EXPECT_EQ(ler("SELECT VCA_VLRPORTARIA FROM VENDACARTAO WHERE CAR_CODIGO = 90").asCurrency(), Currency());
    cartao->SairCartao();

    // The opening screens set the entrance once the card is taken up.
    ASSERT_TRUE(carregar(*cartao, 91));
    cartao->iPOR_CODIGO = 2;
    cartao->vVCA_VLRPORTARIA = Currency(20);
    Currency um(1);
    // The launch is done by hand here. lancar would find no open sale, load the card again and
    // initialise the module, after the entrance had been set on it.
    ASSERT_TRUE(cartao->CarregarProduto(QStringLiteral("1"), QStringLiteral("D"), um));
    ASSERT_TRUE(cartao->LanctoItem(cartao->iPRO_CODIGO, QStringLiteral("D"), um));
    EXPECT_EQ(ler("SELECT POR_CODIGO FROM VENDACARTAO WHERE CAR_CODIGO = 91").asInteger(), 2);
    EXPECT_EQ(ler("SELECT VCA_VLRPORTARIA FROM VENDACARTAO WHERE CAR_CODIGO = 91").asCurrency(), Currency(20));
    EXPECT_EQ(ler("SELECT VCA_CONTROLEPAF FROM VENDACARTAO WHERE CAR_CODIGO = 91").asInteger(), 2);
    cartao->SairCartao();
}

TEST_F(CartaoTeste, TheAdditionalInformationIsAskedOnceAndTheCustomerCountOnlyAtTheClosingMoment)
{
    definirConfig(QStringLiteral("CFG_CARPEGARINF"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CARINFLEGENDA"), QStringLiteral("MESA:"));
    definirConfig(QStringLiteral("CFG_CARINFTIPO"), QStringLiteral("N"));
    // The lambda captures this local, and TearDown resets the dialog table, so the answer is in
    // force for this test alone.
    int perguntas = 0;
    TmdCartao::Telas::instancia().InformacaoAdicional = [&](const QString &, const QString &legenda, const QString &tipo, bool,
                                                            QString &texto) {
        ++perguntas;
        EXPECT_EQ(legenda, QStringLiteral("MESA:"));
        EXPECT_EQ(tipo, QStringLiteral("N"));
        texto = QStringLiteral("12");
        return true;
    };
    ASSERT_TRUE(lancar(*cartao, 80, QStringLiteral("1")));
    // The second call finds the information already given and must not ask again. The text kept is
    // the legend, a space and the answer: "MESA:" and "12" give "MESA: 12".
    cartao->PegarInformacoesAdicionais(QStringLiteral("D"));
    cartao->PegarInformacoesAdicionais(QStringLiteral("D"));
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(md->cdsVenda.FieldByName(QStringLiteral("VEN_INFADICIONAL")).asString(), QStringLiteral("MESA: 12"));

    int contagens = 0;
    TmdCartao::Telas::instancia().QtdCliente = [&](const QString &, int &q) {
        ++contagens;
        q = 4;
        return true;
    };
    definirConfig(QStringLiteral("CFG_CARQTDECLI"), QStringLiteral("S"));
    for (const char *momento : {"I", "F"}) {
        definirConfig(QStringLiteral("CFG_CARQTDECLIMOMENTO"), QString::fromLatin1(momento));
        cartao->AlterarQtdeCliente(QStringLiteral("D"));
    }
    EXPECT_EQ(contagens, 1) << "asked only when the setting places the question at the closing";
    EXPECT_EQ(md->cdsVendaCartao.FieldByName(QStringLiteral("VCA_QTDECLI")).asInteger(), 4);
    cartao->SairCartao();
}

} // namespace

// The guided sale follows a card's launch: a fixed step launches its product at once, a group step
// asks the operator; both are tied to the main item and stored with the card. A cancelled step ends
// the launch with false, keeping what was launched before it; the stored gross follows the items.
TEST_F(CartaoTeste, TheGuidedSaleFollowsACardsLaunchAndACancelledStepKeepsTheMainItem)
{
    vendaGuiadaProduto1();
    struct Caso
    {
        const char *nome;
        qint64 cartaoNumero;
        bool escolhe; // the group step is answered (true) or cancelled
        const char *itens; // product:main item number, in launch order
        const char *bruto;
    };
    // In "2:1" product 2 is tied to launch number 1, and the 0 in "1:0" marks the main item.
    // Answered, the items cost 5.50 + 6.00 + 6.00 = 17.50; cancelled, the group's item is missing
    // and 5.50 + 6.00 = 11.50 remains.
    const Caso casos[] = {
        {"answered", 51, true, "1:0 2:1 2:1", "17.5"},
        {"cancelled", 52, false, "1:0 2:1", "11.5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        int passos = 0;
        // Plays the operator at the group step. It runs the step's real rules and touches the
        // first tile; when the case cancels, the && stops before Tocar and false is returned, so
        // nothing is chosen.
        GanchosVendaOrientada::instancia().PassoGrupo = [&](const EntradaPassoVO &e, SaidaPassoVO &) {
            ++passos;
            EXPECT_EQ(e.Modo->TipoVenda, 4);
            EXPECT_EQ(e.VIT_NUMLANCTOPRINC, 1);
            PassoGrupoVO regras(e);
            EXPECT_TRUE(regras.Abrir());
            return c.escolhe && !regras.Tiles().empty() && regras.Tocar(0) == PassoGrupoVO::Toque::Concluido;
        };
        // A cancelled step makes the launch return false although the main item and the fixed
        // step's item are already stored. A false result here therefore does not mean that nothing
        // was sold.
        EXPECT_EQ(lancar(*cartao, c.cartaoNumero, QStringLiteral("1")), c.escolhe);
        // The hook refers to passos and c, which end with this pass of the loop, so it is cleared
        // as soon as the launch returns.
        GanchosVendaOrientada::instancia().PassoGrupo = nullptr;
        // One question for two guided items: the fixed step launches its product without calling
        // the hook.
        EXPECT_EQ(passos, 1);
        const int venda = cartao->iVEN_CONTROLE;
        EXPECT_EQ(cartao->vTotBruto, Currency::fromString(QString::fromLatin1(c.bruto)));
        EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(),
                  Currency::fromString(QString::fromLatin1(c.bruto)));
        QStringList itens;
        // Reads up to three launch numbers and skips the absent ones, since the cancelled case
        // stores just two. COALESCE turns the main item's empty link into the 0 used in the
        // expected text.
        for (int n = 1; n <= 3; ++n) {
            const SqlParams chave{{"V", venda}, {"N", n}};
            if (ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = :N", chave).asInteger() > 0)
                itens << QStringLiteral("%1:%2").arg(ler("SELECT PRO_CODIGO FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = :N", chave).asInteger())
                             .arg(ler("SELECT COALESCE(VIT_NUMLANCTOPRINCIPAL, 0) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = :N", chave)
                                      .asInteger());
        }
        EXPECT_EQ(itens.join(QLatin1Char(' ')), QString::fromLatin1(c.itens));
        cartao->SairCartao();
    }
}

// Each tab-card launch stores the ticket split flag and the promotion its look-up returned.
TEST_F(CartaoTeste, EachItemKeepsWhatItsProductsLookUpReturned)
{
    // The shared check gets two callables: one launches product 1 on card 61 and the other ends
    // the work on the card and hands back its sale. The checks themselves stay in the base
    // fixture.
    conferirLancamentosDoProduto1([&] { return lancar(*cartao, 61, QStringLiteral("1")); },
                                  [&] {
                                      // The number is taken before SairCartao, because leaving the
                                      // card gives up the sale the module was showing.
                                      const int venda = cartao->iVEN_CONTROLE;
                                      cartao->SairCartao();
                                      return venda;
                                  });
}
