// The cash opening killed at each step of its journal, across processes: a child process runs the
// opening on a data folder with the fiscal printer simulator and dies at the chosen step; a fresh
// process on the same folder and printer state starts as the program does (the start-up recovery);
// then the simulator's roll and counters and the database must agree, with nothing printed twice.
#include "cash/AberturaCaixa.h"
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "sale/model/TMD.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/SimuladorECF.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <memory>

#include <gtest/gtest.h>

namespace {

// What the child process is told, through its environment.
const char *const kFaseAbertura = "MENDRO_QUEDA_FASE";         // preparar | abrir | recuperar
const char *const kDadosAbertura = "MENDRO_QUEDA_DADOS";       // the data folder (databases, journal, locks)
const char *const kPontoAbertura = "MENDRO_QUEDA_PONTO";       // the step where the child dies
const char *const kFundo = "MENDRO_QUEDA_FUNDO";       // the opening's fund
const char *const kSegunda = "MENDRO_QUEDA_SEGUNDA";   // "S": the day's first opening is made and closed first

using namespace QuedaProcesso;

// ---- the child ----

class FilhoQueda : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseAbertura);
        const QString dados = qEnvironmentVariable(kDadosAbertura);
        const QString ponto = qEnvironmentVariable(kPontoAbertura);
        const QString banco = dados + QStringLiteral("/Mendro.fdb");
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(banco));
        }

        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        Untmd::gb_VendBalcFisc = true;
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        morrerEm(ponto);

        if (fase == QLatin1String("preparar") && qEnvironmentVariable(kSegunda) == QLatin1String("S")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(120), true));
            ASSERT_EQ(md.ExecutarSQL(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'F'"), 0, 1, {}), TMDDatabase::rsOk);
            md.ConfirmarTransacao(1);
        } else if (fase == QLatin1String("abrir")) {
            if (ponto == QLatin1String("leiturax") || ponto == QLatin1String("suprimento")) {
                // The simulator ends the process inside its command.
                ASSERT_EQ(SimuladorECF::controle()("queda", ponto.toLatin1().constData()), 1);
            }
            const bool primeira = qEnvironmentVariable(kSegunda) != QLatin1String("S");
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency::fromString(qEnvironmentVariable(kFundo)), primeira));
        } else if (fase == QLatin1String("recuperar")) {
            // The start of the program: the module's creation runs the recovery through its hook.
            RegistrarCaixa();
            ASSERT_TRUE(bool(TMDGanchos::instancia().tratarQuedaSistema));
            TMDGanchos::instancia().tratarQuedaSistema(md);
        }
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

// The child exists only in the child process: the parent's test list does not show it.
const bool registradoAbertura = [] {
    if (qEnvironmentVariableIsEmpty(kFaseAbertura))
        return false;
    ::testing::RegisterTest("FilhoQueda", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQueda * { return new FilhoQueda; });
    return true;
}();

// ---- the parent ----

class QuedaProcessoTest : public ::testing::Test
{
protected:
    // Copied from the templates, never attached by this process while a child runs.
    std::unique_ptr<TestDatabase> db = std::make_unique<TestDatabase>();

    Resultado filho(const QString &fase, const QString &ponto = {}, const QString &fundo = QStringLiteral("50"),
                    bool segunda = false)
    {
        return executar(QStringLiteral("FilhoQueda.Executar"), db->dir(),
                        {{QString::fromLatin1(kFaseAbertura), fase},
                         {QString::fromLatin1(kDadosAbertura), db->dir()},
                         {QString::fromLatin1(kPontoAbertura), ponto},
                         {QString::fromLatin1(kFundo), fundo},
                         {QString::fromLatin1(kSegunda), QString::fromLatin1(segunda ? "S" : "N")}});
    }

    QJsonObject estadoImpressora() const { return QuedaProcesso::estadoImpressora(db->dir()); }
    QString bobina() const { return QuedaProcesso::bobina(db->dir()); }
    int naBobina(const QString &trecho) const { return int(bobina().count(trecho)); }
    bool journal() const { return QuedaProcesso::journal(db->dir()); }
    bool trava() const { return QFile::exists(AberturaCaixa::ArquivoTrava(db->dir(), 1)); }

    // Every supply on the roll has its one legal record, the last one at the printer's
    // COO, whether it was printed before or after the crash.
    void expectRegistrosDosSuprimentos(int suprimentos) const
    {
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM ECFR06")).asInteger(), suprimentos);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(DISTINCT R06_COO) FROM ECFR06 WHERE R06_DENOMINACAO = 'CN'")).asInteger(),
                  suprimentos);
        if (suprimentos > 0) {
            EXPECT_EQ(db->ler(QStringLiteral("SELECT MAX(CAST(R06_COO AS INTEGER)) FROM ECFR06")).asInteger(),
                      estadoImpressora().value(QStringLiteral("coo")).toInt());
        }
    }
};

struct CasoAbertura
{
    const char *ponto;
    bool segunda;          // the day's first opening made and closed before
    bool aberta;           // the opening is there after the recovery
    int leiturasX;         // X readings on the roll
    int suprimentos;       // supply documents on the roll
    qint64 suprimentoDia;  // the printer's supply total of the day, in cents
};

// Fund 50,00 on the day's first opening (X reading and supply); 30,00 on a later one (supply),
// after a first one of 120,00.
const CasoAbertura kCasosAbertura[] = {
    {"abertura.intencao", false, false, 0, 0, 0},          // journalled, printer not driven yet
    {"leiturax", false, true, 1, 1, 5000},                 // X reading printed, supply not
    {"suprimento", false, true, 1, 1, 5000},               // both printed, the program never heard so
    {"abertura.impressa", false, true, 1, 1, 5000},        // both printed, nothing stored
    {"abertura.gravada", false, true, 1, 1, 5000},         // stored, journal not cleared
    {"abertura.intencao", true, false, 1, 1, 12000},
    {"suprimento", true, true, 1, 2, 15000},
    {"abertura.impressa", true, true, 1, 2, 15000},
    {"abertura.gravada", true, true, 1, 2, 15000},
};

TEST_F(QuedaProcessoTest, AfterACrashAtEachStepTheRestartLeavesPrinterAndDatabaseInAgreement)
{
    for (const CasoAbertura &c : kCasosAbertura) {
        SCOPED_TRACE(std::string(c.ponto) + (c.segunda ? " (later opening)" : " (first opening)"));
        db = std::make_unique<TestDatabase>(); // every case on a fresh store
        ASSERT_TRUE(QDir().mkpath(pastaSimulador(db->dir())));

        const Resultado prep = filho(QStringLiteral("preparar"), {}, {}, c.segunda);
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const QString fundo = QString::fromLatin1(c.segunda ? "30" : "50");
        const Resultado queda = filho(QStringLiteral("abrir"), QString::fromLatin1(c.ponto), fundo, c.segunda);
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        EXPECT_TRUE(journal()) << "the intent is journalled before the printer is driven";

        const Resultado rec = filho(QStringLiteral("recuperar"));
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();

        // The printer and the database agree; nothing was printed twice.
        const QJsonObject e = estadoImpressora();
        EXPECT_EQ(naBobina(QStringLiteral("LEITURA X")), c.leiturasX) << bobina().toStdString();
        EXPECT_EQ(naBobina(QStringLiteral("COMPROVANTE NAO-FISCAL")), c.suprimentos) << bobina().toStdString();
        EXPECT_EQ(e.value(QStringLiteral("dia")).toObject().value(QStringLiteral("suprimento")).toString().toLongLong(),
                  c.suprimentoDia);
        const qint64 caixas = db->ler(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE PDV_CODIGO = 1")).asInteger();
        const qint64 esperadas = (c.segunda ? 1 : 0) + (c.aberta ? 1 : 0);
        EXPECT_EQ(caixas, esperadas);
        const Currency fundos = db->ler(QStringLiteral("SELECT COALESCE(SUM(CAI_VLRINICIAL), 0) FROM CAIXA")).asCurrency();
        EXPECT_EQ(fundos, Currency::fromRaw(c.suprimentoDia * 100)) << "the funds stored are the supplies printed";
        EXPECT_FALSE(journal());
        EXPECT_FALSE(trava()) << "the lock file of the interrupted opening is released";
        expectRegistrosDosSuprimentos(c.suprimentos);

        if (!c.aberta) {
            // Nothing was made: the operator opens again and the documents come out once.
            const Resultado outra = filho(QStringLiteral("abrir"), {}, fundo, c.segunda);
            ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
            EXPECT_EQ(naBobina(QStringLiteral("LEITURA X")), 1);
            EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE PDV_CODIGO = 1")).asInteger(), esperadas + 1);
            expectRegistrosDosSuprimentos(c.suprimentos + 1);
        }
    }
}

} // namespace
