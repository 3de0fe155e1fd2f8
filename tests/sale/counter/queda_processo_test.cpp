// A counter sale killed while launching an item, across processes: a child process opens the cash
// register and a fiscal sale, launches a first item, then dies at the chosen step of the second
// one; a fresh process on the same data folder and printer state starts as the program does (the
// start-up recovery). The printer's roll and the database must then agree on the item, the voided
// sale's coupon must not stay open on the printer, and nothing is printed twice.
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/settings/Untmd.h"
#include "core/startup/Encerramento.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <csignal>
#include <memory>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using namespace QuedaProcesso;

// What the child process is told, through its environment.
const char *const kFase = "MENDRO_QUEDA_BALCAO_FASE";   // preparar | vender | abrir | seguir | sinal | recuperar
const char *const kDados = "MENDRO_QUEDA_BALCAO_DADOS"; // the data folder
const char *const kPonto = "MENDRO_QUEDA_BALCAO_PONTO"; // the step where the child dies (of the second item,
                                                        // or of the sale's opening)

// ---- the child ----

bool lancar(TmdBalcao &bal, const QString &codigo)
{
    Currency q(1);
    return bal.CarregarProduto(codigo, QStringLiteral("D"), q) && bal.LanctoItem(bal.iPRO_CODIGO, QStringLiteral("D"), q);
}

class FilhoQuedaBalcao : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFase);
        const QString dados = qEnvironmentVariable(kDados);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        if (fase == QLatin1String("sinal"))
            Encerramento::instalar(); // before the database client sets its own handlers, as the program does
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        Untmd::gb_VendBalcFisc = true;
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));

        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(50), true));
        } else if (fase == QLatin1String("vender")) {
            // A counter terminal of the opened cash register selling to the fiscal printer.
            ASSERT_TRUE(TMDCaixa(md).CaixaAberto());
            Untecf::InstalarServicosECF();
            Untecf::LigarVenda(md);
            TmdBalcao &bal = TmdBalcao::criar();
            bal.bSistemaECF = true;
            ASSERT_TRUE(lancar(bal, QStringLiteral("1")));
            morrerEm(qEnvironmentVariable(kPonto));
            ASSERT_TRUE(lancar(bal, QStringLiteral("2")));
            TmdBalcao::liberar();
        } else if (fase == QLatin1String("abrir") || fase == QLatin1String("seguir")) {
            // The first item of a sale: "abrir" dies at the chosen step of the sale's opening,
            // "seguir" is the next sale after the restart, which must open its coupon.
            ASSERT_TRUE(TMDCaixa(md).CaixaAberto());
            Untecf::InstalarServicosECF();
            Untecf::LigarVenda(md);
            TmdBalcao &bal = TmdBalcao::criar();
            bal.bSistemaECF = true;
            if (fase == QLatin1String("abrir"))
                morrerEm(qEnvironmentVariable(kPonto));
            ASSERT_TRUE(lancar(bal, QStringLiteral("1"))); // the prompter fails on any message
            TmdBalcao::liberar();
        } else if (fase == QLatin1String("sinal")) {
            // A sale open with its coupon, the terminal waiting for the operator as its screen
            // does, when a plain `kill` comes.
            ASSERT_TRUE(TMDCaixa(md).CaixaAberto());
            Untecf::InstalarServicosECF();
            Untecf::LigarVenda(md);
            TmdBalcao &bal = TmdBalcao::criar();
            bal.bSistemaECF = true;
            ASSERT_TRUE(lancar(bal, QStringLiteral("1")));
            QEventLoop espera;
            bool esgotou = false;
            QTimer guarda; // only so that a signal that is lost fails instead of hanging
            guarda.setSingleShot(true);
            QObject::connect(&guarda, &QTimer::timeout, &espera, [&] {
                esgotou = true;
                espera.exit(1);
            });
            guarda.start(120000);
            QTimer::singleShot(0, &espera, [] { ::kill(::getpid(), SIGTERM); });
            espera.exec();
            EXPECT_FALSE(esgotou) << "the signal did not end the wait";
            EXPECT_EQ(Encerramento::sinalRecebido(), SIGTERM);
            TmdBalcao::liberar();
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
const bool registrado = [] {
    if (qEnvironmentVariableIsEmpty(kFase))
        return false;
    ::testing::RegisterTest("FilhoQuedaBalcao", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaBalcao * { return new FilhoQuedaBalcao; });
    return true;
}();

// ---- the parent ----

struct Caso
{
    const char *ponto;
    int impresso;   // the second item on the printer's roll
};

const Caso kCasos[] = {
    {"balcao.item.intencao", 0}, // journalled, printer not driven yet
    {"balcao.item.impresso", 1}, // registered on the printer, row not stored
    {"balcao.item.gravado", 1},  // stored, journal not cleared
};

// A data folder of its own, with the database copied from the templates (never attached by this
// process while a child runs) and the printer's folder, and the child processes that work on it.
struct PastaQueda
{
    TestDatabase db;
    const QString dados = db.dir();
    const bool pronta = QDir().mkpath(pastaSimulador(dados));

    Resultado filho(const QString &fase, const QString &ponto = {}) const
    {
        return executar(QStringLiteral("FilhoQuedaBalcao.Executar"), dados,
                        {{QString::fromLatin1(kFase), fase},
                         {QString::fromLatin1(kDados), dados},
                         {QString::fromLatin1(kPonto), ponto}});
    }
    // The store with its cash register opened by a first child.
    void preparar() const
    {
        ASSERT_TRUE(pronta);
        const Resultado prep = filho(QStringLiteral("preparar"));
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
    }
};

TEST(QuedaProcessoBalcaoTest, AfterACrashAtEachStepOfAnItemTheRestartLeavesPrinterAndDatabaseInAgreement)
{
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.ponto);
        PastaQueda pasta;
        ASSERT_NO_FATAL_FAILURE(pasta.preparar());
        // The coffee's guided-sale items print on tickets of their own: the item written again
        // from the journal keeps that, as its launch would have.
        pasta.db.executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_IMPRDEPTODESMEMBRARVO = 'S' WHERE PRO_CODIGO = 2"));
        const Resultado queda = pasta.filho(QStringLiteral("vender"), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        ASSERT_TRUE(journal(pasta.dados)) << "the item's intent is journalled before the printer is driven";

        const Resultado rec = pasta.filho(QStringLiteral("recuperar"));
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();

        // Nothing printed twice; the database holds the item exactly when the printer does.
        const QString rolo = bobina(pasta.dados);
        EXPECT_EQ(rolo.count(QStringLiteral("Pão de queijo")), 1) << rolo.toStdString();
        EXPECT_EQ(rolo.count(QStringLiteral("Café")), c.impresso) << rolo.toStdString();
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 1")).asInteger(), 1);
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 2 AND VIT_CF = 'S' "
                                        "AND VIT_NUMLANCTOF = 2")).asInteger(),
                  c.impresso);
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM")).asInteger(), 1 + c.impresso);
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 2 AND PRO_IMPRDEPTODESMEMBRARVO = 'S'"))
                      .asInteger(),
                  c.impresso);
        EXPECT_FALSE(journal(pasta.dados)) << rec.saida.toStdString();

        // The sale was voided and so was its coupon, left open on the printer by the crash: the
        // printer holds no open coupon for a sale the database no longer has.
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA")).asString(), QStringLiteral("C"));
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("aberto")).toInt(), 0) << "a coupon is still open";
        EXPECT_EQ(bobina(pasta.dados).count(QStringLiteral("CUPOM FISCAL CANCELADO")), 1) << bobina(pasta.dados).toStdString();

        // A second start finds nothing to do: nothing is cancelled or printed twice.
        const QString antes = bobina(pasta.dados);
        const Resultado outra = pasta.filho(QStringLiteral("recuperar"));
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
        EXPECT_EQ(bobina(pasta.dados), antes);
    }
}

// ---- the sale's opening ----

struct CasoAbertura
{
    const char *ponto;
    bool cupomAberto; // the printer had opened the sale's coupon
    bool vendaGravada; // the sale's row was stored
};

const CasoAbertura kCasosAbertura[] = {
    {"balcao.cupom.intencao", false, false}, // journalled, printer not driven yet
    {"balcao.cupom.aberto", true, false},    // coupon open on the printer, sale not stored
    {"balcao.cupom.gravado", true, true},    // sale stored, journal not cleared
};

TEST(QuedaProcessoBalcaoTest, ACrashWhileTheSaleOpensLeavesNoOrphanCouponAndTheNextSaleOpensItsOwn)
{
    for (const CasoAbertura &c : kCasosAbertura) {
        SCOPED_TRACE(c.ponto);
        PastaQueda pasta;
        ASSERT_NO_FATAL_FAILURE(pasta.preparar());
        const int cooAntes = estadoImpressora(pasta.dados).value(QStringLiteral("coo")).toInt();

        const Resultado queda = pasta.filho(QStringLiteral("abrir"), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        ASSERT_TRUE(journal(pasta.dados)) << "the sale's intent is journalled before the coupon opens";
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("aberto")).toInt() != 0, c.cupomAberto);
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDA")).asInteger(), c.vendaGravada ? 1 : 0);

        const Resultado rec = pasta.filho(QStringLiteral("recuperar"));
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(pasta.dados)) << rec.saida.toStdString();
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("aberto")).toInt(), 0) << "an orphan coupon is still open";
        const QString rolo = bobina(pasta.dados);
        EXPECT_EQ(rolo.count(QStringLiteral("CUPOM FISCAL CANCELADO")), c.cupomAberto ? 1 : 0) << rolo.toStdString();
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("coo")).toInt(), cooAntes + (c.cupomAberto ? 1 : 0));
        if (c.vendaGravada) {
            EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA")).asString(), QStringLiteral("C"));
        }

        // The next sale opens its coupon and registers its item, with nothing to say.
        const Resultado segue = pasta.filho(QStringLiteral("seguir"));
        ASSERT_EQ(segue.codigo, 0) << segue.saida.toStdString();
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("aberto")).toInt(), 1);
        EXPECT_EQ(bobina(pasta.dados).count(QStringLiteral("Pão de queijo")), 1) << bobina(pasta.dados).toStdString();
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VEN_SITUACAO = 'A'")).asInteger(), 1);
    }
}

} // namespace

namespace {

// A plain `kill` while a sale is open, its coupon open on the printer: the terminal ends by itself
// (not killed by the signal, the database client's own handler notwithstanding), and the next
// start voids the sale and cancels its coupon, so the printer and the database agree.
TEST(QuedaProcessoBalcaoTest, ASignalDuringAnOpenSaleEndsTheTerminalAndTheRestartSettlesTheSale)
{
    PastaQueda pasta;
    const TestDatabase &db = pasta.db;
    const QString &dados = pasta.dados;
    auto filho = [&](const QString &fase) { return pasta.filho(fase); };
    ASSERT_NO_FATAL_FAILURE(pasta.preparar());

    const Resultado sinal = filho(QStringLiteral("sinal"));
    EXPECT_FALSE(sinal.morreu) << sinal.saida.toStdString();
    ASSERT_EQ(sinal.codigo, 0) << "the terminal did not end cleanly: " << sinal.saida.toStdString();
    EXPECT_EQ(estadoImpressora(dados).value(QStringLiteral("aberto")).toInt(), 1) << "the sale's coupon was open";
    EXPECT_EQ(db.ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA")).asString(), QStringLiteral("A"));

    const Resultado rec = filho(QStringLiteral("recuperar"));
    ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
    EXPECT_EQ(db.ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA")).asString(), QStringLiteral("C"));
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_CANCELADO = 'N'")).asInteger(), 0);
    EXPECT_EQ(estadoImpressora(dados).value(QStringLiteral("aberto")).toInt(), 0);
    const QString rolo = bobina(dados);
    EXPECT_EQ(rolo.count(QStringLiteral("Pão de queijo")), 1) << rolo.toStdString();
    EXPECT_EQ(rolo.count(QStringLiteral("CUPOM FISCAL CANCELADO")), 1) << rolo.toStdString();
    EXPECT_FALSE(journal(dados));
}

} // namespace
