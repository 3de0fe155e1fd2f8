#pragma once
// "Cadastro de Justificativas": the store's justification texts of the electronic documents
// (contingency, NFC-e/S@T cancellation, donation, sale cancellation), opened from the
// justification picker's "Incluir [F3]".
#include "kit/TCadPadrao.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class TfrmCadJustificativa : public TCadPadrao
{
    Q_OBJECT
public:
    explicit TfrmCadJustificativa(QWidget *parent = nullptr);
    static void ExibirForm();

    void AnalisarModoTabela(bool Incluir) override;
    void LimparDados() override;
    void salvar();
    void excluir();
    void tipoEscolhido();

    QLineEdit *edtDescricao;
    QComboBox *cbxTipo;
    QCheckBox *ckbAtivo;

protected:
    bool Localizar() override;

private:
    void voltar();
};
