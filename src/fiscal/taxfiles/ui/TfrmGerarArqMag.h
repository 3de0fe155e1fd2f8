#pragma once
// "Gerar Arquivo Magnético - Sintegra" and "Gerar Arquivo Magnético - Vendas Paraguai": store,
// month, year and purpose of a monthly tax file (and, for SINTEGRA, the file name).
#include "fiscal/taxfiles/GerarArqMag.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

class TfrmGerarArqMag : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGerarArqMag(GerarArqMag::Arquivo Tipo, const QDate &Hoje = QDate::currentDate(), QWidget *parent = nullptr);

    QWidget *pnlLoja;
    QComboBox *cbxLoja, *cbxMes, *cbxFinalidade;
    QLineEdit *edtAno, *edtArquivo = nullptr;
    QPushButton *btConfirmar, *btFechar;

    void Confirmar();
    // False when the user may not open the form for any store.
    bool PreencherLojas();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void atualizarArquivo();
    GerarArqMag::Arquivo m_tipo;
};

class TfrmGerarArqMagSintegra
{
public:
    static void ExibirForm();
};

class TfrmGerarArqMagHechaukaLivroVendas
{
public:
    static void ExibirForm();
};
