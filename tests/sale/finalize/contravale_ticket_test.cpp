// Credit vouchers offered as payment and tickets validated on line by the stand-in service.
#include "FinalizaFixture.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/security/Segredo.h"
#include "sale/finalize/TMDTicket.h"
#include "sale/finalize/ValidacaoContraVale.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTcpServer>

namespace {

using R = ValidacaoContraVale::Resultado;

// Five vouchers of 25, each numbered for the state it stands for: 123 and 40 are good, 124 is
// cancelled, 125 is received, and 126 is good by its own row but already tied to a payment. The
// questions expected in the tests depend on these rows, so changing a state or a value here
// changes which message a number brings up.
class ContraVale : public FinalizaFixture
{
protected:
    void SetUp() override
    {
        FinalizaFixture::SetUp();
        executar("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_VALOR, CVA_SITUACAO) VALUES (1, 123, 25, 'E')");
        // The state is stored in lower case on purpose: the table of questions expects CANCELADO
        // for 124, so the comparison has to ignore case.
        executar("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_VALOR, CVA_SITUACAO) VALUES (1, 124, 25, 'c')");
        executar("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_VALOR, CVA_SITUACAO) VALUES (1, 125, 25, 'R')");
        executar("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_VALOR, CVA_SITUACAO) VALUES (1, 126, 25, 'E')");
        executar("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_VALOR, CVA_SITUACAO) VALUES (1, 40, 25, 'E')");
        // Voucher 126 keeps the state 'E' in its own table; this link to a customer's payment is
        // what makes it count as received.
        executar("INSERT INTO RELVENDACLIENTEPAGTOFINALCV (LOJ_CODIGO, VCL_CONTROLE, VCL_NUMPAGTO, CVA_CODIGO) VALUES (1, 1, 1, 126)");
    }
};

TEST_F(ContraVale, ZeroAmountRefusedBeforeTheWindow)
{
    // Messages are queued before the call that shows them, because the dialog raises them from
    // inside that call. Here it is Abrir itself that refuses, so Confirmar is never reached.
    prompter.esperarMensagem("O valor do contra-vale deve ser maior que zero.");
    ValidacaoContraVale v(Currency(), {}, false);
    EXPECT_FALSE(v.Abrir());
}

TEST_F(ContraVale, ValidVoucherAcceptedAtOnce)
{
    ValidacaoContraVale v(Currency(25), {}, false);
    ASSERT_TRUE(v.Abrir());
    // State 'E' and an amount equal to the stored 25 leave nothing to ask, so no answer is queued
    // and the first attempt is accepted.
    EXPECT_EQ(v.Confirmar("123"), R::Aceito);
    EXPECT_EQ(v.CVA_CODIGO(), 123);
}

TEST_F(ContraVale, QuestionsThatASupervisorMayOverride)
{
    struct Caso { const char *numero; Currency valor; const char *pergunta; };
    // 999 has no row at all. 123 is a good voucher, but 20 is asked against the 25 stored, so the
    // amount alone raises its question. 125 and 126 reach the same text by different ways: one
    // through its state, the other through its link to a payment.
    const Caso casos[] = {
        {"999", Currency(25), "Contra-vale não encontrado. Deseja aceitá-lo mesmo assim?"},
        {"124", Currency(25), "Contra-vale CANCELADO.\nDeseja aceitá-lo mesmo assim?"},
        {"125", Currency(25), "Contra-vale já RECEBIDO.\nDeseja aceitá-lo mesmo assim?"},
        {"123", Currency(20), "O valor não confere.\nDeseja aceitá-lo mesmo assim?"},
        {"126", Currency(25), "Contra-vale já RECEBIDO.\nDeseja aceitá-lo mesmo assim?"},
    };
    // Three attempts on one dialog: the operator says no, then says yes but the supervisor's
    // window is cancelled, then says yes and the supervisor approves. The dialog has to stay
    // usable after the first two.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        ValidacaoContraVale v(c.valor, {}, true);
        ASSERT_TRUE(v.Abrir());
        prompter.responder(false, QString::fromUtf8(c.pergunta));
        EXPECT_EQ(v.Confirmar(c.numero), R::Permanece);
        prompter.responder(true).cancelarAutorizacao();
        EXPECT_EQ(v.Confirmar(c.numero), R::Permanece);
        // Neither refused attempt may leave a voucher number behind, or a caller reading the code
        // would take a voucher that nobody approved.
        EXPECT_EQ(v.CVA_CODIGO(), 0);
        prompter.responder(true).autorizar("ANA", "4826");
        EXPECT_EQ(v.Confirmar(c.numero), R::Aceito);
        EXPECT_EQ(v.CVA_CODIGO(), QString::fromUtf8(c.numero).toInt());
        // Checked inside the loop so that an unused answer is reported under its own number
        // instead of being consumed by the next case.
        prompter.verificarPendentes();
    }
}

TEST_F(ContraVale, AlreadyInThisSaleCannotBeOverridden)
{
    abrirVenda({"1"});
    (void)md.IncluirVendaFinal(1, Currency(25));
    // The sale needs its payment of 25 before the voucher is recorded. Voucher 123 would otherwise
    // pass at once, as the earlier test shows, so its refusal can come from nothing but this
    // record.
    md.IncluirContraValeRecebido(123);
    ValidacaoContraVale v(Currency(25), {}, false);
    ASSERT_TRUE(v.Abrir());
    prompter.esperarMensagem("Contra-Vale já lançado nesta venda.");
    // No yes/no answer and no supervisor are queued: a repeated voucher gets a plain message and
    // the dialog stays open.
    EXPECT_EQ(v.Confirmar("123"), R::Permanece);

    // The second argument carries voucher numbers in brackets, here 12 and 40. Voucher 40 is good
    // in the table and has the right amount, so being in this list is what refuses it.
    ValidacaoContraVale conta(Currency(25), "[12][40]", false);
    ASSERT_TRUE(conta.Abrir());
    prompter.esperarMensagem("Contra-Vale já lançado nesta venda.");
    EXPECT_EQ(conta.Confirmar("40"), R::Permanece);

    prompter.esperarMensagem("Preencha o campo NÚMERO.");
    // A lone space counts as blank and leaves the field selected, while "12a" is not a number and
    // gets the field emptied. The two results tell the window what to do with the text.
    EXPECT_EQ(conta.Confirmar(" "), R::CampoSelecionado);
    prompter.esperarMensagem("Número inválido.");
    EXPECT_EQ(conta.Confirmar("12a"), R::CampoEsvaziado);
}

// The stand-in validation service on a free loopback port.
class Ticket : public FinalizaFixture
{
protected:
    // The order matters: the service must be running and have announced its port before the
    // address can be configured, and the base fixture must be up before the configuration and the
    // inserts.
    void SetUp() override
    {
        FinalizaFixture::SetUp();
        const QString programa = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath("validacao-ticket");
        servico.start(programa, {"--usuario", "caixa", "--senha", "s3gredo"});
        ASSERT_TRUE(servico.waitForStarted()) << programa.toStdString();
        // The port is unknown until the service writes its first line; reading before any output
        // has arrived would give an empty line and fail the prefix check.
        ASSERT_TRUE(servico.waitForReadyRead());
        const QString linha = QString::fromUtf8(servico.readLine()).trimmed();
        ASSERT_TRUE(linha.startsWith("PORTA ")) << linha.toStdString();
        // "PORTA " is six characters long, so a line such as "PORTA 40123" gives 40123.
        porta = linha.mid(6).toInt();
        definirConfig("CFG_URLVALIDACAOTICKET", QStringLiteral("http://127.0.0.1:%1/validar").arg(porta));
        // The spaces around the caption are deliberate, as a test expects it trimmed. The password
        // goes in under the old text cipher, so the tests that use service 7 also go through the
        // reading of an old password.
        executar("INSERT INTO CADVALIDACAOTICKET (VAL_CODIGO, VAL_DESCRICAO, VAL_LEGENDATICKET, VAL_TAMANHOTICKET, "
                 "VAL_USUARIO, VAL_SENHA, VAL_ATIVO) VALUES (7, 'Ticket Refeição', ' Nº do ticket ', 12, 'caixa', :S, 'S')",
                 {{"S", Untfuncoes::Criptografar("s3gredo", U_cipher::cipherKey(U_cipher::CipherKey::StringBasica))}});
        // Service 8 is inactive, and its user and password are not those the service was started
        // with.
        executar("INSERT INTO CADVALIDACAOTICKET (VAL_CODIGO, VAL_DESCRICAO, VAL_LEGENDATICKET, VAL_TAMANHOTICKET, "
                 "VAL_USUARIO, VAL_SENHA, VAL_ATIVO) VALUES (8, 'Antigo', 'Ticket', 5, 'x', 'y', 'N')");
        prompter.permitirMensagem("Aguarde, validando ticket online...");
    }
    void TearDown() override
    {
        // The time limit is static, so the one a test sets would outlive it and shorten the waits
        // of the tests that follow.
        TMDTicket::DefinirTempoLimite(0);
        servico.kill();
        // kill only asks for the end of the process; waiting for it keeps the QProcess from being
        // destroyed while its child still runs.
        servico.waitForFinished();
        FinalizaFixture::TearDown();
    }
    QProcess servico;
    // Kept so that a test which points the address at a dead port can point it back to the running
    // service.
    int porta = 0;
};

TEST_F(Ticket, ValidatedAndRefusedByTheService)
{
    // Currency holds four decimals, so the raw 125000 is 12.50.
    ValidacaoTicket t(Currency::fromRaw(125000), 7);
    EXPECT_EQ(t.servico().VAL_CODIGO, 7);
    EXPECT_EQ(t.servico().VAL_LEGENDATICKET, "Nº do ticket");
    EXPECT_EQ(t.servico().VAL_TAMANHOTICKET, 12);

    prompter.esperarMensagem("Preencha o campo TICKET.");
    EXPECT_FALSE(t.Confirmar(""));
    prompter.esperarMensagem("Ticket 1233 já utilizado.");
    EXPECT_FALSE(t.Confirmar("1233"));
    // The refused 1233 leaves the result empty; it is filled by the accepted 1234 below.
    EXPECT_EQ(t.sVAL_TICKET(), "");
    ASSERT_TRUE(t.Confirmar("1234"));
    EXPECT_EQ(t.sVAL_TICKET(), "1234");
    EXPECT_TRUE(avisosConexao.isEmpty()) << "the service answered: no connection notice";
}

// The store's password at the service is kept under the secrets' key: a password the program kept
// under its old text cipher is read and stored again under the secrets' key by that reading; one
// under another installation's key opens nothing and is left as it is.
TEST_F(Ticket, ThePasswordIsKeptUnderTheSecretsKeyAndAnOldOneIsConvertedWhenRead)
{
    const QString antiga = Untfuncoes::Criptografar("s3gredo", U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));
    // Enciphered before the key is changed below, so this value belongs to the key the program
    // goes on using.
    const QString segredo = Segredo::cifrar("s3gredo");
    Segredo::definirChave(QStringLiteral("chave de outra instalação"));
    const QString deOutra = Segredo::cifrar("s3gredo");
    // The key is shared state, so it is put back before any dialog reads a password. Left on the
    // other installation's key, the second case would fail to open and the third would open.
    Segredo::definirChave({});
    struct Caso
    {
        const char *nome;
        QString guardada;
        bool aceita; // the service takes the password read
    };
    const Caso casos[] = {
        {"kept under the old text cipher", antiga, true},
        {"kept under the secrets' key", segredo, true},
        {"kept under another installation's key", deOutra, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The row is rewritten for each case, because a successful reading may have replaced the
        // stored value in the case before. The dialog is created after it so that it meets the new
        // value.
        executar("UPDATE CADVALIDACAOTICKET SET VAL_SENHA = :S WHERE VAL_CODIGO = 7", {{"S", c.guardada}});
        ValidacaoTicket t(Currency::fromRaw(125000), 7);
        if (!c.aceita)
            prompter.esperarMensagem("Usuário ou senha do serviço inválidos.");
        // The same ticket passes in two cases, since validating does not use it up; that takes a
        // write-off.
        EXPECT_EQ(t.Confirmar("1234"), c.aceita);
        const QString agora = ler("SELECT VAL_SENHA FROM CADVALIDACAOTICKET WHERE VAL_CODIGO = 7").asString();
        if (c.aceita) {
            EXPECT_TRUE(Segredo::cifrado(agora)) << agora.toStdString();
            // A value that fails to open becomes an empty string here, so the comparison fails
            // cleanly instead of reading an empty optional.
            EXPECT_EQ(Segredo::decifrar(agora).value_or(QString()), "s3gredo");
        } else {
            EXPECT_EQ(agora, c.guardada) << "a value that does not open is never overwritten";
        }
        EXPECT_TRUE(prompter.semRespostasPendentes());
    }
    // The log names the service, never the password.
    QFile log(md.ArquivoLogGeral());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QByteArray texto = log.readAll();
    // This line is written by the conversion of the first case, so finding it also shows that the
    // conversion is logged under the service's number.
    EXPECT_TRUE(texto.contains("Senha do serviço de validação de ticket 7 gravada com a chave dos segredos."));
    EXPECT_FALSE(texto.contains("s3gredo"));
}

TEST_F(Ticket, InactiveServiceRowGivesCodeZeroAndTheServiceRefusesItsCredentials)
{
    // Row 8 exists but is inactive, and the dialog treats it as absent: code 0, no caption and
    // size 0. The request is still sent, and the refusal comes from the service.
    ValidacaoTicket t(Currency(10), 8);
    EXPECT_EQ(t.servico().VAL_CODIGO, 0);
    EXPECT_EQ(t.servico().VAL_LEGENDATICKET, "");
    EXPECT_EQ(t.servico().VAL_TAMANHOTICKET, 0);
    prompter.esperarMensagem("Usuário ou senha do serviço inválidos.");
    EXPECT_FALSE(t.Confirmar("1234"));
}

TEST_F(Ticket, ServiceDownOrSilentIsNotAcceptedAndTheCredentialsStayOutOfTheLog)
{
    // A port nobody listens on: take a free one and let it go.
    int livre = 0;
    {
        // Port 0 lets the system pick a free port, and the end of this block releases it. Were the
        // server still listening, the connection would open and the call would time out instead of
        // failing.
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        livre = s.serverPort();
    }
    definirConfig("CFG_URLVALIDACAOTICKET", QStringLiteral("http://127.0.0.1:%1/validar").arg(livre));
    // Each failed call shows the connection-error notice (port 0) with its reason, and the
    // dialog tells the reason again; a refusal of the service's own shows no notice.
    ValidacaoTicket t(Currency(10), 7);
    // Just the start of the text is matched, since the reason after it comes from the network
    // layer.
    prompter.esperarMensagemContendo("Falha na comunicação com o serviço de validação de ticket");
    EXPECT_FALSE(t.Confirmar("1234"));
    ASSERT_EQ(avisosConexao.size(), 1);
    EXPECT_TRUE(avisosConexao[0].startsWith("0 Falha na comunicação com o serviço de validação de ticket"))
        << avisosConexao[0].toStdString();

    // The stand-in never answers ticket 999: the time limit ends the wait.
    definirConfig("CFG_URLVALIDACAOTICKET", QStringLiteral("http://127.0.0.1:%1/validar").arg(porta));
    // Set low so the test does not wait long; the dialog created earlier follows both this limit
    // and the new address, so neither is fixed at its construction.
    TMDTicket::DefinirTempoLimite(300);
    prompter.esperarMensagem("O serviço de validação de ticket não respondeu a tempo.");
    EXPECT_FALSE(t.Confirmar("999"));
    EXPECT_EQ(t.sVAL_TICKET(), "");
    // value() gives an empty string when the index is out of range, so a missing notice fails the
    // comparison instead of stopping the run.
    EXPECT_EQ(avisosConexao.value(1), "0 O serviço de validação de ticket não respondeu a tempo.");

    definirConfig("CFG_URLVALIDACAOTICKET", "");
    prompter.esperarMensagem("Serviço de validação de ticket não configurado.");
    EXPECT_FALSE(t.Confirmar("1234"));
    EXPECT_EQ(avisosConexao.value(2), "0 Serviço de validação de ticket não configurado.");
    // One notice for each of the three failures: connection refused, time limit, no address.
    EXPECT_EQ(avisosConexao.size(), 3);

    // The service's log has the tickets, never the password.
    QFile log(md.ArquivoLogPDV("TICKET", QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QByteArray texto = log.readAll();
    EXPECT_TRUE(texto.contains("1234"));
    EXPECT_FALSE(texto.contains("s3gredo"));
    // The user followed by a colon is how a user and password pair would begin, so that form must
    // not appear either.
    EXPECT_FALSE(texto.contains("caixa:"));
}

// The tickets recorded with the sales, run against the stand-in service: the write-off after a
// sale and the release of a cancelled sale.
class TicketGravado : public Ticket
{
protected:
    void SetUp() override
    {
        Ticket::SetUp();
        prompter.permitirMensagem("Aguarde, baixando ticket online...")
            .permitirMensagem("Aguarde, cancelando baixa do ticket online...");
        // The ticket rows refer to a saved sale, so it is opened and stored before any test adds
        // them.
        venda = abrirVenda({"1"});
        gravarVenda();
    }
    // A payment row of the sale with its ticket in that state.
    void ticket(int linha, const char *numero, const char *status)
    {
        executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                 "VALUES (1, :D, :V, :N, 5, 5)",
                 {{"D", Dia}, {"V", venda}, {"N", linha}});
        // States as the tests use them: "1" validated, "2" written off, "3" reversal failed and to
        // be retried, "4" reversed, "5" dropped. The row shares its number with the payment
        // inserted just before.
        executar("INSERT INTO RELVENDAFINALTICKET (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, VAL_CODIGO, VAL_TICKET, "
                 "VAL_STATUS) VALUES (1, :D, :V, :N, 7, :T, :S)",
                 {{"D", Dia}, {"V", venda}, {"N", linha}, {"T", QString::fromLatin1(numero)}, {"S", QString::fromLatin1(status)}});
    }
    QString estados()
    {
        // The inner ordering by payment number makes the text predictable, for example "2222=2
        // 3334=4".
        return ler("SELECT LIST(VAL_TICKET || '=' || VAL_STATUS, ' ') FROM (SELECT * FROM RELVENDAFINALTICKET "
                   "WHERE VEN_CONTROLE = :V ORDER BY VFI_NUMFINA)",
                   {{"V", venda}})
            .asString();
    }
    // Whether the service still takes the ticket as unused.
    bool livreNoServico(const QString &numero)
    {
        QString resposta;
        // Asks the service directly, without touching the recorded states, so a test can compare
        // what the table says with what the service holds.
        return TMDTicket::ValidarTicket("caixa", "s3gredo", numero, Currency(5), resposta);
    }
    void servicoFora()
    {
        QTcpServer s;
        // A failed ASSERT leaves this helper alone, not the test that called it; callers therefore
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        const int livre = s.serverPort();
        s.close();
        definirConfig("CFG_URLVALIDACAOTICKET", QStringLiteral("http://127.0.0.1:%1/validar").arg(livre));
    }
    void servicoDeVolta()
    {
        definirConfig("CFG_URLVALIDACAOTICKET", QStringLiteral("http://127.0.0.1:%1/validar").arg(porta));
    }
};

TEST_F(TicketGravado, WriteOffRunUsesValidatedTicketsAndRetriesTheFailedReversals)
{
    QString resposta;
    // 3334 is first used up at the service, so that finding it free later proves a real reversal
    // and not a ticket that was never written off.
    ASSERT_TRUE(TMDTicket::BaixarTicket("caixa", "s3gredo", "3334", Currency(5), resposta)) << resposta.toStdString();
    ticket(1, "2222", "1"); // validated at the sale
    ticket(2, "3334", "3"); // its reversal failed before
    ticket(3, "4448", "5"); // dropped: never touched again
    prompter.permitirMensagem("Aguarde, validando ticket online...");

    // The count covers 2222, written off from "1" to "2", and 3334, reversed from "3" to "4". A
    // second run finds nothing left in either starting state and returns 0.
    EXPECT_EQ(TMDTicket::SincronizarValidacaoTicket(1), 2);
    EXPECT_EQ(estados(), "2222=2 3334=4 4448=5");
    EXPECT_FALSE(livreNoServico("2222"));
    EXPECT_TRUE(livreNoServico("3334"));
    EXPECT_EQ(TMDTicket::SincronizarValidacaoTicket(1), 0);
    // Another terminal's run does not take this terminal's tickets.
    ticket(4, "6662", "1");
    EXPECT_EQ(TMDTicket::SincronizarValidacaoTicket(2), 0);
    EXPECT_EQ(estados(), "2222=2 3334=4 4448=5 6662=1");
}

TEST_F(TicketGravado, ACancelledSaleDropsUnusedTicketsAndReversesUsedOnesLaterWhenTheServiceIsDown)
{
    QString resposta;
    ASSERT_TRUE(TMDTicket::BaixarTicket("caixa", "s3gredo", "5558", Currency(5), resposta));
    ASSERT_TRUE(TMDTicket::BaixarTicket("caixa", "s3gredo", "7770", Currency(5), resposta));
    ticket(1, "4446", "1");
    ticket(2, "5558", "2");
    ticket(3, "7770", "2");
    ASSERT_NO_FATAL_FAILURE(servicoFora());
    // Cancelling must finish even with the service down: the used tickets go from "2" to "3" and
    // wait for a later run.
    TMDTicket::CancelarValidacaoTicket(Dia, venda);
    EXPECT_EQ(estados(), "4446=5 5558=3 7770=3"); // the unused one never needed the service

    ASSERT_NO_FATAL_FAILURE(servicoDeVolta());
    prompter.permitirMensagem("Aguarde, validando ticket online...");
    // Terminal 0 reaches the tickets that a run for another terminal, such as 2 in the test above,
    // leaves alone.
    EXPECT_EQ(TMDTicket::SincronizarValidacaoTicket(0), 2);
    EXPECT_EQ(estados(), "4446=5 5558=4 7770=4");
    EXPECT_TRUE(livreNoServico("5558"));

    // Reversed while the service answers: straight to "4".
    ASSERT_TRUE(TMDTicket::BaixarTicket("caixa", "s3gredo", "8882", Currency(5), resposta));
    // Row 1 is reused: its dropped ticket becomes a written-off one, so "4" can come only from
    // this cancellation. The two already reversed stay as they are.
    executar("UPDATE RELVENDAFINALTICKET SET VAL_STATUS = '2', VAL_TICKET = '8882' WHERE VEN_CONTROLE = :V AND VFI_NUMFINA = 1",
             {{"V", venda}});
    TMDTicket::CancelarValidacaoTicket(Dia, venda);
    EXPECT_EQ(estados(), "8882=4 5558=4 7770=4");
}

} // namespace
