#pragma once
// "Gerar arquivo – Portaria CAT-52": the period and the folder of the CAT-52 files.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QStatusBar;

class TfrmGerarRegistroCAT52 : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGerarRegistroCAT52(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *dedInicio, *dedTermino, *edtDestino;
    QPushButton *btnConfirmar, *btnFechar;
    QStatusBar *stbRodape;
    void Confirmar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
