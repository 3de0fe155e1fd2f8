#pragma once
// The function keys every bulk configuration screen shares: F5 saves the list (with "Avançado"
// open: applies it), F6 opens or closes "Avançado", F7 closes the screen, F8 drops the listed rows.
#include <functional>

class QKeyEvent;
class QWidget;

struct TeclasLote
{
    const QWidget *avancado = nullptr;    // the "Avançado" panel
    std::function<void()> executar;       // F5 with the panel open
    std::function<void()> salvar;         // F5
    std::function<void()> fecharAvancado; // F6 with the panel open
    std::function<void()> abrirAvancado;  // F6
    std::function<bool()> podeFechar;     // F7 (unset: while the panel is closed)
    std::function<void()> fechar;
    const QWidget *btnCancelar = nullptr; // F8 while the panel is closed and this is enabled
    std::function<void()> cancelar;
};

// True when the key (without Shift, Ctrl or Alt) was one of them and was handled.
bool TratarTeclaLote(const QKeyEvent *e, const TeclasLote &t);
