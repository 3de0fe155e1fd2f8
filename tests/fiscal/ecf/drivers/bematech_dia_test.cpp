// The fiscal day on the simulated Bematech printer: opening, supply, withdrawal, X reading, Z
// reduction and the next day's opening.
#include "bematech_support.h"

#include "textos_driver.h"


using namespace Untbematech;

namespace {
using TextosDriver::numero;
} // namespace

// Follows the simulated clock from 14 December at 10:00 to 03:00 on the next day. The steps build
// on each other: the amounts entered on the first day are checked in the reduction's data, and the
// second opening is possible because that reduction closed the day before.
TEST_F(BematechTest, ADayFromOpeningToReductionAndTheNextOpening)
{
    ScriptedPrompter prompter;
    // Set to the opposite of the expected answer, so an output the call failed to write would be
    // noticed.
    bool aberto = true;
    ASSERT_TRUE(Bem1_DiaAberto(aberto));
    EXPECT_FALSE(aberto);

    ASSERT_TRUE(Bem1_AberturaDoDia(QStringLiteral("100,00"), QStringLiteral("Dinheiro")));
    ASSERT_TRUE(Bem1_DiaAberto(aberto));
    EXPECT_TRUE(aberto);
    QString data;
    ASSERT_TRUE(Bem1_DataMovimento(data));
    EXPECT_EQ(data, QStringLiteral("14/12/26"));
    QString hora;
    ASSERT_TRUE(Bem1_DataHoraImpressora(data, hora));
    EXPECT_EQ(data, QStringLiteral("14/12/26"));
    EXPECT_EQ(hora, QStringLiteral("10:00:00"));

    // The supply and the withdrawal are each one non-fiscal document, so the counter is read
    // between them to see both steps of one.
    QString gnf0, gnf1, gnf2;
    ASSERT_TRUE(Bem1_NumeroGNF(gnf0));
    ASSERT_TRUE(Bem1_Suprimento(QStringLiteral("50,00"), QStringLiteral("Dinheiro")));
    ASSERT_TRUE(Bem1_NumeroGNF(gnf1));
    ASSERT_TRUE(Bem1_Sangria(QStringLiteral("20,00")));
    ASSERT_TRUE(Bem1_NumeroGNF(gnf2));
    EXPECT_EQ(numero(gnf1), numero(gnf0) + 1);
    EXPECT_EQ(numero(gnf2), numero(gnf1) + 1);
    ASSERT_TRUE(Bem1_LeituraX());

    bool pendente = true;
    ASSERT_TRUE(Bem1_ZPendente(pendente));
    EXPECT_FALSE(pendente);

    // the next morning, past two o'clock: the reduction is due and the day counts as closed
    ASSERT_EQ(controle("relogio_parado", "2026-12-15 03:00:00"), 1);
    // The clock now stands an hour past the two o'clock limit on the day after the movement date,
    // with no reduction made, so both answers flip.
    ASSERT_TRUE(Bem1_ZPendente(pendente));
    EXPECT_TRUE(pendente);
    ASSERT_TRUE(Bem1_DiaAberto(aberto));
    EXPECT_FALSE(aberto);

    QString crzAntes, crz;
    ASSERT_TRUE(Bem1_ObterCRZ(crzAntes));
    // The date passed here does not reach the library: the logged call has two empty arguments,
    // and the printer works from its own clock.
    ASSERT_TRUE(Bem1_ReducaoZ(QStringLiteral("14/12/2026")));
    EXPECT_TRUE(logContem(QStringLiteral("Bematech_FI_ReducaoZ( '', '' )")));
    ASSERT_TRUE(Bem1_ObterCRZ(crz));
    EXPECT_EQ(numero(crz), numero(crzAntes) + 1);

    QString coo, at, opnf, zcrz, cro, movimento;
    ASSERT_TRUE(Bem1_DadosUltimaReducaoZ(coo, at, opnf, zcrz, cro, movimento));
    EXPECT_EQ(numero(zcrz), numero(crz));
    // The movement date is the day being closed, the 14th, even though the reduction itself ran on
    // the 15th, as its own date below shows.
    EXPECT_EQ(movimento, QStringLiteral("14/12/26"));
    // Amounts add up whatever their direction: 100,00 + 50,00 + 20,00 = 170,00. The withdrawal is
    // not subtracted.
    EXPECT_EQ(opnf, QStringLiteral("170,00")) << "the opening's supply, the supply and the withdrawal";
    QString dataZ, horaZ;
    ASSERT_TRUE(Bem1_DataHoraReducao(dataZ, horaZ));
    EXPECT_EQ(dataZ, QStringLiteral("15/12/26"));

    // pendente still holds true from the reading before the reduction, so false here must come
    // from this call.
    ASSERT_TRUE(Bem1_ZPendente(pendente));
    EXPECT_FALSE(pendente);

    // the new day opens with its own cash
    ASSERT_TRUE(Bem1_AberturaDoDia(QStringLiteral("80,00"), QStringLiteral("Dinheiro")));
    ASSERT_TRUE(Bem1_DataMovimento(data));
    // The movement date moves from the 14th to the 15th once the new day is opened.
    EXPECT_EQ(data, QStringLiteral("15/12/26"));
    ASSERT_TRUE(Bem1_DiaAberto(aberto));
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(prompter.mensagens.empty()) << qPrintable(prompter.textos().join(QLatin1Char('|')));
}

// The clock does not move between the two reductions, so the second falls on a day that is already
// closed. ST1 is 0 and its section is left out of the message; ST2 is 1, which gives the single
// line about the command not being executed.
TEST_F(BematechTest, ASecondReductionOfTheSameDayIsRefused)
{
    ScriptedPrompter prompter;
    ASSERT_TRUE(Bem1_AberturaDoDia(QStringLiteral("0,00"), QStringLiteral("Dinheiro")));
    ASSERT_TRUE(Bem1_ReducaoZ(QString()));
    prompter.esperarMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rACK = 6 ST1 = 0 ST2 = 1\rRetorno em Status 2:\r"
                                            "Comando não executado.\r"));
    EXPECT_FALSE(Bem1_ReducaoZ(QString()));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_TRUE(prompter.mensagens[0].texto.contains(QStringLiteral("Comando não executado.")));
}

// Texts are trimmed before comparing because they may come padded, but the printer and user
// numbers are compared as they are: they must be a bare "1", without blanks or leading zeros.
TEST_F(BematechTest, IdentityOfThePrinter)
{
    ScriptedPrompter prompter;
    QString serie, versao, ecf, usuario, cnpj, ie, razao, im;
    ASSERT_TRUE(Bem1_NumSerieVerFirmWare(serie, versao));
    EXPECT_EQ(serie.trimmed(), QStringLiteral("BE0000000SIM00000001"));
    EXPECT_FALSE(versao.trimmed().isEmpty());
    ASSERT_TRUE(Bem1_NumeroECF(ecf));
    EXPECT_EQ(ecf, QStringLiteral("1"));
    ASSERT_TRUE(Bem1_NumeroUsuario(usuario));
    EXPECT_EQ(usuario, QStringLiteral("1"));
    ASSERT_TRUE(Bem1_ObterCNPJ_IE(cnpj, ie));
    EXPECT_EQ(cnpj.trimmed(), QStringLiteral("11.222.333/0001-81"));
    ASSERT_TRUE(Bem1_ObterRazaoSocial(razao));
    EXPECT_EQ(razao.trimmed(), QStringLiteral("RESTAURANTE SIMULADO LTDA"));
    ASSERT_TRUE(Bem1_ObterIM(im));
    EXPECT_EQ(im.trimmed(), QStringLiteral("1234567"));
}

// With ECF_MFD off, the counters still answer true, so a caller cannot tell from the return value
// that nothing was read. Three of them come back empty and the CDC comes back as "0".
TEST_F(BematechTest, WithoutDetailMemoryTheDetailCountersAnswerTheirFallbacks)
{
    ScriptedPrompter prompter;
    md->dDadosECF.ECF_MFD = false;
    // Three outputs start as "x" to prove that they are emptied; cdc starts empty because its
    // fallback is a visible "0".
    QString ccf = QStringLiteral("x"), grg = QStringLiteral("x"), cdc, cer = QStringLiteral("x");
    EXPECT_TRUE(Bem1_NumeroCCF(ccf));
    EXPECT_TRUE(Bem1_NumeroGRG(grg));
    EXPECT_TRUE(Bem1_NumeroCDC(cdc));
    EXPECT_TRUE(Bem1_NumeroCER(QStringLiteral("Relatorio Geral"), cer));
    EXPECT_EQ(ccf, QString());
    EXPECT_EQ(grg, QString());
    EXPECT_EQ(cdc, QStringLiteral("0"));
    EXPECT_EQ(cer, QString());
    EXPECT_FALSE(Bem1_ComprovanteNFNaoVinculadoAberto());
    // The fallback is chosen before the library is reached, so the detail counter's entry must not
    // appear in the log.
    EXPECT_FALSE(logContem(QStringLiteral("Bematech_FI_ContadorCupomFiscalMFD")));
}

TEST_F(BematechTest, ManagementReportAndProgrammedLists)
{
    ScriptedPrompter prompter;
    QString formas;
    ASSERT_TRUE(Bem1_ProgramarFormaPagamento(QStringLiteral("Ticket"), QStringLiteral("0")));
    ASSERT_TRUE(Bem1_RetornarFormasPagtoECF(formas));
    // The list includes Dinheiro, which this test did not program, and each name is followed by a
    // comma, the last one too. Code that splits it gets an empty last piece.
    EXPECT_EQ(formas, QStringLiteral("Dinheiro,Ticket,"));

    QString cer0, cer1;
    // Written in lower case on purpose: the report must be found whatever the case of its name, so
    // this reading and the later one refer to the same counter.
    ASSERT_TRUE(Bem1_NumeroCER(QStringLiteral("relatorio geral"), cer0));
    ASSERT_TRUE(Bem1_MFD_AbrirRelGerencial(QStringLiteral("Relatorio Geral")));
    ASSERT_TRUE(Bem1_ImprimirTextoNF(QStringLiteral("linha do relatorio")));
    // The call that closes a bound receipt also closes a management report.
    ASSERT_TRUE(Bem1_FecharCupomNFV(true));
    ASSERT_TRUE(Bem1_NumeroCER(QStringLiteral("Relatorio Geral"), cer1));
    EXPECT_EQ(numero(cer1), numero(cer0) + 1);
    // The text stops after the report's index, so the arguments that may follow it are not
    // checked.
    EXPECT_TRUE(logContem(QStringLiteral("Bematech_FI_AbreRelatorioGerencialMFD( 1")));
}
