#pragma once
// Plugs the cash day into the registries below it; the shell's start-up calls these.
class TMDCore;

// The crash recovery at the central data module's creation, the cash opening's services that
// this layer answers and the facade's stock-position step of the homologation readings.
void RegistrarCaixa();
// Fills the hooks of the sale record set that the cash day answers (the drawer's cash for the
// change check).
void LigarVendaCaixa(TMDCore &md);
