#pragma once
// On-line meal tickets: the calls of the discount club's service (validate, write off and
// reverse) through its SOAP contract (loyalty/clube), and the runs over the tickets recorded with
// the sales. The service's addresses and names are the store's settings (see the contract); the
// user and password travel in the request's record and are never written to any log. A write-off
// or a reversal goes on the wire at most once.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QDate>
#include <QString>

class TMDCore;

namespace TMDTicket {

// What a failed call shows, above the payment layer.
struct Ganchos
{
    static constexpr const char *Registro = "TMDTicket::Ganchos";
    // The connection-error notice of the communication screens: the port (0 here) and the reason.
    Gancho<void(int Porta, const QString &Mensagem)> erroConexao{Registro, "erroConexao"};
    static Ganchos &instancia();
};

// True when the service answers that the ticket is valid, with its message in `resposta`.
// An unreachable, slow or confused service returns false within the time limit with the
// reason in `resposta`, shown on the connection-error notice (as every failed call of the three
// operations is); the caller shows it too.
[[nodiscard]] bool ValidarTicket(const QString &usuario, const QString &senha, const QString &ticket, Currency valor,
                   QString &resposta);

// Writes the ticket off at the service (the sale that took it is finished); true when accepted.
[[nodiscard]] bool BaixarTicket(const QString &usuario, const QString &senha, const QString &ticket, Currency valor, QString &resposta);
// Reverses the write-off (the sale was cancelled); true when accepted.
[[nodiscard]] bool CancelarBaixaTicket(const QString &usuario, const QString &senha, const QString &ticket, Currency valor,
                         QString &resposta);

// The write-off run after a finished sale: the tickets of the last three cash days still
// validated ("1") are written off ("2"), and the reversals that failed before ("3") are tried
// again ("4"). PDV_CODIGO 0 takes every terminal's tickets. A refused call leaves the ticket for
// a later run. A call whose answer was lost (the connection dropped) is not sent again: the
// operator is told and the service asked whether the ticket is still free; while it cannot say,
// each later run asks again before sending anything. The first call of a run that fails is told
// (the connection-error notice, once) and ends the run: the tickets left wait for the next one.
// Returns how many tickets changed state.
int SincronizarValidacaoTicket(int PDV_CODIGO);
// The file in the data folder that keeps the write-offs and reversals whose answer was lost, until
// the service tells their outcome (asked before anything is sent again, after a restart too).
QString ArquivoTicketsAConsultar();
// A cancelled sale lets its tickets go: a ticket not yet written off is dropped ("5") without
// asking the service; a written-off one is reversed ("4"), or left for the next run ("3").
void CancelarValidacaoTicket(const QDate &CAI_DATA, int VEN_CONTROLE);

// The store's password at a ticket service from its stored form (CADVALIDACAOTICKET.VAL_SENHA):
// kept under the secrets' key, as every secret of the store. A password kept under the program's
// text cipher before is still read, and stored again under the secrets' key right away (a short
// transaction of its own, only while the row still holds that old value); the log names the
// service, never the password. Empty when the stored form does not open with the key.
[[nodiscard]] QString SenhaServico(TMDCore &md, int VAL_CODIGO, const QString &armazenado);

// The longest wait for an answer, in milliseconds (10 seconds unless changed).
void DefinirTempoLimite(int ms);

} // namespace TMDTicket
