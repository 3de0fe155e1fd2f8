#pragma once
// A payment for all customers of an agreement ("Pagamento de Convênio"): one amount split over the
// open accounts of the agreement's customers in proportion to each account's debt, a payment row
// per account, all stored in one transaction (with the credit voucher of an excess, tied to every
// account paid). The method entry, change and voucher rules are those of the customer payment.
#include "customers/PagamentoCliente.h"
#include "sale/model/TMDContaCliente.h"

#include <optional>

class PagamentoConvenio : public PagamentoCliente
{
public:
    // One open account of the agreement and its debt (finished sales minus payments; positive
    // when the customer owes).
    struct Conta
    {
        int CLI_CODIGO = 0, VCL_CONTROLE = 0;
        Currency saldo;
    };
    // What one account receives of a payment.
    struct Parte
    {
        Conta conta;
        TMDContaCliente::ValoresPagto valores;
    };

    // The operator's level ("frmPagtoConvenio"); the store's account mode is not asked.
    [[nodiscard]] bool Abrir() override;
    // Enter on the agreement code: true when its customers owe and may pay.
    [[nodiscard]] bool Cliente(const QString &codigo) override;
    QString rotuloValor() const override { return QStringLiteral("Valor a Pagar"); }

    // Credit minus debit of the agreement's open accounts (negative when it owes); empty when it
    // could not be read.
    [[nodiscard]] static std::optional<Currency> SaldoConvenio(int CNV_CODIGO, quint8 Componente = 3);
    // The open accounts of the agreement's customers in store, customer and account order.
    [[nodiscard]] static std::optional<std::vector<Conta>> Contas(int CNV_CODIGO, quint8 Componente = 3);
    // The payment's four amounts spread over the accounts that owe, each by its share of the debts;
    // the last one takes what the rounding of the others left, so the parts add up to the totals.
    static std::vector<Parte> Repartir(const std::vector<Conta> &contas, const TMDContaCliente::ValoresPagto &total);

protected:
    // The agreement's open accounts read again at the confirmation: none left (closed meanwhile at
    // another terminal) and the payment ends without a message, the focus on the method code.
    [[nodiscard]] bool haContasAPagar() override;
    [[nodiscard]] bool gravar() override;
    void imprimirComprovante() const override;
};
