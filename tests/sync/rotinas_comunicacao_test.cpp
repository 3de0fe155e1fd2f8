// The routines beside the head-office exchange: the menu version reported to the head office's
// web service (its stand-in on loopback), one file by FTP each way, the replication program's
// check.
#include "SyncFixture.h"

#include <QDir>

#include "core/Untfuncoes_replicador.h"
#include "core/net/TransferenciaFTP.h"
#include "support/ServidorFTPTeste.h"
#include "sync/CardapioWeb.h"
#include "sync/Untoffline.h"

#include <QDirIterator>
#include <QFile>
#include <QTcpServer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

class CardapioWebTest : public SyncFixture
{
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        servico = QDir(db.dir()).filePath(QStringLiteral("ruze"));
        QDir().mkpath(servico);
        processo.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("ruze-sim")),
                       {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), servico});
        ASSERT_TRUE(processo.waitForStarted(5000) && processo.waitForReadyRead(5000));
        const QByteArray linha = processo.readLine().trimmed();
        ASSERT_TRUE(linha.startsWith("PORTA ")) << linha.constData();
        porta = linha.mid(6).toInt();
        md.gi_CodiFran = 45;
        md.gi_CodiLoja = 123;
    }
    void TearDown() override
    {
        processo.kill();
        processo.waitForFinished(5000);
        SyncFixture::TearDown();
    }
    void config(const QString &chave, const QString &valor)
    {
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :C, :V) "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                 {{"C", chave}, {"V", valor}});
    }
    void versao(const QString &enviado, const QString &servidor)
    {
        config(QStringLiteral("CFG_CARDAPIOENVIOWS"), enviado);
        config(QStringLiteral("CFG_FOLENDSERVIDOR"), servidor);
        config(QStringLiteral("CFG_CODCARDAPIO"), QStringLiteral("7"));
        config(QStringLiteral("CFG_SEQCARDAPIO"), QStringLiteral("3"));
        ASSERT_TRUE(md.CarregarConfigGeral());
    }
    QString gravado()
    {
        return ler(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_CARDAPIOENVIOWS'"))
            .asString();
    }
    QStringList registro()
    {
        QFile f(QDir(servico).filePath(QStringLiteral("registro.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    }
    QString servico;
    QProcess processo;
    int porta = 0;
};

TEST_F(CardapioWebTest, InformaAVersaoUmaVezComBrancosEmVoltaDoEndereco)
{
    versao(QStringLiteral("N"), QStringLiteral("  127.0.0.1:%1  ").arg(porta));
    Untcomunicador::EnviInfoAtuaCardWeb(md);
    EXPECT_EQ(registro(), QStringList{QStringLiteral("InfoCardapioAtualPDV 45 123 7 3")});
    EXPECT_EQ(gravado(), QStringLiteral("S"));
    EXPECT_EQ(md.LerConfiguracao(QStringLiteral("CFG_CARDAPIOENVIOWS")), QStringLiteral("S"));
    // Reported: the next tick sends nothing.
    Untcomunicador::EnviInfoAtuaCardWeb(md);
    EXPECT_EQ(registro().size(), 1);
}

TEST_F(CardapioWebTest, RespostaFalsaTambemMarca)
{
    QFile(QDir(servico).filePath(QStringLiteral("cardapio-recusado"))).open(QIODevice::WriteOnly);
    versao(QStringLiteral("N"), QStringLiteral("127.0.0.1:%1").arg(porta));
    Untcomunicador::EnviInfoAtuaCardWeb(md);
    EXPECT_EQ(registro().size(), 1);
    EXPECT_EQ(gravado(), QStringLiteral("S"));
}

TEST_F(CardapioWebTest, ServidorForaDoArNaoMostraNadaETentaDeNovo)
{
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost, 0));
    const quint16 fechada = livre.serverPort();
    livre.close();
    versao(QStringLiteral("N"), QStringLiteral("127.0.0.1:%1").arg(fechada));
    Untcomunicador::EnviInfoAtuaCardWeb(md); // the scripted prompter fails the test on any message
    EXPECT_EQ(gravado(), QStringLiteral("N"));
    // A service that fails (HTTP 500) leaves it as well; once it answers, the report goes.
    QFile(QDir(servico).filePath(QStringLiteral("fora"))).open(QIODevice::WriteOnly);
    versao(QStringLiteral("N"), QStringLiteral("127.0.0.1:%1").arg(porta));
    Untcomunicador::EnviInfoAtuaCardWeb(md);
    EXPECT_EQ(gravado(), QStringLiteral("N"));
    QFile::remove(QDir(servico).filePath(QStringLiteral("fora")));
    Untcomunicador::EnviInfoAtuaCardWeb(md);
    EXPECT_EQ(gravado(), QStringLiteral("S"));
}

TEST_F(CardapioWebTest, JaInformadoNaoEnvia)
{
    versao(QStringLiteral("S"), QStringLiteral("127.0.0.1:%1").arg(porta));
    Untcomunicador::EnviInfoAtuaCardWeb(md);
    EXPECT_TRUE(registro().isEmpty());
}

TEST(RespostaRuze, SoUmResultadoBooleano)
{
    const QByteArray verdadeiro = "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                  "<InfoCardapioAtualPDVResponse xmlns=\"http://tempuri.org/\"><InfoCardapioAtualPDVResult>true"
                                  "</InfoCardapioAtualPDVResult></InfoCardapioAtualPDVResponse></soap:Body></soap:Envelope>";
    EXPECT_EQ(Ruze::LerRespostaInfoCardapio(verdadeiro), std::optional<bool>(true));
    QByteArray falso = verdadeiro;
    falso.replace(">true<", ">false<");
    EXPECT_EQ(Ruze::LerRespostaInfoCardapio(falso), std::optional<bool>(false));
    EXPECT_FALSE(Ruze::LerRespostaInfoCardapio("<html>erro</html>"));
    // A document type is refused before its entities are expanded: no answer read.
    EXPECT_FALSE(Ruze::LerRespostaInfoCardapio("<!DOCTYPE r [<!ENTITY v \"true\">]>" + verdadeiro.mid(verdadeiro.indexOf("<soap:")).replace(">true<", ">&v;<")));
    EXPECT_EQ(Ruze::Endereco(QStringLiteral(" matriz.exemplo:8080/ws ")), QStringLiteral("http://matriz.exemplo:8080/ws/ruZE.ASMX"));
}

class RotinasTest : public SyncFixture
{
protected:
    QString logGeral()
    {
        QString t;
        QDirIterator it(db.dir(), {QStringLiteral("*.LOG"), QStringLiteral("*.log"), QStringLiteral("*.txt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                t += QString::fromUtf8(f.readAll());
        }
        return t;
    }
};

TEST_F(RotinasTest, FtpEnviaRecebeERecusaSemVazarASenha)
{
    ServidorFTPTeste ftp;
    if (!ftp.pronto)
        GTEST_SKIP() << "python3-pyftpdlib is not installed";
    const QString local = QDir(db.dir()).filePath(QStringLiteral("saldo.txt"));
    {
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("linha 1\r\nlinha 2\r\n");
    }
    ASSERT_TRUE(Untfuncoes::EnviarFTP(QStringLiteral("127.0.0.1"), QString::fromLatin1(ServidorFTPTeste::Usuario),
                                      QString::fromLatin1(ServidorFTPTeste::Senha), local, QStringLiteral("remoto.txt"), ftp.porta));
    QFile remoto(ftp.arquivo(QStringLiteral("remoto.txt")));
    ASSERT_TRUE(remoto.open(QIODevice::ReadOnly));
    EXPECT_EQ(remoto.readAll(), QByteArray("linha 1\r\nlinha 2\r\n"));
    const QString volta = QDir(db.dir()).filePath(QStringLiteral("volta.txt"));
    ASSERT_TRUE(Untfuncoes::ReceberFTP(QStringLiteral("127.0.0.1"), QString::fromLatin1(ServidorFTPTeste::Usuario),
                                       QString::fromLatin1(ServidorFTPTeste::Senha), QStringLiteral("remoto.txt"), volta, ftp.porta));
    QFile v(volta);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll(), QByteArray("linha 1\r\nlinha 2\r\n"));

    // A refused login: false, one log line with host, port, user and files, never the password.
    EXPECT_FALSE(Untfuncoes::EnviarFTP(QStringLiteral("127.0.0.1"), QString::fromLatin1(ServidorFTPTeste::Usuario),
                                       QStringLiteral("senhaerrada123"), local, QStringLiteral("outro.txt"), ftp.porta));
    const QString log = logGeral();
    EXPECT_TRUE(log.contains(QStringLiteral("Erro na função EnviarFTP. Mensagem: "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(" Host: 127.0.0.1 Port: %1 Username: corvimar FileFrom: ").arg(ftp.porta)));
    EXPECT_TRUE(log.contains(QStringLiteral(" FileTo:outro.txt")));
    EXPECT_FALSE(log.contains(QStringLiteral("senhaerrada123")));
    EXPECT_FALSE(QFile::exists(ftp.arquivo(QStringLiteral("outro.txt"))));
}

TEST_F(RotinasTest, ReplicadorAbertoSoComAMarcaPresa)
{
    const QString pasta = md.sPathINI;
    const QString marca = QDir(pasta).filePath(QStringLiteral("Ativo_MendroReplicator.001"));
    // No marker: not open.
    prompter.esperarMensagemContendo(QStringLiteral("NÃO está aberto"));
    EXPECT_FALSE(Untfuncoes::ValidarReplicadorAtivo(md));
    // A marker left by a replicator that crashed: deleted, not open.
    QFile(marca).open(QIODevice::WriteOnly);
    EXPECT_FALSE(Untfuncoes::ReplicadorAberto(pasta));
    EXPECT_FALSE(QFile::exists(marca));
    // The running replicator holds its marker.
    const int fd = ::open(QFile::encodeName(marca).constData(), O_CREAT | O_RDWR, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(Untfuncoes::ReplicadorAberto(pasta));
    EXPECT_TRUE(QFile::exists(marca));
    // Open, but replication switched off (no row, then 'N'), then on.
    prompter.esperarMensagemContendo(QStringLiteral("NÃO está ativo"));
    EXPECT_FALSE(Untfuncoes::ValidarReplicadorAtivo(md));
    executar(QStringLiteral("INSERT INTO REPLICACAOCONFIG (RPC_CODIGO, RPC_ATIVO) VALUES (1, 'N')"));
    prompter.esperarMensagemContendo(QStringLiteral("NÃO está ativo"));
    EXPECT_FALSE(Untfuncoes::ValidarReplicadorAtivo(md));
    executar(QStringLiteral("UPDATE REPLICACAOCONFIG SET RPC_ATIVO = 'S'"));
    EXPECT_TRUE(Untfuncoes::ValidarReplicadorAtivo(md));
    ::close(fd);
}

TEST(ServidorDisponivel, NomeQueNaoExisteEEnderecoLocal)
{
    EXPECT_FALSE(Untoffline::ServidorDisponivel(QStringLiteral("servidor-que-nao-existe.invalid"), 85));
    EXPECT_TRUE(Untoffline::ServidorDisponivel(QStringLiteral("127.0.0.1"), 85));
}

} // namespace
