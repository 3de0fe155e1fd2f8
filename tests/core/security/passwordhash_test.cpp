/*
 * Checks key derivation against known PBKDF2 results and Qt's own function, then the stored text
 * that gerar writes and verificar reads.
 */
#include "core/security/PasswordHash.h"

#include <QPasswordDigestor>
#include <gtest/gtest.h>

TEST(PasswordHash, Pbkdf2MatchesPublishedVectors)
{
    // PBKDF2-HMAC-SHA256, P = "password", S = "salt".
    EXPECT_EQ(PasswordHash::pbkdf2Sha256("password", "salt", 1, 32).toHex(),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    EXPECT_EQ(PasswordHash::pbkdf2Sha256("password", "salt", 4096, 32).toHex(),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    // Output longer than one block.
    EXPECT_EQ(PasswordHash::pbkdf2Sha256("passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40),
              QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "passwordPASSWORDpassword",
                                                 "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40));
}

TEST(PasswordHash, VerifiesOnlyTheRightPasswordAndSaltsEachHash)
{
    const QString a = PasswordHash::gerar(QStringLiteral("Açaí#2026"), 1000);
    const QString b = PasswordHash::gerar(QStringLiteral("Açaí#2026"), 1000);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith("pbkdf2-sha256$1000$"));
    EXPECT_TRUE(PasswordHash::verificar(QStringLiteral("Açaí#2026"), a));
    EXPECT_TRUE(PasswordHash::verificar(QStringLiteral("Açaí#2026"), b));
    // Differs from the hashed password in the case of its first letter alone.
    EXPECT_FALSE(PasswordHash::verificar(QStringLiteral("açaí#2026"), a));
    EXPECT_FALSE(PasswordHash::verificar(QString(), a));
    // A text made with 1000 rounds still verifies, yet is reported as due for renewal.
    EXPECT_TRUE(PasswordHash::precisaAtualizar(a));
}

TEST(PasswordHash, MalformedStoredTextsNeverMatch)
{
    // The stored text "1234" equals the password tried, so clear text must not match. The others
    // break one part each: no text, zero or non-numeric rounds, empty salt, another scheme, a salt
    // that is not Base64.
    for (const char *s : {"", "1234", "pbkdf2-sha256$0$c2FsdA==$AAAA", "pbkdf2-sha256$10$$AAAA",
                          "pbkdf2-sha256$x$c2FsdA==$AAAA", "md5$1$c2FsdA==$AAAA", "pbkdf2-sha256$10$***$AAAA"})
        EXPECT_FALSE(PasswordHash::verificar(QStringLiteral("1234"), QString::fromLatin1(s))) << s;
}
