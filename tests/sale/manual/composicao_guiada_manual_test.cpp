// A composed product's guided-sale steps on a manual note: they are the composed product's own,
// tied to its main item, whatever part the composition screen launched last.
#include "ManualTeste.h"
#include "support/Modal.h"

#include "sale/manual/TmdManual.h"
#include "sale/manual/ui/VendaManual.h"
#include "sale/model/TMDVenda.h"

#include <QLineEdit>

namespace {

class ComposicaoGuiadaManual : public ManualTeste
{
protected:
    ComposicaoGuiadaManual() : ManualTeste("1310_composicao.sql") {}
    void SetUp() override
    {
        ManualTeste::SetUp();
        ganchos = TmdManual::ganchos();
        VendaManual::Registrar(); // the screens' composition
        // A step's item has its rate confirmed: the operator types 7 %.
        TmdManual::ganchos().ConfirmarAliquota = [](QString &aliquota, const QString &, const QString &) {
            aliquota = QStringLiteral("07,00");
            return true;
        };
    }
    void TearDown() override
    {
        TmdManual::ganchos() = ganchos;
        ManualTeste::TearDown();
    }
    TmdManual::Ganchos ganchos;
};

// The natural sandwich (its step: an X-Salada) composed on the keyboard screen with extra cheese,
// a part without steps of its own: the X-Salada follows the sandwich's main item.
TEST_F(ComposicaoGuiadaManual, TheStepsAreTheComposedProductsNotItsLastParts)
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
    man->InicializarVenda(QStringLiteral("D"));
    nota(701);
    (void)lancar(QStringLiteral("1312")); // the composition launched the items
    const int venda = man->iVEN_CONTROLE;
    ASSERT_TRUE(man->FinalizarVenda(QStringLiteral("D"))) << prompter->textos().join('|').toStdString();
    // Each item as product/main item.
    QStringList itens;
    for (const QString &i : itensGravados(venda))
        itens << i.section(QLatin1Char('/'), 0, 1);
    const QString principal = QString::number(ler("SELECT VIT_NUMLANCTO FROM VENDAITEM WHERE PRO_CODIGO = 1312").asInteger());
    ASSERT_EQ(itens.size(), 3) << itens.join(' ').toStdString() << " " << prompter->textos().join('|').toStdString();
    EXPECT_EQ(itens[0].section(QLatin1Char('/'), 0, 0), QStringLiteral("1312"));
    EXPECT_EQ(itens[1].section(QLatin1Char('/'), 0, 0), QStringLiteral("1314"));
    EXPECT_EQ(itens[2], QStringLiteral("1311/") + principal) << "the step follows the sandwich's main item";
}

} // namespace
