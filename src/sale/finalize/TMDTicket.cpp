#include "sale/finalize/TMDTicket.h"

#include "core/TMDCore.h"
#include "core/Untfuncoes_dialog.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace TMDTicket {

namespace {
int g_tempoLimite = 10000;
const QString kAguarde = QStringLiteral("Aguarde, validando ticket online...");

void fecharAguarde()
{
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), kAguarde, false, false, false);
}
} // namespace

void DefinirTempoLimite(int ms) { g_tempoLimite = ms > 0 ? ms : 10000; }

bool ValidarTicket(const QString &usuario, const QString &senha, const QString &ticket, Currency valor,
                   QString &resposta)
{
    TMDCore &md = TMDCore::atual();
    const QUrl url(md.LerConfiguracao(QStringLiteral("CFG_URLVALIDACAOTICKET")).trimmed());
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        resposta = QStringLiteral("Serviço de validação de ticket não configurado.");
        return false;
    }
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    req.setRawHeader("Authorization", "Basic " + (usuario + QLatin1Char(':') + senha).toUtf8().toBase64());
    req.setTransferTimeout(g_tempoLimite);
    const QJsonObject corpo{{QStringLiteral("ticket"), ticket}, {QStringLiteral("valor"), valor.toString(2)}};

    // Neither the user nor the password reach the log.
    md.GravarLogPDVTXT(QStringLiteral("TICKET"), QStringLiteral("Validando ticket %1 (valor %2) em %3")
                                                     .arg(ticket, valor.toString(2), url.toString(QUrl::RemoveUserInfo)));
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), kAguarde, false, false);
    QNetworkAccessManager rede;
    QNetworkReply *r = rede.post(req, QJsonDocument(corpo).toJson(QJsonDocument::Compact));
    QEventLoop laco;
    QObject::connect(r, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
    fecharAguarde();
    const QByteArray dados = r->readAll();
    const QNetworkReply::NetworkError erro = r->error();
    const QString textoErro = r->errorString();
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r->deleteLater();

    const QJsonObject obj = QJsonDocument::fromJson(dados).object();
    if (erro == QNetworkReply::OperationCanceledError || erro == QNetworkReply::TimeoutError) {
        resposta = QStringLiteral("O serviço de validação de ticket não respondeu a tempo.");
    } else if (obj.contains(QStringLiteral("valido"))) {
        resposta = obj.value(QStringLiteral("mensagem")).toString();
        const bool valido = obj.value(QStringLiteral("valido")).toBool();
        md.GravarLogPDVTXT(QStringLiteral("TICKET"), QStringLiteral("Ticket %1: %2 %3")
                                                         .arg(ticket, valido ? QStringLiteral("válido") : QStringLiteral("recusado"), resposta));
        return valido && status == 200;
    } else if (erro != QNetworkReply::NoError) {
        resposta = QStringLiteral("Falha na comunicação com o serviço de validação de ticket: ") + textoErro;
    } else {
        resposta = QStringLiteral("Resposta inválida do serviço de validação de ticket.");
    }
    md.GravarLogPDVTXT(QStringLiteral("TICKET"), resposta);
    return false;
}

} // namespace TMDTicket
