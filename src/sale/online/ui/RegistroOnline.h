#pragma once
// The online-ordering screens and services in the places that call them: the main menu's
// "Importação Zunt Food", the status of a dispatched online order back to the platform, and the
// cash opening's order number for the consumer app; called once by the shell at start.
void RegistrarOnline();
