/*
 * Turns a printer port name into an output and carries a print job's bytes to it. The outputs
 * share one contract: the constructor or the first use throws ErroImpressao on failure, escrever
 * may run many times, and fechar ends the job. ArquivoImpressao owns one such output at a time,
 * encodes text in the selected code page, keeps a copy of the bytes and forwards them. A job that
 * is still open when its object is destroyed is abandoned instead of closed. Port names pass
 * through caminhoDispositivo, which maps Windows names such as LPT1 to Linux devices.
 */
#include "printing/ArquivoImpressao.h"

#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>

namespace {

// Read at the moment of each wait, so definirTemposRede also changes the limits of outputs that
// are already open. SaidaCups uses the same values for the lp process.
TemposRede g_tempos;

class SaidaArquivo : public SaidaImpressao
{
public:
    // The caller's mode decides only whether earlier content stays (Append) or goes (Truncate).
    // Unbuffered sends each write straight to the device, so an error shows up at the write that
    // caused it.
    SaidaArquivo(const QString &caminho, QIODevice::OpenMode modo) : m_arquivo(caminho)
    {
        if (!m_arquivo.open(modo | QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw ErroImpressao(QStringLiteral("Não foi possível abrir %1: %2").arg(caminho, m_arquivo.errorString()));
    }
    void escrever(const QByteArray &dados) override
    {
        // A short write counts as a failure too, since part of a printer command may already have
        // gone out.
        if (m_arquivo.write(dados) != dados.size() || !m_arquivo.flush())
            throw ErroImpressao(QStringLiteral("Erro de escrita em %1: %2").arg(m_arquivo.fileName(), m_arquivo.errorString()));
    }
    void fechar() override
    {
        // The result is kept and thrown only after close, so the file is closed even when the last
        // flush fails.
        const bool ok = m_arquivo.flush();
        m_arquivo.close();
        if (!ok)
            throw ErroImpressao(QStringLiteral("Erro ao fechar %1").arg(m_arquivo.fileName()));
    }

private:
    QFile m_arquivo;
};

// The fate of the job file is settled at the end: fechar confirms it and descartar drops it. Bytes
// passed to escrever alone do not complete the job.
class SaidaTrabalho : public SaidaImpressao
{
public:
    explicit SaidaTrabalho(const QString &arquivo) : m_arquivo(arquivo)
    {
        QString erro;
        if (!m_arquivo.abrir(erro, true))
            throw ErroImpressao(QStringLiteral("Não foi possível criar %1: %2").arg(arquivo, erro));
    }
    void escrever(const QByteArray &dados) override
    {
        QString erro;
        if (!m_arquivo.escrever(dados, erro))
            throw ErroImpressao(QStringLiteral("Erro de escrita em %1: %2").arg(m_arquivo.arquivo(), erro));
    }
    void fechar() override
    {
        QString erro;
        if (!m_arquivo.confirmar(erro))
            throw ErroImpressao(QStringLiteral("Erro ao fechar %1: %2").arg(m_arquivo.arquivo(), erro));
    }
    void descartar() override { m_arquivo.descartar(); }

private:
    ArquivoAtomico m_arquivo;
};

class SaidaRede : public SaidaImpressao
{
public:
    SaidaRede(const QString &host, quint16 porta) : m_destino(QStringLiteral("%1:%2").arg(host).arg(porta))
    {
        // Blocks until connected or timed out. Throwing from the constructor means an unconnected
        // SaidaRede is never handed to a caller.
        m_socket.connectToHost(host, porta);
        if (!m_socket.waitForConnected(g_tempos.conexao))
            throw ErroImpressao(QStringLiteral("Impressora de rede %1 não respondeu: %2").arg(m_destino, m_socket.errorString()));
    }
    void escrever(const QByteArray &dados) override
    {
        // write only queues the bytes in the socket, so the loop below drains the queue before
        // returning. The time limit applies to each wait and not to the whole block, so a slow
        // printer that keeps accepting data is not cut off.
        if (m_socket.write(dados) != dados.size())
            falhar();
        while (m_socket.bytesToWrite() > 0)
            if (!m_socket.waitForBytesWritten(g_tempos.escrita))
                falhar();
    }
    void fechar() override
    {
        while (m_socket.bytesToWrite() > 0)
            if (!m_socket.waitForBytesWritten(g_tempos.escrita))
                falhar();
        // With the queue empty the disconnect can complete at once, hence the state test before
        // waiting. A timeout here is not an error because the bytes have already been handed over.
        m_socket.disconnectFromHost();
        if (m_socket.state() != QAbstractSocket::UnconnectedState)
            m_socket.waitForDisconnected(g_tempos.escrita);
    }

private:
    [[noreturn]] void falhar()
    {
        // The text is taken before abort, which resets the socket and drops whatever is still
        // queued.
        const QString erro = m_socket.errorString();
        m_socket.abort();
        throw ErroImpressao(QStringLiteral("Erro de envio à impressora de rede %1: %2").arg(m_destino, erro));
    }
    QString m_destino;
    QTcpSocket m_socket;
};

// The CUPS queue takes the whole job at once: kept until closed, then handed to lp.
class SaidaCups : public SaidaImpressao
{
public:
    explicit SaidaCups(const QString &fila) : m_fila(fila) {}
    void escrever(const QByteArray &dados) override { m_dados += dados; }
    void fechar() override
    {
        QStringList args;
        // Without -d, lp sends the job to its default destination. The raw option passes the bytes
        // through unfiltered, so printer commands survive.
        if (!m_fila.isEmpty())
            args << QStringLiteral("-d") << m_fila;
        args << QStringLiteral("-o") << QStringLiteral("raw");
        QProcess lp;
        lp.start(QStringLiteral("lp"), args);
        if (!lp.waitForStarted(g_tempos.conexao))
            throw ErroImpressao(QStringLiteral("Não foi possível executar lp: %1").arg(lp.errorString()));
        lp.write(m_dados);
        // Gives lp its end of input. Without it lp would go on reading and the wait below would
        // run into its timeout.
        lp.closeWriteChannel();
        // Three failures end up here: a timeout, a crash and a non-zero exit code. lp's error
        // output is read before the kill, and the short wait lets the process end before the
        // QProcess is destroyed.
        if (!lp.waitForFinished(g_tempos.escrita) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
            const QString erro = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
            lp.kill();
            lp.waitForFinished(1000);
            throw ErroImpressao(QStringLiteral("A fila de impressão %1 recusou o trabalho: %2")
                                    .arg(m_fila.isEmpty() ? QStringLiteral("padrão") : m_fila, erro));
        }
    }

private:
    QString m_fila;
    QByteArray m_dados;
};

// Drops the bytes. A job opened on it is still readable, because ArquivoImpressao::escreverBytes
// stores them in m_copia first.
class SaidaMemoria : public SaidaImpressao
{
public:
    void escrever(const QByteArray &) override {}
    void fechar() override {}
};

// Base folder for relative names: the data folder, then the application folder from the identity,
// then the folder of the executable. The working directory plays no part.
QString pastaBase()
{
    TMDCore &md = ModuloAtual();
    if (!MDIdentity(md).sPathDados.isEmpty())
        return MDIdentity(md).sPathDados;
    if (!MDIdentity(md).sPathExecApli.isEmpty())
        return MDIdentity(md).sPathExecApli;
    return QCoreApplication::applicationDirPath();
}

QString absoluto(const QString &caminho)
{
    if (QDir::isAbsolutePath(caminho))
        return caminho;
    return QDir(pastaBase()).filePath(caminho);
}

} // namespace

// toStdString gives UTF-8, which is why abandonar decodes what() with fromUtf8.
ErroImpressao::ErroImpressao(const QString &texto) : std::runtime_error(texto.toStdString()) {}

SaidaImpressao::~SaidaImpressao() = default;

void definirTemposRede(const TemposRede &t) { g_tempos = t; }
TemposRede temposRede() { return g_tempos; }

// Tries an environment override first, then PRN, LPT, COM and the file: prefix, and treats the
// rest as a path. COM10 becomes /dev/ttyS9, since Windows numbers from 1 and Linux from 0.
QString caminhoDispositivo(const QString &porta)
{
    const QString p = porta.trimmed();
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9]):?$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]?):?$"), QRegularExpression::CaseInsensitiveOption);
    // A store may point a port name elsewhere: MENDRO_PORTA_COM1=/dev/ttyUSB0.
    if (!p.isEmpty() && !p.contains(QLatin1Char('/')) && !p.contains(QLatin1Char(':'))) {
        // The name is put in upper case, so com1 and COM1 share one variable. Its value is
        // returned as it stands, without the base folder.
        const QString outra = qEnvironmentVariable(("MENDRO_PORTA_" + p.toUpper().toLatin1()).constData());
        if (!outra.isEmpty())
            return outra;
    }
    // Goes back through the function, so an override set for LPT1 also serves PRN.
    if (p.compare(QStringLiteral("PRN"), Qt::CaseInsensitive) == 0)
        return caminhoDispositivo(QStringLiteral("LPT1"));
    if (auto m = lpt.match(p); m.hasMatch()) {
        const int n = m.captured(1).toInt() - 1;
        const QString usb = QStringLiteral("/dev/usb/lp%1").arg(n);
        // LPT2 gives /dev/usb/lp1 if that node exists, otherwise /dev/lp1. The second name is not
        // checked; a missing device is reported when it is opened.
        return QFileInfo::exists(usb) ? usb : QStringLiteral("/dev/lp%1").arg(n);
    }
    if (auto m = com.match(p); m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    // Drops the five characters of the prefix: file:saida.txt lands in the base folder, while
    // file:/tmp/saida.txt stays absolute.
    if (p.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive))
        return absoluto(p.mid(5));
    return absoluto(p);
}

// The network and queue prefixes must be tested before the path cases, because caminhoDispositivo
// would take such an address for a relative file name.
std::unique_ptr<SaidaImpressao> abrirSaidaPorta(const QString &porta)
{
    const QString p = porta.trimmed();
    if (p.isEmpty())
        throw ErroImpressao(QStringLiteral("Porta de impressora não definida."));
    if (p.startsWith(QStringLiteral("tcp://"), Qt::CaseInsensitive)
        || p.startsWith(QStringLiteral("socket://"), Qt::CaseInsensitive)) {
        const QUrl url(p);
        if (!url.isValid() || url.host().isEmpty())
            throw ErroImpressao(QStringLiteral("Endereço de impressora inválido: %1").arg(p));
        // An address that gives no port uses 9100.
        return std::make_unique<SaidaRede>(url.host(), quint16(url.port(9100)));
    }
    for (const QString &prefixo : {QStringLiteral("lp:"), QStringLiteral("cups:")})
        if (p.startsWith(prefixo, Qt::CaseInsensitive)) {
            QString fila = p.mid(prefixo.size());
            while (fila.startsWith(QLatin1Char('/')))
                fila.remove(0, 1);
            return std::make_unique<SaidaCups>(fila);
        }
    // A file: port collects successive jobs one after another, while other paths are opened with
    // Truncate.
    if (p.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive))
        return std::make_unique<SaidaArquivo>(caminhoDispositivo(p), QIODevice::Append);
    return std::make_unique<SaidaArquivo>(caminhoDispositivo(p), QIODevice::Truncate);
}

std::unique_ptr<SaidaImpressao> abrirSaidaTrabalho(const QString &arquivo)
{
    return std::make_unique<SaidaTrabalho>(arquivo);
}

// ---- The job.

ArquivoImpressao::ArquivoImpressao() = default;

// A job left open was abandoned half-way (a write failed): a job file never reaches the print manager.
ArquivoImpressao::~ArquivoImpressao() { abandonar(); }

// Runs from the destructor, so an exception must not leave it. The output is moved out first,
// which makes a second call do nothing.
void ArquivoImpressao::abandonar()
{
    if (!m_saida)
        return;
    std::unique_ptr<SaidaImpressao> s = std::move(m_saida);
    try {
        s->descartar();
    } catch (const std::exception &e) {
        // The job is being thrown away (a job file never gets its name); the fault that stopped it was
        // already reported, this one only goes to the log.
        if (ModuloExiste())
            MDLogs->GravarLogTXT(QStringLiteral("Erro ao fechar o trabalho de impressão abandonado: ") + QString::fromUtf8(e.what()));
    }
    nomeArquivo.clear();
}

// Each job starts with an empty copy and in Latin1, whatever the previous one selected. End the
// previous job first: replacing m_saida destroys the old output without calling its fechar or
// descartar.
void ArquivoImpressao::abrir(std::unique_ptr<SaidaImpressao> saida)
{
    m_saida = std::move(saida);
    m_copia.clear();
    m_pagina = PaginaCodigo::Latin1;
}

// Later text is converted for the new page, and the printer is told through the same stream, so
// the command also enters m_copia. A page with an empty command changes the conversion alone.
void ArquivoImpressao::selecionarPagina(PaginaCodigo pagina)
{
    m_pagina = pagina;
    const QByteArray comando = PaginasCodigo::selecao(pagina);
    if (!comando.isEmpty())
        escreverBytes(comando);
}

void ArquivoImpressao::abrirMemoria() { abrir(std::make_unique<SaidaMemoria>()); }

void ArquivoImpressao::escrever(const QString &texto) { escreverBytes(PaginasCodigo::converter(texto, m_pagina)); }

void ArquivoImpressao::escreverBytes(const QByteArray &dados)
{
    if (!m_saida)
        throw ErroImpressao(QStringLiteral("Impressão não está aberta."));
    // Copied before the write, so after a failure m_copia also holds the block the output refused.
    m_copia += dados;
    m_saida->escrever(dados);
}

void ArquivoImpressao::fechar()
{
    if (!m_saida)
        return;
    // Moved out before closing: if fechar throws, the job no longer counts as open and the
    // destructor will not try to discard it.
    std::unique_ptr<SaidaImpressao> s = std::move(m_saida);
    s->fechar();
}

// Always Latin1, independent of the page a job has selected.
QByteArray textoImpressora(const QString &texto) { return PaginasCodigo::converter(texto, PaginaCodigo::Latin1); }
