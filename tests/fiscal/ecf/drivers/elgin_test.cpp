// The Elgin driver over its simulated library: the item's conversions, the coupon closing that
// skips a refused payment, the non-fiscal totalisers and receipts, the payment-means list, the
// reduction on the printer's clock and the readings' arguments.
#include "fabricantes_support.h"

#include "fiscal/ecf/drivers/Untelgin.h"
#include "textos_driver.h"

using namespace Untelgin;

namespace {

// Ties the common maker fixture to the Elgin library through its name, its library file and its
// loader. Each test then drives the Elg_ functions directly and judges them by the library's log,
// the printed tape, the recorded payments and the operator's messages.
class ElginTest : public FabricanteTeste
{
protected:
    ElginTest() : FabricanteTeste(QStringLiteral("ELGIN"), "Elgin.so", 8, &Untelgin::CarregarBiblioteca) {}

    // Sells one unit at 6,00, so a coupon's total is 6,00 times the number of calls. The
    // adjustment fields are not set and take their defaults, which reach the library as '%' and
    // '0'.
    bool item(const QString &unidade, const QString &aliquota = QStringLiteral("1800"))
    {
        return Elg_RegistrarItem({.sCodigo = QStringLiteral("10"), .sDescricao = QStringLiteral("PASTEL"), .sAliquota = aliquota,
                                  .sQuantidade = QStringLiteral("1"), .sValorUnitario = QStringLiteral("6,00"),
                                  .sUnidade = unidade});
    }
};

} // namespace

TEST_F(ElginTest, TheItemGoesWithItsUnitCutToTwoCharactersAndAnEmptyOneAsUN)
{
    ASSERT_TRUE(Elg_LeituraX());
    ASSERT_TRUE(Elg_AbrirCupom(QString()));
    // The last case fixes the order of the conversion: " lt " is trimmed before it is cut, since
    // cutting first would leave " l". It also shows that the letter case is kept.
    const struct { const char *unidade, *enviada; } casos[] = {{"", "UN"}, {"UNID", "UN"}, {"KG", "KG"}, {" lt ", "lt"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.unidade);
        ASSERT_TRUE(item(QString::fromLatin1(c.unidade)));
        // Only %1 is a place marker here; the lone '%' further on is the adjustment kind, which
        // arg() leaves as it is.
        EXPECT_TRUE(log().contains(QStringLiteral("Elgin_VendeItem( '10', 'PASTEL', '1800', '%1', '1', 2, '6,00', '%', '0' )")
                                       .arg(QLatin1String(c.enviada))))
            << log().right(600).toStdString();
    }
    // The four units above make four items, so the last item's number must be 4.
    int ultimo = 0;
    ASSERT_TRUE(Elg_UltimoItemVendido(ultimo, true));
    EXPECT_EQ(ultimo, 4);
}

TEST_F(ElginTest, ARefusedPaymentIsSkippedUnrecordedAndTheCouponStillCloses)
{
    ASSERT_TRUE(Elg_LeituraX());
    ASSERT_TRUE(Elg_AbrirCupom(QString()));
    // The total is 6,00. The two cash payments of 2,00 and 4,00 cover it exactly, so the coupon
    // can close without the refused cheque of 1,00.
    ASSERT_TRUE(item(QStringLiteral("UN")));
    // "Cheque" is not programmed in the printer: refused with the status bytes' message, no question
    operador->esperarMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rRetorno em Status 2:\rComando não executado.\r"));
    QStringList rodape;
    for (int i = 1; i <= 9; ++i)
        rodape << QStringLiteral("LINHA %1").arg(i);
    EXPECT_TRUE(Elg_FinalizarCupom({.sNumSerie = QStringLiteral("SERIE"), .sCOO = QStringLiteral("2"),
                                    .sCCF = QStringLiteral("1"),
                                    .Finalizadores = {pagamento("Dinheiro", 2), pagamento("Cheque", 1), pagamento("Dinheiro", 4)},
                                    .slMensagem = rodape}));
    // Three payments were sent but only two may be recorded: a record for the cheque would
    // register money the printer never accepted.
    ASSERT_EQ(r07.size(), 2u);
    EXPECT_EQ(r07[0].posicao, 1);
    EXPECT_EQ(r07[1].posicao, 3) << "the third payment keeps its place in the list";
    EXPECT_EQ(r07[1].valor, QStringLiteral("4,00"));
    EXPECT_TRUE(operador->perguntas.isEmpty());
    // The query also answers false when it fails, so erro starts as true: finding it false proves
    // that the printer was read and the coupon is really closed.
    bool erro = true;
    EXPECT_FALSE(Elg_CupomFiscalAberto(erro));
    EXPECT_FALSE(erro);
    // the first eight footer lines only, each padded to 48 columns
    EXPECT_TRUE(bobina().contains(QStringLiteral("LINHA 8")));
    EXPECT_FALSE(bobina().contains(QStringLiteral("LINHA 9")));
}

TEST_F(ElginTest, TotalisersTakeTheFirstFreeSlotAndAreFoundByTheirFirstNineteenCharacters)
{
    // Starts at a value that is no slot, so the 0 expected below can only come from the call.
    int indice = -5;
    ASSERT_TRUE(Elg_RegistrarTotalizadorNaoFiscal(QStringLiteral("RECEBIMENTO"), indice));
    EXPECT_EQ(indice, 0) << "a printer without totalisers gives its first slot";
    ASSERT_TRUE(Elg_RegistrarTotalizadorNaoFiscal(QStringLiteral("TAXA DE ENTREGA"), indice));
    EXPECT_EQ(indice, 1);
    QString s;
    // The search ignores letter case. It gives the index as two-digit text, the form the receipt
    // command takes, while the registration gives a plain number: 1 there, "01" here.
    ASSERT_TRUE(Elg_RetornaIndiceComprovanteNaoFiscal(QStringLiteral("taxa de entrega"), s));
    EXPECT_EQ(s, QStringLiteral("01"));
    EXPECT_FALSE(Elg_RetornaIndiceComprovanteNaoFiscal(QStringLiteral("GORJETA"), s));

    // a receipt of two payments: the total is the sum of the cents, digits only
    ASSERT_TRUE(Elg_LeituraX());
    ASSERT_TRUE(Elg_RecebimentoNaoFiscal(QString(), QString(), QString(), QStringLiteral("01"), QStringLiteral("OBRIGADO"),
                                         {QStringLiteral("1000"), QStringLiteral("0550")},
                                         {QStringLiteral("Dinheiro"), QStringLiteral("Dinheiro")}));
    // The amounts are texts in cents: 1000 + 0550 = 1550, that is 10,00 + 5,50 = 15,50. The
    // payment itself keeps its leading zero.
    EXPECT_TRUE(log().contains(QStringLiteral("Elgin_EfetuaRecebimentoNaoFiscalMFD( '01', '1550' )")));
    EXPECT_TRUE(log().contains(QStringLiteral("Elgin_EfetuaFormaPagamentoMFD( 'Dinheiro', '0550', '0', '' )")));
    EXPECT_FALSE(Elg_ComprovanteNFNaoVinculadoAberto());
}

TEST_F(ElginTest, PaymentMeansListLeavesOutTheReceivedAmountAndTheChange)
{
    ASSERT_TRUE(Elg_ProgramarFormaPagamento(QStringLiteral("CARTAO"), QStringLiteral("1")));
    QString formas;
    ASSERT_TRUE(Elg_RetornarFormasPagtoECF(formas));
    // Each name is followed by a comma, the last one too, so splitting this text gives an empty
    // final part.
    EXPECT_EQ(formas, QStringLiteral("Dinheiro,CARTAO,"));
}

TEST_F(ElginTest, TheReductionTakesThePrinterClockWhateverDateItReceives)
{
    ASSERT_TRUE(Elg_LeituraX());
    ASSERT_TRUE(Elg_ReducaoZ(QStringLiteral("01/01/2000")));
    // The date passed in, 01/01/2000, must not reach the printer; the simulator's clock is what is
    // sent.
    EXPECT_TRUE(log().contains(QStringLiteral("Elgin_ReducaoZ( '14/12/26', '10:00:00' )"))) << log().right(500).toStdString();
    QString coo, at, opnf, crz, cro, data;
    ASSERT_TRUE(Elg_DadosUltimaReducaoZ(coo, at, opnf, crz, cro, data));
    EXPECT_EQ(crz, QStringLiteral("0001"));
    EXPECT_EQ(at, QStringLiteral("0,00"));
    EXPECT_EQ(data, QStringLiteral("14/12/26"));
    // Both flags start as true, so the false values expected below must have been written by the
    // queries. After the reduction nothing is pending and the day is closed.
    bool pendente = true, aberto = true;
    ASSERT_TRUE(Elg_ZPendente(pendente));
    EXPECT_FALSE(pendente);
    ASSERT_TRUE(Elg_DiaAberto(aberto));
    EXPECT_FALSE(aberto);
}

TEST_F(ElginTest, DetailMemoryDownloadSendsDatesAsDayMonthAndTwoDigitYearAndCooWithThreeDigits)
{
    ASSERT_TRUE(Elg_LeituraX());
    // the printer holds nothing of 2015 nor those COO: it says so
    operador->permitirMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rRetorno em Status 2:\rComando não executado.\r"));
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("mfd.txt"));
    (void)Elg_DownloadMFD(arquivo, QStringLiteral("1"), QStringLiteral("01/02/2015"), QStringLiteral("28/02/2015"));
    // The download's own answer is dropped, because only the arguments matter: 01/02/2015 goes as
    // 010215, and below, 15 goes as 015.
    EXPECT_TRUE(log().contains(QStringLiteral("'1', '010215', '280215', '' )"))) << log().right(500).toStdString();
    (void)Elg_DownloadMFD(arquivo, QStringLiteral("2"), QStringLiteral("15"), QStringLiteral("20"));
    EXPECT_TRUE(log().contains(QStringLiteral("'2', '015', '020', '' )")));
}

TEST_F(ElginTest, TheFiscalMemoryLegalFileByCooIsRefusedBeforeAnyDownload)
{
    operador->esperarMensagem(QStringLiteral("FUNÇÃO NÃO SUPORTADA POR ESSE MODELO DE ECF!"));
    // The first argument, "2", selects the COO range, here 1 to 5.
    EXPECT_FALSE(Elg_ArquivoMFD(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("5"),
                                QDir(pasta.path()).filePath(QStringLiteral("ato.txt")), true));
    // The refusal must come before the memory is read, so the log may not show the reading
    // command.
    EXPECT_FALSE(log().contains(QStringLiteral("Elgin_LeMemoriasBinario")));
}

namespace {

using TextosDriver::kSemPapel;
const QString kAguarde = QStringLiteral("Aguarde, verificando a impressora...");

// One row of the analysis table: the code and printer state going in, then the answer, the exact
// messages and the restored flag coming out.
struct CasoAnalise
{
    const char *nome;
    int codigo;
    bool semPapel, homologacao, exibir;
    bool resultado;
    QStringList mensagens;
    bool restaurou;
};

} // namespace

// The analysis of a code other than 1 reads the status bytes: a clean status counts as done; the
// paper out goes to the paper wait even under the communication code, shown only when messages may
// be, and without the wait in TEF homologation.
TEST_F(ElginTest, TheAnalysisJudgesByTheStatusBytesAndWaitsForThePaperOnlyWhenItMay)
{
    // In the second row the answer is false although the paper comes back, because the command was
    // not done; the restored flag is what tells this from a plain failure.
    const CasoAnalise casos[] = {
        {"clean status", -27, false, false, true, true, {}, false},
        {"paper out under the communication code", 0, true, false, true, false, {kSemPapel, kAguarde}, true},
        {"paper out in TEF homologation", 0, true, true, true, false,
         {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rRetorno em Status 1:\rFim de papel.\r\r")}, false},
        {"paper out, nothing shown", 0, true, false, false, false, {}, false},
    };
    for (const CasoAnalise &c : casos) {
        SCOPED_TRACE(c.nome);
        // The simulator keeps its paper state between cases, so each case sets its own.
        ASSERT_EQ(controle("papel", c.semPapel ? "fim" : "normal"), 1);
        md->gb_SISTHMLGTEF = c.homologacao;
        // Paper returns only during the 15000 ms wait; waits of another length change nothing.
        aoEsperar = [this](int ms) {
            if (ms == 15000)
                controle("papel", "normal");
        };
        operador->limpar();
        for (const QString &m : c.mensagens)
            operador->esperarMensagem(m);
        EXPECT_EQ(Elg_AnalisarRetorno(c.codigo, c.exibir), c.resultado);
        EXPECT_TRUE(operador->semRespostasPendentes()) << operador->textos().join('|').toStdString();
        // With the check above, this makes the match exact: no expected message is missing and no
        // extra one was shown, which matters most for the rows expecting none.
        EXPECT_EQ(operador->mensagens.size(), size_t(c.mensagens.size())) << operador->textos().join('|').toStdString();
        EXPECT_EQ(md->bECFRestaurouErro, c.restaurou);
    }
    // The status bytes are logged as read: with the paper out, ST1 is 128 and ST2 stays 0.
    EXPECT_TRUE(log().contains(QStringLiteral("Retorno = 1 ACK = 6 ST1 = 128 ST2 = 0")));
}

TEST_F(ElginTest, ACodeOfOneIsDoneWithoutReadingTheStatus)
{
    // A code of 1 is enough by itself, so a successful command costs no extra status query.
    EXPECT_TRUE(Elg_AnalisarRetorno(1, true));
    EXPECT_FALSE(log().contains(QStringLiteral("Elgin_VerificaEstadoImpressora")));
}
