#pragma once
// The closing of the store's cash day and its daily update: the checks, the day row closed, the
// day's working rows purged, then the follow-up jobs of other subsystems.
#include "core/Gancho.h"

#include <QDate>
#include <QString>

// Jobs of other subsystems the daily update runs when the store uses them; each skipped with a
// log line while unset (one the settings ask for is also told to the operator).
struct AtualizacaoDiariaServicos
{
    static constexpr const char *Registro = "AtualizacaoDiariaServicos";
    // Head-office movement export: false when the movement file could not be sent and waits.
    // `SoComMovimento`: run only when a closed day waits to be sent (a terminal's day close);
    // without it the run always goes (the daily update), and with no day due the operator is told
    // there is no movement to export.
    Gancho<bool(int Loja, bool SoComMovimento)> exportarMovimento{Registro, "exportarMovimento"};
    Gancho<void(int Loja)> exportarFidelidade{Registro, "exportarFidelidade"};        // loyalty export
    Gancho<void(const QDate &)> exportarSaldo{Registro, "exportarSaldo"};            // corporate agreement balance file
    Gancho<void()> statusLojaApp{Registro, "statusLojaApp"};                         // store closed on the ordering app
    Gancho<bool(const QDate &, int PDV)> reducaoZPendente{Registro, "reducaoZPendente"}; // printers without Z data
    Gancho<void(const QDate &)> caixaDiarioIntegracao{Registro, "caixaDiarioIntegracao"}; // daily cash report file
    // Log database purge: false with the answer (4 backup, 5 rebuild, 6 connection, other) when it failed.
    Gancho<bool(int &resposta)> limpezaLog{Registro, "limpezaLog"};
    Gancho<void()> backupAutomatico{Registro, "backupAutomatico"};                   // the weekday backups
    Gancho<void()> compactarArquivosLog{Registro, "compactarArquivosLog"};           // the terminal's old logs
    Gancho<bool(int &PDV)> escolherPDV{Registro, "escolherPDV"};                    // the terminal whose day closes (24 hours)
    // The call centre's pre-orders of the day still open: true when the update must stop.
    Gancho<bool(const QDate &)> prePedidosAbertos{Registro, "prePedidosAbertos"};
    static AtualizacaoDiariaServicos &instancia();
};

// The confirmation of the day closing, asked by the closing and by the daily update: its own box
// titled "ENCERRAMENTO DE DIA" over the dimmed backdrop, with the close button (answering "Não"),
// "Não" focused and F12 for the fiscal menu. True for "Sim" only.
struct TfrmMensagemEncerramentoDia
{
    [[nodiscard]] static bool ExibirForm(const QDate &Data);
};

namespace Untfuncoes {

// The day closing. PDV 0: the store's day, or in a 24-hour store the operator chooses the terminal
// whose day closes; a terminal: that terminal's day. Tells the operator every refusal.
void EncerramentoDia(int PDV);
// The daily update of the day D; true when the day was closed and its rows purged. Runs again
// after a crash: a day already closed whose update did not end is finished without asking again.
// Its last message says success only when every follow-up job ran; otherwise it names those that
// did not.
[[nodiscard]] bool AtualizacaoDiaria(const QDate &Data, int PDV);
// The confirmation of the day closing ("Não" focused): TfrmMensagemEncerramentoDia::ExibirForm.
[[nodiscard]] bool ConfirmarEncerramentoDia(const QDate &Data);
// The file that says an update was started and not finished (its date inside).
QString ArquivoAtualizacaoPendente();

} // namespace Untfuncoes
