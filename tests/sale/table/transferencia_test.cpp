// Moving items and whole tables between tables on a real store database: the numbering in the
// destination, the totals, the openings, joins with their credits and people, the refusals, a
// table held by another terminal, and a failure in the middle of a move leaving both tables as
// they were.
#include "MesaTeste.h"

#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "sale/model/TMD.h"
#include "sale/table/TmdMesa.h"
#include "support/TerminalTeste.h"

#include <memory>
#include <stdexcept>

namespace {

using Entrada = TmdMesa::Entrada;
const QString kModoTransf = QStringLiteral("D");

// `mesaCom` here leaves the table once it is stored, so a case can build several tables, change
// their rows by SQL, and then call `entrar` on the origin just before the transfer. The reading
// helpers go by sale number or table number, which lets a case follow a sale after it has moved.
class TransferenciaTeste : public MesaTeste
{
protected:
    // Opens the table, launches the codes (one item each) and stores it; its sale's number.
    int mesaCom(int numeroMesa, const QStringList &codigos)
    {
        // Both a new sale and a stored one are accepted. EXPECT is used because ASSERT cannot
        // return from a function that gives back a value.
        EXPECT_NE(mesa->EntrarMesa(numeroMesa, kModoTransf), Entrada::Recusada);
        for (const QString &c : codigos)
            EXPECT_TRUE(lancar(c));
        const int venda = mesa->iVEN_CONTROLE;
        EXPECT_TRUE(mesa->SairMesa());
        return venda;
    }
    // The items of a sale as "number:product:fiscal number", in item order.
    QStringList itens(int venda)
    {
        QStringList r;
        std::unique_ptr<TMD> &m = md;
        DataSetPtr ds;
        // The read goes through the auxiliary transaction, apart from the main one, whose state
        // several cases check after a failed transfer.
        EXPECT_EQ(m->Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, PRO_CODIGO, VIT_NUMLANCTOF FROM VENDAITEM WHERE VEN_CONTROLE = :V "
                                              "ORDER BY VIT_NUMLANCTO"),
                               ds, TMDDatabase::ibtAuxiliar, {{"V", venda}}),
                  TMDDatabase::rsOk);
        for (ds->First(); !ds->Eof(); ds->Next())
            r << QStringLiteral("%1:%2:%3")
                     .arg(ds->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger())
                     .arg(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger())
                     .arg(ds->FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger());
        // Ends the read transaction once the rows are copied into `r`, so it does not stay open
        // during the next transfer.
        m->CancelarTransacao(TMDDatabase::ibtAuxiliar);
        return r;
    }
    // Gives 0 when the table has no sale in situation 'A' or 'P', so the cases use 0 to mean a
    // free table.
    int vendaDaMesa(int numeroMesa)
    {
        return int(ler("SELECT COALESCE(MAX(VM.VEN_CONTROLE), 0) FROM VENDAMESA VM JOIN VENDA V ON V.LOJ_CODIGO = VM.LOJ_CODIGO "
                       "AND V.CAI_DATA = VM.CAI_DATA AND V.VEN_CONTROLE = VM.VEN_CONTROLE WHERE VM.MES_CODIGO = :M "
                       "AND V.VEN_SITUACAO IN ('A', 'P')",
                       {{"M", numeroMesa}})
                       .asInteger());
    }
    // Reads the stored total, not a sum of the items, so it shows whether the transfer
    // recalculated the sale.
    Currency bruto(int venda)
    {
        return ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency();
    }
    // Sets the opening to a fixed time, so that an opening carried over by a transfer can be told
    // from one taken from the clock.
    void abertura(int venda, const char *hora)
    {
        executar("UPDATE VENDAMESA SET VME_HRABERTURA = :H WHERE VEN_CONTROLE = :V",
                 {{"V", venda}, {"H", QTime::fromString(QString::fromLatin1(hora), QStringLiteral("HH:mm:ss"))}});
    }
    // Enters the origin table again, as its screen would before the transfer menu.
    void entrar(int numeroMesa) { ASSERT_EQ(mesa->EntrarMesa(numeroMesa, kModoTransf), Entrada::Carregada); }
};

TEST_F(TransferenciaTeste, ItemsMovedToAFreeTableOpenASaleThereWithTheOriginsOpeningAndTotals)
{
    // Pão de queijo 5.50, café 6.00, café 6.00.
    const int origem = mesaCom(1, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")});
    abertura(origem, "00:00:01");
    // The note is on item 3, which becomes item 2 in the destination; the note has to follow that
    // change of number.
    executar("INSERT INTO VENDAITEMOBS (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, OBS_CODIGO, OBS_DESCRICAO) "
             "SELECT LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, 3, 1, 'SEM ACUCAR' FROM VENDA WHERE VEN_CONTROLE = :V",
             {{"V", origem}});
    entrar(1);
    bool sair = false;
    ASSERT_TRUE(mesa->TransferirItens(QStringLiteral("2,3"), 1, 2, origem, sair)) << prompter->textos().join('|').toStdString();
    // `sair` comes back true when the transfer has ended the work on the origin. It is also true
    // after some failures, so the return value alone tells success.
    EXPECT_TRUE(sair);
    EXPECT_EQ(mesa->iMesaDestinoAtual, 2);

    const int destino = vendaDaMesa(2);
    ASSERT_GT(destino, 0);
    EXPECT_NE(destino, origem);
    EXPECT_EQ(itens(origem), QStringList{QStringLiteral("1:1:1")});
    // Items 2 and 3 start again at 1 and 2 in the new sale, in both the item number and the fiscal
    // number.
    EXPECT_EQ(itens(destino), (QStringList{QStringLiteral("1:2:1"), QStringLiteral("2:2:2")}));
    // The original 17.50 is split: 5.50 stays with the pão de queijo and 12.00 goes with the two
    // cafés.
    EXPECT_EQ(bruto(origem), Currency::fromString(QStringLiteral("5.5")));
    EXPECT_EQ(bruto(destino), Currency(12));
    EXPECT_EQ(ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", destino}}).asCurrency(), Currency(12));
    const SqlParams d{{"V", destino}};
    // The destination takes the origin's opening time, not the moment of the transfer.
    EXPECT_EQ(ler("SELECT VME_HRABERTURA FROM VENDAMESA WHERE VEN_CONTROLE = :V", d).asTime(), QTime(0, 0, 1));
    EXPECT_EQ(ler("SELECT VME_DTABERTURA FROM VENDAMESA WHERE VEN_CONTROLE = :V", d).asDate(), md->dCAI_DATA);
    // The new sale gets a table control of its own; a whole-table move, by contrast, keeps the
    // origin's.
    EXPECT_NE(ler("SELECT VME_CONTROLE FROM VENDAMESA WHERE VEN_CONTROLE = :V", d).asInteger(),
              ler("SELECT VME_CONTROLE FROM VENDAMESA WHERE VEN_CONTROLE = :V", {{"V", origem}}).asInteger());
    // The transfer records are filed under the destination's sale and name table 1 as the origin,
    // one for each moved item.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEMTRANSFMESA WHERE VEN_CONTROLE = :V AND MES_CODIGOORIGEM = 1", d).asInteger(), 2);
    EXPECT_EQ(ler("SELECT OBS_DESCRICAO FROM VENDAITEMOBS WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 2", d).asString(),
              QStringLiteral("SEM ACUCAR"));
    // The note was moved, not copied.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEMOBS WHERE VEN_CONTROLE = :V", {{"V", origem}}).asInteger(), 0);
    // Both tables are free to be entered again: the locks went with the transfer.
    entrar(2);
    EXPECT_EQ(mesa->vTotBruto, Currency(12));
    ASSERT_TRUE(mesa->SairMesa());
}

// Items moved to a free table open its sale whatever the area and people dialogs answer: both left,
// the destination has no area and no people.
TEST_F(TransferenciaTeste, AFreeDestinationOpensEvenWhenItsAreaAndPeopleAreLeftUnanswered)
{
    definirConfig(QStringLiteral("CFG_MESAREA"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_MESAQTDECLI"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_MESAQTDECLIMOMENTO"), QStringLiteral("I"));
    // The origin is opened with two people confirmed; the refusal is set after it is entered
    // again, so it affects the destination alone.
    pessoas = 2;
    const int origem = mesaCom(1, {QStringLiteral("1"), QStringLiteral("2")});
    entrar(1);
    int areas = 0;
    // Installed after the origin is entered, so the counter sees just the question for the
    // destination. Returning false stands for a dialog left without an answer.
    TmdMesa::Telas::instancia().MesaArea = [&areas](const QString &, QString &) {
        ++areas;
        return false;
    };
    pessoasConfirma = false;
    bool sair = false;
    ASSERT_TRUE(mesa->TransferirItens(QStringLiteral("2"), 1, 2, origem, sair)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(areas, 1);
    const int destino = vendaDaMesa(2);
    ASSERT_GT(destino, 0);
    EXPECT_EQ(itens(destino), QStringList{QStringLiteral("1:2:1")});
    EXPECT_EQ(ler("SELECT COALESCE(VME_AREA, '') FROM VENDAMESA WHERE VEN_CONTROLE = :V", {{"V", destino}}).asString(), QString());
    // Zero, not the 2 given for the origin: the people are not inherited when the question goes
    // unanswered.
    EXPECT_EQ(ler("SELECT VME_QTDECLI FROM VENDAMESA WHERE VEN_CONTROLE = :V", {{"V", destino}}).asInteger(), 0);
}

// On a terminal of electronic documents a free destination opens its sale only after the
// sale-start checks: a terminal whose date is not the cash date's moves nothing.
TEST_F(TransferenciaTeste, AFreeDestinationOnAnElectronicInvoiceTerminalPassesTheSaleStartChecks)
{
    // The origin is opened and entered before the flags and the date change, so the checks first
    // meet them in the transfer itself.
    const int origem = mesaCom(1, {QStringLiteral("1"), QStringLiteral("2")});
    entrar(1);
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = true;
    const QDate caixa = md->dCAI_DATA;
    // Counted back from today, so the cash date differs from the terminal's whenever the test
    // runs.
    md->dCAI_DATA = QDate::currentDate().addDays(-5);
    // The destructor puts the flags and the date back even if an ASSERT leaves the test early;
    // `caixa` is saved before the date changes for that purpose.
    struct Restaurar
    {
        TMD *m;
        QDate data;
        ~Restaurar()
        {
            m->gb_NFCSAT = m->gb_PDVTrabNotaFiscCons = false;
            m->dCAI_DATA = data;
        }
    } restaurar{md.get(), caixa};
    // Two messages are expected: the failed check gives its reason, then the transfer says that it
    // is giving up.
    prompter->esperarMensagemContendo(QStringLiteral("está diferente da Data do Caixa"));
    prompter->esperarMensagem(QStringLiteral("Impossível abrir a mesa para a operação de transferência. A operação será encerrada."));
    bool sair = false;
    EXPECT_FALSE(mesa->TransferirItens(QStringLiteral("2"), 1, 2, origem, sair));
    EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
    // Here a failed transfer also ends the work on the origin, unlike the plain refusals, which
    // leave `sair` false.
    EXPECT_TRUE(sair);
    EXPECT_EQ(vendaDaMesa(2), 0);
    EXPECT_EQ(itens(origem).size(), 2);
}

TEST_F(TransferenciaTeste, ItemsJoiningAnOpenTableContinueItsNumbersAndACombinationMovesWhole)
{
    const int destino = mesaCom(2, {QStringLiteral("1")});
    abertura(destino, "00:00:01");
    const int origem = mesaCom(1, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")});
    // Items 2 and 3 form a combination: listing one moves both.
    executar("UPDATE VENDAITEM SET VIT_COMBINADO = 4 WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO IN (2, 3)", {{"V", origem}});
    entrar(1);
    bool sair = false;
    ASSERT_TRUE(mesa->TransferirItens(QStringLiteral("3"), 1, 2, origem, sair));
    // The destination already has item 1, so the origin's 2 and 3 continue as 2 and 3. Item 2
    // moved although the list named just item 3.
    EXPECT_EQ(itens(destino), (QStringList{QStringLiteral("1:1:1"), QStringLiteral("2:2:2"), QStringLiteral("3:2:3")}));
    // The two moved items must still share one group number; the condition leaves out the
    // destination's own item 1.
    EXPECT_EQ(ler("SELECT COUNT(DISTINCT VIT_COMBINADO) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO > 1",
                  {{"V", destino}})
                  .asInteger(),
              1);
    // The group was number 4 in the origin and becomes 1, the first free number in a destination
    // that had no combination.
    EXPECT_EQ(ler("SELECT MAX(VIT_COMBINADO) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", destino}}).asInteger(), 1);
    // 5.50 already there plus two cafés at 6.00 make 17.50.
    EXPECT_EQ(bruto(destino), Currency::fromString(QStringLiteral("17.5")));
    EXPECT_EQ(bruto(origem), Currency::fromString(QStringLiteral("5.5")));
    // The destination opened earlier keeps its opening.
    EXPECT_EQ(ler("SELECT VME_HRABERTURA FROM VENDAMESA WHERE VEN_CONTROLE = :V", {{"V", destino}}).asTime(), QTime(0, 0, 1));
}

// A refusal decided before any table is touched: the message is shown, the result is false, and
// the user stays in the origin.
struct CasoRecusa
{
    const char *nome;
    const char *lista;
    int destino;
    const char *mensagem;
};

TEST_F(TransferenciaTeste, ARefusedItemTransferChangesNothing)
{
    const int conferida = mesaCom(3, {QStringLiteral("1")});
    // Situation 'P' is what makes table 3 count as being closed.
    executar("UPDATE VENDA SET VEN_SITUACAO = 'P' WHERE VEN_CONTROLE = :V", {{"V", conferida}});
    const int origem = mesaCom(1, {QStringLiteral("1"), QStringLiteral("2")});
    const CasoRecusa casos[] = {
        {"the same table", "1", 1, "Mesa destino deve ser diferente da mesa origem."},
        {"an unknown table", "1", 99, "Mesa destino não cadastrada."},
        {"no item", "0", 2, "Selecione pelo menos um item."},
        {"an empty list", "", 2, "Selecione pelo menos um item."},
        {"a table awaiting payment", "1", 3, "A mesa 3 está sendo fechada."},
    };
    // Entered once for all the cases; this works because no refusal ends the work on the table.
    entrar(1);
    for (const CasoRecusa &c : casos) {
        SCOPED_TRACE(c.nome);
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        bool sair = false;
        EXPECT_FALSE(mesa->TransferirItens(QString::fromLatin1(c.lista), 1, c.destino, origem, sair));
        // False keeps the user in the origin to choose again; the next case depends on the table
        // still being entered.
        EXPECT_FALSE(sair);
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(itens(origem), (QStringList{QStringLiteral("1:1:1"), QStringLiteral("2:2:2")}));
    // The two cases without items name table 2, which is free; the refusal must come before a sale
    // is opened there.
    EXPECT_EQ(vendaDaMesa(2), 0);
}

TEST_F(TransferenciaTeste, ATableHeldByAnotherTerminalStopsTheTransferWithNothingMoved)
{
    const int origem = mesaCom(1, {QStringLiteral("1")});
    // A second data module on the same store, identified as terminal 4, plays the other terminal
    // within this process.
    auto md2 = std::make_unique<TMD>();
    md2->abrirConexao(db.loja());
    TerminalTeste::identificar(*md2, pasta.path(), 4);
    md2->CarregarConfigGeral();
    // The other module is made current before `outro` is created and enters its table, so that the
    // lock belongs to terminal 4. The fixture's module is made current again before `mesa` is
    // used.
    TMDCore::makeCurrent(md2.get());
    TmdMesa outro;
    // Table 2 is deliberately not left: its lock has to last through both transfers below.
    ASSERT_EQ(outro.EntrarMesa(2, kModoTransf), Entrada::Aberta);
    TMDCore::makeCurrent(md.get());

    entrar(1);
    prompter->esperarMensagem(QStringLiteral("Registro bloqueado."));
    prompter->esperarMensagem(QStringLiteral("Impossível travar a mesa para a operação de transferência. A operação será encerrada."));
    bool sair = false;
    EXPECT_FALSE(mesa->TransferirItens(QStringLiteral("1"), 1, 2, origem, sair));
    EXPECT_TRUE(sair);
    // A failed lock must not leave the main transaction open, or it would go on into the next
    // operation.
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
    EXPECT_EQ(itens(origem), QStringList{QStringLiteral("1:1:1")});

    prompter->esperarMensagem(QStringLiteral("Registro bloqueado."));
    // The item transfer ended with `sair` true, so the origin is entered again before the
    // whole-table transfer is tried.
    entrar(1);
    EXPECT_FALSE(mesa->TransferirMesa(1, 2, origem, mesa->iVME_CONTROLE));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
    EXPECT_EQ(vendaDaMesa(1), origem);

    // `outro` leaves its table with its own module current. The fixture's is then restored before
    // `md2` is destroyed, so the current module never points to a deleted object.
    TMDCore::makeCurrent(md2.get());
    ASSERT_TRUE(outro.SairMesa());
    TMDCore::makeCurrent(md.get());
    md2.reset();
}

TEST_F(TransferenciaTeste, AFailureInTheMiddleOfAMoveLeavesBothTablesAsTheyWere)
{
    const int destino = mesaCom(2, {QStringLiteral("1")});
    const int origem = mesaCom(1, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")});
    // Taken before any transfer, with both tables stored, so that a free destination whose row was
    // not given back would show as a higher count.
    const int reservas = int(ler("SELECT COUNT(*) FROM VENDAMESAAUX").asInteger());
    // The store refuses the second item's transfer row: the first item has moved by then.
    executar("CREATE EXCEPTION E_TRANSF_TESTE 'transferência recusada pelo teste'");
    // Number 3 alone raises the exception, so the move can begin and then fail inside the store,
    // after the checks made beforehand have passed.
    executar("CREATE TRIGGER T_TRANSF_TESTE FOR VENDAITEMTRANSFMESA BEFORE INSERT AS BEGIN "
             "IF (NEW.VIT_NUMLANCTO = 3) THEN EXCEPTION E_TRANSF_TESTE; END");

    struct Caso
    {
        const char *nome;
        int mesaDestino; // 2 open, 4 free
    };
    // An open destination could be left with extra items, and a free one with a new sale and a
    // reserved number; the two failures have different things to undo.
    for (const Caso &c : {Caso{"into an open table", 2}, Caso{"into a free table", 4}}) {
        SCOPED_TRACE(c.nome);
        // Each failure ends the work on the origin, so every round enters it again.
        entrar(1);
        // The store's own exception text has to reach the user within the message.
        prompter->esperarMensagemContendo(QStringLiteral("transferência recusada pelo teste"));
        bool sair = false;
        EXPECT_FALSE(mesa->TransferirItens(QStringLiteral("1,2,3"), 1, c.mesaDestino, origem, sair));
        EXPECT_TRUE(sair);
        EXPECT_TRUE(prompter->semRespostasPendentes());
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
        EXPECT_EQ(itens(origem), (QStringList{QStringLiteral("1:1:1"), QStringLiteral("2:2:2"), QStringLiteral("3:2:3")}));
        EXPECT_EQ(itens(destino), QStringList{QStringLiteral("1:1:1")});
        EXPECT_EQ(bruto(origem), Currency::fromString(QStringLiteral("17.5")));
        // Both totals are read again, because a rollback of the items without the totals would
        // leave the sales inconsistent.
        EXPECT_EQ(bruto(destino), Currency::fromString(QStringLiteral("5.5")));
        EXPECT_EQ(vendaDaMesa(4), 0);
        // Rows accepted before the refusal must be gone as well.
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEMTRANSFMESA").asInteger(), 0);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESAAUX").asInteger(), reservas) << "the free table's number is given back";
    }

    // A crash-like failure after every statement ran, before the commit: nothing is kept either.
    executar("DROP TRIGGER T_TRANSF_TESTE");
    // The hook is called with the name of each point reached and throws at one of them; the
    // trigger is dropped first so that the transfer can get that far.
    PontoQueda::Instalar([](const char *ponto) {
        if (QByteArray(ponto) == "mesa.transferencia.mesa")
            throw std::runtime_error("conexão perdida");
    });
    entrar(1);
    // This failure leaves `TransferirMesa` as an exception, not as a false result, and the
    // transaction must still be closed on the way out.
    EXPECT_THROW((void)mesa->TransferirMesa(1, 4, origem, mesa->iVME_CONTROLE), std::runtime_error);
    // The hook is removed at once, so the checks below and later tests do not run into it.
    PontoQueda::Instalar({});
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
    EXPECT_EQ(vendaDaMesa(1), origem);
    EXPECT_EQ(vendaDaMesa(4), 0);
}

TEST_F(TransferenciaTeste, AWholeTableMovedToAFreeTableKeepsItsNumbersAndRecordsEveryItem)
{
    const int origem = mesaCom(1, {QStringLiteral("1"), QStringLiteral("2")});
    // Read before the move, to show afterwards that the same control went along with the sale.
    const qint64 controle = ler("SELECT VME_CONTROLE FROM VENDAMESA WHERE VEN_CONTROLE = :V", {{"V", origem}}).asInteger();
    // A row the production display shows for the table, and another sale's row that stays.
    for (auto [venda, seq] : {std::pair{origem, 1}, std::pair{origem + 1000, 2}})
        executar("INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, "
                 "TRP_CTRLVENDA, TRP_CTRLVENDA2) SELECT LOJ_CODIGO, 1, :S, 0, CAI_DATA, :V, 1, :C, 1 FROM VENDA "
                 "WHERE VEN_CONTROLE = :O",
                 {{"V", venda}, {"S", seq}, {"C", controle}, {"O", origem}});
    entrar(1);
    ASSERT_TRUE(mesa->TransferirMesa(1, 5, origem, mesa->iVME_CONTROLE)) << prompter->textos().join('|').toStdString();
    // Row 1 belongs to the moved sale and now has 5, the destination; row 2 keeps its 1.
    EXPECT_EQ(ler("SELECT LIST(TRP_CTRLVENDA2) FROM (SELECT TRP_CTRLVENDA2 FROM TRP ORDER BY TRP_SEQ)").asString(),
              QStringLiteral("5,1"));
    // No new sale is opened: the same sale number is found at table 5, and table 1 is free.
    EXPECT_EQ(vendaDaMesa(5), origem);
    EXPECT_EQ(vendaDaMesa(1), 0);
    EXPECT_EQ(ler("SELECT VME_CONTROLE FROM VENDAMESA WHERE VEN_CONTROLE = :V", {{"V", origem}}).asInteger(), controle);
    // The items do not change sale or number, but the move is still recorded once for each of
    // them.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEMTRANSFMESA WHERE VEN_CONTROLE = :V AND MES_CODIGOORIGEM = 1", {{"V", origem}})
                  .asInteger(),
              2);
    EXPECT_EQ(itens(origem), (QStringList{QStringLiteral("1:1:1"), QStringLiteral("2:2:2")}));
}

// The origin opens at 11:00:00 in both cases, so the destination's time alone decides which
// opening is the later.
struct CasoJuncao
{
    const char *nome;
    const char *aberturaDestino;
    const char *aberturaEsperada; // the later of the two openings stays
};

TEST_F(TransferenciaTeste, AJoinedTableAddsItsItemsPeopleAndCreditsAndIsDeleted)
{
    const CasoJuncao casos[] = {
        {"destination opened earlier", "10:30:00", "11:00:00"},
        {"destination opened later", "11:30:00", "11:30:00"},
    };
    for (const CasoJuncao &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases use tables 1 and 2, so the sales and table reservations of the previous round
        // are cleared first.
        executar("DELETE FROM VENDA");
        executar("DELETE FROM VENDAMESAAUX");
        const int destino = mesaCom(2, {QStringLiteral("1")});
        const int origem = mesaCom(1, {QStringLiteral("2"), QStringLiteral("2")});
        abertura(origem, "11:00:00");
        abertura(destino, c.aberturaDestino);
        // Two people here and three at the origin are added up to 5 in the joined table.
        executar("UPDATE VENDAMESA SET VME_QTDECLI = 2 WHERE VEN_CONTROLE = :V", {{"V", destino}});
        executar("UPDATE VENDAMESA SET VME_QTDECLI = 3 WHERE VEN_CONTROLE = :V", {{"V", origem}});
        // Both sales have a credit number 1, so the origin's credits must be renumbered on
        // joining: its 1 and 2 become 2 and 3. All come from the same terminal, otherwise the join
        // would be refused.
        for (auto [venda, seq] : {std::pair{destino, 1}, std::pair{origem, 1}, std::pair{origem, 2}})
            executar("INSERT INTO VENDACREDITO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCR_CONTROLE, PDV_CODIGO, VCR_VALOR) "
                     "SELECT LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, :S, 3, 1 FROM VENDA WHERE VEN_CONTROLE = :V",
                     {{"V", venda}, {"S", seq}});
        // Must be read before the join, which deletes the row it comes from.
        const qint64 controleOrigem = ler("SELECT VME_CONTROLE FROM VENDAMESA WHERE VEN_CONTROLE = :V", {{"V", origem}}).asInteger();
        entrar(1);
        // Joining is asked for because table 2 already has an open sale; moving to a free table
        // queues no question.
        prompter->responder(true, QStringLiteral("A mesa destino está aberta. Deseja juntar as mesas?"));
        ASSERT_TRUE(mesa->TransferirMesa(1, 2, origem, mesa->iVME_CONTROLE)) << prompter->textos().join('|').toStdString();
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // The origin's items 1 and 2 follow the destination's item 1 as 2 and 3.
        EXPECT_EQ(itens(destino), (QStringList{QStringLiteral("1:1:1"), QStringLiteral("2:2:2"), QStringLiteral("3:2:3")}));
        EXPECT_EQ(itens(origem), QStringList());
        // The emptied sale is deleted, not left without items, and its reservation in VENDAMESAAUX
        // goes with it.
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", origem}}).asInteger(), 0);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESAAUX WHERE VME_CONTROLE = :C", {{"C", controleOrigem}}).asInteger(), 0);
        EXPECT_EQ(bruto(destino), Currency::fromString(QStringLiteral("17.5")));
        const SqlParams d{{"V", destino}};
        EXPECT_EQ(ler("SELECT VME_QTDECLI FROM VENDAMESA WHERE VEN_CONTROLE = :V", d).asInteger(), 5);
        EXPECT_EQ(ler("SELECT LIST(VCR_CONTROLE) FROM (SELECT VCR_CONTROLE FROM VENDACREDITO WHERE VEN_CONTROLE = :V "
                      "ORDER BY VCR_CONTROLE)",
                      d)
                      .asString(),
                  QStringLiteral("1,2,3"));
        EXPECT_EQ(ler("SELECT VME_HRABERTURA FROM VENDAMESA WHERE VEN_CONTROLE = :V", d).asTime(),
                  QTime::fromString(QString::fromLatin1(c.aberturaEsperada), QStringLiteral("HH:mm:ss")));
    }
}

// A joined table's combination and composition groups continue after the destination's: a group 1
// of each table stays two groups, each whole.
TEST_F(TransferenciaTeste, AJoinedTablesGroupsContinueAfterTheDestinationsOwn)
{
    const int destino = mesaCom(2, {QStringLiteral("1"), QStringLiteral("2")});
    const int origem = mesaCom(1, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("1")});
    // Group 1 is used for both kinds in both tables, so copying the numbers unchanged would merge
    // groups that have nothing to do with each other.
    executar("UPDATE VENDAITEM SET VIT_COMBINADO = 1 WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1", {{"V", destino}});
    executar("UPDATE VENDAITEM SET VIT_COMPOSTO = 1 WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 2", {{"V", destino}});
    executar("UPDATE VENDAITEM SET VIT_COMBINADO = 1 WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO IN (1, 2)", {{"V", origem}});
    executar("UPDATE VENDAITEM SET VIT_COMPOSTO = 1 WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO IN (3, 4)", {{"V", origem}});
    entrar(1);
    prompter->responder(true, QStringLiteral("A mesa destino está aberta. Deseja juntar as mesas?"));
    ASSERT_TRUE(mesa->TransferirMesa(1, 2, origem, mesa->iVME_CONTROLE)) << prompter->textos().join('|').toStdString();
    // item:combination:composition
    EXPECT_EQ(ler("SELECT LIST(G, ' ') FROM (SELECT VIT_NUMLANCTO || ':' || COALESCE(VIT_COMBINADO, 0) || ':' || "
                  "COALESCE(VIT_COMPOSTO, 0) AS G FROM VENDAITEM WHERE VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO)",
                  {{"V", destino}})
                  .asString(),
              QStringLiteral("1:1:0 2:0:1 3:2:0 4:2:0 5:0:2 6:0:2 7:0:0"));
}

// A credit on one side alone cannot conflict, whichever terminal made it; the cases with a 0 cover
// each side.
struct CasoCredito
{
    const char *nome;
    int pdvOrigem, pdvDestino; // 0: no credit
    bool junta;
};

TEST_F(TransferenciaTeste, AJoinIsRefusedOnlyWhenBothTablesHoldCreditsOfDifferentTerminals)
{
    const CasoCredito casos[] = {
        {"credits of two terminals", 3, 4, false},
        {"credits on the origin only", 3, 0, true},
        {"credits on the destination only", 0, 4, true},
    };
    for (const CasoCredito &c : casos) {
        SCOPED_TRACE(c.nome);
        executar("DELETE FROM VENDA");
        executar("DELETE FROM VENDAMESAAUX");
        const int destino = mesaCom(2, {QStringLiteral("1")});
        const int origem = mesaCom(1, {QStringLiteral("2")});
        // A terminal of 0 inserts nothing, which leaves that table without credits.
        for (auto [venda, pdv] : {std::pair{origem, c.pdvOrigem}, std::pair{destino, c.pdvDestino}})
            if (pdv > 0)
                executar("INSERT INTO VENDACREDITO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCR_CONTROLE, PDV_CODIGO, VCR_VALOR) "
                         "SELECT LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, 1, :P, 1 FROM VENDA WHERE VEN_CONTROLE = :V",
                         {{"V", venda}, {"P", pdv}});
        entrar(1);
        // The refusal comes in place of the question: with conflicting credits the user is not
        // asked about joining at all.
        if (c.junta)
            prompter->responder(true, QStringLiteral("A mesa destino está aberta. Deseja juntar as mesas?"));
        else
            prompter->esperarMensagem(
                QStringLiteral(" Mesas com créditos efetuados por PDVs diferentes. Impossível juntar estas mesas."));
        EXPECT_EQ(mesa->TransferirMesa(1, 2, origem, mesa->iVME_CONTROLE), c.junta);
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // After a join table 1 is free; after a refusal it still has its own sale.
        EXPECT_EQ(vendaDaMesa(1), c.junta ? 0 : origem);
        // A refused join leaves the origin entered, so it is left here before the next round
        // deletes the sales.
        if (!c.junta) {
            ASSERT_TRUE(mesa->SairMesa());
        }
    }
}

} // namespace
