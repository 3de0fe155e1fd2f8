#pragma once
// Small pieces shared by the receipt writers.
#include "core/Currency.h"

#include <QString>
#include <QStringList>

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
// The text in lines of at most n columns, broken at blanks (a word longer than n is cut into
// pieces of n); the blanks at a break go, no other character is lost. A text that fits, or that
// carries printer commands (control characters, whose bytes take no column), is one line as it is.
QStringList quebrar(const QString &texto, int n);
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
// with the usual retry question and the profile's check, in the profile's character table; false
// when nothing is to be printed.
bool abrirDocumento(ArquivoImpressao &F, const tImpressora &imp, bool exigirSelecao = true);

} // namespace CupomLayout
