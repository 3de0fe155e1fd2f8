/*
 * Moves one whole file per call between memory and an FTP server through libcurl, and wraps that
 * in bool functions that log failures. A remote address is first split into host and folder;
 * `preparar` then builds a configured handle, to which `receber` or `enviar` adds its own callback
 * and buffer before running the transfer, blocking until it ends. Downloads are gathered in memory
 * and reach the disk only after libcurl reports success, while uploads are read fully before the
 * connection opens. The Untfuncoes functions all pass through `transferirFTP`, which uses the
 * default deadline and size limit.
 */
#include "core/net/TransferenciaFTP.h"

#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/log/TMDLogs.h"
#include "core/net/CurlComum.h"

#include <QFile>
#include <QUrl>

#include <memory>

namespace TransferenciaFTP {

namespace {

// The buffer of a download in progress. `grande` records that the limit stopped it, since libcurl
// itself would only report a generic write error.
struct Recebimento
{
    QByteArray dados;
    qint64 limite = 0;
    bool grande = false;
};

// libcurl calls this for every block received, with `u` being the Recebimento set as
// CURLOPT_WRITEDATA. Returning fewer bytes than were offered makes libcurl abandon the transfer.
size_t gravarRecebido(char *p, size_t tam, size_t n, void *u)
{
    auto *r = static_cast<Recebimento *>(u);
    const size_t total = tam * n;
    // Checked before appending, so the buffer never exceeds the limit. With a limit of 10 and 6
    // bytes held, a block of 4 is accepted (10 is not above 10) and a block of 5 aborts.
    if (r->dados.size() + qint64(total) > r->limite) {
        r->grande = true;
        return 0; // aborts the transfer
    }
    r->dados.append(p, qsizetype(total));
    return total;
}

// The contents being uploaded and how far libcurl has already read them; `pos` stays between 0 and
// the size of `dados`.
struct Envio
{
    QByteArray dados;
    qsizetype pos = 0;
};

// Copies the next stretch into libcurl's buffer, at most what it has room for. Once `pos` reaches
// the end this returns 0, which libcurl takes as the end of the file.
size_t lerEnvio(char *p, size_t tam, size_t n, void *u)
{
    auto *e = static_cast<Envio *>(u);
    const size_t cabe = qMin(tam * n, size_t(e->dados.size() - e->pos));
    memcpy(p, e->dados.constData() + e->pos, cabe);
    e->pos += qsizetype(cabe);
    return cabe;
}

QString endereco(const Servidor &s, const QString &arquivo)
{
    // The path's pieces are escaped one by one; the account never goes into the address.
    QString caminho;
    // Splitting first keeps "/" as the separator; escaping the joined path would turn it into %2F.
    // Characters such as "#" or "?" in a name must be escaped or they would end the path.
    for (const QString &parte : (s.pasta + arquivo).split(QLatin1Char('/')))
        caminho += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(parte));
    return QStringLiteral("ftp://%1:%2%3").arg(s.host).arg(s.porta < 1 ? 21 : s.porta).arg(caminho);
}

// The log's name of a transfer: the host and the remote file.
QString alvo(const Servidor &s, const QString &arquivo)
{
    return s.host + QLatin1Char('/') + s.pasta + arquivo;
}

using Curl = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// The handle shared by both directions, or an empty pointer when libcurl cannot create one. `erro`
// must hold CURL_ERROR_SIZE bytes and outlive the handle, so callers declare it before the Curl.
Curl preparar(const Servidor &s, const QString &arquivo, const Opcoes &o, char *erro)
{
    CurlComum::iniciar();
    Curl c(curl_easy_init(), &curl_easy_cleanup);
    if (!c)
        return c;
    CURL *h = c.get();
    // A local buffer is enough for this and the other texts below, because libcurl copies string
    // options when they are set.
    const QByteArray url = endereco(s, arquivo).toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    CurlComum::opcoes(h, "ftp", o.prazoMs, erro);
    const QByteArray usuario = s.usuario.isEmpty() ? QByteArrayLiteral("anonymous") : s.usuario.toUtf8();
    const QByteArray senha = s.senha.toUtf8();
    curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData()); // copied by libcurl
    curl_easy_setopt(h, CURLOPT_PASSWORD, senha.constData());
    // Active mode: "-" tells libcurl to offer the server this machine's own address on the control
    // connection. Without this option libcurl uses passive mode.
    if (!s.passivo)
        curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
    if (!s.proxy.host.trimmed().isEmpty()) {
        const QByteArray proxy = QStringLiteral("http://%1:%2").arg(s.proxy.host.trimmed()).arg(s.proxy.porta > 0 ? s.proxy.porta : 8080).toUtf8();
        curl_easy_setopt(h, CURLOPT_PROXY, proxy.constData());
        curl_easy_setopt(h, CURLOPT_HTTPPROXYTUNNEL, 1L);
        if (!s.proxy.usuario.isEmpty()) {
            const QByteArray pu = s.proxy.usuario.toUtf8(), ps = s.proxy.senha.toUtf8();
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, pu.constData());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, ps.constData());
        }
    } else {
        curl_easy_setopt(h, CURLOPT_PROXY, ""); // no proxy from the environment either
    }
    return c;
}

// Turns a libcurl error into a Resultado. The detailed text in `erro` is preferred; when libcurl
// left it empty, the generic description of the code is used.
Resultado falha(CURLcode r, const char *erro, const QString &acao, const Servidor &s, const QString &arquivo)
{
    QString texto = QString::fromUtf8(erro).trimmed();
    if (texto.isEmpty())
        texto = QString::fromUtf8(curl_easy_strerror(r));
    // libcurl's texts name the host and the path at most; the account is not in them, but a
    // password typed into the address setting would be: cut the text at any '@'.
    if (const int arroba = texto.indexOf(QLatin1Char('@')); arroba >= 0)
        texto = texto.left(arroba) + QStringLiteral("...");
    return {false, QStringLiteral("%1 %2: %3").arg(acao, alvo(s, arquivo), texto)};
}

} // namespace

// " h/a/b/ " gives host "h" and folder "a/b/"; "h" alone gives an empty folder. Account, port,
// mode and proxy keep their defaults for the caller to fill in.
Servidor servidorDoEndereco(const QString &enderecoConfig)
{
    Servidor s;
    QString e = enderecoConfig.trimmed();
    if (e.endsWith(QLatin1Char('/')))
        e.chop(1);
    const int barra = e.indexOf(QLatin1Char('/'));
    s.host = barra < 0 ? e : e.left(barra);
    s.pasta = barra < 0 ? QString() : e.mid(barra + 1);
    if (!s.pasta.isEmpty() && !s.pasta.endsWith(QLatin1Char('/')))
        s.pasta += QLatin1Char('/');
    return s;
}

// On any failure before the final write, `local` is not touched, so an earlier file of that name
// survives a broken download.
Resultado receber(const Servidor &s, const QString &remoto, const QString &local, const Opcoes &o)
{
    char erro[CURL_ERROR_SIZE] = {0};
    Curl c = preparar(s, remoto, o, erro);
    if (!c)
        return {false, QStringLiteral("receber %1: sem cliente FTP").arg(alvo(s, remoto))};
    Recebimento r;
    r.limite = o.limiteArquivo;
    // Lets libcurl refuse early when the server announces the size. The callback's own count is
    // still needed for servers that announce none.
    curl_easy_setopt(c.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.limiteArquivo));
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &gravarRecebido);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &r);
    const CURLcode cr = curl_easy_perform(c.get());
    // Tested before the general error, because an abort by the callback also arrives here as a
    // failed `cr` and would otherwise be reported as a write error.
    if (r.grande || cr == CURLE_FILESIZE_EXCEEDED)
        return {false, QStringLiteral("receber %1: arquivo maior que %2 bytes").arg(alvo(s, remoto)).arg(o.limiteArquivo)};
    if (cr != CURLE_OK)
        return falha(cr, erro, QStringLiteral("receber"), s, remoto);
    QString e;
    if (!gravarArquivoAtomico(local, r.dados, e))
        return {false, QStringLiteral("receber %1: %2 (%3)").arg(alvo(s, remoto), e, local)};
    return {true, {}};
}

// The size limit applies to uploads too and is checked before reading, so an oversized file is
// never loaded into memory.
Resultado enviar(const Servidor &s, const QString &local, const QString &remoto, const Opcoes &o)
{
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("enviar %1: %2 (%3)").arg(alvo(s, remoto), f.errorString(), local)};
    if (f.size() > o.limiteArquivo)
        return {false, QStringLiteral("enviar %1: arquivo maior que %2 bytes").arg(alvo(s, remoto)).arg(o.limiteArquivo)};
    Envio e{f.readAll(), 0};
    f.close();
    const QString parcial = remoto + QStringLiteral(".part");
    char erro[CURL_ERROR_SIZE] = {0};
    // The handle targets the ".part" name, while messages keep naming `remoto`, the file the
    // caller asked for.
    Curl c = preparar(s, parcial, o, erro);
    if (!c)
        return {false, QStringLiteral("enviar %1: sem cliente FTP").arg(alvo(s, remoto))};
    curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.get(), CURLOPT_READFUNCTION, &lerEnvio);
    curl_easy_setopt(c.get(), CURLOPT_READDATA, &e);
    // With the size known, libcurl can tell an upload that stopped short from a complete one.
    curl_easy_setopt(c.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(e.dados.size()));
    // Written under a temporary name, renamed once whole (the commands run in the file's folder).
    const QByteArray rnfr = "RNFR " + parcial.toUtf8(), rnto = "RNTO " + remoto.toUtf8();
    curl_slist *depois = curl_slist_append(nullptr, rnfr.constData());
    depois = curl_slist_append(depois, rnto.constData());
    // These commands run only after a successful upload, and RNFR must come directly before RNTO.
    // A refused rename makes curl_easy_perform fail, so success means the file has its final name.
    // libcurl does not copy the list, which is why it is freed only after the transfer.
    curl_easy_setopt(c.get(), CURLOPT_POSTQUOTE, depois);
    const CURLcode cr = curl_easy_perform(c.get());
    curl_slist_free_all(depois);
    if (cr != CURLE_OK)
        return falha(cr, erro, QStringLiteral("enviar"), s, remoto);
    return {true, {}};
}

} // namespace TransferenciaFTP

namespace Untfuncoes {

namespace {

// One transfer; a failure goes to the general log as one line naming the server, the account's
// user and both files. The password is never part of it: the transfer's own text leaves the
// account out (see `falha`) and the line names only `s.usuario`.
bool transferirFTP(bool envio, const TransferenciaFTP::Servidor &s, const QString &host, const QString &origem, const QString &destino)
{
    // `origem` and `destino` swap sides with the direction: sending reads a local `origem`,
    // receiving reads a remote one.
    const TransferenciaFTP::Resultado r =
        envio ? TransferenciaFTP::enviar(s, origem, destino) : TransferenciaFTP::receber(s, origem, destino);
    if (r.ok)
        return true;
    const QString linha = (envio ? QStringLiteral("Erro na função EnviarFTP. Mensagem: ") : QStringLiteral("Erro na função ReceberFTP. Mensagem: "))
        + r.erro + QStringLiteral(" Host: ") + host + QStringLiteral(" Port: ") + QString::number(s.porta) + QStringLiteral(" Username: ")
        + s.usuario + QStringLiteral(" FileFrom: ") + origem + QStringLiteral(" FileTo:") + destino;
    // MDLogs is used only once ModuloExiste() confirms it; otherwise the line goes to Qt's warning
    // output instead of being lost.
    if (ModuloExiste())
        MDLogs->GravarLogTXT(linha);
    else
        qWarning("%s", qPrintable(linha));
    return false;
}

// The account and port are set after the split, since the address supplies only host and folder.
TransferenciaFTP::Servidor servidorDe(const QString &host, const QString &usuario, const QString &senha, int porta)
{
    TransferenciaFTP::Servidor s = TransferenciaFTP::servidorDoEndereco(host);
    s.usuario = usuario;
    s.senha = senha;
    s.porta = porta;
    return s;
}

// The address a described server was configured with: its host and folder.
QString enderecoDe(const TransferenciaFTP::Servidor &s)
{
    QString pasta = s.pasta;
    if (pasta.endsWith(QLatin1Char('/')))
        pasta.chop(1);
    return pasta.isEmpty() ? s.host : s.host + QLatin1Char('/') + pasta;
}

} // namespace

// `host` is passed twice: split up for the transfer, and as the caller wrote it for the log line.
bool EnviarFTP(const QString &host, const QString &usuario, const QString &senha, const QString &arquivoOrigem,
               const QString &arquivoDestino, int porta)
{
    return transferirFTP(true, servidorDe(host, usuario, senha, porta), host, arquivoOrigem, arquivoDestino);
}

bool ReceberFTP(const QString &host, const QString &usuario, const QString &senha, const QString &arquivoOrigem,
                const QString &arquivoDestino, int porta)
{
    return transferirFTP(false, servidorDe(host, usuario, senha, porta), host, arquivoOrigem, arquivoDestino);
}

// With no configured text at hand, the address for the log is rebuilt from the description: host
// "h" and folder "a/b/" read "h/a/b".
bool EnviarFTP(const TransferenciaFTP::Servidor &servidor, const QString &arquivoOrigem, const QString &arquivoDestino)
{
    return transferirFTP(true, servidor, enderecoDe(servidor), arquivoOrigem, arquivoDestino);
}

bool ReceberFTP(const TransferenciaFTP::Servidor &servidor, const QString &arquivoOrigem, const QString &arquivoDestino)
{
    return transferirFTP(false, servidor, enderecoDe(servidor), arquivoOrigem, arquivoDestino);
}

} // namespace Untfuncoes
