// The touch withdrawal and supply screens driven by their keypads and buttons as an operator's
// finger would: the three panels, the amounts typed per method and added up, the balance checked
// per entry and again at the end, the messages of an empty number or history, and the amount
// keypad's rules.
#include "MovimentoFixture.h"

#include "cash/TecladoValor.h"
#include "cash/TmdSangria.h"
#include "cash/TmdSuprimento.h"
#include "cash/ui/TfrmTouchSangria.h"
#include "cash/ui/TfrmTouchSuprimento.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using Painel = TelaMovimentoTouch::Painel;

class TelasMovimentoTouchTest : public MovimentoFixture
{
protected:
    // Touches the keys of a text, one by one ("Espaço", "Enter" and the like as whole words).
    static void teclar(TelaMovimentoTouch &t, Painel p, const QStringList &teclas)
    {
        for (const QString &k : teclas)
            t.teclar(p, k);
    }
    static QStringList letras(const QString &s)
    {
        QStringList l;
        for (const QChar c : s)
            l << QString(c);
        return l;
    }
    static int linhaDe(TfrmTouchSangria &t, int fin)
    {
        const auto &f = t.regras().finalizadores;
        for (size_t i = 0; i < f.size(); ++i)
            if (f[i].FIN_CODIGO == fin)
                return int(i);
        return -1;
    }
    static Currency valorDe(TfrmTouchSangria &t, int fin) { return t.regras().finalizadores.at(size_t(linhaDe(t, fin))).SAF_VALOR; }
};

TEST(TecladoValorTouch, KeysAreTakenOrRefusedAsTheAmountAllows)
{
    const struct
    {
        const char *antes;
        bool selecionado;
        char tecla;
        int maximo;
        const char *depois; // nullptr: refused
    } casos[] = {
        {"", false, '5', 10, "5"},
        {"", false, ',', 10, nullptr},          // no comma first
        {"0", false, '5', 10, nullptr},         // no digit after a lone 0
        {"0", false, ',', 10, "0,"},
        {"0,0", false, '5', 10, "0,05"},
        {"12,50", false, '3', 10, nullptr},     // two decimals already
        {"12,5", false, ',', 10, nullptr},      // one comma only
        {"0,00", true, '7', 10, "7"},           // a selected text is replaced
        {"0,00", true, ',', 10, nullptr},
        {"12345678", false, '9', 9, "123456789"},
        {"123456789", false, '1', 9, nullptr},  // at the maximum length
        {"12", false, 'A', 10, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " + " + c.tecla);
        QString t = QString::fromLatin1(c.antes);
        const bool aceito = TecladoValor::Digitar(t, c.selecionado, QLatin1Char(c.tecla), c.maximo);
        EXPECT_EQ(aceito, c.depois != nullptr);
        EXPECT_EQ(t, QString::fromLatin1(c.depois ? c.depois : c.antes));
    }
}

TEST_F(TelasMovimentoTouchTest, WithdrawalAddsAmountsPerMethodAndZeroesAMethodAboveItsBalanceAtTheEnd)
{
    TfrmTouchSangria t;
    EXPECT_EQ(t.painel(), Painel::Controle);
    EXPECT_EQ(t.edControle->text(), QStringLiteral("1")) << "the next number is proposed at once";

    // No number, no history: told, and the panel stays.
    prompter.esperarMensagem(QStringLiteral("Informe o número de controle."));
    teclar(t, Painel::Controle, {QStringLiteral("Limpar"), QStringLiteral("Enter")});
    EXPECT_EQ(t.painel(), Painel::Controle);
    teclar(t, Painel::Controle, {QStringLiteral("1"), QStringLiteral("Enter")});
    ASSERT_EQ(t.regras().modo, TmdSangria::I) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(t.painel(), Painel::Historico);
    EXPECT_EQ(t.edControle2->text(), QStringLiteral("1"));
    prompter.esperarMensagem(QStringLiteral("Informe o histórico."));
    t.btConfirmarHistorico->click();
    EXPECT_EQ(t.painel(), Painel::Historico);
    teclar(t, Painel::Historico, letras(QStringLiteral("dep")) << QStringLiteral("Espaço") << QStringLiteral("Ç") << QStringLiteral("Enter"));
    EXPECT_EQ(t.edHistorico->text(), QStringLiteral("DEP Ç"));
    ASSERT_EQ(t.painel(), Painel::Valor);

    // A digit before a method is chosen.
    prompter.esperarMensagem(QStringLiteral("Informe o finalizador"));
    t.teclar(Painel::Valor, QStringLiteral("1"));
    // 10,00 twice in cash gives 20,00.
    for (int vez = 0; vez < 2; ++vez) {
        t.escolherFinalizador(linhaDe(t, 1));
        EXPECT_EQ(t.lbFinalizador->text(), t.regras().finalizadores.at(size_t(linhaDe(t, 1))).FIN_NOME);
        teclar(t, Painel::Valor, {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral(","), QStringLiteral("0"),
                                  QStringLiteral("0"), QStringLiteral("Enter")});
    }
    EXPECT_EQ(valorDe(t, 1), Currency(20));
    EXPECT_FALSE(t.ccyValor->isEnabled()) << "the method is let go after each amount";
    // One entry above the card's balance of 40 is refused at once.
    t.escolherFinalizador(linhaDe(t, 2));
    prompter.esperarMensagem(QStringLiteral("Saldo insuficiente de Cartão de crédito para realizar a sangria."));
    teclar(t, Painel::Valor, {QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("Enter")});
    EXPECT_TRUE(valorDe(t, 2).isZero());
    // Two of 30 pass one by one though together they pass the balance.
    for (int vez = 0; vez < 2; ++vez) {
        t.escolherFinalizador(linhaDe(t, 2));
        teclar(t, Painel::Valor, {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("Enter")});
    }
    EXPECT_EQ(valorDe(t, 2), Currency(60));
    ASSERT_EQ(t.dbgSangriaFinal->rowCount(), 2);
    EXPECT_EQ(t.dbgSangriaFinal->item(1, 1)->text(), QStringLiteral("60,00"));
    EXPECT_EQ(t.lbVlrTotal->text(), QStringLiteral("R$ 80,00"));

    // Finishing finds the card above its balance: it goes back to 0, nothing is printed.
    prompter.responder(true, QStringLiteral("Confirma a sangria de caixa?"));
    prompter.esperarMensagem(QStringLiteral("Saldo insuficiente de Cartão de crédito para realizar a sangria."));
    t.btConfirmarValor->click();
    EXPECT_TRUE(valorDe(t, 2).isZero());
    EXPECT_EQ(t.painel(), Painel::Valor);
    EXPECT_EQ(t.dbgSangriaFinal->rowCount(), 1);
    EXPECT_TRUE(ecf.sangrias.isEmpty());

    // An amount still in the editor is posted by "Confirmar" before the withdrawal is finished.
    t.escolherFinalizador(linhaDe(t, 1));
    teclar(t, Painel::Valor, {QStringLiteral("5")});
    prompter.responder(true, QStringLiteral("Confirma a sangria de caixa?"));
    t.btConfirmarValor->click();
    EXPECT_EQ(ecf.sangrias, QStringList{QStringLiteral("25,00")}) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT SAN_VLRTOTAL FROM SANGRIA WHERE SAN_CONTROLE = 1").asCurrency(), Currency(25));
    EXPECT_EQ(ler("SELECT SAN_HISTORICO FROM SANGRIA WHERE SAN_CONTROLE = 1").asString(), QStringLiteral("DEP Ç"));
    EXPECT_EQ(t.regras().modo, TmdSangria::B);
    EXPECT_EQ(t.painel(), Painel::Controle);
    EXPECT_EQ(t.edControle->text(), QStringLiteral("2"));

    // "Enter" on that number asks; "Não" stays on the number panel, "Sim" shows it with its methods.
    prompter.responder(false, QStringLiteral("Já existe sangria com código de controle 1. Deseja visualizá-la?"));
    teclar(t, Painel::Controle, {QStringLiteral("Limpar"), QStringLiteral("1"), QStringLiteral("Enter")});
    EXPECT_EQ(t.painel(), Painel::Controle);
    EXPECT_EQ(t.regras().modo, TmdSangria::B);
    prompter.responder(true, QStringLiteral("Já existe sangria com código de controle 1. Deseja visualizá-la?"));
    teclar(t, Painel::Controle, {QStringLiteral("Limpar"), QStringLiteral("1"), QStringLiteral("Enter")});
    EXPECT_EQ(t.regras().modo, TmdSangria::A);
    EXPECT_EQ(t.painel(), Painel::Historico);
    EXPECT_EQ(t.dbgSangriaFinal->rowCount(), 1);
    EXPECT_TRUE(t.btExcluir->isEnabled());
    t.btCancelar->click();
    EXPECT_EQ(t.painel(), Painel::Controle);
    EXPECT_EQ(t.regras().modo, TmdSangria::B);
}

TEST_F(TelasMovimentoTouchTest, SummaryRowTakenOutAfterTheQuestion)
{
    TfrmTouchSangria t;
    teclar(t, Painel::Controle, {QStringLiteral("Enter")});
    teclar(t, Painel::Historico, {QStringLiteral("X"), QStringLiteral("Enter")});
    ASSERT_EQ(t.painel(), Painel::Valor) << prompter.textos().join('|').toStdString();
    t.escolherFinalizador(linhaDe(t, 2));
    teclar(t, Painel::Valor, {QStringLiteral("7"), QStringLiteral("Enter")});
    const QString pergunta = QStringLiteral("Confirma exclusão da forma de pagamento: \nCartão de crédito da sangria de caixa?");
    prompter.responder(false, pergunta);
    t.excluirResumo(0);
    EXPECT_EQ(valorDe(t, 2), Currency(7));
    prompter.responder(true, pergunta);
    t.excluirResumo(0);
    EXPECT_TRUE(valorDe(t, 2).isZero());
    EXPECT_EQ(t.dbgSangriaFinal->rowCount(), 0);
    EXPECT_EQ(t.lbVlrTotal->text(), QStringLiteral("R$ 0,00"));
    t.btCancelar->click();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM SANGRIAAUX").asInteger(), 0) << "the cancelled entry gives its number back";
}

TEST_F(TelasMovimentoTouchTest, SupplyGoesThroughItsPanelsAndEnterOnTheAmountFinishesIt)
{
    TfrmTouchSuprimento t;
    EXPECT_EQ(t.painel(), Painel::Controle);
    prompter.esperarMensagem(QStringLiteral("Informe o número do controle."));
    teclar(t, Painel::Controle, {QStringLiteral("Limpar"), QStringLiteral("Enter")});
    EXPECT_EQ(t.painel(), Painel::Controle);
    teclar(t, Painel::Controle, {QStringLiteral("3"), QStringLiteral("Enter")});
    ASSERT_EQ(t.regras().modo, TmdSuprimento::I) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(t.painel(), Painel::Historico);
    EXPECT_EQ(t.edControle2->text(), QStringLiteral("3"));
    prompter.esperarMensagem(QStringLiteral("Informe o histórico."));
    t.btConfirmarHistorico->click();
    teclar(t, Painel::Historico, letras(QStringLiteral("TROCO")));
    t.btConfirmarHistorico->click();
    ASSERT_EQ(t.painel(), Painel::Valor);
    EXPECT_TRUE(t.edValor->text().isEmpty());
    // The main "Cancelar" of an entry goes back to its history, keeping it.
    t.btCancelar->click();
    EXPECT_EQ(t.painel(), Painel::Historico);
    EXPECT_EQ(t.regras().modo, TmdSuprimento::I);
    t.btConfirmarHistorico->click();
    teclar(t, Painel::Valor, {QStringLiteral("0"), QStringLiteral("5"), QStringLiteral(","), QStringLiteral("5"),
                              QStringLiteral("0"), QStringLiteral("9")});
    EXPECT_EQ(t.edValor->text(), QStringLiteral("0,50"));
    teclar(t, Painel::Valor, {QStringLiteral("Limpar"), QStringLiteral("5"), QStringLiteral("0")});
    prompter.responder(true, QStringLiteral("Confirma o suprimento de caixa?"));
    t.teclar(Painel::Valor, QStringLiteral("Enter")); // Enter on the editor
    EXPECT_EQ(ecf.suprimentos, QStringList{QStringLiteral("50,00")}) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT SUP_VALOR FROM SUPRIMENTO WHERE SUP_CONTROLE = 3").asCurrency(), Currency(50));
    EXPECT_EQ(t.painel(), Painel::Controle);
    EXPECT_EQ(t.regras().modo, TmdSuprimento::B);
    EXPECT_TRUE(t.edControle2->text().isEmpty());
}

} // namespace
