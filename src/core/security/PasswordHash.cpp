/*
 * Derives a key from a password with a random salt and packs everything needed to repeat the
 * derivation into one text. `gerar` writes that text; `verificar` and `precisaAtualizar` both read
 * it back through `separar`, so the format must change in both places together. No state is kept
 * between calls.
 */
#include "core/security/PasswordHash.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace PasswordHash {

namespace {

const QString Prefixo = QStringLiteral("pbkdf2-sha256");
constexpr int TamanhoSal = 16;
constexpr int TamanhoChave = 32;
// Bounds the work a stored text can demand, as its iteration count decides how long `verificar`
// runs.
constexpr int IteracoesMaximas = 10000000;

struct Partes
{
    int iteracoes = 0;
    QByteArray sal;
    QByteArray chave;
};

// Requires exactly four pieces; "$" is outside the base64 alphabet, so it cannot appear within
// salt or key. `p` may be partly filled on false.
bool separar(const QString &armazenado, Partes &p)
{
    const QStringList s = armazenado.split(QLatin1Char('$'));
    if (s.size() != 4 || s[0] != Prefixo)
        return false;
    bool ok = false;
    p.iteracoes = s[1].toInt(&ok);
    if (!ok || p.iteracoes < 1 || p.iteracoes > IteracoesMaximas)
        return false;
    const auto sal = QByteArray::fromBase64Encoding(s[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto chave = QByteArray::fromBase64Encoding(s[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sal || !chave || sal.decoded.isEmpty() || chave.decoded.isEmpty())
        return false;
    p.sal = sal.decoded;
    p.chave = chave.decoded;
    return true;
}

// Compares without stopping at the first difference.
bool iguais(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences accumulate by OR, so `d` ends at 0 only when every byte matched.
    unsigned char d = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

} // namespace

QByteArray pbkdf2Sha256(const QByteArray &senha, const QByteArray &sal, int iteracoes, int tamanho)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha, sal, iteracoes, quint64(tamanho));
}

// `iteracoes` must lie between 1 and 10000000, or `separar` will reject the resulting text.
QString gerar(const QString &senha, int iteracoes)
{
    QByteArray sal(TamanhoSal, '\0');
    QRandomGenerator *rng = QRandomGenerator::system();
    for (auto &c : sal)
        c = char(rng->generate() & 0xff);
    const QByteArray chave = pbkdf2Sha256(senha.toUtf8(), sal, iteracoes, TamanhoChave);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Prefixo)
        .arg(iteracoes)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(chave.toBase64()));
}

bool verificar(const QString &senha, const QString &armazenado)
{
    Partes p;
    if (!separar(armazenado.trimmed(), p))
        return false;
    // Uses the stored salt, count and key length, so texts made with older settings still match.
    const QByteArray chave = pbkdf2Sha256(senha.toUtf8(), p.sal, p.iteracoes, int(p.chave.size()));
    return iguais(chave, p.chave);
}

// Unreadable texts also answer true. With the default of 120000, a count of 119999 is due and
// 120000 is not.
bool precisaAtualizar(const QString &armazenado)
{
    Partes p;
    return !separar(armazenado.trimmed(), p) || p.iteracoes < IteracoesPadrao;
}

} // namespace PasswordHash
