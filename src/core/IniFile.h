#pragma once
// A Windows-style INI file: [sections] of key=value lines. Sections and keys are matched without
// regard to case; comments, blank lines, order and the spelling of untouched lines are kept, so a
// write changes only the line it must. Saving replaces the file in one step.
#include <QString>
#include <QStringList>
#include <vector>

class IniFile
{
public:
    enum class Encoding { Utf8, Latin1 };

    // The INI files a store keeps (Mendro.Ini, PDVMendro.Ini, the printers' and card clients'
    // settings, the ODBC lists) are a few kilobytes and a few hundred lines. A file past either
    // cap is no settings file: it is refused unread, as the card client's answer files are, so
    // that a runaway or hostile file never fills the memory (a line costs far more held than on
    // the disk).
    static constexpr qint64 kMaxBytes = 256 * 1024;
    static constexpr int kMaxLines = 10000;

    // Reads the file when it exists. A file that is not valid UTF-8 is read (and saved) as Latin-1.
    // A file that cannot be read, or is past a cap, reads as empty, is never saved over, and
    // error() says why.
    explicit IniFile(const QString &fileName, Encoding encoding = Encoding::Utf8);

    const QString &fileName() const { return m_fileName; }
    bool exists() const { return m_exists; }
    Encoding encoding() const { return m_encoding; }
    // Why the file was not read (empty when it was, or does not exist), for the operator.
    const QString &error() const { return m_error; }

    QString readString(const QString &section, const QString &key, const QString &def = QString()) const;
    int readInteger(const QString &section, const QString &key, int def = 0) const;
    // "0" is false, any other number true; anything else gives the default.
    bool readBool(const QString &section, const QString &key, bool def = false) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);

    // Writes the file (all or nothing); false when it cannot be written or could not be read.
    bool save();
    bool modified() const { return m_modified; }

    // The whole text and its parsing, for files held in memory.
    QString text() const;
    void setText(const QString &text);

private:
    struct Line
    {
        enum Kind { Other, Section, Value } kind = Other;
        QString raw;   // the line as read or written
        QString name;  // section name or key, trimmed
        QString value; // trimmed value
    };

    int findSection(const QString &section) const;          // index of the header line, -1
    int sectionEnd(int header) const;                        // index past the section's last line
    int findKey(const QString &section, const QString &key) const;
    static Line parse(const QString &raw);

    QString m_fileName;
    Encoding m_encoding;
    bool m_exists = false;
    bool m_modified = false;
    bool m_unreadable = false;
    QString m_error;
    bool m_bom = false;
    bool m_finalNewline = true;
    QString m_eol = QStringLiteral("\r\n");
    std::vector<Line> m_lines;
};
