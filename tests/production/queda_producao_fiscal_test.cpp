// A closed sale's ticket on the fiscal printer killed at each step, across processes: a child runs
// the ticket run of a stored sale and dies at the chosen step; a fresh child starts as the program
// does (the start-up recovery). The printer must then have printed the ticket exactly once, and
// the ticket be marked printed.
#include "ProducaoFixture.h"

#include "cash/RelogioCaixa.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/ecf/Untecf.h"
#include "production/ImprimirDepto.h"
#include "shell/RegistroGanchos.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace ProducaoTeste;

const char *const kFaseFiscal = "MENDRO_QUEDA_FISCAL_FASE";   // preparar | vender | recuperar
const char *const kDadosFiscal = "MENDRO_QUEDA_FISCAL_DADOS";
const char *const kPontoFiscal = "MENDRO_QUEDA_FISCAL_PONTO";
const char *const kRespostaFiscal = "MENDRO_QUEDA_FISCAL_RESPOSTA"; // "S"/"N": the operator's answer, when asked

const QString kPerguntaFiscal = QStringLiteral("O sistema foi interrompido durante a impressão do ticket de produção na impressora "
                                         "fiscal da venda 21. Imprimir o ticket novamente?");

class FilhoQuedaFiscal : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseFiscal);
        const QString dados = qEnvironmentVariable(kDadosFiscal);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(QuedaProcesso::carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        ProducaoTeste::Modulo md([&dados](TMD &m) { QuedaProcesso::prepararModulo(m, dados); });
        Untmd::gb_VendBalcFisc = true; // this terminal's counter sales go to the fiscal printer
        ASSERT_NO_FATAL_FAILURE(QuedaProcesso::ligarImpressora(dados, fase == QLatin1String("preparar")));
        if (fase == QLatin1String("preparar")) {
            ASSERT_TRUE(Untecf::LeituraX(2));
        } else if (fase == QLatin1String("vender")) {
            QuedaProcesso::morrerEm(qEnvironmentVariable(kPontoFiscal));
            const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(md, Dia, 21);
            EXPECT_TRUE(r) << r.erro.toStdString();
        } else if (fase == QLatin1String("recuperar")) {
            const QString resposta = qEnvironmentVariable(kRespostaFiscal);
            if (!resposta.isEmpty())
                prompter.responder(resposta == QLatin1String("S"), kPerguntaFiscal);
            Shell::registrarGanchos();
            ASSERT_TRUE(bool(TMDGanchos::instancia().tratarQuedaSistema));
            TMDGanchos::instancia().tratarQuedaSistema(md.core());
        }
        Caixa::DefinirRelogio({});
    }
};

const bool registradoFiscal = [] {
    if (qEnvironmentVariableIsEmpty(kFaseFiscal))
        return false;
    ::testing::RegisterTest("FilhoQuedaFiscal", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaFiscal * { return new FilhoQuedaFiscal; });
    return true;
}();

} // namespace

TEST(QuedaProducaoFiscal, TheFiscalTicketIsPrintedOnceAfterAFallAtEachStep)
{
    struct Caso
    {
        const char *ponto;
        int coosAntes;       // reports the printer had started when the process died
        const char *resposta; // the operator's answer at start ("" not asked)
        int vezes;           // how many times the ticket's text is on the paper in the end
    };
    const Caso casos[] = {
        {"producao.fiscal.intencao", 0, "", 1}, // intent written, report not opened: sent again
        {"producao.fiscal.impresso", 1, "N", 1}, // lines printed, not yet marked: the operator saw them
        {"producao.fiscal.impresso", 1, "S", 2}, // ... and asked for it again (the first may be cut)
        {"producao.fiscal.marcado", 1, "", 1},  // every line out and marked, report open: closed, nothing asked
        {"producao.fiscal.fechado", 1, "", 1},  // report closed, mark not written: nothing asked
        {"producao.tickets.gravados", 0, "", 1}, // stored, not yet sent
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.ponto) + " " + c.resposta);
        TestDatabase db;
        ASSERT_TRUE(QDir().mkpath(QuedaProcesso::pastaSimulador(db.dir())));
        const QString pasta = db.dir() + QStringLiteral("/dados");
        ASSERT_TRUE(QDir().mkpath(pasta));
        auto filho = [&](const char *fase, const char *ponto = "", const char *resposta = "") {
            return QuedaProcesso::executar(QStringLiteral("FilhoQuedaFiscal.Executar"), db.dir(),
                                           {{QString::fromLatin1(kFaseFiscal), QString::fromLatin1(fase)},
                                            {QString::fromLatin1(kDadosFiscal), db.dir()},
                                            {QString::fromLatin1(kPontoFiscal), QString::fromLatin1(ponto)},
                                            {QString::fromLatin1(kRespostaFiscal), QString::fromLatin1(resposta)}});
        };
        const QuedaProcesso::Resultado prep = filho("preparar");
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        prepararLoja(db, pasta);
        db.executar(QStringLiteral("UPDATE RELIMPRDEPTO SET RID_FISCAL = 'S' WHERE DPI_CODIGO = :D"), {{"D", int(Bar)}});
        gravarVenda(db, 21, {{1, Hamburguer, Cozinha}, {2, Refrigerante, Bar}, {3, Sobremesa, Bar}}, 7);
        db.executar(QStringLiteral("UPDATE VENDA SET VEN_COO = '000001' WHERE VEN_CONTROLE = 21"));
        const int coo = QuedaProcesso::estadoImpressora(db.dir()).value(QStringLiteral("coo")).toInt();
        const qsizetype rolo = QuedaProcesso::bobina(db.dir()).size();

        const QuedaProcesso::Resultado venda = filho("vender", c.ponto);
        ASSERT_TRUE(venda.morreu) << venda.saida.toStdString();
        EXPECT_EQ(QuedaProcesso::estadoImpressora(db.dir()).value(QStringLiteral("coo")).toInt(), coo + c.coosAntes);

        const QuedaProcesso::Resultado rec = filho("recuperar", "", c.resposta);
        ASSERT_FALSE(rec.morreu);
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        const QString papel = QuedaProcesso::bobina(db.dir()).mid(rolo);
        EXPECT_EQ(papel.count(QStringLiteral("\n1 REFRIGERANTE LATA\n")), c.vezes) << papel.toStdString();
        EXPECT_EQ(papel.count(QStringLiteral("\n1 PUDIM\n")), c.vezes);
        EXPECT_EQ(papel.count(QStringLiteral("SENHA: 7")), c.vezes);
        EXPECT_EQ(tickets(pasta, Cozinha).size(), 1);
        EXPECT_TRUE(tickets(pasta, Bar).isEmpty());
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TICKETDEPTO WHERE TKD_SITUACAO <> 'E'")).asInteger(), 0);
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE COALESCE(VIT_IMPR, 'N') <> 'S'")).asInteger(), 0);

        // A second start finds nothing left to print.
        const QuedaProcesso::Resultado outra = filho("recuperar");
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
        EXPECT_EQ(QuedaProcesso::bobina(db.dir()).mid(rolo).count(QStringLiteral("SENHA: 7")), c.vezes);
    }
}
