// The keyboard card screen offscreen, as the main menu opens it on a keyboard card terminal: a
// card typed and held, items launched by code and quantity, the card stored with Esc and found
// again; a number the card rules refuse; a card with unsaved items that the title bar cannot
// close; "Junção [F7]" joining another card through the keyboard join screen; and the keyboard
// entrance-fee choice, whose fee marked for authorisation always waits for a supervisor.
#include "../CartaoTeste.h"
#include "support/Modal.h"

#include "core/Autorizacao.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmCadIntervaloCartao.h"
#include "sale/card/ui/TfrmTouchPortaria.h"
#include "sale/card/ui/TfrmVdCartao.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/model/TMD.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <functional>
#include <optional>

namespace {

class TelaTecladoCartao : public CartaoTeste
{
protected:
    explicit TelaTecladoCartao(const char *demo = nullptr) : CartaoTeste(demo) {}
    static QLineEdit *edit(QWidget *w, const char *nome) { return w->findChild<QLineEdit *>(QString::fromLatin1(nome)); }
    static QString focado(QWidget *w) { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }
    // Types the card and Enter, then each product with quantity 1.
    static void lancar(QWidget *w, const char *numero, std::initializer_list<const char *> produtos)
    {
        digitar(w, QString::fromLatin1(numero));
        tecla(w, Qt::Key_Return);
        for (const char *p : produtos) {
            ASSERT_EQ(focado(w), QStringLiteral("edProduto"));
            digitar(w, QString::fromLatin1(p));
            tecla(w, Qt::Key_Return);
            ASSERT_EQ(focado(w), QStringLiteral("edQtde"));
            tecla(w, Qt::Key_Return);
        }
    }
    void tela(std::function<void(QWidget *)> operar)
    {
        aoAbrirModal(QStringLiteral("frmVdCartao"), std::move(operar));
        TfrmVdCartao::ExibirForm();
    }
    int vendaDoCartao(qint64 numero)
    {
        return int(ler("SELECT COALESCE(MAX(VEN_CONTROLE), 0) FROM VENDACARTAO WHERE CAR_CODIGO = :C", {{"C", numero}}).asInteger());
    }
    int itensCartao(qint64 numero)
    {
        return int(ler("SELECT COUNT(*) FROM VENDAITEM I JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = I.LOJ_CODIGO AND VC.CAI_DATA = I.CAI_DATA "
                       "AND VC.VEN_CONTROLE = I.VEN_CONTROLE WHERE VC.CAR_CODIGO = :C",
                       {{"C", numero}})
                       .asInteger());
    }
};

TEST_F(TelaTecladoCartao, ACardTypedGetsItsItemsAndIsStoredWithEsc)
{
    QString total, controle;
    tela([&](QWidget *w) {
        EXPECT_EQ(focado(w), QStringLiteral("edCartao"));
        lancar(w, "7", {"2", "1"});
        total = w->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
        controle = w->findChild<QLabel *>(QStringLiteral("lbControle"))->text();
        EXPECT_FALSE(w->findChild<QPlainTextEdit *>(QStringLiteral("memCupom"))->toPlainText().isEmpty());
        tecla(w, Qt::Key_Escape); // stored
        EXPECT_EQ(focado(w), QStringLiteral("edCartao"));
        EXPECT_TRUE(w->findChild<QPlainTextEdit *>(QStringLiteral("memCupom"))->toPlainText().isEmpty());
        // Found again with its items, then left as it was.
        digitar(w, QStringLiteral("7"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text(), total);
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbControle"))->text(), controle);
        tecla(w, Qt::Key_Escape);
        tecla(w, Qt::Key_Escape); // the screen closes from the card edit
    });
    EXPECT_FALSE(controle.isEmpty());
    EXPECT_EQ(itensCartao(7), 2);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CARTAOABERTO WHERE CAR_CODIGO = 7").asInteger(), 1) << "left open";
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the card is free for the other terminals";
}

// A card whose area was changed while its waiter was due is not launched on when the waiter is
// given: the focus stays on the waiter and Esc stores the change.
TEST_F(TelaTecladoCartao, AWaiterGivenAfterTheAreaChangedKeepsTheCardFromLaunching)
{
    definirConfig(QStringLiteral("CFG_CARGARCOM"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CARAREA"), QStringLiteral("S"));
    TmdCartao::liberar(); // the card module reads the area setting as it is created
    cartao = &TmdCartao::criar();
    cartao->InicializarVenda(QStringLiteral("D"));
    TfrmVdCartao::Telas::instancia().ConsGarcom = [](int codigo) { return codigo == 5; };
    QString area = QStringLiteral("A1");
    TmdCartao::Telas::instancia().InformacaoAdicional = [&area](const QString &, const QString &, const QString &, bool, QString &Texto) {
        Texto = area;
        return true;
    };
    const auto limpar = qScopeGuard([] { TfrmVdCartao::Telas::instancia().ConsGarcom = {}; });
    tela([&area](QWidget *w) {
        digitar(w, QStringLiteral("7"));
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edGarcom"));
        digitar(w, QStringLiteral("5"));
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edProduto")) << "an unchanged card launches after its waiter";
        digitar(w, QStringLiteral("2"));
        tecla(w, Qt::Key_Return);
        tecla(w, Qt::Key_Return);
        tecla(w, Qt::Key_Escape); // stored
        ASSERT_EQ(focado(w), QStringLiteral("edCartao"));
        // Back on the open card: the area changed from the waiter field, then the waiter.
        digitar(w, QStringLiteral("7"));
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edGarcom"));
        area = QStringLiteral("B2");
        tecla(w, Qt::Key_F10);
        edit(w, "edGarcom")->setText(QStringLiteral("5"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edGarcom")) << "the changed card is not launched on";
        EXPECT_TRUE(edit(w, "edGarcom")->isReadOnly());
        tecla(w, Qt::Key_Escape); // the change stored
        EXPECT_EQ(focado(w), QStringLiteral("edCartao"));
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_EQ(itensCartao(7), 1);
    EXPECT_EQ(ler("SELECT VCA_AREA FROM VENDACARTAO WHERE CAR_CODIGO = 7").asString().trimmed(), QStringLiteral("B2"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

// Immediate closing: a new card's consumer is identified as it starts launching and shown in the
// identified-customer panel; with the Dotz programme opening by itself the identification opens
// even without automatic identification, asking only the Dotz number.
TEST_F(TelaTecladoCartao, InImmediateModeANewCardsConsumerIsIdentifiedAndShown)
{
    struct Caso
    {
        const char *nome, *automatica, *dotz; // CFG_CARIDENTCLIAUTO, CFG_DOTZABRIRAUTO
        int dialogos;
        bool painel;
        const char *nomeMostrado, *dotzNoCartao;
    };
    const Caso casos[] = {
        {"automatic", "S", "N", 1, true, "ANA SILVA", "6367000000000018"},
        {"Dotz only", "N", "S", 1, false, "", "6367000000000018"},
        {"neither", "N", "N", 0, false, "", ""},
    };
    definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_FIDELIDADETIPO"), QStringLiteral("1"));
    qint64 numero = 40;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig(QStringLiteral("CFG_CARIDENTCLIAUTO"), QString::fromLatin1(c.automatica));
        definirConfig(QStringLiteral("CFG_DOTZABRIRAUTO"), QString::fromLatin1(c.dotz));
        int dialogos = 0;
        if (c.dialogos > 0)
            aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [&dialogos](QWidget *d) {
                ++dialogos;
                if (edit(d, "edNumero")->isVisible()) {
                    const bool cnpj = d->findChild<QLabel *>(QStringLiteral("lbNumero"))->text().contains(QLatin1String("CNPJ"));
                    edit(d, "edNumero")->setText(cnpj ? QStringLiteral("11222333000181") : QStringLiteral("52998224725"));
                    edit(d, "edNome")->setText(QStringLiteral("ANA SILVA"));
                }
                edit(d, "edDotz")->setText(QStringLiteral("6367000000000018"));
                d->findChild<QPushButton *>(QStringLiteral("btConfirmar"))->click();
            });
        bool painel = false;
        QString nome, dotz;
        tela([&](QWidget *w) {
            digitar(w, QString::number(++numero));
            tecla(w, Qt::Key_Return);
            EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
            painel = w->findChild<QWidget *>(QStringLiteral("pnlDadosCliente"))->isVisible();
            nome = w->findChild<QLabel *>(QStringLiteral("lblVEN_NOMECLI"))->text();
            dotz = TmdCartao::criar().sVEN_DOTZID;
            tecla(w, Qt::Key_Escape);
            tecla(w, Qt::Key_Escape);
        });
        EXPECT_EQ(dialogos, c.dialogos);
        EXPECT_EQ(painel, c.painel);
        EXPECT_EQ(nome, QString::fromLatin1(c.nomeMostrado));
        EXPECT_EQ(dotz, QString::fromLatin1(c.dotzNoCartao));
    }
}

// A weight typed by hand is launched as typed, and an accompaniment is never launched by itself.
TEST_F(TelaTecladoCartao, AWeightTypedByHandIsLaunchedAndAnAccompanimentIsRefused)
{
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S")); // accompaniments are told apart
    executar("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    prompter->esperarMensagem(QStringLiteral("Lançamento não permitido, pois o produto é acompanhamento."));
    tela([](QWidget *w) {
        digitar(w, QStringLiteral("8"));
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edProduto"));
        digitar(w, QStringLiteral("3")); // the salad, sold by weight: no scale here, the quantity waits at 0
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edQtde"));
        EXPECT_EQ(edit(w, "edQtde")->text(), QStringLiteral("0"));
        edit(w, "edQtde")->clear();
        digitar(w, QStringLiteral("1,5"));
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edProduto"));
        digitar(w, QStringLiteral("1")); // an accompaniment
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        tecla(w, Qt::Key_Escape); // stored
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_EQ(itensCartao(8), 1);
    EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE PRO_CODIGO = 3").asCurrency(), Currency::fromString(QStringLiteral("1.5")));
}

// A quantity of 0 (a weighed product whose scale gave nothing shows 0) is refused on Enter, the
// field kept; the level picked in the product search prices the item.
TEST_F(TelaTecladoCartao, AZeroQuantityIsRefusedAndTheSearchLevelPricesTheItem)
{
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
             "VALUES (1, 1, 2, 'DZ', 8, 'S')");
    DialogosTecladoVenda::instancia().ConsProduto = [](int &codigo, int &nivel, const FiltroConsProduto &) {
        codigo = 1;
        nivel = 2;
        return true;
    };
    prompter->esperarMensagem(QStringLiteral("Quantidade inválida."));
    tela([](QWidget *w) {
        digitar(w, QStringLiteral("8"));
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edProduto"));
        digitar(w, QStringLiteral("3")); // sold by weight, no scale: the quantity shows 0
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edQtde"));
        ASSERT_EQ(edit(w, "edQtde")->text(), QStringLiteral("0"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edQtde"));
        EXPECT_EQ(edit(w, "edQtde")->text(), QStringLiteral("0")) << "kept, not emptied";
        tecla(w, Qt::Key_Escape); // back to the product
        ASSERT_EQ(focado(w), QStringLiteral("edProduto"));
        tecla(w, Qt::Key_F2);
        ASSERT_EQ(focado(w), QStringLiteral("edQtde"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        tecla(w, Qt::Key_Escape); // stored
        tecla(w, Qt::Key_Escape);
    });
    DialogosTecladoVenda::instancia().ConsProduto = {};
    EXPECT_EQ(itensCartao(8), 1);
    EXPECT_EQ(ler("SELECT PNI_NIVEL FROM VENDAITEM WHERE PRO_CODIGO = 1").asInteger(), 2);
    EXPECT_EQ(ler("SELECT VIT_VLRUNIT FROM VENDAITEM WHERE PRO_CODIGO = 1").asCurrency(), Currency(8));
}

// With the store's manual-weight authorisation, the first digit typed in the weight of a scale
// product waits for a supervisor: refused, the digit is dropped; granted, the rest of the sale
// types freely. A product not sold by weight is never asked.
TEST_F(TelaTecladoCartao, AWeightTypedByHandWaitsForTheSupervisorOncePerSale)
{
    definirConfig(QStringLiteral("CFG_AUTPESOMANUAL"), QStringLiteral("S"));
    Autorizacao::registrarVerificador([](QString &usuario, const PromptCredentials &c) {
        usuario = c.usuario;
        return c.senha == QLatin1String("4826");
    });
    prompter->cancelarAutorizacao();
    prompter->autorizar(QStringLiteral("ANA"), QStringLiteral("4826"));
    tela([](QWidget *w) {
        digitar(w, QStringLiteral("8"));
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edProduto"));
        digitar(w, QStringLiteral("2")); // the coffee: its quantity is typed without a question
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edQtde"));
        edit(w, "edQtde")->clear();
        digitar(w, QStringLiteral("2"));
        EXPECT_EQ(edit(w, "edQtde")->text(), QStringLiteral("2"));
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edProduto"));
        digitar(w, QStringLiteral("3")); // the salad, sold by weight: no scale here, the quantity waits at 0
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edQtde"));
        EXPECT_EQ(edit(w, "edQtde")->text(), QStringLiteral("0"));
        edit(w, "edQtde")->clear();
        digitar(w, QStringLiteral("1")); // refused: the digit is dropped
        EXPECT_TRUE(edit(w, "edQtde")->text().isEmpty());
        digitar(w, QStringLiteral("1")); // granted
        digitar(w, QStringLiteral(",5")); // no second question in the same sale
        EXPECT_EQ(edit(w, "edQtde")->text(), QStringLiteral("1,5"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        tecla(w, Qt::Key_Escape); // stored
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_EQ(itensCartao(8), 2);
    EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE PRO_CODIGO = 3").asCurrency(), Currency::fromString(QStringLiteral("1.5")));
    EXPECT_TRUE(prompter->semRespostasPendentes());
    Autorizacao::registrarVerificador({});
}

TEST_F(TelaTecladoCartao, ARefusedNumberLeavesTheCardChoiceAndTheTitleBarCannotDropUnsavedItems)
{
    executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, 13, 'I')");
    tela([&](QWidget *w) {
        prompter->esperarMensagem(QStringLiteral("Cartão Inativo.")); // the keyboard screen's words, as the card is held
        digitar(w, QStringLiteral("13"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edCartao"));
        EXPECT_TRUE(edit(w, "edCartao")->text().isEmpty());
        EXPECT_TRUE(prompter->semRespostasPendentes());
        lancar(w, "8", {"2"});
        prompter->esperarMensagem(QStringLiteral("Venda em andamento. Saia da venda corretamente através do pressionamento da tecla <ESC> ou "
                                                 "cancele a venda."));
        w->close();
        EXPECT_TRUE(w->isVisible());
        tecla(w, Qt::Key_Escape);
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_EQ(itensCartao(8), 1);
}

TEST_F(TelaTecladoCartao, JoinOnTheKeyboardMovesTheOtherCardsItemsOntoTheCardOnScreen)
{
    (void)abrirCartao(20);
    tela([&](QWidget *w) {
        lancar(w, "10", {"1"});
        aoAbrirModal(QStringLiteral("frmJuntarCartao"), [&](QWidget *j) {
            digitar(j, QStringLiteral("20"));
            tecla(j, Qt::Key_Return);
            EXPECT_EQ(j->findChild<QTableWidget *>(QStringLiteral("dbgCartoes"))->rowCount(), 1);
            prompter->responder(true, QStringLiteral("Confirma a Junção de Cartão?"));
            tecla(j, Qt::Key_F5);
        });
        tecla(w, Qt::Key_F7);
        EXPECT_EQ(focado(w), QStringLiteral("edProduto")) << "the card stays on screen";
        EXPECT_TRUE(w->findChild<QPlainTextEdit *>(QStringLiteral("memCupom"))->toPlainText().contains(QStringLiteral("Transf. do cartão 20")));
        tecla(w, Qt::Key_Escape);
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_EQ(itensCartao(10), 2);
    EXPECT_EQ(itensCartao(20), 0);
    EXPECT_EQ(ler("SELECT VCA_CARPRINCIPAL FROM VENDACARTAO WHERE CAR_CODIGO = 20").asString(), QStringLiteral("N"));
}

TEST_F(TelaTecladoCartao, FinishingACardWithAHeldItemAsksFirstAndReleasesOnlyTheHeldOne)
{
    tela([&](QWidget *w) {
        lancar(w, "11", {"2", "1"});
        tecla(w, Qt::Key_Escape);
        executar("UPDATE VENDAITEM SET VIT_ESPERAPROD = 'S' WHERE PRO_CODIGO = 2 AND VEN_CONTROLE = :V", {{"V", vendaDoCartao(11)}});
        executar("UPDATE VENDAITEM SET VIT_ESPERAPROD = 'N' WHERE PRO_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", vendaDoCartao(11)}});
        digitar(w, QStringLiteral("11"));
        tecla(w, Qt::Key_Return);
        const QString pergunta = QStringLiteral("Há produto em espera para esse cartão, deseja enviá-lo para produção?");
        prompter->responder(false, pergunta);
        tecla(w, Qt::Key_F5);
        EXPECT_FALSE(recebida.has_value()) << "No finishes nothing";
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        prompter->responder(true, pergunta);
        tecla(w, Qt::Key_F5);
        EXPECT_EQ(focado(w), QStringLiteral("edCartao"));
        tecla(w, Qt::Key_Escape);
    });
    ASSERT_TRUE(recebida.has_value());
    EXPECT_EQ(situacao(vendaDoCartao(11)), QStringLiteral("F"));
    const auto espera = [&](int produto) {
        return ler("SELECT COALESCE(TRIM(VIT_ESPERAPROD), '') FROM VENDAITEM WHERE PRO_CODIGO = :P AND VEN_CONTROLE = :V",
                   {{"P", produto}, {"V", vendaDoCartao(11)}})
            .asString();
    };
    EXPECT_EQ(espera(2), QString()) << "the held item goes to production";
    EXPECT_EQ(espera(1), QStringLiteral("N")) << "an item that was never held keeps its mark";
}

// On a terminal whose card sales go to the fiscal printer, a card that keeps its coupon open has
// its items on that coupon: "Excluir Item [F4]" has the deletion cancel them there too.
TEST_F(TelaTecladoCartao, DeletingItemsOfACardThatKeepsItsCouponOpenCancelsThemOnTheCoupon)
{
    ASSERT_NO_FATAL_FAILURE(fiscal(true));
    const bool fiscalAntes = Untmd::gb_VendCartFisc;
    Untmd::gb_VendCartFisc = true;
    std::optional<bool> fiscalDado;
    DialogosTecladoVenda::instancia().ExcItem = [&](int, bool, QStringList &, bool SistemaFiscal) {
        fiscalDado = SistemaFiscal;
        return false;
    };
    prompter->permitirMensagem(QStringLiteral("Validando ECF, aguarde..."));
    tela([&](QWidget *w) {
        lancar(w, "21", {"1"});
        tecla(w, Qt::Key_F4);
        tecla(w, Qt::Key_Escape); // stored
        tecla(w, Qt::Key_Escape); // the screen closes from the card edit
    });
    DialogosTecladoVenda::instancia().ExcItem = {};
    Untmd::gb_VendCartFisc = fiscalAntes;
    ASSERT_TRUE(fiscalDado.has_value()) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(*fiscalDado);
    EXPECT_EQ(ler("SELECT VIT_CF FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", vendaDoCartao(21)}}).asString(), QStringLiteral("S"))
        << "the item is on the card's coupon";
}

// Enter confirms the current fee on both fee choices as a tap or a double click does: a fee marked
// for authorisation waits for a supervisor there too, so no key skips the supervisor's check.
TEST_F(TelaTecladoCartao, AnEntranceMarkedForAuthorisationWaitsForASupervisorEvenOnEnter)
{
    executar("INSERT INTO CADPORTARIA (LOJ_CODIGO, POR_CODIGO, POR_REFERENCIA, POR_VALOR, POR_AUTORIZACAO) VALUES (1, 7, 'VIP', 50, 'S')");
    Autorizacao::registrarVerificador([](QString &usuario, const PromptCredentials &) {
        usuario = QStringLiteral("GERENTE");
        return true;
    });
    struct Caso
    {
        const char *dialogo;
        bool (*exibir)(int &, Currency &);
    };
    for (const Caso &c : {Caso{"frmPortaria", &TfrmPortaria::ExibirForm}, Caso{"frmTouchPortaria", &TfrmTouchPortaria::ExibirForm}}) {
        SCOPED_TRACE(c.dialogo);
        int codigo = 0;
        Currency valor;
        aoAbrirModal(QString::fromLatin1(c.dialogo), [&](QWidget *p) {
            auto *grade = p->findChild<QTableWidget *>(QStringLiteral("dbcgPortaria"));
            for (int i = 0; i < grade->rowCount(); ++i)
                if (grade->item(i, 1)->text() == QStringLiteral("VIP"))
                    grade->selectRow(i);
            prompter->cancelarAutorizacao();
            tecla(p, Qt::Key_Return);
            EXPECT_TRUE(p->isVisible()) << "refused: the dialog stays on the fee";
            prompter->autorizar(QStringLiteral("GERENTE"), QStringLiteral("1234"));
            tecla(p, Qt::Key_Return);
        });
        EXPECT_TRUE(c.exibir(codigo, valor));
        EXPECT_EQ(codigo, 7);
        EXPECT_EQ(valor, Currency(50));
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    Autorizacao::registrarVerificador({});
}

// With no entrance registered the keyboard fee choice shows its empty grid and is left with
// Enter, Esc or its button alike; "Não há portaria cadastrada." follows and nothing is chosen.
TEST_F(TelaTecladoCartao, TheEmptyKeyboardEntranceChoiceIsLeftByAnyWayAndSaysSo)
{
    executar("DELETE FROM CADPORTARIA");
    struct Caso
    {
        const char *nome;
        std::function<void(QWidget *)> sair;
    };
    const Caso casos[] = {
        {"Enter", [](QWidget *p) { tecla(p, Qt::Key_Return); }},
        {"Esc", [](QWidget *p) { tecla(p, Qt::Key_Escape); }},
        {"Confirmar", [](QWidget *p) { p->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click(); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        bool aberto = false;
        aoAbrirModal(QStringLiteral("frmPortaria"), [&](QWidget *p) {
            aberto = true;
            EXPECT_EQ(p->findChild<QTableWidget *>(QStringLiteral("dbcgPortaria"))->rowCount(), 0);
            c.sair(p);
        });
        prompter->esperarMensagem(QStringLiteral("Não há portaria cadastrada."));
        int codigo = 5;
        Currency valor(3);
        EXPECT_FALSE(TfrmPortaria::ExibirForm(codigo, valor));
        EXPECT_TRUE(aberto);
        EXPECT_EQ(codigo, 5);
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
}

// The touch fee choice pages its grid, and a tap on its background cancels it.
TEST_F(TelaTecladoCartao, TheTouchEntranceChoicePagesItsGridAndATapOnItsBackgroundCancels)
{
    for (int i = 1; i <= 40; ++i)
        executar("INSERT INTO CADPORTARIA (LOJ_CODIGO, POR_CODIGO, POR_REFERENCIA, POR_VALOR, POR_AUTORIZACAO) VALUES (1, :C, 'P', :V, 'N')",
                 {{"C", 100 + i}, {"V", i}});
    int rolagem = -1;
    aoAbrirModal(QStringLiteral("frmTouchPortaria"), [&](QWidget *p) {
        auto *grade = p->findChild<QTableWidget *>(QStringLiteral("dbcgPortaria"));
        p->findChild<QPushButton *>(QStringLiteral("btnPaginaAbaixo"))->click();
        rolagem = grade->verticalScrollBar()->value();
        p->findChild<QPushButton *>(QStringLiteral("btnPaginaAcima"))->click();
        EXPECT_EQ(grade->verticalScrollBar()->value(), 0);
        QWidget *fundo = p->findChild<QWidget *>(QStringLiteral("pnlCorpo"));
        QMouseEvent toque(QEvent::MouseButtonPress, QPointF(2, 2), fundo->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(fundo, &toque);
    });
    int codigo = 5;
    Currency valor(3);
    EXPECT_FALSE(TfrmTouchPortaria::ExibirForm(codigo, valor));
    EXPECT_GT(rolagem, 0) << "the page down moved the grid";
    EXPECT_EQ(codigo, 5);
}

TEST_F(TelaTecladoCartao, TheCardRangesScreenOpensOnlyWhenTheStoreWorksWithRanges)
{
    definirConfig(QStringLiteral("CFG_CARINTERVALO"), QStringLiteral("N"));
    prompter->esperarMensagem(QStringLiteral("Habilite a opção para trabalhar com intervalo de cartões na configuração geral."));
    TfrmCadIntervaloCartao::ExibirForm(false);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // The setting is read upper-cased; from the cash opening the screen starts on today's ranges.
    definirConfig(QStringLiteral("CFG_CARINTERVALO"), QStringLiteral("s"));
    executar("INSERT INTO CADINTERVALOCARTAO (LOJ_CODIGO, INT_DATA, INT_NUMINTERVALO, INT_INFERIOR, INT_SUPERIOR) VALUES (1, :D, 1, 10, 90)",
             {{"D", QDate::currentDate()}});
    bool aberta = false;
    QString proposta;
    int linhas = -1;
    aoAbrirModal(QStringLiteral("frmCadIntervaloCartao"), [&](QWidget *w) {
        aberta = true;
        proposta = edit(w, "edtSequencia")->text();
        auto *grade = w->findChild<QTableWidget *>(QStringLiteral("DBGrid1"));
        linhas = grade->rowCount();
        // A range picked with no date is refused and the date asked again.
        edit(w, "dedData")->clear();
        prompter->esperarMensagem(QStringLiteral("Informe a Data."));
        emit grade->cellClicked(0, 0);
        EXPECT_TRUE(prompter->semRespostasPendentes());
        EXPECT_EQ(focado(w), QStringLiteral("dedData"));
        EXPECT_NE(edit(w, "edtCartaoInicial")->text(), QStringLiteral("10"));
        static_cast<QDialog *>(w)->reject();
    });
    TfrmCadIntervaloCartao::ExibirForm(true);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(proposta, QStringLiteral("2"));
}

class TelaTecladoCartaoComposicao : public TelaTecladoCartao
{
protected:
    TelaTecladoCartaoComposicao() : TelaTecladoCartao("1310_composicao.sql") {}
    void TearDown() override
    {
        DialogosTecladoVenda::instancia().ProdutosEspera = {};
        TelaTecladoCartao::TearDown();
    }
};

// A product that composes itself, typed on a new card, opens the keyboard composition screen: the
// composed items open the card's sale and are stored on it; F11 then lists the card's items on hold.
TEST_F(TelaTecladoCartaoComposicao, AProductThatComposesItselfOpensItsCompositionOnTheCard)
{
    QStringList esperas;
    DialogosTecladoVenda::instancia().ProdutosEspera = [&esperas](const QString &tipo) { esperas << tipo; };
    tela([&](QWidget *w) {
        digitar(w, QStringLiteral("8"));
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edProduto"));
        aoAbrirModal(QStringLiteral("frmComporProduto"), [](QWidget *c) {
            auto campo = [c](const char *n) { return c->findChild<QLineEdit *>(QString::fromLatin1(n)); };
            EXPECT_EQ(campo("edCodigo")->text(), QStringLiteral("1312"));
            campo("edNumLancto")->setFocus();
            tecla(campo("edNumLancto"), Qt::Key_Return);
            tecla(c, Qt::Key_Return); // the operation: "Adicionar"
            digitar(campo("edProduto"), QStringLiteral("1314"));
            tecla(campo("edProduto"), Qt::Key_Return);
            tecla(c, Qt::Key_F5);
        });
        digitar(w, QStringLiteral("1312"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        EXPECT_EQ(itensCartao(8), 2) << "stored on the card at once";
        EXPECT_FALSE(w->findChild<QPlainTextEdit *>(QStringLiteral("memCupom"))->toPlainText().isEmpty());
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text(), QStringLiteral("R$ 17,00"));
        tecla(w, Qt::Key_F11);
        tecla(w, Qt::Key_Escape); // stored
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_EQ(esperas, QStringList{QStringLiteral("N")});
    EXPECT_EQ(itensCartao(8), 2);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

// With "Compor Produto" switched off, a product that composes itself typed in the product edit
// opens nothing and is not launched plain: the edit keeps it and the focus stays.
TEST_F(TelaTecladoCartaoComposicao, AProductThatComposesItselfLaunchesNothingWhileCompositionIsOff)
{
    definirConfig(QStringLiteral("CFG_COMPORPRODUTO"), QStringLiteral("N"));
    bool aberta = false;
    aoAbrirModalSempre(QStringLiteral("frmComporProduto"), [](QWidget *) { return true; }, [&aberta](QWidget *c) {
        aberta = true;
        tecla(c, Qt::Key_Escape);
    });
    tela([&](QWidget *w) {
        digitar(w, QStringLiteral("8"));
        tecla(w, Qt::Key_Return);
        ASSERT_EQ(focado(w), QStringLiteral("edProduto"));
        digitar(w, QStringLiteral("1312"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edProduto"));
        EXPECT_EQ(edit(w, "edProduto")->text(), QStringLiteral("1312"));
        edit(w, "edProduto")->clear();
        tecla(w, Qt::Key_Escape);
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(aberta);
    EXPECT_EQ(itensCartao(8), 0);
}

} // namespace


// The launch rules the keyboard card screen runs on a code typed: a product a rule refuses is not
// launched (the quantity is never asked) and the operator is told why.
class RecusaTecladoCartao : public TelaTecladoCartao, public ::testing::WithParamInterface<RecusaLancamento>
{
};

TEST_P(RecusaTecladoCartao, TheKeyboardCardLaunchesNothingARuleRefuses)
{
    prepararRecusa(GetParam(), 2);
    esperarRecusa(GetParam(), 2);
    const char *regra = nomeRecusa(GetParam());
    tela([regra](QWidget *w) {
        lancar(w, "7", {});
        digitar(w, QStringLiteral("2"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(focado(w), QStringLiteral("edProduto")) << "keyboard card, " << regra;
        edit(w, "edProduto")->clear();
        tecla(w, Qt::Key_Escape);
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_TRUE(prompter->semRespostasPendentes()) << "keyboard card, " << regra << ": " << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM").asInteger(), 0) << "keyboard card, " << regra;
}

INSTANTIATE_RECUSAS(RecusaTecladoCartao, RecusaLancamento::RestricaoHora, RecusaLancamento::Acompanhamento,
                    RecusaLancamento::ProdutoNFCe);
