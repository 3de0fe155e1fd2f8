#pragma once
// The head office's writer of the table-update files' key line: the digest of the content
// (accents folded, only the printable set kept), scrambled into "|KEY:" + one free character +
// a letter counting the filler after it + the filler + the digest's four pieces of 8, each
// written backwards, in the order 2, 4, 1, 3, then "|". The stand-in and the tests sign with it;
// the store checks with its own reader.
#include <QCryptographicHash>
#include <QString>

namespace AssinaturaTabelas {

inline QString dobrar(const QString &texto)
{
    static const struct
    {
        const char16_t *de;
        char16_t para;
    } tabela[] = {{u"áàâãä", u'a'}, {u"ÁÀÂÃÄ", u'A'}, {u"éèêë", u'e'}, {u"ÉÈÊË", u'E'}, {u"íìîï", u'i'},
                  {u"ÍÌÎÏ", u'I'},  {u"óòôõö", u'o'}, {u"ÓÒÔÕÖ", u'O'}, {u"úùûü", u'u'}, {u"ÚÙÛÜ", u'U'},
                  {u"ç", u'c'},     {u"Ç", u'C'},     {u"ñ", u'n'},     {u"Ñ", u'N'},     {u"ºª°´`¨", u' '}};
    QString r;
    for (QChar c : texto) {
        for (const auto &t : tabela)
            if (QString::fromUtf16(t.de).contains(c)) {
                c = QChar(t.para);
                break;
            }
        const ushort u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' '
            || QStringLiteral(".,;:-_/|()*+%$#@!?&=<>'\"").contains(c))
            r += c;
    }
    return r;
}

inline QString digesto(const QString &conteudo)
{
    return QString::fromLatin1(QCryptographicHash::hash(dobrar(conteudo).toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
}

// The key line for the content (everything before it, line breaks included).
inline QString linhaChave(const QString &conteudo, int enchimento = 5)
{
    const QString d = digesto(conteudo);
    auto inv = [&d](int i) {
        QString p = d.mid((i - 1) * 8, 8);
        std::reverse(p.begin(), p.end());
        return p;
    };
    return QStringLiteral("|KEY:X") + QChar(u'A' + enchimento) + QString(enchimento, QLatin1Char('7')) + inv(2) + inv(4) + inv(1) + inv(3)
         + QLatin1Char('|');
}

// The content with its key line appended (CR LF line breaks).
inline QString assinar(QString conteudo)
{
    if (!conteudo.endsWith(QLatin1String("\r\n")))
        conteudo += QStringLiteral("\r\n");
    return conteudo + linhaChave(conteudo) + QStringLiteral("\r\n");
}

} // namespace AssinaturaTabelas
