// The Daruma driver over its simulated library: the facade's closing of a bound receipt or
// management report closes whichever is open (a receipt of money left open is cancelled) and
// answers false with none open; the day opening fails when the printer refuses its initial cash;
// a coupon number not read is no answer.
#include "fabricantes_support.h"

#include "fiscal/ecf/drivers/DriverDaruma.h"
#include "fiscal/ecf/drivers/Untdarumaframework.h"

using namespace Untdarumaframework;

namespace {

const QString kDarumaDesligada = QStringLiteral("Impressora fiscal desligada ou off-line (erro de comunicação). Por "
                                          "favor, verifique se ela está ligada, on-line e o cabo de dados dela.");
const QString kDarumaAguarde = QStringLiteral("Aguarde, verificando a impressora...");

class DarumaTest : public FabricanteTeste
{
protected:
    DarumaTest() : FabricanteTeste(QStringLiteral("DARUMA"), "DarumaFrameWork.so", 1, &Untdarumaframework::CarregarBiblioteca) {}

    DriverDaruma driver;

    // The printer's open document, as its status query tells it.
    QString aberto()
    {
        if (DarF_ComprovanteNFNaoVinculadoAberto())
            return QStringLiteral("recebimento");
        if (DarF_RGAberto())
            return QStringLiteral("gerencial");
        if (DarF_ComprovanteNFVinculadoAberto())
            return QStringLiteral("vinculado");
        return QStringLiteral("nenhum");
    }
};

} // namespace

TEST_F(DarumaTest, ClosingTheNonFiscalDocumentClosesWhicheverIsOpenAndNoneIsAFailure)
{
    ASSERT_TRUE(DarF_RegistrarTotalizadorNaoFiscal(QStringLiteral("RECEBIMENTO")));
    ASSERT_TRUE(DarF_LeituraX());
    QString indice;
    ASSERT_TRUE(DarF_RetornaIndiceComprovanteNaoFiscal(QStringLiteral("RECEBIMENTO"), indice));

    struct Caso
    {
        const char *nome;
        std::function<void()> abrir;
        bool fecha;
        const char *comando; // what reaches the printer, none when null
    };
    const Caso casos[] = {
        {"nothing open", [] {}, false, nullptr},
        {"management report", [] {
             ASSERT_TRUE(DarF_AbrirRelGerencial());
             ASSERT_TRUE(DarF_RelGerencial(QStringLiteral("LINHA")));
         }, true, "iRGFechar_ECF_Daruma"},
        {"receipt of money left open by a refused payment", [&] {
             operador->esperarMensagemContendo(QStringLiteral("RETORNO DA IMPRESSORA FISCAL"));
             ASSERT_FALSE(DarF_RecebimentoNaoFiscal(QString(), QString(), QString(), indice, QString(),
                                                    {QStringLiteral("500")}, {QStringLiteral("Cheque")}));
         }, true, "iCNFCancelar_ECF_Daruma"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.abrir();
        const qsizetype antes = log().size();
        EXPECT_EQ(driver.FecharCupomNFV(true), c.fecha);
        const QString depois = log().mid(antes);
        EXPECT_FALSE(depois.contains(QStringLiteral("iCCDFechar_ECF_Daruma"))) << depois.toStdString();
        if (c.comando) {
            EXPECT_TRUE(depois.contains(QLatin1String(c.comando))) << depois.toStdString();
        }
        EXPECT_EQ(aberto(), QStringLiteral("nenhum"));
        EXPECT_TRUE(operador->semRespostasPendentes()) << operador->textos().join('|').toStdString();
        operador->limpar();
    }
}

TEST_F(DarumaTest, ARefusedSupplyFailsTheDayOpening)
{
    // an amount the printer's field does not take: the reading is printed, the supply refused
    operador->esperarMensagemContendo(QStringLiteral("RETORNO DA IMPRESSORA FISCAL"));
    EXPECT_FALSE(DarF_AberturaDoDia(QStringLiteral("100,005"), QStringLiteral("Dinheiro")));
    EXPECT_TRUE(operador->semRespostasPendentes()) << operador->textos().join('|').toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("iSuprimento_ECF_Daruma"))) << log().right(800).toStdString();
    EXPECT_FALSE(bobina().contains(QStringLiteral("100,0"))) << bobina().toStdString();
    // a sound amount opens the day with its supply
    operador->limpar();
    EXPECT_TRUE(DarF_AberturaDoDia(QStringLiteral("100,00"), QStringLiteral("Dinheiro")));
    EXPECT_TRUE(bobina().contains(QStringLiteral("100,00"))) << bobina().toStdString();
    EXPECT_TRUE(operador->mensagens.empty()) << operador->textos().join('|').toStdString();
}

TEST_F(DarumaTest, ACouponNumberTheOffLinePrinterDidNotGiveIsAFailure)
{
    QString coo = QStringLiteral("000041");
    ASSERT_EQ(controle("ligada", "0"), 1);
    // the printer is back during the recovery's wait: the query stays refused
    aoEsperar = [this](int) { controle("ligada", "1"); };
    operador->esperarMensagem(kDarumaDesligada).esperarMensagem(kDarumaAguarde);
    EXPECT_FALSE(DarF_NumeroCupom(coo));
    EXPECT_EQ(coo, QStringLiteral("000041")); // untouched
    EXPECT_TRUE(operador->semRespostasPendentes()) << operador->textos().join('|').toStdString();
    EXPECT_TRUE(DarF_NumeroCupom(coo));
    EXPECT_EQ(coo, QStringLiteral("000000"));
}

// The facade's item on the Daruma: "D" or "A" followed by the kind, and the sale's own value, which
// the printer turns into the amount of a percentage.
TEST_F(DarumaTest, TheItemTakesItsAdjustmentKindAndTheSalesValue)
{
    ASSERT_TRUE(DarF_LeituraX());
    ASSERT_TRUE(DarF_AbrirCupom(QString(), QString(), QString()));
    struct Caso { const char *descAcres, *tipo, *valor, *enviado, *impresso; };
    const Caso casos[] = {
        {"d", "%", "10,00", "'D%', '10,00'", "-1,20"},
        {"A", "$", "1,00", "'A$', '1,00'", "1,00"},
        {"D", "%", "0", "'D%', '0'", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.descAcres) + c.tipo + c.valor);
        const qsizetype antes = log().size();
        const qsizetype impressoAntes = bobina().size();
        EXPECT_TRUE(driver.RegistrarItemECF({.sCodigo = QStringLiteral("10"), .sDescricao = QStringLiteral("PASTEL"),
                                             .sAliquota = QStringLiteral("1800"), .sQuantidade = QStringLiteral("2"),
                                             .sValorUnitario = QStringLiteral("6,00"), .sUnidade = QStringLiteral("UN"),
                                             .sDescAcres = QLatin1String(c.descAcres), .sTipoDesconto = QLatin1String(c.tipo),
                                             .sValorDesconto = QLatin1String(c.valor)}));
        const QString novo = log().mid(antes);
        EXPECT_TRUE(novo.contains(QStringLiteral("iCFVender_ECF_Daruma( '1800', '2', '6,00', %1, '10', 'UN', 'PASTEL' )")
                                      .arg(QLatin1String(c.enviado))))
            << novo.toStdString();
        if (c.impresso) {
            const QString impresso = bobina().mid(impressoAntes);
            EXPECT_TRUE(impresso.contains(QLatin1String(c.impresso))) << impresso.toStdString();
        }
    }
}
