// The reduction report of one opening, on the report printer at 40 and 48 columns and as a file.
// The 40-column text is the 48-column one with its rules, titles and right-aligned figures narrowed.
#include "RelatorioFixture.h"

#include "cash/reports/Untfuncoes_relcaixa.h"

#include <QDir>
#include <QFile>

using Untfuncoes::ParamReducaoCaixa;

class ReducaoTeste : public RelatorioFixture
{
protected:
    ParamReducaoCaixa param(const QString &tipoSaida = QStringLiteral("I"))
    {
        // Designated initialisers must keep the order in which the struct declares its fields.
        // ExibirValoresZerados is false, so lines such as Venda Cartao, which have no amount in
        // the usual movements, are left out of the report.
        return {.LOJ_CODIGO = 1, .PDV_CODIGO = 1, .CAI_DATA = dia(), .CAI_ABERTURA = 1, .ImprimirMovProduto = true,
                .ExibirValores = true, .ExibirValoresZerados = false, .ImprimirFlashEstoque = false,
                .TipoSaida = tipoSaida, .Arquivo = pasta.filePath(QStringLiteral("reducao.txt")), .Parcial = false};
    }
    // The whole opening on the report printer profile of that column type.
    void imprimir(int tipoColuna, const QStringList &esperado)
    {
        movimento();
        // Value 1 brings in one cancellation section, the counter sales cancelled before
        // production; the expected text has only that one.
        definirConfig(QStringLiteral("CFG_REDCXCANCBAL"), QStringLiteral("1"));
        const QString arq = perfil(20, tipoColuna);
        // A failed ASSERT leaves this helper but not the test that called it, so the calling tests
        // have nothing after it that relies on its success. ASSERT macros also require the helper
        // to return void.
        ASSERT_TRUE(Untfuncoes::ImprimirReducaoCaixa(param()));
        compararLinhas(linhas(arq), esperado);
    }
};

// Expected text at 48 columns, blanks at line ends included. The gross 190,00 plus additions of
// 115,00 less deductions of 145,00 gives 160,00, the same as the counted 125,00 + 35,00. The
// cancellation section has rules of 54 dashes, as its rows carry an extra Hora column. Salao reads
// 160,00 here and 130,00 on the fiscal roll, so the two expected texts cannot stand in for each
// other.
const char *kReducao48 = R"(

------------------------------------------------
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
TOTAL FINALIZADOR:     160,00
------------------------------------------------
Troco.......................:      10,00
Numero de Entrega...........:          1
TC-Total Cupom..............:          4
TM-Ticket Medio.............:      47,50
TM-Ticket Medio por Cliente.:      31,67
------------------------------------------------

Resumo por Tipo de Venda
01 - Salao.......:     160,00
02 - Viagem......:      30,00
                   ----------
Total Bruto......:     190,00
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
CONTROLE VLR.TOTAL HISTORICO
       1     60,00 RETIRADA GERENCIA
             60,00 DINHEIRO
         ---------
TOTAL        60,00
------------------------------------------------
  CANCELAMENTO VENDA BALCAO (ANTES ENVIAR PRODUCAO)
------------------------------------------------------
Ctrl.   Cod. Produto      Qtde   Subt Operador    Hora
   101    10  X-BURGUER  1,000  20,00 JOAO       12:05
------------------------------------------------------
TOTAL:      20,00
------------------------------------------------------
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



assinatura/carimbo)";

TEST_F(ReducaoTeste, OnA40ColumnPrinterEverySectionReadsAsExpected)
{
    // Column type 1 is the 40-column layout. The pairs give the lines that need their own narrowed
    // form: a centred title loses four leading blanks, half of the eight lost columns (SUPRIMENTO
    // goes from 14 to 10), while product rows and the opening line lose all eight between their
    // text and the right-hand part. A new title or product in the 48-column text needs its pair
    // here.
    imprimir(1, aQuarentaColunas(texto(kReducao48),
                                 {{"No. Abertura.....: 01             Reducao: 18:30", "No. Abertura.....: 01     Reducao: 18:30"},
                                  {"          INFORMATIVO DE VENDA CLIENTE          ", "      INFORMATIVO DE VENDA CLIENTE      "},
                                  {"              SUPRIMENTO DE CAIXA", "          SUPRIMENTO DE CAIXA"},
                                  {"                SANGRIA DE CAIXA", "            SANGRIA DE CAIXA"},
                                  {"            MOVIMENTACAO DE PRODUTO", "        MOVIMENTACAO DE PRODUTO"},
                                  {"X-BURGUER                                  7,000", "X-BURGUER                          7,000"},
                                  {"REFRIGERANTE/LATA                          2,000", "REFRIGERANTE/LATA                  2,000"},
                                  {"REFRIGERANTE/2L                            3,000", "REFRIGERANTE/2L                    3,000"}}));
}

TEST_F(ReducaoTeste, OnA48ColumnPrinterEverySectionReadsAsExpected)
{
    // Column type 2 prints the 48-column text as it stands, with no substitutions.
    imprimir(2, texto(kReducao48));
}

TEST_F(ReducaoTeste, WithoutAPrinterPortNothingIsWrittenAndTheOperatorIsTold)
{
    // There is no perfil() call, so the profile has no port. The movements are present, which
    // rules out a lack of data as the reason for the false result.
    movimento();
    prompter->esperarMensagem(QStringLiteral("A porta de impressão não está definida."));
    EXPECT_FALSE(Untfuncoes::ImprimirReducaoCaixa(param()));
}

TEST_F(ReducaoTeste, AnEmptyOpeningGivesTheHeaderZeroFiguresAndTheEnd)
{
    // Zero lines shown: every zero-rule line appears with 0,00, the averages are zero.
    ParamReducaoCaixa p = param(QStringLiteral("V"));
    // This brings out the lines that are otherwise dropped at zero, such as Venda Cartao, NF-e and
    // Diferenca.
    p.ExibirValoresZerados = true;
    ASSERT_TRUE(Untfuncoes::ImprimirReducaoCaixa(p));
    // Written as a file, the report is 54 columns wide: 21 for the opening number, 19 blanks and
    // 14 for the time. Fundo Inicial stays at 100,00, as it belongs to the opening and not to the
    // sales. With no coupons the averages must read 0,00 and not fail on the division. Sections
    // made of rows, such as supplies, withdrawals and products, are absent even with zero lines
    // shown.
    compararLinhas(linhas(p.Arquivo), texto(R"(

    REDUCAO DE CAIXA
------------------------------------------------------
PDV: 001 CAIXA PRINCIPAL
Data Abertura....: 10/03/2026 08:00
No. Abertura.....: 01                   Reducao: 18:30
Gerente..........: MARIA GERENTE
Operador.........: JOÃO OPERADOR
Fundo Inicial....:     100,00
 
Venda Balcao.....:       0,00
Venda Delivery...:       0,00
Venda Mesa.......:       0,00
Venda Cartao.....:       0,00
Venda Cliente....:       0,00
NF. Manual.......:       0,00
NF-e.............:       0,00
                   ----------
Faturamento Bruto:       0,00

(+) Tx. Entrega..:       0,00
(+) Tx. Serv Mesa:       0,00
(+) Tx. Serv Cart:       0,00
(+) Couvert Mesa :       0,00
(+) Couvert Cart.:       0,00
(+) Estacionamen.:       0,00
(+) Gorjeta......:       0,00
(+) Emissao CVale:       0,00
(+) Suprimento...:       0,00
(+) Doacao.......:       0,00
(+) Pagto Cliente:       0,00
(-) Venda Cliente:       0,00
(-) Sangria......:       0,00
(-) Desconto.....:       0,00
(-) Diferenca....:       0,00
                   ----------
RES. OPERACIONAL.:       0,00

Contagem do Sistema
 DINHEIRO                0,00
 CARTAO CREDITO          0,00
                   ----------
TOTAL FINALIZADOR:       0,00
------------------------------------------------------
Troco.......................:       0,00
Numero de Entrega...........:          0
TC-Total Cupom..............:          0
TM-Ticket Medio.............:       0,00
TM-Ticket Medio por Cliente.:       0,00
------------------------------------------------------

Resumo por Tipo de Venda
                   ----------
Total Bruto......:       0,00
------------------------------------------------------



assinatura/carimbo)"));
}

TEST_F(ReducaoTeste, WithoutMoneyFiguresOnlyTheHeaderProductsAndEndAreWritten)
{
    movimento();
    // Cancellations are switched on by the setting, so their absence below shows that
    // ExibirValores = false overrides it.
    definirConfig(QStringLiteral("CFG_REDCXCANCBAL"), QStringLiteral("3"));
    // Lower-case v must be taken as the same output type as V.
    ParamReducaoCaixa p = param(QStringLiteral("v"));
    p.ExibirValores = false;
    ASSERT_TRUE(Untfuncoes::ImprimirReducaoCaixa(p));
    // Joined into one string so that the checks can find part of a line; contains on the list
    // itself would match only whole lines.
    const QString todo = linhas(p.Arquivo).join(QLatin1Char('\n'));
    EXPECT_TRUE(todo.contains(QStringLiteral("MOVIMENTACAO DE PRODUTO")));
    EXPECT_TRUE(todo.endsWith(QStringLiteral("assinatura/carimbo")));
    // One word from each money section. The same movements print all of these sections when the
    // figures are shown, so their absence comes from the flag.
    for (const char *ausente : {"Faturamento", "RES. OPERACIONAL", "Contagem", "CANCELAMENTO", "SANGRIA", "INFORMATIVO"})
        EXPECT_FALSE(todo.contains(QLatin1String(ausente))) << ausente;
}

// The printer is let take each block before the report goes on: the operating result, the system
// count, the indicators, the pending NFC-e list, the foreign currency, the account sales, the
// withdrawals, each sale type's cancellations, the product movement, the debit products, both
// losses, the stock received, the stock flash, and the end before the cutter.
TEST_F(ReducaoTeste, TheReportWaitsForThePrinterAfterEachBlockItFlushes)
{
    struct Caso {
        const char *nome;
        // nfce drives both invoice flags in md, sangria decides whether the withdrawals count or
        // are cancelled, and valores becomes ExibirValores.
        bool nfce, sangria, valores;
        // The waits in the order they must happen, each with its length in milliseconds and the
        // last line in the file at that moment.
        std::vector<Espera> esperado;
    };
    // The operating result and the system count with the withdrawal deducted or not.
    auto dinheiro = [](const char *resultado) {
        // The argument fills the six columns after the padding, so it has to be six characters
        // long. Cancelling the 60,00 withdrawal lifts both totals from 160,00 to 220,00; the
        // average per customer does not depend on it and stays at 31,67.
        return std::vector<Espera>{{600, QStringLiteral("RES. OPERACIONAL.:     ") + QLatin1String(resultado)},
                                   {600, QStringLiteral("TOTAL FINALIZADOR:     ") + QLatin1String(resultado)},
                                   {600, QStringLiteral("TM-Ticket Medio por Cliente.:      31,67")}};
    };
    // The foreign currency total, then the discount line that ends the account sales. The
    // withdrawals wait falls between these and the cancellations, which is why the cancellations
    // have a list of their own.
    const std::vector<Espera> moedaAteCancelamentos{{600, QStringLiteral("Total                              45,00")},
                                                    {600, QStringLiteral("Desconto......:       0,00")}};
    // Three sections, each with a total of 20,00: the counter's two and the delivery's one. The
    // waits are alike, so a missing section shows up only in their number.
    const std::vector<Espera> cancelamentos{{200, QStringLiteral("TOTAL:      20,00")},
                                            {200, QStringLiteral("TOTAL:      20,00")},
                                            {200, QStringLiteral("TOTAL:      20,00")}};
    const std::vector<Espera> movimentoProduto{{800, QStringLiteral("REFRIGERANTE/2L                            3,000")}};
    // Kept apart from the stock blocks because it goes away with the money figures, while those
    // stay.
    const std::vector<Espera> debito{{200, QStringLiteral("TOTAL                                      80,00")}};
    // Two losses, the stock received, the stock flash and the signature, in that order. The flash
    // also prints a negative balance, here -2,0000.
    const std::vector<Espera> estoqueDoDia{{600, QStringLiteral("TOTAL                                      47,50")},
                                      {200, QStringLiteral("TOTAL                                      17,40")},
                                      {200, QStringLiteral("PAO DE HAMBURGUER                 UN    200,0000")},
                                      {200, QStringLiteral("XAROPE COLA              LT      -2,0000")},
                                      {100, QStringLiteral("assinatura/carimbo")}};
    // Joins the groups in the order given; a doubly braced entry among the cases is a group
    // holding a single wait.
    auto juntar = [](std::initializer_list<std::vector<Espera>> partes) {
        std::vector<Espera> t;
        for (const auto &p : partes)
            t.insert(t.end(), p.begin(), p.end());
        return t;
    };
    // The first case expects 17 waits. The second loses the pending invoices and the withdrawals,
    // which leaves 15 and the higher totals. The third keeps only the product movement and the
    // five stock and end waits, six in all, even though its invoice and withdrawal flags are on.
    const std::vector<Caso> casos{
        {"every block", true, true, true,
         juntar({dinheiro("160,00"), {{600, QStringLiteral("09/03/2026 001 001  000321   001   12,50")}}, moedaAteCancelamentos,
                 {{600, QStringLiteral("TOTAL        60,00")}}, cancelamentos, movimentoProduto, debito, estoqueDoDia})},
        {"no consumer invoices nor withdrawals", false, false, true,
         juntar({dinheiro("220,00"), moedaAteCancelamentos, cancelamentos, movimentoProduto, debito, estoqueDoDia})},
        {"no money figures", true, true, false, juntar({movimentoProduto, estoqueDoDia})},
    };
    movimento();
    estoque();
    // The counter's cancellations before and after production, the delivery's before.
    definirConfig(QStringLiteral("CFG_REDCXCANCBAL"), QStringLiteral("3"));
    definirConfig(QStringLiteral("CFG_REDCXCANCDEL"), QStringLiteral("1"));
    // These settings add blocks that are missing from the plain report compared at 48 columns:
    // debit products, losses, stock received, the stock flash and the foreign currency.
    for (const char *chave : {"CFG_REDCXIMPPRODFINDEBITO", "CFG_REDCXIMPRPERDAESTOQUE", "CFG_REDCXIMPRENTRADAESTOQUE",
                              "CFG_REDCXIMPRFLASHESTOQUE", "CFG_MOEDAESTRANGEIRA"})
        definirConfig(QLatin1String(chave), QStringLiteral("S"));
    // Currency 1 is the standard one, so only the dollars of currency 2 count as foreign.
    definirConfig(QStringLiteral("CFG_MOEDAPADRAO"), QStringLiteral("1"));
    executar(QStringLiteral("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO) VALUES (1, 1, 'REAL', 'R$')"));
    executar(QStringLiteral("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO) VALUES (1, 2, 'DOLAR', 'US$')"));
    executar(QStringLiteral("INSERT INTO VENDAFINALMOEDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MOE_CODIGO, VFI_NUMFINA, VFM_VALOR) "
                            "VALUES (1, :D, 1, 2, 1, 11)"), {{"D", dia()}});
    executar(QStringLiteral("INSERT INTO VENDATROCOMOEDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MOE_CODIGO, VTM_VALOR) "
                            "VALUES (1, :D, 1, 2, 1)"), {{"D", dia()}});
    // The sale is dated the day before, so it feeds the pending invoice list without adding to
    // this opening's turnover: the result stays at 160,00 and the average at 31,67.
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, "
                            "VEN_SITUACAO, VEN_VLRBRUTO, VEN_VLRTOTAL) VALUES (1, :D, 50, 1, 1, 1, 'F', 12.5, 12.5)"),
             {{"D", dia().addDays(-1)}});
    // This invoice belongs to sale 50 through the same store, date and control number. Its number
    // 321 is printed as 000321 and its series 1 as 001 in the expected line.
    executar(QStringLiteral("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TIPONF, VNE_TIPOEMISSAO, VNE_NUMERO, "
                            "VNE_SERIE, VNE_STATUS) VALUES (1, :D, 50, 'V', 9, 321, '1', 'O')"),
             {{"D", dia().addDays(-1)}});
    // Names the file whose last line is noted at each wait, so it must be set before the first
    // report runs.
    arquivoEmEspera = perfil(20, 2);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        md.gb_NFCSAT = caso.nfce;
        md.gb_PDVTrabNotaFiscCons = caso.nfce;
        // Every withdrawal is set afresh for each case, in both directions; the third case depends
        // on this to undo the cancellation made by the second.
        executar(QStringLiteral("UPDATE SANGRIA SET SAN_CANCELADA = :C"), {{"C", caso.sangria ? QStringLiteral("N") : QStringLiteral("S")}});
        // Removed so that the last line seen at a wait belongs to this case's report and not to
        // the one before.
        QFile::remove(arquivoEmEspera);
        // The record of waits builds up across reports and has to start empty for each comparison.
        esperas.clear();
        ParamReducaoCaixa p = param();
        p.ExibirValores = caso.valores;
        p.ImprimirFlashEstoque = true;
        ASSERT_TRUE(Untfuncoes::ImprimirReducaoCaixa(p));
        // The text after << is built only when the comparison fails, so the lambda that lists
        // every recorded wait costs nothing on a pass.
        EXPECT_EQ(esperas, caso.esperado) << [&] {
            QString s;
            for (const Espera &e : esperas)
                s += QString::number(e.ms) + QLatin1Char(' ') + e.ultimaLinha + QLatin1Char('\n');
            return s.toStdString();
        }();
    }
    // The closing report on the printer writes on without these waits but the one after the
    // pending NFC-e list.
    esperas.clear();
    // The closing prints through profile 21, so the watched file has to change with it.
    arquivoEmEspera = perfil(21, 2);
    prompter->responder(true, QStringLiteral("Deseja imprimir movimentação de produto?"));
    // The invoice flags still hold the values of the last case, whose nfce is true. A case with
    // false added at the end of the list would leave no pending invoices here, and so no wait to
    // check.
    ASSERT_TRUE(Untfuncoes::ImprimirFechato({.LOJ_CODIGO = 1, .PDV_CODIGO = 1, .CAI_DATA = dia(), .CAI_ABERTURA = 1,
                                             .TipoSaida = QStringLiteral("I"), .Arquivo = QString(),
                                             .ExibirValoresZerados = false, .FlashEstoque = true})
                    .escrito);
    // An empty record would let the loop below pass without checking anything.
    ASSERT_FALSE(esperas.empty());
    // A length of 600 sets the wait apart from the 100, 200 and 800 ones that the reduction uses
    // for its later blocks.
    for (const Espera &e : esperas)
        EXPECT_EQ(e.ms, 600) << "only the pending NFC-e list: " << e.ultimaLinha.toStdString();
    // Written as files for viewing, with no printer to pace, neither report waits at all.
    esperas.clear();
    ParamReducaoCaixa arquivo = param(QStringLiteral("V"));
    // The stock flash is requested here too, so the absence of waits is tested with that block
    // included.
    arquivo.ImprimirFlashEstoque = true;
    ASSERT_TRUE(Untfuncoes::ImprimirReducaoCaixa(arquivo));
    // The signature line shows that the report was written to its end, so the lack of waits is not
    // due to a report cut short.
    EXPECT_TRUE(linhas(arquivo.Arquivo).contains(QStringLiteral("assinatura/carimbo")));
    const QString fechamento = pasta.filePath(QStringLiteral("fechamento.txt"));
    // Output type V needs the target path. No answer about product movement is prepared for this
    // call, unlike for the printed closing.
    ASSERT_TRUE(Untfuncoes::ImprimirFechato({.LOJ_CODIGO = 1, .PDV_CODIGO = 1, .CAI_DATA = dia(), .CAI_ABERTURA = 1,
                                             .TipoSaida = QStringLiteral("V"), .Arquivo = fechamento,
                                             .ExibirValoresZerados = false, .FlashEstoque = true})
                    .escrito);
    // The message is evaluated only on failure, when there is at least one wait, so front() is not
    // reached on an empty record.
    EXPECT_TRUE(esperas.empty()) << esperas.size() << " waits, the first after: " << esperas.front().ultimaLinha.toStdString();
}

TEST_F(ReducaoTeste, ThePrintManagerGetsTheReportAsAJobFile)
{
    movimento();
    // The returned path is not used, but the profile must exist: without a port the reduction
    // stops with a message.
    perfil(20, 1);
    // The queue folder lies under this path, so pointing it at the test's own folder keeps the job
    // file there.
    md.sPathExecApli = pasta.path();
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("S"));
    ASSERT_TRUE(Untfuncoes::ImprimirReducaoCaixa(param()));
    const QDir fila(pasta.filePath(QStringLiteral("GerenciadorImpressao")));
    // The name holds the till number in three digits, 001 for PDV_CODIGO 1; the wildcard stands
    // for the part that this test does not fix.
    const QStringList jobs = fila.entryList({QStringLiteral("impPDV001-*.txt")}, QDir::Files);
    // Exactly one job is expected for one report; on failure the message lists what the folder
    // holds.
    ASSERT_EQ(jobs.size(), 1) << fila.entryList().join(QLatin1Char(',')).toStdString();
    QFile f(fila.filePath(jobs.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The search runs on the raw bytes with plain ASCII text, so the encoding of accented names in
    // the job does not matter.
    EXPECT_TRUE(f.readAll().contains("RES. OPERACIONAL.:     160,00"));
}

TEST_F(ReducaoTeste, ForeignCurrencyShowsWhatWasKeptInEachCurrencyAndItsValue)
{
    movimento();
    // This symbol appears in the heading of the value column, Valor(R$).
    md.sMOE_SIMBOLO = QStringLiteral("R$");
    // Lower-case s must switch the section on just as S does.
    definirConfig(QStringLiteral("CFG_MOEDAESTRANGEIRA"), QStringLiteral("s"));
    definirConfig(QStringLiteral("CFG_MOEDAPADRAO"), QStringLiteral("1"));
    executar(QStringLiteral("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO) VALUES (1, 1, 'REAL', 'R$')"));
    executar(QStringLiteral("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO) VALUES (1, 2, 'DOLAR', 'US$')"));
    // The euro is registered but has no payment, and the expected section has no row for it:
    // registration alone does not list a currency.
    executar(QStringLiteral("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO) VALUES (1, 3, 'EURO', 'EUR')"));
    // Sale 1 paid its 55,00 with 11 dollars and got 1 dollar back (its change of 10,00).
    executar(QStringLiteral("INSERT INTO VENDAFINALMOEDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MOE_CODIGO, VFI_NUMFINA, VFM_VALOR) "
                            "VALUES (1, :D, 1, 2, 1, 11)"), {{"D", dia()}});
    executar(QStringLiteral("INSERT INTO VENDATROCOMOEDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MOE_CODIGO, VTM_VALOR) "
                            "VALUES (1, :D, 1, 2, 1)"), {{"D", dia()}});
    ParamReducaoCaixa p = param(QStringLiteral("V"));
    ASSERT_TRUE(Untfuncoes::ImprimirReducaoCaixa(p));
    const QStringList l = linhas(p.Arquivo);
    // The title is matched as a whole line, blanks included: 13 before and 14 after its 27 letters
    // and spaces fill the 54 columns of a file.
    const int i = int(l.indexOf(QStringLiteral("             RESUMO DE MOEDA ESTRANGEIRA              ")));
    // indexOf gives -1 when the title is missing, and the slice below starts one line earlier, so
    // the index has to be above zero.
    ASSERT_GT(i, 0) << l.join(QLatin1Char('\n')).toStdString();
    // Eight lines, from the rule above the title to the rule that closes the section. Dollars kept
    // are 11 - 1 = 10,00, worth the 55,00 paid less the 10,00 of change, or 45,00. The short rule
    // sits under the last column: 30 blanks and ten dashes end at column 40, as the figures do.
    // l[i] is compared with itself because the search has already checked the title.
    compararLinhas(l.mid(i - 1, 8), {QString(54, QLatin1Char('-')), l[i], QString(54, QLatin1Char('-')),
                                     QStringLiteral("Moeda                   Valor  Valor(R$)"),
                                     QStringLiteral("DOLAR                   10,00      45,00"),
                                     QString(30, QLatin1Char(' ')) + QString(10, QLatin1Char('-')),
                                     QStringLiteral("Total                              45,00"), QString(54, QLatin1Char('-'))});
}
