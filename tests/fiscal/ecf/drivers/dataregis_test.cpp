// The Dataregis driver over its simulated command interpreter: a coupon with a subtotal discount
// and a refused payment sent again on "yes", supply and withdrawal, the day's state, the payment
// names read by code, a reader meeting an error, the detail-tape download and a closed channel.
#include "fabricantes_support.h"

#include "fiscal/ecf/drivers/DriverDataregis.h"
#include "fiscal/ecf/drivers/Untdataregis.h"

using namespace Untdataregis;

namespace {

class DataregisTest : public FabricanteTeste
{
protected:
    DataregisTest() : FabricanteTeste(QStringLiteral("DATAREGIS"), "DLLG2.so", 6, &Untdataregis::CarregarBiblioteca) {}

    void SetUp() override
    {
        FabricanteTeste::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Dre_AbrirPorta(1));
    }

    bool item(const QString &codAliquota = QStringLiteral("17"))
    {
        ItemDataregis i;
        i.CodAliquota = codAliquota;
        i.CodProduto = QStringLiteral("10");
        i.NomeProduto = QStringLiteral("PASTEL");
        i.PrecoUnitario = QStringLiteral("6,00");
        i.Quantidade = QStringLiteral("2");
        return Dre_VendeItem(CanalSerial, i);
    }

    // The library's own command log, one line per command with its parameters.
    QStringList comandos() const
    {
        const QStringList logs = QDir(pasta.path()).entryList({QStringLiteral("DataRegis_*.LOG")}, QDir::Files);
        if (logs.size() != 1)
            return {};
        QFile f(QDir(pasta.path()).filePath(logs.first()));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                           : QStringList();
    }
};

const QString kComunicacao = QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro de comunicação, a função não conseguiu "
                                            "enviar o comando.\rImpressora desligada ou off-line.");

} // namespace

TEST_F(DataregisTest, ADiscountGoesNegativeAndARefusedPaymentIsSentAgainOnYes)
{
    ASSERT_TRUE(Dre_EmiteLeituraX(CanalSerial, QString(), QString(), QString()));
    ASSERT_TRUE(Dre_AbreCupomFiscal(CanalSerial, QString(), QString(), QString()));
    ASSERT_TRUE(item());
    // "Cheque" is not programmed: refused with its number, name and reason; the operator says yes
    // after programming nothing, then no
    operador->esperarMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro: 11010 - ErroCMDForaDeSequencia\r\r"
                                             "Motivo: Comando não permitido no estado atual do ECF."))
        .esperarMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro: 11010 - ErroCMDForaDeSequencia\r\r"
                                        "Motivo: Comando não permitido no estado atual do ECF."))
        .responder(true, QStringLiteral("Impressora não responde, tentar imprimir novamente?"))
        .responder(false, QStringLiteral("Impressora não responde, tentar imprimir novamente?"));
    EXPECT_FALSE(Dre_FinalizarCupom(CanalSerial, QStringLiteral("S"), QStringLiteral("2"), QStringLiteral("1"),
                                    QStringLiteral("D"), QStringLiteral("$"), QStringLiteral("2,00"),
                                    {pagamento("Dinheiro", 5), pagamento("Cheque", 5)}, {}));
    ASSERT_EQ(r07.size(), 1u) << "the accepted payment was recorded once";
    EXPECT_TRUE(bobina().contains(QStringLiteral("2,00"))) << "the subtotal discount";
    // the operator changes the payment: the coupon closes with what is missing
    EXPECT_TRUE(Dre_FinalizarCupom(CanalSerial, QStringLiteral("S"), QStringLiteral("2"), QStringLiteral("1"), QString(),
                                   QString(), QStringLiteral("0,00"), {pagamento("Dinheiro", 5)}, {QStringLiteral("VOLTE")}));
    bool erro = true;
    EXPECT_FALSE(Dre_CupomFiscalAberto(CanalSerial, erro));
    EXPECT_FALSE(erro);
}

TEST_F(DataregisTest, SupplyAndWithdrawalMoveTheCashAndTheDayStaysOpenUntilTheReduction)
{
    // a printer never reduced counts its day open: the first document opens it
    bool aberto = false;
    ASSERT_TRUE(Dre_DiaAberto(CanalSerial, aberto));
    EXPECT_TRUE(aberto);
    QString data;
    ASSERT_TRUE(Dre_DataMovimento(CanalSerial, data, QString()));
    EXPECT_EQ(data, QStringLiteral("00/00/00"));
    ASSERT_TRUE(Dre_Suprimento(CanalSerial, QStringLiteral("50,00")));
    ASSERT_TRUE(Dre_Sangria(CanalSerial, QStringLiteral("20,00")));
    ASSERT_TRUE(Dre_DiaAberto(CanalSerial, aberto));
    EXPECT_TRUE(aberto);
    ASSERT_TRUE(Dre_DataMovimento(CanalSerial, data, QString()));
    EXPECT_EQ(data, QStringLiteral("14/12/26"));
    ASSERT_TRUE(Dre_EmiteReducaoZ(CanalSerial, QString(), QString()));
    QString d, h;
    ASSERT_TRUE(Dre_DataHoraReducao(CanalSerial, d, h));
    EXPECT_EQ(d, QStringLiteral("14/12/26"));
    EXPECT_EQ(h, QStringLiteral("10:00:00"));
    ASSERT_TRUE(Dre_DiaAberto(CanalSerial, aberto));
    EXPECT_FALSE(aberto) << "reduced on the printer's own date";
}

// With the day's indicator down the day check compares the printer's date with the last
// reduction's: a date the printer did not give fails the check (told to the operator), never
// taken as a closed day, which would have the caller open a day or skip a reduction.
TEST_F(DataregisTest, ADateThePrinterDoesNotGiveFailsTheDayCheck)
{
    ASSERT_TRUE(Dre_Suprimento(CanalSerial, QStringLiteral("50,00")));
    ASSERT_TRUE(Dre_EmiteReducaoZ(CanalSerial, QString(), QString()));
    struct Caso { const char *falha; bool resposta; };
    const Caso casos[] = {{"Data", false}, {"DataReducao", false}, {"", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.falha);
        ASSERT_EQ(controle("falhar_leitura", c.falha), 1);
        if (!c.resposta)
            operador->esperarMensagemContendo(QStringLiteral("RETORNO DA IMPRESSORA FISCAL"));
        bool aberto = true;
        EXPECT_EQ(Dre_DiaAberto(CanalSerial, aberto), c.resposta);
        EXPECT_FALSE(aberto);
        EXPECT_TRUE(operador->semRespostasPendentes()) << operador->textos().join('|').toStdString();
    }
}

TEST_F(DataregisTest, PaymentNamesAreTheProgrammedOnesInCodeOrder)
{
    ASSERT_LE(Dre_DefineMeioPagamento(CanalSerial, QStringLiteral("1"), QString(), QStringLiteral("Cartao"),
                                      QStringLiteral("True")), 0);
    QString formas;
    ASSERT_TRUE(Dre_RetornarFormasPagtoECF(formas));
    EXPECT_EQ(formas, QStringLiteral("Dinheiro,Cartao,"));
}

TEST_F(DataregisTest, AReaderThatMeetsAnErrorAnswersTheErrorsNameAndTheAnalysisTellsIt)
{
    EXPECT_EQ(Dre_LeInteiro(CanalSerial, QStringLiteral("NADA")), QStringLiteral("ErroParametroInvalido"));
    operador->esperarMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro: 1001 - ErroParametroInvalido\r\r"
                                             "Motivo: Parâmetro inválido ou ausente."));
    EXPECT_FALSE(Dre_AnalisarRetorno(Ret1, 1, true));
    // in mode 0 an error other than 11010 answers false and tells nothing
    EXPECT_FALSE(Dre_AnalisarRetorno(Ret1, 0, true));
}

TEST_F(DataregisTest, DetailTapeDownloadByCooWritesThePrintedLines)
{
    ASSERT_TRUE(Dre_EmiteLeituraX(CanalSerial, QString(), QString(), QString()));
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("fita.txt"));
    ASSERT_TRUE(Dre_DownloadMFD(arquivo, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("25")));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("RESTAURANTE SIMULADO LTDA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\n")));
}

TEST_F(DataregisTest, AClosedChannelGivesTheCommunicationMessage)
{
    ASSERT_TRUE(Dre_FecharPorta());
    QString data = QStringLiteral("14/12/26");
    const struct
    {
        const char *nome;
        std::function<bool()> operacao;
    } casos[] = {
        {"X reading", [] { return Dre_EmiteLeituraX(CanalSerial, QString(), QString(), QString()); }},
        // a day whose state was not read is no day without movement
        {"movement date", [&] { return Dre_DataMovimento(CanalSerial, data, QString()); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        operador->esperarMensagem(kComunicacao);
        EXPECT_FALSE(c.operacao());
        EXPECT_TRUE(operador->semRespostasPendentes()) << operador->textos().join('|').toStdString();
    }
    EXPECT_EQ(data, QStringLiteral("14/12/26"));
}

// The commands the library offers beyond the program's own: each answers the library's error
// number unjudged, and the readers keep the answer or the error's name.
TEST_F(DataregisTest, AnOfferedCommandAnswersTheLibrarysErrorNumberUnjudged)
{
    EXPECT_LE(Dre_AvancaPapel(CanalSerial, QStringLiteral("3")), 0);
    EXPECT_GT(Dre_AvancaPapel(CanalSerial, QStringLiteral("0")), 0) << "a bad parameter is the library's error";
    EXPECT_EQ(QString::fromLatin1(Memoria1).trimmed(), QStringLiteral("ErroParametroInvalido"));
    QString resposta;
    EXPECT_GT(Dre_LeDepartamento(CanalSerial, QStringLiteral("1"), QStringLiteral("COZINHA"), resposta), 0);
    EXPECT_EQ(resposta.trimmed(), QStringLiteral("ErroComandoDesconhecido"));
    EXPECT_GT(Dre_ExpulsaDocumento(CanalSerial), 0);
    EXPECT_TRUE(operador->semRespostasPendentes()) << "nothing told: the caller judges";
}

TEST_F(DataregisTest, AMemoryFieldIsShownAsMoneyWithTheCurrencySymbol)
{
    md->sMOE_SIMBOLO = QStringLiteral("R$");
    const struct { const char *campo, *resultado; } casos[] = {
        {"0001234,50", "R$   1234,50"},
        {"0000000,05", "R$      0,05"},
        {"12 4,5 ", "R$1204,50"},
    };
    for (const auto &c : casos) {
        QString r;
        Dre_AuxAcertaCampo(QString::fromLatin1(c.campo), r);
        EXPECT_EQ(r, QString::fromLatin1(c.resultado)) << c.campo;
    }
}

// The facade's item on the Dataregis: an ICMS item of department "01" with its whole description
// and its tax code as the rate's percentage, the untaxed groups as -2 (F), -3 (I) and -4 (N); the
// item's adjustment follows with its kind and value, a discount with its minus sign (without it
// the library would add the discount to the item).
TEST_F(DataregisTest, TheItemGoesWithItsRateAsAPercentageAndItsAdjustmentAfterIt)
{
    ASSERT_TRUE(Dre_EmiteLeituraX(CanalSerial, QString(), QString(), QString()));
    ASSERT_TRUE(Dre_AbreCupomFiscal(CanalSerial, QString(), QString(), QString()));
    DriverDataregis driver;
    const QString descricao = QStringLiteral("PASTEL DE QUEIJO COM CATUPIRY GRANDE");
    struct Caso { const char *aliquota, *descAcres, *tipo, *valor, *percentual, *ajuste, *impresso; };
    const Caso casos[] = {
        {"18,00", "D", "%", "0", "18,00", nullptr, "T1800"},
        {"F", "D", "%", "0", "-2", nullptr, "F1"},
        {"I", "D", "%", "0", "-3", nullptr, "I1"},
        {"N", "D", "%", "0", "-4", nullptr, "N1"},
        {"18,00", "D", "$", "1,00", "18,00", "AcresceItemFiscal ValorAcrescimo=-1,00", "desconto item 005"},
        {"F", "a", "%", "10,00", "-2", "AcresceItemFiscal ValorPercentual=10,00", "acrescimo item 006"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.aliquota) + c.descAcres + c.valor);
        const qsizetype antes = comandos().size();
        const qsizetype impressoAntes = bobina().size();
        EXPECT_TRUE(driver.RegistrarItemECF({.sCodigo = QStringLiteral("10"), .sDescricao = descricao,
                                             .sAliquota = QStringLiteral("1800"), .sQuantidade = QStringLiteral("2"),
                                             .sValorUnitario = QStringLiteral("6,00"),
                                             .sCodigoAliquota = QLatin1String(c.aliquota), .sUnidade = QStringLiteral("UN"),
                                             .sDescAcres = QLatin1String(c.descAcres), .sTipoDesconto = QLatin1String(c.tipo),
                                             .sValorDesconto = QLatin1String(c.valor)}));
        const QStringList novos = comandos().mid(antes);
        ASSERT_EQ(novos.size(), c.ajuste ? 2 : 1) << novos.join('|').toStdString();
        EXPECT_EQ(novos[0], QStringLiteral("VendaDeItem AliquotaICMS=True CodDepartamento=01 CodProduto=10 NomeProduto=") + descricao
                                + QStringLiteral(" PercentualAliquota=%1 PrecoUnitario=6,00 Quantidade=2 Unidade=UN")
                                      .arg(QLatin1String(c.percentual)));
        if (c.ajuste) {
            EXPECT_EQ(novos[1], QLatin1String(c.ajuste));
        }
        const QString impresso = bobina().mid(impressoAntes);
        EXPECT_TRUE(impresso.contains(QLatin1String(c.impresso))) << impresso.toStdString();
    }
    const QString papel = bobina();
    EXPECT_TRUE(papel.contains(QStringLiteral("-1,00")));
    EXPECT_TRUE(papel.contains(QStringLiteral("1,20"))) << "10 % of 12,00";
}
