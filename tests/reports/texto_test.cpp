/*
 * Checks the text report writer by printing into a file held in memory and reading the resulting
 * string back. The printer settings choose the paper (TipoColuna 1, 2 and 3 stand for 40, 48 and
 * 80 columns), and the writer takes them together with a set of three layouts, the rows, the
 * totals and the heading. The helpers build a fixed layout set and predictable rows, so an
 * expected line can be worked out by hand. The last test skips the printing and checks only how a
 * quantity is turned into text.
 */
#include "printing/ArquivoImpressao.h"
#include "printing/tImpressora.h"
#include "reports/TextoRelatorio.h"
#include "support/Apoio.h"

#include <gtest/gtest.h>

namespace {

// The three layouts are given in the order of TipoColuna. Only the middle one has alimentacaoB
// set, so the 48 column paper ends with feed B while the others keep the default.
Relatorios::DefinicaoTexto definicao()
{
    // The amount column takes one blank and then 10 places aligned right, so "1.234,50" (8
    // characters) ends up three blanks after the date. The total takes 11 places, which puts its 8
    // characters three blanks after its label too.
    Relatorios::LayoutTexto l{QStringLiteral("Titulo"), QStringLiteral("Data       Total"),
                              {{QStringLiteral("DATA"), QLatin1Char('E'), 10, 0, 'd'}, {QStringLiteral("TOTAL"), QLatin1Char('D'), 10, 1, 'm'}},
                              {{QStringLiteral("lbtotal"), QLatin1Char('D'), 11, 0, 't'}}};
    Relatorios::LayoutTexto b = l;
    b.alimentacaoB = true;
    return {l, b, l};
}

// Row i is dated i days after 1 January 2026 and carries the same amount. With 70 rows the dates
// run to 11 March, so 10/03/2026 is row 69.
Relatorios::Tabela dias(int n)
{
    Relatorios::Tabela t;
    t.campos = QStringList{QStringLiteral("DATA"), QStringLiteral("TOTAL")};
    for (int i = 0; i < n; ++i)
        t.linhas.push_back({QDate(2026, 1, 1).addDays(i), Apoio::c("1234,5")});
    return t;
}

QString escrever(int colunas, const QString &termica, int ajuste, int linhas)
{
    // A new printer and a new file on each call keep the settings and text of one case out of the
    // next.
    tImpressora imp;
    imp.TipoColuna = colunas;
    imp.Termica = termica;
    imp.AjusteBobina = ajuste;
    ArquivoImpressao f;
    // The file has to be opened in memory before the writer runs, as texto() returns what was
    // written there.
    f.abrirMemoria();
    // The total goes in as finished text that is not the sum of the rows, so finding 9.999,99 in
    // the output shows that the writer prints what it is given. The issue time is fixed too, which
    // keeps the output the same on each run.
    Relatorios::EscreverTexto(f, imp, definicao(), dias(linhas), {{QStringLiteral("lbtotal"), QStringLiteral("9.999,99")}},
                              {QStringLiteral("001 - LOJA"), QDate(2026, 1, 1), QDate(2026, 3, 31), {}, QDateTime(QDate(2026, 4, 1), QTime(10, 0))});
    return f.texto();
}

} // namespace

TEST(TextoRelatorioTest, EightyColumnsStartANewPageAfterSixtyThreeLines)
{
    const QString t = escrever(3, QStringLiteral("N"), 0, 70);
    EXPECT_TRUE(t.contains(QStringLiteral("Pag.: 001")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pag.: 002")));
    EXPECT_FALSE(t.contains(QStringLiteral("Pag.: 003")));
    EXPECT_EQ(t.count(QStringLiteral("Data       Total")), 2); // the header again on the new page
    EXPECT_EQ(t.count(QLatin1Char('\f')), 2);                  // the page break and the end of the report
    EXPECT_TRUE(t.contains(QStringLiteral("10/03/2026   1.234,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAIS...:   9.999,99")));
}

TEST(TextoRelatorioTest, FortyAndFortyEightColumnsEndWithTheirPaperFeed)
{
    struct Caso
    {
        int colunas;
        const char *termica;
        int ajuste;
        const char *fim;
    };
    // The expected endings include the last characters before the feed where these matter: "-" is
    // the end of the closing separator line. The adjustment counts roll lines, so 3 gives two
    // blank lines and the ".", and 2 gives one blank line and the ".".
    for (const Caso &k : {Caso{1, "N", 3, "\r\n\r\n\r\n\r\n "},      // feed A, not thermal: three empty lines and a blank
                          Caso{1, "S", 3, "-\r\n \r\n \r\n."},         // feed A, thermal: the roll's lines, the last a "."
                          Caso{1, "S", 0, "--"},                       // feed A, thermal without adjustment: nothing
                          Caso{2, "S", 2, "\r\n\r\n\r\n \r\n \r\n."}}) { // feed B: the four lines, then the roll's
        SCOPED_TRACE(testing::Message() << k.colunas << k.termica << k.ajuste);
        const QString t = escrever(k.colunas, QString::fromLatin1(k.termica), k.ajuste, 2);
        EXPECT_TRUE(t.endsWith(QString::fromLatin1(k.fim))) << t.right(40).toStdString();
        EXPECT_FALSE(t.contains(QLatin1Char('\f')));
    }
}

TEST(TextoRelatorioTest, CondensedLayoutWrapsEveryLineUnderTheHeader)
{
    // "{": condensed on, "}": condensed off.
    Relatorios::LayoutTexto l{QStringLiteral("Titulo"), QStringLiteral("Data       Total"),
                              {{QStringLiteral("DATA"), QLatin1Char('E'), 10, 0, 'd'}, {QStringLiteral("TOTAL"), QLatin1Char('D'), 10, 1, 'm'}},
                              {{QStringLiteral("lbtotal"), QLatin1Char('D'), 11, 0, 't'}}, 14};
    l.rotulo = QStringLiteral("TOTAIS.......:");
    struct Caso
    {
        int colunas, separador;
    };
    // The separator length belongs to the layout and not to the paper setting, so the loop changes
    // both together.
    for (const Caso &k : {Caso{1, 54}, Caso{2, 57}}) {
        SCOPED_TRACE(k.colunas);
        l.comprimido = k.separador;
        tImpressora imp;
        imp.TipoColuna = k.colunas;
        imp.Termica = QStringLiteral("S");
        imp.AjusteBobina = 2;
        imp.AComprimido = QStringLiteral("{");
        imp.DComprimido = QStringLiteral("}");
        ArquivoImpressao f;
        f.abrirMemoria();
        // Here the total does match the rows: 2 x 1.234,50 = 2.469,00.
        Relatorios::EscreverTexto(f, imp, {l, l, l}, dias(2), {{QStringLiteral("lbtotal"), QStringLiteral("2.469,00")}},
                                  {QStringLiteral("001 - LOJA"), QDate(2026, 1, 1), QDate(2026, 3, 31), QStringLiteral("PDV: TODOS "),
                                   QDateTime(QDate(2026, 4, 1), QTime(10, 0))});
        const QStringList linhas = f.texto().split(QStringLiteral("\r\n"));
        // Stops the test before linhas[0] is read from a list that is too short.
        ASSERT_GE(linhas.size(), 14);
        EXPECT_TRUE(linhas[0].startsWith(QLatin1Char('}'))) << linhas[0].toStdString(); // the header starts condensed off
        // A separator turns condensed on and leaves it on, as do the period, filter and total
        // lines. Only the column titles and the rows also turn it off at their end.
        const QString sep = QLatin1Char('{') + QString(k.separador, QLatin1Char('-'));
        const QStringList esperadas{QStringLiteral("{Periodo.: 01/01/2026 a 31/03/2026"), QStringLiteral("{PDV: TODOS "), sep,
                                    QStringLiteral("{Data       Total}"), QStringLiteral("{01/01/2026   1.234,50}"),
                                    QStringLiteral("{02/01/2026   1.234,50}"), sep, QStringLiteral("{TOTAIS.......:   2.469,00"), sep};
        const qsizetype inicio = linhas.indexOf(esperadas[0]);
        ASSERT_GE(inicio, 0) << f.texto().toStdString();
        // value() gives an empty string past the end of the list, so a report that is cut short
        // shows up as a failed comparison and not as an index out of range.
        for (qsizetype i = 0; i < esperadas.size(); ++i)
            EXPECT_EQ(linhas.value(inicio + i), esperadas[i]);
        // The feed: four lines down a blank and condensed off, then the roll's lines all blank (no ".").
        EXPECT_TRUE(f.texto().endsWith(QStringLiteral("\r\n\r\n\r\n\r\n }\r\n \r\n "))) << f.texto().right(30).toStdString();
    }
    // On 80 columns the same layout prints no condensed sequence and no page break.
    l.comprimido = 80;
    tImpressora imp;
    imp.TipoColuna = 3;
    imp.AComprimido = QStringLiteral("{");
    imp.DComprimido = QStringLiteral("}");
    ArquivoImpressao f;
    f.abrirMemoria();
    Relatorios::EscreverTexto(f, imp, {l, l, l}, dias(70), {}, {QStringLiteral("001 - LOJA"), QDate(2026, 1, 1), QDate(2026, 3, 31), {}, {}});
    EXPECT_FALSE(f.texto().contains(QLatin1Char('{')));
    EXPECT_FALSE(f.texto().contains(QStringLiteral("Pag.: 002")));
    // The one form feed left is the one that ends the report; the ordinary 80 column layout gives
    // two for the same 70 rows.
    EXPECT_EQ(f.texto().count(QLatin1Char('\f')), 1);
}

TEST(TextoRelatorioTest, TheNarrowRollsTakeTheirOwnFilterLine)
{
    Relatorios::CabecalhoTexto cab{QStringLiteral("001 - LOJA"), QDate(2026, 1, 1), QDate(2026, 1, 31), QStringLiteral("PDV: 2 ABERTURA: TODAS "),
                                   QDateTime(QDate(2026, 2, 1), QTime(10, 0))};
    cab.filtroEstreito = QStringLiteral("PDV: 2      ABERTURA: TODAS ");
    for (int colunas : {1, 2, 3}) {
        SCOPED_TRACE(colunas);
        tImpressora imp;
        imp.TipoColuna = colunas;
        ArquivoImpressao f;
        f.abrirMemoria();
        Relatorios::EscreverTexto(f, imp, definicao(), dias(1), {}, cab);
        EXPECT_EQ(f.texto().contains(cab.filtroEstreito), colunas != 3) << f.texto().toStdString();
        EXPECT_EQ(f.texto().contains(cab.filtro), colunas == 3) << f.texto().toStdString();
    }
}

// A quantity column keeps its units digit: half a pizza reads "0,5", nothing reads "0", and the
// thousands are grouped, on the screens' grids and in their printed texts alike.
TEST(TextoRelatorioTest, QuantitiesBelowOneKeepTheirZero)
{
    // The values are exact in binary, so no rounding blurs the result. They cover a fraction
    // without padding zeros (0,125), a whole number without a comma (2) and a grouped thousand
    // (1.234,5).
    const struct
    {
        double quantidade;
        const char *texto;
    } casos[] = {{0.5, "0,5"}, {0.0, "0"}, {0.125, "0,125"}, {2.0, "2"}, {1234.5, "1.234,5"}};
    for (const auto &c : casos)
        EXPECT_EQ(Relatorios::TextoCampo(SqlValue(c.quantidade), 'q'), QString::fromLatin1(c.texto)) << c.quantidade;
}
