// The return analysis and its two recoveries: a printer out of paper and a printer off-line.
#include "bematech_support.h"

#include "textos_driver.h"


#include <algorithm>

using namespace Untbematech;

namespace {

using TextosDriver::kSemPapel;
// Shown in the first round of the off-line recovery. The tests compare whole texts, so a change of
// wording or punctuation in the driver has to be repeated here.
const QString kDesligada = QStringLiteral("Impressora fiscal desligada ou off-line (erro de comunicação). Por favor, "
                                          "verifique se ela está ligada, on-line e o cabo de dados dela.");
// Takes the place of the first notice from the second round on.
const QString kContinua = QStringLiteral("A impressora fiscal continua DESLIGADA ou OFF-LINE (erro de comunicação). "
                                         "Por favor, verifique se ela está ligada, on-line e o cabo de dados dela.");
// Follows the notice in each round, both for missing paper and for an off-line printer.
const QString kVerificando = QStringLiteral("Aguarde, verificando a impressora...");

// The operator puts a new roll in when the paper notice shows up, then presses OK.
class OperadorTrocaBobina : public ScriptedPrompter
{
public:
    void mensagem(const PromptMessage &m) override
    {
        // The base class records the message first, so it is still counted and matched against the
        // expected ones; the paper goes in afterwards, before the driver looks at the printer
        // again.
        ScriptedPrompter::mensagem(m);
        if (m.exibir && m.texto == kSemPapel)
            controle("papel", "normal");
    }
};

// Counts messages whose whole text is equal, so a notice that merely contains the text is not
// counted.
int contar(const ScriptedPrompter &p, const QString &texto)
{
    return int(std::count_if(p.mensagens.begin(), p.mensagens.end(),
                             [&](const PromptMessage &m) { return m.texto == texto; }));
}

// A 6,00 item in which the code alone varies. The driver's answer is handed back unchecked,
// because some tests need the registration to be refused.
bool item(const char *codigo)
{
    return Bem1_RegistrarItem(QString::fromLatin1(codigo), QStringLiteral("PASTEL"), QStringLiteral("1800"),
                              QStringLiteral("1"), QStringLiteral("6,00"), QString(), QString(), QStringLiteral("01"),
                              QStringLiteral("UN"));
}

} // namespace

// Covers the agreement between driver and caller: the driver waits for the paper and raises a flag
// but answers false, and the caller sends the item again. If the driver repeated it as well, the
// item would be sold twice.
TEST_F(BematechTest, PaperOutDuringAnItemIsRecoveredAndTheItemRegisteredOnce)
{
    OperadorTrocaBobina prompter;
    ASSERT_TRUE(Bem1_AbrirCupom(QString()));
    ASSERT_TRUE(item("1"));

    ASSERT_EQ(controle("papel", "fim"), 1);
    prompter.esperarMensagem(kSemPapel).esperarMensagem(kVerificando);
    EXPECT_FALSE(item("2"));
    EXPECT_EQ(contar(prompter, kSemPapel), 1);
    EXPECT_TRUE(md->bECFRestaurouErro) << "the paper came back during the wait";
    EXPECT_TRUE(logContem(QStringLiteral("Sem Papel")));
    EXPECT_TRUE(logContem(QStringLiteral("MD.bECFRestaurouErro = True")));
    EXPECT_TRUE(esperas.empty()) << "the paper was back at the first look";

    // the caller sends the refused item again, as the flag tells it to
    ASSERT_TRUE(item("2"));
    int ultimo = 0;
    ASSERT_TRUE(Bem1_UltimoItemVendido(ultimo, true));
    // Two and not three: the refused attempt left nothing in the coupon. The subtotal confirms it
    // with 2 x 600 = 1200 centavos.
    EXPECT_EQ(ultimo, 2);
    QString subtotal;
    ASSERT_TRUE(Bem1_SubTotalCupomFiscal(subtotal));
    EXPECT_EQ(subtotal.trimmed().toLongLong(), 1200);
}

// This prompter does not change the paper, so each round shows both messages again until the
// driver gives up with the flag still down.
TEST_F(BematechTest, PaperThatNeverComesBackEndsAfterThreeRounds)
{
    ScriptedPrompter prompter;
    ASSERT_TRUE(Bem1_AbrirCupom(QString()));
    ASSERT_EQ(controle("papel", "fim"), 1);
    for (int i = 0; i < 3; ++i)
        prompter.esperarMensagem(kSemPapel).esperarMensagem(kVerificando);
    EXPECT_FALSE(item("1"));
    EXPECT_EQ(contar(prompter, kSemPapel), 3);
    // Three rounds but two waits: the printer is looked at right after the first notice, and the
    // 15000 ms pauses fall between one round and the next.
    EXPECT_EQ(std::count(esperas.begin(), esperas.end(), 15000), 2);
    EXPECT_FALSE(md->bECFRestaurouErro);
    EXPECT_EQ(contar(prompter, QStringLiteral("Aguarde, verificando a impressora...")), 3);
}

// With gb_SISTHMLGTEF on, the missing paper is reported once as a plain status message, with no
// recovery and no pause. ST1 = 130 is 128 + 2: the 2 is the open coupon, as in the cancellation
// test, and the 128 is the end of paper.
TEST_F(BematechTest, PaperOutWithoutMessagesOrInTefHomologationRunsNoWait)
{
    ScriptedPrompter prompter;
    md->gb_SISTHMLGTEF = true;
    ASSERT_TRUE(Bem1_AbrirCupom(QString()));
    ASSERT_EQ(controle("papel", "fim"), 1);
    prompter.esperarMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rACK = 6 ST1 = 130 ST2 = 0\rRetorno em Status 1:\r"
                                            "Fim de papel.\rCupom aberto.\r"));
    EXPECT_FALSE(item("1"));
    EXPECT_TRUE(esperas.empty());
    EXPECT_EQ(contar(prompter, kSemPapel), 0);
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_TRUE(prompter.mensagens[0].texto.contains(QStringLiteral("Retorno em Status 1:\rFim de papel.")));
}

// Unlike the paper recovery, this one waits in each round, the first included: three rounds give
// three pauses of 8000 ms. The notice changes after the first round, hence one kDesligada and two
// kContinua.
TEST_F(BematechTest, AnOfflinePrinterIsWaitedForThreeTimesThenGivenUp)
{
    ScriptedPrompter prompter;
    ASSERT_EQ(controle("ligada", "0"), 1);
    prompter.esperarMensagem(kDesligada).esperarMensagem(kVerificando);
    prompter.esperarMensagem(kContinua).esperarMensagem(kVerificando);
    prompter.esperarMensagem(kContinua).esperarMensagem(kVerificando);
    EXPECT_FALSE(Bem1_LeituraX());
    EXPECT_EQ(contar(prompter, kDesligada), 1);
    EXPECT_EQ(contar(prompter, kContinua), 2);
    // Compares the whole list, so an extra pause or one of another length fails too.
    EXPECT_EQ(esperas, (std::vector<int>{8000, 8000, 8000}));
    // The flag stays down because the printer did not come back; a caller that obeys it will not
    // send the command again.
    EXPECT_FALSE(md->bECFRestaurouErro);
    EXPECT_TRUE(logContem(QStringLiteral("Result = False")));
}

TEST_F(BematechTest, APrinterBackInTheSecondRoundStillAnswersFalseWithTheFlagSet)
{
    ScriptedPrompter prompter;
    ASSERT_EQ(controle("ligada", "0"), 1);
    // The pause is already in esperas when this hook runs, so size 2 means that the second wait is
    // in progress. The printer is then found on-line at the end of round two and no third notice
    // appears.
    aoEsperar = [this](int) {
        if (esperas.size() == 2)
            controle("ligada", "1");
    };
    prompter.esperarMensagem(kDesligada).esperarMensagem(kVerificando);
    prompter.esperarMensagem(kContinua).esperarMensagem(kVerificando);
    EXPECT_FALSE(Bem1_LeituraX());
    EXPECT_EQ(contar(prompter, kContinua), 1);
    EXPECT_EQ(esperas.size(), 2u);
    EXPECT_TRUE(md->bECFRestaurouErro);
    // the command was not repeated: the reading is still to be made
    ASSERT_TRUE(Bem1_LeituraX());
}

// Two ways of failing without a wait: the subtotal stays silent by itself, and the X reading,
// which normally starts the recovery, shows a single message once gb_SISTHMLGTEF is on.
TEST_F(BematechTest, OfflineWithoutMessagesOrInTefHomologationAnswersAtOnce)
{
    ScriptedPrompter prompter;
    ASSERT_EQ(controle("ligada", "0"), 1);
    QString subtotal = QStringLiteral("antes");
    EXPECT_FALSE(Bem1_SubTotalCupomFiscal(subtotal));
    // The caller's text is left as it was, so the return value has to be checked before the
    // subtotal is used.
    EXPECT_EQ(subtotal, QStringLiteral("antes"));
    EXPECT_TRUE(prompter.mensagens.empty());
    EXPECT_TRUE(esperas.empty());

    md->gb_SISTHMLGTEF = true;
    prompter.esperarMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro de comunicação, a função não conseguiu "
                                            "enviar o comando.\rImpressora desligada ou off-line."));
    EXPECT_FALSE(Bem1_LeituraX());
    EXPECT_TRUE(esperas.empty());
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro de comunicação, a "
                                                          "função não conseguiu enviar o comando.\rImpressora desligada ou off-line."));
}

// Feeds return codes straight into the analysis. A null message in the table means that no dialog
// may open for that code.
TEST_F(BematechTest, ReturnCodesAndTheirMessages)
{
    struct Caso { int codigo; bool resposta; const char *mensagem; };
    const Caso casos[] = {
        {1, true, nullptr},
        {-2, false, "RETORNO DA IMPRESSORA FISCAL\r\rParâmetro inválido passado na função do ECF."},
        {-5, false, "RETORNO DA IMPRESSORA FISCAL\r\rErro ao abrir a porta de comunicação."},
        {-27, true, nullptr}, // a failing code with a clean status counts as done
    };
    for (const Caso &c : casos) {
        // A new prompter for each case, so expected and received messages do not carry over from
        // one code to the next.
        ScriptedPrompter prompter;
        // The analysis of -27 depends on the status of the last command. Without a successful
        // command first, the result would depend on the case that ran before.
        ASSERT_TRUE(Bem1_LeituraX()); // leaves a clean status behind
        prompter.limpar();
        if (c.mensagem)
            prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(Bem1_AnalisarRetorno(c.codigo, true), c.resposta) << c.codigo;
        if (c.mensagem) {
            ASSERT_EQ(prompter.mensagens.size(), 1u) << c.codigo;
            EXPECT_EQ(prompter.mensagens[0].texto, QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(prompter.mensagens[0].caixaSistema);
        } else {
            EXPECT_TRUE(prompter.mensagens.empty()) << c.codigo;
        }
    }
}
