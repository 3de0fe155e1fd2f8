// Composition and combination on the loaded table, through the keyboard screens the keyboard
// table screen opens (the touch ones share the same launch): the items go into the table's sale
// with the table's waiter and guest position, the table's total and numbering follow, the
// production displays are told when the store sends each launch, and leaving stores them.
#include "../MesaTeste.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include "core/db/Schema.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/model/TMD.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/ui/ComposicaoMesa.h"
#include "sale/table/ui/TfrmTerminalLanctoGarcom.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace {

// Table 2's stored items as "product:waiter:position" by launch order.
const char *const kItensGuardados =
    "SELECT LIST(X, ' ') FROM (SELECT I.PRO_CODIGO || ':' || I.GAR_CODIGO || ':' || I.VIT_POSICAOCLI AS X "
    "FROM VENDAITEM I JOIN VENDAMESA VM ON VM.LOJ_CODIGO = I.LOJ_CODIGO AND VM.CAI_DATA = I.CAI_DATA "
    "AND VM.VEN_CONTROLE = I.VEN_CONTROLE WHERE VM.MES_CODIGO = 2 ORDER BY I.VIT_NUMLANCTO)";

// The keyboard composition screen, opened on the natural sandwich: cheese added, confirmed.
void naturalComQueijo()
{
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
}

// The keyboard combination screen: half calabresa, half four cheeses, confirmed.
void meiaCalabresaMeiaQuatroQueijos()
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
}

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
    naturalComQueijo();
    QStringList linhas;
    Currency q(1);
    ASSERT_TRUE(ComposicaoMesa::Compor(*mesa, {.memCupom = &linhas}, QStringLiteral("D"), q, 1312)) << prompter->textos().join('|').toStdString();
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

// With touch groups in use, the composed product's guided-sale steps follow the composition: a
// fixed-product step launches its product tied to the composition's main item, not to the last
// part launched, and it is stored and sent to production with the composition.
TEST_F(ComposicaoNaMesa, TheGuidedStepsOfAComposedProductFollowItsMainItem)
{
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_MESTRPPORLANCTO"), QStringLiteral("S"));
    executar("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, PRO_CODIGO_VO, PRO_CODIGOREF, "
             "CVO_QTDE, CVO_OBRIGATORIO) VALUES (1, 1312, 1, NULL, 1311, 0, 1, 'S')");
    int enviadoDe = 0;
    TmdMesa::Ganchos::instancia().EnviarTRPporLancto = [&](int primeiro, bool, const QDateTime &) {
        enviadoDe = primeiro;
        return true;
    };
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    naturalComQueijo();
    QStringList linhas;
    Currency q(1);
    ASSERT_TRUE(ComposicaoMesa::Compor(*mesa, {.memCupom = &linhas}, QStringLiteral("D"), q, 1312)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(mesa->iVIT_NUMLANCTO, 5) << "the step's item follows the composition's";
    EXPECT_EQ(enviadoDe, 2);
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(ler(QString::fromLatin1(kItensGuardados)).asString(), QStringLiteral("1:11:2 1312:11:2 1314:11:2 1311:11:2"));
    EXPECT_EQ(ler("SELECT VIT_NUMLANCTOPRINCIPAL FROM VENDAITEM WHERE PRO_CODIGO = 1311").asInteger(),
              ler("SELECT VIT_NUMLANCTO FROM VENDAITEM WHERE PRO_CODIGO = 1312").asInteger());
}

// On the waiter terminal a guided step's product that composes by itself is composed on the touch
// composition screen before it is launched: it and its parts go under the guided sale's main item. Once
// the terminal is closed the table no longer composes through it.
TEST_F(ComposicaoNaMesa, TheWaiterTerminalComposesAGuidedStepsProductThatComposesByItself)
{
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
    executar("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, PRO_CODIGO_VO, PRO_CODIGOREF, "
             "CVO_QTDE, CVO_OBRIGATORIO) VALUES (1, 1, 1, NULL, 1312, 0, 1, 'S')");
    md->bPDV_TERMINALGARCOM = true;
    {
        TfrmTerminalLanctoGarcom terminal;
        bool aberta = false;
        aoAbrirModal(QStringLiteral("frmTouchComporProduto"), [&](QWidget *w) {
            aberta = true;
            auto *v = w->findChild<QListView *>(QStringLiteral("dbcgComponente"));
            ASSERT_TRUE(v);
            for (int i = 0; i < v->model()->rowCount(); ++i)
                if (v->model()->index(i, 0).data().toString().contains(QStringLiteral("Queijo"))) {
                    v->setCurrentIndex(v->model()->index(i, 0));
                    emit v->clicked(v->model()->index(i, 0));
                }
            w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
        });
        Currency q(1);
        ASSERT_TRUE(mesa->CarregarProduto(QStringLiteral("1"), QStringLiteral("T"), q));
        (void)mesa->LanctoItem(mesa->iPRO_CODIGO, QStringLiteral("T"), q);
        EXPECT_TRUE(aberta) << prompter->textos().join('|').toStdString();
    }
    EXPECT_FALSE(mesa->ComporPasso) << "the closed terminal composes no more";
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(ler(QString::fromLatin1(kItensGuardados)).asString(), QStringLiteral("1:11:2 1312:11:2 1314:11:2"));
    EXPECT_EQ(ler("SELECT VIT_COMPOSTOPRINCIPAL FROM VENDAITEM WHERE PRO_CODIGO = 1312").asString(), QStringLiteral("S"));
    EXPECT_EQ(ler("SELECT COUNT(DISTINCT VIT_COMPOSTO) FROM VENDAITEM WHERE PRO_CODIGO IN (1312, 1314) AND VIT_COMPOSTO > 0").asInteger(), 1);
    // The composed item and its part are the step's: both hang under the guided sale's main item.
    EXPECT_EQ(ler("SELECT LIST(VIT_NUMLANCTOPRINCIPAL, ' ') FROM (SELECT VIT_NUMLANCTOPRINCIPAL FROM VENDAITEM "
                  "WHERE PRO_CODIGO IN (1312, 1314) ORDER BY VIT_NUMLANCTO)").asString(),
              QStringLiteral("1 1"));
}

TEST_F(ComposicaoNaMesa, AGivenUpCompositionLeavesTheTableAsItWasAndATableOpenedForItIsGivenBack)
{
    aoAbrirModal(QStringLiteral("frmComporProduto"), [](QWidget *w) { tecla(w, Qt::Key_Escape); });
    QStringList linhas;
    Currency q(1);
    EXPECT_FALSE(ComposicaoMesa::Compor(*mesa, {.memCupom = &linhas}, QStringLiteral("D"), q, 1312));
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
    meiaCalabresaMeiaQuatroQueijos();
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
    EXPECT_FALSE(ComposicaoMesa::Compor(*mesa, {.memCupom = &linhas}, QStringLiteral("D"), q, 0));
    EXPECT_TRUE(prompter->mensagens.empty());
}

// Table 2 sold on the restaurant fiscal printer (the simulated Bematech as its restaurant model),
// with the composable sandwiches and the combinable pizzas in the catalogue.
class ComposicaoRestaurante : public MesaTeste
{
protected:
    ComposicaoRestaurante() : MesaTeste("1310_composicao.sql") {}
    void dadosExtras() override
    {
        MesaTeste::dadosExtras();
        QFile pizzas(QStringLiteral(MENDRO_DEMO_DIR "/1330_combinacao.sql"));
        ASSERT_TRUE(pizzas.open(QIODevice::ReadOnly));
        for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(pizzas.readAll())))
            executar(cmd);
    }
    void SetUp() override
    {
        MesaTeste::SetUp();
        if (HasFatalFailure())
            return;
        diaAberto(md->dCAI_DATA);
        definirConfig(QStringLiteral("CFG_MESAQTDECLI"), QStringLiteral("N"));
        fiscal(true);
        // the library's answer folder, where it writes a table's items when asked
        QFile ini(pasta.filePath(QStringLiteral("BemaFI32.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Sistema]\r\nPath=%1\r\n").arg(pasta.path()).toUtf8());
        ini.close();
        md->iECF = 4;
        Untmd::gb_VendMesaFisc = true;
        mesa->bSistemaECF = true;
        prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
        ASSERT_EQ(mesa->EntrarMesa(2, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
        mesa->bModoLancto = true;
        mesa->iGAR_CODIGO = 11;
        mesa->iPosicaoCli = 1;
    }
    void TearDown() override
    {
        Untmd::gb_VendMesaFisc = false;
        MesaTeste::TearDown();
    }
    // The product codes the printer holds on table 2, in order.
    QStringList naImpressora()
    {
        QList<Untecf::ItemMesaFiscal> itens;
        EXPECT_TRUE(Untecf::ItensMesaFiscal(4, QStringLiteral("2"), itens));
        QStringList codigos;
        for (const Untecf::ItemMesaFiscal &i : itens)
            codigos << i.Codigo;
        return codigos;
    }
    // The product codes of the stored items still live, by launch number.
    QStringList guardados()
    {
        const QString lista = ler("SELECT LIST(PRO_CODIGO, ' ') FROM (SELECT PRO_CODIGO FROM VENDAITEM WHERE VIT_CANCELADO <> 'S' "
                                  "ORDER BY VIT_NUMLANCTO)")
                                  .asString();
        return lista.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    bool intencaoPendente() const
    {
        return QFileInfo::exists(QFileInfo(MDJournal(*md).ArquivoControleOperacao()).absoluteDir().filePath(
            QStringLiteral("ControleOperacaoMesa.TXT")));
    }
};

struct CasoRestaurante
{
    const char *nome;
    bool combinacao;
    const char *itens; // the launch's items, on the printer's table and stored alike
    const char *valor; // the launch's value
};

const CasoRestaurante kCasosRestaurante[] = {
    {"composition", false, "1312 1314", "17"}, // the natural sandwich and its added cheese
    {"combination", true, "1331 1333", "46"},  // two halves at the highest price
};

class PartesNaImpressora : public ComposicaoRestaurante, public ::testing::WithParamInterface<CasoRestaurante>
{
};

TEST_P(PartesNaImpressora, EachPartGoesToThePrinterTableAndLeavesItWithItsCancellationAndTheCoupon)
{
    const CasoRestaurante &c = GetParam();
    const QStringList itens = QString::fromLatin1(c.itens).split(QLatin1Char(' '));
    const auto lancar = [&] {
        QStringList linhas;
        Currency q(1);
        if (c.combinacao) {
            meiaCalabresaMeiaQuatroQueijos();
            return ComposicaoMesa::Combinar(*mesa, {.memCupom = &linhas});
        }
        naturalComQueijo();
        return ComposicaoMesa::Compor(*mesa, {.memCupom = &linhas}, QStringLiteral("D"), q, 1312);
    };
    const int primeiro = mesa->iVIT_NUMLANCTO;
    ASSERT_TRUE(lancar()) << prompter->textos().join('|').toStdString();
    // each part is on the printer's table and stored as the printer took it, before the table is left
    EXPECT_EQ(naImpressora(), itens);
    EXPECT_EQ(guardados(), itens);
    EXPECT_FALSE(intencaoPendente());
    EXPECT_FALSE(Untecf::CupomFiscalAberto(4)) << "the table's items are no coupon yet";
    ASSERT_TRUE(lancar()) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(naImpressora(), itens + itens);

    // the first launch cancelled with all its parts, on the printer too
    prompter->responder(true);
    ExclusaoItem exclusao(true);
    ASSERT_TRUE(exclusao.ExcluirItem(primeiro)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(naImpressora(), itens);
    EXPECT_EQ(guardados(), itens);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CANCVENDAITEM").asInteger(), itens.size());

    // the check and the coupon: the coupon takes the table's items from the printer, worth the stored sale
    bool sair = false;
    ASSERT_TRUE(mesa->FechatoParcial(QStringLiteral("D"), sair)) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(bobina().contains(QStringLiteral("CONFERENCIA DE MESA - MESA 2"))) << bobina().toStdString();
    ASSERT_EQ(mesa->EntrarMesa(2, QStringLiteral("D")), TmdMesa::Entrada::AguardandoPagamento);
    ASSERT_TRUE(TMDFiscal::ImprimirCupomFiscal(3, false, false, false)) << prompter->textos().join('|').toStdString();
    Currency subtotal;
    ASSERT_TRUE(Untecf::SubTotalCupomFiscal(4, subtotal));
    EXPECT_EQ(subtotal, Currency::fromString(QString::fromLatin1(c.valor)));
    EXPECT_TRUE(naImpressora().isEmpty());
    EXPECT_FALSE(intencaoPendente());
}

// Thirds of the highest price need four decimals in their quantity: the printer's table would hold
// another total than the sale, so nothing is launched.
TEST_F(ComposicaoRestaurante, ACombinationInThirdsIsRefusedBeforeAnythingReachesThePrinter)
{
    aoAbrirModal(QStringLiteral("TfrmCombProduto"), [](QWidget *w) {
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edCodigo"));
        ASSERT_TRUE(ed);
        ed->setFocus();
        for (const char *codigo : {"1331", "1332", "1333"}) {
            digitar(ed, QString::fromLatin1(codigo));
            tecla(w, Qt::Key_Return);
        }
        tecla(w, Qt::Key_F5);
    });
    prompter->esperarMensagemContendo(QStringLiteral("mais de três casas decimais"));
    QStringList linhas;
    EXPECT_FALSE(ComposicaoMesa::Combinar(*mesa, {.memCupom = &linhas}));
    EXPECT_TRUE(naImpressora().isEmpty());
    EXPECT_TRUE(guardados().isEmpty());
    EXPECT_EQ(mesa->vTotBruto, Currency());
    EXPECT_FALSE(intencaoPendente());
}

INSTANTIATE_TEST_SUITE_P(Lancamentos, PartesNaImpressora, ::testing::ValuesIn(kCasosRestaurante),
                         [](const ::testing::TestParamInfo<CasoRestaurante> &i) { return std::string(i.param.nome); });

} // namespace
