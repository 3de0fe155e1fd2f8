/*
 * Checks which database a started TMDCore works on, and how the ini files choose it. The fixture
 * starts the core on a test store's folder; each test then sets connection parameters, calls a
 * connect or switch method and reads data back to see which database answered. Expected message
 * boxes are announced to the prompter before the call that raises them, and error-log lines are
 * collected through a hook. The cash server has its own connection and transactions, so its writes
 * are looked for on both sides. The ini tests stand apart and need no core.
 */
#include "LojaTeste.h"

#include "core/TMDCore.h"
#include "core/startup/ArquivosIni.h"
#include "support/ScriptedPrompter.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The store is declared before the core, so its folder and database exist first and are destroyed
// only after the core is gone.
class ConnectionTest : public ::testing::Test
{
protected:
    // The log hook goes in before Iniciar, so that errors raised while starting are collected too.
    // A failed ASSERT here makes gtest skip the test body, so no test runs on a core that did not
    // start.
    void SetUp() override
    {
        md.aoGravarLogErro = [this](const QString &l) { log << l; };
        ASSERT_TRUE(md.Iniciar(loja.pasta()));
    }
    // Tells the databases apart by the name each one gives store 1. "?" stands for a query that
    // did not return 1, and matches none of the names expected here.
    QString fantasia()
    {
        DataSetPtr ds;
        if (md.Consultar("SELECT LOJ_FANTASIA FROM CADLOJA WHERE LOJ_CODIGO = 1", ds, 1) != 1)
            return "?";
        return ds->FieldByName("LOJ_FANTASIA").asString();
    }

    LojaTeste loja;
    ScriptedPrompter prompter;
    TMDCore md;
    QStringList log;
};

TEST(ConnectionString, HostOfAConnectionString)
{
    const std::vector<std::pair<QString, QString>> casos = {
        {"/dados/Mendro.fdb", ""}, {"Mendro.fdb", ""}, {"servidor:/dados/Mendro.fdb", "servidor"},
        {"10.0.0.5/3051:/dados/Mendro.fdb", "10.0.0.5"}, {"C:\\Dados\\Mendro.fdb", ""},
        {"localhost:Mendro", "localhost"}};
    for (const auto &[conexao, host] : casos)
        EXPECT_EQ(TMDConexao::hostDe(conexao), host) << conexao.toStdString();
}

TEST_F(ConnectionTest, WithoutALocalDatabaseTheSwitchChangesNothing)
{
    // Having nothing to switch to counts as success, so the return value alone does not say which
    // database is in use; bBancoLocal does.
    EXPECT_TRUE(md.AlterarDatabase(true));
    EXPECT_FALSE(md.bBancoLocal);
    EXPECT_EQ(fantasia(), "Loja Teste");
}

TEST_F(ConnectionTest, SwitchesToTheLocalDatabaseAndBack)
{
    // Both databases have a store 1, under different names, so fantasia() shows which one answers.
    // The insert must be committed before the switch, because the core reads through its own
    // connection and would not see pending work.
    TestDatabase local;
    {
        auto att = local.anexar();
        auto tr = att->startTransaction();
        att->execute(*tr, "INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'Cópia local')");
        tr->commit();
    }
    md.paramsLocal = local.loja();
    ASSERT_TRUE(md.AlterarDatabase(true));
    EXPECT_TRUE(md.bBancoLocal);
    EXPECT_EQ(fantasia(), "Cópia local");
    ASSERT_TRUE(md.AlterarDatabase(false));
    EXPECT_EQ(fantasia(), "Loja Teste");
}

TEST_F(ConnectionTest, AnUnreachableLocalDatabaseLeavesTheServerOn)
{
    // The folder exists but the file does not, so opening the local database fails. The final
    // fantasia() matters most: after the failed switch the core must still be able to query the
    // server, not merely report that it is on it.
    md.paramsLocal.database = loja.pasta() + "/NaoExiste.fdb";
    prompter.esperarMensagem("Servidor Firebird está indisponível.");
    EXPECT_FALSE(md.AlterarDatabase(true));
    EXPECT_FALSE(md.bBancoLocal);
    EXPECT_TRUE(prompter.contem("Servidor Firebird está indisponível."));
    EXPECT_EQ(fantasia(), "Loja Teste");
}

TEST_F(ConnectionTest, ConnectChecksThatTheServerAnswers)
{
    QStringList perguntados;
    // The hook decides whether the server answers and records what it was asked. Its false is
    // enough to make ConectarBD fail, and the recorded list shows one question, holding the host
    // without the path.
    md.aoServidorDisponivel = [&](const QString &host) { perguntados << host; return false; };
    md.paramsServidor.database = "servidor-da-loja:/dados/Mendro.fdb";
    prompter.esperarMensagem("Servidor indisponível. Verifique se o servidor está ligado e se a rede está ativa.");
    EXPECT_FALSE(md.ConectarBD());
    EXPECT_EQ(perguntados, QStringList{"servidor-da-loja"});
    EXPECT_TRUE(prompter.contem("Servidor indisponível. Verifique se o servidor está ligado e se a rede está ativa."));

    // A local file asks no server.
    md.paramsServidor = loja.db.loja();
    // The hook would still answer false, so success here depends on the check being skipped for a
    // path without a host.
    EXPECT_TRUE(md.ConectarBD());
    EXPECT_EQ(perguntados.size(), 1);
    md.DesconectarBD();
    EXPECT_FALSE(md.conectado());
}

TEST_F(ConnectionTest, CashServerWorksOnItsOwnDatabase)
{
    // Not in use: commit and rollback do nothing.
    md.ConfirmarTransacaoServidorCaixa(1);
    // The calls below share one set of results: 1 for success with one row, 2 for a duplicate key
    // and 3 for a failure.
    md.CancelarTransacaoServidorCaixa(3);
    EXPECT_FALSE(md.servidorCaixaEmUso());
    DataSetPtr semCaixa;
    prompter.esperarMensagem("O servidor do caixa não está conectado.");
    EXPECT_EQ(md.ConsultarServidorCaixa("SELECT 1 FROM RDB$DATABASE", semCaixa, 1), 3);
    EXPECT_TRUE(prompter.contem("O servidor do caixa não está conectado."));
    // Forgets the box shown so far; otherwise the check further down that a duplicate key shows no
    // message would fail.
    prompter.limpar();

    TestDatabase caixa;
    md.paramsServidorCaixa = caixa.loja();
    ASSERT_TRUE(md.ConectarServidorCaixa());
    // Store 5 is written to the cash server alone. The same connection then finds it, while the
    // count on the store database stays 0.
    EXPECT_EQ(md.ExecutarSQLServidorCaixa("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (5, 'No caixa')", 3, 3), 1);
    DataSetPtr ds;
    ASSERT_EQ(md.ConsultarServidorCaixa("SELECT LOJ_FANTASIA FROM CADLOJA WHERE LOJ_CODIGO = :L", ds, 1, {{"L", 5}}), 1);
    EXPECT_EQ(ds->FieldByName("LOJ_FANTASIA").asString(), "No caixa");
    ASSERT_EQ(md.Consultar("SELECT COUNT(*) N FROM CADLOJA WHERE LOJ_CODIGO = 5", ds, 1), 1);
    EXPECT_EQ(ds->FieldByName("N").asInteger(), 0);

    // Duplicate key: 2, silent.
    EXPECT_EQ(md.ExecutarSQLServidorCaixa("INSERT INTO CADLOJA (LOJ_CODIGO) VALUES (5)", 3, 1), 2);
    EXPECT_TRUE(prompter.mensagens.empty());

    // Component 2 is not one of the cash server's.
    prompter.esperarMensagem("Parâmetro Inválido:\r   ComponenteTransacao, função ExecutarSQL.")
        .esperarMensagem("Parâmetro TRANSACAO inválido.");
    EXPECT_EQ(md.ExecutarSQLServidorCaixa("DELETE FROM CADLOJA", 3, 2), 3);
    // Stops the test before mensagens[0] is read from an empty list.
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto, "Parâmetro Inválido:\r   ComponenteTransacao, função ExecutarSQL.");
    EXPECT_EQ(md.ExecutarSQLServidorCaixa("DELETE FROM CADLOJA", 4, 1), 3);
    EXPECT_TRUE(prompter.contem("Parâmetro TRANSACAO inválido."));

    // Another error: box and the log line named after the cash-server operation.
    prompter.esperarMensagemContendo("Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-TABELA_INEXISTENTE\n")
        .esperarMensagemContendo("Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-OUTRA_INEXISTENTE\n");
    // The two statements name different missing tables, so each box and each log line can be
    // matched to the call that caused it.
    EXPECT_EQ(md.ExecutarSQLServidorCaixa("UPDATE TABELA_INEXISTENTE SET X = 1", 3, 1), 3);
    EXPECT_EQ(md.ConsultarServidorCaixa("SELECT * FROM OUTRA_INEXISTENTE", ds, 1), 3);
    // The lines are counted from the end because earlier steps may have logged too; the size check
    // keeps size() - 2 from going below zero.
    ASSERT_GE(log.size(), 2);
    EXPECT_TRUE(log[log.size() - 2].startsWith("Erro ao executar a função ExecutarSQLServidorCaixa. Msg: "));
    EXPECT_TRUE(log.last().startsWith("Erro ao executar a função ConsultarServidorCaixa. Msg: "));
    EXPECT_TRUE(log.last().endsWith(" Intrução SQL: SELECT * FROM OUTRA_INEXISTENTE"));

    // A row held on the cash server by one terminal is refused to another.
    TMDCore outro;
    outro.paramsServidorCaixa = caixa.loja();
    ASSERT_TRUE(outro.ConectarServidorCaixa());
    md.IniciarTransacaoServidorCaixa(5);
    // Setting a column to itself changes no data but makes Firebird hold the row until the
    // transaction ends. That is why md's transaction 5 stays open while the other terminal tries,
    // and is cancelled only afterwards.
    ASSERT_TRUE(md.TravaRegistroServidorCaixa("CADLOJA", "LOJ_FANTASIA = LOJ_FANTASIA", "LOJ_CODIGO = :L", false, 5,
                                              {{"L", 5}}));
    outro.IniciarTransacaoServidorCaixa(5);
    EXPECT_FALSE(outro.TravaRegistroServidorCaixa("CADLOJA", "LOJ_FANTASIA = LOJ_FANTASIA", "LOJ_CODIGO = :L", false,
                                                  5, {{"L", 5}}));
    md.CancelarTransacaoServidorCaixa(5);
    outro.CancelarTransacaoServidorCaixa(5);

    // DesconectarBD must close the cash server's connection along with the store's.
    md.DesconectarBD();
    EXPECT_FALSE(md.servidorCaixaEmUso());
}

} // namespace

namespace {

TEST(IniFiles, LogDatabaseDefaultsBesideTheStoreDatabase)
{
    // "Log" goes between the file name and its extension, and the host, port and folder stay as
    // they are. An alias has no extension, so "servidor:Mendro" gains ".fdb" as well.
    const std::vector<std::pair<QString, QString>> casos = {
        {"/dados/Mendro.fdb", "/dados/MendroLog.fdb"},
        {"servidor:/dados/Mendro.fdb", "servidor:/dados/MendroLog.fdb"},
        {"servidor/3051:C:\\Dados\\Mendro.fdb", "servidor/3051:C:\\Dados\\MendroLog.fdb"},
        {"servidor:Mendro", "servidor:MendroLog.fdb"}};
    for (const auto &[loja, log] : casos)
        EXPECT_EQ(ArquivosIni::bancoLogPadrao(loja), log) << loja.toStdString();
}

TEST(IniFiles, ValuesAndDefaults)
{
    LojaTeste loja;
    // The text mixes the forms the reader must accept: a comment line, spaces around "=", and a
    // key left empty. "Usuario=" therefore gives the default SYSDBA, and the relative "Mendro.fdb"
    // is resolved against the ini's folder, while a path with a host is kept unchanged.
    loja.escreverIni("Mendro.Ini", "; instalação\r\n[CONFIGURACOES]\r\nservidor = Mendro.fdb\r\nLojaPadrao=1\r\n"
                                   "Usuario=\r\nLog_Banco=s\r\nServidorCaixa=caixa:/dados/Caixa.fdb\r\nReplicador=s\r\n");
    ArquivosIni ini;
    QString erro;
    ASSERT_TRUE(ini.ler(loja.pasta(), erro)) << erro.toStdString();
    EXPECT_EQ(ini.servidor, QDir(loja.pasta()).filePath("Mendro.fdb"));
    EXPECT_EQ(ini.bancoLog, QDir(loja.pasta()).filePath("MendroLog.fdb"));
    EXPECT_EQ(ini.usuario, "SYSDBA");
    EXPECT_EQ(ini.senha, "");
    EXPECT_TRUE(ini.logBanco);
    EXPECT_EQ(ini.servidorCaixa, "caixa:/dados/Caixa.fdb");
    EXPECT_TRUE(ini.bancoLocal.isEmpty());
    EXPECT_TRUE(ini.replicador);
    // These three keys are not in the text above, so the values are the reader's defaults.
    EXPECT_EQ(ini.pdv, 3);
    EXPECT_EQ(ini.ecfPorta, 2);
    EXPECT_EQ(ini.ecfVelocidade, 115200);
}

} // namespace
