#include "core/IniFile.h"

#include "core/ArquivoAtomico.h"

#include <QFile>
#include <QStringDecoder>

namespace {

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QString &fileName, Encoding encoding)
    : m_fileName(fileName), m_encoding(encoding)
{
    QFile f(fileName);
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        m_unreadable = true; // never overwrite a file whose content we could not see
        m_error = QStringLiteral("Arquivo %1 não pôde ser lido: %2").arg(fileName, f.errorString());
        return;
    }
    m_exists = true;
    QByteArray bytes = f.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes || bytes.count('\n') >= kMaxLines) {
        m_unreadable = true;
        m_error = bytes.size() > kMaxBytes
                      ? QStringLiteral("Arquivo %1 maior que %2 KB: não é um arquivo de configuração.").arg(fileName).arg(kMaxBytes / 1024)
                      : QStringLiteral("Arquivo %1 com mais de %2 linhas: não é um arquivo de configuração.").arg(fileName).arg(kMaxLines);
        return;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_bom = true;
        m_encoding = Encoding::Utf8;
        bytes.remove(0, 3);
    }
    QString text;
    if (m_encoding == Encoding::Utf8) {
        QStringDecoder dec(QStringDecoder::Utf8);
        text = dec.decode(bytes);
        if (dec.hasError()) {
            m_encoding = Encoding::Latin1;
            text = QString::fromLatin1(bytes);
        }
    } else {
        text = QString::fromLatin1(bytes);
    }
    setText(text);
    m_modified = false;
}

IniFile::Line IniFile::parse(const QString &raw)
{
    Line l;
    l.raw = raw;
    const QString t = raw.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return l;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close > 0) {
            l.kind = Line::Section;
            l.name = t.mid(1, close - 1).trimmed();
        }
        return l;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq > 0) {
        l.kind = Line::Value;
        l.name = t.left(eq).trimmed();
        l.value = t.mid(eq + 1).trimmed();
    }
    return l;
}

void IniFile::setText(const QString &text)
{
    m_lines.clear();
    m_eol = text.contains(QLatin1String("\r\n")) || !text.contains(QLatin1Char('\n')) ? QStringLiteral("\r\n")
                                                                                       : QStringLiteral("\n");
    QString t = text;
    m_finalNewline = t.isEmpty() || t.endsWith(QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(t.endsWith(QLatin1String("\r\n")) ? 2 : 1);
    if (!text.isEmpty())
        for (QString line : t.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            m_lines.push_back(parse(line));
        }
    m_modified = true;
}

QString IniFile::text() const
{
    QString out;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i].raw;
        if (i + 1 < m_lines.size() || m_finalNewline)
            out += m_eol;
    }
    return out;
}

int IniFile::findSection(const QString &section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Section && same(m_lines[i].name, section))
            return int(i);
    return -1;
}

int IniFile::sectionEnd(int header) const
{
    int i = header + 1;
    while (i < int(m_lines.size()) && m_lines[size_t(i)].kind != Line::Section)
        ++i;
    return i;
}

int IniFile::findKey(const QString &section, const QString &key) const
{
    const int h = findSection(section);
    if (h < 0)
        return -1;
    const int end = sectionEnd(h);
    for (int i = h + 1; i < end; ++i)
        if (m_lines[size_t(i)].kind == Line::Value && same(m_lines[size_t(i)].name, key))
            return i;
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const int i = findKey(section, key);
    return i < 0 ? def : m_lines[size_t(i)].value;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    const QString s = readString(section, key);
    int v = s.toInt(&ok);
    if (!ok && s.startsWith(QLatin1Char('$')))
        v = s.mid(1).toInt(&ok, 16);
    return ok ? v : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(section) >= 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findKey(section, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line &l : m_lines)
        if (l.kind == Line::Section && !out.contains(l.name, Qt::CaseInsensitive))
            out << l.name;
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    const int h = findSection(section);
    if (h < 0)
        return out;
    for (int i = h + 1, end = sectionEnd(h); i < end; ++i)
        if (m_lines[size_t(i)].kind == Line::Value)
            out << m_lines[size_t(i)].name;
    return out;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A line break would split the line and corrupt the file.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    v = v.trimmed();
    const int i = findKey(section, key);
    if (i >= 0) {
        Line &l = m_lines[size_t(i)];
        if (l.value == v)
            return;
        l.raw = l.name + QLatin1Char('=') + v;
        l.value = v;
        m_modified = true;
        return;
    }
    Line nl = parse(key.trimmed() + QLatin1Char('=') + v);
    const int h = findSection(section);
    if (h < 0) {
        if (!m_lines.empty() && !m_lines.back().raw.trimmed().isEmpty())
            m_lines.push_back(Line());
        m_lines.push_back(parse(QLatin1Char('[') + section.trimmed() + QLatin1Char(']')));
        m_lines.push_back(nl);
    } else {
        // After the section's last value (or its header), before trailing blanks and comments.
        int at = h + 1;
        for (int j = h + 1, end = sectionEnd(h); j < end; ++j)
            if (m_lines[size_t(j)].kind == Line::Value)
                at = j + 1;
        m_lines.insert(m_lines.begin() + at, nl);
    }
    m_modified = true;
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    const int i = findKey(section, key);
    if (i >= 0) {
        m_lines.erase(m_lines.begin() + i);
        m_modified = true;
    }
}

void IniFile::eraseSection(const QString &section)
{
    for (int h = findSection(section); h >= 0; h = findSection(section)) {
        m_lines.erase(m_lines.begin() + h, m_lines.begin() + sectionEnd(h));
        m_modified = true;
    }
}

bool IniFile::save()
{
    if (m_unreadable)
        return false;
    const QString t = text();
    QByteArray bytes = m_encoding == Encoding::Latin1 ? t.toLatin1() : t.toUtf8();
    if (m_bom)
        bytes.prepend("\xEF\xBB\xBF");
    QString erro;
    if (!gravarArquivoAtomico(m_fileName, bytes, erro))
        return false;
    m_exists = true;
    m_modified = false;
    return true;
}
