/*
 * Checks the Tabrano export, which writes one text file per day with fields separated by #,
 * against hand-made content. GerarArquivoTabrano writes the files of a period, LinhasDia gives the
 * lines of a single day, and Confirmar puts field checks, a question and the result messages
 * around the generation. The last test goes the same way through the screen. Calls that compare
 * content pass a fixed moment; those that go through Confirmar take none, so they look only at
 * file names, messages and the returned field.
 */
#include "DiariosFixture.h"

#include "exports/diarios/ArquivoDiario.h"
#include "exports/diarios/ExportacaoTabrano.h"
#include "exports/diarios/ui/TfrmExportarArquivoTabrano.h"
#include "support/Arquivos.h"
#include "support/Modal.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using ArquivoDiario::Foco;

namespace {

// Appears in the H and T lines as 20260313 and 10:20:30. With the current time instead, the
// expected bytes would differ on each run.
const QDateTime momentoTabrano(QDate(2026, 3, 13), QTime(10, 20, 30));

} // namespace

using TabranoTest = DiariosFixture;

// Compares both files byte for byte, line ends included, and makes sure that nothing else is left
// in the folder.
TEST_F(TabranoTest, TwoDaysGiveOneFileEachAsTheHandMadeFiles)
{
    const QString saida = pasta.filePath(QStringLiteral("tabrano"));
    // The folder is passed with a trailing slash here and without one in the next test, so both
    // forms have to work.
    ASSERT_TRUE(ExportacaoTabrano::GerarArquivoTabrano(1, d1(), d2(), saida + QLatin1Char('/'), momentoTabrano));
    const QByteArray dia1 =
        "H#20260310#20260313#10:20:30\r\n"
        "L#11222333000181#Centro Alimentos Ltda#Loja Centro\r\n"
        "N#0003#20260310#08:00:00#20260310#22:30:00#ANA\r\n"
        "C#0003#000101#20260310#12:01:00#000002550#000000450#000000450#F#12345678909#CLARA#0000000#### \r\n"
        "I#10#X-BURGUER 1#00000002000#000010000#000002000#000000000#000000300#000002000#000#1800#000000360#000000000#0001#00000#"
        "0000000000000000000# \r\n"
        "I#S-77#SUCO#00000001000#000010000#000001000#000000000#000000150#000001000#060#1800#000000180#000000000#0002#00000#"
        "0000000000000000000# \r\n"
        "P#01#DINHEIRO#000003000\r\n"
        "C#0003#000102#20260310#12:02:00#000004000#000000000#000000000#J#11222333000181##0000000#### \r\n"
        "I#10#X-BURGUER 1#00000001000#000040000#000004000#000000000#000000000#000004000#000#0000#000000000#000000000#0001#00000#"
        "0000000000000000000# \r\n"
        "P#01#DINHEIRO#000001000\r\n"
        "P#15#CARTAO CREDITO#000003400\r\n"
        "C#0003#000103#20260310#12:03:00#000001200#000000000#000000000#F###0000000####C\r\n"
        "I#10#X-BURGUER 1#00000001000#000012000#000001200#000000000#000000000#000001200#000#1800#000000216#000000000#0001#00000#"
        "0000000000000000000# \r\n"
        "P#01#DINHEIRO#000001200\r\n"
        "S#01#SU#0000000000001000000\r\n"
        "S#02#SA#0000000000000500000\r\n"
        "N#0005#20260310#09:00:00#20260310#22:30:00#BRUNO\r\n"
        "T#20260310#20260313#10:20:30\r\n";
    // The tax here also fixes the rounding: 18% of 7,25 is 1,305, written as 000000131, so the
    // half cent goes up.
    const QByteArray dia2 =
        "H#20260311#20260313#10:20:30\r\n"
        "L#11222333000181#Centro Alimentos Ltda#Loja Centro\r\n"
        "N#0005#20260311#08:30:00#20260311#22:30:00#BRUNO\r\n"
        "C#0005#000050#20260311#12:01:00#000000725#000000000#000000000#F###0000000#### \r\n"
        "I#S-77#SUCO#00000001000#000007250#000000725#000000000#000000000#000000725#060#1800#000000131#000000000#0001#00000#"
        "0000000000000000000# \r\n"
        "P#15#CARTAO CREDITO#000000725\r\n"
        "T#20260311#20260313#10:20:30\r\n";
    EXPECT_EQ(readAll(QDir(saida).filePath(QStringLiteral("ExpMov_11222333000181_20260310.txt"))), dia1);
    EXPECT_EQ(readAll(QDir(saida).filePath(QStringLiteral("ExpMov_11222333000181_20260311.txt"))), dia2);
    // Two days must leave two files, with no temporary or extra file beside them.
    EXPECT_EQ(QDir(saida).entryList(QDir::Files).size(), 2);
}

// Separates a day that has nothing to list from a day that does not exist for the store.
TEST_F(TabranoTest, AnOpenDayWithoutOpeningsStillHasItsFileAndADayWithoutControlRowHasNone)
{
    const QString saida = pasta.filePath(QStringLiteral("t"));
    // Six days are asked for, from d3 on, but only the first one has a control row. The others are
    // passed over without turning the result into a failure.
    ASSERT_TRUE(ExportacaoTabrano::GerarArquivoTabrano(1, d3(), d3().addDays(5), saida, momentoTabrano));
    // An empty day still has its frame: the H and L lines at the top and the closing T line.
    EXPECT_EQ(linhasArquivo(QDir(saida).filePath(QStringLiteral("ExpMov_11222333000181_20260312.txt"))),
              QStringList({QStringLiteral("H#20260312#20260313#10:20:30"), QStringLiteral("L#11222333000181#Centro Alimentos Ltda#Loja Centro"),
                           QStringLiteral("T#20260312#20260313#10:20:30")}));
    EXPECT_EQ(QDir(saida).entryList(QDir::Files).size(), 1);
    // A reversed period writes nothing and is no failure.
    ASSERT_TRUE(ExportacaoTabrano::GerarArquivoTabrano(1, d2(), d1(), pasta.filePath(QStringLiteral("r")), momentoTabrano));
    // An empty list is also what QDir gives for a folder that does not exist, so this holds
    // whether or not the folder was created.
    EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("r"))).entryList(QDir::Files).isEmpty());
}

TEST_F(TabranoTest, TheSaleDiscountSpreadsOverEveryItemRowAndAddsUpToIt)
{
    // 1,00 over three items of 1,00 (one of them cancelled): 0,33, 0,33 and what is left, 0,34.
    venda(1, d2(), 2, "F", 2, "3", "1", "2");
    // The three items have the same amount, so any difference between their shares can come only
    // from the rounding and from the remainder given to the last one.
    item(1, d2(), 2, 1, 10, "1", "1");
    item(1, d2(), 2, 2, 10, "1", "1", "18,00", "S");
    item(1, d2(), 2, 3, 10, "1", "1");
    const auto linhas = ExportacaoTabrano::LinhasDia(1, d2(), momentoTabrano);
    ASSERT_TRUE(linhas);
    QStringList partes, cancelados;
    // The day already holds a fixture sale of product S-77. The prefix I#10# keeps its row out of
    // the two lists.
    for (const QString &l : *linhas)
        if (l.startsWith(QStringLiteral("I#10#"))) {
            // Sections are counted from zero with the record letter as 0: section 7 is the item's
            // share of the discount and section 16 the cancellation mark, which is a space, not an
            // empty field, for a kept item.
            partes << l.section(QLatin1Char('#'), 7, 7);
            cancelados << l.section(QLatin1Char('#'), 16, 16);
        }
    // The cancelled second item takes its share as well. The last share is 1,00 - 0,33 - 0,33 =
    // 0,34, so the column adds up to the discount with no cent lost.
    EXPECT_EQ(partes, QStringList({QStringLiteral("000000033"), QStringLiteral("000000033"), QStringLiteral("000000034")}));
    EXPECT_EQ(cancelados, QStringList({QStringLiteral(" "), QStringLiteral("C"), QStringLiteral(" ")}));
}

TEST_F(TabranoTest, NumberFieldsKeepTheirDigitsAndSharesRoundOnce)
{
    struct Caso
    {
        const char *valor;
        int decimais, largura;
        const char *esperado;
    };
    // Numero shifts the value by the number of decimals, drops the sign and fills with zeros on
    // the left: 12.5 with two decimals is 1250, then 000001250. The width is a minimum, so
    // 123456789.12 keeps its eleven digits in a field of nine and makes the line longer.
    for (const Caso &k : {Caso{"12.5", 2, 9, "000001250"}, Caso{"-3.2", 2, 9, "000000320"}, Caso{"123456789.12", 2, 9, "12345678912"},
                          Caso{"2.4", 3, 11, "00000002400"}, Caso{"0", 4, 19, "0000000000000000000"}}) {
        SCOPED_TRACE(k.valor);
        EXPECT_EQ(ArquivoDiario::Numero(Currency::fromString(QString::fromLatin1(k.valor)), k.decimais, k.largura),
                  QString::fromLatin1(k.esperado));
    }
    // AcertaNum keeps only the digits and treats the width as a minimum too: fourteen digits
    // survive a width of 2, and a text without digits becomes all zeros.
    EXPECT_EQ(ExportacaoTabrano::AcertaNum(QStringLiteral("11.222.333/0001-81"), 2), QStringLiteral("11222333000181"));
    EXPECT_EQ(ExportacaoTabrano::AcertaNum(QStringLiteral("abc"), 3), QStringLiteral("000"));
    using ArquivoDiario::Rateio;
    // Rateio gives amount times part over total, rounded to cents: 0,05 x 1 / 2 is 0,025 and
    // becomes 0,03.
    EXPECT_EQ(Rateio(Currency(1), Currency(1), Currency(3)), Currency::fromString(QStringLiteral("0.33")));
    EXPECT_EQ(Rateio(Currency::fromString(QStringLiteral("0.05")), Currency(1), Currency(2)), Currency::fromString(QStringLiteral("0.03")));
    // A total of zero gives a share of zero instead of a division by zero, as can happen when a
    // sale's items are worth nothing.
    EXPECT_EQ(Rateio(Currency(5), Currency(1), Currency(0)), Currency());
}

// Goes through the refusals first, then a success, then two failures. The order matters because
// the store settings are changed along the way.
TEST_F(TabranoTest, ConfirmChecksTheFieldsAndTellsTheOutcome)
{
    struct Caso
    {
        const char *inicial, *final, *pasta, *mensagem;
        Foco foco;
    };
    // Each case has one wrong field, and the returned Foco names the field the screen should go
    // back to: an empty initial date, a day 32 that no month has, and a folder of blanks only.
    for (const Caso &k : {Caso{"", "11/03/2026", "C:\\", "Data inicial inválida.", Foco::Inicial},
                          Caso{"10/03/2026", "32/03/2026", "C:\\", "Data final inválida.", Foco::Final},
                          Caso{"10/03/2026", "11/03/2026", "  ", "Informe o nome do arquivo.", Foco::Arquivo}}) {
        SCOPED_TRACE(k.mensagem);
        prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        EXPECT_EQ(ExportacaoTabrano::Confirmar(QString::fromLatin1(k.inicial), QString::fromLatin1(k.final), QString::fromLatin1(k.pasta)), k.foco);
        prompter->verificarPendentes();
    }
    // The default store is exported whatever store is current.
    md.iLOJ_CODIGO = 2;
    // Without an answer queued here the confirmation question would have nobody to reply to it.
    prompter->responder(true, QStringLiteral("Confirma geração?"));
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso."));
    EXPECT_EQ(ExportacaoTabrano::Confirmar(QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"), QStringLiteral("C:\\")), Foco::Nenhum);
    EXPECT_TRUE(prompter->mensagens.back().caixaSistema) << "the system's information dialog";
    EXPECT_EQ(prompter->mensagens.back().titulo, QStringLiteral("Informação"));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("ExpMov_11222333000181_20260310.txt"))));
    // A store that is not registered, a folder that cannot be made.
    md.iLojaPadrao = 9;
    prompter->responder(true);
    prompter->esperarMensagem(QStringLiteral("Dados da loja não encontrado."));
    prompter->esperarMensagem(QStringLiteral("Erro na geração do arquivo."));
    // Marks where the messages of this run begin, so the loop below does not judge the dialogs of
    // the earlier steps.
    const size_t antes = prompter->mensagens.size();
    // Foco::Nenhum means only that no field needs correcting. It comes back after a failed
    // generation too, so success has to be read from the messages.
    EXPECT_EQ(ExportacaoTabrano::Confirmar(QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"), QStringLiteral("C:\\")), Foco::Nenhum);
    for (size_t i = antes; i < prompter->mensagens.size(); ++i)
        if (prompter->mensagens[i].texto != QStringLiteral("Aguarde, processando...")) {
            // The progress notice is left out of the check; the remaining messages of the run must
            // use the system dialog.
            EXPECT_TRUE(prompter->mensagens[i].caixaSistema) << prompter->mensagens[i].texto.toStdString();
        }
    // Back to a registered store, so that the next failure can come only from the folder.
    md.iLojaPadrao = 1;
    // A folder that cannot be made says only that the file was not generated.
    writeAll(pasta.filePath(QStringLiteral("arquivo")), "x");
    // A plain file now holds the name arquivo, so a folder with the same path cannot be created.
    prompter->responder(true);
    prompter->esperarMensagem(QStringLiteral("Erro na geração do arquivo."));
    // Only the general error is queued here, unlike the unknown store, which first gets a message
    // of its own.
    EXPECT_EQ(ExportacaoTabrano::Confirmar(QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"), QStringLiteral("C:\\arquivo")), Foco::Nenhum);
}

TEST_F(TabranoTest, TheScreenOpensOnTheDriveRootAndEnterInTheFolderConfirms)
{
    TfrmExportarArquivoTabrano tela;
    ASSERT_TRUE(tela.PopularLojas());
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Exportar Dados"));
    EXPECT_EQ(tela.edtArquivo->text(), QStringLiteral("C:\\")) << "the root of drive C:, the data folder here";
    // isHidden is asked because the form is not shown yet; isVisible would be false for any child
    // at this point.
    EXPECT_FALSE(tela.btnArquivo->isHidden()) << "the folder has a browse button";
    tela.show();
    tela.activateWindow();
    tela.dedInicial->setText(QStringLiteral("11/03/2026"));
    tela.dedFinal->setText(QStringLiteral("11/03/2026"));
    tela.edtArquivo->setText(QStringLiteral("C:\\tab"));
    tela.edtArquivo->setFocus();
    // The key press depends on the focus, which the window system may deliver late, so the test
    // waits for it before pressing Enter.
    ASSERT_TRUE(esperarFoco(tela.edtArquivo));
    prompter->responder(true);
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso."));
    tecla(&tela, Qt::Key_Return);
    prompter->verificarPendentes();
    // The typed folder C:\tab ends up as tab inside the fixture's folder.
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("tab/ExpMov_11222333000181_20260311.txt"))));
}
