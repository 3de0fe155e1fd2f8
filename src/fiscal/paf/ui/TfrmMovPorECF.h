#pragma once
// "Movimento Por ECF": the period and the printer number of the movement-by-ECF file.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QStatusBar;

class TfrmMovPorECF : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMovPorECF(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *dedInicio, *dedTermino, *edtECF;
    QPushButton *btnSalvar, *btnSair;
    QStatusBar *stbStatus;
    void Salvar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
