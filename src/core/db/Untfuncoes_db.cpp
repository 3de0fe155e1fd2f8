#include "core/db/Untfuncoes_db.h"

#include "core/db/TMDDatabase.h"

#include <stdexcept>

namespace Untfuncoes {

void ExecSQLRaiseExcp(TMDDatabase &db, const QString &sSQL, quint8 Transacao, quint8 ComponenteTransacao,
                      const SqlParams &params)
{
    if (db.ExecutarSQL(sSQL, Transacao, ComponenteTransacao, params) != TMDDatabase::rsOk)
        throw std::runtime_error("Erro de SQL");
}

bool VeriExisRegiBD(TMDDatabase &db, const QString &Tabela, const QString &Condicao, quint8 ComponenteTransacao,
                    const SqlParams &params)
{
    if (!isPlainIdentifier(Tabela))
        return false;
    QString sql = QStringLiteral("SELECT COUNT(*) AS QTDE FROM ") + Tabela;
    if (!Condicao.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + Condicao;
    DataSetPtr ds;
    if (db.Consultar(sql, ds, ComponenteTransacao, params) != TMDDatabase::rsOk)
        return false;
    return ds->FieldByName(QStringLiteral("QTDE")).asInteger() > 0;
}

} // namespace Untfuncoes
