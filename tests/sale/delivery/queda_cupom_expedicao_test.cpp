// A paid delivery order whose fiscal coupon is printed when it leaves the store (at dispatch, or at
// its hand-over on the order's detail view), killed at each step of the coupon and of the dispatch
// or the settling, across processes: a child opens the cash register on a data folder with the
// fiscal printer simulator and takes a paid order (entered without the printer), another
// dispatches or hands it over and dies at the chosen step, a fresh process starts as the program
// does, and a last one does the same again. The order must never be voided nor lose its payment,
// the printer must be left with no coupon open, and the order's coupon must be on the paper
// exactly once.
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "sale/delivery/EntregaPedido.h"
#include "sale/delivery/PedidosDelivery.h"
#include "sale/delivery/RegistroDelivery.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QJsonObject>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Each child process runs the one phase named here. The parent sets these three variables afresh
// for every child, and nothing is kept in memory between phases: what one phase leaves to the next
// is in the data folder.
const char *const kFaseCupom = "MENDRO_QUEDA_CUPOM_EXPEDICAO";        // preparar | pedir | expedir | entregar | recuperar
const char *const kDadosCupom = "MENDRO_QUEDA_CUPOM_EXPEDICAO_DADOS";
// Empty for a phase that has to run to its end; otherwise the step at which the child dies.
const char *const kPontoCupom = "MENDRO_QUEDA_CUPOM_EXPEDICAO_PONTO";

using namespace QuedaProcesso;

// The payment screen as the cashier plays it: cash for the whole order.
void pagarPedidoEmDinheiro()
{
    // The hook is a process-wide instance, so the lambda captures nothing and TestBody puts the
    // default screens back at the end. With a gross of 12, a surcharge of 5 and a discount of 2,
    // the total is 15.
    TelasFinaliza::instancia().FinalizaVenda = [](const EntradaFinalizaVenda &e, QStringList *) {
        const Currency total = e.VEN_VLRBRUTO + e.Acrescimo - e.VEN_VLRDESCTO;
        // The amount paid equals the total, and a single payment of that same amount follows. The
        // parent relies on this when it compares the sum of VENDAFINAL with VEN_VLRTOTAL.
        MDVenda->AlterarVenda({.CAI_DATA = MDIdentity->dCAI_DATA, .VEN_CONTROLE = e.VEN_CONTROLE, .VEN_VLRBRUTO = e.VEN_VLRBRUTO,
                               .VEN_VLRTOTAL = total, .VEN_VLRDESCTO = e.VEN_VLRDESCTO, .VEN_VLRPAGO = total});
        (void)MDVenda->IncluirVendaFinal(1, total);
        if (!MDVenda->EfetivarVenda(QStringLiteral("D")))
            return ResultadoFinalizaVenda{};
        return ResultadoFinalizaVenda{.Finalizada = true};
    };
}

// An order of customer 1 with two espressos, entered without the printer and paid in cash.
void tomarPedido(ScriptedPrompter &prompter)
{
    // This is the shared instance, not a local one; TestBody releases it with liberar().
    TmdDelivery &d = TmdDelivery::criar();
    d.InicializarVenda(QStringLiteral("D"));
    // Set after InicializarVenda and before the first item, so that no coupon is printed while the
    // order is entered although the simulator is connected. The coupon is then left for the
    // dispatch or the hand-over.
    d.bSistemaECF = false;
    ASSERT_TRUE(d.CarregarCliente(1));
    // The database is fresh, so this gives number 1. The later phases, the prompts and the search
    // on the paper all count on that number.
    d.iVDE_NUMPEDIDO = d.ObterProximoNumPedido(MDIdentity->dCAI_DATA, false);
    for (int i = 0; i < 2; ++i) {
        Currency q(1);
        ASSERT_TRUE(d.CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q)) << prompter.textos().join('|').toStdString();
        ASSERT_TRUE(d.LanctoItem(d.iPRO_CODIGO, QStringLiteral("D"), q)) << prompter.textos().join('|').toStdString();
    }
    // The screen must be in place before FinalizarVenda, which asks it for the payment.
    pagarPedidoEmDinheiro();
    ASSERT_TRUE(d.FinalizarVenda(QStringLiteral("D"), false)) << prompter.textos().join('|').toStdString();
    d.InicializarVenda(QStringLiteral("D"));
}

// Plays one phase per process. A failed ASSERT leaves TestBody at once and skips the clean-up at
// its end, which does no harm because the process is about to finish; the parent sees the failure
// in the exit code.
class FilhoQuedaCupomExpedicao : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseCupom);
        const QString dados = qEnvironmentVariable(kDadosCupom);
        // Only the first phase loads the demo data, and it does so before the module is prepared
        // on that database. Loading it again later would wipe out the order that the crash left
        // behind.
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        // Declared before the module, so it is destroyed after it.
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        // A static setting lives only as long as its process, so every phase has to turn it on
        // again.
        Untmd::gb_VendDeliFisc = true;
        // Only the first phase passes true: the later ones must find the printer as the killed
        // process left it, possibly with a coupon open.
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        // Armed after the common preparation and before the phase's own work, so the death falls
        // inside the operation under test.
        morrerEm(qEnvironmentVariable(kPontoCupom));
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(100), true));
            // Customer 1 is the one the order is taken for and 907 is the courier used at
            // dispatch. The setting with 'E' moves the coupon to the moment the order leaves. The
            // last statement updates the row if the demo data already has it, where a plain insert
            // would hit a duplicate key.
            for (const char *sql : {"INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_ENDNUM, CLI_BAIRRO) "
                                    "VALUES (1, 1, 'Maria Souza', '41999990000', 'Rua das Flores', 120, 'Centro')",
                                    "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ENTREGADOR) VALUES (1, 907, "
                                    "'João Moto', 'S')",
                                    "INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, "
                                    "'CFG_MOMENTOIMPRESSAOCUPOMDELIVERY', 'E')",
                                    "UPDATE OR INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) "
                                    "VALUES (1, 1, 1, 'Dinheiro') MATCHING (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO)"})
                ASSERT_EQ(md.ExecutarSQL(QString::fromLatin1(sql), 3, TMDDatabase::ibtAuxiliar), TMDDatabase::rsOk);
        } else if (fase == QLatin1String("pedir")) {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            ASSERT_NO_FATAL_FAILURE(tomarPedido(prompter));
        } else if (fase == QLatin1String("recuperar")) {
            // Both registrations come before the start-up treatment, so that the cash register and
            // the delivery module have their part in it.
            RegistrarCaixa();
            RegistrarDelivery();
            TMDGanchos::instancia().tratarQuedaSistema(md);
        } else if (fase == QLatin1String("entregar")) {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            // The sale's key was created in another process, so it is looked up by the order
            // number.
            DataSetPtr ds;
            ASSERT_EQ(md.Consultar(QStringLiteral("SELECT VEN_CONTROLE FROM VENDADELIVERY WHERE LOJ_CODIGO = 1 AND VDE_NUMPEDIDO = 1"), ds,
                                   TMDDatabase::ibtAuxiliar),
                      TMDDatabase::rsOk);
            ASSERT_FALSE(ds->IsEmpty());
            // No courier is given: the order goes straight from open to settled, without a
            // dispatch.
            const EntregaPedido::Pedido p{.CAI_DATA = MDIdentity->dCAI_DATA,
                                          .VDE_NUMPEDIDO = 1,
                                          .VEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                                          .VDE_PREPEDIDO = 0,
                                          .CRP_CODIGO = 0,
                                          .Entregador = {}};
            // The answer is queued first because the question is asked inside the call that
            // follows.
            prompter.responder(true, QStringLiteral("Confirma a Entrega do Pedido?"));
            // An EXPECT, so that a refusal is reported and the clean-up below still runs.
            EXPECT_TRUE(EntregaPedido::ConfirmarEntrega(p)) << prompter.textos().join('|').toStdString();
        } else {
            // The "expedir" phase, and also where any phase name not tested above would end up.
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            PedidosDelivery::ExpedicaoPedidos exp(false);
            ASSERT_TRUE(exp.CarregarPedidos());
            // Exactly one order makes index 0 below certain to be the order under test.
            ASSERT_EQ(exp.Pedidos.size(), 1u) << "the paid order is still open";
            prompter.responder(true, QStringLiteral("Confirma expedição do pedido número 1? Entregador: João Moto"));
            EXPECT_EQ(exp.Expedir(0, 907, QStringLiteral("João Moto")), PedidosDelivery::ExpedicaoPedidos::Resultado::Expedido)
                << prompter.textos().join('|').toStdString();
        }
        // The shared order, the screens and the clock outlive this function, so they are reset
        // here; the module is a local object and has to be forgotten before it is destroyed.
        TmdDelivery::liberar();
        TelasFinaliza::instancia() = TelasFinaliza();
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

// Initialised before main, so the child test is already registered when the tests are run. The
// name must match the one given to PastaFilho, which uses it to start the child.
const bool registradoCupom = registrarFilho<FilhoQuedaCupomExpedicao>(kFaseCupom, "FilhoQuedaCupomExpedicao", __FILE__, __LINE__);

// The text is matched as a prefix, which is enough because each data folder holds only order 1.
int cuponsDoPedido(const QString &papel)
{
    return int(papel.count(QStringLiteral("P E D I D O: 1")));
}

// The dividing line is the closing of the coupon on the printer. Before it, recovery cancels what
// was begun and the order can be dispatched again; after it, the paper proves the sale and
// recovery completes the dispatch itself.
TEST(QuedaCupomExpedicao, APaidOrderKilledAtEachStepOfItsCouponIsDispatchedWithItsCouponPrintedOnce)
{
    struct Caso
    {
        const char *ponto;
        const char *cupomAposRecuperar; // the order's coupon state after the start
        bool expedidoAposRecuperar;     // the start finished the dispatch the coupon proves
    };
    const Caso casos[] = {
        {"delivery.cupomexpedicao.intencao", "", false}, // marked, printer not driven
        {"delivery.cupomexpedicao.itens", "", false},    // coupon open with the items: cancelled, order untouched
        {"delivery.cupomexpedicao.fechando", "", false}, // closing journalled, printer not asked to close
        {"delivery.cupomexpedicao.fechado", "S", true},  // closed, the order not yet marked: marked printed, dispatched
        {"delivery.expedicao.gravando", "S", true},      // coupon done, the dispatch not committed: dispatched
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ponto);
        // A new folder for each case, so that the order number, the printer's state and the paper
        // start from nothing.
        PastaFilho pasta("FilhoQuedaCupomExpedicao", kFaseCupom, kDadosCupom, kPontoCupom);
        ASSERT_TRUE(pasta.pronta);
        const Resultado prep = pasta.filho(QStringLiteral("preparar"));
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const Resultado pedido = pasta.filho(QStringLiteral("pedir"));
        ASSERT_EQ(pedido.codigo, 0) << pedido.saida.toStdString();
        const Resultado queda = pasta.filho(QStringLiteral("expedir"), QString::fromLatin1(c.ponto));
        // Without this check, a step that was renamed or never reached would let the case pass
        // with no crash at all.
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();

        const Resultado rec = pasta.filho(QStringLiteral("recuperar"));
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(pasta.dados));
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("aberto")).toInt(), 0) << "no coupon is left open";
        // The tail shared by the queries below, each of which puts its own SELECT column in front.
        const QString vendaPedido = QStringLiteral(" FROM VENDA V JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND "
                                                   "VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE WHERE "
                                                   "VD.VDE_NUMPEDIDO = 1");
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT V.VEN_SITUACAO") + vendaPedido).asString(),
                  c.expedidoAposRecuperar ? QStringLiteral("E") : QStringLiteral("A"))
            << "the paid order is never voided; a coupon on the paper leaves with its courier";
        // A coupon never marked may be stored as NULL and a fixed-length column may be padded with
        // blanks; both are brought to the empty string here.
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COALESCE(VD.VDE_CUPOMFISCAL, '')") + vendaPedido).asString().trimmed(),
                  QString::fromLatin1(c.cupomAposRecuperar));
        // Zero is expected even after the "itens" step, where a coupon had been opened and was
        // then cancelled: only a finished coupon carries the order's line.
        EXPECT_EQ(cuponsDoPedido(bobina(pasta.dados)), QString::fromLatin1(c.cupomAposRecuperar).isEmpty() ? 0 : 1);
        if (c.expedidoAposRecuperar) {
            // The recovering process is never told the courier, so 907 must come from what the
            // killed process had stored.
            EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT VD.ENT_CODIGO") + vendaPedido).asInteger(), 907);
            EXPECT_FALSE(pasta.db.ler(QStringLiteral("SELECT VD.VDE_HREXPEDICAO") + vendaPedido).isNull());
            // a second start finds nothing left to do
            const Resultado outra = pasta.filho(QStringLiteral("recuperar"));
            ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
            EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT V.VEN_SITUACAO") + vendaPedido).asString(), QStringLiteral("E"));
            EXPECT_EQ(cuponsDoPedido(bobina(pasta.dados)), 1);
            EXPECT_FALSE(journal(pasta.dados));
            // There is nothing left to dispatch: another "expedir" would fail on its check for one
            // open order.
            continue;
        }

        // The same dispatch with no step to die at, on the order as recovery left it.
        const Resultado cont = pasta.filho(QStringLiteral("expedir"));
        ASSERT_EQ(cont.codigo, 0) << cont.saida.toStdString() << bobina(pasta.dados).toStdString();
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT V.VEN_SITUACAO") + vendaPedido).asString(), QStringLiteral("E"));
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT VD.VDE_CUPOMFISCAL") + vendaPedido).asString(), QStringLiteral("S"));
        // A payment stored twice would double the sum and a lost one would lower it, so equality
        // with the total catches both.
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT SUM(F.VFI_VALOR) FROM VENDAFINAL F JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = "
                                              "F.LOJ_CODIGO AND VD.CAI_DATA = F.CAI_DATA AND VD.VEN_CONTROLE = F.VEN_CONTROLE "
                                              "WHERE VD.VDE_NUMPEDIDO = 1"))
                      .asCurrency(),
                  pasta.db.ler(QStringLiteral("SELECT V.VEN_VLRTOTAL") + vendaPedido).asCurrency())
            << "the payment stays whole";
        EXPECT_EQ(cuponsDoPedido(bobina(pasta.dados)), 1) << "the order's coupon is on the paper once";
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("aberto")).toInt(), 0);
        EXPECT_FALSE(journal(pasta.dados));
    }
}

// Unlike the dispatch, the hand-over is never completed by recovery: the order stays open even
// when its coupon is printed, and the cashier's second attempt settles it.
TEST(QuedaCupomExpedicao, AnOrderHandedOverKilledAtEachStepIsSettledWithItsCouponPrintedOnce)
{
    struct Caso
    {
        const char *ponto;
        const char *cupomAposRecuperar;
    };
    // The first four steps are shared with the dispatch, since the coupon is the same; only the
    // last belongs to the settling.
    const Caso casos[] = {
        {"delivery.cupomexpedicao.intencao", ""},
        {"delivery.cupomexpedicao.itens", ""},
        {"delivery.cupomexpedicao.fechando", ""},
        {"delivery.cupomexpedicao.fechado", "S"},
        {"delivery.entrega.fechando", "S"}, // coupon done, the settling not committed
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ponto);
        PastaFilho pasta("FilhoQuedaCupomExpedicao", kFaseCupom, kDadosCupom, kPontoCupom);
        ASSERT_TRUE(pasta.pronta);
        for (const char *fase : {"preparar", "pedir"}) {
            const Resultado r = pasta.filho(QString::fromLatin1(fase));
            ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
        }
        const Resultado queda = pasta.filho(QStringLiteral("entregar"), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        const Resultado rec = pasta.filho(QStringLiteral("recuperar"));
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        const QString vendaPedido = QStringLiteral(" FROM VENDA V JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND "
                                                   "VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE WHERE "
                                                   "VD.VDE_NUMPEDIDO = 1");
        // The same 'A' is expected in every case, which is why these cases carry no flag for the
        // situation.
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT V.VEN_SITUACAO") + vendaPedido).asString(), QStringLiteral("A"))
            << "the paid order is neither voided nor settled half-way";
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COALESCE(VD.VDE_CUPOMFISCAL, '')") + vendaPedido).asString().trimmed(),
                  QString::fromLatin1(c.cupomAposRecuperar));
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("aberto")).toInt(), 0) << "no coupon is left open";

        // Runs for every case. Where the coupon is already marked 'S', this attempt must settle
        // the order without printing again.
        const Resultado cont = pasta.filho(QStringLiteral("entregar"));
        ASSERT_EQ(cont.codigo, 0) << cont.saida.toStdString() << bobina(pasta.dados).toStdString();
        // 'F' is the settled order, against the 'E' of a dispatched one, and the closing time is
        // stored with it.
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT V.VEN_SITUACAO") + vendaPedido).asString(), QStringLiteral("F"));
        EXPECT_FALSE(pasta.db.ler(QStringLiteral("SELECT VD.VDE_HRFECHATO") + vendaPedido).isNull());
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT VD.VDE_CUPOMFISCAL") + vendaPedido).asString(), QStringLiteral("S"));
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT SUM(F.VFI_VALOR) FROM VENDAFINAL F JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = "
                                              "F.LOJ_CODIGO AND VD.CAI_DATA = F.CAI_DATA AND VD.VEN_CONTROLE = F.VEN_CONTROLE "
                                              "WHERE VD.VDE_NUMPEDIDO = 1"))
                      .asCurrency(),
                  pasta.db.ler(QStringLiteral("SELECT V.VEN_VLRTOTAL") + vendaPedido).asCurrency())
            << "the payment stays whole";
        // For the first three steps this coupon comes from the second attempt; for the last two it
        // is the one printed before the crash.
        EXPECT_EQ(cuponsDoPedido(bobina(pasta.dados)), 1) << "the order's coupon is on the paper once";
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("aberto")).toInt(), 0);
        EXPECT_FALSE(journal(pasta.dados));
    }
}

} // namespace
