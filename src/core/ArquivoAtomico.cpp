#include "core/ArquivoAtomico.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

QString erroSistema() { return QString::fromLocal8Bit(std::strerror(errno)); }

namespace {

QByteArray nativo(const QString &caminho) { return QFile::encodeName(caminho); }

} // namespace

ArquivoAtomico::ArquivoAtomico(QString arquivo) : m_arquivo(std::move(arquivo)) {}

ArquivoAtomico::~ArquivoAtomico() { descartar(); }

bool ArquivoAtomico::abrir(QString &erro, bool novo)
{
    descartar();
    const QByteArray temporario = nativo(nomeTemporario(m_arquivo));
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    if (novo) {
        struct stat st;
        if (::lstat(nativo(m_arquivo).constData(), &st) == 0) {
            erro = QStringLiteral("o arquivo já existe");
            return false;
        }
        flags |= O_EXCL;
    } else {
        flags |= O_TRUNC; // what a writer that died before the rename left is thrown away
    }
    m_fd = ::open(temporario.constData(), flags, 0644);
    if (m_fd < 0) {
        erro = erroSistema();
        return false;
    }
    return true;
}

bool ArquivoAtomico::escrever(const QByteArray &dados, QString &erro)
{
    if (m_fd < 0) {
        erro = QStringLiteral("arquivo não está aberto");
        return false;
    }
    qsizetype escrito = 0;
    while (escrito < dados.size()) {
        const ssize_t r = ::write(m_fd, dados.constData() + escrito, size_t(dados.size() - escrito));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            erro = r == 0 ? QStringLiteral("nada foi gravado") : erroSistema();
            descartar();
            return false;
        }
        escrito += r;
    }
    return true;
}

bool ArquivoAtomico::confirmar(QString &erro, Sincronia sincronia)
{
    if (m_fd < 0) {
        erro = QStringLiteral("arquivo não está aberto");
        return false;
    }
    const QByteArray temporario = nativo(nomeTemporario(m_arquivo));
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
    ::unlink(nativo(nomeTemporario(m_arquivo)).constData());
}

bool gravarArquivoAtomico(const QString &arquivo, const QByteArray &conteudo, QString &erro,
                          ArquivoAtomico::Sincronia sincronia)
{
    ArquivoAtomico f(arquivo);
    return f.abrir(erro) && f.escrever(conteudo, erro) && f.confirmar(erro, sincronia);
}
