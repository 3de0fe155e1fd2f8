#pragma once
// The function keys every bulk configuration screen shares: F5 saves the list (with "Avançado"
// open: applies it), F6 opens or closes "Avançado", F7 closes the screen, F8 drops the listed rows.
#include <functional>
#include <vector>

class QBoxLayout;
class QKeyEvent;
class QPushButton;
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

// F2, Enter and Esc of the fields of a bulk screen's selection area.
struct TeclaCampo
{
    const QWidget *campo = nullptr; // the field that must have the focus; null: whatever has it
    std::function<void()> acao;
};
struct TeclasCampos
{
    std::vector<TeclaCampo> f2;             // the first entry whose field has the focus runs
    std::vector<TeclaCampo> enter;          // likewise; with none, Enter moves to the next control
    const QWidget *grade = nullptr;         // ... except in this grid, which keeps its Enter
    bool esc = true;                        // false: Esc is left to the dialog
    const QWidget *fecharComEsc = nullptr;  // Esc here closes the screen; elsewhere it moves back
    std::function<void(bool proximo)> mover; // focus to the next (true) or previous control
    std::function<void()> fechar;
};

// True when the key (without Shift, Ctrl or Alt) was F2, Enter or (when taken) Esc; it is then
// consumed whether or not an entry ran.
bool TratarTeclaCampos(const QKeyEvent *e, const TeclasCampos &t);

// The footer of a bulk screen, added to `raiz`: "Avançado [F6]" on the left; "Salvar [F5]",
// "Cancelar [F8]" and "Fechar [F7]" on the right.
struct BotoesLote
{
    QPushButton *avancado = nullptr;
    QPushButton *salvar = nullptr;
    QPushButton *cancelar = nullptr;
    QPushButton *fechar = nullptr;
};
BotoesLote RodapeLote(QWidget *pai, QBoxLayout *raiz);
