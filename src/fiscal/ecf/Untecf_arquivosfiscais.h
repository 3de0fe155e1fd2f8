#pragma once
// The fiscal-memory and detail-memory files the fiscal menu gives the operator, and the CAT-52
// files: the printer is checked, the operator confirms the file name (in the legal-files
// folder), the maker's library writes the file and the program signs it.
#include "core/Gancho.h"

#include <QDate>
#include <QString>

namespace Untecf {

struct GanchosArquivosFiscais
{
    static constexpr const char *Registro = "Untecf::GanchosArquivosFiscais";
    // Asks the operator for a file name under the caption, offering `Nome`; false when cancelled.
    Gancho<bool(const QString &Legenda, QString &Nome)> pegarNomeArquivo{Registro, "pegarNomeArquivo"};
    static GanchosArquivosFiscais &instancia();
};

// The CAT-52 files of each day of the period, in `Pasta` (ends with a path separator), each under
// the name the tax rule gives it (the maker's library names it). Messages the operator with the
// outcome; true when every day's file was made (or the day had no movement on a Daruma printer).
[[nodiscard]] bool GerarRegistrosCAT52(const QString &Pasta, int Modelo, const QString &NumSerie, const QDate &Inicio,
                         const QDate &Fim);

// The name a maker's library gives one day's CAT-52 file in its answer folder: folder, maker
// prefix, model letter ("0" for Epson, the wildcard "*" for the others), the serial's last five
// characters, "." and day, month and year (last two digits) as one base-36 digit each.
QString NomeArquivoCAT52(int Modelo, const QString &NumSerie, const QDate &Dia);
// That name for Epson; for the others the file in the answer folder that matches it (the last one
// when several do), empty when none does.
QString GerarNomeArquivoCAT52(int Modelo, const QString &NumSerie, const QDate &Dia);

// The fiscal menu's versions of the readings and downloads: the printer checked (with the retry
// question), the file name confirmed by the operator (returned in Arquivo with its folder), the
// file written and signed. Kind of range "1" dates, "2" COO.
namespace ArquivosFiscais {

[[nodiscard]] bool LeituraMFDataSerial(int Modelo, const QString &DataInicial, const QString &DataFinal, QString &Arquivo,
                         bool Completa);
[[nodiscard]] bool LeituraMFReducaoSerial(int Modelo, const QString &CRZInicial, const QString &CRZFinal, QString &Arquivo,
                            bool Completa);
[[nodiscard]] bool DownloadMFD(int Modelo, const QString &Tipo, const QString &Inicial, const QString &Final, QString &Arquivo);
[[nodiscard]] bool DownloadMFDBinario(int Modelo, const QString &Tipo, const QString &Inicial, const QString &Final,
                        QString &Arquivo);
[[nodiscard]] bool DownloadMFBinario(int Modelo, QString &Arquivo);

} // namespace ArquivosFiscais
} // namespace Untecf
