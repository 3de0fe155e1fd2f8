/*
 * Fits text to column widths and writes it to a print job for the receipt writers. The width
 * helpers only return strings; nova and junto hand them to Say with the caller's row counter
 * Linha, so calls must follow the order of the paper. abrirDocumento comes before them, since it
 * opens the job.
 */
#include "printing/CupomLayout.h"

#include "core/Untfuncoes_text.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"

#include <QDate>
#include <algorithm>

namespace CupomLayout {

QString esq(const QString &texto, int n) { return Untfuncoes::AcertaTexto(texto, QLatin1Char('E'), n); }
QString dir(const QString &texto, int n) { return Untfuncoes::AcertaTexto(texto, QLatin1Char('D'), n); }
QString centro(const QString &texto, int n) { return Untfuncoes::AcertaTexto(texto, QLatin1Char('C'), n); }
QString tracos(int n) { return n > 0 ? QString(n, QLatin1Char('-')) : QString(); }
QString brancos(int n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }
QString valor(Currency v, const char *mascara) { return v.format(QString::fromLatin1(mascara)); }
QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QStringList quebrar(const QString &texto, int n)
{
    const bool comandos = std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 0x20; });
    if (n <= 0 || texto.size() <= n || comandos)
        return {texto};
    QStringList linhas;
    QString resto = texto;
    while (resto.size() > n) {
        // The last blank that leaves at most n columns before it; none: the word is cut at n.
        qsizetype corte = resto.lastIndexOf(QLatin1Char(' '), n);
        // The search starts at index n because a blank there still leaves n columns: with n = 8,
        // "CAFE COM LEITE" gives "CAFE COM" and "LEITE". A blank at index 0 does not count, as
        // cutting there would take nothing off.
        const bool noBranco = corte > 0;
        if (!noBranco)
            corte = n;
        QString linha = resto.left(corte);
        while (linha.endsWith(QLatin1Char(' ')))
            linha.chop(1);
        linhas << linha;
        resto = resto.mid(corte);
        while (resto.startsWith(QLatin1Char(' ')))
            resto.remove(0, 1);
    }
    // When only blanks followed the last cut, nothing is left and no empty line is added.
    if (!resto.isEmpty() || linhas.isEmpty())
        linhas << resto;
    return linhas;
}

void nova(ArquivoImpressao &F, int &Linha, const QString &texto) { Untfuncoes::Say(Linha + 1, 0, Linha, F, texto); }
void junto(ArquivoImpressao &F, int &Linha, const QString &texto) { Untfuncoes::Say(Linha, 0, Linha, F, texto); }

bool termica(const tImpressora &imp) { return imp.Termica == QLatin1String("S"); }

// n pads the number alone; the label's seven characters come on top of it.
QString senha(const tImpressora &imp, int numero, int n)
{
    return imp.AExpandido + QStringLiteral("SENHA: ") + esq(QString::number(numero), n) + imp.DExpandido;
}

QString informacao(const tImpressora &imp, const QString &texto, int W)
{
    // The length is tested before the cut to W, so 24 characters with W = 20 are still expanded,
    // but only 20 are printed.
    const QString t = texto.trimmed();
    return t.size() <= 24 ? imp.AExpandido + t.left(W) + imp.DExpandido : t.left(W);
}

bool abrirDocumento(ArquivoImpressao &F, const tImpressora &imp, bool exigirSelecao)
{
    if ((exigirSelecao && !imp.ImpressoraSelecionada) || imp.Porta.isEmpty())
        return false;
    return Untfuncoes::AbrirImpressaoPerfil(F, imp, true);
}

} // namespace CupomLayout
