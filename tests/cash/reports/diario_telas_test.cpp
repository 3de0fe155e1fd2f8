// The cash report dialogs of the operational menu, driven offscreen: the daily cash report, the
// partial view of an open opening, the per-opening report, the reprint of a reduction and the
// integration files.
#include "DiarioFixture.h"

#include "cash/reports/DialogosRelatorio.h"
#include "cash/ui/TelaAberturaRelatorio.h"
#include "cash/ui/TfrmCaixaDiario.h"
#include "cash/ui/TfrmGeraArquInte.h"
#include "cash/ui/TfrmReimpressaoReducao.h"
#include "core/ArquivoAtomico.h"
#include "kit/ShellHooks.h"
#include "support/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace RelatorioCaixa;

namespace {

// Every dialog test has the same shape. aoAbrirModal() registers a handler for a dialog's name,
// then the static ExibirForm() opens that dialog and the handler drives it from inside. A dialog
// opened by another one, such as the report viewer, needs its own handler registered before the
// key or click that opens it. An ASSERT inside a handler leaves only the handler, so the checks
// after ExibirForm() still run.
class TelasRelatorioTeste : public DiarioFixture
{
protected:
    // The base set-up comes first because the statements below need its database. The user, the
    // screen rows and the permissions must agree with md.sUSU_NOME, since the screens' access is
    // tested through them.
    void SetUp() override
    {
        DiarioFixture::SetUp();
        executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
        // Each screen starts at access level 2, with which the tests may print and export. The
        // integration test later lowers one screen to level 1 and expects the generation to be
        // refused.
        for (const char *tela :
             {"frmCaixaDiario", "frmCaixaPorAbertura", "frmVisualCaixaParcial", "frmGeraArquInte", "frmReimpressaoReducao"}) {
            executar(QStringLiteral("INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES (:F, :F)"), {{"F", QString::fromLatin1(tela)}});
            nivel(tela, "2");
        }
        // UPDATE OR INSERT gives store 1 this name whether or not the row is already there, where
        // a plain INSERT could meet a duplicate key.
        executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'RESTAURANTE TESTE') "
                                "MATCHING (LOJ_CODIGO)"));
        md.sUSU_NOME = QStringLiteral("GERENTE");
        // Report files go to the test's own temporary folder, which lets a test check that the
        // viewer's file is gone afterwards.
        md.sPathTMPRelatorio = pasta.path();
    }
    // Sets the access level of GERENTE in store 1. The row is matched by store, user and screen,
    // so a second call replaces the level instead of adding a row, and a test may change it
    // halfway. A test with a second store has to insert that store's permission itself.
    void nivel(const char *tela, const char *n)
    {
        executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                                "VALUES (1, 'GERENTE', :F, :N) MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"),
                 {{"F", QString::fromLatin1(tela)}, {"N", QString::fromLatin1(n)}});
    }
    // Reads the next report viewer and closes it.
    void lerVisualizador(QString &texto, QString &titulo)
    {
        // Nothing is read at the time of the call: the strings are filled when the viewer opens.
        // Call it before the key that asks for the report, and keep both strings alive until then,
        // as they are captured by reference. The Escape at the end closes the viewer and lets the
        // dialog below go on.
        aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [&texto, &titulo](QWidget *w) {
            // The widgets are found by object name and used without a null check, so renaming them
            // in the viewer breaks the tests here.
            texto = w->findChild<QPlainTextEdit *>(QStringLiteral("reRelatorio"))->toPlainText();
            titulo = w->findChild<QLabel *>(QStringLiteral("lbTitulo"))->text();
            tecla(w, Qt::Key_Escape);
        });
    }
    // Runs a counting query with :D bound to dia(), so it serves only for figures of that day.
    int contar(const QString &sql)
    {
        return int(ler(sql, {{"D", dia()}}).asInteger());
    }
};

// The first F6 is refused and leaves the focus on the date; the second round goes from the date to
// the terminal by Enter and ends in the viewer. The figures must be those of terminal 2 alone.
TEST_F(TelasRelatorioTeste, DailyReportRefusesADayWithoutClosedCashThenShowsTheChosenTerminal)
{
    QString texto, titulo;
    aoAbrirModal(QStringLiteral("frmCaixaDiario"), [&](QWidget *w) {
        auto *frm = static_cast<TfrmCaixaDiario *>(w);
        EXPECT_FALSE(frm->cbxLoja->isEnabled()) << "one store: chosen already";
        EXPECT_TRUE(frm->dedData->hasFocus());
        // The day before has no closed cash; letters do not enter the terminal field.
        digitar(frm->dedData, dia().addDays(-1).toString(QStringLiteral("ddMMyyyy")));
        // The expected message is queued before the key, because the key's handling already asks
        // the prompter. The date typed is 09/03/2026, one day before the known movement.
        prompter->esperarMensagem(QStringLiteral("Não há caixa fechado nesta data."));
        tecla(frm, Qt::Key_F6);
        EXPECT_TRUE(frm->dedData->hasFocus());
        // The refused date is still in the field and has to go before 10032026 is typed.
        frm->dedData->clear();
        digitar(frm->dedData, dia().toString(QStringLiteral("ddMMyyyy")));
        tecla(frm->dedData, Qt::Key_Return);
        // Of the two keys typed only the digit stays: "x2" leaves "2", which is then the terminal
        // asked for.
        digitar(frm->edtPDV, QStringLiteral("x2"));
        EXPECT_EQ(frm->edtPDV->text(), QStringLiteral("2"));
        lerVisualizador(texto, titulo);
        // Answering no to printing still shows the report: it goes to the viewer, whose handler is
        // registered just above.
        prompter->responder(false, QStringLiteral("Confirma impressão do Caixa Diário?"));
        // Enter on the terminal confirms like F6 does from anywhere in the form.
        tecla(frm->edtPDV, Qt::Key_Return);
        tecla(frm, Qt::Key_F7);
    });
    // Returns only when the handler above has closed the dialog with F7, so the strings can be
    // checked from here on.
    TfrmCaixaDiario::ExibirForm();
    EXPECT_EQ(titulo, QStringLiteral("Caixa Diário"));
    // The line ends on both sides pin the whole line, so a terminal 20 or a longer heading would
    // not pass for terminal 2.
    EXPECT_TRUE(texto.contains(QStringLiteral("\n PDV: 2\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Faturamento Bruto:      40,00")));
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("CAIXADIARIO.TXT")))) << "the viewer's file is removed";
}

// Uses the rules class without its dialog. Confirmar() returns the field that should get the
// focus: the terminal when it is unknown, the date when the day has no closed cash or is no valid
// date.
TEST_F(TelasRelatorioTeste, DailyReportTellsAnUnregisteredTerminalAndATerminalWithoutClosedCash)
{
    CaixaDiarioRegras r;
    // Entering and choosing the store come before Confirmar(), in the order the screen follows.
    ASSERT_TRUE(r.Entrar());
    ASSERT_TRUE(r.EscolherLoja(1));
    prompter->esperarMensagem(QStringLiteral("PDV não cadastrado."));
    EXPECT_EQ(r.Confirmar(dia().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("7")), CaixaDiarioRegras::Foco::PDV);
    // With terminal 7 registered, the same call gets past the first refusal and stops at the next
    // one: the terminal exists but has no closed cash that day, so the focus goes to the date.
    executar(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, 7, 'CAIXA 7', 'S')"));
    prompter->esperarMensagem(QStringLiteral("Não há caixa fechado nesta data."));
    EXPECT_EQ(r.Confirmar(dia().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("7")), CaixaDiarioRegras::Foco::Data);
    prompter->esperarMensagem(QStringLiteral("Data Inválida."));
    // 31/02/2026 has the right shape but is not a calendar day. The empty terminal draws no
    // message of its own.
    EXPECT_EQ(r.Confirmar(QStringLiteral("31/02/2026"), QString()), CaixaDiarioRegras::Foco::Data);
}

TEST_F(TelasRelatorioTeste, PartialViewShowsTheOpenOpeningWhileASaleIsOpenAndChangesNothing)
{
    // Marks the day as open. Without this the partial view refuses to enter, as
    // PartialViewWithoutAnOpenDaySaysSo shows.
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'S' WHERE CAI_DATA = :D"), {{"D", dia()}});
    // Written in lower case on purpose of the check: the sales figure must appear here just as in
    // the Tab test, which stores a capital "S".
    definirConfig(QStringLiteral("CFG_REDCXEXIBVLR"), QStringLiteral("s"));
    // A sale still open in the open opening: the view leaves it out and leaves it open.
    venda(32, 1, 99, {}, QStringLiteral("A"), 2);
    // Together with its sale row this puts 99,00 into opening 2 while the sale is still open. Were
    // it counted, the gross sales would read 169,00 instead of 70,00.
    item(32, 1, 20, 1, 1, 99);
    // Both counts are taken before and after the view. They must start at 1, or finding them
    // unchanged at the end would say little about the opening and the sale staying open.
    const QString estado = QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE CAI_DATA = :D AND CAI_SITUACAO = 'A'");
    const QString abertas = QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE CAI_DATA = :D AND VEN_SITUACAO = 'A'");
    ASSERT_EQ(contar(estado), 1);
    ASSERT_EQ(contar(abertas), 1);
    QString texto, titulo;
    aoAbrirModal(QStringLiteral("frmVisualCaixaParcial"), [&](QWidget *w) {
        // The cast is unchecked, so the dialog name given to aoAbrirModal() must belong to a
        // TelaAberturaRelatorio. The partial view and the per-opening report both do.
        auto *frm = static_cast<TelaAberturaRelatorio *>(w);
        EXPECT_EQ(frm->cbxPDV->count(), 1) << "only terminal 1 has an open opening";
        EXPECT_EQ(frm->lblData->text(), QStringLiteral("10/03/2026"));
        // Enter on the terminal fills the opening list. Opening 1 is closed, so opening 2 is the
        // only entry.
        tecla(frm->cbxPDV, Qt::Key_Return);
        ASSERT_EQ(frm->cbxAbertura->count(), 1);
        EXPECT_EQ(frm->cbxAbertura->currentData().toInt(), 2);
        // the opening's figures while it is chosen (the report clears them for the next look)
        ASSERT_TRUE(frm->MostrarAbertura());
        // Only the end of the text is compared, which leaves whatever stands before the amount
        // free.
        EXPECT_TRUE(frm->ccyVendaBruta->text().endsWith(QStringLiteral("70,00"))) << frm->ccyVendaBruta->text().toStdString();
        lerVisualizador(texto, titulo);
        prompter->responder(true, QStringLiteral("Confirma a visualização de caixa?"));
        // In the partial view Enter on the opening is also the confirmation: it asks the question
        // and opens the viewer before it returns.
        tecla(frm->cbxAbertura, Qt::Key_Return);
        // Back on the terminal (the dialog's focus field once the viewer has gone), which clears
        // the opening for the next view.
        EXPECT_EQ(frm->focusWidget(), frm->cbxPDV);
        // focusWidget() above names the dialog's own focus child even when its window is not the
        // active one, which hasFocus() would require. The list is empty because going back to the
        // terminal drops the opening just shown.
        EXPECT_EQ(frm->cbxAbertura->count(), 0);
        EXPECT_TRUE(frm->ccyVendaBruta->text().isEmpty());
        tecla(frm, Qt::Key_F7);
    });
    TfrmVisualCaixaParcial::ExibirForm();
    EXPECT_EQ(titulo, QStringLiteral("Caixa Parcial"));
    EXPECT_TRUE(texto.contains(QStringLiteral("CAIXA PARCIAL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Faturamento Bruto:      70,00"))) << texto.toStdString();
    // The view is read-only: the opening is still open, and so is sale 32.
    EXPECT_EQ(contar(estado), 1);
    EXPECT_EQ(contar(abertas), 1);
}

// The mouse path differs from the keyboard path at its end: choosing an opening in the list only
// reads it, and the question comes with the click on "Confirmar".
TEST_F(TelasRelatorioTeste, PartialViewIsUsedWithTheMouseFromTheTerminalToTheReport)
{
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'S' WHERE CAI_DATA = :D"), {{"D", dia()}});
    QString texto, titulo;
    aoAbrirModal(QStringLiteral("frmVisualCaixaParcial"), [&](QWidget *w) {
        auto *frm = static_cast<TelaAberturaRelatorio *>(w);
        ASSERT_EQ(frm->cbxPDV->count(), 1);
        EXPECT_EQ(frm->cbxAbertura->count(), 0);
        // A click on the terminal list and on its one entry: the list delivers the choice.
        frm->cbxPDV->setFocus(Qt::MouseFocusReason);
        // QComboBox emits activated() for a choice made by the user, not for setCurrentIndex(), so
        // the signal is emitted here to stand for the click on entry 0.
        emit frm->cbxPDV->activated(0);
        ASSERT_EQ(frm->cbxAbertura->count(), 1) << "choosing the terminal offers its open openings";
        EXPECT_EQ(frm->cbxAbertura->currentData().toInt(), 2);
        frm->cbxAbertura->setFocus(Qt::MouseFocusReason);
        // Choosing the opening reads its hour and operator and enables the button. No answer is
        // queued yet, since no question is due at this point.
        emit frm->cbxAbertura->activated(0);
        EXPECT_EQ(frm->pnlHora->text(), QStringLiteral("19:00"));
        EXPECT_FALSE(frm->pnlOperador->text().isEmpty());
        ASSERT_TRUE(frm->btnConfirmar->isEnabled());
        // Nothing is shown until the operator clicks "Confirmar".
        EXPECT_TRUE(titulo.isEmpty());
        // The viewer's handler and the answer must both be in place before click(), which runs the
        // whole report before it returns.
        lerVisualizador(texto, titulo);
        prompter->responder(true, QStringLiteral("Confirma a visualização de caixa?"));
        frm->btnConfirmar->click();
        frm->btnFechar->click();
    });
    TfrmVisualCaixaParcial::ExibirForm();
    EXPECT_EQ(titulo, QStringLiteral("Caixa Parcial"));
    EXPECT_TRUE(texto.contains(QStringLiteral("CAIXA PARCIAL")));
}

// The partial view by Tab alone: leaving "PDV" lists the terminal's open openings, leaving
// "Abertura" reads the chosen one; entering "PDV" again clears both.
TEST_F(TelasRelatorioTeste, PartialViewListsAndReadsTheOpeningWhenTheFieldsAreLeft)
{
    // The day must be open for the dialog to appear at all.
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'S' WHERE CAI_DATA = :D"), {{"D", dia()}});
    definirConfig(QStringLiteral("CFG_REDCXEXIBVLR"), QStringLiteral("S"));
    // Set as the handler's last step before closing. If the handler never ran or stopped early,
    // the check after ExibirForm() fails instead of passing with nothing tested.
    bool percorreu = false;
    aoAbrirModal(QStringLiteral("frmVisualCaixaParcial"), [&](QWidget *w) {
        auto *frm = static_cast<TelaAberturaRelatorio *>(w);
        EXPECT_TRUE(frm->cbxPDV->hasFocus());
        tecla(frm->cbxPDV, Qt::Key_Tab);
        EXPECT_EQ(frm->cbxAbertura->count(), 1) << "leaving the terminal lists its open openings";
        EXPECT_TRUE(frm->cbxAbertura->hasFocus());
        // Listing the openings does not read one: the hour stays empty until the focus leaves the
        // opening field.
        EXPECT_TRUE(frm->pnlHora->text().isEmpty());
        tecla(frm->cbxAbertura, Qt::Key_Tab);
        EXPECT_EQ(frm->pnlHora->text(), QStringLiteral("19:00")) << "leaving the opening reads it";
        EXPECT_TRUE(frm->ccyVendaBruta->text().endsWith(QStringLiteral("70,00"))) << frm->ccyVendaBruta->text().toStdString();
        EXPECT_FALSE(frm->cbxAbertura->hasFocus());
        // Moving the focus back, without any key on the lists, is enough to clear the openings and
        // the figures read from them.
        frm->cbxPDV->setFocus(Qt::BacktabFocusReason);
        EXPECT_EQ(frm->cbxAbertura->count(), 0) << "entering the terminal clears its openings";
        EXPECT_TRUE(frm->pnlHora->text().isEmpty());
        percorreu = true;
        tecla(frm, Qt::Key_F7);
    });
    TfrmVisualCaixaParcial::ExibirForm();
    EXPECT_TRUE(percorreu);
}

// The partial view's frame: after a report the cashier is back on the terminal list with the
// opening list and its figures cleared for the next look; the status line opens the fiscal menu
// (as F12 does) and the title bar's close button closes the view.
TEST_F(TelasRelatorioTeste, PartialViewReturnsToAClearedTerminalAndHasItsStatusLineAndCloseButton)
{
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'S' WHERE CAI_DATA = :D"), {{"D", dia()}});
    int menus = 0;
    // The counter goes up once for each time the fiscal menu is asked for, by click or by F12.
    Untfuncoes::RegistrarMenuFiscal([&menus] { ++menus; });
    bool fechou = false;
    aoAbrirModal(QStringLiteral("frmVisualCaixaParcial"), [&](QWidget *w) {
        auto *frm = static_cast<TelaAberturaRelatorio *>(w);
        tecla(frm->cbxPDV, Qt::Key_Return);
        ASSERT_EQ(frm->cbxAbertura->count(), 1);
        QString texto, titulo;
        lerVisualizador(texto, titulo);
        prompter->responder(true, QStringLiteral("Confirma a visualização de caixa?"));
        tecla(frm->cbxAbertura, Qt::Key_Return);
        // Confirms that the report was really shown. Otherwise the empty fields below could simply
        // never have been filled.
        ASSERT_EQ(titulo, QStringLiteral("Caixa Parcial"));
        EXPECT_EQ(frm->focusWidget(), frm->cbxPDV);
        EXPECT_EQ(frm->cbxAbertura->count(), 0);
        EXPECT_TRUE(frm->pnlHora->text().isEmpty());
        EXPECT_TRUE(frm->ccyFundoInicial->text().isEmpty());
        auto *status = frm->findChild<QLabel *>(QStringLiteral("sbStatus"));
        ASSERT_TRUE(status);
        EXPECT_EQ(status->text(), QStringLiteral("F12 - Menu Fiscal"));
        const QPointF meio(status->width() / 2.0, status->height() / 2.0);
        // The status line is a label, so the click is sent as a mouse release at its centre.
        // sendEvent() delivers it at once, and the counter can be checked on the next line.
        QMouseEvent solto(QEvent::MouseButtonRelease, meio, status->mapToGlobal(meio), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(status, &solto);
        EXPECT_EQ(menus, 1);
        tecla(frm->cbxPDV, Qt::Key_F12);
        EXPECT_EQ(menus, 2);
        auto *fechar = frm->findChild<QAbstractButton *>(QStringLiteral("btnFecharTitulo"));
        ASSERT_TRUE(fechar);
        fechar->click();
        // Taken inside the handler, right after the click, while the dialog object surely still
        // exists.
        fechou = !frm->isVisible();
    });
    TfrmVisualCaixaParcial::ExibirForm();
    // The registered callback holds a reference to the local counter, so it is replaced by an
    // empty one before the counter goes out of scope.
    Untfuncoes::RegistrarMenuFiscal({});
    EXPECT_TRUE(fechou);
}

// Esc from the focused field closes the report dialogs; on the reduction reprint it moves on to
// the next control, and F7 closes it.
TEST_F(TelasRelatorioTeste, EscClosesTheReportDialogsFromTheFieldThatHasTheFocus)
{
    // Needed by the partial view among the cases; the other two dialogs do not depend on it for
    // opening here.
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'S' WHERE CAI_DATA = :D"), {{"D", dia()}});
    // One row for each dialog: its name for the handler, the function that opens it, and whether
    // Esc closes it.
    const struct
    {
        const char *tela;
        void (*abrir)();
        bool escFecha;
    } casos[] = {{"frmCaixaPorAbertura", &TfrmCaixaPorAbertura::ExibirForm, true},
                 {"frmVisualCaixaParcial", &TfrmVisualCaixaParcial::ExibirForm, true},
                 {"frmReimpressaoReducao", &TfrmReimpressaoReducao::ExibirForm, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tela);
        bool fechou = false;
        aoAbrirModal(QString::fromLatin1(c.tela), [&fechou, &c](QWidget *w) {
            // The key goes to the focused field and not to the dialog, because the point is that
            // the field lets Esc through or handles it itself.
            QWidget *foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr);
            EXPECT_NE(foco, w) << "a field has the focus";
            tecla(foco, Qt::Key_Escape);
            if (!c.escFecha) {
                // Pending events are handled first, so that a focus change that was only posted
                // has happened before it is checked.
                QApplication::processEvents();
                EXPECT_TRUE(w->isVisible());
                EXPECT_NE(QApplication::focusWidget(), foco) << "Esc moves to the next control";
                // The focus has moved by now, so F7 goes to the control that holds it at this
                // moment.
                tecla(QApplication::focusWidget(), Qt::Key_F7);
            }
            // Closing may take a turn of the event loop, hence the wait of up to 1000 ms. If the
            // dialog is still there, done() ends it, so that the failure is reported and the next
            // case can run instead of blocking in the modal loop.
            fechou = esperarAte([w] { return !w->isVisible(); }, 1000);
            if (!fechou)
                static_cast<QDialog *>(w)->done(QDialog::Rejected);
        });
        c.abrir();
        EXPECT_TRUE(fechou);
    }
}

// The day is left as the set-up made it, not marked open. The refusal comes from Entrar() itself,
// before any terminal is listed.
TEST_F(TelasRelatorioTeste, PartialViewWithoutAnOpenDaySaysSo)
{
    prompter->esperarMensagem(QStringLiteral("Não há caixa aberto."));
    AberturaRelatorioRegras r(AberturaRelatorioRegras::Modo::Parcial);
    EXPECT_FALSE(r.Entrar());
}

// Checks that the lists and the loading apply the same rule: an opening that is still open is
// neither offered nor accepted when asked for by number.
TEST_F(TelasRelatorioTeste, PerOpeningReportOffersClosedOpeningsOnlyAndShowsTheClosingReport)
{
    AberturaRelatorioRegras r(AberturaRelatorioRegras::Modo::PorAbertura);
    ASSERT_TRUE(r.Entrar());
    ASSERT_TRUE(r.EscolherLoja(1));
    EXPECT_EQ(r.Terminais(dia()), (std::vector<int>{1, 2}));
    EXPECT_EQ(r.Aberturas(dia(), 1), std::vector<int>{1}) << "opening 2 is still open";
    prompter->esperarMensagem(QStringLiteral("O caixa ainda está aberto."));
    // Opening 2 was not in the list, yet Carregar() is asked for it directly and must check the
    // state itself.
    EXPECT_FALSE(r.Carregar(dia(), 1, 2));
    // Reopens every opening of the second day. With none closed, the terminal list comes back
    // empty and the message tells why.
    executar(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'A' WHERE CAI_DATA = :D"), {{"D", dia2()}});
    prompter->esperarMensagem(QStringLiteral("Não há abertura nesta data."));
    EXPECT_TRUE(r.Terminais(dia2()).empty());
    QString texto, nome;
    // Takes the viewer's place. The file is read inside the callback because it is temporary: the
    // viewer's file is removed after use.
    r.visualizar = [&](const QString &arquivo, const QString &, const QString &salvar) {
        texto = lerArquivo(arquivo);
        nome = salvar;
    };
    prompter->responder(false, QStringLiteral("Confirma a impressão caixa por abertura?"));
    EXPECT_TRUE(r.Confirmar(dia(), 2, 1));
    // The suggested name joins the date in year-first order, the terminal and the opening:
    // 2026-03-10, 2 and 1, without padding, unlike the integration files.
    EXPECT_EQ(nome, QStringLiteral("CxAbertura 2026-03-10 PDV 2 Aber 1.TXT"));
    EXPECT_TRUE(texto.contains(QStringLiteral("FECHAMENTO DE CAIXA")));
    // Terminal 2 gives 40,00 here as in its daily report.
    EXPECT_TRUE(texto.contains(QStringLiteral("Faturamento Bruto:      40,00")));
}

// Refusals come first, then a run in which one day is not closed, then a run with too low an
// access level.
TEST_F(TelasRelatorioTeste, IntegrationFilesOfAPeriodSkipWhatIsNotClosedAndRefuseAReversedPeriod)
{
    // The folder ends in a slash because file names are appended to it directly.
    md.sPathIntegracao = pasta.filePath(QStringLiteral("integracao")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(md.sPathIntegracao));
    // The codes are padded to four digits in the file names, so "1" and "2" become FRQ0001 and
    // LJ0002. Terminal and opening are padded to three, as in PDV001_Ab001.
    md.sLOJ_CODFRSITE = QStringLiteral("1");
    md.sLOJ_CODLJSITE = QStringLiteral("2");
    md.sLOJ_FANTASIA = QStringLiteral("CENTRO");
    definirConfig(QStringLiteral("CFG_SALVARCAIXADIARIOINTEGRACAO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_SALVARFECHAMENTOINTEGRACAO"), QStringLiteral("S"));
    // The second day counts as open, so it gets no daily file. Its opening 1 on terminal 1 is
    // closed all the same and still gets its closing file, which is why 11032026 appears below
    // only under "Fecha".
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'S' WHERE CAI_DATA = :D"), {{"D", dia2()}});
    GeraArquInteRegras r;
    // The two settings are stored before Entrar(), which leaves in the object which kinds of file
    // are enabled.
    ASSERT_TRUE(r.Entrar());
    EXPECT_TRUE(r.diarioHabilitado && r.fechamentoHabilitado);
    // Neither refusal reaches the confirmation question: no answer is queued for it until both
    // have been told.
    prompter->esperarMensagem(QStringLiteral("Selecione uma das opções de arquivo."));
    EXPECT_FALSE(r.Gerar(dia(), dia2(), false, false));
    prompter->esperarMensagem(QStringLiteral("A data final do período é anterior à inicial."));
    EXPECT_FALSE(r.Gerar(dia2(), dia(), true, true));
    prompter->responder(true, QStringLiteral("Confirma a geração dos arquivos?"));
    prompter->esperarMensagem(QStringLiteral("Exportação finalizada com sucesso."));
    EXPECT_TRUE(r.Gerar(dia(), dia2(), true, true));
    // The listing is sorted by name, so terminal comes before date: both days of PDV001 precede
    // the one file of PDV002.
    QStringList arquivos = QDir(md.sPathIntegracao).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(arquivos, (QStringList{QStringLiteral("CxDiario_FRQ0001_LJ0002_10032026_CENTRO.txt"),
                                     QStringLiteral("Fecha_FRQ0001_LJ0002_PDV001_Ab001_10032026_CENTRO.txt"),
                                     QStringLiteral("Fecha_FRQ0001_LJ0002_PDV001_Ab001_11032026_CENTRO.txt"),
                                     QStringLiteral("Fecha_FRQ0001_LJ0002_PDV002_Ab001_10032026_CENTRO.txt")}));
    // A fresh object enters with level 1. Entrar() still succeeds and the period and option are
    // valid, which leaves the access level as the reason for the refusal.
    nivel("frmGeraArquInte", "1");
    GeraArquInteRegras so;
    ASSERT_TRUE(so.Entrar());
    // Matched by a fragment without its first letter, so neither a capital nor the rest of the
    // sentence matters.
    prompter->esperarMensagemContendo(QStringLiteral("ermiss"));
    EXPECT_FALSE(so.Gerar(dia(), dia(), true, false));
}

// One closing file that cannot be written is logged and the others of the period still come out;
// the run then ends in the error message, not in a success that would promise that file. Each file
// is logged under the name the outside system reads.
TEST_F(TelasRelatorioTeste, AFileThatCannotBeWrittenIsLoggedAndTheRestOfThePeriodIsExported)
{
    // Both days are closed here, so the full run has five files: two daily and three closing ones.
    // One is made to fail and four must remain.
    md.sPathIntegracao = pasta.filePath(QStringLiteral("integracao")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(md.sPathIntegracao));
    md.sPathLOG = pasta.filePath(QStringLiteral("Log")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(md.sPathLOG));
    md.sLOJ_CODFRSITE = QStringLiteral("1");
    md.sLOJ_CODLJSITE = QStringLiteral("2");
    md.sLOJ_FANTASIA = QStringLiteral("CENTRO");
    definirConfig(QStringLiteral("CFG_SALVARCAIXADIARIOINTEGRACAO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_SALVARFECHAMENTOINTEGRACAO"), QStringLiteral("S"));
    const QString falha = QStringLiteral("Fecha_FRQ0001_LJ0002_PDV001_Ab001_10032026_CENTRO.txt");
    // The simulated failure looks at the file name only and hits a single file: the closing of
    // terminal 1, opening 1, on the first day.
    ArquivoAtomico::DefinirFalhaSimulada([falha](const QString &arquivo) { return QFileInfo(arquivo).fileName() == falha; });
    // Lifts the simulated failure on the way out, even when an ASSERT ends the test early. Left in
    // place, it would reach the tests that follow.
    struct Fim
    {
        ~Fim() { ArquivoAtomico::DefinirFalhaSimulada({}); }
    } fim;
    GeraArquInteRegras r;
    ASSERT_TRUE(r.Entrar());
    prompter->responder(true, QStringLiteral("Confirma a geração dos arquivos?"));
    prompter->esperarMensagem(QStringLiteral("Erro na exportação, verifique os logs."));
    // False although four files were written: one missing file is enough to make the whole run
    // count as failed.
    EXPECT_FALSE(r.Gerar(dia(), dia2(), true, true));
    ArquivoAtomico::DefinirFalhaSimulada({});
    const QStringList escritos{QStringLiteral("CxDiario_FRQ0001_LJ0002_10032026_CENTRO.txt"),
                               QStringLiteral("CxDiario_FRQ0001_LJ0002_11032026_CENTRO.txt"),
                               QStringLiteral("Fecha_FRQ0001_LJ0002_PDV001_Ab001_11032026_CENTRO.txt"),
                               QStringLiteral("Fecha_FRQ0001_LJ0002_PDV002_Ab001_10032026_CENTRO.txt")};
    EXPECT_EQ(QDir(md.sPathIntegracao).entryList(QDir::Files, QDir::Name), escritos);
    QString log;
    // Gathers the log text from the whole temporary folder, whatever the log file is called, as
    // long as it ends in one of these extensions.
    QDirIterator it(pasta.path(), {QStringLiteral("*.txt"), QStringLiteral("*.TXT"), QStringLiteral("*.LOG")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // The exported files also end in .txt, so those in the integration folder are left out and
        // only the other text is searched.
        if (!f.fileName().startsWith(md.sPathIntegracao) && f.open(QIODevice::ReadOnly))
            log += QString::fromUtf8(f.readAll());
    }
    // The log must identify the missing file by day, terminal and opening, which is what an
    // operator needs to generate it again.
    EXPECT_TRUE(log.contains(QStringLiteral("Erro na exportação dos arquivos de integração: o arquivo de fechamento não foi gravado "
                                            "| DATA = 10/03/2026 | PDV = 1 | ABERTURA = 1")))
        << log.toStdString();
    for (const QString &nome : escritos)
        EXPECT_TRUE(log.contains(QStringLiteral("Gerado com sucesso | ") + md.sPathIntegracao + nome)) << nome.toStdString();
    // A temporary name in the log would point to a file that is no longer there under that name.
    EXPECT_FALSE(log.contains(QStringLiteral(".tmp"))) << log.toStdString();
    // The failed file must not also be reported as a success.
    EXPECT_FALSE(log.contains(QStringLiteral("Gerado com sucesso | ") + md.sPathIntegracao + falha));
}

TEST_F(TelasRelatorioTeste, PerOpeningScreenGoesFromTheDateToTheOpeningByEnterAndShowsItsReport)
{
    QString texto, titulo;
    aoAbrirModal(QStringLiteral("frmCaixaPorAbertura"), [&](QWidget *w) {
        auto *frm = static_cast<TelaAberturaRelatorio *>(w);
        EXPECT_TRUE(frm->dedData->hasFocus());
        // "Confirmar" stays disabled until an opening has been read.
        EXPECT_FALSE(frm->btnConfirmar->isEnabled());
        digitar(frm->dedData, dia().toString(QStringLiteral("ddMMyyyy")));
        tecla(frm->dedData, Qt::Key_Return);
        ASSERT_EQ(frm->cbxPDV->count(), 2);
        // Index 1 is terminal 2, as the list holds terminals 1 and 2 in that order.
        // setCurrentIndex() alone does not count as the user's choice, so the Enter that follows
        // is what loads its openings.
        frm->cbxPDV->setCurrentIndex(1);
        tecla(frm->cbxPDV, Qt::Key_Return);
        ASSERT_EQ(frm->cbxAbertura->count(), 1);
        // Unlike in the partial view, Enter here only reads the opening and shows its operator and
        // hour. The question waits for F6.
        tecla(frm->cbxAbertura, Qt::Key_Return);
        EXPECT_EQ(frm->pnlOperador->text(), QStringLiteral("MARIA GERENTE"));
        EXPECT_EQ(frm->pnlHora->text(), QStringLiteral("09:15"));
        ASSERT_TRUE(frm->btnConfirmar->isEnabled());
        lerVisualizador(texto, titulo);
        prompter->responder(false, QStringLiteral("Confirma a impressão caixa por abertura?"));
        tecla(frm, Qt::Key_F6);
        tecla(frm, Qt::Key_F7);
    });
    TfrmCaixaPorAbertura::ExibirForm();
    EXPECT_EQ(titulo, QStringLiteral("Caixa por Abertura"));
    // The closing report pads the terminal to three digits, where the daily report prints a plain
    // 2.
    EXPECT_TRUE(texto.contains(QStringLiteral("PDV: 002 CAIXA 2"))) << texto.toStdString();
}

// Going back into the store list takes "Confirmar" away until an opening is chosen again; an
// opening found still open is told and the choice stays where it was, the lists still filled.
TEST_F(TelasRelatorioTeste, PerOpeningScreenDisablesConfirmingInTheStoreListAndKeepsTheListsOnAStillOpenOpening)
{
    // The store list is enabled only when there is a choice. That takes a second store, a
    // permission in it for this user, and the multi-store flag below.
    executar(QStringLiteral("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (2, 'SEGUNDA LOJA')"));
    executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (2, 'GERENTE', 'frmCaixaPorAbertura', '2')"));
    md.bMultiLoja = true;
    aoAbrirModal(QStringLiteral("frmCaixaPorAbertura"), [&](QWidget *w) {
        auto *frm = static_cast<TelaAberturaRelatorio *>(w);
        ASSERT_TRUE(frm->cbxLoja->isEnabled());
        frm->dedData->setFocus();
        digitar(frm->dedData, dia().toString(QStringLiteral("ddMMyyyy")));
        tecla(frm->dedData, Qt::Key_Return);
        ASSERT_EQ(frm->cbxPDV->count(), 2);
        frm->cbxPDV->setCurrentIndex(1);
        tecla(frm->cbxPDV, Qt::Key_Return);
        ASSERT_EQ(frm->cbxAbertura->count(), 1);
        tecla(frm->cbxAbertura, Qt::Key_Return);
        ASSERT_TRUE(frm->btnConfirmar->isEnabled());
        // Moving the focus into the store list is enough to disable the button, even though no
        // other store is chosen.
        frm->cbxLoja->setFocus();
        EXPECT_FALSE(frm->btnConfirmar->isEnabled()) << "entering the store list";
        // the opening is reopened elsewhere while it is on the screen
        frm->dedData->setFocus();
        // Enter on the unchanged date fills the terminal list again, and the terminal has to be
        // chosen anew.
        tecla(frm->dedData, Qt::Key_Return);
        frm->cbxPDV->setCurrentIndex(1);
        tecla(frm->cbxPDV, Qt::Key_Return);
        // The change comes after the list was filled, so the screen still offers opening 1.
        // Reading the opening must look at its present state and not rely on the list.
        executar(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'A' WHERE CAI_DATA = :D AND PDV_CODIGO = 2 AND CAI_ABERTURA = 1"),
                 {{"D", dia()}});
        prompter->esperarMensagem(QStringLiteral("O caixa ainda está aberto."));
        tecla(frm->cbxAbertura, Qt::Key_Return);
        // After the refusal the cashier can choose again at once: the focus and both lists stay,
        // while the figures are empty and the button disabled.
        EXPECT_TRUE(frm->cbxAbertura->hasFocus());
        EXPECT_EQ(frm->cbxPDV->count(), 2);
        EXPECT_EQ(frm->cbxAbertura->count(), 1);
        EXPECT_FALSE(frm->btnConfirmar->isEnabled());
        EXPECT_TRUE(frm->pnlOperador->text().isEmpty());
        tecla(frm, Qt::Key_F7);
    });
    TfrmCaixaPorAbertura::ExibirForm();
    // An unused queued message would mean that the refusal never appeared. The texts that did are
    // printed to help find out why.
    EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
}

// Only the daily setting is turned on, so the closing box must be disabled and the run must write
// no "Fecha" file.
TEST_F(TelasRelatorioTeste, IntegrationScreenWritesTheDailyFileOfTheTypedPeriod)
{
    md.sPathIntegracao = pasta.filePath(QStringLiteral("integracao")) + QLatin1Char('/');
    md.sLOJ_CODFRSITE = QStringLiteral("1");
    md.sLOJ_CODLJSITE = QStringLiteral("2");
    md.sLOJ_FANTASIA = QStringLiteral("CENTRO");
    definirConfig(QStringLiteral("CFG_SALVARCAIXADIARIOINTEGRACAO"), QStringLiteral("S"));
    aoAbrirModal(QStringLiteral("frmGeraArquInte"), [&](QWidget *w) {
        auto *frm = static_cast<TfrmGeraArquInte *>(w);
        EXPECT_TRUE(frm->ckbCaixaDiario->isEnabled());
        EXPECT_FALSE(frm->ckbFechamento->isEnabled());
        digitar(frm->dedDataIni, dia().toString(QStringLiteral("ddMMyyyy")));
        // Enter is sent to the form after the first date; the second date is then typed straight
        // into its own field.
        tecla(frm, Qt::Key_Return);
        digitar(frm->dedDataFim, dia2().toString(QStringLiteral("ddMMyyyy")));
        frm->ckbCaixaDiario->setChecked(true);
        prompter->responder(true, QStringLiteral("Confirma a geração dos arquivos?"));
        prompter->esperarMensagem(QStringLiteral("Exportação finalizada com sucesso."));
        tecla(frm, Qt::Key_F6);
        tecla(frm, Qt::Key_F7);
    });
    TfrmGeraArquInte::ExibirForm();
    // Neither day is marked open here, so both get a daily file, in contrast to the test that
    // reopens the second day.
    EXPECT_EQ(QDir(md.sPathIntegracao).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("CxDiario_FRQ0001_LJ0002_10032026_CENTRO.txt"),
                           QStringLiteral("CxDiario_FRQ0001_LJ0002_11032026_CENTRO.txt")}));
}

// The report dialogs end in the status line "F12 - Menu Fiscal": a click on it opens the fiscal
// menu; the close button of their title bar closes them (the reduction reprint has none).
TEST_F(TelasRelatorioTeste, ReportDialogsOpenTheFiscalMenuFromTheStatusLineAndCloseFromTheTitleBar)
{
    // Lets the partial view open; the same day serves all five dialogs.
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'S' WHERE CAI_DATA = :D"), {{"D", dia()}});
    int menus = 0;
    Untfuncoes::RegistrarMenuFiscal([&menus] { ++menus; }, [] { return true; });
    const struct
    {
        const char *tela;
        void (*abrir)();
        bool barras;
    } casos[] = {{"frmCaixaDiario", &TfrmCaixaDiario::ExibirForm, true},
                 {"frmCaixaPorAbertura", &TfrmCaixaPorAbertura::ExibirForm, true},
                 {"frmVisualCaixaParcial", &TfrmVisualCaixaParcial::ExibirForm, true},
                 {"frmGeraArquInte", &TfrmGeraArquInte::ExibirForm, true},
                 {"frmReimpressaoReducao", &TfrmReimpressaoReducao::ExibirForm, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tela);
        bool fechou = false;
        // Starts at -1, so a handler that never ran is told apart from a click that opened no
        // menu, which gives 0.
        int abertos = -1;
        aoAbrirModal(QString::fromLatin1(c.tela), [&](QWidget *w) {
            auto *status = w->findChild<QLabel *>(QStringLiteral("sbStatus"));
            auto *fechar = w->findChild<QToolButton *>(QStringLiteral("btnFecharTitulo"));
            // Checks both ways: the dialogs marked in the table must have the button, and the
            // reduction reprint must not.
            EXPECT_EQ(fechar != nullptr, c.barras);
            // The remaining steps need the label. The dialog is ended before leaving, or
            // ExibirForm() would not come back and the next cases would not run.
            if (!status) {
                ADD_FAILURE() << "no status line";
                static_cast<QDialog *>(w)->done(QDialog::Rejected);
                return;
            }
            EXPECT_EQ(status->text(), QStringLiteral("F12 - Menu Fiscal"));
            // The counter runs on through all the cases, so each one compares with its own
            // starting value: in the third dialog it goes from 2 to 3 and the difference is 1.
            const int antes = menus;
            QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(5, 5), status->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                              Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(status, &solta);
            abertos = menus - antes;
            if (fechar)
                fechar->click();
            else
                static_cast<QDialog *>(w)->done(QDialog::Rejected);
            // The button's effect gets up to 1000 ms. A dialog that stays open is ended by force
            // and then reported by the check after c.abrir().
            fechou = esperarAte([w] { return !w->isVisible(); }, 1000);
            if (!fechou)
                static_cast<QDialog *>(w)->done(QDialog::Rejected);
        });
        c.abrir();
        EXPECT_EQ(abertos, 1) << "a click on the status line opens the fiscal menu";
        EXPECT_TRUE(fechou);
    }
    Untfuncoes::RegistrarMenuFiscal({});
}

} // namespace
