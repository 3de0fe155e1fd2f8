// A tab-card conference printed on the fiscal printer, killed at each step of its journal, across
// processes: a child opens the cash register on a data folder with the fiscal printer simulator,
// another launches two items on a card of the waiter terminal and confers it, dying at the chosen
// step, and a fresh process starts as the program does and carries on with the card. The printer
// must then have printed the check once, and the database hold the card's items once and its
// conference.
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/card/QuedaCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/TMD.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QJsonObject>

#include <memory>

#include <gtest/gtest.h>

namespace {

const char *const kFaseCartao = "MENDRO_QUEDA_CARTAO";        // preparar | conferir | recuperar | continuar
const char *const kDadosCartao = "MENDRO_QUEDA_CARTAO_DADOS";
const char *const kPontoCartao = "MENDRO_QUEDA_CARTAO_PONTO";

using namespace QuedaProcesso;

// The waiter's card 1: held, fed when asked, and conferred unless its conference was stored.
void conferirCartao(ScriptedPrompter &prompter, bool lancarItens)
{
    TmdCartao cartao;
    cartao.InicializarVenda(QStringLiteral("TG"));
    TmdCartao::VendaCartaoConsultada v;
    ASSERT_TRUE(cartao.ConsVendaCartao(v, 1, {}, true, true)) << prompter.textos().join('|').toStdString();
    cartao.rCAR_CODIGO = 1;
    if (v.VEN_CONTROLE > 0) {
        ASSERT_TRUE(cartao.AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE));
    }
    if (MDVenda->cdsVendaCartao.Active() && !MDVenda->cdsVendaCartao.IsEmpty()
        && MDVenda->cdsVendaCartao.FieldByName(QStringLiteral("VCA_PREFECHATO")).asString() == QLatin1String("S")) {
        cartao.SairCartao();
        return;
    }
    if (lancarItens)
        for (const char *codigo : {"1", "2"}) {
            Currency q(1);
            ASSERT_TRUE(cartao.CarregarProduto(QString::fromLatin1(codigo), QStringLiteral("TG"), q));
            ASSERT_TRUE(cartao.LanctoItem(cartao.iPRO_CODIGO, QStringLiteral("TG"), q)) << prompter.textos().join('|').toStdString();
        }
    // The waiter terminal's fiscal check shows its wait box while the printer works.
    prompter.permitirMensagem(QStringLiteral("Aguarde, processando..."));
    ASSERT_TRUE(cartao.EmitirConferenciaCartao(QStringLiteral("TG"))) << prompter.textos().join('|').toStdString();
    EXPECT_TRUE(prompter.textos().contains(QStringLiteral("Aguarde, processando...")));
}

class FilhoQuedaCartao : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseCartao);
        const QString dados = qEnvironmentVariable(kDadosCartao);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        Untmd::gb_VendCartFisc = true; // the day opens on the printer
        Untmd::gb_VendCartConfFisc = true;
        MDIdentity(md).bPDV_TLGCARTAO = true; // the waiter terminal prints the fiscal check
        TmdCartao::Ganchos::instancia().ImprimirDepto = [] {}; // the department tickets are not this test's
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        if (fase == QLatin1String("preparar")) { // the report the check opens by name, before the day opens
            ASSERT_TRUE(Untbematech::Bem1_ProgramarRelatorioGerencial(QStringLiteral("02"), QStringLiteral("CONFERENCIA")));
        }
        morrerEm(qEnvironmentVariable(kPontoCartao));
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(100), true));
            ASSERT_EQ(md.ExecutarSQL(QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                                    "VALUES (1, 'CFG_CARTXSERV', 'S')"),
                                     3, TMDDatabase::ibtAuxiliar),
                      TMDDatabase::rsOk);
        } else if (fase == QLatin1String("recuperar")) {
            RegistrarCaixa();
            RegistrarCartao();
            TMDGanchos::instancia().tratarQuedaSistema(md);
        } else {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            ASSERT_NO_FATAL_FAILURE(conferirCartao(prompter, fase == QLatin1String("conferir")));
        }
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registradoCartao = [] {
    if (qEnvironmentVariableIsEmpty(kFaseCartao))
        return false;
    ::testing::RegisterTest("FilhoQuedaCartao", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaCartao * { return new FilhoQuedaCartao; });
    return true;
}();

struct CasoCartao
{
    const char *ponto;
    bool impresso; // the check reached the printer before the crash
};

const CasoCartao kCasosCartao[] = {
    {"cartao.conferencia.intencao", false}, // journalled, printer not driven
    {"cartao.conferencia.impressa", true},  // printed, the conference not stored
    {"cartao.conferencia.gravada", true},   // stored, the journal not cleared
};

TEST(QuedaConferenciaCartao, AfterACrashAtEachStepTheCardIsConferredOnceWithItsItemsOnce)
{
    for (const CasoCartao &c : kCasosCartao) {
        SCOPED_TRACE(c.ponto);
        auto db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(QDir().mkpath(pastaSimulador(db->dir())));
        auto filho = [&](const QString &fase, const QString &ponto) {
            return executar(QStringLiteral("FilhoQuedaCartao.Executar"), db->dir(),
                            {{QString::fromLatin1(kFaseCartao), fase}, {QString::fromLatin1(kDadosCartao), db->dir()},
                             {QString::fromLatin1(kPontoCartao), ponto}});
        };
        const Resultado prep = filho(QStringLiteral("preparar"), {});
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const int cooInicial = estadoImpressora(db->dir()).value(QStringLiteral("coo")).toInt();
        const Resultado queda = filho(QStringLiteral("conferir"), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        EXPECT_TRUE(journal(db->dir())) << "the intent is journalled before the printer is driven";
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM")).asInteger(), 2)
            << "the card's items are stored as they are launched";
        EXPECT_EQ(estadoImpressora(db->dir()).value(QStringLiteral("coo")).toInt(), cooInicial + (c.impresso ? 1 : 0));

        const Resultado rec = filho(QStringLiteral("recuperar"), {});
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(db->dir()));
        EXPECT_EQ(db->ler(QStringLiteral("SELECT VCA_PREFECHATO FROM VENDACARTAO")).asString(),
                  c.impresso ? QStringLiteral("S") : QStringLiteral("N"));

        // The waiter carries on with the card: a card not conferred is conferred now.
        const Resultado cont = filho(QStringLiteral("continuar"), {});
        ASSERT_EQ(cont.codigo, 0) << cont.saida.toStdString();
        const int coo = estadoImpressora(db->dir()).value(QStringLiteral("coo")).toInt();
        EXPECT_EQ(coo, cooInicial + 1) << "the check is printed once";
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDA")).asInteger(), 1);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM")).asInteger(), 2);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA")).asString(), QStringLiteral("A"));
        EXPECT_EQ(db->ler(QStringLiteral("SELECT VCA_PREFECHATO FROM VENDACARTAO")).asString(), QStringLiteral("S"));
        EXPECT_EQ(db->ler(QStringLiteral("SELECT VCA_VLRTXSERV FROM VENDACARTAO")).asCurrency(),
                  Currency::fromString(QStringLiteral("1.15")))
            << "10% of the 11.50 of items";
        EXPECT_EQ(db->ler(QStringLiteral("SELECT VCA_COOCONFERENCIA FROM VENDACARTAO")).asString().toInt(), coo);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM CARTAOABERTO")).asInteger(), 1) << "the card is still open";
        EXPECT_FALSE(journal(db->dir()));
    }
}

} // namespace
