#include "support/Modal.h"

#include "core/Untfuncoes_dialog.h"
#include "shell/kit/TfrmMensagem.h"
#include "shell/kit/TfrmTouchTeclado.h"
#include "shell/kit/Untfuncoes_tela.h"
#include "shell/kit/WidgetPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class Dialogos : public ::testing::Test
{
protected:
    void SetUp() override { PromptService::instalar(&prompter); }
    void TearDown() override
    {
        TfrmMensagem::fecharCaixaAberta();
        PromptService::instalar(nullptr);
    }
    WidgetPrompter prompter;
};

} // namespace

TEST_F(Dialogos, ModalMessageClosesWithEnterAndEscOverTheBackdrop)
{
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        QString titulo, texto;
        int fundos = -1;
        aoAbrirModal([&](QWidget *w) {
            titulo = w->windowTitle();
            texto = w->findChild<QLabel *>("lblMensagem")->text();
            fundos = Untfuncoes::ProfundidadeAlphaBlend();
            tecla(w, key);
        });
        Untfuncoes::Mensagem("ATENÇÃO", "Linha um\rLinha dois");
        EXPECT_EQ(titulo, "ATENÇÃO");
        EXPECT_EQ(texto, "Linha um\nLinha dois");
        EXPECT_EQ(fundos, 1);
        EXPECT_EQ(Untfuncoes::ProfundidadeAlphaBlend(), 0);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(Dialogos, WaitBoxStaysUntilClosedByALaterCall)
{
    Untfuncoes::Mensagem("AVISO", "Validando ECF, aguarde...", true, false);
    TfrmMensagem *caixa = TfrmMensagem::caixaAberta();
    ASSERT_NE(caixa, nullptr);
    EXPECT_TRUE(caixa->isVisible());
    EXPECT_EQ(caixa->btnOk(), nullptr);
    // A second wait box replaces the first.
    Untfuncoes::Mensagem("ATENÇÃO", "Aguarde, processando...", true, false);
    ASSERT_NE(TfrmMensagem::caixaAberta(), nullptr);
    EXPECT_EQ(TfrmMensagem::caixaAberta()->lblTexto()->text(), "Aguarde, processando...");
    // Any text closes it.
    Untfuncoes::Mensagem("", "", false, false, false);
    EXPECT_EQ(TfrmMensagem::caixaAberta(), nullptr);
    Untfuncoes::Mensagem("", "", false, false, false); // nothing open: nothing happens
}

TEST_F(Dialogos, ConfirmarAnswersByKeyAndFocusesTheAskedButton)
{
    struct Caso { int botao; int key; bool esperado; const char *foco; };
    const Caso casos[] = {
        {1, Qt::Key_Return, true, "btnSim"},
        {1, Qt::Key_Escape, false, "btnSim"},
        {2, Qt::Key_Escape, false, "btnNao"},
        {2, Qt::Key_Space, false, "btnNao"},
        {1, Qt::Key_Space, true, "btnSim"},
    };
    for (const Caso &c : casos) {
        QString foco, sim, nao;
        aoAbrirModal([&](QWidget *w) {
            foco = w->focusWidget() ? w->focusWidget()->objectName() : QString();
            sim = w->findChild<QPushButton *>("btnSim")->text();
            nao = w->findChild<QPushButton *>("btnNao")->text();
            tecla(w, c.key);
        });
        EXPECT_EQ(Untfuncoes::Confirmar("Destrava Cupom?", false, c.botao), c.esperado) << c.botao << "/" << c.key;
        EXPECT_EQ(foco, c.foco);
        EXPECT_EQ(sim, "Sim");
        EXPECT_EQ(nao, "Não");
    }
}

TEST_F(Dialogos, CredentialsDialogReturnsUserAndPassword)
{
    aoAbrirModal([](QWidget *w) {
        digitar(w, "gerente");
        tecla(w, Qt::Key_Return);
        digitar(w, "1234");
        tecla(w, Qt::Key_Return);
    });
    PromptCredentials c;
    ASSERT_TRUE(PromptService::atual().credenciais("AUTORIZAÇÃO", "Cancelamento de item", false, c));
    EXPECT_EQ(c.usuario, "GERENTE");
    EXPECT_EQ(c.senha, "1234");

    aoAbrirModal([](QWidget *w) { tecla(w, Qt::Key_Escape); });
    EXPECT_FALSE(PromptService::atual().credenciais("AUTORIZAÇÃO", "", true, c));
}

TEST(Resolucao, ScalesBelow1024Only)
{
    EXPECT_DOUBLE_EQ(Untfuncoes::FatorResolucao(1280), 1.0);
    EXPECT_DOUBLE_EQ(Untfuncoes::FatorResolucao(1024), 1.0);
    EXPECT_DOUBLE_EQ(Untfuncoes::FatorResolucao(800), 800.0 / 1024.0);
}

TEST_F(Dialogos, TouchKeyboardsReturnTheTypedText)
{
    // The pad's keys type into the field.
    aoAbrirModal([](QWidget *w) {
        for (const char *k : {"7", "8", "⌫", "5"})
            for (auto *b : w->findChildren<QPushButton *>())
                if (b->text() == QString::fromUtf8(k))
                    b->click();
        tecla(w, Qt::Key_Return);
    });
    QString valor;
    ASSERT_TRUE(TfrmTouchTecladoNumerico::ExibirForm("QUANTIDADE", "Informe a quantidade:", valor, false, true));
    EXPECT_EQ(valor, "75");

    // Whole numbers only: the comma is not accepted; a required value keeps cancel disabled.
    bool cancelarAtivo = true;
    aoAbrirModal([&](QWidget *w) {
        digitar(w, "12,5");
        cancelarAtivo = w->findChild<QPushButton *>("btnCancelar")->isEnabled();
        tecla(w, Qt::Key_Escape); // ignored: a value is required
        tecla(w, Qt::Key_Return);
    });
    valor.clear();
    ASSERT_TRUE(TfrmTouchTecladoNumerico::ExibirForm("MESA", "Número da mesa:", valor, true, true));
    EXPECT_EQ(valor, "125");
    EXPECT_FALSE(cancelarAtivo);

    aoAbrirModal([](QWidget *w) {
        digitar(w, "Sem cebola");
        tecla(w, Qt::Key_Return);
    });
    QString obs = QStringLiteral("Com cebola"); // shown selected: typing replaces it
    ASSERT_TRUE(TfrmTouchTecladoAlfa::ExibirForm("OBSERVAÇÃO", "Observação do item:", obs, false));
    EXPECT_EQ(obs, "Sem cebola");

    aoAbrirModal([](QWidget *w) { tecla(w, Qt::Key_Escape); });
    EXPECT_FALSE(TfrmTouchTecladoAlfa::ExibirForm("OBSERVAÇÃO", "Observação do item:", obs, false));
}
