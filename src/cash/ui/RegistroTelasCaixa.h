#pragma once
// The cash screens join the main menu and the opening's date question; the shell's start-up
// calls it.
void RegistrarTelasCaixa();
