// The store's invoice numbers drawn by the terminals: the counter of a series and model, and the
// numbers drawn and not used, taken back by one terminal only.
//
// The number tables belong to the invoice-table work; the fixture makes them with the columns that
// work gives them.
#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Nfce;

namespace {

class Numeracao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The number tables come with the store database.
        banco.abrirConexao(db.loja());
    }
    TestDatabase db;
    TMDDatabase banco;
};

} // namespace

TEST_F(Numeracao, SerieNovaComecaEmUmEAvanca)
{
    EXPECT_EQ(TQfxNFCe::GerarControleNFe(banco, 1, QStringLiteral("1"), 65), 1);
    EXPECT_EQ(TQfxNFCe::GerarControleNFe(banco, 1, QStringLiteral("1"), 65), 2);
    EXPECT_EQ(TQfxNFCe::GerarControleNFe(banco, 1, QStringLiteral("2"), 65), 1); // another series
    EXPECT_EQ(TQfxNFCe::GerarControleNFe(banco, 1, QStringLiteral("1"), 55), 1); // another model
    EXPECT_EQ(db.ler(QStringLiteral("SELECT NFE_NUMERO FROM CONTROLENFE WHERE NFE_SERIE = '1' AND NFE_MODELO = 65")).asInteger(), 2);
    EXPECT_FALSE(banco.TrabalhoAberto(TMDDatabase::ibtPrincipal));
}

TEST_F(Numeracao, ContadorPresoPorOutroTerminalEsperaEDesiste)
{
    ASSERT_EQ(TQfxNFCe::GerarControleNFe(banco, 1, QStringLiteral("1"), 65), 1);
    auto outro = db.anexar();
    auto tr = outro->startTransaction();
    outro->execute(*tr, QStringLiteral("UPDATE CONTROLENFE SET NFE_NUMERO = NFE_NUMERO + 1"));
    EXPECT_EQ(TQfxNFCe::GerarControleNFe(banco, 1, QStringLiteral("1"), 65, 400), -1);
    tr->commit(); // the other terminal took 2
    EXPECT_EQ(TQfxNFCe::GerarControleNFe(banco, 1, QStringLiteral("1"), 65, 400), 3);
}

TEST_F(Numeracao, NumeroLivrePresoPorOutroTerminalFicaComEle)
{
    for (int n : {7, 9})
        db.executar(QStringLiteral("INSERT INTO CONTROLENFELIVRE (LOJ_CODIGO, NFE_MODELO, NFE_SERIE, NFE_NUMERO) "
                                   "VALUES (1, 65, '1', :N)"),
                    {{"N", n}});
    db.executar(QStringLiteral("INSERT INTO CONTROLENFELIVRE (LOJ_CODIGO, NFE_MODELO, NFE_SERIE, NFE_NUMERO) VALUES (2, 65, '1', 3)"));
    auto outro = db.anexar();
    auto tr = outro->startTransaction();
    outro->execute(*tr, QStringLiteral("UPDATE CONTROLENFELIVRE SET NFE_NUMERO = NFE_NUMERO WHERE LOJ_CODIGO = 1 AND NFE_NUMERO = 7"));

    int numero = 0;
    ASSERT_TRUE(TQfxNFCe::ObterNumeroLivre(banco, 1, 1, 65, numero));
    EXPECT_EQ(numero, 9);
    tr->rollback();
    EXPECT_EQ(db.ler(QStringLiteral("SELECT LIST(NFE_NUMERO) FROM CONTROLENFELIVRE WHERE LOJ_CODIGO = 1")).asString(),
              QStringLiteral("7"));
    // The number held back is free again once the other terminal lets go; then there is none.
    ASSERT_TRUE(TQfxNFCe::ObterNumeroLivre(banco, 1, 1, 65, numero));
    EXPECT_EQ(numero, 7);
    EXPECT_FALSE(TQfxNFCe::ObterNumeroLivre(banco, 1, 1, 65, numero));
    EXPECT_EQ(numero, 0);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM CONTROLENFELIVRE")).asInteger(), 1); // store 2's untouched
    EXPECT_FALSE(banco.TrabalhoAberto(TMDDatabase::ibtPrincipal));
}
