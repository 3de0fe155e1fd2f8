// The synchronisation run against the head office's stand-in on loopback: the upload, the
// receipt and its marks, the tries, refusals, a head office that cannot be reached, one that
// keeps silent or floods the line.
#include "SyncFixture.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/security/Segredo.h"
#include "core/store/TMDLojas.h"
#include "sync/Comunicador.h"
#include "sync/ArquivoMovimento.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

const QDate kDiaTroca(2015, 12, 31);
const QString kNomeTroca = QStringLiteral("sinc00000012331122015.045");

class TrocaTest : public SyncFixture
{
protected:
    void diaVendido(const QDate &d = kDiaTroca)
    {
        dia(d);
        venda(d, 1, 1, "2", "5.50", QTime(9, 15));
    }
    // The store's exchange server on a loopback port nobody listens on.
    void servidorForaDoAr()
    {
        quint16 porta = 0;
        {
            QTcpServer s;
            ASSERT_TRUE(s.listen(QHostAddress::LocalHost));
            porta = s.serverPort();
        }
        executar(QStringLiteral("INSERT INTO CADSERVIDOR (SER_CODIGO, SER_ENDERECOCOMUPRIN, SER_PORTA) VALUES (7, '127.0.0.1', :P)"),
                 {{"P", int(porta)}});
        executar(QStringLiteral("UPDATE CADLOJA SET SER_CODIGO = 7 WHERE LOJ_CODIGO = 1"));
    }
    // Every text the run left in the terminal's logs and folders.
    QString tudoQueFicouEscrito()
    {
        QString t;
        QDirIterator it(db.dir(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.fileName().endsWith(QLatin1String(".fdb")) && f.open(QIODevice::ReadOnly))
                t += QString::fromLatin1(f.readAll());
        }
        return t;
    }
};

TEST_F(TrocaTest, EnviaRecebeOReciboEMarcaODia)
{
    MatrizSim m({QStringLiteral("--usuario"), QStringLiteral("DEMO"), QStringLiteral("--senha"), QStringLiteral("segredo"),
                 QStringLiteral("--mensagem"), QStringLiteral("Movimento recebido.<br>Obrigado.")});
    apontarPara(m);
    diaVendido();
    prompter.esperarMensagem(QStringLiteral("Movimento recebido.\rObrigado."));
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, 1, true);
    ASSERT_EQ(e.situacao, Sincronismo::Envio::Enviado) << e.dialogo.erro.toStdString();
    EXPECT_EQ(e.tentativas, 1);
    EXPECT_EQ(e.marcados, QList<QDate>{kDiaTroca});
    EXPECT_EQ(exportado(kDiaTroca), QStringLiteral("S"));
    // The head office holds the very lines written, the receipt is gone from the folder, the
    // audit note went up and was deleted.
    EXPECT_EQ(m.recebido(kNomeTroca), Movimento::LerArquivoMovimento(e.arquivo));
    EXPECT_FALSE(QFile::exists(md.sCFG_PATHSINC + QStringLiteral("SH123045.TXT")));
    ASSERT_EQ(m.registro().size(), 2);
    EXPECT_EQ(m.registro()[0], QStringLiteral("MOVIMENTO ") + kNomeTroca);
    EXPECT_TRUE(m.registro()[1].startsWith(QStringLiteral("AUDITORIA Log 045123 "))) << m.registro()[1].toStdString();
    EXPECT_TRUE(QDir(md.sPathAuditoria).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(e.dialogo.status.last(), QStringLiteral("Comunicação finalizada."));
    // Nothing due any more.
    prompter.esperarMensagem(QStringLiteral("Não há movimentação para ser exportada."));
    EXPECT_EQ(Sincronismo::GerarArqMovDataNaoExportada(md, 1, true).situacao, Sincronismo::Envio::SemMovimento);
    EXPECT_EQ(m.registro().size(), 2);
}

// The exchange window as the dialogues drive it: each step, and "<cheia>" where the bar goes full.
class JanelaGravada : public Sincronismo::JanelaTroca
{
public:
    explicit JanelaGravada(QStringList &passos) : m_passos(passos) {}
    void tentativa(int, int) override {}
    void passo(const QString &status) override { m_passos << status; }
    void completar() override { m_passos << QStringLiteral("<cheia>"); }

private:
    QStringList &m_passos;
};

// The bar goes full just before the configuration question of the movement dialogue, and before
// the closing of the products dialogue and the closing message of the promotions dialogue.
TEST_F(TrocaTest, ABarraEnche_AntesDoUltimoTrechoDeCadaDialogo)
{
    QStringList passos;
    Sincronismo::InstalarJanelaTroca([&] { return std::make_unique<JanelaGravada>(passos); });
    QTemporaryDir tabelas;
    {
        QFile f(QDir(tabelas.path()).filePath(QStringLiteral("prm000000123_1.045")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("|PROMOCAO|\r\n");
    }
    MatrizSim m({QStringLiteral("--tabelas"), tabelas.path()});
    apontarPara(m);
    diaVendido();
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, 1, true);
    ASSERT_EQ(e.situacao, Sincronismo::Envio::Enviado) << e.dialogo.erro.toStdString();
    const qsizetype cheia = passos.indexOf(QStringLiteral("<cheia>"));
    ASSERT_GE(cheia, 0) << passos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(passos.value(cheia + 1), QStringLiteral("Verificando se há CFG para receber..."));
    EXPECT_EQ(passos.count(QStringLiteral("<cheia>")), 1);

    for (int tabela : {1, 2}) {
        SCOPED_TRACE(tabela);
        passos.clear();
        Matriz::Resultado r;
        ASSERT_TRUE(Sincronismo::ExecutarTabelas(md, tabela, false, r)) << r.erro.toStdString();
        const qsizetype i = passos.indexOf(QStringLiteral("<cheia>"));
        ASSERT_GE(i, 0) << passos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(passos.value(i + 1), tabela == 1 ? QStringLiteral("Desconectando...") : QStringLiteral("Verificando se há mensagem para receber..."));
    }
    Sincronismo::InstalarJanelaTroca({});
}

// A table dialogue that ends without tables tells the operator only what the head office said:
// its message for a refused login or for no promotions to send, and nothing of its own after it.
TEST_F(TrocaTest, ATableDialogueThatFailsShowsOnlyTheHeadOfficesMessage)
{
    struct Caso
    {
        const char *nome;
        QStringList opcoes;
        int tabela;
        const char *mensagem;
    };
    QTemporaryDir vazia;
    const Caso casos[] = {
        {"products, login refused", {QStringLiteral("--senha"), QStringLiteral("outra")}, 1, "Usuário ou senha do comunicador inválidos."},
        {"promotions, login refused", {QStringLiteral("--senha"), QStringLiteral("outra")}, 2, "Usuário ou senha do comunicador inválidos."},
        {"promotions, none to send", {}, 2, "Não há promoções para a loja."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        MatrizSim m(c.opcoes + QStringList{QStringLiteral("--tabelas"), vazia.path()});
        apontarPara(m);
        prompter.limpar();
        prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
        Matriz::Resultado r;
        EXPECT_FALSE(Sincronismo::ExecutarTabelas(md, c.tabela, true, r));
        prompter.verificarPendentes();
        EXPECT_EQ(prompter.textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_FALSE(r.repetir);
    }
}

// The on-line promotion download leaves in the folder only what the head office sent: a promotion
// file from before that did not come again goes, one that came again holds the new content.
TEST_F(TrocaTest, ThePromotionDownloadKeepsOnlyWhatCame)
{
    QTemporaryDir tabelas;
    const QDir troca(md.sCFG_PATHSINC);
    ASSERT_TRUE(QDir().mkpath(troca.path()));
    auto escrever = [](const QString &caminho, const QByteArray &conteudo) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    escrever(QDir(tabelas.path()).filePath(QStringLiteral("prm000000123_2.045")), "|PROMOCAO|\r\nnova\r\n");
    escrever(troca.filePath(QStringLiteral("prm000000123_1.045")), "|PROMOCAO|\r\nantiga 1\r\n");
    escrever(troca.filePath(QStringLiteral("prm000000123_2.045")), "|PROMOCAO|\r\nantiga 2\r\n");
    MatrizSim m({QStringLiteral("--tabelas"), tabelas.path()});
    apontarPara(m);
    Matriz::Resultado r;
    ASSERT_TRUE(Sincronismo::ReceberPromocoes(md, r)) << r.erro.toStdString();
    EXPECT_EQ(troca.entryList({QStringLiteral("prm*")}, QDir::Files), QStringList{QStringLiteral("prm000000123_2.045")});
    QFile f(troca.filePath(QStringLiteral("prm000000123_2.045")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("nova"));
}

// The due days cannot be read (the database refuses the query): the database's own error box,
// then the question; "Não" ends the run before anything is written or sent.
TEST_F(TrocaTest, DiasQueNaoPodemSerLidosPerguntamAntesDeSeguir)
{
    MatrizSim m;
    apontarPara(m);
    diaVendido();
    executar(QStringLiteral("ALTER TABLE CAIXASITUACAO ALTER COLUMN CAI_EXPORTADO TO CAI_EXPORTADO_X"));
    prompter.esperarMensagemContendo(QStringLiteral("CAI_EXPORTADO"));
    prompter.responder(false, QStringLiteral("Falha na leitura dos dias a enviar.\rDeseja Prosseguir com o envio do movimento?"));
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, 1, true);
    EXPECT_TRUE(prompter.semRespostasPendentes());
    EXPECT_EQ(e.situacao, Sincronismo::Envio::FalhaGeracao);
    EXPECT_TRUE(e.arquivo.isEmpty());
    EXPECT_TRUE(m.registro().isEmpty());
    EXPECT_TRUE(QDir(md.sCFG_PATHSINC).entryList({QStringLiteral("sinc*")}, QDir::Files).isEmpty());
}

TEST_F(TrocaTest, ArquivosDeAuditoriaAceitosMudamDeNome)
{
    MatrizSim m;
    apontarPara(m);
    diaVendido();
    QDir().mkpath(md.sPathAuditoria);
    QFile f(md.sPathAuditoria + QStringLiteral("mq12304531122015.sys"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("auditoria");
    f.close();
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, 1, true);
    ASSERT_EQ(e.situacao, Sincronismo::Envio::Enviado) << e.dialogo.erro.toStdString();
    EXPECT_EQ(QDir(md.sPathAuditoria).entryList(QDir::Files), QStringList{QStringLiteral("En12304531122015.sys")});
    EXPECT_TRUE(m.registro().contains(QStringLiteral("AUDITORIA mq12304531122015.sys")));
}

TEST_F(TrocaTest, TentativasQuandoAMatrizRecusaOArquivo)
{
    struct Caso
    {
        int recusas;
        int tentativas;
        bool enviado;
    };
    for (const Caso c : {Caso{1, 2, true}, Caso{5, 3, false}}) {
        SCOPED_TRACE(c.recusas);
        MatrizSim m({QStringLiteral("--recusar"), QString::number(c.recusas)});
        apontarPara(m);
        executar(QStringLiteral("DELETE FROM VENDAITEM"));
        executar(QStringLiteral("DELETE FROM VENDA"));
        executar(QStringLiteral("DELETE FROM CAIXA"));
        executar(QStringLiteral("DELETE FROM CAIXASITUACAO"));
        diaVendido();
        for (int i = 0; i < qMin(c.recusas, 3); ++i)
            prompter.esperarMensagem(QStringLiteral("Arquivo de movimento recusado. Tente novamente."));
        const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, 1, true);
        EXPECT_EQ(e.tentativas, c.tentativas);
        EXPECT_EQ(e.situacao == Sincronismo::Envio::Enviado, c.enviado);
        EXPECT_EQ(exportado(kDiaTroca), c.enviado ? QStringLiteral("S") : QStringLiteral("N"));
    }
}

TEST_F(TrocaTest, LoginRecusadoNaoTentaDeNovoENaoDeixaASenhaEmLugarNenhum)
{
    MatrizSim m({QStringLiteral("--senha"), QStringLiteral("outra")});
    apontarPara(m, QStringLiteral("segredo-da-loja"));
    diaVendido();
    prompter.esperarMensagem(QStringLiteral("Usuário ou senha do comunicador inválidos."));
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, 1, true);
    EXPECT_EQ(e.situacao, Sincronismo::Envio::FalhaEnvio);
    EXPECT_EQ(e.tentativas, 1);
    EXPECT_EQ(exportado(kDiaTroca), QStringLiteral("N"));
    EXPECT_EQ(m.registro(), QStringList{QStringLiteral("LOGIN RECUSADO DEMO")});
    EXPECT_FALSE(tudoQueFicouEscrito().contains(QStringLiteral("segredo-da-loja")));
    EXPECT_FALSE(e.dialogo.erro.contains(QStringLiteral("segredo-da-loja")));
}

// The store row keeps the communicator's password under the secrets' key; a row saved before, under
// the old text cipher, still logs in. Either way the head office gets the password typed.
TEST_F(TrocaTest, ThePasswordInEitherStoredFormLogsIn)
{
    struct Caso
    {
        const char *nome;
        QString guardada;
    };
    const Caso casos[] = {
        {"under the secrets' key", Segredo::cifrar(QStringLiteral("segredo"))},
        {"under the old text cipher", Untfuncoes::Criptografar(QStringLiteral("segredo"), U_cipher::chaveBasica())},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executar(QStringLiteral("DELETE FROM VENDAITEM"));
        executar(QStringLiteral("DELETE FROM VENDA"));
        executar(QStringLiteral("DELETE FROM CAIXA"));
        executar(QStringLiteral("DELETE FROM CAIXASITUACAO"));
        MatrizSim m({QStringLiteral("--usuario"), QStringLiteral("DEMO"), QStringLiteral("--senha"), QStringLiteral("segredo")});
        apontarPara(m);
        executar(QStringLiteral("UPDATE CADLOJA SET LOJ_COM_SENHA = :S WHERE LOJ_CODIGO = 1"), {{"S", c.guardada}});
        diaVendido();
        const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, 1, true);
        EXPECT_EQ(e.situacao, Sincronismo::Envio::Enviado) << e.dialogo.erro.toStdString();
        EXPECT_EQ(exportado(kDiaTroca), QStringLiteral("S"));
        EXPECT_FALSE(m.registro().contains(QStringLiteral("LOGIN RECUSADO DEMO")));
    }
}

TEST_F(TrocaTest, MatrizForaDoArOuSemEnderecoDeixaODiaPendente)
{
    servidorForaDoAr();
    diaVendido();
    // The notice of a connection not made, with the reason in the operator's words.
    prompter.esperarMensagemContendo(QStringLiteral("(10061)  Conexão rejeitada."));
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, 1, true);
    EXPECT_EQ(e.situacao, Sincronismo::Envio::FalhaEnvio);
    EXPECT_EQ(e.tentativas, 1);
    EXPECT_FALSE(e.dialogo.conectou);
    EXPECT_EQ(exportado(kDiaTroca), QStringLiteral("N"));
    // The file stays for the next run, which writes it again.
    EXPECT_TRUE(QFile::exists(md.sCFG_PATHSINC + kNomeTroca));
}

TEST_F(TrocaTest, EnvioQueNaoAconteceDevolveAsPromocoesDosDiasPendentes)
{
    servidorForaDoAr();
    const QDate enviado = kDiaTroca.addDays(-1);
    dia(enviado);
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_EXPORTADO = 'S' WHERE CAI_DATA = :D"), {{"D", enviado}});
    diaVendido();
    const auto promocoes = [&] {
        executar(QStringLiteral("DELETE FROM CADPROMOCAO"));
        executar(QStringLiteral("INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_DTULTIMPORTACAO) VALUES (1, 10, 'A', :D)"),
                 {{"D", kDiaTroca}});
        executar(QStringLiteral("INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_DTULTIMPORTACAO) VALUES (1, 11, 'B', :D)"),
                 {{"D", enviado}});
    };
    const auto dia = [&](int controle) {
        return ler(QStringLiteral("SELECT PRM_DTULTIMPORTACAO FROM CADPROMOCAO WHERE LOJ_CODIGO = 1 AND PRM_CONTROLE = :C"), {{"C", controle}});
    };

    // The run over the due days: the promotion of the day not sent loses its day; the one of a
    // day already at the head office keeps it.
    promocoes();
    prompter.esperarMensagemContendo(QStringLiteral("Conexão rejeitada."));
    EXPECT_EQ(Sincronismo::GerarArqMovDataNaoExportada(md, 1, true).situacao, Sincronismo::Envio::FalhaEnvio);
    EXPECT_TRUE(dia(10).isNull());
    EXPECT_EQ(dia(11).asDate(), enviado);

    // The chosen days' send touches no mark.
    promocoes();
    prompter.esperarMensagemContendo(QStringLiteral("Conexão rejeitada."));
    EXPECT_EQ(Sincronismo::GerarArqMovDataExportada(md, 1, {kDiaTroca}).situacao, Sincronismo::Envio::FalhaEnvio);
    EXPECT_EQ(dia(10).asDate(), kDiaTroca);
    EXPECT_EQ(dia(11).asDate(), enviado);
}

// A store row without its exchange server takes the one the communicator's settings file names.
TEST_F(TrocaTest, ServidorDoArquivoDoComunicadorQuandoALojaNaoTem)
{
    executar(QStringLiteral("INSERT INTO CADSERVIDOR (SER_CODIGO, SER_ENDERECOCOMUPRIN, SER_PORTA) VALUES (8, '10.1.2.3', 2500)"));
    TMDLojas &lojas = MDLojas(md);
    const auto antes = lojas.aoServidorComunicador;
    lojas.aoServidorComunicador = [this] { return Sincronismo::ServidorArquivoComunicador(md); };
    const QString ini = QDir(md.sPathINI).filePath(QStringLiteral("ComunicadorMendro.INI"));
    struct Caso
    {
        QString valor; // enciphered into the file; empty: no file
        int servidor;
        QString host;
    };
    const Caso casos[] = {
        {QString(), 0, QString()},
        {QStringLiteral("abc"), 0, QString()},
        {QStringLiteral("8"), 8, QStringLiteral("10.1.2.3")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        executar(QStringLiteral("UPDATE CADLOJA SET SER_CODIGO = NULL WHERE LOJ_CODIGO = 1"));
        QFile::remove(ini);
        if (!c.valor.isEmpty()) {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Comunicador]\r\nServidor=" + Untfuncoes::Criptografar(c.valor, U_cipher::chaveBasica()).toLatin1() + "\r\n");
        }
        ASSERT_TRUE(lojas.ConsCodiServInfoSite());
        EXPECT_EQ(ler(QStringLiteral("SELECT COALESCE(SER_CODIGO, 0) FROM CADLOJA WHERE LOJ_CODIGO = 1")).asInteger(), c.servidor);
        EXPECT_EQ(md.sSockets_IP, c.host);
    }
    lojas.aoServidorComunicador = antes;
}

// A peer on a raw socket: accepts, then says `dizer` (nothing: keeps silent) and holds the line.
class Par
{
public:
    explicit Par(QByteArray dizer) : m_dizer(std::move(dizer))
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_fd, 1);
        socklen_t n = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &n);
        m_porta = ntohs(a.sin_port);
        m_t = std::thread([this] {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            if (!m_dizer.isEmpty())
                (void)!::write(c, m_dizer.constData(), size_t(m_dizer.size()));
            while (!m_fim)
                ::usleep(20000);
            ::close(c);
        });
    }
    ~Par()
    {
        m_fim = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_t.join();
    }
    quint16 porta() const { return m_porta; }

private:
    QByteArray m_dizer;
    int m_fd = -1;
    quint16 m_porta = 0;
    std::atomic<bool> m_fim{false};
    std::thread m_t;
};

TEST(TrocaProtocolo, PrazoDaTrocaInteiraETetoDaResposta)
{
    struct Caso
    {
        const char *nome;
        QByteArray dizer;
    };
    const Caso casos[] = {
        {"silent", {}},
        {"endless line", QByteArray(100000, 'A')},
    };
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Par par(c.dizer);
        Matriz::Conexao cx;
        cx.host = QStringLiteral("127.0.0.1");
        cx.porta = par.porta();
        cx.chave = QStringLiteral("k");
        cx.prazoMs = 1500;
        cx.pastaMovimento = dir.path();
        QElapsedTimer t;
        t.start();
        const Matriz::Resultado r = Matriz::DialogoMovimentoArquivos(cx, {}, true, true);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.repetir);
        EXPECT_LT(t.elapsed(), 5000);
        EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Problemas na conexão"))) << r.erro.toStdString();
    }
}

TEST(TrocaProtocolo, NomesDeArquivoDoServidorEExpansaoLimitada)
{
    for (const char *ruim : {"../Mendro.fdb", "/etc/passwd", "..", "a/b", "", ".oculto", "nome\\fora"})
        EXPECT_FALSE(Matriz::NomeSeguro(QString::fromLatin1(ruim))) << ruim;
    for (const char *bom : {"SH123045.TXT", "ALIQ 045.txt", "prom_1-2.xml"})
        EXPECT_TRUE(Matriz::NomeSeguro(QString::fromLatin1(bom))) << bom;

    const QByteArray dados(200000, 'x');
    const QByteArray z = Matriz::Compactar(dados);
    QByteArray saida;
    EXPECT_TRUE(Matriz::Expandir(z, dados.size(), saida));
    EXPECT_EQ(saida, dados);
    EXPECT_FALSE(Matriz::Expandir(z, 1000, saida)); // larger than the cap
    EXPECT_TRUE(saida.isEmpty());
    EXPECT_FALSE(Matriz::Expandir(z.left(z.size() / 2), dados.size(), saida)); // cut short
}

} // namespace
