// The micro terminal's fiscal totals download: the store's micro terminals and their ports, the
// reception through the device stand-in with its warnings, and the audit row of each run.
#include "../ecf/EcfTeste.h"

#include "core/TMDIdentity.h"
#include "core/db/FbClient.h"
#include "fiscal/taxfiles/DescarregarTotais.h"
#include "fiscal/taxfiles/ui/TfrmTaImpR60.h"
#include "sale/model/TMD.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace DescarregarTotais;

namespace {

// Gives each test two micro terminals in store 1 and a temporary directory that stands in for the
// device memory, with downloads audited in the test's own log database.
class TotaisMicroTerminalTeste : public EcfTeste
{
protected:
    // The base SetUp runs first because the lines after it use md and db. The log database set
    // here is the one auditoria() reads back.
    void SetUp() override
    {
        EcfTeste::SetUp();
        md->DefinirBancoLog(db.log());
        qputenv("MENDRO_MICROTERMINAL_DIR", memoria.path().toUtf8());
        executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_MICROTERMINAL, PDV_MTPORTA) "
                 "VALUES (1, 5, 'Quiosque', 'S', 3)");
        // PDV_MTPORTA is left out, so this terminal covers the case of a missing port.
        executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_MICROTERMINAL) VALUES (1, 6, 'Sem porta', 'S')");
    }
    void TearDown() override
    {
        // The variable belongs to the whole process, so leaving it set would point later tests at
        // a directory that is deleted with this fixture.
        qunsetenv("MENDRO_MICROTERMINAL_DIR");
        EcfTeste::TearDown();
    }
    // The 3 in the file name matches the port of PDV 5 and the port passed to Descarregar. The
    // QFile closes on return, so the content is on disk before a download reads it.
    void noEquipamento(const char *extensao, const QByteArray &conteudo)
    {
        QFile f(QDir(memoria.path()).filePath(QStringLiteral("MicroTerminal-3.") + QLatin1String(extensao)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // Counts all matching rows in the log, not just those of the last run, so a caller that runs
    // several downloads must compare before and after.
    int auditoria(int modulo)
    {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) FROM LOG WHERE MOD_CODIGO = %1 AND LAC_CODIGO = 4").arg(modulo), {});
        const int n = int(ds->Field(0).asInteger());
        tr->commit();
        return n;
    }
    QTemporaryDir memoria;
};

} // namespace

TEST_F(TotaisMicroTerminalTeste, TheStoresMicroTerminalsWithTheirPorts)
{
    std::vector<Terminal> t;
    ASSERT_TRUE(Listar(1, t));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].PDV, 5);
    EXPECT_EQ(t[0].Porta, "COM3");
    EXPECT_EQ(t[1].Porta, "COM"); // no port: "COM" alone
    // Reuses the vector that still holds two terminals, so this also proves that Listar empties it
    // for a store with none.
    ASSERT_TRUE(Listar(2, t));
    EXPECT_TRUE(t.empty());
}

TEST_F(TotaisMicroTerminalTeste, EachReceptionEndsWithItsWarningAndAuditRow)
{
    struct Caso
    {
        const char *nome;
        Registro r;
        const char *extensao; // the device's memory, none when null
        QByteArray conteudo;
        Resultado esperado;
        QStringList mensagens;
        int auditoria;
        QList<int> posicoes;
    };
    const QString falha = "Falha no Recebimento do Arquivo.";
    // Positions show how far a run got: 50 and 100 when complete, 50 alone when broken off, none
    // when it could not start. Only the broken-off reception leaves no audit row.
    const Caso casos[] = {
        {"60M/A received", Registro::R60MA, "r60ma", "60M...\r\n60A...\r\n", Resultado::Recebido, {}, 1, {50, 100}},
        {"60D received", Registro::R60D, "r60d", "60D...\r\n", Resultado::Recebido, {}, 1, {50, 100}},
        {"broken off: no audit row", Registro::R60MA, "r60ma", "FALHA", Resultado::FalhaRecepcao, {falha}, 0, {50}},
        {"60M/A without totals: told", Registro::R60MA, nullptr, {}, Resultado::FalhaInicio, {falha}, 1, {}},
        {"60D without totals: quiet", Registro::R60D, nullptr, {}, Resultado::FalhaInicio, {}, 1, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears what the previous case left. Without this, the fourth case would find the "FALHA"
        // file of the third instead of an empty device.
        for (const char *e : {"r60ma", "r60d"})
            QFile::remove(QDir(memoria.path()).filePath(QStringLiteral("MicroTerminal-3.") + QLatin1String(e)));
        if (c.extensao)
            noEquipamento(c.extensao, c.conteudo);
        const int modulo = c.r == Registro::R60MA ? 125 : 126;
        // Rows add up across cases: module 125 already has one from the first case when the third
        // starts, so 1 - 1 gives the expected 0.
        const int antes = auditoria(modulo);
        // Expected messages are queued before the run; semRespostasPendentes() then fails if one
        // was never shown.
        for (const QString &m : c.mensagens)
            prompter->esperarMensagem(m);
        QStringList status;
        QList<int> posicoes;
        int abertas = 0;
        Progresso p;
        p.abrir = [&] { ++abertas; };
        p.status = [&](const QString &s) { status << s; };
        p.posicao = [&](int v) { posicoes << v; };
        EXPECT_EQ(Descarregar(c.r, 1, "5", 3, p), c.esperado);
        EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(abertas, 1);
        EXPECT_EQ(posicoes, c.posicoes);
        EXPECT_EQ(auditoria(modulo) - antes, c.auditoria);
        const QString recebido = Arquivo(c.r, 1, "5");
        if (c.esperado == Resultado::Recebido) {
            QFile f(recebido);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.conteudo);
            EXPECT_EQ(status, QStringList{"Recebendo dados do Terminal"});
        }
        // Cases with the same register share this path, so a leftover file could pass for a new
        // reception.
        QFile::remove(recebido);
    }
    // no terminal chosen
    prompter->esperarMensagem("Selecione um PDV.");
    EXPECT_EQ(Descarregar(Registro::R60D, 1, " ", 3, Progresso()), Resultado::Outro);
}

TEST_F(TotaisMicroTerminalTeste, TheDialogListsTheStoresMicroTerminalsAndShowsThePort)
{
    MDIdentity->iLOJ_CODIGO = 1;
    TfrmTaImpR60 frm(Registro::R60D);
    EXPECT_EQ(frm.windowTitle(), "Descarregar R60D - Totalizadores Diario ");
    frm.cbxLoja->addItem(QStringLiteral("001 - Loja"));
    frm.EscolherLoja();
    ASSERT_EQ(frm.cbxPDV->count(), 2);
    frm.cbxPDV->setCurrentIndex(1);
    frm.EscolherPDV();
    EXPECT_EQ(frm.edtDescricao->text(), "Sem porta");
    EXPECT_EQ(frm.edtPorta->text(), "COM");
    // Going back to PDV 5 also matters for the import below, since the device file is written for
    // port 3.
    frm.cbxPDV->setCurrentIndex(0);
    frm.EscolherPDV();
    EXPECT_EQ(frm.edtPorta->text(), "COM3");
    noEquipamento("r60d", "60D\r\n");
    EXPECT_EQ(frm.Importar(), Resultado::Recebido);
    // An absolute count works here because this test makes a single download.
    EXPECT_EQ(auditoria(126), 1);
}
