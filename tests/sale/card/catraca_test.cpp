// The turnstiles of the tab cards: the command files of the turnstile program, and the turnstile
// database's answers when it cannot be reached.
#include "CartaoTeste.h"

#include "sale/card/Catraca.h"
#include "sale/card/TmdCartao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives an empty string both for a file that cannot be opened and for an empty one, so a missing
// command file shows up as a failed comparison in the caller. Latin-1 turns each byte into one
// character and back, which keeps the toLatin1() comparison below exact to the byte.
QString lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

TEST_F(CartaoTeste, ACommandFileCarriesTheCardAndItsEventWhateverTheFolderEndsWith)
{
    const QByteArray texto = Catraca::TextoComando(123, true);
    // Splitting at LF leaves the CR at the end of each piece and adds an empty piece after the
    // last LF, hence 14 pieces for 13 lines and the \r in the row expected below.
    const QList<QByteArray> linhas = texto.split('\n');
    ASSERT_EQ(linhas.size(), 14) << "13 lines, each ended by CR LF";
    EXPECT_EQ(linhas[10], QByteArray("    <ROW RowState=\"4\" ID_COMANDA=\"123\" EVENTO=\"L\"/>\r"));
    EXPECT_TRUE(Catraca::TextoComando(123, false).contains("EVENTO=\"C\""));

    QTemporaryDir pasta;
    definirConfig(QStringLiteral("CFG_TRABCATRFIT"), QStringLiteral("S"));
    // The second pass names the same folder with a slash at its end. The file of the first pass is
    // still there, holding "L", so its first command must also replace an existing file.
    for (const QString &configurada : {pasta.path(), pasta.path() + QLatin1Char('/')}) {
        SCOPED_TRACE(configurada.toStdString());
        definirConfig(QStringLiteral("CFG_PATHCATRFIT"), configurada);
        ASSERT_TRUE(Catraca::LibeBloqCatrPadaTolv(123, false));
        EXPECT_EQ(lerArquivo(QDir(pasta.path()).filePath(QStringLiteral("Catraca_123.xml"))).toLatin1(), Catraca::TextoComando(123, false));
        ASSERT_TRUE(Catraca::LibeBloqCatrPadaTolv(123, true));
        EXPECT_TRUE(lerArquivo(QDir(pasta.path()).filePath(QStringLiteral("Catraca_123.xml"))).contains(QStringLiteral("EVENTO=\"L\"")));
        // The file name carries the card number and not the event, so two commands for card 123
        // must leave a single file holding the later one.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
    }
}

TEST_F(CartaoTeste, TheFirstItemBlocksTheCardAndTheClosingReleasesItWithItsJoinedCards)
{
    QTemporaryDir pasta;
    definirConfig(QStringLiteral("CFG_TRABCATRFIT"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_PATHCATRFIT"), pasta.path());
    // Reads the card's file afresh at each call, as the event changes during the test. '-' stands
    // for a file that is missing or holds neither event.
    auto evento = [&](int cartao) {
        const QString t = lerArquivo(QDir(pasta.path()).filePath(QStringLiteral("Catraca_%1.xml").arg(cartao)));
        return t.contains(QStringLiteral("EVENTO=\"L\"")) ? 'L' : t.contains(QStringLiteral("EVENTO=\"C\"")) ? 'C' : '-';
    };
    ASSERT_TRUE(lancar(*cartao, 31, QStringLiteral("1")));
    EXPECT_EQ(evento(31), 'C');
    // Taken while card 31 is still the loaded one: the loop below works on other cards through the
    // same object, and their rows must point to this number.
    const int principal = cartao->iVCA_CONTROLE;
    cartao->SairCartao();
    for (int juntado : {32, 33}) {
        ASSERT_TRUE(lancar(*cartao, juntado, QStringLiteral("2")));
        cartao->SairCartao();
        // The joining is written straight to the table: the row stops being a main card and points
        // to card 31's VCA_CONTROLE.
        executar("UPDATE VENDACARTAO SET VCA_CARPRINCIPAL = 'N', VCA_CONTROLE_PRINCIPAL = :P WHERE CAR_CODIGO = :C",
                 {{"P", principal}, {"C", juntado}});
    }
    // FinalizarVenda takes no card number, so card 31 has to be loaded again after the loop ended
    // on card 33.
    ASSERT_TRUE(carregar(*cartao, 31));
    ASSERT_TRUE(cartao->FinalizarVenda(QStringLiteral("D")));
    // The closing was asked for card 31 alone; "L" for 32 and 33 shows that the release followed
    // VCA_CONTROLE_PRINCIPAL.
    for (int numero : {31, 32, 33})
        EXPECT_EQ(evento(numero), 'L') << numero;
}

struct CasoBanco
{
    const char *nome;
    bool configurado;
    bool vinculado; // the card belongs to a registered customer
    // Null when the call must tell the operator nothing.
    const char *mensagem;
    bool resultado;
};

TEST_F(CartaoTeste, TheTurnstileDatabaseRefusesQuicklyWhenItCannotBeReached)
{
    // Binds card 44 through CLI_CARTAO. Card 45 gets no customer here, so it serves as the unbound
    // card in the cases below.
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_CARTAO, CLI_MATRICULA) VALUES (1, 900, 'ANA', '44', 'M-44')");
    const CasoBanco casos[] = {
        {"settings missing", false, true,
         " Conexão não realizada. Favor definir todos os parâmetros\r necessários para a conexão à Catraca Eletrônica. ", false},
        {"a card of no registered customer", true, false, nullptr, true},
        {"a database that does not answer", true, true, "Falha na conexão ao banco de dados. Favor rever os dados de conexão.", false},
    };
    for (const CasoBanco &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char *chave : {"CFG_CTESERVIDOR", "CFG_CTEUSUARIO", "CFG_CTESENHA"})
            definirConfig(QString::fromLatin1(chave), c.configurado ? QStringLiteral("CATRACA_INEXISTENTE") : QString());
        // The unbound card expects no message and a true result even though the data source does
        // not exist: with nobody to release, there is nothing to fail.
        if (c.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(Catraca::MudarEstadoCatraca(c.vinculado ? QStringLiteral("44") : QStringLiteral("45"), false, true), c.resultado);
        EXPECT_LT(relogio.elapsed(), 2 * Catraca::kPrazoSegundos * 1000) << "never held past its time-out";
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
}

// A store whose settings were never written has none to reach the turnstile with.
TEST_F(CartaoTeste, AStoreWithoutSettingsIsToldSoBeforeAnyTurnstileParameter)
{
    // No settings row at all, unlike the "settings missing" case above, where the row exists with
    // blank parameters; each has its own message.
    md->cdsConfiguracoes.carregar({});
    prompter->esperarMensagem(QStringLiteral(" Conexão não foi possível. Configurações para a Loja não encontradas. "));
    EXPECT_FALSE(Catraca::MudarEstadoCatraca(QStringLiteral("44"), true, true));
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_FALSE(Catraca::MudarEstadoCatraca(QStringLiteral("44"), true, false)) << "quiet when asked";
}

} // namespace

namespace {

TEST(CatracaConexao, ADataSourceIsNamedAloneAndAConnectionStringCarriesTheCredentials)
{
    struct Caso
    {
        const char *servidor, *esperado;
    } casos[] = {
        {"CATRACA", "CATRACA"},
        {"DSN=CATRACA", "CATRACA"},
        {"DSN=CATRACA;", "CATRACA"},
        {" dsn = CATRACA ", "CATRACA"},
        {"DSN=CATRACA;Timeout=100", "DSN=CATRACA;Timeout=100;UID=u;PWD=p"},
        {"DRIVER=SQLite3;Database=/tmp/c.db", "DRIVER=SQLite3;Database=/tmp/c.db;UID=u;PWD=p"},
    };
    // A lone name, with or without "DSN=", spaces or a closing semicolon, comes out as the bare
    // name. Any further part, such as Timeout=100, keeps the text whole and appends UID and PWD.
    for (const Caso &c : casos)
        EXPECT_EQ(Catraca::TextoConexao(QString::fromLatin1(c.servidor), QStringLiteral("u"), QStringLiteral("p")),
                  QString::fromLatin1(c.esperado))
            << c.servidor;
}

} // namespace
