/*
 * Checks that ProcuraRegistro returns the code of a matching row of any store, otherwise the next
 * code of the current store, and -1 for a malformed field name, without showing a message.
 */
#include "core/TMDCore.h"
#include "core/Untfuncoes_registro.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcuraRegistro, FindsAnyStoresRowOrDrawsTheStoresNextCode)
{
    TestDatabase db;
    ScriptedPrompter prompter;
    {
        auto att = db.anexar();
        auto tr = att->startTransaction();
        att->execute(*tr, "CREATE TABLE CLI_TESTE (LOJ_CODIGO INTEGER, CLI_CODIGO INTEGER, CLI_NOME VARCHAR(40))");
        tr->commit();
        auto t2 = att->startTransaction();
        att->execute(*t2, "INSERT INTO CLI_TESTE VALUES (2, 41, 'José')");
        t2->commit();
    }
    TMDCore md;
    md.abrirConexao(db.loja());
    md.iLOJ_CODIGO = 1;
    EXPECT_EQ(Untfuncoes::ProcuraRegistro(md, "CLI_CODIGO", "CLI_TESTE", "CLI_NOME", "José"), 41)
        << "no store filter on the search";
    // Store 1 owns no row, so the new code is 1 and not 42. Nothing is inserted, yet Ana gets 2
    // below: drawing a code already uses it up, so the order of these calls matters.
    EXPECT_EQ(Untfuncoes::ProcuraRegistro(md, "CLI_CODIGO", "CLI_TESTE", "CLI_NOME", "Maria"), 1);
    EXPECT_EQ(Untfuncoes::ProcuraRegistro(md, "CLI_CODIGO", "CLI_TESTE", "CLI_NOME = :N AND LOJ_CODIGO = :L",
                                          SqlParams{{"N", "José"}, {"L", 2}}), 41);
    EXPECT_EQ(Untfuncoes::ProcuraRegistro(md, "CLI_CODIGO", "CLI_TESTE", "CLI_NOME", "Ana"), 2);
    EXPECT_EQ(Untfuncoes::ProcuraRegistro(md, "CLI_CODIGO", "CLI_TESTE", "CLI_NOME; DROP", "x"), -1);
    EXPECT_TRUE(prompter.mensagens.empty());
}

} // namespace
