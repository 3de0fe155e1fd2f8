// The opening against the printer simulator, through the fiscal printer facade and its driver.
#include "CaixaFixture.h"

#include "cash/AberturaCaixa.h"
#include "cash/MenuOperacional.h"
#include "cash/TMDCaixa.h"
#include "cash/ui/RegistroTelasCaixa.h"
#include "core/settings/Untmd.h"
#include "kit/MenuPrincipal.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

namespace {

// Runs each test against a simulated printer kept in a directory of its own, with the base
// fixture's database and prompter still in place. SetUp needs its order: the directory must exist
// before the printer is created in it, and the terminal is then connected to that same path before
// the printer is registered.
class SimuladorTest : public CaixaFixture
{
protected:
    // Deleted with its contents when the fixture object is destroyed. That happens after TearDown,
    // so the printer is disconnected while its directory still exists, and the next test starts
    // from a new one.
    QTemporaryDir pasta;

    void SetUp() override
    {
        CaixaFixture::SetUp();
        ECFCaixa::instalar(nullptr); // the real facade
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(SimuladorECF::novaImpressora(pasta.path()));
        md.dDadosECF.ECF_MFD = true;
        md.sMOE_SIMBOLO = QStringLiteral("R$");
        md.bDebbug = true;
        TerminalTeste::ligarImpressora(pasta.path());
        ASSERT_TRUE(SimuladorECF::registrarImpressora());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the printer goes first, then what the base fixture
        // set up.
        TerminalTeste::desligarImpressora();
        CaixaFixture::TearDown();
    }
};

TEST_F(SimuladorTest, FirstOpeningOpensTheFiscalDayThenASecondRecordsASupply)
{
    AberturaCaixa a;
    ASSERT_TRUE(a.Entrar());
    ASSERT_TRUE(a.ValidarTerminal());
    // The index is the position of "2" in the list, not the code itself.
    a.operadorIndice = int(a.slCadFuncionario.indexOf("2"));
    a.ccyFundoInicial = Currency(120);
    // The answer and the expected messages are queued before Confirmar, which runs the whole
    // dialogue in one call.
    prompter.responder(true, "Confirma a abertura de caixa?");
    prompter.esperarMensagem("Aguarde, abrindo o dia no ECF...").esperarMensagem(kAberturaRealizada);
    ASSERT_TRUE(a.Confirmar()) << prompter.textos().join('|').toStdString();
    QString coo1;
    ASSERT_TRUE(Untecf::NumeroCupom(2, coo1));
    // Starts as true so that the check below passes only if the call really wrote false.
    bool pendente = true;
    ASSERT_TRUE(Untecf::ZPendente(2, pendente));
    EXPECT_FALSE(pendente);

    // After this opening is closed, the next one of the day records its fund as a supply.
    executar("UPDATE CAIXA SET CAI_SITUACAO = 'F'");
    AberturaCaixa b;
    ASSERT_TRUE(b.Entrar());
    ASSERT_TRUE(b.ValidarTerminal());
    EXPECT_EQ(b.pnlAbertura, "2");
    b.operadorIndice = 0;
    b.ccyFundoInicial = Currency(30);
    prompter.responder(true, "Confirma a abertura de caixa?");
    prompter.esperarMensagem("Aguarde, efetuando suprimento de caixa no ECF...").esperarMensagem(kAberturaRealizada);
    ASSERT_TRUE(b.Confirmar()) << prompter.textos().join('|').toStdString();
    QString coo2;
    ASSERT_TRUE(Untecf::NumeroCupom(2, coo2));
    // Compared as numbers, because as text "10" would sort before "9". A greater number shows that
    // the printer issued a further document for the second opening.
    EXPECT_GT(coo2.toInt(), coo1.toInt());
    // The second opening adds its own row; it does not reuse the closed one.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CAIXA").asInteger(), 2);
}

// The main menu's fiscal withdrawal and supply check the printer as a sale screen does: the
// missing reduction's data are asked for (whatever that answers) before the printer is validated.
TEST_F(SimuladorTest, FiscalWithdrawalAndSupplyAskForTheReductionsDataFirst)
{
    AberturaCaixa a;
    ASSERT_TRUE(a.Entrar());
    ASSERT_TRUE(a.ValidarTerminal());
    a.operadorIndice = int(a.slCadFuncionario.indexOf("2"));
    a.ccyFundoInicial = Currency(120);
    prompter.responder(true, "Confirma a abertura de caixa?");
    prompter.esperarMensagem("Aguarde, abrindo o dia no ECF...").esperarMensagem(kAberturaRealizada);
    ASSERT_TRUE(a.Confirmar()) << prompter.textos().join('|').toStdString();

    // A reference, so assigning to it replaces the hook inside the shared services object; the
    // copy below keeps the previous one.
    Gancho<bool()> &captura = AberturaServicos::instancia().obterDadosSintegra;
    const Gancho<bool()> antes = captura;
    int capturas = 0;
    // Holds the local counter by reference, so the hook must be put back before this test's
    // variables go away.
    captura = [&capturas] {
        ++capturas;
        return false;
    };
    // These hooks and flags are shared beyond this test, so their values are copied before the
    // screens are registered and written back at the end.
    const auto antesData = AberturaServicos::instancia().escolherData;
    const auto antesSituacao = AberturaServicos::instancia().exibirSituacaoPDV;
    const auto antesReimpressao = MenuOperacionalServicos::instancia().reimpressaoReducao;
    const auto antesTela = TMDCaixa::aoAbrirTelaSangria();
    const bool sangria = Untmd::gb_SangFisc, suprimento = Untmd::gb_SuprFisc;
    Untmd::gb_SangFisc = Untmd::gb_SuprFisc = true;
    MenuPrincipal::limpar();
    RegistrarTelasCaixa();
    std::map<QString, MenuPrincipal::Botao> botoes;
    for (const MenuPrincipal::Botao &b : MenuPrincipal::botoesVisiveis())
        botoes[b.legenda] = b;
    prompter.permitirMensagem(QStringLiteral("Validando ECF, aguarde..."));
    for (const char *legenda : {"Sangria", "Suprimento"}) {
        SCOPED_TRACE(legenda);
        // Stops here when the caption is missing; otherwise operator[] below would insert a
        // default button and check that one.
        ASSERT_EQ(botoes.count(QString::fromLatin1(legenda)), 1u);
        // The counter runs on across both buttons (0 to 1 for the first, 1 to 2 for the second),
        // so each is measured from its own starting value and must ask exactly once.
        const int antesDoBotao = capturas;
        EXPECT_TRUE(botoes[QString::fromLatin1(legenda)].verificar()) << prompter.textos().join('|').toStdString();
        EXPECT_EQ(capturas, antesDoBotao + 1);
    }
    MenuPrincipal::limpar();
    AberturaServicos::instancia().escolherData = antesData;
    AberturaServicos::instancia().exibirSituacaoPDV = antesSituacao;
    MenuOperacionalServicos::instancia().reimpressaoReducao = antesReimpressao;
    TMDCaixa::aoAbrirTelaSangria() = antesTela;
    captura = antes;
    Untmd::gb_SangFisc = sangria;
    Untmd::gb_SuprFisc = suprimento;
}

} // namespace
