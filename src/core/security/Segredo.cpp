/*
 * Enciphers and deciphers short texts with AES-256-GCM, using one key held for the whole process.
 * `cifrar` and `decifrar` both derive the AES key from `chave()` at each call, so `definirChave`
 * has to run before the first secret is handled. A mark at the start of the stored text decides
 * whether a value is deciphered or passed through.
 */
#include "core/security/Segredo.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace Segredo {

namespace {

constexpr int kNonce = 12;
constexpr int kTag = 16;
const QLatin1String kMarca("$S1$");

// A static inside the function is built on first use, so it is ready even if another file's static
// initialisation asks for the key.
QString &chaveDefinida()
{
    static QString c;
    return c;
}

// SHA-256 yields exactly the 32 bytes AES-256 needs, whatever the length of the key text.
QByteArray chaveAes() { return QCryptographicHash::hash(chave().toUtf8(), QCryptographicHash::Sha256); }

using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

} // namespace

// Stored secrets are not re-enciphered: those written under a different key stop opening and
// `decifrar` answers none for them. A text of only spaces counts as empty.
void definirChave(const QString &c) { chaveDefinida() = c.trimmed(); }

QString chave()
{
    const QString &c = chaveDefinida();
    return c.isEmpty() ? U_cipher::cipherKey(U_cipher::CipherKey::StringBasica) : c;
}

bool cifrado(const QString &armazenado) { return armazenado.trimmed().startsWith(kMarca); }

// An empty result for a non-empty secret means that enciphering failed, so callers should check
// before storing it.
QString cifrar(const QString &claro)
{
    if (claro.isEmpty())
        return claro;
    const QByteArray k = chaveAes();
    const QByteArray texto = claro.toUtf8();
    QByteArray nonce(kNonce, '\0');
    // A fresh nonce for each call is essential: repeating one under the same key breaks GCM's
    // protection. It also makes the same secret give a different stored text each time.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kNonce) != 1)
        return {};
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray saida(texto.size() + 16, '\0');
    QByteArray tag(kTag, '\0');
    int n = 0, fim = 0;
    // The order matters: choose the cipher, set the nonce length, then give key and nonce. The tag
    // exists only after the final step.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(k.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData())) != 1
        || EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(saida.data()), &n,
                             reinterpret_cast<const unsigned char *>(texto.constData()), int(texto.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(saida.data()) + n, &fim) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag.data()) != 1)
        return {};
    saida.truncate(n + fim);
    // A 5-byte secret becomes 12 + 16 + 5 = 33 bytes, so 44 base64 characters after the mark.
    return kMarca + QString::fromLatin1((nonce + tag + saida).toBase64());
}

std::optional<QString> decifrar(const QString &armazenado)
{
    const QString t = armazenado.trimmed();
    if (!t.startsWith(kMarca))
        return armazenado;
    const QByteArray bruto = QByteArray::fromBase64(t.mid(kMarca.size()).toLatin1());
    // Fewer than 28 bytes cannot hold both nonce and tag.
    if (bruto.size() < kNonce + kTag)
        return std::nullopt;
    const QByteArray nonce = bruto.left(kNonce);
    QByteArray tag = bruto.mid(kNonce, kTag);
    const QByteArray corpo = bruto.mid(kNonce + kTag);
    const QByteArray k = chaveAes();
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray saida(corpo.size() + 16, '\0');
    int n = 0, fim = 0;
    // The expected tag must be set before the final step, which is where it is checked. Until that
    // succeeds `saida` holds unverified bytes, so a mismatch discards them.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(k.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData())) != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(saida.data()), &n,
                             reinterpret_cast<const unsigned char *>(corpo.constData()), int(corpo.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(saida.data()) + n, &fim) != 1)
        return std::nullopt;
    saida.truncate(n + fim);
    return QString::fromUtf8(saida);
}

// Stores that used the text cipher must read through here, because `decifrar` would return their
// unmarked values still enciphered, as if they were clear.
std::optional<QString> decifrarTextoAntigo(const QString &armazenado, const QString &chaveTexto)
{
    const QString t = armazenado.trimmed();
    if (t.isEmpty() || cifrado(t))
        return decifrar(t);
    return Untfuncoes::Descriptografar(t, chaveTexto);
}

} // namespace Segredo
