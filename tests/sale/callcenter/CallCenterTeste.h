#pragma once
// A delivery terminal (PDV 3) of a store working with the layout-3 call centre: the store's codes
// in the call centre (12, company "77"), its exchange folders and mapping files in the test's
// folder, the call centre's codes of the payment methods and one imported reason.
#include "support/TerminalBalcaoTeste.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>

// An order file as the call centre writes it; each field can be changed or removed by its path
// "registro.campo" (removed with a null string).
struct PedidoTeste
{
    QMap<QString, QString> cabecalho, cliente, endereco, totalizador;
    std::vector<QMap<QString, QString>> itens, pagamentos;
    std::vector<QStringList> complementos; // per item
    QByteArray xml() const;
    // Two coffees (6,00) and a cheese bread (5,50), fee 5,00, 30,00 paid in cash (code "1").
    static PedidoTeste padrao(const QString &idPedido, const QString &numeroPedido, const QDate &dia);
};

class CallCenterTeste : public TerminalBalcaoTeste
{
protected:
    void dadosExtras() override;
    void SetUp() override;
    void TearDown() override;

    QString pastaPedidos() const { return pasta.filePath(QStringLiteral("cc/Pedidos")) + QLatin1Char('/'); }
    QString pastaResposta() const { return pasta.filePath(QStringLiteral("cc/Resposta")) + QLatin1Char('/'); }
    QString pastaMotivos() const { return pasta.filePath(QStringLiteral("cc/Motivos")) + QLatin1Char('/'); }
    QString pastaStatus() const { return pasta.filePath(QStringLiteral("cc/Status")) + QLatin1Char('/'); }
    // Drops an order file whole (two minutes old, as a file the call centre finished writing).
    void soltar(const QString &nome, const QByteArray &conteudo, bool antigo = true);
    // The answer files delivered, sorted by name.
    QStringList respostas() const;
    QByteArray lerArquivo(const QString &caminho) const;
    int contar(const QString &sql, const SqlParams &p = {}) { return int(TerminalBalcaoTeste::ler(sql, p).asInteger()); }
};
