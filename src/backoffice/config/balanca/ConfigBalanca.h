#pragma once
// The set-up of a terminal's scale from the configuration menu: a terminal without a scale is
// refused; a scale of the "Outras" brand is set up in its maker library's own dialog; an Urano scale
// keeps its model and serial port on the terminal's CADPDV row, and its port can be tried on the
// terminal itself. Widget-free: messages and questions go through the prompt interface.
#include <QString>
#include <QStringList>
#include <functional>

class TMDCore;

namespace ConfigBalanca {

// The Urano models, by the index the scale library takes (the third and the eighth read alike and
// stay distinct indexes), and the serial ports.
QStringList ModelosUrano();
QStringList PortasUrano();

struct Urano
{
    int modelo = 0;
    int porta = 0;
};

// The terminal's model and port, 0 when never set; false when the row could not be read.
[[nodiscard]] bool Ler(TMDCore &md, int pdv, Urano &u);
// A missing model or port is told ("Preencha o campo ..."); false when refused.
[[nodiscard]] bool Validar(int modelo, int porta);
// After the checks and "Confirma a alteração dos dados?": the model and port written to the row.
enum class Gravacao { Gravada, Recusada /* a check or "No" */, Falhou /* the database refused, and told */ };
[[nodiscard]] Gravacao Gravar(TMDCore &md, int pdv, int modelo, int porta);
// The port tried with the model, only on the terminal being set up; the result is told.
// True when the port opened.
[[nodiscard]] bool Testar(TMDCore &md, int pdv, int modelo, int porta);

// The menu's "Configuração de Balança": the terminal's row decides; `abrirUrano` opens the Urano
// dialog for it, `janela` is the window the maker library's own dialog belongs to. An audit row
// follows every set-up that was opened.
void Configurar(TMDCore &md, const std::function<void(int pdv)> &abrirUrano, void *janela);

} // namespace ConfigBalanca
