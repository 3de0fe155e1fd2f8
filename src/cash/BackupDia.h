#pragma once
// The day-end housekeeping: the weekday backups of the store and log databases (Firebird's own
// backup through the services interface) and the compression of the terminal's text logs.
#include <QDate>
#include <QString>

class TMDCore;

namespace Untfuncoes {

// "SEG", "TER"... : the weekday of the date as the backup file names carry it.
QString DiaSemanaBackup(const QDate &Data);
// Firebird backup of the database (a path, or "host:path") into Arquivo: written under a
// temporary name and renamed over the previous one only when the backup ended well. False (and
// the previous file untouched) otherwise, with the engine's words in Erro.
[[nodiscard]] bool RealizarBackupBD(const QString &Banco, const QString &Arquivo, QString &Erro);
// The store and log databases into sPathINI/Backup, one file per weekday; a failure is told.
void BackupAutomatico();
// Copies the day's backups into the folder CFG_PATHBKPCONFIGURAVEL.
void BackupAutomaticoConfiguravel();
// Every "*.LOG" of the terminal's log folder compressed (zlib) into "<name>.COMPACTADO<n>".
void CompactarArquivosLog();

} // namespace Untfuncoes
