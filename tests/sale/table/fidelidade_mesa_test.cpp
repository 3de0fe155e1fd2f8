// The loyalty steps of a table: the prizes a consumer redeemed and the products of the
// promotional coupons typed for the table launched on it, the coupons handed to the sale with the
// ones whose product was refused, and the consumer and coupon screens as the touch screen takes
// the table up.
#include "MesaTeste.h"

#include "core/Currency.h"
#include "sale/model/FidelidadeVenda.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/TmdMesa.h"

namespace {

const QString kTS = QStringLiteral("TS");

// What the coupon hooks were handed.
struct Transferencia
{
    int vezes = 0;
    bool vendaAberta = false;
    int venda = 0;
    QList<int> recusados;
};

} // namespace

class FidelidadeMesa : public MesaTeste
{
protected:
    void SetUp() override
    {
        MesaTeste::SetUp();
        GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
        g = GanchosFidelidadeVenda();
        g.ProdutosCupons = [this] { return cupons; };
        g.TransferirCupons = [this](bool aberta, int venda, const QList<int> &recusados) {
            ++transferencia.vezes;
            transferencia.vendaAberta = aberta;
            transferencia.venda = venda;
            transferencia.recusados = recusados;
            cupons.clear();
        };
    }
    void TearDown() override
    {
        GanchosFidelidadeVenda::instancia() = GanchosFidelidadeVenda();
        MesaTeste::TearDown();
    }
    // The launched items of the table's sale, as "product:redeemed", in order.
    QStringList itens(int venda)
    {
        return ler("SELECT LIST(PRO_CODIGO || ':' || COALESCE(VIT_QUIRMRESGATE, 'N'), ',') FROM "
                   "(SELECT PRO_CODIGO, VIT_QUIRMRESGATE FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'N' "
                   "ORDER BY VIT_NUMLANCTO)",
                   {{"V", venda}})
            .asString()
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }

    QList<int> cupons; // the coupons' option products the screen left
    Transferencia transferencia;
};

TEST_F(FidelidadeMesa, CouponProductsAreLaunchedAndACouponWhoseProductIsRefusedIsDropped)
{
    ASSERT_EQ(mesa->EntrarMesa(3, kTS), TmdMesa::Entrada::Aberta) << prompter->textos().join('|').toStdString();
    const int venda = mesa->iVEN_CONTROLE;
    cupons = {1, 0, 987654};
    prompter->esperarMensagemContendo(QStringLiteral("Produto não cadastrado"));
    EXPECT_TRUE(mesa->LanctoItemProgFidelidade(kTS));
    EXPECT_EQ(transferencia.vezes, 1);
    EXPECT_TRUE(transferencia.vendaAberta);
    EXPECT_EQ(transferencia.venda, venda);
    EXPECT_EQ(transferencia.recusados, QList<int>{2});
    // Nothing typed: nothing launched, nothing handed over.
    EXPECT_FALSE(mesa->LanctoItemProgFidelidade(kTS));
    EXPECT_EQ(transferencia.vezes, 1);
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(itens(venda), QStringList{QStringLiteral("1:N")});
    prompter->verificarPendentes();
}

TEST_F(FidelidadeMesa, PrizesAreLaunchedAsRedeemedWithTheirQuantity)
{
    ASSERT_EQ(mesa->EntrarMesa(2, kTS), TmdMesa::Entrada::Aberta);
    const int venda = mesa->iVEN_CONTROLE;
    const QList<QPair<int, int>> premios{{2, 2000}};
    EXPECT_FALSE(mesa->LanctoItemProgFidelidade(kTS, &premios));
    EXPECT_EQ(transferencia.vezes, 0); // prizes move no coupon
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(itens(venda), QStringList{QStringLiteral("2:S")});
    EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(2));
}

// Taking a table up on the touch screen: the consumer asked once (a table already marked for one
// is not asked again), the consumer's prizes launched, then the coupon screen when the programme
// opens it by itself for tables, and its coupons' products launched.
TEST_F(FidelidadeMesa, TheTouchScreenAsksTheConsumerOnceAndThenTheCoupons)
{
    definirConfig(QStringLiteral("CFG_QUIRMFIDELIDADE"), QStringLiteral("S"));
    GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    int consultas = 0, telasCupom = 0;
    g.IdentificarConsumidor = [&](int tipo, const QString &, int, const QString &, QList<QPair<int, int>> &premios) {
        ++consultas;
        EXPECT_EQ(tipo, 3);
        premios = {{2, 1000}};
        return QStringLiteral("52998224725"); // the table is marked with him
    };
    g.UtilizaProgramaFidelidade = [](int tipo, bool automatico) { return tipo == 3 && automatico; };
    g.AbrirCupons = [&](int venda) {
        ++telasCupom;
        EXPECT_EQ(venda, 0);
        cupons = {1};
    };
    ASSERT_EQ(mesa->EntrarMesa(4, kTS), TmdMesa::Entrada::Aberta);
    const int venda = mesa->iVEN_CONTROLE;
    mesa->FidelidadeEntrada(kTS);
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(telasCupom, 1);
    EXPECT_EQ(transferencia.vezes, 1);
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(itens(venda), (QStringList{QStringLiteral("2:S"), QStringLiteral("1:N")}));
    EXPECT_EQ(ler("SELECT VEN_QUIRM || VEN_QUIRMCPFCNPJ FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(),
              QStringLiteral("S52998224725"));

    mesa->InicializarVenda(kTS);
    ASSERT_EQ(mesa->EntrarMesa(4, kTS), TmdMesa::Entrada::Carregada);
    mesa->FidelidadeEntrada(kTS);
    EXPECT_EQ(consultas, 1);  // the table has its consumer
    EXPECT_EQ(telasCupom, 2); // coupons may come on every visit
    ASSERT_TRUE(mesa->SairMesa());
}

// The coupon screen on the table's other screens: as a table is taken up it opens only when the
// programme asks for coupons by itself on tables; the coupon tile opens it for the loaded sale
// whatever that option says. The coupons' products are launched on the table either way.
TEST_F(FidelidadeMesa, TheCouponScreenOpensByItselfOnlyWhenAskedAndAlwaysOnTheTile)
{
    GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    bool automatico = false;
    QList<int> telas;
    g.UtilizaProgramaFidelidade = [&](int tipo, bool perguntar) { return tipo == 3 && (!perguntar || automatico); };
    g.AbrirCupons = [&](int venda) {
        telas << venda;
        cupons = {1};
    };
    ASSERT_EQ(mesa->EntrarMesa(3, kTS), TmdMesa::Entrada::Aberta) << prompter->textos().join('|').toStdString();
    const int venda = mesa->iVEN_CONTROLE;

    mesa->CuponsAutomaticos(kTS); // not asked by itself: no screen
    EXPECT_TRUE(telas.isEmpty());
    automatico = true;
    mesa->CuponsAutomaticos(kTS);
    EXPECT_EQ(telas, QList<int>{0}); // the screen as the table is taken up knows no sale yet

    automatico = false;
    mesa->CuponsGrupo(kTS);
    EXPECT_EQ(telas, (QList<int>{0, venda}));
    EXPECT_EQ(transferencia.vezes, 2);
    EXPECT_EQ(transferencia.venda, venda);
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(itens(venda), (QStringList{QStringLiteral("1:N"), QStringLiteral("1:N")}));
    prompter->verificarPendentes();
}

// A tab card takes part in both programmes, Givex asked first; a table only in the points
// programme. Each is proposed the document the sale module already holds.
TEST_F(FidelidadeMesa, ATabCardIsIdentifiedForGivexFirstThenForThePointsProgramme)
{
    definirConfig(QStringLiteral("CFG_QUIRMFIDELIDADE"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_FIDELIDADEZUNT"), QStringLiteral("S"));
    GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    QStringList ordem;
    g.IdentificarGivex = [&](int tipo, const QString &, int doi, const QString &doc) {
        ordem << QStringLiteral("GIVEX %1 %2 %3").arg(tipo).arg(doi).arg(doc);
        return QStringLiteral("52998224725");
    };
    g.IdentificarConsumidor = [&](int tipo, const QString &, int doi, const QString &doc, QList<QPair<int, int>> &) {
        ordem << QStringLiteral("QUIRM %1 %2 %3").arg(tipo).arg(doi).arg(doc);
        return QString();
    };
    for (int tipo : {4, 3}) {
        FidelidadeVenda::Venda v{.TipoVenda = tipo,
                                 .ModoVenda = kTS,
                                 .Lancar = [](int, Currency, const QString &) { return true; },
                                 .VendaAberta = [] { return true; },
                                 .VEN_CONTROLE = [] { return 1; },
                                 .PrimeiroLancamentoAbre = tipo == 4,
                                 .DOI_CODIGO = 1,
                                 .Documento = QStringLiteral("529.982.247-25"),
                                 .MarcarAoAbrir = {}};
        FidelidadeVenda::Entrada(v);
    }
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("GIVEX 4 1 529.982.247-25"), QStringLiteral("QUIRM 4 1 529.982.247-25"),
                                  QStringLiteral("QUIRM 3 1 529.982.247-25")}));
}
