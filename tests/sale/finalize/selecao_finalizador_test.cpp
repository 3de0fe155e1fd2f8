// The payment-method choices: the keyboard lookup's list and the card method of an approved card
// transaction, with the real touch dialog.
#include "FinalizaFixture.h"
#include "support/Modal.h"

#include "sale/finalize/SelecaoFinalizador.h"
#include "sale/finalize/ui/TfrmConsFinalizador.h"

#include <QPushButton>

namespace {

class SelecaoFinalizadorTeste : public FinalizaFixture
{
protected:
    void SetUp() override
    {
        FinalizaFixture::SetUp();
        // Card methods: 7 credit and 8 debit with a printer name on terminal 1, 9 debit without
        // one, 10 debit inactive; the demo's 1 to 3 are plain methods.
        executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_TIPOELETRONICO) "
                 "VALUES (1, 7, 'Visa crédito', 'S', 'CRT', 'C')");
        executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_TIPOELETRONICO) "
                 "VALUES (1, 8, 'Elo débito', 'S', 'CRT', 'D')");
        executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_TIPOELETRONICO) "
                 "VALUES (1, 9, 'Maestro', 'S', 'CRT', 'D')");
        executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_TIPOELETRONICO) "
                 "VALUES (1, 10, 'Antigo débito', 'N', 'CRT', 'D')");
        for (int fin : {7, 8, 10})
            executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 1, :F, 'Cartao')",
                     {{"F", fin}});
    }

    QStringList nomes(const std::vector<FinalizadorEscolha> &l)
    {
        QStringList r;
        for (const FinalizadorEscolha &f : l)
            r << QString::number(f.FIN_CODIGO) + QLatin1Char(':') + f.FIN_NOME;
        return r;
    }
};

TEST_F(SelecaoFinalizadorTeste, KeyboardLookupOffersCardKindsInPlaceOfTheCardMethodsWithAnIntegratedClient)
{
    std::vector<FinalizadorEscolha> l;
    ASSERT_TRUE(SelecaoFinalizador::ListaConsulta(l));
    EXPECT_EQ(nomes(l), (QStringList{"2:Cartão de crédito", "3:Cartão de débito", "1:Dinheiro", "8:Elo débito", "9:Maestro",
                                     "7:Visa crédito"}));
    md.bUtilizaTEF = true;
    md.sTEF_DTEF = QStringLiteral("S");
    md.bTEF_TRABCREDITO = true;
    md.bTEF_TRABDEBITO = true;
    md.bTEF_TRABDEBITOPREDATADO = true;
    ASSERT_TRUE(SelecaoFinalizador::ListaConsulta(l));
    // By name as the database orders text (code points: "i" before "É", "P" before "À").
    EXPECT_EQ(nomes(l), (QStringList{"997:CRÉDITO À VISTA", "2:Cartão de crédito", "3:Cartão de débito", "1:Dinheiro",
                                     "995:DÉBITO PRÉ DATADO", "998:DÉBITO À VISTA"}));
}

TEST_F(SelecaoFinalizadorTeste, CardMethodOfAKindNeedsItsPrinterNameOnThisTerminal)
{
    std::vector<FinalizadorEscolha> l;
    ASSERT_TRUE(SelecaoFinalizador::ListaCartao("D", l));
    EXPECT_EQ(nomes(l), QStringList{"8:Elo débito"});
    md.gb_NFCSAT = md.gb_PDVTrabNotaFiscCons = true; // an invoice terminal has no printer names
    ASSERT_TRUE(SelecaoFinalizador::ListaCartao("D", l));
    EXPECT_EQ(nomes(l), (QStringList{"8:Elo débito", "9:Maestro"}));
    md.gb_NFCSAT = md.gb_PDVTrabNotaFiscCons = false;

    ASSERT_TRUE(SelecaoFinalizador::ListaCartao("D", l));
    prompter.esperarMensagem("Código inválido.").esperarMensagem("Finalizador não cadastrado ou não pertencente à lista.");
    EXPECT_EQ(SelecaoFinalizador::ValidarCodigo(l, "0"), -1);
    EXPECT_EQ(SelecaoFinalizador::ValidarCodigo(l, "7"), -1); // a credit method while the card was a debit
    EXPECT_EQ(SelecaoFinalizador::ValidarCodigo(l, "8"), 0);
}

TEST_F(SelecaoFinalizadorTeste, TouchCardMethodChoiceConfirmsTheTileAndCannotBeCancelled)
{
    EXPECT_FALSE(TfrmTouchSelecionarFinalizador::ExibirForm({.TipoVenda = 1, .ModoVenda = "TS", .TipoEletronico = "V"}))
        << "none: no window";
    prompter.responder(true, "Confirma a seleção ?");
    aoAbrirModal("frmTouchSelecionarFinalizador", [](QWidget *w) {
        EXPECT_FALSE(w->findChild<QPushButton *>("btnCancelar")->isEnabled());
        // Neither Esc nor the window's close leaves it without a method.
        tecla(w, Qt::Key_Escape);
        w->close();
        EXPECT_TRUE(w->isVisible());
        w->findChild<QPushButton *>("tile_7")->click();
    });
    const auto f = TfrmTouchSelecionarFinalizador::ExibirForm({.TipoVenda = 1, .ModoVenda = "TS", .TipoEletronico = "C"});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->FIN_CODIGO, 7);
    EXPECT_EQ(f->FIN_NOME, "Visa crédito");
    EXPECT_EQ(f->ECF_DESCRICAO, "Cartao");
}

} // namespace
