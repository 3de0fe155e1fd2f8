#include "core/ArquivoAtomico.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

QString erroSistema()
{
    const int e = errno;
    const QString texto = QString::fromLocal8Bit(std::strerror(e));
    // Said in the operator's words too: it is the one failure a store can mend by itself.
    if (e == ENOSPC || e == EDQUOT)
        return QStringLiteral("o disco está cheio (%1)").arg(texto);
    return texto;
}

namespace {

QByteArray nativo(const QString &caminho) { return QFile::encodeName(caminho); }

// Creates the file, never through a link or over anything already there.
int criarExclusivo(const QString &caminho)
{
    int fd;
    do
        fd = ::open(nativo(caminho).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    return fd;
}

std::function<bool(const QString &)> &falhaSimulada()
{
    static std::function<bool(const QString &)> f;
    return f;
}

} // namespace

void ArquivoAtomico::DefinirFalhaSimulada(std::function<bool(const QString &arquivo)> falha) { falhaSimulada() = std::move(falha); }

ArquivoAtomico::ArquivoAtomico(QString arquivo) : m_arquivo(std::move(arquivo)) {}

ArquivoAtomico::~ArquivoAtomico() { descartar(); }

bool ArquivoAtomico::abrir(QString &erro, bool novo)
{
    descartar();
    m_novo = novo;
    if (falhaSimulada() && falhaSimulada()(m_arquivo)) {
        errno = ENOSPC;
        erro = erroSistema();
        return false;
    }
    if (novo) {
        struct stat st;
        if (::lstat(nativo(m_arquivo).constData(), &st) == 0) {
            erro = QStringLiteral("o arquivo já existe");
            return false;
        }
        m_temporario = nomeTemporario(m_arquivo);
        m_fd = criarExclusivo(m_temporario);
    } else {
        // A fresh random name each time: one taken (a leftover, a planted link) is skipped.
        for (int tentativa = 0; tentativa < 16 && m_fd < 0; ++tentativa) {
            m_temporario = nomeTemporario(m_arquivo) + QLatin1Char('.')
                + QString::number(QRandomGenerator::system()->generate64(), 36);
            m_fd = criarExclusivo(m_temporario);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
    }
    if (m_fd < 0) {
        erro = erroSistema();
        m_temporario.clear();
        return false;
    }
    return true;
}

bool escreverTudo(int fd, const QByteArray &dados, QString &erro)
{
    qsizetype escrito = 0;
    while (escrito < dados.size()) {
        const ssize_t r = ::write(fd, dados.constData() + escrito, size_t(dados.size() - escrito));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            erro = r == 0 ? QStringLiteral("nada foi gravado") : erroSistema();
            return false;
        }
        escrito += r;
    }
    return true;
}

bool ArquivoAtomico::escrever(const QByteArray &dados, QString &erro)
{
    if (m_fd < 0) {
        erro = QStringLiteral("arquivo não está aberto");
        return false;
    }
    if (escreverTudo(m_fd, dados, erro))
        return true;
    descartar();
    return false;
}

bool ArquivoAtomico::confirmar(QString &erro, Sincronia sincronia)
{
    if (m_fd < 0) {
        erro = QStringLiteral("arquivo não está aberto");
        return false;
    }
    const QByteArray temporario = nativo(std::exchange(m_temporario, {}));
    const int fd = std::exchange(m_fd, -1);
    // The data and the size are what a reader needs: fdatasync spares the inode's times.
    const bool gravado = sincronia == Sincronia::Atomica || ::fdatasync(fd) == 0;
    const int erroFsync = errno;
    if (::close(fd) != 0 || !gravado) {
        if (!gravado)
            errno = erroFsync;
        erro = erroSistema();
        ::unlink(temporario.constData());
        return false;
    }
    if (::rename(temporario.constData(), nativo(m_arquivo).constData()) != 0) {
        erro = erroSistema();
        ::unlink(temporario.constData());
        return false;
    }
    // What a writer that died before its rename left under the fixed name goes too (a name that
    // is replaced is never reserved by a new-file writer; unlink never follows a link).
    if (!m_novo)
        ::unlink(nativo(nomeTemporario(m_arquivo)).constData());
    if (sincronia == Sincronia::Atomica)
        return true;
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(nativo(QFileInfo(m_arquivo).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void ArquivoAtomico::descartar()
{
    if (m_fd < 0)
        return;
    ::close(std::exchange(m_fd, -1));
    ::unlink(nativo(std::exchange(m_temporario, {})).constData());
}

bool gravarArquivoAtomico(const QString &arquivo, const QByteArray &conteudo, QString &erro,
                          ArquivoAtomico::Sincronia sincronia)
{
    ArquivoAtomico f(arquivo);
    return f.abrir(erro) && f.escrever(conteudo, erro) && f.confirmar(erro, sincronia);
}
