// Printer profiles from the database, opening jobs (direct or print manager), retry questions,
// and the print-manager stand-in taking a job.
#include "ImpressaoFixture.h"
#include "TextoTeste.h"

#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
// Turns character codes into the text of a printer command: {27, 33, 32} becomes ESC, "!" and a
// blank. Written as numbers, the commands can be compared with the codes of the profile.
QString esc(std::initializer_list<int> codigos)
{
    QString s;
    for (int c : codigos)
        s += QChar(c);
    return s;
}
} // namespace

using ImpressoraBanco = ImpressaoFixture;

// The profile depends on both the report and the terminal. Printer 3 serves reports 1 and 74 on
// terminal 1, while printer 4 belongs to terminal 2 and must not be found from here.
TEST_F(ImpressoraBanco, PerfilDoDocumentoNesteTerminal)
{
    instalarImpressora(3, 1, QStringLiteral("LPT1"), {1, 74});
    instalarImpressora(4, 2, QStringLiteral("COM2"), {8});
    tImpressora p;
    // Set beforehand to show that loading a profile leaves this field as the caller had it; the
    // last check on p confirms it.
    p.Gaveta = QStringLiteral("mantida");
    Untfuncoes::DadosImpressora(74, p);
    EXPECT_EQ(p.Porta, QStringLiteral("LPT1"));
    EXPECT_TRUE(p.ImpressoraSelecionada);
    EXPECT_EQ(p.Termica, QStringLiteral("S"));
    EXPECT_EQ(p.TipoColuna, 2);
    EXPECT_EQ(p.AExpandido, esc({27, 33, 32}));
    EXPECT_EQ(p.CMDGuilhotina, esc({29, 86, 1}));
    EXPECT_EQ(p.AjusteBobina, 2);
    EXPECT_TRUE(p.PausaImpressao);
    EXPECT_FALSE(p.ImpWindows);
    EXPECT_EQ(p.ImpArquivo, QStringLiteral("modelo.rep"));
    EXPECT_TRUE(p.ImpPreview);
    EXPECT_EQ(p.Gaveta, QStringLiteral("mantida"));

    // Report 8 has a printer only on terminal 2; report 19 none at all.
    for (int rel : {8, 19}) {
        // A fresh profile for each report, since values left from the earlier lookup would hide
        // that nothing was found. The call reports no printer through an empty port and the unset
        // flag.
        tImpressora q;
        Untfuncoes::DadosImpressora(rel, q);
        EXPECT_TRUE(q.Porta.isEmpty()) << rel;
        EXPECT_FALSE(q.ImpressoraSelecionada) << rel;
    }
}

TEST_F(ImpressoraBanco, ComandoMalDigitadoDeixaODocumentoSemImpressora)
{
    instalarImpressora(3, 1, QStringLiteral("LPT1"), {1});
    // Commands are stored as character codes separated by commas, and "E" is not a number. One bad
    // command is enough to reject the whole profile, including the port, which was valid.
    executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_ANEGRITO = '27,E' WHERE IMP_CODIGO = 3"));
    tImpressora p;
    Untfuncoes::DadosImpressora(1, p);
    EXPECT_TRUE(p.Porta.isEmpty());
    EXPECT_FALSE(p.ImpressoraSelecionada);
}

TEST_F(ImpressoraBanco, SaidaDiretaOuArquivoDoGerenciadorPelaConfiguracao)
{
    const QString porta = caminho(QStringLiteral("porta.prn"));
    // Only "N" turns the print manager off, whatever its case and with blanks around it allowed.
    // An empty setting counts as on, just like "S".
    const std::pair<const char *, bool> casos[] = {{"", true}, {"S", true}, {" n ", false}, {"N", false}};
    for (const auto &[valor, gerenciador] : casos) {
        definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QString::fromLatin1(valor));
        // Both possible outputs are removed before each round; a job or port file left from the
        // previous value would otherwise upset the count and the existence checks below.
        QDir(Untfuncoes::PastaGerenciadorImpressao()).removeRecursively();
        QFile::remove(porta);
        ArquivoImpressao F;
        ASSERT_TRUE(Untfuncoes::AbrirImpressao(F, porta, true, 1)) << valor;
        int linha = 0;
        // Going from row 0 to row 1 writes the line end before the text, and none follows it,
        // which is why the expected bytes are "\r\nTESTE".
        Untfuncoes::Say(1, 0, linha, F, QStringLiteral("TESTE"));
        // The job has to be closed before the folder is listed, because its .txt name appears only
        // then.
        F.fechar();
        const QStringList trabalhos = QDir(Untfuncoes::PastaGerenciadorImpressao()).entryList({QStringLiteral("*.txt")}, QDir::Files);
        if (gerenciador) {
            ASSERT_EQ(trabalhos.size(), 1) << valor;
            EXPECT_TRUE(trabalhos.at(0).startsWith(QStringLiteral("impPDV001-"))) << trabalhos.at(0).toStdString();
            // A job for the manager starts with a line of its own, holding the port, a semicolon
            // and the last argument of AbrirImpressao. What follows is byte for byte what the
            // direct output below writes.
            EXPECT_EQ(ler(F.nomeArquivo), (porta + QStringLiteral(";1\r\n\r\nTESTE")).toLatin1());
            EXPECT_FALSE(QFile::exists(porta));
        } else {
            EXPECT_TRUE(trabalhos.isEmpty()) << valor;
            EXPECT_EQ(ler(porta), QByteArray("\r\nTESTE"));
        }
    }
}

TEST_F(ImpressoraBanco, PortaQueNaoAbrePerguntaAteONao)
{
    // Direct output is needed here: with the manager on, opening only creates a file in its
    // folder, and a bad port would go unnoticed at this point.
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("N"));
    const QString texto = QStringLiteral("Abertura da Gaveta.\rImpressora desligada ou sem papel. Tentar novamente?");
    // The first answer asks for another try and the second gives up, so the port is tried twice.
    // The question is the caller's text, a CR and the fixed sentence.
    prompter.responder(true, texto).responder(false, texto);
    ArquivoImpressao F;
    EXPECT_FALSE(Untfuncoes::AbrirImpressao(F, QStringLiteral("/sem/pasta/porta"), true, 0, QStringLiteral("Abertura da Gaveta.")));
    EXPECT_EQ(prompter.perguntas.size(), 2);
    EXPECT_FALSE(F.aberto());
    // Without asking, the failure is silent.
    prompter.limpar();
    EXPECT_FALSE(Untfuncoes::AbrirImpressao(F, QStringLiteral("/sem/pasta/porta"), false, 0));
    EXPECT_TRUE(prompter.perguntas.isEmpty());
    // An empty port fails at once, without a question even though asking is allowed, since trying
    // again could not help.
    EXPECT_FALSE(Untfuncoes::AbrirImpressao(F, QString(), true, 0));
    EXPECT_TRUE(prompter.perguntas.isEmpty());
}

TEST_F(ImpressoraBanco, ImpressoraDualNaoProntaPerguntaNaSaidaDireta)
{
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("N"));
    int consultas = 0;
    // The check answers "not ready" the first time and "ready" from the second on, so one yes to
    // the question is enough for the opening to succeed.
    Untfuncoes::registrarVerificacaoDual([&] { return ++consultas > 1; });
    prompter.responder(true, QStringLiteral("Impressora desligada, sem papel ou off-line. Tentar novamente?"));
    ArquivoImpressao F;
    EXPECT_TRUE(Untfuncoes::AbrirImpressao(F, caminho(QStringLiteral("dual.prn")), true, 1));
    // The registered lambda refers to the local consultas, so it has to be removed before the test
    // ends; a later opening would otherwise call it with a dead reference.
    Untfuncoes::registrarVerificacaoDual({});
    EXPECT_EQ(consultas, 2);
}

TEST_F(ImpressoraBanco, ImprimirArquivoEmDuasViasComGuilhotinaEAvanco)
{
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("N"));
    tImpressora p;
    // The "file:" prefix sends the print to the path that follows it, which lets the test read
    // back the exact bytes.
    p.Porta = QStringLiteral("file:") + caminho(QStringLiteral("vias.txt"));
    p.CMDGuilhotina = QStringLiteral("<C>");
    p.AjusteBobina = 1;
    EXPECT_TRUE(Untfuncoes::ImprimirArquivo(p, {QStringLiteral("A"), QStringLiteral("B")}, false, 2));
    // The line counter keeps counting across copies: each copy starts on a new line, after the
    // selection of the profile's character table.
    EXPECT_EQ(ler(caminho(QStringLiteral("vias.txt"))),
              QByteArray("\x1bt\x02\r\nA\r\nB\r\n<C>\r\n\r\n" "\x1bt\x02\r\nA\r\nB\r\n<C>\r\n\r\n"));
    // Neither call prints anything, yet both return true: this one because of its third argument,
    // the next because it asks for zero copies. The missing "X" in the file shows it.
    EXPECT_TRUE(Untfuncoes::ImprimirArquivo(p, {QStringLiteral("X")}, true, 3));
    EXPECT_TRUE(Untfuncoes::ImprimirArquivo(p, {QStringLiteral("X")}, false, 0));
    EXPECT_EQ(ler(caminho(QStringLiteral("vias.txt"))).count('X'), 0);

    // Lines wider than the profile's 40 columns, with blanks or with a command's bytes, go whole.
    const QString larga = QStringLiteral("TESTE DE IMPRESSAO - 14/05/2026 10:00:00 - LINHA LARGA");
    // The string has 48 characters, of which 44 are printable and four belong to the commands. It
    // is over 40 by either count, so cutting it would lose the closing command.
    const QString comando = QStringLiteral("\x1b") + QStringLiteral("E") + QString(44, QLatin1Char('N')) + QStringLiteral("\x1b") + QStringLiteral("F");
    // Without a cut command and with an adjustment of -1, the job ends right after its last line,
    // with no line end or feed behind it.
    p.CMDGuilhotina.clear();
    p.AjusteBobina = -1;
    // The copies printed above must not remain in the file, as the next comparison is with this
    // job's bytes alone.
    QFile::remove(caminho(QStringLiteral("vias.txt")));
    EXPECT_TRUE(Untfuncoes::ImprimirArquivo(p, {larga, comando}, false, 1));
    EXPECT_EQ(ler(caminho(QStringLiteral("vias.txt"))), QByteArray("\x1bt\x02\r\n") + larga.toLatin1() + "\r\n" + comando.toLatin1());
}

TEST_F(ImpressoraBanco, PaginaDeTesteDaImpressora)
{
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("N"));
    // The printer gets no reports at all: the test page finds it by terminal and printer code, so
    // it can be tried before any document is assigned to it.
    instalarImpressora(3, 1, caminho(QStringLiteral("teste.prn")), {});
    prompter.esperarMensagem(QStringLiteral("Fim do Teste.")).esperarMensagem(QStringLiteral("Sem porta definida."));
    Untfuncoes::TestarImpressora(1, 3);
    // Latin-1 maps each byte to the character with the same code, so control bytes survive and can
    // be compared with the strings from esc().
    const QString saida = QString::fromLatin1(ler(caminho(QStringLiteral("teste.prn"))));
    // Only the beginning is compared because what follows the title changes from run to run.
    EXPECT_TRUE(saida.startsWith(esc({27, 't', 2}) + QStringLiteral("\r\nTESTE DE IMPRESSAO - "))) << saida.toStdString();
    // The sample word has to stand between the commands that switch expanded print on and off;
    // without the second, the rest of the page would come out expanded too.
    EXPECT_TRUE(saida.contains(esc({27, 33, 32}) + QStringLiteral("Expandido") + esc({27, 33, 0})));
    EXPECT_TRUE(saida.contains(QStringLiteral("\r\ne porque a impressao foi bem sucedida!\r\n")));
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Fim do Teste.")});

    prompter.limpar();
    Untfuncoes::TestarImpressora(2, 3); // not installed on terminal 2
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Sem porta definida.")});
}

// The stand-in of the print manager takes the job the program left and prints it.
TEST_F(ImpressoraBanco, GerenciadorImprimeOTrabalhoEApagaSoDepois)
{
    // The program is built apart from these tests and found through the environment. If it is not
    // there, the test is skipped and not failed.
    const QString programa = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("gerenciador-impressao"));
    if (!QFile::exists(programa))
        GTEST_SKIP() << "gerenciador-impressao not built (MENDRO_PLATFORM_DIR)";
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("S"));
    const QString saida = caminho(QStringLiteral("impressora.txt"));
    ArquivoImpressao F;
    ASSERT_TRUE(Untfuncoes::AbrirImpressao(F, QStringLiteral("file:") + saida, true, 0));
    int linha = 0;
    Untfuncoes::Say(1, 0, linha, F, QStringLiteral("Ação"));
    Untfuncoes::Say(2, 0, linha, F, esc({29, 86, 1}));
    F.fechar();
    ArquivoImpressao G; // a second job, to a printer that is not there
    // Opening succeeds although the target folder does not exist, because only the manager's file
    // is created now. The error comes up later, when the manager tries to deliver the job.
    ASSERT_TRUE(Untfuncoes::AbrirImpressao(G, caminho(QStringLiteral("sem/pasta.txt")), true, 0));
    // linha still carries the count of the first job; that does not matter here, as the contents
    // of this second job are never compared.
    Untfuncoes::Say(1, 0, linha, G, QStringLiteral("perdido?"));
    G.fechar();

    QProcess p;
    // The --uma-vez option makes the manager end by itself, without which the wait below would run
    // into its limit.
    p.start(programa, {QStringLiteral("--pasta"), Untfuncoes::PastaGerenciadorImpressao(), QStringLiteral("--uma-vez"),
                       QStringLiteral("--intervalo"), QStringLiteral("50")});
    ASSERT_TRUE(p.waitForFinished(15000)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 1) << "the job of the missing printer stays";
    // The text arrives in Latin-1, with "ç" as E7 and "ã" as E3, and the cut command arrives
    // unchanged as 1D 56 01. The job's first line, which names the port, is not printed.
    EXPECT_EQ(ler(saida), QByteArray("\r\nA\xe7\xe3o\r\n\x1dV\x01"));
    EXPECT_FALSE(QFile::exists(F.nomeArquivo));
    // A job that could not be delivered keeps its file, so it is not lost and can be tried again;
    // only the printed one was deleted.
    EXPECT_TRUE(QFile::exists(G.nomeArquivo));
}

// The print manager sends a port to the output its configuration names: here LPT1 to a network
// printer listening on loopback.
TEST_F(ImpressoraBanco, GerenciadorEnviaAPortaConfiguradaParaAImpressoraDeRede)
{
    const QString programa = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("gerenciador-impressao"));
    if (!QFile::exists(programa))
        GTEST_SKIP() << "gerenciador-impressao not built (MENDRO_PLATFORM_DIR)";
    QTcpServer servidor;
    // No port number is given, so the system picks a free one and runs side by side cannot
    // collide. The number is then written into the configuration, which is why listening comes
    // first.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    QFile ini(caminho(QStringLiteral("gerenciador.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Portas]\nLPT1=tcp://127.0.0.1:%1\n").arg(servidor.serverPort()).toLatin1());
    // Closing writes the buffered text to disk before the other process reads the file.
    ini.close();

    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QString());
    ArquivoImpressao F;
    // The program knows only the name LPT1; the network address is known just to the manager
    // through its configuration.
    ASSERT_TRUE(Untfuncoes::AbrirImpressao(F, QStringLiteral("LPT1"), true, 0));
    int linha = 0;
    Untfuncoes::Say(1, 0, linha, F, QStringLiteral("SENHA: 12"));
    F.fechar();

    QProcess p;
    p.start(programa, {QStringLiteral("--pasta"), Untfuncoes::PastaGerenciadorImpressao(), QStringLiteral("--config"), ini.fileName(),
                       QStringLiteral("--uma-vez"), QStringLiteral("--intervalo"), QStringLiteral("50")});
    ASSERT_TRUE(servidor.waitForNewConnection(15000)) << p.readAllStandardError().toStdString();
    QTcpSocket *s = servidor.nextPendingConnection();
    QByteArray recebido;
    // Data may still be waiting after the other side has closed the connection, so the loop goes
    // on until the socket is both disconnected and empty. Stopping at the disconnection alone
    // could lose the end of the job.
    while (s->state() == QAbstractSocket::ConnectedState || s->bytesAvailable() > 0) {
        // Three seconds without new data end the loop, so a connection that stays open cannot hang
        // the test.
        if (s->bytesAvailable() == 0 && !s->waitForReadyRead(3000))
            break;
        recebido += s->readAll();
    }
    ASSERT_TRUE(p.waitForFinished(15000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(recebido, QByteArray("\r\nSENHA: 12"));
    EXPECT_FALSE(QFile::exists(F.nomeArquivo));
}

TEST_F(ImpressoraBanco, TrabalhoAbandonadoNaoFicaParaOGerenciador)
{
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("S"));
    QString nome;
    {
        ArquivoImpressao F;
        ASSERT_TRUE(Untfuncoes::AbrirImpressao(F, QStringLiteral("LPT1"), true, 0));
        // The name is copied because F is destroyed at the end of this block, before the last
        // checks use it.
        nome = F.nomeArquivo;
        int linha = 0;
        Untfuncoes::Say(1, 0, linha, F, QStringLiteral("metade do cupom"));
        EXPECT_FALSE(QFile::exists(nome)) << "the final name appears only when the job is whole";
        EXPECT_TRUE(QFile::exists(nome + QStringLiteral(".tmp")));
    } // a write error would leave the writer here without closing
    // Leaving the block without fechar() drops the job: neither the final nor the temporary file
    // remains, so half a receipt can never reach the manager.
    EXPECT_FALSE(QFile::exists(nome));
    EXPECT_FALSE(QFile::exists(nome + QStringLiteral(".tmp")));
}

// A job paused half-way (a question on the screen, a slow query) and one cut by a crash of its
// writer are never printed, and the manager never deletes a file still being written.
TEST_F(ImpressoraBanco, TrabalhoCortadoNoMeioNuncaEImpresso)
{
    const QString programa = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("gerenciador-impressao"));
    if (!QFile::exists(programa))
        GTEST_SKIP() << "gerenciador-impressao not built (MENDRO_PLATFORM_DIR)";
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("S"));
    const QString pasta = Untfuncoes::PastaGerenciadorImpressao();
    const QString saida = caminho(QStringLiteral("rolo.txt"));
    // Runs the manager as its own process for a single pass and expects exit code 0 each time, so
    // unfinished files in the folder must not count as failed jobs.
    const auto rodarGerenciador = [&] {
        QProcess p;
        p.start(programa, {QStringLiteral("--pasta"), pasta, QStringLiteral("--uma-vez"), QStringLiteral("--intervalo"),
                           QStringLiteral("20")});
        EXPECT_TRUE(p.waitForFinished(15000)) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };

    // What a writer killed mid-write leaves: part of a job under its temporary name.
    const QString morto = QDir(pasta).filePath(QStringLiteral("impPDV001-20260514120000000.txt.tmp"));
    {
        // No job has been opened yet in this test, so the folder may not exist. The block closes
        // the file before the manager first runs.
        QDir().mkpath(pasta);
        QFile f(morto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The leftover has a valid first line pointing at the same output as the real job, so if
        // the manager took it, its text would show up in the file compared below.
        f.write("file:" + saida.toLocal8Bit() + ";0\r\nCUPOM CORTADO NO");
    }

    ArquivoImpressao F;
    ASSERT_TRUE(Untfuncoes::AbrirImpressao(F, QStringLiteral("file:") + saida, true, 0));
    int linha = 0;
    Untfuncoes::Say(1, 0, linha, F, QStringLiteral("PRIMEIRA METADE"));
    // F is still open in this process with one row written, so the manager meets two temporary
    // files: one in use and one abandoned.
    rodarGerenciador(); // the writer is paused here
    EXPECT_FALSE(QFile::exists(saida)) << "nothing of a job still being written is printed";
    EXPECT_TRUE(QFile::exists(F.nomeArquivo + QStringLiteral(".tmp"))) << "nor is its file deleted";

    // linha stands at 1 from the first half, so row 2 adds a single line end and the job goes on
    // as if there had been no pause.
    Untfuncoes::Say(2, 0, linha, F, QStringLiteral("SEGUNDA METADE"));
    F.fechar();
    rodarGerenciador();
    // Both halves come out once and in order, with nothing from the cut receipt before or after
    // them.
    EXPECT_EQ(ler(saida), QByteArray("\r\nPRIMEIRA METADE\r\nSEGUNDA METADE"));
    EXPECT_FALSE(QFile::exists(F.nomeArquivo));
    EXPECT_TRUE(QFile::exists(morto)) << "the dead writer's part is neither printed nor taken";
}
