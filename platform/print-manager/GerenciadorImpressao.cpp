/*
 * Prints job files from a spool folder and deletes those that were delivered. A pass of
 * processar() hands each job to imprimir(), which splits off the header line, resolves its port
 * through the map loaded by the constructor, and lets enviar() deliver the remaining bytes over
 * TCP, through the lp command or into a file. A false return with a reason in erro keeps the job
 * in the folder for a later pass.
 */
#include "GerenciadorImpressao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrl>

namespace {
void log(const QString &texto)
{
    QTextStream(stderr) << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) << ' ' << texto << '\n';
}
} // namespace

// Without a configuration file the map stays empty and port names are used directly as
// destinations.
GerenciadorImpressao::GerenciadorImpressao(const Opcoes &o) : m_opcoes(o)
{
    if (m_opcoes.config.isEmpty() || !QFileInfo::exists(m_opcoes.config))
        return;
    QSettings ini(m_opcoes.config, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Portas"));
    // Keys are stored in upper case to match the lookup in saidaDaPorta(): an entry
    // "caixa=lp:termica" is found for " Caixa ".
    for (const QString &k : ini.childKeys())
        m_portas.insert(k.toUpper(), ini.value(k).toString());
}

QString GerenciadorImpressao::saidaDaPorta(const QString &porta) const
{
    // An unmapped name comes back trimmed but with its case kept, since it may be a file or device
    // path.
    return m_portas.value(porta.trimmed().toUpper(), porta.trimmed());
}

int GerenciadorImpressao::pendentes() const
{
    return QDir(m_opcoes.pasta).entryList({padraoTrabalho()}, QDir::Files).size();
}

// Jobs go in name order, and one failure does not stop the rest. m_falhas covers the current pass
// only; the return value counts jobs both printed and deleted.
int GerenciadorImpressao::processar()
{
    QDir dir(m_opcoes.pasta);
    int impressos = 0;
    m_falhas = 0;
    // The pattern matches whole names: "imp....txt.tmp" (a job being written) is not listed.
    const QStringList nomes = dir.entryList({padraoTrabalho()}, QDir::Files, QDir::Name);
    for (const QString &nome : nomes) {
        const QString caminho = dir.filePath(nome);
        QString erro;
        if (!imprimir(caminho, erro)) {
            ++m_falhas;
            log(QStringLiteral("%1: não impresso (%2); nova tentativa depois").arg(nome, erro));
            continue;
        }
        if (!QFile::remove(caminho)) {
            ++m_falhas;
            log(QStringLiteral("%1: impresso, mas não foi possível apagar").arg(nome));
            continue;
        }
        log(QStringLiteral("%1: impresso").arg(nome));
        ++impressos;
    }
    return impressos;
}

bool GerenciadorImpressao::imprimir(const QString &caminho, QString &erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
        return false;
    }
    const QByteArray tudo = f.readAll();
    // Only the first CR LF ends the header; later ones belong to the print data. For "LPT1;1\r\n"
    // fim is 6 and the data starts at byte 8.
    const qsizetype fim = tudo.indexOf("\r\n");
    if (fim < 0) {
        erro = QStringLiteral("primeira linha incompleta");
        return false;
    }
    const QList<QByteArray> cabecalho = tudo.left(fim).split(';');
    const QString porta = QString::fromLatin1(cabecalho.value(0)).trimmed();
    // A missing or non-numeric second field becomes 0, so a header with the port alone is
    // accepted.
    const int verificacao = cabecalho.value(1).trimmed().toInt();
    if (porta.isEmpty()) {
        erro = QStringLiteral("porta não informada");
        return false;
    }
    if (verificacao == 1)
        log(QStringLiteral("%1: verificação da impressora dual não disponível; impresso sem ela").arg(QFileInfo(caminho).fileName()));
    return enviar(saidaDaPorta(porta), tudo.mid(fim + 2), erro);
}

bool GerenciadorImpressao::enviar(const QString &saida, const QByteArray &dados, QString &erro)
{
    if (saida.startsWith(QStringLiteral("tcp://"), Qt::CaseInsensitive)
        || saida.startsWith(QStringLiteral("socket://"), Qt::CaseInsensitive)) {
        const QUrl url(saida);
        QTcpSocket s;
        // Port 9100 is used when the URL names none.
        s.connectToHost(url.host(), quint16(url.port(9100)));
        if (!s.waitForConnected(3000)) {
            erro = s.errorString();
            return false;
        }
        s.write(dados);
        // write() only queues the bytes, so this loop drives the sending here. The 10 seconds
        // apply to each wait, not to the whole job.
        while (s.bytesToWrite() > 0)
            if (!s.waitForBytesWritten(10000)) {
                erro = s.errorString();
                return false;
            }
        s.disconnectFromHost();
        // The socket may already be disconnected by now, and waiting is only valid while it is
        // not.
        if (s.state() != QAbstractSocket::UnconnectedState)
            s.waitForDisconnected(3000);
        return true;
    }
    for (const QString &prefixo : {QStringLiteral("lp:"), QStringLiteral("cups:")})
        if (saida.startsWith(prefixo, Qt::CaseInsensitive)) {
            const QString fila = saida.mid(prefixo.size());
            QStringList args;
            // "lp:termica" gives "-d termica"; a bare "lp:" leaves the choice to the system's
            // default destination.
            if (!fila.isEmpty())
                args << QStringLiteral("-d") << fila;
            // Raw mode passes the job's bytes on without CUPS filtering them.
            args << QStringLiteral("-o") << QStringLiteral("raw");
            QProcess lp;
            lp.start(QStringLiteral("lp"), args);
            if (!lp.waitForStarted(3000)) {
                erro = lp.errorString();
                return false;
            }
            lp.write(dados);
            // lp reads its standard input to the end, so without this close it would keep waiting
            // for data until the timeout below.
            lp.closeWriteChannel();
            if (!lp.waitForFinished(30000) || lp.exitCode() != 0) {
                erro = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
                return false;
            }
            return true;
        }
    // "file:" adds each job to the end of the file, while a plain path is opened with truncation,
    // so a regular file keeps only the last job.
    const bool acrescentar = saida.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive);
    QFile f(acrescentar ? saida.mid(5) : saida);
    if (!f.open(QIODevice::WriteOnly | (acrescentar ? QIODevice::Append : QIODevice::Truncate))) {
        erro = f.errorString();
        return false;
    }
    // Flushing here brings out errors on buffered data before success is reported, because the
    // caller then deletes the job.
    if (f.write(dados) != dados.size() || !f.flush()) {
        erro = f.errorString();
        return false;
    }
    return true;
}
