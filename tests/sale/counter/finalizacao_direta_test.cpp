// The counter sale closed without the payment screen: paid whole with the terminal's
// self-service method, on the fiscal printer or not, and the stops that leave the sale open.
#include "BalcaoTeste.h"

#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/DialogosFinalizacaoDireta.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

namespace {

class FinalizacaoDireta : public BalcaoTeste
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        md->iPDV_BALCODFINAAUTOATEND = 2; // "Cartão de crédito" of the demo catalogue, no card client
    }
    void TearDown() override
    {
        TmdBalcao::ganchos().DialogosFinalizacaoDireta = nullptr;
        TelasFinaliza::instancia().DialogosSemTela = nullptr;
        BalcaoTeste::TearDown();
    }
    TmdBalcao::FinalizacaoDireta pedido(bool fiscalCupom)
    {
        return {.VEN_CONTROLE = bal->iVEN_CONTROLE,
                .VEN_VLRBRUTO = bal->vTotBruto,
                .bFinalizarCupFiscal = fiscalCupom,
                .VEN_NUMSERIE = bal->sVEN_NUMSERIE};
    }
    SqlValue venda(const char *coluna, int controle)
    {
        return ler(QStringLiteral("SELECT %1 FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V")
                       .arg(QLatin1String(coluna)),
                   {{"D", md->dCAI_DATA}, {"V", controle}});
    }
    SqlValue pagamentos(const char *expr, int controle)
    {
        return ler(QStringLiteral("SELECT %1 FROM VENDAFINAL WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V")
                       .arg(QLatin1String(expr)),
                   {{"D", md->dCAI_DATA}, {"V", controle}});
    }
};

TEST_F(FinalizacaoDireta, ANonFiscalSaleIsPaidWholeWithTheSelfServiceMethodAndStored)
{
    ASSERT_TRUE(lancar("1", "2"));
    ASSERT_TRUE(lancar("2"));
    const int ven = bal->iVEN_CONTROLE;
    prompter->esperarMensagem("Conta ok!");

    const TmdBalcao::ResultadoFinalizacaoDireta r = bal->FinalizarVendaDireta(pedido(false));

    ASSERT_TRUE(r.finalizada) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(r.bVendaCancelada);
    EXPECT_TRUE(prompter->perguntas.isEmpty()) << "the direct closing asks nothing";
    EXPECT_TRUE(venda("VEN_CF", ven).asString().trimmed().isEmpty()) << "no fiscal coupon";
    EXPECT_EQ(venda("VEN_HORACF", ven).asTime(), QTime(0, 0)) << "no coupon, no coupon time";
    EXPECT_EQ(venda("VEN_VLRBRUTO", ven).asCurrency(), Currency(17));
    EXPECT_EQ(pagamentos("COUNT(*)", ven).asInteger(), 1);
    EXPECT_EQ(pagamentos("MAX(FIN_CODIGO)", ven).asInteger(), 2);
    EXPECT_EQ(pagamentos("SUM(VFI_VALOR)", ven).asCurrency(), Currency(17));
    EXPECT_FALSE(md->VendaAberta());
}

TEST_F(FinalizacaoDireta, AFiscalSaleClosesItsCouponOnThePrinter)
{
    md->iPDV_BALCODFINAAUTOATEND = 1; // cash, a payment the printer knows by name
    fiscal(true);
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(cupomAberto());
    const int ven = bal->iVEN_CONTROLE;
    prompter->esperarMensagem("Conta ok!");

    const TmdBalcao::ResultadoFinalizacaoDireta r = bal->FinalizarVendaDireta(pedido(true));

    ASSERT_TRUE(r.finalizada) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(r.bVendaCancelada);
    EXPECT_FALSE(cupomAberto());
    EXPECT_EQ(venda("VEN_CF", ven).asString(), QStringLiteral("S"));
    EXPECT_EQ(pagamentos("SUM(VFI_VALOR)", ven).asCurrency(), Currency::fromString(QStringLiteral("5,5")));
}

TEST_F(FinalizacaoDireta, AWeighedItemIsStoredAtThePrinterTotalWithNoChange)
{
    // 0,204 kg at 12,99 is 2,64996: the truncating printer charges 2,64, and so does the sale.
    md->iPDV_BALCODFINAAUTOATEND = 1; // cash
    fiscal(true);
    executar("UPDATE RCADPRODUTO SET PRO_QTDEFRACIONADA = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    executar("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 12.99 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    ASSERT_TRUE(lancar("1", "0.204")) << prompter->textos().join('|').toStdString();
    const int ven = bal->iVEN_CONTROLE;
    EXPECT_EQ(bal->vTotBruto, Currency::fromString(QStringLiteral("2,64")));
    prompter->esperarMensagem("Conta ok!");

    ASSERT_TRUE(bal->FinalizarVendaDireta(pedido(true)).finalizada) << prompter->textos().join('|').toStdString();

    const Currency total = Currency::fromString(QStringLiteral("2,64"));
    EXPECT_EQ(venda("VEN_VLRBRUTO", ven).asCurrency(), total);
    EXPECT_EQ(venda("VEN_VLRTOTAL", ven).asCurrency(), total);
    EXPECT_EQ(venda("VEN_SUBTOTALCF", ven).asCurrency(), total);
    EXPECT_EQ(venda("VEN_TROCO", ven).asCurrency(), Currency());
    EXPECT_EQ(pagamentos("SUM(VFI_VALOR)", ven).asCurrency(), total);
    const QString rolo = bobina();
    for (const char *linha : {"^TOTAL R\\$\\.+2,64\\r?$", "^Dinheiro\\.+2,64\\r?$", "^TROCO R\\$\\.+0,00\\r?$"})
        EXPECT_TRUE(rolo.contains(QRegularExpression(QString::fromLatin1(linha), QRegularExpression::MultilineOption)))
            << linha << '\n' << rolo.right(800).toStdString();
    QFile log(md->ArquivoLogECF(QStringLiteral("BEMATECH"), QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("difere do total da venda")));
}

TEST_F(FinalizacaoDireta, AMethodThatIsNotActiveStopsWithNothingWritten)
{
    md->iPDV_BALCODFINAAUTOATEND = 77;
    ASSERT_TRUE(lancar("1"));
    const int ven = bal->iVEN_CONTROLE;

    const TmdBalcao::ResultadoFinalizacaoDireta r = bal->FinalizarVendaDireta(pedido(false));

    EXPECT_FALSE(r.finalizada);
    EXPECT_TRUE(bal->bVendaAberta);
    EXPECT_TRUE(md->VendaAberta());
    EXPECT_EQ(pagamentos("COUNT(*)", ven).asInteger(), 0);
    EXPECT_TRUE(md->cdsVendaFinal.IsEmpty());
}

TEST_F(FinalizacaoDireta, ADiscountAsLargeAsAFiscalCouponIsRefused)
{
    fiscal(true);
    ASSERT_TRUE(lancar("1"));
    bal->vVEN_VLRDESCTO = bal->vTotBruto;
    prompter->esperarMensagem("O valor de desconto deve ser menor que o valor total do cupom.");

    EXPECT_FALSE(bal->FinalizarVendaDireta(pedido(true)).finalizada);
    EXPECT_TRUE(cupomAberto());
    EXPECT_TRUE(md->cdsVendaFinal.IsEmpty());
}

TEST_F(FinalizacaoDireta, APaymentAlreadyInTheSaleIsNotPaidAgain)
{
    // Part paid in cash already: the self-service method takes only what is left, so the
    // customer is not charged twice and no change appears.
    ASSERT_TRUE(lancar("2", "2"));
    const int ven = bal->iVEN_CONTROLE;
    ASSERT_GT(md->IncluirVendaFinal(1, Currency(5)), 0);
    prompter->esperarMensagem("Conta ok!");

    ASSERT_TRUE(bal->FinalizarVendaDireta(pedido(false)).finalizada) << prompter->textos().join('|').toStdString();

    EXPECT_EQ(pagamentos("SUM(VFI_VALOR)", ven).asCurrency(), Currency(12));
    EXPECT_EQ(ler("SELECT VFI_VALOR FROM VENDAFINAL WHERE VEN_CONTROLE = :V AND FIN_CODIGO = 2", {{"V", ven}}).asCurrency(),
              Currency(7));
    EXPECT_EQ(venda("VEN_TROCO", ven).asCurrency(), Currency());
}

TEST_F(FinalizacaoDireta, ACardMethodOnATerminalWithoutCardPaymentsIsRefused)
{
    fiscal(true);
    definirConfig("CFG_TEF", "S");
    executar("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT' WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 2");
    md->bSistemaTEF = true;
    md->bPDV_TEF = false;
    ASSERT_TRUE(lancar("1"));
    prompter->esperarMensagem("A forma de pagamento Cartão de crédito utiliza TEF. Portanto, não é possível aceitá-la neste PDV.");

    EXPECT_FALSE(bal->FinalizarVendaDireta(pedido(true)).finalizada);
    EXPECT_TRUE(cupomAberto());
    EXPECT_TRUE(md->cdsVendaFinal.IsEmpty());
}

TEST_F(FinalizacaoDireta, ACouponThePrinterRefusesToCloseCancelsTheSaleInOrder)
{
    // The card's payment name was never programmed on the printer: it refuses the closing.
    fiscal(true);
    ASSERT_TRUE(lancar("1"));
    const int ven = bal->iVEN_CONTROLE;
    prompter->esperarMensagem("Conta ok!")
        .esperarMensagemContendo("Comando não executado")
        .responder(false, "Impressora não responde, tentar imprimir novamente?")
        .esperarMensagem("Cupom Cancelado. Lance-o novamente.");

    const TmdBalcao::ResultadoFinalizacaoDireta r = bal->FinalizarVendaDireta(pedido(true));

    EXPECT_TRUE(r.finalizada) << "the sale ended: cancelled after its coupon failed";
    EXPECT_TRUE(r.bVendaCancelada);
    EXPECT_FALSE(cupomAberto());
    EXPECT_EQ(venda("VEN_SITUACAO", ven).asString(), QStringLiteral("C"));
    EXPECT_FALSE(md->ExisteControleOperacao()) << "nothing left for the recovery";
}

TEST_F(FinalizacaoDireta, TheAdditionalInformationIsAskedOfTheDialogTheScreensRegistered)
{
    // The data module opens no screen: it asks the counter's hook, answered here by a script.
    definirConfig("CFG_BALPEGARINF", "S");
    definirConfig("CFG_BALINFLEGENDA", "Mesa:");
    definirConfig("CFG_BALINFTIPO", "N");
    definirConfig("CFG_BALINFNAONULO", "S");
    md->bPDV_TOUCHVDBALCAO = false;
    md->sPDV_BALTERMAUTOATENDIMENTO = QStringLiteral("N");
    QStringList pedidos;
    TmdBalcao::ganchos().DialogosFinalizacaoDireta = [&](bool teclado, DialogosPagamento &, DialogosFechamento &d) {
        d.informacaoAdicional = [&pedidos, teclado](const QString &legenda, const QString &tipo, bool naoNulo, QString &resposta) {
            pedidos << QStringList{legenda, tipo, naoNulo ? "S" : "N", teclado ? "teclado" : "touch"}.join('|');
            resposta = QStringLiteral("12");
            return true;
        };
    };
    ASSERT_TRUE(lancar("1"));
    const int ven = bal->iVEN_CONTROLE;
    prompter->esperarMensagem("Conta ok!");

    ASSERT_TRUE(bal->FinalizarVendaDireta(pedido(false)).finalizada) << prompter->textos().join('|').toStdString();

    EXPECT_EQ(pedidos, QStringList{"Mesa:|N|S|teclado"});
    EXPECT_EQ(venda("VEN_INFADICIONAL", ven).asString(), QStringLiteral("Mesa: 12"));
}

// A keyboard cashier's terminal asks on the counter's keyboard box whatever the information's
// type; the other terminals ask only the types of the touch keyboards ("X" and "N").
TEST_F(FinalizacaoDireta, TheKeyboardBoxAsksTheAdditionalInformationOfAnyType)
{
    // The counter's own registration takes the keyboard box for any type, only on the keyboard.
    RegistrarDialogosFinalizacaoDireta();
    for (const bool teclado : {true, false}) {
        DialogosPagamento p;
        DialogosFechamento d;
        TmdBalcao::ganchos().DialogosFinalizacaoDireta(teclado, p, d);
        EXPECT_EQ(d.informacaoTodoTipo, teclado);
        EXPECT_EQ(bool(d.informacaoAdicional), teclado);
    }
    struct Caso
    {
        bool touch;
        const char *autoAtendimento, *tipo;
        bool pergunta;
    } const casos[] = {
        {false, "N", "T", true}, {false, "N", "", true}, {false, "N", "N", true},
        {true, "N", "T", false}, {true, "N", "X", true}, {false, "V", "T", false},
    };
    definirConfig("CFG_BALPEGARINF", "S");
    definirConfig("CFG_BALINFLEGENDA", "Senha:");
    definirConfig("CFG_BALINFNAONULO", "N");
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.touch << c.autoAtendimento << " tipo " << c.tipo);
        definirConfig("CFG_BALINFTIPO", c.tipo);
        md->bPDV_TOUCHVDBALCAO = c.touch;
        md->sPDV_BALTERMAUTOATENDIMENTO = QString::fromLatin1(c.autoAtendimento);
        int pedidos = 0;
        // The keyboard box as the counter registers it, the touch keyboards as the screens do.
        TmdBalcao::ganchos().DialogosFinalizacaoDireta = [&](bool teclado, DialogosPagamento &, DialogosFechamento &d) {
            d.informacaoTodoTipo = teclado;
            d.informacaoAdicional = [&](const QString &, const QString &, bool, QString &resposta) {
                ++pedidos;
                resposta = QStringLiteral("7");
                return true;
            };
        };
        ASSERT_TRUE(lancar("1"));
        const int ven = bal->iVEN_CONTROLE;
        prompter->esperarMensagem("Conta ok!");
        ASSERT_TRUE(bal->FinalizarVendaDireta(pedido(false)).finalizada) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(pedidos, c.pergunta ? 1 : 0);
        EXPECT_EQ(venda("VEN_INFADICIONAL", ven).asString(), c.pergunta ? QStringLiteral("Senha: 7") : QString());
        bal->InicializarVenda(QStringLiteral("D"), false);
    }
}

// The cheque data and the pager are asked on the payment screens' own dialogs, registered for the
// closings without a screen, and stored with the sale.
TEST_F(FinalizacaoDireta, TheChequeDataAndThePagerAreAskedOnThePaymentScreensDialogs)
{
    struct Caso
    {
        const char *nome;
        bool cheque, pager;
        QStringList pedidos;
    };
    const Caso casos[] = {
        {"the method asks the cheque data", true, false, {"cheque 2 - Cartão de crédito 5,50"}},
        {"the terminal hands out pagers", false, true, {"pager"}},
        {"both", true, true, {"cheque 2 - Cartão de crédito 5,50", "pager"}},
    };
    QStringList pedidos;
    TelasFinaliza::instancia().DialogosSemTela = [&](DialogosPagamento &p, DialogosFechamento &d) {
        p.dadosCheque = [&](const QString &finalizador, const QString &valor, TDadosCheque &cheque) {
            pedidos << QStringLiteral("cheque ") + finalizador + QLatin1Char(' ') + valor;
            cheque.NUMERO = QStringLiteral("000123");
            return true;
        };
        d.pager = [&](int &pager) {
            pedidos << QStringLiteral("pager");
            pager = 7;
            return true;
        };
    };
    definirConfig("CFG_BALIDENTIFICARPAGER", "S");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        pedidos.clear();
        executar(QStringLiteral("UPDATE CADFINALIZADOR SET FIN_DADOSADICIONAIS = '%1' WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 2")
                     .arg(c.cheque ? QLatin1Char('S') : QLatin1Char('N')));
        md->bPDV_PAGER = c.pager;
        bal->InicializarVenda(QStringLiteral("D")); // the next sale, as the screen starts it
        ASSERT_TRUE(lancar("1"));
        const int ven = bal->iVEN_CONTROLE;
        prompter->esperarMensagem("Conta ok!");

        ASSERT_TRUE(bal->FinalizarVendaDireta(pedido(false)).finalizada) << prompter->textos().join('|').toStdString();

        EXPECT_EQ(pedidos, c.pedidos);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAFINALCHEQUE WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                      "AND CHQ_NUMERO = '000123'",
                      {{"D", md->dCAI_DATA}, {"V", ven}})
                      .asInteger(),
                  c.cheque ? 1 : 0);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAPAGER WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V AND PGE_CODIGO = 7",
                      {{"D", md->dCAI_DATA}, {"V", ven}})
                      .asInteger(),
                  c.pager ? 1 : 0);
    }
}

} // namespace
