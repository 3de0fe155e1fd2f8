#pragma once
// Whether the store uses a loyalty programme: what asks for the loyalty hooks (coupons at the
// start of a sale, their cancellation, the resending of pending requests).
#include "core/GanchoRecurso.h"
#include "core/store/TMDStore.h"

// Some active programme of the store has its options loaded.
inline bool ProgramaFidelidadeAtivo(const TMDStore &loja)
{
    return !loja.cdsCfgProgFidelidade.nomes().isEmpty();
}

// The promotional-coupon programme (FID_CODIGO 1) is among the store's active programmes.
inline bool ProgramaCupomPromocionalAtivo(const TMDStore &loja)
{
    if (!loja.cdsProgramaFidelidade)
        return false;
    for (loja.cdsProgramaFidelidade->First(); !loja.cdsProgramaFidelidade->Eof(); loja.cdsProgramaFidelidade->Next())
        if (loja.cdsProgramaFidelidade->FieldByName(QStringLiteral("FID_CODIGO")).asInteger() == 1)
            return true;
    return false;
}

// The resending of the pending loyalty requests (cash opening, closing and reduction, day end).
inline Recurso ReenvioFidelidade(const TMDStore &loja)
{
    return {ProgramaFidelidadeAtivo(loja), QStringLiteral("O reenvio das vendas de fidelidade pendentes")};
}
