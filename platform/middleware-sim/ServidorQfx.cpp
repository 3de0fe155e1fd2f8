/*
 * Plays a fiscal middleware over HTTP on the local host, issuing, querying, cancelling and voiding
 * documents in memory. Bytes gather on each socket until a request is complete; it is then logged,
 * the behaviour file is read afresh, and the last part of the path picks both the operation and
 * its mode. The operations share one table of documents, one of voided numbers and two counters,
 * for protocols and CF-e numbers, so what one request stores decides how later ones are answered.
 * The reply is JSON whose `cStat` carries the outcome, and the connection then closes. Nothing is
 * accepted until `ouvir` has succeeded.
 */
#include "ServidorQfx.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimeZone>

#include <zlib.h>

namespace {

// The modulo-11 check digit of the first 43 characters of an access key, each weighing its code
// less 48 (the letters of an alphanumeric CNPJ included).
int digitoChave(const QString &corpo)
{
    // Weights run from the right: 2, 3 and so on to 9, then 2 again. For the text "12" the sum is
    // 2*2 + 1*3 = 7, which gives the digit 11 - 7 = 4. A letter A counts as 65 - 48 = 17.
    int soma = 0, peso = 2;
    for (qsizetype i = corpo.size() - 1; i >= 0; --i) {
        soma += (corpo.at(i).unicode() - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would yield 11 and 10, which are two characters long; they become 0 so
    // that the key gains exactly one digit.
    return resto < 2 ? 0 : 11 - resto;
}

// The issuer's CNPJ as its key carries it: digits, and the letters of an alphanumeric CNPJ in
// upper case.
QString cnpjChave(const QString &texto)
{
    // Punctuation drops out, so "12.345.678/0001-95" and "12345678000195" lead to the same
    // document.
    QString s;
    for (QChar c : texto)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('Z')))
            s += c.toUpper();
    // Pads on the left to 14 characters but does not cut: a longer text stays longer, and an empty
    // one becomes fourteen zeros.
    return s.rightJustified(14, QLatin1Char('0'));
}

// Builds the table key for a numbered document, such as "12345678000195|1|57". It must keep the
// form that `autorizar` builds for a document that is not a CF-e, or queries and voidings would
// miss what was issued. Series and number may arrive as JSON numbers or as text; text that is no
// number counts as 0.
QString chaveDocumento(const QJsonObject &pedido, const QString &campoNumero)
{
    const QString cnpj = cnpjChave(pedido.value(QStringLiteral("CNPJ")).toString());
    const QJsonValue serie = pedido.value(QStringLiteral("serie"));
    const QJsonValue nNF = pedido.value(campoNumero);
    const int s = serie.isDouble() ? serie.toInt() : serie.toString().toInt();
    const int n = nNF.isDouble() ? nNF.toInt() : nNF.toString().toInt();
    return cnpj + QLatin1Char('|') + QString::number(s) + QLatin1Char('|') + QString::number(n);
}

// The offset is fixed text put after the local clock's time; it is not worked out from the
// machine's time zone.
QString agoraTexto() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + QStringLiteral("-03:00"); }

// Pads but does not cut: 7 in width 3 gives "007", while 1234 in width 3 stays "1234". The fixed
// positions inside an access key therefore hold only for values that fit their width.
QString zeros(qint64 v, int largura) { return QStringLiteral("%1").arg(v, largura, 10, QLatin1Char('0')); }

// gzip of the bytes (the file format, header and trailer included).
QByteArray gzip(const QByteArray &dados)
{
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own
    // wrapper.
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // The buffer is sized from zlib's upper bound, so a single `deflate` call with `Z_FINISH` can
    // complete; there is no loop to hand it more room.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    // An incomplete stream is dropped whole, so callers get either a full gzip file or an empty
    // array.
    return r == Z_STREAM_END ? saida : QByteArray();
}

// A JSON number gets two decimals, 12.5 becoming "12.50", while text passes unchanged. The total
// is part of a CF-e's table key, so 10 and 10.0 match each other but the text "10" does not match
// them.
QString numero(const QJsonValue &v)
{
    return v.isDouble() ? QString::number(v.toDouble(), 'f', 2) : v.toString();
}

// Whole cents let sums and comparisons be exact. 0.29 * 100 falls just under 29 in floating point,
// and rounding brings it back to 29. A value that is not a JSON number counts as 0.
qint64 centavos(const QJsonValue &v)
{
    return qRound64(v.toDouble() * 100);
}

// The payment group as the authority checks it: payments that exceed the document's total carry
// that excess as the change, and there is no change otherwise. A document without payments is not
// looked at. Empty when it passes, else the rejection.
QJsonObject recusaPagamentos(const QJsonObject &nota)
{
    const QJsonArray pagamentos = nota.value(QStringLiteral("PagNFCeList")).toArray();
    if (pagamentos.isEmpty())
        return {};
    qint64 pago = 0;
    for (const QJsonValue &p : pagamentos)
        pago += centavos(p.toObject().value(QStringLiteral("vPag")));
    const qint64 total = centavos(nota.value(QStringLiteral("vNF")));
    const qint64 troco = centavos(nota.value(QStringLiteral("vTroco")));
    // Payments of 50.00 and 20.00 on a total of 65.00 make 7000 against 6500 cents, so the change
    // must be 500: none at all gives 866 and 400 gives 869. This test has to come first, as the
    // next one would also catch missing change and answer 869.
    if (pago > total && troco == 0)
        return {{"cStat", "866"},
                {"xMotivo", QStringLiteral("Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota")}};
    // Also refuses change stated when the payments do not exceed the total, since 0 is expected
    // then.
    if (troco != (pago > total ? pago - total : 0))
        return {{"cStat", "869"}, {"xMotivo", QStringLiteral("Rejeição: Valor do troco incorreto")}};
    return {};
}

// Builds a full response for a connection that serves one request. `extra` must consist of whole
// header lines, each with its own line ending, because the length header follows it directly. The
// length counts bytes of the encoded body, not characters.
QByteArray resposta(int status, const QByteArray &texto, const QByteArray &corpo, const QByteArray &extra = {})
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + texto + "\r\nContent-Type: application/json; charset=UTF-8\r\n"
         + extra + "Content-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
}

} // namespace

ServidorQfx::ServidorQfx(QString arquivoComportamento, QString arquivoRegistro)
    : m_comportamento(std::move(arquivoComportamento)), m_registro(std::move(arquivoRegistro))
{
    // One signal may stand for several waiting connections, hence the loop until none is left.
    // Each socket is the context of its own `readyRead` handler, so the handler goes away with the
    // socket, which is deleted through the event loop once it disconnects.
    QObject::connect(&m_servidor, &QTcpServer::newConnection, &m_servidor, [this] {
        while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { receber(s); });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

// Listens on the loopback address only. Port 0 lets the system choose a free one. `erro` is
// written only on failure.
bool ServidorQfx::ouvir(quint16 porta, QString &erro)
{
    if (m_servidor.listen(QHostAddress::LocalHost, porta))
        return true;
    erro = m_servidor.errorString();
    return false;
}

// Called for each request, so an edit of the file takes effect on a running server. A missing or
// unreadable file gives an empty table, and the callers' defaults then apply.
QHash<QString, QString> ServidorQfx::comportamento() const
{
    QHash<QString, QString> c;
    QFile f(m_comportamento);
    if (!m_comportamento.isEmpty() && f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray &linha : f.readAll().split('\n')) {
            // Splits at the first equals sign only, so "a=b=c" gives the value "b=c". Lines
            // without one, or starting with one, are passed over, and a later line replaces an
            // earlier one of the same name.
            const qsizetype igual = linha.indexOf('=');
            if (igual > 0)
                c.insert(QString::fromUtf8(linha.left(igual)).trimmed(), QString::fromUtf8(linha.mid(igual + 1)).trimmed());
        }
    }
    return c;
}

// Appends one line per request: the path, a space, and the body with its line breaks turned into
// spaces so that entries stay one to a line. `replace` works in place, hence the copy of the body.
void ServidorQfx::registrar(const QByteArray &caminho, const QByteArray &corpo) const
{
    if (m_registro.isEmpty())
        return;
    QFile f(m_registro);
    if (f.open(QIODevice::Append))
        f.write(caminho + ' ' + QByteArray(corpo).replace('\n', ' ') + '\n');
}

void ServidorQfx::receber(QTcpSocket *s)
{
    // TCP may deliver a request in several pieces. What has come so far is kept as a property of
    // the socket, so connections do not mix and the buffer lives as long as its socket.
    QByteArray recebido = s->property("recebido").toByteArray() + s->readAll();
    s->setProperty("recebido", recebido);
    const qsizetype fim = recebido.indexOf("\r\n\r\n");
    // Waits for the blank line that ends the headers. Once a request has been handed on, further
    // bytes on the same connection are ignored.
    if (fim < 0 || s->property("atendido").toBool())
        return;
    const QByteArray cabecalhos = recebido.left(fim);
    // Stays 0 without a length header, and the request is then taken as having no body. The 15
    // used below is the length of "content-length:".
    qsizetype tamanho = 0;
    for (const QByteArray &linha : cabecalhos.split('\n'))
        if (linha.toLower().startsWith("content-length:"))
            tamanho = linha.mid(15).trimmed().toLongLong();
    // The 4 is the blank-line separator: with 120 bytes of headers and a stated length of 50,
    // nothing happens until 174 bytes are in.
    if (recebido.size() - fim - 4 < tamanho)
        return;
    // Must be set before the request is acted on: in the silent mode the socket stays open, and
    // more bytes would otherwise run the same request twice.
    s->setProperty("atendido", true);
    // Second word of the request line: "POST /NFCe/Autoriza HTTP/1.1" gives "/NFCe/Autoriza". A
    // malformed line gives an empty path, which ends in the 404 answer unless a mode set for it
    // acts first.
    const QByteArray caminho = cabecalhos.left(cabecalhos.indexOf('\r')).split(' ').value(1);
    atender(s, caminho, recebido.mid(fim + 4, tamanho));
}

void ServidorQfx::atender(QTcpSocket *s, const QByteArray &caminho, const QByteArray &corpo)
{
    // Logged before any mode is looked at, so requests that are met with silence or a dropped
    // connection still leave their line.
    registrar(caminho, corpo);
    const QHash<QString, QString> c = comportamento();
    // "/NFCe/Autoriza" gives "Autoriza", which is also the name under which the behaviour file
    // sets this operation's mode.
    const QString operacao = QString::fromLatin1(caminho.mid(caminho.lastIndexOf('/') + 1));
    const QString modo = c.value(operacao, operacao == QLatin1String("Autoriza") ? QStringLiteral("autorizar")
                                                                                : QStringLiteral("normal"));
    // A body that is not a JSON object becomes an empty one, and its fields then read as empty
    // text or 0.
    const QJsonObject pedido = QJsonDocument::fromJson(corpo).object();
    const bool nfe = caminho.startsWith("/NFe/");
    if (modo == QLatin1String("silencio"))
        return; // holds the connection without a word
    // Eight megabytes of spaces inside one JSON string, for clients that limit the size of an
    // answer. Like silence and redirection, this returns before the operation runs, so no document
    // or counter changes.
    if (modo == QLatin1String("grande")) {
        QByteArray enorme(8 * 1024 * 1024, ' ');
        s->write(resposta(200, "OK", "{\"cStat\":\"100\",\"xMotivo\":\"" + enorme + "\"}"));
        s->disconnectFromHost();
        return;
    }
    if (modo == QLatin1String("redirecionar")) {
        s->write(resposta(302, "Found", "{}", "Location: http://192.0.2.1/NFCe/Autoriza\r\n"));
        s->disconnectFromHost();
        return;
    }
    QJsonObject r;
    if (operacao == QLatin1String("Autoriza")) {
        if (modo == QLatin1String("rejeitar")) {
            r = {{"cStat", c.value(QStringLiteral("cStatRejeicao"), QStringLiteral("225"))},
                 {"xMotivo", c.value(QStringLiteral("xMotivoRejeicao"),
                                     QStringLiteral("Rejeição: Falha no Schema XML do lote de NFe"))}};
        } else if (nfe && modo.startsWith(QLatin1String("sem-sefaz"))) {
            // Nothing is stored for an NF-e here, so a later query finds it only if it had been
            // authorised before.
            r = {{"cStat", "M0020"}, {"xMotivo", QStringLiteral("Sefaz não respondeu no tempo limite")}};
        } else if (nfe) {
            r = autorizarNFe(pedido);
        } else if (modo == QLatin1String("contingencia")
                   || (modo.startsWith(QLatin1String("sem-sefaz")) && pedido.value(QStringLiteral("tpEmis")).toInt() == 9
                       && pedido.value(QStringLiteral("tipoemissao")).toInt() != 1)) {
            // The authority does not answer the middleware: it issues the document offline (a
            // document sent as offline already is issued so without waiting for the authority).
            Documento doc;
            // Works on a copy because the emission type is a digit of the access key: it has to be
            // 9 before `autorizar` builds the key.
            QJsonObject offline = pedido;
            offline.insert(QStringLiteral("tpEmis"), 9);
            r = autorizar(offline, c, doc);
            // A CF-e succeeds with 06000, not 100, so it skips this block and is answered as
            // issued.
            if (r.value(QStringLiteral("cStat")).toString() == QLatin1String("100")) {
                // `autorizar` stores or finds the document as authorised; only this flag turns it
                // into an offline one. The key must equal the one used there, or the index
                // operator would add an empty document instead.
                m_documentos[chaveDocumento(pedido, QStringLiteral("nNF"))].contingencia = true;
                r.insert(QStringLiteral("cStat"), "M0034");
                r.insert(QStringLiteral("xMotivo"), c.value(QStringLiteral("xMotivoContingencia"),
                                                            QStringLiteral("SEFAZ SEM COMUNICACAO EMITIDA EM CONTINGENCIA")));
                r.insert(QStringLiteral("nProt"), QString());
            }
        } else if (modo.startsWith(QLatin1String("sem-sefaz")) && pedido.value(QStringLiteral("tipoemissao")).toInt() != 1) {
            // The middleware signed the document and the authority did not answer in time. With
            // "sem-sefaz" it never got there; with "sem-sefaz-recebida" it did, and holds it
            // authorised. The answer names the document's key either way. (A SAT needs no
            // authority: a CF-e is issued as always.)
            Documento doc;
            r = autorizar(pedido, c, doc);
            const QString codigo = r.value(QStringLiteral("cStat")).toString();
            if (codigo == QLatin1String("100")) {
                // `autorizar` has already stored the document. Removing it makes a query answer
                // 217 and lets the number be sent again under a new key; keeping it makes the
                // query find it authorised and a resend fail as a duplicate.
                if (modo != QLatin1String("sem-sefaz-recebida"))
                    m_documentos.remove(chaveDocumento(pedido, QStringLiteral("nNF")));
                r = {{"cStat", "M0020"}, {"xMotivo", QStringLiteral("Sefaz não respondeu no tempo limite")},
                     {"chNFe", doc.chave}, {"dhRetorno", doc.dhRecbto}};
            }
        } else {
            Documento doc;
            r = autorizar(pedido, c, doc);
        }
    } else if (operacao == QLatin1String("Consulta")) {
        // Outside its own offline mode, a query takes the state of the authority from the mode set
        // for authorisation, so one setting covers both: while that simulates an outage, offline
        // documents are reported as not yet handed on.
        if (modo == QLatin1String("contingencia"))
            r = {{"cStat", "M0034"},
                 {"xMotivo", c.value(QStringLiteral("xMotivoContingencia"), QStringLiteral("Sefaz sem comunicação: emitida em contingência"))},
                 {"dhRetorno", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))}};
        else
            r = consultar(pedido, c.value(QStringLiteral("Autoriza")) == QLatin1String("contingencia")
                                      || c.value(QStringLiteral("Autoriza")).startsWith(QLatin1String("sem-sefaz")),
                          nfe);
    } else if (operacao == QLatin1String("Status")) {
        r = {{"cStat", "107"}, {"xMotivo", QStringLiteral("Serviço em Operação")}, {"dhRetorno", agoraTexto()}};
    } else if (operacao == QLatin1String("Cancela")) {
        r = cancelar(pedido, modo, c);
    } else if (operacao == QLatin1String("Inutiliza")) {
        r = inutilizar(pedido, modo, c);
    } else {
        s->write(resposta(404, "Not Found", "{}"));
        s->disconnectFromHost();
        return;
    }
    // The operation has run and its changes stay, so a client that asks again after the lost
    // answer can find the document. `abort` closes at once without an answer.
    if (modo == QLatin1String("derrubar")) {
        s->abort(); // acted on, answer lost
        return;
    }
    // Rejections travel with HTTP status 200 as well; the client has to read `cStat`.
    // `disconnectFromHost` lets the pending bytes go out before it closes.
    s->write(resposta(200, "OK", QJsonDocument(r).toJson(QJsonDocument::Compact)));
    s->disconnectFromHost();
}

namespace {

// The state's consumer-query page of the QR code, as a middleware set up for that state answers
// it (production for environment 1, homologation otherwise): the demo's states; any other state
// takes the behaviour's `urlConsulta`.
QString enderecoConsulta(int cUF, const QString &tpAmb, const QHash<QString, QString> &c)
{
    // Tested before the switch, so an address in the behaviour file also replaces those of states
    // 26 and 35.
    if (c.contains(QStringLiteral("urlConsulta")))
        return c.value(QStringLiteral("urlConsulta"));
    const bool producao = tpAmb == QLatin1String("1");
    switch (cUF) {
    case 26:
        return producao ? QStringLiteral("http://nfce.sefaz.pe.gov.br/nfce/consulta")
                        : QStringLiteral("http://nfcehomolog.sefaz.pe.gov.br/nfce/consulta");
    case 35:
        return producao ? QStringLiteral("https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx")
                        : QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx");
    default:
        return QStringLiteral("http://nfce.consulta.invalid/uf%1").arg(cUF);
    }
}

} // namespace

// Issues an NFC-e or a CF-e and stores it. `doc` is filled only when a new document is made: a
// rejection, a duplicate or the release of an offline document leaves it as the caller passed it.
QJsonObject ServidorQfx::autorizar(const QJsonObject &nota, const QHash<QString, QString> &c, Documento &doc)
{
    // Checked before any state is touched, so a refused document uses no protocol number and its
    // own number stays free.
    if (const QJsonObject recusa = recusaPagamentos(nota); !recusa.isEmpty())
        return recusa;
    const QString cnpj = cnpjChave(nota.value(QStringLiteral("CNPJ")).toString());
    const int serie = nota.value(QStringLiteral("serie")).toInt();
    const int nNF = nota.value(QStringLiteral("nNF")).toInt();
    const bool sat = nota.value(QStringLiteral("tipoemissao")).toInt() == 1;
    // A CF-e carries no number: the SAT knows a request again by its identifier and its total.
    const QString chaveDoc = sat ? QStringLiteral("SAT|") + cnpj + QLatin1Char('|') + nota.value(QStringLiteral("Protocolo")).toString()
                                       + QLatin1Char('|') + numero(nota.value(QStringLiteral("vNF")))
                                 : cnpj + QLatin1Char('|') + QString::number(serie) + QLatin1Char('|') + QString::number(nNF);
    // While the mode is still offline this is skipped, and the same document sent again is refused
    // below as a duplicate.
    if (m_documentos.contains(chaveDoc) && m_documentos.value(chaveDoc).contingencia
        && c.value(QStringLiteral("Autoriza")) != QLatin1String("contingencia")) {
        // The offline document sent again with the authority back: authorised under its own key.
        Documento &d = m_documentos[chaveDoc];
        // Works on a reference into the table so that the change lasts. The key and the reception
        // time remain those of the offline issue; only the protocol is new, and the first one
        // drawn would read "135200000000001".
        d.contingencia = false;
        d.protocolo = QStringLiteral("1352%1").arg(++m_protocolos, 11, 10, QLatin1Char('0'));
        return {{"ID", d.protocolo}, {"chNFe", d.chave}, {"dhRetorno", d.dhRecbto}, {"nProt", d.protocolo}, {"cStat", "100"},
                {"xMotivo", QStringLiteral("Autorizado o uso da NF-e")}, {"xUrlDanfe", d.urlQr}};
    }
    if (m_documentos.contains(chaveDoc)) {
        // The same number again: the authority refuses a duplicate.
        const Documento &d = m_documentos.value(chaveDoc);
        // Returns the key of the stored document, so the client can tell which one holds the
        // number. A CF-e lands here when both its identifier and its total repeat.
        return {{"cStat", "539"}, {"xMotivo", QStringLiteral("Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso")},
                {"chNFe", d.chave}};
    }
    const QDateTime agora = QDateTime::currentDateTime();
    const int cUF = c.value(QStringLiteral("cUF"), QStringLiteral("35")).toInt();
    const int tpEmis = nota.value(QStringLiteral("tpEmis")).toInt(1);
    // The upper bound is exclusive, so the value fits the eight digits it has in the key. Being
    // random, it gives a document that is issued again a different key.
    const int cNF = int(QRandomGenerator::global()->bounded(1, 99999999));
    // A CF-e takes its number from the counter it shares with CF-e cancellations; other documents
    // keep the number they were sent with.
    const int numeroDoc = sat ? ++m_cfes : nNF;
    // The parts add up to 43 characters: state 2, year and month 4, CNPJ 14, model 2, series 3,
    // number 9, emission type 1, random code 8. The check digit makes 44. A CF-e has series 000.
    const QString corpo = zeros(cUF, 2) + agora.toString(QStringLiteral("yyMM")) + cnpj + (sat ? QStringLiteral("59") : QStringLiteral("65"))
                          + zeros(sat ? 0 : serie, 3) + zeros(numeroDoc, 9) + zeros(tpEmis, 1) + zeros(cNF, 8);
    doc.chave = corpo + QString::number(digitoChave(corpo));
    doc.protocolo = QStringLiteral("1352%1").arg(++m_protocolos, 11, 10, QLatin1Char('0'));
    doc.dhRecbto = agora.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + QStringLiteral("-03:00");
    doc.sat = sat;
    doc.pedidoSat = sat ? nota.value(QStringLiteral("Protocolo")).toString() : QString();
    const QString vNF = numero(nota.value(QStringLiteral("vNF")));
    const QString tpAmb = c.value(QStringLiteral("tpAmb"), QStringLiteral("2"));
    // The digest is taken from the key instead of the document's XML, so it is the same whenever
    // it is worked out for the same key.
    const QString digVal = QString::fromLatin1(
        QCryptographicHash::hash(doc.chave.toLatin1(), QCryptographicHash::Sha1).toBase64());
    if (sat) {
        doc.nCFe = zeros(numeroDoc, 6);
        // Five fields split by bars: key, time, total, an empty one and the digest. The two bars
        // in a row keep the empty field's place.
        doc.urlQr = doc.chave + QLatin1Char('|') + agora.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('|') + vNF
                    + QLatin1Char('|') + QLatin1Char('|') + digVal;
    } else {
        // The consumer's QR code: the query page and its parameters, the last a hash of them with
        // the store's secret code (CSC).
        const QString parametros = QStringLiteral("chNFe=") + doc.chave + QStringLiteral("&nVersao=100&tpAmb=") + tpAmb
                                   + QStringLiteral("&dhEmi=") + QString::fromLatin1(doc.dhRecbto.toLatin1().toHex())
                                   + QStringLiteral("&vNF=") + vNF + QStringLiteral("&vICMS=0.00&digVal=")
                                   + QString::fromLatin1(digVal.toLatin1().toHex()) + QStringLiteral("&cIdToken=000001");
        // The hash covers the parameters exactly as they stand in the address, so they must be
        // complete by now. The secret is joined on only for hashing and does not appear in the
        // address.
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash((parametros + QStringLiteral("CSCSIMULADO")).toLatin1(), QCryptographicHash::Sha1)
                .toHex());
        doc.urlQr = enderecoConsulta(cUF, tpAmb, c) + QLatin1Char('?') + parametros + QStringLiteral("&cHashQRCode=") + hash;
    }
    const QByteArray xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"3.10\"><NFe><infNFe Id=\"NFe%1\" versao=\"3.10\">"
        "<ide><serie>%2</serie><nNF>%3</nNF></ide><emit><CNPJ>%4</CNPJ></emit><total><ICMSTot><vNF>%5</vNF></ICMSTot></total>"
        "</infNFe></NFe><protNFe versao=\"3.10\"><infProt><chNFe>%1</chNFe><dhRecbto>%6</dhRecbto><nProt>%7</nProt>"
        "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")
        .arg(doc.chave).arg(serie).arg(nNF).arg(cnpj, vNF, doc.dhRecbto, doc.protocolo).toUtf8();
    // Stored as authorised; for an offline issue, `atender` sets the flag after this returns.
    m_documentos.insert(chaveDoc, doc);
    QJsonObject r{{"ID", doc.protocolo},
                  {"chNFe", doc.chave},
                  {"dhRetorno", doc.dhRecbto},
                  {"nProt", doc.protocolo},
                  {"cStat", sat ? "06000" : "100"},
                  {"xMotivo", sat ? QStringLiteral("Emitido com sucesso") : QStringLiteral("Autorizado o uso da NF-e")},
                  {"xUrlDanfe", doc.urlQr},
                  {"XmlCompactado", QString::fromLatin1(gzip(xml).toBase64())},
                  {"DANFEHTM", QJsonValue::Null}};
    // At issue the session number equals the CF-e number without its padding: "000012" goes with
    // session "12". `consultar` relies on this to rebuild it.
    if (sat) {
        r.insert(QStringLiteral("nCFe"), doc.nCFe);
        r.insert(QStringLiteral("nSerieSAT"), QStringLiteral("900004019"));
        r.insert(QStringLiteral("numerosessao"), QString::number(m_cfes));
    }
    return r;
}

// Issues an NF-e from its nested groups. It takes no behaviour settings: the rejecting and
// no-answer modes are dealt with in `atender` before the call.
QJsonObject ServidorQfx::autorizarNFe(const QJsonObject &nfe)
{
    const QJsonObject ide = nfe.value(QStringLiteral("ide")).toObject();
    const QJsonObject emitente = nfe.value(QStringLiteral("emit")).toObject();
    const QJsonObject dest = nfe.value(QStringLiteral("dest")).toObject();
    const QJsonObject tot = nfe.value(QStringLiteral("ICMSTot")).toObject();
    const QString cnpj = cnpjChave(emitente.value(QStringLiteral("CNPJ")).toString());
    const int serie = ide.value(QStringLiteral("serie")).toInt();
    const int nNF = ide.value(QStringLiteral("nNF")).toInt();
    // Only model 55 with at least one item passes, and the test comes before any counter moves.
    if (ide.value(QStringLiteral("mod")).toInt() != 55 || nfe.value(QStringLiteral("det")).toArray().isEmpty())
        return {{"cStat", "225"}, {"xMotivo", QStringLiteral("Rejeição: Falha no Schema XML da NFe")}};
    // The suffix keeps an NF-e apart from an NFC-e of the same CNPJ, series and number.
    // `consultar` adds the same suffix to find it.
    const QString chaveDoc = cnpj + QLatin1Char('|') + QString::number(serie) + QLatin1Char('|') + QString::number(nNF)
                             + QStringLiteral("|55");
    if (m_documentos.contains(chaveDoc))
        return {{"cStat", "539"}, {"xMotivo", QStringLiteral("Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso")},
                {"chNFe", m_documentos.value(chaveDoc).chave}};
    const QDateTime agora = QDateTime::currentDateTime();
    const int cUF = ide.value(QStringLiteral("cUF")).toInt() > 0 ? ide.value(QStringLiteral("cUF")).toInt() : 35;
    const int cNF = int(QRandomGenerator::global()->bounded(1, 99999999));
    const QString corpo = zeros(cUF, 2) + agora.toString(QStringLiteral("yyMM")) + cnpj + QStringLiteral("55") + zeros(serie, 3)
                          + zeros(nNF, 9) + zeros(ide.value(QStringLiteral("tpEmis")).toInt(1), 1) + zeros(cNF, 8);
    Documento doc;
    doc.chave = corpo + QString::number(digitoChave(corpo));
    doc.protocolo = QStringLiteral("1352%1").arg(++m_protocolos, 11, 10, QLatin1Char('0'));
    doc.dhRecbto = agora.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + QStringLiteral("-03:00");
    // Reuses the count just drawn for the protocol instead of advancing it: protocol
    // "135200000000007" goes with receipt "351000000000007".
    const QString recibo = QStringLiteral("3510%1").arg(m_protocolos, 11, 10, QLatin1Char('0'));
    QString itens;
    // Codes and descriptions are free text from the request; escaping keeps a "&" or "<" in them
    // from breaking the XML.
    for (const QJsonValue &v : nfe.value(QStringLiteral("det")).toArray()) {
        const QJsonObject d = v.toObject();
        itens += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><xProd>%3</xProd><CFOP>%4</CFOP><vProd>%5</vProd></prod></det>")
                     .arg(d.value(QStringLiteral("nItem")).toInt())
                     .arg(d.value(QStringLiteral("cProd")).toString().toHtmlEscaped(),
                          d.value(QStringLiteral("xProd")).toString().toHtmlEscaped())
                     .arg(d.value(QStringLiteral("CFOP")).toInt())
                     .arg(numero(d.value(QStringLiteral("vProd"))));
    }
    // The last six values go in through a single `arg` call, which fills them in one pass, so a
    // "%1" inside a customer's name or an item is not taken for a placeholder.
    const QByteArray xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"3.10\"><NFe><infNFe Id=\"NFe%1\" versao=\"3.10\">"
                       "<ide><mod>55</mod><serie>%2</serie><nNF>%3</nNF></ide><emit><CNPJ>%4</CNPJ></emit><dest><xNome>%5</xNome></dest>%6"
                       "<total><ICMSTot><vNF>%7</vNF></ICMSTot></total></infNFe></NFe><protNFe versao=\"3.10\"><infProt>"
                       "<chNFe>%1</chNFe><dhRecbto>%8</dhRecbto><nProt>%9</nProt><cStat>100</cStat>"
                       "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")
            .arg(doc.chave).arg(serie).arg(nNF)
            .arg(cnpj, dest.value(QStringLiteral("xNome")).toString().toHtmlEscaped(), itens,
                 numero(tot.value(QStringLiteral("vNF"))), doc.dhRecbto, doc.protocolo)
            .toUtf8();
    m_documentos.insert(chaveDoc, doc);
    return {{"ID", recibo},
            {"chNFe", doc.chave},
            {"dhRetorno", doc.dhRecbto},
            {"nProt", doc.protocolo},
            {"cStat", "100"},
            {"xMotivo", QStringLiteral("Autorizado o uso da NF-e")},
            {"XmlCompactado", QString::fromLatin1(gzip(xml).toBase64())}};
}

QJsonObject ServidorQfx::consultar(const QJsonObject &pedido, bool offline, bool nfe)
{
    // A CF-e has no number: the SAT is asked by the identifier of the request that issued it.
    const QString protocolo = pedido.value(QStringLiteral("protocolo")).toString();
    // The text "null" counts as no identifier. If no CF-e matches, the query goes on to the lookup
    // by number.
    if (!nfe && !protocolo.isEmpty() && protocolo != QLatin1String("null")) {
        // The table cannot be asked directly, because a CF-e's key also holds its total, which
        // this lookup does not have; hence the walk through the documents.
        for (const Documento &d : std::as_const(m_documentos)) {
            if (!d.sat || d.pedidoSat != protocolo)
                continue;
            return {{"chNFe", d.chave}, {"nProt", d.protocolo}, {"dhRetorno", d.dhRecbto}, {"xUrlDanfe", d.urlQr},
                    {"cStat", d.cancelado ? "07000" : "06000"},
                    {"xMotivo", d.cancelado ? QStringLiteral("Cupom cancelado") : QStringLiteral("Emitido com sucesso")},
                    {"nCFe", d.nCFe}, {"nSerieSAT", QStringLiteral("900004019")},
                    {"numerosessao", QString::number(d.nCFe.toInt())}};
        }
    }
    const QString chaveDoc = chaveDocumento(pedido, QStringLiteral("nNF")) + (nfe ? QStringLiteral("|55") : QString());
    // Looked up before the documents, so a number voided while its document was still offline is
    // reported as voided.
    if (m_inutilizados.contains(chaveDoc))
        return {{"cStat", "102"}, {"xMotivo", QStringLiteral("Inutilização de número homologado")},
                {"nProt", m_inutilizados.value(chaveDoc)}, {"dhRetorno", agoraTexto()}};
    const auto it = m_documentos.find(chaveDoc);
    if (it == m_documentos.end())
        return {{"cStat", "217"}, {"xMotivo", QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ")}};
    Documento &d = it.value();
    if (d.contingencia) {
        if (offline)
            return {{"cStat", "M0034"}, {"chNFe", d.chave}, {"dhRetorno", d.dhRecbto},
                    {"xMotivo", QStringLiteral("Nota emitida em contingência, ainda não transmitida à Sefaz.")}};
        // The authority is back: the middleware hands the offline document on now.
        d.contingencia = false;
        // A query can change state: the first one after the authority is back gives the offline
        // document its protocol and clears its flag, and later ones find it authorised.
        d.protocolo = QStringLiteral("1352%1").arg(++m_protocolos, 11, 10, QLatin1Char('0'));
    }
    QJsonObject r{{"chNFe", d.chave}, {"nProt", d.protocolo}, {"dhRetorno", d.dhRecbto}, {"xUrlDanfe", d.urlQr}};
    // The reply replaces the time with the present one but still carries the protocol of the
    // authorisation; the cancellation's own number is not stored.
    if (d.cancelado) {
        r.insert(QStringLiteral("cStat"), "101");
        r.insert(QStringLiteral("xMotivo"), QStringLiteral("Cancelamento de NF-e homologado"));
        r.insert(QStringLiteral("dhRetorno"), agoraTexto());
    } else {
        r.insert(QStringLiteral("cStat"), "100");
        r.insert(QStringLiteral("xMotivo"), QStringLiteral("Autorizado o uso da NF-e"));
    }
    return r;
}

QJsonObject ServidorQfx::cancelar(const QJsonObject &pedido, const QString &modo, const QHash<QString, QString> &c)
{
    // The modes are settled first, so a simulated refusal leaves the document as it was and the
    // cancellation can be tried again.
    if (modo == QLatin1String("sem-sefaz"))
        return {{"cStat", "M0020"}, {"xMotivo", QStringLiteral("Sefaz não respondeu no tempo limite")}};
    if (modo == QLatin1String("fora-do-prazo"))
        return {{"cStat", "770"}, {"xMotivo", QStringLiteral("Rejeição: Prazo de Cancelamento Superior ao Previsto na Legislação")}};
    if (modo == QLatin1String("rejeitar"))
        return {{"cStat", c.value(QStringLiteral("cStatRejeicao"), QStringLiteral("489"))},
                {"xMotivo", c.value(QStringLiteral("xMotivoRejeicao"), QStringLiteral("Rejeição: CNPJ informado inválido"))}};
    const QString chave = pedido.value(QStringLiteral("chNFe")).toString();
    for (Documento &d : m_documentos) {
        // A document already cancelled or still offline does not match, and the answer is then
        // 217, as for an unknown key. The search goes by access key, while the table is ordered by
        // other fields, so it looks at the documents one by one.
        if (d.chave == chave && !d.cancelado && !d.contingencia) {
            d.cancelado = true;
            QJsonObject r{{"cStat", d.sat ? "07000" : "135"}, {"xMotivo", QStringLiteral("Evento registrado e vinculado a NF-e")},
                          {"chNFe", chave}, {"dhRetorno", agoraTexto()},
                          {"nProt", QStringLiteral("1353%1").arg(++m_protocolos, 11, 10, QLatin1Char('0'))}};
            if (d.sat) {
                // The SAT answers with what its cancellation extract prints.
                r.insert(QStringLiteral("nCFe"), zeros(++m_cfes, 6));
                r.insert(QStringLiteral("nSerieSAT"), QStringLiteral("900004019"));
                r.insert(QStringLiteral("numerosessao"), QString::number(m_cfes));
                r.insert(QStringLiteral("xUrlDanfe"), d.urlQr);
            }
            return r;
        }
    }
    return {{"cStat", "217"}, {"xMotivo", QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ")}};
}

QJsonObject ServidorQfx::inutilizar(const QJsonObject &pedido, const QString &modo, const QHash<QString, QString> &c)
{
    if (modo == QLatin1String("rejeitar"))
        return {{"cStat", c.value(QStringLiteral("cStatRejeicao"), QStringLiteral("241"))},
                {"xMotivo", c.value(QStringLiteral("xMotivoRejeicao"), QStringLiteral("Rejeição: Um número da faixa já foi utilizado"))}};
    // The bounds are read as JSON text; one sent as a JSON number reads as 0.
    const int inicio = pedido.value(QStringLiteral("nNFIni")).toString().toInt();
    const int fim = pedido.value(QStringLiteral("nNFFin")).toString().toInt();
    // The copy keeps the CNPJ and series of the request, and the loops only change its number, so
    // `chaveDocumento` gives the same keys as for issued documents.
    QJsonObject base = pedido;
    // Drawn before the range is checked, so a range refused as already used also consumes a
    // protocol number.
    const QString protocolo = QStringLiteral("1359%1").arg(++m_protocolos, 11, 10, QLatin1Char('0'));
    // A first pass only checks and a second one records, so a used number anywhere in the range
    // leaves none of it voided. For 10 to 12 with 11 issued, 10 stays free as well.
    for (int n = inicio; n <= fim && fim - inicio < 10000; ++n) {
        base.insert(QStringLiteral("nNF"), n);
        const QString chaveDoc = chaveDocumento(base, QStringLiteral("nNF"));
        // A document still offline does not block its number, as the authority has not yet
        // received it.
        if (m_documentos.contains(chaveDoc) && !m_documentos.value(chaveDoc).contingencia)
            return {{"cStat", "241"}, {"xMotivo", QStringLiteral("Rejeição: Um número da faixa já foi utilizado")}};
    }
    for (int n = inicio; n <= fim && fim - inicio < 10000; ++n) {
        base.insert(QStringLiteral("nNF"), n);
        // The numbers of the range share one protocol, which `consultar` returns for each. Voiding
        // a number again replaces its protocol with the newer one.
        m_inutilizados.insert(chaveDocumento(base, QStringLiteral("nNF")), protocolo);
    }
    return {{"cStat", "102"}, {"xMotivo", QStringLiteral("Inutilização de número homologado")}, {"nProt", protocolo},
            {"dhRetorno", agoraTexto()}};
}
