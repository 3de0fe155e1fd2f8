#include "core/net/EnvioEmail.h"

#include "core/ParteAtual.h"
#include "core/log/TMDLogs.h"
#include "core/net/CurlComum.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

#include <memory>

namespace EnvioEmail {

namespace {

// An address as it may stand in a header and in the dialogue: something@something, nothing that
// would end a line or a bracket.
bool enderecoValido(const QString &e)
{
    static const QRegularExpression re(QStringLiteral("^[^\\s<>(),;:\"\\\\@]+@[^\\s<>(),;:\"\\\\@]+$"));
    return re.match(e).hasMatch();
}

// A header text in RFC 2047's encoded form: any text, line breaks included, stays one header.
QByteArray codificado(const QString &texto)
{
    return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
}

QByteArray tipoDoArquivo(const QString &caminho)
{
    const QString ext = QFileInfo(caminho).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return "application/pdf";
    if (ext == QLatin1String("xml"))
        return "application/xml";
    if (ext == QLatin1String("txt"))
        return "text/plain";
    return "application/octet-stream";
}

struct Lista
{
    curl_slist *l = nullptr;
    ~Lista() { curl_slist_free_all(l); }
    void mais(const QByteArray &linha) { l = curl_slist_append(l, linha.constData()); }
};

} // namespace

QStringList enderecos(const QString &texto)
{
    QStringList r;
    for (const QString &e : texto.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty())
            r << e.trimmed();
    return r;
}

Resultado enviar(const Servidor &s, const Mensagem &m, const Opcoes &o)
{
    const QString host = s.host.trimmed();
    const int porta = s.porta < 1 ? 25 : s.porta;
    const auto falha = [&](const QString &texto) { return Resultado{false, QStringLiteral("e-mail via %1:%2: %3").arg(host).arg(porta).arg(texto)}; };
    if (host.isEmpty() || host.contains(QRegularExpression(QStringLiteral("[\\s/@?#]"))))
        return falha(QStringLiteral("servidor SMTP inválido"));
    const QString remetente = s.usuario.trimmed();
    if (!enderecoValido(remetente))
        return falha(QStringLiteral("remetente inválido"));
    if (m.destinatarios.isEmpty())
        return falha(QStringLiteral("sem destinatário"));
    for (const QString &d : m.destinatarios)
        if (!enderecoValido(d.trimmed()))
            return falha(QStringLiteral("destinatário inválido: ") + d.simplified());
    qint64 total = 0;
    for (const QString &a : m.anexos) {
        const QFileInfo fi(a);
        if (!fi.isFile() || !fi.isReadable())
            return falha(QStringLiteral("arquivo não encontrado: ") + a);
        total += fi.size();
    }
    if (total > o.limiteAnexos)
        return falha(QStringLiteral("arquivos maiores que %1 bytes").arg(o.limiteAnexos));

    CurlComum::iniciar();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), &curl_easy_cleanup);
    if (!c)
        return falha(QStringLiteral("sem cliente SMTP"));
    CURL *h = c.get();
    char erro[CURL_ERROR_SIZE] = {0};
    const QByteArray url = QStringLiteral("%1://%2:%3").arg(porta == 465 ? QStringLiteral("smtps") : QStringLiteral("smtp"), host).arg(porta).toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    CurlComum::opcoes(h, "smtp,smtps", o.prazoMs, erro);
    // A login needs TLS; without one the link is still raised to TLS when the server offers it.
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(s.autenticar ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    const QByteArray usuario = remetente.toUtf8(), senha = s.senha.toUtf8();
    if (s.autenticar) {
        curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData()); // copied by libcurl
        curl_easy_setopt(h, CURLOPT_PASSWORD, senha.constData());
    }
    const QByteArray de = "<" + usuario + ">";
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, de.constData());
    Lista rcpt;
    for (const QString &d : m.destinatarios)
        rcpt.mais("<" + d.trimmed().toUtf8() + ">");
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.l);

    Lista cabecalho;
    const QDateTime agora = QDateTime::currentDateTime();
    const int fuso = agora.offsetFromUtc() / 60;
    cabecalho.mais("Date: " + QLocale::c().toString(agora, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1()
                   + QStringLiteral("%1%2%3").arg(fuso < 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(qAbs(fuso) / 60, 2, 10, QLatin1Char('0'))
                         .arg(qAbs(fuso) % 60, 2, 10, QLatin1Char('0')).toLatin1());
    cabecalho.mais("From: " + de);
    QByteArray para = "To: ";
    for (int i = 0; i < m.destinatarios.size(); ++i)
        para += (i ? ", <" : "<") + m.destinatarios[i].trimmed().toUtf8() + ">";
    cabecalho.mais(para);
    cabecalho.mais("Subject: " + codificado(m.assunto));
    cabecalho.mais("Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + host.toUtf8() + ">");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, cabecalho.l);

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(h), &curl_mime_free);
    curl_mimepart *corpo = curl_mime_addpart(mime.get());
    const QByteArray texto = m.corpo.toUtf8();
    curl_mime_data(corpo, texto.constData(), size_t(texto.size()));
    curl_mime_type(corpo, "text/plain; charset=UTF-8");
    curl_mime_encoder(corpo, "quoted-printable");
    for (const QString &a : m.anexos) {
        curl_mimepart *p = curl_mime_addpart(mime.get());
        const QByteArray caminho = QFileInfo(a).absoluteFilePath().toUtf8();
        if (curl_mime_filedata(p, caminho.constData()) != CURLE_OK)
            return falha(QStringLiteral("arquivo não encontrado: ") + a);
        curl_mime_type(p, tipoDoArquivo(a).constData());
        curl_mime_encoder(p, "base64");
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());

    const CURLcode r = curl_easy_perform(h);
    if (r == CURLE_USE_SSL_FAILED)
        return falha(QStringLiteral("o servidor %1 não oferece conexão segura (TLS); o login não foi enviado").arg(host));
    if (r != CURLE_OK) {
        QString t = QString::fromUtf8(erro).trimmed();
        if (t.isEmpty())
            t = QString::fromUtf8(curl_easy_strerror(r));
        return falha(t);
    }
    return {true, {}};
}

} // namespace EnvioEmail

namespace Untfuncoes {

bool EnviaEmail(const QString &host, const QString &usuario, const QString &senha, const QString &autenticacao, const QString &assunto,
                const QString &corpo, const QString &destinatarios, int porta, const QStringList &arquivos)
{
    EnvioEmail::Servidor s;
    s.host = host;
    s.porta = porta;
    s.usuario = usuario;
    s.senha = senha;
    s.autenticar = autenticacao.trimmed().toUpper() == QLatin1String("S");
    const EnvioEmail::Resultado r =
        EnvioEmail::enviar(s, {EnvioEmail::enderecos(destinatarios), assunto, QString(corpo).replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" ")), arquivos});
    if (!r.ok) {
        const QString linha = QStringLiteral("Erro na função EnviaEmail. Mensagem: ") + r.erro;
        if (ModuloExiste())
            MDLogs->GravarLogTXT(linha);
        else
            qWarning("%s", qPrintable(linha));
    }
    return r.ok;
}

} // namespace Untfuncoes
