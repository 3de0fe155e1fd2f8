#pragma once
// The PAF-ECF product table file: P1 (the store), one P2 per active product and active price
// level, P9 (the count), saved in one step and signed.
#include <QString>
#include <QStringList>

namespace Untpafecf {

// The lines of store Loja's table; false when a query failed.
[[nodiscard]] bool LinhasTabelaProduto(int Loja, QStringList &Linhas);

// Asks the file name ("TabelaProduto.txt" proposed), writes it in the legal files' folder and signs
// it. False when the operator gave up or the file could not be written or signed (each told).
[[nodiscard]] bool GerarArqTabelaProduto(int Loja);

} // namespace Untpafecf
