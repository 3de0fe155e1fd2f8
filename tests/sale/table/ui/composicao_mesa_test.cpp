// Composition and combination on the loaded table, through the keyboard screens the keyboard
// table screen opens (the touch ones share the same launch): the items go into the table's sale
// with the table's waiter and guest position, the table's total and numbering follow, the
// production displays are told when the store sends each launch, and leaving stores them.
#include "../MesaTeste.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include "core/db/TMDDatabase.h"
#include "sale/model/TMD.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/ui/ComposicaoMesa.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Table 2's stored items as "product:waiter:position" by launch order.
const char *const kItensGuardados =
    "SELECT LIST(X, ' ') FROM (SELECT I.PRO_CODIGO || ':' || I.GAR_CODIGO || ':' || I.VIT_POSICAOCLI AS X "
    "FROM VENDAITEM I JOIN VENDAMESA VM ON VM.LOJ_CODIGO = I.LOJ_CODIGO AND VM.CAI_DATA = I.CAI_DATA "
    "AND VM.VEN_CONTROLE = I.VEN_CONTROLE WHERE VM.MES_CODIGO = 2 ORDER BY I.VIT_NUMLANCTO)";

// Table 2 opened on the keyboard screen's mode by waiter 11 at the given guest position, the demo's
// products of `demo` in the catalogue.
class MesaAberta : public MesaTeste
{
protected:
    MesaAberta(const char *demo, int posicao) : MesaTeste(demo), m_posicao(posicao) {}
    void SetUp() override
    {
        MesaTeste::SetUp();
        diaAberto(md->dCAI_DATA);
        definirConfig(QStringLiteral("CFG_MESAQTDECLI"), QStringLiteral("N"));
        ASSERT_EQ(mesa->EntrarMesa(2, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
        mesa->bModoLancto = true;
        mesa->iGAR_CODIGO = 11;
        mesa->iPosicaoCli = m_posicao;
    }
    int m_posicao;
};

class ComposicaoNaMesa : public MesaAberta
{
protected:
    ComposicaoNaMesa() : MesaAberta("1310_composicao.sql", 2) {}
};

TEST_F(ComposicaoNaMesa, AProductComposedWhenSoldGoesOnTheTableWithItsWaiterAndReachesProductionAtOnce)
{
    definirConfig(QStringLiteral("CFG_MESTRPPORLANCTO"), QStringLiteral("S"));
    int enviadoDe = 0;
    TmdMesa::Ganchos::instancia().EnviarTRPporLancto = [&](int primeiro, bool, const QDateTime &hora) {
        enviadoDe = primeiro;
        EXPECT_TRUE(hora.isValid());
        return true;
    };
    ASSERT_TRUE(lancar(QStringLiteral("1")));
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
    QStringList linhas;
    Currency q(1);
    ASSERT_TRUE(ComposicaoMesa::Compor(*mesa, {.memCupom = &linhas}, q, 1312)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(enviadoDe, 2) << "the composition's items, not the table's earlier one";
    EXPECT_EQ(mesa->iVIT_NUMLANCTO, 4);
    EXPECT_EQ(mesa->vTotBruto, Currency::fromString(QStringLiteral("5.5")) + Currency(17));
    EXPECT_TRUE(mesa->bAlterado);
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(ler(QString::fromLatin1(kItensGuardados)).asString(), QStringLiteral("1:11:2 1312:11:2 1314:11:2"))
        << "the composed items sit where the guest sits";
    EXPECT_EQ(ler("SELECT COUNT(DISTINCT VIT_COMPOSTO) FROM VENDAITEM WHERE PRO_CODIGO IN (1312, 1314) AND VIT_COMPOSTO > 0").asInteger(), 1);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

TEST_F(ComposicaoNaMesa, AGivenUpCompositionLeavesTheTableAsItWasAndATableOpenedForItIsGivenBack)
{
    aoAbrirModal(QStringLiteral("frmComporProduto"), [](QWidget *w) { tecla(w, Qt::Key_Escape); });
    QStringList linhas;
    Currency q(1);
    EXPECT_FALSE(ComposicaoMesa::Compor(*mesa, {.memCupom = &linhas}, q, 1312));
    EXPECT_EQ(mesa->vTotBruto, Currency());
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESA WHERE MES_CODIGO = 2").asInteger(), 0);
}

class CombinacaoNaMesa : public MesaAberta
{
protected:
    CombinacaoNaMesa() : MesaAberta("1330_combinacao.sql", 3) {}
};

TEST_F(CombinacaoNaMesa, TwoHalvesGoOnTheTableAsOneCombinationAndAreStoredWhenLeft)
{
    aoAbrirModal(QStringLiteral("TfrmCombProduto"), [](QWidget *w) {
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edCodigo"));
        ASSERT_TRUE(ed);
        ed->setFocus();
        digitar(ed, QStringLiteral("1331"));
        tecla(w, Qt::Key_Return);
        digitar(ed, QStringLiteral("1333"));
        tecla(w, Qt::Key_Return);
        tecla(w, Qt::Key_F5);
    });
    QStringList linhas;
    ASSERT_TRUE(ComposicaoMesa::Combinar(*mesa, {.memCupom = &linhas})) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(mesa->vTotBruto, Currency(46)); // the highest of 40 and 46, in halves
    EXPECT_EQ(mesa->iVIT_NUMLANCTO, 3);
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(ler(QString::fromLatin1(kItensGuardados)).asString(), QStringLiteral("1331:11:3 1333:11:3"));
    EXPECT_EQ(ler("SELECT COUNT(DISTINCT VIT_COMBINADO) FROM VENDAITEM WHERE VIT_COMBINADO > 0").asInteger(), 1);
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_TIPOVENDA = 3").asCurrency(), Currency(46));
}

TEST_F(CombinacaoNaMesa, OutsideTheLaunchModeNothingOpens)
{
    mesa->bModoLancto = false;
    QStringList linhas;
    Currency q(1);
    EXPECT_FALSE(ComposicaoMesa::Combinar(*mesa, {.memCupom = &linhas}));
    EXPECT_FALSE(ComposicaoMesa::Compor(*mesa, {.memCupom = &linhas}, q, 0));
    EXPECT_TRUE(prompter->mensagens.empty());
}

} // namespace
