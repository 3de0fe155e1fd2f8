// The counter self-service screen's rules: on a "P" terminal the order becomes a pre-sale with its
// "PV" control number; on a "V" terminal a counter sale closed through the payment screen; the
// quantity keys, the refusals and the leaving.
#include "support/Modal.h"
#include "support/TerminalBalcaoTeste.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/startup/TMDGanchos.h"
#include "kit/MenuPrincipal.h"
#include "core/settings/TMDConfigFiscal.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"
#include "sale/selfservice/AutoAtendimentoBalcao.h"
#include "sale/selfservice/TelasAutoAtendimento.h"
#include "sale/selfservice/ui/TfrmAutoAtendimentoBalcao.h"
#include "kit/MenuPrincipal.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <optional>

#include <gtest/gtest.h>

namespace {

class AutoAtendimentoBalcaoTeste : public TerminalBalcaoTeste
{
protected:
    void SetUp() override
    {
        TerminalBalcaoTeste::SetUp();
        if (HasFatalFailure())
            return;
        definirConfig(QStringLiteral("CFG_CONFQTDE"), QStringLiteral("50"));
        definirConfig(QStringLiteral("CFG_BALPREVENDA"), QStringLiteral("S"));
        TelasAutoAtendimento &t = TelasAutoAtendimento::instancia();
        t.Confirmar = [this](const QString &texto, int) {
            perguntas << texto;
            return resposta;
        };
        t.TouchLogin = [this] { return login; };
        TelasFinaliza::instancia().TouchFinalizaVenda = [this](const EntradaFinalizaVenda &e) {
            recebida = e;
            MDVenda->AlterarSituacaoVenda(md->dCAI_DATA, e.VEN_CONTROLE, QStringLiteral("F"), 0);
            return ResultadoFinalizaVenda{.Finalizada = true};
        };
    }
    void TearDown() override
    {
        TelasAutoAtendimento::instancia() = TelasAutoAtendimento();
        TelasFinaliza::instancia() = TelasFinaliza();
        TerminalBalcaoTeste::TearDown();
    }
    void terminal(const char *papel)
    {
        md->sPDV_BALTERMAUTOATENDIMENTO = QString::fromLatin1(papel);
        bal->InicializarVenda(QStringLiteral("AA"), false);
    }

    AutoAtendimentoBalcao regras;
    QStringList perguntas;
    bool resposta = true;
    bool login = true;
    std::optional<EntradaFinalizaVenda> recebida;
};

TEST_F(AutoAtendimentoBalcaoTeste, PreSaleTerminalRecordsThePreSaleRowsWithItsControlNumber)
{
    terminal("P");
    regras.rQtde = Currency(2);
    ASSERT_TRUE(regras.Lancar(QStringLiteral("1"), 1, false));
    ASSERT_TRUE(regras.Lancar(QStringLiteral("2"), 1, false));
    EXPECT_EQ(regras.rQtde, Currency(1)); // back to 1 after each launch
    EXPECT_TRUE(regras.lblControle.startsWith(QStringLiteral("PV")));
    EXPECT_EQ(regras.lblControle.size(), 12);
    EXPECT_EQ(regras.Total(), Currency::fromString(QStringLiteral("17")));
    EXPECT_EQ(bal->cdsCupom.RecordCount(), 2);
    EXPECT_TRUE(regras.FinalizarHabilitado());
    const int prevenda = bal->iPRV_CONTROLE;
    ASSERT_GT(prevenda, 0);
    // Nothing is a sale: the cashier charges the pre-sale later.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA").asInteger(), 0);

    // Leaving with the order open is refused.
    prompter->esperarMensagem(QStringLiteral("Venda em andamento. É nescessário finalizar ou cancelar a venda."));
    EXPECT_FALSE(regras.Sair());

    // Finishing on a terminal that finishes directly stores the pre-sale.
    md->iPDV_BALCODFINAAUTOATEND = 1;
    md->bPDV_BALFINALIZACAODIRETA = true;
    prompter->permitirMensagem(QStringLiteral("DIRIJA-SE AO CAIXA!"));
    EXPECT_TRUE(esperas.isEmpty());
    EXPECT_TRUE(regras.Finalizar());
    EXPECT_EQ(esperas, QList<int>{3000}); // the customer's moment over the box, input held
    ASSERT_FALSE(perguntas.isEmpty());
    EXPECT_TRUE(perguntas.last().startsWith(QStringLiteral("\rConfirma a finalização da pré-venda PV"))) << perguntas.last().toStdString();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM PREVENDAITEM WHERE LOJ_CODIGO = 1 AND PRV_CONTROLE = :P", {{"P", prevenda}}).asInteger(), 2);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM PREVENDA WHERE LOJ_CODIGO = 1 AND PRV_CONTROLE = :P", {{"P", prevenda}}).asInteger(), 1);
    EXPECT_TRUE(regras.lblControle.isEmpty());
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_TRUE(regras.Sair()); // the login let the screen go
}

// A stored pre-sale goes to the kitchen at once only when the store says so, after it is stored:
// the production hook gets its number with its items already in the database.
TEST_F(AutoAtendimentoBalcaoTeste, StoredPreSaleGoesToProductionWhenTheStoreSendsItThen)
{
    for (const char *momento : {"D", "P"}) {
        SCOPED_TRACE(momento);
        definirConfig(QStringLiteral("CFG_BALPREVENDAIMPTRP"), QString::fromLatin1(momento));
        QList<std::pair<int, qint64>> enviadas; // pre-sale and its stored items when sent
        TmdBalcao::ganchos().ProducaoPreVenda = [&](int PRV_CONTROLE) {
            enviadas.append({PRV_CONTROLE, ler("SELECT COUNT(*) FROM PREVENDAITEM WHERE LOJ_CODIGO = 1 AND PRV_CONTROLE = :P",
                                               {{"P", PRV_CONTROLE}})
                                               .asInteger()});
        };
        terminal("P");
        ASSERT_TRUE(regras.Lancar(QStringLiteral("1"), 1, false));
        const int prevenda = bal->iPRV_CONTROLE;
        ASSERT_GT(prevenda, 0);
        md->iPDV_BALCODFINAAUTOATEND = 1;
        md->bPDV_BALFINALIZACAODIRETA = true;
        prompter->permitirMensagem(QStringLiteral("DIRIJA-SE AO CAIXA!"));
        EXPECT_TRUE(regras.Finalizar());
        TmdBalcao::ganchos().ProducaoPreVenda = nullptr;
        if (momento[0] == 'D')
            EXPECT_TRUE(enviadas.isEmpty());
        else
            EXPECT_EQ(enviadas, (QList<std::pair<int, qint64>>{{prevenda, 1}}));
    }
}

// A pre-sale terminal that sends each launch to production hands the launch over as a pre-sale's,
// with the launched item already in the open pre-sale's records.
TEST_F(AutoAtendimentoBalcaoTeste, PreSaleTerminalSendsEachLaunchAsThePreSales)
{
    definirConfig(QStringLiteral("CFG_BALTRPPORLANCTO"), QStringLiteral("S"));
    // Launches go to production one by one with the touch groups' guided sale (none here).
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
    TmdBalcao::ganchos().VendaGuiada = [](int, const QString &, Currency, const TmdBalcao::Ganchos::CoresLancamento &) { return true; };
    struct Envio
    {
        int lancto;
        bool preVenda;
        bool noRegistro;
        bool operator==(const Envio &) const = default;
    };
    QList<Envio> envios;
    TmdBalcao::ganchos().EnviarTRPporLancto = [&envios](int lancto, bool preVenda, const QDateTime &) {
        envios.append({lancto, preVenda, TMDPreVenda::instancia().cdsPreVendaItem.Locate(QStringLiteral("PVI_NUMLANCTO"), {lancto})});
        return true;
    };
    struct Desligar
    {
        ~Desligar() { TmdBalcao::ganchos().EnviarTRPporLancto = nullptr; }
    } desligar;
    terminal("P");
    ASSERT_TRUE(regras.Lancar(QStringLiteral("1"), 1, false));
    ASSERT_TRUE(regras.Lancar(QStringLiteral("2"), 1, false));
    EXPECT_EQ(envios, (QList<Envio>{{1, true, true}, {2, true, true}}));
}

TEST_F(AutoAtendimentoBalcaoTeste, SaleTerminalClosesTheSaleThroughThePaymentScreen)
{
    terminal("V");
    ASSERT_TRUE(regras.Lancar(QStringLiteral("2"), 1, false));
    ASSERT_TRUE(bal->bVendaAberta);
    const int venda = bal->iVEN_CONTROLE;
    EXPECT_TRUE(regras.lblControle.isEmpty());
    EXPECT_TRUE(regras.Finalizar());
    ASSERT_TRUE(recebida);
    EXPECT_EQ(recebida->TipoVenda, 1);
    EXPECT_EQ(recebida->VEN_VLRBRUTO, Currency(6));
    EXPECT_EQ(perguntas.last(), QStringLiteral("\rConfirma a finalização da pré-venda ?"));
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 1);
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_EQ(regras.Total(), Currency());
}

TEST_F(AutoAtendimentoBalcaoTeste, FinishingAnsweredNoKeepsTheOrder)
{
    terminal("V");
    ASSERT_TRUE(regras.Lancar(QStringLiteral("2"), 1, false));
    resposta = false;
    EXPECT_FALSE(regras.Finalizar());
    EXPECT_FALSE(recebida);
    EXPECT_TRUE(bal->bVendaAberta);
    resposta = true;
    EXPECT_TRUE(regras.Finalizar());
}

TEST_F(AutoAtendimentoBalcaoTeste, QuantityKeysAndInvalidQuantity)
{
    terminal("V");
    regras.MenosUm(); // exactly 1: nothing
    EXPECT_EQ(regras.rQtde, Currency(1));
    regras.MaisUm();
    EXPECT_EQ(regras.rQtde, Currency(2));
    regras.rQtde = Currency::fromString(QStringLiteral("0.5"));
    regras.MenosUm();
    EXPECT_EQ(regras.rQtde, Currency::fromString(QStringLiteral("-0.5")));
    prompter->esperarMensagem(QStringLiteral("Quantidade inválida."));
    EXPECT_FALSE(regras.Lancar(QStringLiteral("2"), 1, false));
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_EQ(regras.rQtde, Currency::fromString(QStringLiteral("-0.5"))); // kept for the customer to fix
}

TEST_F(AutoAtendimentoBalcaoTeste, LaunchRefusals)
{
    terminal("V");
    // An accompaniment, as the shared look-up tells it (a store of touch groups), is refused by the
    // launch rules.
    executar("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
    prompter->esperarMensagem(QStringLiteral("Lançamento não permitido, pois o produto é acompanhamento."));
    EXPECT_FALSE(regras.Lancar(QStringLiteral("1"), 1, false));
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("N"));
    // A quantity at the setting asks: the customer says no.
    definirConfig(QStringLiteral("CFG_CONFQTDE"), QStringLiteral("3"));
    regras.rQtde = Currency(3);
    resposta = false;
    EXPECT_FALSE(regras.Lancar(QStringLiteral("2"), 1, false));
    ASSERT_FALSE(perguntas.isEmpty());
    EXPECT_EQ(perguntas.last(), QStringLiteral("Confirma essa quantidade?"));
    EXPECT_EQ(regras.rQtde, Currency(3));
    resposta = true;
    // A product sold by weight whose reading is cancelled launches nothing.
    regras.pesar = [](Currency &) { return false; };
    regras.rQtde = Currency(1);
    EXPECT_FALSE(regras.Lancar(QStringLiteral("3"), 1, false));
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA").asInteger(), 0);
    // Finishing with nothing launched does nothing.
    EXPECT_FALSE(regras.FinalizarHabilitado());
}

} // namespace

namespace {

// The screen's own question for the quantity actually launched: a weight read counts, the setting
// reaches its own value, zero or no setting asks nothing (the back office's meaning), and "Não"
// leaves no sale open.
TEST_F(AutoAtendimentoBalcaoTeste, TheQuantityLaunchedIsConfirmedOnceFromTheSettingOn)
{
    terminal("V");
    regras.pesar = [](Currency &peso) {
        peso = Currency(6);
        return true;
    };
    struct Caso
    {
        const char *limite;
        const char *produto; // "3" is sold by weight (6 read)
        int qtde;
        bool responde;
        bool pergunta;
        bool lanca;
    };
    const Caso casos[] = {
        {"", "2", 1, true, false, true},   {"0", "2", 7, false, false, true}, {"5", "2", 4, true, false, true},
        {"5", "2", 5, false, true, false}, {"5", "2", 7, true, true, true},   {"5", "3", 1, false, true, false},
        {"5", "3", 1, true, true, true},  {"7", "3", 1, true, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string("limit ") + c.limite + ", product " + c.produto + ", quantity " + std::to_string(c.qtde));
        definirConfig(QStringLiteral("CFG_CONFQTDE"), QString::fromLatin1(c.limite));
        perguntas.clear();
        resposta = c.responde;
        const int linhas = bal->cdsCupom.RecordCount();
        const bool aberta = bal->bVendaAberta;
        regras.rQtde = Currency(c.qtde);
        EXPECT_EQ(regras.Lancar(QString::fromLatin1(c.produto), 1, false), c.lanca);
        EXPECT_EQ(perguntas, c.pergunta ? QStringList{QStringLiteral("Confirma essa quantidade?")} : QStringList{});
        EXPECT_EQ(bal->cdsCupom.RecordCount(), linhas + (c.lanca ? 1 : 0));
        EXPECT_EQ(bal->bVendaAberta, aberta || c.lanca);
        EXPECT_EQ(regras.rQtde, c.lanca ? Currency(1) : Currency(c.produto[0] == '3' ? 6 : c.qtde));
    }
}

// A sale terminal's screen cancels items of the open sale on the touch deletion dialog: the
// item leaves the sale, the order list and the total; a pre-sale terminal has nothing to cancel.
// Products are launched through the screen's code pad, so the button is what the screen sets.
TEST_F(AutoAtendimentoBalcaoTeste, TheSaleTerminalsScreenCancelsAnItemOnTheTouchDeletionDialog)
{
    const auto lancarNaTela = [this](TfrmAutoAtendimentoBalcao &frm, const char *codigo) {
        auto *ed = frm.findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"));
        ASSERT_NE(ed, nullptr);
        tecla(&frm, Qt::Key_0 + (codigo[0] - '0')); // a digit on the screen opens the code pad
        ASSERT_EQ(ed->text(), QString::fromLatin1(codigo));
        frm.findChild<QPushButton *>(QStringLiteral("btnEnter"))->click();
        EXPECT_TRUE(ed->text().isEmpty()) << prompter->textos().join('|').toStdString(); // launched
        frm.findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    };
    terminal("P");
    {
        TfrmAutoAtendimentoBalcao frm(regras);
        frm.show();
        lancarNaTela(frm, "1");
        ASSERT_EQ(bal->cdsCupom.RecordCount(), 1);
        ASSERT_TRUE(bal->bVendaAberta);
        EXPECT_TRUE(frm.findChild<QPushButton *>(QStringLiteral("btFinalizar"))->isEnabled()); // refreshed
        EXPECT_FALSE(frm.findChild<QPushButton *>(QStringLiteral("btExcluir"))->isEnabled());
        ASSERT_TRUE(bal->CancelarVendaAberta(QStringLiteral("AA"), true)) << prompter->textos().join('|').toStdString();
    }
    terminal("V");
    TfrmAutoAtendimentoBalcao frm(regras);
    frm.show();
    QPushButton *excluir = frm.findChild<QPushButton *>(QStringLiteral("btExcluir"));
    EXPECT_FALSE(excluir->isEnabled());
    lancarNaTela(frm, "1");
    lancarNaTela(frm, "2");
    ASSERT_EQ(bal->cdsCupom.RecordCount(), 2);
    EXPECT_TRUE(excluir->isEnabled());
    const int venda = bal->iVEN_CONTROLE;
    QStringList cabecalhos;
    aoAbrirModal(QStringLiteral("frmTouchExcItem"), [&](QWidget *d) {
        auto *grade = d->findChild<QTableView *>(QStringLiteral("dbcgExcluir"));
        ASSERT_NE(grade, nullptr);
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (!grade->isColumnHidden(c))
                cabecalhos << grade->model()->headerData(c, Qt::Horizontal).toString();
        ASSERT_EQ(grade->model()->rowCount(), 2);
        prompter->responder(true); // "Confirma exclusão do item ..."
        emit grade->clicked(grade->model()->index(0, 2)); // a tap on the first row cancels it
        EXPECT_EQ(grade->model()->rowCount(), 1);
        tecla(d, Qt::Key_Escape);
    });
    excluir->click();
    EXPECT_EQ(cabecalhos, (QStringList{"Lançto.", "Produto", "Vlr. Unit.", "Qtde.", "Subtotal", "", ""}));
    EXPECT_EQ(ler("SELECT VIT_CANCELADO FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1",
                  {{"V", venda}})
                  .asString(),
              QStringLiteral("S"));
    EXPECT_EQ(bal->cdsCupom.RecordCount(), 1);
    EXPECT_EQ(regras.Total(), Currency(6));
    EXPECT_TRUE(bal->bVendaAberta);
    EXPECT_TRUE(excluir->isEnabled());
}

// The counter self-service screen works in the kiosk's mode without the kiosk's screen: a coupon
// waiting as its customer's first product opens the sale is not launched (the kiosk's own launch is
// not there); the operator is told so once, the customer's product goes in, and the coupon is
// handed back as not taken, on a pre-sale terminal and on a sale terminal alike.
TEST_F(AutoAtendimentoBalcaoTeste, ACouponWaitingAsTheSaleOpensIsToldAndHandedBackWithoutTheKioskScreen)
{
    TmdBalcao::Ganchos &g = TmdBalcao::ganchos();
    g.UtilizaProgramaFidelidade = [](int tipo, bool automatico) { return tipo == 1 && !automatico; };
    g.ProdutosCupons = [](const QString &) { return QList<int>{2}; };
    QList<int> recusados;
    int transferencias = 0;
    g.TransferirCupons = [&](bool, const QList<int> &r) {
        ++transferencias;
        recusados = r;
    };
    const QString aviso = textoRecursoIndisponivel(QStringLiteral("O lançamento pela tela do quiosque"));
    for (const char *papel : {"P", "V"}) {
        SCOPED_TRACE(papel);
        terminal(papel);
        recusados.clear();
        transferencias = 0;
        prompter->esperarMensagem(aviso);
        const qsizetype antes = prompter->textos().count(aviso);
        TfrmAutoAtendimentoBalcao frm(regras);
        frm.show();
        auto *ed = frm.findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"));
        ASSERT_NE(ed, nullptr);
        tecla(&frm, Qt::Key_1); // a digit on the screen opens the code pad
        frm.findChild<QPushButton *>(QStringLiteral("btnEnter"))->click();
        EXPECT_EQ(prompter->textos().count(aviso) - antes, 1) << prompter->textos().join('|').toStdString(); // told once
        ASSERT_TRUE(bal->bVendaAberta);
        EXPECT_EQ(bal->cdsCupom.RecordCount(), 1); // the customer's product, not the coupon's
        EXPECT_EQ(transferencias, 1);
        EXPECT_EQ(recusados, QList<int>{0}) << "the coupon goes back untaken";
        ASSERT_TRUE(bal->CancelarVendaAberta(QStringLiteral("AA"), true)) << prompter->textos().join('|').toStdString();
    }
}

// The pre-sale terminal's main-menu entry, in homologation, replays the terminal's local database
// to the server before its screen opens and again once it closes, as the counter sale does;
// outside homologation it replays nothing.
TEST_F(AutoAtendimentoBalcaoTeste, ThePreSaleEntryReplaysToTheServerAroundItsScreenInHomologation)
{
    md->sPDV_BALTERMAUTOATENDIMENTO = QStringLiteral("P");
    QStringList eventos;
    TMDGanchos &g = TMDGanchos::instancia();
    const auto antes = g.sincronizarLocalComServidor;
    g.sincronizarLocalComServidor = [&eventos] {
        eventos << QStringLiteral("replay");
        return true;
    };
    struct Restaurar
    {
        TMDGanchos &g;
        decltype(TMDGanchos::sincronizarLocalComServidor) antes;
        ~Restaurar()
        {
            MDConfigFiscal->gb_SISTHMLG = false;
            g.sincronizarLocalComServidor = antes;
            MenuPrincipal::limpar();
        }
    } restaurar{g, antes};
    MenuPrincipal::limpar();
    RegistrarMenuAutoAtendimentoBalcao();
    std::optional<MenuPrincipal::Botao> entrada;
    for (const MenuPrincipal::Botao &b : MenuPrincipal::botoesVisiveis())
        if (b.legenda == QStringLiteral("Auto Atendimento Balcão"))
            entrada = b;
    ASSERT_TRUE(entrada.has_value());
    for (const bool homologacao : {true, false}) {
        SCOPED_TRACE(homologacao ? "homologation" : "ordinary");
        MDConfigFiscal->gb_SISTHMLG = homologacao;
        eventos.clear();
        aoAbrirModal(QStringLiteral("frmAutoAtendimentoBalcao"), [&eventos](QWidget *d) {
            eventos << QStringLiteral("tela");
            tecla(d, Qt::Key_Escape);
        });
        entrada->abrir(); // what the menu runs once the button's checks passed
        EXPECT_EQ(eventos, homologacao ? (QStringList{QStringLiteral("replay"), QStringLiteral("tela"), QStringLiteral("replay")})
                                       : QStringList{QStringLiteral("tela")});
    }
}

// In homologation the bar's two buttons sit about its centre, a quarter of a button's width on
// either side, on the same top, whatever the bar's width; outside it they follow the bar's row.
TEST_F(AutoAtendimentoBalcaoTeste, HomologationCentresFinishAndLeaveAboutTheButtonBarsMiddle)
{
    terminal("V");
    struct Restaurar
    {
        ~Restaurar() { MDConfigFiscal->gb_SISTHMLG = false; }
    } restaurar;
    MDConfigFiscal->gb_SISTHMLG = true;
    for (const int largura : {1024, 1366, 1920}) {
        SCOPED_TRACE(largura);
        TfrmAutoAtendimentoBalcao frm(regras);
        frm.resize(largura, 768);
        frm.show();
        QCoreApplication::processEvents(); // the layout places the buttons (no waiting)
        auto *fin = frm.findChild<QPushButton *>(QStringLiteral("btFinalizar"));
        auto *sair = frm.findChild<QPushButton *>(QStringLiteral("btFechar"));
        auto *barra = fin->parentWidget();
        ASSERT_EQ(barra, sair->parentWidget());
        const int centro = barra->width() / 2;
        const int quarto = fin->width() / 4;
        EXPECT_EQ(fin->width(), sair->width());
        EXPECT_NEAR(fin->geometry().right() + 1, centro - quarto, 1);
        EXPECT_NEAR(sair->geometry().left(), centro + quarto, 1);
        EXPECT_EQ(fin->y(), sair->y());
        EXPECT_NEAR(fin->geometry().center().y(), barra->height() / 2, 1);
    }
}

} // namespace

namespace {

// The Dotz card of a sale terminal: read when the store's loyalty is Dotz opened by itself, the
// number read kept for the sale; otherwise (or with nothing read) the sale has none.
TEST_F(AutoAtendimentoBalcaoTeste, TheDotzCardIsReadWhenTheStoreOpensItByItself)
{
    terminal("V");
    struct Caso
    {
        const char *nome;
        const char *tipo, *abrirAuto;
        bool lido;
        const char *fica;
        int aberturas;
    };
    const Caso casos[] = {
        {"Dotz opened by itself", "1", "S", true, "12345", 1},
        {"Dotz opened by itself, nothing read", "1", "S", false, "", 1},
        {"Dotz asked by hand", "1", "N", true, "", 0},
        {"another loyalty", "2", "S", true, "", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig(QStringLiteral("CFG_FIDELIDADETIPO"), QString::fromLatin1(c.tipo));
        definirConfig(QStringLiteral("CFG_DOTZABRIRAUTO"), QString::fromLatin1(c.abrirAuto));
        int aberturas = 0;
        regras.lerDotz = [&](QString &numero) {
            ++aberturas;
            numero = QStringLiteral(" 12345 ");
            return c.lido;
        };
        bal->sVEN_DOTZID = QStringLiteral("old");
        regras.CartaoDotz();
        EXPECT_EQ(aberturas, c.aberturas);
        EXPECT_EQ(bal->sVEN_DOTZID, QString::fromLatin1(c.fica));
    }
}

} // namespace

// The main menu's button: on a "P" or "V" terminal; a pre-sale terminal only under a user of the
// store; in the homologation configuration on every terminal, which it makes a pre-sale terminal
// when pressed.
TEST_F(AutoAtendimentoBalcaoTeste, TheMenuOpensTheScreenOnItsTerminalsAndHomologationMakesAPreSaleTerminal)
{
    struct Restaurar
    {
        QString usuario = MDIdentity->sUSU_NOME;
        ~Restaurar()
        {
            MDConfigFiscal->gb_SISTHMLG = false;
            MDIdentity->sUSU_NOME = usuario;
            MenuPrincipal::limpar();
        }
    } restaurar;
    MenuPrincipal::limpar();
    RegistrarMenuAutoAtendimentoBalcao();
    const auto botao = [] {
        for (const MenuPrincipal::Botao &b : MenuPrincipal::botoesVisiveis())
            if (b.legenda == QStringLiteral("Auto Atendimento Balcão"))
                return std::optional<MenuPrincipal::Botao>(b);
        return std::optional<MenuPrincipal::Botao>();
    };
    struct Caso
    {
        const char *papel, *usuario;
        bool homologacao, visivel;
    };
    const Caso casos[] = {
        {"P", "001.CAIXA", false, true}, {"P", "G.SUPORTE", false, false}, {"V", "G.SUPORTE", false, true},
        {"N", "001.CAIXA", false, false}, {"N", "001.CAIXA", true, true}, {"N", "G.SUPORTE", true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.papel) + " " + c.usuario + (c.homologacao ? " homologation" : ""));
        terminal(c.papel);
        MDIdentity->sUSU_NOME = QString::fromLatin1(c.usuario);
        MDConfigFiscal->gb_SISTHMLG = c.homologacao;
        EXPECT_EQ(botao().has_value(), c.visivel);
    }
    // Pressed in homologation, the button makes the terminal a pre-sale terminal before its checks.
    terminal("N");
    MDIdentity->sUSU_NOME = QStringLiteral("001.CAIXA");
    MDConfigFiscal->gb_SISTHMLG = true;
    const std::optional<MenuPrincipal::Botao> b = botao();
    ASSERT_TRUE(b.has_value());
    prompter->permitirMensagem(QStringLiteral("O caixa não está aberto."));
    (void)b->verificar();
    EXPECT_EQ(MDIdentity->sPDV_BALTERMAUTOATENDIMENTO, QStringLiteral("P"));
}
