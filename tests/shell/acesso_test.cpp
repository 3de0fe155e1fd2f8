/*
 * Checks login, supervisor authorisation, screen permissions and password rules against the rows
 * the fixture inserts. Some tests call the rule functions with md and compare the returned result;
 * those that reach a dialog or a message queue the answers and expected texts in prompter before
 * the call and then read what was shown. Within a test the rows, the prompter's messages and md's
 * count of failed tries carry over from one call to the next, so the order of calls matters.
 */
#include "UsuariosTeste.h"

#include "core/Autorizacao.h"
#include "kit/access/RegrasLogin.h"
#include "kit/access/TentativasLogin.h"
#include "shell/ShellDemo.h"
#include "kit/access/TfrmAutorizar.h"
#include "kit/access/Untfuncoes_acesso.h"

using RegrasLogin::Resultado;

class Acesso : public UsuariosTeste {};

TEST_F(Acesso, LoginAcceptsAndRefuses)
{
    struct Caso { const char *usuario; const char *senha; Resultado esperado; const char *mensagem; };
    // CIDA stands here twice: with the right password she is told she belongs to another store,
    // with a wrong one she gets the general refusal. The password is therefore judged before the
    // store, and a guess reveals nothing about where a user works. G.MATRIZ has no employee link
    // and still enters.
    const Caso casos[] = {
        {"ana", "4826", Resultado::Ok, ""},
        {"G.MATRIZ", "5502", Resultado::Ok, ""},
        {"ANA", "4827", Resultado::UsuarioOuSenhaInvalidos, "Usuário ou senha inválidos."},
        {"NINGUEM", "4826", Resultado::UsuarioOuSenhaInvalidos, "Usuário ou senha inválidos."},
        {"CIDA", "6614", Resultado::OutraLoja, "USUÁRIO INVÁLIDO. Este usuário é de outra loja."},
        {"CIDA", "0000", Resultado::UsuarioOuSenhaInvalidos, "Usuário ou senha inválidos."},
        {"  ", "x", Resultado::UsuarioNaoInformado, "Informe o usuário."},
    };
    for (const Caso &c : casos) {
        const auto r = RegrasLogin::validarLogin(md, c.usuario, c.senha, Loja);
        EXPECT_EQ(r.resultado, c.esperado) << c.usuario << "/" << c.senha;
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.usuario;
    }
    // The name is typed in lower case, but the result must carry the stored spelling and the
    // employee code 1 linked in SetUp. ANA failed once in the loop, too few times to be made to
    // wait.
    const auto ok = RegrasLogin::validarLogin(md, "ana", "4826", Loja);
    EXPECT_EQ(ok.usuario, "ANA");
    EXPECT_EQ(ok.funCodigo, 1);
}

// A name longer than the column is a wrong user like any other, at login and at authorisation,
// never the engine's truncation error.
TEST_F(Acesso, ANameLongerThanTheColumnIsJustAnInvalidUser)
{
    DataSetPtr ds;
    // Reads the declared length from Firebird's system tables, counted in characters and not
    // bytes. If the column is resized without the constant, this comparison fails.
    ASSERT_EQ(md.Consultar("SELECT F.RDB$CHARACTER_LENGTH AS TAMANHO FROM RDB$RELATION_FIELDS R "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                           "WHERE R.RDB$RELATION_NAME = 'CADUSUARIO' AND R.RDB$FIELD_NAME = 'USU_NOME'",
                           ds, TMDDatabase::ibtAuxiliar),
              TMDDatabase::rsOk);
    EXPECT_EQ(ds->FieldByName("TAMANHO").asInteger(), RegrasLogin::TamanhoMaximoUsuario);

    // The three names are exactly at the limit, one character over it and far over it. The first
    // fits the column but belongs to nobody, so the other two must get the very same answer.
    const QString justo = QString(RegrasLogin::TamanhoMaximoUsuario, QLatin1Char('A'));
    const QString longo = justo + QLatin1Char('A');
    const QString enorme = QString(4000, QLatin1Char('Z'));
    for (const QString &nome : {justo, longo, enorme}) {
        SCOPED_TRACE(nome.size());
        const auto login = RegrasLogin::validarLogin(md, nome, "4826", Loja);
        EXPECT_EQ(login.resultado, Resultado::UsuarioOuSenhaInvalidos);
        EXPECT_EQ(login.mensagem, "Usuário ou senha inválidos.");
        EXPECT_EQ(RegrasLogin::validarSupervisor(md, nome, "4826", Loja).mensagem, "Usuário ou senha inválidos.");
    }
    // The authorisation dialog, then the check lower layers reach.
    QString usuario;
    // The dialog asks again after a refusal, so a second answer is queued to close it.
    prompter.autorizar(longo, "4826").cancelarAutorizacao();
    prompter.esperarMensagem("Usuário ou senha inválidos.");
    EXPECT_FALSE(TfrmAutorizar::ExibirForm(usuario));
    md.iLOJ_CODIGO = Loja;
    RegistrarVerificadorSupervisor();
    prompter.autorizar(enorme + "Y", "4826");
    prompter.esperarMensagem("Usuário ou senha inválidos.");
    EXPECT_FALSE(Autorizacao::Solicitar("Autorização", "Venda de produto restrito", false, usuario));
    // The verifier is registered without reference to this fixture's objects, so an empty one
    // replaces it before the test ends.
    Autorizacao::registrarVerificador({});
    EXPECT_EQ(prompter.textos(), (QStringList{"Usuário ou senha inválidos.", "Usuário ou senha inválidos."}));
}

// Guessing a PIN: failures in a row make the next try wait, on a clock the test moves.
TEST_F(Acesso, FailuresInARowMakeTheNextTryWaitPerUserAndTerminal)
{
    qint64 agora = 1'000'000;
    // The lambda holds agora by reference, so adding to agora moves the time that md's count sees.
    // The unit is milliseconds, and no real time has to pass.
    md.parte<TentativasLogin>().definirRelogio([&agora] { return agora; });

    // The wait after each failure in a row: none for three, then doubling up to half a minute.
    const int esperas[] = {0, 0, 0, 1, 2, 4, 8, 16, 30, 30};
    // Step i makes failure number i + 1. The fourth failure, at i = 3, brings the first wait of 1
    // second; the ninth would double 16 to 32 but is capped at 30.
    for (int i = 0; i < int(std::size(esperas)); ++i) {
        SCOPED_TRACE(i + 1);
        // Login and supervisor check alternate, and the name changes case between them. The waits
        // come out as listed only if both paths and both spellings add to the same count.
        const auto r = i % 2 ? RegrasLogin::validarSupervisor(md, "ana", "0000", Loja) // one count for both
                             : RegrasLogin::validarLogin(md, "ANA", "0000", Loja);
        EXPECT_EQ(r.resultado, Resultado::UsuarioOuSenhaInvalidos);
        // With no wait in force the right password would be accepted and clear the count, so the
        // checks below run only while the user is held.
        if (esperas[i] == 0)
            continue;
        // Inside the wait even the right password is not looked at.
        for (const auto &tentativa : {RegrasLogin::validarLogin(md, "ANA", "4826", Loja),
                                      RegrasLogin::validarSupervisor(md, " Ana ", "4826", Loja)}) {
            EXPECT_EQ(tentativa.resultado, Resultado::Aguarde);
            EXPECT_EQ(tentativa.segundos, esperas[i]);
            EXPECT_EQ(tentativa.mensagem,
                      QStringLiteral("Muitas tentativas inválidas. Aguarde %1 segundo(s) e tente novamente.").arg(esperas[i]));
        }
        // Stops one millisecond before the wait ends. For a wait of 30 seconds, 29,999 ms have
        // passed and the 1 ms left is rounded up to 1 second, so the message never says 0. Had the
        // two tries above counted as failures, the remaining time would be longer.
        agora += esperas[i] * 1000 - 1;
        EXPECT_EQ(RegrasLogin::validarLogin(md, "ANA", "4826", Loja).segundos, 1) << "a try inside the wait does not count";
        // The last millisecond ends the wait, so the next step's wrong password is judged again
        // instead of being answered with Aguarde.
        agora += 1;
    }

    // Another user, and the same user on another terminal, are not held.
    EXPECT_TRUE(RegrasLogin::validarLogin(md, "BETO", "7391", Loja).ok());
    {
        // A second TMDCore plays the other terminal. It opens the same database, but the count is
        // a part of each TMDCore, so this one starts without failures.
        TMDCore outroTerminal;
        outroTerminal.abrirConexao(banco.loja());
        EXPECT_TRUE(RegrasLogin::validarLogin(outroTerminal, "ANA", "4826", Loja).ok());
        TMDCore::forget(&outroTerminal);
    }

    // The right password after the wait clears the count.
    agora += 30'000;
    EXPECT_TRUE(RegrasLogin::validarLogin(md, "ANA", "4826", Loja).ok());
    // These would be failures 11 to 13 if the success above had not cleared the count, and from
    // the second on they would get Aguarde. Starting from zero, three in a row bring no wait and
    // the right password below is accepted at once.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RegrasLogin::validarLogin(md, "ANA", "0000", Loja).resultado, Resultado::UsuarioOuSenhaInvalidos);
    EXPECT_TRUE(RegrasLogin::validarLogin(md, "ANA", "4826", Loja).ok());
}

TEST_F(Acesso, FiltrarUsuarioByOwnRowsAndProfile)
{
    // The screen name is in mixed case here and in upper case in CADPROGRAMA; the lookups below
    // mix both spellings, and the user's too, so case must not matter.
    sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'BETO', 'frmCadProduto', '1')");
    sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (2, 'BETO', 'FRMCADCLIENTE', '2')");
    // A row for a screen that is not registered counts for nothing.
    sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'BETO', 'FRMFANTASMA', '2')");
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "BETO", "frmCadProduto", true), 1);
    // BETO's only row for this screen is in store 2. With the store restriction, the last
    // argument, he has level 0; without it, on the next line, level 2.
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "beto", "FRMCADCLIENTE", true), 0);
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "BETO", "FRMCADCLIENTE", false), 2);
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "BETO", "FRMFANTASMA", true), 0);
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "NINGUEM", "FRMCADPRODUTO", true), 0);
    // Rows of several stores, without the store restriction: the highest level, in whichever order
    // the rows were written.
    sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (2, 'BETO', 'frmCadProduto', '2')");
    // The product screen now has level 1 written before level 2, and the client screen the
    // reverse. Code that took the first row or the last one would get one of the two wrong.
    sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'BETO', 'FRMCADCLIENTE', '1')");
    for (const char *tela : {"frmCadProduto", "FRMCADCLIENTE"})
        EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "BETO", tela, false), 2) << tela;
    // The level 2 row just added for store 2 must not leak into a lookup restricted to store 1.
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "BETO", "frmCadProduto", true), 1);

    // With a profile the user's own rows no longer count; an inactive profile gives nothing.
    sql("INSERT INTO CADPERFIL (LOJ_CODIGO, PER_CODIGO, PER_NOME, PER_ATIVO) VALUES (1, 5, 'Caixas', 'S')");
    sql("INSERT INTO CADPERFILPERMISSAO (LOJ_CODIGO, PER_CODIGO, PRG_FORM, PER_TIPOACESSO) VALUES (1, 5, 'FRMCADPRODUTO', '3')");
    sql("UPDATE CADUSUARIO SET PER_CODIGO = 5 WHERE USU_NOME = 'BETO'");
    // The profile stores level 3 and the answer is 2, so 2 is the highest level a caller has to
    // handle here. BETO's own row for store 1 says 1, which shows that the profile replaced it.
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "BETO", "FRMCADPRODUTO", true), 2);
    // The profile's permission exists for store 1 only, so store 2 gets nothing, although BETO has
    // a level 2 row of his own there.
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 2, "BETO", "FRMCADPRODUTO", true), 0);
    // The profile has no row for this screen. BETO's own two rows do not fill the gap, even
    // without the store restriction.
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 1, "BETO", "FRMCADCLIENTE", false), 0);
    sql("UPDATE CADPERFIL SET PER_ATIVO = 'N' WHERE PER_CODIGO = 5");
    // Same user, store and screen that gave 2 before the update, this time through the overload
    // that takes no md.
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(1, "BETO", "FRMCADPRODUTO"), 0);
}

TEST_F(Acesso, VerificarPermissaoRefusesWithTheAccessMessage)
{
    // The row belongs to store 2 while md works in store 1, so this check accepts a permission
    // from another store, and level 1 is enough for it.
    sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (2, 'BETO', 'FRMCADCLIENTE', '1')");
    EXPECT_TRUE(Untfuncoes::VerificarPermissao("BETO", "frmCadCliente"));
    EXPECT_TRUE(prompter.mensagens.empty());
    prompter.esperarMensagem("ACESSO NÃO AUTORIZADO!\rUsuário não possui permissão para prosseguir ou acessar esta funcionalidade.\rPara adicionar ou remover privilégios ao usuário, acesse [Menu \"Configurações e Cadastros\" > 21 - Usuários]");
    EXPECT_FALSE(Untfuncoes::VerificarPermissao("BETO", "FRMCADPRODUTO"));
    // The size must be asserted, not just expected: the lines below read element 0, which does not
    // exist if no message was shown.
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].titulo, "ATENÇÃO");
    EXPECT_TRUE(prompter.mensagens[0].texto.startsWith("ACESSO NÃO AUTORIZADO!\rUsuário não possui permissão"));
    EXPECT_TRUE(prompter.mensagens[0].texto.endsWith("> 21 - Usuários]"));
}

TEST_F(Acesso, SupervisorAuthorisation)
{
    QString usuario;
    // Starts at -1 so that the 1 checked below can only have come from the call.
    int fun = -1;
    prompter.autorizar("ana", "4826");
    EXPECT_TRUE(TfrmTouchAutorizar::ExibirForm(fun, usuario, QString()));
    EXPECT_EQ(usuario, "ANA");
    EXPECT_EQ(fun, 1);

    // A general user has no employee row and therefore no FUN_GERENTE flag, yet may authorise.
    prompter.autorizar("G.MATRIZ", "5502");
    EXPECT_TRUE(TfrmAutorizar::ExibirForm(usuario));
    EXPECT_EQ(usuario, "G.MATRIZ");

    // A cashier is refused, then the operator gives up.
    prompter.limpar();
    prompter.autorizar("BETO", "7391").cancelarAutorizacao();
    prompter.esperarMensagem("Este usuário não é gerente.");
    // A marker value: a refused dialog must leave the caller's variable untouched, not put the
    // refused user in it.
    usuario = "BETO?";
    EXPECT_FALSE(TfrmTouchAutorizar::ExibirForm(usuario, "Cancelamento de item"));
    EXPECT_EQ(usuario, "BETO?");
    EXPECT_EQ(prompter.textos(), QStringList{"Este usuário não é gerente."});

    // A wrong password, then the manager gets it right.
    prompter.limpar();
    prompter.autorizar("ANA", "0000").autorizar("ANA", "4826");
    prompter.esperarMensagem("Usuário ou senha inválidos.");
    EXPECT_TRUE(TfrmAutorizar::ExibirForm(usuario));
    EXPECT_EQ(prompter.textos(), QStringList{"Usuário ou senha inválidos."});

    // Another store's manager is not a manager here; three refusals end the dialog.
    prompter.limpar();
    // At login CIDA is told she is of another store; as a supervisor she is simply not a manager.
    // No cancel is queued, because the third refusal ends the dialog by itself, and the check for
    // pending answers shows that all three were used.
    prompter.autorizar("CIDA", "6614").autorizar("CIDA", "6614").autorizar("CIDA", "6614");
    for (int i = 0; i < 3; ++i)
        prompter.esperarMensagem("Este usuário não é gerente.");
    EXPECT_FALSE(TfrmAutorizar::ExibirForm(usuario));
    EXPECT_EQ(prompter.mensagens.size(), 3u);
    EXPECT_TRUE(prompter.semRespostasPendentes());
}

TEST_F(Acesso, LowerLayersAskTheStoresSupervisorRules)
{
    md.iLOJ_CODIGO = Loja;
    // Solicitar knows nothing of the manager rules itself and reaches them through the verifier
    // registered here.
    RegistrarVerificadorSupervisor();
    QString usuario;
    prompter.autorizar("BETO", "7391");
    prompter.esperarMensagem("Este usuário não é gerente.");
    EXPECT_FALSE(Autorizacao::Solicitar("Autorização", "Venda de produto restrito", false, usuario));
    EXPECT_EQ(prompter.textos(), QStringList{"Este usuário não é gerente."});
    prompter.autorizar("ana", "4826");
    EXPECT_TRUE(Autorizacao::Solicitar("Autorização", "Venda de produto restrito", false, usuario));
    EXPECT_EQ(usuario, "ANA");
    Autorizacao::registrarVerificador({});
}

// A plain TEST: these rules need no user and no database, only a prompter to receive the refusal.
TEST(SenhaSequencial, RunsOfEqualRisingAndFallingCharacters)
{
    struct Caso { const char *senha; int qtde; bool aceita; const char *msg; };
    // With a qtde of 0 only a password that is one run from end to end is refused: 1243 passes
    // because 2 to 4 breaks the run. With 3, a run of three inside is refused too: 91234 contains
    // 123, while 912 has only 12. When the whole password is a run, as 123 is, the first message
    // wins over the one with the number.
    const Caso casos[] = {
        {"1234", 0, false, "O campo Senha não deve ser sequencial."},
        {"4321", 0, false, "O campo Senha não deve ser sequencial."},
        {"7777", 0, false, "O campo Senha não deve ser sequencial."},
        {"1243", 0, true, ""},
        {"91234", 3, false, "O campo Senha não deve possuir 3 dígitos em sequência."},
        {"abc9", 3, false, "O campo Senha não deve possuir 3 dígitos em sequência."},
        {"912", 3, true, ""},
        {"123", 3, false, "O campo Senha não deve ser sequencial."},
        {"12", 3, true, ""},
        {"1", 0, true, ""},
    };
    for (const Caso &c : casos) {
        // A new prompter for each row, so the message count starts from zero each time.
        ScriptedPrompter p;
        if (!c.aceita)
            p.esperarMensagem(QString::fromUtf8(c.msg));
        EXPECT_EQ(Untfuncoes::ValidarSenhaNaoSequencial(c.senha, "Senha", c.qtde), c.aceita) << c.senha;
        if (c.aceita) {
            EXPECT_TRUE(p.mensagens.empty()) << c.senha;
        } else {
            ASSERT_EQ(p.mensagens.size(), 1u) << c.senha;
            EXPECT_EQ(p.mensagens[0].titulo, "ATENÇÃO");
            EXPECT_EQ(p.mensagens[0].texto, QString::fromUtf8(c.msg)) << c.senha;
        }
    }
}

TEST_F(Acesso, ForcedPasswordChange)
{
    // The day is passed in to each rule, so the result does not depend on when the test runs.
    const QDate hoje(2026, 12, 13);
    // Without a CFG_DIASTROCASENHA setting nobody is forced to change, even though ANA has no
    // change date.
    EXPECT_FALSE(RegrasLogin::precisaTrocarSenha(md, "ANA", Loja, hoje));
    sql("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_DIASTROCASENHA', '30')");
    EXPECT_TRUE(RegrasLogin::precisaTrocarSenha(md, "ANA", Loja, hoje)); // never changed
    // With 30 days configured, a change on 14 November 2026 is 29 days old and still good. The
    // update further down moves it to 13 November, exactly 30 days, and that already forces a
    // change.
    sql("UPDATE CADUSUARIO SET USU_DATAULTALTERACAOSENHA = :D WHERE USU_NOME = 'ANA'", {{"D", hoje.addDays(-29)}});
    EXPECT_FALSE(RegrasLogin::precisaTrocarSenha(md, "ANA", Loja, hoje));
    sql("UPDATE CADUSUARIO SET USU_DATAULTALTERACAOSENHA = :D WHERE USU_NOME = 'ANA'", {{"D", hoje.addDays(-30)}});
    EXPECT_TRUE(RegrasLogin::precisaTrocarSenha(md, "ANA", Loja, hoje));

    prompter.esperarMensagem("A senha atual não confere.")
        .esperarMensagem("A confirmação não confere com a nova senha.")
        .esperarMensagem("O campo Nova Senha não deve ser sequencial.")
        .esperarMensagem("A nova senha deve ter no mínimo 4 caracteres.");
    EXPECT_FALSE(RegrasLogin::trocarSenha(md, "ANA", "errada", "9517", "9517", hoje));
    EXPECT_FALSE(RegrasLogin::trocarSenha(md, "ANA", "4826", "9517", "9518", hoje));
    EXPECT_FALSE(RegrasLogin::trocarSenha(md, "ANA", "4826", "5678", "5678", hoje));
    // 95 is short but not a run, so it passes the sequence rule and is refused for its length.
    EXPECT_FALSE(RegrasLogin::trocarSenha(md, "ANA", "4826", "95", "95", hoje));
    EXPECT_EQ(prompter.textos(), (QStringList{"A senha atual não confere.", "A confirmação não confere com a nova senha.",
                                              "O campo Nova Senha não deve ser sequencial.",
                                              "A nova senha deve ter no mínimo 4 caracteres."}));
    // The old password is still accepted as the current one, so none of the four refusals changed
    // it. Success also records hoje as the change date, which is why the next check no longer asks
    // for a change.
    EXPECT_TRUE(RegrasLogin::trocarSenha(md, "ANA", "4826", "9517", "9517", hoje));
    EXPECT_FALSE(RegrasLogin::precisaTrocarSenha(md, "ANA", Loja, hoje));
    EXPECT_FALSE(RegrasLogin::validarLogin(md, "ANA", "4826", Loja).ok());
    EXPECT_TRUE(RegrasLogin::validarLogin(md, "ANA", "9517", Loja).ok());

    DataSetPtr ds;
    ASSERT_EQ(md.Consultar("SELECT USU_SENHA FROM CADUSUARIO WHERE USU_NOME = 'ANA'", ds, 1), TMDDatabase::rsOk);
    // The column must not hold the new password in readable form.
    EXPECT_FALSE(ds->FieldByName("USU_SENHA").asString().contains("9517"));
}

TEST_F(Acesso, DemoUsers)
{
    ASSERT_TRUE(ShellDemo::criarUsuariosDemo(md, 7));
    ASSERT_TRUE(ShellDemo::criarUsuariosDemo(md, 7)); // running the set-up twice is harmless
    // The sequence rule would refuse 1234 and 1111 in a password change; login does not apply it,
    // so these users can enter.
    EXPECT_TRUE(RegrasLogin::validarLogin(md, "GERENTE", "1234", 7).ok());
    EXPECT_TRUE(RegrasLogin::validarLogin(md, "CAIXA", "1111", 7).ok());
    EXPECT_TRUE(RegrasLogin::validarSupervisor(md, "GERENTE", "1234", 7).ok());
    // The password is right, so the refusal can only come from CAIXA not being a manager.
    EXPECT_EQ(RegrasLogin::validarSupervisor(md, "CAIXA", "1111", 7).resultado, Resultado::NaoGerente);
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 7, "GERENTE", "FRMCADPRODUTO"), 2);
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, 7, "CAIXA", "FRMCADPRODUTO"), 0);
}
