#pragma once
// "Caixa Diário": the daily cash report of a closed day of a store, for every terminal or one,
// shown in the viewer and then printed on request.
#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace RelatorioCaixa {
class CaixaDiarioRegras;
}

class TfrmCaixaDiario : public QDialog
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmCaixaDiario(std::unique_ptr<RelatorioCaixa::CaixaDiarioRegras> regras, QWidget *parent = nullptr);
    ~TfrmCaixaDiario() override;

    QComboBox *cbxLoja;
    QLineEdit *dedData, *edtPDV;
    QPushButton *btnPDV, *btnConfirmar, *btnSair;

    void EscolherLoja();
    void ConsultarPDV();
    void Confirmar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    std::unique_ptr<RelatorioCaixa::CaixaDiarioRegras> m_regras;
};
