#pragma once
// A sale terminal of the test store (store 1) with the Bematech printer (model 2) played by the
// simulator, set up as the program does at start. `pasta` is the test's own folder: the printer's
// files, the logs and, for a selling terminal, the operation journal land there.
#include <QString>
#include <memory>

class TMD;

namespace TerminalTeste {

// The module's printer side: model 2 with or without a detail memory, rounding on, today's cash
// date in reais, cashier CAIXA and the logs under `pasta`/Log.
void configurarECF(TMD &md, const QString &pasta, bool mfd = true);
// The printer's files under `pasta`, its hooks as shipped and no real waits in the driver.
void ligarImpressora(const QString &pasta);
// Undoes ligarImpressora.
void desligarImpressora();
// ligarImpressora, then the printer's services installed and the sale module linked to them.
void instalarImpressora(TMD &md, const QString &pasta);
// Store 1, terminal `pdv` and the printer side (configurarECF), without real input blocking.
void identificar(TMD &md, const QString &pasta, int pdv = 3);
// A selling terminal: identificar, cash opening 1, the data folder, the store's settings loaded,
// no operation journal left from another test, and the printer installed.
void preparar(TMD &md, const QString &pasta, int pdv = 3);
// Undoes preparar: no operation journal left, the counter module released with its hooks and
// fiscal mode as shipped (with `balcao`), the module gone and the printer off.
void encerrar(std::unique_ptr<TMD> &md, bool balcao);

} // namespace TerminalTeste
