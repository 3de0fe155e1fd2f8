// The agreement statements: the balance summary per agreement and the balances per customer
// account of the agreements with their export file.
#include "ContasTeste.h"
#include "customers/ImpressaoExtrato.h"

#include "customers/ExtratoConvenio.h"
#include "customers/ExtratoConvenioContas.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Seeds one store with three agreements, their customers' accounts, sales and payments, then
// checks what the statement queries return and how those rows become printed lines and export
// records. SetUp runs before each TEST_F, so those tests share the same amounts: 50,55 paid and
// 60,00 bought under agreement 3, and 20,00 bought on the open account of agreement 4. The queries
// take an agreement code, with 0 for all of them, and the formatters take the rows plus a fixed
// clock, so whole lines can be compared. The last test uses no data and checks the order of the
// parts of a print job.
class ExtratoConvenioTeste : public ContasTeste
{
protected:
    void SetUp() override
    {
        ContasTeste::SetUp();
        executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 3, 'METALURGICA')"));
        executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 4, 'ESCOLA')"));
        // No customer is linked to this agreement, yet the summary and the per-agreement query
        // still return it as a row at zero, hence the three rows they are expected to give.
        executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 5, 'SEM MOVIMENTO')"));
        // The registration has 18 characters, three more than its export field holds, and the card
        // number is shorter than its field, so one customer exercises both the cut and the zero
        // padding.
        membro(7, 3, QStringLiteral("00123"), QStringLiteral("MATRICULA-LONGA-18"));
        membro(8, 3);
        membro(9, 4);
        conta(1, 7);
        conta(2, 8);
        conta(3, 9);
        conta(4, 9, "F"); // settled: never counted
        // The fourth argument is the state of the sale, where F is a finished sale that counts; on
        // an account, as in the conta call above, F means settled.
        vendaConta(10, 1, dinheiro(60), "F", Dia.addDays(-3));
        vendaConta(11, 1, dinheiro(5), "C", Dia.addDays(-3)); // cancelled: no debit
        pagamento(1, 1, dinheiro(20.55), "N", Dia.addDays(-1));
        pagamento(2, 1, dinheiro(30), "N", Dia);   // payments only: listed with debit 0
        pagamento(2, 2, dinheiro(99), "S", Dia);   // cancelled
        vendaConta(12, 3, dinheiro(12.5), "F", Dia.addDays(-20)); // before the period
        vendaConta(13, 3, dinheiro(7.5), "F", Dia);
        // Finished and inside the period, so only the state of its account keeps this sale out of
        // the totals.
        vendaConta(14, 4, dinheiro(1000), "F", Dia);
    }
    // The customer has to be created first: the UPDATE that links him to the agreement would
    // otherwise match no row and raise no error.
    void membro(int cli, int cnv, const QString &cartao = {}, const QString &matricula = {})
    {
        cliente(cli);
        executar(QStringLiteral("UPDATE CADCLIENTE SET CNV_CODIGO = :N, CLI_CARTAO = :C, CLI_MATRICULA = :M WHERE LOJ_CODIGO = 1 AND CLI_CODIGO = :CLI"),
                 {{"N", cnv}, {"C", cartao}, {"M", matricula}, {"CLI", cli}});
    }
    // The last day is included: the 30,00 paid and the 7,50 sold on Dia count in the period's
    // results, while the 12,50 sold twenty days earlier does not.
    const ExtratoConvenio::Periodo periodo{Dia.addDays(-5), Dia};
    // One-digit hour, minute and second show that the printed and exported times are padded with
    // zeros: 09:08:07 and 090807.
    const QDateTime agora{QDate(2026, 5, 15), QTime(9, 8, 7)};
};

TEST_F(ExtratoConvenioTeste, SummaryAddsTheOpenAccountsOfEachAgreement)
{
    // Without a period the sales of any date count, so agreement 4 owes 12,50 + 7,50 = 20,00.
    const auto todas = ExtratoConvenio::Resumo(0, std::nullopt);
    ASSERT_TRUE(todas);
    ASSERT_EQ(todas->size(), 3u);
    EXPECT_EQ((*todas)[0].credito, dinheiro(50.55));
    EXPECT_EQ((*todas)[0].debito, dinheiro(60));
    EXPECT_EQ((*todas)[1].debito, dinheiro(20)); // the settled account's 1000,00 is not counted
    EXPECT_TRUE(ExtratoConvenio::TemPendencia(*todas));
    const QStringList t = ExtratoConvenio::LinhasResumo(*todas, std::nullopt, 48, agora);
    EXPECT_EQ(t.mid(0, 6),
              (QStringList{QStringLiteral("        CONVENIO - POR PERIODO RESUMIDO         "),
                           QStringLiteral("Data: 15/05/2026          Hora: 09:08:07"), QStringLiteral("Periodo: TODOS "), QString(48, QLatin1Char('-')),
                           QStringLiteral("Convenio        (+)Credito  (-)Debito      Saldo"),
                           QStringLiteral("3 - METALURGICA      50,55      60,00      -9,45")}));
    // The agreement without movement is left out of the lines, not of the totals.
    EXPECT_EQ(t.mid(6), (QStringList{QStringLiteral("4 - ESCOLA            0,00      20,00     -20,00"), QString(48, QLatin1Char('-')),
                                    QStringLiteral("Saldo Total          50,55      80,00     -29,45"), QString(48, QLatin1Char('-'))}));
    // The period leaves the older sale out; one agreement by its code.
    const auto periodoEscola = ExtratoConvenio::Resumo(4, periodo);
    ASSERT_TRUE(periodoEscola);
    ASSERT_EQ(periodoEscola->size(), 1u);
    EXPECT_EQ(periodoEscola->front().debito, dinheiro(7.5));
    EXPECT_EQ(ExtratoConvenio::LinhasResumo(*periodoEscola, periodo, 40, agora)[2], QStringLiteral("Periodo: 09/05/2026 ate 14/05/2026"));
}

// Per open account: every open account of the agreements (settled ones never), all its finished
// sales and payments not cancelled, whatever the date; blocks per agreement and the overall total.
TEST_F(ExtratoConvenioTeste, DetailedStatementListsEachOpenAccountUnderItsAgreement)
{
    const auto contas = ExtratoConvenioDetalhado::Consultar(0);
    ASSERT_TRUE(contas);
    ASSERT_EQ(contas->size(), 3u);
    EXPECT_EQ((*contas)[0].DEBITO, dinheiro(60));
    EXPECT_EQ((*contas)[0].CREDITO, dinheiro(20.55));
    EXPECT_EQ((*contas)[1].CREDITO, dinheiro(30));
    EXPECT_EQ((*contas)[2].DEBITO, dinheiro(20)); // the older sale counts too
    // The report asks this function for the name that goes with an agreement code.
    const auto nomes = [](int c) { return c == 3 ? QStringLiteral("METALURGICA") : QStringLiteral("ESCOLA"); };
    const QStringList t = ExtratoConvenioDetalhado::Relatorio(*contas, 48, agora, nomes);
    const QString regua(48, QLatin1Char('-'));
    // The title is searched as a whole line padded to the width. indexOf gives -1 when it is
    // missing, so the assertion below must stop the test before the offsets are used.
    const int inicio = int(t.indexOf(QStringLiteral("METALURGICA").leftJustified(48)));
    ASSERT_GT(inicio, 0);
    EXPECT_EQ(t.mid(inicio - 2, 2), (QStringList{QStringLiteral("Cliente            Credito     Debito      Saldo"), regua}));
    // Agreement 3 has two accounts, so its title, a rule and two account lines fill the positions
    // from inicio to inicio + 3; the rule that closes the block is at inicio + 4 and the next
    // title follows it.
    EXPECT_EQ(t.mid(inicio + 4, 3), (QStringList{regua, QStringLiteral("ESCOLA").leftJustified(48), regua}));
    EXPECT_EQ(t.mid(t.size() - 2), (QStringList{QStringLiteral("Totalizacao Conv     50,55      80,00     -29,45"), regua}));
    // One agreement only; every line of the narrow layout fits its 40 columns.
    const auto escola = ExtratoConvenioDetalhado::Consultar(4);
    ASSERT_TRUE(escola);
    EXPECT_EQ(escola->size(), 1u);
    for (const QString &l : ExtratoConvenioDetalhado::Relatorio(*contas, 40, agora, nomes))
        EXPECT_LE(l.size(), 40) << l.toStdString();
}

// Per agreement: every agreement of the store, the one without customers at zero, with running
// totals between the agreements and the overall balance at the end.
TEST_F(ExtratoConvenioTeste, StatementPerAgreementKeepsRunningTotals)
{
    const auto convenios = ExtratoConvenioPorCliente::Consultar(0);
    ASSERT_TRUE(convenios);
    ASSERT_EQ(convenios->size(), 3u);
    EXPECT_EQ((*convenios)[0].CREDITO, dinheiro(50.55));
    EXPECT_EQ((*convenios)[1].DEBITO, dinheiro(20));
    EXPECT_EQ((*convenios)[2].CREDITO, Currency());
    const QStringList t = ExtratoConvenioPorCliente::Relatorio(*convenios, 48, agora);
    const QString regua(48, QLatin1Char('-'));
    // The total under an agreement accumulates from the top of the report: 60,00 of debit after
    // the first one, then 60,00 + 20,00 = 80,00 in the closing lines checked below.
    EXPECT_EQ(t.mid(3, 6), (QStringList{QStringLiteral("Convenio           Credito     Debito      Saldo"),
                                       QStringLiteral("3 - METALURGICA      50,55      60,00      -9,45"), regua,
                                       QStringLiteral("Total Convenio       50,55      60,00      -9,45"), regua,
                                       QStringLiteral("4 - ESCOLA            0,00      20,00     -20,00")}));
    // The closing balance prints no credit or debit: its label fills 40 columns and the amount
    // takes the last 8.
    EXPECT_EQ(t.mid(t.size() - 6), (QStringList{regua, QStringLiteral("Total Convenio       50,55      80,00     -29,45"), regua, regua,
                                               QStringLiteral("Saldo Total").leftJustified(40) + QStringLiteral("  -29,45"), regua}));
    for (const QString &l : ExtratoConvenioPorCliente::Relatorio(*convenios, 40, agora))
        EXPECT_LE(l.size(), 40) << l.toStdString();
}

TEST_F(ExtratoConvenioTeste, AgreementsThatNetToZeroHaveNothingToShow)
{
    // One agreement is 10,00 in credit and the other owes 10,00. The answer depends on the sum
    // over all rows, not on each row, so these two cancel out and an empty list counts as nothing
    // pending.
    std::vector<ExtratoConvenio::LinhaResumo> l{{3, QStringLiteral("A"), dinheiro(10), dinheiro(0)}, {4, QStringLiteral("B"), dinheiro(0), dinheiro(10)}};
    EXPECT_FALSE(ExtratoConvenio::TemPendencia(l));
    EXPECT_FALSE(ExtratoConvenio::TemPendencia({}));
    // One cent is enough: 10,00 - 9,99 leaves 0,01, which is pending.
    l[1].debito = dinheiro(9.99);
    EXPECT_TRUE(ExtratoConvenio::TemPendencia(l));
}

TEST_F(ExtratoConvenioTeste, BalancesPerCustomerAreGroupedByAgreementWithTotals)
{
    // One row for each open account with movement in the period, ordered by agreement. The settled
    // account of customer 9 adds no row, so he appears once.
    const auto linhas = ExtratoConvenio::PorCliente(0, periodo);
    ASSERT_TRUE(linhas);
    ASSERT_EQ(linhas->size(), 3u);
    EXPECT_FALSE((*linhas)[0].soPagamento);
    EXPECT_TRUE((*linhas)[1].soPagamento); // paid in the period, never bought
    EXPECT_EQ((*linhas)[1].credito, dinheiro(30));
    EXPECT_EQ((*linhas)[1].debito, Currency());
    EXPECT_EQ((*linhas)[2].debito, dinheiro(7.5));
    const auto t = ExtratoConvenio::LinhasPorCliente(*linhas, periodo, 40, agora);
    ASSERT_TRUE(t);
    const QString tr(40, QLatin1Char('-'));
    // At 40 columns the first column has 8 characters, which cuts names and labels alike: "7 -
    // CLIE", "Total Ge". The general total adds the two agreements: 60,00 + 7,50 = 67,50 of debit
    // against 50,55 of credit leaves -16,95.
    EXPECT_EQ(*t, (QStringList{QStringLiteral("     CONVENIO POR PERIODO E CLIENTE     "), QStringLiteral("Data: 15/05/2026          Hora: 09:08:07"),
                               QStringLiteral("Periodo: 09/05/2026 ate 14/05/2026"), tr,
                               QStringLiteral("CONVENIO: METALURGICA                   "), tr,
                               QStringLiteral("Cliente (+)Credito  (-)Debito      Saldo"), tr,
                               QStringLiteral("7 - CLIE     20,55      60,00     -39,45"), QStringLiteral("8 - CLIE     30,00       0,00      30,00"), tr,
                               QStringLiteral("Tot Conv     50,55      60,00      -9,45"), tr, QStringLiteral("CONVENIO: ESCOLA                        "), tr,
                               QStringLiteral("Cliente (+)Credito  (-)Debito      Saldo"), tr,
                               QStringLiteral("9 - CLIE      0,00       7,50      -7,50"), tr, QStringLiteral("Tot Conv      0,00       7,50      -7,50"), tr,
                               QStringLiteral("Total Ge     50,55      67,50     -16,95"), tr}));
    // One agreement prints no general total.
    const auto escola = ExtratoConvenio::PorCliente(4, periodo);
    ASSERT_TRUE(escola);
    // The 40-column layout cuts this label to "Total Ge", so looking for the whole label only
    // means something at 48 columns.
    EXPECT_FALSE(ExtratoConvenio::LinhasPorCliente(*escola, periodo, 48, agora)->join('\n').contains(QStringLiteral("Total Geral")));
}

TEST_F(ExtratoConvenioTeste, ExportFileHasFixedWidthRecordsAndIsReplacedWhole)
{
    const auto linhas = ExtratoConvenio::PorCliente(0, periodo);
    ASSERT_TRUE(linhas);
    const auto r = ExtratoConvenio::RegistrosExportacao(*linhas, QString(), periodo, agora);
    ASSERT_TRUE(r);
    // A header, three customer records and a trailer.
    ASSERT_EQ(r->size(), 5);
    EXPECT_EQ((*r)[0], QStringLiteral("0001000") + QStringLiteral("20260515") + QStringLiteral("090807") + QStringLiteral("000000")
                           + QStringLiteral("20260509") + QStringLiteral("20260514"));
    // The balance owed keeps its 12 characters with the minus sign first; the registration is cut to 15.
    EXPECT_EQ((*r)[1], QStringLiteral("3000003000000007000000000000123MATRICULA-LONGA000000002055000000006000-00000003945"));
    // A customer without card or registration keeps the record's width: the card field is filled
    // with 15 zeros and the registration with 15 blanks. Amounts are in cents without a separator,
    // so 30,00 is written as 3000 after its zeros.
    EXPECT_EQ((*r)[2], QStringLiteral("3000003000000008000000000000000               000000003000000000000000000000003000"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ((*r)[i].size(), 82) << i;
    // The trailer carries the 3 customer records and the 5 records in all, then credit, debit and
    // balance in 15 characters each. The minus sign takes one of the 15, so 13 + 45 gives the 58
    // checked below.
    EXPECT_EQ((*r)[4], QStringLiteral("9000003000005") + QStringLiteral("000000000005055") + QStringLiteral("000000000006750")
                           + QStringLiteral("-00000000001695"));
    EXPECT_EQ((*r)[4].size(), 58);
    // The agreement asked for starts at position 21, after 7 characters of prefix, 8 of date and 6
    // of time; it is 000000 when the export covers them all.
    EXPECT_EQ(ExtratoConvenio::RegistrosExportacao(*linhas, QStringLiteral("3"), periodo, agora)->front().mid(21, 6), QStringLiteral("000003"));

    // Declared before the QFile objects, so it is destroyed after them and the folder is removed
    // once they are closed.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ContaCliente.TXT"));
    QFile antigo(arquivo);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    // The old content must be longer than the new to prove the replacement: the records take 43 +
    // 3 x 82 + 58 = 347 bytes plus 10 of line ends, 357 in all, so a file not truncated would
    // still end in x.
    antigo.write(QByteArray(500, 'x'));
    antigo.close();
    QString erro;
    ASSERT_TRUE(ExtratoConvenio::GravarArquivo(arquivo, *r, erro)) << erro.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dados = f.readAll();
    // The last record ends in CR LF too. Latin-1 writes one byte per character, which keeps the
    // fixed widths in the file.
    EXPECT_EQ(dados, r->join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    // The folder "nao" does not exist and is not created: the call returns false and leaves a
    // message in erro.
    EXPECT_FALSE(ExtratoConvenio::GravarArquivo(pasta.filePath(QStringLiteral("nao/existe.txt")), *r, erro));
    EXPECT_FALSE(erro.isEmpty());
}

// How each statement heads and ends its job: the common one heads a thermal printer's job and ends
// any other's with the store's header; the agreement reports per period and per customer do the
// reverse; the detailed agreement statement carries no header; the per-customer agreement
// statement at 40 columns opens with the expanded-off sequence.
TEST(OrdemImpressaoExtrato, EachStatementHeadsAndEndsItsJobAsItsScreenSays)
{
    using ImpressaoExtrato::Forma;
    using P = ImpressaoExtrato::Parte;
    // One print job: the statement's form, whether the printer is thermal, whether a cut is asked
    // for, the columns, and the parts expected in order.
    struct Caso
    {
        const char *nome;
        Forma forma;
        bool termica, corte;
        int largura;
        std::vector<P> ordem;
    };
    // Forma members left out keep their defaults. The detailed case asks for a cut but its form
    // refuses it, so none is expected. The last two cases differ only in width: the expanded-off
    // part appears at 40 columns and not at 48.
    const Caso casos[] = {
        {"common, thermal", Forma{}, true, true, 48, {P::Cabecalho, P::Linhas, P::Corte}},
        {"common, other", Forma{}, false, true, 48, {P::Linhas, P::Corte, P::Cabecalho}},
        {"per period, thermal", Forma{.cabecalhoAntesNaoTermica = true}, true, false, 48, {P::Linhas, P::Cabecalho}},
        {"per period, other", Forma{.cabecalhoAntesNaoTermica = true}, false, false, 48, {P::Cabecalho, P::Linhas}},
        {"detailed, other", Forma{.cabecalho = false, .corte = false}, false, true, 48, {P::Linhas}},
        {"per customer, 40", Forma{.expandidoPrimeiro = true}, true, false, 40, {P::Expandido, P::Cabecalho, P::Linhas}},
        {"per customer, 48", Forma{.expandidoPrimeiro = true}, true, false, 48, {P::Cabecalho, P::Linhas}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ImpressaoExtrato::Ordem(c.forma, c.termica, c.corte, c.largura), c.ordem) << c.nome;
}

} // namespace
