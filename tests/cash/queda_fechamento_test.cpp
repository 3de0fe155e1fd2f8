// The reduction and the closing killed at each step of their journal, across processes, with
// their reports on the fiscal printer: a child process reduces (or closes) terminal 1 on a data
// folder with the printer simulator and dies at the chosen step; a fresh process starts as the
// program does; then the roll and the database must agree, with no report printed twice.
#include "cash/ContNumerario.h"
#include "cash/FechatoCaixa.h"
#include "cash/RegistroCaixa.h"
#include "cash/ReducaoCaixa.h"
#include "cash/RelogioCaixa.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "sale/model/TMD.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>

#include <memory>

#include <gtest/gtest.h>

namespace {

// These variables carry the parent's orders to the child: the phase to run, the data folder and
// the step to die at. An empty step lets the phase run to its end.
const char *const kFaseFechamento = "MENDRO_QUEDAF_FASE";   // preparar | reduzir | fechar | recuperar
const char *const kDadosFechamento = "MENDRO_QUEDAF_DADOS";
const char *const kPontoFechamento = "MENDRO_QUEDAF_PONTO";

using namespace QuedaProcesso;

// Writes the setting straight to the table, so md keeps its old values until CarregarConfigGeral
// is called.
void configurar(TMD &md, const char *chave, const char *valor)
{
    ASSERT_EQ(md.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                            "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                             3, 1, {{"K", QString::fromLatin1(chave)}, {"V", QString::fromLatin1(valor)}}),
              TMDDatabase::rsOk);
}

// The work of one child process. Each phase runs in a process of its own and shares nothing with
// the others but the data folder, as a real restart would.
class FilhoFechamento : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseFechamento);
        const QString dados = qEnvironmentVariable(kDadosFechamento);
        // Only the first phase loads the database. Doing it again later would wipe out the state
        // that the crash left behind.
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        prompter.permitirMensagem(QStringLiteral("Aguarde, processando..."));
        TMD md;
        prepararModulo(md, dados);
        md.sPathTMPRelatorio = dados + QStringLiteral("/tmp");
        Untmd::gb_VendBalcFisc = true;
        // The flag is true only when the store is being prepared. Later phases go on with the same
        // roll, which is why the reports can be counted across processes.
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        // Armed after the set-up and before the phase's own work, so the death falls inside the
        // operation under test.
        morrerEm(qEnvironmentVariable(kPontoFechamento));

        if (fase == QLatin1String("preparar")) {
            for (const char *form : {"frmReducaoCaixa", "frmFechatoCaixa"})
                ASSERT_EQ(md.ExecutarSQL(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                                                        "VALUES (1, 'GERENTE', :F, '2')"),
                                         3, 1, {{"F", QString::fromLatin1(form)}}),
                          TMDDatabase::rsOk);
            configurar(md, "CFG_REDCXFISCAL", "S");
            configurar(md, "CFG_FECCXFISCAL", "S");
            // The two settings above were written behind md's back, so they are reloaded before
            // the register is opened.
            md.CarregarConfigGeral();
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(50), true));
        } else if (fase == QLatin1String("reduzir")) {
            ReducaoCaixa r;
            ASSERT_TRUE(r.Entrar());
            // The terminal has to be chosen before CarregarPDV, and loaded before Confirmar.
            r.cedPDV = QStringLiteral("1");
            ASSERT_TRUE(r.CarregarPDV());
            // The second answer prints the reduction's report and the third declines the product
            // one, so a full reduction adds exactly one report to the roll.
            prompter.responder(true, QStringLiteral("Confirma a redução de caixa?"))
                .responder(true, QStringLiteral("Deseja realizar a impressão da redução de caixa?"))
                .responder(false, QStringLiteral("Deseja realizar a impressão da movimentação de produto?"));
            ASSERT_TRUE(r.Confirmar()) << prompter.textos().join(QLatin1Char('|')).toStdString();
        } else if (fase == QLatin1String("fechar")) {
            FechatoCaixa f;
            ASSERT_TRUE(f.Entrar());
            f.cedPDV = QStringLiteral("1");
            ASSERT_TRUE(f.CarregarPDV());
            f.contar = [](int loja, int pdv, const QDate &data, int abertura, Currency troco, bool cancelar) {
                ContNumerario c;
                if (!c.Construir(loja, pdv, data, abertura, troco, cancelar) || c.linhas.empty())
                    return false;
                c.Explicacao = QStringLiteral("Contado");
                // The 50 counted equals the fund of 50 the register was opened with.
                return c.DefinirValor(0, QStringLiteral("50")) && c.Confirmar();
            };
            // As in the reduction, one report is accepted and the product one declined. The
            // success message is reached only by a child that lives to the end.
            prompter.responder(true, QStringLiteral("Confirma fechamento de caixa?"))
                .responder(true, QStringLiteral("Deseja realizar a impressão do fechamento de caixa?"))
                .responder(false, QStringLiteral("Deseja imprimir movimentação de produto?"))
                .esperarMensagem(QStringLiteral("PDV Fechado com sucesso."));
            ASSERT_EQ(f.Prosseguir(), FechatoCaixa::Resultado::Fechado) << prompter.textos().join(QLatin1Char('|')).toStdString();
        } else if (fase == QLatin1String("recuperar")) {
            // No answers are queued in this phase: the restart has to finish or undo the operation
            // without the operator's help.
            RegistrarCaixa();
            TMDGanchos::instancia().tratarQuedaSistema(md);
        }
        Caixa::DefinirRelogio({});
        // md is a local variable, so it is forgotten before it goes out of scope.
        TMDCore::forget(&md);
    }
};

// The initialiser runs before main, early enough for the test to be registered. In an ordinary run
// the phase variable is empty and nothing is registered, so the child's body never runs in the
// parent.
const bool registradoFechamento = [] {
    if (qEnvironmentVariableIsEmpty(kFaseFechamento))
        return false;
    ::testing::RegisterTest("FilhoFechamento", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoFechamento * { return new FilhoFechamento; });
    return true;
}();

// The parent's side: it starts the children one after another on the same folder and judges them
// by the roll, the journal and the database they leave.
class QuedaFechamentoTest : public ::testing::Test
{
protected:
    std::unique_ptr<TestDatabase> db = std::make_unique<TestDatabase>();

    // The name passed to executar must match the one given to RegisterTest, or the child would
    // find no test to run.
    Resultado filho(const QString &fase, const QString &ponto = {})
    {
        return executar(QStringLiteral("FilhoFechamento.Executar"), db->dir(),
                        {{QString::fromLatin1(kFaseFechamento), fase}, {QString::fromLatin1(kDadosFechamento), db->dir()}, {QString::fromLatin1(kPontoFechamento), ponto}});
    }
    // Gives each case a store of its own, replacing the one from the case before. The simulator's
    // folder is created before the first child, which connects the printer.
    void novaLoja()
    {
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(QDir().mkpath(pastaSimulador(db->dir())));
        const Resultado prep = filho(QStringLiteral("preparar"));
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
    }
    // Counts over the whole roll since the store was prepared, so the expected numbers are
    // cumulative.
    int relatorios() const { return int(bobina(db->dir()).count(QStringLiteral("RELATORIO GERENCIAL"))); }
    QString situacao() const { return db->ler(QStringLiteral("SELECT CAI_SITUACAO FROM CAIXA WHERE PDV_CODIGO = 1")).asString(); }
};

struct CasoReducao
{
    const char *ponto;
    bool reduzida;   // the reduction is stored after the restart
};

// Printing is the point of no return. Before it the reduction is undone, and after it the restart
// must complete the database, since the paper cannot be taken back.
TEST_F(QuedaFechamentoTest, ReductionKilledAtEachStepIsFinishedOrUndoneAtTheRestart)
{
    const CasoReducao casos[] = {
        {"reducao.intencao", false},  // journalled, report not printed
        {"reducao.impressa", true},   // report printed, nothing committed
        {"reducao.gravada", true},    // committed, journal not cleared
    };
    for (const CasoReducao &c : casos) {
        SCOPED_TRACE(c.ponto);
        ASSERT_NO_FATAL_FAILURE(novaLoja());
        const Resultado queda = filho(QStringLiteral("reduzir"), QString::fromLatin1(c.ponto));
        // Tells a death at the chosen step from a child that finished or failed earlier, which
        // would make the checks below meaningless.
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        // The journal outlives all three steps, even the one after the commit, because clearing it
        // comes last.
        EXPECT_TRUE(journal(db->dir()));
        const Resultado rec = filho(QStringLiteral("recuperar"));
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(db->dir()));
        // For "reducao.impressa" nothing had been committed, yet the result must be "R" with one
        // report: the restart stores the reduction and does not print again.
        EXPECT_EQ(situacao(), c.reduzida ? "R" : "A");
        EXPECT_EQ(relatorios(), c.reduzida ? 1 : 0) << bobina(db->dir()).toStdString();
        if (!c.reduzida) {
            // Nothing was made: the manager reduces again and the report comes out once.
            const Resultado outra = filho(QStringLiteral("reduzir"));
            ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
            EXPECT_EQ(situacao(), "R");
            EXPECT_EQ(relatorios(), 1);
        }
    }
}

struct CasoFechamento
{
    const char *ponto;
    bool fechado;      // the count stored (opening "F")
    int relatorios;    // management reports of the closing on the roll after the restart
};

// Here the dividing line is the commit of the count: before it the terminal goes back to "R", and
// after it the closing stands as "F".
TEST_F(QuedaFechamentoTest, ClosingKilledAtEachStepIsFinishedOrUndoneAtTheRestart)
{
    const CasoFechamento casos[] = {
        {"contagem.antesgravar", false, 0},          // the count's transaction not committed
        {"fechamento.contagem", true, 0},            // count stored; audit, files and report not done
        {"fechamento.intencaoimpressao", true, 1},   // the report journalled, not printed: printed at the restart
        {"fechamento.impresso", true, 1},            // printed, journal not cleared
    };
    for (const CasoFechamento &c : casos) {
        SCOPED_TRACE(c.ponto);
        ASSERT_NO_FATAL_FAILURE(novaLoja());
        // A closing starts from a reduced terminal, so a complete reduction comes first. Its
        // report is already on the roll, which explains the 1 added below.
        const Resultado red = filho(QStringLiteral("reduzir"));
        ASSERT_EQ(red.codigo, 0) << red.saida.toStdString();
        ASSERT_EQ(relatorios(), 1);
        const Resultado queda = filho(QStringLiteral("fechar"), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        // This holds even for "contagem.antesgravar", so the journal is written before the count's
        // transaction is committed.
        EXPECT_TRUE(journal(db->dir()));
        const Resultado rec = filho(QStringLiteral("recuperar"));
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(db->dir()));
        EXPECT_EQ(situacao(), c.fechado ? "F" : "R");
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM CONTAGEM WHERE PDV_CODIGO = 1")).asInteger() > 0, c.fechado);
        // For "fechamento.contagem" the total stays 1 + 0 = 1, as the restart keeps the count
        // without printing. For "fechamento.intencaoimpressao" it is 1 + 1 = 2, printed by the
        // restart itself.
        EXPECT_EQ(relatorios(), 1 + c.relatorios) << bobina(db->dir()).toStdString();
        if (!c.fechado) {
            const Resultado outra = filho(QStringLiteral("fechar"));
            ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
            EXPECT_EQ(situacao(), "F");
            // One report from the reduction and one from this second closing. The killed attempt
            // left none.
            EXPECT_EQ(relatorios(), 2);
        }
    }
}

} // namespace
