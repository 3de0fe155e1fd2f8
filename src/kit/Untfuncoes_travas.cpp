/*
 * Holds a marker by keeping its file open under an exclusive flock, so the lock lives with the
 * descriptor, not with the mere existence of the file. The lock functions build the file name and
 * text and hand both to the caller's ArquivoTrava, whose abrir and fechar make the system calls.
 * The marker stays held until that object is closed, reopened or destroyed. The exclusive-mode
 * test takes and drops the other terminals' markers through the same functions.
 */
#include "kit/Untfuncoes_travas.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Untfuncoes {

namespace {

QString pastaOuAtual(const QString &pasta)
{
    return pasta.trimmed().isEmpty() ? QDir::currentPath() : pasta;
}

QString agora()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace

ArquivoTrava::ArquivoTrava() = default;

ArquivoTrava::~ArquivoTrava()
{
    fechar(false);
}

bool ArquivoTrava::aberto() const
{
    return m_fd >= 0;
}

QString ArquivoTrava::caminho() const
{
    return m_caminho;
}

bool ArquivoTrava::abrir(const QString &caminho, const QString &texto)
{
    fechar(false);
    const QByteArray nome = QFile::encodeName(caminho);
    // Opened without O_TRUNC, because the file may belong to a holder whose text must survive a
    // refused attempt; it is emptied only once the lock is won. O_CLOEXEC keeps the descriptor out
    // of programs started from here, where it could keep the lock alive after this process ends.
    const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // An open file description per holder: a second open, even in this process, is refused.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    const QByteArray dados = texto.toUtf8() + '\n';
    if (::ftruncate(fd, 0) != 0 || ::write(fd, dados.constData(), size_t(dados.size())) != dados.size()) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_caminho = caminho;
    return true;
}

void ArquivoTrava::fechar(bool apagar)
{
    if (m_fd < 0)
        return;
    // Deleted while still locked: after the unlock another holder could take the file and lose its
    // marker to this removal.
    if (apagar)
        QFile::remove(m_caminho);
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

bool TravarJanela(int Terminal, const QString &Nome, ArquivoTrava &Arquivo, const QString &Pasta)
{
    // Terminal 7 with Nome "MENDRO" gives "ATIVO_MENDRO.007".
    const QString arquivo = QDir(pastaOuAtual(Pasta))
                                .filePath(QStringLiteral("ATIVO_%1.%2").arg(Nome).arg(Terminal, 3, 10, QLatin1Char('0')));
    return Arquivo.abrir(arquivo, QStringLiteral("PDV %1 ATIVADO EM %2").arg(Terminal).arg(agora()));
}

void DestravarJanela(int Terminal, const QString &Nome, ArquivoTrava &Arquivo)
{
    Q_UNUSED(Terminal);
    Q_UNUSED(Nome);
    Arquivo.fechar(true);
}

bool TravarModulo(const QString &Modulo, ArquivoTrava &Arquivo, const QString &Pasta)
{
    const QString arquivo = QDir(pastaOuAtual(Pasta)).filePath(QStringLiteral("AcessoExclusivo_%1.dat").arg(Modulo));
    return Arquivo.abrir(arquivo, QStringLiteral("Modulo %1 ATIVADO EM %2").arg(Modulo, agora()));
}

void DestravarModulo(ArquivoTrava &Arquivo)
{
    Arquivo.fechar(false);
}

bool AcessandoModoExclusivo(int Terminal, int Outro)
{
    TMDCore &m = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT PDV_CODIGO FROM CADPDV WHERE LOJ_CODIGO = :LOJ ORDER BY PDV_CODIGO"), ds, 3,
                    {{"LOJ", MDIdentity(m).iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false; // shown by the database layer; unknown is not exclusive
    bool exclusivo = true;
    for (ds->First(); !ds->Eof() && exclusivo; ds->Next()) {
        const int pdv = int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
        if (pdv == Terminal || (Outro > 0 && pdv == Outro))
            continue;
        ArquivoTrava marca;
        // A free marker is really taken for a moment, then deleted. A failure to open or write it
        // also counts as in use and ends the loop.
        exclusivo = TravarJanela(pdv, QStringLiteral("MENDRO"), marca, MDIdentity(m).sPathINI);
        if (exclusivo)
            DestravarJanela(pdv, QStringLiteral("MENDRO"), marca);
    }
    return exclusivo;
}

} // namespace Untfuncoes
