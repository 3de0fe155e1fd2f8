#include "printing/CupomLayout.h"

#include "core/Untfuncoes_text.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"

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

bool termica(const tImpressora &imp) { return imp.Termica == QLatin1String("S"); }

QString senha(const tImpressora &imp, int numero, int n)
{
    return imp.AExpandido + QStringLiteral("SENHA: ") + esq(QString::number(numero), n) + imp.DExpandido;
}

QString informacao(const tImpressora &imp, const QString &texto, int W)
{
    const QString t = texto.trimmed();
    return t.size() <= 24 ? imp.AExpandido + t.left(W) + imp.DExpandido : t.left(W);
}

bool abrirDocumento(ArquivoImpressao &F, const tImpressora &imp, bool exigirSelecao)
{
    if ((exigirSelecao && !imp.ImpressoraSelecionada) || imp.Porta.isEmpty())
        return false;
    return Untfuncoes::AbrirImpressao(F, imp.Porta, true, imp.Verificacao);
}

} // namespace CupomLayout
