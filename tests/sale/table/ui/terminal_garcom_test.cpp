// The waiter terminal on tables offscreen, reached as the map reaches it on a waiter terminal: the
// keyboard and the touch kinds of terminal, the launches carrying the logged-in waiter, the ways
// out of the table, the settings that keep buttons off, and a waiter terminal and a table terminal
// feeding the same table in turns without losing or doubling a launch.
#include "../MesaTeste.h"
#include "support/Modal.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/composition/RegrasGarcom.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/ui/EscolhaMesa.h"
#include "sale/table/ui/TfrmTerminalLanctoGarcom.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

const QString kEspera = QStringLiteral("Aguarde, processando...");

class TerminalGarcomMesa : public MesaTeste
{
protected:
    void SetUp() override
    {
        MesaTeste::SetUp();
        diaAberto(md->dCAI_DATA);
        definirConfig(QStringLiteral("CFG_MESAQTDECLI"), QStringLiteral("N"));
        definirConfig(QStringLiteral("CFG_TXSERV"), QStringLiteral("N"));
        // This terminal is a waiter terminal; RUI (11) logged in.
        md->bPDV_TERMINALGARCOM = true;
        md->iFUN_CODIGO = 11;
        prompter->permitirMensagem(kEspera);
    }
    void tipoTerminal(const char *touch)
    {
        executar("UPDATE CADPDV SET PDV_TERMINALGARCOM = 'S', PDV_TERMINALGARCOMTOUCH = :T WHERE PDV_CODIGO = 3",
                 {{"T", QString::fromLatin1(touch)}});
    }
    // Chooses the table on the waiter terminal's map; `operar` works on the launch window. The
    // answer: whether the map stays open.
    bool escolher(int numero, std::function<void(QWidget *)> operar)
    {
        aoAbrirModal(QStringLiteral("frmTerminalLanctoGarcom"), std::move(operar));
        return EscolhaMesa::ConfirmarMesa(QString::number(numero), QStringLiteral("T"),
                                          [] { return TfrmTerminalLanctoGarcom::Executar(); });
    }
    static QPushButton *botao(QWidget *w, const char *nome) { return w->findChild<QPushButton *>(QString::fromLatin1(nome)); }
    static int itensLista(QWidget *w) { return w->findChild<QListView *>(QStringLiteral("dbcgCupom"))->model()->rowCount(); }
    static bool codigoAberto(QWidget *w) { return w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"))->isVisible(); }
    static void lancarCodigo(QWidget *w, const QString &codigo)
    {
        if (!codigoAberto(w))
            botao(w, "btLanctoCodigo")->click();
        for (QChar c : codigo)
            botao(w, QByteArray("btn").append(c.toLatin1()).constData())->click();
        botao(w, "btnEnter")->click();
    }
    static void tocar(QWidget *w, const QString &texto)
    {
        auto *v = w->findChild<QListView *>(QStringLiteral("dbcgProduto"));
        for (int i = 0; i < v->model()->rowCount(); ++i)
            if (v->model()->index(i, 0).data().toString().contains(texto)) {
                emit v->clicked(v->model()->index(i, 0));
                return;
            }
        ADD_FAILURE() << "no tile " << texto.toStdString();
    }
    static void tecla(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &e);
    }
    // The table's open items as "product:waiter" by launch order.
    QString itensMesa(int numero)
    {
        return ler("SELECT LIST(X, ' ') FROM (SELECT I.PRO_CODIGO || ':' || COALESCE(I.GAR_CODIGO, 0) AS X FROM VENDAITEM I "
                   "JOIN VENDAMESA VM ON VM.LOJ_CODIGO = I.LOJ_CODIGO AND VM.CAI_DATA = I.CAI_DATA AND VM.VEN_CONTROLE = I.VEN_CONTROLE "
                   "JOIN VENDA V ON V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA AND V.VEN_CONTROLE = VM.VEN_CONTROLE "
                   "WHERE VM.MES_CODIGO = :M AND V.VEN_SITUACAO IN ('A', 'P') AND I.VIT_CANCELADO = 'N' ORDER BY I.VIT_NUMLANCTO)",
                   {{"M", numero}})
            .asString();
    }
    int numerosRepetidos(int numero)
    {
        return int(ler("SELECT COUNT(*) - COUNT(DISTINCT I.VIT_NUMLANCTO) FROM VENDAITEM I JOIN VENDAMESA VM ON VM.LOJ_CODIGO = I.LOJ_CODIGO "
                       "AND VM.CAI_DATA = I.CAI_DATA AND VM.VEN_CONTROLE = I.VEN_CONTROLE WHERE VM.MES_CODIGO = :M",
                       {{"M", numero}})
                       .asInteger());
    }
};

TEST_F(TerminalGarcomMesa, AKeyboardWaiterTerminalOpensOnTheCodePadAnswersItsKeysAndStoresTheWaitersLaunches)
{
    tipoTerminal("N");
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    const bool mapaAberto = escolher(5, [](QWidget *w) {
        EXPECT_TRUE(codigoAberto(w)) << "a keyboard terminal starts on the code pad";
        EXPECT_EQ(botao(w, "btExcluir")->text(), QStringLiteral("Excluir Item [F4]"));
        EXPECT_EQ(botao(w, "btCombinar")->text(), QStringLiteral("Produto Combinado [Espaço]"));
        EXPECT_EQ(botao(w, "btObservacao")->text(), QStringLiteral("Observação [*]"));
        EXPECT_EQ(botao(w, "btnInformacoes")->text(), QStringLiteral("Informações"));
        EXPECT_EQ(botao(w, "btFinalizar")->text(), QStringLiteral("Sair [F7]"));
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbMesa"))->text(), QStringLiteral("5"));
        lancarCodigo(w, QStringLiteral("2"));
        lancarCodigo(w, QStringLiteral("2"));
        EXPECT_EQ(itensLista(w), 2);
        // F7 leaves the table and the map.
        tecla(w, Qt::Key_F7);
    });
    EXPECT_FALSE(mapaAberto) << "Sair [F7] closes the map too";
    EXPECT_EQ(itensMesa(5), QStringLiteral("2:11 2:11")) << "every launch carries the logged-in waiter";
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the table is released";
    EXPECT_TRUE(prompter->contem(kEspera)) << "the table is stored under the wait box";
}

TEST_F(TerminalGarcomMesa, ATouchWaiterTerminalWorksOnTheGridsWithPlainCaptionsAndIgnoresTheBarKeys)
{
    tipoTerminal("s"); // any case
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    const bool mapaAberto = escolher(4, [](QWidget *w) {
        EXPECT_FALSE(codigoAberto(w));
        EXPECT_EQ(botao(w, "btExcluir")->text(), QStringLiteral("Excluir Item"));
        EXPECT_EQ(botao(w, "btFinalizar")->text(), QStringLiteral("Sair [F7]"));
        tocar(w, QStringLiteral("Pão de queijo"));
        EXPECT_EQ(itensLista(w), 1);
        tecla(w, Qt::Key_F7); // not answered on a touch terminal
        tecla(w, Qt::Key_F9);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(codigoAberto(w));
        // The numeric-pad keys still change the quantity.
        tecla(w, Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblQtde"))->text(), QStringLiteral("2"));
        tocar(w, QStringLiteral("Pão de queijo"));
        botao(w, "btLancarOutraMesa")->click();
    });
    EXPECT_TRUE(mapaAberto) << "Lançar Outra Mesa goes back to the map";
    EXPECT_EQ(ler("SELECT SUM(I.VIT_QTDE) FROM VENDAITEM I JOIN VENDAMESA VM ON VM.LOJ_CODIGO = I.LOJ_CODIGO "
                  "AND VM.CAI_DATA = I.CAI_DATA AND VM.VEN_CONTROLE = I.VEN_CONTROLE WHERE VM.MES_CODIGO = 4")
                  .asInteger(),
              3);
}

// The waiter terminal sizes its tiles as the table screen does: bigger when they show pictures,
// the categories by their flag and the products by theirs.
TEST_F(TerminalGarcomMesa, TheTilesAreSizedByThePictureFlags)
{
    tipoTerminal("S");
    const struct
    {
        const char *imgGrupo, *imgProduto;
        QSize grupo, produto;
    } casos[] = {{"N", "N", {93, 62}, {93, 62}}, {"S", "N", {160, 110}, {93, 62}}, {"N", "S", {93, 62}, {116, 110}},
                 {"S", "S", {160, 110}, {116, 110}}};
    int numero = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.imgGrupo) + c.imgProduto);
        definirConfig(QStringLiteral("CFG_LayoutVendaImgGrp"), QString::fromLatin1(c.imgGrupo));
        definirConfig(QStringLiteral("CFG_LayoutVendaImgProd"), QString::fromLatin1(c.imgProduto));
        prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
        (void)escolher(++numero, [&c](QWidget *w) {
            auto *grupos = w->findChild<QListView *>(QStringLiteral("dbcgGrupo"));
            auto *produtos = w->findChild<QListView *>(QStringLiteral("dbcgProduto"));
            ASSERT_TRUE(grupos && produtos);
            // Both grids keep the same even gap around their tiles.
            EXPECT_EQ(grupos->gridSize() - c.grupo, produtos->gridSize() - c.produto);
            EXPECT_EQ(grupos->gridSize().width() - c.grupo.width(), grupos->gridSize().height() - c.grupo.height());
            botao(w, "btLancarOutraMesa")->click();
        });
    }
}

TEST_F(TerminalGarcomMesa, TheSettingsKeepTheConferenceAndTheTransferOffAndTheirKeysDoNothing)
{
    tipoTerminal("N");
    struct Caso
    {
        const char *fechar, *transferir;
        bool finaliza, transferencia;
    };
    for (const Caso c : {Caso{"N", "s", false, false}, Caso{"S", "S", true, true}}) {
        definirConfig(QStringLiteral("CFG_TLGFECHARMESA"), QString::fromLatin1(c.fechar));
        definirConfig(QStringLiteral("CFG_TLGTRANSFERIRMESA"), QString::fromLatin1(c.transferir));
        prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
        (void)escolher(3, [c](QWidget *w) {
            EXPECT_EQ(botao(w, "btFinaliza")->isEnabled(), c.finaliza) << c.fechar;
            EXPECT_EQ(botao(w, "btTransferenciaTLG")->isEnabled(), c.transferencia) << c.transferir;
            if (!c.finaliza) {
                tecla(w, Qt::Key_F5); // nothing: no conference question, no message
                EXPECT_TRUE(w->isVisible());
            }
            botao(w, "btFinalizar")->click();
        });
    }
    EXPECT_EQ(itensMesa(3), QString()) << "a table left without launches is given back";
}

TEST_F(TerminalGarcomMesa, TheItemsOfEarlierVisitsStayOffTheListAndTheNumberingFollowsThem)
{
    tipoTerminal("N");
    md->iFUN_CODIGO = 12;
    // A table terminal's visit first (keyboard mode, no waiter).
    ASSERT_EQ(mesa->EntrarMesa(2, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    ASSERT_TRUE(mesa->SairMesa());
    mesa->InicializarVenda(QStringLiteral("T"));
    (void)escolher(2, [](QWidget *w) {
        EXPECT_EQ(itensLista(w), 0) << "the list shows only this visit's launches";
        lancarCodigo(w, QStringLiteral("2"));
        EXPECT_EQ(itensLista(w), 1);
        botao(w, "btFinalizar")->click();
    });
    EXPECT_EQ(itensMesa(2), QStringLiteral("1:0 2:12"));
    EXPECT_EQ(numerosRepetidos(2), 0);
}

TEST_F(TerminalGarcomMesa, TheWaiterDeletesThisVisitsItemsAndEarlierOnesOnlyWhenTheStoreShowsThemWithASupervisor)
{
    tipoTerminal("S");
    md->iFUN_CODIGO = 12;
    ASSERT_EQ(mesa->EntrarMesa(2, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    ASSERT_TRUE(mesa->SairMesa());
    mesa->InicializarVenda(QStringLiteral("T"));
    const auto marcar = [](QWidget *w, int linha) {
        auto *v = w->findChild<QListView *>(QStringLiteral("dbcgCupom"));
        emit v->clicked(v->model()->index(linha, 0));
    };
    // Without the store's leave the list keeps to this visit: the waiter's own coffee goes freely.
    definirConfig(QStringLiteral("CFG_TLGAUTGEREXCITEMLANCADOANT"), QStringLiteral("S"));
    prompter->responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
    (void)escolher(2, [&marcar](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        botao(w, "btExcluir")->click();
        EXPECT_EQ(itensLista(w), 1) << "the earlier item stays off the list";
        EXPECT_FALSE(botao(w, "btFinalizar")->isEnabled()) << "the bar is off while deleting";
        for (const char *b : {"btFinaliza", "btTransferenciaTLG", "btLancarOutraMesa", "btConsLancto"})
            EXPECT_FALSE(botao(w, b)->isEnabled()) << b;
        EXPECT_TRUE(botao(w, "btnInformacoes")->isEnabled()) << "only the deletion's own list is off";
        marcar(w, 0);
        botao(w, "btnConfirmarExclusao")->click();
        EXPECT_EQ(itensLista(w), 0);
        EXPECT_TRUE(botao(w, "btFinalizar")->isEnabled());
        botao(w, "btFinalizar")->click();
    });
    EXPECT_EQ(itensMesa(2), QStringLiteral("1:0"));
    // With it, the earlier cheese bread appears while deleting, and the supervisor is asked for it.
    mesa->InicializarVenda(QStringLiteral("T"));
    supervisor();
    definirConfig(QStringLiteral("CFG_TLGPERMEXCITEMLANCADOANT"), QStringLiteral("S"));
    prompter->responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
    prompter->autorizar(QStringLiteral("ANA"), QStringLiteral("4826"));
    (void)escolher(2, [&marcar](QWidget *w) {
        EXPECT_EQ(itensLista(w), 0);
        botao(w, "btExcluir")->click();
        ASSERT_EQ(itensLista(w), 1);
        marcar(w, 0);
        botao(w, "btnConfirmarExclusao")->click();
        EXPECT_EQ(itensLista(w), 0);
        botao(w, "btFinalizar")->click();
    });
    EXPECT_EQ(itensMesa(2), QString());
    EXPECT_EQ(ler("SELECT CCI_USUGERENTE FROM CANCVENDAITEM WHERE VIT_NUMLANCTO = 1").asString(), QStringLiteral("ANA"));
    EXPECT_EQ(ler("SELECT COALESCE(CCI_USUGERENTE, '') FROM CANCVENDAITEM WHERE VIT_NUMLANCTO = 2").asString(), QString());
}

// A launch reads the visit's list again; the earlier items it hides must not come twice when the
// deletion mode shows them.
TEST_F(TerminalGarcomMesa, TheEarlierItemsShowOnceInTheDeletionModeAfterLaunches)
{
    tipoTerminal("S");
    ASSERT_EQ(mesa->EntrarMesa(2, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    ASSERT_TRUE(mesa->SairMesa());
    mesa->InicializarVenda(QStringLiteral("T"));
    definirConfig(QStringLiteral("CFG_TLGPERMEXCITEMLANCADOANT"), QStringLiteral("S"));
    (void)escolher(2, [](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        lancarCodigo(w, QStringLiteral("2"));
        EXPECT_EQ(itensLista(w), 2);
        botao(w, "btExcluir")->click();
        EXPECT_EQ(itensLista(w), 3) << "the earlier cheese bread once, beside this visit's two coffees";
        botao(w, "brnCancelarExclusao")->click();
        botao(w, "btFinalizar")->click();
    });
    EXPECT_EQ(itensMesa(2), QStringLiteral("1:0 2:11 2:11"));
}

TEST_F(TerminalGarcomMesa, AQuantityAtOrBelowZeroOrAProductOutsideItsHoursIsRefusedAndNothingIsLaunched)
{
    tipoTerminal("N");
    const QTime agora = MDDatabase->HoraServidor();
    executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE PRO_CODIGO = 2");
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, PRH_RESTRICAOHORAFINAL) "
             "VALUES (1, 2, 1, :I, :F)",
             {{"I", agora.addSecs(2 * 3600)}, {"F", agora.addSecs(3 * 3600)}});
    definirConfig(QStringLiteral("CFG_TRABRESTHORAPROD"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_MESTRABRESTHORAPROD"), QStringLiteral("S"));
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    (void)escolher(1, [this](QWidget *w) {
        auto *garcom = static_cast<TfrmTerminalLanctoGarcom *>(w);
        garcom->rQtde = Currency::fromString(QStringLiteral("1,5"));
        botao(w, "btMenos")->click();
        botao(w, "btMenos")->click(); // 0,5 then -0,5
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblQtde"))->text(), QStringLiteral("-0,5"));
        // The product is sold in whole units: its look-up refuses the fraction first.
        prompter->esperarMensagem(QStringLiteral("Este produto não permite quantidade fracionada."));
        lancarCodigo(w, QStringLiteral("2"));
        garcom->rQtde = Currency();
        w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"))->clear(); // the refused code stays selected
        prompter->esperarMensagem(QStringLiteral("Quantidade inválida."));
        lancarCodigo(w, QStringLiteral("2"));
        EXPECT_EQ(itensLista(w), 0);
        // A product outside its selling hours, not sold anyway.
        garcom->rQtde = Currency(1);
        w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"))->clear();
        prompter->responder(false, QStringLiteral("Este produto(2) está restrito para este horário. Gostaria de vender mesmo assim?"));
        lancarCodigo(w, QStringLiteral("2"));
        EXPECT_EQ(itensLista(w), 0);
        // A close the buttons did not ask for is refused while the visit is pending.
        prompter->esperarMensagem(QStringLiteral("Clique no botão \"Finalizar Lançto\" para finalizar o lançamento."));
        w->close();
        EXPECT_TRUE(w->isVisible());
        botao(w, "btFinalizar")->click();
    });
    EXPECT_EQ(itensMesa(1), QString());
}

// A product whose observation is mandatory opens the keyboard observation dialog when it was typed
// on the code panel and the touch one when it was touched on the grid.
TEST_F(TerminalGarcomMesa, TheMandatoryObservationFollowsTheRoadTheProductCameBy)
{
    tipoTerminal("N");
    executar("UPDATE RCADPRODUTO SET PRO_OBSOBRIGATORIA = 'S' WHERE PRO_CODIGO = 1");
    ASSERT_EQ(ler("SELECT PRO_OBSOBRIGATORIA FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1").asString(), QStringLiteral("S"));
    QStringList modos;
    const auto antes = MDVenda->aoLancarObservacao;
    MDVenda->aoLancarObservacao = [&modos](int produto, const QString &ModoVenda, bool) {
        modos << QString::number(produto) + QLatin1Char(':') + ModoVenda;
        return true;
    };
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    (void)escolher(4, [](QWidget *w) {
        lancarCodigo(w, QStringLiteral("1"));
        botao(w, "btLanctoCodigo")->click(); // back to the grids
        ASSERT_FALSE(codigoAberto(w));
        tocar(w, QStringLiteral("Pão de queijo"));
        EXPECT_EQ(itensLista(w), 2);
        botao(w, "btFinalizar")->click();
    });
    MDVenda->aoLancarObservacao = antes;
    EXPECT_EQ(modos, QStringList({QStringLiteral("1:D"), QStringLiteral("1:TS")}));
}

// The waiter terminal sets no limit on one item's subtotal: the store's limit for the table screens
// does not refuse the waiter's item.
TEST_F(TerminalGarcomMesa, TheStoresSubtotalLimitDoesNotRefuseTheWaitersItem)
{
    tipoTerminal("N");
    definirConfig(QStringLiteral("CFG_LIMITESUBTOTAL"), QStringLiteral("1"));
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    (void)escolher(1, [this](QWidget *w) {
        lancarCodigo(w, QStringLiteral("1"));
        EXPECT_EQ(itensLista(w), 1);
        botao(w, "btFinalizar")->click();
    });
    EXPECT_EQ(itensMesa(1), QStringLiteral("1:11"));
    EXPECT_FALSE(prompter->contem(QStringLiteral("Não é permitido esse lançamento, pois o subtotal é superior a  R$ 1,00.")));
}

// F2 in the code field of a keyboard terminal searches the product; the one chosen is launched.
TEST_F(TerminalGarcomMesa, TheProductSearchInTheCodeFieldLaunchesTheChosenProduct)
{
    tipoTerminal("N");
    FiltroConsProduto pedido;
    DialogosTecladoVenda::instancia().ConsProduto = [&pedido](int &codigo, int &nivel, const FiltroConsProduto &filtro) {
        pedido = filtro;
        codigo = 2;
        nivel = 1;
        return true;
    };
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    (void)escolher(2, [](QWidget *w) {
        auto *campo = w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"));
        campo->setFocus();
        QApplication::processEvents();
        tecla(w, Qt::Key_F2);
        EXPECT_EQ(itensLista(w), 1);
        EXPECT_TRUE(campo->text().isEmpty());
        botao(w, "btFinalizar")->click();
    });
    DialogosTecladoVenda::instancia().ConsProduto = {};
    EXPECT_EQ(itensMesa(2), QStringLiteral("2:11"));
    // Any product, titled with the table sale.
    EXPECT_EQ(pedido.TipoVenda, 3);
    EXPECT_EQ(pedido.TipoProduto, u'G');
}

// Items launched while production is on hold are stored held; each item records the guest position
// of the moment, which the position keys keep between 1 and 1000.
TEST_F(TerminalGarcomMesa, TheProductionHoldAndTheGuestPositionGoOnTheLaunchedItems)
{
    tipoTerminal("N");
    definirConfig(QStringLiteral("CFG_ENVIITEMESPEPROD"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_PADRENVIITEMPROD"), QStringLiteral("E"));
    definirConfig(QStringLiteral("CFG_MESPOSICAOCLI"), QStringLiteral("S"));
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    (void)escolher(3, [](QWidget *w) {
        QPushButton *producao = botao(w, "btnProducaoMarcha");
        EXPECT_EQ(producao->text(), QStringLiteral("Produção:[EM ESPERA]"));
        botao(w, "spbIncPosicao")->click(); // "- 1" at 1 stays 1
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblPosicao"))->text(), QStringLiteral("1"));
        lancarCodigo(w, QStringLiteral("2"));
        producao->click();
        EXPECT_EQ(producao->text(), QStringLiteral("Produção:[NORMAL]"));
        botao(w, "spbDecPosicao")->click(); // "+ 1"
        botao(w, "spbDecPosicao")->click();
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblPosicao"))->text(), QStringLiteral("3"));
        lancarCodigo(w, QStringLiteral("1"));
        botao(w, "btFinalizar")->click();
    });
    EXPECT_EQ(ler("SELECT LIST(X, ' ') FROM (SELECT I.PRO_CODIGO || ':' || COALESCE(I.VIT_ESPERAPROD, 'N') || ':' || I.VIT_POSICAOCLI AS X "
                  "FROM VENDAITEM I JOIN VENDAMESA VM ON VM.LOJ_CODIGO = I.LOJ_CODIGO AND VM.CAI_DATA = I.CAI_DATA "
                  "AND VM.VEN_CONTROLE = I.VEN_CONTROLE WHERE VM.MES_CODIGO = 3 ORDER BY I.VIT_NUMLANCTO)")
                  .asString(),
              QStringLiteral("2:S:1 1:N:3"));
}

// "Finalizar Venda" prints the table's bill (the table awaits payment, released) and the answer to
// "Lançar outra mesa?" decides whether the map stays open.
TEST_F(TerminalGarcomMesa, TheConferenceReleasesTheTableAndTheAnswerDecidesTheMap)
{
    tipoTerminal("N");
    definirConfig(QStringLiteral("CFG_TLGFECHARMESA"), QStringLiteral("S"));
    int numero = 1;
    for (const bool outra : {true, false}) {
        prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
        prompter->responder(outra, QStringLiteral("Lançar outra mesa?"));
        const bool mapaAberto = escolher(numero, [](QWidget *w) {
            lancarCodigo(w, QStringLiteral("2"));
            tecla(w, Qt::Key_F5);
        });
        EXPECT_EQ(mapaAberto, outra);
        EXPECT_EQ(ler("SELECT V.VEN_SITUACAO FROM VENDA V JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO "
                      "AND VM.VEN_CONTROLE = V.VEN_CONTROLE AND VM.CAI_DATA = V.CAI_DATA WHERE VM.MES_CODIGO = :M",
                      {{"M", numero}})
                      .asString(),
                  QStringLiteral("P"))
            << prompter->textos().join('|').toStdString();
        EXPECT_EQ(itensMesa(numero), QStringLiteral("2:11"));
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
        ++numero;
    }
}

// The quantity keys: "- 1" never goes below by exactly 1 from 1; the result is shown as typed.
TEST(RegrasGarcom, TheQuantityKeysFollowTheirSteps)
{
    struct Caso
    {
        const char *antes, *menos, *mais;
    };
    for (const Caso c : {Caso{"1", "1", "2"}, Caso{"1,5", "0,5", "2,5"}, Caso{"0,5", "-0,5", "1,5"}, Caso{"3", "2", "4"}}) {
        const Currency q = Currency::fromString(QString::fromLatin1(c.antes));
        EXPECT_EQ(RegrasGarcom::TextoQtde(RegrasGarcom::Menos(q)), QString::fromLatin1(c.menos)) << c.antes;
        EXPECT_EQ(RegrasGarcom::TextoQtde(RegrasGarcom::Mais(q)), QString::fromLatin1(c.mais)) << c.antes;
    }
}

TEST(RegrasGarcom, OnlyAKeyboardTerminalAnswersTheBarKeysAndOnlyWithoutModifiers)
{
    const std::vector<RegrasGarcom::Botao> botoes = {
        {"btExcluir", QStringLiteral("Excluir Item"), Qt::Key_F4, QStringLiteral("F4")},
        {"btObservacao", QStringLiteral("Observação"), Qt::Key_Asterisk, QStringLiteral("*"), true},
    };
    EXPECT_STREQ(RegrasGarcom::BotaoDaTecla(botoes, Qt::Key_F4, false, false, false)->nome, "btExcluir");
    EXPECT_EQ(RegrasGarcom::BotaoDaTecla(botoes, Qt::Key_F4, false, false, true), nullptr) << "touch terminal";
    EXPECT_EQ(RegrasGarcom::BotaoDaTecla(botoes, Qt::Key_F4, false, true, false), nullptr) << "with Shift, Ctrl or Alt";
    EXPECT_EQ(RegrasGarcom::BotaoDaTecla(botoes, Qt::Key_Asterisk, false, false, false), nullptr) << "the main keyboard's *";
    EXPECT_STREQ(RegrasGarcom::BotaoDaTecla(botoes, Qt::Key_Asterisk, true, false, false)->nome, "btObservacao");
    EXPECT_EQ(RegrasGarcom::Legenda(botoes[0], false), QStringLiteral("Excluir Item [F4]"));
    EXPECT_EQ(RegrasGarcom::Legenda(botoes[0], true), QStringLiteral("Excluir Item"));
}

// A waiter terminal and a table terminal feed the same table in turns: while one holds the table
// the other is refused and keeps nothing; each finds what the other stored; no launch is lost or
// doubled and each item keeps who launched it.
TEST_F(TerminalGarcomMesa, AWaiterTerminalAndATableTerminalFeedOneTableWithoutLosingOrDoublingALaunch)
{
    tipoTerminal("N");
    std::unique_ptr<TMD> md2 = outroTerminal();
    std::unique_ptr<TmdMesa> caixa;
    auto noCaixa = [&](const std::function<void()> &passo) {
        TMDCore::makeCurrent(md2.get());
        passo();
        TMDCore::makeCurrent(md.get());
    };
    auto lancarNoCaixa = [&](const char *codigo) {
        Currency q(1);
        return caixa->CarregarProduto(QString::fromLatin1(codigo), QStringLiteral("D"), q)
               && caixa->LanctoItem(caixa->iPRO_CODIGO, QStringLiteral("D"), q);
    };
    noCaixa([&] { caixa = std::make_unique<TmdMesa>(); });

    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    (void)escolher(1, [&](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        // The table terminal is refused while the waiter holds the table.
        noCaixa([&] {
            prompter->esperarMensagem(QStringLiteral("Registro bloqueado."));
            EXPECT_EQ(caixa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Recusada);
            EXPECT_FALSE(md2->TrabalhoAberto(TMDDatabase::ibtTravamento));
        });
        lancarCodigo(w, QStringLiteral("1"));
        botao(w, "btLancarOutraMesa")->click();
    });
    noCaixa([&] {
        ASSERT_EQ(caixa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Carregada);
        ASSERT_TRUE(lancarNoCaixa("2"));
        ASSERT_TRUE(caixa->SairMesa());
        caixa->InicializarVenda(QStringLiteral("D"));
    });
    (void)escolher(1, [](QWidget *w) {
        EXPECT_EQ(itensLista(w), 0) << "what the others launched stays off the waiter's list";
        lancarCodigo(w, QStringLiteral("1"));
        botao(w, "btFinalizar")->click();
    });
    EXPECT_EQ(itensMesa(1), QStringLiteral("2:11 1:11 2:0 1:11"));
    EXPECT_EQ(numerosRepetidos(1), 0);
    noCaixa([&] {
        caixa.reset();
        md2->CancelarTransacao(TMDDatabase::ibtTravamento);
        md2->CancelarTransacao(TMDDatabase::ibtPrincipal);
    });
}

// The promotional coupons on the waiter terminal: the coupon screen as the window shows, when the
// programme asks for coupons by itself on tables, and on the category "Cupom Promocional" (a touch
// group with the special function 1); the products of the coupons typed are launched on the table
// with the waiter's other launches.
TEST_F(TerminalGarcomMesa, TheWaiterTerminalTakesCouponsAsItShowsAndOnTheCouponTile)
{
    tipoTerminal("S");
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_VDMESA, GRT_MPRIORIDADE, "
             "GRT_FUNCAOESPECIFICA, FES_CODIGO) VALUES (1, 7, 'S', 'Cupom Promocional', 'S', 9, 'S', 1)");
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_VDMESA, GRT_MPRIORIDADE, "
             "GRT_FUNCAOESPECIFICA) VALUES (1, 8, 'S', 'Salgados', 'S', 1, 'N')");
    for (int grupo : {7, 8})
        executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, PGT_EXIBIRTELAVENDA) "
                 "VALUES (1, :G, 1, 1, :E)",
                 {{"G", grupo}, {"E", grupo == 8 ? QStringLiteral("S") : QStringLiteral("N")}});
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_GRUPOVOTRABFUNCESPECIFICA"), QStringLiteral("S"));

    // The loyalty layer's part, played here: each coupon screen leaves one coupon of product 2.
    struct Restaurar
    {
        const GanchosFidelidadeVenda antes = GanchosFidelidadeVenda::instancia();
        ~Restaurar() { GanchosFidelidadeVenda::instancia() = antes; }
    } restaurar;
    GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    QList<int> cupons, telas;
    g.UtilizaProgramaFidelidade = [](int tipo, bool) { return tipo == 3; };
    g.AbrirCupons = [&](int venda) {
        telas << venda;
        cupons = {2};
    };
    g.ProdutosCupons = [&] { return cupons; };
    g.TransferirCupons = [&](bool, int, const QList<int> &) { cupons.clear(); };

    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    int venda = 0;
    (void)escolher(2, [&](QWidget *w) {
        venda = TmdMesa::criar().iVEN_CONTROLE;
        EXPECT_EQ(telas, QList<int>{0}) << "the coupon screen as the window shows";
        EXPECT_EQ(itensLista(w), 1);
        auto *grupos = w->findChild<QListView *>(QStringLiteral("dbcgGrupo"));
        for (int i = 0; i < grupos->model()->rowCount(); ++i)
            if (grupos->model()->index(i, 0).data().toString().contains(QStringLiteral("Cupom Promocional")))
                emit grupos->clicked(grupos->model()->index(i, 0));
        EXPECT_EQ(telas, (QList<int>{0, venda})) << "the tile opens the screen for the table's sale";
        EXPECT_EQ(itensLista(w), 2);
        botao(w, "btFinalizar")->click();
    });
    EXPECT_GT(venda, 0);
    EXPECT_EQ(itensMesa(2), QStringLiteral("2:11 2:11"));
}

} // namespace

// The launch rules the table waiter terminal runs on a code typed on its pad (it has no invoice
// check of the product): a product a rule refuses is not launched and the waiter is told why.
class RecusaGarcomMesa : public TerminalGarcomMesa, public ::testing::WithParamInterface<RecusaLancamento>
{
};

TEST_P(RecusaGarcomMesa, TheTableWaiterTerminalLaunchesNothingARuleRefuses)
{
    tipoTerminal("N");
    prepararRecusa(GetParam(), 2);
    prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    esperarRecusa(GetParam(), 2);
    (void)escolher(1, [](QWidget *w) {
        lancarCodigo(w, QStringLiteral("2"));
        EXPECT_EQ(itensLista(w), 0);
        botao(w, "btFinalizar")->click();
    });
    EXPECT_TRUE(prompter->semRespostasPendentes()) << "table waiter terminal, " << nomeRecusa(GetParam()) << ": "
                                                   << prompter->textos().join('|').toStdString();
    EXPECT_EQ(itensMesa(1), QString()) << "table waiter terminal, " << nomeRecusa(GetParam());
}

INSTANTIATE_RECUSAS(RecusaGarcomMesa, RecusaLancamento::RestricaoHora, RecusaLancamento::Acompanhamento);
