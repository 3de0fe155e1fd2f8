// The terminal choice of the day closing and the list of printers without Z data, driven as an
// operator would on their keyboard and touch screens.
#include "CaixaFixture.h"

#include "cash/ui/TfrmMensagemEmissaoReducaoZPendente.h"
#include "cash/ui/TfrmPDV.h"
#include "support/Modal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Refusals keep the dialog open with the field ready; a store terminal closes it.
TEST_F(CaixaFixture, KeyboardTerminalChoiceRefusesUntilAStoreTerminalIsTyped)
{
    prompter.esperarMensagem(QStringLiteral("PDV inválido.")).esperarMensagem(QStringLiteral("PDV não encontrado."));
    bool abertoDepoisDasRecusas = false;
    aoAbrirModal(QStringLiteral("frmPDV"), [&](QWidget *w) {
        auto *f = static_cast<TfrmPDV *>(w);
        tecla(f->cedCodigo, Qt::Key_Return);              // empty
        digitar(f->cedCodigo, QStringLiteral("9x9"));      // digits only, two at most
        EXPECT_EQ(f->cedCodigo->text(), "99");
        tecla(f->cedCodigo, Qt::Key_Return);              // no such terminal
        abertoDepoisDasRecusas = f->isVisible();
        f->cedCodigo->clear();
        digitar(f->cedCodigo, QStringLiteral("2"));
        tecla(f, Qt::Key_F5);
    });
    int pdv = 0;
    EXPECT_TRUE(TfrmPDV::ExibirForm(pdv, true, 4));
    EXPECT_TRUE(abertoDepoisDasRecusas);
    EXPECT_EQ(pdv, 2);
    EXPECT_TRUE(prompter.mensagens.at(0).caixaSistema);

    aoAbrirModal(QStringLiteral("frmPDV"), [](QWidget *w) { tecla(w, Qt::Key_F7); });
    pdv = 0;
    EXPECT_FALSE(TfrmPDV::ExibirForm(pdv, false, 0));
    EXPECT_EQ(pdv, 0);
}

TEST_F(CaixaFixture, TouchTerminalChoiceTakesTheKeypad)
{
    prompter.esperarMensagem(QStringLiteral("PDV inválido."));
    aoAbrirModal(QStringLiteral("frmTouchPDV"), [](QWidget *w) {
        auto *f = static_cast<TfrmTouchPDV *>(w);
        EXPECT_FALSE(f->btnConsPDVAberto->isVisible());
        f->Tecla(QStringLiteral("0"));
        f->Tecla(QStringLiteral("Enter"));                  // 0 is no terminal
        f->edPDV->selectAll();
        f->Tecla(QStringLiteral("1"));                      // replaces the selected text
        f->Tecla(QStringLiteral("2"));
        f->Tecla(QStringLiteral("⌫"));
        EXPECT_EQ(f->edPDV->text(), "1");
        f->Tecla(QStringLiteral("Enter"));
    });
    int pdv = 0;
    EXPECT_TRUE(TfrmTouchPDV::ExibirForm(pdv, QStringLiteral("Encerramento de Dia"), false, 4));
    EXPECT_EQ(pdv, 1);
}

// With every printer's data stored nothing is shown; otherwise "Não" stops the closing.
TEST_F(CaixaFixture, PrintersWithoutZDataAreListedBeforeTheClosingGoesOn)
{
    executar(QStringLiteral("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_CRZ) "
                            "VALUES (1, 1, :D, 'BE0000000SIM00000001', 1)"),
             {{"D", hoje()}});
    EXPECT_TRUE(TfrmMensagemEmissaoReducaoZPendente::ExibirForm(hoje(), 0));

    int linhas = -1;
    aoAbrirModal(QStringLiteral("frmMensagemEmissaoReducaoZPendente"), [&](QWidget *w) {
        auto *f = static_cast<TfrmMensagemEmissaoReducaoZPendente *>(w);
        linhas = f->grdECF->model()->rowCount();
        EXPECT_TRUE(f->btnNao->hasFocus());
        tecla(f, Qt::Key_Escape);
    });
    EXPECT_FALSE(TfrmMensagemEmissaoReducaoZPendente::ExibirForm(hoje().addDays(-1), 0));
    EXPECT_EQ(linhas, 1);
}

} // namespace
