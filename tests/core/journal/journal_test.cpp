/*
 * Exercises the journal that lets the terminal recover an operation cut short by a crash.
 * TMDJournal keeps one record in ControleOperacao.TXT: each step replaces it, loading checks its
 * digest, and the end of the operation deletes it. OperacaoJournal writes a cash operation's
 * intent through the same journal, and RecuperacaoJournal compares the counters in that record
 * with the printer's to tell which documents came out. The fixture ties everything to a temporary
 * folder and a scripted prompter, which must be given each message before the call that shows it.
 */
#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "support/Arquivos.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace Untmd;

namespace {

// The same text is expected for every kind of damage and for a missing journal, on screen; for a
// damaged one it is looked for in the log too.
const QString Alterado =
    "O arquivo de Controle de Operação foi alterado. Portanto, não será possível realizar o controle de queda.";

class JournalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The slash is needed because the file name is appended directly to this path. The journal
        // was built before this line runs and still uses the value, so it reads the identity at
        // the time of each call.
        id.sPathDados = pasta.path() + "/";
        id.iPDV_CODIGO = 2;
    }
    QString arquivo() const { return pasta.path() + "/ControleOperacao.TXT"; }
    QByteArray conteudo() const { return readAll(arquivo()); }
    void gravarBruto(const QString &nome, const QByteArray &bytes) { writeAll(nome, bytes); }
    // One entry per line with empty lines dropped, so tests can count entries and look at the last
    // one.
    QStringList logGeral() const
    {
        return QString::fromUtf8(readAll(pasta.path() + "/Log/Mendro.LOG")).split('\n', Qt::SkipEmptyParts);
    }
    bool gravarItem(int etapa = 1, const QString &obs = "sem cebola")
    {
        // Designated initializers must follow the order in which the struct declares its members.
        // Members left out here keep their defaults, and ItemIsReadBackFieldByField checks those
        // defaults too.
        return journal.GravarControlepOperacaoItem(
            {.Etapa = etapa, .VEN_CF = "S", .LOJ_CODIGO = 1, .CAI_DATA = QDate(2026, 5, 14), .VEN_CONTROLE = 1234,
             .VEN_TIPOVENDA = 1, .VIT_NUMLANCTO = 7, .VIT_NUMLANCTOF = 5, .VIT_HORA = QTime(13, 45, 9),
             .PRO_CODIGO = 1001, .PNI_NIVEL = 2, .VIT_VLRUNIT = Currency::fromString("12.5"),
             .VIT_VLRPO = Currency::fromString("11.9"), .VIT_QTDE = Currency::fromString("1.250"),
             .VIT_OBSERVACAO = obs, .DPI_CODIGO = 3, .VIT_TRP = 17, .VIT_QTDCOMBINACAO = Currency::fromString("0.5"),
             .TipoVendaSite = 4, .VIT_ALIQUOTA = "T01", .VIT_CF = "S", .VIT_NUMLANCTOPRINCIPAL = 6,
             .VIT_VOOBRIGATORIA = "Bem passado", .CVA_TENTATIVA = 2, .ForcarArredondamento = true});
    }

    QTemporaryDir pasta;
    ScriptedPrompter prompter;
    // Members are built from top to bottom: id and banco must come before logs, and logs before
    // journal, since each is handed to the next.
    TMDIdentity id;
    TMDDatabase banco;
    TMDLogs logs{banco, id};
    TMDJournal journal{id, logs};
};

TEST_F(JournalTest, ItemIsReadBackFieldByField)
{
    // Line breaks of both kinds, an equals sign and a backslash would all upset a file of
    // name=value lines unless escaped. The text must come back exactly, with CRLF still distinct
    // from LF.
    const QString obs = "Pão sem glúten\nlinha 2 = com \\ barra\r\nfim";
    ASSERT_TRUE(gravarItem(2, obs));
    tDadosControleOperacao d;
    ASSERT_TRUE(journal.CarregarDadosControleOperacao(d));
    // The loaded record holds text in every field checked here: numbers as digits, the date as
    // year/month/day.
    EXPECT_EQ(d.Etapa, "2");
    EXPECT_EQ(d.VEN_CF, "S");
    EXPECT_EQ(d.LOJ_CODIGO, "1");
    EXPECT_EQ(d.CAI_DATA, "2026/05/14");
    EXPECT_EQ(d.VEN_CONTROLE, "1234");
    EXPECT_EQ(d.VEN_TIPOVENDA, "1");
    EXPECT_EQ(d.CVA_TENTATIVA, "2");
    const tVendaItemControleOperacao &i = d.VendaItem;
    // Each pair is the value read and the value expected. Trailing zeros are dropped, so a
    // quantity given as 1.250 returns as 1.25, and true returns as S. Fields that gravarItem never
    // sets, such as GAR_CODIGO with 0 and COP_CODIGO with -1, show their defaults.
    const std::pair<QString, QString> esperado[] = {
        {i.VIT_NUMLANCTO, "7"}, {i.VIT_NUMLANCTOF, "5"}, {i.VIT_HORA, "13:45:09"}, {i.PRO_CODIGO, "1001"},
        {i.PNI_NIVEL, "2"}, {i.VIT_VLRUNIT, "12.5"}, {i.VIT_VLRPO, "11.9"}, {i.VIT_QTDE, "1.25"}, {i.VIT_IMPR, "N"},
        {i.GAR_CODIGO, "0"}, {i.VIT_CANCELADO, "N"}, {i.VIT_OBSERVACAO, obs}, {i.DPI_CODIGO, "3"},
        {i.VIT_COMBINADO, "0"}, {i.VIT_TRP, "17"}, {i.VIT_QTDCOMBINACAO, "0.5"}, {i.VIT_COMPOSTO, "0"},
        {i.VIT_COMPOSTOPRINCIPAL, ""}, {i.VIT_COMPOSTOTIPO, ""}, {i.COP_CODIGO, "-1"}, {i.TipoVendaSite, "4"},
        {i.iPosicaoCli, "0"}, {i.VIT_ALIQUOTA, "T01"}, {i.VIT_CF, "S"}, {i.VIT_NUMLANCTOPRINCIPAL, "6"},
        {i.VIT_VOOBRIGATORIA, "Bem passado"}, {i.ForcarArredondamento, "S"},
    };
    for (size_t k = 0; k < std::size(esperado); ++k)
        EXPECT_EQ(esperado[k].first, esperado[k].second) << "field " << k;
    // The parts belonging to the other kinds of record, card payments and cancellation, stay
    // empty.
    EXPECT_TRUE(d.TransacoesTef.empty());
    EXPECT_TRUE(d.USU_NOMEAut.isEmpty());

    const QString texto = QString::fromUtf8(conteudo());
    // With the line breaks included in the search, the whole line has to match.
    EXPECT_TRUE(texto.contains("\nVIT_QTDCOMBINACAO=0.5\n"));
    EXPECT_TRUE(texto.contains("\nVEN_CONTROLE=1234\n")) << "name=value lines";
    EXPECT_FALSE(texto.section('\n', 0, 0).contains("=")) << "the first line is the enciphered digest";
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST_F(JournalTest, StageRecordReplacesWhatWasThere)
{
    ASSERT_TRUE(gravarItem());
    // Written over the item's record, this one must leave nothing of it, or a recovery would see
    // an item from a step already past.
    ASSERT_TRUE(journal.GravarControlepOperacao(11, "S", 1, QDate(2026, 5, 14), 1234, 2));
    tDadosControleOperacao d;
    ASSERT_TRUE(journal.CarregarDadosControleOperacao(d));
    EXPECT_EQ(d.Etapa, "11");
    EXPECT_EQ(d.VEN_TIPOVENDA, "2");
    EXPECT_TRUE(d.VendaItem.VIT_NUMLANCTO.isEmpty()) << "the item of the earlier step is gone";
    EXPECT_FALSE(QString::fromUtf8(conteudo()).contains("VIT_NUMLANCTO"));
}

TEST_F(JournalTest, ClosingStageCarriesTheCardTransactions)
{
    TDados a;
    // Leading zeros have to survive, so these numbers are kept as text.
    a.fNSU = "00012345";
    a.fValor = "50,00";
    a.fCOO = "000321";
    a.fFIN_CODIGO = 3;
    a.fTipoTransacao = trCartaoDebito;
    a.ViasTef = "VIA CLIENTE\nAPROVADO\n";
    // Only two fields are filled, so a transaction with the rest at their defaults must also be
    // read back, and in second place.
    TDados b;
    b.fNSU = "999";
    b.fTipoTransacao = trCartaoVoucher;
    ASSERT_TRUE(journal.GravarControlepOperacaoFinalizarVenda(6, "S", 1, QDate(2026, 5, 14), 88, 2, {a, b}));
    tDadosControleOperacao d;
    ASSERT_TRUE(journal.CarregarDadosControleOperacao(d));
    EXPECT_EQ(d.Etapa, "6");
    ASSERT_EQ(d.TransacoesTef.size(), 2u);
    EXPECT_EQ(d.TransacoesTef[0].fNSU, QByteArray("00012345"));
    EXPECT_EQ(d.TransacoesTef[0].fValor, "50,00");
    EXPECT_EQ(d.TransacoesTef[0].fCOO, "000321");
    EXPECT_EQ(d.TransacoesTef[0].fFIN_CODIGO, 3);
    EXPECT_EQ(d.TransacoesTef[0].fTipoTransacao, trCartaoDebito);
    EXPECT_EQ(d.TransacoesTef[0].ViasTef, "VIA CLIENTE\nAPROVADO\n");
    EXPECT_EQ(d.TransacoesTef[1].fNSU, QByteArray("999"));
    EXPECT_EQ(d.TransacoesTef[1].fTipoTransacao, trCartaoVoucher);

    ASSERT_TRUE(journal.GravarControlepOperacaoFinalizarVenda(7, "N", 1, QDate(2026, 5, 14), 88, 2, {}));
    // Loaded into the same d, which still holds two transactions: the load has to clear them, not
    // merely add what it finds.
    ASSERT_TRUE(journal.CarregarDadosControleOperacao(d));
    EXPECT_EQ(d.Etapa, "7");
    EXPECT_TRUE(d.TransacoesTef.empty()) << "a delivery order settled without card payments";
}

TEST_F(JournalTest, CancellationStageCarriesUserAndCoo)
{
    ASSERT_TRUE(journal.GravarControlepOperacaoCancelamento(3, "S", 1, QDate(2026, 5, 14), 77, 1, "GERENTE", "004512"));
    tDadosControleOperacao d;
    ASSERT_TRUE(journal.CarregarDadosControleOperacao(d));
    EXPECT_EQ(d.Etapa, "3");
    EXPECT_EQ(d.VEN_CONTROLE, "77");
    EXPECT_EQ(d.USU_NOMEAut, "GERENTE");
    // Text again, so the leading zeros stay.
    EXPECT_EQ(d.COO, "004512");
}

TEST_F(JournalTest, AnAlteredOrDamagedJournalIsRefused)
{
    ASSERT_TRUE(gravarItem());
    const QByteArray valido = conteudo();
    QByteArray editado = valido;
    // The length does not change, so only a check that covers the values themselves can notice.
    editado.replace("VEN_CONTROLE=1234", "VEN_CONTROLE=1235");
    QByteArray semLinhaFinal = valido;
    // Losing just the final line break is enough for refusal, though every value is still there.
    semLinhaFinal.chop(1);
    const std::pair<const char *, QByteArray> casos[] = {
        {"value edited", editado},
        {"line added", valido + "Etapa=7\n"},
        {"first line removed", valido.mid(valido.indexOf('\n') + 1)},
        {"cut in half", valido.left(valido.size() / 2)},
        {"last line break lost", semLinhaFinal},
        {"empty", QByteArray()},
        {"not UTF-8", valido + "\xff\xfe\n"},
    };
    int guardados = 0;
    for (const auto &[nome, bytes] : casos) {
        SCOPED_TRACE(nome);
        gravarBruto(arquivo(), bytes);
        prompter.limpar();
        // Set again in each pass, because limpar has just cleared the prompter.
        prompter.esperarMensagem(Alterado);
        tDadosControleOperacao d;
        EXPECT_FALSE(journal.CarregarDadosControleOperacao(d));
        ASSERT_EQ(prompter.mensagens.size(), 1u);
        EXPECT_EQ(prompter.mensagens[0].texto, Alterado);

        // The only record of the interrupted operation is kept in the log folder, byte for byte,
        // and the log says where.
        EXPECT_FALSE(QFile::exists(arquivo()));
        const QDir log(pasta.path() + "/Log");
        const QStringList nomes = log.entryList({"ControleOperacao_*.TXT"}, QDir::Files);
        // Each pass adds exactly one file, from 1 after the first case to 7 after the last. The
        // kept files therefore need different names even when made in quick succession, or one
        // would replace another.
        ASSERT_EQ(nomes.size(), ++guardados);
        // The names do not tell which file belongs to this pass, so all of them are compared by
        // content.
        int iguais = 0;
        for (const QString &n : nomes)
            iguais += readAll(log.filePath(n)) == bytes;
        EXPECT_GE(iguais, 1);
        EXPECT_TRUE(logGeral().last().contains(Alterado));
        EXPECT_TRUE(logGeral().last().contains(log.path() + "/ControleOperacao_")) << logGeral().last().toStdString();
    }
    // The same bytes written the same way are accepted, so the refusals above come from the
    // changes and not from rewriting the file.
    gravarBruto(arquivo(), valido);
    tDadosControleOperacao d;
    EXPECT_TRUE(journal.CarregarDadosControleOperacao(d)) << "the untouched file is accepted";
}

TEST_F(JournalTest, AHalfWrittenTemporaryFileIsNeverTakenForTheJournal)
{
    // A crash while the first journal was being written: only part of the temporary file exists.
    ASSERT_TRUE(gravarItem());
    const QByteArray completo = conteudo();
    ASSERT_TRUE(QFile::remove(arquivo()));
    gravarBruto(arquivo() + ".tmp", completo.left(completo.size() / 2));
    // Only the final name counts as a journal; the temporary file beside it does not.
    EXPECT_FALSE(journal.ExisteControleOperacao());
    tDadosControleOperacao d;
    // With no journal at all, loading fails with the same message as for a damaged one.
    prompter.esperarMensagem(Alterado);
    EXPECT_FALSE(journal.CarregarDadosControleOperacao(d));

    // A crash while a later step was being written: the earlier journal is still whole and valid.
    ASSERT_TRUE(journal.GravarControlepOperacao(11, "S", 1, QDate(2026, 5, 14), 1234, 1));
    gravarBruto(arquivo() + ".tmp", "lixo de uma gravação interrompida");
    ASSERT_TRUE(journal.CarregarDadosControleOperacao(d));
    // Stage 11 comes from the whole earlier journal; the leftover text is not looked at.
    EXPECT_EQ(d.Etapa, "11");

    // The next write and the deletion leave no temporary file behind.
    ASSERT_TRUE(journal.GravarControlepOperacao(6, "S", 1, QDate(2026, 5, 14), 1234, 1));
    EXPECT_FALSE(QFile::exists(arquivo() + ".tmp"));
    gravarBruto(arquivo() + ".tmp", "x");
    // Deleting takes the temporary file along with the journal.
    EXPECT_TRUE(journal.ExcluirControleOperacao());
    EXPECT_FALSE(QFile::exists(arquivo()));
    EXPECT_FALSE(QFile::exists(arquivo() + ".tmp"));
}

TEST_F(JournalTest, DeletionRetriesAndLogsEachFailure)
{
    // Counts as success and logs nothing, as the four entries counted below confirm.
    EXPECT_TRUE(journal.ExcluirControleOperacao()) << "nothing to delete";
    // A folder with content where the journal should be: it cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(arquivo() + "/dentro"));
    // Few tries and a 1 ms wait keep the test short.
    journal.iTentativasExclusao = 4;
    journal.iIntervaloExclusaoMs = 1;
    EXPECT_FALSE(journal.ExcluirControleOperacao());
    const QStringList l = logGeral();
    // One entry per failed try, numbered from 1, so the last is number 4.
    ASSERT_EQ(l.size(), 4);
    EXPECT_TRUE(l[0].contains("Erro ao excluir o arquivo de Controle de Operação (tentativa 1)"));
    EXPECT_TRUE(l[3].contains("(tentativa 4)"));
}

// The operator reads which file could not be written, where, and why: a full disk in so many words.
TEST_F(JournalTest, AFailedWriteNamesTheFileAndTheReason)
{
    // An ordinary file stands where a folder would be needed, so creating the folder fails
    // whatever the user's permissions.
    const QString bloqueio = pasta.path() + "/bloqueio";
    gravarBruto(bloqueio, "x");
    struct Caso
    {
        const char *nome;
        QString dados;  // the terminal's data folder
        bool discoCheio; // the disk refuses the bytes
        QString motivo;
    };
    const Caso casos[] = {
        {"the folder is a file", bloqueio + "/terminal/", false, "não foi possível criar a pasta " + bloqueio + "/terminal"},
        {"a full disk", pasta.path() + "/", true, "o disco está cheio (" + QString::fromLocal8Bit(std::strerror(ENOSPC)) + ")"},
    };
    // The log gets a folder of its own, because the first case makes the data folder unusable and
    // logGeral reads from here.
    id.sPathLOG = pasta.path() + "/Log/";
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        id.sPathDados = c.dados;
        const QString arquivo = c.dados + "ControleOperacao.TXT";
        // Fails only for the journal's own path, so the log can still be written. In the first
        // case it never fires and the failure is a real one.
        ArquivoAtomico::DefinirFalhaSimulada([&](const QString &a) { return c.discoCheio && a == arquivo; });
        struct Fim
        {
            // The simulated failure is process-wide and refers to locals of this pass. Clearing it
            // in a destructor removes it at the end of the pass, and it runs before those locals
            // are gone.
            ~Fim() { ArquivoAtomico::DefinirFalhaSimulada({}); }
        } fim;
        const QString texto = "Erro na gravação do arquivo na função GravarControlepOperacaoCancelamento: " + arquivo + "\rMotivo: " + c.motivo;
        prompter.esperarMensagem(texto);
        EXPECT_FALSE(journal.GravarControlepOperacaoCancelamento(3, "S", 1, QDate(2026, 5, 14), 77, 1, "GERENTE", "1"));
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_TRUE(logGeral().join('\n').contains(c.motivo)) << logGeral().join('\n').toStdString();
        prompter.verificarPendentes();
    }
}

TEST_F(JournalTest, RecoveryCompletionsGoThroughTheRegisteredHooks)
{
    ASSERT_TRUE(gravarItem());
    tDadosControleOperacao d;
    ASSERT_TRUE(journal.CarregarDadosControleOperacao(d));
    // With no hook registered the answer is false and the log names the call, so the recovery is
    // not taken as done.
    EXPECT_FALSE(journal.IncluirVendaItemControleOperacao(d, 0, 3)) << "nothing registered";
    EXPECT_TRUE(logGeral().last().contains("IncluirVendaItemControleOperacao"));

    QString visto;
    int componente = 0;
    journal.aoIncluirVendaItemControleOperacao = [&](const tDadosControleOperacao &x, int, int c) {
        visto = x.VendaItem.VIT_NUMLANCTO;
        componente = c;
        return true;
    };
    journal.aoTratarControleOperacaoCancelamento = [&](const tDadosControleOperacao &, const QString &t, int) {
        visto = t;
        return true;
    };
    // Answers false on purpose: the journal must hand back the hook's own answer, not just the
    // fact that it ran.
    journal.aoTratarControleOperacaoFinalizarVenda = [&](const tDadosControleOperacao &x, int, int) {
        visto = x.Etapa;
        return false;
    };
    EXPECT_TRUE(journal.IncluirVendaItemControleOperacao(d, 0, 3));
    // The entry number that gravarItem wrote, so the hook received the loaded record.
    EXPECT_EQ(visto, "7");
    EXPECT_EQ(componente, 3);
    EXPECT_TRUE(journal.TratarControleOperacaoCancelamento(d, "texto", 3));
    EXPECT_EQ(visto, "texto");
    EXPECT_FALSE(journal.TratarControleOperacaoFinalizarVenda(d, 0, 3));
    // The stage of the loaded item, which shows that the hook ran even though the result was
    // false.
    EXPECT_EQ(visto, "1");
}

} // namespace

namespace {

TEST_F(JournalTest, AnOperationsIntentIsReadBackWithItsValuesAndDocuments)
{
    // The stage number 20 comes back as the Etapa of the loaded record.
    OperacaoJournal op(journal, 20, 1, QDate(2026, 5, 14));
    op.definir("PDV", "1");
    op.definir("CAI_VLRINICIAL", "50.00");
    // Free values get the same treatment as the item's note: a line break and an equals sign must
    // come back intact.
    op.definir("Texto", "linha 1\nlinha = 2");
    op.documentos("000120", "000033", {"LeituraX", "Suprimento"});
    ASSERT_TRUE(op.registrar());
    tDadosControleOperacao d;
    ASSERT_TRUE(journal.CarregarDadosControleOperacao(d));
    EXPECT_EQ(d.Etapa, "20");
    EXPECT_EQ(d.CAI_DATA, "2026/05/14");
    EXPECT_EQ(d.Operacao.value("PDV"), "1");
    EXPECT_EQ(d.Operacao.value("CAI_VLRINICIAL"), "50.00");
    EXPECT_EQ(d.Operacao.value("Texto"), "linha 1\nlinha = 2");
    // The first counter given to documentos is kept under this name: it is the COO before anything
    // of this operation was printed, the base for the comparisons below.
    EXPECT_EQ(d.Operacao.value("COOAnterior"), "000120");
    // Ends the operation by deleting the journal, so a later start finds nothing to recover.
    op.concluir();
    EXPECT_FALSE(journal.ExisteControleOperacao());
}

// What the printer's COO says about the journalled documents: each one takes one COO.
TEST(RecuperacaoJournalTest, TheCooTellsWhichDocumentsWerePrinted)
{
    tDadosControleOperacao d;
    // Built by hand, without a file. Documentos lists the documents in printing order, and
    // Impressos those already known to be printed, here none.
    d.Operacao = {{"COOAnterior", "000120"}, {"Documentos", "LeituraX,Suprimento"}, {"Impressos", ""}};
    struct Caso
    {
        const char *coo;
        bool cabe;
        QStringList impressos, faltam;
    };
    // The difference from COOAnterior is the number of documents printed, counted from the front
    // of the list. At 000121 it is 1, so the X reading came out and the supply is missing; at
    // 000123 it is 3, more than the two documents listed, so no answer is given.
    const Caso casos[] = {
        {"000120", true, {}, {"LeituraX", "Suprimento"}},
        {"000121", true, {"LeituraX"}, {"Suprimento"}},
        {"000122", true, {"LeituraX", "Suprimento"}, {}},
        {"000123", false, {}, {}},  // another document since: not this operation's to judge
        {"000119", false, {}, {}},  // a counter that went back
        {"", false, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coo);
        RecuperacaoJournal::Situacao s;
        ASSERT_EQ(RecuperacaoJournal::Comparar(d, c.coo, s), c.cabe);
        // When the counters do not fit, s holds nothing worth checking.
        if (!c.cabe)
            continue;
        EXPECT_EQ(s.impressos, c.impressos);
        EXPECT_EQ(s.faltam, c.faltam);
    }

    // The recovery moves the journal on before printing the rest: a second crash after that
    // still counts the X reading as printed and the supply as the only one left.
    RecuperacaoJournal::Situacao s;
    ASSERT_TRUE(RecuperacaoJournal::Comparar(d, "000121", s));
    // Makes 000121 the new base and carries over the documents printed so far from s.agora.
    RecuperacaoJournal::Avancar(d, "000121", "000034", s.agora);
    ASSERT_TRUE(RecuperacaoJournal::Comparar(d, "000121", s));
    // The difference from the new base is now 0, yet the X reading is still listed: earlier
    // documents are added to those found by counting.
    EXPECT_EQ(s.impressos, QStringList{"LeituraX"});
    EXPECT_EQ(s.faltam, QStringList{"Suprimento"});
    // 000122 is one past the new base, which accounts for the supply.
    ASSERT_TRUE(RecuperacaoJournal::Comparar(d, "000122", s));
    EXPECT_EQ(s.impressos, (QStringList{"LeituraX", "Suprimento"}));
    EXPECT_TRUE(s.faltam.isEmpty());
}

// The other counters must fit the COO's story too, where the printer tells them: the documents
// of a cash operation are non-fiscal, so each but the X reading takes one GNF and none moves the
// day's gross sale. What does not fit is someone else's printing, never guessed at.
TEST_F(JournalTest, TheGnfAndTheDaysGrossSaleMustFitWhatTheCooSays)
{
    OperacaoJournal op(journal, 20, 1, QDate(2026, 5, 14));
    // The three counters are COO, GNF and the day's gross sale, all as they stood before the first
    // document.
    op.documentos({"000120", "000033", "000000012345"}, {"LeituraX", "Suprimento"});
    op.registro("Suprimento", "CN");
    ASSERT_TRUE(op.registrar());
    tDadosControleOperacao d;
    ASSERT_TRUE(journal.CarregarDadosControleOperacao(d));
    EXPECT_EQ(RecuperacaoJournal::Registro(d, "Suprimento"), "CN");
    // A document that was given no mark reads as empty, not as an error.
    EXPECT_EQ(RecuperacaoJournal::Registro(d, "LeituraX"), "");

    struct Caso
    {
        const char *coo, *gnf, *venda;
        bool cabe;
        QStringList impressos, coos;
    };
    const QStringList ambos{"LeituraX", "Suprimento"};
    // For two documents printed, the GNF may rise by 1, the supply alone, or by 2, when the X
    // reading takes one as well. At 000122 with GNF 000033 it rose by 0, so the supply cannot be
    // among them; at 000121 with 000035 it rose by 2 for a single document. Any change in the
    // gross sale is refused, and an empty counter skips its own check.
    const Caso casos[] = {
        {"000120", "000033", "000000012345", true, {}, {}},
        {"000121", "000033", "000000012345", true, {"LeituraX"}, {"000121"}},
        {"000121", "000034", "000000012345", true, {"LeituraX"}, {"000121"}},  // a printer whose X reading takes a GNF
        {"000122", "000034", "000000012345", true, ambos, {"000121", "000122"}},
        {"000122", "000035", "000000012345", true, ambos, {"000121", "000122"}},
        {"000122", "", "", true, ambos, {"000121", "000122"}},                   // a printer that tells only the COO
        {"000122", "000033", "000000012345", false, {}, {}},  // two documents and no non-fiscal one: not the supply
        {"000121", "000035", "000000012345", false, {}, {}},  // more non-fiscal documents than printed
        {"000122", "000032", "000000012345", false, {}, {}},  // a GNF that went back
        {"000122", "000034", "000000013345", false, {}, {}},  // a coupon was sold since
        {"000123", "000035", "000000012345", false, {}, {}},  // the COO alone already says no
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.coo) + " " + c.gnf + " " + c.venda);
        RecuperacaoJournal::Situacao s;
        ASSERT_EQ(RecuperacaoJournal::Comparar(d, RecuperacaoJournal::Contadores{c.coo, c.gnf, c.venda}, s), c.cabe);
        if (!c.cabe)
            continue;
        EXPECT_EQ(s.impressos, c.impressos);
        // Each printed document is paired with the COO it took: from base 000120 the first gets
        // 000121 and the second 000122.
        EXPECT_EQ(s.coos, c.coos);
    }

    // After the recovery moved the journal on past the X reading, the supply printed later still
    // gets its own COO, and the X reading keeps the one it had.
    RecuperacaoJournal::Situacao s;
    ASSERT_TRUE(RecuperacaoJournal::Comparar(d, RecuperacaoJournal::Contadores{"000121", "000033", "000000012345"}, s));
    // The base moves to COO 000121 while the GNF stays at 000033, as the X reading took none here.
    RecuperacaoJournal::Avancar(d, "000121", "000033", s.agora);
    ASSERT_TRUE(RecuperacaoJournal::Comparar(d, RecuperacaoJournal::Contadores{"000122", "000034", "000000012345"}, s));
    EXPECT_EQ(s.impressos, ambos);
    // The first COO is the one remembered from before the move, the second is counted from the new
    // base. Counting both from the new base would give the X reading the supply's number.
    EXPECT_EQ(s.coos, (QStringList{"000121", "000122"}));
}

} // namespace
