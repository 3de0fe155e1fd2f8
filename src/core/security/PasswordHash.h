#pragma once
// Stored passwords: salted PBKDF2-HMAC-SHA256. One helper makes the stored text and checks a typed
// password against it; login, supervisor authorisation and user registration all use it.
#include <QByteArray>
#include <QString>

namespace PasswordHash {

// Iterations for new hashes. The count travels inside the stored text, so it may grow later.
constexpr int IteracoesPadrao = 120000;

// "pbkdf2-sha256$<iterations>$<salt base64>$<key base64>", with a fresh random salt.
QString gerar(const QString &senha, int iteracoes = IteracoesPadrao);

// True when the typed password matches the stored text. Malformed or empty stored texts never match.
bool verificar(const QString &senha, const QString &armazenado);

// True when the stored text was made with fewer iterations than today's (worth re-hashing at login).
bool precisaAtualizar(const QString &armazenado);

// PBKDF2 with HMAC-SHA256 (RFC 8018).
QByteArray pbkdf2Sha256(const QByteArray &senha, const QByteArray &sal, int iteracoes, int tamanho);

} // namespace PasswordHash
