// ECFR06 and ECFR07: the legal registers of the printer's other documents and coupon payments, one
// row per document: a second record of the same document (a recovery recording again what was
// recorded before a crash) is skipped, and a database made before the keys gets them.
#include "EcfTeste.h"

#include "core/db/Schema.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "sale/model/TMD.h"

#include <QTime>

#include <functional>
#include <vector>

// Fixture of these tests. Each one starts with a printer that has already issued a document and
// with md carrying that printer's serial, so rows can be recorded without a sale having been made
// first.
class RegistrosTeste : public EcfTeste
{
protected:
    // The base SetUp has to run first, since md is used right after it. A failed assertion here is
    // fatal, so googletest doesn't run the test body on a half-prepared printer.
    void SetUp() override
    {
        EcfTeste::SetUp();
        ASSERT_TRUE(Untbematech::Bem1_LeituraX()); // a first document and an open day
        // RegistrarECFR06 receives no serial number, yet its rows are expected to carry this one.
        // The RegistrarECFR07 calls pass theirs in NumSerie.
        md->sNumeroSerieECF = serieImpressora();
        md->iNumeroECF = 1;
    }
    // Fetches the R06 row by document number alone, which is enough because a test works with a
    // single printer. A googletest ASSERT needs a function returning void, so a failed query is
    // only noted here and the dataset is returned anyway. Callers check RecordCount where the row
    // might be absent or repeated.
    DataSetPtr linha(const QString &coo)
    {
        DataSetPtr ds;
        EXPECT_EQ(md->Consultar("SELECT * FROM ECFR06 WHERE R06_COO = :COO", ds, 3, {{"COO", coo}}), TMDDatabase::rsOk);
        return ds;
    }
};

// Records one document of each kind and checks which of the two counters, GRG and CDC, comes from
// the printer and which is stored as zeros.
TEST_F(RegistrosTeste, TheKindDecidesWhichCountersAreKept)
{
    // The letter 'A' expected in R06_MFADICIONAL below comes from this row. It has to exist before
    // the first record is made; without a CADECF row the column stays blank.
    executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_MFADICIONAL) VALUES (1, :S, 'A')",
             {{"S", serieImpressora()}});
    ASSERT_TRUE(Untbematech::Bem1_AbrirRelGerencial()); // moves the report counter
    ASSERT_TRUE(Untbematech::Bem1_FecharCupomNFV(false));
    QString grg;
    ASSERT_TRUE(Untecf::NumeroGRG(2, grg));
    // With a zero report counter, the kinds that keep the reading would look the same as those
    // that store "000000", and the table below would prove nothing.
    ASSERT_NE(grg.toInt(), 0);

    // A null pointer means that the column must hold the printer's own reading; a text is the
    // fixed value expected. So RG keeps the GRG but has CDC "0000", CC does the reverse, CN keeps
    // neither, and NC and CM keep both. Each case has its own COO, otherwise the second would be
    // skipped as a repeat of the first.
    struct { const char *tipo, *coo, *grg, *cdc; } casos[] = {
        {"CN", "000101", "000000", "0000"},
        {"RG", "000102", nullptr, "0000"},
        {"CC", "000103", "000000", nullptr},
        {"NC", "000104", nullptr, nullptr},
        {"CM", "000105", nullptr, nullptr},
    };
    QString cdc;
    ASSERT_TRUE(Untecf::NumeroCDC(2, cdc));
    for (const auto &c : casos) {
        ASSERT_TRUE(Untpafecf::RegistrarECFR06(2, c.tipo, c.coo, "000007"));
        const DataSetPtr ds = linha(c.coo);
        ASSERT_EQ(ds->RecordCount(), 1) << c.tipo;
        EXPECT_EQ(ds->FieldByName("R06_GRG").asString(), c.grg ? QString(c.grg) : grg.trimmed()) << c.tipo;
        EXPECT_EQ(ds->FieldByName("R06_CDC").asString(), c.cdc ? QString(c.cdc) : cdc.trimmed()) << c.tipo;
        EXPECT_EQ(ds->FieldByName("R06_STATUS").asString(), "A");
        EXPECT_EQ(ds->FieldByName("R06_MFADICIONAL").asString(), "A");
        EXPECT_EQ(ds->FieldByName("R06_GNF").asString(), "000007");
        // The serial is read back with its trailing blanks, so the expected text is filled up to
        // 20 characters. Comparing with the bare serial would fail for a shorter one.
        EXPECT_EQ(ds->FieldByName("R06_NUMFABRICACAO").asString(), serieImpressora().leftJustified(20));
        // An open row, status "A", has an opening date but no issue date yet. Finishing it is what
        // fills the issue date.
        EXPECT_TRUE(ds->FieldByName("R06_DATAEMISSAO").isNull());
        EXPECT_EQ(ds->FieldByName("R06_DATAABERTURA").asDate(), QDate::currentDate());
    }
}

// Finishes the same row twice, first without a moment and then with one, to show where the issue
// date and time come from in each case.
TEST_F(RegistrosTeste, FinishingKeepsTheGivenMomentOrTheOpeningOne)
{
    ASSERT_TRUE(Untpafecf::RegistrarECFR06(2, "CN", "", "")); // COO and GNF read from the printer
    QString coo;
    // Recording a row prints nothing, so the printer still reports the COO that the record has
    // just read, and that number finds the row.
    ASSERT_TRUE(Untecf::NumeroCupom(2, coo));
    const DataSetPtr aberta = linha(coo);
    ASSERT_EQ(aberta->RecordCount(), 1);
    EXPECT_TRUE(aberta->FieldByName("R06_MFADICIONAL").asString().trimmed().isEmpty()); // no CADECF row

    // With empty date and time, the issue moment is copied from the opening one, so the two pairs
    // of columns must be equal.
    ASSERT_TRUE(Untpafecf::FinalizarECFR06(2, coo, "", ""));
    const DataSetPtr f = linha(coo);
    EXPECT_EQ(f->FieldByName("R06_STATUS").asString(), "F");
    EXPECT_EQ(f->FieldByName("R06_DATAEMISSAO").asDate(), f->FieldByName("R06_DATAABERTURA").asDate());
    EXPECT_EQ(f->FieldByName("R06_HORAEMISSAO").asTime(), f->FieldByName("R06_HORAABERTURA").asTime());

    // The date text is day first with a two-digit year: "01/02/26" becomes 1 February 2026, not 2
    // January. The row is already finished at this point, and finishing it again still replaces
    // the date.
    ASSERT_TRUE(Untpafecf::FinalizarECFR06(2, coo, "01/02/26", "10:11:12"));
    EXPECT_EQ(linha(coo)->FieldByName("R06_DATAEMISSAO").asDate(), QDate(2026, 2, 1));
    // A COO without a row gives false, so a caller can tell that nothing was finished.
    EXPECT_FALSE(Untpafecf::FinalizarECFR06(2, "999999", "", ""));
}

// Covers the closing of rows that nobody finished. The result is false when there is no open row
// and true when one was closed.
TEST_F(RegistrosTeste, RowsLeftOpenAreFinishedTwoMinutesAfterTheirOpening)
{
    EXPECT_FALSE(Untpafecf::FinalizarECFR06Abertos(2)); // nothing open
    ASSERT_TRUE(Untpafecf::RegistrarECFR06(2, "CN", "000201", "1"));
    // Sets the opening just before midnight to show the wrap: 23:59:00 plus two minutes gives
    // 00:01:00, while the issue date stays that of the opening, 4 March.
    executar("UPDATE ECFR06 SET R06_HORAABERTURA = '23:59:00', R06_DATAABERTURA = '2026-03-04' WHERE R06_COO = '000201'");
    EXPECT_TRUE(Untpafecf::FinalizarECFR06Abertos(2));
    const DataSetPtr ds = linha("000201");
    EXPECT_EQ(ds->FieldByName("R06_STATUS").asString(), "F");
    EXPECT_EQ(ds->FieldByName("R06_DATAEMISSAO").asDate(), QDate(2026, 3, 4));
    EXPECT_EQ(ds->FieldByName("R06_HORAEMISSAO").asTime(), QTime(0, 1, 0));
}

// Two payments of one coupon are recorded and then refunded by a single call, which also shows how
// the amounts are read from text.
TEST_F(RegistrosTeste, PaymentsOfACancelledCouponAreMarkedRefunded)
{
    // The amount is text with a decimal comma: "12,50" is stored as 12.50. ZerarGNF makes the row
    // carry "000000" as its GNF instead of a reading from the printer.
    ASSERT_TRUE(Untpafecf::RegistrarECFR07({.Modelo = 2, .NumSerie = serieImpressora(), .COO = "000301",
                                            .CCF = "000010", .MeioPagto = "Dinheiro", .NumFina = 1, .Valor = "12,50",
                                            .ZerarGNF = true}));
    // The dot separates thousands and a single decimal digit is enough: "1.234,5" is stored as
    // 1234.50. The different NumFina makes this a second row of the same coupon.
    ASSERT_TRUE(Untpafecf::RegistrarECFR07({.Modelo = 2, .NumSerie = serieImpressora(), .COO = "000301",
                                            .CCF = "000010", .MeioPagto = "Cartao", .NumFina = 2, .Valor = "1.234,5",
                                            .ZerarGNF = true}));
    DataSetPtr ds;
    ASSERT_EQ(md->Consultar("SELECT R07_VLRPAGO, R07_GNF, R07_DATA FROM ECFR07 ORDER BY R07_NUMFINA", ds, 3), 1);
    ASSERT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->FieldByName("R07_VLRPAGO").asCurrency(), Currency::fromString("12.50"));
    EXPECT_EQ(ds->FieldByName("R07_GNF").asString(), "000000");
    // A payment is dated with md->dCAI_DATA, whereas the opening date of an R06 row is checked
    // against the calendar day.
    EXPECT_EQ(ds->FieldByName("R07_DATA").asDate(), md->dCAI_DATA);
    ds->Next();
    EXPECT_EQ(ds->FieldByName("R07_VLRPAGO").asCurrency(), Currency::fromString("1234.50"));

    // The call names the coupon and none of its payments, so both rows must turn to 'S'. The
    // refunded amount remains 0: the refund is shown by the flag alone.
    ASSERT_TRUE(Untpafecf::CancelarECFR07(1, "000301", 3, 3));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR07 WHERE R07_ESTORNO = 'S' AND R07_VLRESTORNADO = 0"), 2);
}

// With the printer off, an R06 record fails as a whole even though COO and GNF are both given.
// This differs from a single refused counter, after which the row is still written.
TEST_F(RegistrosTeste, AFailedPrinterReadingRecordsNothing)
{
    simular("ligada", "0");
    // The driver waits three times for the printer to come back, then gives up.
    const QString verificando = QStringLiteral("Aguarde, verificando a impressora...");
    const QString continua = QStringLiteral("A impressora fiscal continua DESLIGADA ou OFF-LINE (erro de comunicação). Por "
                                            "favor, verifique se ela está ligada, on-line e o cabo de dados dela.");
    // The messages are expected in this order: the first warning, then three checks with the
    // "continua" warning between them, six in all. They are queued before the call because they
    // appear while it runs.
    prompter->esperarMensagem(QStringLiteral("Impressora fiscal desligada ou off-line (erro de comunicação). Por favor, "
                                             "verifique se ela está ligada, on-line e o cabo de dados dela."))
        .esperarMensagem(verificando)
        .esperarMensagem(continua)
        .esperarMensagem(verificando)
        .esperarMensagem(continua)
        .esperarMensagem(verificando);
    EXPECT_FALSE(Untpafecf::RegistrarECFR06(2, "CN", "000009", "1"));
    simular("ligada", "1");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06"), 0);
}

// The INSERT refused (a value wider than its column): the register says so instead of "recorded".
TEST_F(RegistrosTeste, ARefusedInsertIsNotReportedAsRecorded)
{
    // Thirty digits are too wide for the column in either table. The text is used as COO in the
    // R06 record and as payment method in the R07 one.
    const QString largo(30, QLatin1Char('9'));
    // One message for each of the two refused inserts: the database error is shown to the operator
    // besides the false result.
    prompter->esperarMensagemContendo("string right truncation").esperarMensagemContendo("string right truncation");
    EXPECT_FALSE(Untpafecf::RegistrarECFR06(2, "CN", largo, "1"));
    EXPECT_FALSE(Untpafecf::RegistrarECFR07({.Modelo = 2, .NumSerie = serieImpressora(), .COO = "000301",
                                             .CCF = "000010", .MeioPagto = largo, .NumFina = 1, .Valor = "12,50",
                                             .ZerarGNF = true}));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR07"), 0);
}

// A counter the printer does not give leaves its column as the caller gave it: the document or
// payment is recorded all the same, since nothing would record it later.
TEST_F(RegistrosTeste, AFailedCounterReadingStillRecordsTheDocumentOrPayment)
{
    // The serial and the counters are read while the printer still answers, because one of the
    // cases below switches it off and the expected values must not depend on it.
    const QString serie = serieImpressora();
    QString cooImpressora, ccfImpressora;
    ASSERT_TRUE(Untecf::NumeroCupom(2, cooImpressora));
    ASSERT_TRUE(Untecf::NumeroCCF(2, ccfImpressora));
    // What the driver tells the operator of a refused reading, and of a printer off-line (it waits
    // three times for the printer to come back, then gives up).
    const QStringList recusada{QStringLiteral("Parâmetro inválido passado na função do ECF.")};
    const QString verificando = QStringLiteral("Aguarde, verificando a impressora...");
    const QString continua = QStringLiteral("A impressora fiscal continua DESLIGADA ou OFF-LINE");
    const QStringList desligada{QStringLiteral("Impressora fiscal desligada ou off-line"), verificando, continua, verificando,
                                continua, verificando};
    // One printer condition, the record attempted under it and the row it must leave. The values
    // in esperado follow the order of the columns in the SELECT, since they are compared by
    // position.
    struct Caso {
        const char *nome;
        const char *chave, *valor; // the printer's condition
        QStringList avisos;        // what the operator is told, in order
        std::function<bool()> registrar;
        const char *sql;          // the row recorded
        QStringList esperado;     // its columns
    };
    // The lambdas hold serie by reference, which is valid because they are called in the loop
    // below, while it still exists. In the first case the empty GNF asks for a reading; that
    // fails, so the column stays empty while the fixed GRG "000000" and status "A" are written as
    // usual.
    const std::vector<Caso> casos{
        {"document, GNF reading fails", "falha", "gnf", recusada, [] { return Untpafecf::RegistrarECFR06(2, "CN", "000601", ""); },
         "SELECT R06_GNF, R06_GRG, R06_STATUS FROM ECFR06 WHERE R06_COO = '000601'", {"", "000000", "A"}},
        {"payment, GNF reading fails", "falha", "gnf", recusada,
         [&] {
             // No GNF is given and ZerarGNF is false, so the GNF has to be read. The refused
             // reading leaves it empty, and the given CCF and payment method are kept.
             return Untpafecf::RegistrarECFR07({.Modelo = 2, .NumSerie = serie, .COO = "000602", .CCF = "000020",
                                                .MeioPagto = "Dinheiro", .NumFina = 1, .Valor = "1,00", .ZerarGNF = false});
         },
         "SELECT R07_GNF, R07_CCF, R07_MEIOPGTO FROM ECFR07 WHERE R07_COO = '000602'", {"", "000020", "Dinheiro"}},
        {"payment, GNF given, its COO and CCF read", "falha", "", {},
         [&] {
             // The empty "falha" means no failure. The given GNF is kept as it is, and the COO and
             // CCF left out are filled with what the printer reports.
             return Untpafecf::RegistrarECFR07({.Modelo = 2, .NumSerie = serie, .GNF = "000031", .MeioPagto = "Dinheiro",
                                                .NumFina = 2, .Valor = "2,00", .ZerarGNF = false});
         },
         "SELECT R07_GNF, R07_COO, R07_CCF FROM ECFR07 WHERE R07_NUMFINA = 2",
         {"000031", cooImpressora.trimmed(), ccfImpressora.trimmed()}},
        {"payment, the printer off-line", "ligada", "0", desligada,
         [&] {
             // ZerarGNF supplies the GNF without the printer, so it is "000000" even off-line. COO
             // and CCF can't be read and stay empty, yet the payment is recorded and the result is
             // true.
             return Untpafecf::RegistrarECFR07(
                 {.Modelo = 2, .NumSerie = serie, .MeioPagto = "Dinheiro", .NumFina = 3, .Valor = "3,00", .ZerarGNF = true});
         },
         "SELECT R07_GNF, R07_COO, R07_CCF FROM ECFR07 WHERE R07_NUMFINA = 3", {"000000", "", ""}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        simular(c.chave, QString::fromLatin1(c.valor));
        for (const QString &aviso : c.avisos)
            prompter->esperarMensagemContendo(aviso);
        // The result is only checked after the printer has been put back to normal, so a case that
        // fails doesn't leave its condition to the next one.
        const bool registrado = c.registrar();
        // Checked in each round, so that a message that never came is reported under the case that
        // expected it.
        prompter->verificarPendentes();
        // Both settings are restored whichever one the case changed.
        simular("falha", QString());
        simular("ligada", "1");
        EXPECT_TRUE(registrado);
        DataSetPtr ds;
        ASSERT_EQ(md->Consultar(QString::fromLatin1(c.sql), ds, 3), TMDDatabase::rsOk);
        ASSERT_EQ(ds->RecordCount(), 1);
        QStringList obtido;
        for (int i = 0; i < c.esperado.size(); ++i)
            obtido << ds->Field(i).asString().trimmed();
        EXPECT_EQ(obtido, c.esperado);
    }
}

// What identifies a document is its COO, not its kind or GNF. A repeat returns true, as the
// document is in the register, but changes nothing in the first row.
TEST_F(RegistrosTeste, ASecondRecordOfTheSameDocumentIsSkippedAndTheFirstStands)
{
    ASSERT_TRUE(Untpafecf::RegistrarECFR06(2, "CN", "000401", "000007"));
    // Both kind and GNF differ from the first record, so the check for 'CN' and '000007' below
    // proves that the row was neither replaced nor updated.
    EXPECT_TRUE(Untpafecf::RegistrarECFR06(2, "RG", "000401", "000008")) << "the document is recorded";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_COO = '000401'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_COO = '000401' AND R06_DENOMINACAO = 'CN' "
                     "AND R06_GNF = '000007'"),
              1);
    ASSERT_TRUE(Untpafecf::RegistrarECFR06(2, "CN", "000402", "000009")); // another document
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06"), 2);

    // Payments: one row per position of the coupon.
    auto pagamento = [this](int numero, const char *valor) {
        return DadosECFR07{.Modelo = 2, .NumSerie = serieImpressora(), .COO = "000403", .CCF = "000010",
                           .MeioPagto = "Dinheiro", .NumFina = numero, .Valor = valor, .ZerarGNF = true};
    };
    ASSERT_TRUE(Untpafecf::RegistrarECFR07(pagamento(1, "10,00")));
    // Same coupon and same position with another amount: accepted as already recorded, and the
    // stored value stays 10. Position 2 in the next call gets a row of its own.
    EXPECT_TRUE(Untpafecf::RegistrarECFR07(pagamento(1, "99,00")));
    ASSERT_TRUE(Untpafecf::RegistrarECFR07(pagamento(2, "5,00")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = '000403'"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = '000403' AND R07_NUMFINA = 1 AND R07_VLRPAGO = 10"), 1);
}

// A coupon's closing records its payments in one transaction of its own: others see none of them
// until the closing ends, then all; a closing left half-way (an exception) records none. The
// printer's letter is looked up once and goes on every row; a payment recorded twice stays one.
TEST_F(RegistrosTeste, AClosingsPaymentsAreCommittedTogetherWhenTheClosingEnds)
{
    executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_MFADICIONAL) VALUES (1, :S, 'B')", {{"S", serieImpressora()}});
    auto pagamento = [this](const char *coo, int numero, const char *valor) {
        return DadosECFR07{.Modelo = 2, .NumSerie = serieImpressora(), .COO = coo, .CCF = "000020",
                           .MeioPagto = "Dinheiro", .NumFina = numero, .Valor = valor, .ZerarGNF = true};
    };
    struct Caso { const char *coo; bool concluida; int linhas; };
    // The first coupon's closing is concluded and must leave two rows; the second goes out of
    // scope without concluir and must leave none.
    for (const Caso &c : {Caso{"000501", true, 2}, Caso{"000502", false, 0}}) {
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = '%1'").arg(c.coo);
        {
            // The inner block sets the lifetime of the batch. While it exists, RegistrarECFR07
            // writes into its transaction, and leaving the block without concluir discards those
            // rows. The final count must therefore come after the closing brace.
            Untpafecf::LoteECFR07 fechamento;
            ASSERT_TRUE(Untpafecf::RegistrarECFR07(pagamento(c.coo, 1, "10,00")));
            ASSERT_TRUE(Untpafecf::RegistrarECFR07(pagamento(c.coo, 2, "5,00")));
            // The repeat is recognised although the first record of position 2 isn't committed
            // yet, so the search for an existing payment has to see the batch's own rows.
            EXPECT_TRUE(Untpafecf::RegistrarECFR07(pagamento(c.coo, 2, "7,00"))) << "the payment is recorded";
            EXPECT_EQ(contar(contagem), 0) << c.coo;
            if (c.concluida) {
                EXPECT_TRUE(fechamento.concluir());
            }
        }
        EXPECT_EQ(contar(contagem), c.linhas) << c.coo;
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = '000501' AND R07_MFADICIONAL = 'B'"), 2);
    // 10 + 5 = 15 shows that the repeated payment of 7 neither replaced the 5, which would give
    // 17, nor was added, which would give 22.
    EXPECT_EQ(contar("SELECT SUM(R07_VLRPAGO) FROM ECFR07 WHERE R07_COO = '000501'"), 15);
    // Outside a closing, each payment is committed as it comes.
    ASSERT_TRUE(Untpafecf::RegistrarECFR07(pagamento("000503", 1, "3,00")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = '000503'"), 1);
}

// Follows a coupon's payments from the journal to the register: the list is turned into journal
// text and back into records, the missing ones are written, and finally all are refunded.
TEST_F(RegistrosTeste, TheRecoveryWritesOnlyTheMissingPaymentsOfAClosedCouponFromItsJournal)
{
    executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_MFADICIONAL) VALUES (1, :S, 'C')", {{"S", serieImpressora()}});
    QList<tFinalizadores> finalizadores(2);
    finalizadores[0].ECF_DESCRICAO = QStringLiteral("Dinheiro");
    finalizadores[0].Valor = Currency::fromString("10.00");
    finalizadores[1].ECF_DESCRICAO = QStringLiteral("Cartao");
    finalizadores[1].Valor = Currency::fromString("1234.50");
    // What the closing's journal carries (the values pass through its text).
    const QMap<QString, QString> journal = Untpafecf::PagamentosJournal(serieImpressora(), "000601", "000030", finalizadores);
    const QList<DadosECFR07> pagamentos = Untpafecf::PagamentosDoJournal(journal);
    ASSERT_EQ(pagamentos.size(), 2);
    EXPECT_TRUE(Untpafecf::PagamentosDoJournal({}).isEmpty()) << "a journal of another step names no payment";

    // The printer took the first payment and the process died after its record, before the second.
    ASSERT_TRUE(Untpafecf::RegistrarECFR07(pagamentos.first()));
    const char *total = "SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = '000601' AND R07_CCF = '000030' AND R07_MFADICIONAL = 'C'";
    // The first round finds payment 1 and writes only payment 2; the second writes nothing and
    // still succeeds. The table holds two rows after both rounds.
    for (int esperados : {1, 0}) { // a second recovery finds every record there
        // Neither round expects -1, so a call that leaves the count unset fails the check.
        int escritos = -1;
        ASSERT_TRUE(Untpafecf::RegistrarECFR07Faltantes(pagamentos, escritos));
        EXPECT_EQ(escritos, esperados);
        EXPECT_EQ(contar(total), 2);
    }
    DataSetPtr ds;
    ASSERT_EQ(md->Consultar("SELECT R07_NUMFINA, R07_MEIOPGTO, R07_VLRPAGO, R07_ESTORNO FROM ECFR07 ORDER BY R07_NUMFINA", ds, 3), 1);
    for (int i = 0; i < 2; ++i, ds->Next()) {
        EXPECT_EQ(ds->FieldByName("R07_NUMFINA").asInteger(), i + 1);
        EXPECT_EQ(ds->FieldByName("R07_MEIOPGTO").asString().trimmed(), finalizadores[i].ECF_DESCRICAO);
        EXPECT_EQ(ds->FieldByName("R07_VLRPAGO").asCurrency(), finalizadores[i].Valor);
        EXPECT_EQ(ds->FieldByName("R07_ESTORNO").asString(), "N");
    }
    // The coupon cancelled by the recovery: its payments refunded, by the records' own key.
    ASSERT_TRUE(Untpafecf::EstornarPagamentosJournal(journal, 3, 3));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = '000601' AND R07_ESTORNO = 'S'"), 2);
}

// Rebuilds the state from before the keys, runs the upgrade, and checks that the repeats are gone
// and that new ones are refused.
TEST_F(RegistrosTeste, ADatabaseMadeBeforeTheKeysGetsThemWithItsRepeatsReduced)
{
    // The upgrade runs alone on the database, as at a start.
    md.reset();
    TMDCore::makeCurrent(nullptr);
    // The tables as they were: no keys, a document and a payment recorded twice.
    db.executar("ALTER TABLE ECFR06 DROP CONSTRAINT PK_ECFR06");
    db.executar("ALTER TABLE ECFR07 DROP CONSTRAINT PK_ECFR07");
    // These indexes are not unique, so they accept the repeated rows inserted below.
    db.executar("CREATE INDEX IX_ECFR06_DOCUMENTO ON ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO)");
    db.executar("CREATE INDEX IX_ECFR07_DOCUMENTO ON ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_NUMFINA)");
    // Without its row in MENDRO_VERSAO the script counts as not yet applied, so aplicar runs it
    // again. The other scripts keep their rows, which is why the returned list holds just this
    // one.
    db.executar("DELETE FROM MENDRO_VERSAO WHERE SCRIPT = '0702_fiscal_keys.sql'");
    // The same document under two kinds, CN inserted first. After the upgrade the CN row must be
    // the one left.
    for (const char *tipo : {"CN", "RG"})
        db.executar("INSERT INTO ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO, R06_DENOMINACAO) VALUES (1, 'S1', '000010', :T)",
                    {{"T", QString::fromLatin1(tipo)}});
    db.executar("INSERT INTO ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO, R06_DENOMINACAO) VALUES (1, 'S1', '000011', 'CN')");
    // Position 1 is inserted twice and position 2 once, so three payments must be reduced to two.
    for (int numero : {1, 1, 2})
        db.executar("INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_NUMFINA) VALUES (1, 'S1', '000012', :N)",
                    {{"N", numero}});

    const auto att = db.anexar();
    EXPECT_EQ(Schema::aplicar(*att, Schema::Banco::Loja), QStringList{QStringLiteral("0702_fiscal_keys.sql")});

    // Three documents were inserted, two of them with COO '000010', so one row for each COO
    // remains.
    EXPECT_EQ(db.ler("SELECT COUNT(*) FROM ECFR06").asInteger(), 2);
    EXPECT_EQ(db.ler("SELECT R06_DENOMINACAO FROM ECFR06 WHERE R06_COO = '000010'").asString(), QStringLiteral("CN"));
    EXPECT_EQ(db.ler("SELECT COUNT(*) FROM ECFR07").asInteger(), 2);
    // Both inserts repeat a row that had no duplicate before the upgrade. The exceptions show that
    // the keys are in force again, not just that the old repeats were removed.
    EXPECT_THROW(db.executar("INSERT INTO ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO) VALUES (1, 'S1', '000011')"), FbError);
    EXPECT_THROW(db.executar("INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_NUMFINA) VALUES (1, 'S1', '000012', 2)"),
                 FbError);
}
