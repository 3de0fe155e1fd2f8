#pragma once
// Digests and the keys of the program's text cipher (Untfuncoes::Criptografar).
// The keys live here only: each has a built-in default that a setting may replace at start.
#include <QString>

namespace U_cipher {

// MD5 of the trimmed text (UTF-8 bytes) as 32 upper-case hexadecimal characters.
QString MD5Hash(const QString &Texto);

enum class CipherKey {
    StringBasica,       // TMD.sStringBasica: customer data (VEN_DOTZID), LOG columns, audit file
    StringBasica2,      // TMD.sStringBasica2
    StrSnh,             // TMD.sStrSnh: the exchange
    RegistrationFile,   // ECF.INI and the identification file (23 symbols)
};

QString cipherKey(CipherKey k);
// The key most texts use (StringBasica).
inline QString chaveBasica() { return cipherKey(CipherKey::StringBasica); }
// Replaces one key (from a setting); an empty text restores the default.
void setCipherKey(CipherKey k, const QString &value);
void resetCipherKeys();
QString defaultCipherKey(CipherKey k);

} // namespace U_cipher
