// The cash-server mode of the tab cards on two real databases: the card terminal's (the fixture's
// store) and the cash terminal's (a second database), the checks of the cash server, the copy of
// the catalogue and the hand-over of finished cards.
#include "CartaoTeste.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/startup/TMDConexao.h"
#include "sale/card/ConsultaCartao.h"
#include "sale/card/CupomTerminalCartao.h"
#include "sale/card/ServidorCaixa.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/TransferenciaCartao.h"
#include "sale/card/ui/TfrmTouchMenuCartao.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Shown when an item is launched. SetUp registers it once for the whole fixture, so tests that
// launch items need not script it per launch.
const QString kSucesso = QStringLiteral("Pedido lançado com sucesso.");
// Shown while the catalogue is copied. It is not registered in SetUp: a test that expects a copy
// permits it itself, so a copy that runs unexpectedly is not covered by the fixture.
const QString kAguardeSinc = QStringLiteral("Aguarde, Sincronizando produtos com o Caixa...");

// Two databases are in play and the call decides which one is touched: the inherited executar, ler
// and definirConfig act on the card terminal's, while servidor and noServidor act on the cash
// terminal's. Sale numbers differ between the two, so a handed-over sale is looked up there by its
// card or through MAPEAMENTOVENDA.
class ServidorCaixaTeste : public CartaoTeste
{
protected:
    void SetUp() override
    {
        CartaoTeste::SetUp();
        // A fatal assertion inside CartaoTeste::SetUp only returns from that function, so it has
        // to be checked here before md and the databases are used.
        ASSERT_FALSE(HasFatalFailure());
        // The same setting exists on both sides with opposite values: 'N' here marks the second
        // database as a cash terminal, and 'S' below puts the card terminal in cash-server mode.
        servidor.executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_CARTRABSERVIDORCAIXA', 'N')");
        // A hand-over needs both an open register (CAIXA) and an open business day (CAIXASITUACAO)
        // there. They are checked separately, so both rows are created with the terminal's own
        // date.
        abrirServidor(md->dCAI_DATA, 1, 1);
        servidor.executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')", {{"D", md->dCAI_DATA}});
        definirConfig(QStringLiteral("CFG_CARTRABSERVIDORCAIXA"), QStringLiteral("S"));
        // The address is a database path and not a host name, so connecting asks for no ping and
        // works without a network.
        definirConfig(QStringLiteral("CFG_CARENDSERVIDORCAIXA"), servidor.loja().database);
        // The payment method a terminal closing uses; it comes back as FIN_CODIGO 1 in VENDAFINAL.
        definirConfig(QStringLiteral("CFG_CARFINAPADRAOTERMINAL"), QStringLiteral("1"));
        // Codes sent to the cash server are written behind this prefix: product 2 becomes 10052
        // and group 1 becomes 10051. The hand-over mappings carry 1005 as MAP_TERMINAL.
        md->sLOJ_CODFRSITE = QStringLiteral("5"); // the terminal's prefix 1005
        prompter->permitirMensagem(kSucesso);
        // The kitchen is not this fixture's: the production after a closing does nothing.
        GanchosFechamento::instancia().ProducaoVenda = [](int, const QDate &, bool) {};
        // A second hook of the same kind, for the finish times. The production test at the end
        // replaces both with recorders.
        TmdCartao::Ganchos::instancia().AtualizarHoraFinalProducao = [](int, const QDate &) {};
    }
    void TearDown() override
    {
        // The hook sits in a process-wide instance, so what a test installed there would reach the
        // tests that run after it.
        GanchosFechamento::instancia().ProducaoVenda = nullptr;
        // Transactions a test left open on the cash server are cancelled first, because the
        // connection under them is closed next.
        for (quint8 c : {1, 3, 5})
            md->CancelarTransacaoServidorCaixa(c);
        // servidor is a member and is destroyed after TearDown, so the connection to its database
        // is closed before that.
        md->ibdServidorCaixa().fecharConexao();
        CartaoTeste::TearDown();
    }
    // Adds a register in situation 'A' (open) with an initial value of 0. It does not open the
    // business day, which is a CAIXASITUACAO row of its own. When several registers are open,
    // `abertura` decides which one is taken.
    void abrirServidor(const QDate &data, int pdv, int abertura)
    {
        servidor.executar("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL) "
                          "VALUES (1, :P, :D, :A, 'A', 0)",
                          {{"P", pdv}, {"D", data}, {"A", abertura}});
    }
    // For counts and codes on the cash server. Text and money columns go through servidor.ler,
    // since this converts the value to an integer.
    qint64 noServidor(const QString &sql, const SqlParams &p = {}) { return servidor.ler(sql, p).asInteger(); }
    // Card `numero` launched with the products and finished on this terminal; its terminal sale.
    int finalizar(qint64 numero, std::initializer_list<const char *> produtos)
    {
        // An empty list launches nothing and finishes the card already loaded in `cartao`;
        // `numero` is then unused. EXPECT is used because GoogleTest's ASSERT macros cannot stand
        // in a function that returns a value.
        for (const char *p : produtos)
            EXPECT_TRUE(lancar(*cartao, numero, QString::fromLatin1(p))) << prompter->textos().join('|').toStdString();
        // Read while the card is still loaded; after the closing and InicializarVenda the object
        // no longer stands for this sale.
        const int venda = cartao->iVEN_CONTROLE;
        EXPECT_TRUE(cartao->FinalizarCartaoTerminal()) << prompter->textos().join('|').toStdString();
        // Makes the shared `cartao` object ready for the next card. The tests that close a card
        // directly do the same before they go on.
        cartao->InicializarVenda(QStringLiteral("D"));
        return venda;
    }

    // The cash terminal's database. GoogleTest builds a new fixture object per test, so counts
    // such as "no VENDA there" start from a fresh one.
    TestDatabase servidor;
};

// The other side must be a cash terminal: its own setting present and not "S".
TEST_F(ServidorCaixaTeste, OnlyACashTerminalIsTakenAsTheCashServer)
{
    const QString recusa = QStringLiteral("Não é possível conectar ao servidor caixa. Ele está configurado como terminal.");
    struct Caso { const char *valor; bool aceito; };
    // The comparison is exact: a lower-case "s" still counts as a cash terminal, while upper-case
    // "S" and a missing row are both refused.
    for (const Caso c : {Caso{"N", true}, Caso{"s", true}, Caso{"S", false}, Caso{nullptr, false}}) {
        SCOPED_TRACE(c.valor ? c.valor : "no row");
        // The row is removed first and put back only when the case has a value, so the nullptr
        // case really runs without one.
        servidor.executar("DELETE FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_CARTRABSERVIDORCAIXA'");
        if (c.valor)
            servidor.executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_CARTRABSERVIDORCAIXA', :V)",
                              {{"V", QString::fromLatin1(c.valor)}});
        // The setting is read over the cash-server connection, so that has to be open before the
        // validation.
        ASSERT_TRUE(ServidorCaixa::VerificarConectarServidorCaixa());
        // With false the check is silent: the refusal text is scripted only after this call. With
        // true the same answer comes with the message, and semRespostasPendentes below shows that
        // it did appear.
        EXPECT_EQ(ServidorCaixa::ValidarServidorCaixa(false), c.aceito);
        if (!c.aceito)
            prompter->esperarMensagem(recusa);
        EXPECT_EQ(ServidorCaixa::ValidarServidorCaixa(true), c.aceito);
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
}

TEST_F(ServidorCaixaTeste, TheSettingNamesAHostWhosePingDecidesOrADatabaseOfThisMachine)
{
    // A bare address or machine name gets the default database path appended, and blanks around it
    // are dropped. Text that is already a path stays as it is, and empty stays empty instead of
    // turning into a path without a host.
    EXPECT_EQ(ServidorCaixa::BancoDoEndereco(QStringLiteral("10.0.0.5")), QStringLiteral("10.0.0.5:\\RadezuZir\\Dados\\Mendro.fdb"));
    EXPECT_EQ(ServidorCaixa::BancoDoEndereco(QStringLiteral(" caixa01 ")), QStringLiteral("caixa01:\\RadezuZir\\Dados\\Mendro.fdb"));
    EXPECT_EQ(ServidorCaixa::BancoDoEndereco(QStringLiteral("/dados/caixa.fdb")), QStringLiteral("/dados/caixa.fdb"));
    EXPECT_EQ(ServidorCaixa::BancoDoEndereco(QString()), QString());

    QStringList perguntados;
    // Takes the place of the ping: it records the host asked about and answers that it is down.
    // What follows therefore shows when the ping is consulted at all.
    md->aoServidorDisponivel = [&](const QString &host) {
        perguntados << host;
        return false;
    };
    // The hook would answer false, yet the connection succeeds, because the setting still holds
    // the path from SetUp.
    ASSERT_TRUE(ServidorCaixa::VerificarConectarServidorCaixa()) << "a database of this machine needs no ping";
    EXPECT_TRUE(perguntados.isEmpty());
    definirConfig(QStringLiteral("CFG_CARENDSERVIDORCAIXA"), QStringLiteral("10.0.0.5"));
    EXPECT_FALSE(ServidorCaixa::VerificarConectarServidorCaixa()) << "a host that does not answer";
    // Asked once, and with the bare host rather than the full database string built from it.
    EXPECT_EQ(perguntados, QStringList{QStringLiteral("10.0.0.5")});
    // The failed check concerns the newly configured host; the connection opened two steps earlier
    // is not closed by it.
    EXPECT_TRUE(md->ibdServidorCaixa().conectado()) << "an open connection is left as it is";
    definirConfig(QStringLiteral("CFG_CARENDSERVIDORCAIXA"), QString());
    EXPECT_FALSE(ServidorCaixa::VerificarConectarServidorCaixa()) << "no cash server named";
}

// A connection the cash terminal dropped (its restart, a network fault) is opened again at the
// next check instead of being trusted until every hand-over fails.
TEST_F(ServidorCaixaTeste, AConnectionTheCashServerDroppedIsOpenedAgainAtTheNextCheck)
{
    // Returns the Firebird attachment number of md's cash-server connection, or 0 when the query
    // fails. RDB$DATABASE has exactly one row, which makes it the usual table for reading a
    // context value. Two equal results mean the same connection, two different ones a reopened
    // connection.
    const auto conexao = [&] {
        DataSetPtr ds;
        const bool lido = md->ConsultarServidorCaixa(QStringLiteral("SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE"), ds,
                                                     TMDDatabase::ibtPrincipal)
                          == TMDDatabase::rsOk;
        // The read opens a transaction on the cash server; it is ended here so that no work is
        // pending when the connection is checked again.
        md->CancelarTransacaoServidorCaixa(TMDDatabase::ibtPrincipal);
        return lido ? ds->FieldByName(QStringLiteral("ID")).asInteger() : qint64(0);
    };
    ASSERT_TRUE(ServidorCaixa::VerificarConectarServidorCaixa());
    const qint64 antes = conexao();
    // 0 stands for a failed read, and the comparisons below would mean nothing with it.
    ASSERT_GT(antes, 0);
    ASSERT_TRUE(ServidorCaixa::VerificarConectarServidorCaixa());
    EXPECT_EQ(conexao(), antes) << "a working connection is kept";
    // Deleting a row of MON$ATTACHMENTS makes Firebird end that attachment. The terminal is not
    // told, so its side still looks open, as after a restart of the cash terminal.
    servidor.executar("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID", {{"ID", antes}});

    ASSERT_TRUE(ServidorCaixa::VerificarConectarServidorCaixa());
    const qint64 depois = conexao();
    // Needed beside the next check: a failed read gives 0, which also differs from the old number.
    EXPECT_GT(depois, 0);
    EXPECT_NE(depois, antes);
    // The reopened connection is then used for a real query, not merely reported as open.
    EXPECT_TRUE(ServidorCaixa::ValidarServidorCaixa(true));
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(ServidorCaixaTeste, TheOpenRegisterAndTheDatesAreTheCashServers)
{
    ASSERT_TRUE(ServidorCaixa::VerificarConectarServidorCaixa());
    // SetUp opened register 1 with opening 1. With register 2 and opening 2 beside it, both are
    // open and the choice between them can be seen.
    abrirServidor(md->dCAI_DATA, 2, 2);
    int pdv = 0, abertura = 0;
    ASSERT_TRUE(ServidorCaixa::VerificarObterPDVAbertoServidorCaixa(pdv, abertura));
    EXPECT_EQ(pdv, 2);
    EXPECT_EQ(abertura, 2) << "the highest opening wins";
    // 'F' closes both registers, so the next call finds none.
    servidor.executar("UPDATE CAIXA SET CAI_SITUACAO = 'F'");
    // 7 matches neither register nor opening, so a value written by the failing call would show.
    pdv = abertura = 7;
    EXPECT_FALSE(ServidorCaixa::VerificarObterPDVAbertoServidorCaixa(pdv, abertura));
    EXPECT_EQ(abertura, 7) << "left untouched";

    const QDate d = md->dCAI_DATA;
    // `abertos` and `terminal` are offsets in days from the fixture's business date: the days open
    // on the cash server and the date this terminal works on.
    struct Caso { std::vector<int> abertos; int terminal; bool igual; };
    // The terminal's date must be one of the open days. With days -2 and 0 open, 0 and -2 match
    // but -1 does not, although it lies between them. With no open day nothing matches.
    const Caso casos[] = {
        {{-2, 0}, 0, true},  {{-2, 0}, -2, true}, {{-2, 0}, -1, false}, // between the two open days does not count
        {{0}, 0, true},      {{0}, -1, false},    {{}, 0, false},
    };
    for (const Caso &c : casos) {
        // SetUp already opened day 0, and the previous case left its own days, so the table is
        // emptied before the case's days go in.
        servidor.executar("DELETE FROM CAIXASITUACAO");
        for (int a : c.abertos)
            servidor.executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')", {{"D", d.addDays(a)}});
        // Moves the terminal's date instead of the server's. It is put back after the loop,
        // because md is still used when the fixture is taken down.
        md->dCAI_DATA = d.addDays(c.terminal);
        EXPECT_EQ(ServidorCaixa::CompararDataServidorCaixa(), c.igual) << c.abertos.size() << " open days, terminal " << c.terminal;
    }
    md->dCAI_DATA = d;
}

TEST_F(ServidorCaixaTeste, TheCatalogueIsCopiedUnderTheTerminalsPrefixAllOrNothing)
{
    // The cash terminal's own product and one this terminal sent before and no longer has.
    servidor.executar("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO) VALUES (1, 7, 'Caixa', 'S')");
    // 999 does not start with 1005, so the copy must leave it alone. 100577 on the next line is
    // 1005 followed by 77, a code of this terminal whose product 77 is gone.
    servidor.executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, GRP_CODIGO, PRO_ATIVO) VALUES (1, 999, 'Do caixa', 7, 'S')");
    servidor.executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, GRP_CODIGO, PRO_ATIVO) VALUES (1, 100577, 'Antigo', 7, 'S')");
    // 'N' asks for a copy. The row may not exist yet, hence UPDATE OR INSERT; a successful run
    // turns it to 'S', a failed one leaves it.
    executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_SCXPRODUTOSINCRONIZADO', 'N') "
             "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // Counted before the copy, to be compared with the rows found under the prefix afterwards.
    const qint64 produtos = ler("SELECT COUNT(*) FROM CADPRODUTO WHERE LOJ_CODIGO = 1").asInteger();
    const qint64 niveis = ler("SELECT COUNT(*) FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1").asInteger();
    // With an empty catalogue the count comparisons below would hold without anything being
    // copied.
    ASSERT_GT(produtos, 0);

    prompter->permitirMensagem(kAguardeSinc);
    ASSERT_TRUE(ServidorCaixa::SincronizarProdutosServidorCaixa()) << prompter->textos().join('|').toStdString();
    // Multiplying by 10 puts a one-digit group behind the prefix: group 1 gives 1005 * 10 + 1 =
    // 10051. A test group with two digits would need another formula.
    EXPECT_EQ(noServidor("SELECT GRP_CODIGO FROM CADPRODUTO WHERE PRO_CODIGO = 10052"),
              1005 * 10 + ler("SELECT GRP_CODIGO FROM CADPRODUTO WHERE PRO_CODIGO = 2").asInteger())
        << "the group under the prefix too";
    // The range takes in 1005 followed by one to four digits, from 10050 to 10059999. 100577 lies
    // in it but has no product on the terminal, so it is left out of the count.
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM CADPRODUTO WHERE PRO_CODIGO BETWEEN 10050 AND 10059999 AND PRO_CODIGO <> 100577"), produtos);
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM CADGRUPOPRODUTO WHERE GRP_CODIGO IN (10051, 10052, 10053)"), 3);
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM CADPRODUTONIVEL WHERE PRO_CODIGO BETWEEN 10050 AND 10059999"), niveis);
    // RCADPRODUTO holds further columns of the same product and travels with it under the same
    // code.
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM RCADPRODUTO WHERE PRO_CODIGO = 10052"), 1);
    // The row is kept and switched off, not deleted, so sales there that refer to the code still
    // find it.
    EXPECT_EQ(servidor.ler("SELECT PRO_ATIVO FROM CADPRODUTO WHERE PRO_CODIGO = 100577").asString(), "N") << "dropped here: deactivated there";
    EXPECT_EQ(servidor.ler("SELECT PRO_ATIVO FROM CADPRODUTO WHERE PRO_CODIGO = 999").asString(), "S") << "not this terminal's";
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_SCXPRODUTOSINCRONIZADO'").asString(), "S");

    // A second copy updates the same rows.
    executar("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 12.5 WHERE PRO_CODIGO = 2");
    // The flag is 'S' by now and the copy still runs: this method does not look at it. The test on
    // the flag belongs to VerificarSincronizarProdutosServidorCaixa.
    ASSERT_TRUE(ServidorCaixa::SincronizarProdutosServidorCaixa());
    EXPECT_EQ(servidor.ler("SELECT MAX(PNI_VALOR) FROM CADPRODUTONIVEL WHERE PRO_CODIGO = 10052").asCurrency(), Currency::fromString("12.5"));
    // The count is unchanged, so the new price went into the existing row and not into a second
    // one.
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM CADPRODUTONIVEL WHERE PRO_CODIGO BETWEEN 10050 AND 10059999"), niveis);

    // A code that does not fit under the prefix stops the copy: nothing of this run stays there.
    executar("UPDATE CONFIGGERAL SET CFG_VALOR = 'N' WHERE CFG_HABILITACAO = 'CFG_SCXPRODUTOSINCRONIZADO'");
    // A change the copy would carry over. If the failing run kept part of its work, this text
    // could turn up on the cash server.
    executar("UPDATE CADPRODUTO SET PRO_DESCRICAO = 'Mudado' WHERE PRO_CODIGO = 2");
    // Behind the prefix the code would be 100599999999, far beyond 2147483647, the largest 32-bit
    // integer.
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, GRP_CODIGO, PRO_ATIVO) VALUES (1, 99999999, 'Grande', 1, 'S')");
    prompter->esperarMensagem(QStringLiteral("O código 99999999 de CADPRODUTO não cabe no SERVIDOR CAIXA com o prefixo 1005. "
                                             "Os produtos não foram sincronizados."));
    EXPECT_FALSE(ServidorCaixa::SincronizarProdutosServidorCaixa());
    // Product 2 itself fits, but its change is not kept there: one code that does not fit takes
    // the whole run back.
    EXPECT_NE(servidor.ler("SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE PRO_CODIGO = 10052").asString(), "Mudado");
    // The flag stays 'N', so the copy is still due at the next check.
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_SCXPRODUTOSINCRONIZADO'").asString(), "N");

    // Without a prefix the cash terminal's own codes would be at stake: refused.
    md->sLOJ_CODFRSITE.clear();
    // The connection works here, so the missing prefix is what stops the run. Only the end of the
    // message is matched.
    prompter->esperarMensagemContendo(QStringLiteral("Os produtos não foram sincronizados."));
    EXPECT_FALSE(ServidorCaixa::SincronizarProdutosServidorCaixa());
    // And with the cash server out of reach.
    definirConfig(QStringLiteral("CFG_CARENDSERVIDORCAIXA"), QStringLiteral("10.0.0.5"));
    md->aoServidorDisponivel = [](const QString &) { return false; };
    // The prefix is still empty, yet the connection message is the one shown: the connection is
    // checked before the prefix.
    prompter->esperarMensagem(QStringLiteral("Não foi possivel conectar ao SERVIDOR CAIXA. Verifique. "));
    EXPECT_FALSE(ServidorCaixa::SincronizarProdutosServidorCaixa());
}

TEST_F(ServidorCaixaTeste, TheCopyRunsOnlyWhileTheStoresFlagIsExactlyN)
{
    // Having nothing to do counts as success, so the call returns true with no copy made. A
    // lower-case "n" and an empty value do not start one.
    for (const char *flag : {"S", "n", ""}) {
        definirConfig(QStringLiteral("CFG_SCXPRODUTOSINCRONIZADO"), QString::fromLatin1(flag));
        EXPECT_TRUE(ServidorCaixa::VerificarSincronizarProdutosServidorCaixa()) << flag;
        EXPECT_EQ(noServidor("SELECT COUNT(*) FROM CADPRODUTO"), 0) << flag;
    }
    definirConfig(QStringLiteral("CFG_SCXPRODUTOSINCRONIZADO"), QStringLiteral("N"));
    // Permitted only now, since the flags tried above must not lead to the waiting message.
    prompter->permitirMensagem(kAguardeSinc);
    EXPECT_TRUE(ServidorCaixa::VerificarSincronizarProdutosServidorCaixa());
    EXPECT_GT(noServidor("SELECT COUNT(*) FROM CADPRODUTO"), 0);
}

// The names, units and flags go as text even when missing here; the optional texts that are empty
// here are left empty (NULL) there; prices go with two decimals.
TEST_F(ServidorCaixaTeste, TheCopiedColumnsKeepTheirTextsOptionalValuesAndPricesAsTheCashTerminalReadsThem)
{
    // Two texts and a date made NULL together: the texts arrive as empty strings, while the date
    // stays NULL.
    executar("UPDATE CADPRODUTO SET PRO_DESCRESUMIDA = NULL, PRO_ACOMPANHAMENTO = NULL, PRO_DTDESATIVACAO = NULL WHERE PRO_CODIGO = 2");
    // The opposite direction: the empty bar code and NCM arrive as NULL. '060' shows that the code
    // travels as text, since as a number it would lose its leading zero.
    executar("UPDATE RCADPRODUTO SET PRO_CODBARRA = '', PRO_NCM = '', PRO_CST = '060' WHERE PRO_CODIGO = 2");
    // 12.345 has three decimals and goes over as 12.35, rounded up at the half and not cut to
    // 12.34.
    executar("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 12.345, PNI_DESCRICAO = NULL WHERE PRO_CODIGO = 2");
    // The group's code on the cash server, again for a one-digit group. Subtracting 10050 gives
    // the terminal's own code back for the UPDATE below.
    const qint64 grupo = 10050 + ler("SELECT GRP_CODIGO FROM CADPRODUTO WHERE PRO_CODIGO = 2").asInteger();
    executar("UPDATE CADGRUPOPRODUTO SET GRP_ATALHO = NULL, GRP_IMAGEM = '', GRP_CORFUNDO = 'clRed' WHERE GRP_CODIGO = :G",
             {{"G", grupo - 10050}});
    prompter->permitirMensagem(kAguardeSinc);
    ASSERT_TRUE(ServidorCaixa::SincronizarProdutosServidorCaixa()) << prompter->textos().join('|').toStdString();

    const QString g = QString::number(grupo);
    // COALESCE turns NULL into the text '<NULL>', so a single string comparison can tell NULL from
    // an empty string. The date is cast to text for the same reason. "12.3500" is the rounded
    // price written with the column's four decimals.
    const struct
    {
        QString sql;
        QString esperado;
    } casos[] = {
        {"SELECT COALESCE(PRO_DESCRESUMIDA, '<NULL>') FROM CADPRODUTO WHERE PRO_CODIGO = 10052", ""},
        {"SELECT COALESCE(PRO_ACOMPANHAMENTO, '<NULL>') FROM CADPRODUTO WHERE PRO_CODIGO = 10052", ""},
        {"SELECT COALESCE(CAST(PRO_DTDESATIVACAO AS VARCHAR(10)), '<NULL>') FROM CADPRODUTO WHERE PRO_CODIGO = 10052", "<NULL>"},
        {"SELECT COALESCE(PRO_CODBARRA, '<NULL>') FROM RCADPRODUTO WHERE PRO_CODIGO = 10052", "<NULL>"},
        {"SELECT COALESCE(PRO_NCM, '<NULL>') FROM RCADPRODUTO WHERE PRO_CODIGO = 10052", "<NULL>"},
        {"SELECT COALESCE(PRO_CST, '<NULL>') FROM RCADPRODUTO WHERE PRO_CODIGO = 10052", "060"},
        {"SELECT COALESCE(PNI_DESCRICAO, '<NULL>') FROM CADPRODUTONIVEL WHERE PRO_CODIGO = 10052 ROWS 1", ""},
        {"SELECT CAST(MAX(PNI_VALOR) AS VARCHAR(20)) FROM CADPRODUTONIVEL WHERE PRO_CODIGO = 10052", "12.3500"},
        {"SELECT COALESCE(GRP_ATALHO, '<NULL>') FROM CADGRUPOPRODUTO WHERE GRP_CODIGO = " + g, ""},
        {"SELECT COALESCE(GRP_IMAGEM, '<NULL>') FROM CADGRUPOPRODUTO WHERE GRP_CODIGO = " + g, "<NULL>"},
        {"SELECT COALESCE(GRP_CORFUNDO, '<NULL>') FROM CADGRUPOPRODUTO WHERE GRP_CODIGO = " + g, "clRed"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(servidor.ler(c.sql).asString(), c.esperado) << c.sql.toStdString();
}

// The terminal's closing pays the card with its default method for what its coupon charges: the
// items less the card's discount. Its copy of the sale totals the same, also when a conference
// fixed fees on the card: the fees stay in the card row that goes to the cash server, where the
// customer pays them, so the copy's payments always match its total.
TEST_F(ServidorCaixaTeste, TheTerminalsCopyTotalsWhatItsPaymentRowPays)
{
    struct Caso
    {
        const char *nome;
        // Subtracted from the items' gross amount to get the expected payment and total;
        // Currency() is zero.
        Currency desconto;
        bool preFechado; // a conference fixed a service charge and an entrance
    };
    // Raised before use, giving cards 81 to 83. A card finished here stays open at the cash
    // terminal, and a second closing of it would be added to the first sale there.
    qint64 numero = 80;
    for (const Caso &c : {Caso{"no discount", Currency(), false}, Caso{"a discount", Currency(1), false},
                          Caso{"a pre-closed card with fees", Currency(1), true}}) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(lancar(*cartao, ++numero, QStringLiteral("2")));
        ASSERT_TRUE(lancar(*cartao, numero, QStringLiteral("1")));
        const int venda = cartao->iVEN_CONTROLE;
        // The gross amount is taken from the loaded card before any discount, as the base of the
        // sums checked below.
        const Currency bruto = cartao->vTotBruto;
        const SqlParams v{{"V", venda}};
        if (c.preFechado) {
            // The card is left before its row is changed by SQL and loaded again afterwards, so
            // that the object works with the fees and not with values read earlier.
            cartao->SairCartao();
            executar("UPDATE VENDACARTAO SET VCA_PREFECHATO = 'S', VCA_VLRTXSERV = 3, VCA_VLRPORTARIA = 10 WHERE VEN_CONTROLE = :V", v);
            ASSERT_TRUE(carregar(*cartao, numero));
        }
        // Set last, directly before the closing, so the reload of the pre-closed case cannot come
        // after it.
        cartao->vVEN_VLRDESCTO = c.desconto;
        EXPECT_TRUE(cartao->FinalizarCartaoTerminal()) << prompter->textos().join('|').toStdString();
        cartao->InicializarVenda(QStringLiteral("D"));
        // In the third case the discount is 1 and the fees are 3 + 10 = 13. The payment and the
        // total are still bruto - 1, not bruto + 12.
        EXPECT_EQ(ler("SELECT SUM(VFI_VALOR) FROM VENDAFINAL WHERE VEN_CONTROLE = :V", v).asCurrency(), bruto - c.desconto);
        EXPECT_EQ(ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", v).asCurrency(), bruto - c.desconto);
        EXPECT_EQ(ler("SELECT VEN_VLRDESCTO FROM VENDA WHERE VEN_CONTROLE = :V", v).asCurrency(), c.desconto);
        if (c.preFechado) {
            EXPECT_EQ(ler("SELECT VCA_VLRTXSERV + VCA_VLRPORTARIA FROM VENDACARTAO WHERE VEN_CONTROLE = :V", v).asCurrency(), Currency(13))
                << "the fees stay on the card";
            // Looked up by card number, because the sale has another number on the cash server.
            EXPECT_EQ(servidor.ler("SELECT VCA_VLRTXSERV + VCA_VLRPORTARIA FROM VENDACARTAO WHERE CAR_CODIGO = :C", {{"C", numero}}).asCurrency(),
                      Currency(13))
                << "and reach the cash server with it";
        }
    }
}

TEST_F(ServidorCaixaTeste, AFinishedCardIsHandedToTheCashServerOnceAndLaterFinishesAppend)
{
    // Three launches give three items, two of them of the same product; they must arrive as
    // separate rows.
    for (const char *p : {"2", "2", "1"})
        ASSERT_TRUE(lancar(*cartao, 12, QString::fromLatin1(p)));
    // how the department tickets split each item's guided sale, as its launch stored it
    executar("UPDATE VENDAITEM SET PRO_IMPRDEPTODESMEMBRARVO = 'S' WHERE PRO_CODIGO = 2");
    // The items were launched above by hand, so that the UPDATE could come between the launch and
    // the closing. The empty list just finishes the loaded card.
    const int primeira = finalizar(12, {});
    EXPECT_EQ(situacao(primeira), "F");
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CARTAOABERTO").asInteger(), 0) << "the card is free on the terminal";
    // The default method configured in SetUp.
    EXPECT_EQ(ler("SELECT FIN_CODIGO FROM VENDAFINAL WHERE VEN_CONTROLE = :V", {{"V", primeira}}).asInteger(), 1);
    const Currency total = ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", primeira}}).asCurrency();
    // Guards the comparison of totals below, which would also hold if both sides were zero.
    EXPECT_GT(total, Currency());

    // The cash server numbers the sale itself. From here on this number is used there, and
    // `primeira` on the terminal.
    const qint64 vendaCaixa = noServidor("SELECT VEN_CONTROLE FROM VENDACARTAO WHERE CAR_CODIGO = 12");
    ASSERT_GT(vendaCaixa, 0);
    // The same sale is 'F' on the terminal and 'A' on the cash server, where the customer still
    // has to pay.
    EXPECT_EQ(servidor.ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", vendaCaixa}}).asString(), "A");
    EXPECT_EQ(servidor.ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", vendaCaixa}}).asCurrency(), total);
    EXPECT_EQ(servidor.ler("SELECT VCA_CARPRINCIPAL FROM VENDACARTAO WHERE CAR_CODIGO = 12").asString(), "S");
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 10052", {{"V", vendaCaixa}}), 2);
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 10051", {{"V", vendaCaixa}}), 1);
    // each item keeps it there
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 10052 "
                         "AND PRO_IMPRDEPTODESMEMBRARVO = 'S'", {{"V", vendaCaixa}}), 2);
    // NULL and 'N' both count as not split, so the check does not depend on which of them is
    // stored.
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 10051 "
                         "AND COALESCE(PRO_IMPRDEPTODESMEMBRARVO, 'N') = 'N'", {{"V", vendaCaixa}}), 1);
    EXPECT_EQ(noServidor("SELECT PDV_CODIGO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", vendaCaixa}}), 1) << "under the open register there";
    // One mapping row per terminal sale, and one per item on the next line. They tie the
    // terminal's number to the cash server's sale and show which sales have already arrived.
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM MAPEAMENTOVENDA WHERE MAP_TERMINAL = 1005 AND VEN_CONTROLEterminal = :V", {{"V", primeira}}), 1);
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM MAPEAMENTOVENDAITEM WHERE MAP_TERMINAL = 1005"), 3);
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM CARTAOABERTO WHERE CAR_CODIGO = 12"), 1) << "open at the cash terminal";

    // The same terminal sale once more: found there, nothing sent again.
    ASSERT_TRUE(ServidorCaixa::VerificarConectarServidorCaixa());
    // Called directly, as a repeated hand-over would do. It has a result of its own beside
    // Transferida, so a caller can tell a repeat from a first arrival, and the item count below
    // stays at 3.
    EXPECT_EQ(TransferenciaCartao::TransferirVendaServidorCaixa({1, md->dCAI_DATA, primeira}, 1, 1),
              TransferenciaCartao::Resultado::JaTransferida);
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM VENDAITEM"), 3);

    // The card finished again while it is still open at the cash terminal: added to the same sale.
    const int segunda = finalizar(12, {"1"});
    EXPECT_EQ(situacao(segunda), "F");
    // The card's sale is still open there, so the second closing creates no sale of its own.
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM VENDA"), 1);
    // The first hand-over brought items 1 to 3, so the single new item gets 4 instead of starting
    // again at 1.
    EXPECT_EQ(noServidor("SELECT MAX(VIT_NUMLANCTO) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", vendaCaixa}}), 4)
        << "numbered after the items already there";
    const Currency totalSegunda = ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", segunda}}).asCurrency();
    EXPECT_EQ(servidor.ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", vendaCaixa}}).asCurrency(), total + totalSegunda);
    // Two terminal sales now point to one sale there; it is the mapping that still keeps their
    // items and amounts apart.
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM MAPEAMENTOVENDA WHERE VEN_CONTROLEcaixa = :V", {{"V", vendaCaixa}}), 2);
}

// The card-sale number a hand-over takes on the cash server is found as the terminal finds its own:
// the counter's next value moved into the lowest gap of the numbers used there, past reserved
// ones, never below the counter; the counter follows the number given out.
TEST_F(ServidorCaixaTeste, AHandedOverCardTakesTheCashServersLowestFreeNumberFromItsCounter)
{
    // `usados` are card-sale numbers present on the cash server, `reservados` those held in
    // VENDACARTAOAUX, `contador` the stored counter before the hand-over, and `numero` the number
    // the card must get.
    struct Caso
    {
        const char *nome;
        std::vector<int> usados, reservados;
        int contador, numero;
    };
    // With 1, 2, 5, 6 used and the counter at 3, the next value 4 lies in the gap 3 to 4; the
    // gap's start, 3, is not below the counter and is taken. If 3 is reserved, 4 is. With 1, 2, 3,
    // 10 used and the counter at 5, the gap starts at 4, below the counter, so the next value 6
    // stands. With no card there, 7 gives 8.
    const Caso casos[] = {
        {"the gap at the counter", {1, 2, 5, 6}, {}, 3, 3},
        {"the gap at the counter reserved", {1, 2, 5, 6}, {3}, 3, 4},
        {"a gap below the counter stays", {1, 2, 3, 10}, {}, 5, 6},
        {"no card there", {}, {}, 7, 8},
    };
    // Hides the fixture's `cartao` within this test; finalizar still works on the fixture's
    // object.
    qint64 cartao = 80;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A case must find only its own numbers, so the sales of the previous one go first, with
        // the rows that refer to a sale removed before VENDA itself.
        servidor.executar("DELETE FROM VENDACARTAO");
        servidor.executar("DELETE FROM VENDAITEM");
        servidor.executar("DELETE FROM MAPEAMENTOVENDAITEM");
        servidor.executar("DELETE FROM MAPEAMENTOVENDA");
        servidor.executar("DELETE FROM CARTAOABERTO");
        servidor.executar("DELETE FROM VENDA");
        // The previous hand-over left its number reserved here, and it would be skipped in the
        // next case.
        servidor.executar("DELETE FROM VENDACARTAOAUX");
        // The counter is kept per store and business day; the row may not exist before the first
        // case.
        servidor.executar("UPDATE OR INSERT INTO CONTROLEDATA (LOJ_CODIGO, CAI_DATA, VCA_CONTROLE) VALUES (1, :D, :C) MATCHING (LOJ_CODIGO, CAI_DATA)",
                          {{"D", md->dCAI_DATA}, {"C", c.contador}});
        // The helper sales get 901 onwards, since the value is raised in the first INSERT and
        // reused in the second. They are closed ('F') and belong to cards 500 + n, so they cannot
        // be mistaken for an open sale of the card under test.
        int venda = 900;
        for (int n : c.usados) {
            servidor.executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, :D, :V, 4, 'F')",
                              {{"D", md->dCAI_DATA}, {"V", ++venda}});
            servidor.executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCA_CONTROLE, CAR_CODIGO, VCA_CARPRINCIPAL) "
                              "VALUES (1, :D, :V, :N, :C, 'S')",
                              {{"D", md->dCAI_DATA}, {"V", venda}, {"N", n}, {"C", 500 + n}});
        }
        for (int n : c.reservados)
            servidor.executar("INSERT INTO VENDACARTAOAUX (LOJ_CODIGO, VCA_CONTROLE) VALUES (1, :N)", {{"N", n}});
        ++cartao;
        finalizar(cartao, {"2"});
        EXPECT_EQ(noServidor("SELECT VCA_CONTROLE FROM VENDACARTAO WHERE CAR_CODIGO = :C", {{"C", cartao}}), c.numero);
        // The counter moves up with the number but does not go back: for the four cases it ends at
        // 3, 4, 6 and 8.
        EXPECT_EQ(noServidor("SELECT VCA_CONTROLE FROM CONTROLEDATA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D", {{"D", md->dCAI_DATA}}),
                  std::max(c.contador, c.numero));
        EXPECT_EQ(noServidor("SELECT COUNT(*) FROM VENDACARTAOAUX WHERE VCA_CONTROLE = :N", {{"N", c.numero}}), 1) << "reserved there";
    }
}

// What the cash server's checks refuse ends the terminal's sale cancelled; nothing reaches it.
TEST_F(ServidorCaixaTeste, ACashServerThatCannotTakeTheCardEndsItCancelledHere)
{
    // `preparar` breaks one condition on the cash server and `roteiro` scripts the messages and
    // answers that follow. They are functions because they must run after the card has been
    // launched.
    struct Caso
    {
        const char *nome;
        std::function<void()> preparar;
        std::function<void()> roteiro;
    };
    const QString conectar = QStringLiteral("Não foi possivel conectar ao CAIXA. Tentar Novamente ?");
    const Caso casos[] = {
        {"unreachable, tried again, then given up",
         [&] {
             // A path would be opened without a ping and succeed, so the setting has to become a
             // host before the hook below counts. Answering yes once leads to a second attempt,
             // and the no after it cancels the sale.
             definirConfig(QStringLiteral("CFG_CARENDSERVIDORCAIXA"), QStringLiteral("10.0.0.5"));
             md->aoServidorDisponivel = [](const QString &) { return false; };
         },
         [&] { prompter->responder(true, conectar).responder(false, conectar); }},
        {"configured as a terminal",
         [&] { servidor.executar("UPDATE CONFIGGERAL SET CFG_VALOR = 'S' WHERE CFG_HABILITACAO = 'CFG_CARTRABSERVIDORCAIXA'"); },
         [&] { prompter->esperarMensagem(QStringLiteral("O servidor caixa está configurado como terminal. Esta venda será cancelada. ")); }},
        {"another business day",
         [&] { servidor.executar("UPDATE CAIXASITUACAO SET CAI_DATA = :D", {{"D", md->dCAI_DATA.addDays(-1)}}); },
         [&] {
             // The message names the terminal's date, not the cash server's, in day/month/year
             // form.
             prompter->esperarMensagem(QStringLiteral("A data de movimento deste terminal %1 é diferente da data de movimento do CAIXA. "
                                                      "Esta venda será cancelada. ")
                                           .arg(md->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy"))));
         }},
        {"no register open there",
         [&] { servidor.executar("UPDATE CAIXA SET CAI_SITUACAO = 'F'"); },
         [&] {
             // The \r is part of the text and has to match, as the question is compared with what
             // the prompter receives.
             const QString q = QStringLiteral("O caixa não está aberto no CAIXA. Tentar Novamente ?\rSe escolher NÃO a venda será cancelada.");
             prompter->responder(false, q);
         }},
    };
    qint64 numero = 20;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The launch comes before the fault: selecting a card already contacts the cash server to
        // hold it there, and the case is about the closing.
        ASSERT_TRUE(lancar(*cartao, ++numero, QStringLiteral("2")));
        const int venda = cartao->iVEN_CONTROLE;
        c.preparar();
        c.roteiro();
        // True although the sale ends cancelled: the operator has nothing left to do with this
        // card. A missing payment method, in the next test, gives false instead.
        EXPECT_TRUE(cartao->FinalizarCartaoTerminal()) << "the screen moves on";
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // The sale is not left open for a later attempt; it ends as 'C' on the terminal, and the
        // cash server holds no trace of it.
        EXPECT_EQ(situacao(venda), "C");
        EXPECT_EQ(noServidor("SELECT COUNT(*) FROM VENDA"), 0);
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the card is let go";
        cartao->InicializarVenda(QStringLiteral("D"));
        // Back as it was for the next case.
        md->aoServidorDisponivel = nullptr;
        // The conditions are restored after each case; otherwise the fault of an earlier one would
        // be reported in place of the next.
        definirConfig(QStringLiteral("CFG_CARENDSERVIDORCAIXA"), servidor.loja().database);
        servidor.executar("UPDATE CONFIGGERAL SET CFG_VALOR = 'N' WHERE CFG_HABILITACAO = 'CFG_CARTRABSERVIDORCAIXA'");
        servidor.executar("UPDATE CAIXASITUACAO SET CAI_DATA = :D", {{"D", md->dCAI_DATA}});
        servidor.executar("UPDATE CAIXA SET CAI_SITUACAO = 'A'");
    }
}

TEST_F(ServidorCaixaTeste, AMissingPaymentMethodOrAJoinedCardWithoutItsMainSaleCancelsTheSale)
{
    ASSERT_TRUE(lancar(*cartao, 30, QStringLiteral("2")));
    int venda = cartao->iVEN_CONTROLE;
    // No method has the code 99, so the closing cannot write a payment.
    definirConfig(QStringLiteral("CFG_CARFINAPADRAOTERMINAL"), QStringLiteral("99"));
    prompter->esperarMensagem(QStringLiteral("A forma de pagamento configurado para finalizar a venda neste terminal NÃO existe ou está "
                                             "inativo. Esta venda será cancelada."));
    // False, unlike the refusals by the cash server, yet the sale is cancelled all the same.
    EXPECT_FALSE(cartao->FinalizarCartaoTerminal());
    EXPECT_EQ(situacao(venda), "C");
    cartao->InicializarVenda(QStringLiteral("D"));
    // Put back so that the second half gets past the payment and fails at the hand-over.
    definirConfig(QStringLiteral("CFG_CARFINAPADRAOTERMINAL"), QStringLiteral("1"));

    // Card 31 joined at the cash terminal under card 10, whose sale there is closed already.
    const QDate d = md->dCAI_DATA;
    // Sale 1 belongs to the main card and is closed; sale 2 belongs to the joined card and is
    // open.
    for (const auto &[ven, sit] : {std::pair{1, "F"}, std::pair{2, "A"}})
        servidor.executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, :D, :V, 4, :S)",
                          {{"D", d}, {"V", ven}, {"S", QString::fromLatin1(sit)}});
    servidor.executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CARPRINCIPAL) "
                      "VALUES (1, :D, 1, 10, 1, 'S')", {{"D", d}});
    // The link is VCA_CONTROLE_PRINCIPAL = 1, the VCA_CONTROLE of card 10's row above, together
    // with VCA_CARPRINCIPAL 'N'.
    servidor.executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CARPRINCIPAL, "
                      "VCA_CONTROLE_PRINCIPAL) VALUES (1, :D, 2, 31, 2, 'N', 1)", {{"D", d}});
    ASSERT_TRUE(lancar(*cartao, 31, QStringLiteral("2")));
    venda = cartao->iVEN_CONTROLE;
    // The items of a joined card belong in its main card's sale. That one is closed, so they have
    // nowhere to go, although card 31's own sale there is still open.
    prompter->esperarMensagem(QStringLiteral("A transferência desta venda para o CAIXA falhou. Esta venda será cancelada. "));
    EXPECT_TRUE(cartao->FinalizarCartaoTerminal());
    EXPECT_EQ(situacao(venda), "C");
    // The failed hand-over leaves neither items nor mappings behind, so the sale does not look
    // transferred later.
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM VENDAITEM"), 0);
    EXPECT_EQ(noServidor("SELECT COUNT(*) FROM MAPEAMENTOVENDA"), 0);
}

// A card in use at the cash terminal is refused at the card terminal, and a card selected here is
// held at the cash terminal with the cards joined to it there, until the card is let go.
TEST_F(ServidorCaixaTeste, ACardIsHeldOnBothSidesWithTheCardsJoinedToItAtTheCashTerminal)
{
    servidor.executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, 40, 'N')");
    auto caixa = servidor.anexar(); // the cash terminal holding card 40
    auto trCaixa = caixa->startTransaction();
    // An update that changes nothing still takes Firebird's lock on the row, and holds it until
    // the transaction ends. This is how the other terminal is made to be using the card.
    caixa->execute(*trCaixa, QStringLiteral("UPDATE CADCARTAO SET CAR_CODIGO = CAR_CODIGO WHERE CAR_CODIGO = 40"));
    prompter->esperarMensagem(QStringLiteral("Registro bloqueado."));
    EXPECT_FALSE(carregar(*cartao, 40));
    // The refusal must also give back the terminal's own lock, or card 40 would stay blocked here.
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "nothing held here either";
    // Ends the lock on card 40 before the second half.
    trCaixa->rollback();

    // Card 10 open at the cash terminal with card 11 joined to it.
    const QDate d = md->dCAI_DATA;
    servidor.executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, :D, 1, 4, 'A')", {{"D", d}});
    servidor.executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, :D, 2, 4, 'A')", {{"D", d}});
    servidor.executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CARPRINCIPAL) "
                      "VALUES (1, :D, 1, 10, 1, 'S')", {{"D", d}});
    servidor.executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CARPRINCIPAL, "
                      "VCA_CONTROLE_PRINCIPAL) VALUES (1, :D, 2, 11, 2, 'N', 1)", {{"D", d}});
    // The hold is a lock on the card's CADCARTAO row. Without these rows there would be nothing to
    // lock, and the checks below could not see a hold.
    for (int c : {10, 11})
        servidor.executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, :C, 'N')", {{"C", c}});
    ASSERT_TRUE(carregar(*cartao, 10)) << prompter->textos().join('|').toStdString();
    // Tells whether a card is unlocked on the cash server by trying the same empty update from a
    // connection of its own. A conflict arrives as FbError and gives false. This relies on the
    // conflict being reported at once: the holder runs in the same thread, and waiting for it
    // would not end.
    const auto livre = [&](int c) {
        auto outro = servidor.anexar();
        auto tr = outro->startTransaction();
        try {
            outro->execute(*tr, QStringLiteral("UPDATE CADCARTAO SET CAR_CODIGO = CAR_CODIGO WHERE CAR_CODIGO = :C"), {{"C", c}});
        } catch (const FbError &) {
            return false;
        }
        // Undoes the probe's own lock, which would otherwise keep the card held for the next
        // check.
        tr->rollback();
        return true;
    };
    EXPECT_FALSE(livre(10)) << "the card itself is held there";
    EXPECT_FALSE(livre(11)) << "and the card joined to it there";
    // One call lets go of card 10 and of the joined card 11 at the cash terminal.
    cartao->LiberarCartao();
    EXPECT_TRUE(livre(10));
    EXPECT_TRUE(livre(11));
}

// A card the cash terminal joined under another is refused as inactive when that main card is
// inactive there, whatever its own row says; nothing stays held on either side.
TEST_F(ServidorCaixaTeste, ACardJoinedAtTheCashTerminalTakesTheSituationOfItsMainCardThere)
{
    const QDate d = md->dCAI_DATA;
    // Both sales are open, so the situation of the cards is the only thing that can refuse the
    // load.
    for (int v : {1, 2})
        servidor.executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, :D, :V, 4, 'A')",
                          {{"D", d}, {"V", v}});
    servidor.executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CARPRINCIPAL) "
                      "VALUES (1, :D, 1, 10, 1, 'S')", {{"D", d}});
    // Card 11 points through VCA_CONTROLE_PRINCIPAL to control 1, the row of card 10.
    servidor.executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CARPRINCIPAL, "
                      "VCA_CONTROLE_PRINCIPAL) VALUES (1, :D, 2, 11, 2, 'N', 1)", {{"D", d}});
    // The main card is inactive ('I') and the joined one is normal ('N'), so a check of card 11's
    // own row would let it through.
    servidor.executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, 10, 'I')");
    servidor.executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, 11, 'N')");

    prompter->esperarMensagem(QStringLiteral("Cartão Inativo."));
    EXPECT_FALSE(carregar(*cartao, 11));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "nothing held here";
    EXPECT_TRUE(prompter->semRespostasPendentes());

    // Only the main card's row changes, and the same card 11 now loads: the refusal came from
    // there.
    servidor.executar("UPDATE CADCARTAO SET CAR_SITUACAO = 'N' WHERE CAR_CODIGO = 10");
    EXPECT_TRUE(carregar(*cartao, 11)) << prompter->textos().join('|').toStdString();
    cartao->LiberarCartao();
}

// The footer of a card's coupon closed without the payment screen: what it carries, in the
// printer's width.
TEST(RodapeCupomCartao, TheFooterNamesTheCardAndItsCustomerInThePrintersWidth)
{
    // `r` is the input with unset fields at their defaults, and `linhas` the complete footer in
    // print order. A line with nothing to show is left out, not printed blank.
    struct Caso
    {
        const char *nome;
        CupomTerminalCartao::Rodape r;
        QStringList linhas;
    };
    // "CLIENTE: " has 9 characters, the customer number takes a field of 6 and a blank follows: 9
    // + 6 + 1 = 16. The 32 blanks fill the line to 48 columns.
    const QString cliente48 = QStringLiteral("CLIENTE:     42 ") + QString(32, QLatin1Char(' '));
    // The first case also trims the blanks around the COO and cuts a message of 60 characters to
    // 48. Without a CER its label goes too, and a control number left unset prints as 0. In the
    // kiosk case the customer number has seven digits, one more than its field.
    const Caso casos[] = {
        {"terminal, everything",
         {.Colunas = 48, .MD5 = QStringLiteral("ABC"), .COOConferencia = QStringLiteral(" 000123 "), .CERConferencia = QStringLiteral("0007"),
          .TipoVenda = QStringLiteral("CARTAO: "), .CAR_CODIGO = 125, .VCA_CONTROLE = 7, .CLI_CARTAO = 42,
          .Mensagem1 = QStringLiteral("Obrigado"), .Mensagem2 = QString(60, QLatin1Char('x'))},
         {QStringLiteral("MD-5:ABC"), QStringLiteral("COO Conferencia: 000123 CER: 0007"), QStringLiteral("CARTAO: 125 CTRL:7"), cliente48,
          QStringLiteral("Obrigado"), QString(48, QLatin1Char('x'))}},
        {"no conference, no digest, no messages",
         {.Colunas = 48, .TipoVenda = QStringLiteral("CARTAO: "), .CAR_CODIGO = 12, .VCA_CONTROLE = 3, .CLI_CARTAO = 42},
         {QStringLiteral("CARTAO: 12 CTRL:3"), cliente48}},
        {"a conference without its CER",
         {.Colunas = 48, .COOConferencia = QStringLiteral("55"), .TipoVenda = QStringLiteral("CARTAO: "), .CAR_CODIGO = 1, .CLI_CARTAO = 42},
         {QStringLiteral("COO Conferencia: 55"), QStringLiteral("CARTAO: 1 CTRL:0"), cliente48}},
        {"kiosk on a 56-column printer: no card line",
         {.Colunas = 56, .LinhaCartao = false, .CLI_CARTAO = 1234567, .Mensagem2 = QStringLiteral("Volte sempre")},
         {QStringLiteral("CLIENTE: 1234567 ") + QString(40, QLatin1Char(' ')), QStringLiteral("Volte sempre")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList l = CupomTerminalCartao::MontarRodape(c.r);
        EXPECT_EQ(l, c.linhas) << l.join('|').toStdString();
        // Picks out the customer line, or an empty string if the footer has none.
        const QString cliente = l.filter(QStringLiteral("CLIENTE:")).value(0);
        // A number from 1000000 up overflows its field of 6 and pushes the line one past the
        // width: 17 + 40 = 57 on 56 columns. Such numbers are left out of the width check.
        if (c.r.CLI_CARTAO < 1000000) {
            EXPECT_EQ(cliente.size(), c.r.Colunas) << "the customer line fills the width";
        }
    }
}

// A card whose sale reached the cash server without being closed here (a hand-over the next start
// has not finished) is cancelled there first: its items and amounts taken out, once; a card paid at
// the cash terminal is not cancelled here.
TEST_F(ServidorCaixaTeste, CancellingACardTakesBackWhatTheCashServerHoldsOfIt)
{
    struct Caso
    {
        const char *nome;
        const char *itemDoCaixa;  // a product the cash terminal launched on the card there; null: none
        const char *situacaoLa;   // the sale's situation there before the cancellation
        bool cancelada;           // cancelled here
        // The sale's situation on the cash server after the attempt. It stays 'A' where an item
        // launched there is left, and becomes 'C' where nothing is.
        const char *situacaoFinal;
    };
    // The terminal launches two items in each case. They are taken out in the first two; in the
    // second the cash terminal's own item, worth 7, keeps the sale alive. A paid sale is left as
    // it was on both sides.
    const Caso casos[] = {
        {"only this sale there", nullptr, "A", true, "C"},
        {"the cash terminal launched an item too", "7", "A", true, "A"},
        {"paid at the cash terminal", nullptr, "F", false, "F"},
    };
    const QString naoCancelou = QStringLiteral("Não foi possivel cancelar a venda no Caixa. Ela NÃO será cancelada neste terminal.");
    qint64 numero = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++numero;
        ASSERT_TRUE(lancar(*cartao, numero, QStringLiteral("2")));
        ASSERT_TRUE(lancar(*cartao, numero, QStringLiteral("1")));
        const int venda = cartao->iVEN_CONTROLE;
        // Leaves the card with its sale still open on the terminal. Handing the sale over directly
        // below then gives the state of a closing that was interrupted after the transfer.
        cartao->SairCartao();
        cartao->InicializarVenda(QStringLiteral("D"));
        ASSERT_TRUE(ServidorCaixa::VerificarConectarServidorCaixa());
        ASSERT_EQ(TransferenciaCartao::TransferirVendaServidorCaixa({1, md->dCAI_DATA, venda}, 1, 1),
                  TransferenciaCartao::Resultado::Transferida);
        const qint64 vendaCaixa =
            noServidor("SELECT VEN_CONTROLE FROM VENDACARTAO WHERE CAR_CODIGO = :C", {{"C", numero}});
        const SqlParams noCaixa{{"V", vendaCaixa}};
        // What must remain on the cash server's sale after the cancellation: zero unless the case
        // adds an item there.
        Currency proprio;
        if (c.itemDoCaixa) {
            proprio = Currency(7);
            // One unit at 7, under item number 99, well clear of the two numbers the hand-over
            // gave out.
            servidor.executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, "
                              "VIT_CANCELADO) VALUES (1, :D, :V, 99, :P, 1, 7, 'N')",
                              {{"D", md->dCAI_DATA}, {"V", vendaCaixa}, {"P", QString::fromLatin1(c.itemDoCaixa).toInt()}});
            // The direct INSERT does not touch the sale's amounts, so the 7 is added by hand to
            // keep them in step with the items.
            servidor.executar("UPDATE VENDA SET VEN_VLRBRUTO = VEN_VLRBRUTO + 7, VEN_VLRTOTAL = VEN_VLRTOTAL + 7 WHERE VEN_CONTROLE = :V", noCaixa);
        }
        servidor.executar("UPDATE VENDA SET VEN_SITUACAO = :S WHERE VEN_CONTROLE = :V",
                          {{"S", QString::fromLatin1(c.situacaoLa)}, {"V", vendaCaixa}});
        // Read after the changes above; in the refused case the total must still be this one.
        const Currency totalLa = servidor.ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", noCaixa).asCurrency();

        ASSERT_TRUE(carregar(*cartao, numero)) << prompter->textos().join('|').toStdString();
        prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão %1?").arg(numero));
        // The refusal is expected after the operator has confirmed, because the state of the sale
        // there is checked as part of the cancellation.
        if (!c.cancelada)
            prompter->esperarMensagem(naoCancelou);
        EXPECT_EQ(cartao->CancelarCartao(QStringLiteral("D")), c.cancelada);
        EXPECT_TRUE(prompter->semRespostasPendentes());
        cartao->InicializarVenda(QStringLiteral("D"));
        // In the refused case the terminal's sale stays open: the cash server is dealt with first,
        // and without its consent nothing is cancelled here.
        EXPECT_EQ(situacao(venda), c.cancelada ? "C" : "A");
        EXPECT_EQ(servidor.ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", noCaixa).asString(),
                  QString::fromLatin1(c.situacaoFinal));
        const qint64 emPe = noServidor("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'N'", noCaixa);
        const Currency depois = servidor.ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", noCaixa).asCurrency();
        if (c.cancelada) {
            EXPECT_EQ(emPe, c.itemDoCaixa ? 1 : 0) << "only what the cash terminal launched stands";
            EXPECT_EQ(depois, proprio) << "the terminal sale's amounts taken out";
            // The terminal's two items are recorded as cancelled; the cash terminal's own item is
            // not among them.
            EXPECT_EQ(noServidor("SELECT COUNT(*) FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V", noCaixa), 2);
            EXPECT_EQ(servidor.ler("SELECT MAP_CANCELADO FROM MAPEAMENTOVENDA WHERE VEN_CONTROLEterminal = :T", {{"T", venda}}).asString(), "S");
            // Once: asked again, nothing more is taken out.
            ASSERT_TRUE(ServidorCaixa::VerificarConectarServidorCaixa());
            // MAP_CANCELADO is 'S' by now. The repeat reports success but subtracts nothing: in
            // the second case the total stays at 7.
            EXPECT_TRUE(TransferenciaCartao::CancelarVendaServidorCaixa({1, md->dCAI_DATA, venda}));
            EXPECT_EQ(servidor.ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", noCaixa).asCurrency(), proprio);
        } else {
            // Both items handed over still stand, and the total is the one read before the
            // attempt.
            EXPECT_EQ(emPe, 2) << "nothing taken there";
            EXPECT_EQ(depois, totalLa);
            cartao->LiberarCartao();
        }
    }
}

// The cash terminal's lookup of this terminal's cards: the sales handed over and still open there,
// one card's (its main card's, for a card joined there) when a card is typed; the sale picked is
// the one cancelled, here and there, even when the card has another finished sale.
TEST_F(ServidorCaixaTeste, TheHandedOverSalesStillOpenThereAreListedAndThePickedOneIsCancelled)
{
    // Card 21 gives two terminal sales that share one sale on the cash server, which is why it
    // appears twice in the list.
    const int v21 = finalizar(21, {"2"});
    const int v21b = finalizar(21, {"1"}); // added to the same sale there
    const int v22 = finalizar(22, {"1"});
    (void)finalizar(23, {"2"});
    // 23 was paid at the cash terminal; 24 was joined there under 22.
    servidor.executar("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = (SELECT VEN_CONTROLE FROM VENDACARTAO WHERE CAR_CODIGO = 23)");
    // Sale 9999 is a sale made at the cash terminal for card 24. It has no mapping, so it is not
    // one of this terminal's.
    servidor.executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, :D, 9999, 4, 'A')",
                      {{"D", md->dCAI_DATA}});
    // Copies card 22's VCA_CONTROLE into VCA_CONTROLE_PRINCIPAL of the new row, which is what
    // joins 24 under 22.
    servidor.executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, CAR_CODIGO, VCA_CONTROLE, VEN_CONTROLE, VCA_CARPRINCIPAL, "
                      "VCA_CONTROLE_PRINCIPAL) SELECT LOJ_CODIGO, CAI_DATA, 24, 9999, 9999, 'N', VCA_CONTROLE FROM VENDACARTAO "
                      "WHERE CAR_CODIGO = 22");
    // Runs the lookup and flattens it to "card@terminal sale" entries, so that order and content
    // are compared in one string. Number 0 means no card was typed and lists them all.
    auto lista = [](qint64 numero) {
        ConsultaCartao c(QLatin1Char('s'), numero);
        EXPECT_TRUE(c.Ler());
        QStringList l;
        for (const ConsultaCartao::Linha &x : c.Linhas())
            l << QStringLiteral("%1@%2").arg(x.CAR_CODIGO).arg(x.VEN_CONTROLE);
        return l.join(' ');
    };
    // 23 is absent because it was paid there, and 24 because it has no sale handed over by this
    // terminal.
    const QString todos = QStringLiteral("21@%1 21@%2 22@%3").arg(v21).arg(v21b).arg(v22);
    // `linhas` is the expected list and `vazia` the message for an empty one; where `vazia` is
    // blank the message is not checked.
    const struct
    {
        qint64 cartao;
        QString linhas, vazia;
    } casos[] = {
        {0, todos, {}},
        {22, QStringLiteral("22@%1").arg(v22), {}},
        {24, QStringLiteral("22@%1").arg(v22), {}}, // the main card's sale
        {23, {}, QStringLiteral("Este cartão NÃO está aberto neste terminal.")},
        {99, {}, QStringLiteral("Este cartão NÃO está aberto neste terminal.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cartao);
        EXPECT_EQ(lista(c.cartao), c.linhas);
        if (!c.vazia.isEmpty()) {
            // Asked of a new object on which Ler was not called: the text depends on whether a
            // card was typed, not on what was read.
            EXPECT_EQ(ConsultaCartao(QLatin1Char('S'), c.cartao).MensagemVazia(), c.vazia);
        }
    }
    EXPECT_EQ(ConsultaCartao(QLatin1Char('S')).MensagemVazia(), QStringLiteral("Não há nenhum cartão em aberto neste terminal."));

    // The first of 21's sales picked: that one goes, the later one stays handed over.
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão 21?"));
    // Card 21 has two finished sales, so the card alone would be ambiguous; v21 names the one to
    // cancel.
    ASSERT_TRUE(ConsultaCartao::CancelarVenda(*cartao, 21, QStringLiteral("TS"), v21, QStringLiteral("F")))
        << prompter->textos().join('|').toStdString();
    cartao->InicializarVenda(QString());
    EXPECT_EQ(situacao(v21), "C");
    // The later sale of the same card is still finished here and still handed over there, as the
    // last list confirms.
    EXPECT_EQ(situacao(v21b), "F");
    EXPECT_EQ(servidor.ler("SELECT MAP_CANCELADO FROM MAPEAMENTOVENDA WHERE VEN_CONTROLEterminal = :T", {{"T", v21}}).asString(), "S");
    EXPECT_EQ(lista(0), QStringLiteral("21@%1 22@%2").arg(v21b).arg(v22));
}

// The touch card menu's "Cancelar Venda" on a terminal of a cash server: the card is typed, its
// sale handed over there is picked on the lookup's "Cancelar Venda" and cancelled on both sides.
TEST_F(ServidorCaixaTeste, TheMenusCancellingOnACashServerTerminalTakesTheTypedCardsHandedOverSale)
{
    const int venda = finalizar(31, {"2"});
    (void)finalizar(32, {"1"});
    // Finds a button by object name, or gives nullptr when the window has none by that name.
    auto botao = [](QWidget *w, const char *nome) { return w->findChild<QPushButton *>(QString::fromLatin1(nome)); };
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão 31?"));
    // Set in the innermost handler. If one of the windows does not open it stays false, and the
    // test fails instead of passing unnoticed.
    bool listado = false;
    // A modal window blocks the click that opens it, so the handler for the next window is
    // registered before that click. The path is the menu, the card entry and the lookup, each
    // nested in the one before.
    aoAbrirModal(QStringLiteral("frmTouchMenuCartao"), [&](QWidget *m) {
        aoAbrirModal(QStringLiteral("frmTouchSelecionarCartao"), [&](QWidget *e) {
            // Types the number on the window's own keys: tecla_3, then tecla_1.
            for (QChar c : QStringLiteral("31"))
                e->findChild<QPushButton *>(QStringLiteral("tecla_") + c)->click();
            aoAbrirModal(QStringLiteral("frmTouchConsCartao"), [&](QWidget *c) {
                // The first tile shows card 31 with its terminal sale, and a hidden second tile
                // means that card 32 was filtered out.
                listado = botao(c, "tile0")->text() == QStringLiteral("31\nCTRL: %1").arg(venda) && !botao(c, "tile1")->isVisible();
                ASSERT_NE(botao(c, "btnVisualizar"), nullptr);
                botao(c, "tile0")->click(); // a tile does nothing here
                ASSERT_TRUE(c->isVisible());
                botao(c, "btnCancelarVenda")->click();
            });
            botao(e, "btConfirmar")->click();
        });
        // Returns after the card entry and the lookup have closed. The menu is then closed as
        // well, which lets ExibirForm below come back.
        botao(m, "btCancelar")->click();
        botao(m, "btnFechar")->click();
    });
    TfrmTouchMenuCartao::ExibirForm(0);
    EXPECT_TRUE(listado) << "only the typed card's sale";
    EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(situacao(venda), "C");
    EXPECT_EQ(servidor.ler("SELECT MAP_CANCELADO FROM MAPEAMENTOVENDA WHERE VEN_CONTROLEterminal = :T", {{"T", venda}}).asString(), "S");
}

// After the hand-over (and after a cancellation the cash server forced) the items go to
// production: sent to the displays unless they went at their launch, whose finish times come back.
TEST_F(ServidorCaixaTeste, TheItemsGoToProductionWhenTheCardIsHandedOverOrCancelled)
{
    // The arguments of one ProducaoVenda call. `enviarTRP` tells whether the items are still to be
    // sent to the displays.
    struct Chamada
    {
        int venda;
        QDate data;
        bool enviarTRP;
    };
    std::vector<Chamada> producao;
    std::vector<int> horasFinais;
    // Replaces the empty hook from SetUp with one that records the calls.
    GanchosFechamento::instancia().ProducaoVenda = [&](int v, const QDate &d, bool trp) { producao.push_back({v, d, trp}); };
    TmdCartao::Ganchos::instancia().AtualizarHoraFinalProducao = [&](int v, const QDate &) { horasFinais.push_back(v); };
    // Reports success for items sent at their launch, so the "S" case needs no display.
    TmdCartao::Ganchos::instancia().EnviarTRPporLancto = [](int, bool, const QDateTime &) { return true; };
    struct Caso
    {
        const char *nome;
        // The value of CFG_CARTRPPORLANCTO: "S" sends the items when they are launched, "N" at the
        // closing.
        const char *porLancto;
        bool semCaixaAberto; // the cash server has no register open: the operator gives up
    };
    // With "N" the closing passes enviarTRP true and updates no finish times; with "S" it passes
    // false and updates them once. A forced cancellation takes the same path as a hand-over.
    const Caso casos[] = {
        {"handed over, sent now", "N", false},
        {"handed over, sent at the launch", "S", false},
        {"cancelled, sent now", "N", true},
    };
    qint64 numero = 70;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case, so that exactly one call can be demanded below.
        producao.clear();
        horasFinais.clear();
        // Set before the launch, since it decides whether the items go out at that point.
        definirConfig(QStringLiteral("CFG_CARTRPPORLANCTO"), QString::fromLatin1(c.porLancto));
        ASSERT_TRUE(lancar(*cartao, ++numero, QStringLiteral("2")));
        const int venda = cartao->iVEN_CONTROLE;
        if (c.semCaixaAberto) {
            // The register is closed after the launch and before the closing, which is the step
            // that looks for an open one.
            servidor.executar("UPDATE CAIXA SET CAI_SITUACAO = 'F'");
            prompter->responder(false, QStringLiteral("O caixa não está aberto no CAIXA. Tentar Novamente ?\rSe escolher NÃO a venda será cancelada."));
        }
        EXPECT_TRUE(cartao->FinalizarCartaoTerminal()) << prompter->textos().join('|').toStdString();
        cartao->InicializarVenda(QStringLiteral("D"));
        EXPECT_EQ(situacao(venda), c.semCaixaAberto ? "C" : "F");
        // Fatal on purpose: the lines below read producao[0].
        ASSERT_EQ(producao.size(), 1u);
        EXPECT_EQ(producao[0].venda, venda);
        EXPECT_EQ(producao[0].data, md->dCAI_DATA);
        EXPECT_EQ(producao[0].enviarTRP, std::string(c.porLancto) != "S");
        EXPECT_EQ(horasFinais, std::string(c.porLancto) == "S" ? std::vector<int>{venda} : std::vector<int>{});
        // Opens the register again for the next case; in the cases that left it open nothing
        // changes.
        servidor.executar("UPDATE CAIXA SET CAI_SITUACAO = 'A'");
    }
}

} // namespace
