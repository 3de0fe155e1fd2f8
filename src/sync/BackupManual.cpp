#include "sync/BackupManual.h"

#include "cash/BackupDia.h"
#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "kit/Untfuncoes_travas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BackupManual {

namespace {

QString pastaBackup(TMDCore &md) { return QDir(MDIdentity(md).sPathINI).filePath(QStringLiteral("Backup")); }
QString pastaTrabalho(TMDCore &md) { return QDir(MDIdentity(md).sPathINI).filePath(QStringLiteral("Radezuzir")); }

void log(TMDCore &md, const QString &texto) { MDLogs(md).GravarLogPDVTXT(QStringLiteral("BACKUP"), texto); }

// The temporary backup copied piece by piece to the chosen name, which changes only at the end.
bool copiar(const QString &origem, const QString &destino, QString &erro)
{
    QFile in(origem);
    if (!in.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("backup temporário não encontrado: ") + origem;
        return false;
    }
    if (!QDir().mkpath(QFileInfo(destino).absolutePath())) {
        erro = QStringLiteral("pasta não pôde ser criada: ") + QFileInfo(destino).absolutePath();
        return false;
    }
    ArquivoAtomico out(destino);
    if (!out.abrir(erro))
        return false;
    for (;;) {
        const QByteArray bloco = in.read(1 << 20);
        if (bloco.isEmpty())
            break;
        if (!out.escrever(bloco, erro))
            return false;
    }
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

QString NomePadrao(TMDCore &md, bool log, const QDate &dia)
{
    return QDir(pastaBackup(md)).filePath((log ? QStringLiteral("BackupLog_") : QStringLiteral("Backup_"))
                                          + Untfuncoes::DiaSemanaBackup(dia) + QStringLiteral(".gbk"));
}

QString LimparNome(const QString &nome)
{
    QString n = nome;
    n.remove(QLatin1Char('"'));
    return n.trimmed();
}

QString ArquivoDestino(TMDCore &md, const QString &nome)
{
    QString n = LimparNome(nome);
    if (n.isEmpty())
        return {};
    for (const QChar c : n)
        if (c.category() == QChar::Other_Control)
            return {};
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.endsWith(QLatin1Char('/'))) // a folder, not a file
        return {};
    if (QFileInfo(n).isRelative())
        n = QDir(pastaBackup(md)).filePath(n);
    n = QDir::cleanPath(n);
    if (!n.endsWith(QLatin1String(".gbk"), Qt::CaseInsensitive))
        n += QStringLiteral(".gbk");
    return n;
}

Resultado Executar(TMDCore &md, const Pedido &pedido)
{
    Resultado r;
    if (!pedido.sistema && !pedido.log)
        return r;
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
    r.situacao = ok ? Resultado::Ok : Resultado::Falhou;
    return r;
}

} // namespace BackupManual
