#pragma once
// Pictures of the catalogue (product and group buttons): a chosen file is checked as an image of
// an accepted format and size before it is copied into the store's images folder.
#include <QString>

namespace ImagemCatalogo {

// Largest picture accepted, in bytes.
constexpr qint64 TamanhoMaximo = 2 * 1024 * 1024;

// Empty when the file is a readable PNG, JPEG, BMP or GIF picture of at most TamanhoMaximo
// bytes; otherwise the message that says why not.
QString Verificar(const QString &arquivo);
// The images folder (TMD.sPathImagem) with a trailing separator; created when missing.
QString Pasta();
// Copies the file into the images folder under the name, replacing a file of that name. False
// when the copy failed.
bool CopiarParaPasta(const QString &arquivo, const QString &nome);
// The colour texts stored for the buttons: a standard colour's name ("clRed") or "$00BBGGRR".
QString CorParaTexto(unsigned rgb, bool definida);
// The colour of a stored text; false for "clNone", an empty or an unreadable text.
bool TextoParaCor(const QString &texto, unsigned &rgb);
// The name shown to the user for a stored colour text: "Vermelho" for "clRed", "Nenhuma" for
// "clNone" or an empty text, "Personalizada (#123456)" for a "$00BBGGRR" value.
QString NomeCor(const QString &texto);

} // namespace ImagemCatalogo
