#pragma once
// Value comparison shared by the client dataset's index, finders and filter.
#include "core/db/SqlValue.h"

namespace CdsValores {
enum Op { Igual, Diferente, Menor, Maior, MenorIgual, MaiorIgual, Nulo, NaoNulo };
// <0, 0, >0. Nulls first; numbers by value (a text beside a number read as a number when it is one);
// dates and times by instant; texts case-sensitive unless asked.
int comparar(const SqlValue &a, const SqlValue &b, bool caseInsensitive = false);
// One filter condition; a null value only meets "<>" and IS NULL.
bool atende(const SqlValue &valor, int op, const SqlValue &literal);
}
