#pragma once
// The free sale discount dialogs: keyboard (`TfrmDesconto`) and touch (`TfrmTouchDesconto`).
#include "core/Currency.h"
#include "sale/finalize/RegrasDesconto.h"

#include <QString>
#include <optional>

// The sale's amounts and the discount so far (vVlrDescto, shown when the dialog opens);
// pb_ProgFide only for the touch sale discount.
struct EntradaDesconto
{
    Currency ValorReferencia{};
    Currency ValorTotal{};
    Currency vVlrDescto{};
    QString sValorExibido{};
    bool pb_ProgFide = false;
};

// For a caller that keeps the discount in a variable: true, with the variable set, when a discount
// was confirmed; false, the variable untouched, when cancelled.
inline bool DescontoConfirmado(const std::optional<Currency> &Desconto, Currency &vVlrDescto)
{
    if (Desconto)
        vVlrDescto = *Desconto;
    return Desconto.has_value();
}

// Each dialog answers the discount confirmed, none when cancelled.
class TfrmDesconto
{
public:
    [[nodiscard]] static std::optional<Currency> ExibirForm(const EntradaDesconto &Entrada);
};

class TfrmTouchDesconto
{
public:
    [[nodiscard]] static std::optional<Currency> ExibirForm(const EntradaDesconto &Entrada);
};

// The item discount dialogs: the items of the open sale to choose, then the discount.
class TfrmDesctoItem
{
public:
    [[nodiscard]] static std::optional<Currency> ExibirForm(const EntradaDesconto &Entrada);
};

class TfrmTouchDesctoItem
{
public:
    [[nodiscard]] static std::optional<Currency> ExibirForm(const EntradaDesconto &Entrada);
};

// The store's registered discounts to pick one from: true with the parameters' discount, user,
// registered amount and the code chosen when confirmed; nothing changes when cancelled.
class TfrmSelecaoDesconto
{
public:
    [[nodiscard]] static bool ExibirForm(SelecaoDesconto::Parametros &Parametros, int &pi_CodDescSele);
};
