#pragma once
// Loading an outside library of the platform (a maker's library, the signing library, the PIN pad,
// the customer display) by its base name.
#include <QLibrary>
#include <QString>

// Tries the program folder the data module names, the executable's folder, MENDRO_PLATFORM_DIR and
// then the system's search path, in that order; false when none of them loads.
bool CarregarBibliotecaPlataforma(QLibrary &lib, const QString &nome);
