#include "printing/CupomLayout.h"

#include "core/Untfuncoes_text.h"
#include "printing/Untfuncoes_impressora.h"

#include <QDate>

namespace CupomLayout {

QString esq(const QString &texto, int n) { return Untfuncoes::AcertaTexto(texto, QLatin1Char('E'), n); }
QString dir(const QString &texto, int n) { return Untfuncoes::AcertaTexto(texto, QLatin1Char('D'), n); }
QString centro(const QString &texto, int n) { return Untfuncoes::AcertaTexto(texto, QLatin1Char('C'), n); }
QString tracos(int n) { return n > 0 ? QString(n, QLatin1Char('-')) : QString(); }
QString brancos(int n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }
QString valor(Currency v, const char *mascara) { return v.format(QString::fromLatin1(mascara)); }
QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
void nova(ArquivoImpressao &F, int &Linha, const QString &texto) { Untfuncoes::Say(Linha + 1, 0, Linha, F, texto); }
void junto(ArquivoImpressao &F, int &Linha, const QString &texto) { Untfuncoes::Say(Linha, 0, Linha, F, texto); }

} // namespace CupomLayout
