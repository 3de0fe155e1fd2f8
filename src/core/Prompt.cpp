#include "core/Prompt.h"

#include <cstdio>

namespace {

// Before the user interface exists: messages go to standard error, questions answer "Não".
class FallbackPrompter : public Prompter
{
public:
    void mensagem(const PromptMessage &m) override
    {
        if (!m.exibir)
            return;
        std::fprintf(stderr, "%s: %s\n", qPrintable(m.titulo), qPrintable(m.texto));
    }
    bool confirmar(const PromptQuestion &q) override
    {
        std::fprintf(stderr, "%s [Não]\n", qPrintable(q.texto));
        return false;
    }
    bool credenciais(const QString &, const QString &, bool, PromptCredentials &) override { return false; }
};

FallbackPrompter g_fallback;
Prompter *g_current = nullptr;

} // namespace

namespace PromptService {

void instalar(Prompter *p)
{
    g_current = p;
}

Prompter &atual()
{
    return g_current ? *g_current : static_cast<Prompter &>(g_fallback);
}

} // namespace PromptService
