#pragma once
// The prompter the program installs at start: the real message, yes/no and authorisation dialogs.
#include "core/Prompt.h"

class WidgetPrompter : public Prompter
{
public:
    void mensagem(const PromptMessage &m) override;
    bool confirmar(const PromptQuestion &q) override;
    bool credenciais(const QString &titulo, const QString &mensagem, bool touch, PromptCredentials &out) override;
};
