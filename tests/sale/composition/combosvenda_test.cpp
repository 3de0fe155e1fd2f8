// Automatic combos at sale: the database's choice of the next combo, the spread of each combo's
// discount over the sale items, the rows kept with the open sale and with a stored sale, the
// payment step's discount, and a counter sale on the touch screen that earns a combo.
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"
#include "support/TestDatabase.h"

#include "core/Untfuncoes_number.h"
#include "core/db/ClientDataSet.h"
#include "core/db/Schema.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/finalize/ui/RegistroTelasFinaliza.h"
#include "sale/composition/CombosVenda.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmTouchVdBalcao.h"
#include "sale/counter/ui/TfrmVdBalcao.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/model/TMD.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace CombosVenda;

namespace {

Currency moeda(const char *texto)
{
    return Currency::fromString(QString::fromLatin1(texto));
}

// The shares as "item:occurrence:combo:quantity:discount", in the order given.
std::string descrever(const std::vector<ParteCombo> &partes)
{
    QStringList l;
    // Quantities are printed without decimals and discounts with two, so the expected strings suit
    // whole units and amounts in cents.
    for (const ParteCombo &p : partes)
        l << QStringLiteral("%1:%2:%3:%4:%5")
                 .arg(p.VIT_NUMLANCTO)
                 .arg(p.VIC_COMBO)
                 .arg(p.CBA_CODIGO)
                 .arg(p.VIC_QTDE.toString(0), p.VIC_VLRDESCTO.toString(2));
    return l.join(QLatin1Char(' ')).toStdString();
}

// ---- The spread, against a stand-in for the database's choice: the first combo of the list that
// the listed quantities form.
struct ComboFalso
{
    int codigo;
    std::vector<std::pair<int, Currency>> produtos; // product, units
    // Runs parallel to produtos: the discount at an index belongs to the product at the same index
    // and covers all its units together.
    std::vector<Currency> descontos;               // per product
};

std::map<int, Currency> lerLista(const QString &lista)
{
    std::map<int, Currency> m;
    for (const QString &e : lista.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const QStringList p = e.split(QLatin1Char('|'));
        m[p[0].toInt()] = Currency::fromString(p[1]);
    }
    return m;
}

ConsultaCombo escolherEntre(std::vector<ComboFalso> combos, QStringList *perguntas = nullptr)
{
    // The combos are copied into the function, but perguntas is kept as a pointer, so the caller's
    // list must outlive it. The function remembers nothing between calls: it names the same combo
    // again for as long as the quantities allow it, and the spread ends only because Distribuir
    // lowers them.
    return [combos, perguntas](const QString &lista) {
        if (perguntas)
            *perguntas << lista;
        const auto tem = lerLista(lista);
        // The order of the list decides, not the size of the discount, so a case can force which
        // combo is applied first.
        for (const ComboFalso &c : combos) {
            // The count is tested before at(), so a product absent from the list makes the combo
            // fail instead of throwing.
            bool forma = true;
            for (const auto &[produto, qtde] : c.produtos)
                forma = forma && tem.count(produto) && tem.at(produto) >= qtde;
            if (!forma)
                continue;
            std::vector<LinhaCombo> linhas;
            for (size_t i = 0; i < c.produtos.size(); ++i)
                linhas.push_back({c.codigo, c.produtos[i].first, c.produtos[i].second, c.descontos[i]});
            return linhas;
        }
        // No rows means that no combo can be formed, which ends the questions.
        return std::vector<LinhaCombo>{};
    };
}

// Bread (1) and coffee (2), one unit each: 1,00 and 0,50 off.
const ComboFalso kPaoCafe{10, {{1, Currency(1)}, {2, Currency(1)}}, {moeda("1"), moeda("0.5")}};
// Two units of bread: 1,25 off together.
const ComboFalso kDoisPaes{20, {{1, Currency(2)}}, {moeda("1.25")}};

// Sets the shared rounding mode for one scope and puts the former one back on leaving, even when
// an ASSERT returns early, so one test's mode does not leak into the next.
class RoundingModeGuard
{
public:
    // The old mode is read in the initializer list, which runs before the body replaces it.
    explicit RoundingModeGuard(int modo) : m_antes(Untfuncoes::roundingMode()) { Untfuncoes::setRoundingMode(modo); }
    ~RoundingModeGuard() { Untfuncoes::setRoundingMode(m_antes); }

private:
    int m_antes;
};

TEST(CombosDistribuicao, OccurrencesSharesAndRemainders)
{
    struct Caso
    {
        const char *nome;
        std::vector<ItemCombo> itens;
        std::vector<ComboFalso> combos;
        // 1 rounds half up and 0 truncates, as on a truncating printer.
        int arredondamento;
        const char *esperado;
    };
    // Items are given as item number, product, quantity. Half of 1.25 is 0.625: rounding makes the
    // first share 0.63 and leaves 0.62, truncating makes it 0.62 and leaves 0.63, so the shares
    // add up to 1.25 either way. With three breads and a coffee, combo 20 takes two breads, and
    // the second question, with one of each left, brings combo 10. Occurrences are numbered
    // through the whole sale, so that one is number 2 although it is the first of its combo.
    const Caso casos[] = {
        {"bread 2 and coffee 1: one occurrence, the second bread stays",
         {{1, 1, Currency(2)}, {2, 2, Currency(1)}}, {kPaoCafe}, 1, "1:1:10:1:1.00 2:1:10:1:0.50"},
        {"two of each: occurrences 1 and 2",
         {{1, 1, Currency(2)}, {2, 2, Currency(2)}}, {kPaoCafe}, 1,
         "1:1:10:1:1.00 2:1:10:1:0.50 1:2:10:1:1.00 2:2:10:1:0.50"},
        {"two loose breads, rounding half up: the first share rounded, the last the rest",
         {{1, 1, Currency(1)}, {2, 1, Currency(1)}}, {kDoisPaes}, 1, "1:1:20:1:0.63 2:1:20:1:0.62"},
        {"two loose breads, truncating printer",
         {{1, 1, Currency(1)}, {2, 1, Currency(1)}}, {kDoisPaes}, 0, "1:1:20:1:0.62 2:1:20:1:0.63"},
        {"one item of three breads: one row with two units and the whole discount",
         {{1, 1, Currency(3)}}, {kDoisPaes}, 1, "1:1:20:2:1.25"},
        {"items of other products in between keep the item order per product",
         {{1, 2, Currency(1)}, {2, 1, Currency(1)}, {3, 9, Currency(1)}, {4, 1, Currency(1)}},
         {kDoisPaes, kPaoCafe}, 1, "2:1:20:1:0.63 4:1:20:1:0.62"},
        {"the first combo the database names is applied, then it is asked again",
         {{1, 1, Currency(3)}, {2, 2, Currency(1)}}, {kDoisPaes, kPaoCafe}, 1, "1:1:20:2:1.25 1:2:10:1:1.00 2:2:10:1:0.50"},
        {"a cancelled or empty quantity takes no part", {{1, 1, Currency()}, {2, 2, Currency(1)}}, {kPaoCafe}, 1, ""},
    };
    for (const Caso &c : casos) {
        // The guard is made anew for each case, because the cases mix both rounding modes.
        RoundingModeGuard modo(c.arredondamento);
        EXPECT_EQ(descrever(Distribuir(c.itens, escolherEntre(c.combos))), c.esperado) << c.nome;
    }
}

TEST(CombosDistribuicao, ProductListAndWhenTheDatabaseIsAsked)
{
    QStringList perguntas;
    (void)Distribuir({{1, 12, Currency(2)}, {2, 57, Currency(1)}, {3, 12, moeda("0.5")}}, escolherEntre({}, &perguntas));
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("12|2.50, 57|1.00")});

    perguntas.clear();
    EXPECT_TRUE(Distribuir({}, escolherEntre({kPaoCafe}, &perguntas)).empty());
    EXPECT_TRUE(perguntas.isEmpty()); // a sale without items asks nothing

    // After the combo used up every product nothing is left to ask about.
    perguntas.clear();
    (void)Distribuir({{1, 1, Currency(1)}, {2, 2, Currency(1)}}, escolherEntre({kPaoCafe}, &perguntas));
    // The combo takes the only bread and the only coffee, so the list would be empty and no second
    // question may follow.
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("1|1.00, 2|1.00")});
}

TEST(CombosDistribuicao, AnAnswerThatCannotBeFormedEndsTheCheck)
{
    // A database that names a combo the quantities cannot form, or one that takes nothing, would
    // give the same answer for ever: the check stops with what it has.
    int perguntas = 0;
    const auto semFim = [&perguntas](std::vector<LinhaCombo> linhas) {
        return [&perguntas, linhas](const QString &) {
            ++perguntas;
            return linhas;
        };
    };
    // 0.999 of a unit falls short of the one unit the combo needs, so the answer cannot be
    // applied.
    EXPECT_TRUE(Distribuir({{1, 1, moeda("0.999")}}, semFim({{10, 1, Currency(1), Currency(1)}})).empty());
    EXPECT_EQ(perguntas, 1);
    perguntas = 0;
    // A combo that needs zero units would leave the quantities as they are, so the next question
    // would be the same one.
    EXPECT_TRUE(Distribuir({{1, 1, Currency(1)}}, semFim({{10, 1, Currency(), Currency(1)}})).empty());
    EXPECT_EQ(perguntas, 1);
    perguntas = 0;
    // Here the quantity would suffice, but the rows carry combo code 0, which is not accepted as a
    // combo.
    EXPECT_TRUE(Distribuir({{1, 1, Currency(1)}}, semFim({{0, 1, Currency(1), Currency(1)}})).empty());
    EXPECT_EQ(perguntas, 1);
}

// ---- A counter terminal on a fresh store: the demo catalogue plus two breads of group 1, the
// fixture's combos (all inactive until a test switches them on), a Bematech simulator.
class CombosVendaTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT that fails in SetUp keeps the test body from running, so the tests can count
        // on the folder, the simulator and the catalogue.
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(SimuladorECF::novaImpressora(pasta.path()));
        QFile demo(QStringLiteral(MENDRO_DEMO_DIR "/0200_catalogue.sql"));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(demo.readAll())))
            executar(cmd);
        // Terminal 3 is the one to which fiscal() later ties the cash payment method.
        executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, 'Caixa 3')");
        for (const char *sql : {
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) "
                 "VALUES (1, 10, 'Coxinha', 'UN', 1, 'S')",
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) "
                 "VALUES (1, 11, 'Esfiha', 'UN', 1, 'S')",
                 "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE, DPI_CODIGO) "
                 "VALUES (1, 10, 'T', 18, 1, 1)",
                 "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE, DPI_CODIGO) "
                 "VALUES (1, 11, 'T', 18, 1, 1)",
                 "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
                 "VALUES (1, 10, 1, 'UN', 7, 'S')",
                 "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
                 "VALUES (1, 11, 1, 'UN', 6.5, 'S')",
             })
            executar(QString::fromLatin1(sql));
        // Combo 10: bread + coffee, 1,00 and 0,50 off. Combo 20: two breads, 1,25 off.
        combo(10, {{1, 1, 1, 1, 1.5}, {1, 2, 1, 0.5, 1.5}});
        // Two units of the same product are one row with quantity 2, not two rows, and so its
        // discount equals the total.
        combo(20, {{1, 1, 2, 1.25, 1.25}});
        // Combo 30: coffee (6,00) with any savoury of group 1, 10% of the combination on each
        // position: bread 5,50 (1,15 each), coxinha 7,00 (1,30 each), esfiha 6,50 (1,25 each).
        combo(30, {{1, 2, 1, 1.15, 2.3}, {1, 1, 1, 1.15, 2.3}, {2, 2, 1, 1.3, 2.6}, {2, 10, 1, 1.3, 2.6},
                   {3, 2, 1, 1.25, 2.5}, {3, 11, 1, 1.25, 2.5}});

        // The prompter exists before the terminal is built, so questions and messages raised from
        // then on meet scripted answers.
        prompter = std::make_unique<ScriptedPrompter>();
        md = std::make_unique<TMD>();
        // The new module is made the current one before anything is opened on it, since functions
        // such as VerificarCombosAutomaticos are called without a module and have to find it
        // themselves.
        TMDCore::makeCurrent(md.get());
        md->abrirConexao(db.loja());
        TerminalTeste::preparar(*md, pasta.path());

        bal = &TmdBalcao::criar();
        // The hooks are shared by the whole program, so they are reset here before
        // RegistrarTelasFinaliza, or those of an earlier test would remain.
        TmdBalcao::ganchos() = TmdBalcao::Ganchos();
        RegistrarTelasFinaliza(); // the counter reaches the payment screen as the program wires it
        // Both flags start off, so a test sells without the fiscal printer unless it calls
        // fiscal(). The first one is global and would otherwise keep the value the previous test
        // gave it.
        Untmd::gb_VendBalcFisc = false;
        bal->bSistemaECF = false;
    }

    // The terminal is closed while the prompter still exists. Left to the members' own destruction
    // the prompter would go first, as it is declared last of the two.
    void TearDown() override
    {
        TerminalTeste::encerrar(md, true);
        prompter.reset();
    }

    struct LinhaAux
    {
        int combinacao, produto, qtde;
        // The first is the discount of this product's row, the second that of the whole
        // combination, repeated on each of its rows. Combo 10 has 1.00 and 0.50 as discounts and
        // 1.50 as total on both rows.
        double desconto, total;
    };
    // A combo of store 1, inactive, with its expansion as the back office's rebuild writes it.
    void combo(int codigo, const std::vector<LinhaAux> &aux)
    {
        executar("INSERT INTO COMBOAUTOMATICO (LOJ_CODIGO, CBA_CODIGO, CBA_NOME, CBA_ATIVO) VALUES (1, :C, 'Combo', 'N')",
                 {{"C", codigo}});
        for (const LinhaAux &a : aux)
            executar("INSERT INTO COMBOAUTOMATICOAUX (LOJ_CODIGO, CBA_CODIGO, PRO_CODIGO, CBA_SEQUENCIA, CBA_QTDE, "
                     "CBA_VLRDESCTO, CBA_VLRDESCTOTOTAL) VALUES (1, :C, :P, :S, :Q, :D, :T)",
                     {{"C", codigo}, {"P", a.produto}, {"S", a.combinacao}, {"Q", a.qtde},
                      {"D", Currency::fromDouble(a.desconto)}, {"T", Currency::fromDouble(a.total)}});
    }
    // The codes given are the complete set of active combos, because all are switched off first.
    // An empty list leaves none active.
    void ativar(std::initializer_list<int> codigos)
    {
        executar("UPDATE COMBOAUTOMATICO SET CBA_ATIVO = 'N'");
        for (int c : codigos)
            executar("UPDATE COMBOAUTOMATICO SET CBA_ATIVO = 'S' WHERE CBA_CODIGO = :C", {{"C", c}});
    }

    void executar(const QString &sql, const SqlParams &params = {}) { db.executar(sql, params); }
    SqlValue ler(const QString &sql, const SqlParams &params = {}) { return db.ler(sql, params); }

    bool lancar(const QString &codigo, const QString &qtde = QStringLiteral("1"))
    {
        Currency q = Currency::fromString(qtde);
        // The order matters: CarregarProduto leaves the product's code in bal->iPRO_CODIGO, which
        // LanctoItem then takes, and the && skips the launch when loading fails. The tests ask for
        // the combo check themselves afterwards.
        return bal->CarregarProduto(codigo, QStringLiteral("D"), q) && bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("D"), q);
    }

    // The stored combo rows of the counter's sale, as "item:occurrence:combo:quantity:discount".
    std::string linhasGravadas(int venda = 0)
    {
        // A venda of 0 means the sale now open on the counter. The inner query sorts by occurrence
        // and item before LIST joins the rows, and a sale without rows gives null, which the tests
        // compare as an empty string.
        return ler("SELECT LIST(L, ' ') FROM (SELECT VIT_NUMLANCTO || ':' || VIC_COMBO || ':' || CBA_CODIGO || ':' || "
                   "CAST(VIC_QTDE AS INTEGER) || ':' || CAST(VIC_VLRDESCTO AS NUMERIC(9,2)) AS L FROM VENDAITEMCOMBO "
                   "WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V ORDER BY VIC_COMBO, VIT_NUMLANCTO)",
                   {{"V", venda ? venda : bal->iVEN_CONTROLE}})
            .asString()
            .toStdString();
    }
    // The same rows of the open sale in memory.
    std::string linhasMemoria()
    {
        // Walks the live data set and leaves its cursor at the end, so a test must not count on
        // the current row after this call.
        ClientDataSet &vic = md->cdsVendaItemCombo;
        std::vector<ParteCombo> partes;
        for (vic.First(); !vic.Eof(); vic.Next())
            partes.push_back({int(vic.FieldByName("VIT_NUMLANCTO").asInteger()), int(vic.FieldByName("VIC_COMBO").asInteger()),
                              int(vic.FieldByName("CBA_CODIGO").asInteger()), vic.FieldByName("VIC_QTDE").asCurrency(),
                              vic.FieldByName("VIC_VLRDESCTO").asCurrency()});
        // Sorted by occurrence and then item, as the stored rows are, so both texts can be
        // compared with the same expected string.
        std::sort(partes.begin(), partes.end(), [](const ParteCombo &a, const ParteCombo &b) {
            return std::tie(a.VIC_COMBO, a.VIT_NUMLANCTO) < std::tie(b.VIC_COMBO, b.VIT_NUMLANCTO);
        });
        return descrever(partes);
    }

    // The counter's fiscal mode, the printer's day opened and its registration file written.
    void fiscal()
    {
        Untmd::gb_VendBalcFisc = true;
        bal->bSistemaECF = true;
        ASSERT_TRUE(SimuladorECF::registrarImpressora());
        ASSERT_TRUE(Untecf::LeituraX(2));
        // Ties payment method 1 to the printer's "Dinheiro" on terminal 3; the touch screen test
        // pays with that method.
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro')");
    }

    // Declared first and so destroyed last, after the terminal that is connected to it and the
    // folder with the printer's files.
    TestDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<TMD> md;
    std::unique_ptr<ScriptedPrompter> prompter;
    // Points to the object TmdBalcao::criar() returns by reference; the fixture does not own it
    // and must not delete it.
    TmdBalcao *bal = nullptr;
};

TEST_F(CombosVendaTeste, TheDatabaseNamesTheNextCombo)
{
    struct Caso
    {
        std::initializer_list<int> ativos;
        const char *lista;
        const char *esperado; // "combo:product:units:discount" rows
    };
    // The order of products in the list must not matter, and rows come back sorted by product.
    // With bread and coxinha both present, coffee goes with coxinha because 2.60 in total beats
    // 2.30. Combo 30 with bread beats combo 10 by 2.30 to 1.50, and combo 10 beats combo 20 by
    // 1.50 to 1.25. Half a bread forms nothing, since whole units are needed.
    const Caso casos[] = {
        {{10}, "1|1.00, 2|1.00", "10:1:1:1.00 10:2:1:0.50"},
        {{10}, "2|3.00, 1|1.00", "10:1:1:1.00 10:2:1:0.50"},
        {{10}, "1|1.00", ""},                  // a product missing
        {{10}, "11|1.00, 2|1.00", ""},         // 11 is not 1
        {{10}, "1|0.50, 2|1.00", ""},          // not a whole unit
        {{20}, "1|2.00", "20:1:2:1.25"},
        {{20}, "1|1.00", ""},
        {{}, "1|1.00, 2|1.00", ""},            // inactive combos count for nothing
        {{10}, "", ""},
        // A group position: each savoury of the group forms its own combination.
        {{30}, "2|1.00, 10|1.00", "30:2:1:1.30 30:10:1:1.30"},
        {{30}, "11|1.00, 2|1.00", "30:2:1:1.25 30:11:1:1.25"},
        // Competing combinations and combos: the greatest total discount first.
        {{30}, "2|1.00, 1|1.00, 10|1.00", "30:2:1:1.30 30:10:1:1.30"},
        {{10, 30}, "1|1.00, 2|1.00", "30:1:1:1.15 30:2:1:1.15"},
        {{10, 20}, "1|2.00, 2|1.00", "10:1:1:1.00 10:2:1:0.50"},
    };
    for (const Caso &c : casos) {
        // Set again for every case, as the active combos would otherwise carry over from the case
        // before.
        ativar(c.ativos);
        QStringList l;
        for (const LinhaCombo &r : ConsultarCombo(1, QString::fromLatin1(c.lista)))
            l << QStringLiteral("%1:%2:%3:%4").arg(r.CBA_CODIGO).arg(r.PRO_CODIGO).arg(r.CBA_QTDE.toString(0), r.CBA_VLRDESCTO.toString(2));
        EXPECT_EQ(l.join(QLatin1Char(' ')).toStdString(), c.esperado) << c.lista;
    }
    EXPECT_TRUE(ConsultarCombo(2, QStringLiteral("1|1.00, 2|1.00")).empty()); // another store's combos
    EXPECT_TRUE(prompter->mensagens.empty()) << prompter->textos().join('|').toStdString();
}

TEST_F(CombosVendaTeste, EachLaunchRebuildsTheOpenSalesRowsAndStoresThem)
{
    ativar({10, 30});
    ASSERT_TRUE(lancar("1"));
    VerificarCombosAutomaticos(true);
    // One bread alone forms neither combo, so the check must leave no row and a discount of zero.
    EXPECT_EQ(linhasMemoria(), "");
    EXPECT_EQ(CalcDescVendItemComb(), Currency());

    ASSERT_TRUE(lancar("2"));
    VerificarCombosAutomaticos(true);
    // Combo 30 earns more than combo 10 for the same two items.
    EXPECT_EQ(linhasMemoria(), "1:1:30:1:1.15 2:1:30:1:1.15");
    EXPECT_EQ(linhasGravadas(), "1:1:30:1:1.15 2:1:30:1:1.15");
    // The discount is the sum of both rows, 1.15 + 1.15 = 2.30.
    EXPECT_EQ(CalcDescVendItemComb(), moeda("2.3"));

    // Two more breads and a coffee: combo 30 again, then nothing for the last bread.
    ASSERT_TRUE(lancar("1", "2"));
    ASSERT_TRUE(lancar("2"));
    VerificarCombosAutomaticos(true);
    // The sale now has three breads and two coffees. Item 3 holds two breads but gives only one to
    // the second occurrence, so its row says quantity 1 and the other bread stays without a combo.
    EXPECT_EQ(linhasGravadas(), "1:1:30:1:1.15 2:1:30:1:1.15 3:2:30:1:1.15 4:2:30:1:1.15");

    // The coffee of the first pair is cancelled: its combo goes, the rest forms it again.
    md->cdsVendaItem.setFiltered(false);
    ASSERT_TRUE(md->cdsVendaItem.Locate("VIT_NUMLANCTO", {2}));
    md->cdsVendaItem.Edit();
    md->cdsVendaItem.setValue("VIT_CANCELADO", "S");
    md->cdsVendaItem.Post();
    md->cdsVendaItem.setFiltered(true);
    VerificarCombosAutomaticos(true);
    // The check builds the rows afresh instead of removing the broken pair: bread 1 now goes with
    // coffee 4, and the numbering starts at 1 again. Item 3 gets nothing because no coffee is
    // left.
    EXPECT_EQ(linhasGravadas(), "1:1:30:1:1.15 4:1:30:1:1.15");
    EXPECT_EQ(CalcDescVendItemComb(), moeda("2.3"));
    EXPECT_TRUE(md->cdsVendaItem.Filtered()); // the item set's view comes back as it was
    EXPECT_EQ(md->cdsVendaItem.RecordCount(), 3);
    EXPECT_TRUE(prompter->mensagens.empty()) << prompter->textos().join('|').toStdString();
}

TEST_F(CombosVendaTeste, AStoredSaleIsCheckedInTheDatabase)
{
    // The three items are launched while all combos are inactive, so the rows seen later come from
    // the check of the stored sale.
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    const int venda = bal->iVEN_CONTROLE;
    // The spread of 1.25 over two breads depends on the rounding mode, so it is fixed here to make
    // 0.63 and 0.62 certain.
    RoundingModeGuard modo(1);
    ativar({10, 20});
    // With false as second argument, the sale is named by its number and cash date, and the check
    // works on the stored items and not on the open sale in memory.
    VerificarCombosAutomaticos(true, false, venda, md->dCAI_DATA);
    // Bread and coffee (1,50) before the two breads (1,25); the second bread stays alone.
    EXPECT_EQ(linhasGravadas(venda), "1:1:10:1:1.00 3:1:10:1:0.50");

    // The coffee is cancelled by SQL alone, so the open sale in memory still has it. The result
    // below can only come from reading the stored items.
    ASSERT_EQ(md->ExecutarSQL("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND "
                              "VEN_CONTROLE = :V AND VIT_NUMLANCTO = 3",
                              1, TMDDatabase::ibtPrincipal, {{"D", md->dCAI_DATA}, {"V", venda}}),
              TMDDatabase::rsOk);
    VerificarCombosAutomaticos(true, false, venda, md->dCAI_DATA);
    // Without the coffee the two breads share combo 20.
    EXPECT_EQ(linhasGravadas(venda), "1:1:20:1:0.63 2:1:20:1:0.62");
    // The check must leave no transaction of its own open on the main database.
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
}

TEST_F(CombosVendaTeste, ThePaymentDiscountAddsTheCombos)
{
    ativar({10});
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    struct Caso
    {
        bool comCombo;
        const char *descontoVenda;
        const char *desconto, *aPagar;
    };
    // The gross value is 5.50 + 6.00 = 11.50. The combo's 1.50 leaves 10.00 to pay; a sale
    // discount of 1.00 is added to it, which makes 2.50 and leaves 9.00. Without the combo only
    // the 1.00 counts, leaving 10.50.
    const Caso casos[] = {
        {true, "0", "1.50", "10.00"},
        {true, "1", "2.50", "9.00"},
        {false, "1", "1.00", "10.50"},
    };
    for (const Caso &c : casos) {
        ativar(c.comCombo ? std::initializer_list<int>{10} : std::initializer_list<int>{});
        // The check has to run again before Preparar: switching the combo off does not by itself
        // remove the rows the previous case left in the sale.
        VerificarCombosAutomaticos(true);
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .VEN_VLRBRUTO = moeda("11.5"),
                                .VEN_VLRDESCTO = moeda(c.descontoVenda)}))
            << prompter->textos().join('|').toStdString();
        EXPECT_EQ(p.vVlrDescto, moeda(c.desconto)) << c.descontoVenda;
        EXPECT_EQ(p.vVlrPagar, moeda(c.aPagar)) << c.descontoVenda;
    }
}

QPushButton *botao(QWidget *w, const char *nome)
{
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(nome));
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; the caller
    // still gets the null pointer.
    EXPECT_NE(b, nullptr) << nome;
    return b;
}

QString rotulo(QWidget *w, const char *nome)
{
    auto *l = w->findChild<QLabel *>(QString::fromLatin1(nome));
    // For a missing label the text names it, so the comparison that fails shows which label was
    // not found.
    return l ? l->text() : QStringLiteral("<sem ") + QString::fromLatin1(nome) + QLatin1Char('>');
}

int linhaCom(QListView *v, const QString &texto)
{
    for (int i = 0; i < v->model()->rowCount(); ++i)
        if (v->model()->index(i, 0).data().toString().contains(texto))
            return i;
    // A text that is not found gives -1, which tocar() refuses with its first assertion.
    return -1;
}

void tocar(QListView *v, int linha)
{
    ASSERT_GE(linha, 0);
    ASSERT_LT(linha, v->model()->rowCount());
    // The signal is emitted directly, so the tap does not depend on where the row is drawn or
    // whether it is scrolled into view.
    emit v->clicked(v->model()->index(linha, 0));
}

TEST_F(CombosVendaTeste, TouchCounterSaleEarnsTheComboAndPaysWithItsDiscount)
{
    // The demo store's combos: bread and coffee together, 1,50 off.
    QFile demo(QStringLiteral(MENDRO_DEMO_DIR "/1340_combos_automaticos.sql"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    // The fixture's combos and their expansions are removed first, so that only the combo from the
    // demo script can be earned.
    executar("DELETE FROM COMBOAUTOMATICO");
    executar("DELETE FROM COMBOAUTOMATICOAUX");
    for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(demo.readAll())))
        executar(cmd);
    // The fiscal mode is switched on and the printer's day opened before the form is built, so the
    // screen starts in its final state.
    ASSERT_NO_FATAL_FAILURE(fiscal());

    TfrmTouchVdBalcao frm;
    frm.show();
    auto *produtos = frm.findChild<QListView *>(QStringLiteral("dbcgProduto"));
    auto *cupom = frm.findChild<QListView *>(QStringLiteral("dbcgCupom"));
    ASSERT_NE(produtos, nullptr);
    tocar(produtos, linhaCom(produtos, QStringLiteral("Pão de queijo")));
    // The bread is stored, but alone it forms no combo. The screen makes the check itself; this
    // test never calls it.
    EXPECT_EQ(linhasGravadas(), "");
    auto *grupos = frm.findChild<QListView *>(QStringLiteral("dbcgGrupo"));
    // The product list shows one group at a time, so the drinks have to be chosen before the
    // coffee can be found in it.
    tocar(grupos, linhaCom(grupos, QStringLiteral("Bebidas")));
    tocar(produtos, linhaCom(produtos, QStringLiteral("Café")));
    ASSERT_EQ(cupom->model()->rowCount(), 2) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(linhasGravadas(), "1:1:1:1:1.00 2:1:1:1:0.50");

    // Deleting the coffee breaks the combo; a new coffee forms it again with the bread.
    botao(&frm, "btExcluir")->click();
    // Row 1 is the second line of the coupon, the coffee. The answer to the confirmation is
    // scripted before the button that raises the question is clicked.
    tocar(cupom, 1);
    prompter->responder(true);
    botao(&frm, "btnConfirmarExclusao")->click();
    EXPECT_EQ(linhasGravadas(), "");
    tocar(produtos, linhaCom(produtos, QStringLiteral("Café")));
    // The new coffee is item 3, not 2: a deleted item keeps its number, and the combo points to
    // the new one.
    EXPECT_EQ(linhasGravadas(), "1:1:1:1:1.00 3:1:1:1:0.50");

    // The payment screen shows the combo's discount; paid in cash, the coupon closes with it.
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    // The handler is registered before the button is clicked, because the click does not return
    // until the payment screen has closed.
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        // Bread and coffee make 5.50 + 6.00 = 11.50, less the combo's 1.50 gives 10.00.
        EXPECT_EQ(rotulo(w, "lbFSubtotal"), "R$ 11,50");
        EXPECT_EQ(rotulo(w, "lbFDescto"), "R$ 1,50");
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 10,00");
        auto *lista = w->findChild<QListView *>(QStringLiteral("dbcgFinalizador"));
        ASSERT_NE(lista, nullptr);
        // The payment method is found by its code at the start of the text, so its place in the
        // list does not matter.
        for (int r = 0; r < lista->model()->rowCount(); ++r)
            if (lista->model()->index(r, 0).data().toString().startsWith(QStringLiteral("1 - ")))
                emit lista->clicked(lista->model()->index(r, 0));
        botao(w, "btnEnter")->click();
    });
    // The sale's number is kept before closing, since the counter need not hold it once the sale
    // is finished.
    const int venda = bal->iVEN_CONTROLE;
    botao(&frm, "btFinalizar")->click();
    const auto coluna = [&](const char *c) {
        return ler(QStringLiteral("SELECT ") + QString::fromLatin1(c) + QStringLiteral(" FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V"),
                   {{"V", venda}});
    };
    EXPECT_EQ(coluna("VEN_SITUACAO").asString(), "F") << prompter->textos().join('|').toStdString();
    // The combo's discount has become part of the sale's own discount, and the total is stored net
    // of it.
    EXPECT_EQ(coluna("VEN_VLRDESCTO").asCurrency(), moeda("1.5"));
    EXPECT_EQ(coluna("VEN_VLRTOTAL").asCurrency(), Currency(10));
    // Closing the sale must keep the combo rows as they were.
    EXPECT_EQ(linhasGravadas(venda), "1:1:1:1:1.00 3:1:1:1:0.50");
    QFile bobina(pasta.filePath(QStringLiteral("bematech-bobina.txt")));
    ASSERT_TRUE(bobina.open(QIODevice::ReadOnly));
    const QString rolo = QString::fromUtf8(bobina.readAll());
    // The coupon has to carry the same discount as the stored sale, so the simulator's paper roll
    // is searched for the printed line.
    EXPECT_TRUE(rolo.contains(QStringLiteral("DESCONTO...................................-1,50"))) << rolo.toStdString();
}

} // namespace

TEST_F(CombosVendaTeste, KeyboardCounterScreenChecksAfterLaunchAndDeletion)
{
    ativar({10});
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    ASSERT_NE(produto, nullptr);
    // Return in the product field takes the code, and Return in the quantity field launches the
    // item. No quantity is typed, and the rows below show one unit each.
    for (const char *codigo : {"1", "2"}) {
        digitar(produto, QString::fromLatin1(codigo));
        tecla(produto, Qt::Key_Return);
        tecla(qtde, Qt::Key_Return);
    }
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    // As on the touch screen, the form makes the check after each launch; the test does not call
    // it.
    EXPECT_EQ(linhasGravadas(), "1:1:10:1:1.00 2:1:10:1:0.50");

    // The coffee deleted on the deletion dialog (Enter on its row, Esc to leave).
    prompter->responder(true);
    // Answer and handler are both set up before the click, as the deletion dialog holds the
    // program until it is closed.
    aoAbrirModal(QStringLiteral("frmExcItem"), [](QWidget *w) {
        auto *grade = w->findChild<QTableView *>(QStringLiteral("dbgExclusao"));
        ASSERT_NE(grade, nullptr);
        // Row 1 is the second item, the coffee; the bread in row 0 stays in the sale.
        grade->selectRow(1);
        botao(w, "btnExcluir")->click();
        // Esc closes the dialog. Without it the click that opened the dialog would not return.
        tecla(w, Qt::Key_Escape);
    });
    botao(&frm, "btExcluir")->click();
    EXPECT_EQ(linhasGravadas(), "") << prompter->textos().join('|').toStdString();
    // The discount of the open sale must be gone as well as the stored rows, or the payment step
    // would still deduct it.
    EXPECT_EQ(CalcDescVendItemComb(), Currency());
}
