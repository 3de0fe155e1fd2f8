// The count screens driven as an operator would: a refused amount is told and stays typed; typed
// amounts walk down the rows by Enter or Down; the touch count takes an amount still in its field
// before the totals.
#include "AvisosQt.h"
#include "CaixaFixture.h"

#include "cash/ContNumerario.h"
#include "cash/ui/FichaCaixa.h"
#include "cash/ui/ModeloContagem.h"
#include "cash/ui/TFrmTouchContNumerario.h"
#include "cash/ui/TfrmContNumerario.h"
#include "support/Modal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

namespace {

class TelasFechamentoTest : public CaixaFixture
{
protected:
    void SetUp() override
    {
        CaixaFixture::SetUp();
        abrirDia(hoje());
        abrirCaixa(hoje(), 2, 1, QStringLiteral("R"));
        prompter.permitirMensagem(QStringLiteral("Aguarde, processando..."));
    }
};

TEST_F(TelasFechamentoTest, KeyboardCountRefusesWhatIsNoAmountAndKeepsTheTypedText)
{
    // (past ten characters the field takes no more: the typing test below shows it)
    for (const char *texto : {"-5", "12a"}) {
        SCOPED_TRACE(texto);
        QString depois;
        Currency guardado = Currency(-1);
        aoAbrirModal(QStringLiteral("frmContNumerario"), [&](QWidget *w) {
            auto *f = static_cast<TfrmContNumerario *>(w);
            ASSERT_TRUE(esperarAte([f] { return f->grdContagem->findChild<QLineEdit *>(QStringLiteral("edtValor")) != nullptr; }));
            QLineEdit *ed = f->grdContagem->findChild<QLineEdit *>(QStringLiteral("edtValor"));
            ed->setText(QString::fromLatin1(texto));
            tecla(ed, Qt::Key_Return);
            esperarAte([f] {
                auto *e = f->grdContagem->findChild<QLineEdit *>(QStringLiteral("edtValor"));
                return e && e->isVisible() && !e->text().isEmpty();
            });
            if (auto *e = f->grdContagem->findChild<QLineEdit *>(QStringLiteral("edtValor")))
                depois = e->text();
            guardado = f->regras().linhas[0].CTG_VLRMANUAL;
            prompter.responder(true, QStringLiteral("Deseja cancelar o fechamento de caixa?"));
            f->cancelar();
        });
        prompter.esperarMensagem(ContNumerario::MensagemValorInvalido());
        EXPECT_FALSE(TfrmContNumerario::ExibirForm(1, 2, hoje(), 1, Currency(), true));
        EXPECT_EQ(depois, QString::fromLatin1(texto)) << "what was typed stays to be mended";
        EXPECT_EQ(guardado, Currency());
        verificarModaisPendentes();
    }
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONTAGEM")).asInteger(), 0);
}

TEST_F(TelasFechamentoTest, KeyboardCountKeepsEachTypedAmountInItsOwnRowWhileEnterAndDownWalkTheRows)
{
    // The key that leaves each row, what was typed in it and what the row keeps: only digits and
    // one comma are taken as they are typed ("." is the comma), ten characters at most; the last
    // Enter goes to "Explicação".
    const struct { Qt::Key sai; const char *texto, *guardado; } passos[] = {
        {Qt::Key_Return, "10", "10"}, {Qt::Key_Down, "1234567,891", "1234567.89"}, {Qt::Key_Down, "2x0 ,5", "20.5"}, {Qt::Key_Enter, "7.25", "7.25"},
        {Qt::Key_Down, "3,.,1-", "3.1"}, {Qt::Key_Return, "1", "1"}};
    std::vector<Currency> contado;
    QString explicacao;
    int linhas = 0;
    AvisosQt avisos;
    aoAbrirModal(QStringLiteral("frmContNumerario"), [&](QWidget *w) {
        auto *f = static_cast<TfrmContNumerario *>(w);
        linhas = f->modelo->rowCount();
        ASSERT_GE(linhas, 3);
        auto editorNaLinha = [f](int linha) {
            auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            return e && e->objectName() == QStringLiteral("edtValor") && e->isVisible()
                && f->grdContagem->currentIndex().row() == linha
                && f->grdContagem->currentIndex().column() == ModeloContagem::ColManual;
        };
        for (int i = 0; i < linhas; ++i) {
            ASSERT_TRUE(esperarAte([&] { return editorNaLinha(i); })) << "row " << i;
            const auto &p = passos[size_t(i) % std::size(passos)];
            digitar(QApplication::focusWidget(), QString::fromLatin1(p.texto));
            tecla(QApplication::focusWidget(), i == linhas - 1 ? Qt::Key_Return : p.sai);
        }
        EXPECT_TRUE(esperarAte([f] { return f->memExplicacao->hasFocus(); })) << "the last Enter goes to the explanation";
        for (const LinhaContagem &l : f->regras().linhas)
            contado.push_back(l.CTG_VLRMANUAL);
        explicacao = f->memExplicacao->text();
        prompter.responder(true, QStringLiteral("Deseja cancelar o fechamento de caixa?"));
        f->cancelar();
    });
    EXPECT_FALSE(TfrmContNumerario::ExibirForm(1, 2, hoje(), 1, Currency(), true));
    avisos.parar();
    ASSERT_EQ(int(contado.size()), linhas);
    for (int i = 0; i < linhas; ++i)
        EXPECT_EQ(contado[size_t(i)], Currency::fromString(QString::fromLatin1(passos[size_t(i) % std::size(passos)].guardado)))
            << "row " << i;
    EXPECT_EQ(explicacao, QString());
    EXPECT_FALSE(avisos.editorAlheio()) << avisos.texto().toStdString();
}

TEST_F(TelasFechamentoTest, TouchCountTakesTheAmountStillTypedBeforeTheTotals)
{
    aoAbrirModal(QStringLiteral("FrmTouchContNumerario"), [&](QWidget *w) {
        auto *f = static_cast<TFrmTouchContNumerario *>(w);
        for (const char *t : {"2", "5", ",", "5"})
            f->tecla(QString::fromLatin1(t));
        EXPECT_EQ(f->edtValor->text(), "25,5");
        // The same amount from a keyboard plugged into the terminal: its "." is the comma.
        f->edtValor->clear();
        f->edtValor->setFocus();
        digitar(f->edtValor, QStringLiteral("25.5."));
        EXPECT_EQ(f->edtValor->text(), "25,5");
        f->confirmarFinalizadores();
        EXPECT_EQ(f->pnlPaginas->currentWidget(), f->pnlConfirmacao);
        EXPECT_EQ(f->regras().linhas[0].CTG_VLRMANUAL, Currency::fromString(QStringLiteral("25.50")));
        // the explanation typed on its own keys (a wrong digit taken back); its "Enter" confirms
        auto *teclas = f->pnlConfirmacao->findChild<QWidget *>(QStringLiteral("pnlTecladoExplicacao"));
        ASSERT_NE(teclas, nullptr);
        prompter.responder(true, QStringLiteral("Confirma fechamento de caixa?")); // asked on touch as on the keyboard
        for (const char *t : {"S", "O", "B", "R", "A", "Espaço", "Ç", "2", "⌫", "1", "Enter"}) {
            auto *b = teclas->findChild<QPushButton *>(QStringLiteral("btn") + QString::fromUtf8(t));
            ASSERT_NE(b, nullptr) << t;
            b->click();
        }
    });
    EXPECT_TRUE(TFrmTouchContNumerario::ExibirForm(1, 2, hoje(), 1, Currency(), true));
    EXPECT_EQ(ler(QStringLiteral("SELECT CTG_VLRMANUAL FROM CONTAGEM WHERE FIN_CODIGO = 1")).asCurrency(),
              Currency::fromString(QStringLiteral("25.50")));
    EXPECT_EQ(ler(QStringLiteral("SELECT CAI_SITUACAO FROM CAIXA WHERE PDV_CODIGO = 2")).asString(), "F");
    EXPECT_EQ(ler(QStringLiteral("SELECT CAI_EXPLICACAO FROM CAIXA WHERE PDV_CODIGO = 2")).asString(), QStringLiteral("SOBRA Ç1"));
}

// The card of the touch reduction and closing shows its amounts without the thousands separator;
// the keyboard screens' card keeps it.
TEST_F(TelasFechamentoTest, TheTouchCardShowsAmountsWithoutTheThousandsSeparator)
{
    struct Caso { bool touch; const char *fundo, *vendaBruta; };
    for (const Caso &c : {Caso{true, "1500,00", "12345,60"}, Caso{false, "1.500,00", "12.345,60"}}) {
        SCOPED_TRACE(c.touch);
        QWidget tela;
        FichaCaixa ficha;
        ficha.criar(&tela, c.touch, QStringLiteral("REDUÇÃO DE CAIXA"), {});
        ficha.mostrar(FichaCaixa::Valores{.data = hoje(), .abertura = 1, .hora = QStringLiteral("10:00"), .gerente = {}, .operador = {},
                                          .fundo = Currency(1500), .vendaBruta = Currency::fromString(QStringLiteral("12345.6"))});
        EXPECT_EQ(ficha.ccyFundoInicial->text(), QString::fromLatin1(c.fundo));
        EXPECT_EQ(ficha.ccyVendaBruta->text(), QString::fromLatin1(c.vendaBruta));
    }
}

} // namespace
