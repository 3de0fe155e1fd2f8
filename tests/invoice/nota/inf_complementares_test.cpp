// The register of the NF-e's complementary-information texts: a code taken meanwhile moves on to
// the next free one, texts are kept upper-cased, and the code counter follows the register.
#include "core/counters/TMDCounters.h"
#include "fiscal/invoice/nota/InfComplementares.h"
#include "sale/model/TMD.h"
#include "support/TerminalBalcaoTeste.h"

using namespace InfComplementares;

namespace {

class InfComplementaresTeste : public TerminalBalcaoTeste
{
protected:
    QString texto(int codigo)
    {
        return ler("SELECT INF_DESCRICAO FROM CADINFCOMPLEMENTAR WHERE LOJ_CODIGO = 1 AND INF_CODIGO = :C", {{"C", codigo}}).asString();
    }
    int contador() { return MDCounters(*md).ExibirControle(1, QStringLiteral("INF_CODIGO")); }
};

} // namespace

TEST_F(InfComplementaresTeste, IncludingChangingAndDeletingKeepTheTextsAndTheCounter)
{
    executar("INSERT INTO CADINFCOMPLEMENTAR (LOJ_CODIGO, INF_CODIGO, INF_DESCRICAO, INF_ATIVO) VALUES (1, 2, 'JA EXISTE', 'S')");
    int codigo = 2; // taken by another terminal meanwhile
    ASSERT_TRUE(Incluir(*md, 1, codigo, QStringLiteral("  entrega no endereço do destinatário ")));
    EXPECT_EQ(codigo, 3);
    EXPECT_EQ(texto(3), "ENTREGA NO ENDEREÇO DO DESTINATÁRIO");
    EXPECT_EQ(texto(2), "JA EXISTE");
    EXPECT_EQ(contador(), 3);
    EXPECT_EQ(ler("SELECT INF_ATIVO FROM CADINFCOMPLEMENTAR WHERE LOJ_CODIGO = 1 AND INF_CODIGO = 3").asString(), "S");

    int invalido = 0;
    EXPECT_FALSE(Incluir(*md, 1, invalido, QStringLiteral("X")));
    invalido = kCodigoMaximo + 1;
    EXPECT_FALSE(Incluir(*md, 1, invalido, QStringLiteral("X")));

    QString lido;
    bool achou = false;
    ASSERT_TRUE(Alterar(*md, 1, 3, QStringLiteral("retirada na loja")));
    ASSERT_TRUE(Carregar(*md, 1, 3, lido, achou));
    EXPECT_TRUE(achou);
    EXPECT_EQ(lido, "RETIRADA NA LOJA");

    ASSERT_TRUE(Excluir(*md, 1, 3, lido));
    ASSERT_TRUE(Carregar(*md, 1, 3, lido, achou));
    EXPECT_FALSE(achou);
    EXPECT_EQ(contador(), 2); // the highest code left, so 3 is proposed again
}
