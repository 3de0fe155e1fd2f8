// Production displays per terminal: the rows created on the first load, which products are
// listed, the display check, the batched save, the whole-list setting and the copy from another
// terminal.
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/catalogue/ConfigTRPPDV.h"
#include "sale/model/TMD.h"

using namespace ConfigTRPPDV;

namespace {

// Works on store 1 with terminals 1 and 2. The helpers insert catalogue rows straight into the
// tables and read them back from there, so a test compares what the module under test wrote with
// the database itself and not with the list in memory.
class ConfigTRPPDVTeste : public TelasCatalogoVendaTeste
{
protected:
    void SetUp() override
    {
        TelasCatalogoVendaTeste::SetUp();
        // Assignments go before the displays they name through TRP_CODIGO, so no row is left
        // pointing to a display that is gone. CADPRODUTO is not emptied here, so a test that needs
        // the number of products has to count them.
        executar(QStringLiteral("DELETE FROM RELTRPPDV"));
        executar(QStringLiteral("DELETE FROM CADTRP"));
        // UPDATE OR INSERT with MATCHING works whether or not the terminal exists, and resets its
        // description to CAIXA, which the F2 search test reads back.
        for (int pdv : {1, 2})
            executar(QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, :P, 'CAIXA') "
                                    "MATCHING (LOJ_CODIGO, PDV_CODIGO)"),
                     {{"P", pdv}});
    }
    // The product gets no group and no import date, and one text serves as both full and short
    // description. Tests that need a group or a reference product set it with a later UPDATE.
    void produto(int codigo, const QString &descricao)
    {
        executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, "
                                "PRO_ATIVO, PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO) "
                                "VALUES (1, :P, :D, :D, 'UN', 'S', 'N', 'N', 'N')"),
                 {{"P", codigo}, {"D", descricao}});
    }
    void display(int codigo, const QString &descricao)
    {
        executar(QStringLiteral("INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_DESCRICAO) VALUES (1, :C, :D)"),
                 {{"C", codigo}, {"D", descricao}});
    }
    // seq is TPD_SEQUENCIA and counts from 1, while Linha::trp counts from 0: trp(1, 9001, 2)
    // reads the value that the list holds in trp[1].
    qint64 trp(int pdv, int produto, int seq)
    {
        return ler(QStringLiteral("SELECT TRP_CODIGO FROM RELTRPPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = :V AND PRO_CODIGO = :P "
                                  "AND TPD_SEQUENCIA = :S"),
                   {{"V", pdv}, {"P", produto}, {"S", seq}})
            .asInteger();
    }
};

TEST_F(ConfigTRPPDVTeste, StoreWithoutDisplayLoadsNothing)
{
    produto(9001, QStringLiteral("PASTEL"));
    std::vector<Linha> linhas;
    // The expected message is registered first because it is raised inside the call that follows.
    prompter->esperarMensagem(QStringLiteral("Não existe TRP cadastrado para configurar."));
    // The arguments are store, terminal, group and the list to fill. Group 0 loads without a group
    // filter; the bulk tests pass 9 to get one group.
    EXPECT_FALSE(Carregar(1, 1, 0, linhas));
    EXPECT_TRUE(linhas.empty());
    EXPECT_EQ(0, contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPDV")));
}

TEST_F(ConfigTRPPDVTeste, FirstLoadCreatesEmptyRowsAndListsOnlyAssignedProducts)
{
    produto(9001, QStringLiteral("PASTEL"));
    produto(9002, QStringLiteral("CAFÉ"));
    display(1, QStringLiteral("CHAPA"));
    std::vector<Linha> linhas;
    ASSERT_TRUE(Carregar(1, 1, 0, linhas));
    // The number of products is counted, not assumed to be 2, because the table can hold others.
    // Each product gets three rows, one per display position, so two products would give 6.
    const int produtos = contar(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO WHERE LOJ_CODIGO = 1"));
    EXPECT_EQ(3 * produtos, contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1")));
    // The load succeeds with an empty list: the new rows carry no display yet, and a product is
    // listed once at least one of its positions has one.
    EXPECT_TRUE(linhas.empty());
    // A second load creates nothing more.
    executar(QStringLiteral("UPDATE RELTRPPDV SET TRP_CODIGO = 1 WHERE PDV_CODIGO = 1 AND PRO_CODIGO = 9002 AND TPD_SEQUENCIA = 2"));
    ASSERT_TRUE(Carregar(1, 1, 0, linhas));
    EXPECT_EQ(3 * produtos, contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1")));
    // Product 9002 has a display in its second position alone and that is enough to list it; 9001
    // still has none and stays out.
    ASSERT_EQ(1u, linhas.size());
    EXPECT_EQ(9002, linhas[0].PRO_CODIGO);
    // TPD_SEQUENCIA 2 lands in index 1, and the unassigned first position reads as 0.
    EXPECT_EQ(1, linhas[0].trp[1]);
    EXPECT_EQ(QStringLiteral("CHAPA"), linhas[0].descricao[1]);
    EXPECT_EQ(0, linhas[0].trp[0]);
}

TEST_F(ConfigTRPPDVTeste, UnregisteredDisplayIsRefusedAndKeepsTheCode)
{
    // Definir checks the code against the list it is given, so these displays need no rows in
    // CADTRP.
    std::vector<Display> displays{{1, QStringLiteral("CHAPA")}, {2, QStringLiteral("BAR")}};
    Linha l;
    l.trp[0] = 1;
    prompter->esperarMensagem(QStringLiteral("TRP não cadastrado."));
    // The third argument is the position, from 1, and the fourth the display code. Code 5 is not
    // in the list, so the call returns false and trp[0] keeps its 1.
    EXPECT_FALSE(Definir(displays, l, 1, 5));
    EXPECT_EQ(1, l.trp[0]);
    EXPECT_TRUE(Definir(displays, l, 3, 2));
    EXPECT_EQ(2, l.trp[2]);
    EXPECT_EQ(QStringLiteral("BAR"), l.descricao[2]);
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(ConfigTRPPDVTeste, SaveWritesLongListsInBatchesOfTwoHundred)
{
    display(1, QStringLiteral("CHAPA"));
    display(2, QStringLiteral("BAR"));
    // 201 products are one more than a batch holds, which forces a second statement. The codes run
    // from 10000 to 10200.
    for (int i = 0; i < 201; ++i)
        produto(10000 + i, QStringLiteral("ITEM %1").arg(i, 3, 10, QLatin1Char('0')));
    std::vector<Linha> linhas;
    // This load is made for its side effect: it creates the rows that the UPDATE below changes.
    // The list is then loaded again, because the first one was read before any display was
    // assigned.
    ASSERT_TRUE(Carregar(1, 1, 0, linhas));
    executar(QStringLiteral("UPDATE RELTRPPDV SET TRP_CODIGO = 1 WHERE PDV_CODIGO = 1 AND TPD_SEQUENCIA = 1 AND PRO_CODIGO >= 10000"));
    ASSERT_TRUE(Carregar(1, 1, 0, linhas));
    ASSERT_GE(linhas.size(), 201u);
    // A 0 leaves that position as it is and does not clear it: position 1 keeps display 1 after
    // the save, while position 2 gets display 2.
    const int codigo[3] = {0, 2, 0};
    AplicarTodos({{1, QStringLiteral("CHAPA")}, {2, QStringLiteral("BAR")}}, linhas, codigo);
    int comandos = 0;
    ASSERT_TRUE(Salvar(1, 1, linhas, &comandos));
    // Division rounded up to whole batches: for 201 rows, (201 + 199) / 200 = 2 statements.
    EXPECT_EQ(int((linhas.size() + 199) / 200), comandos);
    // Products 10000 and 10200 are the first and last of the 201 inserted, so a batch that is
    // dropped or cut short at either end shows up here.
    EXPECT_EQ(1, trp(1, 10200, 1));
    EXPECT_EQ(2, trp(1, 10200, 2));
    EXPECT_EQ(2, trp(1, 10000, 2));
    EXPECT_EQ(0, trp(1, 10000, 3));
    // A successful save makes the written values the new baseline, so the rows no longer count as
    // changed.
    EXPECT_FALSE(linhas.front().alterada());
}

TEST_F(ConfigTRPPDVTeste, ImportCopiesTheOtherTerminalByProductCode)
{
    display(1, QStringLiteral("CHAPA"));
    display(2, QStringLiteral("BAR"));
    produto(9001, QStringLiteral("PASTEL"));
    produto(9002, QStringLiteral("CAFÉ"));
    std::vector<Linha> linhas;
    ASSERT_TRUE(Carregar(1, 1, 0, linhas));
    executar(QStringLiteral("UPDATE RELTRPPDV SET TRP_CODIGO = 1 WHERE PDV_CODIGO = 1 AND TPD_SEQUENCIA = 1 AND PRO_CODIGO IN (9001, 9002)"));
    ASSERT_TRUE(Carregar(1, 1, 0, linhas));
    ASSERT_EQ(2u, linhas.size());

    // Loading terminal 1 created rows for that terminal alone, so terminal 2 has nothing to copy
    // at this point.
    prompter->esperarMensagem(QStringLiteral("Não há configuração de TRP para o PDV informado."));
    EXPECT_FALSE(Importar(1, 2, linhas));

    // Terminal 2 gets 9001 in positions 1 and 3, nothing for 9002, and a product 7777 that the
    // list of terminal 1 does not contain. The import has to cope with all three cases.
    executar(QStringLiteral("INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 2, 9001, 1, 2)"));
    executar(QStringLiteral("INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 2, 9001, 3, 1)"));
    executar(QStringLiteral("INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 2, 7777, 1, 2)"));
    // Importar takes the source terminal and the list but not the target terminal. It changes the
    // rows in memory, and Salvar then writes them to terminal 1.
    ASSERT_TRUE(Importar(1, 2, linhas));
    ASSERT_TRUE(Salvar(1, 1, linhas));
    EXPECT_EQ(2, trp(1, 9001, 1));
    EXPECT_EQ(1, trp(1, 9001, 3));
    // 9002 has no row at terminal 2, so the import leaves its display 1 alone.
    EXPECT_EQ(1, trp(1, 9002, 1));
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

} // namespace

#include "backoffice/catalogue/ui/TfrmConfigTRPPDV.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

TEST_F(ConfigTRPPDVTeste, ScreenRefusesUnknownDisplayAndSavesTheGrid)
{
    display(1, QStringLiteral("CHAPA"));
    display(2, QStringLiteral("BAR"));
    produto(9001, QStringLiteral("PASTEL"));
    executar(QStringLiteral("INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 1, 9001, 1, 1)"));
    TfrmConfigTRPPDV f;
    ASSERT_TRUE(f.Preparar());
    f.show();
    f.edtPDV->setText(QStringLiteral("1"));
    ASSERT_TRUE(f.Consultar());
    ASSERT_EQ(1, f.dbgCadProdutoVenda->rowCount());
    // Loading locks the terminal field while its list is open; saving the list unlocks it again,
    // as checked at the end.
    EXPECT_FALSE(f.edtPDV->isEnabled());
    EXPECT_TRUE(f.btnSalvar->isEnabled());
    // Setting the text of a cell runs the check at once, inside setText, so the message must be
    // expected before the edit.
    prompter->esperarMensagem(QStringLiteral("TRP não cadastrado."));
    f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cTRP2)->setText(QStringLiteral("9"));
    // A refused code is replaced in the cell by the value it had before, here 0 for a position
    // without a display.
    EXPECT_EQ(QStringLiteral("0"), f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cTRP2)->text());
    f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cTRP2)->setText(QStringLiteral("2"));
    // An accepted code also fills the description column next to it.
    EXPECT_EQ(QStringLiteral("BAR"), f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cDesc2)->text());
    f.btnSalvar->click();
    EXPECT_EQ(2, trp(1, 9001, 2));
    EXPECT_TRUE(f.edtPDV->isEnabled());
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

} // namespace

#include "support/Modal.h"

#include <QGroupBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {

// A store with a few thousand products for the bulk changes: group 9 "LOTE", products 10001 on,
// every third one imported on the latest date, all on display 1 ("CHAPA") as their first display.
class ConfigTRPPDVLote : public ConfigTRPPDVTeste
{
protected:
    // The tests rely on this number: it divides by 3 for the import filter (1000 rows), and it
    // must stay above 1500 so that product 11500 exists and a stop at 1000 falls before the end.
    static constexpr int Quantidade = 3000;
    void SetUp() override
    {
        ConfigTRPPDVTeste::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the inserts below would still run on a half-prepared store.
        if (HasFatalFailure())
            return;
        display(1, QStringLiteral("CHAPA"));
        display(2, QStringLiteral("BAR"));
        executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO, GRP_PRIORIDADE) "
                                "VALUES (1, 9, 'LOTE', 'S', 9)"));
        // One block run by the server replaces 6000 separate inserts. I = 3 gives product 10003,
        // "LOTE 0003", with the later date; I = 4 gives 10004 with the earlier one. Just the row
        // for position 1 is inserted; positions 2 and 3 are created by the first Carregar.
        executar(QStringLiteral(
                     "EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= N) DO BEGIN "
                     "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, PRO_DATAIMPORTACAO) "
                     "VALUES (1, 10000 + :I, 'LOTE ' || LPAD(:I, 4, '0'), 'UN', 9, 'S', "
                     "IIF(MOD(:I, 3) = 0, DATE '2030-01-02', DATE '2029-06-01')); "
                     "INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 1, 10000 + :I, 1, 1); "
                     "I = I + 1; END END"),
                 {{"N", Quantidade}});
    }
    // Code 0 counts the rows whose position has no display. That works after a Carregar, since
    // before it positions 2 and 3 have no rows at all.
    int comDisplay(int seq, int codigo)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1 AND PRO_CODIGO > 10000 "
                                     "AND TPD_SEQUENCIA = :S AND TRP_CODIGO = :C"),
                      {{"S", seq}, {"C", codigo}});
    }
};

TEST_F(ConfigTRPPDVLote, TheLatestImportsFilterSelectsExactlyThoseAndOnlyTheyAreChanged)
{
    std::vector<Linha> linhas;
    ASSERT_TRUE(Carregar(1, 1, 9, linhas));
    ASSERT_EQ(Quantidade, int(linhas.size()));
    // The result holds indexes into linhas, not product codes, so it is valid just for this list
    // in this order. The count also depends on the store having no product imported later than
    // 2030-01-02.
    const Visiveis ultimos = UltimosProdutos(linhas, UltimaImportacao(1));
    ASSERT_EQ(Quantidade / 3, int(ultimos.size()));
    for (int i : ultimos)
        ASSERT_EQ(0, (linhas[size_t(i)].PRO_CODIGO - 10000) % 3) << linhas[size_t(i)].PRO_CODIGO;
    const int codigo[3] = {0, 2, 0};
    // This form of AplicarTodos changes the rows named by the indexes; the save below gets the
    // same indexes.
    AplicarTodos(Displays(1), linhas, ultimos, codigo);
    int comandos = 0;
    ASSERT_TRUE(Salvar(1, 1, linhas, ultimos, &comandos));
    // (1000 + 199) / 200 = 5 statements, where the whole list would take 15.
    EXPECT_EQ((Quantidade / 3 + 199) / 200, comandos);
    EXPECT_EQ(Quantidade / 3, comDisplay(2, 2));
    // The 2000 products outside the filter keep an empty second position.
    EXPECT_EQ(Quantidade - Quantidade / 3, comDisplay(2, 0));
    EXPECT_EQ(Quantidade, comDisplay(1, 1));
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(ConfigTRPPDVLote, AFailureMidwayLeavesEveryRowAsItWas)
{
    // The database refuses one product of a batch in the middle of the save.
    executar(QStringLiteral("CREATE EXCEPTION E_TESTE_TRP 'recusado'"));
    // The trigger compares old and new display, so it refuses a real change to product 11500 and
    // lets other updates through. The exception has to exist before the trigger that names it.
    executar(QStringLiteral("CREATE TRIGGER RELTRPPDV_TESTE FOR RELTRPPDV BEFORE UPDATE AS BEGIN "
                            "IF (NEW.PRO_CODIGO = 11500 AND NEW.TRP_CODIGO <> OLD.TRP_CODIGO) THEN EXCEPTION E_TESTE_TRP; END"));
    std::vector<Linha> linhas;
    ASSERT_TRUE(Carregar(1, 1, 9, linhas));
    // All three positions change, so the counts after the failure can tell an undone save from a
    // partial one in any position.
    const int codigo[3] = {2, 2, 1};
    AplicarTodos(Displays(1), linhas, codigo);
    // Two messages come in this order: the database's own text, matched by a part of it, then the
    // general one.
    prompter->esperarMensagemContendo(QStringLiteral("recusado")).esperarMensagem(QStringLiteral("Erro ao gravar configuração."));
    EXPECT_FALSE(Salvar(1, 1, linhas));
    // Batches written before the refused one must be undone too, which is why the save has to run
    // as a single transaction.
    EXPECT_EQ(Quantidade, comDisplay(1, 1));
    EXPECT_EQ(Quantidade, comDisplay(2, 0));
    EXPECT_EQ(Quantidade, comDisplay(3, 0));
    EXPECT_TRUE(linhas.front().alterada()) << "the list keeps the user's values";
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(ConfigTRPPDVLote, ASaveStoppedMidwayWritesNothing)
{
    std::vector<Linha> linhas;
    ASSERT_TRUE(Carregar(1, 1, 9, linhas));
    const int codigo[3] = {2, 2, 0};
    AplicarTodos(Displays(1), linhas, codigo);
    int chamadas = 0;
    // The callback gets the rows written so far and the total after each statement, and returning
    // false stops the save. It sees 200, 400, 600, 800 and then 1000, where feito < 1000 fails,
    // hence five calls.
    EXPECT_FALSE(Salvar(1, 1, linhas, Todas(linhas), nullptr, [&](int feito, int total) {
        EXPECT_EQ(Quantidade, total);
        ++chamadas;
        return feito < 1000;
    }));
    EXPECT_EQ(5, chamadas) << "stopped after the fifth statement of 200 products";
    // The 1000 products already sent are rolled back, so a stop leaves the same state as a
    // failure.
    EXPECT_EQ(Quantidade, comDisplay(1, 1));
    EXPECT_EQ(Quantidade, comDisplay(2, 0));
    EXPECT_TRUE(prompter->semRespostasPendentes()) << "a stop shows no error";
}

TEST_F(ConfigTRPPDVLote, ScreenPanelRefusesIncompleteChoicesAndAppliesToTheFilteredRows)
{
    TfrmConfigTRPPDV f;
    ASSERT_TRUE(f.Preparar());
    f.show();
    f.edtPDV->setText(QStringLiteral("1"));
    f.edtCodigo->setText(QStringLiteral("9"));
    ASSERT_TRUE(f.Consultar());
    ASSERT_EQ(Quantidade, f.dbgCadProdutoVenda->rowCount());
    f.btnFiltrar->click();
    // The button is a toggle: its caption now offers to remove the filter it has just applied.
    EXPECT_EQ(QStringLiteral("Remover Filtro"), f.btnFiltrar->text());
    ASSERT_EQ(Quantidade / 3, f.dbgCadProdutoVenda->rowCount());

    tecla(&f, Qt::Key_F6);
    ASSERT_TRUE(f.pnlAvancado->isVisible());
    struct Caso { bool trp[3]; bool pdv; QString outro; QString mensagem; };
    // The second case ticks TRP 2 without choosing a display in its list. The fourth names the
    // terminal being edited, and the last names terminal 2, which exists but has no rows in
    // RELTRPPDV.
    const Caso casos[] = {
        {{false, false, false}, false, {}, QStringLiteral("Marque uma das opções acima para realizar as configurações.")},
        {{false, true, false}, false, {}, QStringLiteral("Selecione o TRP 2.")},
        {{false, false, false}, true, {}, QStringLiteral("Digite o PDV.")},
        {{false, false, false}, true, QStringLiteral("1"), QStringLiteral("PDV Inválido. O PDV deve ser diferente do PDV atual.")},
        {{false, false, false}, true, QStringLiteral("2"), QStringLiteral("Não há configuração de TRP para o PDV informado.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        for (int s = 0; s < 3; ++s)
            f.ckbTRP[s]->setChecked(c.trp[s]);
        f.ckbPDV->setChecked(c.pdv);
        f.edtPdvAvancado->setText(c.outro);
        prompter->esperarMensagem(c.mensagem);
        // With the panel open F5 applies the choices; with it closed F5 saves the list. A refused
        // choice keeps the panel open for correction.
        tecla(&f, Qt::Key_F5);
        EXPECT_TRUE(f.pnlAvancado->isVisible());
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // Leaves the import box clear after the last case, so that the valid choice below is not
        // taken as an import too.
        f.ckbPDV->setChecked(false);
    }
    EXPECT_EQ(Quantidade, comDisplay(1, 1));

    f.ckbTRP[1]->setChecked(true);
    // findData looks up the display code stored with the entry, so the choice does not depend on
    // the order of the list.
    f.dblTRP[1]->setCurrentIndex(f.dblTRP[1]->findData(2));
    // Applying changes the grid and closes the panel; nothing is written until the second F5
    // below.
    tecla(&f, Qt::Key_F5);
    EXPECT_FALSE(f.pnlAvancado->isVisible());
    EXPECT_EQ(QStringLiteral("BAR"), f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cDesc2)->text());
    tecla(&f, Qt::Key_F5);
    EXPECT_EQ(Quantidade / 3, comDisplay(2, 2));
    EXPECT_EQ(Quantidade - Quantidade / 3, comDisplay(2, 0));
    EXPECT_TRUE(f.edtCodigo->isEnabled());
    EXPECT_EQ(0, f.dbgCadProdutoVenda->rowCount()) << "the saved list is closed";
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(ConfigTRPPDVTeste, ReferenceRowsAreShownLockedAndTheirColumnsAppear)
{
    display(1, QStringLiteral("CHAPA"));
    produto(9001, QStringLiteral("PASTEL"));
    produto(9002, QStringLiteral("PASTEL GRANDE"));
    // Makes 9002 take its configuration from 9001, which turns its row into a reference row.
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOREFERENCIA = 9001 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 9002"));
    for (int p : {9001, 9002})
        executar(QStringLiteral("INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 1, :P, 1, 1)"),
                 {{"P", p}});
    TfrmConfigTRPPDV f;
    ASSERT_TRUE(f.Preparar());
    f.show();
    f.edtPDV->setText(QStringLiteral("1"));
    ASSERT_TRUE(f.Consultar());
    // isHidden tells whether the panel itself was hidden, whatever the state of its parents, which
    // isVisible would mix in.
    EXPECT_FALSE(f.pnlAvisoProdutoReferencia->isHidden());
    EXPECT_FALSE(f.dbgCadProdutoVenda->isColumnHidden(TfrmConfigTRPPDV::cDescReferencia));
    // The row is found by its code, so the test does not depend on the sort order; -1 means not
    // found and stops the test below.
    int linha = -1;
    for (int i = 0; i < f.dbgCadProdutoVenda->rowCount(); ++i)
        if (f.dbgCadProdutoVenda->item(i, TfrmConfigTRPPDV::cCodigo)->text() == QLatin1String("9002"))
            linha = i;
    ASSERT_GE(linha, 0);
    EXPECT_EQ(QStringLiteral("PASTEL"), f.dbgCadProdutoVenda->item(linha, TfrmConfigTRPPDV::cDescReferencia)->text());
    EXPECT_EQ(QColor(Qt::red), f.dbgCadProdutoVenda->item(linha, TfrmConfigTRPPDV::cTRP1)->foreground().color());
    EXPECT_FALSE(f.dbgCadProdutoVenda->item(linha, TfrmConfigTRPPDV::cTRP1)->flags() & Qt::ItemIsEditable);
    // The key goes to the table and acts on its current cell, so the locked cell has to be
    // selected first.
    f.dbgCadProdutoVenda->setCurrentCell(linha, TfrmConfigTRPPDV::cTRP1);
    prompter->esperarMensagem(
        QStringLiteral("As configurações deste produto não podem ser alteradas pois utilizam como base seu \"Produto de Referência\"."));
    tecla(f.dbgCadProdutoVenda, Qt::Key_5);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    tecla(f.dbgCadProdutoVenda, Qt::Key_Return); // Enter passes without the warning
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(ConfigTRPPDVTeste, F2SearchesFillTheTerminalAndTheGroup)
{
    display(1, QStringLiteral("CHAPA"));
    produto(9001, QStringLiteral("PASTEL"));
    // The row for terminal 2 lets the group search at the end of the test load a list with one
    // product.
    executar(QStringLiteral("INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 2, 9001, 1, 1)"));
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO, GRP_PRIORIDADE) "
                            "VALUES (1, 8, 'SALGADOS', 'S', 8)"));
    executar(QStringLiteral("UPDATE CADPRODUTO SET GRP_CODIGO = 8 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 9001"));
    TfrmConfigTRPPDV f;
    ASSERT_TRUE(f.Preparar());
    f.show();
    f.activateWindow();

    // A terminal picked in the search is validated at once.
    aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) { tecla(w, Qt::Key_Return); });
    // The search blocks until its dialog closes, so the key that answers it is set up before the
    // call. Terminals 1 and 2 share the description CAIXA, so the check below holds for either of
    // them.
    f.PesquisarPDV();
    EXPECT_FALSE(f.edtPDV->text().isEmpty());
    EXPECT_EQ(QStringLiteral("CAIXA"), f.edtDescricaoPDV->text());

    // No group chosen: the code is emptied with the message.
    f.edtCodigo->setText(QStringLiteral("77"));
    aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) { tecla(w, Qt::Key_Escape); });
    prompter->esperarMensagem(QStringLiteral("Grupo de produto não encontrado."));
    f.PesquisarGrupo();
    EXPECT_TRUE(f.edtCodigo->text().isEmpty());
    EXPECT_TRUE(prompter->semRespostasPendentes());

    f.edtPDV->setText(QStringLiteral("2"));
    f.edtDescricaoPDV->clear();
    // Only active groups are offered.
    executar(QStringLiteral("UPDATE CADGRUPOPRODUTO SET GRP_ATIVO = 'N' WHERE LOJ_CODIGO = 1 AND GRP_CODIGO <> 8"));
    // With the other groups inactive, group 8 is the one entry offered, so Enter can pick nothing
    // else.
    aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) { tecla(w, Qt::Key_Return); });
    f.PesquisarGrupo();
    EXPECT_EQ(QStringLiteral("8"), f.edtCodigo->text());
    EXPECT_EQ(QStringLiteral("SALGADOS"), f.edtDescricao->text());
    EXPECT_EQ(1, f.dbgCadProdutoVenda->rowCount()) << "choosing a group loads its list";
    // Fails the test if a dialog that was set up above never opened.
    verificarModaisPendentes();
}

TEST_F(ConfigTRPPDVTeste, TheCloseGlyphOffersToSaveAndIsRefusedWhileTheBulkPanelIsOpen)
{
    display(1, QStringLiteral("CHAPA"));
    display(2, QStringLiteral("BAR"));
    produto(9001, QStringLiteral("PASTEL"));
    executar(QStringLiteral("INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 1, 9001, 1, 1)"));
    TfrmConfigTRPPDV f;
    ASSERT_TRUE(f.Preparar());
    f.show();
    f.edtPDV->setText(QStringLiteral("1"));
    ASSERT_TRUE(f.Consultar());
    // The unsaved edit is what makes the screen ask before closing.
    f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cTRP1)->setText(QStringLiteral("2"));
    f.btnAvancadoClick();
    // reject returns nothing, so whether the screen is still visible is the way to see the
    // refusal. No question is expected here, although there is a change to save.
    f.reject();
    EXPECT_TRUE(f.isVisible()) << "refused while Avançado is open";
    f.FecharAvancado();
    // The answer is yes, so the next reject saves display 2 to the first position and then closes
    // the screen.
    prompter->responder(true, QStringLiteral("Deseja salvar alterações?"));
    f.reject();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(2, trp(1, 9001, 1));
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

} // namespace
