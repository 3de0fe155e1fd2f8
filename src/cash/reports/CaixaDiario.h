#pragma once
// The daily cash report: one closed cash day of the store (every terminal, or one), as a text
// report (a file for the viewer, the report printer, or the integration file another system
// collects) and as a management report on the fiscal printer.
#include <QDate>
#include <QString>
#include <QStringList>

class TMDCore;

namespace Untfuncoes {

struct ParamCaixaDiario
{
    int LOJ_CODIGO = 0;
    QDate CAI_DATA;
    QString TipoSaida = QStringLiteral("V"); // "V" file for the viewer, "G" integration file, else the printer
    bool ExibirValoresZerados = false;
    int PDV_CODIGO = 0;                      // 0 for every terminal
    QString Arquivo{};                       // mode "V": the file (the temporary report folder's by default)
};

struct ResultadoCaixaDiario
{
    bool escrito = false;
    QString arquivo; // the file written in modes "V" and "G"
};

// Mode "G" writes the integration file under a temporary name and renames it into place; the
// terminal log records the run. Any other failure is told to the operator.
[[nodiscard]] ResultadoCaixaDiario ImprimirCaixaDiario(const ParamCaixaDiario &p);

// "CxDiario_FRQ<franchise>_LJ<store>_<ddmmyyyy>_<trade name>.txt" in the integration folder.
QString NomeArquivoCaixaDiario(const TMDCore &m, const QDate &CAI_DATA);

// The lines of the fiscal daily report (48 columns), the product movement only when asked.
// A read the database refuses throws RelatorioCaixa::FalhaLeitura.
QStringList LinhasCaixaDiarioFiscal(int LOJ_CODIGO, const QDate &CAI_DATA, bool ExibirValoresZerados, int PDV_CODIGO,
                                    bool ImprimirMovProduto);

// Asks whether to print the product movement, then prints the fiscal daily report as one
// management report. False when the printer did not open it or refused a line (left open).
[[nodiscard]] bool ImprimirCaixaDiarioFiscal(int LOJ_CODIGO, const QDate &CAI_DATA, bool ExibirValoresZerados, int PDV_CODIGO);

} // namespace Untfuncoes
