#pragma once
// The client of the tax authority's reception service for the signed legal XML documents (the
// Z reductions and the monthly stock): SOAP 1.2, document/literal, the operations Validar, Enviar
// and Consultar at the address of CFG_URLTRANSMISSAOARQUIVOSPAF. It knows nothing of the
// documents: it passes one XML text and reads the answer document.
//
// Every exchange has a deadline for the whole of it and a cap on the answer's size, follows no
// redirect, and Enviar goes on the wire at most once: when its answer is lost the sender says the
// service may have received the document (talvezRecebido) and the caller must not send it again
// without asking.
#include <QString>

namespace Untpafecf {

// The service's namespace, shared by the operations' elements and their SOAP actions.
inline const QString kNamespaceRecepcao = QStringLiteral("http://www.fazenda.gov.br/paf-ecf/recepcao");

// The service's answer document (ReducaoZResposta or EstoqueResposta).
struct TRetornoPAF
{
    double versao = 0;
    double codigo = 0;
    QString mensagem;
    QString recibo;
    bool erroGeracao = false; // the answer could not be read
    QString XML;              // as received

    // The only way to build one: never fails, a missing Codigo reads 0, a missing text empty.
    static TRetornoPAF MontarRetorno(const QString &ps_XML);
};

// One SOAP call: the operation's result text, or why there is none.
struct ChamadaSoap
{
    bool ok = false;
    QString resultado;
    QString erro;
    bool talvezRecebido = false; // the request may have reached the service (its answer was lost)
};

// The proxy of the service at one address.
class RecepcaoSoap
{
public:
    explicit RecepcaoSoap(QString Endereco) : m_endereco(std::move(Endereco)) {}
    ChamadaSoap Consultar(const QString &pRecibo) const;
    ChamadaSoap Enviar(const QString &pXml) const;
    ChamadaSoap Validar(const QString &pXml, bool pValidarPafEcf, bool pValidarEcf) const;
    const QString &endereco() const { return m_endereco; }

    // The request envelope of an operation with its parameters (name, text) in order.
    static QByteArray Envelope(const QString &Operacao, const QList<QPair<QString, QString>> &Parametros);
    // The text of the operation's result element in an answer envelope; false for a SOAP fault or
    // an answer that is no envelope (erro says why). A missing result element reads empty.
    static bool LerResultado(const QByteArray &Resposta, const QString &Operacao, QString &Resultado, QString &Erro);

private:
    ChamadaSoap chamar(const QString &Operacao, const QList<QPair<QString, QString>> &Parametros, bool UmaVez) const;
    QString m_endereco;
};

// The proxy at the address of the setting (with "?Wsdl" when DaDescricao), or at `Endereco`.
RecepcaoSoap GetRecepcaoSoap(bool DaDescricao = false, const QString &Endereco = {});

// Validates, then sends one document.
class TEnviaArquivoPAF
{
public:
    TEnviaArquivoPAF();
    // Validar (both checks on); a code 9 answer (rejected) or an unreadable one is handed back and
    // nothing is sent: true for the rejection, false for the unreadable answer. Otherwise Enviar,
    // whose answer is handed back with true. A failed exchange logs "webService PAF-ECF: " and the
    // reason, leaves RetornoPAF empty and answers false; talvezRecebido then says whether the
    // document may have reached the service.
    [[nodiscard]] bool enviarArquivo(const QString &ps_Dados, TRetornoPAF &RetornoPAF);
    // Consultar with a receipt number.
    [[nodiscard]] bool consultarRecibo(const QString &ps_Dados, TRetornoPAF &RetornoPAF);
    bool talvezRecebido() const { return m_talvezRecebido; }

private:
    RecepcaoSoap servicoSoap;
    bool m_talvezRecebido = false;
};

} // namespace Untpafecf
