#pragma once
// The loyalty programmes at the counter: the consumer identified for the Quirm and Givex
// programmes when a touch sale starts (the shell fills it from the loyalty layer).
#include "core/Gancho.h"

#include <QString>

struct GanchosFidelidadeBalcao
{
    static constexpr const char *Registro = "GanchosFidelidadeBalcao";
    Gancho<void(int TipoVenda, const QString &ModoVenda)> IdentificarFidelidade{Registro, "IdentificarFidelidade"};
    static GanchosFidelidadeBalcao &instancia();
};
