// Online orders reaching the store: the cycle imports a valid order as a delivery sale and tells
// the platform once; an order that fails a check is turned down (status 6 and its rejection row)
// and leaves no sale; the order's later life (dispatch, cancellation) goes back to the platform
// once each, also across an outage of the platform.
#include "OnlineTeste.h"

#include "cash/FechamentoDia.h"
#include "core/TMDIdentity.h"
#include "sale/delivery/PedidosDelivery.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/online/ImportacaoZuntFood.h"
#include "sale/online/TMDZuntFood.h"
#include "sale/online/ui/RegistroOnline.h"
#include "sale/model/TMD.h"
#include "support/TerminalTeste.h"

namespace {

class ImportacaoPedido : public OnlineTeste
{
protected:
    // The base goes first. A skip or a fatal failure there ends only the base's own function, so
    // it is asked for here; without the early return the status return would be registered on a
    // fixture that was not fully set up.
    void SetUp() override
    {
        OnlineTeste::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegistrarOnline(); // the dispatch's status return, as the shell wires it
    }
    // VDE_PREPEDIDO is compared as text, so the id is bound as a string. The tests treat a result
    // above 0 as the proof that the order became a sale.
    int vendaDoPedido(qint64 id)
    {
        return int(ler("SELECT VEN_CONTROLE FROM VENDADELIVERY WHERE VDE_PREPEDIDO = :P", {{"P", QString::number(id)}}).asInteger());
    }
};

TEST_F(ImportacaoPedido, ValidOrderBecomesAnOpenDeliverySaleAndThePlatformHearsImportedOnce)
{
    // This JSON is kept until the end of the test, where the same order goes through the check a
    // second time.
    QJsonObject o = pedido(4001);
    // A cancelled item and a card payment.
    o.insert(QStringLiteral("qtde_Item"), 2);
    // The header count and the item list have to change together. The count of 2 passes with one
    // item cancelled, so cancelled items are counted too. With quantity 0 the second item adds
    // nothing: 0 x 5.50 leaves the total at 12.
    o.insert(QStringLiteral("VendaItem"), QJsonArray{o.value(QStringLiteral("VendaItem")).toArray().at(0),
                                                     QJsonObject{{QStringLiteral("pro_Codigo"), QStringLiteral("1")},
                                                                 {QStringLiteral("vit_ValorUnitario"), QStringLiteral("5.50")},
                                                                 {QStringLiteral("vit_Quantidade"), QStringLiteral("0")},
                                                                 {QStringLiteral("vit_Cancelado"), QStringLiteral("S")},
                                                                 {QStringLiteral("vit_NumLancto"), QStringLiteral("2")}}});
    // Replaces the payment of the base order by one of 20.00 with card data inside; its NSU has to
    // come out again in VENDAFINALTEF.
    o.insert(QStringLiteral("VendaFinalizador"),
             QJsonArray{QJsonObject{{QStringLiteral("fin_Codigo"), QStringLiteral("1")},
                                    {QStringLiteral("vfi_Valor"), QStringLiteral("20.00")},
                                    {QStringLiteral("VendaFinalizadorTef"), QJsonObject{{QStringLiteral("vft_Nsu"), QStringLiteral("778899")},
                                                                                        {QStringLiteral("vft_Autorizacao"), QStringLiteral("1234")}}}}});
    plataforma->pedidos({o});
    // The product of the first item is split on the department tickets, the other is not.
    executar("UPDATE CADPRODUTO SET PRO_IMPRDEPTODESMEMBRARVO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    // The two products get opposite flags, so a fixed value written to both items could not give
    // the expected "2=S 1=N".
    executar("UPDATE CADPRODUTO SET PRO_IMPRDEPTODESMEMBRARVO = 'N' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");

    // One call does the whole round: it fetches the orders, checks and stores them, and sends the
    // status. The prompter's texts are added to the failure output because a refusal or question
    // there usually tells why the count is wrong.
    const ZuntFoodImpo::Ciclo c = ZuntFoodImpo::AtualizarConsulta();
    EXPECT_EQ(c.importados, 1) << prompter->textos().join(QLatin1Char('\n')).toStdString();
    const int venda = vendaDoPedido(4001);
    // Fatal on purpose: the queries that follow use this number as their key and would only fail
    // with misleading values.
    ASSERT_GT(venda, 0);
    const SqlParams v{{"V", venda}};
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", v).asString(), QStringLiteral("A"));
    EXPECT_EQ(ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", v).asCurrency(), Currency(12));
    // In Qt a null and an empty string compare equal, so this holds for a NULL column as well as
    // for an empty one.
    EXPECT_EQ(ler("SELECT DOC_DOCUMENTO FROM VENDA WHERE VEN_CONTROLE = :V", v).asString(), QString());
    // Four columns checked as one string: call status I, then 2 for the status code, 2 for the
    // application and 2 for the delivery type. A NULL in one of them makes the whole SQL
    // concatenation NULL, so a column left unfilled fails here too.
    EXPECT_EQ(ler("SELECT VDE_CALLSTATUS || CRP_CODIGO || APP_CODIGO || VDE_TIPOENTREGA FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", v).asString(),
              QStringLiteral("I222"));
    // The cancelled item is stored as a row of the sale as well; the check on CANCVENDAITEM below
    // looks for its cancellation record, made out to CONSUMIDOR.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", v), 2);
    // Each item keeps its product's split-print flag, as the sale entry writes it.
    EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO || '=' || COALESCE(PRO_IMPRDEPTODESMEMBRARVO, '-'), ' ') FROM (SELECT * FROM VENDAITEM WHERE VEN_CONTROLE = "
                  ":V ORDER BY VIT_NUMLANCTO)",
                  v)
                  .asString(),
              QStringLiteral("2=S 1=N"));
    EXPECT_EQ(ler("SELECT CCI_USUOPERADOR FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 2", v).asString(), QStringLiteral("CONSUMIDOR"));
    EXPECT_EQ(ler("SELECT VFT_NSU FROM VENDAFINALTEF WHERE VEN_CONTROLE = :V", v).asString(), QStringLiteral("778899"));
    // The customer registered under the platform's id, with the formatted document and postal code.
    EXPECT_EQ(ler("SELECT CLI_NOME || '|' || CLI_CEP || '|' || CLI_ENDERECO FROM CADCLIENTE WHERE CLI_ZFDCODIGO = 7001").asString(),
              QStringLiteral("Ana Online|89201-000|Rua XV")) << "the street's name already holds its type";
    // The recorded line holds the order id, the status code, the reason before the bar and the
    // courier after it; an import has neither. Comparing with a one-element list also proves that
    // the status went out once.
    EXPECT_EQ(plataforma->status(4001), QStringList{QStringLiteral("STATUS 4001 2 |")});
    // ZUNTFOODREQUISICAO is the outbox for requests that could not be delivered. Empty here means
    // that the import status went straight to the platform.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ZUNTFOODREQUISICAO"), 0);

    // Offered no more, the order is not imported twice; offered again by mistake, the check turns it down.
    EXPECT_EQ(ZuntFoodImpo::AtualizarConsulta().recebidos, 0);
    TVenda de;
    QString erro;
    // The platform has stopped offering the order, so the second offer is made by hand: the same
    // JSON is parsed and given directly to the header check.
    ASSERT_TRUE(PedidoOnline::JsonParaObje(o, de, erro, 9, 8));
    // The check reports by throwing. Without the ADD_FAILURE after the call, a check that let the
    // order pass would end the test as a success.
    try {
        ZuntFoodImpo::ValiCabeVenda(de);
        ADD_FAILURE() << "an imported order passed the check";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Pedido(4001) já importado anteriormente."));
    }
}

TEST_F(ImportacaoPedido, OrderFailingACheckIsTurnedDownAndLeavesNoSale)
{
    // Each row spoils one field of an otherwise valid order, so a single check can answer. The
    // item is worth 12: gross 13.00 differs from it, a discount of 12.01 is one cent above it, and
    // 20 paid less 7.99 change gives 12.01 instead of 12. Unknown product 9999 still costs 12 and
    // unknown payment 77 still pays 20, which keeps the sum checks quiet. The last row fails
    // earlier, while the JSON is read, hence its different message.
    const struct
    {
        const char *chave;
        QJsonValue valor;
        const char *motivo;
    } casos[] = {
        {"ven_VlrBruto", QStringLiteral("13.00"), "Falha na validação: O valor total dos produtos está diferente do valor bruto informado no pedido."},
        {"qtde_Item", 2, "Falha na validação: Quantidade de itens indicado no cabeçalho está diferente da quantidade de itens vendidos."},
        {"ven_VlrDescto", QStringLiteral("12.01"), "Falha na validação: Valor do desconto é superior ao valor bruto."},
        {"ven_VlrTroco", QStringLiteral("7.99"), "Falha na validação: O total dos finalizadores está diferente do valor total."},
        {"VendaItem", QJsonArray{QJsonObject{{QStringLiteral("pro_Codigo"), QStringLiteral("9999")}, {QStringLiteral("vit_ValorUnitario"), QStringLiteral("12")},
                                             {QStringLiteral("vit_Quantidade"), QStringLiteral("1")}, {QStringLiteral("vit_NumLancto"), QStringLiteral("1")}}},
         "Falha na validação: Existem produtos não cadastrados.\n9999"},
        {"VendaFinalizador", QJsonArray{QJsonObject{{QStringLiteral("fin_Codigo"), QStringLiteral("77")}, {QStringLiteral("vfi_Valor"), QStringLiteral("20")}}},
         "Falha na validação: Existem finalizadores não cadastrados.\n77"},
        {"Cliente", QJsonObject{}, "Falha na validação: Dados do Cliente inexistente."},
        {"Endereco", QJsonObject{}, "Falha na validação: Dados do Endereço inexistente."},
        {"vit_NumLancto", QStringLiteral("x"), "Problema na leitura do pedido (%1). Erro: 'x' is not a valid integer value"},
    };
    // Incremented before use, so the orders are numbered from 5001 in the order of the table.
    qint64 id = 5000;
    QJsonArray lista;
    // All orders travel in one cycle, so each id is kept with its reason until the results can be
    // compared.
    std::vector<std::pair<qint64, QString>> esperados;
    for (const auto &c : casos) {
        QJsonObject o = pedido(++id);
        // This key belongs to the item, not to the order's top level. Qt's JSON getters return
        // copies, so the changed item has to be put into a new array and that array back into the
        // order.
        if (QLatin1String(c.chave) == QLatin1String("vit_NumLancto")) {
            QJsonObject item = o.value(QStringLiteral("VendaItem")).toArray().at(0).toObject();
            item.insert(QStringLiteral("vit_NumLancto"), c.valor);
            o.insert(QStringLiteral("VendaItem"), QJsonArray{item});
        } else {
            o.insert(QString::fromLatin1(c.chave), c.valor);
        }
        lista.append(o);
        // Only the reading error names its order. replace() leaves a text without %1 as it is,
        // where arg() would warn about the missing marker.
        esperados.push_back({id, QString::fromUtf8(c.motivo).replace(QStringLiteral("%1"), QString::number(id))});
    }
    plataforma->pedidos(lista);

    const ZuntFoodImpo::Ciclo r = ZuntFoodImpo::AtualizarConsulta();
    // Every order counts as turned down, which also shows that a bad order, even an unreadable
    // one, does not stop the cycle for those behind it.
    EXPECT_EQ(r.recusados, int(esperados.size()));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDA"), 0);
    for (const auto &[pid, motivo] : esperados) {
        // The platform's record writes a line break as the two characters \n, so the expected
        // reason is escaped the same way. The comparison is between std::string values to keep the
        // failure output readable.
        EXPECT_EQ(plataforma->status(pid).join(QLatin1Char('\n')).toStdString(), QStringLiteral("STATUS %1 6 %2|").arg(pid).arg(QString(motivo).replace(QLatin1Char('\n'), QStringLiteral("\\n"))).toStdString());
        // The rejection row holds no text itself: its COP_CODIGO points to the observation that
        // does. Here the reason is stored with its real line break, unlike in the platform's
        // record.
        EXPECT_EQ(ler("SELECT O.COP_DESCRICAO FROM CALLPEDIDOSREJEITADOS R JOIN CALLOBSERVACAOSTATUSPEDIDO O ON O.LOJ_CODIGO = R.LOJ_CODIGO AND "
                      "O.COP_CODIGO = R.COP_CODIGO WHERE R.CPR_PREPEDIDO = :P AND R.CRP_CODIGO = 6 AND R.CPR_IMPORTADO = 'N'",
                      {{"P", QString::number(pid)}})
                      .asString()
                  .toStdString(),
                  motivo.toStdString());
    }
    // The monitor lists them among the turned-down orders.
    std::vector<ZuntFoodImpo::LinhaMonitor> linhas;
    ASSERT_TRUE(ZuntFoodImpo::CarregarLista(linhas));
    ASSERT_EQ(linhas.size(), esperados.size());
    // Turned-down orders have no sale to take a delivery type from; -99 marks them in the
    // monitor's list.
    EXPECT_EQ(linhas.front().TIPOENTREGA, -99);
    EXPECT_EQ(linhas.front().STATUS, QStringLiteral("6 - RECUSADO"));
}

TEST_F(ImportacaoPedido, OrderOfAnotherDateIsImportedOnlyWhenTheOperatorAgrees)
{
    // Yesterday at 22:00 is the one thing out of line in this order. The second order is a copy
    // under another id, so the two differ only in the operator's answer.
    QJsonObject ontem = pedido(6001);
    ontem.insert(QStringLiteral("ven_Data"), QDateTime(QDate::currentDate().addDays(-1), QTime(22, 0)).toString(Qt::ISODate));
    QJsonObject tambem = ontem;
    tambem.insert(QStringLiteral("ven_Id"), 6002);
    plataforma->pedidos({ontem, tambem});
    // The answers are queued in the order in which the platform offers the orders. The id in each
    // question ties the refusal to 6001 and the consent to 6002.
    prompter->responder(false, QStringLiteral("A Data do Caixa está diferente da Data de Geração do Pedido 6001. Deseja importar o Pedido?"));
    prompter->responder(true, QStringLiteral("A Data do Caixa está diferente da Data de Geração do Pedido 6002. Deseja importar o Pedido?"));
    const ZuntFoodImpo::Ciclo c = ZuntFoodImpo::AtualizarConsulta();
    EXPECT_EQ(c.importados, 1);
    // Takes the first three words, which leaves the reason for the next check. value(0) gives an
    // empty string when no status arrived, so the test fails instead of reading past the list.
    EXPECT_EQ(plataforma->status(6001).value(0).section(QLatin1Char(' '), 0, 2), QStringLiteral("STATUS 6001 6"));
    // The reason names the order's date first and the cash day second, both as dd/MM/yyyy.
    EXPECT_TRUE(plataforma->status(6001).value(0).contains(QStringLiteral("Data do Pedido(%1) diferente da Data do Caixa(%2).")
                                                                .arg(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")),
                                                                     QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))));
    EXPECT_GT(vendaDoPedido(6002), 0);
}

TEST_F(ImportacaoPedido, FeeSoldAsAProductBecomesAnItemAfterTheOrdersItems)
{
    // With P the delivery fee is sold as a product, and the next setting names which one, product
    // 3.
    definirConfig(QStringLiteral("CFG_DELTIPOTXENTREGA"), QStringLiteral("P"));
    definirConfig(QStringLiteral("CFG_DELPROCODTXENTREGA"), QStringLiteral("3"));
    QJsonObject o = pedido(6101);
    o.insert(QStringLiteral("VendaDelivery"), QJsonObject{{QStringLiteral("vde_VlrTxEntrega"), QStringLiteral("12.50")}});
    plataforma->pedidos({o});
    ASSERT_EQ(ZuntFoodImpo::AtualizarConsulta().importados, 1);
    const int venda = vendaDoPedido(6101);
    // The order has one item, so the fee takes entry number 2. The fee of 12.50 reads back as
    // 12.5000 because the column has four decimals.
    EXPECT_EQ(ler("SELECT PRO_CODIGO || '|' || VIT_VLRUNIT FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 2", {{"V", venda}}).asString(),
              QStringLiteral("3|12.5000"));
    // The fee now stands among the items, so the sale's own fee field stays at zero; otherwise it
    // would appear twice.
    EXPECT_EQ(ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency());
}

// The monitor closed by the operator during a cycle: the order being imported is finished, the
// others wait for the next monitor; the operator's recorded actions run before each order.
TEST_F(ImportacaoPedido, ClosingTheMonitorMidCycleStopsAfterTheCurrentOrder)
{
    plataforma->pedidos({pedido(7101), pedido(7102), pedido(7103)});
    int pontos = 0;
    // The first callback runs the operator's pending actions, the second asks whether to close.
    // The count is 1 at the start of the cycle and 2 before the first order, so the close request
    // is true from 7101 on and stops the cycle before 7102. The captured c is a read-only view of
    // pontos and hides the Ciclo being declared.
    const ZuntFoodImpo::Ciclo c = ZuntFoodImpo::AtualizarConsulta([&pontos] { ++pontos; }, [&c = std::as_const(pontos)] { return c >= 2; });
    EXPECT_EQ(c.importados, 1);
    EXPECT_TRUE(c.fecharMonitor);
    EXPECT_EQ(pontos, 2); // the cycle's own and the first order's
    EXPECT_GT(vendaDoPedido(7101), 0);
    // 7102 was neither imported nor refused, so the platform has heard nothing about it and still
    // offers it to the next cycle.
    EXPECT_TRUE(plataforma->status(7102).isEmpty());
    EXPECT_EQ(ZuntFoodImpo::AtualizarConsulta().importados, 2); // the next monitor takes the others
}

TEST_F(ImportacaoPedido, DispatchAndCancellationReachThePlatformOnceEachAcrossAnOutage)
{
    plataforma->pedidos({pedido(7001), pedido(7002)});
    ASSERT_EQ(ZuntFoodImpo::AtualizarConsulta().importados, 2);
    // The first order is going to be dispatched, the second cancelled.
    const int a = vendaDoPedido(7001), b = vendaDoPedido(7002);

    // The platform goes down: the dispatch is done at the store and its status waits in the outbox.
    plataforma->foraDoAr(true);
    PedidosDelivery::ExpedicaoPedidos e(true);
    ASSERT_TRUE(e.CarregarEntregadores());
    ASSERT_TRUE(e.CarregarPedidos());
    ASSERT_EQ(e.Pedidos.size(), 2u);
    // Queued before the call, since the dispatch asks for confirmation.
    prompter->responder(true);
    // Takes the order at index 0 of the loaded list and gives it to courier 7. The next check, on
    // sale a, confirms that index 0 is order 7001.
    EXPECT_EQ(e.Expedir(0, 7, QStringLiteral("João Moto")), PedidosDelivery::ExpedicaoPedidos::Resultado::Expedido);
    // The outage does not hold up the store: the sale is already in E while its status is still in
    // the outbox.
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", a}}).asString(), QStringLiteral("E"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ZUNTFOODREQUISICAO"), 1);

    // Back up: the pending request goes with the next one, and nothing twice.
    plataforma->foraDoAr(false);
    QStringList retorno;
    // Sends the waiting dispatch. The same call after the cancellation must find nothing left,
    // which the exact status lists below would reveal.
    TMDZuntFood::instancia().EnviRequPend(retorno);
    ASSERT_TRUE(ZuntFoodImpo::EnviarCancelamento(QStringLiteral("7002"), b, md->dCAI_DATA));
    TMDZuntFood::instancia().EnviRequPend(retorno);
    EXPECT_EQ(plataforma->status(7001), (QStringList{QStringLiteral("STATUS 7001 2 |"), QStringLiteral("STATUS 7001 3 |João Moto")}));
    EXPECT_EQ(plataforma->status(7002), (QStringList{QStringLiteral("STATUS 7002 2 |"), QStringLiteral("STATUS 7002 7 |")}));
    // Sale status C, call status C and platform status 7 in one string. The join uses the cash
    // date besides the sale number.
    EXPECT_EQ(ler("SELECT V.VEN_SITUACAO || D.VDE_CALLSTATUS || D.CRP_CODIGO FROM VENDA V JOIN VENDADELIVERY D ON D.VEN_CONTROLE = V.VEN_CONTROLE AND "
                  "D.CAI_DATA = V.CAI_DATA WHERE V.VEN_CONTROLE = :V",
                  {{"V", b}})
                  .asString(),
              QStringLiteral("CC7"));
    // Cancelling the order cancels its items too, not just the sale's header.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO <> 'S'", {{"V", b}}), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ZUNTFOODREQUISICAO"), 0);
}

// The monitor stays open across the outage: its next cycle sends what waited in the outbox before
// it fetches the orders, and a cycle with nothing queued sends nothing again.
TEST_F(ImportacaoPedido, AStatusQueuedWhileTheMonitorStaysOpenGoesWithItsNextCycle)
{
    plataforma->pedidos({pedido(7201)});
    ASSERT_EQ(ZuntFoodImpo::AtualizarConsulta().importados, 1);
    const int venda = vendaDoPedido(7201);
    ASSERT_GT(venda, 0);

    plataforma->foraDoAr(true);
    // True although the platform is down: the result speaks for the cancellation at the store, not
    // for its delivery. The status waits in the outbox, and the platform's record still ends with
    // the import.
    ASSERT_TRUE(ZuntFoodImpo::EnviarCancelamento(QStringLiteral("7201"), venda, md->dCAI_DATA));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ZUNTFOODREQUISICAO"), 1);
    EXPECT_EQ(plataforma->status(7201), QStringList{QStringLiteral("STATUS 7201 2 |")});

    plataforma->foraDoAr(false);
    // With no orders on offer, anything the next cycles send can only come from the outbox.
    plataforma->pedidos({});
    (void)ZuntFoodImpo::AtualizarConsulta();
    EXPECT_EQ(plataforma->status(7201), (QStringList{QStringLiteral("STATUS 7201 2 |"), QStringLiteral("STATUS 7201 7 |")}));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ZUNTFOODREQUISICAO"), 0);
    (void)ZuntFoodImpo::AtualizarConsulta();
    EXPECT_EQ(plataforma->status(7201).size(), 2) << "nothing sent twice";
}

TEST(EnderecoPedido, StreetTypeIsPrefixedOnlyWhenTheStreetsNameLacksIt)
{
    struct Caso
    {
        const char *tipo, *logradouro, *linha;
    };
    // The type is left out when the name already starts with it as a whole word, whatever the
    // case, and outer blanks are removed. A street without a name gives an empty line, not the
    // type alone.
    const Caso casos[] = {
        {"Rua", "XV de Novembro", "Rua XV de Novembro"},
        {"Rua", "Rua das Flores", "Rua das Flores"},
        {"RUA", "rua das Flores", "rua das Flores"},
        {"Rua", "Ruanda", "Rua Ruanda"}, // a name that only begins with the same letters
        {"Avenida", " Avenida Brasil ", "Avenida Brasil"},
        {"", "Travessa B", "Travessa B"},
        {"Rua", "", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ZuntFoodImpo::LinhaEndereco(QString::fromUtf8(c.tipo), QString::fromUtf8(c.logradouro)), QString::fromUtf8(c.linha))
            << c.tipo << "|" << c.logradouro;
}

TEST(SenhaPedido, NumberHasNoEqualNeighboursAndDiffersFromTheDaysEarlierOne)
{
    // A scripted draw: 1123 and 70 (0070) are skipped, 1234 is the day's number already, 5151 passes.
    const std::vector<int> sorteio{1123, 70, 1234, 5151};
    size_t i = 0;
    // The draw is passed in, so the test decides the numbers. 5151 repeats its digits but not side
    // by side, which is allowed.
    EXPECT_EQ(ZuntFoodImpo::SortearSenha([&] { return sorteio[i++]; }, QStringLiteral("1234")), QStringLiteral("5151"));
    // Four draws for four numbers: it stopped at the first one that fits. A fifth would read past
    // the end of the list.
    EXPECT_EQ(i, 4u);
    // The tax id is reduced to its digits, 12 is padded to nine places, and the fixed time 9:05:07
    // becomes 090507 after the date.
    EXPECT_EQ(ZuntFoodImpo::NomeArquivoSenha(QStringLiteral("11.222.333/0001-81"), QStringLiteral("12"), QStringLiteral("1234567890"),
                                            QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7))),
              QStringLiteral("senha11222333000181_000000012_1234567890_20261216_20261216090507_v100.csv"));
}

TEST_F(ImportacaoPedido, OrderNumberOfTheDayIsWrittenKeptAndSent)
{
    // Supplies the store's tax id and site codes to the export.
    executar("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA, LOJ_CNPJ, LOJ_CODFRSITE, LOJ_CODLJSITE) VALUES (1, 'Loja', '11.222.333/0001-81', '12', '34')");
    definirConfig(QStringLiteral("CFG_ZFDGERARARQSENHAPATH"), pasta.filePath(QStringLiteral("senha")));
    ASSERT_TRUE(ZuntFoodImpo::ExpoSenh(md->dCAI_DATA));
    const QString senha = ler("SELECT LFS_SENHA FROM ZUNTFOODSENHA").asString();
    ASSERT_EQ(senha.size(), 4);
    const QStringList arquivos = QDir(pasta.filePath(QStringLiteral("senha"))).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    QFile f(QDir(pasta.filePath(QStringLiteral("senha"))).filePath(arquivos.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the CRLF line ends are compared byte for byte. For
    // 16 December 2026 and number 5151 the second line would be 20261216;5151; with its closing
    // semicolon.
    EXPECT_EQ(f.readAll(), "DATA_CAIXA;SENHA;\r\n" + md->dCAI_DATA.toString(QStringLiteral("yyyyMMdd")).toLatin1() + ';' + senha.toLatin1() + ";\r\n");
    // The platform has to get the number that was stored and written to the file, with the cash
    // day as midnight in ISO form.
    EXPECT_EQ(plataforma->registro().filter(QStringLiteral("SENHA")),
              QStringList{QStringLiteral("SENHA %1T00:00:00 %2").arg(md->dCAI_DATA.toString(QStringLiteral("yyyy-MM-dd")), senha)});
    // A second export of the day draws another number.
    ASSERT_TRUE(ZuntFoodImpo::ExpoSenh(md->dCAI_DATA));
    // DISTINCT makes a repeated number show up: two exports with the same one would count as 1.
    EXPECT_EQ(contar("SELECT COUNT(DISTINCT LFS_SENHA) FROM ZUNTFOODSENHA"), 2);
}

TEST_F(ImportacaoPedido, DayCloseClosesTheStoreOnThePlatformForTheModulesItUses)
{
    // Take-out is not in use, yet its active flag is on like that of delivery, so the test can see
    // what happens to both flags.
    definirConfig(QStringLiteral("CFG_ZFDAPPTAKEOUT"), QStringLiteral("N"));
    definirConfig(QStringLiteral("CFG_ZFDAPPDELIVERYATIVO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_ZFDAPPTAKEOUTATIVO"), QStringLiteral("S"));
    plataforma->foraDoAr(true);
    EXPECT_FALSE(ZuntFoodImpo::InativarLoja());
    // The flag follows the platform's answer. After the failed attempt it still says S, so the
    // store does not count itself as closed.
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_ZFDAPPDELIVERYATIVO'").asString(), QStringLiteral("S"));
    // Without the day's token nothing was queued.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ZUNTFOODREQUISICAO"), 0);
    plataforma->foraDoAr(false);
    ASSERT_TRUE(ZuntFoodImpo::InativarLoja());
    const QStringList loja = plataforma->registro().filter(QStringLiteral("LOJA "));
    // One request covers the closing. The two blanks in the next check matter: the field between N
    // and 1 is empty.
    ASSERT_EQ(loja.size(), 1);
    EXPECT_TRUE(loja.first().startsWith(QStringLiteral("LOJA N  1 "))) << loja.first().toStdString(); // reason 1: the day closed
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ZUNTFOODREQUISICAO"), 0);
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_ZFDAPPDELIVERYATIVO'").asString(), QStringLiteral("N"));
    // The take-out flag is cleared as well, although that module is not in use.
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_ZFDAPPTAKEOUTATIVO'").asString(), QStringLiteral("N"));
}

TEST_F(ImportacaoPedido, DayCloseTellsWhetherThePlatformClosedTheStore)
{
    // As the day's update calls it: a platform out of reach is told as a failure, one that took
    // the request as the store closed.
    definirConfig(QStringLiteral("CFG_ZFDAPPDELIVERYATIVO"), QStringLiteral("S"));
    plataforma->foraDoAr(true);
    // Expected texts are registered before the call that shows them; this call's outcome is read
    // from the message, not from a return value.
    prompter->esperarMensagem(QStringLiteral("Falha ao enviar requisição para o WebService."));
    AtualizacaoDiariaServicos::instancia().statusLojaApp();
    plataforma->foraDoAr(false);
    prompter->esperarMensagem(QStringLiteral("A loja foi inativada e não receberá mais pedidos pelo App Zunt Food."));
    AtualizacaoDiariaServicos::instancia().statusLojaApp();
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_ZFDAPPDELIVERYATIVO'").asString(), QStringLiteral("N"));
}

TEST_F(ImportacaoPedido, DispatchAndCourierClosingAreStoredOnTheOrderAsTheyAreSentToThePlatform)
{
    // Gives status codes 3 and 4 their names; the monitor's text and the stored observation are
    // compared with the same word after the dispatch.
    for (const auto &[codigo, descricao] : {std::pair{3, "EXPEDIDO"}, std::pair{4, "ENTREGUE"}})
        executar("INSERT INTO CALLRETORNOSTATUSPEDIDO (LOJ_CODIGO, CAC_CODIGO, CRP_CODIGO, CRP_DESCRICAO) VALUES (1, 4, :C, :D)",
                 {{"C", codigo}, {"D", QString::fromLatin1(descricao)}});
    plataforma->pedidos({pedido(7101)});
    ASSERT_EQ(ZuntFoodImpo::AtualizarConsulta().importados, 1);
    const int venda = vendaDoPedido(7101);
    // What the monitor shows for the order, and the status and observation stored on it.
    const auto monitor = [&] {
        std::vector<ZuntFoodImpo::LinhaMonitor> linhas;
        EXPECT_TRUE(ZuntFoodImpo::CarregarLista(linhas));
        for (const auto &l : linhas)
            if (l.PEDIDO == QLatin1String("7101"))
                return l.STATUS;
        return QStringLiteral("(fora da lista)");
    };
    // The LEFT JOIN and COALESCE keep the row when no observation is linked. Status 4 then reads
    // "4|"; without them the row or the whole string would be lost.
    const auto gravado = [&] {
        return ler("SELECT D.CRP_CODIGO || '|' || COALESCE(O.COP_DESCRICAO, '') FROM VENDADELIVERY D LEFT JOIN CALLOBSERVACAOSTATUSPEDIDO O "
                   "ON O.LOJ_CODIGO = D.LOJ_CODIGO AND O.COP_CODIGO = D.COP_CODIGO WHERE D.VEN_CONTROLE = :V",
                   {{"V", venda}})
            .asString();
    };
    EXPECT_EQ(monitor(), QStringLiteral("2 - IMPORTADO"));

    PedidosDelivery::ExpedicaoPedidos e(true);
    ASSERT_TRUE(e.CarregarEntregadores() && e.CarregarPedidos());
    prompter->responder(true);
    ASSERT_EQ(e.Expedir(0, 7, QStringLiteral("João Moto")), PedidosDelivery::ExpedicaoPedidos::Resultado::Expedido);
    EXPECT_EQ(monitor(), QStringLiteral("3 - EXPEDIDO"));
    EXPECT_EQ(gravado(), QStringLiteral("3|EXPEDIDO"));

    PedidosDelivery::FechamentoEntregador f;
    // Loads what courier 7 has out, which is the one order dispatched above.
    ASSERT_TRUE(f.CarregarPedidos(7, QStringLiteral("João Moto")));
    ASSERT_EQ(f.Pedidos.size(), 1u);
    prompter->esperarMensagem(QStringLiteral("PROCESSANDO, AGUARDE..."));
    // The result is the number of orders closed.
    EXPECT_EQ(f.Fechar(QStringLiteral("TS")), 1);
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("F"));
    // The dispatch's observation does not stay on the order: once it is delivered, the text is
    // empty again.
    EXPECT_EQ(gravado(), QStringLiteral("4|"));
    // The courier's name goes with the dispatch and again with the delivery, while the import has
    // none.
    EXPECT_EQ(plataforma->status(7101), (QStringList{QStringLiteral("STATUS 7101 2 |"), QStringLiteral("STATUS 7101 3 |João Moto"),
                                                    QStringLiteral("STATUS 7101 4 |João Moto")}));
}

// A take-out order marked delivered while still open is settled at the next list reload, unless
// another terminal holds its lock row: then it is told ("Registro bloqueado.") and stays open for
// a later reload.
TEST_F(ImportacaoPedido, DeliveredOrderIsSettledByTheReloadOnlyWhenNoOtherTerminalHoldsIt)
{
    plataforma->pedidos({pedido(7201, 1)});
    ASSERT_EQ(ZuntFoodImpo::AtualizarConsulta().importados, 1);
    const int venda = vendaDoPedido(7201);
    ASSERT_GT(venda, 0);
    // Sets the delivered status by hand and leaves the sale open, the state that the reload has to
    // settle.
    executar("UPDATE VENDADELIVERY SET CRP_CODIGO = 4 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    std::vector<ZuntFoodImpo::LinhaMonitor> linhas;
    ASSERT_TRUE(ZuntFoodImpo::CarregarLista(linhas));
    const SqlParams v{{"V", venda}};
    {
        // A second TMD on the same database, identified as terminal 4, plays the other terminal.
        auto outro = std::make_unique<TMD>();
        outro->abrirConexao(db.loja());
        TerminalTeste::identificar(*outro, pasta.path(), 4);
        // Assigning the column to itself changes no data but locks the store's row. The lock lasts
        // as long as the transaction ibtTravamento stays open.
        ASSERT_TRUE(outro->TravaRegistro(QStringLiteral("VENDADELIVERYAUX"), QStringLiteral("VDE_NUMPEDIDO = VDE_NUMPEDIDO"),
                                         QStringLiteral("LOJ_CODIGO = 1"), false, TMDDatabase::ibtTravamento, {}));
        // The reload has to run as this terminal, not as the one that holds the lock.
        TMDCore::makeCurrent(md.get());
        prompter->esperarMensagem(QStringLiteral("Registro bloqueado."));
        EXPECT_EQ(ZuntFoodImpo::VeriPediEntr(linhas), 0);
        // Makes sure the message was shown by the blocked attempt and not by something later.
        prompter->verificarPendentes();
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", v).asString(), QStringLiteral("A"));
        // Ends the other terminal's transaction and with it the lock, so the second attempt can go
        // through.
        outro->CancelarTransacao(TMDDatabase::ibtTravamento);
        // Back to this terminal before the other TMD is destroyed at the end of the block.
        TMDCore::makeCurrent(md.get());
    }
    // The same list is used again: the blocked attempt left the order eligible.
    EXPECT_EQ(ZuntFoodImpo::VeriPediEntr(linhas), 1);
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", v).asString(), QStringLiteral("F"));
}

// The order closed by the reload gets the documents of a delivery: a store that issues the NFC-e
// at the delivery has it handed over once, before the order is closed.
TEST_F(ImportacaoPedido, DeliveredOrderClosedByTheReloadGetsItsNFCe)
{
    plataforma->pedidos({pedido(7202, 1)});
    ASSERT_EQ(ZuntFoodImpo::AtualizarConsulta().importados, 1);
    const int venda = vendaDoPedido(7202);
    ASSERT_GT(venda, 0);
    executar("UPDATE VENDADELIVERY SET CRP_CODIGO = 4 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    std::vector<ZuntFoodImpo::LinhaMonitor> linhas;
    ASSERT_TRUE(ZuntFoodImpo::CarregarLista(linhas));
    // Issuing at the delivery and the two flags are switched on after the import, so they act on
    // the closing alone.
    definirConfig(QStringLiteral("CFG_DELMOMENTOGERACAONFCE"), QStringLiteral("S"));
    md->gb_NFCSAT = true;
    md->gb_PDVTrabNotaFiscCons = true;
    QList<int> emitidas;
    // The hook belongs to a shared instance that outlives the test, so its present function is
    // saved and put back afterwards.
    auto &transmitir = GanchosFechamento::instancia().TransmitirNota;
    const auto antes = transmitir.funcao();
    const SqlParams v{{"V", venda}};
    // Stands in for the transmission. It checks from inside the call that the sale is still open,
    // which a check after the closing could not show, and notes the sale number.
    transmitir = [&](const QStringList &, int VEN_CONTROLE, const QDate &) {
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", v).asString(), QStringLiteral("A")) << "before the closing";
        emitidas << VEN_CONTROLE;
        return true;
    };
    EXPECT_EQ(ZuntFoodImpo::VeriPediEntr(linhas), 1) << prompter->textos().join('|').toStdString();
    // The replacement refers to local variables and must be gone before they are. The checks up to
    // here are EXPECT, which do not leave the test early and skip this line.
    transmitir = antes;
    md->gb_NFCSAT = false;
    md->gb_PDVTrabNotaFiscCons = false;
    // Comparing the whole list proves both that the right sale was handed over and that it
    // happened once.
    EXPECT_EQ(emitidas, QList<int>{venda});
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", v).asString(), QStringLiteral("F"));
}

} // namespace
