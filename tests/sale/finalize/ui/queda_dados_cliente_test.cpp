// A delivery order closed on the payment step, killed as its customer slip is about to print,
// across processes: a child opens the cash register on a data folder with the fiscal printer
// simulator, another takes the order, pays it and dies at that step, and a fresh process starts as
// the program does. The slip (a management report on the fiscal printer) is then on the paper
// once, as the closing prints it (without the pre-order's lines), the order stored and the journal
// cleared.
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "production/ConferenciaPedido.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/model/TMD.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Drives one delivery order through separate processes: the test at the bottom launches the child
// fixture three times, and the child picks its phase, data folder and kill point from these
// environment variables. The processes share nothing but that folder, which holds the database,
// the simulated printer's state and the journal. The order is fixed: preparar fills the data and
// opens the register, vender needs that open register, and recuperar works on what the killed
// vender left behind.
const char *const kFaseCliente = "MENDRO_QUEDA_DADOSCLIENTE_FASE"; // preparar | vender | recuperar
const char *const kDadosCliente = "MENDRO_QUEDA_DADOSCLIENTE_DADOS";
const char *const kPontoCliente = "MENDRO_QUEDA_DADOSCLIENTE_PONTO";

using namespace QuedaProcesso;

class FilhoQuedaDadosCliente : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseCliente);
        const QString dados = qEnvironmentVariable(kDadosCliente);
        // Only the first phase loads the demo data; the later ones must find the rows that the
        // earlier processes left in the same folder.
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        Untmd::gb_VendBalcFisc = true; // the terminal has its fiscal printer; its delivery orders do not go to it
        Untmd::gb_VendDeliFisc = false;
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        Untecf::InstalarServicosECF();
        Untecf::LigarVenda(md);
        // These hooks live in the process, not in the data folder, so each child sets them again,
        // the recovering one included. The slip gets the real printing function, while the other
        // two do nothing, which keeps their output out of this test.
        auto &srv = Untfuncoes::QuedaServicos::instancia();
        srv.imprimirDadosClienteDelivery = Untfuncoes::ImprimirDadosClienteDelivery;
        srv.enviarTRP = [](bool, const QTime &) {};
        srv.imprimirDepto = [](bool, bool, bool) {};
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(100), true));
            // The customer's name is what the parent later counts on the printer's roll, and
            // vender loads this customer by code 1. UPDATE OR INSERT with MATCHING replaces a
            // setting the demo data may already have instead of adding a second row.
            for (const char *sql :
                 {"INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_ENDNUM, CLI_BAIRRO) "
                  "VALUES (1, 1, 'Maria Souza', '41999990000', 'Rua das Flores', 120, 'Centro')",
                  "UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_DELIMPCUPDADOSCLI', 'S') "
                  "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)",
                  "UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_DELIMPCONFRELGERENCIAL', 'S') "
                  "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"})
                ASSERT_EQ(md.ExecutarSQL(QString::fromLatin1(sql), 3, TMDDatabase::ibtAuxiliar), TMDDatabase::rsOk);
        } else if (fase == QLatin1String("vender")) {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            md.CarregarConfigGeral();
            TmdDelivery &d = TmdDelivery::criar();
            d.InicializarVenda(QStringLiteral("D"));
            ASSERT_TRUE(d.CarregarCliente(1));
            d.iVDE_NUMPEDIDO = d.ObterProximoNumPedido(MDIdentity->dCAI_DATA, false);
            Currency q(1);
            // The product must be loaded before the item is entered, since LanctoItem takes the
            // iPRO_CODIGO that this call leaves in d.
            ASSERT_TRUE(d.CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q)) << prompter.textos().join('|').toStdString();
            ASSERT_TRUE(d.LanctoItem(d.iPRO_CODIGO, QStringLiteral("D"), q)) << prompter.textos().join('|').toStdString();
            PagamentoTouch p;
            ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = d.iVEN_CONTROLE, .TipoVenda = 2, .VEN_VLRBRUTO = d.vTotBruto, .FinalizarCupFiscal = false}));
            ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
            // Paying exactly the amount due settles the order with one payment.
            p.ccyValor = p.vVlrPagar.format(QStringLiteral("0.00"));
            ASSERT_TRUE(p.LancarPagamento()) << prompter.textos().join('|').toStdString();
            prompter.responder(true, QStringLiteral("Conta ok!\n\nCONFIRMA FECHAMENTO?")).permitirMensagem(QStringLiteral("Conta ok!"));
            // Armed only once the order and its payment are in place, so the fall comes inside the
            // closing. Executar then never returns; the lines after it run only if the step is not
            // reached, and the parent's check of morreu fails in that case.
            morrerEm(qEnvironmentVariable(kPontoCliente));
            const DialogosFechamento dialogos;
            FechamentoTouch f(p, dialogos);
            EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Concluida) << prompter.textos().join('|').toStdString();
            TmdDelivery::liberar();
        } else if (fase == QLatin1String("recuperar")) {
            RegistrarCaixa();
            ASSERT_TRUE(bool(TMDGanchos::instancia().tratarQuedaSistema));
            TMDGanchos::instancia().tratarQuedaSistema(md);
        }
        // md is local to this function, so the core has to forget its address before it goes out
        // of scope.
        srv = Untfuncoes::QuedaServicos();
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

// Runs during static initialisation, before main, so the fixture is already registered when the
// tests are run. The name must match the one the parent passes to executar.
const bool registradoCliente = registrarFilho<FilhoQuedaDadosCliente>(kFaseCliente, "FilhoQuedaDadosCliente", __FILE__, __LINE__);

TEST(QuedaDadosCliente, AClosingKilledAtTheCustomerSlipPrintsItOnceAtTheRestart)
{
    auto db = std::make_unique<TestDatabase>();
    ASSERT_TRUE(QDir().mkpath(pastaSimulador(db->dir())));
    // The kill point defaults to empty, and only vender reads it, so preparar and recuperar run to
    // their end.
    auto filho = [&](const QString &fase, const QString &ponto = {}) {
        return executar(QStringLiteral("FilhoQuedaDadosCliente.Executar"), db->dir(),
                        {{QString::fromLatin1(kFaseCliente), fase}, {QString::fromLatin1(kDadosCliente), db->dir()},
                         {QString::fromLatin1(kPontoCliente), ponto}});
    };
    const Resultado prep = filho(QStringLiteral("preparar"));
    ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
    const Resultado queda = filho(QStringLiteral("vender"), QStringLiteral("fechamento.dadoscliente"));
    ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
    EXPECT_TRUE(journal(db->dir())) << "the slip is journalled before the printer is driven";
    // Counted after the fall and before the restart, so the later check measures only what the
    // recovery prints: from 0 the roll must reach 1, and 2 would be a slip printed twice.
    const qsizetype antes = bobina(db->dir()).count(QStringLiteral("Maria Souza"));

    const Resultado rec = filho(QStringLiteral("recuperar"));
    ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
    EXPECT_FALSE(journal(db->dir()));
    const QString rolo = bobina(db->dir());
    EXPECT_EQ(rolo.count(QStringLiteral("Maria Souza")), antes + 1) << rolo.toStdString();
    EXPECT_FALSE(rolo.contains(QStringLiteral("Pedido - Data:"))) << "the closing's slip, not the dispatch's";
    EXPECT_EQ(estadoImpressora(db->dir()).value(QStringLiteral("aberto")).toInt(), 0);
    // A closed delivery order is stored as 'A', unlike the counter sale paid by card, which is
    // looked up as 'F'.
    EXPECT_EQ(db->ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_TIPOVENDA = 2")).asString(), "A");
}

} // namespace
