#pragma once
// The back office's customer screens join the configuration menu (18 "Convênio", 19 "Clientes",
// 28 "Localidade") and the main menu ("Clientes"); the corporate agreement's files join the cash
// opening and the day end.
void RegistrarTelasClientesRetaguarda();
