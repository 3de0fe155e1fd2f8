#include "printing/ArquivoImpressao.h"
#include "printing/tImpressora.h"
#include "reports/TextoRelatorio.h"
#include "support/Apoio.h"

#include <gtest/gtest.h>

namespace {

Relatorios::DefinicaoTexto definicao()
{
    Relatorios::LayoutTexto l{QStringLiteral("Titulo"), QStringLiteral("Data       Total"),
                              {{QStringLiteral("DATA"), QLatin1Char('E'), 10, 0, 'd'}, {QStringLiteral("TOTAL"), QLatin1Char('D'), 10, 1, 'm'}},
                              {{QStringLiteral("lbtotal"), QLatin1Char('D'), 11, 0, 't'}}};
    Relatorios::LayoutTexto b = l;
    b.alimentacaoB = true;
    return {l, b, l};
}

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
    tImpressora imp;
    imp.TipoColuna = colunas;
    imp.Termica = termica;
    imp.AjusteBobina = ajuste;
    ArquivoImpressao f;
    f.abrirMemoria();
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
