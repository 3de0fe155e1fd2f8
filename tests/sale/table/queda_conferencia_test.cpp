// A table conference printed on the fiscal printer, killed at each step of its journal, across
// processes: a child opens the cash register on a data folder with the fiscal printer simulator,
// another opens a table, launches two items and confers it, dying at the chosen step, and a fresh
// process starts as the program does and carries on with the table. The printer must then have
// printed the check once, and the database hold the table's items once and its conference.
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "core/startup/TMDGanchos.h"
#include "sale/model/TMD.h"
#include "sale/table/QuedaMesa.h"
#include "sale/table/TmdMesa.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QJsonObject>

#include <memory>

#include <gtest/gtest.h>

namespace {

const char *const kFaseMesa = "MENDRO_QUEDA_MESA";        // preparar | conferir | recuperar | continuar
const char *const kDadosMesa = "MENDRO_QUEDA_MESA_DADOS";
const char *const kPontoMesa = "MENDRO_QUEDA_MESA_PONTO";

using namespace QuedaProcesso;

// The operator's table: opened (or taken up again) and, while open, fed and conferred.
void conferirMesa(ScriptedPrompter &prompter, bool lancarItens)
{
    TmdMesa mesa;
    mesa.bSistemaECF = true;
    const TmdMesa::Entrada e = mesa.EntrarMesa(1, QStringLiteral("D"));
    ASSERT_NE(e, TmdMesa::Entrada::Recusada) << prompter.textos().join('|').toStdString();
    if (e == TmdMesa::Entrada::AguardandoPagamento) {
        ASSERT_TRUE(mesa.SairMesa());
        return;
    }
    if (lancarItens)
        for (const char *codigo : {"1", "2"}) {
            Currency q(1);
            ASSERT_TRUE(mesa.CarregarProduto(QString::fromLatin1(codigo), QStringLiteral("D"), q));
            ASSERT_TRUE(mesa.LanctoItem(mesa.iPRO_CODIGO, QStringLiteral("D"), q));
        }
    bool sair = false;
    prompter.permitirMensagem(QStringLiteral("Aguarde, processando...")); // up while the printer works
    ASSERT_TRUE(mesa.FechatoParcial(QStringLiteral("D"), sair)) << prompter.textos().join('|').toStdString();
}

class FilhoQuedaMesa : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseMesa);
        const QString dados = qEnvironmentVariable(kDadosMesa);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        Untmd::gb_VendMesaFisc = true;
        Untmd::gb_VendMesaConfFisc = true;
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        if (fase == QLatin1String("preparar")) { // the report the check opens by name, before the day opens
            ASSERT_TRUE(Untbematech::Bem1_ProgramarRelatorioGerencial(QStringLiteral("02"), QStringLiteral("CONFERENCIA")));
        }
        morrerEm(qEnvironmentVariable(kPontoMesa));
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(100), true));
            ASSERT_EQ(md.ExecutarSQL(QStringLiteral("INSERT INTO CADMESA (LOJ_CODIGO, MES_CODIGO) VALUES (1, 1)"), 3,
                                     TMDDatabase::ibtAuxiliar),
                      TMDDatabase::rsOk);
        } else if (fase == QLatin1String("recuperar")) {
            RegistrarCaixa();
            RegistrarMesa();
            TMDGanchos::instancia().tratarQuedaSistema(md);
        } else {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            ASSERT_NO_FATAL_FAILURE(conferirMesa(prompter, fase == QLatin1String("conferir")));
        }
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registradoMesa = [] {
    if (qEnvironmentVariableIsEmpty(kFaseMesa))
        return false;
    ::testing::RegisterTest("FilhoQuedaMesa", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaMesa * { return new FilhoQuedaMesa; });
    return true;
}();

struct CasoMesa
{
    const char *ponto;
    bool impresso; // the check reached the printer before the crash
};

const CasoMesa kCasosMesa[] = {
    {"mesa.conferencia.intencao", false}, // journalled, printer not driven
    {"mesa.conferencia.impressa", true},  // printed, the conference not stored
    {"mesa.conferencia.gravada", true},   // stored, the journal not cleared
};

TEST(QuedaConferenciaMesa, AfterACrashAtEachStepTheTableIsConferredOnceWithItsItemsOnce)
{
    for (const CasoMesa &c : kCasosMesa) {
        SCOPED_TRACE(c.ponto);
        auto db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(QDir().mkpath(pastaSimulador(db->dir())));
        auto filho = [&](const QString &fase, const QString &ponto) {
            return executar(QStringLiteral("FilhoQuedaMesa.Executar"), db->dir(),
                            {{QString::fromLatin1(kFaseMesa), fase}, {QString::fromLatin1(kDadosMesa), db->dir()},
                             {QString::fromLatin1(kPontoMesa), ponto}});
        };
        const Resultado prep = filho(QStringLiteral("preparar"), {});
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const int cooInicial = estadoImpressora(db->dir()).value(QStringLiteral("coo")).toInt();
        const Resultado queda = filho(QStringLiteral("conferir"), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        EXPECT_TRUE(journal(db->dir())) << "the intent is journalled before the printer is driven";
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM")).asInteger(), 2)
            << "the visit's items are stored before the check is printed";
        EXPECT_EQ(estadoImpressora(db->dir()).value(QStringLiteral("coo")).toInt(), cooInicial + (c.impresso ? 1 : 0));

        const Resultado rec = filho(QStringLiteral("recuperar"), {});
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(db->dir()));
        EXPECT_EQ(db->ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA")).asString(),
                  c.impresso ? QStringLiteral("P") : QStringLiteral("A"));

        // The operator carries on with the table: a table still open is conferred now.
        const Resultado cont = filho(QStringLiteral("continuar"), {});
        ASSERT_EQ(cont.codigo, 0) << cont.saida.toStdString();
        const int coo = estadoImpressora(db->dir()).value(QStringLiteral("coo")).toInt();
        EXPECT_EQ(coo, cooInicial + 1) << "the check is printed once";
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDA")).asInteger(), 1);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM")).asInteger(), 2);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA")).asString(), QStringLiteral("P"));
        EXPECT_EQ(db->ler(QStringLiteral("SELECT VEN_VLRTOTAL FROM VENDA")).asCurrency(), Currency::fromString(QStringLiteral("12.65")))
            << "11.50 of items and their 10% service charge";
        EXPECT_EQ(db->ler(QStringLiteral("SELECT VME_COOCONFERENCIA FROM VENDAMESA")).asString().toInt(), coo);
        EXPECT_FALSE(db->ler(QStringLiteral("SELECT VME_HRCONFERE FROM VENDAMESA")).isNull());
        EXPECT_FALSE(journal(db->dir()));
    }
}

} // namespace
