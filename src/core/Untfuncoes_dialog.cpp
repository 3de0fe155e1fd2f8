#include "core/Untfuncoes_dialog.h"

#include "core/Prompt.h"

namespace Untfuncoes {

void Mensagem(const QString &Titulo, const QString &Texto, bool Variante, bool Modal, bool Exibir,
              bool Autoatendimento, int Idioma, bool Comprimido, bool Alerta)
{
    PromptMessage m;
    m.titulo = Titulo;
    m.texto = Texto;
    m.variante = Variante;
    m.modal = Modal;
    m.exibir = Exibir;
    m.autoatendimento = Autoatendimento;
    m.idioma = Idioma;
    m.comprimido = Comprimido;
    m.alerta = Alerta;
    PromptService::atual().mensagem(m);
}

bool Confirmar(const QString &Texto, bool Variante, int Botao, bool Autoatendimento, bool Alerta, int Idioma)
{
    PromptQuestion q;
    q.texto = Texto;
    q.variante = Variante;
    q.botao = Botao;
    q.autoatendimento = Autoatendimento;
    q.alerta = Alerta;
    q.idioma = Idioma;
    return PromptService::atual().confirmar(q);
}

void MensagemSistema(const QString &Titulo, const QString &Texto)
{
    PromptMessage m;
    m.titulo = Titulo;
    m.texto = Texto;
    m.caixaSistema = true;
    PromptService::atual().mensagem(m);
}

} // namespace Untfuncoes
