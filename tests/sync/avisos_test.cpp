// What the synchronisation shows the operator besides its window: the connection-error notice with
// the reason in the operator's words, the head office's messages (also through the alternative
// server), the progress of the movement file, the Z-counter correction before the send (skipped in
// homologation mode, asked about when it fails); and the notices' screens themselves.
#include "SyncFixture.h"

#include "core/settings/TMDConfigFiscal.h"
#include "sync/ArquivoMovimento.h"
#include "sync/AvisosComunicacao.h"
#include "sync/Comunicador.h"
#include "sync/ui/TfrmComuMens.h"
#include "sync/ui/TfrmComuMndrWeb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>

namespace {

const QDate kDiaAviso(2015, 12, 31);

// The manual send of the pending movement tells what went: the file and its days, and which days
// the head office's receipt confirmed; a file not sent says so; nothing written, nothing to add.
TEST(ResumoEnvio, TellsTheFileItsDaysAndWhatTheHeadOfficeConfirmed)
{
    using Sincronismo::Envio;
    const QDate d1(2026, 11, 26), d2(2026, 12, 18);
    const struct
    {
        Envio::Situacao situacao;
        const char *arquivo;
        QList<QDate> dias, marcados;
        const char *esperado;
    } casos[] = {
        {Envio::Enviado, "/dados/FECHATO/sinc001000000001.002", {d1, d2}, {d1, d2},
         "Arquivo de movimento enviado à retaguarda: sinc001000000001.002\rDias do arquivo: 26/11/2026, 18/12/2026\r"
         "Dias confirmados pela retaguarda: 26/11/2026, 18/12/2026"},
        {Envio::Enviado, "/dados/FECHATO/sinc001000000001.002", {d2}, {},
         "Arquivo de movimento enviado à retaguarda: sinc001000000001.002\rDias do arquivo: 18/12/2026\r"
         "A retaguarda não confirmou o recebimento: os dias seguem pendentes."},
        {Envio::FalhaEnvio, "/dados/FECHATO/sinc001000000001.002", {d2}, {},
         "O arquivo de movimento sinc001000000001.002 (dias 18/12/2026) não foi enviado à retaguarda; os dias seguem pendentes e "
         "vão no próximo envio."},
        {Envio::SemMovimento, "", {}, {}, ""},
        {Envio::FalhaGeracao, "", {}, {}, ""},
    };
    for (const auto &c : casos) {
        Envio e;
        e.situacao = c.situacao;
        e.arquivo = QString::fromLatin1(c.arquivo);
        e.dias = c.dias;
        e.marcados = c.marcados;
        EXPECT_EQ(Sincronismo::ResumoEnvio(e), QString::fromUtf8(c.esperado));
    }
}

TEST(ErroSocket, NumeroDaMensagemEOTextoDoOperador)
{
    struct Caso
    {
        const char *original;
        const char *mostrado;
    };
    const Caso casos[] = {
        {"Socket Error # 10061\r\nConnection refused", "(10061)  Conexão rejeitada."},
        {"Socket Error # 11001\r\nHost not found", "(11001)  Resposta autoritaria: Destino não alcançado."},
        {"Socket Error # 10060\r\n", "(10060)  O tempo de resposta do servidor esgotou."},
        // Without "# ", with no number after it or a number the table does not know: as it came.
        {"Connection refused", "Connection refused"},
        {"Erro # abc\r\nx", "Erro # abc\r\nx"},
        {"Socket Error # 12345\r\nOutro", "Socket Error # 12345\r\nOutro"},
    };
    for (const Caso &c : casos) {
        const QString original = QString::fromUtf8(c.original);
        SCOPED_TRACE(c.original);
        EXPECT_EQ(Sincronismo::MensagemErroSocket(Sincronismo::NumeroErroSocket(original), original), QString::fromUtf8(c.mostrado));
    }
}

// A message given as one text: kind, title and message split at the first two "|".
TEST(MensagemFTP, TipoTituloEMensagemSeparadosPelasDuasPrimeirasBarras)
{
    struct Caso
    {
        const char *texto;
        int tipo;
        const char *titulo;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"2|Atenção|Servidor em manutenção.<br>Tente mais tarde.", 2, "Atenção", "Servidor em manutenção.\rTente mais tarde."},
        // A message may hold "|" of its own: only the first two split.
        {"1|Aviso|a|b", 1, "Aviso", "a|b"},
        // A kind that is no number counts as information.
        {"x|Aviso|texto", 0, "Aviso", "texto"},
        {"|Aviso|texto", 0, "Aviso", "texto"},
        // Without the second "|" the title is empty; without any, all of it is the message.
        {"1|só o texto", 1, "", "só o texto"},
        {"só o texto", 0, "", "só o texto"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const std::optional<Matriz::MensagemServidor> m = Sincronismo::MensagemFTP(QString::fromUtf8(c.texto));
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->tipo, c.tipo);
        EXPECT_EQ(m->titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(m->texto, QString::fromUtf8(c.mensagem));
    }
    EXPECT_FALSE(Sincronismo::MensagemFTP(QString()).has_value());
}

class AvisosTest : public SyncFixture
{
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        m_salvos = Sincronismo::Ganchos::instancia();
    }
    void TearDown() override
    {
        Sincronismo::Ganchos::instancia() = m_salvos;
        MDConfigFiscal(md).gb_SISTHMLG = false;
        SyncFixture::TearDown();
    }
    void diaVendido()
    {
        dia(kDiaAviso);
        venda(kDiaAviso, 1, 1, "2", "5.50", QTime(9, 15));
    }
    quint16 portaLivre()
    {
        QTcpServer s;
        EXPECT_TRUE(s.listen(QHostAddress::LocalHost));
        return s.serverPort();
    }
    void servidor(const QString &principal, const QString &alternativo, quint16 porta)
    {
        apontarLojaPara(db, porta);
        executar(QStringLiteral("UPDATE CADSERVIDOR SET SER_ENDERECOCOMUPRIN = :P, SER_ENDERECOCOMUSECU = :A WHERE SER_CODIGO = 7"),
                 {{"P", principal}, {"A", alternativo}});
    }

private:
    Sincronismo::Ganchos m_salvos;
};

TEST_F(AvisosTest, ConexaoNaoEstabelecidaMostraAPortaEARazao)
{
    const quint16 porta = portaLivre();
    servidor(QStringLiteral("127.0.0.1"), {}, porta);
    diaVendido();
    QList<std::pair<int, QString>> avisos;
    Sincronismo::Ganchos::instancia().erroConexao = [&](int p, const QString &m) { avisos.append({p, m}); };
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, 1, true);
    EXPECT_EQ(e.situacao, Sincronismo::Envio::FalhaEnvio);
    EXPECT_EQ(e.tentativas, 1);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].first, int(porta));
    EXPECT_EQ(avisos[0].second, QStringLiteral("(10061)  Conexão rejeitada."));
    EXPECT_EQ(exportado(kDiaAviso), QStringLiteral("N"));
}

TEST_F(AvisosTest, MensagensDaMatrizComTipoTituloEServidorAlternativo)
{
    struct Caso
    {
        const char *nome;
        bool principalForaDoAr;
    };
    for (const Caso c : {Caso{"principal", false}, Caso{"alternativo", true}}) {
        SCOPED_TRACE(c.nome);
        MatrizSim m({QStringLiteral("--mensagem"), QStringLiteral("Movimento recebido.<br>Obrigado.")});
        // 127.0.0.2 is loopback too, but nobody listens there: the alternative host answers.
        servidor(c.principalForaDoAr ? QStringLiteral("127.0.0.2") : QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"), m.porta());
        executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_EXPORTADO = 'S'"));
        diaVendido();
        struct Aviso
        {
            int tipo;
            QString titulo;
            bool alternativo;
            QString texto;
        };
        QList<Aviso> avisos;
        Sincronismo::Ganchos::instancia().mensagemServidor = [&](int t, const QString &ti, bool a, const QString &tx) {
            avisos.append({t, ti, a, tx});
        };
        Sincronismo::Ganchos::instancia().erroConexao = [](int, const QString &m) { ADD_FAILURE() << m.toStdString(); };
        const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, 1, true);
        ASSERT_EQ(e.situacao, Sincronismo::Envio::Enviado) << e.dialogo.erro.toStdString();
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_EQ(avisos[0].tipo, 0);
        EXPECT_EQ(avisos[0].titulo, QStringLiteral("Comunicador."));
        EXPECT_EQ(avisos[0].alternativo, c.principalForaDoAr);
        EXPECT_EQ(avisos[0].texto, QStringLiteral("Movimento recebido.\rObrigado."));
        executar(QStringLiteral("DELETE FROM VENDAITEM"));
        executar(QStringLiteral("DELETE FROM VENDA"));
        executar(QStringLiteral("DELETE FROM CAIXA"));
    }
}

TEST_F(AvisosTest, ProgressoDoArquivoDeMovimentoEmTresEtapasEFechado)
{
    struct Chamada
    {
        QString mensagem;
        bool exibir;
        int maximo;
        int passos; // steps taken while the previous notice was open
    };
    QList<Chamada> chamadas;
    int passos = 0;
    // The complete-data block's length, and the steps made from then on.
    int maximoBloco = -1, passosBloco = 0;
    bool noBloco = false;
    Sincronismo::Ganchos &g = Sincronismo::Ganchos::instancia();
    g.mensagemComProgresso = [&](const QString &t, const QString &m, bool exibir, int maximo) {
        if (noBloco)
            passosBloco = passos;
        noBloco = false;
        if (exibir) {
            EXPECT_EQ(t, QStringLiteral("ATENÇÃO"));
        }
        chamadas.append({m, exibir, maximo, passos});
        passos = 0;
    };
    g.atualizarMensProgresso = [&] { ++passos; };
    g.definirMaximoMensProgresso = [&](int maximo) {
        maximoBloco = maximo;
        passos = 0;
        noBloco = true;
    };
    diaVendido();
    const Movimento::Geracao ger = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    g.definirMaximoMensProgresso = [](int) {};
    ASSERT_EQ(ger.situacao, Movimento::Geracao::Gerado) << ger.erro.toStdString();
    // The block's bar is as long as its lines (no delivery here: the one set left out of the
    // count) plus one, and its last step, after the trailer, fills it.
    qsizetype linhasBloco = 0;
    for (const QString &l : Movimento::LerArquivoMovimento(ger.arquivo))
        linhasBloco += l.startsWith(QLatin1Char('V')) ? 1 : 0;
    ASSERT_GT(linhasBloco, 2);
    EXPECT_EQ(maximoBloco, linhasBloco + 1);
    EXPECT_EQ(passosBloco, maximoBloco);
    ASSERT_EQ(chamadas.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(chamadas[i].exibir);
        EXPECT_EQ(chamadas[i].mensagem, QStringLiteral("Aguarde, Gerando Arquivo de Movimento...\rEtapa: %1 / 3").arg(i + 1));
    }
    EXPECT_EQ(chamadas[0].maximo, 27);
    // The second stage counts the sets' rows and the fixed lines; every line written is a step.
    EXPECT_GE(chamadas[1].maximo, 9);
    EXPECT_GE(chamadas[2].passos, 5);
    EXPECT_EQ(chamadas[2].maximo, 0); // the complete-data block sets its own length
    EXPECT_FALSE(chamadas[3].exibir);

    // Nothing sold: the notice opened for the queries is closed before the caller tells so.
    executar(QStringLiteral("DELETE FROM VENDAITEM"));
    chamadas.clear();
    EXPECT_EQ(Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1)).situacao, Movimento::Geracao::SemMovimento);
    ASSERT_FALSE(chamadas.isEmpty());
    EXPECT_FALSE(chamadas.last().exibir);
}

// The Z counters of the days about to go are corrected through the hook the tax files fill; in
// homologation mode never; a failure asks, and "Não" stops before any file is written.
TEST_F(AvisosTest, CorrecaoDosContadoresZAntesDoEnvio)
{
    struct Caso
    {
        const char *nome;
        bool homologacao;
        int gancho; // -1 empty, 0 fails, 1 corrects
        int resposta; // -1 no question, 0 "Não", 1 "Sim"
        bool chamado;
        bool gerado;
    };
    const Caso casos[] = {
        {"corrige", false, 1, -1, true, true},
        {"homologação não corrige", true, 1, -1, false, true},
        {"falha e o operador segue", false, 0, 1, true, true},
        {"falha e o operador para", false, 0, 0, true, false},
        {"gancho vazio avisa e pergunta", false, -1, 0, false, false},
    };
    MatrizSim m;
    apontarPara(m);
    diaVendido();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(md.sCFG_PATHSINC + QStringLiteral("sinc00000012331122015.045"));
        executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_EXPORTADO = 'N'"));
        MDConfigFiscal(md).gb_SISTHMLG = c.homologacao;
        QList<std::pair<QDate, QDate>> chamadas;
        if (c.gancho < 0)
            Sincronismo::Ganchos::instancia().corrigirCRZ = nullptr;
        else
            Sincronismo::Ganchos::instancia().corrigirCRZ = [&chamadas, ok = c.gancho == 1](const QDate &i, const QDate &f, QString &erro) {
                chamadas.append({i, f});
                if (!ok)
                    erro = QStringLiteral("Falha na correção dos dados da Redução Z.");
                return ok;
            };
        if (c.gancho < 0)
            prompter.esperarMensagem(QStringLiteral("A correção dos dados da Redução Z ainda não está disponível neste terminal."));
        if (c.resposta >= 0)
            prompter.responder(c.resposta == 1,
                               QStringLiteral("Falha na correção dos dados da Redução Z.\rDeseja Prosseguir com o envio do movimento?"));
        const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, 1, true);
        EXPECT_EQ(chamadas.size(), c.chamado ? 1 : 0);
        if (c.chamado && !chamadas.isEmpty()) {
            EXPECT_EQ(chamadas[0], std::make_pair(kDiaAviso, kDiaAviso));
        }
        EXPECT_EQ(e.situacao == Sincronismo::Envio::Enviado, c.gerado) << e.dialogo.erro.toStdString();
        EXPECT_EQ(QFile::exists(md.sCFG_PATHSINC + QStringLiteral("sinc00000012331122015.045")), c.gerado);
        prompter.verificarPendentes();
    }
}

// ---- The screens ----

TEST(TelasAvisos, MensagemDoServidorIconeTituloENota)
{
    struct Caso
    {
        int tipo;
        bool alternativo;
        const char *icone;
        bool tituloVermelho;
    };
    for (const Caso c : {Caso{0, false, "imgInformacao", false}, Caso{1, true, "imgAtencao", true}, Caso{2, false, "imgErro", true}}) {
        SCOPED_TRACE(c.tipo);
        TfrmComuMensRetoServ f(c.tipo, QStringLiteral("Aviso.da.Matriz."), c.alternativo, QStringLiteral("linha 1\rlinha 2"));
        EXPECT_EQ(f.titulo(), QStringLiteral("AvisodaMatriz"));
        for (const char *nome : {"imgInformacao", "imgAtencao", "imgErro"})
            EXPECT_EQ(f.findChild<QLabel *>(QLatin1String(nome))->isVisibleTo(&f), QLatin1String(nome) == QLatin1String(c.icone)) << nome;
        EXPECT_EQ(f.pnlServidorAlternativo->isVisibleTo(&f), c.alternativo);
        EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("lblTitulo"))->styleSheet().contains(QStringLiteral("255, 89, 89")), c.tituloVermelho);
        EXPECT_EQ(f.memMensagem->toPlainText(), QStringLiteral("linha 1\nlinha 2"));
        EXPECT_TRUE(f.memMensagem->isReadOnly());
    }
    // Each line of the message makes the memo 18 pixels taller and the window 20: five lines are
    // 80 taller than one.
    TfrmComuMensRetoServ um(0, {}, false, QStringLiteral("a")), cinco(0, {}, false, QStringLiteral("a\rb\rc\rd\re"));
    EXPECT_EQ(cinco.memMensagem->height() - um.memMensagem->height(), 4 * 18);
    EXPECT_EQ(cinco.sizeHint().height() - um.sizeHint().height(), 4 * 20);
}

TEST(TelasAvisos, ErroDeConexaoGuardaAPortaEscondida)
{
    TfrmComuMensErroCone f(7420, QStringLiteral("(10061)  Conexão rejeitada."));
    EXPECT_EQ(f.titulo(), QStringLiteral("Conexão não estabelecida."));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Erro"));
    EXPECT_EQ(f.lbMensOriginal->text(), QStringLiteral("(10061)  Conexão rejeitada."));
    EXPECT_EQ(f.lbPorta->text(), QStringLiteral("Porta: 7420"));
    EXPECT_FALSE(f.lbPorta->isVisibleTo(&f));
    EXPECT_EQ(f.btnOk->text(), QStringLiteral("&OK"));
}

TEST(TelasAvisos, ProgressoContaPassosEFecha)
{
    // No notice open: a step does nothing.
    TfrmComuMensProg::AtualizarMensProgresso();
    EXPECT_EQ(TfrmComuMensProg::aberta(), nullptr);
    TfrmComuMensProg::MensagemComProgresso(QStringLiteral("ATENÇÃO"), QStringLiteral("Etapa"), true, 3);
    TfrmComuMensProg *p = TfrmComuMensProg::aberta();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    TfrmComuMensProg::AtualizarMensProgresso();
    TfrmComuMensProg::AtualizarMensProgresso();
    EXPECT_EQ(p->pbProgresso->value(), 2);
    EXPECT_EQ(p->lbAndamento->text(), QStringLiteral("67"));
    // Shown anew: the old one goes, the new one starts at 0.
    TfrmComuMensProg::MensagemComProgresso(QStringLiteral("ATENÇÃO"), QStringLiteral("Outra"), true, 10);
    ASSERT_NE(TfrmComuMensProg::aberta(), nullptr);
    EXPECT_EQ(TfrmComuMensProg::aberta()->pbProgresso->value(), 0);
    EXPECT_EQ(TfrmComuMensProg::aberta()->lbMensagem->text(), QStringLiteral("Outra"));
    TfrmComuMensProg::MensagemComProgresso({}, {}, false, 0);
    EXPECT_EQ(TfrmComuMensProg::aberta(), nullptr);
}

// The exchange window shows a message given as one text through the server-message dialog, never
// with the alternative-server note, and tells on its status line when there is none.
TEST(TelasAvisos, JanelaDaTrocaExibeAMensagemDeUmTexto)
{
    const Sincronismo::Ganchos salvos = Sincronismo::Ganchos::instancia();
    QStringList mostradas;
    Sincronismo::Ganchos::instancia().mensagemServidor = [&](int t, const QString &ti, bool a, const QString &tx) {
        mostradas << QStringLiteral("%1|%2|%3|%4").arg(t).arg(ti).arg(a ? QStringLiteral("alternativo") : QStringLiteral("-")).arg(tx);
    };
    {
        TfrmComuMndrWeb janela;
        janela.ExibirMensagemFTP(QStringLiteral("1|Comunicador.|Linha 1<br>Linha 2"));
        EXPECT_EQ(janela.pnlStatus->text(), QStringLiteral("Exibindo a mensagem..."));
        janela.ExibirMensagemFTP(QString());
        EXPECT_EQ(janela.pnlStatus->text(), QStringLiteral("Não há mensagem para exibir..."));
        // The bar goes full when the dialogue reaches its last stretch.
        janela.tentativa(1, 3);
        janela.completar();
        EXPECT_EQ(janela.pbAndamento->value(), janela.pbAndamento->maximum());
    }
    Sincronismo::Ganchos::instancia() = salvos;
    EXPECT_EQ(mostradas, QStringList{QStringLiteral("1|Comunicador.|-|Linha 1\rLinha 2")});
}

// The exchange window opened from a modal screen (the communication menu, the day closing) sits
// over that screen, visible, not behind it as a window of its own.
TEST(TelasAvisos, JanelaDaTrocaSobreATelaModalQueAAbriu)
{
    QDialog menu;
    menu.setObjectName(QStringLiteral("menu"));
    QWidget *pai = nullptr;
    bool visivel = false;
    QTimer::singleShot(0, &menu, [&] {
        {
            TfrmComuMndrWeb janela;
            janela.tentativa(1, 3);
            pai = janela.parentWidget();
            visivel = janela.isVisible();
            EXPECT_EQ(janela.pnlStatus->text(), QStringLiteral("Tentativa 1/3"));
        }
        menu.accept();
    });
    menu.exec();
    EXPECT_EQ(pai, &menu);
    EXPECT_TRUE(visivel);
}

} // namespace
