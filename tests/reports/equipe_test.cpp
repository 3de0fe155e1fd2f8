// The service staff reports over the days of VendasFixture, with waiters and couriers added and
// worked out by hand:
//
//   waiters 11 CARLA, 12 DAVI, 13 ELIS; couriers 21 FABIO, 22 GIL
//   d1 table 2 (gross 26,00, charge 2,60): 20,00 by CARLA, 6,00 by DAVI -> shares 2,00 and 0,60
//   d2 card 1 (gross 12,00, its own charge 1,20): 12,00 by CARLA -> 1,20
//   d2 card 2 (joined into card 1, gross 8,00, its own charge 0,80): 8,00 by ELIS -> 0,80
//   d2 table 10 (gross 90,00, charge 10,00, tip 1,50): 30,00 by each waiter -> 3,34 / 3,33 / 3,33
//   d2 table 11 cancelled (charge 5,00, tip 9,00) and d2 table 12 without a charge (15,00 by DAVI)
//   Charge collected: 14,60 = CARLA 6,54 + DAVI 3,93 + ELIS 4,13.
//
//   deliveries (fixture d1/4: fee 4,00, no courier, order 900)
//   d1 30 FABIO fee 5,00 gross 40,00 discount 2,00 total 43,00 tip 3,00 order 901
//   d1 31 FABIO fee 5,00 gross 20,00 total 25,00 order 902
//   d2 32 GIL fee 0,00 gross 30,00 total 30,00 tip 2,50 order 903
//   d2 33 GIL fee null gross 10,00 total 10,00 order 904
//   d2 34 FABIO cancelled, fee 5,00 total 50,00, "CLIENTE NAO ATENDEU", order 905
#include "VendasFixture.h"

#include "core/Currency.h"
#include "core/settings/TMDConfigFiscal.h"
#include "printing/ArquivoImpressao.h"
#include "reports/Desempenho.h"
#include "reports/MenuRelatorio.h"
#include "reports/staff/Equipe.h"
#include "reports/staff/TextoEquipe.h"
#include "reports/staff/ui/MenusEquipe.h"
#include "reports/staff/ui/TelasEquipe.h"
#include "reports/ui/TfrmMenus.h"
#include "kit/MendroBtnMenu.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QRadioButton>
#include <functional>
#include <memory>

namespace equipe_teste {

using namespace Equipe;
using Apoio::dma;
using Relatorios::Tabela;

namespace {

Currency R(const char *v) { return Currency::fromString(QString::fromLatin1(v)); }

class EquipeTest : public VendasFixture
{
protected:
    void SetUp() override
    {
        VendasFixture::SetUp();
        md.DefinirBancoLog(db.log());
        for (const char *sql : {
                 "UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'LOJA 1') MATCHING (LOJ_CODIGO)",
                 "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_GARCOM) VALUES (1, 11, 'CARLA', 'S', 'S')",
                 "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_GARCOM) VALUES (1, 12, 'DAVI', 'S', 'S')",
                 "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_GARCOM) VALUES (1, 13, 'ELIS', 'S', 'S')",
                 "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_ENTREGADOR) VALUES (1, 21, 'FABIO', 'S', 'S')",
                 "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_ENTREGADOR) VALUES (1, 22, 'GIL', 'S', 'S')",
             })
            executar(QString::fromLatin1(sql));
        garcom(d1(), 2, 1, 11);
        garcom(d1(), 2, 2, 12);
        garcom(d2(), 1, 1, 11);
        garcom(d2(), 2, 1, 13);
        mesa(d2(), 10, "F", "90", "10", "1.5");
        for (int n = 1; n <= 3; ++n) {
            item(1, d2(), 10, n, "1", "30", "20:00:00");
            garcom(d2(), 10, n, 10 + n);
        }
        mesa(d2(), 11, "C", "40", "5", "9");
        item(1, d2(), 11, 1, "1", "40", "20:00:00");
        garcom(d2(), 11, 1, 11);
        mesa(d2(), 12, "F", "15", "0", "0");
        item(1, d2(), 12, 1, "1", "15", "21:00:00");
        garcom(d2(), 12, 1, 12);
        executar(QStringLiteral("UPDATE VENDA SET VEN_GORJETA = 0.7 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 1"), {{"D", d2()}});

        entrega(d1(), 30, "F", 21, "5", "40", "2", "43", "3", 901);
        entrega(d1(), 31, "F", 21, "5", "20", "0", "25", "0", 902);
        entrega(d2(), 32, "F", 22, "0", "30", "0", "30", "2.5", 903);
        entrega(d2(), 33, "F", 22, nullptr, "10", "0", "10", "0", 904);
        entrega(d2(), 34, "C", 21, "5", "45", "0", "50", "0", 905);
        executar(QStringLiteral("UPDATE VENDADELIVERY SET VDE_CANCJUSTIFIC = 'CLIENTE NAO ATENDEU' WHERE CAI_DATA = :D AND VEN_CONTROLE = 34"),
                 {{"D", d2()}});
    }

    void garcom(const QDate &d, int venda, int lancto, int g)
    {
        executar(QStringLiteral("UPDATE VENDAITEM SET GAR_CODIGO = :G WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :C AND VIT_NUMLANCTO = :N"),
                 {{"G", g}, {"D", d}, {"C", venda}, {"N", lancto}});
    }

    void mesa(const QDate &d, int controle, const char *situacao, const char *bruto, const char *servico, const char *gorjeta)
    {
        venda(1, d, controle, 3, situacao, 1, 1, bruto, "0", "0", bruto);
        executar(QStringLiteral("UPDATE VENDA SET VEN_GORJETA = :T WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :C"),
                 {{"T", R(gorjeta)}, {"D", d}, {"C", controle}});
        executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_CONTROLE, VME_VLRTXSERV) "
                                "VALUES (1, :D, :C, 5, :C, :S)"),
                 {{"D", d}, {"C", controle}, {"S", R(servico)}});
    }

    void entrega(const QDate &d, int controle, const char *situacao, int entregador, const char *taxa, const char *bruto, const char *desconto,
                 const char *total, const char *gorjeta, int pedido)
    {
        venda(1, d, controle, 2, situacao, 1, 1, bruto, desconto, "0", total);
        item(1, d, controle, 1, "1", bruto, "19:00:00");
        executar(QStringLiteral("UPDATE VENDA SET VEN_GORJETA = :T WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :C"),
                 {{"T", R(gorjeta)}, {"D", d}, {"C", controle}});
        executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, VDE_VLRTXENTR, ENT_CODIGO) "
                                "VALUES (1, :D, :C, :P, :T, :E)"),
                 {{"D", d}, {"C", controle}, {"P", pedido}, {"T", taxa ? SqlValue(R(taxa)) : SqlValue()}, {"E", entregador}});
    }

    void definirConfig(const char *chave, const char *valor)
    {
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                 {{"K", QString::fromLatin1(chave)}, {"V", QString::fromLatin1(valor)}});
        md.CarregarConfigGeral();
    }

    static Tabela ler(const Relatorios::Consulta &c)
    {
        std::optional<Tabela> t = Relatorios::Ler(c);
        EXPECT_TRUE(t.has_value());
        return t.value_or(Tabela());
    }

    std::vector<ItemServico> itens(TipoVenda tipo, bool semTaxa = false)
    {
        FiltroServico f;
        f.inicial = d1();
        f.final = d3();
        f.tipo = tipo;
        f.incluirSemTaxa = semTaxa;
        return ItensServico(f, ModosTaxa::Atuais()).value_or(std::vector<ItemServico>());
    }

    // The charge the finished table and card sales collected, as stored.
    Currency cobrado()
    {
        return ler({QStringLiteral("SELECT COALESCE(SUM(COALESCE(VM.VME_VLRTXSERV, 0) + COALESCE(VC.VCA_VLRTXSERV, 0)), 0) AS T FROM VENDA V "
                                   "LEFT JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA AND VM.VEN_CONTROLE = V.VEN_CONTROLE "
                                   "LEFT JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE "
                                   "WHERE V.LOJ_CODIGO = 1 AND V.VEN_SITUACAO = 'F' AND V.VEN_TIPOVENDA IN (3, 4)"),
                    {}})
            .dinheiro(0, QStringLiteral("T"));
    }

    static QString texto(const std::function<void(ArquivoImpressao &)> &escrever)
    {
        ArquivoImpressao F;
        F.abrirMemoria();
        escrever(F);
        return F.texto();
    }

    static Equipe::Cabecalho cab() { return {QStringLiteral("LOJA 1"), d1(), d2()}; }
};

Currency somaTaxa(const std::vector<LinhaServico> &l)
{
    Currency s;
    for (const LinhaServico &r : l)
        s += r.taxa;
    return s;
}

} // namespace

TEST(RateioTest, PartsAddUpToTheChargeInCents)
{
    const struct
    {
        const char *total;
        std::vector<const char *> pesos, partes;
    } casos[] = {{"10", {"30", "30", "30"}, {"3.34", "3.33", "3.33"}},
                 {"2.6", {"20", "6"}, {"2", "0.6"}},
                 {"0.01", {"1", "1"}, {"0.01", "0"}},
                 {"5", {"1", "2", "3"}, {"0.83", "1.67", "2.5"}},
                 {"1", {"0", "0"}, {"0.5", "0.5"}},
                 {"10.005", {"1", "1"}, {"5.01", "5"}},
                 {"0", {"7", "3"}, {"0", "0"}}};
    for (const auto &c : casos) {
        std::vector<Currency> pesos;
        for (const char *p : c.pesos)
            pesos.push_back(R(p));
        const std::vector<Currency> partes = Ratear(R(c.total), pesos);
        ASSERT_EQ(partes.size(), c.partes.size()) << c.total;
        Currency soma;
        for (size_t i = 0; i < partes.size(); ++i) {
            EXPECT_EQ(partes[i], R(c.partes[i])) << c.total << " part " << i;
            soma += partes[i];
        }
        EXPECT_EQ(soma, R(c.total).roundTo(2, Currency::Rounding::HalfUp)) << c.total;
    }
}

TEST_F(EquipeTest, SurchargeModeSharesAddUpToTheChargeCollected)
{
    const std::vector<ItemServico> ambos = itens(TipoVenda::Ambos);
    const std::vector<LinhaServico> porGarcom = ServicoPorGarcom(ambos);
    ASSERT_EQ(porGarcom.size(), 3u);
    const struct
    {
        int garcom;
        const char *taxa, *mesa, *cartao;
        qint64 vendas;
    } esperado[] = {{11, "6.54", "50", "12", 3}, {12, "3.93", "36", "0", 2}, {13, "4.13", "30", "8", 2}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(porGarcom[i].garcom, esperado[i].garcom);
        EXPECT_EQ(porGarcom[i].taxa, R(esperado[i].taxa)) << esperado[i].garcom;
        EXPECT_EQ(porGarcom[i].mesa, R(esperado[i].mesa)) << esperado[i].garcom;
        EXPECT_EQ(porGarcom[i].cartao, R(esperado[i].cartao)) << esperado[i].garcom;
        EXPECT_EQ(porGarcom[i].vendas, esperado[i].vendas) << esperado[i].garcom;
    }
    EXPECT_EQ(somaTaxa(porGarcom), cobrado());
    EXPECT_EQ(somaTaxa(ServicoPorDia(ambos)), cobrado());
    EXPECT_EQ(somaTaxa(ServicoPorProduto(ambos)), cobrado());
    EXPECT_EQ(somaTaxa(ServicoPorGarcom(itens(TipoVenda::Mesa))) + somaTaxa(ServicoPorGarcom(itens(TipoVenda::Cartao))), cobrado());
    // The table without a charge is left out, save in the summary, where it counts with a share of 0.
    EXPECT_EQ(ServicoPorGarcom(itens(TipoVenda::Ambos, true))[1].mesa, R("51"));
}

TEST_F(EquipeTest, ProductModeSharesTheServiceItemAndLeavesItOutOfTheWaitersItems)
{
    definirConfig("CFG_MESTIPOTXSERVICO", "P");
    definirConfig("CFG_MESPROCODTXSERVICO", "99");
    // 99,99 of items by three waiters and the charge 10,00 as an item (the surcharge column empty).
    mesa(d3(), 20, "F", "109.99", "0", "0");
    for (int n = 1; n <= 3; ++n) {
        item(1, d3(), 20, n, "1", "33.33", "20:00:00");
        garcom(d3(), 20, n, 10 + n);
    }
    item(1, d3(), 20, 4, "1", "10", "20:10:00");
    executar(QStringLiteral("UPDATE VENDAITEM SET PRO_CODIGO = 99 WHERE CAI_DATA = :D AND VEN_CONTROLE = 20 AND VIT_NUMLANCTO = 4"), {{"D", d3()}});
    FiltroServico f;
    f.inicial = f.final = d3();
    const std::vector<ItemServico> doDia = ItensServico(f, ModosTaxa::Atuais()).value();
    const std::vector<LinhaServico> mesa = ServicoPorGarcom(doDia);
    ASSERT_EQ(mesa.size(), 3u);
    EXPECT_EQ(mesa[0].taxa, R("3.34"));
    EXPECT_EQ(mesa[1].taxa, R("3.33"));
    EXPECT_EQ(mesa[2].taxa, R("3.33"));
    EXPECT_EQ(somaTaxa(mesa), R("10"));
    // The share is in the waiter's total and ticket where the charge is an item.
    EXPECT_EQ(mesa[0].total, R("36.67"));
    EXPECT_EQ(mesa[0].mesa, R("33.33"));
    for (const ItemServico &it : itens(TipoVenda::Mesa))
        EXPECT_NE(it.produto_, 99);
}

TEST_F(EquipeTest, TheServiceChargeIsTheOneTheSaleStoredAsPerformanceReadsIt)
{
    // The store charges the service as a product now; the tables of d1 and d2 were closed with the
    // charge as a surcharge, the table of d3 with the service item (the surcharge column emptied).
    definirConfig("CFG_MESTIPOTXSERVICO", "P");
    definirConfig("CFG_MESPROCODTXSERVICO", "99");
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_HRABERTURA, CAI_OPERADOR, "
                            "CAI_GERENTE) VALUES (1, 1, :D, 1, 'F', '08:00:00', 1, 1)"),
             {{"D", d3()}});
    mesa(d3(), 20, "F", "66", "0", "0");
    executar(QStringLiteral("UPDATE VENDAMESA SET VME_VLRTXSERV = NULL WHERE CAI_DATA = :D AND VEN_CONTROLE = 20"), {{"D", d3()}});
    item(1, d3(), 20, 1, "1", "40", "20:00:00");
    garcom(d3(), 20, 1, 11);
    item(1, d3(), 20, 2, "1", "20", "20:05:00");
    garcom(d3(), 20, 2, 12);
    item(1, d3(), 20, 3, "1", "6", "20:10:00");
    executar(QStringLiteral("UPDATE VENDAITEM SET PRO_CODIGO = 99 WHERE CAI_DATA = :D AND VEN_CONTROLE = 20 AND VIT_NUMLANCTO = 3"), {{"D", d3()}});

    const std::optional<Desempenho::Dados> d = Desempenho::Ler(1, d1(), d3(), Desempenho::OpcoesAtuais());
    ASSERT_TRUE(d);
    // Performance: the surcharges (2,60 + 10,00) and, on its own line, the service items (6,00).
    EXPECT_EQ(d->TXSERVICO, R("12.6"));
    EXPECT_EQ(d->TXPRODSERVICOMESA, R("6"));
    const struct
    {
        const char *nome;
        bool resumo;
    } relatorios[] = {{"detailed and by product", false}, {"summary", true}};
    for (const auto &r : relatorios) {
        SCOPED_TRACE(r.nome);
        const std::vector<ItemServico> todos = itens(TipoVenda::Mesa, r.resumo);
        EXPECT_EQ(somaTaxa(ServicoPorGarcom(todos)), d->TXSERVICO + d->TXPRODSERVICOMESA);
        EXPECT_EQ(somaTaxa(ServicoPorDia(todos)), d->TXSERVICO + d->TXPRODSERVICOMESA);
        EXPECT_EQ(somaTaxa(ServicoPorProduto(todos)), d->TXSERVICO + d->TXPRODSERVICOMESA);
    }
    // The d3 charge goes 4,00 / 2,00 by the waiters' items; as an item it is in their totals.
    FiltroServico f;
    f.inicial = f.final = d3();
    const std::vector<LinhaServico> dia = ServicoPorGarcom(ItensServico(f, ModosTaxa::Atuais()).value());
    ASSERT_EQ(dia.size(), 2u);
    EXPECT_EQ(dia[0].taxa, R("4"));
    EXPECT_EQ(dia[0].total, R("44"));
    EXPECT_EQ(dia[1].taxa, R("2"));
    // A table closed with its charge as a surcharge keeps it out of the waiters' totals.
    f.inicial = f.final = d1();
    const std::vector<LinhaServico> antes = ServicoPorGarcom(ItensServico(f, ModosTaxa::Atuais()).value());
    ASSERT_EQ(antes.size(), 2u);
    EXPECT_EQ(antes[0].taxa, R("2"));
    EXPECT_EQ(antes[0].total, R("20"));
}

TEST_F(EquipeTest, FiltersApplyAfterTheSplitAndThePercentageRangeNarrowsTheSales)
{
    FiltroServico f;
    f.inicial = d1();
    f.final = d2();
    f.tipo = TipoVenda::Ambos;
    f.garcom = 12;
    const std::vector<LinhaServico> davi = ServicoPorGarcom(ItensServico(f, ModosTaxa::Atuais()).value());
    ASSERT_EQ(davi.size(), 1u);
    EXPECT_EQ(davi[0].taxa, R("3.93"));
    // 10 % to 10 %: table 2 (2,60 of 26,00) and both cards; table 10 charged 11 % is left out.
    f.garcom = -1;
    f.porcentagemDe = 10;
    f.porcentagemAte = 10;
    EXPECT_EQ(somaTaxa(ServicoPorGarcom(ItensServico(f, ModosTaxa::Atuais()).value())), R("4.6"));
    f.porcentagemAte = -1;
    EXPECT_EQ(somaTaxa(ServicoPorGarcom(ItensServico(f, ModosTaxa::Atuais()).value())), R("14.6"));
}

TEST_F(EquipeTest, ServiceChargeTextsCarryTheTotalsOfTheSales)
{
    const std::vector<ItemServico> ambos = itens(TipoVenda::Ambos);
    const QString dia = texto([&](ArquivoImpressao &F) { TextoServicoDia(F, cab(), ServicoPorDia(ambos), TipoVenda::Ambos, nullptr); });
    EXPECT_TRUE(dia.contains(QStringLiteral("Garcom: ").leftJustified(12) + QStringLiteral("11 - CARLA").leftJustified(68))) << dia.toStdString();
    // The table without a charge (15,00 by DAVI) is not among the sales of the report.
    EXPECT_TRUE(dia.contains(QStringLiteral("Total Geral") + QStringLiteral("116,00").rightJustified(16) + QStringLiteral("20,00").rightJustified(14) +
                             QStringLiteral("136,00").rightJustified(11) + QStringLiteral("14,60").rightJustified(28)))
        << dia.toStdString();
    const QString resumo = texto([&](ArquivoImpressao &F) { TextoServicoResumo(F, cab(), ServicoPorGarcom(ambos), TipoVenda::Mesa, nullptr); });
    EXPECT_TRUE(resumo.contains(QStringLiteral("Tipo de Venda: Mesa"))) << resumo.toStdString();
    const QString produto =
        texto([&](ArquivoImpressao &F) { TextoServicoProduto(F, cab(), ServicoPorProduto(ambos), 40, TipoVenda::Ambos, {}, nullptr); });
    EXPECT_TRUE(produto.contains(QStringLiteral("Tot.Geral ") + QStringLiteral("7,000").rightJustified(8) + QStringLiteral("136,00").rightJustified(11) +
                                 QStringLiteral("14,60").rightJustified(11)))
        << produto.toStdString();
}

TEST_F(EquipeTest, DeliveryFeesCountFinishedSalesByHowTheFeeIsKept)
{
    FiltroEntrega f{1, d1(), d2()};
    const Tabela t = ler(TaxasEntrega(f, ModosTaxa::Atuais()));
    // Ordered by courier name: the sale without a courier first.
    ASSERT_EQ(t.registros(), 3);
    EXPECT_EQ(t.soma(QStringLiteral("TOTAL_TAXA")), R("14"));
    qint64 n = 0;
    for (int i = 0; i < t.registros(); ++i)
        n += t.inteiro(i, QStringLiteral("QTDE_TAXA"));
    EXPECT_EQ(n, 4) << "the null fee does not count, the fee of 0 does";
    EXPECT_EQ(t.inteiro(1, QStringLiteral("ENT_CODIGO")), 21);
    EXPECT_EQ(t.inteiro(1, QStringLiteral("QTDE_TAXA")), 2);
    EXPECT_EQ(t.dinheiro(1, QStringLiteral("VDE_VLRTXENTR")), R("5"));

    const Tabela r = ler(TaxasPorEntregador(f, ModosTaxa::Atuais()));
    ASSERT_EQ(r.registros(), 3);
    EXPECT_EQ(r.texto(2, QStringLiteral("ENTREGADOR")), QStringLiteral("GIL"));
    EXPECT_EQ(r.inteiro(2, QStringLiteral("QTDE_TAXA")), 1);
    EXPECT_EQ(r.soma(QStringLiteral("TOTAL_TAXA")), R("14"));

    f.entregador = 21;
    f.abertura = 1;
    EXPECT_EQ(ler(TaxasEntrega(f, ModosTaxa::Atuais(), true)).soma(QStringLiteral("TOTAL_TAXA")), R("10"));

    // As an item: sale 30 carries a fee item of 7,00; sale 31's fee item was cancelled; sale 32
    // has none and a surcharge of 0; the fixture's sale has none and a surcharge of 4,00.
    definirConfig("CFG_DELTIPOTXENTREGA", "P");
    definirConfig("CFG_DELPROCODTXENTREGA", "98");
    item(1, d1(), 30, 2, "1", "7", "19:01:00");
    item(1, d1(), 31, 2, "1", "5", "19:01:00");
    executar(QStringLiteral("UPDATE VENDAITEM SET PRO_CODIGO = 98 WHERE CAI_DATA = :D AND VEN_CONTROLE IN (30, 31) AND VIT_NUMLANCTO = 2"), {{"D", d1()}});
    executar(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCITEM = 'S' WHERE CAI_DATA = :D AND VEN_CONTROLE = 31 AND VIT_NUMLANCTO = 2"), {{"D", d1()}});
    const Tabela p = ler(TaxasEntrega({1, d1(), d2()}, ModosTaxa::Atuais()));
    ASSERT_EQ(p.registros(), 2);
    EXPECT_EQ(p.dinheiro(0, QStringLiteral("TOTAL_TAXA")), R("7"));
    EXPECT_EQ(p.inteiro(1, QStringLiteral("QTDE_TAXA")), 1);
    EXPECT_EQ(p.dinheiro(1, QStringLiteral("TOTAL_TAXA")), R("0"));

    // A fee item cancelled on its own was never charged: it is no fee of the courier's.
    executar(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE CAI_DATA = :D AND VEN_CONTROLE = 30 AND VIT_NUMLANCTO = 2"), {{"D", d1()}});
    const Tabela q = ler(TaxasEntrega({1, d1(), d2()}, ModosTaxa::Atuais()));
    EXPECT_EQ(q.soma(QStringLiteral("TOTAL_TAXA")), R("0"));
}

TEST_F(EquipeTest, DeliveryFeeTextsTotalPerCourierAndDate)
{
    const Tabela t = ler(TaxasEntrega({1, d1(), d2()}, ModosTaxa::Atuais()));
    const QString porEntregador = texto([&](ArquivoImpressao &F) { TextoTaxaDetalhado(F, cab(), t, 80, false, nullptr); });
    EXPECT_TRUE(porEntregador.contains(QStringLiteral("2").rightJustified(39) + QStringLiteral("x").leftJustified(6).rightJustified(11) +
                                       QStringLiteral("5,00").rightJustified(9) + QStringLiteral("=").leftJustified(6).rightJustified(11) +
                                       QStringLiteral("10,00").rightJustified(10)))
        << porEntregador.toStdString();
    EXPECT_TRUE(porEntregador.contains(QStringLiteral("Total do Entregador").leftJustified(29) + QStringLiteral("2").rightJustified(10) +
                                       QStringLiteral("10,00").rightJustified(41)));
    EXPECT_TRUE(porEntregador.contains(QStringLiteral("Total Geral").leftJustified(29) + QStringLiteral("4").rightJustified(10) +
                                       QStringLiteral("14,00").rightJustified(41)));
    const QString resumido =
        texto([&](ArquivoImpressao &F) { TextoTaxaResumido(F, cab(), ler(TaxasPorEntregador({1, d1(), d2()}, ModosTaxa::Atuais())), 40, nullptr); });
    EXPECT_TRUE(resumido.contains(QStringLiteral("Total Geral").leftJustified(17) + QStringLiteral("4").rightJustified(9) +
                                  QStringLiteral("14,00").rightJustified(14)))
        << resumido.toStdString();
}

TEST_F(EquipeTest, CancelledOrdersCourierRevenueAndTips)
{
    const Tabela c = ler(PedidosCancelados({1, d1(), d2()}, -1, -1));
    ASSERT_EQ(c.registros(), 1);
    EXPECT_EQ(c.inteiro(0, QStringLiteral("VDE_NUMPEDIDO")), 905);
    EXPECT_EQ(c.texto(0, QStringLiteral("VDE_CANCJUSTIFIC")), QStringLiteral("CLIENTE NAO ATENDEU"));
    EXPECT_EQ(ler(PedidosCancelados({1, d1(), d2()}, 2, -1)).registros(), 0);
    EXPECT_EQ(ler(PedidosCancelados({1, d1(), d2()}, 1, 904)).registros(), 0);
    const QString cancelados = texto([&](ArquivoImpressao &F) { TextoCancelados(F, cab(), c, 40, nullptr); });
    EXPECT_TRUE(cancelados.contains(QStringLiteral("CLIENTE NAO ATENDEU").leftJustified(40))) << cancelados.toStdString();
    // With a cutter on the report's profile the viewer's copy ends as the printed one: the feed as
    // empty lines, the command and ".".
    tImpressora guilhotina;
    guilhotina.CMDGuilhotina = QStringLiteral("CORTE");
    guilhotina.AjusteBobina = 2;
    const QString comCorte = texto([&](ArquivoImpressao &F) { TextoCancelados(F, cab(), c, 80, nullptr, &guilhotina); });
    QStringList fim = comCorte.split(QStringLiteral("\r\n"));
    while (!fim.isEmpty() && fim.last().isEmpty())
        fim.removeLast();
    ASSERT_GE(fim.size(), 4);
    EXPECT_EQ(fim.mid(fim.size() - 4), (QStringList{QString(), QString(), QStringLiteral("CORTE"), QStringLiteral(".")})) << comCorte.toStdString();

    const Tabela fat = ler(FaturamentoEntregador({1, d1(), d2()}, false));
    EXPECT_EQ(fat.soma(QStringLiteral("VEN_VLRBRUTO")), R("115"));
    EXPECT_EQ(fat.soma(QStringLiteral("VDE_VLRTXENTR")), R("14"));
    EXPECT_EQ(fat.soma(QStringLiteral("VEN_VLRTOTAL")), R("127"));
    const QString fatTexto = texto([&](ArquivoImpressao &F) { TextoFatEntregador(F, cab(), fat, 80, false, nullptr); });
    EXPECT_TRUE(fatTexto.contains(QStringLiteral("4").rightJustified(7) + QStringLiteral("115,00").rightJustified(15) + QStringLiteral("14,00").rightJustified(14) +
                                  QStringLiteral("129,00").rightJustified(15) + QStringLiteral("2,00").rightJustified(14) +
                                  QStringLiteral("127,00").rightJustified(15)))
        << fatTexto.toStdString();

    const Tabela tot = ler(Gorjetas(1, d1(), d2(), true));
    ASSERT_EQ(tot.registros(), 1);
    EXPECT_EQ(tot.dinheiro(0, QStringLiteral("DELIVERY")), R("5.5"));
    EXPECT_EQ(tot.dinheiro(0, QStringLiteral("MESA")), R("1.5")) << "the cancelled table's tip never counts";
    EXPECT_EQ(tot.dinheiro(0, QStringLiteral("CARTAO")), R("0.7"));
    const Tabela dias = ler(Gorjetas(1, d1(), d3(), false));
    ASSERT_EQ(dias.registros(), 2);
    EXPECT_EQ(dias.dinheiro(1, QStringLiteral("MESA")) + dias.dinheiro(1, QStringLiteral("CARTAO")) + dias.dinheiro(1, QStringLiteral("DELIVERY")), R("4.7"));

    const Tabela ent = ler(GorjetasEntregador({1, d1(), d2()}, 0));
    ASSERT_EQ(ent.registros(), 2);
    EXPECT_EQ(ent.dinheiro(0, QStringLiteral("GORJETA")), R("3"));
    EXPECT_EQ(ent.dinheiro(1, QStringLiteral("GORJETA")), R("2.5"));
    const QString porPedido = texto([&](ArquivoImpressao &F) { TextoGorjetaEntregador(F, cab(), ler(GorjetasEntregador({1, d1(), d2()}, 1)), 1, 40, nullptr); });
    EXPECT_TRUE(porPedido.contains(QStringLiteral("Total Geral:     ").leftJustified(20) + QStringLiteral("5,50").rightJustified(20))) << porPedido.toStdString();
}

TEST_F(EquipeTest, WaiterRevenueMatchesTheItemsOfFinishedSales)
{
    FiltroGarcom f;
    f.inicial = d1();
    f.final = d2();
    const Tabela r = ler(FaturamentoGarcomResumo(f));
    ASSERT_EQ(r.registros(), 3);
    EXPECT_EQ(r.dinheiro(0, QStringLiteral("TOTAL_PRODUTO")), R("62"));
    EXPECT_EQ(r.dinheiro(1, QStringLiteral("TOTAL_PRODUTO")), R("51"));
    EXPECT_EQ(r.dinheiro(2, QStringLiteral("TOTAL_PRODUTO")), R("38"));
    const Currency itens = ler({QStringLiteral("SELECT SUM(VI.VIT_QTDE * VI.VIT_VLRUNIT) AS T FROM VENDAITEM VI JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO "
                                               "AND V.CAI_DATA = VI.CAI_DATA AND V.VEN_CONTROLE = VI.VEN_CONTROLE WHERE V.VEN_SITUACAO = 'F' "
                                               "AND VI.VIT_CANCELADO = 'N' AND VI.GAR_CODIGO > 0 AND V.LOJ_CODIGO = 1"),
                                {}})
                               .dinheiro(0, QStringLiteral("T"));
    EXPECT_EQ(r.soma(QStringLiteral("TOTAL_PRODUTO")), itens);
    EXPECT_EQ(ler(FaturamentoGarcomDia(f)).soma(QStringLiteral("TOTAL_PRODUTO")), itens);
    f.tipo = TipoVenda::Cartao;
    const Tabela p = ler(FaturamentoGarcomProduto(f));
    EXPECT_EQ(p.soma(QStringLiteral("TOTAL_PRODUTO")), R("20"));
    f.tipo.reset();
    f.garcom = 12;
    const QString dia = texto([&](ArquivoImpressao &F) { TextoGarcomDia(F, cab(), ler(FaturamentoGarcomDia(f)), 48, QStringLiteral("Garcom: 12 - DAVI"), nullptr); });
    EXPECT_TRUE(dia.contains(QStringLiteral("Total Garcom").leftJustified(15) + QStringLiteral("51,00").rightJustified(33))) << dia.toStdString();
    EXPECT_TRUE(dia.contains(QStringLiteral("Garcom: 12 - DAVI").trimmed())) << "the filter line";
}

TEST_F(EquipeTest, DetailedServiceScreenRefusesALongPeriodThenShowsAndAudits)
{
    TfrmConsTxServicoMesaDetalhado tela;
    tela.dedInicial->setText(QStringLiteral("01/03/2026"));
    tela.dedFinal->setText(QStringLiteral("01/04/2026"));
    prompter->esperarMensagem(QStringLiteral("Para o relatório detalhado, o intervalo máximo entre datas é de 31 dias."));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();

    tela.dedFinal->setText(QStringLiteral("31/03/2026"));
    tela.rgTipoVenda[2]->setChecked(true);
    (void)perfil(65, 3);
    QString mostrado;
    lerVisualizador(mostrado);
    prompter->responder(false, QStringLiteral("Confirma impressão do Relatorio de Taxa de Serviço?"));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("14,60"))) << mostrado.toStdString();
}

TEST_F(EquipeTest, ReportsMenuOpensTheStaffMenusAndTheirReports)
{
    MenuRelatorio::limpar();
    RegistrarRelatoriosEquipe();
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    TfrmMenuRelatorio menu;
    const struct
    {
        const char *botao, *tela;
    } casos[] = {{"btn7", "frmMenuConsDelivery"}, {"btnTxServico", "frmMenuRelatorioTxServicoMesa"}, {"btnFatGarcom", "frmMenuRelatorioGarcom"},
                 {"btnGorjeta", "frmConsGorjeta"}};
    for (const auto &c : casos) {
        MendroBtnMenu *b = menu.findChild<MendroBtnMenu *>(QString::fromLatin1(c.botao));
        ASSERT_NE(b, nullptr) << c.botao;
        QString aberta;
        aoAbrirModal([&aberta](QWidget *w) {
            aberta = w->objectName();
            static_cast<QDialog *>(w)->reject();
        });
        b->click();
        EXPECT_EQ(aberta, QString::fromLatin1(c.tela)) << c.botao;
    }
    const struct
    {
        const char *menu, *botao, *tela;
    } sub[] = {{"delivery", "btnPedidos", "frmConsCancelamentoDelivery"}, {"delivery", "btnFatEntregador", "frmConsFatEntregador"},
               {"delivery", "btnGorjeta", "FRMCONSGORJETAENTREGADOR"},   {"taxa", "btnPeriodo", "frmConsTxEntregaDetalhado"},
               {"taxa", "btnResumido1", "frmConsTxEntregaTxResumido"},   {"taxa", "btnResumido2", "frmConsTxEntregaResumido"},
               {"servico", "btn1", "frmConsTxServicoMesaDetalhado"},     {"servico", "btn2", "frmConsTxServicoMesaResumido"},
               {"servico", "btn3", "frmConsTxServicoMesaProduto"},       {"garcom", "btAtualizacaoProduto", "frmConsFatGarcomDetalhado"},
               {"garcom", "btComunicadorMendro", "FRMFATGARCOMRESUMIDO"}, {"garcom", "btGerarArqMovimento", "frmConsFatGarcomProduto"}};
    for (const auto &c : sub) {
        std::unique_ptr<QDialog> m;
        const QString qual = QString::fromLatin1(c.menu);
        if (qual == QLatin1String("delivery"))
            m = std::make_unique<TfrmMenuConsDelivery>();
        else if (qual == QLatin1String("taxa"))
            m = std::make_unique<TfrmMenuRelatorioTxEntrega>();
        else if (qual == QLatin1String("servico"))
            m = std::make_unique<TfrmMenuRelatorioTxServicoMesa>();
        else
            m = std::make_unique<TfrmMenuRelatorioGarcom>();
        MendroBtnMenu *b = m->findChild<MendroBtnMenu *>(QString::fromLatin1(c.botao));
        ASSERT_NE(b, nullptr) << c.botao;
        QString aberta;
        aoAbrirModal([&aberta](QWidget *w) {
            aberta = w->objectName();
            static_cast<QDialog *>(w)->reject();
        });
        b->click();
        EXPECT_EQ(aberta, QString::fromLatin1(c.tela)) << c.botao;
    }
    MenuRelatorio::limpar();
}


TEST_F(EquipeTest, TipsScreenTotalsEachSaleTypeAndPrintsTheGrid)
{
    TfrmConsGorjeta tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA 1"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    tela.btConsultarClick();
    EXPECT_EQ(tela.gridFatData->rowCount(), 2);
    EXPECT_EQ(tela.lbvdDelivery->text(), QStringLiteral("5,50"));
    EXPECT_EQ(tela.lbVdMesa->text(), QStringLiteral("1,50"));
    EXPECT_EQ(tela.lbvdCartao->text(), QStringLiteral("0,70"));
    EXPECT_EQ(tela.lbTotalGeral->text(), QStringLiteral("7,70"));
    ASSERT_TRUE(tela.btnImprimir->isEnabled());

    const QString porta = perfil(69, 3);
    prompter->responder(true, QStringLiteral("Confirma a impressão?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    QFile impresso(porta);
    ASSERT_TRUE(impresso.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(impresso.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("Totalizacao")));
    EXPECT_TRUE(texto.contains(QStringLiteral("7,70").rightJustified(11) + QStringLiteral("\r\n"))) << texto.toStdString();

    // Entering a filter drops the result.
    tela.rgFiltro[1]->setChecked(true);
    tela.dedInicial->setFocus();
    QCoreApplication::processEvents();
    tela.btConsultarClick();
    EXPECT_EQ(tela.gridFatData->rowCount(), 1) << "one totalled row";
    EXPECT_EQ(tela.lbTotalGeral->text(), QStringLiteral("7,70"));
}

// The delivery reports menu numbers its buttons 1 to 6 in reading order (the left column, then the
// right), and typing a button's number on the menu puts the keyboard on that button.
TEST_F(EquipeTest, TheDeliveryMenuNumbersItsButtonsInReadingOrderEachWithItsOwnKey)
{
    TfrmMenuConsDelivery menu;
    menu.show();
    const char *ordem[] = {"endroBtnMenu1", "btnFatEntregador", "btnPedidosGeral", "btnPedidos", "btnTaxaEntrega", "btnGorjeta"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(ordem[i]);
        MendroBtnMenu *b = menu.findChild<MendroBtnMenu *>(QString::fromLatin1(ordem[i]));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->numero(), i + 1);
        for (int tecla : {int(Qt::Key_Backspace), int(Qt::Key_Backspace), Qt::Key_1 + i}) {
            QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, tecla == Qt::Key_Backspace ? QString() : QString::number(i + 1));
            QCoreApplication::sendEvent(&menu, &e);
        }
        EXPECT_EQ(menu.focusWidget() ? menu.focusWidget()->objectName() : QString(), QString::fromLatin1(ordem[i]));
    }
}

TEST_F(EquipeTest, InHomologationTheDeliveryMenuHidesTheCourierTips)
{
    MDConfigFiscal(md).gb_SISTHMLG = true;
    TfrmMenuConsDelivery menu;
    MendroBtnMenu *gorjeta = menu.findChild<MendroBtnMenu *>(QStringLiteral("btnGorjeta"));
    ASSERT_NE(gorjeta, nullptr);
    EXPECT_FALSE(gorjeta->isVisibleTo(&menu));
    EXPECT_FALSE(gorjeta->isEnabled());
    MDConfigFiscal(md).gb_SISTHMLG = false;
    TfrmMenuConsDelivery normal;
    EXPECT_TRUE(normal.findChild<MendroBtnMenu *>(QStringLiteral("btnGorjeta"))->isVisibleTo(&normal));
}


TEST_F(EquipeTest, WaiterScreensRefuseUnknownCodesAndAProductOutsideTheGroup)
{
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 1, 'LANCHES')"));
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 2, 'BEBIDAS')"));
    executar(QStringLiteral("UPDATE CADPRODUTO SET GRP_CODIGO = 1 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10"));
    TfrmConsFatGarcomProduto tela;
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    const struct
    {
        const char *garcom, *grupo, *produto, *aviso;
    } casos[] = {{"77", "", "", "Código de garçom inexistente."},
                 {"", "9", "", "Código do Grupo de Produto inexistente."},
                 {"", "2", "10", "Código do Produto não pertencente ao grupo selecionado."},
                 {"", "", "55", "Código do Produto inexistente."}};
    for (const auto &c : casos) {
        tela.edtCodigo->setText(QString::fromLatin1(c.garcom));
        tela.edtGrupo->setText(QString::fromLatin1(c.grupo));
        tela.edtCodigoProduto->setText(QString::fromLatin1(c.produto));
        prompter->esperarMensagem(QString::fromUtf8(c.aviso));
        tela.btnConfirmarClick();
        prompter->verificarPendentes();
    }
    // Group and product known: the by-product report of the waiter's table sales.
    tela.edtCodigo->setText(QStringLiteral("11"));
    tela.edtGrupo->setText(QStringLiteral("1"));
    tela.edtCodigoProduto->setText(QStringLiteral("10"));
    QString mostrado;
    lerVisualizador(mostrado);
    prompter->responder(false, QStringLiteral("Confirma impressão do Relatorio?"));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Grupo:1 - LANCHES"))) << mostrado.toStdString();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Total Geral").leftJustified(51) + QStringLiteral("2,000").rightJustified(8) +
                                  QStringLiteral("50,00").rightJustified(21)))
        << mostrado.toStdString();
}

// The detailed delivery fee report does not check the courier again when it runs: a code typed
// and confirmed at once finds no fee and says so.
TEST_F(EquipeTest, DetailedDeliveryFeesDoNotCheckTheCourierAgain)
{
    TfrmConsTxEntregaDetalhado tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    tela.edtCodigo->setText(QStringLiteral("77"));
    prompter->esperarMensagem(QStringLiteral("Não há taxa de entrega neste período."));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
}

// Enter in the opening field confirms the detailed fee report but only moves on in the summary by
// fee value and in the cancelled orders.
TEST_F(EquipeTest, EnterInTheOpeningConfirmsOnlyWhereTheReportSaysSo)
{
    const struct
    {
        const char *nome;
        std::function<std::unique_ptr<Relatorios::TelaRelatorio>()> criar;
        bool confirma;
    } casos[] = {
        {"detailed fees", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxEntregaDetalhado>()); }, true},
        {"fees by value", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxEntregaTxResumido>()); }, false},
        {"cancelled orders", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsCancelamentoDelivery>()); }, false},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        std::unique_ptr<Relatorios::TelaRelatorio> tela = k.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela->cbxLoja->setCurrentIndex(0);
        tela->dedInicial->setText(QStringLiteral("31/02/2026"));
        tela->show();
        tela->activateWindow();
        QCoreApplication::processEvents();
        auto *abertura = tela->findChild<QLineEdit *>(QStringLiteral("edtAbertura"));
        ASSERT_TRUE(abertura);
        abertura->setFocus();
        QCoreApplication::processEvents();
        if (k.confirma)
            prompter->esperarMensagem(QStringLiteral("Data inicial inválida."));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(tela.get(), &enter);
        prompter->verificarPendentes();
        if (!k.confirma)
            EXPECT_NE(tela->focusWidget(), abertura) << "the focus moves on";
    }
}

} // namespace equipe_teste
