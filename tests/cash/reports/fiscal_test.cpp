// The reduction report printed as a management report on the simulated fiscal printer.
#include "FiscalFixture.h"

#include "cash/reports/CaixaDiario.h"
#include "cash/reports/ConsultaRelatorio.h"
#include "cash/reports/FechatoFiscal.h"
#include "cash/reports/Untfuncoes_relcaixa.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "support/SimuladorECF.h"

#include <QDir>
#include <QFile>
#include <functional>

// Prints the reduction of one cash opening on the simulated fiscal printer and checks the lines
// that reach its roll. Each test first puts rows and settings in place and sets
// md.dDadosECF.ECF_MFD to pick line or block printing, then calls the report, which returns
// whether it printed. rolo() gives the whole roll and relatorio() the report's lines from it; a
// test that prints twice removes the roll file in between. Paper reports run beside the fiscal
// ones where the two must differ or must fail alike.
TEST_F(ReducaoFiscalTeste, LineByLineTheRollHoldsEverySection)
{
    movimento();
    // Value 1 adds the section of counter sales cancelled before they went to production.
    definirConfig(QStringLiteral("CFG_REDCXCANCBAL"), QStringLiteral("1"));
    md.dDadosECF.ECF_MFD = false; // one line a call
    // The expected figures hang together: sales of 50,00 + 30,00 + 80,00 + 30,00 give the gross
    // 190,00; additions of 115,00 and deductions of 145,00 leave 160,00, which the counted 125,00
    // + 35,00 must equal. The average ticket is 190,00 / 4 coupons = 47,50. Changing one amount in
    // the movements means reworking every figure built on it.
    ASSERT_TRUE(Untfuncoes::ImprimirReducaoFiscal(param()));
    // The printer prints each line without its leading blanks.
    compararLinhas(relatorio(rolo()), texto(R"(

REDUCAO DE CAIXA
------------------------------------------------
PDV: 001 CAIXA PRINCIPAL
Data Abertura....: 10/03/2026 08:00
No. Abertura.....: 01             Reducao: 18:30
Gerente..........: MARIA GERENTE
Operador.........: JOÃO OPERADOR
Fundo Inicial....:     100,00

Venda Balcao.....:      50,00
Venda Delivery...:      30,00
Venda Mesa.......:      80,00
Venda Cliente....:      30,00
----------
Faturamento Bruto:     190,00
(+) Tx. Entrega..:       5,00
(+) Tx. Serv Mesa:       8,00
(+) Couvert Mesa :       6,00
(+) Gorjeta......:       2,00
(+) Emissao CVale:       4,00
(+) Suprimento...:      50,00
(+) Pagto Cliente:      40,00
(-) Venda Cliente:      30,00
(-) Sangria......:      60,00
(-) Desconto.....:       5,00
(-) TICKET REFEIC:      50,00
----------
RES. OPERACIONAL.:     160,00

Contagem do Sistema
DINHEIRO              125,00
CARTAO CREDITO         35,00
----------
TOT.  FINALIZADOR:     160,00
------------------------------------------------
Troco.......................:      10,00
Numero de Entrega...........:          1
TC-Tot.  Cupom............:          4
TM-Ticket Medio.............:      47,50
TM-Ticket Medio por Cupom.:      31,67
------------------------------------------------

Resumo por Tipo de Venda
01 - Salao.......:     130,00
02 - Viagem......:      30,00
----------
Total Bruto......:     160,00
INFORMATIVO DE VENDA CLIENTE
------------------------------------------------
Venda Balcao
Fat. Bruto....:      30,00
Desconto......:       0,00
------------------------------------------------
SUPRIMENTO DE CAIXA
------------------------------------------------
CONTROLE     VALOR HISTORICO
1     50,00 TROCO DO BANCO
---------
TOT.         50,00
------------------------------------------------
SANGRIA DE CAIXA
------------------------------------------------
CONTROLE VLR.TOT.  HISTORICO
1     60,00 RETIRADA GERENCIA
60,00 DINHEIRO
---------
TOT.         60,00
------------------------------------------------
CANCELAMENTO VD. BALCAO (ANTES ENVIAR PRODUCAO)
------------------------------------------------
Ctrl.   Cod. Produto      Qtde   Subt Operador
101    10  X-BURGUER  1,000  20,00 JOAO
------------------------------------------------
TOT.:      20,00
------------------------------------------------
MOVIMENTACAO DE PRODUTO
------------------------------------------------
LANCHES
------------------------------------------------
X-BURGUER                                  7,000
------------------------------------------------
BEBIDAS
------------------------------------------------
REFRIGERANTE/LATA                          2,000
REFRIGERANTE/2L                            3,000
------------------------------------------------





assinatura/carimbo)"));
    // This line is not among those compared above, so it is looked for on the whole roll rather
    // than in the extracted report.
    EXPECT_TRUE(rolo().contains(QStringLiteral("FAB:BE0000000SIM00000001")));
}

TEST_F(ReducaoFiscalTeste, OnAnMfdPrinterTheSameLinesTravelInBlocks)
{
    // One set of movements serves both printings, so a difference between the two lists can come
    // only from the ECF_MFD switch.
    movimento();
    md.dDadosECF.ECF_MFD = false;
    ASSERT_TRUE(Untfuncoes::ImprimirReducaoFiscal(param()));
    QStringList porLinha = relatorio(rolo());
    // Without removing the roll, the second reading would still find the first report on it.
    QFile::remove(bobina());
    md.dDadosECF.ECF_MFD = true;
    ASSERT_TRUE(Untfuncoes::ImprimirReducaoFiscal(param()));
    QStringList porBloco = relatorio(rolo());
    // QString() equals any empty string, so this drops the blank lines from both lists; how many
    // there are and where they fall is left out of the comparison.
    porLinha.removeAll(QString());
    porBloco.removeAll(QString());
    // The line-by-line output is the expected side, so a change of wording in the report needs no
    // edit here.
    compararLinhas(porBloco, porLinha);
}

// A juice sold at a level the catalogue no longer has: the paper reduction finds no such product
// level in the store's product list and writes an empty group heading and an empty product text;
// the fiscal one takes the product's and its group's descriptions from its own query.
TEST_F(ReducaoFiscalTeste, AProductLevelMissingFromTheCatalogueIsNamedOnlyOnTheFiscalPrinter)
{
    movimento();
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 3, 'SUCOS')"));
    executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, GRP_CODIGO) VALUES (1, 30, 'SUCO', 3)"));
    // Product 30 is the one just added, and the quantity 2 comes out as 2,000 in both reports.
    item(1, 4, 30, 5, 2, 7);
    md.dDadosECF.ECF_MFD = false;
    ASSERT_TRUE(Untfuncoes::ImprimirReducaoFiscal(param()));
    const QString regra(48, QLatin1Char('-'));
    // The four lines after the drinks' heading, its rule and its two products.
    auto depoisDasBebidas = [](const QStringList &l) { return l.mid(l.indexOf(QStringLiteral("BEBIDAS")) + 4, 4); };
    // With BEBIDAS at index n, its rule is n+1 and its products n+2 and n+3, so the slice starts
    // at n+4, the rule that closes the drinks. The new group then shows as a heading between two
    // rules and one product line.
    compararLinhas(depoisDasBebidas(relatorio(rolo())),
                   {regra, QStringLiteral("SUCOS"), regra, QStringLiteral("SUCO                                       2,000")});
    // Profile 20 is the reduction's report printer and column type 2 its 48-column layout;
    // perfil() returns the path of the file that receives the output.
    const QString arquivo = perfil(20, 2);
    ASSERT_TRUE(Untfuncoes::ImprimirReducaoCaixa(param()));
    // The nameless group still takes up its heading line, and the product row keeps its width: 38
    // blanks for the text plus ten columns for the quantity make 48.
    compararLinhas(depoisDasBebidas(linhas(arquivo)), {regra, QString(), regra, QString(38, QLatin1Char(' ')) + QStringLiteral("     2,000")});
}

TEST_F(ReducaoFiscalTeste, AnEmptyOpeningIsPrintedWithZeroFigures)
{
    // movimento() is not called, so the opening has no sales; the report must still print and
    // return true.
    md.dDadosECF.ECF_MFD = false;
    ASSERT_TRUE(Untfuncoes::ImprimirReducaoFiscal(param()));
    const QStringList l = relatorio(rolo());
    // QStringList::contains matches whole lines, so the padding before 0,00 is checked along with
    // the label.
    EXPECT_TRUE(l.contains(QStringLiteral("RES. OPERACIONAL.:       0,00")));
    EXPECT_TRUE(l.contains(QStringLiteral("TOT.  FINALIZADOR:       0,00")));
    // The signature line coming last shows that the report ran to its end.
    EXPECT_EQ(l.last(), QStringLiteral("assinatura/carimbo"));
}

TEST_F(ReducaoFiscalTeste, APrinterOutOfPaperPrintsNothingAndTheReductionIsNotConfirmed)
{
    movimento();
    md.dDadosECF.ECF_MFD = false;
    // The paper must run out before the report is called. If the simulator does not answer 1 the
    // test stops here, as the report would then meet a printer that can still print.
    ASSERT_EQ(SimuladorECF::controle()("papel", "fim"), 1);
    prompter->permitirMensagem(QStringLiteral("Aguarde, verificando a impressora..."));
    // The carriage return is part of the message text and has to match.
    prompter->permitirMensagem(QStringLiteral("Impressora fiscal SEM PAPEL.\rPor favor, verifique a bobina da impressora antes de continuar."));
    // The same movements print with a true result in the first test, so false here comes from the
    // printer's state and not from the data.
    EXPECT_FALSE(Untfuncoes::ImprimirReducaoFiscal(param()));
    EXPECT_FALSE(rolo().contains(QStringLiteral("REDUCAO DE CAIXA")));
}

// A figure the database refuses to read stops every cash report before its first line: nothing
// reaches the report printer or the fiscal printer (a management report of zeros would be a
// wrong legal record), the caller hears false and the operator is told.
TEST_F(ReducaoFiscalTeste, AReadTheDatabaseRefusesStopsEveryCashReportBeforeItPrints)
{
    movimento();
    definirConfig(QStringLiteral("CFG_REDCXCANCBAL"), QStringLiteral("1"));
    definirConfig(QStringLiteral("CFG_FECCXCANCBAL"), QStringLiteral("1"));
    md.dDadosECF.ECF_MFD = false;
    // Each paper report has its own profile, 20, 21 or 23, and so its own output file, which the
    // loop can look for separately.
    const QString reducao = perfil(20, 2), fechamento = perfil(21, 2), diario = perfil(23, 2);
    executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_MARCAMOD = 'X'"));
    // The supplies are among the last figures read, after the header and the money sections.
    executar(QStringLiteral("ALTER TABLE SUPRIMENTO ALTER COLUMN SUP_HISTORICO TO SUP_HISTORICO_X"));

    // The closing on paper and both day reports ask this; the reductions and the fiscal closing
    // run without the question.
    const QString movProduto = QStringLiteral("Deseja imprimir movimentação de produto?");
    struct Caso
    {
        const char *nome;
        QString pergunta;
        // Some reports return a bool and others a result with an escrito flag; wrapping each call
        // gives the loop one bool to test. The lambdas capture by reference, so they must run
        // while this test's locals are alive, as they do in the loop below.
        std::function<bool()> imprimir;
        QString porta; // the report printer's file; empty for the fiscal printer
    };
    const Caso casos[] = {
        {"reduction on paper", {}, [&] { return Untfuncoes::ImprimirReducaoCaixa(param()); }, reducao},
        {"reduction on the fiscal printer", {}, [&] { return Untfuncoes::ImprimirReducaoFiscal(param()); }, {}},
        {"closing on paper", movProduto,
         [&] {
             return Untfuncoes::ImprimirFechato({.LOJ_CODIGO = 1, .PDV_CODIGO = 1, .CAI_DATA = dia(), .CAI_ABERTURA = 1,
                                                 .TipoSaida = QStringLiteral("I")})
                 .escrito;
         },
         fechamento},
        {"closing on the fiscal printer", {},
         [&] { return Untfuncoes::ImprimirFechatoFiscal(1, 1, dia(), 1, false, true, true); }, {}},
        {"day on paper", movProduto,
         [&] {
             return Untfuncoes::ImprimirCaixaDiario({.LOJ_CODIGO = 1, .CAI_DATA = dia(), .TipoSaida = QStringLiteral("I")}).escrito;
         },
         diario},
        {"day on the fiscal printer", movProduto, [&] { return Untfuncoes::ImprimirCaixaDiarioFiscal(1, dia(), false, 0); }, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.pergunta.isEmpty())
            prompter->responder(true, c.pergunta);
        // Two messages are due for each report: one that mentions the renamed column, then the
        // fixed text about the failed reading.
        prompter->esperarMensagemContendo(QStringLiteral("SUP_HISTORICO")).esperarMensagem(RelatorioCaixa::TextoFalhaLeitura());
        EXPECT_FALSE(c.imprimir());
        // Checked inside the loop, so a message that one report fails to show is charged to that
        // report and not left waiting for the next.
        prompter->verificarPendentes();
        // The file must be absent, not merely empty: even opening it for output would fail the
        // check.
        if (!c.porta.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.porta));
        }
        // The roll is not cleared between cases, so it has to stay empty through all of them,
        // after the paper reports as well.
        EXPECT_EQ(rolo(), QStringList());
    }
}
