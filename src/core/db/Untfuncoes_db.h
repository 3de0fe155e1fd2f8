#pragma once
// General routines over the store database.
#include "core/db/SqlValue.h"

#include <QString>

class TMDDatabase;

namespace Untfuncoes {

// ExecutarSQL that raises "Erro de SQL" (std::runtime_error) when the result is not 1.
void ExecSQLRaiseExcp(TMDDatabase &db, const QString &sSQL, quint8 Transacao, quint8 ComponenteTransacao,
                      const SqlParams &params = {});

// True when some row of the table meets the condition.
[[nodiscard]] bool VeriExisRegiBD(TMDDatabase &db, const QString &Tabela, const QString &Condicao, quint8 ComponenteTransacao,
                    const SqlParams &params = {});

} // namespace Untfuncoes
