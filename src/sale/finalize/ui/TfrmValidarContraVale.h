#pragma once
// The credit-voucher and ticket checks of a payment: keyboard and touch twins.
#include "core/Currency.h"

#include <QString>

class TfrmValidarContraVale
{
public:
    static bool ExibirForm(Currency Valor, int &CVA_CODIGO, const QString &CVRecebido);
};

class TfrmTouchValidarContraVale
{
public:
    static bool ExibirForm(Currency Valor, int &CVA_CODIGO, const QString &CVRecebido);
};

class TfrmValidarTicket
{
public:
    static bool ExibirForm(Currency Valor, int VAL_CODIGO, int &iVAL_CODIGO, QString &sVAL_TICKET);
};

class TfrmTouchValidarTicket
{
public:
    static bool ExibirForm(Currency Valor, int VAL_CODIGO, int &iVAL_CODIGO, QString &sVAL_TICKET);
};
