// Launching on a delivery order in a store that sells by touch groups: the guided-sale steps of the
// launched product follow it on the order, tied to its item, with the order's total, stored gross
// and receipt; a mandatory step given up undoes the launch.
#include "DeliveryTeste.h"

#include "core/db/TMDDatabase.h"
#include "sale/composition/VendaOrientada.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/model/TMD.h"

#include <deque>
#include <functional>

namespace {

constexpr int kCombo = 1301, kSuco = 1302, kPudim = 1304, kMolho = 1306;

class VendaGuiadaDelivery : public DeliveryTeste
{
protected:
    VendaGuiadaDelivery() : DeliveryTeste("1300_venda_orientada.sql") {}

    // What the operator does on one step screen, through the screen's rules; true closes it with
    // success.
    using Passo = std::function<bool(PassoGrupoVO &)>;
    std::deque<Passo> passos;

    void SetUp() override
    {
        DeliveryTeste::SetUp();
        if (HasFatalFailure())
            return;
        VendaDelivery::Telas::instancia() = VendaDelivery::Telas();
        GanchosVendaOrientada::instancia().PassoGrupo = [this](const EntradaPassoVO &e, SaidaPassoVO &s) {
            EXPECT_EQ(e.Modo ? e.Modo->TipoVenda : 0, 2) << "the step launches delivery items";
            PassoGrupoVO regras(e);
            EXPECT_TRUE(regras.Abrir());
            if (passos.empty()) {
                ADD_FAILURE() << "unexpected step " << e.CVO_SEQUENCIA;
                return false;
            }
            const Passo p = passos.front();
            passos.pop_front();
            const bool ok = p(regras);
            s.pb_LancouSugestivo = regras.LancouSugestivo();
            s.pi_RetoQtdeLanc = regras.Lancados();
            return ok;
        };
    }
    void TearDown() override
    {
        GanchosVendaOrientada::instancia().PassoGrupo = nullptr;
        EXPECT_TRUE(passos.empty()) << "steps scripted and not asked";
        DeliveryTeste::TearDown();
    }

    static int indice(const PassoGrupoVO &r, int produto)
    {
        for (size_t i = 0; i < r.Tiles().size(); ++i)
            if (r.Tiles()[i].PRO_CODIGO == produto)
                return int(i);
        ADD_FAILURE() << "product " << produto << " is not offered";
        return -1;
    }
    static Passo tocar(int produto)
    {
        return [produto](PassoGrupoVO &r) { return r.Tocar(indice(r, produto)) == PassoGrupoVO::Toque::Concluido; };
    }
    static Passo continuar()
    {
        return [](PassoGrupoVO &r) { return r.Cancelar() == PassoGrupoVO::Cancelamento::Continuar; };
    }
    static bool lancarNa(VendaDelivery &v, int produto)
    {
        Currency lida;
        if (!v.CarregarProduto(QString::number(produto), lida))
            return false;
        v.rQtde = lida;
        return v.LancarProduto();
    }

    struct Item
    {
        int produto, principal;
        QString cancelado;
        bool operator==(const Item &o) const = default;
    };
    std::vector<Item> itens(int venda)
    {
        std::vector<Item> v;
        DataSetPtr ds;
        EXPECT_EQ(md->Consultar(QStringLiteral("SELECT PRO_CODIGO, VIT_NUMLANCTOPRINCIPAL, VIT_CANCELADO FROM VENDAITEM "
                                               "WHERE VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO"),
                                ds, TMDDatabase::ibtAuxiliar, {{"V", venda}}),
                  TMDDatabase::rsOk);
        for (ds->First(); !ds->Eof(); ds->Next())
            v.push_back({int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                         int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger()),
                         ds->FieldByName(QStringLiteral("VIT_CANCELADO")).asString()});
        return v;
    }
    Currency brutoGravado(int venda)
    {
        return ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency();
    }
};

// The combo's drink is chosen, its dessert left for later and its sauce added by itself, on both
// order screens: every item is tied to the combo's, and the order's total, its stored gross (what
// the other terminals' lists read) and its receipt count them all.
TEST_F(VendaGuiadaDelivery, StepsOfTheLaunchedProductFollowItOnTheOrder)
{
    for (const char *modo : {"TS", "D"}) {
        SCOPED_TRACE(modo);
        VendaDelivery v{QString::fromLatin1(modo)};
        ASSERT_TRUE(v.NovoPedido(1));
        ASSERT_TRUE(lancarNa(v, kPudim)); // a product without steps first: the combo is the order's second item
        passos = {tocar(kSuco), continuar()};
        ASSERT_TRUE(lancarNa(v, kCombo)) << prompter->textos().join('|').toStdString();
        const int venda = v.d.iVEN_CONTROLE;
        EXPECT_EQ(itens(venda), (std::vector<Item>{{kPudim, 0, "N"}, {kCombo, 0, "N"}, {kSuco, 2, "N"}, {kMolho, 2, "N"}}));
        const Currency total(6 + 25 + 5 + 1);
        EXPECT_EQ(v.d.vTotBruto, total);
        EXPECT_EQ(brutoGravado(venda), total);
        EXPECT_EQ(v.d.iVIT_NUMLANCTO, 5) << "the next item follows the steps' items";
        if (v.touch())
            EXPECT_EQ(v.cdsCupom.RecordCount(), 4);
        else
            EXPECT_TRUE(v.memCupom.join('\n').contains(QStringLiteral("Molho"))) << v.memCupom.join('\n').toStdString();
        EXPECT_EQ(v.rQtde, Currency(1)) << "the launch went through";
        v.Liberar();
    }
}

// Giving up the mandatory drink undoes the combo: the launch is refused, its items are cancelled,
// and the total and the stored gross are the other items' again.
TEST_F(VendaGuiadaDelivery, MandatoryStepGivenUpUndoesTheLaunch)
{
    VendaDelivery v(QStringLiteral("TS"));
    ASSERT_TRUE(v.NovoPedido(1));
    ASSERT_TRUE(lancarNa(v, kPudim));
    passos = {[](PassoGrupoVO &r) { return r.Cancelar() != PassoGrupoVO::Cancelamento::Cancelado; }};
    prompter->responder(true, QStringLiteral("Deseja cancelar o lançamento do produto?"));
    EXPECT_FALSE(lancarNa(v, kCombo));
    const int venda = v.d.iVEN_CONTROLE;
    EXPECT_EQ(itens(venda), (std::vector<Item>{{kPudim, 0, "N"}, {kCombo, 0, "S"}}));
    EXPECT_EQ(v.d.vTotBruto, Currency(6));
    EXPECT_EQ(brutoGravado(venda), Currency(6));
    EXPECT_EQ(v.cdsCupom.RecordCount(), 1);
    EXPECT_EQ(md->VO.Quantidade(), 0);

    // Without touch groups the same product is a plain item.
    definirConfig("CFG_GRUPOTOUCH", "N");
    ASSERT_TRUE(lancarNa(v, kCombo));
    EXPECT_EQ(itens(venda).size(), 3u);
    EXPECT_EQ(v.d.vTotBruto, Currency(6 + 25));
    v.Liberar();
}

// With the order's launches sent one by one, a launch whose optional step is given up still sends
// what it launched: the combo and its drink reach production from the combo's launch on, and the
// order keeps them.
TEST_F(VendaGuiadaDelivery, AStepGivenUpStillSendsWhatWasLaunchedToProduction)
{
    QList<int> envios;
    TmdDelivery::Ganchos::instancia().EnviarTRPporLancto = [&envios](int lancto, bool, const QDateTime &) {
        envios << lancto;
        return true;
    };
    struct Desligar
    {
        ~Desligar() { TmdDelivery::Ganchos::instancia().EnviarTRPporLancto = {}; }
    } desligar;
    definirConfig("CFG_DELTRPPORLANCTO", "S");
    VendaDelivery v(QStringLiteral("TS"));
    ASSERT_TRUE(v.NovoPedido(1));
    ASSERT_TRUE(lancarNa(v, kPudim));
    passos = {tocar(kSuco), [](PassoGrupoVO &) { return false; }}; // the dessert's screen closed without a choice
    EXPECT_FALSE(lancarNa(v, kCombo));
    const int venda = v.d.iVEN_CONTROLE;
    EXPECT_EQ(itens(venda), (std::vector<Item>{{kPudim, 0, "N"}, {kCombo, 0, "N"}, {kSuco, 2, "N"}}));
    EXPECT_EQ(envios, (QList<int>{1, 2}));
    EXPECT_TRUE(v.d.dtVIT_HRPRODUCAOINI.isValid());

    // Without touch groups a plain item waits for the order's tickets.
    definirConfig("CFG_GRUPOTOUCH", "N");
    ASSERT_TRUE(lancarNa(v, kPudim));
    EXPECT_EQ(envios, (QList<int>{1, 2}));
    v.Liberar();
}

// A step's product that composes by itself goes to the order screen's composition, whether it is
// touched on a step or fixed, tied to the combo's item and with the step's mandatory flag; what the
// composition launched stands for the step, so no plain item is added. Leaving the composition of
// the fixed product undoes the combo.
TEST_F(VendaGuiadaDelivery, AStepProductThatComposesItselfOpensTheComposition)
{
    executar("UPDATE CADPRODUTO SET PRO_COMPAUTOMATICAMENTE = 'S' WHERE PRO_CODIGO IN (1302, 1306)");
    struct Chamada
    {
        int produto;
        bool obrigatorio;
        int principal;
        Currency qtde;
        bool operator==(const Chamada &o) const = default;
    };
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "confirmed" : "left");
        std::vector<Chamada> chamadas;
        VendaDelivery v(QStringLiteral("TS"));
        v.d.ComporPasso = [&](int produto, bool obrigatorio, int principal, Currency &qtde) -> std::optional<int> {
            chamadas.push_back({produto, obrigatorio, principal, qtde});
            if (produto == kMolho && !confirma)
                return std::nullopt;
            return produto;
        };
        ASSERT_TRUE(v.NovoPedido(1));
        ASSERT_TRUE(lancarNa(v, kPudim));
        passos = {tocar(kSuco), continuar()};
        EXPECT_EQ(lancarNa(v, kCombo), confirma) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(chamadas, (std::vector<Chamada>{{kSuco, true, 2, Currency(1)}, {kMolho, true, 2, Currency(1)}}));
        const int venda = v.d.iVEN_CONTROLE;
        EXPECT_EQ(itens(venda), (std::vector<Item>{{kPudim, 0, "N"}, {kCombo, 0, confirma ? "N" : "S"}}));
        v.d.ComporPasso = nullptr;
        v.Liberar();
    }
}

// On the fiscal printer a step's fixed product without a tax code is refused naming its code,
// and the combo is undone.
TEST_F(VendaGuiadaDelivery, AFixedStepProductWithoutATaxCodeIsToldWithItsCode)
{
    fiscal(true);
    executar("DELETE FROM CONFIGVENDAORIENTADA WHERE PRO_CODIGO = 1301 AND CVO_SEQUENCIA < 3"); // the sauce alone
    executar("UPDATE RCADPRODUTO SET PRO_ALIQUOTA = 0 WHERE PRO_CODIGO = 1306");
    VendaDelivery v(QStringLiteral("TS"));
    ASSERT_TRUE(v.NovoPedido(1));
    v.d.bSistemaECF = true;
    prompter->esperarMensagemContendo(QStringLiteral("\r\nCódigo do Produto: 1306."));
    EXPECT_FALSE(lancarNa(v, kCombo));
    prompter->verificarPendentes();
    EXPECT_EQ(itens(v.d.iVEN_CONTROLE), (std::vector<Item>{{kCombo, 0, "S"}}));
    v.Liberar();
}

} // namespace
