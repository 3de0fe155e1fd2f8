// The loyalty programmes on a delivery order: the coupons typed before the first item bring their
// option products as the order opens (the product whose launch opened it still goes in as
// chosen), the prizes a consumer redeemed are launched marked as redeemed, coupons whose product
// was refused are dropped, and the typed-code rule both order screens share.
#include "DeliveryTeste.h"

#include "sale/finalize/EntradaFinalizaVenda.h"
#include "sale/finalize/TelasFinaliza.h"

#include "core/db/TMDDatabase.h"
#include "loyalty/CuponsDigitados.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TMD.h"

#include <functional>
#include <vector>

namespace {

class FidelidadeDelivery : public DeliveryTeste
{
protected:
    // The coupons typed on the coupon screen (their option products), as the loyalty layer keeps them.
    QList<int> cupons;
    bool programaCupons = true;
    struct Transferencia
    {
        bool aberta;
        int venda;
        QList<int> recusados;
    };
    std::vector<Transferencia> transferidos;

    void SetUp() override
    {
        DeliveryTeste::SetUp();
        if (HasFatalFailure())
            return;
        GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
        g.UtilizaProgramaFidelidade = [this](int TipoVenda, bool) { return TipoVenda == 2 && programaCupons; };
        g.ProdutosCupons = [this] { return cupons; };
        g.TransferirCupons = [this](bool aberta, int venda, const QList<int> &recusados) {
            transferidos.push_back({aberta, venda, recusados});
            cupons.clear();
        };
    }
    void TearDown() override
    {
        GanchosFidelidadeVenda::instancia() = GanchosFidelidadeVenda();
        DeliveryTeste::TearDown();
    }

    void novoPedido()
    {
        d->InicializarVenda(QStringLiteral("TS"));
        ASSERT_TRUE(d->CarregarCliente(1));
        d->iVDE_NUMPEDIDO = d->ObterProximoNumPedido(MDIdentity->dCAI_DATA, false);
    }

    struct Item
    {
        int produto;
        Currency qtde, unitario;
        QString resgate;
        bool operator==(const Item &o) const = default;
    };
    std::vector<Item> itens(int venda)
    {
        std::vector<Item> v;
        DataSetPtr ds;
        EXPECT_EQ(md->Consultar(QStringLiteral("SELECT PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, VIT_QUIRMRESGATE FROM VENDAITEM "
                                               "WHERE VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO"),
                                ds, TMDDatabase::ibtAuxiliar, {{"V", venda}}),
                  TMDDatabase::rsOk);
        for (ds->First(); !ds->Eof(); ds->Next())
            v.push_back({int(ds->Field(0).asInteger()), ds->Field(1).asCurrency(), ds->Field(2).asCurrency(), ds->Field(3).asString()});
        return v;
    }
};

// Two coupons typed before the order: the first item's launch opens the order, the coupons' option
// products go in first and the coupons into the order; the product chosen is then launched with
// its own price, not with the last coupon product's.
TEST_F(FidelidadeDelivery, CouponsTypedBeforeTheOrderGoInAsItOpens)
{
    novoPedido();
    cupons = {1, 0}; // a coupon with its option product and one that only registers
    Currency q(1);
    ASSERT_TRUE(d->CarregarProduto(QStringLiteral("2"), QStringLiteral("TS"), q));
    ASSERT_TRUE(d->LanctoItem(d->iPRO_CODIGO, QStringLiteral("TS"), q)) << prompter->textos().join('|').toStdString();
    const int venda = d->iVEN_CONTROLE;
    EXPECT_EQ(itens(venda), (std::vector<Item>{{1, Currency(1), Currency::fromString("5.5"), "N"}, {2, Currency(1), Currency(6), "N"}}));
    ASSERT_EQ(transferidos.size(), 1u);
    EXPECT_TRUE(transferidos[0].aberta);
    EXPECT_EQ(transferidos[0].venda, venda);
    EXPECT_TRUE(transferidos[0].recusados.isEmpty());
    EXPECT_EQ(d->vTotBruto, Currency::fromString("11.5"));
}

// The coupon programme off for delivery: the order opens with its own item only and the coupons
// are left alone.
TEST_F(FidelidadeDelivery, CouponsWaitWhileTheProgrammeIsOffForDelivery)
{
    programaCupons = false;
    novoPedido();
    cupons = {1};
    Currency q(1);
    ASSERT_TRUE(d->CarregarProduto(QStringLiteral("2"), QStringLiteral("TS"), q));
    ASSERT_TRUE(d->LanctoItem(d->iPRO_CODIGO, QStringLiteral("TS"), q));
    EXPECT_EQ(itens(d->iVEN_CONTROLE), (std::vector<Item>{{2, Currency(1), Currency(6), "N"}}));
    EXPECT_TRUE(transferidos.empty());
}

// The prizes redeemed open the order and go in with their quantities in thousandths, marked as
// redeemed; an empty list still opens the consumer's order.
TEST_F(FidelidadeDelivery, PrizesOpenTheOrderMarkedAsRedeemed)
{
    executar("UPDATE RCADPRODUTO SET PRO_QTDEFRACIONADA = 'S' WHERE PRO_CODIGO = 2"); // sold by the half too
    novoPedido();
    const QList<QPair<int, int>> premios{{2, 1500}, {1, 1000}};
    ASSERT_TRUE(d->LanctoItemProgFidelidade(QStringLiteral("TS"), &premios)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(itens(d->iVEN_CONTROLE), (std::vector<Item>{{2, Currency::fromString("1.5"), Currency(6), "S"},
                                                          {1, Currency(1), Currency::fromString("5.5"), "S"}}));
    EXPECT_TRUE(d->bVendaAberta);

    novoPedido();
    const QList<QPair<int, int>> nenhum;
    ASSERT_TRUE(d->LanctoItemProgFidelidade(QStringLiteral("TS"), &nenhum));
    EXPECT_GT(d->iVEN_CONTROLE, 0);
    EXPECT_TRUE(itens(d->iVEN_CONTROLE).empty());
}

// A prize is looked up with the colours of its group on delivery sales (the touch group offered for
// delivery, or its product group without touch groups); a product in no such group takes the
// neutral pair. The look-up paints the sub-product picker with them.
TEST_F(FidelidadeDelivery, APrizeIsLookedUpWithItsDeliveryGroupsColours)
{
    executar("UPDATE CADGRUPOPRODUTO SET GRP_CORFUNDO = '$00778899', GRP_MCORFUNDO2 = '$00AABBCC' WHERE LOJ_CODIGO = 1 AND GRP_CODIGO = "
             "(SELECT GRP_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2)");
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_ATIVO, GRT_VDBALCAO, GRT_VDDELIVERY, GRT_MCORFUNDO, "
             "GRT_MCORFUNDO2) VALUES (1, 60, 'Bebidas', 'S', 'N', 'S', '$00112233', '$00445566')");
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_ATIVO, GRT_VDBALCAO, GRT_VDDELIVERY, GRT_MCORFUNDO, "
             "GRT_MCORFUNDO2) VALUES (1, 61, 'Balcão', 'S', 'S', 'N', '$00DDEEFF', '$00CCCCCC')");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, 60, 2)");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, 61, 1)");
    struct Caso
    {
        const char *grupoTouch;
        int produto;
        const char *de, *ate;
    };
    const Caso casos[] = {
        {"S", 2, "$00112233", "$00445566"}, // its touch group offered for delivery
        {"S", 1, "$00DADADA", "$FFFFFFFF"}, // a touch group of the counter's only
        {"N", 2, "$00778899", "$00AABBCC"}, // its product group
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.grupoTouch) + " " + std::to_string(c.produto));
        definirConfig("CFG_GRUPOTOUCH", c.grupoTouch);
        novoPedido();
        md->CoresConsulta = {};
        const QList<QPair<int, int>> premios{{c.produto, 1000}};
        ASSERT_TRUE(d->LanctoItemProgFidelidade(QStringLiteral("TS"), &premios)) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(itens(d->iVEN_CONTROLE).size(), 1u);
        EXPECT_EQ(md->CoresConsulta.de, QString::fromLatin1(c.de));
        EXPECT_EQ(md->CoresConsulta.ate, QString::fromLatin1(c.ate));
    }
}

// Coupons on an open order: a coupon whose product cannot be sold is dropped (its position told to
// the loyalty layer), the others stay; without an open order and with no product to launch, the
// coupons are handed over unopened (parked) and no order is opened.
TEST_F(FidelidadeDelivery, RefusedCouponProductsAreDroppedAndCouponsWithoutProductParked)
{
    novoPedido();
    cupons = {0};
    EXPECT_TRUE(d->LanctoItemProgFidelidade(QStringLiteral("TS")));
    EXPECT_FALSE(d->bVendaAberta);
    ASSERT_EQ(transferidos.size(), 1u);
    EXPECT_FALSE(transferidos[0].aberta);
    EXPECT_TRUE(transferidos[0].recusados.isEmpty());

    ASSERT_TRUE(lancar({"2"}));
    cupons = {99999, 1, 0};
    prompter->esperarMensagem(QStringLiteral("Produto não cadastrado."));
    EXPECT_TRUE(d->LanctoItemProgFidelidade(QStringLiteral("TS")));
    ASSERT_EQ(transferidos.size(), 2u);
    EXPECT_TRUE(transferidos[1].aberta);
    EXPECT_EQ(transferidos[1].recusados, QList<int>{0});
    EXPECT_EQ(itens(d->iVEN_CONTROLE).size(), 2u);
}

// A touch order that starts: with a points programme on, its consumer is identified for delivery
// with the customer's document, the prizes open the order and the consumer's mark is stored with
// it; the coupon screen opens only when the coupon programme opens it by itself on delivery.
// Without the programmes nothing is asked (the store days of other stores see no new screen).
TEST_F(FidelidadeDelivery, TouchOrderStartIdentifiesTheConsumerAndOpensTheCouponScreen)
{
    struct Caso
    {
        bool pontos, cuponsAutomatico;
        bool identificou, abriuCupons;
    };
    for (const Caso &c : {Caso{true, true, true, true}, Caso{false, false, false, false}}) {
        SCOPED_TRACE(c.pontos);
        definirConfig(QStringLiteral("CFG_QUIRMFIDELIDADE"), c.pontos ? QStringLiteral("S") : QStringLiteral("N"));
        GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
        bool identificou = false, abriuCupons = false;
        g.UtilizaProgramaFidelidade = [&](int TipoVenda, bool Automatico) { return TipoVenda == 2 && (!Automatico || c.cuponsAutomatico); };
        g.AbrirCupons = [&](int) { abriuCupons = true; };
        g.IdentificarFidelidade = [&](int TipoVenda, const QString &ModoVenda, int, const QString &,
                                      const std::function<bool(const QList<QPair<int, int>> &)> &LancarPremios) {
            identificou = true;
            EXPECT_EQ(TipoVenda, 2);
            EXPECT_EQ(ModoVenda, QStringLiteral("TS"));
            ASSERT_TRUE(LancarPremios({{1, 1000}}));
            ClientDataSet &venda = MDVenda->cdsVenda;
            venda.Edit();
            venda.setValue(QStringLiteral("VEN_QUIRM"), QStringLiteral("S"));
            venda.Post();
        };
        VendaDelivery v{QStringLiteral("TS")};
        ASSERT_TRUE(v.NovoPedido(1));
        EXPECT_EQ(v.FidelidadeEntrada(), c.abriuCupons);
        EXPECT_EQ(identificou, c.identificou);
        EXPECT_EQ(abriuCupons, c.abriuCupons);
        if (c.identificou) {
            const int venda = v.d.iVEN_CONTROLE;
            EXPECT_EQ(ler("SELECT VEN_QUIRM FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("S"));
            EXPECT_EQ(itens(venda), (std::vector<Item>{{1, Currency(1), Currency::fromString("5.5"), "S"}}));
            EXPECT_EQ(v.cdsCupom.RecordCount(), 1) << "the prize is on the receipt";
        } else {
            EXPECT_FALSE(v.d.bVendaAberta);
        }
        v.Liberar();
    }
}

// Leaving the touch order screen with a coupon parked without an order: the operator who stays
// keeps it; the one who leaves frees it for another sale.
TEST_F(FidelidadeDelivery, LeavingWithAParkedCouponAsksAndFreesIt)
{
    executar("INSERT INTO CADPROMOCAOCUPOM (LOJ_CODIGO, CUP_CONTROLE, PRM_CONTROLE, CUP_CODIGO, CUP_CONSUMIDO) "
             "VALUES (1, 88001, 1, 'PROMO-88', 'S')");
    CuponsDigitados &lista = CuponsDigitados::instancia();
    lista.cdsCupoFideLanc = {{88001, QString(), QDateTime::currentDateTime()}};
    const QString pergunta = QStringLiteral("Existe(m) 1 cupom(ns) do programa de Fidelidade lançado(s) e sem venda relacionada, se "
                                            "sair da tela ele(s) será(ão) cancelado(s). Deseja continuar?");
    prompter->responder(false, pergunta);
    EXPECT_TRUE(lista.VeriFechTelaCupoFide(*md)) << "stays";
    EXPECT_EQ(lista.cdsCupoFideLanc.size(), 1);
    prompter->responder(true, pergunta);
    EXPECT_FALSE(lista.VeriFechTelaCupoFide(*md)) << "leaves";
    EXPECT_TRUE(lista.cdsCupoFideLanc.isEmpty());
    EXPECT_EQ(ler("SELECT CUP_CONSUMIDO FROM CADPROMOCAOCUPOM WHERE CUP_CONTROLE = 88001").asString(), QStringLiteral("N"));
    EXPECT_FALSE(lista.VeriFechTelaCupoFide(*md)) << "nothing parked: nothing asked";
}

// The typed code on either order screen: a product that composes by itself goes to the screen's
// composition by its code; on the touch screen also after the look-up of a code that names it
// otherwise, once the product's hours let it be sold; any other is loaded for its quantity; an
// empty code is refused with its message.
TEST_F(FidelidadeDelivery, TypedCodeComposesOrLoads)
{
    // The cheese bread (1) composes by itself and is sold two hours from now.
    definirConfig(QStringLiteral("CFG_TRABRESTHORAPROD"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_DELTRABRESTHORAPROD"), QStringLiteral("S"));
    const QTime agora = MDDatabase->HoraServidor();
    executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE PRO_CODIGO = 1");
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, PRH_RESTRICAOHORAFINAL) "
             "VALUES (1, 1, 1, :I, :F)",
             {{"I", agora.addSecs(2 * 3600)}, {"F", agora.addSecs(3 * 3600)}});
    const QString restrito = QStringLiteral("Este produto(1) está restrito para este horário. Gostaria de vender mesmo assim?");
    for (const char *modo : {"TS", "D"}) {
        SCOPED_TRACE(modo);
        const bool touch = QLatin1String(modo) == QLatin1String("TS");
        VendaDelivery v{QString::fromLatin1(modo)};
        ASSERT_TRUE(v.NovoPedido(1));
        std::vector<int> compostos;
        v.d.ComporAutomatico = [&](int produto) -> std::optional<bool> {
            compostos.push_back(produto);
            if (produto == 1)
                return false; // the composition given up
            return std::nullopt;
        };
        struct Caso
        {
            QString codigo;
            VendaDelivery::Codigo esperado;
            bool confirmada;
            std::vector<int> perguntados;
            bool foraDoHorario = false; // the hour restriction asked, answered "no"
        };
        const Caso casos[] = {
            {QStringLiteral("1"), VendaDelivery::Codigo::Composto, false, {1}},
            // The bar code of the cheese bread: its hours refuse it before any composition.
            {QStringLiteral("7890000000017"), VendaDelivery::Codigo::Recusado, false, {0}, true},
            {QStringLiteral("2"), VendaDelivery::Codigo::Carregado, false, touch ? std::vector<int>{2, 2} : std::vector<int>{2}},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.codigo.toStdString());
            compostos.clear();
            if (c.foraDoHorario)
                prompter->responder(false, restrito);
            Currency lida;
            bool confirmada = true;
            v.d.InicializarVariaveisProduto();
            EXPECT_EQ(v.LerCodigo(c.codigo, lida, confirmada), c.esperado);
            EXPECT_EQ(confirmada, c.confirmada);
            EXPECT_EQ(compostos, c.perguntados);
            prompter->verificarPendentes();
        }
        EXPECT_EQ(v.d.iPRO_CODIGO, 2);
        prompter->esperarMensagem(QStringLiteral("Informe o código do Produto."));
        Currency lida;
        bool confirmada = false;
        EXPECT_EQ(v.LerCodigo(QStringLiteral(" "), lida, confirmada), VendaDelivery::Codigo::Recusado);
        v.Liberar();
    }
}

// On the touch screen a finished order opens the coupon screen for the next customer when the
// coupon programme opens it by itself; the keyboard screen does not.
TEST_F(FidelidadeDelivery, AFinishedTouchOrderOpensTheCouponScreenForTheNext)
{
    TelasFinaliza::instancia().TouchFinalizaVenda = [](const EntradaFinalizaVenda &e) {
        return TelasFinaliza::instancia().FinalizaVenda(e, nullptr);
    };
    for (const char *modo : {"TS", "D"}) {
        SCOPED_TRACE(modo);
        GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
        g.UtilizaProgramaFidelidade = [](int TipoVenda, bool) { return TipoVenda == 2; };
        QList<int> aberturas;
        g.AbrirCupons = [&](int venda) { aberturas << venda; };
        VendaDelivery v{QString::fromLatin1(modo)};
        ASSERT_TRUE(v.NovoPedido(1));
        Currency lida;
        ASSERT_TRUE(v.CarregarProduto(QStringLiteral("2"), lida));
        v.rQtde = Currency(1);
        ASSERT_TRUE(v.LancarProduto());
        aberturas.clear();
        ASSERT_EQ(v.Finalizar(), VendaDelivery::Final::Finalizado);
        EXPECT_EQ(aberturas, QString::fromLatin1(modo) == QLatin1String("TS") ? QList<int>{0} : QList<int>{})
            << "opened without an order: the coupons wait for the next one";
        g.AbrirCupons = nullptr;
    }
}

} // namespace
