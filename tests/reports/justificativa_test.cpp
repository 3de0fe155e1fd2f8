// The cancelled table sales with their justification, over the days of VendasFixture plus, worked
// out by hand:
//
//   d1 sale 20, table 7 (control 70), pdv 1 opening 1, "CLIENTE DESISTIU": item 1 2 x 10,00
//     cancelled after production by ANA, authorised by GERENTE (20,00); item 2 cancelled before
//     production and item 3 kept (neither listed).
//   d2 sale 21, table 9 (control 71), pdv 1 opening 2, "ERRO DE LANCAMENTO": item 1 1 x 1.234,50
//     with 0,50 of automatic discount, cancelled by GERENTE alone (1.234,00); item 2 1 x 3,00
//     cancelled by BRUNO with a blank supervisor (3,00).
//   Left out: a finished table sale with an item cancelled after production (d1 22), a cancelled
//   counter sale (the fixture's d1/3) and a cancelled table sale of store 2.
#include "VendasFixture.h"

#include "core/db/FbClient.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "reports/ControleJustificativa.h"
#include "reports/MenuRelatorio.h"
#include "reports/ui/TFrmRelaJustCancVend.h"
#include "reports/ui/TfrmMenus.h"
#include "kit/MendroBtnMenu.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Controle;
using Apoio::dma;
using Relatorios::Tabela;

namespace {

// Adds the cancelled table sales to the fixture's days and gives the tests their tools: mesa() and
// quem() write rows, ler() runs the report's query, texto() prints a table to memory, and
// auditorias() counts runs in the log database. Tests adjust periodo() or add rows first, then
// read.
class JustificativaTest : public VendasFixture
{
protected:
    void SetUp() override
    {
        VendasFixture::SetUp();
        md.DefinirBancoLog(db.log());
        // Code 1 exists in both stores with different words: a join on JUS_CODIGO alone would list
        // store 1's sale twice, once as 'OUTRA LOJA'.
        for (const char *sql : {"INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO) VALUES (1, 1, 'CLIENTE DESISTIU', 'C')",
                                "INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO) VALUES (1, 2, 'ERRO DE LANCAMENTO', 'C')",
                                "INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO) VALUES (2, 1, 'OUTRA LOJA', 'C')"})
            executar(QString::fromLatin1(sql));
        mesa(1, d1(), 20, "C", 1, 1, 7, 70, 1);
        item(1, d1(), 20, 1, "2", "10", "20:00:00", "S", "D");
        // The last argument is what the report picks on: 'D' marks a cancellation after
        // production, 'A' one before it.
        item(1, d1(), 20, 2, "1", "4", "20:01:00", "S", "A");
        item(1, d1(), 20, 3, "1", "5", "20:02:00");
        quem(1, d1(), 20, 1, "ANA", "GERENTE");
        mesa(1, d2(), 21, "C", 1, 2, 9, 71, 2);
        item(1, d2(), 21, 1, "1", "1234.5", "21:00:00", "S", "D");
        // 1 x 1.234,50 less 0,50 gives the 1.234,00 that the tests expect, so a subtotal that
        // ignored the automatic discount would be noticed.
        executar(QStringLiteral("UPDATE VENDAITEM SET VIT_VLRDESCTOAUTO = 0.5 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 21 AND VIT_NUMLANCTO = 1"),
                 {{"D", d2()}});
        // The operator is NULL here, while the next item gets a supervisor made of blanks: two
        // different ways for a name to be missing, and the report has to fill both.
        quem(1, d2(), 21, 1, nullptr, "GERENTE");
        item(1, d2(), 21, 2, "1", "3", "21:05:00", "S", "D");
        quem(1, d2(), 21, 2, "BRUNO", "  ");
        // Sale 22 has a justification and an item cancelled after production, so its situation 'F'
        // is what keeps it out.
        mesa(1, d1(), 22, "F", 1, 1, 3, 72, 1);
        item(1, d1(), 22, 1, "1", "8", "21:00:00", "S", "D");
        // Without a justification the counter sale could drop out through a join alone; with one,
        // its sale type has to exclude it.
        executar(QStringLiteral("UPDATE VENDA SET JUS_CODIGOCANC = 1 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 3"), {{"D", d1()}});
        // Same day, sale, table and control numbers as store 1's sale 20, so among the keys only
        // the store code tells them apart.
        mesa(2, d1(), 20, "C", 1, 1, 7, 70, 1);
        item(2, d1(), 20, 1, "1", "10", "20:00:00", "S", "D");
    }

    // Type 3 is the table sale. The justification is written by an UPDATE, so venda() has to
    // insert the sale first; VENDAMESA then ties it to its table number and to the control number
    // printed after 'Ctrl:'.
    void mesa(int loja, const QDate &d, int controle, const char *situacao, int pdv, int abertura, int mesa, int controleMesa, int justificativa)
    {
        venda(loja, d, controle, 3, situacao, pdv, abertura, "0");
        executar(QStringLiteral("UPDATE VENDA SET JUS_CODIGOCANC = :J WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :C"),
                 {{"J", justificativa}, {"L", loja}, {"D", d}, {"C", controle}});
        executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_CONTROLE) VALUES (:L, :D, :C, :M, :V)"),
                 {{"L", loja}, {"D", d}, {"C", controle}, {"M", mesa}, {"V", controleMesa}});
    }

    // Changes an existing CANCVENDAITEM row, so the item must have been written as cancelled
    // before; with no such row the UPDATE touches nothing. A null operador is stored as NULL,
    // while blanks in gerente go in as they are.
    void quem(int loja, const QDate &d, int controle, int lancto, const char *operador, const char *gerente)
    {
        executar(QStringLiteral("UPDATE CANCVENDAITEM SET CCI_USUOPERADOR = :O, CCI_USUGERENTE = :G WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                "AND VEN_CONTROLE = :C AND VIT_NUMLANCTO = :N"),
                 {{"O", operador ? SqlValue(QString::fromLatin1(operador)) : SqlValue()}, {"G", QString::fromLatin1(gerente)}, {"L", loja}, {"D", d},
                  {"C", controle}, {"N", lancto}});
    }

    // The audit rows of the report's runs.
    int auditorias()
    {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) AS N FROM LOG WHERE MOD_CODIGO = 61 AND LAC_CODIGO = 5"), {});
        const int n = int(ds->FieldByName(QStringLiteral("N")).asInteger());
        tr->commit();
        return n;
    }

    // Leaves pdv and abertura at their defaults, which restrict nothing: the listing test gets its
    // three rows from this filter as it is.
    static FiltroJustificativa periodo()
    {
        FiltroJustificativa f;
        f.inicial = d1();
        f.final = d2();
        return f;
    }

    static Tabela ler(const FiltroJustificativa &f)
    {
        std::optional<Tabela> t = Relatorios::Ler(ItensCanceladosMesa(f));
        // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and this
        // method must return a table. A failed read marks the test and goes on with an empty table
        // instead of reading an empty optional.
        EXPECT_TRUE(t.has_value());
        return t ? *t : Tabela();
    }

    // Splitting at CR LF gives one entry per printed line, so tests can compare positions and
    // whole lines. A form feed does not split: it stays inside its line. The dates serve the
    // heading, as t was read beforehand.
    static QStringList texto(const Tabela &t)
    {
        ArquivoImpressao F;
        F.abrirMemoria();
        TextoJustificativa(F, {QString(), d1(), d2()}, t);
        return F.texto().split(QStringLiteral("\r\n"));
    }
};

// The item line as the report writes it.
QString linhaItem(const char *produto, const char *qtde, const char *unit, const char *subtotal, const char *operador, const char *gerente)
{
    // A full line has 5 + 20 + 3 x (6 + 1) + 2 x (12 + 1) = 72 characters. leftJustified and
    // rightJustified pad but do not cut here, so a longer text makes the line longer. The first
    // column is fixed to product 10.
    return QStringLiteral("10   ") + QString::fromUtf8(produto).leftJustified(20) + QString::fromLatin1(qtde).rightJustified(6) + QLatin1Char(' ') +
           QString::fromLatin1(unit).rightJustified(6) + QLatin1Char(' ') + QString::fromLatin1(subtotal).rightJustified(6) + QLatin1Char(' ') +
           QString::fromLatin1(operador).leftJustified(12) + QLatin1Char(' ') + QString::fromLatin1(gerente).leftJustified(12) + QLatin1Char(' ');
}

} // namespace

TEST_F(JustificativaTest, ListsTheItemsCancelledAfterProductionInCancelledTableSales)
{
    const Tabela t = ler(periodo());
    ASSERT_EQ(t.registros(), 3);
    // A missing name is filled from the other one: sale 21's first item has no operator and shows
    // GERENTE twice, its second has a blank supervisor and shows BRUNO twice. Subtotals are net: 2
    // x 10,00 = 20,00 and 1.234,50 - 0,50 = 1.234,00.
    const struct
    {
        int venda, controle, mesa;
        const char *subtotal, *operador, *gerente, *justificativa;
    } esperado[] = {{20, 70, 7, "20", "ANA", "GERENTE", "CLIENTE DESISTIU"},
                    {21, 71, 9, "1234", "GERENTE", "GERENTE", "ERRO DE LANCAMENTO"},
                    {21, 71, 9, "3", "BRUNO", "BRUNO", "ERRO DE LANCAMENTO"}};
    for (int i = 0; i < 3; ++i) {
        const auto &e = esperado[i];
        EXPECT_EQ(t.inteiro(i, QStringLiteral("CONTROLEVENDA")), e.venda) << i;
        EXPECT_EQ(t.inteiro(i, QStringLiteral("CONTROLE")), e.controle) << i;
        EXPECT_EQ(t.inteiro(i, QStringLiteral("CODIGO")), e.mesa) << i;
        EXPECT_EQ(t.dinheiro(i, QStringLiteral("SUBTOTAL")), Currency::fromString(QString::fromLatin1(e.subtotal))) << i;
        EXPECT_EQ(t.texto(i, QStringLiteral("CCI_USUOPERADOR")).trimmed(), QString::fromLatin1(e.operador)) << i;
        EXPECT_EQ(t.texto(i, QStringLiteral("CCI_USUGERENTE")).trimmed(), QString::fromLatin1(e.gerente)) << i;
        EXPECT_EQ(t.texto(i, QStringLiteral("JUS_DESCRICAO")), QString::fromLatin1(e.justificativa)) << i;
    }
}

TEST_F(JustificativaTest, TerminalOpeningAndPeriodNarrowTheReport)
{
    // -1 stands for no restriction. Opening 2 gives sale 21's two items with or without terminal
    // 1. Opening 1 gives the single item of sale 20, though the finished sale 22 has the same
    // terminal and opening. Terminal 2 and day d3 have no cancelled table sale.
    const struct
    {
        int pdv, abertura;
        QDate inicial, final;
        int linhas;
    } casos[] = {{1, 2, d1(), d2(), 2}, {1, 1, d1(), d2(), 1}, {2, -1, d1(), d2(), 0}, {-1, 2, d1(), d2(), 2},
                 {-1, -1, d2(), d2(), 2}, {-1, -1, d1(), d1(), 1}, {-1, -1, d3(), d3(), 0}};
    for (const auto &c : casos) {
        FiltroJustificativa f = periodo();
        f.pdv = c.pdv;
        f.abertura = c.abertura;
        f.inicial = c.inicial;
        f.final = c.final;
        EXPECT_EQ(ler(f).registros(), c.linhas) << c.pdv << ' ' << c.abertura << ' ' << dma(c.inicial).toStdString();
    }
}

TEST_F(JustificativaTest, TextGroupsEachSaleWithItsJustificationAndTotal)
{
    executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO) VALUES (1, 10, 0, 'DUPLO')"));
    const QStringList l = texto(ler(periodo()));
    const QString t = l.join(QLatin1Char('\n'));
    const QString traco(80, QLatin1Char('-'));
    EXPECT_TRUE(t.contains(QStringLiteral("Justificativa de Cancelamento Venda Mesa"))) << t.toStdString();
    const int i = int(l.indexOf(QStringLiteral("Data: ") + dma(d1()) + QStringLiteral(" Ctrl: 70 Nº Mesa: 7")));
    ASSERT_GT(i, 0) << t.toStdString();
    EXPECT_EQ(l[i - 3], QStringLiteral("Periodo.: ") + dma(d1()) + QStringLiteral(" a ") + dma(d2()));
    // The block from the first sale to the end of the report. The justification line is 13 + 67 =
    // 80 characters, as wide as the rules. One total closes both sales: 20,00 + 1.234,00 + 3,00 =
    // 1.257,00, with a thousands point that the item lines lack.
    const QStringList esperado = {
        QStringLiteral("Data: ") + dma(d1()) + QStringLiteral(" Ctrl: 70 Nº Mesa: 7"),
        QStringLiteral("Just. Canc.: ") + QStringLiteral("CLIENTE DESISTIU").leftJustified(67),
        traco,
        QStringLiteral("Cod. Produto             Qtde   Unit.  Subt   Operador     Aut. por     "),
        linhaItem("X-BURGUER/DUPLO", "2,000", "10,00", "20,00", "ANA", "GERENTE"),
        traco,
        QStringLiteral("Data: ") + dma(d2()) + QStringLiteral(" Ctrl: 71 Nº Mesa: 9"),
        QStringLiteral("Just. Canc.: ") + QStringLiteral("ERRO DE LANCAMENTO").leftJustified(67),
        traco,
        QStringLiteral("Cod. Produto             Qtde   Unit.  Subt   Operador     Aut. por     "),
        // No digit of a price wider than its column is lost: the line grows instead.
        QStringLiteral("10   ") + QStringLiteral("X-BURGUER/DUPLO").leftJustified(20) + QStringLiteral(" 1,000 1234,50 1234,00 ") +
            QStringLiteral("GERENTE").leftJustified(12) + QLatin1Char(' ') + QStringLiteral("GERENTE").leftJustified(12) + QLatin1Char(' '),
        linhaItem("X-BURGUER/DUPLO", "1,000", "3,00", "3,00", "BRUNO", "BRUNO"),
        traco,
        traco,
        QStringLiteral("TOTAL: 1.257,00").rightJustified(58),
        traco,
        QStringLiteral(" ") + Untfuncoes::EjectImpressora(),
    };
    ASSERT_GE(l.size(), i + esperado.size());
    for (int k = 0; k < esperado.size(); ++k)
        EXPECT_EQ(l[i + k], esperado[k]) << k;
    // Line i + 3 holds the column titles: 72 characters like an item line, 8 short of the rules.
    EXPECT_EQ(l[i + 3].size(), 72);
}

TEST_F(JustificativaTest, EmptyPeriodGivesOnlyAFormFeed)
{
    ArquivoImpressao F;
    F.abrirMemoria();
    TextoJustificativa(F, {QString(), d3(), d3()}, Tabela());
    // With no rows there is no heading either, and no blank before the form feed, unlike the end
    // of a report with sales.
    EXPECT_EQ(F.texto(), Untfuncoes::EjectImpressora());
}

TEST_F(JustificativaTest, ALongSaleIsNeverSplitAcrossPages)
{
    // Sale 20 with 70 items, then sale 21: the page breaks after sale 20, not inside it.
    for (int n = 4; n <= 73; ++n)
        item(1, d1(), 20, n, "1", "1", "20:10:00", "S", "D");
    const QStringList l = texto(ler(periodo()));
    const QString ff = Untfuncoes::EjectImpressora();
    QList<int> quebras;
    for (int k = 0; k < l.size(); ++k)
        if (l[k].contains(ff))
            quebras << k;
    ASSERT_EQ(quebras.size(), 2) << "one between the sales, one at the end";
    const int segunda = int(l.indexOf(QStringLiteral("Data: ") + dma(d2()) + QStringLiteral(" Ctrl: 71 Nº Mesa: 9")));
    // The seventy added items print alike, with blank names since quem() was not called for them,
    // so the last match is the end of sale 20.
    const int ultimaDaPrimeira = int(l.lastIndexOf(linhaItem("X-BURGUER", "1,000", "1,00", "1,00", "", "")));
    EXPECT_LT(ultimaDaPrimeira, quebras[0]);
    EXPECT_GT(segunda, quebras[0]);
    EXPECT_EQ(l.mid(quebras[0], segunda - quebras[0]).filter(QStringLiteral("Justificativa de Cancelamento Venda Mesa")).size(), 1)
        << "the header starts the second page";
}

TEST_F(JustificativaTest, ScreenRefusesBadInputAndReadsStoreOneWhateverTheCurrentStore)
{
    // Store 2 is current, yet the terminal's name and sale 21 must come from store 1; store 2's
    // own cancelled sale would bring 'OUTRA LOJA'.
    md.iLOJ_CODIGO = 2;
    const QString porta = perfil(103, 3);
    TFrmRelaJustCancVend tela;
    EXPECT_FALSE(tela.cbxLoja->isVisibleTo(&tela));

    prompter->esperarMensagem(QStringLiteral("PDV não cadastrado."));
    tela.edtPDV->setText(QStringLiteral("9"));
    emit tela.edtPDV->editingFinished();
    EXPECT_TRUE(tela.edtPDV->text().isEmpty());
    tela.edtPDV->setText(QStringLiteral("1"));
    emit tela.edtPDV->editingFinished();
    EXPECT_EQ(tela.edtPDV_DESCRICAO->text(), QStringLiteral("CAIXA 1"));

    recusarPeriodos(tela.dedInicial, tela.dedFinal, [&] { tela.btnConsultarClick(); },
                    {QStringLiteral("Data Inicial inválida"), QStringLiteral("Data Final inválida")});

    QString mostrado;
    // Set up before the click: the viewer opens during btnConsultarClick, and its text has to be
    // caught while it is open.
    lerVisualizador(mostrado);
    tela.edtAbertura->setText(QStringLiteral("2"));
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    prompter->responder(true, QStringLiteral("Confirma a impressão?"));
    tela.btnConsultarClick();
    prompter->verificarPendentes();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("ERRO DE LANCAMENTO"))) << mostrado.toStdString();
    EXPECT_FALSE(mostrado.contains(QStringLiteral("CLIENTE DESISTIU"))) << "terminal 1, opening 2 only";
    QFile impresso(porta);
    ASSERT_TRUE(impresso.open(QIODevice::ReadOnly));
    // Terminal 1 is still in edtPDV, so with opening 2 just sale 21 is left: 1.234,00 + 3,00 =
    // 1.237,00. This checks the printed file, where the lines above check the text shown.
    EXPECT_TRUE(QString::fromLatin1(impresso.readAll()).contains(QStringLiteral("TOTAL: 1.237,00")));
    const QString temporarios = md.sPathTMPRelatorio.isEmpty() ? QDir::tempPath() : md.sPathTMPRelatorio;
    EXPECT_TRUE(QFile::exists(QDir(temporarios).filePath(QStringLiteral("JustificativaCancelamento.txt")))) << "the viewed file stays";
}

TEST_F(JustificativaTest, NarrowProfileAsksBeforeWritingAndDecliningStops)
{
    perfil(103, 1);
    TFrmRelaJustCancVend tela;
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    bool viu = false;
    // Accepts the viewer as soon as it opens, since a modal dialog would otherwise hold the click,
    // and notes that it was seen.
    aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [&viu](QWidget *v) {
        viu = true;
        static_cast<QDialog *>(v)->accept();
    });
    prompter->responder(false, QStringLiteral("Este relatório é configurado para impressão em 80 colunas ou superior.\nDeseja imprimir mesmo assim?"));
    tela.btnConsultarClick();
    prompter->verificarPendentes();
    EXPECT_FALSE(viu);
    EXPECT_EQ(auditorias(), 0) << "declined before anything ran";
    // Accepted: shown, then the print question; a period without sales shows an empty report.
    tela.dedInicial->setText(dma(d3()));
    tela.dedFinal->setText(dma(d3()));
    // The answers are queued in the order of the questions: yes to the narrow printer, no to
    // printing.
    prompter->responder(true).responder(false, QStringLiteral("Confirma a impressão?"));
    tela.btnConsultarClick();
    prompter->verificarPendentes();
    EXPECT_TRUE(viu);
    EXPECT_EQ(auditorias(), 1) << "the run is audited though nothing was printed";
    // A profile that prints through Windows: the operator is told, nothing is shown.
    executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_WINDOWS = 'S' WHERE LOJ_CODIGO = 1 AND IMP_CODIGO = 1"));
    viu = false;
    prompter->esperarMensagemContendo(QStringLiteral("padrão Winapi.Windows"));
    tela.btnConsultarClick();
    prompter->verificarPendentes();
    EXPECT_FALSE(viu);
    // The count goes from 1 to 2: this run is audited too, although the report was not shown.
    EXPECT_EQ(auditorias(), 2);
}

TEST_F(JustificativaTest, ReportsMenuButton28OpensTheReport)
{
    // The menu's registrations outlive a single test, so they are emptied first, which leaves this
    // report's alone, and again at the end.
    MenuRelatorio::limpar();
    RegistrarJustificativaCancelamento();
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    TfrmMenuRelatorio menu;
    MendroBtnMenu *b = menu.findChild<MendroBtnMenu *>(QStringLiteral("btnJustCancVend"));
    ASSERT_NE(b, nullptr);
    QString aberta;
    // The report's screen opens modally inside click(), so the hook takes its name and rejects it;
    // otherwise click() would not return.
    aoAbrirModal([&aberta](QWidget *w) {
        aberta = w->objectName();
        static_cast<QDialog *>(w)->reject();
    });
    b->click();
    EXPECT_EQ(aberta, QStringLiteral("frmRelaJustCancVend"));
    MenuRelatorio::limpar();
}
