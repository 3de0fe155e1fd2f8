/*
 * Turns values into the fixed-width text of the movement file's fields and builds the names of its
 * files. The double overloads scale the value and round it in ArredondarPar, while the Currency
 * one rounds on whole ten-thousandths with integers alone; both then pad through FormataNumero. No
 * state is kept between calls, and a text that holds no number is written as 0.
 */
#include "sync/FormatoMovimento.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace Movimento {

QString FormataNumero(qint64 valor, int largura)
{
    if (largura <= 0)
        return {};
    // The sign takes one place of the width: -5 at width 3 gives -05.
    if (valor < 0)
        return QLatin1Char('-') + QString::number(-valor).rightJustified(largura - 1, QLatin1Char('0'));
    return QString::number(valor).rightJustified(largura, QLatin1Char('0'));
}

QString NumeroTexto(qint64 valor, int largura)
{
    // The sign comes on top of the width here: -5 at width 3 gives -005, one character more than
    // FormataNumero writes.
    if (valor < 0)
        return QLatin1Char('-') + QString::number(-valor).rightJustified(largura, QLatin1Char('0'));
    return QString::number(valor).rightJustified(largura, QLatin1Char('0'));
}

QString NumeroTexto(const QString &texto, int largura)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    return NumeroTexto(ok ? v : 0, largura);
}

qint64 ArredondarPar(long double valor)
{
    const long double base = std::floor(valor);
    // floor keeps resto at 0 or above for negatives too: -2.5 gives base -3 and resto 0.5, and the
    // odd -3 moves up to -2.
    const long double resto = valor - base;
    qint64 r = qint64(base);
    // Sums of binary fractions land a hair off the half: a difference below 1e-9 is the half.
    if (std::fabs(resto - 0.5L) < 1e-9L)
        return (r % 2 == 0) ? r : r + 1;
    return resto > 0.5L ? r + 1 : r;
}

QString Centesimos(Currency valor, int largura)
{
    // Four decimals to two: the remainder of 100 decides, an exact half to the even neighbour.
    const qint64 raw = valor.raw();
    qint64 q = raw / 100;
    qint64 resto = raw % 100;
    // Integer division truncates towards zero, so a negative is first brought down to its floor:
    // raw -12350 gives q -123 and resto -50, then -124 and 50, and the even -124 stays.
    if (resto < 0) {
        resto += 100;
        --q;
    }
    if (resto > 50 || (resto == 50 && (q % 2 != 0)))
        ++q;
    return FormataNumero(q, largura);
}

QString Centesimos(double valor, int largura)
{
    return FormataNumero(ArredondarPar(static_cast<long double>(valor) * 100), largura);
}

QString DezMilesimos(double valor, int largura)
{
    return FormataNumero(ArredondarPar(static_cast<long double>(valor) * 10000), largura);
}

QString Texto(const QString &texto, int largura)
{
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

QString CorrigirTexto(const QString &texto)
{
    static const QString sinais = QStringLiteral("´`'~^¨");
    // Both lists are read by the same index, so a letter added to one needs its plain form at the
    // same place in the other.
    static const QString com = QStringLiteral("çÇãÃõÕñÑáÁéÉíÍóÓúÚâÂêÊîÎôÔûÛàÀèÈìÌòÒùÙäÄëËïÏöÖüÜ");
    static const QString sem = QStringLiteral("cCaAoOnNaAeEiIoOuUaAeEiIoOuUaAeEiIoOuUaAeEiIoOuU");
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (sinais.contains(c))
            continue;
        const qsizetype i = com.indexOf(c);
        r += i >= 0 ? sem.at(i) : c;
    }
    return r;
}

QString ApenasNumero(const QString &texto)
{
    QString r;
    // The range test takes ASCII digits only, which QChar::isDigit would not ensure.
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString Data(const QDate &d)
{
    return (d.isValid() ? d : QDate(1899, 12, 30)).toString(QStringLiteral("yyyyMMdd"));
}

QString Hora(const QTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("HHmmss")) : QStringLiteral("000000");
}

double TamanhoArquivo(const QString &arquivo, const QString &unidade)
{
    // A folder gives -1 as well, not just a missing file.
    const QFileInfo f(arquivo);
    if (!f.exists() || !f.isFile())
        return -1;
    // The low 32 bits of the byte count, as the head office has always been told.
    const double bytes = double(quint32(quint64(f.size()) & 0xFFFFFFFFu));
    const QString u = unidade.trimmed().toUpper();
    if (u == QLatin1String("GB"))
        return bytes / 1073741824.0;
    if (u == QLatin1String("MB"))
        return bytes / 1048576.0;
    if (u == QLatin1String("KB"))
        return bytes / 1024.0;
    return bytes;
}

QString Codigo3(const QString &codigo)
{
    bool ok = false;
    const qint64 v = codigo.trimmed().toLongLong(&ok);
    return FormataNumero(ok ? v : 0, 3);
}

QString NomeArqExportacao(const QString &franquia, const QString &loja, const QDate &dia)
{
    return QStringLiteral("sinc") + loja + dia.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('.') + franquia;
}

QString NomeArqCopia(const QString &caminho)
{
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    // Only the file name is searched, so a point in a folder's name cuts nothing: a.b/x.y.txt
    // gives a.b/x.C01.
    const qsizetype ponto = nome.indexOf(QLatin1Char('.'));
    const QString base = info.dir().filePath(ponto < 0 ? nome : nome.left(ponto));
    for (int i = 1; i <= 99; ++i) {
        const QString copia = base + QStringLiteral(".C") + FormataNumero(i, 2);
        if (!QFileInfo::exists(copia))
            return copia;
    }
    return {};
}

QString NomeArqRecibo(const QString &franquia, const QString &loja)
{
    // The store comes first in the name though second in the parameters: franchise 7 and store 12
    // give SH012007.TXT.
    return QStringLiteral("SH") + Codigo3(loja) + Codigo3(franquia) + QStringLiteral(".TXT");
}

} // namespace Movimento
