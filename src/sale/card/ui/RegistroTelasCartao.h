#pragma once
// The card module's dialogs that the card layer itself provides, registered at start.
void RegistrarTelasCartao();
