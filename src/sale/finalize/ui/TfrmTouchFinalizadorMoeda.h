#pragma once
// Foreign-currency payment (`TfrmTouchFinalizadorMoeda`) and change (`TfrmTouchTrocoMoeda`).
#include "core/Currency.h"

#include <optional>

class TfrmTouchFinalizadorMoeda
{
public:
    // cModoVenda 'D' is the keyboard sale (F5 confirms, F6 cancels).
    struct Entrada
    {
        char cModoVenda = 'T';
        int iTipoVenda = 0;
        Currency vlrSaldo{};
    };
    // The currency chosen, the amount in the store's currency and in the foreign one.
    struct Pagamento
    {
        int MOE_CODIGO = 0;
        Currency vlrReal{};
        Currency vlrMoedaEstrangeira{};
    };
    // None when cancelled or when no currency can be used.
    [[nodiscard]] static std::optional<Pagamento> ExibirForm(const Entrada &e);
};

class TfrmTouchTrocoMoeda
{
public:
    [[nodiscard]] static bool ExibirForm(Currency vlrTroco, int &MOE_CODIGO, Currency &vlrMoeda);
};
