#pragma once
// Foreign-currency payment (`TfrmTouchFinalizadorMoeda`) and change (`TfrmTouchTrocoMoeda`).
#include "core/Currency.h"

class TfrmTouchFinalizadorMoeda
{
public:
    static bool ExibirForm(char cModoVenda, int iTipoVenda, Currency vlrSaldo, int &MOE_CODIGO, Currency &vlrReal,
                           Currency &vlrMoedaEstrangeira);
};

class TfrmTouchTrocoMoeda
{
public:
    static bool ExibirForm(Currency vlrTroco, int &MOE_CODIGO, Currency &vlrMoeda);
};
