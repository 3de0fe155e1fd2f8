#include "sync/ProtocoloMatriz.h"

#include "core/ArquivoAtomico.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_cipher.h"
#include "core/journal/OperacaoJournal.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>

#include <zlib.h>

#include <stdexcept>

namespace Matriz {

namespace {

constexpr int kLimiteLinha = 4096;
constexpr qint64 kBufferLeitura = 256 * 1024;

// A connection error as the store's notices read it: the system's error number after "# ", then
// the reason, so the notice can name it in the operator's words.
QString TextoErroSocket(QAbstractSocket::SocketError erro, const QString &texto)
{
    int numero = 0;
    switch (erro) {
    case QAbstractSocket::ConnectionRefusedError: numero = 10061; break;
    case QAbstractSocket::RemoteHostClosedError: numero = 10054; break;
    case QAbstractSocket::HostNotFoundError: numero = 11001; break;
    case QAbstractSocket::SocketAccessError: numero = 10013; break;
    case QAbstractSocket::SocketResourceError: numero = 10055; break;
    case QAbstractSocket::SocketTimeoutError: numero = 10060; break;
    case QAbstractSocket::NetworkError: numero = 10051; break;
    case QAbstractSocket::AddressInUseError: numero = 10048; break;
    case QAbstractSocket::SocketAddressNotAvailableError: numero = 10049; break;
    case QAbstractSocket::UnsupportedSocketOperationError: numero = 10047; break;
    default: break;
    }
    return numero ? QStringLiteral("Socket Error # %1\r\n").arg(numero) + texto : texto;
}

// The connection broke, the deadline passed or the peer sent what it should not.
struct FalhaConexao : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

class Canal
{
public:
    // The socket holds at most kBufferLeitura of what the server sends ahead of our reads (while a
    // file goes up, say): past it the kernel's flow control holds the server back.
    explicit Canal(const Conexao &c) : m_c(c), m_prazo(c.prazoMs) { m_sock.setReadBufferSize(kBufferLeitura); }

    bool conectar(const QString &host)
    {
        m_sock.abort();
        m_sock.connectToHost(host, m_c.porta, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
        if (m_sock.waitForConnected(int(qMax<qint64>(1, m_prazo.remainingTime()))))
            return true;
        m_erroConexao = TextoErroSocket(m_sock.error(), m_sock.errorString());
        return false;
    }
    QString erroConexao() const { return m_erroConexao; }
    bool conectado() const { return m_sock.state() == QAbstractSocket::ConnectedState; }
    void desconectar()
    {
        m_sock.disconnectFromHost();
        if (m_sock.state() != QAbstractSocket::UnconnectedState)
            m_sock.waitForDisconnected(1000);
    }

    void escrever(const QByteArray &b)
    {
        m_sock.write(b);
        while (m_sock.bytesToWrite() > 0) {
            if (m_prazo.hasExpired() || !m_sock.waitForBytesWritten(int(qMax<qint64>(1, m_prazo.remainingTime()))))
                throw FalhaConexao("envio interrompido");
        }
    }
    void escreverInteiro(qint64 v)
    {
        const quint32 u = quint32(v);
        const char b[4] = {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
        escrever(QByteArray(b, 4));
    }
    void escreverLinha(const QString &texto) { escrever(texto.toLatin1() + "\r\n"); }
    void escreverCifrado(const QString &texto) { escreverLinha(Untfuncoes::Criptografar(texto, m_c.chave)); }

    QByteArray ler(qint64 n)
    {
        QByteArray b;
        while (b.size() < n) {
            if (m_sock.bytesAvailable() == 0 && !esperar())
                throw FalhaConexao("conexão encerrada pelo servidor");
            b += m_sock.read(n - b.size());
        }
        return b;
    }
    char byte() { return ler(1).at(0); }
    qint64 inteiro()
    {
        const QByteArray b = ler(4);
        return qint32((quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) | (quint32(quint8(b[2])) << 8) | quint8(b[3]));
    }
    QString linha()
    {
        QByteArray b;
        for (;;) {
            if (m_sock.bytesAvailable() == 0 && !esperar())
                throw FalhaConexao("conexão encerrada pelo servidor");
            char c;
            while (m_sock.getChar(&c)) {
                if (c == '\n') {
                    if (b.endsWith('\r'))
                        b.chop(1);
                    return QString::fromLatin1(b);
                }
                b += c;
                if (b.size() > kLimiteLinha)
                    throw FalhaConexao("linha longa demais do servidor");
            }
        }
    }
    QString linhaCifrada() { return Untfuncoes::Descriptografar(linha(), m_c.chave); }

private:
    bool esperar()
    {
        if (!m_prazo.hasExpired() && m_sock.waitForReadyRead(int(qMax<qint64>(1, m_prazo.remainingTime()))))
            return true;
        if (m_prazo.hasExpired())
            throw FalhaConexao("prazo da comunicação esgotado");
        return false;
    }

    const Conexao &m_c;
    QDeadlineTimer m_prazo;
    QTcpSocket m_sock;
    QString m_erroConexao;
};

class Sessao
{
public:
    Sessao(const Conexao &c, Resultado &r) : m_c(c), m_r(r), m_canal(c) {}

    void status(const QString &s)
    {
        m_r.status << s;
        if (m_c.aoPasso)
            m_c.aoPasso(s);
    }

    // The dialogue's last stretch: the window's progress goes to its end.
    void completar()
    {
        if (m_c.aoCompletar)
            m_c.aoCompletar();
    }

    // Opening: connection, greeting, the server's dialogue number and the login.
    bool abrir(Dialogo codigo, bool fidelidade, bool recibo)
    {
        status(QStringLiteral("Abrindo a conexão..."));
        if (!m_canal.conectar(m_c.host)) {
            if (m_c.hostAlternativo.trimmed().isEmpty())
                return falhaConexao();
            m_r.alternativo = true;
            if (!m_canal.conectar(m_c.hostAlternativo))
                return falhaConexao();
        }
        if (!m_canal.conectado())
            return false;
        m_r.conectou = true;
        status(QStringLiteral("Conectado..."));
        status(QStringLiteral("Iniciando a comunicação..."));
        QByteArray saudacao(kSaudacao, sizeof kSaudacao);
        saudacao[1] = char(codigo);
        m_canal.escrever(saudacao);
        const QString resposta = m_canal.linha();
        bool ok = false;
        const int numero = resposta.size() == 4 && resposta.at(0) == QLatin1Char(kMarcador)
                             ? Untfuncoes::Descriptografar(resposta.mid(1), m_c.chave).toInt(&ok)
                             : 0;
        if (!ok) {
            m_canal.desconectar();
            m_r.erro = QStringLiteral("Resposta inválida do servidor.");
            return false;
        }
        status(QStringLiteral("Fazendo o Login..."));
        const QString registro = m_c.franquia.right(9).rightJustified(9, QLatin1Char('0'))
                               + m_c.loja.right(9).rightJustified(9, QLatin1Char('0'))
                               + m_c.usuario.left(15).leftJustified(15, QLatin1Char(' '))
                               + (fidelidade ? QStringLiteral("1") : QString(QChar(0x05)))
                               + m_c.senha.left(15).leftJustified(15, QLatin1Char(' ')) + QChar(0x06)
                               + (recibo ? QStringLiteral("1") : QStringLiteral("0")) + QChar(0x09)
                               + QString::number(numero).rightJustified(3, QLatin1Char('0'));
        m_canal.escrever(QByteArray("\x05\x07\x09") + Untfuncoes::Criptografar(registro, m_c.chave).toLatin1()
                         + QByteArray("\x09\x05\x07"));
        if (m_canal.byte() != kAceito) {
            mensagem();
            m_canal.desconectar();
            m_r.erro = QStringLiteral("Login recusado pelo servidor.");
            return false;
        }
        return true;
    }

    // A message block: a flag line, then the message when it is "1".
    void mensagem()
    {
        status(QStringLiteral("Verificando se há mensagem para receber..."));
        if (m_canal.linhaCifrada() != QLatin1String("1"))
            return;
        status(QStringLiteral("Recebendo mensagem..."));
        MensagemServidor m;
        m.tipo = int(m_canal.inteiro());
        m.titulo = m_canal.linhaCifrada();
        m.texto = m_canal.linhaCifrada().replace(QStringLiteral("<br>"), QStringLiteral("\r"));
        if (m.texto.trimmed().isEmpty())
            return;
        status(QStringLiteral("Exibindo a mensagem..."));
        m_r.mensagens << m;
    }

    // One file from the server into the movement folder (a configuration file is also kept in
    // the data folder). Answers 0x07 when it arrived whole and expanded.
    bool receber(bool configuracao)
    {
        const QString nome = m_canal.linhaCifrada();
        status(QStringLiteral("Recebendo o arquivo: ") + nome);
        const qint64 tamanho = m_canal.inteiro();
        if (tamanho < 0 || tamanho > m_c.limiteArquivo)
            throw FalhaConexao("arquivo do servidor maior que o limite");
        const QByteArray dados = m_canal.ler(tamanho);
        status(QStringLiteral("Validando o arquivo: ") + nome);
        QByteArray conteudo;
        QString erro;
        bool ok = NomeSeguro(nome) && Expandir(dados, m_c.limiteArquivo, conteudo)
               && gravarArquivoAtomico(QDir(m_c.pastaMovimento).filePath(nome), conteudo, erro);
        if (ok && configuracao) {
            ok = gravarArquivoAtomico(QDir(m_c.pastaDados).filePath(nome), conteudo, erro);
            QFile::remove(QDir(m_c.pastaMovimento).filePath(nome));
        }
        m_canal.escrever(QByteArray(1, ok ? kAceito : kRecusado));
        if (ok)
            m_r.recebidos << nome;
        return ok;
    }

    // A batch of files of a folder; true when every one was accepted.
    bool enviar(const QString &pasta, const QStringList &arquivos, bool auditoria, bool apagarDepois)
    {
        m_canal.escreverInteiro(arquivos.size());
        for (const QString &nome : arquivos) {
            const QString caminho = QDir(pasta).filePath(nome);
            status(auditoria ? QStringLiteral("Compactando arquivo...") : QStringLiteral("Compactando o arquivo: ") + nome);
            QFile f(caminho);
            if (!f.open(QIODevice::ReadOnly))
                throw FalhaConexao("arquivo a enviar não pôde ser lido");
            const QByteArray compactado = Compactar(f.readAll());
            f.close();
            if (compactado.isEmpty()) {
                // Nothing went out for this file: the batch ends here, refused by us.
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Falha na compactação do arquivo de movimento."));
                m_falhaCompactacao = true;
                return false;
            }
            status(auditoria ? QStringLiteral("Enviando arquivo...") : QStringLiteral("Enviando o arquivo: ") + nome);
            m_canal.escreverCifrado(nome);
            m_canal.escreverInteiro(compactado.size());
            m_canal.escrever(compactado);
            const bool aceito = m_canal.byte() == kAceito;
            if (auditoria && apagarDepois)
                QFile::remove(caminho);
            else if (auditoria && aceito)
                QFile::rename(caminho, QDir(pasta).filePath(QStringLiteral("En") + nome.mid(2)));
            if (!aceito)
                return false;
        }
        return true;
    }

    void encerrar()
    {
        status(QStringLiteral("Desconectando..."));
        m_canal.desconectar();
        status(QStringLiteral("Comunicação finalizada."));
    }

    Canal &canal() { return m_canal; }
    // The last batch stopped because a file could not be compressed (the server got nothing of it).
    bool falhaCompactacao() const { return m_falhaCompactacao; }

private:
    bool falhaConexao()
    {
        // The notice names the port and the system's reason; never the user or the password.
        m_r.erroConexao = m_canal.erroConexao();
        m_r.erro = QStringLiteral("Não foi possível estabelecer a conexão com o servidor do comunicador (porta %1): %2")
                       .arg(m_c.porta)
                       .arg(m_canal.erroConexao());
        return false;
    }

    const Conexao &m_c;
    Resultado &m_r;
    Canal m_canal;
    bool m_falhaCompactacao = false;
};

QStringList arquivosAuditoria(const Conexao &c, bool &apagar)
{
    QDir pasta(c.pastaAuditoria);
    QStringList lista = pasta.entryList({QStringLiteral("mq*.sys")}, QDir::Files, QDir::Name);
    apagar = false;
    if (!lista.isEmpty())
        return lista;
    // Nothing to audit: the head office gets a note saying so.
    const QString nome = QStringLiteral("Log ") + c.franquia3 + c.loja3 + QLatin1Char(' ')
                       + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmm")) + QStringLiteral(".Log");
    QString erro;
    if (!QDir().mkpath(c.pastaAuditoria)
        || !gravarArquivoAtomico(pasta.filePath(nome), QByteArray("Arquivo mq*.sys n\xe3o encontrado.\r\n"), erro))
        return {};
    apagar = true;
    return {nome};
}

} // namespace

QByteArray Compactar(const QByteArray &dados)
{
    uLongf tam = compressBound(uLong(dados.size()));
    QByteArray saida(qsizetype(tam), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(saida.data()), &tam, reinterpret_cast<const Bytef *>(dados.constData()),
                  uLong(dados.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        return {};
    saida.resize(qsizetype(tam));
    return saida;
}

bool Expandir(const QByteArray &dados, qint64 limite, QByteArray &saida)
{
    saida.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    char buf[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        saida.append(buf, qsizetype(sizeof buf - z.avail_out));
        if (saida.size() > limite) {
            rc = Z_MEM_ERROR;
            break;
        }
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            rc = Z_DATA_ERROR; // the stream ended early
            break;
        }
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        saida.clear();
    return rc == Z_STREAM_END;
}

bool NomeSeguro(const QString &nome)
{
    static const QRegularExpression permitido(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9 ._-]{0,120}$"));
    return permitido.match(nome).hasMatch() && !nome.contains(QStringLiteral(".."));
}

Resultado DialogoMovimentoArquivos(const Conexao &c, const QStringList &arquivos, bool recibo, bool fidelidade)
{
    Resultado r;
    Sessao s(c, r);
    try {
        if (!s.abrir(DialogoMovimento, fidelidade, recibo))
            return r;
        Canal &k = s.canal();
        if (!s.enviar(c.pastaMovimento, arquivos, false, false)) {
            if (s.falhaCompactacao()) {
                k.desconectar();
                r.erro = QStringLiteral("Falha na compactação do arquivo de movimento.");
                return r;
            }
            r.repetir = k.linhaCifrada() == QLatin1String("1");
            s.mensagem();
            k.desconectar();
            r.erro = QStringLiteral("O servidor recusou o arquivo de movimento.");
            return r;
        }
        PontoQueda::Marcar("sincronismo-envio-aceito");
        auto falhaRecepcao = [&] {
            r.repetir = true;
            k.desconectar();
            r.erro = QStringLiteral("Falha ao receber arquivo do servidor.");
            return r;
        };
        if (recibo) {
            s.status(QStringLiteral("Iniciando o recebimento de arquivo..."));
            if (!s.receber(false))
                return falhaRecepcao();
        }
        if (k.byte() == kAceito) {
            s.status(QStringLiteral("Recebendo arquivo(s) de alíquotas..."));
            if (!s.receber(false))
                return falhaRecepcao();
        }
        if (k.byte() == kAceito) {
            s.status(QStringLiteral("Recebendo arquivo(s) de estoque..."));
            if (!s.receber(false))
                return falhaRecepcao();
        }
        if (fidelidade) {
            while (k.byte() == kMaisUm) {
                s.status(QStringLiteral("Recebendo arquivo(s) de promoções..."));
                if (!s.receber(false))
                    return falhaRecepcao();
            }
        }
        s.completar();
        s.status(QStringLiteral("Verificando se há CFG para receber..."));
        if (k.linhaCifrada() == QLatin1String("1")) {
            s.status(QStringLiteral("Recebendo arquivo de configuração..."));
            if (!s.receber(true))
                return falhaRecepcao();
        }
        s.status(QStringLiteral("Envio de Arquivo..."));
        bool apagar = false;
        const QStringList auditoria = arquivosAuditoria(c, apagar);
        if (!s.enviar(c.pastaAuditoria, auditoria, true, apagar)) {
            r.repetir = true;
            k.desconectar();
            r.erro = QStringLiteral("O servidor recusou o arquivo de auditoria.");
            return r;
        }
        s.mensagem();
        s.encerrar();
        r.ok = true;
    } catch (const FalhaConexao &e) {
        s.canal().desconectar();
        r.erro = QStringLiteral("Problemas na conexão: ") + QString::fromUtf8(e.what());
    }
    return r;
}

Resultado DialogoTabelas(const Conexao &c, int tabela, bool fidelidade)
{
    Resultado r;
    Sessao s(c, r);
    try {
        if (!s.abrir(tabela == 2 ? DialogoPromocoes : DialogoProdutos, fidelidade, false))
            return r;
        Canal &k = s.canal();
        auto falhaRecepcao = [&] {
            r.repetir = true;
            k.desconectar();
            r.erro = QStringLiteral("Falha ao receber arquivo do servidor.");
            return r;
        };
        if (tabela == 2) {
            if (k.byte() != kAceito) {
                s.mensagem();
                k.desconectar();
                r.erro = QStringLiteral("O servidor não liberou as promoções.");
                return r;
            }
            if (k.byte() != kMaisUm) {
                s.mensagem();
                k.desconectar();
                r.repetir = false;
                r.erro = QStringLiteral("Não há promoções para receber.");
                return r;
            }
            do {
                s.status(QStringLiteral("Recebendo arquivo(s) de promoções..."));
                if (!s.receber(false))
                    return falhaRecepcao();
            } while (k.byte() == kMaisUm);
            s.completar();
            s.mensagem();
        } else {
            for (int i = 0; i < 3; ++i) {
                if (k.byte() == kAceito) {
                    s.status(QStringLiteral("Iniciando o recebimento de arquivo..."));
                    if (!s.receber(false))
                        return falhaRecepcao();
                }
                s.mensagem();
            }
            if (fidelidade)
                while (k.byte() == kMaisUm) {
                    s.status(QStringLiteral("Recebendo arquivo(s) de promoções..."));
                    if (!s.receber(false))
                        return falhaRecepcao();
                }
            s.completar();
        }
        s.encerrar();
        r.ok = true;
    } catch (const FalhaConexao &e) {
        s.canal().desconectar();
        r.erro = QStringLiteral("Problemas na conexão. Verifique se você está conectado à Internet.");
        r.erroAoOperador = true;
        Q_UNUSED(e);
    }
    return r;
}

} // namespace Matriz
