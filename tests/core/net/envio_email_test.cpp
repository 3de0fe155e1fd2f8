#include "core/net/EnvioEmail.h"

#include "support/ServidorEmailTeste.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A binary attachment, a zero byte among its bytes.
const char kPdf[] = "%PDF-1.4\n\x01\x02\xff\0 binario";
// The size is passed because the text has a zero byte inside, where a construction from the
// pointer alone would stop; the minus one leaves out the literal's closing zero.
QByteArray pdfBinario() { return QByteArray(kPdf, sizeof kPdf - 1); }

class EnvioEmailTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(smtp.pronto) << "the e-mail stand-in (smtp-sim) did not start";
        xml = arquivo(QStringLiteral("35261212345678000195550010000000011000000017-nfe.xml"), "<nfeProc><NFe/></nfeProc>");
        pdf = arquivo(QStringLiteral("35261212345678000195550010000000011000000017.pdf"), pdfBinario());
    }
    // The file is closed, and so flushed, when f goes out of scope, before the caller uses the
    // returned path. EXPECT is used because ASSERT needs a function that returns void.
    QString arquivo(const QString &nome, const QByteArray &dados)
    {
        QFile f(QDir(pasta.path()).filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
        return f.fileName();
    }
    EnvioEmail::Servidor servidor(const QString &senha = QString::fromLatin1(ServidorEmailTeste::Senha)) const
    {
        return {QStringLiteral("127.0.0.1"), smtp.porta, QString::fromLatin1(ServidorEmailTeste::Usuario), senha, true};
    }

    ServidorEmailTeste smtp;
    QTemporaryDir pasta;
    QString xml, pdf;
};

TEST_F(EnvioEmailTeste, MessageArrivesWithItsSubjectBodyAndBothFilesWhole)
{
    const EnvioEmail::Resultado r = EnvioEmail::enviar(
        servidor(), {{QStringLiteral("maria@cliente.test")}, QStringLiteral("NF-e Padaria São João Emissão: 14/12/2026"),
                     QStringLiteral("Segue anexo arquivos da NF-e chave de acesso: 3526..."), {pdf, xml}});
    ASSERT_TRUE(r.ok) << qPrintable(r.erro);
    const QByteArray eml = smtp.mensagem(1);
    EXPECT_TRUE(eml.contains("From: <loja@mendro.test>"));
    EXPECT_TRUE(eml.contains("To: <maria@cliente.test>"));
    // The accented subject travels as one Base64 encoded word, and only the first is captured.
    // This text has 44 UTF-8 bytes, 60 in Base64 and 72 with the markers, under the 75 a word may
    // have; a longer subject could be split and fail here.
    const QRegularExpressionMatch assunto = QRegularExpression(QStringLiteral("Subject: =\\?UTF-8\\?B\\?([^?]+)\\?=")).match(QString::fromLatin1(eml));
    ASSERT_TRUE(assunto.hasMatch());
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(assunto.captured(1).toLatin1())), QStringLiteral("NF-e Padaria São João Emissão: 14/12/2026"));
    const std::vector<ParteEmail> p = partesEmail(eml);
    // The body comes first, then the attachments in the order they were given: the PDF, then the
    // XML.
    ASSERT_EQ(p.size(), 3u) << eml.constData();
    EXPECT_EQ(QString::fromUtf8(p[0].conteudo).trimmed(), QStringLiteral("Segue anexo arquivos da NF-e chave de acesso: 3526..."));
    EXPECT_TRUE(p[1].cabecalho.contains("filename=\"35261212345678000195550010000000011000000017.pdf\""));
    EXPECT_TRUE(p[1].cabecalho.contains("application/pdf"));
    // Comparing the decoded bytes shows that the zero byte and those outside ASCII survived the
    // transfer.
    EXPECT_EQ(p[1].conteudo, pdfBinario());
    EXPECT_TRUE(p[2].cabecalho.contains("-nfe.xml\""));
    EXPECT_EQ(p[2].conteudo, QByteArray("<nfeProc><NFe/></nfeProc>"));
    EXPECT_TRUE(smtp.registro().contains("AUTH loja@mendro.test aceito"));
    EXPECT_FALSE(smtp.registro().contains(ServidorEmailTeste::Senha));
}

TEST_F(EnvioEmailTeste, BadInputIsRefusedBeforeTheServerIsReached)
{
    struct Caso
    {
        const char *nome;
        QStringList para;
        QStringList anexos;
        qint64 limite;
    };
    // Each case breaks one rule and keeps the others. In the last, the PDF has 21 bytes and the
    // XML 25: each fits the cap of 30 and only their sum, 46, goes past it, so the limit must
    // count the files together.
    const std::vector<Caso> casos{
        {"no recipient", {}, {}, 1 << 20},
        {"a header smuggled in the address", {QStringLiteral("maria@cliente.test>\r\nBcc: <outro@x.test")}, {}, 1 << 20},
        {"an address without domain", {QStringLiteral("maria")}, {}, 1 << 20},
        {"a file that is not there", {QStringLiteral("maria@cliente.test")}, {QDir(pasta.path()).filePath(QStringLiteral("falta.pdf"))}, 1 << 20},
        {"files over the cap", {QStringLiteral("maria@cliente.test")}, {pdf, xml}, 30},
    };
    for (const Caso &c : casos) {
        EnvioEmail::Opcoes o;
        o.limiteAnexos = c.limite;
        const EnvioEmail::Resultado r = EnvioEmail::enviar(servidor(), {c.para, QStringLiteral("x"), QStringLiteral("y"), c.anexos}, o);
        EXPECT_FALSE(r.ok) << c.nome;
        EXPECT_FALSE(r.erro.isEmpty()) << c.nome;
    }
    // An empty session record shows that the refusal came from the client, not from the server's
    // answer.
    EXPECT_TRUE(smtp.registro().isEmpty()) << smtp.registro().constData();
    EXPECT_TRUE(smtp.mensagem(1).isEmpty());
}

TEST_F(EnvioEmailTeste, AWrongPasswordOrNoLoginSendsNothingAndTheTextNeverCarriesThePassword)
{
    const EnvioEmail::Resultado errada = EnvioEmail::enviar(servidor(QStringLiteral("senha-errada-123")),
                                                            {{QStringLiteral("maria@cliente.test")}, QStringLiteral("x"), QStringLiteral("y"), {}});
    EXPECT_FALSE(errada.ok);
    EXPECT_FALSE(errada.erro.contains(QStringLiteral("senha-errada-123")));
    EnvioEmail::Servidor semLogin = servidor();
    // User and password stay filled in, so this flag alone decides that no login is tried; the
    // fixture's server then refuses the message.
    semLogin.autenticar = false;
    const EnvioEmail::Resultado sem = EnvioEmail::enviar(semLogin, {{QStringLiteral("maria@cliente.test")}, QStringLiteral("x"), QStringLiteral("y"), {}});
    EXPECT_FALSE(sem.ok);
    EXPECT_TRUE(smtp.mensagem(1).isEmpty());
    EXPECT_FALSE(smtp.registro().contains("senha-errada-123"));
}

TEST_F(EnvioEmailTeste, ALoginTravelsOnlyOverAVerifiedSecureLink)
{
    // The fixture's server offers STARTTLS with a certificate the client trusts: the login comes
    // after the link turned secure.
    ASSERT_TRUE(EnvioEmail::enviar(servidor(), {{QStringLiteral("maria@cliente.test")}, QStringLiteral("x"), QStringLiteral("y"), {}}).ok);
    const QByteArray reg = smtp.registro();
    ASSERT_TRUE(reg.contains("TLS ativo")) << reg.constData();
    // Both are first positions in the record. A missing login would give -1 and fail the
    // comparison too, so this also proves that the login took place.
    EXPECT_LT(reg.indexOf("TLS ativo"), reg.indexOf("AUTH loja@mendro.test aceito")) << reg.constData();

    struct Caso
    {
        const char *nome;
        // tls and conta set up the server: whether it offers STARTTLS and whether it has an
        // account to log in to. login is the client's choice to authenticate.
        bool tls, conta, login;
        bool enviado;
    };
    const Caso casos[] = {
        {"a password to a server without TLS", false, true, true, false},
        {"no login to a server without TLS", false, false, false, true},
        {"no login to a server with TLS", true, false, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ServidorEmailTeste outro(c.conta, c.tls ? ServidorEmailTeste::ComTls : ServidorEmailTeste::SemTls);
        ASSERT_TRUE(outro.pronto);
        EnvioEmail::Servidor sv{QStringLiteral("127.0.0.1"), outro.porta, QString::fromLatin1(ServidorEmailTeste::Usuario),
                                QString::fromLatin1(ServidorEmailTeste::Senha), c.login};
        const EnvioEmail::Resultado r = EnvioEmail::enviar(sv, {{QStringLiteral("maria@cliente.test")}, QStringLiteral("x"), QStringLiteral("y"), {}});
        EXPECT_EQ(r.ok, c.enviado) << qPrintable(r.erro);
        EXPECT_EQ(outro.mensagem(1).isEmpty(), !c.enviado);
        // The link turns secure whenever the server offers it, even with no login to protect.
        EXPECT_EQ(outro.registro().contains("TLS ativo"), c.tls && c.enviado) << outro.registro().constData();
        // Holds for all three cases: two do not log in, and the first must give up before the
        // password is sent.
        EXPECT_FALSE(outro.registro().contains("AUTH")) << outro.registro().constData();
        if (!c.enviado) {
            EXPECT_TRUE(r.erro.contains(QStringLiteral("o servidor 127.0.0.1 não oferece conexão segura (TLS)"))) << qPrintable(r.erro);
            EXPECT_FALSE(r.erro.contains(QString::fromLatin1(ServidorEmailTeste::Senha)));
        }
    }

    // A certificate the client does not trust: nothing is sent, the login least of all.
    const QByteArray confianca = qgetenv("CURL_CA_BUNDLE");
    qunsetenv("CURL_CA_BUNDLE");
    const EnvioEmail::Resultado r = EnvioEmail::enviar(servidor(), {{QStringLiteral("maria@cliente.test")}, QStringLiteral("x"), QStringLiteral("y"), {}});
    qputenv("CURL_CA_BUNDLE", confianca);
    EXPECT_FALSE(r.ok);
    // Message 1 is the one sent at the start of the test, so a second would mean that this send
    // went through; likewise the single AUTH below is the first send's.
    EXPECT_TRUE(smtp.mensagem(2).isEmpty());
    EXPECT_EQ(smtp.registro().count("AUTH"), 1) << smtp.registro().constData();
}

TEST_F(EnvioEmailTeste, AServerDownOrMuteFailsWithinTheDeadline)
{
    smtp.fora();
    EXPECT_FALSE(EnvioEmail::enviar(servidor(), {{QStringLiteral("maria@cliente.test")}, QStringLiteral("x"), QStringLiteral("y"), {}}).ok);
    QFile::remove(QDir(smtp.pasta.path()).filePath(QStringLiteral("fora")));
    smtp.mudo();
    EnvioEmail::Opcoes o;
    o.prazoMs = 1500;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(EnvioEmail::enviar(servidor(), {{QStringLiteral("maria@cliente.test")}, QStringLiteral("x"), QStringLiteral("y"), {}}, o).ok);
    // The deadline is 1500 ms; the other 4500 ms are slack for a slow machine, while a client that
    // ignored the deadline would still be caught.
    EXPECT_LT(t.elapsed(), 6000);
    EXPECT_TRUE(smtp.mensagem(1).isEmpty());
}

TEST_F(EnvioEmailTeste, TheRoutineTakesAnAddressListAndLogsInOnlyWhenAskedWithS)
{
    // The list mixes ";" and "," and ends in a comma: the empty piece after it must neither count
    // as a recipient nor make the send fail.
    EXPECT_TRUE(Untfuncoes::EnviaEmail(QStringLiteral("127.0.0.1"), QString::fromLatin1(ServidorEmailTeste::Usuario),
                                       QString::fromLatin1(ServidorEmailTeste::Senha), QStringLiteral("S"), QStringLiteral("Assunto"),
                                       QStringLiteral("linha um\r\nlinha dois"), QStringLiteral("a@x.test; b@y.test,"), smtp.porta, {xml}));
    const QByteArray reg = smtp.registro();
    EXPECT_TRUE(reg.contains("RCPT TO:<a@x.test>"));
    EXPECT_TRUE(reg.contains("RCPT TO:<b@y.test>"));
    const std::vector<ParteEmail> p = partesEmail(smtp.mensagem(1));
    ASSERT_EQ(p.size(), 2u);
    // The line break in the body arrives as a single space.
    EXPECT_EQ(QString::fromUtf8(p[0].conteudo).trimmed(), QStringLiteral("linha um linha dois"));
    // "N": no login, which this server refuses.
    EXPECT_FALSE(Untfuncoes::EnviaEmail(QStringLiteral("127.0.0.1"), QString::fromLatin1(ServidorEmailTeste::Usuario),
                                        QString::fromLatin1(ServidorEmailTeste::Senha), QStringLiteral("N"), QStringLiteral("Assunto"),
                                        QStringLiteral("corpo"), QStringLiteral("a@x.test"), smtp.porta, {}));
}

} // namespace
