#pragma once
// Secrets kept in the database (passwords and tokens of outside services, the certificate's
// password): enciphered with AES-256-GCM under a key that is a setting of the installation
// (Mendro.Ini, [Configuracoes] ChaveSegredos), never built into a stored value. Without that
// setting the program's basic text key is used. A stored secret reads "$S1$" and the base64 of
// nonce, tag and cipher text; anything else is a value stored before secrets were enciphered.
#include <QString>

#include <optional>

namespace Segredo {

// The key every secret is enciphered with; an empty text restores the default.
void definirChave(const QString &chave);
QString chave();

// The stored form of a secret; an empty secret stays empty.
[[nodiscard]] QString cifrar(const QString &claro);
// The secret of a stored form. A value without the mark is returned as it is (stored in clear
// before); none when the mark is there but the key or the text does not match.
[[nodiscard]] std::optional<QString> decifrar(const QString &armazenado);
bool cifrado(const QString &armazenado);
// A secret that was kept under the program's text cipher (with `chaveTexto`) before the secrets'
// key: a value with the mark is deciphered as above, one without it by that text cipher, so a
// store that saved it before still reads it; the next save stores it under the secrets' key.
[[nodiscard]] std::optional<QString> decifrarTextoAntigo(const QString &armazenado, const QString &chaveTexto);

} // namespace Segredo
