// The Epson driver over its simulated library: the item's conversions, the closing message cut in
// lines of 56 columns, the totalling without a discount, the day check, the receipt of money, the
// last reduction's data and the counter of a management report.
#include "fabricantes_support.h"

#include "fiscal/ecf/drivers/Untepson.h"

#include <QRegularExpression>

using namespace Untepson;

namespace {

class EpsonTest : public FabricanteTeste
{
protected:
    EpsonTest() : FabricanteTeste(QStringLiteral("EPSON"), "InterfaceEpson.so", 9, &Untepson::CarregarBiblioteca) {}
};

} // namespace

TEST_F(EpsonTest, TheItemGoesAsDigitsWithItsDecimalsAndTheUntaxedGroupsAsOneLetter)
{
    ASSERT_TRUE(Eps_LeituraX());
    ASSERT_TRUE(Eps_AbrirCupom(QString(), 0));
    const struct { const char *aliquota, *quantidade, *unidade, *linha; } casos[] = {
        {"FF", "2", "UNID", "EPSON_Fiscal_Vender_Item( 10, PASTEL, 2000, 3, UNI, 600, 2, F, 1)"},
        {"1800", "1,5", "", "EPSON_Fiscal_Vender_Item( 10, PASTEL, 1500, 3, UN, 600, 2, 1800, 1)"},
        {"II", "1", "KG", "EPSON_Fiscal_Vender_Item( 10, PASTEL, 1000, 3, KG, 600, 2, I, 1)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aliquota);
        ASSERT_TRUE(Eps_RegistrarItem({.sCodigo = QStringLiteral("10"),
                                       .sDescricao = QStringLiteral("PASTEL"),
                                       .sAliquota = QString::fromLatin1(c.aliquota),
                                       .sQuantidade = QString::fromLatin1(c.quantidade),
                                       .sUnidade = QString::fromLatin1(c.unidade),
                                       .sValorUnitario = QStringLiteral("6,00")}));
        EXPECT_TRUE(log().contains(QString::fromLatin1(c.linha))) << log().right(400).toStdString();
    }
    int ultimo = 0;
    ASSERT_TRUE(Eps_UltimoItemVendido(ultimo, true));
    EXPECT_EQ(ultimo, 3);
}

TEST_F(EpsonTest, ClosingCutsTheMessageInLinesOf56AndATotallingWithoutDiscountSendsNothing)
{
    ASSERT_TRUE(Eps_LeituraX());
    ASSERT_TRUE(Eps_AbrirCupom(QString(), 0));
    ASSERT_TRUE(Eps_RegistrarItem({.sCodigo = QStringLiteral("10"), .sDescricao = QStringLiteral("PASTEL"),
                                   .sAliquota = QStringLiteral("1800"), .sQuantidade = QStringLiteral("1"),
                                   .sUnidade = QStringLiteral("UN"), .sValorUnitario = QStringLiteral("6,00")}));
    const QString sessenta = QString(56, QLatin1Char('A')) + QStringLiteral("BBBB");
    EXPECT_TRUE(Eps_FinalizarCupom({.sNumSerie = QStringLiteral("SERIE"), .sCOO = QStringLiteral("2"),
                                    .sCCF = QStringLiteral("1"), .Finalizadores = {pagamento("Dinheiro", 10)},
                                    .slMensagem = {sessenta}}));
    EXPECT_FALSE(log().contains(QStringLiteral("EPSON_Fiscal_Desconto_Acrescimo_Subtotal")));
    const QString vazia(56, QLatin1Char(' '));
    QStringList linhas{QString(56, QLatin1Char('A')), QStringLiteral("BBBB").leftJustified(56, QLatin1Char(' '))};
    for (int i = 0; i < 6; ++i)
        linhas << vazia;
    EXPECT_TRUE(log().contains(QStringLiteral("EPSON_Fiscal_Imprimir_Mensagem( ") + linhas.join(QStringLiteral(", "))))
        << log().right(800).toStdString();
    ASSERT_EQ(r07.size(), 1u);
    EXPECT_EQ(r07[0].valor, QStringLiteral("10,00"));
    bool erro = true;
    EXPECT_FALSE(Eps_CupomFiscalAberto(erro));
    EXPECT_FALSE(erro);
    EXPECT_TRUE(bobina().contains(QStringLiteral("BBBB")));
}

TEST_F(EpsonTest, TheDayCheckOpensAClosedDayOnceWithoutChangeFund)
{
    bool aberto = true;
    ASSERT_TRUE(Eps_DiaAberto(aberto));
    EXPECT_FALSE(aberto);
    ASSERT_TRUE(Eps_ValidarAbrirDiaECF());
    ASSERT_TRUE(Eps_DiaAberto(aberto));
    EXPECT_TRUE(aberto);
    const int leituras = bobina().count(QStringLiteral("LEITURA X"));
    ASSERT_TRUE(Eps_ValidarAbrirDiaECF());
    EXPECT_EQ(bobina().count(QStringLiteral("LEITURA X")), leituras) << "an open day is not opened again";
    EXPECT_FALSE(log().contains(QStringLiteral("EPSON_NaoFiscal_Fundo_Troco"))) << "no change fund for an opening of 0,00";
}

TEST_F(EpsonTest, AReceiptSendsItsTotalAsElevenDigitsAndEachPaymentAsReceived)
{
    int indice = -5;
    ASSERT_TRUE(Eps_RegistrarTotalizadorNaoFiscal(QStringLiteral("RECEBIMENTO"), indice));
    EXPECT_EQ(indice, 1);
    QString s;
    EXPECT_FALSE(Eps_RetornaIndiceComprovanteNaoFiscal(QStringLiteral("Recebimento"), s)) << "the name's case counts";
    ASSERT_TRUE(Eps_RetornaIndiceComprovanteNaoFiscal(QStringLiteral("RECEBIMENTO"), s));
    EXPECT_EQ(s, QStringLiteral("01"));
    ASSERT_TRUE(Eps_LeituraX());
    ASSERT_TRUE(Eps_RecebimentoNaoFiscal(QString(), QString(), QString(), s, QStringLiteral("OBRIGADO"),
                                         {QStringLiteral("1000"), QStringLiteral("0550")},
                                         {QStringLiteral("Dinheiro"), QStringLiteral("Dinheiro")}));
    EXPECT_TRUE(log().contains(QStringLiteral("EPSON_NaoFiscal_Vender_Item( 01, 00000001550, 2)")));
    EXPECT_TRUE(log().contains(QStringLiteral("EPSON_NaoFiscal_Pagamento( Dinheiro, 0550, 2, , )")));
    EXPECT_FALSE(Eps_ComprovanteNFNaoVinculadoAberto());
}

TEST_F(EpsonTest, LastReductionGivesItsCountersAmountsAndMovementDate)
{
    ASSERT_TRUE(Eps_LeituraX());
    ASSERT_TRUE(Eps_Suprimento(QStringLiteral("12,34"), 2));
    ASSERT_TRUE(Eps_Sangria(QStringLiteral("0,05"), 2));
    ASSERT_TRUE(Eps_ReducaoZ(QString()));
    QString coo, at, opnf, crz, cro, data;
    ASSERT_TRUE(Eps_DadosUltimaReducaoZ(coo, at, opnf, crz, cro, data));
    EXPECT_EQ(crz, QStringLiteral("000001"));
    EXPECT_EQ(at, QStringLiteral("0,00"));
    EXPECT_EQ(opnf, QStringLiteral("12,39")) << "the supply and the withdrawal";
    EXPECT_EQ(data, QStringLiteral("14/12/2026"));
    QString d, h;
    ASSERT_TRUE(Eps_DataHoraReducao(d, h));
    EXPECT_EQ(d, QStringLiteral("14/12/2026"));
    EXPECT_EQ(h, QStringLiteral("10:00:00"));
}

TEST_F(EpsonTest, NoReductionYetIsToldApartFromAPrinterThatDoesNotAnswer)
{
    operador->esperarMensagem(QStringLiteral("Dados da redução anterior inexistentes."));
    QString d, h;
    EXPECT_FALSE(Eps_DataHoraReducao(d, h));
}

TEST_F(EpsonTest, AReportCounterIsFoundByItsExactNameElseTheFirstReportsCounterStands)
{
    ASSERT_TRUE(Eps_ProgramarRelatorioGerencial(QStringLiteral("TEF")));
    QString cer;
    ASSERT_TRUE(Eps_NumeroCER(QStringLiteral("TEF"), cer));
    EXPECT_EQ(cer, QStringLiteral("0000"));
    ASSERT_TRUE(Eps_LeituraX());
    ASSERT_TRUE(Eps_MFD_AbrirRelGerencial(QStringLiteral("TEF")));
    ASSERT_TRUE(Eps_ImprTextoRelGerencial(QString()));
    ASSERT_TRUE(Eps_FecharCupomNFV(true));
    ASSERT_TRUE(Eps_NumeroCER(QStringLiteral("TEF"), cer));
    EXPECT_EQ(cer, QStringLiteral("0001"));
    ASSERT_TRUE(Eps_NumeroCER(QStringLiteral("NENHUM"), cer));
    EXPECT_EQ(cer, QStringLiteral("0000")) << "the first report's counter";
}

// Every code reads the status record: a clean record counts as done (a refusal's code reopens the
// port first); the paper out waits when it may, and in TEF homologation is only told.
TEST_F(EpsonTest, TheAnalysisReadsTheStatusRecordWhateverTheCode)
{
    EXPECT_TRUE(Eps_AnalisarRetorno(0, true));
    EXPECT_TRUE(Eps_AnalisarRetorno(2, true));
    EXPECT_TRUE(log().contains(QStringLiteral("EPSON_Serial_Fechar_Porta( )"))) << "the port was reopened";

    ASSERT_EQ(controle("papel", "fim"), 1);
    md->gb_SISTHMLGTEF = true;
    operador->esperarMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rRetorno em Status 3:\rSem papel - \r"));
    EXPECT_FALSE(Eps_AnalisarRetorno(0, true));
    EXPECT_FALSE(Eps_AnalisarRetorno(0, false)) << "told to nobody, still refused";
    EXPECT_TRUE(esperas.empty());

    md->gb_SISTHMLGTEF = false;
    aoEsperar = [this](int ms) {
        if (ms == 15000)
            controle("papel", "normal");
    };
    operador->esperarMensagem(QStringLiteral("Impressora fiscal SEM PAPEL.\rPor favor, verifique a bobina da impressora antes de continuar."))
        .esperarMensagem(QStringLiteral("Aguarde, verificando a impressora..."));
    EXPECT_FALSE(Eps_AnalisarRetorno(0, true));
    EXPECT_TRUE(md->bECFRestaurouErro) << "the paper came back during the wait";
}

// The counters read for a document's number are not judged, yet a printer that does not answer
// gives no number: the caller must not store a blank or stale COO or CRZ as the document's.
TEST_F(EpsonTest, ThePrinterThatDoesNotAnswerGivesNoCooNorCrz)
{
    ASSERT_TRUE(Eps_LeituraX());
    QString coo, crz;
    ASSERT_TRUE(Eps_NumeroCupom(coo));
    EXPECT_EQ(coo, QStringLiteral("000001"));
    ASSERT_TRUE(Eps_ObterCRZ(crz));
    EXPECT_EQ(crz, QStringLiteral("000000"));

    ASSERT_EQ(controle("ligada", "0"), 1);
    EXPECT_FALSE(Eps_NumeroCupom(coo));
    EXPECT_TRUE(coo.isEmpty()) << coo.toStdString();
    EXPECT_FALSE(Eps_ObterCRZ(crz));
    EXPECT_TRUE(crz.isEmpty()) << crz.toStdString();
    EXPECT_TRUE(operador->semRespostasPendentes());
}

// The status record lost on the line while the port reopens: a command the printer refused is
// still a failure (it was done only when its own answer said so).
TEST_F(EpsonTest, ARefusedCommandWhoseStatusIsNotReadIsNotTakenAsDone)
{
    ASSERT_TRUE(Eps_LeituraX());
    const auto item = [] {
        return Eps_RegistrarItem({.sCodigo = QStringLiteral("10"), .sDescricao = QStringLiteral("PASTEL"),
                                  .sAliquota = QStringLiteral("1800"), .sQuantidade = QStringLiteral("1"),
                                  .sValorUnitario = QStringLiteral("6,00")});
    };
    // no coupon open: the item is refused
    ASSERT_EQ(controle("estado", "mudo"), 1);
    operador->esperarMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro de comunicação, a função não conseguiu enviar o comando."));
    EXPECT_FALSE(item());
    EXPECT_TRUE(operador->semRespostasPendentes()) << operador->textos().join('|').toStdString();
    // a command the printer took counts as done, its status lost all the same
    ASSERT_EQ(controle("estado", "mudo"), 1);
    EXPECT_TRUE(Eps_AbrirCupom(QString(), 0));
    EXPECT_TRUE(item());
    EXPECT_TRUE(operador->mensagens.size() == 1) << operador->textos().join('|').toStdString();
}

// The bound card receipt takes the amount with its two decimals and the one parcel: the amount
// the printer binds is the one asked, never one scaled by a stray argument.
TEST_F(EpsonTest, ABoundReceiptBindsTheAmountAskedOfTheCardPayment)
{
    ASSERT_TRUE(Eps_ProgramarFormaPagamento(QStringLiteral("Cartao"), QStringLiteral("2"), QStringLiteral("1")));
    EXPECT_TRUE(log().contains(QStringLiteral("EPSON_Config_Forma_Pagamento( 1 , 02 , Cartao)"))) << log().right(300).toStdString();
    ASSERT_TRUE(Eps_LeituraX());
    const struct { const char *valor; bool aceito; const char *impresso; } casos[] = {
        {"4,25", true, "4,25"},
        {"10", true, "10,00"},
        {"10,01", false, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        ASSERT_TRUE(Eps_AbrirCupom(QString(), 0));
        ASSERT_TRUE(Eps_RegistrarItem({.sCodigo = QStringLiteral("10"), .sDescricao = QStringLiteral("PASTEL"),
                                       .sAliquota = QStringLiteral("1800"), .sQuantidade = QStringLiteral("1"),
                                       .sUnidade = QStringLiteral("UN"), .sValorUnitario = QStringLiteral("10,00")}));
        ASSERT_TRUE(Eps_FinalizarCupom({.sNumSerie = QStringLiteral("SERIE"), .sCOO = QStringLiteral("2"),
                                        .sCCF = QStringLiteral("1"), .Finalizadores = {pagamento("Cartao", 10)}}));
        const QString antes = bobina();
        if (!c.aceito)
            operador->esperarMensagemContendo(QStringLiteral("RETORNO DA IMPRESSORA FISCAL"));
        EXPECT_EQ(Eps_AbrirCupomNFV(QStringLiteral("Cartao"), QString::fromLatin1(c.valor)), c.aceito);
        if (!c.aceito)
            continue;
        const QString recibo = bobina().mid(antes.size());
        EXPECT_TRUE(recibo.contains(QStringLiteral("COMPROVANTE DE CREDITO OU DEBITO")));
        EXPECT_TRUE(recibo.contains(QRegularExpression(QStringLiteral("^Cartao\\.+") + QString::fromLatin1(c.impresso) + QLatin1Char('$'),
                                                             QRegularExpression::MultilineOption))) << recibo.toStdString();
        ASSERT_TRUE(Eps_ImprimirTextoNF(QStringLiteral("VIA DO CLIENTE")));
        ASSERT_TRUE(Eps_FecharCupomNFV(true));
    }
}
