/*
 * Checks the numbering counters: CONTROLE holds one row per store, CONTROLEDATA one per store and
 * cash date, and each column counts separately. A draw goes through TMDCounters on one connection,
 * and the stored value is read back through another, so only committed numbers count. A table of
 * cases fixes the value rules for both tables. The remaining tests cover refused names, busy rows,
 * the caller's own transaction and several terminals drawing at once, where a number must be
 * neither repeated nor skipped.
 */
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <numeric>
#include <gtest/gtest.h>
#include <thread>

namespace {

const QDate Dia(2026, 5, 14);

// Declaration order matters: contadores is built on md, so md has to come before it, and the
// database comes before both.
class CountersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        md.abrirConexao(db.loja());
        md.aoGravarLogErro = [this](const QString &s) { logErros << s; };
    }

    // The stored value, read through another attachment (like another terminal); -1 when no row.
    qint64 valorGravado(const QString &tabela, const QString &campo, int loja = 1)
    {
        auto att = db.anexar();
        auto tr = att->startTransaction();
        // The date is part of the row's key in CONTROLEDATA only, so the condition and the
        // parameter list must change together. Table and column names are joined into the text
        // because SQL parameters can carry values but not names.
        const QString where = tabela == "CONTROLE" ? "LOJ_CODIGO = :L" : "LOJ_CODIGO = :L AND CAI_DATA = :D";
        SqlParams p{{"L", loja}};
        if (tabela != "CONTROLE")
            p.emplace_back("D", Dia);
        DataSetPtr ds = att->query(*tr, "SELECT " + campo + " AS V FROM " + tabela + " WHERE " + where, p);
        return ds->IsEmpty() ? -1 : ds->FieldByName("V").asInteger();
    }

    TestDatabase db;
    ScriptedPrompter prompter;
    TMDDatabase md;
    TMDCounters contadores{md};
    QStringList logErros;
};

// One draw: the value stored before it, the arguments, and what must be returned and stored. The
// last two differ only when a read finds no row: it returns 0 and must not create one.
struct Caso
{
    const char *nome;
    int inicial;    // -1: no row yet
    int valor;
    bool forcar;
    int retorno;
    int gravado;    // -1: still no row
};

// Without force, 0 draws the next number (5 gives 6, no row gives 1) and a positive value can only
// raise the counter: 8 over 5 gives 8, 3 over 5 leaves 5. With force, the value is written as it
// is, even 0. A negative value only reads, forced or not.
const Caso Casos[] = {
    {"sem linha, proximo", -1, 0, false, 1, 1},
    {"sem linha, valor", -1, 10, false, 10, 10},
    {"sem linha, forcado", -1, 7, true, 7, 7},
    {"sem linha, leitura", -1, -1, false, 0, -1},
    {"proximo", 5, 0, false, 6, 6},
    {"valor acima sobe", 5, 8, false, 8, 8},
    {"valor igual fica", 5, 5, false, 5, 5},
    {"valor abaixo fica", 5, 3, false, 5, 5},
    {"forcado abaixo", 5, 3, true, 3, 3},
    {"forcado a zero", 5, 0, true, 0, 0},
    {"forcado acima", 5, 9, true, 9, 9},
    {"leitura", 5, -1, false, 5, 5},
    {"negativo forcado so le", 5, -1, true, 5, 5},
};

TEST_F(CountersTest, EachCombinationOfValueAndForceOnBothTables)
{
    for (const Caso &c : Casos) {
        for (const QString tabela : {"CONTROLE", "CONTROLEDATA"}) {
            SCOPED_TRACE(std::string(c.nome) + " / " + tabela.toStdString());
            // Each table needs a column of its own, since a name from the other table is refused.
            const QString campo = tabela == "CONTROLE" ? "PRV_CONTROLE" : "VEN_CONTROLE";
            auto att = db.anexar();
            auto tr = att->startTransaction();
            // Clears what the previous case left, so that an inicial of -1 really means no row.
            att->execute(*tr, "DELETE FROM " + tabela);
            if (c.inicial >= 0) {
                if (tabela == "CONTROLE")
                    att->execute(*tr, "INSERT INTO CONTROLE (LOJ_CODIGO, PRV_CONTROLE) VALUES (1, :V)", {{"V", c.inicial}});
                else
                    att->execute(*tr, "INSERT INTO CONTROLEDATA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, :V)",
                                 {{"D", Dia}, {"V", c.inicial}});
            }
            // The draw runs on md's connection: without this commit it would not see the starting
            // row, and would meet the pending delete and insert of this one.
            tr->commit();

            const int r = tabela == "CONTROLE" ? contadores.GerarControle(1, campo, c.valor, c.forcar)
                                               : contadores.GerarControleData(1, Dia, campo, c.valor, c.forcar);
            EXPECT_EQ(r, c.retorno);
            EXPECT_EQ(valorGravado(tabela, campo), c.gravado);
            const int exibido = tabela == "CONTROLE" ? contadores.ExibirControle(1, campo)
                                                     : contadores.ExibirControleData(1, Dia, campo);
            // The display methods give 0 for a missing row, where valorGravado gives -1; max
            // brings the two together.
            EXPECT_EQ(exibido, std::max(c.gravado, 0));
        }
    }
    EXPECT_TRUE(prompter.mensagens.empty());
    EXPECT_TRUE(logErros.isEmpty()) << logErros.join('\n').toStdString();
}

TEST_F(CountersTest, CountersAreKeptPerStoreAndPerCashDate)
{
    EXPECT_EQ(contadores.GerarControle(1, "CLI_CODIGO"), 1);
    EXPECT_EQ(contadores.GerarControle(1, "CLI_CODIGO"), 2);
    EXPECT_EQ(contadores.GerarControle(2, "CLI_CODIGO"), 1);
    EXPECT_EQ(contadores.GerarControle(1, "ARM_CONTROLE"), 1) << "other column of the same row";
    EXPECT_EQ(contadores.GerarControleData(1, Dia, "VEN_CONTROLE"), 1);
    EXPECT_EQ(contadores.GerarControleData(1, Dia, "VEN_CONTROLE"), 2);
    EXPECT_EQ(contadores.GerarControleData(1, Dia.addDays(1), "VEN_CONTROLE"), 1);
    // This is another column than VEN_CONTROLE, so it starts at 1; the lower case must still find
    // it.
    EXPECT_EQ(contadores.GerarControleData(1, Dia, "vme_controle"), 1) << "column names are not case sensitive";
    EXPECT_EQ(contadores.ExibirControle(3, "CLI_CODIGO"), 0) << "no row";
    EXPECT_EQ(contadores.ExibirControleData(1, Dia.addDays(5), "VEN_CONTROLE"), 0);
}

TEST_F(CountersTest, UnknownOrUnsafeColumnIsRefusedWithAClearMessage)
{
    // The whole text must be the name of a column of that table. The second entry begins with a
    // real column name but carries more SQL, the third is empty, and the last exists only in the
    // other table.
    for (const QString campo : {"NAO_EXISTE", "VEN_CONTROLE = 0, LOJ_CODIGO", "", "VEN_CONTROLE"}) {
        SCOPED_TRACE(campo.toStdString());
        prompter.limpar();
        prompter.esperarMensagem(QString("Contador inválido: a tabela CONTROLE não tem a coluna \"%1\".").arg(campo));
        EXPECT_EQ(contadores.GerarControle(1, campo), -1); // VEN_CONTROLE belongs to CONTROLEDATA only
        ASSERT_EQ(prompter.mensagens.size(), 1u);
        EXPECT_EQ(prompter.mensagens[0].texto,
                  QString("Contador inválido: a tabela CONTROLE não tem a coluna \"%1\".").arg(campo));
    }
    prompter.limpar();
    prompter.esperarMensagem("Contador inválido: a tabela CONTROLEDATA não tem a coluna \"CLI_CODIGO\".");
    EXPECT_EQ(contadores.GerarControleData(1, Dia, "CLI_CODIGO"), -1);
    EXPECT_EQ(contadores.GerarControleData(1, QDate(), "VEN_CONTROLE"), -1) << "no cash date";
    // -1 means that the refused calls did not even create the store's row.
    EXPECT_EQ(valorGravado("CONTROLE", "PRV_CONTROLE"), -1) << "nothing written";
}

TEST_F(CountersTest, ARowHeldByAnotherTerminalIsWaitedForThenGivesUp)
{
    // The first draw creates the row, giving the other terminal something to hold.
    ASSERT_EQ(contadores.GerarControle(1, "PRV_CONTROLE"), 1);
    auto outro = db.anexar();
    auto tr = outro->startTransaction();
    // Left uncommitted on purpose: the pending update, which takes the value from 1 to 2, keeps
    // the row locked against the draws below.
    outro->execute(*tr, "UPDATE CONTROLE SET PRV_CONTROLE = PRV_CONTROLE + 1 WHERE LOJ_CODIGO = 1");

    contadores.iEsperaControleMs = 300;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(contadores.GerarControle(1, "PRV_CONTROLE"), -1);
    // Shows that the draw kept trying for the whole limit instead of giving up at the first
    // conflict.
    EXPECT_GE(t.elapsed(), 300);
    ASSERT_FALSE(logErros.isEmpty());
    EXPECT_TRUE(logErros.last().startsWith("Erro ao gerar o controle CONTROLE.PRV_CONTROLE"));
    EXPECT_TRUE(prompter.mensagens.empty()) << "a busy counter is not an error box";

    // Released while we wait: the draw goes on from the other terminal's number.
    contadores.iEsperaControleMs = 10000;
    // Commits from a second thread because the draw below blocks this one. The 200 ms let the draw
    // start waiting first, and the 10 s limit leaves ample room after the release.
    std::thread liberar([&] {
        QThread::msleep(200);
        tr->commit();
    });
    // The other terminal's commit stored 2, so the next number is 3. A draw working from the value
    // seen before the wait would return 2 and repeat a number.
    EXPECT_EQ(contadores.GerarControle(1, "PRV_CONTROLE"), 3);
    // Must be joined before tr and outro go out of scope, since the thread uses them by reference.
    liberar.join();
}

TEST_F(CountersTest, TheCallersOpenTransactionIsNeitherCommittedNorRolledBack)
{
    {
        // The work table is created and committed on a separate connection, so the rollback below
        // can undo only the inserted row and not the table.
        auto att = db.anexar();
        auto tr = att->startTransaction();
        att->execute(*tr, "CREATE TABLE TRABALHO_TESTE (ID INTEGER NOT NULL PRIMARY KEY)");
        tr->commit();
    }
    // The caller's transaction has pending work when the number is drawn. Cancelling it afterwards
    // removes the inserted row but not the number, so the draw must commit in a transaction of its
    // own.
    md.IniciarTransacao(TMDDatabase::ibtAuxiliar);
    ASSERT_EQ(md.ExecutarSQL("INSERT INTO TRABALHO_TESTE (ID) VALUES (1)", 0, TMDDatabase::ibtAuxiliar),
              TMDDatabase::rsOk);
    EXPECT_EQ(contadores.GerarControleData(1, Dia, "OIM_CONTROLE"), 1);
    EXPECT_TRUE(md.TransacaoAberta(TMDDatabase::ibtAuxiliar));
    md.CancelarTransacao(TMDDatabase::ibtAuxiliar);
    EXPECT_EQ(valorGravado("CONTROLEDATA", "OIM_CONTROLE"), 1) << "the number stays drawn";
    auto att = db.anexar();
    auto tr = att->startTransaction();
    EXPECT_TRUE(att->query(*tr, "SELECT * FROM TRABALHO_TESTE")->IsEmpty());
}

// Several terminals (each its own attachment) draw from one counter at once: every number once.
TEST_F(CountersTest, ConcurrentTerminalsNeverDrawTheSameNumber)
{
    constexpr int Terminais = 6;
    constexpr int PorTerminal = 40;
    for (const bool porData : {false, true}) {
        SCOPED_TRACE(porData ? "CONTROLEDATA" : "CONTROLE");
        // Sized before the threads start, and each thread appends only to its own entry, so no
        // lock is needed.
        std::vector<std::vector<int>> sorteados(Terminais);
        std::atomic<int> prontos{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < Terminais; ++i) {
            // The index is copied because the loop goes on changing it; the rest is used by
            // reference and outlives the threads, which are joined below.
            threads.emplace_back([&, i] {
                TMDDatabase terminal;
                terminal.abrirConexao(db.loja());
                TMDCounters c(terminal);
                ++prontos;
                // Holds every terminal until all are connected, so that the draws really overlap.
                while (prontos < Terminais)
                    std::this_thread::yield();
                // Store 7 has no row yet, so the terminals also compete to create it with their
                // first draws.
                for (int n = 0; n < PorTerminal; ++n)
                    sorteados[i].push_back(porData ? c.GerarControleData(7, Dia, "VBA_CONTROLE")
                                                   : c.GerarControle(7, "VCL_CONTROLE"));
            });
        }
        for (auto &t : threads)
            t.join();
        std::vector<int> todos;
        for (const auto &v : sorteados) {
            // is_sorted lets equal neighbours pass; repeated numbers are caught by the 1..N check
            // below.
            EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << "each terminal sees its numbers grow";
            todos.insert(todos.end(), v.begin(), v.end());
        }
        std::sort(todos.begin(), todos.end());
        // 6 terminals with 40 draws each must give 1 to 240. A repeat or a gap shifts the sorted
        // list, and a failed draw shows up as -1 at its start.
        ASSERT_EQ(todos.size(), size_t(Terminais * PorTerminal));
        for (int n = 0; n < Terminais * PorTerminal; ++n)
            ASSERT_EQ(todos[size_t(n)], n + 1) << "every number 1..N exactly once";
    }
}

// The sale's number and the counter number of a new sale drawn together, in one transaction.
TEST_F(CountersTest, SeveralCountersOfOneRowAreDrawnTogether)
{
    // The results come back in the order of this list.
    const QStringList campos{"VEN_CONTROLE", "VBA_CONTROLE"};
    EXPECT_EQ(contadores.GerarControlesData(1, Dia, campos), (std::vector<int>{1, 1})) << "first use of the row";
    // Moves one counter ahead alone, so the next pair is 2 and 3: a version that gave both columns
    // one shared number would be noticed.
    EXPECT_EQ(contadores.GerarControleData(1, Dia, "VBA_CONTROLE"), 2);
    EXPECT_EQ(contadores.GerarControlesData(1, Dia, campos), (std::vector<int>{2, 3})) << "each raised from its own value";
    EXPECT_EQ(valorGravado("CONTROLEDATA", "VEN_CONTROLE"), 2);
    EXPECT_EQ(valorGravado("CONTROLEDATA", "VBA_CONTROLE"), 3);
    EXPECT_EQ(contadores.GerarControlesData(2, Dia, campos), (std::vector<int>{1, 1})) << "another store";

    prompter.esperarMensagem("Contador inválido: a tabela CONTROLEDATA não tem a coluna \"NAO_EXISTE\".");
    // The valid column comes first in the list, yet it must not be drawn either: names are
    // accepted or refused as a whole. The check that VEN_CONTROLE is still 2 proves it.
    EXPECT_TRUE(contadores.GerarControlesData(1, Dia, {"VEN_CONTROLE", "NAO_EXISTE"}).empty());
    EXPECT_TRUE(contadores.GerarControlesData(1, QDate(), campos).empty()) << "no cash date";
    EXPECT_EQ(valorGravado("CONTROLEDATA", "VEN_CONTROLE"), 2) << "nothing drawn by a refused call";
}

// Terminals drawing the pair and terminals drawing one of them at once still share every number.
TEST_F(CountersTest, ConcurrentPairAndSingleDrawsNeverRepeatANumber)
{
    // Terminals 0 and 2 draw the pair, 1 and 3 only VBA_CONTROLE. With 30 draws each, VEN_CONTROLE
    // ends at 60 and VBA_CONTROLE at 120.
    constexpr int Terminais = 4;
    constexpr int PorTerminal = 30;
    std::vector<std::vector<int>> ven(Terminais), vba(Terminais);
    std::atomic<int> prontos{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < Terminais; ++i) {
        threads.emplace_back([&, i] {
            TMDDatabase terminal;
            terminal.abrirConexao(db.loja());
            TMDCounters c(terminal);
            ++prontos;
            while (prontos < Terminais)
                std::this_thread::yield();
            for (int n = 0; n < PorTerminal; ++n) {
                if (i % 2 == 0) {
                    const std::vector<int> par = c.GerarControlesData(7, Dia, {"VEN_CONTROLE", "VBA_CONTROLE"});
                    // Inside a thread's lambda a failed ASSERT ends only that lambda; the other
                    // terminals go on and the joins still complete.
                    ASSERT_EQ(par.size(), 2u);
                    ven[i].push_back(par[0]);
                    vba[i].push_back(par[1]);
                } else {
                    vba[i].push_back(c.GerarControleData(7, Dia, "VBA_CONTROLE"));
                }
            }
        });
    }
    for (auto &t : threads)
        t.join();
    // The two counters have different totals, so each list is checked against its own length.
    for (const auto *numeros : {&ven, &vba}) {
        std::vector<int> todos;
        for (const auto &v : *numeros)
            todos.insert(todos.end(), v.begin(), v.end());
        std::sort(todos.begin(), todos.end());
        for (size_t n = 0; n < todos.size(); ++n)
            ASSERT_EQ(todos[n], int(n) + 1) << "every number 1..N exactly once";
    }
    // The loop above would also accept a list that is too short, so the number of VBA_CONTROLE
    // draws is checked separately. The size_t start value makes accumulate add up in size_t.
    EXPECT_EQ(std::accumulate(vba.begin(), vba.end(), size_t(0), [](size_t a, const auto &v) { return a + v.size(); }),
              size_t(Terminais * PorTerminal));
}

} // namespace
