#pragma once
// Small pieces shared by the receipt writers.
#include "core/Currency.h"

#include <QString>

class ArquivoImpressao;
struct tImpressora;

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

// A thermal roll printer (Termica "S").
bool termica(const tImpressora &imp);
// AExpandido + "SENHA: " + the number left in n + DExpandido.
QString senha(const tImpressora &imp, int numero, int n);
// The additional information trimmed and cut to W; expanded when it has at most 24 characters.
QString informacao(const tImpressora &imp, const QString &texto, int W);
// A document's job on its profile: needs a port (and the assignment when exigirSelecao), opened
// with the usual retry question and the profile's check; false when nothing is to be printed.
bool abrirDocumento(ArquivoImpressao &F, const tImpressora &imp, bool exigirSelecao = true);

} // namespace CupomLayout
