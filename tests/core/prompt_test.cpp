// The scripted operator that every other test relies on: it must fail a test that meets a
// message, question or authorisation it did not script, and one that leaves part of its script unused.
#include "core/Untfuncoes_dialog.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest-spi.h>

namespace {

// Messages and questions are scripted apart: the answer is set after both messages yet used
// between them. The second message is matched by a fragment, so its number need not be known
// beforehand.
TEST(ScriptedPrompterTeste, ScriptedMessagesPassInOrderAndAreRecorded)
{
    ScriptedPrompter p;
    p.esperarMensagem("Primeira.").esperarMensagemContendo("segunda");
    p.responder(true, "Continua?");
    Untfuncoes::Mensagem("ATENÇÃO", "Primeira.");
    EXPECT_TRUE(Untfuncoes::Confirmar("Continua?"));
    Untfuncoes::Mensagem("ATENÇÃO", "A segunda, com um número: 42.");
    EXPECT_EQ(p.textos(), (QStringList{"Primeira.", "A segunda, com um número: 42."}));
    EXPECT_EQ(p.perguntas, QStringList{"Continua?"});
    EXPECT_TRUE(p.semRespostasPendentes());
}

TEST(ScriptedPrompterTeste, AnUnscriptedMessageFailsTheTest)
{
    // The macro wants exactly one failure, holding the given text. The prompter lives inside the
    // block so that what its destructor reports is counted as well.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter p;
            Untfuncoes::Mensagem("ATENÇÃO", "Ninguém esperava.");
        },
        "Mensagem inesperada: \"Ninguém esperava.\"");
    // "Esta." is still shown after the wrong message to use up the script; left over, it would add
    // a second failure when the prompter goes away.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter p;
            p.esperarMensagem("Esta.");
            Untfuncoes::Mensagem("ATENÇÃO", "Outra.\rLinha dois.");
            Untfuncoes::Mensagem("ATENÇÃO", "Esta.");
        },
        "\"Outra.\\rLinha dois.\"; a próxima esperada era \"Esta.\"");
}

TEST(ScriptedPrompterTeste, UnusedScriptFailsWhenThePrompterGoesAway)
{
    // Nothing is shown inside the block, so the failure can only come from the prompter's end.
    EXPECT_NONFATAL_FAILURE({ ScriptedPrompter p; p.esperarMensagem("Nunca mostrada."); },
                            "Mensagem esperada não mostrada: \"Nunca mostrada.\"");
    EXPECT_NONFATAL_FAILURE({ ScriptedPrompter p; p.responder(false, "Apagar?"); },
                            "Resposta não usada (não) à pergunta \"Apagar?\"");
    EXPECT_NONFATAL_FAILURE({ ScriptedPrompter p; p.autorizar("GERENTE", "1"); }, "Autorização não usada de GERENTE");
}

TEST(ScriptedPrompterTeste, UnscriptedQuestionAndAuthorisationFailAndAnswerNo)
{
    // Tests the answer too: were it yes, the inner EXPECT_FALSE would add a second failure and the
    // macro would reject the pair.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter p;
            EXPECT_FALSE(Untfuncoes::Confirmar("Imprime?"));
        },
        "Pergunta inesperada: \"Imprime?\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter p;
            PromptCredentials c;
            EXPECT_FALSE(PromptService::atual().credenciais("AUTORIZAÇÃO", "Cancelamento", false, c));
        },
        "Autorização inesperada: \"Cancelamento\"");
}

TEST(ScriptedPrompterTeste, AnAllowedMessageMayComeAnyNumberOfTimes)
{
    ScriptedPrompter p;
    // An allowed message stands outside the expected order: it may come before "Pronto." without
    // using up that entry, and it is still recorded, which makes three.
    p.permitirMensagem("Aguarde...");
    p.esperarMensagem("Pronto.");
    Untfuncoes::Mensagem("AGUARDE", "Aguarde...", false, false);
    Untfuncoes::Mensagem("AGUARDE", "Aguarde...", false, false);
    Untfuncoes::Mensagem("ATENÇÃO", "Pronto.");
    EXPECT_EQ(p.mensagens.size(), 3u);
}

TEST(ScriptedPrompterTeste, AnInnerPrompterGivesTheOuterOneBack)
{
    ScriptedPrompter fora;
    {
        ScriptedPrompter dentro;
        dentro.esperarMensagem("Dentro.");
        Untfuncoes::Mensagem("ATENÇÃO", "Dentro.");
    }
    // Scripted only after dentro is gone: the next message must reach fora again, and its record
    // must not hold the one shown to the inner prompter.
    fora.esperarMensagem("Fora.");
    Untfuncoes::Mensagem("ATENÇÃO", "Fora.");
    EXPECT_EQ(fora.textos(), QStringList{"Fora."});
}

} // namespace
