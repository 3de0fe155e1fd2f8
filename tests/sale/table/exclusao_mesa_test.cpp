// Deleting the items marked on a touch table screen or on the waiter terminal: who must authorise
// (the table's settings, or on the waiter terminal only the items launched before the visit), the
// companions of a combo going with the marked item, the moment and the supervisor recorded, the
// cancellation slip of the items the kitchen had, and the production displays told.
#include "MesaTeste.h"

#include "core/Untfuncoes_number.h"
#include "core/db/ClientDataSet.h"
#include "core/db/TMDDatabase.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/TMD.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/VisitaMesa.h"

#include <QFile>

namespace {

// Drives the deletion of marked items against a real test database while a scripted prompter plays
// the operator and the supervisor. Each test opens table 2 with three launches, may set columns on
// the loaded items, queues the answers, and then runs the list, mark and delete steps through one
// helper. The outcome is read back by SQL from the sale's items and the cancellation records, and
// from the module's running total. Answers, settings and hooks must be in place before the
// deletion runs, because it consumes them as it goes.
class ExclusaoMesa : public MesaTeste
{
protected:
    void SetUp() override
    {
        MesaTeste::SetUp();
        diaAberto(md->dCAI_DATA);
        definirConfig(QStringLiteral("CFG_MESAQTDECLI"), QStringLiteral("N"));
        Untfuncoes::CriarListaCupom(cupom);
        supervisor();
    }
    // The hooks live in one shared instance, and the tests store lambdas there that refer to their
    // own local variables. Putting an empty set back keeps a later test from calling into
    // variables that no longer exist.
    void TearDown() override
    {
        ExclusaoItem::Ganchos::instancia() = ExclusaoItem::Ganchos();
        MesaTeste::TearDown();
    }
    // Table 2 opened with a cheese bread (1), a coffee (2) and a cheese bread (3).
    void mesaComTresItens()
    {
        ASSERT_EQ(mesa->EntrarMesa(2, QStringLiteral("TS")), TmdMesa::Entrada::Aberta);
        for (const char *c : {"1", "2", "1"})
            ASSERT_TRUE(lancar(QString::fromLatin1(c)));
    }
    // A column of an item of the loaded sale, as a combo's launch or the kitchen's ticket sets it.
    void marcarItem(int numero, const char *campo, const SqlValue &valor)
    {
        // The change goes into the loaded sale's dataset, not through SQL, so the sale must
        // already be open and hold the item; a number that is not there fails the helper.
        ClientDataSet &it = md->cdsVendaItem;
        ASSERT_TRUE(it.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}));
        it.Edit();
        it.setValue(QString::fromLatin1(campo), valor);
        it.Post();
    }
    // The screen's list of the sale, those items marked, then "Confirmar Exclusão".
    bool excluir(std::initializer_list<int> numeros, bool garcom = false, int primeiroVisita = 0)
    {
        // The list has to be filled before anything is marked, since the marks are made on its
        // rows.
        md->TouchMostrarLanctos(mesa->iVEN_CONTROLE, cupom, mesa->iVIT_NUMLANCTO, mesa->iVIT_NUMLANCTOF);
        for (int n : numeros)
            MarcasExclusao::Alternar(cupom, n);
        // The last argument is the number of the visit's first launch and matters on the waiter
        // terminal: with 4, item 2 counts as launched earlier; with 1, it belongs to this visit.
        return VisitaMesa::ExcluirMarcados(*mesa, cupom, garcom, primeiroVisita);
    }
    // Gives the cancelled launch numbers in ascending order, such as "1,2". LIST yields null when
    // no row qualifies, so COALESCE turns that into the empty string the tests compare with.
    QString cancelados()
    {
        return ler("SELECT COALESCE(LIST(VIT_NUMLANCTO, ','), '') FROM (SELECT VIT_NUMLANCTO FROM VENDAITEM WHERE VEN_CONTROLE = :V "
                   "AND VIT_CANCELADO = 'S' ORDER BY VIT_NUMLANCTO)",
                   {{"V", mesa->iVEN_CONTROLE}})
            .asString();
    }
    // Joins supervisor and moment with a slash: "ANA/D" when ANA authorised, "/A" when nobody was
    // asked. Without COALESCE a null supervisor would make the whole concatenation null.
    QString registro(int numero)
    {
        return ler("SELECT COALESCE(CCI_USUGERENTE, '') || '/' || CCI_MOMENTO FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V "
                   "AND VIT_NUMLANCTO = :N",
                   {{"V", mesa->iVEN_CONTROLE}, {"N", numero}})
            .asString();
    }
    // Holds both the rows on screen and their marks, so a test can look here after a deletion to
    // see that no mark was left behind.
    ClientDataSet cupom;
};

// Every case deletes item 2 and differs in settings and circumstances. The expected moment follows
// the kitchen flag: D when the item was printed, A when it was not. The lower-case values check
// that the settings are read without regard to case.
TEST_F(ExclusaoMesa, TheSettingsDecideWhoAuthorisesAndTheCancellationRecordsTheMomentAndTheSupervisor)
{
    struct Caso
    {
        const char *nome;
        // Go, in this order, to the setting that asks for every item, the one that asks for
        // printed items, and the waiter terminal's own. The waiter cases keep the first two at S
        // and still may not ask, so those do not count there.
        const char *autItem, *autMesa, *autGarcom;
        bool impresso;   // the kitchen had the item
        bool garcom;     // deleted on the waiter terminal
        bool anterior;   // launched before this visit
        bool pede;       // the supervisor is asked
        const char *registro;
    } casos[] = {
        {"every item asks", "S", "N", "N", false, false, false, true, "ANA/A"},
        {"a printed item asks", "N", "S", "N", true, false, false, true, "ANA/D"},
        {"an unprinted item does not", "N", "S", "N", false, false, false, false, "/A"},
        {"nothing asks", "n", "n", "S", true, false, false, false, "/D"},
        {"waiter: an earlier item asks", "S", "S", "s", false, true, true, true, "ANA/A"},
        {"waiter: this visit's item never asks", "S", "S", "S", true, true, false, false, "/D"},
        {"waiter: earlier items free when the store says so", "S", "S", "N", false, true, true, false, "/A"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig(QStringLiteral("CFG_MESAUTCANCITEM"), QString::fromLatin1(c.autItem));
        definirConfig(QStringLiteral("CFG_MESAUTCANCMESA"), QString::fromLatin1(c.autMesa));
        definirConfig(QStringLiteral("CFG_TLGAUTGEREXCITEMLANCADOANT"), QString::fromLatin1(c.autGarcom));
        mesaComTresItens();
        if (c.impresso)
            marcarItem(2, "VIT_IMPR", QStringLiteral("S"));
        // Answers are queued in the order they are needed. Credentials are queued only where the
        // case expects the question, and the check for leftover answers then catches a deletion
        // that should have asked and did not.
        prompter->responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
        if (c.pede)
            prompter->autorizar(QStringLiteral("ANA"), QStringLiteral("4826"));
        // The visit on the waiter terminal began at item 2 (earlier) or after the three (this visit's).
        ASSERT_TRUE(excluir({2}, c.garcom, c.anterior ? 4 : 1)) << prompter->textos().join('|').toStdString();
        EXPECT_TRUE(prompter->semRespostasPendentes());
        EXPECT_EQ(cancelados(), QStringLiteral("2"));
        EXPECT_EQ(registro(2), QString::fromLatin1(c.registro));
        // The three launches make 5.50 + 6.00 + 5.50 = 17.00; without the coffee 11.00 remains.
        EXPECT_EQ(mesa->vTotBruto, Currency::fromString(QStringLiteral("11")));
        EXPECT_TRUE(mesa->bAlterado);
        EXPECT_TRUE(MarcasExclusao::Marcados(cupom).isEmpty());
        ASSERT_TRUE(mesa->SairMesa());
        // The next case on a fresh table.
        executar("DELETE FROM CANCVENDAITEM");
        // VENDA goes last, after the item and table rows that carry its control number.
        executar("DELETE FROM VENDAITEM");
        executar("DELETE FROM VENDAMESA");
        executar("DELETE FROM VENDAMESAAUX");
        executar("DELETE FROM VENDA");
        // The module still holds state of the sale just erased; resetting it lets the next case
        // open table 2 as new.
        mesa->InicializarVenda(QStringLiteral("TS"));
    }
}

TEST_F(ExclusaoMesa, ARefusalOrANoCancelsNothingAndClearsTheMarks)
{
    definirConfig(QStringLiteral("CFG_MESAUTCANCITEM"), QStringLiteral("S"));
    mesaComTresItens();
    prompter->responder(false, QStringLiteral("Confirma exclusão dos itens selecionados?"));
    EXPECT_FALSE(excluir({1, 3}));
    EXPECT_TRUE(MarcasExclusao::Marcados(cupom).isEmpty());
    // This time the question is answered yes and the supervisor's prompt is given up, so the
    // refusal comes one step later than above.
    prompter->responder(true).cancelarAutorizacao();
    EXPECT_FALSE(excluir({1}));
    EXPECT_EQ(cancelados(), QString());
    EXPECT_EQ(mesa->vTotBruto, Currency::fromString(QStringLiteral("17")));
    // Nothing marked: nothing asked.
    EXPECT_FALSE(excluir({}));
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(ExclusaoMesa, AComboGoesWholeAndTheTableIsStoredWithItsItemsCancelled)
{
    mesaComTresItens();
    // Items 1 and 2 share combo number 1 and item 3 has none. Marking only item 2 must take item 1
    // along: 17.00 - 6.00 - 5.50 leaves 5.50.
    marcarItem(1, "VIT_COMBINADO", 1);
    marcarItem(2, "VIT_COMBINADO", 1);
    prompter->responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
    ASSERT_TRUE(excluir({2}));
    EXPECT_EQ(cancelados(), QStringLiteral("1,2"));
    EXPECT_EQ(mesa->vTotBruto, Currency::fromString(QStringLiteral("5.5")));
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_TIPOVENDA = 3").asCurrency(), Currency::fromString(QStringLiteral("5.5")));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

TEST_F(ExclusaoMesa, TheSlipHoldsOnlyThePrintedItemsAndTheDisplaysLoseEveryDeletedOne)
{
    const QString porta = pasta.filePath(QStringLiteral("cancelamento.txt"));
    // Printer 9 serves terminal 3 through a port that is a file, and report 11 is routed to it, so
    // the slip can be read back as text.
    executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_TERMICA, IMP_TIPOCOLUNA, IMP_AJUSTBOB) VALUES (1, 9, 'S', 1, 1)");
    executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 3, 9, :P)",
             {{"P", QStringLiteral("file:") + porta}});
    executar("INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 11, 'Cancelamento item mesa')");
    executar("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 11, 3, 9)");
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("N"));
    definirConfig(QStringLiteral("CFG_MESIMPRCANCITEM"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_MESTRPPORLANCTO"), QStringLiteral("S"));
    QList<int> producao;
    int venda = 0;
    ExclusaoItem::Ganchos::instancia().CancelarItemTRP = [&](const QDate &, int VEN_CONTROLE, const QList<int> &lanctos) {
        venda = VEN_CONTROLE;
        producao = lanctos;
    };
    mesaComTresItens();
    // Item 1 is printed but stays, item 2 is printed and deleted, item 3 is deleted but was not
    // printed. Items 1 and 3 are both cheese bread, so finding no "queijo" on the slip rules out
    // both at once.
    marcarItem(1, "VIT_IMPR", QStringLiteral("S"));
    marcarItem(2, "VIT_IMPR", QStringLiteral("S"));
    prompter->responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
    ASSERT_TRUE(excluir({2, 3}));
    EXPECT_EQ(cancelados(), QStringLiteral("2,3"));
    EXPECT_EQ(venda, mesa->iVEN_CONTROLE);
    EXPECT_EQ(producao, (QList<int>{2, 3}));
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString slip = QString::fromLatin1(f.readAll());
    // The search stops before the accented letter, so it does not depend on how the printer
    // encodes it.
    EXPECT_TRUE(slip.contains(QStringLiteral("Caf"))) << slip.toStdString();
    EXPECT_FALSE(slip.contains(QStringLiteral("queijo"), Qt::CaseInsensitive)) << "the unprinted item was never in the kitchen";
    EXPECT_TRUE(slip.contains(QStringLiteral("Assinatura Gerente")));
}

TEST_F(ExclusaoMesa, WithoutTheSwitchesNoSlipIsPrintedAndTheDisplaysAreLeftAlone)
{
    bool chamado = false;
    ExclusaoItem::Ganchos::instancia().CancelarItemTRP = [&](const QDate &, int, const QList<int> &) { chamado = true; };
    mesaComTresItens();
    // The item is flagged as printed, so it would belong on a slip if the settings asked for one.
    marcarItem(1, "VIT_IMPR", QStringLiteral("S"));
    prompter->responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
    ASSERT_TRUE(excluir({1}));
    EXPECT_FALSE(chamado);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("cancelamento.txt"))));
}

} // namespace
