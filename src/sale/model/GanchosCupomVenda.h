#pragma once
// The per-sale export file: the sale screens and the sale cancellation hand the open sale to the
// tax files' writer, which the shell fills at start. The writer itself reads the store's switch.
#include "core/Gancho.h"

struct GanchosCupomVenda
{
    static constexpr const char *Registro = "GanchosCupomVenda";

    // Writes the open sale's export file. EntradaBloqueada: the caller holds keyboard and mouse
    // blocked (the writer frees them for its messages and blocks them again); PedidoOnline: an
    // order of the online-ordering platform (its own layout and folder, whatever the switch says).
    Gancho<void(bool EntradaBloqueada, bool PedidoOnline)> ExportacaoDadosVenda{Registro, "ExportacaoDadosVenda"};

    static GanchosCupomVenda &instancia();
};

class TMDCore;

// Hands the open sale of the module to the writer when the store asks for the file (always for an
// online order); says so to the operator when nothing writes it on this terminal.
void ExportarCupomVenda(TMDCore &md, bool EntradaBloqueada, bool PedidoOnline = false);
