// The card lookup and the activation screens offscreen, reached from the touch card menu as an
// operator reaches them.
#include "../CartaoTeste.h"
#include "support/Modal.h"
#include "kit/ShellHooks.h"

#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "kit/MendroBtnMenu.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmMenuAtivaInativaCartao.h"
#include "sale/card/ui/TfrmTouchMenuCartao.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Finds a button by its object name at any depth below w. It gives nullptr when there is none, and
// two tests use that to prove that a button was not created; the other callers dereference the
// result at once, so there the name has to exist.
QPushButton *botao(QWidget *w, const QString &nome)
{
    return w->findChild<QPushButton *>(nome);
}

class TelaConsultaCartao : public CartaoTeste
{
protected:
    void SetUp() override
    {
        CartaoTeste::SetUp();
        // The finalize hook for the touch screens passes its entry on to FinalizaVenda, so a
        // payment started on the touch sale window can complete here. The instance is read inside
        // the lambda, which means the FinalizaVenda in place at the time of the payment is the one
        // used.
        TelasFinaliza::instancia().TouchFinalizaVenda = [this](const EntradaFinalizaVenda &e) {
            return TelasFinaliza::instancia().FinalizaVenda(e, nullptr);
        };
    }
    // Opens the card menu, presses `botaoMenu` and runs `operar` on the window it opens.
    static void peloMenu(const char *botaoMenu, const QString &tela, std::function<void(QWidget *)> operar)
    {
        // Each handler is registered before the click that opens its window, because the click
        // returns only after that modal window has closed. The last click closes the menu itself;
        // without it ExibirForm would not return.
        aoAbrirModal(QStringLiteral("frmTouchMenuCartao"), [=](QWidget *m) {
            aoAbrirModal(tela, operar);
            botao(m, QString::fromLatin1(botaoMenu))->click();
            botao(m, QStringLiteral("btnFechar"))->click();
        });
        TfrmTouchMenuCartao::ExibirForm(0);
    }
    void inativarCartao(qint64 numero)
    {
        // Works whether or not the card already has a row in CADCARTAO: MATCHING on store and
        // number updates an existing row and otherwise inserts one.
        executar("UPDATE OR INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, :C, 'I') MATCHING (LOJ_CODIGO, CAR_CODIGO)",
                 {{"C", numero}});
    }
};

} // namespace

TEST_F(TelaConsultaCartao, CancelVendaPicksTheCardOnTheLookupAndCancelsItsSale)
{
    // Card 61 is opened first and its sale number dropped. It is there to give the lookup a second
    // tile and to show at the end that cancelling card 60 left one sale still open.
    abrirCartao(61);
    const int venda = abrirCartao(60);
    // The answer is tied to the question's exact text, with the card number in it, so picking the
    // wrong card would leave this answer pending.
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão 60?"));
    peloMenu("btCancelar", QStringLiteral("frmTouchConsCartao"), [venda](QWidget *c) {
        EXPECT_EQ(c->findChild<QLabel *>(QStringLiteral("lblLabel"))->text(), QStringLiteral("Consulta de Cartão em Aberto"));
        // Card 60 is on the first tile although it was opened after 61, so the tiles do not follow
        // the order of opening.
        EXPECT_EQ(botao(c, QStringLiteral("tile0"))->text(), QStringLiteral("60\nCTRL: %1").arg(venda));
        // Two open cards fill tile0 and tile1. The next tile exists but is hidden, whereas
        // btnVisualizar below is not created at all.
        EXPECT_FALSE(botao(c, QStringLiteral("tile2"))->isVisible());
        EXPECT_EQ(botao(c, QStringLiteral("btnVisualizar")), nullptr);
        botao(c, QStringLiteral("tile0"))->click();
    });
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(situacao(venda), QStringLiteral("C"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE VEN_SITUACAO = 'A'").asInteger(), 1) << "card 61 untouched";
    // Cancelling must not leave work open on the ibtTravamento connection once the menu has
    // closed.
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

TEST_F(TelaConsultaCartao, AnOpenCardEnteredFromTheLookupIsPaidAndTheEmptiedLookupCloses)
{
    const int venda = abrirCartao(62);
    peloMenu("btConsAberto", QStringLiteral("frmTouchConsCartao"), [](QWidget *c) {
        // Set before the tile is clicked, since that click runs the whole sale window, payment
        // included, and returns after it closes. The visibility check that follows it therefore
        // sees the lookup as it is after its refresh.
        aoAbrirModal(QStringLiteral("frmTouchVdCartao"), [](QWidget *v) {
            EXPECT_EQ(v->findChild<QLabel *>(QStringLiteral("lbCartao"))->text(), QStringLiteral("62"));
            botao(v, QStringLiteral("btFinalizar"))->click();
        });
        botao(c, QStringLiteral("tile0"))->click();
        EXPECT_FALSE(c->isVisible()) << "the last open card was closed: the refreshed lookup closed itself";
    });
    EXPECT_EQ(situacao(venda), QStringLiteral("F"));
    // peloMenu does not fit here: it would wait for a lookup window, and with no inactive card the
    // button gives a message and opens nothing. The menu is driven directly instead.
    prompter->esperarMensagem(QStringLiteral("Não há nenhum cartão inativo."));
    aoAbrirModal(QStringLiteral("frmTouchMenuCartao"), [](QWidget *m) {
        botao(m, QStringLiteral("btConsCancelado"))->click(); // no inactive card: the message, no lookup
        botao(m, QStringLiteral("btnFechar"))->click();
    });
    TfrmTouchMenuCartao::ExibirForm(0);
}

// The card menu's bars: the day's figures in the title bar when the store shows them, and on a
// card waiter terminal the footer's link to the waiter's results when the store offers it.
TEST_F(TelaConsultaCartao, TheCardMenuShowsTheDaysFiguresAndTheWaiterTerminalsResultsLink)
{
    definirConfig(QStringLiteral("CFG_EXIBIRTCTMVENDAS"), QStringLiteral("S"));
    executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_MOBMETAEXIBIRLINK', 'S') "
             "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // Counts the openings of the waiter's results over both passes. It must end at 1, from the
    // pass on the waiter terminal.
    int resultados = 0;
    Untfuncoes::RegistrarResultadosGarcom([] { return QStringLiteral("Metas"); }, [&resultados] { ++resultados; });
    // The registered callback holds a reference to the local resultados, so it has to be
    // unregistered before that variable goes away. The guard is declared after the counter and is
    // therefore destroyed first.
    const auto soltar = qScopeGuard([] { Untfuncoes::RegistrarResultadosGarcom({}, {}); });
    for (const bool garcom : {false, true}) {
        SCOPED_TRACE(garcom ? "card waiter terminal" : "cashier's terminal");
        // Set before ExibirForm builds the menu, which has the footer link in the waiter pass and
        // lacks it in the cashier pass.
        md->bPDV_TLGCARTAO = garcom;
        bool figuras = false, link = false;
        aoAbrirModal(QStringLiteral("frmTouchMenuCartao"), [&](QWidget *m) {
            figuras = m->findChild<QLabel *>(QStringLiteral("lblFat")) != nullptr;
            if (QPushButton *b = botao(m, QStringLiteral("btnExibResuGarco"))) {
                link = true;
                QCoreApplication::processEvents(); // the footer laid out
                EXPECT_GT(md->gi_LeftBtnResuGarc, 0) << "the module keeps where the footer placed its link";
                EXPECT_EQ(md->gi_LeftBtnResuGarc, b->x());
                // The link is the click area at that place: nothing of the menu lies over it, and
                // a press and release there by the mouse opens the results.
                const QPoint centro = b->mapTo(m, b->rect().center());
                // childAt gives the topmost visible child at that point, so getting b back means
                // that no other direct or nested widget covers the middle of the link.
                QWidget *alvo = m->childAt(centro);
                EXPECT_EQ(alvo, b);
                // EXPECT_EQ lets the test go on after a failure, so a null target has to be kept
                // out of the event code.
                if (alvo) {
                    const QPointF local = alvo->mapFrom(m, centro);
                    const QPointF global = alvo->mapToGlobal(local);
                    // The events go to the widget found at the point and not to b, so a widget
                    // lying over the link would take the click and the counter would stay at 0.
                    // The press reports the left button as held, the release reports none.
                    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(alvo, &press);
                    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(alvo, &release);
                }
            }
            botao(m, QStringLiteral("btnFechar"))->click();
        });
        TfrmTouchMenuCartao::ExibirForm(0);
        EXPECT_TRUE(figuras);
        // The figures are expected on both terminals, the link on the waiter's alone.
        EXPECT_EQ(link, garcom);
    }
    md->bPDV_TLGCARTAO = false;
    EXPECT_EQ(resultados, 1) << "the link opens the waiter's results";
}

// The card menu's buttons are the menu green, lighter when highlighted; in the homologation set
// the new sale and the two lookups share the top row, the activation and the closing the next one.
TEST_F(TelaConsultaCartao, TheCardMenusButtonsTakeTheMenuColoursAndTheHomologationRows)
{
    const bool antes = MDConfigFiscal->gb_SISTHMLG;
    // Puts the global flag back however the test body is left, so that the homologation set does
    // not leak into other tests.
    const auto restaurar = qScopeGuard([antes] { MDConfigFiscal->gb_SISTHMLG = antes; });
    for (const bool homologacao : {false, true}) {
        SCOPED_TRACE(homologacao ? "homologation" : "normal");
        MDConfigFiscal->gb_SISTHMLG = homologacao;
        aoAbrirModal(QStringLiteral("frmTouchMenuCartao"), [homologacao](QWidget *m) {
            // These four buttons must be shown and enabled in both sets. Looking them up as
            // MendroBtnMenu also checks their class, since findChild passes over a button of
            // another type.
            for (const char *nome : {"btIncluir", "btConsExpedido", "btConsCancelado", "btAtivaInativa"}) {
                auto *b = m->findChild<MendroBtnMenu *>(QString::fromLatin1(nome));
                ASSERT_TRUE(b) << nome;
                EXPECT_EQ(b->cor(), QColor(0x00, 0x9F, 0x3D)) << nome;
                EXPECT_TRUE(b->isVisible() && b->isEnabled()) << nome;
            }
            // A button's row: the height of its middle (buttons of one row are centred on it).
            const auto y = [m](const char *nome) {
                // Mapped into the menu's coordinates, because a widget's own y() is relative to
                // its parent and cannot be compared between buttons in different containers.
                QPushButton *b = botao(m, QString::fromLatin1(nome));
                return b->mapTo(m, QPoint(0, b->height() / 2)).y();
            };
            if (homologacao) {
                // Hidden in the homologation set but still created: botao has to find them for
                // isVisible to be asked.
                for (const char *nome : {"btAlterar", "btLiberarCatraca", "btConsAberto", "btCancelar"})
                    EXPECT_FALSE(botao(m, QString::fromLatin1(nome))->isVisible()) << nome;
                EXPECT_EQ(y("btConsExpedido"), y("btIncluir"));
                EXPECT_EQ(y("btConsCancelado"), y("btIncluir"));
                EXPECT_GT(y("btAtivaInativa"), y("btIncluir"));
                EXPECT_EQ(y("btnFechar"), y("btAtivaInativa"));
            } else {
                EXPECT_EQ(y("btConsAberto"), y("btIncluir"));
                // The same button stands in the top row in the homologation set, so this line and
                // the branch above tell the two layouts apart.
                EXPECT_GT(y("btConsExpedido"), y("btIncluir")) << "the second row";
            }
            botao(m, QStringLiteral("btnFechar"))->click();
        });
        TfrmTouchMenuCartao::ExibirForm(0);
    }
}

// Enter on the lookup of open cards enters the current card's sale, as a touch on its tile does.
TEST_F(TelaConsultaCartao, EnterOnTheOpenCardsLookupEntersTheCurrentCardsSale)
{
    (void)abrirCartao(64);
    // Stays empty if Enter opens no sale window, so the final comparison fails in that case too.
    QString entrado;
    peloMenu("btConsAberto", QStringLiteral("frmTouchConsCartao"), [&entrado](QWidget *c) {
        aoAbrirModal(QStringLiteral("frmTouchVdCartao"), [&entrado](QWidget *v) {
            entrado = v->findChild<QLabel *>(QStringLiteral("lbCartao"))->text();
            // The sale is left without being paid, so card 64 stays open and the lookup may still
            // be showing afterwards.
            botao(v, QStringLiteral("btFechar"))->click();
        });
        c->setFocus(); // on no button, so that Enter is the lookup's own
        tecla(c, Qt::Key_Return);
        // A lookup that is still open has to be closed here, or the menu's click that opened it
        // would not return and the test would hang.
        if (c->isVisible())
            botao(c, QStringLiteral("btnCancelar"))->click();
    });
    EXPECT_EQ(entrado, QStringLiteral("64"));
}

TEST_F(TelaConsultaCartao, ACardIsInactivatedOnTheTouchScreenWithATypedReason)
{
    prompter->esperarMensagem(QStringLiteral("O Cartão 70 foi inativado."));
    peloMenu("btAtivaInativa", QStringLiteral("frmMenuAtivaInativaCartao"), [](QWidget *menu) {
        EXPECT_TRUE(botao(menu, QStringLiteral("btTransferir"))->isVisible());
        aoAbrirModal(QStringLiteral("frmTouchAtivaInativaCartao"), [](QWidget *t) {
            // Hides the support function of the same name inside this handler: it clicks the
            // on-screen key named "tecla_" plus the label, where the other tests send keyboard
            // events.
            auto tecla = [t](const QString &k) { botao(t, QStringLiteral("tecla_") + k)->click(); };
            EXPECT_EQ(t->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(), QStringLiteral("Inativar cartão"));
            tecla(QStringLiteral("7"));
            tecla(QStringLiteral("0"));
            // The first confirmation takes the number 70 and brings up the reason panel. The
            // second one, after the reason is typed, stores the card and returns to the number
            // panel.
            botao(t, QStringLiteral("btnConfirmar"))->click();
            EXPECT_TRUE(t->findChild<QWidget *>(QStringLiteral("pnlMotivo"))->isVisible());
            // Espaço is the key that types a blank, so the six keys give "PERD X", the reason read
            // back from CADCARTAO at the end.
            for (const QString &k : {QStringLiteral("P"), QStringLiteral("E"), QStringLiteral("R"), QStringLiteral("D"),
                                     QStringLiteral("Espaço"), QStringLiteral("X")})
                tecla(k);
            botao(t, QStringLiteral("btnConfirmar"))->click();
            EXPECT_TRUE(t->findChild<QWidget *>(QStringLiteral("pnlCartao"))->isVisible()) << "back for the next card";
            botao(t, QStringLiteral("btnCancelar"))->click();
        });
        botao(menu, QStringLiteral("btInativar"))->click();
        botao(menu, QStringLiteral("btnFechar"))->click();
    });
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(ler("SELECT CAR_SITUACAO || '|' || CAR_MOTIVOINATIVACAO FROM CADCARTAO WHERE CAR_CODIGO = 70").asString(),
              QStringLiteral("I|PERD X"));
}

// The keyboard card menu opens the keyboard screen: an inactive card's sale is moved from the
// keyboard alone, the origin picked on the keyboard lookup (F2), Enter moving to the destination
// and F5 confirming once both cards are typed.
TEST_F(TelaConsultaCartao, TheKeyboardScreenMovesAnInactiveCardsSaleWithTheLookupAndF5)
{
    // The starting state is an inactive card that still holds an open sale: the sale is opened
    // first and the card then set to 'I'.
    const int venda = abrirCartao(74);
    inativarCartao(74);
    // Grants whatever permission the screen asks for. Telas is a shared instance, so it is
    // replaced by a fresh one after the menu closes.
    TfrmTouchAtivaInativaCartao::Telas::instancia().Permitir = [](const QString &) { return true; };
    prompter->esperarMensagem(QStringLiteral("Transferência do cartão 74 para o cartão 75 foi realizada com sucesso."));
    aoAbrirModal(QStringLiteral("frmMenuAtivaInativaCartao"), [](QWidget *menu) {
        // Opened with "D", the menu leads to frmAtivaInativaCartao, while the way through the
        // touch card menu leads to frmTouchAtivaInativaCartao.
        aoAbrirModal(QStringLiteral("frmAtivaInativaCartao"), [](QWidget *t) {
            EXPECT_EQ(t->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(), QStringLiteral("Transferir venda de cartão inativo"));
            auto *confirmar = botao(t, QStringLiteral("btnConfirmar"));
            EXPECT_FALSE(confirmar->isEnabled()) << "both cards first";
            // Enter on the keyboard lookup picks its current card, here 74. The handler has to be
            // in place before F2, which opens the lookup and returns when it closes.
            aoAbrirModal(QStringLiteral("frmConsCartao"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
            tecla(t, Qt::Key_F2);
            EXPECT_EQ(t->findChild<QLineEdit *>(QStringLiteral("edtCartao"))->text(), QStringLiteral("74"));
            EXPECT_EQ(t->focusWidget()->objectName(), QStringLiteral("edtCartaoDestino"));
            // Sent to the window and not to a field, so it relies on the focus that the pick has
            // just moved to edtCartaoDestino. With 74 and 75 both present the confirm button
            // becomes enabled.
            digitar(t, QStringLiteral("75"));
            EXPECT_TRUE(confirmar->isEnabled());
            tecla(t, Qt::Key_F5);
            EXPECT_TRUE(t->findChild<QLineEdit *>(QStringLiteral("edtCartao"))->text().isEmpty()) << "ready for the next card";
            tecla(t, Qt::Key_F4);
        });
        botao(menu, QStringLiteral("btTransferir"))->click();
        botao(menu, QStringLiteral("btnFechar"))->click();
    });
    TfrmMenuAtivaInativaCartao::ExibirForm(QStringLiteral("D"));
    TfrmTouchAtivaInativaCartao::Telas::instancia() = TfrmTouchAtivaInativaCartao::Telas();
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // The sale keeps its control number; the card on its VENDACARTAO row changes from 74 to 75.
    EXPECT_EQ(ler("SELECT CAR_CODIGO FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 75);
}
