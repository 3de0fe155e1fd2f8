/*
 * Checks how audit entries are written and what happens when they can't be. The fixture pairs a
 * shop database, on which the code under test runs its transactions, with a separate log database,
 * and reads results back through fresh connections, so a row counts only once it is committed.
 * Failures are looked for in the general text log, which a successful run must leave empty. The
 * later tests need no database: they follow a running daily total kept in an enciphered file,
 * including a damaged file, a held lock and several threads adding at once.
 */
#include "logs_support.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDir>
#include <QLockFile>
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace {

// Undoes the cipher with the StringBasica key, so the tests compare readable text and don't depend
// on the exact stored characters.
QString decifrar(const QString &s)
{
    return Untfuncoes::Descriptografar(s, U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));
}

// Members are destroyed in reverse order, so `t`, which holds the open connection, goes before the
// prompter and the databases it works on.
class DbLogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t.banco.abrirConexao(db.loja());
        t.logs.DefinirBancoLog(db.log());
    }
    // Opens its own connection on each call and so sees committed rows only. The connection and
    // transaction end on return, while callers go on reading the dataset. Ordering by LOG_CODIGO
    // lets the tests match rows to the order of the calls.
    DataSetPtr linhasLog()
    {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        return att->query(*tr, "SELECT * FROM LOG ORDER BY LOG_CODIGO");
    }
    TestDatabase db;
    ScriptedPrompter prompter;
    TerminalDeTeste t;
};

TEST_F(DbLogsTest, AuditRowIsWrittenWithItsColumnsEnciphered)
{
    t.id.sUSU_NOME = "João Gerente";
    const QDate dia = QDate::currentDate();
    t.logs.GravarLogBD(1, 39, 2, "Alteração da faixa de cartões 100-200");
    t.logs.GravarLogBD(1, 113, 4, "Redução Z");

    DataSetPtr ds = linhasLog();
    ASSERT_EQ(ds->RecordCount(), 2);
    ds->First();
    EXPECT_EQ(ds->FieldByName("LOJ_CODIGO").asInteger(), 1);
    EXPECT_EQ(ds->FieldByName("LOG_DATA").asDate(), dia);
    // The clock moves between the write and this check, so a difference of up to five seconds is
    // accepted.
    EXPECT_LE(qAbs(ds->FieldByName("LOG_HORA").asTime().secsTo(QTime::currentTime())), 5);
    // The terminal number is not an argument of GravarLogBD; the row gets it from the terminal's
    // own identification.
    EXPECT_EQ(ds->FieldByName("LOG_PDV").asInteger(), 3);
    EXPECT_EQ(ds->FieldByName("MOD_CODIGO").asInteger(), 39);
    EXPECT_EQ(ds->FieldByName("LAC_CODIGO").asInteger(), 2);
    // Both halves are needed: the stored text must differ from the plain one, and deciphering it
    // must give the plain one back.
    EXPECT_NE(ds->FieldByName("LOG_DESCRICAO").asString(), "Alteração da faixa de cartões 100-200") << "stored enciphered";
    EXPECT_NE(ds->FieldByName("LOG_USUARIO").asString(), "João Gerente");
    EXPECT_EQ(decifrar(ds->FieldByName("LOG_DESCRICAO").asString()), "Alteração da faixa de cartões 100-200");
    EXPECT_EQ(decifrar(ds->FieldByName("LOG_USUARIO").asString()), "João Gerente");
    EXPECT_EQ(decifrar(ds->FieldByName("LOG_IP").asString()), "192.168.0.10");
    ds->Next();
    EXPECT_EQ(ds->FieldByName("MOD_CODIGO").asInteger(), 113);
    EXPECT_TRUE(t.geral().isEmpty());
}

// A bulk change's rows go many to a statement: every text arrives whole, enciphered, in order,
// short and long mixed (a long one narrows its block), and the progress reaches the total.
TEST_F(DbLogsTest, ABulkChangesRowsArriveWholeAndInOrder)
{
    t.id.sUSU_NOME = "Ana";
    QStringList textos;
    // The long text sits in the middle, with short ones on both sides, so blocks before and after
    // it are covered too. Its letter takes two bytes in UTF-8, so a length counted in characters
    // and one counted in bytes differ.
    for (int i = 0; i < 257; ++i)
        textos << (i == 130 ? QString(3000, QChar(u'ç')) : QStringLiteral("PROD: %1 - VLR ANT: 4,50 - VLR: 4,95").arg(i));
    std::vector<std::pair<int, int>> progresso;
    t.logs.GravarLogBDLote(1, 41, 2, textos, [&](int feito, int total) { progresso.emplace_back(feito, total); });

    DataSetPtr ds = linhasLog();
    // Stops the test on a wrong count, which also keeps `textos[i]` in range in the loop below.
    ASSERT_EQ(ds->RecordCount(), textos.size());
    int i = 0;
    for (ds->First(); !ds->Eof(); ds->Next(), ++i) {
        ASSERT_EQ(decifrar(ds->FieldByName("LOG_DESCRICAO").asString()), textos[i]) << i;
        EXPECT_EQ(ds->FieldByName("MOD_CODIGO").asInteger(), 41);
        EXPECT_EQ(ds->FieldByName("LAC_CODIGO").asInteger(), 2);
        EXPECT_EQ(decifrar(ds->FieldByName("LOG_USUARIO").asString()), "Ana");
    }
    // At least three reports must come, each with a higher count than the one before, and the last
    // must be exactly 257 of 257. Reporting the same count twice would fail.
    ASSERT_GE(progresso.size(), 3u) << "the bar moves while the rows are written";
    for (size_t k = 1; k < progresso.size(); ++k)
        EXPECT_GT(progresso[k].first, progresso[k - 1].first);
    EXPECT_EQ(progresso.back(), std::make_pair(257, 257));
    EXPECT_TRUE(t.geral().isEmpty());
}

// The audit row must survive the rollback of the caller's transaction 1, so it can't be written
// inside that transaction.
TEST_F(DbLogsTest, IndependentOfTheCallersTransaction)
{
    t.banco.IniciarTransacao(1);
    t.logs.GravarLogBD(1, 138, 4, "Suprimento");
    t.banco.CancelarTransacao(1);
    EXPECT_EQ(linhasLog()->RecordCount(), 1);
}

TEST_F(DbLogsTest, FailuresGoToTheTextLogAndNeverToTheCaller)
{
    t.logs.GravarLogBD(1, 70000, 4, "fora da faixa"); // MOD_CODIGO overflows its column: the insert fails
    t.logs.DefinirBancoLog({});
    t.logs.GravarLogBD(1, 5, 4, "sem banco de log");
    FbConnectionParams inexistente;
    inexistente.database = t.id.sPathDados + "naoexiste/MendroLog.fdb";
    t.logs.DefinirBancoLog(inexistente);
    t.logs.GravarLogBD(1, 6, 4, "banco inexistente");

    // linhasLog goes to the fixture's log database, not to the one last given to `t.logs`, so the
    // count is still that of the real table.
    EXPECT_EQ(linhasLog()->RecordCount(), 0);
    const QStringList g = t.geral();
    // One line per failed call, in call order: first the insert the database refused, then the two
    // calls that had no usable database. The carriage return before the SQL keeps the first entry
    // within a single line.
    ASSERT_EQ(g.size(), 3);
    EXPECT_TRUE(g[0].contains("Erro ao gravar no MendroLog.fdb ")) << g[0].toStdString();
    EXPECT_TRUE(g[0].contains("\rSQL = INSERT INTO LOG ("));
    EXPECT_TRUE(g[0].contains("LOG_DESCRICAO=fora da faixa")) << "the lost row can be found in the text log";
    for (int i : {1, 2}) {
        EXPECT_TRUE(g[i].contains("Erro ao executar GravarLogBD. (Sql = INSERT INTO LOG (")) << g[i].toStdString();
        EXPECT_TRUE(g[i].contains(") Mensagem Original: "));
    }
    // The operator is shown no message for a lost audit row.
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST_F(DbLogsTest, DatabaseHooksWriteTheErrorLogAndTheSwitchableTransactionLog)
{
    const QString arquivoBanco = t.id.sPathLogPDV + "Mendro_" + QDate::currentDate().toString("yyyy-MM-dd") + "_BANCO_PDV_03.LOG";
    t.banco.IniciarTransacao(1);
    t.banco.ConfirmarTransacao(1);
    // Must be checked before the switch goes on, since the next transaction creates the file.
    EXPECT_FALSE(QFile::exists(arquivoBanco)) << "the switch is off by default";

    t.logs.bLogBanco = true;
    t.banco.IniciarTransacao(2);
    t.banco.CancelarTransacao(2);
    const QStringList l = TerminalDeTeste::linhas(arquivoBanco);
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].endsWith("Log_Banco IniciarTransacao componente 2"));
    EXPECT_TRUE(l[1].endsWith("Log_Banco CancelarTransacao componente 2"));

    prompter.limpar();
    // The expected message is declared before the statement runs, because the failure shows it
    // during ExecutarSQL.
    prompter.esperarMensagemContendo("-Table unknown\n-TABELA_QUE_NAO_EXISTE\n");
    EXPECT_EQ(t.banco.ExecutarSQL("INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1)", 3, 1), TMDDatabase::rsErro);
    // A single line here also shows that the transaction entries above went to their own file and
    // not to the general log.
    ASSERT_EQ(t.geral().size(), 1);
    EXPECT_TRUE(t.geral()[0].contains("Erro ao executar a função ExecutarSQL. Msg: "));
}

TEST_F(DbLogsTest, LogonStampsTodayInTheTerminalRow)
{
    {
        auto att = db.anexar();
        auto tr = att->startTransaction();
        if (att->query(*tr, "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADPDV'")->IsEmpty()) {
            att->execute(*tr, "CREATE TABLE CADPDV (LOJ_CODIGO INTEGER NOT NULL, PDV_CODIGO SMALLINT NOT NULL, "
                              "PDV_DTULTLOGON DATE, PRIMARY KEY (LOJ_CODIGO, PDV_CODIGO))");
            // Firebird lets a new table be used only after the transaction that created it
            // commits, hence the commit and the new transaction before the inserts.
            tr->commit();
            tr = att->startTransaction();
        }
        att->execute(*tr, "DELETE FROM CADPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO IN (3, 4)");
        att->execute(*tr, "INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DTULTLOGON) VALUES (1, 3, :D)", {{"D", QDate(2020, 1, 1)}});
        // Terminal 4 is the control: its old date must still be there after terminal 3 logs on.
        att->execute(*tr, "INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DTULTLOGON) VALUES (1, 4, :D)", {{"D", QDate(2020, 1, 1)}});
        tr->commit();
    }
    EXPECT_TRUE(t.logs.RegistrarLogonPDV());
    auto att = db.anexar();
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr, "SELECT PDV_CODIGO, PDV_DTULTLOGON FROM CADPDV WHERE LOJ_CODIGO = 1 ORDER BY PDV_CODIGO");
    ds->Locate("PDV_CODIGO", {3});
    EXPECT_EQ(ds->FieldByName("PDV_DTULTLOGON").asDate(), QDate::currentDate());
    ds->Locate("PDV_CODIGO", {4});
    EXPECT_EQ(ds->FieldByName("PDV_DTULTLOGON").asDate(), QDate(2020, 1, 1)) << "only this terminal";
}

TEST_F(DbLogsTest, ChangedPastSaleIsMarkedOncePerDay)
{
    t.id.iLOJ_CODIGO = 4;
    t.id.dCAI_DATA = QDate(2026, 5, 20);
    // Rolled back below; the marks must remain, as they are not part of this transaction.
    t.banco.IniciarTransacao(1); // the caller's open work is not involved
    EXPECT_TRUE(t.logs.InsereLogAlteracao(321, QDate(2026, 5, 14)));
    // Returns true without adding a row, so the three calls leave two rows.
    EXPECT_TRUE(t.logs.InsereLogAlteracao(321, QDate(2026, 5, 14))) << "already marked";
    EXPECT_TRUE(t.logs.InsereLogAlteracao(322, QDate(2026, 5, 14)));
    t.banco.CancelarTransacao(1);
    auto att = db.anexar();
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr, "SELECT * FROM VENDALOGALTERACAO ORDER BY VEN_CONTROLE");
    ASSERT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->FieldByName("LOJ_CODIGO").asInteger(), 4);
    EXPECT_EQ(ds->FieldByName("VLA_DATA").asDate(), QDate(2026, 5, 20));
    EXPECT_EQ(ds->FieldByName("CAI_DATA").asDate(), QDate(2026, 5, 14));
    EXPECT_EQ(ds->FieldByName("VEN_CONTROLE").asInteger(), 321);
    EXPECT_TRUE(t.geral().isEmpty());
}

// Another terminal inserting the same mark and not yet committed: its row may still vanish, so
// the mark is recorded only once that terminal ends.
TEST_F(DbLogsTest, AMarkAnotherTerminalHoldsUncommittedIsNotTakenAsRecorded)
{
    // Store and date must equal the literals in `marca`; otherwise the two inserts would not
    // collide on the same mark.
    t.id.iLOJ_CODIGO = 4;
    t.id.dCAI_DATA = QDate(2026, 5, 20);
    const char *marca = "INSERT INTO VENDALOGALTERACAO (LOJ_CODIGO, VLA_DATA, CAI_DATA, VEN_CONTROLE) "
                        "VALUES (4, '2026-05-20', '2026-05-14', 321)";
    auto outro = db.anexar();
    {
        auto tr = outro->startTransaction();
        outro->execute(*tr, marca);
        // The blocking transaction belongs to this same thread, so the call has to give up by
        // itself; waiting without limit would hang the test.
        EXPECT_FALSE(t.logs.InsereLogAlteracao(321, QDate(2026, 5, 14))) << "held the whole time";
        ASSERT_FALSE(t.geral().isEmpty());
        EXPECT_TRUE(t.geral().last().contains("InsereLogAlteracao")) << t.geral().last().toStdString();
    } // the other terminal gives up: its row goes
    {
        auto tr = outro->startTransaction();
        outro->execute(*tr, marca);
        // Rolls back from a second thread while the call below is waiting. The thread uses `tr` by
        // reference, so it is joined before the block ends.
        std::thread desiste([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            tr->rollback();
        });
        EXPECT_TRUE(t.logs.InsereLogAlteracao(321, QDate(2026, 5, 14))) << "written once the other one ended";
        desiste.join();
    }
    auto tr = outro->startTransaction();
    EXPECT_EQ(outro->query(*tr, "SELECT COUNT(*) AS N FROM VENDALOGALTERACAO WHERE VEN_CONTROLE = 321")
                  ->FieldByName("N").asInteger(),
              1);
}

// ---- audit total ----

TEST(AuditTotal, RunningTotalPerDayInAnEncipheredFile)
{
    TerminalDeTeste t;
    const QDate dia(2026, 5, 14);
    Currency v;
    t.logs.LerValorAuditoria(dia, v);
    EXPECT_EQ(v, Currency());

    EXPECT_TRUE(t.logs.GravarAuditoria(dia, Currency::fromString("10,50")));
    // 10,50 - 3,26 = 7,24, stored as 724 cents padded to eight digits: "00000724".
    EXPECT_TRUE(t.logs.GravarAuditoria(dia, -Currency::fromString("3,255")));  // rounds to cents: -3,26
    // Goes to another day's file; added to the same one, the total would read 8,24.
    EXPECT_TRUE(t.logs.GravarAuditoria(dia.addDays(1), Currency::fromString("1,00")));

    const QString arquivo = t.id.sPathAuditoria + "mq00501214052026.sys";
    EXPECT_EQ(t.logs.ArquivoAuditoria(dia), arquivo);
    const QStringList l = TerminalDeTeste::linhas(arquivo);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].size(), 8);
    EXPECT_NE(l[0], "00000724") << "enciphered";
    EXPECT_EQ(decifrar(l[0]), "00000724");
    t.logs.LerValorAuditoria(dia, v);
    EXPECT_EQ(v, Currency::fromString("7,24"));

    EXPECT_TRUE(t.logs.GravarAuditoria(dia, -Currency::fromString("8,74")));
    // 7,24 - 8,74 = -1,50; the minus sign takes one of the eight positions.
    EXPECT_EQ(decifrar(TerminalDeTeste::linhas(arquivo)[0]), "-0000150");
    t.logs.LerValorAuditoria(dia, v);
    EXPECT_EQ(v, -Currency::fromString("1,50"));

    EXPECT_TRUE(t.logs.GravarAuditoria(dia, Currency::fromString("1234567,01")));
    t.logs.LerValorAuditoria(dia, v);
    // -1,50 + 1234567,01 = 1234565,51, which is 123456551 cents: nine digits, so the width of
    // eight is a minimum and not a limit.
    EXPECT_EQ(v, Currency::fromString("1234565,51")) << "a total beyond 8 digits is kept whole";
    EXPECT_TRUE(QDir(t.id.sPathAuditoria).entryList({"*.tmp*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST(AuditTotal, ADamagedOrBusyFileIsNotOverwritten)
{
    TerminalDeTeste t;
    const QDate dia(2026, 5, 14);
    ASSERT_TRUE(t.logs.GravarAuditoria(dia, Currency(5)));
    const QString arquivo = t.logs.ArquivoAuditoria(dia);

    // Shortens the wait for the lock, so the refused write returns quickly.
    t.logs.iEsperaAuditoriaMs = 200;
    {
        // Released at the end of the block, so the refusal further down comes from the file's
        // content and not from the lock.
        QLockFile outroTerminal(arquivo + ".lck");
        ASSERT_TRUE(outroTerminal.lock());
        EXPECT_FALSE(t.logs.GravarAuditoria(dia, Currency(1)));
        Currency v;
        t.logs.LerValorAuditoria(dia, v);
        EXPECT_EQ(v, Currency(5)) << "reading is not blocked by a writer";
    }
    ASSERT_EQ(t.geral().size(), 1);
    EXPECT_TRUE(t.geral()[0].contains("Erro na função GravarAuditoria: arquivo ocupado"));

    writeAll(arquivo, "lixo\n");
    EXPECT_FALSE(t.logs.GravarAuditoria(dia, Currency(1)));
    EXPECT_EQ(TerminalDeTeste::linhas(arquivo), QStringList{"lixo"});
    // Starts at 9 so that the zero expected below proves the read reset the value instead of
    // leaving it untouched.
    Currency v(9);
    t.logs.LerValorAuditoria(dia, v);
    EXPECT_EQ(v, Currency());
}

TEST(AuditTotal, TerminalsAddingAtOnceLoseNothing)
{
    TerminalDeTeste base;
    const QDate dia(2026, 5, 14);
    constexpr int Terminais = 4, Vezes = 25;
    std::vector<std::thread> threads;
    std::atomic<int> falhas{0};
    for (int i = 0; i < Terminais; ++i)
        threads.emplace_back([&] {
            // Each thread has its own objects and shares only the identification and the day's
            // file, like separate terminals.
            TMDDatabase banco;
            TMDLogs logs(banco, base.id);
            for (int n = 0; n < Vezes; ++n)
                if (!logs.GravarAuditoria(dia, Currency::fromString("0,01")))
                    ++falhas;
        });
    for (auto &th : threads)
        th.join();
    // Counted apart from the total, to tell a refused addition from one that was accepted and then
    // overwritten. With no refusals, 4 x 25 additions of 0,01 must give 1,00.
    EXPECT_EQ(falhas, 0);
    Currency v;
    base.logs.LerValorAuditoria(dia, v);
    EXPECT_EQ(v, Currency::fromString("1,00"));
}

} // namespace
