#pragma once
// The text of a PDF written by Qt, for tests: its compressed streams inflated, the fonts'
// character maps read, and the shown strings decoded in page order (one line per string).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace PdfTexto {
QString extrair(const QByteArray &pdf);
// The same text page by page (each page's content stream in the file's order).
QStringList paginas(const QByteArray &pdf);
}
