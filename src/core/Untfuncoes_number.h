#pragma once
// Number helpers of the general routines: rounding, zero padding, check digits, quantity masks.
#include "core/Currency.h"

#include <QString>
#include <functional>

namespace Untfuncoes {

// Rounding mode of the fiscal printer (dDadosECF.ECF_ARREDONDAMENTO): 0 truncates, 1 rounds half
// up, 2 sends a final 5 to the even digit. Whoever loads the printer data sets it; 0 until then.
void setRoundingMode(int mode);
int roundingMode();

// Rounds to |Casas| decimals by the printer's mode; Forcar rounds half up whatever the mode.
// Halves and truncation work on the magnitude, as on the decimal text. Casas 0 shows
// "Parâmetro inválido passado para a função Arredondar (QtdeCasasDecimais = 0)" and returns Valor.
Currency Arredondar(Currency Valor, int Casas, bool Forcar = false);
Currency Arredondar(Currency Valor, int Casas, bool Forcar, int Modo);
// The exact product of the factors (quantity x price, value x rate) rounded once as Arredondar
// rounds, as the fiscal printer computes an item: never the product rounded to four decimals and
// then again to Casas.
Currency ArredondarProduto(std::initializer_list<Currency> Fatores, int Casas, bool Forcar = false);
// The same with one of the factors a percentage: the product over 100, rounded once.
Currency ArredondarPercentual(std::initializer_list<Currency> Fatores, int Casas, bool Forcar = false);

// The text read as a 64-bit integer (0 when it is not one), with at least Digitos digits, zeros in
// front, never cut; a negative number has "-" in front of its padded digits.
QString StrZero(const QString &Texto, int Digitos);
// The number zero-padded to at least Tamanho characters, a minus sign taking the first place;
// empty for a width of 0 or less; never cut.
QString FormataNumero(qint64 Numero, int Tamanho);
// The text padded with "0" on the left to the width; longer texts unchanged.
QString FormataNumeroStr(const QString &Texto, int Tamanho);
// StrZero of the text's digits: zeros when none is left or the number is out of range.
QString SIAcertaNum(const QString &Texto, int Tamanho);
QString RemoveZeros(const QString &Texto);
// The integer as text, or the default when it is 0.
QString ZeroDefault(qint64 Numero, const QString &Padrao);
// Weights 2, 3, 4, ... from the rightmost digit, no upper limit; sum * 10 mod 11; 10 gives 0.
int DigitoVerificadorMod11(qint64 Numero);
int DigitoVerificadorMod11(const QString &Digitos);
// The amount in Portuguese words: "um real e cinquenta centavos", "um milhão de reais".
QString RetoValorExtenso(Currency Valor);
// The shown number of the n-th daily number: steps of 307 around 1..999, each number once.
int Randomico(int n);

// Display mask of quantities from CFG_QTDECASASDEC: "######0." followed by that many zeros, or
// "######0.###" when the setting is below 1.
QString MascaraQTDE();
QString MascaraQTDE(int CasasDecimais);
// The mask of the quantities the report screens, their texts and totals show: up to three
// decimals, thousands grouped, and always the units digit ("0,5" for half a pizza, "0" for none;
// the masks of the older screens, "###,###.###", dropped it and showed ",5" and an empty column).
inline QString MascaraQuantidadeRelatorio() { return QStringLiteral("###,##0.###"); }
// Where MascaraQTDE() reads CFG_QTDECASASDEC; the settings part installs it (3 until then).
void setQuantityDecimalsSource(std::function<int()> source);
int quantityDecimals();

} // namespace Untfuncoes
