// Reading one order of the platform into the order record: mandatory keys, nulls, whole-number
// item numbers and quantities, the optional parts.
#include "sale/online/PedidoOnline.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Parses platform JSON through PedidoOnline and checks the filled record, the error text or the
// extracted list. The base order is built afresh on each call, and the tests that need a variation
// replace or remove one member of it, so a changed result comes from that member. Its numbers come
// both bare and quoted. The last test covers the reply around the orders: MontJsonVend turns the
// text into an object, then Pedidos takes the list out of it.
QJsonObject base()
{
    return QJsonDocument::fromJson(R"({"ven_Id": 55, "app_Id": 2, "ven_Tipo": 2, "ven_Data": "2026-12-16T19:32:10",
        "ven_VlrBruto": "12,50", "ven_VlrTotal": "12.5", "qtde_Item": 1, "qtde_Finalizador": 1,
        "ven_observacao": null,
        "Cliente": {"cli_Id": 9, "cli_Nome": "Ana", "cli_Bloqueado": "S", "RgIe": {"dot_Nome": "RG", "doc_Documento": "123"}},
        "VendaItem": [{"pro_Codigo": "2", "vit_Quantidade": "2", "vit_NumLancto": "1", "vit_ValorUnitario": "6.25"}],
        "VendaFinalizador": [{"fin_Codigo": 1, "vfi_Valor": "12.5"}]})")
        .object();
}

TEST(PedidoOnline, OrderIsReadWithItsDefaults)
{
    TVenda v;
    QString erro;
    ASSERT_TRUE(PedidoOnline::JsonParaObje(base(), v, erro, 9, 8)) << erro.toStdString();
    EXPECT_EQ(v.iNumePedi, 55);
    // The gross value is sent as "12,50" and the total as "12.5": comma and point both read as the
    // decimal separator, so the two compare equal.
    EXPECT_EQ(v.rValoBrut, Currency::fromString(QStringLiteral("12.5")));
    EXPECT_EQ(v.rValoTota, v.rValoBrut);
    EXPECT_EQ(v.dDataPedi, QDate(2026, 12, 16));
    EXPECT_EQ(v.tHoraPedi, QTime(19, 32, 10));
    EXPECT_FALSE(v.dDataAgen.isValid()); // not scheduled
    EXPECT_TRUE(v.sObseDeli.isEmpty());  // null reads as empty, never "null"
    // Comes from the last argument of the call, not from the order's own ven_Tipo, which is 2.
    EXPECT_EQ(v.iTipoVendSite, 8);
    EXPECT_TRUE(v.oCliente.bClieBloq);
    EXPECT_TRUE(v.oCliente.sClieIE.isEmpty()); // only an "IE" document is the state registration
    ASSERT_EQ(v.aVendaItem.size(), 1u);
    // The item has no cop_Id, which gives -1; a cop_Id sent as 0 stays 0, so absent and zero
    // remain distinct.
    EXPECT_EQ(v.aVendaItem[0].iCodiComp, -1);
    EXPECT_EQ(v.aVendaItem[0].iQtde, 2);
    ASSERT_EQ(v.aVendaFinal.size(), 1u);
    EXPECT_EQ(v.aVendaFinal[0].vendaFinalTef.iNsu, 0); // no card data: no card row later
}

TEST(PedidoOnline, MalformedOrdersFailWithTheirReason)
{
    const struct
    {
        const char *chave;
        // Undefined marks a key to be taken out, so the cases cover a null, a blank text and an
        // absent key; each gives the same message with its own key in brackets.
        QJsonValue valor;
        const char *erro;
        qint64 id; // what was read before the failure
    } casos[] = {
        {"ven_Id", QJsonValue(QJsonValue::Null), "Campo Obrigatório não informado. [ven_Id]", 0},
        {"app_Id", QJsonValue(QStringLiteral(" ")), "Campo Obrigatório não informado. [app_Id]", 55},
        {"ven_Tipo", QJsonValue(QJsonValue::Undefined), "Campo Obrigatório não informado. [ven_Tipo]", 55},
    };
    for (const auto &c : casos) {
        QJsonObject o = base();
        if (c.valor.isUndefined())
            o.remove(QString::fromLatin1(c.chave));
        else
            o.insert(QString::fromLatin1(c.chave), c.valor);
        TVenda v;
        QString erro;
        EXPECT_FALSE(PedidoOnline::JsonParaObje(o, v, erro, 9, 8)) << c.chave;
        EXPECT_EQ(erro, QString::fromUtf8(c.erro));
        // The record is filled as the keys are read, so a refused order can leave it partly
        // filled: 55 is already there when app_Id fails. Only the return value tells success.
        EXPECT_EQ(v.iNumePedi, c.id) << c.chave;
    }
}

TEST(PedidoOnline, ItemNumberMustBeWholeWhileAFractionalQuantityReadsAsZero)
{
    QJsonObject o = base();
    o.insert(QStringLiteral("VendaItem"), QJsonArray{QJsonObject{{QStringLiteral("pro_Codigo"), 2}, {QStringLiteral("vit_Quantidade"), QStringLiteral("1.5")},
                                                                 {QStringLiteral("vit_NumLancto"), QStringLiteral("1")}, {QStringLiteral("cop_Id"), 0}}});
    TVenda v;
    QString erro;
    ASSERT_TRUE(PedidoOnline::JsonParaObje(o, v, erro, 9, 8));
    // The order is still accepted with "1.5" as quantity, so a 0 here does not prove that the
    // platform sent 0.
    EXPECT_EQ(v.aVendaItem[0].iQtde, 0);
    EXPECT_EQ(v.aVendaItem[0].iCodiComp, 0);
    // No quantity this time, so the 1.5 in the message can only be the item number.
    o.insert(QStringLiteral("VendaItem"), QJsonArray{QJsonObject{{QStringLiteral("pro_Codigo"), 2}, {QStringLiteral("vit_NumLancto"), QStringLiteral("1.5")}}});
    EXPECT_FALSE(PedidoOnline::JsonParaObje(o, v, erro, 9, 8));
    EXPECT_TRUE(erro.contains(QStringLiteral("1.5")));
}

TEST(PedidoOnline, ReplyMustBeAnObjectWhoseFirstMemberListsTheOrders)
{
    QJsonObject json;
    QString erro;
    EXPECT_FALSE(PedidoOnline::MontJsonVend(QString(), json, erro));
    EXPECT_FALSE(PedidoOnline::MontJsonVend(QStringLiteral("[1,2]"), json, erro));
    // MontJsonVend accepts any member value here as long as the outside is an object; it is
    // Pedidos that refuses a text in place of the list.
    ASSERT_TRUE(PedidoOnline::MontJsonVend(QStringLiteral(R"({"pedidos":"nenhum"})"), json, erro));
    std::vector<QJsonObject> lista;
    EXPECT_FALSE(PedidoOnline::Pedidos(json, lista));
    ASSERT_TRUE(PedidoOnline::MontJsonVend(QStringLiteral(R"({"pedidos":[{"ven_Id":1},{"ven_Id":2}]})"), json, erro));
    ASSERT_TRUE(PedidoOnline::Pedidos(json, lista));
    EXPECT_EQ(lista.size(), 2u);
    // Several members: the first written, not the first in key order.
    const QString varios = QStringLiteral(R"({ "vendas" : [{"ven_Id":7}], "avisos": [{"a":1},{"a":2}], "mensagem":"ok"})");
    ASSERT_TRUE(PedidoOnline::MontJsonVend(varios, json, erro));
    // QJsonObject keeps its keys sorted, which would put "avisos" with its two entries first. The
    // raw text supplies the written order, so "vendas" is taken; the size of 1 also shows that the
    // two orders from the previous call were replaced.
    ASSERT_TRUE(PedidoOnline::Pedidos(json, lista, varios));
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista.front().value(QStringLiteral("ven_Id")).toInt(), 7);
    const QString texto = QStringLiteral(R"({"mensagem":"ok","vendas":[{"ven_Id":7}]})");
    ASSERT_TRUE(PedidoOnline::MontJsonVend(texto, json, erro));
    // A list further on is not searched for, even though "vendas" holds an order.
    EXPECT_FALSE(PedidoOnline::Pedidos(json, lista, texto)); // the first member is no list
}

} // namespace
