#include "core/store/TabelaExiste.h"

#include "core/db/TMDDatabase.h"

bool TabelaExiste(TMDDatabase &db, const QString &tabela)
{
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"), ds,
                     TMDDatabase::ibtAuxiliar, {{"NOME", tabela.toUpper()}}) != TMDDatabase::rsOk)
        return false;
    return !ds->IsEmpty();
}
