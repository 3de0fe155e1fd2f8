// The reprint of a reduction: who may open and print it, and which openings it offers.
#include "CaixaFixture.h"

#include "cash/ReimpressaoReducao.h"
#include "cash/ui/TfrmReimpressaoReducao.h"
#include "support/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Sets up one day with three openings of terminal 1, one in each state: 1 closed ("F"), 2 reduced
// ("R") and 3 still open ("A"). The tests rest on these numbers: 1 and 2 can be reprinted, 3 is
// refused.
class ReimpressaoTest : public CaixaFixture
{
protected:
    void SetUp() override
    {
        CaixaFixture::SetUp();
        abrirDia(hoje());
        abrirCaixa(hoje(), 1, 1, "F", Currency(100));
        abrirCaixa(hoje(), 1, 2, "R", Currency(50));
        abrirCaixa(hoje(), 1, 3, "A");
        // Gross sales of the reduced opening: a finished sale counts, an open one and one with an
        // invoice of another kind do not.
        for (auto [c, sit, bruto] : {std::tuple{1, "F", 30}, std::tuple{2, "A", 99}, std::tuple{3, "F", 40}}) {
            // The three sales go to opening 2, whose expected gross of 30 tells the rules apart:
            // counting the open sale as well would give 129, and overlooking the invoice would
            // give 70.
            venda(hoje(), c, 1, QString::fromLatin1(sit), 1, 2);
            executar("UPDATE VENDA SET VEN_VLRBRUTO = :V WHERE VEN_CONTROLE = :C", {{"V", bruto}, {"C", c}});
        }
        executar("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TIPONF) VALUES (1, :D, 3, 'E')", {{"D", hoje()}});
    }
    void nivel(const char *n)
    {
        // MATCHING replaces a row that is already there, so one test can set the level twice, as
        // the last one does going from 1 to 0.
        executar("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', "
                 "'frmReimpressaoReducao', :N) MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)",
                 {{"N", QString::fromLatin1(n)}});
    }
};

TEST_F(ReimpressaoTest, OffersReducedAndClosedOpeningsWithTheirGrossSales)
{
    nivel("2");
    ReimpressaoReducao r;
    ASSERT_TRUE(r.Entrar());
    EXPECT_EQ(r.Terminais(hoje()), std::vector<int>{1});
    // Opening 3 is left out of the list, yet Carregar is asked for it below: it checks the state
    // by itself and does not rely on the list.
    EXPECT_EQ(r.Aberturas(hoje(), 1), (std::vector<int>{1, 2}));
    const auto a = r.Carregar(hoje(), 1, 2);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->CAI_SITUACAO, QStringLiteral("R")) << "a reduced opening not closed yet can be reprinted";
    EXPECT_EQ(a->CAI_VLRINICIAL, Currency(50));
    EXPECT_EQ(a->VendaBruta, Currency(30));
    EXPECT_EQ(a->Operador, QStringLiteral(" OPERADOR DE CAIXA"));
    // The expected message is queued before the call that raises it.
    prompter.esperarMensagem(QStringLiteral("O caixa ainda está aberto."));
    EXPECT_FALSE(r.Carregar(hoje(), 1, 3));
    prompter.esperarMensagem(QStringLiteral("Não há abertura nesta data."));
    EXPECT_TRUE(r.Terminais(hoje().addDays(-1)).empty());
    prompter.esperarMensagem(QStringLiteral("Não há abertura nesta data para este PDV."));
    EXPECT_TRUE(r.Aberturas(hoje(), 2).empty());
}

// On the screen: a date that is no date is told; an opening that is open again goes back to the
// opening's choice, one that is gone goes back to the date.
TEST_F(ReimpressaoTest, TheScreenTellsABadDateAndGoesBackWhereTheOperatorMendsIt)
{
    nivel("2");
    struct Caso
    {
        const char *mudanca, *mensagem, *foco;
    };
    // Each statement runs after the screen has listed opening 1, so the list is out of date when
    // Return is pressed. The DELETE has to stay last: the UPDATE that ends the loop restores a
    // state, not a missing row.
    const Caso casos[] = {
        {"UPDATE CAIXA SET CAI_SITUACAO = 'A' WHERE CAI_ABERTURA = 1", "O caixa ainda está aberto.", "cbxAbertura"},
        {"DELETE FROM CAIXA WHERE CAI_ABERTURA = 1", "Não há abertura desse caixa.", "dedData"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        // The form takes ownership of the rules object, so each round needs a new one, and Entrar
        // must come before the move leaves this pointer null.
        auto regras = std::make_unique<ReimpressaoReducao>();
        ASSERT_TRUE(regras->Entrar());
        TfrmReimpressaoReducao f(std::move(regras));
        f.show();
        f.activateWindow();
        f.dedData->setFocus();
        f.dedData->setText(QStringLiteral("31/02/2026"));
        prompter.esperarMensagem(QStringLiteral("Data Inválida."));
        tecla(f.dedData, Qt::Key_Return);
        prompter.verificarPendentes();
        EXPECT_FALSE(f.cbxPDV->isEnabled());
        // The rejected date stays in the field, fully selected, so that typing replaces it.
        EXPECT_EQ(f.dedData->selectedText(), f.dedData->text());
        f.dedData->setText(hoje().toString(QStringLiteral("dd/MM/yyyy")));
        tecla(f.dedData, Qt::Key_Return);
        ASSERT_TRUE(f.cbxPDV->isEnabled());
        tecla(f.cbxPDV, Qt::Key_Return);
        ASSERT_TRUE(f.cbxAbertura->isEnabled());
        // The statements in casos change opening 1, so it has to be the one selected.
        ASSERT_EQ(f.cbxAbertura->currentText(), "1");
        executar(QString::fromUtf8(c.mudanca));
        prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
        tecla(f.cbxAbertura, Qt::Key_Return);
        prompter.verificarPendentes();
        // focusWidget() is null while nothing has the focus, hence the check before its name is
        // read.
        EXPECT_TRUE(esperarAte([&] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == c.foco; }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
        f.reject();
        executar("UPDATE CAIXA SET CAI_SITUACAO = 'F' WHERE CAI_ABERTURA = 1");
    }
}

TEST_F(ReimpressaoTest, LevelOneSeesButDoesNotPrintLevelZeroDoesNotOpen)
{
    nivel("1");
    ReimpressaoReducao r;
    ASSERT_TRUE(r.Entrar());
    ASSERT_TRUE(r.Carregar(hoje(), 1, 1));
    // Without its first letter the fragment matches the word whether it is capitalised or not.
    prompter.esperarMensagemContendo(QStringLiteral("ermiss"));
    EXPECT_FALSE(r.Imprimir(hoje(), 1, 1));
    nivel("0");
    // A second object, so that nothing r kept from entering at level 1 plays a part.
    ReimpressaoReducao r0;
    prompter.esperarMensagemContendo(QStringLiteral("ermiss"));
    EXPECT_FALSE(r0.Entrar());
}

} // namespace
