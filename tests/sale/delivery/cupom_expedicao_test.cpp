// The fiscal coupon of an order at dispatch, without the printer: the checks that refuse the
// dispatch before the printer is driven, the coupon's footer and payment list, and an order whose
// coupon is printed already or being printed.
#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/settings/Untmd.h"
#include "sale/delivery/PedidosDelivery.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/model/TMDVenda.h"
#include "support/ScriptedPrompter.h"

#include <QRegularExpression>

using namespace PedidosDelivery;

namespace {

// Takes delivery orders through dispatch with no printer present, and checks what is refused,
// printed, charged or undone on the way. The fixture turns the fiscal coupon on and sets its
// moment to the dispatch, and the tests then work at two levels. Some load an order into the
// shared sale record set with carregar() and call TmdDelivery directly; others run
// ExpedicaoPedidos from its order list to its result. Settings, identity flags, the transmission
// hook and the input block are shared beyond a single test, so those a test changes directly are
// put back afterwards.
class CupomExpedicao : public DeliveryTeste
{
protected:
    void SetUp() override
    {
        DeliveryTeste::SetUp();
        // The flag is static and outlives the fixture, so its old value is kept here and put back
        // in TearDown.
        fiscalAntes = Untmd::gb_VendDeliFisc;
        Untmd::gb_VendDeliFisc = true;
        executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_MOMENTOIMPRESSAOCUPOMDELIVERY', 'E')");
        // The settings are loaded again after the row is written, so that the code under test
        // works with the new value.
        md->CarregarConfigGeral();
    }
    void TearDown() override
    {
        Untmd::gb_VendDeliFisc = fiscalAntes;
        DeliveryTeste::TearDown();
    }
    // Writes one store setting and reloads them all. The row is matched by store and key, so a
    // second call for the same key replaces the value instead of adding a row. Values are read as
    // UTF-8 because some, like the footer message, have accents.
    void config(const char *chave, const char *valor)
    {
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :C, :V) "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                 {{"C", QString::fromLatin1(chave)}, {"V", QString::fromUtf8(valor)}});
        md->CarregarConfigGeral();
    }
    // The order loaded in the sale record set, as the dispatch loads it.
    void carregar(int venda)
    {
        // The order must be opened before its payments are filled in. The ASSERT leaves only this
        // helper when it fails, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE. The
        // record set keeps the values of the moment it was loaded, so a test that changes the
        // order by SQL calls this again.
        d->InicializarVenda(QStringLiteral("D"));
        ASSERT_TRUE(d->AbrirVendaDelivery(MDIdentity->dCAI_DATA, venda));
        d->PopularCdsFina();
    }
    // The store's fee product, as the demo registers it, and the fee sold as that product.
    void produtoTaxa()
    {
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, PRO_ATIVO, "
                 "PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO) VALUES (1, 9001, 'Taxa de entrega', "
                 "'Taxa entrega', 'UN', 'S', 'N', 'N', 'N')");
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CODBARRA, PRO_BALANCA, PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA, "
                 "PRO_COMBINACAO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE) VALUES (1, 9001, '7890000090010', 'N', 'N', 'N', 'N', 'T', 18, 1)");
        // The price of 0.01 is not what the customer pays: the item is sold at the order's own
        // fee, as the tests below check.
        executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) VALUES (1, 9001, "
                 "1, '', 0.01, 'S')");
        // The settings point to product 9001 and choose the type under which the fee is launched
        // as an item.
        config("CFG_DELPROCODTXENTREGA", "9001");
        config("CFG_DELTIPOTXENTREGA", "P");
    }
    bool fiscalAntes = false;
};

// ---- Refused before the printer is driven (this fixture has no printer: reaching it would fail)

struct CasoRecusa
{
    const char *nome; // a test-name identifier
    // The statement always receives :V, the order; :T is bound only when the text contains it.
    const char *sql; // what makes the paid order unfit for its coupon (:T the items' total and the fee)
    const char *mensagem;
};

// The parameter comes through WithParamInterface because CupomExpedicao is already a test fixture;
// TestWithParam would bring in a second ::testing::Test base.
class RecusaExpedicaoFiscal : public CupomExpedicao, public ::testing::WithParamInterface<CasoRecusa>
{};

TEST_P(RecusaExpedicaoFiscal, TheOrderStaysOpenUntouchedWithTheReason)
{
    const CasoRecusa &c = GetParam();
    const int venda = pedido({"2", "2"});
    ASSERT_GT(venda, 0);
    // Cancelled items are left out, so that together with the fee this is the total the coupon
    // would carry.
    const Currency itens = ler("SELECT SUM(VIT_VLRUNIT * VIT_QTDE) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'N'",
                               {{"V", venda}})
                               .asCurrency();
    const Currency taxa = ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency();
    const QString sql = QString::fromLatin1(c.sql);
    if (sql.contains(QStringLiteral(":T")))
        executar(sql, {{"V", venda}, {"T", itens + taxa}});
    else
        executar(sql, {{"V", venda}});
    ExpedicaoPedidos e(false);
    // The list is read after the order was changed, so the dispatch sees the altered payment or
    // discount.
    ASSERT_TRUE(e.CarregarPedidos());
    ASSERT_EQ(e.Pedidos.size(), 1u);
    ScriptedPrompter prompter;
    // The operator says yes to the confirmation, so the refusal can only come from the checks that
    // follow it.
    prompter.responder(true).esperarMensagem(QString::fromUtf8(c.mensagem));
    EXPECT_EQ(e.Expedir(0, 7, QStringLiteral("João Moto")), ExpedicaoPedidos::Resultado::Recusado);
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
    // No print mark and no courier may stay behind: a refused order must look as if the dispatch
    // had never been tried.
    EXPECT_TRUE(ler("SELECT VDE_CUPOMFISCAL FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).isNull());
    EXPECT_TRUE(ler("SELECT ENT_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).isNull());
    // The lock was released: the order can be taken by another terminal.
    auto outro = outroTerminal();
    // Setting the column to itself changes no data but needs the row's lock, so this succeeds only
    // if the refused dispatch has let go of it.
    EXPECT_TRUE(outro->TravaRegistro(QStringLiteral("VENDADELIVERYAUX"), QStringLiteral("VDE_NUMPEDIDO = VDE_NUMPEDIDO"),
                                     QStringLiteral("LOJ_CODIGO = 1"), false, TMDDatabase::ibtTravamento, {}));
    // The second terminal gives up its own lock, and the first one becomes the current core again
    // for the rest of the test.
    outro->CancelarTransacao(TMDDatabase::ibtTravamento);
    TMDCore::makeCurrent(md.get());
}

// The first case lacks a single cent, so the payments must reach the total exactly. In the second
// the discount equals items plus fee, for example 25 on items of 20 and a fee of 5; the limit is
// strict, because that coupon would be worth nothing.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaExpedicaoFiscal,
    ::testing::Values(
        CasoRecusa{"PagamentosAbaixoDoTotal", "UPDATE VENDAFINAL SET VFI_VALOR = VFI_VALOR - 0.01 WHERE VEN_CONTROLE = :V",
                   "A soma das formas de pagamentos é inferior ao valor total da venda. Entre nesse pedido para altera-lo."},
        CasoRecusa{"DescontoIgualAosItensMaisTaxa",
                   "UPDATE VENDA SET VEN_VLRDESCTO = :T WHERE VEN_CONTROLE = :V",
                   "O valor de acréscimo/desconto deve ser menor que o valor total do cupom."}),
    [](const ::testing::TestParamInfo<CasoRecusa> &i) { return std::string(i.param.nome); });

// ---- The coupon's footer

TEST_F(CupomExpedicao, TheFooterNamesTheOrderItsCustomerAndTheStoreMessages)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    config("CFG_M1RODCUPFISCAL", "Obrigado pela preferência");
    ASSERT_NO_FATAL_FAILURE(carregar(venda));
    const QStringList l = d->RodapeCupomDelivery(7, true, true);
    // The order number is the first line as long as there is no digest. value() gives an empty
    // text on a short list, so a missing line fails the check and does not crash.
    EXPECT_TRUE(l.value(0).contains(QStringLiteral("P E D I D O: 1"))) << l.join('|').toStdString();
    for (const char *linha : {"Fone: 41999990000", "Maria Souza", "Bairro: Centro", "Cidade: Curitiba - PR", "Perto da praça",
                              "\rObrigado pela preferência"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(linha))) << linha << " in " << l.join('|').toStdString();
    // The courier's line stays out although courier 7 is passed in, since the order itself is not
    // dispatched yet.
    EXPECT_FALSE(l.join('|').contains(QStringLiteral("Entr:"))) << "not dispatched yet: no courier line";
    EXPECT_FALSE(l.join('|').contains(QStringLiteral("MD-5:"))) << "no file-list digest loaded";

    // The file-list digest opens the footer; a sale with a loyalty card gets its points line.
    const QString md5Antes = MDIdentity->dDadosPAF_ECF.PAF_MD5RELACAOTXT;
    MDIdentity->dDadosPAF_ECF.PAF_MD5RELACAOTXT = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    config("CFG_DOTZNOMEPARCEIRO", "Loja Teste");
    executar("UPDATE VENDA SET VEN_DOTZID = '1234567890123456' WHERE VEN_CONTROLE = :V", {{"V", venda}});
    // The card number was written by SQL, so the order has to be loaded again before the footer
    // can show its points line.
    ASSERT_NO_FATAL_FAILURE(carregar(venda));
    const QStringList comMd5 = d->RodapeCupomDelivery(7, true, true);
    // The digest belongs to the shared identity and is put back as soon as the footer is built.
    // The footers built later in this test therefore start with the order again.
    MDIdentity->dDadosPAF_ECF.PAF_MD5RELACAOTXT = md5Antes;
    EXPECT_EQ(comMd5.value(0), QStringLiteral("MD-5:0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_TRUE(comMd5.value(1).contains(QStringLiteral("P E D I D O: 1")));
    // The number of points is left open, so the test fixes the wording, the partner's name and the
    // place of the line but not how points are counted.
    const qsizetype pontos = comMd5.indexOf(QRegularExpression(QStringLiteral("^Você ganhou \\d+ dotz - Loja Teste!$")));
    // indexOf gives -1 for a line that is not there, so this also fails when the points line is
    // missing, even if the address line were missing with it.
    EXPECT_GT(pontos, comMd5.indexOf(QStringLiteral("Perto da praça"))) << comMd5.join('|').toStdString();
    EXPECT_LT(pontos, comMd5.indexOf(QString::fromUtf8("\rObrigado pela preferência"))) << "before the store's messages";
    executar("UPDATE VENDA SET VEN_DOTZID = NULL WHERE VEN_CONTROLE = :V", {{"V", venda}});

    // The customer data in a management report of their own leave the coupon without them.
    config("CFG_DELDADOSCLIRELGERENCIAL", "S");
    // Only a setting changed here, not the order, so the footer is built again without loading the
    // order.
    const QStringList sem = d->RodapeCupomDelivery(7, true, true);
    EXPECT_FALSE(sem.join('|').contains(QStringLiteral("Maria Souza")));

    // An order of the call centre shows its number there and the system's number.
    executar("UPDATE VENDADELIVERY SET VDE_PREPEDIDO = '4455' WHERE VEN_CONTROLE = :V", {{"V", venda}});
    ASSERT_NO_FATAL_FAILURE(carregar(venda));
    const QStringList cc = d->RodapeCupomDelivery(7, true, true);
    // The call centre's number takes the first line and the system's own number moves down to the
    // third, so both can be found on the paper.
    EXPECT_EQ(cc.value(0), QStringLiteral("PEDIDO CALL-CENTER: 4455"));
    EXPECT_EQ(cc.value(2), QStringLiteral("Num. Pedido Sistema: 1"));
}

// ---- Payments

TEST_F(CupomExpedicao, PaymentsGoToThePrinterByTheirFiscalNameAndTheAccountShareAsCliente)
{
    const int venda = pedido({"2", "2"});
    ASSERT_GT(venda, 0);
    // Method 1 gets its printer name for this terminal; the coupon must use that name in the
    // payment list.
    executar("UPDATE OR INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, :P, 1, "
             "'Dinheiro') MATCHING (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO)",
             {{"P", MDIdentity->iPDV_CODIGO}});
    // Part of the sale is moved to a customer account. That 2.50 is no payment row of the order,
    // so the list has to add it as an entry of its own, which makes two.
    executar("UPDATE VENDA SET VCL_CONTROLE = 99, VEN_VLRTRANSFCTACL = 2.5 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    ASSERT_NO_FATAL_FAILURE(carregar(venda));
    const taFinalizadores p = d->PagamentosCupomDelivery();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].ECF_DESCRICAO, QStringLiteral("Dinheiro"));
    EXPECT_EQ(p[0].Valor, ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency());
    EXPECT_EQ(p[1].ECF_DESCRICAO, QStringLiteral("CLIENTE")) << "no account method configured for the terminal";
    EXPECT_EQ(p[1].Valor, Currency::fromString(QStringLiteral("2.50")));
    // The entries are numbered in sequence from 1, and the added account share takes the next
    // number.
    EXPECT_EQ(p[0].VFI_NUMFINA, 1);
    EXPECT_EQ(p[1].VFI_NUMFINA, 2);
}

// The payments reach the printer with their card operation, those without one first, each group
// by value.
TEST_F(CupomExpedicao, PaymentsGoToThePrinterWithTheirCardOperationThoseWithoutOneFirst)
{
    const int venda = pedido({"2", "2"});
    ASSERT_GT(venda, 0);
    ASSERT_NO_FATAL_FAILURE(carregar(venda));
    ClientDataSet &fi = MDVenda->cdsFina;
    // The payment loaded with the order is removed, so the list holds just the four rows below.
    fi.EmptyDataSet();
    struct Linha
    {
        int codigo;
        const char *tef;
        int valor;
    };
    // The rows go in out of order on purpose. Those without a card operation are 7 (code 2) and 20
    // (code 1), those with one are 2 (code 4) and 5 (code 3), so the codes must come out as 2, 1,
    // 4, 3.
    for (const Linha &l : {Linha{3, "CRT", 5}, Linha{1, "", 20}, Linha{4, "CRT", 2}, Linha{2, "", 7}}) {
        fi.Append();
        fi.setValue(QStringLiteral("Codigo"), l.codigo);
        fi.setValue(QStringLiteral("Nome"), QStringLiteral("F%1").arg(l.codigo));
        fi.setValue(QStringLiteral("Valor"), Currency(l.valor));
        fi.setValue(QStringLiteral("TEFOpera"), QString::fromLatin1(l.tef));
        fi.Post();
    }
    const taFinalizadores p = d->PagamentosCupomDelivery();
    ASSERT_EQ(p.size(), 4u);
    QList<int> ordem;
    for (const tFinalizadores &f : p)
        ordem << f.Codigo;
    EXPECT_EQ(ordem, (QList<int>{2, 1, 4, 3}));
    EXPECT_EQ(p[2].TEFOpera.trimmed(), QStringLiteral("CRT"));
    EXPECT_TRUE(p[0].TEFOpera.trimmed().isEmpty());
}

// ---- Never twice

TEST_F(CupomExpedicao, AnOrderWhoseCouponIsPrintedIsNotPrintedAgainAndOneBeingPrintedIsRefused)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    ASSERT_NO_FATAL_FAILURE(carregar(venda));
    ASSERT_TRUE(TmdDelivery::MarcarCupomDelivery(MDIdentity->dCAI_DATA, venda, QStringLiteral("S")));
    // With no printer in this fixture, a true result also shows that the print was skipped and not
    // attempted.
    EXPECT_TRUE(d->ImprimirCupomFiscalDelivery(7, true, true, false)) << "printed already: nothing to print";

    ASSERT_TRUE(TmdDelivery::MarcarCupomDelivery(MDIdentity->dCAI_DATA, venda, QStringLiteral("P")));
    ScriptedPrompter prompter;
    prompter.esperarMensagemContendo(QStringLiteral("O cupom fiscal deste pedido está em impressão"));
    // A mark of P is treated differently from S: the coupon's outcome is still open, so the call
    // answers false and leaves the mark as it is.
    EXPECT_FALSE(d->ImprimirCupomFiscalDelivery(7, true, true, false));
    EXPECT_EQ(ler("SELECT VDE_CUPOMFISCAL FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("P"))
        << "the other terminal's mark stays";
}

// ---- The fee as an item

TEST_F(CupomExpedicao, TheFeeBecomesAnItemOfTheFeeProductAndTheOrdersTotalStays)
{
    // The store's fee product, as the demo registers it.
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, PRO_ATIVO, PRO_ACOMPANHAMENTO, "
             "PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO) VALUES (1, 9001, 'Taxa de entrega', 'Taxa entrega', 'UN', 'S', 'N', 'N', 'N')");
    executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CODBARRA, PRO_BALANCA, PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA, "
             "PRO_COMBINACAO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE) VALUES (1, 9001, '7890000090010', 'N', 'N', 'N', 'N', 'T', 18, 1)");
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) VALUES (1, 9001, 1, '', "
             "0.01, 'S')");
    config("CFG_DELPROCODTXENTREGA", "9001");
    config("CFG_DELTIPOTXENTREGA", "P");
    const int venda = pedido({"2"});
    ASSERT_GT(venda, 0);
    const Currency taxa = ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency();
    // With a fee of zero there would be nothing to turn into an item, and the checks below would
    // prove nothing.
    ASSERT_GT(taxa, Currency());
    const Currency total = ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency();
    ASSERT_NO_FATAL_FAILURE(carregar(venda));
    d->dDataVenda = MDIdentity->dCAI_DATA;
    ASSERT_TRUE(d->LancarTaxaComoItem());
    // The item costs the order's fee and not the 0.01 registered for the product.
    EXPECT_EQ(ler("SELECT VIT_VLRUNIT FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 9001 AND VIT_CANCELADO = 'N'", {{"V", venda}})
                  .asCurrency(),
              taxa);
    EXPECT_EQ(ler("SELECT VIT_CF FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 9001", {{"V", venda}}).asString(),
              QStringLiteral("N"))
        << "registered on the printer by the coupon, with the other items";
    // The fee leaves the order when it becomes an item, or it would be charged twice. With items
    // of 20 and a fee of 5, the sale goes from 20 + 5 to 25 + 0: the gross rises and the total
    // stays 25.
    EXPECT_EQ(ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency());
    EXPECT_EQ(ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), total);
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(),
              ler("SELECT SUM(VIT_VLRUNIT * VIT_QTDE) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'N'", {{"V", venda}})
                  .asCurrency());
    // The copy in memory is cleared along with the database, so the second call below finds no fee
    // and adds no second item.
    EXPECT_EQ(d->vVDE_VLRTXENTR, Currency());
    EXPECT_TRUE(d->LancarTaxaComoItem()) << "no fee left: nothing more";
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 9001", {{"V", venda}}).asInteger(), 1);
}

// On a terminal that issues the NFC-e at dispatch (no fiscal coupon), the fee goes on the invoice
// as an item of the fee product too: the item is there when the invoice is transmitted.
TEST_F(CupomExpedicao, OnTheNfceTheFeeIsAnItemBeforeTheInvoiceIsTransmitted)
{
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, PRO_ATIVO, PRO_ACOMPANHAMENTO, "
             "PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO) VALUES (1, 9001, 'Taxa de entrega', 'Taxa entrega', 'UN', 'S', 'N', 'N', 'N')");
    executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CODBARRA, PRO_BALANCA, PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA, "
             "PRO_COMBINACAO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE) VALUES (1, 9001, '7890000090010', 'N', 'N', 'N', 'N', 'T', 18, 1)");
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) VALUES (1, 9001, 1, '', "
             "0.01, 'S')");
    config("CFG_DELPROCODTXENTREGA", "9001");
    config("CFG_DELTIPOTXENTREGA", "P");
    config("CFG_DELMOMENTOGERACAONFCE", "S");
    const int venda = pedido({"2"});
    ASSERT_GT(venda, 0);
    const Currency taxa = ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency();
    ASSERT_GT(taxa, Currency());

    // The fixture turned the fiscal coupon on; it is turned off here so that the dispatch takes
    // the invoice's path.
    Untmd::gb_VendDeliFisc = false;
    MDIdentity->gb_NFCSAT = MDIdentity->gb_PDVTrabNotaFiscCons = true;
    auto &transmitir = GanchosFechamento::instancia().TransmitirNota;
    // transmitir is a reference to the shared hook, while this is a copy of its content, kept to
    // put it back.
    const auto transmitirAntes = transmitir;
    Currency itemNaNota;
    // The item is read inside the hook, at the moment of transmission. Reading it after the
    // dispatch would show that the item exists, but not that it was there in time for the invoice.
    transmitir = [&](const QStringList &, int VEN_CONTROLE, const QDate &) {
        itemNaNota = ler("SELECT SUM(VIT_VLRUNIT) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 9001 AND VIT_CANCELADO = 'N'",
                         {{"V", VEN_CONTROLE}})
                         .asCurrency();
        return true;
    };
    ExpedicaoPedidos e(false);
    ASSERT_TRUE(e.CarregarPedidos());
    ASSERT_EQ(e.Pedidos.size(), 1u);
    ScriptedPrompter prompter;
    prompter.responder(true);
    const ExpedicaoPedidos::Resultado r = e.Expedir(0, 7, QStringLiteral("João Moto"));
    // The replacement refers to local variables of this test, so it must not stay in the shared
    // hook after the test ends.
    transmitir = transmitirAntes;
    MDIdentity->gb_NFCSAT = MDIdentity->gb_PDVTrabNotaFiscCons = false;
    EXPECT_EQ(r, ExpedicaoPedidos::Resultado::Expedido) << prompter.textos().join('|').toStdString();
    // This also proves that the transmission took place: without it itemNaNota would still be
    // zero, and the fee is known to be above zero.
    EXPECT_EQ(itemNaNota, taxa);
    EXPECT_EQ(ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency());
}

// The operator, who notes whether his keyboard and mouse were blocked when each question came.
class OperadorBloqueado : public ScriptedPrompter
{
public:
    // One entry for each question, in the order asked, so the size also tells how many questions
    // there were.
    std::vector<bool> bloqueadoNasPerguntas;
    bool confirmar(const PromptQuestion &q) override
    {
        // The state is noted before the scripted answer is given, while the question is still
        // waiting for the operator.
        bloqueadoNasPerguntas.push_back(MDInput->TecladoMouseBloqueado());
        return ScriptedPrompter::confirmar(q);
    }
};

struct CasoBloqueio
{
    const char *nome; // a test-name identifier
    // On the keyboard a failed transmission stops the dispatch; on touch the order goes out all
    // the same.
    bool touch;
    bool confirma;  // the answer to "Confirma expedição ..."
    bool transmite; // the invoice's transmission
    ExpedicaoPedidos::Resultado resultado;
    const char *situacao; // the order afterwards
};

class BloqueioExpedicao : public CupomExpedicao, public ::testing::WithParamInterface<CasoBloqueio>
{};

// The dispatch asks with the keyboard free, then blocks it for the invoice and the prints, and
// frees it on every way out: dispatched, stopped by a failed transmission, or not confirmed.
TEST_P(BloqueioExpedicao, KeyboardAndMouseAreBlockedFromTheAnswerToTheEndOnEveryWayOut)
{
    const CasoBloqueio &c = GetParam();
    config("CFG_DELMOMENTOGERACAONFCE", "S");
    const int venda = pedido({"2"});
    ASSERT_GT(venda, 0);
    Untmd::gb_VendDeliFisc = false;
    MDIdentity->gb_NFCSAT = MDIdentity->gb_PDVTrabNotaFiscCons = true;
    auto &transmitir = GanchosFechamento::instancia().TransmitirNota;
    const auto transmitirAntes = transmitir;
    // One entry for each transmission. An empty list means that no invoice was sent, which is what
    // the unconfirmed case expects.
    std::vector<bool> bloqueadoNaNota;
    transmitir = [&](const QStringList &, int, const QDate &) {
        bloqueadoNaNota.push_back(MDInput->TecladoMouseBloqueado());
        return c.transmite;
    };
    ExpedicaoPedidos e(c.touch);
    ASSERT_TRUE(e.CarregarPedidos());
    ASSERT_EQ(e.Pedidos.size(), 1u);
    OperadorBloqueado operador;
    operador.responder(c.confirma);
    md->bDebbug = false; // the real input block
    const ExpedicaoPedidos::Resultado r = e.Expedir(0, 7, QStringLiteral("João Moto"));
    // The state is read before the unconditional release on the next line, which would otherwise
    // hide a block left behind. That release is there so that a failing case does not leave the
    // machine without keyboard and mouse.
    const bool bloqueadoDepois = MDInput->TecladoMouseBloqueado();
    MDInput->DesbloquearTecladoMouse();
    md->bDebbug = true;
    transmitir = transmitirAntes;
    MDIdentity->gb_NFCSAT = MDIdentity->gb_PDVTrabNotaFiscCons = false;
    EXPECT_EQ(r, c.resultado) << operador.textos().join('|').toStdString();
    // Exactly one question is expected, so a further one asked during the block would fail here
    // too.
    EXPECT_EQ(operador.bloqueadoNasPerguntas, std::vector<bool>{false}) << "the question is answered with the keyboard free";
    EXPECT_EQ(bloqueadoNaNota, c.confirma ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_FALSE(bloqueadoDepois);
    EXPECT_EQ(situacao(venda), QString::fromLatin1(c.situacao));
}

// The rows cover three ways out: dispatched, refused by the invoice and not confirmed. The two
// middle rows share the failed transmission and differ only in touch, which turns Recusado with
// the order still at A into Expedido with E.
INSTANTIATE_TEST_SUITE_P(
    Casos, BloqueioExpedicao,
    ::testing::Values(CasoBloqueio{"KeyboardDispatched", false, true, true, ExpedicaoPedidos::Resultado::Expedido, "E"},
                      CasoBloqueio{"KeyboardStoppedByTheInvoice", false, true, false, ExpedicaoPedidos::Resultado::Recusado, "A"},
                      CasoBloqueio{"TouchDispatchedWhateverTheInvoice", true, true, false, ExpedicaoPedidos::Resultado::Expedido, "E"},
                      CasoBloqueio{"NotConfirmed", false, false, true, ExpedicaoPedidos::Resultado::NaoConfirmado, "A"}),
    [](const ::testing::TestParamInfo<CasoBloqueio> &i) { return std::string(i.param.nome); });

TEST_F(CupomExpedicao, WithoutTheFeeProductTheFeeStaysAndTheOperatorIsTold)
{
    config("CFG_DELTIPOTXENTREGA", "P");
    // No product has this code, so the setting is filled in but leads nowhere.
    config("CFG_DELPROCODTXENTREGA", "424242");
    const int venda = pedido({"2"});
    ASSERT_GT(venda, 0);
    const Currency taxa = ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency();
    ASSERT_NO_FATAL_FAILURE(carregar(venda));
    d->dDataVenda = MDIdentity->dCAI_DATA;
    ScriptedPrompter prompter;
    prompter.esperarMensagem(QStringLiteral("Produto cadastrado como Taxa de Entrega não encontrado."));
    // The answer is still true: the missing product brings a message but does not count as a
    // failure, and the fee simply stays on the order.
    EXPECT_TRUE(d->LancarTaxaComoItem());
    EXPECT_EQ(ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), taxa);
    EXPECT_EQ(d->vVDE_VLRTXENTR, taxa);
    // The one item is the product ordered; nothing was launched for the fee.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 1);
}

// The coupon refused at dispatch (this fixture has no printer) after the fee became an item: the
// item is cancelled and the fee is the order's again, attempt after attempt, and the order stays
// open with its total.
TEST_F(CupomExpedicao, ARefusedCouponUndoesTheFeeItemAndTheOrderKeepsItsFee)
{
    produtoTaxa();
    const int venda = pedido({"2"});
    ASSERT_GT(venda, 0);
    const Currency taxa = ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency();
    ASSERT_GT(taxa, Currency());
    const Currency total = ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency();
    const Currency bruto = ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency();
    // The second round starts from what the first one left, so a fee lost or a total shifted by
    // the undo would show up here.
    for (int tentativa = 1; tentativa <= 2; ++tentativa) {
        SCOPED_TRACE(tentativa);
        // The list is built anew each time, as the order must still be offered for dispatch after
        // a refusal.
        ExpedicaoPedidos e(false);
        ASSERT_TRUE(e.CarregarPedidos());
        ASSERT_EQ(e.Pedidos.size(), 1u);
        ScriptedPrompter prompter;
        prompter.responder(true).esperarMensagem(
            QStringLiteral("OPERAÇÃO NÃO REALIZADA. ECF não registrado. Solicite ao suporte para registrar o ECF neste PDV."));
        EXPECT_EQ(e.Expedir(0, 7, QStringLiteral("João Moto")), ExpedicaoPedidos::Resultado::Recusado);
        EXPECT_EQ(situacao(venda), QStringLiteral("A"));
        EXPECT_EQ(ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), taxa);
        // No fee item may stay active, since the fee is back on the order and would otherwise be
        // charged twice.
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 9001 AND VIT_CANCELADO = 'N'",
                      {{"V", venda}})
                      .asInteger(),
                  0);
        // The undone item is kept as a cancelled row, not deleted, so there is one after the first
        // attempt and two after the second. None of them is marked as registered on the printer.
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 9001 AND VIT_CANCELADO = 'S' AND "
                      "VIT_CANCITEM = 'S' AND VIT_CF = 'N'",
                      {{"V", venda}})
                      .asInteger(),
                  tentativa);
        EXPECT_EQ(ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), total);
        // The gross had risen by the fee while it was an item, so it must come back down as well;
        // the total alone would not show this, because it is the same in both forms.
        EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), bruto);
    }
}

} // namespace
