#pragma once
// The customer accounts as every sale mode, cancellation and customer screen reaches them: the
// balance of the open accounts, the balance based on the agreement's imported balances, the last
// payment, the payment methods of a sale on account moved into one payment of the account (and
// that undone when the sale is cancelled), and whether a customer's house number lies on an active
// street of the store.
//
// The writers run inside the caller's transaction on the main component and never commit; a
// false result means the caller must roll back (the failure was already shown and logged).
#include "core/Currency.h"

#include <QDate>
#include <optional>

namespace TMDContaCliente {

// Credit (payments not cancelled) minus debit (finished sales) of the customer's open accounts;
// negative when the customer owes. Empty when it could not be read. Read on the auxiliary
// component unless a writer asks for its own transaction's view.
[[nodiscard]] std::optional<Currency> SaldoCliente(int LOJ_CODIGO, int CLI_CODIGO, quint8 Componente = 3);
// The sum of the imported balances of the open accounts minus the finished sales on them since the
// latest balance date; 0 when no balance was imported. Empty when it could not be read.
[[nodiscard]] std::optional<Currency> SaldoClienteIntegracao(int LOJ_CODIGO, int CLI_CODIGO);
// The most recent payment (cash date and amount) not cancelled on an open account; false, with
// the outs untouched, when there is none or it could not be read.
[[nodiscard]] bool UltimoPagtoCliente(int LOJ_CODIGO, int CLI_CODIGO, QDate &DataPagto, Currency &ValorPagto);

// One payment row of the account, numbered after the account's highest (the next number when
// another terminal took it meanwhile); its number, 0 when it could not be stored. On the given
// component, no commit.
struct ValoresPagto
{
    Currency valor{}, pago{}, troco{}, contraVale{};
};
[[nodiscard]] int IncluirPagtoCliente(int VCL_CONTROLE, const QDate &CAI_DATA, const ValoresPagto &Valores, quint8 Componente);

// The sale on account VCL_CONTROLE: its payment methods (VENDAFINAL and the vouchers they took)
// become one payment of the account, linked to the sale, and leave the sale's tables. Nothing is
// done for an account not above 0. On the given component, no commit; false: roll back.
[[nodiscard]] bool TransfVendaFinalPagtoCliente(const QDate &CAI_DATA, int VEN_CONTROLE, int VCL_CONTROLE, quint8 Componente);
// A sale on account is cancelled: the payments its methods became are cancelled and a settled
// account is open again. On the given component (the main one by default), no commit; false:
// roll back.
[[nodiscard]] bool CancelarPagtoCliente(const QDate &CAI_DATA, int VEN_CONTROLE, int VCL_CONTROLE, quint8 Componente = 1);
// The customer's street is active and its range of house numbers holds the customer's number.
[[nodiscard]] bool ValidarLogradouro(int CLI_CODIGO);

} // namespace TMDContaCliente
