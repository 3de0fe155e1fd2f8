// The fee item of delivery, table and tab-card sales (the fee charged as a product line), the
// tab-card charge items on the fiscal coupon, the tab card's service-charge key, and what the other
// keys that change the amounts leave on the customer display and in the coupon's payments, closed
// through the real closing on a fresh store database with the fiscal printer simulator.
#include "core/db/ClientDataSet.h"
#include "core/db/Schema.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/ui/TfrmFinalizaVenda.h"
#include "sale/finalize/ui/TfrmTouchFinalizaVenda.h"
#include "sale/model/TMD.h"
#include "sale/model/TelasCliente.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kVenda = 500;

void clicarHabilitado(QWidget *w, const QString &nome)
{
    auto *b = w->findChild<QPushButton *>(nome);
    ASSERT_NE(b, nullptr) << nome.toStdString();
    ASSERT_TRUE(b->isEnabled()) << nome.toStdString();
    b->click();
}

// A terminal (3) of store 1 with the demo catalogue and fee products, a Bematech printer played by
// the simulator and registered for it, and a scripted operator.
class TaxaItem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(SimuladorECF::novaImpressora(pasta.path()));
        for (const char *arquivo : {"/0200_catalogue.sql", "/0510_taxas_item.sql"}) {
            QFile demo(QStringLiteral(MENDRO_DEMO_DIR) + QString::fromLatin1(arquivo));
            ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << arquivo;
            for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(demo.readAll())))
                db.executar(cmd);
        }
        db.executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, 'Caixa 3')");
        db.executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro')");
        prompter = std::make_unique<ScriptedPrompter>();
        md = std::make_unique<TMD>();
        TMDCore::makeCurrent(md.get());
        md->abrirConexao(db.loja());
        TerminalTeste::preparar(*md, pasta.path());
        GanchosFechamento::instancia() = GanchosFechamento();
        // No conference stub for delivery orders here.
        definirConfig("CFG_DELMOMENTOIMPCNF", "E");
        registrarImpressora();
    }

    void TearDown() override
    {
        GanchosFechamento::instancia() = GanchosFechamento();
        TerminalTeste::encerrar(md, false);
        prompter.reset();
    }

    // The printer's registration file for this terminal, and its day started.
    void registrarImpressora()
    {
        QString serie;
        ASSERT_TRUE(Untbematech::Bem1_NumSerie(serie));
        m_serie = serie.trimmed();
        ASSERT_TRUE(SimuladorECF::registrarImpressora());
        ASSERT_TRUE(Untecf::LeituraX(2));
    }

    void definirConfig(const QString &chave, const QString &valor)
    {
        db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                   "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                    {{"K", chave}, {"V", valor}});
        md->CarregarConfigGeral();
    }

    // A stored sale of the type with one bread roll (5,50) and its mode row (with the fee column's
    // value, null for 0), loaded as the sale modes load it. With `cupomAberto` (delivery) the
    // coupon is open on the printer with the bread roll on it, as the delivery launch leaves it.
    void criarVenda(int tipo, Currency taxa, bool cupomAberto = false)
    {
        const QDate dia = md->dCAI_DATA;
        QString coo;
        if (cupomAberto) {
            ASSERT_TRUE(Untecf::AbrirCupom(2, QString(), QStringLiteral("0"), QString(), QString()));
            QString ali, motivo;
            ASSERT_TRUE(TMDFiscal::BuscaAliquota(1, ali, motivo, false)) << motivo.toStdString();
            ASSERT_TRUE(Untecf::RegistrarItem({.Modelo = 2, .Codigo = QStringLiteral("1"),
                                               .Descricao = QStringLiteral("Pão de queijo"), .Aliquota = ali,
                                               .TipoQtde = QStringLiteral("I"), .Qtde = QStringLiteral("1"),
                                               .VlrUnit = QStringLiteral("5.50"), .Unidade = QStringLiteral("UN"),
                                               .NumItem = 1}));
            ASSERT_TRUE(Untecf::NumeroCupom(2, coo));
        }
        db.executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO, PDV_CODIGO, CAI_ABERTURA, "
                    "VEN_CF, VEN_COO, VEN_NUMSERIE, VEN_VLRBRUTO) VALUES (1, :D, :V, :T, 'A', 3, 1, :CF, :COO, :SERIE, 5.5)",
                    {{"D", dia}, {"V", kVenda}, {"T", tipo}, {"CF", cupomAberto ? "S" : "N"}, {"COO", coo.trimmed()},
                     {"SERIE", m_serie}});
        const SqlValue valor = taxa.isZero() ? SqlValue() : SqlValue(taxa);
        if (tipo == 2)
            db.executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, VDE_VLRTXENTR) "
                        "VALUES (1, :D, :V, 57, :TX)",
                        {{"D", dia}, {"V", kVenda}, {"TX", valor}});
        else if (tipo == 3)
            db.executar("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_CONTROLE, VME_VLRTXSERV) "
                        "VALUES (1, :D, :V, 8, 1, :TX)",
                        {{"D", dia}, {"V", kVenda}, {"TX", valor}});
        else
            db.executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_VLRTXSERV) "
                        "VALUES (1, :D, :V, 21, 1, :TX)",
                        {{"D", dia}, {"V", kVenda}, {"TX", valor}});
        db.executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, PNI_NIVEL, "
                    "PRO_DESCRICAO, PRO_UNIDADE, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CANCITEM, VIT_CF, VIT_TIPOVENDASITE) "
                    "VALUES (1, :D, :V, 1, 1, 1, 1, 'Pão de queijo', 'UN', 1, 5.5, 'N', 'N', :CF, :T)",
                    {{"D", dia}, {"V", kVenda}, {"CF", cupomAberto ? "S" : "N"}, {"T", tipo}});
        md->AbrirVenda(dia, kVenda);
    }

    // Pays the amount due in cash and closes; the prompter must expect what the closing says.
    FechamentoTouch::Resultado fechar(const EntradaFinalizaVenda &e)
    {
        EXPECT_TRUE(p.Preparar(e));
        EXPECT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
        p.ccyValor = p.vVlrPagar.format(QStringLiteral("0.00"));
        EXPECT_TRUE(p.LancarPagamento());
        const DialogosFechamento dialogos;
        FechamentoTouch f(p, dialogos);
        return f.Executar();
    }

    void confirmarFechamento()
    {
        prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    }

    SqlValue ler(const QString &sql) { return db.ler(sql, {{"V", kVenda}}); }
    SqlValue colunaTaxa(const char *tabela, const char *coluna)
    {
        return ler(QStringLiteral("SELECT ") + QString::fromLatin1(coluna) + QStringLiteral(" FROM ") + QString::fromLatin1(tabela)
                   + QStringLiteral(" WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V"));
    }
    qint64 itensDoProduto(int produto, const char *cancelado = "N")
    {
        return db.ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = :P AND VIT_CANCELADO = :C",
                      {{"V", kVenda}, {"P", produto}, {"C", QString::fromLatin1(cancelado)}})
            .asInteger();
    }

    QString bobina()
    {
        QFile f(pasta.filePath(QStringLiteral("bematech-bobina.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    TestDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<TMD> md;
    std::unique_ptr<ScriptedPrompter> prompter;
    PagamentoTouch p;
    QString m_serie;
};

TEST_F(TaxaItem, DeliveryFeeGoesOnTheOpenCouponAsAnItemAndLeavesItsColumn)
{
    ASSERT_NO_FATAL_FAILURE(criarVenda(2, Currency::fromRaw(65000), true));
    confirmarFechamento();
    ASSERT_EQ(fechar({.VEN_CONTROLE = kVenda, .TipoVenda = 2, .VEN_VLRBRUTO = Currency(12), .FinalizarCupFiscal = true}),
              FechamentoTouch::Resultado::Concluida)
        << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(p.bVendaCancelada);
    EXPECT_TRUE(colunaTaxa("VENDADELIVERY", "VDE_VLRTXENTR").isNull());
    const SqlValue unit = ler("SELECT VIT_VLRUNIT FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 9001");
    EXPECT_EQ(unit.asCurrency(), Currency::fromRaw(65000));
    EXPECT_EQ(ler("SELECT VIT_CF || VIT_NUMLANCTO || VIT_NUMLANCTOF || VIT_CANCELADO FROM VENDAITEM "
                  "WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 9001")
                  .asString(),
              "S22N");
    EXPECT_EQ(colunaTaxa("VENDA", "VEN_CF").asString(), "S");
    EXPECT_EQ(colunaTaxa("VENDA", "VEN_VLRTOTAL").asCurrency(), Currency(12));
    EXPECT_FALSE(Untecf::CupomFiscalAberto(2));
    EXPECT_FALSE(md->ExisteControleOperacao());
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains(QStringLiteral("Taxa entrega"))) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains(QStringLiteral("12,00"))) << rolo.toStdString();
}

// When the coupon is refused after the fee went on it, the fee item is taken back: cancelled, its
// value back in the delivery row, and the sale cancelled with its coupon.
TEST_F(TaxaItem, ARefusedCouponTakesTheDeliveryFeeItemBack)
{
    db.executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_EMITCVALE, FIN_CVALE, "
                "FIN_AUTGERENTE, FIN_PRIORIDADE) VALUES (1, 7, 'Vale da casa', 'S', 'N', 'N', 'N', 'N', 7)");
    // A payment name the printer was never given: it refuses to close the coupon.
    db.executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 7, 'Vale casa')");
    ASSERT_NO_FATAL_FAILURE(criarVenda(2, Currency::fromRaw(65000), true));
    confirmarFechamento();
    prompter->esperarMensagemContendo("Comando não executado.")
        .responder(false, "Impressora não responde, tentar imprimir novamente?")
        .esperarMensagem("Cupom Cancelado. Lance-o novamente.");
    ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = kVenda, .TipoVenda = 2, .VEN_VLRBRUTO = Currency(12), .FinalizarCupFiscal = true}));
    ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(7)));
    p.ccyValor = QStringLiteral("12,00");
    ASSERT_TRUE(p.LancarPagamento());
    const DialogosFechamento dialogos;
    FechamentoTouch f(p, dialogos);
    ASSERT_EQ(f.Executar(), FechamentoTouch::Resultado::Perdida) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(p.bVendaCancelada);
    EXPECT_EQ(colunaTaxa("VENDADELIVERY", "VDE_VLRTXENTR").asCurrency(), Currency::fromRaw(65000));
    EXPECT_EQ(ler("SELECT VIT_CANCITEM || VIT_CF FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 9001").asString(), "SN");
    EXPECT_EQ(itensDoProduto(9001, "S"), 1);
    EXPECT_EQ(colunaTaxa("VENDA", "VEN_SITUACAO").asString(), "C");
    EXPECT_FALSE(Untecf::CupomFiscalAberto(2));
}

// The printer refuses the fee item itself: the sale is lost for its sale mode, the fee item taken
// back and the journal cleared; the sale is left to the sale mode, not cancelled here.
TEST_F(TaxaItem, APrinterThatRefusesTheFeeItemLosesTheSaleWithTheFeeBackInItsColumn)
{
    ASSERT_NO_FATAL_FAILURE(criarVenda(2, Currency::fromRaw(65000), true));
    confirmarFechamento();
    prompter->permitirMensagem("Impressora fiscal desligada ou off-line (erro de comunicação). Por favor, verifique se ela está "
                               "ligada, on-line e o cabo de dados dela.")
        .permitirMensagem("Aguarde, verificando a impressora...")
        .permitirMensagem("A impressora fiscal continua DESLIGADA ou OFF-LINE (erro de comunicação). Por favor, verifique "
                          "se ela está ligada, on-line e o cabo de dados dela.");
    ASSERT_EQ(SimuladorECF::controle()("ligada", "0"), 1);
    EXPECT_EQ(fechar({.VEN_CONTROLE = kVenda, .TipoVenda = 2, .VEN_VLRBRUTO = Currency(12), .FinalizarCupFiscal = true}),
              FechamentoTouch::Resultado::Perdida)
        << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(p.bVendaCancelada);
    EXPECT_TRUE(p.bFinalizando);
    ClientDataSet &d = md->cdsVendaDelivery;
    EXPECT_EQ(d.FieldByName("VDE_VLRTXENTR").asCurrency(), Currency::fromRaw(65000));
    EXPECT_FALSE(md->cdsVendaItem.Locate("PRO_CODIGO;VIT_CANCITEM", {SqlValue(9001), SqlValue(QStringLiteral("N"))}));
    EXPECT_EQ(md->cdsVenda.FieldByName("VEN_VLRBRUTO").asCurrency(), Currency::fromRaw(55000));
    EXPECT_EQ(md->cdsVenda.FieldByName("VEN_SITUACAO").asString(), "A");
    EXPECT_FALSE(md->ExisteControleOperacao());
    ASSERT_EQ(SimuladorECF::controle()("ligada", "1"), 1);
}

// The fee kind is compared as stored, and a fee needs both a value and a product.
TEST_F(TaxaItem, NoFeeItemWithoutKindPValueOrProduct)
{
    struct Caso
    {
        const char *tipo, *produto;
        qint64 taxa;
        bool item;
    };
    const Caso casos[] = {
        {"P", "9001", 65000, true},
        {"p", "9001", 65000, false},
        {"P", "0", 65000, false},
        {"P", "9001", 0, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.produto + "/" + std::to_string(c.taxa));
        definirConfig("CFG_DELTIPOTXENTREGA", QString::fromLatin1(c.tipo));
        definirConfig("CFG_DELPROCODTXENTREGA", QString::fromLatin1(c.produto));
        ASSERT_NO_FATAL_FAILURE(criarVenda(2, Currency::fromRaw(c.taxa)));
        const Currency bruto = Currency::fromRaw(55000) + (c.item ? Currency::fromRaw(c.taxa) : Currency());
        const Currency acrescimo = c.item ? Currency() : Currency::fromRaw(c.taxa);
        confirmarFechamento();
        ASSERT_EQ(fechar({.VEN_CONTROLE = kVenda, .TipoVenda = 2, .VEN_VLRBRUTO = bruto, .Acrescimo = acrescimo}),
                  FechamentoTouch::Resultado::Concluida)
            << prompter->textos().join('|').toStdString();
        EXPECT_EQ(itensDoProduto(9001), c.item ? 1 : 0);
        const SqlValue coluna = colunaTaxa("VENDADELIVERY", "VDE_VLRTXENTR");
        if (c.item || c.taxa == 0)
            EXPECT_TRUE(coluna.isNull());
        else
            EXPECT_EQ(coluna.asCurrency(), Currency::fromRaw(c.taxa));
        md->FecharVenda();
        db.executar("DELETE FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", kVenda}});
        prompter->limpar();
    }
}

TEST_F(TaxaItem, AnUnregisteredFeeProductIsToldAndTheClosingGoesOnWithoutIt)
{
    struct Caso
    {
        int tipoVenda;
        const char *chave, *tabela, *coluna, *mensagem;
    };
    const Caso casos[] = {
        {2, "CFG_DELPROCODTXENTREGA", "VENDADELIVERY", "VDE_VLRTXENTR", "Produto cadastrado como Taxa de Entrega não encontrado."},
        {3, "CFG_MESPROCODTXSERVICO", "VENDAMESA", "VME_VLRTXSERV", "Produto cadastrado como Taxa de Serviço não encontrado."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipoVenda);
        definirConfig(QString::fromLatin1(c.chave), "8888");
        ASSERT_NO_FATAL_FAILURE(criarVenda(c.tipoVenda, Currency(4)));
        confirmarFechamento();
        prompter->esperarMensagem("Produto não cadastrado.").esperarMensagem(QString::fromUtf8(c.mensagem));
        ASSERT_EQ(fechar({.VEN_CONTROLE = kVenda, .TipoVenda = c.tipoVenda, .VEN_VLRBRUTO = Currency::fromRaw(95000)}),
                  FechamentoTouch::Resultado::Concluida)
            << prompter->textos().join('|').toStdString();
        EXPECT_EQ(db.ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", kVenda}}).asInteger(), 1);
        EXPECT_EQ(colunaTaxa(c.tabela, c.coluna).asCurrency(), Currency(4));
        md->FecharVenda();
        db.executar("DELETE FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", kVenda}});
        prompter->limpar();
    }
}

// A table's service charge as a product is an item of the stored sale, so the coupon printed at
// the payment carries it.
TEST_F(TaxaItem, TableServiceChargeIsPrintedWithTheTablesItems)
{
    ASSERT_NO_FATAL_FAILURE(criarVenda(3, Currency(2)));
    db.executar("UPDATE VENDAITEM SET GAR_CODIGO = 4 WHERE VEN_CONTROLE = :V", {{"V", kVenda}});
    confirmarFechamento();
    ASSERT_EQ(fechar({.VEN_CONTROLE = kVenda, .TipoVenda = 3, .VEN_VLRBRUTO = Currency::fromRaw(75000), .FinalizarCupFiscal = true}),
              FechamentoTouch::Resultado::Concluida)
        << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(colunaTaxa("VENDAMESA", "VME_VLRTXSERV").isNull());
    EXPECT_EQ(ler("SELECT VIT_CF || VIT_NUMLANCTO || GAR_CODIGO FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 9002")
                  .asString(),
              "S24");
    EXPECT_EQ(colunaTaxa("VENDA", "VEN_SITUACAO").asString(), "F");
    EXPECT_TRUE(bobina().contains(QStringLiteral("Taxa serviço"))) << bobina().toStdString();
}

// Closed from the table's screen, the service charge item is the table waiter's, at the guest
// position the table is on, not the waiter of the last launch.
TEST_F(TaxaItem, TableServiceChargeItemIsTheTableWaitersAtItsGuestPosition)
{
    ASSERT_NO_FATAL_FAILURE(criarVenda(3, Currency(2)));
    db.executar("UPDATE VENDAITEM SET GAR_CODIGO = 4 WHERE VEN_CONTROLE = :V", {{"V", kVenda}});
    GanchosFechamento::instancia().GarcomPosicaoMesa = [] { return std::pair<int, int>(9, 3); };
    confirmarFechamento();
    ASSERT_EQ(fechar({.VEN_CONTROLE = kVenda, .TipoVenda = 3, .VEN_VLRBRUTO = Currency::fromRaw(75000), .FinalizarCupFiscal = true}),
              FechamentoTouch::Resultado::Concluida)
        << prompter->textos().join('|').toStdString();
    GanchosFechamento::instancia().GarcomPosicaoMesa = nullptr;
    EXPECT_EQ(ler("SELECT GAR_CODIGO || '/' || VIT_POSICAOCLI FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 9002").asString(),
              "9/3");
}

// One sale never splits over two head-office sale types: the fee item takes the type the sale's
// items carry on a tab card (the sector chosen for it, "CARTÃO SALÃO" on a joined card), and the
// sale mode's own type anywhere else.
TEST_F(TaxaItem, TheFeeItemCarriesTheSalesOwnSaleType)
{
    md->gi_CodiVendSiteCart = 61;
    md->gi_CodiVendSiteMesa = 3;
    struct Caso
    {
        int tipoVenda;
        int tipoDoItem; // what the sale's item was stored under
        int esperado;
    };
    const Caso casos[] = {{4, 63, 63}, {4, 61, 61}, {4, 0, 61}, {3, 3, 3}, {3, 63, 3}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipoVenda * 100 + c.tipoDoItem);
        ASSERT_NO_FATAL_FAILURE(criarVenda(c.tipoVenda, Currency(2)));
        md->FecharVenda();
        db.executar("UPDATE VENDAITEM SET VIT_TIPOVENDASITE = :T WHERE VEN_CONTROLE = :V", {{"T", c.tipoDoItem}, {"V", kVenda}});
        md->AbrirVenda(md->dCAI_DATA, kVenda);
        confirmarFechamento();
        ASSERT_EQ(fechar({.VEN_CONTROLE = kVenda, .TipoVenda = c.tipoVenda, .VEN_VLRBRUTO = Currency::fromRaw(75000)}),
                  FechamentoTouch::Resultado::Concluida)
            << prompter->textos().join('|').toStdString();
        EXPECT_EQ(ler("SELECT VIT_TIPOVENDASITE FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 9002").asInteger(), c.esperado);
        md->FecharVenda();
        db.executar("DELETE FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", kVenda}});
        db.executar("DELETE FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", kVenda}});
        prompter->limpar();
    }
}

// A tab card's charges go on its coupon after its items: only those with an amount, the table value
// as one line of its tables at their share.
TEST_F(TaxaItem, TabCardChargesFollowTheItemsOnTheCoupon)
{
    struct Caso
    {
        qint64 consumacao, portaria, mesa;
        int mesas;
        std::vector<const char *> presentes, ausentes;
    };
    const Caso casos[] = {
        {0, 100000, 0, 0, {"Portaria"}, {"Consumação", "Valor mesa"}},
        {0, 0, 300000, 2, {"Valor mesa", "2,000 UN X 15,000"}, {"Portaria", "Consumação"}},
        {120000, 50000, 0, 0, {"Consumação", "Portaria"}, {"Valor mesa"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.presentes.front());
        ASSERT_TRUE(SimuladorECF::controle()("apagar", "") == 1);
        ASSERT_NO_FATAL_FAILURE(registrarImpressora());
        ASSERT_NO_FATAL_FAILURE(criarVenda(4, Currency()));
        confirmarFechamento();
        ASSERT_EQ(fechar({.VEN_CONTROLE = kVenda, .TipoVenda = 4, .VEN_VLRBRUTO = Currency::fromRaw(55000),
                          .VlrMesa = Currency::fromRaw(c.mesa), .VlrConsumacaoReal = Currency::fromRaw(c.consumacao),
                          .VlrPortaria = Currency::fromRaw(c.portaria), .VCA_QTDMESA = c.mesas, .FinalizarCupFiscal = true}),
                  FechamentoTouch::Resultado::Concluida)
            << prompter->textos().join('|').toStdString();
        EXPECT_FALSE(Untecf::CupomFiscalAberto(2));
        const QString rolo = bobina();
        for (const char *t : c.presentes)
            EXPECT_TRUE(rolo.contains(QString::fromUtf8(t))) << t << "\n" << rolo.toStdString();
        for (const char *t : c.ausentes)
            EXPECT_FALSE(rolo.contains(QString::fromUtf8(t))) << t;
        // In the order consumption, entrance, table value, after the bread roll.
        if (c.consumacao > 0 && c.portaria > 0) {
            EXPECT_LT(rolo.indexOf(QStringLiteral("Consumação")), rolo.indexOf(QStringLiteral("Portaria")));
        }
        EXPECT_LT(rolo.indexOf(QStringLiteral("Pão de queijo")), rolo.indexOf(QString::fromUtf8(c.presentes.front())));
        // The charges are printed, not stored as items.
        EXPECT_EQ(db.ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", kVenda}}).asInteger(), 1);
        md->FecharVenda();
        db.executar("DELETE FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", kVenda}});
        prompter->limpar();
    }
}

// The tab card's service-charge key: offered by the card's settings; the change is kept on the
// card's row and goes to the surcharge, or to the gross total when the charge is a product line
// (the closing then launches it at its new value, so the surcharge must not count it again).
TEST_F(TaxaItem, TabCardServiceChargeKeyChangesTheCardRowAndTheTotals)
{
    struct Caso
    {
        const char *tipoTaxa;
        qint64 bruto, acrescimo;        // on entry, the charge of 10,00 included
        qint64 brutoDepois, acrescimoDepois;
    };
    const Caso casos[] = {
        {"", 55000, 100000, 55000, 120000},
        {"P", 155000, 0, 175000, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipoTaxa);
        definirConfig("CFG_CARTIPOTXSERVICO", QString::fromLatin1(c.tipoTaxa));
        ASSERT_NO_FATAL_FAILURE(criarVenda(4, Currency(10)));
        PagamentoTouch pt;
        ASSERT_TRUE(pt.Preparar({.VEN_CONTROLE = kVenda, .TipoVenda = 4, .VEN_VLRBRUTO = Currency::fromRaw(c.bruto),
                                 .Acrescimo = Currency::fromRaw(c.acrescimo)}));
        Currency vista, modulo = Currency(-1);
        GanchosFechamento::instancia().TaxaServicoCartao = [&modulo](Currency v) { modulo = v; };
        const auto dialogo = [&vista](Currency nova) {
            return [&vista, nova](int tipo, Currency bruto, Currency &taxa, bool alteracao) {
                EXPECT_EQ(tipo, 4);
                EXPECT_TRUE(alteracao);
                vista = bruto;
                taxa = nova;
            };
        };
        EXPECT_FALSE(pt.AlterarTaxaServico(dialogo(Currency::fromRaw(100040)))) << "rounds to the same charge";
        ASSERT_TRUE(pt.AlterarTaxaServico(dialogo(Currency(12))));
        EXPECT_EQ(vista, Currency::fromRaw(c.bruto)) << "the card's whole gross";
        EXPECT_EQ(pt.vVlrBruto, Currency::fromRaw(c.brutoDepois));
        EXPECT_EQ(pt.vVlrAcrescimo, Currency::fromRaw(c.acrescimoDepois));
        EXPECT_EQ(pt.vVlrPagar, Currency::fromRaw(175000));
        EXPECT_EQ(md->cdsVendaCartao.FieldByName("VCA_VLRTXSERV").asCurrency(), Currency(12));
        EXPECT_EQ(modulo, Currency(12)) << "the card's module follows the change";
        GanchosFechamento::instancia().TaxaServicoCartao = nullptr;
        md->FecharVenda();
        db.executar("DELETE FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", kVenda}});
    }
}

TEST_F(TaxaItem, TabCardServiceChargeKeyFollowsTheCardSettings)
{
    ASSERT_NO_FATAL_FAILURE(criarVenda(4, Currency(10)));
    ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = kVenda, .TipoVenda = 4, .VEN_VLRBRUTO = Currency::fromRaw(155000)}));
    struct Caso
    {
        const char *taxa, *alterar;
        bool oferecida;
    };
    const Caso casos[] = {{"S", "S", true}, {"S", "N", false}, {"N", "S", false}, {"s", "s", true}};
    for (const Caso &c : casos) {
        definirConfig("CFG_CARTXSERV", QString::fromLatin1(c.taxa));
        definirConfig("CFG_CARALTERARTXSERVFECHATO", QString::fromLatin1(c.alterar));
        EXPECT_EQ(p.TaxaServicoAlteravel(), c.oferecida) << c.taxa << c.alterar;
    }
}

// A tab card paid on the payment screen, the store identifying card customers: the customer chosen
// (the search starting from the customer and phone the card's module holds) goes on the card's
// row and his document, kept by the card's module, starts the consumer's
// identification; leaving the search without one keeps the screen closed only when the customer
// is mandatory.
TEST_F(TaxaItem, TabCardCustomerAskedAsThePaymentScreenOpens)
{
    definirConfig("CFG_CARIDENTCLIVENDA", "S");
    definirConfig("CFG_CARIDENTCLIAUTO", "S");
    // The card's module, as far as the payment screen reaches it.
    QString documentoCartao = QStringLiteral("left by an earlier card");
    int tipoCartao = 0;
    GanchosFechamento &g = GanchosFechamento::instancia();
    g.GuardarDocumentoCartao = [&](const QString &documento, int tipo) {
        documentoCartao = documento;
        tipoCartao = tipo;
    };
    g.DocumentoCartao = [&] { return documentoCartao; };
    g.ClienteCartao = [] { return std::pair<int, QString>(5, QStringLiteral("1122223333")); };
    struct Caso
    {
        const char *obrigatorio;
        int escolhido; // 0: the search left without a customer
        bool abre;
        int clienteNoCartao;
        const char *documentoInicial; // seen by the identification; nullptr: not opened
    };
    const Caso casos[] = {
        {"S", 7, true, 7, "123.456.789-09"},
        {"N", 0, true, 0, ""},
        {"S", 0, false, 0, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.obrigatorio + std::to_string(c.escolhido));
        definirConfig("CFG_CARIDENTCLIOBRIG", QString::fromLatin1(c.obrigatorio));
        ASSERT_NO_FATAL_FAILURE(criarVenda(4, Currency()));
        PagamentoTouch pt;
        ASSERT_TRUE(pt.Preparar({.VEN_CONTROLE = kVenda, .TipoVenda = 4, .VEN_VLRBRUTO = Currency::fromRaw(55000)}));
        std::optional<QString> visto;
        int tipoConsulta = 0;
        QString inicioConsulta;
        PagamentoTouch::DialogosAbertura d;
        d.consultarCliente = [&](int tipo, int &codigo, QString &fone, QString &documento) {
            tipoConsulta = tipo;
            inicioConsulta = QString::number(codigo) + QLatin1Char(' ') + fone;
            if (c.escolhido == 0)
                return false;
            codigo = c.escolhido;
            fone = QStringLiteral("1133334444");
            documento = QStringLiteral("123.456.789-09");
            return true;
        };
        d.identificarCliente = [&](int, int &, QString &documento, QString &, QString &) {
            visto = documento;
            return false;
        };
        QString nome;
        EXPECT_EQ(pt.AbrirTela(d, nome), c.abre);
        EXPECT_EQ(tipoConsulta, 4);
        EXPECT_EQ(inicioConsulta, QStringLiteral("5 1122223333")) << "the search starts from the card module's customer";
        EXPECT_EQ(md->cdsVendaCartao.FieldByName("CLI_CODIGO").asInteger(), c.clienteNoCartao);
        if (c.documentoInicial) {
            ASSERT_TRUE(visto.has_value());
            EXPECT_EQ(*visto, QString::fromLatin1(c.documentoInicial));
            EXPECT_EQ(documentoCartao, QString::fromLatin1(c.documentoInicial)) << "kept by the card's module";
            EXPECT_EQ(tipoCartao, *c.documentoInicial ? 2 : 1);
        } else {
            EXPECT_FALSE(visto.has_value()) << "no identification after a refused mandatory customer";
        }
        md->FecharVenda();
        db.executar("DELETE FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", kVenda}});
    }
}

// The payment screen of a tab card whose customer is mandatory and was not chosen never shows,
// and leaves no payment row behind.
TEST_F(TaxaItem, MandatoryTabCardCustomerNotChosenKeepsThePaymentScreenClosed)
{
    definirConfig("CFG_CARIDENTCLIVENDA", "S");
    definirConfig("CFG_CARIDENTCLIOBRIG", "S");
    definirConfig("CFG_FINAPADRAO", "1");
    ASSERT_NO_FATAL_FAILURE(criarVenda(4, Currency()));
    GanchosFechamento::instancia().ClienteCartao = [] { return std::pair<int, QString>(); }; // the card's module: no customer yet
    auto &hook = TelasCliente::instancia().ConsultarCliente;
    const auto antes = hook;
    int consultas = 0;
    hook = [&](const TelasCliente::Consulta &c, int &, QString &, QString &) {
        ++consultas;
        EXPECT_EQ(c.TipoVenda, 4);
        EXPECT_TRUE(c.Touch);
        return false;
    };
    // A screen shown by mistake is noted and closed, so that the fault fails the test instead of
    // waiting for an operator.
    QStringList mostradas;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            mostradas << w->objectName();
            if (auto *dlg = qobject_cast<QDialog *>(w))
                dlg->reject();
        }
    });
    vigia.start(10);
    const ResultadoFinalizaVenda r = TfrmTouchFinalizaVenda::ExibirForm(
        {.VEN_CONTROLE = kVenda, .TipoVenda = 4, .VEN_VLRBRUTO = Currency::fromRaw(55000), .FinalizarCupFiscal = true,
         .VEN_NUMSERIE = m_serie});
    vigia.stop();
    hook = antes;
    EXPECT_TRUE(mostradas.isEmpty()) << mostradas.join(',').toStdString();
    EXPECT_FALSE(r.Finalizada);
    EXPECT_EQ(consultas, 1);
    EXPECT_TRUE(!md->cdsVendaFinal.Active() || md->cdsVendaFinal.IsEmpty());
}

// On the touch payment screen of a tab card whose charge is a product line: the key changes the
// charge, and the closing launches it at the new value and prints it with the card's items.
TEST_F(TaxaItem, TabCardChargeChangedOnTheScreenIsPrintedAtItsNewValue)
{
    ASSERT_NO_FATAL_FAILURE(criarVenda(4, Currency(10)));
    confirmarFechamento();
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        aoAbrirModal("frmTouchTaxaServMesa", [](QWidget *d) {
            clicarHabilitado(d, "tecla_Limpar");
            clicarHabilitado(d, "tecla_1");
            clicarHabilitado(d, "tecla_2");
            clicarHabilitado(d, "btnConfirmar");
        });
        clicarHabilitado(w, "btnTxServico");
        auto *lista = w->findChild<QListView *>(QStringLiteral("dbcgFinalizador"));
        ASSERT_NE(lista, nullptr);
        for (int r = 0; r < lista->model()->rowCount(); ++r) {
            const QModelIndex i = lista->model()->index(r, 0);
            if (i.data().toString().startsWith(QStringLiteral("1 - ")))
                emit lista->clicked(i);
        }
        clicarHabilitado(w, "btnEnter"); // the amount due, 17,50, in cash
    });
    const ResultadoFinalizaVenda r = TfrmTouchFinalizaVenda::ExibirForm(
        {.VEN_CONTROLE = kVenda, .TipoVenda = 4, .VEN_VLRBRUTO = Currency::fromRaw(155000), .FinalizarCupFiscal = true,
         .VEN_NUMSERIE = m_serie});
    ASSERT_TRUE(r) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(r.VendaCancelada);
    EXPECT_EQ(ler("SELECT VIT_VLRUNIT FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 9002").asCurrency(), Currency(12));
    EXPECT_TRUE(colunaTaxa("VENDACARTAO", "VCA_VLRTXSERV").isNull());
    EXPECT_EQ(colunaTaxa("VENDA", "VEN_VLRTOTAL").asCurrency(), Currency::fromRaw(175000));
    EXPECT_FALSE(Untecf::CupomFiscalAberto(2));
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains(QStringLiteral("Taxa serviço"))) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains(QStringLiteral("TOTAL R$...................................17,50"))) << rolo.toStdString();
}

// A charge product without a tax code is told and still tried; the printer refusing it loses the
// sale for its sale mode, with the coupon's items kept and no fee item to take back.
TEST_F(TaxaItem, ARefusedTabCardChargeLosesTheSale)
{
    db.executar("UPDATE RCADPRODUTO SET PRO_ST = NULL, PRO_ALIQUOTA = NULL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 9004");
    ASSERT_NO_FATAL_FAILURE(criarVenda(4, Currency()));
    confirmarFechamento();
    prompter->esperarMensagem("Alíquota não cadastrada para o produto de portaria.")
        .esperarMensagemContendo("Parâmetro inválido");
    EXPECT_EQ(fechar({.VEN_CONTROLE = kVenda, .TipoVenda = 4, .VEN_VLRBRUTO = Currency::fromRaw(55000),
                      .VlrPortaria = Currency(10), .FinalizarCupFiscal = true}),
              FechamentoTouch::Resultado::Perdida)
        << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(p.bVendaCancelada);
    EXPECT_EQ(colunaTaxa("VENDA", "VEN_SITUACAO").asString(), "A");
    // The printed items stay on the open coupon, which the journal leaves to the start-up recovery.
    EXPECT_TRUE(Untecf::CupomFiscalAberto(2));
    EXPECT_TRUE(md->ExisteControleOperacao());
    EXPECT_EQ(itensDoProduto(1), 1);
}

} // namespace

namespace {

// A payment in a foreign currency is cash like any other: the customer display shows the amount
// due, the method and the value taken, as it does for a payment typed on the screen.
TEST_F(TaxaItem, AForeignCurrencyPaymentShowsOnTheCustomerDisplay)
{
    ASSERT_NO_FATAL_FAILURE(criarVenda(2, Currency()));
    const QString porta = pasta.filePath(QStringLiteral("com7"));
    QFile(porta).open(QIODevice::WriteOnly);
    qputenv("MENDRO_PORTA_COM7", QFile::encodeName(porta));
    md->bPDV_DISPLAY = true;
    md->bDISOPOS = false;
    md->iPDV_DISPORTA = 7;
    md->iPDV_DISVELOCIDADE = 9600;
    md->iPDV_DISBITSDADOS = 8;
    md->iPDV_DISBITSPARADA = 1;
    ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = kVenda, .TipoVenda = 2, .VEN_VLRBRUTO = Currency::fromString(QStringLiteral("5.5"))}));
    ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
    QFile(porta).resize(0);
    p.dialogos.moedaEstrangeira = [](int, Currency saldo, int &moeda, Currency &real, Currency &estrangeira) {
        moeda = 1;
        real = saldo;
        estrangeira = Currency::fromString(QStringLiteral("1.1"));
        return true;
    };
    ASSERT_TRUE(p.PagarMoedaEstrangeira()) << prompter->textos().join('|').toStdString();
    qunsetenv("MENDRO_PORTA_COM7");
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString escrito = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(escrito.contains(QStringLiteral("Dinheiro      5,50"))) << escrito.toStdString();
}

} // namespace

namespace {

// "Arredondar" on either payment screen, pressed as the operator does (the key on the touch
// screen, the keypad's "*" on the keyboard one): the customer display then shows the rounded
// amount due, as it does after a discount.
TEST_F(TaxaItem, RoundingOnEitherScreenShowsTheNewAmountDueOnTheCustomerDisplay)
{
    definirConfig("CFG_PROGDOACAO", "1");
    const QString porta = pasta.filePath(QStringLiteral("com7"));
    QFile(porta).open(QIODevice::WriteOnly);
    qputenv("MENDRO_PORTA_COM7", QFile::encodeName(porta));
    md->bPDV_DISPLAY = true;
    md->bDISOPOS = false;
    md->iPDV_DISPORTA = 7;
    md->iPDV_DISVELOCIDADE = 9600;
    md->iPDV_DISBITSDADOS = 8;
    md->iPDV_DISBITSPARADA = 1;
    ASSERT_NO_FATAL_FAILURE(criarVenda(2, Currency()));
    const auto escrito = [&porta] {
        QFile f(porta);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    for (const bool teclado : {false, true}) {
        SCOPED_TRACE(teclado ? "keyboard" : "touch");
        prompter->responder(true, QStringLiteral("Deseja arredondar o total de R$ 5,50 para R$ 6,00, doando R$ 0,50?"));
        QString exibido;
        aoAbrirModal(teclado ? "frmFinalizaVenda" : "frmTouchFinalizaVenda", [&, teclado](QWidget *w) {
            QFile(porta).resize(0);
            if (teclado)
                tecla(w, Qt::Key_Asterisk, Qt::KeypadModifier);
            else
                clicarHabilitado(w, "btnArredondar");
            exibido = escrito();
            qobject_cast<QDialog *>(w)->reject();
        });
        const EntradaFinalizaVenda e{.VEN_CONTROLE = kVenda, .TipoVenda = 2, .VEN_VLRBRUTO = Currency::fromRaw(55000)};
        QStringList cupom;
        const ResultadoFinalizaVenda r = teclado ? TfrmFinalizaVenda::ExibirForm(e, &cupom) : TfrmTouchFinalizaVenda::ExibirForm(e);
        EXPECT_FALSE(r.Finalizada);
        EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
        EXPECT_TRUE(exibido.contains(QStringLiteral("Total: 6,00"))) << exibido.toStdString();
        // Leaving the screen gives the donation back.
        EXPECT_EQ(md->cdsVenda.FieldByName(QStringLiteral("VEN_VLRDOACAO")).asCurrency(), Currency());
    }
    qunsetenv("MENDRO_PORTA_COM7");
}

// With the dedicated TEF every payment has its own summary row, the foreign-currency one too on
// both screens: removing it takes its amount out of the coupon's payments, and the cash paid
// before keeps its own row.
TEST_F(TaxaItem, AForeignCurrencyPaymentKeepsItsOwnSummaryRowWithTheDedicatedTef)
{
    ASSERT_NO_FATAL_FAILURE(criarVenda(2, Currency()));
    md->bTEF_DEDICADO = true;
    for (const char *modo : {"TS", "D"}) {
        SCOPED_TRACE(modo);
        PagamentoTouch pg;
        pg.sModoTela = QString::fromLatin1(modo);
        ASSERT_TRUE(pg.Preparar({.VEN_CONTROLE = kVenda, .TipoVenda = 2, .VEN_VLRBRUTO = Currency::fromRaw(55000)}));
        ASSERT_TRUE(pg.EscolherFinalizador(pg.LinhaFinalizador(1)));
        pg.ccyValor = QStringLiteral("2,00");
        ASSERT_TRUE(pg.LancarPagamento()) << prompter->textos().join('|').toStdString();
        pg.dialogos.moedaEstrangeira = [](int, Currency, int &moeda, Currency &real, Currency &estrangeira) {
            moeda = 1;
            real = Currency(1);
            estrangeira = Currency::fromString(QStringLiteral("0.2"));
            return true;
        };
        if (pg.sModoTela == QLatin1String("TS")) {
            ASSERT_TRUE(pg.EscolherFinalizador(pg.LinhaFinalizador(1))); // the touch key wants a method chosen
        }
        ASSERT_TRUE(pg.PagarMoedaEstrangeira()) << prompter->textos().join('|').toStdString();
        ClientDataSet &fi = md->cdsFina;
        const auto resumo = [&fi] {
            QStringList l;
            for (fi.First(); !fi.Eof(); fi.Next())
                l << QStringLiteral("%1:%2:%3")
                         .arg(fi.FieldByName(QStringLiteral("Codigo")).asInteger())
                         .arg(fi.FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger())
                         .arg(fi.FieldByName(QStringLiteral("Valor")).asCurrency().format(QStringLiteral("0.00")));
            return l;
        };
        EXPECT_EQ(resumo(), (QStringList{"1:1:2,00", "1:2:1,00"}));
        prompter->responder(true, QStringLiteral("Confirma a exclusão o finalizador:\n1-Dinheiro ") + md->sMOE_SIMBOLO
                                      + QStringLiteral(" 1,00?"));
        ASSERT_TRUE(pg.ExcluirPagamento(2));
        EXPECT_EQ(resumo(), (QStringList{"1:1:2,00"}));
        EXPECT_EQ(pg.vVlrPago, Currency(2));
        pg.CancelarFinalizadores();
    }
}

} // namespace
