#pragma once
// The program's wiring: every subsystem registers the hooks it provides into the registries of
// the layers below it. The package's start (Initialize, ExibirForm) runs it before anything else;
// the start-up test runs the same functions.
class TMDCore;

namespace Shell {

// Fills every process-wide registry whose provider is built. Safe to run again.
void registrarGanchos();
// Fills the hooks of a new central data module (its sale record set, store and permission
// checks); run right after the module is created.
void ligarModulo(TMDCore &md);

} // namespace Shell
