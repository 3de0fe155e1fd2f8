// The meal-ticket client against a loopback peer that misbehaves: it points elsewhere, drips,
// never stops, drops the connection in the middle of a write-off.
#include "FinalizaFixture.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "sale/finalize/TMDTicket.h"
#include "support/ServidorHttpTeste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

namespace {

using Acao = ServidorHttpTeste::Acao;

// The club's reply: its record with that status and message.
QByteArray registro(const QString &status, const QString &message)
{
    return QStringLiteral("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<SOAP-ENV:Body><NS1:r xmlns:NS1=\"urn:clube\"><return><status>%1</status><message>%2</message>"
                          "</return></NS1:r></SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(status.toHtmlEscaped(), message.toHtmlEscaped())
        .toUtf8();
}

const char *const kQuedaBaixa = "A comunicação com o serviço de validação de ticket caiu durante a operação do ticket "
                                "2222 e não será repetida. A situação do ticket será consultada no serviço.";

class TicketRede : public FinalizaFixture
{
protected:
    void SetUp() override
    {
        FinalizaFixture::SetUp();
        definirConfig("CFG_URLVALIDACAOTICKET", servico.url("/soap"));
        executar("INSERT INTO CADVALIDACAOTICKET (VAL_CODIGO, VAL_DESCRICAO, VAL_LEGENDATICKET, VAL_TAMANHOTICKET, "
                 "VAL_USUARIO, VAL_SENHA, VAL_ATIVO) VALUES (7, 'Ticket Refeição', 'Ticket', 12, 'caixa', :S, 'S')",
                 {{"S", Untfuncoes::Criptografar("s3gredo", U_cipher::cipherKey(U_cipher::CipherKey::StringBasica))}});
        prompter.permitirMensagem("Aguarde, validando ticket online...")
            .permitirMensagem("Aguarde, baixando ticket online...")
            .permitirMensagem("Aguarde, cancelando baixa do ticket online...");
    }
    void TearDown() override
    {
        TMDTicket::DefinirTempoLimite(0);
        FinalizaFixture::TearDown();
    }
    bool validar(QString &resposta, qint64 *ms = nullptr)
    {
        QElapsedTimer t;
        t.start();
        const bool ok = TMDTicket::ValidarTicket("caixa", "s3gredo", "1234", Currency(5), resposta);
        if (ms)
            *ms = t.elapsed();
        return ok;
    }
    // A sale paid with ticket 2222, validated at the sale and not yet written off.
    void ticketValidado()
    {
        venda = abrirVenda({"1"});
        gravarVenda();
        executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                 "VALUES (1, :D, :V, 1, 5, 5)",
                 {{"D", Dia}, {"V", venda}});
        executar("INSERT INTO RELVENDAFINALTICKET (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, VAL_CODIGO, VAL_TICKET, "
                 "VAL_STATUS) VALUES (1, :D, :V, 1, 7, '2222', '1')",
                 {{"D", Dia}, {"V", venda}});
    }
    // The write-off's connection drops; the service's answer to a consult drops too until
    // `consultaResponde` is set, and then says the ticket was written off after all.
    void derrubarBaixa(const bool &consultaResponde)
    {
        servico.aoPedido = [&consultaResponde](const ServidorHttpTeste::Pedido &p) {
            Acao a;
            if (p.cabecalho("SOAPAction").endsWith("#utiliza\"") || !consultaResponde)
                a.tipo = Acao::Derrubar;
            else
                a = ServidorHttpTeste::responder(200, registro("F", "01Ticket 2222 já utilizado."));
            return a;
        };
    }
    // The requests of one operation, told by their SOAP action.
    int pedidosDe(const char *operacao) const
    {
        int n = 0;
        for (const ServidorHttpTeste::Pedido &p : servico.pedidos())
            n += p.cabecalho("SOAPAction").endsWith("#" + QByteArray(operacao) + '"') ? 1 : 0;
        return n;
    }
    QString estado() { return ler("SELECT VAL_STATUS FROM RELVENDAFINALTICKET WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(); }

    ServidorHttpTeste servico;
};

// A redirect is an answer of its own, never followed: the other address gets neither the
// credentials nor the chance to say "valid".
TEST_F(TicketRede, ARedirectIsRefusedAndTheOtherAddressNeverSeesTheCredentials)
{
    ServidorHttpTeste outro;
    outro.aoPedido = [](const ServidorHttpTeste::Pedido &) {
        return ServidorHttpTeste::responder(200, registro("T", "00ok"));
    };
    for (const int status : {301, 302, 307, 308}) {
        SCOPED_TRACE(status);
        servico.aoPedido = [&outro, status](const ServidorHttpTeste::Pedido &) {
            return ServidorHttpTeste::responder(status, {}, "Location: " + outro.url("/soap").toLatin1() + "\r\n");
        };
        QString resposta;
        EXPECT_FALSE(validar(resposta));
        EXPECT_EQ(resposta, QStringLiteral("O serviço de validação de ticket tentou desviar a requisição para outro "
                                           "endereço (%1); a requisição não foi seguida.")
                                .arg(outro.url("/soap")));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(outro.conexoes(), 0);
    ASSERT_EQ(servico.pedidos().size(), 4);
    EXPECT_TRUE(servico.pedidos()[0].corpo.contains("s3gredo")) << "the credentials went to the service only";
}

// The deadline covers the whole exchange: a peer that keeps the line alive with one byte at a
// time ends at it, however valid the answer it is spelling out.
TEST_F(TicketRede, ADrippingServiceEndsAtTheDeadline)
{
    Acao gota = ServidorHttpTeste::responder(200, registro("T", "00Ticket 1234 validado."));
    gota.tipo = Acao::Gotejar;
    gota.intervaloMs = 50; // about 7 s for the whole answer
    servico.aoPedido = [gota](const ServidorHttpTeste::Pedido &) { return gota; };
    TMDTicket::DefinirTempoLimite(700);
    QString resposta;
    qint64 ms = 0;
    EXPECT_FALSE(validar(resposta, &ms));
    EXPECT_EQ(resposta, "O serviço de validação de ticket não respondeu a tempo.");
    EXPECT_GE(ms, 650);
    EXPECT_LT(ms, 2500);
    EXPECT_GT(servico.bytesEnviados(), 3) << "the peer was dripping while the client waited";
}

// An answer without end, or one that announces more than an answer can be, is cut at the cap.
TEST_F(TicketRede, AnEndlessOrOversizedAnswerEndsAtTheSizeCap)
{
    Acao semFim;
    semFim.tipo = Acao::SemFim;
    struct Caso { Acao acao; bool semFim; };
    const Caso casos[] = {{semFim, true},
                          {ServidorHttpTeste::responder(200, QByteArray(8 * 1024 * 1024, ' ') + registro("T", "00ok")), false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.semFim ? "sem fim" : "anunciada");
        const Acao a = c.acao;
        ServidorHttpTeste peer;
        peer.aoPedido = [a](const ServidorHttpTeste::Pedido &) { return a; };
        definirConfig("CFG_URLVALIDACAOTICKET", peer.url("/soap"));
        QString resposta;
        EXPECT_FALSE(validar(resposta));
        EXPECT_EQ(resposta, "Resposta inválida do serviço de validação de ticket.");
        if (c.semFim) {
            EXPECT_LT(peer.bytesEnviados(), 4 * 1024 * 1024) << "the client stopped reading at the cap";
        }
    }
}

// The service's words reach the log bounded and with its line breaks escaped: it cannot write
// lines of its own into our log.
TEST_F(TicketRede, TheServicesMessageIsLoggedBoundedAndEscaped)
{
    const QString forjada = QStringLiteral("recusado\n14/05/2026 12:00:00 Ticket 9999: aceito");
    servico.aoPedido = [&](const ServidorHttpTeste::Pedido &) {
        return ServidorHttpTeste::responder(200, registro("F", "01" + forjada + QString(5000, QLatin1Char('z'))));
    };
    QString resposta;
    EXPECT_FALSE(validar(resposta));
    QFile log(md.ArquivoLogPDV("TICKET", QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("recusado\\n14/05/2026 12:00:00 Ticket 9999: aceito"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("\n14/05/2026 12:00:00 Ticket 9999")));
    EXPECT_FALSE(texto.contains(QString(300, QLatin1Char('z'))));
}

// A write-off whose connection drops is sent once: Qt's own resend is refused, the operator is
// told, and the outcome is asked of the service, not guessed by sending it again.
TEST_F(TicketRede, AWriteOffCutOffIsNeverSentTwiceAndTheOperatorIsTold)
{
    ticketValidado();
    bool consultaResponde = false;
    derrubarBaixa(consultaResponde);
    const QString queda = QStringLiteral("0 ") + QString::fromUtf8(kQuedaBaixa);
    EXPECT_EQ(TMDTicket::SincronizarValidacaoTicket(1), 0);
    EXPECT_EQ(pedidosDe("utiliza"), 1);
    const int consultas = pedidosDe("valida"); // a consult may be resent: it changes nothing
    EXPECT_GE(consultas, 1) << "the outcome was asked";
    EXPECT_EQ(estado(), "1") << "unknown outcome: left as it was";
    EXPECT_EQ(avisosConexao.count(queda), 1) << avisosConexao.join('|').toStdString();

    // The next run asks again before anything else: the service took the write-off after all.
    consultaResponde = true;
    EXPECT_EQ(TMDTicket::SincronizarValidacaoTicket(1), 1);
    EXPECT_EQ(pedidosDe("utiliza"), 1);
    EXPECT_EQ(pedidosDe("valida"), consultas + 1);
    EXPECT_EQ(estado(), "2");
    EXPECT_EQ(avisosConexao.count(queda), 1);
    prompter.verificarPendentes();
}

// The write-off whose outcome is unknown is remembered in the data folder, so a program started
// again asks the service before it could send it a second time.
TEST_F(TicketRede, AWriteOffWhoseOutcomeIsUnknownIsRememberedAcrossARestart)
{
    ticketValidado();
    bool consultaResponde = false;
    derrubarBaixa(consultaResponde);
    EXPECT_EQ(TMDTicket::SincronizarValidacaoTicket(1), 0);
    EXPECT_TRUE(avisosConexao.contains(QStringLiteral("0 ") + QString::fromUtf8(kQuedaBaixa))) << avisosConexao.join('|').toStdString();
    QFile pendentes(TMDTicket::ArquivoTicketsAConsultar());
    ASSERT_TRUE(pendentes.open(QIODevice::ReadOnly)) << pendentes.fileName().toStdString();
    EXPECT_FALSE(pendentes.readAll().trimmed().isEmpty());
    pendentes.close();

    consultaResponde = true;
    EXPECT_EQ(TMDTicket::SincronizarValidacaoTicket(1), 1);
    EXPECT_EQ(pedidosDe("utiliza"), 1);
    EXPECT_FALSE(QFile::exists(pendentes.fileName())) << "nothing left to ask";
    prompter.verificarPendentes();
}

// The run after a sale with a service that drops every call: the operator is told once and the run
// ends there; the second ticket is not sent, it waits for the next run.
TEST_F(TicketRede, AFailingServiceIsToldOnceAndEndsTheRun)
{
    ticketValidado();
    const int primeira = venda;
    venda = abrirVenda({"1"});
    gravarVenda();
    executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
             "VALUES (1, :D, :V, 1, 5, 5)",
             {{"D", Dia}, {"V", venda}});
    executar("INSERT INTO RELVENDAFINALTICKET (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, VAL_CODIGO, VAL_TICKET, "
             "VAL_STATUS) VALUES (1, :D, :V, 1, 7, '3333', '1')",
             {{"D", Dia}, {"V", venda}});
    servico.aoPedido = [](const ServidorHttpTeste::Pedido &) {
        Acao a;
        a.tipo = Acao::Derrubar;
        return a;
    };
    EXPECT_EQ(TMDTicket::SincronizarValidacaoTicket(1), 0);
    EXPECT_EQ(avisosConexao.size(), 1) << avisosConexao.join('|').toStdString();
    EXPECT_EQ(pedidosDe("utiliza"), 1);
    EXPECT_EQ(estado(), "1");
    venda = primeira;
    EXPECT_EQ(estado(), "1");
    prompter.verificarPendentes();
}

} // namespace
