// The tab-card text reports over the days of VendasFixture plus, worked out by hand:
//
//   entrances 1 "MASC" (10,00) and 2 "FEM" (5,00)
//   d1: card sales 30 and 31 with entrance 1 at 10,00, 32 with entrance 2 at 5,00, 33 cancelled
//       with entrance 1 (never counted)
//   d2: the fixture's card 1001 (sale 1) with entrance 1 charged 12,00; card 1002 without entrance
//   d3: card sale 34 with entrance 2 at 5,00
//
//   summary:  1 at 10,00 x2 = 20,00; 1 at 12,00 x1 = 12,00; 2 at 5,00 x2 = 10,00; total 42,00
//   by day:   d1 25,00, d2 12,00, d3 5,00
#include "VendasFixture.h"

#include "printing/ArquivoImpressao.h"
#include "printing/tImpressora.h"
#include "reports/RelatoriosCartao.h"
#include "reports/ui/TfrmConsCartoes.h"
#include "reports/ui/TfrmRelCartao.h"
#include "support/Apoio.h"
#include "support/Modal.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TfrmPesquisar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace RelatoriosCartao;
using Apoio::dma;

namespace {

// Writes the tab-card reports into memory and compares them line by line, then drives the screens
// that show and print the same text. SetUp adds entrances and card sales to the days of the base
// fixture through cartao; texto runs query and writer in one go, and linha builds the row a test
// expects. The amounts are chosen so that a cancelled sale, or a value taken from the entrance
// registry instead of the sale, would change a total.
class RelatoriosCartaoTest : public VendasFixture
{
protected:
    void SetUp() override
    {
        VendasFixture::SetUp();
        executar(QStringLiteral("INSERT INTO CADPORTARIA (LOJ_CODIGO, POR_CODIGO, POR_VALOR, POR_REFERENCIA) VALUES (1, 1, 10, 'MASC')"));
        executar(QStringLiteral("INSERT INTO CADPORTARIA (LOJ_CODIGO, POR_CODIGO, POR_VALOR, POR_REFERENCIA) VALUES (1, 2, 5, 'FEM')"));
        cartao(d1(), 30, "F", 1, "10");
        cartao(d1(), 31, "F", 1, "10");
        cartao(d1(), 32, "F", 2, "5");
        cartao(d1(), 33, "C", 1, "10");
        // Entrance 1 is registered at 10,00 but charged at 12,00 here, so a report that read the
        // price from CADPORTARIA would merge this sale with those of d1 and end at 40,00 instead
        // of 42,00.
        executar(QStringLiteral("UPDATE VENDACARTAO SET POR_CODIGO = 1, VCA_VLRPORTARIA = 12 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D "
                                "AND VEN_CONTROLE = 1"),
                 {{"D", d2()}});
        cartao(d3(), 34, "F", 2, "5");
    }
    // Writes the sale and then its card row, tied by store, date and control. The card number
    // derives from the control, so sale 30 gets card 2030 and no two of these sales share a card.
    void cartao(const QDate &d, int controle, const char *situacao, int portaria, const char *valor)
    {
        venda(1, d, controle, 4, situacao, 1, 1, valor);
        executar(QStringLiteral("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CARPRINCIPAL, "
                                "POR_CODIGO, VCA_VLRPORTARIA) VALUES (1, :D, :C, :CAR, :C, 'S', :P, :V)"),
                 {{"D", d}, {"C", controle}, {"CAR", 2000 + controle}, {"P", portaria}, {"V", Currency::fromString(QString::fromLatin1(valor))}});
    }
    QStringList texto(const FiltroPortaria &f, int tipoColuna = 3, bool arquivo = true, const QString &portaria = {})
    {
        // A failed read is reported but does not end the helper, because GoogleTest's ASSERT
        // macros need a function that returns void. The value_or below then hands the writer an
        // empty table, where value() would throw.
        const std::optional<Relatorios::Tabela> t = Relatorios::Ler(Portaria(f));
        EXPECT_TRUE(t.has_value());
        tImpressora imp;
        imp.TipoColuna = tipoColuna;
        ArquivoImpressao F;
        F.abrirMemoria();
        TextoPortaria(F, imp, arquivo, {QStringLiteral("001 - LOJA"), f.inicial, f.final, f.detalhado, portaria}, t.value_or(Relatorios::Tabela{}));
        // The writer ends its lines with CR and LF; splitting on both keeps a stray CR from
        // spoiling the comparisons of whole lines.
        return F.texto().split(QStringLiteral("\r\n"));
    }
    // Columns of 3, 8, 9, 6 and 10 characters, each followed by a blank, 41 in all. The last blank
    // is part of the line: without it the comparisons of whole lines would fail.
    static QString linha(const char *codigo, const char *ref, const char *unit, const char *qtde, const char *total)
    {
        return QString::fromLatin1(codigo).rightJustified(3) + QLatin1Char(' ') + QString::fromLatin1(ref).leftJustified(8) + QLatin1Char(' ') +
               QString::fromLatin1(unit).rightJustified(9) + QLatin1Char(' ') + QString::fromLatin1(qtde).rightJustified(6) + QLatin1Char(' ') +
               QString::fromLatin1(total).rightJustified(10) + QLatin1Char(' ');
    }
};

TEST_F(RelatoriosCartaoTest, SummaryCountsClosedCardSalesByEntranceAndChargedValue)
{
    const QStringList l = texto({1, d1(), d3(), -1, false});
    // Rows are grouped by entrance and charged value, so entrance 1 takes two rows: sales 30 and
    // 31 at 10,00, and the sale of d2 at 12,00. The cancelled sale 33 would have made the first
    // row 3 and 30,00.
    const QStringList esperadas{linha("1", "MASC", "10,00", "2", "20,00"), linha("1", "MASC", "12,00", "1", "12,00"),
                                linha("2", "FEM", "5,00", "2", "10,00")};
    const qsizetype i = l.indexOf(esperadas[0]);
    ASSERT_GE(i, 0) << l.join('\n').toStdString();
    EXPECT_EQ(l.mid(i, 3), esperadas);
    // One line stands between the three rows and the total, hence i + 4. value() gives an empty
    // string past the end, so a short report fails the check instead of crashing. The amount ends
    // at column 40: 12 + 23 + 5.
    EXPECT_EQ(l.value(i + 4), QStringLiteral("Total Geral:") + QString(23, QLatin1Char(' ')) + QStringLiteral("42,00"));
    EXPECT_FALSE(l.join('\n').contains(QStringLiteral("Data:")));
    EXPECT_TRUE(l.contains(QStringLiteral("PORTARIA     VLR.UNIT.  QTDE.   SUBTOTAL")));
}

TEST_F(RelatoriosCartaoTest, DetailedGivesEachDayItsBlockAndSubtotal)
{
    const QStringList l = texto({1, d1(), d3(), -1, true});
    const QString total = QStringLiteral("Total Data:") + QString(19, QLatin1Char(' '));
    QStringList dias;
    for (const QString &s : l)
        if (s.startsWith(QStringLiteral("Data: ")))
            dias << s;
    EXPECT_EQ(dias, (QStringList{QStringLiteral("Data: 10/03/2026"), QStringLiteral("Data: 11/03/2026"), QStringLiteral("Data: 12/03/2026")}));
    EXPECT_EQ(l.filter(QStringLiteral("Total Data:")),
              (QStringList{total + QStringLiteral("     25,00"), total + QStringLiteral("     12,00"), total + QStringLiteral("      5,00")}));
    EXPECT_TRUE(l.contains(QStringLiteral("Total Geral:") + QString(23, QLatin1Char(' ')) + QStringLiteral("42,00")));
    // Day 1's block: entrance 1 then 2, each once.
    const qsizetype d1 = l.indexOf(QStringLiteral("Data: 10/03/2026"));
    // The rows start two lines below the day's heading. Sales 30 and 31 share entrance and value,
    // so they become one row with quantity 2, and the day adds up to 20,00 + 5,00 = 25,00.
    EXPECT_EQ(l.value(d1 + 2), linha("1", "MASC", "10,00", "2", "20,00"));
    EXPECT_EQ(l.value(d1 + 3), linha("2", "FEM", "5,00", "1", "5,00"));
    EXPECT_TRUE(l.last().isEmpty() || l.join('\n').contains(QLatin1Char('\f'))) << "80 columns end with a form feed";
}

TEST_F(RelatoriosCartaoTest, DetailedForOneEntranceListsItsDaysWithoutSubtotals)
{
    // The number 2 filters the query, while the text "2 FEM" goes to the writer for the heading.
    // Entrance 2 sold on d1 and d3, which leaves two rows and 10,00.
    const QStringList l = texto({1, d1(), d3(), 2, true}, 3, true, QStringLiteral("2 FEM"));
    EXPECT_TRUE(l.contains(QStringLiteral("DATA         VLR.UNIT.  QTDE.   SUBTOTAL")));
    EXPECT_TRUE(l.contains(Controle::C(QStringLiteral("Portaria: 2 FEM"), 80)));
    // Twelve characters and a blank take the same 13 columns as code and reference in the other
    // layout (3 + 1 + 8 + 1), so the amounts keep their place.
    const QString dia = QStringLiteral("10/03/2026").leftJustified(12) + QLatin1Char(' ');
    EXPECT_TRUE(l.contains(dia + QStringLiteral("     5,00      1       5,00 "))) << l.join('\n').toStdString();
    EXPECT_TRUE(l.filter(QStringLiteral("Total Data:")).isEmpty());
    EXPECT_TRUE(l.contains(QStringLiteral("Total Geral:") + QString(23, QLatin1Char(' ')) + QStringLiteral("10,00")));
}

TEST_F(RelatoriosCartaoTest, ThePrinterCopyTakesTheProfilesNarrowWidth)
{
    const QStringList arquivo = texto({1, d1(), d3(), -1, false}, 1, true);
    EXPECT_TRUE(arquivo.contains(QString(80, QLatin1Char('-'))));
    // On paper: 40 columns on a 40-column profile, 48 on the others, an 80-column one included.
    for (const auto &[tipo, largura] : {std::pair{1, 40}, std::pair{2, 48}, std::pair{3, 48}}) {
        SCOPED_TRACE(tipo);
        // With arquivo false the writer follows the width of the printer, whereas the file copy
        // above keeps 80 columns even on a 40-column profile.
        const QStringList impresso = texto({1, d1(), d3(), -1, false}, tipo, false);
        const qsizetype titulos = impresso.indexOf(QStringLiteral("PORTARIA     VLR.UNIT.  QTDE.   SUBTOTAL"));
        ASSERT_GT(titulos, 0);
        EXPECT_EQ(impresso.value(titulos - 1), QString(largura, QLatin1Char('-'))) << "the rule above the column titles";
        EXPECT_EQ(impresso.value(titulos + 1), QString(largura, QLatin1Char('-')));
    }
}

TEST_F(RelatoriosCartaoTest, ScreenShowsTheReportPrintsItNarrowAndSaysWhenThereIsNothing)
{
    const QString porta = perfil(77, 1);
    TfrmConsPortaria tela(QLatin1Char('R'));
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    // A combo box selects its first item by itself when one is added to an empty list, so the
    // choice has to be undone to reach the message about the store.
    tela.cbxLoja->setCurrentIndex(-1);
    prompter->esperarMensagem(QStringLiteral("Selecione uma loja."));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
    tela.cbxLoja->setCurrentIndex(0);
    recusarPeriodos(tela.dedInicial, tela.dedFinal, [&] { tela.btnConfirmarClick(); },
                    {QStringLiteral("Data inicial inválida."), QStringLiteral("Data final inválida.")});
    // Code 9 is not registered. The dates are made valid before the click, otherwise the period
    // would be refused and this message not reached.
    prompter->esperarMensagem(QStringLiteral("Portaria não cadastrada."));
    tela.edtCodigo->setText(QStringLiteral("9"));
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d3()));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();

    tela.edtCodigo->clear();
    QString mostrado;
    lerVisualizador(mostrado);
    prompter->responder(true, QStringLiteral("Confirma a impressão?"));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("RELATORIO DE PORTARIA - RESUMIDO"))) << mostrado.toStdString();
    EXPECT_TRUE(mostrado.contains(QString(80, QLatin1Char('-'))));
    QFile impresso(porta);
    ASSERT_TRUE(impresso.open(QIODevice::ReadOnly));
    const QString copia = QString::fromLatin1(impresso.readAll());
    EXPECT_TRUE(copia.contains(QStringLiteral("42,00")));
    // Looking for 41 dashes in a row proves that the rules are at most 40 wide, while the viewer,
    // checked above, got 80 for the same report.
    EXPECT_FALSE(copia.contains(QString(41, QLatin1Char('-')))) << "40 columns on the printer";

    // A valid period without sales gives the message alone: no viewer handler or print answer is
    // set for this click.
    tela.dedInicial->setText(QStringLiteral("01/01/2026"));
    tela.dedFinal->setText(QStringLiteral("02/01/2026"));
    prompter->esperarMensagem(QStringLiteral("Não há portaria neste período."));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
}

// ---- cards opened in advance

class LogAberturaTest : public RelatoriosCartaoTest
{
protected:
    // Logs one early opening on d2. Date and time are the same for all the openings, so the tests
    // can find the rows by "18:30:05" and numero alone decides their order. A null portaria is
    // stored as null.
    void log(int controle, int numero, const char *usuario, const QVariant &portaria, const char *valor)
    {
        executar(QStringLiteral("INSERT INTO VENDACARTAOLOGABERTURA (LOJ_CODIGO, CAI_DATA, VCA_CONTROLE, VLA_NUMLANCTO, VLA_DATA, VLA_HORA, "
                                "USU_NOME, PDV_CODIGO, CAI_ABERTURA, POR_CODIGO, VLA_VLRPORTARIA) VALUES (1, :D, :C, :N, :D, '18:30:05', :U, 1, 1, "
                                ":P, :V)"),
                 {{"D", d2()}, {"C", controle}, {"N", numero}, {"U", QString::fromLatin1(usuario)},
                  {"P", portaria.isNull() ? SqlValue() : SqlValue(portaria.toInt())}, {"V", Currency::fromString(QString::fromLatin1(valor))}});
    }
    // This overload hides the texto of the base class, so within the tests of this fixture a
    // braced filter such as {1, d1(), d3()} becomes a FiltroLog and not a FiltroPortaria.
    QStringList texto(const FiltroLog &f)
    {
        const std::optional<Relatorios::Tabela> t = Relatorios::Ler(LogAbertura(f));
        EXPECT_TRUE(t.has_value());
        ArquivoImpressao F;
        F.abrirMemoria();
        TextoLog(F, tImpressora{}, {QStringLiteral("001 - LOJA"), f.inicial, f.final}, t.value_or(Relatorios::Tabela{}));
        return F.texto().split(QStringLiteral("\r\n"));
    }
};

TEST_F(LogAberturaTest, EachOpeningIsListedInOrderWithItsEntrance)
{
    // Card 1001 (control 5) opened three times, the second without entrance, logged out of order.
    log(5, 3, "ANA", 2, "5");
    log(5, 1, "ANA", 1, "10");
    log(5, 2, "O'BRIEN", QVariant(), "0");
    const QStringList l = texto({1, d1(), d3()});
    // The filter text covers the sale date, the card, its control and the opening time, which the
    // three openings have in common; just the user at the end of the line tells them apart.
    const QStringList linhas = l.filter(QStringLiteral("11/03/2026            1001        5 11/03/2026 18:30:05 "));
    ASSERT_EQ(linhas.size(), 3) << l.join('\n').toStdString();
    // The user is the last word of the line. ANA comes first because opening 1 is hers, although
    // opening 3 was inserted before it; O'BRIEN in the middle confirms the order by number.
    EXPECT_EQ(linhas[0].trimmed().section(QLatin1Char(' '), -1), QStringLiteral("ANA"));
    EXPECT_EQ(linhas[1].trimmed().section(QLatin1Char(' '), -1), QStringLiteral("O'BRIEN"));
    const QStringList detalhes = l.filter(QStringLiteral("PDV:   1 ABERTURA:  1 PORTARIA: "));
    ASSERT_EQ(detalhes.size(), 3);
    EXPECT_EQ(detalhes[0], QStringLiteral("PDV:   1 ABERTURA:  1 PORTARIA:   1 MASC            VALOR:      10,00"));
    // Without an entrance its number and name stay blank at full width, so the value keeps its
    // column and shows 0,00.
    EXPECT_EQ(detalhes[1], QStringLiteral("PDV:   1 ABERTURA:  1 PORTARIA:                     VALOR:       0,00"));
    // A user with a quote is a value, not part of the statement.
    FiltroLog f{1, d1(), d3()};
    f.usuario = QStringLiteral("O'BRIEN");
    EXPECT_EQ(texto(f).filter(QStringLiteral("18:30:05")).size(), 1);
    // The user is cleared first so that the card filter is tested by itself. Card 1002 has no
    // opening in the log, so nothing may be left.
    f.usuario.clear();
    f.cartao = QStringLiteral("1002");
    EXPECT_TRUE(texto(f).filter(QStringLiteral("18:30:05")).isEmpty());
}

// The card filter is named in the log's header as the store names the card sale type, without
// accents (the default name "CARTAO: " without a site type of its own).
TEST_F(LogAberturaTest, TheCardLineNamesTheCardSaleType)
{
    log(5, 1, "ANA", 1, "10");
    TfrmConsVendaCartaoLogAbertura tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    EXPECT_EQ(tela.focoInicial(), tela.dedInicial) << "with the store chosen it opens on the initial date";
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d3()));
    tela.edtCartao->setText(QStringLiteral("1001"));
    QString mostrado;
    lerVisualizador(mostrado);
    // The text reaches the viewer before the print question, so answering no still leaves
    // something to check.
    prompter->responder(false, QStringLiteral("Confirma a impressão?"));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("CARTAO: 1001"))) << mostrado.toStdString();
    EXPECT_FALSE(mostrado.contains(QStringLiteral("Cartao 1001")));
}

// A choice made from a lookup button acts as the Enter of its field: the terminal moves on to the
// next filter, the entrance runs the report.
TEST_F(LogAberturaTest, TheLookupButtonsActAsTheEnterOfTheirField)
{
    log(5, 1, "ANA", 1, "10");
    TfrmConsVendaCartaoLogAbertura tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    // The checks on focusWidget further down need a window that is shown and active.
    tela.show();
    tela.activateWindow();
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d3()));
    // Sets the handler for the next search window, so it has to be called again before each button
    // click. The rows are loaded in full before row 0 is selected, since an empty grid would have
    // nothing to choose.
    const auto escolherPrimeiro = [] {
        aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) {
            auto *p = static_cast<TfrmPesquisar *>(w);
            p->lerTudo();
            p->grdDados()->selectRow(0);
            p->accept();
        });
    };
    escolherPrimeiro();
    tela.btnCodigoPDV->click();
    EXPECT_FALSE(tela.edtCodigoPDV->text().isEmpty());
    EXPECT_FALSE(tela.edtNomePDV->text().isEmpty());
    EXPECT_EQ(tela.focusWidget(), tela.edtAbertura);

    // The entrance listed first ("FEM") opened no card: the report runs and says so.
    escolherPrimeiro();
    prompter->esperarMensagem(QStringLiteral("Não registro para os dados informados."));
    tela.btnCodigo->click();
    prompter->verificarPendentes();
    // The search lists the entrances by reference, so "FEM" with code 2 comes before "MASC" with
    // code 1. The openings logged here belong to entrance 1, hence the empty report.
    EXPECT_EQ(tela.edtCodigo->text(), QStringLiteral("2"));
}

TEST_F(LogAberturaTest, ALongLogRepeatsTheHeaderOnTheNextPage)
{
    // An opening takes two lines, so 20 of them make 40, more than the first page holds beside its
    // heading. Counting the 20 times at the end shows that the page break neither drops nor
    // repeats an opening.
    for (int n = 1; n <= 20; ++n)
        log(5, n, "ANA", 1, "10");
    const QStringList l = texto({1, d1(), d3()});
    EXPECT_EQ(l.filter(QStringLiteral("RELATORIO DE LOG DE ABERTURA ANTECIPADA DE VENDA CARTAO")).size(), 2);
    EXPECT_EQ(l.filter(QStringLiteral("Pag.: 002")).size(), 1);
    EXPECT_EQ(l.filter(QStringLiteral("18:30:05")).size(), 20);
}

} // namespace

namespace {

TEST_F(RelatoriosCartaoTest, CardMenuOffersTheEarlyOpeningLogOnlyWhenTheStoreOpensCardsEarly)
{
    struct Caso
    {
        const char *valor;
        bool ativo;
    };
    // Upper and lower case "S" both enable the button; "N" and an empty value leave it disabled.
    for (const Caso &k : {Caso{"N", false}, Caso{"", false}, Caso{"s", true}, Caso{"S", true}}) {
        SCOPED_TRACE(k.valor);
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_CARABERANTECIPADA', :V) "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                 {{"V", QString::fromLatin1(k.valor)}});
        md.CarregarConfigGeral();
        // Starts from the opposite of what is expected, so the case fails if the menu does not
        // open or has no btnLogAbertura; a fixed start value would let some cases pass by
        // accident.
        bool ativo = !k.ativo;
        QStringList botoes;
        aoAbrirModal(QStringLiteral("frmMenuConsCartao"), [&](QWidget *w) {
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (!b->objectName().isEmpty())
                    botoes << b->objectName();
            if (QPushButton *b = w->findChild<QPushButton *>(QStringLiteral("btnLogAbertura")))
                ativo = b->isEnabled();
            // The menu is modal, so it has to be closed from inside for ExibirForm to return.
            static_cast<QDialog *>(w)->reject();
        });
        TfrmMenuConsCartao::ExibirForm();
        EXPECT_EQ(ativo, k.ativo);
        EXPECT_TRUE(botoes.contains(QStringLiteral("btnPortaria"))) << botoes.join(',').toStdString();
        EXPECT_TRUE(botoes.contains(QStringLiteral("btnConsCartoes"))) << botoes.join(',').toStdString();
    }
}

// The entrance screen opens on the initial date when a store is chosen; F2 opens the entrance search
// wherever the focus is, and the entrance chosen fills the code and moves the focus on.
TEST_F(RelatoriosCartaoTest, EntranceScreenStartsOnThePeriodAndSearchesFromAnyField)
{
    TfrmConsPortaria tela(QLatin1Char('R'));
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(-1);
    EXPECT_EQ(static_cast<Relatorios::TelaRelatorio &>(tela).focoInicial(), tela.cbxLoja);
    tela.cbxLoja->setCurrentIndex(0);
    EXPECT_EQ(static_cast<Relatorios::TelaRelatorio &>(tela).focoInicial(), tela.dedInicial);
    tela.show();
    tela.dedInicial->setFocus();
    QStringList opcoes, colunas;
    aoAbrirModal(QStringLiteral("frmPesquisar"), [&](QWidget *w) {
        auto *p = static_cast<TfrmPesquisar *>(w);
        for (int i = 0; i < p->cbxOpcao()->count(); ++i)
            opcoes << p->cbxOpcao()->itemText(i);
        // Hidden columns are skipped because the check is on what the user sees in the grid.
        for (int i = 0; i < p->grdDados()->model()->columnCount(); ++i)
            if (!p->grdDados()->isColumnHidden(i))
                colunas << p->grdDados()->model()->headerData(i, Qt::Horizontal).toString();
        p->lerTudo();
        p->grdDados()->selectRow(0);
        p->accept();
    });
    // The key goes to the screen itself and not to the focused date field. sendEvent delivers it
    // before returning and does not take ownership, so the event can live on the stack; by the
    // next line the search has opened, been accepted and closed.
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(&tela, &f2);
    EXPECT_FALSE(tela.edtCodigo->text().isEmpty());
    EXPECT_NE(tela.focusWidget(), tela.edtCodigo);
    // Entrances are found by reference and listed with their value.
    EXPECT_EQ(opcoes, QStringList{QStringLiteral("Referência")});
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("Referencia"), QStringLiteral("Valor"), QStringLiteral("Codigo")}));
}

// The hints of both tab-card menus carry the two-digit number and the caption, and typing "0" then
// "2" finds button 02; on the entrance menu "Resumida" comes first although the detailed report is 01.
TEST_F(RelatoriosCartaoTest, CardMenusGoByTwoDigitHintsWithTheirCaptions)
{
    struct Caso
    {
        const char *menu;
        std::function<void()> abrir;
        QStringList dicas; // in tab order
        const char *segundo; // the button "0", "2" finds
    };
    const std::vector<Caso> casos{
        {"frmMenuConsCartao", [] { TfrmMenuConsCartao::ExibirForm(); },
         {QStringLiteral("01 - Faturamento Geral"), QStringLiteral("02 - Portaria"), QStringLiteral("03 - Abertura Antecipada de Cartão"),
          QStringLiteral("04 - Consulta de Cartões")},
         "btnPortaria"},
        {"frmMenuRelatorioPortaria", [] { TfrmMenuRelatorioPortaria::ExibirForm(); },
         {QStringLiteral("02 - Resumida"), QStringLiteral("01 - Detalhada por Data")}, "btnCadLoja"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.menu);
        QStringList dicas;
        QString focado;
        aoAbrirModal(QString::fromLatin1(k.menu), [&](QWidget *w) {
            // The walk starts at the focused widget and follows the focus chain, which gives the
            // hints in tab order. The chain is a ring, so the limit of 40 steps ends the loop, and
            // hints already seen are not added twice.
            QWidget *b = w->focusWidget();
            for (int i = 0; b && i < 40; ++i) {
                if (auto *m = qobject_cast<MendroBtnMenu *>(b); m && !dicas.contains(m->hint()))
                    dicas << m->hint();
                b = b->nextInFocusChain();
            }
            for (const char *d : {"0", "2"}) {
                // The digit is turned into its key code, '2' - '0' = 2 added to Qt::Key_0 giving
                // Qt::Key_2, and is also passed as text, as a real key press would.
                QKeyEvent e(QEvent::KeyPress, Qt::Key_0 + (*d - '0'), Qt::NoModifier, QString::fromLatin1(d));
                QCoreApplication::sendEvent(w, &e);
            }
            // Focus is read before reject, while the menu is still open. A null focus widget gives
            // an empty name and fails the comparison below instead of crashing.
            focado = w->focusWidget() ? w->focusWidget()->objectName() : QString();
            static_cast<QDialog *>(w)->reject();
        });
        k.abrir();
        EXPECT_EQ(dicas, k.dicas);
        EXPECT_EQ(focado, QString::fromLatin1(k.segundo));
    }
}

} // namespace

// ---- cards of a day, used and not used

namespace {

// Day d1 of store 1: intervals 1..50, 100..120, a reversed one (60..55) and one overlapping the
// first (50..51); finished card sales on 7, 50, 100 (twice) and 900; card 8 only open, card 9 only
// cancelled; store 2 used card 5.
//   used:     7 50 100 900
//   not used: 1..50 without 7 (50 was listed twice, once used), 51, 101..120: 70 cards
class CartoesDiaTest : public VendasFixture
{
protected:
    void SetUp() override
    {
        VendasFixture::SetUp();
        int n = 1;
        // The intervals are numbered 1 to 4 in this order, and a later test keeps number 1 alone.
        // The reversed pair 60 to 55 should yield no card, and 50 to 51 repeats a number that the
        // first interval already has.
        for (auto [de, ate] : {std::pair{1, 50}, std::pair{100, 120}, std::pair{60, 55}, std::pair{50, 51}})
            executar(QStringLiteral("INSERT INTO CADINTERVALOCARTAO (LOJ_CODIGO, INT_DATA, INT_NUMINTERVALO, INT_INFERIOR, INT_SUPERIOR) "
                                    "VALUES (1, :D, :N, :I, :S)"),
                     {{"D", d1()}, {"N", n++}, {"I", de}, {"S", ate}});
        int controle = 40;
        // Card 900 is sold first and card 7 second, so an ascending list has to come from the
        // report and not from the order of insertion. Controls run from 40 to 46, one per sale,
        // card 100 taking two of them.
        for (auto [cartao, situacao] : {std::pair{900, "F"}, std::pair{7, "F"}, std::pair{100, "F"}, std::pair{100, "F"}, std::pair{50, "F"},
                                        std::pair{8, "A"}, std::pair{9, "C"}})
            venderCartao(1, controle++, cartao, situacao);
        // Same date and same control 40, but another store: card 5 must still count as not used in
        // store 1.
        venderCartao(2, 40, 5, "F");
    }
    void venderCartao(int loja, int controle, int cartao, const char *situacao)
    {
        venda(loja, d1(), controle, 4, situacao, 1, 1, "10");
        executar(QStringLiteral("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CARPRINCIPAL) "
                                "VALUES (:L, :D, :C, :CAR, :C, 'S')"),
                 {{"L", loja}, {"D", d1()}, {"C", controle}, {"CAR", cartao}});
    }
    // Builds the expected list by hand: 1 to 51 without 7 gives 50 numbers and 101 to 120 gives
    // 20, together 70. Card 100 is left out because it was sold.
    static std::vector<qint64> naoUtilizados()
    {
        std::vector<qint64> v;
        for (qint64 i = 1; i <= 51; ++i)
            if (i != 7)
                v.push_back(i);
        for (qint64 i = 101; i <= 120; ++i)
            v.push_back(i);
        return v;
    }
};

// Intervals and sales are matched by occurrence and not by number: 50 lies in two intervals and
// was sold once, so it is expected in both lists. Card 900 is outside the intervals and still
// counts as used.
TEST_F(CartoesDiaTest, TheIntervalsLessTheCardsWithAFinishedSaleAreTheCardsNotUsed)
{
    const std::optional<CartoesDia> d = Cartoes(1, d1());
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->comVenda, (std::vector<qint64>{7, 50, 100, 900}));
    EXPECT_EQ(d->naoUtilizados, naoUtilizados());
    // A day without intervals and sales is a valid, empty answer, distinct from an optional
    // without a value.
    const std::optional<CartoesDia> vazio = Cartoes(1, d3());
    ASSERT_TRUE(vazio.has_value());
    EXPECT_TRUE(vazio->comVenda.empty() && vazio->naoUtilizados.empty());
}

TEST_F(CartoesDiaTest, CardsPrintSixOrTwelveALineWithTheirCounts)
{
    // The lists are made by hand, so this test is about the layout alone. Thirteen cards are one
    // more than a wide line holds, which forces a last line with a single card in both layouts.
    CartoesDia d;
    for (qint64 i = 1; i <= 13; ++i)
        d.naoUtilizados.push_back(i * 10);
    d.comVenda = {7};
    // A card takes six columns, right-aligned: six cards fill 36 of the 48 columns and twelve fill
    // 72 of the 80.
    const auto linha = [](int de, int ate) {
        QString l;
        for (int i = de; i <= ate; ++i)
            l += QString::number(i * 10).rightJustified(6);
        return l;
    };
    const struct
    {
        int tipoColuna, largura;
        QStringList cartoes;
    } casos[] = {{2, 48, {linha(1, 6), linha(7, 12), linha(13, 13)}},
                 {3, 80, {linha(1, 12), linha(13, 13)}},
                 {1, 80, {linha(1, 12), linha(13, 13)}}}; // a 40-column roll gets the wide layout
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tipoColuna);
        tImpressora imp;
        imp.TipoColuna = k.tipoColuna;
        // A visible character stands in for the cutter command, so that its place at the end of
        // the text can be checked.
        imp.CMDGuilhotina = QStringLiteral("#");
        ArquivoImpressao F;
        F.abrirMemoria();
        TextoCartoes(F, imp, {1, true, true}, d);
        const QStringList l = F.texto().split(QStringLiteral("\r\n"));
        const QString regua(k.largura, QLatin1Char('-'));
        const qsizetype t = l.indexOf(Controle::C(QStringLiteral("CARTOES QUE NAO FORAM UTILIZADOS"), k.largura));
        ASSERT_GE(t, 0) << l.join('\n').toStdString();
        // The section without its title: a rule, the card lines, a rule and the count, hence the
        // number of card lines plus 3 in the comparison.
        const QStringList secao = QStringList{regua} + k.cartoes + QStringList{regua, QStringLiteral("Qtde.: 13").rightJustified(k.largura)};
        EXPECT_EQ(l.mid(t + 1, k.cartoes.size() + 3), secao);
        const qsizetype u = l.indexOf(Controle::C(QStringLiteral("CARTOES QUE POSSUEM VENDA"), k.largura));
        ASSERT_GT(u, t);
        EXPECT_EQ(l.mid(u - 1, 6), (QStringList{regua, l[u], regua, QStringLiteral("     7"), regua,
                                                 QStringLiteral("Qtde.: 1").rightJustified(k.largura)}));
        // mid without a length runs to the end of the text, so this also proves that nothing
        // follows the final dot, not even a line break.
        EXPECT_EQ(l.mid(u + 5), (QStringList{regua, QStringLiteral("#"), QStringLiteral(".")}));
    }
    // One section only: the other is not printed.
    ArquivoImpressao F;
    F.abrirMemoria();
    TextoCartoes(F, tImpressora{}, {1, false, true}, d);
    EXPECT_FALSE(F.texto().contains(QStringLiteral("NAO FORAM")));
    // Card 130 belongs to the list that was switched off; looking for it shows that the numbers
    // are gone and not just the title.
    EXPECT_FALSE(F.texto().contains(QStringLiteral("   130")));
}

TEST_F(CartoesDiaTest, ScreenShowsTheListsOfTheQueryTypeAndPrintsThem)
{
    TfrmConsCartoes tela;
    tela.dedData->setText(dma(d1()));
    const auto numeros = [](const std::vector<qint64> &v) {
        QStringList l;
        for (qint64 n : v)
            l << QString::number(n);
        return l;
    };
    const struct
    {
        int tipo;
        QStringList naoUtilizados, comVenda;
        bool labelsNao, labelsCom;
    } casos[] = {{TfrmConsCartoes::Todas, numeros(naoUtilizados()), {"7", "50", "100", "900"}, true, true},
                 {TfrmConsCartoes::NaoUtilizados, numeros(naoUtilizados()), {}, true, false},
                 {TfrmConsCartoes::Utilizados, {}, {"7", "50", "100", "900"}, false, true}};
    // One screen serves the three queries in turn, so a list left over from the query before would
    // fail the next case. Labels of the part not asked for are disabled and its total reads 0.
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tipo);
        tela.cbxTipoConsulta->setCurrentIndex(k.tipo);
        tela.btnConsultarClick();
        EXPECT_EQ(tela.cartoesNaoUtilizados(), k.naoUtilizados);
        EXPECT_EQ(tela.cartoesComVenda(), k.comVenda);
        EXPECT_EQ(tela.lblTotalNaoUtilizado->text(), QString::number(k.naoUtilizados.size()));
        EXPECT_EQ(tela.lblTotalComVenda->text(), QString::number(k.comVenda.size()));
        EXPECT_EQ(tela.lblNaoUtilizados->isEnabled(), k.labelsNao);
        EXPECT_EQ(tela.lblComVenda->isEnabled(), k.labelsCom);
        EXPECT_TRUE(tela.btnImprimir->isEnabled());
    }

    // Printed on report 73: the used list of the last query only.
    const QString porta = perfil(73, 2);
    prompter->responder(true, QStringLiteral("Confirma a impressão?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    QFile impresso(porta);
    ASSERT_TRUE(impresso.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(impresso.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("     7    50   100   900"))) << texto.toStdString();
    // The loop ended on Utilizados, so the cards not used must be missing from the paper even
    // though the first two queries had listed them.
    EXPECT_FALSE(texto.contains(QStringLiteral("NAO FORAM")));

    // Every interval number of the day used: nothing to show for the cards not used.
    executar(QStringLiteral("DELETE FROM CADINTERVALOCARTAO WHERE INT_NUMINTERVALO <> 1"));
    // Interval 1 is the one left, narrowed to card 7, which has a finished sale. The subtraction
    // leaves nothing, and the query must say so and disable printing.
    executar(QStringLiteral("UPDATE CADINTERVALOCARTAO SET INT_INFERIOR = 7, INT_SUPERIOR = 7"));
    tela.cbxTipoConsulta->setCurrentIndex(TfrmConsCartoes::NaoUtilizados);
    prompter->esperarMensagem(QStringLiteral("Nenhum cartão encontrado nesta data ."));
    tela.btnConsultarClick();
    prompter->verificarPendentes();
    EXPECT_FALSE(tela.btnImprimir->isEnabled());

    prompter->esperarMensagem(QStringLiteral("Data Inválida."));
    tela.dedData->setText(QStringLiteral("31/02/2026"));
    tela.btnConsultarClick();
    prompter->verificarPendentes();
}

} // namespace
