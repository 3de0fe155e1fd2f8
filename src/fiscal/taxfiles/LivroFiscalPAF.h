#pragma once
// The electronic fiscal book of a store and period in the "LFPD" layout of the Ato COTEPE 35/2005:
// 0000, block 0 (the store, its accountant and technical contacts, and the registrations the
// documents name), the empty blocks A and B, block C (NF-e C020/C300, paper consumer invoices
// C550/C555, fiscal coupons C600/C605), the empty blocks D and E, block H, the empty block 8,
// block 9 and 9999.
#include "fiscal/taxfiles/Untsped.h"

namespace Untsped {

// The file's lines; false when a query failed.
[[nodiscard]] bool LinhasLivroFiscalPAF(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, QStringList &Linhas);

// Writes the file (replacing one of the same name) and the audit row. False with the reason in Erro
// when nothing was written.
[[nodiscard]] bool LivroFiscalEletronicoPAF(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo, int Finalidade,
                                            QString &Erro);

} // namespace Untsped
