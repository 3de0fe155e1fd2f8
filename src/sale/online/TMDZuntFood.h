#pragma once
// The online-ordering platform's web client: the base address, the access token of the day, the
// JSON body of every request type, the outbox (ZUNTFOODREQUISICAO) that keeps each request that
// changes data on the platform until the platform has accepted it, the reading of the replies and
// the integration's error log (Mendro_ZuntFood.LOG).
//
// Every operation appends its problems to the caller's list, one line per problem:
// "request code|type|error code|technical message|message for the user".
//
// A queued request leaves the outbox only when the platform accepted it; one that failed, or
// whose answer was lost, is sent again by the next EnviRequPend with the body it was queued with
// (each sets a state on the platform, so a second send changes nothing there).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

class TMDCore;

class TMDZuntFood
{
public:
    enum TipoRequ {
        trStatusLoja = 0,
        trProdutoIndisponivel = 1,
        trValorProduto = 2,
        trStatusPedido = 3,
        trPedidosDisponiveis = 4,
        trToken = 5,
        trRegraDesconto = 6,
        trSenhaPedido = 7,
    };

    // The module of the program, created on first use (the base address read then).
    static TMDZuntFood &instancia();
    // Drops the module (the next use reads the address again); when the store database changes.
    static void liberar();
    // The module of the central data module just created, with that module's store database's
    // address (the last step of its creation).
    static void criar(TMDCore &md);

    TMDZuntFood();
    explicit TMDZuntFood(TMDCore &md);

    QString gs_EndeServAPP; // the API's base address
    QString gs_Token;       // the token in use

    // The base address from the configured one: the three spellings of "http://" and the service
    // path taken out, then "http://" + the rest + "/AppConsumidorIntegracaoService".
    static QString MontarEndereco(const QString &configurado);

    // ---- Sending (each makes sure of the token first; false and the list logged when it fails).
    [[nodiscard]] bool EnviRequStatLoja(const QString &ps_StatDeli, const QString &ps_StatTake, int pi_CodiMoti,
                                        const QDateTime &ps_DataHoraFech, QStringList &sltRetorno);
    [[nodiscard]] bool EnviRequStatPedi(const QStringList &sltStatPedi, QStringList &sltRetorno);
    [[nodiscard]] bool EnviRequSenhPedi(const QString &ps_Senha, const QDate &pd_Data, QStringList &sltRetorno);
    [[nodiscard]] bool EnviRequProdIndi(const QStringList &sltProduto, QStringList &sltRetorno);
    [[nodiscard]] bool EnviRequProdDesc(const QStringList &sltProduto, QStringList &sltRetorno);
    // The changed prices (InseRequProdValo) queued and sent; true also when no price had changed.
    [[nodiscard]] bool EnviRequProdValo(QStringList &sltRetorno);
    // The orders available to the store: the reply's "resultado" text, empty on any failure.
    QString EnviRequPediDisp(QStringList &sltRetorno);
    // Every request still in the outbox of the store, each once (see the header's note), under the
    // wait notice "Consumindo WebService ZuntFood..." while there is any.
    void EnviRequPend(QStringList &sltRetorno);
    // Makes gs_Token valid for the database server's day.
    [[nodiscard]] bool EnviRequToke(QStringList &sltRetorno);

    // ---- Queueing without sending: the request code, 0 when nothing was queued.
    int InseRequStatLoja(const QString &ps_StatDeli, const QString &ps_StatTake, int pi_CodiMoti, const QDateTime &ps_DataHoraFech,
                         QStringList &sltRetorno);
    int InseRequStatPedi(const QStringList &sltStatPedi, QStringList &sltRetorno);
    int InseRequSenhPedi(const QString &ps_Senha, const QDate &pd_Data, QStringList &sltRetorno);
    // The prices of the store's products whose PRO_CALLSINCRONIZADO is not "S" (every level's
    // price and combo price) as one price request; the products are marked "S" in the same
    // transaction that queues it, so a price is never marked without being queued.
    int InseRequProdValo(QStringList &sltRetorno);
    int InseRequ(int pi_TipoRequ, const QStringList &sltDadoJson, QStringList &sltRetorno);

    // One outbox row sent and dropped on success.
    [[nodiscard]] bool EnviRequ(int pi_CodiReq, QStringList &sltRetorno);
    [[nodiscard]] bool ExclRequ(int pi_CodiRequ, QStringList &sltRetorno);
    // The one HTTP exchange; true when it worked and no element of the reply reports an error.
    [[nodiscard]] bool WS_EnviRequ(int pi_CodiRequ, int pi_TipoRequ, const QString &ps_JsonEnvi, QString &ps_JsonResp,
                                   QStringList &sltRetorno);
    // The JSON body of the type; empty on failure (the line appended).
    QString RetoJSON(int pi_TipoRequ, QStringList &sltRetorno, const QStringList &sltLista);
    // Appends the lines of a list to the error log.
    void GravLogErroZuntFood(const QStringList &sltErro);

    // The purpose text of a request type ("Envio de Status de Pedido", ...).
    static QString Proposito(int pi_TipoRequ);
    // The friendly message (field 4) of the first line; empty for an empty list.
    static QString MensagemAmigavel(const QStringList &sltRetorno);

private:
    bool enviarFila(int codigo, QStringList &sltRetorno);
    // A list of entries queued as one request of the type and sent (false when nothing was queued).
    bool enviarLista(int tipo, const QStringList &entradas, QStringList &sltRetorno);
};
