#pragma once
// Whether a table exists in the store database, for loaders of tables that other parts of the
// program add to the schema later.
#include <QString>

class TMDDatabase;

bool TabelaExiste(TMDDatabase &db, const QString &tabela);
