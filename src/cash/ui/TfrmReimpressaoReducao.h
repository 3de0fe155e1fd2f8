#pragma once
// "Reimpressão de Redução de Caixa": prints again the reduction report of a reduced or closed opening.
#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ReimpressaoReducao;

class TfrmReimpressaoReducao : public QDialog
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmReimpressaoReducao(std::unique_ptr<ReimpressaoReducao> regras, QWidget *parent = nullptr);
    ~TfrmReimpressaoReducao() override;

    QLineEdit *dedData;
    QComboBox *cbxPDV, *cbxAbertura;
    QLabel *pnlHora, *pnlGerente, *pnlOperador, *pnlNomeLoja, *ccyFundoInicial, *ccyVendaBruta, *lblVendaBruta;
    QPushButton *btnConfirmar, *btnFechar;

    void EnterData();
    void EnterPDV();
    void EnterAbertura();
    void Confirmar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void limpar(bool combos, bool aberturas);
    std::unique_ptr<ReimpressaoReducao> m_regras;
};
