// The transfer menu and screens and the partial-closing window offscreen, reached as a person
// reaches them: "Transferência" and "Fechamento Parcial" on the touch table screen, F7 on the map,
// and "Fechamento Parcial" on the closing question of a table awaiting payment.
#include "../MesaTeste.h"
#include "support/Modal.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/ui/EscolhaMesa.h"
#include "sale/table/ui/TfrmTouchVdMesa.h"
#include "sale/table/ui/TfrmTransfItens.h"
#include "sale/table/ui/TfrmTransfMesa.h"
#include "kit/MendroBtnMenu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Fixture that drives the real screens by widget object name while payment and quantity entry are
// replaced by callbacks set in SetUp. Handlers for modal windows are registered before the action
// that opens them, and results are then read from the database, from `pagamentos` and from flags
// captured by the handlers.
class TelasTransfFechParc : public MesaTeste
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it already use `md` and `prompter`.
        MesaTeste::SetUp();
        diaAberto(md->dCAI_DATA);
        definirConfig(QStringLiteral("CFG_MESAQTDECLI"), QStringLiteral("N"));
        definirConfig(QStringLiteral("CFG_TXSERV"), QStringLiteral("N"));
        MDIdentity->bPDV_TOUCHVDMESA = true; // a terminal that sells tables on the touch screen
        prompter->permitirMensagem(QStringLiteral("Aguarde, processando...")); // leaving the touch screen
        // Stands in for the payment screen: it notes the gross value and moves the sale to 'F'
        // itself. Without that change a paid sale would keep its open state, and both
        // `itensNaMesa` and the counts of finished sales would come out wrong.
        TelasFinaliza::instancia().TouchFinalizaVenda = [this](const EntradaFinalizaVenda &e) {
            pagamentos.push_back(e.VEN_VLRBRUTO);
            MDVenda->AlterarSituacaoVenda(md->dCAI_DATA, e.VEN_CONTROLE, QStringLiteral("F"), 0);
            return ResultadoFinalizaVenda{.Finalizada = true};
        };
        // `numeroDialogo` is read when the dialog is asked for, not when the callback is
        // installed, so a test can change the answer just before the click that needs it.
        DialogosTouchVenda::instancia().Quantidade = [this](int, Currency &q, const QString &, const QString &, bool) {
            q = Currency(numeroDialogo);
            return true;
        };
    }
    void TearDown() override
    {
        // Both callbacks capture `this` and sit in singletons that outlive the fixture, so they
        // are cleared before the object goes away; a later test would otherwise call into a
        // destroyed one.
        TelasFinaliza::instancia() = TelasFinaliza();
        DialogosTouchVenda::instancia().Quantidade = {};
        MesaTeste::TearDown();
    }
    // Enters a table as the map does and returns what ConfirmarMesa answers. `operar` works the
    // touch screen while it is open, so it is registered before the call. A null `operar`
    // registers nothing, for entries where another window is expected instead of the touch screen.
    bool escolher(int numero, std::function<void(QWidget *)> operar)
    {
        if (operar)
            aoAbrirModal(QStringLiteral("frmTouchVdMesa"), std::move(operar));
        return EscolhaMesa::ConfirmarMesa(QString::number(numero), QStringLiteral("TS"), [] { return TfrmTouchVdMesa::Executar(); });
    }
    static void clicar(QWidget *w, const QString &nome)
    {
        // The failed assertion returns from this helper only; the caller's sequence of clicks goes
        // on, with the test already marked as failed.
        auto *b = w->findChild<QPushButton *>(nome);
        ASSERT_TRUE(b) << nome.toStdString();
        b->click();
    }
    // Table `numero` opened on the touch screen with the codes launched by the code pad, and left.
    void abrir(int numero, const QStringList &codigos)
    {
        // The answer to the opening question is queued first, since the question comes up inside
        // `escolher`.
        prompter->responder(true, QStringLiteral("Confirma a abertura de mesa?"));
        EXPECT_TRUE(escolher(numero, [&](QWidget *w) {
            // Each code is the suffix of one keypad button: "2" presses btLanctoCodigo, btn2 and
            // btnEnter. A code given twice is launched twice and makes two separate lines.
            for (const QString &c : codigos) {
                clicar(w, QStringLiteral("btLanctoCodigo"));
                clicar(w, QStringLiteral("btn") + c);
                clicar(w, QStringLiteral("btnEnter"));
            }
            clicar(w, QStringLiteral("btFecha"));
        }));
    }
    int itensNaMesa(int numero)
    {
        // Counts item lines, not quantities, in sales of the table still in state 'A' or 'P'.
        // Items of a sale already finished as 'F' drop out, so after a partial closing this is
        // what remains to be paid.
        return int(ler("SELECT COUNT(*) FROM VENDAITEM VI JOIN VENDAMESA VM ON VM.LOJ_CODIGO = VI.LOJ_CODIGO AND VM.CAI_DATA = VI.CAI_DATA "
                       "AND VM.VEN_CONTROLE = VI.VEN_CONTROLE JOIN VENDA V ON V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA "
                       "AND V.VEN_CONTROLE = VM.VEN_CONTROLE WHERE VM.MES_CODIGO = :M AND V.VEN_SITUACAO IN ('A', 'P')",
                       {{"M", numero}})
                       .asInteger());
    }
    // Gross values in the order the payments were made; tests check the size before indexing.
    std::vector<Currency> pagamentos;
    int numeroDialogo = 1;
};

// The row of the partial-closing list whose product holds `texto`.
QString linha(QWidget *f, const char *botao, const QString &texto)
{
    // Builds the name of a row's widget from its position, for example "btnMais_0" for the first
    // row. The suffix is an index, so the name is looked up afresh for each click instead of being
    // kept while the list changes. A missing product is reported without stopping, because a
    // function that returns a value can't use a fatal assertion.
    auto *grade = f->findChild<QTableWidget *>(QStringLiteral("dbgItens"));
    for (int i = 0; i < grade->rowCount(); ++i)
        if (grade->item(i, 0)->text().contains(texto, Qt::CaseInsensitive))
            return QStringLiteral("%1_%2").arg(QString::fromLatin1(botao)).arg(i);
    ADD_FAILURE() << "no line " << texto.toStdString();
    return {};
}

// Callers click the result directly, so `nome` must exist in the menu that is open.
MendroBtnMenu *botaoMenu(QWidget *menu, const char *nome)
{
    return menu->findChild<MendroBtnMenu *>(QString::fromLatin1(nome));
}

TEST_F(TelasTransfFechParc, ItemsGoToAnotherTableThroughTheTouchScreensTransferMenu)
{
    // Three lines, with code 2 launched twice, so that two can be moved and one left behind.
    abrir(1, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")});
    bool menu = false, passoItens = false;
    EXPECT_TRUE(escolher(1, [&](QWidget *w) {
        // The handlers are nested like the windows: each one is registered inside its parent just
        // before the click that opens the child.
        aoAbrirModal(QStringLiteral("frmMenuTransferencia"), [&](QWidget *m) {
            menu = true;
            EXPECT_EQ(m->findChild<QPushButton *>(QStringLiteral("btnFechar"))->text(), QStringLiteral("Fechar"));
            aoAbrirModal(QStringLiteral("frmTouchTransfItens"), [&](QWidget *t) {
                // The origin is refused as destination before any item can be chosen.
                prompter->esperarMensagem(QStringLiteral("Mesa destino deve ser diferente da mesa origem."));
                // The first attempt confirms with the button and the second with the Enter key, so
                // both ways of confirming the destination are exercised. The refused number is
                // cleared, which lets "2" be typed without erasing anything.
                clicar(t, QStringLiteral("tecla_1"));
                clicar(t, QStringLiteral("btnConfirmarDestino"));
                EXPECT_EQ(t->findChild<QLineEdit *>(QStringLiteral("edMesaDestino"))->text(), QString());
                clicar(t, QStringLiteral("tecla_2"));
                clicar(t, QStringLiteral("tecla_Enter"));
                auto *lista = t->findChild<QListWidget *>(QStringLiteral("dbgItens"));
                // Visibility is noted while the window is open; once the modal has ended there
                // would be nothing left to ask.
                passoItens = lista->isVisible();
                ASSERT_EQ(lista->count(), 3);
                // With no line ticked there is nothing to transfer, so confirming is disabled.
                EXPECT_FALSE(t->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->isEnabled());
                // The signal is emitted directly, which runs the screen's own click handling
                // without needing mouse coordinates. Rows 1 and 2 are ticked and row 0 is not,
                // hence one line left on table 1 and two on table 2.
                emit lista->itemClicked(lista->item(1));
                emit lista->itemClicked(lista->item(2));
                EXPECT_EQ(lista->item(1)->checkState(), Qt::Checked);
                clicar(t, QStringLiteral("btnConfirmar"));
            });
            botaoMenu(m, "btnItens")->click();
        });
        clicar(w, QStringLiteral("btTransferencia"));
    }));
    EXPECT_TRUE(menu);
    EXPECT_TRUE(passoItens);
    EXPECT_EQ(itensNaMesa(1), 1);
    EXPECT_EQ(itensNaMesa(2), 2);
    // Neither the locking work nor the main one may stay open after the transfer; an open lock
    // would keep the tables held.
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
    // Both tables can be entered again.
    EXPECT_TRUE(escolher(2, [](QWidget *w) { clicar(w, QStringLiteral("btFecha")); }));
}

TEST_F(TelasTransfFechParc, F7OnTheMapMovesTheWholeTableAndACancelledTransferKeepsTheMenu)
{
    abrir(3, {QStringLiteral("1")});
    int menus = 0, telas = 0;
    aoAbrirModal(QStringLiteral("frmMenuTransferencia"), [&](QWidget *m) {
        ++menus;
        aoAbrirModal(QStringLiteral("frmTouchTransfMesa"), [&](QWidget *t) {
            ++telas;
            clicar(t, QStringLiteral("btnCancelar"));
        });
        botaoMenu(m, "btnMesa")->click();
        EXPECT_TRUE(m->isVisible()) << "a cancelled table transfer returns to the menu";
        // The second opening gets its own registration, made only after the cancelled one has
        // returned. The final counts, one menu and two screens, show that the same menu served
        // both.
        aoAbrirModal(QStringLiteral("frmTouchTransfMesa"), [&](QWidget *t) {
            ++telas;
            for (const char *k : {"tecla_4"})
                clicar(t, QString::fromLatin1(k));
            clicar(t, QStringLiteral("btnConfirmar"));
        });
        botaoMenu(m, "btnMesa")->click();
    });
    EXPECT_TRUE(EscolhaMesa::OperMesa(QStringLiteral("3"), QLatin1Char('T'), QStringLiteral("TS")));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(telas, 2);
    EXPECT_EQ(itensNaMesa(3), 0);
    EXPECT_EQ(itensNaMesa(4), 1);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
    // On a table awaiting payment F7 opens no menu.
    executar("UPDATE VENDA SET VEN_SITUACAO = 'P' WHERE VEN_TIPOVENDA = 3");
    // No menu handler is registered here: the message is the expected outcome, and OperMesa still
    // answers true.
    prompter->esperarMensagem(QStringLiteral("Mesa aguardando fechamento."));
    EXPECT_TRUE(EscolhaMesa::OperMesa(QStringLiteral("4"), QLatin1Char('T'), QStringLiteral("TS")));
}

TEST_F(TelasTransfFechParc, ThePartialClosingWindowPaysAPartThenTheRestAndTheScreenCloses)
{
    abrir(5, {QStringLiteral("1"), QStringLiteral("2")}); // cheese bread 5,50 and café 6,00
    // The payments expected below are the bare prices, 5,50 and 6,00, so this 0,55 must not appear
    // in them.
    taxaDialogo = Currency::fromString(QStringLiteral("0.55"));
    bool janela = false, fechou = false;
    QString totalParcial;
    EXPECT_TRUE(escolher(5, [&](QWidget *w) {
        aoAbrirModal(QStringLiteral("frmMesaFechParc"), [&](QWidget *f) {
            janela = true;
            auto *grade = f->findChild<QTableWidget *>(QStringLiteral("dbgItens"));
            ASSERT_EQ(grade->rowCount(), 2);
            // The cheese bread by quantity: one.
            const QString pao = QStringLiteral("Pão");
            clicar(f, linha(f, "btnQtde", pao));
            // Queued events run before the next lookup, so the row widgets are searched for in the
            // state the click left behind.
            QApplication::processEvents();
            clicar(f, linha(f, "btnMais", pao));
            QApplication::processEvents();
            clicar(f, linha(f, "btnMais", pao)); // stops at the line's quantity
            QApplication::processEvents();
            EXPECT_EQ(f->findChild<QLineEdit *>(linha(f, "edNumero", pao))->text(), QStringLiteral("1"));
            // Read before confirming, while only the cheese bread is marked: 1 x 5,50 gives "R$
            // 5,50".
            totalParcial = f->findChild<QLabel *>(QStringLiteral("lblTotal"))->text();
            prompter->responder(true, QStringLiteral("Confirma fechamento parcial da mesa?"));
            // The window stays open after this payment and its list shrinks to the unpaid line,
            // which is why `grade` can be checked again.
            clicar(f, QStringLiteral("btnConfirmar"));
            // What is left: the café, then everything shared by one person closes the table.
            ASSERT_EQ(grade->rowCount(), 1);
            numeroDialogo = 1;
            // The question differs from the earlier one because this payment takes everything left
            // on the table.
            prompter->responder(true, QStringLiteral("Confirma fechamento?"));
            clicar(f, QStringLiteral("btnDivisaoProporcional"));
            clicar(f, QStringLiteral("btnConfirmar"));
        });
        clicar(w, QStringLiteral("btnFechParc"));
        // Taken right after the click returns, when the closing window has ended and control is
        // back in the touch screen's handler.
        fechou = !w->isVisible();
    }));
    EXPECT_TRUE(janela);
    EXPECT_TRUE(fechou) << "the table screen closes when the whole table was paid";
    EXPECT_EQ(totalParcial, QStringLiteral("R$ 5,50"));
    ASSERT_EQ(pagamentos.size(), 2u) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(pagamentos[0], Currency::fromString(QStringLiteral("5.50")));
    EXPECT_EQ(pagamentos[1], Currency(6));
    // Each payment ends as its own finished sale, but only one of the two is flagged as a partial
    // closing.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE VEN_TIPOVENDA = 3 AND VEN_SITUACAO = 'F'").asInteger(), 2);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESA WHERE VME_FECHPARC = 'S'").asInteger(), 1);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

TEST_F(TelasTransfFechParc, PartialClosingFromTheClosingQuestionOfATableAwaitingPayment)
{
    abrir(2, {QStringLiteral("1"), QStringLiteral("2")});
    executar("UPDATE VENDA SET VEN_SITUACAO = 'P' WHERE VEN_TIPOVENDA = 3");
    // Every item is put on hold first, so that the zero count at the end proves they were
    // released.
    executar("UPDATE VENDAITEM SET VIT_ESPERAPROD = 'S'");
    // Answer 4 to the closing question is the one that leads to the partial closing window here.
    TmdMesa::Telas::instancia().ConfFechMesa = [](const QString &, bool, int) { return 4; };
    bool janela = false;
    aoAbrirModal(QStringLiteral("frmMesaFechParc"), [&](QWidget *f) {
        janela = true;
        clicar(f, linha(f, "btnMais", QStringLiteral("Caf"))); // the café shared by one person: the line whole
        QApplication::processEvents();
        prompter->responder(true, QStringLiteral("Confirma fechamento parcial da mesa?"));
        clicar(f, QStringLiteral("btnConfirmar"));
        // Paying the café does not close the window, since the cheese bread is still unpaid;
        // cancelling leaves it with that first payment kept.
        clicar(f, QStringLiteral("btnCancelar"));
    });
    // No touch screen handler is given: the closing question leads straight to the partial closing
    // window.
    EXPECT_TRUE(escolher(2, nullptr));
    EXPECT_TRUE(janela);
    ASSERT_EQ(pagamentos.size(), 1u) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(pagamentos[0], Currency(6));
    // The rest stays on the table, released for production and free for another terminal.
    EXPECT_EQ(itensNaMesa(2), 1);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_ESPERAPROD = 'S'").asInteger(), 0);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

TEST_F(TelasTransfFechParc, TheKeyboardTwinsRefuseTheOriginAskBeforeMovingAndRewriteTheReceipt)
{
    abrir(1, {QStringLiteral("1"), QStringLiteral("2")});
    // The table is loaded first because the sale and table control numbers handed to ExibirForm
    // are read from `mesa`.
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Carregada);
    bool ficouAberta = false;
    aoAbrirModal(QStringLiteral("frmTransfItens"), [&](QWidget *t) {
        auto *ed = t->findChild<QLineEdit *>(QStringLiteral("edMesaDestino"));
        prompter->esperarMensagem(QStringLiteral("Mesa destino deve ser diferente da mesa origem."));
        ed->setText(QStringLiteral("1"));
        tecla(t, Qt::Key_Return);
        EXPECT_EQ(ed->text(), QString());
        auto *lista = t->findChild<QListWidget *>(QStringLiteral("dbgItens"));
        // Left without Enter, the field is checked all the same.
        prompter->esperarMensagem(QStringLiteral("Mesa destino deve ser diferente da mesa origem."));
        // Here moving the focus triggers the check. Pending expectations are verified at once, so
        // the message is tied to this step, and the focus must come back to the emptied field.
        ed->setText(QStringLiteral("1"));
        lista->setFocus();
        prompter->verificarPendentes();
        EXPECT_EQ(ed->text(), QString());
        EXPECT_TRUE(ed->hasFocus());
        // The sale screens' frame: the title bar above, the footer below.
        EXPECT_NE(t->findChild<QWidget *>(QStringLiteral("pnlTituloVenda")), nullptr);
        EXPECT_NE(t->findChild<QWidget *>(QStringLiteral("pnlRodape")), nullptr);
        // The list under its captions, each line in their columns.
        const QString colunas = t->findChild<QLabel *>(QStringLiteral("lblColunas"))->text();
        for (const char *c : {"Lançto.", "Pos.", "Produto", "Vlr. Unit.", "Qtde.", "Subtotal", "Garçom"})
            EXPECT_TRUE(colunas.contains(QString::fromUtf8(c))) << c;
        // Equal text lengths show that the line is padded to the same total width as the captions.
        EXPECT_EQ(lista->item(0)->text().size(), colunas.size());
        ed->setText(QStringLiteral("2"));
        tecla(t, Qt::Key_Return);
        lista->setFocus();
        lista->setCurrentRow(1);
        tecla(t, Qt::Key_Space);
        EXPECT_TRUE(t->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->isEnabled());
        // Answering no must keep the window and the ticked line, since the second F5 confirms
        // without ticking again. One line then ends on each table.
        prompter->responder(false, QStringLiteral("Confirma Transferência de Itens ?"));
        tecla(t, Qt::Key_F5);
        ficouAberta = t->isVisible();
        prompter->responder(true, QStringLiteral("Confirma Transferência de Itens ?"));
        tecla(t, Qt::Key_F5);
    });
    EXPECT_TRUE(TfrmTransfItens::ExibirForm(1, mesa->iVEN_CONTROLE, mesa->iVME_CONTROLE));
    EXPECT_TRUE(ficouAberta);
    EXPECT_EQ(itensNaMesa(1), 1);
    EXPECT_EQ(itensNaMesa(2), 1);

    // The whole table: the 11-digit number is refused, then table 3 takes it and the receipt
    // text shows the transfer.
    ASSERT_EQ(mesa->EntrarMesa(2, QStringLiteral("D")), TmdMesa::Entrada::Carregada);
    // Starts with old text so that the rewritten receipt can be told from an untouched list.
    QStringList cupom{QStringLiteral("antigo")};
    aoAbrirModal(QStringLiteral("frmTransfMesa"), [&](QWidget *t) {
        auto *ed = t->findChild<QLineEdit *>(QStringLiteral("edMesaDestino"));
        prompter->esperarMensagem(QStringLiteral("Mesa inválida."));
        // 12345678901 is beyond the 32-bit integer limit of 2147483647, so it must be refused and
        // cleared rather than turned into some other table number.
        ed->setText(QStringLiteral("12345678901"));
        tecla(t, Qt::Key_Return);
        EXPECT_EQ(ed->text(), QString());
        ed->setText(QStringLiteral("3"));
        tecla(t, Qt::Key_Return);
    });
    EXPECT_TRUE(TfrmTransfMesa::ExibirForm(&cupom, 2, mesa->iVEN_CONTROLE, mesa->iVME_CONTROLE));
    EXPECT_EQ(itensNaMesa(2), 0);
    EXPECT_EQ(itensNaMesa(3), 1);
    EXPECT_TRUE(cupom.join('|').contains(QStringLiteral("Mesa destino: 3"))) << cupom.join('|').toStdString();
}

} // namespace
