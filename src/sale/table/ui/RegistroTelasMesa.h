#pragma once
// Fills the table module's dialog hooks with the screens of each sale-entry mode, and joins its
// recovery to the start-up's.
void RegistrarTelasMesa();
