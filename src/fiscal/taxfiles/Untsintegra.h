#pragma once
// The Z-reduction data of the fiscal printers kept in the store database (ARQMAGM, one header per
// reduction and printer; ARQMAGA, one row per totaliser): the check before fiscal work, the capture
// after a reduction through each maker's answer files or last-reduction record, the storing, the
// validation of the totals and the purge of rows without serial number.
#include "core/Gancho.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace Untsintegra {

// One totaliser: a code of up to 4 characters ("1800", "F", "I", "N", "DESC", "CANC") and its value
// as the printer gave it ("1.234,56" or "1234.56").
struct Aliquota
{
    QString Aliquota;
    QString Valor;
};

// One reduction as read from the printer, kept as text until stored.
struct DadosReducaoZ
{
    QString Data;          // movement date, dd/mm/yyyy
    QString NumSerie;
    QString ECF;
    QString COOIni, COOFim, CRZ, CRO;
    QString VendaBruta, GTFim;
    QString DataReducao;   // dd/mm/yyyy
    QString HoraReducao;   // hh:nn:ss
    QString AT = QStringLiteral("0");
    QString OPNF = QStringLiteral("0");
    std::vector<Aliquota> Aliquotas;
};

// The maker's two answer reports: master (header values) and analytic (totalisers). Marca is the
// maker letter of the facade ("D", "B", "S", "E"). False when the report holds fewer lines than
// the layout reads.
[[nodiscard]] bool LerRelatorioMestre(const QString &Marca, const QStringList &Linhas, DadosReducaoZ &Dados);
[[nodiscard]] bool LerRelatorioAnalitico(const QString &Marca, const QStringList &Linhas, std::vector<Aliquota> &Lista);

// Stores one reduction (replacing the automatic row of the same serial number and CRZ) and its
// non-zero totalisers in one transaction; Controle gets its row number. False when nothing was
// stored (the old row stays).
[[nodiscard]] bool GravarReducaoZ(const DadosReducaoZ &Dados, int &Controle);

// Deletes one stored reduction with its totalisers on the main component, inside the caller's
// transaction; false when a statement failed (the caller rolls back).
[[nodiscard]] bool ExcluirReducaoZ(int Loja, qint64 Controle);

// The stored reduction's totalisers add up to its gross sale; otherwise it is deleted and the
// manual entry offered. True when valid, already typed manually, or completed on screen.
[[nodiscard]] bool ValidarDadosReducaoZ(int Controle);

// Reads the last reduction through the maker's reader, stores and validates it, then purges the
// rows without serial number. Emitida: the reduction command succeeded in this run.
[[nodiscard]] bool ObterDadosSintegra(int Modelo, bool Emitida);

// The check before fiscal work: captures the last reduction when the printer's day is closed and
// no automatic row exists for the last closed cash day. False when the printer cannot tell whether
// its day is open or cannot give its serial number.
[[nodiscard]] bool VerificarObterDadosSintegra(int Modelo);

// The Epson last-reduction record (1168 characters) cut into a reduction: movement date, printing
// date and time, COO range, CRZ, CRO, grand total and the totalisers (I, N, F, DESC, CANC, then
// the rates in the order of the record's name table); serial, number and gross sale come apart.
// False when the record is short or its dates are no dates.
[[nodiscard]] bool LerRegistroEpson(const QString &Registro, DadosReducaoZ &Dados);

// The record reader of Epson printers (model 9): reads, stores (replacing the captured row of the
// same serial and CRZ) and answers the row number in Controle.
[[nodiscard]] bool ObterDadosEpson(int Modelo, int &Controle);

// The Dataregis last-reduction record cut into the grand total and the totalisers (I, N, F, DESC,
// CANC, then the 16 rate slots; blank slots give value 0, left out when stored). False when short.
[[nodiscard]] bool LerRegistroDataregis(const QString &Registro, DadosReducaoZ &Dados);

// The record reader of Dataregis printers (model 6): the record, the counters, serial, the
// reduction's date and time (also the movement date) and the gross sale, stored as the others.
[[nodiscard]] bool ObterDadosDataregis(int Modelo, int &Controle);

// The answer-file reader (Daruma, Bematech, Sweda, Elgin).
[[nodiscard]] bool ObterDadosDarumaBematech(int Modelo, bool Emitida, int &Controle);

// The Bematech printers with a detail memory (model record 9) give the day's totalisers as one
// record of comma-separated fields: the analytic report built from it in the Bematech layout
// (cancellations, discounts, F1, I1, N1 on lines 4 to 8, one line per rate from line 9).
QStringList RelatorioAnaliticoCV0909(const QString &Registro);
// The header values of the day (counters, gross sale and grand total) from the 60M line of the
// movement date in the month's SINTEGRA file of the detail memory; false when it holds none.
[[nodiscard]] bool LerRegistro60M(const QStringList &Linhas, const QDate &Movimento, DadosReducaoZ &Dados);

// What the capture asks of screens, filled at start.
struct Ganchos
{
    static constexpr const char *Registro = "Untsintegra::Ganchos";
    // The manual Z-reduction entry: the reduction's serial, movement date and CRZ (empty for a new
    // one), whether it is an inclusion, whether the row was typed by hand, whether it is exported
    // (and not of a broken printer), the user's access level; true when the operator saved.
    Gancho<bool(const QString &NumSerie, const QDate &Data, int CRZ, bool Inclusao, bool Manual, bool Exportado,
                int Permissao)>
        lanctoDadosRZ{Registro, "lanctoDadosRZ"};
    static Ganchos &instancia();
};

} // namespace Untsintegra
