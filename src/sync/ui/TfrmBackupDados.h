#pragma once
// "BACKUP": the notice of the self-contained backup of the store database, with its running bar,
// open while the backup runs; the work is BackupManual::FazerBackup's.
#include "kit/DialogoMendro.h"

class QProgressBar;

class TfrmBackupDados : public DialogoMendro
{
    Q_OBJECT
public:
    explicit TfrmBackupDados(QWidget *parent = nullptr);

    // Asks the file's name ("Backup Mendro"), then backs the store database up into it under this
    // notice. True when the backup was written.
    [[nodiscard]] static bool FazerBackup();

    QProgressBar *anmAnimacao;
};
