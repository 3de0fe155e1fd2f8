/*
 * Connects the module and sets its store, terminal, user and folders before reading the settings,
 * then makes it the current one.
 */
#include "support/ModuloTeste.h"

#include "sale/model/TMD.h"
#include "support/TestDatabase.h"

void abrirModuloTeste(TMD &md, const TestDatabase &db, const QString &pasta)
{
    md.abrirConexao(db.loja());
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.sUSU_NOME = QStringLiteral("GERENTE");
    md.sPathLogPDV = pasta + QLatin1Char('/');
    md.sPathDados = pasta;
    md.CarregarConfigGeral();
    TMDCore::makeCurrent(&md);
}
