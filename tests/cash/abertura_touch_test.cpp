// The touch cash opening: the guided steps over the same opening rules.
#include "CaixaFixture.h"

#include "cash/ui/TfrmTouchAberturaCaixa.h"
#include "support/Modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringListModel>

namespace {

// Walks the whole path on one form: terminal, date, fund, operator, confirmation. ConfirmarPasso
// both checks the current step and moves on, so passo() is asserted after each call to show which
// step now holds the form. The results are then read in three places: the session data in md, the
// CAIXA row and the fiscal printer double.
TEST_F(CaixaFixture, TouchOpeningWalksTheStepsAndOpensTheTerminal)
{
    // The handler has to be handed over before ExibirForm, because the steps are driven while that
    // call is still showing the form.
    aoAbrirModal([this](QWidget *w) {
        auto *f = qobject_cast<TfrmTouchAberturaCaixa *>(w);
        // A failed ASSERT inside the lambda returns from the lambda only; the expectations after
        // ExibirForm still run.
        ASSERT_NE(f, nullptr) << w->objectName().toStdString();
        EXPECT_EQ(f->passo(), TfrmTouchAberturaCaixa::pPDV);
        // An empty terminal is refused on the first step.
        f->cedPDV->clear();
        // Expected messages are queued before the call that raises them, since the prompt comes up
        // inside ConfirmarPasso.
        prompter.esperarMensagem(QStringLiteral("Informe o PDV."));
        f->ConfirmarPasso();
        EXPECT_EQ(f->passo(), TfrmTouchAberturaCaixa::pPDV);
        f->cedPDV->setText(QStringLiteral("1"));
        f->ConfirmarPasso();
        // No day open yet and no synchronisation: the date is asked.
        ASSERT_EQ(f->passo(), TfrmTouchAberturaCaixa::pData);
        // The date step proposes today, which is why the next confirmation passes without anything
        // being typed.
        EXPECT_EQ(f->edData->text(), hoje().toString(QStringLiteral("dd/MM/yyyy")));
        f->ConfirmarPasso();
        ASSERT_EQ(f->passo(), TfrmTouchAberturaCaixa::pFundo);
        f->ccyFundoInicial->setText(QStringLiteral("75,25"));
        f->ConfirmarPasso();
        ASSERT_EQ(f->passo(), TfrmTouchAberturaCaixa::pOperador);
        auto *modelo = qobject_cast<QStringListModel *>(f->dbcgUsuario->model());
        // indexOf gives -1 for a name that is not listed, so the row is asserted before it is used
        // to build an index.
        const int linha = int(modelo->stringList().indexOf(QStringLiteral("OPERADOR DE CAIXA")));
        ASSERT_GE(linha, 0);
        f->dbcgUsuario->setCurrentIndex(modelo->index(linha));
        f->ConfirmarPasso();
        ASSERT_EQ(f->passo(), TfrmTouchAberturaCaixa::pAbertura);
        EXPECT_TRUE(f->btConfirma->isEnabled());
        // The last step asks before it opens, so a yes must be queued together with the two
        // messages that follow it.
        prompter.responder(true, QStringLiteral("Confirma a abertura de caixa?"));
        prompter.esperarMensagem(QStringLiteral("Aguarde, abrindo o dia no ECF...")).esperarMensagem(kAberturaRealizada);
        f->ConfirmarPasso();
    });
    EXPECT_TRUE(TfrmTouchAberturaCaixa::ExibirForm());
    EXPECT_EQ(md.dCAI_DATA, hoje());
    EXPECT_EQ(ler("SELECT CAI_VLRINICIAL FROM CAIXA").asCurrency(), Currency::fromString(QStringLiteral("75.25")));
    // The operator was picked by name in the list, but the row keeps the code, 2.
    EXPECT_EQ(ler("SELECT CAI_OPERADOR FROM CAIXA").asInteger(), 2);
    // Comparing the whole list also proves that the printer was opened exactly once, with the
    // amount as comma text.
    EXPECT_EQ(ecf.aberturas, QStringList{QStringLiteral("75,25")});
}

// The terminal step refuses in order: an empty field, a number of 0, a terminal the store does not
// have, then one above 99; entering the field again empties what the last terminal filled in.
TEST_F(CaixaFixture, TouchOpeningChecksTheTerminalInOrderAndEnteringItStartsAgain)
{
    // A micro-terminal of the store, which any PC may open, numbered above 99.
    executar(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_MICROTERMINAL) "
                            "VALUES (1, 120, 'VARANDA', 'S')"));
    aoAbrirModal([this](QWidget *w) {
        auto *f = qobject_cast<TfrmTouchAberturaCaixa *>(w);
        ASSERT_NE(f, nullptr) << w->objectName().toStdString();
        const struct
        {
            const char *pdv, *mensagem;
        } casos[] = {
            {"", "Informe o PDV."},
            {"0", "PDV inválido."},
            {"150", "PDV não cadastrado."},
            {"120", "Não é permitido realizar abertura de caixa com PDV maior que 99."},
        };
        // The order shows in the numbers: 150 is also above 99 yet is reported as not registered,
        // so the lookup comes before the limit. Only 120, inserted above, exists and gets as far
        // as the limit.
        for (const auto &c : casos) {
            SCOPED_TRACE(c.pdv);
            f->cedPDV->setText(QString::fromLatin1(c.pdv));
            prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
            f->ConfirmarPasso();
            // The same form and prompter serve every case, so a message left unconsumed here would
            // blur the result of the next one.
            EXPECT_TRUE(prompter.semRespostasPendentes());
            EXPECT_EQ(f->passo(), TfrmTouchAberturaCaixa::pPDV);
        }
        f->cedPDV->setText(QStringLiteral("1"));
        f->ConfirmarPasso();
        ASSERT_EQ(f->passo(), TfrmTouchAberturaCaixa::pData);
        // The slashes are removed before testing for emptiness, because a date field with no
        // digits may still show its separators.
        ASSERT_FALSE(f->edData->text().remove(QLatin1Char('/')).trimmed().isEmpty());
        f->Voltar();
        ASSERT_EQ(f->passo(), TfrmTouchAberturaCaixa::pPDV);
        // The clearing is tied to entering the field, so focus must have arrived before the
        // emptied state is checked.
        ASSERT_TRUE(esperarFoco(f->cedPDV));
        EXPECT_TRUE(f->edData->text().remove(QLatin1Char('/')).trimmed().isEmpty());
        EXPECT_FALSE(f->btConfirma->isEnabled());
        EXPECT_FALSE(f->lblResumo->text().contains(hoje().toString(QStringLiteral("dd/MM/yyyy"))));
        f->reject();
    });
    EXPECT_FALSE(TfrmTouchAberturaCaixa::ExibirForm());
}

// The fund takes a comma once and never first, two decimals, and no digit after a lone "0".
TEST_F(CaixaFixture, TouchOpeningFundTakesOnlyAnAmountAsItIsTyped)
{
    // Each pair is the keys typed and the text the field must end with. In "1.234,50" the point
    // becomes the comma, 2 and 3 fill the two decimals, and the 4, the second comma and the 50 are
    // dropped, leaving "1,23".
    const struct { const char *digitado, *campo; } casos[] = {
        {",5", "5"}, {"05", "0"}, {"0,5", "0,5"}, {"12,345", "12,34"}, {"1,2,3", "1,23"}, {"150", "150"},
        {"12.5", "12,5"}, {"1.234,50", "1,23"}, // a point typed is the decimal comma
    };
    aoAbrirModal([&](QWidget *w) {
        auto *f = qobject_cast<TfrmTouchAberturaCaixa *>(w);
        ASSERT_NE(f, nullptr);
        f->cedPDV->setText(QStringLiteral("1"));
        f->ConfirmarPasso();
        // The second confirmation accepts the proposed date and leads to the fund.
        f->ConfirmarPasso();
        ASSERT_EQ(f->passo(), TfrmTouchAberturaCaixa::pFundo);
        for (const auto &c : casos) {
            SCOPED_TRACE(c.digitado);
            f->ccyFundoInicial->clear();
            // The text goes in through digitar rather than setText, as the rule under test acts on
            // the input while it is being typed.
            digitar(f->ccyFundoInicial, QString::fromLatin1(c.digitado));
            EXPECT_EQ(f->ccyFundoInicial->text(), QString::fromLatin1(c.campo));
        }
        f->reject();
    });
    EXPECT_FALSE(TfrmTouchAberturaCaixa::ExibirForm());
}

// Tests both sides of the limit on one form: 999999,99 moves on to the operator, 1000000 stays on
// the fund with a message.
TEST_F(CaixaFixture, TouchOpeningRefusesAFundOfAMillion)
{
    aoAbrirModal([this](QWidget *w) {
        auto *f = qobject_cast<TfrmTouchAberturaCaixa *>(w);
        ASSERT_NE(f, nullptr);
        f->cedPDV->setText(QStringLiteral("1"));
        f->ConfirmarPasso();
        f->ConfirmarPasso();
        ASSERT_EQ(f->passo(), TfrmTouchAberturaCaixa::pFundo);
        f->ccyFundoInicial->setText(QStringLiteral("999999,99"));
        f->ConfirmarPasso();
        EXPECT_EQ(f->passo(), TfrmTouchAberturaCaixa::pOperador) << "just below the limit";
        // Going back from the operator returns to the fund, where the field can be filled again.
        f->Voltar();
        f->ccyFundoInicial->setText(QStringLiteral("1000000"));
        prompter.esperarMensagem(QStringLiteral("Valor de \"fundo inicial de troco\" inválido."));
        f->ConfirmarPasso();
        EXPECT_EQ(f->passo(), TfrmTouchAberturaCaixa::pFundo);
        f->reject();
    });
    EXPECT_FALSE(TfrmTouchAberturaCaixa::ExibirForm());
    // Neither the accepted fund nor the refused one leaves a row, since the form was rejected
    // before the final confirmation.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CAIXA").asInteger(), 0);
}

// A refused date keeps the form on its step, and correcting it there is enough to go on.
TEST_F(CaixaFixture, TouchOpeningRefusesADateBreakingTheRulesOnTheDateStep)
{
    aoAbrirModal([this](QWidget *w) {
        auto *f = qobject_cast<TfrmTouchAberturaCaixa *>(w);
        ASSERT_NE(f, nullptr);
        f->cedPDV->setText(QStringLiteral("1"));
        f->ConfirmarPasso();
        ASSERT_EQ(f->passo(), TfrmTouchAberturaCaixa::pData);
        const QDate ontem = hoje().addDays(-1);
        f->edData->setText(ontem.toString(QStringLiteral("dd/MM/yyyy")));
        // The first date is the one entered, the second the computer's; yesterday is used so that
        // the two differ.
        const QString recusa = QStringLiteral("A data de abertura (%1) é diferente da data do computador (%2).")
                                   .arg(ontem.toString(QStringLiteral("dd/MM/yyyy")), hoje().toString(QStringLiteral("dd/MM/yyyy")));
        prompter.esperarMensagem(recusa);
        f->ConfirmarPasso();
        EXPECT_TRUE(prompter.contem(recusa)) << prompter.textos().join('|').toStdString();
        EXPECT_EQ(f->passo(), TfrmTouchAberturaCaixa::pData);
        f->edData->setText(hoje().toString(QStringLiteral("dd/MM/yyyy")));
        f->ConfirmarPasso();
        EXPECT_EQ(f->passo(), TfrmTouchAberturaCaixa::pFundo);
        f->reject();
    });
    EXPECT_FALSE(TfrmTouchAberturaCaixa::ExibirForm());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CAIXA").asInteger(), 0);
}

// The date is accepted on its own step and checked again at the final confirmation, because the
// day's state can change in between.
TEST_F(CaixaFixture, TouchConfirmationRefusedByTheDateRulesGoesBackToTheDateStep)
{
    aoAbrirModal([this](QWidget *w) {
        auto *f = qobject_cast<TfrmTouchAberturaCaixa *>(w);
        ASSERT_NE(f, nullptr);
        f->cedPDV->setText(QStringLiteral("1"));
        f->ConfirmarPasso();
        ASSERT_EQ(f->passo(), TfrmTouchAberturaCaixa::pData);
        f->ConfirmarPasso();
        // This confirms the fund just as the form presents it; the amount plays no part here.
        f->ConfirmarPasso();
        auto *modelo = qobject_cast<QStringListModel *>(f->dbcgUsuario->model());
        // Any operator will do, so the first row is taken.
        f->dbcgUsuario->setCurrentIndex(modelo->index(0));
        f->ConfirmarPasso();
        ASSERT_EQ(f->passo(), TfrmTouchAberturaCaixa::pAbertura);
        // Meanwhile another terminal closed today's day: the date no longer passes.
        executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'N')"), {{"D", hoje()}});
        const QString recusa = QStringLiteral("DIA ENCERRADO.\rJá foi feito o encerramento de dia da data: ");
        // Only the fixed start of the message is matched, as it goes on after "data: ".
        prompter.esperarMensagemContendo(recusa);
        f->ConfirmarPasso();
        // The form goes from the confirmation straight back to the date, past the operator and the
        // fund, so the user lands on the value that was refused.
        EXPECT_EQ(f->passo(), TfrmTouchAberturaCaixa::pData);
        f->reject();
    });
    EXPECT_FALSE(TfrmTouchAberturaCaixa::ExibirForm());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CAIXA").asInteger(), 0);
}

} // namespace
