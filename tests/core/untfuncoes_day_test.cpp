/*
 * Checks that DiaAberto returns the earliest day a store has open, and an invalid date when it has
 * none. The table is built through a separate attachment, then filled and queried through
 * TMDDatabase.
 */
#include "core/Untfuncoes_day.h"
#include "core/db/TMDDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(DiaAberto, GivesTheStoresOpenDay)
{
    TestDatabase db;
    ScriptedPrompter prompter;
    {
        // The block commits and lets go of this attachment before md connects, so md starts with
        // the finished table.
        auto att = db.anexar();
        auto tr = att->startTransaction();
        att->execute(*tr, "RECREATE TABLE CAIXASITUACAO (LOJ_CODIGO INTEGER NOT NULL, CAI_DATA DATE NOT NULL, "
                          "CAI_ABERTO CHAR(1), PRIMARY KEY (LOJ_CODIGO, CAI_DATA))");
        tr->commit();
    }
    TMDDatabase md;
    md.abrirConexao(db.loja());
    ASSERT_EQ(md.ExecutarSQL("INSERT INTO CAIXASITUACAO VALUES (1, '2026-03-01', 'N')", 3, 1), TMDDatabase::rsOk);
    ASSERT_EQ(md.ExecutarSQL("INSERT INTO CAIXASITUACAO VALUES (1, '2026-03-03', 'S')", 3, 1), TMDDatabase::rsOk);
    // Inserted after 3 March on purpose: the expected 2 March must come from date order, not
    // insertion order.
    ASSERT_EQ(md.ExecutarSQL("INSERT INTO CAIXASITUACAO VALUES (1, '2026-03-02', 'S')", 3, 1), TMDDatabase::rsOk);
    ASSERT_EQ(md.ExecutarSQL("INSERT INTO CAIXASITUACAO VALUES (2, '2026-03-01', 'N')", 3, 1), TMDDatabase::rsOk);

    QDate d;
    EXPECT_TRUE(Untfuncoes::DiaAberto(md, 1, d));
    EXPECT_EQ(d, QDate(2026, 3, 2));
    // Store 2 has just a closed day; d still holds store 1's answer and must be cleared.
    EXPECT_FALSE(Untfuncoes::DiaAberto(md, 2, d));
    EXPECT_FALSE(d.isValid());
    EXPECT_FALSE(Untfuncoes::DiaAberto(1, d));   // no central data module
    EXPECT_TRUE(prompter.mensagens.empty());
}
