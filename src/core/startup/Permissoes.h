#pragma once
// Files of the store are private to the user the program runs as: the data folder holds the
// database password (Mendro.Ini in a server set-up), the fiscal printer's settings and the logs.
// Every program of ours calls restringirPermissoes() first thing in main (the package does it in
// Initialize()), so what it creates afterwards (folders 0700, files 0600) is out of reach of the
// other local users, whoever creates it: our own code, Qt, or the database engine.
namespace Permissoes {

// Sets the process umask to 077.
void restringirPermissoes();

} // namespace Permissoes
