#pragma once
// The Z reduction: the bare printer command and the whole procedure the operator starts from the
// fiscal-modules screen or the cash opening, with the recovery of one interrupted by a crash.
#include "core/Gancho.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

class TMDCore;

namespace Untecf {

// Stage number of the Z reduction in the operation journal.
inline constexpr int EtapaReducaoZ = 40;
// The stage once the printer answered it: the steps that follow (the reduction's data into the
// database, the Z files sent, the day's legal file), each marked in the journal as it is done.
inline constexpr int EtapaPosReducaoZ = 41;

// What the procedure asks of screens and higher layers, filled at start (tests fill their own).
struct GanchosReducaoZ
{
    static constexpr const char *Registro = "Untecf::GanchosReducaoZ";

    // The Z-reduction dialog: confirmation mode (true) or information mode; true on "Sim".
    Gancho<bool(bool Confirmacao)> confirmar{Registro, "confirmar"};
    // The open tables and customer accounts management report.
    Gancho<void()> mesasAbertas{Registro, "mesasAbertas"};
    // Closes, with a fiscal coupon each, the table and tab-card sales left open from earlier days.
    Gancho<bool()> finalizarMesaCartao{Registro, "finalizarMesaCartao"};
    // Cancels the pre-sales dated before the given movement date.
    Gancho<void(const QDate &Data)> cancelarPreVendaDatasAnteriores{Registro, "cancelarPreVendaDatasAnteriores"};
    // Captures the last reduction's data into the database (model code; whether the reduction
    // command succeeded in this run).
    Gancho<bool(int Modelo, bool Emitida)> obterDadosSintegra{Registro, "obterDadosSintegra"};
    // The consultation of the stored Z reductions (the fiscal modules' "Cons/Lancto de Dados da
    // Redução Z").
    Gancho<void()> consultarDadosReducaoZ{Registro, "consultarDadosReducaoZ"};
    // Sends the pending Z files to the tax authority.
    Gancho<void()> enviarArquivoReducaoZ{Registro, "enviarArquivoReducaoZ"};
    // The movement file of one printer (rules before 5.4) for the period.
    Gancho<void(int ECF, const QDate &Inicio, const QDate &Fim)> movimentoPorECF{Registro, "movimentoPorECF"};
    // The PAF-ECF registers file of this terminal (rules 5.4 and later) for the period.
    Gancho<void(const QDate &Inicio, const QDate &Fim)> gerarRegistroPAFECF{Registro, "gerarRegistroPAFECF"};
    // The dialog "Movimento Por ECF" (the fiscal modules' "Movimento por ECF").
    Gancho<void()> telaMovimentoPorECF{Registro, "telaMovimentoPorECF"};

    static GanchosReducaoZ &instancia();
};

// The printer's own view of the day, shown before the reduction: the five queries in order,
// each asked only when the ones before it answered.
struct DadosDiaECF
{
    QString DataECF;          // the printer's date
    QString DataMovimento;
    QString DataUltimaZ, HoraUltimaZ;
    bool DiaAberto = false;
    bool ZPendente = false;
    int Lidos = 0;            // how many of the five answered
};
DadosDiaECF LerDadosDiaECF(int Modelo);
// The warning or question shown with them ("\r" breaks the line).
QString MensagemReducaoZ(const DadosDiaECF &Dados);

// The printer's registration check, then the reduction with the given moment; true when issued.
[[nodiscard]] bool ReducaoZ(int Modelo, const QDateTime &Momento);

// The whole procedure (permission, confirmation, open tables, reduction, follow-up, CAT-52).
// AtualizarForm: refreshes the calling screen after each long step (may be empty).
void EmitirReducaoZ(const std::function<void()> &AtualizarForm = {});

// A reduction interrupted after its intent was journalled, at start: the printer's COO says
// whether it was issued. Issued: its records are written now; not issued: the intent is dropped
// and the operator told that it was not made. Never issues it again. What an issued reduction
// left of the steps that follow it is done then, each step once; what a step could not make is
// told to the operator with where to make it.
enum class QuedaReducaoZ { Nenhuma, Concluida, NaoEmitida, Pendente };
QuedaReducaoZ TratarQuedaReducaoZ(TMDCore &m, bool ExibirMsg);

} // namespace Untecf
