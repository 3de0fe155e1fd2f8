// A sale's fiscal coupon on the simulated Bematech printer, through the driver.
#include "bematech_support.h"

#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "textos_driver.h"

using namespace Untbematech;

namespace {

// Takes the amount in centavos; Currency's raw value holds four decimal places, so the amount is
// multiplied by 100. For example 1000 becomes raw 100000, which the recorded payment later shows
// as 10,00.
tFinalizadores pagamento(const char *forma, qint64 centavos)
{
    tFinalizadores p;
    p.ECF_DESCRICAO = QString::fromLatin1(forma);
    p.Valor = Currency::fromRaw(centavos * 100);
    return p;
}

using TextosDriver::numero;

} // namespace

// Walks one sale from programming the payment form to closing the coupon, then reads the counters
// again. The amounts have to agree: 2 x 12,50 plus 5,00 makes 30,00, the discount of 1,00 leaves
// 29,00, and the payments of 10,00 and 19,00 cover exactly that.
TEST_F(BematechTest, AFullCouponIsPrintedAndItsCountersReadBack)
{
    ScriptedPrompter prompter;
    ASSERT_TRUE(Bem1_ProgramarFormaPagamento(QStringLiteral("Cartao"), QStringLiteral("1")));

    // Readings taken before the sale. The grand total and the coupon number are later checked as
    // differences from these, so the test does not depend on the values the simulator starts with.
    QString gtAntes, cooAntes, serie;
    ASSERT_TRUE(Bem1_NumeroGT(gtAntes));
    ASSERT_TRUE(Bem1_NumeroCupom(cooAntes));
    ASSERT_TRUE(Bem1_NumSerie(serie));

    ASSERT_TRUE(Bem1_AbrirCupomMFD(QStringLiteral("12345678909"), QStringLiteral("Maria da Silva"), QStringLiteral("Rua A, 10")));
    // Quantity comes before unit price here, but the library receives them the other way round:
    // the log below shows '12,500' and then '2,000'. The unit UNIDADE is cut to its first three
    // letters, UNI.
    ASSERT_TRUE(Bem1_RegistrarItem(QStringLiteral("001"), QStringLiteral("X-BURGUER"), QStringLiteral("1800"),
                                   QStringLiteral("2"), QStringLiteral("12,50"), QStringLiteral("0,00"),
                                   QStringLiteral("0,00"), QStringLiteral("01"), QStringLiteral("UNIDADE")));
    // The same call with looser arguments: the price "5" goes out as '5,000', the empty fields
    // stay empty, and an empty unit is replaced by 'UN'.
    ASSERT_TRUE(Bem1_RegistrarItem(QStringLiteral("002"), QStringLiteral("REFRIGERANTE"), QStringLiteral("FF"),
                                   QStringLiteral("1,000"), QStringLiteral("5"), QString(), QString(),
                                   QStringLiteral("01"), QString()));
    QString subtotal;
    ASSERT_TRUE(Bem1_SubTotalCupomFiscal(subtotal));
    // Compared as a whole number of centavos: 2 x 1250 + 500 = 3000.
    EXPECT_EQ(numero(subtotal), 3000);
    int item = 0;
    ASSERT_TRUE(Bem1_UltimoItemVendido(item, true));
    EXPECT_EQ(item, 2);

    QString coo, ccf;
    // Read while the coupon is still open. The number has already gone up by one, so opening takes
    // the new number; the reading after the close must give the same value.
    ASSERT_TRUE(Bem1_NumeroCupom(coo));
    EXPECT_EQ(numero(coo), numero(cooAntes) + 1);
    ASSERT_TRUE(Bem1_NumeroCCF(ccf));

    // The cash name is written in capitals on purpose. The payment record keeps DINHEIRO as given,
    // while the library call logged further down must carry Dinheiro.
    const QList<tFinalizadores> pagamentos = {pagamento("DINHEIRO", 1000), pagamento("Cartao", 1900)};
    // Fields not named here keep the defaults of the parameter struct. The named ones must stay in
    // the order of their declaration, or the designated initialisers do not compile.
    ASSERT_TRUE(Bem1_FinalizarCupom({.sNumSerie = serie, .sCOO = coo, .sCCF = ccf,
                                     .sValorAcresDesc = QStringLiteral("1,00"), .Finalizadores = pagamentos,
                                     .slMensagem = {QStringLiteral("Obrigado"), QStringLiteral("Volte sempre")},
                                     .bBloquearEntrada = true}));

    // A false answer alone is ambiguous, because a printer that does not answer also gives false,
    // with erro set to true. Starting from true proves that the call itself cleared it and that
    // the coupon really is closed.
    bool erro = true;
    EXPECT_FALSE(Bem1_CupomFiscalAberto(erro));
    EXPECT_FALSE(erro);

    QString gt, cooDepois, ccfDepois;
    ASSERT_TRUE(Bem1_NumeroGT(gt));
    // the grand total and the day's gross sale accumulate the items before the coupon's discount
    EXPECT_EQ(numero(gt) - numero(gtAntes), 3000);
    // No earlier reading is subtracted here, so this check relies on the simulated day having no
    // sales before this coupon.
    QString bruta;
    ASSERT_TRUE(Bem1_VendaBruta(bruta, true));
    EXPECT_EQ(numero(bruta), 3000);
    ASSERT_TRUE(Bem1_NumeroCupom(cooDepois));
    EXPECT_EQ(numero(cooDepois), numero(coo));
    ASSERT_TRUE(Bem1_NumeroCCF(ccfDepois));
    EXPECT_EQ(numero(ccfDepois), numero(ccf));
    // Without this lower bound, two readings of zero would satisfy the equality above.
    EXPECT_GE(numero(ccf), 1);

    // each accepted payment recorded once, with the coupon's identifiers and its position
    ASSERT_EQ(r07.size(), 2u);
    // The position counts from 1 in the order of the payment list, while the index into r07 counts
    // from 0.
    EXPECT_EQ(r07[0].forma, QStringLiteral("DINHEIRO"));
    EXPECT_EQ(r07[0].posicao, 1);
    EXPECT_EQ(r07[0].valor, QStringLiteral("10,00"));
    EXPECT_EQ(r07[1].forma, QStringLiteral("Cartao"));
    EXPECT_EQ(r07[1].posicao, 2);
    EXPECT_EQ(r07[1].coo, coo);
    EXPECT_EQ(r07[1].serie, serie);

    // the arguments as the library received them, the cash name in the printer's spelling
    EXPECT_TRUE(logContem(QStringLiteral("Bematech_FI_VendeItemDepartamento( '001', 'X-BURGUER', '1800', "
                                         "'12,500', '2,000', '0,00', '0,00', '01', 'UNI' )")));
    EXPECT_TRUE(logContem(QStringLiteral("'002', 'REFRIGERANTE', 'FF', '5,000', '1,000', '', '', '01', 'UN' )")));
    EXPECT_TRUE(logContem(QStringLiteral("Bematech_FI_EfetuaFormaPagamento( 'Dinheiro', '10,00' )")));
    // Message lines are joined without a separator, each padded to 48 columns. Obrigado has 8
    // letters and gets 40 blanks, so Volte sempre starts at column 49.
    EXPECT_TRUE(logContem(QStringLiteral("Bematech_FI_TerminaFechamentoCupom( '") + QStringLiteral("Obrigado").leftJustified(48)
                          + QStringLiteral("Volte sempre").leftJustified(48) + QStringLiteral("' )")));
    // A sale without trouble must not show the operator anything. On failure the texts that did
    // appear are printed, joined by a bar.
    EXPECT_TRUE(prompter.mensagens.empty()) << qPrintable(prompter.textos().join(QLatin1Char('|')));
}

TEST_F(BematechTest, EveryCallIsLoggedWithMillisecondsAndItsAnswer)
{
    ScriptedPrompter prompter;
    // A single operation keeps the log short enough to check its two ends: the first line must be
    // the library call and the last one the driver's own answer.
    ASSERT_TRUE(Bem1_LeituraX());
    const QStringList l = logECF();
    ASSERT_GE(l.size(), 3);
    // Time with three digits of milliseconds, a blank, a field of exactly 40 characters for the
    // method name, a blank, then the text. Bem1_LeituraX has 13 characters, so 27 blanks fill the
    // field and the capture is trimmed before comparing.
    const QRegularExpression linha(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} (.{40}) (.*)$"));
    const auto m1 = linha.match(l.first());
    ASSERT_TRUE(m1.hasMatch()) << qPrintable(l.first());
    EXPECT_EQ(m1.captured(1).trimmed(), QStringLiteral("Bem1_LeituraX"));
    EXPECT_EQ(m1.captured(2), QStringLiteral("Bematech_FI_LeituraX()"));
    EXPECT_TRUE(linha.match(l.last()).captured(2) == QStringLiteral("Result = True"));
    EXPECT_TRUE(logContem(QStringLiteral("Retorno = 1")));
}

// The item costs 3 x 4,00 = 12,00 and is paid as 5,00 + 5,00 + 2,00. The printer drops out between
// the first and second payments, so the close has to recover, ask the operator, and go on from the
// refused payment without repeating the accepted one.
TEST_F(BematechTest, ARefusedPaymentIsRetriedAloneAfterTheOperatorsYes)
{
    ScriptedPrompter prompter;
    // The question is matched by its text and answered yes. The check for pending answers at the
    // end proves that it really was asked.
    prompter.responder(true, QStringLiteral("Impressora não responde, tentar imprimir novamente?"));
    ASSERT_TRUE(Bem1_ProgramarFormaPagamento(QStringLiteral("Cartao"), QStringLiteral("1")));
    ASSERT_TRUE(Bem1_AbrirCupom(QString()));
    ASSERT_TRUE(Bem1_RegistrarItem(QStringLiteral("1"), QStringLiteral("SUCO"), QStringLiteral("II"), QStringLiteral("3"),
                                   QStringLiteral("4,00"), QString(), QString(), QStringLiteral("01"), QStringLiteral("UN")));

    // the printer goes off-line right after the first payment and is back during the wait
    auto registrar = DriverAmbiente::instancia().registrarECFR07;
    // Wraps the recorder that was saved just above, so payments still reach r07. Power is cut when
    // payment 1 is recorded, which makes payment 2 the first to meet a dead printer. The lambda
    // holds registrar by reference and must not be called after this test body ends.
    DriverAmbiente::instancia().registrarECFR07 = [&](const DadosECFR07 &d) {
        if (d.NumFina == 1)
            controle("ligada", "0");
        return registrar(d);
    };
    // Power returns during the 8000 ms wait of the off-line recovery; waits of other lengths leave
    // the printer as it is.
    aoEsperar = [](int ms) {
        if (ms == 8000)
            controle("ligada", "1");
    };

    const QList<tFinalizadores> pagamentos = {pagamento("Dinheiro", 500), pagamento("Cartao", 500),
                                                      pagamento("Dinheiro", 200)};
    prompter.esperarMensagem(QStringLiteral("Impressora fiscal desligada ou off-line (erro de comunicação). Por favor, "
                                            "verifique se ela está ligada, on-line e o cabo de dados dela."))
        .esperarMensagem(QStringLiteral("Aguarde, verificando a impressora..."));
    ASSERT_TRUE(Bem1_FinalizarCupom({.sNumSerie = QStringLiteral("S"), .sCOO = QStringLiteral("1"),
                                     .sCCF = QStringLiteral("1"), .sAcresDesc = QStringLiteral("A"),
                                     .Finalizadores = pagamentos}));
    // Three records for three payments: a fourth would mean that a payment already accepted had
    // been sent or recorded again.
    ASSERT_EQ(r07.size(), 3u);
    EXPECT_EQ(r07[0].posicao, 1);
    EXPECT_EQ(r07[1].posicao, 2);
    EXPECT_EQ(r07[2].posicao, 3);
    EXPECT_EQ(prompter.perguntas.size(), 1);
    EXPECT_TRUE(prompter.semRespostasPendentes());
    // Asks that a 5000 ms wait took place, without fixing where it falls among the others.
    EXPECT_TRUE(std::find(esperas.begin(), esperas.end(), 5000) != esperas.end());
}

TEST_F(BematechTest, ItemAndCouponCancellation)
{
    ScriptedPrompter prompter;
    ASSERT_TRUE(Bem1_AbrirCupom(QString()));
    // Three items with the same code but different prices, 20,00 in all, so the subtotal reveals
    // which one was cancelled.
    for (const char *preco : {"10,00", "7,00", "3,00"})
        ASSERT_TRUE(Bem1_RegistrarItem(QStringLiteral("9"), QStringLiteral("ITEM"), QStringLiteral("1800"),
                                       QStringLiteral("1"), QString::fromLatin1(preco), QString(), QString(),
                                       QStringLiteral("01"), QStringLiteral("UN")));
    // The argument is the item's position in the coupon, not its code: position 2 is the one of
    // 7,00, and 20,00 - 7,00 leaves 1300 centavos. That is also why "9" is refused below, although
    // every item has code 9.
    ASSERT_TRUE(Bem1_CancelarItem(QStringLiteral("2")));
    QString subtotal;
    ASSERT_TRUE(Bem1_SubTotalCupomFiscal(subtotal));
    EXPECT_EQ(numero(subtotal), 1300);

    // an item that does not exist: refused with the printer's reason
    prompter.esperarMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rACK = 6 ST1 = 2 ST2 = 4\rRetorno em Status 1:\r"
                                            "Cupom aberto.\rRetorno em Status 2:\rCancelamento não permitido.\r"));
    EXPECT_FALSE(Bem1_CancelarItem(QStringLiteral("9")));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_TRUE(prompter.mensagens[0].texto.startsWith(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\r")));
    EXPECT_TRUE(prompter.mensagens[0].texto.contains(QStringLiteral("Retorno em Status 2:\rCancelamento não permitido.")))
        << qPrintable(prompter.mensagens[0].texto);
    // Forgets the refusal just checked, so the last check of this test sees just the messages that
    // come after this point.
    prompter.limpar();

    ASSERT_TRUE(Bem1_CancelarCupom(true, true));
    bool erro = true;
    EXPECT_FALSE(Bem1_CupomFiscalAberto(erro));
    EXPECT_FALSE(erro);
    // Starts at -1 so that the 0 expected after the cancellation must have been written by the
    // call.
    int ultimo = -1;
    ASSERT_TRUE(Bem1_UltimoItemVendido(ultimo, true));
    EXPECT_EQ(ultimo, 0);

    // nothing left to cancel: with the check the refusal is reported, without it nothing is
    EXPECT_FALSE(Bem1_CancelarCupom(true, false));
    EXPECT_TRUE(Bem1_CancelarCupom(false, true));
    // The refusal came back through the return value; neither call opened a dialog.
    EXPECT_TRUE(prompter.mensagens.empty());
}

// The other sales in these tests use 1800, whereas 2500 is not programmed in the printer. The item
// is refused with a text that names the rate, instead of the usual list of status values.
TEST_F(BematechTest, AnUnknownTaxRateGetsItsOwnWarning)
{
    ScriptedPrompter prompter;
    ASSERT_TRUE(Bem1_AbrirCupom(QString()));
    prompter.esperarMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rAlíquota não programada no ECF: 2500"));
    EXPECT_FALSE(Bem1_RegistrarItem(QStringLiteral("1"), QStringLiteral("ITEM"), QStringLiteral("2500"), QStringLiteral("1"),
                                    QStringLiteral("1,00"), QString(), QString(), QStringLiteral("01"), QString()));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rAlíquota não programada no ECF: 2500"));
    EXPECT_TRUE(prompter.mensagens[0].alerta);
    // The library's status query is not called on this path, so the warning does not depend on
    // ACK, ST1 or ST2.
    EXPECT_FALSE(logContem(QStringLiteral("Bematech_FI_RetornoImpressora")));
}
