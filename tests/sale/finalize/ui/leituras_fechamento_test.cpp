// Closing a sale reads a handful of rows whatever the size of the store: on a store of 20,000
// products and 3,000 sales of the day with their payments, the closing from the operator's
// confirmation to the stored sale with its coupon closed must read fewer than 300 records, which
// no full scan of the products, sales or payments can do. Counted by the engine itself
// (MON$RECORD_STATS of the terminal's attachment), so the test does not depend on timing.
#include "../../counter/BalcaoTeste.h"

#include "core/db/FbClient.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/model/TMD.h"

namespace {

constexpr int kProdutos = 20000;
constexpr int kVendas = 3000;
constexpr int kLimiteLeituras = 300;

class LeiturasFechamento : public BalcaoTeste
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        catalogoGrande(kProdutos);
        // The day's earlier sales of this terminal, each paid in two methods.
        executar(QStringLiteral(
                     "EXECUTE BLOCK AS DECLARE I INTEGER = 100000; BEGIN "
                     "WHILE (I < 100000 + %1) DO BEGIN "
                     "INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, "
                     "VEN_SITUACAO, VEN_CF, VEN_VLRTOTAL) VALUES (1, CURRENT_DATE, :I, 3, 1, 1, 'F', 'S', 22.5); "
                     "INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                     "VALUES (1, CURRENT_DATE, :I, 1, 1, 10); "
                     "INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                     "VALUES (1, CURRENT_DATE, :I, 2, 2, 12.5); "
                     "I = I + 1; END END")
                     .arg(kVendas));
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 2, 'Cartao')");
    }
};

TEST_F(LeiturasFechamento, ClosingReadsAHandfulOfRecordsOnALargeStore)
{
    ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, QStringLiteral("Cartao"), QStringLiteral("1"), QString()));
    fiscal(true);
    // The first sale of the run prepares every statement; the second one is counted.
    for (int venda = 0; venda < 2; ++venda) {
        for (const char *p : {"1001", "2002", "3003", "4004", "5005"})
            ASSERT_TRUE(lancar(QString::fromLatin1(p)));
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto,
                                .FinalizarCupFiscal = true}));
        ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
        p.ccyValor = QStringLiteral("10,00");
        ASSERT_TRUE(p.LancarPagamento());
        ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(2)));
        ASSERT_TRUE(p.LancarPagamento());
        prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
        const qint64 vazio0 = registrosLidos();
        const qint64 custoLeitura = registrosLidos() - vazio0;
        const qint64 antes = registrosLidos();
        const DialogosFechamento dialogos;
        FechamentoTouch f(p, dialogos);
        ASSERT_EQ(f.Executar(), FechamentoTouch::Resultado::Concluida) << prompter->textos().join('|').toStdString();
        const qint64 lidosFechamento = registrosLidos() - antes - custoLeitura;
        if (venda == 1)
            EXPECT_LT(lidosFechamento, kLimiteLeituras);
        EXPECT_FALSE(cupomAberto());
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asString(), "F");
        bal->InicializarVenda(QStringLiteral("D"));
    }
}

} // namespace
