/*
 * Drives the revenue, sales listing, discount and entrance screens the way an operator does: it
 * fills the filters, calls the consult and print handlers or sends keys and clicks, then compares
 * grids, labels, buttons, focus and print output with fixed values. The sales, the database and
 * the prompter come from the shared fixture, and a test that needs more adds rows before it
 * consults. Messages, confirmations and modal handlers are registered before the action that
 * raises them, because that action runs to its end inside the call. Focus tests show the window
 * first, since the screens clear results and change colours when a field is entered, not when its
 * text is set.
 */
#include "VendasFixture.h"

#include "fiscal/ecf/Untecf_ganchos.h"
#include "printing/RelatorioWindows.h"
#include "reports/ui/TfrmDetalheVenda.h"
#include "reports/ui/TfrmFatVenda.h"
#include "reports/ui/TfrmFaturamento.h"
#include "reports/ui/TfrmMenus.h"
#include "reports/staff/ui/TelasEquipe.h"
#include "reports/ui/TfrmControle.h"
#include "reports/ui/TfrmMesas.h"
#include "reports/ui/TfrmRelCartao.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

using Apoio::dma;
using Apoio::rotulo;

namespace {

// Puts the screen in a state that can be consulted: one store chosen and both dates filled. It is
// a template because it needs nothing but the members cbxLoja, dedInicial and dedFinal, which the
// revenue and the sales listing screens both have. The dates are written with setText, so no field
// is entered and nothing is cleared on the way. Called twice on one screen it adds a second store
// item, but the choice stays on the first.
template <class T> void escolherPeriodo(T &tela, const QDate &a, const QDate &b)
{
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(a));
    tela.dedFinal->setText(dma(b));
}

} // namespace

using TelasRelatorioTest = VendasFixture;

// The totals hang together: 110,99 of revenue over a count of 7 gives the 15,86 average, 110,99 /
// 7 = 15,857 rounded. The same 110,99 appears in the tests that stop at day 2, so day 3 adds a row
// to the grid but no revenue.
TEST_F(TelasRelatorioTest, RevenueByDateShowsTotalsAndDropsThemWhenAFilterIsEntered)
{
    TfrmFaturamento tela(TfrmFaturamento::Tipo::Data);
    escolherPeriodo(tela, d1(), d3());
    EXPECT_FALSE(tela.btnImprimir->isEnabled());
    tela.btConsultarClick();
    EXPECT_EQ(tela.gridFatData->rowCount(), 3);
    EXPECT_EQ(rotulo(&tela, "lbtotgeral"), QStringLiteral("110,99"));
    EXPECT_EQ(rotulo(&tela, "lbtotbalcao"), QStringLiteral("10,00"));
    EXPECT_EQ(rotulo(&tela, "lbtottc"), QStringLiteral("7"));
    EXPECT_EQ(rotulo(&tela, "lbtottm"), QStringLiteral("15,86"));
    EXPECT_EQ(rotulo(&tela, "lbtotdescto"), QStringLiteral("1,75"));
    EXPECT_EQ(tela.gridFatData->item(0, 0)->text(), dma(d1()));
    EXPECT_TRUE(tela.btnImprimir->isEnabled());
    // From here the test is about entering a filter. The window is shown so that the field can
    // receive the focus, and the pending events are run so that the screen's reaction has happened
    // before the checks. The date itself is not changed: entering it is enough to empty the grid
    // and the totals and to disable printing.
    tela.show();
    tela.dedInicial->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(tela.btnImprimir->isEnabled());
    EXPECT_EQ(tela.gridFatData->rowCount(), 0);
    EXPECT_EQ(rotulo(&tela, "lbtotgeral"), QString());
}

// Uses the hour report and compares each field with the colour of an unfocused one, so the test
// does not depend on any particular highlight colour or desktop theme.
TEST_F(TelasRelatorioTest, TheFilterWithTheFocusStandsOut)
{
    TfrmFaturamento tela(TfrmFaturamento::Tipo::Hora);
    escolherPeriodo(tela, d1(), d3());
    tela.show();
    tela.activateWindow();
    QApplication::processEvents();
    // The reference colour comes from the final date before any date is focused by the test. It is
    // read once and reused after the focus moves, which shows both that the new field is
    // highlighted and that the old one gets its colour back.
    const QColor janela = tela.dedFinal->palette().color(QPalette::Base);
    tela.dedInicial->setFocus();
    QApplication::processEvents();
    // Without this check a desktop that refuses to activate the window would show up further down
    // as a wrong colour instead of a missing focus.
    ASSERT_TRUE(tela.dedInicial->hasFocus());
    EXPECT_NE(tela.dedInicial->palette().color(QPalette::Base), janela);
    tela.dedFinal->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(tela.dedInicial->palette().color(QPalette::Base), janela);
    EXPECT_NE(tela.dedFinal->palette().color(QPalette::Base), janela);
}

// Each case breaks one condition and leaves the ones checked earlier valid, so the message tells
// which check stopped the consult. The last case passes them all and finds no rows, which must
// leave the screen as empty and unprintable as a refusal does.
TEST_F(TelasRelatorioTest, ConsultChecksStoreAndPeriodFirst)
{
    struct Caso
    {
        bool loja;
        const char *inicial, *final, *mensagem;
    };
    // 31/02/2026 has the full shape of a date but is no calendar day, so it shows that the value
    // is checked and not just its length. The empty final date covers a field left blank. In the
    // fourth case both dates are valid and merely reversed.
    for (const Caso &k : {Caso{false, "10/03/2026", "12/03/2026", "Selecione uma Loja."},
                          Caso{true, "31/02/2026", "12/03/2026", "Data Inicial invalida."},
                          Caso{true, "10/03/2026", "", "Data Final invalida."},
                          Caso{true, "12/03/2026", "10/03/2026", "Data final deve ser maior ou igual a data inicial."},
                          Caso{true, "01/01/2026", "31/01/2026", "Pesquisa Não Encontrada."}}) {
        SCOPED_TRACE(k.mensagem);
        TfrmFaturamento tela(TfrmFaturamento::Tipo::Data);
        tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        // A combo box chooses the first item added to an empty list by itself, so the case without
        // a store has to set the index to -1 explicitly.
        tela.cbxLoja->setCurrentIndex(k.loja ? 0 : -1);
        tela.dedInicial->setText(QString::fromLatin1(k.inicial));
        tela.dedFinal->setText(QString::fromLatin1(k.final));
        // The message is announced before the consult, which shows it during the call. The texts
        // are read as UTF-8 because some carry accents; the dates above are plain digits and
        // slashes.
        prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        tela.btConsultarClick();
        prompter->verificarPendentes();
        EXPECT_EQ(tela.gridFatData->rowCount(), 0);
        EXPECT_FALSE(tela.btnImprimir->isEnabled());
    }
}

// The terminal is checked at two moments: an empty code is refused by the consult, an unknown one
// as soon as the field is left, which also empties it. A valid code fills in the name, and the
// consult then gives terminal 1's three openings with 84,99 of the 110,99 taken in the period.
TEST_F(TelasRelatorioTest, TerminalAndDateRefusesAnEmptyOrUnknownTerminal)
{
    TfrmFaturamento tela(TfrmFaturamento::Tipo::PdvData);
    escolherPeriodo(tela, d1(), d2());
    prompter->esperarMensagem(QStringLiteral("Por favor informe o número do PDV."));
    tela.btConsultarClick();
    prompter->verificarPendentes();
    tela.edtCodigo->setText(QStringLiteral("9"));
    prompter->esperarMensagem(QStringLiteral("PDV Inexistente."));
    // Setting the text from code does not raise editingFinished, which Qt sends on Enter or when
    // the field loses the focus. The signal is emitted by hand to run the lookup of the terminal.
    emit tela.edtCodigo->editingFinished();
    prompter->verificarPendentes();
    EXPECT_TRUE(tela.edtCodigo->text().isEmpty());
    tela.edtCodigo->setText(QStringLiteral("1"));
    emit tela.edtCodigo->editingFinished();
    EXPECT_EQ(tela.edtnome->text(), QStringLiteral("CAIXA 1"));
    tela.btConsultarClick();
    EXPECT_EQ(tela.gridFatData->rowCount(), 3);
    EXPECT_EQ(rotulo(&tela, "lbtotgeral"), QStringLiteral("84,99"));
}

// The third operator gets an opening on day 1 and no sales, so he belongs to the period with zero
// revenue. The grid goes from 2 rows to 3 when zero values are asked for, and the total stays at
// 110,99 because his row adds nothing.
TEST_F(TelasRelatorioTest, OperatorSummaryHidesOperatorsWithoutRevenueUnlessAsked)
{
    db.executar(QStringLiteral("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO) VALUES (1, 3, 'CAIO', 'S')"));
    db.executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_OPERADOR) VALUES (1, 3, :D, 1, 'F', 3)"),
                {{"D", d1()}});
    TfrmFaturamento tela(TfrmFaturamento::Tipo::Operador);
    escolherPeriodo(tela, d1(), d2());
    tela.btConsultarClick();
    EXPECT_EQ(tela.gridFatData->rowCount(), 2);
    tela.ckbValorZero->setChecked(true);
    // The check box is followed by a new consult before the rows are counted again; the test does
    // not expect the grid to change on ticking alone.
    tela.btConsultarClick();
    EXPECT_EQ(tela.gridFatData->rowCount(), 3);
    EXPECT_EQ(rotulo(&tela, "lbtotgeral"), QStringLiteral("110,99"));
}

// Reads the printed text back from the file that stands for the printer port and checks the lines
// by their distance from the column title, so a change in the heading above it does not disturb
// the comparison.
TEST_F(TelasRelatorioTest, PrintsTheRevenueByDateOnA48ColumnPrinter)
{
    // The arguments are the report code and the printer code, as the updates of other tests on
    // IMP_CODIGO 2 and REL_CODIGO 26 show. The returned value is the path the output goes to,
    // opened as an ordinary file further down.
    const QString porta = perfil(26, 2);
    TfrmFaturamento tela(TfrmFaturamento::Tipo::Data);
    escolherPeriodo(tela, d1(), d2());
    tela.btConsultarClick();
    prompter->responder(true, QStringLiteral("Confirma a impressão?"));
    tela.btnImprimirClick();
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // The title is exactly 48 characters wide, the width of the paper, and serves as the anchor
    // for the lines around it. If it is not found the index is -1, and the assert below stops the
    // test before the list is indexed from it, showing the whole print instead.
    const int titulo = int(l.indexOf(QStringLiteral("Data       Qt.Prod.     Total       TC        TM")));
    ASSERT_GE(titulo, 0) << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(l[titulo - 2], QStringLiteral("Periodo.: 10/03/2026 a 11/03/2026"));
    // The average is the total divided by the count of each line: 81,00 / 4 = 20,25 here, and
    // 29,99 / 3 = 9,997, printed as 10,00, on the next.
    EXPECT_EQ(l[titulo + 1], QStringLiteral("10/03/2026        6     81,00        4     20,25"));
    EXPECT_EQ(l[titulo + 2], QStringLiteral("11/03/2026        3     29,99        3     10,00"));
    EXPECT_EQ(l[titulo + 3], QString(48, QLatin1Char('-')));
    // Quantities, revenue and counts are sums of the two days: 6 + 3 = 9, 81,00 + 29,99 = 110,99,
    // 4 + 3 = 7. The average is worked out again from the totals, 110,99 / 7 = 15,86; the mean of
    // the two daily averages would be about 15,13.
    EXPECT_EQ(l[titulo + 4], QStringLiteral("TOTAIS...:        9    110,99        7     15,86"));
    // Not a thermal printer: three empty lines and a blank end the report.
    EXPECT_EQ(l.mid(titulo + 6), (QStringList{QString(), QString(), QString(), QStringLiteral(" ")}));

    // A "no" prints nothing more.
    f.close();
    // The first print is deleted so that the existence of the file after the second attempt tells
    // whether anything was written.
    QFile::remove(porta);
    prompter->responder(false, QStringLiteral("Confirma a impressão?"));
    tela.btnImprimirClick();
    EXPECT_FALSE(QFile::exists(porta));
}

// One consulted screen serves both cases: a print that fails leaves the result in place, so the
// button can be used again. In both the confirmation comes first and the refusal after it.
TEST_F(TelasRelatorioTest, APrintThatCannotGoToAPrinterSaysWhy)
{
    const struct
    {
        const char *caso, *mensagem;
        bool impressora;
    } casos[] = {{"no printer for the report on this terminal", "Nenhuma impressora configurada para este relatório.", false},
                 {"a printer without a port", "A porta de impressão não está definida.", true}};
    TfrmFaturamento tela(TfrmFaturamento::Tipo::Data);
    escolherPeriodo(tela, d1(), d2());
    tela.btConsultarClick();
    // The order of the cases matters. The first needs the terminal without a printer for the
    // report, and the second sets one up in the database, where it would stay for any case that
    // followed.
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        if (k.impressora) {
            perfil(26, 2);
            // perfil configures a complete printer with its port, so the port is blanked
            // afterwards to leave a printer that is found but has nowhere to print.
            db.executar(QStringLiteral("UPDATE RELIMPRPDV SET IMP_PORTA = '' WHERE LOJ_CODIGO = 1 AND IMP_CODIGO = 2"));
        }
        prompter->responder(true, QStringLiteral("Confirma a impressão?"));
        prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        tela.btnImprimirClick();
        prompter->verificarPendentes();
    }
}

// Checks the template print by the HTML the report engine produces, not by the preview window. The
// day splits into 24 slots of an hour or 48 of half an hour, and the number of printed records
// must match.
TEST_F(TelasRelatorioTest, TheRevenueByHourTemplatePrintsTheSlotsOfTheGrid)
{
    // The store prints the report through the template of the program's "Relatorios" folder.
    md.sPathExecApli = QDir(QStringLiteral(MENDRO_DEMO_DIR "/../..")).absolutePath();
    // The rows build the chain that leads from a report to its template: a printer marked with
    // IMP_WINDOWS, its port on terminal 1, report 27 with its template file, and the link from
    // that report to that printer. They are inserted once and serve both cases.
    for (const char *sql : {"INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TIPOCOLUNA, IMP_WINDOWS) VALUES (1, 29, 'SISTEMA', 3, 'S')",
                            "INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 1, 29, 'lp:')",
                            "INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO, REL_ARQUIVO, REL_PREVIEW) VALUES (1, 27, 'HORA', 'FatHora.json', 'S')",
                            "INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 27, 1, 29)"})
        db.executar(QString::fromLatin1(sql));
    const struct
    {
        // The expected texts keep the angle brackets of the tags around them so that they match a
        // whole cell: \">20,00<\" is not found inside 120,00. The half hour from 10:00 holds 12,00
        // of the hour's 20,00, so the other 8,00 falls between 10:30 and 10:59.
        TfrmFaturamento::Tipo tipo;
        int faixas;
        const char *periodo, *fb;
    } casos[] = {{TfrmFaturamento::Tipo::Hora, 24, ">10:00 as 10:59<", ">20,00<"}, {TfrmFaturamento::Tipo::MeiaHora, 48, ">10:00 as 10:29<", ">12,00<"}};
    for (const auto &k : casos) {
        TfrmFaturamento tela(k.tipo);
        escolherPeriodo(tela, d1(), d2());
        tela.btConsultarClick();
        QString html;
        // The handler is registered before the print because the preview is modal and the click
        // does not return until it closes. The handler copies the HTML while the preview is open
        // and then rejects the dialog, which lets the print call finish.
        aoAbrirModal(QStringLiteral("frmRelatorioWindows"), [&](QWidget *w) {
            html = Untfuncoes::Report().html();
            static_cast<QDialog *>(w)->reject();
        });
        prompter->responder(true, QStringLiteral("Confirma a impressão?"));
        tela.btnImprimirClick();
        prompter->verificarPendentes();
        SCOPED_TRACE(html.toStdString());
        EXPECT_EQ(Untfuncoes::Report().registros(), k.faixas);
        // The search for the revenue starts at the slot's label and must end before the next
        // closing row tag. An equal amount in a later slot would be found after that tag and fail
        // the comparison, so the value is tied to its own line.
        const int linha = int(html.indexOf(QString::fromLatin1(k.periodo)));
        ASSERT_GE(linha, 0);
        const int fb = int(html.indexOf(QString::fromLatin1(k.fb), linha));
        ASSERT_GE(fb, 0);
        EXPECT_LT(fb, html.indexOf(QStringLiteral("</tr>"), linha)) << "the slot's revenue on its own line";
        EXPECT_TRUE(html.contains(QStringLiteral("Total do período: 110,99")));
    }
}

// The date field shows a mask, so a click in the middle or near the right edge of an empty one
// could leave the cursor among the blanks. The eight digits typed must still fill it in order,
// 17122026 becoming 17/12/2026.
TEST_F(TelasRelatorioTest, DigitsTypedIntoAnEmptyDateFillItFromTheLeftWhereverTheClickFell)
{
    TfrmFaturamento tela(TfrmFaturamento::Tipo::Data);
    tela.show();
    QLineEdit *data = tela.dedInicial;
    for (const int x : {data->width() / 2, data->width() - 4}) {
        SCOPED_TRACE(x);
        // The field is emptied on every round, because a date left from the one before would make
        // the click place the cursor inside it, the other behaviour checked below.
        data->clear();
        const QPointF ponto(x, data->height() / 2);
        QMouseEvent aperta(QEvent::MouseButtonPress, ponto, data->mapToGlobal(ponto), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // A release carries no pressed buttons in its state, while the press carries the left one.
        // Both events are sent straight to the field, so the result does not depend on where the
        // real mouse pointer is.
        QMouseEvent solta(QEvent::MouseButtonRelease, ponto, data->mapToGlobal(ponto), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(data, &aperta);
        QApplication::sendEvent(data, &solta);
        digitar(data, QStringLiteral("17122026"));
        EXPECT_EQ(data->text(), QStringLiteral("17/12/2026"));
    }
    // A click inside a date already typed places the cursor there, to mend one digit.
    const QPointF meio(data->width() / 2, data->height() / 2);
    // The field still holds the date typed in the last round. The position is read between press
    // and release, so the test requires the release to leave the cursor where the press put it,
    // without assuming which character lies in the middle.
    QMouseEvent aperta(QEvent::MouseButtonPress, meio, data->mapToGlobal(meio), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent solta(QEvent::MouseButtonRelease, meio, data->mapToGlobal(meio), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(data, &aperta);
    const int posicao = data->cursorPosition();
    QApplication::sendEvent(data, &solta);
    EXPECT_EQ(data->cursorPosition(), posicao);
}

// The printer is switched to template printing and the report is pointed at a file that does not
// exist. The message may carry the folder before the file name, so only its end is compared.
TEST_F(TelasRelatorioTest, MissingTemplateIsNamed)
{
    perfil(26, 3);
    db.executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_WINDOWS = 'S' WHERE LOJ_CODIGO = 1 AND IMP_CODIGO = 3"));
    db.executar(QStringLiteral("UPDATE CADRELATORIO SET REL_ARQUIVO = 'NaoExiste.json' WHERE LOJ_CODIGO = 1 AND REL_CODIGO = 26"));
    TfrmFaturamento tela(TfrmFaturamento::Tipo::Data);
    escolherPeriodo(tela, d1(), d2());
    tela.btConsultarClick();
    prompter->responder(true, QStringLiteral("Confirma a impressão?"));
    prompter->esperarMensagemContendo(QStringLiteral("NaoExiste.json\nnão encontrado."));
    tela.btnImprimirClick();
}

// The detail works on the listing it receives: its next and previous buttons move the listing's
// current row, which the test reads back from the listing. The details button is off until a
// consult brings rows.
TEST_F(TelasRelatorioTest, CounterListingOpensTheDetailAndPagesThroughTheSales)
{
    TfrmFatVenda tela(VendasModo::Modo::Balcao);
    escolherPeriodo(tela, d1(), d2());
    EXPECT_FALSE(tela.btnDetalhes->isEnabled());
    tela.btConsultarClick();
    EXPECT_EQ(tela.gridFatData->rowCount(), 3);
    EXPECT_EQ(rotulo(&tela, "lbltotbruto"), QStringLiteral("14,00"));
    EXPECT_EQ(rotulo(&tela, "lblTotDesconto"), QStringLiteral("1,75"));
    // The net total is not the two figures above subtracted, since 14,00 - 1,75 would be 12,25. It
    // equals what the first sale pays, 8,50.
    EXPECT_EQ(rotulo(&tela, "lblTotLiquido"), QStringLiteral("8,50"));
    EXPECT_TRUE(tela.btnDetalhes->isEnabled());
    EXPECT_FALSE(tela.btnImprimir->isVisible());

    TfrmDetalheVenda d(tela);
    EXPECT_EQ(d.lblTotalPagar->text(), QStringLiteral("8,50")); // 10,00 - 1,50
    EXPECT_EQ(d.gridConsulta->rowCount(), 1);
    // Two clicks go from row 0 to row 2, the last of the three, and the detail is refilled for the
    // sale reached.
    d.btnProximo->click();
    d.btnProximo->click();
    EXPECT_EQ(tela.linhaAtual(), 2); // the open sale of day 2
    EXPECT_EQ(d.lblTotalPagar->text(), QStringLiteral("4,00"));
    EXPECT_EQ(d.gridFinal->rowCount(), 0);
    d.btnProximo->click(); // past the last: stays
    EXPECT_EQ(tela.linhaAtual(), 2);
    d.btnAnterior->click();
    EXPECT_EQ(tela.linhaAtual(), 1);
}

// Consults the same screen twice: day 1 has no manual invoices and gives the message, day 2 has at
// least one. The second consult must work normally after the refused one, filling the surcharge
// total and the sale type in the sixth column.
TEST_F(TelasRelatorioTest, CancelledListingWithoutRowsSaysSoAndNeverWritesForManualInvoices)
{
    TfrmFatVenda tela(VendasModo::Modo::Manual);
    escolherPeriodo(tela, d1(), d1());
    prompter->esperarMensagem(QStringLiteral("Não existem vendas a serem exibidas."));
    tela.btConsultarClick();
    prompter->verificarPendentes();
    tela.dedInicial->setText(dma(d2()));
    tela.dedFinal->setText(dma(d2()));
    tela.btConsultarClick();
    EXPECT_EQ(rotulo(&tela, "lblTotAcrescimo"), QStringLiteral("0,50"));
    EXPECT_EQ(tela.gridFatData->item(0, 5)->text(), QStringLiteral("Mesa"));
}

namespace {

// Moves the focus into a field and runs the pending events, so the screen's reaction to the entry
// is complete on return. The window has to be shown and active. A field that already has the focus
// gets no new focus event, so tests first put the focus elsewhere when the entry itself is what
// they check.
void entrar(QWidget *w)
{
    w->setFocus();
    QApplication::processEvents();
}

} // namespace

// The table listing is refined without losing what it shows: entering a filter only takes the
// detail away, "Venda Cancelada" closes the result (back to "NÃO"), and the totals stay, also
// after a consult that finds nothing.
TEST_F(TelasRelatorioTest, TheTableListingKeepsItsResultWhileTheFiltersAreRefined)
{
    TfrmFatVenda tela(VendasModo::Modo::Mesa);
    escolherPeriodo(tela, d1(), d2());
    tela.btConsultarClick();
    ASSERT_EQ(tela.gridFatData->rowCount(), 1);
    // The gross total is kept as text and compared after each step, so the test needs no fixed
    // amount; the assert below makes sure there is something to lose.
    const QString bruto = rotulo(&tela, "lbltotbruto");
    ASSERT_FALSE(bruto.isEmpty());
    tela.show();
    tela.activateWindow();
    QApplication::processEvents();
    // The focus is parked on the grid so that entering the store combo, the first filter of the
    // loop, is a real change of focus.
    entrar(tela.gridFatData);
    // Both filters fit the one sale found, so each new consult in the loop still gives a single
    // row. They also serve as witnesses: entering any of the listed fields must leave them as
    // typed.
    tela.edtMesa->setText(QStringLiteral("12"));
    tela.edtAbertura->setText(QStringLiteral("1"));
    for (QWidget *w : std::initializer_list<QWidget *>{tela.cbxLoja, tela.dedInicial, tela.dedFinal, tela.edtAbertura, tela.edtMesa,
                                                       tela.edtControle, tela.edtCodigoPDV}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // Consulting again on each round enables the detail button, which the entry before it had
        // switched off. Without this the check after the entry would prove something for the first
        // field alone.
        tela.btConsultarClick();
        ASSERT_TRUE(tela.btnDetalhes->isEnabled());
        entrar(w);
        EXPECT_EQ(tela.gridFatData->rowCount(), 1);
        EXPECT_FALSE(tela.btnDetalhes->isEnabled());
        EXPECT_EQ(rotulo(&tela, "lbltotbruto"), bruto);
        EXPECT_EQ(tela.edtMesa->text(), QStringLiteral("12"));
        EXPECT_EQ(tela.edtAbertura->text(), QStringLiteral("1"));
    }
    tela.btConsultarClick();
    // The index is set from code while the focus is elsewhere, so the entry that follows has
    // something to undo: it goes back to 0, the moment combo is disabled with it and the grid is
    // emptied, while the total and the table filter remain.
    tela.cbxCancelado->setCurrentIndex(1);
    entrar(tela.cbxCancelado);
    EXPECT_EQ(tela.gridFatData->rowCount(), 0);
    EXPECT_EQ(tela.cbxCancelado->currentIndex(), 0);
    EXPECT_FALSE(tela.cbxMomento->isEnabled());
    EXPECT_EQ(rotulo(&tela, "lbltotbruto"), bruto);
    EXPECT_EQ(tela.edtMesa->text(), QStringLiteral("12"));

    tela.btConsultarClick();
    ASSERT_EQ(tela.gridFatData->rowCount(), 1);
    // The grid is filled again before the dates move to a period without rows. The totals are then
    // seen to outlive both the closing of the result and a consult that finds nothing.
    tela.dedInicial->setText(dma(d3()));
    tela.dedFinal->setText(dma(d3()));
    prompter->esperarMensagem(QStringLiteral("Não existem vendas a serem exibidas."));
    tela.btConsultarClick();
    prompter->verificarPendentes();
    EXPECT_EQ(tela.gridFatData->rowCount(), 0);
    EXPECT_EQ(rotulo(&tela, "lbltotbruto"), bruto) << "a consult without rows leaves the previous totals";
    EXPECT_FALSE(tela.btnDetalhes->isEnabled());
}

// What entering the initial date clears, listing by listing, with and without a result shown:
// the opening typed goes on the counter, delivery, card and manual listings only while a result
// is shown (on the delivery listing always); the card number and the invoice series always stay.
TEST_F(TelasRelatorioTest, EachSalesListingClearsItsOwnFiltersOnEnteringTheInitialDate)
{
    // The two flags say whether the typed opening is expected to be gone after entering the
    // initial date, first without rows in the grid and then with them. The second flag also tells
    // whether the rows themselves go.
    const struct
    {
        VendasModo::Modo modo;
        const char *nome;
        bool semResultado, comResultado;
    } casos[] = {
        {VendasModo::Modo::Balcao, "counter", false, true},  {VendasModo::Modo::Delivery, "delivery", true, true},
        {VendasModo::Modo::Mesa, "table", false, false},     {VendasModo::Modo::Cartao, "card", false, true},
        {VendasModo::Modo::Manual, "manual", false, true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        TfrmFatVenda tela(k.modo);
        escolherPeriodo(tela, d1(), d2());
        tela.show();
        tela.activateWindow();
        // The final date gets the focus first, so that entering the initial date afterwards is a
        // real entry. The same is done before each of the later entries.
        entrar(tela.dedFinal);
        // The field that must survive depends on the listing: the card number where there is one,
        // otherwise the invoice series. On listings that have neither, the pointer is null and the
        // related steps are skipped.
        QLineEdit *fica = tela.edtCartao ? tela.edtCartao : tela.edtSerie;
        if (fica)
            fica->setText(QStringLiteral("1"));
        tela.edtAbertura->setText(QStringLiteral("1"));
        entrar(tela.dedInicial);
        EXPECT_EQ(tela.edtAbertura->text().isEmpty(), k.semResultado) << "without a result";

        // The opening and the card or series typed above are removed before the consult, since
        // they would narrow the search and could leave it without rows. They are typed again
        // afterwards, to be there when the initial date is entered with a result on screen.
        entrar(tela.dedFinal);
        tela.edtAbertura->clear();
        if (fica)
            fica->clear();
        tela.btConsultarClick();
        ASSERT_GT(tela.gridFatData->rowCount(), 0);
        tela.edtAbertura->setText(QStringLiteral("1"));
        if (fica)
            fica->setText(QStringLiteral("1"));
        entrar(tela.dedInicial);
        EXPECT_EQ(tela.edtAbertura->text().isEmpty(), k.comResultado) << "with a result";
        // The rows go exactly where the opening goes. On the table listing both stay, yet the
        // details button is disabled there too, as the next line requires of all five.
        EXPECT_EQ(tela.gridFatData->rowCount() == 0, k.comResultado);
        EXPECT_FALSE(tela.btnDetalhes->isEnabled());
        if (fica) {
            EXPECT_EQ(fica->text(), QStringLiteral("1"));
        }

        // "Venda Cancelada" is back to "NÃO" whenever it is entered.
        entrar(tela.dedFinal);
        tela.cbxCancelado->setCurrentIndex(1);
        entrar(tela.cbxCancelado);
        EXPECT_EQ(tela.cbxCancelado->currentIndex(), 0);
    }
}

// The manual listing's sale type and the delivery's type and application take the focus colour
// like every filter, and entering them keeps the result; the manual listing's moment does not.
TEST_F(TelasRelatorioTest, SaleTypeAndDeliveryCombosTakeTheFocusColourAndKeepTheResult)
{
    // The two listings have different combos, and each one must exist before it is used. Colour
    // and rows are checked together, because an entry that highlighted the field but closed the
    // result would be wrong here.
    for (const VendasModo::Modo modo : {VendasModo::Modo::Manual, VendasModo::Modo::Delivery}) {
        SCOPED_TRACE(int(modo));
        TfrmFatVenda tela(modo);
        escolherPeriodo(tela, d1(), d2());
        tela.show();
        tela.activateWindow();
        tela.btConsultarClick();
        ASSERT_GT(tela.gridFatData->rowCount(), 0);
        const std::vector<QComboBox *> combos =
            modo == VendasModo::Modo::Manual ? std::vector<QComboBox *>{tela.cbxTipoVenda} : std::vector<QComboBox *>{tela.cbxTipoEntrega, tela.cbxAppOrig};
        for (QComboBox *c : combos) {
            ASSERT_TRUE(c);
            // The colour is read just before the entry, so each combo is compared with itself and
            // not with another field's colour.
            const QColor antes = c->palette().color(QPalette::Base);
            entrar(c);
            EXPECT_NE(c->palette().color(QPalette::Base), antes) << c->objectName().toStdString();
            EXPECT_GT(tela.gridFatData->rowCount(), 0) << c->objectName().toStdString();
        }
        if (modo == VendasModo::Modo::Manual) {
            // The moment is the one filter of the invoice listing that keeps its colour.
            entrar(tela.cbxCancelado); // closes the result, so entering the moment clears nothing
            // The option is chosen after the combo is entered, because the entry puts it back to
            // 0. Index 1 is what enables the moment combo, and a disabled combo could not take the
            // focus.
            tela.cbxCancelado->setCurrentIndex(1);
            ASSERT_TRUE(tela.cbxMomento->isEnabled());
            const QColor antes = tela.cbxMomento->palette().color(QPalette::Base);
            entrar(tela.cbxMomento);
            // An unchanged colour means something only if the focus did arrive, hence the assert
            // before the comparison.
            ASSERT_TRUE(tela.cbxMomento->hasFocus());
            EXPECT_EQ(tela.cbxMomento->palette().color(QPalette::Base), antes);
        }
    }
}

// On the delivery listing entering the initial date empties the totals even after a consult that
// found nothing (whose rows were gone already).
TEST_F(TelasRelatorioTest, DeliveryInitialDateEmptiesTheTotalsWithoutAResult)
{
    TfrmFatVenda tela(VendasModo::Modo::Delivery);
    escolherPeriodo(tela, d1(), d2());
    tela.show();
    tela.activateWindow();
    tela.btConsultarClick();
    ASSERT_GT(tela.gridFatData->rowCount(), 0);
    ASSERT_FALSE(rotulo(&tela, "lbltotbruto").isEmpty());
    // The focus leaves the initial date before the period is changed, so that entering it at the
    // end counts as an entry. Setting the dates from code does not set off the clearing, and the
    // totals of the first consult are still there to be emptied.
    entrar(tela.dedFinal);
    escolherPeriodo(tela, d3(), d3());
    // Kept for the failure text, to show which total was on screen before the consult without
    // rows.
    const QString total = rotulo(&tela, "lbltotbruto");
    prompter->esperarMensagem(QStringLiteral("Não existem vendas a serem exibidas."));
    tela.btConsultarClick();
    prompter->verificarPendentes();
    entrar(tela.dedInicial);
    EXPECT_TRUE(rotulo(&tela, "lbltotbruto").isEmpty()) << "was " << total.toStdString();
}

// The delivery detail shows the tip on a line of its own after the change, not among the amounts
// that make up what was due.
TEST_F(TelasRelatorioTest, DeliveryDetailShowsTheTipApartFromTheAmountDue)
{
    // Gives a tip to sale 4 of day 1, the one delivery the listing finds, before the screen reads
    // it. The delivery fee of 4,00 must stay among the extras while the tip of 2,00 appears in its
    // own label.
    executar(QStringLiteral("UPDATE VENDA SET VEN_GORJETA = 2 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 4"), {{"D", d1()}});
    TfrmFatVenda tela(VendasModo::Modo::Delivery);
    escolherPeriodo(tela, d1(), d1());
    tela.btConsultarClick();
    ASSERT_EQ(tela.gridFatData->rowCount(), 1);
    TfrmDetalheVenda d(tela);
    // The label is a pointer that may be null, so its existence is checked before its text is
    // read.
    ASSERT_TRUE(d.lblGorjeta);
    EXPECT_EQ(d.lblGorjeta->text(), QStringLiteral("2,00"));
    EXPECT_FALSE(d.lblExtras->text().contains(QStringLiteral("Gorjeta")));
    EXPECT_TRUE(d.lblExtras->text().contains(QStringLiteral("Tx. Entrega + 4,00")));
}

// The tab-card listing checks the dates before the customer, colours no field on focus, and its
// detail reads "Abert." and "Total Produto".
TEST_F(TelasRelatorioTest, CardListingChecksTheDatesFirstAndKeepsItsColours)
{
    // The first consult has two faults at once, an impossible date and an unknown customer. The
    // date's message must come first, and the customer's appears once the date is corrected.
    TfrmFatVenda tela(VendasModo::Modo::Cartao);
    escolherPeriodo(tela, d2(), d2());
    tela.dedInicial->setText(QStringLiteral("31/02/2026"));
    tela.edtCliente->setText(QStringLiteral("999"));
    prompter->esperarMensagem(QStringLiteral("Data Inicial invalida."));
    tela.btConsultarClick();
    prompter->verificarPendentes();
    tela.dedInicial->setText(dma(d2()));
    prompter->esperarMensagem(QStringLiteral("Cliente Inexistente."));
    tela.btConsultarClick();
    prompter->verificarPendentes();

    tela.show();
    tela.activateWindow();
    QApplication::processEvents();
    const QColor antes = tela.dedInicial->palette().color(QPalette::Base);
    entrar(tela.dedInicial);
    // The focus has to have arrived for the equal colours below to prove that this listing does
    // not highlight its fields.
    ASSERT_TRUE(tela.dedInicial->hasFocus());
    EXPECT_EQ(tela.dedInicial->palette().color(QPalette::Base), antes);

    // The test does not remove customer 999 itself. With that code still in the field the consult
    // would be refused again, so the rows expected here also show that the screen has dropped it
    // by now.
    tela.btConsultarClick();
    ASSERT_GT(tela.gridFatData->rowCount(), 0);
    TfrmDetalheVenda d(tela);
    EXPECT_TRUE(d.lblCabecalho->text().contains(QStringLiteral("  Abert.: 1"))) << d.lblCabecalho->text().toStdString();
    EXPECT_FALSE(d.lblCabecalho->text().contains(QStringLiteral("Abertura")));
    // The amount label keeps a pointer to its caption label in a dynamic property named
    // \"legenda\". If the property is missing or holds something other than a label, the cast
    // gives null and the assert below reports it.
    auto *legenda = qobject_cast<QLabel *>(d.lblTotalProduto->property("legenda").value<QObject *>());
    ASSERT_TRUE(legenda);
    EXPECT_EQ(legenda->text(), QStringLiteral("Total Produto ="));
}

// The second of the two cards was joined into another. Its detail must name the receiving card
// with its control and cash date, and show nothing left to pay on the card itself.
TEST_F(TelasRelatorioTest, CardDetailShowsTheCardItWasJoinedInto)
{
    TfrmFatVenda tela(VendasModo::Modo::Cartao);
    escolherPeriodo(tela, d2(), d2());
    tela.btConsultarClick();
    ASSERT_EQ(tela.gridFatData->rowCount(), 2);
    // The row is chosen before the detail is built, because the detail opens on the listing's
    // current sale.
    tela.definirLinhaAtual(1);
    TfrmDetalheVenda d(tela);
    EXPECT_EQ(d.lblJuncao->text(), QStringLiteral("Cartão juntado com o Cartão: 1001 Controle: 5 Data Caixa: 11/03/2026"));
    EXPECT_EQ(d.lblTotalPagar->text(), QStringLiteral("0,00"));
}

// The two dates are passed by reference and written when the dialog is confirmed. F5 confirms, F6
// gives up and returns false, and Esc does nothing.
TEST_F(TelasRelatorioTest, PeriodDialogHandsBackBothDatesOrNothing)
{
    QDate a(2020, 1, 1), b(2020, 1, 2);
    // The handler runs while ExibirForm waits inside the modal dialog, and finds it by its object
    // name, which is what makes the cast to the dialog's type valid.
    aoAbrirModal(QStringLiteral("frmPeriodo"), [](QWidget *w) {
        auto *p = static_cast<TfrmPeriodo *>(w);
        p->dedInicial->setText(QStringLiteral("15/03/2026"));
        p->dedFinal->setText(QStringLiteral("01/03/2026")); // the order is not checked
        tecla(w, Qt::Key_F5);
    });
    ASSERT_TRUE(TfrmPeriodo::ExibirForm(a, b));
    EXPECT_EQ(a, QDate(2026, 3, 15));
    EXPECT_EQ(b, QDate(2026, 3, 1));

    // Both messages come from the single F5 below, in this order, and the dialog stays open after
    // them. Only F6 then ends it, and the dates from the first run must be left as they were.
    prompter->esperarMensagem(QStringLiteral("Data Inválida.")).esperarMensagem(QStringLiteral("Data inicial inválida."));
    aoAbrirModal(QStringLiteral("frmPeriodo"), [](QWidget *w) {
        tecla(w, Qt::Key_F5);
        tecla(w, Qt::Key_Escape); // never closes
        EXPECT_TRUE(w->isVisible());
        tecla(w, Qt::Key_F6);
    });
    EXPECT_FALSE(TfrmPeriodo::ExibirForm(a, b));
    EXPECT_EQ(a, QDate(2026, 3, 15));
}

// The status bar "F12 - Menu Fiscal" opens the fiscal menu when clicked, on the report frame and on
// the screens built from its parts.
TEST_F(TelasRelatorioTest, ClickingTheStatusBarOpensTheFiscalMenu)
{
    int aberturas = 0;
    Untecf::GanchosECF &g = Untecf::GanchosECF::instancia();
    // The hooks live in an instance shared by the whole program, so their values are kept and put
    // back at the end. The replacement refers to a counter local to this test and must not be
    // called once the test is over.
    const auto anteriores = std::make_pair(g.menuFiscal56, g.menuFiscalAnterior);
    // Both fiscal menu hooks get the same counter, so the test holds whichever of the two the
    // screen calls.
    g.menuFiscal56 = g.menuFiscalAnterior = [&](quint32, quint32) { ++aberturas; };
    TfrmFaturamento tela(TfrmFaturamento::Tipo::Data);
    auto *status = tela.findChild<QLabel *>(QStringLiteral("statusBar"));
    ASSERT_NE(status, nullptr);
    // A release on its own is enough to open the menu. The event goes directly to the label, so
    // its position just has to lie inside it.
    QMouseEvent solto(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(status, &solto);
    EXPECT_EQ(aberturas, 1);
    g.menuFiscal56 = anteriores.first;
    g.menuFiscalAnterior = anteriores.second;
}

// Esc steps back on the revenue screens and never closes them (from the store combo, the first
// field, it goes round to the grid, the last: no button is in the chain); the view-first screens
// of the tab cards close from the store combo and go back to it from their last code field.
TEST_F(TelasRelatorioTest, EscClosesOnlyTheScreensThatCloseFromTheStoreCombo)
{
    md.bMultiLoja = true;
    struct Caso
    {
        const char *caso;
        // A function that builds the screen, not a finished one: each case gets a fresh window
        // that lives for one round, and screens of different classes can share the table through
        // their common base.
        std::function<std::unique_ptr<Relatorios::TelaRelatorio>()> criar;
        const char *foco, *destino; // destino null: the screen closes
    };
    // The focus and its destination are given as object names. A destination of \"*\" means that
    // the screen must stay open and that the place of the focus is not checked.
    const Caso casos[] = {
        {"revenue by date, store combo", [] { return std::make_unique<TfrmFaturamento>(TfrmFaturamento::Tipo::Data); }, "cbxLoja", "gridFatData"},
        {"revenue by date, final date", [] { return std::make_unique<TfrmFaturamento>(TfrmFaturamento::Tipo::Data); }, "dedFinal", "dedInicial"},
        {"early openings, store combo", [] { return std::make_unique<TfrmConsVendaCartaoLogAbertura>(); }, "cbxLoja", nullptr},
        {"early openings, entrance code", [] { return std::make_unique<TfrmConsVendaCartaoLogAbertura>(); }, "edtCodigo", "cbxLoja"},
        {"early openings, user", [] { return std::make_unique<TfrmConsVendaCartaoLogAbertura>(); }, "edtUsuario", "edtAbertura"},
        {"entrances, store combo", [] { return std::make_unique<TfrmConsPortaria>(QLatin1Char('R')); }, "cbxLoja", nullptr},
        {"delivery fees, store combo", [] { return std::make_unique<Equipe::TfrmConsTxEntregaDetalhado>(); }, "cbxLoja", nullptr},
        {"delivery fees, courier", [] { return std::make_unique<Equipe::TfrmConsTxEntregaDetalhado>(); }, "edtCodigo", "cbxLoja"},
        {"cancelled orders never close", [] { return std::make_unique<Equipe::TfrmConsCancelamentoDelivery>(); }, "cbxLoja", "*"},
        {"courier tips, option group", [] {
             auto t = std::make_unique<Equipe::TfrmConsGorjetaEntregador>();
             // The option button is renamed here so that the search by object name further down
             // finds it like any other field.
             t->rgTipo[1]->setObjectName(QStringLiteral("rbDetalhado"));
             return t;
         }, "rbDetalhado", "edtEntregador"},
        {"pre-registered discounts, first date", [] { return std::make_unique<TfrmConsDescPreCad>(); }, "dedInicial", "cbxLoja"},
        {"pre-registered discounts never close", [] { return std::make_unique<TfrmConsDescPreCad>(); }, "cbxLoja", "*"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.caso);
        std::unique_ptr<Relatorios::TelaRelatorio> tela = k.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela->show();
        tela->activateWindow();
        // A name that matches no widget would give null, so the assert below turns a wrong entry
        // in the table into a failure of that case instead of a crash.
        QWidget *foco = tela->findChild<QWidget *>(QString::fromLatin1(k.foco));
        ASSERT_NE(foco, nullptr);
        foco->setFocus();
        QApplication::processEvents();
        tecla(tela.get(), Qt::Key_Escape);
        QApplication::processEvents();
        // A closed screen has no focus worth checking, so the case ends here.
        if (!k.destino) {
            EXPECT_FALSE(tela->isVisible());
            continue;
        }
        EXPECT_TRUE(tela->isVisible());
        if (QLatin1String(k.destino) == QLatin1String("*"))
            continue;
        ASSERT_NE(tela->focusWidget(), nullptr);
        EXPECT_EQ(tela->focusWidget()->objectName(), QString::fromLatin1(k.destino));
    }
}

// F2 in a code field with a lookup opens the lookup; elsewhere it consults.
TEST_F(TelasRelatorioTest, F2InACodeFieldOpensItsLookup)
{
    // The last case is the counterexample: on the delivery listing the terminal field has no
    // lookup under F2, and the key consults from there as it does outside code fields.
    struct Caso
    {
        const char *caso;
        std::function<std::unique_ptr<Relatorios::TelaRelatorio>()> criar;
        const char *campo;
        bool pesquisa;
    };
    const Caso casos[] = {
        {"hour, terminal", [] { return std::make_unique<TfrmFaturamento>(TfrmFaturamento::Tipo::Hora); }, "edtCodigoPDV", true},
        {"operator and date, operator", [] { return std::make_unique<TfrmFaturamento>(TfrmFaturamento::Tipo::OperData); }, "edtCodigo", true},
        {"counter sales, terminal", [] { return std::make_unique<TfrmFatVenda>(VendasModo::Modo::Balcao); }, "edtCodigoPDV", true},
        {"card sales, customer", [] { return std::make_unique<TfrmFatVenda>(VendasModo::Modo::Cartao); }, "edtCliente", true},
        {"delivery sales, terminal: F2 consults there", [] { return std::make_unique<TfrmFatVenda>(VendasModo::Modo::Delivery); },
         "edtCodigoPDV", false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.caso);
        std::unique_ptr<Relatorios::TelaRelatorio> tela = k.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela->cbxLoja->setCurrentIndex(0);
        tela->show();
        tela->activateWindow();
        tela->findChild<QWidget *>(QString::fromLatin1(k.campo))->setFocus();
        QApplication::processEvents();
        // The dates are left unfilled so that the two outcomes can be told apart: a lookup opens
        // its dialog and sets this flag, while a consult stops at once with the message about the
        // initial date.
        bool aberta = false;
        if (k.pesquisa)
            aoAbrirModal(QStringLiteral("frmPesquisar"), [&aberta](QWidget *w) {
                aberta = true;
                static_cast<QDialog *>(w)->reject();
            });
        else
            prompter->esperarMensagem(QStringLiteral("Data Inicial invalida."));
        tecla(tela.get(), Qt::Key_F2);
        EXPECT_EQ(aberta, k.pesquisa);
        prompter->verificarPendentes();
        if (k.pesquisa) {
            // The focus is checked after the lookup was rejected, so that giving up a search
            // leaves the operator where he was.
            EXPECT_EQ(tela->focusWidget()->objectName(), QString::fromLatin1(k.campo)) << "a search closed without a choice leaves the field";
        }
    }
}

// The half-hour report has 48 slots for any period, yet a period without revenue must give the
// message and an empty grid, not 48 rows of zeros. The focus stays in the opening, ready for
// another try, and the same key consults again once the date is changed.
TEST_F(TelasRelatorioTest, RevenueByHourWithoutRevenueSaysSoAndEnterInTheOpeningConsults)
{
    TfrmFaturamento tela(TfrmFaturamento::Tipo::MeiaHora);
    escolherPeriodo(tela, d3(), d3());
    tela.show();
    tela.activateWindow();
    tela.edtAbertura->setFocus();
    QApplication::processEvents();
    prompter->esperarMensagem(QStringLiteral("Período sem movimentação."));
    tecla(&tela, Qt::Key_Return);
    prompter->verificarPendentes();
    EXPECT_EQ(tela.gridFatData->rowCount(), 0);
    EXPECT_FALSE(tela.btnImprimir->isEnabled());
    EXPECT_TRUE(tela.edtAbertura->hasFocus());

    tela.dedInicial->setText(dma(d1()));
    tela.edtAbertura->setFocus();
    tecla(&tela, Qt::Key_Return);
    // With day 1 included there is revenue, and all 48 half hours of the day are listed, those
    // without sales too.
    EXPECT_EQ(tela.gridFatData->rowCount(), 48);
    EXPECT_TRUE(tela.btnImprimir->isEnabled());
}

// The wide revenue grids end their 80-column print with 137 dashes, the totals closing the
// condensed print, 80 dashes and the form feed; the terminal and date report names its terminal on
// the period line.
TEST_F(TelasRelatorioTest, TerminalReportsEndTheWidePrintWithTheLongRule)
{
    // Report 29 goes to printer 3, the wide one, whose codes for starting and ending condensed
    // print are then set in the database as decimal text.
    const QString porta = perfil(29, 3);
    executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_ACOMPRIMIDO = '15', IMP_DCOMPRIMIDO = '18' WHERE LOJ_CODIGO = 1 AND IMP_CODIGO = 3"));
    TfrmFaturamento tela(TfrmFaturamento::Tipo::PdvData);
    escolherPeriodo(tela, d1(), d2());
    tela.edtCodigo->setText(QStringLiteral("1"));
    // Leaving the field looks up the terminal's name, which the period line of the print shows
    // after the code.
    emit tela.edtCodigo->editingFinished();
    tela.btConsultarClick();
    prompter->responder(true, QStringLiteral("Confirma a impressão?"));
    tela.btnImprimirClick();
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(l.contains(QStringLiteral("Periodo.: 10/03/2026 a 11/03/2026  Pdv.: 1 CAIXA 1"))) << l.join('\n').toStdString();
    // The long rule is the anchor for the lines that close the report. A missing rule gives -1 and
    // stops the test with the whole print shown. The lines after it are read with value(), which
    // gives an empty string past the end of the list.
    const qsizetype regua = l.indexOf(QString(137, QLatin1Char('-')));
    ASSERT_GE(regua, 0) << l.join('\n').toStdString();
    EXPECT_TRUE(l.value(regua + 1).startsWith(QStringLiteral("TOTAIS...:")));
    // The '18' stored for the printer is sent as the single character with code 18, placed at the
    // end of the totals line, so the dashes after it are already printed in normal width.
    EXPECT_TRUE(l.value(regua + 1).endsWith(QChar(18)));
    // The form feed follows the last dash with no line break between them, so it belongs to the
    // same element of the split text.
    EXPECT_EQ(l.value(regua + 2), QString(80, QLatin1Char('-')) + QLatin1Char('\f'));
}

// Enter in the final date confirms on the discount screens and moves on on the print-only
// screens whose final date is not their last field.
TEST_F(TelasRelatorioTest, EnterInTheFinalDateConfirmsOnlyWhereTheScreenSaysSo)
{
    struct Caso
    {
        const char *caso;
        std::function<std::unique_ptr<Relatorios::TelaRelatorio>()> criar;
        bool confirma;
    };
    const Caso casos[] = {
        {"discounts", [] { return std::make_unique<TfrmConsDesconto>(); }, true},
        {"pre-registered discounts", [] { return std::make_unique<TfrmConsDescPreCad>(); }, true},
        {"entrances", [] { return std::make_unique<TfrmConsPortaria>(QLatin1Char('D')); }, false},
        {"early openings", [] { return std::make_unique<TfrmConsVendaCartaoLogAbertura>(); }, false},
        {"tables and cards", [] { return std::make_unique<TfrmRelMesasAberta>(); }, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.caso);
        std::unique_ptr<Relatorios::TelaRelatorio> tela = k.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela->cbxLoja->setCurrentIndex(0);
        tela->show();
        tela->activateWindow();
        tela->dedFinal->setFocus();
        QApplication::processEvents();
        // The dates are not filled in, so a screen that confirms shows itself by refusing the
        // initial date. The others must give no message and let the focus go on.
        if (k.confirma)
            prompter->esperarMensagem(QStringLiteral("Data inicial inválida."));
        tecla(tela.get(), Qt::Key_Return);
        prompter->verificarPendentes();
        if (!k.confirma) {
            EXPECT_NE(tela->focusWidget(), tela->dedFinal);
        }
    }
}

// The detail headers read in their screen's order: the delivery's order, terminal and opening,
// then its customer on a row of its own; the table's number, terminal, control, opening and
// guests. Showing cancelled items, the product total stands without its "=".
TEST_F(TelasRelatorioTest, DetailHeadersReadInOrderAndTheCancelledTotalHasNoEqualsSign)
{
    // Looks for the first occurrence of each part and requires its position to be greater than the
    // one before. Positions 0, 18, 30 pass and 0, 30, 18 fail. A part that is absent gives -1,
    // which is never greater, so it fails even as the first of the list.
    const auto emOrdem = [](const QString &texto, const QStringList &partes) {
        qsizetype antes = -1;
        for (const QString &p : partes) {
            const qsizetype k = texto.indexOf(p);
            if (k <= antes)
                return false;
            antes = k;
        }
        return true;
    };
    {
        TfrmFatVenda tela(VendasModo::Modo::Delivery);
        escolherPeriodo(tela, d1(), d1());
        tela.btConsultarClick();
        ASSERT_EQ(tela.gridFatData->rowCount(), 1);
        TfrmDetalheVenda d(tela);
        const QStringList linhas = d.lblCabecalho->text().split(QLatin1Char('\n'));
        // The delivery header has two rows, and their number is checked before either one is read
        // by index.
        ASSERT_EQ(linhas.size(), 2) << d.lblCabecalho->text().toStdString();
        EXPECT_TRUE(emOrdem(linhas[0], {QStringLiteral("Data: "), QStringLiteral("Hora: "), QStringLiteral("Pedido: "), QStringLiteral("PDV: "),
                                        QStringLiteral("Abertura: ")}))
            << linhas[0].toStdString();
        EXPECT_TRUE(emOrdem(linhas[1], {QStringLiteral("Cliente: "), QStringLiteral("Telefone: ")})) << linhas[1].toStdString();
        auto *legenda = qobject_cast<QLabel *>(d.lblTotalProduto->property("legenda").value<QObject *>());
        ASSERT_TRUE(legenda);
        // The wording of the caption belongs to the listing: the delivery detail says \"Total de
        // Produto =\", the card detail \"Total Produto =\".
        EXPECT_EQ(legenda->text(), QStringLiteral("Total de Produto ="));
    }
    {
        TfrmFatVenda tela(VendasModo::Modo::Mesa);
        escolherPeriodo(tela, d1(), d2());
        tela.btConsultarClick();
        ASSERT_GT(tela.gridFatData->rowCount(), 0);
        TfrmDetalheVenda d(tela);
        EXPECT_TRUE(emOrdem(d.lblCabecalho->text(), {QStringLiteral("Data: "), QStringLiteral("Hora: "), QStringLiteral("Mesa: "), QStringLiteral("PDV: "),
                                                     QStringLiteral("Controle: "), QStringLiteral("Abertura: "), QStringLiteral("Qtd. Pessoas: ")}))
            << d.lblCabecalho->text().toStdString();
    }
    {
        TfrmFatVenda tela(VendasModo::Modo::Manual);
        // The manual invoices are looked for on day 2, as day 1 has none.
        escolherPeriodo(tela, d2(), d2());
        tela.btConsultarClick();
        ASSERT_GT(tela.gridFatData->rowCount(), 0);
        TfrmDetalheVenda d(tela);
        EXPECT_TRUE(emOrdem(d.lblCabecalho->text(), {QStringLiteral("Data: "), QStringLiteral("Hora: "), QStringLiteral("N.Fiscal: "), QStringLiteral("PDV: "),
                                                     QStringLiteral("Abert.: "), QStringLiteral("Série: "), QStringLiteral("Subsérie: "),
                                                     QStringLiteral("Tipo Venda: ")}))
            << d.lblCabecalho->text().toStdString();
        EXPECT_FALSE(d.lblCabecalho->text().contains(QStringLiteral("Abertura"))) << d.lblCabecalho->text().toStdString();
    }
    // A cancelled item on the delivery order.
    item(1, d1(), 4, 9, "1", "3", "12:00:00", "S", "D");
    TfrmFatVenda tela(VendasModo::Modo::Delivery);
    escolherPeriodo(tela, d1(), d1());
    // The detail takes its view from the filters of the listing it is given. With cancelled sales
    // chosen before the consult, the same order 4 appears through its cancelled item and the
    // caption loses its equals sign.
    tela.cbxCancelado->setCurrentIndex(1);
    tela.cbxMomento->setEnabled(true);
    tela.cbxMomento->setCurrentIndex(0);
    tela.btConsultarClick();
    ASSERT_EQ(tela.gridFatData->rowCount(), 1);
    TfrmDetalheVenda d(tela);
    auto *legenda = qobject_cast<QLabel *>(d.lblTotalProduto->property("legenda").value<QObject *>());
    ASSERT_TRUE(legenda);
    EXPECT_EQ(legenda->text(), QStringLiteral("Total de Produto"));
}

// The terminal and operator screens consult on Tab in the final date as on Enter; the by-date and
// by-hour screens move on from it.
TEST_F(TelasRelatorioTest, TabInTheFinalDateConsultsOnTheTerminalAndOperatorScreens)
{
    using T = TfrmFaturamento::Tipo;
    // Each type is paired with the first message its consult gives. The terminal and date report
    // asks for the terminal before it looks at the dates, so its message differs from the others.
    const struct
    {
        T tipo;
        const char *aviso; // the consult's first refusal, or null: Tab moves on
    } casos[] = {{T::Data, nullptr},
                 {T::Hora, nullptr},
                 {T::Pdv, "Data Inicial invalida."},
                 {T::PdvData, "Por favor informe o número do PDV."},
                 {T::Operador, "Data Inicial invalida."},
                 {T::OperData, "Data Inicial invalida."}};
    for (const auto &k : casos) {
        SCOPED_TRACE(int(k.tipo));
        TfrmFaturamento tela(k.tipo);
        escolherPeriodo(tela, d1(), d2());
        // The initial date is made impossible so that a consult cannot pass unnoticed: it has to
        // stop with a message. Where Tab just moves on, no message is announced and the focus must
        // have left the final date.
        tela.dedInicial->setText(QStringLiteral("31/02/2026"));
        tela.show();
        tela.activateWindow();
        tela.dedFinal->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(tela.dedFinal->hasFocus());
        if (k.aviso)
            prompter->esperarMensagem(QString::fromUtf8(k.aviso));
        tecla(&tela, Qt::Key_Tab);
        QApplication::processEvents();
        prompter->verificarPendentes();
        if (!k.aviso) {
            EXPECT_FALSE(tela.dedFinal->hasFocus()) << "Tab moves on";
        }
    }
}

// By terminal and date: the grid's cells are chosen one by one, and the template prints the
// chosen store's openings with the terminal named ("N" without one is never reached: the code is
// required). The template's store is the one chosen, not a fixed first store, which would print
// another store's revenue under this one's name. By operator and date: one line per opening,
// shown by its day.
TEST_F(TelasRelatorioTest, TerminalAndDateTemplatePrintsTheChosenStoresOpeningsWithTheTerminalNamed)
{
    md.sPathExecApli = QDir(QStringLiteral(MENDRO_DEMO_DIR "/../..")).absolutePath();
    // The printer, the report and its link belong to store 1, while the store chosen on the screen
    // is 2. Terminal 1 also exists in store 2 under another name, so a report that mixed up the
    // stores would show it in the name and the amount.
    for (const char *sql : {"INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TIPOCOLUNA, IMP_WINDOWS) VALUES (1, 29, 'SISTEMA', 3, 'S')",
                            "INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 1, 29, 'lp:')",
                            "INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO, REL_ARQUIVO, REL_PREVIEW) VALUES (1, 29, 'PDVDATA', 'FatPdvData.json', 'S')",
                            "INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 29, 1, 29)",
                            "INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (2, 1, 'CAIXA DA LOJA 2', 'S')"})
        db.executar(QString::fromLatin1(sql));
    // Store 2 gets one opening for its terminal 1 on day 1. No sale is added here: the 100,00
    // expected in the print comes from the fixture's data.
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_HRABERTURA, CAI_OPERADOR, "
                            "CAI_GERENTE) VALUES (2, 1, :D, 1, 'F', '08:00:00', 1, 1)"),
             {{"D", d1()}});
    TfrmFaturamento tela(TfrmFaturamento::Tipo::PdvData);
    EXPECT_EQ(tela.gridFatData->selectionBehavior(), QAbstractItemView::SelectItems);
    // The combo is filled by hand instead of through escolherPeriodo, which would add store 1. The
    // name found for terminal 1 below confirms that the screen took store 2 from the chosen item.
    tela.cbxLoja->addItem(QStringLiteral("002 - LOJA 2"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    tela.edtCodigo->setText(QStringLiteral("1"));
    emit tela.edtCodigo->editingFinished();
    ASSERT_EQ(tela.edtnome->text(), QStringLiteral("CAIXA DA LOJA 2"));
    tela.btConsultarClick();
    ASSERT_EQ(tela.gridFatData->rowCount(), 1);
    // The consult leaves one cell selected. With whole rows selected the count would be the number
    // of filled columns.
    EXPECT_EQ(tela.gridFatData->selectedItems().size(), 1) << "one cell, not the row";
    QString html;
    aoAbrirModal(QStringLiteral("frmRelatorioWindows"), [&](QWidget *w) {
        html = Untfuncoes::Report().html();
        static_cast<QDialog *>(w)->reject();
    });
    prompter->responder(true, QStringLiteral("Confirma a impressão?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    SCOPED_TRACE(html.toStdString());
    // In store 1 the same terminal and period have three openings, so a single record shows that
    // the template filtered by the chosen store.
    EXPECT_EQ(Untfuncoes::Report().registros(), 1) << "the chosen store's one opening";
    EXPECT_TRUE(html.contains(QStringLiteral("PDV 1 - CAIXA DA LOJA 2")));
    EXPECT_TRUE(html.contains(QStringLiteral("100,00")));

    TfrmFaturamento oper(TfrmFaturamento::Tipo::OperData);
    escolherPeriodo(oper, d1(), d2());
    // No operator code is typed: unlike the terminal and date report, this one consults without it
    // and lists the operators of the period.
    oper.btConsultarClick();
    ASSERT_GT(oper.gridFatData->rowCount(), 0);
    QStringList titulos;
    // The titles are collected from the grid so that the test can require the day as the first
    // column and the absence of an opening column at any position.
    for (int c = 0; c < oper.gridFatData->columnCount(); ++c)
        titulos << oper.gridFatData->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos.first(), QStringLiteral("Data"));
    EXPECT_FALSE(titulos.contains(QStringLiteral("Abertura")));
}
