// The delivery registrations: the fee options refused, a code taken meanwhile moved to the next,
// and the times in service switched for the next orders.
#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/CadastrosDelivery.h"
#include "sale/delivery/TmdDelivery.h"

using namespace CadastrosDelivery;

namespace {

struct CasoTaxa
{
    bool valor, percentual;
    const char *vlr, *perc;
    const char *recusa; // empty: accepted
};

class OpcoesTaxa : public ::testing::TestWithParam<CasoTaxa>
{};

TEST_P(OpcoesTaxa, RefusedOrAccepted)
{
    const CasoTaxa &c = GetParam();
    Taxa t;
    t.TXE_TRABVALOR = c.valor;
    t.TXE_TRABPERCENTUAL = c.percentual;
    t.TXE_VALOR = Currency::fromString(QString::fromLatin1(c.vlr));
    t.TXE_PERCENTUAL = Currency::fromString(QString::fromLatin1(c.perc));
    EXPECT_EQ(ValidarTaxa(t), QString::fromUtf8(c.recusa)) << c.vlr << " " << c.perc;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OpcoesTaxa,
    ::testing::Values(CasoTaxa{true, true, "5", "10", ""}, CasoTaxa{false, true, "0", "99", ""},
                      CasoTaxa{false, true, "0", "99,01", "Digite um Percentual menor que 100%."},
                      CasoTaxa{false, true, "0", "100", "Digite um Percentual menor que 100%."},
                      CasoTaxa{false, true, "0", "0", "Digite um Percentual maior que zero."},
                      CasoTaxa{true, false, "0", "0", ""}, CasoTaxa{true, false, "-1", "0", "Digite um valor maior ou igual a zero."},
                      CasoTaxa{false, false, "5", "0",
                               "Selecione uma opção de trabalho. \nIndique se irá trabalhar com valor e/ou percentual."}));

using CadastrosNaLoja = DeliveryTeste;

TEST_F(CadastrosNaLoja, AFeeCodeTakenMeanwhileMovesToTheNextAndBothOptionsAreStored)
{
    Taxa t;
    t.TXE_REFERENCIA = QStringLiteral("Zona Norte");
    t.TXE_TRABVALOR = t.TXE_TRABPERCENTUAL = true;
    t.TXE_VALOR = Currency(5);
    t.TXE_PERCENTUAL = Currency(10);
    int codigo = 1; // taken by the fixture's fee
    ASSERT_TRUE(GravarTaxa(1, codigo, true, t));
    EXPECT_EQ(codigo, 2);
    Taxa lida;
    bool encontrado = false;
    ASSERT_TRUE(LerTaxa(1, 2, lida, encontrado));
    ASSERT_TRUE(encontrado);
    EXPECT_TRUE(lida.TXE_TRABVALOR && lida.TXE_TRABPERCENTUAL);
    EXPECT_EQ(lida.TXE_VALOR, Currency(5));
    EXPECT_EQ(lida.TXE_PERCENTUAL, Currency(10));

    const Regiao r{QStringLiteral("Norte"), 2};
    int reg = 1;
    ASSERT_TRUE(GravarRegiao(1, reg, true, r));
    Regiao rl;
    ASSERT_TRUE(LerRegiao(1, 1, rl, encontrado));
    EXPECT_TRUE(encontrado);
    EXPECT_EQ(rl.TXE_CODIGO, 2);
}

TEST_F(CadastrosNaLoja, TimesInServiceGoIntoTheNextOrderWithoutARestart)
{
    int producao = 1, entrega = 2;
    ASSERT_TRUE(GravarTempo(1, producao, true, {QStringLiteral("Cozinha"), 25}));
    ASSERT_TRUE(GravarTempo(1, entrega, true, {QStringLiteral("Moto"), 30}));
    ASSERT_TRUE(AlterarTemposEmServico(producao, entrega));
    EXPECT_EQ(MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTEMPOPRODUCAO")), QStringLiteral("1"));
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    EXPECT_EQ(ler("SELECT TVD_CODPRODUCAO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("1"));
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, venda, numeroPedido(venda), 7));
    EXPECT_EQ(ler("SELECT TVD_CODENTREGA FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("2"));
}

} // namespace
