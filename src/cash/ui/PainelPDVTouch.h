#pragma once
// The terminal panel of the touch reduction and closing: "Selecione o PDV:", the terminal field,
// its keypad and the buttons "Sair", "Confirmar" and "Painel de situação PDV(s)".
#include <QWidget>

class QLineEdit;
class QPushButton;

class PainelPDVTouch : public QWidget
{
    Q_OBJECT
public:
    explicit PainelPDVTouch(QWidget *parent = nullptr);

    QLineEdit *edtPDV;
    QPushButton *btnSair;
    QPushButton *btnConfirmar;
    QPushButton *btnConsStatPDV;

    // A keypad key: a digit, "Limpar", "<" (back) or "Enter".
    void tecla(const QString &t);

signals:
    void confirmar();   // "Enter" or "Confirmar"
    void sair();
    void painelSituacao();
    void entrouNoCampo();
    void teclaUsada();  // any keypad key: the screen shows this panel again

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
