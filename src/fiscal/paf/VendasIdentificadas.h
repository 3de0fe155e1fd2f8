#pragma once
// The file of the month's fiscal sales identified by the buyer's CPF or CNPJ: the store (Z1), the
// program's developer (Z2) and the program (Z3), one total per document (Z4) and their count (Z9),
// signed.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace VendasIdentificadas {

// "VendasCPFCNPJ_" + month without zero + year + generation moment "ddMMyyyy_hhmmss" + ".txt".
QString NomeArquivo(const QString &Pasta, const QDate &Inicio, const QDateTime &Momento);

// The lines (Z1..Z9) of the sales dated Inicio..Fim, of one document when Documento is not empty;
// Documentos counts the Z4 lines (0: nothing to write). False when a query failed.
[[nodiscard]] bool Linhas(const QDate &Inicio, const QDate &Fim, const QString &Documento, const QDateTime &Momento,
                          QStringList &Linhas, int &Documentos);

// Asks for a file name, writes and signs the file, tells the operator. False only when the name was
// refused or the file could not be written.
[[nodiscard]] bool GeraArquivo(const QDate &Inicio, const QDate &Fim, const QString &Documento);

// The dialog's confirmation: the document (empty: every buyer), month 0..11 or -1, the year text,
// 0 CPF or 1 CNPJ. The control to focus after a refusal.
enum class Foco { Nenhum, Documento, Mes, Ano };
Foco Confirmar(const QString &Documento, int Mes, const QString &Ano, int Tipo);

} // namespace VendasIdentificadas
