// An online order whose fiscal coupon is printed at the import, killed at each step between the
// stored sale and its imported mark, across processes: a child opens the cash register on a data
// folder with the fiscal printer simulator, another runs the monitor's cycle and dies at the chosen
// step, a fresh process starts as the program does, and a last one runs the cycle again. The order
// must end imported once: its coupon on the paper once, no coupon left open, the platform told
// "imported" once and never "turned down".
#include "OnlineTeste.h"

#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/startup/TMDGanchos.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "production/ConferenciaPedido.h"
#include "production/ImprimirDepto.h"
#include "sale/delivery/RegistroDelivery.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/model/TMD.h"
#include "sale/online/ImportacaoZuntFood.h"
#include "sale/online/TMDZuntFood.h"
#include "support/QuedaProcesso.h"

#include <QTemporaryDir>

namespace {

const char *const kFaseOnline = "MENDRO_QUEDA_CONCLUSAO_ONLINE";         // preparar | importar | recuperar
const char *const kDadosOnline = "MENDRO_QUEDA_CONCLUSAO_ONLINE_DADOS";
const char *const kPontoOnline = "MENDRO_QUEDA_CONCLUSAO_ONLINE_PONTO";
const char *const kPlataformaOnline = "MENDRO_QUEDA_CONCLUSAO_ONLINE_PLATAFORMA";
// "S": the order's conference with the customer's data is printed on the fiscal printer too.
const char *const kConferenciaOnline = "MENDRO_QUEDA_CONCLUSAO_ONLINE_CONFERENCIA";

using namespace QuedaProcesso;

class FilhoQuedaConclusaoOnline : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseOnline);
        const QString dados = qEnvironmentVariable(kDadosOnline);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        md.sPathLOG = dados + QLatin1Char('/');
        Untmd::gb_VendDeliFisc = true;
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        QString serie;
        ASSERT_TRUE(Untbematech::Bem1_NumSerie(serie));
        serie = serie.trimmed();
        morrerEm(qEnvironmentVariable(kPontoOnline));
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(100), true));
            const QList<std::pair<const char *, QString>> config{
                {"CFG_ZUNTFOODAPP", QStringLiteral("S")},
                {"CFG_ZFDENDERECOWEBSERVICE", qEnvironmentVariable(kPlataformaOnline)},
                {"CFG_ZFDUSUARIOWEBSERVICE", QStringLiteral("loja1")},
                {"CFG_ZFDSENHAWEBSERVICE", QStringLiteral("segredo")},
                {"CFG_ZFDTOKENWEBSERVICE", QString()},
                {"CFG_ZFDTOKENDATA", QString()},
                {"CFG_MOMENTOIMPRESSAOCUPOMDELIVERY", QStringLiteral("V")},
                {"CFG_DELIMPCUPDADOSCLI", qEnvironmentVariable(kConferenciaOnline)},
                {"CFG_DELIMPCONFRELGERENCIAL", qEnvironmentVariable(kConferenciaOnline)}};
            for (const auto &[k, v] : config)
                ASSERT_EQ(md.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                                        "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                                         3, TMDDatabase::ibtAuxiliar, {{"K", QString::fromLatin1(k)}, {"V", v}}),
                          TMDDatabase::rsOk);
            ASSERT_EQ(md.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES "
                                                    "(1, 1, 1, 'Dinheiro') MATCHING (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO)"),
                                     3, TMDDatabase::ibtAuxiliar),
                      TMDDatabase::rsOk);
            ASSERT_EQ(md.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CADECFALIQUOTA (LOJ_CODIGO, ECF_NUMSERIE, ECF_INDICEALIQUOTA, ECF_ALIQUOTA) "
                                                    "VALUES (1, :S, 1, 18) MATCHING (LOJ_CODIGO, ECF_NUMSERIE, ECF_INDICEALIQUOTA)"),
                                     3, TMDDatabase::ibtAuxiliar, {{"S", serie}}),
                      TMDDatabase::rsOk);
        } else if (fase == QLatin1String("recuperar")) {
            RegistrarCaixa();
            RegistrarDelivery();
            // What the shell fills for a delivery sale the recovery finishes.
            auto &srv = Untfuncoes::QuedaServicos::instancia();
            srv.imprimirDadosClienteDelivery = Untfuncoes::ImprimirDadosClienteDelivery;
            srv.enviarTRP = [](bool, const QTime &) {};
            srv.imprimirDepto = [](bool, bool, bool) {
                const ClientDataSet &v = MDVenda->cdsVenda;
                Producao::ProducaoVenda(ModuloAtual(), v.FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                        int(v.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()), true);
            };
            TMDGanchos::instancia().tratarQuedaSistema(md);
        } else {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            md.CarregarConfigGeral();
            // As the monitor's opening leaves the delivery module on a fiscal terminal.
            TmdDelivery::criar().sVEN_NUMSERIE = serie;
            const ZuntFoodImpo::Ciclo c = ZuntFoodImpo::AtualizarConsulta();
            EXPECT_FALSE(c.falhaBusca);
            EXPECT_EQ(c.recusados, 0) << prompter.textos().join('|').toStdString();
        }
        TmdDelivery::liberar();
        TMDZuntFood::liberar();
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registradoOnline = registrarFilho<FilhoQuedaConclusaoOnline>(kFaseOnline, "FilhoQuedaConclusaoOnline", __FILE__, __LINE__);

// The store prepared, the monitor's cycle killed at `ponto`, the program started again and the
// cycle run once more.
void cairERecomecar(const PastaFilho &pasta, const char *ponto)
{
    const Resultado prep = pasta.filho(QStringLiteral("preparar"));
    ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
    const Resultado queda = pasta.filho(QStringLiteral("importar"), QString::fromLatin1(ponto));
    ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
    const Resultado rec = pasta.filho(QStringLiteral("recuperar"));
    ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
    const Resultado cont = pasta.filho(QStringLiteral("importar"));
    ASSERT_EQ(cont.codigo, 0) << cont.saida.toStdString();
}

// The order builder of the online fixture.
struct PedidosDaPlataforma : OnlineTeste
{
    using OnlineTeste::pedido;
};

TEST(QuedaConclusaoOnline, OrderKilledAtEachStepOfItsCouponAtTheImportEndsImportedWithOneCoupon)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    const char *const pontos[] = {
        "online.importacao.gravando",        // the sale not stored: imported afresh
        "delivery.cupomexpedicao.itens",     // coupon open with its items: cancelled at start, printed again
        "delivery.cupomexpedicao.fechado",   // closed, the order not marked: marked printed at start
        "online.conclusao.cupom.impresso",   // printed and marked, the order not imported
        "online.conclusao.gravando",         // the imported mark not committed
    };
    for (const char *ponto : pontos) {
        SCOPED_TRACE(ponto);
        QTemporaryDir pastaPlataforma;
        PlataformaTeste plataforma(pastaPlataforma.filePath(QStringLiteral("plataforma")));
        ASSERT_TRUE(plataforma.iniciar());
        plataforma.pedidos({PedidosDaPlataforma::pedido(9001)});
        PastaFilho pasta("FilhoQuedaConclusaoOnline", kFaseOnline, kDadosOnline, kPontoOnline);
        ASSERT_TRUE(pasta.pronta);
        qputenv(kPlataformaOnline, plataforma.endereco().toUtf8());
        ASSERT_NO_FATAL_FAILURE(cairERecomecar(pasta, ponto));

        const QString pedido = QStringLiteral(" FROM VENDA V JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND "
                                              "VD.VEN_CONTROLE = V.VEN_CONTROLE WHERE VD.VDE_PREPEDIDO = '9001'");
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*)") + pedido).asInteger(), 1)
            << "one sale for the order: " << pasta.db.ler(QStringLiteral("SELECT LIST(V.VEN_CONTROLE || V.VEN_SITUACAO || COALESCE(VD.VDE_CALLSTATUS, '-') || COALESCE(VD.VDE_CUPOMFISCAL, '-'))") + pedido).asString().toStdString()
            << pasta.db.ler(QStringLiteral("SELECT LIST(ZFP_TIPO || VEN_CONTROLE) FROM ZUNTFOODPENDENCIA")).asString().toStdString();
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT V.VEN_SITUACAO || VD.VDE_CALLSTATUS || VD.CRP_CODIGO || VD.VDE_CUPOMFISCAL") + pedido).asString(),
                  QStringLiteral("AI2S"));
        EXPECT_EQ(bobina(pasta.dados).count(QStringLiteral("PEDIDO ONLINE: 9001")), 1) << "the order's coupon is on the paper once";
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("aberto")).toInt(), 0) << "no coupon is left open";
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM ZUNTFOODPENDENCIA")).asInteger(), 0);
        EXPECT_EQ(plataforma.status(9001), QStringList{QStringLiteral("STATUS 9001 2 |")});
        EXPECT_FALSE(journal(pasta.dados));
    }
}

// The same order with its conference on the fiscal printer, killed around that conference: the
// start prints it when the printer never took it and never when it did.
TEST(QuedaConclusaoOnline, ConferenceKilledAroundItsPrintingIsOnThePaperOnce)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    const char *const pontos[] = {
        "conferencia.intencao",              // the journal written, the report not opened: printed at start
        "conferencia.impressa",              // the report printed, the journal not cleared: not printed again
        "online.conclusao.dadoscliente.fim", // all done but the kitchen: nothing printed again
    };
    qputenv(kConferenciaOnline, "S");
    for (const char *ponto : pontos) {
        SCOPED_TRACE(ponto);
        QTemporaryDir pastaPlataforma;
        PlataformaTeste plataforma(pastaPlataforma.filePath(QStringLiteral("plataforma")));
        ASSERT_TRUE(plataforma.iniciar());
        plataforma.pedidos({PedidosDaPlataforma::pedido(9002)});
        PastaFilho pasta("FilhoQuedaConclusaoOnline", kFaseOnline, kDadosOnline, kPontoOnline);
        ASSERT_TRUE(pasta.pronta);
        qputenv(kPlataformaOnline, plataforma.endereco().toUtf8());
        ASSERT_NO_FATAL_FAILURE(cairERecomecar(pasta, ponto));

        const QString papel = bobina(pasta.dados);
        EXPECT_EQ(papel.count(QStringLiteral("CONFERENCIA DELIVERY")), 1) << papel.toStdString();
        EXPECT_EQ(papel.count(QStringLiteral("PEDIDO ONLINE: 9002")), 1) << "the order's coupon is on the paper once";
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM I JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = I.LOJ_CODIGO AND "
                                              "VD.CAI_DATA = I.CAI_DATA AND VD.VEN_CONTROLE = I.VEN_CONTROLE WHERE VD.VDE_PREPEDIDO = '9002' AND "
                                              "COALESCE(I.VIT_IMPR, 'N') <> 'S'"))
                      .asInteger(),
                  0)
            << "the kitchen got every item";
        EXPECT_EQ(plataforma.status(9002), QStringList{QStringLiteral("STATUS 9002 2 |")});
        EXPECT_FALSE(journal(pasta.dados));
    }
    qunsetenv(kConferenciaOnline);
}

} // namespace
