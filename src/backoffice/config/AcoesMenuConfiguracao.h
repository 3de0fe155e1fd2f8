#pragma once
// What the configuration menu's own buttons do besides opening a screen: the store's TEF switch, the
// guard of the movement purge and the reload of the terminal's settings after its registration
// closes. Widget-free: questions and messages go through the prompt interface.
#include <QString>
#include <functional>

class TMDCore;

namespace AcoesMenuConfiguracao {

// "TEF Habilitado. Clique para desabilitá-lo." or "TEF Desabilitado. Clique para habilitá-lo.".
QString LegendaBotaoTEF(TMDCore &md);
// Switches CFG_TEF after the "TEFHabilitar" right and the question; true when it changed.
bool AlternarTEF(TMDCore &md);

// The purge refused while the database is replicated; otherwise `abrir` runs.
void AbrirExclusaoMovimento(TMDCore &md, const std::function<void()> &abrir);

// After the terminal registration closes: the terminal's row is read again, and receipt printing
// warns again about the invoice-number interval.
void RecarregarTerminal(TMDCore &md);
// After the store registration closes: the store's data are read again, and receipt printing
// warns again about the stamped paper's validity.
void RecarregarLoja(TMDCore &md);

} // namespace AcoesMenuConfiguracao
