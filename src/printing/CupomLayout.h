#pragma once
// Small pieces shared by the receipt writers.
#include "core/Currency.h"

#include <QString>

class ArquivoImpressao;

namespace CupomLayout {

QString esq(const QString &texto, int n);  // left in n
QString dir(const QString &texto, int n);  // right in n
QString centro(const QString &texto, int n);
QString tracos(int n);
QString brancos(int n);
QString valor(Currency v, const char *mascara);
QString data(const QDate &d);               // the short date, dd/mm/yyyy
// Say on the next line.
void nova(ArquivoImpressao &F, int &Linha, const QString &texto);
// Say on the current line.
void junto(ArquivoImpressao &F, int &Linha, const QString &texto);

} // namespace CupomLayout
