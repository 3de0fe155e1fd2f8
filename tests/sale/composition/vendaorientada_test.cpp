// The guided sale at the counter on a real store database: the steps read from the configuration,
// each step's launches tied to the main item, the optional step left as a suggestion, and a
// cancelled mandatory step undoing the guided sale in the sale and on the fiscal printer.
#include "support/TerminalBalcaoTeste.h"

#include "core/db/ClientDataSet.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/composition/VendaOrientada.h"
#include "sale/composition/ui/TfrmTouchProdutoVOGrupoObrigatorio.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/VendaOrientadaBalcao.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTime>
#include <deque>
#include <functional>
#include <stdexcept>
#include <set>

namespace {

constexpr int kCombo = 1301, kSuco = 1302, kRefrigerante = 1303, kPudim = 1304, kSorvete = 1305, kMolho = 1306,
              kPratoDoDia = 1307;

class VendaOrientadaTeste : public TerminalBalcaoTeste
{
protected:
    VendaOrientadaTeste() : TerminalBalcaoTeste("1300_venda_orientada.sql") {}

    // What the operator does on one step screen, through the screen's rules; true closes it with
    // success.
    using Passo = std::function<bool(PassoGrupoVO &)>;
    std::deque<Passo> passos;
    std::vector<EntradaPassoVO> abertos;

    void SetUp() override
    {
        TerminalBalcaoTeste::SetUp();
        if (HasFatalFailure())
            return;
        VendaOrientadaBalcao::Registrar();
        VendaOrientadaBalcao::PilhaSugestiva().Limpar();
        GanchosVendaOrientada::instancia().PassoGrupo = [this](const EntradaPassoVO &e, SaidaPassoVO &s) {
            abertos.push_back(e);
            PassoGrupoVO regras(e);
            EXPECT_TRUE(regras.Abrir());
            if (passos.empty()) {
                ADD_FAILURE() << "unexpected step " << e.CVO_SEQUENCIA;
                return false;
            }
            const Passo p = passos.front();
            passos.pop_front();
            const bool ok = p(regras);
            s.pb_LancouSugestivo = regras.LancouSugestivo();
            s.pi_RetoQtdeLanc = regras.Lancados();
            return ok;
        };
    }
    void TearDown() override
    {
        GanchosVendaOrientada::instancia().PassoGrupo = nullptr;
        TmdBalcao::ganchos().VendaGuiada = nullptr;
        EXPECT_TRUE(passos.empty()) << "steps scripted and not asked";
        TerminalBalcaoTeste::TearDown();
    }

    static int indice(const PassoGrupoVO &r, int produto)
    {
        for (size_t i = 0; i < r.Tiles().size(); ++i)
            if (r.Tiles()[i].PRO_CODIGO == produto)
                return int(i);
        ADD_FAILURE() << "product " << produto << " is not offered";
        return -1;
    }
    static Passo tocar(int produto)
    {
        return [produto](PassoGrupoVO &r) { return r.Tocar(indice(r, produto)) == PassoGrupoVO::Toque::Concluido; };
    }
    static Passo continuar()
    {
        return [](PassoGrupoVO &r) { return r.Cancelar() == PassoGrupoVO::Cancelamento::Continuar; };
    }

    bool lancar(int produto, const QString &modo)
    {
        Currency q(1);
        if (!bal->CarregarProduto(QString::number(produto), modo, q))
            return false;
        return bal->LanctoItem(bal->iPRO_CODIGO, modo, q);
    }

    // Marks the receipt rows of those launch numbers for deletion.
    void marcar(std::initializer_list<int> numeros)
    {
        for (int n : numeros) {
            ASSERT_TRUE(bal->cdsCupom.Locate(QStringLiteral("VIT_NUMLANCTO"), {n})) << n;
            bal->cdsCupom.Edit();
            bal->cdsCupom.setValue(QStringLiteral("ExcluirItem"), QStringLiteral("S"));
            bal->cdsCupom.Post();
        }
    }
    // The products of the sale's items not cancelled, in launch order.
    std::vector<int> ativos()
    {
        std::vector<int> v;
        for (const Item &i : itens())
            if (i.cancelado != QLatin1String("S"))
                v.push_back(i.produto);
        return v;
    }
    // The products on the touch receipt, in its order.
    std::vector<int> cupom()
    {
        std::vector<int> v;
        ClientDataSet &c = bal->cdsCupom;
        for (c.First(); !c.Eof(); c.Next())
            v.push_back(int(ler("SELECT PRO_CODIGO FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = :N",
                                {{"V", bal->iVEN_CONTROLE}, {"N", c.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()}})
                                .asInteger()));
        return v;
    }

    struct Item
    {
        int produto, principal;
        QString obrigatoria, cancelado;
        bool operator==(const Item &o) const = default;
    };
    std::vector<Item> itens()
    {
        std::vector<Item> v;
        DataSetPtr ds;
        EXPECT_EQ(md->Consultar(QStringLiteral("SELECT PRO_CODIGO, VIT_NUMLANCTOPRINCIPAL, VIT_VOOBRIGATORIA, VIT_CANCELADO "
                                               "FROM VENDAITEM WHERE VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO"),
                                ds, TMDDatabase::ibtAuxiliar, {{"V", bal->iVEN_CONTROLE}}),
                  TMDDatabase::rsOk);
        for (ds->First(); !ds->Eof(); ds->Next())
            v.push_back({int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                         int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger()),
                         ds->FieldByName(QStringLiteral("VIT_VOOBRIGATORIA")).asString(),
                         ds->FieldByName(QStringLiteral("VIT_CANCELADO")).asString()});
        return v;
    }
};

TEST_F(VendaOrientadaTeste, StepsAreReadLowestFirstAndFoundThroughTheMainProduct)
{
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
             "PRO_CODIGOPRINCIPAL) VALUES (1, 1399, 'Combo refeição grande', 'UN', 3, 'S', 1301)");
    struct Caso
    {
        const char *nome;
        bool somenteObrigatorio;
        int sequencia;
        int entradas, grupoDoTopo, sequenciaDoTopo;
    };
    for (const Caso &c : {Caso{"every step", false, 0, 3, 13, 1}, Caso{"mandatory only", true, 0, 2, 13, 1},
                          Caso{"one step", false, 2, 1, 14, 2}, Caso{"a fixed-product step", false, 3, 1, 0, 3},
                          Caso{"a step that does not exist", false, 9, 0, 0, 0}}) {
        SCOPED_TRACE(c.nome);
        md->VO.Limpar();
        EXPECT_EQ(VendaOrientada::CVOProduto(kCombo, c.somenteObrigatorio, c.sequencia), c.grupoDoTopo);
        EXPECT_EQ(md->VO.Quantidade(), c.entradas);
        PassoVO topo;
        if (md->VO.ConsultarTopo(topo)) {
            EXPECT_EQ(topo.Sequencia, c.sequenciaDoTopo);
        }
    }
    md->VO.Limpar();
    EXPECT_TRUE(VendaOrientada::VerificarVOProduto(1399, false, true));
    EXPECT_FALSE(VendaOrientada::VerificarVOProduto(1399, false, false));
    EXPECT_FALSE(VendaOrientada::VerificarVOProduto(kSuco, false, true));
    // The sub-product's main product's steps are pushed for it.
    EXPECT_EQ(VendaOrientada::GeraVOProdPai(1399, false, 0), 13);
    EXPECT_EQ(md->VO.Quantidade(), 3);
    md->VO.Limpar();
}

// Keyboard and touch: the drink is picked, the dessert picked too, the sauce comes by itself, every
// step's item tied to the main item with its mandatory flag; the receipt of each screen shows them.
TEST_F(VendaOrientadaTeste, GuidedMealLaunchesEachStepTiedToTheMainItem)
{
    for (const char *modo : {"TS", "D"}) {
        SCOPED_TRACE(modo);
        const QString m = QString::fromLatin1(modo);
        passos = {tocar(kSuco), tocar(kPudim)};
        const int antes = int(itens().size());
        ASSERT_TRUE(lancar(kCombo, m)) << prompter->textos().join('|').toStdString();
        const int principal = antes + 1;
        const std::vector<Item> todos = itens();
        const std::vector<Item> venda(todos.begin() + antes, todos.end());
        EXPECT_EQ(venda, (std::vector<Item>{{kCombo, 0, "", "N"},
                                            {kSuco, principal, "S", "N"},
                                            {kPudim, principal, "N", "N"},
                                            {kMolho, principal, "S", "N"}}));
        ASSERT_EQ(abertos.size(), 2u);
        EXPECT_EQ(abertos[0].CVO_SEQUENCIA, 1);
        EXPECT_TRUE(abertos[0].LanctoObrigatorio);
        EXPECT_EQ(abertos[1].CVO_SEQUENCIA, 2);
        EXPECT_FALSE(abertos[1].LanctoObrigatorio);
        EXPECT_EQ(md->VO.Quantidade(), 0);
        if (m == QLatin1String("TS")) {
            EXPECT_EQ(bal->cdsCupom.RecordCount(), 4);
        } else {
            EXPECT_TRUE(bal->memCupom.join('\n').contains(QStringLiteral("Pudim"))) << bal->memCupom.join('\n').toStdString();
        }
        abertos.clear();
    }
    EXPECT_EQ(bal->vTotBruto, Currency(2 * (25 + 5 + 6 + 1)));
}

// Without touch groups in use no step is asked.
TEST_F(VendaOrientadaTeste, WithoutTouchGroupsNoStepIsAsked)
{
    definirConfig("CFG_GRUPOTOUCH", "N");
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS")));
    EXPECT_EQ(itens().size(), 1u);
    EXPECT_TRUE(abertos.empty());
}

// The dessert left with "Continuar" stays as a suggestion of the main item on the touch counter.
TEST_F(VendaOrientadaTeste, OptionalStepLeftOpenIsSavedAsSuggestion)
{
    passos = {tocar(kSuco), continuar()};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS")));
    EXPECT_EQ(itens().size(), 3u); // combo, juice, sauce
    TPilhaVO &sugestoes = VendaOrientadaBalcao::PilhaSugestiva();
    ASSERT_EQ(sugestoes.Quantidade(), 1);
    EXPECT_TRUE(sugestoes.VeriPilhPeloNumeLctoPrin(1));

    // Asked again later, the dessert is picked and the suggestion is gone.
    passos = {tocar(kPudim)};
    ModoVendaVO modo = VendaOrientadaBalcao::Modo(QStringLiteral("TS"));
    VendaOrientada::LancSuge(modo, 1, sugestoes);
    EXPECT_EQ(sugestoes.Quantidade(), 0);
    EXPECT_EQ(itens().back(), (Item{kPudim, 1, "N", "N"}));
}

// Going back over a mandatory step of two drinks after the first: the question, then every item of
// the guided sale is cancelled on the printer and in the sale, newest first; the coupon's subtotal
// is back to nothing and the receipt list is empty.
TEST_F(VendaOrientadaTeste, CancelledMandatoryStepUndoesTheGuidedSaleOnThePrinterToo)
{
    fiscal(true);
    executar("UPDATE CONFIGVENDAORIENTADA SET CVO_QTDE = 2 WHERE PRO_CODIGO = 1301 AND CVO_SEQUENCIA = 1");
    passos = {[](PassoGrupoVO &r) {
        EXPECT_EQ(r.Status(), "1/2");
        EXPECT_EQ(r.Tocar(indice(r, kSuco)), PassoGrupoVO::Toque::Fica);
        EXPECT_EQ(r.Status(), "2/2");
        EXPECT_EQ(r.ItensLancados().size(), 1);
        EXPECT_EQ(r.Cancelar(), PassoGrupoVO::Cancelamento::Fica); // the operator says no first
        const PassoGrupoVO::Cancelamento c = r.Cancelar();
        EXPECT_EQ(c, PassoGrupoVO::Cancelamento::Cancelado);
        return c != PassoGrupoVO::Cancelamento::Cancelado; // the screen closes with failure
    }};
    prompter->responder(false, QStringLiteral("Deseja cancelar o lançamento do produto?"));
    prompter->responder(true, QStringLiteral("Deseja cancelar o lançamento do produto?"));
    EXPECT_FALSE(lancar(kCombo, QStringLiteral("TS"))) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(itens(), (std::vector<Item>{{kCombo, 0, "", "S"}, {kSuco, 1, "S", "S"}}));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(), 2);
    Currency subtotal(-1);
    ASSERT_TRUE(Untecf::SubTotalCupomFiscal(md->iECF, subtotal));
    EXPECT_EQ(subtotal, Currency());
    EXPECT_EQ(bal->cdsCupom.RecordCount(), 0);
    EXPECT_EQ(bal->vTotBruto, Currency());
    EXPECT_EQ(md->VO.Quantidade(), 0);

    // Sold again right after, every step is asked as before.
    passos = {[](PassoGrupoVO &r) {
                  (void)r.Tocar(indice(r, kSuco));
                  return r.Tocar(indice(r, kSuco)) == PassoGrupoVO::Toque::Concluido;
              },
              tocar(kPudim)};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS"))) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(itens().size(), 7u); // the two cancelled, the combo, two juices, the pudding and the sauce
    ASSERT_TRUE(Untecf::SubTotalCupomFiscal(md->iECF, subtotal));
    EXPECT_EQ(subtotal, Currency(25 + 2 * 5 + 6 + 1));
}

// The step screen's refusals, each leaving the launched count as it was.
TEST_F(VendaOrientadaTeste, StepScreenRefusesRepeatsExcessAndStrangers)
{
    executar("UPDATE CONFIGVENDAORIENTADA SET CVO_QTDE = 2 WHERE PRO_CODIGO = 1301 AND CVO_SEQUENCIA = 1");
    passos = {[](PassoGrupoVO &r) {
        struct Caso
        {
            const char *nome;
            std::function<PassoGrupoVO::Toque(PassoGrupoVO &)> acao;
            const char *mensagem;
        };
        EXPECT_EQ(r.Tocar(indice(r, kRefrigerante)), PassoGrupoVO::Toque::Fica);
        for (const Caso &c : {Caso{"a product that may not repeat", [](PassoGrupoVO &x) { return x.Tocar(indice(x, kRefrigerante)); },
                                   "Produto já lançado e não pode repeti-lo."},
                              Caso{"more than the step asks",
                                   [](PassoGrupoVO &x) {
                                       x.MaisUm();
                                       x.MaisUm();
                                       return x.Tocar(indice(x, kSuco));
                                   },
                                   "Quantidade maior que o permitido."},
                              Caso{"a code that is no number", [](PassoGrupoVO &x) { return x.DigitarCodigo("0"); }, "Código inválido."},
                              Caso{"a product of another group", [](PassoGrupoVO &x) { return x.DigitarCodigo("1304"); },
                                   "Produto não cadastrado ou não pertencente à lista."}}) {
            SCOPED_TRACE(c.nome);
            EXPECT_EQ(c.acao(r), PassoGrupoVO::Toque::Fica);
            EXPECT_EQ(r.Lancados(), 1);
            EXPECT_EQ(r.iQtde, Currency(1));
        }
        // The juice by its code completes the step.
        return r.DigitarCodigo(QString::number(kSuco)) == PassoGrupoVO::Toque::Concluido;
    },
             continuar()};
    for (const char *m : {"Produto já lançado e não pode repeti-lo.", "Quantidade maior que o permitido.", "Código inválido.",
                          "Produto não cadastrado ou não pertencente à lista."})
        prompter->esperarMensagem(QString::fromUtf8(m));
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS"))) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(itens().size(), 4u); // combo, soda, juice, sauce
}

// A product that composes by itself meets the step's repetition test before its composition opens:
// a product that may not repeat is refused on its second touch without a second composition, and
// the product the composition launched counts as launched in the step.
TEST_F(VendaOrientadaTeste, AComposedProductThatMayNotRepeatIsRefusedBeforeItsCompositionOpensAgain)
{
    executar("UPDATE CONFIGVENDAORIENTADA SET CVO_QTDE = 2 WHERE PRO_CODIGO = 1301 AND CVO_SEQUENCIA = 1");
    executar("UPDATE CADPRODUTO SET PRO_COMPAUTOMATICAMENTE = 'S' WHERE PRO_CODIGO = :P", {{"P", kRefrigerante}});
    int composicoes = 0;
    auto &gancho = GanchosVendaOrientada::instancia().PassoGrupo;
    const auto padrao = gancho.funcao();
    gancho = [&](const EntradaPassoVO &e, SaidaPassoVO &s) {
        // The composition stands in for the screen: it "launches" the product touched.
        e.Modo->Compor = [&composicoes](int produto, bool, int, Currency &) -> std::optional<int> {
            ++composicoes;
            return produto;
        };
        return padrao(e, s);
    };
    passos = {[&](PassoGrupoVO &r) {
        EXPECT_EQ(r.Tocar(indice(r, kRefrigerante)), PassoGrupoVO::Toque::Fica);
        EXPECT_EQ(r.Lancados(), 1);
        prompter->esperarMensagem(QStringLiteral("Produto já lançado e não pode repeti-lo."));
        EXPECT_EQ(r.Tocar(indice(r, kRefrigerante)), PassoGrupoVO::Toque::Fica);
        prompter->verificarPendentes();
        EXPECT_EQ(r.Lancados(), 1);
        EXPECT_EQ(composicoes, 1) << "the refused repetition opened no composition";
        return r.Tocar(indice(r, kSuco)) == PassoGrupoVO::Toque::Concluido;
    },
             continuar()};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS"))) << prompter->textos().join('|').toStdString();
    gancho = padrao;
}

// Multi-level touch groups after a composition: the steps that come next are those of the product
// the composition chose, a level product with a step of its own, not those of the tile touched
// (which has none).
TEST_F(VendaOrientadaTeste, TheLevelProductChosenInACompositionBringsItsOwnSteps)
{
    constexpr int kRefrigeranteZero = 1398;
    definirConfig("CFG_GRUPOTOUCHMULTINIVEL", "S");
    executar("UPDATE CADPRODUTO SET PRO_COMPAUTOMATICAMENTE = 'S' WHERE PRO_CODIGO = :P", {{"P", kRefrigerante}});
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
             "PRO_CODIGOPRINCIPAL) VALUES (1, 1398, 'Refrigerante zero', 'UN', 2, 'S', 1303)");
    executar("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, PRO_CODIGO_VO, "
             "PRO_CODIGOREF, CVO_QTDE, CVO_OBRIGATORIO) VALUES (1, 1398, 1, 14, NULL, 0, 1, 'N')");
    auto &gancho = GanchosVendaOrientada::instancia().PassoGrupo;
    const auto padrao = gancho.funcao();
    gancho = [&](const EntradaPassoVO &e, SaidaPassoVO &s) {
        // The composition stands in for the screen: the soda's level product is chosen.
        e.Modo->Compor = [](int produto, bool, int, Currency &) -> std::optional<int> {
            return produto == kRefrigerante ? kRefrigeranteZero : produto;
        };
        return padrao(e, s);
    };
    passos = {tocar(kRefrigerante), tocar(kSorvete), continuar()};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS"))) << prompter->textos().join('|').toStdString();
    gancho = padrao;
    std::vector<int> produtos;
    for (const EntradaPassoVO &e : abertos)
        produtos.push_back(e.PRO_CODIGO);
    // The combo's drink, the chosen soda's own dessert, then the combo's dessert resumed.
    EXPECT_EQ(produtos, (std::vector<int>{kCombo, kRefrigeranteZero, kCombo}));
    EXPECT_EQ(md->VO.Quantidade(), 0);
}

// A mandatory step cannot be left while the store forbids deleting items, nor ever on a manual sale.
TEST_F(VendaOrientadaTeste, MandatoryStepCancelButtonFollowsTheDeletionRule)
{
    struct Caso
    {
        const char *nome;
        int tipoVenda;
        const char *semExclusao;
        bool obrigatorio, habilitado;
    };
    for (const Caso &c : {Caso{"counter", 1, "N", true, true}, Caso{"counter without deletion", 1, "S", true, false},
                          Caso{"optional step without deletion", 1, "S", false, true},
                          Caso{"manual sale", 5, "N", true, false}}) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_BALNAOPERMITIREXCITEM", c.semExclusao);
        ModoVendaVO modo;
        modo.TipoVenda = c.tipoVenda;
        modo.sModoVenda = QStringLiteral("TS");
        PassoGrupoVO r({.Modo = &modo, .PRO_CODIGO = kCombo, .LanctoObrigatorio = c.obrigatorio, .CVO_SEQUENCIA = 1});
        ASSERT_TRUE(r.Abrir());
        EXPECT_EQ(r.CancelarHabilitado(), c.habilitado);
    }
}

// A drink outside its hours of sale is refused on the step unless the operator sells it anyway
// with a supervisor; the refusal leaves the step's count as it was.
TEST_F(VendaOrientadaTeste, StepRefusesAProductOutsideItsHours)
{
    definirConfig("CFG_TRABRESTHORAPROD", "S");
    definirConfig("CFG_BALTRABRESTHORAPROD", "S");
    executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE PRO_CODIGO = 1302");
    // Sold only at one instant half a day away.
    const QTime longe = QTime::currentTime().addSecs(12 * 3600);
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, "
             "PRH_RESTRICAOHORAFINAL) VALUES (1, 1302, 1, :H, :H)",
             {{"H", longe}});
    const QString pergunta = QStringLiteral("Este produto(1302) está restrito para este horário. Gostaria de vender mesmo assim?");
    prompter->responder(false, pergunta);
    passos = {[](PassoGrupoVO &r) {
                  EXPECT_EQ(r.Tocar(indice(r, kSuco)), PassoGrupoVO::Toque::Fica);
                  EXPECT_EQ(r.Lancados(), 0);
                  return r.Tocar(indice(r, kRefrigerante)) == PassoGrupoVO::Toque::Concluido;
              },
              continuar()};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS"))) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ativos(), (std::vector<int>{kCombo, kRefrigerante, kMolho}));
}

// A tile whose item cannot be written, or whose launch throws, is told as an error with its text;
// the step stays open with nothing counted, and the next tile launches.
TEST_F(VendaOrientadaTeste, ATileThatFailsToLaunchIsToldAsAnErrorAndTheStepStaysOpen)
{
    struct Caso
    {
        const char *nome;
        std::function<InsercaoVO()> inserir;
        QString texto;
    };
    const std::vector<Caso> casos = {
        {"the item could not be written", [] { return InsercaoVO::Falhou; },
         QStringLiteral("Ocorreu o seguinte erro:\n\nO produto 1302 não pôde ser lançado.")},
        {"the launch threw", []() -> InsercaoVO { throw std::runtime_error("conexão perdida"); },
         QStringLiteral("Ocorreu o seguinte erro:\n\nconexão perdida")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        prompter->esperarMensagem(c.texto);
        ModoVendaVO modo;
        modo.TipoVenda = 1;
        modo.sModoVenda = QStringLiteral("TS");
        int chamadas = 0;
        modo.InserirItem = [&](int, Currency, int, const QString &, int, int) {
            return ++chamadas == 1 ? c.inserir() : InsercaoVO::Inserido;
        };
        PassoGrupoVO r({.Modo = &modo, .PRO_CODIGO = kCombo, .LanctoObrigatorio = true, .CVO_SEQUENCIA = 1});
        ASSERT_TRUE(r.Abrir());
        EXPECT_EQ(r.Tocar(indice(r, kSuco)), PassoGrupoVO::Toque::Fica);
        EXPECT_EQ(r.Lancados(), 0);
        EXPECT_EQ(r.Tocar(indice(r, kSuco)), PassoGrupoVO::Toque::Concluido);
    }
}

// Loading the settings tells whether the store has a guided sale: a step on an active touch group
// of an active product; a closed group or product leaves none.
TEST_F(VendaOrientadaTeste, LoadingTheSettingsTellsWhetherTheStoreHasAGuidedSale)
{
    struct Caso
    {
        const char *nome;
        const char *grupo, *produto;
        bool temVO;
    };
    for (const Caso &c : {Caso{"groups and product active", "S", "S", true}, Caso{"groups closed", "N", "S", false},
                          Caso{"product inactive", "S", "N", false}}) {
        SCOPED_TRACE(c.nome);
        executar("UPDATE CADGRUPOTOUCH SET GRT_ATIVO = :A WHERE LOJ_CODIGO = 1", {{"A", QString::fromLatin1(c.grupo)}});
        executar("UPDATE CADPRODUTO SET PRO_ATIVO = :A WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1301",
                 {{"A", QString::fromLatin1(c.produto)}});
        md->bCFGVO = !c.temVO;
        ASSERT_TRUE(MDSettings->CarregarConfigGeral());
        EXPECT_EQ(md->bCFGVO, c.temVO);
    }
}

// A step's tile shows the price of the day: the promotion's mix price, else the level's combo
// price, else the promotion's price, else the level's price.
TEST_F(VendaOrientadaTeste, StepTilesShowThePromotionPriceOfTheDay)
{
    executar("INSERT INTO PROMOCAOPRODUTOGRUPO (LOJ_CODIGO, GPR_CODIGO, GPR_NOME, GPR_ATIVO) VALUES (1, 91, 'Bebidas', 'S')");
    executar("INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_NOME, GPR_CODIGO, PRP_ATIVO) VALUES (1, 91, 'Do dia', 91, 'S')");
    const auto promocao = [this](int seq, int produto, const char *valor, const char *mix) {
        executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTOITEM (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ, PRO_CODIGO, PPI_VALOR, PPI_VALORMIX, "
                                "PPI_ATIVO, PPI_DOM, PPI_SEG, PPI_TER, PPI_QUA, PPI_QUI, PPI_SEX, PPI_SAB) VALUES (1, 91, %1, %2, %3, %4, "
                                "'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S')")
                     .arg(seq)
                     .arg(produto)
                     .arg(QLatin1String(valor), QLatin1String(mix)));
    };
    promocao(1, kSuco, "3.5", "0");         // beaten by the level's combo price below
    promocao(2, kRefrigerante, "4.0", "2"); // the mix price first
    promocao(3, kPudim, "5.0", "NULL");     // the promotion's price over the level's
    executar("UPDATE CADPRODUTONIVEL SET PNI_VALORCOMBO = 4.8 WHERE PRO_CODIGO = 1302");
    struct Caso
    {
        int sequencia, produto;
        const char *preco;
    };
    ModoVendaVO modo;
    modo.TipoVenda = 1;
    modo.sModoVenda = QStringLiteral("TS");
    for (const Caso &c : {Caso{1, kSuco, "4.8"}, Caso{1, kRefrigerante, "2"}, Caso{2, kPudim, "5"}, Caso{2, kSorvete, "5.5"}}) {
        SCOPED_TRACE(c.produto);
        PassoGrupoVO r({.Modo = &modo, .PRO_CODIGO = kCombo, .LanctoObrigatorio = true, .CVO_SEQUENCIA = c.sequencia});
        ASSERT_TRUE(r.Abrir());
        const int i = indice(r, c.produto);
        ASSERT_GE(i, 0);
        EXPECT_EQ(r.Tiles()[size_t(i)].VALOR_EXIBICAO, Currency::fromString(QLatin1String(c.preco)));
    }
}

// The counterpart of a product either way, and the touch group at each position of a product's rows.
TEST_F(VendaOrientadaTeste, CounterpartAndTouchGroupsOfAProduct)
{
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PGT_REPETIR) VALUES (1, 13, 1307, 'S')");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PGT_REPETIR) VALUES (1, 14, 1307, 'S')");
    struct Caso
    {
        const char *nome;
        int produto, par;
    };
    for (const Caso &c : {Caso{"a loose product gives its combo", kPratoDoDia, kCombo},
                          Caso{"a combo (it has steps) gives its loose product", kCombo, kPratoDoDia},
                          Caso{"a product in no pair", kSuco, 0}, Caso{"an unknown product", 999999, 0}}) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(VendaOrientada::RetoProdAvulComb(c.produto), c.par);
    }
    // A combo read as loose: its steps are what make it a combo.
    executar("DELETE FROM CONFIGVENDAORIENTADA WHERE PRO_CODIGO = 1301");
    EXPECT_EQ(VendaOrientada::RetoProdAvulComb(kCombo), 0);

    ASSERT_EQ(VendaOrientada::RetoTotalGrupoTouchProd(kPratoDoDia), 3);
    std::vector<int> grupos;
    for (int posicao = 1; posicao <= 3; ++posicao)
        grupos.push_back(VendaOrientada::RetoGrupoTouchProd(kPratoDoDia, posicao));
    EXPECT_EQ(std::set<int>(grupos.begin(), grupos.end()), (std::set<int>{3, 13, 14}));
    for (int foraDaFaixa : {0, 4, -1})
        EXPECT_EQ(VendaOrientada::RetoGrupoTouchProd(kPratoDoDia, foraDaFaixa), grupos[0]) << foraDaFaixa;
    EXPECT_EQ(VendaOrientada::RetoGrupoTouchProd(kSorvete + 100, 1), 0);
}

// Deleting guided items on the touch counter: each item of a mandatory step becomes an optional
// suggestion of its step for its main item, with the item's quantity; an optional step's item, or
// a store that does not swap, adds none; a main item that goes takes its suggestions with it.
TEST_F(VendaOrientadaTeste, DeletedGuidedItemsAreOfferedAgainAsSuggestions)
{
    executar("UPDATE CONFIGVENDAORIENTADA SET CVO_QTDE = 2 WHERE PRO_CODIGO = 1301 AND CVO_SEQUENCIA = 1");
    struct Caso
    {
        const char *nome;
        const char *trocar;
        std::vector<int> marcados; // launch numbers of the sale: 1 combo, 2 and 3 juices, 4 pudding, 5 sauce
        std::vector<int> sugestoesDoCombo; // the step of each suggestion of the combo
    };
    for (const Caso &c : {Caso{"two juices of the mandatory step", "S", {2, 3}, {1, 1}},
                          Caso{"the optional step's pudding", "S", {4}, {}},
                          Caso{"a store that does not swap", "N", {2}, {}},
                          Caso{"the combo and its juice", "S", {1, 2}, {}}}) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_TROCARPRODUTOVO", c.trocar);
        definirConfig("CFG_BALTROCARPRODUTOVO", "S");
        if (bal->bVendaAberta) {
            prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
            ASSERT_TRUE(bal->CancelarVendaAberta(QStringLiteral("TS"), false));
        }
        passos = {[](PassoGrupoVO &r) {
                      (void)r.Tocar(indice(r, kSuco));
                      return r.Tocar(indice(r, kSuco)) == PassoGrupoVO::Toque::Concluido;
                  },
                  tocar(kPudim)};
        ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS"))) << prompter->textos().join('|').toStdString();
        ASSERT_EQ(ativos(), (std::vector<int>{kCombo, kSuco, kSuco, kPudim, kMolho}));
        for (int n : c.marcados)
            marcar({n});
        for (size_t i = 0; i < c.marcados.size(); ++i)
            prompter->responder(true); // each item's confirmation
        ASSERT_TRUE(VendaOrientadaBalcao::ExcluirItensMarcados()) << prompter->textos().join('|').toStdString();
        const std::vector<PassoVO> &s = VendaOrientadaBalcao::PilhaSugestiva().Entradas();
        std::vector<int> passosSugeridos;
        for (const PassoVO &p : s) {
            EXPECT_EQ(p.Produto, kCombo);
            EXPECT_EQ(p.pi_NumeLctoPrin, 1);
            EXPECT_EQ(p.Tipo, "G");
            EXPECT_EQ(p.Grupo, 13);
            EXPECT_FALSE(p.Obrigatorio);
            EXPECT_EQ(p.QtdProduto, Currency(1));
            EXPECT_EQ(p.QtdeLancada, 0);
            passosSugeridos.push_back(p.Sequencia);
        }
        EXPECT_EQ(passosSugeridos, c.sugestoesDoCombo);
        EXPECT_EQ(VendaOrientadaBalcao::TemSugestoes(1), !c.sugestoesDoCombo.empty());
    }

    // The two juices asked again: a soda and a juice replace them under the combo.
    passos.clear();
    definirConfig("CFG_TROCARPRODUTOVO", "S");
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    ASSERT_TRUE(bal->CancelarVendaAberta(QStringLiteral("TS"), false));
    passos = {[](PassoGrupoVO &r) {
                  (void)r.Tocar(indice(r, kSuco));
                  return r.Tocar(indice(r, kSuco)) == PassoGrupoVO::Toque::Concluido;
              },
              tocar(kPudim)};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS")));
    marcar({2, 3});
    prompter->responder(true).responder(true); // each juice's confirmation
    ASSERT_TRUE(VendaOrientadaBalcao::ExcluirItensMarcados());
    passos = {tocar(kRefrigerante), tocar(kSuco)};
    VendaOrientadaBalcao::PedirSugestoes(1);
    EXPECT_EQ(VendaOrientadaBalcao::PilhaSugestiva().Quantidade(), 0);
    EXPECT_EQ(ativos(), (std::vector<int>{kCombo, kPudim, kMolho, kRefrigerante, kSuco}));
    const std::vector<Item> todos = itens();
    EXPECT_EQ(todos[todos.size() - 2], (Item{kRefrigerante, 1, "N", "N"}));
}

// Suggestions of two main items: asking those of one shows its steps only; one left open again
// stays with the quantity and launched count it had, below the other main item's suggestion.
TEST_F(VendaOrientadaTeste, SuggestionsOfOneMainItemAreAskedTheOthersStay)
{
    passos = {tocar(kSuco), continuar()};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS")));
    passos = {tocar(kSuco), continuar()};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS")));
    TPilhaVO &sugestoes = VendaOrientadaBalcao::PilhaSugestiva();
    ASSERT_EQ(sugestoes.Quantidade(), 2);
    // A second suggestion of the first combo: two desserts, one of them launched before.
    PassoVO segunda = sugestoes.Entradas().front();
    ASSERT_EQ(segunda.pi_NumeLctoPrin, 1);
    segunda.QtdProduto = Currency(2);
    segunda.QtdeLancada = 1;
    sugestoes.Empilhar(segunda);

    passos = {[](PassoGrupoVO &r) {
                  EXPECT_EQ(r.Status(), "2/2");
                  return r.Cancelar() == PassoGrupoVO::Cancelamento::Continuar;
              },
              tocar(kSorvete)};
    VendaOrientadaBalcao::PedirSugestoes(1);
    ASSERT_EQ(abertos.size(), 6u);
    for (size_t i = 4; i < 6; ++i) {
        EXPECT_EQ(abertos[i].VIT_NUMLANCTOPRINC, 1);
        EXPECT_EQ(abertos[i].CVO_SEQUENCIA, 2);
    }
    ASSERT_EQ(sugestoes.Quantidade(), 2);
    EXPECT_EQ(sugestoes.Entradas()[1].pi_NumeLctoPrin, 4); // the second combo's, on top
    const PassoVO &deNovo = sugestoes.Entradas()[0];
    EXPECT_EQ(deNovo.pi_NumeLctoPrin, 1);
    EXPECT_EQ(deNovo.QtdProduto, Currency(2));
    EXPECT_EQ(deNovo.QtdeLancada, 1);
    EXPECT_EQ(itens().back(), (Item{kSorvete, 1, "N", "N"}));
}

// Multi-level touch groups: a dessert with steps of its own, chosen on a saved suggestion, becomes
// the main item of its steps' launches; once the suggestions are answered the department tickets
// of the launch go.
TEST_F(VendaOrientadaTeste, ANestedProductChosenOnASuggestionIsTheMainItemOfItsSteps)
{
    definirConfig("CFG_GRUPOTOUCHMULTINIVEL", "S");
    definirConfig("CFG_BALDEPTOLANCTOITEM", "S");
    executar("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, PRO_CODIGO_VO, "
             "PRO_CODIGOREF, CVO_QTDE, CVO_OBRIGATORIO) VALUES (1, 1305, 1, 13, NULL, 0, 1, 'N')");
    auto &imprimir = TmdBalcao::ganchos().ImprimirDepto;
    const auto antes = imprimir.funcao();
    int tickets = 0;
    imprimir = [&tickets] { ++tickets; };
    passos = {tocar(kSuco), continuar()};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS")));
    ASSERT_EQ(VendaOrientadaBalcao::PilhaSugestiva().Quantidade(), 1);
    ASSERT_EQ(itens().size(), 3u); // the combo, its drink and its sauce
    tickets = 0;

    passos = {tocar(kSorvete), tocar(kRefrigerante)};
    VendaOrientadaBalcao::PedirSugestoes(1);
    imprimir = antes;
    ASSERT_EQ(abertos.size(), 4u);
    EXPECT_EQ(abertos[2].VIT_NUMLANCTOPRINC, 1);
    EXPECT_EQ(abertos[3].PRO_CODIGO, kSorvete);
    EXPECT_EQ(abertos[3].VIT_NUMLANCTOPRINC, 4) << "the dessert's own step is tied to the dessert";
    const std::vector<Item> v = itens();
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[3], (Item{kSorvete, 1, "N", "N"}));
    EXPECT_EQ(v[4], (Item{kRefrigerante, 4, "N", "N"}));
    EXPECT_EQ(tickets, 1);
    EXPECT_EQ(VendaOrientadaBalcao::PilhaSugestiva().Quantidade(), 0);
}

// Multi-level touch groups on a direct launch, keyboard and touch: the dessert chosen on the combo's
// step has a step of its own, whose drink hangs under the dessert; the combo's sauce, asked after
// the dessert's step, is tied to the combo again.
TEST_F(VendaOrientadaTeste, ANestedProductChosenOnAStepIsTheMainItemOfItsOwnSteps)
{
    definirConfig("CFG_GRUPOTOUCHMULTINIVEL", "S");
    executar("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, PRO_CODIGO_VO, "
             "PRO_CODIGOREF, CVO_QTDE, CVO_OBRIGATORIO) VALUES (1, 1305, 1, 13, NULL, 0, 1, 'N')");
    for (const char *modo : {"TS", "D"}) {
        SCOPED_TRACE(modo);
        abertos.clear();
        const int antes = int(itens().size());
        passos = {tocar(kSuco), tocar(kSorvete), tocar(kRefrigerante)};
        ASSERT_TRUE(lancar(kCombo, QString::fromLatin1(modo))) << prompter->textos().join('|').toStdString();
        const int combo = antes + 1, sorvete = antes + 3;
        const std::vector<Item> todos = itens();
        const std::vector<Item> venda(todos.begin() + antes, todos.end());
        EXPECT_EQ(venda, (std::vector<Item>{{kCombo, 0, "", "N"},
                                            {kSuco, combo, "S", "N"},
                                            {kSorvete, combo, "N", "N"},
                                            {kRefrigerante, sorvete, "N", "N"},
                                            {kMolho, combo, "S", "N"}}));
        ASSERT_EQ(abertos.size(), 3u);
        EXPECT_EQ(abertos[1].VIT_NUMLANCTOPRINC, combo);
        EXPECT_EQ(abertos[2].PRO_CODIGO, kSorvete);
        EXPECT_EQ(abertos[2].VIT_NUMLANCTOPRINC, sorvete) << "the dessert's own step is tied to the dessert";
        EXPECT_EQ(md->VO.Quantidade(), 0);
    }
    // The dessert's step left open on the touch counter is a suggestion of the dessert, not of the
    // combo; a dessert step left without any launch ties nothing to the last item.
    VendaOrientadaBalcao::PilhaSugestiva().Limpar();
    abertos.clear();
    const int antes = int(itens().size());
    passos = {tocar(kSuco), tocar(kSorvete), continuar()};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS")));
    const std::vector<Item> v = itens();
    ASSERT_EQ(int(v.size()), antes + 4);
    EXPECT_EQ(v.back(), (Item{kMolho, antes + 1, "S", "N"}));
    TPilhaVO &sugestoes = VendaOrientadaBalcao::PilhaSugestiva();
    ASSERT_EQ(sugestoes.Quantidade(), 1);
    EXPECT_EQ(sugestoes.Entradas()[0].Produto, kSorvete);
    EXPECT_EQ(sugestoes.Entradas()[0].pi_NumeLctoPrin, antes + 3);
}

// A dessert step of two left with "Continuar" after one dessert: the suggestion offers the one
// still open, and answering it ends it.
TEST_F(VendaOrientadaTeste, AStepLeftOpenHalfwayIsSuggestedForWhatIsStillOpen)
{
    executar("UPDATE CONFIGVENDAORIENTADA SET CVO_QTDE = 2 WHERE PRO_CODIGO = 1301 AND CVO_SEQUENCIA = 2");
    passos = {tocar(kSuco), [](PassoGrupoVO &r) {
                  EXPECT_EQ(r.Tocar(indice(r, kPudim)), PassoGrupoVO::Toque::Fica);
                  return r.Cancelar() == PassoGrupoVO::Cancelamento::Continuar;
              }};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS")));
    TPilhaVO &sugestoes = VendaOrientadaBalcao::PilhaSugestiva();
    ASSERT_EQ(sugestoes.Quantidade(), 1);
    EXPECT_EQ(sugestoes.Entradas()[0].QtdProduto, Currency(1));
    EXPECT_EQ(sugestoes.Entradas()[0].pi_NumeLctoPrin, 1);

    passos = {[](PassoGrupoVO &r) {
        EXPECT_EQ(r.Status(), "1/1");
        return r.Tocar(indice(r, kSorvete)) == PassoGrupoVO::Toque::Concluido;
    }};
    VendaOrientadaBalcao::PedirSugestoes(1);
    EXPECT_EQ(sugestoes.Quantidade(), 0);
    const std::vector<Item> v = itens();
    ASSERT_EQ(v.size(), 5u); // combo, juice, pudding, sauce, ice cream
    EXPECT_EQ(v[2], (Item{kPudim, 1, "N", "N"}));
    EXPECT_EQ(v.back(), (Item{kSorvete, 1, "N", "N"}));
}

// Department tickets per launch: the drink goes to the kitchen as the optional dessert comes up,
// the sauce once no step is left; the dessert's step, followed by the mandatory sauce, prints
// nothing of its own.
TEST_F(VendaOrientadaTeste, DepartmentTicketsGoAsTheGuidedSaleReachesAnOptionalStepOrItsEnd)
{
    definirConfig("CFG_BALDEPTOLANCTOITEM", "S");
    auto &imprimir = TmdBalcao::ganchos().ImprimirDepto;
    const auto antes = imprimir.funcao();
    std::vector<size_t> impressos; // the sale's items at each printing
    imprimir = [this, &impressos] { impressos.push_back(itens().size()); };
    passos = {tocar(kSuco), continuar()};
    const bool lancou = lancar(kCombo, QStringLiteral("TS"));
    imprimir = antes;
    ASSERT_TRUE(lancou);
    ASSERT_GE(impressos.size(), 2u);
    EXPECT_EQ(impressos[0], 2u); // the combo and its drink, as the dessert is offered
    EXPECT_EQ(impressos[1], 3u); // the sauce, at the end
}

// A fixed product whose insertion failed: the fiscal printer's refusal is offered again (yes tries
// once more), off the printer the guided sale is undone without a question.
TEST_F(VendaOrientadaTeste, AFailedFixedProductIsOfferedAgainOnlyOnTheFiscalPrinter)
{
    for (const bool naImpressora : {false, true}) {
        SCOPED_TRACE(naImpressora);
        ModoVendaVO m = VendaOrientadaBalcao::Modo(QStringLiteral("TS"));
        m.bSistemaECF = naImpressora;
        int tentativas = 0;
        m.InserirItem = [&tentativas](int, Currency, int, const QString &, int, int) {
            return ++tentativas == 1 ? InsercaoVO::Falhou : InsercaoVO::Inserido;
        };
        if (naImpressora)
            prompter->responder(true, QStringLiteral("Problema ao registrar o item. Deseja tentar novamente?"));
        EXPECT_EQ(VendaOrientada::LancarProdutoVO(m, kMolho, Currency(1), Currency(1), 0), naImpressora);
        EXPECT_EQ(tentativas, naImpressora ? 2 : 1);
        prompter->verificarPendentes();
    }
}

// The step's list of launched items names each product by its list description when it has one.
TEST_F(VendaOrientadaTeste, LaunchedItemsOfAStepShowTheListDescriptionFirst)
{
    executar("UPDATE CONFIGVENDAORIENTADA SET CVO_QTDE = 2 WHERE PRO_CODIGO = 1301 AND CVO_SEQUENCIA = 1");
    executar("UPDATE RCADPRODUTO SET PRO_MDESCRICAO = 'Suco natural' WHERE PRO_CODIGO = 1302");
    passos = {[](PassoGrupoVO &r) {
                  EXPECT_EQ(r.Tocar(indice(r, kSuco)), PassoGrupoVO::Toque::Fica);
                  EXPECT_EQ(r.Tocar(indice(r, kRefrigerante)), PassoGrupoVO::Toque::Concluido);
                  EXPECT_EQ(r.ItensLancados(),
                            (QStringList{QStringLiteral("1 001302 Suco natural"), QStringLiteral("1 001303 Refrigerante lata")}));
                  return true;
              },
              continuar()};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS")));
}

// On the fiscal printer a step's fixed product without a tax code is refused with its code, and
// the guided sale is undone.
TEST_F(VendaOrientadaTeste, AFixedProductWithoutATaxCodeIsToldWithItsCode)
{
    fiscal(true);
    executar("UPDATE RCADPRODUTO SET PRO_ALIQUOTA = 0 WHERE PRO_CODIGO = 1306");
    passos = {tocar(kSuco), continuar()};
    prompter->esperarMensagemContendo(QStringLiteral("\r\nCódigo do Produto: 1306."));
    EXPECT_FALSE(lancar(kCombo, QStringLiteral("TS")));
    prompter->verificarPendentes();
    EXPECT_EQ(ativos(), std::vector<int>{});
}

// A counter that sells by pre-sale: the step lists the pre-sale's items, and a mandatory step given
// up cancels them in the pre-sale, newest back to the combo.
TEST_F(VendaOrientadaTeste, OnAPreSaleCounterAGivenUpMandatoryStepCancelsThePreSalesItems)
{
    md->sPDV_BALTERMAUTOATENDIMENTO = QStringLiteral("P");
    executar("UPDATE CONFIGVENDAORIENTADA SET CVO_QTDE = 2 WHERE PRO_CODIGO = 1301 AND CVO_SEQUENCIA = 1");
    QStringList estado; // the pre-sale's items as the undo leaves them
    passos = {[&estado](PassoGrupoVO &r) {
        EXPECT_EQ(r.Tocar(indice(r, kSuco)), PassoGrupoVO::Toque::Fica);
        EXPECT_EQ(r.ItensLancados(), QStringList{QStringLiteral("1 001302 Suco de laranja")});
        const bool cancelado = r.Cancelar() == PassoGrupoVO::Cancelamento::Cancelado;
        ClientDataSet &itens = TMDPreVenda::instancia().cdsPreVendaItem;
        const bool filtrado = itens.Filtered(); // the cancelled items are out of the view
        itens.setFiltered(false);
        for (itens.First(); !itens.Eof(); itens.Next())
            estado << QString::number(itens.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()) + QLatin1Char(':')
                          + itens.FieldByName(QStringLiteral("PVI_CANCELADO")).asString();
        itens.setFiltered(filtrado);
        return !cancelado;
    }};
    prompter->responder(true, QStringLiteral("Deseja cancelar o lançamento do produto?"));
    EXPECT_FALSE(lancar(kCombo, QStringLiteral("TS"))) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(estado, (QStringList{QStringLiteral("1301:S"), QStringLiteral("1302:S")}));
}

// A pre-sale counter numbers no sale: the dessert left open on one pre-sale is not offered on the
// next one, which starts without suggestions.
TEST_F(VendaOrientadaTeste, TheNextPreSaleStartsWithoutTheSuggestionsOfTheOneBefore)
{
    md->sPDV_BALTERMAUTOATENDIMENTO = QStringLiteral("P");
    passos = {tocar(kSuco), continuar()};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS"))) << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(VendaOrientadaBalcao::TemSugestoes(1));
    ASSERT_EQ(bal->iVEN_CONTROLE, 0);
    bal->InicializarVenda(QStringLiteral("TS")); // the pre-sale went (stored or cancelled)
    ASSERT_TRUE(lancar(kSuco, QStringLiteral("TS"))) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(VendaOrientadaBalcao::PilhaSugestiva().Quantidade(), 0);
    EXPECT_FALSE(VendaOrientadaBalcao::TemSugestoes(1));
}

// While a code is typed on the step screen the arrows walk the tiles, each putting its code in the
// entry, selected.
TEST_F(VendaOrientadaTeste, TheArrowsWalkTheStepsTilesIntoTheCodeEntry)
{
    ModoVendaVO m = VendaOrientadaBalcao::Modo(QStringLiteral("TS"));
    QStringList codigos;
    aoAbrirModal(QStringLiteral("frmTouchProdutoVOGrupoObrigatorio"), [&codigos](QWidget *w) {
        auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("edCodigo"));
        codigo->setFocus();
        for (int k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            tecla(w, k);
            codigos << codigo->text() + (codigo->selectedText() == codigo->text() ? QStringLiteral("*") : QString());
        }
        static_cast<QDialog *>(w)->reject();
    });
    SaidaPassoVO saida;
    EXPECT_FALSE(TfrmTouchProdutoVOGrupoObrigatorio::ExibirForm(
        {.Modo = &m, .PRO_CODIGO = kCombo, .LanctoObrigatorio = true, .HabilitarDigitacao = true, .CVO_SEQUENCIA = 1}, saida));
    // The tiles by description: the soda, then the juice.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("1303*"), QStringLiteral("1302*"), QStringLiteral("1303*")}));
}

// The step's tiles in the group's colours: the code in the group's code colour, or in the text's
// when the group has none. With the store's product pictures, each tile shows its product's
// picture under white texts, "NoImageP.jpg" standing in for a missing or unreadable one.
TEST_F(VendaOrientadaTeste, StepTilesShowTheCodeColourOrTheProductsPictures)
{
    executar("UPDATE CADGRUPOTOUCH SET GRT_MCORFUNDO = '$000000FF', GRT_MCORFUNDO2 = '$0000FF00', "
             "GRT_MCORFONTEDESCRICAO = '$00FF0000', GRT_MCORFONTECODIGO = :C WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 13",
             {{"C", QStringLiteral("$0000FFFF")}});
    ModoVendaVO m = VendaOrientadaBalcao::Modo(QStringLiteral("TS"));
    const EntradaPassoVO e{.Modo = &m, .PRO_CODIGO = kCombo, .LanctoObrigatorio = true, .CVO_SEQUENCIA = 1};
    const QColor texto = Untfuncoes::CorCadastro(QStringLiteral("$00FF0000"));
    struct Caso
    {
        SqlValue codigo;
        QColor esperada;
    };
    for (const Caso &c : {Caso{QStringLiteral("$0000FFFF"), Untfuncoes::CorCadastro(QStringLiteral("$0000FFFF"))}, Caso{SqlValue(), texto}}) {
        executar("UPDATE CADGRUPOTOUCH SET GRT_MCORFONTECODIGO = :C WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 13", {{"C", c.codigo}});
        PassoGrupoVO r(e);
        ASSERT_TRUE(r.Abrir());
        const std::vector<Untfuncoes::TileVenda> tiles = TfrmTouchProdutoVOGrupoObrigatorio::TilesDoPasso(r, false);
        ASSERT_EQ(tiles.size(), 2u);
        for (const Untfuncoes::TileVenda &t : tiles) {
            EXPECT_EQ(t.fonte, texto);
            EXPECT_EQ(t.fonteCodigo, c.esperada);
            EXPECT_TRUE(t.imagem.isNull());
        }
    }

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(pasta.filePath(QStringLiteral("suco.png")), "PNG"));
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(pasta.filePath(QStringLiteral("NoImageP.jpg")), "PNG"));
    QFile quebrada(pasta.filePath(QStringLiteral("refri.png")));
    ASSERT_TRUE(quebrada.open(QIODevice::WriteOnly));
    quebrada.write("not a picture");
    quebrada.close();
    md->sPathImagem = pasta.path() + QLatin1Char('/');
    executar("UPDATE CADPRODUTO SET PRO_IMAGEMVENDA = :I WHERE PRO_CODIGO = :P", {{"I", QStringLiteral(" suco.png ")}, {"P", kSuco}});
    executar("UPDATE CADPRODUTO SET PRO_IMAGEMVENDA = :I WHERE PRO_CODIGO = :P", {{"I", QStringLiteral("refri.png")}, {"P", kRefrigerante}});
    PassoGrupoVO r(e);
    ASSERT_TRUE(r.Abrir());
    const std::vector<Untfuncoes::TileVenda> tiles = TfrmTouchProdutoVOGrupoObrigatorio::TilesDoPasso(r, true);
    ASSERT_EQ(tiles.size(), 2u);
    for (const Untfuncoes::TileVenda &t : tiles) {
        SCOPED_TRACE(t.codigo);
        EXPECT_EQ(t.imagem.size(), t.codigo == kSuco ? QSize(4, 4) : QSize(8, 8));
        EXPECT_EQ(t.fonte, QColor(Qt::white));
        EXPECT_EQ(t.fonteCodigo, QColor(Qt::white));
    }
}

// The dish of the day swapped for the combo on the fiscal printer: the combo's mandatory steps are
// asked (its optional one saved as a suggestion), the dish goes without a question, and the printer's subtotal is the combo's; swapped back, the
// combo goes with the items of its guided sale. A combo whose mandatory step is given up keeps
// the dish as it was.
TEST_F(VendaOrientadaTeste, LooseDishIsSwappedForTheComboAndBack)
{
    fiscal(true);
    const auto lancarTS = [this](int produto) { return lancar(produto, QStringLiteral("TS")); };
    ASSERT_TRUE(lancar(kPratoDoDia, QStringLiteral("TS")));
    EXPECT_EQ(VendaOrientadaBalcao::Contraparte(1), kCombo);

    // Only the mandatory drink is asked: the optional dessert waits as a suggestion of the combo.
    passos = {tocar(kSuco)};
    ASSERT_TRUE(VendaOrientadaBalcao::TrocarPorContraparte(1, lancarTS)) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(VendaOrientadaBalcao::TemSugestoes(2));
    EXPECT_EQ(ativos(), (std::vector<int>{kCombo, kSuco, kMolho}));
    EXPECT_EQ(cupom(), (std::vector<int>{kCombo, kSuco, kMolho}));
    EXPECT_TRUE(prompter->perguntas.isEmpty()) << prompter->perguntas.join('|').toStdString();
    Currency subtotal(-1);
    ASSERT_TRUE(Untecf::SubTotalCupomFiscal(md->iECF, subtotal));
    EXPECT_EQ(subtotal, Currency(25 + 5 + 1));
    EXPECT_EQ(bal->vTotBruto, Currency(25 + 5 + 1));
    EXPECT_EQ(VendaOrientadaBalcao::Contraparte(2), kPratoDoDia);
    EXPECT_EQ(VendaOrientadaBalcao::Contraparte(3), 0); // the juice has no counterpart

    ASSERT_TRUE(VendaOrientadaBalcao::TrocarPorContraparte(2, lancarTS));
    EXPECT_EQ(ativos(), (std::vector<int>{kPratoDoDia}));
    EXPECT_EQ(cupom(), (std::vector<int>{kPratoDoDia}));
    EXPECT_FALSE(VendaOrientadaBalcao::TemSugestoes(2)); // the dessert left open went with the combo
    ASSERT_TRUE(Untecf::SubTotalCupomFiscal(md->iECF, subtotal));
    EXPECT_EQ(subtotal, Currency(19));

    // The drink step given up: the combo's guided sale is undone, the dish stays unmarked.
    passos = {[](PassoGrupoVO &r) { return r.Cancelar() != PassoGrupoVO::Cancelamento::Cancelado; }};
    prompter->responder(true, QStringLiteral("Deseja cancelar o lançamento do produto?"));
    EXPECT_FALSE(VendaOrientadaBalcao::TrocarPorContraparte(5, lancarTS));
    EXPECT_EQ(ativos(), (std::vector<int>{kPratoDoDia}));
    ASSERT_TRUE(bal->cdsCupom.Locate(QStringLiteral("VIT_NUMLANCTO"), {5}));
    EXPECT_EQ(bal->cdsCupom.FieldByName(QStringLiteral("ExcluirItem")).asString(), "N");

    // A store that does not swap shows no counterpart.
    definirConfig("CFG_BALTROCARPRODUTOVO", "N");
    EXPECT_EQ(VendaOrientadaBalcao::Contraparte(5), 0);
}

// The juice a combo's drink step launched, swapped on the touch receipt: the step opens again in
// swap mode for the juice's quantity, the soda chosen goes under the same main item with the
// step's mark, and the juice goes without a question and without becoming a suggestion. The step
// left without a choice changes nothing. Only rows that answer a step show the swap; none where
// the store does not swap.
TEST_F(VendaOrientadaTeste, AGuidedItemIsSwappedForAnotherOptionOfItsStep)
{
    definirConfig("CFG_BALTROCARPRODUTOVO", "S");
    passos = {tocar(kSuco), tocar(kPudim)};
    ASSERT_TRUE(lancar(kCombo, QStringLiteral("TS"))) << prompter->textos().join('|').toStdString();
    ASSERT_EQ(cupom(), (std::vector<int>{kCombo, kSuco, kPudim, kMolho}));
    const auto troca = [this](int numero) {
        EXPECT_TRUE(bal->cdsCupom.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}));
        return VendaOrientadaBalcao::PodeTrocarItemVO(bal->cdsCupom);
    };
    EXPECT_FALSE(troca(1)); // the combo itself
    EXPECT_TRUE(troca(2));
    EXPECT_TRUE(troca(3));
    abertos.clear();

    // Left without a choice: the juice stays, unmarked.
    passos = {[](PassoGrupoVO &r) { return r.Cancelar() != PassoGrupoVO::Cancelamento::Cancelado; }};
    EXPECT_FALSE(VendaOrientadaBalcao::TrocarItemVO(2));
    EXPECT_EQ(ativos(), (std::vector<int>{kCombo, kSuco, kPudim, kMolho}));
    ASSERT_TRUE(bal->cdsCupom.Locate(QStringLiteral("VIT_NUMLANCTO"), {2}));
    EXPECT_EQ(bal->cdsCupom.FieldByName(QStringLiteral("ExcluirItem")).asString(), "N");

    passos = {tocar(kRefrigerante)};
    ASSERT_TRUE(VendaOrientadaBalcao::TrocarItemVO(2)) << prompter->textos().join('|').toStdString();
    ASSERT_EQ(abertos.size(), 2u);
    for (const EntradaPassoVO &e : abertos) {
        EXPECT_TRUE(e.pb_TrocProdVO);
        EXPECT_EQ(e.pi_QtdeTotal, 1);
        EXPECT_EQ(e.CVO_SEQUENCIA, 1);
        EXPECT_EQ(e.VIT_NUMLANCTOPRINC, 1);
    }
    EXPECT_EQ(ativos(), (std::vector<int>{kCombo, kPudim, kMolho, kRefrigerante}));
    EXPECT_EQ(itens().back(), (Item{kRefrigerante, 1, "S", "N"}));
    EXPECT_EQ(cupom(), (std::vector<int>{kCombo, kPudim, kMolho, kRefrigerante}));
    EXPECT_EQ(bal->vTotBruto, Currency::fromString(QStringLiteral("36,50"))); // 25 + 6 + 1 + 4,50
    EXPECT_FALSE(VendaOrientadaBalcao::TemSugestoes(1));
    EXPECT_TRUE(prompter->perguntas.isEmpty()) << prompter->perguntas.join('|').toStdString();
    ASSERT_TRUE(bal->cdsCupom.Locate(QStringLiteral("VIT_NUMLANCTO"), {5}));
    EXPECT_EQ(bal->cdsCupom.FieldByName(QStringLiteral("SEQUENCIAVO")).asInteger(), 1); // swapped again later the same way
    EXPECT_TRUE(VendaOrientadaBalcao::PodeTrocarItemVO(bal->cdsCupom));

    definirConfig("CFG_BALTROCARPRODUTOVO", "N");
    EXPECT_FALSE(troca(5));
}

} // namespace
