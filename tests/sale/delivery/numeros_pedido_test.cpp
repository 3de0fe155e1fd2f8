// Order numbers: the next free number over the open days, the day's counter, the reservations, and
// two terminals taking a number at the same moment.
#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/model/TMD.h"

namespace {

class NumerosPedido : public DeliveryTeste
{
protected:
    // A stored order of the terminal's cash date with that number.
    void orderRow(int venda, int numero, const QDate &data)
    {
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, :D, :V, 2, 'A')",
                 {{"D", data}, {"V", venda}});
        executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, CLI_CODIGO) VALUES (1, :D, :V, :N, 1)",
                 {{"D", data}, {"V", venda}, {"N", numero}});
    }
    void contador(int valor)
    {
        executar("UPDATE OR INSERT INTO CONTROLEDATA (LOJ_CODIGO, CAI_DATA, VDE_NUMPEDIDO) VALUES (1, :D, :N) MATCHING (LOJ_CODIGO, CAI_DATA)",
                 {{"D", MDIdentity->dCAI_DATA}, {"N", valor}});
    }
    int contadorAtual()
    {
        return MDCounters->ExibirControleData(1, MDIdentity->dCAI_DATA, QStringLiteral("VDE_NUMPEDIDO"));
    }
};

struct CasoNumero
{
    const char *nome;
    std::vector<int> pedidos;
    int contador;          // -1: no counter row
    std::vector<int> reservas;
    int semGerar;          // the next number without touching the counter
    int gerando;           // the next number asking the counter
    int contadorDepois;    // the counter after the second ask
};

const CasoNumero kCasosNumero[] = {
    {"first order of the day", {}, -1, {}, 1, 1, 1},
    {"counter above the highest order", {1, 2, 3, 5}, 5, {}, 6, 6, 6},
    {"no counter: the gap from the lowest order", {1, 2, 3, 5}, -1, {}, 4, 4, 4},
    {"the counter refuses a number below it", {1, 3, 5}, 3, {}, 2, 4, 4},
    {"a reservation blocks its number", {1, 2}, 2, {3}, 4, 4, 4},
};

TEST_F(NumerosPedido, NextNumberFollowsOrdersCounterAndReservations)
{
    for (const CasoNumero &c : kCasosNumero) {
        SCOPED_TRACE(c.nome);
        md->CancelarTransacao(TMDDatabase::ibtAuxiliar); // the terminal's reads end before the rows go
        executar("DELETE FROM VENDA");
        executar("DELETE FROM VENDADELIVERYAUX");
        executar("DELETE FROM CONTROLEDATA");
        int venda = 100;
        for (int n : c.pedidos)
            orderRow(++venda, n, MDIdentity->dCAI_DATA);
        if (c.contador >= 0)
            contador(c.contador);
        for (int r : c.reservas)
            executar("INSERT INTO VENDADELIVERYAUX (LOJ_CODIGO, VDE_NUMPEDIDO) VALUES (1, :N)", {{"N", r}});
        EXPECT_EQ(d->ObterProximoNumPedido(MDIdentity->dCAI_DATA, false), c.semGerar);
        EXPECT_EQ(contadorAtual(), std::max(c.contador, 0)) << "asking without the counter leaves it";
        EXPECT_EQ(d->ObterProximoNumPedido(MDIdentity->dCAI_DATA, true), c.gerando);
        EXPECT_EQ(contadorAtual(), c.contadorDepois);
    }
}

TEST_F(NumerosPedido, NumbersAreUniqueOverTheOpenDaysWhileTheCounterRunsPerDate)
{
    const QDate ontem = MDIdentity->dCAI_DATA.addDays(-1);
    for (const QDate &dia : {ontem, MDIdentity->dCAI_DATA})
        executar("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S') MATCHING (LOJ_CODIGO, CAI_DATA)",
                 {{"D", dia}});
    orderRow(50, 1, ontem);
    orderRow(51, 2, ontem);
    // Today's counter is still 0: the open day before holds 1 and 2.
    EXPECT_EQ(d->ObterProximoNumPedido(MDIdentity->dCAI_DATA, false), 3);
    EXPECT_FALSE(d->NumeroPedidoDisponivel(2));
    EXPECT_EQ(d->MaxNumPedido(), 2);
}

TEST_F(NumerosPedido, TwoTerminalsProposingTheSameNumberGetTwoNumbers)
{
    // Both terminals propose before either reserves: the key of the reservations lets one through
    // and the other takes the next free number.
    const int propostoA = d->ObterProximoNumPedido(MDIdentity->dCAI_DATA, false);
    std::unique_ptr<TMD> md2 = outroTerminal();
    TmdDelivery outro;
    outro.InicializarVenda(QStringLiteral("D"));
    const int propostoB = outro.ObterProximoNumPedido(MDIdentity->dCAI_DATA, false);
    ASSERT_EQ(propostoA, propostoB);

    // Terminal B opens its order first, holding its number's row.
    ASSERT_TRUE(outro.CarregarCliente(1));
    outro.iVDE_NUMPEDIDO = propostoB;
    Currency q(1);
    ASSERT_TRUE(outro.CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q));
    ASSERT_TRUE(outro.LanctoItem(outro.iPRO_CODIGO, QStringLiteral("D"), q));
    EXPECT_EQ(outro.iVDE_NUMPEDIDO, propostoB);

    // Terminal A, with the same proposal, gets the next one.
    TMDCore::makeCurrent(md.get());
    d->InicializarVenda(QStringLiteral("D"));
    ASSERT_TRUE(d->CarregarCliente(1));
    d->iVDE_NUMPEDIDO = propostoA;
    ASSERT_TRUE(d->CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q));
    ASSERT_TRUE(d->LanctoItem(d->iPRO_CODIGO, QStringLiteral("D"), q));
    EXPECT_EQ(d->iVDE_NUMPEDIDO, propostoA + 1);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDADELIVERY").asInteger(), 2);
    EXPECT_EQ(ler("SELECT COUNT(DISTINCT VDE_NUMPEDIDO) FROM VENDADELIVERY").asInteger(), 2);
    EXPECT_EQ(contadorAtual(), propostoA + 1) << "the counter follows the numbers used";

    // While terminal B is still entering its order, A cannot dispatch it.
    prompter->esperarMensagem(QStringLiteral("Registro bloqueado."));
    EXPECT_FALSE(d->ExpedirPedido(MDIdentity->dCAI_DATA, outro.iVEN_CONTROLE, propostoB, 7));
    EXPECT_EQ(situacao(outro.iVEN_CONTROLE), QStringLiteral("T"));

    TMDCore::makeCurrent(md2.get());
    md2->CancelarTransacao(TMDDatabase::ibtTravamento);
    md2->CancelarTransacao(TMDDatabase::ibtPrincipal);
    TMDCore::makeCurrent(md.get());
    md2.reset();
}

} // namespace
