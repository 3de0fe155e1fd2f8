// Fiscal coupon on the Bematech stand-in: sale, discounts, payments, cancellations, refusals.
#include "BemaSim.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

// Follows the money through one coupon: 50,00 plus 5,00 net gives 55,00, the discount at closing
// lowers it to 50,00, and payments of 60,00 leave 10,00 of change. The gross totals ignore both
// discounts: 50,00 + 5,50 = 55,50.
TEST_F(BemaSim, FullCouponUpdatesCountersAndGrandTotal)
{
    // The payment means has to be programmed before the coupon opens the day; afterwards the same
    // command is answered with -27, as RefusalsGiveTheirCodesAndStatus checks.
    ASSERT_EQ(chamar("Bematech_FI_ProgramaFormaPagamentoMFD", "Cartao", "1"), 1);
    ASSERT_EQ(chamar("Bematech_FI_AbreCupomMFD", "123.456.789-09", "JOAO", "RUA A, 1"), 1);
    EXPECT_EQ(vender("001", "PIZZA GRANDE", "01", "25,000", "2,000"), 1);        // 50,00 at 18%
    EXPECT_EQ(vender("002", "REFRIGERANTE", "FF", "5,500", "1,000", "0,50"), 1); // 5,50 - 0,50
    EXPECT_EQ(ler("Bematech_FI_SubTotal", 14), "00000000005500");
    EXPECT_EQ(chamar("Bematech_FI_IniciaFechamentoCupom", "D", "$", "5,00"), 1);
    EXPECT_EQ(ler("Bematech_FI_SubTotal", 14), "00000000005000");
    EXPECT_EQ(chamar("Bematech_FI_EfetuaFormaPagamento", "Dinheiro", "20,00"), 1);
    // The lower-case name must still find the means programmed as "Cartao"; an exact comparison
    // would refuse this payment and leave only 20,00 of the 50,00 paid.
    EXPECT_EQ(chamar("Bematech_FI_EfetuaFormaPagamento", "cartao", "40,00"), 1);
    EXPECT_EQ(chamar("Bematech_FI_TerminaFechamentoCupom", "Volte sempre"), 1);

    EXPECT_EQ(ler("Bematech_FI_NumeroCupom", 6), "000001");
    EXPECT_EQ(ler("Bematech_FI_ContadorCupomFiscalMFD", 6), "000001");
    EXPECT_EQ(ler("Bematech_FI_GrandeTotal", 18), "000000000000005550"); // gross: items before discounts
    EXPECT_EQ(ler("Bematech_FI_VendaBruta", 18), "000000000000005550");
    // Starting from -1 sets every bit, so the check of bit 0 below passes only if the library has
    // written the variable.
    int flags = -1;
    ASSERT_EQ(reinterpret_cast<int (*)(int *)>(funcao("Bematech_FI_FlagsFiscais"))(&flags), 1);
    EXPECT_EQ(flags & 1, 0) << "coupon closed";

    const QString papel = bobina();
    EXPECT_TRUE(papel.contains(QStringLiteral("CUPOM FISCAL")));
    EXPECT_TRUE(papel.contains(QStringLiteral("PIZZA GRANDE")));
    EXPECT_TRUE(papel.contains(QStringLiteral("TROCO R$")) && papel.contains(QStringLiteral("10,00")));
    EXPECT_TRUE(papel.contains(QStringLiteral("Volte sempre")));
}

// Three sales add up to 35,00. Cancelling item 2 brings the subtotal to 15,00 but neither
// renumbers item 3 nor lowers the grand total. The second half counts on the document numbers left
// by the first, so an added document shifts the numbers expected further down.
TEST_F(BemaSim, ItemAndCouponCancellation)
{
    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    ASSERT_EQ(vender("1", "A", "01", "10,000", "1,000"), 1);
    ASSERT_EQ(vender("2", "B", "02", "20,000", "1,000"), 1);
    ASSERT_EQ(vender("3", "C", "II", "5,000", "1,000"), 1);
    EXPECT_EQ(chamar("Bematech_FI_CancelaItemGenerico", "002"), 1);
    EXPECT_EQ(ler("Bematech_FI_SubTotal", 14), "00000000001500");
    EXPECT_EQ(ler("Bematech_FI_UltimoItemVendido", 4), "0003") << "cancelled items keep their numbers";

    int ack, st1, st2;
    // Item 2 is already cancelled and item 9 was not sold; both are refused alike.
    for (const char *item : {"002", "009"}) {
        EXPECT_EQ(chamar("Bematech_FI_CancelaItemGenerico", item), -27) << item;
        status(ack, st1, st2);
        EXPECT_EQ(ack, 6);
        EXPECT_EQ(st1, 2) << "coupon open";
        EXPECT_EQ(st2, 4) << "cancellation not allowed";
    }

    // the open coupon
    EXPECT_EQ(chamar("Bematech_FI_CancelaCupom"), 1);
    // Cancelling an open coupon takes no new document number. Cancelling a closed one, further
    // down, uses one up: 000002 becomes 000003.
    EXPECT_EQ(ler("Bematech_FI_NumeroCupom", 6), "000001");
    EXPECT_EQ(chamar("Bematech_FI_CancelaCupom"), -27);
    status(ack, st1, st2);
    EXPECT_EQ(st2, 4);
    EXPECT_EQ(ler("Bematech_FI_GrandeTotal", 18), "000000000000003500") << "the grand total never goes back";

    // a closed coupon is cancelled by a document of its own, until another document follows
    cupomSimples();
    EXPECT_EQ(ler("Bematech_FI_NumeroCupom", 6), "000002");
    EXPECT_EQ(chamar("Bematech_FI_CancelaCupom"), 1);
    EXPECT_EQ(ler("Bematech_FI_NumeroCupom", 6), "000003");
    cupomSimples();
    // The withdrawal is now the last document, so the coupon before it can no longer be cancelled.
    ASSERT_EQ(chamar("Bematech_FI_Sangria", "1,00"), 1);
    EXPECT_EQ(chamar("Bematech_FI_CancelaCupom"), -27);
    EXPECT_TRUE(bobina().contains(QStringLiteral("COO DO CUPOM CANCELADO: 000002")));
}

// The closing message as the program sends it: each line padded to 48 columns, an emphasised
// one between ESC "E" and ESC "F". The marks take no column, so every line comes out whole on
// the roll, in its own line, and the marks themselves are not printed.
TEST_F(BemaSim, EmphasisMarksInTheClosingMessageTakeNoColumn)
{
    const QString esc(QChar(0x1B));
    // Each mark is two characters, so a pair adds 4 to a line's length and nothing to its width.
    // That is why the second case pads to 52: 48 columns plus 4.
    const QString liga = esc + QLatin1Char('E'), desliga = esc + QLatin1Char('F');
    const struct
    {
        const char *nome;
        QStringList linhas;     // the lines as the program pads them
        QStringList impressas;  // what the roll shows after the payment lines
    } casos[] = {
        {"whole emphasised line",
         {liga + QStringLiteral("S E N H A: 1     ").leftJustified(48) + desliga,
          QStringLiteral("OBRIGADO PELA PREFERENCIA").leftJustified(48)},
         {"S E N H A: 1", "OBRIGADO PELA PREFERENCIA"}},
        {"emphasis inside a line",
         {(QStringLiteral("MESA 5") + liga + QStringLiteral(" - SENHA: 12  ") + desliga).leftJustified(52),
          QStringLiteral("VOLTE SEMPRE").leftJustified(48), QStringLiteral("ATE LOGO")},
         {"MESA 5 - SENHA: 12", "VOLTE SEMPRE", "ATE LOGO"}},
        {"marks with nothing between",
         {liga + desliga + QStringLiteral("A").leftJustified(48), QStringLiteral("B")},
         {"A", "B"}},
    };
    // Each round has to close its coupon, since the next AbreCupom would be refused while one is
    // open.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
        ASSERT_EQ(vender("1", "ITEM", "01", "10,000", "1,000"), 1);
        ASSERT_EQ(chamar("Bematech_FI_IniciaFechamentoCupom", "D", "$", "0,00"), 1);
        ASSERT_EQ(chamar("Bematech_FI_EfetuaFormaPagamento", "Dinheiro", "10,00"), 1);
        // All rounds print on one roll; its length at this point lets the checks look only at what
        // the closing call adds.
        const qsizetype antes = bobina().size();
        // The lines are joined with no separator, so the library can find where one ends only by
        // counting 48 columns without the marks. Latin-1 gives one byte per character, which keeps
        // that count right.
        ASSERT_EQ(chamar("Bematech_FI_TerminaFechamentoCupom", c.linhas.join(QString()).toLatin1().constData()), 1);
        const QString papel = bobina().mid(antes);
        EXPECT_FALSE(papel.contains(esc)) << papel.toStdString();
        // The final line break makes the last expected line match whole; the padding blanks sent
        // with it must not reach the roll.
        EXPECT_TRUE(papel.startsWith(c.impressas.join(QLatin1Char('\n')) + QLatin1Char('\n'))) << papel.toStdString();
    }
}

// Takes one coupon through its states, trying in each the commands that do not belong there. Only
// two sales of 1,00 are accepted, so the 10% surcharge must give 2,20; a refused sale registered
// by mistake would show in that subtotal.
TEST_F(BemaSim, RefusalsGiveTheirCodesAndStatus)
{
    int ack, st1, st2;
    // a payment before any coupon
    EXPECT_EQ(chamar("Bematech_FI_EfetuaFormaPagamento", "Dinheiro", "1,00"), -27);
    status(ack, st1, st2);
    EXPECT_EQ(st1, 0);
    EXPECT_EQ(st2, 1) << "command not executed";

    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    EXPECT_EQ(chamar("Bematech_FI_AbreCupom", ""), -27);
    status(ack, st1, st2);
    EXPECT_EQ(st1, 2);
    EXPECT_EQ(st2, 1);
    // The rates in force are 1800, 1200, 0700 and 0500, as read at the end of the test. Index 17
    // and the value 2500 match none of them and give -3, while a price that is not a number gives
    // -2.
    EXPECT_EQ(vender("1", "X", "17", "1,000", "1,000"), -3) << "rate not programmed";
    EXPECT_EQ(vender("1", "X", "T2500", "1,000", "1,000"), -3);
    EXPECT_EQ(vender("1", "X", "01", "abc", "1,000"), -2);
    EXPECT_EQ(vender("1", "X", "1200", "1,000", "1,000"), 1) << "a rate by its value";
    EXPECT_EQ(vender("2", "X", "S0500", "1,000", "1,000"), 1);
    EXPECT_EQ(chamar("Bematech_FI_EfetuaFormaPagamento", "Dinheiro", "1,00"), -27) << "not totalised yet";
    ASSERT_EQ(chamar("Bematech_FI_IniciaFechamentoCupom", "A", "%", "10,00"), 1);
    EXPECT_EQ(ler("Bematech_FI_SubTotal", 14), "00000000000220");
    // The coupon is totalised by now, so this refusal comes from the name and no longer from the
    // order of the commands.
    EXPECT_EQ(chamar("Bematech_FI_EfetuaFormaPagamento", "Cheque", "1,00"), -27) << "payment means not programmed";
    EXPECT_EQ(chamar("Bematech_FI_TerminaFechamentoCupom", ""), -27) << "not paid";
    // programming waits for the day's reduction
    EXPECT_EQ(chamar("Bematech_FI_ProgramaFormaPagamentoMFD", "Cheque", "0"), -27);
    EXPECT_EQ(ler("Bematech_FI_RetornoAliquotas", 79).substr(0, 19), "1800,1200,0700,0500");
}

// Being off-line has two answers: the coupon command and the query return 0, the connection check
// -6. The AbreCupom sent after power returns must give 1; had the one sent off-line opened a
// coupon, it would give -27.
TEST_F(BemaSim, OffLinePrinterAnswersZero)
{
    ASSERT_EQ(controle("ligada", "0"), 1);
    EXPECT_EQ(chamar("Bematech_FI_AbreCupom", ""), 0);
    EXPECT_EQ(chamar("Bematech_FI_VerificaImpressoraLigada"), -6);
    int codigo = 1;
    ler("Bematech_FI_NumeroCupom", 6, &codigo);
    EXPECT_EQ(codigo, 0);
    ASSERT_EQ(controle("ligada", "1"), 1);
    EXPECT_EQ(chamar("Bematech_FI_VerificaImpressoraLigada"), 1);
    EXPECT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    EXPECT_EQ(controle("ligada", "talvez"), -2);
    EXPECT_EQ(controle("desconhecida", "1"), -2);
}

// A sale refused for lack of paper must leave no trace: sent again once the paper is back, it
// becomes item 2, with 10,00 + 7,00 = 17,00 in the subtotal and a single line on the roll.
TEST_F(BemaSim, PaperOutRefusesTheItemUntilPaperIsBack)
{
    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    ASSERT_EQ(vender("1", "PRIMEIRO", "01", "10,000", "1,000"), 1);
    ASSERT_EQ(controle("papel", "fim"), 1);

    EXPECT_EQ(vender("2", "SEGUNDO", "01", "7,000", "1,000"), -27);
    int ack, st1, st2;
    status(ack, st1, st2);
    EXPECT_EQ(ack, 6);
    // st1 is a sum of bits, 128 for paper out plus 2 for coupon open. The zero in st2 tells this
    // refusal from one for a command out of place.
    EXPECT_EQ(st1, 130) << "paper out and coupon open";
    EXPECT_EQ(st2, 0);
    // the check line sent while waiting for paper
    EXPECT_EQ(chamar("Bematech_FI_UsaComprovanteNaoFiscalVinculado", " "), -27);
    status(ack, st1, st2);
    EXPECT_GE(st1, 128);

    ASSERT_EQ(controle("papel", "normal"), 1);
    // Sent for the status it brings back: what counts is that the 128 is gone, not the answer to
    // the line itself.
    chamar("Bematech_FI_UsaComprovanteNaoFiscalVinculado", " ");
    status(ack, st1, st2);
    EXPECT_LT(st1, 128) << "paper is back";
    EXPECT_EQ(vender("2", "SEGUNDO", "01", "7,000", "1,000"), 1);
    EXPECT_EQ(ler("Bematech_FI_UltimoItemVendido", 4), "0002");
    EXPECT_EQ(ler("Bematech_FI_SubTotal", 14), "00000000001700");
    EXPECT_EQ(bobina().count(QStringLiteral("SEGUNDO")), 1) << "registered and printed once";

    ASSERT_EQ(controle("papel", "pouco"), 1);
    // There is no item 5, so the command is refused, yet st1 stays below 128: low paper is not to
    // be taken for paper out.
    EXPECT_EQ(chamar("Bematech_FI_CancelaItemGenerico", "5"), -27);
    status(ack, st1, st2);
    EXPECT_EQ(st1, 64 + 2) << "near the end of the paper, still printing";
}

// After the reload the answers must come from the saved state. The grand total is 10,00 from the
// closed coupon plus 3,00 from the open one, which then takes a second item and reaches 7,00.
TEST_F(BemaSim, StatePersistsAcrossReload)
{
    cupomSimples();
    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    ASSERT_EQ(vender("1", "A", "01", "3,000", "1,000"), 1);
    descarregar();
    ASSERT_TRUE(carregar());
    EXPECT_EQ(ler("Bematech_FI_NumeroCupom", 6), "000002");
    EXPECT_EQ(ler("Bematech_FI_GrandeTotal", 18), "000000000000001300");
    EXPECT_EQ(ler("Bematech_FI_DataMovimento", 6), "100326");
    ASSERT_EQ(vender("2", "B", "01", "4,000", "1,000"), 1) << "the open coupon goes on";
    EXPECT_EQ(ler("Bematech_FI_UltimoItemVendido", 4), "0002");
    EXPECT_EQ(ler("Bematech_FI_SubTotal", 14), "00000000000700");
}

TEST_F(BemaSim, AmountsInEitherDecimalNotation)
{
    // subtotal is the running total of the coupon, so the rows depend on their order: 1234,50,
    // then + 5,00 = 1239,50, then + 0,99 = 1240,49. The refused rows repeat the last value because
    // nothing was registered.
    struct Caso { const char *preco, *quantidade; int codigo; const char *subtotal; };
    const Caso casos[] = {
        {"1.234,500", "1,000", 1, "00000000123450"}, // thousands point and decimal comma
        {"2.5", "2", 1, "00000000123950"},           // decimal point, whole quantity
        {"0,333", "3,000", 1, "00000000124049"},     // 0,999 truncated
        {"1,2345", "1,000", -2, "00000000124049"},   // more decimals than the printer takes
        {"-1,00", "1,000", -2, "00000000124049"},
        {"", "1,000", -2, "00000000124049"},
        {"1,000", "0,000", -2, "00000000124049"},
    };
    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    for (const Caso &c : casos) {
        EXPECT_EQ(vender("1", "X", "01", c.preco, c.quantidade), c.codigo) << c.preco << " x " << c.quantidade;
        EXPECT_EQ(ler("Bematech_FI_SubTotal", 14), c.subtotal) << c.preco << " x " << c.quantidade;
    }
}

// 0,333 x 3,000 is 0,999, which gives 1,00 here and 0,99 in AmountsInEitherDecimalNotation, where
// rounding is not programmed. AbreCupom opens the day and so locks the choice.
TEST_F(BemaSim, RoundingIsProgrammedBeforeTheDay)
{
    ASSERT_EQ(chamar("Bematech_FI_ProgramaArredondamento"), 1);
    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    ASSERT_EQ(vender("1", "X", "01", "0,333", "3,000"), 1);
    EXPECT_EQ(ler("Bematech_FI_SubTotal", 14), "00000000000100");
    EXPECT_EQ(chamar("Bematech_FI_ProgramaTruncamento"), -27) << "the day is open";
}

TEST_F(BemaSim, ReadingsNeitherChangeNorRewriteTheState)
{
    // A long coupon makes the state large: readings between commands must leave it as it is,
    // on the disk too (the file is not written again).
    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    for (int i = 1; i <= 30; ++i)
        ASSERT_EQ(vender(QByteArray::number(i).constData(), "ITEM", "01", "1,000", "1,000"), 1);
    QFile estado(pasta() + QStringLiteral("/bematech-estado.json"));
    ASSERT_TRUE(estado.open(QIODevice::ReadOnly));
    const QByteArray antes = estado.readAll();
    estado.close();
    // The time is compared as well as the bytes, because writing the same content again would
    // leave the bytes equal.
    const QDateTime gravado = QFileInfo(estado).lastModified();
    int ack, st1, st2;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ler("Bematech_FI_SubTotal", 14), "00000000003000");
        EXPECT_EQ(ler("Bematech_FI_UltimoItemVendido", 4), "0030");
        status(ack, st1, st2);
        EXPECT_EQ(chamar("Bematech_FI_VerificaImpressoraLigada"), 1);
    }
    ASSERT_TRUE(estado.open(QIODevice::ReadOnly));
    EXPECT_EQ(estado.readAll(), antes);
    EXPECT_EQ(QFileInfo(estado).lastModified(), gravado);
    ASSERT_EQ(vender("31", "ITEM", "01", "1,000", "1,000"), 1) << "the coupon goes on after the readings";
    EXPECT_EQ(ler("Bematech_FI_SubTotal", 14), "00000000003100");
}

// The state file written after each command carries every change of an item already written
// (a cancellation) and the items of a new coupon in the places of the last one's.
TEST_F(BemaSim, SavedStateFollowsChangedAndReplacedItems)
{
    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    ASSERT_EQ(vender("1", "A", "01", "10,000", "1,000"), 1);
    ASSERT_EQ(vender("2", "B", "01", "20,000", "1,000"), 1);
    ASSERT_EQ(vender("3", "C", "01", "5,000", "1,000"), 1);
    ASSERT_EQ(chamar("Bematech_FI_CancelaItemGenerico", "002"), 1);
    descarregar();
    ASSERT_TRUE(carregar());
    EXPECT_EQ(ler("Bematech_FI_SubTotal", 14), "00000000001500");
    EXPECT_EQ(chamar("Bematech_FI_CancelaItemGenerico", "002"), -27) << "the cancellation was saved";
    // The open coupon has to go before another can be opened.
    EXPECT_EQ(chamar("Bematech_FI_CancelaCupom"), 1);

    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    // Two items replace three. If the old third item of 5,00 stayed in the file, the subtotal
    // would be 10,00 instead of 2,00 + 3,00 = 5,00.
    ASSERT_EQ(vender("7", "D", "01", "1,000", "2,000"), 1);
    ASSERT_EQ(vender("8", "E", "01", "3,000", "1,000"), 1);
    descarregar();
    ASSERT_TRUE(carregar());
    EXPECT_EQ(ler("Bematech_FI_SubTotal", 14), "00000000000500") << "the new coupon's items, not the old ones";
    EXPECT_EQ(ler("Bematech_FI_UltimoItemVendido", 4), "0002");
    EXPECT_EQ(chamar("Bematech_FI_CancelaItemGenerico", "002"), 1) << "the new item 2 is not cancelled";
}
