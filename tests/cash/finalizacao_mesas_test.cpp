// The tables and tab cards left open from an earlier day, closed before the Z reduction: the
// footer that names the account and its check, the service charge by mode and state, and the run
// on the simulated printer over the store's open accounts.
#include "../fiscal/ecf/VendaFiscalTeste.h"

#include "cash/FinalizacaoMesaCartao.h"

using Caixa::ContaFinalizada;

// The footer is plain data in and lines out, so no database or printer takes part. The expected
// order is the MD-5 line, the account text cut at 48 characters into at most two lines, then the
// store's messages. A field left empty adds no line.
TEST(RodapeContaFinalizada, NamesTheAccountAndItsCheckInLinesOf48)
{
    struct Caso
    {
        const char *nome;
        ContaFinalizada conta;
        QStringList linhas;
    };
    // 71 characters, so it wraps as 48 + 23. Printer "1" is written with three digits, as 001.
    const QString mesaConferida =
        QStringLiteral("ECF: 001 - Conferência de Mesa - CER nº 5 - COO nº 123 - MESA:12 CTRL:5");
    const QString cartaoSemConferencia =
        QStringLiteral("Conta de Cliente 0000000042 - SEM EMISSÃO DE CONFERÊNCIA DE CONTA DE CLIENTE - CARTAO:123 CTRL:4567");
    // Two lines of 48 plus the three characters that the second case expects to lose. Another
    // length here would make that case test something else.
    ASSERT_EQ(cartaoSemConferencia.size(), 99);
    // Twelve characters over the width. A store message is cut at 48 and its tail dropped, where
    // the account text would go on to a second line.
    const QString longa = QString(60, QLatin1Char('M'));
    const QString cartaoConferido = QStringLiteral("Conferência de Cartão- COO nº 77 - CARTAO:9 CTRL:3");
    const QString mesaSemConferencia = QStringLiteral("Consumo da Mesa 7 - SEM EMISSÃO DE CONFERÊNCIA DE MESA - MESA:7 CTRL:2");
    // Fields not named keep their defaults. The third case sets a COO without CER or printer and
    // still counts as checked; the second and fourth have no COO and get the SEM EMISSÃO wording.
    const Caso casos[] = {
        {"table checked on printer 1",
         {.TipoVenda = 3, .MES_CODIGO = "12", .VME_CONTROLE = "5", .VME_ECFCONFERENCIA = "1", .VME_CERCONFERENCIA = "5",
          .VME_COOCONFERENCIA = "123"},
         {mesaConferida.left(48), mesaConferida.mid(48)}},
        {"card never checked: the last three characters are dropped",
         {.TipoVenda = 4, .CAR_CODIGO = "123", .VCA_CONTROLE = "4567", .VCA_CONTROLEPAF = "42"},
         {cartaoSemConferencia.left(48), cartaoSemConferencia.mid(48, 48)}},
        {"card checked without CER nor printer: no blank before its hyphens",
         {.TipoVenda = 4, .CAR_CODIGO = "9", .VCA_CONTROLE = "3", .VCA_COOCONFERENCIA = "77"},
         {cartaoConferido.left(48), cartaoConferido.mid(48)}},
        {"table never checked, with the digest and the store's lines",
         {.TipoVenda = 3, .MES_CODIGO = "7", .VME_CONTROLE = "2", .MD5 = "ABC123", .Mensagem1 = longa, .Mensagem2 = "VOLTE SEMPRE"},
         {QStringLiteral("MD-5:ABC123"), mesaSemConferencia.left(48), mesaSemConferencia.mid(48), longa.left(48),
          QStringLiteral("VOLTE SEMPRE")}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Caixa::RodapeContaFinalizada(c.conta), c.linhas) << c.nome;
}

// Writes the accounts straight into the tables, so that a test can choose their day, state and
// terminal.
class FinalizacaoMesasTeste : public VendaFiscalTeste
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base returns from the base's own function alone. Without the
        // check after it, the inserts below would run on a half-built fixture.
        VendaFiscalTeste::SetUp();
        if (HasFatalFailure())
            return;
        // the store's days: yesterday's and today's; today is the latest
        for (const QDate &d : {ontem, hoje})
            executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA) VALUES (1, :D)", {{"D", d}});
        // Both service charge switches are on, with ten percent for tables. A test that needs
        // other values overwrites them through configurar.
        configurar("CFG_TXSERV", "S");
        configurar("CFG_MESTAXASERVICO", "10");
        configurar("CFG_CARTXSERV", "S");
        // the printer's name of the cash payment
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro')");
    }

    // Replaces the value when the store already has the key and inserts it otherwise, then has md
    // load the settings again. A test can so override what SetUp wrote.
    void configurar(const char *chave, const char *valor)
    {
        executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :C, :V) "
                 "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)",
                 {{"C", QString::fromLatin1(chave)}, {"V", QString::fromLatin1(valor)}});
        md->CarregarConfigGeral();
    }

    // A table (3) or card (4) account opened on `aberta`, in that state, of that terminal, with one
    // item of that unit price.
    void conta(int controle, int tipo, const QDate &aberta, const char *situacao, int pdv, const char *unitario,
               const char *servicoNaConferencia = "0", int produto = 10)
    {
        // Opening 9 and VEN_CF 'N' differ from what a closed account must show, opening 1 and 'S',
        // so an untouched row cannot pass for a closed one. VEN_COO is left unset for the same
        // use.
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO, PDV_CODIGO, CAI_ABERTURA, "
                 "VEN_CF, VEN_VLRBRUTO, VEN_VLRTOTAL, VEN_VLRDESCTO) VALUES (1, :D, :V, :T, :S, :P, 9, 'N', :U, :U2, 0)",
                 {{"D", aberta}, {"V", controle}, {"T", tipo}, {"S", QString::fromLatin1(situacao)}, {"P", pdv},
                  {"U", QString::fromLatin1(unitario)}, {"U2", QString::fromLatin1(unitario)}});
        // The fixed codes reach the footer: table 12 with its control number, or card 123 with 42,
        // printed as 0000000042. servicoNaConferencia is stored for tables alone.
        if (tipo == 3)
            executar("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_CONTROLE, VME_DTABERTURA, "
                     "VME_VLRTXSERV) VALUES (1, :D, :V, 12, :V2, :D2, :TX)",
                     {{"D", aberta}, {"V", controle}, {"V2", controle}, {"D2", aberta},
                      {"TX", QString::fromLatin1(servicoNaConferencia)}});
        else
            executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CONTROLEPAF, "
                     "VCA_DTABERTURA) VALUES (1, :D, :V, 123, :V2, 42, :D2)",
                     {{"D", aberta}, {"V", controle}, {"V2", controle}, {"D2", aberta}});
        // One unit at the gross value written in VENDA, so the item and the account total agree.
        executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, PRO_DESCRICAO, "
                 "PRO_UNIDADE, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CF, VIT_COMBINADO, VIT_QTDCOMBINACAO, VIT_TIPOVENDASITE) "
                 "VALUES (1, :D, :V, 1, :P, 1, 'PRODUTO', 'UN', 1, :U, 'N', 'N', 0, 0, :T)",
                 {{"D", aberta}, {"V", controle}, {"P", produto}, {"U", QString::fromLatin1(unitario)}, {"T", tipo}});
    }

    // The column name is pasted into the SQL because a parameter can stand for a value but not for
    // a column, so pass literals here. Trimming lets padded text compare equal to "F" or "S".
    QString venda(int controle, const QDate &data, const char *campo)
    {
        return ler(QStringLiteral("SELECT %1 FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V")
                       .arg(QLatin1String(campo)),
                   {{"D", data}, {"V", controle}})
            .asString()
            .trimmed();
    }

    // Read once per test, so inserts and queries agree even when midnight passes. hoje must stay
    // declared before ontem, because members are initialised in declaration order.
    const QDate hoje = QDate::currentDate();
    const QDate ontem = hoje.addDays(-1);
};

TEST_F(FinalizacaoMesasTeste, TheServiceChargeFollowsTheModeAndTheState)
{
    // At 15 a table pays 30 on 200 and a card 20. At SetUp's 10 both would pay 20 and the two
    // rules could not be told apart.
    configurar("CFG_MESTAXASERVICO", "15");
    struct Caso
    {
        int tipo;
        const char *situacao;
        Currency bruto, naConferencia, servico;
    };
    const Caso casos[] = {
        {3, "A", Currency(200), Currency(), Currency(30)},             // the table rate
        {4, "A", Currency(200), Currency(), Currency(20)},             // ten percent, whatever the rate
        {3, "P", Currency(200), Currency::fromString("17,50"), Currency::fromString("17,50")}, // as computed at the check
        {4, "P", Currency(200), Currency(5), Currency()},               // a checked card: none
        {3, "A", Currency(), Currency(), Currency()},                   // nothing sold
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Caixa::TaxaServicoContaFinalizada(c.tipo, QString::fromLatin1(c.situacao), c.bruto, c.naConferencia), c.servico)
            << c.tipo << c.situacao;
    // The same open accounts that paid 30 and 20 above pay nothing once both switches are off.
    configurar("CFG_TXSERV", "N");
    configurar("CFG_CARTXSERV", "N");
    EXPECT_EQ(Caixa::TaxaServicoContaFinalizada(3, QStringLiteral("A"), Currency(200), Currency()), Currency());
    EXPECT_EQ(Caixa::TaxaServicoContaFinalizada(4, QStringLiteral("A"), Currency(200), Currency()), Currency());
}

// The accounts of yesterday are printed, paid in cash with their service charge and finalised on
// this terminal and opening; today's table is left alone.
TEST_F(FinalizacaoMesasTeste, YesterdaysAccountsAreClosedOnThisTerminalAndTodaysTableIsLeftOpen)
{
    conta(1, 3, ontem, "A", 5, "20.00");       // another terminal's table: 2,00 of service
    conta(2, 4, ontem, "P", 3, "30.00");       // a checked card: no service
    conta(3, 3, hoje, "A", 3, "40.00");        // today's table
    // The printer may already hold sales, so the difference between two readings of the grand
    // total tells what this run printed.
    const Currency gtAntes = Currency::fromString(gtImpressora());
    EXPECT_TRUE(Caixa::PAF_FinalizarMesaCartao()) << logECF().toStdString() << prompter->textos().join('|').toStdString();

    EXPECT_EQ(venda(1, ontem, "VEN_SITUACAO"), QStringLiteral("F"));
    EXPECT_EQ(venda(1, ontem, "VEN_CF"), QStringLiteral("S"));
    EXPECT_EQ(venda(1, ontem, "PDV_CODIGO"), QStringLiteral("3")) << "moved to this terminal";
    EXPECT_EQ(venda(1, ontem, "CAI_ABERTURA"), QStringLiteral("1")) << "and to its opening";
    EXPECT_FALSE(venda(1, ontem, "VEN_COO").isEmpty());
    EXPECT_EQ(venda(2, ontem, "VEN_SITUACAO"), QStringLiteral("F"));
    EXPECT_EQ(venda(3, hoje, "VEN_SITUACAO"), QStringLiteral("A"));
    EXPECT_EQ(venda(3, hoje, "VEN_CF"), QStringLiteral("N"));
    // the printer took 20,00 + 2,00 and 30,00
    EXPECT_EQ(Currency::fromString(gtImpressora()) - gtAntes, Currency(52)) << logECF().toStdString();
    const QString rolo = bobina();
    // Table 12 has no check COO, so 58 characters come before "MESA:". The searched text starts in
    // the eleventh column of the second footer line and is not split by the cut at 48.
    EXPECT_TRUE(rolo.contains(QStringLiteral("MESA:12 CTRL:1"))) << rolo.right(3000).toStdString();
    // The card is in state P, but its row holds no check COO, so the footer takes the wording of
    // an account that was not checked.
    EXPECT_TRUE(rolo.contains(QStringLiteral("Conta de Cliente 0000000042"))) << rolo.right(3000).toStdString();
    EXPECT_FALSE(MDVenda->VendaAberta());
}

// A coupon that cannot be printed (a product without tax rate) stops the run: that account and the
// ones after it stay open for the next run.
TEST_F(FinalizacaoMesasTeste, ACouponThatCannotBePrintedStopsTheRunAndLeavesTheAccountsOpen)
{
    conta(1, 3, ontem, "A", 3, "20.00", "0", 30);
    // This account holds the printable product 10, so its staying open shows that the run stopped
    // instead of skipping the first account.
    conta(2, 4, ontem, "A", 3, "30.00");
    prompter->esperarMensagem(QStringLiteral("Alíquota de ICMS do produto [30] não está cadastrada."));
    EXPECT_FALSE(Caixa::PAF_FinalizarMesaCartao());
    // The accounts would also stay open if the run ended early for another reason; this proves
    // that the tax rate message did come.
    EXPECT_TRUE(prompter->semRespostasPendentes());
    for (int v : {1, 2}) {
        EXPECT_EQ(venda(v, ontem, "VEN_SITUACAO"), QStringLiteral("A")) << v;
        EXPECT_TRUE(venda(v, ontem, "VEN_COO").isEmpty()) << v;
    }
    // The failure must leave neither a coupon open on the printer nor a sale open in the program.
    EXPECT_FALSE(Untecf::CupomFiscalAberto(2));
    EXPECT_FALSE(MDVenda->VendaAberta());
}
