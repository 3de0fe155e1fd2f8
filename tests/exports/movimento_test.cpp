// The movement export file of two store days, written out by hand from the layout.
#include "MovimentoFixture.h"

#include "exports/MovimentoExportacao.h"

#include <QDir>
#include <QFile>

using namespace Exportacao;

namespace {

// A zero amount as the file writes it, twelve digits wide.
const QString Z = QString(12, QLatin1Char('0'));

} // namespace

// Tests the field formatters on their own, so that a wrong digit is found here before it has to be
// traced through the whole file.
TEST(FormatoExportacao, CodesAmountsAndQuantities)
{
    struct Caso { QString valor; int n; const char *esperado; };
    // Codigo drops whatever is not a digit and pads to a minimum width: "A-12/3" gives 0123, while
    // seven digits stay seven in a width of 6. Twenty nines do not fit in a 64-bit integer and
    // come out as zeros.
    const Caso codigos[] = {
        {"123", 6, "000123"},         {"", 3, "000"},          {"A-12/3", 4, "0123"},
        {"1234567", 6, "1234567"},    {"99999999999999999999", 3, "000"},
        {"12345678901234", 13, "12345678901234"},
    };
    for (const Caso &k : codigos)
        EXPECT_EQ(Codigo(k.valor, k.n), QString::fromLatin1(k.esperado)) << k.valor.toStdString();
    EXPECT_EQ(Codigo(SqlValue(), 2), QStringLiteral("00"));
    // Amounts are written in cents without a sign, so 5 and -5 give the same field and a reader
    // cannot tell them apart.
    EXPECT_EQ(Valor(Currency::fromString("5")), QStringLiteral("000000000500"));
    EXPECT_EQ(Valor(Currency::fromString("-5")), QStringLiteral("000000000500"));
    EXPECT_EQ(Valor(Currency::fromString("0.005")), QStringLiteral("000000000001")); // half away from zero
    EXPECT_EQ(Valor(Currency::fromString("-0.005")), QStringLiteral("000000000001"));
    // One digit too many for the twelve-digit field: the value is kept whole and the field grows
    // to thirteen.
    EXPECT_EQ(Valor(Currency::fromString("10000000000")), QStringLiteral("1000000000000"));
    EXPECT_EQ(Valor(SqlValue()), Z);
    // Quantities have three decimals: 1.0005 is 1000.5 thousandths and rounds up to 1001.
    EXPECT_EQ(Quantidade(SqlValue(Currency::fromString("0.25"))), QStringLiteral("000000000250"));
    EXPECT_EQ(Quantidade(SqlValue(Currency::fromString("1.0005"))), QStringLiteral("000000001001"));
    EXPECT_EQ(Texto(QStringLiteral("ABC"), 5), QStringLiteral("ABC  "));
    EXPECT_EQ(Texto(QStringLiteral("ABCDEF"), 3), QStringLiteral("ABC"));
    // The minus sign counts as part of the width, so -5 in three places has only one zero.
    EXPECT_EQ(Zeros(-5, 3), QStringLiteral("-05"));
    EXPECT_EQ(Zeros(1234, 3), QStringLiteral("1234"));
}

using MovimentoTest = MovimentoFixture;

// One comparison fixes the order of the sections, their field widths and the rows each of them
// takes from the fixture.
TEST_F(MovimentoTest, TwoDaysWrittenSectionBySectionByteForByte)
{
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Mendro.txt"));
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso.")); // the system's warning box
    ASSERT_EQ(ExportarMovimento(1, d1(), d2(), arquivo), Resultado::Gerado);

    const QString v750 = QStringLiteral("000000000750");
    // A kind of sale that has rows in the period brings its three headings, even if one is left
    // empty: FinalizadoresVendaCartao has no row below it. Delivery has no sale at all, and none
    // of its headings appear. Products are listed once for each code and size, with the waiters
    // after them.
    const QStringList esperado{
        "|AberturaCaixa|",
        "20260310|001|01|080000|220000|000000010000|000000000500|000000003000|000000002000|000001|" + b("ANA", 40) + "|000002|"
            + b("BRUNO", 40) + "|",
        "|VendaBalcao|",
        "20260310|001|01|000123|000045|000000000550|" + Z + "|" + Z + "|" + Z + "|N|",
        "20260310|001|01|000124|000046|" + Z + "|" + Z + "|" + Z + "|" + Z + "|S|",
        "|ItensVendaBalcao|",
        "20260310|001|01|000123|000045|0001|000010|01|" + v750 + "|" + v750 + "|000000002000|121000|" + b("SEM CEBOLA", 40) + "|",
        "20260310|001|01|000124|000046|0001|000010|01|" + v750 + "|" + v750 + "|000000001000|123000|" + b("", 40) + "|",
        "|FinalizadoresVendaBalcao|",
        "20260310|001|01|000123|000045|01|001|000000001000|",
        "|VendaMesa|",
        "20260310|001|01|000040|0012|" + Z + "|" + Z + "|000000000150|" + Z + "|000000000260|" + Z + "|" + Z + "|N|",
        "|ItensVendaMesa|",
        "20260310|001|01|000040|0012|0001|000020|02|000000000800|000000000800|000000000250|200000|" + b("", 40) + "|007|",
        "|FinalizadoresVendaMesa|",
        "20260310|001|01|000040|0012|01|002|000000001060|",
        "|VendaCartao|",
        "20260311|001|01|000005|0000000001001|" + Z + "|" + Z + "|" + Z + "|" + Z + "|000000001500|" + Z + "|" + v750 + "|N|",
        "|ItensVendaCartao|",
        "20260311|001|01|000005|0000000001001|0001|000010|01|" + v750 + "|" + v750 + "|000000001000|210000|" + b("", 40) + "|007|",
        "|FinalizadoresVendaCartao|",
        "|VendaManual|",
        "20260311|001|01|000123|1  |AB|" + Z + "|" + Z + "|" + Z + "|" + Z + "|N|",
        "|ItensVendaManual|",
        "20260311|001|01|000123|1  |AB|0001|000010|01|" + v750 + "|" + v750 + "|000000001000|110000|" + QString(40, QLatin1Char('X')) + "|",
        "|FinalizadoresVendaManual|",
        "20260311|001|01|000123|1  |AB|01|001|" + v750 + "|",
        "|ProdutosVendidos|",
        "000010|01|" + b("X-BURGUER", 40) + "|UN   |",
        "000020|01|" + b("REFRIGERANTE", 40) + "|LATA |",
        "000020|02|" + b("REFRIGERANTE", 40) + "|2L   |",
        "|Garcons|",
        "007|" + b("CARLOS", 40) + "|",
        "008|" + b("DANI", 40) + "|",
    };
    const QByteArray lido = ler(arquivo);
    // The line lists are compared first because a failure then points to the line that differs.
    // The byte comparison below still decides about the line ends.
    EXPECT_EQ(QString::fromLatin1(lido).split(QStringLiteral("\r\n")), QString::fromLatin1(crlf(esperado)).split(QStringLiteral("\r\n")));
    EXPECT_EQ(lido, crlf(esperado));
    EXPECT_EQ(auditorias(129, 4), 1);
}

// The same date is given as start and end, so a period that left out either end would come back
// empty.
TEST_F(MovimentoTest, OneDayKeepsOnlyItsSectionsAndBothEndsAreIncluded)
{
    QStringList linhas;
    ASSERT_EQ(LinhasMovimento(1, d2(), d2(), linhas), Resultado::Gerado);
    // the second day's opening is still open: no cash section; no counter, table or delivery sale
    EXPECT_EQ(linhas.first(), QStringLiteral("|VendaCartao|"));
    EXPECT_FALSE(linhas.contains(QStringLiteral("|VendaBalcao|")));
    EXPECT_FALSE(linhas.contains(QStringLiteral("|VendaDelivery|")));
    // This heading is present although the card sale of the day has no payment rows.
    EXPECT_TRUE(linhas.contains(QStringLiteral("|FinalizadoresVendaCartao|")));
    // the sale without a counter row still brings its product and waiter
    EXPECT_TRUE(linhas.contains(QStringLiteral("000020|01|") + b("REFRIGERANTE", 40) + QStringLiteral("|LATA |")));
    EXPECT_EQ(linhas.last(), QStringLiteral("008|") + b("DANI", 40) + QStringLiteral("|"));
}

// Covers a day without sales and a period whose end comes before its start; both count as having
// no movement and not as an error.
TEST_F(MovimentoTest, ClosedOpeningsWithoutSalesWriteNothing)
{
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("vazio.txt"));
    for (const auto &[ini, fim] : {std::pair{d3(), d3()}, std::pair{d2(), d1()}}) {
        prompter->esperarMensagem(QStringLiteral("Período sem movimentação."));
        EXPECT_EQ(ExportarMovimento(1, ini, fim, arquivo), Resultado::SemMovimento);
        const auto &m = prompter->mensagens;
        // The history still holds the message of the first round, so the search runs from the end
        // to judge the dialog of the current one.
        const auto vazio = std::find_if(m.rbegin(), m.rend(), [](const PromptMessage &p) { return p.texto == QStringLiteral("Período sem movimentação."); });
        ASSERT_NE(vazio, m.rend());
        EXPECT_TRUE(vazio->caixaSistema) << "the system's message dialog";
    }
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(auditorias(129, 4), 0);
}

// Checks the two ends of writing: a target that cannot be opened, and a target that already has
// longer content.
TEST_F(MovimentoTest, AFileThatCannotBeWrittenKeepsTheOldOneAndLeavesNoAuditRow)
{
    // The folder sem-pasta is never created, so opening a file in it fails.
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("sem-pasta/Mendro.txt"));
    prompter->esperarMensagemContendo(QStringLiteral("Não foi possível gravar o arquivo"));
    EXPECT_EQ(ExportarMovimento(1, d1(), d2(), arquivo), Resultado::FalhaGravacao);
    EXPECT_FALSE(prompter->contem(QStringLiteral("Arquivo gerado com sucesso.")));
    // The audit row stands for a file that was really produced, so a failed write must not leave
    // one.
    EXPECT_EQ(auditorias(129, 4), 0);

    // a second run replaces the first file whole
    const QString bom = QDir(pasta.path()).filePath(QStringLiteral("Mendro.txt"));
    QFile f(bom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Far longer than the export itself. If the file were overwritten without being emptied first,
    // a tail of # would remain after the new text.
    f.write(QByteArray(100000, '#'));
    f.close();
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso."));
    ASSERT_EQ(ExportarMovimento(1, d1(), d1(), bom), Resultado::Gerado);
    EXPECT_TRUE(ler(bom).startsWith("|AberturaCaixa|\r\n"));
    EXPECT_FALSE(ler(bom).contains('#'));
}
