// The Givex client against the stand-in: the address and the bodies, the consultation and the
// registration of an unknown document, the points issue and redemption of a sale (each made once,
// their host references kept in the sale), the reading of the XML answers, and a sale made while
// the service was down sent by the next cash reduction.
#include "FidelidadeTeste.h"

#include "cash/AberturaCaixa.h"
#include "cash/ReducaoCaixa.h"
#include "loyalty/FidelidadeCentral.h"
#include "loyalty/TMDGivexProgFide.h"

#include <QDir>
#include <QFile>

using Fidelidade::Reenvio;

// Fixture for the Givex client: it points the configuration at the local service, writes sales
// ready to be sent, and reads back the three places where a result shows: the service's log, the
// rows waiting in FIDELIDADEREQUISICAO and the references in VENDA.
class GivexTeste : public FidelidadeTeste
{
protected:
    // The service is started first because its port goes into the address. An empty chave is how a
    // test gets a refusal. The ASSERT leaves just this helper, so the calling test goes on even
    // when the service did not start.
    void ligarGivex(const QString &chave = QStringLiteral("chave-loja"))
    {
        ASSERT_TRUE(servico.iniciar());
        prompter.permitirMensagem(QStringLiteral("Enviando os dados para o Programa de Fidelidade Givex...")); // the wait notice
        // The folder in which the client leaves an answer it could not read, as GIVEX_PDV1.xml.
        md.sPathExecApli = pasta.path();
        // The two site codes differ in length, so the sale identification has to pad both: 0012
        // and 0007.
        md.sLOJ_CODFRSITE = QStringLiteral("012");
        md.sLOJ_CODLJSITE = QStringLiteral("7");
        definirConfig(QStringLiteral("CFG_FIDELIDADEZUNT"), QStringLiteral("S"));
        // Scheme and path have capitals and there is no closing slash, so the requests also rely
        // on RetoUrlPadrao() to put the address in order.
        definirConfig(QStringLiteral("CFG_ENDERECOWSZUNT"), QStringLiteral("HTTP://127.0.0.1:%1/Givex").arg(servico.porta()));
        definirConfig(QStringLiteral("CFG_CODIGOLOJAINTEGRACAOZUNT"), QStringLiteral("55"));
        definirConfig(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT"), chave);
    }
    // A finished sale of the cash date marked for Givex.
    void vendaGivex(int controle, const char *total, const char *resgate, const QString &documento)
    {
        // Written straight into VENDA, so nothing has been sent for the sale until the test asks
        // for it. Amounts come as text with a decimal comma, such as "4,25"; a resgate of "0"
        // means that no redemption is wanted.
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_VLRTOTAL, VEN_VLRRESGATEFIDELIDADE, "
                                "PDV_CODIGO, CAI_ABERTURA, VEN_FIDELIDADEZUNT, VEN_FIDELIDADECPFCNPJ) VALUES (1, :D, :V, 'F', :T, :R, 1, 1, "
                                "'S', :DOC)"),
                 {{"D", Dia}, {"V", controle}, {"T", Currency::fromString(QString::fromLatin1(total))},
                  {"R", Currency::fromString(QString::fromLatin1(resgate))}, {"DOC", documento}});
    }
    // One line for each operation made, with its parts split by blanks. Refused requests and
    // consultations leave no line, and a log not yet written reads as an empty list.
    QStringList givex() const
    {
        QFile f(QDir(pasta.filePath(QStringLiteral("servico"))).filePath(QStringLiteral("givex.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    }
    // Rows still waiting for this sale; zero means that nothing is left to resend.
    int pendentesGivex(int controle)
    {
        return int(ler(QStringLiteral("SELECT COUNT(*) FROM FIDELIDADEREQUISICAO WHERE VEN_CONTROLE = :V AND FID_TIPO = 'GIVEX'"),
                       {{"V", controle}})
                       .asInteger());
    }
    // A column name cannot be a bound parameter, so it is pasted into the statement and must be a
    // literal from the tests. A null reads as an empty string, the same as no reference.
    QString nsu(int controle, const char *coluna)
    {
        return ler(QStringLiteral("SELECT COALESCE(%1, '') FROM VENDA WHERE VEN_CONTROLE = :V").arg(QLatin1String(coluna)), {{"V", controle}})
            .asString();
    }
};

TEST_F(GivexTeste, AddressAndBodiesKeepTheirOrderAndTheSaleIdentificationPadsTheSiteCodes)
{
    ligarGivex();
    TMDGivexProgFide c(md);
    EXPECT_EQ(c.RetoUrlPadrao(), QStringLiteral("http://127.0.0.1:%1/givex/").arg(servico.porta()));
    // A scheme typed twice comes out once, and the closing slash is not doubled. The same client
    // gives the new address, so the configuration is read at each call and not kept from the
    // constructor.
    definirConfig(QStringLiteral("CFG_ENDERECOWSZUNT"), QStringLiteral("http://http://servico.exemplo/ws/"));
    EXPECT_EQ(c.RetoUrlPadrao(), QStringLiteral("http://servico.exemplo/ws/"));

    // The parts are 0012, 0007, 14052026 and 42: both site codes padded to four digits, the cash
    // date as day, month and year, then the sale number unpadded. The number stands last, so its
    // length may vary without shifting the rest.
    EXPECT_EQ(c.IdenNota({1, Dia, 42}), QStringLiteral("001200071405202642"));
    THDadosNota n;
    // The quote inside the key checks that the bodies escape text for JSON.
    n.us_ChavInte = QStringLiteral("k\"1");
    n.ui_Loja = 55;
    n.us_Doc = Documento;
    n.us_IdenNota = QStringLiteral("X1");
    // Values are in cents: 123456 is written as "1234,56", without a thousands separator, and 5 as
    // "0,05".
    n.ui_ValorNota = 123456;
    n.ui_ValorResgate = 5;
    // Compared byte for byte, as parsed JSON would hide a change in the order of the fields. The
    // consultation and the card mapping leave nsuCliente empty although us_IdenNota is set, and
    // the mapping sends the document as cpf with an empty card number.
    const struct
    {
        QByteArray corpo, esperado;
    } casos[] = {
        {c.PopuEndeConsFide(n), R"({"chaveIntegracao":"k\"1","codigoLoja":"55","numeroCartao":"12345678909","nsuCliente":"","codigoSeguranca":""})"},
        {c.PopuEndeEmisPontFide(n), R"({"chaveIntegracao":"k\"1","codigoLoja":"55","nsuCliente":"X1","numeroCartao":"12345678909","quantia":"1234,56","unidades":"","codigoPromocao":"","pontoBonus":""})"},
        {c.PopuEndeEndeResgFide(n), R"({"chaveIntegracao":"k\"1","codigoLoja":"55","nsuCliente":"X1","numeroCartao":"12345678909","pontos":"0,05","codigoSeguranca":""})"},
        {c.PopuEndeMapeCart(n), R"({"chaveIntegracao":"k\"1","codigoLoja":"55","nsuCliente":"","numeroCartao":"","cpf":"12345678909","codigoSeguranca":""})"},
    };
    for (const auto &k : casos)
        EXPECT_EQ(k.corpo, k.esperado);
}

TEST_F(GivexTeste, AnswerReadingKeepsWhatCameBeforeAnErrorAndTellsIt)
{
    md.sPathExecApli = pasta.path();
    // Fields read before an error are kept; a resultado of -1 means that no number was taken. Type
    // 1 demands an nsuHost, type 0 does not. In the first case the message loses its accent and
    // its hyphen, "exis-te" becoming "existe". In the third, saldoPontos stands before the
    // unreadable resultado and so survives as 3.
    const struct
    {
        const char *xml;
        int tipo;
        bool ok;
        const char *mensagem, *saldo;
        int resultado;
        const char *erro; // the start of the message shown
    } casos[] = {
        {"<r><mensagemErro>Certificado não exis-te</mensagemErro><nsuCliente>A</nsuCliente><resultado>1</resultado><saldoPontos>7</saldoPontos></r>",
         0, true, "Certificado nao existe", "7", 1, nullptr},
        {"<r><mensagemErro/><nsuCliente>A</nsuCliente><resultado>0</resultado><saldoPontos/></r>", 1, false, "", "", 0,
         "Erro em \"LerXMLReto\". Erro: "}, // an issue without nsuHost
        {"<r><mensagemErro>x</mensagemErro><saldoPontos>3</saldoPontos><resultado>zero</resultado></r>", 0, false, "x", "3", -1,
         "Erro em \"LerXMLReto\". Erro: "},
        {"<r><mensagemErro>y</mensagemErro><resultado>0", 0, false, "y", "", -1, "Erro em \"LerXMLReto\". Erro: "},
        // a document type: refused before its entities are expanded, nothing taken
        {"<!DOCTYPE r [<!ENTITY e \"9999\">]><r><mensagemErro>&e;</mensagemErro><nsuCliente>A</nsuCliente><resultado>1</resultado>"
         "<saldoPontos>&e;&e;</saldoPontos></r>",
         0, false, "", "", -1, "Erro em \"LerXMLReto\". Erro: documento com declaração de tipo"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.xml);
        if (k.erro)
            prompter.esperarMensagemContendo(QString::fromUtf8(k.erro));
        TMDGivexProgFide c(md);
        // An old value is planted so that the empty field checked below proves a clearing, not
        // just a field nobody had set.
        c.g_RetoXML.us_nsuHost = QStringLiteral("antigo");
        EXPECT_EQ(c.LerXMLReto(QString::fromUtf8(k.xml), k.tipo), k.ok);
        EXPECT_EQ(c.g_RetoXML.us_MensagemErro, QString::fromUtf8(k.mensagem));
        EXPECT_EQ(c.g_RetoXML.us_SaldoPontos, QString::fromUtf8(k.saldo));
        EXPECT_EQ(c.g_RetoXML.us_Resultado, k.resultado);
        EXPECT_TRUE(c.g_RetoXML.us_nsuHost.isEmpty()); // cleared at the start of every reading
        // The answer's file stays only after an error, for whoever looks into it.
        EXPECT_EQ(QFile::exists(pasta.filePath(QStringLiteral("GIVEX_PDV1.xml"))), !k.ok);
        prompter.verificarPendentes();
    }
}

TEST_F(GivexTeste, UnknownConsumerIsRegisteredAndThenKnownWithItsBalance)
{
    ligarGivex();
    {
        // A client in a scope of its own, so that nothing from this answer is carried into the
        // next consultation.
        TMDGivexProgFide c(md);
        c.g_ConsCli.us_Doc = Documento;
        EXPECT_EQ(c.ConsCli(), TRetoConsCli::rcTrue);
        EXPECT_EQ(c.g_RetoXML.us_SaldoPontos, QStringLiteral("150"));
    }
    TMDGivexProgFide c(md);
    c.g_ConsCli.us_Doc = QStringLiteral("98765432100");
    EXPECT_EQ(c.ConsCli(), TRetoConsCli::rcDocuNaoFide); // no message: the caller registers it
    EXPECT_TRUE(c.CadaDocuClie());
    // The log holds the registration alone, so the consultation before it changed nothing at the
    // service.
    EXPECT_EQ(givex(), QStringList{QStringLiteral("MAPEAMENTO 98765432100")});
    // Same client and same document as in the rcDocuNaoFide answer above; the registration is what
    // changes the result.
    EXPECT_EQ(c.ConsCli(), TRetoConsCli::rcTrue);

    // The service down: no connection, the sale is still marked by the caller.
    servico.foraDoAr(true);
    prompter.esperarMensagemContendo(QStringLiteral("Não há conexão com internet para verificar se o cliente é fidelizado."));
    // A lost connection has its own result. Taken for rcDocuNaoFide, it would make the caller
    // register a consumer who may already be known.
    EXPECT_EQ(c.ConsCli(), TRetoConsCli::rcInternet);
}

// As the Quirm client's: the small progress window at 40, 80 and 100 %, closed at the end; the
// no-connection notice only when asked for.
TEST_F(GivexTeste, TheConnectionTestShowsItsProgressAndClosesIt)
{
    ligarGivex();
    struct Caso { bool fora, exibir; QStringList passos; };
    // The notice falls between 80 and 100, and the window still runs to its end and closes. In the
    // third case nothing is told, yet the result is false: a caller that wants silence has to look
    // at the return value.
    const Caso casos[] = {{false, true, {"40", "80", "100", "fechada"}},
                          {true, true, {"40", "80", "aviso", "100", "fechada"}},
                          {true, false, {"40", "80", "100", "fechada"}}};
    for (const Caso &k : casos) {
        servico.foraDoAr(k.fora);
        // The steps are compared as a whole list, so what the previous pass recorded has to go
        // first.
        prompter.limpar();
        if (k.fora && k.exibir)
            prompter.esperarMensagemContendo(QStringLiteral("Não há conexão com internet para verificar se o cliente é fidelizado."));
        TMDGivexProgFide cliente(md);
        EXPECT_EQ(cliente.TestConeInte(k.exibir), !k.fora);
        EXPECT_EQ(passosProgresso(), k.passos) << k.fora << k.exibir;
    }
}

TEST_F(GivexTeste, SaleIsIssuedAndRedeemedOnceAndItsHostReferencesKept)
{
    ligarGivex();
    vendaGivex(5, "30,00", "0", Documento);
    vendaGivex(6, "20,50", "4,25", Documento);
    // A new client for each sale, so that no answer to sale 5 can serve sale 6.
    for (int venda : {5, 6}) {
        TMDGivexProgFide c(md);
        EXPECT_TRUE(c.EnviDadosNota({1, Dia, venda}));
    }
    const QStringList feitos = givex();
    // Sale 5 asks for no redemption and makes one line; sale 6 makes two, the issue before the
    // redemption.
    ASSERT_EQ(feitos.size(), 3) << feitos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(feitos[0].startsWith(QStringLiteral("EMISSAO 00120007140520265 12345678909 30,00 "))) << feitos[0].toStdString();
    EXPECT_TRUE(feitos[1].startsWith(QStringLiteral("EMISSAO 00120007140520266 12345678909 20,50 "))) << feitos[1].toStdString();
    EXPECT_TRUE(feitos[2].startsWith(QStringLiteral("RESGATE 00120007140520266 12345678909 4,25 "))) << feitos[2].toStdString();
    // The fifth part of the line, index 4, is the reference given by the service; the sale has to
    // keep that very text.
    EXPECT_EQ(nsu(5, "VEN_NSUHOSTEMISSAOFIDELIDADE"), feitos[0].section(QLatin1Char(' '), 4));
    EXPECT_EQ(nsu(5, "VEN_NSUHOSTRESGATEFIDELIDADE"), QString()); // no redemption asked
    EXPECT_EQ(nsu(6, "VEN_NSUHOSTRESGATEFIDELIDADE"), feitos[2].section(QLatin1Char(' '), 4));
    EXPECT_EQ(pendentesGivex(5) + pendentesGivex(6), 0);

    // Sent again: the references already held, nothing goes out, nothing is made twice.
    TMDGivexProgFide c(md);
    // The result is true although nothing is sent: the references kept in the sale mark its
    // requests as done. Without them a resend would give the points twice.
    EXPECT_TRUE(c.EnviDadosNota({1, Dia, 6}));
    EXPECT_EQ(givex().size(), 3);
}

TEST_F(GivexTeste, RefusalKeepsTheRowWithTheAnswerAndAnUnknownDocumentIsFinal)
{
    ligarGivex(QString()); // no key: the service refuses
    vendaGivex(5, "10,00", "0", Documento);
    // Declared before the client, which gets a pointer to it, so the list outlives the client.
    ListaFalhasFidelidade falhas;
    TMDGivexProgFide c(md);
    c.gst_RetoProgFide = &falhas;
    EXPECT_FALSE(c.EnviDadosNota({1, Dia, 5}));
    // The row stays after a refusal, with the answer and the address used, so the request can be
    // looked into and sent again.
    EXPECT_EQ(pendentesGivex(5), 1);
    EXPECT_TRUE(ler(QStringLiteral("SELECT FID_RETORNO FROM FIDELIDADEREQUISICAO WHERE VEN_CONTROLE = 5")).asString().contains(
        QStringLiteral("<resultado>9</resultado>")));
    EXPECT_TRUE(ler(QStringLiteral("SELECT FID_URL FROM FIDELIDADEREQUISICAO WHERE VEN_CONTROLE = 5")).asString().endsWith(
        QStringLiteral("/givex/EmissaoPontosFidelidade")));
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_TRUE(falhas[0].endsWith(QStringLiteral("Motivo Rejeição: Chave de integracao invalida"))) << falhas[0].toStdString();
    EXPECT_EQ(nsu(5, "VEN_NSUHOSTEMISSAOFIDELIDADE"), QString());

    // A refused issue is still followed by the sale's redemption, itself refused here: the last
    // row left names it.
    vendaGivex(8, "10,00", "2,00", Documento);
    TMDGivexProgFide r(md);
    EXPECT_FALSE(r.EnviDadosNota({1, Dia, 8}));
    EXPECT_TRUE(ler(QStringLiteral("SELECT FIRST 1 FID_URL FROM FIDELIDADEREQUISICAO WHERE VEN_CONTROLE = 8 ORDER BY FID_CODIGO DESC"))
                    .asString()
                    .endsWith(QStringLiteral("/givex/ResgateFidelizacao")));

    // A document the programme does not know: final, the rows go and nothing follows.
    definirConfig(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT"), QStringLiteral("chave"));
    vendaGivex(7, "10,00", "2,00", QStringLiteral("11111111111"));
    TMDGivexProgFide d(md);
    // True means here that nothing is left to do, not that points were given: the rows are gone
    // and the redemption of 2,00 was not tried. Sending an unknown document again would bring the
    // same answer each time.
    EXPECT_TRUE(d.EnviDadosNota({1, Dia, 7}));
    EXPECT_EQ(pendentesGivex(7), 0);
    // Also shows that the refused requests of sales 5 and 8 made no operation.
    EXPECT_TRUE(givex().isEmpty());
}

// The service down while the sale was finished; the cash reduction's resend sends it once.
TEST_F(GivexTeste, SaleMadeWhileTheServiceIsDownIsSentByTheNextReduction)
{
    ligarGivex();
    vendaGivex(5, "18,90", "0", Documento);
    // Taken down only after the configuration is complete, so the connection is the one thing that
    // fails.
    servico.foraDoAr(true);
    {
        TMDGivexProgFide c(md);
        EXPECT_FALSE(c.EnviDadosNota({1, Dia, 5}));
    }
    ASSERT_EQ(pendentesGivex(5), 1);
    // No answer came, so the row keeps the client's own text in its place.
    EXPECT_EQ(ler(QStringLiteral("SELECT FID_RETORNO FROM FIDELIDADEREQUISICAO WHERE VEN_CONTROLE = 5")).asString(),
              QStringLiteral("Está sem conexão com a internet."));
    prompter.esperarMensagem(
        QStringLiteral("Exitem dados do Programa de Fidelidade que precisam ser enviados. Verifique sua conexão com a Internet"));
    // A resend with the service still down has to say so in its result and leave the row for the
    // next try.
    EXPECT_EQ(Fidelidade::EnviVendProgFide(md, TTpProgFide::tpfGivex), Reenvio::SemConexao);
    EXPECT_EQ(pendentesGivex(5), 1);

    servico.foraDoAr(false);
    auto &srv = AberturaServicos::instancia();
    // Kept to be put back below: the replacement captures this test object, which is gone once the
    // test ends.
    const auto antes = srv.enviarFidelidade;
    srv.enviarFidelidade = [this] { Fidelidade::EnviVendProgFideTodos(md); };
    ReducaoCaixa reducao(true);
    reducao.btConfirmarHabilitado = true;
    reducao.nivelAcesso = 2;
    reducao.cedPDV = QStringLiteral("1");
    reducao.dedData = Dia;
    reducao.lblAbertura = 1;
    // The "no" stops the reduction itself. The sale is sent all the same, because the resend has
    // already run by then.
    prompter.responder(false, QStringLiteral("Confirma a redução de caixa?"));
    EXPECT_FALSE(reducao.Confirmar()); // the resend runs before the question
    srv.enviarFidelidade = antes;
    EXPECT_EQ(pendentesGivex(5), 0);
    // Three tries, one issue: the two made with the service down left nothing behind at the
    // service.
    ASSERT_EQ(givex().size(), 1);
    EXPECT_TRUE(givex()[0].startsWith(QStringLiteral("EMISSAO 00120007140520265 12345678909 18,90 "))) << givex()[0].toStdString();
}
