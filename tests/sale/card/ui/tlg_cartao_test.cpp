// The card waiter terminal offscreen, reached from the touch card entry on a card waiter terminal:
// the card's sale created when the card is chosen, launches by code, the card left open for the
// cashier by "Lançar Outro Cartão" (back to the entry) or "Fechar" (out of the card screens), and
// the conference kept off by its setting.
#include "../CartaoTeste.h"
#include "support/Modal.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmTLGCartao.h"
#include "sale/card/ui/TfrmTouchSelecionarCartao.h"
#include "sale/model/TMD.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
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

} // namespace

