#pragma once
// "ABERTURA DE CAIXA": the keyboard cash opening screen over the opening's rules.
#include <QDialog>
#include <memory>

class AberturaCaixa;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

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
    QLabel *lblFundoInicial;
    QLineEdit *ccyFundoInicial;
    QLabel *pnlGerente;
    QComboBox *cbxOperador;
    QPushButton *btConfirma;
    QPushButton *btFechar;
    QWidget *pnlRodape;

    void btConfirmaClick();
    void mostrar(); // the rules' fields on the widgets
    // The clock of an opening being prepared: the time label follows the computer's clock until
    // the confirmation (an opening already made keeps the time it was made).
    void atualizarHora();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void validarTerminal();
    void consultarPDV();
    // The widgets into the rules' fields; false when the fund typed is not an amount (the rules
    // then keep 0).
    bool lerCampos();
    std::unique_ptr<AberturaCaixa> m_regras;
    QTimer *m_relogio;
};
