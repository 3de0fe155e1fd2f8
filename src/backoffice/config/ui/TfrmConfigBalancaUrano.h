#pragma once
// "Configuração Balança Urano": the model and serial port of one terminal's Urano scale, saved on
// its row, and the port tried on the terminal itself.
#include "kit/DialogoMendro.h"

class QComboBox;
class QPushButton;

class TfrmConfigBalancaUrano : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm(int iPDV);
    explicit TfrmConfigBalancaUrano(int iPDV);

    void btnSalvarClick();
    void btnTestarClick();

    QComboBox *cbxModelo, *cbxPorta;
    QPushButton *btnSalvar, *btnCancelar, *btnTestar;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    int m_pdv;
};
