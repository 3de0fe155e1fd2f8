// The fiscal movement by tax rate over the sales of VendasFixture, with their documents:
//
//   d1/1 counter  F  NFC-e 101 authorised, issued d1: 10,00 gross, 1,00 discount, 8,50 total;
//                    item 1 (10,00) CST 00 at 18% with 1,00 item discount (tax 1,80); item 2 cancelled (CST 00 at 7%)
//   d1/3 counter  C  NFC-e 103 authorised, issued d1: 50,00 total, 2,00 discount (a cancelled sale)
//   d1/4 delivery F  NFC-e 102 extemporaneous, issued d2: 15,00 gross, 19,00 total (4,00 surcharge);
//                    its item (15,00) CST 060, tax collected by substitution
//   d1/6 counter  F  NFC-e rejected;  d2/1 card F  NFC-e in contingency: neither counts, both warned
#include "VendasFixture.h"

#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"
#include "reports/MenuRelatorio.h"
#include "reports/ui/TfrmMenus.h"
#include "kit/MendroBtnMenu.h"
#include "reports/MovimentacaoFiscal.h"
#include "reports/ui/TfrmRelCadastro.h"
#include "support/Apoio.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

using namespace Controle;
using Apoio::dma;

namespace {

// Runs the report on a real query path: SetUp gives the fixture's sales their documents and item
// taxes, linhas() asks for the finished text at a given width, and rotulo() rebuilds the padded
// lines to compare with. The last three tests leave the report text aside and check the reports
// menu, which reads the same md settings.
class MovimentacaoFiscalTest : public VendasFixture
{
protected:
    // The order matters: the base SetUp comes first because the statements below change sales it
    // has stored, and CarregarConfigGeral comes last so that md picks up the printing setting
    // written just before it.
    void SetUp() override
    {
        VendasFixture::SetUp();
        // Store regime used by default; linhas() copies it into the filter at each call, so a test
        // can switch regime by changing md after SetUp.
        md.iLOJ_CRT = 3;
        md.sLOJ_FANTASIA = QStringLiteral("LOJA TESTE");
        documento(d1(), 1, 'T', 101, d1());
        documento(d1(), 3, 'T', 103, d1());
        documento(d1(), 4, 'E', 102, d2());
        documento(d1(), 6, 'R', 104, QDate());
        documento(d2(), 1, 'O', 105, QDate());
        // With total 50 and discount 2 this sale adds 52,00 to the gross, which lets the tests
        // tell its discount apart from the 1,00 of sale 1.
        executar(QStringLiteral("UPDATE VENDA SET VEN_VLRTOTAL = 50, VEN_VLRDESCTO = 2 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 3"),
                 {{"D", d1()}});
        // The stored tax is 18% of the full 10,00, while the report's base is 9,00 after the item
        // discount. An expected 1,80 therefore shows that the tax is summed as stored, since 18%
        // of 9,00 would give 1,62.
        imposto(d1(), 1, 1, "00", "18", "1.8", "1");
        // The only item at 7%, and a cancelled one, so any 7% line in the report would mean that
        // cancelled items are being counted.
        imposto(d1(), 1, 2, "00", "7", "0.21", "0");
        imposto(d1(), 3, 1, "00", "18", "9", "0");
        imposto(d1(), 4, 1, "060", "0", "0", "0");
        // The printer's port written straight, without the print manager.
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_GERENCIADORIMPRESSAO', 'N') "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
        md.CarregarConfigGeral();
    }

    // Gives one sale its document. The cash day and the issue date are separate arguments because
    // they can differ, as for the delivery of d1 issued on d2. An invalid QDate is stored as null,
    // which is how the rejected and contingency documents get no issue date.
    void documento(const QDate &caixa, int controle, char status, int numero, const QDate &emissao)
    {
        // Matching on store, cash day and sale number keeps one document per sale: a second call
        // for the same sale replaces the first instead of adding to it.
        executar(QStringLiteral("UPDATE OR INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TIPONF, VNE_MODELODOC, VNE_STATUS, VNE_NUMERO, "
                                "VNE_DATAEMISSAO) VALUES (1, :D, :C, 'V', 65, :S, :N, :E) MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)"),
                 {{"D", caixa}, {"C", controle}, {"S", QString(QLatin1Char(status))}, {"N", numero}, {"E", emissao.isValid() ? SqlValue(emissao) : SqlValue()}});
    }

    // Adds the tax row of one item, with other expenses fixed at zero. The amounts arrive as text
    // with a decimal point and go through Currency::fromString, so no floating-point literal is
    // involved.
    void imposto(const QDate &d, int controle, int lancto, const char *cst, const char *aliq, const char *icms, const char *desconto)
    {
        executar(QStringLiteral("INSERT INTO VENDAITEMNFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, ICM_CST, VIN_ALIQICMS, VIN_VLRICMS, "
                                "VIN_VLRDESCTO, VIN_VLROUTRASDESPESAS) VALUES (1, :D, :C, :N, :CST, :A, :I, :DE, 0)"),
                 {{"D", d}, {"C", controle}, {"N", lancto}, {"CST", QString::fromLatin1(cst)}, {"A", Currency::fromString(QString::fromLatin1(aliq))},
                  {"I", Currency::fromString(QString::fromLatin1(icms))}, {"DE", Currency::fromString(QString::fromLatin1(desconto))}});
    }

    // Builds the report for store 1, by default at 48 columns over both cash days. It uses EXPECT
    // because ASSERT cannot be used in a function that returns a value; when there is no result it
    // returns an empty list, so the caller's own checks fail instead of reading an empty optional.
    QStringList linhas(bool resumido, int largura = 48, QDate ini = d1(), QDate fim = d2())
    {
        FiltroMovFiscal f;
        f.loja = 1;
        f.inicial = ini;
        f.final = fim;
        f.resumido = resumido;
        f.crt = md.iLOJ_CRT;
        const std::optional<QStringList> l = LinhasMovimentacaoFiscal(f, largura);
        EXPECT_TRUE(l.has_value());
        return l ? *l : QStringList();
    }

    // Label on the left, value flush right, w characters in all. "VENDA BRUTA: " has 13
    // characters, so at 48 columns "80,50" is padded to 35. A label longer than w leaves the value
    // unpadded, and the line then exceeds the width.
    static QString rotulo(const QString &r, const QString &v, int w = 48) { return r + v.rightJustified(w - int(r.size())); }
};

} // namespace

// Only the authorised and extemporaneous documents enter the sums. The net figure follows from the
// lines above it: 80,50 gross less 50,00 cancelled less 1,00 discount gives 29,50.
TEST_F(MovimentacaoFiscalTest, SummaryAddsTheCountedDocumentsOfThePeriod)
{
    const QStringList l = linhas(true);
    const QString t = l.join(QLatin1Char('\n'));
    for (const QString &s : l)
        EXPECT_TRUE(s.isEmpty() || s.size() == 48) << s.toStdString();
    // The number range comes from the counted documents alone: 104 and 105 exist but the last
    // number stays 103. In the tax lines the base ends at column 26 (7 + 19, or 12 + 14) and the
    // tax at column 48.
    const QString esperadas[] = {
        rotulo(QStringLiteral("Numero inicial de doc. fiscal: "), QStringLiteral("000101")),
        rotulo(QStringLiteral("Numero final de doc. fiscal: "), QStringLiteral("000103")),
        // 8,50 + 1,00, the cancelled 50,00 + 2,00 and the delivery's 19,00
        rotulo(QStringLiteral("VENDA BRUTA: "), QStringLiteral("80,50")),
        rotulo(QStringLiteral("CANCELAMENTO ICMS: "), QStringLiteral("50,00")),
        // the cancelled sale's discount is not the discount of a sale
        rotulo(QStringLiteral("DESCONTO ICMS: "), QStringLiteral("1,00")),
        rotulo(QStringLiteral("VENDA LIQUIDA: "), QStringLiteral("29,50")),
        rotulo(QStringLiteral("ACRESCIMO ICMS: "), QStringLiteral("4,00")),
        // the kept item less its discount; the cancelled item and the cancelled sale's item left out
        QStringLiteral("T18,00%") + QStringLiteral("9,00").rightJustified(19) + QStringLiteral("1,80").rightJustified(22),
        QStringLiteral("Total ICMS: ") + QStringLiteral("9,00").rightJustified(14) + QStringLiteral("1,80").rightJustified(22),
        rotulo(QStringLiteral("F  = "), QStringLiteral("15,00")),
        rotulo(QStringLiteral("I  = "), QStringLiteral("0,00")),
    };
    // QStringList::contains compares whole lines, so a wrong padding or column fails here as
    // surely as a wrong amount.
    for (const QString &e : esperadas)
        EXPECT_TRUE(l.contains(e)) << e.toStdString() << "\n" << t.toStdString();
    // Searches the joined text, so the rate is found wherever it might stand in a line.
    EXPECT_FALSE(t.contains(QStringLiteral("T07,00%"))) << t.toStdString();
    // The rejected and the contingency document, boxed between stars.
    const QStringList aviso = l.filter(QStringLiteral(" NESTE PERIODO EXISTE(M) 2 "));
    // An ASSERT, because the next check reads aviso[0]. A single match also shows that both
    // documents are counted in one warning and not warned one by one.
    ASSERT_EQ(aviso.size(), 1) << t.toStdString();
    EXPECT_TRUE(aviso[0].startsWith(QLatin1Char('*')) && aviso[0].endsWith(QLatin1Char('*')) && aviso[0].size() == 48);
    EXPECT_EQ(l[0].trimmed(), QStringLiteral("Tipo: Resumido"));
    EXPECT_EQ(l[1].trimmed(), QStringLiteral("Periodo Mov.: 10/03/2026 a 11/03/2026"));
}

// Splits the text at the two date headings and checks each part by itself. Day one holds sales 1
// and 3, 9,50 + 52,00 = 61,50; day two holds only the delivery's 19,00.
TEST_F(MovimentacaoFiscalTest, DetailedCountsEachDocumentOnItsIssueDate)
{
    const QStringList l = linhas(false);
    const QString t = l.join(QLatin1Char('\n'));
    const int dia1 = int(l.indexOf(rotulo(QStringLiteral("DATA DE MOVIMENTO: "), QStringLiteral("10/03/2026"))));
    const int dia2 = int(l.indexOf(rotulo(QStringLiteral("DATA DE MOVIMENTO: "), QStringLiteral("11/03/2026"))));
    // indexOf gives -1 for a missing heading, and 0 is refused too because the opening lines must
    // come before the first day. Without both positions in order the slices below would be
    // meaningless.
    ASSERT_GT(dia1, 0) << t.toStdString();
    ASSERT_GT(dia2, dia1) << t.toStdString();
    // The second part runs to the end of the text, so it also takes in whatever follows the last
    // day.
    const QStringList primeiro = l.mid(dia1, dia2 - dia1), segundo = l.mid(dia2);
    EXPECT_TRUE(primeiro.contains(rotulo(QStringLiteral("VENDA BRUTA DIARIA: "), QStringLiteral("61,50")))) << t.toStdString();
    // The substituted item was sold on this cash day but belongs to a document issued on the next,
    // so its 15,00 must not show here.
    EXPECT_TRUE(primeiro.contains(rotulo(QStringLiteral("F  = "), QStringLiteral("0,00"))));
    EXPECT_TRUE(primeiro.join(QString()).contains(QStringLiteral(" NESTA DATA EXISTE(M) 1 ")));
    // The delivery of the first cash day, issued on the second, counts there.
    EXPECT_TRUE(segundo.contains(rotulo(QStringLiteral("VENDA BRUTA DIARIA: "), QStringLiteral("19,00")))) << t.toStdString();
    EXPECT_TRUE(segundo.contains(rotulo(QStringLiteral("ACRESCIMO ICMS: "), QStringLiteral("4,00"))));
    EXPECT_TRUE(segundo.contains(rotulo(QStringLiteral("F  = "), QStringLiteral("15,00"))));
    EXPECT_TRUE(segundo.contains(rotulo(QStringLiteral("Numero inicial de doc. fiscal: "), QStringLiteral("000102"))));
}

TEST_F(MovimentacaoFiscalTest, PeriodWithoutDocuments)
{
    // The summary still prints its one block, in zeros; the detailed report only its opening lines.
    const QStringList resumo = linhas(true, 40, d3(), d3());
    // The label takes 31 of the 40 columns, leaving 9 for the six zeros. A period without
    // documents prints number zero, not a blank.
    EXPECT_TRUE(resumo.contains(rotulo(QStringLiteral("Numero inicial de doc. fiscal: "), QStringLiteral("000000"), 40)));
    EXPECT_TRUE(resumo.contains(rotulo(QStringLiteral("VENDA BRUTA: "), QStringLiteral("0,00"), 40)));
    for (const QString &s : resumo)
        EXPECT_TRUE(s.isEmpty() || s.size() == 40) << s.toStdString();
    const QStringList detalhe = linhas(false, 40, d3(), d3());
    // Pins the exact length of the opening lines, so adding or removing one there means changing
    // this number.
    EXPECT_EQ(detalhe.size(), 13);
    EXPECT_FALSE(detalhe.join(QString()).contains(QStringLiteral("TOTALIZADORES")));
}

// First checks the classification alone, then the same rules through the report with the store's
// regime changed.
TEST_F(MovimentacaoFiscalTest, NonTaxedKindsFollowTheStoresRegime)
{
    // In the normal regime a code is accepted with two digits or with a leading zero; taxed and
    // empty codes give an empty kind. In the other regime only the three-digit codes count, so
    // "60" has no kind there although "060" has one in the normal regime.
    const struct
    {
        const char *situacao;
        bool normal;
        const char *tipo;
    } casos[] = {{"30", true, "II"},  {"040", true, "II"}, {"41", true, "NN"}, {"060", true, "FF"}, {"00", true, ""},
                 {"300", false, "II"}, {"400", false, "NN"}, {"500", false, "FF"}, {"102", false, ""}, {"60", false, ""}, {"", true, ""}};
    for (const auto &c : casos)
        EXPECT_EQ(TipoNaoTributado(QString::fromLatin1(c.situacao), c.normal), QString::fromLatin1(c.tipo)) << c.situacao << ' ' << c.normal;
    // The simplified regime reads the credit rate and CSOSN.
    executar(QStringLiteral("UPDATE VENDAITEMNFE SET CSO_CODIGO = 102, VIN_ALIQSIMPLES = 2.5, VIN_VLRICMSSIMPLES = 0.23 WHERE VEN_CONTROLE = 1"));
    // The item keeps its CST 060, yet the 15,00 must move from the F line to the N line: under
    // this regime the CSO_CODIGO decides and the CST is ignored.
    executar(QStringLiteral("UPDATE VENDAITEMNFE SET CSO_CODIGO = 400 WHERE VEN_CONTROLE = 4"));
    md.iLOJ_CRT = 1;
    // Sale 1 now shows 2,50% on the same 9,00 base, with the stored 0,23 as tax. Its cancelled
    // item received the same values and must still stay out of the sums.
    const QStringList l = linhas(true);
    EXPECT_TRUE(l.contains(QStringLiteral("T02,50%") + QStringLiteral("9,00").rightJustified(19) + QStringLiteral("0,23").rightJustified(22)))
        << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(l.contains(rotulo(QStringLiteral("N  = "), QStringLiteral("15,00"))));
    EXPECT_TRUE(l.contains(rotulo(QStringLiteral("F  = "), QStringLiteral("0,00"))));
}

// Covers the three outcomes in turn: period refused, no printer, printed. The printer profile is
// created only after the first two, since SemImpressora depends on its absence.
TEST_F(MovimentacaoFiscalTest, PrintsOnReport92AndRefusesMoreThan31Days)
{
    using R = Untfuncoes::ResultadoMovFiscal;
    // The expected message is declared before the call that raises it. 1 January to 2 February is
    // 32 days apart and is refused; 1 February is 31 days apart and passes, so the limit applies
    // to the difference between the dates, not to the days counted inclusively.
    prompter->esperarMensagem(QStringLiteral("Período maior que 31 dias."));
    EXPECT_EQ(Untfuncoes::RelatorioTotalizacaoAliquota(true, QDate(2026, 1, 1), QDate(2026, 2, 2)), R::PeriodoLongo);
    prompter->verificarPendentes();
    // 1 January to 1 February is accepted; without a printer for the report nothing is printed.
    EXPECT_EQ(Untfuncoes::RelatorioTotalizacaoAliquota(true, QDate(2026, 1, 1), QDate(2026, 2, 1)), R::SemImpressora);
    // The returned port is a file path, so what the report sends to the printer can be read back
    // below.
    const QString porta = perfil(92, 1);
    ASSERT_EQ(Untfuncoes::RelatorioTotalizacaoAliquota(false, d1(), d2()), R::Impresso);
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("MOVIMENTACAO FISCAL"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("LOJA TESTE")));
    // The printed line is 40 columns wide here, not the 48 that linhas() uses by default.
    EXPECT_TRUE(texto.contains(rotulo(QStringLiteral("VENDA BRUTA DIARIA: "), QStringLiteral("19,00"), 40))) << texto.toStdString();
}

TEST_F(MovimentacaoFiscalTest, ScreenTellsTheOutcome)
{
    TfrmRelMovimentacaoFiscal tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    // Each row leads to exactly one message. The last has a valid period and gets as far as the
    // printer check, which fails only because no profile exists yet; perfil() must therefore stay
    // after this loop.
    const struct
    {
        QString inicial, final;
        const char *aviso;
    } casos[] = {{QStringLiteral("32/01/2026"), dma(d2()), "Data inicial inválida."},
                 {dma(d1()), QString(), "Data final inválida."},
                 {dma(d2()), dma(d1()), "Data final deve ser maior ou igual a data inicial."},
                 {dma(d1()), dma(d2()), "Nenhuma impressora configurada para o relatório de movimentação fiscal."}};
    for (const auto &c : casos) {
        tela.dedInicial->setText(c.inicial);
        tela.dedFinal->setText(c.final);
        prompter->esperarMensagem(QString::fromUtf8(c.aviso));
        tela.btnImprimirClick();
        prompter->verificarPendentes();
    }
    const QString porta = perfil(92, 2);
    // Selects the detailed form, which the file check at the end recognises by its "Tipo:
    // Detalhado" line.
    tela.rbDetalhado->setChecked(true);
    prompter->esperarMensagem(QStringLiteral("Relatório gerado com sucesso."));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(f.readAll()).contains(QStringLiteral("Tipo: Detalhado")));
}

// The reports menu offers the fiscal movement only where the store and the terminal issue consumer
// invoices, and neither it, the banners nor the promotions in homologation mode.
TEST_F(MovimentacaoFiscalTest, ReportsMenuOffersTheFiscalMovementWhereInvoicesAreIssued)
{
    // The registry is shared by every menu built afterwards, so it is emptied before the test and
    // again at the end, to keep entries from leaking between tests.
    MenuRelatorio::limpar();
    RegistrarRelatoriosCadastro();
    // habilitado and visiveis are separate results: with either invoice setting off the fiscal
    // button is still there but disabled, while homologation mode removes it altogether.
    const struct
    {
        bool nfc, pdv, homologacao, habilitado, visiveis;
    } casos[] = {{true, true, false, true, true}, {true, false, false, false, true}, {false, true, false, false, true}, {true, true, true, false, false}};
    for (const auto &c : casos) {
        md.gb_NFCSAT = c.nfc;
        md.gb_PDVTrabNotaFiscCons = c.pdv;
        MDConfigFiscal(md).gb_SISTHMLG = c.homologacao;
        // Built anew for each row, after the settings, so that its buttons are created under the
        // values being tested.
        TfrmMenuRelatorio menu;
        const auto botao = [&](const char *nome) { return menu.findChild<MendroBtnMenu *>(QString::fromLatin1(nome)); };
        for (const char *nome : {"btnMoviFiscal", "btnBanner", "btnRelPromoItem"})
            EXPECT_EQ(botao(nome) != nullptr, c.visiveis) << nome << ' ' << c.homologacao;
        // In homologation mode findChild returns null, so the enabled state is checked only when
        // the button exists.
        if (botao("btnMoviFiscal")) {
            EXPECT_EQ(botao("btnMoviFiscal")->isEnabled(), c.habilitado) << c.nfc << c.pdv << c.homologacao;
        }
        // This button must be present in every combination, which shows that the absences above
        // are selective and not the result of an empty menu.
        ASSERT_NE(botao("btnRelaProgEspe"), nullptr);
    }
    MDConfigFiscal(md).gb_SISTHMLG = false;
    MenuRelatorio::limpar();
}

// The 28 reports stand in five columns of six, numbered down the columns in two digits; the
// statement registered under a number of its own follows them without moving any, the grid keeps
// its five columns, and it is not in the homologation layout.
TEST_F(MovimentacaoFiscalTest, ReportsMenuKeepsItsTwentyEightPlacesWithTheStatementsAfterThem)
{
    MenuRelatorio::limpar();
    // The number 36 is not a position: the button still takes the first place after the 28 fixed
    // ones.
    MenuRelatorio::registrar({36, QStringLiteral("btnExtrato36"), QStringLiteral("Extrato 36"), [] {}});
    for (const bool homologacao : {false, true}) {
        SCOPED_TRACE(homologacao ? "homologation" : "normal");
        MDConfigFiscal(md).gb_SISTHMLG = homologacao;
        TfrmMenuRelatorio menu;
        menu.setLarguraJanela(1920);
        const QList<MendroBtnMenu *> b = menu.botoes();
        // 28 fixed reports plus the registered one normally; in homologation mode three columns of
        // six, without it.
        ASSERT_EQ(b.size(), homologacao ? 18 : 29);
        auto *grade = qobject_cast<QGridLayout *>(b[0]->parentWidget()->layout());
        ASSERT_NE(grade, nullptr);
        // Finds a button's row and column in the grid. A missing button gives (-1, -1), which
        // matches no expected place; a and l only receive the spans, which are not used.
        const auto lugar = [&](const QString &nome) {
            int linha = -1, coluna = -1, a = 0, l = 0;
            if (auto *botao = menu.findChild<MendroBtnMenu *>(nome))
                grade->getItemPosition(grade->indexOf(botao), &linha, &coluna, &a, &l);
            return std::pair<int, int>(linha, coluna);
        };
        if (homologacao) {
            EXPECT_EQ(menu.findChild<MendroBtnMenu *>(QStringLiteral("btnExtrato36")), nullptr);
            continue;
        }
        for (int i = 0; i < 28; ++i) {
            MendroBtnMenu *botao = b[i];
            EXPECT_EQ(botao->hint(), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
            // The list order runs down each column: index 8 has the hint "09" and stands at row 2,
            // column 1. The last fixed one, index 27, is at row 3, column 4, so the registered
            // button comes next at row 4.
            EXPECT_EQ(lugar(botao->objectName()), std::make_pair(i % 6, i / 6)) << botao->objectName().toStdString();
        }
        EXPECT_EQ(lugar(QStringLiteral("btnExtrato36")), std::make_pair(4, 4));
        EXPECT_EQ(grade->columnCount(), 5);
        // "2" then "1": the cash withdrawals.
        menu.show();
        // The two digits form the number 21, which is index 20 in the list. sendEvent delivers
        // each key at once, so the focus can be read right after the loop.
        for (int tecla : {Qt::Key_2, Qt::Key_1}) {
            QKeyEvent ev(QEvent::KeyPress, tecla, Qt::NoModifier);
            QCoreApplication::sendEvent(&menu, &ev);
        }
        EXPECT_EQ(menu.focusWidget() ? menu.focusWidget()->objectName() : QString(), QStringLiteral("btnConsSang"));
    }
    MDConfigFiscal(md).gb_SISTHMLG = false;
    MenuRelatorio::limpar();
}

// In homologation mode the menu keeps three columns of six: the third reads 13 service charge to
// 18 loyalty programmes, the reports outside it are gone, and typed numbers move nothing.
TEST_F(MovimentacaoFiscalTest, ReportsMenuInHomologationModeKeepsThreeColumnsAndIgnoresDigits)
{
    MDConfigFiscal(md).gb_SISTHMLG = true;
    TfrmMenuRelatorio menu;
    const QList<MendroBtnMenu *> b = menu.botoes();
    ASSERT_EQ(b.size(), 18);
    auto *grade = qobject_cast<QGridLayout *>(b[0]->parentWidget()->layout());
    ASSERT_NE(grade, nullptr);
    // The third column holds places 13 to 18, so each button is expected at column 2 with rows 0
    // to 5 in this order. The numbers are those of this layout: btnConsSang is 15 here but 21 in
    // the normal one.
    const std::pair<const char *, const char *> terceira[] = {{"btnTxServico", "13"}, {"btnConsDesconto", "14"}, {"btnConsSang", "15"},
                                                              {"btnRelMesasCartoes", "16"}, {"btnRelGiroMesa", "17"}, {"btnRelaProgEspe", "18"}};
    int linhaEsperada = 0;
    for (const auto &[nome, numero] : terceira) {
        auto *botao = menu.findChild<MendroBtnMenu *>(QString::fromLatin1(nome));
        ASSERT_NE(botao, nullptr) << nome;
        // Only the start of the hint is compared, so text after the number is accepted.
        EXPECT_TRUE(botao->hint().startsWith(QString::fromLatin1(numero))) << nome << ' ' << botao->hint().toStdString();
        int linha = 0, coluna = 0, a = 0, l = 0;
        grade->getItemPosition(grade->indexOf(botao), &linha, &coluna, &a, &l);
        EXPECT_EQ(coluna, 2) << nome;
        EXPECT_EQ(linha, linhaEsperada++) << nome;
    }
    for (const char *fora : {"btnCheque", "btnContraVale", "btnFatGarcom", "btnGorjeta", "btnMapaVenda", "btnConsCupoProm", "btnJustCancVend"})
        EXPECT_EQ(menu.findChild<MendroBtnMenu *>(QString::fromLatin1(fora)), nullptr) << fora;
    menu.show();
    QWidget *antes = menu.focusWidget();
    // 15 is a number in use in this layout, so unchanged focus shows that the digits are ignored
    // and not merely that no button matches them.
    for (int tecla : {Qt::Key_1, Qt::Key_5}) {
        QKeyEvent ev(QEvent::KeyPress, tecla, Qt::NoModifier);
        QCoreApplication::sendEvent(&menu, &ev);
    }
    EXPECT_EQ(menu.focusWidget(), antes);
    // Turns the mode off again so that later menus get the normal layout.
    MDConfigFiscal(md).gb_SISTHMLG = false;
}
