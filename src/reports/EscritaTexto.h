#pragma once
// Line by line writing of the control reports' texts: each line starts after the current one, each
// field is fitted to its width; the rules and the cutter lines they all end with.
#include "core/Currency.h"
#include "core/Untfuncoes_text.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"

namespace Controle {

struct Escrita
{
    ArquivoImpressao &F;
    int linha = 0;
    int pagina = 1;
    void nova(const QString &t) { Untfuncoes::Say(linha + 1, 0, linha, F, t); }
    void mesma(const QString &t) { Untfuncoes::Say(linha, 0, linha, F, t); }
    void regua(int n, QChar c = QLatin1Char('-')) { nova(QString(n, c)); }
    // A form feed on the current line; the next page starts at its top.
    void quebrarPagina()
    {
        mesma(Untfuncoes::EjectImpressora());
        linha = 0;
        ++pagina;
    }
    // The cutter command and the "." line after it, when the profile has one.
    void guilhotina(const tImpressora &imp)
    {
        if (Untfuncoes::Empty(imp.CMDGuilhotina))
            return;
        nova(imp.CMDGuilhotina);
        nova(QStringLiteral("."));
    }
};

inline QString E(const QString &t, int n) { return Untfuncoes::AcertaTexto(t, QLatin1Char('E'), n); }
inline QString D(const QString &t, int n) { return Untfuncoes::AcertaTexto(t, QLatin1Char('D'), n); }
inline QString C(const QString &t, int n) { return Untfuncoes::AcertaTexto(t, QLatin1Char('C'), n); }
inline QString Br(int n) { return QString(n, QLatin1Char(' ')); }
inline QString M(Currency v, const char *mascara) { return v.format(QString::fromLatin1(mascara)); }
// Rounded to cents, halves away from zero.
inline Currency Centavos(Currency v) { return v.roundTo(2, Currency::Rounding::HalfUp); }
inline Currency Centavos(double v) { return Currency::fromDouble(v).roundTo(2, Currency::Rounding::HalfUp); }
inline QString DataCurta(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace Controle
