#pragma once
// The configuration menu's buttons of the sale types, the products unavailable per sale type,
// the observations and the guided sale ("Venda Orientada").
void RegistrarTelasCatalogoVenda();
