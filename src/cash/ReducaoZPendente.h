#pragma once
// The fiscal printers whose Z-reduction data of a day is not stored: the list that the day
// closing shows before it goes on, and what the operator's "Sim " leads to. Widget-free; the
// dialog (TfrmMensagemEmissaoReducaoZPendente) presents the list and asks.
#include "core/Gancho.h"

#include <QDate>
#include <QString>
#include <vector>

class TMDCore;

struct ECFSemReducaoZ
{
    int ECF_ECF = 0;
    QString ECF_NUMSERIE;
    int ECF_CODIGO = 0;
    QString ECF_MODELO;
    int PDV_CODIGO = 0;
    QString ECF_DESCRICAOMODELO;
    QString MOVIMENTO; // "SIM" when the printer has a sale of the day, else "NÃO"
};

// The manual entry of a printer's Z-reduction data (the tax files' screen); true when the data
// was stored, PossuiVenda tells whether the printer sold on the day.
struct ReducaoZServicos
{
    static constexpr const char *Registro = "ReducaoZServicos";
    Gancho<bool(const QString &Serie, const QDate &Data, bool &PossuiVenda)> lanctoDadosRZ{Registro, "lanctoDadosRZ"};
    static ReducaoZServicos &instancia();
};

namespace ReducaoZPendente {

// The printers of the store's active terminals (PDV above 0: of that terminal only) without
// stored Z-reduction data for the date. False when the query failed (the error was shown).
[[nodiscard]] bool Listar(TMDCore &m, const QDate &Data, int PDV, std::vector<ECFSemReducaoZ> &Lista);
// After the operator chose to go on: the manual entries when the store opens them
// (CFG_REDZABRIRINCLUSAO) and the store's rule for closing without the data
// (CFG_REDZPERMITIRENCERRARSEMDADO). False, and the operator told, when the closing must stop.
[[nodiscard]] bool Continuar(TMDCore &m, const QDate &Data, const std::vector<ECFSemReducaoZ> &Lista);

} // namespace ReducaoZPendente
