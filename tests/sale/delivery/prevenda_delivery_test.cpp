// A pre-sale brought into the delivery order being taken, through the counter's import: the order
// is opened by the first imported item, the items are stored with it and the pre-sale's items
// point at them; the order's total, stored gross and receipt follow.
#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/delivery/PreVendaDelivery.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/model/DestinoPreVenda.h"
#include "sale/model/TMD.h"

#include <functional>
#include <tuple>

namespace {

constexpr int kPreVenda = 900001;

class PreVendaDeliveryTeste : public DeliveryTeste
{
protected:
    void SetUp() override
    {
        DeliveryTeste::SetUp();
        if (HasFatalFailure())
            return;
        VendaDelivery::Telas::instancia() = VendaDelivery::Telas();
        PreVendaDelivery::Registrar();
        // The import dialog of the mode, played by the test: it imports the pre-sale named here.
        GanchosPreVenda::instancia().Importar = [this](bool Touch, int TipoVenda) {
            modos.push_back(Touch);
            EXPECT_EQ(TipoVenda, 2);
            return TMDPreVenda::instancia().ImportarPreVenda(numero, TipoVenda, false,
                                                             Touch ? QStringLiteral("TS") : QStringLiteral("D"));
        };
        // Two cheese breads and a coffee, taken at the pre-sale terminal.
        executar("INSERT INTO PREVENDA (LOJ_CODIGO, CAI_DATA, PRV_CONTROLE, PRV_HORA, PRV_SITUACAO, FUN_CODIGO, OIM_CONTROLE) "
                 "VALUES (1, :D, :P, CURRENT_TIME, 'A', 0, 0)",
                 {{"D", MDIdentity->dCAI_DATA}, {"P", kPreVenda}});
        for (const auto &[n, produto, qtde, valor] : {std::tuple{1, 1, 2, "5.5"}, std::tuple{2, 2, 1, "6"}})
            executar("INSERT INTO PREVENDAITEM (LOJ_CODIGO, PRV_CONTROLE, PVI_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, PVI_QTDE, PVI_VALOR, "
                     "PVI_VALORPO, PVI_COMBINADO, PVI_IMPR, DPI_CODIGO, PVI_TRP, PVI_NUMLANCTOPRINCIPAL, PVI_CANCELADO, "
                     "PVI_TIPOVENDASITE) VALUES (1, :P, :N, :PRO, 1, :Q, :V, 0, 0, 'N', 0, 0, 0, 'N', 1)",
                     {{"P", kPreVenda}, {"N", n}, {"PRO", produto}, {"Q", qtde}, {"V", Currency::fromString(QString::fromLatin1(valor))}});
    }
    void TearDown() override
    {
        GanchosPreVenda::instancia() = GanchosPreVenda();
        DeliveryTeste::TearDown();
    }
    static bool lancarNa(VendaDelivery &v, const char *produto)
    {
        Currency lida;
        if (!v.CarregarProduto(QString::fromLatin1(produto), lida))
            return false;
        v.rQtde = lida;
        return v.LancarProduto();
    }
    int itensDaVenda(int venda)
    {
        return int(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger());
    }

    int numero = kPreVenda;
    std::vector<bool> modos;
};

// On both order screens: into a new order (opened by the import) and after an item already
// launched; the pre-sale is tied to the order and its items point at the order's.
TEST_F(PreVendaDeliveryTeste, PreSaleItemsGoIntoTheOrderBeingTaken)
{
    struct Caso
    {
        const char *modo;
        bool itemAntes;
    };
    for (const Caso &c : {Caso{"TS", false}, Caso{"D", true}}) {
        SCOPED_TRACE(c.modo);
        executar("UPDATE PREVENDAITEM SET VEN_CONTROLE = NULL, VIT_NUMLANCTO = NULL");
        VendaDelivery v{QString::fromLatin1(c.modo)};
        ASSERT_TRUE(v.NovoPedido(1));
        if (c.itemAntes) {
            ASSERT_TRUE(lancarNa(v, "2"));
        }
        ASSERT_TRUE(v.ImportarPreVenda()) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(modos.back(), v.touch()) << "the dialog of the screen's mode";
        ASSERT_TRUE(v.d.bVendaAberta) << "the import opened the order";
        const int venda = v.d.iVEN_CONTROLE;
        const int primeiro = c.itemAntes ? 2 : 1;
        EXPECT_EQ(numeroPedido(venda), v.d.iVDE_NUMPEDIDO);
        EXPECT_EQ(itensDaVenda(venda), c.itemAntes ? 3 : 2);
        EXPECT_EQ(ler("SELECT VIT_NUMLANCTO FROM PREVENDAITEM WHERE PRV_CONTROLE = :P AND PVI_NUMLANCTO = 1 AND VEN_CONTROLE = :V",
                      {{"P", kPreVenda}, {"V", venda}})
                      .asInteger(),
                  primeiro);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAIMPPREVENDA WHERE VEN_CONTROLE = :V AND PRV_CONTROLE = :P",
                      {{"V", venda}, {"P", kPreVenda}})
                      .asInteger(),
                  1);
        const Currency total = Currency::fromString(c.itemAntes ? QStringLiteral("23") : QStringLiteral("17"));
        EXPECT_EQ(v.d.vTotBruto, total);
        EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), total);
        EXPECT_EQ(v.d.vVDE_VLRTXENTR, Currency(5)) << "the customer's fee by value stays";
        if (v.touch())
            EXPECT_EQ(v.cdsCupom.RecordCount(), 2);
        else
            EXPECT_TRUE(v.memCupom.join('\n').contains(QStringLiteral("Café"))) << v.memCupom.join('\n').toStdString();
        // An item launched afterwards takes the next number.
        ASSERT_TRUE(lancarNa(v, "1"));
        EXPECT_EQ(ler("SELECT MAX(VIT_NUMLANCTO) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(),
                  c.itemAntes ? 4 : 3);
        v.Liberar();
    }
}

// The promotional coupons the pre-sale took go with the order on the touch import (stored with it,
// once even when the pre-sale is imported twice, each with the supervisor who let it in or none);
// the keyboard import brings the items only.
TEST_F(PreVendaDeliveryTeste, TouchImportBringsThePreSaleCoupons)
{
    executar("INSERT INTO CADPROMOCAOCUPOM (LOJ_CODIGO, CUP_CONTROLE, PRM_CONTROLE, CUP_CODIGO, CUP_CONSUMIDO) "
             "VALUES (1, 77001, 1, 'PROMO-77', 'S')");
    executar("INSERT INTO CADPROMOCAOCUPOM (LOJ_CODIGO, CUP_CONTROLE, PRM_CONTROLE, CUP_CODIGO, CUP_CONSUMIDO) "
             "VALUES (1, 78001, 1, 'PROMO-78', 'S')");
    executar("INSERT INTO PREVENDAPROMOCAOCUPOM (LOJ_CODIGO, PRV_CONTROLE, CUP_CODIGO, VCP_USUGERENTE) VALUES (1, :P, 'PROMO-77', "
             "'SUPERVISORA')",
             {{"P", kPreVenda}});
    executar("INSERT INTO PREVENDAPROMOCAOCUPOM (LOJ_CODIGO, PRV_CONTROLE, CUP_CODIGO) VALUES (1, :P, 'PROMO-78')", {{"P", kPreVenda}});
    for (const auto &[modo, cupons] : {std::pair{"TS", 1}, std::pair{"D", 0}}) {
        SCOPED_TRACE(modo);
        executar("UPDATE PREVENDAITEM SET VEN_CONTROLE = NULL, VIT_NUMLANCTO = NULL");
        VendaDelivery v{QString::fromLatin1(modo)};
        ASSERT_TRUE(v.NovoPedido(1));
        ASSERT_TRUE(v.ImportarPreVenda()) << prompter->textos().join('|').toStdString();
        if (v.touch()) {
            ASSERT_TRUE(v.ImportarPreVenda()) << prompter->textos().join('|').toStdString();
        }
        const int venda = v.d.iVEN_CONTROLE;
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACUPOMPROMOCIONAL WHERE VEN_CONTROLE = :V AND CUP_CONTROLE = 77001", {{"V", venda}})
                      .asInteger(),
                  cupons);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACUPOMPROMOCIONAL WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 2 * cupons);
        if (cupons > 0) {
            EXPECT_EQ(ler("SELECT VCP_USUGERENTE FROM VENDACUPOMPROMOCIONAL WHERE VEN_CONTROLE = :V AND CUP_CONTROLE = 77001",
                          {{"V", venda}})
                          .asString()
                          .trimmed(),
                      QStringLiteral("SUPERVISORA"));
            EXPECT_TRUE(ler("SELECT VCP_USUGERENTE FROM VENDACUPOMPROMOCIONAL WHERE VEN_CONTROLE = :V AND CUP_CONTROLE = 78001",
                            {{"V", venda}})
                            .isNull());
        }
        v.Liberar();
    }
}

// A store that swaps guided products: the touch import ties a guided option back to its main item
// when the pre-sale's link is broken (the item before it, whose guided step offers the option's
// product), with the step's mandatory flag; the keyboard import keeps the pre-sale's link.
TEST_F(PreVendaDeliveryTeste, TouchImportTiesGuidedOptionsToTheirMainItem)
{
    definirConfig(QStringLiteral("CFG_TROCARPRODUTOVO"), QStringLiteral("S"));
    executar("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, CVO_QTDE, CVO_OBRIGATORIO) "
             "VALUES (1, 1, 1, 50, 1, 'S')");
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO) VALUES (1, 50, 'Bebidas do combo')");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, 50, 2)");
    executar("UPDATE PREVENDAITEM SET PVI_NUMLANCTOPRINCIPAL = 9 WHERE PRV_CONTROLE = :P AND PVI_NUMLANCTO = 2", {{"P", kPreVenda}});
    struct Caso
    {
        const char *modo;
        int principal;
        QString obrigatoria;
    };
    for (const Caso &c : {Caso{"TS", 1, QStringLiteral("S")}, Caso{"D", 9, QString()}}) {
        SCOPED_TRACE(c.modo);
        executar("UPDATE PREVENDAITEM SET VEN_CONTROLE = NULL, VIT_NUMLANCTO = NULL");
        VendaDelivery v{QString::fromLatin1(c.modo)};
        ASSERT_TRUE(v.NovoPedido(1));
        ASSERT_TRUE(v.ImportarPreVenda()) << prompter->textos().join('|').toStdString();
        const int venda = v.d.iVEN_CONTROLE;
        EXPECT_EQ(ler("SELECT VIT_NUMLANCTOPRINCIPAL FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 2", {{"V", venda}}).asInteger(),
                  c.principal);
        EXPECT_EQ(ler("SELECT COALESCE(VIT_VOOBRIGATORIA, '') FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 2", {{"V", venda}})
                      .asString()
                      .trimmed(),
                  c.obrigatoria);
        v.Liberar();
    }
}

// What leaves no order behind: a pre-sale without items of its own, and a terminal whose delivery
// module did not hand its order to the import.
TEST_F(PreVendaDeliveryTeste, RefusedImportOpensNoOrder)
{
    struct Caso
    {
        const char *nome;
        std::function<void()> preparar;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"no item", [this] { numero = kPreVenda + 1; }, "Não há item para ser importado."},
        {"no destination", [] { GanchosPreVenda::instancia().DestinoDelivery = nullptr; },
         "A importação de pré-venda no delivery não está disponível neste terminal."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        VendaDelivery v(QStringLiteral("TS"));
        ASSERT_TRUE(v.NovoPedido(1));
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(v.ImportarPreVenda());
        EXPECT_FALSE(v.d.bVendaAberta);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDADELIVERY").asInteger(), 0);
        EXPECT_TRUE(v.CupomVazio());
    }
}

} // namespace
