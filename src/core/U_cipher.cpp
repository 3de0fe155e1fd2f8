#include "core/U_cipher.h"

#include <QCryptographicHash>
#include <array>

namespace U_cipher {

namespace {

constexpr int KeyCount = 4;

const char *const Defaults[KeyCount] = {
    "Rz7#qLm2!Vw9$Kt4",
    "h8@Pd3%Xn6&Jb1*Ys5",
    "Tq4^Fe7(Gu2)Wc",
    "kM3+vR8-pZ1=yB6?dH9<sQ>",
};
static_assert(sizeof("kM3+vR8-pZ1=yB6?dH9<sQ>") - 1 == 23, "the registration-file key has 23 symbols");

std::array<QString, KeyCount> &overrides()
{
    static std::array<QString, KeyCount> o;
    return o;
}

int indexOf(CipherKey k) { return static_cast<int>(k); }

} // namespace

QString MD5Hash(const QString &Texto)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(Texto.trimmed().toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QString defaultCipherKey(CipherKey k)
{
    return QString::fromLatin1(Defaults[indexOf(k)]);
}

QString cipherKey(CipherKey k)
{
    const QString &o = overrides()[indexOf(k)];
    return o.isEmpty() ? defaultCipherKey(k) : o;
}

void setCipherKey(CipherKey k, const QString &value)
{
    overrides()[indexOf(k)] = value;
}

void resetCipherKeys()
{
    for (QString &s : overrides())
        s.clear();
}

} // namespace U_cipher
