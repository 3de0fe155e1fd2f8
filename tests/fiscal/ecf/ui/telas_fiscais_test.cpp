// The fiscal screens driven offscreen on the simulated Bematech printer: the Z-reduction dialog
// in both modes, the programming dialogs' checks by model and a rate programmed on the printer,
// the totaliser dialog that stays open, and the fiscal-modules screen's buttons.
#include "../EcfTeste.h"

#include "fiscal/ecf/ModulosFiscais.h"
#include "fiscal/ecf/Untecf.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "fiscal/ecf/ui/TfrmMensagemReducaoZ.h"
#include "kit/TfrmTexto.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/ui/TfrmModulosFiscais.h"
#include "fiscal/ecf/ui/TfrmProgramarECF.h"
#include "sale/model/TMD.h"
#include "kit/MendroBtnMenu.h"
#include "kit/MenuPrincipal.h"
#include "kit/TInterface.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <algorithm>
#include <QCoreApplication>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Untecf;

// Every test here starts with a registered printer on top of the base fixture. A modal dialog
// blocks its caller, so a test first hands aoAbrirModal() the steps to run inside the dialog, then
// opens it. Those steps must end by closing it, and must copy out whatever is checked afterwards
// when the form does not outlive the call.
class TelasFiscaisTeste : public EcfTeste
{
protected:
    void SetUp() override
    {
        EcfTeste::SetUp();
        // A failed ASSERT in the base SetUp() returns from that function alone. Without this check
        // the lines below would go on with a fixture that is half set up.
        if (HasFatalFailure())
            return;
        registrarImpressora();
        // The two progress texts are let through for the whole class, so a test lists with
        // esperarMensagem() just the messages it is about.
        prompter->permitirMensagem(QStringLiteral("Obtendo os dados do ECF..."));
        prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    }
};

TEST_F(TelasFiscaisTeste, TheZDialogShowsThePrintersDayAndAnswersYesOnF5AndNoOnEsc)
{
    QString panel;
    aoAbrirModal(QStringLiteral("frmMensagemReducaoZ"), [&](QWidget *w) {
        auto *frm = static_cast<TfrmMensagemReducaoZ *>(w);
        // The texts are joined into a string here because ExibirForm() owns the form and gives
        // back nothing but the answer.
        panel = frm->pnDataECF->text() + '|' + frm->pnDiaAberto->text() + '|' + frm->pnZPendente->text() + '|'
              + frm->pnlBgMensagem->text();
        // The focus starts on the No button, so the yes given by F5 must come from the form's own
        // key handling and not from the focused button.
        EXPECT_TRUE(frm->btnNao->hasFocus());
        tecla(w, Qt::Key_F5);
    });
    EXPECT_TRUE(TfrmMensagemReducaoZ::ExibirForm(true));
    // The date has a two-digit year, as on the panel. startsWith() covers the date, the open day
    // and the pending Z; the fourth part, the message, is only shown on failure.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yy"));
    // a new printer, no day open: the movement date is no date, so the question
    EXPECT_TRUE(panel.startsWith(hoje + QStringLiteral("|NÃO|NÃO|"))) << panel.toStdString();

    aoAbrirModal(QStringLiteral("frmMensagemReducaoZ"), [&](QWidget *w) { tecla(w, Qt::Key_Escape); });
    EXPECT_FALSE(TfrmMensagemReducaoZ::ExibirForm(true));
}

TEST_F(TelasFiscaisTeste, InInformationModeOnlyOkIsOfferedAndItAnswersNo)
{
    // isVisible() can be used here because the dialog is on screen while these steps run.
    aoAbrirModal(QStringLiteral("frmMensagemReducaoZ"), [&](QWidget *w) {
        auto *frm = static_cast<TfrmMensagemReducaoZ *>(w);
        EXPECT_FALSE(frm->btnSim->isVisible());
        EXPECT_FALSE(frm->btnNao->isVisible());
        EXPECT_TRUE(frm->btOK->isVisible());
        EXPECT_FALSE(frm->pnlBgMensagem->isVisible());
        EXPECT_EQ(frm->lblMsgECF->text(), QStringLiteral("DADOS DA ÚLTIMA REDUÇÃO Z"));
        frm->btOK->click();
    });
    // OK also answers false, so in this mode the result does not mean that the operator refused
    // something.
    EXPECT_FALSE(TfrmMensagemReducaoZ::ExibirForm(false));
}

TEST_F(TelasFiscaisTeste, ARateIsCheckedThenProgrammedOnThePrinterWithoutItsComma)
{
    // One message for each F5 below, in the same order: empty field, zero, valid rate. The two
    // refusals leave the dialog open, which lets one set of steps go through all three.
    prompter->esperarMensagem(QStringLiteral("Favor informar a alíquota!"));
    prompter->esperarMensagem(QStringLiteral("O valor da alíquota precisa ser maior que 0!"));
    prompter->esperarMensagem(QStringLiteral("Alíquota adicionada com sucesso!"));
    // Neither Accepted (1) nor Rejected (0), so a value left unset cannot pass for an answer.
    int resultado = -1;
    aoAbrirModal(QStringLiteral("frmProgramarAliquota"), [&](QWidget *w) {
        auto *frm = static_cast<TfrmProgramarAliquota *>(w);
        tecla(w, Qt::Key_F5); // empty
        digitar(frm->ccyValorAliquota, QStringLiteral("0"));
        tecla(w, Qt::Key_F5); // 0,00
        // The refused zero is still in the field and would mix with the new digits.
        frm->ccyValorAliquota->clear();
        digitar(frm->ccyValorAliquota, QStringLiteral("25,5"));
        tecla(w, Qt::Key_F5);
    });
    // Built here rather than by a static call, so the field can still be read after exec()
    // returns.
    TfrmProgramarAliquota frm;
    resultado = frm.exec();
    EXPECT_EQ(resultado, int(QDialog::Accepted));
    // 25,5 is completed to two decimals in the field, and the printer then holds it as 2550. The
    // list is searched with contains() because other rates may stand beside it.
    EXPECT_EQ(frm.ccyValorAliquota->text(), QStringLiteral("25,50"));
    QString aliquotas;
    ASSERT_TRUE(RetornarAliquotas(2, aliquotas));
    EXPECT_TRUE(aliquotas.contains(QStringLiteral("2550"))) << aliquotas.toStdString();
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(TelasFiscaisTeste, PaymentMeansAndReportFieldsFollowTheModel)
{
    // The model is set before each form is built, and the braces destroy the form before the model
    // changes again, so no form lives through two models.
    md->iECF = 9;
    {
        TfrmProgramarFormaPagamento frm;
        // These forms are never shown, and a child of an unshown window counts as not visible
        // whatever its own state. isHidden() tells whether the form itself hid the field.
        EXPECT_FALSE(frm.edNumero->isHidden());
        // With the description filled in, the missing number is what is left to complain about.
        frm.edFormaPagamento->setText(QStringLiteral("CHEQUE"));
        prompter->esperarMensagem(QStringLiteral("Favor informar o Número da Forma de Pagamento!"));
        frm.btnConfirmar->click();
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    md->iECF = 2;
    {
        TfrmProgramarFormaPagamento frm;
        EXPECT_TRUE(frm.edNumero->isHidden());
        EXPECT_FALSE(frm.cbFormaPag->isHidden());
        // The longest description depends on the model: 16 characters on model 2, 19 on model 1.
        EXPECT_EQ(frm.edFormaPagamento->maxLength(), 16);
    }
    md->iECF = 1;
    {
        TfrmProgramarFormaPagamento frm;
        EXPECT_TRUE(frm.cbFormaPag->isHidden());
        EXPECT_EQ(frm.edFormaPagamento->maxLength(), 19);
        TfrmProgramarRelatorioGerencial rel;
        // The report form follows the model in the same way: model 1 has no index field and takes
        // 15 characters, model 7 asks for the index and takes 13.
        EXPECT_TRUE(rel.edIndice->isHidden());
        EXPECT_EQ(rel.edRelGerencial->maxLength(), 15);
    }
    md->iECF = 7;
    {
        TfrmProgramarRelatorioGerencial rel;
        EXPECT_FALSE(rel.edIndice->isHidden());
        EXPECT_EQ(rel.edRelGerencial->maxLength(), 13);
        // Ten letters fit in the 13 allowed, so the click gets past the name and stops at the
        // empty index.
        rel.edRelGerencial->setText(QStringLiteral("FECHAMENTO"));
        prompter->esperarMensagem(QStringLiteral("Favor informar o Índice do Relatório Gerencial!"));
        rel.btnConfirmar->click();
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
}

TEST_F(TelasFiscaisTeste, TheTotaliserDialogStaysOpenWithTheDescriptionSelected)
{
    prompter->esperarMensagem(QStringLiteral("Informe uma Descrição."));
    prompter->esperarMensagem(QStringLiteral("Totalizador adicionado com Sucesso!"));
    // Filled in while the dialog is open, since the form cannot be reached after ExibirForm()
    // returns. Both start false, so the checks fail if the steps do not run.
    bool aberto = false, selecionado = false;
    aoAbrirModal(QStringLiteral("frmCadTotNaoFiscal"), [&](QWidget *w) {
        auto *frm = static_cast<TfrmCadTotNaoFiscal *>(w);
        // The empty description is refused first and the dialog stays open for the typing that
        // follows.
        tecla(w, Qt::Key_F5);
        digitar(frm->edtDescricao, QStringLiteral("gorjeta"));
        tecla(w, Qt::Key_F5);
        aberto = frm->isVisible();
        // The text typed in small letters is held in capitals. Being left selected, it is replaced
        // by whatever the operator types next.
        selecionado = frm->edtDescricao->selectedText() == QStringLiteral("GORJETA");
        // Adding a totaliser does not close the dialog, so without this key ExibirForm() would not
        // return.
        tecla(w, Qt::Key_F7);
    });
    EXPECT_TRUE(TfrmCadTotNaoFiscal::ExibirForm());
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(selecionado);
    QString indice;
    // The printer is asked for the index by name, which shows that the totaliser reached it and
    // not just the screen.
    EXPECT_TRUE(RetornaIndiceComprovanteNaoFiscal(2, QStringLiteral("GORJETA"), indice));
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(TelasFiscaisTeste, TheFiscalModulesScreenNumbersItsButtonsAndHidesTheZDataInHomologation)
{
    {
        TfrmModulosFiscais frm;
        QStringList hints;
        for (MendroBtnMenu *b : frm.botoes())
            if (!b->isHidden())
                hints << QString::number(b->numero());
        EXPECT_EQ(hints.size(), 19);
        EXPECT_EQ(hints.first(), QStringLiteral("1"));
        EXPECT_EQ(hints.last(), QStringLiteral("19"));
    }
    // Set before the second form is built; the first one, built with the flag off, is already gone
    // with its block.
    md->gb_SISTHMLG = true;
    TfrmModulosFiscais frm;
    QStringList visiveis;
    for (MendroBtnMenu *b : frm.botoes())
        if (!b->isHidden())
            visiveis << QString::number(b->numero());
    // The count and the last number are both needed: 18 buttons ending at 19 would mean that the
    // hidden one had kept its place in the numbering.
    EXPECT_EQ(visiveis.size(), 18);
    EXPECT_EQ(visiveis.last(), QStringLiteral("18"));
    // A hidden button can still be enabled, so that state is checked on its own.
    EXPECT_FALSE(frm.findChild<QWidget *>(QStringLiteral("btnConsLanctoZ"))->isEnabled());
    // 506 wide, every button whole inside it, and no cell left empty where 17 was
    frm.show();
    // Lets the layout settle after show(), so that the positions read below are the final ones.
    QCoreApplication::processEvents();
    EXPECT_EQ(frm.width(), 506);
    QSet<QPair<int, int>> celulas;
    int colunas = 0, linhas = 0;
    for (MendroBtnMenu *b : frm.botoes()) {
        if (b->isHidden())
            continue;
        // mapTo() gives the position in the form's own coordinates, even for a button that sits
        // inside another container.
        const QRect r(b->mapTo(&frm, QPoint(0, 0)), b->size());
        EXPECT_GE(r.left(), 0) << b->numero();
        EXPECT_LE(r.right(), frm.width()) << b->numero();
        // The top left corner stands for the cell. Two buttons on the same spot enter the set once
        // and bring its size below 18.
        celulas.insert({r.left(), r.top()});
    }
    QSet<int> xs, ys;
    for (const auto &c : celulas) {
        xs.insert(c.first);
        ys.insert(c.second);
    }
    colunas = int(xs.size());
    linhas = int(ys.size());
    EXPECT_EQ(celulas.size(), 18) << "no two buttons in one cell";
    EXPECT_LT(colunas, 4);
    // The division rounds up: three columns give (18 + 2) / 3 = 6 rows. A hole in the grid would
    // make the 18 buttons take 19 cells, which needs a seventh row.
    EXPECT_EQ(linhas, (18 + colunas - 1) / colunas) << "the columns filled down with no gap";
}

// Buttons 01 and 16 open the legal functions' fiscal-memory reading and MFD mirror dialogs as the
// modules screen's (their own questions, audit rows and save or print); 01 only for a user with
// the reading's permission.
TEST_F(TelasFiscaisTeste, TheMemoryButtonsOpenTheLegalDialogsAsTheModulesScreens)
{
    // The hooks are one shared instance, so a copy is kept and put back at the end. The
    // replacements only note which dialog was asked for and with which Local, and no dialog opens.
    ModulosFiscais::Ganchos &g = ModulosFiscais::Ganchos::instancia();
    const ModulosFiscais::Ganchos antes = g;
    QStringList abertos;
    g.abrirLeituraMemoriaFiscal = [&](const QString &Local) { abertos << QStringLiteral("MF:") + Local; };
    g.abrirLeituraMFD = [&](const QString &Local) { abertos << QStringLiteral("MFD:") + Local; };
    executar("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)");
    executar("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('CAIXA', 0)");
    executar("INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('mnuECFLeituraMemoriaFiscal', 'Leitura da memória fiscal')");
    // GERENTE alone gets a permission row. CAIXA has none, and that is enough to be refused.
    executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', "
             "'mnuECFLeituraMemoriaFiscal', '1')");
    // For CAIXA the first button gives the refusal message and opens nothing, while the second
    // still opens its dialog.
    const struct { const char *usuario; QStringList abertos; bool recusado; } casos[] = {
        {"GERENTE", {QStringLiteral("MF:modulo"), QStringLiteral("MFD:modulo")}, false},
        {"CAIXA", {QStringLiteral("MFD:modulo")}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.usuario);
        md->sUSU_NOME = QString::fromLatin1(c.usuario);
        abertos.clear();
        if (c.recusado)
            prompter->esperarMensagem(Untfuncoes::TextoPermissaoNaoConcedida());
        TfrmModulosFiscais frm;
        frm.findChild<MendroBtnMenu *>(QStringLiteral("btnLeituraMF"))->click();
        frm.findChild<MendroBtnMenu *>(QStringLiteral("btnLeituraMFD"))->click();
        EXPECT_EQ(abertos, c.abertos);
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    // The replacements hold a reference to the local list abertos, so they must not stay in place
    // after the test.
    g = antes;
}

// The drivers' paper-out notice, filled with the fiscal screens: the out-of-paper form with its two
// lines, closed by its "OK".
TEST_F(TelasFiscaisTeste, ThePaperOutNoticeWaitsForTheOperatorsOk)
{
    RegistrarTelasFiscais();
    // A reference to the hook itself, so it has to be called before restaurar() below.
    const auto &aviso = DriverAmbiente::instancia().mensagemSemPapel;
    ASSERT_TRUE(bool(aviso));
    QString texto;
    bool fechou = false;
    aoAbrirModal(QStringLiteral("frmMensagemSemPapel"), [&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Mensagem de Encerramento Sem Papel no ECF"));
        texto = w->findChild<QLabel *>(QStringLiteral("lblMensagem"))->text();
        w->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        // Stays false if the dialog never opens, in which case the checks inside these steps would
        // not have run either.
        fechou = true;
    });
    aviso();
    EXPECT_TRUE(fechou);
    EXPECT_EQ(texto, QStringLiteral("Impressora fiscal SEM PAPEL.\nPor favor, verifique a bobina da impressora antes de continuar."));
    DriverAmbiente::instancia().restaurar();
}

// The main menu's "Módulos Fiscais" is on every terminal, a printer model registered or not, and
// opens the screen in the colours of the main menu's own buttons.
TEST_F(TelasFiscaisTeste, TheMainMenuOffersTheFiscalModulesOnEveryTerminalInItsButtonsColours)
{
    RegistrarTelasFiscais();
    const QColor antes = MendroInterface->corMedia;
    // An arbitrary colour set before the menu opens the screen, so a match cannot come from the
    // buttons' usual colour.
    MendroInterface->corMedia = QColor(0x12, 0x34, 0x56);
    for (int ecf : {2, 0}) {
        SCOPED_TRACE(ecf);
        md->iECF = ecf;
        // Fetched again for each model, because the list is worked out from the state at the time
        // of the call.
        const std::vector<MenuPrincipal::Botao> botoes = MenuPrincipal::botoesVisiveis();
        const auto b = std::find_if(botoes.begin(), botoes.end(),
                                    [](const MenuPrincipal::Botao &x) { return x.legenda == QStringLiteral("Módulos Fiscais"); });
        ASSERT_NE(b, botoes.end());
        QColor cor;
        aoAbrirModal(QStringLiteral("frmModulosFiscais"), [&](QWidget *w) {
            cor = w->findChild<MendroBtnMenu *>(QStringLiteral("btnLeituraX"))->cor();
            tecla(w, Qt::Key_Escape);
        });
        // Returns once the Escape above has closed the screen; by then the colour has been copied
        // out.
        b->abrir();
        EXPECT_EQ(cor, MendroInterface->corMedia);
    }
    MendroInterface->corMedia = antes;
    md->iECF = 2;
}
