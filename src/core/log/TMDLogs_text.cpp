// The text logs: general log, terminal log per tag and day, fiscal-printer and middleware logs.
#include "core/log/TMDLogs.h"

#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/startup/Pastas.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Appends of one process never interleave; other processes append whole lines with O_APPEND.
QMutex &mutexArquivos()
{
    static QMutex m;
    return m;
}

// The log files stay open between lines: the fiscal-printer log takes a few lines for every item
// sold, and opening, appending and closing the file for each cost more than the line itself. Each
// line is one write on a descriptor opened for appending, so the lines of several processes never
// interleave; a file removed or renamed since the last line (the day's log moved away, a folder
// cleared) is opened again under its name, so no line goes to a file nobody sees.
class ArquivosAbertos
{
public:
    ~ArquivosAbertos()
    {
        for (const Aberto &a : m_abertos)
            ::close(a.fd);
    }

    bool anexar(const QString &arquivo, const QByteArray &bytes, QString &erro)
    {
        const QByteArray caminho = QFile::encodeName(arquivo);
        const int i = achar(caminho);
        if (i < 0 && !abrir(arquivo, caminho, erro))
            return false;
        const int fd = m_abertos.back().fd;
        if (!escreverTudo(fd, bytes, erro)) {
            ::close(fd);
            m_abertos.pop_back();
            return false;
        }
        return true;
    }

private:
    struct Aberto
    {
        QByteArray caminho;
        int fd;
        dev_t dispositivo;
        ino_t inode;
    };
    static constexpr size_t kMaximo = 8;

    // The open file of the name, moved to the end; -1 (closed if it no longer is the file under
    // the name) when there is none.
    int achar(const QByteArray &caminho)
    {
        for (size_t i = 0; i < m_abertos.size(); ++i) {
            if (m_abertos[i].caminho != caminho)
                continue;
            Aberto a = m_abertos[i];
            m_abertos.erase(m_abertos.begin() + qsizetype(i));
            struct stat st;
            if (::stat(caminho.constData(), &st) != 0 || st.st_dev != a.dispositivo || st.st_ino != a.inode) {
                ::close(a.fd);
                return -1;
            }
            m_abertos.push_back(a);
            return int(m_abertos.size()) - 1;
        }
        return -1;
    }

    bool abrir(const QString &arquivo, const QByteArray &caminho, QString &erro)
    {
        const QFileInfo info(arquivo);
        if (!QDir().mkpath(info.absolutePath())) {
            erro = QStringLiteral("não foi possível criar a pasta ") + info.absolutePath();
            return false;
        }
        const int fd = ::open(caminho.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            erro = erroSistema();
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        if (m_abertos.size() == kMaximo) {
            ::close(m_abertos.front().fd);
            m_abertos.erase(m_abertos.begin());
        }
        m_abertos.push_back({caminho, fd, st.st_dev, st.st_ino});
        return true;
    }

    std::vector<Aberto> m_abertos; // the most recently written last
};

ArquivosAbertos &arquivosAbertos()
{
    static ArquivosAbertos a;
    return a;
}

QString pdv2(int pdv)
{
    return QStringLiteral("%1").arg(pdv, 2, 10, QLatin1Char('0'));
}

} // namespace

TMDLogs::TMDLogs(TMDDatabase &banco, TMDIdentity &identidade) : m_bancoLogs(banco), m_idLogs(identidade)
{
    banco.aoGravarLogErro = [this](const QString &texto) { GravarLogTXT(texto); };
    banco.aoGravarLogBanco = [this](const QString &texto) {
        if (bLogBanco)
            GravarLogPDVTXT(QStringLiteral("BANCO"), texto);
    };
}

QString TMDLogs::PastaLog() const
{
    return Pastas::ouPadrao(m_idLogs.sPathLOG, m_idLogs, QStringLiteral("Log/"));
}

QString TMDLogs::PastaLogPDV() const
{
    return Pastas::ouPadrao(m_idLogs.sPathLogPDV, m_idLogs, QStringLiteral("LogPDV/"));
}

QString TMDLogs::ArquivoLogPDV(const QString &Prefixo, const QDate &Data) const
{
    return PastaLogPDV() + QStringLiteral("Mendro_") + Data.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('_')
         + Prefixo + QStringLiteral("_PDV_") + pdv2(m_idLogs.iPDV_CODIGO) + QStringLiteral(".LOG");
}

QString TMDLogs::ArquivoLogECF(const QString &Prefixo, const QDate &Data) const
{
    return PastaLogPDV() + QStringLiteral("Mendro_") + Data.toString(QStringLiteral("yyyy-MM-dd"))
         + QStringLiteral("_ECF_") + Prefixo.trimmed() + QStringLiteral("_PDV_") + pdv2(m_idLogs.iPDV_CODIGO)
         + QStringLiteral(".LOG");
}

QString TMDLogs::ArquivoLogQFX(const QDate &Data) const
{
    return PastaLogPDV() + QStringLiteral("Mendro_") + Data.toString(QStringLiteral("yyyy-MM-dd"))
         + QStringLiteral("_QFX_PDV_") + pdv2(m_idLogs.iPDV_CODIGO) + QStringLiteral(".LOG");
}

QString TMDLogs::ArquivoLogGeral() const
{
    return PastaLog() + QStringLiteral("Mendro.LOG");
}

bool TMDLogs::anexarLinha(const QString &arquivo, const QString &linha, QString &erro) const
{
    // One entry, one line: line breaks inside the text (multi-line error messages) become "\r".
    QString umaLinha = linha;
    umaLinha.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    const QByteArray bytes = (umaLinha + QLatin1Char('\n')).toUtf8();
    QMutexLocker trava(&mutexArquivos());
    return arquivosAbertos().anexar(arquivo, bytes, erro);
}

// "dd/mm/yyyy hh:nn:ss <address, 15> <terminal, 2> <user, 20> "
QString TMDLogs::cabecalhoTerminal(const QDateTime &agora) const
{
    return agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QLatin1Char(' ')
         + m_idLogs.sIP.leftJustified(15, QLatin1Char(' '), true) + QLatin1Char(' ') + pdv2(m_idLogs.iPDV_CODIGO)
         + QLatin1Char(' ') + m_idLogs.sUSU_NOME.leftJustified(20, QLatin1Char(' '), true) + QLatin1Char(' ');
}

// "hh:nn:ss.zzz <function, at least 40> text"
QString TMDLogs::linhaChamada(const QString &funcao, const QString &texto) const
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")) + QLatin1Char(' ')
         + funcao.leftJustified(40, QLatin1Char(' ')) + QLatin1Char(' ') + texto;
}

void TMDLogs::GravarLogTXT(const QString &Descricao)
{
    QString erro;
    if (!anexarLinha(ArquivoLogGeral(), cabecalhoTerminal(QDateTime::currentDateTime()) + Descricao, erro))
        qWarning("Mendro.LOG: %s | %s", qPrintable(erro), qPrintable(Descricao)); // the last resort
}

void TMDLogs::GravarLogPDVTXT(const QString &Prefixo, const QString &Descricao)
{
    const QDateTime agora = QDateTime::currentDateTime();
    QString erro;
    if (!anexarLinha(ArquivoLogPDV(Prefixo, agora.date()), cabecalhoTerminal(agora) + Descricao, erro))
        GravarLogTXT(QStringLiteral("Erro na função GravarLogPDVTXT do PDV. Mensagem original: ") + erro);
}

void TMDLogs::GravarLogECFTXT(const QString &Prefixo, const QString &Funcao, const QString &Texto)
{
    QString erro;
    if (!anexarLinha(ArquivoLogECF(Prefixo, QDate::currentDate()), linhaChamada(Funcao, Texto), erro))
        GravarLogTXT(QStringLiteral("Erro na função GravarLogECFTXT do PDV. Mensagem original: ") + erro);
}

void TMDLogs::GravarLogQFXTXT(const QString &Funcao, const QString &Texto)
{
    QString erro;
    if (!anexarLinha(ArquivoLogQFX(QDate::currentDate()), linhaChamada(Funcao, Texto), erro))
        GravarLogTXT(QStringLiteral("Erro na função GravarLogQFXTXT do PDV. Mensagem original: ") + erro);
}

void TMDLogs::GravarLog(const QString &NomeArquivo, const QString &Texto)
{
    const QString arquivo = NomeArquivo.trimmed().isEmpty() ? ArquivoLogGeral()
                          : QDir::isAbsolutePath(NomeArquivo) ? NomeArquivo
                                                              : PastaLog() + NomeArquivo;
    const QString linha = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy - hh:mm:ss"))
                        + QStringLiteral(" PDV: ") + pdv2(m_idLogs.iPDV_CODIGO) + QLatin1Char(' ')
                        + m_idLogs.sUSU_NOME.leftJustified(15, QLatin1Char(' '), true) + QLatin1Char(' ') + Texto;
    QString erro;
    if (!anexarLinha(arquivo, linha, erro))
        GravarLogTXT(QStringLiteral("Erro na função GravarLog do PDV. Mensagem original: ") + erro);
}

void TMDLogs::GravarTXT(const QString &NomeArquivo, const QString &Texto)
{
    const QString arquivo = QDir::isAbsolutePath(NomeArquivo) ? NomeArquivo : PastaLog() + NomeArquivo;
    QString erro;
    if (NomeArquivo.trimmed().isEmpty())
        erro = QStringLiteral("nome de arquivo vazio");
    if (!erro.isEmpty() || !anexarLinha(arquivo, Texto, erro))
        GravarLogTXT(QStringLiteral("Erro na função GravarTXT do PDV. Mensagem original: ") + erro);
}
