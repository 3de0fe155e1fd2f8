#pragma once
// The program's one message box and one yes/no box, through the installed prompter.
#include <QString>

namespace Untfuncoes {

void Mensagem(const QString &Titulo, const QString &Texto, bool Variante = false, bool Modal = true,
              bool Exibir = true, bool Autoatendimento = false, int Idioma = 1, bool Comprimido = false,
              bool Alerta = false);

bool Confirmar(const QString &Texto, bool Variante = false, int Botao = 1, bool Autoatendimento = false,
               bool Alerta = false, int Idioma = 1);

// The system message box: start-up and database error boxes.
void MensagemSistema(const QString &Titulo, const QString &Texto);

} // namespace Untfuncoes
