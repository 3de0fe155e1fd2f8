#pragma once
// One payment of the sale, passed to the drivers' coupon closing.
#include "core/Currency.h"

#include <QString>

namespace Untecf {

struct tFinalizadores
{
    Currency Valor;
    QString ECF_DESCRICAO; // the payment-means name as programmed in the printer
};

} // namespace Untecf
