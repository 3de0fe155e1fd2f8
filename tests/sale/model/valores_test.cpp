/*
 * Exercises the value rules of a sale: currency conversion, rounding up for a donation, receipt
 * text, the change limit, quantity limits and supervisor authorization. Tests that depend on
 * settings or table rows write them first, then call md or an Untfuncoes function and compare the
 * amounts and text that come back. Dialogs are scripted: answers and expected messages are queued
 * on prompter before the call, and semRespostasPendentes afterwards checks that none was left
 * unused. The donation and change tables run many rows through one fixture, so their loops undo or
 * clear the previous row's state.
 */
#include "VendaFixture.h"

#include "core/Autorizacao.h"
#include "core/Prompt.h"
#include "core/db/ClientDataSet.h"
#include "sale/model/Untfuncoes_venda.h"
#include "support/Apoio.h"

namespace {

using Apoio::c;

class ValoresTest : public VendaFixture
{
protected:
    // Quotes exist for the day Dia only, which lets a test reach the "no quote" case by asking for
    // another day or for a code not inserted here, such as 9.
    void cotacoes()
    {
        // 1 dollar at 5,25; 1 peso at 0,0053 (no factor); 100 yen at 2,60; a currency quoted at 0.
        executar("INSERT INTO CONVERSAOMOEDA (LOJ_CODIGO, MOE_CODIGO, CON_DATA, CON_FM, CON_VALOR) VALUES (1, 1, :D, 1, 5.25)", {{"D", Dia}});
        // The factor is left NULL on purpose: it has to be read as 1, not as 0 or as a missing
        // quote.
        executar("INSERT INTO CONVERSAOMOEDA (LOJ_CODIGO, MOE_CODIGO, CON_DATA, CON_FM, CON_VALOR) VALUES (1, 2, :D, NULL, 0.0053)", {{"D", Dia}});
        executar("INSERT INTO CONVERSAOMOEDA (LOJ_CODIGO, MOE_CODIGO, CON_DATA, CON_FM, CON_VALOR) VALUES (1, 3, :D, 1, 0)", {{"D", Dia}});
        executar("INSERT INTO CONVERSAOMOEDA (LOJ_CODIGO, MOE_CODIGO, CON_DATA, CON_FM, CON_VALOR) VALUES (1, 4, :D, 100, 2.6)", {{"D", Dia}});
    }
};

// One row checks both directions with the same entrada: first as foreign money turned into reais,
// then as reais turned into the currency.
struct Conversao
{
    int moeda;
    const char *entrada;
    bool okParaReal;
    const char *real;      // foreign amount in reais
    // Separate from okParaReal because a quote of 0 succeeds towards reais (50 x 0 = 0) but fails
    // the other way, where it would be the divisor.
    bool okParaMoeda;
    const char *moedaDe;   // the same entrada read as reais, in the currency
};

TEST_F(ValoresTest, ConversoesDeMoeda)
{
    cotacoes();
    const Conversao casos[] = {
        {1, "10", true, "52.50", true, "1.90"},          // 10 / 5,25 = 1,9047...
        {1, "100", true, "525.00", true, "19.04"},       // 19,0476: the printer's mode truncates
        {2, "1000", true, "5.30", true, "188679.24"},    // no factor reads as 1
        {4, "1000", true, "26.00", true, "38461.54"},    // per 100 units
        {3, "50", true, "0", false, "0"},                // quoted at 0: no conversion to it
        {9, "50", false, "-1", false, "-1"},             // no quote of the day: untouched
    };
    for (const Conversao &k : casos) {
        SCOPED_TRACE(k.moeda);
        // Starts at -1, a value no successful row yields, so the result tells "set to zero"
        // (currency 3) from "left untouched" (currency 9).
        Currency real = Currency(-1);
        EXPECT_EQ(md.ConverterMoedaParaReal(k.moeda, Dia, c(k.entrada), real), k.okParaReal);
        EXPECT_EQ(real, c(k.real));
        Currency moeda = Currency(-1);
        EXPECT_EQ(md.ConverterRealParaMoeda(k.moeda, Dia, c(k.entrada), moeda), k.okParaMoeda);
        EXPECT_EQ(moeda, c(k.moedaDe));
    }
    Currency fm, valor;
    // Currency 1 is quoted on Dia, but the day after has no row: an earlier quote is not carried
    // forward.
    EXPECT_FALSE(md.CotacaoMoeda(1, Dia.addDays(1), fm, valor));
    ASSERT_TRUE(md.CotacaoMoeda(2, Dia, fm, valor));
    EXPECT_EQ(fm, Currency(1));
}

// The donation is what is missing to the next whole real, so doacao + total = novoTotal: 37.97 +
// 0.03 = 38. A total that is already whole, such as 10, gives a donation of 0 and stays as it is.
struct Doacao
{
    const char *total;
    const char *doacao;
    const char *novoTotal;
};

TEST_F(ValoresTest, ArredondamentoParaDoacao)
{
    definirConfig("CFG_PROGDOACAO", "INSTITUTO");
    ASSERT_GT(abrirVendaBalcao(), 0);
    const Doacao casos[] = {
        {"37.97", "0.03", "38"}, {"0.01", "0.99", "1"}, {"99.5", "0.5", "100"}, {"10", "0", "10"}, {"12.0001", "0.9999", "13"},
    };
    for (const Doacao &k : casos) {
        SCOPED_TRACE(k.total);
        Currency doacao, total = c(k.total);
        // The first flag undoes a rounding and the second asks the operator before doing one; with
        // both false it rounds at once. It returns true even for the total of 10, where there is
        // nothing to donate.
        EXPECT_TRUE(Untfuncoes::CalcularProjetoArredondar(false, false, doacao, total));
        EXPECT_EQ(doacao, c(k.doacao));
        EXPECT_EQ(total, c(k.novoTotal));
        // The sale's fields are compared only when something was donated; the row with total 10
        // makes no claim about them.
        if (doacao > Currency()) {
            EXPECT_EQ(md.cdsVenda.FieldByName("VEN_VLRDOACAO").asCurrency(), doacao);
            EXPECT_EQ(md.cdsVenda.FieldByName("VEN_PROGDOACAO").asString(), "INSTITUTO");
        }
        // Undoing gives the total back and clears the sale's donation.
        EXPECT_FALSE(Untfuncoes::CalcularProjetoArredondar(true, false, doacao, total));
        // The undo is also what lets the next row run: all rows share one open sale, and a sale
        // that is already rounded refuses another rounding.
        EXPECT_EQ(total, c(k.total));
        EXPECT_TRUE(doacao.isZero());
        EXPECT_TRUE(md.cdsVenda.FieldByName("VEN_VLRDOACAO").isNull());
    }

    // The question comes from the setting, with the three amounts in it.
    definirConfig("CFG_PROGDOACAOMSGCONFIRM", "Total <vlr_total>, doação <vlr_doacao>, novo <vlr_total_com_doacao>?");
    Currency doacao, total = c("37.97");
    prompter.responder(false, "Total 37,97, doação 0,03, novo 38,00?");
    EXPECT_FALSE(Untfuncoes::CalcularProjetoArredondar(false, true, doacao, total));
    // Answering no leaves the total as it was, so the same variables can go straight into the
    // accepted attempt.
    EXPECT_EQ(total, c("37.97"));
    prompter.responder(true, "Total 37,97, doação 0,03, novo 38,00?");
    EXPECT_TRUE(Untfuncoes::CalcularProjetoArredondar(false, true, doacao, total));
    EXPECT_EQ(doacao, c("0.03"));
    // A second rounding is refused.
    prompter.esperarMensagem("Esta venda já foi arredondada.");
    // Relies on the accepted rounding just above not having been undone.
    EXPECT_FALSE(Untfuncoes::CalcularProjetoArredondar(false, true, doacao, total));
    EXPECT_TRUE(prompter.contem("Esta venda já foi arredondada."));
    EXPECT_TRUE(prompter.semRespostasPendentes());
}

// The lines pile up in one memo, so the expected list also fixes their order: item line, amount
// line, then sTexto and sObservacao on lines of their own.
TEST_F(ValoresTest, LinhasDoCupom)
{
    QStringList memo;
    Untfuncoes::TXTAbrirCupom(memo);
    Untfuncoes::TXTRegItem(memo, {.sNumItem = "1", .sCodigo = "1", .VlrUnit = c("5.5"), .Qtde = Currency(2),
                                  .sUnidade = "UN", .sNivelDescricao = "UN", .sDescricao = "Pão de queijo"});
    // 59.9 x 0.35 = 20.965, which is cut to 20,96 here; item 4 repeats the amounts with
    // bForcarArredondamento and gets 20,97.
    Untfuncoes::TXTRegItem(memo, {.sNumItem = "12", .sCodigo = "3", .sTexto = "Sem tomate",
                                  .sObservacao = "Bem passado", .VlrUnit = c("59.9"), .Qtde = c("0.35"),
                                  .sUnidade = "KG", .sDescricao = "Salada por quilo"});
    // With bExibirFracao the quantity is printed as 1/3, yet the total still uses Qtde: 3 x
    // 1234.50 = 3703.50. Only the total carries a thousands separator, not the unit price.
    Untfuncoes::TXTRegItem(memo, {.sNumItem = "3", .sCodigo = "2", .VlrUnit = c("1234.5"), .Qtde = Currency(3),
                                  .sUnidade = "UN", .sDescricao = "Café expresso", .iQtdeFracao = 3,
                                  .bExibirFracao = true});
    Untfuncoes::TXTRegItem(memo, {.sNumItem = "4", .sCodigo = "3", .VlrUnit = c("59.9"), .Qtde = c("0.35"),
                                  .sUnidade = "KG", .sDescricao = "Salada por quilo", .bForcarArredondamento = true});
    const QStringList esperado{
        "         DEMONSTRATIVO DE VENDA",
        "ITEM CÓDIGO DESCRIÇÃO",
        "----------------------------------------",
        "0001 1 Pão de queijo/UN",
        "2 UN x 5,50 = R$ 11,00",
        "0012 3 Salada por quilo",
        "0,350 KG x 59,90 = R$ 20,96",
        "Sem tomate",
        "Bem passado",
        "0003 2 Café expresso",
        "1/3 UN x 1234,50 = R$ 3.703,50",
        "0004 3 Salada por quilo",
        "0,350 KG x 59,90 = R$ 20,97",
    };
    EXPECT_EQ(memo, esperado);

    memo.clear();
    Untfuncoes::TXTCancelaMesa(memo, 12, 345);
    const QStringList mesa{
        "-----------------------------------",
        "       CANCELAMENTO DE MESA",
        "-----------------------------------",
        "Mesa: 12  Controle: 345",
        "-----------------------------------",
    };
    EXPECT_EQ(memo, mesa);

    ClientDataSet lista;
    Untfuncoes::CriarListaCupom(lista);
    // The data set variant makes the same two lines as fields of one record, but puts the
    // observation at the end of Linha2 instead of on a line of its own.
    Untfuncoes::TXTCdsRegItem(lista, {.VIT_NUMLANCTO = 7, .sCodBarra = "7890000000017", .sDescricao = "Pão de queijo",
                                      .sNivelDescricao = "UN", .sUnidade = "UN", .Qtde = Currency(2),
                                      .VlrUnit = c("5.5"), .sObservacao = "Quente"});
    EXPECT_EQ(lista.FieldByName("VIT_NUMLANCTO").asInteger(), 7);
    EXPECT_EQ(lista.FieldByName("Linha1").asString(), "0007 7890000000017 Pão de queijo/UN");
    EXPECT_EQ(lista.FieldByName("Linha2").asString(), "2 UN x 5,50 = R$ 11,00 Quente");
    EXPECT_EQ(lista.FieldByName("SeparadorInicio").asString(), "N");
}

TEST_F(ValoresTest, TotaisDoCupomFechado)
{
    const int ven = abrirVendaBalcao();
    ASSERT_TRUE(lancar("1", Currency(2)));
    // Pays exactly the 2 x 5,50 = 11,00 launched above. TXTFinalizarCupom receives only the sale's
    // number, so the subtotal and the payment line come from what was recorded, not from
    // arguments.
    md.IncluirVendaFinal(2, Currency(11));
    QStringList memo;
    Untfuncoes::TXTFinalizarCupom(memo, ven, 1, "NÚMERO DE PEDIDO: 15");
    const QStringList esperado{
        "----------------------------------------",
        "SUBTOTAL                        R$ 11,00",
        "TOTAL                           R$ 11,00",
        "Cartão de crédito               R$ 11,00",
        "----------------------------------------",
        "NÚMERO DE PEDIDO: 15",
    };
    EXPECT_EQ(memo, esperado);
}

// A row sets the configured action, the screen and the change, then the dialogs expected on the
// way. Under "A" the screen matters: "TS" is refused outright, while "D" asks and then needs an
// authorization. Under "P" the answer alone decides.
struct Troco
{
    const char *acao;
    const char *tela;
    const char *troco;
    int pergunta;     // -1 none, else the answer
    int autorizacao;  // -1 none, 0 cancelled, 1 given
    bool resultado;
};

TEST_F(ValoresTest, TrocoAcimaDoMaximo)
{
    definirConfig("CFG_TROCOMAX", "50");
    // Accepts whatever credentials are given, so the outcome depends only on whether the scripted
    // authorization was given or cancelled. It is registered outside the fixture's objects, hence
    // the reset at the end of the test.
    Autorizacao::registrarVerificador([](QString &u, const PromptCredentials &c) { u = c.usuario; return true; });
    // The amounts are fixed at 60 and 50, which suffices because the rows with 50 and 0 show no
    // dialog: change equal to the maximum is allowed. The double space is part of the text.
    const QString texto = "O Troco (R$ 60,00)  é superior ao valor máximo permitido (R$ 50,00)";
    const QString pergunta = texto + " Deseja finalizar a venda mesmo assim?";
    const Troco casos[] = {
        {"M", "D", "60", -1, -1, false},
        {"A", "TS", "60", -1, -1, false},
        {"A", "D", "60", 0, -1, false},
        {"A", "D", "60", 1, 0, false},
        {"A", "D", "60", 1, 1, true},
        {"P", "TS", "60", 1, -1, true},
        {"P", "D", "60", 0, -1, false},
        {"M", "D", "50", -1, -1, true},
        {"M", "D", "0", -1, -1, true},
    };
    for (const Troco &k : casos) {
        SCOPED_TRACE(std::string(k.acao) + " " + k.tela + " " + k.troco);
        definirConfig("CFG_TROCOMAXACAO", k.acao);
        // Drops what the previous row queued and recorded; otherwise contem(texto) could match an
        // older message.
        prompter.limpar();
        if (k.pergunta >= 0)
            prompter.responder(k.pergunta == 1, pergunta);
        if (k.autorizacao == 1)
            prompter.autorizar("GERENTE", "1");
        else if (k.autorizacao == 0)
            prompter.cancelarAutorizacao();
        // A refusal without a question has to show the plain text as a message. When the question
        // is asked, it already carries that text.
        if (k.pergunta < 0 && !k.resultado)
            prompter.esperarMensagem(texto);
        EXPECT_EQ(md.PermitirTroco(c(k.troco), k.tela), k.resultado);
        EXPECT_TRUE(prompter.semRespostasPendentes());
        if (k.pergunta < 0 && !k.resultado) {
            EXPECT_TRUE(prompter.contem(texto));
        }
    }
    // The drawer must hold the change.
    definirConfig("CFG_TROCOMAX", "0");
    // The maximum is now 0, which means no limit: the action is still "M" from the last row, yet
    // change of 20 passes. What remains is the cash check, with 20 in the drawer: 20.50 is refused
    // and exactly 20 is allowed.
    md.aoValorEmCaixa = [] { return Currency(20); };
    prompter.limpar();
    prompter.esperarMensagem("Não há valor em caixa para dar troco de R$ 20,50.");
    EXPECT_FALSE(md.PermitirTroco(c("20.5"), "D"));
    EXPECT_TRUE(prompter.contem("Não há valor em caixa para dar troco de R$ 20,50."));
    EXPECT_TRUE(md.PermitirTroco(Currency(20), "D"));
    Autorizacao::registrarVerificador({});
}

TEST_F(ValoresTest, QuantidadeESubtotal)
{
    Currency q;
    // The text uses the decimal comma, so "1,5" has to come out as 1.5.
    EXPECT_TRUE(md.ValidarQtdeLancto(q, "1,5"));
    EXPECT_EQ(q, c("1.5"));
    // Both a text that is no number and a zero quantity are refused with the same words.
    prompter.esperarMensagem("Quantidade inválida.").esperarMensagem("Quantidade inválida.");
    EXPECT_FALSE(md.ValidarQtdeLancto(q, "abc"));
    EXPECT_TRUE(prompter.contem("Quantidade inválida."));
    EXPECT_FALSE(md.ValidarQtdeMinimaLancto(Currency(), Currency()));
    EXPECT_TRUE(md.ValidarQtdeMinimaLancto(c("0.001"), Currency()));

    definirConfig("CFG_CONFQTDE", "10");
    // The setting is the first quantity that asks: 9 passes without a dialog, 10 already needs the
    // answer.
    EXPECT_TRUE(md.ValidarQtdeConfirmarLancto(Currency(9)));
    prompter.responder(false, "Confirma essa quantidade?");
    EXPECT_FALSE(md.ValidarQtdeConfirmarLancto(Currency(10)));

    definirConfig("CFG_LIMITESUBTOTAL", "1000");
    // Here the limit itself is still allowed, unlike the confirmation quantity: 1000 passes and
    // 1000.01 is refused.
    EXPECT_TRUE(md.ValidarSubTotalProdLancto(Currency(1000)));
    // Cleared because the check on textos() compares the whole list, and the earlier quantity
    // dialogs would be in it.
    prompter.limpar();
    prompter.esperarMensagem("Não é permitido esse lançamento, pois o subtotal é superior a  R$ 1.000,00.");
    EXPECT_FALSE(md.ValidarSubTotalProdLancto(c("1000.01")));
    EXPECT_EQ(prompter.textos(), QStringList{"Não é permitido esse lançamento, pois o subtotal é superior a  R$ 1.000,00."});
    EXPECT_TRUE(prompter.semRespostasPendentes());
}

// A registered type wins and gives its TPV_DESCRICAOPRODUCAO, not its TPV_NOME. With type 0 the
// second argument picks a fixed name, and an unknown one such as 8 gives an empty string without
// the ": ".
TEST_F(ValoresTest, NomeDoTipoDeVenda)
{
    executar("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_NOME, TPV_DESCRICAOPRODUCAO) VALUES (1, 7, 'App', 'APP ENTREGA')");
    EXPECT_EQ(Untfuncoes::ObterNomeTipoVendaSite(7, 2, 0), "APP ENTREGA: ");
    EXPECT_EQ(Untfuncoes::ObterNomeTipoVendaSite(0, 3, 0), "MESA: ");
    EXPECT_EQ(Untfuncoes::ObterNomeTipoVendaSite(0, 5, 0), "NF MANUAL: ");
    EXPECT_EQ(Untfuncoes::ObterNomeTipoVendaSite(0, 8, 0), "");
}

} // namespace

namespace {

TEST_F(ValoresTest, ConferenciaDeMesa)
{
    definirConfig("CFG_MESTAXASERVICO", "10");
    QStringList memo;
    // 100 + 10 + 12 + 5 = 127, less the credit of 20 leaves 107; 107 / 3 = 35.666..., cut to
    // 35,66. The unit prices are derived, as in 12 / 2 = 6,00 for the couvert. The 10 % in the
    // label comes from the setting, while the amount beside it is the Servico passed in.
    Untfuncoes::TXTConferenciaMesa(memo, {.Bruto = Currency(100), .Servico = Currency(10), .TotCouvert = Currency(12),
                                          .TotEstaciona = Currency(5), .Credito = Currency(20), .QtdCouvert = 2,
                                          .QtdVeic = 1, .CFG_PAGTOIND = "S", .Pessoas = 3});
    const QStringList esperado{
        "-----------------------------------",
        "SUBTOTAL                     100,00",
        "TX. DE SERVICO 10 %           10,00",
        " COUVERT 2 x 6,00             12,00",
        " ESTAC.  1 x 5,00              5,00",
        "TOTAL                        127,00",
        "(-) CREDITO                   20,00",
        "TOTAL A PAGAR                107,00",
        "POR PESSOA (3)                35,66",
    };
    EXPECT_EQ(memo, esperado);
}

// The calls go through the conditions in order: setting off, a product that is not weighed, a
// cancelled authorization, one that is given, and one that is remembered.
TEST_F(ValoresTest, PesoDigitadoPedeSupervisorUmaVezPorVenda)
{
    ASSERT_GT(abrirVendaBalcao(), 0);
    EXPECT_TRUE(Untfuncoes::VerificaAutorizacaoPesoManualBalanca("BALCAO", false, 3));  // setting off
    definirConfig("CFG_AUTPESOMANUAL", "S");
    EXPECT_TRUE(Untfuncoes::VerificaAutorizacaoPesoManualBalanca("BALCAO", false, 1));  // not a scale product
    Autorizacao::registrarVerificador([](QString &u, const PromptCredentials &c) { u = c.usuario; return true; });
    prompter.cancelarAutorizacao();
    // A cancelled authorization is not remembered: the next call asks again, which is why one has
    // to be queued for it.
    EXPECT_FALSE(Untfuncoes::VerificaAutorizacaoPesoManualBalanca("BALCAO", false, 3));
    prompter.autorizar("GERENTE", "1");
    EXPECT_TRUE(Untfuncoes::VerificaAutorizacaoPesoManualBalanca("BALCAO", false, 3));
    // Nothing is queued for this call, so it can pass only on the authorization already given for
    // the open sale.
    EXPECT_TRUE(Untfuncoes::VerificaAutorizacaoPesoManualBalanca("BALCAO", false, 3));  // once per sale
    EXPECT_TRUE(prompter.semRespostasPendentes());
    Autorizacao::registrarVerificador({});
}

} // namespace
