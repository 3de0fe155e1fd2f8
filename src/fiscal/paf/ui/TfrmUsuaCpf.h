#pragma once
// The manager's identification by CPF when a new legal version is acknowledged: the user's name,
// the CPF edit (masked while typed) and an on-screen keypad.
#include "kit/DialogoMendro.h"

class QLineEdit;

class TfrmUsuaCpf : public DialogoMendro
{
    Q_OBJECT
public:
    explicit TfrmUsuaCpf(const QString &Usuario, QWidget *parent = nullptr);

    // True with the typed CPF (as shown, masked) when confirmed.
    static bool ExibirForm(const QString &Usuario, QString &CPF);

    QLineEdit *edtCPF() const { return m_cpf; }
    // A digit from the keypad or the keyboard.
    void digitar(QChar c);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QLineEdit *m_cpf;
};
