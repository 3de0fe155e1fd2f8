// The electronic-invoice rules of the sale side: the product's tax registration, the
// middleware settings, the payment methods' link to the invoice payment kinds, the store's
// emission type and the day's first sale with payments.
#include "NotaTeste.h"

#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"

namespace {

// Fixture for the checks that come before a document is built. They read the registration and the
// settings from the database and the terminal's values from md, so a test may have to change
// either or both.
class RegrasNota : public NotaTeste
{
protected:
    // By default the check runs as at a counter, not a kiosk, and shows its messages.
    bool produtoValido(int codigo, bool quiosque = false, bool mensagens = true)
    {
        return RegrasNFCe::ValidarProdutoNFCe(*md, codigo, quiosque, mensagens);
    }
};

// One fault and the exact text it has to produce. The change may hold several statements,
// separated by a semicolon and a space.
struct CasoProduto
{
    const char *ajuste; // the registration change on product 1
    const char *mensagem;
};

TEST_F(RegrasNota, EachFaultOfTheProductRegistrationRefusesItWithItsOwnText)
{
    // The same field can fail in several ways with a text for each: a CST may be missing, unknown
    // to the register ('07'), or registered but not allowed on this document ('10'). The last case
    // also sets CST 60, because the ICMS-ST modality is not asked for with CST 00.
    const CasoProduto casos[] = {
        {"UPDATE RCADPRODUTO SET PRO_CST = NULL WHERE PRO_CODIGO = 1", "C.S.T do Produto [1] inválido."},
        {"UPDATE RCADPRODUTO SET PRO_CST = '07' WHERE PRO_CODIGO = 1", "C.S.T do Produto [1] não cadastrado."},
        {"UPDATE RCADPRODUTO SET PRO_CST = '10' WHERE PRO_CODIGO = 1", "C.S.T do Produto [1] não permitido para NFC-e."},
        {"UPDATE RCADPRODUTO SET PRO_CST = '20' WHERE PRO_CODIGO = 1",
         "C.S.T do Produto [1] necessita que seja informado o valor da Redução de Base."},
        {"UPDATE RCADPRODUTO SET PRO_CFOP = NULL WHERE PRO_CODIGO = 1", "CFOP do Produto [1] inválido."},
        {"UPDATE RCADPRODUTO SET PRO_NCM = ' ' WHERE PRO_CODIGO = 1", "NCM do Produto [1] inválido."},
        // seven digits are refused for their length even when listed
        {"UPDATE RCADPRODUTO SET PRO_NCM = '2106909' WHERE PRO_CODIGO = 1",
         "NCM do Produto [1] inválido, tamanho menor que 8 dígitos."},
        {"UPDATE RCADPRODUTO SET PRO_NCM = '99999999' WHERE PRO_CODIGO = 1",
         "NCM do Produto [1] inválido, NCM não consta na lista dos NCMs permitidos."},
        {"UPDATE CADPRODUTO SET OCS_CODIGO = NULL WHERE PRO_CODIGO = 1", "Indicador de Origem do Produto [1] inválido."},
        {"UPDATE CADPRODUTO SET PIS_CST = NULL WHERE PRO_CODIGO = 1", "Indicador de CST PIS do Produto [1] inválido."},
        {"UPDATE CADPRODUTO SET COF_CST = NULL WHERE PRO_CODIGO = 1", "Indicador de CST COFINS do Produto [1] inválido."},
        {"UPDATE CADPRODUTO SET CMI_CODIGO = NULL WHERE PRO_CODIGO = 1",
         "Indicador de Base de Calculo de ICMS do Produto [1] inválido."},
        {"UPDATE CADPRODUTO SET CMS_CODIGO = NULL WHERE PRO_CODIGO = 1; UPDATE RCADPRODUTO SET PRO_CST = '60' WHERE PRO_CODIGO = 1",
         "Indicador de Base de Calculo de ICMS ST do Produto [1] inválido."},
    };
    // The product has to pass untouched first, otherwise the refusals below could come from
    // something else.
    ASSERT_TRUE(produtoValido(1));
    for (const CasoProduto &k : casos) {
        SCOPED_TRACE(k.ajuste);
        // Both rows are put back before each case so that one fault is present at a time.
        // PRO_REDBC has to be empty for the CST 20 case, where the missing reduction is the fault.
        executar("UPDATE CADPRODUTO SET OCS_CODIGO = 0, PIS_CST = '01', COF_CST = '01', CMI_CODIGO = 3, CMS_CODIGO = 4, "
                 "PRO_REDBC = NULL WHERE PRO_CODIGO = 1");
        executar("UPDATE RCADPRODUTO SET PRO_CST = '00', PRO_CFOP = '5102', PRO_NCM = '21069090' WHERE PRO_CODIGO = 1");
        // The statements are run one by one, as Firebird takes a single statement per execution.
        for (const QString &sql : QString::fromUtf8(k.ajuste).split(QStringLiteral("; ")))
            executar(sql);
        prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        EXPECT_FALSE(produtoValido(1));
        // Settles the expected message before the silent call, so that a message from that call
        // cannot be taken for it.
        prompter->verificarPendentes();
        // Asked to keep quiet, it refuses without a word.
        EXPECT_FALSE(produtoValido(1, false, false));
    }
}

TEST_F(RegrasNota, TheCounterRefusesAProductTheDocumentDoesNotAllow)
{
    // Seven digits, the same fault as in the list above, now met when the product is loaded into
    // the sale.
    executar("UPDATE RCADPRODUTO SET PRO_NCM = '2106909' WHERE PRO_CODIGO = 2");
    Currency q(1);
    prompter->esperarMensagem(QStringLiteral("NCM do Produto [2] inválido, tamanho menor que 8 dígitos."));
    EXPECT_FALSE(bal->CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q));
    // A terminal of fiscal coupons takes it.
    md->gb_PDVTrabNotaFiscCons = false;
    // The product is unchanged and still has its short NCM; the terminal's flag alone turns the
    // check off.
    EXPECT_TRUE(bal->CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q));
}

TEST_F(RegrasNota, TheSimplifiedRegimeSkipsTheIcmsChecksButWantsACsosn)
{
    md->iLOJ_CRT = 1;
    // The tax regime is held twice, in md and in the store's row, and the test keeps both the
    // same.
    executar("UPDATE CADLOJA SET LOJ_CRT = 1");
    executar("UPDATE RCADPRODUTO SET PRO_CST = NULL WHERE PRO_CODIGO = 1");
    // A missing CST, refused under the normal regime, does not matter here because the CSOSN takes
    // its place.
    EXPECT_TRUE(produtoValido(1));
    executar("UPDATE CADPRODUTO SET CSO_CODIGO = NULL WHERE PRO_CODIGO = 1");
    prompter->esperarMensagem(QStringLiteral("Indicador de CSOSN do Produto [1] inválido."));
    EXPECT_FALSE(produtoValido(1));
    // The ICMS-ST base modality only for CSOSN 500.
    executar("UPDATE CADPRODUTO SET CSO_CODIGO = 102, CMS_CODIGO = NULL WHERE PRO_CODIGO = 1");
    EXPECT_TRUE(produtoValido(1));
    // CMS_CODIGO is still empty from the step before: accepted with CSOSN 102, refused with 500.
    executar("UPDATE CADPRODUTO SET CSO_CODIGO = 500 WHERE PRO_CODIGO = 1");
    prompter->esperarMensagem(QStringLiteral("Indicador de Base de Calculo de ICMS ST do Produto [1] inválido."));
    EXPECT_FALSE(produtoValido(1));
}

TEST_F(RegrasNota, AMissingExemptionReasonBlocksFromTheMandatoryDayAndOnlyWarnsBefore)
{
    executar("UPDATE RCADPRODUTO SET PRO_CST = '40' WHERE PRO_CODIGO = 1");
    // The setting is a date as dd/MM/yyyy text. With the cash day equal to it the rule already
    // blocks, so the mandatory day itself is included.
    definirConfig("CFG_NFCEDATANT2015_2", md->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy")));
    prompter->esperarMensagem(QStringLiteral("Motivo da Desoneração do ICMS do Produto [1] inválido."));
    EXPECT_FALSE(produtoValido(1));

    const QDate amanha = md->dCAI_DATA.addDays(1);
    // One day later the same product passes with a warning that carries the date.
    definirConfig("CFG_NFCEDATANT2015_2", amanha.toString(QStringLiteral("dd/MM/yyyy")));
    prompter->esperarMensagem(QStringLiteral("Motivo da Desoneração do ICMS do Produto [1] inválido. A partir de ")
                              + amanha.toString(QStringLiteral("dd/MM/yyyy"))
                              + QStringLiteral(" será obrigatório informar um Motivo da Desoneração do ICMS válido."));
    EXPECT_TRUE(produtoValido(1, false, false)); // the warning shows even when messages are not asked for
    prompter->verificarPendentes();
    // Clears the recorded messages, so that the empty list below speaks for the kiosk call alone.
    prompter->limpar();
    EXPECT_TRUE(produtoValido(1, true, true)); // never at the kiosk
    EXPECT_TRUE(prompter->mensagens.empty());

    // With a reason registered the product passes on the mandatory day as well.
    executar("UPDATE CADPRODUTO SET MDI_CODIGO = 9 WHERE PRO_CODIGO = 1");
    definirConfig("CFG_NFCEDATANT2015_2", md->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(produtoValido(1));
}

// The steps build on each other: a store setting is emptied, the check fails, and the terminal's
// own value in md repairs it. Each value stays in place for the next step, so one thing is missing
// at a time.
TEST_F(RegrasNota, TheMiddlewareSettingsTakeTheTerminalsOwnAddressAndAlwaysWantTheSeries)
{
    EXPECT_TRUE(RegrasNFCe::ValiConfNFCe(*md));
    definirConfig("CFG_NFEQFXENDERECO", "");
    prompter->esperarMensagem(QStringLiteral("Endereço do Client QFX-e da NFC-e/S@T não configurado."));
    EXPECT_FALSE(RegrasNFCe::ValiConfNFCe(*md));
    // The terminal's address is enough by itself; the store's setting remains empty.
    md->sPDV_NFEQFXENDERECO = QStringLiteral("10.0.0.5");
    EXPECT_TRUE(RegrasNFCe::ValiConfNFCe(*md));
    definirConfig("CFG_NFEQFXPORTA", "");
    prompter->esperarMensagem(QStringLiteral("Porta do Client QFX-e da NFC-e/S@T não configurado."));
    EXPECT_FALSE(RegrasNFCe::ValiConfNFCe(*md));
    md->sPDV_NFEQFXPORTA = QStringLiteral("8090");
    // Address and port now both come from the terminal, so the refusal can only be due to the
    // series, for which the test has no terminal value to set.
    definirConfig("CFG_NFCESERIEPADRAO", "");
    prompter->esperarMensagem(QStringLiteral("Série Padrão da NFC-e/S@T não configurada."));
    EXPECT_FALSE(RegrasNFCe::ValiConfNFCe(*md));
}

TEST_F(RegrasNota, PaymentMethodsWithoutAnInvoiceKindAreReportedAndBlockASatTerminal)
{
    md->iPDV_TIPOEMISSAOQFX = emSAT;
    // All payment methods get an invoice kind first, so that method 2 is the one at fault
    // afterwards.
    executar("UPDATE CADFINALIZADOR SET FNF_CODIGO = 1 WHERE LOJ_CODIGO = 1");
    EXPECT_TRUE(RegrasNFCe::ValidarConfigFinalizadorNFCe(*md));
    executar("UPDATE CADFINALIZADOR SET FNF_CODIGO = NULL WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 2");
    // A single method without a kind is enough to refuse the whole configuration.
    prompter->esperarMensagem(QStringLiteral("Existe(m) Forma(s) de Pagamento não vinculada(s) aos finalizadores da NFC-e."));
    EXPECT_FALSE(RegrasNFCe::ValidarConfigFinalizadorNFCe(*md));
    // A card method without administrator or brand is no matter on a SAT terminal.
    executar("UPDATE CADFINALIZADOR SET FNF_CODIGO = 3, ADM_CODIGO = NULL WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 2");
    EXPECT_TRUE(RegrasNFCe::ValidarConfigFinalizadorNFCe(*md));
    // The check must not ask the operator anything on this path either.
    EXPECT_TRUE(prompter->perguntas.isEmpty());
}

TEST_F(RegrasNota, CardMethodsWithoutAdministratorWarnBeforeTheMandatoryDayAndBlockFromIt)
{
    executar("UPDATE CADFINALIZADOR SET FNF_CODIGO = 1 WHERE LOJ_CODIGO = 1");
    // Kind 3 is the card kind, which also wants an administrator; the terminal is not set to SAT
    // here.
    executar("UPDATE CADFINALIZADOR SET FNF_CODIGO = 3, ADM_CODIGO = NULL WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 2");
    const QString falta = QStringLiteral("Existe(m) finalizador(es) TEF sem configuração de administradora e/ou bandeira.");
    const QString dica = QStringLiteral("Para configurar os finalizadores em outro momento, acesse o Menu Configurações > "
                                        "11 - Finalizadores > 1 - Cadastro de Finalizador.");
    // A user without the right to the registration only gets the hint.
    const QDate depois = QDate::currentDate().addDays(10);
    definirConfig("CFG_NFCEDATANT2015_2", depois.toString(QStringLiteral("dd/MM/yyyy")));
    // Before the day two messages come in this order, the fault with the hint and then the date
    // from which it will block, and the configuration is still accepted.
    prompter->esperarMensagem(falta + QLatin1Char(' ') + dica)
        .esperarMensagem(QStringLiteral("A partir do dia ") + depois.toString(QStringLiteral("dd/MM/yyyy"))
                         + QStringLiteral(" passará a ser obrigatório a configuração da administradora e bandeira nos finalizadores TEF."));
    EXPECT_TRUE(RegrasNFCe::ValidarConfigFinalizadorNFCe(*md));
    prompter->verificarPendentes();

    // On the day itself the notice about the date is gone and the same fault refuses the
    // configuration.
    definirConfig("CFG_NFCEDATANT2015_2", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    prompter->esperarMensagem(falta + QLatin1Char(' ') + dica);
    EXPECT_FALSE(RegrasNFCe::ValidarConfigFinalizadorNFCe(*md));
}

TEST_F(RegrasNota, TheStoresEmissionTypeIsReadAtEveryCall)
{
    EXPECT_EQ(RegrasNFCe::TipoEmissao(*md), RegrasNFCe::TipoEmissaoLoja::Normal);
    tipoEmissao(1);
    EXPECT_EQ(RegrasNFCe::TipoEmissao(*md), RegrasNFCe::TipoEmissaoLoja::ContingenciaOffline);
    // Written straight to the table with nothing reloaded in md: a value remembered from the call
    // before would still say contingency.
    executar("UPDATE CONFIGGERAL SET CFG_VALOR = '0' WHERE CFG_HABILITACAO = 'CFG_NFCETIPOEMISSAO'");
    EXPECT_EQ(RegrasNFCe::TipoEmissao(*md), RegrasNFCe::TipoEmissaoLoja::Normal);
}

TEST_F(RegrasNota, TheFirstSaleWithPaymentsOfTheDay)
{
    // True as long as the day has no sale with payments. The sale below turns it false for its own
    // date and leaves the next day alone.
    EXPECT_TRUE(RegrasNFCe::PrimeiraVendaTef(*md, md->dCAI_DATA));
    (void)vender({{2, "1"}});
    EXPECT_FALSE(RegrasNFCe::PrimeiraVendaTef(*md, md->dCAI_DATA));
    EXPECT_TRUE(RegrasNFCe::PrimeiraVendaTef(*md, md->dCAI_DATA.addDays(1)));
}

// Gross, net, the kind asked for ("D" for discount, "A" for surcharge) and the amount expected.
struct CasoDescAcres
{
    const char *bruto, *liquido, *tipo, *esperado;
};

TEST(DescontoAcrescimoNota, TheDifferenceOnlyRunsOneWay)
{
    // From 10 to 9 there is a discount of 1 and no surcharge, and from 10 to 11 the reverse; the
    // side that does not apply gives 0, not a negative amount. A zero gross or net also gives 0,
    // although 0 and 5 differ by 5.
    const CasoDescAcres casos[] = {
        {"10", "9", "D", "1"}, {"10", "9", "A", "0"}, {"10", "11", "A", "1"}, {"10", "11", "d", "0"},
        {"0", "5", "A", "0"},  {"5", "0", "D", "0"},
    };
    for (const CasoDescAcres &k : casos)
        EXPECT_EQ(Nfce::TQfxNFCe::GerarDescontoAcrescimo(Currency::fromString(QLatin1String(k.bruto)),
                                                     Currency::fromString(QLatin1String(k.liquido)), QLatin1String(k.tipo)),
                  Currency::fromString(QLatin1String(k.esperado)))
            << k.bruto << " " << k.liquido << " " << k.tipo;
}

} // namespace
