// The stock sections of the cash reports (losses, stock received, stock flash) and the product
// sections of the closing report with their cost columns and the group summary.
#include "RelatorioFixture.h"

#include "cash/reports/CaixaDiario.h"
#include "cash/reports/FechatoFiscal.h"
#include "cash/reports/Secoes.h"
#include "cash/reports/Untfuncoes_relcaixa.h"
#include "fiscal/ecf/Untecf.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"

#include <QDir>
#include <QFile>
#include <functional>

using Untfuncoes::ParamFechato;
using Untfuncoes::ParamReducaoCaixa;

namespace {

// Expected text of the cash reduction at 48 columns with the three stock settings on. Each loss
// total is the sum of its subtotals, printed with two decimals even where the rows have four: 7,50
// + 40,00 = 47,50 and 15,0000 + 2,4000 = 17,40. The receipts list quantities and have no total
// line. The flash prints XAROPE COLA at -2,0000, so a balance below zero is shown as it is and not
// cut to zero. REFRIGERANTE/LATA has no unit, and that column stays blank so that the figures keep
// their place.
const char *kReducaoEstoque48 = R"(

------------------------------------------------
    REDUCAO DE CAIXA
------------------------------------------------
PDV: 001 CAIXA PRINCIPAL
Data Abertura....: 10/03/2026 08:00
No. Abertura.....: 01             Reducao: 18:30
Gerente..........: MARIA GERENTE
Operador.........: JOÃO OPERADOR
Fundo Inicial....:     100,00
 
           PERDA DE PRODUTO DE VENDA
------------------------------------------------
Produto                Un. Quantidade   Subtotal
REFRIGERANTE/LATA               1,500       7,50
X-BURGUER              UN       2,000      40,00
------------------------------------------------
TOTAL                                      47,50
------------------------------------------------
            PERDA DE ITEM DE ESTOQUE
------------------------------------------------
Item de Estoque        Un. Quantidade   Subtotal
CARNE MOIDA            KG      0,5000    15,0000
PAO DE HAMBURGUER      UN      3,0000     2,4000
------------------------------------------------
TOTAL                                      17,40
------------------------------------------------
        ENTRADA DE ESTOQUE (RECEBIMENTO)
------------------------------------------------
Item de Estoque                   Un. Quantidade
PAO DE HAMBURGUER                 UN    200,0000
------------------------------------------------
                FLASH DE ESTOQUE
------------------------------------------------
Descricao                Un.  Quantidade
CARNE MOIDA              KG      11,9000
PAO DE HAMBURGUER        UN      56,0000
XAROPE COLA              LT      -2,0000
------------------------------------------------



assinatura/carimbo)";
// The same report at 40 columns. The eight columns less are taken from the description while units
// and figures keep their widths: the loss tables cut it to 14 characters, so REFRIGERANTE/LATA
// becomes REFRIGERANTE/L. The flash rows are 40 characters wide in both texts; there only the
// rules and the title's padding differ, 12 blanks here against 16 at 48 columns.
const char *kReducaoEstoque40 = R"(

----------------------------------------
    REDUCAO DE CAIXA
----------------------------------------
PDV: 001 CAIXA PRINCIPAL
Data Abertura....: 10/03/2026 08:00
No. Abertura.....: 01     Reducao: 18:30
Gerente..........: MARIA GERENTE
Operador.........: JOÃO OPERADOR
Fundo Inicial....:     100,00
 
       PERDA DE PRODUTO DE VENDA
----------------------------------------
Produto        Un. Quantidade   Subtotal
REFRIGERANTE/L          1,500       7,50
X-BURGUER      UN       2,000      40,00
----------------------------------------
TOTAL                              47,50
----------------------------------------
        PERDA DE ITEM DE ESTOQUE
----------------------------------------
Item de Estoqu Un. Quantidade   Subtotal
CARNE MOIDA    KG      0,5000    15,0000
PAO DE HAMBURG UN      3,0000     2,4000
----------------------------------------
TOTAL                              17,40
----------------------------------------
    ENTRADA DE ESTOQUE (RECEBIMENTO)
----------------------------------------
Item de Estoque           Un. Quantidade
PAO DE HAMBURGUER         UN    200,0000
----------------------------------------
            FLASH DE ESTOQUE
----------------------------------------
Descricao                Un.  Quantidade
CARNE MOIDA              KG      11,9000
PAO DE HAMBURGUER        UN      56,0000
XAROPE COLA              LT      -2,0000
----------------------------------------



assinatura/carimbo)";
// Part of the closing report from the product movement to the stock flash, with cost columns. Both
// percentages are taken over the total sales of 190,00: 140,00 gives 73,68 and the cost of 30,45
// gives 16,03. With the cost shown, the product name is cut to 10 characters, so the can and the
// bottle both read REFRIGERAN and only their figures tell them apart. These rows run past the
// 48-character rules. In the group summary TM is subtotal over quantity, 50,00 / 5 = 10,00, and
// the groups come in another order than in the movement.
const char *kFechamentoProdutoEstoque48 = R"(
            MOVIMENTACAO DE PRODUTO
 Cod. Produto        Qtde  Subtot  %/Tot   Custo  %/Tot
------------------------------------------------
LANCHES
------------------------------------------------
   10 X-BURGUER    7,000  140,00  73,68   30,45  16,03
------------------------------------------------
TOTAL              7,000  140,00  73,68   30,45  16,03
------------------------------------------------
BEBIDAS
------------------------------------------------
   20 REFRIGERAN   2,000   20,00  10,53    5,60   2,95
   20 REFRIGERAN   3,000   30,00  15,79   48,00  25,26
------------------------------------------------
TOTAL              5,000   50,00  26,32   53,60  28,21
------------------------------------------------
         RESUMO MOVIMENTACAO POR GRUPO
------------------------------------------------
Grupo de Produto    Quantidade   Subtotal     TM
BEBIDAS                  5,000      50,00  10,00
LANCHES                  7,000     140,00  20,00
------------------------------------------------
           PERDA DE PRODUTO DE VENDA
------------------------------------------------
Produto                Un. Quantidade   Subtotal
REFRIGERANTE/LATA               1,500       7,50
X-BURGUER              UN       2,000      40,00
------------------------------------------------
TOTAL                                      47,50
------------------------------------------------
            PERDA DE ITEM DE ESTOQUE
------------------------------------------------
Item de Estoque        Un. Quantidade   Subtotal
CARNE MOIDA            KG      0,5000    15,0000
PAO DE HAMBURGUER      UN      3,0000     2,4000
------------------------------------------------
TOTAL                                      17,40
------------------------------------------------
        ENTRADA DE ESTOQUE (RECEBIMENTO)
------------------------------------------------
Item de Estoque                   Un. Quantidade
PAO DE HAMBURGUER                 UN    200,0000
------------------------------------------------
                FLASH DE ESTOQUE
------------------------------------------------
Descricao                Un.  Quantidade
CARNE MOIDA              KG      11,9000
PAO DE HAMBURGUER        UN      56,0000
XAROPE COLA              LT      -2,0000
------------------------------------------------)";
// The stock sections as the fiscal printer's roll holds them, with the captions "Subtot." and
// "TOT." where the other reports print "Subtotal" and "TOTAL". The titles have no padding here
// because the test trims each line of the roll before comparing, so their centring is not pinned
// by this text.
const char *kFiscalEstoque = R"(
PERDA DE PRODUTO DE VENDA
------------------------------------------------
Produto                Un. Quantidade    Subtot.
REFRIGERANTE/LATA               1,500       7,50
X-BURGUER              UN       2,000      40,00
------------------------------------------------
TOT.                                       47,50
------------------------------------------------
PERDA DE ITEM DE ESTOQUE
------------------------------------------------
Item de Estoque        Un. Quantidade    Subtot.
CARNE MOIDA            KG      0,5000    15,0000
PAO DE HAMBURGUER      UN      3,0000     2,4000
------------------------------------------------
TOT.                                       17,40
------------------------------------------------
ENTRADA DE ESTOQUE (RECEBIMENTO)
------------------------------------------------
Item de Estoque                   Un. Quantidade
PAO DE HAMBURGUER                 UN    200,0000
------------------------------------------------
FLASH DE ESTOQUE
------------------------------------------------
Descricao                Un.  Quantidade
CARNE MOIDA              KG      11,9000
PAO DE HAMBURGUER        UN      56,0000
XAROPE COLA              LT      -2,0000
------------------------------------------------)";
// The whole closing at 80 columns for an opening without sales. Sale modes and payment types with
// nothing in them have no line, but the totals, the difference, the ticket figures and the 24
// hourly rows are printed at zero. The hours start at 07:00 and run past midnight to 06:59. The
// opening fund of 100,00 is shown in the header and enters neither the operating result nor the
// counted total, which both stay at 0,00.
const char *kFechamentoVazio80 = R"(

                              FECHAMENTO DE CAIXA
--------------------------------------------------------------------------------
CNPJ: 11.222.333/0001-44 / IE: 123456789
RESTAURANTE TESTE
--------------------------------------------------------------------------------
PDV: 001 CAIXA PRINCIPAL
Data Abertura....: 10/03/2026 08:00
No. Abertura.....: 01                                  Reducao: 10/03/2026 18:30
Gerente..........: 001 MARIA GERENTE
Operador.........: 002 JOÃO OPERADOR
Fundo Inicial....:     100,00
================================================================================
                         *** RESULTADO OPERACIONAL ***
Faturamento Bruto:       0,00
                   ----------
RES. OPERACIONAL.:       0,00
================================================================================
                         *** CONTAGEM DE NUMERARIOS ***
Tipo Pagto            Sistema   %      Manual   %
                     --------        -------- ------ 
TOTAL                    0,00            0,00   0,00
DIFERENCA                0,00
--------------------------------------------------------------------------------
TC-Total Cupom.......................:          0
TM-Ticket Medio por Cupom............:       0,00
--------------------------------------------------------------------------------

Resumo por Tipo de Venda
                   ----------
Total Bruto......:       0,00
--------------------------------------------------------------------------------
Periodo         Vendas    TC       TM
07:00 - 07:59     0,00     0     0,00
08:00 - 08:59     0,00     0     0,00
09:00 - 09:59     0,00     0     0,00
10:00 - 10:59     0,00     0     0,00
11:00 - 11:59     0,00     0     0,00
12:00 - 12:59     0,00     0     0,00
13:00 - 13:59     0,00     0     0,00
14:00 - 14:59     0,00     0     0,00
15:00 - 15:59     0,00     0     0,00
16:00 - 16:59     0,00     0     0,00
17:00 - 17:59     0,00     0     0,00
18:00 - 18:59     0,00     0     0,00
19:00 - 19:59     0,00     0     0,00
20:00 - 20:59     0,00     0     0,00
21:00 - 21:59     0,00     0     0,00
22:00 - 22:59     0,00     0     0,00
23:00 - 23:59     0,00     0     0,00
00:00 - 00:59     0,00     0     0,00
01:00 - 01:59     0,00     0     0,00
02:00 - 02:59     0,00     0     0,00
03:00 - 03:59     0,00     0     0,00
04:00 - 04:59     0,00     0     0,00
05:00 - 05:59     0,00     0     0,00
06:00 - 06:59     0,00     0     0,00

)";

} // namespace

// Gives each test the base fixture's data plus the stock data of estoque(). The stock sections are
// still off at that point: a test turns them on with estoqueLigado(), adds the product sales with
// movimento() if it needs them, then prints with the parameters from reducao() or fechamento().
class EstoqueRelatorioTeste : public RelatorioFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since estoque() adds its data to what that prepares.
        RelatorioFixture::SetUp();
        estoque();
    }
    // Parameters of the cash reduction for opening 1 of terminal 1. With the default "I" the tests
    // read the result from the path returned by perfil(); with "V" they read it from Arquivo in
    // the fixture's folder.
    ParamReducaoCaixa reducao(const QString &tipoSaida = QStringLiteral("I"))
    {
        // Designated initialisers have to follow the order in which the struct declares its
        // fields. The flash flag is on here, so that the stored setting alone decides about the
        // flash unless a test clears the flag.
        return {.LOJ_CODIGO = 1, .PDV_CODIGO = 1, .CAI_DATA = dia(), .CAI_ABERTURA = 1, .ImprimirMovProduto = false,
                .ExibirValores = false, .ExibirValoresZerados = false, .ImprimirFlashEstoque = true,
                .TipoSaida = tipoSaida, .Arquivo = pasta.filePath(QStringLiteral("reducao.txt")), .Parcial = false};
    }
    // Parameters of the closing report written to a file at 48 columns with the flash allowed. It
    // returns a fresh value on each call, so a test can change Largura or FlashEstoque without
    // touching the next one.
    ParamFechato fechamento()
    {
        return {.LOJ_CODIGO = 1, .PDV_CODIGO = 1, .CAI_DATA = dia(), .CAI_ABERTURA = 1, .TipoSaida = QStringLiteral("V"),
                .Arquivo = pasta.filePath(QStringLiteral("FECHATOCAIXA.TXT")), .ExibirValoresZerados = false,
                .FlashEstoque = true, .Largura = 48};
    }
    // Turns on losses, receipts and flash for one report. The argument is the part of the key that
    // names the report: "REDCX" gives CFG_REDCXIMPRPERDAESTOQUE, CFG_REDCXIMPRENTRADAESTOQUE and
    // CFG_REDCXIMPRFLASHESTOQUE, while "FECCX" gives the same three for the closing. Settings of
    // the other report are left as they were.
    void estoqueLigado(const char *relatorio)
    {
        for (const char *chave : {"IMPRPERDAESTOQUE", "IMPRENTRADAESTOQUE", "IMPRFLASHESTOQUE"})
            definirConfig(QStringLiteral("CFG_%1%2").arg(QLatin1String(relatorio), QLatin1String(chave)), QStringLiteral("S"));
    }
};

TEST_F(EstoqueRelatorioTeste, TheReductionShowsTheDaysLossesReceiptsAndFlashAt40And48Columns)
{
    estoqueLigado("REDCX");
    // The column type passed to perfil() selects the width: 2 prints at 48 columns and 1 at 40.
    for (const auto &[tipoColuna, esperado] : {std::pair{2, kReducaoEstoque48}, std::pair{1, kReducaoEstoque40}}) {
        SCOPED_TRACE(tipoColuna);
        const QString arq = perfil(20, tipoColuna);
        // An earlier file at this path is removed, so the comparison can only see what this pass
        // printed.
        QFile::remove(arq);
        ASSERT_TRUE(Untfuncoes::ImprimirReducaoCaixa(reducao()));
        compararLinhas(linhas(arq), texto(esperado));
    }
}

TEST_F(EstoqueRelatorioTeste, TheFlashNeedsTheCallersFlagAndTheSetting)
{
    estoqueLigado("REDCX");
    // flag is the caller's ImprimirFlashEstoque, ajuste the stored setting and flash whether the
    // section is expected.
    struct Caso
    {
        bool flag;
        const char *ajuste;
        bool flash;
    };
    // Both conditions have to hold: the flag without the setting and the setting without the flag
    // each leave the flash out. A lower-case "s" counts as on here, unlike the cost setting
    // CFG_EXIBIRCUSTOREL, which takes only the capital letter.
    for (const Caso &caso : {Caso{true, "S", true}, Caso{true, "s", true}, Caso{false, "S", false}, Caso{true, "N", false}}) {
        SCOPED_TRACE(caso.ajuste);
        // Replaces the "S" stored by estoqueLigado() on each pass; the loss and receipt settings
        // stay on throughout.
        definirConfig(QStringLiteral("CFG_REDCXIMPRFLASHESTOQUE"), QLatin1String(caso.ajuste));
        ParamReducaoCaixa p = reducao(QStringLiteral("V"));
        p.ImprimirFlashEstoque = caso.flag;
        ASSERT_TRUE(Untfuncoes::ImprimirReducaoCaixa(p));
        const QStringList l = linhas(p.Arquivo);
        // contains() on a string list matches whole lines, so the padding counts. Output "V" is
        // laid out at 54 columns here: 19 blanks centre the 16-character title.
        EXPECT_EQ(l.contains(QStringLiteral("                   FLASH DE ESTOQUE")), caso.flash);
        // The losses and receipts do not depend on the flash.
        EXPECT_TRUE(l.contains(QStringLiteral("PAO DE HAMBURGUER                       UN    200,0000")));
    }
}

TEST_F(EstoqueRelatorioTeste, AFlashItemIsLeftWithThePositionLessWhatOpenOpeningsSoldToday)
{
    // Opening 2 of this terminal closes: its burgers and bottle leave the stock at closing, so the
    // flash no longer subtracts them; terminal 2's open sale still counts.
    executar(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'F' WHERE PDV_CODIGO = 1 AND CAI_ABERTURA = 2"));
    // Before the update the printed flash has 11,9000 of meat and 56 buns; with opening 2 closed
    // it has 12,3500 and 59. The difference is what its three burgers take, 3 buns and 3 x 0,150
    // kg of meat, and the syrup rises from -2 to zero.
    const auto flash = RelatorioCaixa::SecaoFlashEstoque::calcular(1, dia());
    // A fatal check, because the lines below index the result and would read past its end if an
    // item were absent.
    ASSERT_EQ(flash.size(), 3u);
    EXPECT_EQ(flash[0].descricao, QStringLiteral("CARNE MOIDA"));
    // fromRaw() takes the value in ten-thousandths, so 123500 is 12,3500.
    EXPECT_EQ(flash[0].quantidade, Currency::fromRaw(123500));
    EXPECT_EQ(flash[1].descricao, QStringLiteral("PAO DE HAMBURGUER"));
    EXPECT_EQ(flash[1].quantidade, Currency(59));
    EXPECT_EQ(flash[2].quantidade, Currency()); // the syrup, without a position and not sold
    // Another day has nothing open: the positions as they are, the syrup without one at zero.
    const auto outroDia = RelatorioCaixa::SecaoFlashEstoque::calcular(1, dia().addDays(1));
    ASSERT_EQ(outroDia.size(), 3u);
    EXPECT_EQ(outroDia[2].descricao, QStringLiteral("XAROPE COLA"));
    EXPECT_EQ(outroDia[2].quantidade, Currency());
}

TEST_F(EstoqueRelatorioTeste, TheClosingShowsProductCostGroupSummaryAndStock)
{
    movimento();
    estoqueLigado("FECCX");
    // The cost columns need the capital "S"; with any other letter case the expected text would
    // lose its last two columns and gain longer names.
    definirConfig(QStringLiteral("CFG_EXIBIRCUSTOREL"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_FECCXIMPRRESUMOMOVGRUPO"), QStringLiteral("S"));
    // The update has no WHERE, so every group is marked for the summary and both LANCHES and
    // BEBIDAS are expected in it.
    executar(QStringLiteral("UPDATE CADGRUPOPRODUTO SET GRP_RESUMOMOV = 'S'"));
    const ParamFechato p = fechamento();
    ASSERT_TRUE(Untfuncoes::ImprimirFechato(p).escrito);
    // trecho() returns the lines from the first marker up to, but not including, the second. The
    // expected text therefore ends at the rule above the hourly table.
    compararLinhas(trecho(linhas(p.Arquivo), QStringLiteral("MOVIMENTACAO DE PRODUTO"),
                          QStringLiteral("Periodo         Vendas    TC       TM")),
                   texto(kFechamentoProdutoEstoque48));
}

TEST_F(EstoqueRelatorioTeste, OnlyAnUpperCaseSettingShowsTheCostColumns)
{
    movimento();
    // The cost takes its room from the name column: the header grows from 48 to 55 characters
    // although Qtde moves to the left. The lower-case case checks that "s" leaves the report in
    // its plain layout.
    for (const auto &[ajuste, cabecalho] :
         {std::pair{"S", " Cod. Produto        Qtde  Subtot  %/Tot   Custo  %/Tot"},
          std::pair{"s", " Cod. Produto                Qtde  Subtot  %/Tot"}}) {
        SCOPED_TRACE(ajuste);
        definirConfig(QStringLiteral("CFG_EXIBIRCUSTOREL"), QLatin1String(ajuste));
        const ParamFechato p = fechamento();
        ASSERT_TRUE(Untfuncoes::ImprimirFechato(p).escrito);
        EXPECT_EQ(trecho(linhas(p.Arquivo), QStringLiteral("MOVIMENTACAO DE PRODUTO"), QString()).value(1),
                  QLatin1String(cabecalho));
    }
}

// The product movement of the management reports: the closing's product line ends at its last
// figure (42 characters with the cost, 48 without) and only its group totals with the cost end in
// a blank (43); every line of the daily report's movement ends in a blank (43).
TEST_F(EstoqueRelatorioTeste, TheFiscalProductMovementLinesHaveTheirReportsWidths)
{
    movimento();
    // custo is the stored cost setting; produto and total are the expected lengths of a product
    // line and of a group total. The lines come from a function and not from a ready list because
    // they have to be built after the setting of the case has been stored.
    struct Caso {
        const char *nome, *custo;
        std::function<QStringList()> linhas;
        int produto, total;
    };
    // These local names hide the fixture's fechamento() within this test. The lambdas capture
    // nothing, so dia() has to remain callable without an object.
    const auto fechamento = [] { return Untfuncoes::LinhasFechatoFiscal(1, 1, dia(), 1, false, true, true); };
    const auto diario = [] { return Untfuncoes::LinhasCaixaDiarioFiscal(1, dia(), false, 1, true); };
    const Caso casos[] = {{"closing with the cost", "S", fechamento, 42, 43},
                          {"closing without the cost", "N", fechamento, 48, 48},
                          {"day with the cost", "S", diario, 43, 43},
                          {"day without the cost", "N", diario, 43, 43}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig(QStringLiteral("CFG_EXIBIRCUSTOREL"), QLatin1String(c.custo));
        const QStringList l = trecho(c.linhas(), QStringLiteral("MOVIMENTACAO DE PRODUTO"), QString());
        int produtos = 0, totais = 0;
        for (const QString &linha : l) {
            // Lines are recognised by the product code in its five-character column. The can and
            // the bottle share code 20, which is why two codes give three lines.
            if (linha.startsWith(QStringLiteral("   10 ")) || linha.startsWith(QStringLiteral("   20 "))) {
                ++produtos;
                EXPECT_EQ(linha.size(), c.produto) << '"' << linha.toStdString() << '"';
            } else if (linha.startsWith(QStringLiteral(" TOT.")) || linha.startsWith(QStringLiteral("TOT. "))) {
                ++totais;
                EXPECT_EQ(linha.size(), c.total) << '"' << linha.toStdString() << '"';
            }
        }
        // Without these counts the test would pass with no matching line at all, since the width
        // checks run only inside the branches. The two totals are one for each group.
        EXPECT_EQ(produtos, 3) << l.join(QLatin1Char('\n')).toStdString(); // the burger, the can and the bottle
        EXPECT_EQ(totais, 2);
    }
}

TEST_F(EstoqueRelatorioTeste, AnEmptyOpeningGivesTheClosingsZeroFiguresAndPeriods)
{
    // estoque() leaves sales behind, so the opening is emptied here, items before the sales they
    // belong to. The opening itself stays, which is why the report still has a header, a fund and
    // an operator.
    executar(QStringLiteral("DELETE FROM VENDAITEM"));
    executar(QStringLiteral("DELETE FROM VENDA"));
    ParamFechato p = fechamento();
    p.Largura = 80;
    // The caller's flag is off and the stock settings have not been turned on either, so no stock
    // section is expected after the zero figures.
    p.FlashEstoque = false;
    const auto r = Untfuncoes::ImprimirFechato(p);
    ASSERT_TRUE(r.escrito);
    // Nothing sold and nothing counted gives a difference of zero, and the operator's name is
    // returned all the same.
    EXPECT_EQ(r.Diferenca, Currency());
    EXPECT_EQ(r.Operador, QStringLiteral("JOÃO OPERADOR"));
    compararLinhas(linhas(p.Arquivo), texto(kFechamentoVazio80));
}

// The same sections as the lines of the management report on the simulated fiscal printer.
class EstoqueFiscalTeste : public EstoqueRelatorioTeste
{
protected:
    // Prepares the simulated printer in a fixed order: its folder, its state, the configuration in
    // md, the connection and then the registration. A failed ASSERT here makes the framework skip
    // the test body, but TearDown() still runs.
    void SetUp() override
    {
        EstoqueRelatorioTeste::SetUp();
        ASSERT_TRUE(impressora.isValid());
        ASSERT_TRUE(SimuladorECF::novaImpressora(impressora.path()));
        TerminalTeste::configurarECF(md, impressora.path(), false);
        TerminalTeste::ligarImpressora(impressora.path());
        ASSERT_TRUE(SimuladorECF::registrarImpressora());
        ASSERT_TRUE(Untecf::LeituraX(2));
        // The roll written up to this point, including that of the X reading, is deleted, so
        // rolo() returns only what the test prints.
        QFile::remove(QDir(impressora.path()).filePath(QStringLiteral("bematech-bobina.txt")));
    }
    void TearDown() override
    {
        // The printer is disconnected before the base fixture is taken down, the reverse of the
        // set-up order.
        TerminalTeste::desligarImpressora();
        EstoqueRelatorioTeste::TearDown();
    }
    // Reads the printed roll as lines. If nothing has been printed the file does not exist and the
    // list is empty, which makes the comparison fail instead of the read.
    QStringList rolo() const
    {
        QFile f(QDir(impressora.path()).filePath(QStringLiteral("bematech-bobina.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }
    // The folder is removed when the fixture object is destroyed, which happens after TearDown(),
    // so it still exists while the printer is being disconnected.
    QTemporaryDir impressora;
};

TEST_F(EstoqueFiscalTeste, TheRollHoldsTheStockSectionsWithTheFiscalCaptions)
{
    estoqueLigado("REDCX");
    ASSERT_TRUE(Untfuncoes::ImprimirReducaoFiscal(reducao()));
    // An empty end marker takes the rest of the roll. Whatever follows the stock sections is then
    // cut off by the length of the expected text; a roll that is too short stays short, and the
    // comparison shows it.
    QStringList l = trecho(rolo(), QStringLiteral("PERDA DE PRODUTO DE VENDA"), QString());
    const QStringList esperado = texto(kFiscalEstoque);
    l = l.mid(0, esperado.size());
    for (QString &s : l)
        s = s.trimmed();
    compararLinhas(l, esperado);
}

TEST_F(EstoqueRelatorioTeste, AnItemOfZeroQuantityDoesNotStopTheClosingsProductMovement)
{
    // A zero quantity with an automatic discount of 1,00: its discount per unit cannot be taken, so
    // its net price stays 20,00 and it joins the burgers sold at that price; its value is -1,00.
    movimento();
    executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PDV_CODIGO, CAI_ABERTURA, "
                            "PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL, VIT_CANCELADO, VIT_CANCITEM, "
                            "VIT_VLRDESCTOAUTO, VIT_TIPOVENDASITE, VIT_HORA) "
                            "VALUES (1, :D, 1, 9, 1, 1, 10, 1, 0, 20, 0, 'N', 'N', 1, 1, '12:10:00')"),
             {{"D", dia()}});
    const ParamFechato p = fechamento();
    ASSERT_TRUE(Untfuncoes::ImprimirFechato(p).escrito);
    const QStringList l = trecho(linhas(p.Arquivo), QStringLiteral("MOVIMENTACAO DE PRODUTO"), QString());
    // The quantity stays at 7,000 and the value falls from 140,00 to 139,00. The percentage is
    // 139,00 / 190,00 = 73,16, so its base is still the full 190,00 and is not reduced by the
    // discount.
    EXPECT_TRUE(l.contains(QStringLiteral("   10 X-BURGUER             7,000  139,00  73,16"))) << l.join(QLatin1Char('\n')).toStdString();
}

// A product level's sheet valued with the stock movements of its sales: by department, terminal
// and opening; with neither terminal nor opening only the closed openings count.
TEST_F(EstoqueRelatorioTeste, TheSheetOfAProductIsValuedWithTheMovementsOfItsSales)
{
    // opening 2 of the terminal is still open
    // department, terminal, opening, item, unit value, average cost
    for (const char *valores : {"1, 1, 1, 1, 0.6, 0.5", "1, 1, 1, 2, 25, 20", "1, 1, 2, 1, 1, 1", "2, 1, 1, 1, 9, 9"}) {
        // The separator is a comma with a blank, and the six fields must keep the order given
        // above the loop. Decimals use a point, as Currency::fromString() is given them here.
        const QStringList v = QString::fromLatin1(valores).split(QStringLiteral(", "));
        executar(QStringLiteral("INSERT INTO ESTVENDA (LOJ_CODIGO, DPE_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, ITE_CODIGO, "
                                "EVD_VLRUNIT, EVD_CUSTOMEDIO) VALUES (1, :DPE, :PDV, :D, :ABE, :ITE, :V, :C)"),
                 {{"DPE", v[0].toInt()}, {"PDV", v[1].toInt()}, {"D", dia()}, {"ABE", v[2].toInt()}, {"ITE", v[3].toInt()},
                  {"V", Currency::fromString(v[4])}, {"C", Currency::fromString(v[5])}});
    }
    // The value is the sum over the sheet of unit value times quantity. For the closed opening
    // that is 0.6 x 1 + 25 x 0.15 = 4.35, and the average cost is 0.5 x 1 + 20 x 0.15 = 3.5. The
    // open opening adds 1 to each when the whole terminal is asked for, hence 5.35 and 4.5. A zero
    // terminal or opening means no restriction, but with both at zero the open opening is left
    // out.
    const struct
    {
        int departamento, pdv, abertura, produto;
        const char *unitario, *custo;
    } casos[] = {
        {1, 0, 0, 10, "4.35", "3.5"}, // the bread and 150 g of meat of the closed opening
        {1, 1, 2, 10, "1", "1"},      // the open opening, asked for
        {1, 1, 0, 10, "5.35", "4.5"}, // every opening of the terminal
        {2, 0, 0, 10, "9", "9"},      // the other department
        {1, 0, 0, 20, "0", "0"},      // a sheet without movements
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.departamento) + "/" + std::to_string(c.pdv) + "/" + std::to_string(c.abertura) + "/"
                     + std::to_string(c.produto));
        // Both start at -1, so the case that expects zero proves that CustoItem() writes its
        // results even when it finds no movement.
        Currency unitario(-1), custo(-1);
        // The call takes terminal and opening before the department, another order than in the
        // table of cases.
        ASSERT_TRUE(Untfuncoes::CustoItem(1, dia(), c.pdv, c.abertura, c.departamento, c.produto, 1, unitario, custo));
        EXPECT_EQ(unitario, Currency::fromString(QLatin1String(c.unitario)));
        EXPECT_EQ(custo, Currency::fromString(QLatin1String(c.custo)));
    }
}
