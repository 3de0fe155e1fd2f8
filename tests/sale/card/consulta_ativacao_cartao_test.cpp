// The card lookup's lists and the cancelling it leads to, and the activation rules (activate,
// inactivate, cancel or move an inactive card's open sale) on a real store database, the operator
// answering from the script.
#include "CartaoTeste.h"

#include "core/db/TMDDatabase.h"
#include "sale/card/AtivacaoCartao.h"
#include "sale/card/ConsultaCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TMD.h"

namespace {

using Proximo = AtivacaoCartao::Proximo;

// Keeps the order of Linhas(), so comparing the result checks the sorting as well as the content.
std::vector<qint64> numeros(const ConsultaCartao &c)
{
    std::vector<qint64> r;
    for (const ConsultaCartao::Linha &l : c.Linhas())
        r.push_back(l.CAR_CODIGO);
    return r;
}

// Adds direct access to the card register, so that a test can set up an inactive card, or look at
// its row, without going through the activation rules it is checking.
class AtivacaoTeste : public CartaoTeste
{
protected:
    void inativar(qint64 numero)
    {
        // UPDATE OR INSERT changes the row of the store and card if there is one and creates it
        // otherwise, so this serves both opened cards and numbers never registered. It sets
        // neither a reason nor a date.
        executar("UPDATE OR INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (:L, :C, 'I') MATCHING (LOJ_CODIGO, CAR_CODIGO)",
                 {{"L", md->iLojaPadrao}, {"C", numero}});
    }
    QString cadastro(qint64 numero, const char *coluna)
    {
        // The column name goes into the text because SQL cannot bind a column as a parameter; the
        // card number is bound. COALESCE shows NULL as "<null>", which keeps it apart from an
        // empty text, a difference the inactivation tests rely on.
        return ler(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(100)), '<null>') FROM CADCARTAO WHERE CAR_CODIGO = :C")
                       .arg(QString::fromLatin1(coluna)),
                   {{"C", numero}})
            .asString();
    }
};

} // namespace

TEST_F(AtivacaoTeste, TheLookupListsOpenCancelledAndInactiveCardsOfTheStore)
{
    // With no card set up yet, each list must still read successfully: Ler() returning true says
    // the query worked, not that it found rows.
    for (const char tipo : {'A', 'C', 'I'}) {
        ConsultaCartao vazia{QLatin1Char(tipo)};
        ASSERT_TRUE(vazia.Ler());
        EXPECT_TRUE(vazia.Linhas().empty()) << tipo;
    }
    // The type is given in lower case and must still be taken as the cancelled list.
    EXPECT_EQ(ConsultaCartao(QLatin1Char('c')).MensagemVazia(), QStringLiteral("Não há nenhum cartão cancelado."));

    // Card 11 is opened before card 10, so the order 10, 11 expected below can only come from
    // sorting, not from the order of opening.
    const int aberta = abrirCartao(11);
    abrirCartao(10);
    const int cancelada = abrirCartao(12);
    ASSERT_TRUE(carregar(*cartao, 12));
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão 12?"));
    ASSERT_TRUE(cartao->CancelarCartao(QStringLiteral("TS")));
    // Card 13 is inactive and has no sale, which is enough for the inactive list.
    inativar(13);

    ConsultaCartao abertos(QLatin1Char('A'));
    ASSERT_TRUE(abertos.Ler());
    EXPECT_EQ(numeros(abertos), (std::vector<qint64>{10, 11})) << "by card number; the cancelled one is not open";
    // Index 1 is card 11, the second by number. Its tile carries the sale number under the card
    // number, while the inactive card 13 further down shows its number alone.
    EXPECT_EQ(abertos.TextoTile(abertos.Linhas()[1]), QStringLiteral("11\nCTRL: %1").arg(aberta));
    ConsultaCartao canceladas(QLatin1Char('C'));
    ASSERT_TRUE(canceladas.Ler());
    ASSERT_EQ(numeros(canceladas), (std::vector<qint64>{12}));
    EXPECT_EQ(canceladas.Linhas()[0].VEN_CONTROLE, cancelada);
    EXPECT_TRUE(canceladas.VisualizarItens());
    ConsultaCartao inativos(QLatin1Char('I'));
    ASSERT_TRUE(inativos.Ler());
    EXPECT_EQ(numeros(inativos), (std::vector<qint64>{13}));
    EXPECT_EQ(inativos.TextoTile(inativos.Linhas()[0]), QStringLiteral("13"));

    // Only an open card's tile enters its sale; a picking lookup picks.
    EXPECT_EQ(abertos.AoTocar(QLatin1Char('A'), true), ConsultaCartao::Toque::EntrarVenda);
    // The same open list asked with 'C' in place of 'A' picks the card and does not enter its
    // sale; the cancelled list asked with the same arguments does nothing.
    EXPECT_EQ(abertos.AoTocar(QLatin1Char('C'), true), ConsultaCartao::Toque::Escolher);
    EXPECT_EQ(canceladas.AoTocar(QLatin1Char('C'), true), ConsultaCartao::Toque::Nada);
    EXPECT_EQ(inativos.AoTocar(QLatin1Char('A'), false), ConsultaCartao::Toque::Escolher);
}

TEST_F(AtivacaoTeste, TheMenusCancellingAsksAndCancelsThePickedCardsSale)
{
    // The promotional coupons of the sale are freed with it, and only then.
    std::vector<int> cuponsLiberados;
    // The hook lives in a shared instance and captures a local vector by reference, so it must be
    // taken out before the test returns. The checks here are EXPECT and not ASSERT, since a failed
    // ASSERT would return before the reset at the end.
    GanchosFidelidadeVenda::instancia().CancelarVendaCupomFidelidade = [&](const QDate &, int v) { cuponsLiberados.push_back(v); };
    const int venda = abrirCartao(20);
    prompter->responder(false, QStringLiteral("Deseja cancelar a venda do cartão 20?"));
    EXPECT_FALSE(ConsultaCartao::CancelarVenda(*cartao, 20, QStringLiteral("TS")));
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the answer no leaves the card free";
    EXPECT_TRUE(cuponsLiberados.empty());

    prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão 20?"));
    EXPECT_TRUE(ConsultaCartao::CancelarVenda(*cartao, 20, QStringLiteral("TS")));
    EXPECT_EQ(situacao(venda), QStringLiteral("C"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
    // Compares the whole vector, so the hook must have run exactly once, with this sale's number.
    EXPECT_EQ(cuponsLiberados, std::vector<int>{venda});
    // Without this, a later cancelling in the same program would write into a vector that no
    // longer exists.
    GanchosFidelidadeVenda::instancia().CancelarVendaCupomFidelidade = nullptr;
}

// An item handed over from another terminal (mapped onto one of the sale's items still standing)
// keeps the sale from being cancelled here; a mapping onto an item number the sale does not hold,
// or onto a cancelled item, does not.
TEST_F(AtivacaoTeste, ASaleWithItemsHandedOverFromAnotherTerminalIsNotCancelledHere)
{
    struct Caso
    {
        const char *nome;
        qint64 numero;
        int itemMapeado;
        bool itemCancelado;
        bool cancela;
    };
    // The sale holds items 1 and 2. Only a mapping onto item 1 while it stands blocks the
    // cancelling; item 9 matches nothing in the sale.
    const Caso casos[] = {
        {"item standing", 21, 1, false, false},
        {"item cancelled", 22, 1, true, true},
        {"another item number", 23, 9, false, true},
    };
    int mapa = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int venda = abrirCartao(c.numero);
        // A second item keeps the sale from being left without standing items when the second case
        // cancels item 1.
        ASSERT_TRUE(lancar(*cartao, c.numero, QStringLiteral("1"))); // item 2
        cartao->SairCartao();
        cartao->InicializarVenda(QString());
        // The mapping row identifies the sale by cash date and number together, so the date is
        // read back from the sale itself instead of being assumed.
        const QDate data = ler("SELECT CAI_DATA FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asDate();
        // The rows of earlier cases stay in the table, so ++mapa gives each mapping a number of
        // its own.
        executar("INSERT INTO MAPEAMENTOVENDAITEM (LOJ_CODIGO, MPV_CONTROLE, MPI_ITEM, MAP_TERMINAL, CAI_DATAcaixa, VEN_CONTROLEcaixa, "
                 "VIT_NUMLANCTOcaixa) VALUES (:L, :M, 1, 1005, :D, :V, :N)",
                 {{"L", md->iLojaPadrao}, {"M", ++mapa}, {"D", data}, {"V", venda}, {"N", c.itemMapeado}});
        // Cancels the very item the mapping points to, so this case differs from the first only in
        // the item's state.
        if (c.itemCancelado)
            executar("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1", {{"V", venda}});
        // A sale that may be cancelled brings the confirming question; a blocked one has only the
        // refusal scripted, with no question to answer.
        if (c.cancela) {
            prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão %1?").arg(c.numero));
        } else {
            prompter->esperarMensagem(QStringLiteral("Existem itens que não foram lançados a partir do caixa. É possível cancelá-los "
                                                     "apenas nos terminais onde foram lançados. A venda não foi cancelada no caixa."));
        }
        EXPECT_EQ(ConsultaCartao::CancelarVenda(*cartao, c.numero, QStringLiteral("TS")), c.cancela);
        EXPECT_EQ(situacao(venda), c.cancela ? QStringLiteral("C") : QStringLiteral("A"));
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the card is let go either way";
    }
}

TEST_F(AtivacaoTeste, ACardIsInactivatedWithAReasonAndActivatedAgain)
{
    AtivacaoCartao inat(*cartao, QLatin1Char('I'), QStringLiteral("TS"));
    prompter->esperarMensagem(QStringLiteral("Informe o número do Cartão."));
    // Blanks alone count as no number typed.
    EXPECT_EQ(inat.ConfirmarCartao(QStringLiteral("  ")), Proximo::Manter);

    // A number never registered gets its row, without an inactivation date.
    ASSERT_EQ(inat.ConfirmarCartao(QStringLiteral("31")), Proximo::Motivo);
    prompter->esperarMensagem(QStringLiteral("Informe motivo para inativar o Cartão."));
    // An empty reason keeps the reason step, and card 31 with it: the next ConfirmarMotivo call
    // succeeds without the number being given again.
    EXPECT_EQ(inat.ConfirmarMotivo(QString()), Proximo::Motivo);
    prompter->esperarMensagem(QStringLiteral("O Cartão 31 foi inativado."));
    EXPECT_EQ(inat.ConfirmarMotivo(QStringLiteral("PERDIDO")), Proximo::Limpar);
    EXPECT_EQ(cadastro(31, "CAR_SITUACAO"), QStringLiteral("I"));
    EXPECT_EQ(cadastro(31, "CAR_MOTIVOINATIVACAO"), QStringLiteral("PERDIDO"));
    EXPECT_EQ(cadastro(31, "CAR_DTINATIVACAO"), QStringLiteral("<null>"));
    prompter->esperarMensagem(QStringLiteral("O cartão 31 já está inativo."));
    // The same object takes a new card number after Limpar, here to find that card 31 is already
    // inactive.
    EXPECT_EQ(inat.ConfirmarCartao(QStringLiteral("31")), Proximo::Limpar);

    // A registered card keeps the cash date of its inactivation.
    abrirCartao(32);
    ASSERT_EQ(inat.ConfirmarCartao(QStringLiteral("32")), Proximo::Motivo);
    prompter->esperarMensagem(QStringLiteral("O Cartão 32 foi inativado."));
    EXPECT_EQ(inat.ConfirmarMotivo(QStringLiteral("QUEBRADO")), Proximo::Limpar);
    // The date expected is the cash date held in md, not the clock's; the two can differ when a
    // cash day runs past midnight.
    EXPECT_EQ(ler("SELECT CAR_DTINATIVACAO FROM CADCARTAO WHERE CAR_CODIGO = 32").asDate(), md->dCAI_DATA);
    prompter->esperarMensagem(QStringLiteral("Cartão 32 inativo."));
    EXPECT_FALSE(cartao->ValidarCartao(QStringLiteral("32"), false, false)) << "an inactive card is refused by the sale screens";

    AtivacaoCartao ativ(*cartao, QLatin1Char('A'), QStringLiteral("TS"));
    prompter->esperarMensagem(QStringLiteral("O Cartão 31 foi ativado."));
    EXPECT_EQ(ativ.ConfirmarCartao(QStringLiteral("31")), Proximo::Limpar);
    EXPECT_EQ(cadastro(31, "CAR_SITUACAO"), QStringLiteral("N"));
    // The reason is emptied, not set to NULL: cadastro would have returned "<null>" for a NULL.
    EXPECT_EQ(cadastro(31, "CAR_MOTIVOINATIVACAO"), QString());
    prompter->esperarMensagem(QStringLiteral("O cartão 31 já está ativo."));
    EXPECT_EQ(ativ.ConfirmarCartao(QStringLiteral("31")), Proximo::Limpar);
    prompter->esperarMensagem(QStringLiteral("O cartão 33 já está ativo."));
    // Card 33 has no row in CADCARTAO, and a missing row counts as active.
    EXPECT_EQ(ativ.ConfirmarCartao(QStringLiteral("33")), Proximo::Limpar) << "a number never registered is usable";
    // Checked once after every path above, refusals and successes alike: none may leave the lock's
    // transaction open.
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

TEST_F(AtivacaoTeste, OnlyAnInactiveCardsOpenSaleIsCancelled)
{
    AtivacaoCartao canc(*cartao, QLatin1Char('C'), QStringLiteral("TS"));
    const int venda = abrirCartao(40);
    // One case per reason to refuse: a number with a letter, an open card that is still active,
    // and a number never registered, which also counts as not inactive.
    struct Caso
    {
        const char *cartao, *mensagem;
    } recusas[] = {{"4x", "Cartão inválido."}, {"40", "O cartão 40 não está inativo."}, {"41", "O cartão 41 não está inativo."}};
    for (const Caso &c : recusas) {
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(canc.ConfirmarCartao(QString::fromLatin1(c.cartao)), Proximo::Manter) << c.cartao;
    }
    // Once inactive, card 41 passes the check that refused it above and fails the next one, as it
    // has no open sale.
    inativar(41);
    prompter->esperarMensagem(QStringLiteral("O cartão 41 não está aberto."));
    EXPECT_EQ(canc.ConfirmarCartao(QStringLiteral("41")), Proximo::Manter);

    inativar(40);
    // The question and the closing message are both scripted, since ConfirmarCartao goes through
    // the whole cancelling in one call, with no further step on the screen.
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão 40?"));
    prompter->esperarMensagem(QStringLiteral("A Venda do Cartão 40 foi cancelada."));
    EXPECT_EQ(canc.ConfirmarCartao(QStringLiteral("40")), Proximo::Limpar);
    EXPECT_EQ(situacao(venda), QStringLiteral("C"));
    EXPECT_EQ(cadastro(40, "CAR_SITUACAO"), QStringLiteral("I")) << "the card stays inactive";
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

TEST_F(AtivacaoTeste, AnInactiveCardsOpenSaleMovesToAFreeCard)
{
    // Gives card 50 an ended sale before its open one, so that two sales carry the same card
    // number and the transfer has to tell them apart. Despite the variable's name, this sale is
    // cancelled, not closed.
    const int fechada = abrirCartao(50);
    ASSERT_TRUE(carregar(*cartao, 50));
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão 50?"));
    ASSERT_TRUE(cartao->CancelarCartao(QStringLiteral("TS")));
    const int venda = abrirCartao(50);
    // Sets up the refusals: 52 is active with an open sale, while 53 and 54 are inactive without
    // one.
    abrirCartao(52);
    inativar(50);
    inativar(53);
    inativar(54);

    AtivacaoCartao transf(*cartao, QLatin1Char('T'), QStringLiteral("TS"));
    EXPECT_EQ(transf.LegendaCartao(), QStringLiteral("CARTÃO ORIGEM"));
    prompter->esperarMensagem(QStringLiteral("O cartão origem 52 não está inativo."));
    // Both refused origins return Manter and leave the object at the origin step, which is why
    // card 50 can be given next as an origin.
    EXPECT_EQ(transf.ConfirmarCartao(QStringLiteral("52")), Proximo::Manter);
    prompter->esperarMensagem(QStringLiteral("O Cartão Origem 54 não está aberto."));
    EXPECT_EQ(transf.ConfirmarCartao(QStringLiteral("54")), Proximo::Manter);
    ASSERT_EQ(transf.ConfirmarCartao(QStringLiteral("50")), Proximo::Destino);
    EXPECT_EQ(transf.LegendaCartao(), QStringLiteral("CARTÃO DESTINO"));
    // Card 50 is also inactive and open, so the message expected for it shows that the comparison
    // with the origin comes before the other two checks.
    const std::pair<const char *, const char *> recusas[] = {
        {"50", "O Cartão Destino deve ser diferente do Cartão Origem."},
        {"53", "O cartão destino 53 está inativo."},
        {"52", "O Cartão Destino 52 está aberto."},
    };
    for (const auto &[destino, mensagem] : recusas) {
        prompter->esperarMensagem(QString::fromUtf8(mensagem));
        EXPECT_EQ(transf.ConfirmarCartao(QString::fromLatin1(destino)), Proximo::Manter) << destino;
        EXPECT_TRUE(transf.EsperandoDestino()) << "a refused destination keeps the destination step";
    }
    prompter->esperarMensagem(QStringLiteral("Transferência do cartão 50 para o cartão 55 foi realizada com sucesso."));
    // Card 55 was never opened nor registered, and is free to receive the sale.
    EXPECT_EQ(transf.ConfirmarCartao(QStringLiteral("55")), Proximo::Limpar);
    EXPECT_FALSE(transf.EsperandoDestino()) << "the next number is an origin again";
    // The transfer changes the card number in the sale's VENDACARTAO row; the sale keeps its own
    // number.
    EXPECT_EQ(ler("SELECT CAR_CODIGO FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 55);
    EXPECT_EQ(ler("SELECT CAR_CODIGO FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", fechada}}).asInteger(), 50)
        << "the inactive card's ended sales keep their number";
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "both cards free again";
    // Loading by the new number shows that the sale screens find the moved sale, not just that the
    // table row changed.
    ASSERT_TRUE(carregar(*cartao, 55));
    EXPECT_EQ(cartao->iVEN_CONTROLE, venda) << "the sale goes on under the new number";
    cartao->LiberarCartao();
}

// The keyboard screen takes the origin and the destination together and runs every check in
// turn: the first fault found is the one told, the card numbers as typed.
TEST_F(AtivacaoTeste, TheKeyboardTransferChecksBothCardsInTurnThenMovesTheSale)
{
    const int venda = abrirCartao(60);
    abrirCartao(62);
    // Card 60 is the valid origin, inactive with an open sale. Card 62 is open but active, and 63
    // and 64 are inactive without a sale.
    inativar(60);
    inativar(63);
    inativar(64);
    AtivacaoCartao transf(*cartao, QLatin1Char('T'), QStringLiteral("D"));
    EXPECT_EQ(transf.Titulo(), QStringLiteral("Transferir venda de cartão inativo"));
    EXPECT_EQ(transf.BotaoConsulta(), QStringLiteral("Cons. Cartão Inativo [F2]"));
    struct Caso
    {
        const char *origem, *destino, *mensagem;
    };
    // Several rows hold more than one fault, and so fix the order of the checks. For 64 to 63 the
    // origin has no open sale, yet the inactive destination is told first. For " 60" and "60 " the
    // destination is also inactive, yet the equality is told first, and the blanks do not make the
    // two numbers differ.
    const Caso recusas[] = {
        {"60", "", "Informe o número do Cartão."},
        {"6x", "65", "Cartão Origem inválido."},
        {"60", "0", "Cartão Destino inválido."},
        {"62", "60", "O cartão origem 62 não está inativo."},
        {" 60", "60 ", "O Cartão Destino deve ser diferente do Cartão Origem."},
        {"64", "63", "O cartão destino 63 está inativo."},
        {"64", "65", "O Cartão Origem 64 não está aberto."},
        {"60", "62", "O Cartão Destino 62 está aberto."},
    };
    for (const Caso &c : recusas) {
        SCOPED_TRACE(c.mensagem);
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(transf.ConfirmarTransferencia(QString::fromLatin1(c.origem), QString::fromLatin1(c.destino)), Proximo::Manter);
        // Run after each refusal, so that a check made too late, after the sale had already moved,
        // would be caught at its own case.
        EXPECT_EQ(ler("SELECT CAR_CODIGO FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 60);
    }
    prompter->esperarMensagem(QStringLiteral("Transferência do cartão 60 para o cartão 65 foi realizada com sucesso."));
    // The same pair of steps as the other screen, origin and destination, is settled here in one
    // call and ends in Limpar.
    EXPECT_EQ(transf.ConfirmarTransferencia(QStringLiteral("60"), QStringLiteral("65")), Proximo::Limpar);
    EXPECT_EQ(ler("SELECT CAR_CODIGO FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 65);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "both cards free again";
}

// The keyboard lookup: open or inactive cards by number, or with the customer page each card's
// customer (a card without one still listed) in the order chosen, searched by the start of the
// chosen column.
TEST_F(AtivacaoTeste, TheKeyboardLookupListsCardsWithTheirCustomersAndSearchesThem)
{
    // The names run against the codes and the card numbers: BRUNA has card 71 and ANA card 72, so
    // ordering by name and ordering by card give different lists.
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE) VALUES (1, 901, 'BRUNA', '3333')");
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE) VALUES (1, 902, 'ANA', '4444')");
    const int v71 = abrirCartao(71), v72 = abrirCartao(72);
    abrirCartao(73);
    // The customer is tied to the sale's VENDACARTAO row, not to the card's register. Card 73 is
    // left without one.
    executar("UPDATE VENDACARTAO SET CLI_CODIGO = 901 WHERE VEN_CONTROLE = :V", {{"V", v71}});
    executar("UPDATE VENDACARTAO SET CLI_CODIGO = 902 WHERE VEN_CONTROLE = :V", {{"V", v72}});
    // Card 72 is now inactive with an open sale, so it belongs to both lists; card 80 is inactive
    // with no sale.
    inativar(72);
    inativar(80);
    // Writes each row as number:name:second column, so a card without a customer reads "73::". The
    // two-argument arg() fills both texts in one pass, so a percent sign in a name would not be
    // taken for a placeholder.
    const auto cartoes = [](const ConsultaCartao &c) {
        QStringList r;
        for (const ConsultaCartao::LinhaCliente &l : c.LinhasTeclado())
            r << QStringLiteral("%1:%2:%3").arg(l.CAR_CODIGO).arg(l.CLI_NOME, l.Segundo);
        return r.join(QLatin1Char(' '));
    };
    using Ordem = ConsultaCartao::Ordem;
    struct Caso
    {
        char tipo;
        bool cliente;
        Ordem ordem;
        const char *esperado;
    };
    // Without the customer page the rows come by card number although Ordem::Segundo is passed,
    // and carry no customer data. With it, card 73 sorts first by name because its name is empty.
    // The inactive list then drops card 80, which has no sale to bring a customer.
    const Caso casos[] = {
        {'A', false, Ordem::Segundo, "71:: 72:: 73::"},
        {'I', false, Ordem::Segundo, "72:: 80::"},
        {'A', true, Ordem::Nome, "73:: 72:ANA:4444 71:BRUNA:3333"},
        {'A', true, Ordem::Cartao, "71:BRUNA:3333 72:ANA:4444 73::"},
        {'I', true, Ordem::Segundo, "72:ANA:4444"},
    };
    for (const Caso &c : casos) {
        ConsultaCartao consulta{QLatin1Char(c.tipo)};
        ASSERT_TRUE(consulta.LerTeclado(c.cliente, c.ordem));
        EXPECT_EQ(cartoes(consulta), QString::fromLatin1(c.esperado)) << c.tipo << c.cliente;
    }
    ConsultaCartao abertos{QLatin1Char('A')};
    ASSERT_TRUE(abertos.LerTeclado(true, Ordem::Nome));
    // The result is the row's index in the order that was read, here 73, 72, 71, so BRUNA is at 2.
    // Lower case "br" finds her.
    EXPECT_EQ(abertos.Procurar(QStringLiteral("br"), Ordem::Nome), 2);
    // The column searched need not be the one that orders the list: by card number, "7" already
    // matches the first row, card 73.
    EXPECT_EQ(abertos.Procurar(QStringLiteral("7"), Ordem::Cartao), 0);
    // -1 tells that no row starts with the text.
    EXPECT_EQ(abertos.Procurar(QStringLiteral("ZÉ"), Ordem::Nome), -1);
    EXPECT_EQ(ConsultaCartao::LegendaSegundoCampo(), QStringLiteral("Telefone"));
    EXPECT_EQ(ConsultaCartao(QLatin1Char('i')).TituloTeclado(), QStringLiteral("Consulta de Cartão Inativo"));
}
