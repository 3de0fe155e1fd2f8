#pragma once
// "Registros do PAF-ECF": the period, total or partial stock (the chosen stock items) and whether
// one file is written per day and printer.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class SeletorItensEstoque;

class TfrmGerarRegistrosPAF : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGerarRegistrosPAF(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *dedInicio, *dedTermino;
    SeletorItensEstoque *itens;
    QCheckBox *chkGeraIndi;
    QPushButton *btnConfirmar, *btnSair;

    void Confirmar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
