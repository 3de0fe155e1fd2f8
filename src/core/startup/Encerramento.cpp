#include "core/startup/Encerramento.h"

#include "core/ParteAtual.h"
#include "core/log/TMDLogs.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Encerramento {

namespace {

int g_par[2] = {-1, -1};
volatile sig_atomic_t g_sinal = 0;
bool g_instalado = false;

void definirTratadores();

void tratar(int sinal)
{
    if (g_sinal != 0) {
        // Already ending and signalled again: the default action, at once.
        std::signal(sinal, SIG_DFL);
        std::raise(sinal);
        return;
    }
    g_sinal = sinal;
    const int erro = errno;
    const char c = char(sinal);
    [[maybe_unused]] const ssize_t r = ::write(g_par[0], &c, 1);
    errno = erro;
}

void aoSinal()
{
    char c = 0;
    [[maybe_unused]] const ssize_t r = ::read(g_par[1], &c, 1);
    if (ModuloExiste())
        MDLogs->GravarLogTXT(QStringLiteral("Encerramento pedido pelo sinal %1.").arg(int(c)));
    // Every event loop running now ends, and the ones opened from here on return at once.
    QCoreApplication::exit(0);
}

void definirTratadores()
{
    struct sigaction sa = {};
    sa.sa_handler = tratar;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &sa, nullptr);
}

sigset_t sinais()
{
    sigset_t s;
    sigemptyset(&s);
    for (int n : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&s, n);
    return s;
}

} // namespace

Adiamento::Adiamento()
{
    const sigset_t s = sinais();
    pthread_sigmask(SIG_BLOCK, &s, &m_antes);
}

Adiamento::~Adiamento()
{
    if (g_instalado)
        definirTratadores();
    pthread_sigmask(SIG_SETMASK, &m_antes, nullptr);
}

void instalar()
{
    if (g_par[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0)
            return;
        ::fcntl(g_par[0], F_SETFL, O_NONBLOCK);
        auto *notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notificador, &QSocketNotifier::activated, notificador, [] { aoSinal(); });
    }
    definirTratadores();
    g_instalado = true;
}

int sinalRecebido() { return g_sinal; }

} // namespace Encerramento
