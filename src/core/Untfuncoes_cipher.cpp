#include "core/Untfuncoes_cipher.h"

#include "core/U_cipher.h"

#include <QStringList>

namespace Untfuncoes {

namespace {

constexpr int First = 33;   // '!'
constexpr int Last = 126;   // '~'
constexpr int Span = Last - First + 1;

int shiftAt(const QString &key, qsizetype i)
{
    const qsizetype n = key.size();
    const int k = n > 0 ? key.at(i % n).unicode() : 0;
    return int((k + 7 * (i % Span) + 13 + (n % Span)) % Span);
}

QString apply(const QString &text, const QString &key, int direction)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const int c = out.at(i).unicode();
        if (c < First || c > Last)
            continue;
        int v = (c - First + direction * shiftAt(key, i)) % Span;
        if (v < 0)
            v += Span;
        out[i] = QChar(First + v);
    }
    return out;
}

} // namespace

QString Criptografar(const QString &Texto, const QString &Chave)
{
    return apply(Texto, Chave, +1);
}

QString Descriptografar(const QString &Texto, const QString &Chave)
{
    return apply(Texto, Chave, -1);
}

QString LerArqConf(const QStringList &Linhas, const QString &Nome)
{
    const QString key = U_cipher::cipherKey(U_cipher::CipherKey::RegistrationFile);
    // The enciphered name may itself hold '=': compare the whole prefix, never split.
    const QString prefix = Criptografar(Nome.toUpper(), key) + QLatin1Char('=');
    for (const QString &linha : Linhas)
        if (linha.startsWith(prefix))
            return Descriptografar(linha.mid(prefix.size()), key);
    return QString();
}

} // namespace Untfuncoes
