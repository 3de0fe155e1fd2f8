#include "core/Untfuncoes_dialog.h"

#include "core/Prompt.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_progresso.h"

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

JanelaProgresso::JanelaProgresso(const QString &Titulo, int Percentual) : m_titulo(Titulo)
{
    Posicionar(Percentual);
}

void JanelaProgresso::Posicionar(int Percentual)
{
    PromptMessage m;
    m.titulo = m_titulo;
    m.texto = kAguardeProcessando;
    m.modal = false;
    m.progresso = qBound(0, Percentual, 100);
    PromptService::atual().mensagem(m);
}

JanelaProgresso::~JanelaProgresso()
{
    PromptMessage m;
    m.titulo = m_titulo;
    m.modal = false;
    m.exibir = false;
    m.progresso = 100;
    PromptService::atual().mensagem(m);
}

} // namespace Untfuncoes
