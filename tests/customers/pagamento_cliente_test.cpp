// A payment into a customer's account: who may pay, how much, the methods handed over, change or
// a credit voucher for the excess, and the account closed when the debt is settled.
#include "ContasTeste.h"

#include "customers/PagamentoCliente.h"
#include "customers/ui/TfrmPagtoCliente.h"
#include "kit/ShellHooks.h"
#include "sale/model/TMDContaCliente.h"
#include "sale/model/TelasCliente.h"
#include "support/Modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The shared starting point is customer 7 owing 80 on account 1. The tests drive PagamentoCliente
// in the order a cashier would: open, choose the customer, set the value, then add pairs of method
// and amount, and finally confirm. What was written is then read back from the database, and the
// prompter holds the scripted answers and expected messages.
class Pagamento : public ContasTeste
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the rows below are added to what it has set up.
        ContasTeste::SetUp();
        finalizador(1, QStringLiteral("DINHEIRO"));
        // The flags decide how a method behaves in the tests: an excess on method 4 becomes a
        // voucher and not change, and method 5 asks for a supervisor.
        finalizador(4, QStringLiteral("VALE REFEICAO"), "S");
        finalizador(5, QStringLiteral("CHEQUE"), "N", "S");
        cliente(7, QStringLiteral("ANA SOUZA"));
        conta(1, 7);
        // The sale is two days old and has status F. A sale with status A would make the customer
        // be refused, as the test of customers who cannot pay shows.
        vendaConta(10, 1, dinheiro(80), "F", Dia.addDays(-2));
    }
    // The customer, the value and the methods, ready to confirm.
    void preparar(PagamentoCliente &p, double valor, std::initializer_list<std::pair<int, double>> formas)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the callers
        // wrap it in ASSERT_NO_FATAL_FAILURE. ASSERT also requires a function returning void,
        // which is why there is no result to check.
        ASSERT_TRUE(p.Abrir());
        ASSERT_TRUE(p.Cliente(QStringLiteral("7")));
        ASSERT_TRUE(p.ValorPagar(dinheiro(valor)));
        // Each amount belongs to the method chosen just before it, so the two calls must
        // alternate. The same code may appear twice and then makes two entries.
        for (const auto &[codigo, v] : formas) {
            ASSERT_TRUE(p.Finalizador(QString::number(codigo)));
            ASSERT_TRUE(p.ValorFinalizador(dinheiro(v)));
        }
    }
    // Reads the stored status of an account of store 1: F once it is closed, A while it is open.
    QString situacao(int vcl)
    {
        return ler(QStringLiteral("SELECT VCL_SITUACAO FROM VENDACLIENTE WHERE LOJ_CODIGO = 1 AND VCL_CONTROLE = :V"), {{"V", vcl}}).asString();
    }
};

TEST_F(Pagamento, PayingTheWholeDebtClosesTheAccount)
{
    definirConfig("CFG_CTACLIENTE", "O");
    PagamentoCliente p;
    // Two cash entries of 50 and 30 add up to the 80 owed, so nothing is missing and there is no
    // change.
    ASSERT_NO_FATAL_FAILURE(preparar(p, 80, {{1, 50}, {1, 30}}));
    // A debt is a negative balance. It is still the full -80 here, because entering methods does
    // not touch the account before the payment is confirmed.
    EXPECT_EQ(p.saldo(), dinheiro(-80));
    EXPECT_EQ(p.rotuloValor(), QStringLiteral("Valor a Pagar"));
    // The answers are queued before the call and used in the order of the questions: yes to the
    // payment, no to the printed receipt.
    prompter.responder(true, QStringLiteral("Conta ok!\n\nConfirma pagamento?")).responder(false, QStringLiteral("Deseja imprimir comprovante?"));
    ASSERT_TRUE(p.FinalizarPagto());
    EXPECT_EQ(situacao(1), QStringLiteral("F"));
    // Value, amount paid, change and cash date are joined into one string, so a single comparison
    // covers the row: 80 to pay, 80 handed over, 0 back.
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
    // Null means that the value is accepted; otherwise this is the text the refusal must show. The
    // expected return value is derived from it too.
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
    // The call must succeed exactly when no message is expected, so one line covers accepted and
    // refused cases.
    EXPECT_EQ(p.ValorPagar(dinheiro(c.valor)), c.mensagem == nullptr);
}

// The limit is tried from both sides: with a debt of 80, exactly 80 passes and one cent more is
// refused in mode O, while mode E takes 500 because the rest becomes credit. Zero and negative
// values are refused. The last argument turns the case name into the test name, so the names must
// be made of letters, digits and underscores.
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
    // Customer 8 has no account at all, while 9 has one with a sale still open; each leads to a
    // different refusal.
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
    // Four refusals in a row must leave no customer behind, so the code is still 0.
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
    // Mode E accepts customer 8, who has no account; in mode O the same kind of customer is turned
    // away for having nothing to pay.
    definirConfig("CFG_CTACLIENTE", "E");
    cliente(8);
    PagamentoCliente p;
    ASSERT_TRUE(p.Abrir());
    ASSERT_TRUE(p.Cliente(QStringLiteral("8")));
    // Choosing the customer creates no account yet. The number stays 0 until the payment is
    // confirmed, and only then can it be used to read the status.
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
    // Credit is a positive balance: 100 paid in with nothing owed gives +100, the opposite sign of
    // a debt.
    EXPECT_EQ(TMDContaCliente::SaldoCliente(1, 8), dinheiro(100));
}

TEST_F(Pagamento, PartPaymentsLeaveTheAccountOpenAndTheExcessBecomesChangeOrAVoucher)
{
    definirConfig("CFG_CTACLIENTE", "O");
    {
        PagamentoCliente p;
        // Paying 30 with 50 in cash gives 20 back. Only the 30 reduces the debt, so 50 of the 80
        // is still owed and the account stays open.
        ASSERT_NO_FATAL_FAILURE(preparar(p, 30, {{1, 50}}));
        prompter.responder(true, QStringLiteral("Troco: R$ 20,00\n\nConfirma pagamento?")).responder(false);
        ASSERT_TRUE(p.FinalizarPagto());
        EXPECT_EQ(ler(QStringLiteral("SELECT VCP_TROCO FROM VENDACLIENTEPAGTO WHERE VCL_CONTROLE = 1 AND VCP_NUMPAGTO = 1")).asCurrency(),
                  dinheiro(20));
        EXPECT_EQ(situacao(1), QStringLiteral("A"));
    }
    {
        // A new object reads the balance left by the first payment. The 45 fits within the 50
        // still owed; method 4 hands over 50, and the 5 in excess is issued as a voucher instead
        // of change.
        PagamentoCliente p;
        ASSERT_NO_FATAL_FAILURE(preparar(p, 45, {{4, 50}}));
        prompter.responder(true, QStringLiteral("Contra-Vale: R$ 5,00\n\nConfirma pagamento?")).responder(false);
        ASSERT_TRUE(p.FinalizarPagto());
        ASSERT_GT(p.CVA_CODIGO(), 0);
        EXPECT_EQ(ler(QStringLiteral("SELECT CVA_VALOR || ':' || CVA_SITUACAO FROM CONTRAVALE WHERE CVA_CODIGO = :C"), {{"C", p.CVA_CODIGO()}})
                      .asString(),
                  QStringLiteral("5.0000:A"));
        // The voucher is tied to the payment that produced it, which is number 2 on this account
        // because the cash payment took number 1.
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
    // Choosing a method does not count as money handed over: 10 of 40 has been entered, so 30 is
    // still missing until an amount is accepted.
    EXPECT_EQ(p.faltando(), dinheiro(30));
    prompter.cancelarAutorizacao();
    EXPECT_FALSE(p.ValorFinalizador(dinheiro(30)));
    EXPECT_FALSE(p.temFormaAtual()) << "a refused supervisor resets the method";
    // The refusal dropped the method, so it has to be chosen again before its amount can be
    // entered with a supervisor's approval.
    ASSERT_TRUE(p.Finalizador(QStringLiteral("5")));
    prompter.autorizar(QStringLiteral("ANA"), QStringLiteral("4826"));
    ASSERT_TRUE(p.ValorFinalizador(dinheiro(30)));
    // The list follows the method codes.
    ASSERT_EQ(p.formas().size(), 2u);
    EXPECT_EQ(p.formas()[0].codigo, 1);
    EXPECT_EQ(p.formas()[1].codigo, 5);
    // 10 and 30 now cover the 40, so a further method is refused before any amount is asked for.
    prompter.esperarMensagem(QStringLiteral("O valor lançado já é suficiente."));
    EXPECT_FALSE(p.Finalizador(QStringLiteral("1")));
    prompter.esperarMensagem(QStringLiteral("Forma de pagto não cadastrada."));
    // An unknown method needs a payment with something still missing. The first object is already
    // covered and would answer that the value is sufficient, whatever the code.
    PagamentoCliente q;
    ASSERT_TRUE(q.Abrir());
    ASSERT_TRUE(q.Cliente(QStringLiteral("7")));
    ASSERT_TRUE(q.ValorPagar(dinheiro(10)));
    EXPECT_FALSE(q.Finalizador(QStringLiteral("77")));
}

// The balance is read when the customer is chosen and can be out of date by the time of
// confirming. The confirmation must notice this and write nothing, instead of paying 80 on a debt
// of which 30 is left.
TEST_F(Pagamento, ADebtPaidMeanwhileAtAnotherTerminalIsNotPaidTwice)
{
    definirConfig("CFG_CTACLIENTE", "O");
    PagamentoCliente p;
    ASSERT_NO_FATAL_FAILURE(preparar(p, 80, {{1, 80}}));
    // Another terminal settles 50 of the debt after this screen read the balance.
    pagamento(1, 1, dinheiro(50));
    // The operator still gets the question and says yes; the refusal comes after that answer.
    prompter.responder(true).esperarMensagem(
        QStringLiteral("Não foi possível realizar o pagamento de cliente. Por favor, realize-o novamente."));
    EXPECT_FALSE(p.FinalizarPagto());
    // The single row is the other terminal's payment, and the balance of -30 is 80 less its 50, so
    // the refused attempt left no trace in either.
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDACLIENTEPAGTO WHERE VCL_CONTROLE = 1")).asInteger(), 1);
    EXPECT_EQ(TMDContaCliente::SaldoCliente(1, 7), dinheiro(-30));
}

TEST_F(Pagamento, OperatorWithLookOnlyLevelCannotConfirm)
{
    definirConfig("CFG_CTACLIENTE", "O");
    // Level 1 lets the operator open the screen and enter the whole payment; what it withholds is
    // the confirmation. No answer is queued, as the refusal comes without a question.
    executar(QStringLiteral("UPDATE CADPERMISSAO SET PER_TIPOACESSO = '1' WHERE PRG_FORM = 'frmPagtoCliente'"));
    PagamentoCliente p;
    ASSERT_NO_FATAL_FAILURE(preparar(p, 80, {{1, 80}}));
    EXPECT_FALSE(p.podeConfirmar());
    EXPECT_FALSE(p.FinalizarPagto());
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDACLIENTEPAGTO")).asInteger(), 0);
}

// The store that prints account payments on the fiscal printer: the receipt goes there, under
// the totaliser the store names, with the account, customer and balances and one amount and
// fiscal name per method; the text receipt is the other stores'.
TEST_F(Pagamento, TheReceiptGoesToTheFiscalPrinterWhenTheStoreSaysSo)
{
    definirConfig("CFG_CTACLIENTE", "O");
    definirConfig("CFG_CTACLIENTETOTALIZADORPAGTO", "RECEB CONTA");
    // The fiscal name is written differently from the method's own DINHEIRO, so the comparison
    // further down shows which of the two was sent to the printer.
    executar(QStringLiteral("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 1, 1, 'Dinheiro')"));
    auto &g = PagamentoCliente::Ganchos::instancia();
    // The hooks belong to one shared instance, and the functions set below refer to locals of this
    // test. The copy allows both to be put back before those locals disappear.
    const auto antes = g;
    QString totalizador, texto;
    QStringList valores, formas;
    int emitidos = 0;
    g.colunasECF = [] { return 48; };
    g.recebimentoNaoFiscal = [&](const QString &t, const QString &x, const QStringList &v, const QStringList &f) {
        ++emitidos;
        totalizador = t;
        texto = x;
        valores = v;
        formas = f;
        return true;
    };
    // The same payment is made twice, first with the fiscal receipt off and then on. Both payments
    // count, so the second one starts from a debt of 50.
    for (const char *ecf : {"N", "S"}) {
        definirConfig("CFG_CTACLIENTEIMPPAGTOECF", ecf);
        PagamentoCliente p;
        ASSERT_NO_FATAL_FAILURE(preparar(p, 30, {{1, 20}, {1, 10}}));
        prompter.responder(true, QStringLiteral("Conta ok!\n\nConfirma pagamento?")).responder(true, QStringLiteral("Deseja imprimir comprovante?"));
        ASSERT_TRUE(p.FinalizarPagto()) << ecf;
        // The counter runs over both rounds: it must still be 0 after N and be 1 after S, so the
        // first payment did not reach the printer.
        EXPECT_EQ(emitidos, QString::fromLatin1(ecf) == QLatin1String("S") ? 1 : 0) << ecf;
    }
    g.colunasECF = antes.colunasECF;
    g.recebimentoNaoFiscal = antes.recebimentoNaoFiscal;
    EXPECT_EQ(totalizador, QStringLiteral("RECEB CONTA"));
    // Two entries of the same method are sent separately, as 20,00 and 10,00, and the names below
    // have the same length and order as the amounts.
    EXPECT_EQ(valores, (QStringList{QStringLiteral("20,00"), QStringLiteral("10,00")}));
    EXPECT_EQ(formas, (QStringList{QStringLiteral("Dinheiro"), QStringLiteral("Dinheiro")}));
    ASSERT_EQ(texto.size(), 5 * 48);
    // The receipt is one string of five rows of 48 characters without line breaks, so a row is
    // found by its offset: the first two rows end at 96, and the others start at 96, 144 and 192.
    EXPECT_EQ(texto.left(96).trimmed(), QStringLiteral("Ctrl: 1 Cliente: 7 ANA SOUZA"));
    // the balance after the first payment of 30 is -50; the second pays 30 more
    EXPECT_EQ(texto.mid(96, 48).trimmed(), QStringLiteral("Saldo Atual                    -50,00"));
    EXPECT_EQ(texto.mid(144, 48).trimmed(), QStringLiteral("(+) Valor Pago                  30,00"));
    // -50 plus the 30 paid leaves -20.
    EXPECT_EQ(texto.mid(192, 48).trimmed(), QStringLiteral("Saldo Remanescente             -20,00"));
}

// "Consultar [F2]" looks up the focused code: the customer, then the payment method; F12 opens the
// fiscal menu.
TEST_F(Pagamento, TheLookupKeyServesTheCustomerAndTheMethodAndF12TheFiscalMenu)
{
    definirConfig("CFG_CTACLIENTE", "O");
    auto &g = PagamentoCliente::Ganchos::instancia();
    const auto antes = g;
    auto &telas = TelasCliente::instancia();
    const auto consultaAntes = telas.ConsultarCliente;
    int menus = 0;
    Untfuncoes::RegistrarMenuFiscal([&menus] { ++menus; }, [] { return true; });
    QChar tipo;
    telas.ConsultarCliente = [&](const TelasCliente::Consulta &c, int &codigo, QString &, QString &) {
        tipo = c.Tipo;
        codigo = 7;
        return true;
    };
    g.consultarFinalizador = [](int &codigo) {
        codigo = 1;
        return true;
    };
    QString nome, forma, valor;
    aoAbrirModal(QStringLiteral("frmPagtoCliente"), [&](QWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("edtCodigo"))->setFocus();
        tecla(w, Qt::Key_F2);
        nome = w->findChild<QLabel *>(QStringLiteral("lblNome"))->text();
        auto *pagar = w->findChild<QLineEdit *>(QStringLiteral("ccyValorPagar"));
        // The keys go to the window, so each step relies on the focus the previous one left: the
        // lookup moves on to the value, and Return moves on to the method, where the second F2
        // therefore searches methods.
        pagar->setText(QStringLiteral("80"));
        tecla(w, Qt::Key_Return);
        tecla(w, Qt::Key_F2);
        forma = w->findChild<QLabel *>(QStringLiteral("lbFinalizador"))->text();
        // The amount arrives already filled with what is missing, here the full 80.
        valor = w->findChild<QLineEdit *>(QStringLiteral("ccyValor"))->text();
        tecla(w, Qt::Key_F12);
        // F6 leaves the screen; no reject follows, so ExibirForm returns because of this key.
        tecla(w, Qt::Key_F6);
    });
    TfrmPagtoCliente::ExibirForm();
    // The shared hooks are put back before the expectations, so a failure below cannot leave them
    // pointing at this test's locals.
    telas.ConsultarCliente = consultaAntes;
    g.consultarFinalizador = antes.consultarFinalizador;
    Untfuncoes::RegistrarMenuFiscal({});
    EXPECT_EQ(tipo, QChar(u'N'));
    EXPECT_EQ(nome, QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(forma, QStringLiteral("DINHEIRO"));
    EXPECT_EQ(valor, QStringLiteral("80,00"));
    EXPECT_EQ(menus, 1);
}

// Both amounts of the screen read a typed value one way: a point is the decimal comma, with no
// thousands grouping, so "12.50" pays twelve and a half (never 1250,00).
TEST_F(Pagamento, TheAmountsTypedReadAPointAsTheDecimalComma)
{
    definirConfig("CFG_CTACLIENTE", "O");
    struct Caso
    {
        const char *digitado, *campo, *remanescente, *pago;
    };
    // The remaining balance is the debt of 80 less the value read: -80 + 12,50 = -67,50 and -80 +
    // 1,23 = -78,77. In "1.234,50" the point turns into the comma, 2 and 3 fill the two decimals,
    // and the rest is dropped.
    const Caso casos[] = {
        {"12,50", "12,50", "-67,50", "12,50"},
        {"12.50", "12,50", "-67,50", "12,50"},
        {"1.234,50", "1,23", "-78,77", "1,23"}, // the second mark and what follows are refused
        {"1,234", "1,23", "-78,77", "1,23"},    // no third decimal in money
    };
    // Every case leaves the screen without confirming, so nothing is stored and each one starts
    // again from a debt of 80.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        QString pagar, remanescente, valor, pago;
        aoAbrirModal(QStringLiteral("frmPagtoCliente"), [&](QWidget *w) {
            digitar(w, QStringLiteral("7"));
            tecla(w, Qt::Key_Return);
            // The value is typed key by key, since it is the handling of each key that is tested;
            // setText would put the finished text in place.
            digitar(w, QString::fromLatin1(c.digitado));
            pagar = w->findChild<QLineEdit *>(QStringLiteral("ccyValorPagar"))->text();
            // Read before Return, so the remaining balance has to follow the typing.
            remanescente = w->findChild<QLabel *>(QStringLiteral("lbSaldoRemanescente"))->text();
            tecla(w, Qt::Key_Return);
            digitar(w, QStringLiteral("1"));
            tecla(w, Qt::Key_Return);
            auto *forma = w->findChild<QLineEdit *>(QStringLiteral("ccyValor"));
            forma->clear(); // it comes with what is missing
            digitar(w, QString::fromLatin1(c.digitado));
            valor = forma->text();
            tecla(w, Qt::Key_Return);
            pago = w->findChild<QLabel *>(QStringLiteral("lbTotalPago"))->text();
            tecla(w, Qt::Key_F6);
        });
        TfrmPagtoCliente::ExibirForm();
        EXPECT_EQ(pagar, QString::fromLatin1(c.campo));
        EXPECT_EQ(remanescente, QString::fromLatin1(c.remanescente));
        EXPECT_EQ(valor, QString::fromLatin1(c.campo));
        // The label has text before the amount, so only its end is compared. The leading space
        // makes the match cover the whole number: "1,23" would otherwise also match "11,23".
        EXPECT_TRUE(pago.endsWith(QLatin1String(" ") + QString::fromLatin1(c.pago))) << pago.toStdString();
    }
}

} // namespace
