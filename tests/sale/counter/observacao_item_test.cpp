// The coded observations of an item and the production display: which removals are withdrawn
// from production, by the sale type, the terminal's counter self-service kind and where the
// removal comes from, and the production start time an observation is sent with.
#include "BalcaoTeste.h"

#include "core/TMDIdentity.h"
#include "sale/counter/ObservacaoItem.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"

namespace {

class Observacoes : public BalcaoTeste
{
protected:
    void TearDown() override
    {
        ObservacaoItem::Ganchos &g = ObservacaoItem::Ganchos::instancia();
        g.EnviarOBSpersonalizada = nullptr;
        g.ExcluirOBSpersonalizada = nullptr;
        g.HoraProducaoInicio = nullptr;
        BalcaoTeste::TearDown();
    }
    // The open sale read as a sale of another type (its record set only).
    void tipoVenda(int tipo)
    {
        md->cdsVenda.Edit();
        md->cdsVenda.setValue(QStringLiteral("VEN_TIPOVENDA"), tipo);
        md->cdsVenda.Post();
    }
};

TEST_F(Observacoes, RemovalsLeaveProductionByTheSaleTypeAndTheSelfServiceKind)
{
    using E = ObservacaoItem::Exclusao;
    struct Caso
    {
        const char *autoAtendimento; // the terminal's counter self-service kind
        int tipo;                    // VEN_TIPOVENDA
        const char *balTrp, *mesTrp; // CFG_BALTRPPORLANCTO, CFG_MESTRPPORLANCTO
        E origem;
        bool retira;
    };
    const Caso casos[] = {
        {"", 1, "S", "N", E::Padrao, true},
        {"", 1, "S", "N", E::TouchLancada, true},
        {"", 1, "S", "N", E::TouchTodas, true},
        {"", 1, "N", "S", E::Padrao, false}, // the counter does not send at each launch
        {"", 3, "N", "S", E::TouchLancada, true},
        {"", 3, "S", "N", E::Padrao, false}, // the table does not send at each launch
        {"P", 1, "S", "N", E::Padrao, true},
        {"P", 1, "S", "N", E::TouchLancada, false},
        {"P", 1, "S", "N", E::TouchTodas, false},
        {"P", 3, "N", "S", E::TouchLancada, false},
        {"P", 3, "N", "S", E::TouchTodas, true},
        {"P", 3, "S", "S", E::TouchTodas, false},
        {"p", 3, "S", "S", E::TouchTodas, false},
    };
    int retiradas = 0;
    ObservacaoItem::Ganchos &g = ObservacaoItem::Ganchos::instancia();
    g.ExcluirOBSpersonalizada = [&](const QDate &, int, int, int) { ++retiradas; };
    g.EnviarOBSpersonalizada = [](int, const QDateTime &) {};
    ASSERT_TRUE(lancar("1")) << prompter->textos().join('|').toStdString();
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.autoAtendimento << " tipo " << c.tipo << " " << c.balTrp << c.mesTrp << " origem "
                                        << int(c.origem));
        md->sPDV_BALTERMAUTOATENDIMENTO = QString::fromLatin1(c.autoAtendimento);
        definirConfig("CFG_BALTRPPORLANCTO", c.balTrp);
        definirConfig("CFG_MESTRPPORLANCTO", c.mesTrp);
        tipoVenda(1);
        ObservacaoItem obs;
        ASSERT_TRUE(obs.LocalizarItem(1));
        ASSERT_TRUE(obs.Incluir(2, QStringLiteral("BEM PASSADO")));
        tipoVenda(c.tipo);
        retiradas = 0;
        if (c.origem == E::TouchTodas) {
            obs.ExcluirTodas(c.origem);
        } else {
            prompter->responder(true, QStringLiteral("Confirma a exclusão da observação:\nBEM PASSADO"));
            ASSERT_TRUE(obs.ExcluirPerguntando(2, c.origem));
        }
        EXPECT_TRUE(obs.Lancadas().isEmpty());
        EXPECT_EQ(retiradas, c.retira ? 1 : 0);
    }
    tipoVenda(1);
}

// An observation goes to production with the start time of the module of the sale in hand: the
// counter's own, another sale type's through the shell.
TEST_F(Observacoes, AnObservationIsSentWithTheStartTimeOfItsSaleTypesModule)
{
    QList<QDateTime> enviadas;
    ObservacaoItem::Ganchos &g = ObservacaoItem::Ganchos::instancia();
    g.EnviarOBSpersonalizada = [&](int, const QDateTime &hora) { enviadas << hora; };
    g.ExcluirOBSpersonalizada = [](const QDate &, int, int, int) {};
    const QDateTime mesa(md->dCAI_DATA, QTime(19, 45));
    g.HoraProducaoInicio = [&](int tipo) { return tipo == 3 ? mesa : QDateTime(); };
    ASSERT_TRUE(lancar("1")) << prompter->textos().join('|').toStdString();
    definirConfig("CFG_BALTRPPORLANCTO", "S"); // after the launch: its own rows are not this test's
    definirConfig("CFG_MESTRPPORLANCTO", "S");
    const QDateTime balcao(md->dCAI_DATA, QTime(12, 5));
    bal->dtVIT_HRPRODUCAOINI = balcao;
    ObservacaoItem obs;
    ASSERT_TRUE(obs.LocalizarItem(1));
    ASSERT_TRUE(obs.Incluir(1, QStringLiteral("SEM CEBOLA")));
    tipoVenda(3);
    ASSERT_TRUE(obs.Incluir(2, QStringLiteral("BEM PASSADO")));
    tipoVenda(1);
    EXPECT_EQ(enviadas, (QList<QDateTime>{balcao, mesa}));
}

} // namespace
