// A closed sale's kitchen tickets killed at each step, across processes: a child process runs the
// ticket run of a stored sale and dies at the chosen step, as a power cut would; a fresh child on
// the same data starts as the program does (the start-up recovery). Each department's folder
// printer must then hold exactly one ticket with its items, and every item be marked sent.
#include "ProducaoFixture.h"

#include "cash/RegistroCaixa.h"
#include "core/startup/TMDGanchos.h"
#include "production/EnviarTRP.h"
#include "production/ImprimirDepto.h"
#include "sale/model/TMDVenda.h"
#include "shell/RegistroGanchos.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace ProducaoTeste;

const char *const kFase = "MENDRO_QUEDA_PRODUCAO_FASE";   // vender | prevender | lancar | recuperar
const char *const kBanco = "MENDRO_QUEDA_PRODUCAO_BANCO";
const char *const kPasta = "MENDRO_QUEDA_PRODUCAO_PASTA";
const char *const kPonto = "MENDRO_QUEDA_PRODUCAO_PONTO";
const char *const kTRP = "MENDRO_QUEDA_PRODUCAO_TRP";     // "S": the run sends to the displays too

class FilhoQuedaProducao : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFase);
        ScriptedPrompter prompter;
        Modulo md(terminal1(qEnvironmentVariable(kBanco), qEnvironmentVariable(kPasta)));
        if (fase == QLatin1String("vender")) {
            QuedaProcesso::morrerEm(qEnvironmentVariable(kPonto));
            const Producao::ResultadoProducao r =
                Producao::ImprimirDeptoVenda(md, Dia, 21, qEnvironmentVariable(kTRP) == QLatin1String("S"));
            EXPECT_TRUE(r) << r.erro.toStdString();
        } else if (fase == QLatin1String("prevender")) {
            QuedaProcesso::morrerEm(qEnvironmentVariable(kPonto));
            const Producao::ResultadoProducao r = Producao::ImprimirDeptoPreVenda(md, 21);
            EXPECT_TRUE(r) << r.erro.toStdString();
        } else if (fase == QLatin1String("lancar")) {
            // The counter sends each item as it is launched: launch 1 goes, launch 3 dies on its way.
            MDVenda(md.core()).AbrirVenda(Dia, 21);
            ASSERT_TRUE(Producao::EnviarTRPporLancto(md, 1, QDateTime(Dia, QTime(10, 20))));
            QuedaProcesso::morrerEm(qEnvironmentVariable(kPonto));
            EXPECT_TRUE(Producao::EnviarTRPporLancto(md, 3, QDateTime(Dia, QTime(10, 21))));
        } else if (fase == QLatin1String("recuperar")) {
            // The start of the program: the hooks wired as the shell does, then the module's
            // creation runs the recovery.
            Shell::registrarGanchos();
            ASSERT_TRUE(bool(TMDGanchos::instancia().tratarQuedaSistema));
            TMDGanchos::instancia().tratarQuedaSistema(md.core());
        }
    }
};

const bool registrado = [] {
    if (qEnvironmentVariableIsEmpty(kFase))
        return false;
    ::testing::RegisterTest("FilhoQuedaProducao", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaProducao * { return new FilhoQuedaProducao; });
    return true;
}();

QuedaProcesso::Resultado filho(const TestDatabase &db, const QString &pasta, const char *fase, const char *ponto = "",
                               bool trp = false)
{
    return QuedaProcesso::executar(QStringLiteral("FilhoQuedaProducao.Executar"), db.dir(),
                                   {{QString::fromLatin1(kFase), QString::fromLatin1(fase)},
                                    {QString::fromLatin1(kBanco), db.lojaPath()},
                                    {QString::fromLatin1(kPasta), pasta},
                                    {QString::fromLatin1(kPonto), QString::fromLatin1(ponto)},
                                    {QString::fromLatin1(kTRP), trp ? QStringLiteral("S") : QStringLiteral("N")}});
}

} // namespace

TEST(QuedaProducao, TicketsDaVendaChegamUmaVezAposQuedaEmCadaPasso)
{
    struct Caso
    {
        const char *ponto;
        const char *situacaoAntes; // what the tickets look like after the fall ("" none)
    };
    const Caso casos[] = {
        {"producao.rodada.montada", ""},     // laid out, not yet stored: the sale looks untouched
        {"producao.tickets.gravados", "PP"}, // stored and items marked, none printed
        {"producao.ticket.escrito", "PP"},   // the first ticket's file written, its mark not
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ponto);
        TestDatabase db;
        const QString pasta = db.dir() + QStringLiteral("/dados");
        QDir().mkpath(pasta);
        prepararLoja(db, pasta);
        gravarVenda(db, 21, {{1, Hamburguer, Cozinha}, {2, Refrigerante, Bar}, {3, Batata, Cozinha, Currency(3)}}, 5);

        const QuedaProcesso::Resultado venda = filho(db, pasta, "vender", c.ponto);
        ASSERT_TRUE(venda.morreu) << venda.saida.toStdString();
        QString antes;
        for (const char *s : {"P", "T", "E"})
            antes += QString(int(db.ler(QStringLiteral("SELECT COUNT(*) FROM TICKETDEPTO WHERE TKD_SITUACAO = :S"),
                                        {{"S", QString::fromLatin1(s)}})
                                     .asInteger()),
                             QLatin1Char(s[0]));
        EXPECT_EQ(antes, QString::fromLatin1(c.situacaoAntes));

        const QuedaProcesso::Resultado rec = filho(db, pasta, "recuperar");
        ASSERT_FALSE(rec.morreu);
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();

        const QStringList cozinha = tickets(pasta, Cozinha), bar = tickets(pasta, Bar);
        ASSERT_EQ(cozinha.size(), 1);
        ASSERT_EQ(bar.size(), 1);
        EXPECT_TRUE(cozinha[0].contains(QStringLiteral("X-BURGUER")) && cozinha[0].contains(QStringLiteral("3   BATATA FRITA")))
            << cozinha[0].toStdString();
        EXPECT_TRUE(bar[0].contains(QStringLiteral("REFRIGERANTE LATA")));
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = 21 AND COALESCE(VIT_IMPR, 'N') <> 'S'")).asInteger(), 0);
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TICKETDEPTO WHERE TKD_SITUACAO = 'E'")).asInteger(), 2);

        // A second start finds nothing left to send.
        const QuedaProcesso::Resultado outra = filho(db, pasta, "recuperar");
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
        EXPECT_EQ(tickets(pasta, Cozinha).size(), 1);
        EXPECT_EQ(tickets(pasta, Bar).size(), 1);
    }
}

// The same run with the kitchen's display: killed while its rows are being written or after,
// the display shows each item once after the next start, never twice.
TEST(QuedaProducao, LinhasDaTelaDeProducaoChegamUmaVezAposQueda)
{
    for (const char *ponto : {"producao.trp.linhas", "producao.rodada.montada", "producao.tickets.gravados"}) {
        SCOPED_TRACE(ponto);
        TestDatabase db;
        const QString pasta = db.dir() + QStringLiteral("/dados");
        QDir().mkpath(pasta);
        prepararLoja(db, pasta);
        prepararTRP(db);
        gravarVenda(db, 21, {{1, Hamburguer, Cozinha}, {2, Refrigerante, Bar}, {3, Batata, Cozinha, Currency(3)}}, 5);
        rotear(db, 21, {{1, TrpCozinha}, {3, TrpCozinha}});

        const QuedaProcesso::Resultado venda = filho(db, pasta, "vender", ponto, true);
        ASSERT_TRUE(venda.morreu) << venda.saida.toStdString();
        const QuedaProcesso::Resultado rec = filho(db, pasta, "recuperar");
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_EQ(db.ler(QStringLiteral("SELECT LIST(VIT_NUMLANCTO, ',') FROM (SELECT VIT_NUMLANCTO FROM TRP WHERE VEN_CONTROLE = 21 "
                                        "ORDER BY VIT_NUMLANCTO)"))
                      .asString(),
                  QStringLiteral("1,3"));
        EXPECT_EQ(tickets(pasta, Cozinha).size(), 1);

        const QuedaProcesso::Resultado outra = filho(db, pasta, "recuperar");
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE VEN_CONTROLE = 21")).asInteger(), 2);
    }
}

// Items sent as they are launched: a fall while a launch's rows are being written leaves none of
// them; the next start sends what no launch sent, and nothing twice.
TEST(QuedaProducao, LinhasPorLancamentoChegamUmaVezAposQueda)
{
    TestDatabase db;
    const QString pasta = db.dir() + QStringLiteral("/dados");
    QDir().mkpath(pasta);
    prepararLoja(db, pasta);
    prepararTRP(db);
    db.executar(QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_BALTRPPORLANCTO', 'S')"));
    gravarVenda(db, 21, {{1, Hamburguer, Cozinha}, {2, Refrigerante, Bar}, {3, Batata, Cozinha, Currency(3), QStringLiteral("sem sal")}}, 5);
    rotear(db, 21, {{1, TrpCozinha}, {3, TrpCozinha}});

    const QuedaProcesso::Resultado lancto = filho(db, pasta, "lancar", "producao.trp.lancto");
    ASSERT_TRUE(lancto.morreu) << lancto.saida.toStdString();
    EXPECT_EQ(db.ler(QStringLiteral("SELECT LIST(VIT_NUMLANCTO, ',') FROM TRP WHERE VEN_CONTROLE = 21")).asString(), QStringLiteral("1"))
        << "the cut launch left no row";

    const QuedaProcesso::Resultado rec = filho(db, pasta, "recuperar");
    ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
    EXPECT_EQ(db.ler(QStringLiteral("SELECT LIST(VIT_NUMLANCTO || ':' || TRP_DESCRICAO, ',') FROM (SELECT VIT_NUMLANCTO, TRP_DESCRICAO "
                                    "FROM TRP WHERE VEN_CONTROLE = 21 ORDER BY VIT_NUMLANCTO, TRP_SEQAUX)"))
                  .asString(),
              QStringLiteral("1:X-BÚRGUER,3:BATATA FRITA,3:* sem sal"));
    const QuedaProcesso::Resultado outra = filho(db, pasta, "recuperar");
    ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE VEN_CONTROLE = 21")).asInteger(), 3);
}

// A stored pre-sale's run killed at each step, when the store sends pre-sales to the kitchen as
// they are stored: after the next start each department holds its ticket once. A store that sends
// pre-sales with the sale that imports them prints nothing of a pre-sale at start.
TEST(QuedaProducao, TicketsDaPreVendaChegamUmaVezAposQueda)
{
    for (const char *ponto : {"producao.rodada.montada", "producao.tickets.gravados", "producao.ticket.escrito"}) {
        SCOPED_TRACE(ponto);
        TestDatabase db;
        const QString pasta = db.dir() + QStringLiteral("/dados");
        QDir().mkpath(pasta);
        prepararLoja(db, pasta);
        db.executar(QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_BALPREVENDAIMPTRP', 'P')"));
        gravarPreVenda(db, 21, {{1, Hamburguer, Cozinha}, {2, Refrigerante, Bar}, {3, Batata, Cozinha, Currency(3)}}, 5);
        // A sale of the same number, long sent, is no pre-sale's business.
        gravarVenda(db, 21, {{1, Refrigerante, Bar}});
        db.executar(QStringLiteral("UPDATE VENDAITEM SET VIT_IMPR = 'S' WHERE VEN_CONTROLE = 21"));

        const QuedaProcesso::Resultado venda = filho(db, pasta, "prevender", ponto);
        ASSERT_TRUE(venda.morreu) << venda.saida.toStdString();
        const QuedaProcesso::Resultado rec = filho(db, pasta, "recuperar");
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();

        const QStringList cozinha = tickets(pasta, Cozinha), bar = tickets(pasta, Bar);
        ASSERT_EQ(cozinha.size(), 1);
        ASSERT_EQ(bar.size(), 1);
        EXPECT_TRUE(cozinha[0].contains(QStringLiteral("PRE-VENDA: 3121")) && cozinha[0].contains(QStringLiteral("3   BATATA FRITA")))
            << cozinha[0].toStdString();
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM PREVENDAITEM WHERE PRV_CONTROLE = 21 AND COALESCE(PVI_IMPR, 'N') <> 'S'")).asInteger(), 0);

        const QuedaProcesso::Resultado outra = filho(db, pasta, "recuperar");
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
        EXPECT_EQ(tickets(pasta, Cozinha).size(), 1);
        EXPECT_EQ(tickets(pasta, Bar).size(), 1);
    }

    TestDatabase db;
    const QString pasta = db.dir() + QStringLiteral("/dados");
    QDir().mkpath(pasta);
    prepararLoja(db, pasta);
    gravarPreVenda(db, 22, {{1, Hamburguer, Cozinha}});
    const QuedaProcesso::Resultado rec = filho(db, pasta, "recuperar");
    ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
    EXPECT_TRUE(tickets(pasta, Cozinha).isEmpty());
    EXPECT_EQ(db.ler(QStringLiteral("SELECT PVI_IMPR FROM PREVENDAITEM WHERE PRV_CONTROLE = 22")).asString(), QStringLiteral("N"));
}
