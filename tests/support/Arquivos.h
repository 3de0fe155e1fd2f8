#pragma once
// Whole-file reads and writes for tests.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// The file's bytes; empty when it cannot be read.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file's content; a file that cannot be written fails the test.
inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    f.write(bytes);
}

// The current folder while it lives. The file-name fields of the export screens hold 50
// characters: a test names its files relative to its own folder, made the current one, so no
// temporary folder's length reaches the field.
class PastaAtual
{
public:
    explicit PastaAtual(const QString &pasta) : m_antes(QDir::currentPath()) { pronta = QDir::setCurrent(pasta); }
    ~PastaAtual() { QDir::setCurrent(m_antes); }
    PastaAtual(const PastaAtual &) = delete;
    PastaAtual &operator=(const PastaAtual &) = delete;
    bool pronta = false;

private:
    const QString m_antes;
};
