#pragma once
#include <memory>
// The outside back office (QZ-Office's VEDezadi service): every finished sale of the store with an
// electronic invoice goes once, one SOAP 1.1 call per sale (Qt's XML classes over HttpExchange:
// one deadline, a capped answer, no redirects, basic authentication from the settings).
//
// A sale the service records is never sent twice: before its call the sale is marked 'E' in
// VENDA.VEN_EXPORTADOVEDEZADI and committed (the intent), then 'S' once the service accepted it,
// or 'N' again when the service refused it or the request never left. A sale left at 'E' (the
// program died, or the answer was lost) is not sent again by the run: the operator is asked
// whether the service holds it (VendasInterrompidas, ResolverInterrompida).
#include "core/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QNetworkRequest;
#include <stdexcept>

class TMDCore;

namespace VEDezadi {

// The records of one sale as the service takes them; a field left empty (std::nullopt) is not
// written.
struct Identificacao
{
    bool franchise = false;
    QString operationDate;
    int operationType = 1;
    int pdvNumber = 0;
    std::optional<qint64> restaurantId;
    QString saleMethod = QStringLiteral("1"), systemId = QStringLiteral("1");
    qint64 transactionNumber = 0;
};
struct Venda
{
    QString currencyCode = QStringLiteral("BRL"), document;
    Currency grossValue, netValue;
    QString idConsumer, nfe = QStringLiteral("E");
    int nfeSerie = 0;
    QString operationTime;
    int operatorId = 0;
    QString operatorName, tpDocument, version = QStringLiteral("2,00");
};
struct Imposto
{
    Currency anotherBase, baseValue, excludedValue;
    int itemNumber = 0;
    Currency taxPercentage;
    QString taxType, taxValue;
};
struct Item
{
    QString cfop, comboNumber;
    std::optional<QString> icms;
    int itemNumber = 0;
    QList<Imposto> itemTaxs;
    QString itemType = QStringLiteral("1"), observation, quantity, skuId;
    std::optional<int> taxQuantity;
    std::optional<QString> taxStatus;
    QString unity;
    Currency value;
};
struct Pagamento
{
    QString authId, bankRefNumber = QStringLiteral("0");
    Currency change;
    int finId = 0;
    QString instId, paymentApplication, paymentDate, paymentTime;
    Currency value;
};
struct Nota
{
    QString accessId, cnpj, codStatusNfe = QStringLiteral("100");
    std::optional<qint64> digContrNfe;
    QString month;
    int nfeModelId = 0;
    QString nfeSerie;
    QString nfeVersion = QStringLiteral("0.06");
    qint64 number = 0;
    QString randomNumber, region, year;
};
struct Cor
{
    QString id, name;
};
struct VendaIntegracao
{
    Identificacao identification;
    Venda pdvSale;
    QList<Cor> pdvSaleColors;
    QList<Item> pdvSaleItems;
    Nota pdvSaleNfe;
    QList<Pagamento> pdvSalePayments;
    QString xml;
};

// The service's namespace.
QString Namespace();
// The request of pdvSaleIntegration with the one sale.
QByteArray Requisicao(const VendaIntegracao &v);
// The sale as the log keeps it: an indented document whose root is "soapenv:Envelope" (SOAP 1.1),
// with the prefix "soap" for the service's namespace and the sale's pdvSalesIntegration under it;
// "Erro ao converter objeto em XML. | Mensagem de Erro = " and the reason when it cannot be written.
QString RequisicaoParaLog(const VendaIntegracao &v);
struct Resposta
{
    bool lida = false; // a transactionStatus was found
    bool status = false;
    QString description;
};
Resposta LerResposta(const QByteArray &corpo);

// The tax status of an item from its CST or CSOSN text: "0"/"IC0"/3, "4"/"IC4"/1, "6"/"IC6"/1,
// or nothing.
struct SituacaoTributaria
{
    std::optional<QString> taxStatus, icms;
    std::optional<int> taxQuantity;
};
SituacaoTributaria Situacao(const QString &cstCsosn);
// `value` x quantity x reduction / 100, each step to four decimals, halves to even.
Currency ValorExcluido(Currency valor, Currency quantidade, Currency reducao);
// The text between the first opening and closing tags of `tag` in the invoice's XML.
QString ValorTag(const QString &xml, const QString &tag);

// The service's account when the settings name none: the user CFG_WSVEDEZADIUSUARIO and the
// password CFG_WSVEDEZADISENHA (kept under the secrets' key) each fall back to these when empty.
// Neither is ever logged.
inline constexpr char kUsuarioPadrao[] = "mndr024";
inline constexpr char kSenhaPadrao[] = "Qz#Mndr!24";

// "Sem venda para exportação.": nothing to send for that sale (never logged).
class ECancelaGeracao : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TExportacaoVEDezadi
{
public:
    // Builds the service's client from the settings; throws std::runtime_error (logged) when it
    // cannot.
    explicit TExportacaoVEDezadi(TMDCore &md);
    ~TExportacaoVEDezadi();
    TExportacaoVEDezadi(const TExportacaoVEDezadi &) = delete;
    TExportacaoVEDezadi &operator=(const TExportacaoVEDezadi &) = delete;

    // Every pending sale of the store, in order of cash date and control; the sales that failed
    // are added to `memo` ("Transação ... | Dt. Caixa ... | Ctrl. Int. ...").
    void ExportarVendasPendentes(QStringList *memo);
    // Builds and sends one sale; true when the service accepted it (the sale is then marked).
    bool ExportarVenda(int VEN_CONTROLE, const QDate &CAI_DATA);
    // The sale's data as the request carries it; throws ECancelaGeracao or std::runtime_error.
    VendaIntegracao MontarVenda(int VEN_CONTROLE, const QDate &CAI_DATA);
    [[nodiscard]] bool AtualizarStatusVenda(int VEN_CONTROLE, const QDate &CAI_DATA, const QString &situacao = QStringLiteral("S"));

private:
    void enviar(const VendaIntegracao &v);
    QNetworkRequest GetIntegration();
    void log(const QString &texto);
    TMDCore &m_md;
    int m_loja;
    bool ub_Sucesso = false;
    int m_controle = 0; // the sale being sent
    QDate m_data;
    std::unique_ptr<QNetworkRequest> m_cliente; // the service's address and account, for every sale
};

// The sales whose call was started and never answered.
struct Interrompida
{
    int VEN_CONTROLE = 0;
    QDate CAI_DATA;
    qint64 VNE_NUMERO = 0;
};
QList<Interrompida> VendasInterrompidas(TMDCore &md, int loja);
// The operator's answer: the service holds it ('S'), or it goes again on the next run ('N').
[[nodiscard]] bool ResolverInterrompida(TMDCore &md, int loja, const Interrompida &v, bool reenviar);

} // namespace VEDezadi
