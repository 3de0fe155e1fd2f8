// The turnstile database reached through a real ODBC data source: a SQLite file behind the SQLite
// ODBC driver, with the turnstile stand-in's load extension that names its schema "telemat". The
// card's opening blocks it, the closing and the cancelling release it with its joined cards, and a
// database that holds its lock past the deadline is given up without holding the closing.
#include "CartaoTeste.h"

#include "core/log/TMDLogs.h"
#include "core/security/Segredo.h"
#include "sale/card/Catraca.h"
#include "sale/card/LiberacaoCatraca.h"
#include "sale/card/TmdCartao.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Each test names a data source of its own: unixODBC keeps what it read of a data source for the
// life of its configuration library, which the test program holds loaded (tests/support/TestMain).
QString fonteNova()
{
    static int n = 0;
    return QStringLiteral("CATRACA_TESTE_%1").arg(++n);
}
const QString kSemResposta = QStringLiteral("Falha na conexão ao banco de dados. Favor rever os dados de conexão.");

// The turnstile system's database: registration numbers T-1 to T-3, released.
class BancoCatraca
{
public:
    explicit BancoCatraca(const QString &arquivo) : m_arquivo(arquivo)
    {
        abrir(m_db);
        sqlite3_exec(m_db, "CREATE TABLE controle (icard VARCHAR(20) PRIMARY KEY, situa VARCHAR(1));"
                           "INSERT INTO controle VALUES ('T-1', '0'), ('T-2', '0'), ('T-3', '0');",
                     nullptr, nullptr, nullptr);
    }
    ~BancoCatraca()
    {
        sqlite3_close(m_trava);
        sqlite3_close(m_db);
    }
    // "1" blocked, "0" released.
    QString situa(const char *icard)
    {
        sqlite3_stmt *st = nullptr;
        QString r;
        if (sqlite3_prepare_v2(m_db, "SELECT situa FROM controle WHERE icard = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, icard, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW)
                r = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        return r;
    }
    QString situacoes() { return situa("T-1") + situa("T-2") + situa("T-3"); }
    // Another program holds the database: nobody else reads or writes it until soltar().
    bool travar()
    {
        abrir(m_trava);
        return sqlite3_exec(m_trava, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    void soltar() { sqlite3_exec(m_trava, "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    void abrir(sqlite3 *&db) { sqlite3_open(QFile::encodeName(m_arquivo).constData(), &db); }
    QString m_arquivo;
    sqlite3 *m_db = nullptr, *m_trava = nullptr;
};

class CatracaOdbcTeste : public CartaoTeste
{
protected:
    void SetUp() override
    {
        CartaoTeste::SetUp();
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            GTEST_SKIP() << "Qt's ODBC driver is not installed (scripts/setup.sh installs it)";
        const QString extensao = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("catraca-telemat.so"));
        if (!QFile::exists(extensao))
            GTEST_SKIP() << "the turnstile stand-in is not built: MENDRO_PLATFORM_DIR";
        banco = std::make_unique<BancoCatraca>(pasta.filePath(QStringLiteral("telemat.db")));
        // The data source, as the store's technician writes it; the driver waits 30 s for a
        // locked database, far past the program's own deadline.
        QFile ini(pasta.filePath(QStringLiteral("odbc.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[%1]\nDriver=SQLite3\nDatabase=%2\nLoadExt=%3\nTimeout=30000\n")
                      .arg(fonte, pasta.filePath(QStringLiteral("telemat.db")), extensao)
                      .toUtf8());
        ini.close();
        odbciniAntes = qgetenv("ODBCINI");
        qputenv("ODBCINI", QFile::encodeName(ini.fileName()));
        TmdCartao::Ganchos::instancia().MudarEstadoCatraca = &Catraca::MudarEstadoCartoes; // as the program registers it
        definirConfig(QStringLiteral("CFG_CTESERVIDOR"), fonte);
        definirConfig(QStringLiteral("CFG_CTEUSUARIO"), QStringLiteral("catraca"));
        definirConfig(QStringLiteral("CFG_CTESENHA"), Segredo::cifrar(QStringLiteral("segredo"))); // as the settings keep it
        // Cards 44 and 45 belong to registered customers; card 46 to nobody at the turnstile.
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_CARTAO, CLI_MATRICULA) VALUES (1, 901, 'ANA', '44', 'T-1')");
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_CARTAO, CLI_MATRICULA) VALUES (1, 902, 'RUI', '45', 'T-2')");
    }
    void TearDown() override
    {
        EXPECT_TRUE(Catraca::AguardarPendentes(40000)) << "an exchange given up never ended";
        if (!odbciniAntes.isNull())
            qputenv("ODBCINI", odbciniAntes);
        else
            qunsetenv("ODBCINI");
        banco.reset();
        CartaoTeste::TearDown();
    }

    QTemporaryDir pasta;
    std::unique_ptr<BancoCatraca> banco;
    QByteArray odbciniAntes;
    const QString fonte = fonteNova();
};

TEST_F(CatracaOdbcTeste, TheStatementReachesTheConfiguredDatabaseForTheBoundCardsOnly)
{
    struct Caso
    {
        const char *nome;
        QStringList cartoes;
        bool bloquear;
        const char *depois; // situa of T-1, T-2, T-3
    } casos[] = {
        {"one card blocked", {QStringLiteral("44")}, true, "100"},
        {"a card and its joined card blocked", {QStringLiteral("44"), QStringLiteral("45")}, true, "110"},
        {"a card of nobody at the turnstile changes nothing", {QStringLiteral("46")}, false, "110"},
        {"both released, the unbound one skipped", {QStringLiteral("46"), QStringLiteral("45"), QStringLiteral("44")}, false, "000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(Catraca::MudarEstadoCartoes(c.cartoes, c.bloquear, true));
        EXPECT_EQ(banco->situacoes(), QString::fromLatin1(c.depois));
    }
    EXPECT_EQ(Catraca::TestarConexao(fonte, QStringLiteral("catraca"), QStringLiteral("segredo")).resultado,
              Catraca::TesteConexao::Sucesso);
}

TEST_F(CatracaOdbcTeste, OpeningBlocksTheCardAndClosingOrCancellingReleasesItWithItsJoinedCard)
{
    definirConfig(QStringLiteral("CFG_CARCATRACA"), QStringLiteral("S"));
    for (const bool fechar : {true, false}) {
        SCOPED_TRACE(fechar ? "closed" : "cancelled");
        ASSERT_TRUE(lancar(*cartao, 44, QStringLiteral("1")));
        EXPECT_EQ(banco->situa("T-1"), QStringLiteral("1")) << "the opening blocks the card";
        const int principal = cartao->iVCA_CONTROLE;
        cartao->LiberarCartao();
        ASSERT_TRUE(lancar(*cartao, 45, QStringLiteral("2")));
        cartao->LiberarCartao();
        executar("UPDATE VENDACARTAO SET VCA_CARPRINCIPAL = 'N', VCA_CONTROLE_PRINCIPAL = :P WHERE CAR_CODIGO = 45 AND VEN_CONTROLE = "
                 "(SELECT MAX(VEN_CONTROLE) FROM VENDACARTAO WHERE CAR_CODIGO = 45)",
                 {{"P", principal}});
        EXPECT_EQ(banco->situacoes(), QStringLiteral("110"));
        ASSERT_TRUE(carregar(*cartao, 44));
        if (fechar) {
            ASSERT_TRUE(cartao->FinalizarVenda(QStringLiteral("D")));
        } else {
            prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão 44?"));
            ASSERT_TRUE(cartao->CancelarCartao(QStringLiteral("D")));
        }
        EXPECT_EQ(banco->situacoes(), QStringLiteral("000")) << "the card and the card joined to it leave";
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE VEN_SITUACAO = 'A'").asInteger(), 0);
    }
}

TEST_F(CatracaOdbcTeste, ADatabaseThatHoldsItsLockIsGivenUpAtTheDeadlineAndItsLateUpdateUndone)
{
    definirConfig(QStringLiteral("CFG_CARCATRACA"), QStringLiteral("S"));
    ASSERT_TRUE(lancar(*cartao, 44, QStringLiteral("1")));
    const int venda = cartao->iVEN_CONTROLE;
    ASSERT_EQ(banco->situa("T-1"), QStringLiteral("1"));

    ASSERT_TRUE(banco->travar());
    prompter->esperarMensagem(kSemResposta);
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_TRUE(cartao->FinalizarVenda(QStringLiteral("D")));
    EXPECT_LT(relogio.elapsed(), Catraca::kPrazoSegundos * 1000 + 2000) << "the closing is held no longer than the deadline";
    EXPECT_GE(relogio.elapsed(), Catraca::kPrazoSegundos * 1000 - 500) << "the database was given its time";
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(situacao(venda), QStringLiteral("F")) << "the sale is stored whatever the turnstile says";

    // The database lets go: the release it then takes in is rolled back, as the operator was told
    // that it failed.
    banco->soltar();
    ASSERT_TRUE(Catraca::AguardarPendentes(40000));
    EXPECT_EQ(banco->situa("T-1"), QStringLiteral("1"));
    EXPECT_TRUE(Catraca::MudarEstadoCatraca(QStringLiteral("44"), false, true)) << "free again";
    EXPECT_EQ(banco->situa("T-1"), QStringLiteral("0"));
}

} // namespace

namespace {

TEST_F(CatracaOdbcTeste, TheManualReleaseFreesOnlyARegisteredCardWithoutAnOpenSaleAndLogsWhoAllowedIt)
{
    ASSERT_TRUE(lancar(*cartao, 44, QStringLiteral("1"))); // card 44 has an open sale
    cartao->SairCartao();
    ASSERT_TRUE(Catraca::MudarEstadoCartoes({QStringLiteral("44"), QStringLiteral("45")}, true, true));
    const QString log = MDLogs->PastaLog() + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_CE.log");
    const auto linhasLog = [&log] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    };
    struct Caso
    {
        const char *digitado;
        const char *mensagem;
        bool liberada, limpar;
        const char *depois; // situa of T-1, T-2, T-3
    } casos[] = {
        {"", "Informe o número do Cartão.", false, false, "110"},
        {"4a", "Número do Cartão inválido.", false, true, "110"},
        {"0", "Número do Cartão inválido.", false, false, "110"},
        {"46", "Cartão não encontrado.", false, false, "110"},
        {"44", "Não é possível liberar a catraca pois existe venda em aberto para este Cartão.", false, false, "110"},
        {"045", "Catraca liberada com sucesso.", true, false, "100"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        const LiberacaoCatraca::Resultado r = LiberacaoCatraca::Confirmar(*cartao, QString::fromLatin1(c.digitado), QStringLiteral("GERENTE"));
        EXPECT_EQ(r.liberada, c.liberada);
        EXPECT_EQ(r.limpar, c.limpar);
        EXPECT_EQ(banco->situacoes(), QString::fromLatin1(c.depois));
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    ASSERT_EQ(linhasLog().size(), 1) << "one line per release";
    EXPECT_TRUE(linhasLog().first().endsWith(QStringLiteral("Liberação Manual de Catraca Cartão: 45 Autorizado por: GERENTE")))
        << linhasLog().first().toStdString();

    // The turnstile database down: its message, and nothing written to the log.
    definirConfig(QStringLiteral("CFG_CTESERVIDOR"), QStringLiteral("CATRACA_INEXISTENTE"));
    prompter->esperarMensagem(kSemResposta);
    EXPECT_FALSE(LiberacaoCatraca::Confirmar(*cartao, QStringLiteral("45"), QStringLiteral("GERENTE")).liberada);
    EXPECT_EQ(linhasLog().size(), 1);
}

} // namespace
