#pragma once
// The closing notice of a micro terminal's import: the operator checks the device's unloading
// confirmation, returns it to its main screen and closes the notice with "&Concluir processo".
#include <QDialog>

class QPushButton;

class TfrmMensagemMicroTerminal : public QDialog
{
    Q_OBJECT
public:
    static void ExibirForm();

    explicit TfrmMensagemMicroTerminal(QWidget *parent = nullptr);
    QPushButton *btnConcluir = nullptr;
};
