// The printer routing per terminal: a terminal opened for configuration receives the rows of the
// lowest-numbered configured terminal, then what it still lacks; every edit is written at once;
// a printer that is not registered is refused; the advanced panels copy ports and set every
// department. And the printers and devices menu with its buttons.
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/devices/MenuDispositivos.h"
#include "backoffice/devices/ui/TfrmConfigRotaPDV.h"
#include "backoffice/devices/ui/TfrmMenuImpressoraRelatorio.h"
#include "sale/model/TMD.h"
#include "kit/MendroBtnMenu.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>

#include <tuple>

namespace {

// Covers three grids that route printers for one terminal: ports per printer, printer per
// department and printer per report. Each test opens a screen through abrir, which loads a
// terminal and creates its missing rows, then edits cells and compares the stored rows as one line
// of text. The port and department screens write as soon as a cell changes, while the report
// screen keeps its edits until they are saved. A last test goes from the configuration menu
// through the devices menu to one of these screens.
class RotasPDVTeste : public TelasCatalogoVendaTeste
{
protected:
    void SetUp() override
    {
        TelasCatalogoVendaTeste::SetUp();
        executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, 'Cozinha')");
        // The names follow the codes, so a cell reading IMPRESSORA 2 proves that printer 2 was
        // looked up.
        for (int i = 1; i <= 3; ++i)
            executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD) VALUES (1, :C, :M)",
                     {{"C", i}, {"M", QStringLiteral("IMPRESSORA %1").arg(i)}});
        executar("INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO) VALUES (1, 1, 'COZINHA')");
        executar("INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO) VALUES (1, 2, 'BAR')");
        prompter->permitirMensagem(QStringLiteral("Aguarde, processando...")); // the bulk writes' waiting box
    }
    // Opens any of the routing screens on a terminal. Enter in the terminal field is what loads
    // the grid and creates the rows the terminal lacks, so the database has already changed when
    // this returns.
    template <class Tela>
    std::unique_ptr<Tela> abrir(int pdv)
    {
        auto f = std::make_unique<Tela>();
        EXPECT_TRUE(f->Preparar());
        f->show();
        f->edtPDV->setText(QString::number(pdv));
        f->edtPDV->setFocus();
        tecla(f->edtPDV, Qt::Key_Return);
        return f;
    }
    // Runs a query that yields a single text for the terminal bound to :P.
    QString rotas(const char *sql, int pdv) { return ler(QString::fromLatin1(sql), {{"P", pdv}}).asString(); }
    // Gives the ports as one text in printer order, such as "1=LPT1|3=LPT3|". The bar after each
    // port makes a blank one visible, as in "1= |". A null port would make the whole item null and
    // LIST would skip it, so a blank that shows up is really stored.
    QString portas(int pdv)
    {
        return rotas("SELECT LIST(IMP_CODIGO || '=' || IMP_PORTA || '|', '') FROM (SELECT * FROM RELIMPRPDV WHERE LOJ_CODIGO = 1 AND "
                     "PDV_CODIGO = :P ORDER BY IMP_CODIGO)",
                     pdv);
    }
    // Gives printer and fiscal flag per department: "2=3/S" is department 2 on printer 3 with the
    // flag S. COALESCE keeps rows with nulls in the list and tells them apart: a null printer
    // reads -1, a stored zero reads 0, and a null flag reads as a dash.
    QString deptos(int pdv)
    {
        return rotas("SELECT LIST(DPI_CODIGO || '=' || COALESCE(IMP_CODIGO, -1) || '/' || COALESCE(RID_FISCAL, '-'), ' ') FROM (SELECT * FROM "
                     "RELIMPRDEPTO WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = :P ORDER BY DPI_CODIGO)",
                     pdv);
    }
};

TEST_F(RotasPDVTeste, AFirstTerminalGetsTheRowsOfTheLowestConfiguredOneThenWhatItLacks)
{
    // Terminal 2 knows printers 3 and 1 (in that order of insertion); terminal 1 nothing.
    executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 2, 3, 'LPT3')");
    executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 2, 1, 'LPT1')");
    // Terminal 2 routes department 2 only, so department 1 has no row to start from.
    executar("INSERT INTO RELIMPRDEPTO (LOJ_CODIGO, PDV_CODIGO, DPI_CODIGO, IMP_CODIGO, RID_FISCAL) VALUES (1, 2, 2, 3, 'S')");
    auto f = abrir<TfrmConfigPdvImpr>(1);
    EXPECT_EQ(f->edtDescricaoPDV->text(), QStringLiteral("Caixa 1"));
    // No ports are copied; the printer the store registered since is there too, blank.
    EXPECT_EQ(portas(1), QStringLiteral("1= |2= |3= |"));
    // The terminal that served as the source is left as it was, still without printer 2.
    EXPECT_EQ(portas(2), QStringLiteral("1=LPT1|3=LPT3|"));
    ASSERT_EQ(f->grdConfig->rowCount(), 3);
    EXPECT_EQ(f->grdConfig->item(1, 1)->text(), QStringLiteral("IMPRESSORA 2"));

    auto d = abrir<TfrmConfigDeptoImpr>(1);
    // Both departments get a row, but neither printer 3 nor the S of terminal 2 is taken over.
    EXPECT_EQ(deptos(1), QStringLiteral("1=0/- 2=0/-"));
    EXPECT_EQ(deptos(2), QStringLiteral("2=3/S"));

    // A printer registered later shows up, blank, the next time the terminal is opened; nothing
    // is ever deleted.
    executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD) VALUES (1, 4, 'NOVA')");
    // Enter on the same terminal loads it again in the open screen and adds the row that is
    // missing by now.
    tecla(f->edtPDV, Qt::Key_Return);
    EXPECT_EQ(portas(1), QStringLiteral("1= |2= |3= |4= |"));
    EXPECT_EQ(f->grdConfig->rowCount(), 4);
}

TEST_F(RotasPDVTeste, EditsAreWrittenAtOnceAndAnUnknownPrinterIsRefused)
{
    auto f = abrir<TfrmConfigPdvImpr>(1);
    ASSERT_EQ(f->grdConfig->rowCount(), 3);
    // The port is stored in capitals.
    f->grdConfig->item(0, f->colunaPorta())->setText(QStringLiteral("producao-cozinha/"));
    // A port of blanks only is stored as a single blank, the same as in a new row.
    f->grdConfig->item(1, f->colunaPorta())->setText(QStringLiteral("   "));
    EXPECT_EQ(portas(1), QStringLiteral("1=PRODUCAO-COZINHA/|2= |3= |"));

    auto d = abrir<TfrmConfigDeptoImpr>(1);
    ASSERT_EQ(d->grdConfig->rowCount(), 2);
    // The printer's name in column 4 follows the code typed in the cell, without reloading the
    // grid.
    d->grdConfig->item(0, d->colunaImpressora())->setText(QStringLiteral("2"));
    EXPECT_EQ(d->grdConfig->item(0, 4)->text(), QStringLiteral("IMPRESSORA 2"));
    prompter->esperarMensagem(QStringLiteral("Impressora não cadastrada."));
    d->grdConfig->item(1, d->colunaImpressora())->setText(QStringLiteral("9"));
    // The refused code does not stay in the cell, which goes back to the stored 0.
    EXPECT_EQ(d->grdConfig->item(1, d->colunaImpressora())->text(), QStringLiteral("0"));
    // A small s is accepted and stored as S.
    d->grdConfig->item(1, d->colunaFiscal())->setText(QStringLiteral("s"));
    d->grdConfig->item(0, d->colunaFiscal())->setText(QStringLiteral("X")); // only S or N
    EXPECT_EQ(deptos(1), QStringLiteral("1=2/- 2=0/S"));

    // View access: nothing is written.
    md->sUSU_NOME = QStringLiteral("BETO");
    // A new screen is opened after the change of user, so that it gets the permission of BETO, who
    // may only view.
    auto v = abrir<TfrmConfigDeptoImpr>(1);
    EXPECT_EQ(v->iPermissao, 1);
    prompter->esperarMensagem(semAcesso());
    // The cell can still be typed in; it is the writing that is refused, with the message, and the
    // stored rows stay as before.
    v->grdConfig->item(0, v->colunaImpressora())->setText(QStringLiteral("3"));
    EXPECT_EQ(deptos(1), QStringLiteral("1=2/- 2=0/S"));
}

TEST_F(RotasPDVTeste, AdvancedPanelsCopyPortsAndSetEveryDepartment)
{
    executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 2, 1, 'LPT1')");
    executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 2, 2, 'LPT2')");
    auto f = abrir<TfrmConfigPdvImpr>(3);
    // Gives printer 3 a port that terminal 2 has no counterpart for, so the copy can be seen to
    // leave it alone.
    f->grdConfig->item(2, f->colunaPorta())->setText(QStringLiteral("COM3"));
    tecla(f->grdConfig, Qt::Key_F6);
    ASSERT_TRUE(f->pnlAvancado->isVisible());
    struct Caso { const char *pdv, *mensagem; };
    // The refusals are an empty terminal, the terminal being edited and a terminal without any
    // printer rows. The panel stays open after each one, so the next case is typed straight into
    // it.
    for (const Caso &c : {Caso{"", "Digite o PDV."}, Caso{"3", "PDV Inválido. O PDV deve ser diferente do PDV atual."},
                          Caso{"1", "O PDV 1 não possui configuração de impressoras para importar."}}) {
        f->edtPdvAvancado->setText(QString::fromLatin1(c.pdv));
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        tecla(f->edtPdvAvancado, Qt::Key_F5);
        EXPECT_TRUE(f->pnlAvancado->isVisible()) << c.pdv;
    }
    f->edtPdvAvancado->setText(QStringLiteral("2"));
    // Drops the texts recorded by the refusals, so that the checks below see only what the copy
    // shows.
    prompter->limpar();
    // Enter in the field runs the copy just as F5 does.
    tecla(f->edtPdvAvancado, Qt::Key_Return);
    EXPECT_FALSE(f->pnlAvancado->isVisible());
    EXPECT_EQ(prompter->textos(), QStringList{QStringLiteral("Aguarde, processando...")}) << "the copy is covered by the waiting box";
    EXPECT_EQ(prompter->fechamentos.size(), 1u) << "and it is closed";
    // Printer 3, which terminal 2 lacks, keeps its port.
    EXPECT_EQ(portas(3), QStringLiteral("1=LPT1|2=LPT2|3=COM3|"));
    // A terminal with printers, none of them this one's: it is not said to have none; nothing changes.
    executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD) VALUES (1, 9, 'OUTRA')");
    executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 4, 9, 'LPT9')");
    tecla(f->grdConfig, Qt::Key_F6);
    ASSERT_TRUE(f->pnlAvancado->isVisible());
    f->edtPdvAvancado->setText(QStringLiteral("4"));
    tecla(f->edtPdvAvancado, Qt::Key_Return);
    EXPECT_FALSE(f->pnlAvancado->isVisible());
    // Printer 9 is now registered in the store and gets its blank row for terminal 3, but LPT9 is
    // not brought over. The other ports stay as the first copy left them.
    EXPECT_EQ(portas(3), QStringLiteral("1=LPT1|2=LPT2|3=COM3|9= |"));

    auto d = abrir<TfrmConfigDeptoImpr>(3);
    // Department 1 gets a printer first; otherwise both would be at 0 and it could not be seen
    // that "Sim" leaves the printers alone.
    d->grdConfig->item(0, d->colunaImpressora())->setText(QStringLiteral("1"));
    d->btnAvancadoClick();
    prompter->esperarMensagem(QStringLiteral("Marque algum campo (Impressora Fiscal e/ou Impressora)."));
    // Executar checks the choices one at a time and returns false at the first one missing: first
    // that a box is ticked, then that the ticked box has its value.
    EXPECT_FALSE(d->Executar());
    d->ckbImpressoraFiscal->setChecked(true);
    prompter->esperarMensagem(QStringLiteral("Selecione uma Opção (Não ou Sim) para Impressão de Departamento na Impressora Fiscal"));
    EXPECT_FALSE(d->Executar());
    // "Sim" leaves the printers as they were.
    d->cbxFiscal->setCurrentIndex(1);
    // Choosing "Sim" closes the printer option, so this run changes the fiscal flag only.
    EXPECT_FALSE(d->ckbImpressora->isEnabled());
    EXPECT_TRUE(d->Executar());
    EXPECT_EQ(deptos(3), QStringLiteral("1=1/S 2=0/S"));
    // Executar closed the panel, so it is opened again for the second run.
    d->btnAvancadoClick();
    d->ckbImpressora->setChecked(true);
    prompter->esperarMensagem(QStringLiteral("Selecione uma Impressora"));
    EXPECT_FALSE(d->Executar());
    // The printer is chosen by the code kept as item data, not by its position in the box.
    d->cbxImpressora->setCurrentIndex(d->cbxImpressora->findData(2));
    EXPECT_TRUE(d->Executar());
    // Both departments go to printer 2, including the one that had printer 1, and their S flags
    // remain.
    EXPECT_EQ(deptos(3), QStringLiteral("1=2/S 2=2/S"));
}

// The reports per terminal: rows without a printer (0) are created for every report, edits wait
// for "Salvar", leaving the grid asks to save, and "Avançado" sets every report to one printer.
TEST_F(RotasPDVTeste, ReportsPerTerminalStartWithoutPrinterAndAreSavedTogether)
{
    // The third report has REL_HAB at N, which matters only in the homologation part at the end.
    for (const auto &[rel, nome, hab] : {std::tuple{1, "CUPOM", "S"}, {2, "FECHAMENTO DE CAIXA", "S"}, {3, "MEMORIA FISCAL", "N"}})
        executar("INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO, REL_HAB) VALUES (1, :R, :N, :H)",
                 {{"R", rel}, {"N", QString::fromLatin1(nome)}, {"H", QString::fromLatin1(hab)}});
    // Terminal 2 routes the closing report only.
    executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 2, 3, 'LPT3')");
    // If terminal 2 were used as a model, report 2 of terminal 1 would start with printer 3; the
    // first check below expects 0.
    executar("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 2, 2, 3)");
    const auto relatorios = [this](int pdv) {
        return rotas("SELECT LIST(REL_CODIGO || '=' || IMP_CODIGO, ' ') FROM (SELECT * FROM RELIMPRRELA WHERE LOJ_CODIGO = 1 "
                     "AND PDV_CODIGO = :P ORDER BY REL_CODIGO)",
                     pdv);
    };

    auto f = abrir<TfrmConfigRelImpr>(1);
    EXPECT_EQ(relatorios(1), QStringLiteral("1=0 2=0 3=0")) << "no printer yet: 0";
    ASSERT_EQ(f->grdConfig->rowCount(), 3);
    EXPECT_FALSE(f->edtPDV->isEnabled()) << "the terminal stays while the grid is open";
    // The edit stays in the grid: the name beside it changes at once, the table does not.
    f->grdConfig->item(0, f->colunaImpressora())->setText(QStringLiteral("2"));
    EXPECT_EQ(f->grdConfig->item(0, f->colunaMarca())->text(), QStringLiteral("IMPRESSORA 2"));
    prompter->esperarMensagem(QStringLiteral("Impressora não cadastrada."));
    f->grdConfig->item(1, f->colunaImpressora())->setText(QStringLiteral("9"));
    EXPECT_EQ(f->grdConfig->item(1, f->colunaImpressora())->text(), QStringLiteral("0"));
    EXPECT_EQ(relatorios(1), QStringLiteral("1=0 2=0 3=0")) << "nothing written before Salvar";
    // F5 saves all the rows together and ends the editing: the grid is emptied and the terminal
    // field opens again, so the terminal has to be typed anew to go on.
    tecla(f->grdConfig, Qt::Key_F5);
    EXPECT_EQ(relatorios(1), QStringLiteral("1=2 2=0 3=0"));
    EXPECT_TRUE(f->edtPDV->isEnabled());
    EXPECT_EQ(f->grdConfig->rowCount(), 0);

    // Every report to printer 3; Esc from the grid offers to save, and "Não" keeps them as they were.
    f->edtPDV->setText(QStringLiteral("1"));
    tecla(f->edtPDV, Qt::Key_Return);
    f->btnAvancadoClick();
    prompter->esperarMensagem(QStringLiteral("Selecione uma Impressora"));
    // With no printer chosen nothing is applied.
    EXPECT_FALSE(f->Executar());
    f->cbxImpressora->setCurrentIndex(f->cbxImpressora->findData(3));
    // Fills every row of the grid, still without writing.
    EXPECT_TRUE(f->Executar());
    EXPECT_EQ(f->grdConfig->item(2, f->colunaMarca())->text(), QStringLiteral("IMPRESSORA 3"));
    // The answer is queued before Escape, because the question comes up while the key is being
    // handled.
    prompter->responder(false, QStringLiteral("Deseja salvar as alterações?"));
    f->grdConfig->setFocus();
    tecla(f->grdConfig, Qt::Key_Escape);
    // The stored rows are still those of the F5 save, not printer 3 throughout.
    EXPECT_EQ(relatorios(1), QStringLiteral("1=2 2=0 3=0"));
    // Again, and the screen closed with "Sim".
    f->edtPDV->setText(QStringLiteral("1"));
    tecla(f->edtPDV, Qt::Key_Return);
    f->btnAvancadoClick();
    f->cbxImpressora->setCurrentIndex(f->cbxImpressora->findData(3));
    EXPECT_TRUE(f->Executar());
    prompter->responder(true, QStringLiteral("Deseja salvar as alterações?"));
    // Closing the whole screen asks the same question as leaving the grid, and "Sim" writes the
    // rows before it closes.
    f->reject();
    EXPECT_EQ(relatorios(1), QStringLiteral("1=3 2=3 3=3"));
    // Setting every report applies to the open terminal only; terminal 2 keeps its single row.
    EXPECT_EQ(relatorios(2), QStringLiteral("2=3"));

    // In the fiscal homologation mode only the reports it enables are offered.
    md->gb_SISTHMLG = true;
    // Report 3 is left out both of the grid and of the rows created, so terminal 3 gets two rows
    // where terminal 1 got three.
    auto h = abrir<TfrmConfigRelImpr>(3);
    EXPECT_EQ(h->grdConfig->rowCount(), 2);
    EXPECT_EQ(relatorios(3), QStringLiteral("1=0 2=0"));
    h->grdConfig->setFocus();
    prompter->responder(false, QStringLiteral("Deseja salvar as alterações?"));
    h->reject();
    md->gb_SISTHMLG = false;
}

TEST_F(RotasPDVTeste, TheDevicesMenuIsReachedFromTheConfigurationMenu)
{
    // Both registries are static, so they are emptied first; the check for exactly one
    // configuration button relies on it.
    MenuConfiguracao::limpar();
    MenuDispositivos::limpar();
    RegistrarMenuImpressoraRelatorio();
    const auto config = MenuConfiguracao::botoesVisiveis();
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0].numero, 22);
    EXPECT_EQ(config[0].legenda, QStringLiteral("Configuração Impressoras relatórios TRP"));

    QStringList botoes, titulo;
    aoAbrirModal(QStringLiteral("frmMenuImpressoraRelatorio"), [&](QWidget *menu) {
        // The hint carries the button's number, so every entry reads like "01 Impressoras não
        // Fiscais".
        for (auto *b : menu->findChildren<MendroBtnMenu *>())
            botoes << b->hint() + QLatin1Char(' ') + b->text();
        // Its code then Enter opens the departments per terminal.
        aoAbrirModal(QStringLiteral("frmConfigDeptoImpr"), [&](QWidget *tela) {
            // Collecting the title proves that the screen opened, and the list having a single
            // entry proves that it opened once. F7 then closes it.
            titulo << static_cast<DialogoMendro *>(tela)->titulo();
            tecla(tela, Qt::Key_F7);
        });
        // The digits 0 and 8 make up the code 08 and Enter opens that button's screen. The handler
        // for it is already registered by then, and runs while Enter is being handled.
        tecla(menu, Qt::Key_0);
        tecla(menu, Qt::Key_8);
        tecla(menu, Qt::Key_Return);
        // Closes the menu itself, which lets the abrir call below return.
        tecla(menu, Qt::Key_Escape);
    });
    // Opens the menu modally: everything in the handler above happens during this call, so botoes
    // and titulo are filled when it returns.
    config[0].abrir();
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("01 Impressoras não Fiscais"), QStringLiteral("02 Departamento de Impressão"),
                                   QStringLiteral("03 TRP (Terminal de Requisição de Produto)"), QStringLiteral("04 Display para Cliente"),
                                   QStringLiteral("05 Cadastro de Pager"), QStringLiteral("06 Configuração de Impressora por PDV"),
                                   QStringLiteral("07 Configuração de Relatório por PDV"),
                                   QStringLiteral("08 Config. de Depto. de Impressão por PDV"),
                                   QStringLiteral("10 Configuração de Protocolo de Pager"),
                                   QStringLiteral("12 Configuração de TRP por Produto"), QStringLiteral("13 Catracas")}));
    EXPECT_EQ(titulo, QStringList{QStringLiteral("Configuração de Departamento de Impressão")});
    // This fixture has no TearDown of its own, so the registries are emptied here for the tests
    // that follow.
    MenuDispositivos::limpar();
    MenuConfiguracao::limpar();
}

} // namespace
