#pragma once
// The payment step's screens that the main menu opens.
void RegistrarTelasFinaliza();
