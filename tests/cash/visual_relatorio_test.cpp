// The text report viewer driven offscreen: the report shown unwrapped, scrolled by 25-line steps,
// a text found (from the top again at the end), a copy saved over an existing file (in UTF-8), and printed
// (to a file in the store's reports folder).
#include "cash/ui/TfrmVisualRelatorio.h"
#include "kit/DialogoArquivo.h"
#include "support/Modal.h"
#include "support/ModuloTeste.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "sale/model/TMD.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

class VisualRelatorioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        arquivo = pasta.filePath(QStringLiteral("relatorio.txt"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A report as the text printer gets it: ISO-8859-1, CR LF, one line wider than the window.
        QByteArray texto;
        for (int i = 1; i <= 200; ++i)
            texto += QStringLiteral("LINHA %1 SANGRIA\r\n").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
        texto += QStringLiteral("FECHAMENTO DE CAIXA - OPERAÇÃO ").toLatin1() + QByteArray(150, '-') + "\r\n";
        f.write(texto);
    }
    QTemporaryDir pasta;
    QString arquivo;
    ScriptedPrompter prompter;
};

TEST_F(VisualRelatorioTest, ShowsTheLatinFileUnwrappedWithItsTitle)
{
    TfrmVisualRelatorio frm(arquivo, QStringLiteral("Fechamento de Caixa"), QStringLiteral("Cx.TXT"), false);
    frm.resize(900, 600);
    frm.show();
    EXPECT_EQ(frm.lbTitulo->text(), QStringLiteral("Fechamento de Caixa"));
    EXPECT_EQ(frm.reRelatorio->document()->blockCount(), 202); // 201 lines and the last line break
    EXPECT_FALSE(frm.reRelatorio->toPlainText().contains(QLatin1Char('\r')));
    EXPECT_TRUE(frm.reRelatorio->toPlainText().contains(QStringLiteral("OPERAÇÃO")));
    EXPECT_EQ(frm.reRelatorio->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(frm.reRelatorio->isReadOnly());
    EXPECT_GT(frm.reRelatorio->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(frm.lbMenuFiscal->text(), QStringLiteral("F12 - Menu Fiscal"));
    EXPECT_EQ(frm.btnSalvar->text(), QStringLiteral("Salvar [F5]"));
    EXPECT_EQ(frm.btnFechar->text(), QStringLiteral("Fechar [F7]"));
}

TEST_F(VisualRelatorioTest, ArrowsScrollTwentyFiveLinesAndTouchShowsNoScrollBar)
{
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch);
        TfrmVisualRelatorio frm(arquivo, QStringLiteral("R"), QStringLiteral("R.TXT"), touch);
        frm.resize(900, 600);
        frm.show();
        EXPECT_EQ(frm.reRelatorio->verticalScrollBarPolicy(), touch ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
        QScrollBar *b = frm.reRelatorio->verticalScrollBar();
        ASSERT_GT(b->maximum(), 60);
        EXPECT_EQ(b->value(), 0);
        frm.btnDescer->click();
        frm.btnDescer->click();
        EXPECT_EQ(b->value(), 50);
        EXPECT_EQ(frm.reRelatorio->cursorForPosition(QPoint(5, 5)).block().text(), QStringLiteral("LINHA 051 SANGRIA"));
        frm.btnSubir->click();
        EXPECT_EQ(b->value(), 25);
        frm.btnSubir->click();
        frm.btnSubir->click();
        EXPECT_EQ(b->value(), 0);
    }
}

TEST_F(VisualRelatorioTest, FindSelectsEachOccurrenceThenStartsOverAndTellsWhatIsMissing)
{
    TfrmVisualRelatorio frm(arquivo, QStringLiteral("R"), QStringLiteral("R.TXT"), false);
    frm.resize(900, 600);
    frm.show();
    frm.edLocalizar->setText(QStringLiteral("LINHA 15"));
    // LINHA 150 to 159.
    for (int i = 0; i < 10; ++i) {
        frm.btnLocalizar->click();
        EXPECT_EQ(frm.reRelatorio->textCursor().block().text(), QStringLiteral("LINHA 15%1 SANGRIA").arg(i));
    }
    frm.btnLocalizar->click();
    EXPECT_EQ(frm.reRelatorio->textCursor().block().text(), QStringLiteral("LINHA 150 SANGRIA"));
    EXPECT_EQ(frm.reRelatorio->textCursor().selectedText(), QStringLiteral("LINHA 15"));

    prompter.esperarMensagem(QStringLiteral("Texto não encontrado: SUPRIMENTO"));
    EXPECT_FALSE(frm.Localizar(QStringLiteral("SUPRIMENTO")));
}

TEST_F(VisualRelatorioTest, SavingReplacesAnExistingFileAndAFailureIsTold)
{
    TfrmVisualRelatorio frm(arquivo, QStringLiteral("R"), QStringLiteral("Cx 2026.TXT"), false);
    const QString destino = pasta.filePath(QStringLiteral("copia.TXT"));
    {
        QFile velho(destino);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("relatório antigo");
    }
    ASSERT_TRUE(frm.SalvarComo(destino));
    // The printer's file stays as it was; the copy is the text as shown, in UTF-8 with line feeds,
    // so "OPERAÇÃO" reads right on the store's computer.
    QFile a(arquivo), c(destino);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    const QByteArray origem = a.readAll(), copia = c.readAll();
    EXPECT_TRUE(origem.contains("OPERA\xc7\xc3O")) << "the printer's file keeps its code page";
    EXPECT_EQ(copia, QString::fromLatin1(origem).remove(QLatin1Char('\r')).toUtf8());
    EXPECT_TRUE(copia.contains("OPERAÇÃO"));
    EXPECT_FALSE(copia.contains('\r'));

    prompter.esperarMensagemContendo(QStringLiteral("Problemas ao gerar o arquivo Cx 2026.TXT, motivo "));
    EXPECT_FALSE(frm.SalvarComo(pasta.filePath(QStringLiteral("nao/existe/copia.TXT"))));
}

// "Salvar [F5]" proposes the store's reports folder (in the data folder, never the program's) and,
// once saved, tells the operator where the file went.
TEST_F(VisualRelatorioTest, SavingProposesTheStoresReportsFolderAndSaysWhereTheFileWent)
{
    TestDatabase db;
    TMD md;
    const QString dados = pasta.filePath(QStringLiteral("dados"));
    ASSERT_TRUE(QDir().mkpath(dados));
    abrirModuloTeste(md, db, dados);
    md.sPathTMPRelatorio = dados + QStringLiteral("/Relatorios/");
    md.sPathExecApli = pasta.filePath(QStringLiteral("programa")) + QLatin1Char('/');
    // the program's own file dialog, as the start fills it in
    Untfuncoes::GanchosArquivo::instancia().escolher = &Untfuncoes::EscolherArquivoNaTela;
    TfrmVisualRelatorio frm(arquivo, QStringLiteral("R"), QStringLiteral("Cx 2026.TXT"), false);
    QString proposta;
    const QString destino = dados + QStringLiteral("/Relatorios/Cx 2026.TXT");
    aoAbrirModal(QStringLiteral("dlgArquivoMoldura"), [&](QWidget *w) {
        auto *dlg = w->findChild<QFileDialog *>(QStringLiteral("dlgArquivo"));
        ASSERT_NE(dlg, nullptr);
        proposta = dlg->directory().absolutePath();
        dlg->selectFile(destino);
        static_cast<QDialog *>(dlg)->accept(); // QDialog::accept is public; it runs the file dialog's own
    });
    prompter.esperarMensagem(QStringLiteral("Arquivo salvo em:\r") + QDir::toNativeSeparators(destino));
    tecla(&frm, Qt::Key_F5);
    EXPECT_EQ(proposta, QDir(dados + QStringLiteral("/Relatorios")).absolutePath());
    EXPECT_TRUE(QFile::exists(destino));
    EXPECT_FALSE(QDir(md.sPathExecApli).exists()) << "nothing went to the program's folder";
    Untfuncoes::GanchosArquivo::instancia().escolher = {};
    TMDCore::makeCurrent(nullptr);
}

// Printing to a file proposes the report's bare name in the store's reports folder (not Qt's
// print.pdf in the home folder, nor a caller's "C:\" folder) and, once printed, tells the operator where the file went.
TEST_F(VisualRelatorioTest, PrintingToAFileProposesTheReportsFolderAndSaysWhereTheFileWent)
{
    TestDatabase db;
    TMD md;
    const QString dados = pasta.filePath(QStringLiteral("dados"));
    ASSERT_TRUE(QDir().mkpath(dados));
    abrirModuloTeste(md, db, dados);
    md.sPathTMPRelatorio = dados + QStringLiteral("/Relatorios/");
    md.sPathExecApli = pasta.filePath(QStringLiteral("programa")) + QLatin1Char('/');
    // a caller's Windows name keeps only its bare name
    TfrmVisualRelatorio frm(arquivo, QStringLiteral("R"), QStringLiteral("C:\\Cx 2026.TXT"), false);
    const QString destino = dados + QStringLiteral("/Relatorios/Cx 2026.pdf");
    QString proposta;
    aoAbrirModal(QStringLiteral("dlgImprimirMoldura"), [&](QWidget *w) {
        auto *dlg = w->findChild<QPrintDialog *>(QStringLiteral("dlgImprimir"));
        ASSERT_NE(dlg, nullptr);
        auto *saidas = dlg->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *nome = dlg->findChild<QLineEdit *>(QStringLiteral("filename"));
        ASSERT_TRUE(saidas && nome);
        saidas->setCurrentIndex(saidas->count() - 1); // the file output, as the operator picks it
        proposta = nome->text();
        static_cast<QDialog *>(dlg)->accept();
    });
    prompter.esperarMensagem(QStringLiteral("Arquivo salvo em:\r") + QDir::toNativeSeparators(destino));
    tecla(&frm, Qt::Key_F6);
    EXPECT_EQ(proposta, destino);
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    EXPECT_FALSE(QDir(md.sPathExecApli).exists()) << "nothing went to the program's folder";
    TMDCore::makeCurrent(nullptr);
}

TEST_F(VisualRelatorioTest, PrintsTheWholeReport)
{
    TfrmVisualRelatorio frm(arquivo, QStringLiteral("R"), QStringLiteral("R.TXT"), false);
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    frm.Imprimir(impressora);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dados = f.readAll();
    EXPECT_TRUE(dados.startsWith("%PDF"));
    // 201 lines do not fit one page.
    EXPECT_GE(dados.count("/Type /Page\n") + dados.count("/Type /Page\r") + dados.count("/Type /Page "), 2);
}

} // namespace
