#pragma once
// The ingredient stock fed by the cash day: the write-off of an opening's sales, one
// consumption, a position move and the average cost.
#include "core/Currency.h"

#include <QDate>
#include <QString>

namespace Untfuncoes {

// Explodes the opening's sales into ingredients, posts them and marks the opening "F"; all in
// the caller's main transaction. False (nothing written) without a stock department.
bool BaixarEstoqueVenda(int Loja, int PDV, const QDate &Data, int Abertura, const QString &Explicacao);
void LancarEstVenda(int Loja, int Depto, int PDV, const QDate &Data, int Abertura, int Item, Currency Qtde);
// Tipo "S" subtracts; Substituir sets the position; Data "dd/mm/yyyy" or empty.
bool AtualizarEstPosicao(int Loja, int Depto, int Item, const QString &Tipo, Currency Qtde, bool Substituir,
                         const QString &Data, quint8 Transacao);
Currency CalcCustoMedio(int Loja, int Depto, int Item, const QDate &Data);
Currency CalcularCustoMedio(int Loja, int Depto, int Item, const QDate &DataIni, const QDate &DataFim);

// Seconds to keep retrying a posting or a position held by another terminal.
extern int iLimiteLancarEstVenda;
extern int iLimiteAtualizarEstPosicao;

} // namespace Untfuncoes
