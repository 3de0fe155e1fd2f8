// The discount club's ticket service as its SOAP contract: what each operation puts on the wire,
// how the payment step reads the club's record, faults and broken replies, the service
// description, and the stand-in speaking the same contract.
#include "FinalizaFixture.h"

#include "loyalty/clube/Radozazozavavozireza.h"
#include "sale/finalize/TMDTicket.h"
#include "support/ServidorHttpTeste.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QXmlStreamReader>

namespace {

namespace Clube = Radozazozavavozireza;

const QString kSoapEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// A request as the club reads it.
struct Lido
{
    // Names are kept without their prefix and namespaces apart, so the checks do not depend on the
    // prefixes the client chooses. membros and tipos share the member's name as key.
    QString raiz, raizNs, corpo, operacao, operacaoNs, parte;
    QMap<QString, QString> membros, tipos;
};

// Sorts elements by depth alone: 1 envelope, 2 body, 3 operation, 4 part, 5 record member. A valor
// element holding 12.5 at depth 5 gives membros["valor"] = "12.5". Anything deeper is counted but
// not kept, and whitespace between elements is dropped because text is taken at depth 5 only.
Lido lerRequisicao(const QByteArray &xml)
{
    Lido l;
    QXmlStreamReader r(xml);
    int nivel = 0;
    QString membro;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++nivel;
            if (nivel == 1) {
                l.raiz = r.name().toString();
                l.raizNs = r.namespaceUri().toString();
            } else if (nivel == 2) {
                l.corpo = r.name().toString();
            } else if (nivel == 3) {
                l.operacao = r.name().toString();
                l.operacaoNs = r.namespaceUri().toString();
            } else if (nivel == 4) {
                l.parte = r.name().toString();
            } else if (nivel == 5) {
                membro = r.name().toString();
                // The bare lookup inserts an empty entry, so a member sent without text still
                // counts as present. The comparison of keys in the operation test relies on this
                // for status and message.
                l.membros[membro];
                l.tipos[membro] = r.attributes().value(kXsi, QStringLiteral("type")).toString();
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --nivel;
        } else if (t == QXmlStreamReader::Characters && nivel == 5) {
            // Appended, not assigned, because the reader may deliver one element's text in several
            // pieces.
            l.membros[membro] += r.text();
        }
    }
    // A parse error also makes atEnd() true, so the loop ends quietly on broken XML and the error
    // has to be looked at here.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return l;
}

// A reply of the club carrying the record, inline or referenced from the response as an
// encoded server writes it.
QByteArray registro(const QString &status, const QString &message, bool referenciado = false)
{
    // Both values are escaped before they enter the markup, and the two-argument arg() fills its
    // places in one pass, so a percent sign in the message is not taken for another place.
    const QString membros = QStringLiteral("<usuario>caixa</usuario><senha/><ticket>1234</ticket><valor>5</valor>"
                                           "<status>%1</status><message>%2</message>")
                                .arg(status.toHtmlEscaped(), message.toHtmlEscaped());
    // In the referenced form the return element is empty and points with href "#1" to a sibling of
    // the response carrying id "1". A reader that looks only inside the response finds no members
    // there.
    const QString corpo =
        referenciado ? QStringLiteral("<NS1:validaResponse><return href=\"#1\"/></NS1:validaResponse>"
                                      "<NS1:UsuarioValida id=\"1\" xsi:type=\"NS1:UsuarioValida\">%1</NS1:UsuarioValida>")
                           .arg(membros)
                     : QStringLiteral("<NS1:validaResponse><return xsi:type=\"NS1:UsuarioValida\">%1</return>"
                                      "</NS1:validaResponse>")
                           .arg(membros);
    return QStringLiteral("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"%1\" xmlns:xsi=\"%2\" "
                          "xmlns:NS1=\"urn:ValidaTicketIntf-IValidaTicket\"><SOAP-ENV:Body>%3</SOAP-ENV:Body>"
                          "</SOAP-ENV:Envelope>")
        .arg(kSoapEnv, kXsi, corpo)
        .toUtf8();
}

// The body is pasted in as it stands, so callers pass finished markup. The xsi and NS1 prefixes
// are not declared here, unlike in registro.
QByteArray envelope(const QString &corpo)
{
    return QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"%1\"><SOAP-ENV:Body>%2</SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(kSoapEnv, corpo)
        .toUtf8();
}

class ClubeContrato : public FinalizaFixture
{
protected:
    // The base comes first, because definirConfig needs the database and the module it connects.
    // The waiting notices are permitted up front, so the tests need not script them call by call.
    void SetUp() override
    {
        FinalizaFixture::SetUp();
        definirConfig("CFG_URLVALIDACAOTICKET", servico.url("/soap"));
        prompter.permitirMensagem("Aguarde, validando ticket online...")
            .permitirMensagem("Aguarde, baixando ticket online...")
            .permitirMensagem("Aguarde, cancelando baixa do ticket online...");
    }
    // The time limit is static state of TMDTicket, so it is put back before the next test can
    // inherit a value.
    void TearDown() override
    {
        TMDTicket::DefinirTempoLimite(0);
        FinalizaFixture::TearDown();
    }
    // Status and body are captured by value, because the requests arrive after the caller's
    // temporaries are gone. The same reply serves each request until aoPedido is assigned again.
    void responder(int status, const QByteArray &corpo)
    {
        servico.aoPedido = [status, corpo](const ServidorHttpTeste::Pedido &) {
            return ServidorHttpTeste::responder(status, corpo, "Content-Type: text/xml; charset=utf-8\r\n");
        };
    }
    // The arguments are fixed, so within a test the outcome depends only on the settings and on
    // what the server replies.
    bool validar(QString &resposta) { return TMDTicket::ValidarTicket("caixa", "s3gredo", "1234", Currency(5), resposta); }

    ServidorHttpTeste servico;
};

// Each operation puts its own action and the record, every member typed, on the wire; what the
// XML must escape comes back intact, and the value goes as a decimal with a point.
TEST_F(ClubeContrato, EachOperationSendsTheRecordUnderItsAction)
{
    using Op = Clube::Resultado (Clube::TicketClubPort::*)(const Clube::UsuarioValida &);
    // The three operations share one signature, so a pointer to member lets the table choose which
    // one is called and a single loop body checks them.
    struct Caso
    {
        const char *operacao;
        Op chamada;
        Currency valor;
        const char *valorEnviado;
    };
    // One unit is 10000 raw, so 125000 must travel as "12.5" and 100 as "0.01". Trailing zeros are
    // dropped, and the whole amount 10 goes without a point.
    const Caso casos[] = {{"valida", &Clube::TicketClubPort::valida, Currency::fromRaw(125000), "12.5"},
                          {"utiliza", &Clube::TicketClubPort::utiliza, Currency(10), "10"},
                          {"cancela", &Clube::TicketClubPort::cancela, Currency::fromRaw(100), "0.01"}};
    responder(200, registro("T", "00ok"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.operacao);
        // The server keeps its requests across the loop, so each case counts from here. Exactly
        // one more afterwards also shows that no description was fetched and nothing was sent
        // twice.
        const int antes = servico.pedidos().size();
        // The interface is built directly, without the store's settings: description mode off, no
        // explicit address, and the end point and namespace given in the definitions.
        Clube::Interface i = Clube::Getvaredo_duravuzududuredaDezaZadu(
            false, {}, Clube::Definicoes{.endPoint = servico.url("/soap"), .nameSpace = "urn:clube-teste"});
        ASSERT_TRUE(i.porta) << i.erro.toStdString();
        // The texts hold an ampersand, angle brackets and both kinds of quote. status and message
        // are left unset and must still go out, as empty members.
        const Clube::Resultado r = ((*i.porta).*c.chamada)(
            {.usuario = "caixa & cia", .senha = "s<3>gr\"edo", .ticket = "12'34", .valor = c.valor});
        ASSERT_TRUE(r.ok()) << r.erro.toStdString();
        EXPECT_EQ(r.retorno.status, "T");
        EXPECT_EQ(r.retorno.message, "00ok");

        ASSERT_EQ(servico.pedidos().size(), antes + 1);
        const ServidorHttpTeste::Pedido &p = servico.pedidos().back();
        EXPECT_EQ(p.caminho(), "/soap");
        EXPECT_TRUE(p.linha.startsWith("POST "));
        // The action is the namespace, a hash and the operation, with the quotes part of the
        // header value: "urn:clube-teste#valida" for the first case.
        EXPECT_EQ(p.cabecalho("SOAPAction"), "\"urn:clube-teste#" + QByteArray(c.operacao) + '"');
        EXPECT_TRUE(p.cabecalho("Content-Type").startsWith("text/xml"));
        EXPECT_TRUE(p.cabecalho("Authorization").isEmpty()) << "the credentials travel in the record only";
        const Lido l = lerRequisicao(p.corpo);
        EXPECT_EQ(l.raiz, "Envelope");
        EXPECT_EQ(l.raizNs, kSoapEnv);
        EXPECT_EQ(l.corpo, "Body");
        EXPECT_EQ(l.operacao, c.operacao);
        EXPECT_EQ(l.operacaoNs, "urn:clube-teste");
        EXPECT_EQ(l.parte, "inputVal");
        const QMap<QString, QString> esperado{{"usuario", "caixa & cia"}, {"senha", "s<3>gr\"edo"}, {"ticket", "12'34"},
                                              {"valor", c.valorEnviado}, {"status", ""},       {"message", ""}};
        // QMap returns its keys sorted, so a missing or extra member fails here but the order of
        // the members on the wire is not checked.
        EXPECT_EQ(l.membros.keys(), esperado.keys());
        for (auto m = esperado.cbegin(); m != esperado.cend(); ++m)
            EXPECT_EQ(l.membros.value(m.key()), m.value()) << m.key().toStdString();
        // The type attribute is compared as plain text, prefix included, so the client must write
        // xsd and not another prefix for the same namespace.
        EXPECT_EQ(l.tipos.value("valor"), "xsd:decimal");
        EXPECT_EQ(l.tipos.value("ticket"), "xsd:string");
    }
}

// The payment step takes the club's status in any case and hands on its message without the
// two-character code in front, whether the record comes inline or referenced.
TEST_F(ClubeContrato, TheClubsStatusAndMessageAsThePaymentStepReadsThem)
{
    struct Caso
    {
        const char *status;
        const char *message;
        bool referenciado;
        bool aceito;
        const char *resposta;
    };
    // The first two characters are cut, so "00sim" gives "sim", while "0" is shorter than the code
    // and gives an empty text. Case is ignored but the whole status counts: "t" is accepted and
    // "TRUE" refused. A refusal still hands on its message.
    const Caso casos[] = {{"T", "00Ticket 1234 validado.", false, true, "Ticket 1234 validado."},
                          {"t", "00Ticket 1234 validado.", true, true, "Ticket 1234 validado."},
                          {"F", "01Ticket 1234 já utilizado.", true, false, "Ticket 1234 já utilizado."},
                          {"f", "0", false, false, ""},
                          {"TRUE", "00sim", false, false, "sim"},
                          {"", "", false, false, ""}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.status) + " " + c.message);
        // The literals are UTF-8 and one message has an accent, so they are converted explicitly
        // on the way in and again for the comparison.
        responder(200, registro(QString::fromUtf8(c.status), QString::fromUtf8(c.message), c.referenciado));
        QString resposta;
        EXPECT_EQ(validar(resposta), c.aceito);
        EXPECT_EQ(resposta, QString::fromUtf8(c.resposta));
    }
}

// A SOAP fault, a reply that is not the contract's, or one an XML reader must not trust is a
// refusal that says why.
TEST_F(ClubeContrato, AFaultOrAMalformedReplyIsARefusalWithAReason)
{
    // Ends at the opening bracket on purpose: a case that adds nothing to it is compared by its
    // beginning only, while the others complete the reason and close the bracket.
    const QString invalida = QStringLiteral("Resposta inválida do serviço de validação de ticket (");
    struct Caso
    {
        const char *nome;
        int status;
        QByteArray corpo;
        QString resposta; // exact, or the beginning when it ends in "("
    };
    // Each row breaks one thing. "cortada" stops before the envelope closes. "entidades" would
    // expand to 32 letters T, but is refused for its type declaration before any status is read.
    // "aceito com erro HTTP" carries a good record with status T, and HTTP 500 still makes it a
    // refusal.
    const Caso casos[] = {
        {"fault", 500,
         envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Ticket bloqueado</faultstring>"
                  "</SOAP-ENV:Fault>"),
         "O serviço de validação de ticket recusou a requisição: Ticket bloqueado"},
        {"fault sem texto", 500, envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode></SOAP-ENV:Fault>"),
         "O serviço de validação de ticket recusou a requisição: falha SOAP sem descrição"},
        {"html", 200, "<html><body>Manutenção</body></html>", invalida + "a resposta não é um envelope SOAP)."},
        {"json", 200, R"({"valido": true, "mensagem": "ok"})", invalida},
        {"cortada", 200, registro("T", "00ok").left(200), invalida + "XML mal formado"},
        {"sem status", 200, envelope("<r><return><message>00ok</message></return></r>"),
         invalida + "registro UsuarioValida sem status)."},
        {"sem registro", 200, envelope("<r/>"), invalida + "resposta sem o registro UsuarioValida)."},
        {"referência perdida", 200, envelope("<r><return href=\"#7\"/></r>"),
         invalida + "referência do registro UsuarioValida não encontrada)."},
        {"entidades", 200,
         "<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY a \"TTTTTTTT\"><!ENTITY b \"&a;&a;&a;&a;\">]>" +
             envelope("<r><return><status>&b;</status></return></r>"),
         invalida + "documento com declaração de tipo)."},
        {"aceito com erro HTTP", 500, registro("T", "00ok"), invalida + "HTTP 500)."},
        {"vazia", 200, "", invalida},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        responder(c.status, c.corpo);
        QString resposta;
        EXPECT_FALSE(validar(resposta));
        // Where the reason goes on with detail the table does not give, only the beginning is
        // compared: for texts ending in the bracket and for the one ending in "formado". The rest
        // must match to the last character.
        if (c.resposta.endsWith(QLatin1Char('(')) || c.resposta.endsWith(QLatin1String("formado"))) {
            EXPECT_TRUE(resposta.startsWith(c.resposta)) << resposta.toStdString();
        } else {
            EXPECT_EQ(resposta, c.resposta);
        }
    }
}

// In description mode the end point is the address of the named port of the named service, all
// three names (and the namespace) the store's settings.
TEST_F(ClubeContrato, TheDescriptionGivesTheEndPointOfTheNamedPort)
{
    // Two decoys lead to /errado: the right port name under another service, and another port
    // under the right service. Only Clube together with ClubePort gives /certo, so a lookup by one
    // of the names alone would be caught.
    const QByteArray wsdl =
        QStringLiteral("<?xml version=\"1.0\"?><definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\">"
                       "<service name=\"Outro\"><port name=\"ClubePort\"><soap:address location=\"%1\"/></port></service>"
                       "<service name=\"Clube\"><port name=\"Velha\"><soap:address location=\"%1\"/></port>"
                       "<port name=\"ClubePort\"><soap:address location=\"%2\"/></port></service></definitions>")
            .arg(servico.url("/errado"), servico.url("/certo"))
            .toUtf8();
    // One server plays both parts: a GET receives the description and any other request the club's
    // record.
    servico.aoPedido = [&](const ServidorHttpTeste::Pedido &p) {
        return ServidorHttpTeste::responder(200, p.linha.startsWith("GET ") ? wsdl : registro("T", "00Ticket ok."));
    };
    definirConfig("CFG_WSDLVALIDACAOTICKET", servico.url("/clube?wsdl"));
    definirConfig("CFG_NAMESPACEVALIDACAOTICKET", "urn:clube");
    definirConfig("CFG_SERVICOVALIDACAOTICKET", "Clube");
    definirConfig("CFG_PORTAVALIDACAOTICKET", "ClubePort");
    QString resposta;
    EXPECT_TRUE(validar(resposta));
    EXPECT_EQ(resposta, "Ticket ok.");
    // One validation costs two requests, the description first and then the call to the address
    // found in it. The action shows that the configured namespace was used.
    ASSERT_EQ(servico.pedidos().size(), 2);
    EXPECT_EQ(servico.pedidos()[0].linha, "GET /clube?wsdl HTTP/1.1");
    EXPECT_EQ(servico.pedidos()[1].caminho(), "/certo");
    EXPECT_EQ(servico.pedidos()[1].cabecalho("SOAPAction"), "\"urn:clube#valida\"");

    // A port the description does not have: nothing is sent, and the reason is told.
    definirConfig("CFG_PORTAVALIDACAOTICKET", "Nova");
    // resposta still holds the earlier text, so the next check also shows that a failure replaces
    // it.
    EXPECT_FALSE(validar(resposta));
    EXPECT_EQ(resposta, "Não foi possível ler a descrição do serviço de validação de ticket: a descrição do serviço "
                        "Clube não tem a porta Nova");
    // Two requests came before, and the third is the description read again. The call itself was
    // not posted, since no address was found for it.
    EXPECT_EQ(servico.pedidos().size(), 3);

    // The names left empty take the defaults: the default namespace names the action.
    definirConfig("CFG_WSDLVALIDACAOTICKET", "");
    definirConfig("CFG_NAMESPACEVALIDACAOTICKET", "");
    // The port setting is still "Nova", which failed a moment ago. Without a description no port
    // is looked up, so the call now goes through.
    EXPECT_TRUE(validar(resposta));
    EXPECT_EQ(servico.pedidos().back().cabecalho("SOAPAction"),
              "\"" + QByteArray(Clube::NamespacePadrao) + "#valida\"");
    EXPECT_EQ(servico.pedidos().back().caminho(), "/soap") << "no description: the end point";
}

// Which address the routine takes: an explicit one first, then the installation's description
// (description mode) or end point; with none, no interface and the reason.
TEST_F(ClubeContrato, TheRoutineTakesTheAddressItIsGivenOrTheInstallations)
{
    // The GET answer is no description at all. That is enough here, because only the first request
    // of each case is judged and not the outcome of the call.
    servico.aoPedido = [](const ServidorHttpTeste::Pedido &p) {
        return ServidorHttpTeste::responder(200, p.linha.startsWith("GET ") ? QByteArray("<x/>") : registro("T", "00"));
    };
    struct Caso
    {
        bool UseWSDL;
        const char *Addr, *descricao, *endPoint;
        const char *pedido; // the first request, or null when no interface
    };
    // An explicit address wins in both modes, while UseWSDL decides whether it is read with GET or
    // called with POST. The fallback goes one way: description mode without a description uses the
    // end point, but end point mode does not turn to the description, so the last row yields no
    // interface.
    const Caso casos[] = {{true, "", "/d", "/e", "GET /d"},       {false, "", "/d", "/e", "POST /e"},
                          {true, "", "", "/e", "POST /e"},        {false, "/x", "/d", "/e", "POST /x"},
                          {true, "/x", "/d", "/e", "GET /x"},     {true, "", "", "", nullptr},
                          {false, "", "/d", "", nullptr}};
    // An empty entry must stay an empty string. Passed through url() it would become an address of
    // the server, and the rows for a missing address would test nothing.
    const auto url = [&](const char *c) { return *c ? servico.url(c) : QString(); };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.UseWSDL) + c.Addr + "|" + c.descricao + "|" + c.endPoint);
        Clube::Interface i = Clube::Getvaredo_duravuzududuredaDezaZadu(
            c.UseWSDL, url(c.Addr), Clube::Definicoes{.descricao = url(c.descricao), .endPoint = url(c.endPoint)});
        // Without an address the failure shows when the interface is built: there is no port to
        // call, and the reason is in erro.
        if (!c.pedido) {
            EXPECT_FALSE(i.porta);
            EXPECT_FALSE(i.erro.isEmpty());
            continue;
        }
        ASSERT_TRUE(i.porta);
        const int antes = servico.pedidos().size();
        (void)i.porta->valida({.ticket = "1"});
        // At least one request is asked for, not exactly one, because in description mode others
        // could follow. The one at index antes is the first of this case.
        ASSERT_GT(servico.pedidos().size(), antes);
        // The added space ends the path, so "GET /d" cannot match a longer path that merely begins
        // the same way.
        EXPECT_TRUE(servico.pedidos()[antes].linha.startsWith(QByteArray(c.pedido) + ' '))
            << servico.pedidos()[antes].linha.toStdString();
    }
}

// The stand-in speaks the same contract, through its description: validate, write off, the used
// ticket refused, its fault, and a request under another namespace faulted.
TEST_F(ClubeContrato, TheStandInAnswersThroughItsDescription)
{
    QProcess sim;
    // The program is found through an environment variable, which must be set for this test. A
    // failed start shows the path that was tried.
    const QString programa = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath("validacao-ticket");
    sim.start(programa, {"--usuario", "caixa", "--senha", "s3gredo"});
    ASSERT_TRUE(sim.waitForStarted()) << programa.toStdString();
    ASSERT_TRUE(sim.waitForReadyRead());
    const QString linha = QString::fromUtf8(sim.readLine()).trimmed();
    ASSERT_TRUE(linha.startsWith("PORTA ")) << linha.toStdString();
    definirConfig("CFG_URLVALIDACAOTICKET", "");
    // mid(6) drops "PORTA " with its space, so a line "PORTA 8080" gives 8080. The end point was
    // cleared just before, which leaves the description as the only way to the service.
    definirConfig("CFG_WSDLVALIDACAOTICKET", QStringLiteral("http://127.0.0.1:%1/wsdl").arg(linha.mid(6)));

    QString resposta;
    EXPECT_TRUE(TMDTicket::ValidarTicket("caixa", "s3gredo", "1234", Currency::fromRaw(125000), resposta));
    EXPECT_EQ(resposta, "Ticket 1234 validado.");
    EXPECT_TRUE(TMDTicket::BaixarTicket("caixa", "s3gredo", "1234", Currency::fromRaw(125000), resposta));
    EXPECT_EQ(resposta, "Ticket 1234 baixado.");
    EXPECT_FALSE(TMDTicket::ValidarTicket("caixa", "s3gredo", "1234", Currency(5), resposta));
    EXPECT_EQ(resposta, "Ticket 1234 já utilizado.");
    EXPECT_TRUE(TMDTicket::CancelarBaixaTicket("caixa", "s3gredo", "1234", Currency(5), resposta));
    EXPECT_EQ(resposta, "Baixa do ticket 1234 cancelada.");
    // Wrong credentials come back as an ordinary refusal with the club's own message. The fault
    // for ticket 998 instead gets the prefix about a refused request.
    EXPECT_FALSE(TMDTicket::ValidarTicket("caixa", "errada", "1234", Currency(5), resposta));
    EXPECT_EQ(resposta, "Usuário ou senha do serviço inválidos.");
    EXPECT_FALSE(TMDTicket::ValidarTicket("caixa", "s3gredo", "998", Currency(5), resposta));
    EXPECT_EQ(resposta, "O serviço de validação de ticket recusou a requisição: Erro interno do clube.");
    // Credentials and ticket are good again here, so the namespace alone causes the fault.
    definirConfig("CFG_NAMESPACEVALIDACAOTICKET", "urn:outro");
    EXPECT_FALSE(TMDTicket::ValidarTicket("caixa", "s3gredo", "1234", Currency(5), resposta));
    EXPECT_EQ(resposta, "O serviço de validação de ticket recusou a requisição: Requisição SOAP inválida.");
    sim.kill();
    // Waits for the process to end, since a QProcess should not be destroyed while its program is
    // still running.
    sim.waitForFinished();

    // The password went in every record and never into the log.
    QFile log(md.ArquivoLogPDV("TICKET", QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QByteArray texto = log.readAll();
    // Finding the ticket number proves that the calls were logged, so the missing password cannot
    // be explained by an empty file.
    EXPECT_TRUE(texto.contains("1234"));
    EXPECT_FALSE(texto.contains("s3gredo"));
}

} // namespace
