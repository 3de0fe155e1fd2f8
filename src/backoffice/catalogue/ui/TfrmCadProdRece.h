#pragma once
// "Receita": the recipe printed on the scale label of a product (title and composition of at
// most 15 lines of 56 characters). Opened by the product registration's "Receita" button on the
// data the product screen holds; nothing reaches the database until the product is saved.
#include "backoffice/catalogue/CadProdInfoNutr.h"
#include "kit/DialogoMendro.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmCadProdRece : public DialogoMendro
{
    Q_OBJECT
public:
    // True when confirmed: `dados` then holds the recipe (a new one when the product had none).
    static bool ExibirForm(CadProdInfoNutr::DadosBalanca &dados);
    explicit TfrmCadProdRece(CadProdInfoNutr::DadosBalanca &dados);

    QLineEdit *edtProduto, *edtDescricao;
    QPlainTextEdit *mmoInfoExtra;
    QPushButton *btnConfirmar, *btnCancelar;

    void btnConfirmarClick();
    void btnCancelarClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    CadProdInfoNutr::DadosBalanca &m_dados;
    bool m_fechando = false;
};
