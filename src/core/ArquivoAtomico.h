#pragma once
// A file that another program reads (a print job, an answer or export file, an INI file, the
// operation journal) is never seen half-written: the bytes go to a temporary file in the same
// folder, are flushed to the disk (fsync), the temporary file is renamed over the name, and the
// folder is flushed so that the rename itself survives a power cut. A reader that takes only final
// names sees the old whole file or the new whole file, never part of one.
//
// The temporary file is always created afresh (O_CREAT | O_EXCL | O_NOFOLLOW, mode 0644 less the
// umask), never opened where it stands: a link planted at a name we are about to use makes the
// creation fail or is replaced by the rename, and never gets its target overwritten. A file that
// replaces another gets a name nobody can guess ("<name>.tmp.<random>"); a new file (`novo`) takes
// "<name>.tmp", which reserves the name while it is being written.
//
// The one routine every writer of such a file calls: gravarArquivoAtomico() for a file written at
// once, ArquivoAtomico for one written piece by piece (a print job filled line by line).
#include <QByteArray>
#include <QString>

#include <functional>

class ArquivoAtomico
{
public:
    explicit ArquivoAtomico(QString arquivo);
    ~ArquivoAtomico(); // not confirmed: the temporary file is removed, the final one untouched
    ArquivoAtomico(const ArquivoAtomico &) = delete;
    ArquivoAtomico &operator=(const ArquivoAtomico &) = delete;

    // Creates the temporary file (the folder must exist). With `novo`, fails when the final or the
    // temporary name already exists (a name reserved for a new file).
    [[nodiscard]] bool abrir(QString &erro, bool novo = false);
    [[nodiscard]] bool escrever(const QByteArray &dados, QString &erro);
    // How far confirmar() waits for the disk. `Duravel`: the bytes and then the rename reach the
    // disk before it returns (a journal of intent, a file the recovery reads). `Atomica`: the
    // rename alone, for a file rewritten often whose last copy nothing needs after a power cut
    // (a running total that a later step writes again from its source): readers still see a
    // whole file, old or new.
    enum class Sincronia { Duravel, Atomica };
    // Flushes, renames into place and flushes the folder (as `sincronia` says). On failure the
    // temporary file is removed.
    [[nodiscard]] bool confirmar(QString &erro, Sincronia sincronia = Sincronia::Duravel);
    // Gives up: the temporary file is removed.
    void descartar();

    bool aberto() const { return m_fd >= 0; }
    const QString &arquivo() const { return m_arquivo; }
    // The temporary file being written (empty when none is open).
    const QString &temporario() const { return m_temporario; }
    // Tests: while set, creating the temporary file of a name it answers true for fails as on a
    // full disk (ENOSPC). An empty function ends it.
    static void DefinirFalhaSimulada(std::function<bool(const QString &arquivo)> falha);
    // The name a new file reserves while it is written.
    static QString nomeTemporario(const QString &arquivo) { return arquivo + QStringLiteral(".tmp"); }

private:
    QString m_arquivo;
    QString m_temporario;
    int m_fd = -1;
    bool m_novo = false;
};

// The system's reason for the last failed call (errno) as text; a full disk (ENOSPC, EDQUOT) reads
// "o disco está cheio (<the system's text>)".
QString erroSistema();

// Writes every byte to the descriptor (a short write or EINTR goes on); false with the reason.
[[nodiscard]] bool escreverTudo(int fd, const QByteArray &dados, QString &erro);

// The whole file at once, as above. False with the system's reason in `erro`.
[[nodiscard]] bool gravarArquivoAtomico(const QString &arquivo, const QByteArray &conteudo, QString &erro,
                                        ArquivoAtomico::Sincronia sincronia = ArquivoAtomico::Sincronia::Duravel);
