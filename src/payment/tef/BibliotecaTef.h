#pragma once
// What the interactive card clients share when they call their outside libraries: the 8-bit
// buffers the libraries read and write, and the keyboard and mouse block around the library's work.
#include <QByteArray>
#include <QString>
#include <cstring>
#include <vector>

namespace BibliotecaTef {

// An 8-bit NUL-terminated buffer with room for n characters, filled with the text cut to n.
struct Buffer
{
    explicit Buffer(int n, const QString &texto = {}) : b(size_t(n) + 1, '\0') { definir(texto); }
    char *p() { return b.data(); }
    QString texto() const { return QString::fromLatin1(b.data()); }
    void definir(const QString &texto)
    {
        std::fill(b.begin(), b.end(), '\0');
        const QByteArray t = texto.toLatin1().left(int(b.size()) - 1);
        std::memcpy(b.data(), t.constData(), size_t(t.size()));
    }
    std::vector<char> b;
};

// Keyboard and mouse blocked (true) or given back (false), when a central module exists.
void Bloquear(bool bloquear);
// Waits that long letting the screen work.
void Esperar(int ms);

} // namespace BibliotecaTef
