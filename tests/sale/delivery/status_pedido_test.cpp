// The status reply picker of an order from outside: the choices of each channel and the
// confirmation with its observation.
#include "DeliveryTeste.h"

#include "core/settings/TMDSettings.h"
#include "sale/delivery/StatusPedidoDelivery.h"

using namespace StatusPedidoDelivery;

namespace {

class StatusPedido : public DeliveryTeste
{
protected:
    void dadosExtras() override
    {
        DeliveryTeste::dadosExtras();
        for (const auto &[canal, codigo, desc, obs] :
             {std::tuple{1, 1, "RECEBIDO", "N"}, std::tuple{1, 2, "EM PRODUÇÃO", "N"}, std::tuple{1, 6, "ATRASADO", "S"},
              std::tuple{4, 4, "ENTREGUE AO CLIENTE", "N"}, std::tuple{4, 5, "PRONTO", "N"}, std::tuple{4, 7, "CANCELADO", "S"}})
            executar(QStringLiteral("INSERT INTO CALLRETORNOSTATUSPEDIDO (LOJ_CODIGO, CAC_CODIGO, CRP_CODIGO, CRP_DESCRICAO, CRP_OBSOBRIGATORIA) "
                                    "VALUES (1, :C, :K, :D, :O)"),
                     {{"C", canal}, {"K", codigo}, {"D", QString::fromUtf8(desc)}, {"O", QString::fromLatin1(obs)}});
    }
    void configurar(const char *chave, const char *valor)
    {
        executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, "
                 "CFG_HABILITACAO)",
                 {{"K", QString::fromLatin1(chave)}, {"V", QString::fromLatin1(valor)}});
        ASSERT_TRUE(MDSettings->CarregarConfigGeral());
    }
};

TEST_F(StatusPedido, CallCentreTextLayoutStartsOnReceivedAndStoresTheServerTime)
{
    configurar("CFG_CALLTIPOLAYOUT", "2");
    std::vector<Opcao> opcoes;
    int atual = -1;
    ASSERT_TRUE(CarregarOpcoes(opcoes, atual));
    ASSERT_EQ(opcoes.size(), 3u);
    EXPECT_EQ(opcoes[size_t(atual)].DESCRICAO, QStringLiteral("1 - RECEBIDO"));
    EXPECT_FALSE(ObservacaoLiberada(&opcoes[size_t(atual)]));
    QString obs = QStringLiteral("ignorado");
    int cop = -1;
    ASSERT_TRUE(Confirmar(&opcoes[size_t(atual)], obs, cop));
    EXPECT_TRUE(QTime::fromString(obs, QStringLiteral("HH:mm:ss")).isValid()) << qPrintable(obs);
    EXPECT_GT(cop, 0);

    // A required observation left blank is refused; the same text twice keeps one code.
    prompter->esperarMensagem(QStringLiteral("É necessário uma observação."));
    QString vazia = QStringLiteral("   ");
    EXPECT_FALSE(Confirmar(&opcoes[2], vazia, cop));
    EXPECT_EQ(cop, 0) << "no code of an earlier confirmation";
    QString a = QStringLiteral("CHUVA FORTE"), b = QStringLiteral(" CHUVA FORTE ");
    int copA = 0, copB = 0;
    ASSERT_TRUE(Confirmar(&opcoes[2], a, copA));
    ASSERT_TRUE(Confirmar(&opcoes[2], b, copB));
    EXPECT_EQ(copA, copB);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CALLOBSERVACAOSTATUSPEDIDO WHERE COP_DESCRICAO = 'CHUVA FORTE'").asInteger(), 1);
}

TEST_F(StatusPedido, PlatformOffersOnlyDeliveredAndCancelled)
{
    configurar("CFG_ZUNTFOODAPP", "S");
    std::vector<Opcao> opcoes;
    int atual = -1;
    ASSERT_TRUE(CarregarOpcoes(opcoes, atual));
    ASSERT_EQ(opcoes.size(), 2u);
    EXPECT_EQ(opcoes[0].CODIGO, 4);
    EXPECT_EQ(opcoes[1].CODIGO, 7);
    EXPECT_EQ(atual, 0);
}

TEST_F(StatusPedido, OrderConsoleLayoutAlwaysListsDeliveredAndOtherLayoutsNothing)
{
    configurar("CFG_CALLTIPOLAYOUT", "3");
    std::vector<Opcao> opcoes;
    int atual = -1;
    ASSERT_TRUE(CarregarOpcoes(opcoes, atual));
    ASSERT_EQ(opcoes.size(), 1u);
    EXPECT_EQ(opcoes[0].DESCRICAO, QStringLiteral("ENTREGUE"));
    ASSERT_TRUE(CarregarOpcoes(opcoes, atual));
    EXPECT_EQ(opcoes.size(), 1u) << "created once";

    configurar("CFG_CALLTIPOLAYOUT", "1");
    ASSERT_TRUE(CarregarOpcoes(opcoes, atual));
    EXPECT_TRUE(opcoes.empty());
    EXPECT_EQ(atual, -1);
    QString obs;
    int cop = -1;
    EXPECT_TRUE(Confirmar(nullptr, obs, cop)) << "an empty list still confirms";
}

} // namespace
