// The document built from a sale's invoice rows: header, issuer, recipient, products with their
// taxes, totals, payments (the change taken from the first ones) and the sale's access key.
#include "NotaTeste.h"

#include "fiscal/invoice/nota/TGerarNotaNFCE.h"
#include "fiscal/invoice/nota/TPopularTabelaNotaNFCE.h"
#include "fiscal/invoice/qfx/ChaveAcesso.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"

namespace {

// Seeds store 1 with an issuer, payment kinds, an operation nature and tax rates, makes sales, and
// compares the document built from each with expected values. A document takes two steps, which
// gerar joins: TPopularTabelaNotaNFCE writes the sale's invoice rows, then TGerarNotaNFCE reads
// them into a TNotaFiscal. The order matters, because GerarNFCe returns false for a sale that has
// no such rows. Cases alter the stored sale, the settings or the emission type in md before
// calling gerar, so that the change reaches the document. The text helpers are called directly,
// without a sale.
class GerarNota : public NotaTeste
{
protected:
    // The base SetUp has to run first: several statements below are UPDATEs on store 1, its
    // payment kinds and its products, and an UPDATE that matches no row changes nothing.
    void SetUp() override
    {
        NotaTeste::SetUp();
        // The CNPJ is stored with its punctuation and reaches the document as 14 bare characters.
        // The state SP decides both the -03:00 offset of the issue time and the 35 that opens the
        // access key.
        executar("UPDATE CADLOJA SET LOJ_CNPJ = '12.345.678/0001-95', LOJ_RAZAOSOCIAL = '  Mendro Alimentos Ltda ', LOJ_UF = 'SP' "
                 "WHERE LOJ_CODIGO = 1");
        executar("INSERT INTO CADFINALIZADORNFCE (LOJ_CODIGO, FNF_CODIGO, FNF_DESCRICAO) VALUES (1, 1, 'Dinheiro')");
        executar("INSERT INTO CADFINALIZADORNFCE (LOJ_CODIGO, FNF_CODIGO, FNF_DESCRICAO) VALUES (1, 3, 'Cartão de Crédito')");
        // These links decide the payment type in the document: a VENDAFINAL row with FIN_CODIGO 1
        // comes out as tpDinheiro, one with FIN_CODIGO 2 as tpCredito. BND_CODIGO 2 is what the
        // card group later shows as tBand.
        executar("UPDATE CADFINALIZADOR SET FNF_CODIGO = 1 WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 1");
        executar("UPDATE CADFINALIZADOR SET FNF_CODIGO = 3, BND_CODIGO = 2 WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 2");
        executar("INSERT INTO CADNATUREZAOP (LOJ_CODIGO, NOP_CODIGO, NOP_DESCRICAO) VALUES (1, 1, 'VENDA AO CONSUMIDOR')");
        definirConfig("NOP_CODIGOPADRAO", "1");
        // The setting and the document count differently: "0" here is production and gives tpAmb
        // 1, while "1" is homologation and gives tpAmb 2.
        definirConfig("CFG_NFCEAMBIENTE", "0");
        definirConfig("CFG_EXIBIRTRIBUTOSCF", "S");
        // Federal 4.2%, state 18% and municipal 0% for every product, so the approximate taxes can
        // be worked out by hand from the sale's amounts.
        executar("UPDATE RCADPRODUTO SET PRO_ALIQTRIBUTOSFED = 4.2, PRO_ALIQTRIBUTOEST = 18, PRO_ALIQTRIBUTOSMUN = 0");
        md->sMOE_SIMBOLO = QStringLiteral("R$");
    }
    // Writes the invoice rows and then builds the document from them. Pass a generator in g when
    // the test needs what GerarNFCe leaves on it, such as CamposChave, EnderecoIP or Porta;
    // otherwise a local one is used and lost on return. A failure to write the rows is reported
    // but doesn't stop the call, so the build still runs and its own result is returned.
    bool gerar(int venda, Nfce::TNotaFiscal &nota, TGerarNotaNFCE *g = nullptr)
    {
        TPopularTabelaNotaNFCE p(*md);
        EXPECT_TRUE(p.PopularTabelaNFCe(venda, md->dCAI_DATA, {}, 0, true));
        TGerarNotaNFCE local(*md);
        TGerarNotaNFCE &ger = g ? *g : local;
        // The last argument is false for emSAT alone; a terminal set to emNFC_SAT is still built
        // with true.
        return ger.GerarNFCe(venda, md->dCAI_DATA, nota, md->iPDV_TIPOEMISSAOQFX != emSAT);
    }
    // Expected amounts are written as decimal text with a point and parsed straight to Currency,
    // so no binary floating-point value enters the comparison.
    Currency c(const char *t) { return Currency::fromString(QLatin1String(t)); }
};

// A nature registered with more than the invoice's 60 characters goes out cut to 60.
TEST_F(GerarNota, ALongOperationNatureIsCutToTheInvoicesField)
{
    // The sixtieth character falls inside OPERACAO, so the expected text ends in "EM OP". The
    // length assertion below keeps the case meaningful: a shorter text would pass without being
    // cut.
    const QString longa = QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS EM OPERACAO COM CONSUMIDOR FINAL");
    ASSERT_GT(longa.size(), 60);
    executar("UPDATE CADNATUREZAOP SET NOP_DESCRICAO = :D WHERE LOJ_CODIGO = 1 AND NOP_CODIGO = 1", {{"D", longa}});
    EXPECT_EQ(TGerarNotaNFCE(*md).BuscarNaturezaOP(1), longa.left(60).trimmed());
}

// Two units at 5.50 and one at 6.00: products of 11.00 and 6.00, total 17.00. The tax figures
// checked further down all derive from these amounts.
TEST_F(GerarNota, TheDocumentOfACounterSaleCarriesItsHeaderProductsTaxesAndTotals)
{
    // Stored as the number 1234, the CEST must come out as seven digits, "0001234".
    executar("UPDATE CADPRODUTO SET PRO_CEST = 1234 WHERE PRO_CODIGO = 1");
    const int venda = vender({{1, "2"}, {2, "1"}});
    Nfce::TNotaFiscal nota;
    TGerarNotaNFCE g(*md);
    ASSERT_TRUE(gerar(venda, nota, &g));

    const Nfce::TNota &n = nota.Nota();
    EXPECT_EQ(n.tpAmb, 1);
    EXPECT_EQ(n.versao, QStringLiteral("3.10"));
    EXPECT_EQ(n.natOp, QStringLiteral("VENDA AO CONSUMIDOR"));
    EXPECT_EQ(n.serie, 1);
    EXPECT_EQ(n.nNF, 1);
    // Only the offset at the end of the issue time is pinned; the date and time before it depend
    // on the run.
    EXPECT_TRUE(n.dhEmi.endsWith(QStringLiteral("-03:00"))) << n.dhEmi.toStdString();
    EXPECT_EQ(n.tpEmis, Nfce::TTipoEmissao::teNormal);
    EXPECT_EQ(n.CNPJ, QStringLiteral("12345678000195"));
    EXPECT_EQ(n.xNome, QString()); // the recipient's name takes the issuer's place: none was given
    // A text field with no value holds the word "null", which is not the same as an empty string
    // such as the one in xNome above.
    EXPECT_EQ(n.IDCONS, QStringLiteral("null"));
    EXPECT_TRUE(n.InfCpl.startsWith(QStringLiteral("Sistema Zunt Mendro"))) << n.InfCpl.toStdString();
    EXPECT_EQ(g.EnderecoIP, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(g.Porta, QStringLiteral("8090"));

    ASSERT_EQ(nota.ProdutosCount(), 2);
    const Nfce::TProdutos &p = *nota.ObterProduto(0);
    EXPECT_EQ(p.nItem, 1);
    EXPECT_EQ(p.xProd, QStringLiteral("Pao de queijo"));
    EXPECT_EQ(p.cProd, QStringLiteral("1"));
    EXPECT_EQ(p.cEAN, QStringLiteral("7890000000017"));
    EXPECT_EQ(p.NCM, QStringLiteral("21069090"));
    EXPECT_EQ(p.CFOP, 5102);
    EXPECT_EQ(p.qCom.valor(), c("2"));
    EXPECT_EQ(p.vUnCom.valor(), c("5.5"));
    EXPECT_EQ(p.vProd.valor(), c("11"));
    EXPECT_EQ(p.CST_CSOSN.texto(), QStringLiteral("00"));
    EXPECT_EQ(p.modBC, 3);
    EXPECT_EQ(p.vBC.valor(), c("11"));
    EXPECT_EQ(p.pICMS.valor(), c("18"));
    // 11.00 x 18% = 1.98.
    EXPECT_EQ(p.vICMS.valor(), c("1.98"));
    EXPECT_EQ(p.CST_PIS.texto(), QStringLiteral("01"));
    EXPECT_EQ(p.pPIS.valor(), c("0.65"));
    // Each part is rounded to cents: federal 11.00 x 4.2% = 0.462, taken as 0.46, plus state 11.00
    // x 18% = 1.98, gives 2.44.
    EXPECT_EQ(p.vTotTrib.valor(), c("2.44"));
    EXPECT_EQ(p.CEST, QStringLiteral("0001234"));
    EXPECT_EQ(p.indRegra, QStringLiteral("T"));

    EXPECT_EQ(n.vProd.valor(), c("17"));
    EXPECT_EQ(n.vNF.valor(), c("17"));
    EXPECT_EQ(n.vDesc.valor(), Currency());
    EXPECT_EQ(n.vBC.valor(), c("17"));
    // 1.98 for the first product and 6.00 x 18% = 1.08 for the second.
    EXPECT_EQ(n.vICMS.valor(), c("3.06"));
    EXPECT_EQ(n.vTotTrib.valor(), c("3.77")); // 2.44 + 1.33
    // The message splits the same 3.77 by level: federal 0.46 + 0.25 = 0.71, state 1.98 + 1.08 =
    // 3.06, municipal zero. Its currency symbol is the one SetUp put in md.
    EXPECT_EQ(md->sMsgTributos, QStringLiteral("R$ 0,71 Fed.  R$ 3,06 Est.  R$ 0,00 Mun."));

    ASSERT_EQ(nota.FormaPagtosCount(), 1);
    EXPECT_EQ(nota.ObterFormaPagto(0)->tPag, Nfce::TTipoPagamento::tpDinheiro);
    EXPECT_EQ(nota.ObterFormaPagto(0)->vPag.valor(), c("17"));
}

// A sale of a registered customer names the customer's address; one without a customer leaves the
// address absent. With the delivery area on, the street is the registered one.
TEST_F(GerarNota, ACustomersSaleCarriesTheCustomersAddress)
{
    executar("INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF, CID_CODIBGE, CID_CODPAIS) VALUES (7, 'São Paulo', 'SP', 3550308, '1058')");
    // Works whether or not the country is already registered, where a plain INSERT could collide
    // with an existing code.
    executar("UPDATE OR INSERT INTO CADPAIS (PAI_CODIGO, PAI_NOME) VALUES (1058, 'Brasil') MATCHING (PAI_CODIGO)");
    executar("INSERT INTO CADLOGRADOURO (LOJ_CODIGO, LGR_CODIGO, LGR_LOGRADOURO) VALUES (1, 4, 'Rua das Acácias')");
    // The customer has both a typed street and a link to a registered one (LGR_CODIGO 4). They
    // differ on purpose, so the test can tell which of them the document took.
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_ENDERECO, CLI_ENDNUM, CLI_COMPL, CLI_BAIRRO, CLI_CEP, "
             "CID_CODIGO, LGR_CODIGO, CLI_FONE) VALUES (1, 31, 'Ana Souza', 'Av. Paulista', 900, 'Ap 12', 'B', '01310-100', 7, 4, "
             "'(11) 3333-4444')");
    // Two identical sales; only the second is linked to the customer, so any difference in address
    // comes from that link.
    const int sem = vender({{1, "1"}});
    const int com = vender({{1, "1"}});
    executar("UPDATE VENDABALCAO SET CLI_CODIGO = 31 WHERE VEN_CONTROLE = :V", {{"V", com}});
    // The same sale is generated twice, so writing its invoice rows must also succeed when they
    // already exist, and the second document must follow the new setting.
    for (const bool area : {false, true}) {
        SCOPED_TRACE(area);
        definirConfig("CFG_DELTRABAREAATUACAO", area ? "S" : "N");
        Nfce::TNotaFiscal nota;
        ASSERT_TRUE(gerar(com, nota));
        const Nfce::TNota &n = nota.Nota();
        EXPECT_EQ(n.xNome, QStringLiteral("Ana Souza"));
        // The registered street "Rua das Acácias" loses its accent on the way to the document, as
        // does the city's name below.
        EXPECT_EQ(n.xLgr, area ? QStringLiteral("Rua das Acacias") : QStringLiteral("Av. Paulista"));
        EXPECT_EQ(n.nro, QStringLiteral("900"));
        EXPECT_EQ(n.xCpl, QStringLiteral("Ap 12"));
        EXPECT_EQ(n.xBairro, QStringLiteral("BB")); // a one-letter district written twice
        EXPECT_EQ(n.xMun, QStringLiteral("Sao Paulo"));
        EXPECT_EQ(n.UF, QStringLiteral("SP"));
        EXPECT_EQ(n.cMun, 3550308.0);
        EXPECT_EQ(n.cPais, 1058.0);
        EXPECT_EQ(n.xPais, QStringLiteral("Brasil"));
        EXPECT_EQ(n.CEP, QStringLiteral("01310100"));
        // The phone is held as a number, so only the digits of "(11) 3333-4444" remain.
        EXPECT_EQ(n.fone, 1133334444.0);
        EXPECT_TRUE(Nfce::ehNulo(n.IM));
    }
    Nfce::TNotaFiscal nota;
    ASSERT_TRUE(gerar(sem, nota));
    EXPECT_TRUE(Nfce::ehNulo(nota.Nota().xLgr));
    EXPECT_TRUE(Nfce::ehNulo(nota.Nota().nro));
    // A numeric field marks its absence with -1, where the text fields above use the null text.
    EXPECT_EQ(nota.Nota().cMun, -1.0);
}

TEST_F(GerarNota, TheSalesAccessKeyTakesTheStateTheIssuerAndTheDocumentsNumber)
{
    const int venda = vender({{2, "1"}});
    Nfce::TNotaFiscal nota;
    TGerarNotaNFCE g(*md);
    ASSERT_TRUE(gerar(venda, nota, &g));
    // The key is assembled from the fields GerarNFCe left in CamposChave, which is why this test
    // keeps its own generator instead of using the local one in gerar.
    const Nfce::ChaveAcesso chave = Nfce::MontarChaveAcesso(g.CamposChave);
    ASSERT_TRUE(chave.ok()) << chave.erro.toStdString();
    EXPECT_TRUE(Nfce::ChaveAcessoValida(chave.chave));
    // The offsets follow the key's fixed layout of 44 characters: state 0-1, year and month 2-5,
    // CNPJ 6-19, model 20-21, series 22-24, number 25-33, emission type 34, then the numeric code
    // and the check digit. Series and number are padded with zeros, so series 1 reads "001".
    EXPECT_EQ(chave.chave.left(2), QStringLiteral("35"));
    EXPECT_EQ(chave.chave.mid(2, 4), QDate::currentDate().toString(QStringLiteral("yyMM")));
    EXPECT_EQ(chave.chave.mid(6, 14), QStringLiteral("12345678000195"));
    // 65 is the model of the NFC-e; the SAT test below expects 59.
    EXPECT_EQ(chave.chave.mid(20, 2), QStringLiteral("65"));
    EXPECT_EQ(chave.chave.mid(22, 3), QStringLiteral("001"));
    EXPECT_EQ(chave.chave.mid(25, 9), QStringLiteral("000000001"));
    EXPECT_EQ(chave.chave.mid(34, 1), QStringLiteral("1"));
}

// The payments are the amounts handed over; the change stays in them and the document carries it
// as its change (what the payments exceed the total by). A tip or a credit voucher issued is not a
// payment of the document: it comes off the payments in kind order (cash first), and a payment
// it takes whole gives no line.
TEST_F(GerarNota, ThePaymentIsTheAmountHandedOverAndTheChangeTheDifference)
{
    // One item at 70.00 fixes the document's total, so in each case the payments less the change
    // must come to 70.
    produto(101, "70.00");
    const int venda = vender({{101, "1"}});
    struct Caso
    {
        const char *nome;
        const char *dinheiro, *cartao, *troco, *gorjeta, *contraVale;
        // The expected lines in document order, cash before card. An amount taken whole is simply
        // left out of the list.
        std::vector<std::pair<Nfce::TTipoPagamento, const char *>> pagamentos;
        const char *trocoNota;
    };
    // In the voucher case, 60 cash less the 15 voucher leaves 45; with the 30 on card that makes
    // 75, which exceeds 70 by the change of 5. In the last case the tip of 15 takes all 5 of the
    // cash and 10 of the card's 80, so a single line of 70 remains.
    const Caso casos[] = {
        {"change", "50", "30", "10", "0", "0",
         {{Nfce::TTipoPagamento::tpDinheiro, "50"}, {Nfce::TTipoPagamento::tpCredito, "30"}}, "10"},
        {"exact", "40", "30", "0", "0", "0",
         {{Nfce::TTipoPagamento::tpDinheiro, "40"}, {Nfce::TTipoPagamento::tpCredito, "30"}}, "0"},
        {"tip", "50", "30", "0", "10", "0",
         {{Nfce::TTipoPagamento::tpDinheiro, "40"}, {Nfce::TTipoPagamento::tpCredito, "30"}}, "0"},
        {"credit voucher and change", "60", "30", "5", "0", "15",
         {{Nfce::TTipoPagamento::tpDinheiro, "45"}, {Nfce::TTipoPagamento::tpCredito, "30"}}, "5"},
        {"a tip that takes the cash whole", "5", "80", "0", "15", "0", {{Nfce::TTipoPagamento::tpCredito, "70"}}, "0"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // All cases share one sale, so the payments of the previous case, or those made by vender,
        // must go before new ones are stored.
        executar("DELETE FROM VENDAFINAL WHERE VEN_CONTROLE = :V", {{"V", venda}});
        // The card is stored as payment 1 and the cash as payment 2, the reverse of the expected
        // order. The document must therefore sort by kind and not by the sequence in which
        // payments were entered.
        executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (1, :D, :V, 1, 2, :C)",
                 {{"D", md->dCAI_DATA}, {"V", venda}, {"C", c(k.cartao)}});
        executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (1, :D, :V, 2, 1, :R)",
                 {{"D", md->dCAI_DATA}, {"V", venda}, {"R", c(k.dinheiro)}});
        executar("UPDATE VENDA SET VEN_TROCO = :T, VEN_GORJETA = :G, VEN_VLRCVALE = :CV, VEN_VLRPAGO = :P WHERE VEN_CONTROLE = :V",
                 {{"T", c(k.troco)}, {"G", c(k.gorjeta)}, {"CV", c(k.contraVale)}, {"P", c(k.dinheiro) + c(k.cartao)}, {"V", venda}});
        Nfce::TNotaFiscal nota;
        ASSERT_TRUE(gerar(venda, nota));
        // Has to stop the test on a mismatch, because the loop below indexes k.pagamentos by the
        // document's own count.
        ASSERT_EQ(nota.FormaPagtosCount(), int(k.pagamentos.size()));
        Currency pago;
        for (int i = 0; i < nota.FormaPagtosCount(); ++i) {
            EXPECT_EQ(nota.ObterFormaPagto(i)->tPag, k.pagamentos[size_t(i)].first) << i;
            EXPECT_EQ(nota.ObterFormaPagto(i)->vPag.valor(), c(k.pagamentos[size_t(i)].second)) << i;
            pago += nota.ObterFormaPagto(i)->vPag.valor();
        }
        EXPECT_EQ(nota.Nota().vTroco.valor(), c(k.trocoNota));
        EXPECT_EQ(pago - nota.Nota().vTroco.valor(), nota.Nota().vNF.valor()) << "the payments less the change are the total";
        // A card payment carries its card group, here not integrated.
        const Nfce::TFormaPagtos &cartao = *nota.ObterFormaPagto(nota.FormaPagtosCount() - 1);
        // The card is the last line in each case, including the one where it is the only line.
        EXPECT_EQ(cartao.PagtoCartao().tpIntegra, 2);
        EXPECT_EQ(cartao.PagtoCartao().tBand, 2);
        EXPECT_EQ(cartao.PagtoCartao().cAut, QStringLiteral("0"));
    }
}

TEST_F(GerarNota, HomologationReplacesTheRecipientAndTheFirstDescription)
{
    definirConfig("CFG_NFCEAMBIENTE", "1");
    const int venda = vender({{1, "1"}, {2, "1"}});
    // A one-letter name is given so that the same sale serves both halves: homologation must
    // ignore it, and production must double it.
    executar("UPDATE VENDA SET VEN_NOMECLI = 'A' WHERE VEN_CONTROLE = :V", {{"V", venda}});
    Nfce::TNotaFiscal nota;
    ASSERT_TRUE(gerar(venda, nota));
    EXPECT_EQ(nota.Nota().tpAmb, 2);
    EXPECT_EQ(nota.Nota().xNome, QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_EQ(nota.ObterProduto(0)->xProd, QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    // Only the first product takes the homologation text; the others keep their descriptions.
    EXPECT_EQ(nota.ObterProduto(1)->xProd, QStringLiteral("Cafe expresso"));

    // In production a one-letter name is written twice, and a CPF typed at the sale identifies the consumer.
    definirConfig("CFG_NFCEAMBIENTE", "0");
    // The consumer's document lives in its own table, and the sale points to it through
    // DOC_CODIGO. DOI_CODIGO 2 marks it as a CPF.
    executar("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, 1, 2, '123.456.789-09')");
    executar("UPDATE VENDA SET DOC_CODIGO = 1 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    // A fresh object, so that nothing from the homologation document can be mistaken for the
    // result of this build.
    Nfce::TNotaFiscal producao;
    ASSERT_TRUE(gerar(venda, producao));
    EXPECT_EQ(producao.Nota().xNome, QStringLiteral("AA"));
    EXPECT_EQ(producao.Nota().TIPOIDCONS, Nfce::TTipoDocumento::tdCPF);
    EXPECT_EQ(producao.Nota().IDCONS, QStringLiteral("12345678909"));
}

// The issuer's and the consumer's CPF/CNPJ on the document as stored, an alphanumeric CNPJ with its
// letters; one that fails its check digits stops the document before it reaches the authority.
TEST_F(GerarNota, TheIssuerAndTheConsumerCarryTheirCnpjAsStoredAndOneFailingItsCheckStopsTheDocument)
{
    struct Caso
    {
        const char *nome, *loja, *consumidor;
        int tipo;                 // DOI_CODIGO: 1 CNPJ, 2 CPF
        const char *cnpj, *idcons; // on the document; empty cnpj: no document
        // The message shown when the document is refused. Empty means that the document must be
        // built, and the loop chooses its branch by this field alone.
        const char *recusa;
    };
    // Letters count as their ASCII code less 48, so A is 17. For 12ABC34501DE the first weighted
    // sum is 459, remainder 8 by 11, digit 3; the second is 424, remainder 6, digit 5: hence 35.
    // The failing entries differ from valid ones in the last digit only.
    const Caso casos[] = {
        {"numeric store, numeric consumer", "12.345.678/0001-95", "11.222.333/0001-81", 1, "12345678000195", "11222333000181", ""},
        {"alphanumeric store, alphanumeric consumer", "12.ABC.345/01DE-35", "AB.12C.D34/EF56-02", 1, "12ABC34501DE35", "AB12CD34EF5602", ""},
        {"a consumer's CPF", "12.ABC.345/01DE-35", "123.456.789-09", 2, "12ABC34501DE35", "12345678909", ""},
        {"the store's alphanumeric CNPJ failing its check", "12.ABC.345/01DE-36", "123.456.789-09", 2, "", "",
         "CNPJ da loja inválido: 12.ABC.345/01DE-36"},
        {"the consumer's alphanumeric CNPJ failing its check", "12.345.678/0001-95", "AB.12C.D34/EF56-03", 1, "", "",
         "CPF/CNPJ do consumidor inválido: AB.12C.D34/EF56-03"},
        {"the consumer's numeric CNPJ failing its check", "12.345.678/0001-95", "11.222.333/0001-80", 1, "", "",
         "CPF/CNPJ do consumidor inválido: 11.222.333/0001-80"},
    };
    // Raised before each insert, giving every case its own document code, 101 onwards, so that no
    // two rows clash on it.
    int doc = 100;
    // Inside this loop c is the case and hides the fixture's c(), the amount helper.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executar("UPDATE CADLOJA SET LOJ_CNPJ = :C WHERE LOJ_CODIGO = 1", {{"C", QString::fromLatin1(c.loja)}});
        const int venda = vender({{2, "1"}});
        executar("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, :D, :T, :N)",
                 {{"D", ++doc}, {"T", c.tipo}, {"N", QString::fromLatin1(c.consumidor)}});
        executar("UPDATE VENDA SET DOC_CODIGO = :D WHERE VEN_CONTROLE = :V", {{"D", doc}, {"V", venda}});
        Nfce::TNotaFiscal nota;
        if (*c.recusa) {
            // The refusal has accented letters and is read as UTF-8; the numbers are plain ASCII,
            // for which Latin-1 is enough. The message must be registered before gerar, which
            // triggers it.
            prompter->esperarMensagem(QString::fromUtf8(c.recusa));
            EXPECT_FALSE(gerar(venda, nota));
        } else {
            ASSERT_TRUE(gerar(venda, nota));
            EXPECT_EQ(nota.Nota().CNPJ, QString::fromLatin1(c.cnpj));
            EXPECT_EQ(nota.Nota().IDCONS, QString::fromLatin1(c.idcons));
        }
        // Shows that the refusal was really displayed, and not merely that the build returned
        // false.
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
}

TEST_F(GerarNota, ASatSaleCarriesTheTerminalItsRequestIdentifierAndTheCestAsAnObservation)
{
    // Set before the sale is made and its rows are written, so that the whole path runs as SAT.
    md->iPDV_TIPOEMISSAOQFX = emSAT;
    executar("UPDATE CADPRODUTO SET PRO_CEST = 1234 WHERE PRO_CODIGO = 2");
    const int venda = vender({{2, "1"}});
    Nfce::TNotaFiscal nota;
    TGerarNotaNFCE g(*md);
    ASSERT_TRUE(gerar(venda, nota, &g));
    EXPECT_EQ(nota.Nota().numerocaixa, 3);
    // The base class is named explicitly because the local variable nota hides its method of the
    // same name. The identifier is compared with the stored row, as its value isn't fixed.
    EXPECT_EQ(nota.Nota().Protocolo, NotaTeste::nota("VNE_SATPROTOCOLO", venda).asString());
    EXPECT_EQ(g.CamposChave.modelo, 59);
    const Nfce::TProdutos &p = *nota.ObterProduto(0);
    // Under SAT the product's own CEST field stays absent, and the code travels as a pair of name
    // and text in the product's observations.
    EXPECT_EQ(p.CEST, QStringLiteral("null"));
    ASSERT_EQ(p.ObsFiscoCount(), 1);
    EXPECT_EQ(p.ObterObsFisco(0)->xCampoDet, QStringLiteral("Cod. CEST"));
    EXPECT_EQ(p.ObterObsFisco(0)->xTextoDet, QStringLiteral("0001234"));
    EXPECT_EQ(nota.ObterFormaPagto(0)->cAdmC, 999);

    // A terminal of both kinds sends no CEST at all.
    md->iPDV_TIPOEMISSAOQFX = emNFC_SAT;
    const int outra = vender({{2, "1"}});
    Nfce::TNotaFiscal ambos;
    ASSERT_TRUE(gerar(outra, ambos));
    EXPECT_EQ(ambos.ObterProduto(0)->CEST, QStringLiteral("null"));
    EXPECT_EQ(ambos.ObterProduto(0)->ObsFiscoCount(), 0);
}

// Calls GerarNFCe directly, since gerar would first write the very rows whose absence is being
// tested.
TEST_F(GerarNota, ASaleWithoutItsInvoiceRowsIsNotBuilt)
{
    const int venda = vender({{2, "1"}});
    Nfce::TNotaFiscal nota;
    TGerarNotaNFCE g(*md);
    prompter->esperarMensagem(QStringLiteral("A venda %1 não tem os dados da nota.").arg(venda));
    EXPECT_FALSE(g.GerarNFCe(venda, md->dCAI_DATA, nota, true));
}

TEST_F(GerarNota, TheComplementaryTextTakesTheOpenCounterSalesNumbers)
{
    Currency q(1);
    // CarregarProduto comes first: LanctoItem is given the product code it leaves in bal. The sale
    // is then left open, because the text is built from the current records in md and bal and not
    // from a finished sale.
    ASSERT_TRUE(bal->CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q));
    ASSERT_TRUE(bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("D"), q));
    md->cdsVenda.Edit();
    md->cdsVenda.setValue(QStringLiteral("VEN_INFADICIONAL"), QStringLiteral("MESA DO FUNDO"));
    md->cdsVenda.Post();
    TGerarNotaNFCE g(*md);
    // The sale's control number varies, so the expected text takes it from bal.
    EXPECT_EQ(g.MontarMensagemInfCpl(QStringLiteral("SENHA <VBA_CTRLALEAT> <VEN_INFADICIONAL>"), true),
              QStringLiteral("SENHA %1 MESA DO FUNDO").arg(bal->iVBA_CTRLALEAT));
    // A counter sale's text that still asks for a pre-sale number is dropped.
    EXPECT_EQ(g.MontarMensagemInfCpl(QStringLiteral("PRE-VENDA <PRV_CTRLALEAT>"), true), QString());

    // A table's or tab card's text names the current item's site sale type, without accents.
    executar("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_DESCRICAOPRODUCAO, TPV_ATIVO) VALUES (1, 7, 'SALÃO', 'S')");
    md->cdsVendaItem.Edit();
    md->cdsVendaItem.setValue(QStringLiteral("VIT_TIPOVENDASITE"), 7);
    md->cdsVendaItem.Post();
    // The sale types for which the tag is expanded to the description, a colon and a space,
    // followed by the rest of the text.
    for (const int tipo : {3, 4}) {
        md->cdsVenda.Edit();
        md->cdsVenda.setValue(QStringLiteral("VEN_TIPOVENDA"), tipo);
        md->cdsVenda.Post();
        EXPECT_EQ(g.MontarMensagemInfCpl(QStringLiteral("<VIT_TIPOVENDASITE>MESA"), true), QStringLiteral("SALAO: MESA")) << tipo;
    }
}

TEST(TextoNota, SpecialCharactersAccentsAndSlashesAreCleaned)
{
    // Slash, hyphen and backslash each become a space, accented letters lose their accents, and
    // the outer spaces go.
    EXPECT_EQ(TGerarNotaNFCE::RemoverCaracterEspecial(QStringLiteral(" Pão/Café-Açúcar\\x ")), QStringLiteral("Pao Cafe Acucar x"));
    // A fixed date and time keep the result independent of the day the test runs.
    EXPECT_EQ(TGerarNotaNFCE::FusoHorarioUF(QStringLiteral("AM"), QDateTime(QDate(2026, 12, 15), QTime(12, 0))), QStringLiteral("-04:00"));
    EXPECT_EQ(TGerarNotaNFCE::FusoHorarioUF(QStringLiteral("AC"), QDateTime(QDate(2026, 12, 15), QTime(12, 0))), QStringLiteral("-05:00"));
}

} // namespace
