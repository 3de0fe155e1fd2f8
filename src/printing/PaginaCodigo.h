#pragma once
// The character tables (code pages) a receipt printer prints text in: the name a printer profile
// stores, the command that selects the table on an ESC/POS printer (ESC t n) and the text in its
// bytes. A printer left at its own default table prints accented letters wrong, so a job opened
// on a profile selects the profile's table first and writes every text in it.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

enum class PaginaCodigo : unsigned char {
    Latin1, // "ISO-8859-1": the text's own single bytes, nothing selected (printers without ESC t)
    CP437,  // ESC t 0
    CP850,  // ESC t 2
    CP858,  // ESC t 19 (CP850 with the euro sign)
    CP860,  // ESC t 3 (Portuguese)
    CP1252, // ESC t 16
};

namespace PaginasCodigo {

// The table of a profile that names none (registered before the setting existed).
inline constexpr PaginaCodigo Padrao = PaginaCodigo::CP850;

// The names a profile stores, in the order a registration offers them.
QStringList nomes();
QString nome(PaginaCodigo pagina);
// The table of a stored name (blanks and case ignored); an empty name gives the default one, a
// name that is no table gives nothing.
std::optional<PaginaCodigo> porNome(const QString &nome);
// ESC t n selecting the table; empty for Latin1.
QByteArray selecao(PaginaCodigo pagina);
// The text in the table's bytes. Characters the table lacks go without their accent when the
// plain letter is there, otherwise as "?". Bytes of printer commands carried in the text (see
// byteComando) go as they are.
QByteArray converter(const QString &texto, PaginaCodigo pagina);
// A byte of a printer command inside a text. Bytes above 127 are kept out of the characters any
// table converts, so a command reaches the printer byte for byte whatever the table.
QChar byteComando(int byte);

} // namespace PaginasCodigo
