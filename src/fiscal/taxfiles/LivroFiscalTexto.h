#pragma once
// The fiscal coupons of a store and period as the text file of an electronic fiscal book (the
// export menu's "Livro Fiscal Eletrônico"): block 0 with the products sold (0001, 0200, 0990) and
// block C with one C600 per coupon followed by a C605 per fiscal item (C001, C990); no 0000 and
// no block 9. And the correction of the Z-reduction counters of the period's sales it runs first.
#include <QDate>
#include <QString>
#include <QStringList>

namespace Untsintegra {

// The file's lines; false when a query failed (Erro tells which).
[[nodiscard]] bool LinhasLivroFiscalEletronico(int Loja, const QDate &Inicio, const QDate &Fim, QStringList &Linhas, QString &Erro);

// Writes the file with the wait box, "Arquivo gerado com sucesso." and an audit row; false when
// nothing was written (the operator was told why).
[[nodiscard]] bool LivroFiscalEletronico(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo);

// Sets the Z counter (VEN_CRZ) of the current store's sales of the period, on the printers named
// (none: every printer of CADECF), to the reduction of the same day and printer whose COO range holds
// the sale's COO (a captured reduction before a typed one). False with "Falha na correção dos dados
// da Redução Z." in Erro when the update failed (nothing changed).
[[nodiscard]] bool CorrDadoReduZVend(const QDate &Inicio, const QDate &Fim, const QStringList &Series, QString &Erro);

} // namespace Untsintegra
