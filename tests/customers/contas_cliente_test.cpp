// The customer account operations of the central data module: balances, the last payment, a
// sale's payment methods moved into the account and back out on cancellation, the street check.
#include "ContasTeste.h"

#include "core/db/TransacaoEscopo.h"
#include "sale/model/TMDContaCliente.h"

namespace {

using namespace TMDContaCliente;

// Exercises the customer account functions against database rows that the tests insert themselves
// through helpers inherited from ContasTeste. The usual path is to seed rows, call the function,
// then compare its result or read the tables back with ler. Contas covers the queries that only
// read, Transferencia starts from one customer with a sale on account, and Logradouro runs one
// check over a list of cases. Calls that write run inside a TransacaoEscopo, which is confirmed
// before the tables are read back.
class Contas : public ContasTeste
{
};

TEST_F(Contas, BalanceIsPaymentsMinusFinishedSalesOfEveryOpenAccount)
{
    cliente(7);
    cliente(8);
    conta(1, 7);
    conta(2, 7);                 // a second open account counts too
    conta(3, 7, "F");            // a settled account does not
    conta(4, 8);                 // another customer's account does not
    pagamento(1, 1, dinheiro(100));
    pagamento(1, 2, dinheiro(40), "S"); // cancelled
    pagamento(2, 1, dinheiro(15.5));
    pagamento(3, 1, dinheiro(999));
    pagamento(4, 1, dinheiro(500));
    vendaConta(10, 1, dinheiro(80));
    vendaConta(11, 2, dinheiro(60.25));
    vendaConta(12, 1, dinheiro(30), "A"); // still open
    vendaConta(13, 1, dinheiro(20), "C"); // cancelled
    vendaConta(14, 3, dinheiro(999));
    // Works out to -24.75, a debt. The cancelled payment of 40, the open sale of 30, the cancelled
    // sale of 20 and everything on settled account 3 stay out of the sum.
    EXPECT_EQ(SaldoCliente(1, 7), dinheiro(100 + 15.5 - 80 - 60.25));
    EXPECT_EQ(SaldoCliente(1, 8), dinheiro(500));
    EXPECT_EQ(SaldoCliente(1, 9), Currency()); // no account at all
}

TEST_F(Contas, ImportedBalanceCountsTheSalesFromItsDateOn)
{
    cliente(7);
    conta(1, 7);
    // Dated one day before the latest balance inserted below, so its 50 is not subtracted,
    // although it is later than the older balance of three days before. The sale on Dia itself
    // does count, which fixes the boundary as inclusive.
    vendaConta(10, 1, dinheiro(50), "F", Dia.addDays(-1));
    vendaConta(11, 1, dinheiro(12), "F", Dia);
    vendaConta(12, 1, dinheiro(3), "F", Dia.addDays(1));
    EXPECT_EQ(SaldoClienteIntegracao(1, 7), Currency()) << "no balance imported: zero whatever was sold";
    executar(QStringLiteral("INSERT INTO VENDACLIENTESALDO (LOJ_CODIGO, VCL_CONTROLE, VCS_DATASALDO, VCS_SALDO) VALUES (1, 1, :D, 200)"),
             {{"D", Dia.addDays(-3)}});
    executar(QStringLiteral("INSERT INTO VENDACLIENTESALDO (LOJ_CODIGO, VCL_CONTROLE, VCS_DATASALDO, VCS_SALDO) VALUES (1, 1, :D, 100)"),
             {{"D", Dia}});
    // The sum of the balances minus the sales of the latest balance date and after.
    EXPECT_EQ(SaldoClienteIntegracao(1, 7), dinheiro(300 - 12 - 3));
}

TEST_F(Contas, LastPaymentIsTheLatestNotCancelledOnAnOpenAccount)
{
    cliente(7);
    conta(1, 7);
    conta(2, 7, "F");
    pagamento(1, 1, dinheiro(10), "N", Dia.addDays(-5));
    pagamento(1, 2, dinheiro(20), "S", Dia);
    // The newest payment of all, but on the settled account. With payment 2 cancelled, the
    // five-day-old payment of 10 is the one that must be found.
    pagamento(2, 1, dinheiro(30), "N", Dia.addDays(1));
    QDate data;
    Currency valor;
    ASSERT_TRUE(UltimoPagtoCliente(1, 7, data, valor));
    EXPECT_EQ(data, Dia.addDays(-5));
    EXPECT_EQ(valor, dinheiro(10));

    // Leaves no payment that qualifies: those of account 1 are now cancelled and the remaining one
    // belongs to the settled account.
    executar(QStringLiteral("UPDATE VENDACLIENTEPAGTO SET VCP_CANCELADO = 'S' WHERE VCL_CONTROLE = 1"));
    // Marker values that match no inserted payment, so any write to the output arguments on the
    // false path would show.
    data = QDate(2000, 1, 1);
    valor = dinheiro(1);
    EXPECT_FALSE(UltimoPagtoCliente(1, 7, data, valor));
    EXPECT_EQ(data, QDate(2000, 1, 1)) << "the caller's values are left as they were";
    EXPECT_EQ(valor, dinheiro(1));
}

// Gives each test customer 7 with account 1 and sale 20 of 45 on it. The sale starts without
// payment methods; tests add them with forma and vale before moving them with transferir.
class Transferencia : public ContasTeste
{
protected:
    void SetUp() override
    {
        ContasTeste::SetUp();
        cliente(7);
        conta(1, 7);
        vendaConta(20, 1, dinheiro(45));
    }
    // Adds one payment method to sale 20. numero is its position within the sale, which vale must
    // repeat to attach a voucher to it; fin is the method's code.
    void forma(int numero, int fin, double valor)
    {
        executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                                "VALUES (1, :D, 20, :N, :F, :V)"),
                 {{"D", Dia}, {"N", numero}, {"F", fin}, {"V", dinheiro(valor)}});
    }
    void vale(int numero, int cva)
    {
        executar(QStringLiteral("INSERT INTO RELVENDAFINALCVALE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, CVA_CODIGO, CVA_RUSUARIO) "
                                "VALUES (1, :D, 20, :N, :C, 'ANA')"),
                 {{"D", Dia}, {"N", numero}, {"C", cva}});
    }
    // Runs the transfer in a transaction of its own. A false result returns before confirmar, so a
    // failed transfer is never confirmed.
    bool transferir()
    {
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        if (!TransfVendaFinalPagtoCliente(Dia, 20, 1, TMDDatabase::ibtPrincipal))
            return false;
        tr.confirmar();
        return true;
    }
};

TEST_F(Transferencia, SaleMethodsBecomeOnePaymentOfTheAccountAndLeaveTheSale)
{
    forma(1, 1, 20);   // cash
    forma(2, 6, 15);   // credit voucher, two vouchers taken
    vale(2, 501);
    vale(2, 502);
    // Takes payment number 1 on the account, so the transferred payment must get number 2, the
    // number the queries below look for.
    pagamento(1, 1, dinheiro(5));
    ASSERT_TRUE(transferir());

    EXPECT_EQ(ler(QStringLiteral("SELECT VCP_VALOR FROM VENDACLIENTEPAGTO WHERE VCL_CONTROLE = 1 AND VCP_NUMPAGTO = 2")).asCurrency(),
              dinheiro(35));
    EXPECT_EQ(ler(QStringLiteral("SELECT VCP_NUMPAGTO FROM RELVENDAVENDACLIENTEPAGTO WHERE VEN_CONTROLE = 20 AND VCL_CONTROLE = 1"))
                  .asInteger(),
              2);
    // The inner query orders the rows before LIST joins them, and the cast fixes two decimals, so
    // the text can be compared exactly. Each item reads position:method:value.
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(VCF_NUMFINA || ':' || FIN_CODIGO || ':' || CAST(VCF_VALOR AS NUMERIC(9,2)), ' ') "
                                 "FROM (SELECT * FROM VENDACLIENTEPAGTOFINAL WHERE VCL_CONTROLE = 1 AND VCP_NUMPAGTO = 2 ORDER BY VCF_NUMFINA)"))
                  .asString(),
              QStringLiteral("1:1:20.00 2:6:15.00"));
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(VCF_NUMFINA || ':' || CVA_CODIGO) FROM RELVENDACLIENTEPAGTOFINALCV WHERE VCL_CONTROLE = 1"))
                  .asString(),
              QStringLiteral("2:501"))
        << "only the first voucher of a method follows it";
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDAFINAL WHERE VEN_CONTROLE = 20")).asInteger(), 0);
    // Both voucher rows leave the sale, including that of 502, which has no counterpart on the
    // account side.
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM RELVENDAFINALCVALE WHERE VEN_CONTROLE = 20")).asInteger(), 0);
    // The sale is the debit, the methods paid at once the credit: 5 + 35 - 45.
    EXPECT_EQ(SaldoCliente(1, 7), dinheiro(-5));
}

TEST_F(Transferencia, SaleEntirelyOnAccountStillLinksAZeroPayment)
{
    // No forma call came before, so the methods add up to zero; a payment is written all the same
    // and the balance is 0 - 45.
    ASSERT_TRUE(transferir());
    EXPECT_EQ(ler(QStringLiteral("SELECT VCP_VALOR FROM VENDACLIENTEPAGTO WHERE VCL_CONTROLE = 1 AND VCP_NUMPAGTO = 1")).asCurrency(),
              Currency());
    EXPECT_EQ(SaldoCliente(1, 7), dinheiro(-45));
}

// The sale-closing path: a sale wholly on account has no payment methods in its record set, so
// nothing is written, and the customer's last payment stays the one he made.
TEST_F(Transferencia, ASaleClosedWhollyOnAccountWritesNoPayment)
{
    // The payment that must remain the latest. A zero payment written for the sale with a later
    // date would take its place in UltimoPagtoCliente.
    pagamento(1, 1, dinheiro(5), "N", Dia.addDays(-3));
    {
        // The inner block ends the transaction's scope before the checks read the tables.
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        ASSERT_TRUE(md.TransfVendaFinalPagtoCliente(Dia, 20, 1, true, TMDDatabase::ibtPrincipal));
        tr.confirmar();
    }
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDACLIENTEPAGTO WHERE VCL_CONTROLE = 1")).asInteger(), 1);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM RELVENDAVENDACLIENTEPAGTO WHERE VEN_CONTROLE = 20")).asInteger(), 0);
    QDate data;
    Currency valor;
    ASSERT_TRUE(UltimoPagtoCliente(1, 7, data, valor));
    EXPECT_EQ(data, Dia.addDays(-3));
    EXPECT_EQ(valor, dinheiro(5));
}

TEST_F(Transferencia, CancellingTheSaleCancelsItsPaymentAndReopensASettledAccount)
{
    forma(1, 1, 45);
    ASSERT_TRUE(transferir());
    // Settled by hand so that the cancellation has a closed account to reopen.
    executar(QStringLiteral("UPDATE VENDACLIENTE SET VCL_SITUACAO = 'F' WHERE VCL_CONTROLE = 1"));
    {
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        ASSERT_TRUE(CancelarPagtoCliente(Dia, 20, 1));
        tr.confirmar();
    }
    // The payment row is kept and marked rather than deleted; SaldoCliente and UltimoPagtoCliente
    // both skip rows marked S.
    EXPECT_EQ(ler(QStringLiteral("SELECT VCP_CANCELADO FROM VENDACLIENTEPAGTO WHERE VCL_CONTROLE = 1 AND VCP_NUMPAGTO = 1")).asString(),
              QStringLiteral("S"));
    EXPECT_EQ(ler(QStringLiteral("SELECT VCL_SITUACAO FROM VENDACLIENTE WHERE VCL_CONTROLE = 1")).asString(), QStringLiteral("A"));
}

TEST_F(Transferencia, NothingIsWrittenForASaleWithoutAccount)
{
    forma(1, 1, 45);
    TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
    // Account 0 stands for a sale without account: the call reports success, writes no payment and
    // leaves the method on the sale.
    ASSERT_TRUE(TransfVendaFinalPagtoCliente(Dia, 20, 0, TMDDatabase::ibtPrincipal));
    tr.confirmar();
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDACLIENTEPAGTO")).asInteger(), 0);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDAFINAL WHERE VEN_CONTROLE = 20")).asInteger(), 1);
}

struct CasoRua
{
    // Becomes the suffix of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char *nome;
    const char *ativo;
    int numero;
    // When false, the customer is stored without a street code, although the street itself still
    // exists.
    bool comRua;
    bool valido;
};

class Logradouro : public ContasTeste, public ::testing::WithParamInterface<CasoRua>
{
};

TEST_P(Logradouro, HouseNumberMustLieOnAnActiveStreet)
{
    const CasoRua &c = GetParam();
    executar(QStringLiteral("INSERT INTO CADLOGRADOURO (LOJ_CODIGO, LGR_CODIGO, LGR_LOGRADOURO, LGR_INFERIOR, LGR_SUPERIOR, LGR_ATIVO) "
                            "VALUES (1, 3, 'DAS FLORES', 100, 200, :A)"),
             {{"A", c.ativo}});
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, LGR_CODIGO, CLI_ENDNUM) VALUES (1, 7, 'X', :L, :N)"),
             {{"L", c.comRua ? SqlValue(3) : SqlValue()}, {"N", c.numero}});
    EXPECT_EQ(ValidarLogradouro(7), c.valido);
}

// Both ends of the 100 to 200 range are valid and 201 is not. The last two cases use 150, well
// inside the range, so only the inactive street or the absent one can make them fail.
INSTANTIATE_TEST_SUITE_P(Casos, Logradouro,
                         ::testing::Values(CasoRua{"UpperBound", "S", 200, true, true}, CasoRua{"LowerBound", "S", 100, true, true},
                                           CasoRua{"AboveRange", "S", 201, true, false},
                                           CasoRua{"InactiveStreet", "N", 150, true, false},
                                           CasoRua{"NoStreet", "S", 150, false, false}),
                         [](const auto &i) { return std::string(i.param.nome); });

} // namespace
