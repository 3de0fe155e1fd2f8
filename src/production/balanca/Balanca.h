#pragma once
// The terminal's scale: one reading of a stable weight through the maker's library the terminal
// is registered with (PcScale for the scales registered as "Outras", LePeso for Urano scales),
// both bound at run time. A reading is started, polled until two equal weights above 0 come in a
// row (or the scale fails), and finished; the window that shows the wait is TfrmBalanca.
#include "core/Currency.h"

#include <QString>
#include <memory>

class TMDCore;

namespace Balanca {

enum Marca : int { Nenhuma = -1, Outras = 0, Urano = 1 };
enum TipoPeso : int { Bruto = 0, Liquido = 1 };

// The terminal's scale as registered on CADPDV.
struct Terminal
{
    int marca = Nenhuma;         // null or any other value: no scale is read
    int modelo = 0;              // Urano model index
    int porta = 0;               // Urano serial port index: 0 is COM1
    bool autoatendimento = false; // a self-service weighing terminal: no messages, a time limit
};

// The scale of the module's terminal; false when its row cannot be read (told by the query).
[[nodiscard]] bool LerTerminal(TMDCore &md, Terminal &t);

enum class Passo { Aguardar, Sim, Nao };

// One reading. The library's session is opened by iniciar and closed by finalizar (or the
// destructor) whatever happened in between.
class Leitura
{
public:
    Leitura(const Terminal &t, int tipoPeso);
    ~Leitura();
    Leitura(const Leitura &) = delete;
    Leitura &operator=(const Leitura &) = delete;

    // False when the reading cannot start (the library is missing or the scale refuses); the
    // operator was told, unless on a self-service terminal.
    [[nodiscard]] bool iniciar();
    // One poll of the scale: Sim when the weight is stable, Nao when the scale failed.
    [[nodiscard]] Passo consultar();
    void finalizar();
    // The stable weight in kilograms, rounded to 3 decimals (valid after Sim).
    Currency peso() const;

private:
    double lerUrano(bool &falhou);
    Terminal m_terminal;
    int m_tipoPeso;
    bool m_aberta = false;
    double m_atual = 0;
    double m_anterior = 0;
};

// The set-up of a scale, outside any reading.
// Urano: the model and the operating mode 0 are set, the port ("COM1"...) is opened and closed
// again; true when it opened. False as well when the library is missing (logged).
[[nodiscard]] bool TestarPortaUrano(int modelo, const QString &porta);
// The other scales: the maker library's own set-up dialog over `janela`; when it fails the library
// shows its last error itself. A missing library is told to the operator.
[[nodiscard]] bool ConfigurarPcScale(void *janela);

// A weight in kilograms as the sale takes it: fixed point of 4 decimals, rounded to 3.
Currency PesoEmQuilos(double kg);

} // namespace Balanca
