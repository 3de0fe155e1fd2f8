// The table-sale item file and the three scale files, read back from disk.
#include "MovimentoFixture.h"

#include "exports/Balanca.h"
#include "exports/ItensVendaMesa.h"
#include "support/Apoio.h"

#include <QDir>
#include <QFile>

using namespace Exportacao;
using Apoio::c;

using ItensMesaTest = MovimentoFixture;

// The period mixes rows that belong in the file with rows that must stay out for one reason each:
// a cancelled item, a cancelled sale and a sale of another store. The row of the first day comes
// from the fixture.
TEST_F(ItensMesaTest, FinishedTableItemsOfTwoDaysInTableControlAndTimeOrder)
{
    // Exactly 40 characters, so it fills the product column with no padding and shows that nothing
    // is cut at the limit.
    const QString descricao = QStringLiteral("HAMBURGUER ARTESANAL DUPLO COM BACON QJO"); // the longest description
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_DESCRICAO = :D WHERE PRO_CODIGO = 10"), {{"D", descricao}});
    // 11/03: a table sale with two kept items out of launch order and a cancelled one; a cancelled
    // table sale; another store's table sale
    venda(1, d2(), 7, 3, "F", c("0"));
    executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VME_CONTROLE, MES_CODIGO) VALUES (1, :D, 7, 41, 3)"),
             {{"D", d2()}});
    // Launch 1 is timed five minutes after launch 2. The file must show 2 before 1, which proves
    // that the time decides the order and not the launch number.
    item(1, d2(), 7, 1, 10, 1, "10000", "7.5", "10:05:00");
    item(1, d2(), 7, 2, 10, 1, "1234.5", "7.5", "10:00:00");
    // Cancelled inside a finished sale, so the item's own mark has to be checked as well as that
    // of the sale.
    item(1, d2(), 7, 3, 20, 1, "1", "5", "10:01:00", "S", "A");
    venda(1, d2(), 8, 3, "C", c("0"));
    executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VME_CONTROLE, MES_CODIGO) VALUES (1, :D, 8, 42, 4)"),
             {{"D", d2()}});
    item(1, d2(), 8, 1, 10, 1, "1", "7.5", "10:10:00");
    venda(2, d2(), 9, 3, "F", c("0"));
    executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VME_CONTROLE, MES_CODIGO) VALUES (2, :D, 9, 1, 1)"),
             {{"D", d2()}});
    // Store 2 has a product with the same code 10 but another name. If products were matched by
    // code alone, OUTRA would appear or rows would be doubled.
    executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (2, 10, 'OUTRA', 'UN')"));
    item(2, d2(), 9, 1, 10, 1, "1", "7.5", "10:00:00");

    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("ItensVendaMesa.txt"));
    // the system's warning box, the text alone
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso."));
    ASSERT_EQ(ExportarItensMesa(1, d1(), d2(), arquivo), Resultado::Gerado);
    ASSERT_FALSE(prompter->mensagens.empty());
    EXPECT_TRUE(prompter->mensagens.back().caixaSistema);
        // Quantities use a decimal comma in a column of six: 0.25 is padded to six characters,
        // while 10000 takes five digits and its comma and leaves no room for decimals.
        const QStringList esperado{
        "DATA      |MESA |CTRL |LANCTO|COD.PROD|PRODUTO                                 |UN |QTDE  |HORA    |",
        "10/03/2026|00012|00040|000001|00000020|" + b("REFRIGERANTE", 40) + "|UN |0,25  |20:00:00|",
        "11/03/2026|00003|00041|000002|00000010|" + descricao + "|UN |1234,5|10:00:00|",
        "11/03/2026|00003|00041|000001|00000010|" + descricao + "|UN |10000,|10:05:00|",
    };
    EXPECT_EQ(ler(arquivo), crlf(esperado));
    // The widths 10, 5, 5, 6, 8, 40, 3, 6 and 8 add up to 91, and nine bars make 100. The heading
    // has to keep the same length as the rows.
    for (const QString &l : esperado)
        EXPECT_EQ(l.size(), 100);
    EXPECT_EQ(auditorias(130, 4), 1);

    // one day alone: the first and the last date are the same cash date
    QStringList linhas;
    // Only the heading and the row of the first day remain, the first two lines of the full list.
    ASSERT_EQ(LinhasItensMesa(1, d1(), d1(), linhas), Resultado::Gerado);
    EXPECT_EQ(linhas, esperado.mid(0, 2));
}

// With nothing to list, the export must tell the user, create no file and leave no audit row.
TEST_F(ItensMesaTest, APeriodWithoutFinishedTableItemsWritesNoFile)
{
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("ItensVendaMesa.txt"));
    prompter->esperarMensagem(QStringLiteral("Período sem movimentação."));
    EXPECT_EQ(ExportarItensMesa(1, d2(), d3(), arquivo), Resultado::SemMovimento); // card, manual and counter sales only
    const auto &m = prompter->mensagens;
    // Searches from the end to take the latest message with this text, since others may stand
    // around it in the history.
    const auto vazio = std::find_if(m.rbegin(), m.rend(), [](const PromptMessage &p) { return p.texto == QStringLiteral("Período sem movimentação."); });
    ASSERT_NE(vazio, m.rend());
    EXPECT_FALSE(vazio->caixaSistema) << "the box titled ATENÇÃO, unlike the movement file's";
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(auditorias(130, 4), 0);
}

// Adds scale data to the movement fixture so that each product falls into a different case: 10 and
// 30 are marked for the scale with opposite print options, 20 is explicitly not marked, and 40 is
// inactive yet has nutrient data.
class BalancaTest : public MovimentoFixture
{
protected:
    void SetUp() override
    {
        MovimentoFixture::SetUp();
        // The statements run one by one in this order, so products 30 and 40 exist before the rows
        // that refer to them.
        for (const char *sql : {
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_ATIVO) VALUES (1, 30, 'PAO DE QUEIJO', 'S')",
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_ATIVO) VALUES (1, 40, 'TORTA', 'N')",
                 "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR) VALUES (1, 30, 1, 39.9)",
                 "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_BALEXPORTAR, PRO_BALCODDEPTO, PRO_BALTIPOIMPRESSAO, PRO_BALIMPVALIDADE, "
                 "PRO_BALVALIDADE, PRO_BALIMPDATAEMBALAGEM, PRO_BALQTDEPORCAO, PRO_BALUNIDADEPORCAO, PRO_BALMEDIDACASEIRAINTEIRA, "
                 "PRO_BALMEDIDACASEIRADECIMAL, PRO_BALMEDIDACASEIRATIPO) VALUES (1, 10, 'S', 3, 'P', 'S', 5, 'N', 100, 0, 2, 3, 5)",
                 "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_BALEXPORTAR, PRO_BALCODDEPTO, PRO_BALTIPOIMPRESSAO, PRO_BALIMPVALIDADE, "
                 "PRO_BALVALIDADE, PRO_BALIMPDATAEMBALAGEM, PRO_BALMEDIDACASEIRAINTEIRA) VALUES (1, 30, 'S', 12, 'U', 'N', 9, 'S', 100)",
                 "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_BALEXPORTAR) VALUES (1, 20, 'N')",
                 "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO) VALUES (1, 40)",
                 "INSERT INTO CADPRODUTOTIPONUTRICIONAL (LOJ_CODIGO, PRO_CODIGO, NUT_CODIGO, PNU_QTDEPORCAO) VALUES (1, 10, 1, 250)",
                 "INSERT INTO CADPRODUTOTIPONUTRICIONAL (LOJ_CODIGO, PRO_CODIGO, NUT_CODIGO, PNU_QTDEPORCAO) VALUES (1, 10, 2, 30)",
                 "INSERT INTO CADPRODUTOTIPONUTRICIONAL (LOJ_CODIGO, PRO_CODIGO, NUT_CODIGO, PNU_QTDEPORCAO) VALUES (1, 10, 3, 12)",
                 "INSERT INTO CADPRODUTOTIPONUTRICIONAL (LOJ_CODIGO, PRO_CODIGO, NUT_CODIGO, PNU_QTDEPORCAO) VALUES (1, 10, 10, 480)",
                 "INSERT INTO CADPRODUTOTIPONUTRICIONAL (LOJ_CODIGO, PRO_CODIGO, NUT_CODIGO, PNU_QTDEPORCAO) VALUES (1, 30, 4, 12345)",
                 "INSERT INTO CADPRODUTOTIPONUTRICIONAL (LOJ_CODIGO, PRO_CODIGO, NUT_CODIGO, PNU_QTDEPORCAO) VALUES (1, 40, 1, 1)",
             })
            executar(QString::fromUtf8(sql));
    }
};

// Checks the fixed-width item record for the two marked products; 20 and 40 must not appear.
TEST_F(BalancaTest, ItemsOfTheProductsMarkedForTheScale)
{
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("ITENSMGV.TXT"));
    // The 40-character name does not fit in one description field of 25. It has to continue in the
    // second one, breaking in the middle of a word: TRA and DICIONAL.
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_DESCRICAO = 'PAO DE QUEIJO MINEIRO TRADICIONAL ASSADO' WHERE PRO_CODIGO = 30"));
    // The message carries the path after a carriage return, written with the separators of the
    // platform, so it is built the same way here.
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso.\r") + QDir::toNativeSeparators(arquivo));
    ASSERT_EQ(ExportarBalanca(ArquivoBalanca::Itens, 1, arquivo), Resultado::Gerado);
    const QString fim = QStringLiteral("000000") + QStringLiteral("000") + QStringLiteral("0000");
    // The first record begins with department 03, print type 0 for 'P', code 000010, price 000750
    // for 7,50 and validity 005. For product 30 the type 'U' gives 1, and its validity of 9 days
    // is written as 000 because printing it is turned off. The pairs 10 and 01 repeat the two
    // flags, validity and packing date.
    const QStringList esperado{
        "030000010000750005" + b("X-BURGUER", 25) + b("", 25) + fim + "10" + "0000" + QString(26, QLatin1Char(' ')),
        "121000030003990000" + QStringLiteral("PAO DE QUEIJO MINEIRO TRA") + b("DICIONAL ASSADO", 25) + fim + "01" + "0000"
            + QString(26, QLatin1Char(' ')),
    };
    EXPECT_EQ(ler(arquivo), crlf(esperado));
    // 18 for the leading fields, 50 for the two descriptions, 13 zeros, 2 flags, 4 zeros and 26
    // blanks make 113.
    EXPECT_EQ(esperado.at(0).size(), 113);
}

// Uses the lines directly, without a file, because only the layout of the nutrition record is in
// question.
TEST_F(BalancaTest, NutritionOfTheActiveProductsWithNutrientRows)
{
    QStringList linhas;
    ASSERT_EQ(LinhasBalanca(ArquivoBalanca::InfoNutricional, 1, linhas), Resultado::Gerado);
    // product 30: no portion but a household measure of 100 (three digits) and a total fat of
    // five digits cut to its first three; product 40 is inactive, product 20 has no nutrient row
    EXPECT_EQ(linhas, (QStringList{"N00001001000023050250003001200000000000000480", "N000030000001000000000000000012300000000000000"}));
    EXPECT_EQ(linhas.at(0).size(), 45);
}

// Tests both limits of the extra text, the number of lines and the length of each, and a recipe
// that has none.
TEST_F(BalancaTest, RecipesKeepSixteenLinesOfFiftySixCharacters)
{
    QStringList extra;
    // Twenty lines are four more than the record holds, and the first has 87 characters, so it
    // must be cut at 56 without spilling into the second.
    for (int i = 1; i <= 20; ++i)
        extra << QStringLiteral("LINHA %1").arg(i) + (i == 1 ? QString(80, QLatin1Char('A')) : QString());
    executar(QStringLiteral("INSERT INTO CADPRODUTORECEITABALANCA (LOJ_CODIGO, PRO_CODIGO, REC_DESCRICAO, REC_INFOEXTRA) VALUES (1, 10, 'BURGUER', :E)"),
             {{"E", extra.join(QStringLiteral("\r\n"))}});
    executar(QStringLiteral("INSERT INTO CADPRODUTORECEITABALANCA (LOJ_CODIGO, PRO_CODIGO, REC_DESCRICAO) VALUES (1, 30, 'PAO')"));
    executar(QStringLiteral("INSERT INTO CADPRODUTORECEITABALANCA (LOJ_CODIGO, PRO_CODIGO, REC_DESCRICAO) VALUES (1, 40, 'INATIVO')"));
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("TXINFO.TXT"));
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso.\r") + QDir::toNativeSeparators(arquivo));
    ASSERT_EQ(ExportarBalanca(ArquivoBalanca::Receita, 1, arquivo), Resultado::Gerado);
    QString primeira = QStringLiteral("000010") + b("BURGUER", 100);
    // Lines shorter than 56 are padded and longer ones cut, so each of the sixteen blocks starts
    // at a fixed position.
    for (int i = 0; i < 16; ++i)
        primeira += b(extra.at(i), 56).left(56);
    // A recipe with null extra text ends right after its description, with no empty blocks behind
    // it. The recipe of the inactive product 40 is missing from the file.
    EXPECT_EQ(ler(arquivo), crlf({primeira, QStringLiteral("000030") + b("PAO", 100)}));
    // 6 for the code, 100 for the description and 16 x 56 = 896 for the extra text.
    EXPECT_EQ(primeira.size(), 1002);
}

// Takes away both the scale mark and the active flag, so that all three kinds of export find
// nothing.
TEST_F(BalancaTest, NothingToExportIsToldAndWritesNoFile)
{
    executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_BALEXPORTAR = 'N'"));
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_ATIVO = 'N'"));
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("x.txt"));
    // The item file has its own wording, which mentions marked products; the other two share a
    // message.
    prompter->esperarMensagem(QStringLiteral("Não há produtos marcados para exportação."));
    EXPECT_EQ(ExportarBalanca(ArquivoBalanca::Itens, 1, arquivo), Resultado::SemMovimento);
    prompter->esperarMensagem(QStringLiteral("Não há produtos para exportação."));
    EXPECT_EQ(ExportarBalanca(ArquivoBalanca::InfoNutricional, 1, arquivo), Resultado::SemMovimento);
    prompter->esperarMensagem(QStringLiteral("Não há produtos para exportação."));
    EXPECT_EQ(ExportarBalanca(ArquivoBalanca::Receita, 1, arquivo), Resultado::SemMovimento);
    // The three calls were given the same path, so this single check covers them all.
    EXPECT_FALSE(QFile::exists(arquivo));
}
