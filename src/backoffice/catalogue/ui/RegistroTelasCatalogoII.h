#pragma once
// Registers the catalogue's small registrations (sales sectors, entrance fees, time slots,
// currency rates) on the configuration menu and fills the cash opening's currency-rate hook.
void RegistrarTelasCatalogoII();
