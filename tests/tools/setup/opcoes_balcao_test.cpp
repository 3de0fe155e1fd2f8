// The setup's counter options on a prepared demo store: the touch layout the manager then sells
// on, and the consumer identification at the start of a sale; the kiosk's demo products.
#include "DemoSetup.h"

#include "fiscal/ecf/TMDFiscal.h"
#include "kiosk/SubProdutoQuiosque.h"
#include "loyalty/CupomPromocional.h"
#include "sale/finalize/IdentificacaoPinPad.h"
#include "sale/model/TMD.h"
#include "kit/access/RegrasLogin.h"
#include "kit/Sessao.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class OpcoesBalcao : public ::testing::Test
{
protected:
    QTemporaryDir pasta;

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        const QString simulador = pasta.filePath(QStringLiteral("ecf-sim"));
        QDir().mkpath(simulador);
        qputenv("MENDRO_ECF_SIM_DIR", simulador.toLocal8Bit());
        QStringList relatorio;
        QString erro;
        ASSERT_TRUE(DemoSetup::criar(pasta.path(), relatorio, erro)) << erro.toStdString();
    }
    void TearDown() override
    {
        TMDCore::forget(&md);
        qunsetenv("MENDRO_ECF_SIM_DIR");
    }
    // The program starts on the folder and the manager logs in.
    void entrar()
    {
        TMDCore::makeCurrent(&md);
        ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
        const auto login = RegrasLogin::validarLogin(md, QStringLiteral("GERENTE"), QStringLiteral("1234"), md.iLojaPadrao);
        ASSERT_TRUE(login.ok()) << login.mensagem.toStdString();
        Sessao::entrar(md, login);
    }

    ScriptedPrompter prompter;
    TMD md;
};

TEST_F(OpcoesBalcao, LayoutReachesTheManagersTouchScreenAndRefusesUnknownValues)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::definirLayoutVenda(pasta.path(), 2, erro)) << erro.toStdString();
    EXPECT_FALSE(DemoSetup::definirLayoutVenda(pasta.path(), 3, erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("inválido")));
    entrar();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(md.LerConfiguracao(QStringLiteral("CFG_LAYOUTVENDA")), QStringLiteral("2"));
    EXPECT_EQ(md.GetLayoutVenda(), lvGrpProdE); // the demo's employees keep the receipt on the left
}

TEST_F(OpcoesBalcao, ConsumerIdentificationAtTheStartOfASaleIsSwitchedOnAndOff)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::definirIdentificacaoConsumidor(pasta.path(), true, erro)) << erro.toStdString();
    entrar();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(md.ConfiguracaoAtiva(QStringLiteral("CFG_BALIDENTCLIAUTO")));
    EXPECT_EQ(md.LerConfiguracao(QStringLiteral("CFG_MOMESOLIDOCUFISCCLI")), QStringLiteral("A"));
    ASSERT_TRUE(DemoSetup::definirIdentificacaoConsumidor(pasta.path(), false, erro)) << erro.toStdString();
    md.CarregarConfigGeral();
    EXPECT_FALSE(md.ConfiguracaoAtiva(QStringLiteral("CFG_BALIDENTCLIAUTO")));
}

// With the dedicated card library, the CPF option has the identification screens offer the PIN pad.
TEST_F(OpcoesBalcao, CpfOnThePinPadIsOfferedOnlyWithItsOption)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::definirTEFDedicado(pasta.path(), erro)) << erro.toStdString();
    ASSERT_TRUE(DemoSetup::definirIdentificacaoConsumidor(pasta.path(), true, erro)) << erro.toStdString();
    ASSERT_TRUE(DemoSetup::definirCPFPinPad(pasta.path(), erro)) << erro.toStdString();
    ASSERT_TRUE(DemoSetup::definirCPFPinPad(pasta.path(), erro)) << erro.toStdString(); // again: nothing changes
    entrar();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(md.bTEF_CAPTURACPFPINPAD);
    EXPECT_TRUE(IdentificacaoPinPad::ClienteInterativo());
}

// The manual sale option turns the terminal's paper invoices on, on the chosen screen, and the
// invoice menu's "Nota Fiscal Manual" with them (it needs the store's own manual sale screens).
TEST_F(OpcoesBalcao, ManualSaleIsReachableFromTheInvoiceMenuOnTheChosenScreen)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::definirVendaManual(pasta.path(), true, erro)) << erro.toStdString();
    entrar();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(md.bPDV_VDMANUAL);
    EXPECT_TRUE(md.bPDV_TOUCHVDMANUAL);
    EXPECT_TRUE(md.ConfiguracaoAtiva(QStringLiteral("CFG_MANTELAESPECIFICA")));
    EXPECT_EQ(md.LerConfiguracao(QStringLiteral("CFG_MANSERIE")), QStringLiteral("1"));
}

// The coupons option: the counter takes promotional coupons with its screen opening by itself, and
// a printed coupon of the demo passes the check; a second run changes nothing.
TEST_F(OpcoesBalcao, PromotionalCouponsAreTakenAtTheCounterAndTheDemoCouponPasses)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::definirCupons(pasta.path(), erro)) << erro.toStdString();
    ASSERT_TRUE(DemoSetup::definirCupons(pasta.path(), erro)) << erro.toStdString();
    entrar();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(CupomPromocional::UtilizaProgramaFidelidade(md, 1, true));
    EXPECT_FALSE(CupomPromocional::UtilizaProgramaFidelidade(md, 5, false)); // manual notes not asked for
    EXPECT_FALSE(CupomPromocional::UtilizaProgramaFidelidade(md, 2, false)); // nor delivery orders
    CupomPromocional::CupomValidado c;
    ASSERT_TRUE(CupomPromocional::ValidarCupomFidelidade(md, QStringLiteral("CORTESIA1"), {}, QDate::currentDate(), true, c))
        << prompter.textos().join('|').toStdString();
    EXPECT_EQ(c.PRM_NOME, QStringLiteral("Coxinha de cortesia"));
    EXPECT_EQ(c.PRO_CODIGO, 1911);
    // The courtesy's product is sold at the coupon's price, not the croquette's 7,00.
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar(QStringLiteral("SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1911 AND PNI_ATIVO = 'S'"), ds, 3),
              TMDDatabase::rsOk);
    ASSERT_FALSE(ds->IsEmpty());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency(), Currency::fromString(QStringLiteral("0.01")));
}

// The tab-card options: the customer asked at a card's first product, the card's area, the coupons
// on cards; every terminal of the demo carries the card sale type code the card sale checks.
TEST_F(OpcoesBalcao, TheCardOptionsSetTheirSettingsAndTheTerminalsCarryTheCardSaleType)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::definirCartaoCliente(pasta.path(), erro)) << erro.toStdString();
    ASSERT_TRUE(DemoSetup::definirCartaoArea(pasta.path(), erro)) << erro.toStdString();
    ASSERT_TRUE(DemoSetup::definirCupons(pasta.path(), erro)) << erro.toStdString();
    entrar();
    ASSERT_FALSE(HasFatalFailure());
    const struct
    {
        const char *chave, *valor;
    } esperadas[] = {{"CFG_CARFECHIMEDIATO", "S"}, {"CFG_CARIDENTCLIVENDA", "S"}, {"CFG_CARIDENTCLIOBRIG", "S"},
                     {"CFG_CARAREA", "S"},         {"CFG_CARAREATIPO", "N"},      {"CFG_CARAREALEGENDA", "Mesa"}};
    for (const auto &e : esperadas)
        EXPECT_EQ(MDSettings(md).LerConfiguracao(QString::fromLatin1(e.chave)), QString::fromLatin1(e.valor)) << e.chave;
    EXPECT_EQ(md.gi_CodiVendSiteCart, 61);
    EXPECT_TRUE(CupomPromocional::UtilizaProgramaFidelidade(md, 4, true));
}

// The delivery coupons option: the delivery orders take the same coupons, their screen opening by
// itself as a touch order starts, and the counter keeps its own.
TEST_F(OpcoesBalcao, PromotionalCouponsAreTakenOnDeliveryOrdersOnlyWithTheirOption)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::definirCuponsDelivery(pasta.path(), erro)) << erro.toStdString();
    entrar();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(CupomPromocional::UtilizaProgramaFidelidade(md, 2, true));
    EXPECT_TRUE(CupomPromocional::UtilizaProgramaFidelidade(md, 1, true)) << "the counter keeps its coupons";
}

} // namespace


namespace {

// The kiosk's demo: its composed sandwich passes the tax checks a kiosk sale makes (the coupon's
// approximate taxes among them), and the pizza's flavours and sizes are told apart at their prices.
TEST_F(OpcoesBalcao, TheKiosksSandwichSellsAndItsPizzaShowsFlavoursAndSizesAtTheirPrices)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::definirQuiosque(pasta.path(), erro)) << erro.toStdString();
    entrar();
    ASSERT_FALSE(HasFatalFailure());
    md.bCFG_TRIBUTOSCF = true;
    QString aliquota, motivo;
    EXPECT_TRUE(TMDFiscal::BuscaAliquota(1710, aliquota, motivo, false)) << motivo.toStdString();

    std::vector<Kiosk::SubProdutoAA> sabores;
    ASSERT_TRUE(Kiosk::ListarSubProdutosAA(1350, 1, tvBalcao, tvNone, 1, sabores));
    QStringList vistos;
    for (const Kiosk::SubProdutoAA &s : sabores)
        vistos << s.PRO_DESCRICAO;
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Pizza calabresa"), QStringLiteral("Pizza marguerita"), QStringLiteral("Pizza doce")}));
    ASSERT_EQ(sabores.size(), 3u);
    EXPECT_EQ(sabores[0].PNI_VALOR, Currency(15)) << "each flavour at its smallest size's price";
    EXPECT_EQ(sabores[1].PNI_VALOR, Currency(24));
    std::vector<NivelEscolhido> niveis;
    ASSERT_TRUE(ListarNiveisProduto(md, 1, 1351, 0, niveis));
    const Kiosk::EscolhaNivelAA tamanhos(1351, niveis, 1);
    QStringList tiles;
    for (const auto &t : tamanhos.Tiles())
        tiles << t.texto + QStringLiteral(" ") + t.valor.format(QStringLiteral("0.00"));
    EXPECT_EQ(tiles, (QStringList{QStringLiteral("Pizza calabresa P 15,00"), QStringLiteral("Pizza calabresa M 20,00"),
                                  QStringLiteral("Pizza calabresa G 25,00")}));
    ASSERT_TRUE(ListarNiveisProduto(md, 1, 1350, 0, niveis));
    ASSERT_EQ(niveis.size(), 1u);
    EXPECT_EQ(niveis.front().PNI_VALOR, Currency(15)) << "the pizza's tile shows the lowest price a pizza is sold at";
}

} // namespace
