// The card waiter terminal offscreen, reached from the touch card entry on a card waiter terminal:
// the card's sale created when the card is chosen, launches by code, the card left open for the
// cashier by "Lançar Outro Cartão" (back to the entry) or "Fechar" (out of the card screens), and
// the conference kept off by its setting.
#include "../CartaoTeste.h"
#include "support/Modal.h"

#include "core/TMDIdentity.h"
#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmTLGCartao.h"
#include "sale/card/ui/TfrmTouchMenuCartao.h"
#include "sale/card/ui/TfrmTouchSelecionarCartao.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <functional>

namespace {

const QString kEspera = QStringLiteral("Aguarde, processando...");

class TerminalGarcomCartao : public CartaoTeste
{
protected:
    void SetUp() override
    {
        CartaoTeste::SetUp();
        md->bPDV_TLGCARTAO = true;
        md->iFUN_CODIGO = 11;
        executar("UPDATE CADPDV SET PDV_TLGCARTAO = 'S', PDV_TERMINALGARCOMTOUCH = 'N' WHERE PDV_CODIGO = 3");
        prompter->permitirMensagem(kEspera);
    }
    static QPushButton *botao(QWidget *w, const char *nome) { return w->findChild<QPushButton *>(QString::fromLatin1(nome)); }
    static QString rotulo(QWidget *w, const char *nome) { return w->findChild<QLabel *>(QString::fromLatin1(nome))->text(); }
    static int itensLista(QWidget *w) { return w->findChild<QListView *>(QStringLiteral("dbcgCupom"))->model()->rowCount(); }
    static void lancarCodigo(QWidget *w, const QString &codigo)
    {
        if (!w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"))->isVisible())
            botao(w, "btLanctoCodigo")->click();
        for (QChar c : codigo)
            botao(w, QByteArray("btn").append(c.toLatin1()).constData())->click();
        botao(w, "btnEnter")->click();
    }
    // Types the number on the entry and confirms it; `operar` works on the waiter window. The
    // answer: whether the entry was still open afterwards (ready for the next card).
    bool entrar(const QString &numero, std::function<void(QWidget *)> operar)
    {
        bool entradaAberta = false;
        aoAbrirModal(QStringLiteral("frmTouchSelecionarCartao"), [&entradaAberta, numero, operar](QWidget *e) {
            for (QChar c : numero)
                e->findChild<QPushButton *>(QStringLiteral("tecla_") + c)->click();
            aoAbrirModal(QStringLiteral("frmTLGCartao"), operar);
            botao(e, "btConfirmar")->click();
            entradaAberta = e->isVisible();
            if (entradaAberta)
                botao(e, "btCancelar")->click();
        });
        qint64 cartao = 0;
        bool cancelada = false;
        bool voltar = false;
        TfrmTouchSelecionarCartao::ExibirForm(false, cartao, cancelada, &voltar);
        return entradaAberta && !voltar;
    }
    int vendaDoCartao(int numero)
    {
        return int(ler("SELECT MAX(VEN_CONTROLE) FROM VENDACARTAO WHERE CAR_CODIGO = :C", {{"C", numero}}).asInteger());
    }
    QString itensDoCartao(int numero)
    {
        return ler("SELECT LIST(PRO_CODIGO, ' ') FROM (SELECT PRO_CODIGO FROM VENDAITEM WHERE VEN_CONTROLE = :V "
                   "AND VIT_CANCELADO = 'N' ORDER BY VIT_NUMLANCTO)",
                   {{"V", vendaDoCartao(numero)}})
            .asString();
    }
};

TEST_F(TerminalGarcomCartao, TheCardsSaleIsCreatedWhenChosenAndTheCardIsLeftOpenForTheNextCard)
{
    const bool entrada = entrar(QStringLiteral("31"), [this](QWidget *w) {
        EXPECT_EQ(rotulo(w, "lbCartao"), QStringLiteral("31"));
        EXPECT_GT(vendaDoCartao(31), 0) << "the sale exists before the first item";
        EXPECT_FALSE(rotulo(w, "lbControle").isEmpty());
        EXPECT_EQ(botao(w, "btFechar")->text(), QStringLiteral("Fechar [F7]"));
        EXPECT_EQ(botao(w, "btLancarOutroCartao")->text(), QStringLiteral("Lançar Outro Cartão [F10]"));
        EXPECT_FALSE(botao(w, "btnImpConferencia")->isEnabled()) << "CFG_TLGEMITECONFERENCIA is not S";
        EXPECT_FALSE(botao(w, "btExcluir")->isEnabled()) << "nothing launched on this visit";
        lancarCodigo(w, QStringLiteral("2"));
        lancarCodigo(w, QStringLiteral("1"));
        EXPECT_EQ(itensLista(w), 2);
        botao(w, "btLancarOutroCartao")->click();
    });
    EXPECT_TRUE(entrada) << "Lançar Outro Cartão goes back to the entry";
    EXPECT_EQ(itensDoCartao(31), QStringLiteral("2 1"));
    EXPECT_EQ(situacao(vendaDoCartao(31)), QStringLiteral("A")) << "the card stays open for the cashier";
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the card is released";
    EXPECT_TRUE(prompter->contem(kEspera));
}

// With cards carrying a waiter, the waiter terminal asks him for its first card only: he stays
// set for the next cards and his items carry him.
TEST_F(TerminalGarcomCartao, TheWaiterIsAskedOnceAndStaysForTheNextCards)
{
    definirConfig(QStringLiteral("CFG_CARGARCOM"), QStringLiteral("S"));
    cartao->iGAR_CODIGO = 0;
    int pedidos = 0;
    TfrmTouchSelecionarCartao::Telas::instancia().SelecionarGarcom = [&pedidos](int &GAR_CODIGO, QString &) {
        ++pedidos;
        GAR_CODIGO = 5;
        return true;
    };
    const auto restaurar = qScopeGuard([] { TfrmTouchSelecionarCartao::Telas::instancia().SelecionarGarcom = nullptr; });
    for (const char *numero : {"41", "42"})
        EXPECT_TRUE(entrar(QString::fromLatin1(numero), [](QWidget *w) {
            lancarCodigo(w, QStringLiteral("2"));
            botao(w, "btLancarOutroCartao")->click();
        }));
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(ler("SELECT MIN(GAR_CODIGO) || '/' || MAX(GAR_CODIGO) FROM VENDAITEM WHERE VEN_CONTROLE IN (:A, :B)",
                  {{"A", vendaDoCartao(41)}, {"B", vendaDoCartao(42)}})
                  .asString(),
              QStringLiteral("5/5"));
}

// The waiter launches as his window does: no sale-sector question (the card's sector of sale type
// 4) and no department tickets at each launch, whatever the store sets for the cashier's screens.
TEST_F(TerminalGarcomCartao, TheWaitersLaunchAsksNoSectorAndPrintsNoTicketsAtEachLaunch)
{
    definirConfig(QStringLiteral("CFG_TIPOVENDAPDV"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CARDEPTOLANCTOITEM"), QStringLiteral("S"));
    md->bPDV_CARSELECIONARSETOR = true;
    int setores = 0, tickets = 0;
    TmdCartao::Telas::instancia().SetorVenda = [&setores](int &) {
        ++setores;
        return false;
    };
    TmdCartao::Ganchos::instancia().ImprimirDepto = [&tickets] { ++tickets; };
    const auto limpar = qScopeGuard([] {
        TmdCartao::Telas::instancia().SetorVenda = {};
        TmdCartao::Ganchos::instancia().ImprimirDepto = {};
    });
    int ticketsAoLancar = -1;
    EXPECT_TRUE(entrar(QStringLiteral("35"), [&](QWidget *w) {
        lancarCodigo(w, QStringLiteral("1"));
        EXPECT_EQ(itensLista(w), 1);
        ticketsAoLancar = tickets;
        botao(w, "btLancarOutroCartao")->click();
    }));
    EXPECT_EQ(setores, 0);
    EXPECT_EQ(ticketsAoLancar, 0);
    EXPECT_EQ(itensDoCartao(35), QStringLiteral("1"));
    EXPECT_EQ(ler("SELECT VIT_TIPOVENDASITE FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", vendaDoCartao(35)}}).asInteger(),
              MDVenda->ObterTipoVendaSite(tvCartao, 0));
}

// The card waiter terminal sets no limit on one item's subtotal either.
TEST_F(TerminalGarcomCartao, TheStoresSubtotalLimitDoesNotRefuseTheWaitersItem)
{
    definirConfig(QStringLiteral("CFG_LIMITESUBTOTAL"), QStringLiteral("1"));
    EXPECT_TRUE(entrar(QStringLiteral("33"), [this](QWidget *w) {
        lancarCodigo(w, QStringLiteral("1"));
        EXPECT_EQ(itensLista(w), 1);
        botao(w, "btLancarOutroCartao")->click();
    }));
    EXPECT_EQ(itensDoCartao(33), QStringLiteral("1"));
    EXPECT_FALSE(prompter->contem(QStringLiteral("Não é permitido esse lançamento, pois o subtotal é superior a  R$ 1,00.")));
}

TEST_F(TerminalGarcomCartao, FecharLeavesTheCardScreensAndTheNextVisitAddsWithoutDoubling)
{
    EXPECT_TRUE(entrar(QStringLiteral("32"), [](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        botao(w, "btLancarOutroCartao")->click();
    }));
    const int venda = vendaDoCartao(32);
    const bool entrada = entrar(QStringLiteral("32"), [](QWidget *w) {
        EXPECT_EQ(itensLista(w), 0) << "the earlier launches stay off the list";
        lancarCodigo(w, QStringLiteral("2"));
        botao(w, "btFechar")->click();
    });
    EXPECT_FALSE(entrada) << "Fechar leaves the card screens";
    EXPECT_EQ(vendaDoCartao(32), venda) << "the same open sale";
    EXPECT_EQ(itensDoCartao(32), QStringLiteral("2 2"));
    EXPECT_EQ(ler("SELECT COUNT(*) - COUNT(DISTINCT VIT_NUMLANCTO) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 0);
}

// "Fechar" leaves the card screens whichever way the card was reached: through the open-card
// lookup of the number entry or of the card menu, the lookup, the entry and the menu all close.
TEST_F(TerminalGarcomCartao, FecharThroughTheOpenCardLookupLeavesEveryCardScreen)
{
    struct Caso
    {
        const char *nome, *tela, *botao; // the screen the lookup is opened from, and its button
    };
    const Caso casos[] = {
        {"entry", "frmTouchSelecionarCartao", "btConsAberto"},
        {"menu, Alterar Venda", "frmTouchMenuCartao", "btAlterar"},
        {"menu, Consultar Cartão em Aberto", "frmTouchMenuCartao", "btConsAberto"},
    };
    const int garcom = 5; // the terminal's waiter, kept from card to card
    cartao->iGAR_CODIGO = garcom;
    EXPECT_TRUE(entrar(QStringLiteral("36"), [](QWidget *w) { botao(w, "btLancarOutroCartao")->click(); }));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        bool janela = false, consultaAberta = true, telaAberta = true;
        aoAbrirModal(QString::fromLatin1(c.tela), [&](QWidget *t) {
            aoAbrirModal(QStringLiteral("frmTouchConsCartao"), [&](QWidget *consulta) {
                aoAbrirModal(QStringLiteral("frmTLGCartao"), [&janela](QWidget *w) {
                    janela = true;
                    lancarCodigo(w, QStringLiteral("1"));
                    botao(w, "btFechar")->click();
                });
                botao(consulta, "tile0")->click();
                consultaAberta = consulta->isVisible();
                if (consultaAberta)
                    botao(consulta, "btnCancelar")->click();
            });
            botao(t, c.botao)->click();
            telaAberta = t->isVisible();
            if (telaAberta)
                qobject_cast<QDialog *>(t)->reject();
        });
        bool voltar = false;
        if (QLatin1String(c.tela) == QLatin1String("frmTouchMenuCartao")) {
            // The menu lets the card module go as it closes, as it does in the program: the next
            // case reads the waiter from the fixture, not from the module just freed.
            TfrmTouchMenuCartao::ExibirForm(garcom);
            cartao = &TmdCartao::criar();
        } else {
            qint64 numero = 0;
            bool cancelada = false;
            TfrmTouchSelecionarCartao::ExibirForm(false, numero, cancelada, &voltar);
            EXPECT_TRUE(voltar) << "the entry tells its menu to close";
        }
        EXPECT_TRUE(janela);
        EXPECT_FALSE(consultaAberta);
        EXPECT_FALSE(telaAberta);
    }
    EXPECT_EQ(itensDoCartao(36), QStringLiteral("1 1 1"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

// A store that fails on "Fechar" is told and its launches dropped; the card was already let go,
// so the window does not stay on it: the waiter is back on the number entry to choose it again.
TEST_F(TerminalGarcomCartao, AFailedStoreOnFecharGoesBackToTheEntryWithTheCardFree)
{
    const QString erro = QStringLiteral("Ocorreu erro durante a confirmação dos dados.\rPortanto, eles serão perdidos. Lance-os novamente.");
    prompter->permitirMensagem(erro);
    std::unique_ptr<FbAttachment> outro;
    std::unique_ptr<FbTransaction> tr;
    const bool entrada = entrar(QStringLiteral("37"), [&](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        // Another terminal holds the card's sale row: its values cannot be written.
        outro = db.anexar();
        tr = outro->startTransaction();
        outro->execute(*tr, QStringLiteral("UPDATE VENDA SET VEN_CONTROLE = VEN_CONTROLE WHERE VEN_CONTROLE = :V"), {{"V", vendaDoCartao(37)}});
        botao(w, "btFechar")->click();
        EXPECT_FALSE(w->isVisible()) << "the window does not stay on a card it no longer holds";
    });
    ASSERT_TRUE(tr);
    tr->rollback();
    EXPECT_TRUE(prompter->contem(QStringLiteral("Ocorreu erro durante a confirmação dos dados.")));
    EXPECT_TRUE(entrada) << "back on the entry, not out of the card screens";
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the card is free";
}

TEST_F(TerminalGarcomCartao, TheConferenceFollowsItsSettingAndEndsTheVisit)
{
    definirConfig(QStringLiteral("CFG_TLGEMITECONFERENCIA"), QStringLiteral("S"));
    EXPECT_TRUE(entrar(QStringLiteral("33"), [](QWidget *w) {
        EXPECT_TRUE(botao(w, "btnImpConferencia")->isEnabled());
        lancarCodigo(w, QStringLiteral("2"));
        botao(w, "btnImpConferencia")->click();
        EXPECT_FALSE(w->isVisible()) << "the conference ended the visit";
    }));
    EXPECT_EQ(itensDoCartao(33), QStringLiteral("2"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

// The fiscal homologation set-up ends a card whose items come to nothing at its conference: its
// coupon printed and cancelled, its sale cancelled. The waiter window then leaves the card and goes
// back to the entry, also where cards are closed at once, for no open sale is left to close.
TEST_F(TerminalGarcomCartao, AConferenceThatCancelledTheCardsSaleLeavesTheCard)
{
    ASSERT_NO_FATAL_FAILURE(fiscal(true));
    MDConfigFiscal->gb_SISTHMLG = true;
    definirConfig(QStringLiteral("CFG_TLGEMITECONFERENCIA"), QStringLiteral("S"));
    qint64 numero = 60;
    for (const char *imediato : {"N", "S"}) {
        SCOPED_TRACE(imediato);
        definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QString::fromLatin1(imediato));
        ++numero;
        const qsizetype cancelamentos = bobina().count(QStringLiteral("CUPOM FISCAL CANCELADO"));
        bool ficou = true;
        const bool entrada = entrar(QString::number(numero), [&ficou](QWidget *w) {
            botao(w, "btnImpConferencia")->click();
            ficou = w->isVisible();
            if (ficou)
                botao(w, "btFechar")->click();
        });
        EXPECT_FALSE(ficou) << "the conference ended the card: the window leaves it";
        EXPECT_TRUE(entrada) << "back to the entry for the next card";
        EXPECT_EQ(situacao(vendaDoCartao(int(numero))), QStringLiteral("C"));
        EXPECT_EQ(bobina().count(QStringLiteral("CUPOM FISCAL CANCELADO")), cancelamentos + 1) << bobina().toStdString();
        EXPECT_EQ(ler("SELECT COUNT(*) FROM CARTAOABERTO").asInteger(), 0) << "the card is free again";
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
        EXPECT_FALSE(md->ExisteControleOperacao()) << "nothing left for the recovery";
    }
}

// A card whose sale cannot be created (here the cash server it would be kept on is out of reach,
// which the card's selection finds first) is not worked on: no window, nothing locked, nothing stored.
TEST_F(TerminalGarcomCartao, ACardWhoseSaleCannotBeCreatedIsNotOpened)
{
    definirConfig(QStringLiteral("CFG_CARTRABSERVIDORCAIXA"), QStringLiteral("S"));
    prompter->esperarMensagem(QStringLiteral("Não foi possivel conectar ao CAIXA. Verifique."));
    EXPECT_FALSE(TfrmTLGCartao::ExibirForm(34, QLatin1Char('I'))) << "the window is not shown";
    EXPECT_EQ(vendaDoCartao(34), 0);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the card is let go";
}

TEST_F(TerminalGarcomCartao, DeletionModeCancelsTheMarkedItemOfTheVisitAndStoresTheCard)
{
    entrar(QStringLiteral("44"), [this](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        lancarCodigo(w, QStringLiteral("1"));
        botao(w, "btExcluir")->click();
        auto *v = w->findChild<QListView *>(QStringLiteral("dbcgCupom"));
        emit v->clicked(v->model()->index(1, 0));
        prompter->responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
        botao(w, "btnConfirmarExclusao")->click();
        EXPECT_EQ(itensLista(w), 1);
        EXPECT_EQ(itensDoCartao(44), QStringLiteral("2")) << "stored at once";
        EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", vendaDoCartao(44)}}).asCurrency(), Currency(6));
        botao(w, "btFechar")->click();
    });
    EXPECT_EQ(itensDoCartao(44), QStringLiteral("2"));
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

// On a keyboard waiter terminal the code field is where the typing goes: the bar's keys and the
// quantity keys act on the screen instead of being typed into the code, and only digits make a code.
TEST_F(TerminalGarcomCartao, TheCodeFieldLeavesTheScreensKeysToTheScreenAndTakesOnlyDigits)
{
    int observacoes = 0;
    DialogosTouchVenda::instancia().MenuObservacao = [&](ClientDataSet *) { ++observacoes; };
    const auto limpar = qScopeGuard([] { DialogosTouchVenda::instancia().MenuObservacao = {}; });
    entrar(QStringLiteral("45"), [&](QWidget *w) {
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"));
        ASSERT_TRUE(ed->isVisible()) << "the code pad is open on a keyboard terminal";
        lancarCodigo(w, QStringLiteral("2"));
        struct Caso
        {
            Qt::Key tecla;
            Qt::KeyboardModifiers mods;
            QString texto;
            QString qtde;
            int observacoes;
        };
        for (const Caso &c : {Caso{Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"), QStringLiteral("2"), 0},
                              Caso{Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-"), QStringLiteral("1"), 0},
                              Caso{Qt::Key_Asterisk, Qt::KeypadModifier, QStringLiteral("*"), QStringLiteral("1"), 1},
                              Caso{Qt::Key_A, {}, QStringLiteral("a"), QStringLiteral("1"), 1},
                              Caso{Qt::Key_Space, Qt::ShiftModifier, QStringLiteral(" "), QStringLiteral("1"), 1},
                              Caso{Qt::Key_3, {}, QStringLiteral("3"), QStringLiteral("1"), 1}}) {
            QKeyEvent tecla(QEvent::KeyPress, c.tecla, c.mods, c.texto);
            QCoreApplication::sendEvent(ed, &tecla);
            EXPECT_EQ(rotulo(w, "lblQtde"), c.qtde) << c.tecla;
            EXPECT_EQ(observacoes, c.observacoes) << c.tecla;
        }
        EXPECT_EQ(ed->text(), QStringLiteral("3")) << "only the digit was typed";
        ed->clear();
        botao(w, "btFechar")->click();
    });
    EXPECT_EQ(itensDoCartao(45), QStringLiteral("2"));
}

// With the earlier visits' items deletable, "Excluir Item" is on as soon as the card has items and
// shows them only while deleting; otherwise it waits for this visit's first launch.
TEST_F(TerminalGarcomCartao, DeletingEarlierItemsFollowsItsSetting)
{
    EXPECT_TRUE(entrar(QStringLiteral("46"), [](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        lancarCodigo(w, QStringLiteral("1"));
        botao(w, "btLancarOutroCartao")->click();
    }));
    for (const char *valor : {"N", "s"}) {
        definirConfig(QStringLiteral("CFG_TLGPERMEXCITEMLANCADOANT"), QString::fromLatin1(valor));
        entrar(QStringLiteral("46"), [valor](QWidget *w) {
            EXPECT_EQ(itensLista(w), 0) << valor;
            EXPECT_FALSE(botao(w, "btExcluir")->isEnabled()) << valor;
            botao(w, "btLancarOutroCartao")->click();
        });
    }
    definirConfig(QStringLiteral("CFG_TLGPERMEXCITEMLANCADOANT"), QStringLiteral("S"));
    entrar(QStringLiteral("46"), [this](QWidget *w) {
        EXPECT_EQ(itensLista(w), 0) << "the earlier items are hidden";
        ASSERT_TRUE(botao(w, "btExcluir")->isEnabled());
        botao(w, "btExcluir")->click();
        EXPECT_EQ(itensLista(w), 2) << "deletion mode shows them";
        auto *v = w->findChild<QListView *>(QStringLiteral("dbcgCupom"));
        emit v->clicked(v->model()->index(0, 0));
        prompter->responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
        botao(w, "btnConfirmarExclusao")->click();
        EXPECT_EQ(itensLista(w), 0) << "hidden again";
        EXPECT_TRUE(botao(w, "btExcluir")->isEnabled()) << "one item is left";
        botao(w, "btFechar")->click();
    });
    EXPECT_EQ(itensDoCartao(46), QStringLiteral("1"));
}

// Where the coupon programme asks for its coupons as a card is taken up, the waiter's screen shows
// the coupon screen before the first launch and the coupons' products go onto the card.
TEST_F(TerminalGarcomCartao, TheCouponScreenOpensWithTheCardWhereTheProgrammeAsksForIt)
{
    GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    const auto limpar = qScopeGuard([] { GanchosFidelidadeVenda::instancia() = GanchosFidelidadeVenda(); });
    QList<int> telas, cupons;
    int limpezas = 0;
    g.UtilizaProgramaFidelidade = [](int tipo, bool automatico) { return tipo == 4 && automatico; };
    g.AbrirCupons = [&](int venda) {
        telas << venda;
        cupons = {2};
    };
    g.ProdutosCupons = [&] { return cupons; };
    g.TransferirCupons = [&](bool aberta, int venda, const QList<int> &recusados) {
        EXPECT_TRUE(aberta);
        EXPECT_GT(venda, 0);
        EXPECT_TRUE(recusados.isEmpty());
        cupons.clear();
    };
    g.LimparCupons = [&] { ++limpezas; };
    entrar(QStringLiteral("47"), [](QWidget *w) {
        EXPECT_EQ(itensLista(w), 1) << "the coupon's product is on the card";
        botao(w, "btFechar")->click();
    });
    EXPECT_EQ(telas, QList<int>{0});
    EXPECT_EQ(itensDoCartao(47), QStringLiteral("2"));
    EXPECT_EQ(limpezas, 1) << "what was typed and not launched is not kept for the next card";
}

// The waiter's screen follows the store's layout with the waiter's side of the receipt: the
// categories alternating with the products and the receipt on the right, or the strip on top with
// the receipt on the left.
TEST_F(TerminalGarcomCartao, TheScreenFollowsTheStoresLayoutAndTheWaitersSideOfTheReceipt)
{
    const struct
    {
        const char *layout;
        int lado;
        bool alternado;
        bool cupomDireita;
    } casos[] = {{"2", 1, true, true}, {"0", 0, false, false}, {"1", 1, false, true}};
    for (const auto &c : casos) {
        definirConfig(QStringLiteral("CFG_LAYOUTVENDA"), QString::fromLatin1(c.layout));
        executar("UPDATE OR INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_LAYOUTVDCUPOM) "
                 "VALUES (1, 11, 'GARCOM', :L) MATCHING (LOJ_CODIGO, FUN_CODIGO)",
                 {{"L", c.lado}});
        entrar(QStringLiteral("48"), [&c](QWidget *w) {
            EXPECT_EQ(!w->findChild<QPushButton *>(QStringLiteral("btnVoltarGrupo"))->isHidden(), c.alternado) << c.layout;
            const int cupom = w->findChild<QListView *>(QStringLiteral("dbcgCupom"))->mapTo(w, QPoint()).x();
            const int grupos = w->findChild<QListView *>(QStringLiteral("dbcgGrupo"))->mapTo(w, QPoint()).x();
            EXPECT_EQ(cupom > grupos, c.cupomDireita) << c.layout;
            botao(w, "btLancarOutroCartao")->click();
        });
    }
}

} // namespace

// The launch rules the card waiter terminal runs on a code typed on its pad (it has no invoice
// check of the product): a product a rule refuses is not launched and the waiter is told why.
class RecusaGarcomCartao : public TerminalGarcomCartao, public ::testing::WithParamInterface<RecusaLancamento>
{
};

TEST_P(RecusaGarcomCartao, TheCardWaiterTerminalLaunchesNothingARuleRefuses)
{
    prepararRecusa(GetParam(), 2);
    esperarRecusa(GetParam(), 2);
    (void)entrar(QStringLiteral("31"), [](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        EXPECT_EQ(itensLista(w), 0);
        botao(w, "btFechar")->click();
    });
    EXPECT_TRUE(prompter->semRespostasPendentes()) << "card waiter terminal, " << nomeRecusa(GetParam()) << ": "
                                                   << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM").asInteger(), 0) << "card waiter terminal, " << nomeRecusa(GetParam());
}

INSTANTIATE_RECUSAS(RecusaGarcomCartao, RecusaLancamento::RestricaoHora, RecusaLancamento::Acompanhamento);
