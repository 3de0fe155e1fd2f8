/*
 * Checks the file with one line per payment, mostly by calling ExportacaoFinalizadores::Confirmar
 * with dates and a file name as typed, and once through the screen. The replies and messages are
 * scripted on the prompter before the call, because Confirmar asks and tells while it runs.
 * Afterwards the tests look at the returned Foco, which names the field to go back to, and at the
 * file on disk.
 */
#include "DiariosFixture.h"

#include "exports/diarios/ExportacaoFinalizadores.h"
#include "exports/diarios/ui/TfrmExportarArquivoFinalizadores.h"
#include "support/Arquivos.h"
#include "support/Modal.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using ArquivoDiario::Foco;

using FinalizadoresTest = DiariosFixture;

TEST_F(FinalizadoresTest, TwoDaysGiveOneLinePerPaymentAsTheHandMadeFile)
{
    // The folder saida does not exist yet; the export has to make it.
    const QString arquivo = pasta.filePath(QStringLiteral("saida/FIN.csv"));
    prompter->responder(true, QStringLiteral("Confirma a geração do arquivo?"));
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso em \r") + pasta.filePath(QStringLiteral("saida/")) +
                              QStringLiteral("\rFIN.csv"));
    EXPECT_EQ(ExportacaoFinalizadores::Confirmar(QStringLiteral("10/03/2026"), QStringLiteral("11/03/2026"), arquivo), Foco::Nenhum);
    prompter->verificarPendentes();
    // Sale 2 was paid in two ways and takes two lines that repeat its totals. The cancelled sale 3
    // is written with S, while the open sale 4 and store 2 are missing. Totals have two decimals,
    // but the payment amount has only those it needs: 30 beside 7,25.
    const QByteArray esperado =
        "Cod.Frq;Cod.Loja;Data;Controle;Num.Serie ECF;COO;NFC-e/CF-e;PDV;Abertura;Cancelada;Total Venda;Troco;Gorjeta;Seq.Fina;"
        "Cod.Fina;Nome Finalizador;Valor;NSU;\r\n"
        "77;0105;10032026;1;BE0001;000101;;1;1;N;25,50;4,50;0,00;1;1;DINHEIRO;30;;\r\n"
        "77;0105;10032026;2;BE0001;000102;456;1;1;N;40,00;0,00;4,00;1;1;DINHEIRO;10;;\r\n"
        "77;0105;10032026;2;BE0001;000102;456;1;1;N;40,00;0,00;4,00;2;3;CARTAO CREDITO;34;000123;\r\n"
        "77;0105;10032026;3;BE0001;000103;;1;1;S;12,00;0,00;0,00;1;1;DINHEIRO;12;;\r\n"
        "77;0105;11032026;1;BE0002;000050;;2;1;N;7,25;0,00;0,00;1;3;CARTAO CREDITO;7,25;;\r\n";
    EXPECT_EQ(readAll(arquivo), esperado);
}

TEST_F(FinalizadoresTest, AnotherStoreChangesTheSalesButNotTheCodes)
{
    // Store 2 has the codes 88 and 0200, yet the line still begins with 77;0105: the store number
    // selects the sales, not the codes. The mixed case of .Csv also shows that the extension is
    // accepted in either case.
    md.iLOJ_CODIGO = 2;
    const QString arquivo = pasta.filePath(QStringLiteral("FIN2.Csv"));
    prompter->responder(true);
    prompter->esperarMensagemContendo(QStringLiteral("Arquivo gerado com sucesso em"));
    EXPECT_EQ(ExportacaoFinalizadores::Confirmar(QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"), arquivo), Foco::Nenhum);
    EXPECT_EQ(linhasArquivo(arquivo), QStringList({ExportacaoFinalizadores::Cabecalho, QStringLiteral("77;0105;10032026;1;BE0001;000101;;1;1;N;100,00;0,00;0,00;1;1;DINHEIRO;100;;")}));
}

TEST_F(FinalizadoresTest, ChecksComeBeforeTheQuestionAndNothingIsWrittenWhenRefused)
{
    // pergunta tells whether the case gets as far as the question. The dates and the empty name
    // are refused before it, the extension and the period without movement after a "yes".
    struct Caso
    {
        const char *inicial, *final, *arquivo, *mensagem;
        Foco foco;
        bool pergunta;
    };
    const QString txt = pasta.filePath(QStringLiteral("nova/FIN.txt"));
    const QString vazio = pasta.filePath(QStringLiteral("vazio.csv"));
    // A null file name stands for the .txt path and an empty one for vazio.csv, since both paths
    // depend on the temporary folder and are known only at run time. The single blank is passed on
    // as it is, to be refused as a missing name.
    for (const Caso &k : {Caso{"31/02/2026", "11/03/2026", "x.csv", "Data inicial inválida.", Foco::Inicial, false},
                          Caso{"10/03/2026", "", "x.csv", "Data final inválida.", Foco::Final, false},
                          Caso{"10/03/2026", "11/03/2026", " ", "Informe o nome do arquivo.", Foco::Arquivo, false},
                          Caso{"10/03/2026", "11/03/2026", nullptr,
                               "Extensão do Arquivo Inválida. Para gerar o arquivo corretamente, informe o nome do arquivo seguido por .CSV",
                               Foco::Arquivo, true},
                          Caso{"01/01/2026", "31/01/2026", "", "Período sem movimentação.", Foco::Nenhum, true}}) {
        SCOPED_TRACE(k.mensagem);
        const QString nome = k.arquivo ? QString::fromLatin1(k.arquivo) : txt;
        if (k.pergunta)
            prompter->responder(true);
        // The reply is queued only for cases that reach the question, and the message is read as
        // UTF-8 because of its accents.
        prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        EXPECT_EQ(ExportacaoFinalizadores::Confirmar(QString::fromLatin1(k.inicial), QString::fromLatin1(k.final), nome.isEmpty() ? vazio : nome), k.foco);
        prompter->verificarPendentes();
    }
    // The folder is made before the extension is looked at; the file never.
    EXPECT_TRUE(QFileInfo(pasta.filePath(QStringLiteral("nova"))).isDir());
    // Both a wrong extension and a period without sales must end before the file is created, so
    // not even one with just the header is left behind.
    EXPECT_FALSE(QFile::exists(txt));
    EXPECT_FALSE(QFile::exists(vazio));
    // "Não" to the question ends it there.
    prompter->responder(false);
    EXPECT_EQ(ExportacaoFinalizadores::Confirmar(QStringLiteral("10/03/2026"), QStringLiteral("11/03/2026"), vazio), Foco::Nenhum);
    EXPECT_FALSE(QFile::exists(vazio));
}

TEST_F(FinalizadoresTest, AFolderThatCannotBeMadeIsToldAndNothingIsWritten)
{
    // A plain file already has the name that the folder would need, so the folder cannot be
    // created. The returned focus is still Nenhum: the user gets the message and is sent to no
    // field.
    writeAll(pasta.filePath(QStringLiteral("ocupado")), "x");
    prompter->responder(true);
    prompter->esperarMensagemContendo(QStringLiteral("Não foi possível criar o seguinte diretório: "));
    EXPECT_EQ(ExportacaoFinalizadores::Confirmar(QStringLiteral("10/03/2026"), QStringLiteral("11/03/2026"), pasta.filePath(QStringLiteral("ocupado/FIN.csv"))),
              Foco::Nenhum);
}

TEST_F(FinalizadoresTest, TheScreenProposesANameOfTheMomentAndConfirmsWithF5)
{
    TfrmExportarArquivoFinalizadores tela;
    ASSERT_TRUE(tela.PopularLojas());
    tela.show();
    // Offered in the store's export folder.
    const QString exportacao = QDir::toNativeSeparators(pasta.path() + QStringLiteral("/exportacao/"));
    // The name holds the current time, so only its beginning and end are compared here. The full
    // pattern is checked below with a fixed moment, where 14:05:09 becomes 140509.
    EXPECT_TRUE(tela.edtArquivo->text().startsWith(exportacao + QStringLiteral("FinalizadoresVenda_")));
    EXPECT_TRUE(tela.edtArquivo->text().endsWith(QStringLiteral(".csv")));
    EXPECT_EQ(tela.edtArquivo->maxLength(), 255);
    EXPECT_EQ(ExportacaoFinalizadores::NomePadrao(QDateTime(QDate(2026, 3, 10), QTime(14, 5, 9))),
              exportacao + QStringLiteral("FinalizadoresVenda_20260310_140509.csv"));
    tela.dedInicial->setText(QStringLiteral("10/03/2026"));
    tela.dedFinal->setText(QStringLiteral("10/03/2026"));
    // "C:\" is the data folder of this installation.
    tela.edtArquivo->setText(QStringLiteral("C:\\exp\\FIN.csv"));
    prompter->responder(true);
    prompter->esperarMensagemContendo(QStringLiteral("Arquivo gerado com sucesso em"));
    tecla(&tela, Qt::Key_F5);
    prompter->verificarPendentes();
    // Five lines: the header and the four payments of 10/03, one for sale 1, two for sale 2 and
    // one for the cancelled sale 3.
    EXPECT_EQ(linhasArquivo(pasta.filePath(QStringLiteral("exp/FIN.csv"))).size(), 5);
}
