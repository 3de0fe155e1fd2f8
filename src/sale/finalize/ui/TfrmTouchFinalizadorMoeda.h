#pragma once
// Foreign-currency payment (`TfrmTouchFinalizadorMoeda`) and change (`TfrmTouchTrocoMoeda`).
#include "core/Currency.h"

class TfrmTouchFinalizadorMoeda
{
public:
    [[nodiscard]] static bool ExibirForm(char cModoVenda, int iTipoVenda, Currency vlrSaldo, int &MOE_CODIGO, Currency &vlrReal,
                           Currency &vlrMoedaEstrangeira);
};

class TfrmTouchTrocoMoeda
{
public:
    [[nodiscard]] static bool ExibirForm(Currency vlrTroco, int &MOE_CODIGO, Currency &vlrMoeda);
};
