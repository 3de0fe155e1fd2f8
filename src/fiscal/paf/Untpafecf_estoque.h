#pragma once
// The legal stock file "ArqEstoque.txt": the store and the printer of the daily stock copy (E1),
// each active stock item with its quantity at the end of the previous day (E2) and the count
// (E9), signed like every legal file.
#include <QList>
#include <QString>
#include <QStringList>

namespace Untpafecf {

// The maker's name the legal files give a printer's maker (or model) code; empty for a code
// without one.
QString NomeFabricanteECF(int Codigo);

enum class ConteudoEstoque { Completo, SemCopia, SemItens, Erro };

// The records of the file for the terminal's printer model, all items or (Parcial) the codes of
// the comma-separated list. SemCopia: no daily copy was ever taken (no record); SemItens: E1
// only; Erro: a query failed.
ConteudoEstoque LinhasArqEstoque(int Modelo, bool Parcial, const QString &Itens, QStringList &Linhas);

// Asks the file name ("ArqEstoque.txt" offered), writes the file in the legal-files folder, signs
// it and tells the operator; false only when the name is cancelled or blank.
[[nodiscard]] bool ArqEstoque(int Modelo, bool Parcial, const QString &Itens);

// "Confirmar [F6]" of "Gerar Arquivo de Estoque": asks "Gerar o arquivo de estoque?" and, on yes,
// under the wait box, writes the file for the terminal's printer model: all items, or (Parcial)
// the items chosen, which must not be none. True when the dialog is to close (the yes given).
[[nodiscard]] bool ConfirmarArqEstoque(bool Parcial, const QList<int> &Itens);

} // namespace Untpafecf
