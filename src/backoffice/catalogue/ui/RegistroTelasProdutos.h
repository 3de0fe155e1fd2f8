#pragma once
// Puts the product and product-group screens on the configuration menu.
void RegistrarTelasProdutos();
