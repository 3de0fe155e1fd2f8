/*
 * Recovers readable text from PDF bytes by pattern matching rather than by a full PDF parser. It
 * first indexes the numbered objects, then follows each font resource to its ToUnicode stream to
 * build a map from glyph codes to text. The page streams are read last, because their strings hold
 * glyph codes that mean nothing without the map of the font in use.
 */
#include "PdfTexto.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QtEndian>

namespace PdfTexto {

namespace {

QByteArray inflar(const QByteArray &dados)
{
    // qUncompress takes zlib data behind the expected size (big-endian); a generous size is enough.
    QByteArray comTamanho(4, '\0');
    // The size is only a starting guess: 100 compressed bytes announce 100 * 20 + 65536 = 67536.
    qToBigEndian<quint32>(quint32(dados.size() * 20 + 65536), comTamanho.data());
    comTamanho += dados;
    return qUncompress(comTamanho);
}

QList<QByteArray> fluxos(const QByteArray &pdf)
{
    QList<QByteArray> l;
    int pos = 0;
    while ((pos = pdf.indexOf("stream", pos)) >= 0) {
        // The word "stream" is also the tail of "endstream"; without this check a closing keyword
        // would be taken for the start of a body.
        if (pos >= 3 && pdf.mid(pos - 3, 3) == "end") {
            pos += 6;
            continue;
        }
        // Skips the six letters of the keyword and then its line end, either CR LF or LF alone; a
        // line end left in the body would stand ahead of the zlib header and spoil the inflation.
        int inicio = pos + 6;
        if (pdf.at(inicio) == '\r')
            ++inicio;
        if (pdf.at(inicio) == '\n')
            ++inicio;
        const int fim = pdf.indexOf("endstream", inicio);
        if (fim < 0)
            break;
        const int dic = pdf.lastIndexOf("<<", pos);
        QByteArray corpo = pdf.mid(inicio, fim - inicio);
        // Bodies whose dictionary does not name FlateDecode are kept as they stand.
        if (dic >= 0 && pdf.mid(dic, pos - dic).contains("FlateDecode"))
            corpo = inflar(corpo);
        l << corpo;
        pos = fim + 9;
    }
    return l;
}

} // namespace

QString extrair(const QByteArray &pdf)
{
    return paginas(pdf).join(QLatin1Char('\n'));
}

QStringList paginas(const QByteArray &pdf)
{
    // Objects by number, and the stream of each (inflated).
    QHash<int, QByteArray> objetos;
    const QRegularExpression obj(QStringLiteral("(\\d+) 0 obj"));
    // Latin-1 turns each byte into exactly one character, so positions found in this string can be
    // used to cut the raw bytes of pdf.
    const QString todo = QString::fromLatin1(pdf);
    auto it = obj.globalMatch(todo);
    while (it.hasNext()) {
        const auto m = it.next();
        const int fim = todo.indexOf(QStringLiteral("endobj"), m.capturedEnd());
        objetos.insert(m.captured(1).toInt(), pdf.mid(m.capturedEnd(), fim - m.capturedEnd()));
    }
    auto fluxo = [](const QByteArray &o) {
        const QList<QByteArray> l = fluxos(o);
        return l.isEmpty() ? QByteArray() : l.first();
    };
    // Each font's map of glyph codes to text, from its ToUnicode stream.
    const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    const QRegularExpression par(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    const QRegularExpression faixa(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])"));
    const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    auto unicode = [](const QString &h) {
        QString t;
        // Four hex digits make one UTF-16 unit, so a ligature code may map to two letters:
        // 00660069 becomes "fi". Tabs become blanks.
        for (int i = 0; i + 4 <= h.size(); i += 4) {
            const QChar c(h.mid(i, 4).toUShort(nullptr, 16));
            t += c == QLatin1Char('\t') ? QLatin1Char(' ') : c;
        }
        return t;
    };
    auto mapaDaFonte = [&](int numero) {
        QHash<quint32, QString> mapa;
        const auto m = toUnicode.match(QString::fromLatin1(objetos.value(numero)));
        // A font without a ToUnicode entry gets an empty map, and its glyphs later show as "?".
        if (!m.hasMatch())
            return mapa;
        const QString s = QString::fromLatin1(fluxo(objetos.value(m.captured(1).toInt())));
        // The piece before the first "beginbfchar" holds no pairs, hence mid(1); each remaining
        // piece is cut at its own end keyword.
        for (const QString &bloco : s.split(QStringLiteral("beginbfchar")).mid(1)) {
            auto p = par.globalMatch(bloco.left(bloco.indexOf(QStringLiteral("endbfchar"))));
            while (p.hasNext()) {
                const auto q = p.next();
                mapa.insert(q.captured(1).toUInt(nullptr, 16), unicode(q.captured(2)));
            }
        }
        for (const QString &bloco : s.split(QStringLiteral("beginbfrange")).mid(1)) {
            auto f = faixa.globalMatch(bloco.left(bloco.indexOf(QStringLiteral("endbfrange"))));
            while (f.hasNext()) {
                const auto q = f.next();
                const quint32 a = q.captured(1).toUInt(nullptr, 16), b = q.captured(2).toUInt(nullptr, 16);
                const QString destino = q.captured(3);
                if (destino.startsWith(QLatin1Char('['))) {
                    auto h = hex.globalMatch(destino);
                    // The bracketed form lists one target per code, so the walk stops when either
                    // the range or the list runs out.
                    for (quint32 g = a; g <= b && h.hasNext(); ++g)
                        mapa.insert(g, unicode(h.next().captured(1)));
                } else {
                    // The short form gives only the first target and counts up from it: <0003>
                    // <0005> <0041> maps 3 to A, 4 to B and 5 to C.
                    const ushort u = destino.mid(1, destino.size() - 2).toUShort(nullptr, 16);
                    for (quint32 g = a; g <= b; ++g)
                        mapa.insert(g, unicode(QStringLiteral("%1").arg(u + (g - a), 4, 16, QLatin1Char('0'))));
                }
            }
        }
        return mapa;
    };
    // Font resource names (/F7) to their objects.
    QHash<QString, QHash<quint32, QString>> fontes;
    const QRegularExpression recurso(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
    auto r = recurso.globalMatch(todo);
    while (r.hasNext()) {
        const auto m = r.next();
        // The first object seen under a name is kept, so a font name must stand for the same font
        // on all pages.
        if (!fontes.contains(m.captured(1)))
            fontes.insert(m.captured(1), mapaDaFonte(m.captured(2).toInt()));
    }
    // The page contents: each text object a line, its strings decoded with the font in use.
    QStringList paginas;
    const QRegularExpression token(QStringLiteral("/(F\\d+)\\s+[0-9.]+\\s+Tf|<([0-9A-Fa-f]+)>|\\bET\\b"));
    for (const QByteArray &f : fluxos(pdf)) {
        const QString s = QString::fromLatin1(f);
        // Page contents are told from other streams by the BT operator; character maps are
        // excluded by "begincmap".
        if (!s.contains(QStringLiteral("BT")) || s.contains(QStringLiteral("begincmap")))
            continue;
        QStringList linhas;
        QHash<quint32, QString> atual;
        QString linha;
        auto t = token.globalMatch(s);
        while (t.hasNext()) {
            const auto m = t.next();
            if (!m.captured(1).isEmpty()) {
                atual = fontes.value(m.captured(1));
            } else if (!m.captured(2).isEmpty()) {
                const QString c = m.captured(2);
                // Glyph codes are two bytes wide, thus four hex digits. A code without a mapping
                // leaves a visible "?" instead of vanishing.
                for (int i = 0; i + 4 <= c.size(); i += 4)
                    linha += atual.value(c.mid(i, 4).toUInt(nullptr, 16), QStringLiteral("?"));
            } else if (!linha.isEmpty()) {
                // Reached at ET: strings shown within one text object are joined into one line,
                // and text objects that showed nothing add no line.
                linhas << linha;
                linha.clear();
            }
        }
        paginas << linhas.join(QLatin1Char('\n'));
    }
    return paginas;
}

} // namespace PdfTexto
