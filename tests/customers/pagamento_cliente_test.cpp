// A payment into a customer's account: who may pay, how much, the methods handed over, change or
// a credit voucher for the excess, and the account closed when the debt is settled.
#include "ContasTeste.h"

#include "customers/PagamentoCliente.h"
#include "sale/model/TMDContaCliente.h"

namespace {

class Pagamento : public ContasTeste
{
protected:
    void SetUp() override
    {
        ContasTeste::SetUp();
        finalizador(1, QStringLiteral("DINHEIRO"));
        finalizador(4, QStringLiteral("VALE REFEICAO"), "S");
        finalizador(5, QStringLiteral("CHEQUE"), "N", "S");
        cliente(7, QStringLiteral("ANA SOUZA"));
        conta(1, 7);
        vendaConta(10, 1, dinheiro(80), "F", Dia.addDays(-2));
    }
    // The customer, the value and the methods, ready to confirm.
    void preparar(PagamentoCliente &p, double valor, std::initializer_list<std::pair<int, double>> formas)
    {
        ASSERT_TRUE(p.Abrir());
        ASSERT_TRUE(p.Cliente(QStringLiteral("7")));
        ASSERT_TRUE(p.ValorPagar(dinheiro(valor)));
        for (const auto &[codigo, v] : formas) {
            ASSERT_TRUE(p.Finalizador(QString::number(codigo)));
            ASSERT_TRUE(p.ValorFinalizador(dinheiro(v)));
        }
    }
    QString situacao(int vcl)
    {
        return ler(QStringLiteral("SELECT VCL_SITUACAO FROM VENDACLIENTE WHERE LOJ_CODIGO = 1 AND VCL_CONTROLE = :V"), {{"V", vcl}}).asString();
    }
};

TEST_F(Pagamento, PayingTheWholeDebtClosesTheAccount)
{
    definirConfig("CFG_CTACLIENTE", "O");
    PagamentoCliente p;
    ASSERT_NO_FATAL_FAILURE(preparar(p, 80, {{1, 50}, {1, 30}}));
    EXPECT_EQ(p.saldo(), dinheiro(-80));
    EXPECT_EQ(p.rotuloValor(), QStringLiteral("Valor a Pagar"));
    prompter.responder(true, QStringLiteral("Conta ok!\n\nConfirma pagamento?")).responder(false, QStringLiteral("Deseja imprimir comprovante?"));
    ASSERT_TRUE(p.FinalizarPagto());
    EXPECT_EQ(situacao(1), QStringLiteral("F"));
    EXPECT_EQ(ler(QStringLiteral("SELECT VCP_VALOR || ':' || VCP_VLRPAGO || ':' || VCP_TROCO || ':' || CAI_DATA FROM VENDACLIENTEPAGTO "
                                 "WHERE VCL_CONTROLE = 1 AND VCP_NUMPAGTO = 1"))
                  .asString(),
              QStringLiteral("80.0000:80.0000:0.0000:2026-05-14"));
    // Two rows of the same method stand side by side, numbered in their order.
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(VCF_NUMFINA || ':' || FIN_CODIGO, ' ') FROM "
                                 "(SELECT * FROM VENDACLIENTEPAGTOFINAL WHERE VCL_CONTROLE = 1 ORDER BY VCF_NUMFINA)"))
                  .asString(),
              QStringLiteral("1:1 2:1"));
}

struct CasoValor
{
    const char *nome;
    const char *modo;
    double valor;
    const char *mensagem;
};

class ValorPagar : public Pagamento, public ::testing::WithParamInterface<CasoValor>
{
};

TEST_P(ValorPagar, PostPaidNeverPaysMoreThanTheDebt)
{
    const CasoValor &c = GetParam();
    definirConfig("CFG_CTACLIENTE", c.modo);
    PagamentoCliente p;
    ASSERT_TRUE(p.Abrir());
    ASSERT_TRUE(p.Cliente(QStringLiteral("7")));
    if (c.mensagem)
        prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
    EXPECT_EQ(p.ValorPagar(dinheiro(c.valor)), c.mensagem == nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ValorPagar,
    ::testing::Values(CasoValor{"PostPaidExactDebt", "O", 80, nullptr},
                      CasoValor{"PostPaidAboveDebt", "O", 80.01, "O Valor a Pagar deve ser menor ou igual ao Saldo Devedor."},
                      CasoValor{"PrePaidAboveDebtIsCredit", "E", 500, nullptr},
                      CasoValor{"Zero", "A", 0, "Valor a pagar inválido."},
                      CasoValor{"Negative", "O", -5, "Valor a pagar inválido."}),
    [](const auto &i) { return std::string(i.param.nome); });

TEST_F(Pagamento, CustomersThatCannotPay)
{
    definirConfig("CFG_CTACLIENTE", "O");
    cliente(8);
    cliente(9);
    conta(2, 9);
    vendaConta(30, 2, dinheiro(12), "A", Dia); // a sale on account still open today
    PagamentoCliente p;
    ASSERT_TRUE(p.Abrir());
    prompter.esperarMensagem(QStringLiteral("Código inválido."));
    EXPECT_FALSE(p.Cliente(QStringLiteral("x")));
    prompter.esperarMensagem(QStringLiteral("Cliente não cadastrado."));
    EXPECT_FALSE(p.Cliente(QStringLiteral("99")));
    prompter.esperarMensagem(QStringLiteral("Cliente sem pendência."));
    EXPECT_FALSE(p.Cliente(QStringLiteral("8")));
    prompter.esperarMensagem(QStringLiteral("Existe venda em aberto com transferência para este cliente. "));
    EXPECT_FALSE(p.Cliente(QStringLiteral("9")));
    EXPECT_EQ(p.codigo(), 0);
}

TEST_F(Pagamento, NoAccountsModeRefusesToOpen)
{
    definirConfig("CFG_CTACLIENTE", "N");
    PagamentoCliente p;
    prompter.esperarMensagem(QStringLiteral("Sistema não está habilitado para trabalhar com conta cliente."));
    EXPECT_FALSE(p.Abrir());
}

TEST_F(Pagamento, PrePaymentOpensAnAccountAndLeavesItOpenWithCredit)
{
    definirConfig("CFG_CTACLIENTE", "E");
    cliente(8);
    PagamentoCliente p;
    ASSERT_TRUE(p.Abrir());
    ASSERT_TRUE(p.Cliente(QStringLiteral("8")));
    EXPECT_EQ(p.conta(), 0);
    EXPECT_EQ(p.rotuloValor(), QStringLiteral("Valor a Creditar"));
    ASSERT_TRUE(p.ValorPagar(dinheiro(100)));
    ASSERT_TRUE(p.Finalizador(QStringLiteral("1")));
    ASSERT_TRUE(p.ValorFinalizador(dinheiro(100)));
    prompter.responder(true).responder(false);
    ASSERT_TRUE(p.FinalizarPagto());
    ASSERT_GT(p.conta(), 0);
    EXPECT_EQ(p.numeroPagto(), 1);
    EXPECT_EQ(situacao(p.conta()), QStringLiteral("A"));
    EXPECT_EQ(TMDContaCliente::SaldoCliente(1, 8), dinheiro(100));
}

TEST_F(Pagamento, PartPaymentsLeaveTheAccountOpenAndTheExcessBecomesChangeOrAVoucher)
{
    definirConfig("CFG_CTACLIENTE", "O");
    {
        PagamentoCliente p;
        ASSERT_NO_FATAL_FAILURE(preparar(p, 30, {{1, 50}}));
        prompter.responder(true, QStringLiteral("Troco: R$ 20,00\n\nConfirma pagamento?")).responder(false);
        ASSERT_TRUE(p.FinalizarPagto());
        EXPECT_EQ(ler(QStringLiteral("SELECT VCP_TROCO FROM VENDACLIENTEPAGTO WHERE VCL_CONTROLE = 1 AND VCP_NUMPAGTO = 1")).asCurrency(),
                  dinheiro(20));
        EXPECT_EQ(situacao(1), QStringLiteral("A"));
    }
    {
        PagamentoCliente p;
        ASSERT_NO_FATAL_FAILURE(preparar(p, 45, {{4, 50}}));
        prompter.responder(true, QStringLiteral("Contra-Vale: R$ 5,00\n\nConfirma pagamento?")).responder(false);
        ASSERT_TRUE(p.FinalizarPagto());
        ASSERT_GT(p.CVA_CODIGO(), 0);
        EXPECT_EQ(ler(QStringLiteral("SELECT CVA_VALOR || ':' || CVA_SITUACAO FROM CONTRAVALE WHERE CVA_CODIGO = :C"), {{"C", p.CVA_CODIGO()}})
                      .asString(),
                  QStringLiteral("5.0000:A"));
        EXPECT_EQ(ler(QStringLiteral("SELECT VCP_NUMPAGTO FROM RELVENDACLIENTEPAGTOCVALE WHERE VCL_CONTROLE = 1 AND CVA_CODIGO = :C"),
                      {{"C", p.CVA_CODIGO()}})
                      .asInteger(),
                  2);
        EXPECT_EQ(situacao(1), QStringLiteral("A")) << "30 and 45 of the 80 owed leave 5 to pay";
        EXPECT_EQ(TMDContaCliente::SaldoCliente(1, 7), dinheiro(-5));
    }
}

TEST_F(Pagamento, MissingValueAndSupervisorMethods)
{
    definirConfig("CFG_CTACLIENTE", "O");
    PagamentoCliente p;
    ASSERT_NO_FATAL_FAILURE(preparar(p, 40, {{1, 10}}));
    prompter.esperarMensagem(QStringLiteral("Faltando: R$ 30,00"));
    EXPECT_FALSE(p.FinalizarPagto());
    ASSERT_TRUE(p.Finalizador(QStringLiteral("5")));
    EXPECT_EQ(p.faltando(), dinheiro(30));
    prompter.cancelarAutorizacao();
    EXPECT_FALSE(p.ValorFinalizador(dinheiro(30)));
    EXPECT_FALSE(p.temFormaAtual()) << "a refused supervisor resets the method";
    ASSERT_TRUE(p.Finalizador(QStringLiteral("5")));
    prompter.autorizar(QStringLiteral("ANA"), QStringLiteral("4826"));
    ASSERT_TRUE(p.ValorFinalizador(dinheiro(30)));
    // The list follows the method codes.
    ASSERT_EQ(p.formas().size(), 2u);
    EXPECT_EQ(p.formas()[0].codigo, 1);
    EXPECT_EQ(p.formas()[1].codigo, 5);
    prompter.esperarMensagem(QStringLiteral("O valor lançado já é suficiente."));
    EXPECT_FALSE(p.Finalizador(QStringLiteral("1")));
    prompter.esperarMensagem(QStringLiteral("Forma de pagto não cadastrada."));
    PagamentoCliente q;
    ASSERT_TRUE(q.Abrir());
    ASSERT_TRUE(q.Cliente(QStringLiteral("7")));
    ASSERT_TRUE(q.ValorPagar(dinheiro(10)));
    EXPECT_FALSE(q.Finalizador(QStringLiteral("77")));
}

TEST_F(Pagamento, ADebtPaidMeanwhileAtAnotherTerminalIsNotPaidTwice)
{
    definirConfig("CFG_CTACLIENTE", "O");
    PagamentoCliente p;
    ASSERT_NO_FATAL_FAILURE(preparar(p, 80, {{1, 80}}));
    // Another terminal settles 50 of the debt after this screen read the balance.
    pagamento(1, 1, dinheiro(50));
    prompter.responder(true).esperarMensagem(
        QStringLiteral("Não foi possível realizar o pagamento de cliente. Por favor, realize-o novamente."));
    EXPECT_FALSE(p.FinalizarPagto());
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDACLIENTEPAGTO WHERE VCL_CONTROLE = 1")).asInteger(), 1);
    EXPECT_EQ(TMDContaCliente::SaldoCliente(1, 7), dinheiro(-30));
}

TEST_F(Pagamento, OperatorWithLookOnlyLevelCannotConfirm)
{
    definirConfig("CFG_CTACLIENTE", "O");
    executar(QStringLiteral("UPDATE CADPERMISSAO SET PER_TIPOACESSO = '1' WHERE PRG_FORM = 'frmPagtoCliente'"));
    PagamentoCliente p;
    ASSERT_NO_FATAL_FAILURE(preparar(p, 80, {{1, 80}}));
    EXPECT_FALSE(p.podeConfirmar());
    EXPECT_FALSE(p.FinalizarPagto());
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDACLIENTEPAGTO")).asInteger(), 0);
}

} // namespace
