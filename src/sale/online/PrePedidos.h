#pragma once
// The pre-orders an outside call-centre system writes into the store database (PREPEDIDO, its
// items and payments): listed, imported one by one as delivery sales, and cancelled by the daily
// update when the operator gives them up. A pre-order is imported once: its situation turns "I"
// in the same transaction that stores its sale, so a crash leaves either both or neither.
// Widget-free: messages go through the prompt interface.
#include <functional>
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace PrePedidos {

struct PrePedido
{
    QDate CAI_DATA;
    QString PPD_PREPEDIDO;
    QDate PPD_DATA;
    QString PPD_HRIMPORTACAO, PPD_CPFCNPJ;
    Currency PPD_VLRBRUTO, PPD_VLRTOTAL, PPD_VLRDESCTO, PPD_VLRTXENTR, PPD_TROCO, PPD_GORJETA, PPD_VLRCVALE;
    QString PPD_OBSGERAL;
    int CLI_CODIGO = 0; // 0: none
    QString CLI_NOME;
};

// The store's open pre-orders ("A") of the cash date, by number, with the customer's name; false
// when they could not be read (told by the database layer).
[[nodiscard]] bool ListarAbertos(int loja, const QDate &data, std::vector<PrePedido> &lista);

// The consumer document's type: 0 without digits, 2 for 11 digits, 1 otherwise.
int TipoDocumento(const QString &documento);

// Who imports: the online-order monitor's automatic pass or the call-centre import screen.
enum class Origem { Monitor, TelaCallCenter };
// NaoGravado: the sale could not be stored (the pre-order stays open); the monitor's pass goes on
// with the next pre-order. Falhou: any other refusal, which ends the pass.
enum class Resultado { Importado, JaImportado, Cancelado, Falhou, NaoGravado };

// Imports the pre-order of the open cash date as a delivery sale: the sale, its delivery order,
// items and payments, the pre-order's situation "I" and the documents it owes in one transaction;
// then its fiscal coupon and NFC-e when the store issues them at the sale (a coupon that fails
// cancels the sale and opens the pre-order again), the conference and the production when the
// settings ask for them. Each refusal or failure is told to the operator; nothing is
// stored then.
[[nodiscard]] Resultado Importar(int loja, const PrePedido &p, Origem origem, int &VEN_CONTROLE);

// The documents a stored pre-order sale of this terminal still owes (its fiscal coupon, its NFC-e,
// kept in PREPEDIDOPENDENCIA with the sale): finished, never issued twice; a sale cancelled
// meanwhile owes nothing. Answers how many were finished.
int ConcluirPendentes();

// The monitor's automatic pass: the open pre-orders of the open cash date imported in order, when
// the store imports them automatically (first layout); `antesDeCada` runs before each one (the
// monitor's recorded actions). Stops at the first one refused; one whose sale could not be stored
// stays open and the pass goes on. Answers how many were imported.
int BuscPrePedi(const std::function<void()> &antesDeCada = {});

// The opening checks of the call-centre import screen: the default customer and (unless the
// imported orders go through dispatch) the default courier exist. False after telling which.
[[nodiscard]] bool ValidarPadroes(int loja);

// Cancels ("C") the listed open pre-orders of the cash date, each in a transaction of its own;
// false when one could not be written (told by the database layer).
[[nodiscard]] bool CancelarAbertos(int loja, const QDate &data, const std::vector<QString> &numeros);

} // namespace PrePedidos
