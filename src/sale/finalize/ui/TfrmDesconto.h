#pragma once
// The free sale discount dialogs: keyboard (`TfrmDesconto`) and touch (`TfrmTouchDesconto`).
#include "core/Currency.h"

#include <QString>

class TfrmDesconto
{
public:
    [[nodiscard]] static bool ExibirForm(Currency ValorReferencia, Currency ValorTotal, Currency &vVlrDescto,
                           const QString &sValorExibido);
};

class TfrmTouchDesconto
{
public:
    [[nodiscard]] static bool ExibirForm(Currency ValorReferencia, Currency ValorTotal, Currency &vVlrDescto,
                           const QString &sValorExibido, bool pb_ProgFide);
};

// The item discount dialogs: the items of the open sale to choose, then the discount.
class TfrmDesctoItem
{
public:
    [[nodiscard]] static bool ExibirForm(Currency ValorReferencia, Currency ValorTotal, Currency &vVlrDescto,
                           const QString &sValorExibido);
};

class TfrmTouchDesctoItem
{
public:
    [[nodiscard]] static bool ExibirForm(Currency ValorReferencia, Currency ValorTotal, Currency &vVlrDescto,
                           const QString &sValorExibido);
};
