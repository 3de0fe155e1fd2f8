#pragma once
// The per-sale export file: the sale screens and the sale cancellation hand the open sale to the
// tax files' writer, which the shell fills at start. The writer itself reads the store's switch.
#include "core/Gancho.h"

struct GanchosCupomVenda
{
    static constexpr const char *Registro = "GanchosCupomVenda";

    // Reads the open sale and makes its export file; the returned step delivers it (empty when
    // the store asks for no file). EntradaBloqueada: the caller holds keyboard and mouse blocked
    // (the writer frees them for its messages and blocks them again); PedidoOnline: an order of
    // the online-ordering platform (its own layout and folder, whatever the switch says).
    Gancho<std::function<void()>(bool EntradaBloqueada, bool PedidoOnline)> PrepararExportacaoDadosVenda{
        Registro, "PrepararExportacaoDadosVenda"};

    static GanchosCupomVenda &instancia();
};

class TMDCore;

// Hands the open sale of the module to the writer when the store asks for the file (always for an
// online order); says so to the operator when nothing writes it on this terminal.
void ExportarCupomVenda(TMDCore &md, bool EntradaBloqueada, bool PedidoOnline = false);
// The same in two steps: the file of the open sale as it stands now, delivered when the returned
// step runs (which tells the operator when nothing writes it on this terminal); empty when the
// store asks for no file.
[[nodiscard]] std::function<void()> PrepararCupomVenda(TMDCore &md, bool EntradaBloqueada, bool PedidoOnline = false);
