#pragma once
// The e-mail server stand-in (smtp-sim) on a free port of 127.0.0.1, keeping what it takes in a
// temporary folder; with an account, it refuses messages until the client logs in. By default it
// offers STARTTLS with a certificate made for it (openssl) that the program's clients trust while
// the stand-in lives (CURL_CA_BUNDLE); `SemTls` makes it a server that speaks only in clear.
// Stopped when it goes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

class ServidorEmailTeste
{
public:
    static constexpr const char *Usuario = "loja@mendro.test";
    static constexpr const char *Senha = "c0rr3io";

    enum Tls { ComTls, SemTls };

    explicit ServidorEmailTeste(bool comConta = true, Tls tls = ComTls)
    {
        const QString bin = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("smtp-sim"));
        QStringList args{QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), pasta.path()};
        if (comConta)
            args << QStringLiteral("--usuario") << QString::fromLatin1(Usuario) << QStringLiteral("--senha") << QString::fromLatin1(Senha);
        if (tls == ComTls) {
            if (!criarCertificado())
                return;
            args << QStringLiteral("--certificado") << m_tls.filePath(QStringLiteral("cert.pem")) << QStringLiteral("--chave")
                 << m_tls.filePath(QStringLiteral("chave.pem"));
            m_confiancaAnterior = qgetenv("CURL_CA_BUNDLE");
            qputenv("CURL_CA_BUNDLE", QFile::encodeName(m_tls.filePath(QStringLiteral("cert.pem"))));
            m_confianca = true;
        }
        m_proc.start(bin, args);
        if (!m_proc.waitForStarted(5000) || !m_proc.waitForReadyRead(5000))
            return;
        const QByteArray linha = m_proc.readLine().trimmed();
        if (linha.startsWith("PORTA "))
            porta = linha.mid(6).toInt();
        pronto = porta > 0;
    }
    ~ServidorEmailTeste()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.kill();
            m_proc.waitForFinished(5000);
        }
        if (m_confianca && m_confiancaAnterior.isEmpty())
            qunsetenv("CURL_CA_BUNDLE");
        else if (m_confianca)
            qputenv("CURL_CA_BUNDLE", m_confiancaAnterior);
    }
    // The n-th message taken (1 the first), whole as it arrived; empty when there is none.
    QByteArray mensagem(int n) const { return ler(QStringLiteral("mensagem-%1.eml").arg(n)); }
    QByteArray registro() const { return ler(QStringLiteral("registro.txt")); }
    // Makes the server fail every new connection (421), or go mute (accept and never answer).
    void fora() const { criar(QStringLiteral("fora")); }
    void mudo() const { criar(QStringLiteral("mudo")); }

    QTemporaryDir pasta;
    int porta = 0;
    bool pronto = false;

private:
    // A self-signed certificate for 127.0.0.1, made anew for each stand-in.
    bool criarCertificado()
    {
        QProcess openssl;
        openssl.setWorkingDirectory(m_tls.path());
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), QStringLiteral("chave.pem"),
                       QStringLiteral("-out"), QStringLiteral("cert.pem"), QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
        return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0
               && QFile::exists(m_tls.filePath(QStringLiteral("cert.pem")));
    }
    QByteArray ler(const QString &nome) const
    {
        QFile f(QDir(pasta.path()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void criar(const QString &nome) const
    {
        QFile f(QDir(pasta.path()).filePath(nome));
        (void)f.open(QIODevice::WriteOnly);
    }
    QTemporaryDir m_tls;
    QProcess m_proc;
    bool m_confianca = false;
    QByteArray m_confiancaAnterior;
};

struct ParteEmail
{
    QByteArray cabecalho;
    QByteArray conteudo; // decoded
};

// The parts of a multipart message as the server kept it, each body decoded.
inline std::vector<ParteEmail> partesEmail(const QByteArray &eml)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("boundary=\"?([^\";\\r\\n]+)")).match(QString::fromLatin1(eml));
    if (!m.hasMatch())
        return {};
    const QByteArray limite = "--" + m.captured(1).toLatin1();
    std::vector<ParteEmail> r;
    qsizetype pos = eml.indexOf(limite);
    while (pos >= 0) {
        const qsizetype inicio = pos + limite.size();
        if (eml.mid(inicio, 2) == "--")
            break;
        const qsizetype proximo = eml.indexOf(limite, inicio);
        const QByteArray bloco = eml.mid(inicio, proximo < 0 ? -1 : proximo - inicio).trimmed();
        const qsizetype sep = bloco.indexOf("\r\n\r\n");
        ParteEmail p{bloco.left(sep), bloco.mid(sep + 4)};
        if (p.cabecalho.contains("base64")) {
            p.conteudo = QByteArray::fromBase64(QByteArray(p.conteudo).replace("\r\n", ""));
        } else if (p.cabecalho.contains("quoted-printable")) {
            QByteArray t = QByteArray(p.conteudo).replace("=\r\n", "");
            QByteArray d;
            for (qsizetype i = 0; i < t.size(); ++i) {
                if (t[i] == '=' && i + 2 < t.size()) {
                    d += char(t.mid(i + 1, 2).toInt(nullptr, 16));
                    i += 2;
                } else {
                    d += t[i];
                }
            }
            p.conteudo = d;
        }
        r.push_back(p);
        pos = proximo;
    }
    return r;
}

