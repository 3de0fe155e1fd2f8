#pragma once
// "Backup Manual": the store database and the log database copied into backup files the user
// names; the work is BackupManual's, the screen only gathers the names and tells the outcome.
#include "kit/DialogoMendro.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TfrmBkpManual : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmBkpManual();
    static void ExibirForm();

    // "Iniciar [F5]": true when the backups were made (the screen then closes).
    bool Iniciar();

    QComboBox *cbxLoja;
    QCheckBox *ckbSistema;
    QLineEdit *edArquivo;
    QCheckBox *ckbLog;
    QLineEdit *edArquivoLog;
    QProgressBar *anmAnimacao;
    QLabel *stbStatus;
    QPushButton *btnIniciar;
    QPushButton *btnProcurar;    // picks the store database's backup file
    QPushButton *btnProcurarLog; // picks the log database's backup file
    QPushButton *btnFechar;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void atualizarHabilitacao();
};
