#pragma once
// The e-mail server stand-in (smtp-sim) on a free port of 127.0.0.1, keeping what it takes in a
// temporary folder; with an account, it refuses messages until the client logs in. Stopped when
// it goes.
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

    explicit ServidorEmailTeste(bool comConta = true)
    {
        const QString bin = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("smtp-sim"));
        QStringList args{QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), pasta.path()};
        if (comConta)
            args << QStringLiteral("--usuario") << QString::fromLatin1(Usuario) << QStringLiteral("--senha") << QString::fromLatin1(Senha);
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
    QProcess m_proc;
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

