// The customer display and the drawer on a real terminal line: a pseudo-terminal pair stands for
// the serial port, the test reads what reached the other end and the line settings the port got.
#include "ImpressaoFixture.h"
#include "TextoTeste.h"

#include "printing/Untfuncoes_gaveta.h"
#include "printing/Untfuncoes_impressora.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

class PortaSerial : public ImpressaoFixture
{
protected:
    void SetUp() override
    {
        ImpressaoFixture::SetUp();
        definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("N"));
        // Non-blocking, so that reading an empty line returns at once instead of hanging the test;
        // O_NOCTTY keeps the terminal from becoming the process's controlling one.
        mestre = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(mestre, 0);
        // Access must be granted and the pair unlocked before the other end can be opened.
        ASSERT_EQ(grantpt(mestre), 0);
        ASSERT_EQ(unlockpt(mestre), 0);
        escravo = QString::fromLocal8Bit(ptsname(mestre));
        // Kept open so that the line never hangs up between the program's calls.
        fdEscravo = ::open(ptsname(mestre), O_RDWR | O_NOCTTY);
        ASSERT_GE(fdEscravo, 0);
        termios t{};
        ASSERT_EQ(tcgetattr(fdEscravo, &t), 0);
        // Raw mode turns off processing that could change bytes on the way, such as a line feed
        // turned into CR LF.
        cfmakeraw(&t);
        ASSERT_EQ(tcsetattr(fdEscravo, TCSANOW, &t), 0);
    }
    void TearDown() override
    {
        // An assertion may leave SetUp halfway; -1 marks a descriptor that was not opened.
        if (fdEscravo >= 0)
            ::close(fdEscravo);
        if (mestre >= 0)
            ::close(mestre);
        qunsetenv("MENDRO_PORTA_COM3");
        ImpressaoFixture::TearDown();
    }
    // Drains what has already arrived and does not wait for more, so it belongs after the
    // program's call. Reading also empties the line for the next check.
    QByteArray recebido()
    {
        QByteArray b;
        char buf[512];
        for (;;) {
            const ssize_t n = ::read(mestre, buf, sizeof buf);
            if (n <= 0)
                break;
            b.append(buf, n);
        }
        return b;
    }
    void display(int paridade, int baud, int bits, int parada)
    {
        // COM3 is led to the pseudo-terminal through the environment, so the program resolves port
        // 3 by its usual route.
        qputenv("MENDRO_PORTA_COM3", QFile::encodeName(escravo));
        md.bPDV_DISPLAY = true;
        md.bDISOPOS = false;
        md.iPDV_DISPORTA = 3;
        md.iPDV_DISVELOCIDADE = baud;
        md.iPDV_DISPARIDADE = paridade;
        md.iPDV_DISBITSDADOS = bits;
        md.iPDV_DISBITSPARADA = parada;
        md.sDIS_LIMPATEXTO = Untfuncoes::ComandoImpressao(QStringLiteral("12"));
        md.sDIS_POSICIONALINHA1 = Untfuncoes::ComandoImpressao(QStringLiteral("27,108,1,1"));
        md.sDIS_POSICIONALINHA2 = Untfuncoes::ComandoImpressao(QStringLiteral("27,108,1,2"));
    }
    int mestre = -1;
    int fdEscravo = -1;
    QString escravo;
};

TEST_F(PortaSerial, DisplayBytesReachTheOtherEndOfTheLine)
{
    display(2, 9600, 8, 1);
    // The first text is filled with 8 blanks to 20 columns, the second cut after 20. With one byte
    // to clear and two positioning commands of four, that makes 1 + 4 + 20 + 4 + 20 = 49 bytes.
    Untfuncoes::Display(QStringLiteral("Total: 46,00"), QStringLiteral("Promoção de inverno da casa"));
    // Cleared, line 1 placed, line 2 placed; 20 columns each, accents in the display's code page.
    EXPECT_EQ(recebido(), QByteArray("\x0c\x1bl\x01\x01Total: 46,00        \x1bl\x01\x02Promo\xe7\xe3o de inverno ", 49));
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST_F(PortaSerial, LineSettingsFollowTheTerminalRegistration)
{
    struct Caso { int paridade, baud, bits, parada; speed_t velocidade; bool cstopb; };
    const Caso casos[] = {
        {0, 9600, 8, 1, B9600, false},
        {1, 19200, 7, 2, B19200, true},
        {2, 115200, 8, 1, B115200, false},
        {2, 2400, 6, 2, B2400, true},
        {4, 57600, 8, 1, B57600, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.baud);
        display(c.paridade, c.baud, c.bits, c.parada);
        Untfuncoes::Display(QStringLiteral("A"), QStringLiteral("B"));
        // The 5 is the clear byte plus the first positioning command.
        EXPECT_EQ(recebido().size(), 5 + 20 + 4 + 20);
        termios t{};
        // Line settings belong to the terminal, not to the descriptor that set them, so the
        // fixture's own descriptor sees what the program chose.
        ASSERT_EQ(tcgetattr(fdEscravo, &t), 0);
        EXPECT_EQ(cfgetospeed(&t), c.velocidade);
        EXPECT_EQ(cfgetispeed(&t), c.velocidade);
        // A pseudo-terminal keeps speed and stop bits but forces 8 bits without parity.
        EXPECT_EQ(bool(t.c_cflag & CSTOPB), c.cstopb);
    }
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST_F(PortaSerial, DrawerCommandReachesTheLine)
{
    // The port is the pseudo-terminal's path itself, without a COM name in between; the code 5
    // ties this printer to the drawer set below.
    instalarImpressora(5, 1, escravo, {});
    md.iIMP_CODIGOGaveta = 5;
    md.sPDV_ABERGAVETA = QStringLiteral("R");
    Untfuncoes::AbrirGaveta(QStringLiteral("D"), true);
    // The length is given because the third byte is NUL.
    EXPECT_EQ(recebido(), QByteArray("\x1bp\x00\x19\xfa", 5));
}

} // namespace
