// A table whose launches go to the production displays one by one, killed while it is being left,
// across processes: a child takes up an open table holding two items that never reached
// production, launches a third (its rows sent at once) and leaves the table, dying at the chosen
// step of its production; a fresh child starts as the program does. The kitchen's display must
// then show each routed item once, under the table's numbers, and each department hold one ticket.
#include "ProducaoFixture.h"

#include "core/startup/TMDGanchos.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/VisitaMesa.h"
#include "shell/RegistroGanchos.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>

#include <tuple>

#include <gtest/gtest.h>

namespace {

using namespace ProducaoTeste;

const char *const kFaseMesa = "MENDRO_QUEDA_PRODUCAO_MESA_FASE"; // visitar | recuperar
const char *const kBancoMesa = "MENDRO_QUEDA_PRODUCAO_MESA_BANCO";
const char *const kPastaMesa = "MENDRO_QUEDA_PRODUCAO_MESA_PASTA";
const char *const kPontoMesa = "MENDRO_QUEDA_PRODUCAO_MESA_PONTO";

enum : int { Mesa = 4, VendaMesa = 30, ControleMesa = 7 };

class FilhoQuedaProducaoMesa : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseMesa);
        ScriptedPrompter prompter;
        Modulo md(terminal1(qEnvironmentVariable(kBancoMesa), qEnvironmentVariable(kPastaMesa)));
        Shell::registrarGanchos();
        if (fase == QLatin1String("visitar")) {
            TmdMesa &mesa = TmdMesa::criar();
            ASSERT_EQ(mesa.EntrarMesa(Mesa, QStringLiteral("D")), TmdMesa::Entrada::Carregada) << prompter.textos().join('|').toStdString();
            // The fries, as the look-up leaves them: kitchen ticket and kitchen display.
            mesa.iPRO_CODIGO = Batata;
            mesa.sPRO_DESCRICAO = QStringLiteral("BATATA FRITA");
            mesa.sPRO_UNIDADE = QStringLiteral("UN");
            mesa.vPNI_VALOR = Currency(5);
            mesa.iDPI_CODIGO = Cozinha;
            mesa.iVIT_TRP = TrpCozinha;
            ASSERT_TRUE(mesa.LanctoItem(Batata, QStringLiteral("D"), Currency(2))) << prompter.textos().join('|').toStdString();
            QuedaProcesso::morrerEm(qEnvironmentVariable(kPontoMesa));
            VisitaMesa::Sair(mesa, QStringLiteral("D"));
            TmdMesa::liberar();
        } else if (fase == QLatin1String("recuperar")) {
            ASSERT_TRUE(bool(TMDGanchos::instancia().tratarQuedaSistema));
            TMDGanchos::instancia().tratarQuedaSistema(md.core());
        }
        EXPECT_TRUE(prompter.semRespostasPendentes());
    }
};

const bool registradoMesa = [] {
    if (qEnvironmentVariableIsEmpty(kFaseMesa))
        return false;
    ::testing::RegisterTest("FilhoQuedaProducaoMesa", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaProducaoMesa * { return new FilhoQuedaProducaoMesa; });
    return true;
}();

QuedaProcesso::Resultado filhoMesa(const TestDatabase &db, const QString &pasta, const char *fase, const char *ponto = "")
{
    return QuedaProcesso::executar(QStringLiteral("FilhoQuedaProducaoMesa.Executar"), db.dir(),
                                   {{QString::fromLatin1(kFaseMesa), QString::fromLatin1(fase)},
                                    {QString::fromLatin1(kBancoMesa), db.lojaPath()},
                                    {QString::fromLatin1(kPastaMesa), pasta},
                                    {QString::fromLatin1(kPontoMesa), QString::fromLatin1(ponto)}});
}

// Table 4 open on terminal 1 with a burger (kitchen, kitchen display) and a soda (bar, no
// display), stored and not yet sent to production; the store sends each table launch.
void prepararMesa(TestDatabase &db)
{
    db.executar(QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_MESTRPPORLANCTO', 'S')"));
    db.executar(QStringLiteral("INSERT INTO CADMESA (LOJ_CODIGO, MES_CODIGO) VALUES (1, :M)"), {{"M", int(Mesa)}});
    db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_TIPOVENDA, VEN_SITUACAO, VEN_VLRBRUTO) "
                               "VALUES (1, :D, :V, 1, 3, 'A', 16)"),
                {{"D", Dia}, {"V", int(VendaMesa)}});
    db.executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VME_CONTROLE, MES_CODIGO, VME_HRABERTURA) "
                               "VALUES (1, :D, :V, :C, :M, '12:00:00')"),
                {{"D", Dia}, {"V", int(VendaMesa)}, {"C", int(ControleMesa)}, {"M", int(Mesa)}});
    for (const auto &[n, pro, dpi, trp] : {std::tuple{1, int(Hamburguer), int(Cozinha), int(TrpCozinha)}, {2, int(Refrigerante), int(Bar), 0}})
        db.executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, "
                                   "DPI_CODIGO, VIT_TRP, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_IMPR, VIT_HORA) "
                                   "VALUES (1, :D, :V, :N, :N, :P, :DPI, :T, 1, 8, 'N', 'N', '12:05:00')"),
                    {{"D", Dia}, {"V", int(VendaMesa)}, {"N", n}, {"P", pro}, {"DPI", dpi}, {"T", trp}});
}

} // namespace

TEST(QuedaProducaoMesa, LancamentosDaMesaChegamUmaVezAposQuedaAoDeixarAMesa)
{
    struct Caso
    {
        const char *ponto;
        bool rodadaFeita; // the run's transaction was committed before the fall
    };
    const Caso casos[] = {
        {"mesa.producao.itens", false},      // the visit's launches stored, no run yet
        {"producao.trp.linhas", false},      // the run's display rows written, not committed
        {"producao.tickets.gravados", true}, // the run committed, no ticket printed
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ponto);
        TestDatabase db;
        const QString pasta = db.dir() + QStringLiteral("/dados");
        QDir().mkpath(pasta);
        prepararLoja(db, pasta);
        prepararTRP(db);
        prepararMesa(db);

        const QuedaProcesso::Resultado visita = filhoMesa(db, pasta, "visitar", c.ponto);
        ASSERT_TRUE(visita.morreu) << visita.saida.toStdString();
        // The third launch reached the display as it was launched, under the table's numbers.
        EXPECT_EQ(db.ler(QStringLiteral("SELECT LIST(VIT_NUMLANCTO || ':' || TRP_CODIGO || ':' || TRP_TIPOVENDA || ':' || TRP_CTRLVENDA || ':' "
                                        "|| TRP_CTRLVENDA2 || ':' || TRP_DESCRICAO, ',') FROM (SELECT * FROM TRP WHERE VEN_CONTROLE = :V "
                                        "AND VIT_NUMLANCTO = 3)"),
                         {{"V", int(VendaMesa)}})
                      .asString(),
                  QStringLiteral("3:1:3:7:4:BATATA FRITA"));
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V"), {{"V", int(VendaMesa)}}).asInteger(), 3)
            << "the visit's launch is stored before its production";
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TICKETDEPTO")).asInteger(), c.rodadaFeita ? 2 : 0);

        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez == 0 ? "first start" : "second start");
            const QuedaProcesso::Resultado rec = filhoMesa(db, pasta, "recuperar");
            ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
            EXPECT_EQ(db.ler(QStringLiteral("SELECT LIST(VIT_NUMLANCTO || ':' || TRP_CTRLVENDA || ':' || TRP_CTRLVENDA2, ',') FROM (SELECT "
                                            "VIT_NUMLANCTO, TRP_CTRLVENDA, TRP_CTRLVENDA2 FROM TRP WHERE VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO)"),
                             {{"V", int(VendaMesa)}})
                          .asString(),
                      QStringLiteral("1:7:4,3:7:4"))
                << "each routed item once on the kitchen display";
            const QStringList cozinha = tickets(pasta, Cozinha), bar = tickets(pasta, Bar);
            ASSERT_EQ(cozinha.size(), 1);
            ASSERT_EQ(bar.size(), 1);
            EXPECT_TRUE(cozinha[0].contains(QStringLiteral("X-BURGUER")) && cozinha[0].contains(QStringLiteral("2   BATATA FRITA")))
                << cozinha[0].toStdString();
            EXPECT_TRUE(bar[0].contains(QStringLiteral("REFRIGERANTE LATA")));
            EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND COALESCE(VIT_IMPR, 'N') <> 'S'"),
                             {{"V", int(VendaMesa)}})
                          .asInteger(),
                      0);
        }
    }
}
