/*
 * Tests the text cipher by its properties and not by fixed outputs: what must come back, what may
 * change and what must pass through. It also covers the table of named keys, the lookup in
 * enciphered name=value lines, and the MD5 digest against published values. The key table is
 * shared by the whole process, so a test that replaces a key has to put the default back.
 */
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Untfuncoes;

namespace {

// Codes 32 to 126, that is 95 characters: the blank and the 94 that the cipher may change.
QString allPrintable()
{
    QString s;
    for (int c = 32; c <= 126; ++c)
        s += QChar(c);
    return s;
}

// Characters 33 to 126 must stay within that range, while blanks, control characters and accented
// letters must come out as they were. The lengths are compared first because the loop indexes both
// strings. A printable character left unchanged also passes; hiding the text is tested separately.
bool printableOrUnchanged(const QString &plain, const QString &cipher)
{
    if (plain.size() != cipher.size())
        return false;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const int p = plain[i].unicode(), c = cipher[i].unicode();
        if (p >= 33 && p <= 126) {
            if (c < 33 || c > 126)
                return false;
        } else if (p != c) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(Cipher, RoundTripKeepsLengthAndPrintableRange)
{
    // 18 characters repeated 40 times give 720, longer than every text below except the one of
    // 2000, so both a key longer than its text and a shorter one are tried.
    const QString longKey = QString(QStringLiteral("chave-longa-é-ção ")).repeated(40);
    const QStringList keys = {QString(), QStringLiteral("k"), QStringLiteral("Rz7#qLm2!Vw9$Kt4"), longKey,
                              U_cipher::cipherKey(U_cipher::CipherKey::RegistrationFile)};
    const QStringList texts = {QString(),
                               QStringLiteral("a"),
                               allPrintable(),
                               QStringLiteral("Ação São João: coração, pão, maçã; ÀÉÎÕÜ ñ"),
                               QStringLiteral("  espaços  nas pontas  "),
                               QStringLiteral("linha1\r\nlinha2\tfim"),
                               QStringLiteral("emoji \U0001F600 e ~}|{"),
                               QString(QStringLiteral("0123456789")).repeated(200)};
    // Every key meets every text, 40 pairs in all. The emoji is two UTF-16 units, both outside the
    // printable range, so it must pass unchanged.
    for (const QString &k : keys)
        for (const QString &t : texts) {
            const QString c = Criptografar(t, k);
            EXPECT_TRUE(printableOrUnchanged(t, c)) << t.toStdString();
            EXPECT_EQ(Descriptografar(c, k), t) << t.toStdString();
        }
}

TEST(Cipher, HidesTextAndDependsOnKey)
{
    const QString t = QStringLiteral("12345678901");
    const QString a = Criptografar(t, QStringLiteral("chave1"));
    const QString b = Criptografar(t, QStringLiteral("chave2"));
    EXPECT_NE(a, t);
    EXPECT_NE(a, b);
    // The same character at different places gives different output.
    const QString same = Criptografar(QStringLiteral("AAAAAAAA"), QStringLiteral("x"));
    // Eight equal letters must give at least five different ones. The key has a single character,
    // so the variation has to come from the position; a plain substitution would give just one.
    EXPECT_GT(QSet<QChar>(same.begin(), same.end()).size(), 4);
    // Deciphering with another key does not give the text back.
    EXPECT_NE(Descriptografar(a, QStringLiteral("chave2")), t);
}

TEST(Cipher, BlanksAndNonAsciiPassUnchanged)
{
    const QString c = Criptografar(QStringLiteral("ab cd é"), QStringLiteral("k"));
    // In "ab cd é" the blanks are at 2 and 5 and the accented letter at 6, counting from 0.
    EXPECT_EQ(c[2], QChar(' '));
    EXPECT_EQ(c[5], QChar(' '));
    EXPECT_EQ(c[6], QChar(u'é'));
    EXPECT_FALSE(c.startsWith(' '));
}

TEST(Cipher, KeysHaveDefaultsAndCanBeReplaced)
{
    using U_cipher::CipherKey;
    EXPECT_EQ(U_cipher::cipherKey(CipherKey::RegistrationFile).size(), 23);
    for (auto k : {CipherKey::StringBasica, CipherKey::StringBasica2, CipherKey::StrSnh})
        EXPECT_FALSE(U_cipher::cipherKey(k).isEmpty());
    // Two names sharing one key would make their texts interchangeable.
    EXPECT_NE(U_cipher::cipherKey(CipherKey::StringBasica), U_cipher::cipherKey(CipherKey::StringBasica2));

    U_cipher::setCipherKey(CipherKey::StrSnh, QStringLiteral("outra"));
    EXPECT_EQ(U_cipher::cipherKey(CipherKey::StrSnh), QStringLiteral("outra"));
    // Setting a null string brings the default back and does not store a blank key.
    U_cipher::setCipherKey(CipherKey::StrSnh, QString());
    EXPECT_EQ(U_cipher::cipherKey(CipherKey::StrSnh), U_cipher::defaultCipherKey(CipherKey::StrSnh));
    U_cipher::setCipherKey(CipherKey::StringBasica, QStringLiteral("x"));
    // Undoes the replacement just made, both to test the reset and to leave the default key for
    // the tests that follow.
    U_cipher::resetCipherKeys();
    EXPECT_EQ(U_cipher::cipherKey(CipherKey::StringBasica), U_cipher::defaultCipherKey(CipherKey::StringBasica));
}

TEST(Cipher, LerArqConfFindsEncipheredName)
{
    // Name and value are enciphered separately and joined by a clear '=', so a line can be
    // searched by its enciphered name.
    const QString key = U_cipher::cipherKey(U_cipher::CipherKey::RegistrationFile);
    const QStringList linhas = {
        Criptografar(QStringLiteral("PAF_CNPJ"), key) + '=' + Criptografar(QStringLiteral("12345678000195"), key),
        Criptografar(QStringLiteral("PAF_UF"), key) + '=' + Criptografar(QStringLiteral("SP=x"), key),
    };
    // The name is asked for in lower case but was enciphered in upper case. Since the cipher keeps
    // the two apart, the lookup has to allow for case itself.
    EXPECT_EQ(LerArqConf(linhas, QStringLiteral("paf_cnpj")), QStringLiteral("12345678000195"));
    // The value contains an '=' of its own, which must come back and not cut the value to "SP".
    EXPECT_EQ(LerArqConf(linhas, QStringLiteral("PAF_UF")), QStringLiteral("SP=x"));
    // A name that no line holds gives an empty string, not an error.
    EXPECT_EQ(LerArqConf(linhas, QStringLiteral("PAF_IE")), QString());
}

TEST(Digest, MD5HashIsUpperHexOfTrimmedText)
{
    EXPECT_EQ(U_cipher::MD5Hash(QString()), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    // Blanks and line breaks at both ends are dropped before hashing, so this is the well-known
    // digest of "abc".
    EXPECT_EQ(U_cipher::MD5Hash(QStringLiteral("  abc \r\n")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(U_cipher::MD5Hash(QStringLiteral("The quick brown fox jumps over the lazy dog")),
              QStringLiteral("9E107D9D372BB6826BD81D3542A419D6"));
}
