#pragma once
// "Cadastro de Desconto": the store's registered discounts, which the payment step offers when
// the store works with them; opened from the discount menu.
#include "kit/TCadPadrao.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class TfrmCadDesconto : public TCadPadrao
{
    Q_OBJECT
public:
    explicit TfrmCadDesconto(QWidget *parent = nullptr);
    static void ExibirForm();

    void AnalisarModoTabela(bool Incluir) override;
    void LimparDados() override;
    void salvar();
    void excluir();

    QLineEdit *edtDescricao;
    QComboBox *cbxTipo;
    QLineEdit *cbValor;
    QCheckBox *ckbAtivo;
    QCheckBox *ckbAutorizacao;

protected:
    bool Localizar() override;

private:
    void voltar();
};

// The discount menu "DESCONTO": the registration (when the store works with registered discounts)
// and the discount rules (when it works with rules, outside the homologation mode).
namespace TfrmMenuDesconto {
void ExibirForm(const QColor &btnColor = {}, const QColor &btnColorHot = {});
}
