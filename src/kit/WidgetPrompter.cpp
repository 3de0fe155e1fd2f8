#include "kit/WidgetPrompter.h"

#include "kit/TfrmCredenciais.h"
#include "kit/TfrmMensagem.h"


void WidgetPrompter::mensagem(const PromptMessage &m)
{
    if (m.caixaSistema) {
        // The system box is a modal box like any other: inside the program, over the backdrop,
        // never a window of its own framed by the window manager.
        if (!m.exibir)
            return;
        PromptMessage caixa = m;
        caixa.caixaSistema = false;
        caixa.modal = true;
        TfrmMensagem::Exibir(caixa);
        return;
    }
    TfrmMensagem::Exibir(m);
}

bool WidgetPrompter::confirmar(const PromptQuestion &q)
{
    return TfrmConfirmar::Perguntar(q);
}

bool WidgetPrompter::credenciais(const QString &titulo, const QString &mensagem, bool touch, PromptCredentials &out)
{
    return TfrmCredenciais::ExibirForm(titulo, mensagem, touch, out);
}
