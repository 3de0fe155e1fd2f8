/*
 * Backs up the Firebird databases through the services API, copies the results to a second folder
 * and compresses the register's logs. Each backup is written to a temporary file and takes the
 * final name only after every check passed, so a failed run keeps the earlier one. File names
 * carry the weekday, so a file is replaced when that weekday comes round again. The copy step
 * rebuilds the same names from the clock, so it has to run after the backup and on the same day.
 * Log compression is independent of both.
 */
#include "cash/BackupDia.h"

#include "cash/RelogioCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <ibase.h>

#include <vector>

namespace {

// A services parameter block: tag, two-byte length, bytes.
void adicionar(std::vector<char> &spb, char tag, const QByteArray &valor)
{
    // The length goes low byte first: 300 bytes are written as 0x2C, 0x01. Two bytes hold at most
    // 65535.
    spb.push_back(tag);
    spb.push_back(char(valor.size() & 0xff));
    spb.push_back(char((valor.size() >> 8) & 0xff));
    spb.insert(spb.end(), valor.begin(), valor.end());
}

QString erroStatus(const ISC_STATUS *status)
{
    QString texto;
    char buffer[512];
    const ISC_STATUS *p = status;
    // Each call yields one message and moves p forward; it returns 0 when the status vector is
    // used up.
    while (fb_interpret(buffer, sizeof buffer, &p))
        texto += QString::fromLocal8Bit(buffer) + QLatin1Char(' ');
    return texto.trimmed();
}

void logBackup(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("BACKUP"), texto);
}

} // namespace

namespace Untfuncoes {

// Only a to z are raised, so "sáb" becomes "SáB". The text is part of the backup file names, and
// both backup routines must build it here to find the same files.
QString DiaSemanaBackup(const QDate &Data)
{
    QString d = QLocale::system().toString(Data, QStringLiteral("ddd"));
    for (QChar &c : d)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = c.toUpper();
    return d;
}

// Returns true only when Arquivo holds the new backup. The database engine writes the file and
// this process then checks and renames it, so the path must lead both to the same place.
bool RealizarBackupBD(const QString &Banco, const QString &Arquivo, QString &Erro)
{
    Erro.clear();
    // The engine that holds the database makes the backup: the local engine for a bare path,
    // the server's for "host:path".
    QString servico = QStringLiteral("service_mgr");
    QString caminho = Banco;
    const int dois = Banco.indexOf(QLatin1Char(':'));
    // "srv:/db/x.fdb" has its colon at 3 and gives "srv:service_mgr" with "/db/x.fdb". "C:\x.fdb"
    // has it at 1 and stays with the local service.
    if (dois > 1) { // "C:" alone is no host
        servico = Banco.left(dois) + QStringLiteral(":service_mgr");
        caminho = Banco.mid(dois + 1);
    }
    const QString temp = Arquivo + QStringLiteral(".tmp");
    // A leftover from an interrupted run must go, or the size check further down could accept it
    // as this run's result.
    QFile::remove(temp);
    if (!QDir().mkpath(QFileInfo(Arquivo).absolutePath())) {
        Erro = QStringLiteral("pasta do backup não pôde ser criada");
        return false;
    }
    ISC_STATUS_ARRAY status{};
    isc_svc_handle svc = 0;
    std::vector<char> spb{char(isc_spb_version), char(isc_spb_current_version)};
    const QByteArray usuario = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA")).toUtf8();
    spb.push_back(char(isc_spb_user_name));
    // The user name takes a one-byte length here, unlike the two-byte lengths that adicionar
    // writes in the request.
    spb.push_back(char(usuario.size()));
    spb.insert(spb.end(), usuario.begin(), usuario.end());
    const QByteArray nomeServico = servico.toUtf8();
    if (isc_service_attach(status, 0, nomeServico.constData(), &svc, short(spb.size()), spb.data())) {
        Erro = erroStatus(status);
        return false;
    }
    std::vector<char> req{char(isc_action_svc_backup)};
    adicionar(req, char(isc_spb_dbname), caminho.toUtf8());
    adicionar(req, char(isc_spb_bkp_file), temp.toUtf8());
    req.push_back(char(isc_spb_verbose));
    // A successful start only launches the backup. The loop below is what waits for it to end.
    bool ok = !isc_service_start(status, &svc, nullptr, short(req.size()), req.data());
    if (!ok)
        Erro = erroStatus(status);
    // Reads the verbose lines until the service ends; the last lines say why it failed.
    QStringList ultimas;
    while (ok) {
        char pedido[] = {char(isc_info_svc_line)};
        char resposta[1024];
        if (isc_service_query(status, &svc, nullptr, 0, nullptr, sizeof pedido, pedido, sizeof resposta, resposta)) {
            Erro = erroStatus(status);
            ok = false;
            break;
        }
        if (resposta[0] != char(isc_info_svc_line))
            break;
        // The casts keep bytes above 127 from turning negative: 0x2C and 0x01 give 300. The text
        // follows the tag and these two bytes, at offset 3.
        const unsigned short n = (unsigned char)resposta[1] | ((unsigned char)resposta[2] << 8);
        if (n == 0)
            break;
        ultimas << QString::fromUtf8(resposta + 3, n);
        if (ultimas.size() > 5)
            ultimas.removeFirst();
    }
    // Erro was copied from status earlier because this call overwrites it.
    isc_service_detach(status, &svc);
    // A backup can fail while every query succeeds, so the last line of output is searched for the
    // word. Up to five lines then go into Erro.
    const bool erroNaSaida = !ultimas.isEmpty() && ultimas.last().contains(QLatin1String("ERROR"), Qt::CaseInsensitive);
    if (erroNaSaida) {
        ok = false;
        Erro = ultimas.join(QLatin1Char(' '));
    }
    // A missing file also reports size 0 and is caught here.
    if (ok && QFileInfo(temp).size() <= 0) {
        ok = false;
        Erro = QStringLiteral("arquivo de backup vazio");
    }
    if (!ok) {
        QFile::remove(temp); // the previous good backup stays
        return false;
    }
    // QFile::rename does not overwrite, so the old ".ant" must go before the current backup can
    // take that name.
    QFile::remove(Arquivo + QStringLiteral(".ant"));
    if (QFile::exists(Arquivo) && !QFile::rename(Arquivo, Arquivo + QStringLiteral(".ant"))) {
        Erro = QStringLiteral("o backup anterior não pôde ser substituído");
        QFile::remove(temp);
        return false;
    }
    if (!QFile::rename(temp, Arquivo)) {
        // Puts the earlier backup back under its own name when the new one could not take its
        // place.
        QFile::rename(Arquivo + QStringLiteral(".ant"), Arquivo);
        Erro = QStringLiteral("o backup não pôde ser renomeado");
        return false;
    }
    QFile::remove(Arquivo + QStringLiteral(".ant"));
    return true;
}

void BackupAutomatico()
{
    TMDCore &m = ModuloAtual();
    const QString titulo = QStringLiteral("BACKUP AUTOMÁTICO");
    const QString aguarde = QStringLiteral("Aguarde, processo de backup em andamento...");
    Mensagem(titulo, aguarde, false, false);
    const QString dia = DiaSemanaBackup(Caixa::Agora().date());
    const QString pasta = QDir(MDIdentity(m).sPathINI).filePath(QStringLiteral("Backup"));
    QStringList falhas;
    struct Banco { QString caminho; QString arquivo; };
    QList<Banco> bancos{{MDDatabase(m).parametrosConexao().database, QStringLiteral("Backup_") + dia + QStringLiteral(".gbk")}};
    if (!MDLogs(m).BancoLog().database.isEmpty())
        bancos.append({MDLogs(m).BancoLog().database, QStringLiteral("BackupLog_") + dia + QStringLiteral(".gbk")});
    // One failure does not end the loop, so the log database is still backed up when the main one
    // fails.
    for (const Banco &b : bancos) {
        QString erro;
        const QString arquivo = QDir(pasta).filePath(b.arquivo);
        if (RealizarBackupBD(b.caminho, arquivo, erro)) {
            logBackup(m, QStringLiteral("Backup realizado: ") + arquivo);
        } else {
            logBackup(m, QStringLiteral("Falha no backup de %1: %2").arg(b.caminho, erro));
            falhas << b.arquivo;
        }
    }
    Mensagem(titulo, aguarde, false, false, false);
    if (!falhas.isEmpty())
        Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Falha no backup automático (") + falhas.join(QStringLiteral(", "))
                                                + QStringLiteral("). O backup anterior foi mantido."));
}

void BackupAutomaticoConfiguravel()
{
    TMDCore &m = ModuloAtual();
    const QString destino = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_PATHBKPCONFIGURAVEL"));
    // An empty path makes QDir stand for the current folder, which exists; the second test is what
    // refuses it.
    if (!QDir(destino).exists() || destino.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("CAMINHO INVÁLIDO"),
                 QStringLiteral("O local [") + destino + QStringLiteral("] indicado para cópia do backup não encontrado nesse terminal."));
        return;
    }
    const QString dia = DiaSemanaBackup(Caixa::Agora().date());
    const QString pasta = QDir(MDIdentity(m).sPathINI).filePath(QStringLiteral("Backup"));
    bool ok = true;
    for (const QString &nome : {QStringLiteral("Backup_") + dia + QStringLiteral(".gbk"), QStringLiteral("BackupLog_") + dia + QStringLiteral(".gbk")}) {
        const QString origem = QDir(pasta).filePath(nome);
        // A missing file is no failure, since the log database may not be configured. The copy
        // stands before "&& ok" so that an earlier failure does not skip it.
        if (QFile::exists(origem))
            ok = CopiarArquivo(origem, QDir(destino).filePath(nome), true, false) && ok;
    }
    if (!ok)
        Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Falha na cópia de segurança de backup."));
}

void CompactarArquivosLog()
{
    TMDCore &m = ModuloAtual();
    const QDir pasta(MDIdentity(m).sPathLogPDV);
    if (MDIdentity(m).sPathLogPDV.isEmpty() || !pasta.exists())
        return;
    const QStringList logs = pasta.entryList({QStringLiteral("*.LOG")}, QDir::Files);
    for (const QString &log : logs) {
        // Takes the first free number, so a temporary file left by an interrupted run is not
        // touched.
        int n = 1;
        while (QFile::exists(pasta.filePath(QStringLiteral("Compactacao%1.TMP").arg(n))))
            ++n;
        const QString temp = pasta.filePath(QStringLiteral("Compactacao%1.TMP").arg(n));
        if (!QFile::rename(pasta.filePath(log), temp))
            continue; // in use: it stays as it is
        // "PDV.LOG" loses its four last characters and becomes "PDV.COMPACTADO1", or 2 if that
        // exists, so earlier archives are kept.
        const QString base = pasta.filePath(log.left(log.size() - 4) + QStringLiteral(".COMPACTADO"));
        int j = 1;
        while (QFile::exists(base + QString::number(j)))
            ++j;
        // Every line is kept: the whole file goes into the compressed one, or the log comes back.
        if (CompactarArquivo(temp, base + QString::number(j)))
            QFile::remove(temp);
        else
            QFile::rename(temp, pasta.filePath(log));
    }
}

} // namespace Untfuncoes
