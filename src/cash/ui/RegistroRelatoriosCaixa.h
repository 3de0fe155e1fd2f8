#pragma once
// The cash report dialogs join the operational menu, and the day close writes the daily cash
// report's integration file.
void RegistrarRelatoriosCaixa();
