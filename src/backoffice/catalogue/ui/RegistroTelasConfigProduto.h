#pragma once
// The configuration menu's buttons of the bulk product screens: the tax rates and the value menu.
void RegistrarTelasConfigProduto();
