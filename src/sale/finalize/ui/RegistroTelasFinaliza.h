#pragma once
// The payment step's screens: the ones the main menu opens and the payment screens the sale
// modes ask for (TelasFinaliza).
void RegistrarTelasFinaliza();
