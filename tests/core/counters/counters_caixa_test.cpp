/*
 * Checks that the cash server's counters follow the same draw, raise and force rules as the
 * store's, but are kept in the cash server's database. The counters reach it through a TMDConexao
 * built over an open store database, so a draw sent to the wrong side would leave a row there.
 */
#include "core/counters/TMDCountersCaixa.h"
#include "core/db/TMDDatabase.h"
#include "core/startup/TMDConexao.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(CashServerCounters, DrawnOnTheCashServerNotOnTheStoreDatabase)
{
    TestDatabase loja;
    TestDatabase caixa;
    ScriptedPrompter prompter;
    TMDDatabase md;
    md.abrirConexao(loja.loja());
    TMDConexao conexao(md);
    TMDCountersCaixa contadores(conexao);
    const QDate dia(2026, 5, 14);

    EXPECT_EQ(contadores.GerarControleDataServidorCaixa(1, dia, "VEN_CONTROLE"), -1) << "not connected";
    EXPECT_EQ(contadores.ExibirControleDataServidorCaixa(1, dia, "VEN_CONTROLE"), 0);

    // From 2, asking for 10 raises the counter; asking for 4 leaves it at 10, and only the forced
    // call lowers it.
    conexao.paramsServidorCaixa = caixa.loja();
    ASSERT_TRUE(conexao.ConectarServidorCaixa());
    EXPECT_EQ(contadores.GerarControleDataServidorCaixa(1, dia, "VEN_CONTROLE"), 1);
    EXPECT_EQ(contadores.GerarControleDataServidorCaixa(1, dia, "VEN_CONTROLE"), 2);
    EXPECT_EQ(contadores.GerarControleDataServidorCaixa(1, dia, "VEN_CONTROLE", 10), 10);
    EXPECT_EQ(contadores.GerarControleDataServidorCaixa(1, dia, "VEN_CONTROLE", 4), 10);
    EXPECT_EQ(contadores.GerarControleDataServidorCaixa(1, dia, "VEN_CONTROLE", 4, true), 4);
    EXPECT_EQ(contadores.ExibirControleDataServidorCaixa(1, dia, "VEN_CONTROLE"), 4);

    auto att = loja.anexar();
    auto tr = att->startTransaction();
    EXPECT_TRUE(att->query(*tr, "SELECT * FROM CONTROLEDATA")->IsEmpty()) << "the store database is untouched";
}

} // namespace
