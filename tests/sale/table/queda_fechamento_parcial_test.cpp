// A partial closing whose check is printed on the fiscal printer, killed at each step across
// processes: a child prepares a table with two cafés on a data folder with the printer simulator,
// another pays one café through the partial closing and dies at the chosen step, a fresh process
// runs the recovery at start, and a last one pays the café again. The table must come back whole
// after every crash, each printed check must have its legal record, and no check is printed twice.
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/FechamentoParcialMesa.h"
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

const char *const kFaseFp = "MENDRO_QUEDA_FECHPARC";        // preparar | lancar | fechar | recuperar
const char *const kDadosFp = "MENDRO_QUEDA_FECHPARC_DADOS";
const char *const kPontoFp = "MENDRO_QUEDA_FECHPARC_PONTO";

// Two cafés launched on table 1 and stored.
void lancarCafes(ScriptedPrompter &prompter)
{
    TmdMesa &mesa = TmdMesa::criar();
    mesa.bSistemaECF = true;
    ASSERT_EQ(mesa.EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Aberta) << prompter.textos().join('|').toStdString();
    for (int i = 0; i < 2; ++i) {
        Currency q(1);
        ASSERT_TRUE(mesa.CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q));
        ASSERT_TRUE(mesa.LanctoItem(mesa.iPRO_CODIGO, QStringLiteral("D"), q));
    }
    ASSERT_TRUE(mesa.SairMesa());
}

// One café paid through the partial closing.
void pagarUmCafe(ScriptedPrompter &prompter)
{
    TmdMesa &mesa = TmdMesa::criar();
    mesa.bSistemaECF = true;
    ASSERT_EQ(mesa.EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Carregada) << prompter.textos().join('|').toStdString();
    TelasFinaliza::instancia().FinalizaVenda = [&](const EntradaFinalizaVenda &e, QStringList *) {
        MDVenda->AlterarSituacaoVenda(mesa.dDataVenda, e.VEN_CONTROLE, QStringLiteral("F"), 0);
        return ResultadoFinalizaVenda{.Finalizada = true};
    };
    FechamentoParcialMesa fp;
    ASSERT_TRUE(fp.Abrir(false, mesa.dDataVenda, mesa.iVEN_CONTROLE, 1));
    ASSERT_EQ(fp.Linhas().size(), 1u);
    fp.DefinirTipo(0, FechamentoParcialMesa::PorQuantidade);
    ASSERT_TRUE(fp.DefinirNumero(0, 1));
    prompter.responder(true, QStringLiteral("Confirma fechamento parcial da mesa?"));
    prompter.permitirMensagem(QStringLiteral("Aguarde, processando...")); // up while the printer works
    ASSERT_EQ(fp.Confirmar(), FechamentoParcialMesa::Resultado::Parcial) << prompter.textos().join('|').toStdString();
    TelasFinaliza::instancia() = TelasFinaliza();
}

class FilhoQuedaFechParc : public ::testing::Test
{
public:
    void TestBody() override
    {
        using namespace QuedaProcesso;
        const QString fase = qEnvironmentVariable(kFaseFp);
        const QString dados = qEnvironmentVariable(kDadosFp);
        const bool preparar = fase == QLatin1String("preparar");
        if (preparar) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        Untmd::gb_VendMesaFisc = true;
        Untmd::gb_VendMesaConfFisc = true;
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, preparar));
        if (preparar) { // the report the check opens by name, before the day opens
            ASSERT_TRUE(Untbematech::Bem1_ProgramarRelatorioGerencial(QStringLiteral("02"), QStringLiteral("CONFERENCIA")));
        }
        morrerEm(qEnvironmentVariable(kPontoFp));
        if (preparar) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(100), true));
            ASSERT_EQ(md.ExecutarSQL(QStringLiteral("INSERT INTO CADMESA (LOJ_CODIGO, MES_CODIGO) VALUES (1, 1)"), 3,
                                     TMDDatabase::ibtAuxiliar),
                      TMDDatabase::rsOk);
        } else if (fase == QLatin1String("lancar")) {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            ASSERT_NO_FATAL_FAILURE(lancarCafes(prompter));
        } else if (fase == QLatin1String("recuperar")) {
            RegistrarCaixa();
            RegistrarMesa();
            TMDGanchos::instancia().tratarQuedaSistema(md);
        } else {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            ASSERT_NO_FATAL_FAILURE(pagarUmCafe(prompter));
        }
        TmdMesa::liberar();
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registradoFechParc = [] {
    if (qEnvironmentVariableIsEmpty(kFaseFp))
        return false;
    ::testing::RegisterTest("FilhoQuedaFechParc", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaFechParc * { return new FilhoQuedaFechParc; });
    return true;
}();

struct CasoFechParc
{
    const char *ponto;
    bool impresso; // the check reached the printer before the crash
};

const CasoFechParc kCasosFechParc[] = {
    {"mesa.fechparc.movida", false},       // the café moved, nothing stored yet
    {"mesa.conferencia.intencao", false},  // the split stored and journalled, printer not driven
    {"mesa.conferencia.impressa", true},   // printed, the conference not stored
    {"mesa.conferencia.gravada", true},    // stored, the journal not cleared
    {"mesa.fechparc.pagamento", true},     // conferred and stored, the payment not reached
};

TEST(QuedaFechamentoParcialMesa, AfterACrashAtEachStepTheTableComesBackWholeAndNoCheckIsPrintedTwice)
{
    using namespace QuedaProcesso;
    for (const CasoFechParc &c : kCasosFechParc) {
        SCOPED_TRACE(c.ponto);
        auto db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(QDir().mkpath(pastaSimulador(db->dir())));
        auto filho = [&](const QString &fase, const QString &ponto) {
            return executar(QStringLiteral("FilhoQuedaFechParc.Executar"), db->dir(),
                            {{QString::fromLatin1(kFaseFp), fase}, {QString::fromLatin1(kDadosFp), db->dir()},
                             {QString::fromLatin1(kPontoFp), ponto}});
        };
        const auto prep = filho(QStringLiteral("preparar"), {});
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const auto lanc = filho(QStringLiteral("lancar"), {});
        ASSERT_EQ(lanc.codigo, 0) << lanc.saida.toStdString();
        const int cooInicial = estadoImpressora(db->dir()).value(QStringLiteral("coo")).toInt();
        auto cheques = [&] { return db->ler(QStringLiteral("SELECT COUNT(*) FROM ECFR06 WHERE R06_DENOMINACAO = 'CM'")).asInteger(); };
        const qint64 chequesIniciais = cheques();

        const auto queda = filho(QStringLiteral("fechar"), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        EXPECT_EQ(estadoImpressora(db->dir()).value(QStringLiteral("coo")).toInt(), cooInicial + (c.impresso ? 1 : 0));

        const auto rec = filho(QStringLiteral("recuperar"), {});
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(db->dir()));
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDA")).asInteger(), 1) << "the split went back to the table";
        EXPECT_EQ(db->ler(QStringLiteral("SELECT SUM(VIT_QTDE) FROM VENDAITEM")).asCurrency(), Currency(2));
        EXPECT_EQ(db->ler(QStringLiteral("SELECT VEN_VLRBRUTO FROM VENDA")).asCurrency(), Currency(12));
        EXPECT_EQ(cheques(), chequesIniciais + (c.impresso ? 1 : 0)) << "a printed check has its legal record";
        EXPECT_EQ(estadoImpressora(db->dir()).value(QStringLiteral("coo")).toInt(), cooInicial + (c.impresso ? 1 : 0))
            << "the recovery prints nothing";

        // The operator pays the café again: one more check, the split paid, the table keeps one café.
        const auto cont = filho(QStringLiteral("fechar"), {});
        ASSERT_EQ(cont.codigo, 0) << cont.saida.toStdString();
        const int impressos = c.impresso ? 2 : 1;
        EXPECT_EQ(estadoImpressora(db->dir()).value(QStringLiteral("coo")).toInt(), cooInicial + impressos);
        EXPECT_EQ(cheques(), chequesIniciais + impressos);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VEN_SITUACAO = 'F'")).asInteger(), 1);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VEN_SITUACAO IN ('A', 'P')")).asInteger(), 1);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT SUM(VIT_QTDE) FROM VENDAITEM")).asCurrency(), Currency(2));
        EXPECT_FALSE(journal(db->dir()));
    }
}

} // namespace
