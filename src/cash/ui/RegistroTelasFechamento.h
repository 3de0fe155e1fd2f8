#pragma once
// The reduction, count and closing screens join the main menu and the cash opening.
void RegistrarTelasFechamentoCaixa();
