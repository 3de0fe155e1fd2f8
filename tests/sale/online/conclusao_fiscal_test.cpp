// The fiscal document of an online order and the cancellation of its NFC-e from the monitor: the
// coupon printed at the import on the simulated printer (once, also over a second cycle), a coupon
// the printer refuses turning the order down, the NFC-e handed over with the lines that name the
// order, and the monitor's cancellation of an order whose NFC-e the authority takes, refuses or
// leaves unanswered.
#include "OnlineTeste.h"

#include "core/TMDIdentity.h"
#include "core/settings/Untmd.h"
#include "fiscal/invoice/nota/TGerarNotaNFCE.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/model/TMD.h"
#include "sale/online/GanchosNotaOnline.h"
#include "sale/online/ImportacaoZuntFood.h"
#include "sale/online/TMDZuntFood.h"
#include "kit/access/TfrmAutorizar.h"
#include "support/SimuladorECF.h"

namespace {

// Saves a process-wide flag and two hooks before each test and puts them back afterwards, since
// they outlive the fixture. The helpers set up either a fiscal printer or an NFC-e terminal and
// read back what the import left in the database.
class ConclusaoFiscal : public OnlineTeste
{
protected:
    void SetUp() override
    {
        OnlineTeste::SetUp();
        // After a skip or a fatal failure in the base there is no prepared store, so nothing more
        // is set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        fiscalAntes = Untmd::gb_VendDeliFisc;
        transmitirAntes = GanchosFechamento::instancia().TransmitirNota;
        cancelarAntes = GanchosNotaOnline::instancia().CancelarNFCe;
    }
    void TearDown() override
    {
        // The hooks installed by the tests capture local variables of the test body by reference.
        // Those are gone by now, so the earlier hooks must return before anything else can call
        // them.
        Untmd::gb_VendDeliFisc = fiscalAntes;
        GanchosFechamento::instancia().TransmitirNota = transmitirAntes;
        GanchosNotaOnline::instancia().CancelarNFCe = cancelarAntes;
        if (md) {
            md->gb_NFCSAT = false;
            md->gb_PDVTrabNotaFiscCons = false;
        }
        // Comes last because the base class ends the terminal that md belongs to.
        OnlineTeste::TearDown();
    }
    // Delivery orders printed on the fiscal printer at the sale, as the monitor's opening leaves
    // the delivery module: the printer's serial known, its rates registered.
    void cupomNaVenda()
    {
        // Without this wrapper a fatal failure in fiscal() would end that call alone and the setup
        // would go on without a printer.
        ASSERT_NO_FATAL_FAILURE(fiscal(true));
        Untmd::gb_VendDeliFisc = true;
        definirConfig(QStringLiteral("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY"), QStringLiteral("V"));
        QString serie;
        ASSERT_TRUE(Untbematech::Bem1_NumSerie(serie));
        // The delivery module and the rate row below must hold the same trimmed serial, as the
        // rate is stored per printer serial.
        TmdDelivery::criar().sVEN_NUMSERIE = serie.trimmed();
        executar("UPDATE OR INSERT INTO CADECFALIQUOTA (LOJ_CODIGO, ECF_NUMSERIE, ECF_INDICEALIQUOTA, ECF_ALIQUOTA) VALUES (1, :S, 1, 18) "
                 "MATCHING (LOJ_CODIGO, ECF_NUMSERIE, ECF_INDICEALIQUOTA)",
                 {{"S", serie.trimmed()}});
        // Payment method 1 is the one pedido() pays with; this row gives it a name on the printer
        // for terminal 3. UPDATE OR INSERT lets the helper run on a store that already has the
        // row.
        executar("UPDATE OR INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro') "
                 "MATCHING (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO)");
    }
    void terminalNFCe()
    {
        md->gb_NFCSAT = true;
        md->gb_PDVTrabNotaFiscCons = true;
    }
    int vendaDoPedido(qint64 id)
    {
        // The platform's id is compared as text. The number returned is the store's own sale
        // number, which the other lookups take as their key.
        return int(ler("SELECT VEN_CONTROLE FROM VENDADELIVERY WHERE VDE_PREPEDIDO = :P", {{"P", QString::number(id)}}).asInteger());
    }
    // Joins sale situation, order status and reply code into one string, so a single comparison
    // checks all three. An imported order reads "A|I|2"; one turned down reads "C|R|", its last
    // part empty. COALESCE is needed because in SQL joining text with NULL makes the whole result
    // NULL.
    QString estado(int venda)
    {
        return ler("SELECT V.VEN_SITUACAO || '|' || COALESCE(D.VDE_CALLSTATUS, '') || '|' || COALESCE(D.CRP_CODIGO, '') FROM VENDA V JOIN VENDADELIVERY D "
                   "ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.VEN_CONTROLE = :V",
                   {{"V", venda}})
            .asString();
    }
    // Counts the steps still owed to orders: 1 while a cancellation is under way or unanswered, 0
    // once it is settled either way.
    int pendencias() { return contar("SELECT COUNT(*) FROM ZUNTFOODPENDENCIA"); }

    bool fiscalAntes = false;
    // These initial values only give the members a valid hook object; SetUp assigns the hooks
    // really in place.
    decltype(GanchosFechamento::TransmitirNota) transmitirAntes{GanchosFechamento::Registro, "TransmitirNota"};
    decltype(GanchosNotaOnline::CancelarNFCe) cancelarAntes{GanchosNotaOnline::Registro, "CancelarNFCe"};
};

// One cycle imports and prints both orders. The marks on delivery and sale, the platform's record
// and the printer tape are then checked separately, since any of them could be wrong while the
// others are right.
TEST_F(ConclusaoFiscal, CouponAtTheSaleIsPrintedOnceAndTheOrderImported)
{
    ASSERT_NO_FATAL_FAILURE(cupomNaVenda());
    // Two orders in one cycle: the second is checked against the printer as the first.
    plataforma->pedidos({pedido(8101), pedido(8102)});
    const ZuntFoodImpo::Ciclo c = ZuntFoodImpo::AtualizarConsulta();
    ASSERT_EQ(c.importados, 2) << prompter->textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(bobina().count(QStringLiteral("PEDIDO ONLINE: 8102")), 1);
    const int venda = vendaDoPedido(8101);
    EXPECT_EQ(estado(venda), QStringLiteral("A|I|2"));
    EXPECT_EQ(ler("SELECT VDE_CUPOMFISCAL FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("S"));
    EXPECT_EQ(ler("SELECT VEN_CF FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("S"));
    EXPECT_EQ(bobina().count(QStringLiteral("PEDIDO ONLINE: 8101")), 1) << bobina().toStdString();
    EXPECT_EQ(plataforma->status(8101), QStringList{QStringLiteral("STATUS 8101 2 |")});
    EXPECT_EQ(pendencias(), 0);
    // A coupon left open would mean the printing stopped halfway even though its text is on the
    // tape.
    EXPECT_FALSE(Untecf::CupomFiscalAberto(md->iECF));

    // The next cycle owes it nothing: no second coupon.
    ZuntFoodImpo::AtualizarConsulta();
    EXPECT_EQ(bobina().count(QStringLiteral("PEDIDO ONLINE: 8101")), 1);
}

// The sale is created before the coupon is tried, so a refusal must undo it: sale and items
// cancelled, the reason stored, and the platform told with status 6.
TEST_F(ConclusaoFiscal, CouponThePrinterRefusesCancelsTheSaleAndTurnsTheOrderDown)
{
    ASSERT_NO_FATAL_FAILURE(cupomNaVenda());
    // The paper runs out only after cupomNaVenda has read the serial from the working printer.
    ASSERT_EQ(SimuladorECF::controle()("papel", "fim"), 1);
    // The printer's complaints, and the operator gives up the coupon.
    prompter->permitirMensagem(QStringLiteral("Impressora fiscal SEM PAPEL.\rPor favor, verifique a bobina da impressora antes de continuar."));
    prompter->permitirMensagem(QStringLiteral("Aguarde, verificando a impressora..."));
    // Both questions are answered no: the coupon is neither released nor tried again, and that
    // ends the attempt.
    prompter->responder(false, QStringLiteral("Não foi possível abrir o cupom fiscal.\rDestrava Cupom?"));
    prompter->responder(false, QStringLiteral("Deseja tentar imprimir o cupom fiscal novamente?"));
    plataforma->pedidos({pedido(8201)});
    const ZuntFoodImpo::Ciclo c = ZuntFoodImpo::AtualizarConsulta();
    EXPECT_EQ(c.importados, 0);
    const int venda = vendaDoPedido(8201);
    ASSERT_GT(venda, 0);
    EXPECT_EQ(estado(venda), QStringLiteral("C|R|"));
    // Counts the items not cancelled, so zero means the cancellation reached every line of the
    // sale.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO <> 'S'", {{"V", venda}}), 0);
    EXPECT_EQ(ler("SELECT MIN(CCI_MOMENTO) FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("D"));
    EXPECT_EQ(plataforma->status(8201), QStringList{QStringLiteral("STATUS 8201 6 Cancelamento do Cupom Fiscal|")});
    // The rejection row keeps a code, not the text, so the join is needed to compare the reason
    // with the one sent to the platform.
    EXPECT_EQ(ler("SELECT O.COP_DESCRICAO FROM CALLPEDIDOSREJEITADOS R JOIN CALLOBSERVACAOSTATUSPEDIDO O ON O.LOJ_CODIGO = R.LOJ_CODIGO AND "
                  "O.COP_CODIGO = R.COP_CODIGO WHERE R.CPR_PREPEDIDO = '8201'")
                  .asString(),
              QStringLiteral("Cancelamento do Cupom Fiscal"));
    EXPECT_EQ(pendencias(), 0);
    // Paper is put back before the printer is asked about an open coupon, and the simulator is
    // left in its normal state.
    ASSERT_EQ(SimuladorECF::controle()("papel", "normal"), 1);
    EXPECT_FALSE(Untecf::CupomFiscalAberto(md->iECF));
    // Turned down, it is not imported again when offered by mistake... nor listed among the open orders.
    std::vector<ZuntFoodImpo::LinhaMonitor> linhas;
    ASSERT_TRUE(ZuntFoodImpo::CarregarLista(linhas));
    // A list without open orders still holds one row, recognised by TIPOENTREGA -99.
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas.front().TIPOENTREGA, -99);
}

// Needs no store or platform, as the lines are built from the arguments alone. The tags in angle
// brackets stay unfilled at this stage.
TEST(LinhasNFCeOnline, TheFirstLineNamesTheOrderAndEachFooterFollows)
{
    // The first line is chosen in order. App 2 names the online order even with a password of 5
    // and a customer text present; app 1 with password 5 shows the password. With app 0 the
    // additional text is used, unless it is blank, as the two spaces in the fourth row are, and
    // then the order number takes its place. Blank footers are dropped, and each one kept starts
    // with a carriage return.
    const struct
    {
        int app, senha;
        const char *info;
        QStringList rodapes;
        QStringList esperadas;
    } casos[] = {
        {2, 5, "Cliente Ana", {}, {QStringLiteral("P E D I D O  O N L I N E: <VDE_PREPEDIDO>")}},
        {1, 5, "Cliente Ana", {}, {QStringLiteral("<b>S E N H A: <OIM_CONTROLE></b>")}},
        {0, 0, "Cliente Ana", {}, {QStringLiteral("<VEN_INFADICIONAL>")}},
        {0, 0, "  ", {QString(), QStringLiteral("Volte sempre"), QStringLiteral(" "), }, {QStringLiteral("<b>P E D I D O: <VDE_NUMPEDIDO></b>"), QStringLiteral("\rVolte sempre")}},
        {2, 0, "", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
         {QStringLiteral("P E D I D O  O N L I N E: <VDE_PREPEDIDO>"), QStringLiteral("\rA"), QStringLiteral("\rB"), QStringLiteral("\rC")}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ZuntFoodImpo::LinhasAdicionaisNFCe(c.app, c.senha, QString::fromUtf8(c.info), c.rodapes), c.esperadas);
}

// Replaces the transmission hook three times: one that records and accepts, one that refuses, and
// one that must not be called because the store issues the document at dispatch.
TEST_F(ConclusaoFiscal, NFCeIsIssuedAtTheImportUnlessTheStoreIssuesItAtDispatch)
{
    terminalNFCe();
    definirConfig(QStringLiteral("CFG_M2RODCUPFISCAL"), QStringLiteral("Obrigado!"));
    struct Chamada
    {
        QStringList linhas;
        int venda;
        // Read inside the hook, because the situation that matters is the one at the moment of
        // transmission, not after the import has finished.
        QString situacao;
        // The default lets the last hook of this test build a Chamada from three values only.
        QString texto{}; // the first line as the document fills its tags from the loaded sale
    };
    std::vector<Chamada> chamadas;
    GanchosFechamento::instancia().TransmitirNota = [&](const QStringList &linhas, int venda, const QDate &) {
        TGerarNotaNFCE g(*md);
        // The real document class fills the tag here, so "<VDE_PREPEDIDO>" has to become 8301 from
        // the sale already stored. value(0) gives an empty string if no lines arrive, where an
        // index would fail.
        chamadas.push_back({linhas, venda, ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(),
                            g.MontarMensagemInfCpl(linhas.value(0), true)});
        return true;
    };
    plataforma->pedidos({pedido(8301, 1)});
    ASSERT_EQ(ZuntFoodImpo::AtualizarConsulta().importados, 1) << prompter->textos().join(QLatin1Char('\n')).toStdString();
    const int venda = vendaDoPedido(8301);
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].venda, venda);
    EXPECT_EQ(chamadas[0].situacao, QStringLiteral("A")) << "the document reads an open sale";
    // The footer set above arrives as the second line, with its carriage return.
    EXPECT_EQ(chamadas[0].linhas, (QStringList{QStringLiteral("P E D I D O  O N L I N E: <VDE_PREPEDIDO>"), QStringLiteral("\rObrigado!")}));
    EXPECT_EQ(chamadas[0].texto, QStringLiteral("P E D I D O  O N L I N E: 8301"));
    EXPECT_EQ(estado(venda), QStringLiteral("A|I|2"));

    // A document the middleware does not authorise leaves the order imported (the console sends it later).
    GanchosFechamento::instancia().TransmitirNota = [&](const QStringList &, int, const QDate &) { return false; };
    plataforma->pedidos({pedido(8302, 1)});
    ASSERT_EQ(ZuntFoodImpo::AtualizarConsulta().importados, 1);
    EXPECT_EQ(estado(vendaDoPedido(8302)), QStringLiteral("A|I|2"));

    // At dispatch: nothing at the import.
    chamadas.clear();
    // Clearing the earlier record first makes the empty check below prove that this import made no
    // call.
    GanchosFechamento::instancia().TransmitirNota = [&](const QStringList &linhas, int v, const QDate &) {
        chamadas.push_back({linhas, v, {}});
        return true;
    };
    definirConfig(QStringLiteral("CFG_DELMOMENTOGERACAONFCE"), QStringLiteral("S"));
    plataforma->pedidos({pedido(8303, 1)});
    ASSERT_EQ(ZuntFoodImpo::AtualizarConsulta().importados, 1);
    EXPECT_TRUE(chamadas.empty());
    // Holding the document back must not hold back the order: it is imported in full and nothing
    // stays owed.
    EXPECT_EQ(estado(vendaDoPedido(8303)), QStringLiteral("A|I|2"));
    EXPECT_EQ(pendencias(), 0);
}

// ---- The monitor's cancellation on an NFC-e terminal.

class CancelamentoNFCeOnline : public ConclusaoFiscal
{
protected:
    // An imported order with its document recorded in `status`.
    int pedidoComNota(qint64 id, const char *status)
    {
        // The list is replaced by this one order, so the import count of 1 belongs to it.
        plataforma->pedidos({pedido(id)});
        // EXPECT is used since ASSERT cannot appear in a function that returns a value.
        EXPECT_EQ(ZuntFoodImpo::AtualizarConsulta().importados, 1);
        const int venda = vendaDoPedido(id);
        // The tests' transmission hook only answers true and stores nothing, so the document row
        // is written by hand. Its status decides whether a cancellation may go ahead: "T" passes,
        // "P" is stopped.
        executar("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_STATUS, VNE_NUMERO, VNE_SERIE) VALUES (1, CURRENT_DATE, :V, :S, 77, 1)",
                 {{"V", venda}, {"S", QString::fromLatin1(status)}});
        return venda;
    }
    // What the invoices do when the authority takes the cancellation: the sale cancelled with its document.
    void cancelarComoANota(int venda)
    {
        // The text is deliberately longer than what the order keeps, so the test can see where it
        // is cut. The document below points to it through code 9.
        executar("UPDATE OR INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_TIPO, JUS_ATIVO, JUS_DESCRICAO) VALUES (1, 9, 'C', 'S', "
                 "'Cliente desistiu do pedido pelo aplicativo') MATCHING (LOJ_CODIGO, JUS_CODIGO)");
        executar("UPDATE VENDANFE SET VNE_STATUS = 'C', JUS_CODIGOCANC = 9 WHERE VEN_CONTROLE = :V", {{"V", venda}});
        executar("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE VEN_CONTROLE = :V", {{"V", venda}});
        // The items are cancelled along with the sale, so the order code finds the sale in the
        // same state as after a real cancellation.
        executar("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE VEN_CONTROLE = :V", {{"V", venda}});
    }
};

// The order must follow the sale, not the answer of the hook. An unanswered request returns false
// just as a refusal does, yet counts as cancelled because the sale already is.
TEST_F(CancelamentoNFCeOnline, AcceptedRefusedOrUnansweredCancellationReachesTheOrderOnlyWhenTheSaleWasCancelled)
{
    terminalNFCe();
    GanchosFechamento::instancia().TransmitirNota = [](const QStringList &, int, const QDate &) { return true; };
    enum class Nota { Aceita, Recusada, SemResposta };
    const struct
    {
        Nota nota;
        bool cancelado;
        const char *estado;
    } casos[] = {
        {Nota::Aceita, true, "C|C|7"},
        {Nota::Recusada, false, "A|I|2"},
        {Nota::SemResposta, true, "C|C|7"}, // the sale cancelled, its document left pending at the authority
    };
    qint64 id = 8400;
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.nota));
        // Every case works on an order of its own, 8401 to 8403, so status lines of one cannot be
        // counted for another.
        const int venda = pedidoComNota(++id, "T");
        int chamadas = 0;
        GanchosNotaOnline::instancia().CancelarNFCe = [&](int v, const QDate &, const QString &autorizador) {
            ++chamadas;
            EXPECT_EQ(v, venda);
            EXPECT_TRUE(autorizador.isEmpty());
            // Because the intent is stored first, an interruption during the call leaves a row
            // from which a later cycle can finish the work.
            EXPECT_EQ(pendencias(), 1) << "the intent is written before the document's cancellation";
            // Only a refusal leaves the sale untouched; the return value below separates
            // acceptance from silence.
            if (c.nota != Nota::Recusada)
                cancelarComoANota(v);
            return c.nota == Nota::Aceita;
        };
        EXPECT_EQ(ZuntFoodImpo::EnviarCancelamento(QString::number(id), venda, md->dCAI_DATA), c.cancelado);
        EXPECT_EQ(chamadas, 1);
        EXPECT_EQ(estado(venda), QString::fromLatin1(c.estado));
        // A refusal clears the intent as well, otherwise later cycles would keep returning to an
        // order that stays open.
        EXPECT_EQ(pendencias(), 0);
        QStringList retorno;
        // Sends whatever is still in the outbox before the platform's record is counted, so a zero
        // for the refused case means nothing was waiting.
        TMDZuntFood::instancia().EnviRequPend(retorno);
        EXPECT_EQ(plataforma->status(id).filter(QStringLiteral(" 7 ")).size(), c.cancelado ? 1 : 0);
        if (c.cancelado) {
            // The order keeps the first 25 characters of the reason, which ends it in the middle
            // of "pedido".
            EXPECT_EQ(ler("SELECT VDE_CANCJUSTIFIC FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(),
                      QStringLiteral("Cliente desistiu do pedid"));
        }
    }
}

TEST_F(CancelamentoNFCeOnline, DocumentNotAuthorisedOrSupervisorRefusalStopsBeforeTheAuthority)
{
    terminalNFCe();
    GanchosFechamento::instancia().TransmitirNota = [](const QStringList &, int, const QDate &) { return true; };
    int chamadas = 0;
    // Counts and would accept, so if either check let a request through, both the result and the
    // counter would show it.
    GanchosNotaOnline::instancia().CancelarNFCe = [&](int, const QDate &, const QString &) { return ++chamadas > 0; };

    const int pendente = pedidoComNota(8501, "P");
    prompter->esperarMensagem(QStringLiteral("A Nota não está autorizada para ser cancelada a venda."));
    EXPECT_FALSE(ZuntFoodImpo::EnviarCancelamento(QStringLiteral("8501"), pendente, md->dCAI_DATA));
    EXPECT_EQ(estado(pendente), QStringLiteral("A|I|2"));

    // Switched on after the first case, so that one is stopped by its document status and not by
    // the supervisor. The lower case "s" counts as enabled.
    definirConfig(QStringLiteral("CFG_DELAUTCANCPED"), QStringLiteral("s"));
    RegistrarVerificadorSupervisor();
    // This document is authorised, which leaves the supervisor's refusal as the only thing that
    // can stop the cancellation.
    const int autorizada = pedidoComNota(8502, "T");
    prompter->cancelarAutorizacao();
    EXPECT_FALSE(ZuntFoodImpo::EnviarCancelamento(QStringLiteral("8502"), autorizada, md->dCAI_DATA));
    EXPECT_EQ(estado(autorizada), QStringLiteral("A|I|2"));
    EXPECT_EQ(chamadas, 0);
    // Both attempts stop without leaving an intent, so no later cycle will cancel these orders.
    EXPECT_EQ(pendencias(), 0);
}

// Follows a cancellation through three stages: asked without an answer, still unanswered in the
// next cycle, then confirmed and carried to the order and the platform.
TEST_F(CancelamentoNFCeOnline, CancellationAwaitingTheAuthorityIsCarriedToTheOrderByALaterCycle)
{
    terminalNFCe();
    GanchosFechamento::instancia().TransmitirNota = [](const QStringList &, int, const QDate &) { return true; };
    const int venda = pedidoComNota(8601, "T");
    // The request went and the answer was lost: the invoices keep their intent for the next start.
    GanchosNotaOnline::instancia().CancelarNFCe = [&](int v, const QDate &, const QString &) {
        // This open operation sets a lost answer apart from a refusal. The hook returns false and
        // the sale stays open in both, but here the order's intent is kept, while a refusal
        // removes it.
        executar("INSERT INTO NFCEOPERACAO (NOP_ID, LOJ_CODIGO, PDV_CODIGO, NOP_TIPO, CAI_DATA, VEN_CONTROLE) VALUES (1, 1, 3, 'C', CURRENT_DATE, :V)",
                 {{"V", v}});
        return false;
    };
    EXPECT_FALSE(ZuntFoodImpo::EnviarCancelamento(QStringLiteral("8601"), venda, md->dCAI_DATA));
    EXPECT_EQ(estado(venda), QStringLiteral("A|I|2"));
    EXPECT_EQ(pendencias(), 1);
    ZuntFoodImpo::AtualizarConsulta(); // still unanswered: the order waits
    EXPECT_EQ(pendencias(), 1);

    // The start asked the middleware: cancelled there, recorded here.
    executar("DELETE FROM NFCEOPERACAO");
    // With the operation gone and the sale cancelled, the next cycle can settle the order without
    // calling the cancellation hook from here.
    cancelarComoANota(venda);
    ZuntFoodImpo::AtualizarConsulta();
    EXPECT_EQ(estado(venda), QStringLiteral("C|C|7"));
    EXPECT_EQ(pendencias(), 0);
    // Several cycles have run by now, yet the platform must have been told of the cancellation
    // exactly once.
    EXPECT_EQ(plataforma->status(8601).filter(QStringLiteral(" 7 ")).size(), 1);
}

} // namespace
