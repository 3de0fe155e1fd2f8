#pragma once
// What the card-library stand-ins share: the script of what happens next (roteiro.txt, one line
// taken per request), the book of every transaction they took (livro.json) and the 8-bit buffers
// of their entry points. Header only: each stand-in is a library of its own.
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace LivroSimulador {

// Takes the first non-empty line of the script in the folder and writes the rest back.
inline QString ProximaLinha(const QString &pasta)
{
    QFile f(pasta + QStringLiteral("/roteiro.txt"));
    if (!f.open(QIODevice::ReadWrite | QIODevice::Text))
        return {};
    QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && linhas.first().trimmed().isEmpty())
        linhas.removeFirst();
    if (linhas.isEmpty())
        return {};
    const QString l = linhas.takeFirst().trimmed();
    f.resize(0);
    f.write(linhas.join(QLatin1Char('\n')).toUtf8());
    return l;
}

inline QJsonArray Ler(const QString &pasta)
{
    QFile f(pasta + QStringLiteral("/livro.json"));
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).array() : QJsonArray();
}

inline void Gravar(const QString &pasta, const QJsonArray &a)
{
    QSaveFile f(pasta + QStringLiteral("/livro.json"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(a).toJson());
        (void)f.commit();
    }
}

// The next NSU after the book's highest (from `base`).
inline int ProximoNSU(const QJsonArray &a, int base)
{
    int n = base;
    for (const QJsonValue &v : a)
        n = std::max(n, v.toObject().value(QStringLiteral("nsu")).toString().toInt());
    return n + 1;
}

// The text into an 8-bit buffer with room for `espaco` characters and the NUL.
inline void Copiar(char *destino, const QString &texto, int espaco)
{
    if (!destino)
        return;
    const QByteArray b = texto.toLatin1().left(espaco);
    std::memcpy(destino, b.constData(), size_t(b.size()));
    destino[b.size()] = 0;
}

} // namespace LivroSimulador
