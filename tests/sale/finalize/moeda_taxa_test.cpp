// Foreign-currency payment and change; service charge, extra values and individual share.
#include "FinalizaFixture.h"

#include "sale/finalize/RegrasMoeda.h"
#include "sale/finalize/RegrasTaxaServico.h"

namespace {

// Every test here starts with currency 1, Real, registered and set as the default, and with no
// exchange rate stored. Each test then adds the foreign currencies it needs through moeda().
class Moeda : public FinalizaFixture
{
protected:
    void SetUp() override
    {
        FinalizaFixture::SetUp();
        executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO) VALUES (1, 1, 'Real', 'R$', 'S')");
        definirConfig("CFG_MOEDAPADRAO", "1");
    }
    // The two optional arguments decide what is stored. A null cotacao registers the currency
    // without any rate row, "0" stores a row whose rate is zero, and a null fm leaves the factor
    // column NULL. Rates are dated Dia.
    void moeda(int codigo, const char *nome, const char *cotacao, const char *fm = nullptr)
    {
        executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO) VALUES (1, :C, :N, 'X', 'S')",
                 {{"C", codigo}, {"N", QString::fromUtf8(nome)}});
        if (cotacao)
            executar("INSERT INTO CONVERSAOMOEDA (LOJ_CODIGO, MOE_CODIGO, CON_DATA, CON_VALOR, CON_FM) VALUES (1, :C, :D, :V, :F)",
                     {{"C", codigo}, {"D", Dia}, {"V", Currency::fromString(cotacao)},
                      {"F", fm ? SqlValue(Currency::fromString(fm)) : SqlValue()}});
    }
};

TEST_F(Moeda, NoCurrencyOrNoRateRefusesToOpen)
{
    {
        // The default currency alone is not enough to pay in foreign money, so the list counts as
        // empty although CADMOEDA has a row.
        prompter.esperarMensagem("Não há moeda cadastrada.");
        RegrasMoeda r(RegrasMoeda::Dialogo::Pagamento, Currency(10));
        EXPECT_FALSE(r.Carregar());
    }
    moeda(2, "Dólar", nullptr);
    // Currency 2 now exists but has no rate row, so the refusal changes from a missing currency to
    // a missing rate. The change dialog refuses too, even though it could have listed the default
    // currency.
    prompter.esperarMensagem("Não há cotação para esta data.");
    RegrasMoeda r(RegrasMoeda::Dialogo::Troco, Currency(10));
    EXPECT_FALSE(r.Carregar());
}

TEST_F(Moeda, PaymentOverATableOfRates)
{
    moeda(2, "Dólar", "5.00");
    moeda(3, "Euro", "6.00", "2");   // factor 2: one unit is worth 3,00
    moeda(4, "Peso", "0");           // a zero rate is no rate
    // Each row shows the 30,00 due in its own currency: 30 / 5 = 6,00 for the first and 30 / (6 /
    // 2) = 10,00 for the second. The zero-rated one stays in the list, marked as having no rate.
    RegrasMoeda r(RegrasMoeda::Dialogo::Pagamento, Currency(30));
    ASSERT_TRUE(r.Carregar());
    ASSERT_EQ(r.moedas().size(), 3u); // by name, the default currency left out
    EXPECT_EQ(r.moedas()[0].MOE_NOME, "Dólar");
    EXPECT_EQ(r.moedas()[0].Valor(), "6,00");
    EXPECT_EQ(r.moedas()[1].Valor(), "10,00");
    EXPECT_EQ(r.moedas()[2].Valor(), "<sem cotação>");

    struct Caso { int linha; const char *texto; bool ok; Currency real; const char *msg; };
    // The typed amount is multiplied by the rate: 10 x 5 = 50, and 12,50 x 3 = 37,50, which is raw
    // 375000 because Currency counts ten-thousandths. 0,001 x 5 = 0,005 is positive but under one
    // cent, so it gets its own message instead of the general one.
    const Caso casos[] = {
        {0, "10", true, Currency(50), nullptr},
        {1, "12,50", true, Currency::fromRaw(375000), nullptr},
        {0, "0,001", false, {}, "Valor inválido, pois o valor convertido em Real é menor que R$ 0,01. "},
        {0, "0", false, {}, "Valor inválido."},
        {0, "-2", false, {}, "Valor inválido."},
        {0, "dez", false, {}, "Valor inválido."},
        {2, "10", false, {}, "Moeda não cotada nesta data"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        if (c.msg)
            prompter.esperarMensagem(QString::fromUtf8(c.msg));
        Currency moedaOut, real;
        EXPECT_EQ(r.ConfirmarPagamento(c.linha, QString::fromUtf8(c.texto), moedaOut, real), c.ok);
        // The converted value is compared for accepted amounts alone; what a refusal leaves in the
        // outputs is not fixed by this test.
        if (c.ok) {
            EXPECT_EQ(real, c.real);
        }
        prompter.verificarPendentes();
    }
}

TEST_F(Moeda, TinyAmountConvertsBelowOneCent)
{
    // One unit converts to 0,001. The amount typed is a plain 1, so the one-cent limit must be
    // applied to the converted value and not to the typed one.
    moeda(2, "Iene", "0.0010");
    RegrasMoeda r(RegrasMoeda::Dialogo::Pagamento, Currency(1));
    ASSERT_TRUE(r.Carregar());
    prompter.esperarMensagem("Valor inválido, pois o valor convertido em Real é menor que R$ 0,01. ");
    Currency m, real;
    EXPECT_FALSE(r.ConfirmarPagamento(0, "1", m, real));
}

TEST_F(Moeda, ChangeOffersTheDefaultCurrencyFirst)
{
    // The 20,00 of change becomes 20 / 4 = 5 in currency 2, while row 0, the default currency,
    // hands the amount back unconverted without needing a rate.
    moeda(2, "Dólar", "4", nullptr);
    RegrasMoeda r(RegrasMoeda::Dialogo::Troco, Currency(20));
    ASSERT_TRUE(r.Carregar());
    ASSERT_EQ(r.moedas().size(), 2u);
    int codigo = 0;
    Currency valor;
    ASSERT_TRUE(r.EscolherTroco(0, codigo, valor));
    EXPECT_EQ(codigo, 1);
    EXPECT_EQ(valor, Currency(20));
    ASSERT_TRUE(r.EscolherTroco(1, codigo, valor));
    EXPECT_EQ(codigo, 2);
    EXPECT_EQ(valor, Currency(5));
}

// Adds nothing to the fixture; it gives these tests their own suite without the currency set-up.
class Taxa : public FinalizaFixture
{
};

TEST_F(Taxa, ChargeOfferedRefusedAndChanged)
{
    definirConfig("CFG_MESTAXASERVICO", "10");
    // Raw 555500 is 55,55, and ten percent of it is raw 55550. The expected 55500 shows the charge
    // cut to whole cents, not rounded up to 5,56.
    RegrasTaxaServico r(3, Currency::fromRaw(555500), Currency(), false);
    EXPECT_EQ(r.taxa(), Currency::fromRaw(55500)); // 5,555 by the test printer's truncation
    EXPECT_FALSE(r.exigeSupervisor());
    EXPECT_TRUE(r.Recusar());
    // No charge came in, so cancelling gives zero and not the 5,55 that was calculated.
    EXPECT_EQ(r.ResultadoCancelado(), Currency());

    definirConfig("CFG_MESAUTALTERARTXSERV", "S");
    // With a charge of 8 coming in for alteration, that value stands; it is not recalculated to
    // the 10 that ten percent of 100 would give.
    RegrasTaxaServico s(3, Currency(100), Currency(8), true);
    Currency novo;
    // The same value needs no supervisor.
    ASSERT_TRUE(s.ConfirmarNovoValor("8,00", novo));
    EXPECT_EQ(novo, Currency(8));
    // Invalid values are turned down before any supervisor is asked, which is why no authorisation
    // is scripted for these two calls.
    prompter.esperarMensagem("Valor inválido.");
    EXPECT_FALSE(s.ConfirmarNovoValor("-1", novo));
    prompter.esperarMensagem("Valor inválido.");
    EXPECT_FALSE(s.ConfirmarNovoValor("1e12", novo));
    // A declined authorisation refuses the change and leaves the charge at 8.
    prompter.cancelarAutorizacao();
    EXPECT_FALSE(s.ConfirmarNovoValor("5", novo));
    EXPECT_EQ(s.taxa(), Currency(8));
    prompter.autorizar("ANA", "4826");
    ASSERT_TRUE(s.ConfirmarNovoValor("5", novo));
    EXPECT_EQ(novo, Currency(5));
    EXPECT_EQ(s.ResultadoCancelado(), Currency(8)); // a cancel keeps what came in
}

TEST_F(Taxa, ExtraValueAndIndividualShare)
{
    int q = 0;
    Currency total;
    prompter.esperarMensagem("Preencha o campo QTDE.");
    EXPECT_FALSE(ValorAdicional::Confirmar("", Currency(15), q, total));
    // 40000 is a well-formed number and still refused, so the quantity has an upper bound besides
    // having to be numeric and not negative.
    for (const char *ruim : {"abc", "-1", "40000"}) {
        prompter.esperarMensagem("Quantidade inválida.");
        EXPECT_FALSE(ValorAdicional::Confirmar(ruim, Currency(15), q, total)) << ruim;
    }
    // Zero is a valid quantity, unlike an empty field, and gives a total of zero.
    ASSERT_TRUE(ValorAdicional::Confirmar("0", Currency(15), q, total));
    EXPECT_EQ(total, Currency());
    ASSERT_TRUE(ValorAdicional::Confirmar("3", Currency(15), q, total));
    EXPECT_EQ(total, Currency(45));
    EXPECT_EQ(ValorAdicional::Titulo('E'), "Estacionamento");

    Currency porPessoa, deve;
    // The share comes from the full total, 100 / 3 = 33,3333, kept to four decimals. What each
    // still owes comes from the balance, (100 - 40) / 3 = 20.
    ASSERT_TRUE(PagamentoIndividual::Confirmar("3", Currency(100), Currency(40), q, porPessoa, deve));
    EXPECT_EQ(porPessoa, Currency::fromRaw(333333));
    EXPECT_EQ(deve, Currency(20));
    // With zero people the share is zero; the division must not be attempted.
    ASSERT_TRUE(PagamentoIndividual::Confirmar("0", Currency(100), Currency(), q, porPessoa, deve));
    EXPECT_EQ(porPessoa, Currency());
}

} // namespace
