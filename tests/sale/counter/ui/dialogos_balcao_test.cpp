#include "../BalcaoTeste.h"
#include "support/Modal.h"

#include "core/Autorizacao.h"
#include "core/Prompt.h"
#include "core/db/ClientDataSet.h"
#include "sale/counter/RegrasEntrada.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmBalInformacao.h"
#include "sale/counter/ui/TfrmCancCupBalcao.h"
#include "sale/counter/ui/TfrmConsLancto.h"
#include "sale/counter/ui/TfrmObsItem.h"
#include "sale/counter/ui/TfrmQuantidade.h"
#include "sale/counter/ui/TfrmRedirecionar.h"
#include "sale/model/TMD.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

QLineEdit *edit(QWidget *w, const char *nome)
{
    return w->findChild<QLineEdit *>(QString::fromLatin1(nome));
}

TEST(RegrasEntradaTeste, TouchQuantityKeypad)
{
    struct Caso { QString texto; QString tecla; bool fracao; bool tudo; QString esperado; };
    const Caso casos[] = {
        {"1", ",", false, false, "1"},       // whole numbers only from the quantity button
        {"1", ",", true, false, "1,"},
        {"1,", ",", true, false, "1,"},      // a second comma is refused
        {"0,125", "7", true, false, "0,125"}, // three decimals at most (and five characters)
        {"1,25", "7", true, false, "1,257"},
        {"12", "3", true, true, "3"},        // a selected text is replaced
        {"12", "Limpar", true, false, ""},
        {"12", "\b", true, false, "1"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RegrasEntrada::TeclaQuantidadeTouch(c.texto, c.tecla, c.fracao, c.tudo), c.esperado)
            << c.texto.toStdString() << " + " << c.tecla.toStdString();
    bool primeira = true;
    QString t = RegrasEntrada::TeclaQtdClienteTouch("4", "2", primeira);
    EXPECT_EQ(t, "2");
    EXPECT_EQ(RegrasEntrada::TeclaQtdClienteTouch(t, "5", primeira), "25");
    // Keyboard: a second decimal digit behind the first is refused with one decimal place.
    EXPECT_FALSE(RegrasEntrada::AceitaTeclaQuantidade("0,5", 3, '1', 1));
    EXPECT_TRUE(RegrasEntrada::AceitaTeclaQuantidade("0,5", 0, '1', 1));
    EXPECT_FALSE(RegrasEntrada::AceitaTeclaQuantidade("5", 1, '-', 3));
    EXPECT_FALSE(RegrasEntrada::AceitaTeclaCodigo("12345678901234", '5'));
    EXPECT_FALSE(RegrasEntrada::AceitaTeclaCodigo("1", 'A'));
    EXPECT_FALSE(RegrasEntrada::AceitaTeclaInformacao("N", 'A'));
    EXPECT_TRUE(RegrasEntrada::AceitaTeclaInformacao("X", 'A'));
    EXPECT_EQ(RegrasEntrada::TextoContagem("Verificar?", 3), QStringLiteral("Verificar?\r ( 3 ) "));
}

class DialogosBalcao : public BalcaoTeste
{
};

TEST_F(DialogosBalcao, KeyboardQuantityRefusesZeroThenTakesAFraction)
{
    Currency q;
    prompter->esperarMensagem("Quantidade inválida.");
    aoAbrirModal([](QWidget *w) {
        digitar(w, "0");
        tecla(w, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible()); // "Quantidade inválida." and the dialog stays
        edit(w, "edQtde")->clear();
        digitar(w, "0,5");
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmQuantidade::ExibirForm(q));
    EXPECT_EQ(q, Currency::fromRaw(5000));
    EXPECT_TRUE(prompter->contem("Quantidade inválida."));
}

TEST_F(DialogosBalcao, TouchQuantityFromTheButtonTakesWholeNumbers)
{
    Currency q;
    aoAbrirModal([](QWidget *w) {
        auto *virgula = w->findChild<QPushButton *>("tecla_,");
        ASSERT_NE(virgula, nullptr);
        EXPECT_FALSE(virgula->isEnabled());
        w->findChild<QPushButton *>("tecla_3")->click();
        w->findChild<QPushButton *>("tecla_2")->click();
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmTouchQTDE::ExibirForm(1, q, "Pão de queijo", "UN", true));
    EXPECT_EQ(q, Currency(32));
}

TEST_F(DialogosBalcao, TouchQuantityAsksTheSupervisorBeforeATypedWeight)
{
    definirConfig("CFG_AUTPESOMANUAL", "S");
    Autorizacao::registrarVerificador([](QString &u, const PromptCredentials &c) { u = c.usuario; return true; });
    bal->iPRO_CODIGO = 3; // the salad is weighed
    Currency q(5);
    // Refused: the pad never opens and the quantity stays.
    prompter->cancelarAutorizacao();
    EXPECT_FALSE(TfrmTouchQTDE::ExibirForm(1, q, "Salada", "KG", false));
    EXPECT_EQ(q, Currency(5));
    // Another sale type outside the five is not asked.
    aoAbrirModal([](QWidget *w) {
        w->findChild<QPushButton *>("tecla_2")->click();
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmTouchQTDE::ExibirForm(9, q, "Salada", "KG", false));
    EXPECT_EQ(q, Currency(2));
    // Authorised once, the pad opens and the weight is taken.
    prompter->autorizar("GERENTE", "1");
    aoAbrirModal([](QWidget *w) {
        w->findChild<QPushButton *>("tecla_1")->click();
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmTouchQTDE::ExibirForm(1, q, "Salada", "KG", false));
    EXPECT_EQ(q, Currency(1));
    EXPECT_TRUE(prompter->semRespostasPendentes());
    Autorizacao::registrarVerificador({});
}

// The other sale modes' pads ask for the product their own module is launching: a table
// launching the weighed salad needs the supervisor, one launching the coffee does not.
TEST_F(DialogosBalcao, TouchQuantityOfAnotherSaleModeAsksForTheProductThatModeLaunches)
{
    definirConfig("CFG_AUTPESOMANUAL", "S");
    Autorizacao::registrarVerificador([](QString &u, const PromptCredentials &c) { u = c.usuario; return true; });
    bal->iPRO_CODIGO = 0; // the counter launches nothing
    struct Caso
    {
        const char *nome;
        int produto;
        bool pergunta;
    };
    for (const Caso &c : {Caso{"weighed salad", 3, true}, Caso{"coffee", 2, false}}) {
        SCOPED_TRACE(c.nome);
        md->RevogarPesoManual();
        QList<int> perguntados;
        TfrmTouchQTDE::Ganchos::instancia().ProdutoAtual = [&](int TipoVenda) {
            perguntados << TipoVenda;
            return c.produto;
        };
        if (c.pergunta)
            prompter->cancelarAutorizacao();
        EXPECT_EQ(TfrmTouchQTDE::AutorizarPesoManual(3), !c.pergunta);
        EXPECT_EQ(perguntados, QList<int>{3});
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    TfrmTouchQTDE::Ganchos::instancia().ProdutoAtual = nullptr;
    Autorizacao::registrarVerificador({});
}

TEST_F(DialogosBalcao, RedirectPromptCountsDownOrAnswersTheOperator)
{
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_TRUE(TfrmRedirecionar::ExibirForm("Verificar pedidos online?", 1, 1)); // 1, 0, then yes
    EXPECT_GE(relogio.elapsed(), 1500);

    aoAbrirModal([](QWidget *w) {
        EXPECT_TRUE(w->findChild<QPushButton *>("btnCancelar")->hasFocus());
        EXPECT_EQ(w->findChild<QLabel *>("lbMensagem")->text(), "Verificar?");
        tecla(w, Qt::Key_Return); // Enter confirms wherever the focus is
    });
    EXPECT_TRUE(TfrmRedirecionar::ExibirForm("Verificar?", 0, 2));
    aoAbrirModal([](QWidget *w) { tecla(w, Qt::Key_Escape); });
    EXPECT_FALSE(TfrmRedirecionar::ExibirForm("Verificar?", 0, 1));

    // Only the terminal named by the setting is asked, and "yes" opens the monitor.
    RegistrarTelasBalcao();
    int monitor = 0;
    TmdBalcao::ganchos().AbrirMonitorPedidos = [&] { ++monitor; };
    definirConfig("CFG_CALLEFETIVARIMPOPEDIDOAUTO", "S");
    definirConfig("CFG_CALLTIPOLAYOUT", "0");
    definirConfig("CFG_ZFDPDVIMPOBALCAO", "4");
    definirConfig("CFG_ZUNTFOODAPP", "S");
    definirConfig("CFG_ZFDAPPTAKEOUT", "S");
    bal->RedirecionarZuntFood();
    EXPECT_EQ(monitor, 0);
    definirConfig("CFG_ZFDPDVIMPOBALCAO", "3");
    aoAbrirModal([](QWidget *w) { tecla(w, Qt::Key_Return); });
    bal->RedirecionarZuntFood();
    EXPECT_EQ(monitor, 1);
}

TEST_F(DialogosBalcao, MandatoryAdditionalInformationCannotBeLeftEmpty)
{
    QString info;
    prompter->esperarMensagem("Preencha o campo Referência.");
    aoAbrirModal([](QWidget *w) {
        tecla(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        digitar(w, "mesa 4");
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmBalInformacao::ExibirForm("Referência:", info, "X", "S", "Informação Adicional"));
    EXPECT_EQ(info, "MESA 4");
    EXPECT_TRUE(prompter->contem("Preencha o campo Referência."));
}

TEST_F(DialogosBalcao, MandatoryObservationDialogDemandsOne)
{
    executar("UPDATE RCADPRODUTO SET PRO_OBSOBRIGATORIA = 'S' WHERE PRO_CODIGO = 1");
    executar("INSERT INTO CONFIGOBSPRODUTO (LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO) VALUES (1, 1, 1)");
    executar("INSERT INTO CONFIGOBSPRODUTO (LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO) VALUES (1, 1, 2)");
    RegistrarTelasBalcao();
    prompter->esperarMensagem("É necessário informar uma observação.").esperarMensagem("Observação não cadastrada.");
    aoAbrirModal([](QWidget *w) {
        tecla(w, Qt::Key_Escape); // none yet: refused
        EXPECT_TRUE(w->isVisible());
        digitar(w, "3");         // allowed for other products only
        tecla(w, Qt::Key_Return);
        digitar(w, "2");
        tecla(w, Qt::Key_Return);
        tecla(w, Qt::Key_Escape);
    });
    ASSERT_TRUE(lancar("1"));
    EXPECT_TRUE(prompter->contem("É necessário informar uma observação."));
    EXPECT_TRUE(prompter->contem("Observação não cadastrada."));
    EXPECT_EQ(ler("SELECT OBS_CODIGO FROM VENDAITEMOBS WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(), 2);
}

TEST_F(DialogosBalcao, LaunchedItemsListShowsTheItemsAndTotal)
{
    ASSERT_TRUE(lancar("1", "2"));
    ASSERT_TRUE(lancar("7890000000024"));
    aoAbrirModal([](QWidget *w) {
        auto *t = w->findChild<QTableWidget *>("grdItens");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->rowCount(), 2);
        EXPECT_EQ(w->findChild<QLabel *>("lbVlrTotal")->text(), "Valor Total R$ 17,00");
        tecla(w, Qt::Key_Escape);
    });
    TfrmConsLancto::ExibirForm(bal->iVEN_CONTROLE);
    EXPECT_FALSE(md->bBuscaQtdeItem);
}

TEST_F(DialogosBalcao, TouchCancellationAsksAndCancelsTheLastSale)
{
    ASSERT_TRUE(lancar("1"));
    md->AlterarVenda({.CAI_DATA = md->dCAI_DATA, .VEN_CONTROLE = bal->iVEN_CONTROLE,
                      .VEN_VLRBRUTO = Currency::fromRaw(55000), .VEN_VLRTOTAL = Currency::fromRaw(55000),
                      .VEN_VLRPAGO = Currency::fromRaw(55000), .VEN_CF = " ", .VEN_HORACF = QTime::currentTime()});
    ASSERT_TRUE(md->EfetivarVenda("TS", Currency::fromRaw(55000)));
    md->FecharVenda();
    bal->InicializarVenda("TS");
    prompter->responder(true, "Confirma o cancelamento do cupom nº 1?");
    aoAbrirModal([](QWidget *w) {
        EXPECT_EQ(edit(w, "edValorTotal")->text(), "5,50");
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmTouchCancCupBalcao::ExibirForm()) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA").asString(), "C");
}

} // namespace
