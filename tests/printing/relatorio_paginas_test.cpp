// A report of the "through Windows" engine that runs over several pages: every page starts with
// the report's title and its column heads, and the rows go on in order from page to page.
#include "PdfTexto.h"

#include "printing/RelatorioWindows.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RelatorioPaginas, EveryPageRepeatsTheTitleAndTheColumnHeads)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString modelo = pasta.filePath(QStringLiteral("produtos.json"));
    {
        QFile f(modelo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({
  "titulo": "Relação de produtos",
  "sql": "SELECT PRO_CODIGO, PRO_DESCRICAO FROM CADPRODUTO",
  "colunas": [ { "campo": "PRO_CODIGO", "titulo": "Código", "largura": 20, "alinhamento": "direita" },
               { "campo": "PRO_DESCRICAO", "titulo": "Descrição" } ]
})");
    }
    RelatorioWindows r;
    QString erro;
    ASSERT_TRUE(r.Carregar(modelo, erro)) << erro.toStdString();
    std::vector<QStringList> linhas;
    for (int i = 1; i <= 150; ++i)
        linhas.push_back({QString::number(1000 + i), QStringLiteral("Produto número %1").arg(i)});
    r.DefinirLinhas(linhas);
    const QString pdf = pasta.filePath(QStringLiteral("produtos.pdf"));
    ASSERT_TRUE(r.SalvarPdf(pdf, erro)) << erro.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList paginas = PdfTexto::paginas(f.readAll());
    ASSERT_GE(paginas.size(), 2);
    int anterior = 0;
    for (int p = 0; p < paginas.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList l = paginas[p].split(QLatin1Char('\n'));
        // the heading comes first on the page, then the rows that follow the last page's
        ASSERT_GE(l.size(), 4) << paginas[p].toStdString();
        EXPECT_EQ(l.mid(0, 3), (QStringList{"Relação de produtos", "Código", "Descrição"})) << paginas[p].toStdString();
        EXPECT_EQ(l[3].toInt(), anterior + 1001) << paginas[p].toStdString();
        anterior = l.filter(QStringLiteral("Produto número ")).size() + anterior;
    }
    EXPECT_EQ(anterior, 150);
}
