#pragma once
// Helpers of the client dataset: value comparison for its index, finders and filter, and its errors.
#include "core/db/SqlValue.h"

#include <QString>

namespace CdsValores {
enum Op { Igual, Diferente, Menor, Maior, MenorIgual, MaiorIgual, Nulo, NaoNulo };
// <0, 0, >0. Nulls first; numbers by value (a text beside a number read as a number when it is one);
// dates and times by instant; texts case-sensitive unless asked.
int comparar(const SqlValue &a, const SqlValue &b, bool caseInsensitive = false);
// One filter condition; a null value only meets "<>" and IS NULL.
bool atende(const SqlValue &valor, int op, const SqlValue &literal);
// Throws ClientDataSetError with the text (UTF-8, "%1" replaced by arg when given).
[[noreturn]] void falha(const char *texto, const QString &arg = QString());
[[noreturn]] void falha(const QString &texto);
}
