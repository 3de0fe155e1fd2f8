// A payment for all customers of an agreement: which agreements may pay, how the amount is split
// over the accounts that owe, the accounts closed only when the whole debt is paid, change and a
// credit voucher spread with it, and nothing stored when any account's row cannot be.
#include "ContasTeste.h"

#include "customers/PagamentoConvenio.h"
#include "customers/ui/TfrmPagtoCliente.h"
#include "support/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Each test here starts with agreement 3 owing 100.00 over two accounts and agreement 4 without a
// member. Tests that need another balance add customers, sales or payments to these rows, so
// changing an amount in SetUp changes the expected shares in most of the tests.
class PagamentoConvenioTeste : public ContasTeste
{
protected:
    void SetUp() override
    {
        ContasTeste::SetUp();
        executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                                "VALUES (1, 'OPERADOR', 'frmPagtoConvenio', '2')"));
        executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 3, 'METALURGICA')"));
        executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 4, 'ESCOLA')"));
        finalizador(1, QStringLiteral("DINHEIRO"));
        // Method 4 differs from method 1 by the extra "S". An excess paid wholly with method 4
        // comes back as a credit voucher (55.00 for 50.00), while 30.00 of it together with 90.00
        // of method 1 for a debt of 100.00 gives change.
        finalizador(4, QStringLiteral("VALE REFEICAO"), "S");
        // Agreement 3: account 1 owes 60.00, account 2 owes 40.00 (after a cancelled payment 1).
        membro(7, 3);
        membro(8, 3);
        conta(1, 7);
        conta(2, 8);
        vendaConta(10, 1, dinheiro(60), "F", Dia.addDays(-3));
        vendaConta(11, 2, dinheiro(40), "F", Dia.addDays(-2));
        // Being cancelled, this payment does not lower the 40.00 owed, but it still holds number
        // 1, so the next payment of account 2 must be stored as number 2.
        pagamento(2, 1, dinheiro(15), "S", Dia.addDays(-1));
    }
    void membro(int cli, int cnv)
    {
        // The customer has to exist before the update: an UPDATE that matches no row changes
        // nothing and raises no error, and the account would silently stay outside the agreement.
        cliente(cli);
        executar(QStringLiteral("UPDATE CADCLIENTE SET CNV_CODIGO = :N WHERE LOJ_CODIGO = 1 AND CLI_CODIGO = :C"), {{"N", cnv}, {"C", cli}});
    }
    // Takes a payment of agreement 3 up to the point where only FinalizarPagto is left. A failed
    // ASSERT in a helper leaves just the helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void preparar(PagamentoConvenio &p, double valor, std::initializer_list<std::pair<int, double>> formas)
    {
        ASSERT_TRUE(p.Abrir());
        ASSERT_TRUE(p.Cliente(QStringLiteral("3")));
        ASSERT_TRUE(p.ValorPagar(dinheiro(valor)));
        // Each method's code is given before its amount, and the pairs are entered in the order of
        // the list, which need not be the order in which they are stored.
        for (const auto &[codigo, v] : formas) {
            ASSERT_TRUE(p.Finalizador(QString::number(codigo)));
            ASSERT_TRUE(p.ValorFinalizador(dinheiro(v)));
        }
    }
    // "numero:valor:pago:troco:contravale" of the account's payments not cancelled.
    QString pagamentos(int vcl)
    {
        // The casts fix two decimals so that the text can be compared. LIST joins rows as they
        // arrive, hence the ORDER BY in the inner select. A NULL in one column makes that row's
        // whole text NULL and LIST skips it, and with no rows the result reads as an empty string.
        return ler(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT VCP_NUMPAGTO || ':' || CAST(VCP_VALOR AS NUMERIC(15,2)) || ':' || "
                                  "CAST(VCP_VLRPAGO AS NUMERIC(15,2)) || ':' || CAST(VCP_TROCO AS NUMERIC(15,2)) || ':' || "
                                  "CAST(VCP_VLRCVALE AS NUMERIC(15,2)) AS X FROM VENDACLIENTEPAGTO WHERE LOJ_CODIGO = 1 "
                                  "AND VCL_CONTROLE = :V AND VCP_CANCELADO = 'N' ORDER BY VCP_NUMPAGTO)"),
                   {{"V", vcl}})
            .asString();
    }
    QString situacao(int vcl)
    {
        return ler(QStringLiteral("SELECT VCL_SITUACAO FROM VENDACLIENTE WHERE LOJ_CODIGO = 1 AND VCL_CONTROLE = :V"), {{"V", vcl}}).asString();
    }
    // Gives "number:method:amount" for each row. Unlike pagamentos, it does not leave out
    // cancelled payments, and the payment number orders the rows without showing in the text.
    QString formas(int vcl)
    {
        return ler(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT VCF_NUMFINA || ':' || FIN_CODIGO || ':' || CAST(VCF_VALOR AS NUMERIC(15,2)) "
                                  "AS X FROM VENDACLIENTEPAGTOFINAL WHERE LOJ_CODIGO = 1 AND VCL_CONTROLE = :V ORDER BY VCP_NUMPAGTO, VCF_NUMFINA)"),
                   {{"V", vcl}})
            .asString();
    }
};

TEST_F(PagamentoConvenioTeste, APartPaymentIsSplitByEachAccountsDebtAndLeavesThemOpen)
{
    PagamentoConvenio p;
    ASSERT_NO_FATAL_FAILURE(preparar(p, 50, {{1, 50}}));
    // The agreement's balance is signed from the customer's side: a debt is negative, here -(60.00
    // + 40.00).
    EXPECT_EQ(p.saldo(), dinheiro(-100));
    EXPECT_EQ(p.rotuloValor(), QStringLiteral("Valor a Pagar"));
    // The answers are used in the order given: yes to the confirmation, then no to the receipt,
    // which is asked about once the payment is stored.
    prompter.responder(true, QStringLiteral("Conta ok!\n\nConfirma pagamento?")).responder(false, QStringLiteral("Deseja imprimir comprovante?"));
    ASSERT_TRUE(p.FinalizarPagto());
    // Shares 0.6 and 0.4; account 2 goes on from its own (cancelled) payment 1.
    EXPECT_EQ(pagamentos(1), QStringLiteral("1:30.00:30.00:0.00:0.00"));
    EXPECT_EQ(pagamentos(2), QStringLiteral("2:20.00:20.00:0.00:0.00"));
    EXPECT_EQ(formas(1), QStringLiteral("1:1:30.00"));
    EXPECT_EQ(formas(2), QStringLiteral("1:1:20.00"));
    EXPECT_EQ(situacao(1), QStringLiteral("A"));
    EXPECT_EQ(situacao(2), QStringLiteral("A"));
    // The balance is read again through the static call, so it reflects the stored rows and not
    // the state of p: -100.00 + 50.00.
    EXPECT_EQ(*PagamentoConvenio::SaldoConvenio(3), dinheiro(-50));
}

TEST_F(PagamentoConvenioTeste, PayingTheWholeDebtWithChangeClosesEveryAccount)
{
    PagamentoConvenio p;
    // Handed over are 30.00 + 90.00 = 120.00 for a debt of 100.00. The change of 20.00 follows the
    // debts, 12.00 and 8.00, so the accounts show 72.00 and 48.00 as paid, though only 60.00 and
    // 40.00 count against their debts.
    ASSERT_NO_FATAL_FAILURE(preparar(p, 100, {{4, 30}, {1, 90}}));
    prompter.responder(true, QStringLiteral("Troco: R$ 20,00\n\nConfirma pagamento?")).responder(false);
    ASSERT_TRUE(p.FinalizarPagto());
    EXPECT_EQ(pagamentos(1), QStringLiteral("1:60.00:72.00:12.00:0.00"));
    EXPECT_EQ(pagamentos(2), QStringLiteral("2:40.00:48.00:8.00:0.00"));
    // Each account's handed-over amount is spread over the methods in their proportion.
    EXPECT_EQ(formas(1), QStringLiteral("1:1:54.00 2:4:18.00"));
    // Method 1 brought 90 of the 120, so it gets 48.00 x 0.75 = 36.00 and method 4 the other
    // 12.00. Method 4 was entered first but is stored second, after the lower code.
    EXPECT_EQ(formas(2), QStringLiteral("1:1:36.00 2:4:12.00"));
    EXPECT_EQ(situacao(1), QStringLiteral("F"));
    EXPECT_EQ(situacao(2), QStringLiteral("F"));
    EXPECT_EQ(p.conta(), 2); // the receipt's "Ctrl" is the last account paid
}

// A customer in credit lowers the agreement's balance: paying that balance gives each debtor its
// share of what the debtors owe, and no debtor is closed while part of its own debt is left, or
// the closed accounts' rest would be dropped while the credit stayed.
TEST_F(PagamentoConvenioTeste, PayingTheBalanceLeavesADebtorOpenWhileItsOwnDebtIsNotCovered)
{
    membro(9, 3);
    conta(3, 9);
    // A payment without a sale puts account 3 at +10.00, which brings the agreement from -100.00
    // to -90.00.
    pagamento(3, 1, dinheiro(10));
    PagamentoConvenio p;
    ASSERT_NO_FATAL_FAILURE(preparar(p, 90, {{1, 90}}));
    EXPECT_EQ(p.saldo(), dinheiro(-90));
    prompter.responder(true, QStringLiteral("Conta ok!\n\nConfirma pagamento?")).responder(false);
    ASSERT_TRUE(p.FinalizarPagto());
    // The share is taken from the 100.00 the debtors owe, not from the balance of 90.00: 90.00 x
    // 60/100 = 54.00, which leaves 6.00 of account 1's own debt unpaid. Account 2 likewise keeps
    // 4.00.
    EXPECT_EQ(pagamentos(1), QStringLiteral("1:54.00:54.00:0.00:0.00"));
    EXPECT_EQ(pagamentos(2), QStringLiteral("2:36.00:36.00:0.00:0.00"));
    EXPECT_EQ(situacao(1), QStringLiteral("A"));
    EXPECT_EQ(situacao(2), QStringLiteral("A"));
    EXPECT_EQ(situacao(3), QStringLiteral("A"));
    // The zero is made of -6.00, -4.00 and the credit of +10.00, which is why a zero balance of
    // the agreement cannot by itself be the sign to close its accounts.
    EXPECT_EQ(*PagamentoConvenio::SaldoConvenio(3), Currency());
}

// The accounts closed at another terminal after the agreement was taken: the confirmation ends
// with no message and nothing stored.
TEST_F(PagamentoConvenioTeste, NoOpenAccountLeftAtTheConfirmationStoresNothingAndSaysNothing)
{
    PagamentoConvenio p;
    ASSERT_NO_FATAL_FAILURE(preparar(p, 50, {{1, 50}}));
    // This has to come after preparar: the agreement was accepted while its accounts were open, so
    // only what FinalizarPagto reads for itself can show that none is left.
    executar(QStringLiteral("UPDATE VENDACLIENTE SET VCL_SITUACAO = 'F' WHERE LOJ_CODIGO = 1"));
    // Only the confirmation gets an answer, since the question about the receipt must not be
    // reached.
    prompter.responder(true, QStringLiteral("Conta ok!\n\nConfirma pagamento?"));
    EXPECT_FALSE(p.FinalizarPagto());
    // The filter leaves out the cancelled payment that SetUp stores for account 2; without it the
    // count would be 1.
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDACLIENTEPAGTO WHERE VCP_CANCELADO = 'N'")).asInteger(), 0);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDACLIENTEPAGTOFINAL")).asInteger(), 0);
}

// 55.00 in method 4 for a value of 50.00 leaves 5.00, stored as a single voucher and not one per
// account. Its amount is still shared 3.00 and 2.00 in the payment rows, so their voucher column
// adds up to the voucher.
TEST_F(PagamentoConvenioTeste, AnExcessInVouchersBecomesOneVoucherTiedToEveryAccount)
{
    PagamentoConvenio p;
    ASSERT_NO_FATAL_FAILURE(preparar(p, 50, {{4, 55}}));
    prompter.responder(true, QStringLiteral("Contra-Vale: R$ 5,00\n\nConfirma pagamento?")).responder(false);
    ASSERT_TRUE(p.FinalizarPagto());
    ASSERT_GT(p.CVA_CODIGO(), 0);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONTRAVALE WHERE LOJ_CODIGO = 1")).asInteger(), 1);
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(VCL_CONTROLE, ' ') FROM (SELECT VCL_CONTROLE FROM RELVENDACLIENTEPAGTOCVALE WHERE CVA_CODIGO = :C "
                                 "ORDER BY VCL_CONTROLE)"),
                  {{"C", p.CVA_CODIGO()}})
                  .asString(),
              QStringLiteral("1 2"));
    EXPECT_EQ(pagamentos(1), QStringLiteral("1:30.00:33.00:0.00:3.00"));
    EXPECT_EQ(pagamentos(2), QStringLiteral("2:20.00:22.00:0.00:2.00"));
}

TEST_F(PagamentoConvenioTeste, AFailedAccountUndoesTheOthersAndTheVoucher)
{
    // The cancelled payment 1 of account 2 meets this check, so the constraint can be added. The
    // new payment of that account would be number 2 and is refused, while account 1 is not
    // affected by it.
    executar(QStringLiteral("ALTER TABLE VENDACLIENTEPAGTO ADD CONSTRAINT CK_SEM_CONTA2 CHECK (VCL_CONTROLE <> 2 OR VCP_NUMPAGTO < 2)"));
    PagamentoConvenio p;
    ASSERT_NO_FATAL_FAILURE(preparar(p, 50, {{4, 55}}));
    prompter.responder(true);
    // Two messages are expected in this order: the database's own error, recognised by the
    // constraint's name, and then the general one for the operator.
    prompter.esperarMensagemContendo(QStringLiteral("CK_SEM_CONTA2"))
        .esperarMensagem(QStringLiteral("Não foi possível realizar o pagamento de cliente. Por favor, realize-o novamente."));
    EXPECT_FALSE(p.FinalizarPagto());
    // Account 1's row breaks no rule of its own, so its absence shows that all accounts are stored
    // in one transaction, along with the voucher and the method rows.
    EXPECT_EQ(pagamentos(1), QString());
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONTRAVALE")).asInteger(), 0);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDACLIENTEPAGTOFINAL")).asInteger(), 0);
}

TEST_F(PagamentoConvenioTeste, AgreementsThatCannotPay)
{
    PagamentoConvenio p;
    ASSERT_TRUE(p.Abrir());
    prompter.esperarMensagem(QStringLiteral("Código inválido."));
    EXPECT_FALSE(p.Cliente(QStringLiteral("X")));
    prompter.esperarMensagem(QStringLiteral("Convênio não cadastrado."));
    EXPECT_FALSE(p.Cliente(QStringLiteral("9")));
    // In credit as a whole, though account 3 of it owes.
    membro(20, 4);
    membro(21, 4);
    conta(3, 20);
    conta(4, 21);
    vendaConta(12, 3, dinheiro(10));
    // Account 3 owes 10.00 and account 4 has 25.00 in credit, so the agreement stands at +15.00
    // and is refused even though one of its members is in debt.
    pagamento(4, 1, dinheiro(25));
    prompter.esperarMensagem(QStringLiteral("Convênio sem pendência."));
    EXPECT_FALSE(p.Cliente(QStringLiteral("4")));
    // A sale still open on one of the agreement's accounts, of any date.
    vendaConta(13, 2, dinheiro(5), "A", Dia.addDays(-30));
    prompter.esperarMensagem(QStringLiteral("Existe venda em aberto com transferência de cliente deste convênio. "));
    EXPECT_FALSE(p.Cliente(QStringLiteral("3")));
    // A refused code leaves no agreement selected, whatever the reason for the refusal.
    EXPECT_EQ(p.codigo(), 0);
}

TEST_F(PagamentoConvenioTeste, AnAgreementAtZeroRefusesEveryValueAndNoValueIsAboveTheDebt)
{
    definirConfig("CFG_CTACLIENTE", "A"); // the store's account mode does not matter here
    PagamentoConvenio p;
    ASSERT_TRUE(p.Abrir());
    ASSERT_TRUE(p.Cliente(QStringLiteral("3")));
    prompter.esperarMensagem(QStringLiteral("O Valor a Pagar deve ser menor ou igual ao Saldo Devedor."));
    // One cent above the debt of 100.00 is enough to be refused.
    EXPECT_FALSE(p.ValorPagar(dinheiro(100.01)));
    membro(20, 4);
    conta(3, 20);
    vendaConta(12, 3, dinheiro(10));
    pagamento(3, 1, dinheiro(10));
    // Sale and payment of 10.00 cancel out. A balance of exactly zero is still accepted here,
    // unlike a credit, and it is the value to pay that stops the operator: zero is invalid and
    // 1.00 is above the debt.
    ASSERT_TRUE(p.Cliente(QStringLiteral("4")));
    prompter.esperarMensagem(QStringLiteral("Valor a pagar inválido."));
    EXPECT_FALSE(p.ValorPagar(Currency()));
    prompter.esperarMensagem(QStringLiteral("O Valor a Pagar deve ser menor ou igual ao Saldo Devedor."));
    EXPECT_FALSE(p.ValorPagar(dinheiro(1)));
}

struct CasoRepartir
{
    const char *nome;
    // Here a debt is positive and a credit negative, the reverse of the sign that saldo() returns.
    std::vector<double> saldos;
    double valor;
    std::vector<double> partes; // per account that owes, in list order
};

class Repartir : public ::testing::TestWithParam<CasoRepartir>
{
};

TEST_P(Repartir, ThePartsAddUpAndNoAccountGetsMoreThanItOwes)
{
    const CasoRepartir &c = GetParam();
    std::vector<PagamentoConvenio::Conta> contas;
    for (size_t i = 0; i < c.saldos.size(); ++i)
        contas.push_back({int(i) + 1, int(i) + 1, Currency::fromDouble(c.saldos[i])});
    // With pago equal to valor there is neither change nor voucher, so the cases look at the split
    // of the value alone.
    const auto partes = PagamentoConvenio::Repartir(contas, {.valor = Currency::fromDouble(c.valor), .pago = Currency::fromDouble(c.valor)});
    // The size must match before the loop indexes both lists. Accounts in credit have no entry in
    // the result, so three accounts can give two parts.
    ASSERT_EQ(partes.size(), c.partes.size());
    Currency soma;
    for (size_t i = 0; i < partes.size(); ++i) {
        EXPECT_EQ(partes[i].valores.valor, Currency::fromDouble(c.partes[i])) << i;
        EXPECT_LE(partes[i].valores.valor, partes[i].conta.saldo) << i;
        soma += partes[i].valores.valor;
    }
    EXPECT_EQ(soma, Currency::fromDouble(c.valor));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Repartir,
    ::testing::Values(CasoRepartir{"SixtyForty", {60, 40}, 50, {30, 20}},
                      CasoRepartir{"ThirdsLeaveTheCentToTheLast", {10, 10, 10}, 10, {3.33, 3.33, 3.34}},
                      // An account in credit takes nothing; the debtors share by what they owe.
                      CasoRepartir{"CreditAccountIsSkipped", {60, -50, 40}, 50, {30, 20}},
                      CasoRepartir{"WholeDebtOfOddCents", {33.33, 66.67}, 100, {33.33, 66.67}}),
    [](const auto &i) { return std::string(i.param.nome); });

// The agreement's screen reads its amounts as the customer's does: "50.00" typed is fifty, not
// 5000,00, in the value to pay and in a method's amount.
TEST_F(PagamentoConvenioTeste, TheAmountsTypedReadAPointAsTheDecimalComma)
{
    definirConfig("CFG_CTACLIENTE", "O");
    QString pagar, valor, pago;
    // The script must be registered before ExibirForm opens the screen. It copies the texts into
    // locals, which are compared after the screen has closed.
    aoAbrirModal(QStringLiteral("frmPagtoConvenio"), [&](QWidget *w) {
        digitar(w, QStringLiteral("3"));
        tecla(w, Qt::Key_Return);
        digitar(w, QStringLiteral("50.00"));
        pagar = w->findChild<QLineEdit *>(QStringLiteral("ccyValorPagar"))->text();
        tecla(w, Qt::Key_Return);
        digitar(w, QStringLiteral("1"));
        tecla(w, Qt::Key_Return);
        auto *forma = w->findChild<QLineEdit *>(QStringLiteral("ccyValor"));
        // The field already proposes the amount still missing, so it is emptied first to keep the
        // typed text from mixing with it.
        forma->clear();
        digitar(w, QStringLiteral("50.00"));
        valor = forma->text();
        tecla(w, Qt::Key_Return);
        pago = w->findChild<QLabel *>(QStringLiteral("lbTotalPago"))->text();
        tecla(w, Qt::Key_Escape);
    });
    TfrmPagtoConvenio::ExibirForm();
    EXPECT_EQ(pagar, QStringLiteral("50,00"));
    EXPECT_EQ(valor, QStringLiteral("50,00"));
    EXPECT_TRUE(pago.endsWith(QStringLiteral(" 50,00"))) << pago.toStdString();
}

// After "Confirmar" both payment screens go on from where the operator must: a refused confirmation
// keeps the methods and the method code, a store that failed starts over from the customer or
// agreement code, the later fields cleared and the code kept.
TEST_F(PagamentoConvenioTeste, AFailedStoreGoesBackToTheCodeAndARefusalToTheMethod)
{
    definirConfig("CFG_CTACLIENTE", "O");
    executar(QStringLiteral("CREATE EXCEPTION E_PAGTO_RECUSADO 'pagamento recusado'"));
    struct Tela
    {
        const char *nome, *codigo;
        void (*exibir)();
    };
    // Customer 7 belongs to agreement 3 and owes 60.00, so 10.00 is a valid value on both screens.
    // They share the field names used below, which lets one script drive both.
    const Tela telas[] = {{"frmPagtoCliente", "7", &TfrmPagtoCliente::ExibirForm}, {"frmPagtoConvenio", "3", &TfrmPagtoConvenio::ExibirForm}};
    for (const Tela &t : telas) {
        for (const bool falha : {false, true}) {
            SCOPED_TRACE(std::string(t.nome) + (falha ? " store failed" : " refused"));
            QString focado, codigo, pagar;
            bool valorAberto = true;
            // No table has -1 rows, so the check on the row count fails if the script never ran.
            int formas = -1;
            aoAbrirModal(QString::fromLatin1(t.nome), [&](QWidget *w) {
                digitar(w, QString::fromLatin1(t.codigo));
                tecla(w, Qt::Key_Return);
                digitar(w, QStringLiteral("10"));
                tecla(w, Qt::Key_Return);
                digitar(w, QStringLiteral("1"));
                tecla(w, Qt::Key_Return);
                tecla(w, Qt::Key_Return); // the 10,00 still missing
                if (falha) {
                    prompter.responder(true, QStringLiteral("Conta ok!\n\nConfirma pagamento?"))
                        .esperarMensagemContendo(QStringLiteral("pagamento recusado"))
                        .esperarMensagem(QStringLiteral("Não foi possível realizar o pagamento de cliente. Por favor, realize-o novamente."));
                } else {
                    prompter.responder(false, QStringLiteral("Conta ok!\n\nConfirma pagamento?"));
                }
                tecla(w, Qt::Key_F5);
                // Focus and field contents are read while the screen is still open, since closing
                // it moves the focus elsewhere.
                focado = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                codigo = w->findChild<QLineEdit *>(QStringLiteral("edtCodigo"))->text();
                auto *valor = w->findChild<QLineEdit *>(QStringLiteral("ccyValorPagar"));
                valorAberto = valor->isEnabled();
                pagar = valor->text();
                formas = w->findChild<QTableWidget *>()->rowCount();
                qobject_cast<QDialog *>(w)->reject();
            });
            // The trigger refuses every payment insert and exists only while the screen is shown,
            // so the refused pass of the next screen runs without it.
            if (falha)
                executar(QStringLiteral("CREATE TRIGGER T_PAGTO_RECUSADO FOR VENDACLIENTEPAGTO BEFORE INSERT AS BEGIN "
                                        "EXCEPTION E_PAGTO_RECUSADO; END"));
            t.exibir();
            if (falha)
                executar(QStringLiteral("DROP TRIGGER T_PAGTO_RECUSADO"));
            // Checked in each pass, so that an answer or message left over is reported under this
            // screen and outcome.
            prompter.verificarPendentes();
            EXPECT_EQ(focado, falha ? QStringLiteral("edtCodigo") : QStringLiteral("edtCodigoFina"));
            EXPECT_EQ(codigo, QString::fromLatin1(t.codigo));
            EXPECT_EQ(valorAberto, !falha);
            EXPECT_EQ(pagar, falha ? QString() : QStringLiteral("10"));
            EXPECT_EQ(formas, falha ? 0 : 1);
        }
    }
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDACLIENTEPAGTO WHERE VCP_CANCELADO = 'N'")).asInteger(), 0);
}

} // namespace
