#include "CaixaFixture.h"

#include "cash/AberturaCaixa.h"
#include "cash/ConsSuprSangria.h"
#include "cash/RelogioCaixa.h"
#include "cash/ui/TfrmAberturaCaixa.h"
#include "cash/ui/TfrmConsSituPDV.h"
#include "cash/ui/TfrmConsSuprSangria.h"
#include "cash/ui/TfrmData.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QStringListModel>
#include <QImage>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "support/Modal.h"

namespace {

// Runs acao on the modal dialog of type T once it is up; the dialog is closed afterwards when
// the action left it open, so a failed check never leaves the test waiting.
template <typename T>
void quandoAbrir(std::function<void(T *)> acao)
{
    aoAbrirModal([acao](QWidget *w) {
        auto *d = qobject_cast<T *>(w);
        if (!d) {
            ADD_FAILURE() << "another dialog opened: " << w->objectName().toStdString();
            if (auto *q = qobject_cast<QDialog *>(w))
                q->reject();
            return;
        }
        acao(d);
        if (d->isVisible())
            d->reject();
    });
}

TEST(TfrmDataTest, ConfirmsATypedDateAndCancelKeepsTheOldOne)
{
    QDate d(2020, 1, 1);
    quandoAbrir<TfrmData>([](TfrmData *f) {
        EXPECT_EQ(f->dedData->text(), "//"); // the date passed in is not shown
        f->dedData->setText("14/05/2026");
        tecla(f, Qt::Key_F5);
    });
    ASSERT_TRUE(TfrmData::ExibirForm(d));
    EXPECT_EQ(d, QDate(2026, 5, 14));
    quandoAbrir<TfrmData>([](TfrmData *f) { tecla(f, Qt::Key_F6); });
    EXPECT_FALSE(TfrmData::ExibirForm(d));
    EXPECT_EQ(d, QDate(2026, 5, 14));
}

// Enter in the date only moves to the confirmation; a second Enter there confirms.
TEST(TfrmDataTest, EnterInTheDateMovesToConfirmWithoutConfirming)
{
    QDate d(2020, 1, 1);
    quandoAbrir<TfrmData>([](TfrmData *f) {
        f->activateWindow();
        ASSERT_TRUE(esperarAte([f] { return f->isActiveWindow(); }));
        f->dedData->setFocus();
        f->dedData->setText("14/05/2026");
        tecla(f, Qt::Key_Return);
        EXPECT_TRUE(f->isVisible());
        ASSERT_TRUE(f->focusWidget());
        EXPECT_EQ(f->focusWidget()->objectName(), "btConfirmar");
        tecla(f, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmData::ExibirForm(d));
    EXPECT_EQ(d, QDate(2026, 5, 14));
}

TEST_F(CaixaFixture, LookUpListsOnlyThisOpeningWithCancelledRows)
{
    md.dCAI_DATA = hoje();
    md.iCAI_ABERTURA = 1;
    int n = 9;
    prompter.esperarMensagem("Não há lançamento.");
    EXPECT_FALSE(TfrmConsSuprSangria::ExibirForm("SUP", n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(prompter.contem("Não há lançamento."));
    for (auto [c, pdv, abe, canc] : {std::tuple{1, 1, 1, "N"}, std::tuple{2, 1, 1, "S"}, std::tuple{3, 2, 1, "N"}, std::tuple{4, 1, 2, "N"}})
        executar("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, SAN_HISTORICO, SAN_CANCELADA) "
                 "VALUES (1, :D, :C, :P, :A, 12.5, 'Retirada', :X)",
                 {{"D", hoje()}, {"C", c}, {"P", pdv}, {"A", abe}, {"X", canc}});
    const auto lista = ConsSuprSangria::Listar("SAN");
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[1].Canc(), "SIM");
    EXPECT_EQ(lista[0].Canc(), "NÃO");
    quandoAbrir<TfrmConsSuprSangria>([](TfrmConsSuprSangria *f) {
        f->grdCons->selectRow(1);
        tecla(f, Qt::Key_Return);
    });
    EXPECT_TRUE(TfrmConsSuprSangria::ExibirForm("SAN", n));
    EXPECT_EQ(n, 2);
}

// Touching either filter field of the situation panel starts a new filter.
TEST_F(CaixaFixture, SituationPanelFilterStartsAfreshWhenAFieldIsTouched)
{
    TfrmConsSituPDV f;
    for (QLineEdit *campo : {f.edtCodiPDV, f.edtDescPDV}) {
        f.edtCodiPDV->setText(QStringLiteral("12"));
        f.edtDescPDV->setText(QStringLiteral("CAIXA"));
        QMouseEvent toque(QEvent::MouseButtonPress, QPointF(2, 2), campo->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(campo, &toque);
        EXPECT_TRUE(f.edtCodiPDV->text().isEmpty()) << campo->objectName().toStdString();
        EXPECT_TRUE(f.edtDescPDV->text().isEmpty()) << campo->objectName().toStdString();
    }
}

// The situation panel's description list is asked again at every key typed in the field.
TEST_F(CaixaFixture, SituationPanelDescriptionListFollowsEachKey)
{
    for (auto [codigo, nome] : {std::pair{7, "VARANDA NORTE"}, std::pair{8, "VARANDA SUL"}})
        executar(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, :C, :N)"),
                 {{"C", codigo}, {"N", QString::fromLatin1(nome)}});
    TfrmConsSituPDV f;
    auto *lista = qobject_cast<QStringListModel *>(f.edtDescPDV->completer()->model());
    ASSERT_NE(lista, nullptr);
    struct Caso
    {
        const char *digitado;
        QStringList mostrada;
    };
    const Caso casos[] = {
        {"VARANDA", {"TODOS", "VARANDA NORTE", "VARANDA SUL"}},
        {"VARANDA N", {"TODOS", "VARANDA NORTE"}},
        {"VARANDA X", {"Nenhum resultado encontrado."}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        f.edtDescPDV->clear();
        digitar(f.edtDescPDV, QString::fromLatin1(c.digitado));
        EXPECT_EQ(f.edtDescPDV->text(), QString::fromLatin1(c.digitado));
        EXPECT_EQ(lista->stringList(), c.mostrada);
    }
    // Touching the field (a touch terminal has no keys to type with) empties the filters and opens
    // the whole list.
    f.show();
    QMouseEvent toque(QEvent::MouseButtonPress, QPointF(5, 5), f.edtDescPDV->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.edtDescPDV, &toque);
    EXPECT_TRUE(f.edtDescPDV->text().isEmpty());
    EXPECT_TRUE(f.edtCodiPDV->text().isEmpty());
    for (const char *d : {"TODOS", "VARANDA NORTE", "VARANDA SUL"})
        EXPECT_TRUE(lista->stringList().contains(QString::fromLatin1(d))) << d;
    EXPECT_TRUE(esperarAte([&f] { return f.edtDescPDV->completer()->popup()->isVisible(); }));
}

TEST_F(CaixaFixture, OpeningScreenOpensTheCounterTerminal)
{
    // The product wizard opens once the opening's form has closed, never over it.
    Gancho<void()> &assistente = AberturaServicos::instancia().configProdutoGeral;
    const Gancho<void()> antes = assistente;
    QStringList assistenteSobre;
    quandoAbrir<TfrmAberturaCaixa>([this, &assistente, &assistenteSobre](TfrmAberturaCaixa *f) {
        assistente = [f, &assistenteSobre] { assistenteSobre << (f->isVisible() ? "formulário aberto" : "menu"); };
        EXPECT_EQ(f->cedPDV->text(), "01");
        EXPECT_EQ(f->dedData->text(), hoje().toString("dd/MM/yyyy"));
        // The operator leaves the terminal field: it is checked and confirming becomes possible.
        f->cedPDV->setFocus();
        ASSERT_TRUE(f->cedPDV->hasFocus());
        tecla(f, Qt::Key_Return);
        EXPECT_TRUE(esperarAte([f] { return f->btConfirma->isEnabled(); }));
        f->cbxOperador->setCurrentIndex(f->cbxOperador->findText("OPERADOR DE CAIXA"));
        f->ccyFundoInicial->setText("200,50");
        prompter.responder(true, "Confirma a abertura de caixa?");
        prompter.esperarMensagem("Aguarde, abrindo o dia no ECF...")
            .esperarMensagem(kAberturaRealizada);
        tecla(f, Qt::Key_F5);
    });
    ASSERT_FALSE(md.dCAI_DATA.isValid());
    EXPECT_TRUE(TfrmAberturaCaixa::ExibirForm());
    assistente = antes;
    EXPECT_EQ(assistenteSobre, QStringList{"menu"});
    // The module knows the new cash day, for the title bars.
    EXPECT_EQ(md.dCAI_DATA, hoje());
    EXPECT_EQ(md.iCAI_ABERTURA, 1);
    EXPECT_EQ(ler("SELECT CAI_VLRINICIAL FROM CAIXA").asCurrency(), Currency::fromString("200.5"));
    EXPECT_EQ(ler("SELECT CAI_OPERADOR FROM CAIXA").asInteger(), 2);
    EXPECT_EQ(ecf.aberturas, QStringList{"200,50"});
}

// A fund that is no amount is refused before anything is asked or written: the operator is told,
// the field keeps the text and the focus, and a corrected fund then opens the cash register, with
// Enter on the focused confirmation button.
TEST_F(CaixaFixture, OpeningScreenRefusesAMalformedFund)
{
    quandoAbrir<TfrmAberturaCaixa>([this](TfrmAberturaCaixa *f) {
        f->activateWindow();
        f->cedPDV->setFocus();
        QApplication::processEvents();
        tecla(f, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(f->btConfirma->isEnabled());
        f->cbxOperador->setCurrentIndex(f->cbxOperador->findText("OPERADOR DE CAIXA"));
        for (const char *fundo : {"1,2,3", ",", "12,,5"}) {
            prompter.limpar();
            f->btConfirma->setFocus();
            f->ccyFundoInicial->setText(fundo);
            prompter.esperarMensagem("Valor de \"Fundo inicial de troco\" inválido");
            tecla(f, Qt::Key_F5); // no confirmation is scripted: asking it fails the test
            EXPECT_EQ(prompter.textos(), QStringList{"Valor de \"Fundo inicial de troco\" inválido"}) << fundo;
            EXPECT_TRUE(f->isVisible()) << fundo;
            EXPECT_EQ(f->ccyFundoInicial->text(), fundo);
            EXPECT_EQ(f->focusWidget(), f->ccyFundoInicial) << fundo;
        }
        f->ccyFundoInicial->setText("75,5");
        prompter.responder(true, "Confirma a abertura de caixa?");
        prompter.esperarMensagem("Aguarde, abrindo o dia no ECF...").esperarMensagem(kAberturaRealizada);
        // Enter on the focused "Confirmar [F5]" confirms, as F5 does.
        f->btConfirma->setFocus();
        tecla(f, Qt::Key_Return);
        if (f->isVisible()) {
            ADD_FAILURE() << "Enter on the focused confirmation left the screen open, focus on "
                          << (f->focusWidget() ? f->focusWidget()->objectName().toStdString() : "nothing");
            tecla(f, Qt::Key_F5);
        }
    });
    EXPECT_TRUE(TfrmAberturaCaixa::ExibirForm());
    EXPECT_EQ(ler("SELECT CAI_VLRINICIAL FROM CAIXA").asCurrency(), Currency::fromString("75.5"));
    EXPECT_EQ(ecf.aberturas, QStringList{"75,50"});
}

TEST_F(CaixaFixture, TerminalSearchFillsTheTerminalFieldAndChecksIt)
{
    quandoAbrir<TfrmAberturaCaixa>([](TfrmAberturaCaixa *f) {
        f->cedPDV->clear();
        aoAbrirModal("frmPesquisar", [](QWidget *w) {
            digitar(w, "Cai");
            tecla(w, Qt::Key_Return);
        });
        tecla(f, Qt::Key_F2);
        EXPECT_EQ(f->cedPDV->text(), "01");
        EXPECT_TRUE(f->btConfirma->isEnabled());
    });
    EXPECT_FALSE(TfrmAberturaCaixa::ExibirForm());
}

// The time of an opening being prepared follows the clock until it is confirmed, and the opening
// takes the time of the confirmation.
TEST_F(CaixaFixture, OpeningScreenClockRunsUntilTheConfirmation)
{
    QDateTime agora(hoje(), QTime(10, 0));
    Caixa::DefinirRelogio([&agora] { return agora; });
    quandoAbrir<TfrmAberturaCaixa>([this, &agora](TfrmAberturaCaixa *f) {
        f->cedPDV->setFocus();
        tecla(f, Qt::Key_Return); // the terminal is checked when the operator leaves its field
        ASSERT_TRUE(esperarAte([f] { return f->btConfirma->isEnabled(); }));
        EXPECT_EQ(f->pnlHora->text(), "10:00");
        auto *relogio = f->findChild<QTimer *>("tmrHora");
        ASSERT_TRUE(relogio);
        EXPECT_TRUE(relogio->isActive());
        agora = QDateTime(hoje(), QTime(10, 7, 30));
        f->atualizarHora();
        EXPECT_EQ(f->pnlHora->text(), "10:07");
        f->cbxOperador->setCurrentIndex(f->cbxOperador->findText("OPERADOR DE CAIXA"));
        prompter.responder(true, "Confirma a abertura de caixa?");
        prompter.esperarMensagem("Aguarde, abrindo o dia no ECF...").esperarMensagem(kAberturaRealizada);
        tecla(f, Qt::Key_F5);
    });
    EXPECT_TRUE(TfrmAberturaCaixa::ExibirForm());
    EXPECT_EQ(ler("SELECT CAI_HRABERTURA FROM CAIXA").asTime(), QTime(10, 7, 30));
}

// An opening already made shows the time it was made; the clock leaves it alone.
TEST_F(CaixaFixture, OpeningScreenKeepsTheTimeOfAnOpeningAlreadyMade)
{
    abrirDia(hoje());
    abrirCaixa(hoje(), 1, 1, "A", Currency(30));
    executar("UPDATE CAIXA SET CAI_HRABERTURA = '08:15:00'");
    prompter.responder(false, "O caixa está aberto.\rDeseja realizar a redução do caixa neste momento?");
    quandoAbrir<TfrmAberturaCaixa>([](TfrmAberturaCaixa *f) {
        EXPECT_FALSE(f->btConfirma->isEnabled());
        EXPECT_EQ(f->pnlHora->text(), "08:15");
        f->atualizarHora();
        EXPECT_EQ(f->pnlHora->text(), "08:15");
    });
    EXPECT_FALSE(TfrmAberturaCaixa::ExibirForm());
}

// The operator list says what to do while nobody is chosen, and says so when nobody can be; the
// form fits a 1024x768 display.
TEST_F(CaixaFixture, OpeningScreenPromptsForTheOperatorAndFitsSmallDisplays)
{
    for (const bool semOperador : {false, true}) {
        SCOPED_TRACE(semOperador ? "no cash operator" : "operators");
        if (semOperador)
            executar("UPDATE CADFUNCIONARIO SET FUN_OPERADORCX = 'N'");
        quandoAbrir<TfrmAberturaCaixa>([semOperador](TfrmAberturaCaixa *f) {
            EXPECT_EQ(f->cbxOperador->currentIndex(), -1);
            EXPECT_EQ(f->cbxOperador->count() == 0, semOperador);
            EXPECT_EQ(f->cbxOperador->placeholderText(),
                      semOperador ? "Nenhum operador de caixa cadastrado" : "Selecione o operador");
            const QSize minimo = f->minimumSizeHint();
            EXPECT_LE(minimo.width(), 1024);
            EXPECT_LE(minimo.height(), 768);
            // Short fields stay short on a wide display.
            f->setWindowState(Qt::WindowNoState);
            f->resize(1920, 1080);
            QApplication::processEvents();
            EXPECT_LT(f->cedPDV->width(), 120);
            EXPECT_LT(f->ccyFundoInicial->width(), 240);
            EXPECT_LT(f->cbxOperador->width(), 960);
        });
        EXPECT_FALSE(TfrmAberturaCaixa::ExibirForm());
    }
}

struct CasoEnterAbertura
{
    const char *nome;
    const char *terminal;        // what the terminal field holds when the walk starts
    std::vector<const char *> passos; // where the focus lands after each Enter, from the terminal
    bool confirma = false;       // one more Enter, on "Confirmar [F5]", confirms
};

class EnterAberturaTest : public CaixaFixture, public ::testing::WithParamInterface<CasoEnterAbertura>
{
};

// Each Enter moves exactly one field forward, in the order the fields show: terminal, date,
// operator, initial fund, then the confirmation when the terminal passed its check, where Enter
// confirms as F5 does (no operator chosen: refused with its message, nothing opened); without a
// terminal the initial fund keeps the focus.
TEST_P(EnterAberturaTest, EnterMovesOneFieldForward)
{
    const CasoEnterAbertura &c = GetParam();
    quandoAbrir<TfrmAberturaCaixa>([this, &c](TfrmAberturaCaixa *f) {
        f->activateWindow();
        ASSERT_TRUE(esperarAte([f] { return f->isActiveWindow(); }));
        f->cedPDV->setFocus();
        f->cedPDV->setText(c.terminal);
        ASSERT_EQ(f->focusWidget(), f->cedPDV);
        // Where a widget shows on the form, top to bottom.
        auto altura = [f](QWidget *w) { return w->mapTo(f, QPoint(0, w->height() / 2)).y(); };
        int ultimaAltura = altura(f->cedPDV);
        for (size_t i = 0; i < c.passos.size(); ++i) {
            tecla(f, Qt::Key_Return);
            ASSERT_TRUE(f->focusWidget()) << "Enter " << i + 1;
            EXPECT_EQ(f->focusWidget()->objectName().toStdString(), c.passos[i]) << "Enter " << i + 1;
            EXPECT_GE(altura(f->focusWidget()), ultimaAltura) << "Enter " << i + 1 << " went back up the form";
            ultimaAltura = altura(f->focusWidget());
        }
        if (c.confirma) {
            prompter.esperarMensagem("Selecione o Operador");
            tecla(f, Qt::Key_Return);
            EXPECT_TRUE(prompter.contem("Selecione o Operador"));
            EXPECT_TRUE(f->isVisible());
        }
    });
    EXPECT_FALSE(TfrmAberturaCaixa::ExibirForm());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CAIXA").asInteger(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ordem, EnterAberturaTest,
    ::testing::Values(CasoEnterAbertura{"ValidTerminal", "01", {"dedData", "cbxOperador", "ccyFundoInicial", "btConfirma"}, true},
                      CasoEnterAbertura{"NoTerminal", "", {"dedData", "cbxOperador", "ccyFundoInicial", "ccyFundoInicial"}}),
    [](const auto &info) { return std::string(info.param.nome); });

// Whether the widget shows a colour close to c somewhere.
bool mostraCor(QWidget *w, const QColor &c)
{
    const QImage img = w->grab().toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (qAbs(p.red() - c.red()) < 24 && qAbs(p.green() - c.green()) < 24 && qAbs(p.blue() - c.blue()) < 24)
                return true;
        }
    return false;
}

struct CasoTelaAbertura
{
    const char *nome;
    bool homologacao;
    bool menuFiscal;
};

class TelaAberturaTest : public CaixaFixture, public ::testing::WithParamInterface<CasoTelaAbertura>
{
};

// Homologation paints the initial fund's label and edit maroon; the footer's fiscal-menu button
// shows only when this terminal uses the fiscal menu.
TEST_P(TelaAberturaTest, HomologationFundAndFiscalMenuButton)
{
    const CasoTelaAbertura &c = GetParam();
    md.gb_SISTHMLG = c.homologacao;
    md.gb_ExibMenuFisc = c.menuFiscal;
    quandoAbrir<TfrmAberturaCaixa>([&c](TfrmAberturaCaixa *f) {
        const QColor marrom(0x80, 0x00, 0x00);
        EXPECT_EQ(mostraCor(f->lblFundoInicial, marrom), c.homologacao);
        EXPECT_EQ(mostraCor(f->ccyFundoInicial, marrom), c.homologacao);
        auto *botao = f->pnlRodape->findChild<QPushButton *>("btnMenuFiscal");
        ASSERT_TRUE(botao);
        EXPECT_EQ(botao->isVisible(), c.menuFiscal);
    });
    EXPECT_FALSE(TfrmAberturaCaixa::ExibirForm());
}

INSTANTIATE_TEST_SUITE_P(Modos, TelaAberturaTest,
                         ::testing::Values(CasoTelaAbertura{"Normal", false, false},
                                           CasoTelaAbertura{"HomologationWithFiscalMenu", true, true},
                                           CasoTelaAbertura{"FiscalMenuOnly", false, true}),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
