// The weighing self-service terminal on tab cards: the launch station weighs a plate onto the
// card's open sale (opening it when the card has none), the closing station shows the card and
// charges it to the customer's account; every refusal leaves the station at the card panel with
// nothing written.
#include "support/TerminalBalcaoTeste.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "production/balanca/TfrmBalanca.h"
#include "sale/card/TmdCartao.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDContaCliente.h"
#include "core/settings/Untmd.h"
#include "sale/selfservice/AutoAtendimentoCartao.h"
#include "support/SimuladorECF.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Painel = AutoAtendimentoCartao::Painel;

// Refusal text at the launch station. RecusasLancto also falls back to it when a case carries no
// text of its own.
const QString kMsgLancto = QStringLiteral("Não é possível utilizar este cartão neste terminal. dirija-se a outro terminal");
// Refusal text at the closing station. It is the same whether the card is inactive, has no
// customer, has no open sale or belongs to a blocked customer.
const QString kMsgFechato = QStringLiteral("Não é possível fechar este cartão neste terminal. dirija-se a outro caixa");

// Fixture in which one rules object plays both stations in turn. A test picks the role with
// estacao, calls Abrir, then passes cards through ConfirmarCartao or lancar. Results are checked
// three ways: the returned Resultado, the labels and totals on regras, and the rows in the
// database.
class AutoAtendimentoCartaoTeste : public TerminalBalcaoTeste
{
protected:
    // Adds the rows the tests rely on: a product and sale level for terminal 3, three customers
    // with their cards, and one inactive card.
    void dadosExtras() override
    {
        // Terminal 3 weighs "Salada por quilo" (level 1, 59,90 the kilo) on a PcScale scale.
        executar("UPDATE CADPDV SET PRO_CODIGOAUTOATENDIMENTO = 3, PNI_NIVELAUTOATENDIMENTO = 1, PDV_MARCABALANCA = 0, "
                 "PDV_PESOBALANCA = 0 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");
        // Card 77 and registration 9001 belong to the same customer and differ on purpose, so a
        // test can tell which number the sale was stored under.
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_CARTAO, CLI_MATRICULA, CLI_BLOQUEADO) "
                 "VALUES (1, 50, 'ANA SOUZA', '77', '9001', 'N')");
        // The blocked customer: card 78 can receive plates at the launch station but cannot be
        // closed.
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_CARTAO, CLI_BLOQUEADO) "
                 "VALUES (1, 51, 'BRUNO LIMA', '78', 'S')");
        // Card 79 has an unblocked customer and no sale until a test launches one, so it serves as
        // the card with nothing to close.
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_CARTAO, CLI_BLOQUEADO) "
                 "VALUES (1, 52, 'CARLA DIAS', '79', 'N')");
        // Card 600 is registered with situation 'I', and both stations must refuse it.
        executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, 600, 'I')");
    }

    // The order matters: the scale folder is published first, then the base fixture is built, then
    // the cash register and settings are added, and the rules object is created last, when all of
    // that is in place.
    void SetUp() override
    {
        // Without a usable temporary folder the environment variable would point nowhere, so the
        // test stops here.
        ASSERT_TRUE(balanca.isValid());
        qputenv("MENDRO_BALANCA_DIR", QFile::encodeName(balanca.path()));
        TerminalBalcaoTeste::SetUp();
        // A fatal assertion inside the base SetUp only returns from that function. This check
        // stops the rest from running on a half-built fixture.
        if (HasFatalFailure())
            return;
        // Opens the cash register of terminal 3 for the working date held in md. Abrir refuses
        // when it is closed, and so does a later launch.
        executar("INSERT INTO CAIXA (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTURA, CAI_SITUACAO) VALUES (1, :D, 3, 1, 'A')",
                 {{"D", md->dCAI_DATA}});
        definirConfig(QStringLiteral("CFG_FINACTACLIENTE"), QStringLiteral("1"));
        definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("S"));
        // Tests start at the launch station, and those that close a card call estacao('F') later.
        estacao('L');
        regras = std::make_unique<AutoAtendimentoCartao>();
        // Replaces the weight reading. With pesoLido set the test's value is returned at once;
        // with it empty the call goes on to TfrmBalanca and the simulated scale file. Both paths
        // count in pesagens. The lambda holds this, so regras must not outlive the fixture.
        regras->lerPeso = [this](Currency &peso, int tipo) {
            ++pesagens;
            if (pesoLido) {
                peso = *pesoLido;
                return true;
            }
            return TfrmBalanca::LerDadosBalanca(peso, tipo);
        };
    }

    // Undoes SetUp in reverse: the card is released while the rules object still exists, then that
    // object goes, then the shared card state, then the base fixture.
    void TearDown() override
    {
        // regras is still null when SetUp stopped early, and TearDown runs even then.
        if (regras)
            regras->LiberarCartao();
        regras.reset();
        TmdCartao::liberar();
        TerminalBalcaoTeste::TearDown();
        qunsetenv("MENDRO_BALANCA_DIR");
    }

    // Sets both role flags together so that one station's role never lingers beside the other. The
    // tests call Abrir again after changing the role.
    void estacao(char papel)
    {
        md->bPDV_AUTOATENDIMENTOLANCTO = papel == 'L';
        md->bPDV_AUTOATENDIMENTOFECHATO = papel == 'F';
    }

    // What the simulated PcScale library reads next (grams, one reading a line).
    void balancaLe(const QStringList &linhas)
    {
        // Truncating drops the readings of an earlier call. The scale reads this file only while
        // pesoLido is empty.
        QFile f(balanca.filePath(QStringLiteral("PcScale.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(QLatin1Char('\n')).toUtf8());
    }

    // Passes a card with a fixed weight in kilos, bypassing the scale. The weight stays in
    // pesoLido afterwards, so later readings in the same test get it too. "-1" stands for a scale
    // that is switched off and "0" for an empty one.
    AutoAtendimentoCartao::Resultado lancar(const QString &cartao, const char *peso)
    {
        pesoLido = Currency::fromString(QString::fromLatin1(peso));
        return regras->ConfirmarCartao(cartao);
    }

    // Counts the sales tied to a card, not its plates: two plates on one open sale still give 1.
    int vendasCartao(qint64 cartao)
    {
        return int(ler("SELECT COUNT(*) FROM VENDACARTAO WHERE LOJ_CODIGO = 1 AND CAR_CODIGO = :C", {{"C", cartao}}).asInteger());
    }
    // Takes the highest sale number tied to the card, which is the latest one if it has had
    // several.
    int vendaDoCartao(qint64 cartao)
    {
        return int(ler("SELECT MAX(VEN_CONTROLE) FROM VENDACARTAO WHERE LOJ_CODIGO = 1 AND CAR_CODIGO = :C", {{"C", cartao}}).asInteger());
    }
    int itens(int venda)
    {
        return int(ler("SELECT COUNT(*) FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asInteger());
    }

    // Folder of the simulated scale, removed from disk together with the fixture.
    QTemporaryDir balanca;
    std::unique_ptr<AutoAtendimentoCartao> regras;
    // Weight handed to the rules; while empty, the reading goes through TfrmBalanca.
    std::optional<Currency> pesoLido;
    // Number of times a weight was asked for. It lets a test prove that a refusal came before the
    // weighing.
    int pesagens = 0;
};

// The one launch that goes through the real reading path: pesoLido is left empty, so the weight
// comes from the file written by balancaLe.
TEST_F(AutoAtendimentoCartaoTeste, PlateWeighedOnTheSimulatedScaleOpensTheCardsSaleAndLaunchesTheProduct)
{
    ASSERT_TRUE(regras->Abrir());
    EXPECT_EQ(regras->lblProduto, QStringLiteral("Salada por quilo / KG"));
    balancaLe({QStringLiteral("1234")}); // 1,234 kg, stable
    const AutoAtendimentoCartao::Resultado r = regras->ConfirmarCartao(QStringLiteral("500"));
    // An empty mensagem means the card was accepted. The text after << is evaluated only when the
    // assertion fails, which is when mensagem holds a value, so the dereference is valid.
    ASSERT_FALSE(r.mensagem) << r.mensagem->texto.toStdString();
    EXPECT_TRUE(r.lancado);
    EXPECT_EQ(r.painel, Painel::Lancto);
    EXPECT_EQ(regras->lblCliente, QStringLiteral("CLIENTE NÃO IDENTIFICADO"));
    EXPECT_EQ(regras->lblCartao, QStringLiteral("500"));
    EXPECT_TRUE(regras->lblQtde.endsWith(QStringLiteral(" KG"))) << regras->lblQtde.toStdString();

    const int venda = vendaDoCartao(500);
    ASSERT_GT(venda, 0);
    // Type 4 marks a card sale. The refusal tests count sales of this type to prove that nothing
    // was written.
    EXPECT_EQ(ler("SELECT VEN_TIPOVENDA FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 4);
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asString(),
              QStringLiteral("A"));
    EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(),
              Currency::fromString(QStringLiteral("1.234")));
    // The exact product is 1.234 x 59.9 = 73.9166, which does not fit two decimals. The expected
    // value therefore comes from ArredondarProduto, so the test follows its rounding rule instead
    // of fixing one.
    const Currency valor = Untfuncoes::ArredondarProduto({Currency::fromString(QStringLiteral("1.234")), Currency::fromString(QStringLiteral("59.9"))}, 2);
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), valor);

    // A second plate goes on the same open sale.
    ASSERT_FALSE(lancar(QStringLiteral("500"), "0.5").mensagem);
    // One link row and two items show that the second plate joined the sale instead of opening
    // another.
    EXPECT_EQ(vendasCartao(500), 1);
    EXPECT_EQ(itens(venda), 2);
    EXPECT_EQ(ler("SELECT MAX(VIT_NUMLANCTO) FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 2);
}

// A store whose card terminals ask the sales sector: the station has nobody to answer it and
// launches on the terminal's site sale type.
TEST_F(AutoAtendimentoCartaoTeste, TheStationLaunchesWithoutAskingTheSalesSector)
{
    definirConfig(QStringLiteral("CFG_TIPOVENDAPDV"), QStringLiteral("S"));
    md->bPDV_CARSELECIONARSETOR = true;
    // A reference into the shared Telas instance: assigning to it replaces the question for the
    // whole process, not just for this test.
    auto &setor = TmdCartao::Telas::instancia().SetorVenda;
    const auto antes = setor.funcao();
    int perguntas = 0;
    // Counts the questions and answers each with a refusal, so asking would show up in the count.
    setor = [&perguntas](int &) {
        ++perguntas;
        return false;
    };
    ASSERT_TRUE(regras->Abrir());
    const AutoAtendimentoCartao::Resultado r = lancar(QStringLiteral("500"), "0.45");
    // Put back before any assertion can leave the test, because the replacement refers to the
    // local perguntas.
    setor = antes;
    md->bPDV_CARSELECIONARSETOR = false;
    ASSERT_FALSE(r.mensagem) << r.mensagem->texto.toStdString();
    EXPECT_TRUE(r.lancado);
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(itens(vendaDoCartao(500)), 1);
}

// The typed number 9001 is a registration number, not a card. It must be resolved to card 77
// before the sale is stored, so no sale may appear under 9001.
TEST_F(AutoAtendimentoCartaoTeste, CustomersRegistrationNumberLaunchesOnTheCustomersCard)
{
    ASSERT_TRUE(regras->Abrir());
    ASSERT_FALSE(lancar(QStringLiteral("9001"), "0.8").mensagem);
    EXPECT_EQ(regras->lblCliente, QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(vendasCartao(77), 1);
    EXPECT_EQ(vendasCartao(9001), 0);
}

// One refused launch: what is passed, what the scale gives and which box must appear.
struct Recusa
{
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char *nome;
    const char *cartao;
    std::optional<const char *> peso; // empty: the reading is cancelled
    const char *mensagem;             // the station's box; nullptr: the station's refusal
    // Expected fecharAuto of the box. Of these cases only the switched-off scale expects false.
    bool fecharAuto;
};

class RecusasLancto : public AutoAtendimentoCartaoTeste, public ::testing::WithParamInterface<Recusa>
{
};

// Runs each refusal from a freshly opened launch station. The sale count covers every card, so a
// sale opened under a wrong card would also be caught.
TEST_P(RecusasLancto, NothingIsWrittenAndTheStationIsBackAtTheCardPanel)
{
    const Recusa &c = GetParam();
    ASSERT_TRUE(regras->Abrir());
    if (c.peso) {
        pesoLido = Currency::fromString(QString::fromLatin1(*c.peso));
    } else {
        pesoLido.reset();
        // A reader returning false means that no weight was obtained, which differs from a weight
        // of zero. This replaces the fixture's reader, so pesagens does not move here.
        regras->lerPeso = [](Currency &, int) { return false; };
    }
    const AutoAtendimentoCartao::Resultado r = regras->ConfirmarCartao(QString::fromLatin1(c.cartao));
    ASSERT_TRUE(r.mensagem);
    EXPECT_EQ(r.mensagem->texto, c.mensagem ? QString::fromUtf8(c.mensagem) : kMsgLancto);
    EXPECT_EQ(r.mensagem->fecharAuto, c.fecharAuto);
    EXPECT_EQ(r.painel, Painel::Cartao);
    EXPECT_FALSE(r.lancado);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE VEN_TIPOVENDA = 4").asInteger(), 0);
}

// The first three cases use the valid card 500, so only the reading can cause the refusal. The
// last two use a valid weight of 1, so only the card can.
INSTANTIATE_TEST_SUITE_P(
    Estacao, RecusasLancto,
    ::testing::Values(Recusa{"ReadingCancelled", "500", std::nullopt, " Tempo esgotado para o lançamento do produto.", true},
                      Recusa{"ScaleSwitchedOff", "500", "-1", "Terminal fora de serviço. Contacte o Administrador do Sistema ", false},
                      Recusa{"EmptyScale", "500", "0", "Nenhum peso na balança. Coloque o prato e passe o cartão novamente.", true},
                      Recusa{"InactiveCard", "600", "1", nullptr, true}, Recusa{"CardZero", "0", "1", nullptr, true}),
    [](const ::testing::TestParamInfo<Recusa> &i) { return std::string(i.param.nome); });

TEST_F(AutoAtendimentoCartaoTeste, ScaleSwitchedOffIsWrittenToTheDaysPrinterLog)
{
    ASSERT_TRUE(regras->Abrir());
    (void)lancar(QStringLiteral("500"), "-1");
    // The log's name comes from the system date, not from the working date in md: a run on 5 March
    // 2024 would look for 20240305_ECF.log.
    QFile log(QDir(md->sPathLOG).filePath(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_ECF.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Erro Balança: Balança Desligada")));
}

TEST_F(AutoAtendimentoCartaoTeste, CardOutsideTheConfiguredRangeIsRefusedBeforeAnythingElse)
{
    definirConfig(QStringLiteral("CFG_CARVALNUMPORINTERVALO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CARVALNUMPORINTINI"), QStringLiteral("100"));
    definirConfig(QStringLiteral("CFG_CARVALNUMPORINTFIM"), QStringLiteral("999"));
    ASSERT_TRUE(regras->Abrir());
    // This refusal goes through the prompter and not through the result, which is why mensagem is
    // empty below although nothing was launched.
    prompter->esperarMensagem(QStringLiteral("Cartão inválido, não atende as restrições configuradas. "));
    const AutoAtendimentoCartao::Resultado r = lancar(QStringLiteral("1000"), "1");
    EXPECT_FALSE(r.mensagem);
    // No weight was asked for, so the range is checked before the scale is read.
    EXPECT_EQ(pesagens, 0);
    // The upper limit belongs to the range: 999 is accepted where 1000 was refused.
    EXPECT_FALSE(lancar(QStringLiteral("999"), "1").mensagem);
}

// Abrir succeeded while the register was open, so the refusal shows that its state is checked
// again when a card is passed, not only at opening.
TEST_F(AutoAtendimentoCartaoTeste, CashRegisterClosedDuringTheDayPutsTheStationOutOfService)
{
    ASSERT_TRUE(regras->Abrir());
    executar("UPDATE CAIXA SET CAI_SITUACAO = 'F' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");
    const AutoAtendimentoCartao::Resultado r = lancar(QStringLiteral("500"), "1");
    ASSERT_TRUE(r.mensagem);
    EXPECT_EQ(r.mensagem->texto, AutoAtendimentoCartao::kForaServico);
    // The box is not marked to close by itself, unlike the refusals that concern a single card.
    EXPECT_FALSE(r.mensagem->fecharAuto);
    EXPECT_EQ(vendasCartao(500), 0);
}

// One reason for the station not to open: the statement that breaks the setup and the message it
// must cause.
struct Abertura
{
    const char *nome;
    const char *sql;
    const char *mensagem;
};

class AberturaRecusada : public AutoAtendimentoCartaoTeste, public ::testing::WithParamInterface<Abertura>
{
};

// The setup is broken after SetUp and before Abrir, and the message is announced to the prompter
// before the call that raises it.
TEST_P(AberturaRecusada, TheScreenIsNotShown)
{
    executar(QString::fromLatin1(GetParam().sql));
    prompter->esperarMensagem(QString::fromUtf8(GetParam().mensagem));
    EXPECT_FALSE(regras->Abrir());
}

// The three product cases share one message: no product configured, a product not sold by weight,
// and an inactive product.
INSTANTIATE_TEST_SUITE_P(
    Estacao, AberturaRecusada,
    ::testing::Values(
        Abertura{"CashClosed", "UPDATE CAIXA SET CAI_SITUACAO = 'F'", "O caixa não está aberto."},
        Abertura{"NoProduct", "UPDATE CADPDV SET PRO_CODIGOAUTOATENDIMENTO = NULL WHERE PDV_CODIGO = 3",
                 "Produto inativo ou não configurado para trabalhar com balança e/ou alíquota não cadastrada para o produto."},
        Abertura{"NotAScaleProduct", "UPDATE CADPDV SET PRO_CODIGOAUTOATENDIMENTO = 1 WHERE PDV_CODIGO = 3",
                 "Produto inativo ou não configurado para trabalhar com balança e/ou alíquota não cadastrada para o produto."},
        Abertura{"InactiveProduct", "UPDATE CADPRODUTO SET PRO_ATIVO = 'N' WHERE PRO_CODIGO = 3",
                 "Produto inativo ou não configurado para trabalhar com balança e/ou alíquota não cadastrada para o produto."}),
    [](const ::testing::TestParamInfo<Abertura> &i) { return std::string(i.param.nome); });

TEST_F(AutoAtendimentoCartaoTeste, ClosingStationShowsTheCardAndChargesItToTheCustomersAccount)
{
    ASSERT_TRUE(regras->Abrir());
    ASSERT_FALSE(lancar(QStringLiteral("77"), "1").mensagem);
    ASSERT_FALSE(lancar(QStringLiteral("77"), "0.5").mensagem);
    const int venda = vendaDoCartao(77);
    // Balance before the charge. It may be empty, and the comparison at the end then counts it as
    // zero.
    const std::optional<Currency> antes = TMDContaCliente::SaldoCliente(1, 50);

    estacao('F');
    // Opened again because the role changed. The same rules object now acts as the closing
    // station.
    ASSERT_TRUE(regras->Abrir());
    const AutoAtendimentoCartao::Resultado r = regras->ConfirmarCartao(QStringLiteral("77"));
    ASSERT_FALSE(r.mensagem) << r.mensagem->texto.toStdString();
    ASSERT_EQ(r.painel, Painel::Fechato);
    EXPECT_EQ(regras->lblClienteFechato, QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(regras->cdsCupom.RecordCount(), 2);
    // Two plates at 59.90 the kilo: 1 kg gives 59.90 and 0.5 kg gives 29.95, together 89.85.
    const Currency total = Currency::fromString(QStringLiteral("89.85"));
    EXPECT_EQ(regras->vSubtotal, total);
    EXPECT_EQ(regras->vDesconto, Currency());
    EXPECT_EQ(regras->vTotal, total);

    // A store that charges a served card's service charge charges the station's card what it showed.
    definirConfig(QStringLiteral("CFG_CARTXSERV"), QStringLiteral("S"));
    prompter->esperarMensagem(QStringLiteral("Conta ok!")); // the closing's own result box
    const AutoAtendimentoCartao::Resultado f = regras->FecharCartao();
    ASSERT_FALSE(f.mensagem) << f.mensagem->texto.toStdString();
    EXPECT_EQ(f.painel, Painel::Cartao);
    EXPECT_TRUE(f.limparCampo);
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asString(),
              QStringLiteral("F"));
    // The sale points to the account entry through VCL_CONTROLE, and that entry must belong to
    // customer 50, the holder of card 77.
    const int conta = int(ler("SELECT VCL_CONTROLE FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asInteger());
    ASSERT_GT(conta, 0);
    EXPECT_EQ(ler("SELECT CLI_CODIGO FROM VENDACLIENTE WHERE LOJ_CODIGO = 1 AND VCL_CONTROLE = :C", {{"C", conta}}).asInteger(), 50);
    EXPECT_EQ(ler("SELECT VEN_VLRTRANSFCTACL FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), total);
    const std::optional<Currency> depois = TMDContaCliente::SaldoCliente(1, 50);
    ASSERT_TRUE(depois);
    // A charge lowers the balance: starting from zero, it would end at -89.85.
    EXPECT_EQ(*depois, antes.value_or(Currency()) - total);

    // The card is closed: passing it again finds nothing to close.
    const AutoAtendimentoCartao::Resultado de_novo = regras->ConfirmarCartao(QStringLiteral("77"));
    ASSERT_TRUE(de_novo.mensagem);
    EXPECT_EQ(de_novo.mensagem->texto, kMsgFechato);
}

// A store whose card sales are fiscal: the closing station prints the card's coupon with every
// plate weighed at the launch station (which printed nothing).
TEST_F(AutoAtendimentoCartaoTeste, ClosingStationPrintsTheCardsCouponWithEveryPlate)
{
    fiscal(true);
    Untmd::gb_VendCartFisc = true;
    // Being a destructor, the reset also runs when a failed ASSERT leaves the test early.
    struct Desligar // the next tests find card sales off the printer again
    {
        ~Desligar() { Untmd::gb_VendCartFisc = false; }
    } desligar;
    ASSERT_TRUE(regras->Abrir());
    ASSERT_FALSE(lancar(QStringLiteral("77"), "1").mensagem);
    ASSERT_FALSE(lancar(QStringLiteral("77"), "0.5").mensagem);
    const int venda = vendaDoCartao(77);
    EXPECT_FALSE(bobina().contains(QStringLiteral("SALADA"), Qt::CaseInsensitive)) << "the launch station prints nothing";
    EXPECT_EQ(ler("SELECT VEN_CF FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("N"))
        << "no fiscal mark before the closing";
    EXPECT_TRUE(ler("SELECT VEN_HORACF FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).isNull());

    // The card's coupon is printed at its closing.
    definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QStringLiteral("S"));
    estacao('F');
    ASSERT_TRUE(regras->Abrir());
    // A printer switched off refuses the coupon: the station is out of service, the card stays open
    // with its plates for the next try.
    ASSERT_EQ(SimuladorECF::controle()("ligada", "0"), 1);
    ASSERT_EQ(regras->ConfirmarCartao(QStringLiteral("77")).painel, Painel::Fechato);
    prompter->permitirMensagem(QStringLiteral("Conta ok!"));
    prompter->permitirMensagem(QStringLiteral("Aguarde, verificando a impressora..."));
    prompter->esperarMensagemContendo(QStringLiteral("Impressora fiscal desligada ou off-line"));
    prompter->esperarMensagemContendo(QStringLiteral("continua DESLIGADA ou OFF-LINE"));
    // Announced twice because the box with this text appears twice during the one closing attempt.
    prompter->esperarMensagemContendo(QStringLiteral("continua DESLIGADA ou OFF-LINE"));
    const AutoAtendimentoCartao::Resultado recusado = regras->FecharCartao();
    ASSERT_TRUE(recusado.mensagem);
    EXPECT_EQ(recusado.painel, Painel::Cartao);
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asString(),
              QStringLiteral("A"));
    EXPECT_EQ(itens(venda), 2);
    ASSERT_EQ(SimuladorECF::controle()("ligada", "1"), 1);

    // The refusal sent the station back to the card panel, so the card has to be passed again
    // before it can be closed.
    ASSERT_EQ(regras->ConfirmarCartao(QStringLiteral("77")).painel, Painel::Fechato);
    prompter->esperarMensagem(QStringLiteral("Conta ok!"));
    const AutoAtendimentoCartao::Resultado f = regras->FecharCartao();
    ASSERT_FALSE(f.mensagem) << f.mensagem->texto.toStdString();
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asString(),
              QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT VEN_CF FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("S"));
    EXPECT_FALSE(ler("SELECT VEN_COO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asString().trimmed().isEmpty());
    const QString papel = bobina();
    // One line for each plate. A plate left out, or printed twice after the refused attempt, would
    // change the count.
    EXPECT_EQ(papel.count(QStringLiteral("SALADA"), Qt::CaseInsensitive), 2) << papel.toStdString();
}

// The launch station takes both cards that the closing station will turn down, so the customer
// rules tested here apply at closing only.
TEST_F(AutoAtendimentoCartaoTeste, ClosingStationRefusals)
{
    ASSERT_TRUE(regras->Abrir());
    ASSERT_FALSE(lancar(QStringLiteral("500"), "1").mensagem); // a card no customer holds
    ASSERT_FALSE(lancar(QStringLiteral("78"), "1").mensagem);  // the blocked customer's card
    estacao('F');
    ASSERT_TRUE(regras->Abrir());
    // A single Abrir serves all three cards: a refusal leaves the station ready for the next one.
    for (const char *cartao : {"500", "79", "600"}) { // no customer; no open sale; inactive
        const AutoAtendimentoCartao::Resultado r = regras->ConfirmarCartao(QString::fromLatin1(cartao));
        ASSERT_TRUE(r.mensagem) << cartao;
        EXPECT_EQ(r.mensagem->texto, kMsgFechato) << cartao;
        EXPECT_EQ(r.painel, Painel::Cartao) << cartao;
    }
    // A blocked customer's card is shown but not closed; its sale stays open.
    const AutoAtendimentoCartao::Resultado r = regras->ConfirmarCartao(QStringLiteral("78"));
    // Reaching the closing panel shows that the block is not tested when the card is passed, only
    // in FecharCartao.
    ASSERT_EQ(r.painel, Painel::Fechato);
    const AutoAtendimentoCartao::Resultado f = regras->FecharCartao();
    ASSERT_TRUE(f.mensagem);
    EXPECT_EQ(f.mensagem->texto, kMsgFechato);
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", vendaDoCartao(78)}}).asString(),
              QStringLiteral("A"));
}

// The closing station asks what the closing needs on the payment screens' own dialogs, as the
// counter's self-service closing does: a card already paid beyond its total (a payment left by an
// earlier closing) asks whether the excess is a tip, and stores the answer (a tip, or a voucher).
TEST_F(AutoAtendimentoCartaoTeste, ClosingStationAsksTheTipOfAnExcessOnThePaymentScreensDialog)
{
    // The same excess answered both ways: yes stores it as a tip, no as a voucher.
    struct Caso
    {
        const char *cartao;
        bool gorjeta;
        const char *coluna; // where the excess of 10.10 goes
    };
    const Caso casos[] = {{"77", true, "VEN_GORJETA"}, {"79", false, "VEN_VLRCVALE"}};
    definirConfig(QStringLiteral("CFG_CARGORJETA"), QStringLiteral("S"));
    QStringList pedidos;
    bool resposta = false;
    // Supplies the payment dialogs without a screen. Only the tip question is replaced; it notes
    // the excess it was asked about and gives the current case's answer.
    TelasFinaliza::instancia().DialogosSemTela = [&](DialogosPagamento &, DialogosFechamento &d) {
        d.gorjeta = [&](bool, Currency excesso, int, bool &gorjeta) {
            pedidos << excesso.format(QStringLiteral("0.00"));
            gorjeta = resposta;
            // The return value says that the question was answered; the answer itself travels in
            // gorjeta. A "no" therefore still returns true.
            return true;
        };
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cartao);
        pedidos.clear();
        resposta = c.gorjeta;
        estacao('L');
        ASSERT_TRUE(regras->Abrir());
        ASSERT_FALSE(lancar(QString::fromLatin1(c.cartao), "1").mensagem); // 59.90
        const int venda = vendaDoCartao(QString::fromLatin1(c.cartao).toLongLong());
        // A payment of 70 already on the sale, against a plate of 59.90, leaves an excess of
        // 10.10.
        executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                 "VALUES (1, :D, :V, 1, 2, 70)",
                 {{"D", md->dCAI_DATA}, {"V", venda}});
        estacao('F');
        ASSERT_TRUE(regras->Abrir());
        ASSERT_EQ(regras->ConfirmarCartao(QString::fromLatin1(c.cartao)).painel, Painel::Fechato);
        prompter->permitirMensagem(QStringLiteral("Conta ok!")).permitirMensagem(QStringLiteral("Contra-Vale: R$ 10,10"));
        prompter->permitirMensagem(QStringLiteral("O valor pago já foi suficiente para quitar a conta."));
        const AutoAtendimentoCartao::Resultado f = regras->FecharCartao();
        ASSERT_FALSE(f.mensagem) << f.mensagem->texto.toStdString();
        // Exactly one question with the right amount. The list is cleared for each case, so the
        // first card's question cannot satisfy the second.
        EXPECT_EQ(pedidos, QStringList{QStringLiteral("10,10")});
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asString(),
                  QStringLiteral("F"));
        // A column name cannot be a bound parameter, so it is put into the text. It comes only
        // from the two literals in casos.
        EXPECT_EQ(ler(QStringLiteral("SELECT %1 FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V").arg(QLatin1String(c.coluna)),
                      {{"V", venda}})
                      .asCurrency(),
                  Currency::fromString(QStringLiteral("10.10")));
    }
    // Removes the shared hook, which refers to locals of this test.
    TelasFinaliza::instancia().DialogosSemTela = nullptr;
}

// Pins the length limits from both sides: 48 characters still give a box of 105 with a text area
// of 35, while 49 give 130 and 60. Lengths of 0 and 193 lie outside the supported range and give
// zero for both.
TEST(AutoAtendimentoMensagem, BoxHeightFollowsTheTextLength)
{
    const struct
    {
        int tamanho, altura, texto;
    } casos[] = {{1, 105, 35}, {48, 105, 35}, {49, 130, 60}, {96, 130, 60}, {97, 150, 90}, {192, 180, 120}, {193, 0, 0}, {0, 0, 0}};
    for (const auto &c : casos) {
        EXPECT_EQ(AutoAtendimentoCartao::AlturaMensagem(c.tamanho), std::make_pair(c.altura, c.texto)) << c.tamanho;
    }
}

} // namespace

// The screen over the rules: the card typed and Enter show the closing panel with the card's
// totals; "Não" asks for the login and, refused, keeps the station on its card panel. With
// MENDRO_CAPTURAS set, the panels are saved there as pictures for the guide.
#include "sale/selfservice/TelasAutoAtendimento.h"
#include "sale/selfservice/ui/TfrmAutoAtendimento.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Does nothing unless the variable is set, so ordinary runs leave no pictures behind.
void capturar(QWidget &w, const char *nome)
{
    const QString pasta = qEnvironmentVariable("MENDRO_CAPTURAS");
    if (!pasta.isEmpty())
        w.grab().save(QDir(pasta).filePath(QString::fromLatin1(nome)));
}

// Drives the real window over the fixture's rules, first as the launch station and then as the
// closing station. Each window lives in its own block, so it is gone before the role changes and
// before regras is destroyed.
TEST_F(AutoAtendimentoCartaoTeste, ScreenShowsTheLaunchAndTheClosingPanels)
{
    // A static value that outlives the window, so it is set back to 5000 at the end.
    TfrmAutoAtendimento::msAviso = 0;
    ASSERT_TRUE(regras->Abrir());
    {
        TfrmAutoAtendimento tela(*regras);
        tela.resize(1024, 768);
        tela.show();
        auto *campo = tela.findChild<QLineEdit *>(QStringLiteral("edCodigo"));
        ASSERT_NE(campo, nullptr);
        // Set directly instead of through lancar, because here the window itself must pass the
        // card to the rules.
        pesoLido = Currency::fromString(QStringLiteral("0.65"));
        campo->setText(QStringLiteral("77"));
        // Stands in for the Enter key. The connected slots run before emit returns, so the labels
        // can be checked on the next line.
        emit campo->returnPressed();
        EXPECT_EQ(tela.findChild<QLabel *>(QStringLiteral("lblCliente"))->text(), QStringLiteral("ANA SOUZA"));
        EXPECT_EQ(campo->text(), QStringLiteral("77")) << "the card stays in the field after a launch";
        // Brings the second panel and the notice to the front for the picture; the checks on the
        // launch are already done.
        tela.findChild<QStackedWidget *>()->setCurrentIndex(1);
        tela.findChild<QLabel *>(QStringLiteral("lblAviso"))->show();
        capturar(tela, "autoatendimento-pesagem.png");
        // A refusal shows on the card panel.
        campo->setText(QStringLiteral("600"));
        emit campo->returnPressed();
        // isVisible is true only when the parents are shown too, so this check depends on the
        // earlier tela.show().
        EXPECT_TRUE(tela.findChild<QFrame *>(QStringLiteral("pnlMensagem"))->isVisible());
        EXPECT_EQ(tela.findChild<QLabel *>(QStringLiteral("lblMensagem"))->text(), kMsgLancto);
        tela.close();
    }
    estacao('F');
    ASSERT_TRUE(regras->Abrir());
    // The login that always refuses, needed by the "Não" button below.
    TelasAutoAtendimento::instancia().TouchLogin = [] { return false; };
    {
        TfrmAutoAtendimento tela(*regras);
        tela.resize(1024, 768);
        tela.show();
        auto *campo = tela.findChild<QLineEdit *>(QStringLiteral("edCodigo"));
        campo->setText(QStringLiteral("77"));
        emit campo->returnPressed();
        auto *paineis = tela.findChild<QStackedWidget *>();
        EXPECT_EQ(paineis->currentWidget()->objectName(), QStringLiteral("pnlFechato"));
        // The exact product is 0.65 x 59.90 = 38.935, halfway between 38.93 and 38.94. Only "38,9"
        // is compared, so the test holds with either rounding.
        EXPECT_TRUE(tela.findChild<QLabel *>(QStringLiteral("lblTotal"))->text().contains(QStringLiteral("38,9")))
            << tela.findChild<QLabel *>(QStringLiteral("lblTotal"))->text().toStdString(); // 0,65 kg x 59,90
        capturar(tela, "autoatendimento-fechamento.png");
        tela.findChild<QPushButton *>(QStringLiteral("btnNao"))->click();
        // The refused login leads back to the card panel with an empty field, ready for the next
        // card.
        EXPECT_EQ(paineis->currentWidget()->objectName(), QStringLiteral("pnlCartao"));
        EXPECT_TRUE(tela.isVisible()) << "only a login lets the station go";
        EXPECT_TRUE(campo->text().isEmpty());
        tela.close();
    }
    // Replaces the whole set of screen hooks with a fresh one, which drops the refusing login.
    TelasAutoAtendimento::instancia() = TelasAutoAtendimento();
    TfrmAutoAtendimento::msAviso = 5000;
}

} // namespace
