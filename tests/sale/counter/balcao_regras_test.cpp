// The counter sale's rules around the launch: the invoice item limit, the NFC-e day checks, the
// CEST/NCM prefix on the printer, the guided-sale stack, the loyalty coupons' products, pagers,
// the consumer document of an imported pre-sale, the expired pre-sales' coupon and the pre-sale
// receipt.
#include "BalcaoTeste.h"

#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_despacho.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/VendaOrientadaBalcao.h"
#include "sale/model/TMD.h"

#include <QFile>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Adds readers for the two files the simulated printer keeps in the test's folder: its state as
// JSON and its paper roll as text. Through them a test checks what reached the printer, not just
// what the sale objects hold.
class Regras : public BalcaoTeste
{
protected:
    // The receipt source is reached through a function and not held by the fixture, so a value
    // left there would carry over into the next test. The invoice flags are cleared while `md` is
    // still available, before the base takes its own part down.
    void TearDown() override
    {
        Untfuncoes::fontesCupom().preVenda = nullptr;
        md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = false;
        BalcaoTeste::TearDown();
    }
    // Descriptions of the items of the coupon open on the simulated printer.
    QStringList itensImpressora()
    {
        QFile f(pasta.filePath(QStringLiteral("bematech-estado.json")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList r;
        // A missing "cupom" or "itens" turns into an empty object or array in Qt, so a printer
        // without an open coupon gives an empty list and not an error.
        for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).object()["cupom"].toObject()["itens"].toArray())
            r << v.toObject()["descricao"].toString();
        return r;
    }
    QString bobina()
    {
        QFile f(pasta.filePath(QStringLiteral("bematech-bobina.txt")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // Latin-1 maps each byte to one character, so accented text on the roll cannot break the
        // decoding.
        return QString::fromLatin1(f.readAll());
    }
};

TEST_F(Regras, ThePrinterGetsTheCestAndNcmPrefixBeforeTheDescription)
{
    fiscal(true);
    definirConfig("CFG_ECFIMPCESTNCMDESCPROD", "S");
    // The CEST is stored as a number and printed with seven digits, so 123 becomes 0000123. The
    // NCM follows, and a # stands before, between and after the two.
    executar("UPDATE CADPRODUTO SET PRO_CEST = 123 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    executar("UPDATE RCADPRODUTO SET PRO_NCM = '19059090' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    ASSERT_TRUE(lancar("1")) << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(lancar("7890000000024")); // the coffee has no CEST
    // Read while the coupon is open, in launch order: index 0 is product 1 and index 1 the coffee.
    const QStringList itens = itensImpressora();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_TRUE(itens[0].startsWith("#0000123#19059090#")) << itens[0].toStdString();
    EXPECT_FALSE(itens[1].startsWith("#")) << itens[1].toStdString();
    // The sale keeps the description without the prefix.
    EXPECT_FALSE(ler("SELECT PRO_DESCRICAO FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1",
                     {{"V", bal->iVEN_CONTROLE}})
                     .asString()
                     .startsWith("#"));
    ASSERT_TRUE(bal->CancelarVendaAberta("D", true));
}

// The coupon's item code: the product's bar code, or its own code when it has none (a combo, a
// product just registered); never empty.
TEST_F(Regras, AnItemWithoutABarCodeGoesToThePrinterWithItsProductCode)
{
    fiscal(true);
    executar("UPDATE RCADPRODUTO SET PRO_CODBARRA = NULL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    ASSERT_TRUE(lancar("1")) << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(lancar("7890000000024"));
    // A bar code of blanks must count as none. The same product is launched again, so the printer
    // should get "1" for the first item and for the third.
    executar("UPDATE RCADPRODUTO SET PRO_CODBARRA = '   ' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    ASSERT_TRUE(lancar("1"));
    QFile f(pasta.filePath(QStringLiteral("bematech-estado.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList codigos;
    for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).object()["cupom"].toObject()["itens"].toArray())
        codigos << v.toObject()["codigo"].toString().trimmed();
    EXPECT_EQ(codigos, (QStringList{"1", "7890000000024", "1"}));
    ASSERT_TRUE(bal->CancelarVendaAberta("D", true));
}

// Fills the sale up to the limit in memory and then tries one real launch, which must be refused
// with the operator's message and leave the item counter alone.
TEST_F(Regras, AnInvoiceAtItsItemLimitTakesNoFurtherItem)
{
    ASSERT_TRUE(lancar("1"));
    // The product is looked up before the limit is reached, so the refusal asserted below can only
    // come from the launch.
    Currency q(1);
    ASSERT_TRUE(bal->CarregarProduto("2", "D", q));
    // 499 more rows in the sale (cancelled rows count as well): 500 in all, the SAT limit.
    ClientDataSet &it = md->cdsVendaItem;
    // Numbers 2 to 500 join the launched item 1. The odd ones, 3 to 499, are cancelled: 249 of the
    // 500 rows. A count of live items alone would find 251 and let the next item through, so the
    // refusal proves that cancelled rows count.
    for (int n = 2; n <= 500; ++n) {
        it.Append();
        it.setValue("LOJ_CODIGO", 1);
        it.setValue("CAI_DATA", md->dCAI_DATA);
        it.setValue("VEN_CONTROLE", bal->iVEN_CONTROLE);
        it.setValue("VIT_NUMLANCTO", n);
        it.setValue("VIT_CANCELADO", n % 2 ? "S" : "N");
        it.Post();
    }
    // The invoice flags are raised only now, so the first launch ran without the electronic
    // invoice rules.
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = true;
    md->iPDV_TIPOEMISSAOQFX = emSAT;
    const QString aviso = "O máximo de produtos em uma única Nota Fiscal Eletrônica foi atingido. Finalize essa nota e "
                          "inicie outra.";
    prompter->esperarMensagem(aviso);
    EXPECT_FALSE(bal->LanctoItem(bal->iPRO_CODIGO, "D", q));
    EXPECT_TRUE(prompter->contem(aviso));
    // The counter holds the number the next item will take: item 1 moved it to 2, and a launch
    // that got through would have moved it to 3.
    EXPECT_EQ(bal->iVIT_NUMLANCTO, 2); // nothing launched
    // An NFC-e takes up to 900 items; a terminal without electronic invoices has no limit.
    md->iPDV_TIPOEMISSAOQFX = emNFC;
    EXPECT_TRUE(md->ValiQtdeItemNFC());
    md->iPDV_TIPOEMISSAOQFX = emSAT;
    md->gb_PDVTrabNotaFiscCons = false;
    EXPECT_TRUE(md->ValiQtdeItemNFC());
    // The rows were only posted to the client data set. Dropping the pending changes keeps them
    // from being written later.
    md->CancelarAlteracoesVenda();
}

TEST_F(Regras, RejectedInvoicesOfTheDayStopANewSaleOnAnNfceTerminal)
{
    // Six sales, 101 to 106, each with a rejected invoice: the smallest number above the 5 that
    // the message allows.
    for (int ven = 101; ven <= 106; ++ven) {
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_SITUACAO) VALUES (1, :D, :V, 3, 'F')",
                 {{"D", md->dCAI_DATA}, {"V", ven}});
        executar("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_STATUS) VALUES (1, :D, :V, 'R')",
                 {{"D", md->dCAI_DATA}, {"V", ven}});
    }
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = true;
    const QString aviso = "Não é possível iniciar uma nova venda porque existem mais que 5 NFC-e rejeitadas.";
    prompter->esperarMensagem(aviso);
    // The check belongs to the opening of the sale, so it is called directly, with no item. The
    // refusal must leave no sale half open.
    EXPECT_FALSE(bal->NovaVenda("D"));
    EXPECT_TRUE(prompter->contem(aviso));
    EXPECT_FALSE(bal->bVendaAberta);
    // The kiosk skips the day checks.
    EXPECT_TRUE(bal->NovaVenda("AA"));
}

TEST_F(Regras, ResettingTheSaleEmptiesTheGuidedSaleStack)
{
    ASSERT_TRUE(lancar("1"));
    // A group step and a product step, both tied to item 1 through pi_NumeLctoPrin. Item numbers
    // start again with each sale, so entries left on the stack would seem to belong to item 1 of
    // the next one.
    md->VO.Empilhar({.Produto = 1, .Sequencia = 1, .Tipo = "G", .Grupo = 4, .pi_NumeLctoPrin = 1});
    md->VO.Empilhar({.Produto = 1, .Sequencia = 2, .Tipo = "P", .ProdutoVO = 2, .pi_NumeLctoPrin = 1});
    ASSERT_EQ(md->VO.Quantidade(), 2);
    ASSERT_TRUE(bal->CancelarVendaAberta("D", true));
    EXPECT_EQ(md->VO.Quantidade(), 0);
}

// Replaces the loyalty hooks and lets the first launch open the sale. The coupons' products must
// come in before the item the operator asked for, and the transfer must learn which of them were
// refused.
TEST_F(Regras, TheLoyaltyCouponsProductsComeInWithTheNewSale)
{
    QList<int> consultas;
    TmdBalcao::ganchos().ProdutosCupons = [](const QString &) { return QList<int>{2}; };
    // The coupons whose products came in move into the sale (the loyalty programme's part).
    bool transferidos = false;
    // Starts with -1 so that the empty list expected later can only have come from the hook.
    QList<int> recusados{-1};
    TmdBalcao::ganchos().TransferirCupons = [&](bool, const QList<int> &r) {
        transferidos = true;
        recusados = r;
    };
    // Records the type it is asked about. The programme must be consulted once per opening, with
    // type 1 and without putting a question to the operator.
    TmdBalcao::ganchos().UtilizaProgramaFidelidade = [&](int tipo, bool perguntar) {
        consultas << tipo;
        EXPECT_FALSE(perguntar);
        return true;
    };
    // Launching product 1 opens the sale, which brings in product 2 as item 1; the product asked
    // for becomes item 2.
    ASSERT_TRUE(lancar("1"));
    EXPECT_EQ(consultas, QList<int>{1});
    EXPECT_TRUE(transferidos);
    EXPECT_EQ(recusados, QList<int>{});
    const int ven = bal->iVEN_CONTROLE;
    EXPECT_EQ(ler("SELECT PRO_CODIGO FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1", {{"V", ven}}).asInteger(), 2);
    EXPECT_EQ(ler("SELECT PRO_CODIGO FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 2", {{"V", ven}}).asInteger(), 1);
    ASSERT_TRUE(bal->CancelarVendaAberta("D", true));

    // A coupon whose option product fails to launch is named to the transfer, which drops it.
    TmdBalcao::ganchos().ProdutosCupons = [](const QString &) { return QList<int>{999, 2}; };
    prompter->esperarMensagem(QStringLiteral("Produto não cadastrado."));
    ASSERT_TRUE(lancar("1"));
    // The refused list holds positions in the list from ProdutosCupons, not product codes: 999
    // stands at position 0. Product 2 still comes in, so the sale has two rows, 2 and 1.
    EXPECT_EQ(recusados, QList<int>{0});
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(), 2);
    ASSERT_TRUE(bal->CancelarVendaAberta("D", true));

    // Without automatic coupon entry on counter sales the sale starts empty.
    TmdBalcao::ganchos().UtilizaProgramaFidelidade = [](int, bool) { return false; };
    // ProdutosCupons still offers 999 and 2 here. One row in the sale shows that a negative answer
    // from the programme keeps that list from being launched.
    ASSERT_TRUE(lancar("1"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(), 1);
}

// Opens a sale whose only products come from a loyalty coupon and checks which colours the last
// look-up worked with, as the touch group and the guided step change from row to row.
TEST_F(Regras, ALoyaltyProductsLaunchTakesTheColoursOfItsCounterTouchGroupIntoItsGuidedSale)
{
    definirConfig("CFG_GRUPOTOUCH", "S");
    VendaOrientadaBalcao::Registrar(); // as the program wires the guided sale at start
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_ATIVO, GRT_VDBALCAO, GRT_VDAUTOATEND, "
             "GRT_MCORFUNDO, GRT_MCORFUNDO2) VALUES (1, 60, 'Fã-clube', 'S', 'S', 'N', '$00112233', '$00445566')");
    // Only product 1 joins the group. Product 2, used as the guided step, has no colours of its
    // own, so any it shows must come from the launch that led to it.
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, 60, 1)");
    TmdBalcao::Ganchos &g = TmdBalcao::ganchos();
    g.UtilizaProgramaFidelidade = [](int, bool) { return true; };
    g.ProdutosCupons = [](const QString &) { return QList<int>{1}; };
    g.TransferirCupons = [](bool, const QList<int> &) {};
    // The rows build on each other. The colours read are those of the sale's last look-up: the
    // coupon's product, or the fixed product of its guided step once it has one.
    struct Caso
    {
        const char *nome;
        const char *sql;
        int itens;
        const char *de, *ate;
    };
    // The guided step added in the second row stays, so the later rows also expect two items. The
    // last row gives the group back to the counter before making it inactive, so that inactivity
    // alone explains the default colours $00DADADA and $FFFFFFFF.
    const Caso casos[] = {
        {"the product in a touch group of the counter", nullptr, 1, "$00112233", "$00445566"},
        {"its guided step's product (in no group) looked up with the launch's colours",
         "INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, CVO_QTDE, CVO_OBRIGATORIO, PRO_CODIGO_VO) "
         "VALUES (1, 1, 1, 1, 'S', 2)",
         2, "$00112233", "$00445566"},
        {"a group the kiosk offers, not the counter", "UPDATE CADGRUPOTOUCH SET GRT_VDBALCAO = 'N', GRT_VDAUTOATEND = 'S'", 2,
         "$00DADADA", "$FFFFFFFF"},
        {"an inactive group", "UPDATE CADGRUPOTOUCH SET GRT_VDBALCAO = 'S', GRT_ATIVO = 'N'", 2, "$00DADADA", "$FFFFFFFF"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.sql)
            executar(QString::fromUtf8(c.sql));
        // Cleared so that the colours left by the row before cannot satisfy this one.
        md->CoresConsulta = {};
        // No item is launched by hand: the opening itself brings in the coupon's product 1, and
        // from the second row on its guided step as well.
        ASSERT_TRUE(bal->NovaVenda("D")) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(), c.itens);
        EXPECT_EQ(md->CoresConsulta.de, QString::fromLatin1(c.de));
        EXPECT_EQ(md->CoresConsulta.ate, QString::fromLatin1(c.ate));
        ASSERT_TRUE(bal->CancelarVendaAberta("D", true));
    }
}

TEST_F(Regras, APagersStateIsWritten)
{
    executar("INSERT INTO CADPAGER (LOJ_CODIGO, PGE_CODIGO, PGE_ATIVO) VALUES (1, 12, 'S')");
    // The state is read back from the table after each call. The second call shows that an
    // existing state is replaced.
    EXPECT_TRUE(TMDPreVenda::instancia().AlterarSituacaoPager(12, "O"));
    EXPECT_EQ(ler("SELECT PGE_STATUS FROM CADPAGER WHERE PGE_CODIGO = 12").asString(), "O");
    EXPECT_TRUE(TMDPreVenda::instancia().AlterarSituacaoPager(12, "L"));
    EXPECT_EQ(ler("SELECT PGE_STATUS FROM CADPAGER WHERE PGE_CODIGO = 12").asString(), "L");
}

// Imports two pre-sales with the same consumer document. The first import registers it and the
// second must find that record again.
TEST_F(Regras, TheImportedPreSalesConsumerDocumentIsRegisteredOnce)
{
    definirConfig("CFG_PREVDIDENTCLIAUTO", "S");
    // The number is taken before the pre-sale is finished, while `bal` still holds it. The
    // terminal then goes back to ordinary sales, ready to import. The document is written straight
    // into the row with blanks around it, to show that the import trims them.
    auto novaPreVenda = [&] {
        preVendaTerminal(true);
        EXPECT_TRUE(lancar("1"));
        const int prv = bal->iPRV_CONTROLE;
        EXPECT_TRUE(bal->FinalizarPreVenda("D"));
        preVendaTerminal(false);
        executar("UPDATE PREVENDA SET PRV_CPFCNPJ = ' 12345678909 ' WHERE PRV_CONTROLE = :P", {{"P", prv}});
        return prv;
    };
    const int primeira = novaPreVenda();
    ASSERT_TRUE(TMDPreVenda::instancia().ImportarPreVenda(primeira, 1, false)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(bal->sDOC_DOCUMENTO, "12345678909");
    EXPECT_EQ(bal->iDOI_CODIGO, 2);
    const int codigo = bal->iDOC_CODIGO;
    EXPECT_GT(codigo, 0);
    ASSERT_TRUE(bal->CancelarVendaAberta("D", true));

    // The same document on another pre-sale must give the same code. The row count then rules out
    // a second registration.
    const int segunda = novaPreVenda();
    ASSERT_TRUE(TMDPreVenda::instancia().ImportarPreVenda(segunda, 1, false));
    EXPECT_EQ(bal->iDOC_CODIGO, codigo);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADDOCCONSUMIDOR").asInteger(), 1);
}

// Prepares an old pre-sale, a cash opening and a payment name, then cancels the pre-sales of
// earlier dates. The coupon this issues is checked on the paper roll, and the opening, operator
// and sale type on the objects.
TEST_F(Regras, AnExpiredPreSalesCouponClosesInTheCashPaymentWithTheDigestLine)
{
    // A pre-sale of three days ago; the terminal's last opening was made by operator 7.
    preVendaTerminal(true);
    ASSERT_TRUE(lancar("1"));
    const int prv = bal->iPRV_CONTROLE;
    ASSERT_TRUE(bal->FinalizarPreVenda("D"));
    preVendaTerminal(false);
    // The date is moved back by SQL because the pre-sale was made today. Three days ago lies
    // before the limit of two days ago passed to the cancellation below.
    executar("UPDATE PREVENDA SET CAI_DATA = :D WHERE PRV_CONTROLE = :P", {{"D", md->dCAI_DATA.addDays(-3)}, {"P", prv}});
    // Opening 2 by operator 7 exists only as this row, so finding both values in the objects
    // afterwards shows that the cancellation read it from the database.
    executar("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_OPERADOR) VALUES (1, 3, :D, 2, 7)",
             {{"D", md->dCAI_DATA}});
    // The name of cash is set to match the one programmed on the printer below. An unusual name
    // lets the paper show that the store's own wording was used and not a fixed one.
    executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Especie')");
    definirConfig("CFG_TIPOVENDAABERTURA", "S");
    // Ties opening 2 to sale type 9 for the counter, the value expected in gi_CodiVendSiteBalc
    // once the opening has been found.
    executar("INSERT INTO CONFIGTIPOVENDASITEABERTURA (LOJ_CODIGO, CTV_ABERTURA, CTV_TVSBALCAO) VALUES (1, 2, 9)");
    definirConfig("CFG_PRGCIDADANIA", "4");
    md->dDadosPAF_ECF.PAF_MD5RELACAOTXT = "0123456789ABCDEF0123456789ABCDEF";
    ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, "Especie", "0", "")); // the store's name of cash on this printer
    fiscal(true);

    QStringList formas;
    Untecf::GanchosECF::instancia().aoDespachar = [&](Untecf::Operacao op, const Untecf::Rota &) {
        // Counts the coupon closings sent to the printer. One expired pre-sale must give exactly
        // one.
        if (op == Untecf::Operacao::FinalizarCupom)
            formas << QStringLiteral("fechou");
    };
    prompter->esperarMensagem("Aguarde, cancelando pré-vendas...");
    ASSERT_TRUE(TMDPreVenda::instancia().CancelarPreVendaDatasAnteriores(md->dCAI_DATA.addDays(-2), true))
        << prompter->textos().join('|').toStdString();
    // The hook holds a reference to the local list, so it is removed before the list goes out of
    // scope.
    Untecf::GanchosECF::instancia().aoDespachar = nullptr;
    EXPECT_EQ(formas.size(), 1);
    EXPECT_EQ(md->iCAI_ABERTURA, 2);
    EXPECT_EQ(TMDCaixa::instancia().iCAI_OPERADOR, 7);
    EXPECT_EQ(md->gi_CodiVendSiteBalc, 9);
    const QString papel = bobina();
    EXPECT_TRUE(papel.contains("MD-5:0123456789ABCDEF0123456789ABCDEF \"NL\"")) << papel.right(1500).toStdString();
    // The number is padded with zeros to ten digits: pre-sale 1 prints as PV0000000001.
    EXPECT_TRUE(papel.contains(QStringLiteral("PV%1").arg(prv, 10, 10, QLatin1Char('0'))));
    EXPECT_TRUE(papel.contains("Especie", Qt::CaseInsensitive)) << papel.right(1500).toStdString();
    EXPECT_EQ(ler("SELECT PRV_SITUACAO FROM PREVENDA WHERE PRV_CONTROLE = :P", {{"P", prv}}).asString(), "C");
}

// Checks the message lines directly, without a printer. The digest line is left out when there is
// no digest, and otherwise comes before the pre-sale number.
TEST_F(Regras, WithoutTheDigestTheExpiredCouponCarriesOnlyThePreSaleNumber)
{
    EXPECT_EQ(TMDPreVenda::MensagensPreVendaExpirada(42), QStringList{"PV0000000042"});
    md->dDadosPAF_ECF.PAF_MD5RELACAOTXT = "ABC";
    EXPECT_EQ(TMDPreVenda::MensagensPreVendaExpirada(42), (QStringList{"MD-5:ABC", "PV0000000042"}));
}

// Sends receipts to a file and counts the lines that name the cheese bread, first for a pre-sale
// and then for a sale with a guided step, printed under both values of the grouping setting.
TEST_F(Regras, TheReceiptGroupsItemsByTheSalesGroupingAndThePreSaleReceiptPrints)
{
    TMDPreVenda::Registrar(); // as the program wires the receipts at start
    TMDPreVenda::LigarModulo(*md);
    // The counter receipt goes straight to a file on this terminal.
    const QString saida = pasta.filePath("cupom.prn");
    definirConfig("CFG_GERENCIADORIMPRESSAO", "N");
    executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TERMICA, IMP_TIPOCOLUNA, IMP_WINDOWS, "
             "IMP_VERIFICACAO) VALUES (1, 5, 'Teste', 'S', 2, 'N', 0)");
    // The port is a file path, so the receipt ends up where the test can read it. Printer 5 is
    // tied to terminal 3 here and to report 1 below; both links use the same code.
    executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 3, 5, :P)", {{"P", saida}});
    executar("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 1, 'Cupom') "
             "MATCHING (LOJ_CODIGO, REL_CODIGO)");
    executar("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 1, 3, 5)");
    // Removes the file after reading it, so each check sees only the receipt printed since the
    // last one. If nothing was printed the text is empty and the count fails.
    auto impresso = [&] {
        QFile f(saida);
        const QString t = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
        f.close();
        QFile::remove(saida);
        return t;
    };

    // A pre-sale of two cheese breads launched apart and a coffee: one line for the breads.
    preVendaTerminal(true);
    // The coffee goes between the two breads, so grouping cannot depend on equal items being next
    // to each other.
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("7890000000024"));
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(bal->FinalizarPreVenda("D")) << prompter->textos().join('|').toStdString();
    preVendaTerminal(false);
    QString t = impresso();
    EXPECT_EQ(t.count("queijo"), 1) << t.toStdString();
    // Two breads at 5,50 must give one line of 2 and a total of 11,00. The pattern allows any
    // number of blanks where the columns are aligned.
    EXPECT_TRUE(t.contains(QRegularExpression(" 2 UN +x R\\$ +5,50 = R\\$ +11,00"))) << t.toStdString();

    // A sale: a cheese bread and one more as a guided step of it. Grouped, unless guided items
    // keep their own line.
    ASSERT_TRUE(lancar("1"));
    Currency q(1);
    ASSERT_TRUE(bal->CarregarProduto("1", "D", q));
    // The last argument names item 1 as the main item, which makes this bread a guided step of it
    // and not a separate launch.
    ASSERT_TRUE(bal->InserirItem("D", "1", q, 1));
    Untfuncoes::ImprimirCupom(0, true, false, false);
    t = impresso();
    EXPECT_EQ(t.count("queijo"), 1) << t.toStdString();
    // The open sale is printed again without launching anything, so the second bread line can only
    // come from the setting.
    definirConfig("CFG_VONAOAGRUPARITEMCUPOM", "S");
    Untfuncoes::ImprimirCupom(0, true, false, false);
    t = impresso();
    EXPECT_EQ(t.count("queijo"), 2) << t.toStdString();
    ASSERT_TRUE(bal->CancelarVendaAberta("D", true));
}

} // namespace
