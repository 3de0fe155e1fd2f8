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
#include <QRegion>
#include <QScreen>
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

// A message box opens in the middle of the window it belongs to (of the screen when none), and
// its window is cut to the rounded outline, so no window manager paints its corners.
TEST_F(Dialogos, MessageBoxIsCentredWithItsCornersCutAway)
{
    QWidget janela;
    janela.setGeometry(40, 30, 600, 420);
    janela.show();
    for (QWidget *pai : {&janela, static_cast<QWidget *>(nullptr)}) {
        QApplication::setActiveWindow(pai);
        QRect geometria;
        QRegion recorte;
        aoAbrirModal([&](QWidget *w) {
            geometria = w->geometry();
            recorte = w->mask();
            tecla(w, Qt::Key_Return);
        });
        Untfuncoes::Mensagem("INFORMAÇÃO", "A abertura do caixa foi realizada com sucesso.");
        const QRect area = pai ? janela.frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE((geometria.center() - area.center()).manhattanLength(), 2) << (pai ? "window" : "screen");
        const QRect r(QPoint(0, 0), geometria.size());
        EXPECT_TRUE(recorte.contains(r.center()));
        for (const QPoint canto : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            EXPECT_FALSE(recorte.contains(canto)) << canto.x() << "," << canto.y();
        EXPECT_TRUE(recorte.contains(QPoint(r.center().x(), 0)));      // the edges themselves stay
        EXPECT_TRUE(recorte.contains(QPoint(0, r.center().y())));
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
