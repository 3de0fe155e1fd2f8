/*
 * Opens the cash drawer and shows two lines of 20 characters on the customer display. The drawer
 * goes either through a hook that the fiscal code registers or, as a small print job, through the
 * drawer's printer. The display goes through a serial device or through the OPOS library, which is
 * loaded on first use and kept in one shared object together with its entry points. Hooks have to
 * be registered before they are needed; an empty one is tested for and handled. Display errors end
 * in falhaDisplay and do not reach the caller as exceptions.
 */
#include "printing/Untfuncoes_gaveta.h"

#include "core/BibliotecaPlataforma.h"
#include "core/Gancho.h"

#include "core/Autorizacao.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/store/TMDStore.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <vector>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace Untfuncoes {

namespace {

// What the fiscal facade and the terminal registration screen hand to the drawer and display.
struct GanchosGaveta
{
    static constexpr const char *Registro = "Untfuncoes::Gaveta";
    // Gets the terminal's iECF. While nothing is registered, a terminal set to "F" shows a message
    // in place of opening the drawer.
    Gancho<bool(int iECF)> gavetaFiscal{Registro, "gavetaFiscal"};
    // An empty hook counts as "screen closed", so display errors are then shown to the operator.
    Gancho<bool()> telaCadastroPdvAberta{Registro, "telaCadastroPdvAberta"};
    static GanchosGaveta &instancia();
};

} // namespace

MENDRO_REGISTRO_GANCHOS(GanchosGaveta)

namespace {
const QString kFalhaDisplay = QStringLiteral("Falha no envio de informações para o Display.");

// Input is released first, and in both cases: the message needs an answer, which an operator with
// keyboard and mouse blocked could not give. With the registration screen open, nothing more is
// shown.
void falhaDisplay()
{
    MDInput->DesbloquearTecladoMouse();
    if (GanchosGaveta::instancia().telaCadastroPdvAberta && GanchosGaveta::instancia().telaCadastroPdvAberta())
        return;
    Mensagem(QStringLiteral("AVISO"), kFalhaDisplay);
}

// ---- The OPOS display library, bound at run time.
struct Opos
{
    using FnEnabled = int (*)();
    using FnOpen = int (*)(const char16_t *, int);
    using FnText = int (*)(const char16_t *, const char16_t *);
    using FnVoid = void (*)();
    using FnVersoes = int (*)(char16_t *, int);
    // The pointers below are resolved from this library and may be called only after carregar has
    // returned true.
    QLibrary lib;
    FnVersoes versoes = nullptr; // the versions the library drives (optional entry point)
    FnEnabled enabled = nullptr;
    FnOpen open = nullptr;
    FnText text = nullptr;
    FnVoid close = nullptr;
    FnVoid clear = nullptr;

    // True only when the five required entry points were found; versoes is left out of the test,
    // so callers must check it themselves. A library that could not be loaded is tried again on
    // the next call, while one that is loaded is not resolved a second time.
    bool carregar()
    {
        if (lib.isLoaded())
            return enabled && open && text && close && clear;
        if (!CarregarBibliotecaPlataforma(lib, QStringLiteral("MendroOpos")))
            return false;
        enabled = reinterpret_cast<FnEnabled>(lib.resolve("DisplayEnabled"));
        open = reinterpret_cast<FnOpen>(lib.resolve("DisplayOpen"));
        text = reinterpret_cast<FnText>(lib.resolve("DisplayText"));
        close = reinterpret_cast<FnVoid>(lib.resolve("DisplayClose"));
        clear = reinterpret_cast<FnVoid>(lib.resolve("DisplayClearText"));
        versoes = reinterpret_cast<FnVersoes>(lib.resolve("DisplayVersions"));
        return enabled && open && text && close && clear;
    }
};

// Created on first use and shared by all OPOS functions, so that opening, writing and clearing act
// on the same loaded library.
Opos &opos()
{
    static Opos o;
    return o;
}

// The pointer leads into the string's own buffer. A temporary passed in a call lives until that
// call is over, but the result must not be stored beyond the string's life.
const char16_t *u16(const QString &s) { return reinterpret_cast<const char16_t *>(s.utf16()); }

// A speed not in the list, 0 for an unset one included, becomes 9600 baud.
speed_t velocidade(int baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B9600;
    }
}

// Line settings of a serial device; a plain file (a stand-in) takes none.
void configurarSerial(int fd, int baud, int paridade, int bits, int parada)
{
    termios t{};
    if (!isatty(fd) || tcgetattr(fd, &t) != 0)
        return;
    // Raw mode stops the terminal driver from altering output, so command bytes reach the display
    // as they are.
    cfmakeraw(&t);
    cfsetispeed(&t, velocidade(baud));
    cfsetospeed(&t, velocidade(baud));
    // Size, parity and stop bits left by an earlier user of the port are cleared, because the
    // cases below only switch bits on. CMSPAR is the Linux flag that turns odd and even parity
    // into mark and space.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CMSPAR);
    // CLOCAL ignores the modem lines, which a display need not drive; otherwise output could wait
    // for a carrier.
    t.c_cflag |= CLOCAL | CREAD;
    switch (bits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
    }
    switch (paridade) {
    case 0: t.c_cflag |= PARENB; break;                   // even
    case 1: t.c_cflag |= PARENB | PARODD; break;          // odd
    case 3: t.c_cflag |= PARENB | PARODD | CMSPAR; break; // mark
    case 4: t.c_cflag |= PARENB | CMSPAR; break;          // space
    default: break;                                       // none
    }
    // Any value but 2 means one stop bit, since CSTOPB was cleared above.
    if (parada == 2)
        t.c_cflag |= CSTOPB;
    if (tcsetattr(fd, TCSANOW, &t) != 0)
        throw ErroImpressao(QStringLiteral("Configuração da porta serial recusada"));
}

// write may take only part of the data, so the loop goes on from the offset reached: if 16 of 22
// bytes are accepted, the next call sends the remaining 6. An error becomes ErroImpressao, which
// EscreverDisplay catches.
void escreverTudo(int fd, const QByteArray &b)
{
    qsizetype feito = 0;
    while (feito < b.size()) {
        const ssize_t n = ::write(fd, b.constData() + feito, size_t(b.size() - feito));
        if (n < 0)
            throw ErroImpressao(QStringLiteral("Erro de escrita na porta serial"));
        feito += n;
    }
}

} // namespace

void registrarGavetaFiscal(std::function<bool(int)> abrir) { GanchosGaveta::instancia().gavetaFiscal = std::move(abrir); }
void registrarTelaCadastroPdvAberta(std::function<bool()> aberta) { GanchosGaveta::instancia().telaCadastroPdvAberta = std::move(aberta); }

// Authorization comes before the look at the drawer type, and a refusal ends the call without
// opening anything. SemAutorizacao skips the question whatever the setting says.
void AbrirGaveta(const QString &ModoVenda, bool SemAutorizacao)
{
    TMDCore &md = ModuloAtual();
    if (!SemAutorizacao && MDSettings(md).ConfiguracaoAtiva(QStringLiteral("CFG_AUTABRIRGAVETA"))) {
        QString usuario;
        if (!Autorizacao::Solicitar(QStringLiteral("Abertura da Gaveta"), QStringLiteral("Abrir gaveta"),
                                    ModoVenda != QLatin1String("D"), usuario))
            return;
    }
    // Blanks and lower case are tolerated. A value other than F or R, an empty one included, opens
    // nothing and shows no message.
    const QString modo = MDIdentity(md).sPDV_ABERGAVETA.trimmed().toUpper();
    if (modo == QLatin1String("F")) {
        const auto &gaveta = GanchosGaveta::instancia().gavetaFiscal;
        if (gaveta)
            gaveta(MDIdentity(md).iECF);
        else
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("A gaveta da impressora fiscal não está disponível neste terminal."));
    } else if (modo == QLatin1String("R")) {
        AbrirGavetaRemota();
    }
}

// Needs three things, and returns silently if one is missing: a printer linked to this terminal, a
// port on that link and a drawer command on the printer. The port belongs to the link, so one
// printer can have a different port on each terminal.
void AbrirGavetaRemota()
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT I.IMP_GAVETA, I.IMP_VERIFICACAO, RI.IMP_PORTA, I.IMP_CODIGO "
                                     "FROM CADIMPRESSORA I INNER JOIN RELIMPRPDV RI "
                                     "ON RI.LOJ_CODIGO = I.LOJ_CODIGO AND RI.IMP_CODIGO = I.IMP_CODIGO "
                                     "WHERE I.LOJ_CODIGO = :LOJ_CODIGO AND RI.PDV_CODIGO = :PDV_CODIGO "
                                     "AND I.IMP_CODIGO = :IMP_CODIGO"),
                      ds, TMDDatabase::ibtAuxiliar,
                      {{"LOJ_CODIGO", MDIdentity(md).iLojaPadrao}, {"PDV_CODIGO", MDIdentity(md).iPDV_CODIGO}, {"IMP_CODIGO", MDIdentity(md).iIMP_CODIGOGaveta}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return;
    ds->First();
    const QString porta = ds->FieldByName(QStringLiteral("IMP_PORTA")).asString();
    const QString gaveta = ds->FieldByName(QStringLiteral("IMP_GAVETA")).asString().trimmed();
    if (porta.isEmpty() || gaveta.isEmpty())
        return;
    QString comando;
    // The command is decoded before the job is opened, so a mistyped one is logged and leaves no
    // empty job behind.
    try {
        comando = ComandoImpressao(gaveta);
    } catch (const std::invalid_argument &e) {
        MDLogs(md).GravarLogTXT(QStringLiteral("Comando de gaveta inválido: ") + QString::fromUtf8(e.what()));
        return;
    }
    ArquivoImpressao F;
    // Passing true lets the operator try again after a failure. The job carries only the command,
    // so no code page is selected for it.
    if (!AbrirImpressao(F, porta, true, int(ds->FieldByName(QStringLiteral("IMP_VERIFICACAO")).asInteger()),
                        QStringLiteral("Abertura da Gaveta.")))
        return;
    F.escrever(comando);
    FecharImpressao(F);
}

void Display(const QString &Linha1, const QString &Linha2)
{
    TMDCore &md = ModuloAtual();
    if (!MDIdentity(md).bPDV_DISPLAY)
        return;
    // Both lines are brought to 20 characters before the route is chosen, so the two kinds of
    // display get the same text.
    const QString l1 = AcertaTexto(Linha1, QLatin1Char('E'), 20);
    const QString l2 = AcertaTexto(Linha2, QLatin1Char('E'), 20);
    if (MDIdentity(md).bDISOPOS)
        EscreverDisplayOPOS(l1, l2, QStringLiteral("0"));
    else
        EscreverDisplay(MDIdentity(md).iPDV_DISPORTA, MDIdentity(md).iPDV_DISVELOCIDADE, MDIdentity(md).iPDV_DISPARIDADE, MDIdentity(md).iPDV_DISBITSDADOS,
                        MDIdentity(md).iPDV_DISBITSPARADA, l1, l2);
}

// Sends the clear command, then each line behind its own positioning command. The device is opened
// and closed on every call, and the close stands after the catch so that a failed write releases
// it too.
void EscreverDisplay(int Porta, int Velocidade, int Paridade, int BitsDados, int BitsParada, const QString &Linha1,
                     const QString &Linha2)
{
    TMDCore &md = ModuloAtual();
    const QString caminho = caminhoDispositivo(QStringLiteral("COM%1").arg(Porta));
    // O_NOCTTY keeps the port from becoming the program's controlling terminal, and O_CLOEXEC
    // keeps child processes from inheriting it.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        falhaDisplay();
        return;
    }
    try {
        configurarSerial(fd, Velocidade, Paridade, BitsDados, BitsParada);
        // Gives the display time to carry out each command. The five pauses add up to at least 100
        // ms, during which the calling thread is blocked.
        auto pausa = [] { QThread::msleep(20); };
        pausa();
        escreverTudo(fd, textoImpressora(MDIdentity(md).sDIS_LIMPATEXTO));
        pausa();
        escreverTudo(fd, textoImpressora(MDIdentity(md).sDIS_POSICIONALINHA1 + Linha1.left(20)));
        pausa();
        escreverTudo(fd, textoImpressora(MDIdentity(md).sDIS_POSICIONALINHA2 + Linha2.left(20)));
        pausa();
        // Let the line finish sending before the buffers are cleared: discarding output still
        // queued would cut line 2 on a slow display (49 bytes take 51 ms at 9600 baud).
        if (isatty(fd)) {
            tcdrain(fd);
            tcflush(fd, TCIOFLUSH);
        }
        pausa();
    } catch (const ErroImpressao &) {
        falhaDisplay();
    }
    ::close(fd);
}

bool AbrirDisplayOPOS(const QString &Porta, int TempoLimite)
{
    Opos &o = opos();
    if (!o.carregar())
        return false;
    // The port is passed on as given, so it must be a full name such as COM1; EscreverDisplayOPOS
    // takes the bare number and adds COM itself.
    return o.open(u16(Porta), TempoLimite) != 0;
}

void EscreverDisplayOPOS(const QString &Linha1, const QString &Linha2, const QString &Porta)
{
    TMDCore &md = ModuloAtual();
    const QString porta = Porta == QLatin1String("0") ? QString::number(MDIdentity(md).iPDV_DISPORTA) : Porta;
    Opos &o = opos();
    if (!o.carregar()) {
        falhaDisplay();
        return;
    }
    // An open display is reused. The result of opening is not tested here: whether the text is
    // accepted decides between success and failure.
    if (!o.enabled())
        o.open(u16(QStringLiteral("COM") + porta), 1000);
    if (!o.text(u16(Linha1.left(20)), u16(Linha2.left(20)))) {
        falhaDisplay();
        // Closing after a failure lets the next call open the display afresh.
        o.close();
    }
}

void ApagarDisplayOPOS()
{
    Opos &o = opos();
    // Only an open display has text to clear.
    if (o.carregar() && o.enabled())
        o.clear();
}

// The versions the display library drives, one "NN - name" per entry; false when the library is
// missing or does not list them.
bool ListarVersoesDisplay(QStringList &versoes)
{
    Opos &o = opos();
    if (!o.carregar() || !o.versoes)
        return false;
    // The library is told 4095 places and the last one is set to zero again afterwards, because
    // fromUtf16 reads up to the first zero. The names arrive separated by line feeds. On failure
    // the caller's list is left as it was.
    std::vector<char16_t> texto(4096, u'\0');
    if (o.versoes(texto.data(), int(texto.size()) - 1) < 0)
        return false;
    texto.back() = u'\0';
    versoes = QString::fromUtf16(texto.data()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return true;
}

void RegistrarDisplayNoModulo(TMDStore &modulo)
{
    modulo.aoListarVersoesDisplay = [](QStringList &versoes) { return ListarVersoesDisplay(versoes); };
    // An invalid command comes back as an empty string, just like a blank one, so the exception
    // does not cross into the data module.
    modulo.aoDecodificarComandoDisplay = [](const QString &t) {
        try {
            return ComandoImpressao(t);
        } catch (const std::invalid_argument &) {
            return QString();
        }
    };
    modulo.aoAbrirDisplayOpos = [](const QString &porta, int tempo) { return AbrirDisplayOPOS(porta, tempo); };
}

} // namespace Untfuncoes
