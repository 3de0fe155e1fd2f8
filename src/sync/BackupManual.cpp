/*
 * Makes backups of the store's databases along two paths that share the rules for names and the
 * log. Executar checks the requested names, takes the module lock and, for each ticked database,
 * has the server write a temporary file that is then copied to its destination. FazerBackup asks
 * for a name through a callback and gives the server the destination directly, with neither the
 * lock nor the temporary file. Both pass the typed name through ArquivoDestino before using it.
 */
#include "sync/BackupManual.h"

#include "cash/BackupDia.h"
#include "core/ArquivoAtomico.h"
#include "core/IniFile.h"
#include "core/TMDIdentity.h"
#include "core/startup/ArquivosIni.h"
#include "core/startup/TMDConexao.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "kit/Untfuncoes_travas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BackupManual {

namespace {

QString pastaBackup(TMDCore &md) { return QDir(MDIdentity(md).sPathINI).filePath(QStringLiteral("Backup")); }
// Holds the module lock as well as the temporary backups, so Executar must create it before
// locking.
QString pastaTrabalho(TMDCore &md) { return QDir(MDIdentity(md).sPathINI).filePath(QStringLiteral("Radezuzir")); }

void log(TMDCore &md, const QString &texto) { MDLogs(md).GravarLogPDVTXT(QStringLiteral("BACKUP"), texto); }

// The temporary backup copied piece by piece to the chosen name, which changes only at the end.
bool copiar(const QString &origem, const QString &destino, QString &erro)
{
    QFile in(origem);
    // The source is opened before anything is created, so a missing temporary file leaves no new
    // folder at the destination.
    if (!in.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("backup temporário não encontrado: ") + origem;
        return false;
    }
    if (!QDir().mkpath(QFileInfo(destino).absolutePath())) {
        erro = QStringLiteral("pasta não pôde ser criada: ") + QFileInfo(destino).absolutePath();
        return false;
    }
    // Every early return below leaves without confirmar, so the file already under the chosen name
    // stays as it was.
    ArquivoAtomico out(destino);
    if (!out.abrir(erro))
        return false;
    for (;;) {
        // Reads at most 1 << 20 = 1,048,576 bytes a turn, which keeps memory use flat for a large
        // database. A file of 2.5 MiB takes three blocks, and the fourth read comes back empty and
        // ends the loop.
        const QByteArray bloco = in.read(1 << 20);
        if (bloco.isEmpty())
            break;
        if (!out.escrever(bloco, erro))
            return false;
    }
    // An empty block means either the end of the file or a read error. Without this test a backup
    // cut short would be confirmed over the previous good one.
    if (in.error() != QFileDevice::NoError) {
        erro = in.errorString();
        return false;
    }
    return out.confirmar(erro);
}

// One database: the server's backup into the temporary file, then the copy.
bool salvar(TMDCore &md, const QString &banco, const QString &temporario, const QString &destino, QString &erro)
{
    if (banco.trimmed().isEmpty()) {
        erro = QStringLiteral("banco de dados não configurado");
        return false;
    }
    // A run that failed during the copy leaves its temporary file behind; it is cleared here so
    // that the server starts without it. Having nothing to remove is normal, so the result is
    // ignored.
    QFile::remove(temporario);
    if (!Untfuncoes::RealizarBackupBD(banco, temporario, erro))
        return false;
    if (!copiar(temporario, destino, erro))
        return false;
    QFile::remove(temporario);
    log(md, QStringLiteral("Backup manual realizado: ") + destino);
    return true;
}

} // namespace

// Inside this body the parameter log hides the helper function of the same name.
QString NomePadrao(TMDCore &md, bool log, const QDate &dia)
{
    return QDir(pastaBackup(md)).filePath((log ? QStringLiteral("BackupLog_") : QStringLiteral("Backup_"))
                                          + Untfuncoes::DiaSemanaBackup(dia) + QStringLiteral(".gbk"));
}

// Quotes go from anywhere in the name, and the trim comes after them, so blanks that stood just
// inside the quotes are removed too.
QString LimparNome(const QString &nome)
{
    QString n = nome;
    n.remove(QLatin1Char('"'));
    return n.trimmed();
}

// Typing "mensal" gives mensal.gbk in the Backup folder, and loja.fdb becomes loja.fdb.gbk. An
// empty result means the name is refused, and callers must test for it.
QString ArquivoDestino(TMDCore &md, const QString &nome)
{
    QString n = LimparNome(nome);
    if (n.isEmpty())
        return {};
    for (const QChar c : n)
        if (c.category() == QChar::Other_Control)
            return {};
    // Comes before the folder test, so a name ending in a backslash is refused just like one
    // ending in a slash.
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.endsWith(QLatin1Char('/'))) // a folder, not a file
        return {};
    if (QFileInfo(n).isRelative())
        n = QDir(pastaBackup(md)).filePath(n);
    // Collapses "." and ".." parts, which FazerBackup needs for its comparison of folder prefixes.
    n = QDir::cleanPath(n);
    if (!n.endsWith(QLatin1String(".gbk"), Qt::CaseInsensitive))
        n += QStringLiteral(".gbk");
    return n;
}

Resultado Executar(TMDCore &md, const Pedido &pedido, const std::function<void()> &aoIniciar)
{
    Resultado r;
    if (!pedido.sistema && !pedido.log)
        return r;
    // Both names are settled before any work starts, so a refused log name also stops the store's
    // backup.
    const QString destino = pedido.sistema ? ArquivoDestino(md, pedido.arquivo) : QString();
    const QString destinoLog = pedido.log ? ArquivoDestino(md, pedido.arquivoLog) : QString();
    if (pedido.sistema && destino.isEmpty()) {
        r.situacao = Resultado::NomeVazioSistema;
        return r;
    }
    if (pedido.log && destinoLog.isEmpty()) {
        r.situacao = Resultado::NomeVazioLog;
        return r;
    }
    if (!QDir().mkpath(pastaTrabalho(md))) {
        r.situacao = Resultado::Falhou;
        r.erro = QStringLiteral("pasta não pôde ser criada: ") + pastaTrabalho(md);
        return r;
    }
    Untfuncoes::ArquivoTrava trava;
    if (!Untfuncoes::TravarModulo(QStringLiteral("BackupManual"), trava, pastaTrabalho(md))) {
        r.situacao = Resultado::Ocupado;
        return r;
    }
    // The callback is optional, and calling an empty std::function would throw.
    if (aoIniciar)
        aoIniciar();
    const QString temporarios = QDir(pastaTrabalho(md)).filePath(QStringLiteral("Backup"));
    bool ok = true;
    if (pedido.sistema)
        ok = salvar(md, MDDatabase(md).parametrosConexao().database, QDir(temporarios).filePath(QStringLiteral("TEMPMendro.gbk")),
                    destino, r.erro);
    if (ok && pedido.log)
        ok = salvar(md, MDLogs(md).BancoLog().database, QDir(temporarios).filePath(QStringLiteral("TEMPLog.gbk")), destinoLog, r.erro);
    Untfuncoes::DestravarModulo(trava);
    if (!ok)
        log(md, QStringLiteral("Falha no backup manual: ") + r.erro);
    // Falhou can also mean that the store's backup was completed and only the log's failed.
    r.situacao = ok ? Resultado::Ok : Resultado::Falhou;
    return r;
}

QString NomePadraoFazerBackup(TMDCore &md, const QDate &dia)
{
    return QDir(pastaBackup(md)).filePath(QStringLiteral("BackupMendro_") + Untfuncoes::DiaSemanaBackup(dia) + QStringLiteral(".gbk"));
}

bool FazerBackup(TMDCore &md, const PerguntarNome &perguntar, const QDate &dia)
{
    // Made before the question, because the proposed name points into this folder.
    if (!QDir().mkpath(pastaBackup(md))) {
        log(md, QStringLiteral("Backup Mendro: pasta não pôde ser criada: ") + pastaBackup(md));
        return false;
    }
    const std::optional<QString> resposta =
        perguntar(QStringLiteral("Backup Mendro"), QStringLiteral("Informe o nome do arquivo para backup:"), NomePadraoFazerBackup(md, dia));
    if (!resposta)
        return false;
    const QString destino = ArquivoDestino(md, *resposta);
    if (destino.isEmpty())
        return false;
    // The program's own folder is read-only: a backup never goes there.
    const QString programa = MDIdentity(md).sPathExecApli;
    if (!programa.trimmed().isEmpty()) {
        // The closing slash on both sides makes the prefix match whole folder names: /apps/pdv2/
        // is not taken for a part of /apps/pdv/, while the program folder itself and its
        // subfolders match.
        const QString pasta = QDir::cleanPath(QFileInfo(destino).absolutePath()) + QLatin1Char('/');
        if (pasta.startsWith(QDir::cleanPath(QFileInfo(programa).absoluteFilePath()) + QLatin1Char('/'))) {
            log(md, QStringLiteral("Backup Mendro: a pasta do programa não recebe backups: ") + destino);
            return false;
        }
    }
    // The server Mendro.Ini names, and the main connection's database on it.
    // A connection text "host[/port]:path": the server is what comes before the first ':' (none
    // for a local path, whose drive letter is no host).
    const auto servidorDe = [](const QString &t) {
        // hostDe only decides whether there is a server; the part before the colon is taken from
        // the text itself, so "srv/3050:/d/loja.fdb" yields "srv/3050" with its port.
        return TMDConexao::hostDe(t).isEmpty() ? QString() : t.trimmed().left(t.trimmed().indexOf(QLatin1Char(':')));
    };
    const IniFile ini(QDir(MDIdentity(md).sPathINI).filePath(ArquivosIni::nomeMendro()));
    const QString host = servidorDe(ini.readString(QStringLiteral("Configuracoes"), QStringLiteral("Servidor")));
    QString banco = MDDatabase(md).parametrosConexao().database.trimmed();
    // Only the path is kept, to be joined to the server from the ini: "srv:/d/loja.fdb" with the
    // ini naming caixa1 becomes "caixa1:/d/loja.fdb". Without a server in the ini the bare path is
    // used.
    if (!servidorDe(banco).isEmpty())
        banco = banco.mid(banco.indexOf(QLatin1Char(':')) + 1);
    QString erro;
    // The order matters: the backup is tried only with a database name and an existing folder. The
    // first two failures leave erro empty, and the log then shows the destination instead.
    if (banco.trimmed().isEmpty() || !QDir().mkpath(QFileInfo(destino).absolutePath())
        || !Untfuncoes::RealizarBackupBD(host.isEmpty() ? banco : host + QLatin1Char(':') + banco, destino, erro)) {
        log(md, QStringLiteral("Falha no Backup Mendro: ") + (erro.isEmpty() ? destino : erro));
        return false;
    }
    log(md, QStringLiteral("Backup Mendro realizado: ") + destino);
    return true;
}

} // namespace BackupManual
