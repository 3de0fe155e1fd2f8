#include "core/net/HttpExchange.h"

#include "support/ServidorHttpTeste.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kMb = 1024 * 1024;

// A hostile peer in a thread of its own, so that it sends as fast as the kernel takes the bytes
// and never waits for the client's event loop: it answers one request with a body that never
// ends, in the form the case names. It stops by itself after kTetoHostil bytes, after
// kPrazoHostil or when the client hangs up, whichever comes first.
class PeerSemFim
{
public:
    enum Forma { Blocos, SemTamanho, TamanhoGrande };
    static constexpr qint64 kTetoHostil = 256 * kMb;
    static constexpr int kPrazoHostilMs = 60000;

    explicit PeerSemFim(Forma forma) : m_forma(forma)
    {
        m_escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (m_escuta < 0 || ::bind(m_escuta, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_escuta, 1) != 0
            || ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            return;
        m_porta = ntohs(a.sin_port);
        m_laco = std::thread([this] { servir(); });
    }
    ~PeerSemFim()
    {
        m_parar = true;
        if (m_laco.joinable())
            m_laco.join();
        if (m_escuta >= 0)
            ::close(m_escuta);
    }
    quint16 porta() const { return m_porta; }
    qint64 enviados() const { return m_enviados; }

private:
    // Waits for `eventos` on `fd` in short slices, so that a stop or the deadline is seen.
    bool pronto(int fd, short eventos, const QDeadlineTimer &prazo) const
    {
        while (!m_parar && !prazo.hasExpired()) {
            pollfd p{fd, eventos, 0};
            const int r = ::poll(&p, 1, 50);
            if (r > 0)
                return (p.revents & eventos) != 0;
            if (r < 0)
                return false;
        }
        return false;
    }
    bool mandar(int fd, const QByteArray &b, const QDeadlineTimer &prazo)
    {
        qsizetype feito = 0;
        while (feito < b.size()) {
            if (!pronto(fd, POLLOUT, prazo))
                return false;
            const ssize_t n = ::send(fd, b.constData() + feito, size_t(b.size() - feito), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            feito += n > 0 ? n : 0;
        }
        m_enviados += b.size();
        return true;
    }
    void servir()
    {
        const QDeadlineTimer prazo(kPrazoHostilMs);
        if (!pronto(m_escuta, POLLIN, prazo))
            return;
        const int fd = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        QByteArray pedido;
        while (!pedido.contains("\r\n\r\n") && pedido.size() < 64 * 1024 && pronto(fd, POLLIN, prazo)) {
            char b[4096];
            const ssize_t n = ::recv(fd, b, sizeof b, 0);
            if (n <= 0)
                break;
            pedido.append(b, n);
        }
        QByteArray cabeca = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        cabeca += m_forma == Blocos          ? QByteArray("Transfer-Encoding: chunked\r\n\r\n")
                : m_forma == TamanhoGrande ? "Content-Length: " + QByteArray::number(kTetoHostil) + "\r\n\r\n"
                                           : QByteArray("Connection: close\r\n\r\n");
        const QByteArray dados(64 * 1024, 'x');
        const QByteArray bloco = m_forma == Blocos ? QByteArray::number(dados.size(), 16) + "\r\n" + dados + "\r\n" : dados;
        if (mandar(fd, cabeca, prazo))
            while (m_enviados < kTetoHostil && mandar(fd, bloco, prazo)) {
            }
        ::close(fd);
    }

    Forma m_forma;
    int m_escuta = -1;
    quint16 m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::atomic<qint64> m_enviados{0};
    std::thread m_laco;
};

// The process's resident size now and its high-water mark since the last reset, in bytes.
qint64 campoStatus(const char *nome)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(nome))
            return l.mid(qsizetype(qstrlen(nome))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Sets the high-water mark back to the present resident size.
bool zerarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// Every way the program asks: a plain GET, a GET that must reach the wire at most once (the
// ticket write-off's consultation), a POST (every SOAP and JSON call) and a one-shot POST.
struct CasoHostil
{
    const char *nome;
    PeerSemFim::Forma forma;
    const char *verbo;
    bool umaVez;
};

class RespostaHostil : public ::testing::TestWithParam<CasoHostil>
{
};

// The answer's bytes are held where they arrive: however fast the peer sends a body that never
// ends, the process holds at most the cap and a few buffers of it, and the exchange ends at the cap.
TEST_P(RespostaHostil, AnEndlessAnswerEndsAtTheCapWithinAFewMegabytesOfIt)
{
    // The first exchange of the process loads the network layer: done before the measure.
    {
        ServidorHttpTeste aquecer;
        const HttpExchange::Resultado r =
            HttpExchange::enviar(HttpExchange::requisicao(QUrl(aquecer.url("/"))), "GET", {}, {.prazoMs = 10000});
        ASSERT_TRUE(r.ok()) << qPrintable(r.erro);
    }
    PeerSemFim peer(GetParam().forma);
    ASSERT_NE(peer.porta(), 0);
    constexpr qint64 kLimite = 2 * kMb;
    constexpr qint64 kFolga = 3 * kMb; // the reply's read buffer, Qt's own pieces in flight, the loop's own
    if (!zerarPico())
        GTEST_SKIP() << "this kernel cannot reset the process's memory high-water mark";
#if defined(__SANITIZE_ADDRESS__)
    const bool medirPico = false; // the sanitizer holds freed memory back on purpose
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    const bool medirPico = false;
#else
    const bool medirPico = true;
#endif
#else
    const bool medirPico = true;
#endif
    const qint64 antes = campoStatus("VmRSS:");
    const CasoHostil &c = GetParam();
    const QByteArray verbo(c.verbo);
    const QByteArray corpo = verbo == "POST" ? QByteArray(R"({"pedido":1})") : QByteArray();
    const HttpExchange::Resultado r = HttpExchange::enviar(
        HttpExchange::requisicao(QUrl(QStringLiteral("http://127.0.0.1:%1/painel").arg(peer.porta()))), verbo, corpo,
        {.prazoMs = 60000, .limiteResposta = kLimite, .umaVez = c.umaVez});
    const qint64 pico = campoStatus("VmHWM:");
    RecordProperty("peakAboveStartKB", int((pico - antes) / 1024));
    EXPECT_EQ(r.falha, HttpExchange::Falha::RespostaGrande) << qPrintable(r.erro);
    EXPECT_TRUE(r.corpo.isEmpty());
    ASSERT_GT(antes, 0);
    if (medirPico) {
        EXPECT_LE(pico - antes, kLimite + kFolga) << "peak " << (pico - antes) / 1024 << " KB above the start, peer sent "
                                                  << peer.enviados() / 1024 << " KB";
    }
    EXPECT_LT(peer.enviados(), PeerSemFim::kTetoHostil) << "the client never stopped the peer";
}

std::vector<CasoHostil> casosHostis()
{
    const std::pair<const char *, PeerSemFim::Forma> formas[] = {
        {"ChunkedWithoutEnd", PeerSemFim::Blocos}, {"NoLengthUntilClose", PeerSemFim::SemTamanho}, {"LengthPastTheCap", PeerSemFim::TamanhoGrande}};
    const std::pair<const char *, bool> pedidos[] = {{"GET", false}, {"GET", true}, {"POST", false}, {"POST", true}};
    std::vector<CasoHostil> casos;
    for (const auto &[nome, forma] : formas)
        for (const auto &[verbo, umaVez] : pedidos)
            casos.push_back({nome, forma, verbo, umaVez});
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Formas, RespostaHostil, ::testing::ValuesIn(casosHostis()),
                         [](const ::testing::TestParamInfo<CasoHostil> &i) {
                             return std::string(i.param.nome) + (std::string(i.param.verbo) == "GET" ? "Get" : "Post")
                                    + (i.param.umaVez ? "Once" : "");
                         });

} // namespace
