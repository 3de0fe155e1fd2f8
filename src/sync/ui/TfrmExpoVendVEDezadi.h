#pragma once
// "EXPORTAÇÃO DAS VENDAS PARA O QZ-OFFICE": while open, sends the store's pending sales to the
// outside back office every 20 seconds and at once on "Enviar Vendas [F6]", listing the sales
// that failed. One copy at a time (the marker "ExportacaoQZ").
#include "kit/DialogoMendro.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TfrmExpoVendVEDezadi : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmExpoVendVEDezadi();
    static void ExibirForm();

    // One export run (the button, F6 or the countdown).
    void Exportar();
    // One tick of the countdown.
    void Contar();
    // Asks about the sales whose call never got an answer: sent again, or confirmed received.
    void ResolverInterrompidas();

    QComboBox *cbxLoja;
    QPlainTextEdit *mmVendas;
    QLabel *lbTempo;
    QPushButton *btnEnviar;
    QPushButton *btFechar;
    QWidget *pnlRodape; // the footer bar with the fiscal-menu button
    QTimer *tmrTemporizador;
    int ui_Contador = 20;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void mostrarContador();
};
