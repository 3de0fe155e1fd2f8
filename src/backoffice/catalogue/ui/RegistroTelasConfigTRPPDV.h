#pragma once
// The production displays per terminal on the printers and devices menu.
void RegistrarTelasConfigTRPPDV();
