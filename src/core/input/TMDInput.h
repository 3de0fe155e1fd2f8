#pragma once
// Blocking the operator's keyboard and mouse around automatic device and database work, and the
// windows that are kept in front. Core has no widgets: the block is an event filter on the
// application, and a kept window is any object that the screen kit raises through
// GanchosEntrada::trazerParaFrente, which it fills at start.
#include "core/Gancho.h"
#include "core/ParteAtual.h"

#include <QStringList>
#include <memory>

class QObject;

struct GanchosEntrada
{
    static constexpr const char *Registro = "GanchosEntrada";
    // Brings a kept window (still alive) back to the front when it is open.
    Gancho<void(QObject *tela)> trazerParaFrente{Registro, "trazerParaFrente"};
    static GanchosEntrada &instancia();
};

class TMDInput
{
public:
    TMDInput();
    ~TMDInput();
    TMDInput(const TMDInput &) = delete;
    TMDInput &operator=(const TMDInput &) = delete;

    // Swallows this program's keyboard and mouse events until the next unblock. Calls do not
    // nest: one unblock ends any number of blocks. Skipped when started with the word "Debbug".
    void BloquearTecladoMouse();
    // Harmless when nothing is blocked.
    void DesbloquearTecladoMouse();
    bool TecladoMouseBloqueado() const;
    // A dialog that waits for the operator's answer inside blocked work sets the block aside while
    // it is up (false when nothing was blocked). The block comes back with `RetomarBloqueio` when
    // the dialog closes, unless the work lifted it meanwhile: work that ended while the dialog was
    // up leaves the keyboard free, work still going on gets its block back.
    [[nodiscard]] bool SuspenderBloqueio(quint64 &marca);
    void RetomarBloqueio(quint64 marca);

    // Started for debugging: the block is skipped. Set from the command line at the first block.
    bool bDebbug = false;
    static bool ArgumentosPedemDebbug(const QStringList &argumentos);

    // The windows brought back to the front every iIntervaloMantAberMs (3 seconds).
    void AddTela_MantAber(QObject *tela);
    // Drops the last window added (nothing when the list is empty).
    void RemoTela_MantAber();
    int QtdeTelas_MantAber() const;
    // One round of the timer: raises every listed window still open (through the kit's hook;
    // without screens there is nothing to raise).
    void ManterTelasAbertas();
    int iIntervaloMantAberMs = 3000;

private:
    struct Estado;
    std::unique_ptr<Estado> m_estadoInput;
};

// The Input part of the current module (`MDInput->...`), or of a given one (`MDInput(md)`).
extern const AcessoParte<TMDInput> MDInput;
