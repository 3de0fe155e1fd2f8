#pragma once
// The sales book of a store in Paraguay: a tab-separated text file, a header for the store and the
// month and one line per invoice with the buyer's tax number, the taxed amount and the VAT.
#include <QDate>
#include <QString>
#include <QStringList>

namespace Untsintegra {

// A tax number "A-B" as its two fields (without "-": the whole text and an empty digit).
QStringList DividirIdentificacao(const QString &Numero);

// The file's lines; empty when the period has no invoice of a closed day. False when a query failed.
[[nodiscard]] bool LinhasHechaukaLivroDeVendas(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, QStringList &Linhas);

// Writes the file with the wait box, the messages and an audit row. False when nothing was
// written (no movement, a failed query, a file that could not be saved; the operator was told).
[[nodiscard]] bool ExportarHechaukaLivroDeVendas(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo,
                                                 int Finalidade);

} // namespace Untsintegra
