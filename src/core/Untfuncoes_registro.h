#pragma once
// Finding a record's code by a column value, drawing a new code when there is none.
#include "core/db/SqlValue.h"

class TMDCore;

namespace Untfuncoes {

// The code column of the first row (of any store) whose search column equals the value; when no row
// matches, the next value of the current store's counter named like the code column.
int ProcuraRegistro(TMDCore &md, const QString &CampoCodigo, const QString &Tabela, const QString &CampoPesquisa,
                    const SqlValue &Valor);
// The same with a whole condition (its values as params) instead of column and value.
int ProcuraRegistro(TMDCore &md, const QString &CampoCodigo, const QString &Tabela, const QString &Condicao,
                    const SqlParams &params);

} // namespace Untfuncoes
