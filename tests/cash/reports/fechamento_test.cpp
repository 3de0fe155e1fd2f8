// The closing report of one opening on the report printer at 40 and 48 columns.
// The 40-column text is the 48-column one with its rules, titles and right-aligned figures narrowed.
#include "RelatorioFixture.h"

#include "cash/reports/Untfuncoes_relcaixa.h"
#include "reports/Desempenho.h"
#include "reports/Faturamento.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

// Runs the closing on an opening with counted movement, whose figures are those of kFechamento48.
// Tests that print through the printer profile share the same steps: perfil(), the printer update,
// the queued answer and then ImprimirFechato().
class FechamentoTeste : public RelatorioFixture
{
protected:
    void SetUp() override
    {
        RelatorioFixture::SetUp();
        // The movement has to follow the base set-up, and every test starts from it; those that
        // change sales or sale types do so on top of it.
        movimentoContado();
        definirConfig(QStringLiteral("CFG_FECCXCANCBAL"), QStringLiteral("1"));
    }
    // Parameters of opening 1 of terminal 1. The flash is off, so no stock section appears in the
    // expected text, and Largura is left at its default. The mode decides where the report goes:
    // "I" is read from the path given by perfil(), "G" and "g" from Arquivo.
    Untfuncoes::ParamFechato param(const QString &tipoSaida = QStringLiteral("I"))
    {
        return {.LOJ_CODIGO = 1, .PDV_CODIGO = 1, .CAI_DATA = dia(), .CAI_ABERTURA = 1, .TipoSaida = tipoSaida,
                .Arquivo = pasta.filePath(QStringLiteral("FECHATOCAIXA.TXT")), .ExibirValoresZerados = false,
                .FlashEstoque = false};
    }
    // Prints the closing with the given column type and compares the complete output. The returned
    // difference and operator are checked without stopping, so a wrong figure still lets the line
    // comparison run and show where the text departs.
    void imprimir(int tipoColuna, const QStringList &esperado)
    {
        const QString arq = perfil(21, tipoColuna);
        // There is no WHERE, so this reaches every printer row present at this moment. Run before
        // perfil(), it would miss a row that perfil() adds.
        executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_MARCAMOD = 'X'"));
        // The answer has to be queued before the report asks the question. Saying yes is what
        // brings the product movement into the output.
        prompter->responder(true, QStringLiteral("Deseja imprimir movimentação de produto?"));
        const auto r = Untfuncoes::ImprimirFechato(param());
        EXPECT_TRUE(r.escrito);
        // The difference is counted less system: 155,00 - 160,00 = -5,00.
        EXPECT_EQ(r.Diferenca, Currency(-5));
        EXPECT_EQ(r.Operador, QStringLiteral("JOÃO OPERADOR"));
        compararLinhas(linhas(arq), esperado);
    }
};

// The four sale modes add up to 190,00. The additions bring it to 305,00 and the deductions take
// 145,00, which leaves 160,00; the opening fund is not part of it. Payment percentages, the
// counted ones too, are over the system total of 160,00: 155,00 gives 96,88. They are rounded one
// by one, so 78,13 and 21,88 do not add up to 100. The ticket average is 190,00 / 4 = 47,50. The
// summary by sale type reaches only 160,00, as the 30,00 of Venda Cliente is outside it.
// Cancellations and products use 54-character lines.
const char *kFechamento48 = R"(

------------------------------------------------
  FECHAMENTO DE CAIXA
------------------------------------------------
CNPJ: 11.222.333/0001-44 / IE: 123456789
RESTAURANTE TESTE
------------------------------------------------
PDV: 001 CAIXA PRINCIPAL
Data Abertura....: 10/03/2026 08:00
No. Abertura.....: 01  Reducao: 10/03/2026 18:30
Gerente..........: 001 MARIA GERENTE
Operador.........: 002 JOÃO OPERADOR
Fundo Inicial....:     100,00
================================================
         *** RESULTADO OPERACIONAL ***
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
================================================
         *** CONTAGEM DE NUMERARIOS ***
Tipo Pagto  Sistema   %      Manual   %
DINHEIRO     125,00  78,13   120,00  75,00
CARTAO CRE    35,00  21,88    35,00  21,88
           --------        -------- ------ 
TOTAL        160,00          155,00  96,88
DIFERENCA     -5,00
------------------------------------------------
Troco................................:      10,00
Numero de Entrega....................:          1
TC-Total Cupom.......................:          4
TM-Ticket Medio por Cupom............:      47,50
------------------------------------------------

Resumo por Tipo de Venda
01 - Salao.......:     130,00
02 - Viagem......:      30,00
                   ----------
Total Bruto......:     160,00
------------------------------------------------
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
TOTAL        50,00
------------------------------------------------
                SANGRIA DE CAIXA
------------------------------------------------
CONTROLE HISTORICO
         VLR.TOTAL DESCRIÇÃO

       1 RETIRADA GERENCIA
             60,00 DINHEIRO
         ---------
             60,00
Data/Hora: 
10/03/2026 16:00:00
Operador: 
2 - JOÃO OPERADOR

------------------------------------------------
TOTAL SANGRIA:     60,00
------------------------------------------------
              BAIXA DO CARRO FORTE
------------------------------------------------
DATA/HORA               VALOR
10/03/2026 17:00:00    150,00
MALOTE 1

                    ---------
TOTAL RETIRADA:        150,00
------------------------------------------------
  CANCELAMENTO VENDA BALCAO (ANTES ENVIAR PRODUCAO)
------------------------------------------------------
Ctrl.   Cod. Produto      Qtde   Subt Operador    Hora
   101    10  X-BURGUER  1,000  20,00 JOAO       12:05
------------------------------------------------------
TOTAL:      20,00
------------------------------------------------------
            MOVIMENTACAO DE PRODUTO
 Cod. Produto                      Qtde  Subtot  %/Tot
------------------------------------------------------
LANCHES
------------------------------------------------------
   10 X-BURGUER                   7,000  140,00  73,68
------------------------------------------------------
TOTAL                             7,000  140,00  73,68
------------------------------------------------------
BEBIDAS
------------------------------------------------------
   20 REFRIGERANTE/LATA           2,000   20,00  10,53
   20 REFRIGERANTE/2L             3,000   30,00  15,79
------------------------------------------------------
TOTAL                             5,000   50,00  26,32
------------------------------------------------------
Periodo         Vendas    TC       TM
07:00 - 07:59     0,00     0     0,00
08:00 - 08:59     0,00     0     0,00
09:00 - 09:59     0,00     0     0,00
10:00 - 10:59     0,00     0     0,00
11:00 - 11:59     0,00     0     0,00
12:00 - 12:59   190,00     4    47,50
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

TEST_F(FechamentoTeste, OnA40ColumnPrinterEverySectionReadsAsExpected)
{
    // The pairs give the lines whose narrow form is spelled out, each as the 48-column text and
    // its replacement. Most titles lose four blanks of padding, half of the eight columns dropped.
    // The payment rows shrink from 42 to 40 characters by giving up one blank before each of the
    // two amounts. A change to one of these lines in kFechamento48 has to be made in its pair as
    // well.
    imprimir(1, aQuarentaColunas(texto(kFechamento48),
                                 {{"  FECHAMENTO DE CAIXA", "FECHAMENTO DE CAIXA"},
                                  {"No. Abertura.....: 01  Reducao: 10/03/2026 18:30", "No. Abertura.....: 01 Reducao: 10/03/2026 18:30"},
                                  {"         *** RESULTADO OPERACIONAL ***", "     *** RESULTADO OPERACIONAL ***"},
                                  {"         *** CONTAGEM DE NUMERARIOS ***", "     *** CONTAGEM DE NUMERARIOS ***"},
                                  {"Tipo Pagto  Sistema   %      Manual   %", "Tipo Pagto Sistema   %     Manual   %"},
                                  {"DINHEIRO     125,00  78,13   120,00  75,00", "DINHEIRO    125,00  78,13  120,00  75,00"},
                                  {"CARTAO CRE    35,00  21,88    35,00  21,88", "CARTAO CRE   35,00  21,88   35,00  21,88"},
                                  {"           --------        -------- ------ ", "           -------        ------- ------ "},
                                  {"TOTAL        160,00          155,00  96,88", "TOTAL       160,00         155,00  96,88"},
                                  {"DIFERENCA     -5,00", "DIFERENCA    -5,00"},
                                  {"          INFORMATIVO DE VENDA CLIENTE          ", "      INFORMATIVO DE VENDA CLIENTE      "},
                                  {"              SUPRIMENTO DE CAIXA", "          SUPRIMENTO DE CAIXA"},
                                  {"                SANGRIA DE CAIXA", "            SANGRIA DE CAIXA"},
                                  {"              BAIXA DO CARRO FORTE", "          BAIXA DO CARRO FORTE"},
                                  {"            MOVIMENTACAO DE PRODUTO", "        MOVIMENTACAO DE PRODUTO"}}));
}

TEST_F(FechamentoTeste, OnA48ColumnPrinterEverySectionReadsAsExpected)
{
    imprimir(2, texto(kFechamento48));
}

// An item's line is the registered type of its own site code; a site code with no registered type
// gives a "00" line without a name, one for each such code, whatever types of the sale's kind the
// store has.
TEST_F(FechamentoTeste, SaleTypeLineIsTheItemsSiteTypeAndAnUnregisteredCodeIsZeroWithoutAName)
{
    // The three changes leave types 1 and 7 with a TPV_CODIGOFC that differs from their
    // TPV_CODIGO. A lookup through the wrong column would then show: site code 7 has to find the
    // type whose TPV_CODIGO is 7, although its other code is 1.
    executar(QStringLiteral("UPDATE CADTIPOVENDA SET TPV_CODIGOFC = 3 WHERE TPV_CODIGO = 1"));
    executar(QStringLiteral("UPDATE CADTIPOVENDA SET TPV_CODIGOFC = 2 WHERE TPV_CODIGO = 2"));
    executar(QString::fromUtf8("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_NOME, TPV_CODIGOFC) VALUES (1, 7, 'Balcão', 1)"));
    // The cases build on each other and must keep this order. The first gives sale 1 the code 0
    // and sale 3 the code 40, which yields two separate "00" lines of 50,00 and 80,00. The second
    // changes sale 1 only, so sale 3 still has 40 and keeps its "00" line. In both, the lines add
    // up to 160,00. The expected lists are written in sorted order, and the stored "Balcão" is
    // printed without its accent.
    const struct
    {
        const char *caso;
        const char *sql;
        QStringList linhas;
    } casos[] = {
        {"site codes missing and unregistered",
         "UPDATE VENDAITEM SET VIT_TIPOVENDASITE = CASE VEN_CONTROLE WHEN 1 THEN 0 WHEN 3 THEN 40 ELSE VIT_TIPOVENDASITE END",
         {"00 - ............:      50,00", "00 - ............:      80,00", "02 - Viagem......:      30,00"}},
        {"a registered site code", "UPDATE VENDAITEM SET VIT_TIPOVENDASITE = 7 WHERE VEN_CONTROLE = 1",
         {"00 - ............:      80,00", "02 - Viagem......:      30,00", "07 - Balcao......:      50,00"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        executar(QString::fromLatin1(c.sql));
        const QString arq = perfil(21, 2);
        // Removes the output of the previous case, so that its lines cannot satisfy this one.
        QFile::remove(arq);
        executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_MARCAMOD = 'X'"));
        prompter->responder(true, QStringLiteral("Deseja imprimir movimentação de produto?"));
        ASSERT_TRUE(Untfuncoes::ImprimirFechato(param()).escrito);
        // Serves first as the end marker of the section and then as a check of its own, since
        // trecho() leaves the marker line out.
        const QString total = QStringLiteral("Total Bruto......:     160,00");
        QStringList resumo = trecho(linhas(arq), QStringLiteral("Resumo por Tipo de Venda"), total);
        // The section must hold the title, at least one type line and the underline before the
        // first and last lines are taken off.
        ASSERT_GT(resumo.size(), 2);
        resumo = resumo.mid(1, resumo.size() - 2); // the title and the sum's underline off
        // The order of the lines in the report is not part of this test; sorting makes the
        // comparison depend on their contents only.
        resumo.sort();
        EXPECT_EQ(resumo, c.linhas);
        EXPECT_TRUE(linhas(arq).contains(total));
    }
}

// Every report counts a day's tickets the same way, from sales stored as the sale modes store them
// (no end time) beside the emptied sale of a tab card joined into another, finished at 0,00 with
// the main card's: the closing's "TC-Total Cupom" and its hourly table, the revenue report, the
// performance report and the sale screens' title figures all count the four sales with items.
TEST_F(FechamentoTeste, EveryReportCountsTheDaysTicketsAlikeAndAJoinedCardsEmptySaleIsNone)
{
    // Clears the end time of the sales that exist so far; the sale added next needs an update of
    // its own.
    executar(QStringLiteral("UPDATE VENDA SET VEN_HRFIMVENDA = NULL"));
    // The emptied card: a sale with a value of zero and no items. Counted as a ticket it would
    // make five and bring the average down from 47,50 to 38,00.
    venda(7, 4, Currency());
    executar(QStringLiteral("UPDATE VENDA SET VEN_HRFIMVENDA = NULL WHERE VEN_CONTROLE = 7"));

    const QString arq = perfil(21, 2);
    executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_MARCAMOD = 'X'"));
    prompter->responder(true, QStringLiteral("Deseja imprimir movimentação de produto?"));
    ASSERT_TRUE(Untfuncoes::ImprimirFechato(param()).escrito);
    const QStringList fechamento = linhas(arq);
    EXPECT_TRUE(fechamento.contains(QStringLiteral("TC-Total Cupom.......................:          4")));
    EXPECT_TRUE(fechamento.contains(QStringLiteral("TM-Ticket Medio por Cupom............:      47,50")));
    // The hour's tickets stand beside its items: the sales' items were launched at 12:10.
    EXPECT_TRUE(fechamento.contains(QStringLiteral("12:00 - 12:59   190,00     4    47,50")));

    // Marks the day as closed in CAIXASITUACAO before the revenue report reads it. UPDATE OR
    // INSERT with MATCHING works whether or not the day already has its row.
    executar(QStringLiteral("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'N') "
                            "MATCHING (LOJ_CODIGO, CAI_DATA)"),
             {{"D", dia()}});
    const std::optional<Relatorios::Tabela> faturamento = Faturamento::Executar(Faturamento::PorData({1, dia(), dia()}));
    // The result is optional and has to be present before it is dereferenced; the row count is
    // then checked before row 0 is read.
    ASSERT_TRUE(faturamento);
    ASSERT_EQ(faturamento->registros(), 1);
    EXPECT_EQ(faturamento->inteiro(0, "TC"), 4);

    const std::optional<Desempenho::Dados> desempenho = Desempenho::Ler(1, dia(), dia(), Desempenho::Opcoes{});
    ASSERT_TRUE(desempenho);
    EXPECT_EQ(desempenho->TC, 4);

    // ValoresTCTM() takes only output arguments, so the day and the opening come from these fields
    // of md and have to be set before the call.
    md.dCAI_DATA = dia();
    md.iCAI_ABERTURA = 1;
    Currency fat;
    int tc = 0;
    double tm = 0;
    md.ValoresTCTM(fat, tc, tm);
    EXPECT_EQ(tc, 4);
}

// The integration copy's log: the first line only for the mode "G" as passed, the end whatever
// the case of the letter.
TEST_F(FechamentoTeste, AnIntegrationCopyIsLoggedFromStartToEnd)
{
    // inicio tells whether the log must hold the starting line. With "g" the report is still
    // written and its end logged, but the starting line must be absent.
    const struct
    {
        const char *modo;
        bool inicio;
    } casos[] = {{"G", true}, {"g", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modo);
        // Each mode logs into a folder of its own, so the line written for "G" cannot be found
        // while "g" is checked. The folders are numbered because log_G and log_g would be one
        // folder where file names ignore case. The path has to end in a slash.
        md.sPathLogPDV = pasta.filePath(QStringLiteral("log_%1").arg(QLatin1String(c.modo) == QLatin1String("G") ? 1 : 2)) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(md.sPathLogPDV));
        Untfuncoes::ParamFechato p = param(QString::fromLatin1(c.modo));
        // Both modes write to the same Arquivo, so the copy from the previous case is removed
        // first.
        QFile::remove(p.Arquivo);
        const auto r = Untfuncoes::ImprimirFechato(p);
        EXPECT_TRUE(r.escrito);
        const QStringList l = linhas(p.Arquivo);
        EXPECT_EQ(l.value(1).trimmed(), QStringLiteral("FECHAMENTO DE CAIXA"));
        // The line below the title is the rule, and its length shows that this copy is laid out at
        // 80 columns although no Largura was given.
        EXPECT_EQ(l.value(2).size(), 80);
        QString log;
        // The log files are gathered from all subfolders and joined, so the test does not depend
        // on how the log names or divides them.
        QDirIterator it(md.sPathLogPDV, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile arquivo(it.next());
            if (arquivo.open(QIODevice::ReadOnly))
                log += QString::fromUtf8(arquivo.readAll());
        }
        EXPECT_EQ(log.contains(QStringLiteral("Gerando Arquivo de Fechamento | DATA = 10/03/2026 | PDV = 1 | ABERTURA = 1")), c.inicio) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Gerado com sucesso | ") + p.Arquivo)) << log.toStdString();
    }
}

// Item times carry fractions of a second: an item launched in the last second of a period counts
// in it, by hour and by half hour, so the periods always add up to the items sold (190,00).
TEST_F(FechamentoTeste, AnItemInThePeriodsLastSecondCountsInItsPeriodAndThePeriodsAddUpToTheSales)
{
    // By hour, moving sale 2 leaves 160,00 at twelve, an average of 40,00 over four tickets, while
    // its 30,00 stand at 06:59 with no ticket. By half hour, 190,00 - 30,00 - 50,00 = 110,00
    // remain before 12:30. The four tickets of that hour stand in both halves, giving averages of
    // 27,50 and 12,50, so amounts add up over the rows but tickets do not.
    const struct
    {
        const char *caso;
        const char *meiaHora;
        QStringList linhas;
    } casos[] = {
        {"by hour", "N",
         {"12:00 - 12:59   160,00     4    40,00", "06:00 - 06:59    30,00     0     0,00"}},
        {"by half hour", "S",
         {"07:00 - 07:29    30,00     0     0,00", "12:00 - 12:29   110,00     4    27,50", "12:30 - 12:59    50,00     4    12,50"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        definirConfig(QStringLiteral("CFG_FECHIMPRFATUMEIAHORA"), QString::fromLatin1(c.meiaHora));
        // sale 1 (50,00) at the last moment of 12:59, sale 2 (30,00) at that of 06:59 by hour and
        // of 07:29 by half hour; the others at 12:10
        executar(QStringLiteral("UPDATE VENDAITEM SET VIT_HORA = '12:59:59.5000' WHERE VEN_CONTROLE = 1"));
        // Sale 2 goes into the last second of the period before the one that follows at 07:00 or
        // 07:30, so a limit of 'hh:nn:59' would lose it in either layout.
        executar(QStringLiteral("UPDATE VENDAITEM SET VIT_HORA = :H WHERE VEN_CONTROLE = 2"),
                 {{"H", QLatin1String(c.meiaHora) == QLatin1String("S") ? QStringLiteral("07:29:59.5000") : QStringLiteral("06:59:59.5000")}});
        // the fraction is kept: these items lie after the period's 'hh:nn:59'
        ASSERT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE IN (1, 2) "
                                     "AND EXTRACT(SECOND FROM VIT_HORA) > 59")).asString(),
                  QStringLiteral("4"));
        const QString arq = perfil(21, 2);
        QFile::remove(arq);
        executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_MARCAMOD = 'X'"));
        prompter->responder(true, QStringLiteral("Deseja imprimir movimentação de produto?"));
        ASSERT_TRUE(Untfuncoes::ImprimirFechato(param()).escrito);
        const QStringList l = linhas(arq);
        const qsizetype inicio = l.indexOf(QStringLiteral("Periodo         Vendas    TC       TM"));
        // A header that is not found gives -1, and the loop would then start at the top of the
        // report and collect nothing.
        ASSERT_GE(inicio, 0);
        QStringList periodos;
        // The sum is kept in whole cents, so it can be compared exactly.
        qint64 centavos = 0;
        // A period row is recognised by the dash at position 6 of "07:00 - 07:59". The length is
        // tested before that character is read, and the blank line after the table ends the loop.
        for (qsizetype i = inicio + 1; i < l.size() && l.at(i).size() > 13 && l.at(i).at(6) == QLatin1Char('-'); ++i) {
            periodos << l.at(i);
            // The amount ends at column 22, so eight characters from position 14 hold it. Without
            // its separators "160,00" becomes 16000 cents.
            centavos += l.at(i).mid(14, 8).trimmed().remove(QLatin1Char('.')).remove(QLatin1Char(',')).toLongLong();
        }
        // A full day is listed in either layout: 24 rows by hour, 48 by half hour.
        EXPECT_EQ(periodos.size(), QLatin1String(c.meiaHora) == QLatin1String("S") ? 48 : 24);
        // 19000 cents are the 190,00 sold. An item that fell between two periods, or was counted
        // in both, would change this sum even if the rows named in the case were right.
        EXPECT_EQ(centavos, 19000);
        for (const QString &linha : c.linhas)
            EXPECT_TRUE(periodos.contains(linha)) << linha.toStdString() << "\n" << periodos.join('\n').toStdString();
    }
}
