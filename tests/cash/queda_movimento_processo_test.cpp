// A withdrawal and a supply killed at each step of their journal, across processes: a child opens
// the cash register on a data folder with the fiscal printer simulator, another child makes the
// withdrawal or supply and dies at the chosen step, and a fresh process starts as the program
// does. The printer's totals of the day and the rows stored must then agree, nothing twice.
#include "cash/MovimentoCaixa.h"
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "cash/TmdSangria.h"
#include "cash/TmdSuprimento.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "sale/model/TMD.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/SimuladorECF.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QJsonObject>

#include <memory>

#include <gtest/gtest.h>

namespace {

const char *const kFaseMovimento = "MENDRO_QUEDA_MOV";          // preparar | sangria | suprimento | recuperar
const char *const kDadosMovimento = "MENDRO_QUEDA_MOV_DADOS";
const char *const kPontoMovimento = "MENDRO_QUEDA_MOV_PONTO";

using namespace QuedaProcesso;

class FilhoQuedaMovimento : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseMovimento);
        const QString dados = qEnvironmentVariable(kDadosMovimento);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        Untmd::gb_VendBalcFisc = true;
        Untmd::gb_SangFisc = true;
        Untmd::gb_SuprFisc = true;
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        morrerEm(qEnvironmentVariable(kPontoMovimento));
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(100), true));
        } else if (fase == QLatin1String("recuperar")) {
            RegistrarCaixa();
            TMDGanchos::instancia().tratarQuedaSistema(md);
        } else {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            if (qEnvironmentVariable(kPontoMovimento) == QLatin1String("suprimento")) {
                // The simulator ends the process once the supply is printed, before the answer.
                ASSERT_EQ(SimuladorECF::controle()("queda", "suprimento"), 1);
            }
            if (fase == QLatin1String("sangria")) {
                TmdSangria s;
                ASSERT_EQ(s.AnalisarControle(QString::number(s.EntrarControle()), false), TmdSangria::Analise::Novo);
                s.historico = QStringLiteral("COFRE");
                s.finalizadores.front().SAF_VALOR = Currency(30);
                prompter.responder(true, QStringLiteral("Confirma a sangria de caixa?"));
                ASSERT_TRUE(s.Finalizar()) << prompter.textos().join('|').toStdString();
            } else {
                TmdSuprimento s;
                ASSERT_EQ(s.AnalisarControle(QString::number(s.EntrarControle()), false), TmdSuprimento::Analise::Novo);
                s.historico = QStringLiteral("TROCO");
                s.valor = Currency(20);
                prompter.responder(true, QStringLiteral("Confirma o suprimento de caixa?"));
                ASSERT_TRUE(s.Finalizar()) << prompter.textos().join('|').toStdString();
            }
        }
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registradoMovimento = [] {
    if (qEnvironmentVariableIsEmpty(kFaseMovimento))
        return false;
    ::testing::RegisterTest("FilhoQuedaMovimento", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaMovimento * { return new FilhoQuedaMovimento; });
    return true;
}();

struct CasoMovimento
{
    const char *fase;
    const char *ponto;       // empty: runs to the end
    qint64 sangriaDia;       // the printer's withdrawals of the day, in cents
    qint64 suprimentoDia;    // its supplies (the opening's fund of 100 is one)
    int sangrias, suprimentos; // rows stored
};

const CasoMovimento kCasosMovimento[] = {
    {"sangria", "sangria.intencao", 0, 10000, 0, 0},   // journalled, printer not driven
    {"sangria", "sangria.impressa", 3000, 10000, 1, 0}, // printed, not stored
    {"sangria", "sangria.gravada", 3000, 10000, 1, 0},  // stored, journal not cleared
    {"suprimento", "suprimento.intencao", 0, 10000, 0, 0},
    {"suprimento", "suprimento", 0, 12000, 0, 1},           // printed, the program never heard so
    {"suprimento", "suprimento.impressa", 0, 12000, 0, 1},
    {"suprimento", "suprimento.gravada", 0, 12000, 0, 1},
};

TEST(QuedaMovimentoProcesso, AfterACrashAtEachStepTheRestartLeavesPrinterAndDatabaseInAgreement)
{
    for (const CasoMovimento &c : kCasosMovimento) {
        SCOPED_TRACE(c.ponto);
        auto db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(QDir().mkpath(pastaSimulador(db->dir())));
        auto filho = [&](const QString &fase, const QString &ponto) {
            return executar(QStringLiteral("FilhoQuedaMovimento.Executar"), db->dir(),
                            {{QString::fromLatin1(kFaseMovimento), fase}, {QString::fromLatin1(kDadosMovimento), db->dir()},
                             {QString::fromLatin1(kPontoMovimento), ponto}});
        };
        const Resultado prep = filho(QStringLiteral("preparar"), {});
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const Resultado queda = filho(QString::fromLatin1(c.fase), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        EXPECT_TRUE(journal(db->dir())) << "the intent is journalled before the printer is driven";
        const Resultado rec = filho(QStringLiteral("recuperar"), {});
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();

        const QJsonObject dia = estadoImpressora(db->dir()).value(QStringLiteral("dia")).toObject();
        EXPECT_EQ(dia.value(QStringLiteral("sangria")).toString().toLongLong(), c.sangriaDia);
        EXPECT_EQ(dia.value(QStringLiteral("suprimento")).toString().toLongLong(), c.suprimentoDia);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM SANGRIA")).asInteger(), c.sangrias);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM SUPRIMENTO")).asInteger(), c.suprimentos);
        const Currency sangrado = db->ler(QStringLiteral("SELECT COALESCE(SUM(SAF_VALOR), 0) FROM SANGRIAFINAL")).asCurrency();
        EXPECT_EQ(sangrado, Currency::fromRaw(c.sangriaDia * 100)) << "the cash withdrawn is what the printer registered";
        const Currency suprido = db->ler(QStringLiteral("SELECT COALESCE(SUM(SUP_VALOR), 0) FROM SUPRIMENTO")).asCurrency();
        EXPECT_EQ(suprido + Currency(100), Currency::fromRaw(c.suprimentoDia * 100));
        EXPECT_FALSE(journal(db->dir()));
        // Each non-fiscal document printed (the opening's and this one) has its one legal record,
        // the last at the printer's COO, also when the crash came before the facade wrote it.
        const int documentos = 1 + c.sangrias + c.suprimentos;
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM ECFR06")).asInteger(), documentos);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(DISTINCT R06_COO) FROM ECFR06 WHERE R06_DENOMINACAO = 'CN'")).asInteger(),
                  documentos);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT MAX(CAST(R06_COO AS INTEGER)) FROM ECFR06")).asInteger(),
                  estadoImpressora(db->dir()).value(QStringLiteral("coo")).toInt());

        // The operator goes on: the next one is printed once and takes the next number.
        const Resultado outra = filho(QString::fromLatin1(c.fase), {});
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
        const char *tabela = qstrcmp(c.fase, "sangria") == 0 ? "SANGRIA" : "SUPRIMENTO";
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))).asInteger(),
                  (qstrcmp(c.fase, "sangria") == 0 ? c.sangrias : c.suprimentos) + 1);
    }
}

} // namespace
