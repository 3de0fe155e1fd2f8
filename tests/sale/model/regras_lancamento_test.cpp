// The launch rules of every sale path: each row says, for one path, which rules refuse (or act)
// there and in whose words; each case runs one rule alone on one path, so a failing case is named
// after its path and its rule (RegrasLancamento/BalcaoTeclado_RestricaoHora). These rows check
// the paths' rules, not that a screen runs them: each sale screen's own test program drives the
// screen's real launch of a product a rule refuses (the Regras/Recusa... rows beside its fixture).
#include "VendaFixture.h"

#include "core/Autorizacao.h"
#include "core/Prompt.h"
#include "core/Untfuncoes_dialog.h"
#include "loyalty/ui/TfrmResgProgFide.h"
#include "sale/composition/LancamentoTela.h"
#include "sale/composition/RecursosLancamentoVenda.h"
#include "sale/model/RegrasLancamento.h"

#include <map>
#include <optional>

namespace {

using C = CaminhoLancamento;

enum class Regra { NFCe, Hora, Acompanhamento, Aliquota, Balanca, Combos, Display, PesoManual, ConfQtde };

const char *nome(Regra r)
{
    switch (r) {
    case Regra::NFCe: return "ProdutoNFCe";
    case Regra::Hora: return "RestricaoHora";
    case Regra::Acompanhamento: return "Acompanhamento";
    case Regra::Aliquota: return "Aliquota";
    case Regra::Balanca: return "Balanca";
    case Regra::Combos: return "CombosAutomaticos";
    case Regra::Display: return "Display";
    case Regra::PesoManual: return "PesoManual";
    case Regra::ConfQtde: return "ConfirmarQtde";
    }
    return "?";
}

// What a path's screen does with each rule. An empty text: the rule is off there. "*": on, in the
// check's own words (or nothing to say); any other text: on, with that message ("acomp": the usual
// accompaniment words; the hour column: the screen kind; combos "pend": kept pending with the sale;
// NFC-e "aa": checked as the customer's own sale; tax code "painel": refused with no box, the
// screen shows it on its own panel).
struct Linha
{
    C caminho;
    const char *nfce, *hora, *acompanhamento, *aliquota, *balanca, *combos, *display, *pesoManual, *confQtde;
};

const QString kAcomp = QStringLiteral("Lançamento não permitido, pois o produto é acompanhamento.");

// clang-format off
const Linha kTabela[] = {
    //  path                   NFC-e product              hour  accompaniment  tax code                   scale combos display manual weight  confirm qty
    {C::BalcaoTeclado,         "*",                       "1",  "acomp",       "*",                       "",   "*",   "",     "BALCÃO", "*"},
    {C::BalcaoTouch,           "*",                       "1",  "acomp",       "",                        "",   "*",   "",     "", "*"},
    {C::BalcaoTouchCodigo,     "*",                       "1",  "acomp",       "*",                       "",   "*",   "",     "", "*"},
    {C::BalcaoTouchBarras,     "",                        "1",  "acomp",       "*",                       "",   "*",   "",     "", "*"},
    {C::BalcaoAutoAtendimento, "",                        "",   "acomp",       "Alíquota não cadastrada.", "",   "",    "",     "", "*"},
    {C::Quiosque,              "aa",                      "",   "",            "",                        "",   "*",   "",     "", "*"},
    {C::Manual,                "*",                       "",   "acomp",       "",                        "*",  "pend", "",    "MANUAL", "*"},
    {C::Resgate,               "Alíquota não cadastrada.", "1", "",            "Alíquota não cadastrada.", "",   "",    "",     "", ""},
    {C::MesaTeclado,           "*",                       "3",  "acomp",       "*",                       "*",  "pend", "",    "MESA", "*"},
    {C::MesaTouch,             "*",                       "1",  "acomp",       "*",                       "*",  "pend", "",    "", "*"},
    {C::MesaGarcom,            "",                        "3",  "acomp",       "*",                       "*",  "pend", "",    "", "*"},
    {C::CartaoTouch,           "*",                       "1",  "acomp",       "*",                       "*",  "*",    "*",   "", "*"},
    {C::CartaoTeclado,         "*",                       "4",  "acomp",       "*",                       "*",  "*",    "*",   "CARTÃO", "*"},
    {C::CartaoGarcom,          "",                        "4",  "acomp",       "",                        "*",  "pend", "*",   "", "*"},
    {C::CartaoPesagem,         "",                        "",   "",            "painel",                  "",   "",    "*",    "", ""},
    {C::DeliveryTouch,         "*",                       "2",  "acomp",       "*",                       "*",  "*",   "",     "", "*"},
    {C::DeliveryTeclado,       "*",                       "2",  "acomp",       "*",                       "*",  "*",   "",     "DELIVERY", "*"},
    {C::VendaGuiadaProduto,    "",                        "",   "",            "Produto sem alíquota.\r\nCódigo do Produto: 1.", "", "", "", "", ""},
    {C::VendaGuiadaGrupo,      "Alíquota não cadastrada.", "",  "",            "Alíquota não cadastrada.", "",   "",    "",     "", ""},
    {C::PedidoOnline,          "",                        "",   "",            "",                        "",   "",    "",     "", ""},
    {C::CallCenter,            "",                        "",   "",            "",                        "",   "",    "",     "", ""},
};
// clang-format on

struct Caso
{
    Linha linha;
    Regra regra;
};

// The table and tab-card screens take their rules from LancamentoTela::RegrasDaTela, split between
// the product's entry and the step after its quantity: their rows run through that split, as the
// screens do (a touch table product from a tile, whose split is the larger one).
std::optional<LancamentoTela::RegrasTela> telaDe(C c)
{
    switch (c) {
    case C::MesaTeclado:
    case C::CartaoTouch:
    case C::CartaoTeclado:
    case C::CartaoGarcom: return LancamentoTela::RegrasDaTela(c);
    case C::MesaTouch: return LancamentoTela::RegrasDaTela(c, true);
    case C::MesaGarcom: return LancamentoTela::RegrasDaTela(c, false, true); // the code panel asks the tax code
    default: return std::nullopt;
    }
}

// The rules a path's screen runs after a launch and for the quantity.
RegrasLancamento regrasDe(C c)
{
    const auto tela = telaDe(c);
    return tela ? tela->Regras : RegrasDoCaminho(c);
}

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << NomeCaminho(c.linha.caminho).toStdString() << " x " << nome(c.regra);
}

class RegrasLancamentoTest : public VendaFixture, public ::testing::WithParamInterface<Caso>
{
protected:
    void SetUp() override
    {
        VendaFixture::SetUp();
        // Product 1 (Pão de queijo) stands for whatever the rule needs; the sale's opening time is
        // fixed, so the hour restriction does not depend on the clock.
        md.gb_GerouHoraAberVend = true;
        md.gt_HoraAberVend = QDateTime(Dia, QTime(10, 30));
        md.gb_PermProdRest = false;
        recursos.ValidarProdutoNFCe = [this](int, bool AutoAtendimento, bool ExibirMensagem) {
            nfceAutoAtendimento = AutoAtendimento;
            if (ExibirMensagem)
                Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Produto sem dados fiscais para NFC-e."));
            return !nfceRecusa;
        };
        recursos.BuscaAliquota = [this](int, QString &aliquota, QString &motivo) {
            if (aliquotaRecusa) {
                motivo = QStringLiteral("Produto sem alíquota.");
                return false;
            }
            aliquota = QStringLiteral("T18");
            return true;
        };
        recursos.LerBalanca = [this](Currency &peso) {
            ++leiturasBalanca;
            peso = Currency::fromRaw(12500);
            return true;
        };
        recursos.VerificarCombosAutomaticos = [this](bool conf) { combos += conf ? 1 : 100; };
        recursos.Display = [this](const QString &l1, const QString &l2) { display << l1 << l2; };
    }

    ResultadoRegrasLancamento aplicar(const ProdutoLancamento &p)
    {
        const C c = GetParam().linha.caminho;
        const auto tela = telaDe(c);
        if (!tela)
            return AplicarRegrasLancamento(md, RegrasDoCaminho(c), p, recursos);
        // The entry's rules, then (the product passed) those after the quantity; each rule runs
        // at one step only.
        ResultadoRegrasLancamento r = AplicarRegrasLancamento(md, tela->Entrada, p, recursos);
        if (!r)
            return r;
        const ResultadoRegrasLancamento depois = AplicarRegrasLancamento(md, tela->AposQtde, {.PRO_CODIGO = p.PRO_CODIGO,
            .PRO_ACOMPANHAMENTO = p.PRO_ACOMPANHAMENTO, .ExigeAliquota = p.ExigeAliquota}, recursos);
        if (!depois)
            return depois;
        if (!depois.ALI_FISCAL.isEmpty())
            r.ALI_FISCAL = depois.ALI_FISCAL;
        return r;
    }

    RecursosLancamento recursos;
    bool nfceRecusa = false, aliquotaRecusa = false, nfceAutoAtendimento = false;
    int leiturasBalanca = 0, combos = 0;
    QStringList display;
};

const char *coluna(const Linha &l, Regra r)
{
    switch (r) {
    case Regra::NFCe: return l.nfce;
    case Regra::Hora: return l.hora;
    case Regra::Acompanhamento: return l.acompanhamento;
    case Regra::Aliquota: return l.aliquota;
    case Regra::Balanca: return l.balanca;
    case Regra::Combos: return l.combos;
    case Regra::Display: return l.display;
    case Regra::PesoManual: return l.pesoManual;
    case Regra::ConfQtde: return l.confQtde;
    }
    return "";
}

TEST_P(RegrasLancamentoTest, RegraDoCaminho)
{
    const Linha &l = GetParam().linha;
    const Regra regra = GetParam().regra;
    const QString esperado = QString::fromUtf8(coluna(l, regra));
    const bool ligada = !esperado.isEmpty();
    const ProdutoLancamento simples{.PRO_CODIGO = 1};

    switch (regra) {
    case Regra::NFCe: {
        md.gb_NFCSAT = md.gb_PDVTrabNotaFiscCons = true;
        nfceRecusa = true;
        const bool propria = esperado == "*" || esperado == "aa";
        if (ligada)
            prompter.esperarMensagem(propria ? QStringLiteral("Produto sem dados fiscais para NFC-e.") : esperado);
        const ResultadoRegrasLancamento r = aplicar(simples);
        EXPECT_EQ(r.Recusa == RegraLancamento::ProdutoNFCe, ligada);
        EXPECT_EQ(nfceAutoAtendimento, esperado == "aa");
        // A product with sub-product levels is checked at the level chosen, not here.
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_ATIVO, PRO_CODIGOPRINCIPAL) "
                 "VALUES (1, 90, 'Pão de queijo recheado', 'UN', 'S', 1)");
        EXPECT_TRUE(aplicar(simples));
        // Off the electronic invoice the check never runs.
        md.gb_NFCSAT = false;
        EXPECT_TRUE(aplicar(simples));
        break;
    }
    case Regra::Hora: {
        definirConfig("CFG_TRABRESTHORAPROD", "S");
        for (const char *k : {"CFG_BALTRABRESTHORAPROD", "CFG_DELTRABRESTHORAPROD", "CFG_MESTRABRESTHORAPROD",
                              "CFG_CARTRABRESTHORAPROD", "CFG_AATRABRESTHORAPROD"})
            definirConfig(k, "S");
        executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
        executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, "
                 "PRH_RESTRICAOHORAFINAL) VALUES (1, 1, 1, '14:00', '18:00')");
        if (ligada)
            prompter.responder(false, QStringLiteral("Este produto(1) está restrito para este horário. Gostaria de vender mesmo assim?"));
        const ResultadoRegrasLancamento r = aplicar(simples);
        EXPECT_EQ(r.Recusa == RegraLancamento::RestricaoHora, ligada);
        // The screen kind the path names: the self-service one reads its own setting.
        const RegrasLancamento regras = RegrasDoCaminho(l.caminho);
        EXPECT_EQ(regras.TelaRestricaoHora, ligada ? esperado.toInt() : 0);
        break;
    }
    case Regra::Acompanhamento: {
        if (ligada)
            prompter.esperarMensagem(esperado == "acomp" ? kAcomp : esperado);
        const ResultadoRegrasLancamento r = aplicar({.PRO_CODIGO = 1, .PRO_ACOMPANHAMENTO = true});
        EXPECT_EQ(r.Recusa == RegraLancamento::Acompanhamento, ligada);
        break;
    }
    case Regra::Aliquota: {
        aliquotaRecusa = true;
        if (ligada && esperado != "painel")
            prompter.esperarMensagem(esperado == "*" ? QStringLiteral("Produto sem alíquota.") : esperado);
        const ResultadoRegrasLancamento r = aplicar({.PRO_CODIGO = 1, .ExigeAliquota = true});
        EXPECT_EQ(r.Recusa == RegraLancamento::Aliquota, ligada);
        // A sale whose document needs no tax code, or a code found: the code goes with the product.
        EXPECT_TRUE(aplicar(simples));
        aliquotaRecusa = false;
        const ResultadoRegrasLancamento achada = aplicar({.PRO_CODIGO = 1, .ExigeAliquota = true});
        ASSERT_TRUE(achada);
        EXPECT_EQ(achada.ALI_FISCAL, ligada ? QStringLiteral("T18") : QString());
        break;
    }
    case Regra::Balanca: {
        const ResultadoRegrasLancamento r = aplicar({.PRO_CODIGO = 3, .PRO_BALANCA = true, .PegarPesoBalanca = true});
        ASSERT_TRUE(r);
        EXPECT_EQ(r.Pesado, ligada);
        EXPECT_EQ(r.Peso, ligada ? Currency::fromRaw(12500) : Currency());
        // A weighed label carries its weight: the scale is not read.
        const int antes = leiturasBalanca;
        EXPECT_FALSE(aplicar({.PRO_CODIGO = 3, .PRO_BALANCA = true, .PegarPesoBalanca = false}).Pesado);
        EXPECT_EQ(leiturasBalanca, antes);
        break;
    }
    case Regra::Combos:
        AposLancamento(regrasDe(l.caminho), recursos);
        // 1: stored at once; 100: kept pending with the sale ("pend").
        EXPECT_EQ(combos, !ligada ? 0 : esperado == "pend" ? 100 : 1);
        break;
    case Regra::Display: {
        const ItemLancado item{.Descricao = QStringLiteral("Pão de queijo"), .Qtde = Currency(2),
                               .VlrUnit = Currency::fromRaw(55000), .Subtotal = Currency::fromRaw(110000)};
        AposLancamento(regrasDe(l.caminho), recursos, &item);
        if (ligada)
            EXPECT_EQ(display, QStringList({QStringLiteral("Pão de queijo"), QStringLiteral("2,000 x 5,50 = 11,00")})); // the store's quantity decimals
        else
            EXPECT_TRUE(display.isEmpty());
        break;
    }
    case Regra::PesoManual: {
        definirConfig("CFG_AUTPESOMANUAL", "S");
        Autorizacao::registrarVerificador([](QString &u, const PromptCredentials &c) { u = c.usuario; return c.senha == "123"; });
        if (ligada)
            prompter.cancelarAutorizacao();
        EXPECT_EQ(DigitoQuantidadePermitido(RegrasDoCaminho(l.caminho), 3), !ligada);
        EXPECT_EQ(RegrasDoCaminho(l.caminho).TelaPesoManual, ligada ? esperado : QString());
        // A product off the scale never asks.
        EXPECT_TRUE(DigitoQuantidadePermitido(RegrasDoCaminho(l.caminho), 1));
        // Authorised once, the rest of the sale's digits pass.
        if (ligada) {
            prompter.autorizar(QStringLiteral("GERENTE"), QStringLiteral("123"));
            EXPECT_TRUE(DigitoQuantidadePermitido(RegrasDoCaminho(l.caminho), 3));
            EXPECT_TRUE(DigitoQuantidadePermitido(RegrasDoCaminho(l.caminho), 3));
        }
        Autorizacao::registrarVerificador({});
        break;
    }
    case Regra::ConfQtde: {
        // The back office's meaning of the setting on every path: 0 or unset asks nothing; a value
        // above 0 asks from that quantity on ("Não" refuses).
        const RegrasLancamento regras = regrasDe(l.caminho);
        for (const char *limite : {"", "0"}) {
            definirConfig("CFG_CONFQTDE", limite);
            EXPECT_TRUE(ConfirmarQtdeLancto(regras, Currency(1000))) << limite;
        }
        definirConfig("CFG_CONFQTDE", "5");
        EXPECT_TRUE(ConfirmarQtdeLancto(regras, Currency(4)));
        if (ligada)
            prompter.responder(false, QStringLiteral("Confirma essa quantidade?"));
        EXPECT_EQ(ConfirmarQtdeLancto(regras, Currency(5)), !ligada);
        if (ligada)
            prompter.responder(true, QStringLiteral("Confirma essa quantidade?"));
        EXPECT_TRUE(ConfirmarQtdeLancto(regras, Currency(7)));
        break;
    }
    }
    EXPECT_TRUE(prompter.semRespostasPendentes());
}

std::vector<Caso> casos()
{
    std::vector<Caso> v;
    for (const Linha &l : kTabela)
        for (Regra r : {Regra::NFCe, Regra::Hora, Regra::Acompanhamento, Regra::Aliquota, Regra::Balanca, Regra::Combos,
                        Regra::Display, Regra::PesoManual, Regra::ConfQtde})
            v.push_back({l, r});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Caminhos, RegrasLancamentoTest, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             return NomeCaminho(i.param.linha.caminho).toStdString() + "_" + nome(i.param.regra);
                         });

// A screen that runs one rule of its path at a later step splits the path's rules: without the
// rule, the others stay as the path gives them; the rule alone, in the path's own words, runs
// nothing else.
TEST(RegrasLancamentoDivididas, SemERegraSozinha)
{
    struct Caso
    {
        C caminho;
        RegraLancamento regra;
    };
    for (const Caso &c : {Caso{C::MesaGarcom, RegraLancamento::RestricaoHora}, Caso{C::CartaoGarcom, RegraLancamento::RestricaoHora},
                          Caso{C::CartaoTouch, RegraLancamento::Aliquota}, Caso{C::DeliveryTouch, RegraLancamento::Aliquota},
                          Caso{C::BalcaoAutoAtendimento, RegraLancamento::Aliquota}}) {
        SCOPED_TRACE(NomeCaminho(c.caminho).toStdString() + " " + NomeRegra(c.regra).toStdString());
        const RegrasLancamento todas = RegrasDoCaminho(c.caminho);
        const RegrasLancamento sem = SemRegra(todas, c.regra);
        const RegrasLancamento so = SomenteRegra(todas, c.regra);
        const bool hora = c.regra == RegraLancamento::RestricaoHora;
        EXPECT_EQ(sem.TelaRestricaoHora, hora ? 0 : todas.TelaRestricaoHora);
        EXPECT_EQ(sem.Aliquota, hora && todas.Aliquota);
        EXPECT_EQ(sem.ProdutoNFCe, todas.ProdutoNFCe);
        EXPECT_EQ(sem.MensagemAcompanhamento, todas.MensagemAcompanhamento);
        EXPECT_EQ(sem.Balanca, todas.Balanca);
        EXPECT_EQ(so.TelaRestricaoHora, hora ? todas.TelaRestricaoHora : 0);
        EXPECT_EQ(so.Aliquota, !hora && todas.Aliquota);
        EXPECT_EQ(so.MensagemAliquota, todas.MensagemAliquota);
        EXPECT_FALSE(so.ProdutoNFCe);
        EXPECT_TRUE(so.MensagemAcompanhamento.isEmpty());
        EXPECT_FALSE(so.Balanca);
    }
}

// Which rule a table or tab-card screen runs only once the quantity is known: the touch table's
// tile and the touch card leave the tax code there, the waiter terminals the hours; the keyboard
// screens and a code typed on the touch table run every rule at the entry.
TEST(RegrasLancamentoDivididas, OQueCadaTelaDeixaParaDepoisDaQuantidade)
{
    struct Caso
    {
        const char *nome;
        LancamentoTela::RegrasTela tela;
        bool aliquotaDepois, horaDepois;
    };
    const Caso casos[] = {
        {"touch table, tile", LancamentoTela::RegrasDaTela(C::MesaTouch, true), true, false},
        {"touch table, code", LancamentoTela::RegrasDaTela(C::MesaTouch, false), false, false},
        {"touch card", LancamentoTela::RegrasDaTela(C::CartaoTouch), true, false},
        {"table waiter terminal, code panel", LancamentoTela::RegrasDaTela(C::MesaGarcom, false, true), false, true},
        {"card waiter terminal", LancamentoTela::RegrasDaTela(C::CartaoGarcom), false, true},
        {"keyboard table", LancamentoTela::RegrasDaTela(C::MesaTeclado), false, false},
        {"keyboard card", LancamentoTela::RegrasDaTela(C::CartaoTeclado), false, false},
    };
    // The table waiter terminal's tile and digit dialog ask no tax code at all.
    const LancamentoTela::RegrasTela grade = LancamentoTela::RegrasDaTela(C::MesaGarcom, true);
    EXPECT_FALSE(grade.Entrada.Aliquota);
    EXPECT_FALSE(grade.AposQtde.Aliquota);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const RegrasLancamento &todas = c.tela.Regras;
        EXPECT_EQ(c.tela.AposQtde.Aliquota, c.aliquotaDepois);
        EXPECT_EQ(c.tela.Entrada.Aliquota, todas.Aliquota && !c.aliquotaDepois);
        EXPECT_EQ(c.tela.AposQtde.TelaRestricaoHora, c.horaDepois ? todas.TelaRestricaoHora : 0);
        EXPECT_EQ(c.tela.Entrada.TelaRestricaoHora, c.horaDepois ? 0 : todas.TelaRestricaoHora);
        // Nothing else waits for the quantity.
        EXPECT_FALSE(c.tela.AposQtde.ProdutoNFCe);
        EXPECT_FALSE(c.tela.AposQtde.Balanca);
        EXPECT_TRUE(c.tela.AposQtde.MensagemAcompanhamento.isEmpty());
        EXPECT_EQ(c.tela.Entrada.Balanca, todas.Balanca);
    }
}

// The invoice's product check runs only on a store of NFC-e and a terminal that issues them, and
// (on the paths that say so) only on a product without sub-product levels: a product with levels is
// checked when its level is chosen.
TEST_F(VendaFixture, ProdutoNFCeSoNaLojaENoTerminalDeNFCeESemNiveis)
{
    int verificados = 0;
    RecursosLancamento recursos;
    recursos.ValidarProdutoNFCe = [&verificados](int PRO_CODIGO, bool, bool ExibirMensagem) {
        ++verificados;
        if (ExibirMensagem)
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("C.S.T do Produto [%1] inválido.").arg(PRO_CODIGO));
        return false;
    };
    struct Caso
    {
        const char *nome;
        bool loja, terminal, niveis, verificado;
    };
    for (const Caso c : {Caso{"store without NFC-e", false, true, false, false},
                         Caso{"terminal without NFC-e", true, false, false, false},
                         Caso{"NFC-e store and terminal", true, true, false, true},
                         Caso{"product with sub-product levels", true, true, true, false}}) {
        SCOPED_TRACE(c.nome);
        md.gb_NFCSAT = c.loja;
        md.gb_PDVTrabNotaFiscCons = c.terminal;
        if (c.niveis)
            executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
                     "PRO_CODIGOPRINCIPAL) SELECT LOJ_CODIGO, 9002, 'Café grande', PRO_UNIDADE, GRP_CODIGO, 'S', 2 FROM CADPRODUTO "
                     "WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
        verificados = 0;
        if (c.verificado)
            prompter.esperarMensagem(QStringLiteral("C.S.T do Produto [2] inválido."));
        const ResultadoRegrasLancamento r =
            AplicarRegrasLancamento(md, RegrasDoCaminho(CaminhoLancamento::Manual), {.PRO_CODIGO = 2}, recursos);
        EXPECT_EQ(verificados, c.verificado ? 1 : 0);
        EXPECT_EQ(r.Recusa == RegraLancamento::ProdutoNFCe, c.verificado);
        EXPECT_TRUE(prompter.semRespostasPendentes());
    }
}

// A prize is checked as a product of the sale it goes into: the hour restriction follows that
// sale's screen, and a product the store lacks is refused by the look-up.
TEST_F(VendaFixture, PremioDoResgateSegueAsRegrasDaVendaQueORecebe)
{
    definirConfig("CFG_TRABRESTHORAPROD", "S");
    definirConfig("CFG_BALTRABRESTHORAPROD", "S");
    definirConfig("CFG_MESTRABRESTHORAPROD", "N");
    executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, "
             "PRH_RESTRICAOHORAFINAL) VALUES (1, 1, 1, '14:00', '18:00')");
    md.gb_GerouHoraAberVend = true;
    md.gt_HoraAberVend = QDateTime(Dia, QTime(10, 30));
    prompter.responder(false, QStringLiteral("Este produto(1) está restrito para este horário. Gostaria de vender mesmo assim?"));
    EXPECT_FALSE(TfrmResgProgFide::ValidarPremio(1, tvBalcao));
    EXPECT_TRUE(TfrmResgProgFide::ValidarPremio(1, tvMesa));
    prompter.esperarMensagem(QStringLiteral("Produto não cadastrado."));
    EXPECT_FALSE(TfrmResgProgFide::ValidarPremio(999, tvBalcao));
    EXPECT_TRUE(prompter.semRespostasPendentes());
}

// A prize for a manual note has its rate confirmed on the keypad, the product's own proposed;
// cancelling refuses it. Other sales ask nothing.
TEST_F(VendaFixture, PremioDeNotaManualConfirmaAAliquota)
{
    QString propria, motivo;
    const bool temAliquota = RecursosLancamentoVenda().BuscaAliquota(1, propria, motivo);
    struct Caso
    {
        const char *nome;
        int tipo;
        bool confirma;
        bool perguntado;
        bool aceito;
    };
    const std::vector<Caso> casos{{"manual note, confirmed", tvManual, true, true, true},
                                  {"manual note, cancelled", tvManual, false, true, false},
                                  {"counter", tvBalcao, false, false, true}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        bool perguntado = false;
        QString proposta;
        const auto confirmar = [&](QString &Aliquota, const QString &Produto, const QString &) {
            perguntado = true;
            proposta = Aliquota;
            EXPECT_FALSE(Produto.trimmed().isEmpty());
            return k.confirma;
        };
        if (!k.aceito)
            prompter.esperarMensagem(QStringLiteral("Alíquota Inválida."));
        EXPECT_EQ(TfrmResgProgFide::ValidarPremio(1, k.tipo, confirmar), k.aceito);
        EXPECT_EQ(perguntado, k.perguntado);
        if (k.perguntado) {
            EXPECT_EQ(proposta, temAliquota ? propria : QString());
        }
        EXPECT_TRUE(prompter.semRespostasPendentes());
    }
}

} // namespace

// A product refused both by the invoice's check and by its hours: the touch card's bar-code entry
// asks the hours first, its code pad and tiles the invoice's check first. The first refusal ends
// the launch, so the other check is never reached.
TEST_F(VendaFixture, OCartaoTouchPorCodigoDeBarrasPerguntaOHorarioAntesDaNFCe)
{
    md.gb_GerouHoraAberVend = true;
    md.gt_HoraAberVend = QDateTime(Dia, QTime(10, 30));
    md.gb_PermProdRest = false;
    md.gb_NFCSAT = md.gb_PDVTrabNotaFiscCons = true;
    definirConfig("CFG_TRABRESTHORAPROD", "S");
    definirConfig("CFG_BALTRABRESTHORAPROD", "S");
    executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, "
             "PRH_RESTRICAOHORAFINAL) VALUES (1, 1, 1, '14:00', '18:00')");
    int nfce = 0;
    RecursosLancamento recursos;
    recursos.ValidarProdutoNFCe = [&nfce](int, bool, bool) {
        ++nfce;
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Produto sem dados fiscais para NFC-e."));
        return false;
    };
    struct Caso
    {
        const char *nome;
        bool barras;
        RegraLancamento recusa;
    };
    for (const Caso c : {Caso{"code pad or tile", false, RegraLancamento::ProdutoNFCe},
                         Caso{"bar code", true, RegraLancamento::RestricaoHora}}) {
        SCOPED_TRACE(c.nome);
        nfce = 0;
        if (c.barras)
            prompter.responder(false, QStringLiteral("Este produto(1) está restrito para este horário. Gostaria de vender mesmo assim?"));
        else
            prompter.esperarMensagem(QStringLiteral("Produto sem dados fiscais para NFC-e."));
        const LancamentoTela::RegrasTela tela = LancamentoTela::RegrasDaTela(C::CartaoTouch, false, false, c.barras);
        const ResultadoRegrasLancamento r = AplicarRegrasLancamento(md, tela.Entrada, {.PRO_CODIGO = 1}, recursos);
        EXPECT_EQ(r.Recusa, c.recusa);
        EXPECT_EQ(nfce, c.barras ? 0 : 1);
        EXPECT_TRUE(prompter.semRespostasPendentes());
    }
}

// What a supervisor allows belongs to the one sale it was given in: on every path that asks it,
// the release of the products restricted by hour and the manual weight hold for the rest of that
// sale, and the next sale asks again, on the same path or on another one. Each screen here leaves
// its sale as the touch table did (its opening time and release flags left set) and the
// next one starts as the touch card does (taking the opening time, which returns early while one is
// set). A table or card path works on an existing sale, the others create theirs at the first item.
TEST_F(VendaFixture, ASupervisorsLeaveBelongsToTheOneSaleItWasGivenIn)
{
    for (const char *k : {"CFG_TRABRESTHORAPROD", "CFG_BALTRABRESTHORAPROD", "CFG_DELTRABRESTHORAPROD", "CFG_MESTRABRESTHORAPROD",
                          "CFG_CARTRABRESTHORAPROD", "CFG_AATRABRESTHORAPROD", "CFG_AUTPESOMANUAL"})
        definirConfig(QString::fromLatin1(k), "S");
    executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, "
             "PRH_RESTRICAOHORAFINAL) VALUES (1, 1, 1, '14:00', '18:00')");
    executar("UPDATE RCADPRODUTO SET PRO_BALANCA = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    Autorizacao::registrarVerificador([](QString &u, const PromptCredentials &c) {
        u = c.usuario;
        return c.senha == "123";
    });
    // Stored sales for the paths that open an existing one.
    std::vector<int> existentes;
    for (int i = 0; i < 3; ++i) {
        existentes.push_back(abrirVendaBalcao());
        ASSERT_GT(existentes.back(), 0);
        ASSERT_TRUE(md.EfetivarVenda("D"));
        md.FecharVenda();
    }
    const auto existente = [](C c) {
        const QString n = NomeCaminho(c);
        return n.startsWith(QStringLiteral("Mesa")) || n.startsWith(QStringLiteral("Cartao"));
    };
    // A screen takes up its sale: the opening time (fixed outside the product's hours whenever it
    // is taken anew), then an existing sale loaded; a new sale comes with its first item.
    const auto tomarHora = [this] {
        if (md.InicVariRestProd())
            md.gt_HoraAberVend = QDateTime(Dia, QTime(10, 30));
    };
    const auto comecar = [&](C c, int venda) {
        tomarHora();
        if (existente(c)) {
            md.AbrirVenda(Dia, venda);
            tomarHora();
        }
    };
    const auto primeiroItem = [&](C c) {
        if (!existente(c) && !md.VendaAberta()) {
            ASSERT_GT(abrirVendaBalcao(), 0);
        }
    };
    const auto deixar = [&] {
        if (md.VendaAberta() && md.cdsVenda.ChangeCount() > 0) {
            ASSERT_TRUE(md.EfetivarVenda("D"));
        }
        md.FecharVenda(); // the opening time and the flags stay, as the touch table left them
    };
    const QString pergunta = QStringLiteral("Este produto(1) está restrito para este horário. Gostaria de vender mesmo assim?");
    const QString liberados = QStringLiteral("Todos os produtos restritos foram liberados para esta venda.");

    struct Concessao
    {
        const char *nome;
        std::function<bool(const Linha &)> pede;
        std::function<bool(C)> lancar; // true: launched (allowed, or authorised now)
        std::function<void()> autorizar, recusar;
    };
    const Concessao concessoes[] = {
        {"restricted release", [](const Linha &l) { return *l.hora != 0; },
         [&](C c) {
             return bool(AplicarRegrasLancamento(md, SomenteRegra(regrasDe(c), RegraLancamento::RestricaoHora), {.PRO_CODIGO = 1},
                                                 RecursosLancamento{}));
         },
         [&] { prompter.responder(true, pergunta).autorizar(QStringLiteral("GERENTE"), QStringLiteral("123")).esperarMensagem(liberados); },
         [&] { prompter.responder(false, pergunta); }},
        {"manual weight", [](const Linha &l) { return *l.pesoManual != 0; },
         [&](C c) { return DigitoQuantidadePermitido(regrasDe(c), 1); },
         [&] { prompter.autorizar(QStringLiteral("GERENTE"), QStringLiteral("123")); },
         [&] { prompter.cancelarAutorizacao(); }},
    };
    for (const Concessao &a : concessoes) {
        std::vector<C> caminhos;
        for (const Linha &l : kTabela)
            if (a.pede(l))
                caminhos.push_back(l.caminho);
        ASSERT_GE(caminhos.size(), 2u) << a.nome;
        for (size_t i = 0; i < caminhos.size(); ++i) {
            const C caminho = caminhos[i], outro = caminhos[(i + 1) % caminhos.size()];
            SCOPED_TRACE(std::string(a.nome) + " on " + NomeCaminho(caminho).toStdString() + ", then "
                         + NomeCaminho(outro).toStdString());
            // Given in one sale, it holds for that sale's next launch.
            comecar(caminho, existentes[0]);
            a.autorizar();
            EXPECT_TRUE(a.lancar(caminho)) << prompter.textos().join('|').toStdString();
            primeiroItem(caminho);
            EXPECT_TRUE(a.lancar(caminho)) << "the same sale asks nothing";
            EXPECT_TRUE(prompter.semRespostasPendentes());
            deixar();
            // The next sale on the same path asks again.
            comecar(caminho, existentes[1]);
            a.recusar();
            EXPECT_FALSE(a.lancar(caminho)) << "the next sale on the same path";
            EXPECT_TRUE(prompter.semRespostasPendentes());
            deixar();
            // Given again, then the next sale on another path asks again too.
            comecar(caminho, existentes[0]);
            a.autorizar();
            EXPECT_TRUE(a.lancar(caminho));
            primeiroItem(caminho);
            deixar();
            comecar(outro, existentes[2]);
            a.recusar();
            EXPECT_FALSE(a.lancar(outro)) << "the next sale on another path";
            EXPECT_TRUE(prompter.semRespostasPendentes());
            deixar();
            prompter.limpar();
        }
    }
    Autorizacao::registrarVerificador({});
}
