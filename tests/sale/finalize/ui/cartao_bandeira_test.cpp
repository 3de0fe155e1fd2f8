// What an approved card transaction changes in the closing: the network's discount and the cash
// withdrawal on the payment and the sale's totals, the payment method of the card brand (the
// store's card settings), and the transaction's record with its instalments. A fiscal counter
// sale of 11,50 is paid whole by card, the card client answering from the case.
#include "../../counter/BalcaoTeste.h"

#include "core/db/ClientDataSet.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/model/TMD.h"

namespace {

// One row of the case table: the settings, the card client's answer and what the database must
// hold afterwards. The rows fill it by position, so a field inserted in the middle would shift
// their values. Money is raw ten-thousandths: 15000 is 1,50. A row that stops at qtdeParcela takes
// 7 and 1 for the last two fields.
struct CasoCartao
{
    const char *nome;
    bool interativo;        // answered by the dedicated library (else the file client)
    bool arquivoDedicado;   // the file client's dedicated mode
    const char *letraMetodo3; // card kind of method 3, the brand's method in the settings
    const char *cftTipo;    // the store's card setting pointing at method 3 (none when null)
    const char *cftDescricao;
    int bandeira;
    const char *rede;
    const char *parcelas;   // the file client's 018-000
    qint64 desconto, saque; // in ten-thousandths
    // expected
    int metodo;
    qint64 pagamento, descontoVenda, totalVenda, troco;
    int qtdeParcela; // -1: none
    int tefId = 7;   // the file client's stored operation read back (0: not found)
    // The sale has a single payment, number 1; the record written for the plain file client is
    // expected with 0 instead.
    int numFinaTef = 1; // the record's payment number (-1: no record written)
};

// The hooks are shared objects reached through instancia(), so whatever a case installs would
// outlive it. SetUp starts from fresh closing hooks and TearDown undoes both sets before the base
// fixture is taken down.
class CartaoAprovado : public BalcaoTeste, public ::testing::WithParamInterface<CasoCartao>
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        GanchosFechamento::instancia() = GanchosFechamento();
        // Ties methods 1, 2 and 3 to payment names on the printer. 'Cartao' and 'Debito' are
        // spelled as the test programs them, so a change to one side has to be made on the other.
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro')");
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 2, 'Cartao')");
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 3, 'Debito')");
        // The card client prints no reduced copy in the coupon.
        m_viaReduzida = Untecf::GanchosECF::instancia().viaReduzidaTEF.funcao();
        Untecf::GanchosECF::instancia().viaReduzidaTEF = [](QStringList &linhas) {
            linhas.clear();
            return false;
        };
    }
    std::function<bool(QStringList &)> m_viaReduzida;
    void TearDown() override
    {
        Untecf::GanchosECF::instancia().viaReduzidaTEF = m_viaReduzida;
        // The lambdas the test installs hold references to its locals, alterados among them, and
        // must not stay in the shared hooks once it has ended.
        GanchosFechamento::instancia() = GanchosFechamento();
        BalcaoTeste::TearDown();
    }
    // Reads one value of the sale the counter module currently holds, bound as :V, so it serves
    // only while bal still points at the sale being closed.
    SqlValue daVenda(const char *sql) { return ler(QString::fromLatin1(sql), {{"V", bal->iVEN_CONTROLE}}); }
};

TEST_P(CartaoAprovado, ChangesThePaymentAsTheTransactionSays)
{
    const CasoCartao &c = GetParam();
    ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, QStringLiteral("Cartao"), QStringLiteral("1"), QString()));
    ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, QStringLiteral("Debito"), QStringLiteral("1"), QString()));
    fiscal(true);
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    definirConfig("CFG_TEF", "S");
    md->bPDV_TEF = true;
    md->bTEF_DEDICADO = c.arquivoDedicado;
    // Exactly one of the two clients is switched on: the dedicated library for an interactive
    // case, the file client otherwise.
    md->sTEF_GP = c.interativo ? QStringLiteral("N") : QStringLiteral("S");
    md->sTEF_DTEF = c.interativo ? QStringLiteral("S") : QStringLiteral("N");
    executar("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_TIPOELETRONICO = 'C' WHERE FIN_CODIGO = 2");
    executar("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_TIPOELETRONICO = :L WHERE FIN_CODIGO = 3", {{"L", QString::fromLatin1(c.letraMetodo3)}});
    // Without this row nothing points at method 3. Type D is matched by brand code written with
    // four digits, so 3 meets "0003" and 4 does not. Type E is matched by network name, where "
    // REDE DEMO" meets "Rede Demo" despite the space and the capitals.
    if (c.cftTipo)
        executar("INSERT INTO CONFIGFINALIZADORTEF (LOJ_CODIGO, FIN_CODIGO, CFT_TIPO, CFT_DESCRICAO) VALUES (1, 3, :T, :D)",
                 {{"T", QString::fromLatin1(c.cftTipo)}, {"D", QString::fromLatin1(c.cftDescricao)}});
    GanchosFechamento &g = GanchosFechamento::instancia();
    // Stands in for the card client: it ignores the request and approves with the case's values.
    g.TransacaoCartao = [&c](const PedidoCartao &, RespostaCartao &r) {
        r.NSU = QStringLiteral("123456");
        r.Autorizacao = QStringLiteral("A1");
        r.Dedicado = c.interativo;
        r.ConfirmacaoPendente = c.interativo;
        r.Bandeira = c.bandeira;
        r.Rede = QString::fromLatin1(c.rede);
        r.TextoParcelas = QString::fromLatin1(c.parcelas);
        r.TEF_ID = c.tefId;
        r.Desconto = Currency::fromRaw(c.desconto);
        r.Saque = Currency::fromRaw(c.saque);
        return true;
    };
    // A list rather than a flag, so that a second notice of the same change would fail the
    // comparison at the end.
    std::vector<int> alterados;
    g.AlterarFinalizadorCartao = [&alterados](int FIN_CODIGO) { alterados.push_back(FIN_CODIGO); };
    // Nothing is printed, but the callback still runs and its result decides the hook's own.
    g.ImprimirConfirmarCartao = [](bool, const std::function<bool()> &gravar) { return gravar(); };

    PagamentoTouch p;
    ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto, .FinalizarCupFiscal = true}));
    ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(2)));
    // The operator enters 11,50 in each case; a discount or withdrawal comes only from the card
    // answer.
    p.ccyValor = QStringLiteral("11,50");
    ASSERT_TRUE(p.LancarPagamento());
    // The same words are expected in all cases, even for the withdrawal that leaves 20,00 of
    // change.
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    const DialogosFechamento dialogos;
    FechamentoTouch f(p, dialogos);
    ASSERT_EQ(f.Executar(), FechamentoTouch::Resultado::Concluida) << prompter->textos().join('|').toStdString();

    EXPECT_EQ(daVenda("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V").asString(), "F");
    EXPECT_EQ(daVenda("SELECT FIN_CODIGO FROM VENDAFINAL WHERE VEN_CONTROLE = :V").asInteger(), c.metodo);
    // The discount case pays 11,50 - 1,50 = 10,00, which is also the sale's total. The withdrawal
    // case pays 11,50 + 20,00 = 31,50 while the total stays 11,50 and the 20,00 is stored as
    // change.
    EXPECT_EQ(daVenda("SELECT VFI_VALOR FROM VENDAFINAL WHERE VEN_CONTROLE = :V").asCurrency(), Currency::fromRaw(c.pagamento));
    EXPECT_EQ(daVenda("SELECT VEN_VLRDESCTO FROM VENDA WHERE VEN_CONTROLE = :V").asCurrency(), Currency::fromRaw(c.descontoVenda));
    EXPECT_EQ(daVenda("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V").asCurrency(), Currency::fromRaw(c.totalVenda));
    EXPECT_EQ(daVenda("SELECT VEN_TROCO FROM VENDA WHERE VEN_CONTROLE = :V").asCurrency(), Currency::fromRaw(c.troco));
    // Paid less change is the sale's total.
    EXPECT_EQ(daVenda("SELECT VEN_VLRPAGO - VEN_TROCO FROM VENDA WHERE VEN_CONTROLE = :V").asCurrency(), Currency::fromRaw(c.totalVenda));
    // With the operation read back as 0 there is no record for the checks below to read, and the
    // method must not have changed either.
    if (c.numFinaTef < 0) {
        EXPECT_EQ(daVenda("SELECT COUNT(*) FROM VENDAFINALTEF WHERE VEN_CONTROLE = :V").asInteger(), 0);
        EXPECT_EQ(alterados, std::vector<int>{});
        return;
    }
    EXPECT_EQ(daVenda("SELECT VFI_NUMFINA FROM VENDAFINALTEF WHERE VEN_CONTROLE = :V").asInteger(), c.numFinaTef);
    EXPECT_EQ(daVenda("SELECT FIN_CODIGO FROM VENDAFINALTEF WHERE VEN_CONTROLE = :V").asInteger(), c.metodo);
    EXPECT_EQ(daVenda("SELECT VFT_VALOR FROM VENDAFINALTEF WHERE VEN_CONTROLE = :V").asCurrency(), Currency::fromRaw(c.pagamento));
    const SqlValue parcelas = daVenda("SELECT VFT_QTDEPARCELA FROM VENDAFINALTEF WHERE VEN_CONTROLE = :V");
    // The file client's text gives the count: "03" is 3 and "xx" falls back to 1. The interactive
    // cases must leave the column NULL.
    if (c.qtdeParcela < 0)
        EXPECT_TRUE(parcelas.isNull());
    else
        EXPECT_EQ(parcelas.asInteger(), c.qtdeParcela);
    // Method 2 is what the operator chose, so keeping it gives no notice; a move to method 3 is
    // told exactly once.
    EXPECT_EQ(alterados, c.metodo == 2 ? std::vector<int>{} : std::vector<int>{c.metodo});
    EXPECT_FALSE(cupomAberto());
}

// 11,50 of a bread roll and a coffee; method 2 is the credit card the operator chose.
const CasoCartao kCasosCartao[] = {
    {"NetworkDiscountLowersThePaymentAndTheSale", true, false, "C", nullptr, nullptr, 1, "", "", 15000, 0,
     2, 100000, 15000, 100000, 0, -1},
    {"WithdrawalRaisesThePaymentAndTheChange", true, false, "C", nullptr, nullptr, 1, "", "", 0, 200000,
     2, 315000, 0, 115000, 200000, -1},
    {"BrandCodeThreeTakesTheMethodOfBrand0003", true, false, "C", "D", "0003", 3, "", "", 0, 0,
     3, 115000, 0, 115000, 0, -1},
    {"BrandOfTheMethodOfAnotherKindIsNotTaken", true, false, "D", "D", "0003", 3, "", "", 0, 0,
     2, 115000, 0, 115000, 0, -1},
    {"AnotherBrandKeepsTheMethod", true, false, "C", "D", "0003", 4, "", "", 0, 0,
     2, 115000, 0, 115000, 0, -1},
    {"FileClientDedicatedModeTakesTheMethodOfTheNetworkName", false, true, "C", "E", "Rede Demo", 0, " REDE DEMO", "03", 0, 0,
     3, 115000, 0, 115000, 0, 3},
    {"PlainFileClientKeepsTheMethodAndReadsOneInstalmentFromNoNumber", false, false, "C", "E", "Rede Demo", 0, "REDE DEMO", "xx", 0, 0,
     2, 115000, 0, 115000, 0, 1, 7, 0},
    {"FileClientWhoseOperationIsNotReadBackWritesNoRecord", false, true, "C", "E", "Rede Demo", 0, "OUTRA REDE", "03", 0, 0,
     2, 115000, 0, 115000, 0, 3, 0, -1},
};

// The case's nome becomes part of the test name, so GoogleTest needs it unique and made of letters
// and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Casos, CartaoAprovado, ::testing::ValuesIn(kCasosCartao),
                         [](const ::testing::TestParamInfo<CasoCartao> &i) { return std::string(i.param.nome); });

} // namespace
