// Transfer of the unpaid part of a sale to a customer account: the account rules of the store.
#include "FinalizaFixture.h"

#include "sale/finalize/ContaCliente.h"
#include "sale/model/TelasCliente.h"

namespace {

class ContaClienteTeste : public FinalizaFixture
{
protected:
    // Registers a customer and an account with the given balance; the name follows from the code,
    // "CLIENTE 7" for 7. A null convenio or matricula is stored as SQL NULL, whereas a blank
    // matricula is stored as blanks, a difference OpeningChecks uses.
    void cliente(int codigo, const char *limite, Currency limiteDbt, Currency saldo, const char *bloqueado = "N",
                 QVariant convenio = {}, const char *matricula = nullptr)
    {
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_LIMITE, CLI_LIMITEDBT, CLI_BLOQUEADO, "
                 "CNV_CODIGO, CLI_MATRICULA) VALUES (1, :C, :N, :L, :LD, :B, :CNV, :M)",
                 {{"C", codigo}, {"N", QStringLiteral("CLIENTE %1").arg(codigo)}, {"L", QString::fromLatin1(limite)},
                  {"LD", limiteDbt}, {"B", QString::fromLatin1(bloqueado)},
                  {"CNV", convenio.isNull() ? SqlValue() : SqlValue(convenio.toInt())},
                  {"M", matricula ? SqlValue(QString::fromLatin1(matricula)) : SqlValue()}});
        saldoConta(codigo, saldo);
    }
};

// Nenhum scripts no authorisation at all, for cases where none should be asked. Recusa expects the
// request and cancels it.
enum class Supervisor { Nenhum, Autoriza, Recusa };

struct Caso
{
    const char *nome;
    const char *modo;          // CFG_CTACLIENTE
    const char *autDebito;     // CFG_CTACLIENTEAUTDEBITO
    const char *limite;        // CLI_LIMITE
    // A positive saldo is credit and a negative one is debt. What counts for the rules is the
    // balance less the transfer.
    double limiteDbt, saldo, transferencia;
    const char *mensagem;      // the refusal shown, or nullptr
    const char *pergunta;      // the question asked, or nullptr
    bool resposta;
    Supervisor supervisor;
    bool aceito;
    bool fecharConta;
};

const char *const kLimite = "O limite do cliente foi atingido. Deseja transferir mesmo assim?";
const char *const kInsuficiente = "O credito do cliente é insuficiente para transferência para Conta Cliente.";
const char *const kInsuficientePergunta =
    "O credito do cliente é insuficiente para transferência para Conta Cliente. Deseja transferir mesmo assim?";

// With a limit of 100 and a balance of -60, a transfer of 50 gives -110 and asks, while 40 gives
// exactly -100 and passes. In mode E, 30 less 50 is refused outright; in mode A, 10 less 50 asks
// first and wants a supervisor only with the second setting on "S". A balance of 50 less 50 is
// zero, which marks the account for closing.
const Caso kCasos[] = {
    {"PrePaidShortOfCredit", "E", "N", "N", 0, 30, 50, kInsuficiente, nullptr, false, Supervisor::Nenhum, false, false},
    {"PrePaidEnoughCredit", "E", "N", "N", 0, 80, 50, nullptr, nullptr, false, Supervisor::Nenhum, true, false},
    {"PostPaidOverLimitDeclined", "O", "N", "S", 100, -60, 50, nullptr, kLimite, false, Supervisor::Nenhum, false, false},
    {"PostPaidOverLimitSupervisorRefuses", "O", "N", "S", 100, -60, 50, nullptr, kLimite, true, Supervisor::Recusa, false, false},
    {"PostPaidOverLimitSupervisorAccepts", "O", "N", "S", 100, -60, 50, nullptr, kLimite, true, Supervisor::Autoriza, true, false},
    {"PostPaidExactlyAtLimit", "O", "N", "S", 100, -60, 40, nullptr, nullptr, false, Supervisor::Nenhum, true, false},
    {"PostPaidWithoutLimit", "O", "N", "N", 0, -600, 50, nullptr, nullptr, false, Supervisor::Nenhum, true, false},
    {"TransferSettlesTheAccount", "O", "N", "S", 100, 50, 50, nullptr, nullptr, false, Supervisor::Nenhum, true, true},
    {"BothShortOfCreditDeclined", "A", "S", "N", 0, 10, 50, nullptr, kInsuficientePergunta, false, Supervisor::Nenhum, false, false},
    {"BothShortOfCreditWithSupervisor", "A", "S", "N", 0, 10, 50, nullptr, kInsuficientePergunta, true, Supervisor::Autoriza, true, false},
    {"BothShortOfCreditNoSupervisorAsked", "A", "N", "N", 0, 10, 50, nullptr, kInsuficientePergunta, true, Supervisor::Nenhum, true, false},
    {"NoAccountModeAppliesNoRule", "N", "N", "S", 10, -600, 50, nullptr, nullptr, false, Supervisor::Nenhum, true, false},
};

// Each row of kCasos becomes a test with its own fixture, so no customer, account or setting
// carries over from one row to another.
class Regras : public ContaClienteTeste, public ::testing::WithParamInterface<Caso>
{
};

TEST_P(Regras, TransferRules)
{
    const Caso &c = GetParam();
    definirConfig("CFG_CTACLIENTE", c.modo);
    definirConfig("CFG_CTACLIENTEAUTDEBITO", c.autDebito);
    cliente(7, c.limite, Currency::fromDouble(c.limiteDbt), Currency::fromDouble(c.saldo));
    // The 0 and the empty texts mean that no customer comes with the sale, so the code is entered
    // through Confirmar.
    RegrasContaCliente r(Currency::fromDouble(c.transferencia), 0, {}, {});
    ASSERT_TRUE(r.Abrir());
    // Entering the code succeeds even for rows that are refused later: the limit and credit rules
    // are applied by Sim.
    ASSERT_EQ(r.Confirmar("7"), RegrasContaCliente::Enter::Confirmacao);
    // Prompts are scripted before Sim because it asks from inside the call. The order is that of
    // the dialogue: message or question first, then the supervisor.
    if (c.mensagem)
        prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
    if (c.pergunta)
        prompter.responder(c.resposta, QString::fromUtf8(c.pergunta));
    if (c.supervisor == Supervisor::Autoriza)
        prompter.autorizar("ANA", "4826");
    else if (c.supervisor == Supervisor::Recusa)
        prompter.cancelarAutorizacao();
    EXPECT_EQ(r.Sim("7"), c.aceito);
    // Customer and closing flag are checked only for an accepted transfer.
    if (c.aceito) {
        EXPECT_EQ(r.CLI_CODIGO(), 7);
        EXPECT_EQ(r.CLI_NOME(), "CLIENTE 7");
        EXPECT_EQ(r.bFecharCtaCliente(), c.fecharConta);
    }
}

// The row's nome becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(ContaCliente, Regras, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

TEST_F(ContaClienteTeste, FiguresUnknownAndBlockedCustomers)
{
    definirConfig("CFG_CTACLIENTE", "O");
    cliente(1, "S", Currency(100), Currency(-60));
    cliente(2, "N", Currency(), Currency(15));
    cliente(3, "S", Currency(500), Currency(), "S");
    RegrasContaCliente r(Currency(50), 0, {}, {});
    ASSERT_TRUE(r.Abrir());

    prompter.esperarMensagem("Informe o código do cliente.");
    EXPECT_EQ(r.Confirmar(" "), RegrasContaCliente::Enter::Recusado);
    prompter.esperarMensagem("Cliente não cadastrado.");
    EXPECT_EQ(r.Confirmar("99"), RegrasContaCliente::Enter::Recusado);
    // Neither the blank code nor the unknown one may leave figures behind.
    EXPECT_FALSE(r.figuras().has_value());
    // "Sim" on a code that never went through the Enter step checks it first.
    prompter.esperarMensagem("Cliente não cadastrado.");
    EXPECT_FALSE(r.Sim("99"));

    ASSERT_EQ(r.Confirmar("1"), RegrasContaCliente::Enter::Confirmacao);
    EXPECT_TRUE(r.figuras()->temLimite);
    EXPECT_EQ(r.figuras()->limite, Currency(100));
    // -60 less 50 is -110. That is past the limit of 100, yet the figures are shown at this step
    // without a question.
    EXPECT_EQ(r.aposTransferencia(), Currency(-110));
    ASSERT_EQ(r.Confirmar("2"), RegrasContaCliente::Enter::Confirmacao);
    EXPECT_FALSE(r.figuras()->temLimite);
    // Customer 2 replaces the figures of customer 1: 15 less 50 is -35, with no limit to compare
    // against.
    EXPECT_EQ(r.aposTransferencia(), Currency(-35));

    prompter.esperarMensagem("Cliente Bloqueado.");
    EXPECT_EQ(r.Confirmar("3"), RegrasContaCliente::Enter::ConsultarHabilitado);
    // A blocked customer is refused but still becomes the current one.
    EXPECT_EQ(r.clienteAtual(), 3);
    // The same code again: no new lookup, the same refusal; "Sim" never takes it.
    prompter.esperarMensagem("Cliente Bloqueado.");
    EXPECT_EQ(r.Confirmar("3"), RegrasContaCliente::Enter::ConsultarHabilitado);
    prompter.esperarMensagem("Cliente Bloqueado.");
    EXPECT_FALSE(r.Sim("3"));
}

TEST_F(ContaClienteTeste, OpeningChecks)
{
    // Customer 3 is blocked; customer 4 belongs to agreement 12 and has a matricula of blanks
    // only, which must count as missing.
    cliente(3, "N", Currency(), Currency(), "S");
    cliente(4, "N", Currency(), Currency(), "N", 12, "  ");
    // The lower-case value must switch the authorisation on just as "S" does.
    definirConfig("CFG_AUTCTACLIENTE", "s");
    {
        RegrasContaCliente r(Currency(10), 0, {}, {});
        prompter.cancelarAutorizacao();
        // A cancelled authorisation refuses the opening but does not spend the object: the same
        // one opens once a supervisor accepts.
        EXPECT_FALSE(r.Abrir());
        prompter.autorizar("ANA", "4826");
        EXPECT_TRUE(r.Abrir());
    }
    // Turned off again, so the remaining blocks need no supervisor scripted.
    definirConfig("CFG_AUTCTACLIENTE", "N");
    definirConfig("CFG_CLITRABCARTAO", "S");
    definirConfig("CFG_CARCLIRELACCAR", "S");
    definirConfig("CFG_CARTRANSFCLIBLOQUEADO", "S");
    {
        // The customer now comes with the sale, so the block is found by Abrir itself, before any
        // code is entered.
        RegrasContaCliente r(Currency(10), 3, "CLIENTE 3", "123");
        prompter.esperarMensagem("Cliente Bloqueado.");
        EXPECT_FALSE(r.Abrir());
    }
    definirConfig("CFG_CTACLIENTE", "E");
    definirConfig("CFG_IMPSALDOCTA", "C");
    // Same number as customer 4's agreement, which together with the two settings above makes
    // Abrir ask for the matricula.
    definirConfig("CFG_CNV_CODIGOINTEGRACAO", "12");
    {
        RegrasContaCliente r(Currency(10), 4, "CLIENTE 4", "");
        prompter.esperarMensagem("Cliente do convênio Corvimar sem Matrícula Cadastrada.\n"
                                 "É necessário cadastrar o número da Matrícula no cadastro de cliente.");
        EXPECT_FALSE(r.Abrir());
    }
    // A card's own customer is fixed; with balances not imported the registration is not asked.
    definirConfig("CFG_IMPSALDOCTA", "N");
    definirConfig("CFG_CTACLIENTECADCLI", "S");
    {
        RegrasContaCliente r(Currency(10), 4, "CLIENTE 4", "123");
        ASSERT_TRUE(r.Abrir());
        EXPECT_TRUE(r.clienteFixo());
        // Although the setting is on, registration is not offered when the customer is already
        // given; the Enter step is due at once instead. The next block, with no customer, expects
        // the reverse.
        EXPECT_FALSE(r.incluirNaAbertura());
        EXPECT_TRUE(r.enterAoAbrir());
        EXPECT_EQ(r.clienteAtual(), 4);
    }
    {
        RegrasContaCliente r(Currency(10), 0, {}, {});
        ASSERT_TRUE(r.Abrir());
        EXPECT_TRUE(r.incluirNaAbertura());
        EXPECT_FALSE(r.enterAoAbrir());
    }
}

// "Incluir" hands the tab card's number to the new customer's registration only where the store
// ties tab cards to customers; otherwise the card would be written on an unrelated customer.
TEST_F(ContaClienteTeste, IncluirGivesTheCardNumberOnlyWhereCardsAreTiedToCustomers)
{
    struct CasoCartao
    {
        const char *trabCartao, *relacCartao, *esperado;
    };
    // The four combinations of the two settings: the card number passes only when both are "S",
    // and either "N" leaves it empty.
    const CasoCartao casos[] = {{"S", "S", "123"}, {"S", "N", ""}, {"N", "S", ""}, {"N", "N", ""}};
    // The registration screen is a hook in a singleton that outlives the test, so the function
    // found here is kept and put back after the loop.
    const auto antes = TelasCliente::instancia().CadastrarCliente.funcao();
    for (const CasoCartao &c : casos) {
        definirConfig("CFG_CLITRABCARTAO", c.trabCartao);
        definirConfig("CFG_CARCLIRELACCAR", c.relacCartao);
        // A starting text the code would not deliver tells a hook that never ran from one that
        // received an empty card number.
        QString recebido = QStringLiteral("nada");
        // Stands in for the registration screen: notes the card it was offered and returns a new
        // customer, with true for confirmed. It refers to a local of this pass, so the next pass
        // installs its own.
        TelasCliente::instancia().CadastrarCliente = [&recebido](TelasCliente::Cadastro &cad) {
            recebido = cad.Cartao;
            cad.CLI_CODIGO = 9;
            cad.Nome = QStringLiteral("NOVO");
            return true;
        };
        RegrasContaCliente r(Currency(10), 0, {}, QStringLiteral("123"));
        int codigo = 0;
        QString nome;
        ASSERT_TRUE(r.IncluirCliente(4, codigo, nome));
        EXPECT_EQ(recebido, QString::fromLatin1(c.esperado)) << c.trabCartao << c.relacCartao;
        // codigo started at 0, so 9 shows that the number from the screen reached the caller.
        EXPECT_EQ(codigo, 9);
    }
    TelasCliente::instancia().CadastrarCliente = antes;
}

} // namespace
