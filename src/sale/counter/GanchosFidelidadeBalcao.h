#pragma once
// The loyalty programmes at the counter: the consumer identified for the Quirm and Givex
// programmes when a touch sale starts, and the promotional coupons of the coupon tile (the shell
// fills them from the loyalty layer).
#include "core/Gancho.h"

#include <QString>

struct GanchosFidelidadeBalcao
{
    static constexpr const char *Registro = "GanchosFidelidadeBalcao";
    Gancho<void(int TipoVenda, const QString &ModoVenda)> IdentificarFidelidade{Registro, "IdentificarFidelidade"};
    // The coupon tile: the coupons parked without a sale kept or dropped as the operator says, then
    // the coupon screen for the sale (0 while none is open). True when coupons were typed there,
    // waiting for the sale to launch their products.
    Gancho<bool(int VEN_CONTROLE)> CuponsGrupo{Registro, "CuponsGrupo"};
    static GanchosFidelidadeBalcao &instancia();
};
