#pragma once
// A test's own data module on its test database, made current: store 1 (also the installation's
// store), terminal 1, user GERENTE, the logs and the data folder in `pasta`, the settings read.
#include <QString>

class TMD;
class TestDatabase;

void abrirModuloTeste(TMD &md, const TestDatabase &db, const QString &pasta);
