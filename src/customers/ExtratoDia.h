#pragma once
// The customer account statement of a day ("CONTA CLIENTE - Consumo do dia"): for one customer,
// or every customer, with an open account, the items of the day's finalised on-account sales by
// sale type with each type's fees and discounts, the consumption totals, the day's payments by
// method, the balance before the day and after it, and a general summary of the day. The same
// lines serve the screen (48 columns) and the printer of report 53 (40 or 48).
#include "customers/ExtratoPeriodo.h"

class ExtratoDia : private ExtratoPeriodo
{
public:
    ExtratoDia(int CLI_CODIGO, const QDate &dia) : ExtratoPeriodo({CLI_CODIGO, dia, dia, 0}), m_dia(dia) {}

    // Empty when no customer has a row on the day; nullopt when the database could not be read.
    [[nodiscard]] std::optional<QStringList> Linhas(int largura);
    [[nodiscard]] bool Imprimir();

    using ExtratoPeriodo::SaldoAnterior;
    using ExtratoPeriodo::TotalPagarDia;
    using ExtratoPeriodo::TotalPagoDia;

private:
    [[nodiscard]] bool fecharCliente(int cliente, int tipo, bool temItens, Currency produtos, bool ultimo);
    QDate m_dia;
};
