// The documents that did not end in a final state when their sale closed, driven through the
// middleware's stand-in: issued offline while the authority is out of reach and sent later, in
// order and once each; queried; cancelled (accepted, unanswered and settled later, too late,
// refused); numbers voided. Across processes: a cancellation cut off before and after its request
// went out is settled at the next start without a second request.
#include "NotaTeste.h"

#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/invoice/nota/CancelamentoVendaNFC.h"
#include "fiscal/invoice/nota/ConsultaNFCe.h"
#include "fiscal/invoice/nota/TMDNFe.h"
#include "fiscal/invoice/nota/TTransmitirNotaNFCE.h"
#include "fiscal/invoice/qfx/TNFCeDanfe.h"
#include "fiscal/invoice/ui/TfrmConsNFCE.h"
#include "kit/CampoData.h"
#include "invoice/qfx/SimuladorQfx.h"
#include "sale/model/TMD.h"
#include "shell/RegistroGanchos.h"
#include "support/Modal.h"
#include "support/QuedaProcesso.h"
#include "support/TerminalTeste.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>

#include <cstdio>

using namespace Nfce;

namespace {

// The parent process tells its child through these environment variables what to do. With no phase
// set, as in a normal run, the child tests are not registered at all.
const char *const kFaseCanc = "MENDRO_NFCE2_FASE"; // cancelar | iniciar
// Database and folder left by the child that died, handed to the child that starts on them.
const char *const kBancoCanc = "MENDRO_NFCE2_BANCO";
const char *const kPastaCanc = "MENDRO_NFCE2_PASTA";
// Name of the point in the cancellation at which the child is to be killed.
const char *const kPontoCanc = "MENDRO_NFCE2_PONTO";
// Port of the parent's simulator. The dying child uses it instead of starting its own, so the
// requests it sent can still be counted after its death.
const char *const kPortaQfxCanc = "MENDRO_NFCE2_QFX_PORTA";

// Used both as the reason given to the operations and as the text looked for in the recorded
// requests, so the two cannot drift apart.
const QString kJustificativa = QStringLiteral("VENDA LANCADA EM DUPLICIDADE");

// Shared by the fixture and by the child that starts on an existing store, so both processes issue
// as the same company from the same folder. These values live in memory and have to be set again
// in each process.
void terminalNFCeCanc(TMD &md, const QString &pasta)
{
    md.gb_NFCSAT = true;
    md.gb_PDVTrabNotaFiscCons = true;
    md.iPDV_TIPOEMISSAOQFX = emNFC;
    md.iLOJ_CRT = 3;
    md.sLOJ_CNPJ = QStringLiteral("12.345.678/0001-95");
    md.sLOJ_UF = QStringLiteral("SP");
    md.sPathExecApli = pasta;
    md.sPathNFeXML = QDir(pasta).filePath(QStringLiteral("XML")) + QLatin1Char('/');
}

// The non-modal notices of the operations.
void permitirAvisos(ScriptedPrompter &p)
{
    // The progress notice carries its attempt number, so the texts for attempts 1 to 12 are
    // allowed one by one.
    for (int n = 1; n <= 12; ++n)
        p.permitirMensagem(QStringLiteral("Aguarde a transmissão da NFC-e (%1)...").arg(n));
    for (const QString &t : {QStringLiteral("Aguarde a transmissão da NFC-e..."), QStringLiteral("Aguarde, processando..."),
                             QStringLiteral("Aguarde, Processando..."),
                             QStringLiteral("Nota Fiscal Eletrônica para Consumidor em Contingência.")})
        p.permitirMensagem(t);
}

// Fixture for a terminal that talks to a simulated middleware. A test sets the simulator's
// behaviour, makes and transmits a sale, runs the operation, then reads the database rows and
// counts the requests received. The simulator keeps its count for the whole test, so tests with
// several cases compare against a count taken before or keep a running total.
class Contingencia : public NotaTeste
{
protected:
    // The base fixture comes first because the module, the folder and the prompter used below are
    // its work. The hooks come last and are undone in TearDown.
    void SetUp() override
    {
        NotaTeste::SetUp();
        // A port in the environment means this is a child process: the parent's simulator is used
        // and the fixture's own stays unstarted.
        const QString porta = qEnvironmentVariable(kPortaQfxCanc);
        if (porta.isEmpty()) {
            ASSERT_TRUE(sim.iniciar()) << sim.erro().toStdString();
        }
        definirConfig("CFG_NFEQFXPORTA", porta.isEmpty() ? sim.porta() : porta);
        definirConfig("CFG_NFCEIMPDANFE", "N");
        definirConfig("CFG_NFCEDANFENUMVIAS", "0");
        terminalNFCeCanc(*md, pasta.path());
        // The store's CNPJ is held both in the module and in the database; they are made equal so
        // that an operation reading either sees the same issuer.
        executar("UPDATE CADLOJA SET LOJ_CNPJ = :C WHERE LOJ_CODIGO = 1", {{"C", md->sLOJ_CNPJ}});
        // The terminal's cash opening, open.
        executar("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO) VALUES (1, :P, :D, :A, 'A')",
                 {{"P", md->iPDV_CODIGO}, {"D", md->dCAI_DATA}, {"A", md->iCAI_ABERTURA}});
        permitirAvisos(*prompter);
        // Takes the place of the screen that lists the documents sent. The lists are appended, so
        // a test that runs the operation twice clears the collection in between.
        TMDNFe::Ganchos::instancia().listarNotas = [this](const QList<NotaEnviada> &l) { listadas << l; };
        // Answers the choice of a reason without a screen: the first entry and the shared text.
        TMDNFe::Ganchos::instancia().escolherJustificativa = [](const QString &, int &c, QString &t) {
            c = 0;
            t = kJustificativa;
        };
    }
    // The hooks belong to a singleton that outlives the test and hold pointers to this fixture or
    // to a test's local variables, so they are cleared here. The invoice data module is released
    // first, while the module it refers to still exists.
    void TearDown() override
    {
        TMDNFe::Liberar();
        TMDNFe::Ganchos::instancia().listarNotas = nullptr;
        TMDNFe::Ganchos::instancia().escolherJustificativa = nullptr;
        TMDNFe::Ganchos::instancia().faixasInutilizar = nullptr;
        NotaTeste::TearDown();
    }

    // A sale closed and transmitted as the closing does.
    int venderETransmitir(const char *qtde = "1")
    {
        const int venda = vender({{1, qtde}});
        // The transmission works on the open sale, so the sale is opened before it and closed
        // after it; its result is ignored because the tests read the document's row instead.
        md->AbrirVenda(md->dCAI_DATA, venda);
        (void)TTransmitirNotaNFCE::TransmitirNota(*md, {}, venda, md->dCAI_DATA, true, true); // the row tells
        md->FecharVenda();
        return venda;
    }
    // Trimmed so that the padding of a fixed-width column does not spoil the comparison with a
    // single letter.
    QString status(int venda) { return nota("VNE_STATUS", venda).asString().trimmed(); }
    QString situacao(int venda)
    {
        return ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString().trimmed();
    }
    // Rows in the journal of operations begun and not yet recorded. Zero means the operation was
    // settled; a row left over is what the next start works on.
    int intencoes() { return int(ler("SELECT COUNT(*) FROM NFCEOPERACAO").asInteger()); }
    // Fetched on each use and not kept, since the instance is replaced when another module asks
    // for it or when it is released.
    TMDNFe &nfe() { return TMDNFe::Obter(*md); }

    SimuladorQfx sim;
    // What the listing hook received, in the order it came.
    QList<NotaEnviada> listadas;
};

// The middleware issues for the state it is set up for (the demo writes the store's): the access
// key begins with the state's code and the DANFE's QR code points at the state's consultation
// page, which the document keeps for its reprint.
TEST_F(Contingencia, TheDocumentsKeyAndConsultationPageAreTheStatesOfTheMiddleware)
{
    const struct
    {
        const char *cUF, *pagina;
    } casos[] = {{"26", "http://nfcehomolog.sefaz.pe.gov.br/nfce/consulta?"},
                 {"35", "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx?"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cUF);
        // Changes the state the simulator issues for before the sale is made, as the key and the
        // consultation page are fixed when the document is issued.
        sim.comportamento({QStringLiteral("cUF=") + QString::fromLatin1(c.cUF)});
        const int venda = venderETransmitir();
        // The access key of a Brazilian electronic invoice begins with the two-digit code of the
        // issuing state, so the prefix alone tells the two cases apart.
        EXPECT_TRUE(nota("VNE_CHAVENFE", venda).asString().startsWith(QString::fromLatin1(c.cUF)));
        EXPECT_TRUE(nota("VNE_URLQRCODE", venda).asString().startsWith(QString::fromLatin1(c.pagina)))
            << nota("VNE_URLQRCODE", venda).asString().toStdString();
    }
}

// Short numbers are padded to three digits, so 1 becomes 001, and longer ones are grouped in
// threes from the right, so 1234 becomes 1.234. An empty series or one with letters is shown as it
// is.
TEST(SerieNaLista, AtLeastThreeDigitsWithTheThousandsGrouped)
{
    const struct
    {
        const char *serie, *lista;
    } casos[] = {{"1", "001"}, {"12", "012"}, {"900004019", "900.004.019"}, {"1234", "1.234"}, {"", ""}, {"A1", "A1"}};
    for (const auto &c : casos)
        EXPECT_EQ(CancelamentoVendaNFC::SerieNaLista(QString::fromLatin1(c.serie)), QString::fromLatin1(c.lista)) << c.serie;
}

// The invoice data module kept between calls belongs to one module: after a new module (a new
// login, the next day's program) it is made again, never used with the module that is gone.
TEST_F(Contingencia, TheInvoiceDataModuleIsNeverHandedToAnotherModule)
{
    // The module is asked for, then another, then the first again. A cache that checked merely
    // whether an instance exists would pass the first comparison and fail the second.
    EXPECT_EQ(&TMDNFe::Obter(*md).Modulo(), &*md);
    auto outro = std::make_unique<TMDCore>();
    // Asking with the other module replaces the instance, so a reference obtained earlier must not
    // be used after this.
    EXPECT_EQ(&TMDNFe::Obter(*outro).Modulo(), outro.get());
    EXPECT_EQ(&TMDNFe::Obter(*md).Modulo(), &*md);
    // Released before the second module goes out of scope, so no instance is left over from this
    // switching.
    TMDNFe::Liberar();
}

// Two sales are issued offline. A first run while the authority is still out of reach must change
// nothing, and a second one with it back must record both. The count of authorisation requests
// shows that neither document was transmitted again.
TEST_F(Contingencia, OfflineDocumentsAreSentWhenTheAuthorityIsBackInOrderAndOnceEach)
{
    sim.comportamento({QStringLiteral("Autoriza=contingencia")});
    const int v1 = venderETransmitir();
    const int v2 = venderETransmitir();
    // "O" is the status of a document issued offline and still to be handed on, and 9 is the
    // emission type of the NFC-e's offline contingency.
    for (int v : {v1, v2}) {
        EXPECT_EQ(status(v), QStringLiteral("O"));
        EXPECT_EQ(nota("VNE_TIPOEMISSAO", v).asInteger(), 9);
    }
    // Terminal 0 counts the documents of all terminals; 99 has issued nothing here, so its count
    // must be zero although two are waiting.
    EXPECT_EQ(nfe().ContarContingencia(0), 2);
    EXPECT_EQ(nfe().ContarContingencia(99), 0) << "another terminal's filter";

    // Still offline: asked about, nothing sent, still in contingency.
    prompter->responder(true, QStringLiteral("Deseja transmitir as Notas em Contingência?"));
    nfe().ListarNFCeContingencia(md->iPDV_CODIGO);
    EXPECT_EQ(status(v1), QStringLiteral("O"));
    // A document that could not be handed on is still reported, with its reason, so the operator
    // sees both and not an empty list.
    ASSERT_EQ(listadas.size(), 2);
    EXPECT_FALSE(listadas.at(0).Enviou || listadas.at(1).Enviou);
    EXPECT_TRUE(listadas.at(0).RetornoErro.contains(QStringLiteral("O QFX ainda não conseguiu transmitir")));

    // Back: the middleware hands them on; each is recorded from its query, none sent again.
    listadas.clear();
    // An empty list of behaviours puts the simulator back to its normal answers.
    sim.comportamento({});
    // The question comes once per run, so it has to be answered again for the second one.
    prompter->responder(true, QStringLiteral("Deseja transmitir as Notas em Contingência?"));
    nfe().ListarNFCeContingencia(md->iPDV_CODIGO);
    EXPECT_EQ(status(v1), QStringLiteral("T"));
    EXPECT_EQ(status(v2), QStringLiteral("T"));
    // These two requests are the ones made when the sales were closed; the run itself added none.
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 2);
    ASSERT_EQ(listadas.size(), 2);
    EXPECT_LT(listadas.at(0).Numero, listadas.at(1).Numero) << "in the order they were issued";
    EXPECT_TRUE(listadas.at(0).Enviou && listadas.at(1).Enviou);
    EXPECT_EQ(nfe().ContarContingencia(0), 0);
    // Nothing left: no question.
    nfe().ListarNFCeContingencia(md->iPDV_CODIGO);
}

// What a missing answer left is finished by the cash screens' run once the authority is back: the
// old document, pending, is found cancelled and recorded so; the document issued again in
// contingency is handed on and recorded authorised. Nothing is sent twice.
TEST_F(Contingencia, TheRunsOfTheCashScreensFinishWhatAMissingAnswerLeft)
{
    // With this setting on, a sale whose authorisation got no answer is issued again in
    // contingency under a new sale number, which is the situation this test needs.
    definirConfig("CFG_NFCETRABCONTINGOFFLINE", "S");
    sim.comportamento({QStringLiteral("Autoriza=sem-sefaz-recebida")});
    const int venda = vender({{1, "1"}});
    // The steps of venderETransmitir are written out here because the new number has to be read
    // from the open sale, before it is closed.
    md->AbrirVenda(md->dCAI_DATA, venda);
    ASSERT_TRUE(TTransmitirNotaNFCE::TransmitirNota(*md, {}, venda, md->dCAI_DATA, true, true).ok());
    // The transmission leaves the open sale under its new control number; the old number keeps the
    // pending document.
    const int novo = int(md->cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    md->FecharVenda();
    ASSERT_NE(novo, venda);
    EXPECT_EQ(status(venda), QStringLiteral("P"));
    EXPECT_EQ(status(novo), QStringLiteral("O"));

    sim.comportamento({});
    // Two questions in the order they come: first the pending documents, then those in
    // contingency.
    prompter->responder(true, QStringLiteral("Deseja transmitir as Notas Pendentes/Rejeitadas?"));
    prompter->responder(true, QStringLiteral("Deseja transmitir as Notas em Contingência?"));
    nfe().ListarNFCeContingencia(md->iPDV_CODIGO);
    // A cancelled document keeps status "T". What tells it from an authorised one is the
    // cancellation protocol together with the sale's "C", so the three are checked together.
    EXPECT_EQ(status(venda), QStringLiteral("T"));
    EXPECT_FALSE(nota("VNE_PROTOCOLOCANC", venda).asString().trimmed().isEmpty()) << "recorded as cancelled there";
    EXPECT_EQ(situacao(venda), QStringLiteral("C"));
    EXPECT_EQ(status(novo), QStringLiteral("T"));
    // The two authorisations are the unanswered one and the one in contingency; the single
    // cancellation belongs to the old document.
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 2);
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Cancela")), 1);
}

// A middleware that lost the offline document (the authority does not know it): it is sent again,
// once, and authorised under its contingency emission type.
TEST_F(Contingencia, AnOfflineDocumentUnknownThereIsSentAgainOnce)
{
    sim.comportamento({QStringLiteral("Autoriza=contingencia")});
    const int venda = venderETransmitir();
    ASSERT_EQ(status(venda), QStringLiteral("O"));
    // A second simulator on its own port has no record of what the first one issued, which makes
    // the document unknown there.
    SimuladorQfx outro; // a middleware that never saw it
    ASSERT_TRUE(outro.iniciar());
    // The port is changed after the offline issue, so the run that follows talks to the simulator
    // that does not know the document.
    definirConfig("CFG_NFEQFXPORTA", outro.porta());
    prompter->responder(true, QStringLiteral("Deseja transmitir as Notas em Contingência?"));
    nfe().ListarNFCeContingencia(0);
    EXPECT_EQ(status(venda), QStringLiteral("T"));
    EXPECT_EQ(outro.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 1);
    // The repeated request keeps emission type 9: the buyer already holds a document issued that
    // way, and an ordinary type would describe a different one.
    EXPECT_TRUE(outro.pedidos().filter(QStringLiteral("/NFCe/Autoriza")).value(0).contains(QStringLiteral("\"tpEmis\":9")));
    nfe().ListarNFCeContingencia(0); // nothing left: no question

    EXPECT_EQ(outro.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 1);
}

// The result code tells the outcome: 5 for an authorised document, 2 for one the authority does
// not know, 0 when the status is not one to ask about; a later test gets 1 for a voided number.
TEST_F(Contingencia, QueryAnswersByTheDocumentsStateAndAsksOnlyOfLiveStatuses)
{
    const int autorizada = venderETransmitir();
    ASSERT_EQ(status(autorizada), QStringLiteral("T"));
    QStringList msgs;
    EXPECT_EQ(nfe().Consultar(md->dCAI_DATA, autorizada, msgs), 5);
    // The wanted text closes the note, so the check does not depend on how the document is named
    // in front of it.
    EXPECT_TRUE(msgs.value(0).endsWith(QStringLiteral(" - Consta como AUTORIZADA na Sefaz.")));
    EXPECT_EQ(msgs.value(1), QString()) << "each note is followed by an empty line";

    // Statuses that are not asked about: nothing sent, nothing changed.
    for (const char *s : {"P", "I", "D", "E"}) {
        SCOPED_TRACE(s);
        // The status is forced in the database while the simulator still has the document as
        // authorised. Had a query gone out, the row would be updated, so an unchanged letter and
        // an unchanged count both show that none did.
        executar("UPDATE VENDANFE SET VNE_STATUS = :S WHERE VEN_CONTROLE = :V", {{"S", QString::fromLatin1(s)}, {"V", autorizada}});
        const int antes = sim.pedidosEm(QStringLiteral("/NFCe/Consulta"));
        EXPECT_EQ(nfe().Consultar(md->dCAI_DATA, autorizada, msgs), 0);
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Consulta")), antes);
        EXPECT_EQ(status(autorizada), QString::fromLatin1(s));
    }
    // A number the authority never saw.
    executar("UPDATE VENDANFE SET VNE_STATUS = 'R', VNE_NUMERO = 900 WHERE VEN_CONTROLE = :V", {{"V", autorizada}});
    // Emptied so that the first entry read below comes from this query and not from an earlier
    // one.
    msgs.clear();
    EXPECT_EQ(nfe().Consultar(md->dCAI_DATA, autorizada, msgs), 2);
    EXPECT_TRUE(msgs.value(0).contains(QStringLiteral("Não consta na Sefaz")));
}

// What the answer to a cancellation leaves in the sale and its document.
TEST_F(Contingencia, CancellationRecordsTheAnswerWithTheSalesState)
{
    struct Caso
    {
        const char *nome;
        const char *comportamento;
        bool aceito;
        const char *statusNota, *situacaoVenda, *pendente, *excedeu; // situacaoVenda empty: as it was
        // Null when the text varies with the document; a fixed part of it is then looked for
        // instead.
        const char *mensagem;
    };
    // The return value and the sale's state are separate results. Without an answer the call
    // returns false, yet the sale is cancelled and the document left pending with "C" as the
    // operation still to send. A late cancellation marks the document with "S", while another
    // refusal leaves no trace in it.
    const Caso casos[] = {
        {"accepted", "", true, "T", "C", "", "", "Cancelamento de NFC-e realizado com sucesso!"},
        {"no answer: pending, the sale cancelled", "Cancela=sem-sefaz", false, "P", "C", "C", "",
         "Ocorreu um problema na conexão e não obteve a resposta da Sefaz, a nota ficará como Pendente para que o sistema "
         "reenvie o cancelamento automáticamente."},
        {"too late: stays authorised", "Cancela=fora-do-prazo", false, "T", "", "", "S", nullptr},
        {"refused: untouched", "Cancela=rejeitar", false, "T", "", "", "", "489 >> Rejeição: CNPJ informado inválido"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Normal answers while the sale is issued, so that each case starts from an authorised
        // document; the case's own behaviour is set just before the cancellation.
        sim.comportamento({});
        const int venda = venderETransmitir();
        ASSERT_EQ(status(venda), QStringLiteral("T"));
        // Read beforehand, since two of the cases must leave the sale exactly as it was.
        const QString situacaoAntes = situacao(venda);
        sim.comportamento({QString::fromLatin1(c.comportamento)});
        if (c.mensagem) {
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        } else {
            prompter->esperarMensagemContendo(QStringLiteral("excedeu o tempo limite de cancelamento na Sefaz"));
        }
        EXPECT_EQ(nfe().CancelarNFCe(venda, md->dCAI_DATA, QStringLiteral("T"), kJustificativa, true, QString()), c.aceito);
        EXPECT_EQ(status(venda), QString::fromLatin1(c.statusNota));
        EXPECT_EQ(situacao(venda), *c.situacaoVenda ? QString::fromLatin1(c.situacaoVenda) : situacaoAntes);
        EXPECT_EQ(nota("VNE_TIPOENVIOPENDENTE", venda).asString().trimmed(), QString::fromLatin1(c.pendente));
        EXPECT_EQ(nota("VNE_EXCEDEUPRAZOCANC", venda).asString().trimmed(), QString::fromLatin1(c.excedeu));
        // The rest follows from the sale's state: a cancelled sale has its items marked, copies of
        // them in CANCVENDAITEM and one row in CANCVENDANFEAUX, and one left alone has none of
        // these.
        const bool cancelada = QString::fromLatin1(c.situacaoVenda) == QLatin1String("C");
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'S'", {{"V", venda}}).asInteger() > 0,
                  cancelada);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger() > 0, cancelada);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM CANCVENDANFEAUX WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), cancelada ? 1 : 0);
        // Even the unanswered cancellation leaves no journal row, because the document's pending
        // status now carries the work still to be done.
        EXPECT_EQ(intencoes(), 0);
    }
    // The reason must reach the authority with the request and not just be stored in the sale.
    EXPECT_TRUE(sim.pedidos().filter(QStringLiteral("/NFCe/Cancela")).value(0).contains(kJustificativa));
}

// A SAT cancellation names the buyer the document named (the account customer's document over
// the one typed at the sale) and, accepted, prints its extract on the terminal's report-96 printer;
// a refused one prints nothing.
TEST_F(Contingencia, AnAcceptedSatCancellationNamesTheDocumentsBuyerAndPrintsItsExtract)
{
    // Overrides the emission type the fixture chose; the transmissions and cancellations of this
    // test then go the SAT way.
    md->iPDV_TIPOEMISSAOQFX = emSAT;
    prompter->permitirMensagem(QStringLiteral("Aguarde a transmissão do S@T..."));
    // The printer is found through a chain of rows: the printer itself, its port on this terminal,
    // report 96, and the link between report, terminal and printer. With one of them gone the
    // extract would have nowhere to go.
    executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_TERMICA, IMP_TIPOCOLUNA) VALUES (1, 9, 'S', 2)");
    executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, :P, 9, 'LPT1')",
             {{"P", md->iPDV_CODIGO}});
    executar("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 96, 'Extrato SAT') "
             "MATCHING (LOJ_CODIGO, REL_CODIGO)");
    executar("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 96, :P, 9)",
             {{"P", md->iPDV_CODIGO}});
    executar("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, 71, 2, '111.444.777-35')");
    executar("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, 72, 2, '529.982.247-25')");
    // The account customer points to document 72, while the sales below get document 71, so the
    // number in the request shows which of the two was used.
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, DOC_CODIGO) VALUES (1, 61, 'CLIENTE CONTA', 72)");
    // The extract's job goes to a PDF file of its own, numbered (for this test only).
    struct Restaurar
    {
        // The destination hook is static and captures local variables of this test, so it is
        // cleared by a destructor, which also runs when an ASSERT leaves early.
        ~Restaurar() { Nfce::TNFCeDanfe::DestinoExtrato = nullptr; }
    } restaurar;
    int job = 0;
    // Each job gets a file number of its own, so the files in the folder count the print jobs and
    // a second job does not overwrite the first.
    Nfce::TNFCeDanfe::DestinoExtrato = [&](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pasta.filePath(QStringLiteral("extrato-%1.pdf").arg(++job)));
    };
    const auto extratos = [&] { return QDir(pasta.path()).entryList({QStringLiteral("extrato-*.pdf")}, QDir::Files); };
    struct Caso
    {
        const char *nome;
        int cliente; // 0: none
        const char *qtde; // each sale its own total: the SAT tells requests apart by identifier and total
        const char *comportamento;
        const char *cnpjDest;
        bool impresso;
    };
    const Caso casos[] = {
        {"typed document only", 0, "1", "", "11144477735", true},
        {"account customer's document", 61, "2", "", "52998224725", true},
        {"refused: no extract", 61, "3", "Cancela=rejeitar", "52998224725", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sim.comportamento({});
        // The extract offered when the sale itself is issued is declined, which leaves the one of
        // the cancellation to be looked for.
        prompter->responder(false, QStringLiteral("Deseja Imprimir o Extrato do SAT?"));
        const int venda = venderETransmitir(c.qtde);
        ASSERT_EQ(status(venda), QStringLiteral("T"));
        // Each case has the typed document, also those with an account customer, so the customer's
        // number must win over it and not merely fill a gap.
        executar("UPDATE VENDA SET DOC_CODIGO = 71 WHERE VEN_CONTROLE = :V", {{"V", venda}});
        // Without a customer the column is set to null, not to code 0, which would look like a
        // customer's code.
        executar("UPDATE OR INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CLI_CODIGO) VALUES (1, :D, :V, :C) "
                 "MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)",
                 {{"D", md->dCAI_DATA}, {"V", venda}, {"C", c.cliente > 0 ? SqlValue(c.cliente) : SqlValue()}});
        sim.comportamento({QString::fromLatin1(c.comportamento)});
        if (c.impresso)
            prompter->esperarMensagem(QStringLiteral("Cancelamento de CF-e realizado com sucesso!"));
        else
            prompter->esperarMensagemContendo(QStringLiteral("489 >> "));
        // The folder keeps the extracts of earlier cases; the ones of this case are those missing
        // from this listing.
        const QStringList antes = extratos();
        EXPECT_EQ(nfe().CancelarNFCe(venda, md->dCAI_DATA, QStringLiteral("T"), kJustificativa, true, QString()), c.impresso);
        // The simulator keeps the requests of the earlier cases too, so the last cancellation is
        // the one just made.
        const QString pedido = sim.pedidos().filter(QStringLiteral("/NFCe/Cancela")).constLast();
        // The request carries the digits alone, without the dots and dash the document is
        // registered with.
        EXPECT_TRUE(pedido.contains(QStringLiteral("\"CNPJDest\":\"%1\"").arg(QString::fromLatin1(c.cnpjDest))))
            << pedido.toStdString();
        QStringList novos = extratos();
        for (const QString &a : antes)
            novos.removeAll(a);
        ASSERT_EQ(novos.size(), c.impresso ? 1 : 0) << novos.join(' ').toStdString();
        if (c.impresso) {
            QFile pdf(pasta.filePath(novos.at(0)));
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            // The file's signature shows that a document was really written and not just a file
            // created.
            EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
        }
    }
}

// The check of the cash comes before the authority is asked. In the other order the document could
// be cancelled there while the sale had to stay in a cash already closed.
TEST_F(Contingencia, ASaleOfAClosedCashIsNotCancelledAndNothingIsSent)
{
    const int venda = venderETransmitir();
    const QString antes = situacao(venda);
    // The sale is made and transmitted while the cash is open; closing it afterwards leaves the
    // cash as the one obstacle.
    executar("UPDATE CAIXA SET CAI_SITUACAO = 'F'");
    prompter->esperarMensagem(QStringLiteral("Para não gerar diferença no caixa, a venda não será cancelada porque o caixa em que a "
                                             "venda foi feita já está reduzido/fechado."));
    EXPECT_FALSE(nfe().CancelarNFCe(venda, md->dCAI_DATA, QStringLiteral("T"), kJustificativa, true, QString()));
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Cancela")), 0);
    EXPECT_EQ(situacao(venda), antes);
}

// A cancellation left pending is settled by the pending run: asked about, cancelled with the
// operator's own reason, and recorded from the query that follows.
TEST_F(Contingencia, APendingCancellationIsSettledWithTheOperatorsReason)
{
    const int venda = venderETransmitir();
    // The reason is already registered, so the cancellation must find it by its text and store its
    // code 7 with the document, not register a second one.
    executar("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_TIPO, JUS_DESCRICAO) VALUES (1, 7, 'C', :T)",
             {{"T", kJustificativa}});
    sim.comportamento({QStringLiteral("Cancela=sem-sefaz")});
    prompter->esperarMensagemContendo(QStringLiteral("a nota ficará como Pendente"));
    EXPECT_FALSE(nfe().CancelarNFCe(venda, md->dCAI_DATA, QStringLiteral("T"), kJustificativa, true, QString()));
    ASSERT_EQ(status(venda), QStringLiteral("P"));
    // The stored code is what ties the pending document to the operator's reason until a later run
    // sends it again.
    EXPECT_EQ(nota("JUS_CODIGOCANC", venda).asInteger(), 7);

    sim.comportamento({});
    QStringList msgs;
    nfe().EnviarNFCPendente(&msgs, 0, true);
    EXPECT_EQ(status(venda), QStringLiteral("T"));
    EXPECT_EQ(situacao(venda), QStringLiteral("C"));
    EXPECT_FALSE(nota("VNE_PROTOCOLOCANC", venda).asString().trimmed().isEmpty());
    const QStringList cancelamentos = sim.pedidos().filter(QStringLiteral("/NFCe/Cancela"));
    // The first request went unanswered and the second is the pending run's; both are counted
    // since the simulator records a request whatever it answers.
    ASSERT_EQ(cancelamentos.size(), 2);
    EXPECT_TRUE(cancelamentos.at(1).contains(kJustificativa));
    // The run reports from the query made after the cancellation, so the text is the state the
    // authority holds and not just the answer to the request.
    EXPECT_TRUE(msgs.join(QLatin1Char('\n')).contains(QStringLiteral("Consta como CANCELADA na Sefaz.")));
    EXPECT_EQ(intencoes(), 0);
}

// A pending cancellation the authority refuses as late is never offered again.
TEST_F(Contingencia, APendingCancellationRefusedAsLateIsNeverOfferedAgain)
{
    const int venda = venderETransmitir();
    sim.comportamento({QStringLiteral("Cancela=sem-sefaz")});
    prompter->esperarMensagemContendo(QStringLiteral("a nota ficará como Pendente"));
    (void)nfe().CancelarNFCe(venda, md->dCAI_DATA, QStringLiteral("T"), kJustificativa, true, QString());
    // The first attempt had no answer, and the one the pending run makes is refused as too late.
    sim.comportamento({QStringLiteral("Cancela=fora-do-prazo")});
    nfe().EnviarNFCPendente(nullptr, 0, true);
    // The document goes back to authorised, which it still is at the authority, and the "S" mark
    // keeps it out of later runs.
    EXPECT_EQ(status(venda), QStringLiteral("T"));
    EXPECT_EQ(nota("VNE_EXCEDEUPRAZOCANC", venda).asString().trimmed(), QStringLiteral("S"));
    // Another run must not even query the document, so the count of queries has to stay where it
    // is.
    const int antes = sim.pedidosEm(QStringLiteral("/NFCe/Consulta"));
    nfe().EnviarNFCPendente(nullptr, 0, true);
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Consulta")), antes);
}

// A rejected document's number is voided: the sale cancelled, the document 'I', the reason
// registered once and the counter moved past the number.
TEST_F(Contingencia, VoidingARejectedNumberCancelsItsSaleAndReusesTheReason)
{
    // Both sales are refused by the authority, so their numbers were used here without becoming
    // documents; that is what makes them numbers to void.
    sim.comportamento({QStringLiteral("Autoriza=rejeitar")});
    prompter->esperarMensagemContendo(QStringLiteral("Erro: 225"));
    const int v1 = venderETransmitir();
    // An expected message is used up when it appears, so the second sale needs its own.
    prompter->esperarMensagemContendo(QStringLiteral("Erro: 225"));
    const int v2 = venderETransmitir();
    ASSERT_EQ(status(v1), QStringLiteral("R"));
    const int n1 = int(nota("VNE_NUMERO", v1).asInteger());
    const int n2 = int(nota("VNE_NUMERO", v2).asInteger());
    const QString motivo = QStringLiteral("INUTILIZACAO AUTOMATICA PELO SISTEMA");
    // Each number is voided as a range of one, first and last being the same, and in a call of its
    // own, so the second call meets a reason the first has registered.
    for (int n : {n1, n2}) {
        prompter->esperarMensagem(QStringLiteral("Inutilização de NFC-e realizado com sucesso!"));
        EXPECT_TRUE(nfe().InutilizarNFCe(md->dCAI_DATA, false, QString::number(n), QString::number(n), QStringLiteral("1"), motivo, true));
    }
    for (int v : {v1, v2}) {
        EXPECT_EQ(status(v), QStringLiteral("I"));
        EXPECT_EQ(situacao(v), QStringLiteral("C"));
    }
    // One row for two voidings: the reason is looked up by its text before a new one is
    // registered.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADJUSTIFICATIVA WHERE JUS_DESCRICAO = :T", {{"T", motivo}}).asInteger(), 1);
    EXPECT_EQ(nota("JUS_CODIGOCANC", v1).asInteger(), nota("JUS_CODIGOCANC", v2).asInteger());
    EXPECT_EQ(intencoes(), 0);

    // Asked about later, the voided number answers as such.
    QStringList msgs;
    // "I" is not a status that gets queried, so the document is put back to "R" to make the query
    // go out; its answer must bring the "I" back.
    executar("UPDATE VENDANFE SET VNE_STATUS = 'R' WHERE VEN_CONTROLE = :V", {{"V", v1}});
    EXPECT_EQ(nfe().Consultar(md->dCAI_DATA, v1, msgs), 1);
    EXPECT_EQ(status(v1), QStringLiteral("I"));

    // A range beyond the numbers used: placeholders for the numbers nobody held, the counter moved.
    TFaixasNFCeInutilizar faixa;
    // Takes the place of the range screen. With the second argument true the ranges come from this
    // hook, so the number, series and reason parameters of the call are left empty.
    TMDNFe::Ganchos::instancia().faixasInutilizar = [&](TFaixasNFCeInutilizar &f) {
        f.AddItem(QString::number(n2 + 1), QString::number(n2 + 3), QStringLiteral("1"), motivo);
        return true;
    };
    prompter->esperarMensagem(QStringLiteral("Inutilização de NFC-e realizado com sucesso!"));
    EXPECT_TRUE(nfe().InutilizarNFCe(md->dCAI_DATA, true, {}, {}, {}, {}, true));
    // The range n2 + 1 to n2 + 3 holds three numbers that belonged to no sale, so each gets a row
    // to show it as voided.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDANFE WHERE VNE_STATUS = 'I' AND VNE_NUMERO > :N", {{"N", n2}}).asInteger(), 3);
    // The counter ends on the last voided number. Left where it was, it would hand out numbers the
    // authority no longer accepts. Model 65 is the NFC-e.
    EXPECT_EQ(ler("SELECT NFE_NUMERO FROM CONTROLENFE WHERE NFE_MODELO = 65").asInteger(), n2 + 3);

    // A reason that cannot be registered (its code taken already) ends the run: the next range is
    // not sent, and the voided one stays journalled for the next start to record.
    const int proximo = MDCounters(*md).ExibirControle(1, QStringLiteral("JUS_CODIGO")) + 1;
    // Takes the code the counter will give next, so registering the new reason fails on a
    // duplicate key after the number has been voided at the authority.
    executar("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_ATIVO, JUS_TIPO) VALUES (1, :C, 'OCUPADA', 'S', 'J')",
             {{"C", proximo}});
    const int inutAntes = sim.pedidosEm(QStringLiteral("/NFCe/Inutiliza"));
    // The second range is there to show that the failure on the first one ends the run: it must
    // not reach the authority.
    TMDNFe::Ganchos::instancia().faixasInutilizar = [&](TFaixasNFCeInutilizar &f) {
        f.AddItem(QString::number(n2 + 4), QString::number(n2 + 4), QStringLiteral("1"), QStringLiteral("OUTRO MOTIVO DE INUTILIZAR"));
        f.AddItem(QString::number(n2 + 5), QString::number(n2 + 5), QStringLiteral("1"), QStringLiteral("OUTRO MOTIVO DE INUTILIZAR"));
        return true;
    };
    prompter->esperarMensagem(QStringLiteral("Falha na geração da Justificativa."));
    EXPECT_FALSE(nfe().InutilizarNFCe(md->dCAI_DATA, true, {}, {}, {}, {}, true));
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Inutiliza")) - inutAntes, 1);
    // No row exists yet for the voided number, as recording it depends on the reason that failed.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDANFE WHERE VNE_NUMERO > :N", {{"N", n2 + 3}}).asInteger(), 0);
    // The journal row is the one trace of a voiding the authority has accepted, so it must outlive
    // the failure.
    EXPECT_EQ(intencoes(), 1);
}

TEST_F(Contingencia, TheRangeScreenChecksSeriesNumbersAndReasonLength)
{
    // The last number used is 10, which makes 11 the next one available and the highest start a
    // range may have.
    executar("UPDATE OR INSERT INTO CONTROLENFE (LOJ_CODIGO, NFE_SERIE, NFE_MODELO, NFE_NUMERO) VALUES (1, '1', 65, 10) "
             "MATCHING (LOJ_CODIGO, NFE_SERIE, NFE_MODELO)");
    struct Caso
    {
        const char *serie, *ini, *fim, *just;
        // True for a range from first to last, false for a list of single numbers.
        bool faixa;
        const char *aviso; // null: accepted
    };
    // The blank fields fix the order of the checks: series, first number, last number, reason,
    // then the reason's length. The limits are tested on both sides: fourteen characters are
    // refused and fifteen accepted, a start of 11 is accepted and 12 refused.
    const Caso casos[] = {
        {"", "1", "2", "MOTIVO COM QUINZE", true, "Favor informar a série."},
        {"1", "", "2", "MOTIVO COM QUINZE", true, "Favor informar o número da nota fiscal inicial."},
        {"1", "1", "", "MOTIVO COM QUINZE", true, "Favor informar o número da nota fiscal final."},
        {"1", "1", "2", "", true, "Favor informar a justificativa."},
        {"1", "1", "2", "QUATORZE CARAC", true, "A justificativa deve ter no mínimo 15 (quinze) caracteres."},
        {"1", "1", "2", "QUINZE CARACTER", true, nullptr},
        {"1", "11", "11", "QUINZE CARACTER", true, nullptr},
        {"1", "12", "12", "QUINZE CARACTER", true,
         "O número da nota fiscal inicial é superior ao próximo número de nota disponível(11)."},
        {"1", "5", "3", "QUINZE CARACTER", true, "O número da nota fiscal final deve ser maior ou igual ao inicial."},
        {"1", "x", "", "QUINZE CARACTER", false, "Favor informar apenas números."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.ini) + "-" + c.fim + " " + c.just);
        // The first number fills both the range's start and the list's single line, so one table
        // serves the two ways of entering numbers.
        EntradaInutilizacao e{QString::fromLatin1(c.serie), c.faixa, QString::fromLatin1(c.ini), QString::fromLatin1(c.fim),
                              {QString::fromLatin1(c.ini)}, QString::fromLatin1(c.just)};
        TFaixasNFCeInutilizar lista;
        QString aviso, campo;
        const bool ok = ValidarFaixasInutilizacao(*md, e, lista, aviso, campo);
        EXPECT_EQ(ok, c.aviso == nullptr) << aviso.toStdString();
        if (c.aviso) {
            EXPECT_EQ(aviso, QString::fromUtf8(c.aviso));
        } else {
            // An accepted range is one entry, however many numbers it spans.
            EXPECT_EQ(lista.TotalItens(), 1);
        }
    }
    // Numbers one a line: every one a range of its own, blanks skipped.
    EntradaInutilizacao e{QStringLiteral("1"), false, {}, {}, {QStringLiteral("3"), QStringLiteral(" "), QStringLiteral("7 ")},
                          QStringLiteral("QUINZE CARACTER")};
    TFaixasNFCeInutilizar lista;
    QString aviso, campo;
    ASSERT_TRUE(ValidarFaixasInutilizacao(*md, e, lista, aviso, campo));
    ASSERT_EQ(lista.TotalItens(), 2);
    // Positions count from zero, so this is the second range: the blank line left no gap, and the
    // space after the 7 is gone.
    EXPECT_EQ(lista.RetoItem(1)->gs_NotaInic, QStringLiteral("7"));
    // A position past the end gives null, not a failure, so a caller has to check it.
    EXPECT_EQ(lista.RetoItem(2), nullptr);
}

// The console's list: the documents of the period by class, their state texts, and the pending-only
// mode that ignores the period; a typed number list goes to the query as parameters only.
TEST_F(Contingencia, TheConsoleListsDocumentsByClassAndTellsTheirState)
{
    // One document authorised and one offline: the smallest set in which "pending" and "all" give
    // different lists.
    const int autorizada = venderETransmitir();
    sim.comportamento({QStringLiteral("Autoriza=contingencia")});
    const int offline = venderETransmitir();
    ConsultaNFCe::Filtros f;
    f.inicio = f.fim = md->dCAI_DATA;
    QList<ConsultaNFCe::Linha> linhas;
    ConsultaNFCe::Erro erro;
    ASSERT_TRUE(ConsultaNFCe::Pesquisar(*md, f, linhas, erro)); // "Pendente" only, as the screen starts
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.at(0).VEN_CONTROLE, offline);
    EXPECT_EQ(linhas.at(0).StatusDocumento(), QStringLiteral("CONTINGÊNCIA OFF-LINE"));
    EXPECT_EQ(linhas.at(0).StatusTransmissao(), QStringLiteral("PENDENTE"));
    EXPECT_EQ(linhas.at(0).TipoDeVenda(), QStringLiteral("Balcão"));
    // Takes in the documents already transmitted as well; by default the search is for the pending
    // ones.
    f.todosTransmissao = true;
    ASSERT_TRUE(ConsultaNFCe::Pesquisar(*md, f, linhas, erro));
    EXPECT_EQ(linhas.size(), 2);

    f.avancados = true;
    // A comma left at the end of the typed list is accepted and does not count as an empty number.
    f.numeros = QStringLiteral("%1,").arg(nota("VNE_NUMERO", autorizada).asInteger());
    ASSERT_TRUE(ConsultaNFCe::Pesquisar(*md, f, linhas, erro));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.at(0).StatusDocumento(), QStringLiteral("TRANSMITIDA"));
    // Text that could change the query's meaning if it were pasted into it is refused as not being
    // numbers.
    f.numeros = QStringLiteral("1) OR (1=1");
    EXPECT_FALSE(ConsultaNFCe::Pesquisar(*md, f, linhas, erro));
    EXPECT_EQ(erro.aviso, QStringLiteral("Favor informar apenas números."));

    ConsultaNFCe::Filtros pendentes;
    // The period is left unset, which an ordinary search would refuse; this mode finds the offline
    // document without one.
    pendentes.somentePendentes = true; // no dates at all
    ASSERT_TRUE(ConsultaNFCe::Pesquisar(*md, pendentes, linhas, erro));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.at(0).VEN_CONTROLE, offline);

    ConsultaNFCe::Filtros ruim;
    ruim.inicio = md->dCAI_DATA;
    ruim.fim = md->dCAI_DATA.addDays(-1);
    EXPECT_FALSE(ConsultaNFCe::Pesquisar(*md, ruim, linhas, erro));
    EXPECT_EQ(erro.aviso, QStringLiteral("Data final deve ser maior ou igual a data inicial."));
}

// The texts come from the letters of the sale and of the document together. A document "T" of a
// sale "C" reads CANCELADA, but stays TRANSMITIDA when the third letter is "F". An offline
// document of a cancelled sale gets two empty texts.
TEST(StatusDocumentoFiscal, EachSaleAndDocumentStateHasItsTexts)
{
    struct Caso { const char *S, *N, *SF, *transmissao, *documento; };
    const Caso casos[] = {
        {"F", "T", "", "TRANSMITIDA", "TRANSMITIDA"},   {"C", "T", "F", "TRANSMITIDA", "TRANSMITIDA"},
        {"C", "T", "", "TRANSMITIDA", "CANCELADA"},     {"C", "D", "", "TRANSMITIDA", "DENEGADA"},
        {"C", "I", "", "TRANSMITIDA", "INUTILIZADA"},   {"A", "R", "", "PENDENTE", "REJEITADA"},
        {"E", "E", "", "TRANSMITIDA", "EXTEMPORÂNEA"},  {"F", "P", "", "PENDENTE", "PENDENTE"},
        {"C", "P", "", "PENDENTE", "PENDENTE"},         {"F", "O", "", "PENDENTE", "CONTINGÊNCIA OFF-LINE"},
        {"C", "O", "", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.S) + c.N);
        const QString S = QString::fromLatin1(c.S), N = QString::fromLatin1(c.N), SF = QString::fromLatin1(c.SF);
        // The letters are plain ASCII, but the expected texts have accents and are read as UTF-8;
        // as Latin-1 they would not match.
        EXPECT_EQ(ConsultaNFCe::StatusTransmissao(S, N, SF), QString::fromUtf8(c.transmissao));
        EXPECT_EQ(ConsultaNFCe::StatusDocumento(S, N, SF), QString::fromUtf8(c.documento));
    }
}

TEST(TipoNFe, OnlyTheThreeLettersChangeTheType)
{
    // The type is kept in memory, so a module without a connection is enough here.
    TMD md;
    TMDNFe nfe(md);
    nfe.SetTipoNFe(QStringLiteral("E"));
    EXPECT_EQ(nfe.GetTipoNFe(), QStringLiteral("E"));
    // A letter that is not a known type is ignored, and the type set before stays.
    nfe.SetTipoNFe(QStringLiteral("X"));
    EXPECT_EQ(nfe.GetTipoNFe(), QStringLiteral("E"));
    nfe.SetTipoNFe(QStringLiteral("V"));
    // The three flags exclude one another: choosing a type must also switch the earlier one off.
    EXPECT_TRUE(nfe.bNFeVenda && !nfe.bNFeEntrada && !nfe.bNFeSaida);
}

// ---- across processes ----

class FilhoCancelamento : public Contingencia
{
public:
    // Runs in the child process, on top of the ordinary fixture: it makes an authorised sale,
    // tells the parent where its store is, and dies in the middle of cancelling.
    void TestBody() override
    {
        const int venda = venderETransmitir();
        EXPECT_EQ(status(venda), QStringLiteral("T"));
        // The lines the parent reads to find the store. They are printed before the cancellation,
        // since nothing after it is reached.
        std::printf("BANCO=%s\nPASTA=%s\nVENDA=%d\n", qPrintable(db.lojaPath()), qPrintable(pasta.path()), venda);
        // A process that is killed does not flush its buffers, and output to a pipe is buffered;
        // without this the parent would receive nothing.
        std::fflush(stdout);
        // Armed after the sale is transmitted, so that its own steps cannot set the death off and
        // the store holds an authorised document when it comes.
        QuedaProcesso::morrerEm(qEnvironmentVariable(kPontoCanc));
        (void)nfe().CancelarNFCe(venda, md->dCAI_DATA, QStringLiteral("T"), kJustificativa, true, QString());
        // Reached if the cancellation never passes the chosen point, for instance after its name
        // was changed.
        ADD_FAILURE() << "not killed";
    }
};

// Derives from the plain test class and not from the fixture, because the fixture would create a
// fresh store while this process has to open the one the dead child left.
class FilhoInicioCanc : public ::testing::Test
{
public:
    void TestBody() override
    {
        ScriptedPrompter prompter;
        permitirAvisos(prompter);
        const QString pasta = qEnvironmentVariable(kPastaCanc);
        auto md = std::make_unique<TMD>();
        // Made current before the connection is opened, so that code which looks for the current
        // module finds this one.
        TMDCore::makeCurrent(md.get());
        FbConnectionParams p;
        p.database = qEnvironmentVariable(kBancoCanc);
        md->abrirConexao(p);
        TerminalTeste::preparar(*md, pasta);
        // The same terminal values as in the first child, which were lost with its memory.
        terminalNFCeCanc(*md, pasta);
        // Installs the program's own hooks, so what runs below is the recovery the program
        // registers and not a version written for the test. The assertion catches a start that
        // would skip it in silence.
        Shell::registrarGanchos();
        ASSERT_TRUE(bool(TMDGanchos::instancia().tratarQuedaSistema));
        TMDGanchos::instancia().tratarQuedaSistema(*md);
        // The invoice data module refers to this module, so it has to go before the module is
        // closed.
        TMDNFe::Liberar();
        TerminalTeste::encerrar(md, false);
    }
};

// Runs while the program's static objects are being built, before the tests are started, so the
// child test exists in time to be found by name. Both phases use the same name, which lets the
// parent use one filter; the environment decides which class stands behind it.
const bool registradoFilhoCanc = [] {
    if (qEnvironmentVariable(kFaseCanc) == QLatin1String("cancelar"))
        ::testing::RegisterTest("FilhoCancelamento", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                                []() -> ::testing::Test * { return new FilhoCancelamento; });
    else if (qEnvironmentVariable(kFaseCanc) == QLatin1String("iniciar"))
        ::testing::RegisterTest("FilhoCancelamento", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                                []() -> ::testing::Test * { return new FilhoInicioCanc; });
    return true;
}();

// The parent lets one child die in the cancellation, looks at what it left, then starts a second
// child on the same store. The simulator lives in the parent, so it outlasts both and shows
// whether the start sent a request of its own.
TEST(QuedaCancelamento, ACancellationCutOffIsSettledAtStartWithoutASecondRequest)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    struct Caso
    {
        const char *ponto;
        int cancelamentos;      // requests the stand-in took
        bool cancelada;         // the cancellation recorded after the start
    };
    // The two points lie on either side of the request. In both, the journal row is already
    // written, so the start must ask the authority to tell them apart: the first finds an
    // authorised document, the second a cancelled one.
    const Caso casos[] = {
        {"nfce.cancelamento.intencao", 0, false}, // never sent: the document stays authorised
        {"nfce.cancelamento.enviado", 1, true},   // accepted there, not recorded: the query records it
    };
    SimuladorQfx sim;
    ASSERT_TRUE(sim.iniciar()) << sim.erro().toStdString();
    // Running total over the cases: 0 after the first and 1 after the second, as the simulator is
    // not restarted between them.
    int pedidos = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ponto);
        QuedaProcesso::Resultado r = QuedaProcesso::executar(
            QStringLiteral("FilhoCancelamento.Executar"), QDir::tempPath(),
            {{QString::fromLatin1(kFaseCanc), QStringLiteral("cancelar")},
             {QString::fromLatin1(kPontoCanc), QString::fromLatin1(c.ponto)},
             {QString::fromLatin1(kPortaQfxCanc), sim.porta()}});
        // The child must have been killed. If it ended by itself, the point was not reached and
        // the rest would test nothing.
        ASSERT_TRUE(r.morreu) << r.saida.toStdString();
        // Owns the store's files and removes them at the end of this turn of the loop, so it has
        // to outlive the second child.
        const SaidaFilho filho(r.saida);
        const QString &banco = filho.banco, &pasta = filho.pasta;
        ASSERT_FALSE(banco.isEmpty()) << r.saida.toStdString();
        pedidos += c.cancelamentos;
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Cancela")), pedidos);
        // The intention is written before the request goes out, so it is found in both cases.
        // Written later, a death just after the request would leave nothing to settle.
        EXPECT_EQ(lerBanco(banco, QStringLiteral("SELECT COUNT(*) FROM NFCEOPERACAO")).asInteger(), 1);

        // The simulator's port is not passed on, so the start has to find it in what the first
        // child left.
        r = QuedaProcesso::executar(QStringLiteral("FilhoCancelamento.Executar"), pasta,
                                    {{QString::fromLatin1(kFaseCanc), QStringLiteral("iniciar")},
                                     {QString::fromLatin1(kBancoCanc), banco},
                                     {QString::fromLatin1(kPastaCanc), pasta}});
        ASSERT_FALSE(r.morreu);
        ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Cancela")), pedidos) << "the start sends nothing";
        // This row is written with the cancellation, so it tells the outcomes apart where the
        // status cannot: the document reads "T" in both.
        EXPECT_EQ(lerBanco(banco, QStringLiteral("SELECT COUNT(*) FROM CANCVENDANFEAUX")).asInteger(), c.cancelada ? 1 : 0);
        EXPECT_EQ(lerBanco(banco, QStringLiteral("SELECT VNE_STATUS FROM VENDANFE")).asString(), QStringLiteral("T"));
        // The journal row goes once the outcome is recorded; otherwise the next start would settle
        // the same operation again.
        EXPECT_EQ(lerBanco(banco, QStringLiteral("SELECT COUNT(*) FROM NFCEOPERACAO")).asInteger(), 0);
    }
}

} // namespace

// ---- A sale cancelled with its document gives back what it used ----

namespace {

// What the cancelled sale asked of its neighbours, as they were called.
struct Devolucoes
{
    // In the order of the calls, so a test can check the sequence as well as which neighbours were
    // asked.
    QStringList chamadas;
    // The hooks keep a pointer to this object, so it must stay where it was built; here it is a
    // member of the fixture.
    Devolucoes()
    {
        auto &g = CancelamentoVendaNFC::Ganchos::instancia();
        g.CancelarVendaCupomFidelidade = [this](const QDate &, int v) { chamadas << QStringLiteral("cupons %1").arg(v); };
        // Keeps the letter and the number it was called with, since the number may be a sale's or
        // a pre-sale's, depending on a setting.
        g.CancelarItemTRP = [this](const QString &s, const QDate &, int v, const QString &, bool) {
            chamadas << QStringLiteral("producao %1 %2").arg(s).arg(v);
        };
        g.CancelarValidacaoTicket = [this](const QDate &, int v) { chamadas << QStringLiteral("tickets %1").arg(v); };
        g.ImprimirCancelamento = [this] { chamadas << QStringLiteral("comprovante"); };
        g.VeriVendQurmTran = [](int, const QDate &) { return true; }; // not sent to a programme
    }
    // Clears the hooks, which would otherwise call into an object that no longer exists during the
    // next test.
    ~Devolucoes()
    {
        auto &g = CancelamentoVendaNFC::Ganchos::instancia();
        g.CancelarVendaCupomFidelidade = nullptr;
        g.CancelarItemTRP = nullptr;
        g.CancelarValidacaoTicket = nullptr;
        g.ImprimirCancelamento = nullptr;
        g.VeriVendQurmTran = nullptr;
    }
};

} // namespace

// Adds to the terminal the things a sale can hold on to: a customer account, a change voucher, a
// pager, production rows and payments. The helpers read the state of each, so a test can compare a
// sale that was cancelled with one that was not.
class CancelamentoVenda : public Contingencia
{
protected:
    // A transmitted sale charged to a settled customer account, its items sent to production.
    int vendaEmConta(const char *emissao = "")
    {
        // The behaviour asked for applies to the issue of this sale alone; normal answers are back
        // before the sale is returned.
        sim.comportamento({QString::fromLatin1(emissao)});
        // A rejected issue shows its error to the operator, so the message has to be expected
        // before the transmission.
        if (QByteArray(emissao) == "Autoriza=rejeitar")
            prompter->esperarMensagemContendo(QStringLiteral("Erro: 225"));
        const int venda = venderETransmitir();
        sim.comportamento({});
        // Account and voucher numbers are built from the sale's: sale 3 gets account 73 and
        // voucher 503. Several sales in one test then never share a row, and the helpers can find
        // the rows from the sale alone.
        executar("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, 70 + :V, 1, 'F')", {{"V", venda}});
        executar("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, VCP_CANCELADO) VALUES (1, 70 + :V, 1, 'N')",
                 {{"V", venda}});
        // Ties the sale to its account payment; through this row a cancellation can find the
        // payment to reverse.
        executar("INSERT INTO RELVENDAVENDACLIENTEPAGTO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCL_CONTROLE, VCP_NUMPAGTO) "
                 "VALUES (1, :D, :V, 70 + :V, 1)",
                 {{"D", md->dCAI_DATA}, {"V", venda}});
        // Closed as the counter closes its sales.
        executar("UPDATE VENDA SET VCL_CONTROLE = 70 + :V, VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = :V", {{"V", venda}});
        // Marks the items as sent to production, without which there would be nothing to take back
        // there.
        executar("UPDATE VENDAITEM SET VIT_TRP = 1 WHERE VEN_CONTROLE = :V", {{"V", venda}});
        // It issued a change voucher and took a pager.
        executar("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_SITUACAO, CVA_VALOR, CAI_DATA, VEN_CONTROLE) "
                 "VALUES (1, 500 + :V, 'A', 2.5, :D, :V)",
                 {{"D", md->dCAI_DATA}, {"V", venda}});
        executar("INSERT INTO VENDAPAGER (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PGE_CODIGO, VPG_SITUACAO) VALUES (1, :D, :V, 7, 'A')",
                 {{"D", md->dCAI_DATA}, {"V", venda}});
        return venda;
    }
    // The voucher's and the pager's states, and how many payment rows the sale keeps.
    QString vale(int venda)
    {
        return ler("SELECT CVA_SITUACAO FROM CONTRAVALE WHERE LOJ_CODIGO = 1 AND CVA_CODIGO = 500 + :V", {{"V", venda}}).asString().trimmed();
    }
    QString pager(int venda)
    {
        return ler("SELECT VPG_SITUACAO FROM VENDAPAGER WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V AND PGE_CODIGO = 7", {{"V", venda}})
            .asString()
            .trimmed();
    }
    // Counted and not just looked for, so that a sale left alone can be checked against the exact
    // number it had before.
    int finais(int venda)
    {
        return int(ler("SELECT COUNT(*) FROM VENDAFINAL WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asInteger());
    }
    // What the sale keeps of its payments, voucher and pager, cancelled or not.
    void verificarPagamentos(int venda, bool cancelada, int finaisAntes)
    {
        EXPECT_EQ(vale(venda), QString::fromLatin1(cancelada ? "C" : "A")) << "the change voucher it issued";
        EXPECT_EQ(pager(venda), QString::fromLatin1(cancelada ? "C" : "A")) << "its pager";
        EXPECT_EQ(finais(venda), cancelada ? 0 : finaisAntes) << "its payments";
    }
    // "N" while the account payment stands and "S" once it is reversed.
    QString pagamento(int venda)
    {
        return ler("SELECT VCP_CANCELADO FROM VENDACLIENTEPAGTO WHERE VCL_CONTROLE = 70 + :V", {{"V", venda}}).asString().trimmed();
    }
    // The account starts as settled, "F", and has to open again as "A" when its payment is taken
    // back.
    QString conta(int venda)
    {
        return ler("SELECT VCL_SITUACAO FROM VENDACLIENTE WHERE VCL_CONTROLE = 70 + :V", {{"V", venda}}).asString().trimmed();
    }
    // Takes the row from the real list of the counter's screen, so it also proves that the sale is
    // offered there. A sale not found fails the test and gives an empty row.
    CancelamentoVendaNFC::VendaNFC linhaDoBalcao(int venda)
    {
        QList<CancelamentoVendaNFC::VendaNFC> lista;
        EXPECT_TRUE(CancelamentoVendaNFC::Listar(*md, 1, lista));
        for (const auto &v : lista)
            if (v.VEN_CONTROLE == venda)
                return v;
        ADD_FAILURE() << "sale " << venda << " not listed";
        return {};
    }
    Devolucoes devolucoes;
};

// The console: an accepted cancellation and one left pending (the authority or the middleware
// silent) cancel the sale, its payments reversed, its change voucher and pager released, and give
// back its coupons, its account payments and its production rows; a refused one gives back nothing.
TEST_F(CancelamentoVenda, TheConsolesCancellationGivesBackWhatTheSaleUsed)
{
    struct Caso
    {
        const char *nome, *comportamento, *mensagem;
        // Undoing the sale and printing the receipt are separate: without an answer the sale is
        // undone, but no receipt is printed for a cancellation not yet confirmed.
        bool desfaz, comprovante;
    };
    const Caso casos[] = {
        {"accepted", "", "Cancelamento de NFC-e realizado com sucesso!", true, true},
        {"no answer", "Cancela=sem-sefaz",
         "Ocorreu um problema na conexão e não obteve a resposta da Sefaz, a nota ficará como Pendente para que o sistema "
         "reenvie o cancelamento automáticamente.",
         true, false},
        {"the middleware's answer lost", "Cancela=derrubar",
         "Ocorreu um problema na conexão e não obteve a resposta da Sefaz, a nota ficará como Pendente para que o sistema "
         "reenvie o cancelamento automáticamente.",
         true, false},
        {"refused", "Cancela=rejeitar", "489 >> Rejeição: CNPJ informado inválido", false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int venda = vendaEmConta();
        // Emptied after the sale is made, so that the calls recorded from here on belong to the
        // cancellation.
        devolucoes.chamadas.clear();
        sim.comportamento({QString::fromLatin1(c.comportamento)});
        ConsultaNFCe::Filtros f;
        f.inicio = f.fim = md->dCAI_DATA;
        // The default search lists the pending documents alone, and this sale's document is
        // already authorised.
        f.todosTransmissao = true;
        QList<ConsultaNFCe::Linha> linhas;
        ConsultaNFCe::Erro erro;
        ASSERT_TRUE(ConsultaNFCe::Pesquisar(*md, f, linhas, erro));
        // Found by its number because the sales of the earlier cases are in the list too and the
        // position is not fixed.
        int atual = -1;
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas.at(i).VEN_CONTROLE == venda)
                atual = i;
        ASSERT_GE(atual, 0);
        const int finaisAntes = finais(venda);
        // A sale without payments would pass the later check for zero without proving anything.
        ASSERT_GT(finaisAntes, 0);
        prompter->responder(true, ConsultaNFCe::PerguntaCancelamento(linhas.at(atual)));
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        // True means that the walk over the documents was completed, not that the document was
        // cancelled: the refused case returns true as well.
        EXPECT_TRUE(ConsultaNFCe::Cancelar(*md, linhas, atual));
        verificarPagamentos(venda, c.desfaz, finaisAntes);
        // The order is part of the expectation: coupons, production, tickets, and the receipt
        // last. A refused cancellation expects an empty list.
        QStringList esperadas;
        if (c.desfaz)
            esperadas << QStringLiteral("cupons %1").arg(venda) << QStringLiteral("producao C %1").arg(venda)
                      << QStringLiteral("tickets %1").arg(venda);
        if (c.comprovante)
            esperadas << QStringLiteral("comprovante");
        EXPECT_EQ(devolucoes.chamadas, esperadas);
        EXPECT_EQ(pagamento(venda), QString::fromLatin1(c.desfaz ? "S" : "N"));
        EXPECT_EQ(conta(venda), QString::fromLatin1(c.desfaz ? "A" : "F"));
        EXPECT_EQ(situacao(venda), QString::fromLatin1(c.desfaz ? "C" : "F"));
    }
}

// The console's cancel over a voided document ('C' sale, 'I' document): nothing is sent, and the
// voided documents of the walk are listed at its end.
TEST_F(CancelamentoVenda, TheConsolesCancelListsTheVoidedDocumentsItMet)
{
    const int venda = vendaEmConta();
    // The voided state is written straight to the rows, as the test is about how the console
    // treats it and not about how it comes to be.
    executar("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}});
    executar("UPDATE VENDANFE SET VNE_STATUS = 'I' WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}});
    ConsultaNFCe::Filtros f;
    f.inicio = f.fim = md->dCAI_DATA;
    f.todosTransmissao = true;
    QList<ConsultaNFCe::Linha> linhas;
    ConsultaNFCe::Erro erro;
    ASSERT_TRUE(ConsultaNFCe::Pesquisar(*md, f, linhas, erro));
    int atual = -1;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).VEN_CONTROLE == venda)
            atual = i;
    ASSERT_GE(atual, 0);
    auto &listar = Nfce::TMDNFe::Ganchos::instancia().listarNotas;
    // The fixture's hook is kept and put back right after the call, before the assertions, because
    // the one set here refers to a list that ends with this test.
    const auto anterior = listar.funcao();
    QList<Nfce::NotaEnviada> listadas;
    listar = [&](const QList<Nfce::NotaEnviada> &notas) { listadas = notas; };
    EXPECT_TRUE(ConsultaNFCe::Cancelar(*md, linhas, atual));
    listar = anterior;
    ASSERT_EQ(listadas.size(), 1);
    EXPECT_EQ(listadas.at(0).Numero, linhas.at(atual).VNE_NUMERO);
    EXPECT_EQ(listadas.at(0).DATA, md->dCAI_DATA);
    EXPECT_EQ(listadas.at(0).PDV, md->iPDV_CODIGO);
    EXPECT_EQ(listadas.at(0).Valor, linhas.at(atual).VEN_VLRTOTAL);
    // The document is reported but was not transmitted by this operation, so it must not be shown
    // as sent.
    EXPECT_FALSE(listadas.at(0).Enviou);
    EXPECT_TRUE(devolucoes.chamadas.isEmpty()) << "nothing of the sale is given back";
}

// The console: the documents the operator ticked and the row he was on stay chosen when an
// operation reads the list again, so "Cancelar [F8]" cancels the ticked document, after a question
// that names it, and nothing else. Declining the question leaves the document alone.
TEST_F(CancelamentoVenda, TheConsoleCancelsTheTickedDocumentAfterTheListIsReadAgain)
{
    struct Caso
    {
        const char *nome;
        int tecla;
        bool confirma;
    };
    const Caso casos[] = {
        {"after Alterar [F4], confirmed", Qt::Key_F4, true},
        {"after Consultar [F2], declined", Qt::Key_F2, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Three sales with different parts: the first is the current row, the third is the ticked
        // one and the second is neither. Cancelling by position or by current row would hit the
        // wrong one.
        const int v1 = vendaEmConta(), v2 = vendaEmConta(), v3 = vendaEmConta();
        // A value of its own for the ticked sale: the question must show R$ 16,50, so a question
        // about another document would not match.
        executar("UPDATE VENDA SET VEN_VLRTOTAL = 16.5 WHERE VEN_CONTROLE = :V", {{"V", v3}});
        devolucoes.chamadas.clear();
        TMDNFe::Obter(*md).SetTipoNFe(QStringLiteral("V"));
        TfrmConsNFCE frm(false);
        frm.ckTodos->setChecked(true);
        frm.edtDataInicial->setDate(md->dCAI_DATA);
        frm.edtDataFinal->setDate(md->dCAI_DATA);
        frm.show(); // the first search
        // Looks the row up on each call, since the list is read again in between and the positions
        // may change.
        auto linhaDa = [&frm](int venda) {
            for (int i = 0; i < frm.linhas().size(); ++i)
                if (frm.linhas().at(i).VEN_CONTROLE == venda)
                    return i;
            return -1;
        };
        ASSERT_GE(linhaDa(v3), 0);
        // A column other than the first, so that the row becomes current without touching its
        // tick.
        frm.grdNFCe->setCurrentCell(linhaDa(v1), 1);
        Q_EMIT frm.grdNFCe->cellClicked(linhaDa(v3), 0); // the tick
        if (c.tecla == Qt::Key_F4) // an authorised document is not corrected: told, and the list read again
            prompter->esperarMensagem(
                QStringLiteral("É necessário selecionar um Documento com o campo \"Status Documento Fiscal\" = PENDENTE"));
        tecla(&frm, c.tecla);
        // Read again: the tick and the current row are where the operator left them.
        ASSERT_GE(linhaDa(v3), 0);
        EXPECT_TRUE(frm.linhas().at(linhaDa(v3)).SELECIONADO);
        EXPECT_FALSE(frm.linhas().at(linhaDa(v1)).SELECIONADO);
        EXPECT_FALSE(frm.linhas().at(linhaDa(v2)).SELECIONADO);
        EXPECT_EQ(frm.linhaAtual(), linhaDa(v1));
        EXPECT_EQ(frm.grdNFCe->item(linhaDa(v3), 0)->checkState(), Qt::Checked);

        const QString pergunta = QStringLiteral("Confirma o cancelamento da NFC-e nº %1, de %2, no valor de R$ 16,50?")
                                     .arg(nota("VNE_NUMERO", v3).asInteger())
                                     .arg(nota("VNE_DATAEMISSAO", v3).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        prompter->responder(c.confirma, pergunta);
        if (c.confirma)
            prompter->esperarMensagem(QStringLiteral("Cancelamento de NFC-e realizado com sucesso!"));
        // Position the next question will have in the prompter's record, used below to look at its
        // default button.
        const std::size_t antes = prompter->questoes.size();
        tecla(&frm, Qt::Key_F8);
        // Without a new question the index below would be past the end.
        ASSERT_GT(prompter->questoes.size(), antes);
        EXPECT_EQ(prompter->questoes[antes].botao, 2) << "a cancellation cannot be undone: the question proposes \"Não\"";
        EXPECT_TRUE(prompter->semRespostasPendentes());
        EXPECT_EQ(situacao(v3), QString::fromLatin1(c.confirma ? "C" : "F"));
        // The current row and the bystander keep their sales, whether the cancellation of the
        // ticked document was confirmed or declined.
        EXPECT_EQ(situacao(v1), QStringLiteral("F"));
        EXPECT_EQ(situacao(v2), QStringLiteral("F"));
        EXPECT_EQ(status(v1), QStringLiteral("T"));
        frm.close();
    }
}

// The counter's screen: by the document's state, the authority is asked to cancel, a rejected
// number is voided (or the sale left alone when the operator declines), a document in
// contingency is cancelled in the system only; a cancelled or pending sale is no longer listed.
TEST_F(CancelamentoVenda, TheCounterScreenCancelsBySaleAndDocumentState)
{
    // Turns on the printed receipt for cancellations made at the counter, which the cases check
    // through the recorded calls.
    definirConfig("CFG_BALIMPRCANC", "S");
    struct Caso
    {
        const char *nome;
        const char *emissao;     // how the sale's document was issued
        const char *statusNota;
        QList<bool> respostas;   // from "Confirma o cancelamento da venda nº N?" on
        const char *mensagem;
        bool cancelada;
        int pedidosCancela, pedidosInutiliza;
    };
    // The document's status decides the way: "T" sends one cancellation, "R" sends one voiding
    // after a second question, and "O" changes the sale here without a request. Declining either
    // question must leave everything in place.
    const Caso casos[] = {
        {"authorised: cancelled at the authority", "", "T", {true}, "Cancelamento de NFC-e realizado com sucesso!", true, 1, 0},
        {"rejected: its number voided", "Autoriza=rejeitar", "R", {true, true}, "Inutilização de NFC-e realizado com sucesso!",
         true, 0, 1},
        {"rejected, voiding declined: untouched", "Autoriza=rejeitar", "R", {true, false}, nullptr, false, 0, 0},
        {"in contingency: the system alone", "Autoriza=contingencia", "O", {true}, nullptr, true, 0, 0},
        {"operator declines: untouched", "", "T", {false}, nullptr, false, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int venda = vendaEmConta(c.emissao);
        ASSERT_EQ(status(venda), QString::fromLatin1(c.statusNota));
        // The simulator counts over the whole test, so the requests of a case are the difference
        // from these two values.
        const int cancelaAntes = sim.pedidosEm(QStringLiteral("/NFCe/Cancela"));
        const int inutAntes = sim.pedidosEm(QStringLiteral("/NFCe/Inutiliza"));
        devolucoes.chamadas.clear();
        const CancelamentoVendaNFC::VendaNFC linha = linhaDoBalcao(venda);
        ASSERT_EQ(linha.VEN_CONTROLE, venda);
        EXPECT_EQ(linha.TIPODOCUMENTO, QStringLiteral("NFC-e"));
        // The first answer is tied to the question's text with the document's number; the later
        // ones are taken in order.
        prompter->responder(c.respostas.at(0), QStringLiteral("Confirma o cancelamento da venda nº %1?").arg(linha.VNE_NUMERO));
        for (int i = 1; i < c.respostas.size(); ++i)
            prompter->responder(c.respostas.at(i));
        if (c.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        // Taken before the call, so that the questions asked by it can be counted and their
        // default buttons checked.
        const std::size_t antes = prompter->questoes.size();
        const int finaisAntes = finais(venda);
        ASSERT_GT(finaisAntes, 0);
        EXPECT_EQ(CancelamentoVendaNFC::Confirmar(*md, linha, 1, nullptr), c.cancelada);
        verificarPagamentos(venda, c.cancelada, finaisAntes);
        // Both irreversible questions, the cancellation and voiding a rejected number, propose "Não".
        ASSERT_EQ(prompter->questoes.size() - antes, std::size_t(c.respostas.size()));
        EXPECT_EQ(prompter->questoes[antes].botao, 2);
        if (c.respostas.size() > 1) {
            EXPECT_EQ(prompter->questoes[antes + 1].botao, 2);
        }
        EXPECT_EQ(situacao(venda), QString::fromLatin1(c.cancelada ? "C" : "F"));
        EXPECT_EQ(pagamento(venda), QString::fromLatin1(c.cancelada ? "S" : "N"));
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Cancela")) - cancelaAntes, c.pedidosCancela);
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Inutiliza")) - inutAntes, c.pedidosInutiliza);
        EXPECT_EQ(devolucoes.chamadas.contains(QStringLiteral("comprovante")), c.cancelada);
        EXPECT_EQ(devolucoes.chamadas.contains(QStringLiteral("cupons %1").arg(venda)), c.cancelada);
        // The list is read again: a cancelled sale must be gone from it, and one that was declined
        // must still be offered.
        QList<CancelamentoVendaNFC::VendaNFC> lista;
        ASSERT_TRUE(CancelamentoVendaNFC::Listar(*md, 1, lista));
        bool listada = false;
        for (const auto &v : lista)
            listada = listada || v.VEN_CONTROLE == venda;
        EXPECT_EQ(listada, !c.cancelada);
    }
    // A pending document is not offered.
    const int pendente = venderETransmitir();
    // Forced in the row, since the test needs the status and not the failure that normally leads
    // to it.
    executar("UPDATE VENDANFE SET VNE_STATUS = 'P' WHERE VEN_CONTROLE = :V", {{"V", pendente}});
    QList<CancelamentoVendaNFC::VendaNFC> lista;
    ASSERT_TRUE(CancelamentoVendaNFC::Listar(*md, 1, lista));
    for (const auto &v : lista)
        EXPECT_NE(v.VEN_CONTROLE, pendente);
}

// A sale type whose cancellation needs a supervisor: refused, nothing goes out; granted, the
// supervisor is recorded on the cancelled items.
TEST_F(CancelamentoVenda, TheCounterScreenAsksTheSupervisorWhenTheSettingSaysSo)
{
    // Makes the cancellation depend on a supervisor, who is asked through the callback given to
    // Confirmar.
    definirConfig("CFG_BALAUTCANCCUP", "S");
    const int venda = vendaEmConta();
    const CancelamentoVendaNFC::VendaNFC linha = linhaDoBalcao(venda);
    // The operator says yes in both attempts, so the supervisor's answer is what makes the
    // difference.
    prompter->responder(true);
    // The refusal has to come before the request; afterwards the document would already be
    // cancelled at the authority.
    EXPECT_FALSE(CancelamentoVendaNFC::Confirmar(*md, linha, 1, [](QString &) { return false; }));
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Cancela")), 0);
    EXPECT_EQ(situacao(venda), QStringLiteral("F"));

    prompter->responder(true);
    prompter->esperarMensagem(QStringLiteral("Cancelamento de NFC-e realizado com sucesso!"));
    // The callback hands the supervisor's name back through its parameter, and that name must end
    // up on the cancelled items.
    EXPECT_TRUE(CancelamentoVendaNFC::Confirmar(*md, linha, 1, [](QString &u) {
        u = QStringLiteral("GERENTE");
        return true;
    }));
    // One row is enough, since a sale may have several cancelled items.
    EXPECT_EQ(ler("SELECT FIRST 1 CCI_USUGERENTE FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString().trimmed(),
              QStringLiteral("GERENTE"));
    // Offered again after all, it is refused as cancelled.
    CancelamentoVendaNFC::VendaNFC cancelada = linha;
    // A copy of the old row with its state changed, like a list read before the sale was
    // cancelled. No answer is prepared for a question, so the refusal must come from the row's
    // state.
    cancelada.VEN_SITUACAO = QStringLiteral("C");
    prompter->esperarMensagem(QStringLiteral("A Nota Fiscal Eletrônica para Consumidor Final já está cancelada."));
    EXPECT_FALSE(CancelamentoVendaNFC::Confirmar(*md, cancelada, 1, nullptr));
}

// The pre-sales a counter sale imported are cancelled with it; its production rows go by
// pre-sale when the counter setting says "P", else by the sale.
TEST_F(CancelamentoVenda, TheCounterScreenCancelsTheSalesImportedPreSales)
{
    struct Caso
    {
        const char *configuracao;
        bool porPreVenda;
    };
    const Caso casos[] = {{"P", true}, {"V", false}, {"", false}};
    // Keeps counting over the cases, so the numbers do not repeat: the first case uses 501 to 503
    // and the next 504 to 506.
    int prv = 500;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.configuracao);
        definirConfig("CFG_BALPREVENDAIMPTRP", c.configuracao);
        const int venda = vendaEmConta();
        const int primeira = ++prv, segunda = ++prv;
        for (int p : {primeira, segunda}) {
            executar("INSERT INTO PREVENDA (LOJ_CODIGO, CAI_DATA, PRV_CONTROLE, PRV_SITUACAO) VALUES (1, :D, :P, 'F')",
                     {{"D", md->dCAI_DATA}, {"P", p}});
            // This link, not the pre-sale's own row, is what makes it an imported one.
            executar("INSERT INTO VENDAIMPPREVENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PRV_CONTROLE) VALUES (1, :D, :V, :P)",
                     {{"D", md->dCAI_DATA}, {"V", venda}, {"P", p}});
        }
        // A pre-sale of another sale stays as it was.
        const int outra = ++prv;
        // Same store and date but no link to the sale, so a cancellation that went by date alone
        // would catch it.
        executar("INSERT INTO PREVENDA (LOJ_CODIGO, CAI_DATA, PRV_CONTROLE, PRV_SITUACAO) VALUES (1, :D, :P, 'F')",
                 {{"D", md->dCAI_DATA}, {"P", outra}});
        devolucoes.chamadas.clear();
        const CancelamentoVendaNFC::VendaNFC linha = linhaDoBalcao(venda);
        prompter->responder(true);
        prompter->esperarMensagem(QStringLiteral("Cancelamento de NFC-e realizado com sucesso!"));
        EXPECT_TRUE(CancelamentoVendaNFC::Confirmar(*md, linha, 1, nullptr));
        auto situacaoPreVenda = [&](int p) {
            return ler("SELECT PRV_SITUACAO FROM PREVENDA WHERE PRV_CONTROLE = :P", {{"P", p}}).asString().trimmed();
        };
        EXPECT_EQ(situacaoPreVenda(primeira), QStringLiteral("C"));
        EXPECT_EQ(situacaoPreVenda(segunda), QStringLiteral("C"));
        EXPECT_EQ(situacaoPreVenda(outra), QStringLiteral("F"));
        const QStringList producao = devolucoes.chamadas.filter(QStringLiteral("producao"));
        // With "P" there is one call for each imported pre-sale, in the order they were created,
        // and none for the sale. With another value, or an empty one, a single call names the
        // sale. Calls for both would take the same items back twice.
        if (c.porPreVenda)
            EXPECT_EQ(producao, QStringList({QStringLiteral("producao C %1").arg(primeira), QStringLiteral("producao C %1").arg(segunda)}));
        else
            EXPECT_EQ(producao, QStringList({QStringLiteral("producao C %1").arg(venda)}));
    }
}

// A document cancelled whose sale's own changes cannot be stored (the pager refuses its release):
// the operator is told, the sale keeps its payments, its change voucher and its pager, and nothing
// else is given back (coupons, account payments, pre-sales, production, tickets) nor printed, from
// the counter's screen and from the console alike.
TEST_F(CancelamentoVenda, ASaleWhoseChangesCannotBeStoredKeepsWhatItUsed)
{
    definirConfig("CFG_BALIMPRCANC", "S");
    executar("CREATE EXCEPTION E_PAGER_TRAVADO 'pager travado'");
    // The trigger fires on updates alone, so the pager can still be given to the sale, and the
    // failure comes when the cancellation tries to release it.
    executar("CREATE TRIGGER T_PAGER_TRAVADO FOR VENDAPAGER BEFORE UPDATE AS BEGIN EXCEPTION E_PAGER_TRAVADO; END");
    auto preVenda = [this](int p) {
        return ler("SELECT PRV_SITUACAO FROM PREVENDA WHERE PRV_CONTROLE = :P", {{"P", p}}).asString().trimmed();
    };
    // Both messages come, in this order: the document is cancelled at the authority first, and the
    // sale's own changes fail afterwards.
    const auto pelaTela = [this](int venda) {
        const CancelamentoVendaNFC::VendaNFC linha = linhaDoBalcao(venda);
        prompter->responder(true, QStringLiteral("Confirma o cancelamento da venda nº %1?").arg(linha.VNE_NUMERO));
        prompter->esperarMensagem(QStringLiteral("Cancelamento de NFC-e realizado com sucesso!"));
        prompter->esperarMensagem(QStringLiteral("Não foi possível cancelar o cupom. Tente novamente"));
        // The counter's screen reports the failure in its result too, unlike the console below.
        EXPECT_FALSE(CancelamentoVendaNFC::Confirmar(*md, linha, 1, nullptr));
    };
    // The same failure by the console's way: the row is looked up in a search over the day and
    // cancelled after its own question.
    const auto peloConsole = [this](int venda) {
        ConsultaNFCe::Filtros f;
        f.inicio = f.fim = md->dCAI_DATA;
        f.todosTransmissao = true;
        QList<ConsultaNFCe::Linha> linhas;
        ConsultaNFCe::Erro erro;
        ASSERT_TRUE(ConsultaNFCe::Pesquisar(*md, f, linhas, erro));
        int atual = -1;
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas.at(i).VEN_CONTROLE == venda)
                atual = i;
        ASSERT_GE(atual, 0);
        prompter->responder(true, ConsultaNFCe::PerguntaCancelamento(linhas.at(atual)));
        prompter->esperarMensagem(QStringLiteral("Cancelamento de NFC-e realizado com sucesso!"));
        prompter->esperarMensagem(QStringLiteral("Não foi possível cancelar o cupom. Tente novamente"));
        EXPECT_TRUE(ConsultaNFCe::Cancelar(*md, linhas, atual)); // the walk went through; the failure was told
    };
    // Both ways run through the same checks, so they cannot come to differ in what they leave
    // behind.
    const struct
    {
        const char *nome;
        std::function<void(int)> cancelar;
    } casos[] = {{"the counter's screen", pelaTela}, {"the console", peloConsole}};
    int prv = 600;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const int venda = vendaEmConta();
        const int importada = ++prv;
        executar("INSERT INTO PREVENDA (LOJ_CODIGO, CAI_DATA, PRV_CONTROLE, PRV_SITUACAO) VALUES (1, :D, :P, 'F')",
                 {{"D", md->dCAI_DATA}, {"P", importada}});
        executar("INSERT INTO VENDAIMPPREVENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PRV_CONTROLE) VALUES (1, :D, :V, :P)",
                 {{"D", md->dCAI_DATA}, {"V", venda}, {"P", importada}});
        const int finaisAntes = finais(venda);
        ASSERT_GT(finaisAntes, 0);
        devolucoes.chamadas.clear();
        c.cancelar(venda);
        // Each prepared answer and message was used, so the failure was really shown and not
        // swallowed.
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // False although the document was cancelled: the sale's changes are stored together or not
        // at all, so the pager's refusal also keeps the voucher and the payments.
        verificarPagamentos(venda, false, finaisAntes);
        EXPECT_EQ(status(venda), QStringLiteral("T")) << "the document itself is cancelled";
        EXPECT_EQ(pagamento(venda), QStringLiteral("N"));
        EXPECT_EQ(conta(venda), QStringLiteral("F"));
        EXPECT_EQ(preVenda(importada), QStringLiteral("F"));
        // The neighbours are called after the sale's own changes are stored. Called earlier, they
        // would have given things back for a sale that still stands.
        EXPECT_TRUE(devolucoes.chamadas.isEmpty()) << devolucoes.chamadas.join(QStringLiteral(", ")).toStdString();
    }
}

// When the counter's sales go to the fiscal printer, a sale that is not the printer's last
// coupon is refused before anything is cancelled: no request goes to the authority and the
// sale stays finished.
TEST_F(CancelamentoVenda, TheCounterScreenRefusesASaleThatIsNotThePrintersLastCoupon)
{
    struct Caso
    {
        const char *nome;
        // With a later coupon on the printer the sale has one, but not the last; in the other case
        // it has none at all.
        bool seguinteFiscal; // a later sale of this terminal printed a fiscal coupon
        const char *cupomDaVenda;
    };
    const Caso casos[] = {
        {"a later coupon on the printer", true, "S"},
        {"the sale printed no coupon", false, "N"},
    };
    // A global setting, kept here and put back at the end so that the tests that follow see the
    // value they expect.
    const bool antes = Untmd::gb_VendBalcFisc;
    Untmd::gb_VendBalcFisc = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int venda = vendaEmConta();
        executar("UPDATE VENDA SET VEN_CF = :C WHERE VEN_CONTROLE = :V", {{"C", c.cupomDaVenda}, {"V", venda}});
        if (c.seguinteFiscal) {
            // A later sale that also printed a coupon takes the place of the last one on the
            // printer.
            const int seguinte = vendaEmConta();
            executar("UPDATE VENDA SET VEN_CF = 'S' WHERE VEN_CONTROLE = :V", {{"V", seguinte}});
        }
        const int cancelaAntes = sim.pedidosEm(QStringLiteral("/NFCe/Cancela"));
        devolucoes.chamadas.clear();
        const CancelamentoVendaNFC::VendaNFC linha = linhaDoBalcao(venda);
        // The operator confirms, so the printer's state is the one reason for the refusal.
        prompter->responder(true);
        prompter->esperarMensagem(QStringLiteral("A venda não foi cancelada, pois ela não é a última na impressora fiscal."));
        EXPECT_FALSE(CancelamentoVendaNFC::Confirmar(*md, linha, 1, nullptr));
        // Checked against the count from before: the refusal must come before the authority is
        // asked, as its cancellation could not be taken back.
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Cancela")), cancelaAntes);
        EXPECT_EQ(situacao(venda), QStringLiteral("F"));
        EXPECT_EQ(status(venda), QStringLiteral("T"));
        EXPECT_TRUE(devolucoes.chamadas.isEmpty());
    }
    Untmd::gb_VendBalcFisc = antes;
}

// ---- The console's sorting and spreadsheet ----

namespace {

// Builds a row in memory, so that sorting and export are tested without a database. The control
// number is ten times the document number, 70 for document 7, which keeps the two apart in the
// output.
ConsultaNFCe::Linha linhaConsole(int numero, const char *valor, const QDate &caixa, const char *situacao, const char *status)
{
    ConsultaNFCe::Linha l;
    l.VNE_NUMERO = numero;
    l.VEN_VLRTOTAL = Currency::fromString(QString::fromLatin1(valor));
    l.CAI_DATA = caixa;
    l.VEN_SITUACAO = QString::fromLatin1(situacao);
    l.VNE_STATUS = QString::fromLatin1(status);
    l.VEN_CONTROLE = numero * 10;
    l.VEN_TIPOVENDA = 1;
    return l;
}

// The document numbers in list order, which is enough to recognise the rows after sorting.
QList<int> numeros(const QList<ConsultaNFCe::Linha> &l)
{
    QList<int> r;
    for (const auto &x : l)
        r << x.VNE_NUMERO;
    return r;
}

} // namespace

TEST(ConsoleNFCe, SortsByTheColumnEitherWayAndKeepsEqualRowsInOrder)
{
    const QDate d(2026, 12, 15);
    // Two rows share the value 9.90 and stand as 30 before 20. That pair shows whether equal rows
    // keep their order, and 100.00 against 9.90 shows whether amounts are compared as numbers: as
    // text, 100.00 would come first.
    const QList<ConsultaNFCe::Linha> base = {linhaConsole(30, "9.90", d, "F", "T"), linhaConsole(10, "100.00", d.addDays(-1), "C", "T"),
                                             linhaConsole(20, "9.90", d, "F", "O")};
    struct Caso
    {
        int coluna;
        bool descendente;
        QList<int> ordem;
    };
    // Descending by value must give 10, 30, 20. Turning the ascending result round would give 10,
    // 20, 30 and swap the two equal rows.
    const Caso casos[] = {
        {4, false, {10, 20, 30}},  // "Nº Documento"
        {4, true, {30, 20, 10}},
        {13, true, {10, 30, 20}},  // "Valor (R$)": exact amounts; equal ones keep their order
        {13, false, {30, 20, 10}},
        {0, false, {10, 30, 20}},  // "Dt. Caixa"
        {12, false, {10, 20, 30}}, // "Status Documento Fiscal": CANCELADA, CONTINGÊNCIA..., TRANSMITIDA
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coluna);
        QList<ConsultaNFCe::Linha> l = base;
        ASSERT_TRUE(ConsultaNFCe::Ordenar(l, c.coluna, c.descendente));
        EXPECT_EQ(numeros(l), c.ordem);
    }
    QList<ConsultaNFCe::Linha> l = base;
    // One column past the last and one before the first: both are refused, and the list must come
    // back as it was.
    EXPECT_FALSE(ConsultaNFCe::Ordenar(l, 16, false));
    EXPECT_FALSE(ConsultaNFCe::Ordenar(l, -1, false));
    EXPECT_EQ(numeros(l), numeros(base));
}

TEST(ConsoleNFCe, TheSpreadsheetHoldsTheCaptionsThenOneRowPerDocumentWrittenWhole)
{
    const QList<ConsultaNFCe::Linha> linhas = {linhaConsole(7, "12.50", QDate(2026, 12, 15), "C", "T")};
    const QString planilha = QString::fromUtf8(ConsultaNFCe::Planilha(linhas));
    // The position, not just the presence, is kept: the caption has to come before the document's
    // value, and a text not found gives -1.
    const qsizetype cabecalho = planilha.indexOf(QStringLiteral("<Data ss:Type=\"String\">Dt. Caixa</Data>"));
    const qsizetype documento = planilha.indexOf(QStringLiteral("<Data ss:Type=\"String\">15/12/2026</Data>"));
    ASSERT_GE(cabecalho, 0);
    EXPECT_GT(documento, cabecalho);
    EXPECT_TRUE(planilha.contains(QStringLiteral("<Data ss:Type=\"String\">VEN_CONTROLE</Data>")));
    // Amounts go out as numbers with a decimal point, so the spreadsheet can add them up; in the
    // screen's format, with a comma, they would not be valid numbers there.
    EXPECT_TRUE(planilha.contains(QStringLiteral("<Data ss:Type=\"Number\">12.50</Data>")));
    EXPECT_TRUE(planilha.contains(QStringLiteral("<Data ss:Type=\"Number\">70</Data>")));
    // The sale's state as its letter, not the text the grid shows.
    EXPECT_TRUE(planilha.contains(QStringLiteral("<Data ss:Type=\"String\">C</Data>")));
    EXPECT_EQ(planilha.count(QStringLiteral(">CANCELADA<")), 1); // "Status da Venda" alone
    // The captions and one document. A title, a total or an empty row would change this count.
    EXPECT_EQ(planilha.count(QStringLiteral("<Row>")), 2);

    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("docs.xls"));
    QString erro;
    ASSERT_TRUE(ConsultaNFCe::Exportar(linhas, arquivo, erro)) << erro.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte, so that a file cut short or changed while being written does not
    // pass.
    EXPECT_EQ(f.readAll(), ConsultaNFCe::Planilha(linhas));
    // The folder does not exist, so the file cannot be created: the export must return false with
    // a text for the operator and leave nothing behind.
    const QString semPasta = QDir(pasta.path()).filePath(QStringLiteral("nao-existe/docs.xls"));
    EXPECT_FALSE(ConsultaNFCe::Exportar(linhas, semPasta, erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(QFile::exists(semPasta));
}

// The console opened on the pending documents lists them, whatever their date, and leaves both
// period fields blank: a later search asks for the start date; with a period typed, "Todos" and F2
// widen the list to every document of the period. A search that finds nothing puts the focus on
// the start date.
TEST_F(Contingencia, TheConsoleOpenedOnThePendingDocumentsLeavesItsPeriodBlank)
{
    const int autorizada = venderETransmitir();
    sim.comportamento({QStringLiteral("Autoriza=contingencia")});
    const int offline = venderETransmitir();
    TMDNFe::Obter(*md).SetTipoNFe(QStringLiteral("V"));
    // Allowed and not demanded, because in this test it belongs to the last search and its wording
    // is not what is being checked.
    prompter->permitirMensagem(QStringLiteral("Não existem documentos com os filtros selecionados!"));
    // True opens the console on the pending documents, without a period.
    TfrmConsNFCE frm(true);
    frm.show(); // the first search: the pending documents
    // The sale numbers sorted, so the comparison is about which documents are listed and not about
    // the grid's order.
    const auto vendas = [&frm] {
        QList<int> v;
        for (const ConsultaNFCe::Linha &l : frm.linhas())
            v << l.VEN_CONTROLE;
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(vendas(), QList<int>({offline}));
    for (CampoData *d : {frm.edtDataInicial, frm.edtDataFinal}) {
        // Both the field's value and its text are checked: a field could be empty inside and still
        // show a date.
        EXPECT_TRUE(d->Vazio());
        EXPECT_TRUE(d->text().trimmed().isEmpty());
    }
    prompter->esperarMensagem(QStringLiteral("Data Inicial Inválida."));
    // Asking for all documents ends the pending-only search, and the period, blank until now,
    // becomes necessary.
    frm.ckTodos->setChecked(true);
    tecla(&frm, Qt::Key_F2);
    EXPECT_TRUE(prompter->contem(QStringLiteral("Data Inicial Inválida.")));
    // The focus goes to the field that was refused, which also lets the typing below start there.
    EXPECT_EQ(frm.focusWidget(), frm.edtDataInicial);

    // The period is typed into the blank fields, digit by digit, and Enter goes on.
    const QString dia = md->dCAI_DATA.toString(QStringLiteral("ddMMyyyy"));
    digitar(&frm, dia);
    // Enter moves on to the end date, so the next digits land in that field.
    tecla(&frm, Qt::Key_Return);
    EXPECT_EQ(frm.focusWidget(), frm.edtDataFinal);
    digitar(&frm, dia);
    EXPECT_EQ(frm.edtDataInicial->Data(), md->dCAI_DATA);
    EXPECT_EQ(frm.edtDataFinal->Data(), md->dCAI_DATA);
    tecla(&frm, Qt::Key_F2);
    EXPECT_EQ(vendas(), QList<int>({autorizada, offline}));
    // A search with results puts the focus on the grid; the empty one further down puts it back on
    // the start date.
    EXPECT_EQ(frm.focusWidget(), frm.grdNFCe);

    // Nothing in the period: the focus goes back to the start date.
    frm.edtDataInicial->setDate(md->dCAI_DATA.addDays(1));
    frm.edtDataFinal->setDate(md->dCAI_DATA.addDays(1));
    tecla(&frm, Qt::Key_F2);
    EXPECT_TRUE(vendas().isEmpty());
    EXPECT_EQ(frm.focusWidget(), frm.edtDataInicial);
    frm.close();
}

// The console's advanced filters: the document-status and sale-status groups narrow the list (a
// box unchecked unchecks the group's "Todos", "Todos" checks every box again) and an unknown
// terminal code is told and cleared.
TEST_F(Contingencia, TheConsolesStatusGroupsAndTerminalCodeNarrowTheList)
{
    const int autorizada = venderETransmitir();
    sim.comportamento({QStringLiteral("Autoriza=contingencia")});
    const int offline = venderETransmitir();
    TMDNFe::Obter(*md).SetTipoNFe(QStringLiteral("V"));
    prompter->permitirMensagem(QStringLiteral("Não existem documentos com os filtros selecionados!"));
    TfrmConsNFCE frm(false);
    frm.edtDataInicial->setDate(md->dCAI_DATA);
    frm.edtDataFinal->setDate(md->dCAI_DATA);
    frm.show(); // the first search
    // The status groups are in the advanced panel, so it is opened before they are used.
    frm.alternarFiltros();
    ASSERT_TRUE(frm.pnlAvancado->isVisible());
    const auto vendas = [&frm] {
        QList<int> v;
        for (const ConsultaNFCe::Linha &l : frm.linhas())
            v << l.VEN_CONTROLE;
        std::sort(v.begin(), v.end());
        return v;
    };
    // Finds a group's box by its status letter. A letter the group does not have gives null, and
    // the calls below use the result directly, so they must name letters that exist.
    const auto caixa = [](const QList<QPair<QCheckBox *, QChar>> &grupo, char codigo) {
        for (const auto &c : grupo)
            if (c.second == QLatin1Char(codigo))
                return c.first;
        return static_cast<QCheckBox *>(nullptr);
    };
    // The reference for what follows: with the groups untouched, both sales are found.
    frm.btConsultarClick();
    EXPECT_EQ(vendas(), QList<int>({autorizada, offline}));

    caixa(frm.ckClasses, 'O')->setChecked(false);
    EXPECT_FALSE(frm.ckTodasClasses->isChecked());
    frm.btConsultarClick();
    EXPECT_EQ(vendas(), QList<int>({autorizada}));
    frm.ckTodasClasses->setChecked(true);
    EXPECT_TRUE(caixa(frm.ckClasses, 'O')->isChecked());

    caixa(frm.ckSituacoes, 'A')->setChecked(false); // both sales are still open here
    EXPECT_FALSE(frm.ckTodasSituacoes->isChecked());
    frm.btConsultarClick();
    EXPECT_TRUE(vendas().isEmpty());
    // Restores the group before the next checks, which need both sales in the list.
    frm.ckTodasSituacoes->setChecked(true);
    frm.btConsultarClick();
    EXPECT_EQ(vendas().size(), 2);

    prompter->esperarMensagem(QStringLiteral("PDV Inexistente."));
    // No terminal has this code. The notice has to be followed by both fields being emptied, so
    // that a search does not run with a code already refused.
    frm.edtPDV->setText(QStringLiteral("99"));
    EXPECT_FALSE(frm.validarPDV());
    EXPECT_EQ(frm.edtPDV->text(), QString());
    EXPECT_EQ(frm.edtDescricaoPDV->text(), QString());

    // A filter entered closes the list until the next search; the window getting the focus back does not.
    frm.btConsultarClick();
    ASSERT_EQ(vendas().size(), 2);
    // The event is built by hand because its reason is the point: the window becoming active again
    // gives the field the focus without the operator having entered a filter.
    QFocusEvent volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(frm.edtNumeros, &volta);
    EXPECT_EQ(vendas().size(), 2);
    // The same field, reached by Tab this time: now the list no longer matches the filters being
    // typed, and it is closed.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(frm.edtNumeros, &entra);
    EXPECT_TRUE(vendas().isEmpty());
    // With the list go the button that works on it and the total, so nothing on the screen refers
    // to documents no longer shown.
    EXPECT_FALSE(frm.btTransmitir->isEnabled());
    EXPECT_EQ(frm.lblTotal->text(), QStringLiteral("0,00"));
    frm.close();
}
