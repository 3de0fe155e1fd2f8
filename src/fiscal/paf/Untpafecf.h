#pragma once
// The signature of the legal fiscal files (the EAD line), over the outside signing library
// (MendroAssinatura: genkkey, generateEAD, validateFile).
//
// The key pair comes from Mendro.Ini, section [PAF], keys ChavePublica and ChavePrivada (256
// hexadecimal digits each); without them the program's own pair is used, the same on every
// terminal.
#include <QString>

namespace Untpafecf {

// A new key pair from the library; false when the library is missing or failed.
bool GerarChaves(QString &publica, QString &privada);
// Appends the EAD line to the file, after it was written and closed. False, touching nothing, when
// the file does not exist or the library is missing or failed; nothing is shown or logged.
bool AssinaturaDigital(const QString &arquivo);
// Signs a legal file the operator asked for, as AssinaturaDigital. When the signature cannot be
// appended, tells "Não foi possível assinar o arquivo " and the file's name (title "ATENÇÃO") and
// answers false: a legal file without its signature line is not the file the fiscal rules ask for,
// so its writer then shows no "Arquivo gerado com sucesso." and, with no success, writes no audit
// row either.
bool AssinarArquivoLegal(const QString &arquivo);
// True only when the file's EAD line is valid for the key pair.
bool VerificaAssinaturaDigital(const QString &arquivo);

// Fills the drivers' signing hook (the memory-file downloads sign through it).
void RegistrarGanchos();

// The key pair in use (see above).
QString ChavePublica();
QString ChavePrivada();

} // namespace Untpafecf
