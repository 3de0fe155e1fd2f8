// The platform's web client and its outbox against the stand-in: the bodies it sends, the token of
// the day, a request kept while the platform is down and sent once when it is back, the
// platform's refusals and the reading of its replies.
#include "OnlineTeste.h"

#include "core/security/Segredo.h"
#include "sale/online/TMDZuntFood.h"
#include "support/ServidorHttpTeste.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

class ClienteZuntFood : public OnlineTeste
{
protected:
    int filaCount() { return contar(QStringLiteral("SELECT COUNT(*) FROM ZUNTFOODREQUISICAO")); }
};

TEST(EnderecoZuntFood, ConfiguredAddressBecomesTheServiceBase)
{
    const struct
    {
        const char *configurado, *esperado;
    } casos[] = {
        {"loja.zunt.com", "http://loja.zunt.com/AppConsumidorIntegracaoService"},
        {"http://loja.zunt.com", "http://loja.zunt.com/AppConsumidorIntegracaoService"},
        {"Http://loja.zunt.com/AppConsumidorIntegracaoService", "http://loja.zunt.com/AppConsumidorIntegracaoService"},
        {"HTTP://127.0.0.1:7440", "http://127.0.0.1:7440/AppConsumidorIntegracaoService"},
        // Only the three spellings are taken out: a secure address keeps its scheme.
        {"https://loja.zunt.com", "http://https://loja.zunt.com/AppConsumidorIntegracaoService"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TMDZuntFood::MontarEndereco(QString::fromUtf8(c.configurado)), QString::fromUtf8(c.esperado)) << c.configurado;
}

TEST_F(ClienteZuntFood, StatusBodyCarriesTheStoreIdentityAndTheEntryFieldsInOrder)
{
    md->gi_CodiServ = 3;
    md->gi_CodiFran = 44;
    md->gi_CodiLoja = 555;
    QStringList retorno;
    const QString corpo = TMDZuntFood::instancia().RetoJSON(TMDZuntFood::trStatusPedido, retorno, {QStringLiteral("900|3||João Moto")});
    EXPECT_TRUE(retorno.isEmpty()) << retorno.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(corpo.toUtf8()),
              QJsonDocument::fromJson(R"({"items":[{"ser_Codigo":3,"frq_Codigo":44,"loj_Codigo":555,"ven_Id":900,"ven_Codigo":null,)"
                                      R"("vst_Id":3,"vsm_Motivo":"","ent_Nome":"João Moto"}]})"));
    // An empty list of products still sends its empty array.
    EXPECT_EQ(TMDZuntFood::instancia().RetoJSON(TMDZuntFood::trProdutoIndisponivel, retorno, {}), QStringLiteral(R"({"items":[]})"));
}

TEST_F(ClienteZuntFood, EntryWithTooFewFieldsIsRefusedAndNothingIsQueued)
{
    QStringList retorno;
    EXPECT_EQ(TMDZuntFood::instancia().InseRequStatPedi({QStringLiteral("900|3|x|y"), QStringLiteral("901|3|x")}, retorno), 0);
    ASSERT_EQ(retorno.size(), 1);
    EXPECT_TRUE(retorno.first().startsWith(QStringLiteral("0|3|PDV004|Erro no processo de criação de JSON: "))) << retorno.first().toStdString();
    EXPECT_TRUE(retorno.first().endsWith(QStringLiteral("|Erro no processo de criação de JSON.")));
    EXPECT_EQ(filaCount(), 0);
}

TEST_F(ClienteZuntFood, TokenOfTodayIsUsedWithoutAskingAndAMissingUserStopsTheRequest)
{
    QStringList retorno;
    ASSERT_TRUE(TMDZuntFood::instancia().EnviRequToke(retorno)) << retorno.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_ZFDTOKENDATA'").asString(),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The bearer token is kept enciphered.
    const QString guardado = ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_ZFDTOKENWEBSERVICE'").asString();
    EXPECT_TRUE(Segredo::cifrado(guardado)) << guardado.toStdString();
    EXPECT_FALSE(guardado.contains(TMDZuntFood::instancia().gs_Token));
    EXPECT_EQ(Segredo::decifrar(guardado).value_or(QString()), TMDZuntFood::instancia().gs_Token);
    // The stored token of today serves even with the platform down.
    plataforma->foraDoAr(true);
    TMDZuntFood::liberar();
    EXPECT_TRUE(TMDZuntFood::instancia().EnviRequToke(retorno));
    EXPECT_FALSE(TMDZuntFood::instancia().gs_Token.isEmpty());

    // A token of another day is asked again, and without a user nothing goes out.
    executar("UPDATE CONFIGGERAL SET CFG_VALOR = '01/01/2020' WHERE CFG_HABILITACAO = 'CFG_ZFDTOKENDATA'");
    executar("UPDATE CONFIGGERAL SET CFG_VALOR = '' WHERE CFG_HABILITACAO = 'CFG_ZFDUSUARIOWEBSERVICE'");
    retorno.clear();
    EXPECT_FALSE(TMDZuntFood::instancia().EnviRequStatPedi({QStringLiteral("900|3||")}, retorno));
    ASSERT_FALSE(retorno.isEmpty());
    EXPECT_EQ(retorno.first(), QStringLiteral("0|5|PDV004|Usuário para aplicação Zunt Food não está configurado. Verifique!|"
                                              "Usuário para aplicação Zunt Food não está configurado. Verifique!"));
    EXPECT_EQ(filaCount(), 0);
}

TEST_F(ClienteZuntFood, RequestKeptWhilePlatformIsDownGoesOutOnceWhenItIsBack)
{
    QStringList retorno;
    ASSERT_TRUE(TMDZuntFood::instancia().EnviRequToke(retorno));
    plataforma->foraDoAr(true);
    EXPECT_FALSE(TMDZuntFood::instancia().EnviRequStatPedi({QStringLiteral("900|3||João Moto")}, retorno));
    EXPECT_EQ(filaCount(), 1);
    EXPECT_TRUE(plataforma->registro().isEmpty());
    // Still down: the next attempt fails too and keeps it.
    TMDZuntFood::instancia().EnviRequPend(retorno);
    EXPECT_EQ(filaCount(), 1);

    plataforma->foraDoAr(false);
    prompter->limpar();
    TMDZuntFood::instancia().EnviRequPend(retorno);
    EXPECT_EQ(filaCount(), 0);
    EXPECT_EQ(prompter->textos(), QStringList{kAvisoPendentes}); // the operator waits on the platform meanwhile
    TMDZuntFood::instancia().EnviRequPend(retorno);
    EXPECT_EQ(plataforma->status(900), QStringList{QStringLiteral("STATUS 900 3 |João Moto")});
}

// A request that went out but whose answer never came back (the program died, or an older
// version marked it as sent) stays in the outbox and goes again with the body it was queued
// with: the platform has no way to say whether it took it, and a second status changes nothing.
TEST_F(ClienteZuntFood, ARequestWhoseAnswerWasLostGoesAgainWithItsQueuedBody)
{
    QStringList retorno;
    ASSERT_TRUE(TMDZuntFood::instancia().EnviRequToke(retorno));
    ASSERT_GT(TMDZuntFood::instancia().InseRequStatPedi({QStringLiteral("901|3||Ana Moto")}, retorno), 0);
    executar("UPDATE ZUNTFOODREQUISICAO SET CCR_ENVIADO = 'S'");
    TMDZuntFood::instancia().EnviRequPend(retorno);
    EXPECT_EQ(filaCount(), 0) << retorno.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(plataforma->status(901), QStringList{QStringLiteral("STATUS 901 3 |Ana Moto")});
}

TEST_F(ClienteZuntFood, PlatformRefusalKeepsTheRequestWithThePlatformsMessages)
{
    QStringList retorno;
    ASSERT_TRUE(TMDZuntFood::instancia().EnviRequToke(retorno));
    TMDZuntFood::instancia().gs_Token = QStringLiteral("vencido");
    // The stored token row says today, so the refused one is what goes out.
    executar("UPDATE CONFIGGERAL SET CFG_VALOR = 'vencido' WHERE CFG_HABILITACAO = 'CFG_ZFDTOKENWEBSERVICE'");
    EXPECT_FALSE(TMDZuntFood::instancia().EnviRequStatPedi({QStringLiteral("900|7||")}, retorno));
    ASSERT_EQ(retorno.size(), 1);
    const QStringList campos = retorno.first().split(QLatin1Char('|'));
    EXPECT_EQ(campos.value(2), QStringLiteral("WEB401"));
    EXPECT_EQ(campos.value(3), QStringLiteral("Envio de Status de Pedido\rToken inválido"));
    EXPECT_EQ(campos.value(4), QStringLiteral("Processo de Envio de Status de Pedido\rMensagem: Token de acesso inválido ou expirado."));
    EXPECT_EQ(TMDZuntFood::MensagemAmigavel(retorno), campos.value(4));
    EXPECT_EQ(filaCount(), 1);
    EXPECT_EQ(ler("SELECT CCR_ENVIADO FROM ZUNTFOODREQUISICAO").asString(), QStringLiteral("N"));
    QFile log(md->sPathLOG + QStringLiteral("Mendro_ZuntFood.LOG"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Código Erro: WEB401")));
}

// The prices changed since the last request (flag "N", or never set) go out once, each level's
// price and combo price, with the store's identity; the products are then marked and a second
// request finds nothing to send.
TEST_F(ClienteZuntFood, ChangedPricesAreQueuedOnceAndSent)
{
    executar("UPDATE CADPRODUTO SET PRO_CALLSINCRONIZADO = 'S'");
    executar("UPDATE CADPRODUTO SET PRO_CALLSINCRONIZADO = 'N' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    executar("UPDATE CADPRODUTO SET PRO_CALLSINCRONIZADO = NULL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    executar("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 7.25, PNI_VALORCOMBO = 6.5 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    const int niveis = contar(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO IN (1, 2)"));
    ASSERT_GT(niveis, 0);
    QStringList retorno;
    EXPECT_TRUE(TMDZuntFood::instancia().EnviRequProdValo(retorno)) << retorno.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(filaCount(), 0);
    const QStringList enviados = plataforma->registro().filter(QStringLiteral("PRODUTO /api/produtoValorLoja/import "));
    ASSERT_EQ(enviados.size(), niveis);
    QSet<int> produtos;
    for (const QString &l : enviados) {
        const QJsonObject o = QJsonDocument::fromJson(l.section(QLatin1Char(' '), 2).toUtf8()).object();
        produtos.insert(o.value(QStringLiteral("pro_Codigo")).toInt());
        EXPECT_TRUE(o.contains(QStringLiteral("ser_Codigo")) && o.contains(QStringLiteral("frq_Codigo")) && o.contains(QStringLiteral("loj_Codigo")))
            << l.toStdString();
        if (o.value(QStringLiteral("pro_Codigo")).toInt() == 1) {
            EXPECT_EQ(o.value(QStringLiteral("pro_Valor")).toDouble(), 7.25);
            EXPECT_EQ(o.value(QStringLiteral("pro_ValorCombo")).toDouble(), 6.5);
        }
    }
    EXPECT_EQ(produtos, (QSet<int>{1, 2}));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO WHERE COALESCE(PRO_CALLSINCRONIZADO, 'N') <> 'S'")), 0);
    // Nothing changed since: nothing queued, nothing sent, no failure.
    EXPECT_EQ(TMDZuntFood::instancia().InseRequProdValo(retorno), 0);
    EXPECT_TRUE(TMDZuntFood::instancia().EnviRequProdValo(retorno));
    EXPECT_TRUE(retorno.isEmpty()) << retorno.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(plataforma->registro().filter(QStringLiteral("produtoValorLoja")).size(), niveis);
}

TEST_F(ClienteZuntFood, RepliesAreReadAsArraysOfResults)
{
    const struct
    {
        const char *resposta;
        bool ok;
        const char *resultado;
        const char *codigo; // of the line added, empty: none
    } casos[] = {
        {R"({"erro":null,"resultado":"abc"})", true, "abc", ""},
        {R"([])", true, "", ""},
        {R"([{"erro":null,"resultado":"um"},{"erro":{"codigo":9,"mensagem":"m","mensagemAmigavel":"a"}}])", false, "um", "WEB9"},
        {R"(não é json)", false, "", "PDV003"},
        {R"([{"resultado":"sem erro"}])", false, "", "PDV003"},
    };
    for (const auto &c : casos) {
        ServidorHttpTeste servidor;
        servidor.aoPedido = [&](const ServidorHttpTeste::Pedido &) { return ServidorHttpTeste::responder(200, QByteArray(c.resposta)); };
        TMDZuntFood z;
        z.gs_EndeServAPP = servidor.url("/AppConsumidorIntegracaoService");
        QString resposta;
        QStringList retorno;
        EXPECT_EQ(z.WS_EnviRequ(0, TMDZuntFood::trPedidosDisponiveis, QStringLiteral("{}"), resposta, retorno), c.ok) << c.resposta;
        EXPECT_EQ(resposta, QString::fromUtf8(c.resultado)) << c.resposta;
        EXPECT_EQ(retorno.isEmpty() ? QString() : retorno.first().section(QLatin1Char('|'), 2, 2), QString::fromUtf8(c.codigo)) << c.resposta;
    }
}

} // namespace
