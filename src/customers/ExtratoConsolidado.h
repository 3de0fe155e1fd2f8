#pragma once
// The consolidated customer account statement ("CONTA CLIENTE - CONSOLIDADA"): everything a
// customer's open accounts (or one given account) hold: the items consumed by sale type with each
// type's charges and discounts, the consumption totals, the payments by date and method net of
// change and credit vouchers, and the resulting balance. The same lines serve the screen
// (48 columns) and the printer of report 52 (40 or 48).
#include "core/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>

class ExtratoConsolidado
{
public:
    struct Criterios
    {
        int CLI_CODIGO = 0;
        int VCL_CONTROLE = 0; // above 0: that account instead of the customer's open accounts
    };

    explicit ExtratoConsolidado(const Criterios &c) : m_c(c) {}

    // The customer's name; an empty string when no customer has the code; nullopt when the
    // database could not be read.
    [[nodiscard]] std::optional<QString> NomeCliente() const;

    // The statement's lines for the width; empty when the accounts hold nothing to show (no
    // account, or no finalised item and no payment on an account without sales); nullopt when the
    // database could not be read.
    [[nodiscard]] std::optional<QStringList> Linhas(int largura);

    // The amount credited to the accounts: the payments by method less change and vouchers.
    [[nodiscard]] std::optional<Currency> TotalPago() const;

    // The statement on the text printer of report 52; false when nothing was printed.
    [[nodiscard]] bool Imprimir();

private:
    [[nodiscard]] bool cobrancas(int tipo);
    [[nodiscard]] bool pagamentos(Currency &pago);
    void linha(const QString &t) { m_linhas << t; }
    void valor(const QString &rotulo, Currency v); // 18- or 19-character labels
    void abrirSecao(int tipo);
    QString filtroConta() const;

    Criterios m_c;
    int W = 48;
    QStringList m_linhas;
    Currency m_produtos, m_acrescimos, m_descontos;
};
