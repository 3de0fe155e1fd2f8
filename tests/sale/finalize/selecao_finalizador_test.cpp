// The payment-method choices: the keyboard lookup's list and the card method of an approved card
// transaction, with the real touch dialog.
#include "FinalizaFixture.h"
#include "support/Modal.h"

#include "sale/finalize/SelecaoFinalizador.h"
#include "sale/finalize/ui/TfrmConsFinalizador.h"

#include <QLineEdit>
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

// Typed at a keyboard terminal: Up and Down move the current row, Page Up and Page Down a page of
// thirty tiles, the page following the current row; after each the code field shows the row's
// code, selected, so Enter confirms that row.
TEST_F(SelecaoFinalizadorTeste, KeyboardCardMethodChoiceMovesTheCurrentRowByRowAndByPage)
{
    for (int i = 0; i < 34; ++i) {
        executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_TIPOELETRONICO) "
                 "VALUES (1, :F, :N, 'S', 'CRT', 'V')",
                 {{"F", 101 + i}, {"N", QStringLiteral("Voucher %1").arg(i)}});
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 1, :F, 'Voucher')",
                 {{"F", 101 + i}});
    }
    std::vector<FinalizadorEscolha> l; // the rows in the order the dialog lists them
    ASSERT_TRUE(SelecaoFinalizador::ListaCartao("V", l));
    ASSERT_EQ(l.size(), 34u);
    const auto codigo = [&l](int linha) { return QString::number(l[size_t(linha)].FIN_CODIGO); };
    prompter.responder(true, "Confirma a seleção ?");
    aoAbrirModal("frmTouchSelecionarFinalizador", [&](QWidget *w) {
        auto *ed = w->findChild<QLineEdit *>("edtCodigo");
        ASSERT_TRUE(ed && ed->isVisible());
        ed->setFocus();
        // the tile of the current row shows pressed, on the page in view
        const auto marcado = [w](int codigoLinha) {
            auto *t = w->findChild<QPushButton *>(QStringLiteral("tile_%1").arg(codigoLinha));
            return t && t->isChecked();
        };
        const struct
        {
            int tecla;
            int linha;
        } passos[] = {{Qt::Key_Down, 1}, {Qt::Key_PageDown, 31}, {Qt::Key_Down, 32}, {Qt::Key_Down, 33}, {Qt::Key_Down, 33},
                      {Qt::Key_PageUp, 3}, {Qt::Key_Up, 2}};
        for (const auto &p : passos) {
            tecla(ed, p.tecla);
            SCOPED_TRACE(p.linha);
            EXPECT_EQ(ed->text(), codigo(p.linha));
            EXPECT_EQ(ed->selectedText(), ed->text());
            EXPECT_TRUE(marcado(l[size_t(p.linha)].FIN_CODIGO));
        }
        // back on the first page: its tiles in view, those of the second page gone
        EXPECT_TRUE(w->findChild<QPushButton *>(QStringLiteral("tile_%1").arg(l[0].FIN_CODIGO)));
        EXPECT_FALSE(w->findChild<QPushButton *>(QStringLiteral("tile_%1").arg(l[31].FIN_CODIGO)));
        tecla(ed, Qt::Key_Return);
    });
    const auto f = TfrmTouchSelecionarFinalizador::ExibirForm({.TipoVenda = 1, .ModoVenda = "D", .TipoEletronico = "V"});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->FIN_CODIGO, l[2].FIN_CODIGO);
}

} // namespace
