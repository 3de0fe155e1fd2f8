// Number and text helpers of the fiscal printer simulator.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ecfsim {

// Reads a non-negative amount written with a comma or a point as decimal separator (a point
// followed later by a comma is a thousands separator), scaled to `casas` decimals. Blanks around
// are ignored; more decimals than `casas`, signs or other characters make it false.
bool lerDecimal(const QString &texto, int casas, qint64 &valor);

// Amounts in cents as the receipt commands take them: digits only are cents, a text with a
// decimal separator is read as an amount with two decimals.
bool lerCentavos(const QString &texto, qint64 &centavos);

// Whole number of the trimmed text; false when it is empty or not digits only.
bool lerInteiro(const QString &texto, int &valor);

// The value as digits, zero-padded to the width (negative values are written as 0).
QString digitos(qint64 valor, int largura);

// A scaled value with its decimals after a comma: decimal(1500, 3) is "1,500".
QString decimal(qint64 valor, int casas);

// Cents as "1234,56".
QString moeda(qint64 centavos);
// Cents as "1.234,56".
QString moedaMilhar(qint64 centavos);

// Text cut or padded with blanks on the right to the width.
QString ajustar(const QString &texto, int largura);
// Text padded with blanks on the left to the width (cut on the right when longer).
QString alinharDireita(const QString &texto, int largura);

// A day's CAT-52 file as the tax rule names it: the maker's two letters, the fiscal memory's
// letter, the serial's last five characters, then day, month and year (two digits) as base-36
// digits ("BEA00001.5BF").
QString nomeCAT52(const QString &fabricante, const QString &letra, const QString &serie, const QDate &dia);

// Label, dots and the value filling the width (report lines of the printer).
QString linhaPontilhada(const QString &rotulo, const QString &valor, int largura = 48);

// The consumer's lines of a document: "CPF/CNPJ consumidor:", "Nome:" and "Endereco:", each
// only when given, cut to 48 columns.
QStringList linhasConsumidor(const QString &cpf, const QString &nome, const QString &endereco);

// An amount with six decimals (quantity times unit price) rounded or truncated to cents.
qint64 arredondarCentavos(qint64 valorMilionesimos, bool arredonda);

// The lines of a file without their line ends, empty lines left out; none when it cannot be read.
QList<QByteArray> lerLinhas(const QString &arquivo);

// A library argument: the single-byte text, empty for a null pointer.
QString textoC(const char *c);
// Writes the text into the caller's buffer, without a terminator (nothing for a null buffer).
void escreverC(char *buffer, const QString &texto);

} // namespace ecfsim
