/*
 * Pads, cuts, searches and cleans texts for the general routines, keeping no state between calls.
 * Routines that change a text give back a new one, except IncrValoList, which extends the caller's
 * list in place. TiraAcentoAnsi builds on TiraAcento, and both work one character for one, so
 * column positions in fixed layouts hold.
 */
#include "core/Untfuncoes_text.h"

#include <QStringList>

namespace Untfuncoes {

bool Empty(const QString &Texto)
{
    // Compares codes, so tabs and line ends count as blank, while a no-break space (160) counts as
    // text.
    for (QChar c : Texto)
        if (c.unicode() > ' ')
            return false;
    return true;
}

QString AcertaTexto(const QString &Texto, QChar Alinhamento, int Tamanho)
{
    if (Tamanho <= 0)
        return QString();
    if (Texto.size() >= Tamanho)
        return Texto.left(Tamanho);
    const int falta = Tamanho - int(Texto.size());
    // An odd filling puts the extra blank after the text: "ABC" centred in 8 gets 2 before and 3
    // after.
    switch (Alinhamento.toUpper().unicode()) {
    case 'D':
        return QString(falta, QLatin1Char(' ')) + Texto;
    case 'E':
        return Texto + QString(falta, QLatin1Char(' '));
    case 'C':
        return QString(falta / 2, QLatin1Char(' ')) + Texto + QString(falta - falta / 2, QLatin1Char(' '));
    default:
        return Texto;
    }
}

QString PadC(const QString &Texto, int Tamanho)
{
    if (Tamanho <= 0)
        return QString();
    if (Texto.size() >= Tamanho)
        return Texto.left(Tamanho);
    // The result can be shorter than Tamanho: "ABC" in 8 gets 2 blanks in front and ends 5 long.
    return QString((Tamanho - int(Texto.size())) / 2, QLatin1Char(' ')) + Texto;
}

QString RPad(const QString &Texto, QChar Caractere, int Tamanho)
{
    if (Texto.size() >= Tamanho)
        return Texto;
    // "7" with '0' and width 3 gives "007"; the test above also covers a zero or negative width.
    return QString(Tamanho - int(Texto.size()), Caractere) + Texto;
}

QString Replicate(const QString &Texto, int Vezes)
{
    return Vezes > 0 ? Texto.repeated(Vezes) : QString();
}

QString Right(const QString &Texto, int Quantidade)
{
    // QString::right gives the whole text for a negative count, so that case is caught here.
    return Quantidade > 0 ? Texto.right(Quantidade) : QString();
}

QString ApenasNumerosStr(const QString &Texto)
{
    QString out;
    for (QChar c : Texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString BuscaTroca(const QString &Texto, const QString &Busca, const QString &Troca)
{
    // An empty search text is found at every position without moving forward, and the loop below
    // would never end.
    if (Busca.isEmpty())
        return Texto;
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = Texto.indexOf(Busca, from);
        if (at < 0)
            break;
        out += Texto.mid(from, at - from) + Troca;
        // Goes on after the match in the source text: "aa" replaced by "a" in "aaaa" gives "aa".
        from = at + Busca.size();
    }
    return out + Texto.mid(from);
}

namespace {

QChar plainLetter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0xC0 || u > 0xFC)
        return c;
    // À..Ä, Ç, È..Ë, Ì..Ï, Ñ, Ò..Ö, Ù..Ü and the small forms.
    // Offsets from À (or à); '-' keeps the character.
    static const char map[] = "AAAAA--CEEEEIIII-NOOOOO--UUUU";
    const bool small = u >= 0xE0;
    // é is 0xE9, offset 9 from 0xE0; the table has E there, and it is lowered again to e.
    const int i = int(u - (small ? 0xE0 : 0xC0));
    // Codes 0xDD to 0xDF pass the range test above but lie beyond the table, so the size test must
    // come before the indexing.
    if (i >= int(sizeof(map) - 1) || map[i] == '-')
        return c;
    const QChar p = QLatin1Char(map[i]);
    return small ? p.toLower() : p;
}

bool blankedInFiles(char16_t u)
{
    switch (u) {
    case '"': case '&': case '\'': case '*': case '+': case '/': case ';': case '<': case '>':
    case '\\': case '`': case '|':
    case 0x2019: // ’
    case 0xA7: case 0xAA: case 0xAE: case 0xB2: case 0xB3: case 0xB4: case 0xB9: case 0xBA: case 0xD7:
        return true;
    default:
        return false;
    }
}

} // namespace

QString TiraAcento(const QString &Texto)
{
    QString out = Texto;
    for (QChar &c : out)
        c = plainLetter(c);
    return out;
}

QString TiraAcentoAnsi(const QString &Texto)
{
    QString out = TiraAcento(Texto);
    // The masculine ordinal sign is among the signs, so "1º" becomes "1 ".
    for (QChar &c : out)
        if (blankedInFiles(c.unicode()))
            c = QLatin1Char(' ');
    return out;
}

QString ParteTexto(const QString &Texto, const QString &Separador)
{
    // An empty separator would be found at position 0 and leave nothing of the text, so it counts
    // as absent.
    const qsizetype at = Separador.isEmpty() ? -1 : Texto.indexOf(Separador);
    return at < 0 ? Texto : Texto.left(at);
}

QString TruncaTexto(const QString &Texto, int Tamanho)
{
    QString t = Texto;
    t.remove(QLatin1Char('|'));
    // The bars go first, so blanks beside them are trimmed too; the cut comes last and may leave a
    // blank at the end.
    return t.trimmed().left(Tamanho <= 0 ? 255 : Tamanho);
}

QString TiraMascCPFCNPJ(const QString &Texto)
{
    QString t = Texto;
    t.remove(QLatin1Char('/'));
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char('-'));
    return t;
}

void IncrValoList(QString &Lista, const QString &Valor, const QString &Separador)
{
    Lista += Lista.isEmpty() ? Valor : Separador + Valor;
}

bool BuscTextStringList(const QStringList &Lista, const QString &Texto, int &Indice)
{
    Indice = int(Lista.indexOf(Texto));
    return Indice >= 0;
}

bool ExisValoNoConj(int Valor, std::initializer_list<int> Conjunto)
{
    for (int v : Conjunto)
        if (v == Valor)
            return true;
    return false;
}

bool ExisValoNoConj(int Valor, const QList<int> &Conjunto)
{
    return Conjunto.contains(Valor);
}

bool ExisValoNoConj(const QString &Valor, const QStringList &Conjunto)
{
    return Conjunto.contains(Valor, Qt::CaseSensitive);
}

} // namespace Untfuncoes
