#pragma once
// The store's register of complementary-information texts an NF-e may carry
// (CADINFCOMPLEMENTAR): read one, include, change and delete, each with its audit row; the
// code counter follows the register.
#include <QString>

class TMDCore;

namespace InfComplementares {

// Codes are kept as 16-bit numbers: 1 to 32767.
constexpr int kCodigoMaximo = 32767;

// One text by store and code; `encontrada` false when there is none. False when the query failed.
[[nodiscard]] bool Carregar(TMDCore &md, int loja, int codigo, QString &descricao, bool &encontrada);
// The text upper-cased, at most 250 characters, always active. A code another terminal took
// meanwhile moves on to the next free one (`codigo` then holds the code used).
[[nodiscard]] bool Incluir(TMDCore &md, int loja, int &codigo, const QString &descricao);
[[nodiscard]] bool Alterar(TMDCore &md, int loja, int codigo, const QString &descricao);
// False when the row could not be deleted (an invoice refers to it: told).
[[nodiscard]] bool Excluir(TMDCore &md, int loja, int codigo, const QString &descricao);

} // namespace InfComplementares
