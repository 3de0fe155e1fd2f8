#pragma once
// Gives the receipt printing what it needs of the fiscal printer (management reports and the
// donation's non-fiscal receipt), through the facade with the terminal's model code.
namespace Untecf {
void RegistrarImpressaoFiscal();
}
