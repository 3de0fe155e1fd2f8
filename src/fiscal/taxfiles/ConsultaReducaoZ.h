#pragma once
// The consultation of the stored Z reductions: the list of a store and period with its filters,
// the warnings before an alteration and the deletion of one reduction with its totalisers.
#include <QDate>
#include <QString>
#include <vector>

namespace ConsultaReducaoZ {

// "TODOS", "NÃO" or "SIM" for each of the three yes/no columns.
struct Filtro
{
    int Loja = 0;
    QDate Inicio, Fim;
    QString NumSerie; // blank: every printer
    QString ECF;      // blank: every number
    QString Digitado = QStringLiteral("TODOS");
    QString Exportado = QStringLiteral("TODOS");
    QString Quebrado = QStringLiteral("TODOS");
};

struct Linha
{
    QDate Data;
    QString ECF; // empty when the row has no number and no registered printer matches
    QString NumSerie;
    int CRZ = 0;
    QString Manual, Exportado, Quebrado; // "S" or "N"
};

// The first check the filter fails, as the warning shown; empty when it passes.
QString ValidarFiltro(const Filtro &F);

[[nodiscard]] bool Listar(const Filtro &F, std::vector<Linha> &Linhas);

// The warning shown before the entry form opens on the row; empty when it may be changed.
QString AvisoAlteracao(const Linha &L);

// Deletes the row's reduction (found by store, serial, CRZ and origin) with its totalisers in one
// transaction, with the audit row and the log line. False when it was not there any more or a
// statement failed (rolled back).
[[nodiscard]] bool Excluir(int Loja, const Linha &L);

} // namespace ConsultaReducaoZ
