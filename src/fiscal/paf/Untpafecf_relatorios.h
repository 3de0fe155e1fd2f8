#pragma once
// The legal management reports the fiscal menu prints on the fiscal printer: the program's
// identification, the open tables and tab cards, the transfers between them and the state
// profile's parameters. Each is built whole in memory (the Linhas* functions) and then printed:
// printer validated, named report opened (the default one on printers without fiscal tape
// memory), line by line up to the first refused line, closed, audit row written.
#include <QString>
#include <QStringList>

namespace Untpafecf {

// The lines of each report for a printer of that many columns. The table reports answer an empty
// list when there is nothing to print.
QStringList LinhasIdentificacao(int Colunas);
QStringList LinhasMesasAbertas(int Colunas);
QStringList LinhasTransfMesas(int Colunas);
QStringList LinhasConfiguracao(int Colunas);

// Print them on the printer of that model code; true when the report was printed whole.
bool IdentificacaoPAF_ECF(int Modelo);
bool MesasAbertas(int Modelo);
bool TransfMesas(int Modelo);
bool RelConfiguracaoPAF_ECF_5_4(int Modelo);

} // namespace Untpafecf
