#include "core/startup/Encerramento.h"

#include "core/ParteAtual.h"
#include "core/log/TMDLogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Encerramento {

namespace {

int g_par[2] = {-1, -1};
std::atomic<int> g_sinal{0}; // lock-free: read and written in a signal handler too
bool g_instalado = false;
std::atomic<bool> g_vigia{false};

void definirTratadores();

sigset_t sinais()
{
    sigset_t s;
    sigemptyset(&s);
    for (int n : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&s, n);
    return s;
}

// The end asked for: the signal noted and the event loop woken. Safe inside a signal handler.
void pedirEncerramento(int sinal)
{
    g_sinal = sinal;
    const int erro = errno;
    const char c = char(sinal);
    [[maybe_unused]] const ssize_t r = ::write(g_par[0], &c, 1);
    errno = erro;
}

// Ends the process now by the signal's default action, as if it had never been caught.
[[noreturn]] void terminarPeloSinal(int sinal)
{
    std::signal(sinal, SIG_DFL);
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, sinal);
    pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
    std::raise(sinal);
    std::_Exit(128 + sinal); // not reached
}

// A handler for a thread that still takes the signals itself (a program that did not reserve them).
void tratar(int sinal)
{
    if (g_sinal != 0)
        terminarPeloSinal(sinal); // already ending and signalled again
    pedirEncerramento(sinal);
}

// The thread that takes the signals when the program reserved them: no handler ever interrupts
// another thread (the database engine among them). The first signal asks for the end; the program
// then has kPrazoSegundos to end by itself, after which, or at a second signal, it ends at once.
constexpr int kPrazoSegundos = 30;

void vigiar()
{
    const sigset_t s = sinais();
    int sinal = 0;
    while (sigwait(&s, &sinal) != 0) {
    }
    pedirEncerramento(sinal);
    const timespec prazo{kPrazoSegundos, 0};
    siginfo_t info{};
    int outro = -1;
    do
        outro = sigtimedwait(&s, &info, &prazo);
    while (outro < 0 && errno == EINTR);
    static const char aviso[] = "Mendro: o encerramento pedido por sinal não terminou no prazo; o programa é encerrado agora.\n";
    if (outro < 0) {
        [[maybe_unused]] const ssize_t r = ::write(STDERR_FILENO, aviso, sizeof aviso - 1);
    }
    terminarPeloSinal(outro > 0 ? outro : sinal);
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

void reservar()
{
    const sigset_t s = sinais();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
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
    // Signals reserved by this thread (and so by every thread started after it): one thread of ours
    // takes them.
    sigset_t atual;
    pthread_sigmask(SIG_SETMASK, nullptr, &atual);
    if (sigismember(&atual, SIGTERM) == 1 && !g_vigia.exchange(true))
        std::thread(vigiar).detach();
}

int sinalRecebido() { return g_sinal; }

namespace {

std::atomic<int> g_prazo{0};
std::atomic<bool> g_fimIniciado{false};
std::mutex g_travaRegistro;
QByteArray g_registro;

// Only system calls once the time is up: the main thread may be stuck holding any lock.
[[noreturn]] void encerrarPorPrazo(const QByteArray &texto)
{
    char quando[32] = {};
    const std::time_t agora = std::time(nullptr);
    std::tm t{};
    if (localtime_r(&agora, &t))
        std::strftime(quando, sizeof quando, "%d/%m/%Y %H:%M:%S ", &t);
    const QByteArray linha = QByteArray(quando) + texto;
    [[maybe_unused]] ssize_t r = ::write(STDERR_FILENO, linha.constData(), size_t(linha.size()));
    QByteArray registro;
    if (g_travaRegistro.try_lock()) {
        registro = g_registro;
        g_travaRegistro.unlock();
    }
    if (!registro.isEmpty()) {
        const int fd = ::open(registro.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            r = ::write(fd, linha.constData(), size_t(linha.size()));
            ::close(fd);
        }
    }
    ::_exit(kCodigoPrazo);
}

QByteArray textoPrazo(const QString &etapa, int segundos)
{
    return QStringLiteral("%1 não terminou em %2 s (o banco de dados ou o disco não responde); o programa foi finalizado.\n")
        .arg(etapa)
        .arg(segundos)
        .toUtf8();
}

} // namespace

void ativarPrazos(int segundos)
{
    g_prazo = segundos;
}

void definirRegistroPrazos(const QString &registro)
{
    const std::lock_guard<std::mutex> trava(g_travaRegistro);
    g_registro = QFile::encodeName(registro);
}

void iniciarFim()
{
    const int segundos = g_prazo;
    if (segundos <= 0 || g_fimIniciado.exchange(true))
        return;
    const QByteArray texto = textoPrazo(QStringLiteral("O encerramento do programa"), segundos);
    std::thread([segundos, texto] {
        std::this_thread::sleep_for(std::chrono::seconds(segundos));
        encerrarPorPrazo(texto);
    }).detach();
}

struct PrazoEtapa::Vigia
{
    std::mutex m;
    std::condition_variable cv;
    bool terminou = false;
    std::thread t;
};

PrazoEtapa::PrazoEtapa(const char *etapa)
{
    const int segundos = g_prazo;
    if (segundos <= 0)
        return;
    m_vigia = new Vigia;
    const QByteArray texto = textoPrazo(QString::fromUtf8(etapa), segundos);
    m_vigia->t = std::thread([v = m_vigia, segundos, texto] {
        std::unique_lock<std::mutex> trava(v->m);
        if (!v->cv.wait_for(trava, std::chrono::seconds(segundos), [v] { return v->terminou; }))
            encerrarPorPrazo(texto);
    });
}

PrazoEtapa::~PrazoEtapa()
{
    if (!m_vigia)
        return;
    {
        const std::lock_guard<std::mutex> trava(m_vigia->m);
        m_vigia->terminou = true;
    }
    m_vigia->cv.notify_one();
    m_vigia->t.join();
    delete m_vigia;
}

} // namespace Encerramento
