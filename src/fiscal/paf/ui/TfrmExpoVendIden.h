#pragma once
// "Vendas Identificadas CPF/CNPJ": month, year and optionally one buyer's document of the file of
// sales identified by CPF or CNPJ.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QLabel;

class TfrmExpoVendIden : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExpoVendIden(const QDate &Hoje, QWidget *parent = nullptr);
    static void ExibirForm();

    QComboBox *cbxMes;
    QLineEdit *edtAno, *edtDocumento;
    QRadioButton *rbCPF, *rbCNPJ;
    QLabel *lblDocumento;
    QPushButton *btConfirmar, *btFechar;
    void Confirmar();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void tipoDocumento();
};
