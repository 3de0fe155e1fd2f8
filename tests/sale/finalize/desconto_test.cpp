// Sale, item and registered discounts: kinds, limits, bounds and the supervisor.
#include "FinalizaFixture.h"

#include "sale/finalize/EntradaValor.h"
#include "sale/finalize/RegrasDesconto.h"

namespace {

using RD = RegrasDesconto::Resultado;

class Desconto : public FinalizaFixture
{
protected:
    // Without porItem, the reference also serves as the upper bound of the discount; with it, the
    // sale's total does.
    RegrasDesconto regras(Currency ref, Currency total, Currency acumulado = {}, bool porItem = false)
    {
        return RegrasDesconto({.ValorReferencia = ref, .ValorTotal = total, .vVlrDescto = acumulado,
                               .porItem = porItem});
    }
};

TEST(EntradaValor, CommaAmountsAndAbsurdInput)
{
    struct Caso { const char *texto; bool ok; Currency valor; };
    // The comma marks decimals and the point groups thousands, so "1.234,5" is 1234.50. Blank
    // reads as zero and a negative is accepted, which leaves it to the discount rules to refuse
    // it. Exponents, too many decimals, a second comma and huge amounts are rejected.
    const Caso casos[] = {
        {"12,50", true, Currency::fromRaw(125000)},
        {"1.234,5", true, Currency::fromRaw(12345000)},
        {"", true, Currency()},
        {"-3", true, Currency(-3)},
        {"abc", false, {}},
        {"1e12", false, {}},
        {"12,345678", false, {}},
        {"1000000000000", false, {}},
        {"1,2,3", false, {}},
    };
    for (const Caso &c : casos) {
        const EntradaValor::Leitura l = EntradaValor::Ler(QString::fromUtf8(c.texto));
        EXPECT_EQ(l.ok, c.ok) << c.texto;
        // The amount is compared just for accepted text; a failed reading promises no value.
        if (c.ok) {
            EXPECT_EQ(l.valor, c.valor) << c.texto;
        }
    }
}

TEST(EntradaValor, TouchKeypad)
{
    using EntradaValor::TeclaNumerica;
    EXPECT_EQ(TeclaNumerica("12", '3', true, 8), "3");        // selection emptied first
    // A lone zero takes no further digit, so amounts such as "05" cannot be typed.
    EXPECT_EQ(TeclaNumerica("0", '5', false, 8), "0");
    // A comma needs a digit before it, and the next line shows that a second one is ignored.
    EXPECT_EQ(TeclaNumerica("", ',', false, 8), "");
    EXPECT_EQ(TeclaNumerica("1,5", ',', false, 8), "1,5");
    EXPECT_EQ(TeclaNumerica("1,50", '1', false, 8), "1,50");   // two decimals already
    EXPECT_EQ(TeclaNumerica("12345", '6', false, 5), "12345"); // full
    EXPECT_EQ(TeclaNumerica("12", ',', false, 8), "12,");
}

TEST_F(Desconto, RefusesToOpenOnAZeroTotal)
{
    prompter.esperarMensagem("Desconto não permitido, pois o valor total é igual a zero.");
    // The reference of 10 does not help: it is the zero total that stops the opening.
    RegrasDesconto r = regras(Currency(10), Currency());
    EXPECT_FALSE(r.Abrir());
}

TEST_F(Desconto, OpensByValueWithTheAccumulatedDiscount)
{
    definirConfig("CFG_VALIDDESCTO", "10");
    RegrasDesconto r = regras(Currency(100), Currency(100), Currency(5));
    ASSERT_TRUE(r.Abrir());
    EXPECT_EQ(r.tipo(), RegrasDesconto::Tipo::Valor);
    EXPECT_EQ(r.textoInicial(), "5,00");
    // The field opens with the 5 already given, and confirming it adds another 5. The sum of 10 is
    // exactly the 10 % limit, so no supervisor is asked.
    ASSERT_EQ(r.Confirmar(r.textoInicial()), RD::Confirmado);
    EXPECT_EQ(r.vVlrDescto(), Currency(10));
}

TEST_F(Desconto, LimitAndBoundTable)
{
    definirConfig("CFG_VALIDDESCTO", "10");
    struct Caso
    {
        const char *texto; RegrasDesconto::Tipo tipo; bool supervisor; RD esperado; Currency desconto; const char *msg;
    };
    using T = RegrasDesconto::Tipo;
    // With 100 as both reference and total, a percentage and an amount have the same number. Above
    // the limit of 10 a supervisor is needed, but even an approved 100 fails, since the discount
    // must stay below the total. Unreadable or negative text is refused before any supervisor is
    // asked.
    const Caso casos[] = {
        {"10", T::Percentual, false, RD::Confirmado, Currency(10), nullptr},            // at the limit
        {"10,5", T::Percentual, true, RD::Confirmado, Currency::fromRaw(105000), nullptr},
        {"10", T::Valor, false, RD::Confirmado, Currency(10), nullptr},
        {"99,99", T::Valor, true, RD::Confirmado, Currency::fromRaw(999900), nullptr},   // one cent below
        {"100", T::Valor, true, RD::CampoEsvaziado, {}, "O valor do desconto deve ser menor que o valor total (R$ 100,00)."},
        {"100", T::Percentual, true, RD::CampoEsvaziado, {}, "O valor do desconto deve ser menor que o valor total (R$ 100,00)."},
        {"x1", T::Valor, false, RD::CampoEsvaziado, {}, "Valor inválido."},
        {"-5", T::Valor, false, RD::CampoEsvaziado, {}, "Desconto Inválido."},
        {"1e12", T::Valor, false, RD::CampoEsvaziado, {}, "Valor inválido."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        RegrasDesconto r = regras(Currency(100), Currency(100));
        ASSERT_TRUE(r.Abrir());
        // The kind is chosen after Abrir, because opening starts by value.
        r.DefinirTipo(c.tipo);
        if (c.supervisor)
            prompter.autorizar("ANA", "4826");
        if (c.msg)
            prompter.esperarMensagem(QString::fromUtf8(c.msg));
        EXPECT_EQ(r.Confirmar(QString::fromUtf8(c.texto)), c.esperado);
        EXPECT_EQ(r.vVlrDescto(), c.desconto);
        prompter.verificarPendentes();
    }
}

TEST_F(Desconto, RefusedSupervisorChangesNothing)
{
    definirConfig("CFG_VALIDDESCTO", "5");
    RegrasDesconto r = regras(Currency(80), Currency(80), Currency());
    ASSERT_TRUE(r.Abrir());
    prompter.cancelarAutorizacao();
    // 20 on 80 is 25 %, above the limit of 5, so the supervisor is asked. A refusal keeps the text
    // selected for another try and leaves the discount at zero.
    EXPECT_EQ(r.Confirmar("20"), RD::CampoSelecionado);
    EXPECT_EQ(r.vVlrDescto(), Currency());
    // A password the verifier refuses: the same.
    prompter.autorizar("BETO", "0000");
    EXPECT_EQ(r.Confirmar("20"), RD::CampoSelecionado);
    EXPECT_EQ(r.vVlrDescto(), Currency());
}

TEST_F(Desconto, ZeroReferenceNeedsSupervisorUnlessLimitIsAHundred)
{
    RegrasDesconto r = regras(Currency(), Currency(50));
    ASSERT_TRUE(r.Abrir());
    EXPECT_EQ(r.tipo(), RegrasDesconto::Tipo::Valor);
    // No percentage can be worked out on a reference of zero, so the supervisor is asked even for
    // 1. The bound then refuses it, and the message shows 0,00, the reference, not the total of
    // 50.
    prompter.autorizar("ANA", "4826").esperarMensagem("O valor do desconto deve ser menor que o valor total (R$ 0,00).");
    EXPECT_EQ(r.Confirmar("1"), RD::CampoEsvaziado);
    prompter.verificarPendentes();
    // A limit of 100 skips the supervisor, but not the bound.
    definirConfig("CFG_VALIDDESCTO", "100");
    prompter.esperarMensagem("O valor do desconto deve ser menor que o valor total (R$ 0,00).");
    EXPECT_EQ(r.Confirmar("1"), RD::CampoEsvaziado);
}

TEST_F(Desconto, EmptyEntryConfirmsNothing)
{
    RegrasDesconto r = regras(Currency(100), Currency(100), Currency(7));
    ASSERT_TRUE(r.Abrir());
    // Blank reads as zero, so the earlier discount of 7 stays as it was.
    EXPECT_EQ(r.Confirmar(""), RD::Confirmado);
    EXPECT_EQ(r.vVlrDescto(), Currency(7));
}

TEST_F(Desconto, LoyaltyModeStaysByValue)
{
    RegrasDesconto r({.ValorReferencia = Currency(100), .ValorTotal = Currency(100), .touch = true, .ProgFide = true});
    ASSERT_TRUE(r.Abrir());
    EXPECT_EQ(r.tipo(), RegrasDesconto::Tipo::Valor);
    // Switching the kind has no effect in this mode.
    r.AlternarTipo();
    EXPECT_EQ(r.tipo(), RegrasDesconto::Tipo::Valor);
}

TEST_F(Desconto, ItemDiscountFollowsTheChosenItemsAndIsBoundByTheTotal)
{
    abrirVenda({"1", "2", "1"}); // 5,50 + 6,00 + 5,50
    // The filter is lifted while item 3 is found and cancelled, then restored before its text is
    // kept for the comparison below.
    md.cdsVendaItem.setFiltered(false);
    md.cdsVendaItem.Locate("VIT_NUMLANCTO", {3});
    md.cdsVendaItem.Edit();
    md.cdsVendaItem.setValue("VIT_CANCELADO", "S");
    md.cdsVendaItem.Post();
    md.cdsVendaItem.setFiltered(true);
    const QString filtro = md.cdsVendaItem.Filter();

    // The total is what remains after the cancellation: 5.50 + 6.00 = 11.50.
    SelecaoItensDesconto sel(Currency::fromRaw(115000));
    ASSERT_EQ(sel.itens().size(), 2u); // the cancelled item is not listed
    // One letter per listed item, in order: S for chosen, N for not.
    EXPECT_EQ(sel.marcas(), "SS");
    sel.Alternar(0);
    EXPECT_EQ(sel.marcas(), "NS");
    EXPECT_EQ(sel.referencia(), Currency(6));
    sel.DesmarcarTodos();
    EXPECT_EQ(sel.referencia(), Currency());
    sel.MarcarTodos();
    EXPECT_EQ(sel.referencia(), Currency::fromRaw(115000));
    // Leaves just the item of 6.00 chosen, which is the reference for the discounts below.
    sel.Alternar(0);
    // Choosing items must leave the shared dataset's filter exactly as it found it.
    EXPECT_EQ(md.cdsVendaItem.Filter(), filtro);
    EXPECT_TRUE(md.cdsVendaItem.Filtered());

    definirConfig("CFG_VALIDDESCTO", "100");
    RegrasDesconto r = regras(sel.referencia(), Currency::fromRaw(115000), {}, true);
    ASSERT_TRUE(r.Abrir());
    r.DefinirTipo(RegrasDesconto::Tipo::Percentual);
    // Half of the chosen 6.00 is 3.00; the unchosen item does not count.
    ASSERT_EQ(r.Confirmar("50"), RD::Confirmado);
    EXPECT_EQ(r.desconto(), Currency(3));
    // The chosen items given whole: the sale's total still bounds it.
    RegrasDesconto inteiro = regras(sel.referencia(), Currency::fromRaw(115000), {}, true);
    ASSERT_TRUE(inteiro.Abrir());
    inteiro.DefinirTipo(RegrasDesconto::Tipo::Percentual);
    // The full 6.00 equals the reference but is below 11.50, so it passes.
    ASSERT_EQ(inteiro.Confirmar("100"), RD::Confirmado);
    EXPECT_EQ(inteiro.desconto(), Currency(6));
    // By value, above the chosen items (a supervisor, beyond 100 % of them) but below the total:
    // passes; equal to the total: fails.
    RegrasDesconto v = regras(sel.referencia(), Currency::fromRaw(115000), {}, true);
    ASSERT_TRUE(v.Abrir());
    v.DefinirTipo(RegrasDesconto::Tipo::Valor);
    // Two approvals are queued, since both amounts exceed 100 % of the 6.00 chosen: 11.50 is about
    // 192 % and 8 about 133 %. The first is approved and still stopped by the total.
    prompter.autorizar("ANA", "4826").autorizar("ANA", "4826");
    prompter.esperarMensagem("O valor do desconto deve ser menor que o valor total (R$ 11,50).");
    EXPECT_EQ(v.Confirmar("11,50"), RD::CampoEsvaziado);
    EXPECT_EQ(v.Confirmar("8"), RD::Confirmado);
}

TEST_F(Desconto, RegisteredDiscountReplacesTheEarlierOneAndAsksLowerCaseSupervisor)
{
    executar("INSERT INTO CADDESCONTO (LOJ_CODIGO, DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, DSC_AUTGER, DSC_ATIVO) "
             "VALUES (1, 1, 'FUNCIONARIO', 'P', 10, 'N', 'S')");
    executar("INSERT INTO CADDESCONTO (LOJ_CODIGO, DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, DSC_AUTGER, DSC_ATIVO) "
             "VALUES (1, 2, 'CORTESIA', 'V', 15, 's', 'S')");
    executar("INSERT INTO CADDESCONTO (LOJ_CODIGO, DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, DSC_AUTGER, DSC_ATIVO) "
             "VALUES (1, 3, 'INATIVO', 'V', 1, 'N', 'N')");
    SelecaoDesconto s({.ValorReferencia = Currency(50), .ValorTotal = Currency(50)});
    ASSERT_TRUE(s.Abrir());
    ASSERT_EQ(s.descontos().size(), 2u);
    // The order of the list is not assumed; the percentage discount is found by its code and the
    // other is at 1 - pct.
    const int pct = s.descontos()[0].DSC_CODIGO == 1 ? 0 : 1;

    prompter.responder(true, "Confirma o desconto?");
    ASSERT_TRUE(s.Confirmar(pct));
    // 10 % of 50 is 5, and this discount asks for no supervisor, so the authorising user stays
    // empty.
    EXPECT_EQ(s.parametros().vVlrDescto, Currency(5));
    EXPECT_EQ(s.parametros().ps_UsuAut, "");

    prompter.responder(true).autorizar("ANA", "4826");
    ASSERT_TRUE(s.Confirmar(1 - pct));
    EXPECT_EQ(s.parametros().vVlrDescto, Currency(15)); // replaces, does not add
    EXPECT_EQ(s.parametros().ps_UsuAut, "ANA");
    EXPECT_EQ(s.pi_CodDescSele(), 2);

    prompter.responder(false);
    EXPECT_FALSE(s.Confirmar(pct));
    // Answering no keeps the 15 of the previous choice instead of clearing it.
    EXPECT_EQ(s.parametros().vVlrDescto, Currency(15));
}

} // namespace
