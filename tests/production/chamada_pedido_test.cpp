// Calling a finished order: the pager's command line as the transmitter receives it on a serial
// line (a pseudo-terminal here), and the order's number queued on its terminal's panel.
#include "ProducaoFixture.h"

#include "core/db/TMDDatabase.h"
#include "production/ChamadaPedido.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace ProducaoTeste;

namespace {

// A pseudo-terminal standing for the transmitter's port: what the program writes on the device
// path is read back on the other side.
class LinhaSerial
{
public:
    LinhaSerial()
    {
        m_mestre = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_mestre < 0 || grantpt(m_mestre) != 0 || unlockpt(m_mestre) != 0)
            return;
        termios t{};
        tcgetattr(m_mestre, &t);
        cfmakeraw(&t);
        tcsetattr(m_mestre, TCSANOW, &t);
        m_porta = QString::fromLocal8Bit(ptsname(m_mestre));
        // The port's own line settings: raw, as a transmitter's port is set up.
        m_escravo = ::open(ptsname(m_mestre), O_RDWR | O_NOCTTY);
        termios s{};
        tcgetattr(m_escravo, &s);
        cfmakeraw(&s);
        tcsetattr(m_escravo, TCSANOW, &s);
    }
    ~LinhaSerial()
    {
        if (m_escravo >= 0)
            ::close(m_escravo);
        if (m_mestre >= 0)
            ::close(m_mestre);
    }
    QString porta() const { return m_porta; }
    QByteArray recebido()
    {
        QByteArray r;
        pollfd p{m_mestre, POLLIN, 0};
        while (::poll(&p, 1, 200) > 0) {
            char buf[256];
            const ssize_t n = ::read(m_mestre, buf, sizeof buf);
            if (n <= 0)
                break;
            r.append(buf, int(n));
        }
        return r;
    }

private:
    int m_mestre = -1;
    int m_escravo = -1;
    QString m_porta;
};

class ChamadaPedidoTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pasta = db.dir() + QStringLiteral("/dados");
        QDir().mkpath(pasta);
        prepararLoja(db, pasta);
        db.executar(QStringLiteral("INSERT INTO CADPAINELSENHA (LOJ_CODIGO, PNL_CODIGO, PNL_DESCRICAO) VALUES (1, 1, 'SALÃO')"));
        db.executar(QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PNL_CODIGO) VALUES (1, 1, 1) MATCHING (LOJ_CODIGO, PDV_CODIGO)"));
    }
    void abrirModulo() { md = std::make_unique<Modulo>(terminal1(db.lojaPath(), pasta)); }
    void TearDown() override { md.reset(); }
    QString painel()
    {
        return db.ler(QStringLiteral("SELECT LIST(SEN_SEQ || ':' || SEN_SENHA || ':' || SEN_TIPOVENDA || ':' || COALESCE(SEN_INFADICIONAL, ''), '|') "
                                     "FROM (SELECT * FROM SENHA WHERE PNL_CODIGO = 1 ORDER BY SEN_SEQ)"))
            .asString();
    }

    TestDatabase db;
    ScriptedPrompter prompter;
    std::unique_ptr<Modulo> md;
    QString pasta;
};

TEST(LinhaComandoPager, TemplateMarkersAreReplacedAndTheLineEndsWithCrLf)
{
    // The command stored as 2,65, pager 7, intensity 3, template <C><P><I>.
    EXPECT_EQ(ChamadaPedido::LinhaComandoPager(QStringLiteral("<C><P><I>"), 7, QByteArray("\x02\x41"), QStringLiteral("3")),
              QByteArray("\x02\x41\x37\x33\r\n"));
    // Every marker, as often as it appears; no leading zeros; text around stays.
    EXPECT_EQ(ChamadaPedido::LinhaComandoPager(QStringLiteral("P<P>-<P>;<I>"), 42, QByteArray(), QStringLiteral("12")),
              QByteArray("P42-42;12\r\n"));
}

TEST_F(ChamadaPedidoTeste, TheProtocolIsReadDecodedAndTheLineReachesTheSerialPort)
{
    db.executar(QStringLiteral("INSERT INTO CADPAGERPROTOCOLO (LOJ_CODIGO, PPR_CODIGO, PPR_DESCRICAO, PPR_ATIVO, PPR_CMDALERTA1, "
                               "PPR_INTENSIDADE1, PPR_CMDALERTA3, PPR_INTENSIDADE3, PPR_LINHACOMANDO) VALUES (1, 1, 'T', 'S', '2,65', '3', "
                               "'x', '9', '<C><P>;<I>')"));
    db.executar(QStringLiteral("INSERT INTO CADPAGERPROTOCOLO (LOJ_CODIGO, PPR_CODIGO, PPR_DESCRICAO, PPR_ATIVO, PPR_LINHACOMANDO) VALUES "
                               "(1, 2, 'OFF', 'N', '<P>')"));
    abrirModulo();
    ChamadaPedido::ProtocoloPager p;
    EXPECT_FALSE(ChamadaPedido::ConsultarProtocoloPager(*md, 1, 2, p)); // inactive
    EXPECT_FALSE(ChamadaPedido::ConsultarProtocoloPager(*md, 1, 9, p)); // missing
    ASSERT_TRUE(ChamadaPedido::ConsultarProtocoloPager(*md, 1, 1, p));
    EXPECT_EQ(p.comando[0], QByteArray("\x02\x41"));
    EXPECT_TRUE(p.comando[1].isEmpty());
    EXPECT_TRUE(p.comando[2].isEmpty()); // not a list of codes: nothing is sent for it

    LinhaSerial linha;
    ASSERT_FALSE(linha.porta().isEmpty());
    ASSERT_TRUE(ChamadaPedido::EnviarComandoPager(linha.porta(), ChamadaPedido::LinhaComandoPager(p.linhaComando, 7, p.comando[0], p.intensidade[0])));
    EXPECT_EQ(linha.recebido(), QByteArray("\x02\x41" "7;3\r\n"));

    // A port that does not exist fails and leaves no file behind.
    const QString ausente = pasta + QStringLiteral("/ttyPAGER");
    EXPECT_FALSE(ChamadaPedido::EnviarComandoPager(ausente, "1\r\n"));
    EXPECT_FALSE(QFile::exists(ausente));
    EXPECT_FALSE(ChamadaPedido::EnviarComandoPager(QStringLiteral(" "), "1\r\n"));
}

TEST_F(ChamadaPedidoTeste, ThePanelShowsTheOrderNumberElseTheControlElseTheSale)
{
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_BALINFLEGENDA', 'Nome:') "
                               "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    gravarVenda(db, 1, {{1, Hamburguer, Cozinha}}, 42);
    gravarVenda(db, 2, {{1, Hamburguer, Cozinha}}, 0);
    db.executar(QStringLiteral("UPDATE VENDA SET VEN_INFADICIONAL = 'Nome: Ana' WHERE VEN_CONTROLE = 2"));
    gravarVenda(db, 3, {{1, Hamburguer, Cozinha}}, 0);
    db.executar(QStringLiteral("UPDATE VENDABALCAO SET VBA_CTRLALEAT = 0 WHERE VEN_CONTROLE = 3"));
    db.executar(QStringLiteral("UPDATE VENDA SET VEN_TIPOVENDA = 2 WHERE VEN_CONTROLE = 3"));
    // Another panel's numbers do not move this one's positions.
    db.executar(QStringLiteral("INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, VEN_CONTROLE, CAI_DATA, SEN_SENHA) VALUES (1, 2, 7, 99, '2026-12-15', '5')"));
    abrirModulo();
    EXPECT_EQ(ChamadaPedido::ChamarPainelSenha(*md, Dia, 1), 1);
    EXPECT_EQ(ChamadaPedido::ChamarPainelSenha(*md, Dia, 2), 2);
    EXPECT_EQ(ChamadaPedido::ChamarPainelSenha(*md, Dia, 3), 3);
    // Called again: a position of its own.
    EXPECT_EQ(ChamadaPedido::ChamarPainelSenha(*md, Dia, 1), 4);
    EXPECT_EQ(painel(), QStringLiteral("1:42:1:|2:4702:1: ANA|3:3:2:|4:42:1:"));
    // A sale that is not there puts nothing on the panel.
    EXPECT_EQ(ChamadaPedido::ChamarPainelSenha(*md, Dia, 77), 0);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM SENHA WHERE PNL_CODIGO = 1")).asInteger(), 4);
}

} // namespace
