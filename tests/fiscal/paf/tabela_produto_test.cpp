// The PAF-ECF product table file: P1, one P2 per active product and level, P9, the marks of rows
// changed outside the program, and its signature; lines worked out by hand from the layout.
#include "PafTeste.h"

#include "fiscal/paf/TabelaProduto.h"
#include "fiscal/paf/Untpafecf_ganchos.h"
#include "support/Arquivos.h"

#include <optional>

namespace {

// The seed holds five levels, of which three qualify for the file: levels 1 and 2 of product 10
// and level 1 of product 20. Product 30 is inactive itself and product 40 has only an inactive
// level, so each tests one of the two conditions alone.
class TabelaProdutoTeste : public PafTeste
{
protected:
    void SetUp() override
    {
        PafTeste::SetUp();
        nomeDado = QStringLiteral("TabelaProduto.txt");
        responderNomesDeArquivo();
        db.executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_CNPJ, LOJ_IE, LOJ_IM, LOJ_RAZAOSOCIAL) VALUES (1, "
                    "'11.222.333/0001-81', '123.456.789.110', NULL, 'RESTAURANTE MENDRO LTDA') MATCHING (LOJ_CODIGO)");
        produto(10, "HAMBURGUER", "7891000100103");
        // With neither bar code nor unit, this product is expected in the file under its code, 20,
        // and with the unit UN.
        produto(20, "SUCO", {}, "");
        produto(30, "INATIVO", {}, "UN", "N");
        produto(40, "NIVEL INATIVO");
        // The lower-case 'a' is deliberate input: the P2 line must carry it as 'A'.
        db.executar("UPDATE RCADPRODUTO SET PRO_IAT = 'a', PRO_IPPT = 'T' WHERE PRO_CODIGO = 10");
        db.executar("UPDATE RCADPRODUTO SET PRO_ST = 'F', PRO_ALIQUOTA = 0 WHERE PRO_CODIGO = 20");
        // Prices are written in cents over 12 digits: 12.50 becomes 000000001250.
        nivel(10, 1, "12.50");
        nivel(10, 2, "15");
        nivel(20, 1, "7");
        nivel(30, 1, "1");
        nivel(40, 1, "1", "N");
    }
    void nivel(int produto, int nivel, const char *valor, const char *ativo = "S")
    {
        db.executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) VALUES (1, :P, :N, :V, :A)",
                    {{"P", produto}, {"N", nivel}, {"V", QString(valor)}, {"A", QString(ativo)}});
    }
};

// The store's CNPJ as the records carry it, 14 digits without the mask.
const QString kCnpj = QStringLiteral("11222333000181");

} // namespace

TEST_F(TabelaProdutoTeste, EachActiveLevelIsOneP2AndRowsChangedOutsideTheProgramAreMarked)
{
    struct Caso { const char *nome; QStringList dbpaf; QStringList esperado; };
    // The state registration fills 12 of its 14 columns; the municipal one is null in the store's
    // row and comes out as 14 blanks.
    const QString p1 = "P1" + kCnpj + "123456789110  " + QString(14, ' ');
    const QString hamb = "P2" + kCnpj + "7891000100103 " + "HAMBURGUER" + QString(40, ' ');
    const QString suco = "P2" + kCnpj + "20            " + "SUCO" + QString(46, ' ');
    const QString p9 = "P9" + kCnpj + "123456789110  " + "000003";
    const QString razao = "RESTAURANTE MENDRO LTDA" + QString(27, ' ');
    const Caso casos[] = {
        {"nothing changed outside",
         {},
         {p1 + razao, hamb + "UN    " + "ATT1800000000001250", hamb + "UN    " + "ATT1800000000001500",
          suco + "UN    " + "  F0000000000000700", p9}},
        {"a level altered and a product inserted outside",
         {"(1, 'CADPRODUTONIVEL', 'A', '1|20|1')", "(2, 'CADPRODUTO', 'I', '1|99')"},
         {p1 + QString(razao).replace(' ', '?'), hamb + "UN    " + "ATT1800000000001250", hamb + "UN    " + "ATT1800000000001500",
          suco + "UN????" + "  F0000000000000700", p9}},
    };
    for (const Caso &c : casos) {
        // Each case starts from an empty change table, so the marks come from its own rows alone.
        db.executar("DELETE FROM DBPAF");
        for (const QString &v : c.dbpaf)
            db.executar("INSERT INTO DBPAF (DBP_CODIGO, DBP_TABELA, DBP_OPERACAO, DBP_VRNOVO) VALUES " + v);
        QStringList linhas;
        ASSERT_TRUE(Untpafecf::LinhasTabelaProduto(1, linhas)) << c.nome;
        EXPECT_EQ(linhas, c.esperado) << c.nome;
        // The widths are the sums of the fields: P1 2+14+14+14+50 = 94, P2 2+14+14+50+6+19 = 105,
        // P9 2+14+14+6 = 36.
        for (const QString &l : linhas)
            EXPECT_EQ(l.size(), l.startsWith("P1") ? 94 : l.startsWith("P2") ? 105 : 36) << c.nome << " " << l.toStdString();
    }
}

TEST_F(TabelaProdutoTeste, TheFileIsWrittenInTheLegalFolderSignedAndANameIsRequired)
{
    prompter->esperarMensagem(QStringLiteral("Aguarde, processando...")).esperarMensagemContendo(QStringLiteral("Arquivo gerado com sucesso.\r"));
    ASSERT_TRUE(Untpafecf::GerarArqTabelaProduto(1)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(pedidos, QStringList{"Tabela de Produto|Nome do arquivo:|TabelaProduto.txt"});
    const QString arquivo = QDir(md->sPathArqsPAF).filePath(QStringLiteral("TabelaProduto.txt"));
    const QByteArray bytes = readAll(arquivo);
    const QList<QByteArray> linhas = bytes.split('\n');
    ASSERT_EQ(linhas.size(), 7) << bytes.toStdString(); // P1, three P2, P9, the signature, nothing after the last CR LF
    // The split was on LF alone, so each line still ends in its CR.
    EXPECT_TRUE(linhas[4].startsWith("P9") && linhas[4].endsWith("000003\r"));
    EXPECT_TRUE(assinaturaConfere(arquivo));

    // The signed file is removed so that the last check speaks only of the two refused names.
    QFile::remove(arquivo);
    nomeDado = QStringLiteral("  ");
    prompter->esperarMensagem(QStringLiteral("Nome de arquivo inválido."));
    EXPECT_FALSE(Untpafecf::GerarArqTabelaProduto(1));
    // No name at all, unlike the blank one above: the call fails without a message being expected.
    nomeDado.reset();
    EXPECT_FALSE(Untpafecf::GerarArqTabelaProduto(1));
    EXPECT_FALSE(QFile::exists(arquivo));
}
