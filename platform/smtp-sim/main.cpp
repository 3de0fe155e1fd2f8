// The store's e-mail server, standing in on loopback: the SMTP dialogue a client needs to send one
// message with files enclosed (EHLO, STARTTLS, AUTH PLAIN/LOGIN, MAIL, RCPT, DATA, RSET, NOOP,
// QUIT). What it takes is kept in a folder for the tests and the demo to look at.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <cstdio>

namespace {

// Runs a small SMTP server on the local machine that stores each accepted message as a numbered
// file and logs the dialogue. main reads the options, loads the optional certificate and listens;
// each connection becomes a TLS-capable socket owning one Sessao. The session gathers bytes into
// lines and handles each according to its current state, since a line may be a command, a login
// answer or message text. Folder, credentials and message counter are shared by all sessions.
// Marker files in the folder change the behaviour while the server runs.
QString g_pasta;
// An empty user means MAIL is accepted without login, while any AUTH attempt is refused.
QByteArray g_usuario, g_senha;
// Counts from zero in each run, so restarting on the same folder overwrites mensagem-1.eml and
// those after it.
int g_mensagens = 0;
// With a certificate the server offers STARTTLS; without one it speaks only in clear. Made on
// first use, once the application (and its TLS back end) is up.
struct Tls
{
    QSslCertificate certificado;
    QSslKey chave;
};
Tls &tls()
{
    static Tls t;
    return t;
}

// The file is opened and closed for each entry, so a line is on disk for a reader as soon as this
// returns. If it cannot be opened, the entry is dropped silently.
void registrar(const QByteArray &linha)
{
    QFile f(QDir(g_pasta).filePath(QStringLiteral("registro.txt")));
    if (f.open(QIODevice::Append))
        f.write(linha + '\n');
}

// Looks at the disk on each call, so creating or deleting a marker takes effect without a restart.
bool existe(const char *nome)
{
    return QFile::exists(QDir(g_pasta).filePath(QString::fromLatin1(nome)));
}

// One SMTP conversation. It is a child of its socket, so deleting the socket on disconnect also
// destroys the session, and nobody else has to keep or free the pointer.
class Sessao : public QObject
{
public:
    explicit Sessao(QSslSocket *s) : QObject(s), m_s(s)
    {
        connect(s, &QSslSocket::readyRead, this, [this] { ler(); });
        connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QSslSocket::encrypted, this, [] { registrar("TLS ativo"); });
        connect(s, &QSslSocket::sslErrors, this, [](const QList<QSslError> &) { registrar("TLS recusado"); });
        // With "mudo" present the connection is accepted but no greeting is sent, which lets a
        // client's timeout be exercised. The signals are already connected, so incoming data is
        // still drained.
        if (existe("mudo"))
            return;
        if (existe("fora")) {
            responder("421 servico indisponivel");
            // Closing waits for pending output, so the 421 line still reaches the client.
            m_s->disconnectFromHost();
            return;
        }
        responder("220 smtp-sim ESMTP");
    }

private:
    enum class Estado { Comandos, LoginPlain, LoginUsuario, LoginSenha, Dados };

    void responder(const QByteArray &linha) { m_s->write(linha + "\r\n"); }

    void ler()
    {
        // Checked on each read, so a conversation can also fall silent midway; bytes arriving
        // meanwhile are discarded, not kept for later.
        if (existe("mudo")) {
            m_s->readAll();
            return;
        }
        m_buffer += m_s->readAll();
        // TCP may split or join lines. With "NOOP\r\nQU" in the buffer, NOOP is handled and "QU"
        // stays until the rest arrives.
        for (qsizetype fim; (fim = m_buffer.indexOf("\r\n")) >= 0;) {
            const QByteArray linha = m_buffer.left(fim);
            // The line is removed before it is handled because STARTTLS empties the buffer inside
            // tratar; removing afterwards would act on changed contents.
            m_buffer.remove(0, fim + 2);
            tratar(linha);
        }
        // Measures the message still being collected; more than 33,554,432 bytes ends the session.
        if (m_dados.size() > 32 * 1024 * 1024) {
            responder("552 mensagem grande demais");
            m_s->disconnectFromHost();
        }
    }

    // Common end of the PLAIN and LOGIN paths. The flag is overwritten each time, so a failed
    // attempt also cancels an earlier success. The log gets the user but not the password.
    bool credenciais(const QByteArray &u, const QByteArray &p)
    {
        m_autenticado = !g_usuario.isEmpty() && u == g_usuario && p == g_senha;
        registrar("AUTH " + u + (m_autenticado ? " aceito" : " recusado"));
        responder(m_autenticado ? "235 autenticado" : "535 usuario ou senha invalidos");
        return m_autenticado;
    }

    void tratar(const QByteArray &linha)
    {
        switch (m_estado) {
        case Estado::Dados:
            // A lone dot ends the message. The state goes back to commands, so the same connection
            // can send another one.
            if (linha == ".") {
                ++g_mensagens;
                QFile f(QDir(g_pasta).filePath(QStringLiteral("mensagem-%1.eml").arg(g_mensagens)));
                if (f.open(QIODevice::WriteOnly))
                    f.write(m_dados);
                registrar("DATA " + QByteArray::number(m_dados.size()) + " bytes");
                m_dados.clear();
                m_estado = Estado::Comandos;
                responder("250 mensagem aceita");
            } else {
                // SMTP clients double a dot that starts a line, so one is removed: "..fim" is
                // stored as ".fim". The line end cut off by ler is put back.
                m_dados += (linha.startsWith('.') ? linha.mid(1) : linha) + "\r\n";
            }
            return;
        case Estado::LoginPlain: {
            // Leaves the login state before checking, so after a refusal the next line is read as
            // a command.
            m_estado = Estado::Comandos;
            // The decoded answer has three parts separated by zero bytes: "\0u\0s" splits into "",
            // "u" and "s". value() yields an empty array for a missing part, so an answer without
            // a user is refused instead of reading past the list.
            const QList<QByteArray> campos = QByteArray::fromBase64(linha).split('\0');
            credenciais(campos.value(1), campos.value(2));
            return;
        }
        // LOGIN takes two lines: the user is kept here until the password arrives in the next
        // state.
        case Estado::LoginUsuario:
            m_loginUsuario = QByteArray::fromBase64(linha);
            m_estado = Estado::LoginSenha;
            responder("334 UGFzc3dvcmQ6");
            return;
        case Estado::LoginSenha:
            m_estado = Estado::Comandos;
            credenciais(m_loginUsuario, QByteArray::fromBase64(linha));
            return;
        case Estado::Comandos:
            break;
        }
        const qsizetype espaco = linha.indexOf(' ');
        // Commands match in any letter case: "auth plain" gives AUTH with the argument "plain".
        // Without a space the whole line is the command.
        const QByteArray cmd = (espaco < 0 ? linha : linha.left(espaco)).toUpper();
        const QByteArray arg = espaco < 0 ? QByteArray() : linha.mid(espaco + 1);
        if (cmd == "EHLO" || cmd == "HELO") {
            // In a multi-line reply a hyphen after the code announces more lines, and the space in
            // the last one ends it; an extension added here must go before that last line.
            responder("250-smtp-sim");
            if (!tls().certificado.isNull() && !m_s->isEncrypted())
                responder("250-STARTTLS");
            responder("250-AUTH PLAIN LOGIN");
            responder("250 8BITMIME");
        } else if (cmd == "STARTTLS" && !tls().certificado.isNull() && !m_s->isEncrypted()) {
            // What came before is forgotten: the client greets again over the secure link.
            registrar("STARTTLS");
            // Must be written before encryption starts, because the client waits for this reply in
            // clear before beginning its handshake.
            responder("220 pronto para TLS");
            m_buffer.clear();
            m_autenticado = false;
            // Certificate and key have to be in place before startServerEncryption, which uses
            // them in the handshake.
            m_s->setLocalCertificate(tls().certificado);
            m_s->setPrivateKey(tls().chave);
            m_s->startServerEncryption();
        } else if (cmd == "AUTH") {
            const QList<QByteArray> partes = arg.split(' ');
            // Without an initial response the credentials come on the next line, so the state
            // changes; otherwise they are decoded from the second word at once.
            if (partes.value(0).toUpper() == "PLAIN" && partes.size() < 2) {
                m_estado = Estado::LoginPlain;
                responder("334 ");
            } else if (partes.value(0).toUpper() == "PLAIN") {
                const QList<QByteArray> campos = QByteArray::fromBase64(partes.value(1)).split('\0');
                credenciais(campos.value(1), campos.value(2));
            } else if (partes.value(0).toUpper() == "LOGIN") {
                m_estado = Estado::LoginUsuario;
                responder("334 VXNlcm5hbWU6");
            } else {
                responder("504 mecanismo nao suportado");
            }
        } else if (cmd == "MAIL") {
            if (!g_usuario.isEmpty() && !m_autenticado) {
                responder("530 autenticacao exigida");
                return;
            }
            registrar(linha);
            responder("250 ok");
        } else if (cmd == "RCPT") {
            registrar(linha);
            responder("250 ok");
        } else if (cmd == "DATA") {
            m_estado = Estado::Dados;
            responder("354 termine com <CRLF>.<CRLF>");
        } else if (cmd == "RSET" || cmd == "NOOP") {
            responder("250 ok");
        } else if (cmd == "QUIT") {
            responder("221 ate logo");
            m_s->disconnectFromHost();
        } else {
            // STARTTLS also lands here when no certificate is loaded or the link is already
            // encrypted.
            registrar("? " + cmd);
            responder("502 comando nao implementado");
        }
    }

    QSslSocket *m_s;
    QByteArray m_buffer, m_dados, m_loginUsuario;
    Estado m_estado = Estado::Comandos;
    bool m_autenticado = false;
};

// Each connection on a socket that can turn to TLS when the client asks.
class Servidor : public QTcpServer
{
protected:
    // Replaces Qt's default, which would create a plain QTcpSocket unable to switch to TLS. The
    // socket belongs to the server until its disconnection deletes it.
    void incomingConnection(qintptr descritor) override
    {
        auto *s = new QSslSocket(this);
        if (s->setSocketDescriptor(descritor))
            new Sessao(s);
        else
            delete s;
    }
};

// Fills the shared certificate and key, and succeeds when both could be parsed.
bool carregarTls(const QString &certificado, const QString &chave)
{
    QFile c(certificado), k(chave);
    if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly))
        return false;
    tls().certificado = QSslCertificate(&c, QSsl::Pem);
    tls().chave = QSslKey(&k, QSsl::Ec, QSsl::Pem);
    // The key type is not known beforehand: elliptic curve is tried first, then RSA. The first
    // attempt has consumed the file, hence the rewind.
    if (tls().chave.isNull()) {
        k.seek(0);
        tls().chave = QSslKey(&k, QSsl::Rsa, QSsl::Pem);
    }
    return !tls().certificado.isNull() && !tls().chave.isNull();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // --help shows the usage; an unknown option or a stray argument is refused before anything starts.
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("Stand-in of an e-mail server."));
    linha.addHelpOption();
    linha.addOption({QStringLiteral("porta"), QStringLiteral("TCP port (0: a free one)"), QStringLiteral("n"), QStringLiteral("0")});
    linha.addOption({QStringLiteral("pasta"), QStringLiteral("folder of the messages received"), QStringLiteral("dir")});
    linha.addOption({QStringLiteral("usuario"), QStringLiteral("expected user"), QStringLiteral("u")});
    linha.addOption({QStringLiteral("senha"), QStringLiteral("expected password"), QStringLiteral("s")});
    linha.addOption({QStringLiteral("certificado"), QStringLiteral("TLS certificate (PEM)"), QStringLiteral("pem")});
    linha.addOption({QStringLiteral("chave"), QStringLiteral("TLS key (PEM)"), QStringLiteral("pem")});
    linha.process(app);
    const quint16 porta = quint16(linha.value(QStringLiteral("porta")).toUInt());
    g_pasta = linha.value(QStringLiteral("pasta"));
    if (linha.isSet(QStringLiteral("usuario")))
        g_usuario = linha.value(QStringLiteral("usuario")).toUtf8();
    if (linha.isSet(QStringLiteral("senha")))
        g_senha = linha.value(QStringLiteral("senha")).toUtf8();
    const QString certificado = linha.value(QStringLiteral("certificado")), chave = linha.value(QStringLiteral("chave"));
    if (g_pasta.isEmpty() || !linha.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "uso: smtp-sim --porta N --pasta DIR [--usuario U --senha S] [--certificado PEM --chave PEM]\n");
        return 2;
    }
    // A certificate without a key stops here too, as an empty path cannot be opened. With no
    // certificate the server runs in clear.
    if (!certificado.isEmpty() && !carregarTls(certificado, chave)) {
        std::fprintf(stderr, "smtp-sim: certificado ou chave ilegível\n");
        return 2;
    }
    QDir().mkpath(g_pasta);
    Servidor servidor;
    if (!servidor.listen(QHostAddress::LocalHost, porta)) {
        std::fprintf(stderr, "smtp-sim: porta %u em uso\n", unsigned(porta));
        return 1;
    }
    // Reports the port really bound, which the caller cannot know when it asked for 0. The flush
    // matters because output to a pipe is buffered and exec() does not return while the server
    // runs.
    std::printf("PORTA %u\n", unsigned(servidor.serverPort()));
    std::fflush(stdout);
    return app.exec();
}
