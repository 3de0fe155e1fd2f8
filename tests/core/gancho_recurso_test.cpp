// Calling a hook that may be empty: filled it runs; empty and asked for by the settings the
// operator is told and the answer is "not done"; empty and not asked for nothing is said.
#include "core/GanchoRecurso.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

struct GanchosTeste
{
    static constexpr const char *Registro = "GanchosTeste";
    Gancho<int(int)> dobro{Registro, "dobro"};
    Gancho<void()> aviso{Registro, "aviso"};
};

TEST(GanchoRecurso, CallsAFilledHookAndTellsOnlyWhenAnEmptyOneIsAskedFor)
{
    struct Caso
    {
        const char *nome;
        bool preenchido;
        bool pedido;
        bool avisa;
    };
    const Caso casos[] = {
        {"filled, asked", true, true, false},
        {"filled, not asked", true, false, false},
        {"empty, asked", false, true, true},
        {"empty, not asked", false, false, false},
    };
    const QString texto = QStringLiteral("A conferência ainda não está disponível neste terminal.");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ScriptedPrompter prompter;
        if (c.avisa)
            prompter.esperarMensagem(texto).esperarMensagem(texto);
        GanchosTeste g;
        int avisos = 0;
        if (c.preenchido) {
            g.dobro = [](int x) { return 2 * x; };
            g.aviso = [&] { ++avisos; };
        }
        const Recurso recurso{c.pedido, QStringLiteral("A conferência")};
        const std::optional<int> r = chamarOuAvisar(g.dobro, recurso, 21);
        const bool feito = chamarOuAvisar(g.aviso, recurso);
        EXPECT_EQ(r.has_value(), c.preenchido);
        EXPECT_EQ(r.value_or(0), c.preenchido ? 42 : 0);
        EXPECT_EQ(feito, c.preenchido);
        EXPECT_EQ(avisos, c.preenchido ? 1 : 0);
        EXPECT_EQ(prompter.mensagens.size(), c.avisa ? 2u : 0u) << prompter.textos().join('|').toStdString();
    }
}

} // namespace
