/*
 * Exercises the rules for choosing and listing stores, the display driver list, the head office
 * lookups and the back office module against a database supplied by LojaTeste. The static combo
 * helpers are tested alone; the other tests run on a fixture that connects md to that database as
 * store 1 and gathers its error lines in log. Hooks assigned to md stand in for the permission
 * check, the driver library and the exchange settings. Names and codes that no test inserts, such
 * as "Filial" or server 2, come from the database the fixture opens.
 */
#include "LojaTeste.h"

#include "core/TMDCore.h"
#include "core/TMDRetaguarda.h"
#include "core/store/TabelaExiste.h"
#include "support/ScriptedPrompter.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        md.abrirConexao(loja.db.loja());
        // The default and the current store both start as 1; the profile test depends on it, since
        // only the current store's rows count there.
        md.iLojaPadrao = md.iLOJ_CODIGO = 1;
        md.aoGravarLogErro = [this](const QString &l) { log << l; };
    }
    // An existing table is kept and the ddl ignored, so the inserts in criarPermissoes name their
    // columns and depend on those alone.
    void criarSeFaltar(const QString &tabela, const QString &ddl)
    {
        if (!TabelaExiste(md, tabela))
            loja.executar(ddl);
    }
    // Sets up the two ways to gain access: GERENTE through profile 5, ANA through rows of her own.
    // Call it once per test, as a second call would repeat the same primary keys.
    void criarPermissoes()
    {
        // The users' part of the schema brings these tables; created here when it is not merged.
        criarSeFaltar("CADPERFIL", "CREATE TABLE CADPERFIL (LOJ_CODIGO INTEGER NOT NULL, PER_CODIGO SMALLINT NOT NULL, "
                                   "PER_ATIVO CHAR(1) DEFAULT 'S', PRIMARY KEY (LOJ_CODIGO, PER_CODIGO))");
        criarSeFaltar("CADUSUARIO", "CREATE TABLE CADUSUARIO (USU_NOME VARCHAR(20) NOT NULL PRIMARY KEY, "
                                    "PER_CODIGO SMALLINT DEFAULT 0)");
        criarSeFaltar("CADPERMISSAO", "CREATE TABLE CADPERMISSAO (LOJ_CODIGO INTEGER NOT NULL, USU_NOME VARCHAR(20) "
                                      "NOT NULL, PRG_FORM VARCHAR(40) NOT NULL, PER_TIPOACESSO CHAR(1), "
                                      "PRIMARY KEY (LOJ_CODIGO, USU_NOME, PRG_FORM))");
        criarSeFaltar("CADPERFILPERMISSAO", "CREATE TABLE CADPERFILPERMISSAO (LOJ_CODIGO INTEGER NOT NULL, "
                                            "PER_CODIGO SMALLINT NOT NULL, PRG_FORM VARCHAR(40) NOT NULL, "
                                            "PER_TIPOACESSO CHAR(1), PRIMARY KEY (LOJ_CODIGO, PER_CODIGO, PRG_FORM))");
        // Profile 5 is active and has the form in both stores, so when store 2 is missing from
        // GERENTE's list the cause is the current-store rule and not a lack of rows.
        loja.executar("INSERT INTO CADPERFIL (LOJ_CODIGO, PER_CODIGO, PER_ATIVO) VALUES (1, 5, 'S')");
        loja.executar("INSERT INTO CADPERFIL (LOJ_CODIGO, PER_CODIGO, PER_ATIVO) VALUES (2, 5, 'S')");
        loja.executar("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 5)");
        // The NULL is written out because the column's default is 0 when the table is created
        // here; ANA must be a user without a profile.
        loja.executar("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('ANA', NULL)");
        loja.executar("INSERT INTO CADPERFILPERMISSAO (LOJ_CODIGO, PER_CODIGO, PRG_FORM, PER_TIPOACESSO) "
                      "VALUES (1, 5, 'TFRMPRODUTO', '2')");
        loja.executar("INSERT INTO CADPERFILPERMISSAO (LOJ_CODIGO, PER_CODIGO, PRG_FORM, PER_TIPOACESSO) "
                      "VALUES (2, 5, 'TFRMPRODUTO', '2')");
        loja.executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                      "VALUES (1, 'ANA', 'TFRMPRODUTO', '1')");
        loja.executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                      "VALUES (2, 'ANA', 'TFRMPRODUTO', '1')");
        // Access type '0' is a row that grants nothing. It is ANA's one row for this form, which
        // gives the case of a user with no store at all.
        loja.executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                      "VALUES (2, 'ANA', 'TFRMCLIENTE', '0')");
    }

    // Members are destroyed in reverse order, so loja stays ahead of md: the database must outlive
    // the connection opened on it.
    LojaTeste loja;
    ScriptedPrompter prompter;
    TMDCore md;
    QStringList log;
};

TEST(StoreCombo, StoreCodeOfAnItem)
{
    // The results fit a number read from the first three characters: "012 - X" gives 12 and the
    // short "07" gives 7, but "1 - Loja" gives 0 because "1 -" is not a number.
    const std::vector<std::pair<QString, int>> casos = {
        {"001 - Loja", 1}, {"012 - X", 12}, {"999", 999}, {"", 0}, {"ABC - Loja", 0}, {"1 - Loja", 0}, {"07", 7}};
    for (const auto &[texto, codigo] : casos)
        EXPECT_EQ(TMDLojas::ExibirCodigoLoja(texto), codigo) << texto.toStdString();
}

TEST(StoreCombo, SelectsTheFirstItemWithTheCode)
{
    const QStringList itens{"001 - Centro", "002 - Praia", "002 - Duplicada"};
    EXPECT_EQ(TMDLojas::SelecionarLoja(2, itens), 1);
    EXPECT_EQ(TMDLojas::SelecionarLoja(1, itens), 0);
    EXPECT_EQ(TMDLojas::SelecionarLoja(3, itens), -1);
    // An unreadable item yields code 0 in ExibirCodigoLoja, yet a search for 0 must not select it.
    EXPECT_EQ(TMDLojas::SelecionarLoja(0, {"ABC"}), -1);
    EXPECT_EQ(TMDLojas::ItemLoja(7, " Sete "), "007 - Sete");
}

TEST(StoreCombo, ServerCodesAndComboPositions)
{
    // The codes have gaps, so position and code differ: 6 sits at position 4 and 999 at position
    // 5. A miss is -1 for a position, where 0 is a real answer, and 0 for a code.
    const int codigos[] = {1, 2, 3, 4, 6, 999};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(TMDLojas::RetoPosiCombBox(codigos[i]), i);
        EXPECT_EQ(TMDLojas::RetoCodiServ(i), codigos[i]);
    }
    EXPECT_EQ(TMDLojas::RetoPosiCombBox(5), -1);
    EXPECT_EQ(TMDLojas::RetoCodiServ(6), 0);
    EXPECT_EQ(TMDLojas::RetoCodiServ(-1), 0);
}

TEST_F(StoreTest, PopulaLojaWithTheComboAloneListsTheCurrentStore)
{
    // The old item and the true flag are there to be overwritten; an untouched list or flag would
    // fail the test.
    QStringList itens{"velho"};
    md.bMultiLoja = true;
    ASSERT_TRUE(md.PopulaLoja(itens));
    EXPECT_EQ(itens, QStringList{"001 - Loja Teste"});
    EXPECT_FALSE(md.bMultiLoja);
}

TEST_F(StoreTest, PopulaLojaFollowsProfileOrUserPermissions)
{
    // The stored form names are in capitals while the calls below pass mixed and lower case, so a
    // match needs the name to be folded first.
    criarPermissoes();
    QStringList itens;
    // Profile: only the current store's row counts.
    ASSERT_TRUE(md.PopulaLoja(itens, "GERENTE", "TfrmProduto"));
    EXPECT_EQ(itens, QStringList{"001 - Loja Teste"});
    EXPECT_FALSE(md.bMultiLoja);
    EXPECT_EQ(md.iLOJ_CODIGO, 1);

    // Without profile: the user's own permissions, every store.
    ASSERT_TRUE(md.PopulaLoja(itens, "ANA", "tfrmproduto"));
    EXPECT_EQ(itens, QStringList({"001 - Loja Teste", "002 - Filial"}));
    EXPECT_TRUE(md.bMultiLoja);

    // No store with access: true, empty list, fields as they were.
    md.iLOJ_CODIGO = 1;
    ASSERT_TRUE(md.PopulaLoja(itens, "ANA", "TFRMCLIENTE"));
    EXPECT_TRUE(itens.isEmpty());
    // Still true from the previous call: an empty result does not reset it.
    EXPECT_TRUE(md.bMultiLoja);
    EXPECT_EQ(md.iLOJ_CODIGO, 1);
}

TEST_F(StoreTest, PopulaLojaRefusedByThePermissionCheckLeavesTheComboAlone)
{
    QString perguntado;
    // The hook receives the form name already in capitals, and its false ends the call before the
    // list is touched. bMultiLoja is cleared all the same, unlike in the case of an empty result.
    md.aoVerificarPermissao = [&](const QString &usuario, const QString &form) {
        perguntado = usuario + "/" + form;
        return false;
    };
    QStringList itens{"intacto"};
    md.bMultiLoja = true;
    EXPECT_FALSE(md.PopulaLoja(itens, "ANA", "TfrmProduto"));
    EXPECT_EQ(perguntado, "ANA/TFRMPRODUTO");
    EXPECT_EQ(itens, QStringList{"intacto"});
    EXPECT_FALSE(md.bMultiLoja);
}

TEST_F(StoreTest, DisplayDriversListTheLibraryVersionsAfterTheSerialOne)
{
    // "xx-lixo" has no number before the dash and is dropped, so the serial row plus two library
    // versions make 3 records.
    md.aoListarVersoesDisplay = [](QStringList &l) {
        l = {"01-Bematech PDX", "12-Elgin", "xx-lixo"};
        return true;
    };
    md.DriversDisplay();
    ASSERT_EQ(md.cdsDriverDisplay->RecordCount(), 3);
    EXPECT_EQ(md.cdsDriverDisplay->FieldByName("sVersion").asString(), "Comunicação Serial Direta");
    md.cdsDriverDisplay->Last();
    EXPECT_EQ(md.cdsDriverDisplay->FieldByName("iVersion").asInteger(), 12);
    EXPECT_EQ(md.cdsDriverDisplay->FieldByName("sVersion").asString(), "Elgin");
    EXPECT_EQ(md.cdsDriverDisplay->FieldByName("iDriver").asInteger(), 1);

    md.aoListarVersoesDisplay = [](QStringList &) { return false; };
    // The second call rebuilds the data set instead of adding to it: 3 records become the serial
    // one alone.
    md.DriversDisplay();
    EXPECT_EQ(md.cdsDriverDisplay->RecordCount(), 1);
}

TEST_F(StoreTest, HeadOfficeLookups)
{
    ASSERT_TRUE(md.ConsCodiServInfoSite());
    EXPECT_EQ(md.gi_CodiServ, 2);
    EXPECT_EQ(md.gi_CodiFran, 7);
    EXPECT_EQ(md.gi_CodiLoja, 12);
    // The same code 12 is kept padded to three digits and to nine.
    EXPECT_EQ(md.sLOJ_CODLJSITE, "012");
    EXPECT_EQ(md.sLOJ_CODLJSITEPOS, "000000012");
    EXPECT_EQ(md.gs_UsuaComu, "loja1");
    EXPECT_EQ(md.sSockets_IP, "matriz.example.com");
    EXPECT_EQ(md.sSockets_IPAlternativo, "reserva.example.com");
    EXPECT_EQ(md.iSockets_Porta, 3050);
    EXPECT_EQ(md.RetoCodiServEnviEnde("MATRIZ.example.COM"), 2);
    EXPECT_EQ(md.RetoCodiServEnviEnde("outro"), 0);
}

TEST_F(StoreTest, StoreWithoutServerTakesItFromTheExchangeSettings)
{
    loja.executar("UPDATE CADLOJA SET SER_CODIGO = NULL WHERE LOJ_CODIGO = 1");
    // Consulted because the store's own server code is now NULL; the 2 it returns must lead to the
    // same host as in the previous test.
    md.aoServidorComunicador = [] { return 2; };
    ASSERT_TRUE(md.ConsCodiServInfoSite());
    EXPECT_EQ(md.gi_CodiServ, 2);
    EXPECT_EQ(md.sSockets_IP, "matriz.example.com");
}

TEST_F(StoreTest, BackOfficeModuleLivesWhileAScreenUsesIt)
{
    // The pointer is global to the process, so a module left over from another test would show
    // here.
    ASSERT_EQ(MDRetaguarda, nullptr);
    EXPECT_TRUE(TMDRetaguarda::Criar(md));
    TMDRetaguarda *primeiro = MDRetaguarda;
    EXPECT_FALSE(TMDRetaguarda::Criar(md)); // a second screen reuses it
    EXPECT_EQ(MDRetaguarda, primeiro);
    QStringList itens;
    ASSERT_TRUE(MDRetaguarda->ExibirLojas(itens));
    EXPECT_EQ(itens, QStringList({"001 - Loja Teste", "002 - Filial"}));
    EXPECT_EQ(TMDRetaguarda::RetornarCodigoCombo({"1", "15", "x"}, 1), 15);
    EXPECT_EQ(TMDRetaguarda::RetornarCodigoCombo({"1"}, 3), 0);
    // One Liberar is enough after two calls to Criar: uses are not counted, and the result of
    // Criar is what tells a screen whether it made the module.
    TMDRetaguarda::Liberar();
    EXPECT_EQ(MDRetaguarda, nullptr);
}

TEST_F(StoreTest, BackupThroughTheServerService)
{
    TMDRetaguarda r(md);
    const QString destino = loja.pasta() + "/Backup/Dia/Mendro.fbk";
    ASSERT_TRUE(r.RealizarBackupBD("Mendro.fdb", destino)) << log.join('|').toStdString();
    EXPECT_GT(QFileInfo(destino).size(), 0);
    // An unknown database must give false and also leave a log line that names it, which the last
    // check reads.
    EXPECT_FALSE(r.RealizarBackupBD("NaoExiste.fdb", loja.pasta() + "/Backup/Outro.fbk"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains("NaoExiste.fdb"));
}

TEST_F(StoreTest, ScriptRunsWhollyOrNotAtAll)
{
    TMDRetaguarda r(md);
    // The semicolon inside 'A;B' belongs to the text and must not split the statement. The UPDATE
    // then finds the row inserted just before it in the same script.
    EXPECT_EQ(r.ExecutarScriptSQL("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME) VALUES (1, 7, 'A;B');\n"
                                  "UPDATE CADMOEDA SET MOE_SIMBOLO = 'X' WHERE MOE_CODIGO = 7;",
                                  3),
              1);
    // Announced before the call, since the message appears while the script runs.
    prompter.esperarMensagemContendo("-Table unknown\n-TABELA_QUE_NAO_EXISTE\n");
    // The first INSERT is valid by itself; the failure of the second has to undo it.
    EXPECT_EQ(r.ExecutarScriptSQL("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME) VALUES (1, 8, 'C');\n"
                                  "INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1);",
                                  3),
              3);
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar("SELECT MOE_CODIGO, MOE_NOME, MOE_SIMBOLO FROM CADMOEDA WHERE MOE_CODIGO IN (7, 8)", ds, 1), 1);
    // The query asks for 7 and 8, so a single record proves that 8 was rolled back while the
    // earlier script stayed.
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName("MOE_NOME").asString(), "A;B");
    EXPECT_EQ(ds->FieldByName("MOE_SIMBOLO").asString(), "X");
}

} // namespace
