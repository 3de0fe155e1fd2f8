// Taking up an open card, launching on it and closing it read a handful of rows whatever the
// day's number of card sales: with 20,000 cards already closed today, looking a card up, launching
// an item and closing the card must each read fewer than 200 records, which no scan of the day's
// card sales can do. Counted by the engine itself (MON$RECORD_STATS of the terminal's attachment),
// so the test does not depend on timing.
#include "CartaoTeste.h"

#include "core/db/FbClient.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/TMD.h"
#include "support/RegistrosLidos.h"

namespace {

constexpr int kCartoesFechados = 20000;
constexpr int kLimiteLeituras = 200;

qint64 registrosLidosCartao(TMD &md) { return registrosLidosDaConexao(md.ibdConexao()); }

TEST_F(CartaoTeste, TakingUpLaunchingAndClosingACardReadAHandfulOfRecordsOnABusyDay)
{
    ASSERT_EQ(md->dCAI_DATA, QDate::currentDate());
    executar(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                            "INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) "
                            "VALUES (1, CURRENT_DATE, 100000 + :I, 4, 'F'); "
                            "INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCA_CONTROLE, CAR_CODIGO, VCA_CARPRINCIPAL) "
                            "VALUES (1, CURRENT_DATE, 100000 + :I, 100000 + :I, 1000 + :I, 'S'); "
                            "I = I + 1; END END")
                 .arg(kCartoesFechados));
    ASSERT_TRUE(lancar(*cartao, 7, QStringLiteral("1"))); // opens the card's sale
    cartao->SairCartao();

    auto leituras = [&](const std::function<bool()> &passo) {
        // What looking at the counter itself costs is taken off.
        const qint64 vazio0 = registrosLidosCartao(*md);
        const qint64 custo = registrosLidosCartao(*md) - vazio0;
        const qint64 antes = registrosLidosCartao(*md);
        EXPECT_TRUE(passo()) << prompter->textos().join('|').toStdString();
        return registrosLidosCartao(*md) - antes - custo;
    };
    TmdCartao::VendaCartaoConsultada v;
    const qint64 consulta = leituras([&] { return cartao->ConsVendaCartao(v, 7, {}, true, true); });
    EXPECT_LT(consulta, kLimiteLeituras) << "taking the card up";
    EXPECT_GT(consulta, 0);
    ASSERT_TRUE(cartao->AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE));
    Currency q(1);
    const qint64 lancamento = leituras([&] {
        return cartao->CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q) && cartao->LanctoItem(cartao->iPRO_CODIGO, QStringLiteral("D"), q);
    });
    EXPECT_LT(lancamento, kLimiteLeituras) << "launching an item";
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", v.VEN_CONTROLE}}).asInteger(), 2);
    const qint64 validacao = leituras([&] { return cartao->ValidarCartao(QStringLiteral("7"), false, false); });
    EXPECT_LT(validacao, kLimiteLeituras) << "checking a typed card";
    const qint64 fechamento = leituras([&] { return cartao->FinalizarVenda(QStringLiteral("D")); });
    EXPECT_LT(fechamento, kLimiteLeituras) << "closing the card";
    EXPECT_EQ(situacao(v.VEN_CONTROLE), QStringLiteral("F"));
}

} // namespace
