#pragma once
// The discount club's meal-ticket service, as its SOAP contract: the record `UsuarioValida` that
// every operation sends and returns, the port type with its three operations (`valida`, `utiliza`,
// `cancela`, RPC style, SOAP action = namespace + "#" + operation) and the routine that returns a
// ready interface.
//
//      auto p = Radozazozavavozireza::Getvaredo_duravuzududuredaDezaZadu(true, {});
//      if (!p.porta) ... p.erro ...                       // not configured
//      const auto r = p.porta->valida({.usuario = u, .senha = s, .ticket = t, .valor = v});
//      if (r.ok() && r.retorno.status.toUpper() == "T") ...
//
// The installation's values are settings of the store, never built in: the service's description
// address `CFG_WSDLVALIDACAOTICKET`, its end point `CFG_URLVALIDACAOTICKET`, the namespace
// `CFG_NAMESPACEVALIDACAOTICKET`, the service and port names of the description
// `CFG_SERVICOVALIDACAOTICKET` and `CFG_PORTAVALIDACAOTICKET` (these three have defaults).
// In description mode the end point is read from the service's description (the address of the
// named port of the named service), fetched before the call within the same deadline.
//
// Every exchange follows HttpExchange: one deadline for the whole call, a cap on the answer, no
// redirects; `utiliza` and `cancela` go on the wire at most once (their answer lost, the result
// says so and the caller asks the service instead of sending again). The password travels only
// in the request's body and is never logged here.
#include "core/Currency.h"

#include <QString>
#include <memory>

namespace Radozazozavavozireza {

// The record exchanged by every operation.
struct UsuarioValida
{
    QString usuario{}; // the store's user name at the club
    QString senha{};   // the store's password at the club
    QString ticket{};  // the ticket number
    Currency valor{}; // the ticket value, sent as a decimal with a point ("12.5")
    QString status{};  // answer: "T" (any case) when the club accepted the operation
    QString message{}; // answer: the club's message
};

// What became of one call.
enum class Falha {
    Nenhuma,          // the service answered with a record: see `retorno`
    NaoConfigurado,   // no address to reach the service
    Descricao,        // the service's description could not be read or has no such port
    Prazo,            // the deadline passed
    RespostaGrande,   // the answer passed the size cap
    Redirecionamento, // the peer pointed elsewhere; not followed
    RespostaPerdida,  // `utiliza`/`cancela` went out and its answer was lost: ask, never resend
    Rede,             // no answer (refused, unreachable)
    Fault,            // the service answered with a SOAP fault
    RespostaInvalida, // the answer is not a SOAP reply carrying the record
};

struct Resultado
{
    Falha falha = Falha::Rede;
    UsuarioValida retorno; // Nenhuma: the record the service returned
    QString erro;          // the reason of a failure (fault string, network text, what was wrong)
    QString texto;         // the answer's text when one was read (bounded by the size cap)
    int status = 0;        // the HTTP status, when an answer came
    bool ok() const { return falha == Falha::Nenhuma; }
};

// The port type of the club's service.
class TicketClubPort
{
public:
    virtual ~TicketClubPort() = default;
    [[nodiscard]] virtual Resultado valida(const UsuarioValida &inputVal) = 0;
    [[nodiscard]] virtual Resultado utiliza(const UsuarioValida &inputVal) = 0;
    [[nodiscard]] virtual Resultado cancela(const UsuarioValida &inputVal) = 0;
};

// The installation's values, read from the current module's settings by Definicoes().
struct Definicoes
{
    QString descricao{}; // the description (WSDL) address
    QString endPoint{};  // the service's address
    QString nameSpace{}; // the namespace the port type and the record are registered under
    QString servico{};   // the service's name in the description
    QString porta{};     // the port's name in the description
};
Definicoes DefinicoesDaLoja();
// The defaults of the names, when the settings leave them empty.
extern const char *const NamespacePadrao;
extern const char *const ServicoPadrao;
extern const char *const PortaPadrao;

// The transport of the calls (the deadline of each whole call, in milliseconds, and the cap on
// an answer's size).
struct Transporte
{
    int prazoMs = 10000;
    qint64 limiteResposta = 16 * 1024;
};

struct Interface
{
    std::unique_ptr<TicketClubPort> porta; // empty when no interface could be obtained
    QString erro;
};

// The interface of the club's service. `UseWSDL`: reach it through its description (at `Addr`, or
// the installation's description address when `Addr` is empty; an installation without one uses
// its end point directly); otherwise the end point `Addr`, or the installation's when empty.
// `HTTPRIO` gives the transport (the defaults when null). No address at all: no interface, with
// the reason.
[[nodiscard]] Interface Getvaredo_duravuzududuredaDezaZadu(bool UseWSDL, const QString &Addr = {},
                                                           const Transporte *HTTPRIO = nullptr);
// The same with the installation's values given (tests, and callers that hold them already).
[[nodiscard]] Interface Getvaredo_duravuzududuredaDezaZadu(bool UseWSDL, const QString &Addr, const Definicoes &def,
                                                           const Transporte *HTTPRIO = nullptr);

// The SOAP texts of the contract, written and read with Qt's XML stream classes.
namespace Envelope {
// The request of `operacao` carrying `inputVal`.
QByteArray requisicao(const QString &nameSpace, const QString &operacao, const UsuarioValida &inputVal);
// Reads a reply: Nenhuma with the record, Fault with the fault's text, or RespostaInvalida with
// what was wrong.
Resultado resposta(const QByteArray &texto);
// The address of port `porta` of service `servico` in a service description; empty (with the
// reason in `erro`) when it has none.
QString enderecoDaDescricao(const QByteArray &wsdl, const QString &servico, const QString &porta, QString &erro);
} // namespace Envelope

} // namespace Radozazozavavozireza
