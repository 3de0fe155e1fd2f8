// Closing a sale reads and writes a handful of rows whatever the size of the store. Counted on a
// store of 2,000 products and 300 paid sales of the day, then again once it has grown tenfold
// (20,000 products, 3,000 sales), the closing from the operator's confirmation to the stored sale
// with its coupon closed must read fewer than 50 records and write fewer than 60 pages on both,
// read no more on the large store than on the small one and write not half as much again: no scan
// of the products, sales or payments can do that. The payments' legal records (ECFR07) are
// committed together, not one transaction (and one look-up) each: at most two transactions start. Counted by the engine itself (MON$RECORD_STATS
// and MON$IO_STATS of the terminal's attachment), so the test does not depend on timing.
#include "../../counter/BalcaoTeste.h"

#include "core/db/FbClient.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/model/TMD.h"

namespace {

constexpr int kProdutos = 2000;
constexpr int kVendas = 300;
constexpr int kCrescimento = 10;
constexpr int kLimiteLeituras = 50;
constexpr int kLimitePaginas = 60;
constexpr int kLimiteTransacoes = 2;

class LeiturasFechamento : public BalcaoTeste
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        catalogoGrande(kProdutos);
        vendasDoDia(100000, kVendas);
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 2, 'Cartao')");
    }

    // The day's earlier sales of this terminal, each paid in two methods.
    void vendasDoDia(int primeira, int vendas)
    {
        executar(QStringLiteral(
                     "EXECUTE BLOCK AS DECLARE I INTEGER = %2; BEGIN "
                     "WHILE (I < %2 + %1) DO BEGIN "
                     "INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, "
                     "VEN_SITUACAO, VEN_CF, VEN_VLRTOTAL) VALUES (1, CURRENT_DATE, :I, 3, 1, 1, 'F', 'S', 22.5); "
                     "INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                     "VALUES (1, CURRENT_DATE, :I, 1, 1, 10); "
                     "INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                     "VALUES (1, CURRENT_DATE, :I, 2, 2, 12.5); "
                     "I = I + 1; END END")
                     .arg(vendas)
                     .arg(primeira));
    }

    struct Contagem
    {
        qint64 lidos = 0;
        qint64 paginas = 0;
        qint64 transacoes = 0;
    };
    // Transactions the database has started so far (this attachment is the only one at work).
    qint64 transacoes()
    {
        auto tr = md->ibdConexao()->startTransaction();
        const DataSetPtr ds = md->ibdConexao()->query(*tr, QStringLiteral("SELECT MON$NEXT_TRANSACTION AS N FROM MON$DATABASE"));
        tr->commit();
        return ds->FieldByName(QStringLiteral("N")).asInteger();
    }
    // A sale of five items paid in two methods, closed; what the closing alone read and wrote.
    Contagem fecharVenda()
    {
        for (const char *p : {"1001", "2002", "1500", "1999", "1234"})
            EXPECT_TRUE(lancar(QString::fromLatin1(p)));
        PagamentoTouch p;
        EXPECT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto,
                                .FinalizarCupFiscal = true}));
        EXPECT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
        p.ccyValor = QStringLiteral("10,00");
        EXPECT_TRUE(p.LancarPagamento());
        EXPECT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(2)));
        EXPECT_TRUE(p.LancarPagamento());
        prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
        // What looking at the counters costs, taken off.
        const qint64 lidos0 = registrosLidos();
        const qint64 custoLeitura = registrosLidos() - lidos0;
        const qint64 paginas0 = paginasEscritas();
        const qint64 custoPaginas = paginasEscritas() - paginas0;
        const qint64 transacoes0 = transacoes();
        const qint64 custoTransacoes = transacoes() - transacoes0;
        const qint64 paginasAntes = paginasEscritas();
        const qint64 lidosAntes = registrosLidos();
        const qint64 transacoesAntes = transacoes();
        const DialogosFechamento dialogos;
        FechamentoTouch f(p, dialogos);
        EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Concluida) << prompter->textos().join('|').toStdString();
        const Contagem c{registrosLidos() - lidosAntes - custoLeitura, paginasEscritas() - paginasAntes - 2 * custoPaginas,
                         transacoes() - transacoesAntes - 3 * custoTransacoes};
        EXPECT_FALSE(cupomAberto());
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asString(), "F");
        bal->InicializarVenda(QStringLiteral("D"));
        return c;
    }
};

TEST_F(LeiturasFechamento, ClosingReadsAndWritesAHandfulWhateverTheSizeOfTheStore)
{
    ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, QStringLiteral("Cartao"), QStringLiteral("1"), QString()));
    fiscal(true);
    // The first sale of the run prepares every statement; the next ones are counted.
    (void)fecharVenda();
    const Contagem pequena = fecharVenda();
    catalogoGrande(kProdutos * (kCrescimento - 1), 1001 + kProdutos);
    vendasDoDia(100000 + kVendas, kVendas * (kCrescimento - 1));
    ASSERT_GE(ler("SELECT COUNT(*) FROM VENDA WHERE PDV_CODIGO = 3").asInteger(), kVendas * kCrescimento);
    const Contagem grande = fecharVenda();
    for (const Contagem &c : {pequena, grande}) {
        EXPECT_GT(c.lidos, 0) << "the closing must be seen reading";
        EXPECT_LT(c.lidos, kLimiteLeituras);
        EXPECT_GT(c.paginas, 0) << "the closing must be seen writing";
        EXPECT_LT(c.paginas, kLimitePaginas);
        EXPECT_LE(c.transacoes, kLimiteTransacoes);
    }
    EXPECT_LE(grande.lidos, pequena.lidos) << "records read grew with the store";
    // A page more where an index of the grown tables split, not ten times as many.
    EXPECT_LE(grande.paginas, pequena.paginas * 3 / 2) << "pages written grew with the store";
}

} // namespace
