#pragma once
// The kiosk's fan-club coupon entry, which the loyalty screens provide (the shell fills it).
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QString>

struct GanchosCupomQuiosque
{
    static constexpr const char *Registro = "GanchosCupomQuiosque";
    // The coupon entry for the sale, over the kiosk: true when coupons were accepted there, waiting
    // for their products to be launched.
    Gancho<bool(int VEN_CONTROLE, Currency ValorLegenda, int Idioma, const QString &ModoVenda)> CupomFidelidadeAA{Registro,
                                                                                                                   "CupomFidelidadeAA"};
    static GanchosCupomQuiosque &instancia();
};
