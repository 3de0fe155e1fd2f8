#pragma once
// The printer routing of one terminal: the port of each printer (RELIMPRPDV), the printer of each
// report (RELIMPRRELA; in the fiscal homologation mode only the reports it enables) and the
// printer and fiscal flag of each print department (RELIMPRDEPTO). Rows are never typed in nor deleted: a
// terminal opened for configuration receives the rows of the lowest-numbered configured terminal
// of the store (blank port, no printer), then one row for every printer or department that it
// still lacks. Widget-free; the screens of the printers and devices menu use it.
#include <QString>
#include <vector>

class TMDCore;

namespace RotasPDV {

enum class Tipo { Impressoras, Departamentos, Relatorios };

struct Linha
{
    int codigo = 0;        // IMP_CODIGO or DPI_CODIGO
    QString descricao;     // brand and model, or the department's description
    QString porta;         // printers: the port, one blank when none
    int impressora = 0;    // departments and reports: the printer, 0 none
    QString marcaModelo;   // departments and reports: the printer's brand and model
    QString fiscal;        // departments: "S", "N" or empty (null)
};

// The rows of the terminal, created first when missing, ordered by code. `vazio` is set when the
// store has no printers (departments) to configure: nothing is created then. False when the
// database failed (told to the operator, nothing kept).
[[nodiscard]] bool Preencher(TMDCore &m, Tipo tipo, int loja, int pdv, std::vector<Linha> &linhas, bool &vazio);

// The port of a printer on the terminal, upper-cased; an empty port is kept as one blank.
[[nodiscard]] bool GravarPorta(TMDCore &m, int loja, int pdv, int impressora, const QString &porta);
// The printer (0: none) and the fiscal flag ("S", "N" or empty for null) of a department.
[[nodiscard]] bool GravarDepartamento(TMDCore &m, int loja, int pdv, int departamento, int impressora, const QString &fiscal);
// One change on every department of the terminal: a printer when `impressora` >= 0, the fiscal
// flag when `fiscal` is not empty; one transaction.
[[nodiscard]] bool GravarTodosDepartamentos(TMDCore &m, int loja, int pdv, int impressora, const QString &fiscal);
// The printer of every report row given (0: none), in one transaction: all or none.
[[nodiscard]] bool GravarRelatorios(TMDCore &m, int loja, int pdv, const std::vector<Linha> &linhas);
// Copies the ports of another terminal onto the printers both have; `copiadas` the other
// terminal's printer rows read. False on a database failure; true with 0 when the other terminal
// has no printers (nothing copied).
[[nodiscard]] bool CopiarPortas(TMDCore &m, int loja, int pdvDestino, int pdvOrigem, int &copiadas);

// The store's printers "code - brand and model", by code, for the department choosers; and the
// brand and model of one (empty: not registered).
std::vector<std::pair<int, QString>> ImpressorasLoja(TMDCore &m, int loja);
QString MarcaModelo(TMDCore &m, int loja, int impressora, bool &existe);

} // namespace RotasPDV
