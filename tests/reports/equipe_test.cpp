// The service staff reports over the days of VendasFixture, with waiters and couriers added and
// worked out by hand:
//
//   waiters 11 CARLA, 12 DAVI, 13 ELIS; couriers 21 FABIO, 22 GIL
//   d1 table 2 (gross 26,00, charge 2,60): 20,00 by CARLA, 6,00 by DAVI -> shares 2,00 and 0,60
//   d2 card 1 (its own charge 1,20) with card 2 joined into it (its charge 0,80 left on its own
//   row, its 8,00 item moved onto card 1, its gross 0): gross 20,00, charge 2,00:
//   12,00 by CARLA -> 1,20, 8,00 by ELIS -> 0,80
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
#include "printing/tImpressora.h"
#include "printing/Untfuncoes_impressora.h"
#include "reports/Desempenho.h"
#include "reports/MenuRelatorio.h"
#include "reports/VendasModo.h"
#include "reports/ui/TfrmFatVenda.h"
#include "reports/ui/TfrmConsMovProdOperadorData.h"
#include "reports/ui/TfrmControle.h"
#include "reports/staff/Equipe.h"
#include "reports/staff/TextoEquipe.h"
#include "reports/staff/ui/MenusEquipe.h"
#include "reports/staff/ui/TelasEquipe.h"
#include "reports/ui/TfrmMenus.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TfrmPesquisar.h"
#include "support/Apoio.h"
#include "core/db/FbClient.h"
#include "support/Modal.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QValidator>
#include <QRadioButton>
#include <algorithm>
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
        // Card 2 joined into card 1 as the join leaves them: its item on card 1, its gross 0.
        executar(QStringLiteral("UPDATE VENDAITEM SET VEN_CONTROLE = 1, VIT_NUMLANCTO = 2 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 2"),
                 {{"D", d2()}});
        executar(QStringLiteral("UPDATE VENDA SET VEN_VLRBRUTO = 20, VEN_VLRTOTAL = 20 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 1"),
                 {{"D", d2()}});
        executar(QStringLiteral("UPDATE VENDA SET VEN_VLRBRUTO = 0, VEN_VLRTOTAL = 0 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 2"),
                 {{"D", d2()}});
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
    // With the charge as an item, the summary leaves out table 12, closed without a charge; as a
    // surcharge it counts there with a share of 0.
    const auto temMesa12 = [&] {
        for (const ItemServico &it : itens(TipoVenda::Mesa, true))
            if (it.venda == 12)
                return true;
        return false;
    };
    EXPECT_FALSE(temMesa12());
    definirConfig("CFG_MESTIPOTXSERVICO", "A");
    EXPECT_TRUE(temMesa12());

    // With the charge a surcharge today, the table closed with the charge as an item keeps its
    // charge, and an item of the service product is no waiter's item either way: where the table
    // also has a surcharge, the surcharge is the charge and the item adds nothing.
    this->mesa(d3(), 21, "F", "58", "6", "0");
    item(1, d3(), 21, 1, "1", "48", "21:00:00");
    garcom(d3(), 21, 1, 11);
    item(1, d3(), 21, 2, "1", "4", "21:05:00");
    executar(QStringLiteral("UPDATE VENDAITEM SET PRO_CODIGO = 99 WHERE CAI_DATA = :D AND VEN_CONTROLE = 21 AND VIT_NUMLANCTO = 2"), {{"D", d3()}});
    const std::vector<ItemServico> comAcrescimo = ItensServico(f, ModosTaxa::Atuais()).value();
    for (const ItemServico &it : comAcrescimo)
        EXPECT_NE(it.produto_, 99) << it.venda;
    const std::vector<LinhaServico> porGarcom = ServicoPorGarcom(comAcrescimo);
    ASSERT_EQ(porGarcom.size(), 3u);
    EXPECT_EQ(somaTaxa(porGarcom), R("16")) << "10,00 as an item on table 20 and the 6,00 surcharge of table 21";
    for (const LinhaServico &l : porGarcom)
        if (l.garcom == 11) {
            EXPECT_EQ(l.taxa, R("9.34"));
            EXPECT_EQ(l.mesa, R("81.33")) << "33,33 and 48,00: neither service item";
            EXPECT_EQ(l.vendas, 2);
        }
}

// A sale is its cash date and control number: two tables of one waiter under the same control
// number on two days are two sales in the count and in the ticket. Counting control numbers
// alone over the period would take them for one and double the ticket.
TEST_F(EquipeTest, TheSameControlNumberOnTwoDaysCountsAsTwoSales)
{
    executar(QStringLiteral("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_GARCOM) VALUES (1, 14, 'HUGO', 'S', 'S')"));
    const struct
    {
        QDate dia;
        const char *valor, *servico;
    } mesas[] = {{d1(), "30", "3"}, {d3(), "10", "1"}};
    for (const auto &m : mesas) {
        mesa(m.dia, 77, "F", m.valor, m.servico, "0");
        item(1, m.dia, 77, 1, "1", m.valor, "20:00:00");
        garcom(m.dia, 77, 1, 14);
    }
    const auto dele = [](const std::vector<LinhaServico> &linhas) {
        for (const LinhaServico &l : linhas)
            if (l.garcom == 14)
                return l;
        ADD_FAILURE() << "waiter 14 not listed";
        return LinhaServico();
    };
    for (const bool resumo : {false, true}) {
        SCOPED_TRACE(resumo ? "summary" : "by product");
        const std::vector<ItemServico> doPeriodo = itens(TipoVenda::Mesa, resumo);
        const LinhaServico l = resumo ? dele(ServicoPorGarcom(doPeriodo)) : dele(ServicoPorProduto(doPeriodo));
        EXPECT_EQ(l.vendas, 2);
        EXPECT_EQ(l.taxa, R("4"));
        EXPECT_EQ(l.ticket, R("20")) << "40,00 over two tables";
    }
}

TEST_F(EquipeTest, OnlyTheSummaryLeavesTheFixedProductsOutOfTheWaitersItems)
{
    item(1, d1(), 2, 3, "1", "4", "12:00:00");
    garcom(d1(), 2, 3, 11);
    executar(QStringLiteral("UPDATE VENDAITEM SET PRO_CODIGO = 94577 WHERE CAI_DATA = :D AND VEN_CONTROLE = 2 AND VIT_NUMLANCTO = 3"), {{"D", d1()}});
    FiltroServico f;
    f.inicial = f.final = d1();
    for (const bool resumo : {false, true}) {
        SCOPED_TRACE(resumo ? "summary" : "detailed and by product");
        f.foraProdutosFixos = resumo;
        const std::vector<ItemServico> doDia = ItensServico(f, ModosTaxa::Atuais()).value();
        bool temFixo = false;
        for (const ItemServico &it : doDia)
            temFixo = temFixo || it.produto_ == 94577;
        EXPECT_EQ(temFixo, !resumo);
        EXPECT_EQ(somaTaxa(ServicoPorGarcom(doDia)), R("2.6"));
    }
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
    f.porcentagemAte = std::nullopt;
    EXPECT_EQ(somaTaxa(ServicoPorGarcom(ItensServico(f, ModosTaxa::Atuais()).value())), R("14.6"));
    // A decimal bound: 10,5 % leaves out table 2 and the card (10 %), keeps table 10 (11,11 %).
    f.porcentagemDe = Currency::fromString(QStringLiteral("10,5"));
    EXPECT_EQ(somaTaxa(ServicoPorGarcom(ItensServico(f, ModosTaxa::Atuais()).value())), R("10"));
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

// The summaries of the delivery fees and the service charge keep the viewer's file in the root of
// drive C: (the data folder here); the detailed service report keeps it in the temporary report
// folder. Either way it is gone once the confirm ends.
TEST_F(EquipeTest, SummaryFilesLieInTheRootOfTheDriveAndDetailedOnesInTheReportFolder)
{
    const QString temporaria = pasta.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporaria));
    md.sPathTMPRelatorio = temporaria + QLatin1Char('/');
    using Cria = std::function<std::unique_ptr<TelaEquipe>()>;
    const struct
    {
        const char *nome;
        Cria criar;
        int relatorio;
        const char *arquivo, *pergunta;
        bool naRaiz;
    } casos[] = {
        {"delivery fees by value", [] { return std::unique_ptr<TelaEquipe>(std::make_unique<TfrmConsTxEntregaTxResumido>()); }, 63, "RELTXTXRESUMIDO.TXT",
         "Confirma impressão do Relatorio de Taxa de Entrega?", true},
        {"delivery fees per courier", [] { return std::unique_ptr<TelaEquipe>(std::make_unique<TfrmConsTxEntregaResumido>()); }, 64, "RELTXRESUMIDO.TXT",
         "Confirma impressão do Relatorio de Taxa de Entrega?", true},
        {"service charge summary", [] { return std::unique_ptr<TelaEquipe>(std::make_unique<TfrmConsTxServicoMesaResumido>()); }, 66,
         "RELTXSERVICORESUMIDO.TXT", "Confirma impressão do Relatorio de Taxa de Servico?", true},
        {"service charge by product", [] { return std::unique_ptr<TelaEquipe>(std::make_unique<TfrmConsTxServicoMesaProduto>()); }, 67,
         "RELTXSERVICOPRODUTO.TXT", "Confirma impressão do Relatorio de Taxa de Serviço?", true},
        {"service charge, detailed", [] { return std::unique_ptr<TelaEquipe>(std::make_unique<TfrmConsTxServicoMesaDetalhado>()); }, 65,
         "RELTXSERVICODETALHADO.TXT", "Confirma impressão do Relatorio de Taxa de Serviço?", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString esperado = QDir(c.naRaiz ? md.sPathDados : temporaria).filePath(QString::fromLatin1(c.arquivo));
        const QString outro = QDir(c.naRaiz ? temporaria : md.sPathDados).filePath(QString::fromLatin1(c.arquivo));
        std::unique_ptr<TelaEquipe> tela = c.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela->cbxLoja->setCurrentIndex(0);
        tela->dedInicial->setText(dma(d1()));
        tela->dedFinal->setText(dma(d2()));
        (void)perfil(c.relatorio, 3);
        bool visto = false;
        aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [&](QWidget *v) {
            visto = true;
            EXPECT_TRUE(QFile::exists(esperado)) << esperado.toStdString();
            EXPECT_FALSE(QFile::exists(outro));
            static_cast<QDialog *>(v)->accept();
        });
        prompter->responder(false, QString::fromUtf8(c.pergunta));
        tela->btnConfirmarClick();
        prompter->verificarPendentes();
        EXPECT_TRUE(visto);
        EXPECT_FALSE(QFile::exists(esperado)) << "deleted at the end";
    }
}

// A store whose service charge reports print through a template: the template gets this run's
// lines (the charge is split over the items here), not whatever its own SQL holds.
TEST_F(EquipeTest, ServiceChargeTemplatesPrintTheLinesOfThisRun)
{
    md.sPathExecApli = pasta.path();
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("Relatorios")));
    QFile modelo(pasta.filePath(QStringLiteral("Relatorios/Servico.json")));
    ASSERT_TRUE(modelo.open(QIODevice::WriteOnly));
    modelo.write(R"({"titulo": "{pTITULO}", "sql": "SELECT 'MODELO' AS GARCOM, 99 AS TAXA FROM RDB$DATABASE",
                     "parametros": {"pTITULO": "texto"},
                     "colunas": [{"campo": "GARCOM"}, {"campo": "TAXA"}, {"campo": "PRODUTO"}, {"campo": "CAI_DATA"}]})");
    modelo.close();
    executar(QStringLiteral("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TIPOCOLUNA, IMP_WINDOWS) VALUES (1, 29, 'SISTEMA', 3, 'S')"));
    executar(QStringLiteral("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 1, 29, 'lp:')"));
    const struct
    {
        int relatorio;
        std::function<std::unique_ptr<TelaServico>()> tela;
        int linhas;     // the lines of the text report for the same run
        QString marca;  // a value only these lines hold
    } casos[] = {
        {65, [] { return std::make_unique<TfrmConsTxServicoMesaDetalhado>(); }, int(ServicoPorDia(itens(TipoVenda::Ambos)).size()), dma(d2())},
        {66, [] { return std::make_unique<TfrmConsTxServicoMesaResumido>(); }, int(ServicoPorGarcom(itens(TipoVenda::Ambos)).size()),
         QStringLiteral("ELIS")},
        {67, [] { return std::make_unique<TfrmConsTxServicoMesaProduto>(); }, int(ServicoPorProduto(itens(TipoVenda::Ambos)).size()),
         QStringLiteral("CARLA")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.relatorio);
        executar(QStringLiteral("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO, REL_ARQUIVO, REL_PREVIEW) "
                                "VALUES (1, :R, 'SERVICO', 'Servico.json', 'S') MATCHING (LOJ_CODIGO, REL_CODIGO)"),
                 {{"R", c.relatorio}});
        executar(QStringLiteral("UPDATE OR INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, :R, 1, 29) "
                                "MATCHING (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO)"),
                 {{"R", c.relatorio}});
        const std::unique_ptr<TelaServico> tela = c.tela();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA 1"));
        tela->cbxLoja->setCurrentIndex(0);
        tela->dedInicial->setText(dma(d1()));
        tela->dedFinal->setText(dma(d2()));
        tela->rgTipoVenda[2]->setChecked(true);
        bool mostrado = false;
        aoAbrirModal(QStringLiteral("frmRelatorioWindows"), [&](QWidget *w) {
            mostrado = true;
            static_cast<QDialog *>(w)->reject();
        });
        tela->btnConfirmarClick();
        prompter->verificarPendentes();
        EXPECT_TRUE(mostrado);
        ASSERT_GT(c.linhas, 1);
        EXPECT_EQ(Untfuncoes::Report().registros(), c.linhas);
        const QString html = Untfuncoes::Report().html();
        EXPECT_FALSE(html.contains(QStringLiteral("MODELO"))) << html.toStdString();
        EXPECT_TRUE(html.contains(c.marca)) << html.toStdString();
    }
}

TEST_F(EquipeTest, ReportsMenuOpensTheStaffMenusAndTheirReports)
{
    MenuRelatorio::limpar();
    RegistrarRelatoriosEquipe();
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    // The user has no store for these forms: the combo shows none, and a screen that opens on the
    // store worked on says so as it shows.
    prompter->permitirMensagem(QStringLiteral("Selecione uma loja."));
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
    // "Totalizado" has no date: its column stays hidden after the consult, and comes back with
    // "Por data" and its next consult.
    EXPECT_TRUE(tela.gridFatData->isColumnHidden(0));
    tela.btConsultarClick();
    EXPECT_TRUE(tela.gridFatData->isColumnHidden(0)) << "a second consult";
    tela.rgFiltro[0]->setChecked(true);
    tela.btConsultarClick();
    EXPECT_EQ(tela.gridFatData->rowCount(), 2);
    EXPECT_FALSE(tela.gridFatData->isColumnHidden(0));
}

// The delivery reports menu: the revenue listing and the courier revenue head the left column but
// are created last, numbered 06 and 05 (each its own number: 05 twice left the listing beyond the
// digits' reach); the digits find the first button created with the number typed (two digits
// make a code), and the first button created has the focus when it opens.
TEST_F(EquipeTest, TheDeliveryMenuFindsItsButtonsByTwoDigitCodesInCreationOrder)
{
    const struct
    {
        const char *digitos, *botao;
    } casos[] = {{"", "btnPedidosGeral"}, // where the menu opens
                 {"05", "btnFatEntregador"}, {"06", "endroBtnMenu1"}, {"02", "btnPedidos"}, {"04", "btnGorjeta"},
                 {"3", "btnPedidosGeral"}, // no button's code
                 {"040", "btnPedidosGeral"}, // the third digit starts a new code: 0 finds the first button created
                 {"023", "btnPedidos"}};     // 0, 2 finds 02; the 3 starts a new code that finds nothing
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitos);
        TfrmMenuConsDelivery menu;
        menu.show();
        menu.activateWindow();
        QCoreApplication::processEvents();
        for (const char *d = c.digitos; *d; ++d) {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_0 + (*d - '0'), Qt::NoModifier, QString(QLatin1Char(*d)));
            QCoreApplication::sendEvent(&menu, &e);
        }
        EXPECT_EQ(menu.focusWidget() ? menu.focusWidget()->objectName() : QString(), QString::fromLatin1(c.botao));
    }
    TfrmMenuConsDelivery menu;
    menu.show();
    // The places: the revenue listing, the courier revenue and the order times down the left.
    const auto botao = [&](const char *nome) { return menu.findChild<MendroBtnMenu *>(QString::fromLatin1(nome)); };
    const auto lugar = [&](const char *nome) { return botao(nome)->mapTo(&menu, QPoint(0, 0)); };
    EXPECT_EQ(lugar("endroBtnMenu1").x(), lugar("btnPedidosGeral").x());
    EXPECT_LT(lugar("endroBtnMenu1").y(), lugar("btnFatEntregador").y());
    EXPECT_LT(lugar("btnFatEntregador").y(), lugar("btnPedidosGeral").y());
    EXPECT_EQ(lugar("btnPedidos").y(), lugar("endroBtnMenu1").y());
    EXPECT_GT(lugar("btnPedidos").x(), lugar("endroBtnMenu1").x());
    EXPECT_EQ(botao("endroBtnMenu1")->codigo(), QStringLiteral("06"));
    EXPECT_EQ(botao("btnFatEntregador")->codigo(), QStringLiteral("05"));
}

// The service charge menu is created from 03 up: a lone 0 finds 03, while 01 heads the column
// and the tab order and has the focus when the menu opens. It takes the colours of the button that
// opened it.
TEST_F(EquipeTest, TheServiceMenuStartsOnItsFirstPlaceAndTakesTheCallersColours)
{
    QWidget chamador;
    auto *origem = new MendroBtnMenu(QStringLiteral("15"), QStringLiteral("Taxa de serviço"), &chamador);
    origem->setCores(QColor(Qt::darkGreen), QColor(Qt::yellow));
    chamador.show();
    chamador.activateWindow();
    origem->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), origem);
    TfrmMenuRelatorioTxServicoMesa menu;
    menu.show();
    menu.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(menu.focusWidget() ? menu.focusWidget()->objectName() : QString(), QStringLiteral("btn1"));
    for (MendroBtnMenu *b : menu.findChildren<MendroBtnMenu *>()) {
        EXPECT_EQ(b->cor(), QColor(Qt::darkGreen)) << b->objectName().toStdString();
        EXPECT_EQ(b->corDestaque(), QColor(Qt::yellow));
    }
    QKeyEvent zero(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    QCoreApplication::sendEvent(&menu, &zero);
    EXPECT_EQ(menu.focusWidget()->objectName(), QStringLiteral("btn3"));
    const auto y = [&](const char *nome) { return menu.findChild<MendroBtnMenu *>(QString::fromLatin1(nome))->mapTo(&menu, QPoint(0, 0)).y(); };
    EXPECT_LT(y("btn1"), y("btn2"));
    EXPECT_LT(y("btn2"), y("btn3"));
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

// Courier tips: "Confirmar [F6]" reports on the code typed, an inactive courier's past tips too;
// the viewer's copy ends on the cutter's tail as the printed one does; per order, a new courier's
// line is ruled off from his orders.
TEST_F(EquipeTest, CourierTipsReportTheTypedCodeAndTheViewerEndsOnTheCutter)
{
    md.sPathTMPRelatorio = pasta.path();
    executar(QStringLiteral("UPDATE CADFUNCIONARIO SET FUN_ATIVO = 'N' WHERE LOJ_CODIGO = 1 AND FUN_CODIGO = 21"));
    (void)perfil(72, 3);
    executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_AJUSTBOB = 2, IMP_CMDGUILHOTINA = '27,109' WHERE LOJ_CODIGO = 1 AND IMP_CODIGO = 3"));
    TfrmConsGorjetaEntregador tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    tela.edtEntregador->setText(QStringLiteral("21"));
    QString mostrado;
    lerVisualizador(mostrado);
    prompter->responder(false, QStringLiteral("Confirma impressão do Relatório de Gorjeta de entregador?"));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("FABIO"))) << mostrado.toStdString();
    EXPECT_TRUE(mostrado.contains(QRegularExpression(QStringLiteral("-\n\n\n[^\n]+\n\\.\n?$")))) << mostrado.toStdString();

    const QString porPedido = texto([&](ArquivoImpressao &F) { TextoGorjetaEntregador(F, cab(), ler(GorjetasEntregador({1, d1(), d2()}, 1)), 1, 40, nullptr); });
    EXPECT_TRUE(porPedido.contains(QRegularExpression(QStringLiteral("\nEntregador: 22 - GIL *\r?\n-{40}\r?\n")))) << porPedido.toStdString();
}

// Courier tips, per order: a date line only where the cash date changes, a new courier or not;
// per courier and date: one courier's total is not repeated above the grand total.
TEST_F(EquipeTest, CourierTipLinesFollowTheDatesAndASingleCourierHasOneTotal)
{
    entrega(d1(), 35, "F", 22, "5", "10", "0", "10", "1", 906);
    const QString porPedido = texto([&](ArquivoImpressao &F) { TextoGorjetaEntregador(F, cab(), ler(GorjetasEntregador({1, d1(), d2()}, 1)), 1, 40, nullptr); });
    EXPECT_TRUE(porPedido.contains(QStringLiteral("\n") + QStringLiteral("906").rightJustified(20) + QStringLiteral("1,00").rightJustified(20)))
        << porPedido.toStdString();
    EXPECT_TRUE(porPedido.contains(dma(d2()).leftJustified(10) + QStringLiteral("903").rightJustified(10))) << porPedido.toStdString();
    EXPECT_EQ(porPedido.count(QStringLiteral("Total do Entregador:")), 2);

    const struct
    {
        int entregador;
        int totais;
    } casos[] = {{21, 0}, {-1, 2}};
    for (const auto &c : casos) {
        const QString porData = texto([&](ArquivoImpressao &F) {
            TextoGorjetaEntregador(F, cab(), ler(GorjetasEntregador({1, d1(), d2(), c.entregador}, 2)), 2, 40, nullptr);
        });
        EXPECT_EQ(porData.count(QStringLiteral("Total do Entregador:")), c.totais) << porData.toStdString();
        EXPECT_EQ(porData.count(QStringLiteral("Total Geral:")), 1);
    }
}

// Courier tips per courier and date, on the printer: each row's page-break check comes before the
// lines of a courier change, so a change that finds the page full puts the last courier's total and
// the new courier's name on the next page, with his first date.
TEST_F(EquipeTest, CourierTipsByDateBreakThePageBeforeACourierChange)
{
    tImpressora imp;
    for (int primeiros = 40; primeiros <= 70; ++primeiros) {
        SCOPED_TRACE(primeiros);
        Relatorios::Tabela t;
        t.campos = {QStringLiteral("LOJ_CODIGO"), QStringLiteral("ENT_CODIGO"), QStringLiteral("CAI_DATA"), QStringLiteral("ENTREGADOR"),
                    QStringLiteral("GORJETA")};
        for (int i = 0; i < primeiros; ++i)
            t.linhas.push_back({1, 1, d1().addDays(i), QStringLiteral("ANA"), Currency(1)});
        t.linhas.push_back({1, 2, d1(), QStringLiteral("BETO"), Currency(2)});
        const QString escrito = texto([&](ArquivoImpressao &F) { TextoGorjetaEntregador(F, cab(), t, 2, 40, &imp); });
        const QStringList paginas = escrito.split(Untfuncoes::EjectImpressora());
        const auto pagina = std::find_if(paginas.begin(), paginas.end(), [](const QString &p) { return p.contains(QStringLiteral("2 - BETO")); });
        ASSERT_NE(pagina, paginas.end());
        const int nome = int(pagina->indexOf(QStringLiteral("2 - BETO")));
        EXPECT_GT(pagina->indexOf(dma(d1()), nome), nome) << "the new courier's first date on his page";
        EXPECT_LT(pagina->indexOf(QStringLiteral("Total do Entregador:")), nome) << "the last courier's total on the same page";
        EXPECT_GE(pagina->indexOf(QStringLiteral("Total do Entregador:")), 0);
    }
}

// The screens whose store choice changes nothing: the combo stays enabled for a user of one store,
// picking a store leaves the program's store and the focus alone, and entering a code field makes
// no store check.
TEST_F(EquipeTest, ScreensWithoutStoreClickLeaveTheProgramsStoreAlone)
{
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    using Cria = std::function<std::unique_ptr<Relatorios::TelaRelatorio>()>;
    const struct
    {
        const char *nome;
        Cria criar;
        const char *codigo; // a code field entered without a store, or none
    } casos[] = {
        {"tips", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsGorjeta>()); }, nullptr},
        {"movement by operator and date", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsMovProdOperadorData>()); }, "edtOperador"},
        {"movement by hour", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsMovProdutoHora>()); }, nullptr},
        {"pre-registered discounts", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsDescPreCad>()); }, "edtPDV"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        md.iLOJ_CODIGO = 0;
        std::unique_ptr<Relatorios::TelaRelatorio> tela = c.criar();
        tela->show();
        tela->activateWindow();
        QCoreApplication::processEvents();
        if (c.codigo) {
            auto *campo = tela->findChild<QWidget *>(QString::fromLatin1(c.codigo));
            ASSERT_TRUE(campo);
            campo->setFocus(); // no "Selecione uma loja." (an unexpected box fails the test)
            QCoreApplication::processEvents();
            prompter->verificarPendentes();
            EXPECT_EQ(tela->focusWidget(), campo);
        }
        if (std::string(c.nome) == "pre-registered discounts")
            continue; // this screen has its own store choice
        md.bMultiLoja = false;
        ASSERT_TRUE(tela->PopularLojas());
        md.bMultiLoja = true;
        EXPECT_TRUE(tela->cbxLoja->isEnabled());
        tela->cbxLoja->setCurrentIndex(0);
        tela->cbxLoja->setFocus();
        emit tela->cbxLoja->activated(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(md.iLOJ_CODIGO, 0);
        EXPECT_EQ(tela->focusWidget(), tela->cbxLoja);
    }
}

// Movement by hour: Enter in the final date moves on. Pre-registered discounts: F6 and F7 act with
// a modifier held as well.
TEST_F(EquipeTest, MovementByHourEnterInTheFinalDateMovesOnAndDiscountsKeysTakeModifiers)
{
    TfrmConsMovProdutoHora hora;
    hora.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    hora.cbxLoja->setCurrentIndex(0);
    hora.show();
    hora.activateWindow();
    hora.dedFinal->setFocus();
    ASSERT_TRUE(esperarFoco(hora.dedFinal));
    tecla(hora.dedFinal, Qt::Key_Return); // no consult: no message
    prompter->verificarPendentes();
    EXPECT_NE(hora.focusWidget(), hora.dedFinal);

    TfrmConsDescPreCad desconto;
    desconto.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    desconto.cbxLoja->setCurrentIndex(0);
    desconto.dedInicial->setText(QStringLiteral("31/02/2026"));
    desconto.show();
    desconto.activateWindow();
    desconto.dedFinal->setFocus();
    prompter->esperarMensagem(QStringLiteral("Data inicial inválida."));
    tecla(desconto.dedFinal, Qt::Key_F6, Qt::ControlModifier);
    prompter->verificarPendentes();
    tecla(desconto.dedFinal, Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_FALSE(desconto.isVisible());
}

// The report frame on every screen: a user of one store works on it without choosing (the tips
// screen offers the combo all the same); choosing a store makes it the store worked on and moves
// on to the initial date; a code field entered with no store chosen sends the operator back to
// the combo (the courier tips check nothing there); the report's text is written behind the wait
// box, closed before it is shown.
TEST_F(EquipeTest, TheFrameRulesHoldOnEveryReportScreen)
{
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    md.bMultiLoja = false;
    TfrmFatVenda listagem(VendasModo::Modo::Delivery);
    ASSERT_TRUE(listagem.PopularLojas());
    EXPECT_FALSE(listagem.cbxLoja->isEnabled());
    TfrmConsGorjeta gorjeta;
    ASSERT_TRUE(gorjeta.PopularLojas());
    EXPECT_TRUE(gorjeta.cbxLoja->isEnabled());
    md.bMultiLoja = true;

    TfrmFatVenda tela(VendasModo::Modo::Delivery);
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.show();
    tela.activateWindow();
    tela.cbxLoja->setFocus();
    QCoreApplication::processEvents();
    md.iLOJ_CODIGO = 0;
    emit tela.cbxLoja->activated(0);
    EXPECT_EQ(md.iLOJ_CODIGO, 1);
    EXPECT_EQ(tela.focusWidget(), tela.dedInicial);
    md.iLOJ_CODIGO = 1;

    const struct
    {
        const char *nome;
        std::function<std::unique_ptr<Relatorios::TelaRelatorio>()> criar;
        const char *campo;
        bool avisa;
    } casos[] = {
        {"waiter code", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsFatGarcomDetalhado>()); }, "edtCodigo", true},
        {"courier code", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsGorjetaEntregador>()); }, "edtEntregador", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<Relatorios::TelaRelatorio> semLoja = c.criar();
        semLoja->show();
        semLoja->activateWindow();
        QCoreApplication::processEvents();
        auto *campo = semLoja->findChild<QLineEdit *>(QString::fromLatin1(c.campo));
        ASSERT_TRUE(campo);
        if (c.avisa)
            prompter->esperarMensagem(QStringLiteral("Selecione uma loja."));
        campo->setFocus();
        QCoreApplication::processEvents();
        prompter->verificarPendentes();
        EXPECT_EQ(semLoja->focusWidget() == semLoja->cbxLoja, c.avisa);
    }

    TfrmConsTxServicoMesaResumido resumo;
    resumo.dedInicial->setText(dma(d1()));
    resumo.dedFinal->setText(dma(d2()));
    (void)perfil(66, 3);
    prompter->limpar();
    bool esperaFechada = false, esperaMostrada = false;
    aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [&](QWidget *v) {
        const auto &m = prompter->mensagens;
        for (size_t i = 0; i < m.size(); ++i)
            if (m[i].exibir && !m[i].modal && m[i].texto == QLatin1String("Aguarde, processando...")) {
                esperaMostrada = true;
                esperaFechada = !prompter->fechamentos.empty() && prompter->fechamentos.back() >= i + 1;
            }
        static_cast<QDialog *>(v)->accept();
    });
    prompter->responder(false, QStringLiteral("Confirma impressão do Relatorio de Taxa de Servico?"));
    resumo.btnConfirmarClick();
    prompter->verificarPendentes();
    EXPECT_TRUE(esperaMostrada);
    EXPECT_TRUE(esperaFechada) << "closed before the viewer";
}

// The printed copy ends with the thermal roll's feed and the cutter command; the service charge
// reports and the waiters' products end on the command, the others add a "." line after it.
TEST_F(EquipeTest, PrintedCopiesEndOnTheCutterCommandWhereTheReportSaysSo)
{
    tImpressora imp;
    imp.Termica = QStringLiteral("S");
    imp.AjusteBobina = 2;
    imp.CMDGuilhotina = QStringLiteral("CORTE");
    FiltroGarcom g;
    g.inicial = d1();
    g.final = d2();
    const Tabela produtos = ler(FaturamentoGarcomProduto(g)), dias = ler(FaturamentoGarcomDia(g));
    const std::vector<LinhaServico> servico = ServicoPorGarcom(itens(TipoVenda::Ambos));
    const struct
    {
        const char *nome;
        std::function<void(ArquivoImpressao &)> escrever;
        bool ponto;
    } casos[] = {
        {"waiters by product", [&](ArquivoImpressao &F) { TextoGarcomProduto(F, cab(), produtos, 40, TipoVenda::Ambos, {}, &imp); }, false},
        {"service summary", [&](ArquivoImpressao &F) { TextoServicoResumo(F, cab(), servico, TipoVenda::Ambos, &imp); }, false},
        {"service by day", [&](ArquivoImpressao &F) { TextoServicoDia(F, cab(), ServicoPorDia(itens(TipoVenda::Ambos)), TipoVenda::Ambos, &imp); }, false},
        {"waiters by day", [&](ArquivoImpressao &F) { TextoGarcomDia(F, cab(), dias, 40, QString(), &imp); }, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList linhas = texto(c.escrever).split(QRegularExpression(QStringLiteral("\\r?\\n")));
        while (!linhas.isEmpty() && linhas.back().isEmpty())
            linhas.pop_back();
        ASSERT_GE(linhas.size(), 4);
        const QStringList fim = linhas.mid(linhas.size() - (c.ponto ? 4 : 3));
        EXPECT_EQ(fim, c.ponto ? QStringList({QStringLiteral(" "), QStringLiteral("."), QStringLiteral("CORTE"), QStringLiteral(".")})
                               : QStringList({QStringLiteral(" "), QStringLiteral("."), QStringLiteral("CORTE")}))
            << fim.join(QLatin1Char('|')).toStdString();
    }
}

// The detailed waiter revenue checks the waiter once the dates are valid and before their order;
// the detailed service charge does not check its waiter again, so an unknown code finds nothing.
TEST_F(EquipeTest, WaiterChecksComeWhereEachReportPutsThem)
{
    const struct
    {
        const char *inicial, *final, *aviso;
    } casos[] = {{"31/02/2026", "", "Data inicial inválida."}, {"", "31/02/2026", "Data final inválida."}, {"", "", "Código de garçom inexistente."}};
    for (const auto &c : casos) {
        TfrmConsFatGarcomDetalhado tela;
        tela.dedInicial->setText(*c.inicial ? QString::fromLatin1(c.inicial) : dma(d2()));
        tela.dedFinal->setText(*c.final ? QString::fromLatin1(c.final) : dma(d1())); // reversed
        tela.edtCodigo->setText(QStringLiteral("77"));
        prompter->esperarMensagem(QString::fromUtf8(c.aviso));
        tela.btnConfirmarClick();
        prompter->verificarPendentes();
    }
    TfrmConsTxServicoMesaDetalhado servico;
    servico.dedInicial->setText(dma(d1()));
    servico.dedFinal->setText(dma(d2()));
    servico.edtCodigo->setText(QStringLiteral("77"));
    prompter->esperarMensagem(QStringLiteral("Não há taxa de serviço neste período."));
    servico.btnConfirmarClick();
    prompter->verificarPendentes();
}

// The service charge by product offers its products only once the group typed is known.
TEST_F(EquipeTest, ServiceProductLookupWaitsForAKnownGroup)
{
    bool aberta = false;
    aoAbrirModalSempre(QStringLiteral("frmPesquisar"), [](QWidget *) { return true; }, [&](QWidget *w) {
        aberta = true;
        w->close();
    });
    TfrmConsTxServicoMesaProduto tela;
    TfrmConsFatGarcomProduto garcons;
    for (Relatorios::TelaRelatorio *t : {static_cast<Relatorios::TelaRelatorio *>(&tela), static_cast<Relatorios::TelaRelatorio *>(&garcons)}) {
        t->findChild<QLineEdit *>(QStringLiteral("edtGrupo"))->setText(QStringLiteral("9"));
        auto *botao = t->findChild<QPushButton *>(QStringLiteral("btnCodigoProduto"));
        ASSERT_TRUE(botao);
        prompter->esperarMensagem(QStringLiteral("Código do Grupo de Produto inexistente."));
        botao->click();
        prompter->verificarPendentes();
        EXPECT_FALSE(aberta);
    }
    // The percentages of this screen take six characters with a decimal comma.
    EXPECT_EQ(tela.edtPorcTxServIni->maxLength(), 6);
    QString t = QStringLiteral("10,5");
    int pos = 0;
    EXPECT_EQ(tela.edtPorcTxServIni->validator()->validate(t, pos), QValidator::Acceptable);
    TfrmConsTxServicoMesaResumido resumo;
    EXPECT_EQ(resumo.edtPorcTxServIni->maxLength(), 2);
    EXPECT_NE(resumo.edtPorcTxServIni->validator()->validate(t, pos), QValidator::Acceptable);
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
        {"courier tips", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsGorjetaEntregador>()); }, false},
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
        if (!k.confirma) {
            EXPECT_NE(tela->focusWidget(), abertura) << "the focus moves on";
        }
    }
}

// Enter in the final date confirms on the service charge reports only; elsewhere it moves on.
TEST_F(EquipeTest, EnterInTheFinalDateConfirmsOnlyWhereTheReportSaysSo)
{
    using Cria = std::function<std::unique_ptr<Relatorios::TelaRelatorio>()>;
    const struct
    {
        const char *nome;
        Cria criar;
        bool confirma;
    } casos[] = {
        {"detailed fees", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxEntregaDetalhado>()); }, false},
        {"fees by value", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxEntregaTxResumido>()); }, false},
        {"cancelled orders", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsCancelamentoDelivery>()); }, false},
        {"courier tips", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsGorjetaEntregador>()); }, false},
        {"waiter revenue", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsFatGarcomDetalhado>()); }, false},
        {"service charge summary", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxServicoMesaResumido>()); }, true},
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
        tela->dedFinal->setFocus();
        QCoreApplication::processEvents();
        if (k.confirma)
            prompter->esperarMensagem(QStringLiteral("Data inicial inválida."));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(tela.get(), &enter);
        prompter->verificarPendentes();
        if (!k.confirma) {
            EXPECT_NE(tela->focusWidget(), tela->dedFinal) << "the focus moves on";
        }
    }
}

// Enter typed in the order number runs the confirm once and is taken there: after a refused date
// or an empty result the focus stays on the initial date.
TEST_F(EquipeTest, EnterInTheOrderNumberConfirmsOnceAndStaysWhereTheConfirmPutsTheFocus)
{
    const struct
    {
        const char *inicial, *mensagem;
    } casos[] = {
        {"31/02/2026", "Data inicial inválida."},
        {"01/01/2026", "Não há cancelamento de delivery nesta data."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        TfrmConsCancelamentoDelivery tela;
        tela.cbxLoja->addItem(QStringLiteral("001 - LOJA 1"));
        tela.cbxLoja->setCurrentIndex(0);
        tela.dedInicial->setText(QString::fromLatin1(c.inicial));
        tela.dedFinal->setText(QStringLiteral("02/01/2026"));
        tela.show();
        tela.activateWindow();
        tela.edtNumPedido->setFocus();
        ASSERT_TRUE(esperarFoco(tela.edtNumPedido));
        tela.edtNumPedido->setText(QStringLiteral("904"));
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        tecla(tela.edtNumPedido, Qt::Key_Return);
        prompter->verificarPendentes();
        EXPECT_EQ(tela.focusWidget(), tela.dedInicial);
    }
}

// Courier tips: Enter in the final date moves on; in the option group it confirms; in the courier
// code it confirms for every courier when blank or for an active courier, and an unknown code is
// told in the "ATENÇÃO" box with the code selected and the name back to "TODOS". A run that finds
// nothing says so, leaves the focus where it was and is audited like any other.
TEST_F(EquipeTest, CourierTipsConfirmFromTheOptionsOrTheCourierAndAnEmptyRunIsStillAudited)
{
    md.sPathTMPRelatorio = pasta.path();
    const auto auditorias = [&] {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) AS N FROM LOG WHERE MOD_CODIGO = 70 AND LAC_CODIGO = 5"), {});
        const int n = int(ds->FieldByName(QStringLiteral("N")).asInteger());
        tr->commit();
        return n;
    };
    TfrmConsGorjetaEntregador tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    tela.show();
    tela.activateWindow();
    QCoreApplication::processEvents();
    const auto enter = [&](QWidget *w) {
        w->setFocus();
        QCoreApplication::processEvents();
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&tela, &e);
        QCoreApplication::processEvents();
    };
    const int antes = auditorias();

    enter(tela.dedFinal);
    EXPECT_NE(tela.focusWidget(), tela.dedFinal) << "the final date moves on";
    EXPECT_EQ(auditorias(), antes);

    tela.edtEntregador->setText(QStringLiteral("99"));
    prompter->esperarMensagem(QStringLiteral("Entregador não cadastrado."));
    enter(tela.edtEntregador);
    prompter->verificarPendentes();
    EXPECT_EQ(prompter->mensagens.back().titulo, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(tela.focusWidget(), tela.edtEntregador);
    EXPECT_EQ(tela.edtEntregador->selectedText(), QStringLiteral("99"));
    EXPECT_EQ(tela.edtNome->text(), QStringLiteral("TODOS"));
    EXPECT_EQ(auditorias(), antes) << "nothing ran";

    // Courier 21 took tips on the first day; the option group runs the same report.
    const struct
    {
        const char *caso, *codigo;
        bool opcoes;
    } casos[] = {{"active courier", "21", false}, {"every courier", "", false}, {"option group", "", true}};
    int esperadas = antes;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        tela.edtEntregador->setText(QString::fromLatin1(c.codigo));
        bool viu = false;
        aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [&](QWidget *v) {
            viu = true;
            static_cast<QDialog *>(v)->accept();
        });
        prompter->responder(false, QStringLiteral("Confirma impressão do Relatório de Gorjeta de entregador?"));
        enter(c.opcoes ? static_cast<QWidget *>(tela.rgTipo[1]) : tela.edtEntregador);
        prompter->verificarPendentes();
        EXPECT_TRUE(viu);
        EXPECT_EQ(auditorias(), ++esperadas);
    }

    // Nothing on a day without deliveries: the warning, the focus stays on the options, audited.
    tela.dedInicial->setText(dma(d3()));
    tela.dedFinal->setText(dma(d3()));
    prompter->esperarMensagem(QStringLiteral("Não há vendas com gorjeta neste período"));
    enter(tela.rgTipo[0]);
    prompter->verificarPendentes();
    EXPECT_EQ(tela.focusWidget(), tela.rgTipo[0]);
    EXPECT_EQ(auditorias(), esperadas + 1);
}

// Courier tips: the wait box is up while the query runs and closes before an empty result is told;
// leaving the courier code empty empties the name box, the opening's "TODOS" included.
TEST_F(EquipeTest, CourierTipsWaitWhileQueryingAndAnEmptyCodeEmptiesTheName)
{
    md.sPathTMPRelatorio = pasta.path();
    TfrmConsGorjetaEntregador tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d3()));
    tela.dedFinal->setText(dma(d3()));
    tela.show();
    tela.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(tela.edtNome->text(), QStringLiteral("TODOS"));
    tela.edtEntregador->setFocus();
    QCoreApplication::processEvents();
    tela.dedInicial->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.edtNome->text(), QString()) << "left empty";

    prompter->limpar();
    prompter->esperarMensagem(QStringLiteral("Não há vendas com gorjeta neste período"));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
    const auto &m = prompter->mensagens;
    const auto espera = std::find_if(m.begin(), m.end(), [](const PromptMessage &x) { return x.texto == QStringLiteral("Aguarde, processando..."); });
    const auto aviso = std::find_if(m.begin(), m.end(), [](const PromptMessage &x) { return x.texto == QStringLiteral("Não há vendas com gorjeta neste período"); });
    ASSERT_NE(espera, m.end()) << "the wait box while the query runs";
    ASSERT_NE(aviso, m.end());
    const size_t i = size_t(espera - m.begin()), j = size_t(aviso - m.begin());
    EXPECT_LT(i, j);
    EXPECT_TRUE(std::any_of(prompter->fechamentos.begin(), prompter->fechamentos.end(), [&](size_t f) { return f > i && f <= j; }))
        << "closed before the warning";
}

// Each people lookup shows the grid its report asks for: waiters and couriers by name with their
// phone, the courier tips by code or name.
TEST_F(EquipeTest, PeopleLookupsListTheColumnsOfTheirReport)
{
    const QStringList porNome{QStringLiteral("Nome")}, colunasPorNome{QStringLiteral("Nome"), QStringLiteral("Telefone"), QStringLiteral("Codigo")};
    const struct
    {
        const char *nome;
        std::function<std::unique_ptr<Relatorios::TelaRelatorio>()> criar;
        const char *botao;
        QStringList opcoes, colunas;
    } casos[] = {
        {"delivery fees", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxEntregaDetalhado>()); }, "btnCodigo", porNome,
         colunasPorNome},
        {"courier revenue", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsFatEntregador>()); }, "btnCodigo", porNome,
         colunasPorNome},
        {"service charge", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxServicoMesaProduto>()); }, "btnCodigoGarcom",
         porNome, colunasPorNome},
        {"waiter revenue", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsFatGarcomDetalhado>()); }, "btnCodigo", porNome,
         colunasPorNome},
        {"courier tips", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsGorjetaEntregador>()); }, "btnEntregador",
         {QStringLiteral("Código"), QStringLiteral("Descrição")}, {QStringLiteral("Codigo"), QStringLiteral("Descrição")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<Relatorios::TelaRelatorio> tela = c.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA 1"));
        tela->cbxLoja->setCurrentIndex(0);
        QStringList opcoes, colunas;
        bool aberta = false;
        aoAbrirModal(QStringLiteral("frmPesquisar"), [&](QWidget *w) {
            aberta = true;
            auto *p = static_cast<TfrmPesquisar *>(w);
            for (int i = 0; i < p->cbxOpcao()->count(); ++i)
                opcoes << p->cbxOpcao()->itemText(i);
            const QAbstractItemModel *m = p->grdDados()->model();
            for (int i = 0; i < m->columnCount(); ++i)
                if (!p->grdDados()->isColumnHidden(i))
                    colunas << m->headerData(i, Qt::Horizontal).toString();
            p->reject();
        });
        auto *botao = tela->findChild<QPushButton *>(QString::fromLatin1(c.botao));
        ASSERT_TRUE(botao);
        botao->click();
        ASSERT_TRUE(aberta);
        EXPECT_EQ(opcoes, c.opcoes);
        EXPECT_EQ(colunas, c.colunas);
    }
}

// Shown on a chosen store, a staff report screen starts where choosing that store leads; without
// one, and on the tips grid, it starts on the store combo.
TEST_F(EquipeTest, StaffScreensOpenOnTheFieldAfterAChosenStore)
{
    const struct
    {
        const char *nome;
        std::function<std::unique_ptr<Relatorios::TelaRelatorio>()> criar;
        const char *campo; // with a store chosen; empty: the store combo
    } casos[] = {
        {"delivery fees", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxEntregaDetalhado>()); }, "edtCodigo"},
        {"fees by value", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxEntregaTxResumido>()); }, "dedInicial"},
        {"cancelled orders", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsCancelamentoDelivery>()); }, "dedInicial"},
        {"service charge", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxServicoMesaDetalhado>()); }, "edtCodigo"},
        {"service summary", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxServicoMesaResumido>()); }, "dedInicial"},
        {"courier tips", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsGorjetaEntregador>()); }, "dedInicial"},
        {"courier revenue", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsFatEntregador>()); }, "edtCodigo"},
        {"waiter revenue", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsFatGarcomDetalhado>()); }, "edtCodigo"},
        {"tips grid", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsGorjeta>()); }, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<Relatorios::TelaRelatorio> tela = c.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA 1"));
        tela->cbxLoja->setCurrentIndex(-1);
        EXPECT_EQ(tela->focoInicial(), tela->cbxLoja);
        tela->cbxLoja->setCurrentIndex(0);
        QWidget *esperado = *c.campo ? tela->findChild<QWidget *>(QString::fromLatin1(c.campo)) : tela->cbxLoja;
        ASSERT_TRUE(esperado);
        EXPECT_EQ(tela->focoInicial(), esperado) << tela->focoInicial()->objectName().toStdString();
    }
}

// On the detailed service charge screen F2 looks the waiter up from any field; the waiter picked
// fills the code.
TEST_F(EquipeTest, DetailedServiceChargeLooksTheWaiterUpFromAnyField)
{
    TfrmConsTxServicoMesaDetalhado tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA 1"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.show();
    tela.activateWindow();
    QString titulo;
    aoAbrirModal(QStringLiteral("frmPesquisar"), [&](QWidget *w) {
        auto *p = static_cast<TfrmPesquisar *>(w);
        for (QLabel *l : p->findChildren<QLabel *>())
            if (l->text() == QStringLiteral("Consulta de Garçom"))
                titulo = l->text();
        p->lerTudo();
        p->grdDados()->selectRow(0);
        p->accept();
    });
    tela.dedFinal->setFocus();
    tecla(tela.dedFinal, Qt::Key_F2);
    verificarModaisPendentes();
    EXPECT_EQ(titulo, QStringLiteral("Consulta de Garçom"));
    EXPECT_FALSE(tela.edtCodigo->text().isEmpty());
    EXPECT_FALSE(tela.findChild<QLineEdit *>(QStringLiteral("edtdescricao"))->text().isEmpty());
    // The waiter picked is as if typed and confirmed with Enter: the focus goes on to the next
    // control, the period (the waiter is the first field after the store).
    EXPECT_TRUE(esperarAte([&] { return tela.focusWidget() == tela.dedInicial; }));

    // The waiters' revenue screen opens it only from the waiter field.
    TfrmConsFatGarcomDetalhado garcom;
    garcom.cbxLoja->addItem(QStringLiteral("001 - LOJA 1"));
    garcom.cbxLoja->setCurrentIndex(0);
    garcom.show();
    garcom.activateWindow();
    int abertas = 0;
    aoAbrirModalSempre(QStringLiteral("frmPesquisar"), [](QWidget *) { return true; }, [&](QWidget *w) {
        ++abertas;
        static_cast<QDialog *>(w)->reject();
    });
    garcom.dedFinal->setFocus();
    tecla(garcom.dedFinal, Qt::Key_F2);
    EXPECT_EQ(abertas, 0);
    garcom.edtCodigo->setFocus();
    tecla(garcom.edtCodigo, Qt::Key_F2);
    EXPECT_EQ(abertas, 1);
}

// The by-product screens go from the store through the waiter, the group and the product to the
// period.
TEST_F(EquipeTest, ByProductScreensTabThroughTheCodesBeforeThePeriod)
{
    TfrmConsTxServicoMesaProduto servico;
    TfrmConsFatGarcomProduto garcons;
    for (Relatorios::TelaRelatorio *t : {static_cast<Relatorios::TelaRelatorio *>(&servico), static_cast<Relatorios::TelaRelatorio *>(&garcons)}) {
        SCOPED_TRACE(t->objectName().toStdString());
        t->cbxLoja->addItem(QStringLiteral("001 - LOJA 1"));
        t->cbxLoja->setCurrentIndex(0);
        t->show();
        t->activateWindow();
        QCoreApplication::processEvents();
        t->cbxLoja->setFocus();
        QStringList ordem;
        for (int i = 0; i < 5; ++i) {
            tecla(t->focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            ordem << (t->focusWidget() ? t->focusWidget()->objectName() : QString());
        }
        EXPECT_EQ(ordem, (QStringList{QStringLiteral("edtCodigoGarcom"), QStringLiteral("edtGrupo"), QStringLiteral("edtCodigoProduto"),
                                      QStringLiteral("dedInicial"), QStringLiteral("dedFinal")}));
        t->hide();
    }
}

// Which fields stand out while they have the focus: none on the detailed waiter revenue, the
// store and the period but not the codes on the waiter revenue by product, the cheque filters but
// not the store.
TEST_F(EquipeTest, FieldsTakeTheFocusColourWhereTheirScreenSaysSo)
{
    const struct
    {
        const char *nome;
        std::function<std::unique_ptr<Relatorios::TelaRelatorio>()> criar;
        const char *campo;
        bool colore;
    } casos[] = {
        {"waiter revenue, date", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsFatGarcomDetalhado>()); }, "dedInicial", false},
        {"waiter revenue, waiter", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsFatGarcomDetalhado>()); }, "edtCodigo", false},
        {"by product, date", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsFatGarcomProduto>()); }, "dedInicial", true},
        {"by product, store", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsFatGarcomProduto>()); }, "cbxLoja", true},
        {"by product, group", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsFatGarcomProduto>()); }, "edtGrupo", false},
        {"by product, waiter", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsFatGarcomProduto>()); }, "edtCodigoGarcom", false},
        {"service charge, waiter", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxServicoMesaDetalhado>()); }, "edtCodigo", false},
        {"service charge, percentage", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxServicoMesaDetalhado>()); }, "edtPorcTxServFim", true},
        {"service summary, percentage", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxServicoMesaResumido>()); }, "edtPorcTxServIni", true},
        {"delivery fees, courier", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsTxEntregaDetalhado>()); }, "edtCodigo", false},
        {"cheques, store", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsCheque>()); }, "cbxLoja", false},
        {"cheques, bank", [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsCheque>()); }, "edtCHQ_BANCO", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<Relatorios::TelaRelatorio> tela = c.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA 1"));
        tela->cbxLoja->setCurrentIndex(0);
        tela->show();
        tela->activateWindow();
        QCoreApplication::processEvents();
        auto *campo = tela->findChild<QWidget *>(QString::fromLatin1(c.campo));
        ASSERT_TRUE(campo);
        tela->btnSair->setFocus();
        campo->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(tela->focusWidget(), campo);
        EXPECT_EQ(campo->styleSheet().contains(QStringLiteral("background")), c.colore) << campo->styleSheet().toStdString();
    }
}

// The tips text breaks its page after the row that takes the line counter past 62, the last row
// included: the 55th row ends the first page, and the closing dashes come after the heading of the
// next one.
TEST_F(EquipeTest, TipsTextBreaksThePageAfterTheRowThatFillsIt)
{
    for (const int linhas : {54, 55, 56}) {
        SCOPED_TRACE(linhas);
        Tabela t;
        t.campos = QStringList{QStringLiteral("BALCAO"), QStringLiteral("DELIVERY"), QStringLiteral("MESA"), QStringLiteral("CARTAO"),
                               QStringLiteral("VDMANUAL")};
        for (int i = 0; i < linhas; ++i)
            t.linhas.push_back({SqlValue(1), SqlValue(0), SqlValue(0), SqlValue(0), SqlValue(0)});
        Equipe::Cabecalho c;
        c.loja = QStringLiteral("001 - LOJA 1");
        c.inicial = d1();
        c.final = d2();
        ArquivoImpressao F;
        F.abrirMemoria();
        TextoGorjeta(F, c, t, true, nullptr);
        const QString texto = QString::fromLatin1(F.conteudo());
        const QString salto = Untfuncoes::EjectImpressora();
        EXPECT_EQ(texto.count(salto), linhas >= 55 ? 1 : 0);
        if (linhas >= 55) {
            // 55 rows (each with its amount and its total) before the break; the next page opens
            // on the heading and ends on the dashes.
            const QString antes = texto.left(texto.indexOf(salto)), depois = texto.mid(texto.indexOf(salto));
            EXPECT_EQ(antes.count(QStringLiteral("      1,00")), 2 * 55);
            EXPECT_TRUE(depois.contains(QStringLiteral("Periodo.: ")));
            EXPECT_TRUE(depois.trimmed().endsWith(QString(80, QLatin1Char('-'))));
        }
    }
}

} // namespace equipe_teste
