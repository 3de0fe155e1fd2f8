#pragma once
// The customer screens join the main menu.
void RegistrarTelasClientes();
