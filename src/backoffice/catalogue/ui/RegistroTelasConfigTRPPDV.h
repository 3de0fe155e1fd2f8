#pragma once
// The production displays per terminal on the configuration menu.
void RegistrarTelasConfigTRPPDV();
