#pragma once
// The ingredient stock fed by the cash day: the write-off of an opening's sales, one
// consumption, a position move and the average cost.
#include "core/Currency.h"

#include <QDate>
#include <QString>

namespace Untfuncoes {

// Explodes the opening's sales into ingredients, posts them and marks the opening "F"; all in
// the caller's main transaction. False (nothing written) without a stock department; false when a
// statement failed or a posting gave up (the caller rolls back). With SemDepartamento, it says
// whether the false came from the missing stock department.
[[nodiscard]] bool BaixarEstoqueVenda(int Loja, int PDV, const QDate &Data, int Abertura, const QString &Explicacao,
                                      bool *SemDepartamento = nullptr);
// False when a statement failed (the caller rolls back).
[[nodiscard]] bool LancarEstVenda(int Loja, int Depto, int PDV, const QDate &Data, int Abertura, int Item, Currency Qtde);
// Tipo "S" subtracts; Substituir sets the position; Data "dd/mm/yyyy" or empty.
[[nodiscard]] bool AtualizarEstPosicao(int Loja, int Depto, int Item, const QString &Tipo, Currency Qtde, bool Substituir,
                                       const QString &Data, quint8 Transacao);
// The average cost; with ok, *ok says whether every look-up succeeded (0 is returned when one failed).
Currency CalcCustoMedio(int Loja, int Depto, int Item, const QDate &Data, bool *ok = nullptr);
Currency CalcularCustoMedio(int Loja, int Depto, int Item, const QDate &DataIni, const QDate &DataFim, bool *ok = nullptr);

// Seconds to keep retrying a posting or a position held by another terminal.
extern int iLimiteLancarEstVenda;
extern int iLimiteAtualizarEstPosicao;

} // namespace Untfuncoes
