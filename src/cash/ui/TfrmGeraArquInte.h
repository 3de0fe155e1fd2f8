#pragma once
// "Gerar Arquivos de Integração": writes again the integration files of the closing reports and
// of the daily cash reports of every day of a period.
#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace RelatorioCaixa {
class GeraArquInteRegras;
}

class TfrmGeraArquInte : public QDialog
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmGeraArquInte(std::unique_ptr<RelatorioCaixa::GeraArquInteRegras> regras, QWidget *parent = nullptr);
    ~TfrmGeraArquInte() override;

    QLineEdit *dedDataIni, *dedDataFim;
    QCheckBox *ckbCaixaDiario, *ckbFechamento;
    QLabel *lblLoja;
    QPushButton *btnConfirmar, *btnFechar;

    void Confirmar();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::unique_ptr<RelatorioCaixa::GeraArquInteRegras> m_regras;
};
