/*
 * Checks the table turnover report and the day's report of tables and tab cards at several levels:
 * the rows the queries return, the text lines laid out from them, and the screens that validate,
 * show and print. The turnover tests start from giro(), which writes a fixed set of sales through
 * mesa(); the printing tests count on the sales VendasFixture already holds. Screen tests queue
 * each expected message or answer on the prompter before the action that raises it, then call
 * verificarPendentes(). The expected figures are worked out by hand from those sales, so changing
 * one sale moves the totals in several tests.
 */
#include "VendasFixture.h"

#include "reports/Mesas.h"
#include "reports/ui/TfrmMesas.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "kit/TfrmPesquisar.h"
#include "support/Apoio.h"
#include "support/Modal.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

using Apoio::c;
using Apoio::dma;
using Apoio::rotulo;

namespace {

// A table sale: its sale row and its table row.
struct Mesa
{
    // controle goes into both the sale number and the table row's own number. The values used here
    // start at 101, away from low numbers such as the fixture's sale 2, because some tests update
    // rows by this number without naming the day.
    int controle, mesa, clientes;
    const char *abertura, *fechamento; // nullptr: still open
    const char *total;
    // "S" marks a partial closing: its value, customers and time count in the turnover, but it
    // adds no opening.
    const char *parcial = "N";
    // "F" is a closed sale and "A" an open one; one test later sets "P" for a table under
    // conference.
    const char *situacao = "F";
};

} // namespace

class MesasTest : public VendasFixture
{
protected:
    void mesa(const QDate &d, const Mesa &m)
    {
        venda(1, d, m.controle, 3, m.situacao, 1, 1, m.total, "0", "0", m.total);
        // A null time becomes an empty SqlValue, so a sale still open has no closing time in
        // VENDAMESA.
        auto hora = [](const char *h) { return h ? SqlValue(QTime::fromString(QString::fromLatin1(h), QStringLiteral("hh:mm:ss"))) : SqlValue(); };
        executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_CONTROLE, VME_QTDECLI, "
                                "VME_HRABERTURA, VME_HRFECHATO, VME_FECHPARC) VALUES (1, :D, :C, :M, :C, :Q, :A, :F, :P)"),
                 {{"D", d}, {"C", m.controle}, {"M", m.mesa}, {"Q", m.clientes}, {"A", hora(m.abertura)}, {"F", hora(m.fechamento)},
                  {"P", QString::fromLatin1(m.parcial)}});
    }
    // Table 5 on 12/03 opened three times, one a partial closing; one sale still open and one
    // closed after midnight that no column counts; table 7 on 12/03 and table 5 again on 13/03.
    void giro()
    {
        const QDate d4 = d3().addDays(1);
        executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'N')"), {{"D", d4}});
        // Table 5 ends up with 101, 102 and 103 as the counted sales: 40 + 10 + 90 = 140 and 2 + 1
        // + 3 = 6 customers. 104 has no closing and 105 closes at an earlier clock time than it
        // opens, so both stay out of the turnover, while both still appear in the list of open
        // tables and cards.
        for (const Mesa &m : {Mesa{101, 5, 2, "12:00:00", "13:00:00", "40"}, Mesa{102, 5, 1, "13:10:00", "13:40:00", "10", "S"},
                              Mesa{103, 5, 3, "20:00:00", "21:30:00", "90"}, Mesa{104, 5, 4, "21:00:00", nullptr, "50", "N", "A"},
                              Mesa{105, 5, 2, "23:30:00", "00:30:00", "30"}, Mesa{106, 7, 1, "12:00:00", "12:20:00", "15"}})
            mesa(d3(), m);
        mesa(d4, Mesa{107, 5, 5, "19:00:00", "19:30:00", "100"});
    }
};

TEST_F(MesasTest, TurnoverCountsOpeningsCustomersValueAndTimeByDayAndTable)
{
    giro();
    Mesas::FiltroGiro f;
    f.loja = 1;
    f.inicial = d3();
    f.final = d3().addDays(1);
    std::optional<Relatorios::Tabela> t = Mesas::ListarGiro(f);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->registros(), 3);
    // 12/03 table 5: three closed sales (one partial) -> 2 openings, 6 customers, 140,00,
    // (3600 + 1800 + 5400) / 3 = 3600 seconds.
    int i = 0;
    // Finds the row by day and table instead of by index, so the checks don't depend on how the
    // two tables of 12/03 are ordered; the assertion after the loop stops the test when there is
    // no such row.
    while (i < t->registros() && !(t->valor(i, "CAI_DATA").asDate() == d3() && t->inteiro(i, "MES_CODIGO") == 5))
        ++i;
    ASSERT_LT(i, t->registros());
    EXPECT_EQ(t->inteiro(i, "QTDEABER"), 2);
    EXPECT_EQ(t->inteiro(i, "QTDECLI"), 6);
    EXPECT_EQ(t->dinheiro(i, "VLRTOTAL"), c("140"));
    // 140,00 / 6 customers = 23,333..., kept with two decimals.
    EXPECT_EQ(t->dinheiro(i, "TMPESSOA"), c("23,33"));
    EXPECT_EQ(t->texto(i, "TEMPO"), QStringLiteral("01:00:00"));
    // The three rows are 12/03 table 5, 12/03 table 7 and 13/03 table 5, so the later day comes
    // last.
    EXPECT_EQ(t->valor(2, "CAI_DATA").asDate(), d3().addDays(1));
    const Mesas::TotaisGiro s = Mesas::SomarGiro(*t);
    EXPECT_EQ(s.aberturas, 4);
    EXPECT_EQ(s.clientes, 12);
    EXPECT_EQ(s.valor, c("255"));
    // The per-customer total is the sum of the rows' rounded averages, 23,33 + 15,00 + 20,00 =
    // 58,33, and not 255,00 / 12 = 21,25.
    EXPECT_EQ(s.tmPessoa, c("23,33") + c("15") + c("20"));
    // Ordered by customers, fewest first; one table only.
    f.ordem = Mesas::OrdemGiro::Pessoas;
    t = Mesas::ListarGiro(f);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->inteiro(0, "MES_CODIGO"), 7);
    EXPECT_EQ(t->inteiro(2, "QTDECLI"), 6);
    // The order by customers is still set in f; only the table is added, leaving the single row of
    // table 7 on 12/03.
    f.mesa = 7;
    EXPECT_EQ(Mesas::ListarGiro(f)->registros(), 1);
}

TEST(MesasDuracaoTest, SecondsShowAsHoursMinutesSeconds)
{
    // 5025 = 1 x 3600 + 23 x 60 + 45. The other two are the last second before 24 hours, and zero,
    // which still shows all six digits.
    for (const auto &[s, texto] : std::vector<std::pair<qint64, const char *>>{{5025, "01:23:45"}, {86399, "23:59:59"}, {0, "00:00:00"}})
        EXPECT_EQ(Mesas::Duracao(s), QString::fromLatin1(texto));
}

TEST_F(MesasTest, TurnoverScreenChecksTheTableAndShowsTotals)
{
    giro();
    // The screen looks the table up among the registered ones, and giro() registers none; without
    // this row table 5 would be refused just as 9 is.
    executar(QStringLiteral("INSERT INTO CADMESA (LOJ_CODIGO, MES_CODIGO) VALUES (1, 5)"));
    TfrmFatGiroMesa tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d3()));
    tela.dedFinal->setText(dma(d3()));
    tela.edtCodiMesa->setText(QStringLiteral("9"));
    prompter->esperarMensagem(QStringLiteral("Mesa Inexistente."));
    // setText() doesn't emit editingFinished, so the signal that runs the check is emitted by
    // hand. A refused code is also cleared from the field.
    emit tela.edtCodiMesa->editingFinished();
    prompter->verificarPendentes();
    EXPECT_TRUE(tela.edtCodiMesa->text().isEmpty());
    tela.edtCodiMesa->setText(QStringLiteral("5"));
    emit tela.edtCodiMesa->editingFinished();
    EXPECT_EQ(tela.edDescMesa->text(), QStringLiteral("5"));
    tela.btConsultarClick();
    ASSERT_EQ(tela.gridFatData->rowCount(), 1);
    EXPECT_EQ(tela.gridFatData->item(0, 4)->text(), QStringLiteral("01:00:00"));
    EXPECT_EQ(rotulo(&tela, "lbqtdaber"), QStringLiteral("2"));
    EXPECT_EQ(rotulo(&tela, "lbtotvalor"), QStringLiteral("140,00"));
    EXPECT_FALSE(tela.btnImprimir->isVisible());
    // A period without table sales: its totals read zero.
    tela.dedInicial->setText(dma(d1().addDays(-5)));
    tela.dedFinal->setText(dma(d1().addDays(-5)));
    prompter->esperarMensagem(QStringLiteral("Não existem vendas a serem exibidas."));
    tela.btConsultarClick();
    prompter->verificarPendentes();
    EXPECT_EQ(rotulo(&tela, "lbqtdaber"), QStringLiteral("0"));
    EXPECT_EQ(rotulo(&tela, "lbtotvalor"), QStringLiteral("0,00"));

    // The "[F2]" button beside the table opens "Consulta de Mesas"; the table chosen is checked.
    tela.edtCodiMesa->clear();
    tela.edDescMesa->clear();
    QString titulo;
    // The handler has to be registered before the click, because the lookup is modal and click()
    // returns only after it closes. The title is copied out while the window exists and compared
    // afterwards; it stays empty if no label carries the text.
    aoAbrirModal(QStringLiteral("frmPesquisar"), [&titulo](QWidget *w) {
        auto *p = static_cast<TfrmPesquisar *>(w);
        for (QLabel *l : p->findChildren<QLabel *>())
            if (l->text() == QLatin1String("Consulta de Mesas"))
                titulo = l->text();
        p->lerTudo();
        p->grdDados()->selectRow(0);
        p->accept();
    });
    tela.btnMesa->click();
    EXPECT_EQ(titulo, QStringLiteral("Consulta de Mesas"));
    EXPECT_EQ(tela.edtCodiMesa->text(), QStringLiteral("5"));
    EXPECT_EQ(tela.edDescMesa->text(), QStringLiteral("5"));
}

// After a consult, entering the final date keeps the result, and Enter there moves on instead of
// consulting again; entering the initial date closes the result but the totals stay until the next
// consult.
TEST_F(MesasTest, TurnoverKeepsTheResultOnTheFinalDateAndTheTotalsOnTheInitialDate)
{
    giro();
    TfrmFatGiroMesa tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d3()));
    tela.dedFinal->setText(dma(d3()));
    tela.show();
    tela.btConsultarClick();
    const int linhas = tela.gridFatData->rowCount();
    ASSERT_GT(linhas, 0);
    const QString total = rotulo(&tela, "lbtotvalor");
    ASSERT_FALSE(total.isEmpty());
    tela.dedFinal->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.gridFatData->rowCount(), linhas);
    // The key is sent to the dialog rather than to the field, so it is the screen's own Enter
    // handling that moves the focus.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&tela, &enter);
    EXPECT_NE(tela.focusWidget(), tela.dedFinal);
    tela.dedInicial->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.gridFatData->rowCount(), 0);
    EXPECT_EQ(rotulo(&tela, "lbtotvalor"), total);
}

TEST_F(MesasTest, OpenTablesAndCardsBySituationAndType)
{
    giro();
    struct Caso
    {
        Mesas::Situacao situacao;
        Mesas::TipoMesaCartao tipo;
        int linhas;
        const char *total;
    };
    // 10/03 to 12/03: the fixture's table 12 (28,60) and cards 1001/1002 (14,00 + 0,00), and the
    // six table sales of 12/03; a table under conference lists as open, with its total (only a
    // sale still open shows its gross value).
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'P', VEN_VLRBRUTO = 55 WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = 104"));
    // The period ends on 12/03, so sale 107 is out. Everything: 28,60 + 14,00 + 0,00 + 40 + 10 +
    // 90 + 50 + 30 + 15 = 277,60 in 1 + 2 + 6 rows. Open: only 104, with its total of 50 and not
    // the gross 55. Closed tables: 28,60 + 185 = 213,60 in six rows.
    for (const Caso &k : {Caso{Mesas::Situacao::Todos, Mesas::TipoMesaCartao::Todos, 9, "277,6"},
                          Caso{Mesas::Situacao::Aberta, Mesas::TipoMesaCartao::Todos, 1, "50"},
                          Caso{Mesas::Situacao::Fechada, Mesas::TipoMesaCartao::Mesa, 6, "213,6"},
                          Caso{Mesas::Situacao::Todos, Mesas::TipoMesaCartao::Cartao, 2, "14"}}) {
        SCOPED_TRACE(k.linhas);
        Mesas::FiltroMesasCartoes f{1, d1(), d3(), k.situacao, k.tipo};
        const std::optional<Relatorios::Tabela> t = Relatorios::Ler(Mesas::MesasCartoes(f));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->registros(), k.linhas);
        EXPECT_EQ(t->soma("TOTAL"), c(k.total));
    }
}

TEST_F(MesasTest, OpenTablesAndCardsLinesFitTheirWidth)
{
    Mesas::FiltroMesasCartoes f{1, d2(), d2(), Mesas::Situacao::Todos, Mesas::TipoMesaCartao::Cartao};
    executar(QStringLiteral("UPDATE VENDACARTAO SET VCA_HRABERTURA = '10:00:00'"));
    // Six digits are one too many for the number column, and the whole line would take 49
    // characters, one over the narrower width of 48.
    executar(QStringLiteral("UPDATE VENDACARTAO SET CAR_CODIGO = 123456 WHERE VEN_CONTROLE = 2"));
    std::optional<Relatorios::Tabela> t = Relatorios::Ler(Mesas::MesasCartoes(f));
    ASSERT_TRUE(t);
    for (int largura : {48, 56}) {
        SCOPED_TRACE(largura);
        const QStringList l = Mesas::LinhasMesasCartoes(*t, f, QStringLiteral("Cartão"), QStringLiteral("Todos"), largura, true);
        EXPECT_TRUE(l.first().isEmpty()); // the fiscal report starts with an empty line
        EXPECT_EQ(l[5].trimmed(), QStringLiteral("* * *  MESAS / CARTOES DO DIA  * * *"));
        // indexOf() gives -1 when the heading is missing, so the assertion must come before the
        // offsets from i are used.
        const qsizetype i = l.indexOf(QStringLiteral("Tipo   Ct. Num.  Data Ab.   Hora Ab. Sit   Valor"));
        ASSERT_GT(i, 0);
        // Card 1001: one line, 48 wide. Card 123456: two lines, the second right-aligned in W.
        EXPECT_EQ(l[i + 2], QStringLiteral("Cartao   5  1001 11/03/2026 10:00:00 F     14,00"));
        EXPECT_EQ(l[i + 3], QStringLiteral("Cartao   6 123456        "));
        // The right half is 31 characters long, so it is preceded by 17 spaces at width 48 and 25
        // at 56; the split happens at both widths.
        EXPECT_EQ(l[i + 4].size(), largura);
        EXPECT_TRUE(l[i + 4].endsWith(QStringLiteral("11/03/2026 10:00:00 F      0,00")));
        EXPECT_EQ(l[i + 6], QStringLiteral("                Qtde:   2    Total:        14,00"));
    }
}

TEST_F(MesasTest, OpenTablesAndCardsPrintsOnReport91ForTheDefaultStore)
{
    const QString porta = perfil(91, 2);
    TfrmRelMesasAberta tela;
    tela.cbxLoja->addItem(QStringLiteral("002 - OUTRA"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(QStringLiteral("31/02/2026"));
    prompter->esperarMensagem(QStringLiteral("Data inicial inválida."));
    // A bad date is refused before the question is asked, so no answer is queued here.
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    prompter->responder(false, QStringLiteral("Emitir Relatório \"Mesas/Cartões do Dia\"?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    EXPECT_FALSE(QFile::exists(porta));
    prompter->responder(true, QStringLiteral("Emitir Relatório \"Mesas/Cartões do Dia\"?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    // The store of the installation (1), not the one in the combo.
    EXPECT_TRUE(texto.contains(QStringLiteral("Mesa    40    12 10/03/2026"))) << texto.toStdString();
    // 28,60 + 14,00 + 0,00 = 42,60, from table 12 and the two cards of the first two days.
    EXPECT_TRUE(texto.contains(QStringLiteral("Qtde:   3    Total:        42,60")));
    // Nothing in the period.
    tela.dedInicial->setText(QStringLiteral("01/01/2020"));
    tela.dedFinal->setText(QStringLiteral("01/01/2020"));
    prompter->responder(true, QStringLiteral("Emitir Relatório \"Mesas/Cartões do Dia\"?"));
    prompter->esperarMensagem(QStringLiteral("Não há mesa/cartão aberto."));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
}

TEST_F(MesasTest, WithTableSalesOnTheFiscalPrinterTheReportIsAManagementReportThere)
{
    ASSERT_TRUE(SimuladorECF::novaImpressora(pasta.path()));
    TerminalTeste::configurarECF(md, pasta.path());
    TerminalTeste::instalarImpressora(md, pasta.path());
    ASSERT_TRUE(SimuladorECF::registrarImpressora());
    ASSERT_TRUE(Untecf::LeituraX(2));
    struct Desfazer
    {
        // Runs even when a failed ASSERT leaves the test early, so neither the flag nor the
        // printer carries over into the next test. It is declared before the screen, so the screen
        // is destroyed first.
        ~Desfazer()
        {
            Untmd::gb_VendMesaFisc = false;
            TerminalTeste::desligarImpressora();
        }
    } desfazer;
    Untmd::gb_VendMesaFisc = true;
    const QString porta = perfil(91, 2);
    TfrmRelMesasAberta tela;
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    prompter->responder(true, QStringLiteral("Emitir Relatório Gerencial \"Mesas/Cartões do Dia\"?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("bematech-bobina.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString bobina = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(bobina.contains(QStringLiteral("* * *  MESAS / CARTOES DO DIA  * * *"))) << bobina.toStdString();
    EXPECT_TRUE(bobina.contains(QStringLiteral("Qtde:   3    Total:        42,60")));
    EXPECT_FALSE(QFile::exists(porta)) << "nothing on the text printer of report 91";
}

// A store that runs the print manager gets the report as one of its job files: the report's
// port and check kind on the first line, then the text; nothing goes to the port itself.
TEST_F(MesasTest, OpenTablesAndCardsGoToThePrintManagerWhenTheStoreRunsOne)
{
    const QString porta = perfil(91, 2);
    executar(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = 'S' WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_GERENCIADORIMPRESSAO'"));
    // md keeps the configuration it loaded earlier, so the change in the table takes effect only
    // after this call.
    md.CarregarConfigGeral();
    TfrmRelMesasAberta tela;
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    prompter->responder(true, QStringLiteral("Emitir Relatório \"Mesas/Cartões do Dia\"?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    EXPECT_FALSE(QFile::exists(porta));
    const QDir pastaJobs(QDir(pasta.path()).filePath(QStringLiteral("GerenciadorImpressao")));
    const QStringList jobs = pastaJobs.entryList({QStringLiteral("impPDV001-*.txt")}, QDir::Files);
    ASSERT_EQ(jobs.size(), 1) << pastaJobs.entryList(QDir::Files).join(',').toStdString();
    QFile f(pastaJobs.filePath(jobs.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(l.first().startsWith(porta + QLatin1Char(';'))) << l.first().toStdString();
    EXPECT_TRUE(l.join('\n').contains(QStringLiteral("Qtde:   3    Total:        42,60")));
}
