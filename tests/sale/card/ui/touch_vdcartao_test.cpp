// The touch card screens offscreen, reached as the menu reaches them: a number typed on the entry
// opens the card's sale screen, where items are launched by code and the visit ends by leaving the
// card open, by its conference, by paying it or by cancelling it.
#include "../CartaoTeste.h"
#include "support/Modal.h"

#include <QListWidget>
#include "support/ScriptedInterfaceTef.h"

#include "core/TMDIdentity.h"
#include "sale/finalize/ui/TfrmIdentificarClientePinPad.h"

#include "core/db/TMDDatabase.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmTouchSelecionarCartao.h"
#include "sale/card/ui/TfrmTouchVdCartao.h"
#include "core/settings/Untmd.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TelasCliente.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>

namespace {

class TelaTouchCartao : public CartaoTeste
{
protected:
    explicit TelaTouchCartao(const char *demo = nullptr) : CartaoTeste(demo) {}
    void SetUp() override
    {
        CartaoTeste::SetUp();
        // The touch screen pays on the touch payment screen: the fixture's scripted one.
        TelasFinaliza::instancia().TouchFinalizaVenda = [this](const EntradaFinalizaVenda &e) {
            return TelasFinaliza::instancia().FinalizaVenda(e, nullptr);
        };
    }
    static QPushButton *botao(QWidget *w, const char *nome) { return w->findChild<QPushButton *>(QString::fromLatin1(nome)); }
    static QString rotulo(QWidget *w, const char *nome) { return w->findChild<QLabel *>(QString::fromLatin1(nome))->text(); }
    static int itensLista(QWidget *w) { return w->findChild<QListView *>(QStringLiteral("dbcgCupom"))->model()->rowCount(); }
    // Launches the product code on the screen's code pad.
    static void lancarCodigo(QWidget *w, const QString &codigo)
    {
        if (!w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"))->isVisible())
            botao(w, "btLanctoCodigo")->click();
        for (QChar c : codigo)
            botao(w, QByteArray("btn").append(c.toLatin1()).constData())->click();
        botao(w, "btnEnter")->click();
    }
    // Types the number on the entry's keypad and confirms it; `operar` works on the card's screen
    // (nullptr: the screen is not expected). The entry is closed afterwards.
    void entrar(const QString &numero, std::function<void(QWidget *)> operar)
    {
        aoAbrirModal(QStringLiteral("frmTouchSelecionarCartao"), [numero, operar](QWidget *e) {
            for (QChar c : numero)
                e->findChild<QPushButton *>(QStringLiteral("tecla_") + c)->click();
            if (operar)
                aoAbrirModal(QStringLiteral("frmTouchVdCartao"), operar);
            botao(e, "btConfirmar")->click();
            EXPECT_TRUE(e->findChild<QLineEdit *>(QStringLiteral("edtNumero"))->text().isEmpty()) << "ready for the next card";
            botao(e, "btCancelar")->click();
        });
        qint64 cartao = 0;
        bool cancelada = false;
        TfrmTouchSelecionarCartao::ExibirForm(false, cartao, cancelada);
    }
    // Marks the item list's row as a touch on it does in deletion mode.
    static void marcar(QWidget *w, int linha)
    {
        auto *v = w->findChild<QListView *>(QStringLiteral("dbcgCupom"));
        emit v->clicked(v->model()->index(linha, 0));
    }
    // The card's stored items as "product:cancelled" by launch order, then its stored gross.
    QString guardado(int numero)
    {
        const int venda = vendaDoCartao(numero);
        return ler("SELECT LIST(X, ' ') FROM (SELECT PRO_CODIGO || ':' || VIT_CANCELADO AS X FROM VENDAITEM "
                   "WHERE VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO)",
                   {{"V", venda}})
                   .asString()
               + QLatin1Char(' ')
               + ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency().format(QStringLiteral("0.00"));
    }
    int vendaDoCartao(int numero)
    {
        return int(ler("SELECT MAX(VEN_CONTROLE) FROM VENDACARTAO WHERE CAR_CODIGO = :C", {{"C", numero}}).asInteger());
    }
    int itensDoCartao(int numero)
    {
        return int(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'N'", {{"V", vendaDoCartao(numero)}})
                       .asInteger());
    }
};

// A bar code typed on the code pad that names a product composed when sold goes to its
// composition instead of launching the product (the demo's coffee has no composition set up,
// which the composition tells); nothing goes on the card.
TEST_F(TelaTouchCartao, ABarCodeOfAProductThatComposesItselfGoesToItsComposition)
{
    executar("UPDATE CADPRODUTO SET PRO_COMPAUTOMATICAMENTE = 'S' WHERE PRO_CODIGO = 2");
    prompter->esperarMensagem(QStringLiteral("Não há produto cadastrado ou não configurado para composição."));
    entrar(QStringLiteral("26"), [](QWidget *w) {
        lancarCodigo(w, QStringLiteral("7890000000024"));
        EXPECT_EQ(itensLista(w), 0);
        botao(w, "btFechar")->click();
    });
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 2").asInteger(), 0);
}

TEST_F(TelaTouchCartao, ACardOpenedByItsFirstItemIsLeftOpenAndResumedOnItsNextVisit)
{
    entrar(QStringLiteral("25"), [](QWidget *w) {
        EXPECT_EQ(rotulo(w, "lbCartao"), QStringLiteral("25"));
        EXPECT_EQ(itensLista(w), 0);
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 0,00"));
        EXPECT_FALSE(botao(w, "btnImpConferencia")->isEnabled()) << "nothing to confer yet";
        EXPECT_FALSE(botao(w, "btCancelar")->isEnabled());
        lancarCodigo(w, QStringLiteral("2"));
        EXPECT_EQ(itensLista(w), 1);
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 6,00"));
        EXPECT_FALSE(rotulo(w, "lbControle").isEmpty()) << "the first item opened the card's sale";
        EXPECT_TRUE(botao(w, "btnImpConferencia")->isEnabled());
        botao(w, "btFechar")->click();
    });
    EXPECT_EQ(situacao(vendaDoCartao(25)), QStringLiteral("A"));
    EXPECT_EQ(itensDoCartao(25), 1);
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", vendaDoCartao(25)}}).asCurrency(), Currency(6));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the card is free for the other terminals";

    entrar(QStringLiteral("25"), [](QWidget *w) {
        EXPECT_EQ(itensLista(w), 1);
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 6,00"));
        botao(w, "SpeedButton8")->click(); // two of the next item
        lancarCodigo(w, QStringLiteral("2"));
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 18,00"));
        botao(w, "btFechar")->click();
    });
    EXPECT_EQ(itensDoCartao(25), 2);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACARTAO WHERE CAR_CODIGO = 25").asInteger(), 1) << "one sale for the card";
}

TEST_F(TelaTouchCartao, ACardEnteredAndLeftWithoutItemsStoresNothing)
{
    entrar(QStringLiteral("26"), [](QWidget *w) { botao(w, "btFechar")->click(); });
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACARTAO WHERE CAR_CODIGO = 26").asInteger(), 0);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

TEST_F(TelaTouchCartao, TheConferenceAndThePaymentEndTheVisit)
{
    entrar(QStringLiteral("27"), [](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        botao(w, "btnImpConferencia")->click();
    });
    EXPECT_EQ(ler("SELECT VCA_PREFECHATO FROM VENDACARTAO WHERE CAR_CODIGO = 27").asString(), QStringLiteral("S"));
    EXPECT_EQ(situacao(vendaDoCartao(27)), QStringLiteral("A"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));

    entrar(QStringLiteral("27"), [](QWidget *w) {
        EXPECT_TRUE(botao(w, "btFinalizar")->isEnabled());
        botao(w, "btFinalizar")->click();
    });
    ASSERT_TRUE(recebida.has_value());
    EXPECT_EQ(recebida->VEN_CONTROLE, vendaDoCartao(27));
    EXPECT_EQ(recebida->VEN_VLRBRUTO, Currency(6));
    EXPECT_EQ(situacao(vendaDoCartao(27)), QStringLiteral("F"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

TEST_F(TelaTouchCartao, AnUnpaidCardStaysOnTheScreenOpen)
{
    pago = false;
    entrar(QStringLiteral("28"), [this](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        botao(w, "btFinalizar")->click();
        EXPECT_TRUE(w->isVisible()) << "the screen stays on the card";
        pago = true;
        botao(w, "btFinalizar")->click();
    });
    EXPECT_EQ(situacao(vendaDoCartao(28)), QStringLiteral("F"));
}

// Department tickets at each launch go only with touch groups; without them they are printed as
// the card is left, except on a card closed at once, which is never left that way.
TEST_F(TelaTouchCartao, TicketsAtEachLaunchGoWithTouchGroupsOtherwiseAsTheCardIsLeft)
{
    struct Caso
    {
        const char *nome, *grupos, *imediato; // CFG_GRUPOTOUCH, CFG_CARFECHIMEDIATO
        bool aoLancar; // else as the card is left
    };
    const Caso casos[] = {
        {"no touch groups", "N", "N", false},
        {"touch groups", "S", "N", true},
        {"closed at once", "N", "S", true},
    };
    definirConfig(QStringLiteral("CFG_CARDEPTOLANCTOITEM"), QStringLiteral("S"));
    prompter->permitirMensagem(QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda."));
    int tickets = 0;
    TmdCartao::Ganchos::instancia().ImprimirDepto = [&tickets] { ++tickets; };
    int numero = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QString::fromLatin1(c.grupos));
        definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QString::fromLatin1(c.imediato));
        tickets = 0;
        int aoLancar = -1;
        entrar(QString::number(++numero), [&](QWidget *w) {
            lancarCodigo(w, QStringLiteral("2"));
            ASSERT_EQ(itensLista(w), 1);
            aoLancar = tickets;
            botao(w, "btFechar")->click();
            if (w->isVisible()) { // a card closed at once is cancelled to leave it
                prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão %1?").arg(numero));
                botao(w, "btCancelar")->click();
            }
        });
        EXPECT_EQ(aoLancar > 0, c.aoLancar);
        if (!c.aoLancar) {
            EXPECT_GT(tickets, 0) << "printed as the card is left";
        }
    }
}

TEST_F(TelaTouchCartao, InImmediateModeTheCardIsPaidOrCancelledNeverLeftOpen)
{
    definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QStringLiteral("S"));
    prompter->esperarMensagem(QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda."));
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão 29?"));
    entrar(QStringLiteral("29"), [](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        EXPECT_FALSE(botao(w, "btnImpConferencia")->isEnabled()) << "no conference in immediate mode";
        botao(w, "btFechar")->click();
        EXPECT_TRUE(w->isVisible());
        botao(w, "btCancelar")->click();
    });
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(situacao(vendaDoCartao(29)), QStringLiteral("C"));
}

// Immediate closing with automatic identification on a terminal that captures the CPF on the PIN
// pad: a new card's sale starts on the PIN-pad identification and the sale carries its document.
TEST_F(TelaTouchCartao, InImmediateModeANewCardsConsumerIsIdentifiedOnThePinPad)
{
    definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CARIDENTCLIAUTO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_TEF"), QStringLiteral("S"));
    MDIdentity->bPDV_TEF = true;
    MDIdentity->bTEF_CAPTURACPFPINPAD = true;
    MDIdentity->sTEF_DTEF = QStringLiteral("S");
    ScriptedInterfaceTef dialogoTef;
    QTemporaryDir dpos; // the card library's stand-in keeps its files there
    qputenv("MENDRO_DTEF_DIR", dpos.path().toLocal8Bit());
    struct Soltar
    {
        ~Soltar() { qunsetenv("MENDRO_DTEF_DIR"); }
    } soltar;
    int perguntas = 0;
    aoAbrirModal(QStringLiteral("frmIdentificarClientePinPad"), [&perguntas](QWidget *w) {
        ++perguntas;
        auto *p = static_cast<TfrmIdentificarClientePinPad *>(w);
        p->resultado.TipoDoc = 2;
        p->resultado.sDoc = QStringLiteral("52998224725");
        p->accept();
    });
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão 33?"));
    QString documento, mostrado;
    entrar(QStringLiteral("33"), [&documento, &mostrado](QWidget *w) {
        mostrado = rotulo(w, "lblVEN_CPFCNPJ"); // the identified consumer is on the screen
        lancarCodigo(w, QStringLiteral("2"));
        documento = MDVenda->cdsVenda.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString(); // the sale row it opened
        botao(w, "btCancelar")->click();
    });
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(documento, QStringLiteral("52998224725"));
    EXPECT_EQ(mostrado, QStringLiteral("52998224725"));
}

// Immediate closing with the Dotz programme opening by itself and no automatic identification: a
// new card asks the Dotz card, and the sale it opens carries that number.
TEST_F(TelaTouchCartao, InImmediateModeANewCardAsksTheDotzCardWhenThatProgrammeOpensByItself)
{
    definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_FIDELIDADETIPO"), QStringLiteral("1"));
    definirConfig(QStringLiteral("CFG_DOTZABRIRAUTO"), QStringLiteral("S"));
    prompter->permitirMensagem(QStringLiteral("A leitura magnética do cartão Dotz não está disponível neste terminal."));
    int perguntas = 0;
    aoAbrirModal(QStringLiteral("frmTouchDotz"), [&perguntas](QWidget *w) {
        ++perguntas;
        w->findChild<QLineEdit *>(QStringLiteral("edNumero"))->setText(QStringLiteral("6367000000000018"));
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("Confirmar")) {
                b->click();
                return;
            }
    });
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão 34?"));
    QString dotz;
    entrar(QStringLiteral("34"), [&dotz](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        dotz = TmdCartao::criar().sVEN_DOTZID; // the sale row keeps it encoded
        EXPECT_FALSE(MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_DOTZID")).asString().isEmpty());
        botao(w, "btCancelar")->click();
    });
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(dotz, QStringLiteral("6367000000000018"));
}

// The day's figures sit in the card screen's title bar when the store shows them.
TEST_F(TelaTouchCartao, TheTitleBarShowsTheDaysFiguresWhenTheStoreShowsThem)
{
    definirConfig(QStringLiteral("CFG_EXIBIRTCTMVENDAS"), QStringLiteral("S"));
    bool figuras = false;
    entrar(QStringLiteral("35"), [&figuras](QWidget *w) {
        figuras = w->findChild<QLabel *>(QStringLiteral("lblFat")) != nullptr;
        botao(w, "btFechar")->click();
    });
    EXPECT_TRUE(figuras);
}

TEST_F(TelaTouchCartao, ARefusedNumberNeverOpensTheSaleScreen)
{
    executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, 150, 'I')");
    prompter->esperarMensagem(QStringLiteral("Cartão 150 está inativo."));
    entrar(QStringLiteral("150"), nullptr);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACARTAO WHERE CAR_CODIGO = 150").asInteger(), 0);
}

TEST_F(TelaTouchCartao, ACardHeldByAnotherTerminalIsRefusedThere)
{
    {
        // The other terminal holds card 31 as its screen does.
        auto md2 = outroTerminal();
        TmdCartao outro;
        TmdCartao::VendaCartaoConsultada v;
        ASSERT_TRUE(outro.ConsVendaCartao(v, 31, {}, true, true));
        TMDCore::makeCurrent(md.get());
        prompter->esperarMensagemContendo(QStringLiteral("loqueado"));
        entrar(QStringLiteral("31"), nullptr);
        EXPECT_TRUE(prompter->semRespostasPendentes());
        TMDCore::makeCurrent(md2.get());
        outro.LiberarCartao();
        TMDCore::makeCurrent(md.get());
    }
}

TEST_F(TelaTouchCartao, JoinOnTheTouchScreenBringsAnotherCardsItemsOntoTheCard)
{
    (void)abrirCartao(20);
    int itens = 0;
    entrar(QStringLiteral("10"), [&](QWidget *w) {
        lancarCodigo(w, QStringLiteral("1"));
        aoAbrirModal(QStringLiteral("frmTouchJuntarCartao"), [&](QWidget *j) {
            // The keypad types the card: "Limpar" empties the field, "Enter" adds the card.
            auto *campo = j->findChild<QLineEdit *>(QStringLiteral("edCartao"));
            for (const char *t : {"tecla_9", "tecla_Limpar", "tecla_2", "tecla_1", "tecla_apagar", "tecla_0"})
                botao(j, t)->click();
            EXPECT_EQ(campo->text(), QStringLiteral("20"));
            botao(j, "tecla_Enter")->click();
            auto *lista = j->findChild<QTableWidget *>(QStringLiteral("dbgCartoes"));
            ASSERT_EQ(lista->rowCount(), 1);
            // A touched row leaves the list only on yes.
            prompter->responder(false, QStringLiteral("Remover cartão da lista?"));
            emit lista->cellClicked(0, 0);
            EXPECT_EQ(lista->rowCount(), 1);
            prompter->responder(true, QStringLiteral("Remover cartão da lista?"));
            emit lista->cellClicked(0, 0);
            EXPECT_EQ(lista->rowCount(), 0);
            digitar(j, QStringLiteral("20"));
            tecla(j, Qt::Key_Return);
            prompter->responder(true, QStringLiteral("Confirma a Junção de Cartão?"));
            tecla(j, Qt::Key_F5);
        });
        botao(w, "btJuncao")->click();
        itens = itensLista(w);
        // The card's joined cards are shown on their own screen.
        QStringList conjuntos;
        aoAbrirModal(QStringLiteral("frmCartaoConjunto"), [&](QWidget *c) {
            auto *lista = c->findChild<QListWidget *>(QStringLiteral("dbgCartoes"));
            for (int i = 0; lista && i < lista->count(); ++i)
                conjuntos << lista->item(i)->text();
            tecla(c, Qt::Key_Escape);
        });
        botao(w, "btnCartoesConjuntos")->click();
        EXPECT_EQ(conjuntos, QStringList{QStringLiteral("20")});
        botao(w, "btFechar")->click();
    });
    EXPECT_EQ(itens, 2) << "the moved item is on the card's list";
    EXPECT_EQ(itensDoCartao(10), 2);
    EXPECT_EQ(ler("SELECT VCA_CARPRINCIPAL FROM VENDACARTAO WHERE CAR_CODIGO = 20").asString(), QStringLiteral("N"));
}

// A join that goes straight to the closing: a closing that does not finish still stores the
// joined card, and the screen closes.
TEST_F(TelaTouchCartao, AJoinThatGoesToTheClosingStoresTheJoinedCardWhenTheClosingDoesNotFinish)
{
    TmdCartao::criar().bCFG_CARJUNCAOENTRARFECHATO = true; // the module's copy of CFG_CARJUNCAOENTRARFECHATO
    (void)abrirCartao(22);
    pago = false;
    bool fechou = false;
    entrar(QStringLiteral("12"), [&](QWidget *w) {
        lancarCodigo(w, QStringLiteral("1"));
        aoAbrirModal(QStringLiteral("frmTouchJuntarCartao"), [&](QWidget *j) {
            digitar(j, QStringLiteral("22"));
            tecla(j, Qt::Key_Return);
            prompter->responder(true, QStringLiteral("Confirma a Junção de Cartão?"));
            tecla(j, Qt::Key_F5);
        });
        botao(w, "btJuncao")->click();
        fechou = !w->isVisible();
        if (!fechou)
            botao(w, "btFechar")->click();
    });
    EXPECT_TRUE(fechou) << "the screen closes after the unfinished closing";
    EXPECT_EQ(situacao(vendaDoCartao(12)), QStringLiteral("A"));
    EXPECT_EQ(itensDoCartao(12), 2);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the card is free for the other terminals";
}

TEST_F(TelaTouchCartao, DeletionModeCancelsTheMarkedItemAndStoresTheCardsTotal)
{
    // A terminal that may not finish cards keeps "Finalizar Venda" off after the deletion mode.
    executar("UPDATE CADPDV SET PDV_CARNAOFECHAR = 'S' WHERE PDV_CODIGO = :P", {{"P", md->iPDV_CODIGO}});
    entrar(QStringLiteral("43"), [this](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        lancarCodigo(w, QStringLiteral("1"));
        ASSERT_EQ(itensLista(w), 2);
        auto *painel = w->findChild<QWidget *>(QStringLiteral("pnlModoExclusao"));

        definirConfig(QStringLiteral("CFG_CARNAOPERMITIREXCITEM"), QStringLiteral("S"));
        prompter->esperarMensagem(QStringLiteral("Não está habilitada a função de exclusão de ítem."));
        botao(w, "btExcluir")->click();
        EXPECT_FALSE(painel->isVisible());
        definirConfig(QStringLiteral("CFG_CARNAOPERMITIREXCITEM"), QStringLiteral("N"));

        // "Cancelar" leaves the mode with nothing deleted.
        botao(w, "btExcluir")->click();
        EXPECT_TRUE(painel->isVisible());
        EXPECT_FALSE(botao(w, "btFechar")->isEnabled()) << "the other buttons wait while marking";
        marcar(w, 0);
        botao(w, "brnCancelarExclusao")->click();
        EXPECT_FALSE(painel->isVisible());
        EXPECT_EQ(itensLista(w), 2);

        botao(w, "btExcluir")->click();
        marcar(w, 0);
        prompter->responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
        botao(w, "btnConfirmarExclusao")->click();
        EXPECT_FALSE(painel->isVisible());
        EXPECT_EQ(itensLista(w), 1);
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 5,50"));
        EXPECT_TRUE(botao(w, "btFechar")->isEnabled());
        EXPECT_FALSE(botao(w, "btFinalizar")->isEnabled()) << "this terminal may not finish cards";
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // Stored at once: the cancelled item and the new gross are on the database already.
        EXPECT_EQ(guardado(43), QStringLiteral("2:S 1:N 5,50"));
        botao(w, "btFechar")->click();
    });
    EXPECT_EQ(guardado(43), QStringLiteral("2:S 1:N 5,50"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

// A card sold and paid in one visit asks its customer as the touch screen opens it, when the store
// identifies card customers; a required customer not given shows no screen and lets the card go.
TEST_F(TelaTouchCartao, ImmediateClosingAsksTheCustomerAsTheScreenOpensTheCard)
{
    definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CARIDENTCLIVENDA"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CARIDENTCLIOBRIG"), QStringLiteral("S"));
    int consultas = 0, escolhido = 0;
    TelasCliente::instancia().ConsultarCliente = [&](const TelasCliente::Consulta &c, int &codigo, QString &fone, QString &documento) {
        ++consultas;
        EXPECT_EQ(c.TipoVenda, 4);
        EXPECT_TRUE(c.Touch);
        codigo = escolhido;
        fone = QStringLiteral("1130001111");
        documento = QStringLiteral("123.456.789-09");
        return escolhido > 0;
    };
    const auto limpar = qScopeGuard([] { TelasCliente::instancia() = TelasCliente(); });

    entrar(QStringLiteral("45"), nullptr);
    EXPECT_EQ(consultas, 1);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the card is let go";

    escolhido = 901;
    bool exibida = false;
    entrar(QStringLiteral("45"), [this, &exibida](QWidget *w) {
        exibida = true;
        EXPECT_EQ(cartao->iCLI_CODIGO_VDCARTAO, 901);
        EXPECT_EQ(cartao->sCLI_FONE, QStringLiteral("1130001111"));
        EXPECT_EQ(cartao->sDOC_DOCUMENTO, QStringLiteral("123.456.789-09")) << "proposed for the consumer's identification";
        botao(w, "btFechar")->click();
    });
    EXPECT_TRUE(exibida);
    EXPECT_EQ(consultas, 2);

    // Not asked in normal mode.
    definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QStringLiteral("N"));
    entrar(QStringLiteral("46"), [](QWidget *w) { botao(w, "btFechar")->click(); });
    EXPECT_EQ(consultas, 2);
}

// Where the coupon programme opens its screen by itself on cards, the card's opening shows it, and
// so does a payment that was not taken, for the card as it stands; the coupons' products are
// launched on the card.
TEST_F(TelaTouchCartao, TheCouponScreenOpensWithTheCardAndAgainAfterAnUntakenPayment)
{
    GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    const auto limpar = qScopeGuard([] { GanchosFidelidadeVenda::instancia() = GanchosFidelidadeVenda(); });
    QList<int> telas, cupons;
    int transferidos = 0;
    g.UtilizaProgramaFidelidade = [](int tipo, bool automatico) { return tipo == 4 && automatico; };
    g.AbrirCupons = [&](int venda) {
        telas << venda;
        cupons = {2}; // one coupon whose option product is the cheese bread
    };
    g.ProdutosCupons = [&] { return cupons; };
    g.TransferirCupons = [&](bool aberta, int venda, const QList<int> &recusados) {
        EXPECT_TRUE(aberta);
        EXPECT_GT(venda, 0);
        EXPECT_TRUE(recusados.isEmpty());
        ++transferidos;
        cupons.clear();
    };
    pago = false;
    entrar(QStringLiteral("29"), [this](QWidget *w) {
        EXPECT_EQ(itensLista(w), 1) << "the coupon's product opened the card's sale";
        botao(w, "btFinalizar")->click();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(itensLista(w), 2);
        botao(w, "btFechar")->click();
    });
    EXPECT_EQ(telas, (QList<int>{0, vendaDoCartao(29)}));
    EXPECT_EQ(transferidos, 2);
    EXPECT_EQ(itensDoCartao(29), 2);
}

// A paid card leaves the screen without the coupon entry: the coupons typed then would belong to
// no card and be dropped with the visit's.
TEST_F(TelaTouchCartao, APaidCardLeavesWithoutAskingCouponsThatWouldBeDropped)
{
    GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    const auto limpar = qScopeGuard([] { GanchosFidelidadeVenda::instancia() = GanchosFidelidadeVenda(); });
    QList<int> telas;
    g.UtilizaProgramaFidelidade = [](int tipo, bool automatico) { return tipo == 4 && automatico; };
    g.AbrirCupons = [&](int venda) { telas << venda; };
    g.ProdutosCupons = [] { return QList<int>{}; };
    pago = true;
    entrar(QStringLiteral("31"), [this](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        botao(w, "btFinalizar")->click();
    });
    EXPECT_EQ(telas, QList<int>{0}) << "only as the card opened";
    EXPECT_EQ(situacao(vendaDoCartao(31)), QStringLiteral("F"));
}

// A fiscal card screen that its printer check refuses is never shown, and still ends as every
// visit does: the coupons typed for it are dropped and its opening time is not kept.
TEST_F(TelaTouchCartao, APrinterThatRefusesTheScreenStillEndsTheVisitClean)
{
    GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    const bool fiscal = Untmd::gb_VendCartFisc;
    const int ecf = md->iECF;
    const auto limpar = qScopeGuard([&] {
        GanchosFidelidadeVenda::instancia() = GanchosFidelidadeVenda();
        Untmd::gb_VendCartFisc = fiscal;
        md->iECF = ecf;
    });
    int limpezas = 0;
    g.LimparCupons = [&] { ++limpezas; };
    Untmd::gb_VendCartFisc = true;
    md->iECF = 9999; // no such printer: the check refuses
    md->gb_GerouHoraAberVend = true;
    prompter->permitirMensagem(QStringLiteral("Validando ECF, aguarde..."));
    EXPECT_FALSE(TfrmTouchVdCartao::ExibirForm(31, QLatin1Char('T'), nullptr)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(limpezas, 1);
    EXPECT_FALSE(md->gb_GerouHoraAberVend);
}

// The card's area: on the touch keyboard, and in the information box while the code pad is open
// (the operator is typing on the keyboard), both when the card is entered and on "Alterar Área".
TEST_F(TelaTouchCartao, TheAreaGoesToTheInformationBoxWhileTheCodePadIsOpenElseToTheTouchKeyboard)
{
    cartao->bCFG_CARAREA = true;
    cartao->sCFG_CARAREATIPO = QStringLiteral("X");
    cartao->sCFG_CARAREALEGENDA = QStringLiteral("ÁREA:");
    QStringList caminhos;
    TmdCartao::Telas::instancia().InformacaoAdicional = [&](const QString &modo, const QString &legenda, const QString &,
                                                            bool, QString &texto) {
        caminhos << QStringLiteral("caixa ") + modo + QLatin1Char(' ') + legenda;
        texto = QStringLiteral("B2");
        return true;
    };
    const auto teclado = [&caminhos](const QString &texto) {
        aoAbrirModal(QStringLiteral("frmTouchTecladoAlfa"), [&caminhos, texto](QWidget *t) {
            caminhos << QStringLiteral("teclado");
            t->findChild<QLineEdit *>(QStringLiteral("edtInformacao"))->setText(texto);
            tecla(t, Qt::Key_Return);
        });
    };
    teclado(QStringLiteral("A1"));
    entrar(QStringLiteral("32"), [&](QWidget *w) {
        EXPECT_EQ(rotulo(w, "lblArea"), QStringLiteral("A1"));
        botao(w, "btLanctoCodigo")->click();
        botao(w, "btnArea")->click();
        EXPECT_EQ(rotulo(w, "lblArea"), QStringLiteral("B2"));
        botao(w, "btLanctoCodigo")->click();
        teclado(QStringLiteral("C3"));
        botao(w, "btnArea")->click();
        EXPECT_EQ(rotulo(w, "lblArea"), QStringLiteral("C3"));
        botao(w, "btFechar")->click();
    });
    EXPECT_EQ(caminhos, (QStringList{QStringLiteral("teclado"), QStringLiteral("caixa D ÁREA:"), QStringLiteral("teclado")}));
    TmdCartao::Telas::instancia().InformacaoAdicional = nullptr;
}

// A product tile of the second price level launches the product at that level's price.
TEST_F(TelaTouchCartao, ATileOfAPriceLevelLaunchesAtThatLevelsPrice)
{
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
             "VALUES (1, 1, 2, 'DZ', 8, 'S')");
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_VDCARTAO, GRT_MPRIORIDADE) "
             "VALUES (1, 8, 'S', 'Salgados', 'S', 1)");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, PGT_EXIBIRTELAVENDA) "
             "VALUES (1, 8, 1, 1, 'S')");
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
    entrar(QStringLiteral("31"), [](QWidget *w) {
        auto *grupos = w->findChild<QListView *>(QStringLiteral("dbcgGrupo"));
        ASSERT_NE(grupos, nullptr);
        for (int i = 0; i < grupos->model()->rowCount(); ++i)
            if (grupos->model()->index(i, 0).data().toString().contains(QStringLiteral("Salgados")))
                emit grupos->clicked(grupos->model()->index(i, 0));
        auto *produtos = w->findChild<QListView *>(QStringLiteral("dbcgProduto"));
        ASSERT_NE(produtos, nullptr);
        bool achou = false;
        for (int i = 0; i < produtos->model()->rowCount() && !achou; ++i)
            if (produtos->model()->index(i, 0).data().toString().contains(QStringLiteral("/DZ"))) {
                achou = true;
                emit produtos->clicked(produtos->model()->index(i, 0));
            }
        EXPECT_TRUE(achou);
        EXPECT_EQ(itensLista(w), 1);
        botao(w, "btFechar")->click();
    });
    EXPECT_EQ(ler("SELECT PNI_NIVEL FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", vendaDoCartao(31)}}).asInteger(), 2);
    EXPECT_EQ(ler("SELECT VIT_VLRUNIT FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", vendaDoCartao(31)}}).asCurrency(), Currency(8));
}

// The category "Cupom Promocional" (a touch group with the special function 1) on the card's touch
// screen: the coupon screen for the card as it stands, the coupons' products launched on the card.
TEST_F(TelaTouchCartao, TheCouponTileOpensTheCouponScreenForTheCard)
{
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_VDCARTAO, GRT_MPRIORIDADE, "
             "GRT_FUNCAOESPECIFICA, FES_CODIGO) VALUES (1, 7, 'S', 'Cupom Promocional', 'S', 9, 'S', 1)");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, PGT_EXIBIRTELAVENDA) "
             "VALUES (1, 7, 1, 1, 'N')");
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_GRUPOVOTRABFUNCESPECIFICA"), QStringLiteral("S"));
    GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    const auto limpar = qScopeGuard([] { GanchosFidelidadeVenda::instancia() = GanchosFidelidadeVenda(); });
    QList<int> telas, cupons;
    g.UtilizaProgramaFidelidade = [](int, bool) { return false; }; // nothing opens by itself
    g.AbrirCupons = [&](int venda) {
        telas << venda;
        cupons = {2};
    };
    g.ProdutosCupons = [&] { return cupons; };
    g.TransferirCupons = [&](bool, int, const QList<int> &) { cupons.clear(); };
    entrar(QStringLiteral("29"), [](QWidget *w) {
        EXPECT_EQ(itensLista(w), 0);
        auto *grupos = w->findChild<QListView *>(QStringLiteral("dbcgGrupo"));
        ASSERT_NE(grupos, nullptr);
        bool achou = false;
        for (int i = 0; i < grupos->model()->rowCount(); ++i)
            if (grupos->model()->index(i, 0).data().toString().contains(QStringLiteral("Cupom Promocional"))) {
                achou = true;
                emit grupos->clicked(grupos->model()->index(i, 0));
            }
        EXPECT_TRUE(achou);
        EXPECT_EQ(itensLista(w), 1) << "the coupon's product opened the card's sale";
        botao(w, "btFechar")->click();
    });
    EXPECT_EQ(telas, QList<int>{0}) << "the card had no sale when the tile was touched";
    EXPECT_EQ(itensDoCartao(29), 1);
}

} // namespace


namespace {

// A product sold by weight takes the terminal's scale reading; an accompaniment is never launched
// by itself.
TEST_F(TelaTouchCartao, AWeighedProductTakesTheScalesReadingAndAnAccompanimentIsRefused)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    QTemporaryDir balanca;
    qputenv("MENDRO_BALANCA_DIR", QFile::encodeName(balanca.path()));
    {
        QFile pesos(balanca.filePath(QStringLiteral("PcScale.txt")));
        ASSERT_TRUE(pesos.open(QIODevice::WriteOnly));
        pesos.write("600\n640\n640\n");
    }
    executar("UPDATE CADPDV SET PDV_MARCABALANCA = 0 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");
    executar("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S")); // accompaniments are told apart
    prompter->esperarMensagem(QStringLiteral("Lançamento não permitido, pois o produto é acompanhamento."));
    entrar(QStringLiteral("27"), [](QWidget *w) {
        lancarCodigo(w, QStringLiteral("3"));
        EXPECT_EQ(itensLista(w), 1);
        lancarCodigo(w, QStringLiteral("1"));
        EXPECT_EQ(itensLista(w), 1) << "the accompaniment was not launched";
        botao(w, "btFechar")->click();
    });
    qunsetenv("MENDRO_BALANCA_DIR");
    EXPECT_EQ(guardado(27), QStringLiteral("3:N 38,33"));
    EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE PRO_CODIGO = 3").asCurrency(), Currency::fromString(QStringLiteral("0.64")));
}

} // namespace

// The launch rules the touch card screen runs on a code typed on its pad: a product a rule refuses
// is not launched and the operator is told why.
class RecusaTouchCartao : public TelaTouchCartao, public ::testing::WithParamInterface<RecusaLancamento>
{
};

TEST_P(RecusaTouchCartao, TheTouchCardLaunchesNothingARuleRefuses)
{
    prepararRecusa(GetParam(), 2);
    esperarRecusa(GetParam(), 2);
    entrar(QStringLiteral("26"), [](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        EXPECT_EQ(itensLista(w), 0);
        botao(w, "btFechar")->click();
    });
    EXPECT_TRUE(prompter->semRespostasPendentes()) << "touch card, " << nomeRecusa(GetParam()) << ": "
                                                   << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM").asInteger(), 0) << "touch card, " << nomeRecusa(GetParam());
}

INSTANTIATE_RECUSAS(RecusaTouchCartao, RecusaLancamento::RestricaoHora, RecusaLancamento::Acompanhamento,
                    RecusaLancamento::ProdutoNFCe);

// A bar code that names a product composing by itself opens its composition; confirmed, the
// composition has launched the product as its main item, and the product is not launched again on
// its own beside it (it would be charged twice).
class TelaTouchCartaoComposicao : public TelaTouchCartao
{
protected:
    TelaTouchCartaoComposicao() : TelaTouchCartao("1310_composicao.sql") {}
};

TEST_F(TelaTouchCartaoComposicao, AConfirmedCompositionOfABarCodeIsNotLaunchedAgainAsAPlainItem)
{
    executar("UPDATE RCADPRODUTO SET PRO_CODBARRA = '7891312000007' WHERE PRO_CODIGO = 1312");
    bool composta = false;
    aoAbrirModal(QStringLiteral("frmTouchComporProduto"), [&composta](QWidget *c) {
        composta = true;
        auto *v = c->findChild<QListView *>(QStringLiteral("dbcgComponente"));
        for (int i = 0; i < v->model()->rowCount(); ++i)
            if (v->model()->index(i, 0).data().toString().contains(QStringLiteral("Ovo")))
                emit v->clicked(v->model()->index(i, 0));
        botao(c, "btnConfirmar")->click();
    });
    entrar(QStringLiteral("26"), [](QWidget *w) {
        lancarCodigo(w, QStringLiteral("7891312000007"));
        botao(w, "btFechar")->click();
    });
    EXPECT_TRUE(composta);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 1312").asInteger(), 1) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT VIT_COMPOSTOPRINCIPAL FROM VENDAITEM WHERE PRO_CODIGO = 1312").asString(), QStringLiteral("S"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 1315").asInteger(), 1) << "the component chosen";
}
