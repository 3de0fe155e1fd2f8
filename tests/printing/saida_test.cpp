// Print jobs: command decoding, positioning, job names and the outputs (file, network printer,
// CUPS queue).
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include "TextoTeste.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(ComandoImpressao, CodigosDecimais)
{
    // Values are reduced to one byte, so 283 gives 283 - 256 = 27. Blanks around a number and a
    // trailing comma add nothing, an empty text gives an empty command, and a zero stays in the
    // string as a character.
    const std::pair<const char *, QString> casos[] = {
        {"27,69", QString(QChar(27)) + QChar(69)},
        {"27,97,1", QString(QChar(27)) + QChar(97) + QChar(1)},
        {"", QString()},
        {"283", QString(QChar(27))},
        {" 27, 112,0", QString(QChar(27)) + QChar(112) + QChar(0)},
        {"27,", QString(QChar(27))},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(Untfuncoes::ComandoImpressao(QString::fromLatin1(texto)), esperado) << texto;
    // Anything that is not a number throws instead of being skipped, so a mistyped command does
    // not reach the printer in part.
    EXPECT_THROW(Untfuncoes::ComandoImpressao(QStringLiteral("27,E")), std::invalid_argument);
}

TEST(Say, DesceLinhasEPosicionaColuna)
{
    ArquivoImpressao F;
    F.abrirMemoria();
    // Say takes the current line by reference and moves it on. Going from 2 to 5 writes three line
    // ends before the A.
    int linha = 2;
    Untfuncoes::Say(5, 0, linha, F, QStringLiteral("A"));
    EXPECT_EQ(linha, 5);
    Untfuncoes::Say(2, 3, linha, F, QStringLiteral("B")); // no going back
    EXPECT_EQ(linha, 5);
    EXPECT_EQ(F.texto(), QStringLiteral("\r\n\r\n\r\nA    B"));
}

TEST(Trabalho, NomeDoArquivoDoGerenciador)
{
    // The terminal is padded to three digits and the time runs down to milliseconds, where 45 is
    // written as 045 to keep names the same length and in order of time.
    EXPECT_EQ(Untfuncoes::NomeArquivoGerenciador(7, QDateTime(QDate(2015, 7, 4), QTime(19, 30, 12, 45))),
              QStringLiteral("impPDV007-20150704193012045.txt"));
}

TEST(Trabalho, LarguraDoPerfil)
{
    // Types 2 and 3 have widths of their own; 0 and the unknown 9 fall back to 40 like type 1.
    const std::pair<int, int> casos[] = {{0, 40}, {1, 40}, {2, 48}, {3, 80}, {9, 40}};
    for (const auto &[tipo, colunas] : casos) {
        tImpressora p;
        p.TipoColuna = tipo;
        EXPECT_EQ(Untfuncoes::QtdeColunasImpressoraRemota(p), colunas);
    }
}

TEST(Saida, ArquivoAcrescentaEDispositivoSobrescreve)
{
    QTemporaryDir dir;
    const QString rolo = dir.filePath(QStringLiteral("rolo.txt"));
    // Two complete jobs, opened and closed separately, so the doubled text can come only from
    // opening in append mode.
    for (int i = 0; i < 2; ++i) {
        ArquivoImpressao F;
        F.abrir(abrirSaidaPorta(QStringLiteral("file:") + rolo));
        F.escrever(QStringLiteral("Ação\r\n"));
        F.fechar();
    }
    QFile f(rolo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("A\xe7\xe3o\r\nA\xe7\xe3o\r\n")); // the printer's single-byte code page
    // Closed so that the open further down starts again at the beginning of the rewritten file.
    f.close();

    ArquivoImpressao G;
    // The same path without the "file:" prefix is treated as a device and overwritten: the two
    // earlier jobs are gone and X alone remains.
    G.abrir(abrirSaidaPorta(rolo));
    G.escrever(QStringLiteral("X"));
    G.fechar();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("X"));
}

TEST(Saida, PortasDoSistema)
{
    // COM ports count from 1 and ttyS devices from 0, so COM12 is ttyS11; the case of the name
    // does not matter.
    EXPECT_EQ(caminhoDispositivo(QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(caminhoDispositivo(QStringLiteral("com12")), QStringLiteral("/dev/ttyS11"));
    EXPECT_TRUE(caminhoDispositivo(QStringLiteral("LPT1")).endsWith(QStringLiteral("lp0")));
    // A variable named after the port replaces the default device. It belongs to the whole
    // process, so it is removed again below.
    qputenv("MENDRO_PORTA_LPT2", "/tmp/outra-impressora");
    EXPECT_EQ(caminhoDispositivo(QStringLiteral("LPT2")), QStringLiteral("/tmp/outra-impressora"));
    qunsetenv("MENDRO_PORTA_LPT2");
    EXPECT_THROW(abrirSaidaPorta(QStringLiteral("/pasta/que/nao/existe/lp0")), ErroImpressao);
    EXPECT_THROW(abrirSaidaPorta(QString()), ErroImpressao);
}

TEST(Saida, ImpressoraDeRedeRecebeOTrabalho)
{
    QTcpServer servidor;
    // No port is given, so the system picks a free one and the test reads it back.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    ArquivoImpressao F;
    // The system completes the connection while the server is merely listening, so the job can be
    // written and closed before the test accepts it.
    F.abrir(abrirSaidaPorta(QStringLiteral("tcp://127.0.0.1:%1").arg(servidor.serverPort())));
    int linha = 0;
    Untfuncoes::Say(1, 0, linha, F, QStringLiteral("CUPOM"));
    Untfuncoes::Say(2, 0, linha, F, QString(QChar(29)) + QChar(86) + QChar(1));
    F.fechar();

    ASSERT_TRUE(servidor.waitForNewConnection(5000));
    QTcpSocket *s = servidor.nextPendingConnection();
    QByteArray recebido;
    // Data may still be buffered after the other side has closed, so the loop ends when both the
    // connection and the buffer are finished, or after two seconds of silence.
    while (s->state() == QAbstractSocket::ConnectedState || s->bytesAvailable() > 0) {
        if (s->bytesAvailable() == 0 && !s->waitForReadyRead(2000))
            break;
        recebido += s->readAll();
    }
    EXPECT_EQ(recebido, QByteArray("\r\nCUPOM\r\n\x1dV\x01"));
}

TEST(Saida, ImpressoraDeRedeForaDoAr)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    // Borrowing a port and closing it gives a number at which a connection should be refused.
    const quint16 porta = servidor.serverPort();
    servidor.close(); // nobody listens any more
    const TemposRede antes = temposRede();
    // The time limits are shared by later connections too, so they are shortened for this test and
    // put back afterwards.
    definirTemposRede({500, 500});
    EXPECT_THROW(abrirSaidaPorta(QStringLiteral("socket://127.0.0.1:%1").arg(porta)), ErroImpressao);
    definirTemposRede(antes);
}

// A stand-in for lp in PATH records its arguments and the job.
class FilaCups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile lp(dir.filePath(QStringLiteral("lp")));
        ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
        // Leaves its arguments and its input beside itself as "args" and "job". The queue name is
        // the second argument, after -d; the queue "recusa" prints an error and exits with 1,
        // after the input has been read in full.
        lp.write("#!/bin/sh\n"
                 "echo \"$@\" > \"$(dirname \"$0\")/args\"\n"
                 "cat > \"$(dirname \"$0\")/job\"\n"
                 "[ \"$2\" = recusa ] && { echo 'fila desativada' >&2; exit 1; }\n"
                 "exit 0\n");
        lp.close();
        lp.setPermissions(lp.permissions() | QFileDevice::ExeOwner);
        pathAntes = qgetenv("PATH");
        // Placed in front so this lp is found before the system's; the old path stays because the
        // script needs dirname and cat.
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + pathAntes);
    }
    void TearDown() override { qputenv("PATH", pathAntes); }
    QByteArray ler(const char *nome)
    {
        QFile f(dir.filePath(QString::fromLatin1(nome)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QByteArray pathAntes;
};

TEST_F(FilaCups, TrabalhoBrutoNaFilaNomeada)
{
    ArquivoImpressao F;
    F.abrir(abrirSaidaPorta(QStringLiteral("lp:cozinha")));
    F.escrever(QStringLiteral("PEDIDO 12\r\n"));
    F.fechar();
    // The raw option makes CUPS pass the job on unfiltered, which printer control bytes need.
    EXPECT_EQ(ler("args"), QByteArray("-d cozinha -o raw\n"));
    EXPECT_EQ(ler("job"), QByteArray("PEDIDO 12\r\n"));
}

TEST_F(FilaCups, FilaQueRecusaEhErro)
{
    ArquivoImpressao F;
    F.abrir(abrirSaidaPorta(QStringLiteral("cups:recusa")));
    F.escrever(QStringLiteral("X"));
    try {
        // The refusal shows at closing, when lp has had all its input and its exit status is
        // known; the exception carries what lp wrote to its error output.
        F.fechar();
        FAIL() << "lp refused the job";
    } catch (const ErroImpressao &e) {
        EXPECT_TRUE(e.texto().contains(QStringLiteral("fila desativada"))) << e.what();
    }
}
