#pragma once
// The manual backup of the store and log databases ("Backup Manual"): Firebird's own backup
// service writes each database into a fixed temporary file, which is then copied whole to the name
// the user chose (a name that already holds a backup keeps it until the new one is complete).
// Only one terminal of the store runs it at a time (the module lock "BackupManual").
//
// A chosen name is only ever a backup file: double quotes are removed, a name without folder goes
// into the program's "Backup" folder, and a name that does not end in ".gbk" gets that extension,
// so no typing can make the copy overwrite a database or any other file of the program.
#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class TMDCore;

namespace BackupManual {

// "<data folder>/Backup/Backup_SEG.gbk" (store) or ".../BackupLog_SEG.gbk" (log): one per weekday.
QString NomePadrao(TMDCore &md, bool log, const QDate &dia);
// The name as typed with its double quotes removed and blanks trimmed.
QString LimparNome(const QString &nome);
// The file the backup is copied to: the cleaned name made absolute (relative to the program's
// "Backup" folder) and ending in ".gbk"; empty when the name is empty or holds control characters.
QString ArquivoDestino(TMDCore &md, const QString &nome);

struct Pedido
{
    bool sistema = true;
    QString arquivo;    // the store database's backup
    bool log = true;
    QString arquivoLog; // the log database's backup
};

struct Resultado
{
    enum Situacao { Nada, NomeVazioSistema, NomeVazioLog, Ocupado, Falhou, Ok };
    Situacao situacao = Nada;
    QString erro; // the reason of a failure, for the log
};

// Runs the backups the request ticks, store database first; a failure there skips the log
// database. The lock is released on every end. Shows nothing: the screen tells the operator.
// `aoIniciar` is told once the names passed and the lock is held, just before the first backup
// (the screen shows its wait there, so a refusal never flashes it).
[[nodiscard]] Resultado Executar(TMDCore &md, const Pedido &pedido, const std::function<void()> &aoIniciar = {});

// The self-contained backup of the store database: the "Backup" folder made, the file name asked
// (`perguntar`: title, prompt and the proposed name; nothing when the user gives up), the database
// of the main connection backed up, on the server Mendro.Ini names, into that name with ".gbk".
// A name in the program's own folder is refused. True when the backup was written (atomically,
// the previous file kept until the new one is whole); the reason of a failure goes to the log.
using PerguntarNome = std::function<std::optional<QString>(const QString &titulo, const QString &prompt, const QString &padrao)>;
[[nodiscard]] bool FazerBackup(TMDCore &md, const PerguntarNome &perguntar, const QDate &dia);
// "<data folder>/Backup/BackupMendro_SEG.gbk": the name FazerBackup proposes.
QString NomePadraoFazerBackup(TMDCore &md, const QDate &dia);

} // namespace BackupManual
