#pragma once
// The PAF-ECF registers file: for a period, the store (U1), the daily totals by payment means
// (A2), the product table (P2), the stock (E2, E3), the donations of change (H2), the open tables
// and tab cards with their items (S2, S3) and the movement of every printer (R01 to R07), signed.
// Written first to ARQPAFECF.tmp in the legal files' folder, then put under its final name.
#include "fiscal/paf/Untpafecf_movimento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace Untpafecf {

// The register lines, in file order, for the store and period (Pdv and Serie select one printer;
// Itens limits E2 to those stock items; SemP2E2 leaves P2 and E2 out). False with Falha set when a
// register failed; the lines before it stay in Linhas.
[[nodiscard]] bool LinhasRegistroPAFECF(int Loja, const QDate &Inicio, const QDate &Fim, int Pdv, const QString &Serie,
                                        const QList<int> &Itens, bool SemP2E2, QStringList &Linhas, FalhaRegistro &Falha);

// One register's lines (for the writers and tests): "U1", "A2", "P2", "E2", "E3", "H2", "S2", "S3".
// Impressoras: the printer rows of the file (H2 takes the first; S2 and S3 all their serials).
[[nodiscard]] bool RegistroPafEcf(const QString &Registro, int Loja, const QDate &Inicio, const QDate &Fim, int Pdv,
                                  const QString &Serie, const QList<int> &Itens, const QList<ImpressoraPAF> &Impressoras,
                                  QStringList &Linhas, FalhaRegistro &Falha);

// The final name of the file: of all printers "RegistroPAF_<start>_<end>_<moment>.txt", of one printer
// as the movement-by-ECF file.
QString NomeRegistroPAF(const QDate &Inicio, const QDate &Fim, const QDateTime &Momento);

// Writes the file. Quiet: no success message (a failure is always told). SomenteSemReducao: P2 and
// E2 only when no Z reduction is stored for the start date. True when written, or when the one
// printer asked for had no movement (selection by serial). Arquivo: the final name.
[[nodiscard]] bool GerarRegistroPAFECF(int Loja, const QDate &Inicio, const QDate &Fim, int Pdv, const QString &Serie,
                                       const QList<int> &Itens, bool Quieto, bool SomenteSemReducao, QString *Arquivo = nullptr);

// The dialog's confirmation: dates as typed, partial stock with its chosen items, one file per day
// and printer. The field to focus after a refusal: 0 none, 1 start, 2 end, 3 item code.
int ConfirmarRegistrosPAF(const QString &Inicio, const QString &Fim, bool Parcial, const QList<int> &Itens, bool Individual);

// A stock item's description by its code; false when the store has no such item.
[[nodiscard]] bool DescricaoItemEstoque(int Codigo, QString &Descricao);
// The code of the store's stock item whose description is exactly the trimmed text; false when none.
[[nodiscard]] bool CodigoItemEstoque(const QString &Descricao, int &Codigo);

} // namespace Untpafecf
