// The fiscal middleware client: the request bodies, the reading of answers, the copies and the
// log, and the exchange with the middleware stand-in running as a process of its own: authorised,
// rejected, silent, oversize, redirected and lost answers, and a document never sent twice.
#include "SimuladorQfx.h"
#include "TerminalQfx.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "fiscal/invoice/qfx/ChaveAcesso.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Nfce;

namespace {

// A body that does not parse marks the test as failed, with its text in the message, but does not
// stop it. The caller then gets an empty object, and its own checks fail in turn.
QJsonObject objeto(const QByteArray &json)
{
    QJsonParseError e{};
    const QJsonDocument d = QJsonDocument::fromJson(json, &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << json.toStdString();
    return d.object();
}

} // namespace

// Nothing is filled in here, so the body shows the defaults of a new document. No server is
// needed: GerarJSON builds the text from the client's fields.
TEST(ClienteQfx, NotaNovaVaiComNulosECodigos)
{
    Terminal t;
    const QByteArray json = t.qfx.GerarJSON(QStringLiteral("Enviar"));
    // The keys go in the model's order.
    EXPECT_TRUE(json.startsWith("{\"GeraDanfe\":\"False\",\"DevolveXml\":\"True\",\"tpDANFE\":\"\",\"tpAmb\":0,"))
        << json.toStdString();
    EXPECT_TRUE(json.endsWith(",\"Protocolo\":null,\"ItemNFCeList\":[],\"PagNFCeList\":[],\"AutXMLList\":[]}"))
        << json.toStdString();
    const QJsonObject o = objeto(json);
    // A key that is missing reads as undefined, for which isNull() is false. These checks
    // therefore ask for the key to be there with a null in it, not just for the lack of a value.
    for (const char *nulo : {"IDCONS", "CNPJTransport", "xLgr", "UF", "IM", "cMun", "cPais", "fone", "Protocolo"})
        EXPECT_TRUE(o.value(QLatin1String(nulo)).isNull()) << nulo;
    EXPECT_EQ(o.value(QLatin1String("numerocaixa")), QJsonValue(0));
    EXPECT_EQ(o.value(QLatin1String("tpImp")), QJsonValue(4));
    for (const char *um : {"tpEmis", "finNFe", "indPres"})
        EXPECT_EQ(o.value(QLatin1String(um)), QJsonValue(1)) << um;
    EXPECT_EQ(o.value(QLatin1String("tipoemissao")), QJsonValue(0));
    // The consumer's document kind is a code sent as text, unlike the numeric codes around it.
    EXPECT_EQ(o.value(QLatin1String("TIPOIDCONS")), QJsonValue(QStringLiteral("1")));
    EXPECT_EQ(o.value(QLatin1String("InfCpl")), QJsonValue(QString()));
    EXPECT_EQ(o.value(QLatin1String("vNF")), QJsonValue(0));
}

// Two products and six payments go through the serialiser, to show which values are converted,
// which go as null and when a payment carries its card group.
TEST(ClienteQfx, ItensEPagamentosNoCorpo)
{
    Terminal t;
    TNota &n = t.qfx.NotaFiscal.Nota();
    n.TIPOIDCONS = TTipoDocumento::tdCNPJ;
    n.tpEmis = TTipoEmissao::teContingenciaOffline;
    n.tipoemissao = TTipoEmissaoQfx::emSAT_NFC;
    n.vNF = 12.5;
    n.cMun = 3550308;
    TProdutos &p = t.qfx.NotaFiscal.NovoProduto();
    p.xProd = QStringLiteral("Pão de açúcar \"especial\" é");
    p.qCom = 1.2345;
    // The raw value counts ten-thousandths, so 5600 is 0.56 and the sum is the 1234.56 expected
    // below.
    p.vUnCom = Currency(1234) + Currency::fromRaw(5600);
    p.pRedBC = 10.0;
    p.NovaObsFisco().xCampoDet = QStringLiteral("Lote");
    TProdutos &q = t.qfx.NotaFiscal.NovoProduto();
    // The assignment can refuse a code, so its result is checked before the body is.
    ASSERT_TRUE(q.CST_CSOSN.atribuir(QStringLiteral("102")));
    struct Pag { TTipoPagamento tipo; const char *cnpj; int codigo; bool cartao; };
    // Cash and tpOutros have a CNPJ and still get no card group, so the payment kind counts. Debit
    // has just a blank in its CNPJ and gets none either, so a blank counts as no CNPJ. Credit and
    // tpRefeicao with a real CNPJ get one. The codes are those of the request and do not run in
    // sequence: 1, 3, 4, 13, 11, 99.
    const Pag pags[] = {{TTipoPagamento::tpDinheiro, "99999999000191", 1, false},
                        {TTipoPagamento::tpCredito, "99999999000191", 3, true},
                        {TTipoPagamento::tpDebito, " ", 4, false},
                        {TTipoPagamento::tpCombustivel, "", 13, false},
                        {TTipoPagamento::tpRefeicao, "01027058000191", 11, true},
                        {TTipoPagamento::tpOutros, "01027058000191", 99, false}};
    for (const Pag &pg : pags) {
        TFormaPagtos &f = t.qfx.NotaFiscal.NovaFormaPagto();
        f.tPag = pg.tipo;
        // The card data is filled for cash too, so a missing group in the body comes from the
        // serialiser's choice and not from a payment that had nothing to send.
        f.PagtoCartao().CNPJ = QString::fromLatin1(pg.cnpj);
        f.PagtoCartao().cAut = QStringLiteral("A1");
    }
    const QJsonObject o = objeto(t.qfx.GerarJSON(QStringLiteral("Enviar")));
    EXPECT_EQ(o.value(QLatin1String("TIPOIDCONS")), QJsonValue(QStringLiteral("2")));
    EXPECT_EQ(o.value(QLatin1String("tpEmis")), QJsonValue(9));
    EXPECT_EQ(o.value(QLatin1String("tipoemissao")), QJsonValue(3));
    EXPECT_EQ(o.value(QLatin1String("vNF")), QJsonValue(12.5));
    EXPECT_EQ(o.value(QLatin1String("cMun")), QJsonValue(3550308));

    const QJsonArray itens = o.value(QLatin1String("ItemNFCeList")).toArray();
    ASSERT_EQ(itens.size(), 2);
    const QJsonObject i0 = itens[0].toObject();
    // Accents go plain; the quotes a fiscal text may not carry become blanks.
    EXPECT_EQ(i0.value(QLatin1String("xProd")), QJsonValue(QStringLiteral("Pao de acucar  especial  e")));
    EXPECT_EQ(i0.value(QLatin1String("qCom")), QJsonValue(1.2345));
    EXPECT_EQ(i0.value(QLatin1String("vUnCom")), QJsonValue(1234.56));
    EXPECT_EQ(i0.value(QLatin1String("pRedBC")), QJsonValue(10));
    EXPECT_TRUE(i0.value(QLatin1String("EXTIPI")).isNull());
    EXPECT_TRUE(i0.value(QLatin1String("motDesICMS")).isNull());
    // A list with nothing in it still goes as an empty array, not as null and not left out.
    EXPECT_EQ(i0.value(QLatin1String("NVEXMLList")), QJsonValue(QJsonArray()));
    EXPECT_EQ(i0.value(QLatin1String("ObsFiscoDetList")).toArray().at(0).toObject().value(QLatin1String("xCampoDet")),
              QJsonValue(QStringLiteral("Lote")));
    // The second product never had its reduction set, and that goes as null. The first one, set to
    // 10, goes as a number.
    EXPECT_TRUE(itens[1].toObject().value(QLatin1String("pRedBC")).isNull());
    EXPECT_EQ(itens[1].toObject().value(QLatin1String("CST_CSOSN")), QJsonValue(QStringLiteral("102")));

    const QJsonArray pagamentos = o.value(QLatin1String("PagNFCeList")).toArray();
    // The loop below uses the same index in both lists, so a different length has to stop the test
    // here.
    ASSERT_EQ(pagamentos.size(), int(std::size(pags)));
    for (int i = 0; i < pagamentos.size(); ++i) {
        const QJsonObject pg = pagamentos[i].toObject();
        EXPECT_EQ(pg.value(QLatin1String("tPag")), QJsonValue(pags[i].codigo)) << i;
        // Here the key itself must be absent, unlike the optional fields of the document, which
        // stay in the body as null. The group also goes under CardNFCeList, never under the
        // model's own name, PagtoCartao.
        EXPECT_EQ(pg.contains(QLatin1String("CardNFCeList")), pags[i].cartao) << i;
        EXPECT_FALSE(pg.contains(QLatin1String("PagtoCartao"))) << i;
        if (pags[i].cartao) {
            EXPECT_EQ(pg.value(QLatin1String("CardNFCeList")).toArray().at(0).toObject().value(QLatin1String("CNPJ")),
                      QJsonValue(QString::fromLatin1(pags[i].cnpj)));
        }
    }
}

// The smaller requests are compared as whole texts, which also fixes the order of their keys. Each
// operation reads its own object in the client: CancelaNota, ConsultaNota or InutilizaNotas.
TEST(ClienteQfx, PedidosDeConsultaCancelamentoEInutilizacao)
{
    Terminal t;
    t.qfx.CancelaNota.chNFe = QStringLiteral("3526");
    EXPECT_EQ(t.qfx.GerarJSON(QStringLiteral("Cancelar")),
              QByteArray("{\"tpAmb\":0,\"versao\":\"\",\"chNFe\":\"3526\",\"dhEvento\":\"\",\"xJust\":\"\",\"tpEvento\":\"\","
                         "\"nSeqEvento\":\"\",\"numerocaixa\":null,\"protocolo\":null,\"CNPJDest\":null}"));
    t.qfx.ConsultaNota.nNF = QStringLiteral("12");
    EXPECT_EQ(t.qfx.GerarJSON(QStringLiteral("Consultar")),
              QByteArray("{\"GeraDanfe\":\"False\",\"DevolveXml\":\"True\",\"tpDANFE\":\"\",\"tpAmb\":0,\"versao\":\"\","
                         "\"CNPJ\":\"\",\"serie\":\"\",\"nNF\":\"12\",\"protocolo\":\"\"}"));
    EXPECT_EQ(t.qfx.GerarJSON(QStringLiteral("Inutilizar")),
              QByteArray("{\"tpAmb\":0,\"versao\":\"\",\"CNPJ\":\"\",\"serie\":\"\",\"nNFIni\":\"\",\"nNFFin\":\"\","
                         "\"xJust\":\"\",\"ano\":\"\"}"));
    // An operation name that is not known gives an empty object, not an error.
    EXPECT_EQ(t.qfx.GerarJSON(QStringLiteral("Outra")), QByteArray("{}"));
    t.qfx.Porta = QStringLiteral("8085");
    // The path's last part is not the operation's name: Inutilizar goes to Inutiliza. The address
    // comes from the one Terminal sets, the port from the line above.
    EXPECT_EQ(t.qfx.ObterEnderecoMetodo(QStringLiteral("Inutilizar")), QStringLiteral("http://127.0.0.1:8085/NFCe/Inutiliza"));
}

TEST(ClienteQfx, RespostaLidaSemDistinguirMaiusculas)
{
    Terminal t;
    // This first answer is there to leave values behind. mensagemSEFAZ and nCFe must outlive both
    // the Limpar() below and the second answer, which carries neither.
    ASSERT_TRUE(t.qfx.CarregarRetorno(R"({"MensagemSefaz":"Atenção","nCFe":"77","cstat":"999"})", QString()).ok());
    t.qfx.Retorno.Limpar();
    // The keys differ in case from the fields on purpose: XMOTIVO fills xMotivo and chnfe fills
    // chNFe. A number is taken as text, so Cod 7 reads "7". A JSON null and the text "null" both
    // read as empty, and an unknown key is passed over. DANFEHTM and sCPF_Destinatario arrive with
    // values, yet Danfe and sCPF_Destinatario stay empty.
    const ResultadoQfx r = t.qfx.CarregarRetorno(
        R"({"cStat":"100","XMOTIVO":"Autorizado","chnfe":"3526","DANFEHTM":"<html>","desconhecida":1,"nProt":null,"xUrlDanfe":"null","sCPF_Destinatario":"123","Cod":7})",
        QString());
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    EXPECT_EQ(t.qfx.Retorno.cStat, QStringLiteral("100"));
    EXPECT_EQ(t.qfx.Retorno.xMotivo, QStringLiteral("Autorizado"));
    EXPECT_EQ(t.qfx.Retorno.chNFe, QStringLiteral("3526"));
    EXPECT_EQ(t.qfx.Retorno.Cod, QStringLiteral("7"));
    EXPECT_TRUE(t.qfx.Retorno.nProt.isEmpty());
    EXPECT_TRUE(t.qfx.Retorno.xUrlDanfe.isEmpty());
    EXPECT_TRUE(t.qfx.Retorno.Danfe.isEmpty());
    EXPECT_TRUE(t.qfx.Retorno.sCPF_Destinatario.isEmpty());
    // What this answer did not carry stays from the one before.
    EXPECT_EQ(t.qfx.Retorno.mensagemSEFAZ, QStringLiteral("Atenção"));
    EXPECT_EQ(t.qfx.Retorno.nCFe, QStringLiteral("77"));

    // An array, a page of HTML and an empty answer are all refused. The three calls share one
    // identifier, so they write to the same copy.
    for (const QByteArray &ruim : {QByteArray("[1,2]"), QByteArray("<html>erro</html>"), QByteArray()}) {
        const ResultadoQfx e = t.qfx.CarregarRetorno(ruim, QStringLiteral("PDV3_x_Enviar"));
        EXPECT_EQ(e.falha, ResultadoQfx::Falha::RespostaInvalida) << ruim.toStdString();
    }
    // The answer's copy is written before it is read.
    EXPECT_EQ(lerTexto(QDir(t.pastaDoDia()).filePath(QStringLiteral("PDV3_x_EnviarRetorno.json"))), QStringLiteral("\n"));
}

TEST(ClienteQfx, IdentificadorEDescontoAcrescimo)
{
    Terminal t;
    // The client asks this function for the time, so a fixed one makes the identifier predictable:
    // 12122026 for the date, then 153000 for 15:30:00.
    t.qfx.agora = [] { return QDateTime(QDate(2026, 12, 12), QTime(15, 30, 0)); };
    EXPECT_EQ(t.qfx.GerarIdentificadorLog(1234) + QStringLiteral("Enviar"), QStringLiteral("PDV3_12122026153000_N1234_Enviar"));
    // A document number of 0 leaves out the whole N part, its underscore included.
    EXPECT_EQ(t.qfx.GerarIdentificadorLog(0) + QStringLiteral("Cancelar"), QStringLiteral("PDV3_12122026153000_Cancelar"));
    EXPECT_EQ(t.qfx.PastaDoDia(t.qfx.agora()), QDir(t.qfx.sPastaCopias).filePath(QStringLiteral("12122026")));

    struct Caso { int bruto, total; const char *tipo; int esperado; };
    // For "D" the result is bruto less total, 100 - 90 = 10, and for "A" total less bruto, 100 -
    // 90 = 10 with the two swapped. A difference in the other direction gives 0, not a negative
    // amount. With "D", a zero on either side gives 0 as well. Small "d" works as "D", and the
    // unknown "X" gives what "A" gives for the same amounts.
    const Caso casos[] = {{100, 90, "D", 10}, {100, 90, "d", 10}, {90, 100, "D", 0}, {90, 100, "A", 10},
                          {100, 90, "A", 0},  {0, 90, "D", 0},    {100, 0, "D", 0},  {90, 100, "X", 10}};
    for (const Caso &c : casos)
        EXPECT_EQ(TQfxNFCe::GerarDescontoAcrescimo(Currency(c.bruto), Currency(c.total), QString::fromLatin1(c.tipo)),
                  Currency(c.esperado))
            << c.bruto << " " << c.total << " " << c.tipo;
}

// Each test gets a new fixture, and with it a server process and a terminal of its own, so
// recorded requests, copies and logs start empty.
class ClienteQfxSimulador : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test's body from running, so no test goes on without
        // its server.
        ASSERT_TRUE(sim.iniciar()) << sim.erro().toStdString();
        // The port is taken after iniciar(), once the server is up.
        t.qfx.Porta = sim.porta();
    }
    // The server is declared before the terminal, so it is destroyed after it and outlives its
    // client.
    SimuladorQfx sim;
    Terminal t;
};

TEST_F(ClienteQfxSimulador, NotaAutorizadaComCopiasELog)
{
    t.vendaSimples(1234);
    const ResultadoQfx r = t.qfx.EnviarNota();
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    // The answer came from the send itself, with no query after it.
    EXPECT_FALSE(r.consultado);
    const TRetorno &ret = t.qfx.Retorno;
    EXPECT_EQ(ret.cStat, QStringLiteral("100"));
    EXPECT_TRUE(ChaveAcessoValida(ret.chNFe)) << ret.chNFe.toStdString();
    // The access key has fixed positions: after the state (2 digits) and the year and month (4)
    // comes the CNPJ (14), then the model at 20, the series at 22 and the number at 25. Model 65
    // is the NFC-e, and number 1234 is padded to the nine digits 000001234.
    EXPECT_EQ(ret.chNFe.mid(6, 14), QStringLiteral("12345678000195"));
    EXPECT_EQ(ret.chNFe.mid(20, 2), QStringLiteral("65"));
    EXPECT_EQ(ret.chNFe.mid(25, 9), QStringLiteral("000001234"));
    EXPECT_FALSE(ret.nProt.isEmpty());
    EXPECT_FALSE(ret.XmlCompactado.isEmpty());
    EXPECT_TRUE(ret.xUrlDanfe.contains(QStringLiteral("digVal=")) && ret.xUrlDanfe.contains(QStringLiteral("&cIdToken="))
                && ret.xUrlDanfe.contains(QStringLiteral("&cHashQRCode=")));

    // The request as it went out, the answer as it came back, one line each.
    const QStringList copias = t.copias();
    // The copies come sorted by name. Both share the identifier up to "_Enviar", and the dot of
    // ".json" sorts before the "R" of "Retorno", so the request is the first and the answer the
    // second.
    ASSERT_EQ(copias.size(), 2) << copias.join(' ').toStdString();
    const QString pedido = lerTexto(QDir(t.pastaDoDia()).filePath(copias.at(0)));
    EXPECT_TRUE(copias.at(0).endsWith(QStringLiteral("_N1234_Enviar.json")));
    EXPECT_TRUE(copias.at(1).endsWith(QStringLiteral("_N1234_EnviarRetorno.json")));
    // The copy is the body plus a line end. Together with the server's record below, this shows
    // that the file, UltimaRequisicao() and what went over the wire are the same text.
    EXPECT_EQ(pedido, QString::fromUtf8(t.qfx.UltimaRequisicao()) + QLatin1Char('\n'));
    EXPECT_TRUE(pedido.contains(QStringLiteral("\"PAO DE QUEIJO\"")));
    // value(0) gives an empty text when nothing was recorded, so a lost request fails the
    // comparison and does not crash the test.
    EXPECT_EQ(sim.pedidos().value(0), QStringLiteral("/NFCe/Autoriza ") + QString::fromUtf8(t.qfx.UltimaRequisicao()));

    const QString log = t.logQfx();
    // Taking five characters off the end removes ".json" and leaves the identifier that the log
    // uses. A log entry can thus be matched to its copies.
    const QString id = copias.at(0).chopped(5);
    // The send logs twice under one identifier: the document's numbers and totals first, then the
    // status, the reason and the key of the answer.
    EXPECT_TRUE(log.contains(QStringLiteral("EnviarNota ( Identificador = ") + id
                             + QStringLiteral(" ,Serie = 1 ,Numero = 1234 ,Total Venda = 25 ,Total Produto = 25 ,Protocolo(SAT) =  )")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("EnviarNota ( Identificador = ") + id + QStringLiteral(" ,Status = 100 ,Motivo = ")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(" ,Chave = ") + ret.chNFe));
}

// The payment group as the authority checks it: payments above the total carry the excess as the
// change, and no change otherwise.
TEST_F(ClienteQfxSimulador, OTrocoEhOQueOsPagamentosPassamDoTotal)
{
    struct Caso
    {
        const char *nome;
        double pago, troco;
        const char *cStat;
    };
    // The sale's total is 25. Paying 40 leaves 15 over: a change of 15 passes, none at all is
    // refused with 866, and 10 with 869. Paying exactly 25 but claiming a change of 1 is refused
    // with 869 too.
    const Caso casos[] = {
        {"exato", 25, 0, "100"},          {"com troco", 40, 15, "100"},    {"sem o troco", 40, 0, "866"},
        {"troco errado", 40, 10, "869"}, {"troco sem excesso", 25, 1, "869"},
    };
    int numero = 500;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new terminal for each case, since vendaSimples adds a product and a payment to what is
        // already there. With the fixture's terminal, the second case would have two payments.
        Terminal novo;
        novo.qfx.Porta = sim.porta();
        // The cases share one server, so each takes a number of its own, from 501 to 505.
        novo.vendaSimples(++numero);
        novo.qfx.NotaFiscal.ObterFormaPagto(0)->vPag = c.pago;
        novo.qfx.NotaFiscal.Nota().vTroco = c.troco;
        // The call succeeds for the refused cases too: ok() tells that an answer came and was
        // read, and cStat tells what the answer decided.
        ASSERT_TRUE(novo.qfx.EnviarNota().ok());
        EXPECT_EQ(novo.qfx.Retorno.cStat, QString::fromLatin1(c.cStat)) << novo.qfx.Retorno.xMotivo.toStdString();
    }
}

// A refusal is a complete exchange: the result is ok, the status and reason come from the answer,
// there is no access key, and both copies are written as for an authorised document.
TEST_F(ClienteQfxSimulador, RejeicaoTambemDeixaAsDuasCopias)
{
    sim.comportamento({QStringLiteral("Autoriza=rejeitar"), QStringLiteral("cStatRejeicao=778"),
                       QStringLiteral("xMotivoRejeicao=Rejeição: NCM inexistente")});
    t.vendaSimples(7);
    const ResultadoQfx r = t.qfx.EnviarNota();
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    EXPECT_EQ(t.qfx.Retorno.cStat, QStringLiteral("778"));
    EXPECT_EQ(t.qfx.Retorno.xMotivo, QStringLiteral("Rejeição: NCM inexistente"));
    EXPECT_TRUE(t.qfx.Retorno.chNFe.isEmpty());
    EXPECT_EQ(t.copias().size(), 2);
}

// When the answer to a send is lost, the document may already be authorised, and sending it again
// could issue it twice. EnviarNota therefore asks for the document's state, and consultado tells
// the caller that the result came from that query.
TEST_F(ClienteQfxSimulador, RespostaPerdidaViraConsultaNuncaSegundoEnvio)
{
    sim.comportamento({QStringLiteral("Autoriza=derrubar")});
    t.vendaSimples(55);
    const ResultadoQfx r = t.qfx.EnviarNota();
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    EXPECT_TRUE(r.consultado);
    // The middleware had authorised it: the query brings its key and protocol.
    EXPECT_EQ(t.qfx.Retorno.cStat, QStringLiteral("100"));
    EXPECT_TRUE(ChaveAcessoValida(t.qfx.Retorno.chNFe));
    // The counts come from the server's own record, so a hidden second send would show here even
    // with a good result.
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 1);
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Consulta")), 1);
    // EnviarNota filled in the query from the document it had sent: number 55 and series 1, turned
    // into text.
    EXPECT_EQ(t.qfx.ConsultaNota.nNF, QStringLiteral("55"));
    EXPECT_EQ(t.qfx.ConsultaNota.serie, QStringLiteral("1"));
}

// Both the send and the query that follows it go unanswered. The document's state stays unknown,
// which is reported as a failure of its own, and still nothing is sent twice.
TEST_F(ClienteQfxSimulador, MiddlewareMudoAcabaNoPrazoSemReenviar)
{
    sim.comportamento({QStringLiteral("Autoriza=silencio"), QStringLiteral("Consulta=silencio")});
    // This is shorter than the 3000 ms that Terminal sets, to keep the test quick and to tell the
    // two apart by time.
    t.qfx.iPrazoMs = 700;
    t.vendaSimples(56);
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoQfx r = t.qfx.EnviarNota();
    EXPECT_EQ(r.falha, ResultadoQfx::Falha::RespostaPerdida) << r.mensagem.toStdString();
    EXPECT_FALSE(r.consultado);
    // Two waits of 700 ms take about 1.4 s. Two waits at Terminal's 3000 ms would take 6 s and
    // fail here.
    EXPECT_LT(relogio.elapsed(), 5000);
    // An empty status keeps the caller from taking an unknown result for an authorisation.
    EXPECT_TRUE(t.qfx.Retorno.cStat.isEmpty());
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 1);
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Consulta")), 1);

    // A query alone that gets no answer ends at its deadline too.
    t.qfx.ConsultaNota.nNF = QStringLiteral("56");
    relogio.restart();
    // The same silence is named differently here: a query issues nothing, so a missed deadline is
    // just that, while after a send it leaves a document in doubt.
    EXPECT_EQ(t.qfx.Consultar().falha, ResultadoQfx::Falha::Prazo);
    EXPECT_LT(relogio.elapsed(), 3000);
}

// The middleware answers, but says that the tax authority did not. For the client this is a good
// exchange with a status of its own, which is not a number, so cStat has to stay a text.
TEST_F(ClienteQfxSimulador, SemRespostaDaSefazEhUmStatus)
{
    sim.comportamento({QStringLiteral("Autoriza=sem-sefaz")});
    t.vendaSimples(57);
    const ResultadoQfx r = t.qfx.EnviarNota();
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(t.qfx.Retorno.cStat, QStringLiteral("M0020"));
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 1);
}

TEST_F(ClienteQfxSimulador, RespostaGrandeERedirecionamentoSaoFalhas)
{
    struct Caso { const char *comportamento; ResultadoQfx::Falha falha; };
    const Caso casos[] = {{"Autoriza=grande", ResultadoQfx::Falha::RespostaGrande},
                          {"Autoriza=redirecionar", ResultadoQfx::Falha::Redirecionamento}};
    int numero = 60;
    for (const Caso &c : casos) {
        sim.comportamento({QString::fromLatin1(c.comportamento)});
        // An authorised status is planted before the send. It has to be gone afterwards, or a
        // failed send could pass for the success of an earlier one.
        t.qfx.Retorno.cStat = QStringLiteral("100");
        // These cases need no sale, because the answer decides the result; the number alone
        // changes, to 61 and then 62.
        t.qfx.NotaFiscal.Nota().nNF = ++numero;
        const ResultadoQfx r = t.qfx.EnviarNota();
        EXPECT_EQ(r.falha, c.falha) << c.comportamento << ": " << r.mensagem.toStdString();
        EXPECT_TRUE(t.qfx.Retorno.cStat.isEmpty()) << c.comportamento;
    }
    // The record runs on across the behaviour changes, so 2 means one send per case, with no
    // further one after either failure.
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 2);
}

// One terminal goes through a SAT sale, its cancellation and a voiding in a row. The order counts:
// the cancellation needs the key of the sale, and the later checks rely on what the earlier
// answers left in Retorno.
TEST_F(ClienteQfxSimulador, SatCancelamentoEInutilizacao)
{
    t.vendaSimples(120);
    // The same send serves the SAT; this field alone changes the kind of document, and with it the
    // success status and the key's model, 59 for the CF-e.
    t.qfx.NotaFiscal.Nota().tipoemissao = TTipoEmissaoQfx::emSAT;
    ASSERT_TRUE(t.qfx.EnviarNota().ok());
    EXPECT_EQ(t.qfx.Retorno.cStat, QStringLiteral("06000"));
    EXPECT_FALSE(t.qfx.Retorno.nCFe.isEmpty());
    EXPECT_EQ(t.qfx.Retorno.chNFe.mid(20, 2), QStringLiteral("59"));
    // For the SAT this field holds five parts divided by four bars, not the web address that an
    // NFC-e gets.
    EXPECT_EQ(t.qfx.Retorno.xUrlDanfe.count(QLatin1Char('|')), 4);
    // The key is copied now, because the cancellation's answer is read into the same Retorno.
    const QString chave = t.qfx.Retorno.chNFe;

    t.qfx.CancelaNota.chNFe = chave;
    t.qfx.CancelaNota.xJust = QStringLiteral("Cliente desistiu da compra");
    ASSERT_TRUE(t.qfx.Cancelar().ok());
    EXPECT_EQ(t.qfx.Retorno.cStat, QStringLiteral("07000")); // a CF-e's cancellation status
    // The SAT fields of the earlier answer stay until an answer carries them again.
    EXPECT_FALSE(t.qfx.Retorno.nCFe.isEmpty());
    EXPECT_TRUE(t.logQfx().contains(QStringLiteral("Cancelar ( Identificador = PDV3_")));

    // Counting before the voiding lets the check below hold whatever number of copies the sale and
    // the cancellation left.
    const int copiasAntes = t.copias().size();
    t.qfx.InutilizaNotas.nNFIni = QStringLiteral("10");
    t.qfx.InutilizaNotas.nNFFin = QStringLiteral("12");
    ASSERT_TRUE(t.qfx.Inutilizar().ok());
    EXPECT_EQ(t.qfx.Retorno.cStat, QStringLiteral("102"));
    EXPECT_EQ(t.copias().size(), copiasAntes); // the voiding leaves no copies
    // The voiding is logged by its range of numbers; the sale and the cancellation are logged by
    // an identifier.
    EXPECT_TRUE(t.logQfx().contains(QStringLiteral("Inutilizar ( Faixa Inicio = 10 ,Faixa Fim = 12 ,")));
}

TEST_F(ClienteQfxSimulador, FalhasAntesDeEnviarNaoChegamAoMiddleware)
{
    // A query number that is not a number.
    t.qfx.ConsultaNota.nNF = QStringLiteral("12a");
    EXPECT_EQ(t.qfx.Consultar().falha, ResultadoQfx::Falha::Dados);
    // The bad number is refused before anything is logged.
    EXPECT_TRUE(t.logQfx().isEmpty());

    // The copies' folder cannot be made: a file stands where it should be.
    QFile bloqueio(t.pasta.filePath(QStringLiteral("bloqueio")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // No folder can be made at a path that a plain file already holds, so writing the copy has to
    // fail.
    t.qfx.sPastaCopias = bloqueio.fileName();
    t.vendaSimples(90);
    EXPECT_EQ(t.qfx.EnviarNota().falha, ResultadoQfx::Falha::Disco);
    // The request's copy comes before the send, and when it cannot be written nothing is sent. The
    // empty record covers both failures of this test.
    EXPECT_TRUE(sim.pedidos().isEmpty());
}

TEST(ClienteQfx, MiddlewareForaDoArEhFalhaDeRede)
{
    Terminal t;
    QTcpServer livre; // a port that nobody listens on once this closes
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    // The system picked this port as a free one. It must be read before close(), since a server
    // that is not listening reports port 0.
    t.qfx.Porta = QString::number(livre.serverPort());
    livre.close();
    t.vendaSimples(3);
    const ResultadoQfx r = t.qfx.EnviarNota();
    EXPECT_EQ(r.falha, ResultadoQfx::Falha::Rede) << r.mensagem.toStdString();
    // The connection was never made, so the middleware cannot have the document and there is
    // nothing to query. This is what sets Rede apart from RespostaPerdida.
    EXPECT_FALSE(r.consultado);
    // The request's copy is on disk, the answer's is not.
    EXPECT_EQ(t.copias().size(), 1);
    // A port that is not a number is reported as a network failure too, not as Falha::Dados.
    t.qfx.Porta = QStringLiteral("x");
    EXPECT_EQ(t.qfx.EnviarNota().falha, ResultadoQfx::Falha::Rede);
}

// Every request body byte by byte: key order, "True"/"False", null for what is absent, whole and
// decimal numbers, accents made plain, the consumer's document kind as a string.
TEST(ClienteQfx, CorpoDosPedidosByteAByte)
{
    // One terminal serves the five bodies, as each operation reads its own object in the client.
    // The values are picked to bring out a format rule, and what is left unset shows its default
    // in the expected texts.
    Terminal t;
    TNota &n = t.qfx.NotaFiscal.Nota();
    n.GeraDanfe = true;
    n.tpDANFE = QStringLiteral("4");
    n.tpAmb = 2;
    n.versao = QStringLiteral("4.00");
    n.natOp = QStringLiteral("Venda ao consumidor");
    n.serie = 1;
    n.nNF = 1234;
    n.dhEmi = QStringLiteral("2026-12-17T12:30:00-03:00");
    n.tpImp = TTipoImpressao::tiMensagemElet;
    n.CNPJ = QStringLiteral("99999999000191");
    n.vProd = Currency::fromString(QStringLiteral("30.5"));
    n.vDesc = Currency::fromString(QStringLiteral("0.05"));
    n.vNF = Currency::fromString(QStringLiteral("30.45"));
    n.vTroco = Currency(20);
    // A negative amount keeps its sign.
    n.vTotTrib = Currency::fromString(QStringLiteral("-1.25"));
    n.TIPOIDCONS = TTipoDocumento::tdEstrangeiro;
    n.IDCONS = QStringLiteral("AB123");
    // The accent goes plain and the semicolon becomes a blank, which with the one after it makes
    // two: "preferencia  volte". A comma stays, as the cancellation's reason shows.
    n.InfCpl = QStringLiteral("Obrigado pela preferência; volte sempre");
    n.xNome = QStringLiteral("José Conceição");
    n.cMun = 3550308;
    n.cPais = 1058.5;
    // This is beyond the range of a 32-bit integer, and has to go as 11987654321, with neither an
    // exponent nor a decimal point.
    n.fone = 11987654321.0;
    n.tipoemissao = TTipoEmissaoQfx::emNFC_SAT;
    n.numerocaixa = 7;
    TProdutos &p = t.qfx.NotaFiscal.NovoProduto();
    p.nItem = 1;
    p.cProd = QStringLiteral("000123");
    p.xProd = QStringLiteral("Pão francês");
    p.CFOP = 5102;
    // Four decimals are kept in full: 0.0005 must not turn into an exponent or round to 0. The
    // million below must not become 1e+06 either.
    p.qCom = Currency::fromString(QStringLiteral("0.0005"));
    p.vUnCom = Currency::fromString(QStringLiteral("1234.5678"));
    p.vProd = Currency(1000000);
    // A single digit is padded, so "1" goes as "01"; the three digits of "102" in the earlier test
    // go unchanged.
    ASSERT_TRUE(p.CST_CSOSN.atribuir(QStringLiteral("1")));
    // A zero that was set goes as 0, while the second product, where EXTIPI was never set, sends
    // null.
    p.EXTIPI = 0;
    p.pRedBC = Currency::fromString(QStringLiteral("33.33"));
    // Each call adds an entry. The first gets just the field's name and the second just the text,
    // so the body has two entries, each with its other half empty.
    p.NovaObsFisco().xCampoDet = QStringLiteral("Lote");
    p.NovaObsFisco().xTextoDet = QStringLiteral("Validade");
    // Apart from its number this product is untouched, so its part of the body lists the defaults
    // of a product.
    t.qfx.NotaFiscal.NovoProduto().nItem = 2;
    TFormaPagtos &dinheiro = t.qfx.NotaFiscal.NovaFormaPagto();
    dinheiro.vPag = Currency(50);
    TFormaPagtos &cartao = t.qfx.NotaFiscal.NovaFormaPagto();
    cartao.tPag = TTipoPagamento::tpCredito;
    cartao.vPag = Currency::fromString(QStringLiteral("0.45"));
    cartao.cAdmC = 3;
    cartao.PagtoCartao().CNPJ = QStringLiteral("01027058000191");
    cartao.PagtoCartao().tBand = 2;
    cartao.PagtoCartao().cAut = QStringLiteral("A1B2");

    t.qfx.CancelaNota.tpAmb = 1;
    t.qfx.CancelaNota.chNFe = QStringLiteral("35261299999999000191650010000012341000012345");
    t.qfx.CancelaNota.xJust = QStringLiteral("Cliente desistiu da compra, não levou");
    t.qfx.CancelaNota.tpEvento = QStringLiteral("110111");
    t.qfx.CancelaNota.nSeqEvento = QStringLiteral("1");
    t.qfx.CancelaNota.numerocaixa = 3;
    t.qfx.CancelaNota.protocolo = QStringLiteral("135260000012345");

    // With this off, the query shows the "False" of a flag that is on by default in the other
    // requests.
    t.qfx.ConsultaNota.DevolveXml = false;
    t.qfx.ConsultaNota.tpAmb = 2;
    t.qfx.ConsultaNota.CNPJ = QStringLiteral("99999999000191");
    t.qfx.ConsultaNota.serie = QStringLiteral("1");
    t.qfx.ConsultaNota.nNF = QStringLiteral("1234");

    t.qfx.InutilizaNotas.tpAmb = 2;
    t.qfx.InutilizaNotas.serie = QStringLiteral("1");
    t.qfx.InutilizaNotas.nNFIni = QStringLiteral("10");
    t.qfx.InutilizaNotas.nNFFin = QStringLiteral("12");
    t.qfx.InutilizaNotas.xJust = QStringLiteral("Numeração pulada por falha");
    t.qfx.InutilizaNotas.ano = QStringLiteral("26");

    TNFe &e = t.qfx.NFe;
    e.ide.cUF = 35;
    e.ide.natOp = QStringLiteral("Devolução");
    e.NFref.emplace_back().refNFe = QStringLiteral("3526");
    e.emitente.CNPJ = QStringLiteral("99999999000191");
    // The recipient is given by CPF alone, so its CNPJ goes as null.
    e.destinatario.CPF = QStringLiteral("12345678909");
    // The list holds pointers, so item refers to the product itself and not to a place in the
    // list.
    auto &item = *e.det.emplace_back(std::make_unique<TNFeDet>());
    item.nItem = 1;
    item.qCom = Currency::fromString(QStringLiteral("2.5"));
    item.CST = QStringLiteral("00");
    item.vBC = Currency(10);
    // The totals have a flag of their own; with it set, the body carries the ICMSTot group.
    e.temTotais = true;
    e.total.vNF = Currency::fromString(QStringLiteral("10.1"));
    e.infCpl = QStringLiteral("Ref. à nota 12");

    // The raw texts let the quotes stand without escapes, and the compiler joins neighbouring
    // pieces with nothing in between. A piece can therefore be split anywhere, but a blank added
    // inside one becomes part of the expected body.
    const std::pair<const char *, QByteArray> pedidos[] = {
        {"Enviar",
          R"j({"GeraDanfe":"True","DevolveXml":"True","tpDANFE":"4","tpAmb":2,"versao":"4.00",)j"
          R"j("natOp":"Venda ao consumidor","indPag":0,"serie":1,"nNF":1234,"dhEmi":"2026-12-17T12:30:00-03:00",)j"
          R"j("tpImp":5,"tpEmis":1,"finNFe":1,"indPres":1,"CNPJ":"99999999000191","vBC":0,"vICMS":0,)j"
          R"j("vICMSDeson":0,"vProd":30.5,"vDesc":0.05,"vOutro":0,"vIPI":0,"vPIS":0,"vCOFINS":0,"vNF":30.45,)j"
          R"j("vTroco":20,"TIPOIDCONS":"3","IDCONS":"AB123","InfCpl":"Obrigado pela preferencia  volte sempre",)j"
          R"j("xNome":"Jose Conceicao","email":"","CNPJTransport":null,"CPFTransport":null,"xNomeTransport":null,)j"
          R"j("IETransport":null,"xEnderTransport":null,"xMunTransport":null,"xCplEntrega":null,"xLgr":null,)j"
          R"j("nro":null,"xCpl":null,"xBairro":null,"cMun":3550308,"xMun":null,"UF":null,"CEP":null,)j"
          R"j("cPais":1058.5,"xPais":null,"fone":11987654321,"IM":null,"vTotTrib":-1.25,"tipoemissao":2,)j"
          R"j("numerocaixa":7,"Protocolo":null,"ItemNFCeList":[{"nItem":1,"cProd":"000123","xProd":"Pao frances",)j"
          R"j("cEAN":"","NCM":"","EXTIPI":0,"CFOP":5102,"uCom":"","qCom":0.0005,"vUnCom":1234.5678,)j"
          R"j("vProd":1000000,"vDesc":0,"vOutro":0,"orig":0,"CST_CSOSN":"01","vBCSTRet":0,"vICMSSTRet":0,)j"
          R"j("pRedBC":33.33,"modBC":0,"vBC":0,"pICMS":0,"vICMS":0,"CST_PIS":"","vBC_PIS":0,"pPIS":0,"vPIS":0,)j"
          R"j("qBCProd_PIS":0,"vAliqProd_PIS":0,"CST_COF":"","vBC_COF":0,"pCOFINS":0,"vCOFINS":0,"qBCProd_COF":0,)j"
          R"j("vAliqProd_COF":0,"InfAdProd":null,"pCredSN":0,"vCredICMSSN":0,"vTotTrib":0,"indRegra":null,)j"
          R"j("motDesICMS":null,"CEST":null,"NVEXMLList":[],"ObsFiscoDetList":[{"xCampoDet":"Lote",)j"
          R"j("xTextoDet":""},{"xCampoDet":"","xTextoDet":"Validade"}]},{"nItem":2,"cProd":"","xProd":"",)j"
          R"j("cEAN":"","NCM":"","EXTIPI":null,"CFOP":0,"uCom":"","qCom":0,"vUnCom":0,"vProd":0,"vDesc":0,)j"
          R"j("vOutro":0,"orig":0,"CST_CSOSN":"","vBCSTRet":0,"vICMSSTRet":0,"pRedBC":null,"modBC":0,"vBC":0,)j"
          R"j("pICMS":0,"vICMS":0,"CST_PIS":"","vBC_PIS":0,"pPIS":0,"vPIS":0,"qBCProd_PIS":0,"vAliqProd_PIS":0,)j"
          R"j("CST_COF":"","vBC_COF":0,"pCOFINS":0,"vCOFINS":0,"qBCProd_COF":0,"vAliqProd_COF":0,"InfAdProd":null,)j"
          R"j("pCredSN":0,"vCredICMSSN":0,"vTotTrib":0,"indRegra":null,"motDesICMS":null,"CEST":null,)j"
          R"j("NVEXMLList":[],"ObsFiscoDetList":[]}],"PagNFCeList":[{"tPag":1,"vPag":50,"cAdmC":0},{"tPag":3,)j"
          R"j("vPag":0.45,"cAdmC":3,"CardNFCeList":[{"tpIntegra":0,"CNPJ":"01027058000191","tBand":2,)j"
          R"j("cAut":"A1B2"}]}],"AutXMLList":[]})j"},
        {"Cancelar",
          R"j({"tpAmb":1,"versao":"","chNFe":"35261299999999000191650010000012341000012345","dhEvento":"",)j"
          R"j("xJust":"Cliente desistiu da compra, nao levou","tpEvento":"110111","nSeqEvento":"1",)j"
          R"j("numerocaixa":3,"protocolo":"135260000012345","CNPJDest":null})j"},
        {"Consultar",
          R"j({"GeraDanfe":"False","DevolveXml":"False","tpDANFE":"","tpAmb":2,"versao":"",)j"
          R"j("CNPJ":"99999999000191","serie":"1","nNF":"1234","protocolo":""})j"},
        {"Inutilizar",
          R"j({"tpAmb":2,"versao":"","CNPJ":"","serie":"1","nNFIni":"10","nNFFin":"12",)j"
          R"j("xJust":"Numeracao pulada por falha","ano":"26"})j"},
        {"EnviarNFe",
          R"j({"ide":{"cUF":35,"natOp":"Devolucao","indPag":0,"mod":55,"serie":0,"nNF":0,"dEmi":"","dSaiEnt":"",)j"
          R"j("hSaiEnt":"","tpNF":1,"cMunFG":null,"tpImp":1,"tpEmis":1,"tpAmb":2,"finNFe":1,"procEmi":0,)j"
          R"j("verProc":""},"NFref":[{"refNFe":"3526","mod":null,"nECF":null,"nCOO":null}],)j"
          R"j("emit":{"CNPJ":"99999999000191","xNome":"","xFant":"","xLgr":"","nro":"","xCpl":"","xBairro":"",)j"
          R"j("cMun":null,"xMun":"","UF":"","CEP":null,"cPais":1058,"xPais":"BRASIL","fone":"","IE":"","IM":"",)j"
          R"j("CNAE":"","CRT":null},"dest":{"indIEDest":1,"CNPJ":null,"CPF":"12345678909","xNome":"","xLgr":"",)j"
          R"j("nro":"","xCpl":"","xBairro":"","cMun":null,"xMun":"","UF":"","CEP":null,"cPais":1058,)j"
          R"j("xPais":"BRASIL","fone":"","IE":null,"ISUF":null,"email":""},"det":[{"nItem":1,"cProd":"","cEAN":"",)j"
          R"j("cEANTrib":"","xProd":"","NCM":"","CFOP":0,"uCom":"","uTrib":"","qCom":2.5,"qTrib":0,"vUnCom":0,)j"
          R"j("vUnTrib":0,"vProd":0,"vFrete":0,"vSeg":0,"vDesc":0,"vOutro":0,"indTot":1,"CST":"00","orig":0,)j"
          R"j("modBC":null,"vBC":10,"pICMS":null,"vICMS":null,"pRedBC":null,"modBCST":null,"pMVAST":null,)j"
          R"j("pRedBCST":null,"vBCST":null,"pICMSST":null,"vICMSST":null,"vBCSTRet":null,"vICMSSTRet":null,)j"
          R"j("grupoPIS":null,"CST_PIS":null,"vBC_PIS":null,"pPIS":null,"qBCProd_PIS":null,"vAliqProd_PIS":null,)j"
          R"j("vPIS":null,"grupoCOFINS":null,"CST_COFINS":null,"vBC_COFINS":null,"pCOFINS":null,)j"
          R"j("qBCProd_COFINS":null,"vAliqProd_COFINS":null,"vCOFINS":null}],"ICMSTot":{"vBC":0,"vICMS":0,)j"
          R"j("vBCST":0,"vST":0,"vProd":0,"vFrete":0,"vSeg":0,"vDesc":0,"vII":0,"vIPI":0,"vPIS":0,"vCOFINS":0,)j"
          R"j("vOutro":0,"vNF":10.1},"modFrete":9,"infCpl":"Ref. a nota 12","infAdFisco":""})j"},
    };
    // Both sides are compared as standard strings, so that a failure prints the two bodies as
    // text. The operation's name in the message tells which of the five it was.
    for (const auto &[operacao, esperado] : pedidos)
        EXPECT_EQ(t.qfx.GerarJSON(QString::fromLatin1(operacao)).toStdString(), esperado.toStdString()) << operacao;
}
