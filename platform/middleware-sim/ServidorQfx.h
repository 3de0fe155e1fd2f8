#pragma once
// The stand-in's HTTP server: one request per connection, answered as the behaviour file says.
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class ServidorQfx
{
public:
    ServidorQfx(QString arquivoComportamento, QString arquivoRegistro);
    [[nodiscard]] bool ouvir(quint16 porta, QString &erro);
    quint16 porta() const { return m_servidor.serverPort(); }

private:
    struct Documento
    {
        QString chave;
        QString protocolo;
        QString dhRecbto;
        QString urlQr;
        QString nCFe;
        QString pedidoSat; // a CF-e: the identifier of the request that issued it
        bool sat = false;
        bool cancelado = false;
        bool contingencia = false; // issued offline, not yet at the authority
    };
    void receber(QTcpSocket *s);
    void atender(QTcpSocket *s, const QByteArray &caminho, const QByteArray &corpo);
    QHash<QString, QString> comportamento() const;
    QJsonObject autorizar(const QJsonObject &nota, const QHash<QString, QString> &c, Documento &doc);
    // An NF-e (model 55) of the "/NFe/" paths: its numbers are apart from the NFC-e ones.
    QJsonObject autorizarNFe(const QJsonObject &nfe);
    QJsonObject consultar(const QJsonObject &pedido, bool offline, bool nfe = false);
    QJsonObject cancelar(const QJsonObject &pedido, const QString &modo, const QHash<QString, QString> &c);
    QJsonObject inutilizar(const QJsonObject &pedido, const QString &modo, const QHash<QString, QString> &c);
    void registrar(const QByteArray &caminho, const QByteArray &corpo) const;

    QTcpServer m_servidor;
    QString m_comportamento;
    QString m_registro;
    QHash<QString, Documento> m_documentos; // by "CNPJ|serie|numero"
    QHash<QString, QString> m_inutilizados;  // "CNPJ|serie|numero" -> the voiding's protocol
    int m_protocolos = 0;
    int m_cfes = 0;
};
