// The statement screens' common keys: F12 opens the fiscal menu from any of them.
#include "ContasTeste.h"
#include "support/Modal.h"

#include "customers/ui/TfrmConsCTAClienteConsolidada.h"
#include "customers/ui/TfrmConsConvenio.h"
#include "customers/retaguarda/TfrmConsCTAClienteConvenioDetalhado.h"
#include "customers/retaguarda/TfrmConsCTAClientePorConvenioPeriodo.h"
#include "customers/ui/TfrmConsCTAClienteConvenio.h"
#include "customers/ui/TfrmConsCTAClienteDoDia.h"
#include "customers/ui/TfrmConsCTAClientePorPeriodo.h"
#include "customers/ui/TfrmConsCTAClientePorPeriodoConsolidado.h"
#include "kit/ShellHooks.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace {

// Each screen is opened modally, so the checks run in a callback installed beforehand: it inspects
// the window, sends the keys and rejects the dialog, and the opening call then returns and the
// results are compared. The callback just stores what it saw in locals, and the expectations
// follow once the screen has closed.
TEST_F(ContasTeste, F12OnEveryStatementScreenOpensTheFiscalMenu)
{
    // Store 1 has to match the LOJ_CODIGO of the permission and agreement rows inserted in this
    // test.
    md.iLOJ_CODIGO = 1;
    md.sUSU_NOME = QStringLiteral("GERENTE"); // a user the screens let in
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    // The registered function holds a reference to this local counter. That is why the test ends
    // by registering an empty function: an F12 in a later test would otherwise write to a variable
    // that no longer exists.
    int aberturas = 0;
    Untfuncoes::RegistrarMenuFiscal([&] { ++aberturas; });
    const struct
    {
        // The name does three jobs: it is the PRG_FORM of the permission row, the key of the table
        // and the label printed when an expectation fails. It must be the form name under which
        // the screen looks up its permission.
        const char *tela;
        std::function<void()> abrir;
    } telas[] = {
        {"frmConsCTAClienteConsolidada", [] { TfrmConsCTAClienteConsolidada::Exibirform(); }},
        {"frmConsCTAClienteConvenioResumido", [] { TfrmConsCTAClienteConvenioResumido::Exibirform(); }},
        {"frmConsCTAClientePorConvenio", [] { TfrmConsCTAClientePorConvenio::Exibirform(); }},
        {"frmConsCTAClienteDoDia", [] { TfrmConsCTAClienteDoDia::Exibirform(); }},
        {"frmConsCTAClientePorPeriodo", [] { TfrmConsCTAClientePorPeriodo::Exibirform(); }},
        {"frmConsCTAClientePorPeriodoConsolidado", [] { TfrmConsCTAClientePorPeriodoConsolidado::Exibirform(); }},
        {"frmConsCTAClienteConvenioDetalhado", [] { TfrmConsCTAClienteConvenioDetalhado::Exibirform(); }},
        {"frmConsCTAClienteConvenioPorCliente", [] { TfrmConsCTAClienteConvenioPorCliente::Exibirform(); }},
        {"frmConsCTAClientePorConvenioPeriodo", [] { TfrmConsCTAClientePorConvenioPeriodo::Exibirform(); }},
    };
    for (const auto &[nome, abrir] : telas) {
        // Permission is granted per form, so each screen gets its own row just before it is
        // opened. The rows pile up over the loop, which does no harm because each carries a
        // different PRG_FORM.
        executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', :F, '2')"),
                 {{"F", QString::fromLatin1(nome)}});
        // The counter is not reset between screens, so each one is measured against its own
        // starting value. On the third screen, for example, antes is 2 and the expected count is
        // 3; a screen that ignored F12 would leave it at 2, and one that opened the menu twice
        // would give 4.
        const int antes = aberturas;
        // Both start as false, so a callback that did not run makes the expectations fail instead
        // of passing on leftover values.
        bool telaCheia = false, rodape = false;
        aoAbrirModal([&](QWidget *w) {
            // the whole screen, with the footer and its fiscal menu's button
            telaCheia = w->isFullScreen();
            // findChild gives null when there is no such child, so the flag is true only if the
            // footer and the other named panel both exist somewhere below the window.
            rodape = w->findChild<QWidget *>(QStringLiteral("pnlRodape")) && w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda"));
            tecla(w, Qt::Key_F12);
            // Rejecting ends the modal loop; without it the opening call would not return and the
            // test would hang. The cast is unchecked, so the window caught here has to be a
            // QDialog.
            static_cast<QDialog *>(w)->reject();
        });
        abrir();
        EXPECT_EQ(aberturas, antes + 1) << nome;
        EXPECT_TRUE(telaCheia) << nome;
        EXPECT_TRUE(rodape) << nome;
    }
    // the agreement lookup, in the same frame
    executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 4, 'EMPRESA X')"));
    // Full screen and footer are folded into one flag here, so a failure does not tell which of
    // the two was missing.
    bool rodape = false;
    const int antes = aberturas;
    aoAbrirModal([&](QWidget *w) {
        rodape = w->isFullScreen() && w->findChild<QWidget *>(QStringLiteral("pnlRodape"));
        tecla(w, Qt::Key_F12);
        static_cast<QDialog *>(w)->reject();
    });
    int convenio = 0;
    // The callback rejects the lookup, and a rejected lookup must report false, meaning that no
    // agreement was chosen.
    EXPECT_FALSE(TfrmConsConvenio::ExibirForm(convenio));
    EXPECT_EQ(aberturas, antes + 1);
    EXPECT_TRUE(rodape);
    Untfuncoes::RegistrarMenuFiscal({});
}

// The balances per customer of an agreement: Esc in a date closes the screen.
TEST_F(ContasTeste, EscInADateClosesTheBalancesPerCustomer)
{
    md.sUSU_NOME = QStringLiteral("GERENTE");
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'GERENTE', 'frmConsCTAClientePorConvenio', '2')"));
    // This is read inside the callback, straight after the key, because once Exibirform has
    // returned the window is closed in either case and would prove nothing.
    bool fechou = false;
    aoAbrirModal(QStringLiteral("frmConsCTAClientePorConvenio"), [&](QWidget *w) {
        auto *data = w->findChild<QLineEdit *>(QStringLiteral("mkeDataFinal"));
        data->setFocus();
        // The key is sent to the date field itself and not to the window, so the test also covers
        // the way Esc travels from the field up to the screen.
        tecla(data, Qt::Key_Escape);
        fechou = !w->isVisible();
        // If Esc did not close the screen, it is closed by hand, so the failure shows up as a
        // failed expectation and not as a test that hangs.
        if (!fechou)
            static_cast<QDialog *>(w)->reject();
    });
    TfrmConsCTAClientePorConvenio::Exibirform();
    EXPECT_TRUE(fechou);
}

// The balances per customer of an agreement: leaving the code for a date checks it (a known
// agreement shows its name, an unknown one is told and cleared), and coming back into the code
// starts it over empty.
TEST_F(ContasTeste, TheBalancesPerCustomerCheckTheCodeOnLeavingAndStartItOverOnEntering)
{
    md.sUSU_NOME = QStringLiteral("GERENTE");
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'GERENTE', 'frmConsCTAClientePorConvenio', '2')"));
    // Agreement 4 is the one this test adds. The 99 typed later has no row, which is what leads to
    // the message about an unknown agreement.
    executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 4, 'EMPRESA X')"));
    QString conferido, deVolta, nomeDeVolta, recusado, foco;
    aoAbrirModal(QStringLiteral("frmConsCTAClientePorConvenio"), [&](QWidget *w) {
        auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("edtCodigo"));
        auto *nome = w->findChild<QLineEdit *>(QStringLiteral("edtNome"));
        auto *data = w->findChild<QLineEdit *>(QStringLiteral("mkeDataInicial"));
        // The field is focused before typing, since the text goes to whatever holds the focus and
        // entering the code field empties it. Typing first would lose the 4.
        codigo->setFocus(Qt::TabFocusReason);
        digitar(w, QStringLiteral("4"));
        data->setFocus(Qt::TabFocusReason);
        // The name may not be filled in at the moment the focus moves, so the test waits for it
        // with a time limit. If it does not come, the text is read as it stands and the
        // expectation outside reports the difference.
        esperarAte([&] { return nome->text() == QLatin1String("EMPRESA X"); }, 2000);
        conferido = nome->text();
        // Coming back with Shift+Tab must start the field over just as coming forward does. Code
        // and name are read before 99 is typed, so they show the effect of entering alone.
        codigo->setFocus(Qt::BacktabFocusReason);
        deVolta = codigo->text();
        nomeDeVolta = nome->text();
        digitar(w, QStringLiteral("99"));
        // The message is announced before the focus moves, because leaving the field is what
        // triggers it. This second departure uses the mouse reason, so the check is shown not to
        // depend on the Tab key.
        prompter.esperarMensagem(QStringLiteral("Convênio não cadastrado."));
        data->setFocus(Qt::MouseFocusReason);
        esperarAte([&] { return prompter.textos().contains(QStringLiteral("Convênio não cadastrado.")); }, 2000);
        recusado = codigo->text();
        // No widget may hold the focus at this point; an empty name then stands for that case and
        // fails the comparison instead of dereferencing null.
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        static_cast<QDialog *>(w)->reject();
    });
    TfrmConsCTAClientePorConvenio::Exibirform();
    EXPECT_EQ(conferido, QStringLiteral("EMPRESA X"));
    EXPECT_EQ(deVolta, QString());
    EXPECT_EQ(nomeDeVolta, QStringLiteral("TODOS"));
    EXPECT_EQ(recusado, QString());
    // After the refusal the focus must be back in the code field, even though the user had moved
    // on to the date.
    EXPECT_EQ(foco, QStringLiteral("edtCodigo"));
}

// The agreements per day and customer: F2 opens the agreement search from the code field only.
TEST_F(ContasTeste, TheAgreementsPerDaySearchOnlyFromTheCodeField)
{
    md.sUSU_NOME = QStringLiteral("GERENTE");
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'GERENTE', 'frmConsCTAClientePorConvenioPeriodo', '2')"));
    executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 4, 'EMPRESA X')"));
    int buscas = 0;
    // This handler stays in place for every search dialog that opens, unlike the one for the
    // screen itself. It is installed before the screen is shown, as the search opens on top of it
    // while the screen's own callback is still running.
    aoAbrirModalSempre(QStringLiteral("frmConsConvenio"), [](QWidget *) { return true; }, [&](QWidget *w) {
        ++buscas;
        static_cast<QDialog *>(w)->reject();
    });
    // Starting at -1 keeps both values apart from the expected 0 and 1, so a callback that did not
    // run cannot pass.
    int naData = -1, noCodigo = -1;
    aoAbrirModal(QStringLiteral("frmConsCTAClientePorConvenioPeriodo"), [&](QWidget *w) {
        auto *data = w->findChild<QLineEdit *>(QStringLiteral("mkeDataInicial"));
        data->setFocus();
        tecla(w, Qt::Key_F2);
        // The count is copied before the focus moves to the code field, which separates the two
        // key presses: the first must leave it at 0, the second must bring it to 1.
        naData = buscas;
        w->findChild<QLineEdit *>(QStringLiteral("edtCodigo"))->setFocus();
        tecla(w, Qt::Key_F2);
        esperarAte([&] { return buscas > 0; }, 2000);
        noCodigo = buscas;
        static_cast<QDialog *>(w)->reject();
    });
    TfrmConsCTAClientePorConvenioPeriodo::Exibirform();
    EXPECT_EQ(naData, 0);
    // As the counter runs on through both presses, exactly 1 also rules out a search that the date
    // field had opened with a delay.
    EXPECT_EQ(noCodigo, 1);
}


// Every agreement statement starts over when its code field is entered, Esc from the statement
// shown included: the list and the code emptied, "TODOS", printing and exporting off; and the
// per-customer one checks the period before the code.
TEST_F(ContasTeste, EscFromAnAgreementStatementStartsItsCodeFieldOver)
{
    md.sUSU_NOME = QStringLiteral("GERENTE");
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 4, 'EMPRESA X')"));
    // A statement needs something to list: customer 7 belongs to agreement 4 and has account 1
    // with a sale of 60. Without this chain the list would be empty before Esc, and finding it
    // empty afterwards would show nothing.
    cliente(7, QStringLiteral("ANA"));
    executar(QStringLiteral("UPDATE CADCLIENTE SET CNV_CODIGO = 4 WHERE LOJ_CODIGO = 1 AND CLI_CODIGO = 7"));
    conta(1, 7);
    vendaConta(10, 1, dinheiro(60));
    // The progress text may show up while a statement is being loaded. It is permitted once for
    // the whole loop instead of being expected at a given step.
    prompter.permitirMensagem(QStringLiteral("Aguarde, processando..."));
    const struct
    {
        const char *tela;
        // These flags say how a screen reaches its statement. With geral the rbGeral option has to
        // be chosen first; with periodo the two dates are filled in after the code. When both are
        // false, the code and Return are enough.
        bool geral, periodo;
        std::function<void()> abrir;
    } telas[] = {
        {"frmConsCTAClienteConvenioResumido", true, false, [] { TfrmConsCTAClienteConvenioResumido::Exibirform(); }},
        {"frmConsCTAClientePorConvenio", false, true, [] { TfrmConsCTAClientePorConvenio::Exibirform(); }},
        {"frmConsCTAClientePorConvenioPeriodo", false, true, [] { TfrmConsCTAClientePorConvenioPeriodo::Exibirform(); }},
        {"frmConsCTAClienteConvenioDetalhado", false, false, [] { TfrmConsCTAClienteConvenioDetalhado::Exibirform(); }},
        {"frmConsCTAClienteConvenioPorCliente", false, false, [] { TfrmConsCTAClienteConvenioPorCliente::Exibirform(); }},
    };
    for (const auto &t : telas) {
        SCOPED_TRACE(t.tela);
        executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', :F, '2')"),
                 {{"F", QString::fromLatin1(t.tela)}});
        // Every result starts at a value the expectations reject: 0 where more than 0 is wanted,
        // -1 where 0 is wanted, and each flag at the opposite of its expected state. A callback
        // that did not run therefore fails on all of these.
        int antes = 0, depois = -1;
        bool imprimirAntes = false, imprimir = true, exportar = true;
        QString codigo, nome, foco;
        aoAbrirModal(QString::fromLatin1(t.tela), [&](QWidget *w) {
            auto *cod = w->findChild<QLineEdit *>(QStringLiteral("edtCodigo"));
            auto *lista = w->findChild<QListWidget *>(QStringLiteral("lstResultado"));
            auto *btImprimir = w->findChild<QPushButton *>(QStringLiteral("btImprimir"));
            auto *btExportar = w->findChild<QPushButton *>(QStringLiteral("btExportar"));
            if (t.geral)
                w->findChild<QRadioButton *>(QStringLiteral("rbGeral"))->setChecked(true);
            cod->setFocus(Qt::TabFocusReason);
            digitar(w, QStringLiteral("4"));
            // On the screens without a period this Return already brings up the statement. On the
            // others it confirms the code, and the search waits for the dates.
            tecla(w, Qt::Key_Return);
            if (t.periodo) {
                // First and last date are the same, so the period covers a single day.
                const QString dia = Dia.toString(QStringLiteral("dd/MM/yyyy"));
                w->findChild<QLineEdit *>(QStringLiteral("mkeDataInicial"))->setText(dia);
                auto *fim = w->findChild<QLineEdit *>(QStringLiteral("mkeDataFinal"));
                fim->setText(dia);
                // Return acts on the focused field, so the focus must be in the final date for the
                // key to run the search.
                fim->setFocus(Qt::TabFocusReason);
                tecla(w, Qt::Key_Return);
            }
            // List and print button are recorded before Esc as proof that a statement was really
            // shown. Otherwise the empty list and the disabled button found afterwards could
            // simply be the state in which the screen opened.
            antes = lista->count();
            imprimirAntes = btImprimir->isEnabled();
            tecla(w, Qt::Key_Escape);
            depois = lista->count();
            codigo = cod->text();
            nome = w->findChild<QLineEdit *>(QStringLiteral("edtNome"))->text();
            imprimir = btImprimir->isEnabled();
            // findChild returns null on a screen without an export button, and such a screen
            // counts as having exporting switched off.
            exportar = btExportar && btExportar->isEnabled();
            foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // Esc from a shown statement goes back to the code field and leaves the screen open,
            // so the screen still has to be closed here.
            static_cast<QDialog *>(w)->reject();
        });
        t.abrir();
        EXPECT_GT(antes, 0);
        EXPECT_TRUE(imprimirAntes);
        EXPECT_EQ(depois, 0);
        EXPECT_EQ(codigo, QString());
        EXPECT_EQ(nome, QStringLiteral("TODOS"));
        EXPECT_FALSE(imprimir);
        EXPECT_FALSE(exportar);
        EXPECT_EQ(foco, QStringLiteral("edtCodigo"));
    }
    // With an unknown code and no initial date, the per-customer statement tells the date first.
    executar(QStringLiteral("DELETE FROM CADPERMISSAO"));
    executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'GERENTE', 'frmConsCTAClientePorConvenio', '2')"));
    // Only the date message is announced, although agreement 99 is unknown as well. A screen that
    // checked the code first would raise the other message, which this test does not expect.
    prompter.esperarMensagem(QStringLiteral("Data inicial inválida."));
    aoAbrirModal(QStringLiteral("frmConsCTAClientePorConvenio"), [&](QWidget *w) {
        // The text is set directly and the focus then goes to the final date, so the code field is
        // neither entered nor left and 99 remains unchecked until Return.
        w->findChild<QLineEdit *>(QStringLiteral("edtCodigo"))->setText(QStringLiteral("99"));
        auto *fim = w->findChild<QLineEdit *>(QStringLiteral("mkeDataFinal"));
        fim->setFocus(Qt::TabFocusReason);
        tecla(w, Qt::Key_Return);
        static_cast<QDialog *>(w)->reject();
    });
    TfrmConsCTAClientePorConvenio::Exibirform();
}

// The agreement statements by agreement start over only when their code field is entered: the
// window getting the keyboard back after the agreement search was cancelled keeps the typed code.
TEST_F(ContasTeste, ACancelledAgreementSearchKeepsTheTypedCode)
{
    md.sUSU_NOME = QStringLiteral("GERENTE");
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 4, 'EMPRESA X')"));
    prompter.permitirMensagem(QStringLiteral("Aguarde, processando..."));
    int buscas = 0;
    // One handler serves all three screens and cancels each search, so no agreement is ever picked
    // and the typed 4 is the only code the field can hold.
    aoAbrirModalSempre(QStringLiteral("frmConsConvenio"), [](QWidget *) { return true; }, [&](QWidget *w) {
        ++buscas;
        static_cast<QDialog *>(w)->reject();
    });
    const struct
    {
        const char *tela;
        std::function<void()> abrir;
    } telas[] = {
        {"frmConsCTAClientePorConvenioPeriodo", [] { TfrmConsCTAClientePorConvenioPeriodo::Exibirform(); }},
        {"frmConsCTAClienteConvenioDetalhado", [] { TfrmConsCTAClienteConvenioDetalhado::Exibirform(); }},
        {"frmConsCTAClienteConvenioPorCliente", [] { TfrmConsCTAClienteConvenioPorCliente::Exibirform(); }},
    };
    for (const auto &t : telas) {
        SCOPED_TRACE(t.tela);
        executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', :F, '2')"),
                 {{"F", QString::fromLatin1(t.tela)}});
        // The count runs on over the loop: the second screen starts with 1 and must end with 2.
        const int antes = buscas;
        QString codigo;
        bool voltou = false;
        aoAbrirModal(QString::fromLatin1(t.tela), [&](QWidget *w) {
            auto *cod = w->findChild<QLineEdit *>(QStringLiteral("edtCodigo"));
            cod->setFocus(Qt::TabFocusReason);
            digitar(w, QStringLiteral("4"));
            tecla(w, Qt::Key_F2);
            esperarAte([&] { return buscas > antes; }, 2000);
            // The code is read only after the field has the focus again, since that return is the
            // moment at which a wrong reset would happen. Read earlier, the 4 would still be there
            // and the test would pass without having tried anything.
            voltou = esperarFoco(cod);
            codigo = cod->text();
            static_cast<QDialog *>(w)->reject();
        });
        t.abrir();
        // An exact comparison also catches a search that opens a second time when the focus comes
        // back.
        EXPECT_EQ(buscas, antes + 1);
        EXPECT_TRUE(voltou);
        EXPECT_EQ(codigo, QStringLiteral("4"));
    }
}

// The agreement summary's "Geral" takes the focus to the code field only when it is empty: a code
// typed stays, and so does the focus.
TEST_F(ContasTeste, TheAgreementSummaryInGeralFocusesTheCodeOnlyWhenItIsEmpty)
{
    md.sUSU_NOME = QStringLiteral("GERENTE");
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'GERENTE', 'frmConsCTAClienteConvenioResumido', '2')"));
    executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 4, 'EMPRESA X')"));
    QString comCodigo, codigo, vazio;
    aoAbrirModal(QStringLiteral("frmConsCTAClienteConvenioResumido"), [&](QWidget *w) {
        auto *cod = w->findChild<QLineEdit *>(QStringLiteral("edtCodigo"));
        auto *geral = w->findChild<QRadioButton *>(QStringLiteral("rbGeral"));
        auto *periodo = w->findChild<QRadioButton *>(QStringLiteral("rbPeriodo"));
        const auto foco = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
        // A radio button signals only a change of state, so the period is chosen first to make the
        // later choice of rbGeral a real change.
        periodo->setChecked(true);
        cod->setText(QStringLiteral("4"));
        // The focus is parked on the list, a neutral place, so that its name afterwards means the
        // focus did not move and edtCodigo means that it did.
        w->findChild<QWidget *>(QStringLiteral("lstResultado"))->setFocus();
        geral->setChecked(true);
        comCodigo = foco();
        codigo = cod->text();
        // Choosing the period with a known code can itself move the focus, so the list is focused
        // again before the second attempt. Agreement 4 exists in the table, which keeps this step
        // free of the unknown agreement message.
        periodo->setChecked(true);
        cod->clear();
        w->findChild<QWidget *>(QStringLiteral("lstResultado"))->setFocus();
        geral->setChecked(true);
        vazio = foco();
        static_cast<QDialog *>(w)->reject();
    });
    TfrmConsCTAClienteConvenioResumido::Exibirform();
    EXPECT_EQ(comCodigo, QStringLiteral("lstResultado"));
    EXPECT_EQ(codigo, QStringLiteral("4"));
    EXPECT_EQ(vazio, QStringLiteral("edtCodigo"));
}

// The agreement summary: entering the code field starts it over empty, and choosing the period
// checks a code already typed (unknown: told and cleared; known: the period is typed next).
TEST_F(ContasTeste, TheAgreementSummaryChecksTheCodeWhenThePeriodIsChosen)
{
    md.sUSU_NOME = QStringLiteral("GERENTE");
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'GERENTE', 'frmConsCTAClienteConvenioResumido', '2')"));
    executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 4, 'EMPRESA X')"));
    QString depoisDeEntrar, recusado, nome, foco;
    aoAbrirModal(QStringLiteral("frmConsCTAClienteConvenioResumido"), [&](QWidget *w) {
        auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("edtCodigo"));
        auto *geral = w->findChild<QRadioButton *>(QStringLiteral("rbGeral"));
        auto *periodo = w->findChild<QRadioButton *>(QStringLiteral("rbPeriodo"));
        // The screen is put in the general mode before each attempt, so that choosing the period
        // afterwards is a change the screen is told about.
        geral->setChecked(true);
        codigo->setText(QStringLiteral("4"));
        // The focus must first be somewhere else, because setFocus on a field that already has it
        // does not count as entering and would not empty the code.
        w->findChild<QWidget *>(QStringLiteral("lstResultado"))->setFocus();
        codigo->setFocus();
        depoisDeEntrar = codigo->text();
        codigo->setText(QStringLiteral("99"));
        // Choosing the period is what runs the check here, so the message has to be announced
        // before the option is set.
        prompter.esperarMensagem(QStringLiteral("Convênio não cadastrado."));
        periodo->setChecked(true);
        recusado = codigo->text();
        geral->setChecked(true);
        codigo->setText(QStringLiteral("4"));
        periodo->setChecked(true);
        nome = w->findChild<QLineEdit *>(QStringLiteral("edtNome"))->text();
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        static_cast<QDialog *>(w)->reject();
    });
    TfrmConsCTAClienteConvenioResumido::Exibirform();
    EXPECT_EQ(depoisDeEntrar, QString());
    EXPECT_EQ(recusado, QString());
    EXPECT_EQ(nome, QStringLiteral("EMPRESA X"));
    // The known code lets the screen go on to the first date. The refused 99 was cleared, so the
    // name and focus seen here come from the second attempt with 4.
    EXPECT_EQ(foco, QStringLiteral("mkeDataInicial"));
}

} // namespace
