#include "core/db/ClientDataSet.h"
#include "core/db/TMDDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

const QString Consulta = QStringLiteral(
    "SELECT T.*, 'x' AS EXTRA FROM CDS_TESTE T WHERE T.LOJ = :LOJ ORDER BY T.COD");
const QString NaoEncontrado = QStringLiteral("Registro não encontrado ou alterado por outro usuário.");

class ClientDataSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        executarFora("CREATE TABLE CDS_TESTE (LOJ INTEGER NOT NULL, COD INTEGER NOT NULL, NOME VARCHAR(20), "
                     "VALOR NUMERIC(15,4), CANCELADO CHAR(1) DEFAULT 'N', DATA DATE, "
                     "DOBRO COMPUTED BY (VALOR * 2), PRIMARY KEY (LOJ, COD))");
        executarFora("INSERT INTO CDS_TESTE (LOJ, COD, NOME, VALOR) VALUES (1, 1, 'Um', 1.5)");
        executarFora("INSERT INTO CDS_TESTE (LOJ, COD, NOME, VALOR) VALUES (1, 2, 'Dois', 2.5)");
        executarFora("INSERT INTO CDS_TESTE (LOJ, COD, NOME, VALOR) VALUES (1, 3, 'Três', 3.5)");
        executarFora("INSERT INTO CDS_TESTE (LOJ, COD, NOME, VALOR) VALUES (2, 1, 'Outra loja', 9)");
        md.abrirConexao(db.loja());
        md.aoGravarLogErro = [this](const QString &s) { logErros << s; };
    }

    // Another terminal: its own attachment, committed at once.
    void executarFora(const char *sql)
    {
        auto att = db.anexar();
        auto tr = att->startTransaction();
        att->execute(*tr, sql);
        tr->commit();
    }

    // "COD:NOME" of the store's committed rows, as another terminal reads them.
    QStringList gravados()
    {
        auto att = db.anexar();
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, "SELECT COD, NOME, CANCELADO FROM CDS_TESTE WHERE LOJ = 1 ORDER BY COD");
        QStringList out;
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName("COD").asString() + ':' + ds->FieldByName("NOME").asString() + ':'
                       + ds->FieldByName("CANCELADO").asString();
        return out;
    }

    void abrir(ClientDataSet &cds)
    {
        ASSERT_TRUE(cds.Abrir(md, Consulta, TMDDatabase::ibtPrincipal, {{"LOJ", 1}}));
        cds.setTabela("CDS_TESTE", {"LOJ", "COD"});
    }

    // Leaves one edit, one delete and two inserts pending; the insert of COD 1 repeats a key.
    void mudancasComErros(ClientDataSet &cds)
    {
        abrir(cds);
        ASSERT_TRUE(cds.Locate("COD", {2}));
        cds.Edit();
        cds.setValue("NOME", "Dois editado");
        cds.Post();
        ASSERT_TRUE(cds.Locate("COD", {3}));
        cds.Delete();
        for (int cod : {9, 1}) {
            cds.Append();
            cds.setValue("LOJ", 1);
            cds.setValue("COD", cod);
            cds.setValue("NOME", QStringLiteral("Novo %1").arg(cod));
            cds.Post();
        }
        executarFora("DELETE FROM CDS_TESTE WHERE LOJ = 1 AND COD = 2");
    }

    TestDatabase db;
    ScriptedPrompter prompter;
    TMDDatabase md;
    QStringList logErros;
};

TEST_F(ClientDataSetTest, EditsKeyChangeDeleteAndInsertAreWrittenWithoutCommitting)
{
    ClientDataSet cds;
    abrir(cds);
    ASSERT_EQ(cds.RecordCount(), 3);
    EXPECT_TRUE(cds.hasField("DOBRO"));

    cds.Edit();
    cds.setValue("NOME", "Um editado");
    cds.Post();
    EXPECT_EQ(cds.updateStatus(), ClientDataSet::UpdateStatus::Modified);
    EXPECT_EQ(cds.OldValue("NOME").asString(), "Um");

    ASSERT_TRUE(cds.Locate("COD", {2}));
    cds.Edit();
    cds.setValue("COD", 20); // key change: found by the original key
    cds.setValue("VALOR", Currency::fromRaw(123456));
    cds.Post();

    ASSERT_TRUE(cds.Locate("COD", {3}));
    cds.Delete();
    EXPECT_EQ(cds.RecordCount(), 2);

    cds.Append();
    cds.setValue("LOJ", 1);
    cds.setValue("COD", 4);
    cds.setValue("NOME", "Quatro");
    cds.setValue("EXTRA", "y"); // computed by the query: never written
    cds.Post();
    EXPECT_EQ(cds.updateStatus(), ClientDataSet::UpdateStatus::Inserted);
    EXPECT_EQ(cds.ChangeCount(), 4);

    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0), 0) << cds.errosAplicacao().join('\n').toStdString();
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(cds.updateStatus(), ClientDataSet::UpdateStatus::Unmodified);
    EXPECT_EQ(gravados(), QStringList({"1:Um:N", "2:Dois:N", "3:Três:N"})) << "the caller commits";

    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    EXPECT_EQ(gravados(), QStringList({"1:Um editado:N", "4:Quatro:N", "20:Dois:N"}))
        << "the insert leaves out nulls, so the column default applies";
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar("SELECT VALOR, DOBRO FROM CDS_TESTE WHERE LOJ = 1 AND COD = 20", ds, 1), TMDDatabase::rsOk);
    EXPECT_EQ(ds->FieldByName("VALOR").asCurrency(), Currency::fromRaw(123456));
    EXPECT_TRUE(logErros.isEmpty());
    EXPECT_TRUE(prompter.mensagens.empty());

    // The applied rows are the new originals: a second edit is found by the new key.
    ASSERT_TRUE(cds.Locate("COD", {20}));
    cds.Edit();
    cds.setValue("NOME", "Vinte");
    cds.Post();
    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal), 0);
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    EXPECT_EQ(gravados().last(), "20:Vinte:N");
}

struct CasoLimite { int maxErrors; int erros; };

class ClientDataSetLimiteTest : public ClientDataSetTest, public ::testing::WithParamInterface<CasoLimite>
{};

// Pending: edit of COD 2 (deleted meanwhile by another terminal), delete of COD 3, insert of COD 9
// (fine) and of COD 1 (duplicate). Applied as deletes, edits, inserts.
TEST_P(ClientDataSetLimiteTest, ErrorsAreCountedUpToTheLimitAndNothingIsHalfWritten)
{
    const CasoLimite caso = GetParam();
    ClientDataSet cds;
    mudancasComErros(cds);
    ASSERT_EQ(cds.ChangeCount(), 4);
    EXPECT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, caso.maxErrors), caso.erros);
    EXPECT_EQ(cds.errosAplicacao().size(), caso.erros);
    EXPECT_EQ(logErros.size(), caso.erros);
    EXPECT_TRUE(prompter.mensagens.empty()) << "errors are logged, not shown";
    EXPECT_EQ(cds.ChangeCount(), 4) << "every change stays pending";

    ASSERT_TRUE(cds.Locate("COD", {2}));
    EXPECT_EQ(cds.erroAtualizacao(), NaoEncontrado);
    EXPECT_EQ(cds.updateStatus(), ClientDataSet::UpdateStatus::Modified);
    EXPECT_EQ(cds.FieldByName("NOME").asString(), "Dois editado");
    ASSERT_TRUE(cds.Locate("COD", {9}));
    EXPECT_EQ(cds.erroAtualizacao(), QString()) << "a row that went through carries no error";
    ASSERT_TRUE(cds.Locate("COD;NOME", {1, "Novo 1"}));
    EXPECT_EQ(cds.erroAtualizacao().isEmpty(), caso.erros == 1) << "tried only while under the limit";
    EXPECT_EQ(cds.updateStatus(), ClientDataSet::UpdateStatus::Inserted);

    // Nothing of the apply remains in the transaction: committing now writes nothing.
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    EXPECT_EQ(gravados(), QStringList({"1:Um:N", "3:Três:N"}));
}

INSTANTIATE_TEST_SUITE_P(MaxErrors, ClientDataSetLimiteTest,
                         ::testing::Values(CasoLimite{-1, 2}, CasoLimite{0, 1}, CasoLimite{1, 2}, CasoLimite{5, 2}));

TEST_F(ClientDataSetTest, FailedApplyCanBeRolledBackMendedAndRetried)
{
    ClientDataSet cds;
    mudancasComErros(cds);
    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, -1), 2);
    md.CancelarTransacao(TMDDatabase::ibtPrincipal);

    // The edited row is gone for good: drop that edit; move the duplicate to a free key.
    ASSERT_TRUE(cds.Locate("COD", {2}));
    cds.RevertRecord();
    EXPECT_EQ(cds.FieldByName("NOME").asString(), "Dois");
    ASSERT_TRUE(cds.Locate("COD;NOME", {1, "Novo 1"}));
    cds.Edit();
    cds.setValue("COD", 10);
    cds.Post();
    EXPECT_EQ(cds.ChangeCount(), 3);

    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0), 0) << cds.errosAplicacao().join('\n').toStdString();
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    EXPECT_EQ(gravados(), QStringList({"1:Um:N", "9:Novo 9:N", "10:Novo 1:N"}));
}

} // namespace
