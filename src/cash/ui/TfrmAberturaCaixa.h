#pragma once
// "ABERTURA DE CAIXA": the keyboard cash opening screen over the opening's rules.
#include <QDialog>
#include <memory>

class AberturaCaixa;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmAberturaCaixa : public QDialog
{
    Q_OBJECT
public:
    // True only when an opening of this very terminal was made.
    static bool ExibirForm();

    TfrmAberturaCaixa(std::unique_ptr<AberturaCaixa> regras, QWidget *parent = nullptr);
    ~TfrmAberturaCaixa() override;

    QLineEdit *cedPDV;
    QLineEdit *dedData;
    QLabel *pnlAbertura;
    QLabel *pnlHora;
    QLineEdit *ccyFundoInicial;
    QLabel *pnlGerente;
    QComboBox *cbxOperador;
    QPushButton *btConfirma;
    QPushButton *btFechar;

    void btConfirmaClick();
    void mostrar(); // the rules' fields on the widgets

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void validarTerminal();
    void consultarPDV();
    // The widgets into the rules' fields; false when the fund typed is not an amount (the rules
    // then keep 0).
    bool lerCampos();
    std::unique_ptr<AberturaCaixa> m_regras;
};
