#pragma once
// The credit-voucher and ticket checks of a payment: keyboard and touch twins.
#include "core/Currency.h"

#include <QString>

class TfrmValidarContraVale
{
public:
    [[nodiscard]] static bool ExibirForm(Currency Valor, int &CVA_CODIGO, const QString &CVRecebido);
};

class TfrmTouchValidarContraVale
{
public:
    [[nodiscard]] static bool ExibirForm(Currency Valor, int &CVA_CODIGO, const QString &CVRecebido);
};

class TfrmValidarTicket
{
public:
    [[nodiscard]] static bool ExibirForm(Currency Valor, int VAL_CODIGO, int &iVAL_CODIGO, QString &sVAL_TICKET);
};

class TfrmTouchValidarTicket
{
public:
    [[nodiscard]] static bool ExibirForm(Currency Valor, int VAL_CODIGO, int &iVAL_CODIGO, QString &sVAL_TICKET);
};
