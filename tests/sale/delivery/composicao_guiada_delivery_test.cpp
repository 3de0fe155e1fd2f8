// A composed product's guided-sale steps on a delivery order: they are the composed product's
// own, tied to its main item, whatever part the composition screen launched last.
#include "DeliveryTeste.h"
#include "support/Modal.h"

#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/delivery/ui/ComposicaoDelivery.h"

#include <QLineEdit>

namespace {

class ComposicaoGuiadaDelivery : public DeliveryTeste
{
protected:
    ComposicaoGuiadaDelivery() : DeliveryTeste("1310_composicao.sql") {}
    void SetUp() override
    {
        DeliveryTeste::SetUp();
        VendaDelivery::Telas::instancia() = VendaDelivery::Telas();
    }
    void TearDown() override
    {
        VendaDelivery::Telas::instancia() = VendaDelivery::Telas();
        DeliveryTeste::TearDown();
    }
};

// The natural sandwich (its step: an X-Salada) composed on the keyboard screen with extra cheese,
// a part without steps of its own: the X-Salada follows the sandwich's main item.
TEST_F(ComposicaoGuiadaDelivery, TheStepsAreTheComposedProductsNotItsLastParts)
{
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
    executar("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, PRO_CODIGO_VO, PRO_CODIGOREF, "
             "CVO_QTDE, CVO_OBRIGATORIO) VALUES (1, 1312, 1, NULL, 1311, 0, 1, 'S')");
    aoAbrirModal(QStringLiteral("frmComporProduto"), [](QWidget *w) {
        auto campo = [w](const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        EXPECT_EQ(campo("edCodigo")->text(), QStringLiteral("1312"));
        campo("edNumLancto")->setFocus();
        tecla(campo("edNumLancto"), Qt::Key_Return);
        tecla(w, Qt::Key_Return); // the operation: "Adicionar"
        digitar(campo("edProduto"), QStringLiteral("1314"));
        tecla(campo("edProduto"), Qt::Key_Return);
        tecla(w, Qt::Key_F5);
    });
    VendaDelivery v(QStringLiteral("D"));
    ASSERT_TRUE(v.NovoPedido(1));
    ASSERT_TRUE(ComposicaoDelivery::Compor(v, 1312)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO, ' ') FROM (SELECT PRO_CODIGO FROM VENDAITEM ORDER BY VIT_NUMLANCTO)").asString(),
              QStringLiteral("1312 1314 1311"));
    EXPECT_EQ(ler("SELECT VIT_NUMLANCTOPRINCIPAL FROM VENDAITEM WHERE PRO_CODIGO = 1311").asInteger(),
              ler("SELECT VIT_NUMLANCTO FROM VENDAITEM WHERE PRO_CODIGO = 1312").asInteger());
}

// A step's product that composes by itself opens the keyboard composition even while the store's
// "Compor Produto" is off (that setting gates the products typed on the screen): the guided sale
// is not undone, and the composed item follows the guided sale's main item.
TEST_F(ComposicaoGuiadaDelivery, AStepsProductComposesOnTheKeyboardWhileComposeProductIsOff)
{
    definirConfig(QStringLiteral("CFG_COMPORPRODUTO"), QStringLiteral("N"));
    bool abriu = false;
    aoAbrirModal(QStringLiteral("frmComporProduto"), [&abriu](QWidget *w) {
        abriu = true;
        auto campo = [w](const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        EXPECT_EQ(campo("edCodigo")->text(), QStringLiteral("1312"));
        campo("edNumLancto")->setFocus();
        tecla(campo("edNumLancto"), Qt::Key_Return);
        tecla(w, Qt::Key_Return); // the operation: "Adicionar"
        digitar(campo("edProduto"), QStringLiteral("1314"));
        tecla(campo("edProduto"), Qt::Key_Return);
        tecla(w, Qt::Key_F5);
    });
    VendaDelivery v(QStringLiteral("D"));
    ASSERT_TRUE(v.NovoPedido(1));
    // The step's main item: a plain product launched on the order.
    Currency lida;
    bool composta = false;
    ASSERT_EQ(v.LerCodigo(QStringLiteral("1311"), lida, composta), VendaDelivery::Codigo::Carregado);
    ASSERT_TRUE(v.LancarProduto()) << prompter->textos().join('|').toStdString();
    const qint64 principal = ler("SELECT VIT_NUMLANCTO FROM VENDAITEM WHERE PRO_CODIGO = 1311").asInteger();
    Currency q(1);
    const std::optional<int> composto = ComposicaoDelivery::ComporNoPasso(v, 1312, true, int(principal), q);
    ASSERT_TRUE(abriu) << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(composto.has_value());
    EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO, ' ') FROM (SELECT PRO_CODIGO FROM VENDAITEM ORDER BY VIT_NUMLANCTO)").asString(),
              QStringLiteral("1311 1312 1314"));
    EXPECT_EQ(ler("SELECT VIT_NUMLANCTOPRINCIPAL FROM VENDAITEM WHERE PRO_CODIGO = 1312").asInteger(), principal);
    EXPECT_EQ(ler("SELECT VIT_NUMLANCTOPRINCIPAL FROM VENDAITEM WHERE PRO_CODIGO = 1314").asInteger(), principal);
}

} // namespace
