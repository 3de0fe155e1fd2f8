// The table sale data module on a real store database: control numbers, entering a table under
// its lock, launching, leaving, the conference and its reopening.
#include "MesaTeste.h"

#include "core/log/TMDLogs.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/composition/VendaOrientada.h"
#include "sale/model/ProdutosTouch.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/VisitaMesa.h"
#include "support/TerminalTeste.h"

#include <QFile>

#include <memory>

namespace {

// Gives the last 3000 characters of the day's printer log, or an empty text when the file cannot
// be opened. It only feeds failure messages, so a missing log never fails a test by itself.
QString logECF()
{
    QFile f(MDLogs->ArquivoLogECF(QStringLiteral("BEMATECH"), QDate::currentDate()));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).right(3000) : QString();
}

using Entrada = TmdMesa::Entrada;

const QString kModo = QStringLiteral("D");

struct CasoControle
{
    const char *nome;
    // These sales lie on the day before the one asked about, so a case passes only if the search
    // looks at every open date and not just at the current one.
    std::vector<int> ontem;     // numbers of table sales on the previous open date
    std::vector<int> reservados; // numbers left in VENDAMESAAUX
    int esperado;
};

// The people count asked as a table opens: cancelled, the table opens all the same with nobody
// counted; the new sale starts as no fiscal coupon.
TEST_F(MesaTeste, ACancelledPeopleCountStillOpensTheTable)
{
    definirConfig(QStringLiteral("CFG_MESAQTDECLI"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_MESAQTDECLIMOMENTO"), QStringLiteral("I"));
    // The dialog holds 4 but is not confirmed, so a count of 0 shows that the typed number was
    // thrown away.
    pessoas = 4;
    pessoasConfirma = false;
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), Entrada::Aberta);
    EXPECT_EQ(mesa->iVME_QTDECLI, 0);
    // Read from the loaded data set while the table is still open, since a table left without
    // items stores no sale.
    EXPECT_EQ(MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_CF")).asString(), QStringLiteral("N"));
    ASSERT_TRUE(mesa->SairMesa());
}

TEST_F(MesaTeste, TheNextControlNumberFillsTheLowestGapOfTheOpenDatesAndSkipsReservedOnes)
{
    const QDate hoje = md->dCAI_DATA;
    const QDate ontem = hoje.addDays(-1);
    diaAberto(ontem);
    diaAberto(hoje);
    const CasoControle casos[] = {
        {"below the lowest number in use", {5, 6, 7, 8, 9}, {}, 1},
        {"the lowest gap", {1, 2, 3, 4, 6}, {}, 5},
        {"after the highest", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, 10},
        {"a reserved number is skipped", {}, {1}, 2},
        {"a reserved gap is skipped", {1, 2, 4}, {3}, 5},
    };
    for (const CasoControle &c : casos) {
        SCOPED_TRACE(c.nome);
        // Numbers left by one case would count as used in the next, so sales and reservations are
        // all cleared.
        executar("DELETE FROM VENDAMESA");
        executar("DELETE FROM VENDA");
        executar("DELETE FROM VENDAMESAAUX");
        // Sale numbers start at 101, far from the control numbers, so mixing up the two would show
        // in the result.
        int venda = 100;
        // The sales are closed ones ("F"), yet their control numbers still count as used.
        for (int n : c.ontem)
            vendaMesa(ontem, ++venda, n, 1, "F");
        for (int n : c.reservados)
            executar("INSERT INTO VENDAMESAAUX (LOJ_CODIGO, VME_CONTROLE) VALUES (1, :N)", {{"N", n}});
        // With 1, 2 and 4 in use and 3 reserved, the gap at 3 is passed over and so is 4, which
        // gives 5. With 5 to 9 in use the answer is 1, because the search starts from 1 and not
        // from the lowest number found.
        EXPECT_EQ(mesa->ObterProximoControle(hoje, false), c.esperado);
    }
}

TEST_F(MesaTeste, AFreeTableIsOpenedFedAndStoredWhenLeftThenLoadedAgain)
{
    ASSERT_EQ(mesa->EntrarMesa(3, kModo), Entrada::Aberta) << prompter->textos().join('|').toStdString();
    EXPECT_GT(mesa->iVME_CONTROLE, 0);
    EXPECT_EQ(mesa->sVEN_SITUACAO, QStringLiteral("A"));
    ASSERT_TRUE(lancar(QStringLiteral("1"), QStringLiteral("2"))); // 2 x 5.50
    ASSERT_TRUE(lancar(QStringLiteral("2")));                      // 6.00
    // 2 x 5.50 + 6.00 = 17.00, kept up to date in memory before anything is stored.
    EXPECT_EQ(mesa->vTotBruto, Currency(17));
    // Both numbers are copied before leaving, to compare them with the stored rows and with what
    // the second visit loads.
    const int controle = mesa->iVME_CONTROLE;
    const int venda = mesa->iVEN_CONTROLE;
    ASSERT_TRUE(mesa->SairMesa());

    const SqlParams chave{{"V", venda}};
    // Type 3 marks the sale as a table's.
    EXPECT_EQ(ler("SELECT VEN_TIPOVENDA FROM VENDA WHERE VEN_CONTROLE = :V", chave).asInteger(), 3);
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", chave).asString(), QStringLiteral("A"));
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", chave).asCurrency(), Currency(17));
    EXPECT_EQ(ler("SELECT MES_CODIGO FROM VENDAMESA WHERE VEN_CONTROLE = :V", chave).asInteger(), 3);
    EXPECT_EQ(ler("SELECT VME_CONTROLE FROM VENDAMESA WHERE VEN_CONTROLE = :V", chave).asInteger(), controle);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", chave).asInteger(), 2);
    // The control number stays reserved while the table has a stored sale; leaving a table without
    // items gives it back instead.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESAAUX WHERE VME_CONTROLE = :C", {{"C", controle}}).asInteger(), 1);
    // The table's lock went with the visit: it can be entered again, and its sale comes back.
    ASSERT_EQ(mesa->EntrarMesa(3, kModo), Entrada::Carregada);
    EXPECT_EQ(mesa->iVEN_CONTROLE, venda);
    EXPECT_EQ(mesa->iVME_CONTROLE, controle);
    EXPECT_EQ(mesa->vTotBruto, Currency(17));
    // The counter holds the number the next item will take, so a reloaded sale of two items stands
    // at 3. If it restarted at 1, the next launch would repeat a number already stored.
    EXPECT_EQ(mesa->iVIT_NUMLANCTO, 3);
    ASSERT_TRUE(lancar(QStringLiteral("2")));
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", chave).asInteger(), 3);
    // The 17.00 already stored plus another 6.00.
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", chave).asCurrency(), Currency(23));
}

TEST_F(MesaTeste, AFreeItemTakesNoFiscalNumberAndAnItemWithoutASaleIsRefused)
{
    EXPECT_FALSE(mesa->InserirItem(kModo, QStringLiteral("1"), Currency(1))) << "no table sale is loaded";
    ASSERT_EQ(mesa->EntrarMesa(1, kModo), Entrada::Aberta);
    Currency um(1);
    ASSERT_TRUE(mesa->CarregarProduto(QStringLiteral("2"), kModo, um));
    // Loading the product fills in its price, so the price is cleared after the load and before
    // the insertion.
    mesa->vPNI_VALOR = Currency(); // a free item
    ASSERT_TRUE(mesa->InserirItem(kModo, QStringLiteral("2"), um));
    EXPECT_EQ(mesa->iVIT_NUMLANCTO, 2);
    // The two counters part here: the item number moved on to 2, while the fiscal number still
    // waits at 1 for the first item with a price.
    EXPECT_EQ(mesa->iVIT_NUMLANCTOF, 1);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    EXPECT_EQ(mesa->iVIT_NUMLANCTOF, 2);
    const int venda = mesa->iVEN_CONTROLE;
    ASSERT_TRUE(mesa->SairMesa());
    // The free item is stored with fiscal number 0 and the paid one after it takes 1, so fiscal
    // numbers run without a gap.
    EXPECT_EQ(ler("SELECT VIT_NUMLANCTOF FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1", {{"V", venda}}).asInteger(), 0);
    EXPECT_EQ(ler("SELECT VIT_NUMLANCTOF FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 2", {{"V", venda}}).asInteger(), 1);
}

TEST_F(MesaTeste, ATableLeftWithoutItemsIsAbandonedAndItsNumberGivenBack)
{
    ASSERT_EQ(mesa->EntrarMesa(4, kModo), Entrada::Aberta);
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA").asInteger(), 0);
    // The number reserved on entering goes together with the abandoned sale, so opening a table by
    // mistake uses up no control number.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESAAUX").asInteger(), 0);
    prompter->esperarMensagem(QStringLiteral("Mesa não cadastrada."));
    EXPECT_EQ(mesa->EntrarMesa(9, kModo), Entrada::Recusada);
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(MesaTeste, ATableHeldByOneTerminalIsRefusedToAnotherUntilItIsLeft)
{
    ASSERT_EQ(mesa->EntrarMesa(2, kModo), Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1")));

    // A second data module with its own connection to the same store database acts as the other
    // terminal, so the two compete for a real lock.
    auto md2 = std::make_unique<TMD>();
    md2->abrirConexao(db.loja());
    TerminalTeste::identificar(*md2, pasta.path(), 4);
    md2->CarregarConfigGeral();
    // The table code works on whichever module is current, so each step below first switches to
    // the terminal it plays. The second TmdMesa is built only after the switch.
    TMDCore::makeCurrent(md2.get());
    TmdMesa outro;
    prompter->esperarMensagem(QStringLiteral("Registro bloqueado."));
    EXPECT_EQ(outro.EntrarMesa(2, kModo), Entrada::Recusada);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // A refused entry must not leave a lock transaction open on the terminal that was turned away.
    EXPECT_FALSE(md2->TrabalhoAberto(TMDDatabase::ibtTravamento));

    // The first terminal has to be current again before it leaves its table, since leaving stores
    // the sale and ends the lock through the current module.
    TMDCore::makeCurrent(md.get());
    ASSERT_TRUE(mesa->SairMesa());
    TMDCore::makeCurrent(md2.get());
    ASSERT_EQ(outro.EntrarMesa(2, kModo), Entrada::Carregada) << "the second terminal sees the sale stored by the first";
    EXPECT_EQ(outro.vTotBruto, Currency::fromString(QStringLiteral("5.5")));
    ASSERT_TRUE(outro.SairMesa());
    // The first module is made current before the second is destroyed, so that the current one is
    // never a deleted object.
    TMDCore::makeCurrent(md.get());
    md2.reset();
}

struct CasoSituacao
{
    const char *situacao;
    bool ocupada;
};

// One sale, with control number 7 on table 5, is stored in each situation in turn. Only "A" and
// "P" make the table occupied; "F" and "C" leave it free although its rows are still there.
TEST_F(MesaTeste, ATableIsOccupiedWhileItsSaleIsOpenOrAwaitingPayment)
{
    const QDate hoje = md->dCAI_DATA;
    diaAberto(hoje);
    const CasoSituacao casos[] = {{"A", true}, {"P", true}, {"F", false}, {"C", false}};
    int venda = 0;
    for (const CasoSituacao &c : casos) {
        SCOPED_TRACE(c.situacao);
        executar("DELETE FROM VENDAMESA");
        vendaMesa(hoje, ++venda, 7, 5, c.situacao);
        // Clears what the previous case loaded; otherwise a free table could seem to return the
        // number 7 of the case before.
        mesa->InicializarVenda(kModo);
        // A date three days back makes both results visible: an occupied table moves it to the
        // sale's date, a free one leaves it alone.
        mesa->dDataVenda = hoje.addDays(-3);
        EXPECT_EQ(mesa->ConsVendaMesa(5), c.ocupada);
        EXPECT_EQ(mesa->iVME_CONTROLE, c.ocupada ? 7 : 0);
        // A free table has a single blank as its situation, not an empty text.
        EXPECT_EQ(mesa->sVEN_SITUACAO, c.ocupada ? QString::fromLatin1(c.situacao) : QStringLiteral(" "));
        EXPECT_EQ(mesa->dDataVenda, c.ocupada ? hoje : hoje.addDays(-3)) << "a free table leaves the cash date as it was";
    }
}

TEST_F(MesaTeste, TheOpenTablesOfTheDayPassTheOpeningDocumentGateOnlyWithADayOpen)
{
    // No day has been opened yet in this test, so the first call has to fail with the message; the
    // same call succeeds once the day exists.
    prompter->esperarMensagem(QStringLiteral("Não há dia aberto."));
    EXPECT_FALSE(mesa->ImprimirRegVendaMesaAberta());
    const QDate hoje = md->dCAI_DATA;
    diaAberto(hoje);
    vendaMesa(hoje, 1, 1, 1, "A");
    vendaMesa(hoje, 2, 2, 2, "P");
    EXPECT_TRUE(mesa->ImprimirRegVendaMesaAberta());
    EXPECT_TRUE(mesa->VerificarImprimirCupomAberturaMesa(true));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE VEN_SITUACAO IN ('A', 'P')").asInteger(), 2) << "the gate changes nothing";
    // The listing must close the main transaction it may have used, or later work would run inside
    // it.
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

struct CasoConferencia
{
    const char *nome;
    // Settings for this case alone; those the case does not name are set to empty before it runs.
    std::vector<std::pair<const char *, const char *>> config;
    std::vector<const char *> produtos; // launched once each
    const char *pergunta;               // answered no; empty: none
    Currency taxaDialogo;
    Currency servico, total;
    const char *situacao;
    // Serves both as the count given to the split dialog and as the count expected in the table's
    // record.
    int pessoas;
    Currency desconto{};   // typed in the discount dialog
    // Zero means that the discount dialog is not expected to open; the discount check further down
    // relies on this.
    Currency referencia{}; // the dialog's reference value
};

TEST_F(MesaTeste, TheConferenceWorksOutWhatTheTableOwesAndAwaitsPayment)
{
    // The service charge is 10 % of the items before any discount: 6.00 gives 0.60 even when 1.50
    // is taken off, so the total is 6.00 - 1.50 + 0.60 = 5.10. With the setting "G" the dialog
    // starts from 6.60 instead, and 6.60 - 0.50 = 6.10. A table with nothing to pay goes straight
    // to "F".
    const CasoConferencia casos[] = {
        {"no service charge", {{"CFG_TXSERV", "N"}}, {"1", "1"}, "", {}, {}, Currency(11), "P", 0},
        {"ten percent without asking",
         {{"CFG_TXSERV", "S"}, {"CFG_MESTAXASERVICO", "10"}},
         {"1", "1"}, "", {}, Currency::fromString(QStringLiteral("1.10")), Currency::fromString(QStringLiteral("12.10")), "P", 0},
        {"the question refused",
         {{"CFG_TXSERV", "S"}, {"CFG_MESTAXASERVICO", "10"}, {"CFG_TXSERVPERG", "S"}},
         {"2"}, "Confirma Taxa de Serviço 10 %?", {}, {}, Currency(6), "P", 0},
        {"the dialog's charge",
         {{"CFG_TXSERV", "S"}, {"CFG_MESTAXASERVICO", "10"}, {"CFG_TXSERVPERG", "S"}, {"CFG_MESALTERARTXSERV", "S"}},
         {"2"}, "", Currency(2), Currency(2), Currency(8), "P", 0},
        {"the bill split by three", {{"CFG_PAGTOIND", "S"}}, {"2"}, "", {}, {}, Currency(6), "P", 3},
        {"nothing to pay", {}, {}, "", {}, {}, Currency(), "F", 0},
        {"a discount typed over the items",
         {{"CFG_MESDESCTO", "S"}, {"CFG_MESDESCTOFECHATOPARCIAL", "S"}, {"CFG_TXSERV", "S"}, {"CFG_MESTAXASERVICO", "10"}},
         {"2"}, "", {}, Currency::fromString(QStringLiteral("0.60")), Currency::fromString(QStringLiteral("5.10")), "P", 0,
         Currency::fromString(QStringLiteral("1.50")), Currency(6)},
        {"a discount over the total with the additions",
         {{"CFG_MESDESCTO", "S"}, {"CFG_MESDESCTOFECHATOPARCIAL", "S"}, {"CFG_MESVLRDESFECHATOPARCIAL", "G"},
          {"CFG_TXSERV", "S"}, {"CFG_MESTAXASERVICO", "10"}},
         {"2"}, "", {}, Currency::fromString(QStringLiteral("0.60")), Currency::fromString(QStringLiteral("6.10")), "P", 0,
         Currency::fromString(QStringLiteral("0.50")), Currency::fromString(QStringLiteral("6.60"))},
        {"no dialog unless the conference asks for it",
         {{"CFG_MESDESCTO", "S"}}, {"2"}, "", {}, {}, Currency(6), "P", 0, Currency(3), Currency()},
    };
    int numeroMesa = 0;
    for (const CasoConferencia &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every setting used by a case is listed here. A case with a new setting must add it to
        // this list, or the value would carry over into the cases after it.
        for (const char *k : {"CFG_TXSERV", "CFG_MESTAXASERVICO", "CFG_TXSERVPERG", "CFG_MESALTERARTXSERV", "CFG_PAGTOIND",
                              "CFG_MESDESCTO", "CFG_MESDESCTOFECHATOPARCIAL", "CFG_MESVLRDESFECHATOPARCIAL"})
            definirConfig(QString::fromLatin1(k), QString());
        for (const auto &[k, v] : c.config)
            definirConfig(QString::fromLatin1(k), QString::fromLatin1(v));
        taxaDialogo = c.taxaDialogo;
        pessoasDivisao = c.pessoas;
        descontoDialogo = c.desconto;
        // Put back to zero so that a value found after the conference can only come from a dialog
        // opened in this case.
        referenciaDesconto = Currency();
        // Runs through tables 1 to 5 and starts over: after 5 comes 5 % 5 + 1 = 1. The sixth case
        // therefore needs table 1 free again, which is why each case ends with a closed sale.
        numeroMesa = numeroMesa % 5 + 1;
        ASSERT_EQ(mesa->EntrarMesa(numeroMesa, kModo), Entrada::Aberta);
        for (const char *p : c.produtos)
            ASSERT_TRUE(lancar(QString::fromLatin1(p)));
        // The question holds accented letters, so it is read as UTF-8, unlike the plain settings
        // around it. It is queued only where one is expected, because an answer left over would
        // fail the check below.
        if (*c.pergunta)
            prompter->responder(false, QString::fromUtf8(c.pergunta));
        bool sair = false;
        ASSERT_TRUE(mesa->FechatoParcial(kModo, sair)) << prompter->textos().join('|').toStdString();
        EXPECT_FALSE(sair);
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // The sale number is fixed here and serves all the queries below, including those after
        // the table is entered again.
        const SqlParams chave{{"V", mesa->iVEN_CONTROLE}};
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", chave).asString(), QString::fromLatin1(c.situacao));
        EXPECT_EQ(ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", chave).asCurrency(), c.total);
        EXPECT_EQ(ler("SELECT VME_VLRTXSERV FROM VENDAMESA WHERE VEN_CONTROLE = :V", chave).asCurrency(), c.servico);
        // The hour of the conference is stored in every case, even when there was nothing to pay.
        EXPECT_FALSE(ler("SELECT VME_HRCONFERE FROM VENDAMESA WHERE VEN_CONTROLE = :V", chave).isNull());
        EXPECT_EQ(ler("SELECT VME_QTDECLI FROM VENDAMESA WHERE VEN_CONTROLE = :V", chave).asInteger(), c.pessoas);
        EXPECT_EQ(referenciaDesconto, c.referencia);
        // The last case has a discount of 3 ready but no reference value, so its stored discount
        // must be zero: the amount counts only if the dialog really opened.
        EXPECT_EQ(ler("SELECT VEN_VLRDESCTO FROM VENDA WHERE VEN_CONTROLE = :V", chave).asCurrency(),
                  c.referencia > Currency() ? c.desconto : Currency());
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the conference releases the table";
        // A table closed at once has no conference to undo and is already free.
        if (QLatin1String(c.situacao) == QLatin1String("F"))
            continue;
        // Reopened: back to an open table without the conference's values.
        ASSERT_EQ(mesa->EntrarMesa(numeroMesa, kModo), Entrada::AguardandoPagamento);
        // Undoing the conference turns "P" back into "A" and clears its hour and service charge,
        // so that a later conference starts afresh.
        ASSERT_TRUE(mesa->CancelarFechatoParcial(kModo));
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", chave).asString(), QStringLiteral("A"));
        EXPECT_TRUE(ler("SELECT VME_HRCONFERE FROM VENDAMESA WHERE VEN_CONTROLE = :V", chave).isNull());
        EXPECT_EQ(ler("SELECT VME_VLRTXSERV FROM VENDAMESA WHERE VEN_CONTROLE = :V", chave).asCurrency(), Currency());
        executar("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = :V", chave); // frees the table for the next case
    }
}

TEST_F(MesaTeste, TheFiscalCheckIsPrintedOnceAndItsNumberStoredWithTheConference)
{
    // The management report the check opens by name, programmed before the day's first document.
    ASSERT_TRUE(Untbematech::Bem1_ProgramarRelatorioGerencial(QStringLiteral("02"), QStringLiteral("CONFERENCIA")));
    fiscal(true);
    // This flag is global to the program and not part of the fixture. The local object's
    // destructor resets it even when an ASSERT ends the test early.
    Untmd::gb_VendMesaConfFisc = true;
    struct Restaurar
    {
        ~Restaurar() { Untmd::gb_VendMesaConfFisc = false; }
    } restaurar;
    mesa->bSistemaECF = true;
    definirConfig(QStringLiteral("CFG_TXSERV"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_MESTAXASERVICO"), QStringLiteral("10"));
    ASSERT_EQ(mesa->EntrarMesa(1, kModo), Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    QString antes;
    // The printer's number is read before and after the conference; a difference of exactly 1
    // shows that one single document was printed.
    ASSERT_TRUE(Untecf::NumeroCupom(2, antes));
    bool sair = false;
    // The message must be queued before the conference runs, since the wait box is shown from
    // inside that call.
    prompter->esperarMensagem(QStringLiteral("Aguarde, processando..."));
    ASSERT_TRUE(mesa->FechatoParcial(kModo, sair))
        << prompter->textos().join('|').toStdString() << logECF().toStdString();
    EXPECT_EQ(prompter->fechamentos.size(), 1u) << "the wait box goes once the check is printed";
    QString depois;
    ASSERT_TRUE(Untecf::NumeroCupom(2, depois));
    EXPECT_EQ(depois.toInt(), antes.toInt() + 1);
    const SqlParams chave{{"V", mesa->iVEN_CONTROLE}};
    // Both sides are compared as integers, so leading zeros in either text make no difference.
    EXPECT_EQ(ler("SELECT VME_COOCONFERENCIA FROM VENDAMESA WHERE VEN_CONTROLE = :V", chave).asString().toInt(), depois.toInt());
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", chave).asString(), QStringLiteral("P"));
    // 5.50 with a 10 % charge: 0.55 of service makes 6.05.
    EXPECT_EQ(ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", chave).asCurrency(), Currency::fromString(QStringLiteral("6.05")));
    EXPECT_EQ(ler("SELECT VME_VLRTXSERV FROM VENDAMESA WHERE VEN_CONTROLE = :V", chave).asCurrency(), Currency::fromString(QStringLiteral("0.55")));
    EXPECT_TRUE(bobina().contains(QStringLiteral("CONFERENCIA DE MESA")));
    EXPECT_FALSE(md->ExisteControleOperacao()) << "the journal is cleared once the conference is stored";
}

// In the fiscal software's homologation a table of nothing is conferred with a coupon opened and
// cancelled on the printer, and its sale is cancelled.
TEST_F(MesaTeste, InHomologationATableOfNothingLeavesACancelledCouponAndIsCancelled)
{
    fiscal(true);
    // The flag belongs to the fixture's data module, and the object below resets it on every way
    // out of the test.
    md->gb_SISTHMLG = true;
    struct Restaurar
    {
        TMD *m;
        ~Restaurar() { m->gb_SISTHMLG = false; }
    } restaurar{md.get()};
    mesa->bSistemaECF = true;
    ASSERT_EQ(mesa->EntrarMesa(1, kModo), Entrada::Aberta);
    QString antes;
    ASSERT_TRUE(Untecf::NumeroCupom(2, antes));
    bool sair = false;
    ASSERT_TRUE(mesa->FechatoParcial(kModo, sair))
        << prompter->textos().join('|').toStdString() << logECF().toStdString();
    QString depois;
    ASSERT_TRUE(Untecf::NumeroCupom(2, depois));
    // Only growth is asked for, not an exact step, since the coupon was both opened and cancelled.
    EXPECT_GT(depois.toInt(), antes.toInt()) << "a coupon was opened";
    EXPECT_FALSE(Untecf::CupomFiscalAberto(2)) << "and cancelled";
    // The same empty table ends as "F" outside homologation, as the conference cases above show;
    // here the sale has to be cancelled.
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", mesa->iVEN_CONTROLE}}).asString(),
              QStringLiteral("C"));
}

} // namespace

// The guided sale follows a table's launch: a fixed step launches its product at once, a group step
// asks the operator; both are tied to the main item. A cancelled step ends the launch with false,
// keeping what was launched before it, and the table's total follows the items either way.
TEST_F(MesaTeste, TheGuidedSaleFollowsATablesLaunchAndACancelledStepKeepsTheMainItem)
{
    // Sets up the guided sale of product 1, whose steps the launches below go through.
    vendaGuiadaProduto1();
    struct Caso
    {
        const char *nome;
        bool escolhe; // the group step is answered (true) or cancelled
        std::vector<std::pair<int, int>> itens; // (product, main item number) in launch order
    };
    // The main item has no principal and reads 0; the items of the steps point at item 1. The
    // first product 2 comes from the fixed step and the second from the group step, which is why
    // only the second is missing when the step is cancelled.
    const Caso casos[] = {
        {"answered", true, {{1, 0}, {2, 1}, {2, 1}}},
        {"cancelled", false, {{1, 0}, {2, 1}}},
    };
    int mesaNumero = 1;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        int passos = 0;
        // The hook refers to variables of this loop, so it has to be removed before they go out of
        // scope.
        GanchosVendaOrientada::instancia().PassoGrupo = [&](const EntradaPassoVO &e, SaidaPassoVO &) {
            ++passos;
            EXPECT_EQ(e.Modo->TipoVenda, 3);
            // The table is new in each case, so the main item is number 1 and the steps must be
            // tied to it.
            EXPECT_EQ(e.VIT_NUMLANCTOPRINC, 1);
            // The hook answers through the real rules of the step instead of making up a choice,
            // so the launched item comes from the stored options.
            PassoGrupoVO regras(e);
            EXPECT_TRUE(regras.Abrir());
            // The cancelled case stops at the first condition and touches nothing. The check for
            // tiles comes before Tocar(0), which needs a first tile to exist.
            return c.escolhe && !regras.Tiles().empty() && regras.Tocar(0) == PassoGrupoVO::Toque::Concluido;
        };
        // A new table each time, because the one before stays occupied by the items it kept.
        ASSERT_EQ(mesa->EntrarMesa(mesaNumero++, kModo), Entrada::Aberta);
        // A false result here does not mean that nothing was launched: the main item and the fixed
        // step's item stay on the table.
        EXPECT_EQ(lancar(QStringLiteral("1")), c.escolhe);
        GanchosVendaOrientada::instancia().PassoGrupo = nullptr;
        // Only the group step asks the operator; the fixed step launches without calling the hook.
        EXPECT_EQ(passos, 1);
        const int venda = mesa->iVEN_CONTROLE;
        // The total in memory must match the sum of the items after a cancelled step too, or the
        // table would be stored with a wrong value.
        EXPECT_EQ(mesa->vTotBruto, MDVenda->TotalItem(venda));
        ASSERT_TRUE(mesa->SairMesa());
        std::vector<std::pair<int, int>> itens;
        DataSetPtr ds;
        ASSERT_EQ(md->Consultar(QStringLiteral("SELECT PRO_CODIGO, COALESCE(VIT_NUMLANCTOPRINCIPAL, 0) AS P FROM VENDAITEM "
                                               "WHERE VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO"),
                                ds, TMDDatabase::ibtAuxiliar, {{"V", venda}}),
                  TMDDatabase::rsOk);
        for (ds->First(); !ds->Eof(); ds->Next())
            itens.emplace_back(int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()), int(ds->FieldByName(QStringLiteral("P")).asInteger()));
        // The query ran in the auxiliary transaction, which is ended only after all rows have been
        // read.
        md->CancelarTransacao(TMDDatabase::ibtAuxiliar);
        EXPECT_EQ(itens, c.itens);
    }
}

// A product of a touch group standing for a special function is not launched by its code, but
// only while the store uses special functions on touch groups.
TEST_F(MesaTeste, AProductOfASpecialFunctionGroupIsBlockedForLaunchByCode)
{
    // Product 1 sits in a group with a special function and product 2 in an ordinary one, so the
    // two codes differ in nothing else that matters here.
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_FUNCAOESPECIFICA) VALUES (1, 60, 'Cupons', 'S')");
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_FUNCAOESPECIFICA) VALUES (1, 61, 'Bebidas', 'N')");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, 60, 1)");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, 61, 2)");
    struct Caso
    {
        // Both settings must be "S" for the block to apply; with either one at "N", product 1 is
        // free to be launched.
        const char *funcoes, *grupoTouch;
        const char *codigo; // as typed
        bool bloqueado;
    };
    // The last three codes cannot match a product: zero, a number too large for a 32-bit integer,
    // and a text that is no number. Each must answer "not blocked" instead of failing.
    const Caso casos[] = {
        {"S", "S", "1", true},  {"S", "S", "2", false}, {"N", "S", "1", false},
        {"S", "N", "1", false}, {"S", "S", "0", false}, {"S", "S", "99999999999", false}, {"S", "S", "x1", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.funcoes << c.grupoTouch << " " << c.codigo);
        definirConfig(QStringLiteral("CFG_GRUPOVOTRABFUNCESPECIFICA"), QString::fromLatin1(c.funcoes));
        definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QString::fromLatin1(c.grupoTouch));
        EXPECT_EQ(ProdutosTouch::VerificarProdutoFuncaoGrupoVO(QString::fromLatin1(c.codigo)), c.bloqueado);
    }
}

namespace {

struct CasoCombinacao
{
    const char *nome;
    const char *maximo;  // CFG_COMBPRODQTDMAX
    const char *quando;  // CFG_COMBVDMESA
    // True launches an item before the check, which is what separates the two "P" cases.
    bool comItem;        // the table already has a product launched on this visit
    bool lancamento;     // the screen is in launch mode
    bool abre;
};

// The combination dialog that opens by itself as the product field of a table screen takes the
// focus: every time, only before the table's first product, or never.
TEST_F(MesaTeste, TheCombinationOpensByItselfOnTheProductFieldAsTheStoreSays)
{
    // A maximum of 1 switches combinations off whatever the other setting says, since combining
    // takes at least two products. Outside launch mode even "T" opens nothing.
    const CasoCombinacao casos[] = {
        {"T opens every time", "2", "T", true, true, true},
        {"lower-case t counts", "2", "t", true, true, true},
        {"P before the first product", "2", "P", false, true, true},
        {"P after a product", "2", "P", true, true, false},
        {"combinations not allowed", "1", "T", false, true, false},
        {"any other value", "2", "N", false, true, false},
        {"outside launch mode", "2", "T", false, false, false},
    };
    // Cases with an item use up tables 1, 2 and 3, while those without share table 5, which is
    // free again each time it is left empty. More than four cases with an item would run into
    // table 5.
    int ocupadas = 0;
    for (const CasoCombinacao &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig(QStringLiteral("CFG_COMBPRODQTDMAX"), QString::fromLatin1(c.maximo));
        definirConfig(QStringLiteral("CFG_COMBVDMESA"), QString::fromLatin1(c.quando));
        // A table fed here stays occupied; one left without items is given back for the next case.
        ASSERT_EQ(mesa->EntrarMesa(c.comItem ? ++ocupadas : 5, kModo), Entrada::Aberta) << prompter->textos().join('|').toStdString();
        if (c.comItem) {
            ASSERT_TRUE(lancar(QStringLiteral("1")));
        }
        // Set after entering and launching, right before the check, so that neither of those steps
        // can change the mode under test.
        mesa->bModoLancto = c.lancamento;
        EXPECT_EQ(VisitaMesa::CombinarAoEntrarProduto(*mesa), c.abre);
        ASSERT_TRUE(mesa->SairMesa());
    }
}

// On a terminal of electronic documents a table launch refuses a product the document cannot carry,
// as every sale screen's launch does, so that the table is never left holding an item its payment
// could not issue; the waiter terminal ("T") launches it, its items being checked where the table
// is paid.
TEST_F(MesaTeste, AnElectronicInvoiceTerminalRefusesAProductTheDocumentCannotCarry)
{
    // Without this tax code product 1 cannot go into the electronic document; the rest of its
    // record stays valid, so it still loads.
    executar("UPDATE RCADPRODUTO SET PRO_CST = NULL WHERE PRO_CODIGO = 1");
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    // Both flags are needed together to make this an electronic document terminal. They are set on
    // the shared data module, so the destructor below clears them however the test ends.
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = true;
    struct Restaurar
    {
        TMD *m;
        ~Restaurar() { m->gb_NFCSAT = m->gb_PDVTrabNotaFiscCons = false; }
    } restaurar{md.get()};
    const struct
    {
        const char *modo;
        bool lancado;
    } casos[] = {{"D", false}, {"TS", false}, {"T", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modo);
        const QString modo = QString::fromLatin1(c.modo);
        // Counted anew in each case, because the item launched in mode "T" stays on the same
        // table.
        const int antes = MDVenda->cdsVendaItem.RecordCount();
        Currency q(1);
        // Loading succeeds in every mode, so the refusal tested below comes from the launch
        // itself.
        ASSERT_TRUE(mesa->CarregarProduto(QStringLiteral("1"), modo, q));
        if (!c.lancado)
            prompter->esperarMensagem(QStringLiteral("C.S.T do Produto [1] inválido."));
        EXPECT_EQ(mesa->LanctoItem(mesa->iPRO_CODIGO, modo, q), c.lancado);
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // A refusal must leave the loaded items as they were, not add the item and only then
        // report it.
        EXPECT_EQ(MDVenda->cdsVendaItem.RecordCount(), antes + (c.lancado ? 1 : 0));
    }
    ASSERT_TRUE(mesa->SairMesa());
}

// Each table launch stores the ticket split flag and the promotion its look-up returned.
TEST_F(MesaTeste, EachItemKeepsWhatItsProductsLookUpReturned)
{
    ASSERT_EQ(mesa->EntrarMesa(3, kModo), Entrada::Aberta);
    // The shared check receives two functions: one launches product 1, the other leaves the table
    // so that the items are stored and can be read back.
    conferirLancamentosDoProduto1([&] { return lancar(QStringLiteral("1")); },
                                  [&] {
                                      // The sale number is taken before leaving. If leaving fails,
                                      // 0 is returned in its place.
                                      const int venda = mesa->iVEN_CONTROLE;
                                      return mesa->SairMesa() ? venda : 0;
                                  });
}

} // namespace
