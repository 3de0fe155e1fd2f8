#include "support/Modal.h"

#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_progresso.h"
#include "kit/DialogoMendro.h"
#include "kit/TInterface.h"
#include "kit/TfrmMensagem.h"
#include "kit/TfrmTouchTeclado.h"
#include "kit/Untfuncoes_tela.h"
#include "kit/WidgetPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <vector>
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

// A message box opens in the middle of the window it belongs to (of the screen when the program
// shows none), and its window is cut to the rounded outline, so no window manager paints its
// corners.
TEST_F(Dialogos, MessageBoxIsCentredWithItsCornersCutAway)
{
    QWidget janela;
    janela.setGeometry(40, 30, 600, 420);
    for (QWidget *pai : {&janela, static_cast<QWidget *>(nullptr)}) {
        janela.setVisible(pai != nullptr);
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
    // With the keyboard on no window of the program (a window manager holds it), a box still
    // belongs to the window at work and opens on it.
    janela.show();
    QApplication::setActiveWindow(nullptr);
    QWidget *pai = nullptr;
    aoAbrirModal([&](QWidget *w) {
        pai = w->parentWidget();
        tecla(w, Qt::Key_Return);
    });
    Untfuncoes::Mensagem("INFORMAÇÃO", "A abertura do caixa foi realizada com sucesso.");
    EXPECT_EQ(pai, &janela);
}

// A box is centred on its parent, then kept inside the screen's available area whatever the
// parent's place or the box's size.
TEST(PosicaoDialogo, CentredOnTheParentAndInsideTheScreen)
{
    const QRect tela(0, 0, 1366, 728); // the available area (a task bar below)
    struct Caso { QRect pai; QSize caixa; QPoint esperado; const char *oque; };
    const Caso casos[] = {
        {QRect(0, 0, 1366, 768), QSize(400, 200), QPoint(483, 284), "centred on a full-screen parent"},
        {QRect(100, 100, 400, 300), QSize(200, 100), QPoint(200, 200), "centred on a small parent"},
        {QRect(0, 0, 400, 300), QSize(480, 150), QPoint(0, 75), "wider than a parent at the left edge"},
        {QRect(1200, 600, 300, 200), QSize(400, 200), QPoint(966, 528), "parent partly off the bottom right"},
        {QRect(-300, -200, 400, 300), QSize(300, 200), QPoint(0, 0), "parent partly off the top left"},
        {QRect(0, 0, 1366, 768), QSize(1500, 900), QPoint(0, 0), "larger than the screen: its title on it"},
        {QRect(), QSize(400, 200), QPoint(483, 264), "no parent: the screen's centre"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DialogoMendro::posicaoCentrada(c.pai, c.caixa, tela), c.esperado) << c.oque;
}

// The dimmed backdrop is opaque (no compositing needed): the program's windows under it show
// darkened, and a second backdrop darkens once more. A box closed just before is not in it.
TEST_F(Dialogos, BackdropShowsTheWindowsDarkenedWithoutTranslucency)
{
    QWidget janela;
    janela.setAutoFillBackground(true);
    QPalette branco = janela.palette();
    branco.setColor(QPalette::Window, Qt::white);
    janela.setPalette(branco);
    janela.setGeometry(QGuiApplication::primaryScreen()->geometry());
    janela.show();
    QWidget fechada;
    fechada.setAutoFillBackground(true);
    QPalette vermelho = fechada.palette();
    vermelho.setColor(QPalette::Window, Qt::red);
    fechada.setPalette(vermelho);
    fechada.setGeometry(QRect(janela.geometry().center(), QSize(80, 80)));
    fechada.show();
    fechada.hide();
    QApplication::setActiveWindow(&janela);

    const QPoint ponto = QRect(janela.geometry().center(), QSize(80, 80)).center();
    const auto corNoFundo = [&](int n) {
        QWidget *fundo = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("AlphaBlend%1").arg(n) && w->isVisible())
                fundo = w;
        EXPECT_NE(fundo, nullptr) << n;
        if (!fundo)
            return QColor();
        EXPECT_FALSE(fundo->testAttribute(Qt::WA_TranslucentBackground));
        EXPECT_EQ(fundo->geometry(), QGuiApplication::primaryScreen()->geometry());
        return fundo->grab().toImage().pixelColor(fundo->mapFromGlobal(ponto));
    };
    Untfuncoes::TelaAlphaBlend primeiro;
    const QColor c1 = corNoFundo(1);
    QColor c2;
    {
        Untfuncoes::TelaAlphaBlend segundo;
        c2 = corNoFundo(2);
    }
    EXPECT_EQ(c1.alpha(), 255);
    // The white window dimmed on every channel: no trace of the red box that closed.
    for (const int canal : {c1.red(), c1.green(), c1.blue()}) {
        EXPECT_GT(canal, 90);
        EXPECT_LT(canal, 200);
    }
    EXPECT_LT(c2.blue(), c1.blue() - 20);
    EXPECT_GT(c2.blue(), 30);
    EXPECT_EQ(Untfuncoes::ProfundidadeAlphaBlend(), 1);
}

// A box that reports a success shows the information icon, though many are titled "ATENÇÃO";
// warnings and refusals keep the warning icon, and so does a box marked as an alert.
TEST_F(Dialogos, SuccessMessagesShowTheInformationIcon)
{
    struct Caso { const char *titulo; const char *texto; bool alerta; TInterface::Icone icone; };
    const Caso casos[] = {
        {"ATENÇÃO", "PDV Fechado com sucesso.", false, TInterface::Icone::Informacao},
        {"ATENÇÃO", "Cancelamento de NFC-e realizado com sucesso!", false, TInterface::Icone::Informacao},
        {"ATENÇÃO", "Arquivo gerado com sucesso.\rC:/dados/export.txt", false, TInterface::Icone::Informacao},
        {"ATENÇÃO", "Informe o PDV.", false, TInterface::Icone::Alerta},
        {"ERRO", "O arquivo não foi gerado com sucesso.", false, TInterface::Icone::Alerta},
        {"AVISO", "PDV reduzido com sucesso.", true, TInterface::Icone::Alerta},
        {"INFORMAÇÃO", "Venda em andamento.", false, TInterface::Icone::Informacao},
    };
    for (const Caso &c : casos) {
        QImage icone;
        aoAbrirModal([&](QWidget *w) {
            if (auto *l = w->findChild<QLabel *>("imgIcone"))
                icone = l->pixmap().toImage();
            tecla(w, Qt::Key_Return);
        });
        PromptMessage m;
        m.titulo = QString::fromUtf8(c.titulo);
        m.texto = QString::fromUtf8(c.texto);
        m.alerta = c.alerta;
        PromptService::atual().mensagem(m);
        EXPECT_EQ(icone, MendroInterface->icone(c.icone, 48).toImage()) << c.texto;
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

// A progress window is a wait box with a bar over the wait box of the longer step it serves: a
// later step moves the same bar, and it closes when its step ends, leaving the notice.
TEST_F(Dialogos, ProgressWindowMovesItsBarInPlaceAndClosesAtTheEnd)
{
    QPointer<TfrmMensagem> caixa;
    Untfuncoes::Mensagem("AGUARDE", "Enviando...", false, false); // the longer step's notice
    {
        Untfuncoes::JanelaProgresso progresso(QStringLiteral("ATENÇÃO"), 40);
        caixa = TfrmMensagem::progressoAberto();
        ASSERT_TRUE(caixa);
        ASSERT_NE(caixa->barra(), nullptr);
        EXPECT_EQ(caixa->barra()->value(), 40);
        EXPECT_EQ(caixa->btnOk(), nullptr);
        progresso.Posicionar(80);
        EXPECT_EQ(TfrmMensagem::progressoAberto(), caixa.data());
        EXPECT_EQ(caixa->barra()->value(), 80);
    }
    EXPECT_TRUE(caixa.isNull());
    // The notice under it stays until its own step ends.
    ASSERT_NE(TfrmMensagem::caixaAberta(), nullptr);
    EXPECT_EQ(TfrmMensagem::caixaAberta()->lblTexto()->text(), "Enviando...");
    // A plain wait box has no bar.
    Untfuncoes::Mensagem("ATENÇÃO", "Aguarde, processando...", false, false);
    ASSERT_NE(TfrmMensagem::caixaAberta(), nullptr);
    EXPECT_EQ(TfrmMensagem::caixaAberta()->barra(), nullptr);
    Untfuncoes::Mensagem("", "", false, false, false);
}

// Enter and Space press the focused button; the caller's default has the focus when the box opens,
// and the arrows or Tab move it. Esc always answers "Não".
TEST_F(Dialogos, ConfirmarAnswersTheFocusedButton)
{
    struct Caso { int botao; std::vector<int> teclas; bool esperado; const char *foco; };
    const Caso casos[] = {
        {1, {Qt::Key_Return}, true, "btnSim"},
        {2, {Qt::Key_Return}, false, "btnNao"},
        {2, {Qt::Key_Enter}, false, "btnNao"},
        {2, {Qt::Key_Left, Qt::Key_Return}, true, "btnNao"},
        {1, {Qt::Key_Tab, Qt::Key_Return}, false, "btnSim"},
        {1, {Qt::Key_Escape}, false, "btnSim"},
        {2, {Qt::Key_Escape}, false, "btnNao"},
        {2, {Qt::Key_Space}, false, "btnNao"},
        {1, {Qt::Key_Space}, true, "btnSim"},
        {2, {Qt::Key_Right, Qt::Key_Space}, true, "btnNao"},
    };
    for (const Caso &c : casos) {
        QString foco, sim, nao;
        aoAbrirModal([&](QWidget *w) {
            foco = w->focusWidget() ? w->focusWidget()->objectName() : QString();
            sim = w->findChild<QPushButton *>("btnSim")->text();
            nao = w->findChild<QPushButton *>("btnNao")->text();
            for (int k : c.teclas)
                tecla(w, k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        });
        EXPECT_EQ(Untfuncoes::Confirmar("Confirma a redução de caixa?", false, c.botao), c.esperado)
            << c.botao << "/" << c.teclas.size() << "/" << c.teclas.back();
        EXPECT_EQ(foco, c.foco);
        EXPECT_EQ(sim, "Sim");
        EXPECT_EQ(nao, "Não");
    }
}

namespace {

// A dialog whose own Enter confirms, like the search: a field and the two buttons.
class DialogoConfirmaComEnter : public DialogoMendro
{
public:
    DialogoConfirmaComEnter() : DialogoMendro(QStringLiteral("Pesquisa"))
    {
        setObjectName(QStringLiteral("frmTesteEnter"));
        campo = new QLineEdit(corpo());
        campo->setObjectName(QStringLiteral("edtCampo"));
        layoutCorpo()->addWidget(campo);
        const BotoesConfirmar b = adicionarConfirmarCancelar(QSize(100, 30));
        connect(b.confirmar, &QPushButton::clicked, this, &QDialog::accept);
    }
    QLineEdit *campo;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            accept();
        else
            DialogoMendro::keyPressEvent(e);
    }
};

} // namespace

// Every dialog of the kit: Enter on a button presses that button, before the dialog's own Enter.
TEST_F(Dialogos, EnterPressesTheFocusedButtonOfAnyDialog)
{
    struct Caso { const char *foco; int esperado; };
    const Caso casos[] = {
        {"edtCampo", QDialog::Accepted},     // the dialog's own Enter
        {"btnCancelar", QDialog::Rejected},
        {"btnConfirmar", QDialog::Accepted},
    };
    for (const Caso &c : casos) {
        DialogoConfirmaComEnter d;
        aoAbrirModal("frmTesteEnter", [&](QWidget *w) {
            w->findChild<QWidget *>(c.foco)->setFocus();
            tecla(w, Qt::Key_Return);
        });
        EXPECT_EQ(d.execSobreFundo(), c.esperado) << c.foco;
    }
}

// The forms that move on with Enter (Untfuncoes::TeclaEnter) press a focused button instead.
TEST_F(Dialogos, EnterMovesOnFromAFieldAndPressesAButton)
{
    QDialog form;
    auto *campo = new QLineEdit(&form);
    auto *outro = new QLineEdit(&form);
    auto *botao = new QPushButton(QStringLiteral("Confirmar [F5]"), &form);
    auto *lay = new QVBoxLayout(&form);
    for (QWidget *w : {static_cast<QWidget *>(campo), static_cast<QWidget *>(outro), static_cast<QWidget *>(botao)})
        lay->addWidget(w);
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(esperarFoco(campo));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(Untfuncoes::TeclaEnter(&form, &enter));
    EXPECT_TRUE(outro->hasFocus());
    EXPECT_EQ(cliques, 0);
    botao->setFocus();
    EXPECT_TRUE(Untfuncoes::TeclaEnter(&form, &enter));
    EXPECT_EQ(cliques, 1);
    EXPECT_TRUE(botao->hasFocus());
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

// A caption is made smaller until it shows whole in its area, broken at blanks; one that fits
// keeps its size; one that fits nowhere gets the smallest size allowed.
TEST(TextoQueCabe, CaptionsShrinkUntilTheyShowWhole)
{
    QFont base(TInterface::familiaFonte());
    base.setPointSizeF(12);
    base.setBold(true);
    struct Caso { const char *texto; QSizeF area; bool menor; bool cabe; };
    const Caso casos[] = {
        {"Venda Balcão", QSizeF(300, 40), false, true},
        {"Justificativa de Cancelamentos Venda Mesa", QSizeF(170, 40), true, true},
        {"Resultado Operacional (desempenho)", QSizeF(170, 40), true, true},
        {"Lanches da casa", QSizeF(90, 34), true, true},
        {"Supercalifragilisticexpialidocious", QSizeF(40, 20), true, false},
    };
    for (const Caso &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(Untfuncoes::TextoCabe(base, texto, c.area), !c.menor) << c.texto;
        const QFont f = Untfuncoes::FonteQueCabe(base, texto, c.area);
        EXPECT_EQ(f.pointSizeF() < base.pointSizeF(), c.menor) << c.texto;
        EXPECT_EQ(Untfuncoes::TextoCabe(f, texto, c.area), c.cabe) << c.texto;
        EXPECT_GE(f.pointSizeF(), base.pointSizeF() * 0.5 - 0.01) << c.texto;
    }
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
