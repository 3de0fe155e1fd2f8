// The rules every dialog follows once the program installs them at start: the keyboard goes back
// to the widget that had it when a dialog closes, with Enter as with Esc; a dialog opens borderless
// over the dimmed backdrop; a box waits for an answer the operator can give even inside work that
// blocked his keyboard. And the sale dialog's keys: those held with Alt reach the screen, the
// rest are typed into the field.
#include "support/Modal.h"

#include "core/Prompt.h"
#include "core/TMDCore.h"
#include "core/Untfuncoes_dialog.h"
#include "core/input/TMDInput.h"
#include "core/EscolhaArquivo.h"
#include "kit/DialogoVenda.h"
#include "kit/EntradaTexto.h"
#include "kit/PainelTeclado.h"
#include "kit/RegistroKit.h"
#include "kit/TfrmMensagem.h"
#include "kit/Untfuncoes_tela.h"
#include "kit/WidgetPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractButton>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// What a dialog looked like while it was up.
struct Visto
{
    bool sobreFundo = false;
    bool semMoldura = false;
    QWidget *pai = nullptr;
};

Visto ver(QWidget *w)
{
    return {Untfuncoes::ProfundidadeAlphaBlend() >= 1, bool(w->windowFlags() & Qt::FramelessWindowHint),
            w->parentWidget() ? w->parentWidget()->window() : nullptr};
}

// A key pressed and let go on the widget, with the text the keyboard gives it.
void pressionar(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods)
{
    QString texto;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        texto = QString(QChar('0' + (key - Qt::Key_0)));
    else if (key >= Qt::Key_A && key <= Qt::Key_Z)
        texto = QString(QChar((mods & Qt::ShiftModifier ? 'A' : 'a') + (key - Qt::Key_A)));
    else if (key == Qt::Key_Return)
        texto = QStringLiteral("\r");
    QKeyEvent press(QEvent::KeyPress, key, mods, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, texto);
    QApplication::sendEvent(w, &release);
}

// A sale dialog with a field: Enter confirms, Esc cancels.
void abrirDialogoVenda()
{
    DialogoVenda d(QStringLiteral("QUANTIDADE"));
    d.setObjectName(QStringLiteral("frmQuantidade"));
    auto *campo = new QLineEdit(d.corpo());
    d.layoutCorpo()->addWidget(campo);
    d.aoConfirmar = [&d] { d.accept(); };
    campo->setFocus();
    (void)d.execSobreFundo();
}

// A screen of its own (a QDialog with no frame of the program's), opened without a backdrop.
void abrirDialogoSimples()
{
    QDialog d(Untfuncoes::JanelaAtiva());
    d.setObjectName(QStringLiteral("frmSimples"));
    auto *l = new QVBoxLayout(&d);
    auto *campo = new QLineEdit(&d);
    auto *ok = new QPushButton(QStringLiteral("OK"), &d);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    l->addWidget(campo);
    l->addWidget(ok);
    campo->setFocus();
    (void)d.exec();
}

class FocoDialogos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Untfuncoes::FixarPosicaoJanelas();
        PromptService::instalar(&prompter);
        janela = std::make_unique<QWidget>();
        janela->setObjectName(QStringLiteral("frmMenu"));
        auto *l = new QVBoxLayout(janela.get());
        primeiro = new QLineEdit(janela.get());
        segundo = new QLineEdit(janela.get());
        l->addWidget(primeiro);
        l->addWidget(segundo);
        janela->resize(500, 300);
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(esperarAte([this] { return QApplication::activeWindow() == janela.get(); }));
        segundo->setFocus();
        ASSERT_TRUE(esperarAte([this] { return segundo->hasFocus(); }));
    }
    void TearDown() override
    {
        TfrmMensagem::fecharCaixaAberta();
        PromptService::instalar(nullptr);
        janela.reset();
    }
    WidgetPrompter prompter;
    std::unique_ptr<QWidget> janela;
    QLineEdit *primeiro = nullptr, *segundo = nullptr;
};

// The opener's field has the keyboard again when the dialog closes, by Enter and by Esc, with no
// one activating its window by hand; every dialog opened borderless over the backdrop, as a
// child of the window at work.
TEST_F(FocoDialogos, TheKeyboardGoesBackToTheOpenersFieldAfterEnterAndEsc)
{
    struct Caso
    {
        const char *nome;
        std::function<void()> abrir;
    };
    const std::vector<Caso> casos{
        {"frmMensagem", [] { Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Caixa aberto.")); }},
        {"frmConfirmar", [] { (void)Untfuncoes::Confirmar(QStringLiteral("Deseja abrir o caixa?")); }},
        {"frmMensagem", [] { Untfuncoes::MensagemSistema(QStringLiteral("ATENÇÃO"), QStringLiteral("PDV inválido.")); }},
        {"frmQuantidade", [] { abrirDialogoVenda(); }},
        {"frmSimples", [] { abrirDialogoSimples(); }},
    };
    for (const Caso &c : casos)
        for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(c.nome) + (key == Qt::Key_Return ? " Enter" : " Esc"));
            Visto visto;
            aoAbrirModal(QString::fromLatin1(c.nome), [&](QWidget *w) {
                visto = ver(w);
                tecla(w, key);
            });
            c.abrir();
            EXPECT_TRUE(visto.sobreFundo);
            EXPECT_TRUE(visto.semMoldura);
            EXPECT_EQ(visto.pai, janela.get());
            EXPECT_TRUE(esperarAte([this] { return segundo->hasFocus(); })) << "focus on "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
            EXPECT_EQ(Untfuncoes::ProfundidadeAlphaBlend(), 0);
        }
}

// A window as large as the screen (a closing, a reduction) has no backdrop: when it closes the
// keyboard goes back to the opener's field, unless the opener moved it meanwhile (a closed sale
// puts it on the next order's number), which stays.
TEST_F(FocoDialogos, AFullScreenWindowGivesTheKeyboardBackWithoutUndoingWhereTheOpenerPutIt)
{
    for (const bool moveu : {false, true}) {
        SCOPED_TRACE(moveu ? "the opener moves the focus after the window" : "the opener does nothing");
        segundo->setFocus();
        ASSERT_TRUE(esperarAte([this] { return segundo->hasFocus(); }));
        aoAbrirModal(QStringLiteral("frmTelaCheia"), [](QWidget *d) { tecla(d, Qt::Key_Escape); });
        {
            QDialog d(Untfuncoes::JanelaAtiva());
            d.setObjectName(QStringLiteral("frmTelaCheia"));
            auto *campo = new QLineEdit(&d);
            (new QVBoxLayout(&d))->addWidget(campo);
            d.setWindowState(Qt::WindowFullScreen);
            campo->setFocus();
            (void)d.exec();
        }
        if (moveu)
            primeiro->setFocus();
        QWidget *esperado = moveu ? primeiro : segundo;
        // The keyboard is given back once the window has gone: let that happen, then look.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(esperarAte([esperado] { return esperado->hasFocus(); }));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(esperado->hasFocus()) << "focus on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    }
}

// A screen (the table map) opens a window as large as the screen (the individual payment), whose
// work raises a box; the window goes while the box is up. When the box closes, the window it came
// from is gone: the keyboard goes to the screen at work, its window activated, not to no one, and
// the digits typed next reach the screen's field.
TEST_F(FocoDialogos, ABoxWhoseWindowWentGivesTheKeyboardToTheScreenAtWork)
{
    QDialog mapa(janela.get());
    mapa.setObjectName(QStringLiteral("frmMapaMesa"));
    auto *edMesa = new QLineEdit(&mapa);
    (new QVBoxLayout(&mapa))->addWidget(edMesa);
    bool ativo = false, noCampo = false;
    aoAbrirModal(QStringLiteral("frmMapaMesa"), [&](QWidget *) {
        QDialog pagamento(Untfuncoes::JanelaAtiva());
        pagamento.setObjectName(QStringLiteral("frmPagtoInd"));
        auto *pessoas = new QLineEdit(&pagamento);
        (new QVBoxLayout(&pagamento))->addWidget(pessoas);
        pagamento.setWindowState(Qt::WindowFullScreen);
        aoAbrirModal(QStringLiteral("frmPagtoInd"), [&pagamento](QWidget *) {
            aoAbrirModal(QStringLiteral("frmMensagem"), [&pagamento](QWidget *m) {
                pagamento.accept(); // the payment is through: its window goes
                tecla(m, Qt::Key_Return);
            });
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Conferência impressa."));
        });
        pessoas->setFocus();
        (void)pagamento.exec();
        edMesa->setFocus();
        ativo = esperarAte([&] { return QApplication::activeWindow() == &mapa && edMesa->hasFocus(); });
        if (ativo) {
            tecla(QApplication::focusWidget(), Qt::Key_7);
            noCampo = edMesa->text() == QLatin1String("7");
        }
        mapa.reject();
    });
    mapa.exec();
    EXPECT_TRUE(ativo) << "active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    EXPECT_TRUE(noCampo);
}

// A box over a dialog gives the keyboard back to the dialog's field, and the dialog's close to
// the screen's.
TEST_F(FocoDialogos, ABoxOverADialogGivesTheKeyboardBackToTheDialog)
{
    bool campoDoDialogo = false;
    aoAbrirModal(QStringLiteral("frmQuantidade"), [&](QWidget *d) {
        aoAbrirModal(QStringLiteral("frmMensagem"), [](QWidget *m) { tecla(m, Qt::Key_Return); });
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Quantidade inválida."));
        campoDoDialogo = esperarAte([d] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()) && d->isActiveWindow(); });
        tecla(d, Qt::Key_Escape);
    });
    abrirDialogoVenda();
    EXPECT_TRUE(campoDoDialogo);
    EXPECT_TRUE(esperarAte([this] { return segundo->hasFocus(); }));
}

// Every file and folder choice goes through the kit's file dialog: the toolkit's own widgets (not
// the desktop's), laid inside the program's borderless frame over the backdrop, inside the screen,
// belonging to the window at work; what was chosen comes back, nothing when given up, and the
// keyboard is back on the opener's field.
TEST_F(FocoDialogos, FileDialogsOpenInsideTheProgramsFrameAndGiveTheKeyboardBack)
{
    RegistrarGanchosKit(); // as the program wires the kit at start
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString existente = pasta.filePath(QStringLiteral("logo.jpg"));
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("backup")));
    using Tipo = Untfuncoes::PedidoArquivo::Tipo;
    struct Caso
    {
        const char *nome;
        Tipo tipo;
        QString inicial;
        QString escolher; // empty: Esc
        QString esperado;
    };
    const Caso casos[] = {
        {"open a picture", Tipo::Abrir, pasta.path(), existente, existente},
        {"save a PDF under the offered name", Tipo::Salvar, pasta.filePath(QStringLiteral("Caixa.pdf")), QString(),
         pasta.filePath(QStringLiteral("Caixa.pdf"))},
        {"choose a folder", Tipo::Pasta, pasta.path(), pasta.filePath(QStringLiteral("backup")), pasta.filePath(QStringLiteral("backup"))},
        {"give up with Esc", Tipo::Abrir, pasta.path(), QString(), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Visto visto;
        bool proprio = false, dentro = false;
        aoAbrirModal(QStringLiteral("dlgArquivoMoldura"), [&](QWidget *w) {
            visto = ver(w);
            auto *d = w->findChild<QFileDialog *>();
            ASSERT_TRUE(d);
            proprio = !d->isWindow() && d->testOption(QFileDialog::DontUseNativeDialog);
            dentro = w->screen()->availableGeometry().contains(w->frameGeometry());
            if (!c.escolher.isEmpty())
                d->selectFile(c.escolher);
            if (c.esperado.isEmpty())
                tecla(d, Qt::Key_Escape);
            else
                static_cast<QDialog *>(d)->accept(); // what was picked, or the name offered
        });
        const QString r = Untfuncoes::EscolherArquivo({.tipo = c.tipo, .titulo = QStringLiteral("Arquivo"), .inicial = c.inicial});
        EXPECT_EQ(QDir::cleanPath(r), QDir::cleanPath(c.esperado));
        EXPECT_TRUE(proprio);
        EXPECT_TRUE(dentro);
        EXPECT_TRUE(visto.sobreFundo);
        EXPECT_TRUE(visto.semMoldura);
        EXPECT_EQ(visto.pai, janela.get());
        EXPECT_TRUE(esperarAte([this] { return segundo->hasFocus(); }));
        EXPECT_EQ(Untfuncoes::ProfundidadeAlphaBlend(), 0);
    }
}

// The small input boxes (a line of text, one choice of a list) open as the file dialog does:
// inside the program's frame over the backdrop, belonging to the window at work; Enter gives what
// was typed or chosen, Esc nothing, and the keyboard is back on the opener's field.
TEST_F(FocoDialogos, TextAndChoiceBoxesOpenInsideTheProgramsFrameAndGiveTheKeyboardBack)
{
    struct Caso
    {
        const char *nome;
        bool lista;
        QString digitar;  // what replaces the text (text box); empty keeps what was offered
        bool confirmar;   // Enter, else Esc
        QVariant esperado; // the text or the index; invalid: nothing
    };
    const QStringList certificados{QStringLiteral("LOJA CENTRO"), QStringLiteral("LOJA BOA VIAGEM")};
    const Caso casos[] = {
        {"text typed and confirmed", false, QStringLiteral("Cancelamento a pedido do cliente"), true,
         QStringLiteral("Cancelamento a pedido do cliente")},
        {"offered text confirmed", false, QString(), true, QStringLiteral("Clientes.txt")},
        {"text given up", false, QStringLiteral("x"), false, QVariant()},
        {"second choice of the list", true, QString(), true, 1},
        {"list given up", true, QString(), false, QVariant()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Visto visto;
        aoAbrirModal(QStringLiteral("dlgEntradaMoldura"), [&](QWidget *w) {
            visto = ver(w);
            auto *d = w->findChild<QInputDialog *>(QStringLiteral("dlgEntrada"));
            ASSERT_TRUE(d);
            EXPECT_FALSE(d->isWindow());
            if (c.lista)
                d->setTextValue(certificados.at(1));
            else if (!c.digitar.isEmpty())
                d->setTextValue(c.digitar);
            tecla(QApplication::focusWidget() ? QApplication::focusWidget() : d, c.confirmar ? Qt::Key_Return : Qt::Key_Escape);
        });
        QVariant r;
        if (c.lista) {
            if (const auto i = Untfuncoes::EscolherItem(QStringLiteral("dlgEntrada"), QStringLiteral("Certificado digital"),
                                                        QStringLiteral("Certificado:"), certificados))
                r = *i;
        } else if (const auto t = Untfuncoes::PedirTexto({.nome = QStringLiteral("dlgEntrada"), .titulo = QStringLiteral("Exportação"),
                                                          .rotulo = QStringLiteral("Nome do arquivo:"), .inicial = QStringLiteral("Clientes.txt")})) {
            r = *t;
        }
        EXPECT_EQ(r, c.esperado);
        EXPECT_TRUE(visto.sobreFundo);
        EXPECT_TRUE(visto.semMoldura);
        EXPECT_EQ(visto.pai, janela.get());
        EXPECT_TRUE(esperarAte([this] { return segundo->hasFocus(); }));
        EXPECT_EQ(Untfuncoes::ProfundidadeAlphaBlend(), 0);
    }
    // An empty list has nothing to choose: no box.
    EXPECT_FALSE(Untfuncoes::EscolherItem(QStringLiteral("dlgEntrada"), QStringLiteral("Certificado digital"), QStringLiteral("Certificado:"), {}));
}

// Work that blocked the keyboard and mouse (the end of a sale, a card terminal's window) and
// raises a box: the operator's keys reach the box; when it closes the block is back for the rest
// of the work, unless the work lifted it while the box was up (it ended then, and the keyboard
// stays his).
TEST_F(FocoDialogos, ABoxRaisedWhileTheKeyboardIsBlockedTakesTheAnswerAndTheBlockComesBack)
{
    struct Caso
    {
        const char *nome;
        bool trabalhoDesbloqueia; // the work lifts the block while the box is up
        bool bloqueadoDepois;
    };
    const Caso casos[] = {
        {"work still going on", false, true},
        {"work ended while the box was up", true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TMDCore md;
        TMDCore::makeCurrent(&md);
        MDInput(md).bDebbug = false;
        MDInput(md).BloquearTecladoMouse();
        bool livre = false;
        aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *w) {
            livre = !MDInput(md).TecladoMouseBloqueado();
            if (c.trabalhoDesbloqueia)
                MDInput(md).DesbloquearTecladoMouse();
            tecla(w, Qt::Key_Return);
        });
        Untfuncoes::Mensagem(QStringLiteral("Conexão não estabelecida."), QStringLiteral("Conexão recusada"));
        EXPECT_TRUE(livre);
        EXPECT_EQ(MDInput(md).TecladoMouseBloqueado(), c.bloqueadoDepois);
        MDInput(md).DesbloquearTecladoMouse();
        TMDCore::forget(&md);
    }
}

// The back key of a touch keypad takes the last character of a value shown selected (as a
// proposed value is), never the whole value: the sale dialog's keypad and the on-screen keyboard.
TEST(TeclasDialogoVenda, TheBackKeyOfAKeypadTakesOneCharacterOfASelectedValue)
{
    const auto apagar = [](QWidget *janela, QLineEdit *campo, QAbstractButton *tecla) {
        janela->show();
        campo->setFocus();
        campo->selectAll();
        tecla->click();
        return campo->text();
    };
    {
        DialogoVenda d(QStringLiteral("VALOR"));
        auto *campo = new QLineEdit(QStringLiteral("12,50"), d.corpo());
        d.layoutCorpo()->addWidget(campo);
        d.tecladoNumerico(campo, [] {});
        auto *tecla = d.findChild<QAbstractButton *>(QStringLiteral("tecla_apagar"));
        ASSERT_NE(tecla, nullptr);
        EXPECT_EQ(apagar(&d, campo, tecla), QStringLiteral("12,5")) << "sale dialog's keypad";
    }
    {
        QWidget janela;
        auto *layout = new QVBoxLayout(&janela);
        auto *campo = new QLineEdit(QStringLiteral("12,50"), &janela);
        auto *painel = new PainelTeclado(PainelTeclado::Tipo::Numerico, &janela);
        painel->setAlvoPadrao(campo);
        layout->addWidget(campo);
        layout->addWidget(painel);
        QAbstractButton *tecla = nullptr;
        for (QAbstractButton *b : painel->findChildren<QAbstractButton *>())
            if (b->text() == PainelTeclado::teclaApagar())
                tecla = b;
        ASSERT_NE(tecla, nullptr);
        EXPECT_EQ(apagar(&janela, campo, tecla), QStringLiteral("12,5")) << "on-screen keyboard";
    }
}

// Keys held with Alt or Ctrl reach the sale dialog's screen before the field; the dialog's own
// Enter acts only without them; a key nobody takes is typed into the field (Shift for capitals).
TEST(TeclasDialogoVenda, KeysHeldWithAModifierReachTheScreenAndTheRestTheField)
{
    struct Caso
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *tomadas;  // what the screen's modifier handler saw
        bool confirmou;
        const char *texto;    // what the field holds afterwards
    };
    const Caso casos[] = {
        {Qt::Key_G, Qt::AltModifier, "G", false, ""},
        {Qt::Key_Return, Qt::ControlModifier, "Return", false, ""},
        {Qt::Key_Return, Qt::NoModifier, "", true, ""},
        {Qt::Key_A, Qt::ShiftModifier, "A", false, "A"},
        {Qt::Key_5, Qt::NoModifier, "", false, "5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::number(int(c.key), 16).toStdString());
        DialogoVenda d(QStringLiteral("CARTÃO"));
        auto *campo = new QLineEdit(d.corpo());
        d.layoutCorpo()->addWidget(campo);
        QString tomadas;
        bool confirmou = false;
        d.aoConfirmar = [&] { confirmou = true; };
        d.aoTeclaModificada = [&](int key, Qt::KeyboardModifiers m) {
            // (asked again when the field does not take it either)
            tomadas = key == Qt::Key_G ? QStringLiteral("G") : key == Qt::Key_Return ? QStringLiteral("Return") : QStringLiteral("A");
            return key == Qt::Key_G && m == Qt::AltModifier; // the drawer
        };
        d.show();
        campo->setFocus();
        pressionar(campo, c.key, c.mods);
        EXPECT_EQ(tomadas, QString::fromLatin1(c.tomadas));
        EXPECT_EQ(confirmou, c.confirmou);
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.texto));
    }
}

// A field's filter refuses a character whatever modifier is held: typed with Shift it is that
// character (a capital letter stays out of a digits-only field, as a small one does), held with
// Alt, alone or with others, it is a shortcut and types nothing; what the filter takes is typed
// with Shift as without it.
TEST(TeclasDialogoVenda, AKeyTheFieldsFilterRefusesStaysRefusedWhateverModifierIsHeld)
{
    enum class Filtro { Digitos, Valor, Proprio };
    struct Caso
    {
        Filtro filtro;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *texto; // what the field holds afterwards
    };
    const Qt::KeyboardModifiers shiftAlt = Qt::ShiftModifier | Qt::AltModifier, ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const Caso casos[] = {
        {Filtro::Digitos, Qt::Key_A, Qt::NoModifier, ""},  {Filtro::Digitos, Qt::Key_A, Qt::ShiftModifier, ""},
        {Filtro::Digitos, Qt::Key_A, Qt::AltModifier, ""}, {Filtro::Digitos, Qt::Key_A, shiftAlt, ""},
        {Filtro::Digitos, Qt::Key_A, ctrlAlt, ""},         {Filtro::Digitos, Qt::Key_5, Qt::NoModifier, "5"},
        {Filtro::Digitos, Qt::Key_5, Qt::AltModifier, ""}, {Filtro::Valor, Qt::Key_X, Qt::ShiftModifier, ""},
        {Filtro::Valor, Qt::Key_X, Qt::AltModifier, ""},   {Filtro::Valor, Qt::Key_7, Qt::NoModifier, "7"},
        // a screen's own filter (the product code: digits only, by what the key types)
        {Filtro::Proprio, Qt::Key_B, Qt::ShiftModifier, ""}, {Filtro::Proprio, Qt::Key_B, ctrlAlt, ""},
        {Filtro::Proprio, Qt::Key_9, Qt::NoModifier, "9"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(int(c.filtro)).arg(int(c.key), 0, 16).arg(int(c.mods), 0, 16).toStdString());
        DialogoVenda d(QStringLiteral("CÓDIGO"));
        auto *campo = new QLineEdit(d.corpo());
        d.layoutCorpo()->addWidget(campo);
        if (c.filtro == Filtro::Digitos)
            d.aoTecla = DialogoVenda::soDigitos(campo);
        else if (c.filtro == Filtro::Valor)
            d.aoTecla = DialogoVenda::soValor(campo, [campo](QChar ch) { campo->insert(QString(ch)); });
        else
            d.aoTecla = [](int, const QString &t) { return t.size() == 1 && !t.at(0).isDigit(); };
        d.show();
        QApplication::setActiveWindow(&d);
        campo->setFocus();
        ASSERT_TRUE(esperarFoco(campo));
        pressionar(campo, c.key, c.mods);
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.texto));
    }
}

// A sale dialog whose way out ("Cancelar") is disabled cannot be left without a choice: neither
// Esc, nor its title bar's close, nor the window's close leave it, and what the dialog's own Esc
// does (aoCancelar) is not run; with the way out enabled each of them leaves it.
TEST(SaidaDialogoVenda, WithTheWayOutDisabledNothingLeavesTheDialog)
{
    TMDCore md;
    md.iPDV_CODIGO = 1;
    TMDCore::makeCurrent(&md);
    enum class Via { Esc, BarraDeTitulo, Janela };
    for (const bool livre : {false, true})
        for (const bool proprio : {false, true})
            for (const Via via : {Via::Esc, Via::BarraDeTitulo, Via::Janela}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(livre ? "enabled" : "disabled", proprio ? "own Esc" : "reject").arg(int(via)).toStdString());
                DialogoVenda d(QStringLiteral("Status do Pedido"));
                auto *campo = new QLineEdit(d.corpo());
                d.layoutCorpo()->addWidget(campo);
                d.botoesConfirmarCancelar(true, [&d] { d.accept(); });
                auto *cancelar = d.findChild<QPushButton *>(QStringLiteral("btnCancelar"));
                ASSERT_TRUE(cancelar);
                cancelar->setEnabled(livre);
                int cancelou = 0;
                if (proprio)
                    d.aoCancelar = [&] {
                        ++cancelou;
                        d.reject();
                    };
                d.telaCheiaVenda({.fechar = true});
                d.show();
                campo->setFocus();
                if (via == Via::Esc)
                    pressionar(campo, Qt::Key_Escape, Qt::NoModifier);
                else if (via == Via::BarraDeTitulo)
                    d.findChild<QAbstractButton *>(QStringLiteral("btnFecharTitulo"))->click();
                else
                    d.close();
                EXPECT_EQ(d.isVisible(), !livre);
                EXPECT_EQ(cancelou, livre && proprio && via != Via::Janela ? 1 : 0);
            }
    TMDCore::forget(&md);
}

} // namespace
